// The drawings of drinking-water, pressure-boosting and solar plants, read back as plants and
// checked against their designs: the vessels the design chose at their symbol with their count
// and size, the solar intermediate vessel in the vessel's line with the cap valve before it, a
// flow-through drinking-water vessel in the water's way and every other vessel off it, and no
// device the design did not choose.
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "base/Programmzustand.h"
#include "output/schematic/DXFOrderAufbau.h"
#include "support/Datenobjektdatenbanken.h"
#include "support/Testpfade.h"
#include "Anlagenentwuerfe.h"
#include "Hydraulik.h"
#include "Schemaordner.h"
#include "Wasseranlagen.h"
#include "Zeichnungsaufnahme.h"

namespace {

using Art = schema::Hydraulik::Art;

// Drinking-water vessel groups whose vessels the water flows through.
const QList<int> DurchströmteGruppen{17, 18};

// What the design chose: how many devices of each kind the drawing shows (the vessels of a plant
// stand at one symbol that names their count).
QMap<QString, int> Ausgelegt(const schema::Entwurf& e, bool vorlage)
{
    return {{"plant", 1},
            {"vessel", 1},
            {"intermediate vessel", vorlage ? 1 : 0},
            {"safety valve", e.art == u"Dr" ? 0 : 1},
            {"cap valve", wasserschema::MitKappenventil(e.ganz("m_GefaessGruppe")) ? 1 : 0},
            {"automat", 0},
            {"make-up", 0},
            {"system separator", 0}};
}

QMap<QString, int> Gezeichnet(const schema::Hydraulik& h)
{
    return {{"plant", h.Anzahl(Art::Anlage)},
            {"vessel", h.Anzahl(Art::Gefäß)},
            {"intermediate vessel", h.Anzahl(Art::Zwischengefäß)},
            {"safety valve", h.Anzahl(Art::Sicherheitsventil)},
            {"cap valve", h.Anzahl(Art::Kappenventil)},
            {"automat", h.Anzahl(Art::Automat)},
            {"make-up", h.Anzahl(Art::Nachspeisung)},
            {"system separator", h.Anzahl(Art::Systemtrenner)}};
}

// The labels at the vessels that name an article's size: the vessel's with its count ("4 x MAG
// 80", or the size alone for one vessel), the intermediate vessel's.
QStringList Schildfehler(const schema::Hydraulik& h, const QString& gefäß, int anzahl, const QString& vorlage)
{
    static const QRegularExpression zählend(QStringLiteral("^(?:(\\d+) x )?(.+)$"), QRegularExpression::CaseInsensitiveOption);
    QStringList f;
    bool gefäßschild = false, vorlageschild = false;
    for (const schema::Hydraulik::Schild& s : h.Schilder()) {
        const QRegularExpressionMatch m = zählend.match(s.text);
        if (m.captured(2).compare(gefäß, Qt::CaseInsensitive) == 0) {
            gefäßschild = true;
            const int n = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
            if (n != anzahl)
                f << QStringLiteral("\"%1\" at the vessels, %2 designed").arg(s.text).arg(anzahl);
            if (s.art != Art::Gefäß)
                f << QStringLiteral("\"%1\" nearest to a device of kind %2").arg(s.text).arg(int(s.art));
        } else if (!vorlage.isEmpty() && s.text.compare(vorlage, Qt::CaseInsensitive) == 0) {
            vorlageschild = true;
            if (s.art != Art::Zwischengefäß)
                f << QStringLiteral("\"%1\" nearest to a device of kind %2").arg(s.text).arg(int(s.art));
        }
    }
    if (!gefäßschild)
        f << QStringLiteral("no label \"%1\" at the vessels").arg(gefäß);
    if (!vorlage.isEmpty() && !vorlageschild)
        f << QStringLiteral("no label \"%1\" at the intermediate vessel").arg(vorlage);
    return f;
}

class Wasserschema : public ::testing::Test {
protected:
    // (the databases set the program's state up for the data objects; their article data are
    // those the plants are chosen from)
    void SetUp() override { zustand().Artikel_Data_Source = ArtikelDbPfad(); }
    void TearDown() override { zustandZuruecksetzen(); }

    // The plant designed, its order file built, drawn, and read back.
    void Prüfe(const wasserschema::Wasseranlage& anlage);

    Datenobjektdatenbanken db;
};

void Wasserschema::Prüfe(const wasserschema::Wasseranlage& anlage)
{
    SCOPED_TRACE(anlage.name.toStdString());
    const schema::Entwurf e = schema::Auslegung(anlage.art, anlage.werte);
    const QStringList order = DXFOrderAufbau::Objekte(anlage.art, e.d->Member(),
                                                      [](const QString& nr) { return wasserschema::Dxftexte().value(nr); });
    ASSERT_GT(order.size(), 2);
    Schemaordner o;
    o.artikelliste = order[0].mid(2);
    o.order(order.mid(2));
    ASSERT_TRUE(o.lauf.Zeichnen(Schaltschemalauf::ZielAnzeigen));
    EXPECT_TRUE(o.meldungstexte().isEmpty()) << o.meldungstexte().join(u'\n').toStdString();
    const QList<schema::Entity> ents = schema::Entities(o.lauf.Entitäten());
    const schema::Hydraulik h(ents, ents.size() - schema::Rahmenentities());

    const QString gefäß = wasserschema::Dxftexte().value(e.artikel("m_GefaessArtNr"));
    ASSERT_FALSE(gefäß.isEmpty());
    const bool vorlageGewählt = e.art == u"So" && e.ganz("m_Zub_MitVorlagebehälter") == 1;
    const QString vorlage = vorlageGewählt ? wasserschema::Dxftexte().value(e.artikel("m_Zub_Vorlagebeh_ArtNr")) : QString();
    const bool durchströmt = e.art == u"Tr" && DurchströmteGruppen.contains(e.ganz("m_GefaessGruppe"));

    EXPECT_EQ(Gezeichnet(h), Ausgelegt(e, vorlageGewählt));
    EXPECT_EQ(Schildfehler(h, gefäß, e.ganz("m_GefaessAnzahl"), vorlage), QStringList());
    // an intermediate vessel chosen but not designed: drawn in its place, and the drawing says so
    const QList<schema::Hydraulik::Schild> schilder = h.Schilder();
    EXPECT_EQ(vorlageGewählt && vorlage.isEmpty(), std::any_of(schilder.begin(), schilder.end(), [](const auto& s) {
                  return s.text.contains(QStringLiteral("nicht ausgelegt"), Qt::CaseInsensitive);
              }));
    // a flow-through vessel has two connections, neither of which may be shut off alone; a group
    // ordered without cap valves has none
    EXPECT_EQ(h.Anlagengefäßfehler(!durchströmt && wasserschema::MitKappenventil(e.ganz("m_GefaessGruppe")), !vorlage.isEmpty()),
              QStringList());
    if (e.art != u"So") {
        EXPECT_EQ(h.Durchflussfehler(durchströmt), QStringList());
    }
    EXPECT_EQ(h.Trinkwasserfehler(), QStringList());
    EXPECT_EQ(h.Endenfehler(), QStringList());
    EXPECT_EQ(h.Schriftfeldfehler(), QStringList());
}

}  // namespace

// The plants the walk of the drawings found drawn wrong.
TEST_F(Wasserschema, SolaranlageMitVorlagebehaelterUndVierGefaessen)
{
    Prüfe(wasserschema::SolarMitVorlagebehälter());
}

TEST_F(Wasserschema, TrinkwasseranlageMitZweiDurchstroemtenGrossbehaeltern)
{
    Prüfe(wasserschema::TrinkwasserMitZweiGefäßen());
}

// Group 16, which the shipped data does not release for pressure boosting and an article
// database of its own may: its vessels drawn without a cap valve, as they are ordered.
TEST_F(Wasserschema, DruckerhoehungMitGruppe16)
{
    Prüfe({QStringLiteral("Druckerhoehung Gruppe 16 2 x 300"), QStringLiteral("Dr"),
           {{"m_MaxVolStrom", 4.0}, {"m_GefaessGruppe", 16}, {"m_GefaessAnzahl", 2}, {"m_GefaessInhalt", 300},
            {"m_GefaessArtNr", "41603"}}});
}

TEST_F(Wasserschema, KombinationenUmfassenJedeAngeboteneGruppe)
{
    // every type with each group its pages offer: three drinking-water groups, the two
    // pressure-boosting groups, nine solar groups
    QMap<QString, QSet<int>> gruppen;
    for (const wasserschema::Wasseranlage& a : wasserschema::Wasserkombinationen())
        for (const Wert& w : a.werte)
            if (qstrcmp(w.name, "m_GefaessGruppe") == 0)
                gruppen[a.art] << int(w.wert.toDouble());
    EXPECT_EQ(gruppen.value("Tr").size(), 3);
    EXPECT_EQ(gruppen.value("Dr"), (QSet<int>{15, 16}));
    EXPECT_EQ(gruppen.value("So").size(), 9);
}

// The combinations in shares, each share a case of its own (the list comes from the article
// database, which is read only once the tests run).
constexpr int Wasseranteile = 8;
class JedeWasseranlage : public Wasserschema, public ::testing::WithParamInterface<int> {};

TEST_P(JedeWasseranlage, GezeichnetWieAusgelegt)
{
    const QList<wasserschema::Wasseranlage>& alle = wasserschema::Wasserkombinationen();
    ASSERT_FALSE(alle.isEmpty());
    for (qsizetype n = GetParam(); n < alle.size(); n += Wasseranteile)
        Prüfe(alle[n]);
}

INSTANTIATE_TEST_SUITE_P(Wasserschema, JedeWasseranlage, ::testing::Range(0, Wasseranteile));
