/*
 * Implements two drawing surfaces: one maps surface coordinates through a transform onto a
 * QPainter, the other writes each call as a line of text and measures text as a fixed-pitch font.
 * The painter surface takes a scale per axis from the transform to turn widths, radii and text
 * measures into device units and back. It caches font metrics keyed on the painter's font and
 * device, so repeated setzeSchrift and measuring calls stay cheap. The advance of "X" and the
 * capital height exist only after metrik() has run, which is why textImRaster and versalHöhe call
 * it first.
 */
#include "base/Zeichenflaeche.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QtMath>

#include <algorithm>
#include <cmath>

PainterZeichenflaeche::PainterZeichenflaeche(QPainter& painter, const QTransform& abbildung, double höhe)
    : m_painter(painter), m_abbildung(abbildung), m_höhe(höhe)
{
}

// Length of the transform's image of the unit vector (1,0), i.e. device units per surface unit
// along x; a scale of 2 with a 90° rotation gives hypot(0,2) = 2. A degenerate transform gives 0
// and falls back to 1, so the divisions in the measures stay finite.
double PainterZeichenflaeche::maßstabX() const
{
    const double m = std::hypot(m_abbildung.m11(), m_abbildung.m12());
    return m > 0 ? m : 1;
}

// Same for y, from the image (m21, m22) of the unit vector (0,1).
double PainterZeichenflaeche::maßstabY() const
{
    const double m = std::hypot(m_abbildung.m21(), m_abbildung.m22());
    return m > 0 ? m : 1;
}

// The width follows the x scale only. Width 0 stays 0, Qt's cosmetic thinnest pen. Only art 2 is
// dotted.
QPen PainterZeichenflaeche::stift(QColor farbe, double breite) const
{
    QPen pen(farbe);
    pen.setWidthF(breite > 0 ? breite * maßstabX() : 0);
    pen.setStyle(m_strichart == 2 ? Qt::DotLine : Qt::SolidLine);
    return pen;
}

void PainterZeichenflaeche::setzeStrichart(int art)
{
    m_strichart = art;
}

void PainterZeichenflaeche::linie(QPointF von, QPointF bis, QColor farbe, double breite)
{
    m_painter.setPen(stift(farbe, breite));
    m_painter.drawLine(m_abbildung.map(von), m_abbildung.map(bis));
}

void PainterZeichenflaeche::kreis(QPointF mitte, double radius, QColor farbe)
{
    m_painter.setPen(stift(farbe, 0));
    m_painter.setBrush(Qt::NoBrush);
    // Each radius is scaled on its own axis, so unequal scales draw an ellipse.
    m_painter.drawEllipse(m_abbildung.map(mitte), radius * maßstabX(), radius * maßstabY());
}

void PainterZeichenflaeche::bogen(QPointF mitte, double radius, QColor farbe, double startRad, double endRad)
{
    // Counter-clockwise from start to end as seen on the surface (y down): Qt's positive angles run
    // counter-clockwise on the screen too.
    if (!std::isfinite(startRad) || !std::isfinite(endRad))
        return;
    // A negative span is raised by whole turns. For start 1.5π and end 0.5π, the span is -π,
    // ceil(0.5) = 1 turn is added, and π remains: counter-clockwise from 1.5π to 0.5π.
    double spanne = endRad - startRad;
    if (spanne < 0)
        spanne += 2 * M_PI * std::ceil(-spanne / (2 * M_PI));
    // Two huge finite angles can subtract to ±infinity, or to NaN after the turns are added; such
    // a span becomes the full circle.
    if (!std::isfinite(spanne))
        spanne = 2 * M_PI;
    // Angles of any size stay within what the painter takes; a turn or more is the full circle.
    spanne = std::clamp(spanne, 0.0, 2 * M_PI);
    // fmod keeps the sign, so -7 rad becomes about -0.72 rad, which drawArc accepts. drawArc
    // counts sixteenths of a degree: π/2 becomes 1440.
    startRad = std::fmod(startRad, 2 * M_PI);
    const QPointF m = m_abbildung.map(mitte);
    const QRectF rahmen(m.x() - radius * maßstabX(), m.y() - radius * maßstabY(), 2 * radius * maßstabX(),
                        2 * radius * maßstabY());
    m_painter.setPen(stift(farbe, 0));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawArc(rahmen, qRound(qRadiansToDegrees(startRad) * 16), qRound(qRadiansToDegrees(spanne) * 16));
}

void PainterZeichenflaeche::punkt(QPointF p, QColor farbe)
{
    m_painter.setPen(stift(farbe, 0));
    m_painter.drawPoint(m_abbildung.map(p));
}

void PainterZeichenflaeche::setzeSchrift(const QString& name, double punkte, bool fett)
{
    // Reports choose their font before every line; the font in use is not built again.
    if (m_metrik && name == m_schriftname && punkte == m_punkte && fett == m_fett &&
        m_painter.font() == m_metrikSchrift)
        return;
    m_schriftname = name;
    m_punkte = punkte;
    m_fett = fett;
    QFont f(name);
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(punkte > 0 ? punkte : 1);
    f.setBold(fett);
    m_painter.setFont(f);
    // Dropping the metrics makes the next measure build them for the new font.
    m_metrik.reset();
}

const QFontMetricsF& PainterZeichenflaeche::metrik()
{
    // Built again when the painter draws on another device or holds another font. The capital
    // height is cleared so versalHöhe measures it anew.
    if (!m_metrik || m_metrikGerät != m_painter.device() || m_painter.font() != m_metrikSchrift) {
        m_metrikSchrift = m_painter.font();
        m_metrikGerät = m_painter.device();
        m_metrik.emplace(m_metrikSchrift, m_painter.device());
        m_vorschub = m_metrik->horizontalAdvance(QLatin1Char('X'));
        m_versalhöhe = 0;
    }
    return *m_metrik;
}

double PainterZeichenflaeche::textBreite(const QString& text)
{
    // Device units back to surface units: 120 px at scale 2 give 60.
    return metrik().horizontalAdvance(text) / maßstabX();
}

double PainterZeichenflaeche::textHöhe(const QString&)
{
    return metrik().height() / maßstabY();
}

double PainterZeichenflaeche::versalHöhe()
{
    const QFontMetricsF& m = metrik();
    if (m_versalhöhe <= 0) {
        // Measured at one large size and scaled: at small sizes the device's hinting rounds the
        // capitals, and every size of a font gets the same share.
        constexpr double Messgrad = 1000;
        QFont groß = m_metrikSchrift;
        const double punkte = groß.pointSizeF();
        if (punkte > 0) {
            groß.setPointSizeF(Messgrad);
            // A 10 pt font with a capital height of 700 at 1000 pt gives 700 × 10 / 1000 = 7
            // device units. A font sized in pixels reports no point size and is measured as it
            // stands.
            m_versalhöhe = QFontMetricsF(groß, m_metrikGerät).capHeight() * punkte / Messgrad;
        } else {
            m_versalhöhe = m.capHeight();
        }
    }
    return m_versalhöhe / maßstabY();
}

void PainterZeichenflaeche::text(QPointF oben_links, const QString& text, QColor farbe)
{
    // drawText places the baseline, so the ascent (in device units, added after mapping) puts the
    // cell's top at oben_links.
    const double oberlänge = metrik().ascent();
    const QPointF p = m_abbildung.map(oben_links);
    m_painter.setPen(QPen(farbe));
    m_painter.drawText(QPointF(p.x(), p.y() + oberlänge), text);
}

void Zeichenflaeche::textImRaster(QPointF oben_links, const QString& text, double zeichenbreite, QColor farbe)
{
    // Character i starts at x + i × zeichenbreite.
    for (qsizetype i = 0; i < text.size(); ++i)
        this->text(QPointF(oben_links.x() + i * zeichenbreite, oben_links.y()), text.mid(i, 1), farbe);
}

void PainterZeichenflaeche::textImRaster(QPointF oben_links, const QString& text, double zeichenbreite, QColor farbe)
{
    // The font's advance stretched to the grid (letter spacing is not kept alike by every device).
    const double oberlänge = metrik().ascent();
    const double vorschub = m_vorschub;
    // Without an advance or a grid width there is nothing to stretch by, so the text is drawn
    // plainly.
    if (vorschub <= 0 || zeichenbreite <= 0) {
        this->text(oben_links, text, farbe);
        return;
    }
    const QPointF p = m_abbildung.map(oben_links);
    m_painter.save();
    m_painter.translate(p.x(), p.y() + oberlänge);
    // Stretch is grid width in device units over the font's advance. Grid 10 units at scale 1.5
    // gives 15 px; an "X" advance of 12 px gives 1.25. save/restore leaves the painter's own
    // transform as it was.
    m_painter.scale(zeichenbreite * maßstabX() / vorschub, 1.0);
    m_painter.setPen(QPen(farbe));
    m_painter.drawText(QPointF(0, 0), text);
    m_painter.restore();
}

namespace {
QString zahl(double v)
{
    // Ten significant digits keep recorded lines short and alike despite tiny floating-point
    // differences: 0.1 + 0.2 is written "0.3".
    return QString::number(v, 'g', 10);
}
} // namespace

Zeichenrecorder::Zeichenrecorder(double höhe, double breiteJePunkt, double höheJePunkt, double versalJePunkt)
    : m_höhe(höhe), m_breiteJePunkt(breiteJePunkt), m_höheJePunkt(höheJePunkt), m_versalJePunkt(versalJePunkt)
{
}

void Zeichenrecorder::setzeStrichart(int art)
{
    m_strichart = art;
}

void Zeichenrecorder::linie(QPointF von, QPointF bis, QColor farbe, double breite)
{
    aufrufe << QStringLiteral("linie %1 %2 %3 %4 %5 %6 art=%7")
                   .arg(zahl(von.x()), zahl(von.y()), zahl(bis.x()), zahl(bis.y()), farbe.name(), zahl(breite))
                   .arg(m_strichart);
}

void Zeichenrecorder::kreis(QPointF mitte, double radius, QColor farbe)
{
    aufrufe << QStringLiteral("kreis %1 %2 %3 %4 art=%5")
                   .arg(zahl(mitte.x()), zahl(mitte.y()), zahl(radius), farbe.name())
                   .arg(m_strichart);
}

void Zeichenrecorder::bogen(QPointF mitte, double radius, QColor farbe, double startRad, double endRad)
{
    aufrufe << QStringLiteral("bogen %1 %2 %3 %4 %5 %6 art=%7")
                   .arg(zahl(mitte.x()), zahl(mitte.y()), zahl(radius), farbe.name(), zahl(startRad), zahl(endRad))
                   .arg(m_strichart);
}

void Zeichenrecorder::punkt(QPointF p, QColor farbe)
{
    aufrufe << QStringLiteral("punkt %1 %2 %3").arg(zahl(p.x()), zahl(p.y()), farbe.name());
}

void Zeichenrecorder::setzeSchrift(const QString& name, double punkte, bool fett)
{
    // The size drives all recorded measures; it is 10 until a font is chosen.
    m_punkte = punkte;
    aufrufe << QStringLiteral("schrift %1 %2 %3").arg(name, zahl(punkte), fett ? "fett" : "normal");
}

double Zeichenrecorder::textBreite(const QString& text)
{
    // For "Hallo" at 10 pt with 0.6: 5 × 0.6 × 10 = 30.
    return text.size() * m_breiteJePunkt * m_punkte;
}

double Zeichenrecorder::textHöhe(const QString&)
{
    return m_höheJePunkt * m_punkte;
}

double Zeichenrecorder::versalHöhe()
{
    return m_versalJePunkt * m_punkte;
}

// The grid width is dropped; the line records only the text.
void Zeichenrecorder::textImRaster(QPointF oben_links, const QString& text, double, QColor farbe)
{
    this->text(oben_links, text, farbe);
}

void Zeichenrecorder::text(QPointF oben_links, const QString& text, QColor farbe)
{
    aufrufe << QStringLiteral("text %1 %2 %3 %4").arg(zahl(oben_links.x()), zahl(oben_links.y()), text, farbe.name());
}
