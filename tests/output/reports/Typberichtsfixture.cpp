/*
 * Builds a test fixture for reports of project "T-1" on cooling, drinking-water and
 * pressure-boosting plants. SetUp gives the base class the letterhead, a one-row parameter table,
 * the article tables and the project row's fields. Anlage and Stand then set the project type, the
 * offered members and values, and the row's calculated and designed flags. Bericht and Vorschau
 * build a fresh Drucken for each run and answer its price question and preview through callbacks,
 * so no dialog or window opens. The four static lists hold the designed values of sample plants
 * that tests pass to Anlage.
 */
#include "Typberichtsfixture.h"

#include "base/Programmzustand.h"
#include "output/reports/Drucken.h"

// --- Fixture ---

namespace {

// Our own articles: short text, price, long text, insertion mask and values; the cap valves each
// vessel of a group takes (the cooling's automat: one at its control vessel).
const char* const ArtikelSql = R"SQL(
CREATE TABLE ARTIKEL (arArtikelnr TEXT(15), arKurztext1 TEXT(50), arKurztext2 TEXT(50), arPreis DOUBLE, ltLangtextnr LONG);
CREATE TABLE Artikel_Zusatz (artikelnr TEXT(15), dxfText TEXT(50));
CREATE TABLE LANGTEXTE (ltLangtextnr LONG, ltText MEMO);
CREATE TABLE DIMENSIONSTEXTE (arArtikelnr TEXT(15), ltLangtextnr LONG, diTextzeile TEXT(255));
CREATE TABLE EINFUEGETEXTE (etEinfuegetextnr LONG, etText TEXT(255));
CREATE TABLE [PumpenKomprSteuerung] (Artikelnr TEXT(15), ArtNrKappV TEXT(15));
CREATE TABLE [Gruppen MAG] (Gruppe INTEGER, Bezeichnung TEXT(50), AnzahlAbsperrventile INTEGER);
INSERT INTO [Gruppen MAG] VALUES (9, 'Kompressorautomat', 1);
INSERT INTO [Gruppen MAG] VALUES (30, 'Beistellbehälter Kompressorautomat', 0);
INSERT INTO [PumpenKomprSteuerung] VALUES ('P-14', 'KV-M');
INSERT INTO ARTIKEL VALUES ('GB-300', 'Grundbehälter 300 l', '', 1490, 1);
INSERT INTO ARTIKEL VALUES ('K-02', 'Kompressoreinheit K-02', '', 2890, 2);
INSERT INTO ARTIKEL VALUES ('P-14', 'Pumpeneinheit P-14', '', 3150, 2);
INSERT INTO ARTIKEL VALUES ('BB-300', 'Beistellbehälter 300 l', '', 1120, 1);
INSERT INTO ARTIKEL VALUES ('22380', 'Anschluss-Set Beistellbehälter', '', 64.9, NULL);
INSERT INTO ARTIKEL VALUES ('KZ-1', 'Zusatzkompressor', '', 1340, NULL);
INSERT INTO ARTIKEL VALUES ('17791', 'Membranbruchsensor Kompressorautomat', '', 210, NULL);
INSERT INTO ARTIKEL VALUES ('22386', 'Membranbruchsensor', '', 195, NULL);
INSERT INTO ARTIKEL VALUES ('17739', 'Impulswasserzähler', '', 156, NULL);
INSERT INTO ARTIKEL VALUES ('17790', 'Betriebsstundenzähler', '', 88, NULL);
INSERT INTO ARTIKEL VALUES ('17792', 'Analogausgang 4-20 mA', '', 120, NULL);
INSERT INTO ARTIKEL VALUES ('17797', 'Fernanzeige', '', 240, NULL);
INSERT INTO ARTIKEL VALUES ('17795', 'Buskoppler LonWorks', '', 610, NULL);
INSERT INTO ARTIKEL VALUES ('17798', 'Modemkoppler analog', '', 455, NULL);
INSERT INTO ARTIKEL VALUES ('MAG-140', 'Ausdehnungsgefäß 140 l', '', 189, 3);
INSERT INTO ARTIKEL VALUES ('SV-6', 'Sicherheitsventil 6 bar', '', 48.5, NULL);
INSERT INTO ARTIKEL VALUES ('KV-1', 'Kappenventil R 1', '', 21.4, NULL);
INSERT INTO ARTIKEL VALUES ('KV-M', 'Kappenventil Steuermodul', '', 30, NULL);
INSERT INTO ARTIKEL VALUES ('NS-1', 'Nachspeisemodul', '', 890, NULL);
INSERT INTO ARTIKEL VALUES ('ENA-1', 'Entgasungs- und Nachspeiseautomat', '', 2680, NULL);
INSERT INTO ARTIKEL VALUES ('ST-1', 'Systemtrenner BA', '', 345, NULL);
INSERT INTO ARTIKEL VALUES ('SA-65', 'Schlammabscheider DN 65', '', 520, 4);
INSERT INTO ARTIKEL VALUES ('SA-80', 'Schlammabscheider DN 80', '', 640, 4);
INSERT INTO ARTIKEL VALUES ('SI-65', 'Dämmschale Schlammabscheider DN 65', '', 95, NULL);
INSERT INTO ARTIKEL VALUES ('MB-50', 'Mikroblasenabscheider DN 50', '', 530, NULL);
INSERT INTO ARTIKEL VALUES ('ZA-50', 'Zentrifugalabscheider DN 50', '', 410, NULL);
INSERT INTO ARTIKEL VALUES ('LT-1', 'Lufttopf', '', 36, NULL);
INSERT INTO ARTIKEL VALUES ('TW-25', 'Trinkwasser-Ausdehnungsgefäß 25 l', '', 142, 5);
INSERT INTO ARTIKEL VALUES ('SVT-10', 'Trinkwasser-Sicherheitsventil 10 bar', '', 39.9, NULL);
INSERT INTO ARTIKEL VALUES ('KV-T', 'Kappenventil Rp 3/4', '', 18.7, NULL);
INSERT INTO ARTIKEL VALUES ('DE-300', 'Druckausdehnungsgefäß 300 l', '', 610, 6);
INSERT INTO ARTIKEL VALUES ('KV-D', 'Kappenventil Rp 1 1/4', '', 27.3, NULL);
INSERT INTO Artikel_Zusatz SELECT arArtikelnr, '' FROM ARTIKEL;
INSERT INTO LANGTEXTE VALUES (1, 'Grundbehälter aus Stahl mit auswechselbarer Butylmembran, für geschlossene Kühlkreisläufe.');
INSERT INTO LANGTEXTE VALUES (2, 'Einheit mit Steuerung, Magnetventil und Druckaufnehmer.');
INSERT INTO LANGTEXTE VALUES (3, 'Membran-Ausdehnungsgefäß für Kaltwassersätze.');
INSERT INTO LANGTEXTE VALUES (4, 'Schlammabscheider mit Magnetstab und Entleerung.');
INSERT INTO LANGTEXTE VALUES (5, 'Durchströmtes Ausdehnungsgefäß für Trinkwasser nach DIN 4807-5.');
INSERT INTO LANGTEXTE VALUES (6, 'Druckausdehnungsgefäß mit Butylblase für Druckerhöhungsanlagen.');
INSERT INTO EINFUEGETEXTE VALUES (1, 'Durchmesser $$$$ mm, Höhe $$$$ mm');
INSERT INTO DIMENSIONSTEXTE VALUES ('GB-300', 1, '750$1290$');
INSERT INTO DIMENSIONSTEXTE VALUES ('TW-25', 1, '280$490$');
)SQL";

} // namespace

void Typberichtsfixture::SetUp()
{
    // The arguments are the four letterhead lines, the SQL for the parameter table, the article
    // SQL and the project row's fields. Its one row starts as calculated and designed (1, 1). That
    // table is the one Parametertabelle names, so Stand can later change the row.
    Einrichten({QStringLiteral("Ingenieurbüro Kälte & Wasser"), QStringLiteral("Am Kühlturm 7"),
                QStringLiteral("54321 Beispielstadt"), QStringLiteral("Tel. 0987 6543")},
               {QStringLiteral("CREATE TABLE Testparameter ([Projekt Nr] TEXT(20), IstBerechnet BIT, IstAusgelegt BIT)"),
                QStringLiteral("INSERT INTO Testparameter VALUES ('T-1', 1, 1)")},
               ArtikelSql,
               {{QStringLiteral("Projekt Nr"), VbVariant(QStringLiteral("T-1"))},
                {QStringLiteral("Datum"), VbVariant::datum(QDateTime(QDate(2026, 5, 20), QTime(0, 0)))},
                {QStringLiteral("Projektbezeichnung"), VbVariant(QStringLiteral("Rechenzentrum Nord"))},
                {QStringLiteral("Bauherr"), VbVariant(QStringLiteral("Datenhafen GmbH"))},
                {QStringLiteral("Straße"), VbVariant(QStringLiteral("Kabelweg 4"))},
                {QStringLiteral("PLZ"), VbVariant(QStringLiteral("54321"))},
                {QStringLiteral("Ort"), VbVariant(QStringLiteral("Beispielstadt"))},
                {QStringLiteral("Bemerkungen"), VbVariant(QStringLiteral("Kältezentrale Bauteil B"))}});
}

void Typberichtsfixture::Anlage(const QString& projektart, const QStringList& n, const QList<Feldwert>& w)
{
    // The project type goes into the shared program state, not the fixture, so it stays until it
    // is set again. The lists are stored without any check.
    zustand().Projektart = projektart;
    namen = n;
    werte = w;
}

void Typberichtsfixture::Stand(bool berechnet, bool ausgelegt)
{
    // ASSERT_TRUE fails the test and returns from this void method if the statement does not run.
    // The UPDATE has no WHERE, so it changes every row; SetUp inserts only one. Stand(true,
    // false), for example, sends "SET IstBerechnet = 1, IstAusgelegt = 0".
    ASSERT_TRUE(dbs->projekt().ausfuehren({QStringLiteral("UPDATE Testparameter SET IstBerechnet = %1, IstAusgelegt = %2")
                                               .arg(berechnet ? 1 : 0)
                                               .arg(ausgelegt ? 1 : 0)}));
}

void Typberichtsfixture::Bericht(int modus, int preise)
{
    // The report object is local, so each call starts without state from earlier runs.
    Drucken b;
    // The answer is captured by value and returned each time the report asks for a price choice.
    b.Preisauswahl = [preise] { return preise; };
    // The preview only counts its calls in vorschauen and answers false; it creates no window.
    b.Vorschau = [this](Drucken&, bool) {
        ++vorschauen;
        return false;
    };
    // The callbacks above run inside this call, before b goes out of scope.
    b.DruckenModus(modus);
}

QStringList Typberichtsfixture::Vorschau(int preise)
{
    // The preview lambda holds aufrufe by reference. This is sound only because the lambda runs
    // within DruckenModus, before this method returns.
    QStringList aufrufe;
    Drucken b;
    b.Preisauswahl = [preise] { return preise; };
    b.Vorschau = [this, &aufrufe](Drucken& bericht, bool) {
        ++vorschauen;
        Zeichenrecorder bild(20000);
        int32_t breite = 0, höhe = 0;
        // Sizing the page comes first, so the later drawing has the page size; it also records
        // calls of its own.
        bericht.BlattGrößeSeitenvorschau(bild, breite, höhe);
        // Those sizing calls are dropped, so the list keeps only what GDIAusgabe draws.
        bild.aufrufe.clear();
        bericht.GDIAusgabe(1, &bild);
        // Copied out because the recorder dies with the lambda's scope.
        aufrufe = bild.aufrufe;
        return false;
    };
    // Always mode 1, the mode that leads to the preview callback.
    b.DruckenModus(1);
    // Empty when the preview callback was never reached.
    return aufrufe;
}

// --- Plants ---

// A compressor automat of group 9: one control vessel and two add-on vessels, an additional
// compressor, accessories, make-up automat, dirt separators with insulation at three chillers
// and air separators.
const QList<Feldwert>& Typberichtsfixture::KälteAutomat()
{
    // A function-local static: it is built once, on first use, and shared by every test; callers
    // get a reference to it. Entries with a third value are indexed members. Here the three
    // capacities 250 + 0 + 200 match m_Leist_ges 450, and m_ZubehörSteuerung is 1 | 2 | 16 | 32 =
    // 51. Group 9 is the row the article SQL names "Kompressorautomat", with one shut-off valve.
    static const QList<Feldwert> w{
        {"m_AnordnungMAG", 1}, {"Sum_Waermeleistung", 450.0}, {"m_Leist_m_value", 250, 1},
        {"m_Leist_m_value", 0, 2}, {"m_Leist_m_value", 200, 3}, {"m_Leist_ges", 450.0},
        {"m_EinbringBreite", 900.0}, {"m_EinbringHoehe", 2600.0}, {"Sum_V_Anlage", 1234.5},
        {"m_LaengeDN50", 120.0}, {"m_LaengeDN100", 80.5}, {"m_V_Sonstiges", 230.0}, {"m_VolAnlage", 1235.0},
        {"m_Temp_Vorl", 6.0}, {"m_Temp_Rückl", 12.0}, {"m_Temp_Umgeb", 35.0}, {"m_FrostZusatz", 30.0},
        {"m_p_stat", 1.8}, {"m_p_dyn", 0.4}, {"m_p_SV", 6.0}, {"m_ArtDruckhaltung", 1}, {"m_p_soll", 2.5},
        {"m_r_af", 1.27}, {"m_r_pVordruck", 2.3}, {"m_r_pend", 5.5}, {"m_r_vaus", 16.0},
        {"m_Wasservorlage", 25.0}, {"m_r_vauf", 41.0}, {"m_r_pfak", 0.62}, {"m_r_vges", 600.0},
        {"m_GefaessGruppe", 9}, {"m_GefaessAnzahl", 3}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessArtNr", "GB-300"},
        {"m_KomprPumpeArtNr", "K-02"}, {"m_BeistellArtNr", "BB-300"}, {"m_ZusKomprPumpeArtNr", "KZ-1"},
        {"m_SteuerModulKomp", 0}, {"m_ZubehörSteuerung", 1 | 2 | 16 | 32},
        {"m_Zub_SichVentil_ArtNr", "SV-6"}, {"m_Zub_SichVentil_Anz", 2},
        {"m_Zub_KappV_Beh_ArtNr", "KV-1"}, {"m_Zub_KappV_Beh_Anz", 1},
        {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_ArtNr", "ENA-1"}, {"m_Zub_Nachspeise_Anz", 1},
        {"m_Zub_Systemtrenner", 0}, {"m_Zub_Systemtrenner_ArtNr", "ST-1"},
        {"m_Zub_Schlamm_Anordnung", 2}, {"m_Zub_Schlamm_ArtNr_m_value", "SA-65", 1},
        {"m_Zub_Schlamm_ArtNr_m_value", "SA-65", 2}, {"m_Zub_Schlamm_ArtNr_m_value", "SA-65", 3},
        {"m_Zub_SchlammIso", 1}, {"m_Zub_SchlammIso_ArtNr_m_value", "SI-65", 1},
        {"m_Zub_SchlammIso_ArtNr_m_value", "SI-65", 3},
        {"m_Zub_AbsAbsch_ArtNr_m_value", "MB-50", 1}, {"m_Zub_AbsAbsch_Anz_m_value", 2, 1},
        {"m_Zub_ZentrAbsch_ArtNr_m_value", "ZA-50", 2}, {"m_Zub_ZentrAbsch_Anz_m_value", 1, 2},
        {"m_Zub_Lufttopf_ArtNr_m_value", "LT-1", 1}, {"m_Zub_Lufttopf_Anz_m_value", 0, 1}};
    // The reference stays valid for the rest of the program because the list is static.
    return w;
}

// Two plain vessels, content entered as a whole, no chiller capacities, a plain make-up unit.
const QList<Feldwert>& Typberichtsfixture::KälteGefäße()
{
    // No indexed capacity entries are given, and the group (3) has no row in [Gruppen MAG].
    // m_Zub_Schlamm_Anordnung 0 and m_Zub_SchlammIso 0 pair with no dirt-separator article
    // numbers.
    static const QList<Feldwert> w{
        {"m_AnordnungMAG", 0}, {"Sum_Waermeleistung", 0.0}, {"m_Leist_ges", 0.0},
        {"m_EinbringBreite", 800.0}, {"m_EinbringHoehe", 2400.0}, {"Sum_V_Anlage", 0.0},
        {"m_LaengeDN50", 0.0}, {"m_VolAnlage", 3200.0},
        {"m_Temp_Vorl", 14.0}, {"m_Temp_Rückl", 20.0}, {"m_Temp_Umgeb", 40.0}, {"m_FrostZusatz", 0.0},
        {"m_p_stat", 2.0}, {"m_p_dyn", 0.0}, {"m_p_SV", 4.0}, {"m_ArtDruckhaltung", 0}, {"m_p_soll", 2.5},
        {"m_r_af", 0.87}, {"m_r_pVordruck", 2.2}, {"m_r_pend", 3.5}, {"m_r_vaus", 28.0},
        {"m_Wasservorlage", 16.0}, {"m_r_vauf", 44.0}, {"m_r_pfak", 0.49}, {"m_r_vges", 280.0},
        {"m_GefaessGruppe", 3}, {"m_GefaessAnzahl", 2}, {"m_SteuerbehAnzahl", 0}, {"m_GefaessArtNr", "MAG-140"},
        {"m_ZubehörSteuerung", 0},
        // A count is a whole number, half to even.
        {"m_Zub_SichVentil_ArtNr", "SV-6"}, {"m_Zub_SichVentil_Anz", 1.5},
        {"m_Zub_KappV_Beh_ArtNr", "KV-1"}, {"m_Zub_KappV_Beh_Anz", 0},
        {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}, {"m_Zub_Nachspeise_Anz", 1},
        {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", "ST-1"}, {"m_Zub_Schlamm_Anordnung", 0},
        {"m_Zub_SchlammIso", 0}};
    return w;
}

const QList<Feldwert>& Typberichtsfixture::Trinkwasser()
{
    // Uses its own keys (m_Temp_Betr, m_p_anf, m_r_p_vor) and has no group, controller or make-up
    // entries. TW-25 is one of the two articles that the article SQL gives a dimension row with
    // insertion text 1.
    static const QList<Feldwert> w{
        {"m_VolAnlage", 750.0}, {"m_Temp_Betr", 60.0}, {"m_p_SV", 10.0}, {"m_p_anf", 4.0},
        {"m_r_af", 1.71}, {"m_r_p_vor", 3.8}, {"m_r_pend", 9.0}, {"m_r_pfak", 0.52}, {"m_r_vaus", 13.0},
        {"m_r_vges", 25.0}, {"m_EinbringBreite", 700.0}, {"m_EinbringHoehe", 2200.0},
        {"m_GefaessArtNr", "TW-25"}, {"m_GefaessAnzahl", 1}, {"m_Zub_SichVentil_ArtNr", "SVT-10"},
        {"m_Zub_KappV_Beh_ArtNr", "KV-T"}, {"m_Zub_KappV_Beh_Anz", 2}};
    return w;
}

const QList<Feldwert>& Typberichtsfixture::Druckerhöhung()
{
    // A volume flow, switching frequency and switch-on pressure stand in place of temperatures and
    // capacities. DE-300 carries long text 6, and its cap valve KV-D is listed once.
    static const QList<Feldwert> w{
        {"m_MaxVolStrom", 123.45}, {"m_Schalthäufigkeit", 12.0}, {"m_p_Einschalt", 3.5}, {"m_p_SV", 5.0},
        {"m_r_pfak", 0.45}, {"m_r_p_vor", 3.3}, {"m_r_VolNutz", 248.0}, {"m_r_vges", 600.0},
        {"m_EinbringBreite", 900.0}, {"m_EinbringHoehe", 2500.0}, {"m_GefaessArtNr", "DE-300"},
        {"m_GefaessAnzahl", 2}, {"m_Zub_KappV_Beh_ArtNr", "KV-D"}, {"m_Zub_KappV_Beh_Anz", 1}};
    return w;
}
