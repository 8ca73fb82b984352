#include "support/Gabelung.h"

#include "support/Fristen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>

#include <cerrno>
#include <string>
#include <unistd.h>

namespace {

QStringList fäden()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

std::string fadennamen()
{
    std::string namen;
    const QString ich = QString::number(::gettid());
    for (const QString& faden : fäden()) {
        if (faden == ich)
            continue;
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(faden));
        const QByteArray name = comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray("?");
        namen += (namen.empty() ? "" : ", ") + faden.toStdString() + " (" + name.toStdString() + ")";
    }
    return namen;
}

}  // namespace

int AndereFäden()
{
    // The kernel's count: a listing of /proc/self/task may miss a thread that ends meanwhile.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& zeile : status.readAll().split('\n'))
            if (zeile.startsWith("Threads:"))
                return zeile.mid(8).trimmed().toInt() - 1;
    return int(fäden().size()) - 1;
}

pid_t GabelnOhneFäden()
{
    // Ends the pool's threads, not only their work.
    QThreadPool::globalInstance()->waitForDone();
    // A thread the pool has let go leaves the task list a moment later, on a busy machine a long
    // moment; the limit only guards against one that never goes.
    QElapsedTimer uhr;
    uhr.start();
    int andere;
    while ((andere = AndereFäden()) > 0 && uhr.elapsed() < HängerMs)
        ::usleep(1000);
    if (andere > 0) {
        ADD_FAILURE() << "fork refused: other threads alive: " << fadennamen();
        errno = EAGAIN;
        return -1;
    }
    return ::fork();
}
