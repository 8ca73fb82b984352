#pragma once
#include <QString>

#include <memory>

class Instanzsperre;

// Compaction of the project database: held alone, the database is copied without its free space
// into the working copy beside it, the copy is checked and renamed over the database, with the
// old file's owner, group and mode. At every moment the old or the new complete file lies at the
// database's path.
class Datenbankkomprimierung {
public:
    Datenbankkomprimierung();
    virtual ~Datenbankkomprimierung();
    Datenbankkomprimierung(const Datenbankkomprimierung&) = delete;
    Datenbankkomprimierung& operator=(const Datenbankkomprimierung&) = delete;

    // Compacts zustand().Projekt_Data_Source; false when it failed: the database is as it was,
    // no working copy is left and the user is told why (another instance has the database open
    // or compacts or converts it, or the step that failed with its cause). Only when another file
    // took the database's place meanwhile does the copy stay, and the message names it.
    bool DatenbankKomprimieren();
    // The working copy: "ProjektverwaltungT10.db" beside the real file of "Projektverwaltung.db".
    static QString Arbeitskopie(const QString& datenbank);

protected:
    // The steps (tests replace them to fail). Komprimieren writes the checked copy; Ersetzen puts
    // it on the disk and in the place of the database held alone (Instanzsperre::Ersetzen). A step
    // that fails puts its cause into m_grund.
    virtual bool Komprimieren(const QString& quelle, const QString& kopie);
    virtual bool Ersetzen(const QString& kopie, const QString& ziel);
    QString m_grund;

private:
    bool KomprimiereGehalten(const QString& quelle);
    bool scheitert(const QString& quelle, const QString& grund);
    std::unique_ptr<Instanzsperre> m_allein;  // while a run holds the database
};
