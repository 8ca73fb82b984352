#pragma once
#include <QString>

// The checkout's files and the built ones, found when the test program runs, from the build folder
// it lies in (the one with CMakeCache.txt): no compile line holds the checkout's path, so the
// compiler cache serves every clone.
QString Quellpfad(const QString& relativ = {});  // the checkout, relativ appended ("/resources/...")
QString ArtikelDbPfad();                         // the demo article database, Daten/Artikeld.db
QString SymbolPfad();                            // the program icon, Kelvor.ico
// The folder a test keeps a file in for a person to look at (a picture, a printed PDF): the one
// KELVOR_BILDER names, else "Ansicht" in the build folder; made when missing.
QString Ansichtsordner();
