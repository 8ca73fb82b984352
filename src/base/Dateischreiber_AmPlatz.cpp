// The checked writer's fallback where the folder takes no new file: the data written over the
// target in place, its old content put back when that fails.
#include "base/Dateischreiber.h"

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int TextAltNichtZurück = 2991;
}  // namespace

// The folder refuses a new file while the target itself may be written (a shared folder of
// another program): the data are kept and written over the target in abschließen(). Its old
// content is read first, to put back when that write fails.
bool Dateischreiber::öffneAmPlatz(int ordnerfehler)
{
    const int fd = Prüfnähte::dateiaufrufe->öffnen(m_ordner, m_name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0)
        return scheitern("open", ordnerfehler);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Prüfnähte::dateiaufrufe->schließen(fd);
        return scheitern("open", ordnerfehler);
    }
    if (m_erwarteteDatei.gültig() && !nenntErwarteteDatei(st)) {
        Prüfnähte::dateiaufrufe->schließen(fd);
        return false;
    }
    m_geschrieben = Dateiidentitaet::VonDeskriptor(fd);
    m_alt.clear();
    // Both the old content and the new data are held: each at its size, not more.
    m_alt.reserve(qsizetype(st.st_size));
    char puffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int nummer = errno;
            Prüfnähte::dateiaufrufe->schließen(fd);
            return scheitern("read", nummer);
        }
        if (n == 0)
            break;
        m_alt.append(puffer, n);
    }
    m_fd = fd;
    m_amPlatz = true;
    m_neu.clear();
    m_neu.reserve(qsizetype(m_erwartet));
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// Writes daten over the whole file at m_fd; schritt names the call that failed. angefasst tells
// whether the file was changed at all.
bool Dateischreiber::schreibeAmPlatz(const QByteArray& daten, const char*& schritt, bool& angefasst)
{
    schritt = "lseek";
    if (::lseek(m_fd, 0, SEEK_SET) != 0)
        return false;
    schritt = "write";
    qsizetype geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t r = Prüfnähte::dateiaufrufe->schreiben(m_fd, daten.constData() + geschrieben, size_t(daten.size() - geschrieben));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            if (r == 0)
                errno = ENOSPC;
            return false;
        }
        angefasst = true;
        geschrieben += r;
    }
    schritt = "ftruncate";
    angefasst = true;
    return ::ftruncate(m_fd, daten.size()) == 0;
}

bool Dateischreiber::schließeAmPlatz()
{
    bool ok = m_fehler.isEmpty();
    bool angefasst = false;
    const char* schritt = "";
    if (ok && !hältErwartetenInhalt(m_fd))
        ok = false;
    if (ok && !schreibeAmPlatz(m_neu, schritt, angefasst))
        ok = scheitern(schritt, errno);
    if (ok && Prüfnähte::dateiaufrufe->datensync(m_fd) != 0)
        ok = scheitern("fdatasync", errno);
    if (!ok && angefasst) {
        bool zurück = false;
        if (schreibeAmPlatz(m_alt, schritt, zurück))
            Prüfnähte::dateiaufrufe->datensync(m_fd);
        else
            m_fehler += QLatin1Char('\n') + LadeText(zustand().Sprachoffset + TextAltNichtZurück);
    }
    if (ok && m_behalten)
        m_lesefd = m_fd;
    else if (Prüfnähte::dateiaufrufe->schließen(m_fd) != 0 && ok)
        ok = scheitern("close", errno);
    m_fd = -1;
    m_alt.clear();
    m_neu.clear();
    QIODevice::close();
    m_fertig = true;
    return ok;
}
