#include "shell/EinzelInstanz.h"

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/Zugriffsrechte.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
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

// What the first instance writes into the lock file: the end of its socket's name.
bool GültigeMarke(const QByteArray& marke)
{
    return marke.size() == 32 && std::all_of(marke.begin(), marke.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

QString Socketname(const QByteArray& marke)
{
    return QStringLiteral("kelvor-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(marke));
}

enum class Antwort { Keiner, Fremd, Gefragt, Stumm };

// Who listens on the name; one of the user's own is asked to come to the front (when aktivieren).
Antwort Fragen(const QString& name, bool aktivieren)
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(name);
    if (!socket.waitForConnected(300))
        return Antwort::Keiner;
    // Anyone may take a name in the abstract namespace.
    if (Gegenueber(socket.socketDescriptor()) != long(::geteuid()))
        return Antwort::Fremd;
    if (!aktivieren)
        return Antwort::Gefragt;
    socket.write(Aktivieren);
    const bool ok = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return ok ? Antwort::Gefragt : Antwort::Stumm;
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
    delete m_hinweis;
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
    // Only a process that has the file open holds the lock: what an ended process, or one on
    // another machine that left the file here, wrote into it counts for nothing.
    if (::flock(sperre.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return gescheitert(errno);
        if (!andereAktivieren)
            return Start::Andere;
        switch (Erreichen(sperre.fd)) {
        case Erreicht::Ja:
            return Start::Andere;
        case Erreicht::Nein:
            return Start::Ungewiss;
        case Erreicht::SperreFrei:
            break;
        }
    }
    // The data folder's name: a first instance of the user's whose lock file was removed and made
    // anew listens there too. Anyone may take it, so it is only asked, never relied on.
    const QString ordnername = QStringLiteral("kelvor-%1-%2-%3")
                                   .arg(::geteuid())
                                   .arg(quint64(ort.st_dev), 0, 16)
                                   .arg(quint64(ort.st_ino), 0, 16);
    if (Fragen(ordnername, andereAktivieren) == Antwort::Gefragt)
        return Start::Andere;
    // The name the first instance is reached on is known only to who may read the lock file.
    const QByteArray marke = QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0')
                             + QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    if (::pwrite(sperre.fd, marke.constData(), size_t(marke.size()), 0) != marke.size()
        || ::ftruncate(sperre.fd, marke.size()) != 0)
        return gescheitert(errno);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!server->listen(Socketname(marke))) {
        if (server->serverError() == QAbstractSocket::AddressInUseError) {
            // Another account holds the name: the lock stays, so that a later start knows this one runs.
            m_sperre = std::exchange(sperre.fd, -1);
            m_grund = LadeText(zustand().Sprachoffset + 3307);
            return Start::Ungewiss;
        }
        m_grund = FormatText(LadeText(zustand().Sprachoffset + 3305), server->errorString());
        return Start::Ungewiss;
    }
    m_sperre = std::exchange(sperre.fd, -1);
    m_server = server.release();
    m_server->setParent(this);
    connect(m_server, &QLocalServer::newConnection, this, [this] { NeueVerbindung(m_server); });
    auto hinweis = std::make_unique<QLocalServer>();
    hinweis->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (hinweis->listen(ordnername)) {
        m_hinweis = hinweis.release();
        m_hinweis->setParent(this);
        connect(m_hinweis, &QLocalServer::newConnection, this, [this] { NeueVerbindung(m_hinweis); });
    }
    return Start::Erste;
}

void EinzelInstanz::MeldeUngewiss() const
{
    Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + 3300), QDir::toNativeSeparators(m_ordner),
            m_grund);
}

EinzelInstanz::Erreicht EinzelInstanz::Erreichen(int sperre)
{
    // While the lock is held the first instance may still be starting (a loaded machine at login):
    // its name is not written yet, or it does not listen yet.
    QDeadlineTimer frist(30000);
    for (;;) {
        char gelesen[64];
        const ssize_t n = ::pread(sperre, gelesen, sizeof gelesen, 0);
        const QByteArray marke = n > 0 ? QByteArray(gelesen, int(n)) : QByteArray();
        if (GültigeMarke(marke)) {
            switch (Fragen(Socketname(marke), true)) {
            case Antwort::Keiner:
                break;
            case Antwort::Fremd:
                m_grund = LadeText(zustand().Sprachoffset + 3307);
                return Erreicht::Nein;
            case Antwort::Gefragt:
                return Erreicht::Ja;
            case Antwort::Stumm:
                m_grund = LadeText(zustand().Sprachoffset + 3304);
                return Erreicht::Nein;
            }
        }
        if (::flock(sperre, LOCK_EX | LOCK_NB) == 0)
            return Erreicht::SperreFrei;
        if (frist.hasExpired()) {
            m_grund = LadeText(zustand().Sprachoffset + 3304);
            return Erreicht::Nein;
        }
        QThread::msleep(50);
    }
}

void EinzelInstanz::NeueVerbindung(QLocalServer* server)
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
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
