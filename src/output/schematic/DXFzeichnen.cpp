/*
 * Loads and draws the DXF symbol of one order line into a block of the schematic. DXFzeichnen
 * checks the block number and finds the symbol file even when its path differs in case. It takes
 * the file's lines from the optional cache that SymboleBehalten switches on, or reads them, and
 * runs DXFSymbollauf over them. A failure is reported in a message box and kept in
 * m_letzterFehler. The layout functions give each block its origin, width and scale: the upper row
 * has fixed spacing, and for the lower row, Ursprung, Breite and Massstab use the spacing and
 * scale that UntereReiheEinpassen stores.
 */
#include "output/schematic/DXFzeichnen.h"

#include <QDir>
#include <QFileInfo>

#include "base/AllgFunktionen.h"
#include "base/MessagePresenter.h"
#include "base/Zahlen.h"
#include "output/schematic/DXFSymbollauf.h"
#include "output/schematic/Orderdatei.h"

namespace {

constexpr int TextNrSymbolNichtGefunden = 2243;
constexpr int TextNrSymbolDefekt = 2244;
constexpr int TextNrBlockUngueltig = 2245;

QString Programmtitel()
{
    return QStringLiteral("Kelvor");
}

// A plain box with the program's title.
void Melde(const QString& text)
{
    MsgBox(text, MsgStil::OK, Programmtitel());
}

// Finds a path whose components may differ in case from the file system's names (the order file
// hands the names over in upper case). An exact name wins over one that differs in case only.
QString FindeOhneGroßKlein(const QString& pfad)
{
    if (pfad.isEmpty())
        return QString();
    QString p = pfad;
    p.replace(u'\\', u'/');
    if (QFileInfo(p).isFile())
        return p;
    const bool absolut = p.startsWith(u'/');
    const QStringList teile = p.split(u'/', Qt::SkipEmptyParts);
    QString weg = absolut ? QStringLiteral("/") : QStringLiteral(".");
    for (const QString& teil : teile) {
        QDir ordner(weg);
        QString gefunden;
        // Each component is matched on its own. An existing name is kept as written; otherwise the
        // first case-insensitive match in name order is taken, and a component with no match ends
        // the search empty.
        if (QFileInfo::exists(ordner.filePath(teil))) {
            gefunden = teil;
        } else {
            QStringList namen = ordner.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                 QDir::Name);
            for (const QString& n : namen)
                if (n.compare(teil, Qt::CaseInsensitive) == 0) {
                    gefunden = n;
                    break;
                }
        }
        if (gefunden.isEmpty())
            return QString();
        weg = ordner.filePath(gefunden);
    }
    // The whole path must end at a file, not a folder.
    return QFileInfo(weg).isFile() ? weg : QString();
}

// The lines of a symbol file (code page 1252; CR LF or LF); false when it cannot be read.
bool LeseZeilen(const QString& pfad, QStringList& zeilen)
{
    QByteArray inhalt;
    if (!Orderdatei::LeseBytes(pfad, inhalt))
        return false;
    // Lines are appended, so the caller passes an empty list.
    for (const QByteArray& z : Orderdatei::Zeilen(inhalt))
        zeilen << Orderdatei::Dekodiere(z);
    return true;
}

// The block number of feld(1): a number alone (blanks around it allowed), rounded half to even.
bool Blocknummer(const QString& text, int& block)
{
    // A number followed by other text, such as "12a", is refused. "2.5" rounds to 2, and NaN fails
    // the range test because no comparison with it holds.
    bool nurZahl = false;
    const double w = DXFZahl::LeseDouble(text, &nurZahl);
    if (!nurZahl)
        return false;
    const double n = Zahlen::RundenGerade(w);
    if (!(n >= 0 && n <= Schemazeichner::LetzterBlockMitBreite))
        return false;
    block = static_cast<int>(n);
    return true;
}

}  // namespace

DXFFelder FelderDerSymbolzeile(const std::array<QString, Orderdatei::Leser::AnzahlFelder>& felder)
{
    // Fields are shifted by one, so feld[1] is the line's first field, which DXFzeichnen reads as
    // the block number, and feld[2] is the path.
    DXFFelder feld;
    for (size_t k = 0; k < felder.size(); ++k)
        feld[k + 1] = felder[k];
    return feld;
}

void DXFGeraetestrom::WriteLine(const QString& zeile)
{
    // After one short write the stream stays failed and drops every later line.
    if (!m_ok)
        return;
    const QByteArray b = Orderdatei::Kodiere({zeile});
    m_ok = m_geraet.write(b) == b.size();
}

// Example: block 3 lies at x 90 + 620 × 2 = 1330, y 1800. Numbers outside 0, 1–99 and 100–199 have
// no origin.
bool Schemazeichner::Blockursprung(int n, Festkomma& x, Festkomma& y)
{
    if (n == 0) {
        x = 50;
        y = 50;
    } else if (n >= 1 && n <= 99) {
        x = 90 + 620 * (n - 1);
        y = 1800;
    } else if (n >= 100 && n <= 199) {
        x = UntereReiheAb + UntenRaster * (n - 100);
        y = 700;
    } else {
        return false;
    }
    return true;
}

// Example: with 1000 units of room, 4 blocks and a raster of 300, 1200 does not fit, so the raster
// becomes 250 and the scale 250 / 300 ≈ 0.833. When the blocks fit, or anzahl is zero or less, the
// default raster and scale 1 stay.
void Schemazeichner::UntereReiheEinpassen(int anzahl)
{
    Festkomma ursprung, y;
    Blockursprung(100, ursprung, y);
    const double platz = UntereReiheBis - ursprung.AlsDouble();
    m_untenRaster = UntenRaster;
    m_untenMassstab = 1;
    if (anzahl <= 0 || anzahl * UntenRaster <= platz)
        return;
    Festkomma::AusDouble(platz / anzahl, m_untenRaster);
    m_untenMassstab = m_untenRaster.AlsDouble() / UntenRaster;
}

// Only the lower row uses the fitted raster: x of block 102 is the origin of block 100 plus twice
// m_untenRaster.
bool Schemazeichner::Ursprung(int n, Festkomma& x, Festkomma& y) const
{
    if (!Blockursprung(n, x, y))
        return false;
    if (n < 100 || n > 199)
        return true;
    Festkomma erster;
    Blockursprung(100, erster, y);
    return Festkomma::AusDouble(erster.AlsDouble() + m_untenRaster.AlsDouble() * (n - 100), x);
}

// The width is the gap to the next block's origin, so a block with no following origin, such as
// 199, has none.
bool Schemazeichner::Breite(int n, Festkomma& breite) const
{
    Festkomma x, y, xNächster, yNächster;
    if (!Ursprung(n, x, y) || !Ursprung(n + 1, xNächster, yNächster))
        return false;
    return Festkomma::Differenz(xNächster, x, breite);
}

double Schemazeichner::Massstab(int n) const
{
    return n >= 100 && n <= 199 ? m_untenMassstab : 1;
}

void Schemazeichner::ZeichneAnschlussleitung(const Anschlussleitung& l, DXFZeilenstrom& strom)
{
    for (const QString& z : l.zeilen)
        strom.WriteLine(z);
    for (Zeichenflaeche* f : {PictureDXF, ausdruck == u"J" ? Printer : nullptr}) {
        if (!f)
            continue;
        f->setzeStrichart(l.strichart);
        f->linie(l.von, l.bis, l.farbe);
        f->setzeStrichart(0);
    }
}

void Schemazeichner::SymboleBehalten(bool behalten)
{
    // emplace replaces an existing cache with an empty one, so switching on again drops the kept
    // files.
    if (behalten)
        m_symbole.emplace();
    else
        m_symbole.reset();
}

// Unlike Breite, this uses the unfitted layout.
bool Schemazeichner::Blockbreite(int n, Festkomma& breite)
{
    Festkomma x, y, xNächster, yNächster;
    if (!Blockursprung(n, x, y) || !Blockursprung(n + 1, xNächster, yNächster))
        return false;
    return Festkomma::Differenz(xNächster, x, breite);
}

void Schemazeichner::DXFzeichnen(const DXFFelder& feld, float mass_stab, int Ziel, DXFZeilenstrom& DXFtempstream)
{
    (void)Ziel;
    m_letzterFehler.clear();
    const QString& pfad = feld[2];

    int block = 0;
    if (!Blocknummer(feld[1], block)) {
        m_letzterFehler = ErsetzeZeilenumbruch(FormatText(LadeText(TextNrBlockUngueltig), feld[1], pfad));
        Melde(m_letzterFehler);
        return;
    }

    // The lines are shared, so a kept file costs no copy.
    QStringList zeilen = m_symbole ? m_symbole->value(pfad) : QStringList();
    // The cache is keyed by the path as given, before case matching. A file is cached only after
    // it was read, and an empty cached list is read again.
    if (zeilen.isEmpty()) {
        const QString gefunden = FindeOhneGroßKlein(pfad);
        if (gefunden.isEmpty() || !LeseZeilen(gefunden, zeilen)) {
            m_letzterFehler = LadeText(TextNrSymbolNichtGefunden) + QStringLiteral("\r\n") + pfad;
            Melde(m_letzterFehler);
            return;
        }
        if (m_symbole)
            m_symbole->insert(pfad, zeilen);
    }

    DXFSymbollauf lauf(*this, feld, mass_stab, DXFtempstream, zeilen, block);
    const DXFSymbollauf::Ende ende = lauf.Lauf();
    if (ende == DXFSymbollauf::Ende::Gut)
        return;
    // Defekt reports a file that was cut short; any other failed ending uses the not-found
    // message.
    m_letzterFehler = LadeText(ende == DXFSymbollauf::Ende::Defekt ? TextNrSymbolDefekt : TextNrSymbolNichtGefunden) +
                      QStringLiteral("\r\n") + pfad;
    Melde(m_letzterFehler);
}
