// What exchange files of the costliest shapes cost: each at the bound of one exchange file
// (XML_Tools::MaxDateigroesse), a whole host start of the real program (read, design, answer, or
// the refusal), started as the host starts it from a portable copy with a fresh home, against
// `xmllint --noout` of the same file and against the host start of the small file. Prints
// processor time and peak memory of both, the peak above the small file's, and whether the start
// stayed within 2 s of processor time and 150 MB above the small file's start (for long numbers
// and characters the encoding lacks: within 0.5 s and 50 MB above it).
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
// bound; latin1: declared ISO-8859-1; ascii: declared US-ASCII, its other characters written as
// references.
QByteArray AnDerSchranke(const QByteArray& einheit, const QByteArray& vorn = {}, const QByteArray& hinten = {},
                         bool latin1 = false, qint64 größe = XML_Tools::MaxDateigroesse, bool ascii = false)
{
    QByteArray vorlage = Auslegbar();
    if (latin1)
        vorlage.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    if (ascii) {
        QByteArray text;
        for (const uint z : QString::fromUtf8(vorlage.replace("encoding=\"UTF-8\"", "encoding=\"US-ASCII\"")).toUcs4())
            text += z < 0x80 ? QByteArray(1, char(z)) : "&#x" + QByteArray::number(z, 16).toUpper() + ';';
        vorlage = text;
    }
    const qint64 platz = größe - vorlage.size() - vorn.size() - hinten.size();
    return vorlage.replace("</Klartext>", "</Klartext>" + vorn + einheit.repeated(platz / einheit.size()) + hinten);
}

// The host file with the unit repeated in place of the first "an" (which must stand in it) between
// vorn and hinten, grown to the bound.
QByteArray AnDerSchrankeBei(const QByteArray& an, const QByteArray& einheit, const QByteArray& vorn = {},
                            const QByteArray& hinten = {})
{
    QByteArray vorlage = Auslegbar();
    const qint64 platz = XML_Tools::MaxDateigroesse - vorlage.size() - vorn.size() - hinten.size();
    return vorlage.replace(vorlage.indexOf(an), an.size(), vorn + einheit.repeated(platz / einheit.size()) + hinten + an);
}

// The first heat generator's power as zeros followed by ende, of the given length; at the bound
// when länge is 0.
QByteArray LangeZahl(qint64 länge, const QByteArray& ende)
{
    QByteArray vorlage = Auslegbar();
    const QByteArray alt = "<Leistung>120</Leistung>";
    if (länge == 0)
        länge = XML_Tools::MaxDateigroesse - vorlage.size() + alt.size() - 21;
    const QByteArray wert = QByteArray(länge - ende.size(), '0') + ende;
    return vorlage.replace(vorlage.indexOf(alt), alt.size(), "<Leistung>" + wert + "</Leistung>");
}

// One element with as many attributes as the bound holds, each of its own name.
QByteArray AttributeAnEinemElement()
{
    QByteArray vorlage = Auslegbar();
    QByteArray attribute = "<e";
    for (qint64 i = 0; vorlage.size() + attribute.size() + 32 < XML_Tools::MaxDateigroesse; ++i)
        attribute += " a" + QByteArray::number(i, 36) + "=''";
    return vorlage.replace("</Klartext>", "</Klartext>" + attribute + "/>");
}

// A document type with an internal subset of attribute-list declarations up to the bound.
QByteArray GroßeTeilmenge()
{
    QByteArray vorlage = Auslegbar();
    QByteArray teilmenge;
    for (qint64 i = 0; vorlage.size() + teilmenge.size() + 80 < XML_Tools::MaxDateigroesse; ++i)
        teilmenge += "<!ATTLIST Klartext a" + QByteArray::number(i, 36) + " CDATA 'x'>";
    return vorlage.replace("?>", "?><!DOCTYPE TYVO_Austauschdaten [" + teilmenge + "]>");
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
    // Within 0.5 s of processor time and 50 MB above the small file's start, not 2 s and 150 MB.
    bool eng = false;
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
        // Its warnings are not the figures.
        if (freopen("/dev/null", "w", stderr) == nullptr)
            _exit(126);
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
        {"Attribute an einem Element", AttributeAnEinemElement()},
        // Many empty elements before the old baskets and results the answer removes: three of
        // the root's children are others for each basket.
        {"leere Elemente vor alten Warenkörben", AnDerSchrankeBei("</TYVO_Austauschdaten>", "<a/><a/><a/><Warenkorb/>")},
        {"leere Elemente vor alten Ergebnissen", AnDerSchrankeBei("</MAG_Daten>", "<a/><a/><a/><MAG_Ergebnisse/>")},
        {"interne Teilmenge (abgewiesen)", GroßeTeilmenge()},
        {"Entitätsbezüge", AnDerSchranke("&amp;&lt;")},
        // A number's text beyond any number: refused at once, however it ends.
        {"128 KiB Ziffern und x", LangeZahl(128 * 1024, "x"), true},
        {"128 KiB Ziffern und \" 350\"", LangeZahl(128 * 1024, " 350"), true},
        {"1 MiB Ziffern und x", LangeZahl(0, "x"), true},
        {"1 MiB Ziffern und \" 350\"", LangeZahl(0, " 350"), true},
        // Characters the encoding lacks, each answered as a reference.
        {"ISO-8859-1, Bezüge auf fehlende Zeichen", AnDerSchranke("&#x20AC;", {}, {}, true), true},
        {"US-ASCII, Bezüge auf fehlende Zeichen",
         AnDerSchranke("&#xE4;", {}, {}, false, XML_Tools::MaxDateigroesse, true), true},
    };
    std::printf("Hoststart (lesen, auslegen, antworten) gegen xmllint --noout derselben Datei und den Hoststart der kleinen Datei:\n");
    std::printf("| Form | Bytes | Hoststart | CPU s | über klein CPU s | Spitze MB | über klein MB | xmllint CPU s | xmllint MB | in den Grenzen |\n");
    double höchstens = 0;
    long klein = 0;
    double kleinCpu = -1;
    bool alle = true;
    for (const Form& f : formen) {
        const QByteArray& inhalt = f.inhalt;
        const Start x = Xmllint(schreibe(inhalt));
        const Start s = Hoststart(programm, kopie, schreibe(inhalt));
        if (klein == 0)
            klein = s.maxRssKb;
        if (kleinCpu < 0)
            kleinCpu = s.cpu;
        const long darüber = (s.maxRssKb - klein) / 1024;
        const bool inGrenzen = f.eng ? s.cpu - kleinCpu <= 0.5 && darüber <= 50 : s.cpu <= 2.0 && darüber <= 150;
        alle = alle && inGrenzen;
        std::printf("| %s | %lld | %s | %.2f | %+.2f | %ld | %ld | %.3f | %ld | %s |\n", f.name, qint64(inhalt.size()),
                    s.beantwortet ? "beantwortet" : "abgewiesen", s.cpu, s.cpu - kleinCpu, s.maxRssKb / 1024, darüber, x.cpu,
                    x.maxRssKb / 1024, inGrenzen ? "ja" : "NEIN");
        if (inhalt.size() > 100'000)
            höchstens = std::max(höchstens, s.cpu);
    }
    std::printf("größte Datei: höchstens %.2f s CPU je Hoststart; %s in den Grenzen\n", höchstens, alle ? "alle" : "NICHT alle");
    return 0;
}
