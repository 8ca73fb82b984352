/*
 * Tests that TransferProtokoll::Sichere writes projects as a tab-separated block file and that
 * TransferProtokoll::Lies reads such a file back into a second, empty database. Each test fills
 * the first database through the Transfer fixture (zeile, projekt, sql), writes one or more
 * projects, and often calls zweiteDatenbank, which repoints zustand().Projekt_Data_Source, before
 * reading the file back. Results are checked either as exact bytes or field by field through feld
 * and zeilen. The version fields in zustand() decide which compatibility lines are written.
 * ManipDatenbank's Save_ calls and a failing QIODevice are used directly to cover a cancel and a
 * write error.
 */
#include <QBuffer>
#include <QFile>
#include <QHash>

#include <utility>

#include "TransferFixture.h"
#include "data/Kennwort.h"
#include "data/ManipDatenbank.h"
#include "data/Sicherungsdatei.h"
#include "data/Tabellenaufbau.h"
#include "data/datenbank.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"
#include "support/TransferProtokoll.h"

namespace {

// Pins the exact bytes for a project of kind "Dr" with its Druckerhöhungparameter row. Every line
// is a name, a tab, the value, a tab and CRLF. Each table sits between $BEGIN$ and $ENDE$
// $TABELLE$ markers, and both tables sit inside one $PROJEKT$ block.
TEST_F(Transfer, SchreibtDruckerhöhungsprojektByteGenau)
{
    // Bemerkungen holds a CRLF of its own, which the expected text shows written raw inside the
    // value. The empty Angebotsnummer becomes nothing between the two tabs.
    zeile(Tabelle::ProjekteTabelle,
          {{"Projekt Nr", "2024-017"}, {"Projektart", "Dr"}, {"Projektbezeichnung", "Wohnhaus Lindenweg"},
           {"Bauherr", "Familie Berger"}, {"Straße", "Lindenweg 4"}, {"PLZ", "12345"}, {"Ort", "Neustadt"},
           {"Angebotsnummer", ""}, {"Bemerkungen", "Keller, Pumpenraum\r\nAngebot folgt"},
           {"Datum", VbVariant::datum(45306.0)}, {"ArtErstellung", VbVariant::byte(0)}, {"Save", "X"}});
    // The values are picked to show the number formats. 1/3 is written as " .3333333": seven
    // significant digits and no leading zero. 3.0f is written as " 3" and 2.5f as " 2.5".
    zeile(Tabelle::Druckerhöhungparameter,
          {{"Projekt Nr", "2024-017"}, {"MaxVolumenstrom", 2.5f}, {"Schalthäufigkeit", 10},
           {"Einschaltdruck", 3.0f}, {"Ausschaltdruck", 4.5f}, {"Nutzvolumen", 120},
           {"Druckfaktor", 1.0f / 3.0f}, {"Behälter-Gesamtvolumen", 200}, {"Vordruck", 2.8f},
           {"IstBerechnet", true}, {"Türbreite", 1000}, {"Raumhöhe", 2000}, {"Behältergruppe", 0},
           {"Behälterinhalt", 200}, {"Behälteranzahl", 1}, {"GefäßArtNr", " "}, {"IstAusgelegt", false},
           {"KappenventilBehArtNr", " "}, {"KappenventilBehAnz", 0}});
    // Starts at -1, so the check below proves that Sichere stored a result code, 0 on success.
    long ergebnis = -1;
    // This overload returns the whole file as bytes and reports its result through the optional
    // pointer.
    const QByteArray datei = TransferProtokoll::Sichere({QStringLiteral("2024-017")}, &ergebnis);
    EXPECT_EQ(ergebnis, 0);
    // Whole numbers such as Schalthäufigkeit 10 have no leading space, while Single and Date
    // values such as Datum 45306 carry one space before a non-negative number. Booleans are
    // written -1 and 0. Names with non-ASCII letters pass through cp before the bytes are
    // compared.
    const QByteArray erwartet = cp(
        "$BEGIN$\t$PROJEKT$\t\r\n"
        "$BEGIN$\t$TABELLE$\t\r\n"
        "Projekt Nr\t2024-017\t\r\n"
        "Projektart\tDr\t\r\n"
        "Projektbezeichnung\tWohnhaus Lindenweg\t\r\n"
        "Bauherr\tFamilie Berger\t\r\n"
        "Straße\tLindenweg 4\t\r\n"
        "PLZ\t12345\t\r\n"
        "Ort\tNeustadt\t\r\n"
        "Angebotsnummer\t\t\r\n"
        "Bemerkungen\tKeller, Pumpenraum\r\nAngebot folgt\t\r\n"
        "Datum\t 45306\t\r\n"
        "ArtErstellung\t0\t\r\n"
        "Save\tX\t\r\n"
        "$ENDE$\t$TABELLE$\t\r\n"
        "$BEGIN$\t$TABELLE$\t\r\n"
        "Projekt Nr\t2024-017\t\r\n"
        "MaxVolumenstrom\t 2.5\t\r\n"
        "Schalthäufigkeit\t10\t\r\n"
        "Einschaltdruck\t 3\t\r\n"
        "Ausschaltdruck\t 4.5\t\r\n"
        "Nutzvolumen\t120\t\r\n"
        "Druckfaktor\t .3333333\t\r\n"
        "Behälter-Gesamtvolumen\t200\t\r\n"
        "Vordruck\t 2.8\t\r\n"
        "IstBerechnet\t-1\t\r\n"
        "Türbreite\t1000\t\r\n"
        "Raumhöhe\t2000\t\r\n"
        "Behältergruppe\t0\t\r\n"
        "Behälterinhalt\t200\t\r\n"
        "Behälteranzahl\t1\t\r\n"
        "GefäßArtNr\t \t\r\n"
        "IstAusgelegt\t0\t\r\n"
        "KappenventilBehArtNr\t \t\r\n"
        "KappenventilBehAnz\t0\t\r\n"
        "$ENDE$\t$TABELLE$\t\r\n"
        "$ENDE$\t$PROJEKT$\t\r\n");
    // On failure the written bytes are printed, so the place where the layout differs can be seen.
    EXPECT_EQ(datei, erwartet) << datei.toStdString();

    // And it reads back into an empty database as it was.
    zweiteDatenbank();
    // Dateiende is the result of a complete read.
    EXPECT_EQ(TransferProtokoll::Lies(datei), TransferErgebnis::Dateiende);
    // Writing again from the second database gives the same bytes only if every field survived the
    // read unchanged.
    EXPECT_EQ(TransferProtokoll::Sichere({QStringLiteral("2024-017")}), erwartet);
}

// A value of each field, different per field and per seed.
VbVariant beispielwert(const ManipDBField& f, int i)
{
    // The value is made from the seed i, so each field gets its own value and each type meets
    // awkward cases: negative Integers, Longs beyond 16 bits, fractional Singles and Dates with a
    // quarter-day time. For example, i = 3 gives Integer -111 and Long 300009. Any other field
    // type gets an empty VbVariant.
    switch (f.fieldtype) {
    case Feldtyp::Boolean: return VbVariant(i % 2 == 0);
    case Feldtyp::Byte: return VbVariant::byte(static_cast<uint8_t>(i % 256));
    case Feldtyp::Integer: return VbVariant::integer(static_cast<int16_t>(-(i * 37 % 30000)));
    case Feldtyp::Long: return VbVariant::lng(i * 100003);
    case Feldtyp::Single: return VbVariant::single(static_cast<float>(i) / 7.0f + 0.001f);
    case Feldtyp::Date: return VbVariant::datum(45306.25 + i);
    // The template has eight characters for a two-digit seed, such as Ä12ß€'"x for i = 12.
    // left(fieldsize) keeps it within the column width, so a short column may lose the quote
    // characters.
    case Feldtyp::Text: return VbVariant(QStringLiteral("Ä%1ß€'\"x").arg(i).left(f.fieldsize));
    // The Memo contains a tab and CRLFs, the very characters the file uses as separators, so the
    // round trip checks that they come back intact.
    case Feldtyp::Memo: return VbVariant(QStringLiteral("Zeile %1\r\nöäü € Größe\tTab\r\n\r\nEnde").arg(i));
    default: return {};
    }
}

// Round-trips one project of each kind in arten. Every non-auto field of its project row and of
// its parameter row is filled from beispielwert, and the last project, of kind Sp, also gets three
// SpeicherBedarfsKz rows. The rows are then compared field by field across the two databases.
TEST_F(Transfer, AlleSechsProjektartenHinUndZurück)
{
    const QStringList arten{"He", "Kü", "So", "Tr", "Dr", "Sp"};
    QStringList nummern;
    // i keeps counting across all projects, tables and rows, so no two fields share a seed.
    int i = 1;
    for (const QString& art : arten) {
        // The number contains an apostrophe, for example "P-He'1" for the first kind, so the round
        // trip also covers quoting project numbers in SQL text.
        const QString nr = QStringLiteral("P-%1'%2").arg(art).arg(i);
        nummern << nr;
        // Tabellenaufbau::Parametertabelle maps the kind to its parameter table, so each project
        // writes its project row and one parameter row.
        for (const QString& tabelle : {Tabelle::ProjekteTabelle, Tabellenaufbau::Parametertabelle(art)}) {
            Feldliste liste;
            Tabellenaufbau::Aufbauen(tabelle, liste);
            Werte w;
            // Autowert fields are left for the database to fill, and the comparison below skips
            // them too.
            for (const ManipDBField& f : liste)
                if (!f.istAutowert())
                    w.append({f.fieldbez, beispielwert(f, i++)});
            // The key and, for the project row, the kind are appended after the seeded values. The
            // kind has to be a real one so that Sichere finds the matching parameter table.
            w.append({Tabelle::ProjektNr, nr});
            if (tabelle == Tabelle::ProjekteTabelle)
                w.append({QStringLiteral("Projektart"), art});
            zeile(tabelle, w);
        }
    }
    Feldliste zapf;
    Tabellenaufbau::Aufbauen(Tabelle::SpeicherBedarfsKz, zapf);
    for (int gruppe = 1; gruppe <= 3; ++gruppe) {
        Werte w;
        for (const ManipDBField& f : zapf)
            w.append({f.fieldbez, beispielwert(f, i++)});
        // Only the last project, of kind Sp, gets these rows, which is why the comparison adds
        // SpeicherBedarfsKz for Sp alone.
        w.append({Tabelle::ProjektNr, nummern.last()});
        // WohnungsgruppenNr 1 to 3 tells the three rows of the same project apart.
        w.append({QStringLiteral("WohnungsgruppenNr"), VbVariant::integer(static_cast<int16_t>(gruppe))});
        zeile(Tabelle::SpeicherBedarfsKz, w);
    }
    // The test stops before writing if filling the rows raised any database message.
    ASSERT_TRUE(datenbankMeldungen(meldungen).isEmpty()) << texte(meldungen);
    // quelle keeps the first database's path, because zweiteDatenbank changes
    // zustand().Projekt_Data_Source.
    const QString quelle = pfad;

    long ergebnis = -1;
    const QByteArray datei = TransferProtokoll::Sichere(nummern, &ergebnis);
    EXPECT_EQ(ergebnis, 0);
    zweiteDatenbank();
    EXPECT_EQ(TransferProtokoll::Lies(datei), TransferErgebnis::Dateiende);
    EXPECT_TRUE(datenbankMeldungen(meldungen).isEmpty()) << texte(meldungen);
    // ziel is the path of the second database, which now holds what was read.
    const QString ziel = zustand().Projekt_Data_Source;

    for (int k = 0; k < nummern.size(); ++k) {
        QStringList tabellen{Tabelle::ProjekteTabelle, Tabellenaufbau::Parametertabelle(arten[k])};
        if (arten[k] == QLatin1String("Sp"))
            tabellen << Tabelle::SpeicherBedarfsKz;
        for (const QString& tabelle : tabellen) {
            Feldliste liste;
            Tabellenaufbau::Aufbauen(tabelle, liste);
            // Projekt_Data_Source is switched back and forth, so the same zeilen call reads the
            // same table from each database.
            zustand().Projekt_Data_Source = quelle;
            const auto vorher = zeilen(tabelle, nummern[k]);
            zustand().Projekt_Data_Source = ziel;
            const auto nachher = zeilen(tabelle, nummern[k]);
            // The counts must match before rows are paired by index, so zeilen must return the
            // rows in the same order from both databases.
            ASSERT_EQ(vorher.size(), nachher.size()) << tabelle.toStdString();
            ASSERT_FALSE(vorher.isEmpty());
            for (qsizetype z = 0; z < vorher.size(); ++z)
                for (const ManipDBField& f : liste) {
                    if (f.istAutowert())
                        continue;
                    const VbVariant a = vorher[z].value(f.fieldbez), b = nachher[z].value(f.fieldbez);
                    // The type is compared on its own, so a value that comes back with another
                    // type fails even when its number matches.
                    EXPECT_EQ(a.typ(), b.typ()) << f.fieldbez.toStdString();
                    // A Single travels with its 7 significant digits.
                    const bool gleich = f.fieldtype == Feldtyp::Single
                                            ? Zahlen::Str(a.toDouble(), true) == Zahlen::Str(b.toDouble(), true)
                                            : a == b;
                    EXPECT_TRUE(gleich) << tabelle.toStdString() << "." << f.fieldbez.toStdString() << ": "
                                        << a.toString().toStdString() << " / " << b.toString().toStdString();
                }
        }
    }
    // Written again from the new database, the file is the same.
    EXPECT_EQ(TransferProtokoll::Sichere(nummern), datei);
}

// For each line of key `nach`: the lines that follow it up to the end of its block (key=value).
QList<QStringList> schlüsselNach(const QByteArray& datei, const QString& nach)
{
    // The file is decoded with Sicherungsdatei::AusCp1252 and split on CRLF. A value that holds a
    // CRLF of its own would therefore become two entries.
    const QStringList zeilen = Sicherungsdatei::AusCp1252(datei).split(QStringLiteral("\r\n"));
    QList<QStringList> aus;
    bool drin = false;
    for (const QString& z : zeilen) {
        // The key is the text before the first tab. A line without a tab yields the whole line.
        const QString k = z.section(QLatin1Char('\t'), 0, 0);
        // The end is tested before collecting, so the $ENDE$ line itself never gets into a list.
        if (drin && k == Marke::Ende)
            drin = false;
        if (drin)
            aus.last() << k + QLatin1Char('=') + z.section(QLatin1Char('\t'), 1, 1);
        // The key is tested after collecting, so the line with key nach opens a new list but is
        // not part of it. For example, the lines LufttöpfeAnz6, Nachspeisung\t2\t and $ENDE$ give
        // one list ["Nachspeisung=2"]. Each occurrence of the key starts another list.
        if (k == nach) {
            drin = true;
            aus.append(QStringList());
        }
    }
    return aus;
}

// Checks which extra lines follow LufttöpfeAnz6 in each parameter block, depending on the database
// version held in zustand(). It also checks that reading those lines back sets the fields that
// replaced the old columns.
TEST_F(Transfer, KompatibilitätszeilenNachDatenbankversion)
{
    // An extended older database still carries the fields that later versions replaced.
    for (const char* alt : {"NachspeiseTrenner", "NachspeisePumpe", "keineNachspeise", "MitSystemtrenner",
                            "OhneSystemtrenner", "MangelsicherungWMS800", "MangelsicherungWMSE",
                            "AltMinimalBegrenzer", "Membranbruchsensor"})
        for (const QString& t : {Tabelle::Heizungsparameter, Tabelle::Kälteparameter})
            sql(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" BOOLEAN").arg(t, QString::fromUtf8(alt)));
    // H1, of kind He, has several of the added old boolean columns set. K1, of kind Kü, has only
    // NachspeiseTrenner set.
    projekt(QStringLiteral("H1"), QStringLiteral("He"),
            {{"NachspeisePumpe", true}, {"keineNachspeise", true}, {"OhneSystemtrenner", true},
             {"MangelsicherungWMSE", true}, {"AltMinimalBegrenzer", true}, {"Membranbruchsensor", true},
             {"Vorlauftemperatur", 22}, {"IstBerechnet", true}, {"Anfangsdruck", 1.8f}});
    projekt(QStringLiteral("K1"), QStringLiteral("Kü"), {{"NachspeiseTrenner", true}, {"Vorlauftemperatur", 60}});

    struct Fall {
        int16_t haupt, neben;
        QStringList heizung, kälte;
    };
    // The cases run from minor version 0 to 5, and the lines drop out in steps. Nachspeisung and
    // Systemtrenner go from 2.2, Mangelsicherung from 2.3, ZubehoerSteuerung and Ruecklauftemp
    // from 2.4, and p Soll from 2.5. Only the heating block has Systemtrenner, Mangelsicherung and
    // Ruecklauftemp lines.
    const Fall fälle[] = {
        {2, 0,
         {"Nachspeisung=2", "Systemtrenner=0", "Mangelsicherung=2", "ZubehoerSteuerung=1", "Ruecklauftemp=5",
          "p Soll= 2.3"},
         {"Nachspeisung=1", "ZubehoerSteuerung=0", "p Soll= 1.1"}},
        {2, 2, {"Mangelsicherung=2", "ZubehoerSteuerung=1", "Ruecklauftemp=5", "p Soll= 2.3"},
         {"ZubehoerSteuerung=0", "p Soll= 1.1"}},
        {2, 3, {"ZubehoerSteuerung=1", "Ruecklauftemp=5", "p Soll= 2.3"}, {"ZubehoerSteuerung=0", "p Soll= 1.1"}},
        {2, 4, {"p Soll= 2.3"}, {"p Soll= 1.1"}},
        {2, 5, {}, {}},
    };
    for (const Fall& f : fälle) {
        zustand().versHaupt = f.haupt;
        zustand().versNeben = f.neben;
        // Both projects go into one file, so schlüsselNach finds two LufttöpfeAnz6 blocks, the
        // heating block first.
        const QByteArray d = TransferProtokoll::Sichere({QStringLiteral("H1"), QStringLiteral("K1")});
        const QList<QStringList> h = schlüsselNach(d, QStringLiteral("LufttöpfeAnz6"));
        // value() yields an empty list for a missing block, so a missing block shows up both as a
        // wrong count and as a wrong content.
        EXPECT_EQ(h.size(), 2);
        EXPECT_EQ(h.value(0), f.heizung) << f.haupt << "." << f.neben;
        EXPECT_EQ(h.value(1), f.kälte) << f.haupt << "." << f.neben;
    }

    // Read back, the lines take the place of the fields' own values.
    zustand().versNeben = 0;
    // The major version is still 2 from the loop, so this file carries every compatibility line
    // that gets read back.
    const QByteArray d = TransferProtokoll::Sichere({QStringLiteral("H1"), QStringLiteral("K1")});
    zweiteDatenbank();
    EXPECT_EQ(TransferProtokoll::Lies(d), TransferErgebnis::Dateiende);
    const QString he = Tabelle::Heizungsparameter;
    // Each replacement field takes the number from its line: H1 gets Nachspeisung 2, Systemtrenner
    // 0, Mangelsicherung 2, ZubehoerSteuerung 1 and Ruecklauftemp 5.
    EXPECT_EQ(feld(he, "H1", "Nachspeisung").toLong(), 2);
    EXPECT_EQ(feld(he, "H1", "Systemtrenner").toLong(), 0);
    EXPECT_EQ(feld(he, "H1", "Mangelsicherung").toLong(), 2);
    EXPECT_EQ(feld(he, "H1", "ZubehoerSteuerung").toLong(), 1);
    EXPECT_EQ(feld(he, "H1", "Ruecklauftemp").toLong(), 5);
    EXPECT_FLOAT_EQ(feld(he, "H1", "p Soll").toSingle(), 2.3f);
    EXPECT_EQ(feld(Tabelle::Kälteparameter, "K1", "Nachspeisung").toLong(), 1);
    EXPECT_EQ(feld(Tabelle::Kälteparameter, "K1", "Systemtrenner").toLong(), 1);  // no line: default
    EXPECT_FLOAT_EQ(feld(Tabelle::Kälteparameter, "K1", "p Soll").toSingle(), 1.1f);
}

// A database built afresh reports minor version 5, so no compatibility lines are written and the
// fields travel only as themselves.
TEST_F(Transfer, NachAnlegenSchreibtSicherungKeineKompatibilitätszeilen)
{
    // SetUp built the database with the version found 0.0.0.
    EXPECT_EQ(zustand().versNeben, 5);
    // p Soll and ZubehoerSteuerung are set directly, because at this version no line would carry
    // them.
    projekt(QStringLiteral("1"), QStringLiteral("He"), {{"p Soll", 2.9f}, {"ZubehoerSteuerung", 3}});
    const QByteArray d = TransferProtokoll::Sichere({QStringLiteral("1")});
    // There is exactly one block after LufttöpfeAnz6, and it is empty.
    EXPECT_EQ(schlüsselNach(d, QStringLiteral("LufttöpfeAnz6")), QList<QStringList>{QStringList()});
    zweiteDatenbank();
    // The result is not checked here; the two field values below show that the read worked.
    TransferProtokoll::Lies(d);
    EXPECT_FLOAT_EQ(feld(Tabelle::Heizungsparameter, "1", "p Soll").toSingle(), 2.9f);
    EXPECT_EQ(feld(Tabelle::Heizungsparameter, "1", "ZubehoerSteuerung").toLong(), 3);
}

// Shows how null and unset values are written and what reading them back gives.
TEST_F(Transfer, NullUndLeerWerte)
{
    // The project row gets only its key and kind, so Datum and Angebotsnummer keep whatever the
    // table gives them.
    zeile(Tabelle::ProjekteTabelle, {{"Projekt Nr", "N1"}, {"Projektart", "Tr"}});
    zeile(Tabelle::Trinkwasserparameter,
          {{"Projekt Nr", "N1"}, {"Türbreite", VbVariant::null()}, {"Anfangsdruck", VbVariant::null()}});
    const QByteArray d = TransferProtokoll::Sichere({QStringLiteral("N1")});
    // Each null or unset value has its own form: a Date is written as " 0" with the sign space, a
    // Text as nothing, the whole-number Türbreite as nothing, the Single Anfangsdruck as " 0" and
    // the Boolean as 0.
    EXPECT_TRUE(d.contains("Datum\t 0\t\r\n"));
    EXPECT_TRUE(d.contains("Angebotsnummer\t\t\r\n"));
    EXPECT_TRUE(d.contains(cp("Türbreite\t\t\r\n")));
    EXPECT_TRUE(d.contains("Anfangsdruck\t 0\t\r\n"));
    EXPECT_TRUE(d.contains("IstBerechnet\t0\t\r\n"));
    zweiteDatenbank();
    EXPECT_EQ(TransferProtokoll::Lies(d), TransferErgebnis::Dateiende);
    // Date 0 reads back as 1899-12-30, day 0 of the date serial.
    EXPECT_EQ(feld(Tabelle::ProjekteTabelle, "N1", "Datum").toDateTime().date(), QDate(1899, 12, 30));
    EXPECT_EQ(feld(Tabelle::ProjekteTabelle, "N1", "Angebotsnummer").toString(), QString());
    // Anfangsdruck was written as 0 and comes back as 0.0. The empty Türbreite line instead ends
    // with the column's value 1000.
    EXPECT_EQ(feld(Tabelle::Trinkwasserparameter, "N1", "Türbreite").toLong(), 1000);  // the default
    EXPECT_FLOAT_EQ(feld(Tabelle::Trinkwasserparameter, "N1", "Anfangsdruck").toSingle(), 0.0f);
    EXPECT_EQ(feld(Tabelle::Trinkwasserparameter, "N1", "GefäßArtNr").toString(), QString());
}

TEST_F(Transfer, AbbruchBeimSchreiben)
{
    projekt(QStringLiteral("S1"), QStringLiteral("Sp"));
    zeile(Tabelle::SpeicherBedarfsKz, {{"Projekt Nr", "S1"}, {"WohnungsgruppenNr", 1}});
    // The Save_ calls write into a memory buffer through Sicherungsdatei, so the exact output
    // after the cancel can be compared.
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    Sicherungsdatei datei(&puffer);
    ManipDatenbank m;
    // 0 means the connection opened. The Save_ calls below need it open, and it is closed after
    // them.
    ASSERT_EQ(m.Save_OpenDBConnection(), 0);
    // The cancel is requested before any table is written. The table being written stops after its
    // first line, Projekt Nr, still gets its end marker, and returns Benutzerabbruch.
    m.Save_Cancel();
    EXPECT_EQ(m.Save_Tabelleninhalt(datei, Tabelle::SpeicherWasserwärmerparameter, QStringLiteral("S1")),
              TransferErgebnis::Benutzerabbruch);
    // The SpeicherBedarfsKz rows are then written as a single empty block, and this call returns
    // 0, not a cancel code.
    EXPECT_EQ(m.Save_TabelleninhalteZapfstellen(datei, QStringLiteral("S1")), 0);
    m.Save_CloseDBConnection();
    // One field line, then the end of the block; a later dwelling block is empty.
    EXPECT_EQ(puffer.data(), QByteArray("$BEGIN$\t$TABELLE$\t\r\nProjekt Nr\tS1\t\r\n$ENDE$\t$TABELLE$\t\r\n"
                                        "$BEGIN$\t$TABELLE$\t\r\n$ENDE$\t$TABELLE$\t\r\n"));
}

TEST_F(Transfer, SchreibfehlerIstEinFehler)
{
    projekt(QStringLiteral("W1"), QStringLiteral("He"));
    // Voll accepts the first three writes and fails every later one, so the file breaks off early
    // in the project.
    class Voll : public QIODevice {
    protected:
        // Reads always fail; the device is only ever written to.
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char*, qint64 n) override { return geschrieben++ < 3 ? n : -1; }
        int geschrieben = 0;
    } voll;
    // Unbuffered, so each write call goes straight to writeData and the counter sees every one.
    voll.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // ergebnis starts at 0, so only a reported error can satisfy the check. This overload writes
    // to the device, and its return value is not used.
    long ergebnis = 0;
    TransferProtokoll::Sichere(voll, {QStringLiteral("W1")}, &ergebnis);
    EXPECT_EQ(ergebnis, TransferErgebnis::Schreibfehler);
}

}  // namespace
