/*
 * Keeps a process-wide table of article-database substitutes keyed by canonical path. Each entry
 * holds a copy connection or a reason text, plus a hold on the source file. Setzen with neither
 * removes the entry, and Von looks one up. The first Setzen registers AlleBeenden to empty the
 * table when the application ends.
 */
#include "data/Artikeldaten.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unordered_map>

#include "data/DbVerbindung.h"

namespace {

std::unordered_map<QString, std::unique_ptr<Artikeldaten>>& übernahmen()
{
    static std::unordered_map<QString, std::unique_ptr<Artikeldaten>> ü;
    return ü;
}

}  // namespace

Artikeldaten::~Artikeldaten() = default;

void Artikeldaten::Setzen(const QString& pfad, std::shared_ptr<DbVerbindung> kopie, const QString& grund)
{
    static const bool beimEnde = [] {
        // The copies go with the application, before Qt SQL's connections do.
        qAddPostRoutine(&Artikeldaten::AlleBeenden);
        return true;
    }();
    (void)beimEnde;
    // A path that does not resolve gives an empty key and nothing is stored. Links and relative
    // paths to one file share one entry.
    const QString schlüssel = QFileInfo(pfad).canonicalFilePath();
    if (schlüssel.isEmpty())
        return;
    if (!kopie && grund.isEmpty()) {
        übernahmen().erase(schlüssel);
        return;
    }
    std::unique_ptr<Artikeldaten> d(new Artikeldaten);
    d->m_quelle = Dateiidentitaet::VonPfad(QFile::encodeName(schlüssel));
    d->m_kopie = std::move(kopie);
    d->m_grund = grund;
    // The hold is owned by the entry and goes with it when the entry is replaced or erased.
    d->m_halt = GehalteneDateien::Halten(d->m_quelle, GehalteneDateien::Art::Artikeldatenbank);
    übernahmen()[schlüssel] = std::move(d);
}

const Artikeldaten* Artikeldaten::Von(const QString& pfad)
{
    // Skips the file-system lookup of canonicalFilePath while nothing is registered.
    if (übernahmen().empty())
        return nullptr;
    const auto it = übernahmen().find(QFileInfo(pfad).canonicalFilePath());
    return it == übernahmen().end() ? nullptr : it->second.get();
}

void Artikeldaten::AlleBeenden()
{
    übernahmen().clear();
}
