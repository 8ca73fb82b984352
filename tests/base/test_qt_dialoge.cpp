/*
 * Tests the program's Qt message boxes, Qt's German translation and the program's Qt file dialog
 * against real Qt dialogs. Each test arms a Dialogwache for the dialog type with a callback that
 * receives the dialog. The callback checks its title, icon, buttons or folder, then answers by a
 * click, Escape or reject, so the blocking zeige call returns a value the test can compare.
 * Message boxes are described by a MeldungsBox with MsgStil flags and answered as MsgAntwort. File
 * dialogs take a DateiDialogAnfrage and return the chosen path with native separators, or an empty
 * string.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <functional>

#include "base/Eigendateien.h"
#include "base/forms/QtDateiDialog.h"
#include "base/forms/QtMessagePresenter.h"
#include "support/Dialogwache.h"
#include "support/MeldungsRecorder.h"
#include "support/Testhauptfenster.h"

namespace {
// Enters name in the dialog's file name field and clicks its Open/Save button, as a user would;
// the dialog checks the choice as it does for the user.
void wähleDatei(QFileDialog* d, const QString& name)
{
    // "fileNameEdit" and "buttonBox" are the object names of the child widgets in Qt's
    // widget-based file dialog. A failed ASSERT leaves only this helper, not the calling test.
    auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* tasten = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(feld, nullptr);
    ASSERT_NE(tasten, nullptr);
    feld->setText(name);
    // An open dialog offers an Open button and a save dialog a Save button, so the mode chooses
    // which one accepts.
    QPushButton* annehmen = tasten->button(d->acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                                          : QDialogButtonBox::Save);
    ASSERT_NE(annehmen, nullptr);
    EXPECT_TRUE(annehmen->isEnabled()) << name.toStdString();
    annehmen->click();
}

// Sorted, so the comparison does not depend on the order in which the style lays out the buttons.
QStringList tastentexte(QMessageBox* box)
{
    QStringList texte;
    for (QAbstractButton* b : box->buttons())
        texte << b->text();
    texte.sort();
    return texte;
}

// Returns nullptr when no button has exactly this text, mnemonic ampersand included.
QAbstractButton* taste(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}
}  // namespace

TEST(QtMessagePresenter, DatabaseMessageAnsweredWithCancel)
{
    MeldungsBox box;
    box.titel = QStringLiteral("Datenbankfehler");
    // The box must show \r\n as \n and show <2> literally, since its text format is plain.
    box.text = QStringLiteral("Zeile 1\r\nZeile <2>");
    // Stop gives the Critical icon. OKAbbrechen gives the buttons OK and Abbrechen, with OK as the
    // default.
    box.stil = MsgStil::Stop | MsgStil::OKAbbrechen;
    Dialogwache<QMessageBox> wache([](QMessageBox* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Datenbankfehler"));
        EXPECT_EQ(d->text(), QStringLiteral("Zeile 1\nZeile <2>"));
        EXPECT_EQ(d->textFormat(), Qt::PlainText);
        EXPECT_EQ(d->icon(), QMessageBox::Critical);
        EXPECT_EQ(tastentexte(d), (QStringList{"Abbrechen", "OK"}));
        EXPECT_EQ(d->defaultButton(), taste(d, QStringLiteral("OK")));
        taste(d, QStringLiteral("Abbrechen"))->click();
    });
    EXPECT_EQ(QtMessagePresenter().zeige(box), MsgAntwort::Abbrechen);
}

TEST(QtMessagePresenter, ButtonsIconsAndEscape)
{
    struct Fall {
        int stil; QMessageBox::Icon symbol; QStringList tasten; QString standard;
        // Escape is simulated by clicking the box's escape button, which must exist.
        QString klick;  // empty: Escape
        int antwort;
    };
    // With Ausrufezeichen the box shows a Warning icon and only OK, and Escape answers OK.
    // ZweiteTasteStandard makes &Nein the default, and DritteTasteStandard makes Abbrechen the
    // default. Escape on Ja/Nein/Abbrechen answers Abbrechen.
    const Fall faelle[] = {
        {MsgStil::Ausrufezeichen, QMessageBox::Warning, {"OK"}, "OK", "", MsgAntwort::OK},
        {MsgStil::Information, QMessageBox::Information, {"OK"}, "OK", "OK", MsgAntwort::OK},
        {MsgStil::OK, QMessageBox::NoIcon, {"OK"}, "OK", "", MsgAntwort::OK},
        {MsgStil::JaNein | MsgStil::Frage | MsgStil::ZweiteTasteStandard, QMessageBox::Question,
         {"&Ja", "&Nein"}, "&Nein", "&Ja", MsgAntwort::Ja},
        {MsgStil::JaNeinAbbrechen | MsgStil::Frage, QMessageBox::Question, {"&Ja", "&Nein", "Abbrechen"},
         "&Ja", "", MsgAntwort::Abbrechen},
        {MsgStil::JaNeinAbbrechen | MsgStil::DritteTasteStandard, QMessageBox::NoIcon,
         {"&Ja", "&Nein", "Abbrechen"}, "Abbrechen", "&Nein", MsgAntwort::Nein},
    };
    for (const Fall& f : faelle) {
        MeldungsBox box;
        box.titel = QStringLiteral("t");
        box.text = QStringLiteral("x");
        box.stil = f.stil;
        Dialogwache<QMessageBox> wache([&f](QMessageBox* d) {
            EXPECT_EQ(d->icon(), f.symbol) << f.stil;
            EXPECT_EQ(tastentexte(d), f.tasten) << f.stil;
            EXPECT_EQ(d->defaultButton(), taste(d, f.standard)) << f.stil;
            if (f.klick.isEmpty()) {
                // A failed ASSERT here ends only the callback, and the box then stays unanswered.
                ASSERT_NE(d->escapeButton(), nullptr) << f.stil;
                d->escapeButton()->click();
            } else {
                taste(d, f.klick)->click();
            }
        });
        EXPECT_EQ(QtMessagePresenter().zeige(box), f.antwort) << f.stil;
    }
}

// A message belongs to the dialog in front, else to the active window, else to the main window
// (no window active, or a menu that has just closed): Qt centres the box on that window.
TEST(QtMessagePresenter, TheBoxIsCentredOnTheWindowItBelongsTo)
{
    Testhauptfenster haupt;
    // The main area and the dialog lie at different places on the screen, so each expected centre
    // is distinct.
    haupt.seitenbereich.setGeometry(40, 40, 700, 500);
    haupt.seitenbereich.show();
    QDialog dialog;
    dialog.setGeometry(400, 300, 300, 200);
    QMenu menü;
    menü.addAction(QStringLiteral("Schaltschema"));
    struct Fall {
        const char* was;
        std::function<void()> vorher;
        QWidget* besitzer;
    };
    const Fall fälle[] = {
        {"no active window", [] {}, &haupt.seitenbereich},
        {"a menu was open", [&] { menü.popup(QPoint(60, 60)); menü.hide(); }, &haupt.seitenbereich},
        {"a dialog in front", [&] { dialog.show(); QApplication::setActiveWindow(&dialog); }, &dialog},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.was);
        // processEvents lets the activation or the closing of the menu take effect before the box
        // is shown.
        f.vorher();
        QApplication::processEvents();
        QWidget* eltern = nullptr;
        QPoint mitte;
        Dialogwache<QMessageBox> wache([&](QMessageBox* d) {
            eltern = d->parentWidget();
            mitte = d->frameGeometry().center();
            // Each case has one button, OK, so clicking the first button closes the box.
            d->buttons().first()->click();
        });
        MeldungsBox box;
        box.titel = QStringLiteral("Achtung!");
        box.text = QStringLiteral("Eingabe nur im Bereich [10 .. 105] erlaubt !");
        box.stil = MsgStil::OK | MsgStil::Ausrufezeichen;
        QtMessagePresenter().zeige(box);
        ASSERT_TRUE(wache.gezeigt());
        EXPECT_EQ(eltern, f.besitzer);
        const QPoint soll = f.besitzer->frameGeometry().center();
        // The centres of the box and its owner may differ by at most 4 pixels of Manhattan
        // distance.
        EXPECT_LE((mitte - soll).manhattanLength(), 4) << mitte.x() << "," << mitte.y();
    }
}

TEST(QtUebersetzung, GermanQtTexts)
{
    // The test removes and deletes the translator at its end, leaving the application without it.
    QTranslator* t = InstalliereQtUebersetzung(*QCoreApplication::instance());
    ASSERT_NE(t, nullptr);
    // Qt's own texts, as its German translation words them: the buttons of its dialogs.
    EXPECT_EQ(QLocale(t->language()).language(), QLocale::German) << t->language().toStdString();
    EXPECT_FALSE(t->isEmpty());
    for (const char* knopf : {"Cancel", "Open", "Save", "&Yes", "&No"}) {
        // Qt's dialog button texts live in the "QPlatformTheme" context. Each must translate to a
        // text that is neither empty nor the English original.
        const QString text = QCoreApplication::translate("QPlatformTheme", knopf);
        EXPECT_FALSE(text.isEmpty()) << knopf;
        EXPECT_NE(text, QString::fromLatin1(knopf));
    }
    QCoreApplication::removeTranslator(t);
    delete t;
}

TEST(QtDateiDialog, NameFilters)
{
    // Entries come in description/pattern pairs. Each pair becomes "description (pattern)", a
    // repeated pair is kept once, and "*.*" becomes "*". Input with an empty pattern and an odd
    // entry left over gives no filters.
    EXPECT_EQ(QtNamensfilter({"*.sic", "*.sic", "Alle Dateien *.*", "*.*"}),
              (QStringList{"*.sic (*.sic)", "Alle Dateien *.* (*)"}));
    EXPECT_EQ(QtNamensfilter({"Artikeld.mdb", "Artikeld.mdb", "Alle Dateien*.*", "*.*"}),
              (QStringList{"Artikeld.mdb (Artikeld.mdb)", "Alle Dateien*.* (*)"}));
    EXPECT_EQ(QtNamensfilter({"leer", "", "ungerade"}), QStringList());
}

TEST(QtDateiDialog, OpenSaveAndCancel)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // a.sic must exist, because the open dialog accepts only existing files.
    QFile(ordner.filePath("a.sic")).open(QIODevice::WriteOnly);

    DateiDialogAnfrage a;
    a.titel = QStringLiteral("Projekte Einlesen");
    a.startOrdner = ordner.path();
    a.standardEndung = QStringLiteral("sic");
    a.filter = QStringList{"*.sic", "*.sic", "Alle Dateien *.*", "*.*"};
    {
        Dialogwache<QFileDialog> wache([&](QFileDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Projekte Einlesen"));
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
            EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
            EXPECT_EQ(QDir(d->directory()), QDir(ordner.path()));
            EXPECT_EQ(d->nameFilters(), (QStringList{"*.sic (*.sic)", "Alle Dateien *.* (*)"}));
            wähleDatei(d, QStringLiteral("a.sic"));
        });
        EXPECT_EQ(QtDateiDialog().zeige(a), QDir::toNativeSeparators(ordner.filePath("a.sic")));
    }

    a.speichern = true;
    // The save dialog is rejected, and a rejected dialog returns an empty string.
    a.startOrdner = QStringLiteral("C:\\");  // not a folder here: the home folder instead
    {
        Dialogwache<QFileDialog> wache([&](QFileDialog* d) {
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(d->defaultSuffix(), QStringLiteral("sic"));
            EXPECT_EQ(QDir(d->directory()), QDir::home());
            d->reject();
        });
        EXPECT_EQ(QtDateiDialog().zeige(a), QString());
    }

    a.startOrdner = ordner.path();
    {
        // The dialog appends the default suffix, so "neu" comes back as neu.sic in the folder.
        Dialogwache<QFileDialog> wache([&](QFileDialog* d) { wähleDatei(d, QStringLiteral("neu")); });
        EXPECT_EQ(QtDateiDialog().zeige(a), QDir::toNativeSeparators(ordner.filePath("neu.sic")));
    }
}

// A file the program keeps for itself is refused in the save dialog before it asks whether to
// overwrite: one message naming the file, the dialog stays open for another name.
TEST(QtDateiDialog, EigeneDateiWirdVorDerUeberschreibfrageAbgewiesen)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString eigen = ordner.filePath("eigen.sic");
    {
        QFile f(eigen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eigen");
    }
    // Marks the file as one of the program's own, so the save dialog must refuse it.
    ASSERT_TRUE(Eigendateien::Markieren(Eigendateien::MarkeVon(eigen), eigen, {}, nullptr));
    MeldungsRecorder meldungen;
    DateiDialogAnfrage a;
    a.startOrdner = ordner.path();
    a.standardEndung = QStringLiteral("sic");
    a.filter = QStringList{"*.sic", "*.sic"};
    a.speichern = true;
    int gefragt = 0;
    Dialogwache<QFileDialog> wache([&](QFileDialog* d) {
        wähleDatei(d, QStringLiteral("eigen"));
        // The refusal is the one box recorded after the first try. The dialog stays open, and the
        // second name is accepted.
        gefragt = int(meldungen.boxen.size());
        EXPECT_TRUE(d->isVisible());
        wähleDatei(d, QStringLiteral("anders"));
    });
    EXPECT_EQ(QtDateiDialog().zeige(a), QDir::toNativeSeparators(ordner.filePath("anders.sic")));
    EXPECT_EQ(gefragt, 1);
    ASSERT_EQ(meldungen.boxen.size(), 1);
    EXPECT_EQ(meldungen.boxen[0].textIds.value(0), 3410);
    EXPECT_TRUE(meldungen.boxen[0].text.contains(QDir::toNativeSeparators(eigen))) << meldungen.boxen[0].text.toStdString();
    QFile f(eigen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The refused file keeps its content.
    EXPECT_EQ(f.readAll(), "eigen");
}

