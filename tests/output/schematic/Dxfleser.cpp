/*
 * Runs the DXF checks through one Python reader process that is kept alive between checks by a
 * gtest global environment. Each call writes its arguments as one compact JSON array on its own
 * line and waits for one JSON line back that holds "code" and "ausgabe". The process is started at
 * the first call, and started again after any exchange that fails, because every failure drops it.
 * TearDown closes its input so it can end.
 */
#include "Dxfleser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <memory>

#include "support/Fristen.h"
#include "support/Testpfade.h"

namespace {

// The reader lives until the test program's last case has ended.
class Leser : public ::testing::Environment {
public:
    Leserbefund frage(const QStringList& argumente)
    {
        // A missing process, or one that is no longer running, is replaced before anything is
        // written to it.
        if (!m_prozess || m_prozess->state() != QProcess::Running) {
            m_prozess = std::make_unique<QProcess>();
            m_prozess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_prozess->start(QStringLiteral(KELVOR_SYSTEM_PYTHON3),
                             {Quellpfad(QStringLiteral("/scripts/dxf_pruefen.py")), QStringLiteral("--dienst")});
            // A start that times out goes through ohneAntwort, which drops the process so the next
            // check tries a fresh start.
            if (!m_prozess->waitForStarted(HängerMs))
                return ohneAntwort(QStringLiteral("did not start: ") + m_prozess->errorString());
        }
        m_prozess->write(QJsonDocument(QJsonArray::fromStringList(argumente)).toJson(QJsonDocument::Compact) + '\n');
        // Data may arrive in pieces, so the loop waits until a whole line can be read. A timeout
        // while the process is still running counts as a hang; otherwise the process has ended,
        // and its exit code and whether it crashed go into the message.
        while (!m_prozess->canReadLine()) {
            if (!m_prozess->waitForReadyRead(HängerMs)) {
                if (m_prozess->state() == QProcess::Running)
                    return ohneAntwort(QStringLiteral("gave no answer"));
                return ohneAntwort(QStringLiteral("ended (exit code %1, %2)")
                                       .arg(m_prozess->exitCode())
                                       .arg(m_prozess->exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                                           : QStringLiteral("by itself")));
            }
        }
        const QByteArray zeile = m_prozess->readLine();
        // A line that is not a JSON object with "code" in it counts as no answer. toInt(-1) turns
        // a "code" that is not an integer into -1.
        const QJsonObject antwort = QJsonDocument::fromJson(zeile).object();
        if (!antwort.contains(QStringLiteral("code")))
            return ohneAntwort(QStringLiteral("answered what is no answer: ") + QString::fromUtf8(zeile));
        return {antwort.value(QStringLiteral("code")).toInt(-1), antwort.value(QStringLiteral("ausgabe")).toString()};
    }

    // The reader ends at the end of its input.
    void TearDown() override
    {
        if (!m_prozess)
            return;
        // The end of its input is what makes the reader stop; the wait is bounded by HängerMs.
        m_prozess->closeWriteChannel();
        m_prozess->waitForFinished(HängerMs);
        m_prozess.reset();
    }

private:
    // The reader is ended; the next check starts a new one.
    Leserbefund ohneAntwort(const QString& grund)
    {
        // readAll adds whatever the reader had written to its output so far; its errors are
        // forwarded straight through and do not appear here.
        const QString ausgabe = QStringLiteral("the DXF reader ") + grund + u'\n' + QString::fromUtf8(m_prozess->readAll());
        m_prozess.reset();
        return {-1, ausgabe};
    }

    std::unique_ptr<QProcess> m_prozess;
};

// gtest takes ownership of the environment. Registering it during static initialisation makes its
// TearDown run after the last test case.
Leser* const leser = static_cast<Leser*>(::testing::AddGlobalTestEnvironment(new Leser));

}  // namespace

Leserbefund DXFLesen(const QStringList& argumente)
{
    return leser->frage(argumente);
}
