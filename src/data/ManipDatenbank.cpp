/*
 * Builds the project database one table at a time, as a chain of states that each call checks
 * before it acts. Init checks the SQLite driver (Bereit), CreateDBank makes the file if it is
 * missing or empty (DatenbankBereit), Define_Tabellenaufbau fills the field list
 * (TabelleDefiniert), CreateDBTabelle creates the table or appends its missing columns and their
 * indexes in one transaction (TabelleAufgebaut), and InitNeueSpalten writes defaults into the rows
 * for the appended columns. ResetTabaufbau goes back to DatenbankBereit for the next table. A
 * failure is reported through Meldung and mostly leaves the object Unbrauchbar, so that later
 * calls do nothing.
 */
#include "data/ManipDatenbank.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "data/Ereignisschleife.h"
#include "data/JetDialekt.h"
#include "data/Kennwort.h"
#include "data/Spaltentypen.h"
#include "data/Tabellenaufbau.h"
#include "data/datenbank.h"
#include "base/AllgFunktionen.h"
#include "base/Dateischreiber.h"
#include "base/Programmzustand.h"

using Ereignisschleife::yield;

namespace {

void meldung(int id, const QList<VbVariant>& werte)
{
    Meldung(Meldungsart::Datenbankfehler, LadeText(::zustand().Sprachoffset + id), werte);
}

// Creates an empty database file with the access check of the password; the reason on failure.
QString legeDateiAn(const QString& pfad, const QString& passwort)
{
    static int zähler = 0;
    // Each call takes a new connection name, so that this temporary connection never collides with
    // one still registered.
    const QString verbindung = QStringLiteral("kelvor_neu%1").arg(++zähler);
    QString fehler;
    // The file is the user's alone from the start (SQLite would make it readable for all), and
    // its journals take its mode.
    if (!QFileInfo::exists(pfad)) {
        Dateischreiber leer(pfad, Schreibziel::Eigenablage);
        if (!leer.öffnen() || !leer.abschließen())
            return leer.fehler();
    }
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
    // Only a file left empty is removed on failure, so an existing database with content is never
    // deleted here; an empty one made beforehand goes as well.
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
        // A Long that is an auto value is declared as a counter column instead of a plain long.
        return Spaltentypen::Deklaration(f.istAutowert() ? Spaltentyp::Counter : Spaltentyp::Long);
    case Feldtyp::Single: return Spaltentypen::Deklaration(Spaltentyp::Single);
    case Feldtyp::Date: return Spaltentypen::Deklaration(Spaltentyp::Datum);
    case Feldtyp::Text: return Spaltentypen::Deklaration(Spaltentyp::Text, f.fieldsize) + ohneFall;
    case Feldtyp::Memo: return Spaltentypen::Deklaration(Spaltentyp::Memo) + ohneFall;
    // An unknown field type gives an empty declaration, which AppendFeldZurTabelle reports as an
    // error.
    default: return {};
    }
}

// Column default as SQL literal; empty when the column gets none.
QString spaltenvorgabe(const ManipDBField& f)
{
    const VbVariant& v = f.fieldDefaultValue;
    switch (f.fieldtype) {
    case Feldtyp::Boolean:
        // True is written as -1 and false as 0.
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case Feldtyp::Byte: case Feldtyp::Integer: case Feldtyp::Long:
        // Counter columns get no default; their values come from the table access or from rowid.
        return f.istAutowert() ? QString() : QString::number(v.toLong());
    case Feldtyp::Single:
        // Written with 17 significant digits, so the default does not lose the value that the
        // Single gives as a double.
        return QString::number(static_cast<double>(v.toSingle()), 'g', 17);
    case Feldtyp::Date:
        if (v.isEmpty())
            return {};
        return JetDialekt::Textliteral(Spaltentypen::DatumText(v.toDateTime()));
    case Feldtyp::Text: case Feldtyp::Memo:
        // A text default that is empty or only whitespace gives the column no default at all.
        if (v.toString().trimmed().isEmpty())
            return {};
        return JetDialekt::Textliteral(v.toString());
    default:
        return {};
    }
}

}  // namespace

// A statement on the run's directory that fails gives the project up as one whose rows could not
// be stored.
ManipDatenbank::ManipDatenbank()
    : m_verzeichnis([this](const QString& grund) {
          // Only the first failure's reason is kept; every failure still marks the project as a
          // table error.
          if (m_speicherfehler.isEmpty())
              m_speicherfehler = grund;
          mangel(Lesebefund::Tabellenfehler);
      })
{
}

ManipDatenbank::~ManipDatenbank()
{
    // The destructor closes the loader's connection.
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
    // The state is reset before the driver check, so a missing driver leaves the object
    // Unbrauchbar.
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
    // Acts only right after Init; the path is kept even when the file already exists and is not
    // empty.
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
    // Outside DatenbankBereit only the name is stored and no field list is built.
    if (m_zustand == DatenbankBereit) {
        m_zustand = TabelleDefiniert;
        tabellenaufbau(Tabellenname);
    }
    yield();
}

void ManipDatenbank::tabellenaufbau(const QString& tabelle)
{
    // When the field list cannot be built, the state goes back, and CreateDBTabelle then does
    // nothing.
    if (!Tabellenaufbau::Aufbauen(tabelle, m_feldliste))
        m_zustand = DatenbankBereit;
}

void ManipDatenbank::ResetTabaufbau()
{
    if (m_zustand == Unbrauchbar || m_zustand == Bereit)
        return;
    // Clears the field list and drops any open connection before the next table is defined.
    m_feldliste.leeren();
    m_verbindung.reset();
    m_zustand = DatenbankBereit;
    yield();
}

// Returns true on failure, after reporting it. For a new table it only appends the column
// definition to spalten, separated by ", ", and returns false. For an existing table it adds the
// column at once.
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
        // Reached when the type is known but the ALTER TABLE or the counter's UPDATE fails.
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
    // The connection lives only while the table is built and is reset whatever the result.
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
    // A field error was already reported by AppendFeldZurTabelle. The state stays TabelleDefiniert
    // and nothing is marked unusable.
    if (ergebnis == Aufbau::Feldfehler)
        return;
    yield();
    m_zustand = TabelleAufgebaut;
    // Building the info table is what raises the run's version numbers.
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
    // In an existing table only the fields missing from its record are appended and indexed.
    // merkFieldinit marks them for InitNeueSpalten, and m_neueVorgaben notes that at least one of
    // them has a default.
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
            // A counter is numbered from rowid when it is added, so it needs no filling with
            // defaults.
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
            // For a new table this fails only on an unknown field type, and then nothing has been
            // executed yet.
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
            // A primary key's index is always named PrimaryKey. Any other index takes the field's
            // name: a unique index on field X becomes "CREATE UNIQUE INDEX X ON table (X)".
            const QString index = f.fieldIndexArt == IndexArt::Primärschlüssel
                                      ? QStringLiteral("PrimaryKey") : f.fieldbez;
            sql << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                       .arg(eindeutig ? QStringLiteral("UNIQUE ") : QString(), JetDialekt::Name(index),
                            JetDialekt::Name(m_tabellenname), JetDialekt::Name(f.fieldbez));
            f.merkFieldIndexing = false;
        }
    QSqlQuery q(db);
    // The statements run in the order they were listed, so CREATE TABLE comes before the indexes
    // built on it.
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
    // Acts only when the built database is the current project's, with both paths made absolute
    // and cleaned.
    if (QDir::cleanPath(QFileInfo(m_pfad).absoluteFilePath())
        != QDir::cleanPath(QFileInfo(z.Projekt_Data_Source).absoluteFilePath()))
        return;
    // The version is only ever raised, never lowered.
    if (Versionsnummer(z.versHaupt, z.versNeben, z.versRevis)
        >= Versionsnummer(DBVersion::Haupt, DBVersion::Neben, DBVersion::Revis))
        return;
    z.versHaupt = DBVersion::Haupt;
    z.versNeben = DBVersion::Neben;
    z.versRevis = DBVersion::Revis;
}

void ManipDatenbank::InitNeueSpalten()
{
    // Does nothing unless the last build appended columns and at least one of them had a default.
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
        // Selects only the appended columns; an OpenTab result of 0 means the table opened.
        if (tab.OpenTab(m_pfad, QStringLiteral("SELECT ") + felder.join(QStringLiteral(", "))
                                    + QStringLiteral(" FROM ") + m_tabellenname, 2, m_passwort, true) == 0) {
            DbTransaktion tx(tab.Verbindung());
            for (tab.MoveFirst(); !tab.EofTab(); tab.MoveNext()) {
                // Every marked field is set to its default in every row, including fields whose
                // default is empty.
                for (const ManipDBField* f : neu)
                    tab.SetFeld(f->fieldbez, f->fieldDefaultValue);
                yield();
            }
            tx.Commit();
        }
    }
    // Cleared even when the table could not be opened, so the defaults are not tried again.
    m_neueVorgaben = false;
}

int64_t ManipDatenbank::Versionsnummer(int haupt, int neben, int revis)
{
    // Packs the three parts into one number for comparison: 2.1.3 gives 2*65536 + 1*256 + 3 =
    // 131331. The order holds while neben and revis stay below 256.
    return int64_t(haupt) * 65536 + int64_t(neben) * 256 + revis;
}
