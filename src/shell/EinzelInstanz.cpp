#include "shell/EinzelInstanz.h"

#include "base/AllgFunktionen.h"
#include "base/Datenpfade.h"
#include "base/Programmzustand.h"
#include "base/Zugriffsrechte.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QByteArray Aktivieren = QByteArrayLiteral("aktivieren\n");
const QByteArray Socketvorsilbe = QByteArrayLiteral("kelvor-");

struct Deskriptor {
    int fd = -1;
    ~Deskriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The user id of the process at the other end of a connected local socket; -1 when unknown.
long Gegenueber(int socket)
{
    ucred wer {};
    socklen_t länge = sizeof wer;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &wer, &länge) != 0 || länge != sizeof wer)
        return -1;
    return long(wer.uid);
}

// The first instance's own hold: the first byte of the run file, locked alone by its open file
// (not by the process, and apart from the shared hold every instance has on the whole file).
struct flock Erstbyte(short art)
{
    struct flock byte {};
    byte.l_type = art;
    byte.l_whence = SEEK_SET;
    byte.l_start = 0;
    byte.l_len = 1;
    return byte;
}

// Whether another open of the run file holds the first instance's byte, or another open of the
// data folder holds the same byte of the folder, which no file put in the run file's place (a sync
// tool's or a restore's copy) takes away; nothing where there is no run file or it takes no such
// lock (a share without them).
std::optional<bool> ErsteHält(int lauf, int daten)
{
    struct flock ordner = Erstbyte(F_WRLCK);
    if (daten >= 0 && ::fcntl(daten, F_OFD_GETLK, &ordner) == 0 && ordner.l_type != F_UNLCK)
        return true;
    struct flock byte = Erstbyte(F_WRLCK);
    if (lauf < 0 || ::fcntl(lauf, F_OFD_GETLK, &byte) != 0)
        return std::nullopt;
    return byte.l_type != F_UNLCK;
}

// Takes the first instance's byte of the run file and, for reading, of the data folder (a folder
// is open only for reading, and a start asks for it as for a write); false while another holds
// either.
bool NimmErstbyte(int lauf, int daten)
{
    struct flock ordner = Erstbyte(F_WRLCK);
    if (daten >= 0 && ::fcntl(daten, F_OFD_GETLK, &ordner) == 0 && ordner.l_type != F_UNLCK)
        return false;
    struct flock byte = Erstbyte(F_WRLCK);
    if (lauf >= 0 && ::fcntl(lauf, F_OFD_SETLK, &byte) != 0 && (errno == EAGAIN || errno == EACCES))
        return false;
    ordner = Erstbyte(F_RDLCK);
    if (daten >= 0)
        ::fcntl(daten, F_OFD_SETLK, &ordner);
    return true;
}

// A socket's name as the first instance makes it: the prefix and 32 hex digits drawn at random.
bool GültigerName(const QByteArray& name)
{
    const QByteArray marke = name.mid(Socketvorsilbe.size());
    return name.startsWith(Socketvorsilbe) && marke.size() == 32
           && std::all_of(marke.begin(), marke.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

QByteArray NeuerName()
{
    return Socketvorsilbe + QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0')
           + QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
}

// What the lock file holds, as far as a path and its line end go.
QByteArray Sperrinhalt(int sperre)
{
    char gelesen[PATH_MAX + 2];
    const ssize_t n = ::pread(sperre, gelesen, sizeof gelesen, 0);
    return n > 0 ? QByteArray(gelesen, n) : QByteArray();
}

// The lock file of a first instance that found no folder to listen in: an empty line.
bool OhneÜbergabe(int sperre)
{
    return Sperrinhalt(sperre) == "\n";
}

// The socket's path the lock file holds, complete (one line); empty when it holds none.
QByteArray GelesenerPfad(int sperre)
{
    const QByteArray gelesen = Sperrinhalt(sperre);
    const qsizetype n = gelesen.size();
    if (n < 3 || gelesen[n - 1] != '\n')
        return {};
    const QByteArray pfad = gelesen.left(n - 1);
    if (!pfad.startsWith('/') || pfad.contains('\n') || pfad.contains('\0'))
        return {};
    return GültigerName(pfad.mid(pfad.lastIndexOf('/') + 1)) ? pfad : QByteArray();
}

// The address of name in the folder open as ordner (at ordnerpfad): through the descriptor, so
// that the folder checked is the one reached; by its path only where /proc is not there. False
// when that path is too long for an address.
bool Adresse(int ordner, const QByteArray& ordnerpfad, const QByteArray& name, sockaddr_un& adresse, socklen_t& länge)
{
    QByteArray pfad = "/proc/self/fd/" + QByteArray::number(ordner);
    struct stat über {}, direkt {};
    if (::stat(pfad.constData(), &über) != 0 || ::fstat(ordner, &direkt) != 0 || über.st_dev != direkt.st_dev
        || über.st_ino != direkt.st_ino)
        pfad = ordnerpfad;
    pfad += '/' + name;
    adresse = {};
    adresse.sun_family = AF_UNIX;
    if (size_t(pfad.size()) >= sizeof adresse.sun_path)
        return false;
    std::memcpy(adresse.sun_path, pfad.constData(), size_t(pfad.size()));
    länge = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(pfad.size()) + 1);
    return true;
}

QString ZuLang(const QByteArray& ordnerpfad)
{
    return FormatText(LadeText(zustand().Sprachoffset + 3309), QDir::toNativeSeparators(QFile::decodeName(ordnerpfad)),
                      QString::number(sizeof(sockaddr_un::sun_path) - 1));
}

enum class Antwort { Keiner, Fremd, Gefragt, Stumm, Angehalten, Unsicher };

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

// Who listens at the path the lock file names; one of the user's own is asked to come to the
// front (when aktivieren). Only in a folder of the user's alone: elsewhere another account could
// have put its own socket under the name. Unsicher: grund says why. verwaistWeg: a socket of the
// user's there that no one listens on any more (its instance ended) is removed.
Antwort Fragen(const QByteArray& pfad, bool aktivieren, QString& grund, bool verwaistWeg = false)
{
    const qsizetype schnitt = pfad.lastIndexOf('/');
    const QByteArray ordnerpfad = schnitt == 0 ? QByteArray("/") : pfad.left(schnitt);
    const QByteArray name = pfad.mid(schnitt + 1);
    const QString ordnername = QDir::toNativeSeparators(QFile::decodeName(ordnerpfad));
    const int o = zustand().Sprachoffset;
    Deskriptor ordner{::open(ordnerpfad.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat st {};
    if (ordner.fd < 0) {
        // A runtime folder emptied at logout: no one listens there any more.
        if (errno != ENOTDIR && errno != ELOOP)
            return Antwort::Keiner;
        grund = FormatText(LadeText(o + 3308), ordnername, LadeText(o + 3303));
        return Antwort::Unsicher;
    }
    if (::fstat(ordner.fd, &st) != 0)
        return Antwort::Keiner;
    if (const QString warum = KeinEigenerOrdner(st); !warum.isEmpty()) {
        grund = FormatText(LadeText(o + 3308), ordnername, warum);
        return Antwort::Unsicher;
    }
    sockaddr_un adresse {};
    socklen_t länge = 0;
    if (!Adresse(ordner.fd, ordnerpfad, name, adresse, länge)) {
        grund = ZuLang(ordnerpfad);
        return Antwort::Unsicher;
    }
    Deskriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    if (socket.fd < 0 || ::connect(socket.fd, reinterpret_cast<const sockaddr*>(&adresse), länge) != 0) {
        if (verwaistWeg && errno == ECONNREFUSED && ::fstatat(ordner.fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISSOCK(st.st_mode) && st.st_uid == Dateinutzer())
            ::unlinkat(ordner.fd, name.constData(), 0);
        return Antwort::Keiner;
    }
    if (Gegenueber(socket.fd) != long(::geteuid()))
        return Antwort::Fremd;
    if (Angehalten(socket.fd))
        return Antwort::Angehalten;
    if (!aktivieren)
        return Antwort::Gefragt;
    ssize_t n = ::send(socket.fd, Aktivieren.constData(), size_t(Aktivieren.size()), MSG_NOSIGNAL);
    pollfd bereit{socket.fd, POLLOUT, 0};
    if (n < 0 && errno == EAGAIN && ::poll(&bereit, 1, 1000) == 1)
        n = ::send(socket.fd, Aktivieren.constData(), size_t(Aktivieren.size()), MSG_NOSIGNAL);
    return n == Aktivieren.size() ? Antwort::Gefragt : Antwort::Stumm;
}
}  // namespace

EinzelInstanz::EinzelInstanz(const QString& datenordner, QObject* parent)
    : QObject(parent), m_ordner(datenordner)
{
}

EinzelInstanz::~EinzelInstanz()
{
    delete m_wache;
    delete m_verbindungen;
    // The name goes before the lock: a start in between finds neither, not a lock it cannot reach.
    if (m_lauscher >= 0)
        ::close(m_lauscher);
    if (m_socketOrdner >= 0) {
        struct stat st {};
        if (::fstatat(m_socketOrdner, m_socketName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
            && st.st_dev == m_socketGerät && st.st_ino == m_socketKnoten)
            ::unlinkat(m_socketOrdner, m_socketName.constData(), 0);
        ::close(m_socketOrdner);
    }
    // The file stays: removing it would let a start that has it open lock a name no one else finds.
    if (m_sperre >= 0)
        ::close(m_sperre);
    if (m_lauf >= 0)
        ::close(m_lauf);
    if (m_daten >= 0)
        ::close(m_daten);
}

QString EinzelInstanz::Sperrdatei()
{
    return QStringLiteral("Kelvor.lock");
}

void EinzelInstanz::HalteOrdner()
{
    // Every instance holds the run file, which only the user can open: held by another, one of
    // the user's instances runs. The folder no one can remove keeps a start from being alone
    // beside one whose run file was removed; another account may hold the folder too (it may
    // read it), which makes no start alone but is never taken for an instance. Where neither
    // can be locked (a share without such locks) the lock file alone decides.
    const auto allein = [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; };
    m_andere = m_lauf >= 0 && !allein(m_lauf);
    m_allein = m_lauf >= 0 && !m_andere && allein(m_daten);
    // Another start holds them alone only while it asks.
    const QDeadlineTimer frist(1000);
    for (const int fd : {m_lauf, m_daten})
        while (fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK && !frist.hasExpired())
            QThread::msleep(5);
}

QString EinzelInstanz::Laufdatei()
{
    return QStringLiteral("Kelvor.run");
}

EinzelInstanz::Start EinzelInstanz::Starten(bool andereAktivieren)
{
    Start start = Versuchen(andereAktivieren);
    // The hold decides: where a first instance holds its byte of the run file, this start is not
    // another first, whatever kept it from the lock.
    if (start == Start::Ungewiss && ErsteHält(m_lauf, m_daten).value_or(false)) {
        m_nichtNachVorn = true;
        start = Start::Andere;
    }
    // What ended runs left in the data folder is cleared only by a start alone on it.
    zustand().NebenAndererInstanz = start != Start::Erste || !m_allein;
    return start;
}

EinzelInstanz::Start EinzelInstanz::Versuchen(bool andereAktivieren)
{
    m_grund.clear();
    m_nichtNachVorn = false;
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
    // The lock lies at the data, so that every session of the user (a desktop, su, ssh, cron,
    // any TMPDIR) finds the same one.
    const QByteArray ordner = QFile::encodeName(m_ordner);
    Deskriptor verzeichnis{::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (verzeichnis.fd < 0 && errno == ENOENT) {
        // A new user's data folder is made as the program makes it, with its reason when it cannot be.
        if (QString grund; !LegeDatenordnerAn(m_ordner, grund)) {
            m_grund = grund;
            return Start::Ungewiss;
        }
        verzeichnis.fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (verzeichnis.fd < 0)
        return gescheitert(errno);
    m_daten = std::exchange(verzeichnis.fd, -1);
    // The run file is the user's alone, as the lock file; one of another account's is not held.
    const QByteArray laufname = QFile::encodeName(Laufdatei());
    if (Deskriptor lauf{::openat(m_daten, laufname.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                                 0600)};
        lauf.fd >= 0) {
        struct stat st {};
        if (::fstat(lauf.fd, &st) == 0 && st.st_uid == Dateinutzer() && S_ISREG(st.st_mode) && (st.st_mode & 077) == 0)
            m_lauf = std::exchange(lauf.fd, -1);
    }
    HalteOrdner();
    Deskriptor sperre{::openat(m_daten, sperrname.constData(),
                               O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600)};
    struct stat st {};
    if (sperre.fd < 0) {
        const int fehlernummer = errno;
        if (::fstatat(m_daten, sperrname.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid != Dateinutzer())
            return fremd(st.st_uid);
        return gescheitert(fehlernummer);
    }
    if (::fstat(sperre.fd, &st) != 0)
        return gescheitert(errno);
    if (st.st_uid != Dateinutzer())
        return fremd(st.st_uid);
    if (!S_ISREG(st.st_mode))
        return gescheitert(EINVAL);
    // Only a process that has the file open holds the lock: what an ended process, or one on
    // another machine that left the file here, wrote into it counts for nothing.
    if (::flock(sperre.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return gescheitert(errno);
        if (const std::optional<Start> start = Erreichen(sperre.fd, false, andereAktivieren))
            return *start;
    }
    // The lock is taken here. A first instance whose lock file was removed has written its path
    // into the new file; with no path there while another instance holds the data folder, it may
    // still do so. The socket of one that ended goes.
    if (const QByteArray früher = GelesenerPfad(sperre.fd); !früher.isEmpty()) {
        QString grund;
        if (Fragen(früher, andereAktivieren, grund, true) == Antwort::Gefragt)
            return Start::Andere;
    } else if (m_andere) {
        if (const std::optional<Start> start = Erreichen(sperre.fd, true, andereAktivieren))
            return *start;
    }
    // The hold decides, not what the lock file names: while a first instance holds its byte of
    // the run file (its lock file replaced by a copy naming a socket no one answers at), this
    // start is no other first.
    while (!NimmErstbyte(m_lauf, m_daten)) {
        if (const std::optional<Start> start = Erreichen(sperre.fd, true, andereAktivieren))
            return *start;
    }
    // Where no folder of the user's own can carry the socket, the first runs without a hand-over
    // and says so in the lock file: it holds the data all the same, and a later start ends.
    if (QString grund; !Lauschen(grund))
        m_pfad.clear();
    const QByteArray inhalt = m_pfad + '\n';
    if (::pwrite(sperre.fd, inhalt.constData(), size_t(inhalt.size()), 0) != inhalt.size()
        || ::ftruncate(sperre.fd, inhalt.size()) != 0)
        return gescheitert(errno);
    m_sperre = std::exchange(sperre.fd, -1);
    if (m_lauscher >= 0) {
        m_verbindungen = new QSocketNotifier(m_lauscher, QSocketNotifier::Read, this);
        connect(m_verbindungen, &QSocketNotifier::activated, this, &EinzelInstanz::NeueVerbindung);
    }
    m_wache = new QTimer(this);
    connect(m_wache, &QTimer::timeout, this, &EinzelInstanz::Nachsehen);
    m_wache->start(1000);
    return Start::Erste;
}

bool EinzelInstanz::Lauschen(QString& grund)
{
    QStringList orte;
    QString eigener, warum;
    if (EigenerOrdner(eigener, warum))
        orte << eigener;
    // Where the user has no folder of his own, the data folder serves when it is one.
    orte << m_ordner;
    for (const QString& ort : std::as_const(orte)) {
        const QByteArray ordnerpfad = QFile::encodeName(QDir::cleanPath(QFileInfo(ort).absoluteFilePath()));
        Deskriptor ordner{::open(ordnerpfad.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
        struct stat st {};
        if (ordnerpfad.contains('\n') || ordner.fd < 0 || ::fstat(ordner.fd, &st) != 0 || !KeinEigenerOrdner(st).isEmpty()
            || !DarfZugreifen(ordner.fd, ".", W_OK | X_OK))
            continue;
        for (int versuch = 0; versuch < 8; ++versuch) {
            const QByteArray name = NeuerName();
            sockaddr_un adresse {};
            socklen_t länge = 0;
            if (!Adresse(ordner.fd, ordnerpfad, name, adresse, länge)) {
                warum = ZuLang(ordnerpfad);
                break;
            }
            Deskriptor lauscher{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
            if (lauscher.fd < 0) {
                grund = FormatText(LadeText(zustand().Sprachoffset + 3305), QString::fromLocal8Bit(std::strerror(errno)));
                return false;
            }
            if (::bind(lauscher.fd, reinterpret_cast<const sockaddr*>(&adresse), länge) != 0) {
                if (errno == EADDRINUSE)
                    continue;
                warum = QString::fromLocal8Bit(std::strerror(errno));
                break;
            }
            struct stat gebunden {};
            if (::listen(lauscher.fd, 16) != 0
                || ::fstatat(ordner.fd, name.constData(), &gebunden, AT_SYMLINK_NOFOLLOW) != 0) {
                warum = QString::fromLocal8Bit(std::strerror(errno));
                ::unlinkat(ordner.fd, name.constData(), 0);
                break;
            }
            m_socketOrdner = std::exchange(ordner.fd, -1);
            m_lauscher = std::exchange(lauscher.fd, -1);
            m_socketName = name;
            m_socketGerät = gebunden.st_dev;
            m_socketKnoten = gebunden.st_ino;
            m_pfad = ordnerpfad + '/' + name;
            return true;
        }
    }
    grund = warum;
    return false;
}

void EinzelInstanz::MeldeNichtNachVorn() const
{
    if (m_nichtNachVorn)
        Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + 3314), QDir::toNativeSeparators(m_ordner),
                m_grund);
}

EinzelInstanz::Start EinzelInstanz::NichtErreicht()
{
    if (!m_andere)
        return Start::Ungewiss;
    m_nichtNachVorn = true;
    return Start::Andere;
}

void EinzelInstanz::MeldeUngewiss() const
{
    Meldung(Meldungsart::Anwendungsfehler, LadeText(zustand().Sprachoffset + 3300), QDir::toNativeSeparators(m_ordner),
            m_grund);
}

std::optional<EinzelInstanz::Start> EinzelInstanz::Erreichen(int sperre, bool gehalten, bool aktivieren)
{
    if (!aktivieren)
        return Start::Andere;
    // While the lock is held the first instance may still be starting (a loaded machine at login):
    // its path is not written yet, or it does not listen yet.
    QDeadlineTimer frist(30000);
    for (;;) {
        if (OhneÜbergabe(sperre)) {
            m_grund = LadeText(zustand().Sprachoffset + 3315);
            m_nichtNachVorn = true;
            return Start::Andere;
        }
        if (const QByteArray pfad = GelesenerPfad(sperre); !pfad.isEmpty()) {
            switch (Fragen(pfad, true, m_grund)) {
            case Antwort::Keiner:
                break;
            case Antwort::Fremd:
                m_grund = LadeText(zustand().Sprachoffset + 3307);
                return NichtErreicht();
            case Antwort::Gefragt:
                return Start::Andere;
            case Antwort::Stumm:
                m_grund = LadeText(zustand().Sprachoffset + 3304);
                return NichtErreicht();
            case Antwort::Angehalten:
                m_grund = LadeText(zustand().Sprachoffset + 3229);
                return NichtErreicht();
            case Antwort::Unsicher:
                return NichtErreicht();
            }
        }
        if (gehalten) {
            // The other instance on the data folder has ended, or only a host start holds it.
            HalteOrdner();
            if (const std::optional<bool> erste = ErsteHält(m_lauf, m_daten); erste ? !*erste : !m_andere)
                return std::nullopt;
        } else if (::flock(sperre, LOCK_EX | LOCK_NB) == 0) {
            return std::nullopt;
        }
        if (frist.hasExpired()) {
            m_grund = LadeText(zustand().Sprachoffset + 3304);
            return NichtErreicht();
        }
        QThread::msleep(50);
    }
}

void EinzelInstanz::Nachsehen()
{
    const QByteArray sperrname = QFile::encodeName(Sperrdatei());
    struct stat gehalten {}, jetzt {};
    if (::fstat(m_sperre, &gehalten) != 0
        || (::fstatat(m_daten, sperrname.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 && jetzt.st_dev == gehalten.st_dev
            && jetzt.st_ino == gehalten.st_ino))
        return;
    Deskriptor neu{::openat(m_daten, sperrname.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                            0600)};
    if (neu.fd < 0 || ::fstat(neu.fd, &jetzt) != 0 || jetzt.st_uid != Dateinutzer() || !S_ISREG(jetzt.st_mode))
        return;
    // A later start that made the file holds its lock and waits for this path.
    if (const QByteArray inhalt = m_pfad + '\n'; Sperrinhalt(neu.fd) != inhalt) {
        if (::pwrite(neu.fd, inhalt.constData(), size_t(inhalt.size()), 0) != inhalt.size()
            || ::ftruncate(neu.fd, inhalt.size()) != 0)
            return;
    }
    if (::flock(neu.fd, LOCK_EX | LOCK_NB) == 0)
        ::close(std::exchange(m_sperre, std::exchange(neu.fd, -1)));
}

void EinzelInstanz::NeueVerbindung()
{
    for (;;) {
        const int fd = ::accept4(m_lauscher, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        // Only the user's own starts are heard.
        auto* socket = new QLocalSocket(this);
        if (Gegenueber(fd) != long(::geteuid()) || !socket->setSocketDescriptor(fd)) {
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
