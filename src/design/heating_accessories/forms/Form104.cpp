/*
 * Shows the heating-accessory results page for make-up unit, system separator, cap valves and
 * collecting line. Laden takes the heating data object from the program state and runs the
 * accessory designer. It then corrects the stored make-up and separator codes and fills the
 * labels. The two radio groups write the user's choice back into the data object and query the
 * designer again. m_lädt silences those handlers while code sets check states, and FormUnload
 * releases the designer and the data.
 */
#include "design/heating_accessories/forms/Form104.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/forms/Hauptfenster.h"
#include "design/heating/GlobDatenHeizung.h"
#include "design/heating_accessories/Artikelzeile.h"
#include "design/rules/Zubehoertechnik.h"

namespace {

// A single space, not an empty string. The label and article-number checks further down trim
// before testing, so it counts as empty there.
const QString Leer = QStringLiteral(" ");
// Seven label rows start at y 2280 and step down by 240 each.
constexpr int ZeileOben = 2280, Zeilenhöhe = 240;
constexpr int OptionLinks = 240, OptionBreite = 3420, OptionHöhe = 300;

// These values serve both as the stored make-up codes and as indexes into NachspeiseOpt. Without
// an automat, codes up to Kompakt are allowed; with an automat, only up to ENA.
enum Nachspeiseart { Keine = 0, MitTrenner = 1, Pumpe = 2, ENA = 3, Kompakt = 4 };
constexpr int TextGefäßFehlt = 3832;

VbVariant Ganzzahl(int wert)
{
    // The value is narrowed to 16 bits before it is stored as an integer variant.
    return VbVariant::integer(static_cast<int16_t>(wert));
}

}  // namespace

Form104::Form104(QWidget* parent) : Ergebnisseite(parent)
{
    setObjectName(QStringLiteral("Form104"));
    neueKopflabels(Label1[0], Label1[2]);
    Label1[3] = neuerTitel(3, 3240);
    Label1[4] = neuesLabel("Label1", 4, 480, 1560, 6000);
    Label1[5] = neuesLabel("Label1", 5, 480, 1920, 3000);
    Label1[4]->setFont(fett());
    // Row 0 is filled by Laden with the vessel-side cap valve, and rows 1 to 6 with one row per
    // heat generator.
    for (int i = 0; i <= 6; ++i) {
        const int y = ZeileOben + Zeilenhöhe * i;
        Label2[i] = neuesLabel("Label2", i, 480, y, 1800);
        Label4[i] = neuesLabel("Label4", i, 2400, y, 600);
        Label5[i] = neuesLabel("Label5", i, 3120, y, 4545);
    }
    Label1[6] = neuesLabel("Label1", 6, 480, 4200, 2500);
    Label1[7] = neuesLabel("Label1", 7, 3120, 4200, 3000);

    Frame1[2] = neuerRahmen("Frame1", 2, 2880, 4680, 3660, 1935);
    NachspeiseOpt = neueNachspeiseoptionen(Frame1[2], OptionBreite, [this](int k) { NachspeiseOpt_Click(k); });

    // The text brings its own line break.
    Label3 = neuesLabel("Label3", -1, 6600, 4680, 4400, 735);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Frame1[1] = neuerRahmen("Frame1", 1, 6600, 5400, 3135, 1215);
    for (int i = 0; i < 2; ++i)
        Systemtrenner[i] = neueOption(Frame1[1], "Systemtrenner", i, OptionLinks, i == 1 ? 360 : 720, OptionBreite,
                                      OptionHöhe, [this](int k) { Systemtrenner_Click(k); });
    Label6 = neuesLabel("Label6", -1, 480, 6700, 3000);
    Image1 = neuesLabel("Image1", 2, 480, 360, 1000, 1000);
}

Form104::~Form104() = default;

bool Form104::Gruppe(std::initializer_list<int> gruppen) const
{
    // The vessel group is compared as a whole number against each listed group.
    const int32_t g = Zahlen::CLng(m_daten->m_GefaessGruppe.m_Value);
    for (int x : gruppen)
        if (g == x)
            return true;
    return false;
}

void Form104::FormLoad()
{
    // Keeps the click handlers from re-running the designer while Laden sets the check states.
    m_lädt = true;
    Laden();
    m_lädt = false;
}

void Form104::Laden()
{
    const Programmzustand& z = zustand();
    const int o = z.Sprachoffset;
    m_daten = z.g_heizdat;
    // Without heating data, no designer is created, so every later click handler returns at once.
    if (!m_daten) {
        Ladefehler();
        return;
    }
    HalteDatenobjekt(m_daten);
    m_designer = std::make_unique<Zubehörtechnik>();

    Bilder(Image1);
    Kopfzeilen(Label1[0], Label1[2]);
    Label1[3]->setText(LadeText(o + 585));
    Label1[4]->setText(LadeText(o + 586));
    Label1[5]->setText(LadeText(o + 587));
    for (int i = 0; i <= 6; ++i)
        Label2[i]->setText(LadeText(o + 588 + i));
    Label1[6]->setText(LadeText(o + 595));
    Frame1[2]->setTitle(LadeText(o + 597));
    Frame1[1]->setTitle(LadeText(o + 603));
    Systemtrenner[1]->setText(LadeText(o + 604));
    Systemtrenner[0]->setText(LadeText(o + 605));
    Label3->setText(LadeText(o + 606));

    // The designer must know the data before the codes are corrected and the accessories sized.
    m_designer->Init(*m_daten);
    GlobDatenHeizung& d = *m_daten;
    // Vessel groups 14, 60 and 61 take no make-up unit; groups 60 and 61 take no system separator
    // either.
    if (Gruppe({14, 60, 61})) {
        d.m_Zub_Nachspeisung.m_Value = Ganzzahl(Keine);
        d.m_Zub_Nachspeise_Anz.m_Value = Ganzzahl(0);
        d.m_Zub_Nachspeise_ArtNr.m_Value = Leer;
    }
    if (Gruppe({60, 61})) {
        d.m_Zub_Systemtrenner.m_Value = Ganzzahl(0);
        d.m_Zub_Systemtrenner_ArtNr.m_Value = Leer;
    }
    // The stored make-up code is corrected before the designer sizes it, so that an automat
    // never keeps the unit of a code it cannot have.
    const bool automat = d.m_ArtDruckhaltung.m_Value != 0;
    const int32_t code = d.m_Zub_Nachspeisung.m_Value.toLong();
    // For example, a stored code of 4 (Kompakt) with an automat falls back to Keine.
    if (code < 0 || code > (automat ? ENA : Kompakt))
        d.m_Zub_Nachspeisung.m_Value = Ganzzahl(Keine);

    m_designer->Ermittel_EinzelkesselOderMehrkessel();
    m_designer->AuslegungZubehörHeizung();

    NachspeiseoptionenZeigen();
    Label6->setVisible(false);
    NachspeiseOpt[static_cast<size_t>(d.m_Zub_Nachspeisung.m_Value.toLong())]->setChecked(true);

    const int32_t trenner = d.m_Zub_Systemtrenner.m_Value.toLong();
    // Only 0 and 1 exist as separator options, so any other stored value would index past the two
    // buttons.
    if (trenner < 0 || trenner > 1)
        d.m_Zub_Systemtrenner.m_Value = Ganzzahl(0);
    Systemtrenner[static_cast<size_t>(d.m_Zub_Systemtrenner.m_Value.toLong())]->setChecked(true);

    // The separator is sized only for group 14 or for make-up type ENA. Otherwise it is cleared
    // and hidden.
    if (Gruppe({14}) || d.m_Zub_Nachspeisung.m_Value.toLong() == ENA) {
        d.m_Zub_Systemtrenner_ArtNr.m_Value = m_designer->ErmittlungSystemtrenner();
        TrennerZeigen(true);
    } else {
        d.m_Zub_Systemtrenner.m_Value = Ganzzahl(0);
        d.m_Zub_Systemtrenner_ArtNr.m_Value = Leer;
        TrennerZeigen(false);
    }
    // Must come after TrennerZeigen, which would otherwise make the frame visible again.
    if (Gruppe({60, 61}))
        Frame1[1]->setVisible(false);

    const int32_t kappen = d.m_Zub_KappV_Beh_Anz.m_Value.toLong();
    if (kappen < 1) {
        Label4[0]->setText(Leer);
        Label5[0]->setText(Leer);
    } else {
        Label4[0]->setText(QString::number(kappen));
        Label5[0]->setText(Artikelzeile(d, d.m_Zub_KappV_Beh_ArtNr.m_Value.toString()));
    }

    const bool einzeln = d.m_Sicherung.m_Value == 1;
    for (int16_t i = 1; i <= 6; ++i) {
        const QString a = d.m_Zub_KappV_Erz_ArtNr_m_value(i);
        // With per-generator protection, a generator counts as missing by its boiler content;
        // under total protection, by its output.
        const bool fehlt = einzeln ? d.m_KesselVol_m_value(i) < 1 : d.m_Leist_m_value(i) < 1;
        if (einzeln && !fehlt && d.m_Einzel_GefässArtNr_m_value(i).trimmed().isEmpty()) {
            // its cap valve sits on a vessel that could not be designed
            Label4[i]->setText(Leer);
            Label5[i]->setText(LadeText(o + TextGefäßFehlt));
        } else if (a.trimmed().isEmpty() || fehlt) {
            Label4[i]->setText(Leer);
            Label5[i]->setText(Leer);
        } else {
            Label4[i]->setText(QStringLiteral("1"));
            Label5[i]->setText(Artikelzeile(d, a));
        }
    }

    // A nominal size below 1 means there is no collecting line, so both of its labels are hidden.
    const int32_t dn = d.m_Zub_Sammelleit_DN.m_Value.toLong();
    if (dn < 1) {
        Label1[6]->setVisible(false);
        Label1[7]->setVisible(false);
    } else {
        Label1[7]->setText(LadeText(o + 596) + Leer + QString::number(dn));
        Label1[6]->setVisible(true);
        Label1[7]->setVisible(true);
    }
}

void Form104::NachspeiseoptionenZeigen()
{
    GlobDatenHeizung& d = *m_daten;
    const int o = zustand().Sprachoffset;
    // Clears the make-up data as Laden does and returns before the options are arranged.
    if (Gruppe({14, 60, 61})) {
        d.m_Zub_Nachspeisung.m_Value = Ganzzahl(Keine);
        d.m_Zub_Nachspeise_Anz.m_Value = Ganzzahl(0);
        d.m_Zub_Nachspeise_ArtNr.m_Value = Leer;
        Frame1[2]->setVisible(false);
        return;
    }
    const bool automat = d.m_ArtDruckhaltung.m_Value != 0;
    NachspeiseoptionenAnordnen(NachspeiseOpt, automat);
    Frame1[2]->setVisible(true);
    if (automat) {
        // Group 9 with control module 0 gets a different label for the separator option.
        const bool kdx = Gruppe({9}) && d.m_SteuerModulKomp.m_Value == VbVariant(0);
        NachspeiseOpt[MitTrenner]->setText(LadeText(o + (kdx ? 610 : 607)));
        NachspeiseOpt[Pumpe]->setText(LadeText(o + 599));
    } else {
        NachspeiseOpt[MitTrenner]->setText(LadeText(o + 608));
        NachspeiseOpt[Pumpe]->setText(LadeText(o + 600));
    }
    NachspeiseOpt[Keine]->setText(LadeText(o + 598));
    NachspeiseOpt[ENA]->setText(LadeText(o + 601));
}

void Form104::TrennerZeigen(bool sichtbar)
{
    Label3->setVisible(sichtbar);
    Frame1[1]->setVisible(sichtbar);
}

void Form104::NachspeiseOpt_Click(int index)
{
    // Ignores clicks during loading and before Laden has succeeded.
    if (m_lädt || !m_daten || !m_designer)
        return;
    GlobDatenHeizung& d = *m_daten;
    d.m_Zub_Nachspeisung.m_Value = Ganzzahl(index);
    const bool gefunden = m_designer->ErmittelNachspeiseeinrichtung(static_cast<int16_t>(index));
    // ENA forces separator type 1 and sizes it. The check state is set under m_lädt so that the
    // separator handler does not size it a second time.
    if (index == ENA) {
        d.m_Zub_Systemtrenner.m_Value = Ganzzahl(1);
        d.m_Zub_Systemtrenner_ArtNr.m_Value = m_designer->ErmittlungSystemtrenner();
        m_lädt = true;
        const int32_t trenner = d.m_Zub_Systemtrenner.m_Value.toLong();
        Systemtrenner[trenner == 1 ? 1 : 0]->setChecked(true);
        m_lädt = false;
        TrennerZeigen(true);
        if (!gefunden) {
            // No make-up automat fits: back to "no make-up unit", as if the user chose it.
            NachspeiseOpt[Keine]->setChecked(true);
            // The direct call applies the fallback: it clears the separator, hides it and updates
            // the hint.
            NachspeiseOpt_Click(Keine);
            return;
        }
    } else {
        d.m_Zub_Systemtrenner.m_Value = Ganzzahl(0);
        d.m_Zub_Systemtrenner_ArtNr.m_Value = Leer;
        TrennerZeigen(false);
    }
    Hinweis();
}

void Form104::Systemtrenner_Click(int index)
{
    if (m_lädt || !m_daten || !m_designer)
        return;
    m_daten->m_Zub_Systemtrenner.m_Value = Ganzzahl(index);
    m_daten->m_Zub_Systemtrenner_ArtNr.m_Value = m_designer->ErmittlungSystemtrenner();
}

void Form104::Hinweis()
{
    if (!m_daten)
        return;
    const int o = zustand().Sprachoffset;
    // Only MitTrenner and Kompakt have a hint; any other code clears the info label with empty
    // text.
    const int32_t code = m_daten->m_Zub_Nachspeisung.m_Value.toLong();
    QString text;
    if (code == MitTrenner)
        text = LadeText(o + 2146);
    else if (code == Kompakt)
        text = LadeText(o + 2149);
    mdi().SetzeInfoLabel(text);
}

void Form104::FormActivate()
{
    // The hint is refreshed each time the page becomes active.
    Hinweis();
    mdi().AutomatischerBilderwechselWennErforderlich();
}

void Form104::FormUnload()
{
    // The designer is released before the data object it was initialised with.
    m_designer.reset();
    m_daten.reset();
}
