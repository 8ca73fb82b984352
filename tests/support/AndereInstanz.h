#pragma once
#include <QString>

#include <functional>
#include <sys/types.h>

// Another instance of the program in a child process, set up by einrichten (its environment, its
// user, a wait for the test): it opens the database as the program does and keeps it open; each
// Speichern saves JeRunde projects, one commit each, and returns once they are stored or refused.
// A refused save does not end it, as it does not end the program; its exit status counts them.
// Start it before this process holds anything of the database: a child shares its holds.
class AndereInstanz {
public:
    static constexpr int JeRunde = 25;

    AndereInstanz(const QString& db, const std::function<bool()>& einrichten);
    ~AndereInstanz();
    AndereInstanz(const AndereInstanz&) = delete;
    AndereInstanz& operator=(const AndereInstanz&) = delete;

    pid_t pid() const { return m_kind; }
    // Waits until the database is open in the other instance; false when its open was refused
    // (Grund() then says why) or it ended before.
    bool bereit();
    const QString& Grund() const { return m_grund; }
    bool Speichern();
    // The child's exit status (0: every save went through).
    int Beenden();

private:
    [[noreturn]] static void arbeite(const QString& db, const std::function<bool()>& einrichten, int hin, int zurück);

    pid_t m_kind = -1;
    int m_hin = -1;
    int m_zurück = -1;
    bool m_bereit = false;
    bool m_gefragt = false;
    QString m_grund;
};
