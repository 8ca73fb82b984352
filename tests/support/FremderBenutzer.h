#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

// Makes the folder a shared temporary folder (sticky and writable by everyone, reachable by
// everyone) and, as the user "nobody" in a child process, fills it with links to nowhere named
// like the program's temporary files, "$$0000.tmp" to "$$FFFF.tmp". False when that cannot be
// done here (not root, no such user); the reason in *grund.
bool FremdeLinksImTempOrdner(const QString& ordner, QString* grund);

// Whether a test can act as the user "nobody" here: it runs as root and that account exists.
// False with the reason in *grund (when given) otherwise.
bool NobodyMöglich(QString* grund = nullptr);

// Lets everyone reach the folder ordner: it and every folder above it get the search bit for others.
void FürAlleErreichbar(const QString& ordner);
// In a child process of a test run as root: becomes the user "nobody" for good. False when that
// cannot be done here.
bool WerdeNobody();

// In a child process of a test run as root: becomes the user "nobody" for good, opens datei
// read-only and takes a read lock (fcntl, the process's own) on länge bytes from anfang, held as
// long as the process lives. False when that cannot be done here.
bool HalteLesesperreAlsNobody(const QByteArray& datei, off_t anfang, off_t länge);

// The permission bits of pfad (through links); -1 when it cannot be asked.
mode_t Rechte(const QString& pfad);

// Runs tat as the user "nobody" in a child process. False when that cannot be done here (not
// root, no such user) or tat fails; the reason in *grund (when given).
bool AlsNobody(const std::function<bool()>& tat, QString* grund = nullptr);

// Makes ordner a shared folder without the sticky bit, as team folders often are (writable and
// reachable by everyone), and, as the user "nobody" in a child process, puts a symbolic link
// name in it that names ziel, in place of whatever lay there. False when that cannot be done
// here (not root, no such user); the reason in *grund.
bool FremderLinkImGeteiltenOrdner(const QString& ordner, const QString& name, const QString& ziel, QString* grund);

// The other account's own drop folder: ordner given to the user "nobody", writable and reachable
// by everyone, with its link name that names ziel. False as above.
bool FremderAblageordner(const QString& ordner, const QString& name, const QString& ziel, QString* grund);

// The user's folder ordner in a shared folder without the sticky bit (its parent): the user
// "nobody" renames it to "<ordner>.alt" and puts its link to ziel in its place. False as above.
bool FremderLinkStattOrdner(const QString& ordner, const QString& ziel, QString* grund);

// The user "nobody" writes a file of its own ("fremd") beside name and renames it onto name,
// over whatever lies there. False as above.
bool FremdeDateiAuf(const QString& name, QString* grund);

// A process of the user "nobody" that keeps swapping name in the shared folder ordner between
// links to the files ziele, in turn, until the object ends. bereit() is false when that cannot
// be done here (not root, no such user).
class FremderWechsler {
public:
    FremderWechsler(const QString& ordner, const QString& name, const QStringList& ziele);
    ~FremderWechsler();
    FremderWechsler(const FremderWechsler&) = delete;
    FremderWechsler& operator=(const FremderWechsler&) = delete;
    bool bereit() const { return m_pid > 0; }

private:
    int m_pid = -1;
};

// Gives the file or folder pfad an access list that lets the account wer do all its owner may, as
// "setfacl -m u:wer:rwx" does; its group bits become the list's mask. False where the file system
// keeps no lists (errno ENOTSUP) or the list cannot be set.
bool ZugriffslisteFür(const QString& pfad, uid_t wer);
