/*
 * Walks a path one component at a time with O_PATH descriptors, keeping an open descriptor of the
 * current folder and its text path in step. The owner of each symlink is checked before its target
 * is read; a link owned by neither Dateinutzer() nor root stops the walk with FremderLink. Each
 * link target is pushed back onto the component stack, and an absolute target restarts at the
 * root. The result is a folder descriptor plus a final name that may not exist yet, or an errno
 * with the descriptor closed.
 */
#include "base/Pfadaufloesung.h"

#include <QDir>
#include <QFile>
#include <QList>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/Zugriffsrechte.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int MaxLinks = 40;  // as the system follows them

// The components of pfad, the last first, so that the next one is taken from the end.
void legeAuf(QList<QByteArray>& stapel, const QByteArray& pfad)
{
    // Empty parts from doubled or trailing slashes are dropped. Pushing in reverse means takeLast
    // yields the first component: "a/b" pushes b, then a.
    const QList<QByteArray> teile = pfad.split('/');
    for (auto it = teile.crbegin(); it != teile.crend(); ++it)
        if (!it->isEmpty())
            stapel.append(*it);
}

}  // namespace

Pfadaufloesung::Pfadaufloesung(const QByteArray& pfad)
{
    gehe(pfad);
}

void Pfadaufloesung::gehe(const QByteArray& pfad)
{
    if (pfad.isEmpty())
        return scheitern(ENOENT);  // as the system answers for an empty name
    QList<QByteArray> stapel;
    if (pfad.startsWith('/')) {
        m_ordnerpfad = "/";
    } else {
        m_ordnerpfad = QFile::encodeName(QDir::currentPath());
    }
    m_ordner = ::open(m_ordnerpfad.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_ordner < 0)
        return scheitern(errno);
    legeAuf(stapel, pfad);
    const uid_t nutzer = Dateinutzer();
    int links = 0;
    while (!stapel.isEmpty()) {
        const QByteArray teil = stapel.takeLast();
        const bool letzter = stapel.isEmpty();
        if (teil == ".")
            continue;
        // ".." is opened from the folder descriptor rather than from the text, so it reaches the
        // real parent. The text path is cut at its last slash, so "/a" becomes "/".
        if (teil == "..") {
            const int fd = ::openat(m_ordner, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                return scheitern(errno);
            wechsle(fd);
            const qsizetype strich = m_ordnerpfad.lastIndexOf('/');
            m_ordnerpfad = strich <= 0 ? QByteArray("/") : m_ordnerpfad.left(strich);
            continue;
        }
        const int fd = ::openat(m_ordner, teil.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // Only a missing last component counts as a new file; a missing folder along the way
            // is an error.
            if (letzter && errno == ENOENT) {
                m_name = teil;  // a new file
                return;
            }
            return scheitern(errno);
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            const int nummer = errno;
            ::close(fd);
            return scheitern(nummer);
        }
        if (S_ISLNK(st.st_mode)) {
            // Owner and target are read from the one link opened, whoever swaps the name meanwhile.
            if (st.st_uid != nutzer && st.st_uid != 0) {
                ::close(fd);
                // The path of the refused link is kept for grund, with no doubled slash at the
                // root.
                m_fremderLink = (m_ordnerpfad == "/" ? QByteArray() : m_ordnerpfad) + '/' + teil;
                m_besitzer = st.st_uid;
                m_ergebnis = Ergebnis::FremderLink;
                return;
            }
            char ziel[PATH_MAX];
            // An empty name with an O_PATH link descriptor reads that very link. A result that
            // fills the whole buffer may have been cut short, so it is refused.
            const ssize_t n = ::readlinkat(fd, "", ziel, sizeof ziel);
            const int nummer = errno;
            ::close(fd);
            if (n < 0)
                return scheitern(nummer);
            if (size_t(n) == sizeof ziel)
                return scheitern(ENAMETOOLONG);
            // The count covers the whole walk, not just one component's chain of links.
            if (++links > MaxLinks)
                return scheitern(ELOOP);
            const QByteArray z(ziel, n);
            if (z.startsWith('/')) {
                const int wurzel = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (wurzel < 0)
                    return scheitern(errno);
                wechsle(wurzel);
                m_ordnerpfad = "/";
            }
            legeAuf(stapel, z);
            continue;
        }
        // The last component is named rather than opened: its descriptor is closed, and the caller
        // works relative to m_ordner.
        if (letzter) {
            ::close(fd);
            m_name = teil;
            return;
        }
        if (!S_ISDIR(st.st_mode)) {
            ::close(fd);
            return scheitern(ENOTDIR);
        }
        wechsle(fd);
        m_ordnerpfad = (m_ordnerpfad == "/" ? QByteArray() : m_ordnerpfad) + '/' + teil;
    }
    // This is reached when no plain last name remains, for example for "/", for a path ending in
    // "..", or for a link whose target is "/".
    m_name = ".";  // the path names a folder
}

Pfadaufloesung::~Pfadaufloesung()
{
    if (m_ordner >= 0)
        ::close(m_ordner);
}

// Moving takes the descriptor and leaves -1 behind, so only one destructor closes it.
Pfadaufloesung::Pfadaufloesung(Pfadaufloesung&& andere) noexcept
    : m_ergebnis(andere.m_ergebnis), m_ordner(std::exchange(andere.m_ordner, -1)),
      m_ordnerpfad(std::move(andere.m_ordnerpfad)), m_name(std::move(andere.m_name)),
      m_fremderLink(std::move(andere.m_fremderLink)), m_besitzer(andere.m_besitzer),
      m_fehlernummer(andere.m_fehlernummer)
{
}

void Pfadaufloesung::wechsle(int fd)
{
    ::close(m_ordner);
    m_ordner = fd;
}

void Pfadaufloesung::scheitern(int fehlernummer)
{
    m_ergebnis = Ergebnis::Fehler;
    m_fehlernummer = fehlernummer;
    if (m_ordner >= 0)
        ::close(m_ordner);
    m_ordner = -1;
}

// Hands the descriptor to the caller, who must then close it; this object no longer will.
int Pfadaufloesung::nimmOrdner()
{
    return std::exchange(m_ordner, -1);
}

QByteArray Pfadaufloesung::pfad() const
{
    // "." stands for the folder itself, so its path is returned without an extra component.
    if (m_name == ".")
        return m_ordnerpfad;
    return (m_ordnerpfad == "/" ? QByteArray() : m_ordnerpfad) + '/' + m_name;
}

QString Pfadaufloesung::grund(int textFremderLink) const
{
    switch (m_ergebnis) {
    case Ergebnis::Gut: return {};
    case Ergebnis::Fehler: return QStringLiteral("open: ") + QString::fromLocal8Bit(std::strerror(m_fehlernummer));
    case Ergebnis::FremderLink:
        return FormatText(LadeText(zustand().Sprachoffset + textFremderLink),
                          {QDir::toNativeSeparators(QFile::decodeName(m_fremderLink)), Benutzername(m_besitzer)});
    }
    return {};
}
