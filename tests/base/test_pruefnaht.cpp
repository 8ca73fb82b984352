#include <gtest/gtest.h>

#include "base/Pruefnaehte.h"

// A test's value holds while its Eingriff lives; the value before comes back when it ends, in
// the reverse order of nested ones, and ending it early ends it once.
TEST(Pruefnaht, EinEingriffGiltBisZuSeinemEnde)
{
    Prüfnaht<int> naht;
    EXPECT_EQ(*naht, 0);
    {
        auto außen = naht.setzen(1);
        EXPECT_EQ(*naht, 1);
        {
            const auto innen = naht.setzen(2);
            EXPECT_EQ(*naht, 2);
        }
        EXPECT_EQ(*naht, 1);
        außen.beenden();
        EXPECT_EQ(*naht, 0);
        const auto danach = naht.setzen(3);
        außen.beenden();
        EXPECT_EQ(*naht, 3);
    }
    EXPECT_EQ(*naht, 0);
}

// The program's own values: the system's calls, no seam set.
TEST(Pruefnaht, DasProgrammLaeuftOhneEingriff)
{
    EXPECT_TRUE(Prüfnähte::dateiaufrufe->öffnen && Prüfnähte::dateiaufrufe->schreiben && Prüfnähte::dateiaufrufe->datensync
                && Prüfnähte::dateiaufrufe->ordnersync && Prüfnähte::dateiaufrufe->schließen
                && Prüfnähte::dateiaufrufe->umbenennen);
    EXPECT_FALSE(*Prüfnähte::vorDemAbschluss || *Prüfnähte::vorDemUmbenennen || *Prüfnähte::tempnamenquelle
                 || *Prüfnähte::beimWarten || *Prüfnähte::nachDerKopienliste);
    EXPECT_FALSE(Prüfnähte::datenbank->einrichten || Prüfnähte::datenbank->commitErlaubt
                 || Prüfnähte::datenbank->anweisungsaufrufe);
}
