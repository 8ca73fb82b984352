#pragma once
#include <QList>

#include "data/DbVerbindung.h"
#include "data/Kennwort.h"
#include "base/AllgFunktionen.h"
#include "support/MeldungsRecorder.h"
#include "support/TestDatenbank.h"

// The boxes of one message kind (while the string table lacks a text, LadeText adds boxes of
// its own).
inline QList<MeldungsBox> boxenDerArt(const MeldungsRecorder& r, int art)
{
    QList<MeldungsBox> b;
    for (const MeldungsBox& x : r.boxen)
        if (x.art == art)
            b << x;
    return b;
}

// The text of a database or input message as its template and operation text make it.
inline QString vorlage(int muster, int operation = 0)
{
    return LadeText(muster) + (operation ? LadeText(operation) : QString());
}

// A file made by the statements sql, opened as one from outside and checked against erwartet:
// whether it was opened, else the reason and kind of its refusal.
struct VonAußen {
    bool geöffnet = false;
    QString grund;
    DbVerbindung::Abweisung art = DbVerbindung::Abweisung::Vorübergehend;
};
inline VonAußen vonAußenGeöffnet(const QStringList& sql, const Schemaerwartung& erwartet)
{
    TestDatenbank datei(sql);
    VonAußen v;
    v.geöffnet = DbVerbindung::ÖffnenVonAußen(datei.pfad(), Kennwort::Projektdatenbank, erwartet, &v.grund, &v.art) != nullptr;
    return v;
}
