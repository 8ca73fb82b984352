#include "data/Schemapruefung.h"

#include "data/Arbeitsbudget.h"
#include "data/DbVerbindung_Intern.h"
#include "data/JetDialekt.h"
#include "data/Walinhalt.h"
#include "base/AllgFunktionen.h"
#include "base/Dateileser.h"

#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <optional>

namespace Schemapruefung {
namespace {

using Arbeitsbudget::SchritteJeAufruf;
using DbVerbindungIntern::abschirmen;
using DbVerbindungIntern::MaxAusdruckstiefe;
using DbVerbindungIntern::MaxLänge;
using DbVerbindungIntern::text;
using Abweisung = DbVerbindung::Abweisung;

// What a text of the file is to the program, as kelvor_text(wert, höchstens) answers it: read
// in bytes, as it is copied and read. A text with a NUL or with bytes that are no UTF-8 is none
// the program takes; one longer than höchstens characters (0: any) is too long, and so is one of
// more than four bytes a character allowed, before its bytes are looked at.
enum Textbefund { TextGut = 0, TextMitNull = 1, TextKeinUtf8 = 2, TextZuLang = 3 };

int textbefund(const unsigned char* p, qint64 bytes, qint64 höchstens)
{
    if (höchstens > 0 && bytes > 4 * höchstens)
        return TextZuLang;
    qint64 zeichen = 0;
    for (qint64 i = 0; i < bytes; ++zeichen) {
        const unsigned char c = p[i];
        if (c == 0)
            return TextMitNull;
        int folge = 0;
        char32_t wert = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xc2 && c <= 0xdf) {
            folge = 1;
            wert = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            folge = 2;
            wert = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            folge = 3;
            wert = c & 0x07;
        } else {
            return TextKeinUtf8;
        }
        if (i + folge >= bytes)
            return TextKeinUtf8;
        for (int k = 1; k <= folge; ++k) {
            if ((p[i + k] & 0xc0) != 0x80)
                return TextKeinUtf8;
            wert = wert << 6 | (p[i + k] & 0x3f);
        }
        // Overlong forms, surrogates and values beyond Unicode.
        const char32_t kleinster[] = {0, 0x80, 0x800, 0x10000};
        if (wert < kleinster[folge] || (wert >= 0xd800 && wert <= 0xdfff) || wert > 0x10ffff)
            return TextKeinUtf8;
        i += folge + 1;
    }
    return höchstens > 0 && zeichen > höchstens ? TextZuLang : TextGut;
}

// The condition under which a value of the column is none the program can read as its kind (a
// text of unsized kind longer than textHöchstens, when that is given); empty for a kind that
// takes anything.
QString unbrauchbar(const QString& spalte, const Spaltenart& art, int textHöchstens)
{
    const auto zahl = [&spalte](double von, double bis) {
        return QStringLiteral("typeof(%1) NOT IN ('integer', 'real', 'null') OR %1 < %2 OR %1 > %3")
            .arg(spalte, QString::number(von, 'g', 17), QString::number(bis, 'g', 17));
    };
    const QString keinText = QStringLiteral("typeof(%1) NOT IN ('text', 'null')").arg(spalte);
    const auto text = [&](int höchstens) {
        return keinText + QStringLiteral(" OR kelvor_text(%1, %2) <> 0").arg(spalte).arg(höchstens);
    };
    switch (art.typ) {
    case Spaltentyp::Boolean:
    case Spaltentyp::Long:
    case Spaltentyp::Counter: return zahl(-2147483648.0, 2147483647.0);
    case Spaltentyp::Byte: return zahl(0, 255);
    case Spaltentyp::Integer: return zahl(-32768, 32767);
    case Spaltentyp::Single: return zahl(-FLT_MAX, FLT_MAX);
    case Spaltentyp::Double: return zahl(-DBL_MAX, DBL_MAX);
    case Spaltentyp::Text: return text(art.laenge);
    case Spaltentyp::Memo: return text(std::max(textHöchstens, 0));
    case Spaltentyp::Datum: return text(0);
    case Spaltentyp::Unbekannt: break;
    }
    return {};
}

// The naming column of a table as a value, for a query's select list (NULL when there is none).
QString zeilenspalte(const Schemaerwartung::Tabelle& t)
{
    return t.zeilenname.isEmpty() ? QStringLiteral("NULL")
                                  : QStringLiteral("substr(CAST(%1 AS TEXT), 1, 40)").arg(JetDialekt::Name(t.zeilenname));
}

// A value of the table longer than SQLite reads on this connection: the first column whose
// reading fails, and the row it fails at (the first row too: then the statement fails at its
// first step). Empty when none fails so.
QString zuGroßerWert(const QSqlDatabase& db, const Schemaerwartung::Tabelle& t,
                     const QList<QPair<QString, QString>>& spalten)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    for (const auto& [spalte, bedingung] : spalten) {
        qint64 gelesen = 0;
        if (q.exec(QStringLiteral("SELECT (%1) FROM %2").arg(bedingung, ohneIndex(t))))
            while (q.next())
                ++gelesen;
        if (zuGroß(q.lastError()))
            return zuGroßAn(db, t, spalte, gelesen);
    }
    return {};
}

// Conditions joined by OR as a balanced tree, so that many stay within the depth of an expression.
QString oder(const QStringList& bedingungen, qsizetype von, qsizetype bis)
{
    if (bis - von == 1)
        return QLatin1Char('(') + bedingungen.at(von) + QLatin1Char(')');
    const qsizetype mitte = von + (bis - von) / 2;
    return QLatin1Char('(') + oder(bedingungen, von, mitte) + QStringLiteral(" OR ")
           + oder(bedingungen, mitte, bis) + QLatin1Char(')');
}

quint64 zahlAus(const uchar* p, int bytes)
{
    quint64 z = 0;
    for (int i = 0; i < bytes; ++i)
        z = z << 8 | p[i];
    return z;
}

// The reason for a check that has spent its budget.
QString budgetErschöpft()
{
    return text(3250, {VbVariant(qint64(DbVerbindung::Prüfaufrufe) * SchritteJeAufruf / 1'000'000)});
}

// A connection of SQLite's own, closed when it goes.
struct Verbindung {
    sqlite3* h = nullptr;
    Verbindung() = default;
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;
    ~Verbindung() { sqlite3_close_v2(h); }
};

// Opens datei with the settings of every connection, but with expressions as deep as SQLite
// itself reads them (that depth in tiefe); false when it cannot be opened so.
bool öffneMitEigenerTiefe(const char* datei, int art, Verbindung& v, int& tiefe)
{
    if (sqlite3_open_v2(datei, &v.h, art, nullptr) != SQLITE_OK)
        return false;
    tiefe = sqlite3_limit(v.h, SQLITE_LIMIT_EXPR_DEPTH, -1);
    if (!abschirmen(v.h))
        return false;
    sqlite3_limit(v.h, SQLITE_LIMIT_EXPR_DEPTH, tiefe);
    sqlite3_busy_timeout(v.h, 1000);
    return true;
}

// SQLite's result of reading the schema on the connection: a statement that needs nothing else.
int schemaGelesen(sqlite3* h)
{
    sqlite3_stmt* s = nullptr;
    const int ergebnis = sqlite3_prepare_v2(h, "SELECT 1 FROM sqlite_schema LIMIT 0", -1, &s, nullptr);
    sqlite3_finalize(s);
    return ergebnis;
}

// The first entry of the schema of quelle, in the order SQLite reads them, whose statement an
// empty database makes at SQLite's own depth of expressions but not at the limit of every
// connection; empty when none does so. The entries of a schema SQLite reads only make empty
// objects (it takes no CREATE TABLE ... AS SELECT there), in a database of their own in memory.
QString zuTieferEintrag(sqlite3* quelle)
{
    Verbindung probe;
    int tiefe = 0;
    if (!öffneMitEigenerTiefe(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, probe, tiefe))
        return {};
    const auto macht = [&probe](const unsigned char* sql, int tiefeHöchstens) {
        sqlite3_limit(probe.h, SQLITE_LIMIT_EXPR_DEPTH, tiefeHöchstens);
        sqlite3_stmt* s = nullptr;
        const bool gemacht = sqlite3_prepare_v2(probe.h, reinterpret_cast<const char*>(sql), -1, &s, nullptr) == SQLITE_OK
                             && s && sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
        return gemacht;
    };
    // SQLite reads an entry's statement only when it begins so.
    sqlite3_stmt* einträge = nullptr;
    QString name;
    if (sqlite3_prepare_v2(quelle, "SELECT name, sql FROM sqlite_schema WHERE sql LIKE 'create %' ORDER BY rowid", -1,
                           &einträge, nullptr)
        == SQLITE_OK) {
        while (name.isEmpty() && sqlite3_step(einträge) == SQLITE_ROW) {
            const unsigned char* sql = sqlite3_column_text(einträge, 1);
            if (!macht(sql, MaxAusdruckstiefe) && macht(sql, tiefe))
                name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(einträge, 0)));
        }
    }
    sqlite3_finalize(einträge);
    return name;
}

// The reason for a schema the connection cannot read, where SQLite reads it with everything the
// same but expressions as deep as it reads them itself: sound, but deeper than the program reads.
// Empty when the connection reads its schema, or SQLite cannot read it either.
QString zuTiefesSchema(const QSqlDatabase& db, Abweisung& art)
{
    sqlite3* h = DbVerbindungIntern::sqliteHandle(db);
    const char* datei = h ? sqlite3_db_filename(h, "main") : nullptr;
    if (!datei || !*datei || schemaGelesen(h) == SQLITE_OK)
        return {};
    Verbindung tiefer;
    int tiefe = 0;
    if (!öffneMitEigenerTiefe(datei, SQLITE_OPEN_READONLY, tiefer, tiefe))
        return {};
    switch (schemaGelesen(tiefer.h) & 0xff) {
    case SQLITE_OK: break;
    case SQLITE_INTERRUPT: art = Abweisung::Bleibend; return budgetErschöpft();
    default: return {};
    }
    art = Abweisung::Bleibend;
    const QString name = zuTieferEintrag(tiefer.h);
    return name.isEmpty() ? text(3356, {MaxAusdruckstiefe}) : text(3350, {MaxAusdruckstiefe, Auszug(name)});
}

}  // namespace

void textfunktion(sqlite3_context* k, int, sqlite3_value** werte)
{
    if (sqlite3_value_type(werte[0]) != SQLITE_TEXT) {
        sqlite3_result_int(k, TextGut);
        return;
    }
    const auto* p = sqlite3_value_text(werte[0]);
    sqlite3_result_int(k, textbefund(p, sqlite3_value_bytes(werte[0]), sqlite3_value_int64(werte[1])));
}

QString lesebefund(const QSqlDatabase& db, const QSqlError& fehler, Abweisung& art)
{
    bool zahl = false;
    if ((fehler.nativeErrorCode().toInt(&zahl) & 0xff) == SQLITE_INTERRUPT && zahl) {
        art = Abweisung::Bleibend;
        return budgetErschöpft();
    }
    if (DbVerbindung::Vorübergehend(fehler)) {
        art = Abweisung::Vorübergehend;
        return DbVerbindung::Grund(fehler);
    }
    // A schema SQLite itself would read, but with expressions deeper than this connection's
    // limit: sound, and left as it is.
    if (const QString zuTief = zuTiefesSchema(db, art); !zuTief.isEmpty())
        return zuTief;
    art = Abweisung::Inhalt;
    return text(2915, {fehler.text()});
}

bool zuGroß(const QSqlError& fehler)
{
    bool zahl = false;
    return (fehler.nativeErrorCode().toInt(&zahl) & 0xff) == SQLITE_TOOBIG && zahl;
}

QString zeilenwort(const Schemaerwartung::Tabelle& t, const QVariant& wert)
{
    if (t.zeilenname.isEmpty() || wert.isNull())
        return {};
    const QString w = Auszug(wert.toString(), 20);
    return t.artikel ? text(3352, {w}) : text(3353, {JetDialekt::Name(t.zeilenname), w});
}

QString ohneIndex(const Schemaerwartung::Tabelle& t)
{
    return JetDialekt::Name(t.name) + QStringLiteral(" NOT INDEXED");
}

QString zuGroßAn(const QSqlDatabase& db, const Schemaerwartung::Tabelle& t, const QString& spalte, qint64 stelle)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QVariant name;
    if (q.exec(QStringLiteral("SELECT %1 FROM %2 LIMIT 1 OFFSET %3").arg(zeilenspalte(t), ohneIndex(t)).arg(stelle))
        && q.next())
        name = q.value(0);
    return text(3354, {JetDialekt::Name(spalte), JetDialekt::Name(t.name), zeilenwort(t, name), VbVariant(qint64(MaxLänge))})
        .replace(QStringLiteral("  "), QStringLiteral(" "));
}

QString schemabefund(const QSqlDatabase& db, const Schemaerwartung& erwartet, Abweisung& art)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Objects that run statements of their own when the file is read or written.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('view', 'trigger') ORDER BY name")))
        return lesebefund(db, q.lastError(), art);
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString();
    if (q.lastError().isValid())
        return lesebefund(db, q.lastError(), art);
    art = Abweisung::Inhalt;
    if (!namen.isEmpty())
        return text(2984, {Auszug(namen.join(QStringLiteral(", ")))});
    // What each table is, as SQLite knows it from the schema it parsed, not from the stored text:
    // a virtual table (and its shadow tables) is none of the kind "table", and has no root page.
    // Generated columns are hidden columns of an ordinary table.
    const QString abweichend[] = {
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND (rootpage = 0 OR name NOT IN "
                       "(SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table')) "
                       "ORDER BY name LIMIT 1"),
        QStringLiteral("SELECT s.name FROM sqlite_master s JOIN pragma_table_xinfo(s.name, 'main') x "
                       "WHERE s.type = 'table' AND x.hidden <> 0 LIMIT 1")};
    for (const QString& sql : abweichend) {
        if (!q.exec(sql))
            return lesebefund(db, q.lastError(), art);
        if (q.next())
            return text(2984, {JetDialekt::Name(q.value(0).toString())});
        if (q.lastError().isValid())
            return lesebefund(db, q.lastError(), art);
    }
    // The expected tables and columns, found as SQLite finds the names of a query.
    struct Prüfung {
        const Schemaerwartung::Tabelle* tabelle;
        QList<QPair<QString, QString>> spalten;  // name in the file, condition of an unusable value
    };
    QList<Prüfung> prüfungen;
    QSqlQuery x(db);
    x.setForwardOnly(true);
    x.prepare(QStringLiteral("SELECT name, type FROM pragma_table_xinfo(?, 'main')"));
    for (const Schemaerwartung::Tabelle& t : erwartet.tabellen) {
        QList<QPair<QString, QString>> vorhanden;
        x.bindValue(0, t.name);
        if (!x.exec())
            return lesebefund(db, x.lastError(), art);
        while (x.next())
            vorhanden.append({x.value(0).toString(), x.value(1).toString()});
        if (x.lastError().isValid())
            return lesebefund(db, x.lastError(), art);
        x.finish();
        art = Abweisung::Inhalt;
        if (vorhanden.isEmpty())
            return text(2986, {JetDialekt::Name(t.name)});
        Prüfung p{&t, {}};
        for (const auto& [spalte, erwartetArt] : t.spalten) {
            const QString& name = spalte;
            const auto gefunden = std::find_if(vorhanden.cbegin(), vorhanden.cend(), [&name](const auto& s) {
                return s.first.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (gefunden == vorhanden.cend())
                return text(2987, {JetDialekt::Name(t.name), JetDialekt::Name(spalte)});
            const Spaltenart da = Spaltentypen::AusDeklaration(gefunden->second);
            if (da.typ != erwartetArt.typ || da.laenge != erwartetArt.laenge)
                return text(2988, {JetDialekt::Name(spalte), JetDialekt::Name(t.name), gefunden->second,
                                   Spaltentypen::Deklaration(erwartetArt.typ, erwartetArt.laenge)});
            const QString bedingung =
                unbrauchbar(JetDialekt::Name(spalte), erwartetArt, t.textlängen.value(spalte, erwartet.textHöchstens));
            if (!bedingung.isEmpty())
                p.spalten.append({spalte, bedingung});
        }
        prüfungen.append(p);
    }
    // The rows of each table, counted no further than one beyond the bound.
    if (erwartet.zeilenHöchstens > 0) {
        for (const Schemaerwartung::Tabelle& t : erwartet.tabellen) {
            if (!q.exec(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT %2)")
                            .arg(JetDialekt::Name(t.name))
                            .arg(erwartet.zeilenHöchstens + 1))
                || !q.next())
                return lesebefund(db, q.lastError(), art);
            if (q.value(0).toLongLong() > erwartet.zeilenHöchstens) {
                art = Abweisung::Bleibend;
                return text(3355, {JetDialekt::Name(t.name), VbVariant(erwartet.zeilenHöchstens)});
            }
        }
    }
    // The values: one pass over each table for all its columns; only for a table that holds an
    // unusable value one more to show it.
    for (const Prüfung& p : prüfungen) {
        if (p.spalten.isEmpty())
            continue;
        const Schemaerwartung::Tabelle& t = *p.tabelle;
        QStringList bedingungen, fälle;
        for (const auto& [spalte, bedingung] : p.spalten) {
            fälle << QStringLiteral("WHEN %1 THEN %2").arg(bedingung).arg(bedingungen.size());
            bedingungen << bedingung;
        }
        const auto wertZuGroß = [&](const QSqlError& fehler) {
            art = Abweisung::Inhalt;
            const QString befund = zuGroß(fehler) ? zuGroßerWert(db, t, p.spalten) : QString();
            return befund.isEmpty() ? lesebefund(db, fehler, art) : befund;
        };
        if (!q.exec(QStringLiteral("SELECT CASE %1 END FROM %2 WHERE %3 LIMIT 1")
                        .arg(fälle.join(QLatin1Char(' ')), JetDialekt::Name(t.name),
                             oder(bedingungen, 0, bedingungen.size()))))
            return wertZuGroß(q.lastError());
        if (!q.next()) {
            if (q.lastError().isValid())
                return wertZuGroß(q.lastError());
            continue;
        }
        const auto& [spalte, bedingung] = p.spalten.at(qBound(0, q.value(0).toInt(), int(p.spalten.size()) - 1));
        const QString& name = spalte;
        const auto erwartetArt =
            std::find_if(t.spalten.cbegin(), t.spalten.cend(), [&name](const auto& s) { return s.first == name; });
        const int höchstens = erwartetArt == t.spalten.cend()                    ? 0
                              : erwartetArt->second.typ == Spaltentyp::Text ? erwartetArt->second.laenge
                              : erwartetArt->second.typ == Spaltentyp::Memo
                                  ? t.textlängen.value(spalte, erwartet.textHöchstens)
                                  : 0;
        if (!q.exec(QStringLiteral("SELECT typeof(%1), substr(%1, 1, 100), length(%1), %2, kelvor_text(%1, %5), "
                                   "length(CAST(%1 AS BLOB)) FROM %3 WHERE %4 LIMIT 1")
                        .arg(JetDialekt::Name(spalte), zeilenspalte(t), JetDialekt::Name(t.name), bedingung)
                        .arg(höchstens))
            || !q.next())
            return wertZuGroß(q.lastError());
        const QString typ = q.value(0).toString();
        art = Abweisung::Inhalt;
        const auto befund = [&](int id, const QList<VbVariant>& mehr = {}) {
            return text(id, QList<VbVariant>{JetDialekt::Name(name), JetDialekt::Name(t.name), zeilenwort(t, q.value(3))}
                                + mehr)
                .replace(QStringLiteral("  "), QStringLiteral(" "));
        };
        if (typ == QLatin1String("text")) {
            switch (q.value(4).toInt()) {
            case TextMitNull: return befund(3705);
            case TextKeinUtf8: return befund(3706);
            case TextZuLang:
                // Counted in characters once its bytes are sound; else by its bytes alone.
                if (q.value(5).toLongLong() > 4 * qint64(höchstens))
                    return befund(3707, {VbVariant(q.value(5).toLongLong()), höchstens});
                return befund(3351, {VbVariant(q.value(2).toLongLong()), höchstens});
            default: break;
            }
        }
        const QString wert = typ == QLatin1String("blob") ? QStringLiteral("BLOB") : Auszug(q.value(1).toString());
        return befund(3708, {wert});
    }
    return {};
}

Schemaumfang schemaumfang(const QString& pfad, const Walinhalt& wal)
{
    QFile datei;
    if (ÖffneFremdeDatei(pfad, datei) != Fremdlesen::Gelesen)
        return Schemaumfang::Unlesbar;
    // SQLite passes over a WAL file beside an empty database file.
    const bool mitWal = wal.stand() == Walinhalt::Stand::MitÄnderungen && datei.size() > 0;
    // The database's header as SQLite reads it: from the WAL file when that holds page 1.
    QByteArray kopf;
    if (!mitWal || !wal.seite(1, kopf))
        kopf = datei.read(100);
    if (kopf.size() < 100 || !kopf.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return Schemaumfang::Unlesbar;
    const auto* k = reinterpret_cast<const uchar*>(kopf.constData());
    const quint64 seitengröße = zahlAus(k + 16, 2) == 1 ? 65536 : zahlAus(k + 16, 2);
    if (seitengröße < 512 || seitengröße > 65536 || (seitengröße & (seitengröße - 1)) != 0 || k[20] > seitengröße - 480)
        return Schemaumfang::Unlesbar;
    if (mitWal && wal.seitengröße() != seitengröße)
        return Schemaumfang::Unstimmig;
    // A page as SQLite reads it: its newest frame in the WAL file, else the database file's.
    const auto lies = [&](quint64 nr, QByteArray& seite) {
        if (mitWal && nr <= 0xffffffffu && wal.seite(quint32(nr), seite))
            return quint64(seite.size()) == seitengröße;
        if (!datei.seek(qint64(nr - 1) * qint64(seitengröße)))
            return false;
        seite = datei.read(qint64(seitengröße));
        return quint64(seite.size()) == seitengröße;
    };
    // The pages of the schema's b-tree from page 1 on, each at most once; a tree of more pages than
    // the bound has entries can hold no sound schema within it. A page is counted when it is first
    // named, so that no page's list of children grows the queue beyond the bound; a page named
    // twice is damage.
    const qint64 seitenHöchstens = 2 * qint64(DbVerbindung::MaxSchemaeinträge);
    QList<quint64> offen;
    QSet<quint64> bekannt;
    const auto vormerken = [&](quint64 nr) -> std::optional<Schemaumfang> {
        if (nr == 0 || bekannt.contains(nr))
            return Schemaumfang::Unlesbar;
        bekannt.insert(nr);
        offen.append(nr);
        if (bekannt.size() > seitenHöchstens)
            return Schemaumfang::ZuGroß;
        return std::nullopt;
    };
    vormerken(1);
    qint64 einträge = 0, bytes = 0;
    QByteArray seite;
    while (!offen.isEmpty()) {
        const quint64 nr = offen.takeLast();
        if (!lies(nr, seite))
            return Schemaumfang::Unlesbar;
        const auto* s = reinterpret_cast<const uchar*>(seite.constData());
        const quint64 kopfAb = nr == 1 ? 100 : 0;
        const uchar art = s[kopfAb];
        if (art != 0x0d && art != 0x05)
            return Schemaumfang::Unlesbar;
        const bool blatt = art == 0x0d;
        const quint64 zellen = zahlAus(s + kopfAb + 3, 2);
        const quint64 zeigerAb = kopfAb + (blatt ? 8 : 12);
        if (zeigerAb + 2 * zellen > seitengröße)
            return Schemaumfang::Unlesbar;
        if (!blatt)
            if (const auto befund = vormerken(zahlAus(s + kopfAb + 8, 4)))
                return *befund;
        for (quint64 i = 0; i < zellen; ++i) {
            const quint64 zelle = zahlAus(s + zeigerAb + 2 * i, 2);
            if (zelle + 4 > seitengröße)
                return Schemaumfang::Unlesbar;
            if (!blatt) {
                if (const auto befund = vormerken(zahlAus(s + zelle, 4)))
                    return *befund;
                continue;
            }
            // The size of the entry's content, a variable-length number (the first of its cell).
            quint64 größe = 0;
            quint64 ab = zelle;
            for (int n = 0; n < 9 && ab < seitengröße; ++n, ++ab) {
                if (n == 8) {
                    größe = größe << 8 | s[ab];
                    break;
                }
                größe = größe << 7 | (s[ab] & 0x7f);
                if (!(s[ab] & 0x80))
                    break;
            }
            ++einträge;
            bytes += qint64(std::min<quint64>(größe, quint64(DbVerbindung::MaxSchemabytes) + 1));
            if (einträge > DbVerbindung::MaxSchemaeinträge || bytes > DbVerbindung::MaxSchemabytes)
                return Schemaumfang::ZuGroß;
        }
    }
    return Schemaumfang::Passend;
}

}  // namespace Schemapruefung
