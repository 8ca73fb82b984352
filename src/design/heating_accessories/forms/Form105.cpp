/*
 * Drives a page for choosing dirt separators, their insulation and air vents. The constructor lays
 * out the controls and wires their clicks. FormLoad runs Laden, which fetches the data object for
 * the current project type and wraps it in a Schlammabscheiderauslegung. That object holds the
 * arrangement, the articles and the insulation, and the handlers change it and then refresh the
 * labels. Dialogs go through the replaceable m_dialoge, framed by Dialograhmen. FormUnload marks
 * the data as designed and drops both objects, so every handler that uses m_schlamm first checks
 * it.
 */
#include "design/heating_accessories/forms/Form105.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/forms/Hauptfenster.h"
#include "base/forms/Steuerelemente.h"
#include "data/GlobDaten.h"
#include "design/heating_accessories/Artikelzeile.h"
#include "design/heating_accessories/Entlueftungsdialog.h"
#include "design/heating_accessories/Schlammabscheider.h"
#include "design/heating_accessories/forms/Form105a.h"
#include "design/heating_accessories/forms/Form105b.h"
#include "design/heating_accessories/forms/Form105c.h"
#include "design/rules/Fehlteile.h"

namespace {

// A single blank marks "no article" in the separator label and in the insulation slots.
const QString Leer = QStringLiteral(" ");

}  // namespace

// Each default dialog is built on the stack and opened. The page reaches these only through
// m_dialoge, so SetzeDialoge can swap them.
void Form105::Dialoge::Schlammabscheiderwahl(int16_t index)
{
    Form105a dialog;
    dialog.OpenForm(index);
}

void Form105::Dialoge::SchlammabscheiderJeErzeuger()
{
    Form105c dialog;
    dialog.OpenForm();
}

void Form105::Dialoge::Entlüftung(int16_t familie)
{
    Entlüftungsfenster().Zeige(familie);
}

// Positions and sizes are in the units px converts, not in pixels.
Form105::Form105(QWidget* parent) : Ergebnisseite(parent), m_dialoge(std::make_unique<Dialoge>())
{
    setObjectName(QStringLiteral("Form105"));
    neueKopflabels(Label1[0], Label1[2]);
    Label1[3] = neuerTitel(3, 3240);
    Label1[4] = neuesLabel("Label1", 4, 600, 1560, 6000);
    Label1[4]->setFont(fett());

    Label2[0] = neuesLabel("Label2", 0, 2760, 2160, 2900);
    Label5 = neuesLabel("Label5", 0, 5760, 2160, 4545);
    Label2[7] = neuesLabel("Label2", 7, 600, 2760, 3000);
    // The three arrangement options sit 2040 apart, and each passes its index to Option1_Click.
    for (int i = 0; i < 3; ++i)
        Option1[static_cast<size_t>(i)] = neueOption(this, "Option1", i, 3800 + 2040 * i, 2760, 2000, 255,
                                                     [this](int k) { Option1_Click(k); });
    // Makes 375-square tool buttons. A negative index leaves the control index unset.
    auto knopf = [this](const char* name, int index, int x, int y) {
        auto* k = new QToolButton(this);
        k->setObjectName(QString::fromUtf8(name));
        if (index >= 0)
            Steuerelemente::setzeIndex(k, index);
        k->setGeometry(px(x), px(y), px(375), px(375));
        return k;
    };
    Command3 = knopf("Command3", -1, 10200, 2640);
    connect(Command3, &QToolButton::clicked, this, &Form105::Command3_Click);
    Label2[1] = neuesLabel("Label2", 1, 2760, 3360, 2100);
    Command1 = knopf("Command1", -1, 4920, 3240);
    Command1->setText(QStringLiteral("..."));
    connect(Command1, &QToolButton::clicked, this, &Form105::Command1_Click);
    SchlammLabel1 = neuesLabel("SchlammLabel", 1, 5760, 3240, 4335, 315);
    Label2[2] = neuesLabel("Label2", 2, 2760, 3720, 2100);
    SchlammIsoCombo = new QComboBox(this);
    SchlammIsoCombo->setObjectName(QStringLiteral("SchlammIsoCombo"));
    SchlammIsoCombo->setGeometry(px(5760), px(3720), px(4335), px(315));
    // activated fires only on a user choice, not on setCurrentIndex, so IsolierungZeigen never
    // writes back through SchlammIsoCombo_Click.
    connect(SchlammIsoCombo, &QComboBox::activated, this, [this](int) { SchlammIsoCombo_Click(); });
    Label2[3] = neuesLabel("Label2", 3, 600, 4320, 6000);
    // Builds three rows 480 apart, each with a label and a "..." button that opens venting family
    // i.
    for (int i = 0; i < 3; ++i) {
        Label2[static_cast<size_t>(4 + i)] = neuesLabel("Label2", 4 + i, 720, 4920 + 480 * i, 4100);
        Command2[static_cast<size_t>(i)] = knopf("Command2", i, 4920, 4800 + 480 * i);
        Command2[static_cast<size_t>(i)]->setText(QStringLiteral("..."));
        connect(Command2[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { Command2_Click(i); });
    }
    Label3 = neuesLabel("Label3", -1, 5760, 5520, 4575, 1095);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = neuesLabel("Image1", 2, 480, 360, 1000, 1000);
}

Form105::~Form105() = default;

void Form105::SetzeDialoge(std::unique_ptr<Dialoge> d)
{
    m_dialoge = std::move(d);
}

// Passes straight through to the free function of the same name.
QString Form105::GetArtikelNrISOSchlamm(const QString& ArtNrSchlamm, int16_t isolierung)
{
    return ::GetArtikelNrISOSchlamm(ArtNrSchlamm, isolierung);
}

// While m_lädt is set, Option1_Click and SchlammIsoCombo_Click return at once, and
// AutomatischeAuslegung skips Option1_Click. This lets Laden check options without clearing or
// redesigning anything.
void Form105::FormLoad()
{
    m_lädt = true;
    Laden();
    m_lädt = false;
}

void Form105::Laden()
{
    const Programmzustand& z = zustand();
    const int o = z.Sprachoffset;
    Bilder(Image1);
    // Falls back to a standard style icon when the icon file is missing from the installation
    // path.
    const QString wrench = QDir(z.Installationspfad).filePath(QStringLiteral("Wrench.ico"));
    Command3->setIcon(QFileInfo::exists(wrench) ? QIcon(wrench) : style()->standardIcon(QStyle::SP_BrowserReload));
    Label1[4]->setText(LadeText(o + 622));
    Label2[0]->setText(LadeText(o + 623));
    Label2[7]->setText(LadeText(o + 624));
    for (int i = 0; i < 3; ++i)
        Option1[static_cast<size_t>(i)]->setText(LadeText(o + 625 + i));
    Label2[1]->setText(LadeText(o + 628));
    Label2[2]->setText(LadeText(o + 629));
    Label2[3]->setText(LadeText(o + 635));
    for (int i = 0; i < 3; ++i)
        Label2[static_cast<size_t>(4 + i)]->setText(LadeText(o + 636 + i));
    Command3->setToolTip(LadeText(o + 640));
    Command1->setToolTip(LadeText(o + 641));

    const bool heizung = z.Projektart != QStringLiteral("Kü");
    Label2[0]->setVisible(heizung);
    Label5->setVisible(heizung);
    Label1[3]->setText(LadeText(o + (heizung ? 620 : 621)));
    Label3->setText(heizung ? QString() : LadeText(o + 639));
    // Without a data object the load error is shown and loading stops, so m_schlamm stays as it
    // was.
    m_daten = mdi().Datenobjekt(z.Projektart);
    if (!m_daten) {
        Ladefehler();
        return;
    }
    HalteDatenobjekt(m_daten);
    m_schlamm = std::make_unique<Schlammabscheiderauslegung>(*m_daten);
    Kopfzeilen(Label1[0], Label1[2]);

    // Item 0 means no insulation and item 1 means insulation. IsolierungZeigen later puts the
    // article line into item 1.
    SchlammIsoCombo->clear();
    SchlammIsoCombo->addItem(LadeText(o + 633));
    SchlammIsoCombo->addItem(LadeText(o + 630));
    ArtEntlüfter = 0;

    // Shows the chosen intermediate vessel as an article line, or, when its article is blank, what
    // the missing-parts record says about it.
    if (heizung) {
        const QString vorlage = m_daten->lese(QStringLiteral("m_Zub_Vorlagebeh_ArtNr")).toString();
        Label5->setText(IstLeer(vorlage) ? Vorlagebehälterbefund() : Artikelzeile(*m_daten, vorlage, true));
    }

    // The per-generator option is enabled only when the separator design reports generators.
    m_erzeuger = m_schlamm->ErzeugerVorhanden();
    Option1[2]->setEnabled(m_erzeuger);

    // Only checks whether the stored arrangement reads as a number. If it does not, the
    // arrangement becomes 0.
    bool ok = false;
    m_daten->lese(QStringLiteral("m_Zub_Schlamm_Anordnung")).toLong(&ok);
    if (!ok)
        m_schlamm->SetzeAnordnung(0);
    const int32_t a = m_schlamm->Anordnung();
    // An arrangement outside 0..2 checks no option, and AnordnungZeigen leaves the controls as
    // they are.
    if (a >= 0 && a <= 2)
        Option1[static_cast<size_t>(a)]->setChecked(true);
    AnordnungZeigen(a);
    // The combo knows only 0 and 1, so a stored 2 is shown as 1.
    if (m_schlamm->Isolierung() == 2)
        m_schlamm->SetzeIsolierung(1);

    // Design what is missing; separators chosen for other generators stay.
    if (a == 1 && m_schlamm->Artikel(1).trimmed().isEmpty()) {
        // Designs a central separator that has no article. If the design switches to per
        // generator, only the display follows, because m_lädt suppresses Option1_Click.
        AutomatischeAuslegung();
    } else if (a == 2) {
        // Runs the per-generator design once if any generator 1..6 has an output but no article.
        // The break prevents a second pass.
        for (int16_t i = 1; i <= 6; ++i) {
            if (m_schlamm->Leistung(i) > 0 && m_schlamm->Artikel(i).trimmed().isEmpty()) {
                m_schlamm->AutomatischeAuslegung(true);
                break;
            }
        }
    }
    // Redraws when the automatic design changed the arrangement.
    if (m_schlamm->Anordnung() != a)
        AnordnungZeigen(m_schlamm->Anordnung());

    AbscheiderZeile();
    // Isolierungen[1] is refreshed only when a central article exists. Otherwise it keeps its
    // earlier value.
    Isolierungen[0] = Leer;
    if (!m_schlamm->Artikel(1).trimmed().isEmpty())
        Isolierungen[1] = GetArtikelNrISOSchlamm(m_schlamm->Artikel(1), 1);
    IsolierungZeigen();

    // In these creation modes the arrangement and the automatic design are locked. Command1 and
    // the venting buttons stay usable.
    if (z.AktProjektArtErstellung == 1 || z.AktProjektArtErstellung == 2) {
        for (QRadioButton* r : Option1)
            r->setEnabled(false);
        Command3->setEnabled(false);
    }
}

// Builds the missing-parts record from the data members and names each missing intermediate
// vessel, central or per generator. For example, vessels missing at generators 1 and 3 give two
// notes joined by ", ". With none missing, text 642 is returned.
QString Form105::Vorlagebehälterbefund() const
{
    // The intermediate vessels the design needed and could not provide, as the record has them.
    const Fehlteile fehlteile(m_daten->Member(), zustand().Projektart);
    QStringList fehlend;
    for (const Fehlteile::Eintrag& e : fehlteile.liste())
        if (e.teil == Fehlteile::Teil::Vorlagebehälter || e.teil == Fehlteile::Teil::VorlagebehälterEinzel)
            fehlend << Fehlteile::Hinweis(e.teil, e.erzeuger);
    return fehlend.isEmpty() ? LadeText(zustand().Sprachoffset + 642) : fehlend.join(QStringLiteral(", "));
}

// Arrangement 0 hides the whole separator area. Arrangement 1 shows it but leaves the combo hidden
// until an article exists. Arrangement 2 keeps only the heading and the two buttons, because its
// articles are edited in the per-generator dialog.
void Form105::AnordnungZeigen(int32_t v)
{
    switch (v) {
    case 0:
        for (QWidget* w : std::initializer_list<QWidget*>{Label2[1], Label2[2], Command3, Command1, SchlammLabel1, SchlammIsoCombo})
            w->setVisible(false);
        break;
    case 1:
        for (QWidget* w : std::initializer_list<QWidget*>{Label2[1], Label2[2], Command3, Command1, SchlammLabel1})
            w->setVisible(true);
        break;
    case 2:
        for (QWidget* w : std::initializer_list<QWidget*>{Label2[1], Command3, Command1})
            w->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*>{Label2[2], SchlammLabel1, SchlammIsoCombo})
            w->setVisible(false);
        break;
    default:
        break;
    }
}

// Returns true only when the separator design itself reports true. Outside loading,
// Option1_Click(2) then stores arrangement 2, clears all articles and designs again.
bool Form105::AutomatischeAuslegung()
{
    if (!m_schlamm->AutomatischeAuslegung())
        return false;
    // The central demand found no separator: one per heat generator.
    Option1[2]->setChecked(true);
    AnordnungZeigen(2);
    if (!m_lädt)
        Option1_Click(2);
    return true;
}

// Clears every article and resets insulation to 1 before redesigning, so the design starts empty.
// Label2[2] is hidden again even after AnordnungZeigen(1) showed it.
void Form105::Option1_Click(int index)
{
    if (m_lädt || !m_schlamm)
        return;
    m_schlamm->SetzeAnordnung(index);
    AnordnungZeigen(index);
    m_schlamm->LeereAlle();
    m_schlamm->SetzeIsolierung(1);
    SchlammLabel1->setText(Leer);
    Label2[2]->setVisible(false);
    SchlammIsoCombo->setVisible(false);
    AuslegenUndZeigen();
}

void Form105::Command3_Click()
{
    if (m_schlamm)
        AuslegenUndZeigen();
}

// When the design did not switch arrangement, a central separator with an article shows its row
// and the insulation article for insulation 1.
void Form105::AuslegenUndZeigen()
{
    if (AutomatischeAuslegung())
        return;
    if (m_schlamm->Anordnung() == 1 && !m_schlamm->Artikel(1).trimmed().isEmpty()) {
        Label2[2]->setVisible(true);
        SchlammIsoCombo->setVisible(true);
        AbscheiderZeile();
        Isolierungen[1] = GetArtikelNrISOSchlamm(m_schlamm->Artikel(1), 1);
        IsolierungZeigen();
    }
}

// Shows a blank when there is no article or its article line comes out empty.
void Form105::AbscheiderZeile()
{
    const QString artNr = m_schlamm->Artikel(1);
    QString text;
    if (!artNr.trimmed().isEmpty())
        text = Artikelzeile(*m_daten, artNr, true);
    SchlammLabel1->setText(text.trimmed().isEmpty() ? Leer : text);
}

// Item 1 gets the article line only when the insulation article yields a non-empty one. The
// selection is item 1 exactly when the stored insulation is 1.
void Form105::IsolierungZeigen()
{
    if (!IstLeer(Isolierungen[1])) {
        const QString text = Artikelzeile(*m_daten, Isolierungen[1], true);
        if (!IstLeer(text))
            SchlammIsoCombo->setItemText(1, text);
    }
    SchlammIsoCombo->setCurrentIndex(m_schlamm->Isolierung() == 1 ? 1 : 0);
}

// Stores insulation 0 or 1 and the matching insulation article for item 1, or a blank for none.
void Form105::SchlammIsoCombo_Click()
{
    if (m_lädt || !m_schlamm)
        return;
    const int32_t iso = SchlammIsoCombo->currentIndex() == 1 ? 1 : 0;
    m_schlamm->SetzeIsolierung(iso);
    m_schlamm->SetzeIsoArtikel(1, iso != 0 ? GetArtikelNrISOSchlamm(m_schlamm->Artikel(1), static_cast<int16_t>(iso)) : Leer);
}

// Saves the main window's command buttons, clears them with Kommando(0, 0, 0) while the dialog
// runs, and restores them afterwards. The dialog must return before the restore.
void Form105::Dialograhmen(const std::function<void()>& dialog)
{
    Hauptfenster& h = mdi();
    h.SaveKommandoButtons();
    h.Kommando(0, 0, 0);
    dialog();
    h.LoadKommandoButtons();
}

// Arrangement 2 opens the per-generator dialog and refreshes nothing here. Otherwise the grid for
// item 1 opens, and if it leaves an article, the row, the combo and the stored insulation article
// follow it.
void Form105::Command1_Click()
{
    if (!m_schlamm)
        return;
    if (m_schlamm->Anordnung() == 2) {
        Dialograhmen([this] { m_dialoge->SchlammabscheiderJeErzeuger(); });
        return;
    }
    Dialograhmen([this] { m_dialoge->Schlammabscheiderwahl(1); });
    const QString artNr = m_schlamm->Artikel(1);
    if (artNr.trimmed().isEmpty())
        return;
    Label2[2]->setVisible(true);
    SchlammIsoCombo->setVisible(true);
    AbscheiderZeile();
    Isolierungen[1] = GetArtikelNrISOSchlamm(artNr, 1);
    IsolierungZeigen();
    m_schlamm->SetzeIsoArtikel(1, m_schlamm->Isolierung() == 1 ? Isolierungen[1] : Leer);
}

// ArtEntlüfter is set before the dialog because the lambda reads the member, not the index.
void Form105::Command2_Click(int index)
{
    ArtEntlüfter = static_cast<int16_t>(index);
    Dialograhmen([this] { m_dialoge->Entlüftung(ArtEntlüfter); });
}

void Form105::FormActivate()
{
    mdi().AutomatischerBilderwechselWennErforderlich();
}

// Afterwards m_schlamm is null, so the separator handlers return early. m_daten is marked as
// designed only if it exists.
void Form105::FormUnload()
{
    if (m_daten)
        m_daten->m_IstAusgelegt.m_Value = true;
    m_schlamm.reset();
    m_daten.reset();
}
