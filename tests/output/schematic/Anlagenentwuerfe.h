#pragma once
// The designed plants the drawing tests draw: named plants of each type and every combination of
// options the order-file builder can draw, each as its values and as a data object holding them.
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <memory>

#include "Anlagenwert.h"

namespace schema {

// A named plant; sicherheitsventil: its drawing shows a safety valve; verloren: slots whose
// articles, chosen by the pages, the article data no longer hold (the slots keep their numbers),
// and articles the design orders by their fixed numbers that the data no longer hold.
struct Anlage {
    const char* name;
    QString art;
    QList<Wert> werte;
    bool sicherheitsventil;
    QStringList verloren = {};
};

// The DXF text the article database holds for an article: the sizes of the articles the plants
// below choose, the number itself for the rest.
QString Dxftext(const QString& nr);

// A designed plant as the report reads it: its data object's members.
struct Entwurf {
    QString art;
    std::shared_ptr<GlobDaten> d;
    // the chosen articles the article data no longer hold
    QStringList verloren = {};

    VbVariant wert(const char* n, int i = 0) const
    {
        const QString name = QString::fromUtf8(n);
        return i > 0 ? d->Member().lese(name, {VbVariant(i)}) : d->Member().lese(name);
    }
    int ganz(const char* n, int i = 0) const { return int(std::lround(wert(n, i).toDouble())); }
    // A chosen article's number, empty for none and for one the article data no longer hold.
    QString artikel(const char* n, int i = 0) const
    {
        const QString nr = wert(n, i).toString().trimmed();
        return verloren.contains(nr) ? QString() : nr;
    }
    // The page chose an article for the slot, whether or not the article data still hold it.
    bool gewählt(const char* n, int i = 0) const { return !wert(n, i).toString().trimmed().isEmpty(); }
    // The generators: those with an output of their own (1..6), else generator 1 with the total.
    QList<int> Erzeuger() const
    {
        QList<int> e = MitLeistung();
        if (e.isEmpty() && (art == u"He" || art == u"Kü"))
            e << 1;
        return e;
    }
    // The generators with an output of their own (none where the plant's output alone is given).
    QList<int> MitLeistung() const
    {
        QList<int> e;
        for (int i = 1; i <= 6 && (art == u"He" || art == u"Kü"); ++i)
            if (wert("m_Leist_m_value", i).toDouble() > 0)
                e << i;
        return e;
    }
    double Leistung(int i) const
    {
        return Erzeuger() == QList<int>{1} && wert("m_Leist_m_value", 1).toDouble() <= 0 ? wert("m_Leist_ges").toDouble()
                                                                                          : wert("m_Leist_m_value", i).toDouble();
    }
    bool Automat() const { return QList<int>{9, 11, 14, 60, 61}.contains(ganz("m_GefaessGruppe")); }
    bool Einzeln() const { return art == u"He" && ganz("m_Sicherung") == 1; }
};

// Designed plants as their pages leave them; the builder reads only these values. Together they
// draw every symbol the builder can write for each type.
const QList<Anlage>& AusgelegteAnlagen();

// A new data object of a type ("He", "Kü", "So", "Tr", anything else pressure boosting).
std::shared_ptr<GlobDaten> Datenobjekt(const QString& art);
// A plant's design: its values in its data object. With verloren (slots) the object reads its
// articles from article data that hold every article the values choose but those slots' ones.
Entwurf Auslegung(const QString& art, const QList<Wert>& werte, const QStringList& verloren = {});
Entwurf Auslegung(const Anlage& anlage);
// The order file's lines of a plant from key 5 on.
QStringList Orderzeilen(const Entwurf& a);
// The order file's symbol lines of a plant.
QStringList Symbolzeilen(const QString& art, const QList<Wert>& werte);
QStringList Symbolzeilen(const Anlage& anlage);

// A plant of the combinations, named after its options.
struct Kombination {
    QString name;
    QString art;
    QList<Wert> werte;
    QStringList verloren = {};  // as a named plant's
};

// The designs the pages allow, chosen by their values alone (never by what the builder draws): the
// generators' row in its options, with one and two safety valves, with the three ways the lower
// row changes it (cap valves, connection), the lower row in all of its options on one and two
// generators, and the largest counts the design proposes. Plants the pages refuse are listed with
// the reason.
const QList<Kombination>& Kombinationen(QStringList* abgelehnt = nullptr);

}  // namespace schema
