/*
 * Builds and runs the main window: a scroll area holding the client area the pages are placed in,
 * a bottom bar with the Exit, Zurück, Weiter and Tyvo buttons and an info label, and a status bar
 * of four panels. The constructor registers the window as the global instance and as the
 * Hauptfenster, builds the window and the menus, stores the data paths in zustand() and only then
 * calls Laden. Page work is passed to the Seitenmanager. The bottom buttons and the Alt shortcuts
 * step through the pages only after the shown page has taken over its input. ZeigeModal hides the
 * buttons while a dialog runs and restores them afterwards.
 */
#include "shell/forms/MDIForm1.h"

#include "base/AllgFunktionen.h"
#include "base/ModResFiles.h"
#include "base/Datenpfade.h"
#include "base/Programmzustand.h"
#include "base/Tastencodes.h"
#include "base/Twips.h"
#include "shell/Waehrung.h"
#include "shell/Datenobjekte.h"
#include "base/forms/Seitenform.h"
#include "shell/forms/Seitenmanager.h"
#include "design/selection/forms/Form102a.h"
#include "design/heating_accessories/Entlueftungsdialog.h"
#include "design/heating_accessories/forms/Form105b.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Widths of the four status panels in twips.
constexpr std::array<int, 4> PanelBreiteNormal = {6470, 1440, 1440, 1440};
// Margin of the bottom bar's buttons in twips.
constexpr int LeisteRand = 120;

// Scrolls the page area; keys pass on to the main window (Alt+Left, Alt+Right, Alt+F10).
class Rollbereich : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    // Ignored key events go on to the parent widgets, so the main window's keyPressEvent receives
    // the Alt shortcuts. As a result, the arrow keys do not scroll this area.
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};

// The area the pages are shown in: as large as the visible page needs, so that the scroll area
// around it shows scroll bars when the window is smaller than the page.
class Seitenbereich : public QWidget {
public:
    using QWidget::QWidget;
    // Returns the smallest size that covers the bottom-right corner of every shown, non-empty
    // direct child, measured from the area's origin. Example: one page at (0,0) sized 800×600 plus
    // one hidden page gives 800×600. With no page shown, the result is 0×0.
    QSize minimumSizeHint() const override
    {
        QSize grösse(0, 0);
        for (QWidget* seite : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Hidden or zero-sized children are skipped, so a page that is being unloaded does not
            // keep the area large.
            if (seite->isHidden() || seite->size().isEmpty())
                continue;
            // A page with a layout follows the area; one without keeps its own size.
            const QSize s = seite->layout() ? seite->minimumSizeHint() : seite->size();
            grösse = grösse.expandedTo(QSize(seite->x() + s.width(), seite->y() + s.height()));
        }
        return grösse;
    }
    // The size hint equals the minimum. The resizable scroll area stretches the area to the
    // viewport when the viewport is larger, and scrolls when it is smaller.
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    // Each widget child added is watched by eventFilter, so its moves, resizes and visibility
    // changes size the area again. A removed child is no longer watched. Both cases recompute the
    // size at once.
    void childEvent(QChildEvent* e) override
    {
        if (e->child()->isWidgetType()) {
            if (e->added())
                e->child()->installEventFilter(this);
            else if (e->removed())
                e->child()->removeEventFilter(this);
            anpassen();
        }
        QWidget::childEvent(e);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        // Each of these events can change where a page ends, and with it the size the area needs.
        case QEvent::Resize: case QEvent::Move: case QEvent::Show: case QEvent::Hide:
        case QEvent::LayoutRequest:
            anpassen();
            break;
        default:
            break;
        }
        // Passes the event on unchanged, so the pages still handle their own events.
        return QWidget::eventFilter(o, e);
    }

private:
    // The scroll area sizes the area anew and sets its scroll bars.
    void anpassen()
    {
        // updateGeometry drops the cached size hints. The LayoutRequest posted to the nearest
        // enclosing QScrollArea makes it read the hint again and adjust its scroll bars once the
        // event loop runs, not inside the current handler. Only the first scroll area up the
        // parent chain is notified.
        updateGeometry();
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (qobject_cast<QScrollArea*>(w)) {
                QCoreApplication::postEvent(w, new QEvent(QEvent::LayoutRequest));
                break;
            }
        }
    }
};

}  // namespace

namespace {
// Set by the constructor. The destructor clears it only while it still points to that object.
MDIForm1* g_hauptfenster = nullptr;
}

MDIForm1* MDIForm1::Instanz()
{
    return g_hauptfenster;
}

MDIForm1::MDIForm1(const QString& datenpfad, QWidget* parent)
    : QMainWindow(parent),
      m_seitenmanager(std::make_unique<Seitenmanager>(*this, HeizungAbgeschlossen, TyvoErsterAufruf))
{
    g_hauptfenster = this;
    setzeHauptfenster(this);
    // A dialog is registered only if none is registered yet, so an earlier registration stays in
    // place.
    if (!artikelauswahlDialog())
        setzeArtikelauswahlDialog(&Artikelauswahlfenster());
    if (!entlüftungsDialog())
        setzeEntlüftungsDialog(&Entlüftungsfenster());
    // The controls and menus are built before anything else, because SetzeSprachTexte and the menu
    // methods dereference their pointers.
    BaueFenster();
    BaueMenues();
    // An empty datenpfad leaves the choice to DatenpfadeDesProgramms. Otherwise the given folder
    // is used as both the data path and the installation path.
    const Datenpfade pfade = datenpfad.isEmpty() ? DatenpfadeDesProgramms() : Datenpfade{datenpfad, datenpfad};
    zustand().Datenpfad = pfade.Daten;
    zustand().Installationspfad = pfade.Installation;
    // Runs last, once the controls, the menus and both paths exist.
    Laden();
}

MDIForm1::~MDIForm1()
{
    // Clears the global instance only if it is still this window, so destroying an older window
    // does not clear a newer one.
    if (g_hauptfenster == this) {
        g_hauptfenster = nullptr;
        setzeHauptfenster(nullptr);
    }
}

QWidget* MDIForm1::Fensterwidget()
{
    return this;
}

std::shared_ptr<GlobDaten> MDIForm1::Datenobjekt(const QString& projektart)
{
    return ::Datenobjekt(projektart);
}

// ---------------------------------------------------------------------------------------------
// Building the window

void MDIForm1::BaueFenster()
{
    auto* mitte = new QWidget(this);
    auto* layout = new QVBoxLayout(mitte);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The client area has the colour of window backgrounds (the pictures of the pages too).
    auto* rollbereich = new Rollbereich(mitte);
    rollbereich->setObjectName(QStringLiteral("Rollbereich"));
    rollbereich->setFocusPolicy(Qt::NoFocus);
    rollbereich->setFrameShape(QFrame::NoFrame);
    // The area is resized along with the viewport. Its minimumSizeHint still keeps it as large as
    // the shown page, which is what brings in the scroll bars.
    rollbereich->setWidgetResizable(true);
    rollbereich->setBackgroundRole(QPalette::Base);
    m_client = new Seitenbereich;
    m_client->setObjectName(QStringLiteral("Clientbereich"));
    m_client->setBackgroundRole(QPalette::Base);
    m_client->setAutoFillBackground(true);
    // The scroll area becomes the client area's parent and owner.
    rollbereich->setWidget(m_client);
    // Stretch 1 gives the scroll area all the height left over by the fixed-height bottom bar.
    layout->addWidget(rollbereich, 1);

    auto* leiste = new QFrame(mitte);
    leiste->setFrameStyle(QFrame::Panel | QFrame::Raised);
    LeisteuntenPicture = leiste;
    LeisteuntenPicture->setObjectName(QStringLiteral("LeisteuntenPicture"));
    LeisteuntenPicture->setFixedHeight(Twips::zuPixel(660));
    // Resizes of the bar reach MDIForm1::eventFilter, which lays out Weiter, Zurück and the info
    // label again.
    LeisteuntenPicture->installEventFilter(this);
    layout->addWidget(LeisteuntenPicture);
    setCentralWidget(mitte);

    auto knopf = [this](const char* name, QStyle::StandardPixmap bild) {
        auto* k = new QToolButton(LeisteuntenPicture);
        k->setObjectName(QString::fromLatin1(name));
        k->setIcon(style()->standardIcon(bild));
        k->setIconSize(QSize(24, 24));
        k->setAutoRaise(true);
        k->setFixedSize(Twips::zuPixel(570), Twips::zuPixel(540));
        k->setFocusPolicy(Qt::NoFocus);
        return k;
    };
    ExitCommand = knopf("ExitCommand", QStyle::SP_DialogCloseButton);
    ZurückCommand = knopf("ZurueckCommand", QStyle::SP_ArrowBack);
    WeiterCommand = knopf("WeiterCommand", QStyle::SP_ArrowForward);
    TyvoButton = knopf("TyvoButton", QStyle::SP_FileDialogToParent);
    // The bar and the buttons have fixed heights, so this offset centres the buttons vertically.
    // Example: 660 and 540 twips leave half of the 120-twip difference above each button.
    const int y = (LeisteuntenPicture->height() - ExitCommand->height()) / 2;
    ExitCommand->move(Twips::zuPixel(LeisteRand), y);
    // The Tyvo button shares the Exit button's place. TyvoButtonStattExit shows one or the other,
    // and both run ExitCommand_Click.
    TyvoButton->move(ExitCommand->pos());
    InfoLabel = new QLabel(LeisteuntenPicture);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    connect(ExitCommand, &QToolButton::clicked, this, &MDIForm1::ExitCommand_Click);
    connect(TyvoButton, &QToolButton::clicked, this, &MDIForm1::ExitCommand_Click);
    // Direction 1 steps forward and 2 steps back. Blättern first lets the shown page take over its
    // input.
    connect(WeiterCommand, &QToolButton::clicked, this, [this] { Blättern(1); });
    connect(ZurückCommand, &QToolButton::clicked, this, [this] { Blättern(2); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 4; ++i) {
        m_panel[i] = new QLabel(StatusBar1);
        m_panel[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar1->addWidget(m_panel[i]);
    }
    setStatusBar(StatusBar1);
    // -1 gives the four panels their normal widths.
    StatusBarAktiv(-1);

    // When the primary screen's work area changes, for example through a resolution change, the
    // active window is fitted into the new area.
    if (QScreen* bildschirm = QGuiApplication::primaryScreen())
        connect(bildschirm, &QScreen::availableGeometryChanged, this, &MDIForm1::PasseAktivesFensterAn);
}

// ---------------------------------------------------------------------------------------------
// The window on the screen

void MDIForm1::NachVorn()
{
    // Only the minimized flag is cleared, so a maximized window comes back maximized.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // A question the window waits for (the one on closing) stays above it, also where no window
    // manager keeps it there.
    if (QWidget* frage = QApplication::activeModalWidget(); frage && frage != this) {
        frage->raise();
        frage->activateWindow();
    }
}

// Works on whichever window is active, which can be a dialog rather than this window. Only a
// dimension that exceeds the work area is changed; a window that fits but sticks out keeps its
// place.
void MDIForm1::PasseAktivesFensterAn()
{
    QWidget* fenster = QApplication::activeWindow();
    QScreen* bildschirm = fenster ? fenster->screen() : nullptr;
    if (!bildschirm)
        return;
    const QRect bereich = bildschirm->availableGeometry();
    const Qt::WindowStates vorher = fenster->windowState();
    // Clears the state so that frameGeometry, move and resize act on the normal geometry. The
    // state is restored at the end.
    fenster->setWindowState(Qt::WindowNoState);
    QRect r = fenster->frameGeometry();
    // Example: a work area 1280 wide starting at x 0 and a frame 1400 wide at x 50 give a frame at
    // x 0 that is 1280 wide.
    if (r.width() > bereich.width()) {
        r.setLeft(bereich.left());
        r.setWidth(bereich.width());
    }
    if (r.height() > bereich.height()) {
        r.setTop(bereich.top());
        r.setHeight(bereich.height());
    }
    if (r != fenster->frameGeometry()) {
        fenster->move(r.topLeft());
        // resize takes the client size, so the frame margins (frame size minus client size) are
        // subtracted from the target frame size.
        fenster->resize(r.size() - (fenster->frameGeometry().size() - fenster->size()));
    }
    fenster->setWindowState(vorher);
}

// ---------------------------------------------------------------------------------------------
// Texts and language

void MDIForm1::SpracheEinstellen()
{
    // Both offsets go back to 0 before the column names and texts are loaded again.
    zustand().Sprachoffset = 0;
    zustand().Länderoffset = 0;
    SetzeSpaltennamen(0);
    SetzeSprachTexte();
}

void MDIForm1::SetzeSprachTexte()
{
    Programmzustand& z = zustand();
    const int o = z.Sprachoffset;
    // Every text id is shifted by the language offset, so one offset selects the whole language
    // block.
    setWindowTitle(LadeText(o + 101));
    ExitCommand->setToolTip(LadeText(o + 70));
    ZurückCommand->setToolTip(LadeText(o + 71));
    WeiterCommand->setToolTip(LadeText(o + 72));
    // This tooltip is fixed and does not depend on the language.
    TyvoButton->setToolTip(QStringLiteral("Rücksprung zum Programm Tyvo"));
    for (const auto& [aktion, id] : m_menuTexte)
        aktion->setText(LadeText(o + id));

    // The current sort order is matched against the old names before they are reloaded, so the
    // choice survives a language change. Example: if it equals sortierungProjektart, sortId
    // becomes 162 and the new text of 162 plus the offset is stored. Without a match, 161 (project
    // number) is used.
    const QString* alte[] = {&z.sortierungProjektnummer, &z.sortierungProjektart, &z.sortierungProjBezeichnung,
                             &z.sortierungProjAngebotsNr, &z.sortierungProjektDatum};
    int sortId = 161;
    for (int i = 0; i < 5; ++i) {
        if (z.aktSortierung == *alte[i]) {
            sortId = 161 + i;
            break;
        }
    }
    z.aktSortierung = LadeText(o + sortId);
    QString* neue[] = {&z.sortierungProjektnummer, &z.sortierungProjektart, &z.sortierungProjBezeichnung,
                       &z.sortierungProjAngebotsNr, &z.sortierungProjektDatum};
    for (int i = 0; i < 5; ++i)
        *neue[i] = LadeText(o + 161 + i);
}

void MDIForm1::LeseWaehrung()
{
    ::LeseWaehrung(zustand());
}

// ---------------------------------------------------------------------------------------------
// Status bar and automatic run

QLabel* MDIForm1::StatusPanel(int panel) const
{
    // Panels are numbered 1 to 4. Any other number gives nullptr, which makes StatusPanelText
    // return an empty string and SetzeStatusPanelText do nothing.
    return (panel >= 1 && panel <= 4) ? m_panel[panel - 1] : nullptr;
}

QString MDIForm1::StatusPanelText(int panel) const
{
    QLabel* p = StatusPanel(panel);
    return p ? p->text() : QString();
}

void MDIForm1::SetzeStatusPanelText(int panel, const QString& text)
{
    if (QLabel* p = StatusPanel(panel))
        p->setText(text);
}

void MDIForm1::StatusBarAktiv(int aktivStatus)
{
    // Any value other than -1 sets each panel to 1 twip wide, which practically hides it.
    for (int i = 0; i < 4; ++i)
        m_panel[i]->setFixedWidth(Twips::zuPixel(aktivStatus == -1 ? PanelBreiteNormal[i] : 1));
}

void MDIForm1::AutomatischerBilderwechselWennErforderlich()
{
    const Programmzustand& z = zustand();
    // The automatic run advances only while no message has been flagged. In that case the panels
    // are collapsed and the page manager moves one step forward.
    if (z.Automatiklauf && !z.Meldungsflag) {
        StatusBarAktiv(0);
        seitenmanager(1);
    } else {
        StatusBarAktiv(-1);
    }
}

bool MDIForm1::FormUnsichtbarErforderlichUndMöglich()
{
    // The same condition as the automatic page change. When it holds, the panels are left as they
    // are.
    const bool unsichtbar = zustand().Automatiklauf && !zustand().Meldungsflag;
    if (!unsichtbar)
        StatusBarAktiv(-1);
    return unsichtbar;
}

// ---------------------------------------------------------------------------------------------
// Bottom bar

void MDIForm1::PlatziereWeiter()
{
    // Weiter sits against the right margin and Zurück to its left, and the info label fills the
    // gap between Exit and Zurück. Example with 8-px margins and 38-px buttons in an 800-px bar:
    // Weiter at 754, Zurück at 708, label from 54 with width 646. qMax keeps the width from going
    // negative in a narrow bar.
    const int rand = Twips::zuPixel(LeisteRand);
    const int y = (LeisteuntenPicture->height() - WeiterCommand->height()) / 2;
    WeiterCommand->move(LeisteuntenPicture->width() - rand - WeiterCommand->width(), y);
    ZurückCommand->move(WeiterCommand->x() - rand - ZurückCommand->width(), y);
    const int links = ExitCommand->x() + ExitCommand->width() + rand;
    InfoLabel->setGeometry(links, 0, qMax(0, ZurückCommand->x() - rand - links), LeisteuntenPicture->height());
}

bool MDIForm1::eventFilter(QObject* o, QEvent* e)
{
    if (o == LeisteuntenPicture && e->type() == QEvent::Resize)
        PlatziereWeiter();
    return QMainWindow::eventFilter(o, e);
}

void MDIForm1::Kommando(int a1, int a2, int a3)
{
    // The bar may have been resized while the buttons were hidden, so they are placed again before
    // being shown.
    PlatziereWeiter();
    // Only the value 1 shows a button. The flags drive the shortcuts and SaveKommandoButtons.
    ExitSichtbar = a1 == 1;
    ExitCommand->setVisible(ExitSichtbar);
    ZurückSichtbar = a2 == 1;
    ZurückCommand->setVisible(ZurückSichtbar);
    WeiterSichtbar = a3 == 1;
    WeiterCommand->setVisible(WeiterSichtbar);
}

void MDIForm1::ResetVisibleKommandoButtons(int a1, int a2, int a3)
{
    if (a1 == 1) {
        ExitCommand->hide();
        ExitSichtbar = false;
    }
    if (a2 == 1) {
        ZurückCommand->hide();
        ZurückSichtbar = false;
    }
    if (a3 == 1) {
        WeiterCommand->hide();
        WeiterSichtbar = false;
    }
}

void MDIForm1::SaveKommandoButtons()
{
    // Stored as 0 and 1, which are exactly the values Kommando takes back in LoadKommandoButtons.
    GesicherteButtons = {int16_t(ExitSichtbar ? 1 : 0), int16_t(ZurückSichtbar ? 1 : 0),
                         int16_t(WeiterSichtbar ? 1 : 0)};
}

void MDIForm1::LoadKommandoButtons()
{
    Kommando(GesicherteButtons[0], GesicherteButtons[1], GesicherteButtons[2]);
}

void MDIForm1::ZeigeModal(const std::function<void()>& zeigen)
{
    // The state is saved before Kommando(0, 0, 0) hides everything. After zeigen returns, the
    // saved state is applied again.
    SaveKommandoButtons();
    Kommando(0, 0, 0);
    zeigen();
    LoadKommandoButtons();
}

void MDIForm1::MDI_Fuss_Button(int KeyCode, int Shift)
{
    // Only the lowest three bits of Shift are compared, and they must equal UmschaltAlt exactly.
    // Any other modifier combination does nothing.
    if ((Shift & 7) != Tastencodes::UmschaltAlt)
        return;
    if (KeyCode == Tastencodes::Links && ZurückSichtbar)
        Blättern(2);
    else if (KeyCode == Tastencodes::Rechts && WeiterSichtbar)
        Blättern(1);
    else if (KeyCode == Tastencodes::F10 && ExitSichtbar)
        ExitCommand_Click();
}

void MDIForm1::keyPressEvent(QKeyEvent* e)
{
    // After the shortcut check, the event also goes to the default handling.
    MDI_Fuss_Button(Tastencodes::Taste(e->key()), Tastencodes::Umschaltung(e->modifiers()));
    QMainWindow::keyPressEvent(e);
}

void MDIForm1::Speicher_Wohnbauten_Einsprung()
{
    seitenmanager(1);
}

bool MDIForm1::EingabeÜbernommen()
{
    Seitenform* seite = fenster(zustand().Status);
    // When no page is held for the current status, there is nothing to take over, and the input
    // counts as accepted.
    return !seite || seite->EingabeÜbernehmen();
}

void MDIForm1::Blättern(int richtung)
{
    if (EingabeÜbernommen())
        seitenmanager(richtung);
}

// ---------------------------------------------------------------------------------------------
// Pages

void MDIForm1::PositioniereChildForm(QWidget* aktForm)
{
    aktForm->move(0, 0);
}

void MDIForm1::ZeigeSeite(QWidget* seite)
{
    // Reparenting hides a widget in Qt, so the page is positioned and shown after it has been
    // moved into the client area.
    SeiteAufnehmen(seite);
    PositioniereChildForm(seite);
    seite->show();
}

void MDIForm1::SeiteAufnehmen(QWidget* seite)
{
    // Becoming a child of the client area makes Seitenbereich watch the page and size itself to
    // it.
    seite->setParent(m_client);
}

// These methods hand the work to the page manager created in the constructor.
void MDIForm1::EntladeSeite(int status)
{
    m_seitenmanager->EntladeSeite(status);
}

void MDIForm1::seitenmanager(int Richtung)
{
    m_seitenmanager->seitenmanager(Richtung);
}

void MDIForm1::Seitenwechsel(int vonStatus, int nachStatus)
{
    m_seitenmanager->Seitenwechsel(vonStatus, nachStatus);
}

Seitenform* MDIForm1::fenster(int status) const
{
    return m_seitenmanager->fenster(status);
}

void MDIForm1::SetzeInfoLabel(const QString& text)
{
    InfoLabel->setText(text);
}

void MDIForm1::SetzeStatusPanel(const QString& text)
{
    // Panel 4 is the one used for this text.
    SetzeStatusPanelText(4, text);
}

void MDIForm1::TyvoButtonStattExit(bool tyvoButton)
{
    if (tyvoButton) {
        ExitCommand->hide();
        // Moves the Tyvo button to Exit's current position so it takes the exact place of the
        // hidden Exit button.
        TyvoButton->move(ExitCommand->pos());
        TyvoButton->show();
    } else {
        ExitCommand->show();
        TyvoButton->hide();
    }
}
