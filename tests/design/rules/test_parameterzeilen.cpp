/*
 * For each of six parameter classes, a fresh set of data-object databases is built and the current
 * project is set to "V-1". An object of the class is then created and initialised, and it is
 * destroyed when durchDasObjekt returns; the tests then read the row the object left. The first
 * test compares every column of a new project with the defaults in Parameterklassen. The second
 * test first stores 1.23456 in every SINGLE column and checks which columns come back rounded to
 * one or two decimals. The Parameterklassen list drives both tests, one class after the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "design/cooling/GlobDatenKaelte.h"
#include "design/heating/GlobDatenHeizung.h"
#include "design/solar/GlobDatenSolar.h"
#include "design/storage_heater/GlobDatenSpeicher.h"
#include "design/water_pressure/GlobDatenDruck.h"
#include "design/water_pressure/GlobDatenTrinkw.h"
#include "base/Programmzustand.h"
#include "support/Datenobjektdatenbanken.h"
#include "support/MeldungsRecorder.h"

// What the row of each data class holds once the object is released: the values of a new project
// in every column, and which Single columns lose decimals on the way through the object.
namespace {

// tabelle names the table that holds the class's row; neu builds a new object of the class.
struct Parameterklasse {
    const char* tabelle;
    std::function<std::unique_ptr<GlobDaten>()> neu;
    // The columns of a new project's row that hold neither 0 (numbers, Booleans) nor one blank
    // (texts).
    std::map<QString, double> vorgaben;
    // The Single columns rounded to one and to two decimals on loading; the others keep all.
    QStringList eineStelle, zweiStellen;
};

// Factory that the table entries store in Parameterklasse::neu.
template <class T>
std::unique_ptr<GlobDaten> neuesObjekt()
{
    return std::make_unique<T>();
}

// Pressure columns rounded to one decimal; heating, cooling and solar add their own columns to
// this list.
const QStringList druckEine = {QStringLiteral("p statisch"), QStringLiteral("p dynamisch"),
                               QStringLiteral("p Sicherheitsventil"), QStringLiteral("Anfangsdruck"),
                               QStringLiteral("Enddruck")};
const QStringList ausdehnungUndDruckfaktor = {QStringLiteral("Ausdehnungsfaktor"), QStringLiteral("Druckfaktor")};
// Defaults that every class's row holds.
const std::map<QString, double> gefäßVorgaben = {{QStringLiteral("Türbreite"), 1000}, {QStringLiteral("Raumhöhe"), 2000},
                                         {QStringLiteral("Behälteranzahl"), 1}};

// std::map::insert skips keys that already exist, so on a duplicate key the entry from a wins: no
// class list can override the three shared defaults.
std::map<QString, double> mit(std::map<QString, double> a, const std::map<QString, double>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// The storage-heater entry has empty rounding lists, so all of its SINGLE columns must keep
// 1.23456.
const std::vector<Parameterklasse> Parameterklassen = {
    {"Heizungsparameter", neuesObjekt<GlobDatenHeizung>,
     mit(gefäßVorgaben, {{QStringLiteral("Beheizung direkt"), -1},
                 {QStringLiteral("tiefliegende Zentrale"), -1},
                 {QStringLiteral("Gesamtabsicherung"), -1},
                 {QStringLiteral("AnordnungMAG Zulaufseitig Pumpe"), -1},
                 {QStringLiteral("Membran-SV"), -1},
                 {QStringLiteral("FesteMembran"), -1},
                 {QStringLiteral("KonstGaspolster"), -1},
                 {QStringLiteral("GesamtwärmeleistungQ"), 3},
                 {QStringLiteral("Primärtemperatur"), 5},
                 {QStringLiteral("Vorlauftemperatur"), 30},
                 {QStringLiteral("Ruecklauftemp"), 10},
                 {QStringLiteral("p statisch"), 1},
                 {QStringLiteral("p Sicherheitsventil"), 2.5},
                 {QStringLiteral("p Soll"), 1.7},
                 {QStringLiteral("Wasservorlage"), 3},
                 {QStringLiteral("SteuerbehAnzahl"), 1},
                 {QStringLiteral("Mangelsicherung"), 1},
                 {QStringLiteral("Systemtrenner"), 1},
                 {QStringLiteral("SchlammabschIso"), 1}}),
     druckEine + QStringList{QStringLiteral("p Soll"), QStringLiteral("pExtra"), QStringLiteral("Gebäudehöhe"),
                             QStringLiteral("Sattdampfdruck")},
     ausdehnungUndDruckfaktor},
    {"Kälteparameter", neuesObjekt<GlobDatenKälte>,
     mit(gefäßVorgaben, {{QStringLiteral("AnordnungMAG Zulaufseitig Pumpe"), -1},
                 {QStringLiteral("FesteMembran"), -1},
                 {QStringLiteral("KonstGaspolster"), -1},
                 {QStringLiteral("GesamtwärmeleistungQ"), 3},
                 {QStringLiteral("p statisch"), 0.5},
                 {QStringLiteral("p Sicherheitsventil"), 2},
                 {QStringLiteral("p Soll"), 1.2},
                 {QStringLiteral("Wasservorlage"), 3},
                 {QStringLiteral("SteuerbehAnzahl"), 1},
                 {QStringLiteral("Systemtrenner"), 1},
                 {QStringLiteral("SchlammabschIso"), 1}}),
     druckEine + QStringList{QStringLiteral("p Soll")}, ausdehnungUndDruckfaktor},
    {"Trinkwasserparameter", neuesObjekt<GlobDatenTrinkw>,
     mit(gefäßVorgaben, {{QStringLiteral("AnlagenvolumenSumme"), 50},
                 {QStringLiteral("Betriebstemperatur"), 60},
                 {QStringLiteral("Anfangsdruck"), 4},
                 {QStringLiteral("p Sicherheitsventil"), 10}}),
     {QStringLiteral("Anfangsdruck"), QStringLiteral("p Sicherheitsventil"), QStringLiteral("Vordruck"),
      QStringLiteral("Enddruck")},
     ausdehnungUndDruckfaktor},
    {"Druckerhöhungparameter", neuesObjekt<GlobDatenDruck>,
     mit(gefäßVorgaben, {{QStringLiteral("MaxVolumenstrom"), 0.1},
                 {QStringLiteral("Schalthäufigkeit"), 10},
                 {QStringLiteral("Einschaltdruck"), 1},
                 {QStringLiteral("Ausschaltdruck"), 1.5}}),
     {QStringLiteral("MaxVolumenstrom"), QStringLiteral("Einschaltdruck"), QStringLiteral("Ausschaltdruck"),
      QStringLiteral("Vordruck")},
     {QStringLiteral("Druckfaktor")}},
    {"SpeicherWasserwärmerparameter", neuesObjekt<GlobDatenSpeicher>,
     mit(gefäßVorgaben, {{QStringLiteral("Speichertemperatur"), 60}, {QStringLiteral("Vorlauftemperatur"), 70}}),
     {},
     {}},
    {"Solarparameter", neuesObjekt<GlobDatenSolar>,
     mit(gefäßVorgaben, {{QStringLiteral("AnordnungMAG Zulaufseitig Pumpe"), -1},
                 {QStringLiteral("Frostschutzzusatz"), 40},
                 {QStringLiteral("p statisch"), 1.5},
                 {QStringLiteral("p Sicherheitsventil"), 6},
                 {QStringLiteral("Wasservorlage"), 3},
                 {QStringLiteral("Kollektorvolumen"), 0.6},
                 {QStringLiteral("VolRohreUeberWTGesamt"), 1.5}}),
     druckEine + QStringList{QStringLiteral("Vordruck")}, ausdehnungUndDruckfaktor},
};

// rec is never emptied inside a test, so a message from one class also fails the check for every
// later class in the same test.
class Parameterzeilen : public ::testing::Test {
protected:
    void SetUp() override { zustandZuruecksetzen(); }

    // Name and declared type of every column but the project number.
    std::vector<std::pair<QString, QString>> spalten(const QString& tabelle) const
    {
        std::vector<std::pair<QString, QString>> s;
        // One query joins "name:type" pairs with '|', for example "Türbreite:INTEGER|p
        // Soll:SINGLE". The pairs are split on '|' and then at the first ':', so a column name
        // that contains either sign would be split wrongly.
        const QStringList zeilen =
            db->projekt()
                .wert(QStringLiteral("SELECT group_concat(name || ':' || type, '|') FROM pragma_table_info('%1') "
                                     "WHERE name <> 'Projekt Nr'")
                          .arg(tabelle))
                .toString()
                .split(QLatin1Char('|'));
        for (const QString& z : zeilen)
            s.emplace_back(z.section(QLatin1Char(':'), 0, 0), z.section(QLatin1Char(':'), 1));
        return s;
    }
    QVariant feld(const QString& tabelle, const QString& spalte) const
    {
        // Reads the column from the row of project "V-1".
        return db->feld(tabelle, spalte, QStringLiteral("V-1"));
    }
    // Init and release, the row written back.
    void durchDasObjekt(const Parameterklasse& k)
    {
        // feld reads the row of "V-1", so this is made the current project before the object is
        // built.
        zustand().aktProjektnummer = QStringLiteral("V-1");
        std::unique_ptr<GlobDaten> g = k.neu();
        // Init must return 0; on failure ASSERT_EQ leaves this function early. g is destroyed at
        // the end of the function, and the row is read only after that.
        ASSERT_EQ(g->Init(), 0);
    }

    MeldungsRecorder rec;
    std::unique_ptr<Datenobjektdatenbanken> db;
};

TEST_F(Parameterzeilen, NeuesProjektSchreibtSeineVorgabenInJedeSpalte)
{
    for (const Parameterklasse& k : Parameterklassen) {
        const QString tabelle = QString::fromUtf8(k.tabelle);
        SCOPED_TRACE(k.tabelle);
        // The old databases are destroyed before the new ones are built, so each class starts from
        // a new set.
        db.reset();
        db = std::make_unique<Datenobjektdatenbanken>();
        durchDasObjekt(k);
        for (const auto& [spalte, typ] : spalten(tabelle)) {
            SCOPED_TRACE(spalte.toStdString());
            const QVariant v = feld(tabelle, spalte);
            const auto vorgabe = k.vorgaben.find(spalte);
            if (vorgabe != k.vorgaben.end())
                EXPECT_EQ(static_cast<float>(v.toDouble()), static_cast<float>(vorgabe->second));
            else if (typ.startsWith(QLatin1String("TEXT")))
                EXPECT_EQ(v.toString(), QStringLiteral(" "));
            else
                EXPECT_EQ(v.toDouble(), 0.0) << v.toString().toStdString();
        }
        EXPECT_TRUE(rec.boxen.isEmpty());
    }
}

TEST_F(Parameterzeilen, GeladeneSingleSpaltenBehaltenIhreStellen)
{
    // The same value that the INSERT below writes as the literal 1.23456.
    constexpr float gespeichert = 1.23456f;
    for (const Parameterklasse& k : Parameterklassen) {
        const QString tabelle = QString::fromUtf8(k.tabelle);
        SCOPED_TRACE(k.tabelle);
        db.reset();
        db = std::make_unique<Datenobjektdatenbanken>();
        QStringList singles;
        // Only columns whose declared type is exactly SINGLE take part.
        for (const auto& [spalte, typ] : spalten(tabelle))
            if (typ == QLatin1String("SINGLE"))
                singles << spalte;
        // With two SINGLE columns a and b, the statement becomes INSERT INTO "T" ("Projekt Nr",
        // "a", "b") VALUES ('V-1', 1.23456, 1.23456). It adds one ", 1.23456" for each column.
        ASSERT_TRUE(db->projekt().ausfuehren(
            {QStringLiteral("INSERT INTO \"%1\" (\"Projekt Nr\", \"%2\") VALUES ('V-1'%3)")
                 .arg(tabelle, singles.join(QLatin1String("\", \"")),
                      QStringLiteral(", 1.23456").repeated(singles.size()))}));
        // This time the object starts from the row just inserted, so the row read afterwards shows
        // what survived loading.
        durchDasObjekt(k);
        for (const QString& spalte : singles) {
            SCOPED_TRACE(spalte.toStdString());
            // 1.23456 gives 1.2 in one-decimal columns, 1.23 in two-decimal columns, and is
            // otherwise expected back unchanged as a float.
            const float erwartet = k.eineStelle.contains(spalte)     ? 1.2f
                                   : k.zweiStellen.contains(spalte) ? 1.23f
                                                                     : gespeichert;
            EXPECT_EQ(static_cast<float>(feld(tabelle, spalte).toDouble()), erwartet);
        }
        EXPECT_TRUE(rec.boxen.isEmpty());
    }
}

}  // namespace
