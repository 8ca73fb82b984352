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

// A statement of the copy, finalized when it goes.
struct Anweisung {
    sqlite3_stmt* s = nullptr;
    Anweisung(sqlite3* h, const QString& sql) { sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &s, nullptr); }
    ~Anweisung() { sqlite3_finalize(s); }
    Anweisung(const Anweisung&) = delete;
    Anweisung& operator=(const Anweisung&) = delete;
};

// Binds the value of column i of t in zeile (the source's columns in the order of t.spalten) to
// the parameter stelle of ziel, as the copy takes it.
void binde(sqlite3_stmt* ziel, int stelle, sqlite3_stmt* zeile, const Schemaerwartung::Tabelle& t, int i)
{
    sqlite3_value* wert = sqlite3_column_value(zeile, i);
    // Any value other than 0 is true, and true is -1, as the program reads truth.
    if (t.spalten.at(i).second.typ == Spaltentyp::Boolean && sqlite3_value_type(wert) != SQLITE_NULL)
        sqlite3_bind_int(ziel, stelle, sqlite3_value_double(wert) != 0 ? -1 : 0);
    else
        sqlite3_bind_value(ziel, stelle, wert);
}

// The index into t.spalten of the column name (as the copy spells it); -1 when it is none of them.
int spalteNamens(const Schemaerwartung::Tabelle& t, const QString& name)
{
    for (int i = 0; i < t.spalten.size(); ++i)
        if (t.spalten.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The texts of a row of t: its columns, and the insert of a row into the copy.
QString spaltenliste(const Schemaerwartung::Tabelle& t)
{
    QStringList spalten;
    for (const auto& s : t.spalten)
        spalten << JetDialekt::Name(s.first);
    return spalten.join(QStringLiteral(", "));
}

QString einfügen(const Schemaerwartung::Tabelle& t)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(JetDialekt::Name(t.name), spaltenliste(t),
             QStringList(t.spalten.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

// The first column of t, in the copy's order, that must hold a value and has none in zeile.
QList<int> leereSpalte(sqlite3* kopie, const Schemaerwartung::Tabelle& t, sqlite3_stmt* zeile)
{
    const Anweisung spalten(kopie, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE \"notnull\" ORDER BY cid"));
    if (!spalten.s)
        return {};
    const QByteArray tabelle = t.name.toUtf8();
    sqlite3_bind_text(spalten.s, 1, tabelle.constData(), int(tabelle.size()), SQLITE_STATIC);
    while (sqlite3_step(spalten.s) == SQLITE_ROW) {
        const int i = spalteNamens(t, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(spalten.s, 0))));
        if (i >= 0 && sqlite3_column_type(zeile, i) == SQLITE_NULL)
            return {i};
    }
    return {};
}

// The columns of a unique key of t in the copy whose values of zeile a row of the copy holds
// already, compared as the key compares them; empty when there is none.
QList<int> doppelterSchlüssel(sqlite3* kopie, const Schemaerwartung::Tabelle& t, sqlite3_stmt* zeile)
{
    const QByteArray tabelle = t.name.toUtf8();
    const Anweisung schlüssel(kopie, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" ORDER BY seq"));
    const Anweisung teile(kopie, QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(?) WHERE key ORDER BY seqno"));
    if (!schlüssel.s || !teile.s)
        return {};
    sqlite3_bind_text(schlüssel.s, 1, tabelle.constData(), int(tabelle.size()), SQLITE_STATIC);
    while (sqlite3_step(schlüssel.s) == SQLITE_ROW) {
        sqlite3_bind_value(teile.s, 1, sqlite3_column_value(schlüssel.s, 0));
        QList<int> spalten;
        QStringList bedingungen;
        bool ganz = true;
        while (sqlite3_step(teile.s) == SQLITE_ROW) {
            const int i = sqlite3_column_type(teile.s, 0) == SQLITE_NULL
                              ? -1
                              : spalteNamens(t, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(teile.s, 0))));
            ganz = ganz && i >= 0;
            if (!ganz)
                continue;
            bedingungen << QStringLiteral("%1 = ?%2 COLLATE %3")
                               .arg(JetDialekt::Name(t.spalten.at(i).first))
                               .arg(spalten.size() + 1)
                               .arg(JetDialekt::Name(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(teile.s, 1)))));
            spalten << i;
        }
        sqlite3_reset(teile.s);
        if (!ganz || spalten.isEmpty())
            continue;
        const Anweisung suchen(kopie, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                          .arg(JetDialekt::Name(t.name), bedingungen.join(QStringLiteral(" AND "))));
        if (!suchen.s)
            continue;
        for (int k = 0; k < spalten.size(); ++k)
            binde(suchen.s, k + 1, zeile, t, spalten.at(k));
        if (sqlite3_step(suchen.s) == SQLITE_ROW)
            return spalten;
    }
    return {};
}

// The column of t whose value in zeile a rule of the copy refuses: put in place of its own into a
// row of the source that the rules take, it is refused too; without such a row, the row of zeile
// is taken with no value in that column alone. -1 when no single value is found so. Every row
// tried is taken back.
int geprüfteSpalte(sqlite3* quelle, sqlite3* kopie, const Schemaerwartung::Tabelle& t, sqlite3_stmt* zeile)
{
    const Anweisung lesen(quelle, QStringLiteral("SELECT %1 FROM %2").arg(spaltenliste(t), ohneIndex(t)));
    const Anweisung schreiben(kopie, einfügen(t));
    if (!lesen.s || !schreiben.s || sqlite3_exec(kopie, "SAVEPOINT kelvor_probe", nullptr, nullptr, nullptr) != SQLITE_OK)
        return -1;
    // The result of the row of gut with the value of statt (none: NULL) in column anders.
    const auto versuch = [&](sqlite3_stmt* gut, int anders, sqlite3_stmt* statt) {
        for (int i = 0; i < int(t.spalten.size()); ++i) {
            if (i != anders)
                binde(schreiben.s, i + 1, gut, t, i);
            else if (statt)
                binde(schreiben.s, i + 1, statt, t, i);
            else
                sqlite3_bind_null(schreiben.s, i + 1);
        }
        const int ergebnis = sqlite3_step(schreiben.s) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(kopie);
        sqlite3_reset(schreiben.s);
        sqlite3_exec(kopie, "ROLLBACK TO kelvor_probe", nullptr, nullptr, nullptr);
        return ergebnis;
    };
    // Taken by the rules, though its key may be taken already.
    const auto genommen = [](int ergebnis) {
        return ergebnis == SQLITE_OK || ergebnis == SQLITE_CONSTRAINT_UNIQUE || ergebnis == SQLITE_CONSTRAINT_PRIMARYKEY;
    };
    int spalte = -1;
    bool verglichen = false;
    while (!verglichen && sqlite3_step(lesen.s) == SQLITE_ROW) {
        if (!genommen(versuch(lesen.s, -1, nullptr)))
            continue;
        verglichen = true;
        for (int i = 0; i < int(t.spalten.size()) && spalte < 0; ++i)
            if (versuch(lesen.s, i, zeile) == SQLITE_CONSTRAINT_CHECK)
                spalte = i;
    }
    for (int i = 0; !verglichen && i < int(t.spalten.size()) && spalte < 0; ++i)
        if (genommen(versuch(zeile, i, nullptr)))
            spalte = i;
    sqlite3_exec(kopie, "RELEASE kelvor_probe", nullptr, nullptr, nullptr);
    return spalte;
}

// Why our schema does not take the row of zeile (the source's columns in the order of
// t.spalten), read from quelle: from the kind of error of its insert into the copy and from the
// copy's own rules, keys and rows.
QString abgelehnteZeile(sqlite3* quelle, sqlite3* kopie, const Schemaerwartung::Tabelle& t, sqlite3_stmt* zeile)
{
    const QSqlError fehler = sqliteFehler(kopie);
    const int namensspalte = spalteNamens(t, t.zeilenname);
    const QString zeilenworte = namensspalte >= 0 && sqlite3_column_type(zeile, namensspalte) != SQLITE_NULL
                                    ? zeilenwort(t, wertText(zeile, namensspalte))
                                    : QString();
    const auto fertig = [](QString grund) { return grund.replace(QStringLiteral("  "), QStringLiteral(" ")); };
    switch (sqlite3_extended_errcode(kopie)) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: {
        const QList<int> schlüssel = doppelterSchlüssel(kopie, t, zeile);
        if (schlüssel.isEmpty())
            break;
        if (schlüssel.size() == 1 && t.artikel && schlüssel.first() == namensspalte)
            return text(3500, {wertText(zeile, schlüssel.first()), JetDialekt::Name(t.name), JetDialekt::Name(t.zeilenname)});
        QStringList namen, werte;
        for (const int i : schlüssel) {
            namen << JetDialekt::Name(t.spalten.at(i).first);
            werte << wertText(zeile, i);
        }
        return text(3501, {JetDialekt::Name(t.name), namen.join(QStringLiteral(", ")), werte.join(QStringLiteral(", "))});
    }
    case SQLITE_CONSTRAINT_NOTNULL:
        if (const QList<int> spalte = leereSpalte(kopie, t, zeile); !spalte.isEmpty())
            return fertig(text(3502, {JetDialekt::Name(t.spalten.at(spalte.first()).first), JetDialekt::Name(t.name), zeilenworte}));
        break;
    case SQLITE_CONSTRAINT_CHECK:
        if (const int spalte = geprüfteSpalte(quelle, kopie, t, zeile); spalte >= 0)
            return fertig(text(3503, {JetDialekt::Name(t.spalten.at(spalte).first), JetDialekt::Name(t.name), zeilenworte,
                                      wertText(zeile, spalte)}));
        break;
    default: break;
    }
    if (DbVerbindung::Vorübergehend(fehler))
        return DbVerbindung::Grund(fehler);
    return fertig(text(3709, {JetDialekt::Name(t.name), zeilenworte}));
}

// Copies the tables of schema from quelle into kopie (its tables made, a transaction open):
// empty, or why a row is not taken.
QString kopiere(const QSqlDatabase& quelldb, sqlite3* quelle, sqlite3* kopie, const Schemaerwartung& schema, Abweisung& art)
{
    for (const Schemaerwartung::Tabelle& t : schema.tabellen) {
        const Anweisung lesen(quelle, QStringLiteral("SELECT %1 FROM %2").arg(spaltenliste(t), ohneIndex(t)));
        if (!lesen.s)
            return DbVerbindung::Grund(sqliteFehler(quelle));
        const Anweisung schreiben(kopie, einfügen(t));
        if (!schreiben.s)
            return DbVerbindung::Grund(sqliteFehler(kopie));
        qint64 gelesen = 0;
        int schritt = SQLITE_ROW;
        while ((schritt = sqlite3_step(lesen.s)) == SQLITE_ROW) {
            for (int i = 0; i < int(t.spalten.size()); ++i)
                binde(schreiben.s, i + 1, lesen.s, t, i);
            if (sqlite3_step(schreiben.s) != SQLITE_DONE)
                return abgelehnteZeile(quelle, kopie, t, lesen.s);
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
