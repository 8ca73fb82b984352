#include "data/DbVerbindung.h"

#include "data/Arbeitsbudget.h"
#include "data/Artikeldaten.h"
#include "data/DbVerbindung_Intern.h"
#include "data/JetDialekt.h"
#include "data/Instanzsperre.h"
#include "data/Kennwort.h"
#include "data/Schemapruefung.h"
#include "data/Walinhalt.h"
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
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

// Which files the program opens (off unless QT_LOGGING_RULES="kelvor.datenbank.debug=true").
Q_LOGGING_CATEGORY(lcDatenbank, "kelvor.datenbank", QtWarningMsg)

namespace {

using Arbeitsbudget::anweisungBeginnt;
using Arbeitsbudget::fortschritt;
using Arbeitsbudget::Prüfbudget;
using Arbeitsbudget::SchritteJeAufruf;
using DbVerbindungIntern::abschirmen;
using DbVerbindungIntern::setzeFehler;
using DbVerbindungIntern::text;
using DbVerbindungIntern::verbindungszähler;
using Schemapruefung::lesebefund;
using Schemapruefung::schemabefund;
using Schemapruefung::schemaumfang;
using Schemapruefung::Schemaumfang;
using Schemapruefung::textfunktion;
using Abweisung = DbVerbindung::Abweisung;

QHash<QString, std::weak_ptr<DbVerbindung>>& offene()
{
    static QHash<QString, std::weak_ptr<DbVerbindung>> o;
    return o;
}

}  // namespace

namespace DbVerbindungIntern {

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

QString text(int id, const QList<VbVariant>& werte)
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

bool abschirmen(const QSqlDatabase& db)
{
    return abschirmen(sqliteHandle(db));
}

bool abschirmen(sqlite3* h)
{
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

}  // namespace DbVerbindungIntern

namespace {

// The first bytes of a journal that holds a transaction; SQLite zeroes them once it is done.
constexpr unsigned char Journalkennung[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// The reason for a WAL file that cannot be read: without it the database is not whole.
QString walUnlesbar(const Walinhalt& wal)
{
    return text(3711, {QDir::toNativeSeparators(wal.pfad()), wal.grund()});
}

// Why a companion of the database file pfad keeps it from being opened: one that is no regular
// file (a pipe, a device, a folder), on which SQLite would wait or fail, or a link, which SQLite
// does not follow there; empty otherwise.
QString fremdeBegleitdatei(const QString& pfad)
{
    for (const QByteArray& endung : GehalteneDateien::Begleitendungen()) {
        const QByteArray name = QFile::encodeName(pfad) + endung;
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || S_ISREG(st.st_mode))
            continue;
        const int art = S_ISLNK(st.st_mode)                           ? 3713
                        : S_ISFIFO(st.st_mode)                        ? 3701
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

QString DbVerbindung::BegleiterOhneDatei(const QString& pfad)
{
    return fremdeBegleitdatei(pfad);
}

QString DbVerbindung::FremdesJournal(const QString& pfad)
{
    const QString journal = pfad + QStringLiteral("-journal");
    QFile j;
    if (ÖffneFremdeDatei(journal, j) != Fremdlesen::Gelesen)
        return {};
    const QByteArray anfang = j.read(sizeof Journalkennung);
    if (anfang.isEmpty() || anfang.at(0) == 0
        || anfang == QByteArray(reinterpret_cast<const char*>(Journalkennung), sizeof Journalkennung))
        return {};
    return text(3950, {QDir::toNativeSeparators(journal)});
}

QString DbVerbindung::WalMitÄnderungen(const QString& pfad)
{
    const Walinhalt wal(pfad);
    switch (wal.stand()) {
    case Walinhalt::Stand::MitÄnderungen: return text(3710, {QDir::toNativeSeparators(wal.pfad())});
    case Walinhalt::Stand::Unlesbar: return walUnlesbar(wal);
    case Walinhalt::Stand::Keiner:
    case Walinhalt::Stand::OhneÄnderung: break;
    }
    return {};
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
        if (const QString fremd = FremdesJournal(info.canonicalFilePath()); nurLesen && !fremd.isEmpty())
            return scheitert(fremd, Abweisung::Bleibend);
        // The schema as SQLite will read it: the file's pages with the changes of its WAL file,
        // which is not whole without them.
        const Walinhalt wal(info.canonicalFilePath());
        if (wal.stand() == Walinhalt::Stand::Unlesbar)
            return scheitert(walUnlesbar(wal), Abweisung::Bleibend);
        if (unfertig.isEmpty()) {
            switch (schemaumfang(info.canonicalFilePath(), wal)) {
            case Schemaumfang::ZuGroß:
                return scheitert(text(3251, {MaxSchemaeinträge, VbVariant(MaxSchemabytes / 1024)}), Abweisung::Bleibend);
            case Schemaumfang::Unstimmig:
                return scheitert(text(2915, {text(3712, {QDir::toNativeSeparators(wal.pfad())})}), Abweisung::Inhalt);
            case Schemaumfang::Passend:
            case Schemaumfang::Unlesbar: break;
            }
        }
    }
    // The check of a file from outside, the password's included, on one budget, from the first
    // statement on, which parses the schema.
    std::optional<Prüfbudget> budget;
    if (erwartet)
        budget.emplace(Prüfaufrufe);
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
    if (erwartet) {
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
            const QString grund = lesefehler.isValid() ? lesebefund(v->db(), lesefehler, wie) : QString();
            return wie == Abweisung::Inhalt ? scheitert(text(3163), wie) : scheitert(grund, wie);
        }
        v->m_passwort = passwort;
    }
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
