#pragma once
#include <QString>

// Whether something lies under a name, in the two senses the program asks it.

// Anything under the name, a link that leads nowhere too: the name is taken. Nothing is seen in
// a folder this user may not search.
bool LiegtDa(const QString& pfad);
// A regular file under the name, links followed: a folder, a device or a link that leads
// nowhere is none.
bool IstDatei(const QString& pfad);
