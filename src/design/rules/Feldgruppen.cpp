/*
 * Gives indexed access to grouped design fields and registers each indexed member with a
 * MemberRegister. Generator outputs are addressed by generator 1..6, and the pipe network volume
 * is summed from per-nominal-size lengths. Venting accessories are addressed by family and
 * position. Each registered getter or setter turns its VbVariant arguments into int16_t indices
 * and then calls the typed accessor. An index or family outside the handled range reads 0 or
 * empty, and a write to it does nothing.
 */
#include "design/rules/Feldgruppen.h"

#include "base/MemberRegister.h"
#include "base/Zahlen.h"
#include "data/GlobDaten.h"
#include "design/rules/Rohrtabelle.h"

namespace Feldgruppen {

namespace {

// Converts argument `i` of the register's index list to int16_t, passing the member name to the
// conversion along with it.
int16_t gruppenIndex(const QList<VbVariant>& index, int i, const QString& name)
{
    return MemberWandlung::ausVariant<int16_t>(index.at(i), name);
}

// A template so that one table serves both the const reader and the writing accessor.
template <class Self>
auto erzeugerLeistung(Self& g, int16_t i) -> decltype(&g.m_Leist_1)
{
    const std::array l = {&g.m_Leist_1, &g.m_Leist_2, &g.m_Leist_3, &g.m_Leist_4, &g.m_Leist_5, &g.m_Leist_6};
    // Index 3 yields l[2], which is &m_Leist_3. Index 0 or 7 yields nullptr, and callers test for
    // that.
    return i >= 1 && i <= 6 ? l[i - 1] : nullptr;
}

const QString entlüftungArtNr = QStringLiteral("m_Zub_Entlüftung_ArtNr_m_value");
const QString entlüftungAnz = QStringLiteral("m_Zub_Entlüftung_Anz_m_value");

}  // namespace

// --- Outputs ---

int32_t Erzeugerleistungen::m_Leist_m_value(int16_t Index) const
{
    // An output for an out-of-range generator reads as 0. In range, the stored value is converted
    // with Zahlen::CLng.
    const conTextBoxAdodb* l = erzeugerLeistung(*this, Index);
    return l ? Zahlen::CLng(l->m_Value) : 0;
}

void Erzeugerleistungen::m_Leist_m_value(int16_t Index, int32_t wert)
{
    // A write to an index outside 1..6 is dropped without error.
    if (conTextBoxAdodb* l = erzeugerLeistung(*this, Index))
        l->m_Value = wert;
}

double Erzeugerleistungen::Sum_Waermeleistung() const
{
    // Adds all six outputs as stored, with no rounding.
    return m_Leist_1.m_Value + m_Leist_2.m_Value + m_Leist_3.m_Value + m_Leist_4.m_Value
           + m_Leist_5.m_Value + m_Leist_6.m_Value;
}

void Erzeugerleistungen::registriereLeistungen(MemberRegister& r)
{
    const QString leist = QStringLiteral("m_Leist_m_value");
    // One index, the generator number, taken from position 0 of the argument list.
    r.indiziert(
        leist, 1,
        [this, leist](const QList<VbVariant>& i) { return VbVariant::lng(m_Leist_m_value(gruppenIndex(i, 0, leist))); },
        [this, leist](const QList<VbVariant>& i, const VbVariant& w) {
            m_Leist_m_value(gruppenIndex(i, 0, leist), MemberWandlung::ausVariant<int32_t>(w, leist));
        });
}

// --- Pipe network ---

double Rohrlängen::Rohrnetzinhalt() const
{
    // The order must match the rows of Rohrtabelle, because length i is multiplied by
    // Rohrtabelle[i]. For example, 10 m of DN20 adds 10 × Rohrtabelle[0].literJeMeter.
    const std::array<const conTextBoxAdodb*, 15> längen = {
        &m_LaengeDN20,  &m_LaengeDN25,  &m_LaengeDN32,  &m_LaengeDN40,  &m_LaengeDN50,
        &m_LaengeDN65,  &m_LaengeDN80,  &m_LaengeDN100, &m_LaengeDN125, &m_LaengeDN150,
        &m_LaengeDN200, &m_LaengeDN250, &m_LaengeDN300, &m_LaengeDN350, &m_LaengeDN400};
    double summe = 0.0;
    for (size_t i = 0; i < längen.size(); ++i)
        summe += längen[i]->m_Value * Rohrtabelle[i].literJeMeter;
    return summe;
}

// --- Circuit accessories ---

KELVOR_POSITIONEN_TEXT(Kreislaufzubehör, m_Zub_Schlamm_ArtNr_m_value, m_Zub_Schlamm_ArtNr)
KELVOR_POSITIONEN_TEXT(Kreislaufzubehör, m_Zub_SchlammIso_ArtNr_m_value, m_Zub_SchlammIso_ArtNr)
KELVOR_POSITIONEN_TEXT(Kreislaufzubehör, m_Zub_AbsAbsch_ArtNr_m_value, m_Zub_AbsAbsch_ArtNr)
KELVOR_POSITIONEN_ZAHL(Kreislaufzubehör, m_Zub_AbsAbsch_Anz_m_value, m_Zub_AbsAbsch_Anz)
KELVOR_POSITIONEN_TEXT(Kreislaufzubehör, m_Zub_ZentrAbsch_ArtNr_m_value, m_Zub_ZentrAbsch_ArtNr)
KELVOR_POSITIONEN_ZAHL(Kreislaufzubehör, m_Zub_ZentrAbsch_Anz_m_value, m_Zub_ZentrAbsch_Anz)
KELVOR_POSITIONEN_TEXT(Kreislaufzubehör, m_Zub_Lufttopf_ArtNr_m_value, m_Zub_Lufttopf_ArtNr)
KELVOR_POSITIONEN_ZAHL(Kreislaufzubehör, m_Zub_Lufttopf_Anz_m_value, m_Zub_Lufttopf_Anz)

template <class Self>
auto Kreislaufzubehör::entlüftung(Self& g, int16_t familie, bool artNr) -> decltype(&g.m_Zub_AbsAbsch_ArtNr)
{
    // The family selects the field pair: 0 is the absorption separator, 1 the centrifugal
    // separator and 2 the air pot. `artNr` chooses the article slot over the count. Any other
    // family yields nullptr.
    switch (familie) {
    case 0: return artNr ? &g.m_Zub_AbsAbsch_ArtNr : &g.m_Zub_AbsAbsch_Anz;
    case 1: return artNr ? &g.m_Zub_ZentrAbsch_ArtNr : &g.m_Zub_ZentrAbsch_Anz;
    case 2: return artNr ? &g.m_Zub_Lufttopf_ArtNr : &g.m_Zub_Lufttopf_Anz;
    default: return nullptr;
    }
}

QString Kreislaufzubehör::m_Zub_Entlüftung_ArtNr_m_value(int16_t Entlüfterfamilie, int16_t Index) const
{
    const Positionen* p = entlüftung(*this, Entlüfterfamilie, true);
    // An unknown family reads as an empty string. Otherwise the item at `Index` is read as a
    // string under the shared member name.
    return p ? GlobDaten::itemLesen(*p, entlüftungArtNr, Index, VbVariant::Typ::String).toString() : QString();
}

void Kreislaufzubehör::m_Zub_Entlüftung_ArtNr_m_value(int16_t Entlüfterfamilie, int16_t Index, const QString& wert)
{
    if (Positionen* p = entlüftung(*this, Entlüfterfamilie, true))
        GlobDaten::itemSchreiben(*p, entlüftungArtNr, Index, VbVariant::Typ::String, VbVariant(wert));
}

int16_t Kreislaufzubehör::m_Zub_Entlüftung_Anz_m_value(int16_t Entlüfterfamilie, int16_t Index) const
{
    const Positionen* p = entlüftung(*this, Entlüfterfamilie, false);
    // An unknown family reads as 0.
    return p ? GlobDaten::itemLesen(*p, entlüftungAnz, Index, VbVariant::Typ::Integer).toInteger() : int16_t(0);
}

void Kreislaufzubehör::m_Zub_Entlüftung_Anz_m_value(int16_t Entlüfterfamilie, int16_t Index, int16_t wert)
{
    if (Positionen* p = entlüftung(*this, Entlüfterfamilie, false))
        GlobDaten::itemSchreiben(*p, entlüftungAnz, Index, VbVariant::Typ::Integer, VbVariant::integer(wert));
}

void Kreislaufzubehör::registriereEntlüftung(MemberRegister& r)
{
    // Two indices: the venting family at position 0, then the item index at position 1, as the
    // accessors take them.
    r.indiziert(
        entlüftungArtNr, 2,
        [this](const QList<VbVariant>& i) {
            return VbVariant(m_Zub_Entlüftung_ArtNr_m_value(gruppenIndex(i, 0, entlüftungArtNr),
                                                            gruppenIndex(i, 1, entlüftungArtNr)));
        },
        [this](const QList<VbVariant>& i, const VbVariant& w) {
            m_Zub_Entlüftung_ArtNr_m_value(gruppenIndex(i, 0, entlüftungArtNr), gruppenIndex(i, 1, entlüftungArtNr),
                                           MemberWandlung::ausVariant<QString>(w, entlüftungArtNr));
        });
    // The count member uses the same two-index layout as the article member above.
    r.indiziert(
        entlüftungAnz, 2,
        [this](const QList<VbVariant>& i) {
            return VbVariant::integer(m_Zub_Entlüftung_Anz_m_value(gruppenIndex(i, 0, entlüftungAnz),
                                                                   gruppenIndex(i, 1, entlüftungAnz)));
        },
        [this](const QList<VbVariant>& i, const VbVariant& w) {
            m_Zub_Entlüftung_Anz_m_value(gruppenIndex(i, 0, entlüftungAnz), gruppenIndex(i, 1, entlüftungAnz),
                                         MemberWandlung::ausVariant<int16_t>(w, entlüftungAnz));
        });
}

}  // namespace Feldgruppen
