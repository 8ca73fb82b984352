#pragma once
#include <QByteArray>
#include <QString>

// The files nothing may be written over: a file an open connection of the program holds (a
// database or its companions, under whatever name), and, for an output, a file the program
// keeps for itself.

// What a target is to the program: a file for the user (every output), or one of the files the
// program keeps for itself (its marks, its copies), which only the program's own work writes.
enum class Schreibziel { Ausgabe, Eigenablage };

// Why pfad (links resolved) may not be written as art; empty when it may.
QString Schreibschutzgrund(const QByteArray& pfad, Schreibziel art);
