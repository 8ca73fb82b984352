/*
 * Sets up the project tests' program folder and reads its SQLite files back as text. SetUp resets
 * the program state, points the data and temp paths into the temporary folder, builds the project
 * database there and installs the answering file dialog; TearDown removes the dialog again. The
 * readers open a file read-only over a connection of their own and turn each row into one line of
 * quoted values, so tests compare database contents as string lists. The transfer-file builders
 * produce the tab-separated CP 1252 lines that imports read.
 */
#include "ProjekteFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "data/Sicherungsdatei.h"
#include "data/Tabellenaufbau.h"
#include "base/Programmzustand.h"
#include "support/Arbeitsdateien.h"
#include "support/TransferProtokoll.h"

namespace {

// Runs f on a connection of its own to the file.
template <typename F>
void mitVerbindung(const QString& pfad, F f)
{
    static int zähler = 0;
    // Each call gets a new connection name, so repeated or nested calls never reuse a name Qt
    // still holds.
    const QString name = QStringLiteral("projekte_test%1").arg(++zähler);
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(pfad);
        // Read-only, so reading a file for comparison cannot change it.
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // A failed open only fails the test; f still runs, and its queries then yield no rows.
        EXPECT_TRUE(d.open()) << d.lastError().text().toStdString();
        f(d);
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QStringList tabellen(QSqlDatabase& d)
{
    QStringList t;
    // Sorted by name, so two databases with the same tables list them in the same order.
    QSqlQuery q(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), d);
    while (q.next())
        t << q.value(0).toString();
    return t;
}

QStringList spalten(QSqlDatabase& d, const QString& tabelle)
{
    QStringList s;
    // Column 1 of table_info is the column's name.
    QSqlQuery q(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabelle), d);
    while (q.next())
        s << q.value(1).toString();
    return s;
}

// One line per row: the table, then the quoted values of the columns.
QStringList zeilenVon(QSqlDatabase& d, const QString& tabelle, const QStringList& spaltenliste, const QString& wo)
{
    QStringList teile;
    for (const QString& s : spaltenliste)
        teile << QStringLiteral("quote(\"%1\")").arg(s);
    QSqlQuery q(d);
    // Each row becomes one string of quote() values joined by '|', so the integer 1 and the text
    // '1' stay different; columns a and b holding 1 and 'x' in table T give "T:1|'x'". The
    // condition wo goes in verbatim before ORDER BY.
    q.prepare(QStringLiteral("SELECT %1 FROM \"%2\" %3 ORDER BY rowid").arg(teile.join(QStringLiteral(" || '|' || ")), tabelle, wo));
    QStringList aus;
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next())
        aus << tabelle + QLatin1Char(':') + q.value(0).toString();
    return aus;
}

}  // namespace

std::string texte(const MeldungsRecorder& r)
{
    std::string s;
    for (const MeldungsBox& b : r.boxen)
        s += std::to_string(b.art) + ": " + b.text.toStdString() + "\n";
    return s;
}

void Projekte::SetUp()
{
    // Reset first, so no path or setting from an earlier test survives.
    zustandZuruecksetzen();
    ASSERT_TRUE(ordner.isValid());
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("Daten")));
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("tmp")));
    Programmzustand& z = zustand();
    z.Datenpfad = ordner.path();
    z.TempOrdner = ordner.filePath(QStringLiteral("tmp"));
    z.ProjektDatenbankName = QStringLiteral("Projektverwaltung.db");
    z.ArtikelDatenbankName = QStringLiteral("Artikeld.db");
    db = ordner.filePath(QStringLiteral("Daten/Projektverwaltung.db"));
    z.Projekt_Data_Source = db;
    z.Artikel_Data_Source = ordner.filePath(QStringLiteral("Daten/Artikeld.db"));
    // The paths must be set before this, because the database is built at db.
    BaueProjektdatenbank(db);
    setzeDateiDialog(&dateiwahl);
}

void Projekte::TearDown()
{
    // The dialog is a member of the fixture, so the seam must not keep pointing at it after the
    // test.
    setzeDateiDialog(nullptr);
}

void Projekte::projekt(const QString& nr, const QString& art, const Werte& projektfelder, const Werte& parameter)
{
    LegeProjektAn(nr, art, projektfelder, parameter);
}

void Projekte::zapfstelle(const QString& nr, int gruppe, const Werte& felder)
{
    FuegeZeileEin(Tabelle::SpeicherBedarfsKz,
                  Werte{{Tabelle::ProjektNr, nr}, {QStringLiteral("WohnungsgruppenNr"), gruppe}} + felder);
}

QStringList Projekte::inhalt(const QString& pfad)
{
    QStringList aus;
    mitVerbindung(pfad, [&aus](QSqlDatabase& d) {
        // Schema lines come first, so a difference in structure shows apart from a difference in
        // rows.
        QSqlQuery schema(QStringLiteral("SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM sqlite_master "
                                        "ORDER BY type, name"), d);
        while (schema.next())
            aus << schema.value(0).toString();
        for (const QString& t : tabellen(d))
            aus += zeilenVon(d, t, spalten(d, t), QString());
    });
    return aus;
}

QStringList Projekte::projektinhalt(const QString& nr) const
{
    return projektinhalte({nr}).value(nr);
}

QMap<QString, QStringList> Projekte::projektinhalte(const QStringList& nummern) const
{
    QMap<QString, QStringList> aus;
    mitVerbindung(db, [&](QSqlDatabase& d) {
        for (const QString& t : Tabellenaufbau::Tabellen()) {
            const QStringList s = spalten(d, t);
            if (!s.contains(Tabelle::ProjektNr))
                continue;
            // ProjektKey is a counter, so it is left out; projects copied or re-imported then
            // compare equal row for row.
            QStringList ohneZähler = s;
            ohneZähler.removeAll(QStringLiteral("ProjektKey"));
            for (const QString& nr : nummern) {
                QString n = nr;
                // Quotes are doubled for the SQL literal: a number O'B becomes 'O''B'.
                n.replace(QLatin1Char('\''), QLatin1String("''"));
                aus[nr] += zeilenVon(d, t, ohneZähler, QStringLiteral("WHERE \"Projekt Nr\" = '%1'").arg(n));
            }
        }
    });
    return aus;
}

QStringList Projekte::nummern() const
{
    QStringList n;
    mitVerbindung(db, [&n](QSqlDatabase& d) {
        QSqlQuery q(QStringLiteral("SELECT \"Projekt Nr\" FROM ProjekteTabelle ORDER BY \"Projekt Nr\""), d);
        while (q.next())
            n << q.value(0).toString();
    });
    return n;
}

QString Projekte::datei(const QString& name, const QByteArray& inhalt) const
{
    const QString pfad = ordner.filePath(name);
    QFile f(pfad);
    // A failed open only fails the test; the path is still returned.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    return pfad;
}

QByteArray Projekte::zeilen(const Zeilen& z)
{
    QByteArray b;
    // A pair such as {"Projekt Nr", "7"} becomes "Projekt Nr\t7\t\r\n".
    for (const auto& [k, w] : z)
        b += Sicherungsdatei::NachCp1252(QString::fromUtf8(k)) + '\t' + Sicherungsdatei::NachCp1252(QString::fromUtf8(w))
             + "\t\r\n";
    return b;
}

Zeilen Projekte::projektZeilen(const char* nr, const char* art, const char* bauherr, const Zeilen& parameter)
{
    Zeilen z{{"$BEGIN$", "$PROJEKT$"}, {"$BEGIN$", "$TABELLE$"}, {"Projekt Nr", nr},
             {"Projektart", art},      {"Bauherr", bauherr},     {"$ENDE$", "$TABELLE$"}};
    // The parameter block is written when lines are given or the type has a parameter table.
    if (!parameter.isEmpty() || !Tabellenaufbau::Parametertabelle(QString::fromUtf8(art)).isEmpty())
        z += Zeilen{{"$BEGIN$", "$TABELLE$"}, {"Projekt Nr", nr}} + parameter + Zeilen{{"$ENDE$", "$TABELLE$"}};
    return z + Zeilen{{"$ENDE$", "$PROJEKT$"}};
}

QStringList Projekte::tempDateien() const
{
    return QDir(zustand().TempOrdner).entryList(QDir::Files) + Arbeitsdateien();
}
