#include "shell/EinzelInstanz.h"

#include "base/AllgFunktionen.h"
#include "base/Datenpfade.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "base/Umbenennung.h"
#include "base/Zugriffsrechte.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QByteArray Aktivieren = QByteArrayLiteral("aktivieren\n");
const char Haltdatei[] = "halt";
const char Socketname[] = "socket";

// The bytes of the hold's file (EinzelInstanz.h).
constexpr off_t ErsteByte = 0;
constexpr off_t LäuftByte = 1;
constexpr off_t OhneÜbergabeByte = 2;

struct Deskriptor {
    int fd = -1;
    ~Deskriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

void Schritt(Instanzschritt schritt)
{
    if (*Prüfnähte::beimInstanzstart)
        (*Prüfnähte::beimInstanzstart)(schritt);
}

struct flock Byte(short art, off_t byte)
{
    struct flock b {};
    b.l_type = art;
    b.l_whence = SEEK_SET;
    b.l_start = byte;
    b.l_len = 1;
    return b;
}

// Takes a lock of the open file on byte: 0, EAGAIN while another open file holds it in the way,
// else the system's error (a share that takes no such locks).
int Nimm(int fd, short art, off_t byte)
{
    struct flock b = Byte(art, byte);
    while (::fcntl(fd, F_OFD_SETLK, &b) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EACCES ? EAGAIN : errno;
    }
    return 0;
}

// Whether another open file holds byte, for reading or alone.
bool Gehalten(int fd, off_t byte)
{
    struct flock b = Byte(F_WRLCK, byte);
    return ::fcntl(fd, F_OFD_GETLK, &b) == 0 && b.l_type != F_UNLCK;
}

// Whether no one but the user can reach what st describes: of the user's, and none of rechte (a
// folder's search bits, a file's read and write bits) for others, nor for the group but where it
// is the user's private group.
bool NurFürDenNutzer(const struct stat& st, mode_t rechte)
{
    return st.st_uid == Dateinutzer() && (st.st_mode & rechte & 007) == 0
           && ((st.st_mode & rechte & 070) == 0 || SchreibtNurDateinutzer(st.st_gid, S_IWGRP));
}

QString Systemgrund(int fehlernummer)
{
    return FormatText(LadeText(zustand().Sprachoffset + 3305), QString::fromLocal8Bit(std::strerror(fehlernummer)));
}

// The address of the socket in the folder open as ordner (at ordnerpfad): through the descriptor,
// so that the folder checked is the one reached and a long path fits; by its path only where
// /proc is not there. False when that path is too long for an address.
bool Adresse(int ordner, const QByteArray& ordnerpfad, sockaddr_un& adresse, socklen_t& länge)
{
    QByteArray pfad = "/proc/self/fd/" + QByteArray::number(ordner);
    struct stat über {}, direkt {};
    if (::stat(pfad.constData(), &über) != 0 || ::fstat(ordner, &direkt) != 0 || über.st_dev != direkt.st_dev
        || über.st_ino != direkt.st_ino)
        pfad = ordnerpfad;
    pfad += '/';
    pfad += Socketname;
    adresse = {};
    adresse.sun_family = AF_UNIX;
    if (size_t(pfad.size()) >= sizeof adresse.sun_path)
        return false;
    std::memcpy(adresse.sun_path, pfad.constData(), size_t(pfad.size()));
    länge = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(pfad.size()) + 1);
    return true;
}

// Whether the process at the other end of a connected local socket is stopped (a job stopped in
// its terminal): it takes connections into its queue but reads none.
bool Angehalten(int socket)
{
    ucred wer {};
    socklen_t länge = sizeof wer;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &wer, &länge) != 0 || länge != sizeof wer || wer.pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(wer.pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // pid (name) state ...: the name may hold blanks and brackets, the state follows the last one.
    const QByteArray zeile = stat.read(4096);
    const qsizetype ende = zeile.lastIndexOf(')');
    return ende >= 0 && ende + 2 < zeile.size() && (zeile[ende + 2] == 'T' || zeile[ende + 2] == 't');
}

// The hold's file in the folder of the user's alone open as ordner. What lies under its name and
// is not the user's alone (a file a run as root left, one opened to others, one with a second
// name) is set aside under a free name beside it, never removed, and a new file made: only the
// user writes the folder, and no instance holds such a file. -1 with the system's error in fehler
// where it cannot be so.
int HaltdateiIn(int ordner, int& fehler)
{
    for (int versuch = 0; versuch < 8; ++versuch) {
        Deskriptor halt{::openat(ordner, Haltdatei, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600)};
        struct stat st {};
        if (halt.fd >= 0 && ::fstat(halt.fd, &st) == 0 && S_ISREG(st.st_mode) && NurFürDenNutzer(st, 066) && st.st_nlink == 1)
            return std::exchange(halt.fd, -1);
        if (halt.fd < 0 && errno != EACCES && errno != EPERM && errno != ELOOP && errno != EISDIR && errno != ENXIO
            && errno != EWOULDBLOCK) {
            fehler = errno;
            return -1;
        }
        const QByteArray beiseite = QByteArray(Haltdatei) + '.'
                                    + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        // Another start may have set it aside first: then the name is free or already new.
        if (!BenenneUmIn(ordner, Haltdatei, beiseite.constData()) && errno != ENOENT) {
            fehler = errno;
            return -1;
        }
    }
    fehler = EAGAIN;
    return -1;
}
}  // namespace

EinzelInstanz::EinzelInstanz(const QString& datenordner, QObject* parent)
    : QObject(parent), m_ordner(datenordner)
{
}

EinzelInstanz::~EinzelInstanz()
{
    if (m_halt >= 0)
        Schritt(Instanzschritt::Endet);
    delete m_verbindungen;
    // The name goes before the hold: a start in between finds neither, not a hold it cannot reach.
    if (m_lauscher >= 0) {
        ::close(m_lauscher);
        ::unlinkat(m_halter, Socketname, 0);
    }
    if (m_halt >= 0)
        ::close(m_halt);
    if (m_halter >= 0)
        ::close(m_halter);
}

QString EinzelInstanz::Haltordner()
{
    return QStringLiteral("Kelvor.instanz");
}

bool EinzelInstanz::ÖffneHalt(int daten)
{
    const int o = zustand().Sprachoffset;
    QString erster;
    for (int n = 1; n <= MaxFrischnamen; ++n) {
        const QByteArray name = QFile::encodeName(Frischname(Haltordner(), n));
        // Made for the user alone: no umask and no default ACL opens it to others.
        if (::mkdirat(daten, name.constData(), 0700) != 0 && errno != EEXIST) {
            m_grund = Systemgrund(errno);
            return false;
        }
        Deskriptor ordner{::openat(daten, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
        struct stat st {};
        QString warum;
        if (ordner.fd < 0)
            warum = errno == ENOTDIR || errno == ELOOP ? LadeText(o + 3303) : QString::fromLocal8Bit(std::strerror(errno));
        else if (::fstat(ordner.fd, &st) != 0)
            warum = QString::fromLocal8Bit(std::strerror(errno));
        else if (st.st_uid != Dateinutzer())
            warum = LadeText(o + 3301);
        // Opened to others (a copy that kept no modes, a mount that shows other modes): another
        // account may hold what is in it. It is left as it is.
        else if (!NurFürDenNutzer(st, 011))
            warum = LadeText(o + 3317);
        else if ((st.st_mode & 0700) != 0700 && ::fchmod(ordner.fd, 0700) != 0)
            warum = QString::fromLocal8Bit(std::strerror(errno));
        if (warum.isEmpty()) {
            int fehler = 0;
            m_halt = HaltdateiIn(ordner.fd, fehler);
            if (m_halt < 0) {
                m_grund = Systemgrund(fehler);
                return false;
            }
            m_halter = std::exchange(ordner.fd, -1);
            m_halterPfad = QFile::encodeName(QDir(m_ordner).filePath(QFile::decodeName(name)));
            return true;
        }
        if (erster.isEmpty())
            erster = FormatText(LadeText(o + 3316), QDir::toNativeSeparators(QDir(m_ordner).filePath(QFile::decodeName(name))),
                                warum);
    }
    m_grund = erster;
    return false;
}

EinzelInstanz::Start EinzelInstanz::Starten(bool fenster)
{
    const Start start = Versuchen(fenster);
    // What ended runs left in the data folder is cleared only by a start alone on it.
    zustand().NebenAndererInstanz = start != Start::Erste || Gehalten(m_halt, LäuftByte);
    return start;
}

EinzelInstanz::Start EinzelInstanz::Versuchen(bool fenster)
{
    m_grund.clear();
    m_nichtNachVorn = false;
    const auto gescheitert = [this](int fehlernummer) {
        m_grund = Systemgrund(fehlernummer);
        return Start::Ungewiss;
    };
    const QByteArray ordner = QFile::encodeName(m_ordner);
    Deskriptor daten{::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (daten.fd < 0 && errno == ENOENT) {
        // A new user's data folder is made as the program makes it, with its reason when it cannot be.
        if (QString grund; !LegeDatenordnerAn(m_ordner, grund)) {
            m_grund = grund;
            return Start::Ungewiss;
        }
        daten.fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (daten.fd < 0)
        return gescheitert(errno);
    for (;;) {
        if (m_halt < 0 && !ÖffneHalt(daten.fd))
            return Start::Ungewiss;
        Schritt(Instanzschritt::HaltOffen);
        // Only a write lock is in the way of this one, and no instance takes one on the byte.
        if (const int fehler = Nimm(m_halt, F_RDLCK, LäuftByte))
            return gescheitert(fehler);
        Schritt(Instanzschritt::Läuft);
        // A host start ends by itself: it is no one's hand-over and runs beside a first.
        if (!fenster)
            return Gehalten(m_halt, ErsteByte) || Gehalten(m_halt, LäuftByte) || Fragen(false) ? Start::Andere
                                                                                             : Start::Erste;
        const int fehler = Nimm(m_halt, F_WRLCK, ErsteByte);
        if (fehler == EAGAIN) {
            if (const std::optional<Start> start = Übergeben())
                return *start;
            continue;
        }
        if (fehler)
            return gescheitert(fehler);
        // Two starts that each replaced a file under the name may hold different files: the hold
        // is the file the name leads to.
        struct stat gehalten {}, jetzt {};
        if (::fstat(m_halt, &gehalten) == 0 && ::fstatat(m_halter, Haltdatei, &jetzt, AT_SYMLINK_NOFOLLOW) == 0
            && gehalten.st_dev == jetzt.st_dev && gehalten.st_ino == jetzt.st_ino) {
            // A first whose hold's file was removed or replaced while it ran still listens here.
            if (const std::optional<Start> start = Fragen(true))
                return *start;
            break;
        }
        ::close(std::exchange(m_halt, -1));
        ::close(std::exchange(m_halter, -1));
    }
    Schritt(Instanzschritt::Erste);
    Lauschen();
    Schritt(Instanzschritt::Lauscht);
    return Start::Erste;
}

std::optional<EinzelInstanz::Start> EinzelInstanz::Fragen(bool aktivieren)
{
    const auto nichtNachVorn = [this](int text) {
        m_grund = LadeText(zustand().Sprachoffset + text);
        m_nichtNachVorn = true;
        return Start::Andere;
    };
    sockaddr_un adresse {};
    socklen_t länge = 0;
    Deskriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    if (!Adresse(m_halter, m_halterPfad, adresse, länge) || socket.fd < 0
        || ::connect(socket.fd, reinterpret_cast<const sockaddr*>(&adresse), länge) != 0)
        return std::nullopt;
    if (!aktivieren)
        return Start::Andere;
    if (Angehalten(socket.fd))
        return nichtNachVorn(3229);
    ssize_t n = ::send(socket.fd, Aktivieren.constData(), size_t(Aktivieren.size()), MSG_NOSIGNAL);
    pollfd bereit{socket.fd, POLLOUT, 0};
    if (n < 0 && errno == EAGAIN && ::poll(&bereit, 1, 1000) == 1)
        n = ::send(socket.fd, Aktivieren.constData(), size_t(Aktivieren.size()), MSG_NOSIGNAL);
    if (n != Aktivieren.size())
        return nichtNachVorn(3304);
    return Start::Andere;
}

std::optional<EinzelInstanz::Start> EinzelInstanz::Übergeben()
{
    // The first may still be starting (a loaded machine at login): it does not listen yet.
    const QDeadlineTimer frist(30000);
    for (;;) {
        if (const std::optional<Start> start = Fragen(true))
            return start;
        if (Gehalten(m_halt, OhneÜbergabeByte)) {
            m_grund = LadeText(zustand().Sprachoffset + 3318);
            m_nichtNachVorn = true;
            return Start::Andere;
        }
        if (!Gehalten(m_halt, ErsteByte))
            return std::nullopt;
        Schritt(Instanzschritt::Wartet);
        if (frist.hasExpired()) {
            m_grund = LadeText(zustand().Sprachoffset + 3304);
            m_nichtNachVorn = true;
            return Start::Andere;
        }
        QThread::msleep(50);
    }
}

void EinzelInstanz::Lauschen()
{
    // A socket an ended first left: the hold is this instance's now.
    ::unlinkat(m_halter, Socketname, 0);
    sockaddr_un adresse {};
    socklen_t länge = 0;
    Deskriptor lauscher{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    if (!Adresse(m_halter, m_halterPfad, adresse, länge) || lauscher.fd < 0
        || ::bind(lauscher.fd, reinterpret_cast<const sockaddr*>(&adresse), länge) != 0 || ::listen(lauscher.fd, 16) != 0) {
        // A folder that takes no socket (a share): the first runs without a hand-over and says so,
        // and a later start does not wait for one.
        Nimm(m_halt, F_WRLCK, OhneÜbergabeByte);
        return;
    }
    m_lauscher = std::exchange(lauscher.fd, -1);
    m_verbindungen = new QSocketNotifier(m_lauscher, QSocketNotifier::Read, this);
    connect(m_verbindungen, &QSocketNotifier::activated, this, &EinzelInstanz::NeueVerbindung);
}

void EinzelInstanz::MeldeNichtNachVorn() const
{
    if (m_nichtNachVorn)
        Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + 3314), QDir::toNativeSeparators(m_ordner),
                m_grund);
}

void EinzelInstanz::MeldeUngewiss() const
{
    Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + 3300), QDir::toNativeSeparators(m_ordner),
            m_grund);
}

void EinzelInstanz::NeueVerbindung()
{
    for (;;) {
        const int fd = ::accept4(m_lauscher, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        // Only the user can reach the folder the socket lies in.
        auto* socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(fd)) {
            ::close(fd);
            delete socket;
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
