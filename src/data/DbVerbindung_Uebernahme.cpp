// The take-in of a file from outside: its tables copied into a database of our own schema in
// memory, and the reasons for a row that schema refuses.
#include "data/DbVerbindung.h"

#include "data/DbVerbindung_Intern.h"
#include "data/Instanzsperre.h"
#include "data/JetDialekt.h"
#include "data/Kennwort.h"
#include "data/Schemapruefung.h"
#include "base/AllgFunktionen.h"

#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>

namespace {

using DbVerbindungIntern::abschirmen;
using DbVerbindungIntern::setzeFehler;
using DbVerbindungIntern::sqliteHandle;
using DbVerbindungIntern::text;
using DbVerbindungIntern::verbindungszähler;
using Schemapruefung::lesebefund;
using Schemapruefung::ohneIndex;
using Schemapruefung::zeilenwort;
using Schemapruefung::zuGroß;
using Schemapruefung::zuGroßAn;
using Abweisung = DbVerbindung::Abweisung;

QSqlError sqliteFehler(sqlite3* h)
{
    return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(h)), QSqlError::StatementError,
                     QString::number(sqlite3_extended_errcode(h)));
}

// A value of the row as it appears in a reason.
QString wertText(sqlite3_stmt* zeile, int spalte)
{
    if (sqlite3_column_type(zeile, spalte) == SQLITE_NULL)
        return QStringLiteral("NULL");
    if (sqlite3_column_type(zeile, spalte) == SQLITE_BLOB)
        return QStringLiteral("BLOB");
    return Auszug(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(zeile, spalte))), 20);
}

// The columns of t that SQLite names in the message of a failed constraint ("UNIQUE constraint
// failed: T.a, T.b"), as indexes into t.spalten; a column name may hold ", " itself.
QList<int> genannteSpalten(const Schemaerwartung::Tabelle& t, const QString& meldung)
{
    QList<int> spalten;
    qsizetype ab = meldung.indexOf(QStringLiteral(": "));
    if (ab < 0)
        return spalten;
    ab += 2;
    const QString vor = t.name + QLatin1Char('.');
    while (ab < meldung.size()) {
        if (meldung.mid(ab, vor.size()).compare(vor, Qt::CaseInsensitive) != 0)
            break;
        ab += vor.size();
        int beste = -1;
        for (int i = 0; i < t.spalten.size(); ++i) {
            const QString& name = t.spalten.at(i).first;
            if (meldung.mid(ab, name.size()).compare(name, Qt::CaseInsensitive) == 0
                && (beste < 0 || name.size() > t.spalten.at(beste).first.size()))
                beste = i;
        }
        if (beste < 0)
            break;
        spalten << beste;
        ab += t.spalten.at(beste).first.size() + 2;
    }
    return spalten;
}

// The column a failed CHECK constraint is about: the column its expression begins with.
int geprüfteSpalte(const Schemaerwartung::Tabelle& t, const QString& meldung)
{
    const qsizetype ab = meldung.indexOf(QStringLiteral(": "));
    const QString ausdruck = ab < 0 ? QString() : meldung.mid(ab + 2);
    int beste = -1;
    for (int i = 0; i < t.spalten.size(); ++i) {
        const QString& name = t.spalten.at(i).first;
        if ((ausdruck.startsWith(name, Qt::CaseInsensitive) || ausdruck.startsWith(JetDialekt::Name(name), Qt::CaseInsensitive))
            && (beste < 0 || name.size() > t.spalten.at(beste).first.size()))
            beste = i;
    }
    return beste;
}

// Why our schema does not take the row of zeile (the source's columns in the order of
// t.spalten): from the error of its insert into the copy.
QString abgelehnteZeile(sqlite3* kopie, const Schemaerwartung::Tabelle& t, sqlite3_stmt* zeile)
{
    const QString meldung = QString::fromUtf8(sqlite3_errmsg(kopie));
    const int namensspalte = int(std::find_if(t.spalten.cbegin(), t.spalten.cend(),
                                              [&t](const auto& s) { return s.first == t.zeilenname; })
                                 - t.spalten.cbegin());
    const QString zeilenworte =
        namensspalte < t.spalten.size() && sqlite3_column_type(zeile, namensspalte) != SQLITE_NULL
            ? zeilenwort(t, wertText(zeile, namensspalte))
            : QString();
    const auto fertig = [](QString grund) { return grund.replace(QStringLiteral("  "), QStringLiteral(" ")); };
    switch (sqlite3_extended_errcode(kopie)) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: {
        const QList<int> schlüssel = genannteSpalten(t, meldung);
        if (schlüssel.size() == 1 && t.artikel && t.spalten.at(schlüssel.first()).first == t.zeilenname)
            return text(3500, {wertText(zeile, schlüssel.first()), JetDialekt::Name(t.name), JetDialekt::Name(t.zeilenname)});
        QStringList namen, werte;
        for (const int i : schlüssel) {
            namen << JetDialekt::Name(t.spalten.at(i).first);
            werte << wertText(zeile, i);
        }
        return text(3501, {JetDialekt::Name(t.name), namen.join(QStringLiteral(", ")), werte.join(QStringLiteral(", "))});
    }
    case SQLITE_CONSTRAINT_NOTNULL:
        if (const QList<int> spalte = genannteSpalten(t, meldung); !spalte.isEmpty())
            return fertig(text(3502, {JetDialekt::Name(t.spalten.at(spalte.first()).first), JetDialekt::Name(t.name), zeilenworte}));
        break;
    case SQLITE_CONSTRAINT_CHECK:
        if (const int spalte = geprüfteSpalte(t, meldung); spalte >= 0)
            return fertig(text(3503, {JetDialekt::Name(t.spalten.at(spalte).first), JetDialekt::Name(t.name), zeilenworte,
                                      wertText(zeile, spalte)}));
        break;
    default: break;
    }
    const QSqlError fehler = sqliteFehler(kopie);
    if (DbVerbindung::Vorübergehend(fehler))
        return DbVerbindung::Grund(fehler);
    return fertig(text(3709, {JetDialekt::Name(t.name), zeilenworte}));
}

// A statement of the copy, finalized when it goes.
struct Anweisung {
    sqlite3_stmt* s = nullptr;
    Anweisung(sqlite3* h, const QString& sql) { sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &s, nullptr); }
    ~Anweisung() { sqlite3_finalize(s); }
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;
};

// Copies the tables of schema from quelle into kopie (its tables made, a transaction open):
// empty, or why a row is not taken.
QString kopiere(const QSqlDatabase& quelldb, sqlite3* quelle, sqlite3* kopie, const Schemaerwartung& schema, Abweisung& art)
{
    for (const Schemaerwartung::Tabelle& t : schema.tabellen) {
        QStringList spalten, platz;
        for (const auto& s : t.spalten) {
            spalten << JetDialekt::Name(s.first);
            platz << QStringLiteral("?");
        }
        const QString liste = spalten.join(QStringLiteral(", "));
        const Anweisung lesen(quelle, QStringLiteral("SELECT %1 FROM %2").arg(liste, ohneIndex(t)));
        if (!lesen.s)
            return DbVerbindung::Grund(sqliteFehler(quelle));
        const Anweisung schreiben(
            kopie, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(JetDialekt::Name(t.name), liste, platz.join(QStringLiteral(", "))));
        if (!schreiben.s)
            return DbVerbindung::Grund(sqliteFehler(kopie));
        qint64 gelesen = 0;
        int schritt = SQLITE_ROW;
        while ((schritt = sqlite3_step(lesen.s)) == SQLITE_ROW) {
            for (int i = 0; i < int(t.spalten.size()); ++i) {
                sqlite3_value* wert = sqlite3_column_value(lesen.s, i);
                // Any value other than 0 is true, and true is -1, as the program reads truth.
                if (t.spalten.at(i).second.typ == Spaltentyp::Boolean && sqlite3_value_type(wert) != SQLITE_NULL)
                    sqlite3_bind_int(schreiben.s, i + 1, sqlite3_value_double(wert) != 0 ? -1 : 0);
                else
                    sqlite3_bind_value(schreiben.s, i + 1, wert);
            }
            if (sqlite3_step(schreiben.s) != SQLITE_DONE)
                return abgelehnteZeile(kopie, t, lesen.s);
            sqlite3_reset(schreiben.s);
            ++gelesen;
        }
        if (schritt == SQLITE_DONE)
            continue;
        const QSqlError fehler = sqliteFehler(quelle);
        if (zuGroß(fehler)) {
            // The column that cannot be read in that row.
            QSqlQuery q(quelldb);
            for (const auto& s : t.spalten)
                if (!q.exec(QStringLiteral("SELECT %1 FROM %2 LIMIT 1 OFFSET %3").arg(JetDialekt::Name(s.first), ohneIndex(t)).arg(gelesen))
                    && zuGroß(q.lastError()))
                    return zuGroßAn(quelldb, t, s.first, gelesen);
        }
        return lesebefund(quelldb, fehler, art);
    }
    return {};
}

}  // namespace

std::shared_ptr<DbVerbindung> DbVerbindung::Übernehmen(const DbVerbindung& quelle, const QString& ddl,
                                                      const Schemaerwartung& schema, QString* fehler, Abweisung* art)
{
    Abweisung wie = Abweisung::Inhalt;
    std::shared_ptr<DbVerbindung> v(new DbVerbindung);
    v->m_name = QStringLiteral("kelvor_db_%1").arg(++verbindungszähler());
    v->m_pfad = quelle.m_pfad;
    v->m_schluessel = QStringLiteral("kopie:") + v->m_name;
    v->m_nurLesen = true;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), v->m_name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    sqlite3* h = db.open() && abschirmen(db) ? sqliteHandle(db) : nullptr;
    sqlite3* q = sqliteHandle(quelle.db());
    if (!h || !q) {
        setzeFehler(fehler, text(3162));
        return {};
    }
    QString grund;
    if (sqlite3_exec(h, ddl.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK
        || (!quelle.m_passwort.isEmpty() && !Kennwort::Setzen(db, quelle.m_passwort))
        || sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        grund = Grund(sqliteFehler(h));
    if (grund.isEmpty())
        grund = kopiere(quelle.db(), q, h, schema, wie);
    if (grund.isEmpty() && (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK
                            || sqlite3_exec(h, "PRAGMA query_only = ON", nullptr, nullptr, nullptr) != SQLITE_OK))
        grund = Grund(sqliteFehler(h));
    if (!grund.isEmpty()) {
        setzeFehler(fehler, grund);
        if (art)
            *art = wie;
        return {};
    }
    v->m_passwort = quelle.m_passwort;
    qCDebug(lcDatenbank).noquote() << "übernommen:" << quelle.m_pfad;
    return v;
}
