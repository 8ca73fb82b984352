/*
 * Rebuilds the hydraulic network of a schematic from the DXF entities read back from it, and
 * checks that network. The constructor treats the entities before rahmenAb as the drawing and the
 * rest as the frame. From these it finds the inner frame and the title-block boxes, picks out the
 * pipes, and joins touching outlines into devices. It types each device first by its shape and
 * then by the nearest label. Finally it cuts the pipes into a graph whose nodes are the devices
 * first and the pipe points after them. Each *fehler method walks this graph with Erreichbar or
 * Weg, told which device types water may pass, and returns one message per fault found.
 */
#include "Hydraulik.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace schema {

namespace {

using Art = Hydraulik::Art;

constexpr double Pi = 3.14159265358979;

// The edges of an outline: a polyline's, a line's, a circle or arc as a polygon.
QList<QLineF> Kanten(const Entity& e)
{
    // Polylines and lines give one edge per pair of neighbouring points; circles and arcs are
    // turned into a polygon of 24 chords.
    QList<QLineF> k;
    if ((e.art == u"POLYLINE" || e.art == u"LINE") && e.punkte.size() >= 2) {
        for (qsizetype i = 0; i + 1 < e.punkte.size(); ++i)
            k << QLineF(e.punkte[i], e.punkte[i + 1]);
    } else if ((e.art == u"CIRCLE" || e.art == u"ARC") && !e.punkte.isEmpty() && e.r > 0) {
        // Arc angles are in degrees. An end that is not after its start wraps by 360: an arc from
        // 350 to 10 becomes 350 to 370, which is a 20° arc.
        double von = e.art == u"ARC" ? e.winkel[0] : 0, bis = e.art == u"ARC" ? e.winkel[1] : 360;
        if (bis <= von)
            bis += 360;
        // Drawing 24 chords takes 25 points, which is a 15° step on a full circle.
        const int n = 24;
        QPointF vorher;
        for (int i = 0; i <= n; ++i) {
            const double w = (von + (bis - von) * i / n) * Pi / 180;
            const QPointF p = e.punkte[0] + e.r * QPointF(std::cos(w), std::sin(w));
            if (i > 0)
                k << QLineF(vorher, p);
            vorher = p;
        }
    }
    return k;
}

// The union of the edges' boxes. Each box is widened by 0.01 so that a horizontal or vertical edge
// still has an area. An empty list of edges gives a null rectangle, and uniting with a null
// rectangle yields the other rectangle.
QRectF Rahmen(const QList<QLineF>& kanten)
{
    QRectF r;
    for (const QLineF& l : kanten)
        r = r.united(QRectF(l.p1(), l.p2()).normalized().adjusted(-0.01, -0.01, 0.01, 0.01));
    return r;
}

// Two segments that do not cross are closest at one of their four ends, so the smallest
// end-to-segment distance is their distance.
double Abstand(const QLineF& a, const QLineF& b)
{
    if (a.intersects(b, nullptr) == QLineF::BoundedIntersection)
        return 0;
    return std::min({schema::Abstand(a.p1(), b.p1(), b.p2()), schema::Abstand(a.p2(), b.p1(), b.p2()),
                     schema::Abstand(b.p1(), a.p1(), a.p2()), schema::Abstand(b.p2(), a.p1(), a.p2())});
}

// Each axis counts only the gap outside the box. A point at x 5 next to a box spanning x 0..3 has
// dx 2, and a point inside the box is at distance 0.
double Abstand(QPointF p, const QRectF& r)
{
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

// The gap between two boxes; it is 0 as soon as they overlap or touch on both axes.
double Abstand(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({b.left() - a.right(), 0.0, a.left() - b.right()});
    const double dy = std::max({b.top() - a.bottom(), 0.0, a.top() - b.bottom()});
    return std::hypot(dx, dy);
}

// The base line of a text: it is centred on its second point, its first one is where it may start.
QLineF Grundlinie(const Entity& e)
{
    // The first point is mirrored about the centre: start (0,0) with centre (10,0) gives a base
    // line from (0,0) to (20,0).
    const QPointF a = e.punkte.first(), mitte = e.punkte.last();
    return QLineF(a, mitte + (mitte - a));
}

// From a text's base line to a frame.
double Abstand(const QLineF& l, const QRectF& r)
{
    // The base line touches the frame when one of its ends lies inside it; otherwise the distance
    // is the smallest distance to any of the frame's four sides.
    if (r.contains(l.p1()) || r.contains(l.p2()))
        return 0;
    double d = 1e18;
    for (const QLineF& k : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                            QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())})
        d = std::min(d, Abstand(l, k));
    return d;
}

bool Geschlossen(const Entity& e)
{
    // A polyline counts as closed when it has at least 4 points and ends within Toleranz of where
    // it began, as a drawn triangle does. A circle with a positive radius counts as closed; an arc
    // never does.
    return (e.art == u"POLYLINE" && e.punkte.size() >= 4 && QLineF(e.punkte.first(), e.punkte.last()).length() < Toleranz) ||
           (e.art == u"CIRCLE" && e.r > 0);
}

// Where along a (0..1) the point p lies.
double Lage(const QLineF& a, QPointF p)
{
    // The projection of p onto a, clamped to the segment; a line of zero length gives 0.
    const QPointF d = a.p2() - a.p1();
    const double l2 = QPointF::dotProduct(d, d);
    return l2 > 0 ? std::clamp(QPointF::dotProduct(p - a.p1(), d) / l2, 0.0, 1.0) : 0;
}

// Names used in the messages; any type not listed here is called "device".
const char* Artname(Art a)
{
    switch (a) {
    case Art::Erzeuger: return "generator";
    case Art::Anlage: return "plant";
    case Art::Sicherheitsventil: return "safety valve";
    case Art::Kappenventil: return "cap valve";
    case Art::Ventil: return "valve";
    case Art::Gefäß: return "vessel";
    case Art::Automat: return "automat";
    case Art::Systemtrenner: return "system separator";
    case Art::Schlammabscheider: return "dirt separator";
    case Art::Zwischengefäß: return "intermediate vessel";
    case Art::Druckbegrenzer: return "pressure limiter";
    case Art::Wassermangelsicherung: return "low-water protection";
    case Art::Entspannungstopf: return "expansion trap";
    case Art::Nachspeisung: return "make-up";
    case Art::Frischwasser: return "fresh-water inlet";
    case Art::OffenesEnde: return "open end";
    case Art::Pumpe: return "pump";
    case Art::Entlüfter: return "air vent";
    default: return "device";
    }
}

// The device a label names.
std::optional<Art> Beschriftet(const QString& text)
{
    // The trimmed label has to match one of these words exactly. The first group that contains it
    // decides the type.
    static const QList<QPair<QStringList, Art>> namen{
        {{"Kessel", "Wärmetauscher", "Kältemaschine"}, Art::Erzeuger},
        {{"Speicher", "Druckerhöhung", "Solaranlage"}, Art::Anlage},
        {{"SV"}, Art::Sicherheitsventil},
        {{"ET"}, Art::Entspannungstopf},
        {{"WMS"}, Art::Wassermangelsicherung},
        {{"min", "max"}, Art::Druckbegrenzer},
        {{"Vorschaltgefäß"}, Art::Zwischengefäß},
        {{"Kompressor-", "Pumpenautomat", "Modulautomat", "Nachspeise-"}, Art::Automat},
        {{"MAG", "TW-MAG", "Beistellgefäß"}, Art::Gefäß},
        {{"Nachspeisung", "Nachspeisepumpe"}, Art::Nachspeisung},
        {{"LA"}, Art::Entlüfter},
    };
    const QString t = text.trimmed();
    for (const auto& [wörter, art] : namen)
        if (wörter.contains(t))
            return art;
    return std::nullopt;
}

}  // namespace

Hydraulik::Hydraulik(const QList<Entity>& ents, qsizetype rahmenAb) : m_ents(ents), m_rahmenAb(rahmenAb)
{
    // The frame: its outer and inner line, the title block, and the article strip along the bottom.
    QList<QRectF> rahmen;
    // Closed polylines of the frame part, sorted by area with the largest first. The second
    // largest is taken as the inner frame and the third as the title block. With fewer than two,
    // m_innen stays empty: the strip below is not searched, and Schriftfeldfehler reports that
    // there is no frame.
    for (qsizetype i = rahmenAb; i < ents.size(); ++i)
        if (Geschlossen(ents[i]) && ents[i].art == u"POLYLINE")
            rahmen << Rahmen(Kanten(ents[i]));
    std::sort(rahmen.begin(), rahmen.end(), [](const QRectF& a, const QRectF& b) {
        return a.width() * a.height() > b.width() * b.height();
    });
    if (rahmen.size() >= 2)
        m_innen = rahmen[1];
    if (rahmen.size() >= 3)
        m_schriftfeld << rahmen[2];
    // A horizontal frame line that starts on the inner frame's left edge bounds one more block.
    // The block runs from the inner frame's left edge and smallest y to the line's right end and
    // height.
    for (qsizetype i = rahmenAb; i < ents.size() && !m_innen.isEmpty(); ++i) {
        const Entity& e = ents[i];
        if (e.art == u"LINE" && e.punkte.size() == 2 && std::abs(e.punkte[0].y() - e.punkte[1].y()) < Toleranz &&
            std::abs(std::min(e.punkte[0].x(), e.punkte[1].x()) - m_innen.left()) < Toleranz)
            m_schriftfeld << QRectF(QPointF(m_innen.left(), m_innen.top()),
                                    QPointF(std::max(e.punkte[0].x(), e.punkte[1].x()), e.punkte[0].y()));
    }

    // Pipes: solid lines in red, yellow (impulse lines), green and blue; a line from one point of a
    // closed outline to another, or within a circle, is part of the symbol.
    QList<qsizetype> geschlossen;
    // Closed outlines of the drawing; line strokes that stay inside one of them belong to a
    // symbol, not to the pipework.
    for (qsizetype i = 0; i < rahmenAb; ++i)
        if (Geschlossen(ents[i]))
            geschlossen << i;
    QList<bool> rohr(rahmenAb, false);
    for (qsizetype i = 0; i < rahmenAb; ++i) {
        const Entity& e = ents[i];
        // A pipe candidate is a two-point LINE that is not dotted, is in colour 1, 2, 3 or 5, and
        // is at least 0.01 long.
        if (e.art != u"LINE" || e.punkte.size() != 2 || e.linientyp == u"PUNKT" ||
            !(e.farbe == 1 || e.farbe == 2 || e.farbe == 3 || e.farbe == 5) ||
            QLineF(e.punkte[0], e.punkte[1]).length() < 0.01)
            continue;
        // A line whose two ends both lie within a circle (radius plus Toleranz), or both satisfy
        // Trifft with another closed outline, is treated as a stroke of that symbol.
        const bool strich = std::any_of(geschlossen.begin(), geschlossen.end(), [&](qsizetype k) {
            const Entity& g = ents[k];
            if (g.art == u"CIRCLE")
                return QLineF(e.punkte[0], g.punkte[0]).length() <= g.r + Toleranz &&
                       QLineF(e.punkte[1], g.punkte[0]).length() <= g.r + Toleranz;
            return Trifft(e.punkte[0], g) && Trifft(e.punkte[1], g);
        });
        if (!strich) {
            rohr[i] = true;
            m_rohre << i;
        }
    }

    // Outlines joined where they touch are one device.
    QList<qsizetype> umriss;
    QList<QList<QLineF>> kanten;
    QList<QRectF> kasten;
    // Every entity that is not a pipe, a text, a point or a circle without a radius, and that has
    // edges, is a piece of some device outline.
    for (qsizetype i = 0; i < rahmenAb; ++i) {
        const Entity& e = ents[i];
        if (rohr[i] || e.art == u"TEXT" || e.art == u"POINT" || (e.art == u"CIRCLE" && e.r <= 0))
            continue;
        const QList<QLineF> k = Kanten(e);
        if (k.isEmpty())
            continue;
        umriss << i;
        kanten << k;
        kasten << Rahmen(k);
    }
    // Union-find with path compression over the pieces. The cheap test on padded boxes comes
    // first, and the edge-by-edge test only runs for pieces not already joined. Any pair of edges
    // closer than Toleranz joins two pieces.
    QList<qsizetype> wurzel(umriss.size());
    std::iota(wurzel.begin(), wurzel.end(), 0);
    const std::function<qsizetype(qsizetype)> finde = [&](qsizetype k) {
        return wurzel[k] == k ? k : wurzel[k] = finde(wurzel[k]);
    };
    const auto berühren = [](const QList<QLineF>& a, const QList<QLineF>& b) {
        for (const QLineF& x : a)
            for (const QLineF& y : b)
                if (Abstand(x, y) < Toleranz)
                    return true;
        return false;
    };
    for (qsizetype a = 0; a < umriss.size(); ++a)
        for (qsizetype b = a + 1; b < umriss.size(); ++b)
            if (kasten[a].adjusted(-Toleranz, -Toleranz, Toleranz, Toleranz).intersects(kasten[b]) &&
                finde(a) != finde(b) && berühren(kanten[a], kanten[b]))
                wurzel[finde(a)] = finde(b);
    // Devices are numbered in the order of their first piece. gerätekanten runs parallel to
    // m_geräte and holds each device's edges for the touching tests.
    QHash<qsizetype, int> gruppe;
    QList<QList<QLineF>> gerätekanten;
    for (qsizetype k = 0; k < umriss.size(); ++k) {
        const qsizetype w = finde(k);
        if (!gruppe.contains(w)) {
            gruppe[w] = int(m_geräte.size());
            m_geräte << Gerät{};
            gerätekanten << QList<QLineF>{};
        }
        Gerät& g = m_geräte[gruppe[w]];
        g.teile << umriss[k];
        g.rahmen = g.rahmen.united(kasten[k]);
        gerätekanten[gruppe[w]] << kanten[k];
    }

    // Where a pipe meets a device's outline (along the pipe, 0..1).
    const auto berührung = [&](qsizetype r, int g) {
        const QLineF l(ents[r].punkte[0], ents[r].punkte[1]);
        QList<double> t;
        if (!m_geräte[g].rahmen.adjusted(-Toleranz, -Toleranz, Toleranz, Toleranz).intersects(QRectF(l.p1(), l.p2()).normalized().adjusted(-0.01, -0.01, 0.01, 0.01)))
            return t;
        for (const QLineF& k : gerätekanten[g]) {
            QPointF s;
            if (l.intersects(k, &s) == QLineF::BoundedIntersection)
                t << Lage(l, s);
            for (const QPointF& p : {k.p1(), k.p2()})
                if (schema::Abstand(p, l.p1(), l.p2()) < Toleranz)
                    t << Lage(l, p);
            for (int e = 0; e < 2; ++e)
                if (schema::Abstand(e ? l.p2() : l.p1(), k.p1(), k.p2()) < Toleranz)
                    t << e;
        }
        return t;
    };

    // A piece inside another device's frame that no pipe meets belongs to that device (the flame of
    // a boiler, the pump of an automat's case).
    QList<bool> berührt(m_geräte.size(), false);
    for (int g = 0; g < m_geräte.size(); ++g)
        for (qsizetype r : m_rohre)
            if (!berührung(r, g).isEmpty()) {
                berührt[g] = true;
                break;
            }
    QList<int> inGerät(m_geräte.size(), -1);
    for (int g = 0; g < m_geräte.size(); ++g) {
        if (berührt[g])
            continue;
        double kleinste = 1e18;
        for (int h = 0; h < m_geräte.size(); ++h) {
            const QRectF& r = m_geräte[h].rahmen;
            if (h != g && r.adjusted(-Toleranz, -Toleranz, Toleranz, Toleranz).contains(m_geräte[g].rahmen) &&
                r.width() * r.height() < kleinste) {
                kleinste = r.width() * r.height();
                inGerät[g] = h;
            }
        }
    }
    QList<Gerät> bleiben;
    QList<QList<QLineF>> bleibendeKanten;
    QList<int> neu(m_geräte.size(), -1);
    // Devices that sit inside no other device stay, and neu maps their old index to the new one.
    for (int g = 0; g < m_geräte.size(); ++g)
        if (inGerät[g] < 0) {
            neu[g] = int(bleiben.size());
            bleiben << m_geräte[g];
            bleibendeKanten << gerätekanten[g];
        }
    for (int g = 0; g < m_geräte.size(); ++g) {
        // Follows the chain of containing devices up to the outermost one that stays. A flame
        // inside a boiler inside nothing is added to the boiler, for example.
        int h = g;
        while (inGerät[h] >= 0)
            h = inGerät[h];
        if (h != g) {
            bleiben[neu[h]].teile << m_geräte[g].teile;
            bleibendeKanten[neu[h]] << gerätekanten[g];
        }
    }
    // Device indices are final from here on; the graph's point nodes are numbered after them.
    m_geräte = bleiben;
    gerätekanten = bleibendeKanten;
    // a case: a closed outline around another device
    for (int g = 0; g < m_geräte.size(); ++g)
        for (qsizetype i : m_geräte[g].teile)
            if (ents[i].art == u"POLYLINE" && Geschlossen(ents[i]))
                for (int h = 0; h < m_geräte.size(); ++h)
                    if (h != g && Rahmen(Kanten(ents[i])).contains(m_geräte[h].rahmen))
                        m_geräte[g].gehäuse = true;

    // Types: valves, separators, dirt separators, arrows and pumps by their shape, the rest by the
    // label nearest to them.
    for (Gerät& g : m_geräte) {
        int schleifen = 0, striche = 0, dreiecke = 0, kreise = 0, gelbeKästen = 0, gelbeLinien = 0, kastenKreuz = 0,
            andere = 0, zacken = 0;
        QList<QRectF> kästen;
        for (qsizetype i : g.teile) {
            const Entity& e = ents[i];
            if (e.art == u"POLYLINE" && e.punkte.size() == 5 && Geschlossen(e) &&
                QLineF((e.punkte[1] + e.punkte[2]) / 2, (e.punkte[3] + e.punkte[0]) / 2).length() < Toleranz)
                ++schleifen;
            else if (e.art == u"POLYLINE" && e.punkte.size() == 5 && Geschlossen(e)) {
                kästen << Rahmen(Kanten(e));
                gelbeKästen += e.farbe == 2;
            } else if (e.art == u"POLYLINE" && e.punkte.size() == 2)
                ++striche;
            else if (e.art == u"POLYLINE" && e.punkte.size() == 4 && Geschlossen(e))
                ++dreiecke;
            else if (e.art == u"POLYLINE" && e.punkte.size() == 3)
                ++zacken;
            else if (e.art == u"CIRCLE")
                ++kreise;
            else if (e.art == u"LINE" && e.farbe == 2)
                ++gelbeLinien;
            else
                ++andere;
        }
        // A 2-point polyline whose box matches a rectangle's box within Toleranz in both
        // directions is one of its diagonals; two such diagonals make the cross of a dirt
        // separator.
        for (qsizetype i : g.teile) {
            const Entity& e = ents[i];
            if (e.art == u"POLYLINE" && e.punkte.size() == 2)
                for (const QRectF& k : kästen)
                    if (QRectF(e.punkte[0], e.punkte[1]).normalized().adjusted(-Toleranz, -Toleranz, Toleranz, Toleranz).contains(k) &&
                        k.adjusted(-Toleranz, -Toleranz, Toleranz, Toleranz).contains(QRectF(e.punkte[0], e.punkte[1]).normalized()))
                        ++kastenKreuz;
        }
        // One bow-tie of at most 70 units outside a case is a valve. It is a cap valve when it has
        // strokes and no box. The other rules need exact counts of pieces: two yellow pieces for a
        // system separator, three for a dirt separator, and a lone triangle, green or not, for an
        // inlet or an open end.
        const double größe = std::max(g.rahmen.width(), g.rahmen.height());
        if (schleifen == 1 && größe <= 70 && !g.gehäuse)
            g.art = striche > 0 && kästen.isEmpty() ? Art::Kappenventil : Art::Ventil;
        else if (gelbeKästen == 1 && gelbeLinien == 1 && g.teile.size() == 2)
            g.art = Art::Systemtrenner;
        else if (kästen.size() == 1 && kastenKreuz == 2 && g.teile.size() == 3)
            g.art = Art::Schlammabscheider;
        else if (dreiecke == 1 && g.teile.size() == 1)
            g.art = ents[g.teile[0]].farbe == 3 ? Art::Frischwasser : Art::OffenesEnde;
    }
    // Each label that names a device type goes to the nearest device within 300 units of its
    // centre. Valves, separators, inlets and open ends are skipped, and so are cases unless the
    // label names a make-up.
    for (qsizetype i = 0; i < rahmenAb; ++i) {
        const Entity& e = ents[i];
        if (e.art != u"TEXT" || e.punkte.isEmpty())
            continue;
        const std::optional<Art> art = Beschriftet(e.text);
        if (!art)
            continue;
        const QPointF mitte = e.punkte.size() >= 2 ? (e.punkte[0] + e.punkte[1]) / 2 : e.punkte[0];
        int nächstes = -1;
        double abstand = 300;
        for (int g = 0; g < m_geräte.size(); ++g) {
            const Art a = m_geräte[g].art;
            if (a == Art::Ventil || a == Art::Kappenventil || a == Art::Systemtrenner || a == Art::Frischwasser ||
                a == Art::OffenesEnde || (m_geräte[g].gehäuse && *art != Art::Nachspeisung))
                continue;
            const double d = Abstand(mitte, m_geräte[g].rahmen);
            if (d < abstand) {
                abstand = d;
                nächstes = g;
            }
        }
        // A label overrides an unknown type or a pump. Against any other type, the label whose Art
        // enumerator is lower wins, so the result does not depend on the order of the labels.
        if (nächstes >= 0 && (m_geräte[nächstes].art == Art::Unbekannt || m_geräte[nächstes].art == Art::Pumpe ||
                              int(*art) < int(m_geräte[nächstes].art)))
            m_geräte[nächstes].art = *art;
    }
    // Unlabelled: a vessel by its outline alone, two dished ends and straight sides (a generator's
    // own one; without a membrane its intermediate vessel), a pump by its circle.
    for (Gerät& g : m_geräte) {
        if (g.art != Art::Unbekannt || g.gehäuse)
            continue;
        const auto anzahl = [&](const std::function<bool(const Entity&)>& wie) {
            return std::count_if(g.teile.begin(), g.teile.end(), [&](qsizetype i) { return wie(ents[i]); });
        };
        const qsizetype böden = anzahl([](const Entity& e) { return e.art == u"ARC"; });
        const qsizetype seiten = anzahl([](const Entity& e) {
            return e.art == u"LINE" || (e.art == u"POLYLINE" && e.punkte.size() == 2);
        });
        const qsizetype membran = anzahl([](const Entity& e) { return e.linientyp == u"PUNKT"; });
        if (böden == 2 && böden + seiten == g.teile.size())
            g.art = membran > 0 ? Art::Gefäß : Art::Zwischengefäß;
        else if (anzahl([](const Entity& e) { return e.art == u"CIRCLE"; }) > 0)
            g.art = Art::Pumpe;
    }
    // The generators' row reaches down to their returns' dirt separators, above the return header
    // (the main circuit's devices below the header belong to no generator).
    for (const Gerät& g : m_geräte)
        if (g.art == Art::Erzeuger)
            m_obenAb = std::min(m_obenAb, g.rahmen.top() - 350);

    // The graph: each pipe cut where another one ends on it and where it meets a device.
    m_kanten.resize(m_geräte.size());
    // Each pipe is cut at its own ends, at ends of other pipes lying on it, and at each device it
    // meets. A device is entered with the span of t it covers, for example 0.4 to 0.6.
    for (qsizetype r : m_rohre) {
        const QLineF l(ents[r].punkte[0], ents[r].punkte[1]);
        struct Halt {
            double t;
            int knoten;  // -1: a point of the pipe
            double bis;
        };
        QList<Halt> halte{{0, -1, 0}, {1, -1, 1}};
        for (qsizetype q : m_rohre)
            if (q != r)
                for (const QPointF& p : ents[q].punkte)
                    if (schema::Abstand(p, l.p1(), l.p2()) < Toleranz)
                        halte << Halt{Lage(l, p), -1, 0};
        for (int g = 0; g < m_geräte.size(); ++g) {
            if (m_geräte[g].gehäuse)
                continue;
            QList<double> t = berührung(r, g);
            // an end inside one of its closed outlines
            for (qsizetype i : m_geräte[g].teile)
                if (Geschlossen(ents[i]))
                    for (int e = 0; e < 2; ++e)
                        if (Rahmen(Kanten(ents[i])).contains(e ? l.p2() : l.p1()))
                            t << e;
            if (t.isEmpty())
                continue;
            const auto [von, bis] = std::minmax_element(t.begin(), t.end());
            halte << Halt{*von, g, *bis};
        }
        // Sorted along the pipe; at equal t the device comes before the points, so its span can
        // swallow them.
        std::sort(halte.begin(), halte.end(), [](const Halt& a, const Halt& b) {
            return a.t < b.t || (a.t == b.t && a.knoten > b.knoten);
        });
        int vorher = -1;
        double frei = -1;  // along the pipe up to here a device holds it
        // Walks the cuts in order. A device pushes frei to the far end of its span, and point cuts
        // inside that span are dropped. With a valve at 0.4..0.6 and another pipe ending at 0.5,
        // the edges are end 0 to valve and valve to end 1.
        for (const Halt& h : halte) {
            int k;
            if (h.knoten >= 0) {
                k = h.knoten;
                frei = std::max(frei, h.bis);
            } else {
                if (h.t <= frei + 1e-9)
                    continue;
                k = Punktknoten(l.pointAt(h.t));
            }
            // Consecutive distinct nodes are joined both ways, and each edge remembers its pipe.
            // Repeats of the same node add no loop.
            if (vorher >= 0 && vorher != k) {
                m_kanten[vorher] << Kante{k, r};
                m_kanten[k] << Kante{vorher, r};
            }
            vorher = k;
        }
    }

    // The plant's network: an open end labelled as the flow or the return to it, and the headers'
    // outer ends in the generators' row.
    for (qsizetype i = 0; i < rahmenAb; ++i) {
        const Entity& e = ents[i];
        if (e.art != u"TEXT" || e.punkte.isEmpty() || !QStringList{QStringLiteral("Vorlauf"), QStringLiteral("Rücklauf")}.contains(e.text.trimmed()))
            continue;
        int nächstes = -1;
        double abstand = 100;
        for (int g = 0; g < m_geräte.size(); ++g) {
            const double d = Abstand(Grundlinie(e), m_geräte[g].rahmen);
            if (m_geräte[g].art == Art::OffenesEnde && d < abstand) {
                abstand = d;
                nächstes = g;
            }
        }
        if (nächstes >= 0 && !m_kanten[nächstes].isEmpty())
            m_netz << nächstes;
    }
    // A point node with one edge, on a horizontal pipe in the generators' row, is a header's outer
    // end when no pipe point at its height lies further left, or none lies further right.
    for (int k = int(m_geräte.size()); k < m_kanten.size(); ++k) {
        if (m_kanten[k].size() != 1)
            continue;
        const QPointF p = Ort(k);
        const Entity& e = ents[m_kanten[k][0].rohr];
        if (p.y() < m_obenAb || std::abs(e.punkte[0].y() - e.punkte[1].y()) > Toleranz)
            continue;
        bool außen[2] = {true, true};
        for (qsizetype r : m_rohre)
            for (const QPointF& q : ents[r].punkte)
                if (std::abs(q.y() - p.y()) < Toleranz) {
                    außen[0] = außen[0] && q.x() >= p.x() - Toleranz;
                    außen[1] = außen[1] && q.x() <= p.x() + Toleranz;
                }
        if (außen[0] || außen[1])
            m_netz << k;
    }
}

// Points closer than Toleranz share one node, found by a linear search. A new point gets an empty
// edge list, and its node number is the device count plus its index among the points.
int Hydraulik::Punktknoten(QPointF p)
{
    for (int i = 0; i < m_punkte.size(); ++i)
        if (QLineF(p, m_punkte[i]).length() < Toleranz)
            return int(m_geräte.size()) + i;
    m_punkte << p;
    m_kanten.append(QList<Kante>{});
    return int(m_geräte.size() + m_punkte.size() - 1);
}

QPointF Hydraulik::Ort(int k) const
{
    // A device sits at its frame's centre, a point node at its point.
    return IstGerät(k) ? m_geräte[k].rahmen.center() : m_punkte[k - m_geräte.size()];
}

QString Hydraulik::Wo(int k) const
{
    const QPointF p = Ort(k);
    // Rounded coordinates, such as "120 -35", for the messages.
    return QStringLiteral("%1 %2").arg(std::round(p.x())).arg(std::round(p.y()));
}

QString Hydraulik::Name(int k) const
{
    return IstGerät(k) ? QStringLiteral("%1 at %2").arg(QString::fromLatin1(Artname(m_geräte[k].art)), Wo(k))
                       : QStringLiteral("pipe at %1").arg(Wo(k));
}

// The number of devices typed art; point nodes are never counted.
int Hydraulik::Anzahl(Art art) const
{
    return int(std::count_if(m_geräte.begin(), m_geräte.end(), [&](const Gerät& g) { return g.art == art; }));
}

QList<int> Hydraulik::Knoten(Art art) const
{
    QList<int> k;
    for (int g = 0; g < m_geräte.size(); ++g)
        if (m_geräte[g].art == art)
            k << g;
    return k;
}

// Depth-first flood from the start nodes. Start nodes are always expanded; any other device is
// added to the result when met but is passed only when durch accepts its type. Point nodes are
// always passed, so the result includes the first blocking device on each branch.
QSet<int> Hydraulik::Erreichbar(const QList<int>& start, const std::function<bool(Art)>& durch) const
{
    QSet<int> gesehen(start.begin(), start.end());
    QList<int> offen = start;
    const QSet<int> anfang = gesehen;
    while (!offen.isEmpty()) {
        const int k = offen.takeLast();
        if (IstGerät(k) && !anfang.contains(k) && !durch(m_geräte[k].art))
            continue;
        for (const Kante& e : m_kanten[k])
            if (!gesehen.contains(e.nach)) {
                gesehen << e.nach;
                offen << e.nach;
            }
    }
    return gesehen;
}

// Breadth-first search, so the path has the fewest edges, with the same passing rule as
// Erreichbar. The result runs from von to nach with both included; it is just {von} when von
// equals nach, and empty when nach cannot be reached.
QList<int> Hydraulik::Weg(int von, int nach, const std::function<bool(Art)>& durch) const
{
    QHash<int, int> zurück{{von, von}};
    QList<int> offen{von};
    for (qsizetype i = 0; i < offen.size(); ++i) {
        const int k = offen[i];
        if (k == nach)
            break;
        if (IstGerät(k) && k != von && !durch(m_geräte[k].art))
            continue;
        for (const Kante& e : m_kanten[k])
            if (!zurück.contains(e.nach)) {
                zurück[e.nach] = k;
                offen << e.nach;
            }
    }
    QList<int> weg;
    if (!zurück.contains(nach))
        return weg;
    for (int k = nach; k != von; k = zurück[k])
        weg.prepend(k);
    weg.prepend(von);
    return weg;
}

bool Hydraulik::Oben(int g) const
{
    return Ort(g).y() >= m_obenAb;
}

// The generator whose centre is horizontally nearest, with ties going to the lower index. It is
// given only for devices in the generators' row, and is -1 when there is no generator.
int Hydraulik::ErzeugerVon(int g) const
{
    int bester = -1;
    double abstand = 1e18;
    for (int e : Knoten(Art::Erzeuger))
        if (std::abs(Ort(e).x() - Ort(g).x()) < abstand) {
            abstand = std::abs(Ort(e).x() - Ort(g).x());
            bester = e;
        }
    return Oben(g) ? bester : -1;
}

// Filtered by the colour of the node's first pipe; 0 keeps every end. Every network end has at
// least one edge, which the constructor makes sure of. The list is sorted by node number.
QList<int> Hydraulik::Netzenden(int farbe) const
{
    QList<int> k;
    for (int n : m_netz)
        if (farbe == 0 || m_ents[m_kanten[n][0].rohr].farbe == farbe)
            k << n;
    std::sort(k.begin(), k.end());
    return k;
}

namespace {
// What water passes on its way from a generator to its safety devices and vessels: a cap valve,
// not a shut-off.
bool OhneAbsperrung(Art a)
{
    return a == Art::Kappenventil || a == Art::Schlammabscheider || a == Art::Zwischengefäß || a == Art::Pumpe;
}
bool OhneVentil(Art a)
{
    return a == Art::Schlammabscheider || a == Art::Zwischengefäß || a == Art::Pumpe;
}
bool Geöffnet(Art a)
{
    return OhneAbsperrung(a) || a == Art::Ventil;
}
}  // namespace

// For each generator, the targets are the safety devices and vessels in its column, plus, when it
// has no vessel of its own, the pressure-holding devices below the row. A target that cannot be
// reached without a shut-off is reported with the valves on the shortest path through valves. When
// there is no path at all, it is reported as not joined.
QStringList Hydraulik::Absperrfehler(bool anlagenventil) const
{
    QStringList f;
    QList<int> druckhaltung;
    for (int g = 0; g < m_geräte.size(); ++g)
        if ((m_geräte[g].art == Art::Gefäß || m_geräte[g].art == Art::Automat) && !Oben(g))
            druckhaltung << g;
    for (int e : Knoten(Art::Erzeuger)) {
        QList<int> ziele;
        bool eigenesGefäß = false, sv = false;
        for (int g = 0; g < m_geräte.size(); ++g) {
            const Art a = m_geräte[g].art;
            if (ErzeugerVon(g) != e || !(a == Art::Sicherheitsventil || a == Art::Druckbegrenzer ||
                                         a == Art::Wassermangelsicherung || a == Art::Gefäß))
                continue;
            ziele << g;
            eigenesGefäß = eigenesGefäß || a == Art::Gefäß;
            sv = sv || a == Art::Sicherheitsventil;
        }
        // Without a safety valve of its own, the generator may rely on one reached through
        // shut-off-free devices and other generators, but only when anlagenventil allows this.
        if (!sv && anlagenventil) {
            const QSet<int> erreicht = Erreichbar({e}, [](Art a) { return OhneAbsperrung(a) || a == Art::Erzeuger; });
            const QList<int> ventile = Knoten(Art::Sicherheitsventil);
            if (std::none_of(ventile.begin(), ventile.end(), [&](int v) { return erreicht.contains(v); }))
                f << Name(e) + QStringLiteral(" shut off from the plant's safety valve");
        } else if (!sv) {
            f << Name(e) + QStringLiteral(" without a safety valve");
        }
        if (!eigenesGefäß)
            ziele << druckhaltung;
        const QSet<int> frei = Erreichbar({e}, OhneAbsperrung);
        for (int z : ziele) {
            if (frei.contains(z))
                continue;
            const QList<int> weg = Weg(e, z, Geöffnet);
            QStringList ventile;
            for (int k : weg)
                if (IstGerät(k) && m_geräte[k].art == Art::Ventil)
                    ventile << Wo(k);
            if (weg.isEmpty())
                f << Name(z) + QStringLiteral(" not joined to the ") + Name(e);
            else
                f << QStringLiteral("valve at %1 between the %2 and its %3").arg(ventile.join(QStringLiteral(", ")), Name(e), Name(z));
        }
    }
    return f;
}

// For each generator, its vessels are those in its column. With einzeln, each generator needs at
// least one. A vessel reached from its generator without even a cap valve, from another generator
// without any valve, or from a network end without a shut-off, is a fault.
QStringList Hydraulik::Einzelabsicherungsfehler(bool einzeln) const
{
    QStringList f;
    const QList<int> erzeuger = Knoten(Art::Erzeuger);
    QHash<int, QSet<int>> frei;
    for (int e : erzeuger)
        frei[e] = Erreichbar({e}, OhneAbsperrung);
    const QSet<int> vomNetz = Erreichbar(Netzenden(), OhneAbsperrung);
    for (int e : erzeuger) {
        QList<int> eigene;
        for (int g : Knoten(Art::Gefäß))
            if (ErzeugerVon(g) == e)
                eigene << g;
        if (einzeln && eigene.isEmpty())
            f << Name(e) + QStringLiteral(" without a vessel of its own");
        for (int g : eigene) {
            if (frei[e].contains(g) && Erreichbar({e}, OhneVentil).contains(g))
                f << QStringLiteral("%1 joined to its %2 without a cap valve").arg(Name(g), Name(e));
            // another generator may share it only through its cap valve
            for (int andere : erzeuger)
                if (andere != e && Erreichbar({andere}, OhneVentil).contains(g))
                    f << QStringLiteral("%1 of the %2 shared with the %3 without a valve").arg(Name(g), Name(e), Name(andere));
            if (vomNetz.contains(g))
                f << QStringLiteral("%1 of the %2 reached from the network past its shut-offs").arg(Name(g), Name(e));
        }
    }
    return f;
}

// Erreichbar with a pass test that is always false reaches only the devices nearest to the trap
// along its pipes. At least one of them has to be a safety valve, and none may be a generator.
QStringList Hydraulik::Entspannungstopffehler() const
{
    QStringList f;
    for (int t : Knoten(Art::Entspannungstopf)) {
        bool sv = false, erzeuger = false;
        for (int k : Erreichbar({t}, [](Art) { return false; }))
            if (IstGerät(k)) {
                sv = sv || m_geräte[k].art == Art::Sicherheitsventil;
                erzeuger = erzeuger || m_geräte[k].art == Art::Erzeuger;
            }
        if (!sv || erzeuger)
            f << Name(t) + QStringLiteral(" not on a safety valve's blow-off line");
    }
    return f;
}

// anordnung 0 allows no dirt separator, and any other value requires at least one. With 2, each
// generator needs exactly one in its column, and those outside every column are counted under the
// key -1.
QStringList Hydraulik::Schlammabscheiderfehler(int anordnung) const
{
    QStringList f;
    const QList<int> abscheider = Knoten(Art::Schlammabscheider);
    if (anordnung == 0 && !abscheider.isEmpty())
        f << QStringLiteral("%1 dirt separators drawn, none chosen").arg(abscheider.size());
    if (anordnung == 0)
        return f;
    if (abscheider.isEmpty())
        return f << QStringLiteral("no dirt separator drawn");
    if (anordnung == 2) {
        // each generator's own, in its return
        QHash<int, int> je;
        for (int a : abscheider)
            ++je[ErzeugerVon(a)];
        for (int e : Knoten(Art::Erzeuger))
            if (je.value(e) != 1)
                f << QStringLiteral("%1 dirt separators in the return of the %2").arg(je.value(e)).arg(Name(e));
        if (je.contains(-1))
            f << QStringLiteral("%1 dirt separators outside the generators' returns").arg(je.value(-1));
    }
    // Returns are the network ends in colour 5. Each return that has a path to a generator passing
    // neither separators nor other generators gives one message per generator it reaches.
    const QList<int> rücklauf = Netzenden(5);
    if (rücklauf.isEmpty())
        f << QStringLiteral("no return from the network");
    const QSet<int> ungefiltert = Erreichbar(rücklauf, [](Art a) { return a != Art::Schlammabscheider && a != Art::Erzeuger; });
    for (int e : Knoten(Art::Erzeuger))
        if (ungefiltert.contains(e))
            for (int n : rücklauf)
                if (!Weg(n, e, [](Art a) { return a != Art::Schlammabscheider && a != Art::Erzeuger; }).isEmpty())
                    f << QStringLiteral("the return from the network at %1 reaches the %2 past the dirt separators").arg(Wo(n), Name(e));
    return f;
}

// Floods from the generators and network ends, stopping at intermediate vessels and generators. An
// intermediate vessel below the row must keep every pressure-holding device below the row out of
// that flood; each lower one that fails this repeats the message.
QStringList Hydraulik::Zwischengefäßfehler() const
{
    QStringList f;
    const QList<int> anfang = Knoten(Art::Erzeuger) + Netzenden();
    const auto ohneZwischengefäß = [](Art a) { return a != Art::Zwischengefäß && a != Art::Erzeuger; };
    QList<int> unten, oben;
    for (int z : Knoten(Art::Zwischengefäß))
        (Oben(z) ? oben : unten) << z;
    const QSet<int> vorbei = Erreichbar(anfang, ohneZwischengefäß);
    for (int z : unten)
        for (int g = 0; g < m_geräte.size(); ++g)
            if ((m_geräte[g].art == Art::Gefäß || m_geräte[g].art == Art::Automat) && !Oben(g) && vorbei.contains(g))
                f << QStringLiteral("%1 joined past the %2").arg(Name(g), Name(z));
    // A generator's own intermediate vessel: its vessel hangs behind it, and the vessel is reached
    // from nowhere else.
    for (int z : oben) {
        // An intermediate vessel in the row works for its column's generator. Each vessel of that
        // column must be missed by the flood and must be reachable from the generator through
        // nothing but cap valves and intermediate vessels.
        const int e = ErzeugerVon(z);
        bool gefäß = false;
        for (int g : Knoten(Art::Gefäß)) {
            if (ErzeugerVon(g) != e)
                continue;
            gefäß = true;
            if (Erreichbar(anfang, ohneZwischengefäß).contains(g))
                f << QStringLiteral("%1 joined past the %2").arg(Name(g), Name(z));
            if (Weg(e, g, [](Art a) { return a == Art::Kappenventil || a == Art::Zwischengefäß; }).isEmpty())
                f << QStringLiteral("%1 not joined through the %2").arg(Name(g), Name(z));
        }
        if (!gefäß)
            f << QStringLiteral("%1 with no vessel behind it").arg(Name(z));
    }
    return f;
}

namespace {
// What water passes in a plant without generators besides the devices given: its pumps and its
// own parts (the solar tank's coil).
std::function<bool(Art)> Anlagenweg(const QList<Art>& auch)
{
    // Unknown devices count as passable, since the solar tank's coil stays untyped.
    return [auch](Art a) { return auch.contains(a) || a == Art::Pumpe || a == Art::Unbekannt; };
}
}  // namespace

// Both plants and vessels are required. Every vessel has to be reachable from a plant through cap
// valves and intermediate vessels. With kappe, it must not be reachable without passing a cap
// valve; with zwischengefäß, it must not be reachable without passing an intermediate vessel.
QStringList Hydraulik::Anlagengefäßfehler(bool kappe, bool zwischengefäß) const
{
    QStringList f;
    const QList<int> anlage = Knoten(Art::Anlage);
    const QList<int> gefäße = Knoten(Art::Gefäß);
    if (anlage.isEmpty() || gefäße.isEmpty())
        return f << QStringLiteral("%1 plants and %2 vessels").arg(anlage.size()).arg(gefäße.size());
    const QSet<int> verbunden = Erreichbar(anlage, Anlagenweg({Art::Kappenventil, Art::Zwischengefäß}));
    const QSet<int> ohneKappe = Erreichbar(anlage, Anlagenweg({Art::Zwischengefäß}));
    const QSet<int> ohneZwischengefäß = Erreichbar(anlage, Anlagenweg({Art::Kappenventil}));
    for (int g : gefäße) {
        if (!verbunden.contains(g))
            f << Name(g) + QStringLiteral(" not joined to the plant but through a shut-off");
        if (kappe && ohneKappe.contains(g))
            f << Name(g) + QStringLiteral(" joined to the plant without a cap valve");
        if (zwischengefäß && ohneZwischengefäß.contains(g))
            f << Name(g) + QStringLiteral(" joined to the plant past the intermediate vessels");
    }
    // Each intermediate vessel must lead, through cap valves and the plant's own passable devices,
    // to at least one vessel.
    for (int z : Knoten(Art::Zwischengefäß)) {
        const QSet<int> dahinter = Erreichbar({z}, Anlagenweg({Art::Kappenventil}));
        if (std::none_of(gefäße.begin(), gefäße.end(), [&](int g) { return dahinter.contains(g); }))
            f << Name(z) + QStringLiteral(" with no vessel behind it");
    }
    return f;
}

// Inlets are open ends whose first pipe is in colour 5. vorbei reaches through valves and pumps
// only, while hindurch also passes vessels. With durchströmt, the plant must be reached only
// through a vessel; without it, it must be reached directly.
QStringList Hydraulik::Durchflussfehler(bool durchströmt) const
{
    QStringList f;
    QList<int> einlässe;
    for (int o : Knoten(Art::OffenesEnde))
        if (!m_kanten[o].isEmpty() && m_ents[m_kanten[o][0].rohr].farbe == 5)
            einlässe << o;
    const auto ohneGefäß = [](Art a) { return a == Art::Kappenventil || a == Art::Ventil || a == Art::Pumpe; };
    const QSet<int> vorbei = Erreichbar(einlässe, ohneGefäß);
    const QSet<int> hindurch = Erreichbar(einlässe, [&](Art a) { return ohneGefäß(a) || a == Art::Gefäß; });
    bool erreicht = false, vorbeiErreicht = false;
    for (int a : Knoten(Art::Anlage)) {
        erreicht = erreicht || hindurch.contains(a);
        vorbeiErreicht = vorbeiErreicht || vorbei.contains(a);
    }
    if (!erreicht)
        f << QStringLiteral("the water taken in does not reach the plant");
    else if (durchströmt && vorbeiErreicht)
        f << QStringLiteral("the water taken in reaches the plant past the vessels");
    else if (!durchströmt && !vorbeiErreicht)
        f << QStringLiteral("the water taken in reaches the plant only through a vessel");
    // Counts each vessel's distinct neighbours: a vessel that water flows through needs at least
    // two, and one that hangs on a branch needs exactly one.
    for (int g : Knoten(Art::Gefäß)) {
        QSet<int> anschlüsse;
        for (const Kante& k : m_kanten[g])
            anschlüsse << k.nach;
        if (durchströmt ? anschlüsse.size() < 2 : anschlüsse.size() != 1)
            f << Name(g) + QStringLiteral(" with %1 connections").arg(anschlüsse.size());
    }
    return f;
}

// The device's generator numbered from left to right; -1 when it has none.
int Hydraulik::Erzeugerspalte(int gerät) const
{
    QList<int> erzeuger = Knoten(Art::Erzeuger);
    std::sort(erzeuger.begin(), erzeuger.end(), [&](int a, int b) { return Ort(a).x() < Ort(b).x(); });
    return int(erzeuger.indexOf(ErzeugerVon(gerät)));
}

// Attaches every non-empty two-point text in the drawing to a device, a generator column and a
// valve. The device is the nearest one that is not a valve, with no distance limit. The valve is
// the valve or cap valve nearest to the text's box. A label in the row whose device has no column
// gets the nearest generator whose left edge is at or left of its centre.
QList<Hydraulik::Schild> Hydraulik::Schilder() const
{
    QList<int> erzeuger = Knoten(Art::Erzeuger);
    std::sort(erzeuger.begin(), erzeuger.end(), [&](int a, int b) { return Ort(a).x() < Ort(b).x(); });
    QList<Schild> s;
    for (qsizetype i = 0; i < m_rahmenAb; ++i) {
        const Entity& e = m_ents[i];
        if (e.art != u"TEXT" || e.punkte.size() < 2 || e.text.trimmed().isEmpty())
            continue;
        // centred on its second point, half a height above its base line
        const QPointF mitte = e.punkte[1] + QPointF(0, e.r / 2);
        // The last field keeps the entity's index, so a label can be traced back to its entity.
        Schild n{e.text.trimmed(), -1, Art::Unbekannt, -1, -1, {}, i};
        double abstand = 1e18;
        for (int g = 0; g < m_geräte.size(); ++g)
            if (const double d = Abstand(mitte, m_geräte[g].rahmen);
                d < abstand && m_geräte[g].art != Art::Ventil && m_geräte[g].art != Art::Kappenventil) {
                abstand = d;
                n.gerät = g;
            }
        if (n.gerät >= 0) {
            n.art = m_geräte[n.gerät].art;
            n.erzeuger = int(erzeuger.indexOf(ErzeugerVon(n.gerät)));
        }
        // the box its base line spans, as high as the text
        const QLineF grund = Grundlinie(e);
        // The text's box reaches from its base line up by the text height, which is held in r.
        const QRectF fläche = QRectF(grund.p1(), grund.p2() + QPointF(0, e.r)).normalized();
        n.fläche = fläche;
        double ventilabstand = 1e18;
        for (int g = 0; g < m_geräte.size(); ++g)
            if (const double d = Abstand(fläche, m_geräte[g].rahmen);
                d < ventilabstand && (m_geräte[g].art == Art::Ventil || m_geräte[g].art == Art::Kappenventil)) {
                ventilabstand = d;
                n.ventil = g;
            }
        // a label that stands for no device: the generator in whose column it stands
        if (n.erzeuger < 0 && !erzeuger.isEmpty() && mitte.y() >= m_obenAb) {
            double nächster = 1e18;
            for (int k = 0; k < erzeuger.size(); ++k)
                if (const double d = mitte.x() - m_geräte[erzeuger[k]].rahmen.left(); d >= 0 && d < nächster) {
                    nächster = d;
                    n.erzeuger = k;
                }
        }
        s << n;
    }
    return s;
}

// Floods from the fresh-water inlets, and separately from the generators, plants and network ends.
// Both floods stop at system separators and safety valves, and these are left out of the
// comparison, so any other node in both floods means the two waters meet. Only the alphabetically
// first such node is named.
QStringList Hydraulik::Trinkwasserfehler() const
{
    QStringList f;
    const auto getrennt = [](Art a) { return a != Art::Systemtrenner && a != Art::Sicherheitsventil; };
    const QList<int> einlässe = Knoten(Art::Frischwasser);
    const QSet<int> frisch = Erreichbar(einlässe, getrennt);
    const QSet<int> system = Erreichbar(Knoten(Art::Erzeuger) + Knoten(Art::Anlage) + Netzenden(), getrennt);
    const auto zählt = [&](int k) { return !IstGerät(k) || getrennt(m_geräte[k].art); };
    QStringList gemeinsam;
    for (int k : frisch)
        if (system.contains(k) && zählt(k))
            gemeinsam << Name(k);
    gemeinsam.sort();
    if (!gemeinsam.isEmpty())
        f << QStringLiteral("fresh water reaches system water without a system separator at ") + gemeinsam.first();
    // the colours of the pipes on either side
    QSet<qsizetype> gesehen;
    // Each pipe is judged from both of its end nodes. A pipe only on the fresh side must be green
    // (colour 3), and one only on the system side must not be. A pipe is remembered once reported
    // so it is not reported twice.
    for (int k = 0; k < m_kanten.size(); ++k)
        for (const Kante& e : m_kanten[k]) {
            if (gesehen.contains(e.rohr))
                continue;
            const int farbe = m_ents[e.rohr].farbe;
            const QString wo = QStringLiteral("(%1,%2)-(%3,%4)")
                                   .arg(m_ents[e.rohr].punkte[0].x()).arg(m_ents[e.rohr].punkte[0].y())
                                   .arg(m_ents[e.rohr].punkte[1].x()).arg(m_ents[e.rohr].punkte[1].y());
            const bool f1 = zählt(k) && frisch.contains(k), f2 = zählt(e.nach) && frisch.contains(e.nach);
            const bool s1 = zählt(k) && system.contains(k), s2 = zählt(e.nach) && system.contains(e.nach);
            if ((f1 || f2) && !(s1 || s2) && farbe != 3) {
                f << QStringLiteral("fresh-water pipe %1 in colour %2").arg(wo).arg(farbe);
                gesehen << e.rohr;
            } else if ((s1 || s2) && !(f1 || f2) && farbe == 3) {
                f << QStringLiteral("system-water pipe %1 drawn green").arg(wo);
                gesehen << e.rohr;
            }
        }
    // every make-up fed from an inlet (not the network's ends), every separator between fresh and
    // system water
    QList<int> zuläufe = einlässe;
    for (int k : Knoten(Art::OffenesEnde))
        if (!m_netz.contains(k))
            zuläufe << k;
    const QSet<int> gespeist = Erreichbar(zuläufe, [](Art a) { return a != Art::Sicherheitsventil; });
    for (int n : Knoten(Art::Nachspeisung)) {
        bool versorgt = gespeist.contains(n);
        for (int k = 0; k < m_geräte.size() && !versorgt; ++k)
            versorgt = gespeist.contains(k) && m_geräte[n].rahmen.contains(m_geräte[k].rahmen);
        if (!versorgt)
            f << Name(n) + QStringLiteral(" without a fresh-water inlet");
    }
    // A separator needs a fresh-water neighbour and a system-water neighbour.
    for (int t : Knoten(Art::Systemtrenner)) {
        bool vorher = false, nachher = false;
        for (const Kante& e : m_kanten[t]) {
            vorher = vorher || frisch.contains(e.nach);
            nachher = nachher || system.contains(e.nach);
        }
        if (!vorher || !nachher)
            f << Name(t) + QStringLiteral(" not between fresh water and system water");
    }
    return f;
}

// Point nodes with a single edge that are not network ends.
QStringList Hydraulik::Endenfehler() const
{
    QStringList f;
    for (int k = int(m_geräte.size()); k < m_kanten.size(); ++k)
        if (m_kanten[k].size() == 1 && !m_netz.contains(k))
            f << QStringLiteral("pipe end in the air at ") + Wo(k);
    return f;
}

// Each drawing entity's box must lie inside the inner frame. A text adds its base line and the
// same line raised by its height, and points and circles add their point. An entity inside the
// frame is then checked against the blocks: it fails when one of its edges comes near a block and
// either has an end inside it or touches the block's top, left or right side.
QStringList Hydraulik::Schriftfeldfehler() const
{
    QStringList f;
    if (m_innen.isEmpty())
        return f << QStringLiteral("no frame");
    for (qsizetype i = 0; i < m_rahmenAb; ++i) {
        const Entity& e = m_ents[i];
        QList<QLineF> kanten = Kanten(e);
        if (e.art == u"TEXT" && e.punkte.size() == 2)
            kanten << QLineF(e.punkte[0], e.punkte[1]) << QLineF(e.punkte[0] + QPointF(0, e.r), e.punkte[1] + QPointF(0, e.r));
        if ((e.art == u"POINT" || e.art == u"CIRCLE") && !e.punkte.isEmpty())
            kanten << QLineF(e.punkte[0], e.punkte[0]);
        const QRectF r = Rahmen(kanten);
        if (kanten.isEmpty())
            continue;
        const QString wo = QStringLiteral("%1 %2 at %3 %4").arg(e.art, e.text).arg(std::round(r.center().x())).arg(std::round(r.center().y()));
        if (!m_innen.contains(r))
            f << wo + QStringLiteral(" outside the frame");
        else if (std::any_of(m_schriftfeld.begin(), m_schriftfeld.end(), [&](const QRectF& s) {
                     return std::any_of(kanten.begin(), kanten.end(), [&](const QLineF& l) {
                         return s.intersects(QRectF(l.p1(), l.p2()).normalized().adjusted(-0.01, -0.01, 0.01, 0.01)) &&
                                (s.contains(l.p1()) || s.contains(l.p2()) ||
                                 Abstand(l, QLineF(s.topLeft(), s.topRight())) == 0 ||
                                 Abstand(l, QLineF(s.topLeft(), s.bottomLeft())) == 0 ||
                                 Abstand(l, QLineF(s.topRight(), s.bottomRight())) == 0);
                     });
                 }))
            f << wo + QStringLiteral(" in the title block");
    }
    return f;
}

// Counts the strokes the first bis entities stand for: n−1 for a polyline of n points (0 when it
// has none) and one for any other entity, so a closed rectangle of 5 points counts 4.
qsizetype Aufrufe(const QList<Entity>& ents, qsizetype bis)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < bis && i < ents.size(); ++i)
        n += ents[i].art == u"POLYLINE" ? std::max<qsizetype>(ents[i].punkte.size() - 1, 0) : 1;
    return n;
}

QStringList Schriftfeldfehler(const QList<Strich>& striche, qsizetype anzahl, const QRectF& innen,
                              const QList<QRectF>& schriftfeld, double höhe)
{
    // Maps drawing boxes into the strokes' coordinates by scaling with mass_stab and flipping y
    // against höhe. With a scale of 2 and a height of 100, for instance, y 10..20 becomes 60..80.
    const auto abbild = [&](const QRectF& r) {
        const double m = Schaltschemalauf::mass_stab;
        return QRectF(QPointF(r.left() * m, höhe - r.bottom() * m), QPointF(r.right() * m, höhe - r.top() * m));
    };
    // The frame is widened by 1 and each block shrunk by 1, so strokes lying on the frame line or
    // along a block's edge still pass.
    const QRectF rahmen = abbild(innen).adjusted(-1, -1, 1, 1);
    QList<QRectF> feld;
    for (const QRectF& s : schriftfeld)
        feld << abbild(s).adjusted(1, 1, -1, -1);
    QStringList f;
    for (qsizetype k = 0; k < anzahl && k < striche.size(); ++k) {
        const Strich& s = striche[k];
        QRectF r;
        if (s.art == Strich::Linie)
            r = QRectF(s.a, s.b).normalized();
        else if (s.art == Strich::Text)
            r = s.fläche;
        else
            r = QRectF(s.a - QPointF(s.r, s.r), s.a + QPointF(s.r, s.r));
        // The padding gives a horizontal or vertical stroke an area for the contains and
        // intersects tests.
        r.adjust(-0.01, -0.01, 0.01, 0.01);
        const QString wo = QStringLiteral("%1 at %2 %3").arg(s.art == Strich::Text ? s.text : QStringLiteral("stroke"))
                               .arg(std::round(r.center().x())).arg(std::round(r.center().y()));
        if (!rahmen.contains(r))
            f << wo + QStringLiteral(" outside the frame");
        else if (std::any_of(feld.begin(), feld.end(), [&](const QRectF& t) {
                     if (s.art != Strich::Linie)
                         return t.intersects(r);
                     const QLineF l(s.a, s.b);
                     return t.contains(s.a) || t.contains(s.b) ||
                            Abstand(l, QLineF(t.topLeft(), t.topRight())) == 0 ||
                            Abstand(l, QLineF(t.bottomLeft(), t.bottomRight())) == 0 ||
                            Abstand(l, QLineF(t.topLeft(), t.bottomLeft())) == 0 ||
                            Abstand(l, QLineF(t.topRight(), t.bottomRight())) == 0;
                 }))
            f << wo + QStringLiteral(" in the title block");
    }
    return f;
}

}  // namespace schema
