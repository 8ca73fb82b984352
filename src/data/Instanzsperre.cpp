/*
 * Controls which processes may use a database file, with open-file-description byte locks on
 * Sperrbyte. A shared hold takes a read lock on that byte. An exclusive hold takes a write lock,
 * and Umwandeln extends it over the next byte, so a waiter can tell conversion from compaction. A
 * process-wide table of paths held alone answers requests for those paths without touching the
 * file. An Instanzsperre owns the locked descriptor; an exclusive holder may swap a finished file
 * into place with Ersetzen, and the destructor unregisters the path and closes the descriptor,
 * which drops the locks.
 */
#include "data/Instanzsperre.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/AllgFunktionen.h"
#include "base/Dateiidentitaet.h"
#include "base/Dateischreiber.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "base/Zugriffsrechte.h"

namespace {

// The databases this process holds alone (canonical paths), and what for.
QHash<QString, Instanzsperre::Art>& alleinGehalten()
{
    // Keys are canonical paths from kanonisch; entries are added by Nehmen for exclusive holds and
    // removed by the destructor.
    static QHash<QString, Instanzsperre::Art> s;
    return s;
}

// The text id is shifted by the language offset before loading.
QString text(int id, const QList<VbVariant>& werte)
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

// Why this user may not hold the file alone, which takes a handle that may write.
QString zugriffsgrund(const QByteArray& pfad, int fehlernummer)
{
    const QString datei = QDir::toNativeSeparators(QFile::decodeName(pfad));
    // EROFS gets a read-only file system message; otherwise an unreadable file and a readable but
    // unwritable one get different messages.
    if (fehlernummer == EROFS)
        return text(3334, {datei});
    const QString nutzer = Benutzername(Dateinutzer());
    if (!DarfZugreifen(AT_FDCWD, pfad.constData(), R_OK))
        return text(3321, {nutzer, datei});
    return text(3320, {datei, nutzer});
}

// What the instance in the way holds the byte for; false when no one holds it any more.
bool belegtDurch(int fd, Instanzsperre::Belegung& belegung)
{
    struct flock sperre {};
    sperre.l_type = F_WRLCK;
    sperre.l_whence = SEEK_SET;
    sperre.l_start = Instanzsperre::Sperrbyte;
    sperre.l_len = 1;
    // F_OFD_GETLK reports the first lock that would conflict with a write lock on the byte;
    // F_UNLCK means none does.
    if (::fcntl(fd, F_OFD_GETLK, &sperre) != 0 || sperre.l_type == F_UNLCK)
        return false;
    // Only a shared holder takes a read lock.
    if (sperre.l_type == F_RDLCK) {
        belegung = Instanzsperre::Belegung::Offen;
        return true;
    }
    // An Umwandeln hold covers the next byte as well, so a write lock there means conversion, and
    // its absence means compaction.
    struct flock umwandlung {};
    umwandlung.l_type = F_WRLCK;
    umwandlung.l_whence = SEEK_SET;
    umwandlung.l_start = Instanzsperre::Sperrbyte + 1;
    umwandlung.l_len = 1;
    belegung = ::fcntl(fd, F_OFD_GETLK, &umwandlung) == 0 && umwandlung.l_type == F_WRLCK
                   ? Instanzsperre::Belegung::Umwandlung
                   : Instanzsperre::Belegung::Komprimierung;
    return true;
}

QString kanonisch(const QString& datenbank)
{
    const QString k = QFileInfo(datenbank).canonicalFilePath();
    // canonicalFilePath resolves links but is empty for a missing file; the absolute path then
    // serves as the key.
    return k.isEmpty() ? QFileInfo(datenbank).absoluteFilePath() : k;
}

Instanzsperre::Ergebnis scheitert(QString* grund, int fehlernummer)
{
    // grund is optional; the result is Fehler either way.
    if (grund)
        *grund = QString::fromLocal8Bit(std::strerror(fehlernummer));
    return Instanzsperre::Ergebnis::Fehler;
}

// Earlier versions held the database on a file of their own in the user's runtime folder, one per
// path of a database, and left it there. Those that no running instance holds go, once per folder.
void entferneAlteSperrdateien()
{
    // Static, so each folder is searched once per process.
    static QSet<QString> durchsucht;
    const QString nutzer = qEnvironmentVariable("USER");
    const QStringList ordner = {qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                nutzer.isEmpty() ? QString() : QDir::temp().filePath(QStringLiteral("runtime-") + nutzer),
                                QDir::homePath()};
    // The glob preselects the names and the pattern then demands exactly 40 lowercase hex digits.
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
            // Only a regular file owned by this user whose exclusive flock succeeds without
            // waiting, which means no instance holds it, is unlinked.
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
                && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
                ::unlink(pfad.constData());
            ::close(fd);
        }
    }
}

}  // namespace


Instanzsperre::Ergebnis Instanzsperre::Nehmen(const QString& datenbank, Art art, int wartenMs,
                                              std::unique_ptr<Instanzsperre>& sperre, QString* grund,
                                              Belegung* belegung)
{
    // Reset first, so that every failure leaves sperre empty.
    sperre.reset();
    entferneAlteSperrdateien();
    const QString db = kanonisch(datenbank);
    std::unique_ptr<Instanzsperre> s(new Instanzsperre);
    const bool allein = art != Art::Geteilt;
    if (const auto gehalten = alleinGehalten().constFind(db); gehalten != alleinGehalten().constEnd()) {
        if (!allein) {
            // This object has m_fd -1 and no m_allein, so it holds no lock and its destructor
            // touches nothing.
            sperre = std::move(s);  // the sole holder's own connection
            return Ergebnis::Gehalten;
        }
        if (belegung)
            *belegung = *gehalten == Art::Umwandeln ? Belegung::Umwandlung : Belegung::Komprimierung;
        return Ergebnis::Belegt;
    }
    const QByteArray pfad = QFile::encodeName(db);
    // A write lock needs a handle that may write.
    const int zugriff = allein ? O_RDWR : O_RDONLY;
    struct flock sperrbyte {};
    sperrbyte.l_type = allein ? F_WRLCK : F_RDLCK;
    sperrbyte.l_whence = SEEK_SET;
    sperrbyte.l_start = Sperrbyte;
    // With Umwandeln the lock spans Sperrbyte and Sperrbyte + 1, which belegtDurch probes.
    sperrbyte.l_len = art == Art::Umwandeln ? 2 : 1;
    QElapsedTimer uhr;
    uhr.start();
    struct stat datei {};
    // The loop reopens after the file was replaced, retries on EINTR and polls every 20 ms until
    // wartenMs runs out. With wartenMs 0, one busy attempt returns Belegt at once.
    for (;;) {
        if (s->m_fd < 0) {
            // No blocking open of a FIFO put in the database's place.
            s->m_fd = ::open(pfad.constData(), zugriff | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
            if (s->m_fd < 0 && allein && (errno == EACCES || errno == EPERM || errno == EROFS)) {
                if (grund)
                    *grund = zugriffsgrund(pfad, errno);
                return Ergebnis::KeinZugriff;
            }
            if (s->m_fd < 0)
                return scheitert(grund, errno);
            if (::fstat(s->m_fd, &datei) != 0)
                return scheitert(grund, errno);
            // A directory or device in the database's place fails as EINVAL.
            if (!S_ISREG(datei.st_mode))
                return scheitert(grund, EINVAL);
        }
        if (::fcntl(s->m_fd, F_OFD_SETLK, &sperrbyte) == 0) {
            // A compaction may have put another file in the database's place while this one
            // waited: the hold is on the file the path names now.
            struct stat jetzt {};
            if (::stat(pfad.constData(), &jetzt) != 0)
                return scheitert(grund, errno);
            if (Dateiidentitaet::Von(jetzt) == Dateiidentitaet::Von(datei))
                break;
            ::close(s->m_fd);
            s->m_fd = -1;
            continue;
        }
        if (errno == EINTR)
            continue;
        // EAGAIN and EACCES both mean another holder conflicts; any other error ends the attempt.
        if (errno != EAGAIN && errno != EACCES)
            return scheitert(grund, errno);
        Belegung wofür = Belegung::Offen;
        // A holder that vanished between the two calls causes a retry without the pause or a time
        // check.
        if (!belegtDurch(s->m_fd, wofür))
            continue;  // let go meanwhile
        if (belegung)
            *belegung = wofür;
        if (uhr.elapsed() >= wartenMs)
            return Ergebnis::Belegt;
        // The beimWarten hook, when set, runs once in each waiting round before the pause.
        if (*Prüfnähte::beimWarten)
            (*Prüfnähte::beimWarten)();
        QThread::msleep(20);
    }
    // Only exclusive holds are recorded; shared holds keep m_allein empty, which Ersetzen and the
    // destructor check.
    if (allein) {
        s->m_allein = db;
        alleinGehalten().insert(db, art);
    }
    sperre = std::move(s);
    return Ergebnis::Gehalten;
}

bool Instanzsperre::Ersetzen(const QString& fertig, QString* grund) const
{
    Dateischreiber schreiber(m_allein);
    // Only an exclusive holder may replace the file; it hands over the finished file and the held
    // descriptor.
    if (!m_allein.isEmpty() && schreiber.übernehmen(fertig, m_fd))
        return true;
    if (grund)
        *grund = m_allein.isEmpty() ? text(3326, {}) : schreiber.fehler();
    return false;
}

bool Instanzsperre::NochAmPlatz() const
{
    const Dateiidentitaet gehalten = Dateiidentitaet::VonDeskriptor(m_fd);
    // True only when the descriptor's file is identified and is still the one the held path names.
    return gehalten.gültig() && gehalten == Dateiidentitaet::VonPfad(QFile::encodeName(m_allein));
}

long Instanzsperre::Namen() const
{
    struct stat st {};
    // The link count; 0 without a descriptor or when fstat fails, and also 0 once the held file
    // was deleted.
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? long(st.st_nlink) : 0;
}

Instanzsperre::~Instanzsperre()
{
    // Erased by path before the close; a shared hold has an empty path and erases nothing.
    if (!m_allein.isEmpty())
        alleinGehalten().remove(m_allein);
    if (m_fd >= 0)
        ::close(m_fd);
}
