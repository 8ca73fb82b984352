// A design with a part that could not be designed is never exported as complete: the tender file
// (written by the program's writer and read back with the record tables) and the long texts say
// so where the part would stand.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include "Berichtsfixture.h"
#include "SpeicherSolarFixture.h"
#include "Typberichtsfixture.h"
#include "base/AllgFunktionen.h"
#include "base/DateiDialogSeam.h"
#include "base/Programmzustand.h"
#include "design/heating/GlobDatenHeizung.h"
#include "exchange/TYVO_XML_Schnittstelle.h"
#include "exchange/XML_Tools.h"
#include "output/reports/Ausschreibungsschreiber.h"
#include "output/reports/Berichtsnamen.h"
#include "support/Gaeb1990Leser.h"
#include "support/QStringAusgabe.h"
#include "support/Testpfade.h"

namespace {

// Answers the save dialog with one file in a folder of its own, where the writer also keeps its
// work file.
class LvZiel : public DateiDialogSeam {
public:
    LvZiel() : m_datei(m_ordner.filePath(QStringLiteral("LV.d81")))
    {
        setzeDateiDialog(this);
        zustand().TempOrdner = m_ordner.path();
    }
    ~LvZiel() override
    {
        zustand().TempOrdner.clear();
        setzeDateiDialog(nullptr);
    }
    QString zeige(const DateiDialogAnfrage&) override { return m_datei; }
    QByteArray inhalt() const
    {
        QFile f(m_datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_ordner;
    QString m_datei;
};

// A part left without its article, and what the outputs must say.
struct Lücke {
    const char* name;
    QString art;
    QList<Feldwert> änderungen;
    // The notices, in their order; none for a complete plant.
    QStringList hinweise;
    // The first short text of the position the notices follow.
    QString nach;
    // How many intermediate vessels "VB-35" the bills order; -1: not asked.
    int vorlagebehälter = -1;
    // Further articles (number, short text) and how many the bills and the baskets order.
    struct Bestellt {
        const char* artNr;
        const char* kurztext;
        int menge;
    };
    QList<Bestellt> bestellt = {};
};

// The ordered quantity of the tender position whose first short text is `kurztext`.
double Menge(const Ausschreibung& lv, const QString& kurztext)
{
    double menge = 0;
    for (const Position& p : lv.positionen)
        if (p.kurztexte.value(0).trimmed() == kurztext)
            menge += p.menge;
    return menge;
}

// Runs the tender file through the program's writer and checks it: a valid file whose notices
// stand right after `nach`, no position without a short text, and the same notices in the
// article list and among the long texts of the clipboard output.
template <class Bericht>
void PrüfeAusgaben(const Lücke& f, Bericht bericht, const QString& ablage, const MeldungsRecorder& meldungen)
{
    SCOPED_TRACE(f.name);
    LvZiel ziel;
    setzeAusschreibungsfabrik({});
    bericht(5);
    const Ausschreibung lv(ziel.inhalt());
    ASSERT_FALSE(lv.saetze.isEmpty()) << meldungen.boxen.value(0).text;
    EXPECT_TRUE(lv.fehler.isEmpty()) << lv.fehler;
    EXPECT_EQ(lv.endeAnzahl, lv.positionen.size());
    for (const Position& p : lv.positionen)
        EXPECT_FALSE(p.kurztexte.value(0).trimmed().isEmpty()) << p.nr;

    if (f.vorlagebehälter >= 0) {
        EXPECT_EQ(Menge(lv, QStringLiteral("Vorlagebehälter 35 l")), f.vorlagebehälter) << lv.folge().join(u'|');
    }
    for (const Lücke::Bestellt& b : f.bestellt) {
        EXPECT_EQ(Menge(lv, QString::fromUtf8(b.kurztext)), b.menge) << b.kurztext << "\n" << lv.folge().join(u'|');
    }

    const QStringList folge = lv.folge();
    QStringList notizen;
    for (const QString& z : folge)
        if (z.contains(QStringLiteral("nicht ausgelegt")))
            notizen << z.mid(QStringLiteral("hinweis ").size());
    EXPECT_EQ(notizen, f.hinweise) << folge.join(u'|');
    if (!f.hinweise.isEmpty()) {
        qsizetype vor = -1;
        for (qsizetype i = 0; i < folge.size(); ++i)
            if (folge.at(i).startsWith(QStringLiteral("pos ")) && folge.at(i).section(u' ', 2) == f.nach)
                vor = i;
        ASSERT_GE(vor, 0) << folge.join(u'|');
        EXPECT_EQ(folge.mid(vor + 1, f.hinweise.size()).join(u'|'),
                  QStringList(f.hinweise).replaceInStrings(QRegularExpression(QStringLiteral("^")), QStringLiteral("hinweis "))
                      .join(u'|'))
            << folge.join(u'|');
    }

    // The clipboard's texts: once in the article list, once among the long texts (wrapped there).
    bericht(4);
    const QString text = QString(ablage).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const QString& h : f.hinweise) {
        EXPECT_EQ(text.count(h), 2) << h << "\n" << ablage;
    }
    // The intermediate vessels ordered there: the article list's lines and the long texts' position.
    if (f.vorlagebehälter >= 0) {
        for (const char* einheit : {"Stück", "Stck"}) {
            int n = 0;
            const QRegularExpression zeile(QStringLiteral("(\\d+)\\s+%1\\s+Vorlagebehälter 35 l").arg(QString::fromUtf8(einheit)));
            for (auto m = zeile.globalMatch(ablage); m.hasNext();)
                n += m.next().captured(1).toInt();
            EXPECT_EQ(n, f.vorlagebehälter) << einheit << "\n" << ablage;
        }
    }
    for (const Lücke::Bestellt& b : f.bestellt) {
        int n = 0;
        const QRegularExpression zeile(
            QStringLiteral("(\\d+)\\s+Stck\\s+%1").arg(QRegularExpression::escape(QString::fromUtf8(b.kurztext))));
        for (auto m = zeile.globalMatch(ablage); m.hasNext();)
            n += m.next().captured(1).toInt();
        EXPECT_EQ(n, b.menge) << b.kurztext << "\n" << ablage;
    }
    // A wrapped notice keeps its generator whole on one line.
    EXPECT_FALSE(ablage.contains(QRegularExpression(QStringLiteral("\\(Erz\\.\\s*\r\n")))) << ablage;
    if (f.hinweise.isEmpty()) {
        EXPECT_FALSE(ablage.contains(QStringLiteral("nicht ausgelegt")));
    }
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.boxen.value(0).text;
}

// The host's answer for the heating design the project holds, written into a copy of a valid
// exchange file and read back: prüfen looks at its root.
void Austausch(const std::function<void(const pugi::xml_node&)>& prüfen)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("austausch.xml"));
    {
        QFile vorlage(Quellpfad(QStringLiteral("/tests/exchange/daten/gueltig.xml")));
        QFile ziel(datei);
        ASSERT_TRUE(vorlage.open(QIODevice::ReadOnly) && ziel.open(QIODevice::WriteOnly));
        ziel.write(vorlage.readAll());
    }
    zustand().TyvoDatei = datei;
    {
        GlobDatenHeizung h;
        ASSERT_EQ(h.Init(), 0);
        TYVO_XML_Schnittstelle().RückgabeInXML_AuswahlErfolgreich(1, h);
    }
    zustand().TyvoDatei.clear();

    XML_Tools x;
    ASSERT_EQ(x.LoadXMLDocument(datei), 0);
    prüfen(x.Kontextknoten().child("TYVO_Austauschdaten"));
}

// The host's answer for the heating design the project holds: its note names the missing
// parts one a line, in the bills' order, and its baskets order the same intermediate vessels.
void PrüfeAustausch(const Lücke& f)
{
    SCOPED_TRACE(f.name);
    Austausch([&f](const pugi::xml_node& wurzel) {
        const pugi::xml_node allg = wurzel.child("Allg_Daten");
        EXPECT_STREQ(allg.child_value("Ergebnis"), "1");
        const QString hinweis = QString::fromUtf8(allg.child_value("Hinweis"));
        EXPECT_EQ(hinweis.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts), f.hinweise) << hinweis;
        if (f.vorlagebehälter >= 0) {
            int vorlagen = 0;
            for (pugi::xml_node korb : wurzel.children("Warenkorb"))
                for (pugi::xml_node z : korb.children("Warenkorbzeile"))
                    if (QString::fromUtf8(z.child("Artikeldaten").child_value("Artikelnummer")) == u"VB-35")
                        vorlagen += QString::fromUtf8(z.child_value("Anzahl")).toInt();
            EXPECT_EQ(vorlagen, f.vorlagebehälter);
        }
        for (const Lücke::Bestellt& b : f.bestellt) {
            int n = 0;
            for (pugi::xml_node korb : wurzel.children("Warenkorb"))
                for (pugi::xml_node z : korb.children("Warenkorbzeile"))
                    if (QString::fromUtf8(z.child("Artikeldaten").child_value("Artikelnummer")) == QString::fromUtf8(b.artNr))
                        n += QString::fromUtf8(z.child_value("Anzahl")).toInt();
            EXPECT_EQ(n, b.menge) << b.artNr;
        }
    });
}

class FehlteilHeizung : public Berichtsfixture {
protected:
    void SetUp() override
    {
        Berichtsfixture::SetUp();
        // The baskets read each article's title group.
        ASSERT_TRUE(artikel->ausführen(QStringLiteral("ALTER TABLE Artikel_Zusatz ADD COLUMN TitelGruppe INTEGER")));
    }
};

TEST_F(FehlteilHeizung, JedesNichtAusgelegteTeilStehtAnSeinerStelle)
{
    const QString he = QStringLiteral("He");
    const QList<Wert> vorlage{{"m_Temp_V", 105.0}, {"m_Temp_R", 85.0}, {"m_Zub_Vorlagebeh_ArtNr", "VB-35"},
                              {"m_Zub_VorlBehEinz_ArtNr_m_value", "VB-35", 1},
                              {"m_Zub_VorlBehEinz_ArtNr_m_value", "VB-35", 2}};
    // The group 9 automat's connection kits of its add-on vessels, its membrane sensors and
    // insulations of each vessel.
    const auto automat = [](int anschluss, int jeBehälter) {
        return QList<Lücke::Bestellt>{{"22380", "Anschluss-Set Beistellbehälter", anschluss},
                                      {"17791", "Membranbruchsensor Kompressorautomat", jeBehälter},
                                      {"WD-200", "Wärmedämmung Grundbehälter 200 l", jeBehälter}};
    };
    struct Fall {
        Lücke lücke;
        QList<Wert> werte;
    };
    const QList<Fall> fälle{
        {{"vollständig", he, {}, {}, {}, -1, automat(2, 3)}, {}},
        // the add-on vessels are named with their count where there are several; what serves only
        // them is not ordered
        {{"Beistellbehälter", he, {}, {"2 Beistellbehälter nicht ausgelegt"}, "Wärmedämmung Grundbehälter 200 l", -1,
          automat(0, 1)},
         {{"m_BeistellArtNr", " "}}},
        {{"ein Beistellbehälter", he, {}, {"Beistellbehälter nicht ausgelegt"}, "Wärmedämmung Grundbehälter 200 l", -1,
          automat(0, 1)},
         {{"m_BeistellArtNr", " "}, {"m_GefaessAnzahl", 2}}},
        {{"16 Beistellbehälter", he, {}, {"16 Beistellbehälter nicht ausgelegt"}, "Wärmedämmung Grundbehälter 200 l", -1,
          automat(0, 1)},
         {{"m_BeistellArtNr", " "}, {"m_GefaessAnzahl", 17}}},
        {{"eigenes Gefäß", he, {}, {"Ausdehnungsgefäß nicht ausgelegt (Erz. 2)"}, "Ausdehnungsgefäß 50 l"},
         {{"m_Einzel_GefässArtNr_m_value", " ", 2}}},
        // A valve that failed leaves the trap of a generator above 300 kW unsized: both are named.
        {{"Sicherheitsventil", he, {}, {"Sicherheitsventil nicht ausgelegt (Erz. 2)", "Entspannungsgefäß nicht ausgelegt (Erz. 2)"},
          "Sicherheitsventil 3 bar"},
         {{"m_Zub_SichVentil_ArtNr_m_value", " ", 2}, {"m_Zub_SichVentil_Anz_m_value", 0, 2},
          {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 2}}},
        {{"Entspannungsgefäß", he, {}, {"Entspannungsgefäß nicht ausgelegt (Erz. 2)"}, "Sicherheitsventil 3 bar"},
         {{"m_Zub_EntspGefäß_ArtNr_m_value", " ", 2}}},
        {{"Kappenventile der Gefäße", he, {}, {"Kappenventile der Ausdehnungsgefäße nicht ausgelegt"},
          "Kappenventil DN 25 für Wärmeerzeuger"},
         {{"m_Zub_KappV_Beh_ArtNr", " "}}},
        // two generators without their collector line: it has no article, the notice names it
        {{"Sammelleitung", he, {}, {"Ausdehnungs-Sammelleitung nicht ausgelegt"}, "Kappenventil R 1"},
         {{"m_Zub_Sammelleit_DN", 0}}},
        {{"Kappenventil am eigenen Gefäß", he, {}, {"Kappenventil nicht ausgelegt (Erz. 1)"}, "Kappenventil R 1"},
         {{"m_Zub_KappV_Erz_ArtNr_m_value", " ", 1}}},
        {{"Kappenventil eines von zwei Erzeugern", he, {}, {"Kappenventil nicht ausgelegt (Erz. 2)"},
          "Kappenventil R 1"},
         {{"m_Sicherung", 0}, {"m_Zub_KappV_Erz_ArtNr_m_value", " ", 2}}},
        {{"Kappenventile keines Erzeugers", he, {},
          {"Kappenventil nicht ausgelegt (Erz. 1)", "Kappenventil nicht ausgelegt (Erz. 2)"}, "Kappenventil R 1"},
         {{"m_Zub_KappV_Erz_ArtNr_m_value", " ", 1}, {"m_Zub_KappV_Erz_ArtNr_m_value", " ", 2}}},
        // The make-up the user chose: a set, or make-up automats with the separator that serves
        // them alone, drawn inside them: missing with them and not ordered; the separator of
        // automats that are there, with its count.
        {{"Nachspeisung", he, {}, {"Nachspeiseeinrichtung nicht ausgelegt"}, "Kappenventil R 1"},
         {{"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", " "}}},
        {{"Nachspeiseautomaten", he, {}, {"Nachspeiseeinrichtung nicht ausgelegt", "2 Systemtrenner nicht ausgelegt"},
          "Kappenventil R 1", -1,
          {{"ST-1", "Systemtrenner BA", 0}}},
         {{"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 2}, {"m_Zub_Nachspeise_ArtNr", " "}, {"m_Zub_Systemtrenner", 1}}},
        {{"Systemtrenner der Nachspeiseautomaten", he, {}, {"2 Systemtrenner nicht ausgelegt"},
          "Entgasungs- und Nachspeiseautomat", -1, {{"ENA-1", "Entgasungs- und Nachspeiseautomat", 2}}},
         {{"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 2}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", " "}}},
        // without a separator the automats take their water through a connection of their own,
        // in the separator's slot and drawn inside them like it
        {{"Nachspeiseautomaten ohne Systemtrenner", he, {}, {"Nachspeiseeinrichtung nicht ausgelegt", "2 Nachspeiseanschluss nicht ausgelegt"},
          "Kappenventil R 1", -1, {{"ST-1", "Systemtrenner BA", 0}}},
         {{"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 2}, {"m_Zub_Nachspeise_ArtNr", " "}, {"m_Zub_Systemtrenner", 0}}},
        {{"Nachspeiseanschluss der Nachspeiseautomaten", he, {}, {"2 Nachspeiseanschluss nicht ausgelegt"},
          "Entgasungs- und Nachspeiseautomat", -1, {{"ENA-1", "Entgasungs- und Nachspeiseautomat", 2}}},
         {{"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 2}, {"m_Zub_Systemtrenner", 0}, {"m_Zub_Systemtrenner_ArtNr", " "}}},
        // One generator under total protection has no cap valve of its own, nor a second valve.
        {{"ein Erzeuger mit Gesamtabsicherung", he, {}, {}, {}},
         {{"m_Sicherung", 0}, {"m_Leist_m_value", 0, 2}, {"m_Zub_KappV_Erz_ArtNr_m_value", " ", 1},
          {"m_Zub_KappV_Erz_ArtNr_m_value", " ", 2}, {"m_Zub_SichVentil_ArtNr_m_value", " ", 2},
          {"m_Zub_SichVentil_Anz_m_value", 0, 2}, {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 2}}},
        // The row keeps what the plant's values leave unset: the intermediate vessels come last.
        {{"vollständig mit Vorlagebehältern", he, {}, {}, {}}, vorlage},
        {{"Vorlagebehälter der Anlage", he, {}, {"Vorlagebehälter nicht ausgelegt"}, "Vorlagebehälter 35 l"},
         vorlage + QList<Wert>{{"m_Zub_Vorlagebeh_ArtNr", " "}}},
        {{"Vorlagebehälter eines Erzeugers", he, {}, {"Vorlagebehälter nicht ausgelegt (Erz. 2)"},
          "Vorlagebehälter 35 l", 2},
         vorlage + QList<Wert>{{"m_Zub_VorlBehEinz_ArtNr_m_value", " ", 2}}},
        // The intermediate vessel of a generator without its own vessel protects nothing: it is
        // neither ordered nor missing.
        {{"eigenes Gefäß, sein Vorlagebehälter ausgelegt", he, {}, {"Ausdehnungsgefäß nicht ausgelegt (Erz. 2)"},
          "Ausdehnungsgefäß 50 l", 2},
         vorlage + QList<Wert>{{"m_Einzel_GefässArtNr_m_value", " ", 2}}},
        {{"eigenes Gefäß und sein Vorlagebehälter", he, {}, {"Ausdehnungsgefäß nicht ausgelegt (Erz. 2)"},
          "Ausdehnungsgefäß 50 l", 2},
         vorlage + QList<Wert>{{"m_Einzel_GefässArtNr_m_value", " ", 2}, {"m_Zub_VorlBehEinz_ArtNr_m_value", " ", 2}}},
        {{"beide eigenen Gefäße", he, {},
          {"Ausdehnungsgefäß nicht ausgelegt (Erz. 1)", "Ausdehnungsgefäß nicht ausgelegt (Erz. 2)"},
          "Wärmedämmung Grundbehälter 200 l", 1},
         vorlage + QList<Wert>{{"m_Einzel_GefässArtNr_m_value", " ", 1}, {"m_Einzel_GefässArtNr_m_value", " ", 2}}},
        // (last: the values stay for the cases after them) air vents chosen in rows without their
        // article: named by their family after the family before, with the count of all its rows
        // that lack theirs
        {{"Luftabscheider", he, {}, {"VIMBAL S / F Luftabscheider nicht ausgelegt"}, "Mikroblasenabscheider DN 50"},
         {{"m_Zub_ZentrAbsch_Anz_m_value", 1, 2}, {"m_Zub_ZentrAbsch_ArtNr_m_value", " ", 2}}},
        {{"Luftabscheider und Lufttöpfe in mehreren Zeilen", he, {},
          {"VIMBAL S / F Luftabscheider nicht ausgelegt", "5 KELVOR Lufttöpfe, NORVEX, NORVEX SUPER nicht ausgelegt"},
          "Mikroblasenabscheider DN 50"},
         {{"m_Zub_ZentrAbsch_Anz_m_value", 1, 1}, {"m_Zub_ZentrAbsch_ArtNr_m_value", " ", 1},
          {"m_Zub_ZentrAbsch_Anz_m_value", 0, 2},
          {"m_Zub_Lufttopf_Anz_m_value", 2, 3}, {"m_Zub_Lufttopf_ArtNr_m_value", " ", 3},
          {"m_Zub_Lufttopf_Anz_m_value", 3, 6}, {"m_Zub_Lufttopf_ArtNr_m_value", " ", 6},
          {"m_Zub_Lufttopf_Anz_m_value", 0, 4}, {"m_Zub_Lufttopf_ArtNr_m_value", " ", 4}}},
    };
    for (const Fall& f : fälle) {
        ASSERT_NO_FATAL_FAILURE(AnlageAutomat(f.werte));
        PrüfeAusgaben(
            f.lücke, [this](int modus) { Bericht(modus, 2); }, ablage.text, meldungen);
        PrüfeAustausch(f.lücke);
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.boxen.value(0).text;
        meldungen.leeren();
    }
}

// Three boilers whose own vessels could not be designed (single protection at 105/85 °C): their
// intermediate vessels are sized but not ordered, and the tender names the three vessels that
// are missing.
TEST_F(FehlteilHeizung, DreiKesselOhneEigeneGefaesse)
{
    QList<Wert> werte{{"m_Sicherung", 1}, {"m_Leist_ges", 500.0}, {"m_Temp_V", 105.0}, {"m_Temp_R", 85.0},
                      {"m_Zub_Vorlagebeh_ArtNr", "VB-35"}, {"m_Zub_WMangelSichArt", 3}, {"m_Zub_Sammelleit_DN", 40}};
    const double leistung[] = {250, 150, 100};
    for (int i = 1; i <= 3; ++i)
        werte << Wert{"m_Leist_m_value", leistung[i - 1], i} << Wert{"m_KesselVol_m_value", 30, i}
              << Wert{"m_Einzel_GefässArtNr_m_value", " ", i} << Wert{"m_Zub_VorlBehEinz_ArtNr_m_value", "VB-35", i}
              << Wert{"m_Zub_SichVentil_ArtNr_m_value", "SV-3", i} << Wert{"m_Zub_SichVentil_Anz_m_value", 1, i};
    ASSERT_NO_FATAL_FAILURE(AnlageGefäße(werte));
    const Lücke lücke{"drei Kessel", QStringLiteral("He"), {},
                   {"Ausdehnungsgefäß nicht ausgelegt (Erz. 1)", "Ausdehnungsgefäß nicht ausgelegt (Erz. 2)",
                    "Ausdehnungsgefäß nicht ausgelegt (Erz. 3)"},
                   "Ausdehnungsgefäß 80 l", 1};
    PrüfeAusgaben(lücke, [this](int modus) { Bericht(modus, 2); }, ablage.text, meldungen);
    PrüfeAustausch(lücke);
}

// A plant given by its whole output only, under single protection, is one generator: its own
// vessel was never designed, and every output names it at generator 1.
TEST_F(FehlteilHeizung, GanzeLeistungMitEinzelabsicherung)
{
    ASSERT_NO_FATAL_FAILURE(AnlageGefäße({{"m_Sicherung", 1}}));
    const Lücke lücke{"ganze Leistung", QStringLiteral("He"), {}, {"Ausdehnungsgefäß nicht ausgelegt (Erz. 1)"},
                      "Ausdehnungsgefäß 80 l", 1};
    PrüfeAusgaben(lücke, [this](int modus) { Bericht(modus, 2); }, ablage.text, meldungen);
    PrüfeAustausch(lücke);
}

// A slot that holds an article number the article data do not hold (a design stored before the
// data lost the row): the part is missing like a blank one. The clipboard's article list keeps
// the line of the number and names the part after it, the long texts and the tender file name it
// where the position would stand, and each output says once that the data lack the number; the
// host's answer names it and still lists the number. What serves only that part (the own vessel's
// cap valve, the separator's insulation shell), whose article the data still hold, no output
// orders: the bills, the clipboard's article list and the host's baskets order it for the other
// generators alone.
TEST_F(FehlteilHeizung, ArtikelnummerDieDieArtikeldatenNichtHaben)
{
    const QString fremd = QStringLiteral("X-404");
    const QString box = LadeText(2361).replace(QStringLiteral("%s"), fremd);
    struct Fall {
        const char* name;
        const char* slot;
        int item;
        const char* hinweis;
        // the article that serves the part (and the same part of other generators), its short
        // text and how many the outputs order
        Lücke::Bestellt dienend = {nullptr, nullptr, 0};
    };
    const Fall fälle[] = {
        // generator 1 keeps its own vessel and that vessel's cap valve
        {"eigenes Gefäß", "m_Einzel_GefässArtNr_m_value", 2, "Ausdehnungsgefäß nicht ausgelegt (Erz. 2)",
         {"KE-25", "Kappenventil DN 25 für Wärmeerzeuger", 1}},
        {"Entspannungsgefäß", "m_Zub_EntspGefäß_ArtNr_m_value", 2, "Entspannungsgefäß nicht ausgelegt (Erz. 2)"},
        {"Schlammabscheider", "m_Zub_Schlamm_ArtNr_m_value", 1, "Schlammabscheider nicht ausgelegt",
         {"SI-1", "Dämmschale Schlammabscheider", 0}},
        {"Luftabscheider", "m_Zub_AbsAbsch_ArtNr_m_value", 1, "KELVORVENT Abs.-Luftabscheider nicht ausgelegt"},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(AnlageAutomat({{f.slot, VbVariant(fremd), f.item}}));
        const QString hinweis = QString::fromUtf8(f.hinweis);
        const auto einmalGemeldet = [&](const char* ausgabe) {
            ASSERT_EQ(meldungen.boxen.size(), 1) << ausgabe;
            EXPECT_TRUE(meldungen.boxen[0].text.startsWith(box)) << ausgabe << ": " << meldungen.boxen[0].text;
            meldungen.leeren();
        };

        {
            LvZiel ziel;
            setzeAusschreibungsfabrik({});
            Bericht(5, 2);
            einmalGemeldet("tender file");
            const Ausschreibung lv(ziel.inhalt());
            EXPECT_TRUE(lv.fehler.isEmpty()) << lv.fehler;
            QStringList notizen;
            for (const QString& z : lv.folge())
                if (z.contains(QStringLiteral("nicht ausgelegt")))
                    notizen << z.mid(QStringLiteral("hinweis ").size());
            EXPECT_EQ(notizen, QStringList{hinweis});
            if (f.dienend.artNr) {
                EXPECT_EQ(Menge(lv, QString::fromUtf8(f.dienend.kurztext)), f.dienend.menge) << lv.folge().join(u'|');
            }
        }

        Bericht(4, 2);
        einmalGemeldet("clipboard");
        const QString text = QString(ablage.text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        EXPECT_EQ(text.count(hinweis), 2) << ablage.text;
        EXPECT_EQ(text.count(fremd), 1) << ablage.text;
        // (in the article list's lines and the long texts' positions)
        if (f.dienend.artNr)
            for (const char* einheit : {"Stück", "Stck"}) {
                int n = 0;
                const QRegularExpression zeile(QStringLiteral("(\\d+)\\s+%1\\s+%2")
                                                   .arg(QString::fromUtf8(einheit),
                                                        QRegularExpression::escape(QString::fromUtf8(f.dienend.kurztext))));
                for (auto m = zeile.globalMatch(ablage.text); m.hasNext();)
                    n += m.next().captured(1).toInt();
                EXPECT_EQ(n, f.dienend.menge) << einheit << "\n" << ablage.text;
            }

        Austausch([&](const pugi::xml_node& wurzel) {
            EXPECT_EQ(QString::fromUtf8(wurzel.child("Allg_Daten").child_value("Hinweis")).trimmed(), hinweis);
            int fremde = 0, dienende = 0;
            for (pugi::xml_node korb : wurzel.children("Warenkorb"))
                for (pugi::xml_node z : korb.children("Warenkorbzeile")) {
                    const QString nr = QString::fromUtf8(z.child("Artikeldaten").child_value("Artikelnummer"));
                    fremde += nr == fremd ? 1 : 0;
                    if (f.dienend.artNr && nr == QString::fromUtf8(f.dienend.artNr))
                        dienende += QString::fromUtf8(z.child_value("Anzahl")).toInt();
                }
            EXPECT_EQ(fremde, 1);
            if (f.dienend.artNr) {
                EXPECT_EQ(dienende, f.dienend.menge);
            }
        });
        meldungen.leeren();
    }
}

// The low-water cut-out, the pressure limiters and an automat's accessories are articles the
// design orders by their fixed numbers. Where the article data lost such a row (or the table the texts come from is emptied),
// each output names the part where its position would stand, like a part whose own slot's number
// is gone: the clipboard's article list after the line of its number, the long texts and the
// tender file in its place, the host's answer in its note; and each output says once that the
// data lack the number.
TEST_F(FehlteilHeizung, FesteArtikelDieDieArtikeldatenNichtHaben)
{
    // (the compressor automat plant orders the float cut-out 27455, 2 minimum limiters 27459 and
    // a maximum limiter 27458; the plant of two vessels the electronic cut-out 27450)
    struct Fall {
        const char* name;
        bool automat;
        const char* entfernt;
        QStringList hinweise;
        // the numbers each output reports as lacking (not asked where their rows are there)
        QStringList fehlend;
        bool zeilenDa = false;
        QList<Wert> werte = {};
    };
    const Fall fälle[] = {
        {"Schwimmer-Wassermangelsicherung", true, "DELETE FROM ARTIKEL WHERE arArtikelnr = '27455'",
         {"Wassermangelsicherung nicht ausgelegt"}, {"27455"}},
        {"Minimaldruckbegrenzer", true, "DELETE FROM ARTIKEL WHERE arArtikelnr = '27459'",
         {"2 Minimaldruckbegrenzer nicht ausgelegt"}, {"27459"}},
        {"Maximaldruckbegrenzer", true, "DELETE FROM ARTIKEL WHERE arArtikelnr = '27458'",
         {"Maximaldruckbegrenzer nicht ausgelegt"}, {"27458"}},
        {"Wassermangelsicherung und Maximaldruckbegrenzer", true,
         "DELETE FROM ARTIKEL WHERE arArtikelnr IN ('27455', '27458')",
         {"Wassermangelsicherung nicht ausgelegt", "Maximaldruckbegrenzer nicht ausgelegt"}, {"27458", "27455"}},
        {"Zusatzzeilen der Begrenzer", true, "DELETE FROM Artikel_Zusatz WHERE artikelnr IN ('27455', '27459', '27458')",
         {"Wassermangelsicherung nicht ausgelegt", "2 Minimaldruckbegrenzer nicht ausgelegt", "Maximaldruckbegrenzer nicht ausgelegt"},
         {}, true},
        {"elektronische Wassermangelsicherung", false, "DELETE FROM ARTIKEL WHERE arArtikelnr = '27450'",
         {"Wassermangelsicherung nicht ausgelegt"}, {"27450"}},
        // what the automat's vessels and control take: the add-on vessels' connection sets, the
        // membrane sensor of each of the 3 vessels, the pulse water meter of its control vessel
        {"Anschluss-Sets", true, "DELETE FROM ARTIKEL WHERE arArtikelnr = '22380'",
         {"2 Anschluss-Set Beistellbehälter nicht ausgelegt"}, {"22380"}},
        {"Membranbruchsensoren", true, "DELETE FROM ARTIKEL WHERE arArtikelnr = '17791'",
         {"3 Membranbruchsensor nicht ausgelegt"}, {"17791"}},
        {"Steuerungszubehör", true, "DELETE FROM ARTIKEL WHERE arArtikelnr = '17739'", {"Zubehör der Steuerung nicht ausgelegt"},
         {"17739"}},
        // (the data hold no 17790, the remote display: with it chosen both accessories are missing)
        {"zweierlei Steuerungszubehör", true, "DELETE FROM ARTIKEL WHERE arArtikelnr = '17739'",
         {"2 Zubehör der Steuerung nicht ausgelegt"}, {"17739", "17790"}, false, {{"m_ZubehörSteuerung", 1 + 2 + 4 + 16}}},
        {"Zusatzzeilen des Automatenzubehörs", true, "DELETE FROM Artikel_Zusatz WHERE artikelnr IN ('22380', '17791', '17739')",
         {"2 Anschluss-Set Beistellbehälter nicht ausgelegt", "3 Membranbruchsensor nicht ausgelegt",
          "Zubehör der Steuerung nicht ausgelegt"},
         {}, true},
        // (with the add-on vessels gone, their connection sets serve nothing: neither ordered nor
        // named)
        {"Beistellbehälter mit ihren Anschluss-Sets", true, "DELETE FROM ARTIKEL WHERE arArtikelnr IN ('22380', 'BB-200')",
         {"2 Beistellbehälter nicht ausgelegt"}, {}},
    };
    // (each case on the article data as the fixture made them)
    ASSERT_TRUE(artikel->ausführen(QStringLiteral("CREATE TABLE ArtikelVorher AS SELECT * FROM ARTIKEL;"
                                                  "CREATE TABLE ZusatzVorher AS SELECT * FROM Artikel_Zusatz")));
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(artikel->ausführen(QStringLiteral("DELETE FROM ARTIKEL; INSERT INTO ARTIKEL SELECT * FROM ArtikelVorher;"
                                                      "DELETE FROM Artikel_Zusatz; INSERT INTO Artikel_Zusatz SELECT * FROM ZusatzVorher")));
        ASSERT_TRUE(artikel->ausführen(QString::fromUtf8(f.entfernt)));
        if (f.automat)
            ASSERT_NO_FATAL_FAILURE(AnlageAutomat(f.werte));
        else
            ASSERT_NO_FATAL_FAILURE(AnlageGefäße(f.werte));
        meldungen.leeren();
        const auto gemeldet = [&](const char* ausgabe) {
            QStringList nummern;
            for (const auto& b : meldungen.boxen)
                for (const char* nr : {"27450", "27455", "27458", "27459", "22380", "17791", "17739", "17790", "BB-200"})
                    if (b.text.contains(QString::fromLatin1(nr)))
                        nummern << nr;
            if (!f.zeilenDa) {
                EXPECT_EQ(nummern, f.fehlend) << ausgabe;
            }
            meldungen.leeren();
        };

        {
            LvZiel ziel;
            setzeAusschreibungsfabrik({});
            Bericht(5, 2);
            gemeldet("tender file");
            const Ausschreibung lv(ziel.inhalt());
            EXPECT_TRUE(lv.fehler.isEmpty()) << lv.fehler;
            for (const Position& p : lv.positionen)
                EXPECT_FALSE(p.kurztexte.value(0).trimmed().isEmpty()) << p.nr;
            const QStringList folge = lv.folge();
            QStringList notizen;
            for (const QString& z : folge)
                if (z.contains(QStringLiteral("nicht ausgelegt")))
                    notizen << z.mid(QStringLiteral("hinweis ").size());
            EXPECT_EQ(notizen, f.hinweise) << folge.join(u'|');
            // (in the parts' place: before the cap valves of the vessels)
            const qsizetype erste = folge.indexOf(QStringLiteral("hinweis ") + f.hinweise.value(0));
            const qsizetype kappen = std::find_if(folge.begin(), folge.end(), [](const QString& z) {
                                         return z.startsWith(QStringLiteral("pos ")) && z.contains(QStringLiteral("Kappenventil"));
                                     }) - folge.begin();
            EXPECT_TRUE(erste >= 0 && erste < kappen) << folge.join(u'|');
        }

        Bericht(4, 2);
        gemeldet("clipboard");
        const QString text = QString(ablage.text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        for (const QString& h : f.hinweise) {
            EXPECT_EQ(text.count(h), 2) << h << "\n" << ablage.text;
        }

        Austausch([&](const pugi::xml_node& wurzel) {
            const QString hinweis = QString::fromUtf8(wurzel.child("Allg_Daten").child_value("Hinweis"));
            EXPECT_EQ(hinweis.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts), f.hinweise) << hinweis;
        });
        meldungen.leeren();
    }
}

// The two cap valves a modular automat's unit brings serve that unit alone. Where the unit is
// missing, whether the design left its slot blank or the article data lost the number it holds
// (the unit table still knows it), every output names the unit and orders none of its cap valves.
TEST_F(FehlteilHeizung, KappenventileEinesFehlendenSteuermodulsNichtBestellt)
{
    const char* const kurztext = "Kappenventil Steuermodul";
    struct Fall {
        const char* name;
        const char* einheit;  // the unit's slot
    };
    for (const Fall& f : {Fall{"leer", " "}, Fall{"verloren", "P-99"}}) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(AnlageAutomat({{"m_GefaessGruppe", 14}, {"m_KomprPumpeArtNr", f.einheit},
                                               {"m_Zub_Nachspeisung", 0}, {"m_Zub_Nachspeise_Anz", 0},
                                               {"m_Zub_Systemtrenner", 0}, {"m_Zub_Systemtrenner_ArtNr", " "}}));
        {
            LvZiel ziel;
            setzeAusschreibungsfabrik({});
            Bericht(5, 2);
            const Ausschreibung lv(ziel.inhalt());
            EXPECT_TRUE(lv.fehler.isEmpty()) << lv.fehler;
            EXPECT_TRUE(lv.folge().contains(QStringLiteral("hinweis Steuermodul nicht ausgelegt"))) << lv.folge().join(u'|');
            EXPECT_EQ(Menge(lv, QString::fromUtf8(kurztext)), 0) << lv.folge().join(u'|');
        }
        Bericht(4, 2);
        EXPECT_TRUE(ablage.text.contains(QStringLiteral("Steuermodul nicht ausgelegt"))) << ablage.text;
        EXPECT_FALSE(ablage.text.contains(QString::fromUtf8(kurztext))) << ablage.text;
        Austausch([](const pugi::xml_node& wurzel) {
            int ventile = 0;
            for (pugi::xml_node korb : wurzel.children("Warenkorb"))
                for (pugi::xml_node z : korb.children("Warenkorbzeile"))
                    if (QString::fromUtf8(z.child("Artikeldaten").child_value("Artikelnummer")) == u"KV-M")
                        ventile += QString::fromUtf8(z.child_value("Anzahl")).toInt();
            EXPECT_EQ(ventile, 0);
        });
        meldungen.leeren();
    }
}

// What a compressor automat orders for each of its vessels (its membrane sensor, its insulation)
// serves that vessel: where the control vessel is missing, blank or lost from the article data,
// the outputs order them for the add-on vessels alone, as they do for the control vessel alone
// where the add-on vessels are missing.
TEST_F(FehlteilHeizung, JeBehaelterZubehoerEinesFehlendenGrundbehaeltersNichtBestellt)
{
    struct Fall {
        const char* name;
        QList<Wert> werte;
        const char* hinweis;
        int menge;  // of each, for the add-on vessels
    };
    const Fall fälle[] = {
        {"Grundbehälter leer", {{"m_GefaessArtNr", " "}}, "Ausdehnungsgefäß nicht ausgelegt", 2},
        {"Grundbehälter verloren", {{"m_GefaessArtNr", "X-404"}}, "Ausdehnungsgefäß nicht ausgelegt", 2},
        // (no add-on vessel: nothing of them, not a line of none)
        {"Grundbehälter ohne Beistellbehälter", {{"m_GefaessArtNr", " "}, {"m_GefaessAnzahl", 1}},
         "Ausdehnungsgefäß nicht ausgelegt", 0},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const QList<Lücke::Bestellt> jeBehälter{{"17791", "Membranbruchsensor Kompressorautomat", f.menge},
                                                {"WD-200", "Wärmedämmung Grundbehälter 200 l", f.menge}};
        ASSERT_NO_FATAL_FAILURE(AnlageAutomat(f.werte));
        {
            LvZiel ziel;
            setzeAusschreibungsfabrik({});
            Bericht(5, 2);
            const Ausschreibung lv(ziel.inhalt());
            EXPECT_TRUE(lv.folge().contains(QStringLiteral("hinweis ") + QString::fromUtf8(f.hinweis))) << lv.folge().join(u'|');
            for (const Lücke::Bestellt& b : jeBehälter)
                EXPECT_EQ(Menge(lv, QString::fromUtf8(b.kurztext)), b.menge) << b.kurztext << "\n" << lv.folge().join(u'|');
        }
        Bericht(4, 2);
        for (const Lücke::Bestellt& b : jeBehälter)
            EXPECT_EQ(ablage.text.contains(QString::fromUtf8(b.kurztext)), b.menge > 0) << ablage.text;
        Austausch([&](const pugi::xml_node& wurzel) {
            for (const Lücke::Bestellt& b : jeBehälter) {
                int n = 0, zeilen = 0;
                for (pugi::xml_node korb : wurzel.children("Warenkorb"))
                    for (pugi::xml_node z : korb.children("Warenkorbzeile"))
                        if (QString::fromUtf8(z.child("Artikeldaten").child_value("Artikelnummer")) == QString::fromUtf8(b.artNr)) {
                            n += QString::fromUtf8(z.child_value("Anzahl")).toInt();
                            ++zeilen;
                        }
                EXPECT_EQ(n, b.menge) << b.artNr;
                EXPECT_EQ(zeilen > 0, b.menge > 0) << b.artNr;
            }
        });
        meldungen.leeren();
    }
}

// How many of the article `artNr` the host's baskets order, and in how many lines.
std::pair<int, int> Korbmenge(const pugi::xml_node& wurzel, const QString& artNr)
{
    int n = 0, zeilen = 0;
    for (pugi::xml_node korb : wurzel.children("Warenkorb"))
        for (pugi::xml_node z : korb.children("Warenkorbzeile"))
            if (QString::fromUtf8(z.child("Artikeldaten").child_value("Artikelnummer")) == artNr) {
                n += QString::fromUtf8(z.child_value("Anzahl")).toInt();
                ++zeilen;
            }
    return {n, zeilen};
}

// The cap valves at the vessels are so many for each vessel of a group (the designer's count:
// the control vessels' and the add-on vessels' together). Where a vessel is missing, the slot the
// design left blank or the article data lost its number after the design, its cap valves serve
// nothing: the bills, the clipboard's article list and the host's baskets order those of the
// vessels they order.
TEST_F(FehlteilHeizung, KappenventileFehlenderBehaelterNichtBestellt)
{
    ASSERT_TRUE(artikel->ausführen(QStringLiteral(
        "CREATE TABLE [Gruppen MAG] (Gruppe INTEGER, Bezeichnung TEXT, AnzahlAbsperrventile INTEGER)")));
    ASSERT_TRUE(artikel->ausführen(QStringLiteral(
        "INSERT INTO [Gruppen MAG] VALUES (9, 'Kompressorautomat', 2), (30, 'Beistell 9', 1), (14, 'Modulautomat', 1), "
        "(32, 'Beistell 14', 1)")));
    const QString kurztext = QStringLiteral("Kappenventil R 1");
    struct Fall {
        const char* name;
        QList<Wert> werte;
        int designt;  // the count the design stored, for the control vessel and two add-on vessels
        int menge;    // cap valves of the vessels the outputs order
    };
    const QList<Wert> modul{{"m_GefaessGruppe", 14}, {"m_KomprPumpeArtNr", "P-14"}, {"m_Zub_Nachspeisung", 0},
                            {"m_Zub_Nachspeise_Anz", 0}, {"m_Zub_Systemtrenner", 0}, {"m_Zub_Systemtrenner_ArtNr", " "}};
    const Fall fälle[] = {
        {"vollständig", {}, 4, 4},
        // 1 x 2 for the control vessel
        {"Beistellbehälter verloren", {{"m_BeistellArtNr", "X-404"}}, 4, 2},
        // 2 x 1 for the add-on vessels
        {"Grundbehälter verloren", {{"m_GefaessArtNr", "X-404"}}, 4, 2},
        {"alle verloren", {{"m_GefaessArtNr", "X-404"}, {"m_BeistellArtNr", "X-404"}}, 4, 0},
        // the modular automat's valve article comes with its unit: it stays where no vessel does
        {"Modulautomat, Grundbehälter leer", modul + QList<Wert>{{"m_GefaessArtNr", " "}}, 3, 2},
        {"Modulautomat, Grundbehälter verloren", modul + QList<Wert>{{"m_GefaessArtNr", "X-404"}}, 3, 2},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(AnlageAutomat(f.werte + QList<Wert>{{"m_Zub_KappV_Beh_Anz", f.designt}}));
        {
            LvZiel ziel;
            setzeAusschreibungsfabrik({});
            Bericht(5, 2);
            const Ausschreibung lv(ziel.inhalt());
            EXPECT_EQ(Menge(lv, kurztext), f.menge) << lv.folge().join(u'|');
        }
        Bericht(4, 2);
        // (in the article list's lines and the long texts' positions)
        for (const char* einheit : {"Stück", "Stck"}) {
            int n = 0;
            const QRegularExpression zeile(QStringLiteral("(\\d+)\\s+%1\\s+%2")
                                               .arg(QString::fromUtf8(einheit), QRegularExpression::escape(kurztext)));
            for (auto m = zeile.globalMatch(ablage.text); m.hasNext();)
                n += m.next().captured(1).toInt();
            EXPECT_EQ(n, f.menge) << einheit << "\n" << ablage.text;
        }
        // (none ordered: no line of none either)
        EXPECT_EQ(ablage.text.contains(kurztext), f.menge > 0) << ablage.text;
        Austausch([&](const pugi::xml_node& wurzel) { EXPECT_EQ(Korbmenge(wurzel, QStringLiteral("KV-1")).first, f.menge); });
        meldungen.leeren();
    }
}

// The cap valves' count where the article data changed after the design: the vessels left and
// their groups' valves in the table as it stands decide what is ordered, not the count the design
// stored less a guess at the missing vessels' valves. (The design: control vessel group 9 with 2,
// two add-on vessels of group 30 with 1 each, 4 in all.)
TEST_F(FehlteilHeizung, KappenventileDerVerbliebenenBehaelterBeiGeaenderterGruppentabelle)
{
    ASSERT_TRUE(artikel->ausführen(QStringLiteral(
        "CREATE TABLE [Gruppen MAG] (Gruppe INTEGER, Bezeichnung TEXT, AnzahlAbsperrventile INTEGER)")));
    const QString kurztext = QStringLiteral("Kappenventil R 1");
    struct Fall {
        const char* name;
        const char* gruppen;  // the rows of [Gruppen MAG] at output
        QList<Wert> werte;
        int menge;  // cap valves of the vessels left
    };
    const Fall fälle[] = {
        // the add-on vessels now take 3 each: the control vessel left keeps its 2 (4 - 2 x 3
        // leaves none)
        {"Beistellbehälter verloren, Gruppe geändert", "(9, 'Kompressorautomat', 2), (30, 'Beistell 9', 3)",
         {{"m_BeistellArtNr", "X-404"}, {"m_Zub_KappV_Beh_Anz", 4}}, 2},
        // the table no longer knows the lost control vessel's group: the two add-on vessels'
        // 1 each are known, the control vessel's 2 must not be ordered with them
        {"Grundbehälter verloren, Gruppe unbekannt", "(30, 'Beistell 9', 1)",
         {{"m_GefaessArtNr", "X-404"}, {"m_Zub_KappV_Beh_Anz", 4}}, 2},
        // the add-on vessels' group now gives them none: none left to order (the drawing draws
        // them without)
        {"Grundbehälter verloren, Beistellgruppe ohne Kappenventile", "(9, 'Kompressorautomat', 2), (30, 'Beistell 9', 0)",
         {{"m_GefaessArtNr", "X-404"}, {"m_Zub_KappV_Beh_Anz", 4}}, 0},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(artikel->ausführen(QStringLiteral("DELETE FROM [Gruppen MAG]")));
        ASSERT_TRUE(
            artikel->ausführen(QStringLiteral("INSERT INTO [Gruppen MAG] VALUES %1").arg(QString::fromUtf8(f.gruppen))));
        ASSERT_NO_FATAL_FAILURE(AnlageAutomat(f.werte));
        Bericht(4, 2);
        int n = 0;
        const QRegularExpression zeile(QStringLiteral("(\\d+)\\s+Stück\\s+%1").arg(QRegularExpression::escape(kurztext)));
        for (auto m = zeile.globalMatch(ablage.text); m.hasNext();)
            n += m.next().captured(1).toInt();
        EXPECT_EQ(n, f.menge) << ablage.text;
        Austausch([&](const pugi::xml_node& wurzel) { EXPECT_EQ(Korbmenge(wurzel, QStringLiteral("KV-1")).first, f.menge); });
        meldungen.leeren();
    }
}

// The modular automat whose only vessel is missing, blank or lost from the article data: its unit
// is there, and the two cap valves its control module brings serve the unit. The bill and the
// host's basket order them alike (the vessels' own cap valves neither).
TEST_F(FehlteilHeizung, KappenventileDesSteuermodulsOhneBehaelter)
{
    for (const char* gefäß : {" ", "X-404"}) {
        SCOPED_TRACE(gefäß);
        ASSERT_NO_FATAL_FAILURE(AnlageAutomat({{"m_GefaessGruppe", 14}, {"m_KomprPumpeArtNr", "P-14"},
                                               {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", gefäß},
                                               {"m_Zub_KappV_Beh_Anz", 1}, {"m_Zub_Nachspeisung", 0},
                                               {"m_Zub_Nachspeise_Anz", 0}, {"m_Zub_Systemtrenner", 0},
                                               {"m_Zub_Systemtrenner_ArtNr", " "}}));
        Bericht(4, 2);
        ASSERT_TRUE(ablage.text.contains(QStringLiteral("Ausdehnungsgefäß nicht ausgelegt"))) << ablage.text;
        int n = 0;
        for (auto m = QRegularExpression(QStringLiteral("(\\d+)\\s+Stück\\s+Kappenventil Steuermodul")).globalMatch(ablage.text);
             m.hasNext();)
            n += m.next().captured(1).toInt();
        EXPECT_EQ(n, 2) << ablage.text;
        Austausch([](const pugi::xml_node& wurzel) {
            EXPECT_EQ(Korbmenge(wurzel, QStringLiteral("KV-M")).first, 2);
            EXPECT_EQ(Korbmenge(wurzel, QStringLiteral("KV-1")).first, 0);
        });
        meldungen.leeren();
    }
}

// The cap valves' own article blank beside vessels that are missing: named missing where a vessel
// that takes them is left (the drawing draws its cap valves, marked), not at all where none is
// left (it draws none): in the clipboard's article list and the tender file alike.
TEST_F(FehlteilHeizung, FehlenderKappenventilartikelNurBeiVerbliebenenBehaeltern)
{
    ASSERT_TRUE(artikel->ausführen(QStringLiteral(
        "CREATE TABLE [Gruppen MAG] (Gruppe INTEGER, Bezeichnung TEXT, AnzahlAbsperrventile INTEGER)")));
    ASSERT_TRUE(artikel->ausführen(
        QStringLiteral("INSERT INTO [Gruppen MAG] VALUES (9, 'Kompressorautomat', 2), (30, 'Beistell 9', 1)")));
    const QString hinweis = QStringLiteral("Kappenventile der Ausdehnungsgefäße nicht ausgelegt");
    struct Fall {
        const char* name;
        QList<Wert> werte;
        bool genannt;
    };
    const Fall fälle[] = {
        {"vollständig", {}, true},
        {"Grundbehälter verloren", {{"m_GefaessArtNr", "X-404"}}, true},
        {"Beistellbehälter leer", {{"m_BeistellArtNr", " "}}, true},
        {"alle verloren", {{"m_GefaessArtNr", "X-404"}, {"m_BeistellArtNr", "X-404"}}, false},
        {"Grundbehälter leer, Beistellbehälter verloren", {{"m_GefaessArtNr", " "}, {"m_BeistellArtNr", "X-404"}}, false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(AnlageAutomat(f.werte + QList<Wert>{{"m_Zub_KappV_Beh_Anz", 4}, {"m_Zub_KappV_Beh_ArtNr", " "}}));
        {
            LvZiel ziel;
            setzeAusschreibungsfabrik({});
            Bericht(5, 2);
            const Ausschreibung lv(ziel.inhalt());
            EXPECT_EQ(lv.folge().join(u'|').contains(hinweis), f.genannt) << lv.folge().join(u'|');
        }
        Bericht(4, 2);
        EXPECT_EQ(ablage.text.contains(hinweis), f.genannt) << ablage.text;
        meldungen.leeren();
    }
}

// Where no vessel is left, the cap valves at the vessels are not ordered: the article list has no
// heading for them either, with nothing beneath it.
TEST_F(FehlteilHeizung, KappenventileOhneBehaelterOhneUeberschrift)
{
    const QString überschrift = QStringLiteral("Kappenventile, Anschlußgruppen für Ausdehnungsgefäß(e):");
    for (const char* gefäß : {" ", "X-404"}) {
        SCOPED_TRACE(gefäß);
        ASSERT_NO_FATAL_FAILURE(AnlageGefäße({{"m_GefaessArtNr", gefäß}}));
        Bericht(4, 2);
        ASSERT_FALSE(ablage.text.contains(QStringLiteral("Kappenventil R 1"))) << ablage.text;
        EXPECT_FALSE(ablage.text.contains(überschrift)) << ablage.text;
        meldungen.leeren();
    }
}

class FehlteilTyp : public Typberichtsfixture {};

// The cooling's compressor automat whose control vessel is missing: its membrane sensor served
// that vessel alone, as the add-on vessels' serve them (above), and is not ordered.
TEST_F(FehlteilTyp, KaelteMembranbruchsensorEinesFehlendenGrundbehaelters)
{
    const Lücke f{"Kälte Grundbehälter", QStringLiteral("Kü"), {{"m_GefaessArtNr", QStringLiteral(" ")}},
                  {"Ausdehnungsgefäß nicht ausgelegt"}, "Fernanzeige", -1, {{"17791", "Membranbruchsensor Kompressorautomat", 2}}};
    Anlage(f.art, Berichtsnamen::Kälte(), KälteAutomat() + f.änderungen);
    PrüfeAusgaben(
        f, [this](int modus) { Bericht(modus, 2); }, ablage.text, meldungen);
}

// The cooling's compressor automat orders the same accessories by their fixed numbers: where the
// article data lack the membrane sensor, the tender file and the clipboard name the 3 vessels'.
TEST_F(FehlteilTyp, KaelteMembranbruchsensorenDieDieArtikeldatenNichtHaben)
{
    ASSERT_TRUE(artikel->ausführen(QStringLiteral("DELETE FROM ARTIKEL WHERE arArtikelnr = '17791'")));
    Anlage(QStringLiteral("Kü"), Berichtsnamen::Kälte(), KälteAutomat());
    const QString hinweis = QStringLiteral("3 Membranbruchsensor nicht ausgelegt");
    {
        LvZiel ziel;
        setzeAusschreibungsfabrik({});
        Bericht(5, 2);
        const Ausschreibung lv(ziel.inhalt());
        EXPECT_TRUE(lv.fehler.isEmpty()) << lv.fehler;
        QStringList notizen;
        for (const QString& z : lv.folge())
            if (z.contains(QStringLiteral("nicht ausgelegt")))
                notizen << z.mid(QStringLiteral("hinweis ").size());
        EXPECT_EQ(notizen, QStringList{hinweis}) << lv.folge().join(u'|');
    }
    Bericht(4, 2);
    const QString text = QString(ablage.text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    EXPECT_EQ(text.count(hinweis), 2) << ablage.text;
}

// The cooling's compressor automat after the article data lost its add-on vessels: the report
// and the tender file order the cap valves of the control vessel alone (2 for its group, 1 for
// each add-on vessel's in the design's count of 4).
TEST_F(FehlteilTyp, KaelteKappenventileVerlorenerBeistellbehaelter)
{
    ASSERT_TRUE(artikel->ausführen(QStringLiteral("DELETE FROM [Gruppen MAG]")));
    ASSERT_TRUE(artikel->ausführen(
        QStringLiteral("INSERT INTO [Gruppen MAG] VALUES (9, 'Kompressorautomat', 2), (30, 'Beistell 9', 1)")));
    Anlage(QStringLiteral("Kü"), Berichtsnamen::Kälte(),
           KälteAutomat() + QList<Feldwert>{{"m_BeistellArtNr", QStringLiteral("X-404")}, {"m_Zub_KappV_Beh_Anz", 4}});
    {
        LvZiel ziel;
        setzeAusschreibungsfabrik({});
        Bericht(5, 2);
        const Ausschreibung lv(ziel.inhalt());
        EXPECT_TRUE(lv.folge().contains(QStringLiteral("hinweis 2 Beistellbehälter nicht ausgelegt"))) << lv.folge().join(u'|');
        EXPECT_EQ(Menge(lv, QStringLiteral("Kappenventil R 1")), 2) << lv.folge().join(u'|');
    }
    Bericht(4, 2);
    int n = 0;
    for (auto m = QRegularExpression(QStringLiteral("(\\d+)\\s+Stck\\s+Kappenventil R 1")).globalMatch(ablage.text); m.hasNext();)
        n += m.next().captured(1).toInt();
    EXPECT_EQ(n, 2) << ablage.text;
}

// The cooling's vessels' cap valves where vessels are missing, as the heating's: those of the
// vessels left by their groups' counts, the modular automat's unit's two beside them, and no
// heading where nothing of them is ordered or named. (Groups: 9 with 2 valves a vessel, its
// add-on vessels 1; 14 with 1, its add-on vessels 1; the plain vessel group 1 with 1.)
TEST_F(FehlteilTyp, KaelteKappenventileDerVerbliebenenBehaelter)
{
    ASSERT_TRUE(artikel->ausführen(QStringLiteral("DELETE FROM [Gruppen MAG]")));
    ASSERT_TRUE(artikel->ausführen(QStringLiteral(
        "INSERT INTO [Gruppen MAG] VALUES (9, 'Kompressorautomat', 2), (30, 'Beistell 9', 1), (14, 'Modulautomat', 1), "
        "(32, 'Beistell 14', 1), (1, 'Gefäß', 1)")));
    struct Fall {
        const char* name;
        QList<Feldwert> werte;
        int gefäße;  // cap valves of the vessels the outputs order
        int modul;   // the modular automat's unit's cap valves
    };
    const QList<Feldwert> modul{{"m_GefaessGruppe", 14},         {"m_KomprPumpeArtNr", QStringLiteral("P-14")},
                                {"m_ZusKomprPumpeArtNr", QStringLiteral(" ")}, {"m_Zub_Nachspeisung", 0},
                                {"m_Zub_Nachspeise_Anz", 0},     {"m_Zub_Systemtrenner", 0}};
    const QList<Feldwert> gefäße{{"m_GefaessGruppe", 1},         {"m_SteuerbehAnzahl", 0},
                                 {"m_GefaessAnzahl", 2},         {"m_KomprPumpeArtNr", QStringLiteral(" ")},
                                 {"m_BeistellArtNr", QStringLiteral(" ")}, {"m_ZusKomprPumpeArtNr", QStringLiteral(" ")},
                                 {"m_ZubehörSteuerung", 0},      {"m_Zub_KappV_Beh_Anz", 2}};
    const Fall fälle[] = {
        // two control vessels (2 x 2) and one add-on vessel (1) designed; the add-on lost
        {"zwei Steuerbehälter, Beistellbehälter verloren",
         {{"m_SteuerbehAnzahl", 2}, {"m_BeistellArtNr", QStringLiteral("X-404")}, {"m_Zub_KappV_Beh_Anz", 5}}, 4, 0},
        {"zwei Steuerbehälter, Grundbehälter verloren",
         {{"m_SteuerbehAnzahl", 2}, {"m_GefaessArtNr", QStringLiteral("X-404")}, {"m_Zub_KappV_Beh_Anz", 5}}, 1, 0},
        {"zwei Steuerbehälter, alle verloren",
         {{"m_SteuerbehAnzahl", 2}, {"m_GefaessArtNr", QStringLiteral("X-404")},
          {"m_BeistellArtNr", QStringLiteral("X-404")}, {"m_Zub_KappV_Beh_Anz", 5}},
         0, 0},
        {"Modulautomat vollständig", modul + QList<Feldwert>{{"m_Zub_KappV_Beh_Anz", 3}}, 3, 2},
        {"Modulautomat, Grundbehälter leer",
         modul + QList<Feldwert>{{"m_GefaessArtNr", QStringLiteral(" ")}, {"m_Zub_KappV_Beh_Anz", 3}}, 2, 2},
        {"Gefäße leer", gefäße + QList<Feldwert>{{"m_GefaessArtNr", QStringLiteral(" ")}}, 0, 0},
        {"Gefäße verloren", gefäße + QList<Feldwert>{{"m_GefaessArtNr", QStringLiteral("X-404")}}, 0, 0},
    };
    const auto zähle = [](const QString& text, const char* einheit, const char* kurztext) {
        int n = 0;
        const QRegularExpression zeile(QStringLiteral("(\\d+)\\s+%1\\s+%2").arg(QString::fromUtf8(einheit), QString::fromUtf8(kurztext)));
        for (auto m = zeile.globalMatch(text); m.hasNext();)
            n += m.next().captured(1).toInt();
        return n;
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Anlage(QStringLiteral("Kü"), Berichtsnamen::Kälte(), KälteAutomat() + f.werte);
        {
            LvZiel ziel;
            setzeAusschreibungsfabrik({});
            Bericht(5, 2);
            const Ausschreibung lv(ziel.inhalt());
            EXPECT_EQ(Menge(lv, QStringLiteral("Kappenventil R 1")), f.gefäße) << lv.folge().join(u'|');
            EXPECT_EQ(Menge(lv, QStringLiteral("Kappenventil Steuermodul")), f.modul) << lv.folge().join(u'|');
        }
        Bericht(4, 2);
        for (const char* einheit : {"Stück", "Stck"}) {
            SCOPED_TRACE(einheit);
            EXPECT_EQ(zähle(ablage.text, einheit, "Kappenventil R 1"), f.gefäße) << ablage.text;
            EXPECT_EQ(zähle(ablage.text, einheit, "Kappenventil Steuermodul"), f.modul) << ablage.text;
        }
        // (the cap valves' article is there: nothing of them named missing, nor a heading alone)
        EXPECT_EQ(ablage.text.contains(QStringLiteral("Kappenventile, Anschlußgruppen")), f.gefäße + f.modul > 0)
            << ablage.text;
        meldungen.leeren();
    }
}

TEST_F(FehlteilTyp, KaelteTrinkwasserUndDruckerhoehung)
{
    const QString kü = QStringLiteral("Kü"), tr = QStringLiteral("Tr"), dr = QStringLiteral("Dr");
    const QList<Lücke> fälle{
        {"Kälte vollständig", kü, {}, {}, {}},
        {"Kälte Beistellbehälter", kü, {{"m_BeistellArtNr", " "}}, {"2 Beistellbehälter nicht ausgelegt"}, "Fernanzeige", -1,
         {{"22380", "Anschluss-Set Beistellbehälter", 0}, {"17791", "Membranbruchsensor Kompressorautomat", 1}}},
        {"Kälte Kappenventile", kü, {{"m_Zub_KappV_Beh_ArtNr", " "}},
         {"Kappenventile der Ausdehnungsgefäße nicht ausgelegt"}, "Sicherheitsventil 6 bar"},
        {"Kälte Nachspeisepumpe", kü,
         {{"m_Zub_Nachspeisung", VbVariant::integer(2)}, {"m_Zub_Nachspeise_Anz", VbVariant::integer(1)},
          {"m_Zub_Nachspeise_ArtNr", QStringLiteral(" ")}},
         {"Nachspeiseeinrichtung nicht ausgelegt"}, "Kappenventil R 1"},
        // the most make-up automats the design gives, with their separators: missing with them,
        // ordered by none; or only the separators missing
        {"Kälte Nachspeiseautomaten", kü,
         {{"m_Zub_Nachspeise_Anz", VbVariant::integer(4)}, {"m_Zub_Nachspeise_ArtNr", QStringLiteral(" ")},
          {"m_Zub_Systemtrenner", VbVariant::integer(1)}},
         {"Nachspeiseeinrichtung nicht ausgelegt", "4 Systemtrenner nicht ausgelegt"}, "Kappenventil R 1", -1,
         {{"ST-1", "Systemtrenner BA", 0}}},
        {"Kälte Systemtrenner der Nachspeiseautomaten", kü,
         {{"m_Zub_Nachspeise_Anz", VbVariant::integer(4)}, {"m_Zub_Systemtrenner", VbVariant::integer(1)},
          {"m_Zub_Systemtrenner_ArtNr", QStringLiteral(" ")}},
         {"4 Systemtrenner nicht ausgelegt"}, "Entgasungs- und Nachspeiseautomat", -1,
         {{"ENA-1", "Entgasungs- und Nachspeiseautomat", 4}}},
        {"Kälte Nachspeiseautomaten ohne Systemtrenner", kü,
         {{"m_Zub_Nachspeise_Anz", VbVariant::integer(4)}, {"m_Zub_Nachspeise_ArtNr", QStringLiteral(" ")},
          {"m_Zub_Systemtrenner", VbVariant::integer(0)}},
         {"Nachspeiseeinrichtung nicht ausgelegt", "4 Nachspeiseanschluss nicht ausgelegt"}, "Kappenventil R 1", -1,
         {{"ST-1", "Systemtrenner BA", 0}}},
        {"Kälte Nachspeiseanschluss der Nachspeiseautomaten", kü,
         {{"m_Zub_Nachspeise_Anz", VbVariant::integer(4)}, {"m_Zub_Systemtrenner", VbVariant::integer(0)},
          {"m_Zub_Systemtrenner_ArtNr", QStringLiteral(" ")}},
         {"4 Nachspeiseanschluss nicht ausgelegt"}, "Entgasungs- und Nachspeiseautomat", -1,
         {{"ENA-1", "Entgasungs- und Nachspeiseautomat", 4}}},
        {"Trinkwasser vollständig", tr, {}, {}, {}},
        {"Trinkwasser Sicherheitsventil", tr, {{"m_Zub_SichVentil_ArtNr", " "}},
         {"Sicherheitsventil nicht ausgelegt"}, "Trinkwasser-Ausdehnungsgefäß 25 l"},
        {"Trinkwasser Kappenventile", tr, {{"m_Zub_KappV_Beh_ArtNr", " "}},
         {"Kappenventile der Ausdehnungsgefäße nicht ausgelegt"}, "Trinkwasser-Sicherheitsventil 10 bar"},
        {"Druckerhöhung vollständig", dr, {}, {}, {}},
        {"Druckerhöhung Kappenventile", dr, {{"m_Zub_KappV_Beh_ArtNr", " "}},
         {"Kappenventile der Ausdehnungsgefäße nicht ausgelegt"}, "Druckausdehnungsgefäß 300 l"},
    };
    for (const Lücke& f : fälle) {
        const QList<Feldwert>& basis = f.art == kü ? KälteAutomat() : f.art == tr ? Trinkwasser() : Druckerhöhung();
        const QStringList& namen = f.art == kü   ? Berichtsnamen::Kälte()
                                   : f.art == tr ? Berichtsnamen::Trinkwasser()
                                                 : Berichtsnamen::Druckerhöhung();
        Anlage(f.art, namen, basis + f.änderungen);
        PrüfeAusgaben(
            f, [this](int modus) { Bericht(modus, 2); }, ablage.text, meldungen);
        meldungen.leeren();
    }
}

// Drinking water and pressure boosting whose vessel the design left blank: its cap valves serve
// it alone. They are not ordered, nor named missing where their own article is blank as well (the
// drawing draws the vessel without them), and the article list has no heading for them.
TEST_F(FehlteilTyp, TrinkwasserUndDruckerhoehungOhneGefaessOhneKappenventile)
{
    const QString tr = QStringLiteral("Tr"), dr = QStringLiteral("Dr");
    for (const QString& art : {tr, dr})
        for (const bool kappenartikel : {true, false}) {
            SCOPED_TRACE(art.toStdString() + (kappenartikel ? " mit" : " ohne") + " Kappenventilartikel");
            QList<Feldwert> werte = art == tr ? Trinkwasser() : Druckerhöhung();
            werte << Feldwert{"m_GefaessArtNr", QStringLiteral(" ")};
            if (!kappenartikel)
                werte << Feldwert{"m_Zub_KappV_Beh_ArtNr", QStringLiteral(" ")};
            Anlage(art, art == tr ? Berichtsnamen::Trinkwasser() : Berichtsnamen::Druckerhöhung(), werte);
            Bericht(4, 2);
            ASSERT_TRUE(ablage.text.contains(QStringLiteral("Ausdehnungsgefäß nicht ausgelegt"))) << ablage.text;
            // (none ordered)
            ASSERT_FALSE(ablage.text.contains(QRegularExpression(QStringLiteral("\\d+\\s+St\\S*\\s+Kappenventil"))))
                << ablage.text;
            EXPECT_FALSE(ablage.text.contains(QStringLiteral("Kappenventile:"))) << ablage.text;
            EXPECT_FALSE(ablage.text.contains(QStringLiteral("Kappenventile der Ausdehnungsgefäße nicht ausgelegt"))) << ablage.text;
            meldungen.leeren();
        }
}

class FehlteilSolar : public SpeicherSolarFixture {};

TEST_F(FehlteilSolar, SicherheitsventilUndVorlagebehaelter)
{
    const QString so = QStringLiteral("So");
    const QList<Lücke> fälle{
        {"vollständig", so, {{"m_Zub_MitVorlagebehälter", VbVariant::integer(1)}}, {}, {}},
        {"Sicherheitsventil", so, {{"m_Zub_SichVentil_ArtNr", QStringLiteral(" ")}},
         {"Sicherheitsventil nicht ausgelegt"}, "Solar-Ausdehnungsgefäß 25 l"},
        {"Vorlagebehälter gewählt, keiner ausgelegt", so,
         {{"m_Zub_MitVorlagebehälter", VbVariant::integer(1)}, {"m_Zub_Vorlagebeh_ArtNr", QStringLiteral(" ")}},
         {"Vorlagebehälter nicht ausgelegt"}, "Kappenventil Rp 3/4 solar"},
        {"kein Vorlagebehälter gewählt", so,
         {{"m_Zub_MitVorlagebehälter", VbVariant::integer(0)}, {"m_Zub_Vorlagebeh_ArtNr", QStringLiteral(" ")}}, {},
         {}},
        // a row of the venting list without its article, named after the rows that have one
        {"Entlüfterzeile ohne Artikel", so, {{"m_Zub_Entlüfter_ArtNr_m_value", QStringLiteral(" "), 3}},
         {"4 Entlüftungsprogramm nicht ausgelegt"}, "Luftabscheider solar 22 mm"},
    };
    for (const Lücke& f : fälle) {
        Anlage(f.art, Solar() + f.änderungen);
        PrüfeAusgaben(
            f, [this](int modus) { Bericht(modus, 2); }, ablage.text, meldungen);
        meldungen.leeren();
    }
}

// The solar plant whose vessel is missing, blank or lost from the article data: its cap valves
// serve it alone. Neither bill orders them, nor names them missing where their own article is
// blank as well, and the article list has no heading for them.
TEST_F(FehlteilSolar, KappenventileOhneGefaess)
{
    const QString kurztext = QStringLiteral("Kappenventil Rp 3/4 solar");
    for (const char* gefäß : {" ", "X-404"})
        for (const bool kappenartikel : {true, false}) {
            SCOPED_TRACE(std::string(gefäß) + (kappenartikel ? " mit" : " ohne") + " Kappenventilartikel");
            QList<Feldwert> werte = Solar();
            werte << Feldwert{"m_GefaessArtNr", QString::fromLatin1(gefäß)};
            if (!kappenartikel)
                werte << Feldwert{"m_Zub_KappV_Beh_ArtNr", QStringLiteral(" ")};
            Anlage(QStringLiteral("So"), werte);
            {
                LvZiel ziel;
                setzeAusschreibungsfabrik({});
                Bericht(5, 2);
                const Ausschreibung lv(ziel.inhalt());
                EXPECT_EQ(Menge(lv, kurztext), 0) << lv.folge().join(u'|');
            }
            Bericht(4, 2);
            ASSERT_TRUE(ablage.text.contains(QStringLiteral("Ausdehnungsgefäß nicht ausgelegt"))) << ablage.text;
            EXPECT_FALSE(ablage.text.contains(kurztext)) << ablage.text;
            EXPECT_FALSE(ablage.text.contains(QStringLiteral("Kappenventile, Anschlußgruppen"))) << ablage.text;
            EXPECT_FALSE(ablage.text.contains(QStringLiteral("Kappenventile der Ausdehnungsgefäße nicht ausgelegt"))) << ablage.text;
            meldungen.leeren();
        }
}

}  // namespace
