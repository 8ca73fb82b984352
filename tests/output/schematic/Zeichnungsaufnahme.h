#pragma once
// What a drawing run leaves behind, read back for the drawing tests: the calls a surface got and
// the entities of the entity stream or DXF file.
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <memory>

#include "base/DruckerSeam.h"
#include "base/Zeichenflaeche.h"
#include "output/schematic/Schaltschemalauf.h"
#include "support/Testpfade.h"

namespace schema {

// --- What a surface was asked to draw --------------------------------------------------------

struct Strich {
    enum Art { Linie, Kreis, Bogen, Punkt, Text } art;
    QPointF a, b;  // line: both ends; circle, arc, point: centre
    double r = 0;
    QString text;
    double punkte = 0;
    QColor farbe;
    QRectF fläche;  // text: where it stands, as the surface measures it
};

// Keeps every call in order and hands it on to the surface it is built on.
template <class Basis>
class Aufnahme : public Basis {
public:
    using Basis::Basis;
    void linie(QPointF von, QPointF bis, QColor farbe, double breite = 0) override
    {
        striche.append({Strich::Linie, von, bis, 0, {}, 0, farbe, {}});
        Basis::linie(von, bis, farbe, breite);
    }
    void kreis(QPointF m, double r, QColor farbe) override
    {
        striche.append({Strich::Kreis, m, m, r, {}, 0, farbe, {}});
        Basis::kreis(m, r, farbe);
    }
    void bogen(QPointF m, double r, QColor farbe, double s, double e) override
    {
        striche.append({Strich::Bogen, m, m, r, {}, 0, farbe, {}});
        Basis::bogen(m, r, farbe, s, e);
    }
    void punkt(QPointF p, QColor farbe) override
    {
        striche.append({Strich::Punkt, p, p, 0, {}, 0, farbe, {}});
        Basis::punkt(p, farbe);
    }
    void setzeSchrift(const QString& name, double punkte, bool fett) override
    {
        m_punkte = punkte;
        Basis::setzeSchrift(name, punkte, fett);
    }
    void text(QPointF p, const QString& t, QColor farbe = Qt::black) override
    {
        const QRectF fläche(p, QSizeF(Basis::textBreite(t), Basis::textHöhe(t)));
        striche.append({Strich::Text, p, p, 0, t, m_punkte, farbe, fläche});
        Basis::text(p, t, farbe);
    }
    QList<Strich> striche;

private:
    double m_punkte = 0;
};

// A printer whose job draws on a recorder, on A4 landscape in 1/600 inch (or the sheet it is given).
// Its capitals measure as the labels' font's do on such a printer, a point being 1/72 inch.
class Aufnahmedrucker : public DruckerSeam {
public:
    static constexpr QSizeF A4{7016, 4961};
    static constexpr QSizeF A3{9921, 7016};
    explicit Aufnahmedrucker(QSizeF blatt = A4) : m_blatt(blatt) {}
    static double VersalJePunkt()
    {
        QFont f(QString::fromLatin1(Schemazeichner::Schriftname));
        f.setPixelSize(1000);
        return QFontMetricsF(f).capHeight() / 1000 * 600 / 72;
    }
    struct Auftrag : Druckauftrag {
        Auftrag(QList<Strich>& ziel, QSizeF blatt) : m_ziel(ziel), m_blatt(blatt) {}
        ~Auftrag() override { m_ziel = fläche_.striche; }
        QList<Strich>& m_ziel;
        Aufnahme<Zeichenrecorder> fläche_{Schaltschemalauf::Bildhöhe, 0.6, 1.2, VersalJePunkt()};
        Zeichenflaeche& fläche() override { return fläche_; }
        QSizeF seitengröße() const override { return m_blatt; }
        QSizeF m_blatt;
        QSizeF druckerOffset() const override { return {}; }
        bool neueSeite() override { return true; }
        bool beenden() override { return true; }
        void abbrechen() override {}
    };
    std::unique_ptr<Druckauftrag> drucken(const Druckanfrage&) override
    {
        ++aufträge;
        return std::make_unique<Auftrag>(striche, m_blatt);
    }
    void einrichten() override {}
    int aufträge = 0;
    QList<Strich> striche;  // of the last job

private:
    QSizeF m_blatt;
};

// --- The entities of the drawing -----------------------------------------------------------

struct Entity {
    QString art, layer, linientyp, text;
    int farbe = 0;          // 0: none of its own
    QList<QPointF> punkte;  // LINE: 2, POLYLINE: its vertices, CIRCLE/ARC/POINT: 1, TEXT: its ends
    double r = 0;           // CIRCLE, ARC: radius; TEXT: height
    double winkel[2] = {0, 360};  // ARC: start and end angle in degrees
    QString marke[2];       // LINE: what its start and its end meet ("Anschluss", "Netz"; comments)
};

// The entities of an entity stream (the run's, which is the DXF file's model space, or the part
// of a symbol file after "ENTITIES").
inline QList<Entity> Entities(const QByteArray& strom)
{
    QStringList z = QString::fromLatin1(strom).split(QStringLiteral("\r\n"));
    z.prepend(QStringLiteral("  0"));
    QList<Entity> r;
    Entity* e = nullptr;
    bool vertex = false;  // a polyline's points are its vertices', not its own
    QPointF p;
    for (qsizetype i = 0; i + 1 < z.size(); i += 2) {
        const QString c = z[i].trimmed(), w = z[i + 1];
        if (c == u"0") {
            if (w == u"VERTEX" && e && e->art == u"POLYLINE") {
                vertex = true;
                continue;
            }
            vertex = false;
            e = nullptr;
            if (w.isEmpty() || w == u"SEQEND" || w == u"ENDSEC" || w == u"EOF")
                continue;
            r.append(Entity{});
            e = &r.last();
            e->art = w;
            continue;
        }
        if (!e)
            continue;
        if (c == u"8" && !vertex)
            e->layer = w.trimmed();
        else if (c == u"6")
            e->linientyp = w.trimmed();
        else if (c == u"62")
            e->farbe = w.trimmed().toInt();
        else if (c == u"1")
            e->text = w;
        else if (c == u"40")
            e->r = w.toDouble();
        else if ((c == u"50" || c == u"51") && e->art == u"ARC")
            e->winkel[c == u"51" ? 1 : 0] = w.toDouble();
        else if (c == u"10")
            p.setX(w.toDouble());
        else if (c == u"20" && (e->art != u"POLYLINE" || vertex))
            e->punkte << QPointF(p.x(), w.toDouble());
        else if (c == u"11" && (e->art == u"LINE" || e->art == u"TEXT"))
            p.setX(w.toDouble());
        else if (c == u"21" && (e->art == u"LINE" || e->art == u"TEXT"))
            e->punkte << QPointF(p.x(), w.toDouble());
        else if (c == u"999") {
            const QStringList t = w.split(u' ');
            if (t.size() == 2)
                e->marke[t[1] == u"Ende" ? 1 : 0] = t[0];
        }
    }
    return r;
}

// How many entities the frame has: the run draws it last.
inline qsizetype Rahmenentities()
{
    QFile f(Quellpfad(QStringLiteral("/resources/dxf/Rahmen2.dxf")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray inhalt = f.readAll();
    const qsizetype i = inhalt.indexOf("ENTITIES\r\n");
    // after "ENTITIES" and the "  0" in front of the first entity
    return i < 0 ? 0 : Entities(inhalt.mid(i + 15)).size();
}

inline double Abstand(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double l2 = QPointF::dotProduct(d, d);
    const double t = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / l2, 0.0, 1.0) : 0;
    return QLineF(p, a + t * d).length();
}

inline constexpr double Toleranz = 1.5;

// Does p lie on entity e (drawing units)?
inline bool Trifft(QPointF p, const Entity& e)
{
    if (e.art == u"LINE" || e.art == u"POLYLINE") {
        for (qsizetype i = 0; i + 1 < e.punkte.size(); ++i)
            if (Abstand(p, e.punkte[i], e.punkte[i + 1]) < Toleranz)
                return true;
        return false;
    }
    if ((e.art == u"CIRCLE" || e.art == u"ARC") && !e.punkte.isEmpty())
        return std::abs(QLineF(p, e.punkte[0]).length() - e.r) < Toleranz;
    return false;
}

// A pipe is a solid line in a pipe colour (red, green, blue); symbols draw their outlines as
// polylines, circles and arcs.
inline bool Rohr(const Entity& e)
{
    return e.art == u"LINE" && e.punkte.size() == 2 && (e.farbe == 1 || e.farbe == 3 || e.farbe == 5) &&
           e.linientyp != u"PUNKT";
}

// A symbol's connection circle (layer ZELT; the run writes it without a radius).
inline bool Anschlusspunkt(QPointF p, const Entity& e)
{
    return e.art == u"CIRCLE" && e.layer == u"ZELT" && !e.punkte.isEmpty() && QLineF(p, e.punkte[0]).length() < Toleranz;
}


}  // namespace schema
