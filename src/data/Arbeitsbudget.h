#pragma once
// The work SQLite may do for one statement, or for the whole check of a file from outside: the
// progress handler that ends a statement once its work is spent, and its counters.
#include <QtGlobal>

namespace Arbeitsbudget {

// SQLite calls the progress handler after every SchritteJeAufruf steps of its machine.
inline constexpr int SchritteJeAufruf = 1000;

// The progress handler of a connection (its sqlite3 handle as verbindung): not 0 ends the
// running statement.
int fortschritt(void* verbindung);
// The trace of a connection's statements (SQLITE_TRACE_STMT): one begins.
int anweisungBeginnt(unsigned, void* verbindung, void*, void* text);

// While it lives, every statement on this thread counts against one budget of the given calls.
class Prüfbudget {
public:
    explicit Prüfbudget(qint64 aufrufeHöchstens);
    ~Prüfbudget();
    Prüfbudget(const Prüfbudget&) = delete;
    Prüfbudget& operator=(const Prüfbudget&) = delete;
};

}  // namespace Arbeitsbudget
