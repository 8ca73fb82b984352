#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class Auswahlgitter;
class QLabel;
class Recordset;
class RecordsetModell;

// How an article choice dialog shows a field of its list: width in twips (0 hides the field,
// -1 leaves the grid's width), alignment and the number pattern of its values (none: the
// value's text). A price is shown as a Currency holds it, with two decimals and the pattern's
// trailing blanks, and its column is widened to its widest value.
struct Artikelspalte {
    QString feld;
    int breite;
    Qt::Alignment ausrichtung;
    QString muster;
    bool preis = false;
};

// A field of a joined query may carry its table's name ("Speicher_Maße.Nenninhalt"): the name
// after the last point counts, in any case.
bool gleicherFeldname(const QString& feld, const QString& name);

// A caption above the grid (which shows no headers of its own) and the field whose column it
// names.
struct Spaltenkopf {
    QLabel* label;
    QString feld;
};

// The captions of a page's labels, each with the field it names (felder, by the label's index);
// labels the page does not have are left out.
QList<Spaltenkopf> Spaltenköpfe(const std::array<QLabel*, 8>& labels, const std::array<QString, 8>& felder);

// Shows the list in the grid through a new model (a child of the grid): every field but those
// left out, each as its entry of spalten says; fields without one keep the defaults. Each
// caption keeps the distance to its column's left edge that it has at the table's widths and
// moves with the column when a price column before it is widened or the grid scrolls sideways;
// a caption whose column is not wholly in the grid's visible part is hidden.
RecordsetModell* ZeigeArtikelliste(Auswahlgitter& gitter, const std::shared_ptr<Recordset>& liste,
                                   const QList<Artikelspalte>& spalten, const QStringList& ausgelassen,
                                   const QList<Spaltenkopf>& köpfe = {});
