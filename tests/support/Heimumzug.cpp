/*
 * Gives a test a temporary home folder that can be moved, so that the program finds its files at
 * another place or on another device, and that can be damaged at its cache, work or lock folder.
 * Kopie copies the folder with cp -a to a new path; NeuEingehaengt puts it on an ext4 image that
 * is remounted through a second loop device so its device number changes. Every mount, attached
 * loop device and locked folder is recorded, and the destructor undoes them: modes first, then
 * mounts, then loop devices. The first failure stays in m_grund as the reason a case skips or
 * fails.
 */
#include "support/Heimumzug.h"

#include <gtest/gtest.h>

#include "base/Arbeitsdatei.h"
#include "base/Dateiaufrufe.h"
#include "base/Datenpfade.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "shell/EinzelInstanz.h"
#include "support/Einhaengeraum.h"
#include "support/Fristen.h"
#include "support/Gabelung.h"
#include "support/Umgebungsvariablen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int Versuche = 20;  // a busy machine: another process may hold a loop device a moment

// losetup and mkfs.ext4 often lie in the sbin folders, which an ordinary user's PATH may lack.
QString programm(const QString& name)
{
    const QString pfad = QStandardPaths::findExecutable(name);
    return pfad.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                          : pfad;
}

}  // namespace

const char* Heimumzug::Name(Art art)
{
    return art == Art::Kopie ? "cp -a" : "neu eingehängt";
}

Heimumzug::Heimumzug(Art art) : m_art(art)
{
    if (!m_basis.isValid()) {
        m_grund = QStringLiteral("kein temporärer Ordner");
        return;
    }
    // A copy needs nothing but a folder; the loop device path below needs mounting rights and the
    // tools.
    if (art == Art::Kopie) {
        m_heim = m_basis.filePath(QStringLiteral("heim"));
        if (!QDir().mkpath(m_heim))
            m_grund = QStringLiteral("mkdir ") + m_heim;
        return;
    }
    if (!EinhängenVerwehrt().isEmpty()) {
        m_grund = EinhängenVerwehrt();
        return;
    }
    if (!QFile::exists(QStringLiteral("/dev/loop-control")) || programm(QStringLiteral("losetup")).isEmpty()
        || programm(QStringLiteral("mkfs.ext4")).isEmpty()) {
        m_grund = QStringLiteral("kein Loop-Gerät oder kein losetup/mkfs.ext4");
        return;
    }
    m_abbild = m_basis.filePath(QStringLiteral("heim.img"));
    m_einhängepunkt = m_basis.filePath(QStringLiteral("mnt"));
    QFile abbild(m_abbild);
    // resize extends the empty file to 64 MiB, the size the file system is then made in.
    if (!abbild.open(QIODevice::WriteOnly) || !abbild.resize(64 * 1024 * 1024) || !QDir().mkpath(m_einhängepunkt)) {
        m_grund = QStringLiteral("Abbild ") + m_abbild;
        return;
    }
    abbild.close();
    // -F lets mkfs.ext4 work on a regular file without asking; a failure leaves its message in
    // m_grund through befehl.
    if (!befehl(programm(QStringLiteral("mkfs.ext4")), {QStringLiteral("-q"), QStringLiteral("-F"), m_abbild}))
        return;
    const QString erstes = anhängen(m_abbild);
    if (erstes.isEmpty() || !einhängen(erstes, m_einhängepunkt))
        return;
    m_heim = QDir(m_einhängepunkt).filePath(QStringLiteral("heim"));
    if (!QDir().mkpath(m_heim))
        m_grund = QStringLiteral("mkdir ") + m_heim;
}

Heimumzug::~Heimumzug()
{
    // Modes are restored first so that unmounting and removal can reach the folders; the mount
    // list is walked as a copy because aushängen removes entries from it, and loop devices are
    // detached only once nothing is mounted from them.
    for (const QString& ordner : std::as_const(m_gesperrt))
        ::chmod(QFile::encodeName(ordner).constData(), 0700);
    for (const QString& punkt : QStringList(m_eingehängt))
        aushängen(punkt, true);
    for (const QString& schleife : std::as_const(m_schleifen))
        befehl(programm(QStringLiteral("losetup")), {QStringLiteral("-d"), schleife});
}

bool Heimumzug::befehl(const QString& programm, const QStringList& argumente, QString* ausgabe)
{
    QProcess p;
    p.start(programm, argumente);
    // Success needs the program to end within HängerMs, normally and with code 0; standard output
    // is handed back even on failure.
    const bool ok = p.waitForFinished(HängerMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ausgabe)
        *ausgabe = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    // Only the first failure is recorded, so a later cleanup error cannot hide the cause.
    if (!ok && m_grund.isEmpty())
        m_grund = programm + u' ' + argumente.join(u' ') + QStringLiteral(": ")
                  + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return ok;
}

// Attaches the image to the next free loop device; its name, or empty with grund().
QString Heimumzug::anhängen(const QString& abbild)
{
    for (int i = 0; i < Versuche; ++i) {
        QString gerätedatei;
        // A failed try's message is dropped again unless it was the last, so a device busy for a
        // moment leaves no reason behind; 20 tries with 200 ms pauses wait about 4 s beyond the
        // commands themselves.
        const QString vorher = m_grund;
        if (befehl(programm(QStringLiteral("losetup")), {QStringLiteral("-f"), QStringLiteral("--show"), abbild}, &gerätedatei)
            && !gerätedatei.isEmpty()) {
            // Recorded so that the destructor detaches it.
            m_schleifen << gerätedatei;
            return gerätedatei;
        }
        if (i + 1 < Versuche)
            m_grund = vorher;
        QThread::msleep(200);
    }
    return {};
}

bool Heimumzug::losgelassen(const QString& gerätedatei)
{
    for (int i = 0; i < Versuche; ++i) {
        // On Linux an exclusive open of a block device fails with EBUSY while it is mounted or
        // held, so a successful open shows the device is free; any other error ends the wait at
        // once.
        const int fd = ::open(QFile::encodeName(gerätedatei).constData(), O_RDONLY | O_EXCL | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        if (errno != EBUSY) {
            if (m_grund.isEmpty())
                m_grund = gerätedatei + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        QThread::msleep(200);
    }
    if (m_grund.isEmpty())
        m_grund = gerätedatei + QStringLiteral(" ist nach dem Aushängen noch eingehängt: ein anderer Mount-Namensraum hält es");
    return false;
}

bool Heimumzug::einhängen(const QString& gerätedatei, const QString& punkt)
{
    if (!befehl(QStringLiteral("mount"), {gerätedatei, punkt}))
        return false;
    // Recorded only once mounted, so the destructor unmounts just what is in place.
    m_eingehängt << punkt;
    return true;
}

bool Heimumzug::aushängen(const QString& punkt, bool notfalls)
{
    for (int i = 0; i < Versuche; ++i) {
        QProcess p;
        p.start(QStringLiteral("umount"), {punkt});
        if (p.waitForFinished(HängerMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
            // Removed from the list so the destructor does not unmount it again.
            m_eingehängt.removeAll(punkt);
            return true;
        }
        QThread::msleep(200);
    }
    // At the end let go of it all the same, so that the loop device can be detached; never before
    // the image is mounted again, which two live mounts of one file system would damage.
    if (notfalls && befehl(QStringLiteral("umount"), {QStringLiteral("-l"), punkt})) {
        m_eingehängt.removeAll(punkt);
        return true;
    }
    if (m_grund.isEmpty())
        m_grund = QStringLiteral("umount ") + punkt;
    return false;
}

bool Heimumzug::umziehen()
{
    if (!bereit())
        return false;
    if (m_art == Art::Kopie) {
        const QString neu = m_basis.filePath(QStringLiteral("neues-heim"));
        // cp -a keeps modes, owners and times, so only the path changes.
        if (!befehl(QStringLiteral("cp"), {QStringLiteral("-a"), m_heim, neu}))
            return false;
        // The old folder is gone, as after a restore onto a new disk.
        QDir(m_heim).removeRecursively();
        m_heim = neu;
        return true;
    }
    // The second device is attached while the first still is, so that it gets another number.
    const quint64 vorher = gerät();
    const QString zweites = anhängen(m_abbild);
    // The first device must be unmounted and let go before it can be detached.
    if (zweites.isEmpty() || !aushängen(m_einhängepunkt, false) || !losgelassen(m_schleifen.first()))
        return false;
    // takeFirst drops the first device from the list, so the destructor does not detach it a
    // second time.
    if (!befehl(programm(QStringLiteral("losetup")), {QStringLiteral("-d"), m_schleifen.takeFirst()})
        || !einhängen(zweites, m_einhängepunkt))
        return false;
    // Both devices carry the same file system, so only a changed st_dev shows the program a new
    // device; an equal number fails the move.
    if (gerät() == vorher) {
        m_grund = QStringLiteral("dieselbe Gerätenummer nach dem neuen Einhängen");
        return false;
    }
    return true;
}

// Mounts a second, separate copy of the home file system beside the first and returns the home
// folder inside it, or empty with grund(); only for NeuEingehaengt.
QString Heimumzug::zwilling()
{
    if (!bereit() || m_art != Art::NeuEingehaengt)
        return {};
    // The image is copied while nothing writes it.
    const QString abbild = m_basis.filePath(QStringLiteral("zwilling.img"));
    const QString punkt = m_basis.filePath(QStringLiteral("zwilling"));
    // The original is mounted again on its first loop device once the copy is made, so m_heim
    // stays valid.
    if (!aushängen(m_einhängepunkt, false) || !losgelassen(m_schleifen.first())
        || !befehl(QStringLiteral("cp"), {QStringLiteral("--sparse=always"), m_abbild, abbild})
        || !einhängen(m_schleifen.first(), m_einhängepunkt) || !QDir().mkpath(punkt))
        return {};
    const QString gerätedatei = anhängen(abbild);
    if (gerätedatei.isEmpty() || !einhängen(gerätedatei, punkt))
        return {};
    return QDir(punkt).filePath(QStringLiteral("heim"));
}

quint64 Heimumzug::gerät() const
{
    struct stat st {};
    // 0 when stat fails.
    return ::stat(QFile::encodeName(m_heim).constData(), &st) == 0 ? quint64(st.st_dev) : 0;
}

// Opens a work file of kind art in a forked child whose first write passes only half its bytes
// before the child kills itself, leaving the file as after a crash mid-write: a write of 65536
// bytes passes 32768. True only when the child died of SIGKILL.
bool ArbeitsdateiAbgebrochen(const QString& art)
{
    const pid_t kind = GabelnOhneFäden();
    if (kind < 0)
        return false;
    if (kind == 0) {
        Dateiaufrufe a;
        // system keeps the unhooked calls, through which the half is written.
        const Dateiaufrufe system;
        a.schreiben = [=](int fd, const void* d, size_t n) {
            system.schreiben(fd, d, n / 2);
            ::kill(::getpid(), SIGKILL);
            return ssize_t(-1);
        };
        const auto tödlich = Prüfnähte::dateiaufrufe.setzen(std::move(a));
        Arbeitsdatei abgebrochen(art);
        // When the file cannot be opened the child exits with 0 and the result is false.
        if (abgebrochen.öffnen())
            abgebrochen.gerät().write(QByteArray(64 * 1024, 'x'));
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(kind, &status, 0) == kind && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

QByteArray Heimumzug::cache() const
{
    return QFile::encodeName(QDir(m_heim).filePath(QStringLiteral(".cache")));
}

void FürJedenUmzug(Zellen gruppe, const std::function<void(Heimumzug& umzug)>& fall)
{
    ZELLEN_SONST_UEBERSPRINGEN(gruppe);
    // Root cases move by remounting, all others by copying; a case skips with the reason when the
    // home cannot be built.
    const Heimumzug::Art art = gruppe == Zellen::Root ? Heimumzug::Art::NeuEingehaengt : Heimumzug::Art::Kopie;
    SCOPED_TRACE(Heimumzug::Name(art));
    Heimumzug umzug(art);
    if (!umzug.bereit())
        GTEST_SKIP() << qPrintable(umzug.grund());
    fall(umzug);
}

const char* Heimumzug::Name(Ebene ebene)
{
    switch (ebene) {
    case Ebene::Cacheordner: return "Cacheordner";
    case Ebene::Arbeitsordner: return "Arbeitsordner";
    case Ebene::Sperrordner: return "Ordner der Sperre";
    }
    return "";
}

const char* Heimumzug::Name(Zustand zustand)
{
    switch (zustand) {
    case Zustand::OhneModi: return "umask 002, cp -r --no-preserve=mode";
    case Zustand::GruppeEingehaengt: return "eingehängt mit mode=0775";
    case Zustand::AndererBesitzer: return "gehört einem anderen";
    case Zustand::NurLesbar: return "nicht schreibbar";
    case Zustand::ObenNichtSchreibbar: return "darüber nicht schreibbar";
    case Zustand::HarteLinks: return "cp -al";
    }
    return "";
}

QString Heimumzug::laufzeit() const
{
    // A folder of its own above it, which may be made read-only alone.
    return m_basis.filePath(QStringLiteral("run/user"));
}

// XDG_RUNTIME_DIR gets a folder only for Sperrordner, otherwise no value; TMPDIR's folder is
// created first so it exists when the program looks there.
std::unique_ptr<Umgebungsvariablen> Heimumzug::umgebung(Ebene ebene) const
{
    QDir().mkpath(m_basis.filePath(QStringLiteral("tmp")));
    return std::make_unique<Umgebungsvariablen>(std::initializer_list<std::pair<const char*, Umgebungsvariablen::Wert>>{
        {"XDG_CACHE_HOME", cache()},
        {"HOME", QFile::encodeName(m_heim)},
        {"TMPDIR", QFile::encodeName(m_basis.filePath(QStringLiteral("tmp")))},
        {"XDG_RUNTIME_DIR", ebene == Ebene::Sperrordner ? Umgebungsvariablen::Wert(QFile::encodeName(laufzeit())) : std::nullopt}});
}

// Picks the folder to damage: run/user for the lock, the work folder found by Arbeitsordner, or
// for Cacheordner the folder holding the work folder. m_verdorben keeps it for the case.
bool Heimumzug::verderben(Ebene ebene, Zustand zustand)
{
    if (!bereit())
        return false;
    QString arbeit, grund;
    if (ebene == Ebene::Sperrordner) {
        m_verdorben = laufzeit();
    } else if (!Arbeitsordner(arbeit, grund)) {
        m_grund = QStringLiteral("kein Arbeitsordner: ") + grund;
        return false;
    } else {
        m_verdorben = ebene == Ebene::Arbeitsordner ? arbeit : QFileInfo(arbeit).path();
    }
    return verderben(m_verdorben, zustand);
}

bool Heimumzug::verderben(const QString& ordner, Zustand zustand)
{
    if (!bereit())
        return false;
    m_verdorben = ordner;
    const QString alt = m_verdorben + QStringLiteral(".alt");
    // The folder is moved aside to name.alt and rebuilt by a shell command with "sh" as $0, the
    // old folder as $1 and the original name as $2; the old one is removed only when the command
    // succeeded.
    const auto ersetzen = [&](const QString& kommando) {
        return QDir().rename(m_verdorben, alt)
               && befehl(QStringLiteral("sh"), {QStringLiteral("-c"), kommando, QStringLiteral("sh"), alt, m_verdorben})
               && QDir(alt).removeRecursively();
    };
    switch (zustand) {
    case Zustand::OhneModi:
        // Without preserved modes the copy takes them from umask 002, so folders become
        // group-writable, 0775.
        return ersetzen(QStringLiteral("umask 002 && cp -r --no-preserve=mode \"$1\" \"$2\""));
    case Zustand::HarteLinks:
        // The snapshot stays, so that every file has two names.
        return befehl(QStringLiteral("cp"), {QStringLiteral("-al"), m_verdorben, m_basis.filePath(QStringLiteral("schnappschuss"))});
    case Zustand::GruppeEingehaengt:
        if (!EinhängenVerwehrt().isEmpty()) {
            m_grund = EinhängenVerwehrt();
            return false;
        }
        // A tmpfs with mode=0775 gives the mounted root group write whatever the folder it
        // replaces had.
        if (!QDir().rename(m_verdorben, alt) || !QDir().mkpath(m_verdorben)
            || !befehl(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                 QStringLiteral("mode=0775,size=64m"), QStringLiteral("tmpfs"), m_verdorben}))
            return false;
        // Recorded before the copy, so the destructor unmounts it even when the copy fails.
        m_eingehängt << m_verdorben;
        // "$1"/. copies hidden entries too.
        return befehl(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cp -a \"$1\"/. \"$2\"/"), QStringLiteral("sh"), alt, m_verdorben})
               && QDir(alt).removeRecursively();
    case Zustand::AndererBesitzer: {
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || !nobody) {
            m_grund = QStringLiteral("ein anderer Besitzer nur als root");
            return false;
        }
        // "nobody:" with an empty group gives each file nobody's login group as well.
        return befehl(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody:"), m_verdorben});
    }
    case Zustand::NurLesbar:
        return sperren(m_verdorben);
    case Zustand::ObenNichtSchreibbar:
        // The folder is removed and its parent locked, so the program has to recreate it where it
        // cannot.
        return QDir(m_verdorben).removeRecursively() && sperren(QFileInfo(m_verdorben).path());
    }
    return false;
}

bool Heimumzug::sperren(const QString& ordner)
{
    // root writes past modes: a read-only bind mount stops it.
    if (::geteuid() != 0) {
        // Recorded so the destructor gives the folder 0700 again; 0500 leaves it readable and
        // enterable but not writable.
        m_gesperrt << ordner;
        return ::chmod(QFile::encodeName(ordner).constData(), 0500) == 0;
    }
    if (!EinhängenVerwehrt().isEmpty()) {
        m_grund = EinhängenVerwehrt();
        return false;
    }
    // A folder bound onto itself and remounted read-only refuses writes from root too; the bind is
    // recorded first so the destructor removes it.
    if (!befehl(QStringLiteral("mount"), {QStringLiteral("--bind"), ordner, ordner}))
        return false;
    m_eingehängt << ordner;
    return befehl(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), ordner});
}

void FürJedeEbeneUndJedenZustand(Zellen gruppe, const std::function<void(Heimumzug& heim, Heimumzug::Ebene ebene)>& fall)
{
    using Ebene = Heimumzug::Ebene;
    using Zustand = Heimumzug::Zustand;
    ZELLEN_SONST_UEBERSPRINGEN(gruppe);
    // Root runs the two states that need mounting or chown, others the four that need no rights,
    // each with every level: 6 or 12 cases, each on a freshly copied home.
    const std::vector<Zustand> zustände = gruppe == Zellen::Root
        ? std::vector<Zustand>{Zustand::GruppeEingehaengt, Zustand::AndererBesitzer}
        : std::vector<Zustand>{Zustand::OhneModi, Zustand::NurLesbar, Zustand::ObenNichtSchreibbar, Zustand::HarteLinks};
    for (const Ebene ebene : {Ebene::Cacheordner, Ebene::Arbeitsordner, Ebene::Sperrordner})
        for (const Zustand art : zustände) {
            const QString name = QStringLiteral("%1, %2").arg(QString::fromUtf8(Heimumzug::Name(ebene)),
                                                              QString::fromUtf8(Heimumzug::Name(art)));
            SCOPED_TRACE(name.toStdString());
            Heimumzug heim(Heimumzug::Art::Kopie);
            ASSERT_TRUE(heim.bereit()) << qPrintable(heim.grund());
            // run/user is made private before the first start, as a runtime folder is.
            ASSERT_TRUE(QDir().mkpath(heim.laufzeit()));
            ASSERT_EQ(::chmod(QFile::encodeName(heim.laufzeit()).constData(), 0700), 0);
            // Cleared so that the previous case's folder, now gone, is not carried into this one.
            zustand().TempOrdner.clear();
            const std::unique_ptr<Umgebungsvariablen> umgebung = heim.umgebung(ebene);
            {
                // The first run: its work folder and its lock.
                EinzelInstanz erster(Datenordner(heim.heim()));
                ASSERT_EQ(erster.Starten(false), EinzelInstanz::Start::Erste);
                QString arbeit, grund;
                ASSERT_TRUE(Arbeitsordner(arbeit, grund)) << qPrintable(grund);
            }
            ASSERT_TRUE(heim.verderben(ebene, art)) << qPrintable(heim.grund());
            fall(heim, ebene);
        }
}
