/*
 * Opens the real main window on a prepared program folder and drives it through its bottom
 * buttons, boxes and project page. SetUp keeps a fixed order: folder, article database replaced
 * and then changed by SQL, the vorDemStart hook, then window and data object databases. Every
 * action is followed by Ereignisse so that page changes and deferred deletions are done before the
 * next check. The dialog helpers install static hooks that fill and confirm a dialog instead of
 * waiting for a user; they stay until replaced.
 */
#include "support/Hauptfensterweg.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "base/Programmzustand.h"
#include "design/heating/forms/Form101.h"
#include "design/heating/forms/Form101a.h"
#include "design/heating/forms/Form101b.h"
#include "design/heating/forms/Form101c.h"
#include "design/heating/forms/Heizungsformen.h"
#include "design/solar/forms/Form600.h"
#include "design/solar/forms/Form600a.h"
#include "projects/forms/KelvorForm3.h"
#include "shell/forms/KelvorForm2.h"
#include "shell/forms/MDIForm1.h"
#include "support/ArtikelFixture.h"
#include "support/Programmordner.h"
#include "support/Fristen.h"

Hauptfensterweg::Hauptfensterweg() = default;

Hauptfensterweg::~Hauptfensterweg() = default;

void Hauptfensterweg::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(BereiteProgrammordnerVor(dir));
    if (!artikeldatei.isEmpty()) {
        const QString ziel = dir.filePath(QStringLiteral("Daten/Artikeld.db"));
        // QFile::copy does not overwrite an existing file, so the folder's own copy is removed
        // first.
        ASSERT_TRUE(QFile::remove(ziel));
        ASSERT_TRUE(QFile::copy(artikeldatei, ziel)) << artikeldatei.toStdString();
    }
    if (!artikelSql.isEmpty()) {
        // Applied after the copy, so the statements change whichever file the folder now holds.
        ASSERT_TRUE(ArtikelFixture::Ändern(dir.filePath(QStringLiteral("Daten/Artikeld.db")), artikelSql));
    }
    if (vorDemStart) {
        ASSERT_NO_FATAL_FAILURE(vorDemStart());
    }
    fenster = std::make_unique<MDIForm1>(dir.path());
    db = std::make_unique<Datenobjektdatenbanken>(weitereSql);
    zustand().Artikel_Data_Source = dir.filePath(QStringLiteral("Daten/Artikeld.db"));
    fenster->show();
    Ereignisse();
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get(), HängerMs));
}

void Hauptfensterweg::TearDown()
{
    fenster.reset();
    Ereignisse();
    // The data objects still held write themselves back now, into this case's project database,
    // not into the next case's start after this folder has gone.
    zustandZuruecksetzen();
}

void Hauptfensterweg::Ereignisse()
{
    // Each round handles pending events and then deferred deletions, so widgets released by one
    // event are gone within the same call.
    for (int i = 0; i < 40; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

Seitenform* Hauptfensterweg::Aktuell() const
{
    return fenster->fenster(zustand().Status);
}

void Hauptfensterweg::Weiter()
{
    fenster->WeiterCommand->click();
    Ereignisse();
}

void Hauptfensterweg::Zurück()
{
    fenster->ZurückCommand->click();
    Ereignisse();
}

QString Hauptfensterweg::Buttons() const
{
    const MDIForm1& f = *fenster;
    // Visibility is judged against the bottom bar; with Exit and Weiter shown and Zurück hidden
    // the result is "101".
    auto an = [&f](QToolButton* b) { return b->isVisibleTo(f.LeisteuntenPicture) ? '1' : '0'; };
    return QString() + an(f.ExitCommand) + an(f.ZurückCommand) + an(f.WeiterCommand);
}

bool Hauptfensterweg::WeiterSichtbar() const
{
    return fenster->WeiterCommand->isVisibleTo(fenster->LeisteuntenPicture);
}

void Hauptfensterweg::Eingeben(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    Ereignisse();
}

bool Hauptfensterweg::NeuesProjekt(int knopf, const QString& nr)
{
    // Status 1 and 3 each lie one step from the choice page, status 2; any other status fails the
    // check below.
    if (zustand().Status == 1)
        Weiter();
    else if (zustand().Status == 3)
        Zurück();
    auto* wahl = dynamic_cast<KelvorForm2*>(Aktuell());
    if (zustand().Status != 2 || !wahl)
        return false;
    wahl->HauptwahlCommand[static_cast<size_t>(knopf)]->click();
    Ereignisse();
    auto* projekt = dynamic_cast<KelvorForm3*>(Aktuell());
    if (!projekt)
        return false;
    QLineEdit* nummer = projekt->ProjektText[0];
    // A disabled number box is opened for input by triggering the window's Manlegen action.
    if (!nummer->isEnabled())
        fenster->Manlegen->trigger();
    nummer->clear();
    QTest::keyClicks(nummer, nr);
    QTest::keyClick(nummer, Qt::Key_Return);
    Ereignisse();
    // Success is read from the program state, not from the box.
    if (zustand().aktProjektnummer != nr)
        return false;
    // Messages raised while the project was made are dropped, so later checks see only their own.
    recorder.leeren();
    Weiter();
    return true;
}

void Hauptfensterweg::HeizungsdialogeFüllen(QStringList* geöffnet, int kilowatt)
{
    const QString leistung = QString::number(kilowatt);
    // Dialogs are told apart by type; with the default 150 the generator and consumer boxes
    // receive "150". Each Prüfe call runs the check a user would trigger by leaving the box.
    Heizungsformen::modalZeigen() = [geöffnet, leistung](QDialog& d) {
        if (geöffnet)
            *geöffnet << d.objectName();
        if (auto* a = dynamic_cast<Form101a*>(&d)) {
            a->Text1[1]->setText(leistung);
            a->PrüfeLeistung(1);
            a->Text2[1]->setText(QStringLiteral("40"));
            a->PrüfeInhalt(1);
            a->Weiter();
        } else if (auto* b = dynamic_cast<Form101b*>(&d)) {
            b->Text1[0]->setText(leistung);
            b->PrüfeLeistung(0);
            b->Fernleitungen();
            b->Weiter();
        } else if (auto* c = dynamic_cast<Form101c*>(&d)) {
            c->Text1[4]->setText(QStringLiteral("100"));
            c->PrüfeZeile(4);
            c->Weiter();
        }
    };
}

void Hauptfensterweg::HeizungBerechnen()
{
    Weiter();
    auto* s = dynamic_cast<Form101*>(Aktuell());
    // On failure only this helper returns; the calling case goes on unless it checks for a fatal
    // failure.
    ASSERT_NE(s, nullptr);
    // The hooks must be in place before the three buttons open their dialogs.
    HeizungsdialogeFüllen();
    s->Command1->click();
    s->Command2->click();
    s->Command3->click();
    Ereignisse();
}

void Hauptfensterweg::SolarinhaltFüllen()
{
    Form600::SetzeDialogÖffner([](QDialog& dialog) {
        auto* a = dynamic_cast<Form600a*>(&dialog);
        if (!a)
            return;
        for (auto [box, wert] : {std::pair{a->Rohrleitungsinhalt, "120"}, {a->InhaltSolarwärmetauscher, "20"}}) {
            box->setText(QString::fromLatin1(wert));
            // A Cancel set by the validation is recorded as a failure; the dialog is confirmed
            // with Weiter all the same.
            bool Cancel = false;
            a->FormValidateControlElement(box->objectName(), VbVariant::null(), Cancel);
            EXPECT_FALSE(Cancel);
        }
        a->Weiter();
    });
}
