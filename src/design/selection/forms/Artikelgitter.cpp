#include "design/selection/forms/Artikelgitter.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

#include "base/Festkomma.h"
#include "base/Twips.h"
#include "base/Zahlen.h"
#include "base/forms/Auswahlgitter.h"
#include "data/Recordset.h"
#include "data/RecordsetModell.h"

bool gleicherFeldname(const QString& feld, const QString& name)
{
    const QString kurz = feld.mid(feld.lastIndexOf(QLatin1Char('.')) + 1);
    return kurz.compare(name, Qt::CaseInsensitive) == 0;
}

RecordsetModell* ZeigeArtikelliste(Auswahlgitter& gitter, const std::shared_ptr<Recordset>& liste,
                                   const QList<Artikelspalte>& spalten, const QStringList& ausgelassen)
{
    auto* modell = new RecordsetModell(&gitter);
    QList<RecordsetModell::Spalte> gezeigt;
    QList<int> breiten;
    QList<bool> preise;
    for (int i = 0; liste && i < liste->FeldAnzahl(); ++i) {
        const QString feld = liste->FeldName(i);
        if (std::any_of(ausgelassen.begin(), ausgelassen.end(), [&](const QString& n) { return gleicherFeldname(feld, n); }))
            continue;
        RecordsetModell::Spalte s;
        s.feld = feld;
        int breite = -1;
        bool preis = false;
        for (const Artikelspalte& a : spalten) {
            if (!gleicherFeldname(feld, a.feld))
                continue;
            s.ausrichtung = a.ausrichtung;
            breite = a.breite;
            preis = a.preis;
            if (a.preis)
                s.format = [blanks = QString(a.muster.size() - QStringView(a.muster).trimmed().size(), u' ')](const VbVariant& v) {
                    Festkomma f;
                    if (v.isNull() || v.isEmpty() || !Festkomma::AusDouble(v.toDouble(), f))
                        return QString();
                    return Zahlen::Geldtext(f) + blanks;
                };
            else if (!a.muster.isEmpty())
                s.format = [muster = a.muster](const VbVariant& v) {
                    return v.isNull() || v.isEmpty() ? QString() : Zahlen::Format(v.toDouble(), muster);
                };
        }
        gezeigt << s;
        breiten << breite;
        preise << preis;
    }
    modell->setzeSpalten(gezeigt);
    modell->setzeRecordset(liste);
    gitter.setModel(modell);
    // A cell's text with the margins the grid draws around it.
    const int rand = 2 * (gitter.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &gitter) + 1) + 1;
    const QFontMetrics maße(gitter.font());
    for (int i = 0; i < breiten.size(); ++i) {
        if (breiten[i] == 0) {
            gitter.setColumnHidden(i, true);
            continue;
        }
        int breite = breiten[i] > 0 ? Twips::zuPixel(breiten[i]) : gitter.columnWidth(i);
        if (preise[i])
            for (int z = 0; z < modell->rowCount(); ++z)
                breite = std::max(breite, maße.horizontalAdvance(modell->index(z, i).data().toString()) + rand);
        if (breiten[i] > 0 || preise[i])
            gitter.setColumnWidth(i, breite);
    }
    return modell;
}
