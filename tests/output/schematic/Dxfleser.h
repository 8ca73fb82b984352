#pragma once
#include <QString>
#include <QStringList>

// The independent DXF reader (scripts/dxf_pruefen.py with Debian's ezdxf) in a process of its
// own, which serves every check of the test program one after another: its start costs more than
// the check of a drawing. Started at the first check, and anew after it ended or hung.
struct Leserbefund {
    int code = -1;    // the check's exit code; -1 when the reader gave no answer
    QString ausgabe;  // what the check printed, or why the reader gave no answer
};

// One check: the arguments of the reader's command line.
Leserbefund DXFLesen(const QStringList& argumente);
