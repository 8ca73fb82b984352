/*
 * Lets the user choose a storage tank from the tank list of a Form502 page, shown in a grid with
 * captions, the chosen row's long text and a Weiter button. The list is always fetched anew from
 * the page's GefaesseDB, and the dialog keeps its own state: the highlighted row (m_markiert) and
 * the article number that Übernehmen will hand over (m_AktuelleArtNr). Choosing a row moves the
 * recordset and updates the long text. Pointing at a row only updates the highlight and the
 * article number. Übernehmen passes that number to the page's ManuelleBehälterauswahlSp and
 * closes, while Weiter closes without telling the page.
 */
#include "design/storage_heater/forms/Form502a.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include "base/AllgFunktionen.h"
#include "base/ModResFiles.h"
#include "base/Programmzustand.h"
#include "base/Tastencodes.h"
#include "base/Twips.h"
#include "base/forms/Auswahlgitter.h"
#include "base/forms/Dialogfenster.h"
#include "base/forms/Hauptfenster.h"
#include "base/forms/Tastenvorschau.h"
#include "data/Recordset.h"
#include "data/datenbank.h"
#include "design/selection/Artikelauswahl.h"
#include "design/selection/forms/Artikelgitter.h"
#include "design/storage_heater/forms/Form502.h"

namespace {

int px(int twips)
{
    return Twips::zuPixel(twips);
}

QString text(int id)
{
    return LadeText(id + zustand().Sprachoffset);
}

// Sizes and offsets in twips.
constexpr int Breite = 11200, ObenAbstand = 1400;
constexpr int GitterLinks = 240, GitterOben = 784, GitterBreite = 10880, GitterHöhe = 2108;
constexpr int LangBreite = 4300, LangHöhe = 1600;

// Width (twips, 0 hidden), alignment and number pattern of the list's fields.
QList<Artikelspalte> Gitterspalten()
{
    const Qt::Alignment links = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment rechts = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment mitte = Qt::AlignCenter;
    return {
        {QStringLiteral("Art Nr"), 1000, links, {}},
        {SpalteTyp, 4300, links, {}},
        {QStringLiteral("Durchmesser in mm"), 1000, mitte, {}},
        {QStringLiteral("Bauhöhe in mm"), 1000, mitte, {}},
        {SpalteKurztext1, 0, mitte, {}},
        {QStringLiteral("arPreis"), 1000, rechts, QStringLiteral("#####0.00    "), true},
        {QStringLiteral("Leistungskennzahl_1"), 1000, rechts, QStringLiteral("##0.0      ")},
        {QStringLiteral("Nenninhalt"), 1000, mitte, {}},
        {QStringLiteral("diTextzeile"), 0, mitte, {}},
        {QStringLiteral("etText"), 0, mitte, {}},
        {QStringLiteral("ltText"), 0, mitte, {}},
    };
}

// Gives an empty string when the list has no Art Nr field or the row is outside 0..Anzahl-1, so
// callers never index past the list.
QString ArtNr(const Recordset& rs, int zeile)
{
    const int i = rs.FeldIndex(QStringLiteral("Art Nr"));
    if (i < 0 || zeile < 0 || zeile >= rs.Anzahl())
        return QString();
    return NullZuText(rs.ZeilenWert(zeile, i));
}

}  // namespace

Form502a::Form502a(Form502& seite, QWidget* parent) : QDialog(parent), m_seite(seite)
{
    setObjectName(QStringLiteral("Form502a"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    DialogVorbereiten(*this);
    setWindowTitle(text(1060));

    DataGrid1 = new Auswahlgitter(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setGeometry(px(GitterLinks), px(GitterOben), px(GitterBreite), px(GitterHöhe));
    DataGrid1->horizontalHeader()->hide();
    // A slightly smaller type lets the padded price and figure columns show whole.
    QFont schrift = DataGrid1->font();
    // Scales the grid font to 90 %, e.g. 9 pt becomes 8.1 pt.
    schrift.setPointSizeF(schrift.pointSizeF() * 0.9);
    DataGrid1->setFont(schrift);
    TextLangtext = new QPlainTextEdit(this);
    TextLangtext->setObjectName(QStringLiteral("TextLangtext"));
    const int langOben = GitterOben + GitterHöhe + 100;
    TextLangtext->setGeometry(px(GitterLinks + 1300), px(langOben), px(LangBreite), px(LangHöhe));
    TextLangtext->setReadOnly(true);
    TextLangtext->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The long text never takes the focus, so Enter, which takes the choice only while the grid
    // has the focus, keeps working after a click into the text.
    TextLangtext->setFocusPolicy(Qt::NoFocus);
    const int höhe = langOben + LangHöhe + 200;
    // Height is 784 + 2108 + 100 + 1600 + 200 = 4792 twips; the size is fixed before the button
    // below is placed against width() and height().
    setFixedSize(px(Breite), px(höhe));
    if (Hauptfenster* h = hauptfenster()) {
        const QRect r = h->Fensterwidget()->frameGeometry();
        // Centred horizontally over the main window, 1400 twips below its top edge.
        move(r.left() + (r.width() - width()) / 2, r.top() + px(ObenAbstand));
    }

    WeiterCommand = new QToolButton(this);
    WeiterCommand->setObjectName(QStringLiteral("WeiterCommand"));
    WeiterCommand->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    WeiterCommand->setIconSize(QSize(px(400), px(400)));
    WeiterCommand->resize(px(615), px(615));
    WeiterCommand->setToolTip(text(72));
    WeiterCommand->setFocusPolicy(Qt::TabFocus);
    // Bottom right corner, 100 twips from the right edge and 200 from the bottom.
    WeiterCommand->move(width() - WeiterCommand->width() - px(100), height() - WeiterCommand->height() - px(200));
    connect(WeiterCommand, &QToolButton::clicked, this, &Form502a::Weiter);

    // Header labels above the list (it shows no headers of its own).
    const struct {
        int index;
        int links;
        QString text;
    } köpfe[] = {
        {0, 600, text(1061)},
        {1, 1600, text(1062)},
        {2, 5900, text(1063)},
        {3, 6900, text(1064)},
        {5, 7900, text(1065) + QStringLiteral(" ") + zustand().Währungskürzel},
        {6, 8900, text(1066)},
        {7, 9900, text(1067)},
    };
    for (const auto& k : köpfe) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label1"));
        l->setText(ErsetzeZeilenumbruch(k.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        l->adjustSize();
        // The labels stand on the list's top edge.
        l->move(px(k.links), px(GitterOben - 40) - l->height());
        Label1[static_cast<size_t>(k.index)] = l;
    }

    binden();

    // The page's current row (the tank chosen so far) is highlighted.
    const std::shared_ptr<Recordset> rs = liste();
    // Starts on the row the page chose before, shown as in ZeileGewechselt but without moving the
    // recordset.
    if (rs && rs->HatAktuelleZeile()) {
        const int zeile = rs->Position();
        DataGrid1->folge(zeile);
        // Scrolls when that row is not below the first visible one, e.g. row 3 with scroll value 3
        // gives 0.
        if (zeile - DataGrid1->verticalScrollBar()->value() < 1)
            DataGrid1->Scrollregel(zeile);
        markiere(zeile);
        m_AktuelleArtNr = ArtNr(*rs, zeile);
        TextLangtext->setPlainText(
            Artikelauswahl::Langtext(*rs, zeile).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else {
        // No row is current, also once the list takes the focus.
        DataGrid1->setCurrentIndex(QModelIndex());
    }

    connect(DataGrid1, &Auswahlgitter::ZeileGewaehlt, this, &Form502a::ZeileGewechselt);
    connect(DataGrid1, &Auswahlgitter::ZeigerBewegt, this, &Form502a::ZeigerBewegt);
    connect(DataGrid1, &Auswahlgitter::Doppelklick, this, &Form502a::Übernehmen);
    // A key preview for the whole dialog: the first callback handles key codes, the second typed
    // characters; a key set to 0 goes no further.
    new Tastenvorschau(
        this,
        [this](int& KeyCode, int Shift) {
            if (KeyCode == Tastencodes::Rechts && (Shift & 7) == Tastencodes::UmschaltAlt) {
                KeyCode = 0;
                Weiter();
            }
        },
        [this](int& KeyAscii) {
            // Enter takes the choice only while the grid has the focus; elsewhere it passes on
            // untouched.
            if (KeyAscii == 13 && focusWidget() == DataGrid1) {
                KeyAscii = 0;
                Übernehmen();
            }
        });
    DataGrid1->setFocus();
}

Form502a::~Form502a() = default;

// Fetched on each call, so nullptr when the page has no tank database.
std::shared_ptr<Recordset> Form502a::liste() const
{
    datenbank* db = m_seite.GefaesseDB();
    return db ? db->GetADODB_Recordset() : nullptr;
}

void Form502a::binden()
{
    // The field each caption names, by the caption's index.
    const std::array<QString, 8> felder = {QStringLiteral("Art Nr"), SpalteTyp, QStringLiteral("Durchmesser in mm"),
                                           QStringLiteral("Bauhöhe in mm"), QString(), QStringLiteral("arPreis"),
                                           QStringLiteral("Leistungskennzahl_1"), QStringLiteral("Nenninhalt")};
    // Shows every field except Art Gruppe.
    m_modell = ZeigeArtikelliste(*DataGrid1, liste(), Gitterspalten(), {QStringLiteral("Art Gruppe")},
                                 Spaltenköpfe(Label1, felder));
}

// Keeps the highlighted row alongside the grid's own marking; -1 clears it.
void Form502a::markiere(int zeile)
{
    m_markiert = zeile;
    DataGrid1->markiere(zeile);
}

void Form502a::Zeige()
{
    // Runs modally and returns once the dialog is accepted or rejected.
    exec();
}

void Form502a::ZeileGewechselt(int zeile)
{
    const std::shared_ptr<Recordset> rs = liste();
    // The old highlight is cleared first, so an out-of-range row leaves nothing marked and an
    // empty article number, which Übernehmen would then pass on.
    markiere(-1);
    if (!rs || zeile < 0 || zeile >= rs->Anzahl()) {
        m_AktuelleArtNr.clear();
        return;
    }
    // Moves the recordset to the row, so the page's current tank follows the choice.
    rs->GeheZu(zeile);
    markiere(zeile);
    DataGrid1->Scrollregel(zeile);
    m_AktuelleArtNr = ArtNr(*rs, zeile);
    TextLangtext->setPlainText(
        Artikelauswahl::Langtext(*rs, zeile).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void Form502a::ZeigerBewegt(int zeile)
{
    const std::shared_ptr<Recordset> rs = liste();
    // An empty or missing list closes the dialog as rejected.
    if (!rs || rs->Leer()) {
        m_AktuelleArtNr.clear();
        reject();
        return;
    }
    // The pointed row is highlighted; the current row and the long text stay.
    if (zeile >= 0 && zeile < rs->Anzahl()) {
        markiere(zeile);
        // The pointed row becomes the one Übernehmen hands over, even though the recordset stays
        // where it is.
        m_AktuelleArtNr = ArtNr(*rs, zeile);
    }
}

void Form502a::Übernehmen()
{
    // Copies the number, then hands it to the page, possibly empty, before closing.
    const QString art = m_AktuelleArtNr;
    m_seite.ManuelleBehälterauswahlSp(art);
    accept();
}

void Form502a::Weiter()
{
    // Closes as accepted without telling the page anything.
    accept();
}
