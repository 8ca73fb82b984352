/*
 * Renders one DXF symbol file into a schematic block. Lauf skips to the ENTITIES section and then
 * hands each LINE, CIRCLE, ARC, POINT, TEXT and POLYLINE to its handler. Each handler copies every
 * group line to the output stream, moving and scaling coordinates to the block's origin and size,
 * and draws the entity on the picture surface, and on the printer while printing. Handlers share
 * the read position m_pos, the group counter m_anzahl, the current colour, the line type and the
 * layer flags. Each handler starts with Beginne and stops on the entity's closing "  0" line. The
 * first failure is kept in m_ende and stops the scan.
 */
#include "output/schematic/DXFSymbollauf.h"

#include <QScopeGuard>

#include <cmath>

#include "base/Zahlen.h"

namespace {

// The arc angles are turned into radians with this value, not a more precise pi.
constexpr double Pi = 3.14159265359;

// The group code 0 as it stands in a line, with two leading blanks. Handlers compare untrimmed
// lines against it, so a code written without the blanks does not close an entity.
const QString Null = QStringLiteral("  0");

}  // namespace

// m_f is set before the body runs, so a lower-row block that was fitted to less room scales its
// symbol lengths. Origin and width come from the fitted layout of Ursprung and Breite.
DXFSymbollauf::DXFSymbollauf(Schemazeichner& zeichner, const DXFFelder& feld, float mass_stab,
                             DXFZeilenstrom& strom, const QStringList& zeilen, int block)
    : m_z(zeichner), m_feld(feld), m_mass_stab(mass_stab), m_strom(strom), m_zeilen(zeilen), m_block(block),
      m_f(zeichner.Massstab(block))
{
    m_z.Ursprung(block, m_ox, m_oy);
    m_z.Breite(block, m_breite);
}

// With factor 1 the value is kept exactly as read. Otherwise it goes through double, e.g. 620 at
// factor 0.5 gives 310, and it fails only when the product leaves the fixed-point range.
bool DXFSymbollauf::Skaliere(Festkomma& w) const
{
    return m_f == 1 || Festkomma::AusDouble(w.AlsDouble() * m_f, w);
}

// Only the first failure is kept, so a later Fehler cannot hide an earlier Defekt. Returning false
// lets callers write return Fehlschlag(...).
bool DXFSymbollauf::Fehlschlag(Ende e)
{
    if (m_ende == Ende::Gut)
        m_ende = e;
    return false;
}

// Running out of lines inside an entity means the file is cut short, and that is reported as
// Defekt, not Fehler.
bool DXFSymbollauf::Lies(QString& zeile)
{
    if (AmEnde())
        return Fehlschlag(Ende::Defekt);
    zeile = m_zeilen.at(m_pos++);
    return true;
}

// The copy goes to m_ziel, which Linie points at its hold list. The same code therefore writes
// either straight to the stream or into the held lines.
bool DXFSymbollauf::Kopiere(QString& wert)
{
    if (!Lies(wert))
        return false;
    Schreibe(wert);
    return true;
}

// The output holds drawing coordinates: e.g. "12.5" with origin 90 and factor 1 is written as
// "102.5". A missing line gives Defekt; a value outside the range, after scaling or adding, gives
// Fehler.
bool DXFSymbollauf::Koordinate(Festkomma ursprung, Festkomma& ziel)
{
    QString wert;
    if (!Lies(wert))
        return false;
    Festkomma w;
    if (!DXFZahl::Lese(wert, w) || !Skaliere(w) || !Festkomma::Summe(w, ursprung, ziel))
        return Fehlschlag(Ende::Fehler);
    Schreibe(Formatiere(ziel));
    return true;
}

// Only the line type PUNKT changes the dash style, to 2. Any other name leaves the 0 that Beginne
// set.
bool DXFSymbollauf::Linientyp()
{
    QString wert;
    if (!Kopiere(wert))
        return false;
    if (wert.trimmed() == u"PUNKT")
        m_strichart = 2;
    return true;
}

// The layer name is kept trimmed and handed back in upper case, so the ZELT comparisons in
// Grundgruppe ignore case.
bool DXFSymbollauf::Layer(QString& layerGross)
{
    QString wert;
    if (!Kopiere(wert))
        return false;
    m_layer = wert.trimmed();
    layerGross = m_layer.toUpper();
    return true;
}

bool DXFSymbollauf::Farbe()
{
    QString wert;
    if (!Kopiere(wert))
        return false;
    m_farbe = Farbnummer(wert);
    return true;
}

// Whole numbers are printed without a fraction before the lookup, so "5.0" becomes "5". A
// fractional or non-finite value prints as text that matches none of the colour numbers and gives
// 0. The 1e9 bound keeps the cast to long long in range.
int32_t DXFSymbollauf::Farbnummer(const QString& wert)
{
    const double n = DXFZahl::LeseDouble(wert);
    const bool ganz = std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e9;
    return dxf_farbe(ganz ? QString::number(static_cast<long long>(n)) : QString::number(n));
}

// Clearing the dash style on the picture keeps a style left by an earlier entity from reaching
// this one. m_anzahl restarts, so each handler's count sees only its own groups.
void DXFSymbollauf::Beginne(const QString& art)
{
    Schreibe(art);
    m_strichart = 0;
    if (m_z.PictureDXF)
        m_z.PictureDXF->setzeStrichart(0);
    m_anzahl = 0;
}

// The group code line has already been copied by the caller; each branch reads and copies the
// value that follows. The layer flags named in `gruppen` are set or cleared by this layer, and
// flags not named keep what an earlier entity left. Point groups are counted even when their value
// fails, and `ok` carries that failure back.
bool DXFSymbollauf::Grundgruppe(const QString& zeile, unsigned gruppen, Festkomma& x, Festkomma& y, Festkomma& z,
                                bool& ok)
{
    if (zeile == u"  6" && (gruppen & MitLinientyp)) {
        ok = Linientyp();
    } else if (zeile == u"  8") {
        QString l;
        ok = Layer(l);
        if (gruppen & SetztZelt)
            m_zelt = l == u"ZELT";
        if (gruppen & SetztZeltr)
            m_zeltr = l == u"ZELTR";
        if (gruppen & SetztZeltfl)
            m_zeltfl = l == u"ZELTFL";
        if (gruppen & SetztZelta)
            m_zelta = l == u"ZELTA";
    } else if (zeile == u" 62") {
        ok = Farbe();
    } else if (zeile == u" 10") {
        // X and Y are shifted by the block origin, while Z is only scaled.
        ok = Koordinate(m_ox, x);
        ++m_anzahl;
    } else if (zeile == u" 20") {
        ok = Koordinate(m_oy, y);
        ++m_anzahl;
    } else if (zeile == u" 30") {
        ok = Koordinate(Festkomma(), z);
        ++m_anzahl;
    } else {
        return false;
    }
    return true;
}

// Y is flipped against the picture height: with height 1000, scale 0.5 and y 100 the point lands
// at 950. Without a picture the height counts as 0. Both values are rounded to single precision.
QPointF DXFSymbollauf::Abbild(Festkomma x, Festkomma y) const
{
    const double H = m_z.PictureDXF ? m_z.PictureDXF->höhe() : 0;
    return {Zahlen::AlsSingle(x.AlsDouble() * m_mass_stab), Zahlen::AlsSingle(H - y.AlsDouble() * m_mass_stab)};
}

// Radii are scaled like coordinates and rounded to single precision, with no origin added.
double DXFSymbollauf::Länge(Festkomma r) const
{
    return Zahlen::AlsSingle(r.AlsDouble() * m_mass_stab);
}

// Without a picture nothing is drawn on either surface, and the dash style is left as it was. The
// printer gets the entity only while ausdruck is "J". With strichartSetzen, the style is applied
// around the drawing, and afterwards both surfaces and m_strichart go back to 0.
void DXFSymbollauf::Zeichne(const std::function<void(Zeichenflaeche&)>& op, bool strichartSetzen)
{
    if (!m_z.PictureDXF)
        return;
    if (strichartSetzen)
        m_z.PictureDXF->setzeStrichart(m_strichart);
    op(*m_z.PictureDXF);
    if (m_z.ausdruck == u"J" && m_z.Printer) {
        if (strichartSetzen)
            m_z.Printer->setzeStrichart(m_strichart);
        op(*m_z.Printer);
        if (strichartSetzen)
            m_z.Printer->setzeStrichart(0);
    }
    if (strichartSetzen) {
        m_strichart = 0;
        m_z.PictureDXF->setzeStrichart(0);
    }
}

// Lines before ENTITIES are only skipped. A file without that section ends Gut with nothing drawn
// or written.
DXFSymbollauf::Ende DXFSymbollauf::Lauf()
{
    // Before the entities: nothing is drawn or written.
    bool entities = false;
    while (!AmEnde()) {
        if (m_zeilen.at(m_pos++).trimmed() == u"ENTITIES") {
            entities = true;
            break;
        }
    }
    if (!entities)
        return Ende::Gut;

    QString zeile;
    if (!Lies(zeile))
        return m_ende;
    zeile = zeile.trimmed();
    // Lines that name no handled entity, including the group code lines between entities, are
    // skipped and not written.
    for (;;) {
        // ENDSEC or EOF end the scan only at the last line. Otherwise scanning goes on, so entity
        // names in a later section are still picked up.
        if (zeile == u"ENDSEC" || zeile == u"EOF") {
            if (AmEnde())
                return Ende::Gut;
            Lies(zeile);
            zeile = zeile.trimmed();
            continue;
        }
        bool weiter = true;
        if (zeile == u"LINE")
            weiter = Linie();
        else if (zeile == u"CIRCLE")
            weiter = Kreis();
        else if (zeile == u"ARC")
            weiter = Bogen();
        else if (zeile == u"POINT")
            weiter = Punkt();
        else if (zeile == u"TEXT")
            weiter = Text();
        else if (zeile == u"POLYLINE")
            weiter = Polylinie();
        if (!weiter)
            return m_ende;
        // The next line as it stands.
        if (!Lies(zeile))
            return m_ende;
    }
}

bool DXFSymbollauf::Linie()
{
    // The entity is held until its layer is known: a line to the connection circle waits for the
    // closing step, every other one goes on as read.
    DXFZeilenliste gehalten;
    // m_ziel must be switched before Beginne, so that the entity name is held together with the
    // rest of the line.
    m_ziel = &gehalten;
    // Cleared here because the layer group may be missing; a ZELTA left by an earlier line would
    // otherwise hold this one.
    m_zelta = false;
    bool zurückgehalten = false;
    // The guard runs on every return, including failures. m_ziel therefore always goes back to the
    // stream, and the held lines reach it unless the line was handed to Anschlussleitungen.
    const auto weiter = qScopeGuard([&] {
        m_ziel = &m_strom;
        if (!zurückgehalten)
            for (const QString& z : gehalten.zeilen)
                m_strom.WriteLine(z);
    });
    Beginne(QStringLiteral("LINE"));
    Festkomma x1, y1, x2, y2, z;
    // Blocks 1 to 99 form the upper row, and the stub end points are stored separately per row.
    const bool obereReihe = m_block >= 1 && m_block <= 99;
    for (;;) {
        QString zeile;
        if (!Kopiere(zeile))
            return false;
        bool ok = true;
        if (zeile == u" 10") {
            // The first point starts the count anew.
            ok = Koordinate(m_ox, x1);
            m_anzahl = 1;
        } else if (zeile == u" 31") {
            // Group 31, the end point's Z, shares z with group 30; only its count matters.
            ok = Koordinate(Festkomma(), z);
            ++m_anzahl;
        } else if (Grundgruppe(zeile, MitLinientyp | SetztZelt | SetztZeltr | SetztZeltfl | SetztZelta, x1, y1, z, ok)) {
        } else if (zeile == u" 11") {
            // Group 11 is read here, not through Koordinate, because a stub on layer ZELT or ZELTR
            // replaces the end x before it is written.
            QString wert;
            if (!Lies(wert))
                return false;
            Festkomma w;
            if (!DXFZahl::Lese(wert, w) || !Skaliere(w) || !Festkomma::Summe(w, m_ox, x2))
                return Fehlschlag(Ende::Fehler);
            // A pipe stub reaches the next block; a back stub reaches back over the block's width.
            if (m_zelt && !Festkomma::Summe(x1, m_breite, x2))
                return Fehlschlag(Ende::Fehler);
            // For a back stub, the end further left is moved to the other end minus the width:
            // with width 620, x1 100 and x2 300, x1 becomes -320. Only x2 is written, so a changed
            // x1 shows in the drawing but not in the copied text.
            if (m_zeltr) {
                if (x1 <= x2 ? !Festkomma::Differenz(x2, m_breite, x1) : !Festkomma::Differenz(x1, m_breite, x2))
                    return Fehlschlag(Ende::Fehler);
            }
            Schreibe(Formatiere(x2));
            ++m_anzahl;
        } else if (zeile == u" 21") {
            ok = Koordinate(m_oy, y2);
            ++m_anzahl;
            // The stub end is recorded when no end is stored yet (zero counts as unset) or when
            // the stored Y is not below y2, so the smallest Y wins.
            if (ok && m_zelt && (m_z.Last_Y_1 == Festkomma() || m_z.Last_Y_1 >= y2)) {
                (obereReihe ? m_z.Last_X_1 : m_z.Last_X_2) = x2;
                (obereReihe ? m_z.Last_Y_1 : m_z.Last_Y_2) = y2;
            }
            if (ok && m_zeltfl && (m_z.Last_Y_1FL == Festkomma() || m_z.Last_Y_1FL >= y2)) {
                (obereReihe ? m_z.Last_X_1FL : m_z.Last_X_2FL) = x2;
                (obereReihe ? m_z.Last_Y_1FL : m_z.Last_Y_2FL) = y2;
            }
        } else if (zeile == Null) {
            // A count of six means groups 10, 20, 30, 11, 21 and 31 were all read. A ZELTA line is
            // not drawn now: its held lines, points, colour and style go to Anschlussleitungen.
            // Its dash style is cleared here because Zeichne, which would clear it, is not called.
            if (m_anzahl == 6) {
                const QPointF von = Abbild(x1, y1), bis = Abbild(x2, y2);
                const QColor farbe = Bildschirmfarbe(m_farbe);
                if (m_zelta) {
                    m_z.Anschlussleitungen.append({gehalten.zeilen, von, bis, farbe, m_strichart});
                    zurückgehalten = true;
                    m_strichart = 0;
                } else {
                    Zeichne([&](Zeichenflaeche& f) { f.linie(von, bis, farbe); }, true);
                }
                m_anzahl = 0;
                return true;
            }
            // Any count other than six sounds the signal. Above six the line is dropped undrawn;
            // below six the loop keeps reading the following lines as part of this entity.
            if (m_z.Signalton)
                m_z.Signalton();
            if (m_anzahl > 6)
                return true;
        }
        if (!ok)
            return false;
    }
}

bool DXFSymbollauf::Kreis()
{
    Beginne(QStringLiteral("CIRCLE"));
    Festkomma x, y, z, r;
    for (;;) {
        QString zeile;
        if (!Kopiere(zeile))
            return false;
        bool ok = true;
        // The layer must come before the centre groups for ZELT to set the connection point.
        // Otherwise m_zelt still holds what an earlier entity left.
        if (Grundgruppe(zeile, MitLinientyp | SetztZelt, x, y, z, ok)) {
            // The centre of a connection circle is the block's connection point.
            if (ok && m_zelt && zeile == u" 10")
                m_z.Anschluss[m_block][0] = x;
            if (ok && m_zelt && zeile == u" 20")
                m_z.Anschluss[m_block][1] = y;
        } else if (zeile == u" 40" && m_anzahl == 3) {
            QString wert;
            if (!Lies(wert))
                return false;
            if (!DXFZahl::Lese(wert, r) || !Skaliere(r))
                return Fehlschlag(Ende::Fehler);
            // A connection circle has no size.
            if (m_zelt)
                r = Festkomma();
            Schreibe(Formatiere(r));
            m_anzahl = 4;
        } else if (zeile == Null && m_anzahl == 4) {
            const QPointF mitte = Abbild(x, y);
            const double radius = Länge(r);
            const QColor farbe = Bildschirmfarbe(m_farbe);
            Zeichne([&](Zeichenflaeche& f) { f.kreis(mitte, radius, farbe); }, true);
            return true;
        }
        if (!ok)
            return false;
    }
}

bool DXFSymbollauf::Bogen()
{
    Beginne(QStringLiteral("ARC"));
    Festkomma x, y, z, r;
    double start = 0, ende = 0;
    for (;;) {
        QString zeile;
        if (!Kopiere(zeile))
            return false;
        bool ok = true;
        if (Grundgruppe(zeile, MitLinientyp | SetztZeltr, x, y, z, ok)) {
        } else if (zeile == u" 40" && m_anzahl == 3) {
            // The radius as it stands, or scaled with its block.
            QString wert;
            ok = m_f == 1 ? Kopiere(wert) && DXFZahl::Lese(wert, r) : Koordinate(Festkomma(), r);
            // Kopiere and Koordinate have already set Defekt when the file ends. A radius outside
            // the range is marked Fehler here.
            if (!ok && m_ende == Ende::Gut)
                Fehlschlag(Ende::Fehler);
            m_anzahl = 4;
        } else if (zeile == u" 50" || zeile == u" 51") {
            QString wert;
            ok = Kopiere(wert);
            // Degrees become radians: 90 gives 90 / 180 × 3.14159265359 ≈ 1.5708. Groups 50 and 51
            // are both counted, so the closing line draws after 10, 20, 30, 40, 50 and 51.
            const double winkel = DXFZahl::LeseDouble(wert) / 180 * Pi;
            if (ok && !std::isfinite(winkel))
                return Fehlschlag(Ende::Fehler);
            (zeile == u" 50" ? start : ende) = winkel;
            ++m_anzahl;
        } else if (zeile == Null && m_anzahl == 6) {
            const QPointF mitte = Abbild(x, y);
            const double radius = Länge(r);
            const QColor farbe = Bildschirmfarbe(m_farbe);
            Zeichne([&](Zeichenflaeche& f) { f.bogen(mitte, radius, farbe, start, ende); }, true);
            return true;
        }
        if (!ok)
            return false;
    }
}

bool DXFSymbollauf::Punkt()
{
    Beginne(QStringLiteral("POINT"));
    Festkomma x, y, z;
    for (;;) {
        QString zeile;
        if (!Kopiere(zeile))
            return false;
        bool ok = true;
        // A point has no line type: a group 6 is copied as it stands.
        if (Grundgruppe(zeile, KeineGruppen, x, y, z, ok)) {
        } else if (zeile == Null && m_anzahl == 3) {
            const QPointF p = Abbild(x, y);
            const QColor farbe = Bildschirmfarbe(m_farbe);
            Zeichne([&](Zeichenflaeche& f) { f.punkt(p, farbe); }, false);
            return true;
        }
        if (!ok)
            return false;
    }
}

bool DXFSymbollauf::Polylinie()
{
    Beginne(QStringLiteral("POLYLINE"));
    Festkomma xa, ya, xe, ye, z;
    for (;;) {
        QString zeile;
        if (!Kopiere(zeile))
            return false;
        if (zeile == u"SEQEND") {
            // The "  0" after SEQEND in the file is passed over by the scan.
            Schreibe(Null);
            return true;
        }
        bool ok = true;
        // m_anzahl walks through stages: 0 for the polyline's own groups, 1 to 4 for the first
        // vertex (VERTEX, 10, 20, 30), 5 after its closing line, and 6 to 9 for each later vertex.
        // ersterPunkt is taken before the line is handled, so the VERTEX that moves the count from
        // 5 to 6 already counts as a later one.
        const bool ersterPunkt = m_anzahl < 5;
        if (zeile == u"VERTEX") {
            m_anzahl = ersterPunkt ? 1 : m_anzahl + 1;
        } else if (m_anzahl == 0) {
            // The polyline's own groups are copied as they stand.
        } else if (Grundgruppe(zeile, KeineGruppen, ersterPunkt ? xa : xe, ersterPunkt ? ya : ye, z, ok)) {
            // A vertex has no line type: a group 6 is copied as it stands.
        } else if (zeile == Null && ersterPunkt && m_anzahl == 4) {
            m_anzahl = 5;
        } else if (zeile == Null && m_anzahl == 9) {
            const QPointF von = Abbild(xa, ya), bis = Abbild(xe, ye);
            const QColor farbe = Bildschirmfarbe(m_farbe);
            Zeichne([&](Zeichenflaeche& f) { f.linie(von, bis, farbe); }, false);
            xa = xe;
            ya = ye;
            m_anzahl = 5;
        }
        if (!ok)
            return false;
    }
}
