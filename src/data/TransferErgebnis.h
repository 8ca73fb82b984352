#pragma once

// Results of the transfer members. Other values are codes of the table access.
namespace TransferErgebnis {
enum : long {
    Fertig = 0,
    Dateiende = 1,              // the line delivered with it is the last one and still valid
    Lesefehler = 2,             // also: bad project block, project table cannot be queried
    Übersprungen = 19,          // project skipped
    Abgebrochen = 20,           // cancelled in the conflict dialog
    Schreibfehler = 21,         // the stream refused a write
    Löschfehler = 22,           // an old dwelling row could not be deleted
    Verworfen = 23,             // whole-project mode: the project was not kept (see Load_Befund)
    Speicherfehler = 24,        // whole-project mode: a row could not be stored; the run must end
    Benutzerabbruch = 999999,   // Save_Cancel / Load_Cancel
};
}
