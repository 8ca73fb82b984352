/*
 * Keeps a process-wide map from hold number to file identity and kind, guarded by one mutex. Each
 * Halt adds its entry under a fresh number when it is built and removes it when destroyed, so
 * several holds on one file can exist side by side. Gehalten turns a path into an identity and
 * scans the map. It then tries the path again with a companion ending removed.
 */
#include "base/GehalteneDateien.h"

#include <QMutex>

#include <map>

namespace {

struct Eintrag {
    Dateiidentitaet datei;
    GehalteneDateien::Art art;
};

QMutex& sperre()
{
    static QMutex m;
    return m;
}

std::map<quint64, Eintrag>& einträge()
{
    static std::map<quint64, Eintrag> e;
    return e;
}

std::optional<GehalteneDateien::Art> gehaltenAls(const Dateiidentitaet& datei)
{
    if (!datei.gültig())
        return std::nullopt;
    const QMutexLocker halt(&sperre());
    std::optional<GehalteneDateien::Art> art;
    // The smallest enum value wins, so a project-database hold outranks an article-database hold,
    // which in turn outranks Datenbank.
    for (const auto& [nummer, e] : einträge())
        if (e.datei == datei && (!art || e.art < *art))
            art = e.art;
    return art;
}

}  // namespace

namespace GehalteneDateien {

const QList<QByteArray>& Begleitendungen()
{
    static const QList<QByteArray> endungen = {QByteArrayLiteral("-journal"), QByteArrayLiteral("-wal"),
                                               QByteArrayLiteral("-shm")};
    return endungen;
}

Halt::Halt(const Dateiidentitaet& datei, Art art)
{
    // The counter only advances under the lock, so no two live holds share a number.
    static quint64 zähler = 0;
    const QMutexLocker halt(&sperre());
    m_nummer = ++zähler;
    einträge().emplace(m_nummer, Eintrag{datei, art});
}

Halt::~Halt()
{
    const QMutexLocker halt(&sperre());
    einträge().erase(m_nummer);
}

std::unique_ptr<Halt> Halten(const Dateiidentitaet& datei, Art art)
{
    return datei.gültig() ? std::make_unique<Halt>(datei, art) : nullptr;
}

std::optional<Befund> Gehalten(const QByteArray& pfad)
{
    if (const auto art = gehaltenAls(Dateiidentitaet::VonPfad(pfad)))
        return Befund{*art, false};
    for (const QByteArray& endung : Begleitendungen())
        if (pfad.endsWith(endung))
            if (const auto art = gehaltenAls(Dateiidentitaet::VonPfad(pfad.chopped(endung.size()))))
                return Befund{*art, true};
    return std::nullopt;
}

}  // namespace GehalteneDateien
