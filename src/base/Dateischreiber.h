#pragma once
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <sys/types.h>

#include "base/Dateileser.h"
#include "base/Schreibschutz.h"

// Writes a file completely or not at all, keeping what the file it replaces promises.
// The target is resolved once by Pfadaufloesung (a dangling link gets the file it names; a link of
// another account is refused, naming it); every later step acts on the folder found there.
// Refused before anything is written: a target that then is a file an
// open connection of this program holds (a database or its companions, under whatever name), a
// file the program keeps for itself (for an Ausgabe), an existing target this user may not
// write or that allows writing to nobody.
// The data go into a temporary file beside the real file ("<name>.kelvor-XXXXXX.tmp"); every
// write is checked, the file takes the old one's owner, group and permission bits (where the
// system refuses owner or group, the old owner and group must keep their access through the
// bits that then apply, or nothing is replaced), is synced, renamed over the real file and the
// folder synced. Right before the rename the temporary name must still lead to the file written;
// another file there is neither renamed nor removed. Any failure removes the temporary file and leaves the target
// as it was; fehler() then holds the reason. When only the folder sync failed, the file is in
// place: abschließen() succeeds and the user is told once that the system could not confirm it
// on disk. When the folder refuses the temporary file but the target may be written, the data
// are written over the target in place, its old content kept to put back when that fails.
// A writer destroyed before abschließen() discards its data.
// The path is used as the bytes the system gave; a name that cannot be turned back into its
// bytes (it holds the replacement character) is refused.
class QFile;

class Dateischreiber : public QIODevice {
public:
    explicit Dateischreiber(QString ziel, Schreibziel art = Schreibziel::Ausgabe);
    ~Dateischreiber() override;

    // Checks the target, creates the temporary file and opens the device for writing; temporary
    // files of the same target left by an earlier run are removed first.
    bool öffnen();
    // Syncs, closes and renames the temporary file over the target, then syncs the folder.
    // False after any failed step before the rename, including an earlier failed write.
    bool abschließen();
    // Puts fertig, a complete file another writer made in the target's folder (a database copy),
    // in the target's place by the same rules: target checked, old mode, synced, renamed, folder
    // synced; the program replaces its own files so, and the rule on held and own files does not
    // apply. On failure fertig stays for the caller to remove. gehalten, when given, is a
    // descriptor of the file the caller holds at the target (a database held alone): right before
    // the rename the target must still name that file, and the file must have no second name,
    // which the rename would leave on the old file; else nothing is replaced.
    bool übernehmen(const QString& fertig, int gehalten = -1);
    // Removes the temporary file; the target stays as it was.
    void verwerfen();
    // The size of the data to come, when the writer knows it before öffnen(): data written in
    // place are held at that size, not more.
    void erwarteGröße(qint64 bytes) { m_erwartet = bytes; }
    // The file the target must name (a file read to be answered): checked at öffnen() and again
    // right before the rename; another file there is refused and stays as it is.
    void erwarteDatei(const Dateikennung& datei) { m_erwarteteDatei = datei; }
    // With erwarteDatei(): the bytes that file held when it was read. Right before the rename
    // (or the write in place) it must still hold them; a file changed in place meanwhile is
    // refused as another file is, and keeps its bytes.
    void erwarteInhalt(const QByteArray& inhalt) { m_erwarteterInhalt = inhalt; m_inhaltErwartet = true; }
    // Keeps the file written open after abschließen(), so that it is read back through the
    // descriptor it was written with, whatever comes to lie under its name. Set before öffnen().
    void behalteZumLesen() { m_behalten = true; }
    // The file written, open for reading at its start, once abschließen() succeeded after
    // behalteZumLesen(); else nullptr.
    std::unique_ptr<QFile> zumLesen() const;

    // Why the rules on links, held and own files refuse ziel as the target of an output; empty
    // when they do not (the dialog that asks for a target checks it before it asks more).
    static QString Schutzgrund(const QString& ziel);

    // The file that took the target's place, once abschließen() succeeded.
    const Dateikennung& geschrieben() const { return m_geschrieben; }

    // The target as given (the name the user knows) and the temporary file.
    const QString& ziel() const { return m_ziel; }
    QString tempname() const;
    QString fehler() const { return m_fehler; }
    // The system's error number of the step that failed; 0 when none did or the reason is the
    // program's own.
    int fehlernummer() const { return m_fehlernummer; }

    // The file a writer of ziel replaces: the links of the path followed by the rules above (a
    // dangling link gives the file it names). Empty when a link is refused or unreadable.
    static QString AufgelöstesZiel(const QString& ziel);
    // The name pattern of our temporary files, for the clean-up at start.
    static const QString& Tempmuster();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 n) override;

private:
    bool scheitern(const char* schritt, int fehlernummer);
    bool scheitern(const QString& grund);
    bool prüfeZiel(bool ersatz = false);
    bool nenntErwarteteDatei(const struct stat& st);
    // The file open at fd holds the bytes erwarteInhalt() named (true when none were named).
    bool hältErwartetenInhalt(int fd);
    bool nenntGehalteneDatei(int gehalten);
    bool nenntGeschriebeneDatei(int fd, int ordner, const char* name);
    void entferneTemp();
    bool nimmModus(int fd);
    void synchronisiereOrdner();
    void schließeFd();
    bool öffneAmPlatz(int ordnerfehler);
    bool schreibeAmPlatz(const QByteArray& daten, const char*& schritt, bool& angefasst);
    bool schließeAmPlatz();

    QString m_ziel;
    Schreibziel m_art = Schreibziel::Ausgabe;
    Dateikennung m_erwarteteDatei;
    QByteArray m_erwarteterInhalt;
    bool m_inhaltErwartet = false;
    Dateikennung m_geschrieben;
    QByteArray m_pfad;  // the real file, links resolved
    int m_ordner = -1;  // its folder, as resolved
    QByteArray m_name;  // its name in m_ordner
    QByteArray m_temp;  // the temporary file's name in m_ordner
    QString m_fehler;
    int m_fehlernummer = 0;
    int m_fd = -1;
    bool m_fertig = false;
    bool m_altVorhanden = false;
    mode_t m_modus = 0666;
    uid_t m_besitzer = 0;
    gid_t m_gruppe = 0;
    // Writing in place: the target's old content and the new data.
    bool m_amPlatz = false;
    QByteArray m_alt;
    QByteArray m_neu;
    qint64 m_erwartet = 0;
    bool m_behalten = false;
    int m_lesefd = -1;  // the file written, kept for reading
};

// Writes inhalt to ziel through a Dateischreiber; on failure *fehler (when given) holds the reason
// and *fehlernummer (when given) the writer's error number.
bool SchreibeDatei(const QString& ziel, const QByteArray& inhalt, QString* fehler = nullptr,
                   Schreibziel art = Schreibziel::Ausgabe, int* fehlernummer = nullptr);
// Copies the file quelle to ziel through a Dateischreiber; on failure *fehler holds the reason,
// *beimLesen (when given) whether it was quelle that could not be read and *fehlernummer (when
// given) the writer's error number (0 when it did not fail).
bool KopiereDatei(const QString& quelle, const QString& ziel, QString* fehler = nullptr, bool* beimLesen = nullptr,
                  Schreibziel art = Schreibziel::Ausgabe, int* fehlernummer = nullptr);
// The same from a device open for reading, read from where it stands to its end.
bool KopiereDatei(QIODevice& quelle, const QString& ziel, QString* fehler = nullptr, bool* beimLesen = nullptr,
                  Schreibziel art = Schreibziel::Ausgabe, int* fehlernummer = nullptr);
