/*
 * Drives the project dialogs through what a user sees: the restore dialog and its conflict
 * question, the compress dialog, the article dialog and the main window's restore action. Conflict
 * answers come from an installed factory that builds Frage objects around a test function, so each
 * question runs test code where the dialog would appear. Komprimierungsprobe hooks into the
 * compression step to inspect the dialog while its work runs. The tests use the fixture's scripted
 * file choice (dateiwahl) and collected boxes (meldungen), and wait through the event loop with
 * QTest::qWaitFor.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include "ProjekteFixture.h"
#include "data/KonfliktDialog.h"
#include "projects/Datenbankkomprimierung.h"
#include "projects/forms/LadenArtDat.h"
#include "projects/forms/MDIKomprDbank.h"
#include "projects/forms/MDIReSich.h"
#include "projects/forms/MDIReSichMeld.h"
#include "base/Programmzustand.h"
#include "shell/forms/MDIForm1.h"
#include "support/Dialogwache.h"
#include "support/TransferProtokoll.h"
#include "support/Fristen.h"
#include "support/Testpfade.h"

namespace {

// Answers each conflict through a function.
class Frage : public KonfliktDialog {
public:
    explicit Frage(std::function<int(const QString&)> f) : m_f(std::move(f)) {}
    // Each conflict calls the stored function with the project number, and its int is returned as
    // the answer.
    int ShowFormular(const QString& nr) override { return m_f(nr); }

private:
    std::function<int(const QString&)> m_f;
};

// While it lives, every conflict dialog the program asks for is a Frage around f; the factory
// lambda copies f, so it outlives the constructor argument.
struct FrageInstallation {
    explicit FrageInstallation(std::function<int(const QString&)> f)
    {
        setzeKonfliktDialogFabrik([f] { return std::make_unique<Frage>(f); });
    }
    // Installing an empty factory on destruction keeps later code from reaching a lambda whose
    // captured references, such as d or geprüft, are gone.
    ~FrageInstallation() { setzeKonfliktDialogFabrik({}); }
};

}  // namespace

TEST_F(Projekte, EinlesedialogArbeitetBeimErstenZeigenUndSchließtSichDann)
{
    // Three projects, so a cancel during the question for B shows that C is never read.
    dateiwahl.antwort = datei(QStringLiteral("S.sic"), zeilen(projektZeilen("A", "Dr") + projektZeilen("B", "Dr")
                                                               + projektZeilen("C", "Dr")));
    // Abbrechen by the button or by Esc, during the conflict question for B.
    const std::pair<const char*, std::function<void(MDIReSich&)>> wege[] = {
        {"Knopf", [](MDIReSich& d) { d.CancelButton->click(); }},
        {"Esc", [](MDIReSich& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto& [name, abbrechen] : wege) {
        SCOPED_TRACE(name);
        // Each way gets its own database, so the A stored in the first pass is not a conflict in
        // the second.
        db = ordner.filePath(QStringLiteral("Daten/%1.db").arg(QLatin1String(name)));
        BaueProjektdatenbank(db);
        zustand().Projekt_Data_Source = db;
        projekt(QStringLiteral("B"), QStringLiteral("Dr"));
        MDIReSich d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Einlesen Projekte"));
        EXPECT_EQ(d.CancelButton->text(), QStringLiteral("Abbrechen"));
        EXPECT_TRUE(d.LabelInfo->text().isEmpty());
        EXPECT_TRUE(d.LabelProjNr->isHidden());

        bool geprüft = false;
        FrageInstallation frage([&, &abbrechen = abbrechen](const QString& nr) {
            EXPECT_EQ(nr, QStringLiteral("B"));
            EXPECT_TRUE(d.InArbeit());
            EXPECT_EQ(d.LabelInfo->text(), QStringLiteral("Einsortieren des Projektes mit Nummer:"));
            EXPECT_FALSE(d.LabelProjNr->isHidden());
            EXPECT_EQ(d.LabelProjNr->text(), QStringLiteral("B"));
            EXPECT_FALSE(d.Animation1->isHidden());
            // Closing is refused while the work runs; Abbrechen stops the reading after this step.
            EXPECT_FALSE(d.close());
            abbrechen(d);
            EXPECT_TRUE(d.isVisible());
            geprüft = true;
            // Weiter keeps the stored B; with the cancel this leaves A and the old B, and no C.
            return int(KonfliktAntwort::Weiter);
        });
        d.show();
        // Showing the dialog starts the reading; the test only waits, up to HängerMs, for the
        // dialog to hide itself.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, HängerMs));
        EXPECT_TRUE(geprüft);
        EXPECT_EQ(nummern(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_TRUE(d.LabelProjNr->isHidden());
        EXPECT_TRUE(d.Animation1->isHidden());
        EXPECT_FALSE(d.InArbeit());
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
        EXPECT_TRUE(tempDateien().isEmpty());
    }
}

TEST_F(Projekte, KonfliktdialogGibtDieAntwortSeinerTasteZurück)
{
    MDIReSichMeld d;
    d.Laden(QStringLiteral("2024-017"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Warnung"));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Projektnummer 2024-017 existiert schon !"));
    EXPECT_EQ(d.WeiterButton->text(), QStringLiteral("&Weiter"));
    EXPECT_EQ(d.ÜberschreibenButton->text(), QStringLiteral("&Überschreiben"));
    EXPECT_EQ(d.AlleÜberschreibenButton->text(), QStringLiteral("All&e Überschr."));
    EXPECT_EQ(d.CancelButton->text(), QStringLiteral("&Abbrechen"));
    EXPECT_TRUE(d.WeiterButton->isDefault());

    struct Fall {
        const char* name;
        std::function<void(MDIReSichMeld&)> handlung;
        int antwort;
    };
    const Fall fälle[] = {
        {"Weiter", [](MDIReSichMeld& m) { m.WeiterButton->click(); }, KonfliktAntwort::Weiter},
        {"Überschreiben", [](MDIReSichMeld& m) { m.ÜberschreibenButton->click(); }, KonfliktAntwort::Überschreiben},
        {"Alle überschreiben", [](MDIReSichMeld& m) { m.AlleÜberschreibenButton->click(); },
         KonfliktAntwort::AlleÜberschreiben},
        {"Abbrechen", [](MDIReSichMeld& m) { m.CancelButton->click(); }, KonfliktAntwort::Abbrechen},
        {"Enter", [](MDIReSichMeld& m) { QTest::keyClick(&m, Qt::Key_Return); }, KonfliktAntwort::Weiter},
        {"Esc", [](MDIReSichMeld& m) { QTest::keyClick(&m, Qt::Key_Escape); }, KonfliktAntwort::Abbrechen},
        {"Schließfeld", [](MDIReSichMeld& m) { m.close(); }, KonfliktAntwort::Abbrechen},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        MDIReSichMeld m;
        // The guard's callback applies the case's action to the dialog it receives, so
        // ShowFormular below ends with that case's answer.
        Dialogwache<MDIReSichMeld> wache([&](MDIReSichMeld* d) { f.handlung(*d); });
        EXPECT_EQ(m.ShowFormular(QStringLiteral("7")), f.antwort);
        EXPECT_FALSE(m.isVisible());
    }
}

namespace {

class Komprimierungsprobe : public Datenbankkomprimierung {
public:
    std::function<void()> währenddessen;

protected:
    // Runs the hook before the base compression, so the test sees the dialog while its work is
    // under way; the base result is passed through.
    bool Komprimieren(const QString& quelle, const QString& kopie) override
    {
        if (währenddessen)
            währenddessen();
        return Datenbankkomprimierung::Komprimieren(quelle, kopie);
    }
};

}  // namespace

TEST_F(Projekte, KomprimierdialogSchließtZweiSekundenNachDerArbeit)
{
    auto k = std::make_unique<Komprimierungsprobe>();
    // The raw pointer is taken before ownership moves into the dialog; it stays valid as long as d
    // lives.
    Komprimierungsprobe* probe = k.get();
    MDIKomprDbank d(nullptr, std::move(k));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Datenbank komprimieren und reparieren"));
    bool gelaufen = false;
    probe->währenddessen = [&] {
        EXPECT_TRUE(d.InArbeit());
        EXPECT_FALSE(d.close());
        EXPECT_TRUE(d.isVisible());
        gelaufen = true;
    };
    d.show();
    // Waits for both the hook to have run and the work to have ended, so the timer checks below
    // see the finished state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gelaufen && !d.InArbeit(); }, HängerMs));
    EXPECT_TRUE(d.Komprimiert());
    EXPECT_TRUE(d.isVisible());
    // After the work the dialog stays open; the 2000 ms timer is still running, and the next wait
    // sees the dialog hide.
    EXPECT_TRUE(d.Timer1->isActive());
    EXPECT_EQ(d.Timer1->interval(), 2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, HängerMs));
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
}

TEST_F(Projekte, ArtikeldialogOhneDateiwahlSchließtSichOhneMeldung)
{
    LadenArtDat d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Neue Artikeldaten einlesen"));
    EXPECT_EQ(d.OKButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.CancelButton->text(), QStringLiteral("Abbrechen"));
    d.show();
    // No file answer is set here, so the one file request gets none and the dialog closes without
    // a box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, HängerMs));
    EXPECT_EQ(dateiwahl.anfragen.size(), 1);
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
}

TEST_F(Projekte, HauptfensterLiestProjekteImModalenRahmenEin)
{
    // Closing the last visible dialog window must not end the application's event loop during this
    // test.
    QApplication::setQuitOnLastWindowClosed(false);
    ASSERT_TRUE(QFile::copy(ArtikelDbPfad(), zustand().Artikel_Data_Source));
    dateiwahl.antwort = datei(QStringLiteral("S.sic"), zeilen(projektZeilen("A", "Dr")));
    MDIForm1 f(ordner.path());
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(zustand().Projekt_Data_Source, db);
    QString knöpfeImDialog;
    FrageInstallation frage([](const QString&) { return int(KonfliktAntwort::Abbrechen); });
    // The zero-delay timer fires in the event loop that runs while trigger() waits on the modal
    // restore. It records the exit, back and next visibility as digits, each bool printed as 0 or
    // 1.
    QTimer::singleShot(0, [&] {
        knöpfeImDialog = QStringLiteral("%1%2%3").arg(f.istExitSichtbar()).arg(f.istZurückSichtbar()).arg(f.istWeiterSichtbar());
    });
    ASSERT_TRUE(f.Meinlesen->isEnabled());
    f.Meinlesen->trigger();
    // trigger() returns only after the modal restore ended, so the timer has run; all three
    // buttons were hidden during it.
    EXPECT_EQ(knöpfeImDialog, QStringLiteral("000"));
    EXPECT_EQ(nummern(), QStringList{QStringLiteral("A")});
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
}
