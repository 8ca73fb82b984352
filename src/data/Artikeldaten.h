#pragma once
#include <QString>

#include <memory>

#include "base/Dateiidentitaet.h"
#include "base/GehalteneDateien.h"

class DbVerbindung;

// The article data taken in from a file: the copy in memory every read-only open of that file
// reaches instead of the file, and the identity of the file it came from, which the program holds
// (GehalteneDateien) while the take-in stands. A file whose take-in was refused keeps the reason
// the user has been told instead of a copy, and is held as well: it is still the program's
// article database.
class Artikeldaten {
public:
    // From now on a read-only open of the file pfad reaches kopie and never the file. With kopie
    // nullptr and a grund, such an open fails with grund as told already; with neither, the
    // take-in of pfad ends and opens reach the file again.
    static void Setzen(const QString& pfad, std::shared_ptr<DbVerbindung> kopie, const QString& grund = {});
    // The take-in of the file pfad (by its canonical name), or nullptr.
    static const Artikeldaten* Von(const QString& pfad);
    // Ends every take-in (as the end of the program does): the copies go once no object holds
    // them, and opens reach the files again.
    static void AlleBeenden();

    const std::shared_ptr<DbVerbindung>& kopie() const { return m_kopie; }
    const QString& grund() const { return m_grund; }
    const Dateiidentitaet& quelle() const { return m_quelle; }

    ~Artikeldaten();
    Artikeldaten(const Artikeldaten&) = delete;
    Artikeldaten& operator=(const Artikeldaten&) = delete;

private:
    Artikeldaten() = default;
    Dateiidentitaet m_quelle;
    std::shared_ptr<DbVerbindung> m_kopie;
    QString m_grund;
    std::unique_ptr<GehalteneDateien::Halt> m_halt;
};
