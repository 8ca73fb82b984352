#include "shell/EinzelInstanz.h"

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/Zugriffsrechte.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <memory>
#include <utility>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray Aktivieren = QByteArrayLiteral("aktivieren\n");

// The user id of the process at the other end of a connected local socket; -1 when unknown.
long Gegenueber(qintptr socket)
{
    ucred wer {};
    socklen_t länge = sizeof wer;
    if (::getsockopt(int(socket), SOL_SOCKET, SO_PEERCRED, &wer, &länge) != 0 || länge != sizeof wer)
        return -1;
    return long(wer.uid);
}

struct Deskriptor {
    int fd = -1;
    ~Deskriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
}  // namespace

EinzelInstanz::EinzelInstanz(const QString& datenordner, QObject* parent)
    : QObject(parent), m_ordner(datenordner)
{
}

EinzelInstanz::~EinzelInstanz()
{
    // The name goes before the lock: a start in between finds neither, not a lock it cannot reach.
    delete m_server;
    // The file stays: removing it would let a start that has it open lock a name no one else finds.
    if (m_sperre >= 0)
        ::close(m_sperre);
}

QString EinzelInstanz::Sperrdatei()
{
    return QStringLiteral("Kelvor.lock");
}

EinzelInstanz::Start EinzelInstanz::Starten(bool andereAktivieren)
{
    m_grund.clear();
    // The system's reason only: what helps in a work folder (remove it) must not be said of the data.
    const auto gescheitert = [this](int fehlernummer) {
        m_grund = FormatText(LadeText(zustand().Sprachoffset + 3305), QString::fromLocal8Bit(std::strerror(fehlernummer)));
        return Start::Ungewiss;
    };
    const QByteArray sperrname = QFile::encodeName(Sperrdatei());
    // Another account's file or link under the name is neither locked nor removed: whoever holds
    // it may work on this data.
    const auto fremd = [this](uid_t besitzer) {
        m_grund = FormatText(LadeText(zustand().Sprachoffset + 3306),
                             QDir::toNativeSeparators(QDir(m_ordner).filePath(Sperrdatei())), Benutzername(besitzer));
        return Start::Ungewiss;
    };
    // Lock and name lie at the data, so that every session of the user (a desktop, su, ssh, cron,
    // any TMPDIR) finds the same ones.
    const QByteArray ordner = QFile::encodeName(m_ordner);
    Deskriptor verzeichnis{::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (verzeichnis.fd < 0 && errno == ENOENT) {
        // A new user's data folder is made here; the system says why it cannot be.
        QDir().mkpath(QFileInfo(m_ordner).path());
        if (::mkdir(ordner.constData(), 0777) == 0 || errno == EEXIST)
            verzeichnis.fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    struct stat ort {};
    if (verzeichnis.fd < 0 || ::fstat(verzeichnis.fd, &ort) != 0)
        return gescheitert(errno);
    Deskriptor sperre{::openat(verzeichnis.fd, sperrname.constData(),
                               O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600)};
    struct stat st {};
    if (sperre.fd < 0) {
        const int fehlernummer = errno;
        if (::fstatat(verzeichnis.fd, sperrname.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid != ::geteuid())
            return fremd(st.st_uid);
        return gescheitert(fehlernummer);
    }
    if (::fstat(sperre.fd, &st) != 0)
        return gescheitert(errno);
    if (st.st_uid != ::geteuid())
        return fremd(st.st_uid);
    if (!S_ISREG(st.st_mode))
        return gescheitert(EINVAL);
    // The data folder's identity names the socket: a start with the same data finds it without
    // reading anything another account could have put there.
    const QString name = QStringLiteral("kelvor-%1-%2-%3")
                             .arg(::geteuid())
                             .arg(quint64(ort.st_dev), 0, 16)
                             .arg(quint64(ort.st_ino), 0, 16);
    // Only a process that has the file open holds the lock: what an ended process, or one on
    // another machine that left the file here, wrote into it counts for nothing.
    if (::flock(sperre.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return gescheitert(errno);
        if (!andereAktivieren || Erreichen(name, true))
            return Start::Andere;
        return Start::Ungewiss;
    }
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!server->listen(name)) {
        // A first instance of the user's listens there although this start got the lock (its
        // file was removed and made anew): it stays the first.
        if (server->serverError() == QAbstractSocket::AddressInUseError)
            return Erreichen(name, andereAktivieren) ? Start::Andere : Start::Ungewiss;
        m_grund = FormatText(LadeText(zustand().Sprachoffset + 3305), server->errorString());
        return Start::Ungewiss;
    }
    m_sperre = std::exchange(sperre.fd, -1);
    m_server = server.release();
    m_server->setParent(this);
    connect(m_server, &QLocalServer::newConnection, this, &EinzelInstanz::NeueVerbindung);
    return Start::Erste;
}

void EinzelInstanz::MeldeUngewiss() const
{
    Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + 3300), QDir::toNativeSeparators(m_ordner),
            m_grund);
}

bool EinzelInstanz::Erreichen(const QString& name, bool aktivieren)
{
    // The first instance may still be starting: try a few times.
    for (int versuch = 0; versuch < 10; ++versuch) {
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(name);
        if (socket.waitForConnected(300)) {
            // Anyone may take a name in the abstract namespace: only a process of this user's is
            // the first instance.
            if (Gegenueber(socket.socketDescriptor()) != long(::geteuid())) {
                m_grund = LadeText(zustand().Sprachoffset + 3307);
                return false;
            }
            if (!aktivieren)
                return true;
            socket.write(Aktivieren);
            const bool ok = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (!ok)
                m_grund = LadeText(zustand().Sprachoffset + 3304);
            return ok;
        }
        QThread::msleep(100);
    }
    m_grund = LadeText(zustand().Sprachoffset + 3304);
    return false;
}

void EinzelInstanz::NeueVerbindung()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Another account may reach the name too; it is not heard.
        if (Gegenueber(socket->socketDescriptor()) != long(::geteuid())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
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
