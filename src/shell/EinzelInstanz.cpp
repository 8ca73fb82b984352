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

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QByteArray Aktivieren = QByteArrayLiteral("aktivieren\n");
// The first's answer once it has come to the front.
const char Vorn = 'v';
const char Haltname[] = "Kelvor.instanz";
const char Haltdatei[] = "halt";
const char Socketname[] = "socket";

// The bytes of the hold's file (EinzelInstanz.h).
constexpr off_t ErsteByte = 0;
constexpr off_t LäuftByte = 1;
constexpr off_t BereitByte = 2;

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

// Gives name in the folder open as ordner, where gesehen (when given) found what lies there, a
// free name beside it: what lies there is never removed. Another start may have set it aside
// first, or made anew what it set aside: then the name is free, or is looked at again.
bool Beiseite(int ordner, const char* name, const struct stat* gesehen)
{
    struct stat jetzt {};
    if (gesehen && (::fstatat(ordner, name, &jetzt, AT_SYMLINK_NOFOLLOW) != 0 || jetzt.st_dev != gesehen->st_dev
                    || jetzt.st_ino != gesehen->st_ino))
        return true;
    const QByteArray beiseite = QByteArray(name) + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    return BenenneUmIn(ordner, name, beiseite.constData()) || errno == ENOENT;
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

// The process at the other end of a connected local socket: its user and whether it is stopped
// (a job stopped in its terminal), which takes connections into its queue but reads none.
struct Gegenüber {
    bool seiner = false;
    bool angehalten = false;
};
Gegenüber Gegenüberseite(int socket)
{
    ucred wer {};
    socklen_t länge = sizeof wer;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &wer, &länge) != 0 || länge != sizeof wer)
        return {};
    Gegenüber g;
    g.seiner = wer.uid == Dateinutzer();
    QFile stat(QStringLiteral("/proc/%1/stat").arg(wer.pid));
    if (wer.pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return g;
    // pid (name) state ...: the name may hold blanks and brackets, the state follows the last one.
    const QByteArray zeile = stat.read(4096);
    const qsizetype ende = zeile.lastIndexOf(')');
    g.angehalten = ende >= 0 && ende + 2 < zeile.size() && (zeile[ende + 2] == 'T' || zeile[ende + 2] == 't');
    return g;
}

// The hold's folder name in the user's data folder open as oben, made for him alone when missing. What lies under the name and is not a folder of his (a folder a run as root
// left, a link, a file) is set aside under a free name beside it; a folder of his that others may
// open (a copy that kept no modes, an access list) or that is closed to him becomes his alone.
// Another account that opened the folder meanwhile can reach nothing in it through that: a name
// in a folder is looked up with the folder's rights of the moment.
// -1 with the system's error in fehler where it cannot be so.
int HaltordnerIn(int oben, const char* name, int& fehler)
{
    for (int versuch = 0; versuch < 8; ++versuch) {
        if (::mkdirat(oben, name, 0700) != 0 && errno != EEXIST) {
            fehler = errno;
            return -1;
        }
        Deskriptor ordner{::openat(oben, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
        const int offen = errno;
        struct stat st {};
        if (ordner.fd >= 0 ? ::fstat(ordner.fd, &st) != 0 : ::fstatat(oben, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            fehler = errno;
            return -1;
        }
        if (S_ISDIR(st.st_mode) && st.st_uid == Dateinutzer()) {
            // Closed to him: opened again for him alone, what the name led to when it was looked at
            // and nothing another account put in its place since.
            if (ordner.fd < 0) {
                Deskriptor pfad{::openat(oben, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
                struct stat jetzt {};
                const QByteArray über = "/proc/self/fd/" + QByteArray::number(pfad.fd);
                if (offen != EACCES || pfad.fd < 0 || ::fstat(pfad.fd, &jetzt) != 0 || jetzt.st_ino != st.st_ino
                    || jetzt.st_dev != st.st_dev || ::chmod(über.constData(), 0700) != 0) {
                    fehler = offen != EACCES ? offen : errno;
                    return -1;
                }
                continue;
            }
            // The mode takes the access list's mask too: what the list names may do nothing more.
            if ((st.st_mode & 07777) != 0700 && ::fchmod(ordner.fd, 0700) != 0) {
                fehler = errno;
                return -1;
            }
            return std::exchange(ordner.fd, -1);
        }
        if (!Beiseite(oben, name, &st)) {
            fehler = errno;
            return -1;
        }
    }
    fehler = EAGAIN;
    return -1;
}

// Whether no account but the user may open a file or folder of his of that mode: nothing for
// others, and for the group only where it is his private group (a mount that shows group write,
// such as bindfs --perms=g+w, shows it so on all).
bool NurSeine(const struct stat& st)
{
    return (st.st_mode & 007) == 0 && ((st.st_mode & 070) == 0 || SchreibtNurDateinutzer(st.st_gid, S_IWGRP));
}

// Whether the file open as fd is as it was made: nothing changed its modes, owner, access list,
// names or content since (its change time is its birth time, where the file system keeps that).
bool Unberührt(int fd)
{
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME | STATX_CTIME, &st) != 0)
        return false;
    return !(st.stx_mask & STATX_BTIME)
           || (st.stx_ctime.tv_sec == st.stx_btime.tv_sec && st.stx_ctime.tv_nsec == st.stx_btime.tv_nsec);
}

// The hold's file in the hold's folder open as ordner. What lies under its name and is not the
// user's alone as the program made it (a file a run as root left, one opened to others by its
// modes or an access list, also where they were closed again since, one with a second name) is
// set aside and a new file made: another account may hold it open, and no instance holds such a
// file. -1 with the system's error in fehler where it cannot be so.
int HaltdateiIn(int ordner, int& fehler)
{
    for (int versuch = 0; versuch < 8; ++versuch) {
        Deskriptor halt{::openat(ordner, Haltdatei, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600)};
        struct stat st {};
        if (halt.fd >= 0 && ::fstat(halt.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == Dateinutzer()
            && NurSeine(st) && st.st_nlink == 1 && Unberührt(halt.fd))
            return std::exchange(halt.fd, -1);
        if (halt.fd < 0 && errno != EACCES && errno != EPERM && errno != ELOOP && errno != EISDIR && errno != ENXIO
            && errno != EWOULDBLOCK) {
            fehler = errno;
            return -1;
        }
        if (!Beiseite(ordner, Haltdatei, halt.fd >= 0 ? &st : nullptr)) {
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
    if (m_halt >= 0) {
        Schritt(Instanzschritt::Endet);
        // A start from now on waits for the hold rather than ending beside a first that goes.
        struct flock b = Byte(F_UNLCK, BereitByte);
        ::fcntl(m_halt, F_OFD_SETLK, &b);
    }
    delete m_verbindungen;
    // The name goes before the hold: a start in between finds neither, not a hold it cannot reach.
    // One whose question waits in the queue is answered by the end of its connection and asks again.
    if (m_lauscher >= 0) {
        ::close(m_lauscher);
        ::unlinkat(m_halter, Socketname, 0);
    }
    if (m_halt >= 0) {
        Schritt(Instanzschritt::Verstummt);
        ::close(m_halt);
    }
    if (m_halter >= 0)
        ::close(m_halter);
}

QString EinzelInstanz::Haltordner()
{
    return QString::fromLatin1(Haltname);
}

bool EinzelInstanz::ÖffneHalt(int daten)
{
    const int o = zustand().Sprachoffset;
    // The hold lies in the user's data folder: another account's (a run as root on the user's
    // data) holds none of his, nor he one of its.
    struct stat st {};
    if (::fstat(daten, &st) != 0 || st.st_uid != Dateinutzer()) {
        m_grund = FormatText(LadeText(o + 3316), QDir::toNativeSeparators(m_ordner),
                             st.st_uid != Dateinutzer() ? LadeText(o + 3301) : QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const QString halter = QDir(m_ordner).filePath(Haltordner());
    int fehler = 0;
    Deskriptor ordner{HaltordnerIn(daten, Haltname, fehler)};
    if (ordner.fd >= 0)
        m_halt = HaltdateiIn(ordner.fd, fehler);
    if (m_halt < 0) {
        m_grund = FormatText(LadeText(o + 3316), QDir::toNativeSeparators(halter), QString::fromLocal8Bit(std::strerror(fehler)));
        return false;
    }
    m_halter = std::exchange(ordner.fd, -1);
    m_halterPfad = QFile::encodeName(halter);
    return true;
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
    const QDeadlineTimer frist(30000);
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
            return Gehalten(m_halt, ErsteByte) || Gehalten(m_halt, LäuftByte) || Nachfragen(daten.fd, false, frist) == Antwort::Vorn
                       ? Start::Andere
                       : Start::Erste;
        const int fehler = Nimm(m_halt, F_WRLCK, ErsteByte);
        if (fehler == EAGAIN) {
            if (const std::optional<Start> start = Übergeben(frist))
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
            if (const std::optional<Start> start = Beantwortet(Nachfragen(daten.fd, true, frist)))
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

EinzelInstanz::Antwort EinzelInstanz::Nachfragen(int daten, bool aktivieren, const QDeadlineTimer& frist)
{
    const auto fragen = [&](int ordner, const QByteArray& pfad) {
        Antwort antwort;
        // Its queue may be full a moment while many start at once.
        while ((antwort = Fragen(ordner, pfad, aktivieren, frist)) == Antwort::Voll && !frist.hasExpired())
            QThread::msleep(50);
        return antwort == Antwort::Voll ? Antwort::Stumm : antwort;
    };
    // A first whose hold's file was removed or replaced while it ran still listens here.
    Antwort antwort = fragen(m_halter, m_halterPfad);
    if (antwort != Antwort::Keiner && antwort != Antwort::Endet)
        return antwort;
    // One whose hold's folder was renamed while it ran (where others may write the data folder,
    // by them) listens in a folder of the user's alone in the data folder under another name.
    DIR* liste = ::fdopendir(::fcntl(daten, F_DUPFD_CLOEXEC, 0));
    if (!liste)
        return antwort;
    struct stat hier {};
    ::fstat(m_halter, &hier);
    while (const dirent* eintrag = ::readdir(liste)) {
        if (eintrag->d_type != DT_DIR && eintrag->d_type != DT_UNKNOWN)
            continue;
        Deskriptor ordner{::openat(daten, eintrag->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
        struct stat st {};
        if (ordner.fd < 0 || ::fstat(ordner.fd, &st) != 0 || st.st_uid != Dateinutzer() || !NurSeine(st)
            || (st.st_dev == hier.st_dev && st.st_ino == hier.st_ino))
            continue;
        antwort = fragen(ordner.fd, QFile::encodeName(QDir(m_ordner).filePath(QFile::decodeName(eintrag->d_name))));
        if (antwort != Antwort::Keiner && antwort != Antwort::Endet)
            break;
    }
    ::closedir(liste);
    return antwort;
}

EinzelInstanz::Antwort EinzelInstanz::Fragen(int ordner, const QByteArray& pfad, bool aktivieren, const QDeadlineTimer& frist)
{
    sockaddr_un adresse {};
    socklen_t länge = 0;
    Deskriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    if (!Adresse(ordner, pfad, adresse, länge) || socket.fd < 0)
        return Antwort::Keiner;
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&adresse), länge) != 0)
        // A full queue (many starts at once) takes the question a moment later.
        return errno == EAGAIN ? Antwort::Voll : Antwort::Keiner;
    // Only a process of the user's own is his first.
    const Gegenüber gegenüber = Gegenüberseite(socket.fd);
    if (!gegenüber.seiner)
        return Antwort::Keiner;
    if (!aktivieren)
        return Antwort::Vorn;
    if (gegenüber.angehalten)
        return Antwort::Angehalten;
    // The question, then the answer that the first has come to the front. A first whose window
    // has closed ends its connections unanswered; the start then asks the hold again.
    qsizetype gesendet = 0;
    char antwort = 0;
    for (;;) {
        pollfd bereit{socket.fd, short(gesendet < Aktivieren.size() ? POLLOUT : POLLIN), 0};
        if (gesendet < Aktivieren.size()) {
            const ssize_t n = ::send(socket.fd, Aktivieren.constData() + gesendet, size_t(Aktivieren.size() - gesendet), MSG_NOSIGNAL);
            if (n < 0 && (errno == EPIPE || errno == ECONNRESET))
                return Antwort::Endet;
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return Antwort::Stumm;
            if (n > 0 && (gesendet += n) == Aktivieren.size())
                Schritt(Instanzschritt::Gefragt);
        } else {
            const ssize_t n = ::recv(socket.fd, &antwort, 1, 0);
            if (n == 1)
                return antwort == Vorn ? Antwort::Vorn : Antwort::Stumm;
            if (n == 0 || errno == ECONNRESET)
                return Antwort::Endet;
            if (errno != EAGAIN && errno != EINTR)
                return Antwort::Stumm;
        }
        if (frist.hasExpired())
            return Antwort::Stumm;
        const int warte = int(std::min<qint64>(frist.remainingTime(), 200));
        if (::poll(&bereit, 1, warte) < 0 && errno != EINTR)
            return Antwort::Stumm;
    }
}

std::optional<EinzelInstanz::Start> EinzelInstanz::Beantwortet(Antwort antwort)
{
    const auto nichtNachVorn = [this](int text) {
        m_grund = LadeText(zustand().Sprachoffset + text);
        m_nichtNachVorn = true;
        return Start::Andere;
    };
    switch (antwort) {
    case Antwort::Vorn: return Start::Andere;
    case Antwort::Angehalten: return nichtNachVorn(3229);
    case Antwort::Stumm: return nichtNachVorn(3304);
    case Antwort::Keiner:
    case Antwort::Voll:
    case Antwort::Endet: break;
    }
    return std::nullopt;
}

std::optional<EinzelInstanz::Start> EinzelInstanz::Übergeben(const QDeadlineTimer& frist)
{
    // The first may still be starting (a loaded machine at login): it does not listen yet.
    for (;;) {
        const Antwort antwort = Fragen(m_halter, m_halterPfad, true, frist);
        if (const std::optional<Start> start = Beantwortet(antwort))
            return start;
        if (!Gehalten(m_halt, ErsteByte))
            return std::nullopt;
        // A first past its start that no start can reach: none listens at the name.
        if (antwort == Antwort::Keiner && Gehalten(m_halt, BereitByte)) {
            m_grund = LadeText(zustand().Sprachoffset + 3318);
            m_nichtNachVorn = true;
            return Start::Andere;
        }
        Schritt(Instanzschritt::Wartet);
        if (frist.hasExpired())
            return Beantwortet(Antwort::Stumm);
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
    // A folder that takes no socket (a share): the first runs without a hand-over, and a later
    // start, finding it past its start, does not wait for one.
    if (Adresse(m_halter, m_halterPfad, adresse, länge) && lauscher.fd >= 0
        && ::bind(lauscher.fd, reinterpret_cast<const sockaddr*>(&adresse), länge) == 0 && ::listen(lauscher.fd, 64) == 0) {
        m_lauscher = std::exchange(lauscher.fd, -1);
        m_verbindungen = new QSocketNotifier(m_lauscher, QSocketNotifier::Read, this);
        connect(m_verbindungen, &QSocketNotifier::activated, this, &EinzelInstanz::NeueVerbindung);
    }
    Nimm(m_halt, F_WRLCK, BereitByte);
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
            if (!empfangen->contains(Aktivieren))
                return;
            emit AktivierungAngefordert();
            // The answer, on the connection itself: a start that has gone is no signal.
            ::send(int(socket->socketDescriptor()), &Vorn, 1, MSG_NOSIGNAL);
        };
        connect(socket, &QLocalSocket::readyRead, this, lesen);
        connect(socket, &QLocalSocket::disconnected, this, [socket, lesen] {
            lesen();
            socket->deleteLater();
        });
        lesen();
    }
}
