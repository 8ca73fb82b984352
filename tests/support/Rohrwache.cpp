#include "support/Rohrwache.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Gabelung.h"

namespace {

std::string liesKlein(const std::string& pfad)
{
    char puffer[256];
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    ::close(fd);
    return n > 0 ? std::string(puffer, size_t(n)) : std::string();
}

// A thread of the process sleeps where the kernel holds a FIFO's open until its other end comes.
bool wartet(const std::string& prozess)
{
    DIR* d = ::opendir((prozess + "/task").c_str());
    if (!d)
        return false;
    bool ja = false;
    while (const dirent* e = ::readdir(d))
        if (e->d_name[0] != '.' && liesKlein(prozess + "/task/" + e->d_name + "/wchan").rfind("wait_for_partner", 0) == 0)
            ja = true;
    ::closedir(d);
    return ja;
}

// The process ich or one of its children waits so.
bool einerWartet(long ich)
{
    if (wartet("/proc/" + std::to_string(ich)))
        return true;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool ja = false;
    while (const dirent* e = ::readdir(proc)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9')
            continue;
        const std::string prozess = std::string("/proc/") + e->d_name;
        // The parent is the field after the state, after the name in brackets.
        const std::string stat = liesKlein(prozess + "/stat");
        const size_t klammer = stat.rfind(')');
        if (klammer != std::string::npos && klammer + 4 < stat.size()
            && std::strtol(stat.c_str() + klammer + 4, nullptr, 10) == ich && wartet(prozess))
            ja = true;
    }
    ::closedir(proc);
    return ja;
}

}  // namespace

Rohrwache::Rohrwache(const QString& fifo)
{
    // A process, not a thread, watches: the test process must stay free to fork.
    int ende[2], bericht[2];
    if (::pipe(ende) != 0)
        return;
    if (::pipe(bericht) != 0) {
        ::close(ende[0]);
        ::close(ende[1]);
        return;
    }
    const long ich = long(::getpid());
    const QByteArray name = QFile::encodeName(fifo);
    m_pid = GabelnOhneFäden();
    if (m_pid == 0) {
        ::close(ende[1]);
        ::close(bericht[0]);
        for (;;) {
            if (einerWartet(ich)) {
                // Succeeds only while a reader has the FIFO open: the one that waits.
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    const char c = 'w';
                    if (::write(bericht[1], &c, 1) != 1)
                        ::_exit(1);
                    ::close(fd);
                }
            }
            // Until the watch ends: the other end of this pipe closes.
            pollfd p{ende[0], POLLIN, 0};
            if (::poll(&p, 1, 10) != 0)
                ::_exit(0);
        }
    }
    ::close(ende[0]);
    ::close(bericht[1]);
    m_ende = ende[1];
    m_bericht = bericht[0];
    if (m_pid < 0) {
        ::close(m_ende);
        ::close(m_bericht);
        m_ende = m_bericht = -1;
    }
}

bool Rohrwache::gewartet() const
{
    beenden();
    return m_gewartet;
}

void Rohrwache::beenden() const
{
    if (m_pid <= 0)
        return;
    ::close(m_ende);
    char c;
    for (ssize_t n; (n = ::read(m_bericht, &c, 1)) != 0;)
        if (n == 1)
            m_gewartet = true;
        else if (errno != EINTR)
            break;
    ::close(m_bericht);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

Rohrwache::~Rohrwache()
{
    beenden();
}
