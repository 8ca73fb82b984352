// Heating calculation of GlobDatenHeizung: water contents, expansion, pressures and vessel volumes.
#include <cmath>

#include "design/heating/GlobDatenHeizung.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"

namespace {

// Litres of water per kW of consumer output at 90 °C flow.
constexpr double literJeKwRadiatoren = 12.0;
// Each constant turns kW of output into litres of contents before the temperature correction; for
// example, 10 kW of panel radiators give 10 × 8.8 = 88 L when the correction factor is 1.
constexpr double literJeKwPlattenHK = 8.8;
constexpr double literJeKwLueftGer = 6.9;
constexpr double literJeKwKonvektoren = 5.1;
constexpr double literJeKwFBHeiz = 10.0;

// Table look-ups use the temperature rounded to a whole degree.
double ganzerGrad(double temperatur)
{
    return Zahlen::RundenGerade(temperatur, 0);
}

double aufrunden(double w, int stellen)
{
    return AufrundenStellen(w, stellen);
}

// A whole number of litres as the per-generator items hold it (held at the 16-bit range).
int16_t alsInteger(double w)
{
    return Zahlen::CInt(w);
}

// Only creation modes 1 and 2 count as a host project. Every other value, including 0, is treated
// as a standalone project, so its boiler-internal vessels count for nothing.
bool hostProjekt()
{
    const int art = zustand().AktProjektArtErstellung;
    return art == 1 || art == 2;
}

}  // namespace

double GlobDatenHeizung::Sum_P_Verbraucher() const
{
    // Adds the six entered outputs and returns the total; m_P_Summe is not written here.
    return m_P_Radiatoren.m_Value + m_P_PlattenHK.m_Value + m_P_LueftGer.m_Value
           + m_P_Konvektoren.m_Value + m_P_FBHeiz.m_Value + m_P_Sonstiges.m_Value;
}

void GlobDatenHeizung::Berechne_EinzelVol_Verbraucher()
{
    // One correction factor, looked up by the flow temperature, scales all five computed contents.
    // For example, 20 kW of radiators at a factor of 1.0 give 240 L. m_V_Sonstiges is entered by
    // the user and is left untouched.
    const double k = m_Int_Tab->GetVolKorr(ganzerGrad(m_Temp_V.m_Value));
    m_V_Radiatoren.m_Value = m_P_Radiatoren.m_Value * literJeKwRadiatoren * k;
    m_V_PlattenHK.m_Value = m_P_PlattenHK.m_Value * literJeKwPlattenHK * k;
    m_V_LueftGer.m_Value = m_P_LueftGer.m_Value * literJeKwLueftGer * k;
    m_V_Konvektoren.m_Value = m_P_Konvektoren.m_Value * literJeKwKonvektoren * k;
    m_V_FBHeiz.m_Value = m_P_FBHeiz.m_Value * literJeKwFBHeiz * k;
}

void GlobDatenHeizung::Sum_V_Verbraucher()
{
    // m_V_Sonstiges is part of the sum. The total is formed with whatever m_V_Fernleit holds now,
    // and Sum_V_Fernleit does the same with m_V_Summe. Whichever of the two runs last therefore
    // leaves m_VolAnlage matching both parts.
    m_V_Summe.m_Value = m_V_Radiatoren.m_Value + m_V_PlattenHK.m_Value + m_V_LueftGer.m_Value
                        + m_V_Konvektoren.m_Value + m_V_FBHeiz.m_Value + m_V_Sonstiges.m_Value;
    m_VolAnlage.m_Value = m_V_Fernleit.m_Value + m_V_Summe.m_Value;
}

void GlobDatenHeizung::Sum_V_Fernleit()
{
    m_V_Fernleit.m_Value = Rohrnetzinhalt();
    m_VolAnlage.m_Value = m_V_Fernleit.m_Value + m_V_Summe.m_Value;
}

int16_t GlobDatenHeizung::Sum_KesselinterneMAGs() const
{
    // Boiler-internal vessels count only under total protection (m_Sicherung 0) in a host project.
    // Otherwise the result is 0.
    if (m_Sicherung.m_Value != 0 || !hostProjekt())
        return 0;
    int32_t summe = 0;
    // Only generators with an output above 0 add their vessel volume. The sum is kept in 32 bits
    // and then passed through alsInteger.
    for (int16_t i = 1; i <= 6; ++i)
        if (m_Leist_m_value(i) > 0)
            summe += m_Einzel_BehGesVol_m_value(i);
    return alsInteger(summe);
}

bool GlobDatenHeizung::TyvoSonderfallKeinMAGerlaubt() const
{
    const int16_t k = Sum_KesselinterneMAGs();
    // Needs no pressure automat (m_ArtDruckhaltung 0), at least 1 L of internal vessels and a
    // positive required volume that they cover. For example, with 24 L internal, a required volume
    // of 20 L gives true and 30 L gives false.
    return m_ArtDruckhaltung.m_Value == 0 && k >= 1 && m_r_vges.m_Value > 0 && m_r_vges.m_Value <= k;
}

double GlobDatenHeizung::BerechneAusdehnungsfaktor() const
{
    // The factor is a percentage and depends on the antifreeze addition and the rounded flow
    // temperature; BerechneAusdehnungsvolumen divides it by 100.
    return m_Int_Tab->GetExpansFaktorHeizung(m_FrostZusatz.m_Value, ganzerGrad(m_Temp_V.m_Value));
}

double GlobDatenHeizung::BerechneAusdehnungsvolumen() const
{
    // Worked example: a factor of 2.5 and 800 L of system volume give 20 L of expansion, rounded
    // to whole litres.
    return Zahlen::RundenGerade(m_r_af.m_Value * m_VolAnlage.m_Value / 100.0, 0);
}

bool GlobDatenHeizung::BerechneDruckSicherheitsventil(bool meldungen)
{
    // Vapour pressure is looked up only above 100 °C; at or below that it stays 0.
    const double t = ganzerGrad(m_Temp_V.m_Value);
    float ps = 0.0f;
    if (t > 100.0)
        ps = static_cast<float>(m_Int_Tab->GetDampfdruck(t));
    m_r_psatt.m_Value = aufrunden(ps, 1);
    m_r_af.m_Value = BerechneAusdehnungsfaktor();

    // Pre-pressure from the unrounded vapour pressure.
    float p0 = static_cast<float>(ps + m_p_stat.m_Value + 0.2);
    if (m_AnordnungMAG.m_Value == 1)
        p0 = static_cast<float>(p0 + m_p_dyn.m_Value);
    m_r_pVordruck.m_Value = aufrunden(p0, 1);

    double pmin;
    // Worked example: a pre-pressure of 1.7 gives 1.7 + 1.0 = 2.7. A pre-pressure of 5.0 gives 5.5
    // / 0.9 = 6.11, which is rounded up to 6.2.
    if (m_r_pVordruck.m_Value >= 5.0)
        pmin = (m_r_pVordruck.m_Value + 0.5) / 0.9;
    else
        pmin = m_r_pVordruck.m_Value + 0.5 + 0.5;
    pmin = aufrunden(pmin, 1);

    // The entered valve pressure is rounded to three decimals before any comparison. Raising it to
    // the minimum is remembered so that later messages report it only when it was raised.
    m_p_SV.m_Value = Zahlen::RundenGerade(m_p_SV.m_Value, 3);
    bool angehoben = false;
    if (m_p_SV.m_Value < pmin) {
        m_p_SV.m_Value = pmin;
        angehoben = true;
    }

    bool vollhub = false;
    // Above 3 bar the valve is switched to full-lift and the option button is updated. A full-lift
    // choice made earlier is never reset here, and the return value is true only when this call
    // exceeded 3 bar.
    if (m_p_SV.m_Value > 3.0) {
        m_AusfuehrSV.m_Value = 1;
        m_AusfuehrSV.GlobDatenInButton();
        vollhub = true;
    }

    const int art = Meldungsart::Eingabefehler;
    // Above 10 bar the value is kept and only reported. Otherwise the floor is 1.5 bar for a
    // full-lift valve and 2.5 bar for a diaphragm valve.
    if (m_p_SV.m_Value > 10.0) {
        if (meldungen)
            Meldung(art, LadeText(2256 + zustand().Sprachoffset), m_p_SV.m_Value);
    } else {
        const double minimum = m_AusfuehrSV.m_Value != 0 ? 1.5 : 2.5;
        if (m_p_SV.m_Value < minimum) {
            m_p_SV.m_Value = minimum;
            if (meldungen)
                Meldung(art, LadeText(2257 + zustand().Sprachoffset), minimum);
        } else if (m_AusfuehrSV.m_Value == 0) {
            // A diaphragm valve ends at 2.5 or 3.0 bar.
            if (m_p_SV.m_Value > 2.5) {
                // Any diaphragm value in (2.5, 3.0] becomes 3.0; for example, 2.7 becomes 3.0.
                // Values above 3.0 cannot reach this branch, because they have already switched to
                // full-lift.
                m_p_SV.m_Value = 3.0;
                if (meldungen && angehoben)
                    Meldung(art, LadeText(2257 + zustand().Sprachoffset), 3);
            }
        } else if (meldungen && angehoben) {
            Meldung(art, LadeText(2257 + zustand().Sprachoffset), m_p_SV.m_Value);
        }
    }
    return vollhub;
}

float GlobDatenHeizung::BerechneEnddruck() const
{
    // Worked example: 3.0 bar gives 2.5 and 6.0 bar gives 5.4, each rounded up to one decimal.
    float x;
    if (m_p_SV.m_Value >= 5.0)
        x = static_cast<float>(m_p_SV.m_Value * 0.9);
    else
        x = static_cast<float>(m_p_SV.m_Value - 0.5);
    return static_cast<float>(aufrunden(x, 1));
}

bool GlobDatenHeizung::Rechnen_Heizung()
{
    // The order is fixed. The valve step sets the pre-pressure, expansion factor and valve
    // pressure; the end pressure needs the valve pressure, and the expansion volume needs the
    // factor. This path always shows messages.
    BerechneDruckSicherheitsventil(true);
    m_r_pend.m_Value = BerechneEnddruck();
    m_r_vaus.m_Value = BerechneAusdehnungsvolumen();
    // The take-up volume is the water reserve plus the expansion, rounded up to whole litres.
    m_r_vauf.m_Value = Zahlen::CLng(aufrunden(m_Wasservorlage.m_Value + m_r_vaus.m_Value, 0));

    // Pressure factor: cut to two decimals, never below 0.001.
    double f = (m_r_pend.m_Value - m_r_pVordruck.m_Value) / (m_r_pend.m_Value + 1.0);
    f = std::floor(f * 100.0) / 100.0;
    if (f < 0.001)
        f = 0.001;
    m_r_pfak.m_Value = f;

    // The old value is rounded like the new whole-litre value, so the change test compares whole
    // litres only.
    const double alt = Zahlen::RundenGerade(m_r_vges.m_Value, 0);
    // Worked example: a take-up of 30 L with a factor of 0.22 gives 136.36, rounded up to 137 L.
    m_r_vges.m_Value = Zahlen::CLng(aufrunden(m_r_vauf.m_Value / m_r_pfak.m_Value, 0));
    // Must run after the pressure factor and expansion factor are set, because the per-generator
    // vessels use both.
    BerechneEinzelVolumenKessel();
    return m_r_vges.m_Value != alt;
}

void GlobDatenHeizung::Rechnen_Ausdehnungsvolumen()
{
    m_r_af.m_Value = BerechneAusdehnungsfaktor();
    m_r_vaus.m_Value = BerechneAusdehnungsvolumen();
}

void GlobDatenHeizung::BerechneEinzelVolumenKessel()
{
    for (int16_t i = 1; i <= 6; ++i) {
        // Per-generator protection, worked example: a boiler content of 200 and a factor of 2.5
        // give an expansion of 5, a reserve of 1 (0.5 % rounded up) and a take-up of 6. The vessel
        // is then 6 / 0.22 = 27.27, rounded up to 28.
        if (m_Sicherung.m_Value == 1) {
            if (m_Leist_m_value(i) > 0) {
                const int16_t c = m_KesselVol_m_value(i);
                const double x = c * m_r_af.m_Value / 100.0;
                m_Einzel_AusdVol_m_value(i, alsInteger(aufrunden(x, 0)));
                const double reserve = aufrunden(c / 200.0, 0);
                m_Einzel_AufnVol_m_value(i, alsInteger(aufrunden(reserve + x, 0)));
                // Divides the stored whole-number take-up volume, not the unrounded sum.
                m_Einzel_BehGesVol_m_value(
                    i, alsInteger(aufrunden(m_Einzel_AufnVol_m_value(i) / m_r_pfak.m_Value, 0)));
            } else {
                m_Einzel_AusdVol_m_value(i, 0);
                m_Einzel_AufnVol_m_value(i, 0);
                m_Einzel_BehGesVol_m_value(i, 0);
            }
        } else {
            // Under total protection, take-up and expansion per generator are cleared. The vessel
            // volumes stay only in a host project, where they feed Sum_KesselinterneMAGs.
            m_Einzel_AusdVol_m_value(i, 0);
            m_Einzel_AufnVol_m_value(i, 0);
            // A host project keeps the boiler-internal vessel volumes the host reported.
            if (!hostProjekt())
                m_Einzel_BehGesVol_m_value(i, 0);
        }
    }
}

double GlobDatenHeizung::nennvolumenGefäße() const
{
    // The vessel content is stored as text and converted to a number before it is multiplied by
    // the count.
    return Zahlen::RundenGerade(m_GefaessAnzahl.m_Value * m_GefaessInhalt.m_Value.toDouble(), 0);
}

bool GlobDatenHeizung::FüllungGültig(double temperatur) const
{
    // The water to hold is the expanded share of the system volume plus the reserve. The result is
    // valid only with at least one vessel and nominal content strictly above that water.
    const double a = m_Int_Tab->GetExpansFaktorHeizung(m_FrostZusatz.m_Value, temperatur);
    const double wasser = m_VolAnlage.m_Value * a / 100.0 + m_Wasservorlage.m_Value;
    return m_GefaessAnzahl.m_Value != 0.0 && nennvolumenGefäße() - wasser > 0.0;
}

double GlobDatenHeizung::GetFülldruck(double temperatur, bool* gültig) const
{
    const double a = m_Int_Tab->GetExpansFaktorHeizung(m_FrostZusatz.m_Value, temperatur);
    const double vn = nennvolumenGefäße();
    const double d = vn - m_Wasservorlage.m_Value - m_VolAnlage.m_Value * a / 100.0;
    // Uses Boyle's law with absolute pressures, then subtracts 1 to give gauge pressure in tenths.
    // Worked example: 140 L nominal, pre-pressure 1.7 and 30 L of water give 140 × 2.7 / 110 =
    // 3.44 bar absolute. That becomes 34 tenths, so the result is 2.4 bar.
    const double q = d == 0.0 ? 0.0 : vn * (m_r_pVordruck.m_Value + 1.0) / d;
    bool ok = false;
    const int32_t zehntel = Zahlen::CLng(q * 10.0, &ok);
    if (gültig)
        *gültig = ok && FüllungGültig(temperatur);
    return ok ? zehntel / 10.0 - 1.0 : 0.0;
}

void GlobDatenHeizung::GetFüllvolumen(double temperatur, int32_t& volumenJeGefäß, int32_t& füllgrad,
                                      bool* gültig) const
{
    const double a = m_Int_Tab->GetExpansFaktorHeizung(m_FrostZusatz.m_Value, temperatur);
    const double vn = nennvolumenGefäße();
    const double w = m_VolAnlage.m_Value * a / 100.0 + m_Wasservorlage.m_Value;
    // Each output is written only when its divisor is non-zero, otherwise the caller's value
    // stays. Worked example: 30 L of water in 2 vessels of 140 L in total give 15 L each and a
    // filling degree of 21 %.
    if (m_GefaessAnzahl.m_Value != 0.0)
        volumenJeGefäß = Zahlen::CLng(w / m_GefaessAnzahl.m_Value);
    if (vn != 0.0)
        füllgrad = Zahlen::CLng(w / vn * 100.0);
    if (gültig)
        *gültig = FüllungGültig(temperatur);
}
