/*
 * Runs a second copy of the program's database access in a child process, driven over two pipes.
 * The parent writes into hin, and the child answers through zurück. The child first sends 'b' once
 * its open succeeds, or 'f' and the reason, then exits. After that, each 'w' makes it run one
 * round of inserts, which it acknowledges with '+'. Closing the pipes in Beenden ends the child's
 * loop, and its exit status is then collected.
 */
#include "support/AndereInstanz.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include "data/DbVerbindung.h"
#include "data/Kennwort.h"
#include "support/Gabelung.h"

AndereInstanz::AndereInstanz(const QString& db, const std::function<bool()>& einrichten)
{
    int hin[2], zurück[2];
    // If a pipe cannot be made, no child exists (m_kind stays -1): bereit returns false and
    // Beenden returns -1.
    if (::pipe(hin) != 0 || ::pipe(zurück) != 0)
        return;
    m_kind = GabelnOhneFäden();
    // The child closes the parent's ends. Otherwise its own copy of hin's write end would keep the
    // pipe open, and its read would never see the end.
    if (m_kind == 0) {
        ::close(hin[1]);
        ::close(zurück[0]);
        arbeite(db, einrichten, hin[0], zurück[1]);
    }
    ::close(hin[0]);
    ::close(zurück[1]);
    m_hin = hin[1];
    m_zurück = zurück[0];
}

AndereInstanz::~AndereInstanz()
{
    Beenden();
}

bool AndereInstanz::bereit()
{
    // The first answer is cached. Without a child, or after Beenden set m_kind to 0, the stored
    // value is returned without reading.
    if (m_gefragt || m_kind <= 0)
        return m_bereit;
    m_gefragt = true;
    char c = 0;
    if (::read(m_zurück, &c, 1) != 1)
        return false;
    m_bereit = c == 'b';
    if (c == 'f') {
        QByteArray grund;
        char puffer[512];
        // Reads until end of file, which comes when the child exits after writing its reason.
        for (ssize_t n; (n = ::read(m_zurück, puffer, sizeof puffer)) > 0;)
            grund.append(puffer, n);
        m_grund = QString::fromUtf8(grund);
    }
    return m_bereit;
}

bool AndereInstanz::Speichern()
{
    char c = 'w';
    // Blocks until the child has finished all JeRunde inserts of the round. It returns false if
    // the child is gone or answers anything else.
    return ::write(m_hin, &c, 1) == 1 && ::read(m_zurück, &c, 1) == 1 && c == '+';
}

int AndereInstanz::Beenden()
{
    if (m_kind <= 0)
        return -1;
    ::close(m_hin);
    ::close(m_zurück);
    int status = 0;
    ::waitpid(m_kind, &status, 0);
    m_kind = 0;
    // A child killed by a signal gives 128 plus the signal number, for example 137 for SIGKILL.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void AndereInstanz::arbeite(const QString& db, const std::function<bool()>& einrichten, int hin, int zurück)
{
    // Exit codes: 3 when the setup fails, 1 when the open is refused, 4 when a pipe write fails.
    if (einrichten && !einrichten())
        ::_exit(3);
    QString fehler;
    const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(db, Kennwort::Projektdatenbank, &fehler);
    if (!v) {
        const QByteArray antwort = "f" + fehler.toUtf8();
        ::_exit(::write(zurück, antwort.constData(), size_t(antwort.size())) == antwort.size() ? 1 : 4);
    }
    char c = 'b';
    if (::write(zurück, &c, 1) != 1)
        ::_exit(4);
    QSqlQuery q(v->db());
    q.prepare(QStringLiteral("INSERT INTO ProjekteTabelle (\"Projekt Nr\", Projektart) VALUES (?, 'He')"));
    int abgelehnt = 0;
    // The loop ends when the parent closes its end. nr keeps counting across rounds, so numbers
    // never repeat: round one inserts Z0000 to Z0024, round two starts at Z0025. The exit status
    // is the refusal count capped at 100, which keeps it below the 128 range Beenden uses for
    // signals.
    for (int nr = 0; ::read(hin, &c, 1) == 1;) {
        for (int i = 0; i < JeRunde; ++i) {
            q.bindValue(0, QStringLiteral("Z%1").arg(nr++, 4, 10, QLatin1Char('0')));
            // Only the first refusal's error text is printed, so repeated failures do not flood
            // stderr.
            if (!q.exec() && abgelehnt++ == 0)
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        }
        c = '+';
        if (::write(zurück, &c, 1) != 1)
            ::_exit(4);
    }
    ::_exit(std::min(abgelehnt, 100));
}
