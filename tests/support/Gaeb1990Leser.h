#pragma once
// Reads a GAEB DA 1990 tender file back with the record tables, independently of the writer.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A record as the tables define it; spalten(von, bis) counts from 1 as the tables do.
struct Satz {
    QByteArray roh;
    QByteArray spalten(int von, int bis) const { return roh.mid(von - 1, bis - von + 1); }
    QByteArray art() const { return spalten(1, 2); }
    int nummer() const { return spalten(75, 80).toInt(); }
};

// Reads a text field back: right blanks dropped, the code page 850 bytes of the special
// characters, everything else code page 1252.
QString textAus(const QByteArray& feld);

struct Position {
    int nr = 0;
    bool bedarf = false;
    double menge = 0;
    QStringList kurztexte;
    QStringList langtexte;
};

// What a written file says, read with the record tables.
struct Ausschreibung {
    QString fehler;  // the first thing that breaks the format
    QList<Satz> saetze;
    QString bezeichnung;
    QString datum;
    QStringList bemerkungen;
    QString währung;
    QList<QStringList> hinweise;
    QList<Position> positionen;
    // Positions (false) and blocks of notes (true) in file order, with their index.
    QList<QPair<bool, qsizetype>> ordnung;
    int endeAnzahl = -1;
    bool inPosition = false;

    explicit Ausschreibung(const QByteArray& datei);
    void lies(const Satz& s);
    QList<QByteArray> arten() const;
    // Positions and blocks of notes in file order: "pos <quantity> <first short text>" and
    // "hinweis <its lines joined by blanks>".
    QStringList folge() const;
};
