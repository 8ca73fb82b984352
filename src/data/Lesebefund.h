#pragma once
#include <QList>
#include <QString>

#include <utility>

// The restore's report on one project: what the reader found wrong with the project of the last
// Load_Projekt, and the values it did not take whole.
struct Lesebefund {
    enum Mangel : int {
        Keiner = 0,
        Aufbau,         // marker lines out of place, or a project table that does not start with its number
        Unvollständig,  // the file ends inside a block
        Tabellenfehler, // a table could not be queried, or a row not saved or deleted
        Datei,          // the file could not be read
        Abbruch,        // cancelled with Load_Cancel
        Projektnummer,  // the project number does not fit its column
        Steuerzeichen,  // the project number holds a control character
        Projektart,     // the type is none of the six, or missing: no parameter row can be stored
        Parameterblock, // the parameter block of the project's type is missing
        Blockart,       // the parameter block is one of another type (see blockart)
        Zapfstellenblock, // dwelling rows after the parameter block of a type that has none
        Zusatzblock,    // a block after the last one the project's type has, or of another kind
    };
    QString projektNr;   // empty until the project number was read
    int mangel = Keiner; // the first fault found
    bool verworfen = false;  // whole-project mode: nothing of the project was kept
    // The value of the project's Projektart line as the file holds it (before it is cut).
    QString projektart;
    // The type whose parameter table has more of the block's fields than the project's own (Blockart).
    QString blockart;
    // The number was read before in the same run.
    bool doppelt = false;
    // Field name and value text of lines skipped because the value does not fit its field (the
    // field keeps its default; the project is kept), and of lines cut off by the reader.
    QList<std::pair<QString, QString>> werte;
    // Values stored cut to their field's size: field name, value text, the value stored.
    struct Kürzung {
        QString feld, text, gespeichert;
    };
    QList<Kürzung> gekürzt;
    // Each list keeps at most this many; the lines beyond are counted.
    static constexpr int MaxWerte = 20;
    int weitere = 0;

    // Notes a fault; the first one counts.
    void merke(int art)
    {
        if (mangel == Keiner)
            mangel = art;
    }
    // Notes a line whose value was not taken; beyond the first ones only counted.
    void notiereWert(const QString& feld, const QString& wert)
    {
        if (werte.size() < MaxWerte)
            werte.append({feld, wert});
        else
            ++weitere;
    }
    // Notes a value stored cut; beyond the first ones only counted.
    void notiereKürzung(const Kürzung& k)
    {
        if (gekürzt.size() < MaxWerte)
            gekürzt.append(k);
        else
            ++weitere;
    }
};
