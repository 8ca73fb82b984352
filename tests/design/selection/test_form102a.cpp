#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <map>

#include "Auswahlfixture.h"
#include "base/forms/Auswahlgitter.h"
#include "data/Recordset.h"
#include "data/RecordsetModell.h"
#include "design/selection/forms/Form102a.h"
#include "design/selection/forms/Form102c.h"
#include "base/Twips.h"
#include "support/ArtikelFixture.h"
#include "support/QStringAusgabe.h"

namespace {

// The article dialog over the page's manual list of group 2 (16 vessels: the grid scrolls).
class Artikeldialog : public Auswahltest {
protected:
    void SetUp() override
    {
        Auswahltest::SetUp();
        anlage();
        laden();
        l->m_gruppeNr = 2;
        l->LadeBehälterlisteManuell(2, 1.5f, 0);
        ASSERT_EQ(l->Artikelliste()->Anzahl(), 16);
    }
    void öffnen(int zeile = 0)
    {
        l->Artikelliste()->GeheZu(zeile);
        dlg = std::make_unique<Form102a>(*l);
        dlg->show();
        QApplication::processEvents();
    }
    QWidget* fläche() const { return dlg->DataGrid1->viewport(); }
    int zeileY(int sichtbareZeile) const
    {
        const int h = dlg->DataGrid1->verticalHeader()->defaultSectionSize();
        return sichtbareZeile * h + h / 2;
    }
    void zeigerAuf(int sichtbareZeile)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(20, zeileY(sichtbareZeile)), fläche()->mapToGlobal(QPointF(20, zeileY(sichtbareZeile))),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(fläche(), &e);
    }
    int aktuell() const { return l->Artikelliste()->Position(); }
    QString gespeichert() { return d->text("m_GefaessArtNr"); }

    std::unique_ptr<Form102a> dlg;
};

TEST_F(Artikeldialog, ÖffnetAufDerAktuellenZeileMitLangtext)
{
    öffnen(4);
    EXPECT_EQ(dlg->Text1->text(), QStringLiteral("40205"));
    EXPECT_TRUE(dlg->TextLangtext->toPlainText().contains(QStringLiteral("Durchmesser")));
    EXPECT_TRUE(dlg->DataGrid1->selectionModel()->isRowSelected(4, QModelIndex()));
    EXPECT_EQ(dlg->windowTitle(), LadeText(480));
    // Two columns removed, four hidden: nine left, seven shown.
    EXPECT_EQ(dlg->DataGrid1->model()->columnCount(), 11);
    int gezeigt = 0;
    for (int i = 0; i < 11; ++i)
        gezeigt += dlg->DataGrid1->isColumnHidden(i) ? 0 : 1;
    EXPECT_EQ(gezeigt, 7);
    EXPECT_TRUE(dlg->DataGrid1->model()->index(0, 5).data().toString().endsWith(QStringLiteral("    ")));
}

TEST_F(Artikeldialog, ZeigerMarkiertOhneAktuelleZeileZuÄndernDoppelklickNimmtSie)
{
    öffnen(0);
    const QString langtext = dlg->TextLangtext->toPlainText();
    zeigerAuf(3);
    EXPECT_EQ(dlg->Text1->text(), QStringLiteral("40204"));
    EXPECT_EQ(dlg->TextLangtext->toPlainText(), langtext);
    EXPECT_EQ(aktuell(), 0);
    EXPECT_TRUE(dlg->DataGrid1->selectionModel()->isRowSelected(3, QModelIndex()));
    EXPECT_FALSE(dlg->DataGrid1->selectionModel()->isRowSelected(0, QModelIndex()));
    emit dlg->DataGrid1->Doppelklick();
    EXPECT_EQ(gespeichert(), QStringLiteral("40204"));
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(Artikeldialog, BildTastenEineZeileUndScrollregel)
{
    öffnen(0);
    dlg->DataGrid1->setFocus();
    QTest::keyClick(dlg->DataGrid1, Qt::Key_PageDown);
    EXPECT_EQ(aktuell(), 1);
    EXPECT_EQ(dlg->Text1->text(), QStringLiteral("40202"));
    const int sichtbar = dlg->DataGrid1->sichtbareZeilen();
    ASSERT_GE(sichtbar, 4);
    // Down to the row that is one of the two lowest visible lines: the grid scrolls by one.
    while (aktuell() < sichtbar - 2)
        QTest::keyClick(dlg->DataGrid1, Qt::Key_Down);
    EXPECT_EQ(dlg->DataGrid1->verticalScrollBar()->value(), 1);
    QTest::keyClick(dlg->DataGrid1, Qt::Key_PageUp);
    EXPECT_EQ(aktuell(), sichtbar - 3);
    EXPECT_EQ(gespeichert(), QStringLiteral(" "));  // moving calls nothing back
}

// A price is shown whole, as a Currency holds it: its column widens to the widest price of the
// list, and a value no Currency holds shows no number. The user walks down to the article with
// the keys and takes it.
TEST_F(Artikeldialog, PreiseGanzAlsFestkomma)
{
    struct Fall {
        const char* preis;  // of 40205
        QString text;
    };
    const Fall fälle[] = {
        {"145", QStringLiteral("145,00    ")},
        {"1000000000", QStringLiteral("1000000000,00    ")},
        {"-30000000.5", QStringLiteral("-30000000,50    ")},
        {"922337203685477", QStringLiteral("922337203685477,00    ")},
        {"1e17", QString()},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.preis);
        ArtikelFixture katalog(ArtikelFixture::Demo{
            QStringLiteral("UPDATE ARTIKEL SET arPreis = %1 WHERE arArtikelnr = '40205'").arg(QString::fromLatin1(f.preis))});
        anlage();
        laden();
        l->m_gruppeNr = 2;
        l->LadeBehälterlisteManuell(2, 1.5f, 0);
        (*d)["m_GefaessArtNr"] = VbVariant(QStringLiteral(" "));
        öffnen(0);
        dlg->activateWindow();
        dlg->DataGrid1->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(dlg->DataGrid1, Qt::Key_Down);
        EXPECT_EQ(dlg->Text1->text(), QStringLiteral("40205"));
        const QString zelle = dlg->DataGrid1->model()->index(aktuell(), 5).data().toString();
        EXPECT_EQ(zelle, f.text);
        // The text and the margins the grid draws around it fit the column; a list of usual
        // prices keeps the column's width.
        const int breite = dlg->DataGrid1->columnWidth(5);
        EXPECT_LE(QFontMetrics(dlg->DataGrid1->font()).horizontalAdvance(zelle) + 6, breite);
        if (QByteArray(f.preis) == "145" || f.text.isEmpty()) {
            EXPECT_EQ(breite, Twips::zuPixel(1500));
        }
        QTest::keyClick(dlg->DataGrid1, Qt::Key_Return);
        EXPECT_EQ(gespeichert(), QStringLiteral("40205"));
        dlg.reset();
    }
}

// The captions above the grid stand over their columns whatever the prices: a price column
// widened for a long price moves the captions after it, the user's scrolling sideways moves them
// all, and a caption whose column is not wholly in view is hidden.
TEST_F(Artikeldialog, ÜberschriftenStehenÜberIhrenSpalten)
{
    // The field each caption names.
    const struct {
        size_t kopf;
        QString feld;
    } köpfe[] = {
        {0, QStringLiteral("Art Nr")},
        {1, QStringLiteral("Umschreibung")},
        {2, QStringLiteral("Durchmesser in mm")},
        {3, QStringLiteral("Höhe in mm")},
        {5, QStringLiteral("arPreis")},
        {6, QStringLiteral("Max, Betriebsdruck in bar")},
        {7, QStringLiteral("Inhalt in ltr")},
    };
    const auto spalteVon = [&](const QString& feld) {
        const auto* m = qobject_cast<RecordsetModell*>(dlg->DataGrid1->model());
        for (int i = 0; m && i < m->spalten().size(); ++i)
            if (m->spalten()[i].feld.compare(feld, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // A caption's left edge less its column's, in the dialog.
    const auto abstand = [&](size_t kopf, int spalte) {
        const QPoint links = dlg->DataGrid1->viewport()->mapTo(dlg.get(), QPoint(dlg->DataGrid1->columnViewportPosition(spalte), 0));
        return dlg->Label1[kopf]->x() - links.x();
    };
    // At usual prices the captions stand where the page puts them.
    std::map<size_t, int> üblich;
    öffnen(0);
    for (const auto& k : köpfe) {
        const int spalte = spalteVon(k.feld);
        ASSERT_GE(spalte, 0) << k.feld;
        üblich[k.kopf] = abstand(k.kopf, spalte);
        EXPECT_TRUE(dlg->Label1[k.kopf]->isVisible()) << k.feld;
    }
    dlg.reset();

    for (const char* preis : {"1000000000", "922337203685477"}) {
        SCOPED_TRACE(preis);
        ArtikelFixture katalog(ArtikelFixture::Demo{
            QStringLiteral("UPDATE ARTIKEL SET arPreis = %1 WHERE arArtikelnr = '40205'").arg(QString::fromLatin1(preis))});
        anlage();
        laden();
        l->m_gruppeNr = 2;
        l->LadeBehälterlisteManuell(2, 1.5f, 0);
        öffnen(0);
        dlg->activateWindow();
        QScrollBar* leiste = dlg->DataGrid1->horizontalScrollBar();
        const auto prüfe = [&] {
            const int breite = dlg->DataGrid1->viewport()->width();
            for (const auto& k : köpfe) {
                const int spalte = spalteVon(k.feld);
                const int lage = dlg->DataGrid1->columnViewportPosition(spalte);
                const bool imBlick = lage >= 0 && lage + dlg->DataGrid1->columnWidth(spalte) <= breite;
                EXPECT_EQ(dlg->Label1[k.kopf]->isVisible(), imBlick) << k.feld;
                // Over its column, or as far right as the dialog lets a caption wider than it.
                const QRect kopf = dlg->Label1[k.kopf]->geometry();
                if (imBlick) {
                    EXPECT_LE(kopf.right(), dlg->width() - 1) << k.feld;
                    if (kopf.right() < dlg->width() - 1) {
                        EXPECT_EQ(abstand(k.kopf, spalte), üblich[k.kopf]) << k.feld;
                    } else {
                        EXPECT_LE(abstand(k.kopf, spalte), üblich[k.kopf]) << k.feld;
                    }
                }
            }
                };
        prüfe();
        // The user clicks the scroll bar's right arrow until the grid shows its last column.
        for (int i = 0; i < 20 && leiste->value() < leiste->maximum(); ++i)
            QTest::mouseClick(leiste, Qt::LeftButton, Qt::NoModifier, QPoint(leiste->width() - 4, leiste->height() / 2));
        EXPECT_EQ(leiste->value(), leiste->maximum());
        prüfe();
        dlg.reset();
    }
}

TEST_F(Artikeldialog, EnterRuftEinmalZurückUndSchließt)
{
    öffnen(6);
    int rückrufe = 0;
    dlg->DataGrid1->setFocus();
    QObject::connect(dlg.get(), &QDialog::accepted, [&] { ++rückrufe; });
    QTest::keyClick(dlg->DataGrid1, Qt::Key_Return);
    EXPECT_EQ(gespeichert(), QStringLiteral("40207"));
    EXPECT_EQ(rückrufe, 1);
    EXPECT_EQ(aktuell(), 6);  // the key did not move the grid
}

TEST_F(Artikeldialog, WeiterNimmtAktuelleZeileAmEndeNichts)
{
    öffnen(2);
    zeigerAuf(5);  // Weiter ignores the row under the pointer
    dlg->WeiterCommand->click();
    EXPECT_EQ(gespeichert(), QStringLiteral("40203"));

    (*d)["m_GefaessArtNr"] = VbVariant(QStringLiteral("40216"));
    öffnen(16);  // EOF
    dlg->WeiterCommand->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(gespeichert(), QStringLiteral("40216"));
}

TEST_F(Artikeldialog, SchließfeldSchreibtNichts)
{
    (*d)["m_GefaessArtNr"] = VbVariant(QStringLiteral("40216"));
    öffnen(3);
    zeigerAuf(1);
    dlg->close();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(gespeichert(), QStringLiteral("40216"));
}

TEST_F(Artikeldialog, ZeigerÜberLeererListeSchließtOhneRückruf)
{
    l->LadeBehälterlisteManuell(2, 1.5f, 99999);
    dlg = std::make_unique<Form102a>(*l);
    dlg->show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg->Text1->text().isEmpty());
    zeigerAuf(0);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(gespeichert(), QStringLiteral(" "));
}

TEST_F(Artikeldialog, LängeAlsÜberschriftBeiGruppe8)
{
    l->m_gruppeNr = 8;
    öffnen(0);
    EXPECT_TRUE(dlg->Label1[3]->text().startsWith(LadeText(484) + QStringLiteral("\n")));
    EXPECT_TRUE(dlg->Label1[5]->text().endsWith(QStringLiteral(" ") + zustand().Währungskürzel));
}

TEST_F(Auswahltest, ÜbersichtsdialogHöheUndZeilen)
{
    anlage();
    (*d)["m_Sicherung"] = VbVariant::lng(1);
    (*d)["m_GefaessArtNr"] = VbVariant(QStringLiteral("40213"));
    (*d)["m_GefaessAnzahl"] = VbVariant(2.0);
    d->item("m_Einzel_GefässArtNr_m_value", 2) = VbVariant(QStringLiteral("40201"));
    laden();
    Form102c dlg(*l);
    EXPECT_EQ(dlg.height(), Twips::zuPixel(5050));
    EXPECT_EQ(dlg.Label1[0]->text(), LadeText(532));
    EXPECT_EQ(dlg.Label3[0]->text(), QStringLiteral("2"));
    EXPECT_TRUE(dlg.Label4[1]->isHidden());
    EXPECT_TRUE(dlg.Label6[1]->isHidden());
    EXPECT_FALSE(dlg.Label6[2]->isHidden());
    EXPECT_EQ(dlg.Label5[2]->text(), QStringLiteral("1"));
}

}  // namespace
