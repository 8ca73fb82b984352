#pragma once
// Runs the report of the current project in every mode and writes what each gives into the
// output folder.
#include <QString>

// Files <name>_vorschau / _kurztext / _langtext / _text, each _mit_preisen and _ohne_preise: the
// preview's drawing calls, the printed short and long text's drawing calls, the clipboard text;
// <name>_ausschreibung.d81 the tender file; <name>_meldungen.txt the messages shown, if any.
void Berichtslauf(const QString& name);
