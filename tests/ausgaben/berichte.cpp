// The reports of every system type: on the report fixtures' data objects and on the program's
// own data classes, designed and stored.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Berichtslauf.h"
#include "base/MemberRegister.h"
#include "base/Programmzustand.h"
#include "design/cooling/GlobDatenKaelte.h"
#include "design/solar/GlobDatenSolar.h"
#include "design/storage_heater/GlobDatenSpeicher.h"
#include "design/water_pressure/GlobDatenDruck.h"
#include "design/water_pressure/GlobDatenTrinkw.h"
#include "output/reports/Berichtsfixture.h"
#include "output/reports/Berichtsnamen.h"
#include "output/reports/Drucken.h"
#include "output/reports/SpeicherSolarFixture.h"
#include "output/reports/Typberichtsfixture.h"

namespace {

// Stores a plant in the project's row through the data class of its type: the values the class
// can take (a value it computes itself stays its own), designed and calculated.
void Speichere(GlobDaten& d, const QList<Feldwert>& werte)
{
    // Init must give 0 before any field is written; as an ASSERT it only returns from this
    // function, so each caller wraps the call in ASSERT_NO_FATAL_FAILURE to stop the test too.
    ASSERT_EQ(d.Init(), 0);
    // The two flags come after the plant's values, so even when the list already holds them with
    // another value, the stored row ends up calculated and designed.
    for (const Feldwert& w : werte + QList<Feldwert>{{"m_IstBerechnet", true}, {"m_IstAusgelegt", true}}) {
        // Each field has its own try, so a name the class refuses skips that field only and the
        // later ones, the flags included, are still written.
        try {
            // A positive index writes one element of an array field, with the index passed as a
            // 16-bit integer: {name, index 3} calls schreibe(name, {integer(3)}, wert), while
            // index 0 writes the plain field.
            if (w.index > 0)
                d.schreibe(QString::fromUtf8(w.name), {VbVariant::integer(static_cast<int16_t>(w.index))}, w.wert);
            else
                d.schreibe(QString::fromUtf8(w.name), w.wert);
        } catch (const MemberFehler&) {
        }
    }
}

// One system type's case: the part of the output file names, the project type code, the report
// names and values the plant is built from, and a factory for a fresh data class of that type.
struct Typfall {
    const char* name;
    const char* art;
    const QStringList& (*namen)();
    const QList<Feldwert>& (*werte)();
    std::function<std::unique_ptr<GlobDaten>()> klasse;
};

class Typberichte : public Typberichtsfixture {
protected:
    static const QList<Typfall>& Fälle()
    {
        // Built once on the first call; both cooling cases share the type code and data class and
        // differ only in their values.
        static const QList<Typfall> f{
            {"kaelte_automat", "Kü", &Berichtsnamen::Kälte, &KälteAutomat, [] { return std::make_unique<GlobDatenKälte>(); }},
            {"kaelte_gefaesse", "Kü", &Berichtsnamen::Kälte, &KälteGefäße, [] { return std::make_unique<GlobDatenKälte>(); }},
            {"trinkwasser", "Tr", &Berichtsnamen::Trinkwasser, &Trinkwasser, [] { return std::make_unique<GlobDatenTrinkw>(); }},
            {"druckerhoehung", "Dr", &Berichtsnamen::Druckerhöhung, &Druckerhöhung,
             [] { return std::make_unique<GlobDatenDruck>(); }}};
        return f;
    }
};

TEST_F(Typberichte, AufDenDatenobjektenDerFixture)
{
    for (const Typfall& f : Fälle()) {
        const QString name = QStringLiteral("bericht_") + QString::fromUtf8(f.name);
        Anlage(QString::fromUtf8(f.art), f.namen(), f.werte());
        Stand(true, true);
        Berichtslauf(name);
        // The same plant not calculated; its run is written under the _nicht_berechnet name.
        Stand(false, true);
        Berichtslauf(name + QStringLiteral("_nicht_berechnet"));
    }
}

TEST_F(Typberichte, AufDenDatenklassen)
{
    Drucken::SetzeErzeuger({});
    for (const Typfall& f : Fälle()) {
        zustand().Projektart = QString::fromUtf8(f.art);
        {
            // The data class lives only in this block, so it is gone before the report runs and
            // the report reads what was stored.
            const std::unique_ptr<GlobDaten> d = f.klasse();
            ASSERT_NO_FATAL_FAILURE(Speichere(*d, f.werte()));
        }
        Berichtslauf(QStringLiteral("bericht_klasse_") + QString::fromUtf8(f.name));
    }
}

using Heizungsberichte = Berichtsfixture;

TEST_F(Heizungsberichte, AutomatUndGefäße)
{
    ASSERT_NO_FATAL_FAILURE(AnlageAutomat());
    Berichtslauf(QStringLiteral("bericht_heizung_automat"));
    ASSERT_NO_FATAL_FAILURE(AnlageGefäße());
    Berichtslauf(QStringLiteral("bericht_heizung_gefaesse"));
    ASSERT_NO_FATAL_FAILURE(AnlageGefäße({{"m_IstBerechnet", false}}));
    Berichtslauf(QStringLiteral("bericht_heizung_nicht_berechnet"));
}

using SpeicherSolarberichte = SpeicherSolarFixture;

TEST_F(SpeicherSolarberichte, AufDenDatenobjektenDerFixture)
{
    for (const bool berechnet : {true, false}) {
        // An empty suffix for the calculated plant, so its files keep the plain report name.
        const QString stand = berechnet ? QString() : QStringLiteral("_nicht_berechnet");
        ASSERT_NO_FATAL_FAILURE(Anlage(QStringLiteral("Sp"), Speicher(), berechnet));
        Berichtslauf(QStringLiteral("bericht_speicher") + stand);
        ASSERT_NO_FATAL_FAILURE(Anlage(QStringLiteral("So"), Solar(), berechnet));
        Berichtslauf(QStringLiteral("bericht_solar") + stand);
    }
}

TEST_F(SpeicherSolarberichte, AufDenDatenklassen)
{
    Drucken::SetzeErzeuger({});
    zustand().Projektart = QStringLiteral("Sp");
    {
        GlobDatenSpeicher d;
        ASSERT_NO_FATAL_FAILURE(Speichere(d, Speicher()));
    }
    Berichtslauf(QStringLiteral("bericht_klasse_speicher"));
    zustand().Projektart = QStringLiteral("So");
    {
        GlobDatenSolar d;
        ASSERT_NO_FATAL_FAILURE(Speichere(d, Solar()));
    }
    Berichtslauf(QStringLiteral("bericht_klasse_solar"));
}

}  // namespace
