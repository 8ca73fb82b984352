#pragma once
// A whole host start of the real program (read, design, answer), started as the host starts it
// from a portable copy with a fresh home: its CPU time, peak memory and whether it answered.
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "exchange/XmlKodierung.h"
#include "support/Gabelung.h"
#include "support/Testpfade.h"

// A host file the heating pages design to the end without a question.
inline QByteArray Auslegbar()
{
    QFile f(Quellpfad(QStringLiteral("/tests/exchange/daten/gueltig.xml")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll()
        .replace("<Pst>2500</Pst>", "<Pst>1500</Pst>")
        .replace("<Entschlammung_Anlage>1</Entschlammung_Anlage>", "<Entschlammung_Anlage>0</Entschlammung_Anlage>");
}

struct Start {
    bool beantwortet = false;
    double cpu = 0;
    long maxRssKb = 0;
};

inline bool Kopieren(const QString& von, const QString& nach)
{
    QFile::remove(nach);
    return QFile::copy(von, nach);
}

// The real program in host mode on the file, from a portable copy in ordner.
inline Start Hoststart(const QString& programm, const QString& ordner, const QString& datei)
{
    Start s;
    const QByteArray home = QFile::encodeName(ordner + QStringLiteral("/home"));
    QDir().mkpath(ordner + QStringLiteral("/home/tmp"));
    QDir().mkpath(ordner + QStringLiteral("/home/run"));
    QFile::setPermissions(ordner + QStringLiteral("/home/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray env[] = {"HOME=" + home, "TMPDIR=" + home + "/tmp", "XDG_RUNTIME_DIR=" + home + "/run",
                              "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen"};
    const QByteArray exe = QFile::encodeName(ordner + QStringLiteral("/kelvor"));
    const QByteArray arg1 = "TYVO_File=" + QFile::encodeName(datei);
    std::vector<char*> envp;
    for (const QByteArray& e : env)
        envp.push_back(const_cast<char*>(e.constData()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>("kelvor"), const_cast<char*>(arg1.constData()), const_cast<char*>("TYVO_Mode=0"),
                    nullptr};
    (void)programm;
    const pid_t pid = GabelnOhneFäden();
    if (pid == 0) {
        execve(exe.constData(), argv, envp.data());
        _exit(127);
    }
    // A program that works no more (a message waits for the user: the file was refused) is
    // ended after a while; a timer of its event loop may still take a clock tick now and then.
    const auto ticks = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return -1LL;
        const QByteArray t = stat.readAll();
        const QList<QByteArray> felder = t.mid(t.lastIndexOf(')') + 2).split(' ');
        return felder.size() > 12 ? felder.at(11).toLongLong() + felder.at(12).toLongLong() : -1LL;
    };
    int status = 0;
    rusage ru{};
    long long seit = ticks();
    time_t ruhig = time(nullptr);
    while (wait4(pid, &status, WNOHANG, &ru) == 0) {
        if (const long long jetzt = ticks(); jetzt - seit > 5) {
            seit = jetzt;
            ruhig = time(nullptr);
        } else if (time(nullptr) - ruhig > 15) {
            // What it used up to then counts all the same.
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &ru);
            s.cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
            s.maxRssKb = ru.ru_maxrss;
            return s;
        }
        usleep(50'000);
    }
    s.cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
    s.maxRssKb = ru.ru_maxrss;
    // Answered with success (an answer may be larger than a file the host hands over).
    QFile antwort(datei);
    QByteArray utf8;
    XmlKodierung::Art art;
    QString fehler;
    int32_t zeile = 0;
    s.beantwortet = WIFEXITED(status) && WEXITSTATUS(status) == 0 && antwort.open(QIODevice::ReadOnly)
                    && XmlKodierung::NachUtf8(antwort.readAll(), utf8, art, fehler, zeile)
                    && utf8.contains("<Ergebnis>1</Ergebnis>");
    return s;
}

