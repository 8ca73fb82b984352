#include "data/Arbeitsbudget.h"

#include "data/DbVerbindung.h"
#include "base/Pruefnaehte.h"

#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace Arbeitsbudget {
namespace {

// The work after which one statement is ended: SQLite calls the handler after every
// SchritteJeAufruf steps of its machine; a statement ends ("interrupted") after
// AufrufeJeAnweisung calls (well under a second) or, on a larger writable file, after
// SchritteJeByte steps per byte of the file. Reading a table whole, sorted, takes a few steps per
// byte of it, however many rows it has; a statement that costs more than reading the file many
// times over is ended. The check of a file from outside has one fixed budget for all its
// statements together.
constexpr qint64 AufrufeJeAnweisung = DbVerbindung::MaxFortschrittsaufrufe;
constexpr qint64 SchritteJeByte = 32;

// The calls since the running statement (or check) started, and the calls it may take. One
// thread runs one statement at a time.
thread_local qint64 aufrufe = 0;
thread_local qint64 erlaubt = AufrufeJeAnweisung;
thread_local qint64 aufrufeInsgesamt = 0;
thread_local bool prüfungLäuft = false;

// True when a running statement of the connection has done more steps than the fault probe
// gives it; each statement is counted on its own, also while another one runs in between.
bool probeBremst(sqlite3* h)
{
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s)) {
        if (!sqlite3_stmt_busy(s))
            continue;
        const qint64 höchstens = Prüfnähte::datenbank->anweisungsaufrufe(QString::fromUtf8(sqlite3_sql(s)));
        if (höchstens > 0 && sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 0) > höchstens * SchritteJeAufruf)
            return true;
    }
    return false;
}

// The calls a statement on the connection may take: on a writable file by the size of the file
// as it is now.
qint64 erlaubteAufrufe(sqlite3* h)
{
    sqlite3_file* datei = nullptr;
    sqlite3_int64 größe = 0;
    if (sqlite3_db_readonly(h, "main") != 0
        || sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &datei) != SQLITE_OK || !datei
        || !datei->pMethods || datei->pMethods->xFileSize(datei, &größe) != SQLITE_OK)
        return AufrufeJeAnweisung;
    return std::max(AufrufeJeAnweisung, qint64(größe) / SchritteJeAufruf * SchritteJeByte);
}

}  // namespace

int fortschritt(void* verbindung)
{
    ++aufrufeInsgesamt;
    if (Prüfnähte::datenbank->anweisungsaufrufe && probeBremst(static_cast<sqlite3*>(verbindung)))
        return 1;
    return ++aufrufe > erlaubt ? 1 : 0;
}

// A statement starts: its count starts over, unless a check runs on its one budget. The program
// of a trigger (its text begins with "--") is part of the statement that fired it.
int anweisungBeginnt(unsigned, void* verbindung, void*, void* text)
{
    const char* sql = static_cast<const char*>(text);
    if (!prüfungLäuft && (!sql || std::strncmp(sql, "--", 2) != 0)) {
        aufrufe = 0;
        erlaubt = erlaubteAufrufe(static_cast<sqlite3*>(verbindung));
    }
    return 0;
}

Prüfbudget::Prüfbudget(qint64 aufrufeHöchstens)
{
    aufrufe = 0;
    erlaubt = aufrufeHöchstens;
    prüfungLäuft = true;
}

Prüfbudget::~Prüfbudget()
{
    prüfungLäuft = false;
}

}  // namespace Arbeitsbudget

qint64 DbVerbindung::Fortschrittsaufrufe()
{
    return Arbeitsbudget::aufrufe;
}

qint64 DbVerbindung::FortschrittsaufrufeInsgesamt()
{
    return Arbeitsbudget::aufrufeInsgesamt;
}
