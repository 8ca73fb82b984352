/*
 * Builds water-plant test cases (drinking water, pressure boosting, solar) from the article SQLite
 * database. Each query opens a named read-only connection, passes every row to a callback and
 * removes the connection again. Gruppen and SolarVorlagebehälter look up vessel groups and
 * articles. Gefäße, Speicher and Vorlage turn chosen values into name/value lists, which
 * Wasserkombinationen joins into one list per plant. Dxftexte and Wasserkombinationen keep their
 * results in function statics, so each reads the database only on its first call.
 */
#include "Wasseranlagen.h"
#include "support/Testpfade.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

namespace wasserschema {

namespace {

// A query's rows on the article database the program ships, read-only.
void Artikelabfrage(const QString& sql, const std::function<void(const QSqlQuery&)>& zeile)
{
    // A fixed connection name, removed at the end of each call, so the next call can add it again
    // without clashing.
    const QString verbindung = QStringLiteral("wasserschema_artikel");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
        db.setDatabaseName(ArtikelDbPfad());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // If the database will not open or the query fails, the callback is never called and
        // callers keep their default results.
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql))
                while (q.next())
                    zeile(q);
        }
    }
    QSqlDatabase::removeDatabase(verbindung);
}

// A vessel article: its number and content.
struct Gefäß {
    QString nr;
    int inhalt = 0;
};

// The groups the vessel page of a type offers (column of [Gruppen MAG]) with the largest vessel of
// each that the page lists for the type.
QList<QPair<int, Gefäß>> Gruppen(const char* spalte, bool solar)
{
    QList<QPair<int, Gefäß>> g;
    // %2 goes into both subqueries, so with solar set only vessels marked for solar plants count.
    // If two vessels have the same largest content, the smallest article number is taken.
    Artikelabfrage(QStringLiteral("SELECT m.Gruppe, "
                                  "(SELECT v.[Art Nr] FROM [Grunddaten Gefäße] v WHERE v.[Art Gr Berechn Prg] = m.Gruppe%2 "
                                  " ORDER BY v.[Inhalt in ltr] DESC, v.[Art Nr] LIMIT 1), "
                                  "(SELECT max(v.[Inhalt in ltr]) FROM [Grunddaten Gefäße] v WHERE v.[Art Gr Berechn Prg] = m.Gruppe%2) "
                                  "FROM [Gruppen MAG] m WHERE m.[%1] = -1 ORDER BY m.Gruppe")
                       .arg(QString::fromUtf8(spalte), solar ? QStringLiteral(" AND v.Solaranlage = -1") : QString()),
                   [&](const QSqlQuery& q) {
                       // A group with no matching vessel gets a null article number and is left
                       // out.
                       if (!q.value(1).isNull())
                           g << qMakePair(q.value(0).toInt(), Gefäß{q.value(1).toString(), q.value(2).toInt()});
                   });
    return g;
}

// The largest intermediate vessel released for solar plants.
QString SolarVorlagebehälter()
{
    // Stays empty when no vessel of group 40 is released for solar plants.
    QString nr;
    Artikelabfrage(QStringLiteral("SELECT [Art Nr] FROM [Grunddaten Gefäße] WHERE [Art Gr Berechn Prg] = 40 "
                                  "AND Solaranlage = -1 ORDER BY [Inhalt in ltr] DESC LIMIT 1"),
                   [&](const QSqlQuery& q) { nr = q.value(0).toString(); });
    return nr;
}

QList<Wert> Gefäße(int gruppe, int anzahl, const Gefäß& g)
{
    return {{"m_GefaessGruppe", gruppe},
            {"m_GefaessAnzahl", anzahl},
            {"m_GefaessInhalt", g.inhalt},
            {"m_GefaessArtNr", g.nr}};
}

QList<Wert> Speicher(int liter, int grad)
{
    return {{"m_VolAnlage", liter}, {"m_Temp_Betr", grad}};
}

// The choice of the intermediate vessel and its article (" " when none could be designed).
QList<Wert> Vorlage(bool gewählt, const QString& nr = QStringLiteral(" "))
{
    return {{"m_Zub_MitVorlagebehälter", gewählt ? 1 : 0}, {"m_Zub_Vorlagebeh_ArtNr", nr}};
}

}  // namespace

bool MitKappenventil(int gruppe)
{
    // Stays false when the group is unknown or the query returns nothing.
    bool mit = false;
    Artikelabfrage(QStringLiteral("SELECT AnzahlAbsperrventile FROM [Gruppen MAG] WHERE Gruppe = %1").arg(gruppe),
                   [&](const QSqlQuery& q) { mit = q.value(0).toInt() > 0; });
    return mit;
}

const QHash<QString, QString>& Dxftexte()
{
    // The lambda runs once, on the first call. If an article number appears twice, the later row
    // replaces the earlier.
    static const QHash<QString, QString> texte = [] {
        QHash<QString, QString> t;
        Artikelabfrage(QStringLiteral("SELECT artikelnr, dxfText FROM Artikel_Zusatz"),
                       [&](const QSqlQuery& q) { t.insert(q.value(0).toString(), q.value(1).toString()); });
        return t;
    }();
    return texte;
}

const QList<Wasseranlage>& Wasserkombinationen()
{
    static const QList<Wasseranlage> alle = [] {
        QList<Wasseranlage> k;
        // Two cases per group, with one and with two vessels; group 18 with article 41801 would
        // give "Trinkwasser Gruppe 18 1 x 41801" and "... 2 x 41801".
        for (const auto& [gruppe, gefäß] : Gruppen("Trinkwasser", false))
            for (int n : {1, 2})
                k << Wasseranlage{QStringLiteral("Trinkwasser Gruppe %1 %2 x %3").arg(gruppe).arg(n).arg(gefäß.nr), QStringLiteral("Tr"),
                                  Speicher(800, 60) + Gefäße(gruppe, n, gefäß)};
        // (and group 16, which an article database of its own may release for pressure boosting)
        QList<QPair<int, Gefäß>> druckerhöhung = Gruppen("Druckerhöhung", false);
        // Adds group 16 only when the database does not list it, so group 16 never appears twice.
        if (std::none_of(druckerhöhung.begin(), druckerhöhung.end(), [](const auto& g) { return g.first == 16; }))
            druckerhöhung << qMakePair(16, Gefäß{QStringLiteral("41603"), 300});
        for (const auto& [gruppe, gefäß] : druckerhöhung)
            for (int n : {1, 2})
                k << Wasseranlage{QStringLiteral("Druckerhoehung Gruppe %1 %2 x %3").arg(gruppe).arg(n).arg(gefäß.nr),
                                  QStringLiteral("Dr"), QList<Wert>{{"m_MaxVolStrom", 4.0}} + Gefäße(gruppe, n, gefäß)};
        const QString vorlage = SolarVorlagebehälter();
        for (const auto& [gruppe, gefäß] : Gruppen("Solar", true))
            for (int n : {1, 2, 3, 4, 10}) {
                const QString name = QStringLiteral("Solar Gruppe %1 %2 x %3").arg(gruppe).arg(n).arg(gefäß.nr);
                k << Wasseranlage{name, QStringLiteral("So"), Gefäße(gruppe, n, gefäß) + Vorlage(false)};
                k << Wasseranlage{name + QStringLiteral(" Vorlage ") + vorlage, QStringLiteral("So"),
                                  Gefäße(gruppe, n, gefäß) + Vorlage(true, vorlage)};
            }
        // an intermediate vessel chosen, none of which fits the plant
        k << Wasseranlage{QStringLiteral("Solar Vorlage nicht ausgelegt"), QStringLiteral("So"),
                          Gefäße(21, 2, {QStringLiteral("42105"), 80}) + Vorlage(true)};
        // Built once per program run; later calls return the same list.
        return k;
    }();
    return alle;
}

Wasseranlage SolarMitVorlagebehälter()
{
    return {QStringLiteral("Solar 4 x MAG 80 mit VB 80"), QStringLiteral("So"),
            Gefäße(21, 4, {QStringLiteral("42105"), 80}) + Vorlage(true, QStringLiteral("44004"))};
}

Wasseranlage TrinkwasserMitZweiGefäßen()
{
    return {QStringLiteral("Trinkwasser 3000 l 2 x MAG 300"), QStringLiteral("Tr"),
            Speicher(3000, 70) + Gefäße(18, 2, {QStringLiteral("41801"), 300})};
}

}  // namespace wasserschema
