// What exchange files of the costliest shapes the program accepts cost: each at the bound of one
// exchange file (XML_Tools::MaxDateigroesse), a whole host start of the real program (read,
// design, answer), started as the host starts it from a portable copy with a fresh home, against
// `xmllint --noout` of the same file. Prints processor time and peak memory of both.
// Usage: bench_austauschdatei [PROGRAM_FOLDER]   (default: the build's program folder)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "exchange/XML_Tools.h"
#include "support/Gabelung.h"

#include "Hoststart.h"
#include "support/Testpfade.h"

namespace {

// The host file with the unit repeated after Klartext between vorn and hinten, grown to the
// bound; latin1: declared ISO-8859-1.
QByteArray AnDerSchranke(const QByteArray& einheit, const QByteArray& vorn = {}, const QByteArray& hinten = {},
                         bool latin1 = false, qint64 größe = XML_Tools::MaxDateigroesse)
{
    QByteArray vorlage = Auslegbar();
    if (latin1)
        vorlage.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    const qint64 platz = größe - vorlage.size() - vorn.size() - hinten.size();
    return vorlage.replace("</Klartext>", "</Klartext>" + vorn + einheit.repeated(platz / einheit.size()) + hinten);
}

// In UTF-16 (with its mark), of half the bytes: at the bound again.
QByteArray Utf16(const QByteArray& utf8)
{
    const QString s = QString::fromUtf8(QByteArray(utf8).replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\""));
    QByteArray r("\xFF\xFE");
    return r.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

struct Form {
    const char* name;
    QByteArray inhalt;
};

// xmllint --noout on the file: processor time and peak memory.
Start Xmllint(const QString& datei)
{
    Start s;
    const QByteArray exe = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("xmllint")));
    const QByteArray pfad = QFile::encodeName(datei);
    char* argv[] = {const_cast<char*>("xmllint"), const_cast<char*>("--noout"), const_cast<char*>(pfad.constData()), nullptr};
    const pid_t pid = GabelnOhneFäden();
    if (pid == 0) {
        execv(exe.constData(), argv);
        _exit(127);
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    s.cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
    s.maxRssKb = ru.ru_maxrss;
    s.beantwortet = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    const QString programm = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : QFileInfo(ArtikelDbPfad()).dir().absoluteFilePath(QStringLiteral(".."));
    const QString kopie = ordner.filePath(QStringLiteral("programm"));
    QDir().mkpath(kopie + QStringLiteral("/Daten"));
    if (!Kopieren(programm + QStringLiteral("/kelvor"), kopie + QStringLiteral("/kelvor"))
        || !Kopieren(programm + QStringLiteral("/Daten/Artikeld.db"), kopie + QStringLiteral("/Daten/Artikeld.db"))) {
        std::printf("Programm in %s nicht gefunden\n", qPrintable(programm));
        return 1;
    }
    Kopieren(programm + QStringLiteral("/Kelvor.ico"), kopie + QStringLiteral("/Kelvor.ico"));
    QFile::link(programm + QStringLiteral("/DXF"), kopie + QStringLiteral("/DXF"));
    QFile::setPermissions(kopie + QStringLiteral("/kelvor"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const auto schreibe = [&](const QByteArray& inhalt) {
        const QString pfad = ordner.filePath(QStringLiteral("host.xml"));
        QFile f(pfad);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size() ? pfad : QString();
    };

    const Form formen[] = {
        {"kleine Datei", Auslegbar()},
        {"Elemente mit Attribut", AnDerSchranke("<e a=''/>", "<P>", "</P>")},
        {"kleinste Elemente", AnDerSchranke("<e/>", "<P>", "</P>")},
        {"ISO-8859-1-Text", AnDerSchranke("\xE4", {}, {}, true)},
        {"UTF-16-Text", Utf16(AnDerSchranke("x", {}, {}, false, XML_Tools::MaxDateigroesse / 2 - 1))},
        {"Zeichenbezüge", AnDerSchranke("&#x1F600;")},
        {"Anführungszeichen in Attributen", AnDerSchranke("\"", "<P a='", "'/>")},
        {"256 Ebenen, wiederholt", AnDerSchranke(QByteArray("<k>").repeated(250) + QByteArray("</k>").repeated(250))},
    };
    std::printf("Hoststart (lesen, auslegen, antworten) gegen xmllint --noout derselben Datei:\n");
    double höchstens = 0;
    for (const Form& f : formen) {
        const QByteArray& inhalt = f.inhalt;
        const Start x = Xmllint(schreibe(inhalt));
        const Start s = Hoststart(programm, kopie, schreibe(inhalt));
        std::printf("  %s, %lld Bytes: %s, %.2f s CPU, %ld MB; xmllint %s, %.3f s CPU, %ld MB; %.0f x\n", f.name,
                    qint64(inhalt.size()), s.beantwortet ? "beantwortet" : "NICHT beantwortet", s.cpu, s.maxRssKb / 1024,
                    x.beantwortet ? "liest" : "LIEST NICHT", x.cpu, x.maxRssKb / 1024, s.cpu / std::max(x.cpu, 0.001));
        if (inhalt.size() > 100'000)
            höchstens = std::max(höchstens, s.cpu);
    }
    std::printf("  größte angenommene Datei: höchstens %.2f s CPU je Hoststart\n", höchstens);
    return 0;
}
