/*
 * Runs work in a forked child and watches it from this process: the child writes what the work
 * returns into a pipe and exits, while the parent drains the pipe, polls a pidfd of the child,
 * reaps it with wait4 and kills it once its processor ticks, its resident growth over the parent
 * or the wall time pass the limits. ImKind keeps only the answer of such a run. HaltenImKind forks
 * a child that runs nehmen, answers over one pipe and then holds on until the destructor closes
 * the write end of a second pipe.
 */
#include "support/ImKind.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Gabelung.h"

namespace {

// Resident memory in kB from the VmRSS line: "VmRSS:    1234 kB" gives mid(6) "    1234 kB",
// trimmed and split "1234". It is 0 when the file cannot be opened or lacks the line, as after the
// child is reaped.
long rssKb(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The processor time of a process and of its ended children, in clock ticks; -1 when unknown.
long long prozessorTakte(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // The fields after the name in brackets begin with the third: utime is the 14th.
    const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (felder.size() < 15)
        return -1;
    // Index 0 is the third field, so indexes 11 to 14 are fields 14 to 17: utime, stime, cutime
    // and cstime, summed.
    return felder[11].toLongLong() + felder[12].toLongLong() + felder[13].toLongLong() + felder[14].toLongLong();
}

}  // namespace

Kindlauf ImKindLauf(const std::function<QByteArray()>& arbeit, Kindgrenzen grenzen,
                    const std::function<void()>& nebenher)
{
    Kindlauf lauf;
    int rohr[2];
    // A failed pipe or fork returns a lauf with every flag false, which callers read as not ended
    // by itself.
    if (::pipe(rohr) != 0)
        return lauf;
    // Taken before the fork, so the child's growth is measured against the memory it starts with
    // as a copy of this process.
    const long vorher = rssKb(::getpid());
    const long takt = ::sysconf(_SC_CLK_TCK);
    QElapsedTimer uhr;
    uhr.start();
    const pid_t kind = GabelnOhneFäden();
    if (kind < 0) {
        ::close(rohr[0]);
        ::close(rohr[1]);
        return lauf;
    }
    if (kind == 0) {
        ::close(rohr[0]);
        // A short or failed write ends the child with status 2, so beendet stays false; _exit
        // skips the exit handlers and static destructors of the copied parent state.
        const QByteArray daten = arbeit();
        for (qsizetype n = 0; n < daten.size();) {
            const ssize_t w = ::write(rohr[1], daten.constData() + n, size_t(daten.size() - n));
            if (w <= 0)
                ::_exit(2);
            n += w;
        }
        ::_exit(0);
    }
    ::close(rohr[1]);
    // Readable when the child has ended: no waiting between looks for a short run.
    const int ende = int(::syscall(SYS_pidfd_open, kind, 0));
    int status = 0;
    rusage nutzung{};
    QByteArray daten;
    char puffer[4096];
    long long takte = 0;
    // When pidfd_open failed, ende is -1 and poll ignores that entry, so the loop then looks every
    // 10 ms. Once the pipe gives end of file or an error, its entry is -1 too, so a hung-up pipe
    // does not wake poll at once.
    for (bool offen = true;;) {
        // The answer is read as it comes, so that the child never blocks on a full pipe.
        pollfd warten[2] = {{offen ? rohr[0] : -1, POLLIN, 0}, {ende, POLLIN, 0}};
        if (nebenher)
            nebenher();
        if (::poll(warten, 2, 10) > 0 && warten[0].revents) {
            const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
            if (n > 0)
                daten.append(puffer, n);
            else
                offen = false;
        }
        // WNOHANG only reaps a child that has ended; nutzung then holds its usage, including its
        // waited-for children.
        if (::wait4(kind, &status, WNOHANG, &nutzung) == kind) {
            lauf.beendet = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            break;
        }
        // A reaped or unreadable process gives -1, so max keeps the last ticks seen.
        takte = std::max(takte, prozessorTakte(kind));
        const bool zuGroß = rssKb(kind) - vorher > grenzen.mehrKb;
        // With 100 ticks a second and 120000 ms the limit is 12000 ticks: 12001 ticks give
        // 12001000 > 12000000 and stop the child.
        const bool zuLang = takte * 1000 > (long long)grenzen.prozessorMs * takt;
        const bool hing = uhr.elapsed() > grenzen.hängerMs;
        if (zuLang || zuGroß || hing) {
            ::kill(kind, SIGKILL);
            ::wait4(kind, &status, 0, &nutzung);
            lauf.gestoppt = true;
            lauf.zuGroß = zuGroß;
            // The hang flag is set only when no processor or memory limit was passed, so each kill
            // has one cause.
            lauf.hing = hing && !zuLang && !zuGroß;
            break;
        }
    }
    if (ende >= 0)
        ::close(ende);
    lauf.sekunden = uhr.elapsed() / 1000.0;
    lauf.prozessorSekunden = double(nutzung.ru_utime.tv_sec + nutzung.ru_stime.tv_sec)
                             + double(nutzung.ru_utime.tv_usec + nutzung.ru_stime.tv_usec) / 1e6;
    lauf.maxRssKb = nutzung.ru_maxrss;
    lauf.elternKb = vorher;
    // Both write ends are closed and the child is reaped, so this read drains what it wrote before
    // the loop ended and stops at end of file; the answer is kept only for a run that ended by
    // itself.
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
        daten.append(puffer, n);
    ::close(rohr[0]);
    if (lauf.beendet)
        lauf.antwort = std::move(daten);
    return lauf;
}

std::optional<QByteArray> ImKind(const std::function<QByteArray()>& arbeit, int prozessorMs)
{
    // Only the processor time is chosen; memory growth and the hang guard keep the defaults of
    // Kindgrenzen.
    Kindlauf lauf = ImKindLauf(arbeit, {prozessorMs, Kindgrenzen{}.mehrKb});
    if (!lauf.beendet)
        return std::nullopt;
    return std::move(lauf.antwort);
}

HaltenImKind::HaltenImKind(const std::function<bool()>& nehmen, const std::function<void()>& danach, bool ereignisse)
{
    int bereit[2], ende[2];
    if (::pipe(bereit) != 0 || ::pipe(ende) != 0)
        return;
    m_pid = GabelnOhneFäden();
    if (m_pid == 0) {
        ::close(bereit[0]);
        ::close(ende[1]);
        // The child answers 'g' when nehmen succeeded and 'f' otherwise.
        char c = nehmen() ? 'g' : 'f';
        if (::write(bereit[1], &c, 1) != 1)
            ::_exit(1);
        ::close(bereit[1]);
        if (danach)
            danach();
        pollfd warten{ende[0], POLLIN, 0};
        // With ereignisse the child handles its events every 10 ms until the end pipe becomes
        // readable, which happens when the destructor closes its write end and read returns 0.
        while (ereignisse && ::poll(&warten, 1, 10) == 0)
            QCoreApplication::processEvents();
        if (::read(ende[0], &c, 1) < 0)
            ::_exit(1);
        ::_exit(0);
    }
    ::close(bereit[1]);
    ::close(ende[0]);
    char c = 0;
    // This read blocks until the child has answered, so construction returns only after nehmen ran
    // there; a child that died first gives 0 bytes and hält false.
    m_hält = m_pid > 0 && ::read(bereit[0], &c, 1) == 1 && c == 'g';
    ::close(bereit[0]);
    m_ende = ende[1];
}

HaltenImKind::~HaltenImKind()
{
    ::close(m_ende);
    if (m_pid > 0)
        ::waitpid(m_pid, nullptr, 0);
}
