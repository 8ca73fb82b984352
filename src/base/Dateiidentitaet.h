#pragma once
#include <QByteArray>
#include <QtGlobal>

struct stat;
struct statx;

// What names one file on the system: its device and inode, and its birth time where the file
// system keeps one, so that a file made later under a freed inode number is another file.
struct Dateiidentitaet {
    quint64 gerät = 0;
    quint64 knoten = 0;
    qint64 geburtSek = 0;  // both 0: the birth time is not known
    qint64 geburtNs = 0;

    bool gültig() const { return knoten != 0; }
    bool geburtBekannt() const { return geburtSek != 0 || geburtNs != 0; }
    // The same device and inode; the birth times too where both are known.
    bool operator==(const Dateiidentitaet& andere) const;

    static Dateiidentitaet Von(const struct stat& st);
    static Dateiidentitaet Von(const struct statx& st);
    // Of the file the descriptor has open; not gültig when it cannot be asked.
    static Dateiidentitaet VonDeskriptor(int fd);
    // Of the file under the name (links followed unless linksFolgen is false); not gültig when
    // nothing lies there.
    static Dateiidentitaet VonPfad(const QByteArray& pfad, bool linksFolgen = true);
    // As VonPfad, of a name in the folder open at ordner.
    static Dateiidentitaet VonPfad(int ordner, const QByteArray& name, bool linksFolgen = true);
};
