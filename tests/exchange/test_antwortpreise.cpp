// Prices reach the answer as exact as the article database holds them, far beyond 32 bits; a
// price no answer can carry stops the baskets with a message naming the article, and the host
// is told the run failed instead of getting a price that is none.

#include <gtest/gtest.h>

#include "TyvoRueckgabe.h"
#include "support/ArtikelFixture.h"

namespace {

// One article at 0.50 in the basket of heat generator 1, written before the article 10001 with
// the price under test in the basket of the system.
QString Artikeldatenbank(const char* preis)
{
    return Korbartikelschema
        + QStringLiteral("INSERT INTO ARTIKEL VALUES ('10002', 'Kappe', '', 0.5, NULL), ('10001', 'Gefäß', '', %1, NULL)")
              .arg(QString::fromLatin1(preis));
}

class Antwortpreise : public TyvoRueckgabe {};

}  // namespace

TEST_F(Antwortpreise, PricesAreAnsweredExactlyOrRefusedNamingTheArticle)
{
    struct Fall {
        const char* preis;  // as the database holds it
        const char* cent;   // Einheitspreis; nullptr: no answer can carry it
    };
    const Fall fälle[] = {
        {"21474836.47", "2147483647"},
        {"21474836.48", "2147483648"},
        {"-21474836.48", "-2147483648"},
        {"-21474836.49", "-2147483649"},
        {"30000000", "3000000000"},
        {"42949672.955", "4294967296"},  // 4294967295.5 cents, to the even neighbour
        {"30000000.125", "3000000012"},
        {"922337203685477", "92233720368547700"},
        {"-922337203685477", "-92233720368547700"},
        {"0.375", "38"},
        {"1e15", nullptr},
        {"1e16", nullptr},
        {"1e17", nullptr},
        {"-1e16", nullptr},
        {"9e999", nullptr},  // infinity
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.preis);
        ArtikelFixture artikel(Artikeldatenbank(f.preis));
        ASSERT_TRUE(artikel.ok());
        Lesen(1);
        // (the plant protected as a whole: the generator's cap valve in its return, not that of an
        // own vessel, which the design lacks and so orders none)
        heiz->m_Sicherung.m_Value = 0;
        Setze("m_Zub_KappV_Erz_ArtNr_m_value", 1, QStringLiteral("10002"));
        heiz->m_Zub_Vorlagebeh_ArtNr.m_Value = QStringLiteral("10001");
        meldungen.leeren();
        Erfolg();
        if (f.cent) {
            EXPECT_EQ(Körbe(), (QStringList{"WE 1: 1 x 10002 ZubehoerAllgemein T0 P50",
                                            QStringLiteral("Verteilung: 1 x 10001 ZubehoerAllgemein T0 P") + f.cent}));
            EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("1"));
            EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.texte().join(QStringLiteral("\n")).toStdString();
        } else {
            EXPECT_EQ(Körbe(), QStringList());
            EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("-1"));
            EXPECT_TRUE(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Hinweis")).contains(QStringLiteral("10001")));
            ASSERT_EQ(meldungen.texte().size(), 1);
            EXPECT_TRUE(meldungen.texte().first().contains(QStringLiteral("Der Preis des Artikels 10001 (")))
                << meldungen.texte().first().toStdString();
        }
        Schemagerecht();
    }
}

// Two articles no answer can carry: the first one is named, in one box.
TEST_F(Antwortpreise, OnlyTheFirstRefusedPriceIsReported)
{
    ArtikelFixture artikel(Artikeldatenbank("1e16"));
    ASSERT_TRUE(artikel.ausführen(QStringLiteral("UPDATE ARTIKEL SET arPreis = -1e17 WHERE arArtikelnr = '10002'")));
    Lesen(1);
    // (the plant protected as a whole, as above)
    heiz->m_Sicherung.m_Value = 0;
    Setze("m_Zub_KappV_Erz_ArtNr_m_value", 1, QStringLiteral("10002"));
    heiz->m_Zub_Vorlagebeh_ArtNr.m_Value = QStringLiteral("10001");
    meldungen.leeren();
    Erfolg();
    EXPECT_EQ(Körbe(), QStringList());
    EXPECT_EQ(Wert(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), QStringLiteral("-1"));
    ASSERT_EQ(meldungen.texte().size(), 1);
    EXPECT_TRUE(meldungen.texte().first().contains(QStringLiteral("Der Preis des Artikels 10002 (-1E+17)")))
        << meldungen.texte().first().toStdString();
    Schemagerecht();
}
