/*
 * Tests Schaltschemalauf end to end: pipe routes computed from remembered points, the DXF pieces
 * it writes and joins, the print scale, and whole runs through Zeichnen to the screen, to a DXF
 * file with a user copy, or to a printer. Most whole-run tests set up a Schemaordner, write the
 * order with order(), call Zeichnen with a target, then inspect the entity stream, the recorded
 * drawing calls, the message boxes and the files in the folder. Dateidialoge and Testdrucker stand
 * in for file dialogs and printers and register themselves globally for their lifetime, so each
 * must live across the Zeichnen call it answers. Rohre pulls the pipe lines back out of an entity
 * stream so that routes can be checked by coordinates. zustand().TempOrdner is process-wide state
 * that several tests clear around a run.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <deque>
#include <functional>
#include <optional>
#include <sys/stat.h>

#include "base/AllgFunktionen.h"
#include "base/DateiDialogSeam.h"
#include "base/DruckerSeam.h"
#include "base/Programmzustand.h"
#include "output/schematic/Gaeb1990.h"
#include "output/schematic/Schaltschemalauf.h"
#include "support/FremderBenutzer.h"
#include "support/GehalteneZiele.h"
#include "support/Heimumzug.h"
#include "support/QStringAusgabe.h"
#include "Dxfleser.h"
#include "Festkommawert.h"
#include "Schemaordner.h"
#include "support/Schreibfehler.h"
#include "support/Umgebungsvariablen.h"
#include "support/Fristen.h"
#include "support/Testpfade.h"

namespace {

// Builds a segment from four plain coordinates, each passed through F, so the expected tables
// below can be written as doubles.
Rohrsegment S(double x1, double y1, double x2, double y2)
{
    return {F(x1), F(y1), F(x2), F(y2)};
}

// Renders a segment as its four coordinates through Formatiere, joined by spaces; comparing
// segments as text puts all four values into a failure message.
std::string Text(const Rohrsegment& s)
{
    return (Formatiere(s.x1) + u' ' + Formatiere(s.y1) + u' ' + Formatiere(s.x2) + u' ' + Formatiere(s.y2)).toStdString();
}

// The pipe LINE entities of an entity stream: layer ZELT in colour 5, as "x1 y1 x2 y2".
QStringList Rohre(const QByteArray& strom)
{
    // Splitting on '\n' leaves the '\r' of CRLF streams on each line; trimmed() removes it, and
    // also the padding of group codes such as ' 62', before each comparison.
    const QList<QByteArray> z = strom.split('\n');
    QStringList r;
    // Offsets follow the eighteen-line LINE layout checked in RohrEntityHatAchtzehnZeilen: 2 is
    // the layer, 4 the colour, 6 and 8 the start, 12 and 14 the end. The bound i + 16 keeps i + 14
    // in range, so an entity whose end y lies on one of the stream's last two lines is not
    // counted. Exact comparison leaves out layer ZELTA and other colours.
    for (qsizetype i = 0; i + 16 < z.size(); ++i)
        if (z[i].trimmed() == "LINE" && z[i + 2].trimmed() == "ZELT" && z[i + 3].trimmed() == "62" &&
            z[i + 4].trimmed() == "5")
            r << QString::fromLatin1(z[i + 6].trimmed() + ' ' + z[i + 8].trimmed() + ' ' + z[i + 12].trimmed() + ' ' +
                                     z[i + 14].trimmed());
    return r;
}

// Answers the file dialogs in turn (empty: Cancel) and keeps the requests.
struct Dateidialoge : DateiDialogSeam {
    // Registers itself as the process-wide dialog seam, and the destructor clears it again, so an
    // instance must outlive every Zeichnen call whose dialogs it should answer.
    Dateidialoge() { setzeDateiDialog(this); }
    ~Dateidialoge() override { setzeDateiDialog(nullptr); }
    // Records the request first, then runs the hook, then answers. A test therefore sees the
    // request even when the dialog is cancelled, and the hook can change files before the run gets
    // its answer.
    QString zeige(const DateiDialogAnfrage& a) override
    {
        anfragen << a;
        if (beimZeigen)
            beimZeigen();
        // With no answers left the dialog acts as cancelled and returns the empty string. Tests
        // use this to end retry loops: two requests against one queued answer.
        if (antworten.empty())
            return QString();
        const QString r = antworten.front();
        antworten.pop_front();
        return r;
    }
    // Answers are handed out front first, one for each dialog shown.
    std::deque<QString> antworten;
    QList<DateiDialogAnfrage> anfragen;
    // Optional hook, run each time a dialog is shown, before the answer is taken.
    std::function<void()> beimZeigen;
};

// A printer whose job draws on a recorder; its page size and the end of the document are set by
// the test.
struct Testdrucker : DruckerSeam {
    // The job returned for each print request. Every call reaches back into the printer through d,
    // so a job must not outlive its Testdrucker.
    struct Auftrag : Druckauftrag {
        Testdrucker& d;
        explicit Auftrag(Testdrucker& drucker) : d(drucker) {}
        Zeichenflaeche& fläche() override { return d.bild; }
        QSizeF seitengröße() const override { return d.seite; }
        QSizeF druckerOffset() const override { return {}; }
        // New pages always succeed; only the end of the document can be made to fail.
        bool neueSeite() override { return true; }
        // Counts each attempt to end the document and reports the outcome the test chose in
        // beendenGelingt.
        bool beenden() override
        {
            ++d.beendet;
            return d.beendenGelingt;
        }
        void abbrechen() override { ++d.abgebrochen; }
    };
    // Installed as the global printer for its lifetime and removed on destruction, as Dateidialoge
    // does for dialogs.
    Testdrucker() { setzeDrucker(this); }
    ~Testdrucker() override { setzeDrucker(nullptr); }
    // Keeps every request so tests can check orientation and resolution, and hands out a fresh job
    // that draws on bild.
    std::unique_ptr<Druckauftrag> drucken(const Druckanfrage& a) override
    {
        anfragen << a;
        return std::make_unique<Auftrag>(*this);
    }
    void einrichten() override {}

    // The recorder the jobs draw on; a test may replace it to set its font metrics, as
    // DruckMitMassstabDesPapiers does.
    Zeichenrecorder bild{7000};
    QSizeF seite{7016, 4961};  // A4 landscape in 1/600 inch
    bool beendenGelingt = true;
    // Counters of ended and aborted documents; a clean print ends with beendet 1 and abgebrochen
    // 0.
    int beendet = 0, abgebrochen = 0;
    QList<Druckanfrage> anfragen;
};

}  // namespace

// Table-driven check of BerechneRohrwege from the remembered Last_ points alone. Each case sets
// the six points, then compares the main run's four slots, whether a second run is made, the
// second run's four slots, and Last_X_1 afterwards. Unused slots must equal the default segment o,
// so a route that fills a slot it should leave empty is caught.
TEST(Rohrwege, HauptUndZweiterLauf)
{
    struct Fall {
        const char* name;
        double x1, y1, x2, y2, x2fl, y2fl;
        std::array<Rohrsegment, 4> haupt;
        bool zweiter;
        std::array<Rohrsegment, 4> zweit;
        double x1Danach;
    };
    const Rohrsegment o{};
    // The same rule gives 700 + 463.3333 for y1 2090, from (2090 - 700) / 3, and 950 + 283.3333 in
    // the second-run case, from (1800 - 950) / 3.
    const double ym = 700 + 366.6667;  // a third of 1100 above the lower point, four decimals
    // In the first form the main run fills slots 1 to 3: up at x1 from the middle height to y1,
    // across at that height, then down at x2 to y2. The second form fills slots 2 and 4: straight
    // down at x1 to y2, then across from x2 to x1. A y1 above 2090 moves x1 40 to the right (880
    // to 920) and takes the second form. A second run goes 40 left of x1 (1330 to 1290), down to
    // y2FL and across to x2FL, in slots 1 and 4.
    const Fall fälle[] = {
        {"erste Form", 710, 1800, 900, 700, 0, 0,
         {S(710, ym, 710, 1800), S(710, ym, 900, ym), S(900, ym, 900, 700), o}, false, {}, 710},
        {"gleiches x: erste Form, Mittelstück der Länge 0", 710, 1800, 710, 700, 0, 0,
         {S(710, ym, 710, 1800), S(710, ym, 710, ym), S(710, ym, 710, 700), o}, false, {}, 710},
        {"zweite Form", 1950, 1800, 900, 700, 0, 0, {o, S(1950, 1800, 1950, 700), o, S(900, 700, 1950, 700)}, false,
         {}, 1950},
        {"ohne unteren Punkt: bis zum Ursprung", 710, 1800, 0, 0, 0, 0,
         {o, S(710, 1800, 710, 0), o, S(0, 0, 710, 0)}, false, {}, 710},
        {"genau 2090: keine Verschiebung", 710, 2090, 900, 700, 0, 0,
         {S(710, 700 + 463.3333, 710, 2090), S(710, 700 + 463.3333, 900, 700 + 463.3333),
          S(900, 700 + 463.3333, 900, 700), o},
         false, {}, 710},
        {"über 2090: 40 nach rechts", 880, 2090.0001, 900, 700, 0, 0,
         {o, S(920, 2090.0001, 920, 700), o, S(900, 700, 920, 700)}, false, {}, 920},
        {"zweiter Lauf zur ersten Form: gerade hinunter und zur Nachspeisung, nicht über die Ausdehnungsleitung hinaus",
         1330, 1800, 1600, 950, 530, 1150,
         {S(1330, 950 + 283.3333, 1330, 1800), S(1330, 950 + 283.3333, 1600, 950 + 283.3333), S(1600, 950 + 283.3333, 1600, 950), o},
         true, {S(1290, 1150, 1290, 1800), o, o, S(1290, 1150, 530, 1150)}, 1330},
        {"zweiter Lauf zur zweiten Form", 1950, 1800, 900, 700, 1300, 650,
         {o, S(1950, 1800, 1950, 700), o, S(900, 700, 1950, 700)}, true,
         {o, S(1910, 1800, 1910, 650), o, S(1300, 650, 1910, 650)}, 1950},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Schaltschemalauf l;
        l.Last_X_1 = F(f.x1);
        l.Last_Y_1 = F(f.y1);
        l.Last_X_2 = F(f.x2);
        l.Last_Y_2 = F(f.y2);
        l.Last_X_2FL = F(f.x2fl);
        l.Last_Y_2FL = F(f.y2fl);
        const Rohrwege w = l.BerechneRohrwege();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(Text(w.haupt[i]), Text(f.haupt[i])) << "Hauptlauf " << i + 1;
        EXPECT_EQ(w.zweiterLauf, f.zweiter);
        if (f.zweiter) {
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(Text(w.zweiter[i]), Text(f.zweit[i])) << "zweiter Lauf " << i + 1;
        }
        // Last_X_1 is checked after the call because the shift past 2090 is written back into the
        // run itself, not only into the returned route.
        EXPECT_EQ(l.Last_X_1, F(f.x1Danach));
        // Anschluss is never set in these cases, so no join of block points may appear.
        EXPECT_FALSE(w.verbindung);
    }
}

// Checks the join between block connection points. Anschluss is indexed by block number, and the
// join runs from the lowest-numbered set point to the highest, whatever lies between them. Fewer
// than two set points give no join.
TEST(Rohrwege, VerbindungDesErstenUndLetztenBlockpunkts)
{
    struct Fall {
        const char* name;
        QList<std::tuple<int, double, double>> punkte;
        std::optional<Rohrsegment> erwartet;
    };
    // In the last case a join would appear if any two of the three points counted. None is
    // expected, so points 3 and 9, whose coordinates lie no further than half a unit from zero,
    // count as unset, and block 7 is left alone.
    const Fall fälle[] = {
        {"keiner", {}, std::nullopt},
        {"genau einer", {{3, 300, 1800}}, std::nullopt},
        {"3 und 105", {{3, 300, 1800}, {105, 2000, 700}}, S(300, 1800, 2000, 700)},
        {"Mitte zählt nicht", {{3, 300, 1800}, {50, 1, 1}, {105, 2000, 700}}, S(300, 1800, 2000, 700)},
        {"0 und 200", {{0, 60, 60}, {200, 5, 0}}, S(60, 60, 5, 0)},
        {"unter einer halben Einheit ist nicht gesetzt", {{3, 0.5, -0.5}, {7, 10, 0}, {9, 0.4, 0.2}}, std::nullopt},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Schaltschemalauf l;
        for (const auto& [n, x, y] : f.punkte)
            l.Anschluss[static_cast<size_t>(n)] = {F(x), F(y)};
        const Rohrwege w = l.BerechneRohrwege();
        EXPECT_EQ(w.verbindung.has_value(), f.erwartet.has_value());
        // Guarded so that a mismatch in presence, already reported above, does not dereference an
        // empty optional.
        if (f.erwartet && w.verbindung) {
            EXPECT_EQ(Text(*w.verbindung), Text(*f.erwartet));
        }
    }
}

// The pipe entity is written as eighteen lines: type, layer ZELT, colour 5, start and end with
// zero z values, and a trailing '  0' that opens the next entity. In the expected list the whole
// 710 has no decimals, while zero reads 0.0.
TEST(Schaltschemalauf, RohrEntityHatAchtzehnZeilen)
{
    DXFZeilenliste strom;
    Schaltschemalauf::erzeugeDXF_Rohr(F(710), F(1066.6667), F(0), F(-12.5), strom);
    EXPECT_EQ(strom.zeilen, (QStringList{"LINE", "  8", "ZELT", " 62", "     5", " 10", "710", " 20", "1066.6667", " 30",
                                         "0.0", " 11", "0.0", " 21", "-12.5", " 31", "0.0", "  0"}));
}

// Zusammensetzen puts '  0' and the entities right after the template's ENTITIES line, and writes
// every line ending as CRLF even where the template used bare LF. The lowercase 'entities' case
// shows that the match is case-sensitive.
TEST(Schaltschemalauf, ZusammensetzenUmDieEntities)
{
    const QByteArray entities = "LINE\r\n  8\r\n0\r\n  0\r\n";
    EXPECT_EQ(Schaltschemalauf::Zusammensetzen("  0\r\nSECTION\r\n  2\r\nENTITIES\r\nENDSEC\r\n  0\r\nEOF\r\n", entities),
              QByteArray("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
    // Without "ENTITIES" the whole template comes first, then "  0" and the entities.
    EXPECT_EQ(Schaltschemalauf::Zusammensetzen("  0\nSECTION\n  2\nentities\nEOF\n", entities),
              QByteArray("  0\r\nSECTION\r\n  2\r\nentities\r\nEOF\r\n  0\r\nLINE\r\n  8\r\n0\r\n  0\r\n"));
    // No entities: "  0" alone ends the section's header.
    EXPECT_EQ(Schaltschemalauf::Zusammensetzen("ENTITIES\r\nENDSEC\r\n", ""), QByteArray("ENTITIES\r\n  0\r\nENDSEC\r\n"));
}

// Druckfaktor depends only on the paper size, not on its orientation: both A3 layouts give the
// same factor. A4 and Letter both print at scale 1, while A5 shrinks by 1.47.
TEST(Schaltschemalauf, DruckfaktorNachPapier)
{
    const std::pair<QSizeF, double> fälle[] = {
        {{7016, 4961}, 1},                      // A4
        {{9921, 7016}, 1.4143595},              // A3 landscape
        {{7016, 9921}, 1.4143595},              // A3 portrait
        {{4961, 3496}, 1 / 1.47},               // A5
        {{6600, 5100}, 1},                      // Letter
    };
    for (const auto& [seite, faktor] : fälle)
        EXPECT_DOUBLE_EQ(Schaltschemalauf::Druckfaktor(seite), faktor) << seite.width();
}

// A display run of the first plant. Status lines name each symbol file as it is loaded into its
// block, and the last status line is empty. ausdruck stays N because nothing is printed, and the
// frame texts come out in capitals.
TEST(Schaltschemalauf, HeizungGezeichnetMitRohrenUndRahmen)
{
    Schemaordner o;
    QStringList anzeigen;
    // Collects every status text the run shows, in order.
    o.lauf.AnzeigeSetzen = [&](const QString& t) { anzeigen << t; };
    o.order(Anlagen()[0].second);
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielAnzeigen));
    EXPECT_TRUE(o.meldungstexte().isEmpty()) << o.meldungstexte().join(u'\n').toStdString();
    EXPECT_EQ(o.lauf.ausdruck, QStringLiteral("N"));
    EXPECT_EQ(anzeigen.value(0), QStringLiteral("Lade: KESSEL.DXF zu Block 1"));
    EXPECT_EQ(anzeigen.value(2), QStringLiteral("Lade: KESSEL.DXF zu Block 2"));
    EXPECT_TRUE(anzeigen.last().isEmpty());

    // Entitäten returns the run's entity stream; its pipes are counted so the picture can be
    // checked for at least as many blue drawing calls.
    const QByteArray temp = o.lauf.Entitäten();
    EXPECT_FALSE(Rohre(temp).isEmpty());
    // The pipes are blue on the picture, and the frame shows the project texts in capitals.
    EXPECT_TRUE(o.bild.aufrufe.filter(QStringLiteral("#0000ff")).size() >= Rohre(temp).size());
    const QString texte = o.bild.aufrufe.filter(QStringLiteral("text ")).join(u'\n');
    EXPECT_TRUE(texte.contains(QStringLiteral("4711"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("MUSTERHAUS SÜD"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("150 KW"))) << texte.toStdString();
    // Target 1 writes no drawing.
    EXPECT_FALSE(QFile::exists(o.pfad(QStringLiteral("DXFneu.dxf"))));
    // Orderwert(1) reads the project number back from the order.
    EXPECT_EQ(o.lauf.Orderwert(1), QStringLiteral("4711"));
}

// Lines the drawing has no place for are drawn nowhere, and the user is told which, once; the
// rest of the drawing is made.
TEST(Schaltschemalauf, ZeilenAusserhalbDerZeichnungWerdenGenannt)
{
    // Block numbers 114 and 0 are added after the plant's lines. The single message lists both in
    // the order given, in capitals and with their file names, and the file run still succeeds with
    // its pipes.
    Schemaordner o;
    o.order(Anlagen()[0].second + QStringList{"114|Pravon.dxf|", "0|Kessel.dxf|90 kW|"});
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
    ASSERT_EQ(o.meldungstexte().size(), 1) << o.meldungstexte().join(u'\n').toStdString();
    EXPECT_TRUE(o.meldungstexte()[0].contains(QStringLiteral("114 PRAVON.DXF, 0 KESSEL.DXF"))) << o.meldungstexte()[0].toStdString();
    EXPECT_FALSE(Rohre(o.lauf.Entitäten()).isEmpty());
}

// An empty order gives only the frame. Without [ENDE] the run draws the symbols but none of its
// own pipes and no frame texts; the pipes found then are the symbols' own stubs. One extra line
// after [ENDE] draws the run's pipes and the frame a second time.
TEST(Schaltschemalauf, NurRahmenZweitesEndeOhneEnde)
{
    {
        SCOPED_TRACE("ohne Symbolzeile: nur der Rahmen");
        Schemaordner o;
        o.order({});
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielAnzeigen));
        EXPECT_TRUE(o.meldungen.boxen.isEmpty());
        EXPECT_TRUE(Rohre(o.lauf.Entitäten()).isEmpty());
        EXPECT_FALSE(o.lauf.Entitäten().isEmpty());
    }
    // Baselines shared by the blocks below: the pipes without the end marker, the pipes of one
    // plain run, and that run's stream.
    QStringList einmal, ohneEnde;
    QByteArray einmalStrom;
    {
        SCOPED_TRACE("ohne [ENDE]: keine Rohre, kein Rahmen");
        Schemaordner o;
        o.order(Anlagen()[0].second, false);
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielAnzeigen));
        const QByteArray strom = o.lauf.Entitäten();
        ohneEnde = Rohre(strom);  // the symbols' own stubs
        EXPECT_FALSE(strom.contains("4711"));
        EXPECT_FALSE(strom.isEmpty());
    }
    {
        Schemaordner o;
        o.order(Anlagen()[0].second);
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielAnzeigen));
        einmalStrom = o.lauf.Entitäten();
        einmal = Rohre(einmalStrom);
    }
    {
        SCOPED_TRACE("eine Zeile nach [ENDE]: Rohre und Rahmen noch einmal");
        Schemaordner o;
        o.order(Anlagen()[0].second, true, {QStringLiteral("[ENDE]")});
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielAnzeigen));
        const QByteArray strom = o.lauf.Entitäten();
        // The extra line repeats only the run's own pipes, not the symbol stubs. With 10 pipes in
        // one run, 4 of them stubs, 2 * 10 - 4 = 16 pipes are expected.
        ASSERT_GT(einmal.size(), ohneEnde.size());
        EXPECT_EQ(Rohre(strom).size(), 2 * einmal.size() - ohneEnde.size());
        // The project number 4711 appears twice as often, because the frame is drawn again.
        EXPECT_EQ(strom.count("4711"), 2 * einmalStrom.count("4711"));
    }
}

// A vessel's line down to its connection circle comes only with the pipe that joins the circle to
// another one: a lone automat's line would end in nothing.
TEST(Schaltschemalauf, LeitungZumAnschlusskreisNurMitDessenVerbindung)
{
    struct Fall {
        const char* name;
        QStringList zeilen;
        bool ende;
        qsizetype leitungen;
    };
    const Fall fälle[] = {
        {"Automat allein", {"100|Mk.dxf|"}, true, 0},
        {"Automat mit Beistellgefäß", {"100|Mkbeil.dxf|", "101|Mk.dxf|"}, true, 2},
        {"zwei Automaten mit drei Beistellgefäßen",
         {"100|Mkbeil.dxf|", "101|Mk.dxf|", "102|Mkbeir.dxf|", "103|Mkbeil.dxf|", "104|Mk.dxf|"}, true, 5},
        {"ohne [ENDE]: nichts verbunden", {"100|Mkbeil.dxf|", "101|Mk.dxf|"}, false, 0},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Schemaordner o;
        o.order(f.zeilen, f.ende);
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielAnzeigen));
        const QByteArray strom = o.lauf.Entitäten();
        // ZELTA lines are the vessels' leads to the connection circles. The search brackets the
        // name between '\n' and '\r' so that ZELT lines do not match. An automat alone gets none,
        // an automat with one side vessel gets 2, and without [ENDE] nothing is joined.
        EXPECT_EQ(strom.count("\nZELTA\r"), f.leitungen);
        // with the join, after it (the closing step's last pipe)
        if (f.leitungen > 0) {
            // The first lead must come after the last blue pipe on layer ZELT, which is the
            // closing step's last pipe.
            EXPECT_GT(strom.indexOf("\nZELTA\r"), strom.lastIndexOf("\nZELT\r\n 62\r\n     5\r"));
        }
    }
}

// Zeichnen runs twice on the same run, with stale Anschluss and Last_Y_1 values planted in
// between. The second run must reset them and rewrite its entity stream, so it gives the same
// pipes.
TEST(Schaltschemalauf, JederLaufBeginntBeiNull)
{
    Schemaordner o;
    o.order(Anlagen()[0].second);
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielAnzeigen));
    const QByteArray erster = o.lauf.Entitäten();
    o.lauf.Anschluss[17] = {F(5000), F(5000)};
    o.lauf.Last_Y_1 = F(9999);
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielAnzeigen));
    // The remembered points were reset; the temp file is rewritten, not appended to.
    EXPECT_EQ(Rohre(o.lauf.Entitäten()), Rohre(erster));
}

// The pipes of every kind of plant run inside the frame and keep clear of the title block and
// of the article row along the bottom edge (frame and rows as the symbol library draws them).
TEST(Schaltschemalauf, RohreBleibenImRahmenUndUeberDemSchriftfeld)
{
    // An axis-aligned rectangle. trifft asks whether a segment's bounding box overlaps it, using
    // strict comparisons. For horizontal and vertical pipes the box is the segment itself, and a
    // pipe lying on an edge, such as x = 2600 for the title block, is not a hit.
    struct Bereich {
        double x1, y1, x2, y2;
        bool trifft(double ax, double ay, double bx, double by) const
        {
            return std::max(ax, bx) > x1 && std::min(ax, bx) < x2 && std::max(ay, by) > y1 && std::min(ay, by) < y2;
        }
    };
    // Both endpoints must lie within the frame's inner area, edges included.
    const Bereich innen{20, 20, 4480, 3130};
    const Bereich schriftfeld{2600, 20, 4480, 420}, artikelzeile{20, 20, 2600, 120};
    for (const auto& [name, zeilen] : Anlagen()) {
        SCOPED_TRACE(name);
        Schemaordner o;
        o.order(zeilen);
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielAnzeigen));
        // Rohre yields 'x1 y1 x2 y2'; the four fields are asserted before they are indexed.
        for (const QString& r : Rohre(o.lauf.Entitäten())) {
            const QStringList p = r.split(u' ');
            ASSERT_EQ(p.size(), 4) << r.toStdString();
            const double x1 = p[0].toDouble(), y1 = p[1].toDouble(), x2 = p[2].toDouble(), y2 = p[3].toDouble();
            for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}})
                EXPECT_TRUE(x >= innen.x1 && x <= innen.x2 && y >= innen.y1 && y <= innen.y2) << r.toStdString();
            EXPECT_FALSE(schriftfeld.trifft(x1, y1, x2, y2)) << r.toStdString();
            EXPECT_FALSE(artikelzeile.trifft(x1, y1, x2, y2)) << r.toStdString();
        }
    }
}

// The dialog's one answer is the copy target. The copy must equal DXFneu.dxf byte for byte, with
// its entities after the ENTITIES header and the file ending in EOF. The request proposes a name
// built from the project number, the dxf extension, and a save dialog.
TEST(Schaltschemalauf, DateiZielSpeichertDieKopie)
{
    Schemaordner o;
    Dateidialoge dialoge;
    const QString ziel = o.pfad(QStringLiteral("plan.dxf"));
    dialoge.antworten = {ziel};
    o.order(Anlagen()[0].second);
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
    EXPECT_TRUE(o.meldungen.boxen.isEmpty());
    const QByteArray dxf = o.lese(QStringLiteral("DXFneu.dxf"));
    ASSERT_FALSE(dxf.isEmpty());
    EXPECT_EQ(o.lese(QStringLiteral("plan.dxf")), dxf);
    EXPECT_TRUE(dxf.contains("ENTITIES\r\n  0\r\n"));
    EXPECT_TRUE(dxf.endsWith("ENDSEC\r\n  0\r\nEOF\r\n"));

    ASSERT_EQ(dialoge.anfragen.size(), 1);
    const DateiDialogAnfrage& a = dialoge.anfragen[0];
    EXPECT_EQ(a.titel, LadeText(1406));
    EXPECT_EQ(a.dateiname, QStringLiteral("Projekt4711"));
    EXPECT_EQ(a.standardEndung, QStringLiteral("dxf"));
    EXPECT_EQ(a.filter, (QStringList{"AutoCAD DXF_File", "*.dxf", LadeText(1401), "*.*"}));
    EXPECT_TRUE(a.speichern);
}

// A target not ending in .dxf brings a yes/no/cancel question naming the path, and only Ja makes
// the copy. In every case the drawing itself is written and the dialog is shown once, so Nein and
// Abbrechen both end without asking again.
TEST(Schaltschemalauf, FrageBeiAndererEndung)
{
    struct Fall {
        const char* name;
        int antwort;
        bool kopiert;
    };
    for (const Fall& f : {Fall{"Ja", MsgAntwort::Ja, true}, Fall{"Nein", MsgAntwort::Nein, false},
                          Fall{"Abbrechen", MsgAntwort::Abbrechen, false}}) {
        SCOPED_TRACE(f.name);
        Schemaordner o;
        Dateidialoge dialoge;
        const QString ziel = o.pfad(QStringLiteral("plan.txt"));
        dialoge.antworten = {ziel};
        o.meldungen.antworten = {f.antwort};
        o.order(Anlagen()[4].second);
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
        ASSERT_EQ(o.meldungen.boxen.size(), 1);
        const MeldungsBox& b = o.meldungen.boxen[0];
        EXPECT_EQ(b.text, ErsetzeZeilenumbruch(FormatText(LadeText(2187), ziel)));
        EXPECT_EQ(b.titel, LadeText(1607));
        EXPECT_EQ(b.stil, MsgStil::JaNeinAbbrechen | MsgStil::Ausrufezeichen);
        EXPECT_EQ(QFile::exists(ziel), f.kopiert);
        EXPECT_TRUE(QFile::exists(o.pfad(QStringLiteral("DXFneu.dxf"))));
        EXPECT_EQ(dialoge.anfragen.size(), 1);
    }
    {
        // With no answers queued, the dialog returns empty as if cancelled: no question, no copy,
        // and the drawing is still written.
        SCOPED_TRACE("Dialog abgebrochen");
        Schemaordner o;
        Dateidialoge dialoge;
        o.order(Anlagen()[4].second);
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
        EXPECT_TRUE(o.meldungen.boxen.isEmpty());
        EXPECT_EQ(dialoge.anfragen.size(), 1);
        EXPECT_TRUE(QFile::exists(o.pfad(QStringLiteral("DXFneu.dxf"))));
    }
}

// The first answer lies in a folder that does not exist, so the copy fails. One application error
// names that path, the dialog is asked again with plan.dxf as the proposed name, and the second
// answer gets the copy.
TEST(Schaltschemalauf, FehlgeschlageneKopieNenntDieDateiUndFragtNeu)
{
    Schemaordner o;
    Dateidialoge dialoge;
    const QString falsch = o.pfad(QStringLiteral("gibtsnicht/plan.dxf"));
    const QString gut = o.pfad(QStringLiteral("plan.dxf"));
    dialoge.antworten = {falsch, gut};
    o.order(Anlagen()[5].second);
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
    ASSERT_EQ(o.meldungen.boxen.size(), 1);
    EXPECT_TRUE(o.meldungen.boxen[0].text.contains(falsch)) << o.meldungen.boxen[0].text.toStdString();
    EXPECT_EQ(o.meldungen.boxen[0].art, Meldungsart::Anwendungsfehler);
    ASSERT_EQ(dialoge.anfragen.size(), 2);
    EXPECT_EQ(dialoge.anfragen[1].dateiname, QStringLiteral("plan.dxf"));
    EXPECT_EQ(o.lese(QStringLiteral("plan.dxf")), o.lese(QStringLiteral("DXFneu.dxf")));
}

// The copy is the drawing this run wrote, whatever lies under the drawing's name by the time the
// user has chosen where it goes.
TEST(Schaltschemalauf, KopieIstDieGeschriebeneZeichnung)
{
    Schemaordner o;
    Dateidialoge dialoge;
    dialoge.antworten = {o.pfad(QStringLiteral("plan.dxf"))};
    QByteArray geschrieben;
    // The hook runs while the dialog is shown. It saves what the run wrote and puts the five-byte
    // file 'fremd' in its place. The copy must still equal the saved bytes, and the size check
    // above 5 makes sure the hook saw a real drawing rather than a five-byte file.
    dialoge.beimZeigen = [&] {
        geschrieben = o.lese(QStringLiteral("DXFneu.dxf"));
        QFile::remove(o.pfad(QStringLiteral("DXFneu.dxf")));
        QFile fremd(o.pfad(QStringLiteral("DXFneu.dxf")));
        ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
        fremd.write("fremd");
    };
    o.order(Anlagen()[5].second);
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
    EXPECT_TRUE(o.meldungen.boxen.isEmpty());
    EXPECT_GT(geschrieben.size(), 5);
    EXPECT_EQ(o.lese(QStringLiteral("plan.dxf")), geschrieben);
}

// A write that fails keeps the earlier drawing, or the user's earlier copy, and names the file.
TEST(Schaltschemalauf, SchreibfehlerLassenDieFruehereZeichnungUndDieKopieStehen)
{
    // Each case injects ENOSPC at one write step. With 0 successful writes the drawing itself
    // fails; with 1 the drawing is written and the copy fails at Datensync or Umbenennen. Both
    // files start as 'alt'.
    struct Fall {
        Schreibfehler::Schritt schritt;
        int erfolgreiche;  // 0: the drawing fails; 1: the drawing is written, its copy fails
    };
    std::vector<Fall> fälle;
    // Every step except Ordnersync makes a case in which the drawing fails.
    for (const Schreibfehler::Schritt schritt : AlleSchritte)
        if (schritt != Schreibfehler::Schritt::Ordnersync)
            fälle.push_back({schritt, 0});
    fälle.push_back({Schreibfehler::Schritt::Datensync, 1});
    fälle.push_back({Schreibfehler::Schritt::Umbenennen, 1});
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(std::string(Schreibfehler::Name(fall.schritt)) + " " + std::to_string(fall.erfolgreiche));
        Schemaordner o;
        Dateidialoge dialoge;
        const QString kopie = o.pfad(QStringLiteral("plan.dxf"));
        for (const QString& datei : {o.pfad(QStringLiteral("DXFneu.dxf")), kopie}) {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("alt");
        }
        dialoge.antworten = {kopie};
        o.order(Anlagen()[5].second);
        {
            // Scoped so the injected failure ends before the files are read back.
            Schreibfehler fehler(fall.schritt, ENOSPC, fall.erfolgreiche, o.dir.path());
            // Zeichnen reports success exactly when the drawing was written, that is, in the cases
            // where the copy fails.
            EXPECT_EQ(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei), fall.erfolgreiche == 1);
        }
        EXPECT_EQ(o.meldungen.boxen.size(), 1);
        EXPECT_EQ(o.meldungen.boxen.value(0).art, Meldungsart::Anwendungsfehler);
        // The message names the file whose write failed: the copy in the cases with 1, the drawing
        // otherwise.
        EXPECT_TRUE(o.meldungen.boxen.value(0).text.contains(fall.erfolgreiche ? kopie : o.pfad(QStringLiteral("DXFneu.dxf"))))
            << o.meldungen.boxen.value(0).text.toStdString();
        EXPECT_EQ(o.lese(QStringLiteral("plan.dxf")), "alt");
        if (fall.erfolgreiche == 0)
            EXPECT_EQ(o.lese(QStringLiteral("DXFneu.dxf")), "alt");
        else
            EXPECT_GT(o.lese(QStringLiteral("DXFneu.dxf")).size(), 3);
        // A failed write must leave no temporary '*.kelvor-*' file in the folder.
        EXPECT_TRUE(QDir(o.pfad(QStringLiteral("."))).entryList({QStringLiteral("*.kelvor-*")}, QDir::Files).isEmpty());
    }
}

// A copy the user protected is not replaced: it stays as it was and the message says why.
TEST(Schaltschemalauf, SchreibgeschuetzteKopieBleibtUnberuehrt)
{
    // The copy target is read-only and holds 'alt'. The drawing is still written, one error gives
    // the path and a reason text, the dialog is asked again and then cancelled, and the copy stays
    // 'alt' with no temporary file left.
    Schemaordner o;
    Dateidialoge dialoge;
    const QString kopie = o.pfad(QStringLiteral("plan.dxf"));
    SchreibgeschuetzteDatei(kopie, "alt");
    dialoge.antworten = {kopie};  // then the user cancels
    o.order(Anlagen()[5].second);
    EXPECT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));  // the drawing itself is written
    ASSERT_EQ(o.meldungen.boxen.size(), 1);
    EXPECT_EQ(o.meldungen.boxen[0].art, Meldungsart::Anwendungsfehler);
    EXPECT_EQ(o.meldungen.boxen[0].werte.value(1), kopie);
    EXPECT_EQ(o.meldungen.boxen[0].werte.value(2), LadeText(2963));
    EXPECT_EQ(o.lese(QStringLiteral("plan.dxf")), "alt");
    EXPECT_EQ(dialoge.anfragen.size(), 2);
    EXPECT_TRUE(QDir(o.pfad(QStringLiteral("."))).entryList({QStringLiteral("*.kelvor-*")}, QDir::Files).isEmpty());
}

// The program's databases are no target for the drawing's copy, under whatever name: one
// message that says what the file is, the dialog asked again, the database whole.
TEST(Schaltschemalauf, DieDatenbankenDesProgrammsSindKeinZiel)
{
    // GehalteneZiele supplies paths that stand for the program's databases, each with a name and
    // the reason the message should give; Unversehrt checks that each one is unchanged.
    const GehalteneZiele ziele(QStringLiteral("dxf"));
    for (const GehalteneZiele::Ziel& z : ziele.ziele()) {
        SCOPED_TRACE(z.name.toStdString());
        Schemaordner o;
        Dateidialoge dialoge;
        dialoge.antworten = {z.pfad};  // then the user cancels
        // Answered Ja so that a name without .dxf passes the extension question and reaches the
        // database check.
        o.meldungen.antworten = {MsgAntwort::Ja};  // a name not ending in .dxf is asked about
        o.order(Anlagen()[5].second);
        EXPECT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));  // the drawing itself is written
        // Only application errors are counted, because the extension question may add a box of its
        // own.
        QList<MeldungsBox> fehler;
        for (const MeldungsBox& b : o.meldungen.boxen)
            if (b.art == Meldungsart::Anwendungsfehler)
                fehler << b;
        ASSERT_EQ(fehler.size(), 1);
        EXPECT_EQ(fehler[0].werte.value(2), z.grund);
        EXPECT_EQ(dialoge.anfragen.size(), 2);
        EXPECT_TRUE(ziele.Unversehrt(z));
    }
}

// Each case breaks one thing the run needs after the order is written: the order file, the
// template, the work folder, or a writable output path. The run must fail with one message naming
// the file, show no dialog, and leave an earlier drawing 'alt' as it was.
TEST(Schaltschemalauf, FehlendeDateienBeendenDenLaufOhneAndereZuBeruehren)
{
    struct Fall {
        const char* name;
        std::function<void(Schemaordner&)> vorher;
        QString datei;  // named in the message
    };
    const QList<Fall> fälle{
        {"Orderdatei fehlt", [](Schemaordner& o) { QFile::remove(o.lauf.orderdateiname); }, "DxfOrder.tmp"},
        {"Vorlage fehlt", [](Schemaordner& o) { QFile::remove(o.lauf.Vorlagedateiname); }, "DXF/DXF_GND1.dxf"},
        {"kein Arbeitsordner", [](Schemaordner& o) { zustand().TempOrdner = o.pfad(QStringLiteral("fehlt")); },
         "fehlt/Arbeitsdateien"},
        {"Ausgabedatei nicht schreibbar",
         [](Schemaordner& o) {
             QFile::remove(o.lauf.Ausgabedateiname);
             // A directory at the output path makes it unwritable. It also means no file is there,
             // so the 'alt' check below is skipped.
             QDir().mkpath(o.lauf.Ausgabedateiname);
         },
         "DXFneu.dxf"},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Schemaordner o;
        Dateidialoge dialoge;
        o.order(Anlagen()[0].second);
        o.schreibe(QStringLiteral("DXFneu.dxf"), "alt");
        f.vorher(o);
        EXPECT_FALSE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
        // TempOrdner is process-wide, so it is cleared at once; otherwise the next case, and later
        // tests, would inherit a missing folder.
        zustand().TempOrdner.clear();
        EXPECT_EQ(o.meldungen.boxen.size(), 1);
        EXPECT_TRUE(o.meldungen.boxen.value(0).text.contains(o.pfad(f.datei))) << o.meldungen.boxen.value(0).text.toStdString();
        EXPECT_TRUE(dialoge.anfragen.isEmpty());
        if (QFileInfo(o.lauf.Ausgabedateiname).isFile()) {
            EXPECT_EQ(o.lese(QStringLiteral("DXFneu.dxf")), QByteArray("alt"));
        }
    }
}

// In a data folder others can write, another account has put links under the old fixed names of
// the drawing's work files, to the project database: the drawing is made in the program's own
// work folder and the database stays whole.
TEST(Schaltschemalauf, FremdeLinksAnDenAltenNamenImDatenordner)
{
    // Another account places links to the project database under the old fixed names; where the
    // platform cannot set this up, the test is skipped. The order file gets a new name, so the run
    // does not use the old one. Both targets must run without a message and leave the database
    // content unchanged.
    Schemaordner o;
    const QString db = o.pfad(QStringLiteral("Projektverwaltung.db"));
    o.schreibe(QStringLiteral("Projektverwaltung.db"), "50 Projekte");
    QString grund;
    for (const char* name : {"DXFtemp0.tmp", "DxfOrder.tmp"})
        if (!FremderLinkImGeteiltenOrdner(o.dir.path(), QString::fromLatin1(name), db, &grund))
            GTEST_SKIP() << grund.toStdString();
    Dateidialoge dialoge;  // the copy is not wanted
    o.lauf.orderdateiname = o.pfad(QStringLiteral("Auftrag.txt"));
    o.order(Anlagen()[0].second);
    for (const int ziel : {Schaltschemalauf::ZielAnzeigen, Schaltschemalauf::ZielDatei}) {
        SCOPED_TRACE(ziel);
        EXPECT_TRUE(o.lauf.Zeichnen(ziel));
        EXPECT_TRUE(o.meldungstexte().isEmpty()) << o.meldungstexte().join(u'\n').toStdString();
        EXPECT_EQ(o.lese(QStringLiteral("Projektverwaltung.db")), QByteArray("50 Projekte"));
        EXPECT_TRUE(o.lauf.Entitäten().contains("INSERT") || o.lauf.Entitäten().contains("LINE"));
    }
}

// Without a Testdrucker no job comes back, so the run draws on the screen only: ausdruck stays N,
// no message is shown, yet drawing calls are recorded.
TEST(Schaltschemalauf, DruckAbgebrochenZeichnetNurAmBildschirm)
{
    Schemaordner o;  // no printer installed: the dialog gives no job
    o.order(Anlagen()[0].second);
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDrucken));
    EXPECT_EQ(o.lauf.ausdruck, QStringLiteral("N"));
    EXPECT_TRUE(o.meldungen.boxen.isEmpty());
    EXPECT_FALSE(o.bild.aufrufe.isEmpty());
}

// Prints on three paper sizes and compares the printer's recording with the screen's. Both
// recorders are built with the same font metrics, so only the paper scale differs between them.
TEST(Schaltschemalauf, DruckMitMassstabDesPapiers)
{
    for (const auto& [seite, faktor] : {std::pair<QSizeF, double>{{7016, 4961}, 1.0},
                                        std::pair<QSizeF, double>{{9921, 7016}, 1.4143595},
                                        std::pair<QSizeF, double>{{4961, 3496}, 1 / 1.47}}) {
        SCOPED_TRACE(seite.width());
        Schemaordner o;
        Testdrucker d;
        d.seite = seite;
        // Surfaces that measure no capitals keep the fitted sizes: the scaling is seen alone.
        o.bild = Zeichenrecorder(Schaltschemalauf::Bildhöhe, 0.6, 1.2, 0);
        d.bild = Zeichenrecorder(7000, 0.6, 1.2, 0);
        // A picture unit is half as large on the screen as on A4 paper: fonts double there.
        o.lauf.BildZollJeEinheit = 0.5 / 600;
        // A pixel of the screen's sheet is 4 picture units: dotted lines print that wide.
        o.lauf.BildEinheitenJePixel = 4;
        o.order(Anlagen()[0].second);
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDrucken));
        EXPECT_EQ(o.lauf.ausdruck, QStringLiteral("J"));
        ASSERT_EQ(d.anfragen.size(), 1);
        // The request asks for landscape at 600 units per inch, and a clean print ends once with
        // no abort.
        EXPECT_TRUE(d.anfragen[0].querformat);
        EXPECT_EQ(d.anfragen[0].einheitenJeZoll, 600);
        EXPECT_EQ(d.beendet, 1);
        EXPECT_EQ(d.abgebrochen, 0);
        EXPECT_TRUE(o.meldungen.boxen.isEmpty());
        // The printer gets the picture's lines, scaled for its paper.
        const QStringList bild = o.bild.aufrufe.filter(QStringLiteral("#0000ff"));
        const QStringList druck = d.bild.aufrufe.filter(QStringLiteral("#0000ff"));
        ASSERT_EQ(druck.size(), bild.size());
        ASSERT_FALSE(bild.isEmpty());
        // Field 1 of the first blue call is its x. The printed x is the screen x times the factor,
        // so 1000 on screen prints at 1414.3595 on A3.
        const double xBild = bild[0].section(u' ', 1, 1).toDouble(), xDruck = druck[0].section(u' ', 1, 1).toDouble();
        EXPECT_NEAR(xDruck, xBild * faktor, 1e-3);
        // Dotted lines keep their dots on paper; solid lines stay the thinnest.
        const QStringList punkte = d.bild.aufrufe.filter(QRegularExpression(QStringLiteral("^linie .* art=2$")));
        ASSERT_FALSE(punkte.isEmpty());
        for (const QString& l : punkte)
            EXPECT_NEAR(l.section(u' ', 6, 6).toDouble(), 4 * faktor, 1e-6) << l.toStdString();
        for (const QString& l : d.bild.aufrufe.filter(QRegularExpression(QStringLiteral("^linie .* art=0$"))))
            EXPECT_EQ(l.section(u' ', 6, 6).toDouble(), 0) << l.toStdString();
        const QStringList schriftBild = o.bild.aufrufe.filter(QStringLiteral("schrift "));
        const QStringList schriftDruck = d.bild.aufrufe.filter(QStringLiteral("schrift "));
        ASSERT_FALSE(schriftDruck.isEmpty());
        ASSERT_LE(schriftDruck.size(), schriftBild.size());
        // The font size is field 2 of a 'schrift' call. The last one prints at the screen size
        // times 2 times the factor, so 10 on A5 prints at 10 * 2 / 1.47, about 13.6.
        EXPECT_NEAR(schriftDruck.last().section(u' ', 2, 2).toDouble(),
                    schriftBild.last().section(u' ', 2, 2).toDouble() * 2 * faktor, 1e-6);
    }
}

// A document end that fails aborts the job once and shows one message. A run that fails before
// drawing, here with no order written, aborts the job without ending it and leaves Printer null
// afterwards.
TEST(Schaltschemalauf, DruckfehlerBrichtDenAuftragAbUndMeldet)
{
    {
        SCOPED_TRACE("das Dokument lässt sich nicht beenden");
        Schemaordner o;
        Testdrucker d;
        d.beendenGelingt = false;
        o.order(Anlagen()[0].second);
        o.lauf.Zeichnen(Schaltschemalauf::ZielDrucken);
        EXPECT_EQ(d.abgebrochen, 1);
        ASSERT_EQ(o.meldungen.boxen.size(), 1);
        EXPECT_EQ(o.meldungen.boxen[0].text, ErsetzeZeilenumbruch(LadeText(2247)));
    }
    {
        SCOPED_TRACE("der Lauf scheitert");
        Schemaordner o;
        Testdrucker d;
        EXPECT_FALSE(o.lauf.Zeichnen(Schaltschemalauf::ZielDrucken));  // no order file
        EXPECT_EQ(d.abgebrochen, 1);
        EXPECT_EQ(d.beendet, 0);
        EXPECT_EQ(o.meldungen.boxen.size(), 1);
        EXPECT_EQ(o.lauf.Printer, nullptr);
    }
}

// Prints through PdfDrucker into a file. The result must have exactly one page object, an A4
// landscape media box of 842 by 595 points, and a page count of 1.
TEST(Schaltschemalauf, PdfDruckEineQuerseite)
{
    Schemaordner o;
    const QString pdf = o.pfad(QStringLiteral("druck.pdf"));
    PdfDrucker d(pdf);
    // Registered by hand and removed before the assertion below, because a failing ASSERT returns
    // at once and would leave the global pointing at a destroyed printer.
    setzeDrucker(&d);
    o.order(Anlagen()[0].second);
    const bool ok = o.lauf.Zeichnen(Schaltschemalauf::ZielDrucken);
    setzeDrucker(nullptr);
    ASSERT_TRUE(ok);
    EXPECT_EQ(d.aufträge, 1);
    const QByteArray inhalt = o.lese(QStringLiteral("druck.pdf"));
    // A copy for viewing is written when the file in Ansichtsordner can be opened; if it cannot,
    // this is ignored.
    QFile kopie(Ansichtsordner() + QStringLiteral("/kelvor_schema_druck.pdf"));
    if (kopie.open(QIODevice::WriteOnly))
        kopie.write(inhalt);
    EXPECT_EQ(inhalt.count("/Type /Page\n"), 1) << inhalt.left(2000).toStdString();
    EXPECT_TRUE(inhalt.contains("/MediaBox [0 0 842.000000 595.000000]")) << "landscape A4";
    EXPECT_TRUE(inhalt.contains("/Count 1"));
}

// Each plant a case of its own.
class DXFDateiJederArt : public ::testing::TestWithParam<int> {};

// Every plant's file output, the drawing and the entity file, must pass the DXF reader with exit
// code 0; the reader's output is shown on failure.
TEST_P(DXFDateiJederArt, BestehtEzdxf)
{
    Schemaordner o;
    Dateidialoge dialoge;
    o.order(Anlagen().at(GetParam()).second);
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
    EXPECT_TRUE(o.meldungstexte().isEmpty()) << o.meldungstexte().join(u'\n').toStdString();
    const Leserbefund b = DXFLesen({o.lauf.Ausgabedateiname, o.entitätendatei()});
    EXPECT_EQ(b.code, 0) << b.ausgabe.toStdString();
}

// Test names come from the plant names, with umlauts and ß spelled out and spaces removed, because
// gtest parameter names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Schaltschemalauf, DXFDateiJederArt, ::testing::Range(0, int(Anlagen().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString name = QString::fromUtf8(Anlagen().at(info.param).first);
                             for (const auto& [umlaut, ersatz] : {std::pair{u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'ß', "ss"}})
                                 name.replace(QChar(umlaut), QLatin1String(ersatz));
                             name.remove(u' ');
                             return name.toStdString();
                         });

namespace {

// A drawing to a file and a tender file, each through its dialog, in a new run: both are made
// and nothing is said.
void ZeichnungUndAusschreibungOhneMeldung()
{
    // The dialog answers are used in order: plan.dxf by the drawing's copy, then lv.d81 by the
    // tender file that Gaeb1990 writes.
    Schemaordner o;
    Dateidialoge dialoge;
    dialoge.antworten = {o.pfad(QStringLiteral("plan.dxf")), o.pfad(QStringLiteral("lv.d81"))};
    o.order(Anlagen()[0].second);
    EXPECT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
    {
        // Scoped so the tender file is closed before the messages and files are checked.
        Gaeb1990 g;
        EXPECT_TRUE(g.Bereit());
        EXPECT_TRUE(g.WriteKopf(QDate(2026, 3, 7), QStringLiteral("Heizung Haus A"), QString()));
        EXPECT_TRUE(g.WriteEnde());
        EXPECT_TRUE(g.SaveAndClose());
    }
    EXPECT_TRUE(o.meldungen.boxen.isEmpty()) << o.meldungen.texte().join(u'\n').toStdString();
    EXPECT_TRUE(o.lese(QStringLiteral("plan.dxf")).endsWith("EOF\r\n"));
    // The copy must end with EOF and the tender file must start with '00'.
    EXPECT_TRUE(o.lese(QStringLiteral("lv.d81")).startsWith("00"));
}

}  // namespace

// The cells that need root run as tests of their own (support/Zellen.h).
class SchaltschemalaufZellen : public ::testing::TestWithParam<Zellen> {};
// The empty prefix names the cases after the cells alone, through Zellenname.
INSTANTIATE_TEST_SUITE_P(, SchaltschemalaufZellen, AlleZellen(), Zellenname);

// The home folder with the program's work folder in it is copied or mounted again between two
// runs: the drawing and the tender file are made as before.
TEST_P(SchaltschemalaufZellen, ZeichnungUndAusschreibungNachUmzugDesHeims)
{
    // For each way of moving the home, the pair of files is made once before umziehen and once
    // after it, each time in a new run with TempOrdner cleared.
    FürJedenUmzug(GetParam(), [&](Heimumzug& umzug) {
        zustand().TempOrdner.clear();
        // Each time a new run: the drawing keeps its work file open while its run lives.
        const auto beide = [&] {
            // XDG_CACHE_HOME points at the moved home's cache only while umgebung lives, which is
            // for one pair of files.
            const std::initializer_list<std::pair<const char*, Umgebungsvariablen::Wert>> cache{
                {"XDG_CACHE_HOME", umzug.cache()}};
            const Umgebungsvariablen umgebung(cache);
            ZeichnungUndAusschreibungOhneMeldung();
        };
        beide();
        ASSERT_TRUE(umzug.umziehen()) << umzug.grund().toStdString();
        beide();
    });
}

// Whatever state a home left a level of the program's own folders in, the drawing and the tender
// file are made without a word.
TEST_P(SchaltschemalaufZellen, ZeichnungUndAusschreibungBeiJedemZustandDerEigenenOrdner)
{
    // Makes the pair of files once for each folder level and state the cell provides.
    FürJedeEbeneUndJedenZustand(GetParam(), [&](Heimumzug&, Heimumzug::Ebene) {
        // Cleared so that each state is met by a run that looks for its work folder afresh.
        zustand().TempOrdner.clear();
        ZeichnungUndAusschreibungOhneMeldung();
    });
}

// The drawing's work file carries the project's number, name and articles: whatever the umask,
// it is the user's alone, written new as well as over one an older version left open to all.
TEST(Schaltschemalauf, ArbeitsdateiGehoertDemBenutzerAllein)
{
    // With umask 022 a new file would be readable by all, yet the run must still end with mode
    // 0600, both for a new drawing and over one left at 0644. The previous umask is restored at
    // the end.
    const mode_t maske = ::umask(022);
    for (const std::optional<mode_t> alt : {std::optional<mode_t>(), std::optional<mode_t>(0644)}) {
        SCOPED_TRACE(alt ? "über einer älteren" : "neu");
        Schemaordner o;
        const QString zeichnung = o.pfad(QStringLiteral("DXFneu.dxf"));
        if (alt) {
            o.schreibe(QStringLiteral("DXFneu.dxf"), "alt");
            // The older drawing is first made readable by all.
            ASSERT_EQ(::chmod(QFile::encodeName(zeichnung).constData(), *alt), 0);
        }
        Dateidialoge dialoge;
        o.order(Anlagen()[0].second);
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
        EXPECT_TRUE(o.meldungen.boxen.isEmpty()) << qPrintable(o.meldungstexte().join(u'\n'));
        EXPECT_GT(o.lese(QStringLiteral("DXFneu.dxf")).size(), 3);
        // Rechte gives the permission bits; 0600 means read and write for the owner only.
        EXPECT_EQ(Rechte(zeichnung), 0600u);
    }
    ::umask(maske);
}
