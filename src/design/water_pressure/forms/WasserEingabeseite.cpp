/*
 * Base class shared by the water input pages. It places the heading labels, up to four input boxes
 * with captions and units, framed result labels and the calculate button at fixed twip positions,
 * and loads texts with the language offset. It binds data-object members to boxes and result
 * labels, and switches the page between the open and the calculated state. It turns Validate,
 * Enter, the application's focus changes and the button's events into the page's Text1_Validate,
 * Text1_GotFocus, Text1_LostFocus and Command3_Click. Three fields keep a box from being checked
 * twice or on code-made focus moves: m_ohnePrüfung, m_enterGeprüft and m_fokusBox.
 */
#include "design/water_pressure/forms/WasserEingabeseite.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "data/GlobDaten.h"
#include "base/AllgFunktionen.h"
#include "base/ModResFiles.h"
#include "base/Programmzustand.h"
#include "base/Twips.h"
#include "base/forms/BoundWidgets.h"
#include "base/forms/Hauptfenster.h"
#include "base/forms/Steuerelemente.h"

namespace {

// Geometry in twips.
constexpr int SeiteBreite = 11025, SeiteHöhe = 6975;
// Row i starts at ZeileOben + i · Zeilenhöhe. Example: row 2 lies at 2100 + 840 = 2940 twips.
constexpr int Links = 450, ZeileOben = 2100, Zeilenhöhe = 420, Höhe = 315;
// Box left = 450 + 2200 + 100 = 2750 twips.
constexpr int CaptionBreite = 2200, BoxLinks = Links + CaptionBreite + 100, BoxBreite = 1000;
// Unit left = 2750 + 1000 + 100 = 3850 twips.
constexpr int EinheitLinks = BoxLinks + BoxBreite + 100, EinheitBreite = 700;
constexpr int ErgebnisLinks = 5700, ErgebnisCaptionBreite = 2400;
// Result value left = 5700 + 2400 + 100 = 8200 twips, so the result unit starts at 9300.
constexpr int WertLinks = ErgebnisLinks + ErgebnisCaptionBreite + 100, WertBreite = 1000;
constexpr int ErgebnisEinheitLinks = WertLinks + WertBreite + 100;
// Every label index passed to neuesLabel must be below this length: the lists get exactly 30
// slots.
constexpr int Listenlänge = 30;

int px(int twips)
{
    return Twips::zuPixel(twips);
}

}  // namespace

WasserEingabeseite::WasserEingabeseite(QWidget* parent) : Seitenform(parent)
{
    resize(px(SeiteBreite), px(SeiteHöhe));
    // The page area behind is dark: the page and its labels take the window colours.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    // Slots without a label stay null.
    for (QList<QLabel*>* l : {&m_label1, &m_label3, &m_label4, &m_label5})
        l->resize(Listenlänge, nullptr);

    QFont fett = font();
    fett.setBold(true);
    // Label1 0 and 2 hold the project line and its description. Label1 10 and 11 are the headings,
    // which Überschriften later restyles.
    neuesLabel(m_label1, "Label1", 0, Links, 250, 6000)->setFont(fett);
    neuesLabel(m_label1, "Label1", 2, Links, 550, 6000);
    neuesLabel(m_label1, "Label1", 10, Links, 1050, 7000);
    neuesLabel(m_label1, "Label1", 11, Links, 1450, 7000);
    // The result heading sits one row above the first row.
    neuesLabel(m_label3, "Label3", 23, ErgebnisLinks, ZeileOben - Zeilenhöhe, 3000)->setFont(fett);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Steuerelemente::setzeIndex(Image1, 2);
    // The image's right part is placed 2900 twips from the right edge. Its size is set only when
    // LadeGrundelemente loads the picture.
    Image1->move(px(SeiteBreite - 2900), px(250));

    // The button; Eingabezeile keeps it behind the boxes in the tab order.
    Command3 = new QPushButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    // The filter lets eventFilter intercept the button's shortcut and mouse presses.
    Command3->installEventFilter(this);
    connect(Command3, &QPushButton::clicked, this, [this] {
        // Clicks that arrive while the page is still loading are ignored.
        if (!lädt())
            Command3_Click();
    });
    // After the focus check of the base class: LostFocus follows Validate.
    connect(qApp, &QApplication::focusChanged, this, &WasserEingabeseite::fokusWechsel);
}

WasserEingabeseite::~WasserEingabeseite() = default;

// Creates the label, gives it its control index and a fixed height of 315 twips, and stores it in
// slot i, replacing any label already there.
QLabel* WasserEingabeseite::neuesLabel(QList<QLabel*>& liste, const char* name, int i, int x, int y, int breite)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromUtf8(name));
    Steuerelemente::setzeIndex(l, i);
    l->setGeometry(px(x), px(y), px(breite), px(Höhe));
    liste[i] = l;
    return l;
}

void WasserEingabeseite::Eingabezeile(int i, int maxLänge)
{
    // Example: row 3 lies at 2100 + 1260 = 3360 twips.
    const int y = ZeileOben + i * Zeilenhöhe;
    neuesLabel(m_label3, "Label3", i, Links, y, CaptionBreite);
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Text1"));
    Steuerelemente::setzeIndex(box, i);
    box->setGeometry(px(BoxLinks), px(y), px(BoxBreite), px(Höhe));
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(maxLänge);
    box->installEventFilter(this);
    Text1[static_cast<size_t>(i)] = box;
    neuesLabel(m_label4, "Label4", i, EinheitLinks, y, EinheitBreite);
    // The button stays behind the boxes in the tab order.
    setTabOrder(box, Command3);
    // Every input row moves the button below itself, so the last row built decides its place.
    // Example: after row 3 the button's top is 2100 + 4 · 420 + 150 = 3930 twips.
    Command3->setGeometry(px(BoxLinks), px(ZeileOben + (i + 1) * Zeilenhöhe + 150), px(1500), px(420));
}

void WasserEingabeseite::Ergebniszeile(int zeile, int caption, int wert, const char* einheitName, int einheit)
{
    const int y = ZeileOben + zeile * Zeilenhöhe;
    neuesLabel(m_label3, "Label3", caption, ErgebnisLinks, y, ErgebnisCaptionBreite);
    QLabel* w = neuesLabel(m_label5, "Label5", wert, WertLinks, y, WertBreite);
    w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    w->setBackgroundRole(QPalette::Base);
    w->setForegroundRole(QPalette::Text);
    w->setAutoFillBackground(true);
    w->setContentsMargins(0, 0, px(60), 0);
    if (einheitName) {
        // Any name other than "Label3" puts the unit label into the Label4 list. The list chosen
        // is kept for BeschrifteErgebnis. A row without a name leaves the choice unchanged.
        m_ergebniseinheiten = qstrcmp(einheitName, "Label3") == 0 ? &m_label3 : &m_label4;
        neuesLabel(*m_ergebniseinheiten, einheitName, einheit, ErgebnisEinheitLinks, y, EinheitBreite);
    }
}

QString WasserEingabeseite::Text(int id)
{
    // Every text id is a base id. The current language offset is added to it, as Form400 does by
    // hand with LadeText.
    return LadeText(id + zustand().Sprachoffset);
}

void WasserEingabeseite::Überschriften(int haupt, int unter)
{
    QFont fett = font();
    fett.setBold(true);
    QFont groß = fett;
    // The main heading takes 1.3 times the bold size and is moved to 1000 twips. The subheading
    // keeps its size and goes to 1450.
    groß.setPointSizeF(fett.pointSizeF() * 1.3);
    Label1(haupt)->setFont(groß);
    Label1(haupt)->setGeometry(px(Links), px(1000), px(7000), px(400));
    Label1(unter)->setFont(fett);
    Label1(unter)->move(px(Links), px(1450));
}

void WasserEingabeseite::LadeGrundelemente()
{
    const QImage bild = LadeBildAusRessource(1152, QStringLiteral("INTERNATIONAL"));
    Image1->setPixmap(QPixmap::fromImage(bild));
    Image1->resize(bild.size());
    // Kept for paintEvent, which draws it behind the page.
    m_hintergrund = LadeBildAusRessource(50, QStringLiteral("DEUTSCHLAND"));
    const Programmzustand& z = zustand();
    Label1(0)->setText(Text(60) + QStringLiteral("     ") + z.aktProjektnummer);
    Label1(2)->setText(z.aktProjektBezeichnung);
}

void WasserEingabeseite::BeschrifteEingabe(int i, int caption, int einheit)
{
    Label3(i)->setText(Text(caption));
    Label4(i)->setText(Text(einheit));
}

void WasserEingabeseite::BeschrifteErgebnis(int caption, int text, int einheit, int einheitText)
{
    Label3(caption)->setText(Text(text));
    // A unit index of 0 means the row has no unit label.
    if (einheit)
        m_ergebniseinheiten->value(einheit)->setText(Text(einheitText));
}

void WasserEingabeseite::BindeEingabe(conTextBoxAdodb& m, int i, const char* format, double min, double max)
{
    // The box gets the display format and its allowed range, and shows the held value at once.
    m.BindTextBox(Steuerelement(Text1[static_cast<size_t>(i)]), QString::fromLatin1(format), VbVariant(min),
                  VbVariant(max));
    m.GlobDatenInTextBox();
}

void WasserEingabeseite::BindeErgebnis(conTextBoxAdodb& m, int wert, const char* format)
{
    // Results take no range: null limits. They are shown in their label, not in a box.
    m.BindTextBox(Steuerelement(Label5(wert)), QString::fromLatin1(format), VbVariant::null(), VbVariant::null());
    m.GlobDatenInLabel();
}

void WasserEingabeseite::StatuszeileLeeren()
{
    mdi().SetzeStatusPanelText(1, QString());
}

void WasserEingabeseite::Aktivieren(const GlobDaten* d)
{
    if (!d)
        return;
    // Passes the calculated state to the main window as 1 or 0, the same values Berechnet and
    // Offen pass.
    mdi().Kommando(1, 1, d->m_IstBerechnet.m_Value.toBool() ? 1 : 0);
    Anfangsfokus();
}

void WasserEingabeseite::Offen(GlobDaten& d, int textBerechnen)
{
    // Reopening clears both flags. Berechnet sets only m_IstBerechnet and leaves m_IstAusgelegt as
    // it is.
    d.m_IstBerechnet.m_Value = false;
    Command3->setText(Text(textBerechnen));
    EingabenFreigeben(true);
    d.m_IstAusgelegt.m_Value = false;
    mdi().Kommando(1, 1, 0);
}

void WasserEingabeseite::Berechnet(GlobDaten& d, int textÄndern)
{
    d.m_IstBerechnet.m_Value = true;
    Command3->setText(Text(textÄndern));
    EingabenFreigeben(false);
    mdi().Kommando(1, 1, 1);
}

bool WasserEingabeseite::Übernehmen(conTextBoxAdodb& member, const QLineEdit& box)
{
    // A box the user has not edited since it showed the held value keeps that value with every
    // decimal typed: checking it again does not cut it to the decimals shown.
    const double vorher = member.m_Value;
    // Example: a held 4.25 shown as "4.3" under "#0.0" would be read back as 4.3. An untouched box
    // therefore restores 4.25 after the check. A refused value is never restored.
    const bool unverändert = !box.isModified() && box.text() == member.Text();
    const bool Cancel = member.TextBoxInGlobDaten();
    if (!Cancel && unverändert)
        member.m_Value = vorher;
    return Cancel;
}

void WasserEingabeseite::EingabenFreigeben(bool frei)
{
    // A focused box that is locked hands the focus on: that is no leaving by the user.
    const bool vorher = m_ohnePrüfung;
    // The old value is restored afterwards, so a nested call keeps the setting of the outer one.
    m_ohnePrüfung = true;
    const bool fokusInBox = boxIndex(QApplication::focusWidget()) >= 0;
    if (!frei && fokusInBox)
        Command3->setFocus(Qt::OtherFocusReason);
    for (QLineEdit* box : Text1)
        box->setEnabled(frei);
    m_ohnePrüfung = vorher;
}

void WasserEingabeseite::Anfangsfokus()
{
    // The first enabled box in index order takes the focus. With every box locked, the button
    // takes it.
    for (QLineEdit* box : Text1)
        if (box->isEnabled()) {
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    Command3->setFocus(Qt::OtherFocusReason);
}

int WasserEingabeseite::boxIndex(const QObject* w) const
{
    for (size_t i = 0; i < Text1.size(); ++i)
        if (w && Text1[i] == w)
            return static_cast<int>(i);
    return -1;
}

void WasserEingabeseite::FormValidateControlElement(const QString& name, const VbVariant& Index, bool& Cancel)
{
    if (name != QStringLiteral("Text1"))
        return;
    // The remembered index lasts only while Seitenform::FormKeyPress runs, because FormKeyPress
    // resets it before and after.
    const int i = Index.toInteger();
    Text1_Validate(i, Cancel);
    // Enter checked the box: the focus move that follows does not check it again.
    if (!Cancel)
        m_enterGeprüft = i;
}

void WasserEingabeseite::Validate(QWidget* steuerelement, bool& Cancel)
{
    const int i = boxIndex(steuerelement);
    // Skipped for the box Enter has just checked and while code moves the focus.
    if (i >= 0 && i != m_enterGeprüft && !m_ohnePrüfung)
        Text1_Validate(i, Cancel);
}

void WasserEingabeseite::FormKeyPress(int& KeyAscii)
{
    // Enter on the button presses it.
    if (KeyAscii == 13 && Command3->hasFocus()) {
        // 13 is Enter. Setting the key to 0 keeps it from being handled again.
        KeyAscii = 0;
        Command3->click();
        return;
    }
    // Reset before and after, so no other focus move skips its check.
    m_enterGeprüft = -1;
    Seitenform::FormKeyPress(KeyAscii);
    m_enterGeprüft = -1;
    // Tab is left to the focus chain.
    if (KeyAscii == 13 || KeyAscii == 10)
        KeyAscii = 0;
}

void WasserEingabeseite::fokusWechsel(QWidget* alt, QWidget* neu)
{
    // m_fokusBox is the box that last got Text1_GotFocus.
    if (istEntladen() || !neu || neu->window() != window())
        return;  // message boxes and other windows are no focus change of the page
    const int a = boxIndex(alt);
    // LostFocus runs only when the focus really left the box. A refused check that took it back
    // keeps the box current.
    if (a >= 0 && a == m_fokusBox && QApplication::focusWidget() != alt) {
        m_fokusBox = -1;
        if (!m_ohnePrüfung)
            Text1_LostFocus(a);
    }
    const int n = boxIndex(neu);
    // GotFocus runs once for each arrival, not for a focus handed back to the same box.
    if (n >= 0 && n != m_fokusBox && QApplication::focusWidget() == neu) {
        m_fokusBox = n;
        Text1_GotFocus(n);
    }
}

bool WasserEingabeseite::eventFilter(QObject* o, QEvent* e)
{
    if (o == Command3) {
        // The access key moves the focus to the button first, so that the box it leaves is
        // checked; a refused box keeps the focus and the click does not happen.
        if (e->type() == QEvent::Shortcut) {
            // Moving the focus triggers the check of the box being left. If it refuses, the button
            // has no focus and the shortcut is swallowed.
            Command3->setFocus(Qt::ShortcutFocusReason);
            if (!Command3->hasFocus())
                return true;
        }
        // A mouse press whose focus change a refused box took back.
        if (e->type() == QEvent::MouseButtonPress && Command3->focusPolicy() != Qt::NoFocus && !Command3->hasFocus())
            return true;
    } else if (boxIndex(o) >= 0 && e->type() == QEvent::FocusIn) {
        // The whole text is selected once the click that gave the focus is over.
        auto* box = static_cast<QLineEdit*>(o);
        // A zero-delay call runs after the current event, so the click's release does not clear
        // the selection. With the box as context, the call is dropped if the box is destroyed
        // first.
        QTimer::singleShot(0, box, [box] {
            if (box->hasFocus())
                box->selectAll();
        });
    }
    return Seitenform::eventFilter(o, e);
}

void WasserEingabeseite::paintEvent(QPaintEvent* e)
{
    // The background image is drawn from the top-left corner before the base paint. A missing
    // image skips this.
    if (!m_hintergrund.isNull()) {
        QPainter p(this);
        p.drawImage(0, 0, m_hintergrund);
    }
    Seitenform::paintEvent(e);
}
