// The answer's room for what the article data add to it (the baskets' texts at the bounds of the
// article database) is counted before anything is read, so that no answer is refused after the
// design because of the article data.

#include <QFile>
#include <gtest/gtest.h>

#include "Austauschdatei.h"
#include "base/AllgFunktionen.h"
#include "exchange/TYVO_XML_Schnittstelle.h"

#include <algorithm>

namespace {

constexpr qint64 KiB = qint64(1) << 10;

class AntwortArtikeldaten : public Austauschdateitest, public ::testing::WithParamInterface<int> {};

struct Fall {
    const char* name;
    qint64 anführungszeichen;
    bool gelesen;
};
const Fall Fälle[] = {
    {"10MiBUnd410KiBWerdenAbgewiesen", 10 * 1024 * KiB + 410 * KiB, false},
    {"10MiBUnd100KiBWerdenGelesen", 10 * 1024 * KiB + 100 * KiB, true},
};

}  // namespace

// Double quotes in single-quoted attributes grow sixfold in the answer. 10.4 MiB of them leave
// room for the answer's own elements (1 MiB), not for the baskets' article texts as well (some
// 1.6 MiB in a UTF-8 file); 10.1 MiB leave room for both.
TEST_P(AntwortArtikeldaten, RaumFürDieArtikeltexteWirdVorDemLesenGezählt)
{
    const Fall& f = Fälle[GetParam()];
    QByteArray inhalt = Vorlage("gueltig.xml");
    ASSERT_TRUE(inhalt.contains("</Klartext>"));
    inhalt.replace("</Klartext>", "</Klartext>" + AnführungszeichenInTags(f.anführungszeichen));
    Schreiben(inhalt);
    meldungen.leeren();
    TYVO_XML_Schnittstelle lesen;
    QString id;
    QString fehler;
    EXPECT_EQ(lesen.LesenAlleXMLDatenVonTyvo(1, id, fehler), f.gelesen) << fehler.left(300).toStdString();
    if (!f.gelesen) {
        EXPECT_TRUE(fehler.contains(LadeText(3280).section(u'(', 0, 0))) << fehler.left(300).toStdString();
    }
    EXPECT_TRUE(Datei() == inhalt);
}

INSTANTIATE_TEST_SUITE_P(, AntwortArtikeldaten, ::testing::Range(0, int(std::size(Fälle))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Fälle[info.param].name); });
