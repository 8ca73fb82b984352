// What exchange files of the costliest shapes the program accepts cost: loading alone (each in a
// child process), and a whole host start of the real program (read, design, answer), started
// as the host starts it from a portable copy with a fresh home. Prints time and peak memory as
// ratios: the peak above that of a small file, in multiples of the file's size. Each shape of a
// host start runs at the largest size up to each bound that the program reads; a shape it reads
// at no such size, or a run it does not answer, is named with the reason and left out of the
// summary, which says over how many runs it is taken.
// With a second program folder (a build of another version), each host start runs with both
// programs in turn on the same file, and the ratios of this one's to the other's are printed.
// Usage: bench_austauschdatei [PROGRAM_FOLDER [OTHER_PROGRAM_FOLDER]]
//   (default: the build's program folder)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Programmzustand.h"
#include "exchange/TYVO_XML_Schnittstelle.h"
#include "exchange/XML_Tools.h"
#include "support/ImKind.h"
#include "support/MeldungsRecorder.h"

#include "Hoststart.h"
#include "support/Testpfade.h"

namespace {

constexpr qint64 MiB = qint64(1) << 20;

// n times the unit in texts a reader takes whole, jeText units each, a comment between them.
QByteArray InTexten(const QByteArray& einheit, qint64 n, qint64 jeText)
{
    QByteArray r;
    r.reserve(einheit.size() * n + n / jeText * 8);
    for (qint64 i = 0; i < n; i += jeText)
        r += (i ? QByteArray("<!---->") : QByteArray()) + einheit.repeated(std::min(jeText, n - i));
    return r;
}
// ISO-8859-1 "ä", two bytes when read.
QByteArray Latin1Text(qint64 n)
{
    return InTexten("\xE4", std::max<qint64>(0, n), XML_Tools::MaxTextbytes / 2);
}

// As many elements with an attribute as a file of that size may hold, the rest ISO-8859-1
// text that doubles when decoded, in texts a reader takes whole.
QByteArray teuerste(qint64 größe)
{
    QByteArray d = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<R>";
    const QByteArray element = "<e a=''/>";
    const qint64 baum = std::max(XML_Tools::MaxBaumGrund, XML_Tools::MaxBaumFaktor * größe);
    // The declaration, the root's two tags and the comments between the texts are markups too.
    const qint64 kommentare = größe / (XML_Tools::MaxTextbytes / 2) + 1;
    const qint64 anzahl = std::min({XML_Tools::MaxMarken - 3 - kommentare, XML_Tools::MaxZuweisungen,
                                    baum / (XML_Tools::BaumKnoten + XML_Tools::BaumAttribut) - 8 - 2 * kommentare});
    d.reserve(größe);
    for (qint64 i = 0; i < anzahl && d.size() + element.size() + 4 < größe; ++i)
        d += element;
    d += Latin1Text(größe - d.size() - 4 - kommentare * 7);
    return d + "</R>";
}

Kindlauf laden(const QString& pfad)
{
    return ImKindLauf(
        [&] {
            XML_Tools x;
            return QByteArray::number(x.LoadXMLDocument(pfad));
        },
        {60'000, 4L * 1024 * 1024});
}

// ---------------------------------------------------------------- whole host start

// The host file grown to about größe bytes by a shape of content.
struct Form {
    const char* name;
    QByteArray (*machen)(qint64 größe);
};

QByteArray MitPolster(const QByteArray& vorn, const QByteArray& polster, const QByteArray& klartext)
{
    return QByteArray(Auslegbar())
        .replace("<TYVO_Austauschdaten>", "<TYVO_Austauschdaten>" + vorn)
        .replace("<Klartext>Heizzentrale Keller</Klartext>", "<Klartext>" + klartext + "</Klartext>" + polster);
}

QByteArray Latin1(QByteArray d)
{
    return d.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
}


const Form Formen[] = {
    {"Elemente und ISO-8859-1-Text im Klartext",
     [](qint64 größe) {
         // As many elements with an attribute as leave room for the answer.
         const qint64 baum = std::max(XML_Tools::MaxBaumGrund, XML_Tools::MaxBaumFaktor * größe);
         const qint64 anzahl = std::min({XML_Tools::MaxMarken - TYVO_XML_Schnittstelle::Antwortreserve.marken - 1000,
                                         XML_Tools::MaxZuweisungen - TYVO_XML_Schnittstelle::Antwortreserve.zuweisungen - 1000,
                                         baum / (XML_Tools::BaumKnoten + XML_Tools::BaumAttribut) - 1000});
         const QByteArray polster = "<P>" + QByteArray("<e a=''/>").repeated(anzahl) + "</P>";
         return Latin1(MitPolster({}, polster, Latin1Text(größe - polster.size() - 2000)));
     }},
    {"kleinste Elemente und ISO-8859-1-Text, so groß, dass ihr Baum gerade zulässig ist",
     [](qint64) {
         const qint64 anzahl = XML_Tools::MaxMarken - TYVO_XML_Schnittstelle::Antwortreserve.marken - 1000;
         const qint64 größe = (anzahl + 5000) * XML_Tools::BaumKnoten / XML_Tools::MaxBaumFaktor;
         const QByteArray polster = "<P>" + QByteArray("<e/>").repeated(anzahl) + "</P>";
         return Latin1(MitPolster({}, polster, Latin1Text(größe - polster.size())));
     }},
    {"ISO-8859-1-Text im Klartext",
     [](qint64 größe) { return Latin1(MitPolster({}, {}, Latin1Text(größe - 2000))); }},
    {"UTF-16-Text im Klartext",
     [](qint64 größe) {
         const QString s = QString::fromUtf8(MitPolster({}, {}, InTexten("x", größe / 2 - 2000, XML_Tools::MaxTextbytes)));
         QByteArray r("\xFF\xFE");
         return r.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
     }},
    {"Zeichenbezüge im Klartext",
     [](qint64 größe) { return MitPolster({}, {}, InTexten("&#228;", (größe - 2000) / 6, XML_Tools::MaxTextbytes / 2)); }},
    {"Anführungszeichen in Attributen, so viele die Antwort zulässt",
     [](qint64 größe) {
         // The answer's room holds the article texts of the baskets as well (a document not
         // loaded counts in UTF-8, as this file is written).
         const XML_Tools utf8;
         const qint64 platz = XML_Tools::MaxDateigroesse - TYVO_XML_Schnittstelle::Antwortreserve.bytes
                              - TYVO_XML_Schnittstelle::Artikelumfang(utf8).bytes - 4000;
         // In tags a reader takes whole also as the answer writes them, with a comment between
         // them after which a reader lets go of the tag before.
         const QByteArray zwischen = "<!--" + QByteArray(33'000, 'c') + "-->";
         const qint64 n = std::min(größe - 2000, platz / 6) - platz / 6 / 1'500'000 * zwischen.size();
         QByteArray polster;
         for (qint64 i = 0; i < n; i += 1'500'000)
             polster += (i ? zwischen : QByteArray()) + "<P a='" + QByteArray(std::min<qint64>(1'500'000, n - i), '"') + "'/>";
         return MitPolster({}, polster, "Heizzentrale Keller");
     }},
};

// What an answer to the file would make of it, as the program counts it before reading: the file
// as a save writes it, with room for the answer's own elements and the baskets' article texts.
// The factor by which that is over what the program reads (at most 1 when it fits); 0 when the
// file does not even load, with the reason.
double Antwortfaktor(const QString& pfad, QString& grund)
{
    XML_Tools x;
    if (x.LoadXMLDocument(pfad) != 0) {
        grund = x.Error_Description().trimmed();
        return 0;
    }
    XML_Tools::Umfang u = x.Dokumentumfang();
    u += TYVO_XML_Schnittstelle::Antwortreserve;
    u += TYVO_XML_Schnittstelle::Artikelumfang(x);
    return std::max({double(u.bytes) / double(XML_Tools::MaxDateigroesse), double(u.marken) / double(XML_Tools::MaxMarken),
                     double(u.zuweisungen) / double(XML_Tools::MaxZuweisungen)});
}

// The shape at the largest size up to größe that the program reads and answers: made smaller
// by what its answer would exceed, until the program's own read takes it. Empty, with the
// program's reason, when no size of the shape was read.
QByteArray Lesbar(const Form& f, qint64 größe, const QString& pfad, QString& grund)
{
    for (int versuch = 0; versuch < 8 && größe > 0; ++versuch) {
        const QByteArray inhalt = f.machen(größe);
        QFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(inhalt) != inhalt.size()) {
            grund = QStringLiteral("nicht geschrieben");
            return {};
        }
        datei.close();
        QString ladegrund;
        const double faktor = Antwortfaktor(pfad, ladegrund);
        if (faktor > 0 && faktor <= 1) {
            zustandZuruecksetzen();
            zustand().TyvoDatei = pfad;
            TYVO_XML_Schnittstelle lesen;
            QString id;
            if (lesen.LesenAlleXMLDatenVonTyvo(1, id, grund))
                return inhalt;
        } else {
            grund = ladegrund;
        }
        // A shape that cannot shrink (its parts bounded on their own) is refused as it is.
        const qint64 kleiner = faktor > 1 ? qint64(double(größe) / faktor) - (qint64(1) << 18) : größe - (größe >> 4);
        if (f.machen(kleiner).size() == inhalt.size())
            break;
        größe = kleiner;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zustandZuruecksetzen();
    MeldungsRecorder meldungen;
    QTemporaryDir ordner;
    const auto schreibe = [&](const QString& name, const QByteArray& inhalt) {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            return QString();
        return pfad;
    };

    std::printf("Laden allein (XML_Tools):\n");
    const QString klein = schreibe(QStringLiteral("klein.xml"), teuerste(64 * 1024));
    const Kindlauf basis = laden(klein);
    if (!basis.beendet || basis.antwort != "0") {
        std::printf("kleine Datei nicht geladen\n");
        return 1;
    }
    std::printf("  klein (64 KB): %.3f s, %ld MB Spitze\n", basis.sekunden, basis.maxRssKb / 1024);
    for (const qint64 größe : {XML_Tools::MaxDateigroesse / 2, XML_Tools::MaxDateigroesse}) {
        const QString pfad = schreibe(QStringLiteral("gross.xml"), teuerste(größe));
        const Kindlauf l = laden(pfad);
        std::printf("  %lld MB: %s, Zeit %.1f x, Spitze %.1f x (%ld MB, %.1f x die Datei)\n", größe >> 20,
                    l.beendet && l.antwort == "0" ? "geladen" : "nicht geladen", l.sekunden / basis.sekunden,
                    double(l.maxRssKb) / double(basis.maxRssKb), l.maxRssKb / 1024,
                    double(l.maxRssKb - basis.maxRssKb) * 1024.0 / double(größe));
    }

    // A portable copy of the program, its data below it.
    const auto portabel = [&](const QString& programm, const QString& kopie) {
        QDir().mkpath(kopie + QStringLiteral("/Daten"));
        if (!Kopieren(programm + QStringLiteral("/kelvor"), kopie + QStringLiteral("/kelvor"))
            || !Kopieren(programm + QStringLiteral("/Daten/Artikeld.db"), kopie + QStringLiteral("/Daten/Artikeld.db"))) {
            std::printf("Programm in %s nicht gefunden\n", qPrintable(programm));
            return false;
        }
        Kopieren(programm + QStringLiteral("/Kelvor.ico"), kopie + QStringLiteral("/Kelvor.ico"));
        QFile::link(programm + QStringLiteral("/DXF"), kopie + QStringLiteral("/DXF"));
        return QFile::setPermissions(kopie + QStringLiteral("/kelvor"),
                                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    const QString programm = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : QFileInfo(ArtikelDbPfad()).dir().absoluteFilePath(QStringLiteral(".."));
    const QString kopie = ordner.filePath(QStringLiteral("programm"));
    const QString anderes = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString andereKopie = ordner.filePath(QStringLiteral("anderes"));
    if (!portabel(programm, kopie) || (!anderes.isEmpty() && !portabel(anderes, andereKopie)))
        return 1;
    // The other program on the same file, right after this one; its ratios to this one's run.
    double höchsteZeit = 0;
    double höchsteSpitze = 0;
    const auto vergleiche = [&](const Start& s, const QByteArray& inhalt) {
        if (anderes.isEmpty())
            return;
        const Start a = Hoststart(anderes, andereKopie, schreibe(QStringLiteral("host.xml"), inhalt));
        const double zeit = s.cpu / std::max(a.cpu, 0.01);
        const double spitze = double(s.maxRssKb) / double(std::max(a.maxRssKb, 1L));
        if (a.beantwortet && s.beantwortet) {
            höchsteZeit = std::max(höchsteZeit, zeit);
            höchsteSpitze = std::max(höchsteSpitze, spitze);
        }
        std::printf("    das andere Programm: %s, %.2f s CPU, %ld MB Spitze; dieses zum anderen: CPU %.2f x, Spitze %.2f x\n",
                    a.beantwortet ? "beantwortet" : "nicht beantwortet", a.cpu, a.maxRssKb / 1024, zeit, spitze);
    };

    std::printf("Ganzer Hoststart (lesen, auslegen, antworten):\n");
    const Start klein2 = Hoststart(programm, kopie, schreibe(QStringLiteral("host.xml"), Auslegbar()));
    if (!klein2.beantwortet) {
        std::printf("  kleine Datei nicht beantwortet\n");
        return 1;
    }
    std::printf("  kleine Datei: %.2f s CPU, %ld MB Spitze\n", klein2.cpu, klein2.maxRssKb / 1024);
    vergleiche(klein2, Auslegbar());
    double schlimmste = 0;
    int läufe = 0;
    QStringList ohneAntwort;
    for (const Form& f : Formen) {
        for (const qint64 größe : {XML_Tools::MaxDateigroesse / 2, XML_Tools::MaxDateigroesse - MiB}) {
            ++läufe;
            // The largest file of the shape up to that size which the program reads.
            const QString pfad = ordner.filePath(QStringLiteral("host.xml"));
            QString grund;
            const QByteArray inhalt = Lesbar(f, größe, pfad, grund);
            if (inhalt.isEmpty()) {
                ohneAntwort << QStringLiteral("%1, %2 MB: abgewiesen (%3)")
                                   .arg(QString::fromUtf8(f.name))
                                   .arg(größe >> 20)
                                   .arg(grund.simplified().left(200));
                std::printf("  %s, bis %lld MB: abgewiesen, %s\n", f.name, größe >> 20,
                            qPrintable(grund.simplified().left(200)));
                continue;
            }
            const Start s = Hoststart(programm, kopie, schreibe(QStringLiteral("host.xml"), inhalt));
            const double faktor = double(s.maxRssKb - klein2.maxRssKb) * 1024.0 / double(inhalt.size());
            if (s.beantwortet)
                schlimmste = std::max(schlimmste, faktor);
            else
                ohneAntwort << QStringLiteral("%1, %2 MB: nicht beantwortet").arg(QString::fromUtf8(f.name)).arg(inhalt.size() >> 20);
            std::printf("  %s, %lld MB (bis %lld MB): %s, CPU %.1f x, Spitze %ld MB, %.1f x die Datei\n", f.name,
                        qint64(inhalt.size()) >> 20, größe >> 20, s.beantwortet ? "beantwortet" : "nicht beantwortet",
                        s.cpu / std::max(klein2.cpu, 0.01), s.maxRssKb / 1024, faktor);
            vergleiche(s, inhalt);
        }
    }
    std::printf("  höchstens %.1f x die Datei über der kleinen, über %lld von %d Läufen (die beantworteten)\n", schlimmste,
                qint64(läufe - ohneAntwort.size()), läufe);
    for (const QString& l : std::as_const(ohneAntwort))
        std::printf("  nicht gemessen: %s\n", qPrintable(l));
    if (!anderes.isEmpty())
        std::printf("  dieses zum anderen Programm, wo beide beantworteten: höchstens CPU %.2f x, Spitze %.2f x\n", höchsteZeit,
                    höchsteSpitze);
    return 0;
}
