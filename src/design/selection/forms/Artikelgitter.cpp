/*
 * Shows a recordset of articles in a selection grid through a RecordsetModell: listed fields are
 * left out, and the others take alignment, width and number or price format from the matching
 * Artikelspalte. Price columns then grow to their widest text. Caption labels outside the grid are
 * tied to their columns by a Kopflage, which follows column resizes, scrolling and viewport
 * resizes and lives as long as the model. Field names match on the part after the last dot,
 * ignoring case.
 */
#include "design/selection/forms/Artikelgitter.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "base/Festkomma.h"
#include "base/Twips.h"
#include "base/Zahlen.h"
#include "base/forms/Auswahlgitter.h"
#include "data/Recordset.h"
#include "data/RecordsetModell.h"

namespace {

// Moves the captions with their columns: a caption's left edge is its first left edge plus
// how far its column moved from where the table's widths put it.
class Kopflage : public QObject {
public:
    struct Kopf {
        QLabel* label;
        int spalte;
        int links;    // the caption's left edge at the table's widths
        int entwurf;  // its column's position at the table's widths
    };

    // Parenting to the model deletes the helper together with that model.
    Kopflage(Auswahlgitter& gitter, QList<Kopf> köpfe) : QObject(gitter.model()), m_gitter(gitter), m_köpfe(std::move(köpfe))
    {
        connect(gitter.horizontalHeader(), &QHeaderView::sectionResized, this, &Kopflage::lege);
        connect(gitter.horizontalScrollBar(), &QScrollBar::valueChanged, this, &Kopflage::lege);
        gitter.viewport()->installEventFilter(this);
        lege();
    }

    void lege()
    {
        // Once the grid shows another model, a remaining helper no longer moves captions.
        if (m_gitter.model() != parent())
            return;
        const int breite = m_gitter.viewport()->width();
        for (const Kopf& k : m_köpfe) {
            const int lage = m_gitter.columnViewportPosition(k.spalte);
            // A caption wider than its column keeps within the dialog at the list's right end.
            const int rechts = k.label->parentWidget()->width() - k.label->width();
            // For example, a caption first at x 120 over a column first at 100 that now sits at
            // 140 moves to 160, though never past the right limit.
            k.label->move(std::min(k.links + lage - k.entwurf, rechts), k.label->y());
            // Shown only while its column is visible and lies wholly inside the viewport.
            k.label->setVisible(!m_gitter.isColumnHidden(k.spalte) && lage >= 0 && lage + m_gitter.columnWidth(k.spalte) <= breite);
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
            lege();
        return QObject::eventFilter(o, e);
    }

private:
    Auswahlgitter& m_gitter;
    QList<Kopf> m_köpfe;
};

}  // namespace

bool gleicherFeldname(const QString& feld, const QString& name)
{
    // With no dot, lastIndexOf gives -1 and the whole name is compared, so "Artikel.Preis" and
    // "preis" match.
    const QString kurz = feld.mid(feld.lastIndexOf(QLatin1Char('.')) + 1);
    return kurz.compare(name, Qt::CaseInsensitive) == 0;
}

QList<Spaltenkopf> Spaltenköpfe(const std::array<QLabel*, 8>& labels, const std::array<QString, 8>& felder)
{
    QList<Spaltenkopf> köpfe;
    // Labels and field names pair by index; null labels are skipped.
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i])
            köpfe << Spaltenkopf{labels[i], felder[i]};
    return köpfe;
}

RecordsetModell* ZeigeArtikelliste(Auswahlgitter& gitter, const std::shared_ptr<Recordset>& liste,
                                   const QList<Artikelspalte>& spalten, const QStringList& ausgelassen,
                                   const QList<Spaltenkopf>& köpfe)
{
    // The grid parents the model.
    auto* modell = new RecordsetModell(&gitter);
    QList<RecordsetModell::Spalte> gezeigt;
    QList<int> breiten;
    QList<bool> preise;
    // A null recordset gives a model without columns.
    for (int i = 0; liste && i < liste->FeldAnzahl(); ++i) {
        const QString feld = liste->FeldName(i);
        if (std::any_of(ausgelassen.begin(), ausgelassen.end(), [&](const QString& n) { return gleicherFeldname(feld, n); }))
            continue;
        RecordsetModell::Spalte s;
        s.feld = feld;
        int breite = -1;
        bool preis = false;
        // When several Artikelspalte entries match, the later one's settings win; a width of -1
        // leaves the grid's default.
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
        // Width 0 hides the column, a positive width in twips is converted to pixels, and a
        // negative width keeps the default.
        if (breiten[i] == 0)
            gitter.setColumnHidden(i, true);
        else if (breiten[i] > 0)
            gitter.setColumnWidth(i, Twips::zuPixel(breiten[i]));
    }
    // Where the table's widths put each captioned column, before a price widens its own.
    QList<Kopflage::Kopf> lagen;
    for (const Spaltenkopf& k : köpfe) {
        for (int i = 0; i < gezeigt.size(); ++i) {
            if (!gleicherFeldname(gezeigt[i].feld, k.feld))
                continue;
            // The first left edge is stored on the label, so a later list starts from it and not
            // from where a previous list moved it.
            const QVariant links = k.label->property("kopfLinks");
            if (!links.isValid())
                k.label->setProperty("kopfLinks", k.label->x());
            lagen << Kopflage::Kopf{k.label, i, k.label->property("kopfLinks").toInt(), gitter.horizontalHeader()->sectionPosition(i)};
            break;
        }
    }
    // Price columns only ever widen, to their widest row text plus the margin; hidden ones are
    // skipped.
    for (int i = 0; i < breiten.size(); ++i) {
        if (!preise[i] || breiten[i] == 0)
            continue;
        int breite = gitter.columnWidth(i);
        for (int z = 0; z < modell->rowCount(); ++z)
            breite = std::max(breite, maße.horizontalAdvance(modell->index(z, i).data().toString()) + rand);
        gitter.setColumnWidth(i, breite);
    }
    if (!lagen.isEmpty())
        new Kopflage(gitter, lagen);
    return modell;
}
