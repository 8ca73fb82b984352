#include "data/DbVerbindung.h"

#include "data/Artikeldaten.h"
#include "data/JetDialekt.h"
#include "data/Instanzsperre.h"
#include "data/Kennwort.h"
#include "base/AllgFunktionen.h"
#include "base/Dateileser.h"
#include "base/GehalteneDateien.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

// Which files the program opens (off unless QT_LOGGING_RULES="kelvor.datenbank.debug=true").
Q_LOGGING_CATEGORY(lcDatenbank, "kelvor.datenbank", QtWarningMsg)

namespace {

QHash<QString, std::weak_ptr<DbVerbindung>>& offene()
{
    static QHash<QString, std::weak_ptr<DbVerbindung>> o;
    return o;
}

int& verbindungszähler()
{
    static int z = 0;
    return z;
}

bool setzeFehler(QString* ziel, const QString& text)
{
    if (ziel)
        *ziel = text;
    return false;
}

QString text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

// Limits of every connection: a value or row, an SQL text, the depth of an expression. Far above
// what the program itself stores or writes.
constexpr int MaxLänge = 4'000'000;
constexpr int MaxSqlLänge = 1'000'000;
constexpr int MaxAusdruckstiefe = 100;
// The work after which one statement is ended: SQLite calls the handler after every
// SchritteJeAufruf steps of its machine; a statement ends ("interrupted") after
// AufrufeJeAnweisung calls (well under a second) or, on a larger writable file, after
// SchritteJeByte steps per byte of the file. Reading a table whole, sorted, takes a few steps per
// byte of it, however many rows it has; a statement that costs more than reading the file many
// times over is ended. The check of a file from outside has one fixed budget for all its
// statements together.
constexpr int SchritteJeAufruf = 1000;
constexpr qint64 AufrufeJeAnweisung = DbVerbindung::MaxFortschrittsaufrufe;
constexpr qint64 SchritteJeByte = 32;

// The calls since the running statement (or check) started, and the calls it may take. One
// thread runs one statement at a time.
thread_local qint64 aufrufe = 0;
thread_local qint64 erlaubt = AufrufeJeAnweisung;
thread_local qint64 aufrufeInsgesamt = 0;
thread_local bool prüfungLäuft = false;

// True when a running statement of the connection has done more steps than the fault probe
// gives it; each statement is counted on its own, also while another one runs in between.
bool probeBremst(sqlite3* h)
{
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s)) {
        if (!sqlite3_stmt_busy(s))
            continue;
        const qint64 höchstens = Prüfnähte::datenbank->anweisungsaufrufe(QString::fromUtf8(sqlite3_sql(s)));
        if (höchstens > 0 && sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 0) > höchstens * SchritteJeAufruf)
            return true;
    }
    return false;
}

int fortschritt(void* verbindung)
{
    ++aufrufeInsgesamt;
    if (Prüfnähte::datenbank->anweisungsaufrufe && probeBremst(static_cast<sqlite3*>(verbindung)))
        return 1;
    return ++aufrufe > erlaubt ? 1 : 0;
}

// The calls a statement on the connection may take: on a writable file by the size of the file
// as it is now.
qint64 erlaubteAufrufe(sqlite3* h)
{
    sqlite3_file* datei = nullptr;
    sqlite3_int64 größe = 0;
    if (sqlite3_db_readonly(h, "main") != 0
        || sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &datei) != SQLITE_OK || !datei
        || !datei->pMethods || datei->pMethods->xFileSize(datei, &größe) != SQLITE_OK)
        return AufrufeJeAnweisung;
    return std::max(AufrufeJeAnweisung, qint64(größe) / SchritteJeAufruf * SchritteJeByte);
}

// A statement starts: its count starts over, unless a check runs on its one budget. The program
// of a trigger (its text begins with "--") is part of the statement that fired it.
int anweisungBeginnt(unsigned, void* verbindung, void*, void* text)
{
    const char* sql = static_cast<const char*>(text);
    if (!prüfungLäuft && (!sql || std::strncmp(sql, "--", 2) != 0)) {
        aufrufe = 0;
        erlaubt = erlaubteAufrufe(static_cast<sqlite3*>(verbindung));
    }
    return 0;
}

// While it lives, every statement on this thread counts against one budget of the given calls.
class Prüfbudget {
public:
    explicit Prüfbudget(qint64 aufrufeHöchstens)
    {
        aufrufe = 0;
        erlaubt = aufrufeHöchstens;
        prüfungLäuft = true;
    }
    ~Prüfbudget() { prüfungLäuft = false; }
    Prüfbudget(const Prüfbudget&) = delete;
    Prüfbudget& operator=(const Prüfbudget&) = delete;
};

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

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

void textfunktion(sqlite3_context* k, int, sqlite3_value** werte)
{
    if (sqlite3_value_type(werte[0]) != SQLITE_TEXT) {
        sqlite3_result_int(k, TextGut);
        return;
    }
    const auto* p = sqlite3_value_text(werte[0]);
    sqlite3_result_int(k, textbefund(p, sqlite3_value_bytes(werte[0]), sqlite3_value_int64(werte[1])));
}

// The settings SQLite advises for files that may come from anyone; false when one did not take.
bool abschirmen(const QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    if (!h)
        return false;
    int defensiv = 0, vertrauen = 1;
    if (sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensiv) != SQLITE_OK
        || sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &vertrauen) != SQLITE_OK || !defensiv
        || vertrauen)
        return false;
    sqlite3_limit(h, SQLITE_LIMIT_LENGTH, MaxLänge);
    sqlite3_limit(h, SQLITE_LIMIT_SQL_LENGTH, MaxSqlLänge);
    sqlite3_limit(h, SQLITE_LIMIT_EXPR_DEPTH, MaxAusdruckstiefe);
    if (sqlite3_create_function_v2(h, "kelvor_text", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                   textfunktion, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    sqlite3_progress_handler(h, SchritteJeAufruf, fortschritt, h);
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, anweisungBeginnt, h);
    return true;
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

using Abweisung = DbVerbindung::Abweisung;

// A statement of the check failed: its budget is spent, the file is in use or cannot be read for
// now, or its content is damaged.
QString lesebefund(const QSqlError& fehler, Abweisung& art)
{
    bool zahl = false;
    if ((fehler.nativeErrorCode().toInt(&zahl) & 0xff) == SQLITE_INTERRUPT && zahl) {
        art = Abweisung::Bleibend;
        return text(3250, {VbVariant(qint64(DbVerbindung::Prüfaufrufe) * SchritteJeAufruf / 1'000'000)});
    }
    if (DbVerbindung::Vorübergehend(fehler)) {
        art = Abweisung::Vorübergehend;
        return DbVerbindung::Grund(fehler);
    }
    // A schema SQLite itself would read, but with expressions deeper than this connection's
    // limit: sound, and left as it is. SQLite reports it as a schema it cannot parse, with the
    // name of the entry.
    static const QRegularExpression zuTief(
        QStringLiteral("malformed database schema \\((.*)\\) - Expression tree is too large"));
    if (const QRegularExpressionMatch m = zuTief.match(fehler.databaseText()); m.hasMatch()) {
        art = Abweisung::Bleibend;
        return text(3350, {MaxAusdruckstiefe, Auszug(m.captured(1))});
    }
    art = Abweisung::Inhalt;
    return text(2915, {fehler.text()});
}

bool zuGroß(const QSqlError& fehler)
{
    bool zahl = false;
    return (fehler.nativeErrorCode().toInt(&zahl) & 0xff) == SQLITE_TOOBIG && zahl;
}

// The words that name a row of a table in a reason ("bei Artikel 40201") by the value of its
// naming column; empty when the table names no rows.
QString zeilenwort(const Schemaerwartung::Tabelle& t, const QVariant& wert)
{
    if (t.zeilenname.isEmpty() || wert.isNull())
        return {};
    const QString w = Auszug(wert.toString(), 20);
    return t.artikel ? text(3352, {w}) : text(3353, {JetDialekt::Name(t.zeilenname), w});
}

// The naming column of a table as a value, for a query's select list (NULL when there is none).
QString zeilenspalte(const Schemaerwartung::Tabelle& t)
{
    return t.zeilenname.isEmpty() ? QStringLiteral("NULL")
                                  : QStringLiteral("substr(CAST(%1 AS TEXT), 1, 40)").arg(JetDialekt::Name(t.zeilenname));
}

// The rows of a table as the check and the copy read them: in stored order, without an index.
QString ohneIndex(const Schemaerwartung::Tabelle& t)
{
    return JetDialekt::Name(t.name) + QStringLiteral(" NOT INDEXED");
}

// The reason for a value too large to read in the column spalte of t, in the row at the stored
// position stelle (counted from 0).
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

// Why the schema of a file from outside is refused; empty when it passes. Runs before any other
// query on the file, and names of the file never go into an SQL text. Each statement reads the
// schema or a table once, so the work grows with the file, never with a product of its parts.
QString schemabefund(const QSqlDatabase& db, const Schemaerwartung& erwartet, Abweisung& art)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Objects that run statements of their own when the file is read or written.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('view', 'trigger') ORDER BY name")))
        return lesebefund(q.lastError(), art);
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString();
    if (q.lastError().isValid())
        return lesebefund(q.lastError(), art);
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
            return lesebefund(q.lastError(), art);
        if (q.next())
            return text(2984, {JetDialekt::Name(q.value(0).toString())});
        if (q.lastError().isValid())
            return lesebefund(q.lastError(), art);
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
            return lesebefund(x.lastError(), art);
        while (x.next())
            vorhanden.append({x.value(0).toString(), x.value(1).toString()});
        if (x.lastError().isValid())
            return lesebefund(x.lastError(), art);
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
                return lesebefund(q.lastError(), art);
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
            return befund.isEmpty() ? lesebefund(fehler, art) : befund;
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

// The first bytes of a journal that holds a transaction; SQLite zeroes them once it is done.
constexpr unsigned char Journalkennung[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
// The header of a WAL file; what follows are changes.
constexpr qint64 WalKopf = 32;

// The schema table of a database file as its pages hold it: its entries and the bytes of their
// content, counted up to just beyond the bounds. Unlesbar when the pages are not what SQLite
// writes (SQLite itself then names the damage).
enum class Schemaumfang { Passend, ZuGroß, Unlesbar };

quint64 zahlAus(const uchar* p, int bytes)
{
    quint64 z = 0;
    for (int i = 0; i < bytes; ++i)
        z = z << 8 | p[i];
    return z;
}

Schemaumfang schemaumfang(const QString& pfad)
{
    QFile datei;
    if (ÖffneFremdeDatei(pfad, datei) != Fremdlesen::Gelesen)
        return Schemaumfang::Unlesbar;
    const QByteArray kopf = datei.read(100);
    if (kopf.size() < 100 || !kopf.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return Schemaumfang::Unlesbar;
    const auto* k = reinterpret_cast<const uchar*>(kopf.constData());
    const quint64 seitengröße = zahlAus(k + 16, 2) == 1 ? 65536 : zahlAus(k + 16, 2);
    if (seitengröße < 512 || seitengröße > 65536 || (seitengröße & (seitengröße - 1)) != 0 || k[20] > seitengröße - 480)
        return Schemaumfang::Unlesbar;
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
        if (!datei.seek(qint64(nr - 1) * qint64(seitengröße)))
            return Schemaumfang::Unlesbar;
        seite = datei.read(qint64(seitengröße));
        if (quint64(seite.size()) != seitengröße)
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

// Why a companion of the database file pfad keeps it from being opened: one that is no regular
// file (a pipe, a device, a folder), on which SQLite would wait or fail; empty otherwise.
QString fremdeBegleitdatei(const QString& pfad)
{
    for (const QByteArray& endung : GehalteneDateien::Begleitendungen()) {
        const QByteArray name = QFile::encodeName(pfad) + endung;
        struct stat st {};
        if (::stat(name.constData(), &st) != 0 || S_ISREG(st.st_mode))
            continue;
        const int art = S_ISFIFO(st.st_mode)                          ? 3701
                        : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? 3702
                        : S_ISDIR(st.st_mode)                         ? 3703
                                                                      : 3704;
        return text(3700, {QDir::toNativeSeparators(QFile::decodeName(name)), text(art)});
    }
    return {};
}

}  // namespace

const QStringList& DbVerbindung::Begleitdateien()
{
    static const QStringList endungen = [] {
        QStringList e;
        for (const QByteArray& endung : GehalteneDateien::Begleitendungen())
            e << QString::fromLatin1(endung);
        return e;
    }();
    return endungen;
}

QString DbVerbindung::UnfertigeBegleitdatei(const QString& pfad)
{
    const QString journal = pfad + QStringLiteral("-journal");
    QFile j;
    if (ÖffneFremdeDatei(journal, j) == Fremdlesen::Gelesen
        && j.read(sizeof Journalkennung) == QByteArray(reinterpret_cast<const char*>(Journalkennung), sizeof Journalkennung))
        return text(3252, {QDir::toNativeSeparators(journal)});
    return {};
}

QString DbVerbindung::WalMitÄnderungen(const QString& pfad)
{
    const QString wal = pfad + QStringLiteral("-wal");
    return QFileInfo(wal).size() > WalKopf ? text(3710, {QDir::toNativeSeparators(wal)}) : QString();
}

qint64 DbVerbindung::Fortschrittsaufrufe()
{
    return aufrufe;
}

qint64 DbVerbindung::FortschrittsaufrufeInsgesamt()
{
    return aufrufeInsgesamt;
}

bool DbVerbindung::Belegt(const QSqlError& fehler)
{
    bool zahl = false;
    const int code = fehler.nativeErrorCode().toInt(&zahl) & 0xff;
    return zahl && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

bool DbVerbindung::Vorübergehend(const QSqlError& fehler)
{
    bool zahl = false;
    const int code = fehler.nativeErrorCode().toInt(&zahl) & 0xff;
    return zahl
           && (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_IOERR || code == SQLITE_NOMEM
               || code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_READONLY);
}

QString DbVerbindung::Grund(const QSqlError& fehler)
{
    bool zahl = false;
    const int code = fehler.nativeErrorCode().toInt(&zahl) & 0xff;
    if (!zahl)
        return fehler.text();
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return text(2980);
    case SQLITE_INTERRUPT: return text(3166, {fehler.text()});
    case SQLITE_IOERR: return text(3167, {fehler.text()});
    case SQLITE_FULL: return text(3168, {fehler.text()});
    case SQLITE_READONLY:
        // A WAL file's index that can be neither made nor shared beside the file.
        if (const int erweitert = fehler.nativeErrorCode().toInt();
            erweitert == SQLITE_READONLY_CANTINIT || erweitert == SQLITE_READONLY_DIRECTORY)
            return text(3255, {fehler.text()});
        [[fallthrough]];
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return text(3169, {fehler.text()});
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return text(3170, {fehler.text()});
    default: return fehler.text();
    }
}

QString DbVerbindung::Lesegrund(const QSqlError& fehler)
{
    const QString grund = Grund(fehler);
    return grund == fehler.text() ? text(3550, {fehler.text().trimmed()}) : grund;
}

QString DbVerbindung::Zeilenweise(QSqlQuery& q, const std::function<void()>& zeile)
{
    while (q.next())
        zeile();
    return q.lastError().isValid() ? Lesegrund(q.lastError()) : QString();
}

QString DbVerbindung::TemporärerSpeicher()
{
    QList<QByteArray> ordner;
    if (sqlite3_temp_directory)
        ordner << QByteArray(sqlite3_temp_directory);
    for (const char* name : {"SQLITE_TMPDIR", "TMPDIR"})
        if (const char* wert = std::getenv(name))
            ordner << QByteArray(wert);
    ordner << "/var/tmp" << "/usr/tmp" << "/tmp" << ".";
    for (const QByteArray& o : std::as_const(ordner)) {
        struct stat st {};
        if (::stat(o.constData(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(o.constData(), W_OK | X_OK) == 0)
            return QFile::decodeName(o);
    }
    return {};
}

QString DbVerbindung::GrundTemporär(const QSqlError& fehler)
{
    bool zahl = false;
    if ((fehler.nativeErrorCode().toInt(&zahl) & 0xff) != SQLITE_FULL || !zahl)
        return fehler.text();
    return text(3622, {QDir::toNativeSeparators(TemporärerSpeicher()), fehler.text()});
}

bool DbVerbindung::Schreibbar(QString* grund) const
{
    if (m_nurLesen) {
        setzeFehler(grund, text(3164));
        return false;
    }
    QSqlDatabase d = db();
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        setzeFehler(grund, Grund(q.lastError()));
        return false;
    }
    // A change that the rollback takes back.
    const bool ok = q.exec(QStringLiteral("CREATE TABLE kelvor_schreibprobe_ (x)"));
    if (!ok)
        setzeFehler(grund, Grund(q.lastError()));
    q.exec(QStringLiteral("ROLLBACK"));
    return ok;
}

namespace {

// What a connection to the file holds it as, by what the file is to the program now.
GehalteneDateien::Art gehaltenAls(const Dateiidentitaet& datei)
{
    using GehalteneDateien::Art;
    const auto ist = [&datei](const QString& pfad) {
        return !pfad.isEmpty() && Dateiidentitaet::VonPfad(QFile::encodeName(pfad)) == datei;
    };
    return ist(zustand().Projekt_Data_Source)   ? Art::Projektdatenbank
           : ist(zustand().Artikel_Data_Source) ? Art::Artikeldatenbank
                                                : Art::Datenbank;
}

}  // namespace

std::shared_ptr<DbVerbindung> DbVerbindung::Öffnen(const QString& pfad, const QString& passwort,
                                                  QString* fehler, bool* gemeldet)
{
    return öffnen(pfad, passwort, nullptr, fehler, nullptr, gemeldet);
}

std::shared_ptr<DbVerbindung> DbVerbindung::ÖffnenVonAußen(const QString& pfad, const QString& passwort,
                                                          const Schemaerwartung& erwartet, QString* fehler,
                                                          Abweisung* art)
{
    return öffnen(pfad, passwort, &erwartet, fehler, art);
}

std::shared_ptr<DbVerbindung> DbVerbindung::öffnen(const QString& pfad, const QString& passwort,
                                                  const Schemaerwartung* erwartet, QString* fehler,
                                                  Abweisung* art, bool* gemeldet)
{
    // A failure of access (passing) unless told otherwise.
    const auto scheitert = [&](const QString& grund, Abweisung wie = Abweisung::Vorübergehend) {
        setzeFehler(fehler, grund);
        if (art)
            *art = wie;
        return std::shared_ptr<DbVerbindung>();
    };
    if (gemeldet)
        *gemeldet = false;
    const QFileInfo info(pfad);
    if (pfad.trimmed().isEmpty() || !info.exists())
        return scheitert(text(3161, {pfad}));
    if (info.isDir())
        return scheitert(text(2965), Abweisung::Bleibend);
    if (!info.isFile())
        return scheitert(text(2966), Abweisung::Bleibend);
    const bool nurLesen = passwort == Kennwort::Artikeldatenbank;
    const QString schluessel = info.canonicalFilePath() + (nurLesen ? QStringLiteral("|r") : QStringLiteral("|w"));

    std::shared_ptr<DbVerbindung> v = offene().value(schluessel).lock();
    // A file taken in is read from its copy only.
    if (nurLesen && !erwartet) {
        if (const Artikeldaten* ü = Artikeldaten::Von(info.canonicalFilePath())) {
            if (!ü->kopie()) {
                if (gemeldet)
                    *gemeldet = true;
                return scheitert(ü->grund(), Abweisung::Inhalt);
            }
            v = ü->kopie();
        }
    }
    // Only a file SQLite is about to open: a file taken in or refused at its take-in has been
    // answered above, with the reason the user was told then.
    if (!v) {
        if (const QString begleitdatei = fremdeBegleitdatei(info.canonicalFilePath()); !begleitdatei.isEmpty())
            return scheitert(begleitdatei, Abweisung::Bleibend);
    }
    if (!v && erwartet) {
        // Reading it raw and closing that handle would drop the locks of the open connection.
        if (const std::shared_ptr<DbVerbindung> offen = Geöffnet(pfad))
            return scheitert(text(3329, {QDir::toNativeSeparators(offen->pfad())}));
        // A read-only connection can neither finish nor undo another program's write; a writable
        // one undoes it on its first read, so the file alone does not tell the schema then.
        const QString unfertig = UnfertigeBegleitdatei(info.canonicalFilePath());
        if (nurLesen && !unfertig.isEmpty())
            return scheitert(unfertig);
        // Changes in a WAL file belong to the database; the file's pages alone do not tell its schema then.
        if (unfertig.isEmpty() && WalMitÄnderungen(info.canonicalFilePath()).isEmpty()
            && schemaumfang(info.canonicalFilePath()) == Schemaumfang::ZuGroß)
            return scheitert(text(3251, {MaxSchemaeinträge, VbVariant(MaxSchemabytes / 1024)}), Abweisung::Bleibend);
    }
    if (!v) {
        v.reset(new DbVerbindung);
        v->m_name = QStringLiteral("kelvor_db_%1").arg(++verbindungszähler());
        v->m_pfad = pfad;
        v->m_schluessel = schluessel;
        v->m_nurLesen = nurLesen;
        if (!nurLesen && !zustand().Projekt_Data_Source.isEmpty()
            && QFileInfo(zustand().Projekt_Data_Source).canonicalFilePath() == info.canonicalFilePath()) {
            // Without the hold a compaction of another instance could replace the file under it.
            QString grund;
            Instanzsperre::Belegung belegung = Instanzsperre::Belegung::Komprimierung;
            switch (Instanzsperre::Nehmen(pfad, Instanzsperre::Art::Geteilt, 1000, v->m_sperre, &grund, &belegung)) {
            case Instanzsperre::Ergebnis::Gehalten: break;
            case Instanzsperre::Ergebnis::Belegt:
                return scheitert(text(belegung == Instanzsperre::Belegung::Umwandlung ? 3322 : 3121));
            case Instanzsperre::Ergebnis::KeinZugriff:
            case Instanzsperre::Ergebnis::Fehler:
                return scheitert(text(3200, {info.canonicalFilePath(), grund}));
            }
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), v->m_name);
            db.setDatabaseName(info.canonicalFilePath());
            db.setConnectOptions(nurLesen ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000")
                                          : QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
            if (!db.open())
                return scheitert(Grund(db.lastError()));  // the destructor removes the Qt connection
            // SQLite has opened the file: that is the file of the connection.
            v->m_datei = Dateiidentitaet::VonPfad(QFile::encodeName(info.canonicalFilePath()));
            v->m_halt = GehalteneDateien::Halten(v->m_datei, gehaltenAls(v->m_datei));
            if (!abschirmen(db))
                return scheitert(text(3162));
            if (!nurLesen) {
                // The first statement that reads the file: a file locked by another program is
                // named here, after one wait, not after one wait per statement.
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("PRAGMA synchronous=FULL")) && Belegt(q.lastError()))
                    return scheitert(Grund(q.lastError()));
                if (Prüfnähte::datenbank->einrichten)
                    Prüfnähte::datenbank->einrichten(db);
            }
        }
        offene().insert(schluessel, v);
        qCDebug(lcDatenbank).noquote() << (nurLesen ? "geöffnet, nur lesen:" : "geöffnet:") << info.canonicalFilePath();
    }
    // The check of a file from outside, the password's included, on one budget.
    std::optional<Prüfbudget> budget;
    if (erwartet) {
        budget.emplace(Prüfaufrufe);
        Abweisung wie = Abweisung::Inhalt;
        if (const QString befund = schemabefund(v->db(), *erwartet, wie); !befund.isEmpty())
            return scheitert(befund, wie);
        if (passwort.isEmpty())
            return v;
    }
    if (v->m_passwort.isNull() || v->m_passwort != passwort) {
        QSqlError lesefehler;
        if (!Kennwort::Pruefen(v->db(), passwort, &lesefehler)) {
            // A file that holds no check, or no database at all, has no valid password either.
            Abweisung wie = Abweisung::Inhalt;
            const QString grund = lesefehler.isValid() ? lesebefund(lesefehler, wie) : QString();
            return wie == Abweisung::Inhalt ? scheitert(text(3163), wie) : scheitert(grund, wie);
        }
        v->m_passwort = passwort;
    }
    return v;
}

namespace {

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
        return lesebefund(fehler, art);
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

bool DbVerbindung::IstOffen(const QString& pfad)
{
    return Geöffnet(pfad) != nullptr;
}

std::shared_ptr<DbVerbindung> DbVerbindung::Geöffnet(const QString& pfad)
{
    const Dateiidentitaet datei = Dateiidentitaet::VonPfad(QFile::encodeName(pfad));
    if (pfad.isEmpty() || !datei.gültig())
        return {};
    for (const std::weak_ptr<DbVerbindung>& w : std::as_const(offene()))
        if (std::shared_ptr<DbVerbindung> v = w.lock(); v && v->m_datei == datei)
            return v;
    return {};
}

DbVerbindung::~DbVerbindung()
{
    const auto it = offene().constFind(m_schluessel);
    if (it != offene().constEnd() && it->expired())
        offene().erase(it);
    m_anweisungen.clear();  // the statements go before their connection
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase DbVerbindung::db() const
{
    return QSqlDatabase::database(m_name, false);
}

QSqlQuery* DbVerbindung::Anweisung(const QString& sql, QString* fehler) const
{
    const auto it = m_anweisungen.find(sql);
    if (it != m_anweisungen.end())
        return &it->second;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        setzeFehler(fehler, q.lastError().text());
        return nullptr;
    }
    // The texts of a connection are few (one per table and kind of change); a flood of
    // different ones starts the store over.
    if (m_anweisungen.size() >= 256)
        m_anweisungen.clear();
    return &m_anweisungen.emplace(sql, std::move(q)).first->second;
}

// Column lists stay valid while the file's schema version stays (it counts every change of
// the schema, also by other connections).
void DbVerbindung::prüfeSchema() const
{
    qint64 version = -1;
    if (QSqlQuery* q = Anweisung(QStringLiteral("PRAGMA schema_version"))) {
        if (q->exec() && q->next())
            version = q->value(0).toLongLong();
        q->finish();
    }
    if (version != m_schemaversion || version < 0) {
        m_spalten.clear();
        m_schemaversion = version;
    }
}

QList<QPair<QString, Spaltenart>> DbVerbindung::Spalten(const QString& tabelle) const
{
    prüfeSchema();
    const auto it = m_spalten.constFind(tabelle);
    if (it != m_spalten.constEnd())
        return *it;
    QList<QPair<QString, Spaltenart>> s;
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(JetDialekt::Name(tabelle)))
        || !Zeilenweise(q, [&] { s.append({q.value(1).toString(), Spaltentypen::AusDeklaration(q.value(2).toString())}); })
                .isEmpty())
        return {};
    q.finish();
    if (!s.isEmpty())
        m_spalten.insert(tabelle, s);
    return s;
}

Spaltenart DbVerbindung::Spalte(const QString& tabelle, const QString& spalte) const
{
    for (const auto& s : Spalten(tabelle))
        if (s.first.compare(spalte, Qt::CaseInsensitive) == 0)
            return s.second;
    return {};
}

bool DbVerbindung::IstTabelle(const QString& tabelle) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(tabelle);
    return q.exec() && q.next();
}

bool DbVerbindung::TransaktionIntakt() const
{
    if (m_transaktionen == 0)
        return true;
    sqlite3* h = sqliteHandle(db());
    return !h || sqlite3_get_autocommit(h) == 0;
}

QString DbVerbindung::TransaktionBeendetText()
{
    return text(3165);
}

Commitwache::Commitwache(const DbVerbindung& verbindung) : m_handle(sqliteHandle(verbindung.db()))
{
    if (m_handle)
        sqlite3_commit_hook(m_handle, &Commitwache::beimCommit, this);
}

Commitwache::~Commitwache()
{
    if (m_handle)
        sqlite3_commit_hook(m_handle, nullptr, nullptr);
}

// Non-zero: SQLite rolls back instead of committing.
int Commitwache::beimCommit(void* wache)
{
    auto* w = static_cast<Commitwache*>(wache);
    const bool frei = w->m_frei;
    w->m_frei = false;
    return frei ? 0 : 1;
}

DbTransaktion::DbTransaktion(std::shared_ptr<DbVerbindung> verbindung) : m_verbindung(std::move(verbindung))
{
    if (m_verbindung) {
        QSqlDatabase db = m_verbindung->db();
        m_aktiv = db.transaction();
        if (m_aktiv) {
            ++m_verbindung->m_transaktionen;
            m_wache = std::make_unique<Commitwache>(*m_verbindung);
        }
    }
}

DbTransaktion::~DbTransaktion()
{
    if (m_aktiv) {
        --m_verbindung->m_transaktionen;
        QSqlDatabase db = m_verbindung->db();
        db.rollback();
    }
    m_wache.reset();
}

bool DbTransaktion::Commit()
{
    if (!m_aktiv)
        return false;
    QSqlDatabase db = m_verbindung->db();
    // Ended by SQLite itself: its rollback stands, and the commit fails.
    const bool intakt = m_verbindung->TransaktionIntakt();
    m_aktiv = false;
    --m_verbindung->m_transaktionen;
    const std::unique_ptr<Commitwache> wache = std::move(m_wache);
    if (!intakt) {
        m_fehler = DbVerbindung::TransaktionBeendetText();
        db.rollback();
        return false;
    }
    if (Prüfnähte::datenbank->commitErlaubt && !Prüfnähte::datenbank->commitErlaubt(m_verbindung->pfad())) {
        m_fehler = QStringLiteral("disk I/O error (COMMIT)");
        db.rollback();
        return false;
    }
    wache->Freigeben();
    if (db.commit())
        return true;
    // A commit that fails leaves the transaction open: it is rolled back, not left to the next.
    m_fehler = db.lastError().text();
    db.rollback();
    return false;
}

Schemaerwartung SchemaAusDdl(const QString& ddl)
{
    static int zähler = 0;
    const QString name = QStringLiteral("kelvor_schema%1").arg(++zähler);
    Schemaerwartung schema;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        sqlite3* h = db.open() ? sqliteHandle(db) : nullptr;
        if (h && sqlite3_exec(h, ddl.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
            bool ganz = DbVerbindung::Zeilenweise(q, [&] {
                Schemaerwartung::Tabelle t;
                t.name = q.value(0).toString();
                schema.tabellen.append(t);
            }).isEmpty();
            for (Schemaerwartung::Tabelle& t : schema.tabellen) {
                q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
                q.bindValue(0, t.name);
                q.exec();
                ganz = ganz && DbVerbindung::Zeilenweise(q, [&] {
                    t.spalten.append({q.value(0).toString(), Spaltentypen::AusDeklaration(q.value(1).toString())});
                }).isEmpty();
            }
            // A schema read only in part is no schema: the same as text that does not run.
            if (!ganz)
                schema = Schemaerwartung();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return schema;
}
