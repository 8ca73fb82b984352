/*
 * Reads files from outside the program. öffneRegulär resolves the path, opens the final name
 * relative to the resolved folder without following a link or blocking, and keeps only a regular
 * file. LeseFremdeDatei reads that descriptor whole under a size limit, and ÖffneFremdeDatei hands
 * it to a QFile. KopiereGeprüft copies a known byte count from such a QFile and checks that the
 * size held.
 */
#include "base/Dateileser.h"

#include <QFile>

#include "base/AllgFunktionen.h"
#include "base/Pfadaufloesung.h"
#include "base/Programmzustand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The reason is taken from errno, so this must run right after the failing call, before anything
// else can change errno.
Fremdlesen systemfehler(Fremdlesen art, QString* grund)
{
    if (grund)
        *grund = QString::fromLocal8Bit(std::strerror(errno));
    return art;
}

// textId is offset by the current language's text base, and werte fill the text's placeholders.
Fremdlesen abgewiesen(Fremdlesen art, QString* grund, int textId, const QList<VbVariant>& werte = {})
{
    if (grund)
        *grund = FormatText(LadeText(zustand().Sprachoffset + textId), werte);
    return art;
}

// Closes the descriptor it owns on destruction unless lösen() has handed it on; lösen() returns
// the descriptor and leaves -1 behind.
class Deskriptor {
public:
    explicit Deskriptor(int fd) : m_fd(fd) {}
    ~Deskriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int fd() const { return m_fd; }
    int lösen() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Opens a regular file for reading without blocking on a pipe or device, reached through the
// links the writer follows too (none of another account's); -1 with *art set otherwise.
// zumSchreiben: the file is to be answered, and a refused link is named as for a write.
// *ohneLinks (when given): the path of the file opened, every link resolved.
int öffneRegulär(const QString& pfad, struct stat& st, Fremdlesen& art, QString* grund, bool zumSchreiben = false,
                 QString* ohneLinks = nullptr)
{
    const Pfadaufloesung aufgelöst(QFile::encodeName(pfad));
    if (aufgelöst.ergebnis() == Pfadaufloesung::Ergebnis::FremderLink) {
        art = Fremdlesen::NichtGeöffnet;
        if (grund)
            *grund = aufgelöst.grund(zumSchreiben ? 3408 : 3750);
        return -1;
    }
    if (!aufgelöst.gut()) {
        errno = aufgelöst.fehlernummer();
        art = systemfehler(Fremdlesen::NichtGeöffnet, grund);
        return -1;
    }
    // O_NOFOLLOW refuses a link placed at the final name after resolution, and O_NONBLOCK keeps
    // the open of a FIFO from waiting for a writer.
    Deskriptor d(::openat(aufgelöst.ordner(), aufgelöst.name().constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
    // fstat on the descriptor checks the file that was actually opened, not the name, which may
    // point elsewhere by now.
    if (d.fd() < 0 || ::fstat(d.fd(), &st) != 0) {
        art = systemfehler(Fremdlesen::NichtGeöffnet, grund);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        art = abgewiesen(Fremdlesen::KeineDatei, grund, 2966);
        return -1;
    }
    if (ohneLinks)
        *ohneLinks = QFile::decodeName(aufgelöst.pfad());
    return d.lösen();
}

}  // namespace

Fremdlesen ÖffneFremdeDatei(const QString& pfad, QFile& datei, QString* grund, QString* aufgelöst)
{
    struct stat st {};
    Fremdlesen art = Fremdlesen::Gelesen;
    Deskriptor d(öffneRegulär(pfad, st, art, grund, false, aufgelöst));
    if (d.fd() < 0)
        return art;
    // The non-blocking flag served only the open. It is cleared before QFile takes the descriptor,
    // so later reads behave as ordinary reads.
    const int flags = ::fcntl(d.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(d.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return systemfehler(Fremdlesen::NichtGeöffnet, grund);
    if (!datei.open(d.fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (grund)
            *grund = datei.errorString();
        return Fremdlesen::NichtGeöffnet;
    }
    // QFile now closes the descriptor through AutoCloseHandle, so releasing it keeps Deskriptor
    // from closing it a second time.
    d.lösen();
    return Fremdlesen::Gelesen;
}

Fremdlesen LeseFremdeDatei(const QString& pfad, qint64 höchstens, QByteArray& inhalt, QString* grund,
                           Dateikennung* zumSchreiben)
{
    inhalt.clear();
    struct stat st {};
    Fremdlesen art = Fremdlesen::Gelesen;
    const Deskriptor d(öffneRegulär(pfad, st, art, grund, zumSchreiben != nullptr));
    if (d.fd() < 0)
        return art;
    // The identity comes from fstat of the descriptor being read, so it names the file whose bytes
    // are returned.
    if (zumSchreiben)
        *zumSchreiben = Dateiidentitaet::Von(st);
    // The message gives the limit in whole MiB: a limit of 10485760 shows 10.
    if (st.st_size > höchstens)
        return abgewiesen(Fremdlesen::ZuGroß, grund, 2967, {VbVariant(höchstens / (1024 * 1024))});
    // The file may grow while it is read: never more than the limit.
    QByteArray daten;
    daten.reserve(qsizetype(st.st_size));
    char puffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(d.fd(), puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemfehler(Fremdlesen::Lesefehler, grund);
        if (n == 0)
            break;
        // The limit is checked before appending, so a file that grows while being read never
        // pushes the data past höchstens, and inhalt stays empty.
        if (daten.size() + n > höchstens)
            return abgewiesen(Fremdlesen::ZuGroß, grund, 2967, {VbVariant(höchstens / (1024 * 1024))});
        daten.append(puffer, n);
    }
    inhalt = std::move(daten);
    return Fremdlesen::Gelesen;
}

Fremdkopie KopiereGeprüft(QFile& ein, qint64 größe, QIODevice& aus, QString* grund, const std::function<bool(QByteArrayView)>& prüfe)
{
    char puffer[64 * 1024];
    qint64 kopiert = 0;
    while (kopiert < größe) {
        const qint64 n = ein.read(puffer, std::min<qint64>(sizeof puffer, größe - kopiert));
        if (n < 0) {
            if (grund)
                *grund = ein.errorString();
            return Fremdkopie::Lesefehler;
        }
        // Reaching end of file before größe bytes means the file shrank after its size was taken.
        if (n == 0)
            return Fremdkopie::Verändert;
        if (prüfe && !prüfe(QByteArrayView(puffer, n)))
            return Fremdkopie::Abgewiesen;
        if (aus.write(puffer, n) != n)
            return Fremdkopie::Schreibfehler;
        kopiert += n;
    }
    struct stat st {};
    // After the copy, the current size must still equal größe. A file that grew during the copy is
    // reported as Verändert.
    if (::fstat(ein.handle(), &st) != 0) {
        if (grund)
            *grund = QString::fromLocal8Bit(std::strerror(errno));
        return Fremdkopie::Lesefehler;
    }
    return st.st_size == größe ? Fremdkopie::Kopiert : Fremdkopie::Verändert;
}
