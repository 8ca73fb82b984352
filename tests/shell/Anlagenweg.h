#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <functional>

#include "base/DruckerSeam.h"
#include "base/Programmzustand.h"
#include "base/forms/Auswahlgitter.h"
#include "design/cooling/forms/Form200.h"
#include "design/cooling/forms/Form200a.h"
#include "design/cooling/forms/Form201.h"
#include "design/heating/forms/Form100.h"
#include "design/heating/forms/Form101.h"
#include "design/heating/forms/Heizungsformen.h"
#include "design/heating_accessories/Entlueftungsdialog.h"
#include "design/heating_accessories/forms/Form104.h"
#include "design/heating_accessories/forms/Form105.h"
#include "design/heating_accessories/forms/Form105b.h"
#include "design/selection/forms/Form102.h"
#include "design/solar/forms/Form600.h"
#include "design/solar/forms/Form601.h"
#include "design/solar/forms/Form603.h"
#include "design/storage_heater/forms/Form500.h"
#include "design/storage_heater/forms/Form501.h"
#include "design/storage_heater/forms/Form502.h"
#include "design/water_pressure/forms/Form300.h"
#include "design/water_pressure/forms/Form301.h"
#include "design/water_pressure/forms/Form400.h"
#include "output/reports/forms/DruckausgabeArt.h"
#include "shell/forms/MDIForm1.h"
#include "support/Dialogwache.h"
#include "support/Hauptfensterweg.h"
#include "support/ModalSchliesser.h"
#include "support/Fristen.h"
#include "support/Testpfade.h"

// A project of every system type designed through the real pages on the demo article database,
// with the symbol library in the program folder. Angekommen() is called on every page of the
// design as it opens and again once its calculation has locked it.
class Anlagenweg : public Hauptfensterweg {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Hauptfensterweg::SetUp());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("DXF")));
        const QDir quelle(Quellpfad(QStringLiteral("/resources/dxf")));
        for (const QString& n : quelle.entryList({QStringLiteral("*.dxf")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(quelle.filePath(n), dir.filePath(QStringLiteral("DXF/") + n)));
    }
    void TearDown() override
    {
        Heizungsformen::modalZeigen() = [](QDialog& d) { d.exec(); };
        Form600::SetzeDialogÖffner({});
        setzeEntlüftungsDialog(&Entlüftungsfenster());
        Hauptfensterweg::TearDown();
        Programmzustand& z = zustand();
        z.g_heizdat.reset();
        z.g_kühldat.reset();
        z.g_trinkdat.reset();
        z.g_druckdat.reset();
        z.g_speichdat.reset();
        z.g_solardat.reset();
    }
    // The page in front: once as it opens (gesperrt false), once calculated and locked.
    virtual void Angekommen(bool gesperrt) { (void)gesperrt; }
    // A dialog of a page, before the walk answers it.
    virtual void DialogAnsehen(QDialog& d) { (void)d; }
    // A shown window looked at as it stands (wo names the moment).
    virtual void Angesehen(QWidget& w, const QString& wo)
    {
        (void)w;
        (void)wo;
    }

    // No message box came up since the last step.
    void KeineMeldung(const char* schritt)
    {
        EXPECT_TRUE(recorder.boxen.isEmpty()) << schritt << ": " << Meldungen().toStdString();
        recorder.leeren();
    }
    QString Meldungen() const
    {
        QStringList l;
        for (const MeldungsBox& b : recorder.boxen)
            l << b.text;
        return l.join(QStringLiteral(" | "));
    }
    // Weiter until the project page (at most a few pages).
    void BisZurProjektseite()
    {
        for (int i = 0; i < 6 && zustand().Status != 3; ++i) {
            Weiter();
            if (zustand().Status != 3)
                Angekommen(false);
        }
        ASSERT_EQ(zustand().Status, 3);
        ASSERT_TRUE(fenster->MAusgabe->menuAction()->isEnabled());
    }

    // Weiter to the further-products page, the make-up of nachspeisung chosen on the accessories
    // page on the way; the dirt separators of
    // schlammanordnung (the central one unless a test says otherwise) and a venting article of the
    // centrifugal separators chosen there.
    void WeitereProdukte()
    {
        for (int i = 0; i < 5 && !dynamic_cast<Form105*>(Aktuell()); ++i) {
            Weiter();
            Angekommen(false);
            if (auto* z = dynamic_cast<Form104*>(Aktuell())) {
                ASSERT_NO_FATAL_FAILURE(Zubehörseite(z));
            } else if (auto* z = dynamic_cast<Form201*>(Aktuell())) {
                ASSERT_NO_FATAL_FAILURE(Zubehörseite(z));
            }
        }
        auto* s = dynamic_cast<Form105*>(Aktuell());
        ASSERT_NE(s, nullptr);
        s->Option1[schlammanordnung]->click();
        Ereignisse();
        ASSERT_TRUE(s->Option1[schlammgezeigt ? schlammgezeigt : schlammanordnung]->isChecked());
        struct Dialoge : Form105::Dialoge {
            explicit Dialoge(Anlagenweg& w) : weg(w) {}
            void Entlüftung(int16_t familie) override { weg.entlüftung.Zeige(familie); }
            Anlagenweg& weg;
        };
        s->SetzeDialoge(std::make_unique<Dialoge>(*this));
        ASSERT_NO_FATAL_FAILURE(Entlüftungsknopf(s->Command2[1]));
    }

    // The venting button of a page: the dialog comes up, the user clicks the first listed article,
    // types a quantity and leaves with Weiter.
    void Entlüftungsknopf(QAbstractButton* knopf)
    {
        entlüftung.gewählt.clear();
        knopf->click();
        Ereignisse();
        ASSERT_EQ(entlüftung.gewählt.size(), 2) << "no venting article chosen";
    }

    // The venting dialog a page opens, shown without a window loop of its own (as the heating
    // dialogs are) and answered as a user would; looked at first.
    class Entlüftungswahl : public Entlüftungsdialog {
    public:
        explicit Entlüftungswahl(Anlagenweg& w) : weg(w) {}
        void Zeige(int16_t familie) override
        {
            Form105b b(familie);
            b.Laden();
            weg.DialogAnsehen(b);
            b.show();
            b.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&b, HängerMs));
            ASSERT_TRUE(b.listeGeladen());
            ASSERT_GT(b.DataGrid1->model()->rowCount(), 0);
            QTest::mouseClick(b.Text3[1], Qt::LeftButton);
            Auswahlgitter* g = b.DataGrid1;
            // The middle of row r, brought into view first (a long list scrolls).
            const auto mitte = [g](int r) {
                g->scrollTo(g->model()->index(r, 0));
                return QPoint(40, g->rowViewportPosition(r) + g->rowHeight(r) / 2);
            };
            // The pointer over the last row: that row is current and in the type box.
            b.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&b, HängerMs));
            const int letzte = g->model()->rowCount() - 1;
            // (through the dialog's window: the main window lies under the same screen point; the
            // first move enters the window)
            QTest::mouseMove(b.windowHandle(), g->viewport()->mapTo(&b, mitte(0)));
            QTest::mouseMove(b.windowHandle(), g->viewport()->mapTo(&b, mitte(letzte)));
            EXPECT_EQ(b.Text2[1]->text(), g->model()->index(letzte, 0).data().toString());
            weg.Angesehen(b, QStringLiteral("Form105b pointer over the last row"));
            // Click the first row, type the quantity, Tab on: the row is stored.
            QTest::mouseMove(g->viewport(), mitte(0));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(0));
            b.Text3[1]->selectAll();
            QTest::keyClicks(b.Text3[1], QStringLiteral("2"));
            QTest::keyClick(b.Text3[1], Qt::Key_Tab);
            EXPECT_FALSE(b.Text3[1]->hasFocus());
            weg.Angesehen(b, QStringLiteral("Form105b quantity typed, Tab"));
            // Further rows: each row's box clicked, the next listed article clicked, 3 typed, Tab.
            for (int r = 2; r <= weg.entlüftungszeilen; ++r) {
                QLineEdit* menge = b.Text3[static_cast<size_t>(r)];
                QTest::mouseClick(menge, Qt::LeftButton);
                QTest::mouseMove(g->viewport(), mitte(r - 1));
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(r - 1));
                menge->selectAll();
                QTest::keyClicks(menge, QStringLiteral("3"));
                QTest::keyClick(menge, Qt::Key_Tab);
                EXPECT_EQ(b.Text2[static_cast<size_t>(r)]->text(), g->model()->index(r - 1, 0).data().toString()) << "row " << r;
            }
            QTest::mouseClick(b.WeiterCommand, Qt::LeftButton);
            Ereignisse();
            if (!b.isVisible())
                gewählt = {b.Text2[1]->text(), g->model()->index(0, 1).data().toString()};
        }
        Anlagenweg& weg;
        QStringList gewählt;  // the article chosen last: number and short text
    };
    Entlüftungswahl entlüftung{*this};
    // The rows of the venting dialog the user fills (1..6).
    int entlüftungszeilen = 1;
    // The heating's one generator and its consumers, in kW.
    int kesselleistung = 150;
    // The heating's flow temperature typed on its page, °C (0: the one the page offers).
    int vorlauf = 0;
    // The vessel group the heating's vessel page is left with, and whether its pressure
    // maintenance is an automat (chosen on that page before the group).
    const char* heizgruppe = "2";
    bool druckhalteautomat = false;
    // The heating's protection: each generator with a vessel of its own, chosen on its first page.
    bool einzelabsicherung = false;
    // The vessel group the cooling's vessel page is left with, and the cooling plant's volume, l.
    const char* kältegruppe = "2";
    int kälteinhalt = 1000;
    // The output of a first chiller entered in the chillers' dialog, kW (0: none, the plant's
    // output alone).
    int kältemaschine = 0;
    // The solar plant's collector area typed on its first page, m², and whether the intermediate
    // vessel is chosen on its further-products page (offered from 100 m² on).
    int absorberfläche = 10;
    bool solarvorlage = false;
    // The dirt separators chosen on the further-products page: 1 the plant's, 2 each generator's.
    size_t schlammanordnung = 1;
    // The arrangement the page shows after the click, where its design chose another (0: the
    // one clicked).
    size_t schlammgezeigt = 0;

    // The make-up chosen on the heating's or cooling's accessories page: its option (0 none, 1 a
    // set with separator, 2 a pump set, 3 the make-up automat, 4 the compact unit).
    size_t nachspeisung = 0;
    // and the system separator option clicked with it (0 "kein Systemtrenner", 1 "Systemtrenner";
    // -1: the one the page selects)
    int systemtrenner = -1;
    template <class Seite>
    void Zubehörseite(Seite* s)
    {
        if (nachspeisung != 0) {
            ASSERT_NO_FATAL_FAILURE(Wahlknopf(s, &Seite::NachspeiseOpt, nachspeisung));
        }
        if (systemtrenner >= 0) {
            ASSERT_NO_FATAL_FAILURE(Wahlknopf(s, &Seite::Systemtrenner, static_cast<size_t>(systemtrenner)));
        }
    }

    // The page's calculation button, then group nr on the vessel page that follows.
    template <class Gefäßseite>
    void RechnenUndGruppe(QAbstractButton* rechnen, const char* nr)
    {
        rechnen->click();
        Ereignisse();
        Angekommen(true);
        Weiter();
        Angekommen(false);
        if (auto* seite = dynamic_cast<Form102*>(Aktuell()); seite && druckhalteautomat) {
            seite->Druckhaltung[1]->click();
            Ereignisse();
        }
        ASSERT_NO_FATAL_FAILURE(Gruppe(dynamic_cast<Gefäßseite*>(Aktuell()), QString::fromLatin1(nr)));
        Angekommen(true);
    }

public:
    // The design of each type, from its first page.
    void Heizung()
    {
        Angekommen(false);
        if (einzelabsicherung) {
            ASSERT_NO_FATAL_FAILURE(Wahlknopf(dynamic_cast<Form100*>(Aktuell()), &Form100::AnlagenabsicherungOption, 1));
        }
        Weiter();
        Angekommen(false);
        auto* s = dynamic_cast<Form101*>(Aktuell());
        ASSERT_NE(s, nullptr);
        HeizungsdialogeFüllen(nullptr, kesselleistung);
        // Each dialog is looked at before it is answered.
        Heizungsformen::modalZeigen() = [this, füllen = Heizungsformen::modalZeigen()](QDialog& d) {
            DialogAnsehen(d);
            füllen(d);
        };
        s->Command1->click();
        s->Command2->click();
        if (vorlauf > 0)
            Eingeben(s->Text1[0], QString::number(vorlauf));
        RechnenUndGruppe<Form102>(s->Command3, heizgruppe);
        ASSERT_NO_FATAL_FAILURE(WeitereProdukte());
    }
    void Kälte()
    {
        auto* s = dynamic_cast<Form200*>(Aktuell());
        ASSERT_NE(s, nullptr);
        Angekommen(false);
        for (const auto& [box, text] : {std::pair{0, "6"}, {1, "12"}, {2, "20"}, {3, "30"}})
            Eingeben(s->Text1[static_cast<size_t>(box)], QString::fromUtf8(text));
        Eingeben(s->Analagevolumen, QString::number(kälteinhalt));
        if (kältemaschine > 0) {
            // the chillers' dialog: the first one's output typed, Tab, then Weiter
            Dialogwache<QDialog> chiller([this](QDialog* d) {
                auto* a = dynamic_cast<Form200a*>(d);
                if (!a)
                    return;
                QLineEdit* erste = a->Text1[1];
                erste->setFocus(Qt::OtherFocusReason);
                erste->selectAll();
                QTest::keyClicks(erste, QString::number(kältemaschine));
                QTest::keyClick(erste, Qt::Key_Tab);
                QTest::mouseClick(a->WeiterCommand, Qt::LeftButton);
            });
            s->Command1->click();
            Ereignisse();
            ASSERT_TRUE(chiller.gezeigt());
        }
        RechnenUndGruppe<Form102>(s->Command3, kältegruppe);
        ASSERT_NO_FATAL_FAILURE(WeitereProdukte());
    }
    void Trinkwasser()
    {
        auto* s = dynamic_cast<Form300*>(Aktuell());
        ASSERT_NE(s, nullptr);
        Angekommen(false);
        RechnenUndGruppe<Form301>(s->Command3, "17");
    }
    void Druckerhöhung()
    {
        auto* s = dynamic_cast<Form400*>(Aktuell());
        ASSERT_NE(s, nullptr);
        Angekommen(false);
        RechnenUndGruppe<Form301>(s->Command3, "15");
    }
    void Speicher()
    {
        auto* s500 = dynamic_cast<Form500*>(Aktuell());
        ASSERT_NE(s500, nullptr);
        Angekommen(false);
        s500->WohnbautenButton->click();
        Ereignisse();
        auto* s501 = dynamic_cast<Form501*>(Aktuell());
        ASSERT_NE(s501, nullptr);
        Angekommen(false);
        s501->Command3->click();
        Ereignisse();
        Angekommen(true);
        Weiter();
        auto* s502 = dynamic_cast<Form502*>(Aktuell());
        ASSERT_NE(s502, nullptr);
        Angekommen(false);
        s502->Command1[0]->click();
        Ereignisse();
        Angekommen(true);
    }
    void Solar()
    {
        auto* s = dynamic_cast<Form600*>(Aktuell());
        ASSERT_NE(s, nullptr);
        Angekommen(false);
        Eingeben(s->Absorberfläche, QString::number(absorberfläche));
        SolarinhaltFüllen();
        s->Command2->click();
        Ereignisse();
        RechnenUndGruppe<Form601>(s->Command3, "21");
        // Further products: the air separators.
        for (int i = 0; i < 3 && !dynamic_cast<Form603*>(Aktuell()); ++i) {
            Weiter();
            Angekommen(false);
        }
        auto* s603 = dynamic_cast<Form603*>(Aktuell());
        ASSERT_NE(s603, nullptr);
        if (solarvorlage) {
            ASSERT_NO_FATAL_FAILURE(Wahlknopf(s603, &Form603::Option1, 1));
        }
        setzeEntlüftungsDialog(&entlüftung);
        ASSERT_NO_FATAL_FAILURE(Entlüftungsknopf(s603->Command2));
    }

protected:
    // The user clicks option knopf of the page's option group gruppe in the active main window;
    // it is checked then.
    template <class Seite, size_t N>
    void Wahlknopf(Seite* seite, std::array<QRadioButton*, N> Seite::*gruppe, size_t knopf)
    {
        ASSERT_NE(seite, nullptr);
        QRadioButton* b = (seite->*gruppe)[knopf];
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get(), HängerMs));
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
        Ereignisse();
        ASSERT_TRUE(b->isChecked()) << b->text().toStdString();
    }

    // The clipboard while it lives: keeps the text the program puts there.
    class Ablage : public Zwischenablage {
    public:
        Ablage() { setzeZwischenablage(this); }
        ~Ablage() override { setzeZwischenablage(nullptr); }
        void leeren() override { text.clear(); }
        void setzeText(const QString& t) override { text = t; }
        QString text;
    };
    // The printer while it lives: prints into the PDF file datei.
    class Pdfdruck : public PdfDrucker {
    public:
        explicit Pdfdruck(const QString& datei) : PdfDrucker(datei) { setzeDrucker(this); }
        ~Pdfdruck() override { setzeDrucker(nullptr); }
    };

    // Runs a menu command; modal dialogs that come up are answered by antwort and noted.
    QStringList Befehl(QAction* punkt, const std::function<void(QWidget*)>& antwort = {})
    {
        ModalSchliesser schliesser(antwort);
        punkt->trigger();
        Ereignisse();
        return schliesser.geöffnet;
    }
    static void Preise(QWidget* w)
    {
        if (auto* d = dynamic_cast<DruckausgabeArt*>(w))
            QTimer::singleShot(0, d, [d] { d->Preisanzeige[1]->click(); });
    }

    struct Typ {
        const char* art;
        int knopf;  // choice button on the start page
        const char* nr;
        void (Anlagenweg::*auslegen)();
        bool schema;  // has a schematic
    };
    static constexpr Typ Typen[] = {
        {"He", 0, "A1", &Anlagenweg::Heizung, true},
        {"Kü", 1, "A2", &Anlagenweg::Kälte, true},
        {"Tr", 3, "A3", &Anlagenweg::Trinkwasser, true},
        {"Dr", 2, "A4", &Anlagenweg::Druckerhöhung, true},
        {"Sp", 4, "A5", &Anlagenweg::Speicher, false},
        {"So", 5, "A6", &Anlagenweg::Solar, true},
    };
};

// The walk of one system type per case: the parameter picks it, the case is named after it.
class JedeAnlagenart : public Anlagenweg, public ::testing::WithParamInterface<int> {
public:
    static constexpr int Anzahl = int(std::size(Typen));
    static std::string Name(const ::testing::TestParamInfo<int>& info)
    {
        return QString::fromUtf8(Typen[info.param].art).replace(QChar(u'ü'), QLatin1String("ue")).toStdString();
    }

protected:
    const Typ& Art() const { return Typen[GetParam()]; }
};
