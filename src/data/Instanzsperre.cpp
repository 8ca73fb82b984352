#include "data/Instanzsperre.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The databases this process holds alone (canonical paths).
QSet<QString>& alleinGehalten()
{
    static QSet<QString> s;
    return s;
}

QString kanonisch(const QString& datenbank)
{
    const QString k = QFileInfo(datenbank).canonicalFilePath();
    return k.isEmpty() ? QFileInfo(datenbank).absoluteFilePath() : k;
}

Instanzsperre::Ergebnis scheitert(QString* grund, int fehlernummer)
{
    if (grund)
        *grund = QString::fromLocal8Bit(std::strerror(fehlernummer));
    return Instanzsperre::Ergebnis::Fehler;
}

// Earlier versions held the database on a file of their own in the user's runtime folder, one per
// path of a database, and left it there. Those that no running instance holds go, once per folder.
void entferneAlteSperrdateien()
{
    static QSet<QString> durchsucht;
    const QString nutzer = qEnvironmentVariable("USER");
    const QStringList ordner = {qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                nutzer.isEmpty() ? QString() : QDir::temp().filePath(QStringLiteral("runtime-") + nutzer),
                                QDir::homePath()};
    static const QRegularExpression muster(QStringLiteral("^kelvor-[0-9a-f]{40}\\.sperre$"));
    for (const QString& o : ordner) {
        if (o.isEmpty() || durchsucht.contains(o))
            continue;
        durchsucht.insert(o);
        const QDir d(o);
        for (const QString& name : d.entryList({QStringLiteral("kelvor-*.sperre")}, QDir::Files | QDir::Hidden | QDir::System)) {
            if (!muster.match(name).hasMatch())
                continue;
            const QByteArray pfad = QFile::encodeName(d.filePath(name));
            const int fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            struct stat st {};
            if (fd < 0)
                continue;
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
                && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
                ::unlink(pfad.constData());
            ::close(fd);
        }
    }
}

}  // namespace

Instanzsperre::Ergebnis Instanzsperre::Nehmen(const QString& datenbank, Art art, int wartenMs,
                                              std::unique_ptr<Instanzsperre>& sperre, QString* grund)
{
    sperre.reset();
    entferneAlteSperrdateien();
    const QString db = kanonisch(datenbank);
    std::unique_ptr<Instanzsperre> s(new Instanzsperre);
    if (alleinGehalten().contains(db)) {
        if (art == Art::Allein)
            return Ergebnis::Belegt;
        sperre = std::move(s);  // the sole holder's own connection
        return Ergebnis::Gehalten;
    }
    const QByteArray pfad = QFile::encodeName(db);
    // A write lock needs a handle that may write.
    const int zugriff = art == Art::Allein ? O_RDWR : O_RDONLY;
    struct flock sperrbyte {};
    sperrbyte.l_type = art == Art::Allein ? F_WRLCK : F_RDLCK;
    sperrbyte.l_whence = SEEK_SET;
    sperrbyte.l_start = Sperrbyte;
    sperrbyte.l_len = 1;
    QElapsedTimer uhr;
    uhr.start();
    struct stat datei {};
    for (;;) {
        if (s->m_fd < 0) {
            // No blocking open of a FIFO put in the database's place.
            s->m_fd = ::open(pfad.constData(), zugriff | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
            if (s->m_fd < 0)
                return scheitert(grund, errno);
            if (::fstat(s->m_fd, &datei) != 0)
                return scheitert(grund, errno);
            if (!S_ISREG(datei.st_mode))
                return scheitert(grund, EINVAL);
        }
        if (::fcntl(s->m_fd, F_OFD_SETLK, &sperrbyte) == 0) {
            // A compaction may have put another file in the database's place while this one
            // waited: the hold is on the file the path names now.
            struct stat jetzt {};
            if (::stat(pfad.constData(), &jetzt) != 0)
                return scheitert(grund, errno);
            if (jetzt.st_dev == datei.st_dev && jetzt.st_ino == datei.st_ino)
                break;
            ::close(s->m_fd);
            s->m_fd = -1;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES)
            return scheitert(grund, errno);
        if (uhr.elapsed() >= wartenMs)
            return Ergebnis::Belegt;
        QThread::msleep(20);
    }
    if (art == Art::Allein) {
        s->m_allein = db;
        alleinGehalten().insert(db);
    }
    sperre = std::move(s);
    return Ergebnis::Gehalten;
}

Instanzsperre::~Instanzsperre()
{
    if (!m_allein.isEmpty())
        alleinGehalten().remove(m_allein);
    if (m_fd >= 0)
        ::close(m_fd);
}
