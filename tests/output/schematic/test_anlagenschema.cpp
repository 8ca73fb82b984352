// The drawings the order-file builder makes for designed plants of each type, as the user gets
// them: in the window, on paper and in the DXF file. Every pipe end meets a pipe or a symbol's
// connection point, the colours are the same in the window, on paper and in the file, nothing
// touches the frame, a safety valve is drawn where the plant has one and nothing shuts it off from
// what it protects, no line is written twice and no pipe lies on one of another colour, a system
// separator has one inlet and one outlet, no pipe crosses a label and no label lies on another (in
// the window, and in the file where a CAD program sets its labels), labels of one kind have one
// size, every label can be read on A4 paper (the printed PDF and the DXF file fitted to A4, each
// read by another program). The plants together draw every symbol the builder can write.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>
#include <optional>
#include <tuple>

#include "base/DateiDialogSeam.h"
#include "base/DruckerSeam.h"
#include "base/Programmzustand.h"
#include "design/cooling/GlobDatenKaelte.h"
#include "design/heating/GlobDatenHeizung.h"
#include "data/datenbank.h"
#include "design/rules/ArtikelAbfrage.h"
#include "design/rules/Fehlteile.h"
#include "design/rules/Zubehoertechnik.h"
#include "design/solar/GlobDatenSolar.h"
#include "design/water_pressure/GlobDatenDruck.h"
#include "design/water_pressure/GlobDatenTrinkw.h"
#include "output/schematic/DXFOrderAufbau.h"
#include "support/Datenobjektdatenbanken.h"
#include "support/QStringAusgabe.h"
#include "support/Testpfade.h"
#include "Anlagenentwuerfe.h"
#include "Wasseranlagen.h"
#include "Anlagenwert.h"
#include "Dxfleser.h"
#include "Hydraulik.h"
#include "Schemaordner.h"
#include "Zeichnungsaufnahme.h"
#include "support/Fristen.h"
#include "support/GrosseEingaben.h"
#include "support/Testpfade.h"

namespace {

using namespace schema;

// Every pipe end meets another pipe or a connection circle; an end marked as a device's connection
// may instead meet the device's outline, an end marked as the plant's network stays open. The
// frame is no outline.
QStringList Rohrfehler(const QList<Entity>& ents, qsizetype rahmenAb)
{
    QStringList f;
    for (qsizetype i = 0; i < rahmenAb; ++i) {
        const Entity& e = ents[i];
        if (!Rohr(e))
            continue;
        if (e.punkte[0] == e.punkte[1]) {
            f << QStringLiteral("pipe of no length (a dot) at %1 %2").arg(e.punkte[0].x()).arg(e.punkte[0].y());
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            const QPointF p = e.punkte[k];
            if (e.marke[k] == u"Netz")
                continue;
            bool verbunden = false;
            for (qsizetype j = 0; j < rahmenAb && !verbunden; ++j)
                verbunden = j != i && ((Rohr(ents[j]) && Trifft(p, ents[j])) || Anschlusspunkt(p, ents[j]));
            bool amGerät = false;
            if (!verbunden && e.marke[k] == u"Anschluss")
                for (qsizetype j = 0; j < rahmenAb && !amGerät; ++j)
                    amGerät = !Rohr(ents[j]) && ents[j].art != u"TEXT" && Trifft(p, ents[j]);
            if (!verbunden && !amGerät)
                f << QStringLiteral("pipe end in the air at %1 %2").arg(p.x()).arg(p.y());
        }
    }
    return f;
}

// The headers and the connecting pipes (layer ZELT) reach the plant's network through pipes, and
// through a device that two of them enter (an intermediate vessel in the expansion line): a header
// that breaks off between two devices leaves its ends on the devices' lines, which the check of the
// ends does not see. The line that joins the connection circles below the automats joins devices,
// not the network.
QStringList Netzfehler(const QList<Entity>& ents, qsizetype rahmenAb)
{
    QList<qsizetype> rohre;
    for (qsizetype i = 0; i < rahmenAb; ++i)
        if (Rohr(ents[i]))
            rohre << i;
    QList<qsizetype> netz(rohre.size());
    std::iota(netz.begin(), netz.end(), 0);
    const auto wurzel = [&](qsizetype k) {
        while (netz[k] != k)
            k = netz[k] = netz[netz[k]];
        return k;
    };
    const auto berühren = [&](const Entity& a, const Entity& b) {
        return Trifft(a.punkte[0], b) || Trifft(a.punkte[1], b) || Trifft(b.punkte[0], a) || Trifft(b.punkte[1], a);
    };
    for (qsizetype a = 0; a < rohre.size(); ++a)
        for (qsizetype b = a + 1; b < rohre.size(); ++b)
            if (berühren(ents[rohre[a]], ents[rohre[b]]))
                netz[wurzel(a)] = wurzel(b);
    // A device's outline: its lines, arcs and circles that touch each other; pipes whose device
    // ends lie on one outline are joined through it.
    QList<qsizetype> umriss;
    for (qsizetype i = 0; i < rahmenAb; ++i)
        if (!Rohr(ents[i]) && ents[i].art != u"TEXT" && ents[i].layer != u"ZELT" && !ents[i].punkte.isEmpty())
            umriss << i;
    QList<qsizetype> gerät(umriss.size());
    std::iota(gerät.begin(), gerät.end(), 0);
    const auto gerätewurzel = [&](qsizetype k) {
        while (gerät[k] != k)
            k = gerät[k] = gerät[gerät[k]];
        return k;
    };
    for (qsizetype a = 0; a < umriss.size(); ++a)
        for (qsizetype b = a + 1; b < umriss.size(); ++b) {
            const Entity& ea = ents[umriss[a]];
            const Entity& eb = ents[umriss[b]];
            if (std::any_of(ea.punkte.begin(), ea.punkte.end(), [&](QPointF p) { return Trifft(p, eb); }) ||
                std::any_of(eb.punkte.begin(), eb.punkte.end(), [&](QPointF p) { return Trifft(p, ea); }))
                gerät[gerätewurzel(a)] = gerätewurzel(b);
        }
    QHash<qsizetype, qsizetype> ersterAmGerät;
    for (qsizetype k = 0; k < rohre.size(); ++k)
        for (int e = 0; e < 2; ++e) {
            const Entity& r = ents[rohre[k]];
            if (r.marke[e] != u"Anschluss")
                continue;
            for (qsizetype u = 0; u < umriss.size(); ++u)
                if (Trifft(r.punkte[e], ents[umriss[u]])) {
                    const qsizetype g = gerätewurzel(u);
                    if (ersterAmGerät.contains(g))
                        netz[wurzel(k)] = wurzel(ersterAmGerät[g]);
                    else
                        ersterAmGerät[g] = k;
                    break;
                }
        }
    QSet<qsizetype> amNetz;
    for (qsizetype k = 0; k < rohre.size(); ++k)
        if (ents[rohre[k]].marke[0] == u"Netz" || ents[rohre[k]].marke[1] == u"Netz")
            amNetz << wurzel(k);
    const auto amKreis = [&](QPointF p) {
        return std::any_of(ents.begin(), ents.begin() + rahmenAb, [&](const Entity& e) { return Anschlusspunkt(p, e); });
    };
    QStringList f;
    for (qsizetype k = 0; k < rohre.size(); ++k) {
        const Entity& e = ents[rohre[k]];
        if (e.layer != u"ZELT" || amNetz.contains(wurzel(k)) || (amKreis(e.punkte[0]) && amKreis(e.punkte[1])))
            continue;
        f << QStringLiteral("header from %1 %2 to %3 %4 cut off from the network")
                 .arg(e.punkte[0].x()).arg(e.punkte[0].y()).arg(e.punkte[1].x()).arg(e.punkte[1].y());
    }
    return f;
}

// Nothing of the plant comes closer to the frame's inner line than a clear gap.
QStringList Rahmenfehler(const QList<Entity>& ents, qsizetype rahmenAb)
{
    constexpr double Luft = 40;
    QRectF innen;
    QRectF außen;
    for (qsizetype i = rahmenAb; i < ents.size(); ++i) {
        const Entity& e = ents[i];
        if (e.art != u"POLYLINE" || e.punkte.isEmpty())
            continue;
        double x1 = e.punkte[0].x(), x2 = x1, y1 = e.punkte[0].y(), y2 = y1;
        for (const QPointF& p : e.punkte) {
            x1 = std::min(x1, p.x());
            x2 = std::max(x2, p.x());
            y1 = std::min(y1, p.y());
            y2 = std::max(y2, p.y());
        }
        const QRectF r(QPointF(x1, y1), QPointF(x2, y2));
        if (r.width() * r.height() > außen.width() * außen.height()) {
            innen = außen;
            außen = r;
        } else if (r.width() * r.height() > innen.width() * innen.height()) {
            innen = r;
        }
    }
    QStringList f;
    if (innen.isEmpty())
        return f << QStringLiteral("no inner frame line");
    const QRectF frei = innen.adjusted(Luft, Luft, -Luft, -Luft);
    for (qsizetype i = 0; i < rahmenAb; ++i) {
        const Entity& e = ents[i];
        if (e.art == u"TEXT")
            continue;
        for (const QPointF& p : e.punkte) {
            const double r = e.art == u"CIRCLE" || e.art == u"ARC" ? e.r : 0;
            if (p.x() - r < frei.left() || p.x() + r > frei.right() || p.y() - r < frei.top() || p.y() + r > frei.bottom())
                f << QStringLiteral("%1 at %2 %3 near the frame").arg(e.art).arg(p.x()).arg(p.y());
        }
    }
    return f;
}

// A pump in a pipe points along it: the tip of its triangle (the middle corner, on the circle) lies
// on a pipe.
QStringList Pumpenfehler(const QList<Entity>& ents, qsizetype rahmenAb)
{
    QStringList f;
    for (qsizetype i = 0; i < rahmenAb; ++i) {
        const Entity& k = ents[i];
        if (k.art != u"CIRCLE" || k.layer == u"ZELT" || k.punkte.isEmpty())
            continue;
        bool imRohr = false;
        for (qsizetype j = 0; j < rahmenAb && !imRohr; ++j)
            imRohr = Rohr(ents[j]) && (Trifft(ents[j].punkte[0], k) || Trifft(ents[j].punkte[1], k));
        if (!imRohr)
            continue;
        for (qsizetype j = 0; j < rahmenAb; ++j) {
            const Entity& d = ents[j];
            if (d.art != u"POLYLINE" || d.punkte.size() != 3 || !Trifft(d.punkte[1], k))
                continue;
            bool längs = false;
            for (qsizetype r = 0; r < rahmenAb && !längs; ++r)
                längs = Rohr(ents[r]) && Trifft(d.punkte[1], ents[r]);
            if (!längs)
                f << QStringLiteral("pump at %1 %2 points across its pipe").arg(k.punkte[0].x()).arg(k.punkte[0].y());
        }
    }
    return f;
}

// The solar collector is the plant's topmost outline in the system's colour (a vent on its flow
// may stand higher): the red flow leaves it at its top, the blue return enters at its bottom.
QStringList Kollektorfehler(const QList<Entity>& ents, qsizetype rahmenAb)
{
    const Entity* kollektor = nullptr;
    double oben = -1e9;
    for (qsizetype i = 0; i < rahmenAb; ++i)
        if (ents[i].art == u"POLYLINE" && ents[i].punkte.size() >= 4 && ents[i].farbe == 5)
            for (const QPointF& p : ents[i].punkte)
                if (p.y() > oben) {
                    oben = p.y();
                    kollektor = &ents[i];
                }
    QStringList f;
    if (!kollektor)
        return f << QStringLiteral("no collector");
    double unten = oben;
    for (const QPointF& p : kollektor->punkte)
        unten = std::min(unten, p.y());
    int vorlauf = 0, rücklauf = 0;
    for (qsizetype i = 0; i < rahmenAb; ++i)
        for (int k = 0; k < 2; ++k)
            if (Rohr(ents[i]) && Trifft(ents[i].punkte[k], *kollektor)) {
                const double y = ents[i].punkte[k].y();
                if (ents[i].farbe == 1) {
                    ++vorlauf;
                    if (std::abs(y - oben) > Toleranz)
                        f << QStringLiteral("hot flow leaves the collector at %1, its top is %2").arg(y).arg(oben);
                } else {
                    ++rücklauf;
                    if (std::abs(y - unten) > Toleranz)
                        f << QStringLiteral("return enters the collector at %1, its bottom is %2").arg(y).arg(unten);
                }
            }
    if (vorlauf != 1 || rücklauf != 1)
        f << QStringLiteral("%1 flows and %2 returns at the collector").arg(vorlauf).arg(rücklauf);
    return f;
}

// The blue pipes that the cold water entering at the plant's left end reaches without passing
// through a vessel or the tank: through a flow-through vessel it must not reach the tank's inlet
// wall (x 510).
bool KaltwasserUmgehtDasGefaess(const QList<Entity>& ents)
{
    QList<const Entity*> rohre;
    for (const Entity& e : ents)
        if (Rohr(e) && e.farbe == 5)
            rohre << &e;
    const Entity* start = nullptr;
    for (const Entity* e : rohre)
        if (e->punkte[0].y() == 2050 && (!start || std::min(e->punkte[0].x(), e->punkte[1].x()) <
                                                       std::min(start->punkte[0].x(), start->punkte[1].x())))
            start = e;
    if (!start)
        return false;
    QList<const Entity*> netz{start};
    for (qsizetype k = 0; k < netz.size(); ++k)
        for (const Entity* e : rohre)
            if (!netz.contains(e) && (Trifft(e->punkte[0], *netz[k]) || Trifft(e->punkte[1], *netz[k]) ||
                                      Trifft(netz[k]->punkte[0], *e) || Trifft(netz[k]->punkte[1], *e)))
                netz << e;
    for (const Entity* e : netz)
        if (std::max(e->punkte[0].x(), e->punkte[1].x()) >= 510 - 1.5)
            return true;
    return false;
}

// The centre of a valve: a closed bow tie of four corners whose diagonals cross there.
std::optional<QPointF> Ventilmitte(const Entity& e)
{
    if (e.art != u"POLYLINE" || e.punkte.size() != 5 || QLineF(e.punkte[0], e.punkte[4]).length() > Toleranz)
        return std::nullopt;
    const QPointF m = (e.punkte[1] + e.punkte[2]) / 2;
    if (QLineF(m, (e.punkte[3] + e.punkte[0]) / 2).length() > Toleranz || QLineF(e.punkte[0], e.punkte[2]).length() < 1)
        return std::nullopt;
    return m;
}

bool Kopf(const Entity& e)
{
    return e.marke[0] == u"Netz" || e.marke[1] == u"Netz";
}

// Nothing can shut a safety valve off from what it protects: from the point where the valve's
// inlet leaves its pipe, along the pipes (not into the headers of the network, not through a
// device) to every device reached, no valve sits in the way. The inlet is the horizontal pipe
// whose device end lies nearest to the valve's label "SV".
QStringList Absperrfehler(const QList<Entity>& ents, qsizetype rahmenAb)
{
    QList<QPointF> ventile;
    for (qsizetype i = 0; i < rahmenAb; ++i)
        if (const auto m = Ventilmitte(ents[i]))
            ventile << *m;
    QStringList f;
    for (qsizetype t = 0; t < rahmenAb; ++t) {
        if (ents[t].art != u"TEXT" || ents[t].text != u"SV" || ents[t].punkte.isEmpty())
            continue;
        // the label's left end stands right or left of the valve's body
        qsizetype einlass = -1;
        double nächste = 150;
        for (qsizetype i = 0; i < rahmenAb; ++i) {
            const Entity& e = ents[i];
            if (!Rohr(e) || e.marke[1] != u"Anschluss" || std::abs(e.punkte[0].y() - e.punkte[1].y()) > Toleranz)
                continue;
            const double d = std::abs(e.punkte[1].x() - ents[t].punkte[0].x());
            if (d < nächste && std::abs(e.punkte[1].y() - ents[t].punkte[0].y()) < 40) {
                nächste = d;
                einlass = i;
            }
        }
        if (einlass < 0) {
            f << QStringLiteral("safety valve at %1 %2 without its inlet").arg(ents[t].punkte[0].x()).arg(ents[t].punkte[0].y());
            continue;
        }
        const QPointF abzweig = ents[einlass].punkte[0];
        // a way along the pipes and the valves on it so far
        struct Schritt {
            qsizetype rohr;
            QPointF von;
            QList<QPointF> ventile;
        };
        QList<Schritt> offen;
        QSet<qsizetype> besucht{einlass};
        for (qsizetype i = 0; i < rahmenAb; ++i)
            if (i != einlass && Rohr(ents[i]) && Trifft(abzweig, ents[i])) {
                offen << Schritt{i, abzweig, {}};
                besucht << i;
            }
        int geräte = 0;
        while (!offen.isEmpty()) {
            const Schritt s = offen.takeLast();
            const Entity& e = ents[s.rohr];
            for (int k = 0; k < 2; ++k) {
                const QPointF ende = e.punkte[k];
                if (QLineF(s.von, ende).length() < Toleranz || e.marke[k] == u"Netz")
                    continue;
                QList<QPointF> auf = s.ventile;
                for (const QPointF& v : ventile)
                    if (Abstand(v, s.von, ende) < Toleranz)
                        auf << v;
                if (e.marke[k] == u"Anschluss") {
                    ++geräte;
                    for (const QPointF& v : auf)
                        f << QStringLiteral("valve at %1 %2 between the safety valve at %3 %4 and the device at %5 %6")
                                 .arg(v.x()).arg(v.y()).arg(abzweig.x()).arg(abzweig.y()).arg(ende.x()).arg(ende.y());
                    continue;
                }
                // a header belongs to the network: the way ends there
                for (qsizetype j = 0; j < rahmenAb; ++j)
                    if (!besucht.contains(j) && Rohr(ents[j]) && !Kopf(ents[j]) && Trifft(ende, ents[j])) {
                        besucht << j;
                        offen << Schritt{j, ende, auf};
                    }
            }
        }
        if (geräte == 0)
            f << QStringLiteral("safety valve at %1 %2 reaches no device").arg(abzweig.x()).arg(abzweig.y());
    }
    f.removeDuplicates();
    return f;
}

// No LINE is written twice, and no two pipes of different colours lie on each other along a
// stretch.
QStringList Deckungsfehler(const QList<Entity>& ents, qsizetype rahmenAb)
{
    QStringList f;
    const auto wo = [](const Entity& e) {
        return QStringLiteral("(%1,%2)-(%3,%4)").arg(e.punkte[0].x()).arg(e.punkte[0].y()).arg(e.punkte[1].x()).arg(e.punkte[1].y());
    };
    for (qsizetype i = 0; i < ents.size(); ++i) {
        const Entity& a = ents[i];
        if (a.art != u"LINE" || a.punkte.size() != 2)
            continue;
        for (qsizetype j = i + 1; j < ents.size(); ++j) {
            const Entity& b = ents[j];
            if (b.art != u"LINE" || b.punkte.size() != 2)
                continue;
            if ((a.punkte[0] == b.punkte[0] && a.punkte[1] == b.punkte[1]) ||
                (a.punkte[0] == b.punkte[1] && a.punkte[1] == b.punkte[0])) {
                f << QStringLiteral("LINE %1 twice").arg(wo(a));
                continue;
            }
            if (i >= rahmenAb || j >= rahmenAb || !Rohr(a) || !Rohr(b) || a.farbe == b.farbe)
                continue;
            const QLineF l(a.punkte[0], a.punkte[1]);
            if (Abstand(b.punkte[0], l.p1() - 1e6 * (l.p2() - l.p1()), l.p2() + 1e6 * (l.p2() - l.p1())) > Toleranz ||
                Abstand(b.punkte[1], l.p1() - 1e6 * (l.p2() - l.p1()), l.p2() + 1e6 * (l.p2() - l.p1())) > Toleranz)
                continue;
            const QPointF r = (l.p2() - l.p1()) / l.length();
            const auto lage = [&](QPointF p) { return QPointF::dotProduct(p - l.p1(), r); };
            const double von = std::max(0.0, std::min(lage(b.punkte[0]), lage(b.punkte[1])));
            const double bis = std::min(l.length(), std::max(lage(b.punkte[0]), lage(b.punkte[1])));
            if (bis - von > Toleranz)
                f << QStringLiteral("pipe %1 colour %2 on pipe %3 colour %4").arg(wo(b)).arg(b.farbe).arg(wo(a)).arg(a.farbe);
        }
    }
    return f;
}

// The system separators: yellow boxes with their diagonal.
QList<QRectF> Trennerkästen(const QList<Entity>& ents, qsizetype rahmenAb)
{
    QList<QRectF> kästen;
    for (qsizetype t = 0; t < rahmenAb; ++t) {
        const Entity& kasten = ents[t];
        if (kasten.art != u"POLYLINE" || kasten.farbe != 2 || kasten.punkte.size() != 5)
            continue;
        const QRectF r = QRectF(kasten.punkte[0], kasten.punkte[2]).normalized();
        if (std::any_of(ents.begin(), ents.begin() + rahmenAb, [&](const Entity& d) {
                return d.art == u"LINE" && d.farbe == 2 && d.punkte.size() == 2 &&
                       QRectF(d.punkte[0], d.punkte[1]).normalized() == r;
            }))
            kästen << r;
    }
    return kästen;
}

// A system separator has one fresh-water inlet (green) and one outlet in the system's colour
// (blue), which runs unbranched, blue all the way, to the one place it feeds: a device, or a pipe
// it joins.
QStringList Trennerfehler(const QList<Entity>& ents, qsizetype rahmenAb)
{
    QStringList f;
    for (const QRectF& r : Trennerkästen(ents, rahmenAb)) {
        const QString name = QStringLiteral("separator at %1 %2").arg(r.center().x()).arg(r.center().y());
        // where pipes meet the box's outline, and in which colour
        QList<QPair<QPointF, qsizetype>> seiten;
        const QList<QLineF> kanten{{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                   {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
        for (qsizetype i = 0; i < rahmenAb; ++i) {
            if (!Rohr(ents[i]))
                continue;
            const QLineF rohr(ents[i].punkte[0], ents[i].punkte[1]);
            for (const QLineF& k : kanten) {
                QPointF p;
                bool getroffen = rohr.intersects(k, &p) == QLineF::BoundedIntersection;
                for (const QPointF& ende : ents[i].punkte)
                    if (!getroffen && Abstand(ende, k.p1(), k.p2()) < Toleranz) {
                        getroffen = true;
                        p = ende;
                    }
                if (getroffen && std::none_of(seiten.begin(), seiten.end(), [&](const auto& s) {
                        return s.second == i && QLineF(s.first, p).length() < Toleranz;
                    }))
                    seiten << qMakePair(p, i);
            }
        }
        int frisch = 0;
        qsizetype auslass = -1;
        for (const auto& [p, i] : seiten) {
            if (ents[i].farbe == 3)
                ++frisch;
            else if (ents[i].farbe == 5 && auslass < 0)
                auslass = i;
            else
                f << name + QStringLiteral(": a second outlet at %1 %2 in colour %3").arg(p.x()).arg(p.y()).arg(ents[i].farbe);
        }
        if (frisch != 1)
            f << name + QStringLiteral(": %1 fresh-water inlets").arg(frisch);
        if (auslass < 0) {
            f << name + QStringLiteral(": no outlet in the system's colour");
            continue;
        }
        // along the outlet from the box to where it ends
        qsizetype rohr = auslass;
        QPointF weiter = r.contains(ents[rohr].punkte[0]) ? ents[rohr].punkte[1] : ents[rohr].punkte[0];
        for (int schritte = 0; schritte < 50; ++schritte) {
            QList<qsizetype> anschließend, kreuzend;
            for (qsizetype j = 0; j < rahmenAb; ++j) {
                if (j == rohr || !Rohr(ents[j]) || !Trifft(weiter, ents[j]))
                    continue;
                const bool amEnde = QLineF(weiter, ents[j].punkte[0]).length() < Toleranz ||
                                    QLineF(weiter, ents[j].punkte[1]).length() < Toleranz;
                (amEnde ? anschließend : kreuzend) << j;
            }
            if (anschließend.size() + kreuzend.size() > 1) {
                f << name + QStringLiteral(": its outlet branches at %1 %2").arg(weiter.x()).arg(weiter.y());
                break;
            }
            const QList<qsizetype> nächster = anschließend + kreuzend;
            if (nächster.isEmpty())
                break;
            if (ents[nächster[0]].farbe != 5) {
                f << name + QStringLiteral(": its outlet goes on at %1 %2 in colour %3")
                                .arg(weiter.x()).arg(weiter.y()).arg(ents[nächster[0]].farbe);
                break;
            }
            if (!kreuzend.isEmpty())
                break;
            rohr = nächster[0];
            weiter = QLineF(weiter, ents[rohr].punkte[0]).length() < Toleranz ? ents[rohr].punkte[1] : ents[rohr].punkte[0];
        }
    }
    return f;
}

// No pipe runs through a label where the surface draws it (picture units).
QStringList Beschriftungsfehler(const QList<Entity>& ents, const QList<Strich>& striche, qsizetype rahmenAb)
{
    const auto abbild = [&](QPointF p) {
        return QPointF(p.x() * Schaltschemalauf::mass_stab, Schaltschemalauf::Bildhöhe - p.y() * Schaltschemalauf::mass_stab);
    };
    QStringList f;
    for (const Strich& s : striche) {
        if (s.art != Strich::Text || s.text.trimmed().isEmpty())
            continue;
        const QRectF r = s.fläche;
        const QList<QLineF> kanten{{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                   {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
        for (qsizetype i = 0; i < rahmenAb; ++i) {
            if (!Rohr(ents[i]))
                continue;
            const QLineF rohr(abbild(ents[i].punkte[0]), abbild(ents[i].punkte[1]));
            const bool durch = r.contains(rohr.p1()) || r.contains(rohr.p2()) ||
                               std::any_of(kanten.begin(), kanten.end(), [&](const QLineF& k) {
                                   return rohr.intersects(k) == QLineF::BoundedIntersection;
                               });
            if (durch)
                f << QStringLiteral("label \"%1\" crossed by the pipe (%2,%3)-(%4,%5)")
                         .arg(s.text).arg(ents[i].punkte[0].x()).arg(ents[i].punkte[0].y())
                         .arg(ents[i].punkte[1].x()).arg(ents[i].punkte[1].y());
        }
    }
    return f;
}

// The colour the window shows for a colour number of the file: the file's colour, black for the
// foreground colour 7.
QColor Farbe(int farbe)
{
    switch (farbe) {
    case 1: return Qt::red;
    case 2: return Qt::yellow;
    case 3: return Qt::green;
    case 5: return Qt::blue;
    case 6: return Qt::magenta;
    case 7: return Qt::black;
    default: return {};
    }
}

// The calls a surface got (picture units) for the entities, in their order: each LINE one line, a
// polyline one line per edge, and so on; the pipes and the frame come in the same stream. Outside
// the frame every entity carries its colour, and the surface draws it in that colour; labels carry
// none and are drawn black.
QStringList Abweichungen(const QList<Entity>& ents, const QList<Strich>& striche, qsizetype rahmenAb)
{
    const auto abbild = [&](QPointF p) {
        return QPointF(p.x() * Schaltschemalauf::mass_stab, Schaltschemalauf::Bildhöhe - p.y() * Schaltschemalauf::mass_stab);
    };
    QStringList f;
    qsizetype k = 0;
    const auto nächster = [&](Strich::Art art) -> const Strich* {
        if (k >= striche.size() || striche[k].art != art)
            return nullptr;
        return &striche[k++];
    };
    for (qsizetype n = 0; n < ents.size(); ++n) {
        const Entity& e = ents[n];
        QList<const Strich*> gezeichnet;
        if (e.art == u"LINE" || e.art == u"POLYLINE") {
            for (qsizetype i = 0; i + 1 < e.punkte.size(); ++i) {
                const Strich* s = nächster(Strich::Linie);
                if (!s || QLineF(s->a, abbild(e.punkte[i])).length() > 1 || QLineF(s->b, abbild(e.punkte[i + 1])).length() > 1)
                    return f << QStringLiteral("%1 at %2 %3 not drawn there").arg(e.art).arg(e.punkte[i].x()).arg(e.punkte[i].y());
                gezeichnet << s;
            }
        } else if (e.art == u"CIRCLE" || e.art == u"ARC" || e.art == u"POINT") {
            const Strich* s = nächster(e.art == u"CIRCLE" ? Strich::Kreis : e.art == u"ARC" ? Strich::Bogen : Strich::Punkt);
            if (!s)
                return f << QStringLiteral("%1 not drawn").arg(e.art);
            gezeichnet << s;
        } else if (e.art == u"TEXT") {
            const Strich* s = nächster(Strich::Text);
            if (!s || s->text != e.text)
                return f << QStringLiteral("label %1 not drawn").arg(e.text);
            if (e.farbe != 0 || s->farbe != QColor(Qt::black))
                f << QStringLiteral("label %1 coloured").arg(e.text);
            continue;
        }
        if (n >= rahmenAb || e.punkte.isEmpty())
            continue;
        const QString wo = QStringLiteral("%1 at %2 %3").arg(e.art).arg(e.punkte[0].x()).arg(e.punkte[0].y());
        if (!Farbe(e.farbe).isValid()) {
            f << wo + QStringLiteral(" without a colour of its own (%1)").arg(e.farbe);
            continue;
        }
        for (const Strich* s : gezeichnet)
            if (s->farbe != Farbe(e.farbe)) {
                f << wo + QStringLiteral(": colour %1 in the file, %2 drawn").arg(e.farbe).arg(s->farbe.name());
                break;
            }
    }
    if (k != striche.size())
        f << QStringLiteral("%1 calls more than the drawing has").arg(striche.size() - k);
    return f;
}

// Labels of one height in the file have one size on the surface.
QStringList Schriftfehler(const QList<Entity>& ents, const QList<Strich>& striche)
{
    QMap<double, QPair<double, QString>> größe;  // height -> size, first label
    QStringList f;
    qsizetype k = 0;
    for (const Entity& e : ents) {
        if (e.art != u"TEXT")
            continue;
        while (k < striche.size() && striche[k].art != Strich::Text)
            ++k;
        if (k >= striche.size())
            break;
        const Strich& s = striche[k++];
        if (e.text.trimmed().isEmpty())
            continue;
        if (!größe.contains(e.r)) {
            größe[e.r] = {s.punkte, e.text};
        } else if (std::abs(größe[e.r].first - s.punkte) > 0.01) {
            f << QStringLiteral("\"%1\" %2 pt beside \"%3\" %4 pt").arg(e.text).arg(s.punkte).arg(größe[e.r].second).arg(größe[e.r].first);
        }
    }
    return f;
}

// The cap valves a vessel of group g takes: its group's count in the article data. An automat's
// add-on vessels take those of their own group: the compressor automat's 30, the pump automat's
// 31, the modular automat's 32; the make-up automat's add-on vessels have no group of their own
// and take none.
int Beistellgruppe(int g) { return g == 9 ? 30 : g == 11 ? 31 : g == 14 ? 32 : 0; }

// The parts a design needed and could not provide, read off its own values as an engineer
// reads them, not from the record the outputs read: each part the plant's figures call for whose
// article the design left empty (the table had none for it). A generator's safety valve from
// 1 kW, its expansion trap above 300 kW whatever became of its valve; the own vessel of each
// generator under single protection, its cap valve and intermediate vessel when the vessel is
// there; the intermediate vessel at a return above 70 °C and a flow from 90 °C; a cap valve per
// generator and the collector line where several generators have an output; the vessels' cap
// valves the page counted where a vessel that takes one is there; an automat's add-on vessels, its unit and the second compressor the
// user asked for; the make-up the user chose, and the system separator chosen at a modular
// automat's units or at a make-up automat that is there; the dirt separators the user chose and
// the insulation of each that is there; the plant's vessels the page counted.
class Fehlend {
public:
    using T = Fehlteile::Teil;
    explicit Fehlend(const Entwurf& a)
    {
        const auto leer = [&](const char* n, int i = 0) { return a.artikel(n, i).isEmpty(); };
        const auto dazu = [&](T t, int i, bool ja) {
            if (ja)
                m_teile.append({t, i});
        };
        const bool kreis = a.art == u"He" || a.art == u"Kü";
        const int steuer = kreis ? a.ganz("m_SteuerbehAnzahl") : 0;
        dazu(T::Hauptgefäß, 0, a.ganz("m_GefaessAnzahl") > 0 && leer("m_GefaessArtNr"));
        if (kreis) {
            // the pump or compressor with its control, beside the automat's vessel
            dazu(T::Steuermodul, 0, a.Automat() && steuer > 0 && a.gewählt("m_GefaessArtNr") && leer("m_KomprPumpeArtNr"));
            dazu(T::Beistellbehälter, 0, a.Automat() && steuer > 0 && a.ganz("m_GefaessAnzahl") > steuer && leer("m_BeistellArtNr"));
            // the compressor automat's second compressor, where the user asked for one
            dazu(T::Zusatzkompressor, 0, a.ganz("m_GefaessGruppe") == 9 && a.wert("m_ZusKomprPumpe").toBool() && steuer > 0
                                             && a.gewählt("m_GefaessArtNr") && leer("m_ZusKomprPumpeArtNr"));
        }
        // the dirt separators the user chose: the plant's one, or one for each generator with an
        // output of its own, and the insulation the user kept for a separator that is there
        const auto schlamm = [&] {
            const int anordnung = kreis ? a.ganz("m_Zub_Schlamm_Anordnung") : 0;
            const auto isolierung = [&](int i) {
                return kreis && a.ganz("m_Zub_SchlammIso") != 0 && !leer("m_Zub_Schlamm_ArtNr_m_value", std::max(i, 1))
                       && leer("m_Zub_SchlammIso_ArtNr_m_value", std::max(i, 1));
            };
            if (anordnung == 1)
                dazu(T::Schlammabscheider, 0, leer("m_Zub_Schlamm_ArtNr_m_value", 1));
            for (int i : a.MitLeistung())
                dazu(T::Schlammabscheider, i, anordnung == 2 && leer("m_Zub_Schlamm_ArtNr_m_value", i));
            if (anordnung == 1)
                dazu(T::SchlammabscheiderIsolierung, 0, isolierung(0));
            for (int i : a.MitLeistung())
                dazu(T::SchlammabscheiderIsolierung, i, anordnung == 2 && isolierung(i));
            // the air vents the user chose, by family: any row counted without its article (the
            // solar plant's list holds every family in one)
            if (a.art == u"So") {
                bool ohne = false;
                for (int zeile = 1; zeile <= 6; ++zeile)
                    ohne = ohne || (a.ganz("m_Zub_Entlüfter_Anz_m_value", zeile) > 0 && leer("m_Zub_Entlüfter_ArtNr_m_value", zeile));
                dazu(T::Entlüftung, 0, ohne);
            }
            if (!kreis)
                return;
            for (const auto& [teil, artikel, anzahl] :
                 {std::tuple{T::Absorptionsabscheider, "m_Zub_AbsAbsch_ArtNr_m_value", "m_Zub_AbsAbsch_Anz_m_value"},
                  std::tuple{T::Zentrifugalabscheider, "m_Zub_ZentrAbsch_ArtNr_m_value", "m_Zub_ZentrAbsch_Anz_m_value"},
                  std::tuple{T::Lufttopf, "m_Zub_Lufttopf_ArtNr_m_value", "m_Zub_Lufttopf_Anz_m_value"}}) {
                bool ohne = false;
                for (int zeile = 1; zeile <= 6; ++zeile)
                    ohne = ohne || (a.ganz(anzahl, zeile) > 0 && leer(artikel, zeile));
                dazu(teil, 0, ohne);
            }
        };
        // the make-up, and the separator the user chose with it or at a modular automat
        // a vessel that takes a cap valve is there: the control vessels (a plant's vessels), or an
        // automat's add-on vessels
        const auto kappenDa = [&] {
            const int g = a.ganz("m_GefaessGruppe");
            // (a plant's vessels take those the page counted; an automat's by their groups)
            const bool automat = kreis && steuer > 0;
            const bool grund = a.ganz("m_GefaessAnzahl") > 0 && !fehlt(T::Hauptgefäß) && (!automat || wasserschema::MitKappenventil(g));
            const bool beistell = automat && a.ganz("m_GefaessAnzahl") > steuer && !fehlt(T::Beistellbehälter)
                                  && wasserschema::MitKappenventil(Beistellgruppe(g));
            return grund || beistell;
        };
        const auto nachspeisung = [&] {
            const int art = kreis ? a.ganz("m_Zub_Nachspeisung") : 0;
            dazu(T::Nachspeisung, 0, art != 0 && leer("m_Zub_Nachspeise_ArtNr"));
            // (the make-up automat's separator, drawn inside it, is missing with it; so is the
            // connection it takes its water through without one)
            dazu(T::Nachspeiseanschluss, 0,
                 kreis && art == 3 && a.ganz("m_Zub_Systemtrenner") != 1
                     && (leer("m_Zub_Nachspeise_ArtNr") || leer("m_Zub_Systemtrenner_ArtNr")));
            dazu(T::Systemtrenner, 0,
                 kreis && a.ganz("m_Zub_Systemtrenner") == 1
                     && (art == 3 ? leer("m_Zub_Nachspeise_ArtNr") || leer("m_Zub_Systemtrenner_ArtNr")
                                  : a.ganz("m_GefaessGruppe") == 14 && leer("m_Zub_Systemtrenner_ArtNr")));
        };
        if (a.art == u"Tr" || a.art == u"So")
            dazu(T::Sicherheitsventil, 0, leer("m_Zub_SichVentil_ArtNr"));
        const bool vorlageNötig = a.art == u"He" ? a.wert("m_Temp_R").toDouble() > 70 && a.wert("m_Temp_V").toDouble() >= 90
                                                 : a.art == u"So" && a.ganz("m_Zub_MitVorlagebehälter") == 1;
        if (a.art == u"He") {
            const QList<int> erzeuger = a.Erzeuger();
            const auto eigenes = [&](int i) { return a.Einzeln() && !leer("m_Einzel_GefässArtNr_m_value", i); };
            for (int i : erzeuger)
                dazu(T::Einzelgefäß, i, a.Einzeln() && leer("m_Einzel_GefässArtNr_m_value", i));
            for (int i : erzeuger)
                dazu(T::Sicherheitsventil, i, std::lround(a.Leistung(i)) >= 1 && leer("m_Zub_SichVentil_ArtNr_m_value", i));
            for (int i : erzeuger)
                dazu(T::Entspannungsgefäß, i, std::lround(a.Leistung(i)) > 300 && leer("m_Zub_EntspGefäß_ArtNr_m_value", i));
            dazu(T::KappenventileBehälter, 0, a.ganz("m_Zub_KappV_Beh_Anz") > 0 && leer("m_Zub_KappV_Beh_ArtNr") && kappenDa());
            dazu(T::Sammelleitung, 0, erzeuger.size() > 1 && a.ganz("m_Zub_Sammelleit_DN") < 1);
            for (int i : erzeuger)
                dazu(T::KappenventilErzeuger, i,
                     leer("m_Zub_KappV_Erz_ArtNr_m_value", i)
                         && (a.Einzeln() ? eigenes(i) && a.wert("m_KesselVol_m_value", i).toDouble() > 0 : erzeuger.size() > 1));
            // the low-water cut-out and the limiters the page counted, ordered by fixed numbers
            const auto verloren = [&](const char* nr) { return a.verloren.contains(QLatin1String(nr)); };
            dazu(T::Wassermangelsicherung, 0,
                 a.ganz("m_Zub_WMangelSich_Anz") > 0 && verloren(a.ganz("m_Zub_WMangelSichArt") == 2 ? "27450" : "27455"));
            dazu(T::Mindestdruckbegrenzer, 0, a.ganz("m_Zub_AltMinDruBegr_Anz") > 0 && verloren("27459"));
            dazu(T::Höchstdruckbegrenzer, 0, a.ganz("m_Zub_MaxDruBegr_Anz") > 0 && verloren("27458"));
            nachspeisung();
            dazu(T::Vorlagebehälter, 0, vorlageNötig && leer("m_Zub_Vorlagebeh_ArtNr"));
            for (int i : erzeuger)
                dazu(T::VorlagebehälterEinzel, i, vorlageNötig && eigenes(i) && leer("m_Zub_VorlBehEinz_ArtNr_m_value", i));
            schlamm();
            return;
        }
        dazu(T::KappenventileBehälter, 0, a.ganz("m_Zub_KappV_Beh_Anz") > 0 && leer("m_Zub_KappV_Beh_ArtNr") && kappenDa());
        nachspeisung();
        dazu(T::Vorlagebehälter, 0, vorlageNötig && leer("m_Zub_Vorlagebeh_ArtNr"));
        schlamm();
    }
    bool fehlt(T teil, int erzeuger = 0) const { return m_teile.contains(Fehlteile::Eintrag{teil, erzeuger}); }
    const QList<Fehlteile::Eintrag>& liste() const { return m_teile; }

private:
    QList<Fehlteile::Eintrag> m_teile;
};

// How many devices of each kind the design chose, each one however the drawing shows it: as a
// symbol of its own or within a symbol that names its count. A part the design could not provide
// is drawn once in its place (with its note).
QMap<QString, int> Ausgelegt(const Entwurf& a)
{
    using T = Fehlteile::Teil;
    const Fehlend fehlt(a);
    QMap<QString, int> n;
    const bool kreis = a.art == u"He" || a.art == u"Kü";
    const QList<int> erzeuger = a.Erzeuger();
    const int g = a.ganz("m_GefaessGruppe");
    n["generator"] = int(erzeuger.size());
    // a heating's generators each their own valves, a cooling's one set for the plant
    int ventile = a.art == u"Dr" ? 0 : 1;
    if (a.art == u"He") {
        ventile = 0;
        for (int i : erzeuger)
            ventile += a.ganz("m_Zub_SichVentil_Anz_m_value", i) + fehlt.fehlt(T::Sicherheitsventil, i);
    } else if (a.art == u"Kü") {
        ventile = a.ganz("m_Zub_SichVentil_Anz");
    }
    n["safety valve"] = ventile;
    int begrenzer = 0, mangel = 0, töpfe = 0, eigeneGefäße = 0, eigeneVorlagen = 0;
    if (a.art == u"He") {
        const bool direkt = a.ganz("m_Beheiz") == 0;
        const int sicherung = a.ganz("m_Zub_WMangelSichArt");
        for (int i : erzeuger) {
            const double kw = a.Leistung(i);
            if (direkt || a.ganz("m_Anlage") == 1) {
                mangel += sicherung == 1 || sicherung == 2 || (sicherung == 3 && kw > 300);
                begrenzer += sicherung == 3 && kw <= 300;
            }
            begrenzer += direkt && kw > 300;
            // one for each valve
            if (!a.artikel("m_Zub_EntspGefäß_ArtNr_m_value", i).isEmpty())
                töpfe += a.ganz("m_Zub_SichVentil_Anz_m_value", i);
            töpfe += fehlt.fehlt(T::Entspannungsgefäß, i);
            if (a.Einzeln() && !a.artikel("m_Einzel_GefässArtNr_m_value", i).isEmpty()) {
                ++eigeneGefäße;
                eigeneVorlagen += !a.artikel("m_Zub_VorlBehEinz_ArtNr_m_value", i).isEmpty()
                                  || fehlt.fehlt(T::VorlagebehälterEinzel, i);
            }
        }
    }
    n["pressure limiter"] = begrenzer;
    n["low-water protection"] = mangel;
    n["expansion trap"] = töpfe;
    n["intermediate vessel"] = eigeneVorlagen + (a.art == u"He" && !a.artikel("m_Zub_Vorlagebeh_ArtNr").isEmpty()) +
                               (a.art == u"So" && a.ganz("m_Zub_MitVorlagebehälter") == 1 && !a.artikel("m_Zub_Vorlagebeh_ArtNr").isEmpty()) +
                               fehlt.fehlt(T::Vorlagebehälter);
    const int steuer = kreis ? a.ganz("m_SteuerbehAnzahl") : 0;
    // (add-on vessels that could not be designed: drawn once, their count beside them)
    const int beistell = a.ganz("m_GefaessAnzahl") - steuer;
    n["automat"] = kreis && a.Automat() ? (g == 60 || g == 61 ? 1 : steuer) : 0;
    n["vessel"] = !kreis ? std::max(a.ganz("m_GefaessAnzahl"), 1) : eigeneGefäße + (!a.Automat() ? a.ganz("m_GefaessAnzahl") : beistell);
    // (a make-up set of each kind, the make-up automats as the design counts them)
    const int nachspeisung = kreis ? a.ganz("m_Zub_Nachspeisung") : 0;
    const bool nachspeiseset = nachspeisung == 1 || nachspeisung == 2 || nachspeisung == 4;
    n["make-up"] = nachspeisung == 3 ? std::max(a.ganz("m_Zub_Nachspeise_Anz"), 1) : int(nachspeiseset);
    // the make-up units' built-in separators, the make-up automat's and each modular automat's
    // where the design chose one
    const bool trenner = kreis && a.ganz("m_Zub_Systemtrenner") == 1;
    // (a modular automat's at each unit where the bills order them, the make-up's count of them,
    // or the design could not provide them; not beside a make-up automat, whose own serves all)
    const bool einheitentrenner = kreis && g == 14 && trenner && nachspeisung != 3
                                  && (a.ganz("m_Zub_Nachspeise_Anz") > 0 || Fehlend(a).fehlt(Fehlteile::Teil::Systemtrenner));
    n["system separator"] = int(nachspeiseset) + (nachspeisung == 3 && trenner) + (einheitentrenner ? steuer : 0);
    const int schlamm = kreis ? a.ganz("m_Zub_Schlamm_Anordnung") : 0;
    n["dirt separator"] = schlamm == 2 ? int(a.MitLeistung().size()) : schlamm;
    // one vent for the air separators the user chose, of any family
    bool entlüftung = false;
    for (int zeile = 1; zeile <= 6; ++zeile) {
        if (kreis)
            for (const char* anzahl : {"m_Zub_AbsAbsch_Anz_m_value", "m_Zub_ZentrAbsch_Anz_m_value", "m_Zub_Lufttopf_Anz_m_value"})
                entlüftung = entlüftung || a.ganz(anzahl, zeile) > 0;
        if (a.art == u"So")
            entlüftung = entlüftung || a.ganz("m_Zub_Entlüfter_Anz_m_value", zeile) > 0;
    }
    n["air vent"] = int(entlüftung);
    return n;
}

// The devices the drawing holds: each symbol as often as the count labelled at it says (a modular
// automat's separator, built into it, as often as its automat).
QMap<QString, int> Gefunden(const Hydraulik& h)
{
    static const QRegularExpression anzahl(QStringLiteral("^(\\d+)\\s*x\\b"), QRegularExpression::CaseInsensitiveOption);
    const QList<Hydraulik::Gerät>& geräte = h.Geräte();
    QList<int> gewicht(geräte.size(), 1);
    for (const Hydraulik::Schild& n : h.Schilder())
        if (const auto m = anzahl.match(n.text); m.hasMatch() && n.gerät >= 0)
            gewicht[n.gerät] = m.captured(1).toInt();
    for (qsizetype t = 0; t < geräte.size(); ++t) {
        if (geräte[t].art != Hydraulik::Art::Systemtrenner)
            continue;
        for (qsizetype g = 0; g < geräte.size(); ++g)
            if (geräte[g].art == Hydraulik::Art::Automat && geräte[g].rahmen.adjusted(-40, -40, 40, 40).intersects(geräte[t].rahmen))
                gewicht[t] = gewicht[g];
    }
    using A = Hydraulik::Art;
    const QList<QPair<const char*, A>> arten{
        {"generator", A::Erzeuger},          {"pressure limiter", A::Druckbegrenzer},
        {"low-water protection", A::Wassermangelsicherung}, {"expansion trap", A::Entspannungstopf},
        {"intermediate vessel", A::Zwischengefäß}, {"automat", A::Automat},
        {"vessel", A::Gefäß},                {"make-up", A::Nachspeisung},
        {"safety valve", A::Sicherheitsventil}, {"dirt separator", A::Schlammabscheider},
        {"system separator", A::Systemtrenner}, {"air vent", A::Entlüfter}};
    QMap<QString, int> n;
    for (const auto& [name, art] : arten) {
        int summe = 0;
        for (qsizetype g = 0; g < geräte.size(); ++g)
            summe += geräte[g].art == art ? gewicht[g] : 0;
        n[QString::fromLatin1(name)] = summe;
    }
    return n;
}

// Takes an expected label out of the drawing's labels: the first that hier accepts, one nearest to
// a device of kind art before any other; names it where it is missing or stands at another kind
// of device.
void NimmSchild(QList<Hydraulik::Schild>& ist, const QString& was, const QString& text, const QString& wo,
                std::optional<Hydraulik::Art> art, const std::function<bool(const Hydraulik::Schild&)>& hier, QStringList& f)
{
    auto gefunden = std::find_if(ist.begin(), ist.end(), [&](const Hydraulik::Schild& n) { return hier(n) && (!art || n.art == *art); });
    if (gefunden == ist.end())
        gefunden = std::find_if(ist.begin(), ist.end(), hier);
    if (gefunden == ist.end()) {
        f << QStringLiteral("no %1 \"%2\" at %3").arg(was, text, wo);
        return;
    }
    if (art && gefunden->art != *art)
        f << QStringLiteral("%1 \"%2\" at %3 nearest to a device of kind %4, not %5")
                 .arg(was, text, wo).arg(int(gefunden->art)).arg(int(*art));
    ist.erase(gefunden);
}

// The labels the design's sizes give, each at its own device: every generator's output, each dirt
// separator's article, each generator's own vessel and intermediate vessel, or where its vessel
// could not be designed the note in its place, each generator's safety valves and expansion traps
// with their size and their count, cooling's safety valve at the first chiller, the make-up
// automat's article and count. The drawing has each of them, in that generator's column, nearest
// to a device of that kind; no label names a count the design did not choose.
QStringList Schildfehler(const Entwurf& a, const Hydraulik& h)
{
    using A = Hydraulik::Art;
    struct Soll {
        QString text;
        std::optional<A> art;  // none: a note that stands for no device
        int erzeuger;
    };
    QList<Soll> soll;
    const QList<int> erzeuger = a.Erzeuger();
    const bool kreis = a.art == u"He" || a.art == u"Kü";
    // a device drawn once for several
    const auto mitAnzahl = [&](const QString& nr, int anzahl, A art, int k) {
        if (nr.isEmpty() || anzahl < 1)
            return;
        soll << Soll{Dxftext(nr), art, k};
        if (anzahl > 1)
            soll << Soll{QStringLiteral("%1 x").arg(anzahl), art, k};
    };
    if (a.art == u"Kü")
        mitAnzahl(a.artikel("m_Zub_SichVentil_ArtNr"), a.ganz("m_Zub_SichVentil_Anz"), A::Sicherheitsventil, 0);
    if (a.art == u"Tr" || a.art == u"So")
        mitAnzahl(a.artikel("m_Zub_SichVentil_ArtNr"), 1, A::Sicherheitsventil, -1);
    // (the compact make-up set names its type)
    if (kreis && a.ganz("m_Zub_Nachspeisung") == 4)
        mitAnzahl(a.artikel("m_Zub_Nachspeise_ArtNr"), 1, A::Nachspeisung, -1);
    if (kreis && a.ganz("m_Zub_Nachspeisung") == 3) {
        mitAnzahl(a.artikel("m_Zub_Nachspeise_ArtNr"), a.ganz("m_Zub_Nachspeise_Anz"), A::Nachspeisung, -1);
        // (one the design could not provide keeps its count)
        if (a.artikel("m_Zub_Nachspeise_ArtNr").isEmpty() && a.ganz("m_Zub_Nachspeise_Anz") > 1)
            soll << Soll{QStringLiteral("%1 x").arg(a.ganz("m_Zub_Nachspeise_Anz")), A::Nachspeisung, -1};
    }
    for (int k = 0; k < erzeuger.size(); ++k) {
        const int i = erzeuger[k];
        soll << Soll{QString::number(std::lround(a.Leistung(i))) + QStringLiteral(" kW"), A::Erzeuger, k};
        if (a.art == u"He") {
            const int ventile = a.ganz("m_Zub_SichVentil_Anz_m_value", i);
            mitAnzahl(a.artikel("m_Zub_SichVentil_ArtNr_m_value", i), ventile, A::Sicherheitsventil, k);
            // one trap for each valve
            mitAnzahl(a.artikel("m_Zub_EntspGefäß_ArtNr_m_value", i), ventile, A::Entspannungstopf, k);
        }
        const QString sa = a.artikel("m_Zub_Schlamm_ArtNr_m_value", i);
        if (kreis && a.ganz("m_Zub_Schlamm_Anordnung") == 2 && !sa.isEmpty() && a.MitLeistung().contains(i))
            soll << Soll{Dxftext(sa), A::Schlammabscheider, k};
        if (!a.Einzeln())
            continue;
        const QString gefäß = a.artikel("m_Einzel_GefässArtNr_m_value", i);
        const QString vorlage = a.artikel("m_Zub_VorlBehEinz_ArtNr_m_value", i);
        if (gefäß.isEmpty()) {
            soll << Soll{QStringLiteral("MAG nicht"), std::nullopt, k} << Soll{QStringLiteral("ausgelegt"), std::nullopt, k};
            continue;
        }
        soll << Soll{Dxftext(gefäß), A::Gefäß, k};
        if (!vorlage.isEmpty())
            soll << Soll{Dxftext(vorlage), A::Zwischengefäß, k};
    }
    if (kreis && a.ganz("m_Zub_Schlamm_Anordnung") == 1 && !a.artikel("m_Zub_Schlamm_ArtNr_m_value", 1).isEmpty())
        soll << Soll{Dxftext(a.artikel("m_Zub_Schlamm_ArtNr_m_value", 1)), A::Schlammabscheider, -1};

    QList<Hydraulik::Schild> ist = h.Schilder();
    QStringList f;
    for (const Soll& s : soll) {
        const QString wo = s.erzeuger < 0 ? QStringLiteral("the main circuit") : QStringLiteral("generator %1").arg(s.erzeuger + 1);
        NimmSchild(ist, QStringLiteral("label"), s.text, wo, s.art, [&](const Hydraulik::Schild& n) {
            return n.text.compare(s.text, Qt::CaseInsensitive) == 0 && n.erzeuger == s.erzeuger;
        }, f);
    }
    static const QRegularExpression anzahl(QStringLiteral("^\\d+\\s*(x|×|Stck)"), QRegularExpression::CaseInsensitiveOption);
    // (the drinking-water, pressure-boosting and solar plants name their vessels' count at their one
    // vessel symbol)
    // (the lower row's vessels and automats name their count where they are drawn once for
    // several: the devices' counts check those)
    for (const Hydraulik::Schild& n : ist)
        if (kreis && n.text.contains(anzahl) && n.art != A::Gefäß && n.art != A::Automat)
            f << QStringLiteral("label \"%1\" names a count the design did not choose").arg(n.text);
    return f;
}

// The note a missing part carries, and the kind of device it stands at (none: a note that
// stands for no device).
struct Notizsoll {
    QString text;
    std::optional<Hydraulik::Art> art;
};
std::optional<Notizsoll> Notizvon(const Entwurf& a, Fehlteile::Teil teil)
{
    using T = Fehlteile::Teil;
    using A = Hydraulik::Art;
    using Soll = Notizsoll;
    switch (teil) {
        case T::Hauptgefäß:
            // (an automat's control vessel is drawn within the automat; an automat without a
            // count of control vessels has none, the bills order its vessels alone)
            return Soll{QStringLiteral("MAG nicht ausgelegt"), a.Automat() && a.ganz("m_SteuerbehAnzahl") >= 1 ? A::Automat : A::Gefäß};
        case T::Einzelgefäß:
            return Soll{QStringLiteral("MAG nicht ausgelegt"), std::nullopt};
        case T::Sicherheitsventil:
            return Soll{QStringLiteral("SV nicht ausgelegt"), A::Sicherheitsventil};
        case T::Entspannungsgefäß:
            return Soll{QStringLiteral("ET nicht ausgelegt"), A::Entspannungstopf};
        case T::KappenventilErzeuger:
            return Soll{QStringLiteral("KV nicht ausgelegt"), std::nullopt};
        case T::VorlagebehälterEinzel:
            return Soll{QStringLiteral("VB nicht ausgelegt"), A::Zwischengefäß};
        case T::Vorlagebehälter:
            return Soll{a.art == u"So" ? QStringLiteral("VB nicht ausgelegt") : QStringLiteral("Vorschaltgefäß nicht ausgelegt"),
                        A::Zwischengefäß};
        case T::Beistellbehälter:
            return Soll{QStringLiteral("Beistellgefäß nicht ausgelegt"), A::Gefäß};
        case T::Sammelleitung:
            return Soll{QStringLiteral("Sammelleitung nicht ausgelegt"), std::nullopt};
        case T::KappenventileBehälter:
            // (one note for the cap valves of all vessels: it stands for none of them)
            return Soll{QStringLiteral("KV nicht ausgelegt"), std::nullopt};
        case T::Steuermodul:
            return Soll{QStringLiteral("Modul nicht ausgelegt"), A::Automat};
        case T::Schlammabscheider:
            return Soll{QStringLiteral("SA nicht ausgelegt"), A::Schlammabscheider};
        case T::Nachspeisung:
            // (the make-up's name, its second line saying so)
            if (a.art != u"He" && a.art != u"Kü")
                return std::nullopt;
            switch (a.ganz("m_Zub_Nachspeisung")) {
                case 1:
                case 3:
                case 4:
                    return Soll{QStringLiteral("Nachspeisung nicht ausgelegt"), A::Nachspeisung};
                case 2:
                    return Soll{QStringLiteral("Nachspeisepumpe nicht ausgelegt"), A::Nachspeisung};
                default:
                    return std::nullopt;
            }
        case T::Systemtrenner:
            // (built into the modular automat or the make-up automat it serves, its note by the
            // separator, not by the automat around it)
            if (a.art != u"He" && a.art != u"Kü")
                return std::nullopt;
            return Soll{QStringLiteral("Systemtrenner nicht ausgelegt"), A::Systemtrenner};
        case T::Nachspeiseanschluss:
            // (the make-up automat's inlet without a separator: its note by the inlet's open end,
            // under the automat's name)
            if (a.art != u"He" && a.art != u"Kü")
                return std::nullopt;
            return Soll{QStringLiteral("Anschluss nicht ausgelegt"), A::OffenesEnde};
        case T::Absorptionsabscheider:
        case T::Zentrifugalabscheider:
        case T::Lufttopf:
        case T::Entlüftung:
            // (one symbol, and one note, for the vents of every family)
            return Soll{QStringLiteral("LA nicht ausgelegt"), A::Entlüfter};
        case T::Wassermangelsicherung:
            return Soll{QStringLiteral("WMS nicht ausgelegt"), A::Wassermangelsicherung};
        case T::Mindestdruckbegrenzer:
            return Soll{QStringLiteral("min nicht ausgelegt"), A::Druckbegrenzer};
        case T::Höchstdruckbegrenzer:
            return Soll{QStringLiteral("max nicht ausgelegt"), A::Druckbegrenzer};
        case T::Zusatzkompressor:
        case T::Beistellanschluss:
        case T::Membranbruchsensor:
        case T::Steuerungszubehör:
        case T::SchlammabscheiderIsolierung:
            // (drawn by no symbol of their own: the texts name them)
            return std::nullopt;
    }
    return std::nullopt;
}

// A count a symbol carries: "3 x".
bool IstAnzahl(const QString& text)
{
    static const QRegularExpression anzahl(QStringLiteral("^\\d+ x$"), QRegularExpression::CaseInsensitiveOption);
    return anzahl.match(text).hasMatch();
}

// The drawing's notes: each the label of its last line ("ausgelegt") with the whole note as its
// text, and the labels it is read from. Where the last line does not name the part, the line
// written before it does (the note's first line, or the title of the symbol it marks; a count
// the symbol carries stands between them).
struct Notiz {
    Hydraulik::Schild schild;
    QList<qsizetype> zeilen;
};
QList<Notiz> Notizen(const QList<Hydraulik::Schild>& schilder)
{
    QList<Notiz> notizen;
    for (qsizetype k = 0; k < schilder.size(); ++k) {
        Notiz n{schilder[k], {k}};
        if (!n.schild.text.endsWith(QStringLiteral("ausgelegt")))
            continue;
        for (qsizetype vor = k - 1; (n.schild.text == u"ausgelegt" || n.schild.text == u"nicht ausgelegt") && vor >= 0; --vor) {
            n.zeilen << vor;
            if (!IstAnzahl(schilder[vor].text))
                n.schild.text = schilder[vor].text + u' ' + n.schild.text;
        }
        notizen << n;
    }
    return notizen;
}

// Each label stands by its own symbol: two labels of different devices in one column (across half
// the narrower) keep a clear gap of two heights of the taller one, more than the pitch of a note's
// lines (a line and two thirds), so that a reader never reads them as lines of one label; or a pipe
// runs between them across the column. A label belongs to the device nearest to it; a note is a
// label of its own, that may stand by the labels of devices of its own kind (the trap's title in it,
// the vessels' labels above the note of their cap valves). (The names of the plant's open ends stand
// at a pipe's end, not by a symbol: a tank's label may lie nearest to one.)
QStringList Nachbarschildfehler(const Entwurf& a, const Hydraulik& h, const QList<Entity>& ents, qsizetype rahmenAb)
{
    const QList<Hydraulik::Schild> schilder = h.Schilder();
    QHash<QString, std::optional<Hydraulik::Art>> art;
    for (int t = 0; t <= int(Fehlteile::LetzterTeil); ++t)
        if (const std::optional<Notizsoll> soll = Notizvon(a, Fehlteile::Teil(t)))
            art[soll->text] = soll->art;
    if (Fehlend(a).fehlt(Fehlteile::Teil::KappenventileBehälter))
        art[QStringLiteral("KV nicht ausgelegt")] = Hydraulik::Art::Gefäß;
    // each label's device, note and, for a note's line, the kind of device the note may stand by
    QList<int> gerät, notiz;
    QList<std::optional<Hydraulik::Art>> eigen(schilder.size());
    for (const Hydraulik::Schild& s : schilder) {
        gerät << s.gerät;
        notiz << -1;
    }
    const QList<Notiz> notizen = Notizen(schilder);
    for (int n = 0; n < notizen.size(); ++n) {
        for (qsizetype z : notizen[n].zeilen) {
            gerät[z] = -1;
            notiz[z] = n;
            eigen[z] = art.value(notizen[n].schild.text);
        }
    }
    QList<QLineF> rohre;
    for (qsizetype i = 0; i < rahmenAb; ++i)
        if (Rohr(ents[i]))
            rohre << QLineF(ents[i].punkte[0], ents[i].punkte[1]);
    QStringList f;
    for (qsizetype i = 0; i < schilder.size(); ++i)
        for (qsizetype j = i + 1; j < schilder.size(); ++j) {
            const Hydraulik::Schild &s = schilder[i], &t = schilder[j];
            const auto amEnde = [](const Hydraulik::Schild& x) {
                return x.art == Hydraulik::Art::OffenesEnde || x.art == Hydraulik::Art::Frischwasser;
            };
            if ((notiz[i] < 0 && amEnde(s)) || (notiz[j] < 0 && amEnde(t)) || (notiz[i] >= 0 && notiz[i] == notiz[j]) || (gerät[i] >= 0 && gerät[i] == gerät[j])
                || (eigen[i] && notiz[j] < 0 && t.art == *eigen[i]) || (eigen[j] && notiz[i] < 0 && s.art == *eigen[j]))
                continue;
            const double links = std::max(s.fläche.left(), t.fläche.left()), rechts = std::min(s.fläche.right(), t.fläche.right());
            if (rechts - links < 0.5 * std::min(s.fläche.width(), t.fläche.width()))
                continue;
            // (drawing units: y up, a box from its base line up)
            const QRectF& unten = s.fläche.top() < t.fläche.top() ? s.fläche : t.fläche;
            const QRectF& oben = s.fläche.top() < t.fläche.top() ? t.fläche : s.fläche;
            if (oben.top() - unten.bottom() >= 2 * std::max(s.fläche.height(), t.fläche.height()))
                continue;
            const double mitte = (links + rechts) / 2;
            const bool getrennt = std::any_of(rohre.begin(), rohre.end(), [&](const QLineF& r) {
                return r.y1() == r.y2() && r.y1() > unten.bottom() && r.y1() < oben.top()
                       && std::min(r.x1(), r.x2()) <= mitte && std::max(r.x1(), r.x2()) >= mitte;
            });
            if (!getrennt)
                f << QStringLiteral("label \"%1\" stands on the label \"%2\" of another device")
                         .arg(notiz[i] >= 0 ? notizen[notiz[i]].schild.text : s.text,
                              notiz[j] >= 0 ? notizen[notiz[j]].schild.text : t.text);
        }
    f.removeDuplicates();
    return f;
}

// The kind of symbol a missing part's note marks: the device its note names, a cap valve for the
// notes of cap valves; none where the part has no symbol of its own.
std::optional<Hydraulik::Art> Notizsymbol(const Entwurf& a, Fehlteile::Teil teil)
{
    if (teil == Fehlteile::Teil::KappenventilErzeuger || teil == Fehlteile::Teil::KappenventileBehälter)
        return Hydraulik::Art::Kappenventil;
    const std::optional<Notizsoll> soll = Notizvon(a, teil);
    return soll ? soll->art : std::nullopt;
}

// The gap between two boxes, and the way across it: from the point of p nearest to q to the point
// of q nearest to p (the middle of their common stretch where they overlap along an axis).
double Kastenabstand(const QRectF& p, const QRectF& q)
{
    const double dx = std::max({q.left() - p.right(), 0.0, p.left() - q.right()});
    const double dy = std::max({q.top() - p.bottom(), 0.0, p.top() - q.bottom()});
    return std::hypot(dx, dy);
}
QLineF Kastenweg(const QRectF& p, const QRectF& q)
{
    const auto achse = [](double p1, double p2, double q1, double q2) -> std::pair<double, double> {
        if (p2 < q1)
            return {p2, q1};
        if (q2 < p1)
            return {p1, q2};
        const double m = (std::max(p1, q1) + std::min(p2, q2)) / 2;
        return {m, m};
    };
    const auto [px, qx] = achse(p.left(), p.right(), q.left(), q.right());
    const auto [py, qy] = achse(p.top(), p.bottom(), q.top(), q.bottom());
    return QLineF(px, py, qx, qy);
}

// The notes the record asks of the drawing, one for each part it names missing; a modular
// automat's separator's at each unit drawn (units side by side, each with its own; a make-up set's
// built-in separator is the set's).
QList<Fehlteile::Eintrag> Notizeinträge(const Entwurf& a, const Fehlend& fehlend, const Hydraulik& h)
{
    const auto einheiten = std::count_if(h.Geräte().begin(), h.Geräte().end(),
                                         [](const Hydraulik::Gerät& g) { return g.art == Hydraulik::Art::Automat; });
    const bool jeEinheit = (a.art == u"He" || a.art == u"Kü") && a.ganz("m_Zub_Nachspeisung") != 3;
    QList<Fehlteile::Eintrag> einträge;
    for (const Fehlteile::Eintrag& e : fehlend.liste()) {
        const qsizetype mal = e.teil == Fehlteile::Teil::Systemtrenner && jeEinheit ? std::max<qsizetype>(einheiten, 1) : 1;
        for (qsizetype k = 0; k < mal; ++k)
            einträge << e;
    }
    return einträge;
}

// Each part the plant misses carries its note in its place: in its generator's column (a
// generator's part, for its cap valve the column of the valve nearest to it), nearest to a device
// of its kind where it has a symbol; and the drawing has no other note.
QStringList Fehlteilfehler(const Entwurf& a, const Hydraulik& h)
{
    using T = Fehlteile::Teil;
    const QList<Hydraulik::Schild> schilder = h.Schilder();
    QList<Hydraulik::Schild> notizen;
    for (const Notiz& n : Notizen(schilder))
        notizen << n.schild;
    QStringList f;
    const QList<int> erzeuger = a.Erzeuger();
    const Fehlend fehlend(a);
    for (const Fehlteile::Eintrag& e : Notizeinträge(a, fehlend, h)) {
        // (the parts the drawing has no symbol for: an automat's second compressor, a separator's
        // insulation)
        if (e.teil == T::Zusatzkompressor || e.teil == T::SchlammabscheiderIsolierung)
            continue;
        const std::optional<Notizsoll> soll = Notizvon(a, e.teil);
        if (!soll) {
            f << QStringLiteral("part %1 has no note to look for").arg(int(e.teil));
            continue;
        }
        const Notizsoll& s = *soll;
        // a generator's part in its column; the vessels' cap valves of heating and cooling in the
        // lower row, with the vessels; the plant's other parts anywhere
        int spalte = e.erzeuger > 0 ? int(erzeuger.indexOf(e.erzeuger)) : -2;
        if (e.teil == T::KappenventileBehälter && (a.art == u"He" || a.art == u"Kü"))
            spalte = -1;
        const QString wo = e.erzeuger > 0 ? QStringLiteral("generator %1").arg(e.erzeuger) : QStringLiteral("the plant");
        // a generator's cap valve: its note stands in the column of the valve nearest to it (that
        // it stands by the cap valve, Notizortfehler checks)
        const bool amVentil = e.teil == T::KappenventilErzeuger;
        const auto spalteVon = [&](const Hydraulik::Schild& n) {
            return !amVentil ? n.erzeuger : n.ventil >= 0 ? h.Erzeugerspalte(n.ventil) : -1;
        };
        NimmSchild(notizen, QStringLiteral("note"), s.text, wo, s.art, [&](const Hydraulik::Schild& n) {
            return n.text == s.text && (spalte == -2 || spalteVon(n) == spalte);
        }, f);
    }
    for (const Hydraulik::Schild& n : notizen)
        f << QStringLiteral("note \"%1\" (generator column %2) names no missing part").arg(n.text).arg(n.erzeuger);
    return f;
}

// The cap valves of the lower row above its vessel or automat v, on the device's line up to the
// header the row hangs from (the header runs at most 170 drawing units above a vessel's top, the
// make-up above it farther up; the shut-off in the expansion line above the row is not one).
int KappenventileÜber(const Hydraulik& h, int v)
{
    constexpr double UnterhalbDesSammlers = 200;
    const Hydraulik::Gerät& gerät = h.Geräte()[v];
    int n = 0;
    for (int kv = 0; kv < h.Geräte().size(); ++kv)
        if (const Hydraulik::Gerät& k = h.Geräte()[kv]; k.art == Hydraulik::Art::Kappenventil && !h.Oben(kv)
            && k.rahmen.center().x() > gerät.rahmen.left() && k.rahmen.center().x() < gerät.rahmen.right()
            && k.rahmen.top() > gerät.rahmen.top() && k.rahmen.top() < gerät.rahmen.bottom() + UnterhalbDesSammlers)
            ++n;
    return n;
}

// Each generator's cap valves in the generators' row: as many in its column as the design orders
// for it (a heating's article row, or the record names it missing: under total protection the one
// in its return, under single protection its own vessel's), whatever the protection; a cooling
// orders none for its chillers.
QStringList Kappenventilfehler(const Entwurf& a, const Hydraulik& h)
{
    if (a.art != u"He" && a.art != u"Kü")
        return {};
    const Fehlend fehlteile(a);
    const QList<int> erzeuger = a.Erzeuger();
    QStringList f;
    for (int k = 0; k < erzeuger.size(); ++k) {
        const int i = erzeuger[k];
        const int bestellt = a.art == u"He" && (!a.artikel("m_Zub_KappV_Erz_ArtNr_m_value", i).isEmpty() ||
                                                 fehlteile.fehlt(Fehlteile::Teil::KappenventilErzeuger, i));
        int gezeichnet = 0;
        for (int g = 0; g < h.Geräte().size(); ++g)
            gezeichnet += h.Geräte()[g].art == Hydraulik::Art::Kappenventil && h.Erzeugerspalte(g) == k;
        if (gezeichnet != bestellt)
            f << QStringLiteral("%1 cap valves at generator %2, %3 ordered").arg(gezeichnet).arg(i).arg(bestellt);
    }
    // The vessels' cap valves in the lower row: one above each vessel and automat the design
    // provides whose group orders them (the article database's count per vessel) where the design
    // ordered any, none above one it could not provide, which they would serve alone.
    const int g = a.ganz("m_GefaessGruppe");
    const bool bestellt = a.ganz("m_Zub_KappV_Beh_Anz") > 0;
    for (int v = 0; v < h.Geräte().size(); ++v) {
        const Hydraulik::Gerät& gerät = h.Geräte()[v];
        if ((gerät.art != Hydraulik::Art::Gefäß && gerät.art != Hydraulik::Art::Automat) || h.Oben(v))
            continue;
        const bool beistell = gerät.art == Hydraulik::Art::Gefäß && a.Automat();
        const bool soll = bestellt && (beistell ? !fehlteile.fehlt(Fehlteile::Teil::Beistellbehälter)
                                                      && wasserschema::MitKappenventil(Beistellgruppe(g))
                                                : !fehlteile.fehlt(Fehlteile::Teil::Hauptgefäß) && wasserschema::MitKappenventil(g));
        const int oben = KappenventileÜber(h, v);
        if (oben != int(soll))
            f << QStringLiteral("%1 cap valves above a%2 %3 of group %4, %5 ordered")
                     .arg(oben)
                     .arg(beistell ? QStringLiteral("n add-on vessel")
                          : gerät.art == Hydraulik::Art::Automat ? QStringLiteral("n automat") : QStringLiteral(" vessel"))
                     .arg(fehlteile.fehlt(beistell ? Fehlteile::Teil::Beistellbehälter : Fehlteile::Teil::Hauptgefäß)
                              ? QStringLiteral("that could not be designed") : QStringLiteral("designed"))
                     .arg(g)
                     .arg(int(soll));
    }
    return f;
}

// The cap valve of a drinking-water, pressure-boosting or solar plant's vessels: drawn where the
// design provides the vessel and its group orders one, not where it could not provide the vessel.
QStringList Eigenkappenfehler(const Entwurf& a, const Hydraulik& h)
{
    if (a.art != u"Tr" && a.art != u"Dr" && a.art != u"So")
        return {};
    // (the solar plant's line always takes one: every solar group orders it)
    const int soll = !Fehlend(a).fehlt(Fehlteile::Teil::Hauptgefäß) && a.ganz("m_Zub_KappV_Beh_Anz") > 0
                     && (a.art == u"So" || wasserschema::MitKappenventil(a.ganz("m_GefaessGruppe")));
    const int gezeichnet = h.Anzahl(Hydraulik::Art::Kappenventil);
    if (gezeichnet != soll)
        return {QStringLiteral("%1 cap valves drawn, %2 ordered").arg(gezeichnet).arg(soll)};
    return {};
}

// A cap valve serves its vessel alone: above an automat's add-on vessels or the intermediate
// vessel in the lower row that the design could not provide none is drawn, as none is supplied.
QStringList Fehlkappenfehler(const Entwurf& a, const Hydraulik& h)
{
    if (a.art != u"He" && a.art != u"Kü")
        return {};
    const Fehlend fehlend(a);
    QStringList f;
    for (int g = 0; g < h.Geräte().size(); ++g) {
        const Hydraulik::Gerät& v = h.Geräte()[g];
        const bool beistell = v.art == Hydraulik::Art::Gefäß && a.Automat() && fehlend.fehlt(Fehlteile::Teil::Beistellbehälter);
        const bool vorlage = v.art == Hydraulik::Art::Zwischengefäß && fehlend.fehlt(Fehlteile::Teil::Vorlagebehälter);
        if (h.Erzeugerspalte(g) >= 0 || (!beistell && !vorlage))
            continue;
        // (a cap valve of the lower row, on the vessel's own line)
        for (int kv = 0; kv < h.Geräte().size(); ++kv)
            if (const Hydraulik::Gerät& k = h.Geräte()[kv]; k.art == Hydraulik::Art::Kappenventil && h.Erzeugerspalte(kv) < 0
                && k.rahmen.center().x() > v.rahmen.left() && k.rahmen.center().x() < v.rahmen.right()
                && k.rahmen.top() > v.rahmen.top())
                f << QStringLiteral("a cap valve above the %1 that could not be designed")
                         .arg(beistell ? QStringLiteral("add-on vessel") : QStringLiteral("intermediate vessel"));
    }
    return f;
}

// The modular automat's separator carries the name of its kind, which names what is supplied: at
// each unit drawn where the design provides the separator, at none where it could not (its note
// says so there).
QStringList Trennernamenfehler(const Entwurf& a, const Hydraulik& h)
{
    const bool geliefert = (a.art == u"He" || a.art == u"Kü") && a.ganz("m_GefaessGruppe") == 14
                           && a.ganz("m_Zub_Systemtrenner") == 1 && a.ganz("m_Zub_Nachspeisung") != 3
                           && a.ganz("m_Zub_Nachspeise_Anz") > 0 && !Fehlend(a).fehlt(Fehlteile::Teil::Systemtrenner);
    const QList<Hydraulik::Gerät>& geräte = h.Geräte();
    const auto einheiten = std::count_if(geräte.begin(), geräte.end(),
                                         [](const Hydraulik::Gerät& g) { return g.art == Hydraulik::Art::Automat; });
    const QList<Hydraulik::Schild> schilder = h.Schilder();
    const auto namen = std::count_if(schilder.begin(), schilder.end(),
                                     [](const Hydraulik::Schild& n) { return n.text == u"Systemtrenner BA"; });
    if (namen == (geliefert ? einheiten : 0))
        return {};
    return {QStringLiteral("%1 separator names at %2 units, the separator %3").arg(namen).arg(einheiten)
                .arg(geliefert ? QStringLiteral("supplied") : QStringLiteral("not supplied"))};
}

// The article list in the title block names each article the design counts (pressure
// maintenance, make-up, intermediate vessel) with its count.
// The articles the drawing's list names, as the design orders them: each part the plant has (not
// one whose article the design left blank or the article data no longer hold), with its count.
QStringList Artikelstreifen(const Entwurf& a)
{
    QStringList soll;
    const auto dazu = [&](int n, const QString& nr) {
        if (!nr.isEmpty() && n > 0)
            soll << QStringLiteral("%1 Stck %2").arg(n).arg(Dxftext(nr)).toUpper();
    };
    const bool kreis = a.art == u"He" || a.art == u"Kü";
    if (kreis && a.ganz("m_Zub_Nachspeisung") != 0)
        dazu(a.ganz("m_Zub_Nachspeise_Anz"), a.artikel("m_Zub_Nachspeise_ArtNr"));
    if (kreis && a.Automat()) {
        const int steuer = a.ganz("m_SteuerbehAnzahl");
        dazu(steuer, a.artikel("m_GefaessArtNr"));
        dazu(steuer, a.artikel("m_KomprPumpeArtNr"));
        dazu(1, a.artikel("m_ZusKomprPumpeArtNr"));
        dazu(a.ganz("m_GefaessAnzahl") - steuer, a.artikel("m_BeistellArtNr"));
    } else {
        dazu(a.ganz("m_GefaessAnzahl"), a.artikel("m_GefaessArtNr"));
    }
    if (a.art == u"He")
        dazu(1, a.artikel("m_Zub_Vorlagebeh_ArtNr"));
    if (a.art == u"So" && a.ganz("m_Zub_MitVorlagebehälter") == 1)
        dazu(1, a.artikel("m_Zub_Vorlagebeh_ArtNr"));
    soll.sort();
    return soll;
}

QStringList Artikellistenfehler(const Entwurf& a, const QList<Entity>& ents)
{
    const QStringList soll = Artikelstreifen(a);
    QStringList ist;
    for (const Entity& e : ents)
        if (e.art == u"TEXT" && e.text.contains(QStringLiteral(" STCK ")))
            ist << e.text.split(QStringLiteral(", "));
    ist.sort();
    return soll == ist ? QStringList() : QStringList{QStringLiteral("article list [%1], designed [%2]").arg(ist.join(u'|'), soll.join(u'|'))};
}

// ISO 3098's smallest lettering: the height of the capitals on paper, in millimetres.
constexpr double Mindestversalhöhe = 1.8;
// The narrowest a label of the DXF file may be set, as its width factor: below it a reader finds
// the letters cramped, two-thirds of the window's.
constexpr double KleinsterBreitenfaktor = 0.8;

// The independent reader's check of DXF files and their entity streams (pairs of paths).
QStringList DXFPrüfung(const QStringList& dateien)
{
    return QStringList{QStringLiteral("--breitenfaktor=%1").arg(KleinsterBreitenfaktor)} + dateien;
}

// The measures of the labels' font, in thousandths of its size.
QFontMetricsF Schriftmaße()
{
    QFont f(QString::fromLatin1(Schemazeichner::Schriftname));
    f.setPixelSize(1000);
    return QFontMetricsF(f);
}

// The plant's labels whose capitals are lower on paper than the smallest lettering: a printer
// takes a font's points as 1/72 inch.
QStringList Lesbarkeitsfehler(const QList<Strich>& striche, qsizetype anzahl)
{
    const double versalJePunkt = Schriftmaße().capHeight() / 1000;
    QStringList f;
    for (qsizetype k = 0; k < anzahl && k < striche.size(); ++k) {
        const Strich& s = striche[k];
        const double mm = s.punkte * versalJePunkt * 25.4 / 72;
        if (s.art == Strich::Text && !s.text.trimmed().isEmpty() && mm < Mindestversalhöhe)
            f << QStringLiteral("\"%1\" %2 mm").arg(s.text).arg(mm, 0, 'f', 2);
    }
    return f;
}

// The whole box a label's glyphs take in the labels' font (capitals, ascenders, descenders,
// accents), found in the cell the surface measured for it; widened on each side by luft times the
// capitals' height.
QRectF Glyphenkasten(const Strich& s, double luft)
{
    const QFontMetricsF m = Schriftmaße();
    const double k = s.fläche.height() / m.height();
    const double rand = m.capHeight() * k * luft;
    const QRectF g = m.tightBoundingRect(s.text);
    return QRectF(s.fläche.x() + g.x() * k, s.fläche.y() + (m.ascent() + g.y()) * k, g.width() * k, g.height() * k)
        .adjusted(-rand, -rand, rand, rand);
}

// Labels that lie on each other or touch where the surface draws them: their glyph boxes, each
// line of a note on its own, keep a gap of a fifth of the capitals' height.
QStringList Überdeckungsfehler(const QList<Strich>& striche)
{
    QList<QPair<QString, QRectF>> texte;
    for (const Strich& s : striche)
        if (s.art == Strich::Text && !s.text.trimmed().isEmpty())
            texte.append(qMakePair(s.text, Glyphenkasten(s, 0.1)));
    QStringList f;
    for (qsizetype i = 0; i < texte.size(); ++i)
        for (qsizetype j = i + 1; j < texte.size(); ++j)
            if (texte[i].second.intersects(texte[j].second))
                f << QStringLiteral("\"%1\" on \"%2\"").arg(texte[i].first, texte[j].first);
    return f;
}

// Whether a line or circle the surface drew enters a box (an arc counts by the outline its symbol
// draws around it).
bool Durchquert(const Strich& l, const QRectF& r)
{
    if (l.art == Strich::Linie) {
        const QLineF linie(l.a, l.b);
        const QList<QLineF> kanten{{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                   {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
        return r.contains(l.a) || r.contains(l.b) || std::any_of(kanten.begin(), kanten.end(), [&](const QLineF& k) {
                   return linie.intersects(k) == QLineF::BoundedIntersection;
               });
    }
    if (l.art == Strich::Kreis) {
        // the box's nearest point inside the circle, its farthest corner outside
        const QPointF nächster(std::clamp(l.a.x(), r.left(), r.right()), std::clamp(l.a.y(), r.top(), r.bottom()));
        double fernste = 0;
        for (const QPointF& ecke : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            fernste = std::max(fernste, QLineF(l.a, ecke).length());
        return QLineF(l.a, nächster).length() < l.r && l.r < fernste;
    }
    return false;
}

// Labels that a line or circle the surface drew runs through: a symbol's outline (its own one too,
// which a label inside it must keep within), a pipe or the frame, against the label's glyph box.
QStringList Umrissfehler(const QList<Strich>& striche)
{
    QStringList f;
    for (const Strich& s : striche) {
        if (s.art != Strich::Text || s.text.trimmed().isEmpty())
            continue;
        const QRectF r = Glyphenkasten(s, 0);
        for (const Strich& l : striche)
            if (Durchquert(l, r)) {
                f << QStringLiteral("label \"%1\" crossed by the %2 at %3 %4")
                         .arg(s.text, l.art == Strich::Linie ? QStringLiteral("line") : QStringLiteral("circle"))
                         .arg(l.a.x(), 0, 'f', 1).arg(l.a.y(), 0, 'f', 1);
                break;
            }
    }
    return f;
}

// How much farther than its own symbol every other symbol stands from a note: a twentieth farther,
// no tie a reader could settle either way. (A cap valve and the intermediate vessel it shuts off
// stand side by side, a note wider than the gap between the valve and its generator's pipe; their
// notes keep no larger margin.)
constexpr double Notizabstandsfaktor = 1.05;
// The gap a note's glyphs keep from every line and outline drawn, in heights of its capitals: a
// descender that nearly meets a pipe reads as touching it.
constexpr double Notizluft = 0.35;

// Each note a missing part carries, read where a surface draws it (picture units), as a reader
// reads it: the note is all its lines (a title of the symbol it continues included), each line
// the box its glyphs take; its distance to a symbol is that of its nearest line to the symbol's
// outline. The symbol of the part's kind nearest to it (in the generator's column for a
// generator's part, in the lower row for the vessels' cap valves of heating and cooling) is the
// one it stands by, and every other symbol of the drawing (valves, open ends, devices of other
// kinds or columns) stands Notizabstandsfaktor times as far from it or farther. A note for several
// parts drawn as one symbol stands by that one symbol; the note for the cap valves of all vessels
// by one of them. The way from the note to its symbol crosses no pipe but those the symbol sits
// in: the note stands on the symbol's side of every other pipe. No line a note adds (any note,
// with a symbol or without) comes nearer than Notizluft capitals' heights to a line or circle the
// surface drew for the plant.
QStringList Notizortfehler(const Entwurf& a, const Hydraulik& h, const QList<Entity>& ents, qsizetype rahmenAb,
                           const QList<Strich>& striche)
{
    const auto abbild = [](const QRectF& r) {
        const double m = Schaltschemalauf::mass_stab;
        return QRectF(QPointF(r.left() * m, Schaltschemalauf::Bildhöhe - r.bottom() * m),
                      QPointF(r.right() * m, Schaltschemalauf::Bildhöhe - r.top() * m));
    };
    const auto punkt = [](QPointF p) {
        return QPointF(p.x() * Schaltschemalauf::mass_stab, Schaltschemalauf::Bildhöhe - p.y() * Schaltschemalauf::mass_stab);
    };
    // the surface's call for each TEXT entity: the texts come in the entities' order
    QHash<qsizetype, qsizetype> textstrich;
    {
        QList<qsizetype> texte;
        for (qsizetype k = 0; k < striche.size(); ++k)
            if (striche[k].art == Strich::Text)
                texte << k;
        qsizetype n = 0;
        for (qsizetype i = 0; i < ents.size() && n < texte.size(); ++i)
            if (ents[i].art == u"TEXT")
                textstrich[i] = texte[n++];
    }
    const QList<Hydraulik::Schild> schilder = h.Schilder();
    QList<Notiz> notizen = Notizen(schilder);
    const auto kasten = [&](qsizetype z, double luft) -> std::optional<QRectF> {
        const qsizetype k = textstrich.value(schilder[z].entität, -1);
        if (k < 0 || striche[k].text.trimmed() != schilder[z].text)
            return std::nullopt;
        return Glyphenkasten(striche[k], luft);
    };
    QStringList f;
    // the plant's strokes, before the frame's
    const qsizetype anzahl = std::min(Aufrufe(ents, rahmenAb), striche.size());
    for (const Notiz& n : notizen)
        for (qsizetype z : n.zeilen) {
            // (a title the note continues is the symbol's, and stands in it)
            if (!schilder[z].text.contains(QStringLiteral("nicht")) && !schilder[z].text.contains(QStringLiteral("ausgelegt")))
                continue;
            const std::optional<QRectF> r = kasten(z, Notizluft);
            if (!r) {
                f << QStringLiteral("line \"%1\" of note \"%2\" not drawn").arg(schilder[z].text, n.schild.text);
                continue;
            }
            for (qsizetype k = 0; k < anzahl; ++k)
                if (Durchquert(striche[k], *r)) {
                    f << QStringLiteral("note \"%1\": its line \"%2\" (%3) touches the %4 (%5 %6)-(%7 %8) r %9")
                             .arg(n.schild.text, schilder[z].text, QStringLiteral("%1 %2 %3 %4").arg(r->left(), 0, 'f', 1).arg(r->top(), 0, 'f', 1).arg(r->right(), 0, 'f', 1).arg(r->bottom(), 0, 'f', 1),
                                  striche[k].art == Strich::Linie ? QStringLiteral("line") : QStringLiteral("circle"))
                             .arg(striche[k].a.x(), 0, 'f', 1).arg(striche[k].a.y(), 0, 'f', 1)
                             .arg(striche[k].b.x(), 0, 'f', 1).arg(striche[k].b.y(), 0, 'f', 1)
                             .arg(striche[k].r, 0, 'f', 1);
                    break;
                }
        }

    const QList<Hydraulik::Gerät>& geräte = h.Geräte();
    QList<QRectF> umriss;
    for (const Hydraulik::Gerät& g : geräte)
        umriss << abbild(g.rahmen);
    QList<QLineF> rohre;
    for (qsizetype i = 0; i < rahmenAb; ++i)
        if (Rohr(ents[i]))
            rohre << QLineF(punkt(ents[i].punkte[0]), punkt(ents[i].punkte[1]));
    const double toleranz = Toleranz * Schaltschemalauf::mass_stab;
    const QList<int> erzeuger = a.Erzeuger();
    const bool kreis = a.art == u"He" || a.art == u"Kü";
    const Fehlend fehlend(a);
    for (const Fehlteile::Eintrag& e : Notizeinträge(a, fehlend, h)) {
        const std::optional<Hydraulik::Art> art = Notizsymbol(a, e.teil);
        if (!art)
            continue;
        const QString text = Notizvon(a, e.teil)->text;
        // -2: anywhere
        int spalte = e.erzeuger > 0 ? int(erzeuger.indexOf(e.erzeuger)) : -2;
        if (e.teil == Fehlteile::Teil::KappenventileBehälter && kreis)
            spalte = -1;
        const QString wo = e.erzeuger > 0 ? QStringLiteral(" of generator %1").arg(e.erzeuger) : QString();
        // its note: one in its column where there is one (the other checks name a note that is missing)
        auto n = std::find_if(notizen.begin(), notizen.end(),
                              [&](const Notiz& x) { return x.schild.text == text && (spalte == -2 || x.schild.erzeuger == spalte); });
        if (n == notizen.end())
            n = std::find_if(notizen.begin(), notizen.end(), [&](const Notiz& x) { return x.schild.text == text; });
        if (n == notizen.end())
            continue;
        QList<QRectF> zeilen;
        for (qsizetype z : n->zeilen)
            if (const std::optional<QRectF> r = kasten(z, 0))
                zeilen << *r;
        notizen.erase(n);
        if (zeilen.isEmpty())
            continue;
        QList<double> abstand;
        QList<QRectF> zeile;
        for (const QRectF& u : umriss) {
            QRectF beste = zeilen.first();
            for (const QRectF& z : zeilen)
                if (Kastenabstand(z, u) < Kastenabstand(beste, u))
                    beste = z;
            abstand << Kastenabstand(beste, u);
            zeile << beste;
        }
        // a symbol the note may stand by: of its kind, in its column; the note for the cap valves
        // of all vessels by a vessel as well, one drawn with its cap valve (not by one drawn
        // without, which takes none)
        const bool gefäße = e.teil == Fehlteile::Teil::KappenventileBehälter;
        const auto seines = [&](int g) {
            const Hydraulik::Art x = geräte[g].art;
            return (x == *art || (gefäße && (x == Hydraulik::Art::Gefäß || x == Hydraulik::Art::Automat)
                                  && (h.Oben(g) || KappenventileÜber(h, g) > 0)))
                   && (spalte == -2 || h.Erzeugerspalte(g) == spalte);
        };
        // an open end is a pipe's, not a part's: no note is read as naming it
        const auto offen = [&](int g) {
            return geräte[g].art == Hydraulik::Art::OffenesEnde || geräte[g].art == Hydraulik::Art::Frischwasser;
        };
        int nächstes = -1;
        for (int g = 0; g < geräte.size(); ++g)
            if (seines(g) && (nächstes < 0 || abstand[g] < abstand[nächstes]))
                nächstes = g;
        if (nächstes < 0) {
            f << QStringLiteral("note \"%1\"%2 has no symbol of kind %3 in generator column %4 to stand by")
                     .arg(text, wo)
                     .arg(int(*art))
                     .arg(spalte);
            continue;
        }
        // the nearest other symbol, and whether it stands clearly farther
        int anderes = -1;
        for (int g = 0; g < geräte.size(); ++g)
            if (!seines(g) && !offen(g) && (anderes < 0 || abstand[g] < abstand[anderes]))
                anderes = g;
        if (anderes >= 0 && abstand[anderes] < Notizabstandsfaktor * abstand[nächstes]) {
            f << QStringLiteral("note \"%1\"%2 %3 from its symbol of kind %4 in column %5, %6 from a symbol of kind %7 in "
                                "generator column %8")
                     .arg(text, wo)
                     .arg(abstand[nächstes], 0, 'f', 1)
                     .arg(int(*art))
                     .arg(spalte)
                     .arg(abstand[anderes], 0, 'f', 1)
                     .arg(int(geräte[anderes].art))
                     .arg(h.Erzeugerspalte(anderes));
            continue;
        }
        const QRectF ziel = umriss[nächstes];
        const QLineF weg = Kastenweg(zeile[nächstes], ziel);
        const QRectF rand = ziel.adjusted(-toleranz, -toleranz, toleranz, toleranz);
        for (const QLineF& r : rohre)
            if (weg.length() > 0 && !rand.intersects(QRectF(r.p1(), r.p2()).normalized().adjusted(-toleranz, -toleranz, toleranz, toleranz))
                && weg.intersects(r, nullptr) == QLineF::BoundedIntersection) {
                f << QStringLiteral("note \"%1\"%2 parted from its symbol by the pipe (%3 %4)-(%5 %6)")
                         .arg(text, wo)
                         .arg(r.x1()).arg(r.y1()).arg(r.x2()).arg(r.y2());
                break;
            }
    }
    return f;
}

// The words of a PDF as an independent reader finds them on its page: each with the height of
// its capitals in millimetres. pdftotext boxes a word from its font's ascent to its descent; the
// capitals take the share the font gives them. Nothing when pdftotext is not installed.
std::optional<QList<QPair<QString, double>>> PdfVersalhöhen(const QString& pdf)
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programm.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(programm, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(HängerMs) || p.exitCode() != 0)
        return QList<QPair<QString, double>>{{QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError()), 0}};
    const QFontMetricsF m = Schriftmaße();
    const double anteil = m.capHeight() / (m.ascent() + m.descent());
    QList<QPair<QString, double>> wörter;
    QXmlStreamReader x(p.readAllStandardOutput());
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != u"word")
            continue;
        const double oben = x.attributes().value(QStringLiteral("yMin")).toDouble(), unten = x.attributes().value(QStringLiteral("yMax")).toDouble();
        wörter.append({x.readElementText(), (unten - oben) * anteil * 25.4 / 72});
    }
    if (x.hasError())
        wörter.append({QStringLiteral("unreadable: ") + x.errorString(), 0});
    return wörter;
}

// The drawing read back as a plant: the devices the design chose are found, with their sizes at
// them, and the plant obeys the hydraulic rules; on the surfaces that drew it nothing of the plant
// enters the title block or leaves the frame; on the sheets among them (surfaces that measure their
// labels in the labels' font, as a reader sees the glyphs) each note stands by its symbol.
void PrüfeHydraulik(const Entwurf& a, const QList<Entity>& ents, qsizetype rahmenAb,
                    const QList<const QList<Strich>*>& flächen, const QList<const QList<Strich>*>& blätter)
{
    const Hydraulik h(ents, rahmenAb);
    EXPECT_EQ(Gefunden(h), Ausgelegt(a));
    EXPECT_EQ(Schildfehler(a, h), QStringList());
    EXPECT_EQ(Fehlteilfehler(a, h), QStringList());
    EXPECT_EQ(Nachbarschildfehler(a, h, ents, rahmenAb), QStringList());
    EXPECT_EQ(Artikellistenfehler(a, ents), QStringList());
    EXPECT_EQ(Kappenventilfehler(a, h), QStringList());
    EXPECT_EQ(Fehlkappenfehler(a, h), QStringList());
    EXPECT_EQ(Eigenkappenfehler(a, h), QStringList());
    EXPECT_EQ(Trennernamenfehler(a, h), QStringList());
    EXPECT_EQ(h.Absperrfehler(a.art == u"Kü"), QStringList());
    bool alleEigenen = a.Einzeln();
    for (int i : a.Erzeuger())
        alleEigenen = alleEigenen && !a.artikel("m_Einzel_GefässArtNr_m_value", i).isEmpty();
    EXPECT_EQ(h.Einzelabsicherungsfehler(alleEigenen), QStringList());
    EXPECT_EQ(h.Entspannungstopffehler(), QStringList());
    if (a.art == u"He" || a.art == u"Kü") {
        // (one for each generator chosen where none has an output of its own: none)
        const int schlamm = a.ganz("m_Zub_Schlamm_Anordnung");
        EXPECT_EQ(h.Schlammabscheiderfehler(schlamm == 2 && a.MitLeistung().isEmpty() ? 0 : schlamm), QStringList());
    }
    EXPECT_EQ(h.Zwischengefäßfehler(), QStringList());
    if (a.art == u"He" || a.art == u"Kü" || a.art == u"So") {
        EXPECT_EQ(h.Trinkwasserfehler(), QStringList());
    }
    EXPECT_EQ(h.Endenfehler(), QStringList());
    EXPECT_EQ(h.Schriftfeldfehler(), QStringList());
    const qsizetype anzahl = Aufrufe(ents, rahmenAb);
    for (const QList<Strich>* striche : flächen)
        EXPECT_EQ(Schriftfeldfehler(*striche, anzahl, h.Innenrahmen(), h.Schriftfeld(), Schaltschemalauf::Bildhöhe),
                  QStringList());
    for (const QList<Strich>* striche : blätter)
        EXPECT_EQ(Notizortfehler(a, h, ents, rahmenAb, *striche), QStringList());
}

// Where the pictures are kept: a folder of their own among the pictures the tests keep to look
// at, wherever the test runs from.
QString Ausgabeordner()
{
    const QString o = Ansichtsordner() + QStringLiteral("/anlagenschema");
    QDir().mkpath(o);
    return o;
}

QStringList Sortiert(const QSet<QString>& menge)
{
    QStringList l(menge.begin(), menge.end());
    l.sort();
    return l;
}

struct KeinDialog : DateiDialogSeam {
    KeinDialog() { setzeDateiDialog(this); }
    ~KeinDialog() override { setzeDateiDialog(nullptr); }
    QString zeige(const DateiDialogAnfrage&) override { return QString(); }
};

class Anlagenschema : public ::testing::Test {
protected:
    void SetUp() override { zustandZuruecksetzen(); }
    void TearDown() override
    {
        setzeDrucker(nullptr);
        zustandZuruecksetzen();
    }

    // One plant drawn in the window, on paper, into the DXF file and a PDF; a failed step ends
    // this plant only.
    void Prüfe(const Anlage& anlage);
    // Every teil-th plant of the combinations from the erster on, drawn in the window, on paper and
    // into the DXF file, read back as a plant; the files read by the independent reader at once.
    void PrüfeKombinationen(int erster, int teil);

    Datenobjektdatenbanken db;
};

void Anlagenschema::Prüfe(const Anlage& anlage)
{
    const Entwurf entwurf = Auslegung(anlage);
    const QStringList order = Orderzeilen(entwurf);
    const QStringList zeilen = order.mid(2);
    ASSERT_FALSE(zeilen.isEmpty());
    Schemaordner o;
    o.artikelliste = order[0].mid(2);
    o.order(zeilen);
    const QString datei = QString::fromUtf8(anlage.name).replace(u' ', u'_');

    // In the window: at the main window's size, as the window opens, and maximised on a
    // full-HD screen.
    KeinDialog dialog;
    o.lauf.Uhr = [] { return QDateTime(QDate(2026, 12, 11), QTime(9, 30)); };
    QList<QList<Strich>> fensterstriche;
    for (const int blattbreite : {960, 1840}) {
        QImage bild(blattbreite, int(Schaltschemalauf::Bildhöhe * blattbreite / Schaltschemalauf::Bildbreite),
                    QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter painter(&bild);
        painter.setRenderHint(QPainter::Antialiasing);
        Aufnahme<Blattflaeche> fenster(painter, blattbreite);
        o.lauf.PictureDXF = &fenster;
        o.lauf.BildZollJeEinheit = Blattflaeche::ZollJeEinheit(bild.logicalDpiX());
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei)) << o.meldungstexte().join(u'\n').toStdString();
        painter.end();
        bild.save(QStringLiteral("%1/%2-fenster-%3.png").arg(Ausgabeordner(), datei).arg(blattbreite));
        EXPECT_TRUE(o.meldungstexte().isEmpty()) << o.meldungstexte().join(u'\n').toStdString();
        fensterstriche << fenster.striche;
    }

    const QList<Entity> ents = Entities(o.lauf.Entitäten());
    const qsizetype rahmenAb = ents.size() - Rahmenentities();
    ASSERT_GT(rahmenAb, 20);

    EXPECT_EQ(Rohrfehler(ents, rahmenAb), QStringList());
    EXPECT_EQ(Netzfehler(ents, rahmenAb), QStringList());
    EXPECT_EQ(Rahmenfehler(ents, rahmenAb), QStringList());
    EXPECT_EQ(Pumpenfehler(ents, rahmenAb), QStringList());
    EXPECT_EQ(Absperrfehler(ents, rahmenAb), QStringList());
    EXPECT_EQ(Deckungsfehler(ents, rahmenAb), QStringList());
    EXPECT_EQ(Trennerfehler(ents, rahmenAb), QStringList());
    // a separator for each automat's, each make-up unit's and each make-up automat's
    EXPECT_EQ(Trennerkästen(ents, rahmenAb).size(),
              zeilen.filter(QRegularExpression(QStringLiteral("\t(Systemtr|Stm|Stamp|Sta|Stk|Pm|Pa|ENA_(fuer|ohne)VB)(_ohneArtikel|_STohneArtikel)?\\.dxf\t"))).size());
    const bool sv = std::any_of(ents.begin(), ents.end(), [](const Entity& e) { return e.art == u"TEXT" && e.text == u"SV"; });
    EXPECT_EQ(sv, anlage.sicherheitsventil);
    if (zeilen.filter(QStringLiteral("Quendoa.dxf")).size() > 0) {
        EXPECT_FALSE(KaltwasserUmgehtDasGefaess(ents));
    }
    if (anlage.art == u"So") {
        EXPECT_EQ(Kollektorfehler(ents, rahmenAb), QStringList());
    }
    for (const QList<Strich>& striche : fensterstriche) {
        EXPECT_EQ(Abweichungen(ents, striche, rahmenAb), QStringList());
        EXPECT_EQ(Schriftfehler(ents, striche), QStringList());
        EXPECT_EQ(Beschriftungsfehler(ents, striche, rahmenAb), QStringList());
        EXPECT_EQ(Überdeckungsfehler(striche), QStringList());
        EXPECT_EQ(Umrissfehler(striche), QStringList());
    }

    // The file, read by the independent reader.
    const Leserbefund gelesen = DXFLesen(DXFPrüfung({o.lauf.Ausgabedateiname, o.entitätendatei()}));
    EXPECT_EQ(gelesen.code, 0) << gelesen.ausgabe.toStdString();

    // On paper: the same drawing, the labels of a kind of one size.
    Aufnahmedrucker drucker;
    setzeDrucker(&drucker);
    Zeichenrecorder zweitbild(Schaltschemalauf::Bildhöhe);
    o.lauf.PictureDXF = &zweitbild;
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDrucken));
    ASSERT_EQ(drucker.aufträge, 1);
    EXPECT_EQ(Abweichungen(ents, drucker.striche, rahmenAb), QStringList());
    EXPECT_EQ(Schriftfehler(ents, drucker.striche), QStringList());
    EXPECT_EQ(Beschriftungsfehler(ents, drucker.striche, rahmenAb), QStringList());
    PrüfeHydraulik(entwurf, ents, rahmenAb, {&fensterstriche[0], &fensterstriche[1], &drucker.striche},
                   {&fensterstriche[0], &fensterstriche[1]});

    // A PDF of the sheet to look at, printed from the window's sheet.
    QImage blattbild(1840, int(Schaltschemalauf::Bildhöhe * 1840 / Schaltschemalauf::Bildbreite), QImage::Format_RGB32);
    QPainter blattmaler(&blattbild);
    Aufnahme<Blattflaeche> blatt(blattmaler, blattbild.width());
    o.lauf.PictureDXF = &blatt;
    o.lauf.BildZollJeEinheit = Blattflaeche::ZollJeEinheit(blattbild.logicalDpiX());
    PdfDrucker pdf(Ausgabeordner() + u'/' + datei + QStringLiteral(".pdf"));
    setzeDrucker(&pdf);
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDrucken));
    setzeDrucker(nullptr);
    o.lauf.PictureDXF = nullptr;
    EXPECT_EQ(pdf.aufträge, 1);
    EXPECT_EQ(Umrissfehler(blatt.striche), QStringList());
}

void Anlagenschema::PrüfeKombinationen(int erster, int teil)
{
    QTemporaryDir ablage;
    ASSERT_TRUE(ablage.isValid());
    QStringList dateien, pdfs;
    const QList<Kombination>& alle = Kombinationen();
    for (qsizetype n = erster; n < alle.size(); n += teil) {
        const Kombination& k = alle[n];
        SCOPED_TRACE(k.name.toStdString());
        const Entwurf entwurf = Auslegung(k.art, k.werte, k.verloren);
        const QStringList order = Orderzeilen(entwurf);
        Schemaordner o;
        o.artikelliste = order[0].mid(2);
        o.order(order.mid(2));
        KeinDialog dialog;
        o.lauf.Uhr = [] { return QDateTime(QDate(2026, 12, 11), QTime(9, 30)); };
        Aufnahme<Zeichenrecorder> fenster(Schaltschemalauf::Bildhöhe);
        o.lauf.PictureDXF = &fenster;
        o.lauf.BildZollJeEinheit = Blattflaeche::ZollJeEinheit(96);
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
        const QString dxf = ablage.filePath(QStringLiteral("%1.dxf").arg(n));
        const QString tmp = ablage.filePath(QStringLiteral("%1.tmp").arg(n));
        ASSERT_TRUE(QFile::copy(o.lauf.Ausgabedateiname, dxf));
        ASSERT_TRUE(QFile::copy(o.entitätendatei(), tmp));
        dateien << dxf << tmp;
        Aufnahmedrucker drucker;
        setzeDrucker(&drucker);
        Zeichenrecorder zweitbild(Schaltschemalauf::Bildhöhe);
        o.lauf.PictureDXF = &zweitbild;
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDrucken));
        setzeDrucker(nullptr);
        // printed to A4 from the window's sheet as it shows it maximised on a full-HD screen; on
        // that sheet no label crosses a pipe or another label
        QList<Strich> blattstriche;
        {
            QImage bild(1840, int(Schaltschemalauf::Bildhöhe * 1840 / Schaltschemalauf::Bildbreite), QImage::Format_RGB32);
            QPainter painter(&bild);
            Aufnahme<Blattflaeche> blatt(painter, bild.width());
            o.lauf.PictureDXF = &blatt;
            o.lauf.BildZollJeEinheit = Blattflaeche::ZollJeEinheit(bild.logicalDpiX());
            PdfDrucker pdf(ablage.filePath(QStringLiteral("%1.pdf").arg(n)));
            setzeDrucker(&pdf);
            ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDrucken));
            setzeDrucker(nullptr);
            o.lauf.PictureDXF = nullptr;
            pdfs << ablage.filePath(QStringLiteral("%1.pdf").arg(n));
            const QList<Entity> gedruckt = Entities(o.lauf.Entitäten());
            EXPECT_EQ(Beschriftungsfehler(gedruckt, blatt.striche, gedruckt.size() - Rahmenentities()), QStringList());
            EXPECT_EQ(Überdeckungsfehler(blatt.striche), QStringList());
            EXPECT_EQ(Umrissfehler(blatt.striche), QStringList());
            blattstriche = blatt.striche;
        }
        EXPECT_TRUE(o.meldungstexte().isEmpty()) << o.meldungstexte().join(u'\n').toStdString();

        const QList<Entity> ents = Entities(o.lauf.Entitäten());
        const qsizetype rahmenAb = ents.size() - Rahmenentities();
        EXPECT_EQ(Deckungsfehler(ents, rahmenAb), QStringList());
        PrüfeHydraulik(entwurf, ents, rahmenAb, {&fenster.striche, &drucker.striche}, {&blattstriche});
        EXPECT_EQ(Lesbarkeitsfehler(drucker.striche, Aufrufe(ents, rahmenAb)), QStringList());
    }
    ASSERT_FALSE(dateien.isEmpty());
    // The files, read by the independent reader, hold what the run wrote, and every label is
    // legible on paper: in the DXF files plotted to fit A4 ...
    const Leserbefund gelesen =
        DXFLesen(QStringList{QStringLiteral("--mindesthoehe=%1").arg(Mindestversalhöhe)} + DXFPrüfung(dateien));
    EXPECT_EQ(gelesen.code, 0) << gelesen.ausgabe.toStdString();
    RecordProperty("DXF", gelesen.ausgabe.split(u'\n').filter(QStringLiteral("kleinste Beschriftung")).join(u'\n').toStdString());
    // ... and on the program's A4 print, read back from its PDF
    double kleinste = 1e9;
    for (const QString& pdf : pdfs) {
        const auto wörter = PdfVersalhöhen(pdf);
        ASSERT_TRUE(wörter) << "pdftotext is missing: scripts/setup.sh installs poppler-utils";
        ASSERT_FALSE(wörter->isEmpty()) << pdf.toStdString();
        QStringList klein;
        for (const auto& [wort, mm] : *wörter) {
            kleinste = std::min(kleinste, mm);
            if (mm < Mindestversalhöhe)
                klein << QStringLiteral("\"%1\" %2 mm").arg(wort).arg(mm, 0, 'f', 3);
        }
        EXPECT_EQ(klein, QStringList()) << pdf.toStdString();
    }
    RecordProperty("PDF kleinste Versalhoehe mm", QString::number(kleinste, 'f', 3).toStdString());
}

}  // namespace

// The plants with the fullest lower rows, printed on A4 and A3 from the window as it shows them
// maximised on a full-HD screen and at the main window's size: the capitals of every label of the
// plant are at least 1.8 mm high on paper.
TEST_F(Anlagenschema, BeschriftungenAufA4UndA3Lesbar)
{
    const QStringList namen{"Heizung neun MAG 80 Nachspeisung", "Heizung 600 kW 16 MAG 140", "Kaelte 18 MAG 200",
                            "Heizung 105 85 16 MAG 140 Vorlagebehaelter vier ENA 2 Systemtrenner",
                            "Heizung Kompressorautomat zwei Einheiten", "Heizung sechs Kessel Schlammabscheider je Erzeuger"};
    int geprüft = 0;
    for (const Anlage& anlage : AusgelegteAnlagen()) {
        if (!namen.contains(QString::fromUtf8(anlage.name)))
            continue;
        ++geprüft;
        SCOPED_TRACE(anlage.name);
        const Entwurf entwurf = Auslegung(anlage);
        const QStringList order = Orderzeilen(entwurf);
        Schemaordner o;
        o.artikelliste = order[0].mid(2);
        o.order(order.mid(2));
        for (const int blattbreite : {960, 1840}) {
            QImage bild(blattbreite, int(Schaltschemalauf::Bildhöhe * blattbreite / Schaltschemalauf::Bildbreite),
                        QImage::Format_RGB32);
            QPainter painter(&bild);
            Blattflaeche fenster(painter, blattbreite);
            o.lauf.PictureDXF = &fenster;
            o.lauf.BildZollJeEinheit = Blattflaeche::ZollJeEinheit(bild.logicalDpiX());
            for (const QSizeF blatt : {Aufnahmedrucker::A4, Aufnahmedrucker::A3}) {
                SCOPED_TRACE(QStringLiteral("%1 px, %2 wide").arg(blattbreite).arg(blatt.width()).toStdString());
                Aufnahmedrucker drucker(blatt);
                setzeDrucker(&drucker);
                ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDrucken));
                setzeDrucker(nullptr);
                const QList<Entity> ents = Entities(o.lauf.Entitäten());
                EXPECT_EQ(Lesbarkeitsfehler(drucker.striche, Aufrufe(ents, ents.size() - Rahmenentities())), QStringList());
            }
        }
        EXPECT_TRUE(o.meldungstexte().isEmpty()) << o.meldungstexte().join(u'\n').toStdString();
    }
    EXPECT_EQ(geprüft, namen.size());
}

// The compact make-up set the accessories page offers beside a plain vessel, as its designer
// chooses it: drawn in the lower row with the type the shipped article data give its article, and
// listed with it, in heating and in cooling.
TEST_F(Anlagenschema, KompakteNachspeisungMitIhremTyp)
{
    for (const QString& art : {QStringLiteral("He"), QStringLiteral("Kü")}) {
        SCOPED_TRACE(art.toStdString());
        const Entwurf a = Auslegung(art, {{"m_Leist_ges", 60.0}, {"m_ArtDruckhaltung", 0}, {"m_GefaessGruppe", 1},
                                          {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-300"}, {"m_Zub_Nachspeisung", 4}});
        Zubehörtechnik z;
        z.Init(*a.d);
        ASSERT_TRUE(z.ErmittelNachspeiseeinrichtung(4));
        const QString nr = a.wert("m_Zub_Nachspeise_ArtNr").toString().trimmed();
        Programmzustand& zu = zustand();
        const QString vorher = zu.Artikel_Data_Source;
        zu.Artikel_Data_Source = ArtikelDbPfad();
        datenbank db;
        const bool offen = ArtikelAbfrage::Öffne(
            db, QStringLiteral("SELECT dxfText FROM Artikel_Zusatz WHERE artikelnr = '%1'").arg(nr));
        zu.Artikel_Data_Source = vorher;
        ASSERT_TRUE(offen && !db.EmptyTab()) << nr.toStdString();
        const QString typ = db.GetFeld(QStringLiteral("dxfText")).toString();
        ASSERT_FALSE(typ.isEmpty());
        const QStringList zeilen =
            DXFOrderAufbau::Objekte(art, a.d->Member(), [&](const QString& n) { return n.trimmed() == nr ? typ : QString(); });
        ASSERT_FALSE(zeilen.isEmpty());
        EXPECT_TRUE(zeilen[0].contains(QStringLiteral("1 Stck ") + typ)) << zeilen[0];
        QStringList nachspeisung;
        for (const QString& z : zeilen)
            if (z.section(u'\t', 0, 0).toInt() >= 100 && z.section(u'\t', 1, 1).startsWith(QStringLiteral("St")))
                nachspeisung << z.section(u'\t', 1, 2);
        EXPECT_EQ(nachspeisung, QStringList{QStringLiteral("Stk.dxf\t") + typ});
    }
}

// The drawing's article list names every part the bills order and none the record names missing:
// for each slot the list can name, a plant with that slot's article in the article data and the
// same plant after the article data lost it (the page's choice stays in the slot).
TEST_F(Anlagenschema, ArtikellisteNenntKeinFehlteil)
{
    const QList<Wert> kompressorautomat{{"m_Leist_ges", 900.0},      {"m_ArtDruckhaltung", 1},     {"m_GefaessGruppe", 9},
                                        {"m_SteuerbehAnzahl", 2},    {"m_GefaessAnzahl", 5},       {"m_GefaessArtNr", "ST-9"},
                                        {"m_KomprPumpeArtNr", "K-9"}, {"m_ZusKomprPumpe", true},   {"m_ZusKomprPumpeArtNr", "K-9Z"},
                                        {"m_BeistellArtNr", "B-9"}};
    const QList<Wert> gefäße{{"m_Leist_ges", 200.0}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-300"}};
    const auto nachspeisung = [](int art, const char* nr) {
        return QList<Wert>{{"m_Zub_Nachspeisung", art}, {"m_Zub_Nachspeise_Anz", art == 3 ? 2 : 1}, {"m_Zub_Nachspeise_ArtNr", nr}};
    };
    const QList<Wert> vorlage{{"m_Temp_V", 105.0}, {"m_Temp_R", 85.0}, {"m_Zub_Vorlagebeh_ArtNr", "44003"}};
    struct Fall {
        const char* name;
        QString art;
        QList<Wert> werte;
        const char* verloren;  // the slot whose article the data lose
    };
    const QList<Fall> fälle{
        {"vessels", "He", gefäße, "m_GefaessArtNr"},
        {"automat's control vessels", "He", kompressorautomat, "m_GefaessArtNr"},
        {"automat's unit", "He", kompressorautomat, "m_KomprPumpeArtNr"},
        {"add-on vessels", "He", kompressorautomat, "m_BeistellArtNr"},
        {"second compressor", "He", kompressorautomat, "m_ZusKomprPumpeArtNr"},
        {"add-on vessels of a cooling's pump automat", "Kü",
         {{"m_Leist_ges", 300.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-11"}, {"m_KomprPumpeArtNr", "P-11"}, {"m_BeistellArtNr", "B-11"}},
         "m_BeistellArtNr"},
        {"make-up set", "He", gefäße + nachspeisung(1, "23760"), "m_Zub_Nachspeise_ArtNr"},
        {"make-up pump", "Kü", gefäße + nachspeisung(2, "23770"), "m_Zub_Nachspeise_ArtNr"},
        {"make-up automats", "He", gefäße + nachspeisung(3, "23802") + QList<Wert>{{"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", "17095"}},
         "m_Zub_Nachspeise_ArtNr"},
        {"compact make-up set", "Kü", gefäße + nachspeisung(4, "23752"), "m_Zub_Nachspeise_ArtNr"},
        {"intermediate vessel", "He", gefäße + vorlage, "m_Zub_Vorlagebeh_ArtNr"},
        {"drinking water's vessels", "Tr",
         {{"m_VolAnlage", 500}, {"m_Temp_Betr", 60}, {"m_GefaessGruppe", 17}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-80"},
          {"m_Zub_SichVentil_ArtNr", "26025"}},
         "m_GefaessArtNr"},
        {"pressure boosting's vessel", "Dr",
         {{"m_MaxVolStrom", 4.0}, {"m_GefaessGruppe", 15}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-1"}}, "m_GefaessArtNr"},
        {"solar vessels", "So", {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 2}, {"m_Zub_SichVentil_ArtNr", "26020"}},
         "m_GefaessArtNr"},
        {"solar intermediate vessel", "So",
         {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 2}, {"m_Zub_SichVentil_ArtNr", "26020"}, {"m_Zub_MitVorlagebehälter", 1},
          {"m_Zub_Vorlagebeh_ArtNr", "44004"}},
         "m_Zub_Vorlagebeh_ArtNr"},
    };
    for (const Fall& f : fälle) {
        QList<QStringList> soll;
        for (const bool verloren : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QString::fromUtf8(f.name), verloren ? u"lost" : u"held").toStdString());
            const Entwurf a = Auslegung(f.art, f.werte, verloren ? QStringList{QString::fromUtf8(f.verloren)} : QStringList{});
            const QStringList zeilen = Orderzeilen(a);
            ASSERT_FALSE(zeilen.isEmpty());
            ASSERT_TRUE(zeilen[0].startsWith(QStringLiteral("5=")));
            QStringList liste = zeilen[0].mid(2).toUpper().split(QStringLiteral(", "), Qt::SkipEmptyParts);
            liste.sort();
            soll << Artikelstreifen(a);
            EXPECT_EQ(liste, soll.last());
        }
        // (the case's slot is one the list names where the data hold its article)
        EXPECT_EQ(soll[0].size(), soll[1].size() + 1) << f.name;
    }
}

// The record every output reads names, for each named plant and each combination, the parts the
// plant's own values call for and lack, each once, in bill order: by part, the plant's before the
// generators'.
TEST_F(Anlagenschema, DerBefundNenntWasDieWerteVerlangenUndNichtHaben)
{
    const auto text = [](const QList<Fehlteile::Eintrag>& l) {
        QStringList t;
        for (const Fehlteile::Eintrag& e : l)
            t << QStringLiteral("part %1 at %2").arg(int(e.teil)).arg(e.erzeuger);
        return t;
    };
    const auto prüfe = [&](const QString& name, const QString& art, const QList<Wert>& werte, const QStringList& verloren) {
        const Entwurf a = Auslegung(art, werte, verloren);
        QList<Fehlteile::Eintrag> soll = Fehlend(a).liste();
        std::sort(soll.begin(), soll.end(), [](const Fehlteile::Eintrag& x, const Fehlteile::Eintrag& y) {
            return std::pair(x.teil, x.erzeuger) < std::pair(y.teil, y.erzeuger);
        });
        EXPECT_EQ(text(Fehlteile(a.d->Member(), art).liste()), text(soll)) << name.toStdString();
    };
    for (const Anlage& anlage : AusgelegteAnlagen())
        prüfe(QString::fromUtf8(anlage.name), anlage.art, anlage.werte, anlage.verloren);
    for (const Kombination& k : Kombinationen())
        prüfe(k.name, k.art, k.werte, k.verloren);
}

// The plants each draw the symbols of their options, and the same options never twice.
TEST_F(Anlagenschema, KombinationenDeckenJedeWahlDesAufbaus)
{
    QStringList abgelehnt;
    const QList<Kombination>& alle = Kombinationen(&abgelehnt);
    QSet<QString> symbole;
    for (const Kombination& k : alle)
        for (const QString& z : Orderzeilen(Auslegung(k.art, k.werte, k.verloren)).mid(2))
            symbole << z.section(u'\t', 1, 1);
    QSet<QString> bibliothek;
    for (const QString& d : QDir(Quellpfad(QStringLiteral("/resources/dxf"))).entryList({QStringLiteral("*.dxf")}, QDir::Files))
        bibliothek << d;
    bibliothek -= QSet<QString>{QStringLiteral("DXF_GND1.dxf"), QStringLiteral("Rahmen2.dxf")};
    EXPECT_EQ(Sortiert(bibliothek - symbole), QStringList());
    // each plant under a name of its own: its outputs' files are named by it
    QSet<QString> namen;
    QStringList doppelt;
    for (const Kombination& k : alle) {
        if (namen.contains(k.name))
            doppelt << k.name;
        namen << k.name;
    }
    EXPECT_EQ(doppelt, QStringList());
    // the pages' refusals are the separator rule's only
    for (const QString& a : abgelehnt)
        EXPECT_TRUE(a.endsWith(QStringLiteral("without the make-up automat"))) << a.toStdString();
    EXPECT_FALSE(abgelehnt.isEmpty());
    RecordProperty("Anlagen", int(alle.size()));
    RecordProperty("abgelehnt", int(abgelehnt.size()));
}

// The combinations in shares, each share a case of its own. Drawn, printed and measured they take
// over half of the sanitizer tests' processor time; they run in the optimised build, where they
// take about a third of that. The named plants, which draw every symbol and every note the
// combinations draw, run under the sanitizers, and so does each combination's record (above).
constexpr int Kombinationsteile = 24;
class JedeKombination : public Anlagenschema, public ::testing::WithParamInterface<int> {};

TEST_P(JedeKombination, Hydraulisch)
{
    NUR_IM_OPTIMIERTEN_BUILD();
    PrüfeKombinationen(GetParam(), Kombinationsteile);
}

INSTANTIATE_TEST_SUITE_P(Anlagenschema, JedeKombination, ::testing::Range(0, Kombinationsteile));

// Each plant a case of its own: each is drawn four ways and read back by another program.
class JedeAnlage : public Anlagenschema, public ::testing::WithParamInterface<int> {};

TEST_P(JedeAnlage, VerbundenInGleichenFarbenMitSicherheitsventilUndGleichenSchriften)
{
    Prüfe(AusgelegteAnlagen().at(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Anlagenschema, JedeAnlage, ::testing::Range(0, int(AusgelegteAnlagen().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char c : std::string(AusgelegteAnlagen().at(info.param).name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// A design's order drawn in the window at both sizes, its pictures kept under the name given:
// every note by its own symbol, inside the frame, clear of every line and label.
void ImFensterGeprüft(const Entwurf& a, const QStringList& order, const QString& name)
{
    ASSERT_GE(order.size(), 2);
    Schemaordner o;
    o.artikelliste = order[0].mid(2);
    o.order(order.mid(2));
    KeinDialog dialog;
    o.lauf.Uhr = [] { return QDateTime(QDate(2026, 12, 11), QTime(9, 30)); };
    for (const int blattbreite : {960, 1840}) {
        SCOPED_TRACE(blattbreite);
        QImage bild(blattbreite, int(Schaltschemalauf::Bildhöhe * blattbreite / Schaltschemalauf::Bildbreite), QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter painter(&bild);
        Aufnahme<Blattflaeche> fenster(painter, blattbreite);
        o.lauf.PictureDXF = &fenster;
        o.lauf.BildZollJeEinheit = Blattflaeche::ZollJeEinheit(bild.logicalDpiX());
        ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielDatei));
        painter.end();
        bild.save(QStringLiteral("%1/%2-fenster-%3.png").arg(Ausgabeordner(), QString(name).replace(u' ', u'_')).arg(blattbreite));
        const QList<Entity> ents = Entities(o.lauf.Entitäten());
        const qsizetype rahmenAb = ents.size() - Rahmenentities();
        const Hydraulik h(ents, rahmenAb);
        EXPECT_EQ(Notizortfehler(a, h, ents, rahmenAb, fenster.striche), QStringList());
        EXPECT_EQ(Überdeckungsfehler(fenster.striche), QStringList());
        EXPECT_EQ(Beschriftungsfehler(ents, fenster.striche, rahmenAb), QStringList());
        EXPECT_EQ(h.Schriftfeldfehler(), QStringList());
        EXPECT_EQ(Schriftfeldfehler(fenster.striche, Aufrufe(ents, rahmenAb), h.Innenrahmen(), h.Schriftfeld(), Schaltschemalauf::Bildhöhe),
                  QStringList());
    }
}

// Article data whose automats' add-on vessels take no cap valve (as a catalogue may give them):
// the add-on vessels are drawn without one, the unit is the first device drawn with a cap valve. The note of the vessels' cap valve article the design could not provide
// stands by the unit's vessel, not nearer to the add-on vessel right of it, clear of every line
// and label, in the window at both sizes: with nothing else missing, the unit's module missing,
// its separator missing, or both; with one unit or more. Alike where the units' vessels take none
// and the add-on vessels do: the note by an add-on vessel, not nearer to the unit beside it.
TEST_F(Anlagenschema, KappennotizAmAutomatenNichtAmBeistellgefaessDaneben)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // (one catalogue whose add-on vessels take none, one whose units' vessels take none)
    QStringList kataloge;
    for (const char* ohne : {"30, 31, 32", "9, 11, 14"}) {
        const QString katalog = ordner.filePath(QStringLiteral("Artikeld-%1.db").arg(kataloge.size()));
        ASSERT_TRUE(QFile::copy(ArtikelDbPfad(), katalog));
        QFile(katalog).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kappennotiz_automat"));
            db.setDatabaseName(katalog);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE [Gruppen MAG] SET AnzahlAbsperrventile = 0 WHERE Gruppe IN (%1)").arg(QLatin1String(ohne))));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kappennotiz_automat"));
        kataloge << katalog;
    }
    struct Fall {
        const char* name;
        int gruppe;
        const char* modul;  // the unit's article, blank: not designed
        bool trennerFehlt;  // a modular automat's separator not designed
        int einheiten = 1;  // units (control vessels)
        int gefäße = 3;     // all vessels, the units' and the add-on vessels
        const char* art = "He";
        bool einheitOhne = false;  // the units' vessels take no cap valve, the add-on vessels do
        const char* gefäß = "ST-1";  // the units' vessel, blank: not designed
    };
    const QList<Fall> fälle{
        {"Kompressorautomat", 9, "K-9", false},
        {"Kompressorautomat ohne Kompressor", 9, " ", false},
        {"Pumpenautomat ohne Pumpe", 11, " ", false},
        {"Modulautomat ohne Systemtrenner", 14, "E-14", true},
        {"Modulautomat ohne Steuermodul", 14, " ", false},
        {"Modulautomat ohne Steuermodul und Systemtrenner", 14, " ", true},
        // (more units: as many add-on vessels as units stand between them, fewer after them)
        {"Kompressorautomat, zwei Einheiten, zwei Beistellgefäße", 9, "K-9", false, 2, 4},
        {"Kompressorautomat, drei Einheiten, zwei Beistellgefäße", 9, "K-9", false, 3, 5},
        {"Kompressorautomat, zwei Einheiten, vier Beistellgefäße", 9, "K-9", false, 2, 6},
        {"Pumpenautomat, zwei Einheiten, zwei Beistellgefäße, Kälte", 11, "P-11", false, 2, 4, "Kü"},
        {"Modulautomat, zwei Einheiten, zwei Beistellgefäße", 14, "E-14", false, 2, 4},
        {"Modulautomat ohne Steuermodul, zwei Einheiten, zwei Beistellgefäße", 14, " ", false, 2, 4},
        // (the add-on vessels drawn with cap valves, the units without: the note by an add-on
        // vessel, not nearer to the unit beside it)
        {"Kompressorautomat, Einheit ohne Kappenventil", 9, "K-9", false, 1, 3, "He", true},
        {"Pumpenautomat, Einheit ohne Kappenventil, Kälte", 11, "P-11", false, 1, 3, "Kü", true},
        {"Modulautomat ohne Systemtrenner, Einheit ohne Kappenventil", 14, "E-14", true, 1, 3, "He", true},
        {"Kompressorautomat, zwei Einheiten ohne Kappenventil, zwei Beistellgefäße", 9, "K-9", false, 2, 4, "He", true},
        {"Kompressorautomat, Gefäß der Einheiten fehlt, zwei Beistellgefäße", 9, "K-9", false, 2, 4, "He", true, " "},
        // (without a count of control vessels: its vessels alone, drawn as add-on vessels, the
        // first with the notes of the vessels and of a modular automat's separator)
        {"Kompressorautomat ohne Zahl der Steuergefäße, Gefäß fehlt", 9, "K-9", false, 0, 3, "He", false, " "},
        {"Modulautomat ohne Zahl der Steuergefäße ohne Systemtrenner", 14, "E-14", true, 0, 3},
        {"Modulautomat ohne Zahl der Steuergefäße ohne Systemtrenner, Gefäß fehlt", 14, "E-14", true, 0, 3, "Kü", false, " "},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        QList<Wert> werte{{"m_Leist_ges", 300.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", f.gruppe}, {"m_SteuerbehAnzahl", f.einheiten},
                          {"m_GefaessAnzahl", f.gefäße}, {"m_GefaessArtNr", f.gefäß}, {"m_KomprPumpeArtNr", f.modul},
                          {"m_BeistellArtNr", "B-1"}, {"m_Zub_KappV_Beh_Anz", 2 * f.einheiten}, {"m_Zub_KappV_Beh_ArtNr", " "}};
        if (f.gruppe == 14)
            werte << Wert{"m_SteuerModulKomp", 1} << Wert{"m_Zub_Systemtrenner", 1}
                  << Wert{"m_Zub_Systemtrenner_ArtNr", f.trennerFehlt ? " " : "17736"} << Wert{"m_Zub_Nachspeise_Anz", f.einheiten};
        const Entwurf a = Auslegung(QString::fromUtf8(f.art), werte, {});
        zustand().Artikel_Data_Source = kataloge[f.einheitOhne ? 1 : 0];
        const QStringList order = Orderzeilen(a);
        ASSERT_FALSE(order.filter(QStringLiteral("_ohneKV.dxf")).isEmpty()) << order.join(u' ').toStdString();
        ImFensterGeprüft(a, order, QStringLiteral("Kappennotiz_") + QString::fromUtf8(f.name));
        zustand().Artikel_Data_Source = ArtikelDbPfad();
    }
}

// An automat without a count of control vessels, its vessels drawn alone: the first of them
// carries a modular automat's separator (or its note, where the design could not provide it), the
// note of the vessels' cap valves and the make-up set. Every note stands inside the frame, clear of
// every line and label, by its own symbol, in the window at both sizes, heating and cooling alike.
TEST_F(Anlagenschema, NotizenAmAutomatenOhneZahlDerSteuergefaesse)
{
    struct Fall {
        const char* name;
        const char* art;
        QList<Wert> werte;
    };
    const QList<Wert> modulautomat{{"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "K-1"},
                                   {"m_KomprPumpeArtNr", "E-14"}, {"m_Zub_Systemtrenner", 1}};
    const QList<Wert> kappenFehlen{{"m_Zub_KappV_Beh_Anz", 3}, {"m_Zub_KappV_Beh_ArtNr", " "}};
    const QList<Wert> nachspeisung{{"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}};
    const QList<Fall> fälle{
        {"Modulautomat mit Systemtrenner, Kappenventile fehlen, Kälte", "Kü",
         modulautomat + kappenFehlen + QList<Wert>{{"m_Zub_Systemtrenner_ArtNr", "17736"}}},
        {"Modulautomat, Systemtrenner fehlt", "He",
         modulautomat + QList<Wert>{{"m_Zub_Systemtrenner_ArtNr", " "}, {"m_Zub_KappV_Beh_Anz", 0}}},
        {"Modulautomat, Systemtrenner und Kappenventile fehlen, Nachspeisung am Automaten", "He",
         modulautomat + kappenFehlen + nachspeisung + QList<Wert>{{"m_Zub_Systemtrenner_ArtNr", " "}}},
        {"Kompressorautomat, zwanzig Gefäße, Kappenventile fehlen, Nachspeisung am Automaten", "He",
         QList<Wert>{{"m_GefaessGruppe", 9}, {"m_GefaessAnzahl", 20}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"},
                     {"m_BeistellArtNr", "B-9"}, {"m_Zub_KappV_Beh_Anz", 40}, {"m_Zub_KappV_Beh_ArtNr", " "}}
             + nachspeisung},
        {"Nachspeiseautomat, Kappenventile fehlen, Pumpennachspeisung, Kälte", "Kü",
         QList<Wert>{{"m_GefaessGruppe", 61}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "P-60"}, {"m_KomprPumpeArtNr", "E-61"},
                     {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", " "}, {"m_Zub_Nachspeisung", 2}, {"m_Zub_Nachspeise_Anz", 1},
                     {"m_Zub_Nachspeise_ArtNr", "NP-1"}}},
        // a full row, its vessels drawn once with their count; a count stored below 0
        {"Modulautomat, zwanzig Gefäße, Systemtrenner und Kappenventile fehlen, Nachspeisung, Kälte", "Kü",
         QList<Wert>{{"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1}, {"m_GefaessAnzahl", 20}, {"m_GefaessArtNr", "K-1"},
                     {"m_KomprPumpeArtNr", "E-14"}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", " "},
                     {"m_Zub_KappV_Beh_Anz", 20}, {"m_Zub_KappV_Beh_ArtNr", " "}}
             + nachspeisung},
        {"Modulautomat, Zahl der Steuergefäße negativ, Systemtrenner und Gefäß fehlen", "He",
         modulautomat + kappenFehlen
             + QList<Wert>{{"m_SteuerbehAnzahl", -1}, {"m_Zub_Systemtrenner_ArtNr", " "}, {"m_GefaessArtNr", " "}}},
        {"Modulautomat, zwei Gefäße, Systemtrenner fehlt, Pumpennachspeisung, Kälte", "Kü",
         QList<Wert>{{"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "K-1"},
                     {"m_KomprPumpeArtNr", "E-14"}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", " "},
                     {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", " "}, {"m_Zub_Nachspeisung", 2}, {"m_Zub_Nachspeise_Anz", 1},
                     {"m_Zub_Nachspeise_ArtNr", "NP-1"}}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        QList<Wert> werte{{"m_Leist_ges", 300.0}, {"m_ArtDruckhaltung", 1}, {"m_SteuerbehAnzahl", 0}};
        werte << (QString::fromUtf8(f.art) == u"Kü" ? QList<Wert>{{"m_Zub_SichVentil_ArtNr", "29495"}, {"m_Zub_SichVentil_Anz", 1}}
                                                    : QList<Wert>{{"m_Zub_SichVentil_ArtNr_m_value", "26032", 1}, {"m_Zub_SichVentil_Anz_m_value", 1, 1}})
              << f.werte;
        const Entwurf a = Auslegung(QString::fromUtf8(f.art), werte, {});
        ImFensterGeprüft(a, Orderzeilen(a), QStringLiteral("OhneSteuerzahl_") + QString::fromUtf8(f.name));
    }
}

TEST_F(Anlagenschema, DieAnlagenZeichnenJedesSymbolDesAufbaus)
{
    // The lower row (vessels, automats, add-on vessels, make-up) is built alike for heating and
    // cooling and drawn at the same blocks: its symbols count for both.
    const QSet<QString> unten{"Pravon.dxf",   "Pravon_ohneKV.dxf", "Sirtova.dxf",  "Mabrine.dxf",  "Bgefaess.dxf", "M80.dxf",
                              "Mgefaess.dxf", "Mlieg.dxf",    "Mk.dxf",       "Mkbeil.dxf",   "Mkbeir.dxf",
                              "Mp.dxf",       "Mp2.dxf",      "Mpbeistl.dxf", "Mpbeistr.dxf", "Kelmat.dxf",
                              "Kelmat2.dxf",  "Kelmatbl.dxf", "Kelmatbr.dxf", "Systemtr.dxf", "Pumbrix.dxf",
                              "PumBei1.dxf",  "PumBei2.dxf",  "Stm.dxf",      "Stamp.dxf",    "Sta.dxf", "Stk.dxf", "Stk_ohneArtikel.dxf",
                              "Pm.dxf",       "Pa.dxf",       "Beistell_ohneKV.dxf", "Stm_ohneArtikel.dxf",
                              "Stamp_ohneArtikel.dxf", "Sta_ohneArtikel.dxf", "Pm_ohneArtikel.dxf", "Pa_ohneArtikel.dxf", "Systemtr_ohneArtikel.dxf",
                              "KVGlinksobenfehlt.dxf", "KVGlinksweitfehlt.dxf", "KVGrechtsfehlt.dxf", "MAGAuntenfehlt.dxf",
                              "Sirtova_ohneKV.dxf", "Mabrine_ohneKV.dxf", "Bgefaess_ohneKV.dxf", "M80_ohneKV.dxf",
                              "Mgefaess_ohneKV.dxf", "Mlieg_ohneKV.dxf", "Mk_ohneKV.dxf", "Mp_ohneKV.dxf", "Mp2_ohneKV.dxf",
                              "Kelmat_ohneKV.dxf", "Kelmat2_ohneKV.dxf", "Pumbrix_ohneKV.dxf"};
    // (a cooling orders no cap valve for its chillers)
    const QSet<QString> kreis{"NoKappv.dxf", "Entlueft.dxf", "BBfehlt.dxf", "KVGfehlt.dxf", "Mfehlt.dxf", "Mlinksfehlt.dxf", "Asfehlt.dxf", "AsErzfehlt.dxf",
                              "Entlueft_NO.dxf", "AnbindOhneENA.dxf", "As.dxf",      "As_NO.dxf", "ENA_ohneVB.dxf",
                              "AsErz.dxf", "ENA_ohneVB_ohneST.dxf", "LAfehlt.dxf"};
    const QMap<QString, QSet<QString>> jeArt{
        {"He", kreis + QSet<QString>{"Kappenv.dxf", "Kessel.dxf", "Waermeta.dxf", "Entspato.dxf", "Wasmansi.dxf", "Mindrube.dxf",
                                     "Maxdrube.dxf", "Maxdruberechts.dxf", "WMSfehlt.dxf", "Minfehlt.dxf", "Maxfehlt.dxf", "Kseinabs.dxf", "VB_ohneENA.dxf", "VB_mitENA.dxf", "ENA_fuerVB.dxf",
                                     "Kseinvb.dxf", "Kseinfehlt.dxf", "ENA_fuerVB_ohneST.dxf", "SVfehlt.dxf", "ETfehlt.dxf",
                                     "KVfehlt.dxf", "KVeinfehlt.dxf", "KVeinuntenfehlt.dxf", "VBeinfehlt.dxf", "SLfehlt.dxf",
                                     "VB_ohneENA_ohneKV.dxf", "VB_mitENA_ohneKV.dxf", "Untenfehlt.dxf", "MAGfehlt.dxf",
                                     "MAGAfehlt.dxf", "ENA_fuerVB_ohneArtikel.dxf", "ENA_fuerVB_ohneST_ohneArtikel.dxf",
                                     "ENA_ohneVB_ohneST_ohneArtikel.dxf", "ENA_fuerVB_STohneArtikel.dxf",
                                     "ENA_fuerVB_ohneST_ANohneArtikel.dxf", "BBrechtsfehlt.dxf"}},
        {"Kü", kreis + QSet<QString>{"Kaeltema.dxf", "Kaeltema_ohneSV.dxf", "MAGfehlt.dxf", "ENA_ohneVB_ohneArtikel.dxf",
                                     "ENA_ohneVB_STohneArtikel.dxf", "ENA_ohneVB_ohneST_ANohneArtikel.dxf", "KVGlinksfehlt.dxf"}},
        {"So", {"Solaranlage_DE.dxf", "SolarVB.dxf", "SoSVfehlt.dxf", "SoVBfehlt.dxf", "SoKVfehlt.dxf", "SoMAGfehlt.dxf",
                "Solaranlage_DE_ohneKV.dxf", "SolarVB_ohneKV.dxf", "SoEntlueft.dxf", "SoLAfehlt.dxf"}},
        {"Tr", {"Speicher.dxf", "Quendoa.dxf", "Quendode.dxf", "TrSVfehlt.dxf", "KVGobenfehlt.dxf", "TrMAGfehlt.dxf",
                "Quendoa_ohneKV.dxf", "Quendode_ohneKV.dxf"}},
        {"Dr", {"Druckerh.dxf", "Quendod.dxf", "Quendod_ohneKV.dxf", "KVGobenfehlt.dxf", "TrMAGfehlt.dxf"}},
    };
    QMap<QString, QSet<QString>> gezeichnet;
    for (const Anlage& anlage : AusgelegteAnlagen())
        for (const QString& z : Symbolzeilen(anlage))
            gezeichnet[anlage.art] << z.section(u'\t', 1, 1);
    QSet<QString> alle{"Rahmen2.dxf"};
    for (auto i = jeArt.begin(); i != jeArt.end(); ++i) {
        SCOPED_TRACE(i.key().toStdString());
        EXPECT_EQ(Sortiert(i.value() - gezeichnet[i.key()]), QStringList());
        alle += i.value();
    }
    EXPECT_EQ(Sortiert(unten - (gezeichnet["He"] + gezeichnet["Kü"])), QStringList());
    alle += unten;

    // The lists above are the whole library: a new symbol file has to be drawn here too.
    const QStringList dateien =
        QDir(Quellpfad(QStringLiteral("/resources/dxf"))).entryList({QStringLiteral("*.dxf")}, QDir::Files);
    QSet<QString> bibliothek(dateien.begin(), dateien.end());
    bibliothek.remove(QStringLiteral("DXF_GND1.dxf"));
    EXPECT_EQ(Sortiert(bibliothek), Sortiert(alle));
}

// The independent reader's label check on small drawings of its own: a label on a symbol's outline
// (an edge of a polyline, the closing one too), set narrower than the width factor it is given or
// lower on A4 than the height it is given is a fault; a label inside an outline, clear of its
// edges, is none. A file it cannot read is named, and the next check is answered as before.
TEST(DXFPruefung, BeschriftungAufUmrissUndZuSchmal)
{
    // a box from 0 0 to 300 100, drawn as a polyline that returns to its first corner
    const auto kasten = [] {
        QStringList z{QStringLiteral("POLYLINE"), QStringLiteral("  8"), QStringLiteral("0"), QStringLiteral(" 62"),
                      QStringLiteral("     1"), QStringLiteral(" 66"), QStringLiteral("     1"),
                      QStringLiteral(" 10"), QStringLiteral("0.0"), QStringLiteral(" 20"), QStringLiteral("0.0"),
                      QStringLiteral(" 30"), QStringLiteral("0.0"), QStringLiteral(" 70"), QStringLiteral("     0")};
        for (const QPointF& p : {QPointF(0, 0), QPointF(300, 0), QPointF(300, 100), QPointF(0, 100), QPointF(0, 0)})
            z << QStringLiteral("  0") << QStringLiteral("VERTEX") << QStringLiteral("  8") << QStringLiteral("0")
              << QStringLiteral(" 10") << QString::number(p.x(), 'f', 1) << QStringLiteral(" 20")
              << QString::number(p.y(), 'f', 1) << QStringLiteral(" 30") << QStringLiteral("0.0");
        return z << QStringLiteral("  0") << QStringLiteral("SEQEND");
    };
    // a label centred between x1 and x2 at height y, 30 high
    const auto text = [](double x1, double x2, double y, const char* wert, double faktor) {
        return QStringList{QStringLiteral("  0"), QStringLiteral("TEXT"), QStringLiteral("  8"), QStringLiteral("0"),
                           QStringLiteral(" 10"), QString::number(x1, 'f', 1), QStringLiteral(" 20"), QString::number(y, 'f', 1),
                           QStringLiteral(" 30"), QStringLiteral("0.0"), QStringLiteral(" 40"), QStringLiteral("30.0"),
                           QStringLiteral("  1"), QString::fromUtf8(wert), QStringLiteral(" 41"), QString::number(faktor, 'f', 4),
                           QStringLiteral(" 72"), QStringLiteral("     1"), QStringLiteral(" 11"),
                           QString::number((x1 + x2) / 2, 'f', 1), QStringLiteral(" 21"), QString::number(y, 'f', 1),
                           QStringLiteral(" 31"), QStringLiteral("0.0")};
    };
    struct Fall {
        const char* name;
        QStringList entities;
        QString option;
        const char* befund;  // nullptr: the drawing passes
    };
    const QList<Fall> fälle{
        {"label inside the box", kasten() + text(0, 300, 40, "Kessel", 1), QString(), nullptr},
        {"label across the box's right edge", kasten() + text(150, 450, 40, "Kessel", 1), QString(), "Polylinie"},
        {"label across the box's last edge, back to its first corner", kasten() + text(-150, 150, 40, "Kessel", 1), QString(), "Polylinie"},
        {"label across the box's top edge", kasten() + text(0, 300, 85, "Kessel", 1), QString(), "Polylinie"},
        {"label at the factor given", kasten() + text(0, 300, 40, "Kessel", 0.8), QStringLiteral("--breitenfaktor=0.8"), nullptr},
        {"label narrower than the factor given", kasten() + text(0, 300, 40, "Kessel", 0.7),
         QStringLiteral("--breitenfaktor=0.8"), "Breitenfaktor 0.7"},
        // the sheet the header names, 300 by 100, fitted to A4 at 0.99 mm a unit: the label 29.7 mm high
        {"label at the height given on A4", kasten() + text(0, 300, 40, "Kessel", 1), QStringLiteral("--mindesthoehe=29.6"), nullptr},
        {"label lower on A4 than the height given", kasten() + text(0, 300, 40, "Kessel", 1),
         QStringLiteral("--mindesthoehe=29.8"), "'Kessel' 29.700 mm"},
    };
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const Leserbefund fehlt = DXFLesen({ordner.filePath(QStringLiteral("fehlt.dxf")), ordner.filePath(QStringLiteral("fehlt.tmp"))});
    EXPECT_EQ(fehlt.code, 1) << fehlt.ausgabe.toStdString();
    EXPECT_TRUE(fehlt.ausgabe.contains(QStringLiteral("fehlt.dxf: nicht lesbar"))) << fehlt.ausgabe.toStdString();
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        // the entity stream starts after the "  0" of its first entity; the file has them in its
        // ENTITIES section
        const QByteArray strom = f.entities.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
        const QString dxf = ordner.filePath(QStringLiteral("zeichnung.dxf")), tmp = ordner.filePath(QStringLiteral("strom.tmp"));
        QFile d(dxf), t(tmp);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate) && t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$EXTMIN\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n"
                "  9\r\n$EXTMAX\r\n 10\r\n300.0\r\n 20\r\n100.0\r\n 30\r\n0.0\r\n  0\r\nENDSEC\r\n"
                "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n" + strom + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
        t.write(strom);
        d.close();
        t.close();
        QStringList argumente;
        if (!f.option.isEmpty())
            argumente << f.option;
        const Leserbefund b = DXFLesen(argumente << dxf << tmp);
        EXPECT_EQ(b.code, f.befund ? 1 : 0) << b.ausgabe.toStdString();
        if (f.befund) {
            EXPECT_TRUE(b.ausgabe.contains(QString::fromUtf8(f.befund))) << b.ausgabe.toStdString();
        }
    }
}
