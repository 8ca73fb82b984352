#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "data/Feldliste.h"
#include "data/DbVerbindung.h"
#include "data/Lesebefund.h"
#include "data/Projektnummer.h"
#include "data/TransferErgebnis.h"
#include "data/Transferleser.h"
#include "data/Zeilenverzeichnis.h"

class datenbank;
class Sicherungsdatei;
class ProjektNrAnzeige;

// The schema version this program writes and expects.
namespace DBVersion {
inline constexpr int Haupt = 2;
inline constexpr int Neben = 5;
inline constexpr int Revis = 0;
}

// Builds and extends the tables of the project database from their field lists, and moves whole
// projects between the database and the transfer file. One instance per build or transfer run.
// The schema is built in ManipDatenbank.cpp, the run's tables and rows are kept in
// ManipDatenbank_Arbeitstabellen.cpp, projects are written in ManipDatenbank_Sichern.cpp and
// read in ManipDatenbank_Einlesen.cpp.
class ManipDatenbank {
public:
    // Engine states.
    enum Zustand : int { Konstruiert = 0, Unbrauchbar = 1, Bereit = 2, DatenbankBereit = 3,
                         TabelleDefiniert = 4, TabelleAufgebaut = 5 };

    ManipDatenbank();
    ~ManipDatenbank();
    ManipDatenbank(const ManipDatenbank&) = delete;
    ManipDatenbank& operator=(const ManipDatenbank&) = delete;

    // True when Qt SQL has its SQLite driver; otherwise says that it is missing.
    static bool TreiberPrüfen();

    // Schema.
    void Init();
    void SetPasswort(const QString& passwort);
    void ResetTabaufbau();
    void CreateDBank(const QString& PathNameDBank);
    void Define_Tabellenaufbau(const QString& Tabellenname);
    void CreateDBTabelle();
    void InitNeueSpalten();

    // Transfer: writing.
    long Save_OpenDBConnection();
    void Save_CloseDBConnection();
    long Save_Tabelleninhalt(Sicherungsdatei& stream, const QString& Tabellenname,
                             const QString& projektNr);
    long Save_TabelleninhalteZapfstellen(Sicherungsdatei& stream, const QString& projektNr);
    QString Save_LastProjektart() const { return m_letzteProjektart; }
    void Save_Cancel() { m_saveAbbruch = true; }

    // Transfer: reading.
    long Load_OpenDBConnection(ProjektNrAnzeige* qForm, Sicherungsdatei* stream);
    // Commits the run; false when the commit failed (nothing of the run is stored then).
    bool Load_CloseDBConnection();
    // Ends the run without storing anything of it (rolled back).
    void Load_Verwerfen();
    // The database's reason for the first row or commit that failed in the run; empty when none.
    const QString& Load_Speicherfehler() const { return m_speicherfehler; }
    long Load_readStreamLine();
    bool IsBeginnProjekt() const { return m_leser.IsBeginnProjekt(); }
    long Load_Projekt();
    void Load_Cancel() { m_leser.Abbrechen(); }

    // Whole projects only (the restore): a project whose blocks are out of order or cut off, whose
    // type is not one of the six or lacks its parameter block, or whose rows cannot be stored, is
    // not kept, into an empty database as over a stored project; reading goes on at the next project
    // (Load_Projekt returns Verworfen, or Dateiende when the file ended inside the project).
    // A parameter block is taken only as one of the project's type: when another type's table
    // has more of its fields, it is another type's block and the project is not kept. Neither
    // is a project with a block its type does not have: dwelling rows after any type but "Sp",
    // a third block that is not of rows, a block after the dwelling rows.
    // A project number is matched to a stored one by Projektnummer::Schlüssel, as typed (blanks
    // count); one with a control character is not read.
    void Load_NurGanzeProjekte(bool ein) { m_ganzeProjekte = ein; }
    const Lesebefund& Load_Befund() const { return m_befund; }
    // Whole-project mode: the projects the run has stored, a number read more than once counted once.
    long Load_Anzahl() const { return m_anzahl; }

    // major * 65536 + minor * 256 + revision.
    static int64_t Versionsnummer(int haupt, int neben, int revis);

    int zustand() const { return m_zustand; }
    const Feldliste& feldliste() const { return m_feldliste; }
    const QString& aktSchlüssel() const { return m_leser.schlüssel(); }
    const QString& aktWert() const { return m_leser.wert(); }

private:
    enum class Aufbau { Fertig, Feldfehler, Tabellenfehler };
    Aufbau baueTabelle(QString& fehler);
    bool AppendFeldZurTabelle(ManipDBField& feld, bool neueTabelle, QString& spalten);
    void tabellenaufbau(const QString& tabelle);
    void versionAktualisieren();

    long öffneArbeitstabelle();
    bool schließeArbeitstabelle();
    datenbank* arbeitstabelle(const QString& tabelle, long& code);
    datenbank* zapfstellen(const QString& projektNr, long& code);
    bool finde(const QString& tabelle, const QString& projektNr);
    void merkeNeueZeile(const QString& tabelle, const QString& projektNr);
    long liesBisBlock(bool* übergangen = nullptr);
    long ladeProjekt();
    bool mangel(int art);
    void verwirfProjekt();
    long schreibeFelder(Sicherungsdatei& stream);
    void Save_Kompatibilitätszeilen(Sicherungsdatei& stream, const QString& tabelle);
    void löscheAndereZeilen();
    void löscheZeilen(const QString& tabelle);
    long Load_Projekttabelle();
    long Load_Parametertabelle(const QString& projektart);
    long Load_Zapfstellen();
    void setzeVorgaben();
    // Applies the current line to the row; false when the project is given up (whole-project
    // mode).
    bool wendeZeileAn();
    bool speichereZeile();

    // Schema state.
    QString m_pfad;
    QString m_tabellenname;
    QString m_passwort;
    int m_zustand = Konstruiert;
    bool m_neueVorgaben = false;
    Feldliste m_feldliste;
    std::shared_ptr<DbVerbindung> m_verbindung;

    // Transfer state.
    bool m_saveAbbruch = false;
    Transferleser m_leser;
    ProjektNrAnzeige* m_form = nullptr;
    QString m_projektNr;
    QString m_projektart;
    bool m_alleÜberschreiben = false;
    bool m_überschreibt = false;  // the project being read replaces one of the database
    long m_anzahl = 0;            // projects stored by the run (Load_Anzahl)
    QString m_letzteProjektart;
    struct Offen {
        std::unique_ptr<datenbank> tab;  // holds the rows of one project at a time
        long code = 0;
    };
    std::map<QString, Offen> m_tabellen;  // the tables of the run
    Zeilenverzeichnis m_verzeichnis;
    datenbank* m_tab = nullptr;           // ProjekteTabelle, opened with the run
    datenbank* m_akt = nullptr;           // the table whose row is read or written
    std::unique_ptr<DbTransaktion> m_lauf;
    bool m_ganzeProjekte = false;
    Lesebefund m_befund;
    QString m_speicherfehler;
};
