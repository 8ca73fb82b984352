#include "data/ManipDatenbank.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>
#include <iterator>

#include "data/JetDialekt.h"
#include "data/KonfliktDialog.h"
#include "data/Kennwort.h"
#include "data/Sicherungsdatei.h"
#include "data/Spaltentypen.h"
#include "data/Tabellenaufbau.h"
#include "data/datenbank.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"

namespace {

// Lets the event queue run (repaint, cancel buttons); at most every 20 ms, so that long runs
// do not spend their time there.
void yield()
{
    static QElapsedTimer uhr;
    if (uhr.isValid() && uhr.elapsed() < 20)
        return;
    uhr.start();
    QCoreApplication::processEvents();
}

void meldung(int id, const QList<VbVariant>& werte)
{
    Meldung(Meldungsart::Datenbankfehler, LadeText(::zustand().Sprachoffset + id), werte);
}

// Creates an empty database file with the access check of the password; the reason on failure.
QString legeDateiAn(const QString& pfad, const QString& passwort)
{
    static int zähler = 0;
    const QString verbindung = QStringLiteral("kelvor_neu%1").arg(++zähler);
    QString fehler;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
        db.setDatabaseName(pfad);
        if (!db.open())
            fehler = db.lastError().text();
        else if (!Kennwort::Setzen(db, passwort))
            fehler = db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(verbindung);
    if (!fehler.isEmpty() && QFileInfo(pfad).size() == 0)
        QFile::remove(pfad);
    return fehler;
}

// The declared column type carries the field type; the table access enforces it on write.
// Texts compare without regard to case, as the table access's search does, so that a WHERE,
// an ORDER BY and an index on a text column agree with it.
QString deklarierterTyp(const ManipDBField& f)
{
    static const QString ohneFall = QStringLiteral(" COLLATE NOCASE");
    switch (f.fieldtype) {
    case Feldtyp::Boolean: return Spaltentypen::Deklaration(Spaltentyp::Boolean);
    case Feldtyp::Byte: return Spaltentypen::Deklaration(Spaltentyp::Byte);
    case Feldtyp::Integer: return Spaltentypen::Deklaration(Spaltentyp::Integer);
    case Feldtyp::Long:
        return Spaltentypen::Deklaration(f.istAutowert() ? Spaltentyp::Counter : Spaltentyp::Long);
    case Feldtyp::Single: return Spaltentypen::Deklaration(Spaltentyp::Single);
    case Feldtyp::Date: return Spaltentypen::Deklaration(Spaltentyp::Datum);
    case Feldtyp::Text: return Spaltentypen::Deklaration(Spaltentyp::Text, f.fieldsize) + ohneFall;
    case Feldtyp::Memo: return Spaltentypen::Deklaration(Spaltentyp::Memo) + ohneFall;
    default: return {};
    }
}

// Column default as SQL literal; empty when the column gets none.
QString spaltenvorgabe(const ManipDBField& f)
{
    const VbVariant& v = f.fieldDefaultValue;
    switch (f.fieldtype) {
    case Feldtyp::Boolean:
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case Feldtyp::Byte: case Feldtyp::Integer: case Feldtyp::Long:
        return f.istAutowert() ? QString() : QString::number(v.toLong());
    case Feldtyp::Single:
        return QString::number(static_cast<double>(v.toSingle()), 'g', 17);
    case Feldtyp::Date:
        if (v.isEmpty())
            return {};
        return JetDialekt::Textliteral(Spaltentypen::DatumText(v.toDateTime()));
    case Feldtyp::Text: case Feldtyp::Memo:
        if (v.toString().trimmed().isEmpty())
            return {};
        return JetDialekt::Textliteral(v.toString());
    default:
        return {};
    }
}


// Bytes of the longest logical line that holds a value some field of the transfer takes: the
// longest field name, the longest text (numbers take fewer characters), the TABs, line breaks
// inside a memo, four bytes a character in a UTF-8 file. -1 when a text has no limit.
qsizetype längsteZeile()
{
    constexpr qsizetype zahl = 64;
    qsizetype name = 0, wert = zahl;
    const QStringList tabellen = Tabellenaufbau::Tabellen();
    for (const QString& tabelle : tabellen) {
        Feldliste liste;
        Tabellenaufbau::Aufbauen(tabelle, liste);
        for (const ManipDBField& f : liste) {
            name = std::max<qsizetype>(name, f.fieldbez.size());
            if (f.fieldtype == Feldtyp::Text || f.fieldtype == Feldtyp::Memo) {
                if (f.fieldsize <= 0)
                    return -1;
                wert = std::max<qsizetype>(wert, f.fieldsize);
            }
        }
    }
    return 4 * (name + 2 * wert + 2);
}

// The types that have a parameter table.
constexpr const char* parameterarten[] = {"He", "Kü", "So", "Tr", "Dr", "Sp"};
constexpr int anzahlArten = static_cast<int>(std::size(parameterarten));

// Tells the type a parameter block is of by its fields (the file does not name the table): for
// each type, how many different fields of the block its table has. The block is the project's
// type's unless another type's table has more of them; fields no table has count for none.
class Blockart {
public:
    void zeile(const QString& schlüssel)
    {
        const auto it = felder().constFind(schlüssel);
        if (it == felder().constEnd() || m_gesehen.contains(schlüssel))
            return;
        m_gesehen.insert(schlüssel);
        for (int i = 0; i < anzahlArten; ++i)
            if (*it & (1 << i))
                ++m_anzahl[i];
    }
    // The type the block is of when it is not eigene; empty when it is eigene's.
    QString andere(const QString& eigene) const
    {
        int e = -1, beste = -1;
        for (int i = 0; i < anzahlArten; ++i) {
            if (eigene == QString::fromUtf8(parameterarten[i]))
                e = i;
            if (beste < 0 || m_anzahl[i] > m_anzahl[beste])
                beste = i;
        }
        return e >= 0 && m_anzahl[beste] > m_anzahl[e] ? QString::fromUtf8(parameterarten[beste]) : QString();
    }

private:
    // Field name -> the types whose table has it, as bits in the order of parameterarten.
    static const QHash<QString, int>& felder()
    {
        static const QHash<QString, int> namen = [] {
            QHash<QString, int> n;
            for (int i = 0; i < anzahlArten; ++i) {
                Feldliste liste;
                Tabellenaufbau::Aufbauen(Tabellenaufbau::Parametertabelle(QString::fromUtf8(parameterarten[i])), liste);
                for (const ManipDBField& f : liste)
                    n[f.fieldbez] |= 1 << i;
            }
            return n;
        }();
        return namen;
    }
    QSet<QString> m_gesehen;  // at most every field name once
    int m_anzahl[anzahlArten] = {};
};

}  // namespace

ManipDatenbank::ManipDatenbank() = default;

ManipDatenbank::~ManipDatenbank()
{
    Load_CloseDBConnection();
}

bool ManipDatenbank::TreiberPrüfen()
{
    if (QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return true;
    meldung(2416, {QStringLiteral("Der Datenbanktreiber QSQLITE fehlt.")});
    return false;
}

void ManipDatenbank::Init()
{
    m_zustand = Unbrauchbar;
    m_passwort.clear();
    m_pfad.clear();
    if (TreiberPrüfen())
        m_zustand = Bereit;
}

void ManipDatenbank::SetPasswort(const QString& passwort)
{
    m_passwort = passwort;
}

void ManipDatenbank::CreateDBank(const QString& PathNameDBank)
{
    if (m_zustand != Bereit)
        return;
    m_pfad = PathNameDBank;
    // An empty file is a new database too (one made beforehand to carry the program's mark).
    if (!QFileInfo::exists(m_pfad) || QFileInfo(m_pfad).size() == 0) {
        const QString fehler = legeDateiAn(m_pfad, m_passwort);
        if (!fehler.isEmpty()) {
            meldung(2417, {m_pfad, fehler});
            m_zustand = Unbrauchbar;
            return;
        }
    }
    m_zustand = DatenbankBereit;
    yield();
}

void ManipDatenbank::Define_Tabellenaufbau(const QString& Tabellenname)
{
    m_tabellenname = Tabellenname;
    if (m_zustand == DatenbankBereit) {
        m_zustand = TabelleDefiniert;
        tabellenaufbau(Tabellenname);
    }
    yield();
}

void ManipDatenbank::tabellenaufbau(const QString& tabelle)
{
    if (!Tabellenaufbau::Aufbauen(tabelle, m_feldliste))
        m_zustand = DatenbankBereit;
}

void ManipDatenbank::ResetTabaufbau()
{
    if (m_zustand == Unbrauchbar || m_zustand == Bereit)
        return;
    m_feldliste.leeren();
    m_verbindung.reset();
    m_zustand = DatenbankBereit;
    yield();
}

bool ManipDatenbank::AppendFeldZurTabelle(ManipDBField& f, bool neueTabelle, QString& spalten)
{
    QString fehler;
    QString typ = deklarierterTyp(f);
    if (typ.isEmpty()) {
        fehler = QStringLiteral("Unbekannter Feldtyp %1").arg(f.fieldtype);
    } else {
        QString def = JetDialekt::Name(f.fieldbez) + QLatin1Char(' ') + typ;
        const QString vorgabe = spaltenvorgabe(f);
        if (!vorgabe.isEmpty())
            def += QStringLiteral(" DEFAULT ") + vorgabe;
        if (neueTabelle) {
            if (!spalten.isEmpty())
                spalten += QStringLiteral(", ");
            spalten += def;
            return false;
        }
        QSqlQuery q(m_verbindung->db());
        if (q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(JetDialekt::Name(m_tabellenname), def))) {
            if (!f.istAutowert())
                return false;
            // A counter added later numbers the rows that are there (new rows get theirs from
            // the table access).
            if (q.exec(QStringLiteral("UPDATE %1 SET %2 = rowid")
                           .arg(JetDialekt::Name(m_tabellenname), JetDialekt::Name(f.fieldbez))))
                return false;
        }
        fehler = q.lastError().text();
    }
    meldung(2419, {f.fieldbez, fehler});
    return true;
}

void ManipDatenbank::CreateDBTabelle()
{
    if (m_zustand != TabelleDefiniert)
        return;
    QString fehler;
    m_verbindung = DbVerbindung::Öffnen(m_pfad, m_passwort, &fehler);
    if (!m_verbindung) {
        meldung(2417, {m_pfad, fehler});
        m_zustand = Unbrauchbar;
        return;
    }
    const Aufbau ergebnis = baueTabelle(fehler);
    m_verbindung.reset();
    if (ergebnis == Aufbau::Tabellenfehler) {
        meldung(2418, {m_tabellenname, fehler});
        m_zustand = Unbrauchbar;
        return;
    }
    if (ergebnis == Aufbau::Feldfehler)
        return;
    yield();
    m_zustand = TabelleAufgebaut;
    if (m_tabellenname == Tabelle::DatenbankInfo)
        versionAktualisieren();
}

ManipDatenbank::Aufbau ManipDatenbank::baueTabelle(QString& fehler)
{
    QSqlDatabase db = m_verbindung->db();
    DbTransaktion tx(m_verbindung);
    const bool vorhanden = db.tables().contains(m_tabellenname, Qt::CaseSensitive);
    bool indexeOffen = false;
    QString spalten;
    if (vorhanden) {
        m_neueVorgaben = false;
        const QSqlRecord satz = db.record(m_tabellenname);
        for (ManipDBField& f : m_feldliste) {
            yield();
            f.merkFieldIndexing = false;
            if (satz.contains(f.fieldbez))
                continue;
            if (f.fieldIndexArt != IndexArt::Keiner) {
                f.merkFieldIndexing = true;
                indexeOffen = true;
            }
            const bool fehlgeschlagen = AppendFeldZurTabelle(f, false, spalten);
            if (!f.istAutowert())
                f.merkFieldinit = true;
            if (!f.fieldDefaultValue.isEmpty())
                m_neueVorgaben = true;
            if (fehlgeschlagen) {
                tx.Commit();  // columns appended so far stay
                return Aufbau::Feldfehler;
            }
        }
    } else {
        for (ManipDBField& f : m_feldliste) {
            f.merkFieldIndexing = f.fieldIndexArt != IndexArt::Keiner;
            indexeOffen = indexeOffen || f.merkFieldIndexing;
            if (AppendFeldZurTabelle(f, true, spalten))
                return Aufbau::Feldfehler;
            yield();
        }
    }

    QStringList sql;
    if (!vorhanden)
        sql << QStringLiteral("CREATE TABLE %1 (%2)").arg(JetDialekt::Name(m_tabellenname), spalten);
    if (indexeOffen)
        for (ManipDBField& f : m_feldliste) {
            if (!f.merkFieldIndexing || f.fieldIndexArt == IndexArt::Keiner)
                continue;
            const bool eindeutig = f.fieldIndexArt == IndexArt::Eindeutig
                                   || f.fieldIndexArt == IndexArt::Primärschlüssel;
            const QString index = f.fieldIndexArt == IndexArt::Primärschlüssel
                                      ? QStringLiteral("PrimaryKey") : f.fieldbez;
            sql << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                       .arg(eindeutig ? QStringLiteral("UNIQUE ") : QString(), JetDialekt::Name(index),
                            JetDialekt::Name(m_tabellenname), JetDialekt::Name(f.fieldbez));
            f.merkFieldIndexing = false;
        }
    QSqlQuery q(db);
    for (const QString& s : sql)
        if (!q.exec(s)) {
            fehler = q.lastError().text();
            return Aufbau::Tabellenfehler;
        }
    if (!tx.Commit()) {
        fehler = db.lastError().text();
        return Aufbau::Tabellenfehler;
    }
    return Aufbau::Fertig;
}

// A project database built by this run has the current schema: backups written later in the
// run must not carry the lines for older versions.
void ManipDatenbank::versionAktualisieren()
{
    Programmzustand& z = ::zustand();
    if (QDir::cleanPath(QFileInfo(m_pfad).absoluteFilePath())
        != QDir::cleanPath(QFileInfo(z.Projekt_Data_Source).absoluteFilePath()))
        return;
    if (Versionsnummer(z.versHaupt, z.versNeben, z.versRevis)
        >= Versionsnummer(DBVersion::Haupt, DBVersion::Neben, DBVersion::Revis))
        return;
    z.versHaupt = DBVersion::Haupt;
    z.versNeben = DBVersion::Neben;
    z.versRevis = DBVersion::Revis;
}

void ManipDatenbank::InitNeueSpalten()
{
    if (m_zustand != TabelleAufgebaut || !m_neueVorgaben)
        return;
    // One query over the appended fields, one pass over the rows, one transaction.
    QStringList felder;
    std::vector<const ManipDBField*> neu;
    for (ManipDBField& f : m_feldliste)
        if (f.merkFieldinit) {
            felder << JetDialekt::Name(f.fieldbez);
            neu.push_back(&f);
            f.merkFieldinit = false;
        }
    if (!neu.empty()) {
        datenbank tab;
        if (tab.OpenTab(m_pfad, QStringLiteral("SELECT ") + felder.join(QStringLiteral(", "))
                                    + QStringLiteral(" FROM ") + m_tabellenname, 2, m_passwort, true) == 0) {
            DbTransaktion tx(tab.Verbindung());
            for (tab.MoveFirst(); !tab.EofTab(); tab.MoveNext()) {
                for (const ManipDBField* f : neu)
                    tab.SetFeld(f->fieldbez, f->fieldDefaultValue);
                yield();
            }
            tx.Commit();
        }
    }
    m_neueVorgaben = false;
}

int64_t ManipDatenbank::Versionsnummer(int haupt, int neben, int revis)
{
    return int64_t(haupt) * 65536 + int64_t(neben) * 256 + revis;
}

// ---------------------------------------------------------------- transfer: the run

long ManipDatenbank::öffneArbeitstabelle()
{
    schließeArbeitstabelle();
    long code = 0;
    arbeitstabelle(Tabelle::ProjekteTabelle, code);
    if (code != 0) {
        m_tabellen.clear();
        return code;
    }
    m_tab = m_tabellen[Tabelle::ProjekteTabelle].tab.get();
    // The directory's tables are made before the run's transaction begins: a schema changed
    // inside it makes SQLite read every schema anew and prepare every statement again at each
    // ROLLBACK TO, that is for every project given up. Filled inside it, from the state the run reads.
    QString fehler = legeVerzeichnisAn();
    if (fehler.isEmpty()) {
        m_lauf = std::make_unique<DbTransaktion>(m_tab->Verbindung());
        fehler = fülleVerzeichnis();
    }
    if (!fehler.isEmpty()) {
        DatenbankMeldung(dbFehlerRecordsetOpen, fehler, QString(), ::zustand().Projekt_Data_Source);
        schließeArbeitstabelle();
        return dbFehlerRecordsetOpen;
    }
    return code;
}

// The run is one transaction: a backup reads one state of the database, a restore keeps every
// row it saved when the run ends, also after a cancel or an error.
bool ManipDatenbank::schließeArbeitstabelle()
{
    m_akt = nullptr;
    bool ok = true;
    if (m_lauf) {
        ok = m_lauf->Commit();
        if (!ok && m_speicherfehler.isEmpty())
            m_speicherfehler = m_lauf->Fehler();
        m_lauf.reset();
    }
    entferneVerzeichnis();
    m_tab = nullptr;
    m_tabellen.clear();
    return ok;
}

void ManipDatenbank::Load_Verwerfen()
{
    m_akt = nullptr;
    m_lauf.reset();  // rolled back
    entferneVerzeichnis();
    m_tab = nullptr;
    m_tabellen.clear();
}

// The table object of a table for the run, opened when first needed on none of its rows: each
// project's rows are read into it when they are looked for (finde); nullptr with the open code
// when it cannot open.
datenbank* ManipDatenbank::arbeitstabelle(const QString& tabelle, long& code)
{
    auto it = m_tabellen.find(tabelle);
    if (it == m_tabellen.end()) {
        Offen o;
        o.tab = std::make_unique<datenbank>();
        o.code = o.tab->OpenTab(::zustand().Projekt_Data_Source,
                                QStringLiteral("Select * From ") + tabelle + QStringLiteral(" WHERE 1 = 0"), 2,
                                Kennwort::Projektdatenbank, true);
        if (o.code != 0)
            o.tab.reset();
        it = m_tabellen.emplace(tabelle, std::move(o)).first;
    }
    code = it->second.code;
    return it->second.tab.get();
}

// The run's table object of the table then holds the first row of the project number, compared
// as NOCASE compares (ASCII letters only), as its current row; false (none held) when there is
// none.
bool ManipDatenbank::finde(const QString& tabelle, const QString& projektNr)
{
    Offen& o = m_tabellen[tabelle];
    const QList<qint64> zeilen = zeilenVon(tabelle, projektNr);
    o.tab->GetADODB_Recordset()->NurZeilen(zeilen.mid(0, 1));
    return !o.tab->EmptyTab();
}

// A row saved new in the run's table object is found by later projects of the run.
void ManipDatenbank::merkeNeueZeile(const QString& tabelle, const QString& projektNr)
{
    const qint64 zeile = m_tabellen[tabelle].tab->GetADODB_Recordset()->Zeilennummer();
    if (zeile != 0)
        verzeichnis(QStringLiteral("INSERT INTO temp.kelvor_zeilen (tabelle, nr, zeile) VALUES (?, ?, ?)"),
                    {tabelle, projektNr, zeile});
}

QString ManipDatenbank::legeVerzeichnisAn()
{
    QSqlQuery q(m_tab->Verbindung()->db());
    for (const char* s : {"DROP TABLE IF EXISTS temp.kelvor_zeilen", "DROP TABLE IF EXISTS temp.kelvor_gelesen",
                          "CREATE TEMP TABLE kelvor_zeilen (tabelle TEXT NOT NULL, nr TEXT NOT NULL COLLATE NOCASE, "
                          "zeile INTEGER NOT NULL)",
                          "CREATE INDEX temp.kelvor_zeilen_nr ON kelvor_zeilen (tabelle, nr, zeile)",
                          "CREATE TEMP TABLE kelvor_gelesen (nr TEXT PRIMARY KEY COLLATE NOCASE, "
                          "gespeichert INTEGER NOT NULL)"}) {
        if (!q.exec(QString::fromUtf8(s)))
            return DbVerbindung::GrundTemporär(q.lastError());
        m_verzeichnis = true;
    }
    return {};
}

QString ManipDatenbank::fülleVerzeichnis()
{
    QSqlDatabase db = m_tab->Verbindung()->db();
    const QStringList vorhanden = db.tables();
    QSqlQuery q(db);
    for (const QString& tabelle : Tabellenaufbau::Tabellen())
        if (tabelle != Tabelle::DatenbankInfo && vorhanden.contains(tabelle, Qt::CaseInsensitive)
            && !q.exec(QStringLiteral("INSERT INTO temp.kelvor_zeilen (tabelle, nr, zeile) SELECT %1, %2, rowid FROM %3 "
                                      "WHERE %2 IS NOT NULL")
                           .arg(JetDialekt::Textliteral(tabelle), JetDialekt::Name(Tabelle::ProjektNr),
                                JetDialekt::Name(tabelle))))
            return DbVerbindung::GrundTemporär(q.lastError());
    return {};
}

void ManipDatenbank::entferneVerzeichnis()
{
    if (!m_verzeichnis || !m_tab)
        return;
    m_verzeichnis = false;
    QSqlQuery q(m_tab->Verbindung()->db());
    q.exec(QStringLiteral("DROP TABLE IF EXISTS temp.kelvor_zeilen"));
    q.exec(QStringLiteral("DROP TABLE IF EXISTS temp.kelvor_gelesen"));
}

// Runs a statement on the directory; nullptr when it failed (the project is then given up as
// one whose rows could not be stored). The caller finishes the statement.
QSqlQuery* ManipDatenbank::verzeichnis(const QString& sql, const QList<QVariant>& werte)
{
    QString fehler;
    QSqlQuery* q = m_verzeichnis && m_tab ? m_tab->Verbindung()->Anweisung(sql, &fehler) : nullptr;
    if (q) {
        for (int i = 0; i < static_cast<int>(werte.size()); ++i)
            q->bindValue(i, werte[i]);
        if (q->exec())
            return q;
        fehler = DbVerbindung::GrundTemporär(q->lastError());
        q->finish();
    }
    if (m_speicherfehler.isEmpty())
        m_speicherfehler = fehler.isEmpty() ? DbVerbindung::TransaktionBeendetText() : fehler;
    mangel(Lesebefund::Tabellenfehler);
    return nullptr;
}

QList<qint64> ManipDatenbank::zeilenVon(const QString& tabelle, const QString& projektNr)
{
    QList<qint64> zeilen;
    if (QSqlQuery* q = verzeichnis(
            QStringLiteral("SELECT zeile FROM temp.kelvor_zeilen WHERE tabelle = ? AND nr = ? ORDER BY zeile"),
            {tabelle, projektNr})) {
        const QString abbruch = DbVerbindung::Zeilenweise(*q, [&] { zeilen << q->value(0).toLongLong(); });
        q->finish();
        if (!abbruch.isEmpty()) {
            // Part of the rows is none of them: the project is given up as one whose rows failed.
            if (m_speicherfehler.isEmpty())
                m_speicherfehler = abbruch;
            mangel(Lesebefund::Tabellenfehler);
            zeilen.clear();
        }
    }
    return zeilen;
}

// The rows of the table of the current project number are gone.
void ManipDatenbank::vergissZeilen(const QString& tabelle)
{
    if (QSqlQuery* q = verzeichnis(QStringLiteral("DELETE FROM temp.kelvor_zeilen WHERE tabelle = ? AND nr = ?"),
                                   {tabelle, m_projektNr}))
        q->finish();
}

bool ManipDatenbank::warGelesen(const QString& projektNr)
{
    QSqlQuery* q = verzeichnis(QStringLiteral("SELECT 1 FROM temp.kelvor_gelesen WHERE nr = ?"), {projektNr});
    const bool ja = q && q->next();
    if (q)
        q->finish();
    return ja;
}

// Notes a number read; gespeichert: the project was stored, and counts when its number was not
// stored before in the run.
void ManipDatenbank::merkeGelesen(const QString& projektNr, bool gespeichert)
{
    if (QSqlQuery* q = verzeichnis(QStringLiteral("INSERT OR IGNORE INTO temp.kelvor_gelesen (nr, gespeichert) VALUES (?, 0)"),
                                   {projektNr}))
        q->finish();
    if (!gespeichert)
        return;
    if (QSqlQuery* q = verzeichnis(QStringLiteral("UPDATE temp.kelvor_gelesen SET gespeichert = 1 WHERE nr = ? AND gespeichert = 0"),
                                   {projektNr})) {
        if (q->numRowsAffected() == 1)
            ++m_anzahl;
        q->finish();
    }
}

// The dwelling rows of one project, in the order they were stored.
datenbank* ManipDatenbank::zapfstellen(const QString& projektNr, long& code)
{
    if (!m_tab) {
        code = dbFehlerNewSQL;
        return nullptr;
    }
    datenbank* tab = arbeitstabelle(Tabelle::SpeicherBedarfsKz, code);
    if (tab)
        tab->GetADODB_Recordset()->NurZeilen(zeilenVon(Tabelle::SpeicherBedarfsKz, projektNr));
    return tab;
}

// ---------------------------------------------------------------- transfer: writing

long ManipDatenbank::Save_OpenDBConnection()
{
    return öffneArbeitstabelle();
}

void ManipDatenbank::Save_CloseDBConnection()
{
    schließeArbeitstabelle();
}

long ManipDatenbank::Save_Tabelleninhalt(Sicherungsdatei& stream, const QString& Tabellenname,
                                         const QString& projektNr)
{
    m_feldliste.leeren();
    m_tabellenname = Tabellenname;
    if (Tabellenname == Tabelle::DatenbankInfo || Tabellenname == Tabelle::SpeicherBedarfsKz
        || !Tabellenaufbau::Aufbauen(Tabellenname, m_feldliste))
        return TransferErgebnis::Fertig;
    yield();
    m_letzteProjektart.clear();
    if (!m_tab)
        return dbFehlerNewSQL;
    long code = 0;
    m_akt = arbeitstabelle(Tabellenname, code);
    if (code != 0)
        return code;
    if (!finde(Tabellenname, projektNr))
        return TransferErgebnis::Fertig;
    if (Tabellenname == Tabelle::ProjekteTabelle)
        m_letzteProjektart = m_akt->GetFeld(QStringLiteral("Projektart")).toString().left(2);

    if (!stream.SchreibeZeile(Marke::Begin, Marke::Tabelle))
        return TransferErgebnis::Schreibfehler;
    ::zustand().ErrorCancel = true;
    const long ergebnis = schreibeFelder(stream);
    if (ergebnis != TransferErgebnis::Schreibfehler)
        Save_Kompatibilitätszeilen(stream, Tabellenname);
    ::zustand().ErrorCancel = false;
    if (ergebnis == TransferErgebnis::Schreibfehler || stream.schreibfehler()
        || !stream.SchreibeZeile(Marke::Ende, Marke::Tabelle))
        return TransferErgebnis::Schreibfehler;
    return ergebnis;
}

long ManipDatenbank::schreibeFelder(Sicherungsdatei& stream)
{
    for (const ManipDBField& f : m_feldliste) {
        if (f.istAutowert())
            continue;
        QString text;
        if (Transferwert::Text(f.fieldtype, m_akt->GetFeld(f.fieldbez), text)
            && !stream.SchreibeZeile(f.fieldbez, text))
            return TransferErgebnis::Schreibfehler;
        yield();
        if (m_saveAbbruch)
            return TransferErgebnis::Benutzerabbruch;
    }
    return TransferErgebnis::Fertig;
}

long ManipDatenbank::Save_TabelleninhalteZapfstellen(Sicherungsdatei& stream, const QString& projektNr)
{
    m_feldliste.leeren();
    m_tabellenname = Tabelle::SpeicherBedarfsKz;
    Tabellenaufbau::Aufbauen(Tabelle::SpeicherBedarfsKz, m_feldliste);
    yield();
    long code = 0;
    m_akt = zapfstellen(projektNr, code);
    if (code != 0)
        return code;
    if (m_akt->EmptyTab())
        return TransferErgebnis::Fertig;

    if (!stream.SchreibeZeile(Marke::Begin, Marke::Tabelle))
        return TransferErgebnis::Schreibfehler;
    long ergebnis = TransferErgebnis::Fertig;
    m_akt->MoveFirst();
    while (!m_akt->EofTab() && !m_saveAbbruch) {
        if (!stream.SchreibeZeile(Marke::Begin, Marke::Zeile))
            return TransferErgebnis::Schreibfehler;
        ::zustand().ErrorCancel = true;
        ergebnis = schreibeFelder(stream);
        ::zustand().ErrorCancel = false;
        if (ergebnis == TransferErgebnis::Schreibfehler || !stream.SchreibeZeile(Marke::Ende, Marke::Zeile))
            return TransferErgebnis::Schreibfehler;
        m_akt->MoveNext();
    }
    if (!stream.SchreibeZeile(Marke::Ende, Marke::Tabelle))
        return TransferErgebnis::Schreibfehler;
    return ergebnis;
}

void ManipDatenbank::Save_Kompatibilitätszeilen(Sicherungsdatei& stream, const QString& tabelle)
{
    const Programmzustand& z = ::zustand();
    const int64_t v = Versionsnummer(z.versHaupt, z.versNeben, z.versRevis);
    const bool heizung = tabelle == Tabelle::Heizungsparameter;
    const bool kälte = tabelle == Tabelle::Kälteparameter;
    if (!heizung && !kälte)
        return;
    // Fields the database lacks read as Empty, which counts as False.
    auto wahr = [this](const char* feld) { return m_akt->GetFeld(QString::fromUtf8(feld)).toBool(); };
    auto zeile = [&stream](const char* feld, const QString& wert) {
        stream.SchreibeZeile(QString::fromUtf8(feld), wert);
    };
    if (v <= Versionsnummer(2, 0, 0)) {
        if (wahr("NachspeiseTrenner"))
            zeile("Nachspeisung", QStringLiteral("1"));
        else if (wahr("NachspeisePumpe"))
            zeile("Nachspeisung", QStringLiteral("2"));
        else if (wahr("keineNachspeise"))
            zeile("Nachspeisung", QStringLiteral("0"));
        if (wahr("MitSystemtrenner"))
            zeile("Systemtrenner", QStringLiteral("1"));
        else if (wahr("OhneSystemtrenner"))
            zeile("Systemtrenner", QStringLiteral("0"));
    }
    if (v <= Versionsnummer(2, 2, 0) && heizung) {
        if (wahr("MangelsicherungWMS800"))
            zeile("Mangelsicherung", QStringLiteral("1"));
        else if (wahr("MangelsicherungWMSE"))
            zeile("Mangelsicherung", QStringLiteral("2"));
        else if (wahr("AltMinimalBegrenzer"))
            zeile("Mangelsicherung", QStringLiteral("3"));
    }
    if (v <= Versionsnummer(2, 3, 0)) {
        zeile("ZubehoerSteuerung", wahr("Membranbruchsensor") ? QStringLiteral("1") : QStringLiteral("0"));
        if (heizung) {
            const int vorlauf = m_akt->GetFeld(QStringLiteral("Vorlauftemperatur")).toInteger();
            zeile("Ruecklauftemp", QString::number(std::max(vorlauf - 20, 5)));
        }
    }
    if (v < Versionsnummer(DBVersion::Haupt, DBVersion::Neben, DBVersion::Revis)) {
        const double anfang = m_akt->GetFeld(QStringLiteral("Anfangsdruck")).toSingle();
        const double soll = wahr("IstBerechnet") ? anfang + 0.5 : (heizung ? 1.6 : 1.1);
        zeile("p Soll", Zahlen::Str(soll, true));
    }
}

// ---------------------------------------------------------------- transfer: reading

long ManipDatenbank::Load_OpenDBConnection(ProjektNrAnzeige* qForm, Sicherungsdatei* stream)
{
    m_form = qForm;
    m_stream = stream;
    m_alleÜberschreiben = false;
    m_anzahl = 0;
    m_speicherfehler.clear();
    // A restore keeps of a line no more than the longest value a field takes needs.
    if (m_stream && m_ganzeProjekte)
        m_stream->SetzeHöchstlänge(längsteZeile());
    return öffneArbeitstabelle();
}

bool ManipDatenbank::Load_CloseDBConnection()
{
    const bool ok = schließeArbeitstabelle();
    m_stream = nullptr;
    m_form = nullptr;
    return ok;
}

long ManipDatenbank::Load_readStreamLine()
{
    if (!m_stream || m_stream->AtEndOfStream()) {
        m_schlüssel.clear();
        m_wert.clear();
        return TransferErgebnis::Dateiende;
    }
    QString zeile;
    m_zeileGekürzt = false;
    if (!m_stream->LiesLogischeZeile(zeile, &m_zeileGekürzt)) {
        m_befund.mangel = Lesebefund::Datei;
        return TransferErgebnis::Lesefehler;
    }
    yield();
    if (m_loadAbbruch)
        return TransferErgebnis::Benutzerabbruch;
    // A line without a TAB (the last one of a cut file) is all key, so that no line keeps the
    // key of the one before.
    const qsizetype tab = zeile.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        m_schlüssel = zeile.left(tab);
        const qsizetype n = zeile.size() - tab - 2;
        m_wert = n >= 1 ? zeile.mid(tab + 1, n) : QString();
    } else {
        m_schlüssel = zeile;
        m_wert.clear();
    }
    return m_stream->AtEndOfStream() ? TransferErgebnis::Dateiende : TransferErgebnis::Fertig;
}


bool ManipDatenbank::istMarke(const QString& schlüssel, const QString& wert) const
{
    return m_schlüssel == schlüssel && m_wert == wert;
}

bool ManipDatenbank::IsBeginnProjekt() const { return istMarke(Marke::Begin, Marke::Projekt); }
bool ManipDatenbank::IsEndeProjekt() const { return istMarke(Marke::Ende, Marke::Projekt); }
bool ManipDatenbank::IsBeginnTabelle() const { return istMarke(Marke::Begin, Marke::Tabelle); }
bool ManipDatenbank::IsEndeTabelle() const { return istMarke(Marke::Ende, Marke::Tabelle); }
bool ManipDatenbank::IsBeginnZeile() const { return istMarke(Marke::Begin, Marke::Zeile); }
bool ManipDatenbank::IsEndeZeile() const { return istMarke(Marke::Ende, Marke::Zeile); }

// Field names never begin with "$"; such a key is a marker, also a misspelt one.
bool ManipDatenbank::istMarkenzeile() const
{
    return m_schlüssel.startsWith(QLatin1Char('$'));
}

// Notes a fault of the current project (the first one counts); true when the project is given
// up at once, in whole-project mode.
bool ManipDatenbank::mangel(int art)
{
    if (m_befund.mangel == Lesebefund::Keiner)
        m_befund.mangel = art;
    return m_ganzeProjekte;
}

// Reads lines up to the next table or project frame line. In whole-project mode the begin of
// the next project ends the current one, and a field line between blocks is a fault.
// übergangen: lines were passed over on the way.
long ManipDatenbank::liesBisBlock(bool* übergangen)
{
    for (bool erste = true;; erste = false) {
        const long r = Load_readStreamLine();
        if (r != 0 || IsBeginnTabelle() || IsEndeProjekt() || (m_ganzeProjekte && IsBeginnProjekt())) {
            if (übergangen)
                *übergangen = !erste;
            return r;
        }
        if (!istMarkenzeile() && mangel(Lesebefund::Aufbau))
            return TransferErgebnis::Lesefehler;
    }
}

long ManipDatenbank::Load_Projekt()
{
    m_befund = Lesebefund{};
    if (!m_tab)
        return TransferErgebnis::Lesefehler;
    if (!m_ganzeProjekte)
        return ladeProjekt();

    // The table access stays silent: a value or row it refuses is named in the run's one closing
    // message, not in a box of its own for each project.
    struct Stumm {
        bool vorher = ::zustand().ErrorCancel;
        Stumm() { ::zustand().ErrorCancel = true; }
        ~Stumm() { ::zustand().ErrorCancel = vorher; }
    } stumm;
    // The project's rows are kept only when the whole project could be read. Outside the run's
    // transaction (SQLite ended it after an error) a savepoint would open one of its own.
    const auto verbindung = m_tab->Verbindung();
    QSqlDatabase db = verbindung->db();
    if (!verbindung->TransaktionIntakt()) {
        m_speicherfehler = DbVerbindung::TransaktionBeendetText();
        return TransferErgebnis::Speicherfehler;
    }
    // Prepared once for the run, as every statement a project runs.
    const auto führeAus = [&verbindung](const char* sql, QString* fehler = nullptr) {
        QSqlQuery* q = verbindung->Anweisung(QString::fromUtf8(sql), fehler);
        const bool ok = q && q->exec();
        if (q && !ok && fehler)
            *fehler = q->lastError().text();
        return ok;
    };
    führeAus("SAVEPOINT kelvor_projekt");
    long r = ladeProjekt();
    if (!verbindung->TransaktionIntakt())
        mangel(Lesebefund::Tabellenfehler);
    if (r == TransferErgebnis::Benutzerabbruch)
        mangel(Lesebefund::Abbruch);
    else if (r != TransferErgebnis::Fertig && r != TransferErgebnis::Dateiende && r != TransferErgebnis::Lesefehler
             && r != TransferErgebnis::Übersprungen && r != TransferErgebnis::Abgebrochen)
        mangel(Lesebefund::Tabellenfehler);
    // The number stays read in the run also when the project is given up (outside the savepoint).
    const QString nr = m_befund.projektNr;
    if (m_befund.mangel == Lesebefund::Keiner) {
        QString fehler;
        if (führeAus("RELEASE kelvor_projekt", &fehler)) {
            if (!nr.isEmpty())
                merkeGelesen(nr, r == TransferErgebnis::Fertig || r == TransferErgebnis::Dateiende);
            return m_befund.mangel == Lesebefund::Keiner ? r : TransferErgebnis::Speicherfehler;
        }
        m_befund.mangel = Lesebefund::Tabellenfehler;
        m_speicherfehler = fehler;
    }
    if (verbindung->TransaktionIntakt()) {
        führeAus("ROLLBACK TO kelvor_projekt");
        führeAus("RELEASE kelvor_projekt");
    } else if (m_speicherfehler.isEmpty()) {
        m_speicherfehler = DbVerbindung::TransaktionBeendetText();
    }
    verwirfProjekt();
    if (!nr.isEmpty() && m_befund.mangel != Lesebefund::Tabellenfehler)
        merkeGelesen(nr, false);
    // A row that cannot be stored (a full disk, a read-only file) ends the run: the caller rolls
    // it back, so that the database keeps what it held before.
    if (m_befund.mangel == Lesebefund::Tabellenfehler)
        return TransferErgebnis::Speicherfehler;
    switch (m_befund.mangel) {
    case Lesebefund::Datei: return TransferErgebnis::Lesefehler;
    case Lesebefund::Projektnummer:
    case Lesebefund::Steuerzeichen:
    case Lesebefund::Projektart:
    case Lesebefund::Parameterblock:
    case Lesebefund::Blockart:
    case Lesebefund::Zapfstellenblock:
    case Lesebefund::Zusatzblock: return TransferErgebnis::Verworfen;
    case Lesebefund::Aufbau:
        if (r == TransferErgebnis::Fertig || r == TransferErgebnis::Lesefehler || r == TransferErgebnis::Übersprungen)
            return TransferErgebnis::Verworfen;
        return r;
    default: return r;
    }
}

// After a rollback the run's table objects may hold rows the project wrote: they are dropped,
// every project reads its rows anew.
void ManipDatenbank::verwirfProjekt()
{
    m_befund.verworfen = true;
    m_akt = nullptr;
    for (auto& [tabelle, o] : m_tabellen)
        if (o.tab)
            o.tab->GetADODB_Recordset()->NurZeilen({});
}

long ManipDatenbank::ladeProjekt()
{
    long r = TransferErgebnis::Fertig;
    do {
        r = Load_readStreamLine();
        if (r == TransferErgebnis::Dateiende && !IsEndeProjekt())
            mangel(Lesebefund::Unvollständig);
        if (r != 0)
            return r;
        if (!istMarkenzeile() && mangel(Lesebefund::Aufbau))
            return TransferErgebnis::Lesefehler;
    } while (!IsBeginnTabelle());
    r = Load_Projekttabelle();
    // A whole project has a type with its parameter row.
    if (m_ganzeProjekte && (r == 0 || r == TransferErgebnis::Dateiende)
        && Tabellenaufbau::Parametertabelle(m_projektart).isEmpty()) {
        mangel(Lesebefund::Projektart);
        return TransferErgebnis::Lesefehler;
    }
    if (r == 0 && m_überschreibt)
        löscheAndereZeilen();
    // A file that ends without the project's end line holds the project whole only when no
    // block of it can be missing: a project with a parameter table needs that block, a storage
    // heater project may have its dwelling rows after it.
    const bool mitParametern = !Tabellenaufbau::Parametertabelle(m_projektart).isEmpty();
    if (r == TransferErgebnis::Dateiende && mitParametern)
        mangel(Lesebefund::Unvollständig);
    if (r != 0)
        return r;
    r = liesBisBlock();
    if (r == TransferErgebnis::Dateiende && !IsEndeProjekt() && (mitParametern || IsBeginnTabelle()))
        mangel(Lesebefund::Unvollständig);
    // The project ends without its parameter block.
    if (m_ganzeProjekte && (r == 0 || (r == TransferErgebnis::Dateiende && IsEndeProjekt())) && !IsBeginnTabelle()
        && mangel(Lesebefund::Parameterblock))
        return TransferErgebnis::Lesefehler;
    if (r != 0 || !IsBeginnTabelle())
        return r;
    r = Load_Parametertabelle(m_projektart);
    if (r != 0)
        return r;
    bool übergangen = false;
    r = liesBisBlock(&übergangen);
    if (r == TransferErgebnis::Dateiende && !IsEndeProjekt() && (m_projektart == QLatin1String("Sp") || IsBeginnTabelle()))
        mangel(Lesebefund::Unvollständig);
    if (r != 0 || !IsBeginnTabelle())
        return r;
    if (!m_ganzeProjekte)
        return Load_Zapfstellen();
    // Only a storage heater project has a third block, of dwelling rows, and then it ends. A
    // block after lines out of place (a damaged end line) is one of a project that follows.
    if (m_projektart != QLatin1String("Sp")) {
        Load_readStreamLine();
        mangel(übergangen ? Lesebefund::Aufbau
                          : IsBeginnZeile() ? Lesebefund::Zapfstellenblock : Lesebefund::Zusatzblock);
        return TransferErgebnis::Lesefehler;
    }
    r = Load_Zapfstellen();
    if (r != 0 || m_befund.mangel != Lesebefund::Keiner)
        return r;
    r = liesBisBlock(&übergangen);
    if (IsBeginnTabelle() && mangel(übergangen ? Lesebefund::Aufbau : Lesebefund::Zusatzblock))
        return TransferErgebnis::Lesefehler;
    return r;
}

// A project that replaces one of the database replaces its rows of every type: the parameter
// rows of the other types and the dwelling rows go, so that no row of the old type is left for
// a later change of type to pick up.
void ManipDatenbank::löscheAndereZeilen()
{
    const QString eigene = Tabellenaufbau::Parametertabelle(m_projektart);
    for (const char* art : parameterarten) {
        const QString tabelle = Tabellenaufbau::Parametertabelle(QString::fromUtf8(art));
        if (tabelle != eigene)
            löscheZeilen(tabelle);
    }
    löscheZeilen(Tabelle::SpeicherBedarfsKz);
}

void ManipDatenbank::löscheZeilen(const QString& tabelle)
{
    const QList<qint64> zeilen = zeilenVon(tabelle, m_projektNr);
    if (zeilen.isEmpty())
        return;
    QString fehler;
    QSqlQuery* q = m_tab->Verbindung()->Anweisung(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(JetDialekt::Name(tabelle)),
                                                  &fehler);
    for (const qint64 zeile : zeilen) {
        if (!q)
            break;
        q->bindValue(0, zeile);
        const bool ok = q->exec();
        if (!ok && m_speicherfehler.isEmpty())
            m_speicherfehler = q->lastError().text();
        q->finish();
        if (!ok) {
            mangel(Lesebefund::Tabellenfehler);
            return;
        }
    }
    if (!q) {
        if (m_speicherfehler.isEmpty())
            m_speicherfehler = fehler;
        mangel(Lesebefund::Tabellenfehler);
        return;
    }
    vergissZeilen(tabelle);
}

long ManipDatenbank::Load_Projekttabelle()
{
    m_feldliste.leeren();
    long r = Load_readStreamLine();
    if (r == 0 && m_schlüssel != Tabelle::ProjektNr)
        r = Load_readStreamLine();
    if (r != 0) {
        if (r == TransferErgebnis::Dateiende)
            mangel(Lesebefund::Unvollständig);
        return r;
    }
    if (m_schlüssel != Tabelle::ProjektNr || m_wert.trimmed().isEmpty()) {
        mangel(Lesebefund::Aufbau);
        return TransferErgebnis::Lesefehler;
    }
    m_projektNr = m_wert;
    m_befund.projektNr = m_projektNr;
    m_projektart.clear();
    m_überschreibt = false;
    // A number longer than its column would be stored cut or empty in one table and whole in the
    // others: such a project is not read.
    Tabellenaufbau::Aufbauen(Tabelle::ProjekteTabelle, m_feldliste);
    if (const ManipDBField* nr = m_feldliste.suche(Tabelle::ProjektNr); nr && m_projektNr.size() > nr->fieldsize) {
        mangel(Lesebefund::Projektnummer);
        return TransferErgebnis::Lesefehler;
    }
    // A control character cannot be typed and does not show: the number would look like another.
    if (m_ganzeProjekte && std::any_of(m_projektNr.cbegin(), m_projektNr.cend(), [](QChar c) {
            return c.category() == QChar::Other_Control;
        })) {
        mangel(Lesebefund::Steuerzeichen);
        return TransferErgebnis::Lesefehler;
    }
    if (m_form)
        m_form->SchreibeProjektNr(m_projektNr);
    if (m_ganzeProjekte)
        m_befund.doppelt = warGelesen(m_projektNr);

    m_akt = m_tab;
    const bool neu = !finde(Tabelle::ProjekteTabelle, m_projektNr);
    if (neu) {
        m_akt->AddNew();
    } else if (!m_alleÜberschreiben) {
        const int antwort = neuerKonfliktDialog()->ShowFormular(m_projektNr);
        if (antwort == KonfliktAntwort::Weiter)
            return TransferErgebnis::Übersprungen;
        if (antwort == KonfliktAntwort::Abbrechen)
            return TransferErgebnis::Abgebrochen;
        if (antwort == KonfliktAntwort::AlleÜberschreiben)
            m_alleÜberschreiben = true;
    }
    m_überschreibt = !neu;
    yield();
    setzeVorgaben();
    r = TransferErgebnis::Fertig;
    while (!IsEndeTabelle()) {
        if (istMarkenzeile() && mangel(Lesebefund::Aufbau))
            return TransferErgebnis::Lesefehler;
        if (!wendeZeileAn())
            return TransferErgebnis::Lesefehler;
        r = Load_readStreamLine();
        if (r != 0)
            break;
    }
    if (r == TransferErgebnis::Dateiende && !IsEndeTabelle())
        mangel(Lesebefund::Unvollständig);
    if (!speichereZeile())
        mangel(Lesebefund::Tabellenfehler);
    if (neu)
        merkeNeueZeile(Tabelle::ProjekteTabelle, m_projektNr);
    return r;
}

long ManipDatenbank::Load_Parametertabelle(const QString& projektart)
{
    m_feldliste.leeren();
    const QString tabelle = Tabellenaufbau::Parametertabelle(projektart);
    if (tabelle.isEmpty())
        return TransferErgebnis::Übersprungen;
    Tabellenaufbau::Aufbauen(tabelle, m_feldliste);
    yield();
    long code = 0;
    m_akt = arbeitstabelle(tabelle, code);
    if (code != 0) {
        mangel(Lesebefund::Tabellenfehler);
        return TransferErgebnis::Übersprungen;
    }
    const bool neu = !finde(tabelle, m_projektNr);
    if (neu)
        m_akt->AddNew();
    setzeVorgaben();
    m_akt->SetFeld(Tabelle::ProjektNr, VbVariant(m_projektNr));
    Blockart art;
    for (;;) {
        const long r = Load_readStreamLine();
        if (IsEndeTabelle())
            break;
        if (r == TransferErgebnis::Fertig || r == TransferErgebnis::Dateiende) {
            if (istMarkenzeile() && mangel(Lesebefund::Aufbau))
                return TransferErgebnis::Lesefehler;
            art.zeile(m_schlüssel);
            if (!wendeZeileAn())
                return TransferErgebnis::Lesefehler;
        }
        if (r == TransferErgebnis::Dateiende)
            mangel(Lesebefund::Unvollständig);
        if (r != 0)
            break;
    }
    // Another type's block is not stored as this type's row.
    if (IsEndeTabelle()) {
        m_befund.blockart = art.andere(projektart);
        if (!m_befund.blockart.isEmpty() && mangel(Lesebefund::Blockart))
            return TransferErgebnis::Lesefehler;
    }
    if (!speichereZeile())
        mangel(Lesebefund::Tabellenfehler);
    if (neu)
        merkeNeueZeile(tabelle, m_projektNr);
    return TransferErgebnis::Fertig;
}

long ManipDatenbank::Load_Zapfstellen()
{
    m_feldliste.leeren();
    Tabellenaufbau::Aufbauen(Tabelle::SpeicherBedarfsKz, m_feldliste);
    yield();
    long code = 0;
    m_akt = zapfstellen(m_projektNr, code);
    if (code != 0) {
        mangel(Lesebefund::Tabellenfehler);
        return TransferErgebnis::Übersprungen;
    }
    // Every row of the number goes; a deletion that fails ends the project (and is reported as
    // the table access reports it).
    const auto rs = m_akt->GetADODB_Recordset();
    for (rs->MoveFirst(); rs->HatAktuelleZeile(); rs->MoveFirst()) {
        if (!rs->Delete()) {
            if (m_speicherfehler.isEmpty())
                m_speicherfehler = rs->LetzterFehler();
            DatenbankMeldung(dbFehlerDeleteMitFeld, rs->LetzterFehler(), Tabelle::ProjektNr, rs->Quelle());
            return TransferErgebnis::Löschfehler;
        }
        yield();
    }
    vergissZeilen(Tabelle::SpeicherBedarfsKz);

    long r = TransferErgebnis::Fertig;
    for (bool erste = true;; erste = false) {
        for (;;) {
            r = Load_readStreamLine();
            if (r != 0 || IsBeginnZeile() || IsEndeTabelle())
                break;
            // Between the rows of the block there is nothing else; a block that begins with a
            // field is none of rows.
            if (mangel(erste && !istMarkenzeile() ? Lesebefund::Zusatzblock : Lesebefund::Aufbau))
                return TransferErgebnis::Lesefehler;
        }
        if (r == TransferErgebnis::Dateiende && !IsEndeTabelle())
            mangel(Lesebefund::Unvollständig);
        if (r != 0 || IsEndeTabelle())
            return r;
        m_akt->AddNew();
        setzeVorgaben();
        m_akt->SetFeld(Tabelle::ProjektNr, VbVariant(m_projektNr));
        for (;;) {
            r = Load_readStreamLine();
            if (r != 0 || IsEndeZeile() || IsEndeTabelle())
                break;
            if (istMarkenzeile() && mangel(Lesebefund::Aufbau))
                return TransferErgebnis::Lesefehler;
            if (!wendeZeileAn())
                return TransferErgebnis::Lesefehler;
        }
        if (IsEndeTabelle() && mangel(Lesebefund::Aufbau))
            return TransferErgebnis::Lesefehler;
        if (r == TransferErgebnis::Dateiende && !IsEndeZeile())
            mangel(Lesebefund::Unvollständig);
        if (!speichereZeile())
            mangel(Lesebefund::Tabellenfehler);
        // A saved row is left: the table object holds one row at a time.
        merkeNeueZeile(Tabelle::SpeicherBedarfsKz, m_projektNr);
        rs->NurZeilen({});
        if (r != 0 || IsEndeTabelle())
            return r;
    }
}

void ManipDatenbank::setzeVorgaben()
{
    for (const ManipDBField& f : m_feldliste)
        if (!f.istAutowert())
            m_akt->SetFeld(f.fieldbez, f.fieldDefaultValue);
}

bool ManipDatenbank::wendeZeileAn()
{
    const ManipDBField* f = m_feldliste.suche(m_schlüssel);
    if (f && f->fieldbez == QLatin1String("Projektart"))
        m_befund.projektart = m_wert;
    // A line the reader cut off holds no value any field takes: it is named, not applied.
    if (m_zeileGekürzt) {
        notiereWert(m_schlüssel, m_wert);
        return true;
    }
    if (!f || f->istAutowert())
        return true;
    // Every block of a project carries the project's number: a line naming another number would
    // attach the row to another project. It is never applied.
    if (f->fieldbez == Tabelle::ProjektNr) {
        if (m_wert != m_projektNr)
            return !mangel(Lesebefund::Aufbau);
        m_akt->SetFeld(f->fieldbez, VbVariant(m_projektNr));
        return true;
    }
    // A value that does not convert is skipped: the field keeps its default. An empty value is
    // what the writer gives for a Null number and is no fault. In whole-project mode a text
    // longer than the program's input takes for the field is skipped as well.
    VbVariant wert;
    switch (Transferwert::Feldwert(*f, m_wert, wert, m_ganzeProjekte)) {
    case Transferwert::Übernahme::Vorgabe:
        if (!m_wert.trimmed().isEmpty())
            notiereWert(f->fieldbez, m_wert);
        return true;
    case Transferwert::Übernahme::Ausgelassen:
        notiereWert(f->fieldbez, m_wert);
        return true;
    case Transferwert::Übernahme::Gekürzt:
        if (m_befund.gekürzt.size() < Lesebefund::MaxWerte)
            m_befund.gekürzt.append({f->fieldbez, m_wert, wert.toString()});
        else
            ++m_befund.weitere;
        break;
    case Transferwert::Übernahme::Ganz:
        break;
    }
    if (f->fieldbez == QLatin1String("Projektart"))
        m_projektart = wert.toString();
    // A value the column refuses (the table access has reported it) is skipped as well; the
    // row is still saved (speichereZeile).
    m_akt->SetFeld(f->fieldbez, wert);
    if (m_akt->fehlercode() != 0)
        notiereWert(f->fieldbez, m_wert);
    return true;
}

// Notes a line whose value was not taken; beyond the first ones only counted.
void ManipDatenbank::notiereWert(const QString& feld, const QString& wert)
{
    if (m_befund.werte.size() < Lesebefund::MaxWerte)
        m_befund.werte.append({feld, wert});
    else
        ++m_befund.weitere;
}

// Saves the row. A field that could not be set has been reported by the table access; the rest
// of the row is still saved.
bool ManipDatenbank::speichereZeile()
{
    if (m_akt->fehlercode() != 0 && !m_feldliste.empty())
        m_akt->GetFeld(m_feldliste[0].fieldbez);
    // Saved on the snapshot itself: the run reports a row that cannot be stored once, in its
    // closing message.
    const auto rs = m_akt->GetADODB_Recordset();
    if (rs->Update())
        return true;
    if (m_speicherfehler.isEmpty())
        m_speicherfehler = rs->LetzterFehler();
    rs->CancelUpdate();
    return false;
}
