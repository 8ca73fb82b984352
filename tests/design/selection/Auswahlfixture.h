/*
 * Sets up a test fixture for the vessel-selection logic. Gefäßtestobjekt builds a MemberRegister
 * holding exactly the members Behälterauswahl::Membernamen lists for a project type. Plain values
 * live in werte, six-slot indexed values in listen, and the article table in artikel. Testseite
 * stands in for the page and counts or records each call the logic makes on it. Auswahltest resets
 * the program state around every test. anlage must run before laden, because laden builds the
 * logic on the register of the object anlage created and reads the Projektart it set.
 */
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "Gruppenslots.h"
#include "base/AllgFunktionen.h"
#include "base/MemberRegister.h"
#include "base/Programmzustand.h"
#include "data/Kennwort.h"
#include "data/datenbank.h"
#include "design/selection/Behaelterauswahl.h"
#include "support/MeldungsRecorder.h"
#include "support/Testpfade.h"

// A data object that offers exactly the members the vessel page names for its type, so that a
// run touching any other name fails. Indexed members take 1..6; the two heating functions read
// the values "kesselintern" and "sonderfall" of the test.
class Gefäßtestobjekt {
public:
    explicit Gefäßtestobjekt(const QString& projektart) : m_reg(QStringLiteral("Testobjekt ") + projektart)
    {
        // One register entry is made per listed name, so a page run that asks for any other name
        // finds nothing in the register and fails.
        for (const QString& name : Behälterauswahl::Membernamen(projektart)) {
            if (name == QStringLiteral("DBTabArtikel")) {
                artikel = std::make_unique<datenbank>();
                // The article view joins ARTIKEL with Artikel_Zusatz on the article number and
                // opens on whatever source SetUp stored in the program state, so that must be set
                // before construction.
                artikel->OpenTab(zustand().Artikel_Data_Source,
                                 QStringLiteral("SELECT [arArtikelnr],[arKurztext1] FROM ARTIKEL INNER JOIN Artikel_Zusatz "
                                                "ON ARTIKEL.[arArtikelnr] = Artikel_Zusatz.[artikelnr]"),
                                 3, Kennwort::Artikeldatenbank, true);
                // The register hands out a raw pointer while artikel keeps ownership; continue
                // skips the value branches below.
                m_reg.objekt<datenbank>(name, [this] { return artikel.get(); });
                continue;
            }
            if (name == QStringLiteral("Sum_KesselinterneMAGs")) {
                // The lambda reads kesselintern each time it is called, so a test may change the
                // field after construction.
                m_reg.methode(name, 0, 0, [this](const QList<VbVariant>&) { return VbVariant::integer(kesselintern); });
            } else if (name == QStringLiteral("TyvoSonderfallKeinMAGerlaubt")) {
                m_reg.methode(name, 0, 0, [this](const QList<VbVariant>&) { return VbVariant(sonderfall); });
            } else if (name.endsWith(QStringLiteral("_m_value"))) {
                listen.insert(name, {});
                m_reg.indiziert(
                    name, 1, [this, name](const QList<VbVariant>& i) { return listen[name][stelle(name, i[0])]; },
                    [this, name](const QList<VbVariant>& i, const VbVariant& w) { listen[name][stelle(name, i[0])] = w; });
            } else {
                // Plain members start as an empty VbVariant until anlage or a test writes them.
                werte.insert(name, VbVariant());
                m_reg.wert(name, [this, name] { return werte.value(name); },
                           [this, name](const VbVariant& w) { werte[name] = w; });
            }
        }
    }

    MemberRegister& reg() { return m_reg; }
    VbVariant& operator[](const char* name)
    {
        const QString n = QString::fromUtf8(name);
        // Flags a test that writes or reads a name this project type does not register as a plain
        // value, without stopping the test.
        EXPECT_TRUE(werte.contains(n)) << name;
        return werte[n];
    }
    // Takes the same 1-based index as the register, so item(name, 1) is slot 0.
    VbVariant& item(const char* name, int i) { return listen[QString::fromUtf8(name)][static_cast<size_t>(i - 1)]; }
    QString text(const char* name) { return (*this)[name].toString(); }
    double zahl(const char* name) { return (*this)[name].toDouble(); }

    QHash<QString, VbVariant> werte;
    QHash<QString, std::array<VbVariant, 6>> listen;
    int16_t kesselintern = 0;
    bool sonderfall = false;
    std::unique_ptr<datenbank> artikel;  // the article view

private:
    // Maps the 1-based index of an indexed member to its array slot and throws MemberFehler::index
    // outside 1..6.
    static int stelle(const QString& name, const VbVariant& index)
    {
        const int i = index.toInteger();
        if (i < 1 || i > 6)
            throw MemberFehler::index(name, index);
        return i - 1;
    }
    MemberRegister m_reg;
};

// The page as the logic sees it: records the bottom buttons, the hint and the dialogs.
class Testseite : public Behälterauswahl::Seite {
public:
    // The three arguments are stored as given; the initial -1,-1,-1 shows that Kommando was never
    // called.
    void Kommando(int e, int z, int w) override { kommando = {e, z, w}; }
    void SaveKommandoButtons() override { ++gesichert; }
    void LoadKommandoButtons() override { ++geladen; }
    void Hinweis(const QString& t) override { hinweis = t; }
    void ZeigeAutomatenoptionen(int16_t gruppe) override
    {
        // The group is recorded before the callback runs, so a test can change the data object
        // while the dialog would be open.
        dialoge << gruppe;
        if (beiOptionen)
            beiOptionen(gruppe);
    }
    void ZeigeÜbersicht() override { ++übersicht; }
    void Aktualisieren() override { ++aktualisiert; }

    std::array<int, 3> kommando{-1, -1, -1};
    int gesichert = 0;
    int geladen = 0;
    QString hinweis;
    QList<int16_t> dialoge;
    std::function<void(int16_t)> beiOptionen;
    int übersicht = 0;
    int aktualisiert = 0;
};

// A calculated plant on the demo article database: heating (or cooling), 1000 l total volume,
// 3 bar valve, door 1000 mm and room 2000 mm, fixed membrane with gas cushion, one vessel.
class Auswahltest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting in SetUp and TearDown keeps state from one test out of the next; the article
        // source must point at the test database before anlage opens the article view.
        zustandZuruecksetzen();
        zustand().Artikel_Data_Source = ArtikelDbPfad();
        zustand().Projektart = QStringLiteral("He");
    }
    void TearDown() override { zustandZuruecksetzen(); }

    void anlage(const QString& art = QStringLiteral("He"))
    {
        // Projektart is set first because laden passes it to the logic.
        zustand().Projektart = art;
        d = std::make_unique<Gefäßtestobjekt>(art);
        Gefäßtestobjekt& o = *d;
        o["m_ArtMembran"] = VbVariant::lng(0);
        o["m_ArtDruckhaltung"] = VbVariant::lng(0);
        o["m_EinbringBreite"] = VbVariant(1000.0);
        o["m_EinbringHoehe"] = VbVariant(2000.0);
        o["m_GefaessAnzahl"] = VbVariant(1.0);
        o["m_GefaessGruppe"] = VbVariant(0.0);
        o["m_GefaessArtNr"] = VbVariant(QStringLiteral(" "));
        o["m_GefaessInhalt"] = VbVariant::lng(0);
        o["m_SteuerbehAnzahl"] = VbVariant(0.0);
        o["m_SteuerModulKomp"] = VbVariant::integer(0);
        o["m_ZusKomprPumpe"] = VbVariant(false);
        o["m_Wechselstörschalt"] = VbVariant(false);
        o["m_ZubehörSteuerung"] = VbVariant::integer(0);
        o["m_r_vauf"] = VbVariant(450.0);
        o["m_r_vges"] = VbVariant(1000.0);
        o["m_p_SV"] = VbVariant(3.0);
        o["m_r_pfak"] = VbVariant(0.5);
        o["m_r_pVordruck"] = VbVariant(1.5);
        o["m_p_soll"] = VbVariant(2.0);
        o["m_Leist_ges"] = VbVariant(300.0);
        o["m_IstAusgelegt"] = VbVariant(false);
        // Heating plants get Sicherung and flow and return temperatures under m_Temp_V and
        // m_Temp_R; any other kind gets m_Temp_Vorl and m_Temp_Rückl instead.
        if (art == QStringLiteral("He")) {
            o["m_Sicherung"] = VbVariant::lng(0);
            o["m_Temp_V"] = VbVariant(70.0);
            o["m_Temp_R"] = VbVariant(50.0);
        } else {
            o["m_Temp_Vorl"] = VbVariant(6.0);
            o["m_Temp_Rückl"] = VbVariant(12.0);
        }
    }

    // The logic on the plant, loaded.
    Behälterauswahl& laden(Behälterauswahl::Ladeergebnis erwartet = Behälterauswahl::Ladeergebnis::Bereit)
    {
        // Each call builds a new logic object on the current d and the shared Testseite.
        l = std::make_unique<Behälterauswahl>(d->reg(), zustand().Projektart, seite);
        EXPECT_EQ(l->Laden(), erwartet);
        return *l;
    }

    QList<int16_t> gruppen() const { return Gruppennummern(*l); }
    int index(int16_t gruppe) const { return Gruppenslot(*l, gruppe); }

    // The messages as "kind:id(values)" for the ids the page uses ("?" for another text).
    QStringList meldungen() const
    {
        const int ids[] = {2204, 2207, 2301, 2309, 2357, 2359, 2360, 2361, 2362, 2363, 2374, 2376, 2401, 2402};
        QStringList aus;
        for (const MeldungsBox& b : rec.boxen) {
            // A box whose text matches no listed id stays as "?" plus its first 30 characters.
            QString eintrag = QStringLiteral("?") + b.vorlage.left(30);
            for (const int id : ids) {
                const QString t = LadeText(id);
                // A text matches when it equals the template, equals the template followed by text
                // 3020, or starts with the template; a later id that matches overwrites an earlier
                // one. For example, kind 4, id 2359 and values "Kompressor-Druckhalteautomat" and
                // "500" give "4:2359(Kompressor-Druckhalteautomat,500)".
                if (b.vorlage == t || b.vorlage == t + LadeText(3020) || b.vorlage.startsWith(t))
                    eintrag = QStringLiteral("%1:%2(%3)").arg(b.art).arg(id).arg(b.werte.join(QLatin1Char(',')));
            }
            aus << eintrag;
        }
        return aus;
    }

    MeldungsRecorder rec;
    Testseite seite;
    std::unique_ptr<Gefäßtestobjekt> d;
    std::unique_ptr<Behälterauswahl> l;
};
