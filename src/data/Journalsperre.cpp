#include "data/Journalsperre.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <unistd.h>

namespace {

// SQLite's lock bytes of a database file (those of its unix file system layer).
constexpr off_t SperrbyteAusstehend = 0x40000000;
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
    // Who else holds a lock byte: a writer's lock is a write lock (reserved, pending, the shared
    // range once it writes the file); a read lock on the pending or reserved byte, or on the shared
    // range beside this one, is a reader's or another program's hold.
    bool gelesen = false;
    for (const auto& [anfang, länge] : {std::pair{SperrbyteReserviert, off_t(1)}, std::pair{SperrbyteAusstehend, off_t(1)},
                                        std::pair{SperrbereichGeteilt, SperrbereichGeteiltGröße}}) {
        struct flock frage {};
        frage.l_type = F_WRLCK;
        frage.l_whence = SEEK_SET;
        frage.l_start = anfang;
        frage.l_len = länge;
        if (::fcntl(m_fd, F_OFD_GETLK, &frage) != 0) {
            m_fehler = sperrfehler();
            return;
        }
        if (frage.l_type == F_WRLCK)
            return;  // a writer is alive
        gelesen = gelesen || frage.l_type == F_RDLCK;
    }
    m_gehalten = gelesen;
    m_heiß = !gelesen;
}

Journalsperre::~Journalsperre()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
