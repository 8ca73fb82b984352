#include "data/Journalsperre.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// SQLite's lock bytes of a database file (those of its unix file system layer).
constexpr off_t SperrbyteReserviert = 0x40000001;
constexpr off_t SperrbereichGeteilt = 0x40000002;
constexpr off_t SperrbereichGeteiltGröße = 510;

QString sperrfehler()
{
    return QStringLiteral("fcntl: ") + QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

Journalsperre::Journalsperre(const QString& pfad)
    : m_fd(::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW))
{
    if (m_fd < 0) {
        m_fehler = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    struct flock geteilt {};
    geteilt.l_type = F_RDLCK;
    geteilt.l_whence = SEEK_SET;
    geteilt.l_start = SperrbereichGeteilt;
    geteilt.l_len = SperrbereichGeteiltGröße;
    if (::fcntl(m_fd, F_OFD_SETLK, &geteilt) != 0) {
        // A writer holds the pending or exclusive lock: it is alive.
        if (errno != EAGAIN && errno != EACCES)
            m_fehler = sperrfehler();
        return;
    }
    struct flock reserviert {};
    reserviert.l_type = F_WRLCK;
    reserviert.l_whence = SEEK_SET;
    reserviert.l_start = SperrbyteReserviert;
    reserviert.l_len = 1;
    if (::fcntl(m_fd, F_OFD_GETLK, &reserviert) != 0)
        m_fehler = sperrfehler();
    else
        m_heiß = reserviert.l_type == F_UNLCK;
}

Journalsperre::~Journalsperre()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
