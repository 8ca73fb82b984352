#include "data/Datenbankabbild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include "base/AllgFunktionen.h"
#include "base/Arbeitsdatei.h"
#include "base/Dateiidentitaet.h"
#include "base/Dateileser.h"
#include "base/Pruefnaehte.h"
#include "base/Vorhandensein.h"
#include "data/DbVerbindung_Intern.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using DbVerbindungIntern::text;
using Abweisung = DbVerbindung::Abweisung;

// SQLite's locks on a database file in rollback-journal mode: a reader holds a read lock on the
// shared range, a writer needs a write lock on all of it before it writes into the file, and
// while it waits for one it holds the pending byte, on which no new reader may start.
constexpr off_t PendingByte = 0x40000000;
constexpr off_t SharedErstes = PendingByte + 2;
constexpr off_t SharedBytes = 510;

// The most bytes of one frame of a WAL file (its header and a page of the largest size).
constexpr qint64 Walrahmen = 24 + 65536;
// How often a copy is made again when a writer changed the files meanwhile, and how often the
// shared lock is tried while a writer holds the file (SQLite's own wait is 1 s).
constexpr int Versuche = 4;
constexpr int Sperrversuche = 20;
constexpr useconds_t Sperrpause = 50'000;

bool sperre(int fd, short art, off_t ab, off_t länge)
{
    struct flock f {};
    f.l_type = art;
    f.l_whence = SEEK_SET;
    f.l_start = ab;
    f.l_len = länge;
    return ::fcntl(fd, F_SETLK, &f) == 0;
}

// SQLite's shared lock, taken as SQLite takes it.
bool geteilteSperre(int fd)
{
    if (!sperre(fd, F_RDLCK, PendingByte, 1))
        return false;
    const bool ok = sperre(fd, F_RDLCK, SharedErstes, SharedBytes);
    sperre(fd, F_UNLCK, PendingByte, 1);
    return ok;
}

// What a writer changes in a file: its identity, size, times and first bytes.
struct Stand {
    bool da = false;
    Dateiidentitaet datei;
    qint64 größe = 0;
    struct timespec geändert {};
    struct timespec status {};
    QByteArray kopf;

    bool operator==(const Stand& b) const
    {
        return da == b.da && (!da || (datei == b.datei && größe == b.größe && geändert.tv_sec == b.geändert.tv_sec
                                      && geändert.tv_nsec == b.geändert.tv_nsec && status.tv_sec == b.status.tv_sec
                                      && status.tv_nsec == b.status.tv_nsec && kopf == b.kopf));
    }
};

Stand standVon(const QFile& datei, qint64 kopfBytes)
{
    Stand s;
    struct stat st {};
    if (!datei.isOpen() || ::fstat(datei.handle(), &st) != 0)
        return s;
    s.da = true;
    s.datei = Dateiidentitaet::Von(st);
    s.größe = st.st_size;
    s.geändert = st.st_mtim;
    s.status = st.st_ctim;
    s.kopf.resize(kopfBytes);
    const ssize_t n = ::pread(datei.handle(), s.kopf.data(), size_t(kopfBytes), 0);
    s.kopf.resize(n < 0 ? 0 : qsizetype(n));
    return s;
}

void schritt(Übernahmeschritt s)
{
    if (*Prüfnähte::beiDerÜbernahme)
        (*Prüfnähte::beiDerÜbernahme)(s);
}

enum class Kopie { Gemacht, Kürzer, Lesefehler, Schreibfehler };

// Copies the first bytes of the file open at fd into ziel. Kürzer when the file ends before them
// (it was changed meanwhile); on an error the reason.
Kopie kopiere(int fd, qint64 bytes, Arbeitsdatei& ziel, QString& grund)
{
    QByteArray puffer(qsizetype(1) << 20, Qt::Uninitialized);
    for (qint64 ab = 0; ab < bytes;) {
        const ssize_t n = ::pread(fd, puffer.data(), size_t(std::min<qint64>(puffer.size(), bytes - ab)), ab);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            return Kopie::Kürzer;
        if (n < 0) {
            grund = QString::fromLocal8Bit(std::strerror(errno));
            return Kopie::Lesefehler;
        }
        if (ziel.gerät().write(puffer.constData(), n) != n) {
            grund = ziel.fehler();
            return Kopie::Schreibfehler;
        }
        ab += n;
    }
    if (!ziel.abschließen()) {
        grund = ziel.fehler();
        return Kopie::Schreibfehler;
    }
    return Kopie::Gemacht;
}

}  // namespace

Datenbankabbild::Datenbankabbild() = default;

Datenbankabbild::~Datenbankabbild()
{
    const QString pfad = m_datei ? m_datei->pfad() : QString();
    m_wal.reset();
    m_datei.reset();
    // What SQLite made beside the copy in the program's own folder.
    if (!pfad.isEmpty())
        for (const QString& endung : DbVerbindung::Begleitdateien()) {
            const QByteArray name = QFile::encodeName(pfad + endung);
            struct stat st {};
            if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode))
                ::unlink(name.constData());
        }
}

QString Datenbankabbild::pfad() const
{
    return m_datei ? m_datei->pfad() : QString();
}

std::unique_ptr<QFile> Datenbankabbild::lesen() const
{
    return m_datei ? m_datei->lesen() : nullptr;
}

QString Datenbankabbild::fürDieQuelle(QString grund) const
{
    if (!m_datei || m_datei->pfad().isEmpty())
        return grund;
    const QString kopie = QDir::toNativeSeparators(m_datei->pfad());
    for (const QString& endung : DbVerbindung::Begleitdateien())
        grund.replace(kopie + endung, QDir::toNativeSeparators(m_ziel + endung));
    return grund.replace(kopie, QDir::toNativeSeparators(m_quelle));
}

bool Datenbankabbild::machen(const QString& quelle, qint64 höchstens, QString* grund, Abweisung* art)
{
    m_quelle = quelle;
    m_ziel.clear();
    m_wal.reset();
    m_datei.reset();
    const auto scheitert = [&](const QString& warum, Abweisung wie) {
        if (grund)
            *grund = warum;
        if (art)
            *art = wie;
        m_wal.reset();
        m_datei.reset();
        return false;
    };
    // Closing a descriptor of the file drops every lock this process holds on it.
    if (const std::shared_ptr<DbVerbindung> offen = DbVerbindung::Geöffnet(quelle))
        return scheitert(text(3329, {QDir::toNativeSeparators(offen->pfad())}), Abweisung::Vorübergehend);
    for (int versuch = 0; versuch < Versuche; ++versuch) {
        // SQLite looks for the companions beside the file the links lead to.
        QFile datei;
        if (QString warum; ÖffneFremdeDatei(quelle, datei, &warum, &m_ziel) != Fremdlesen::Gelesen)
            return scheitert(warum, Abweisung::Vorübergehend);
        if (const QString begleiter = DbVerbindung::BegleiterOhneDatei(m_ziel); !begleiter.isEmpty())
            return scheitert(begleiter, Abweisung::Bleibend);
        const QString walname = m_ziel + QStringLiteral("-wal");
        bool gesperrt = false;
        for (int i = 0; i < Sperrversuche && !(gesperrt = geteilteSperre(datei.handle())); ++i)
            ::usleep(Sperrpause);
        // Under the lock, as SQLite looks at the journal before it reads; a writer that holds the
        // file is named by its journal when it has one.
        if (const QString unfertig = DbVerbindung::UnfertigeBegleitdatei(m_ziel); !unfertig.isEmpty())
            return scheitert(unfertig, Abweisung::Vorübergehend);
        if (!gesperrt)
            return scheitert(text(2980), Abweisung::Vorübergehend);
        if (const QString fremd = DbVerbindung::FremdesJournal(m_ziel); !fremd.isEmpty())
            return scheitert(fremd, Abweisung::Bleibend);
        QFile wal;
        if (LiegtDa(walname)) {
            if (QString warum; ÖffneFremdeDatei(walname, wal, &warum) != Fremdlesen::Gelesen)
                return scheitert(text(3711, {QDir::toNativeSeparators(walname), warum}), Abweisung::Bleibend);
        }
        const Stand dateiVorher = standVon(datei, 100);
        const Stand walVorher = standVon(wal, 32);
        schritt(Übernahmeschritt::ErstesLesen);
        if (dateiVorher.größe > höchstens)
            return scheitert(text(2967, {VbVariant(höchstens >> 20)}), Abweisung::Bleibend);
        m_datei = std::make_unique<Arbeitsdatei>(QStringLiteral("Abbild"));
        if (!m_datei->öffnen())
            return scheitert(m_datei->fehler(), Abweisung::Vorübergehend);
        QString warum;
        Kopie kopie = kopiere(datei.handle(), dateiVorher.größe, *m_datei, warum);
        if (kopie == Kopie::Lesefehler || kopie == Kopie::Schreibfehler)
            return scheitert(warum, Abweisung::Vorübergehend);
        schritt(Übernahmeschritt::DateiKopiert);
        if (wal.isOpen() && kopie == Kopie::Gemacht) {
            // Frames beyond the bound are refused by what reads the copy; one more frame is copied
            // so that it sees whether one goes on there.
            const qint64 walBytes = std::min(walVorher.größe, std::max<qint64>(0, höchstens - dateiVorher.größe) + 32 + Walrahmen);
            m_wal = std::make_unique<Arbeitsdatei>(QStringLiteral("Abbild"));
            if (!m_wal->öffnenNeben(*m_datei, QStringLiteral("-wal")))
                return scheitert(m_wal->fehler(), Abweisung::Vorübergehend);
            kopie = kopiere(wal.handle(), walBytes, *m_wal, warum);
            if (kopie == Kopie::Lesefehler)
                return scheitert(text(3711, {QDir::toNativeSeparators(walname), warum}), Abweisung::Bleibend);
            if (kopie == Kopie::Schreibfehler)
                return scheitert(warum, Abweisung::Vorübergehend);
        }
        schritt(Übernahmeschritt::WalKopiert);
        // One state when neither file changed meanwhile, nor the names lead elsewhere: the file's
        // companions were those of the file copied.
        const bool gleich = standVon(datei, 100) == dateiVorher && standVon(wal, 32) == walVorher
                            && Dateiidentitaet::VonPfad(QFile::encodeName(quelle)) == dateiVorher.datei
                            && Dateiidentitaet::VonPfad(QFile::encodeName(m_ziel)) == dateiVorher.datei
                            && (wal.isOpen() ? Dateiidentitaet::VonPfad(QFile::encodeName(walname)) == walVorher.datei
                                             : !LiegtDa(walname));
        if (gleich && kopie == Kopie::Gemacht) {
            qCDebug(lcDatenbank).noquote() << "geöffnet, nur lesen:" << m_ziel;
            return true;
        }
        m_wal.reset();
        m_datei.reset();
    }
    return scheitert(text(3773, {QDir::toNativeSeparators(quelle)}), Abweisung::Vorübergehend);
}
