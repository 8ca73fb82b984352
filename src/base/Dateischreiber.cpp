#include "base/Dateischreiber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/AllgFunktionen.h"
#include "base/Dateileser.h"
#include "base/Pfadaufloesung.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "base/Tempdateien.h"
#include "base/Zugriffsrechte.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int TextNichtBestätigt = 2962;
constexpr int TextSchreibgeschützt = 2963;
constexpr int TextNameNichtWiedergebbar = 2964;
constexpr int TextOrdnerAmZiel = 2965;
constexpr int TextFremderLink = 3408;
constexpr int TextNichtMehrGelesen = 3409;
constexpr int TextTempErsetzt = 3751;
constexpr int TextBesitzBleibtNicht = 3206;
constexpr int TextNichtMehrGehalten = 3326;
constexpr int TextWeitereNamen = 3327;

QString text(int id)
{
    return LadeText(zustand().Sprachoffset + id);
}

}  // namespace

QString Dateischreiber::Schutzgrund(const QString& ziel)
{
    const Pfadaufloesung pfad(QFile::encodeName(QDir::cleanPath(QFileInfo(ziel).absoluteFilePath())));
    if (pfad.ergebnis() == Pfadaufloesung::Ergebnis::FremderLink)
        return pfad.grund(TextFremderLink);
    return pfad.gut() ? Schreibschutzgrund(pfad.pfad(), Schreibziel::Ausgabe) : QString();
}

const QString& Dateischreiber::Tempmuster()
{
    return Tempdateien::Muster();
}

QString Dateischreiber::AufgelöstesZiel(const QString& ziel)
{
    const Pfadaufloesung pfad(QFile::encodeName(QDir::cleanPath(QFileInfo(ziel).absoluteFilePath())));
    return pfad.gut() ? QFile::decodeName(pfad.pfad()) : QString();
}

Dateischreiber::Dateischreiber(QString ziel, Schreibziel art)
    : m_ziel(QDir::cleanPath(QFileInfo(ziel).absoluteFilePath())), m_art(art)
{
}

Dateischreiber::~Dateischreiber()
{
    if (!m_fertig)
        verwerfen();
    if (m_ordner >= 0)
        ::close(m_ordner);
    if (m_lesefd >= 0)
        ::close(m_lesefd);
}

std::unique_ptr<QFile> Dateischreiber::zumLesen() const
{
    if (m_lesefd < 0)
        return nullptr;
    const int fd = ::fcntl(m_lesefd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    auto datei = std::make_unique<QFile>();
    if (!datei->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    if (!datei->seek(0))
        return nullptr;
    return datei;
}

QString Dateischreiber::tempname() const
{
    if (m_temp.isEmpty())
        return {};
    return QFile::decodeName((m_pfad.left(m_pfad.lastIndexOf('/') + 1)) + m_temp);
}

bool Dateischreiber::scheitern(const char* schritt, int fehlernummer)
{
    if (m_fehler.isEmpty())
        m_fehlernummer = fehlernummer;
    return scheitern(QString::fromLatin1(schritt) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(fehlernummer)));
}

bool Dateischreiber::scheitern(const QString& grund)
{
    if (m_fehler.isEmpty())
        m_fehler = grund;
    setErrorString(m_fehler);
    return false;
}

void Dateischreiber::schließeFd()
{
    if (m_fd >= 0) {
        Prüfnähte::dateiaufrufe->schließen(m_fd);
        m_fd = -1;
    }
}

// The target as the system names it, and whether this user may replace it: refused as writing
// into it would be, and for everyone when it allows writing to nobody (root would pass the
// system's check). A replacement (ersatz) is the program putting its own file in place.
bool Dateischreiber::prüfeZiel(bool ersatz)
{
    m_fehler.clear();
    m_fehlernummer = 0;
    m_temp.clear();
    // Decoding put the replacement character where the name's bytes were not valid; encoding
    // it again would name another file.
    if (m_ziel.contains(QChar::ReplacementCharacter))
        return scheitern(text(TextNameNichtWiedergebbar));
    Pfadaufloesung pfad(QFile::encodeName(m_ziel));
    if (!pfad.gut())
        return scheitern(pfad.grund(TextFremderLink));
    if (m_ordner >= 0)
        ::close(m_ordner);
    m_ordner = pfad.nimmOrdner();
    m_name = pfad.name();
    m_pfad = pfad.pfad();
    if (!ersatz) {
        if (const QString grund = Schreibschutzgrund(m_pfad, m_art); !grund.isEmpty())
            return scheitern(grund);
    }
    struct stat alt {};
    m_altVorhanden = ::fstatat(m_ordner, m_name.constData(), &alt, AT_SYMLINK_NOFOLLOW) == 0;
    if (!m_altVorhanden && errno != ENOENT)
        return scheitern("stat", errno);
    if (m_altVorhanden && S_ISLNK(alt.st_mode))
        return scheitern("stat", ELOOP);  // a link put in its place since it was resolved
    if (m_erwarteteDatei.gültig() && !nenntErwarteteDatei(alt))
        return false;
    if (!m_altVorhanden)
        return true;
    if (S_ISDIR(alt.st_mode))
        return scheitern(text(TextOrdnerAmZiel));
    // Only the permissions: a set-user-ID or set-group-ID bit does not pass to new content. What
    // the program keeps for itself is the user's alone.
    m_modus = alt.st_mode & (m_art == Schreibziel::Eigenablage ? 0700 : 0777);
    m_besitzer = alt.st_uid;
    m_gruppe = alt.st_gid;
    if (!DarfSchreiben(m_ordner, m_name.constData(), alt.st_mode)) {
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return scheitern(text(TextSchreibgeschützt));
        return scheitern("access", errno);
    }
    return true;
}

// The target names the file expected (st: its stat, or zeroes when it is missing).
bool Dateischreiber::nenntErwarteteDatei(const struct stat& st)
{
    if (Dateiidentitaet::Von(st) == m_erwarteteDatei && S_ISREG(st.st_mode))
        return true;
    return scheitern(FormatText(text(TextNichtMehrGelesen), {QDir::toNativeSeparators(m_ziel)}));
}

bool Dateischreiber::hältErwartetenInhalt(int fd)
{
    if (!m_inhaltErwartet)
        return true;
    // One byte more than expected is read, so that a file grown past it differs.
    QByteArray jetzt(m_erwarteterInhalt.size() + 1, Qt::Uninitialized);
    qsizetype gelesen = 0;
    while (gelesen < jetzt.size()) {
        const ssize_t n = ::pread(fd, jetzt.data() + gelesen, size_t(jetzt.size() - gelesen), off_t(gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return scheitern("read", errno);
        if (n == 0)
            break;
        gelesen += n;
    }
    if (QByteArrayView(jetzt.constData(), gelesen) == QByteArrayView(m_erwarteterInhalt))
        return true;
    return scheitern(FormatText(text(TextNichtMehrGelesen), {QDir::toNativeSeparators(m_ziel)}));
}

// The new file takes the owner, group and mode of the one it replaces. Only root gives a file
// away, and a user may give it only a group of his own: where that is refused, the old owner and
// the old group must keep through the bits that apply to them now what they could do with the
// file, or the file is not replaced.
bool Dateischreiber::nimmModus(int fd)
{
    if (!m_altVorhanden)
        return true;
    struct stat neu {};
    if (::fstat(fd, &neu) != 0)
        return scheitern("fstat", errno);
    if ((neu.st_uid != m_besitzer || neu.st_gid != m_gruppe) && ::fchown(fd, m_besitzer, m_gruppe) != 0) {
        if (errno != EPERM)
            return scheitern("fchown", errno);
        if (neu.st_gid != m_gruppe && ::fchown(fd, uid_t(-1), m_gruppe) == 0)
            neu.st_gid = m_gruppe;
        const mode_t besitzerrechte = (m_modus >> 6) & 06;
        const mode_t gruppenrechte = (m_modus >> 3) & 06;
        if (!Darf(m_besitzer, neu.st_uid, neu.st_gid, m_modus, besitzerrechte)
            || (neu.st_gid != m_gruppe && (m_modus & gruppenrechte) != gruppenrechte))
            return scheitern(FormatText(text(TextBesitzBleibtNicht), {Benutzername(m_besitzer), Gruppenname(m_gruppe)}));
    }
    return ::fchmod(fd, m_modus) == 0 || scheitern("fchmod", errno);
}

bool Dateischreiber::öffnen()
{
    m_fertig = false;
    m_geschrieben = {};
    m_amPlatz = false;
    if (!prüfeZiel())
        return false;
    if (!zustand().NebenAndererInstanz)
        Tempdateien::EntferneReste(m_ordner, m_name);
    for (int versuch = 0; versuch < 100; ++versuch) {
        const QByteArray name = Tempdateien::NeuerName(m_name);
        const int zugriff = m_behalten ? O_RDWR : O_WRONLY;
        // What the program keeps for itself is the user's alone from the start.
        const mode_t modus = m_art == Schreibziel::Eigenablage ? 0600 : 0666;
        const int fd = Prüfnähte::dateiaufrufe->öffnen(m_ordner, name.constData(), zugriff | O_CREAT | O_EXCL | O_CLOEXEC, modus);
        if (fd >= 0) {
            m_fd = fd;
            m_temp = name;
            m_geschrieben = Dateiidentitaet::VonDeskriptor(fd);
            if (!nimmModus(fd)) {
                verwerfen();
                return false;
            }
            return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        }
        if ((errno == EACCES || errno == EPERM) && m_altVorhanden)
            return öffneAmPlatz(errno);
        if (errno != EEXIST)
            return scheitern("open", errno);
    }
    return scheitern("open", EEXIST);
}

qint64 Dateischreiber::writeData(const char* daten, qint64 n)
{
    if (m_fd < 0 || !m_fehler.isEmpty())
        return -1;
    if (m_amPlatz) {
        m_neu.append(daten, n);
        return n;
    }
    qint64 geschrieben = 0;
    while (geschrieben < n) {
        const ssize_t r = Prüfnähte::dateiaufrufe->schreiben(m_fd, daten + geschrieben, size_t(n - geschrieben));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            scheitern("write", r < 0 ? errno : ENOSPC);
            return -1;
        }
        geschrieben += r;
    }
    return n;
}

bool Dateischreiber::abschließen()
{
    if (m_fd < 0) {
        verwerfen();
        return scheitern("open", EBADF);
    }
    if (m_amPlatz)
        return schließeAmPlatz();
    bool ok = m_fehler.isEmpty();
    if (ok && Prüfnähte::dateiaufrufe->datensync(m_fd) != 0)
        ok = scheitern("fdatasync", errno);
    // A second descriptor keeps the file written alive up to the rename, so that no other file
    // can take its identity meanwhile.
    const int halten = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (halten < 0 && ok)
        ok = scheitern("dup", errno);
    int behalten = -1;
    if (ok && m_behalten)
        behalten = m_fd;
    else if (Prüfnähte::dateiaufrufe->schließen(m_fd) != 0 && ok)
        ok = scheitern("close", errno);
    m_fd = -1;
    QIODevice::close();
    if (ok && *Prüfnähte::vorDemAbschluss)
        (*Prüfnähte::vorDemAbschluss)();
    if (ok && m_erwarteteDatei.gültig()) {
        // The name must still lead to the file expected; a link put in its place is not the file.
        struct stat st {};
        ::fstatat(m_ordner, m_name.constData(), &st, AT_SYMLINK_NOFOLLOW);
        ok = nenntErwarteteDatei(st);
        if (ok && m_inhaltErwartet) {
            const int alt = ::openat(m_ordner, m_name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
            ok = alt >= 0 ? hältErwartetenInhalt(alt) : scheitern("open", errno);
            if (alt >= 0)
                ::close(alt);
        }
    }
    if (ok)
        ok = nenntGeschriebeneDatei(halten, m_ordner, m_temp.constData());
    if (ok && Prüfnähte::dateiaufrufe->umbenennen(m_ordner, m_temp.constData(), m_ordner, m_name.constData()) != 0)
        ok = scheitern("rename", errno);
    if (!ok) {
        if (behalten >= 0)
            Prüfnähte::dateiaufrufe->schließen(behalten);
        verwerfen();
    }
    if (halten >= 0)
        ::close(halten);
    if (!ok)
        return false;
    m_lesefd = behalten;
    m_fertig = true;
    synchronisiereOrdner();
    return true;
}


// The name in ordner still leads to the file open at fd, which is about to be renamed: another
// file put there meanwhile is not put in the target's place.
bool Dateischreiber::nenntGeschriebeneDatei(int fd, int ordner, const char* name)
{
    struct stat datei {};
    struct stat dort {};
    if (::fstat(fd, &datei) != 0)
        return scheitern("fstat", errno);
    if (::fstatat(ordner, name, &dort, AT_SYMLINK_NOFOLLOW) == 0 && Dateiidentitaet::Von(dort) == Dateiidentitaet::Von(datei))
        return true;
    const QString temp = ordner == AT_FDCWD ? QFile::decodeName(name) : tempname();
    return scheitern(FormatText(text(TextTempErsetzt), {QDir::toNativeSeparators(temp), QDir::toNativeSeparators(m_ziel)}));
}

// The target still names the file held at gehalten, and that file has no other name.
bool Dateischreiber::nenntGehalteneDatei(int gehalten)
{
    struct stat datei {};
    struct stat ziel {};
    if (::fstat(gehalten, &datei) != 0)
        return scheitern("fstat", errno);
    if (::fstatat(m_ordner, m_name.constData(), &ziel, AT_SYMLINK_NOFOLLOW) != 0 && errno != ENOENT)
        return scheitern("stat", errno);
    if (Dateiidentitaet::Von(ziel) != Dateiidentitaet::Von(datei))
        return scheitern(text(TextNichtMehrGehalten));
    if (datei.st_nlink > 1)
        return scheitern(FormatText(text(TextWeitereNamen), {QString::number(datei.st_nlink)}));
    return true;
}

bool Dateischreiber::übernehmen(const QString& fertig, int gehalten)
{
    m_fertig = true;  // fertig belongs to the caller
    if (!prüfeZiel(true))
        return false;
    const QByteArray neu = QFile::encodeName(fertig);
    const int fd = Prüfnähte::dateiaufrufe->öffnen(AT_FDCWD, neu.constData(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return scheitern("open", errno);
    bool ok = nimmModus(fd);
    if (ok && Prüfnähte::dateiaufrufe->datensync(fd) != 0)
        ok = scheitern("fdatasync", errno);
    if (ok && *Prüfnähte::vorDemUmbenennen)
        (*Prüfnähte::vorDemUmbenennen)();
    if (ok && gehalten >= 0)
        ok = nenntGehalteneDatei(gehalten);
    if (ok)
        ok = nenntGeschriebeneDatei(fd, AT_FDCWD, neu.constData());
    if (ok && Prüfnähte::dateiaufrufe->umbenennen(AT_FDCWD, neu.constData(), m_ordner, m_name.constData()) != 0)
        ok = scheitern("rename", errno);
    Prüfnähte::dateiaufrufe->schließen(fd);  // read only: nothing of the file rests on it
    if (ok)
        synchronisiereOrdner();
    return ok;
}

// The rename is durable only once the folder is synced. The file is in place either way: a
// failure here is no failure of the write, the user is told that it is not confirmed.
void Dateischreiber::synchronisiereOrdner()
{
    const int dfd = Prüfnähte::dateiaufrufe->öffnen(m_ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    int nummer = errno;
    if (dfd >= 0) {
        const bool synchron = Prüfnähte::dateiaufrufe->ordnersync(dfd) == 0 || errno == EINVAL;
        nummer = errno;
        Prüfnähte::dateiaufrufe->schließen(dfd);
        if (synchron)
            return;
    }
    Meldung(Meldungsart::Information, text(TextNichtBestätigt), QDir::toNativeSeparators(m_ziel),
            QString::fromLocal8Bit(std::strerror(nummer)));
}

// Removes the temporary file, but only while its name leads to the file written.
void Dateischreiber::entferneTemp()
{
    if (m_temp.isEmpty() || m_fertig)
        return;
    if (m_geschrieben.gültig() && Dateiidentitaet::VonPfad(m_ordner, m_temp, false) == m_geschrieben)
        ::unlinkat(m_ordner, m_temp.constData(), 0);
}

void Dateischreiber::verwerfen()
{
    entferneTemp();
    schließeFd();
    if (isOpen())
        QIODevice::close();
    m_alt.clear();
    m_neu.clear();
    m_fertig = true;
}

bool SchreibeDatei(const QString& ziel, const QByteArray& inhalt, QString* fehler, Schreibziel art, int* fehlernummer)
{
    Dateischreiber datei(ziel, art);
    const bool ok = datei.öffnen() && datei.write(inhalt) == inhalt.size() && datei.abschließen();
    if (!ok) {
        datei.verwerfen();
        if (fehler)
            *fehler = datei.fehler();
    }
    if (fehlernummer)
        *fehlernummer = ok ? 0 : datei.fehlernummer();
    return ok;
}

bool KopiereDatei(const QString& quelle, const QString& ziel, QString* fehler, bool* beimLesen, Schreibziel art,
                  int* fehlernummer)
{
    QFile ein;
    if (QString grund; ÖffneFremdeDatei(quelle, ein, &grund) != Fremdlesen::Gelesen) {
        if (beimLesen)
            *beimLesen = true;
        if (fehler)
            *fehler = grund;
        if (fehlernummer)
            *fehlernummer = 0;
        return false;
    }
    return KopiereDatei(ein, ziel, fehler, beimLesen, art, fehlernummer);
}

bool KopiereDatei(QIODevice& ein, const QString& ziel, QString* fehler, bool* beimLesen, Schreibziel art,
                  int* fehlernummer)
{
    if (beimLesen)
        *beimLesen = false;
    Dateischreiber aus(ziel, art);
    const auto scheitert = [fehler, fehlernummer, &aus](const QString& grund) {
        if (fehler)
            *fehler = grund;
        if (fehlernummer)
            *fehlernummer = aus.fehlernummer();
        return false;
    };
    if (!aus.öffnen())
        return scheitert(aus.fehler());
    char puffer[64 * 1024];
    for (;;) {
        const qint64 n = ein.read(puffer, sizeof puffer);
        if (n < 0) {
            if (beimLesen)
                *beimLesen = true;
            return scheitert(ein.errorString());  // the writer discards its temporary file
        }
        if (n == 0)
            break;
        if (aus.write(puffer, n) != n)
            return scheitert(aus.fehler());
    }
    if (fehlernummer)
        *fehlernummer = 0;
    return aus.abschließen() || scheitert(aus.fehler());
}
