/*
 * Page 400, the pressure-boosting set. It has four input boxes (maximum flow, switching frequency,
 * switch-on and switch-off pressure) and four result rows, all laid out by WasserEingabeseite from
 * the two tables below. Each validation takes the box into the data object and keeps the
 * switch-off pressure at least 0.5 bar above the switch-on pressure by moving the other pressure.
 * The button reopens a calculated project. Otherwise it checks the inputs, calculates and accepts
 * the result only up to a pressure factor of 0.6.
 */
#include "design/water_pressure/forms/Form400.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"
#include "base/forms/Hauptfenster.h"
#include "design/water_pressure/GlobDatenDruck.h"

namespace {

// The switch-off pressure lies at least this far above the switch-on pressure, bar.
constexpr double schaltdifferenz = 0.5;
// A result is accepted up to this pressure factor (a Single).
constexpr float groessterDruckfaktor = 0.6f;

// These are the Text1 indexes, and they are also the row indexes of eingaben.
enum Box { Volumenstrom = 0, Häufigkeit = 1, Einschalt = 2, Ausschalt = 3 };

using Eingabe = WasserEingabeseite::Eingabe<GlobDatenDruck>;
using Ergebnis = WasserEingabeseite::Ergebnis<GlobDatenDruck>;

// The rows follow Box. The min and max of a row are also what EingabenPrüfen clamps to and names
// in its message.
const Eingabe eingaben[4] = {
    {&GlobDatenDruck::m_MaxVolStrom, 917, 88, "##0.0", 0.1, 300, 5},
    {&GlobDatenDruck::m_Schalthäufigkeit, 918, 89, "#0", 1, 20, 2},
    {&GlobDatenDruck::m_p_Einschalt, 919, 85, "#0.0", 1.0, 15.0, 4},
    {&GlobDatenDruck::m_p_SV, 920, 85, "#0.0", 1.5, 16.0, 4},
};

// The units stand in Label4.
const Ergebnis ergebnisse[4] = {
    {&GlobDatenDruck::m_r_VolNutz, 1, 4, 922, 4, 81, "###0"},
    {&GlobDatenDruck::m_r_pfak, 2, 5, 923, 0, 0, "##0.00"},
    {&GlobDatenDruck::m_r_vges, 3, 6, 924, 6, 81, "####0"},
    {&GlobDatenDruck::m_r_p_vor, 4, 7, 925, 7, 85, "##0.0"},
};

}  // namespace

Form400::Form400(QWidget* parent) : WasserEingabeseite(parent)
{
    setObjectName(QStringLiteral("Form400"));
    // The result units go into the Label4 list, beside the input units.
    Zeilen(eingaben, ergebnisse, "Label4");
}

Form400::~Form400() = default;

void Form400::FormLoad()
{
    LadeGrundelemente();
    // Label1(10) takes the large main heading and Label1(11) the subheading, the reverse of page
    // 300.
    Überschriften(10, 11);
    Label1(10)->setText(Text(915));
    Label1(11)->setText(Text(916));
    Label3(23)->setText(Text(921));
    Beschriften(eingaben, ergebnisse);

    // When no data object is held, nothing is bound. Each handler then returns early on the null
    // m_daten, and Aktivieren does the same on the null pointer.
    m_daten = HalteDatenobjekt(zustand().g_druckdat);
    if (!m_daten) {
        Ladefehler();
        return;
    }
    GlobDatenDruck& d = *m_daten;
    Binden(d, eingaben, ergebnisse);
    // A calculated project opens with locked inputs and the button offering a change (927).
    // Otherwise the inputs are open and the button offers the calculation (926).
    const bool berechnet = d.m_IstBerechnet.m_Value.toBool();
    EingabenFreigeben(!berechnet);
    Command3->setText(Text(berechnet ? 927 : 926));
    MoveFocusEinrichten(true);
    mdi().SetzeStatusPanelText(1, Text(2132));
}

void Form400::FormActivate()
{
    Aktivieren(m_daten);
}

void Form400::FormUnload()
{
    Entladen(m_daten, eingaben, ergebnisse);
}

void Form400::Text1_GotFocus(int Index)
{
    // The hint stays only while the frequency box has the focus. Text1_LostFocus clears it.
    if (Index == Häufigkeit)
        mdi().SetzeInfoLabel(FormatText(Text(2142)));
}

void Form400::Text1_Validate(int Index, bool& Cancel)
{
    if (!m_daten || Index < 0 || Index > 3)
        return;
    GlobDatenDruck& d = *m_daten;
    const auto& e = eingaben[Index];
    // A refused value returns Cancel at once, so the pressure coupling below only ever sees
    // accepted values.
    Cancel = Übernehmen(d.*e.member, *Text1[static_cast<size_t>(Index)]);
    if (Cancel)
        return;
    // The switch-off pressure stays at least 0.5 bar above the switch-on pressure: the other
    // box follows, without a message.
    if (d.m_p_Einschalt.m_Value + schaltdifferenz > d.m_p_SV.m_Value) {
        // Example: switch-off pressure 3.2 with 3.0 typed as switch-on pressure gives 3.5 > 3.2,
        // so switch-off becomes 3.5. With the limits above, a moved pressure stays in its box's
        // range: switch-on 15.0 at most gives 15.5 ≤ 16.0. Edits in the other two boxes never move
        // a pressure.
        if (Index == Einschalt) {
            d.m_p_SV.m_Value = d.m_p_Einschalt.m_Value + schaltdifferenz;
            d.m_p_SV.GlobDatenInTextBox();
        } else if (Index == Ausschalt) {
            // Example: switch-on pressure 3.0 with 2.0 typed as switch-off pressure sets switch-on
            // to 1.5. A switch-off pressure of at least 1.5 keeps switch-on at its minimum of 1.0
            // or above.
            d.m_p_Einschalt.m_Value = d.m_p_SV.m_Value - schaltdifferenz;
            d.m_p_Einschalt.GlobDatenInTextBox();
        }
    }
}

void Form400::Text1_LostFocus(int Index)
{
    // Unlike page 300, every leave takes the box again, whichever box was validated last.
    bool c = false;
    Text1_Validate(Index, c);
    if (Index == Häufigkeit)
        mdi().SetzeInfoLabel(QString());
}

// Runs before each calculation and handles the one fault PrüfeEingaben reports. It corrects the
// value into range, shows the message, moves the focus to the box and returns false, so the click
// does not calculate.
bool Form400::EingabenPrüfen()
{
    GlobDatenDruck& d = *m_daten;
    const Programmzustand& z = zustand();
    QLineEdit* box = nullptr;
    switch (d.PrüfeEingaben()) {
    case GlobDatenDruck::Eingabefehler::Keiner:
        return true;
    case GlobDatenDruck::Eingabefehler::Schalthäufigkeit: {
        const auto& e = eingaben[Häufigkeit];
        // Example: a stored frequency of 0 becomes 1. The message names the range 1 to 20.
        d.m_Schalthäufigkeit.m_Value = std::clamp(d.m_Schalthäufigkeit.m_Value, e.min, e.max);
        d.m_Schalthäufigkeit.GlobDatenInTextBox();
        box = Text1[Häufigkeit];
        Meldung(Meldungsart::Eingabefehler, LadeText(2255 + z.Sprachoffset), VbVariant(e.min), VbVariant(e.max));
        break;
    }
    case GlobDatenDruck::Eingabefehler::Ausschaltdruck: {
        // Example: switch-on pressure 2.0 gives switch-off pressure max(2.5, 1.5) = 2.5. A
        // switch-on pressure of 0.5 would still give 1.5, the box minimum.
        const double unten = std::max(d.m_p_Einschalt.m_Value + schaltdifferenz, eingaben[Ausschalt].min);
        d.m_p_SV.m_Value = unten;
        d.m_p_SV.GlobDatenInTextBox();
        box = Text1[Ausschalt];
        Meldung(Meldungsart::Eingabefehler, LadeText(2254 + z.Sprachoffset), VbVariant(unten));
        break;
    }
    }
    // Locked boxes cannot take the focus, so it moves only to an enabled one.
    if (box && box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
    return false;
}

void Form400::Command3_Click()
{
    if (!m_daten)
        return;
    GlobDatenDruck& d = *m_daten;
    Programmzustand& z = zustand();
    // The first click on a calculated project only reopens it. Offen also clears m_IstAusgelegt.
    // The next click calculates.
    if (d.m_IstBerechnet.m_Value.toBool()) {
        Offen(d, 926);
        return;
    }
    if (!EingabenPrüfen())
        return;
    // The results are shown whether or not the useful volume changed. Only a change in whole
    // litres flags a new design.
    if (d.Rechnen_Druckerhöhung())
        z.NeuAuslegungErforderlich = true;
    ErgebnisseZeigen(d, ergebnisse);
    // The factor is rounded to two places and compared with 0.6f widened to double, about
    // 0.6000000238. A rounded 0.60 is therefore accepted: 0.604 passes, while 0.606 rounds to 0.61
    // and reopens the inputs with message 2304.
    if (Zahlen::RundenGerade(d.m_r_pfak.m_Value, 2) <= static_cast<double>(groessterDruckfaktor)) {
        Berechnet(d, 927);
    } else {
        Offen(d, 926);
        Meldung(Meldungsart::Anwendungsfehler, Text(2304), VbVariant(groessterDruckfaktor));
    }
}
