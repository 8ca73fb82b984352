// Restores a file of n sound projects, and one of n sound and n damaged projects (each damaged
// one given up after its rows were written), into a project database that holds n other
// projects, for n and 4n: a damaged project should cost no more than a sound one, and the ratio
// of the two times should not grow with n. Then a backup of heating projects with every
// field filled, sound and damaged alike (the damaged ones store nothing), into an empty database:
// a damaged project should cost about what a sound one of its size does. Then restores a
// project with one remark line of 20 MB and of 200 MB, each in a child process: its peak memory
// should not grow with the line. Last, restores a backup of sound heating projects into an empty
// database, in a child process each: the peak memory, the time and the file's size for 2,000
// projects and for m (second argument, default 200,000; 0 leaves out the measures of memory),
// and their ratios; the peak should not grow with the file. Times of a restore in this process
// are the least of three runs. First of all, restores of a project whose number field holds
// 128 KiB and 1 MiB of digits against one with a short number, each in a child.
// Arguments: n (default 2,000), m, the number of heating projects (default 1,500).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "data/Tabellenaufbau.h"
#include "projects/Einlesevorgang.h"
#include "base/Programmzustand.h"
#include "support/ImKind.h"
#include "support/MeldungsRecorder.h"
#include "support/TransferProtokoll.h"

namespace {

QByteArray zeile(const QByteArray& schlüssel, const QByteArray& wert)
{
    return schlüssel + '\t' + wert + "\t\r\n";
}

QByteArray projekt(const QByteArray& nr, bool beschädigt)
{
    QByteArray p = zeile("$BEGIN$", "$PROJEKT$") + zeile("$BEGIN$", "$TABELLE$") + zeile("Projekt Nr", nr)
                   + zeile("Projektart", "Dr") + zeile("Bauherr", "Wohnbau Süd") + zeile("$ENDE$", "$TABELLE$")
                   + zeile("$BEGIN$", "$TABELLE$") + zeile("Projekt Nr", nr) + zeile("Nutzvolumen", "120");
    // A misspelt end line: the project is given up after its rows were written.
    p += beschädigt ? zeile("$ENDE$", "$TABELE$") : zeile("$ENDE$", "$TABELLE$");
    return p + zeile("$ENDE$", "$PROJEKT$");
}

// A new project database in the folder as the program's; the transfer file's place beside it.
QString neueDatenbank(const QTemporaryDir& ordner)
{
    Programmzustand& z = zustand();
    z.Projekt_Data_Source = ordner.filePath(QStringLiteral("Projekte.db"));
    z.TempOrdner = ordner.path();
    BaueProjektdatenbank(z.Projekt_Data_Source);
    return ordner.filePath(QStringLiteral("Sicherung.sic"));
}

// Milliseconds to restore the file into the database as it is.
qint64 einlesen(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        return -1;
    f.close();
    MeldungsRecorder meldungen;
    QElapsedTimer uhr;
    uhr.start();
    Einlesevorgang().LiesDatei(datei);
    return uhr.elapsed();
}

// The least time of three runs: a busy machine adds to a run, never takes from it.
template <typename Lauf>
qint64 bester(Lauf lauf)
{
    qint64 ms = -1;
    for (int i = 0; i < 3; ++i)
        if (const qint64 t = lauf(); t >= 0 && (ms < 0 || t < ms))
            ms = t;
    return ms;
}

// n sound projects, and n damaged ones after each when beschädigt, over n stored.
qint64 lauf(int n, bool beschädigt)
{
    QTemporaryDir ordner;
    const QString datei = neueDatenbank(ordner);
    {
        // In one statement: rows added one by one cost the table's reading each.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_fuellen"));
        d.setDatabaseName(zustand().Projekt_Data_Source);
        if (!d.open()
            || !QSqlQuery(d).exec(QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < %1) "
                                                 "INSERT INTO ProjekteTabelle ([Projekt Nr], Projektart) SELECT 'S' || i, 'Dr' FROM r")
                                      .arg(n - 1)))
            return -1;
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_fuellen"));
    QByteArray inhalt;
    for (int i = 0; i < n; ++i) {
        inhalt += projekt("G" + QByteArray::number(i), false);
        if (beschädigt)
            inhalt += projekt("D" + QByteArray::number(i), true);
    }
    return einlesen(datei, inhalt);
}

// Peak resident size (kB) of a child that restores one project whose remark line has the given
// length; the file is written in pieces, so that the child inherits none of it.
long spitzeKb(qint64 länge)
{
    QTemporaryDir ordner;
    const QString datei = neueDatenbank(ordner);
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write(zeile("$BEGIN$", "$PROJEKT$") + zeile("$BEGIN$", "$TABELLE$") + zeile("Projekt Nr", "L1")
            + zeile("Projektart", "Dr") + "Bemerkungen\t");
    const QByteArray stück(1 << 20, 'r');
    for (qint64 n = 0; n < länge; n += stück.size())
        f.write(stück.constData(), std::min<qint64>(stück.size(), länge - n));
    f.write("\t\r\n" + zeile("$ENDE$", "$TABELLE$") + zeile("$ENDE$", "$PROJEKT$"));
    f.close();
    const Kindlauf lauf = ImKindLauf(
        [&] {
            MeldungsRecorder meldungen;
            Einlesevorgang().LiesDatei(datei);
            return QByteArray();
        },
        {600000, 16L * 1024 * 1024});
    return lauf.beendet ? lauf.maxRssKb : -1;
}

// One project; its number stands where "#" is.
QByteArray vorlage()
{
    QByteArray p = zeile("$BEGIN$", "$PROJEKT$") + zeile("$BEGIN$", "$TABELLE$") + zeile("Projekt Nr", "#")
                   + zeile("Projektart", "He") + zeile("Projektbezeichnung", "Heizzentrale Lindenweg 4")
                   + zeile("Bauherr", "Wohnbau S\xFC" "d GmbH") + zeile("Stra\xDF" "e", "Lindenweg 4") + zeile("PLZ", "12345")
                   + zeile("Ort", "Neustadt") + zeile("Angebotsnummer", "A-2024-117")
                   + "Bemerkungen\tZwei Kessel\r\nDachzentrale\t\r\n" + zeile("Datum", " 45306")
                   + zeile("ArtErstellung", "0") + zeile("Save", " ") + zeile("$ENDE$", "$TABELLE$")
                   + zeile("$BEGIN$", "$TABELLE$");
    Feldliste heizung;
    Tabellenaufbau::Aufbauen(Tabelle::Heizungsparameter, heizung);
    int k = 0;
    for (const ManipDBField& f : heizung) {
        ++k;
        QByteArray wert;
        switch (f.fieldtype) {
        case Feldtyp::Boolean: wert = k % 2 ? "-1" : "0"; break;
        case Feldtyp::Byte: wert = QByteArray::number(k % 200); break;
        case Feldtyp::Integer: wert = QByteArray::number(k * 7); break;
        case Feldtyp::Long: wert = QByteArray::number(k * 1000 + 17); break;
        case Feldtyp::Single: wert = " " + QByteArray::number(k / 3.0, 'f', 6); break;
        case Feldtyp::Text: wert = f.fieldbez == Tabelle::ProjektNr ? "#" : "A" + QByteArray::number(k) + "-" + QByteArray::number(k % 97); break;
        default: continue;
        }
        p += zeile(f.fieldbez.toLatin1(), wert);
    }
    return p + zeile("$ENDE$", "$TABELLE$") + zeile("$ENDE$", "$PROJEKT$");
}

// n heating projects of the template into an empty database; each given up after its rows were
// written when beschädigt.
qint64 heizungsprojekte(int n, bool beschädigt)
{
    QTemporaryDir ordner;
    const QString datei = neueDatenbank(ordner);
    QByteArray muster = vorlage();
    if (beschädigt)
        muster.replace("$ENDE$\t$TABELLE$\t\r\n$ENDE$\t$PROJEKT$", "$ENDE$\t$TABELE$\t\r\n$ENDE$\t$PROJEKT$");
    QByteArray inhalt;
    for (int i = 0; i < n; ++i)
        inhalt += QByteArray(muster).replace("#", "2024-" + QByteArray::number(i));
    return einlesen(datei, inhalt);
}

// A child that restores one project whose Long field (Nutzvolumen) holds anzahl bytes of nullen
// and then ende; the file is written in pieces, so that the child inherits none of it.
Kindlauf zahlenprojekt(const QByteArray& nullen, qint64 anzahl, const QByteArray& ende)
{
    QTemporaryDir ordner;
    const QString datei = neueDatenbank(ordner);
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(zeile("$BEGIN$", "$PROJEKT$") + zeile("$BEGIN$", "$TABELLE$") + zeile("Projekt Nr", "Z1")
            + zeile("Projektart", "Dr") + zeile("$ENDE$", "$TABELLE$") + zeile("$BEGIN$", "$TABELLE$")
            + zeile("Projekt Nr", "Z1") + "Nutzvolumen\t");
    for (qint64 n = 0; n < anzahl; n += nullen.size())
        f.write(nullen.constData(), std::min<qint64>(nullen.size(), anzahl - n));
    f.write(ende + "\t\r\n" + zeile("$ENDE$", "$TABELLE$") + zeile("$ENDE$", "$PROJEKT$"));
    f.close();
    return ImKindLauf(
        [&] {
            MeldungsRecorder meldungen;
            Einlesevorgang().LiesDatei(datei);
            return QByteArray();
        },
        {600000, 16L * 1024 * 1024});
}

// Long numbers: digits that do not end as a number does, of 128 KiB and of 1 MiB (the reader keeps
// of a line only what the longest value needs, and the line's last character), against a project
// whose number is short; each restore in a child. Prints each one's processor time and peak above
// the short one's, and whether it stayed within 0.5 s and 50 MB of it.
void langeZahlen()
{
    const QByteArray nullen(1 << 16, '0');
    const Kindlauf kurz = zahlenprojekt(nullen, 3, "350");
    std::printf("restoring a project with a short number: %.2f s CPU, peak %ld kB\n", kurz.prozessorSekunden, kurz.maxRssKb);
    bool alle = kurz.beendet;
    for (const qint64 anzahl : {qint64(128) << 10, qint64(1) << 20}) {
        for (const QByteArray& ende : {QByteArray("x"), QByteArray(" 350")}) {
            const Kindlauf k = zahlenprojekt(nullen, anzahl - ende.size(), ende);
            const double cpu = k.prozessorSekunden - kurz.prozessorSekunden;
            const long mb = (k.maxRssKb - kurz.maxRssKb) / 1024;
            const bool inGrenzen = k.beendet && cpu <= 0.5 && mb <= 50;
            alle = alle && inGrenzen;
            std::printf("  %lld KiB of digits and \"%s\": %.2f s CPU (%+.2f), peak %ld kB (%+ld MB): %s\n",
                        static_cast<long long>(anzahl >> 10), ende.constData(), k.prozessorSekunden, cpu, k.maxRssKb, mb,
                        inGrenzen ? "within" : "NOT within");
        }
    }
    std::printf("long numbers: %s within 0.5 s and 50 MB of the short one\n", alle ? "all" : "NOT all");
}

double verhältnis(qint64 a, qint64 b)
{
    return a > 0 && b > 0 ? double(a) / double(b) : 0.0;
}

struct Ergebnis {
    long spitzeKb = -1;
    double sekunden = 0;
    qint64 bytes = 0;
};

// Writes the file in pieces (the child inherits none of it) and restores it in a child.
Ergebnis menge(int n)
{
    QTemporaryDir ordner;
    const QString datei = neueDatenbank(ordner);
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        const QByteArray muster = vorlage();
        for (int i = 0; i < n; ++i) {
            QByteArray p = muster;
            p.replace("#", "2024-" + QByteArray::number(i));
            if (f.write(p) != p.size())
                return {};
        }
    }
    Ergebnis e;
    e.bytes = QFileInfo(datei).size();
    const Kindlauf k = ImKindLauf(
        [&] {
            MeldungsRecorder meldungen;
            Einlesevorgang v;
            v.LiesDatei(datei);
            return meldungen.boxen.isEmpty() ? QByteArray("ok") : meldungen.boxen.first().text.toUtf8();
        },
        {24 * 3600 * 1000, 8L * 1024 * 1024});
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
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    langeZahlen();
    for (const int k : {n, 4 * n}) {
        const qint64 gesund = bester([k] { return lauf(k, false); });
        const qint64 beide = bester([k] { return lauf(k, true); });
        std::printf("over %d stored: %d sound projects %lld ms, %d sound and %d damaged %lld ms, ratio %.2f\n", k, k,
                    static_cast<long long>(gesund), k, k, static_cast<long long>(beide), verhältnis(beide, gesund));
    }
    const int h = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 1500;
    const qint64 gesund = bester([h] { return heizungsprojekte(h, false); });
    const qint64 beschädigt = bester([h] { return heizungsprojekte(h, true); });
    std::printf("%d heating projects with every field: sound %lld ms, damaged (none stored) %lld ms, ratio %.2f\n", h,
                static_cast<long long>(gesund), static_cast<long long>(beschädigt), verhältnis(beschädigt, gesund));
    const int m = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200000;
    if (m <= 0)
        return 0;
    const long klein = spitzeKb(20LL << 20);
    const long groß = spitzeKb(200LL << 20);
    std::printf("restoring a 20 MB remark line: peak %ld kB; a 200 MB line: peak %ld kB; ratio %.2f\n", klein, groß,
                klein > 0 ? double(groß) / double(klein) : 0.0);
    const Ergebnis zweitausend = menge(2000);
    const Ergebnis viele = menge(m);
    for (const auto& [anzahl, e] : {std::pair{2000, zweitausend}, std::pair{m, viele}})
        std::printf("restoring %d heating projects (%.1f MB file): peak %ld kB, %.1f s\n", anzahl,
                    double(e.bytes) / (1 << 20), e.spitzeKb, e.sekunden);
    if (zweitausend.spitzeKb > 0 && viele.spitzeKb > 0)
        std::printf("ratio %d / 2000 projects: memory %.2f, time %.1f (file %.1f)\n", m,
                    double(viele.spitzeKb) / double(zweitausend.spitzeKb), viele.sekunden / zweitausend.sekunden,
                    double(viele.bytes) / double(zweitausend.bytes));
    return 0;
}
