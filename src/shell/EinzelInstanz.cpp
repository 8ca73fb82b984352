#include "shell/EinzelInstanz.h"

#include "base/AllgFunktionen.h"
#include "base/Datenpfade.h"
#include "base/Programmzustand.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray Aktivieren = QByteArrayLiteral("aktivieren\n");
}

EinzelInstanz::EinzelInstanz(const QString& schluessel, QObject* parent)
    : QObject(parent), m_schluessel(schluessel)
{
}

EinzelInstanz::~EinzelInstanz()
{
    // The file stays: removing it would let a start that has it open lock a name no one else finds.
    if (m_sperre >= 0)
        ::close(m_sperre);
}

QString EinzelInstanz::StandardSchluessel()
{
#ifdef Q_OS_UNIX
    return QStringLiteral("kelvor-%1").arg(::getuid());
#else
    QString schluessel = QStringLiteral("kelvor-") + qEnvironmentVariable("USERNAME");
    for (QChar& c : schluessel)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return schluessel;
#endif
}

EinzelInstanz::Start EinzelInstanz::Starten(bool andereAktivieren)
{
    // Names in a folder that others can write may be taken by anyone, also by a lock or a socket
    // that never answers: lock and socket lie only where no one else can put a file.
    if (!EigenerOrdner(m_ordner, m_grund))
        return Start::Ungewiss;
    const QString name = QDir(m_ordner).filePath(m_schluessel);
    const QByteArray datei = QFile::encodeName(name + QStringLiteral(".lock"));
    const int fd = ::open(datei.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int fehlernummer = fd < 0 ? errno : EINVAL;
        if (fd >= 0)
            ::close(fd);
        m_grund = FormatText(LadeText(zustand().Sprachoffset + 3305), Arbeitsgrund(fehlernummer));
        return Start::Ungewiss;
    }
    // Only a process that has the file open holds the lock: what an ended process, or one on
    // another machine that left the file here, wrote into it counts for nothing.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int fehlernummer = errno;
        ::close(fd);
        if (fehlernummer != EWOULDBLOCK) {
            m_grund = FormatText(LadeText(zustand().Sprachoffset + 3305), Arbeitsgrund(fehlernummer));
            return Start::Ungewiss;
        }
        if (!andereAktivieren || BitteAktivieren(name))
            return Start::Andere;
        m_grund = LadeText(zustand().Sprachoffset + 3304);
        return Start::Ungewiss;
    }
    m_sperre = fd;
    // A socket left by an instance that did not end cleanly is ours now.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &EinzelInstanz::NeueVerbindung);
    m_server->listen(name);
    return Start::Erste;
}

void EinzelInstanz::MeldeUngewiss() const
{
    Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + 3300), QDir::toNativeSeparators(m_ordner),
            m_grund);
}

bool EinzelInstanz::BitteAktivieren(const QString& name)
{
    // The first instance may still be starting: try a few times.
    for (int versuch = 0; versuch < 10; ++versuch) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(300)) {
            socket.write(Aktivieren);
            const bool ok = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return ok;
        }
        QThread::msleep(100);
    }
    return false;
}

void EinzelInstanz::NeueVerbindung()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        auto empfangen = std::make_shared<QByteArray>();
        auto lesen = [this, socket, empfangen] {
            if (empfangen->contains(Aktivieren))
                return;
            *empfangen += socket->readAll();
            if (empfangen->contains(Aktivieren))
                emit AktivierungAngefordert();
        };
        connect(socket, &QLocalSocket::readyRead, this, lesen);
        connect(socket, &QLocalSocket::disconnected, this, [socket, lesen] {
            lesen();
            socket->deleteLater();
        });
        lesen();
    }
}
