#include "data/ManipDatenbank.h"

#include <QSqlError>
#include <QSqlQuery>

#include "data/JetDialekt.h"
#include "data/Kennwort.h"
#include "data/Tabellenaufbau.h"
#include "data/datenbank.h"
#include "base/Programmzustand.h"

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
    QString fehler = m_verzeichnis.legeVerzeichnisAn(m_tab->Verbindung());
    if (fehler.isEmpty()) {
        m_lauf = std::make_unique<DbTransaktion>(m_tab->Verbindung());
        fehler = m_verzeichnis.fülleVerzeichnis();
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
    m_verzeichnis.entferneVerzeichnis();
    m_tab = nullptr;
    m_tabellen.clear();
    return ok;
}

void ManipDatenbank::Load_Verwerfen()
{
    m_akt = nullptr;
    m_lauf.reset();  // rolled back
    m_verzeichnis.entferneVerzeichnis();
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
    const QList<qint64> zeilen = m_verzeichnis.zeilenVon(tabelle, projektNr);
    o.tab->GetADODB_Recordset()->NurZeilen(zeilen.mid(0, 1));
    return !o.tab->EmptyTab();
}

// A row saved new in the run's table object is found by later projects of the run.
void ManipDatenbank::merkeNeueZeile(const QString& tabelle, const QString& projektNr)
{
    const qint64 zeile = m_tabellen[tabelle].tab->GetADODB_Recordset()->Zeilennummer();
    if (zeile != 0)
        m_verzeichnis.merkeZeile(tabelle, projektNr, zeile);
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
        tab->GetADODB_Recordset()->NurZeilen(m_verzeichnis.zeilenVon(Tabelle::SpeicherBedarfsKz, projektNr));
    return tab;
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

void ManipDatenbank::löscheZeilen(const QString& tabelle)
{
    const QList<qint64> zeilen = m_verzeichnis.zeilenVon(tabelle, m_projektNr);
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
    m_verzeichnis.vergissZeilen(tabelle, m_projektNr);
}

void ManipDatenbank::setzeVorgaben()
{
    for (const ManipDBField& f : m_feldliste)
        if (!f.istAutowert())
            m_akt->SetFeld(f.fieldbez, f.fieldDefaultValue);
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
