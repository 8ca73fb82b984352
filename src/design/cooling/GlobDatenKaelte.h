#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

#include "data/GlobDaten.h"
#include "design/rules/Feldgruppen.h"
#include "design/rules/TabellenConst.h"

// The data object of one cooling project ("Kü"): every input, result and design choice as a
// bound value on the project's row of Kälteparameter (m_IstBerechnet and m_IstAusgelegt come
// from GlobDaten), the physical tables and the vessel calculation. Every member is also
// reachable by name.
class GlobDatenKälte : public GlobDaten, public Feldgruppen::Kreislaufanlage {
public:
    GlobDatenKälte();
    ~GlobDatenKälte() override;

    // Physical tables (empty when the parameter table could not be opened).
    std::unique_ptr<TabellenConst> m_Int_Tab;

    // The chillers' outputs (kW), pipe lengths, results, vessel, automat and circuit accessories
    // come from the field groups.
    conOptButtAdodb m_AnordnungMAG;  // 0 suction side, 1 pressure side of the pump
    conTextBoxAdodb m_Leist_ges;     // total cooling capacity, kW
    conTextBoxAdodb m_VolAnlage;     // water content of the system, l
    conTextBoxAdodb m_Temp_Vorl;     // °C
    conTextBoxAdodb m_Temp_Rückl;
    conTextBoxAdodb m_Temp_Umgeb;    // highest ambient temperature
    conTextBoxAdodb m_FrostZusatz;   // antifreeze share, %
    conTextBoxAdodb m_p_stat;        // bar
    conTextBoxAdodb m_p_dyn;
    conTextBoxAdodb m_p_SV;
    conTextBoxAdodb m_p_soll;
    conTextBoxAdodb m_Wasservorlage;  // l
    conTextBoxAdodb m_V_Sonstiges;  // further water content, l
    conValueAdodb m_Zub_SichVentil_ArtNr;
    conValueAdodb m_Zub_SichVentil_Anz;

    // --- Calculation ---

    // Water content of the pipe network plus m_V_Sonstiges, l (writes nothing).
    double Sum_V_Anlage() const;
    // Expansion factor and pre-charge pressure; rounds m_p_SV to three decimals and raises it to
    // the smallest admissible valve pressure (message 2256 or 2257 when fehlerMSGBox).
    void BerechneDruckSicherheitsventil(bool fehlerMSGBox);
    // End pressure in bar for the current m_p_SV.
    float BerechneEnddruck() const;
    // The whole calculation; true when the total vessel volume in whole litres changed.
    bool Rechnen_Kälteanlage();

private:
    void registriereMember();

    friend struct KälteFelder;
};
