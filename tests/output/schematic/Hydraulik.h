#pragma once
// A drawing read as a plant: its pipes joined at their ends and at tees into a graph, its symbols
// found by their outlines, colours and labels as typed devices that pipes end at or pass through,
// and the rules a heating engineer checks before signing it.
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QStringList>

#include <functional>

#include "Zeichnungsaufnahme.h"

namespace schema {

class Hydraulik {
public:
    enum class Art {
        Unbekannt,
        Erzeuger,
        Anlage,  // drinking-water tank, pressure-boosting plant, solar plant
        Sicherheitsventil,
        Kappenventil,
        Ventil,
        Gefäß,
        Automat,
        Systemtrenner,
        Schlammabscheider,
        Zwischengefäß,
        Druckbegrenzer,
        Wassermangelsicherung,
        Entspannungstopf,
        Nachspeisung,
        Frischwasser,  // an open end that takes drinking water in
        OffenesEnde,
        Pumpe,
        Entlüfter,
    };
    struct Gerät {
        Art art = Art::Unbekannt;
        QRectF rahmen;
        QList<qsizetype> teile;  // its outline entities
        bool gehäuse = false;    // a case around devices that pipes meet on their own
    };

    Hydraulik(const QList<Entity>& ents, qsizetype rahmenAb);

    const QList<Gerät>& Geräte() const { return m_geräte; }
    int Anzahl(Art art) const;

    // Between a generator and its safety valve, limiters, low-water protection and vessel (its
    // own, or without one every vessel and automat of the pressure maintenance) only cap valves.
    // anlagenventil: one safety valve protects the plant; a generator without its own reaches it
    // through cap valves and the other generators alone.
    QStringList Absperrfehler(bool anlagenventil = false) const;
    // Each generator with a vessel of its own reaches it through a cap valve, on its own side of its
    // shut-offs; with einzeln every generator has one.
    QStringList Einzelabsicherungsfehler(bool einzeln) const;
    // An expansion trap hangs on a safety valve's blow-off line.
    QStringList Entspannungstopffehler() const;
    // anordnung 0: no dirt separator; 1: one in the circulating return; 2: one in each generator's
    // own return. Every way from the network's return to a generator passes one.
    QStringList Schlammabscheiderfehler(int anordnung) const;
    // An intermediate vessel lies between the expansion line and every vessel; a generator's own
    // one between the generator's cap valve and its own vessel.
    QStringList Zwischengefäßfehler() const;

    // A plant without generators (drinking water, pressure boosting, solar) and its vessels: each
    // vessel is joined to the plant with nothing but cap valves and intermediate vessels between;
    // with kappe every way from the plant to it passes a cap valve, with zwischengefäß an
    // intermediate vessel; every intermediate vessel has a vessel behind it.
    QStringList Anlagengefäßfehler(bool kappe, bool zwischengefäß) const;
    // The water a plant takes in at its blue open ends: with durchströmt it reaches the plant only
    // through the vessels, each of which it flows through; otherwise past them, each vessel a dead
    // end.
    QStringList Durchflussfehler(bool durchströmt) const;

    // Every label of the plant, the device nearest to it (valves are no such device: they carry no
    // label of their own), and the generator (0 the leftmost) whose
    // column it stands in: that device's, or for a label nearest to no device of a generator, the
    // column itself (-1 for the lower row). ventil: the valve (plain or cap valve) nearest to the
    // label's box, -1 for none.
    struct Schild {
        QString text;
        int gerät;
        Art art;
        int erzeuger;
        int ventil = -1;
        QRectF fläche;  // the box its base line spans, as high as the text
        qsizetype entität = -1;  // its TEXT entity
    };
    QList<Schild> Schilder() const;
    // The generator (0 the leftmost) whose column a device of the upper row stands in; -1 for a
    // device of the lower row.
    int Erzeugerspalte(int gerät) const;
    // The device stands in the upper row (the generators' and the plant's circuit), not in the
    // lower row of the pressure maintenance.
    bool Oben(int g) const;
    // Fresh water reaches system water only through a system separator, green up to it and in the
    // system's colours after it; every make-up is fed from an inlet: of fresh water, or of make-up
    // water in the system's colour where no separator was chosen.
    QStringList Trinkwasserfehler() const;
    // Every pipe end meets a pipe or a device, but the headers' outer ends (the plant's network).
    QStringList Endenfehler() const;
    // Nothing of the plant outside the frame's inner line or in the title block.
    QStringList Schriftfeldfehler() const;

    // The frame's inner line and the title block with the article strip (drawing units).
    QRectF Innenrahmen() const { return m_innen; }
    const QList<QRectF>& Schriftfeld() const { return m_schriftfeld; }

private:
    struct Kante {
        int nach;
        qsizetype rohr;
    };
    int Punktknoten(QPointF p);
    bool IstGerät(int k) const { return k < m_geräte.size(); }
    QPointF Ort(int k) const;
    QString Wo(int k) const;
    QString Name(int k) const;
    // Nodes reached from start; a device is entered always and left only when durch says so (a
    // start node is left always).
    QSet<int> Erreichbar(const QList<int>& start, const std::function<bool(Art)>& durch) const;
    // The nodes of a shortest way from von to nach, empty when there is none.
    QList<int> Weg(int von, int nach, const std::function<bool(Art)>& durch) const;
    QList<int> Knoten(Art art) const;
    int ErzeugerVon(int g) const;
    QList<int> Netzenden(int farbe = 0) const;

    const QList<Entity>& m_ents;
    qsizetype m_rahmenAb;
    QList<qsizetype> m_rohre;
    QList<Gerät> m_geräte;
    QList<QPointF> m_punkte;  // node m_geräte.size() + i
    QList<QList<Kante>> m_kanten;
    QSet<int> m_netz;  // free ends that are the headers' outer ends
    double m_obenAb = 1e9;
    QRectF m_innen;
    QList<QRectF> m_schriftfeld;
};

// Strokes a surface drew for the plant (before the frame) that leave the frame's inner line or
// enter the title block (both given in drawing units); picture units are drawing units times
// mass_stab, y measured down from höhe.
QStringList Schriftfeldfehler(const QList<Strich>& striche, qsizetype anzahl, const QRectF& innen,
                              const QList<QRectF>& schriftfeld, double höhe);

// How many calls a surface gets for the entities before index bis.
qsizetype Aufrufe(const QList<Entity>& ents, qsizetype bis);

}  // namespace schema
