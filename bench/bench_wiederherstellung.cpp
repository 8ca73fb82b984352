// Restores a backup of heating projects with every field filled (about 4.8 kB a project, as the
// writer gives them) into an empty project database, each run in a child process: prints the
// peak memory, the time and the file's size for 2,000 projects and for n (default 200,000), and
// the ratios. The peak should not grow with the file.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "data/Tabellenaufbau.h"
#include "projects/Einlesevorgang.h"
#include "base/Programmzustand.h"
#include "support/ImKind.h"
#include "support/MeldungsRecorder.h"
#include "support/TransferProtokoll.h"

namespace {

// One line of the backup format: key, tab, value, a closing tab, then CR LF. For example,
// zeile("PLZ", "12345") gives "PLZ\t12345\t\r\n".
QByteArray zeile(const QByteArray& schlüssel, const QByteArray& wert)
{
    return schlüssel + '\t' + wert + "\t\r\n";
}

// One project; its number stands where "#" is.
QByteArray vorlage()
{
    // The project header table is written by hand. The Bemerkungen entry spans two lines: a CR LF
    // sits inside its value, and the closing tab follows only the second line.
    QByteArray p = zeile("$BEGIN$", "$PROJEKT$") + zeile("$BEGIN$", "$TABELLE$") + zeile("Projekt Nr", "#")
                   + zeile("Projektart", "He") + zeile("Projektbezeichnung", "Heizzentrale Lindenweg 4")
                   + zeile("Bauherr", "Wohnbau S\xFC" "d GmbH") + zeile("Stra\xDF" "e", "Lindenweg 4") + zeile("PLZ", "12345")
                   + zeile("Ort", "Neustadt") + zeile("Angebotsnummer", "A-2024-117")
                   + "Bemerkungen\tZwei Kessel\r\nDachzentrale\t\r\n" + zeile("Datum", " 45306")
                   + zeile("ArtErstellung", "0") + zeile("Save", " ") + zeile("$ENDE$", "$TABELLE$")
                   + zeile("$BEGIN$", "$TABELLE$");
    // The second table has one line per field of the heating parameter table, in the order
    // Aufbauen lists them.
    Feldliste heizung;
    Tabellenaufbau::Aufbauen(Tabelle::Heizungsparameter, heizung);
    // k counts every field, skipped ones included, so values vary with position. For the 4th field
    // a Long is 4017, an Integer 28 and a Boolean "0".
    int k = 0;
    for (const ManipDBField& f : heizung) {
        ++k;
        QByteArray wert;
        switch (f.fieldtype) {
        case Feldtyp::Boolean: wert = k % 2 ? "-1" : "0"; break;
        case Feldtyp::Byte: wert = QByteArray::number(k % 200); break;
        case Feldtyp::Integer: wert = QByteArray::number(k * 7); break;
        case Feldtyp::Long: wert = QByteArray::number(k * 1000 + 17); break;
        // Example: k 5 gives " 1.666667", a leading blank followed by six decimals.
        case Feldtyp::Single: wert = " " + QByteArray::number(k / 3.0, 'f', 6); break;
        // The project number holds "#" so that lauf's replacement fills it in too.
        case Feldtyp::Text: wert = f.fieldbez == Tabelle::ProjektNr ? "#" : "A" + QByteArray::number(k) + "-" + QByteArray::number(k % 97); break;
        // Fields of any other type are left out of the file.
        default: continue;
        }
        p += zeile(f.fieldbez.toLatin1(), wert);
    }
    return p + zeile("$ENDE$", "$TABELLE$") + zeile("$ENDE$", "$PROJEKT$");
}

// spitzeKb stays -1 when writing or restoring failed; main prints ratios only when both peaks are
// positive.
struct Ergebnis {
    long spitzeKb = -1;
    double sekunden = 0;
    qint64 bytes = 0;
};

// Writes the file in pieces (the child inherits none of it) and restores it in a child.
Ergebnis lauf(int n)
{
    // Holds the database and the backup file; both are removed when lauf returns.
    QTemporaryDir ordner;
    Programmzustand& z = zustand();
    z.Projekt_Data_Source = ordner.filePath(QStringLiteral("Projekte.db"));
    z.TempOrdner = ordner.path();
    BaueProjektdatenbank(z.Projekt_Data_Source);
    const QString datei = ordner.filePath(QStringLiteral("Sicherung.sic"));
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        const QByteArray muster = vorlage();
        for (int i = 0; i < n; ++i) {
            QByteArray p = muster;
            // Every "#" in the copy becomes "2024-" plus i, so the header and the heating table
            // carry the same number.
            p.replace("#", "2024-" + QByteArray::number(i));
            // A short write returns an empty Ergebnis, with peak -1 and size 0.
            if (f.write(p) != p.size())
                return {};
        }
    }
    Ergebnis e;
    e.bytes = QFileInfo(datei).size();
    // The restore runs through ImKindLauf, whose result supplies the peak resident size and the
    // time. The child answers "ok", or the text of the first message box it recorded.
    const Kindlauf k = ImKindLauf(
        [&] {
            MeldungsRecorder meldungen;
            Einlesevorgang v;
            v.LiesDatei(datei);
            return meldungen.boxen.isEmpty() ? QByteArray("ok") : meldungen.boxen.first().text.toUtf8();
        },
        {24 * 3600 * 1000, 8L * 1024 * 1024});
    // On failure e keeps the file size but has peak -1 and 0 s, so main prints no ratio.
    if (!k.beendet || k.antwort != "ok") {
        std::printf("run of %d projects failed: %s\n", n, k.antwort.constData());
        return e;
    }
    e.spitzeKb = k.maxRssKb;
    e.sekunden = k.sekunden;
    return e;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A non-numeric argument gives 0 from toInt, so the large run writes no projects.
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const Ergebnis klein = lauf(2000);
    const Ergebnis groß = lauf(n);
    for (const auto& [anzahl, e] : {std::pair{2000, klein}, std::pair{n, groß}})
        std::printf("restoring %d heating projects (%.1f MB file): peak %ld kB, %.1f s\n", anzahl,
                    double(e.bytes) / (1 << 20), e.spitzeKb, e.sekunden);
    // Ratios are printed only when both runs measured a peak. For example, peaks of 50,000 and
    // 60,000 kB give a memory ratio of 1.20.
    if (klein.spitzeKb > 0 && groß.spitzeKb > 0)
        std::printf("ratio %d / 2000 projects: memory %.2f, time %.1f (file %.1f)\n", n,
                    double(groß.spitzeKb) / double(klein.spitzeKb), groß.sekunden / klein.sekunden,
                    double(groß.bytes) / double(klein.bytes));
    return 0;
}
