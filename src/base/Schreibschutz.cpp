/*
 * Decides whether a resolved path may be written. It first asks GehalteneDateien whether an open
 * connection holds the file. Only for an Ausgabe target does it then ask Eigendateien whether the
 * file, or its folder, is one the program keeps. A reason is a loaded text with the path in native
 * separators; empty means writing is allowed.
 */
#include "base/Schreibschutz.h"

#include <QDir>
#include <QFile>

#include "base/AllgFunktionen.h"
#include "base/Eigendateien.h"
#include "base/GehalteneDateien.h"
#include "base/Programmzustand.h"

namespace {

QString schutztext(int id, const QByteArray& pfad)
{
    return FormatText(LadeText(zustand().Sprachoffset + id), {QDir::toNativeSeparators(QFile::decodeName(pfad))});
}

}  // namespace

QString Schreibschutzgrund(const QByteArray& pfad, Schreibziel art)
{
    using GehalteneDateien::Art;
    if (const std::optional<GehalteneDateien::Befund> b = GehalteneDateien::Gehalten(pfad)) {
        // The text id follows the kind of held file, and a companion file adds 3; a companion of
        // the article database gives 3401 + 3 = 3404.
        const int id = b->art == Art::Projektdatenbank   ? 3400
                       : b->art == Art::Artikeldatenbank ? 3401
                                                         : 3402;
        return schutztext(b->begleitdatei ? id + 3 : id, pfad);
    }
    // An Eigenablage target is checked only against the held files.
    if (art == Schreibziel::Ausgabe) {
        switch (Eigendateien::Gehört(QFile::decodeName(pfad))) {
        case Eigendateien::Eigen::Nein: break;
        case Eigendateien::Eigen::Datei: return schutztext(3406, pfad);
        case Eigendateien::Eigen::ImOrdner: return schutztext(3407, pfad);
        }
    }
    return {};
}
