/*
 * Shows an article choice dialog whose list, long text, short text and choice all come from an
 * Artikelauswahlrufer found through the project kind. Rufer picks that caller, and Fensterdialog
 * is a single shared entry point that builds a dialog around it on the main window. The
 * constructor lays out the grid, long text, Text1 and the captions, builds the grid's model in
 * binden(), lets the caller load and puts the grid on the list's current row. The grid's signals
 * then go back to the caller, and zeigen() reads its marked row and texts again. übernehmen() and
 * weiter() hand the result to the caller before the dialog closes.
 */
#include "design/selection/forms/Form102a.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "base/AllgFunktionen.h"
#include "base/ModResFiles.h"
#include "base/Programmzustand.h"
#include "base/Twips.h"
#include "base/forms/Auswahlgitter.h"
#include "base/forms/Hauptfenster.h"
#include "base/forms/Seitenform.h"
#include "data/Recordset.h"
#include "design/selection/forms/Artikelgitter.h"

namespace {

// Converts twips, the unit of every layout constant here, to pixels.
int px(int twips)
{
    return Twips::zuPixel(twips);
}

// Loads the text of id shifted by the program's language offset, so one id serves every language.
QString text(int id)
{
    return LadeText(id + zustand().Sprachoffset);
}

// Dialog width and the grid's rectangle, in twips.
constexpr int Breite = 11500;
constexpr int GitterLinks = 240, GitterOben = 785, GitterBreite = 11180, GitterHöhe = 2108;

// Width (twips, 0 hidden), alignment and number pattern of the known fields.
QList<Artikelspalte> Gitterspalten()
{
    const Qt::Alignment links = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment mitte = Qt::AlignCenter;
    return {
        {QStringLiteral("Art Nr"), 1000, links, {}},
        {SpalteUmschreibung, 4300, links, {}},
        {QStringLiteral("Durchmesser in mm"), 1000, mitte, {}},
        {QStringLiteral("Höhe in mm"), 1000, mitte, {}},
        // Prices with the pattern's four trailing blanks.
        {QStringLiteral("arPreis"), 1500, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("#####0.00    "), true},
        {QStringLiteral("Max, Betriebsdruck in bar"), 1000, mitte, {}},
        {QStringLiteral("Inhalt in ltr"), 1000, mitte, {}},
        {SpalteKurztext1, 0, mitte, {}},
        {QStringLiteral("diTextzeile"), 0, mitte, {}},
        {QStringLiteral("etText"), 0, mitte, {}},
        {QStringLiteral("ltText"), 0, mitte, {}},
    };
}

class Fensterdialog : public Artikelauswahldialog {
public:
    // Does nothing when no caller is found; otherwise the dialog lives on the stack for the call,
    // parented to the main window's widget when there is one.
    void Zeige() override
    {
        Artikelauswahlrufer* rufer = Form102a::Rufer();
        if (!rufer)
            return;
        Hauptfenster* h = hauptfenster();
        Form102a dialog(*rufer, h ? h->Fensterwidget() : nullptr);
        dialog.Zeige();
    }
};

}  // namespace

// A function-local static, created on the first call; every call returns the same object.
Artikelauswahldialog& Artikelauswahlfenster()
{
    static Fensterdialog dialog;
    return dialog;
}

// Maps the project kind to a window number and asks the main window for that window; an unknown
// kind leaves the number at 0. The dynamic_cast gives nullptr when that window is not an
// Artikelauswahlrufer, and so does a missing main window.
Artikelauswahlrufer* Form102a::Rufer()
{
    Hauptfenster* h = hauptfenster();
    if (!h)
        return nullptr;
    const QString art = zustand().Projektart;
    int status = 0;
    if (art == QStringLiteral("He"))
        status = 102;
    else if (art == QStringLiteral("Kü"))
        status = 201;
    else if (art == QStringLiteral("Tr"))
        status = 301;
    else if (art == QStringLiteral("Dr"))
        status = 401;
    else if (art == QStringLiteral("So"))
        status = 601;
    return dynamic_cast<Artikelauswahlrufer*>(h->fenster(status));
}

Form102a::Form102a(Artikelauswahlrufer& rufer, QWidget* parent) : Auswahldialog(parent), m_logik(rufer)
{
    setObjectName(QStringLiteral("Form102a"));
    setWindowTitle(text(480));
    Hauptfenster* h = hauptfenster();
    QWidget* haupt = h ? h->Fensterwidget() : nullptr;
    DataGrid1 = new Auswahlgitter(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setGeometry(px(GitterLinks), px(GitterOben), px(GitterBreite), px(GitterHöhe));
    DataGrid1->horizontalHeader()->hide();
    TextLangtext = new QPlainTextEdit(this);
    TextLangtext->setObjectName(QStringLiteral("TextLangtext"));
    const int langOben = GitterOben + GitterHöhe + 100;
    TextLangtext->setGeometry(px(GitterLinks + 1300), px(langOben), px(4300), px(1600));
    TextLangtext->setReadOnly(true);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(px(6120), px(3720), px(1815), px(315));
    Text1->setReadOnly(true);
    const int höhe = langOben + 1600 + 200;
    resize(px(Breite), px(höhe));
    if (haupt) {
        const QRect r = haupt->frameGeometry();
        // Centres the dialog horizontally over the main window, 1400 twips below its top edge.
        move(r.left() + (r.width() - width()) / 2, r.top() + px(1400));
    }
    PlatziereWeiter(100, 200);
    // Drops every connection from the button's signals to this dialog, so a click reaches only
    // weiter() below.
    disconnect(WeiterCommand, nullptr, this, nullptr);
    connect(WeiterCommand, &QToolButton::clicked, this, [this] { weiter(); });

    // Header labels above the grid.
    const QString maß = m_logik.Maßüberschrift();
    // Caption index, left edge in twips and text; index 4 has no caption, so that slot of Label1
    // stays unset and its field in binden() is empty.
    const struct {
        int index;
        int links;
        QString text;
    } köpfe[] = {
        {0, 600, text(481)},
        {1, 1600, text(482)},
        {2, 5900, text(483)},
        {3, 6900, maß + QStringLiteral("\r\n") + text(486)},
        {5, 8100, text(487) + QStringLiteral(" ") + zustand().Währungskürzel},
        {6, 9400, text(488)},
        {7, 10400, text(489)},
    };
    for (const auto& k : köpfe) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label1"));
        l->move(px(k.links), px(120));
        // Captions may hold CR LF, as the one at index 3 does; QLabel breaks lines on a plain
        // newline.
        l->setText(ErsetzeZeilenumbruch(k.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        l->adjustSize();
        Label1[static_cast<size_t>(k.index)] = l;
    }

    // binden() builds the model before the caller loads, so the grid shows the list that liste()
    // returns at that moment.
    binden();
    m_logik.Laden();
    const std::shared_ptr<Recordset> rs = m_logik.liste();
    if (rs && rs->HatAktuelleZeile()) {
        DataGrid1->folge(rs->Position());
        // Scrolls when the current row is not below the first visible row, e.g. position 5 with
        // scroll value 5 gives 0.
        if (rs->Position() - DataGrid1->verticalScrollBar()->value() < 1)
            DataGrid1->Scrollregel(rs->Position());
    }
    zeigen();
    // A chosen row moves the recordset first, so the caller's AktuelleZeileGewechselt sees the new
    // row, and only then are the highlight and texts refreshed.
    connect(DataGrid1, &Auswahlgitter::ZeileGewaehlt, this, [this](int zeile) {
        const std::shared_ptr<Recordset> liste = m_logik.liste();
        if (liste)
            liste->GeheZu(zeile);
        m_logik.AktuelleZeileGewechselt();
        DataGrid1->Scrollregel(zeile);
        zeigen();
    });
    connect(DataGrid1, &Auswahlgitter::ZeigerBewegt, this, [this](int zeile) {
        // The caller decides whether the dialog stays; false closes it as rejected. Otherwise only
        // the highlight and Text1 follow the pointer, and the long text stays.
        if (!m_logik.ZeigerBewegt(zeile)) {
            reject();
            return;
        }
        DataGrid1->markiere(m_logik.markierteZeile());
        Text1->setText(m_logik.text1());
    });
    connect(DataGrid1, &Auswahlgitter::Doppelklick, this, [this] { übernehmen(); });
}

Form102a::~Form102a() = default;

void Form102a::binden()
{
    // The field each caption names, by the caption's index.
    const std::array<QString, 8> felder = {QStringLiteral("Art Nr"), SpalteUmschreibung, QStringLiteral("Durchmesser in mm"),
                                           QStringLiteral("Höhe in mm"), QString(), QStringLiteral("arPreis"),
                                           QStringLiteral("Max, Betriebsdruck in bar"), QStringLiteral("Inhalt in ltr")};
    // Leaves the two named fields out of the grid, and the captions follow their columns.
    m_modell = ZeigeArtikelliste(*DataGrid1, m_logik.liste(), Gitterspalten(),
                                 {QStringLiteral("Art Gr Berechn Prg"), QStringLiteral("Vordruck")},
                                 Spaltenköpfe(Label1, felder));
}

void Form102a::zeigen()
{
    DataGrid1->markiere(m_logik.markierteZeile());
    // Turns CR LF into single newlines before the text is shown.
    TextLangtext->setPlainText(QString(m_logik.langtext()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Text1->setText(m_logik.text1());
}

void Form102a::übernehmen()
{
    // The caller gets the choice while the dialog is still open; accept() follows.
    m_logik.Übernehmen();
    accept();
}

void Form102a::weiter()
{
    m_logik.Weiter();
    accept();
}

void Form102a::FormKeyDown(int& KeyCode, int Shift)
{
    // Acts only when the three low Shift bits equal 4 and the key is 39; setting KeyCode to 0
    // keeps the key from going further.
    if ((Shift & 7) == 4 && KeyCode == 39) {
        KeyCode = 0;
        weiter();
    }
}

// Enter calls back with the choice and closes; the key does not reach the grid.
void Form102a::FormKeyPress(int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        übernehmen();
    }
}
