#include "data/ManipDatenbank.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

#include "data/Ereignisschleife.h"
#include "data/KonfliktDialog.h"
#include "data/Projektbloecke.h"
#include "data/Sicherungsdatei.h"
#include "data/Tabellenaufbau.h"
#include "data/datenbank.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"

using Ereignisschleife::yield;

namespace {

// Bytes of the longest logical line that holds a value some field of the transfer takes: the
// longest field name, the longest text or number, the TABs, line breaks
// inside a memo, four bytes a character in a UTF-8 file. -1 when a text has no limit.
qsizetype längsteZeile()
{
    qsizetype name = 0, wert = Zahlen::LängsteZahl;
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

}  // namespace

long ManipDatenbank::Load_OpenDBConnection(ProjektNrAnzeige* qForm, Sicherungsdatei* stream)
{
    m_form = qForm;
    m_leser.SetzeStream(stream);
    m_alleÜberschreiben = false;
    m_anzahl = 0;
    m_speicherfehler.clear();
    // A restore keeps of a line no more than the longest value a field takes needs.
    if (stream && m_ganzeProjekte)
        stream->SetzeHöchstlänge(längsteZeile());
    return öffneArbeitstabelle();
}

bool ManipDatenbank::Load_CloseDBConnection()
{
    const bool ok = schließeArbeitstabelle();
    m_leser.SetzeStream(nullptr);
    m_form = nullptr;
    return ok;
}

// A line the file could not give is a fault of the file.
long ManipDatenbank::Load_readStreamLine()
{
    const long r = m_leser.Lies();
    if (r == TransferErgebnis::Lesefehler)
        m_befund.mangel = Lesebefund::Datei;
    return r;
}

// Notes a fault of the current project (the first one counts); true when the project is given
// up at once, in whole-project mode.
bool ManipDatenbank::mangel(int art)
{
    m_befund.merke(art);
    return m_ganzeProjekte;
}

// Reads lines up to the next table or project frame line. In whole-project mode the begin of
// the next project ends the current one, and a field line between blocks is a fault.
// übergangen: lines were passed over on the way.
long ManipDatenbank::liesBisBlock(bool* übergangen)
{
    for (bool erste = true;; erste = false) {
        const long r = Load_readStreamLine();
        if (r != 0 || m_leser.IsBeginnTabelle() || m_leser.IsEndeProjekt() || (m_ganzeProjekte && m_leser.IsBeginnProjekt())) {
            if (übergangen)
                *übergangen = !erste;
            return r;
        }
        if (!m_leser.istMarkenzeile() && mangel(Lesebefund::Aufbau))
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
            if (!nr.isEmpty() && m_verzeichnis.merkeGelesen(nr, r == TransferErgebnis::Fertig || r == TransferErgebnis::Dateiende))
                ++m_anzahl;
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
        m_verzeichnis.merkeGelesen(nr, false);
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

long ManipDatenbank::ladeProjekt()
{
    long r = TransferErgebnis::Fertig;
    do {
        r = Load_readStreamLine();
        if (r == TransferErgebnis::Dateiende && !m_leser.IsEndeProjekt())
            mangel(Lesebefund::Unvollständig);
        if (r != 0)
            return r;
        if (!m_leser.istMarkenzeile() && mangel(Lesebefund::Aufbau))
            return TransferErgebnis::Lesefehler;
    } while (!m_leser.IsBeginnTabelle());
    r = Load_Projekttabelle();
    // The blocks of the project's type after its project row: a parameter row, for "Sp" then
    // dwelling rows.
    const QStringList& blöcke = Projektblöcke::Blöcke(m_projektart);
    const bool mitParametern = blöcke.size() > 1;
    const bool mitZeilen = blöcke.size() > 2;
    // A whole project has a type with its parameter row.
    if (m_ganzeProjekte && (r == 0 || r == TransferErgebnis::Dateiende) && !mitParametern) {
        mangel(Lesebefund::Projektart);
        return TransferErgebnis::Lesefehler;
    }
    if (r == 0 && m_überschreibt)
        löscheAndereZeilen();
    // A file that ends without the project's end line holds the project whole only when no
    // block of it can be missing: a project with a parameter table needs that block, a storage
    // heater project may have its dwelling rows after it.
    if (r == TransferErgebnis::Dateiende && mitParametern)
        mangel(Lesebefund::Unvollständig);
    if (r != 0)
        return r;
    r = liesBisBlock();
    if (r == TransferErgebnis::Dateiende && !m_leser.IsEndeProjekt() && (mitParametern || m_leser.IsBeginnTabelle()))
        mangel(Lesebefund::Unvollständig);
    // The project ends without its parameter block.
    if (m_ganzeProjekte && (r == 0 || (r == TransferErgebnis::Dateiende && m_leser.IsEndeProjekt())) && !m_leser.IsBeginnTabelle()
        && mangel(Lesebefund::Parameterblock))
        return TransferErgebnis::Lesefehler;
    if (r != 0 || !m_leser.IsBeginnTabelle())
        return r;
    r = Load_Parametertabelle(m_projektart);
    if (r != 0)
        return r;
    bool übergangen = false;
    r = liesBisBlock(&übergangen);
    if (r == TransferErgebnis::Dateiende && !m_leser.IsEndeProjekt() && (mitZeilen || m_leser.IsBeginnTabelle()))
        mangel(Lesebefund::Unvollständig);
    if (r != 0 || !m_leser.IsBeginnTabelle())
        return r;
    if (!m_ganzeProjekte)
        return Load_Zapfstellen();
    // Only a type with dwelling rows has a third block, of them, and then it ends. A block after
    // lines out of place (a damaged end line) is one of a project that follows.
    if (!mitZeilen) {
        Load_readStreamLine();
        mangel(übergangen ? Lesebefund::Aufbau
                          : m_leser.IsBeginnZeile() ? Lesebefund::Zapfstellenblock : Lesebefund::Zusatzblock);
        return TransferErgebnis::Lesefehler;
    }
    r = Load_Zapfstellen();
    if (r != 0 || m_befund.mangel != Lesebefund::Keiner)
        return r;
    r = liesBisBlock(&übergangen);
    if (m_leser.IsBeginnTabelle() && mangel(übergangen ? Lesebefund::Aufbau : Lesebefund::Zusatzblock))
        return TransferErgebnis::Lesefehler;
    return r;
}

// A project that replaces one of the database replaces its rows of every type: the parameter
// rows of the other types and the dwelling rows go, so that no row of the old type is left for
// a later change of type to pick up.
void ManipDatenbank::löscheAndereZeilen()
{
    const QString eigene = Tabellenaufbau::Parametertabelle(m_projektart);
    for (const QString& art : Projektblöcke::Arten()) {
        const QString tabelle = Tabellenaufbau::Parametertabelle(art);
        if (tabelle != eigene)
            löscheZeilen(tabelle);
    }
    löscheZeilen(Tabelle::SpeicherBedarfsKz);
}

long ManipDatenbank::Load_Projekttabelle()
{
    m_feldliste.leeren();
    long r = Load_readStreamLine();
    if (r == 0 && m_leser.schlüssel() != Tabelle::ProjektNr)
        r = Load_readStreamLine();
    if (r != 0) {
        if (r == TransferErgebnis::Dateiende)
            mangel(Lesebefund::Unvollständig);
        return r;
    }
    if (m_leser.schlüssel() != Tabelle::ProjektNr || m_leser.wert().trimmed().isEmpty()) {
        mangel(Lesebefund::Aufbau);
        return TransferErgebnis::Lesefehler;
    }
    m_projektNr = m_leser.wert();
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
        m_befund.doppelt = m_verzeichnis.warGelesen(m_projektNr);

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
    while (!m_leser.IsEndeTabelle()) {
        if (m_leser.istMarkenzeile() && mangel(Lesebefund::Aufbau))
            return TransferErgebnis::Lesefehler;
        if (!wendeZeileAn())
            return TransferErgebnis::Lesefehler;
        r = Load_readStreamLine();
        if (r != 0)
            break;
    }
    if (r == TransferErgebnis::Dateiende && !m_leser.IsEndeTabelle())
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
        if (m_leser.IsEndeTabelle())
            break;
        if (r == TransferErgebnis::Fertig || r == TransferErgebnis::Dateiende) {
            if (m_leser.istMarkenzeile() && mangel(Lesebefund::Aufbau))
                return TransferErgebnis::Lesefehler;
            art.zeile(m_leser.schlüssel());
            if (!wendeZeileAn())
                return TransferErgebnis::Lesefehler;
        }
        if (r == TransferErgebnis::Dateiende)
            mangel(Lesebefund::Unvollständig);
        if (r != 0)
            break;
    }
    // Another type's block is not stored as this type's row.
    if (m_leser.IsEndeTabelle()) {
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
    m_verzeichnis.vergissZeilen(Tabelle::SpeicherBedarfsKz, m_projektNr);

    long r = TransferErgebnis::Fertig;
    for (bool erste = true;; erste = false) {
        for (;;) {
            r = Load_readStreamLine();
            if (r != 0 || m_leser.IsBeginnZeile() || m_leser.IsEndeTabelle())
                break;
            // Between the rows of the block there is nothing else; a block that begins with a
            // field is none of rows.
            if (mangel(erste && !m_leser.istMarkenzeile() ? Lesebefund::Zusatzblock : Lesebefund::Aufbau))
                return TransferErgebnis::Lesefehler;
        }
        if (r == TransferErgebnis::Dateiende && !m_leser.IsEndeTabelle())
            mangel(Lesebefund::Unvollständig);
        if (r != 0 || m_leser.IsEndeTabelle())
            return r;
        m_akt->AddNew();
        setzeVorgaben();
        m_akt->SetFeld(Tabelle::ProjektNr, VbVariant(m_projektNr));
        for (;;) {
            r = Load_readStreamLine();
            if (r != 0 || m_leser.IsEndeZeile() || m_leser.IsEndeTabelle())
                break;
            if (m_leser.istMarkenzeile() && mangel(Lesebefund::Aufbau))
                return TransferErgebnis::Lesefehler;
            if (!wendeZeileAn())
                return TransferErgebnis::Lesefehler;
        }
        if (m_leser.IsEndeTabelle() && mangel(Lesebefund::Aufbau))
            return TransferErgebnis::Lesefehler;
        if (r == TransferErgebnis::Dateiende && !m_leser.IsEndeZeile())
            mangel(Lesebefund::Unvollständig);
        if (!speichereZeile())
            mangel(Lesebefund::Tabellenfehler);
        // A saved row is left: the table object holds one row at a time.
        merkeNeueZeile(Tabelle::SpeicherBedarfsKz, m_projektNr);
        rs->NurZeilen({});
        if (r != 0 || m_leser.IsEndeTabelle())
            return r;
    }
}

bool ManipDatenbank::wendeZeileAn()
{
    const ManipDBField* f = m_feldliste.suche(m_leser.schlüssel());
    if (f && f->fieldbez == QLatin1String("Projektart"))
        m_befund.projektart = m_leser.wert();
    // A line the reader cut off holds no value any field takes: it is named, not applied.
    if (m_leser.gekürzt()) {
        m_befund.notiereWert(m_leser.schlüssel(), m_leser.wert());
        return true;
    }
    if (!f || f->istAutowert())
        return true;
    // Every block of a project carries the project's number: a line naming another number would
    // attach the row to another project. It is never applied.
    if (f->fieldbez == Tabelle::ProjektNr) {
        if (m_leser.wert() != m_projektNr)
            return !mangel(Lesebefund::Aufbau);
        m_akt->SetFeld(f->fieldbez, VbVariant(m_projektNr));
        return true;
    }
    // A value that does not convert is skipped: the field keeps its default. An empty value is
    // what the writer gives for a Null number and is no fault. In whole-project mode a text
    // longer than the program's input takes for the field is skipped as well.
    VbVariant wert;
    switch (Transferwert::Feldwert(*f, m_leser.wert(), wert, m_ganzeProjekte)) {
    case Transferwert::Übernahme::Vorgabe:
        if (!m_leser.wert().trimmed().isEmpty())
            m_befund.notiereWert(f->fieldbez, m_leser.wert());
        return true;
    case Transferwert::Übernahme::Ausgelassen:
        m_befund.notiereWert(f->fieldbez, m_leser.wert());
        return true;
    case Transferwert::Übernahme::Gekürzt:
        m_befund.notiereKürzung({f->fieldbez, m_leser.wert(), wert.toString()});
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
        m_befund.notiereWert(f->fieldbez, m_leser.wert());
    return true;
}
