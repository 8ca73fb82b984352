#include "support/Rohrwache.h"

#include <QFile>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace {

// A fork (ImKind) waits until the watch is between two looks: a child must not inherit a lock the
// watch held (the allocator's, say), which no thread of the child would ever release.
std::mutex blick;

void halteBlickAn()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        ::pthread_atfork([] { blick.lock(); }, [] { blick.unlock(); }, [] { blick.unlock(); });
    });
}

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

// This process or one of its children waits so.
bool einerWartet()
{
    if (wartet("/proc/self"))
        return true;
    const long ich = long(::getpid());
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
    halteBlickAn();
    m_wache = std::thread([this, name = QFile::encodeName(fifo)] {
        while (!m_ende.load()) {
            if (const std::lock_guard<std::mutex> sperre(blick); einerWartet()) {
                // Succeeds only while a reader has the FIFO open: the one that waits.
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_gewartet.store(true);
                    ::close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

Rohrwache::~Rohrwache()
{
    m_ende.store(true);
    m_wache.join();
}
