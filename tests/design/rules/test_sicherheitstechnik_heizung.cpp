/*
 * Drives the heating safety-equipment design against a test article database. Each case writes a
 * plant description into a heating contract object and builds a designer on it. It then runs the
 * design and compares the chosen safety valves, expansion traps, limiter and low-water counts, the
 * all-generators flag and the recorded messages with expected values. Setze fills the object,
 * Heizungsdesigner binds the designer and derives its per-generator flag, and Ventile and Fallen
 * turn the six generator slots into one comparable string each. The flag is derived when the
 * designer is built, so a test that later changes outputs calls
 * Ermittel_EinzelkesselOderMehrkessel again before designing.
 */
#include <gtest/gtest.h>

#include "design/rules/Sicherheitstechnik.h"
#include "support/ArtikelFixture.h"
#include "support/MeldungsRecorder.h"
#include "support/QStringAusgabe.h"
#include "SicherheitFixture.h"

namespace {

// Names of indexed members: o(name, i) addresses the value of generator i in 1..6, and these four
// are read or written by Setze, Ventile, Fallen and PrüfeTypen.
const QString Leist = QStringLiteral("m_Leist_m_value");
const QString SiVAnz = QStringLiteral("m_Zub_SichVentil_Anz_m_value");
const QString SiVArtNr = QStringLiteral("m_Zub_SichVentil_ArtNr_m_value");
const QString Entsp = QStringLiteral("m_Zub_EntspGefäß_ArtNr_m_value");

// Inputs of one plant. The case tables fill it by position, so reordering these fields silently
// changes every case.
struct Anlage {
    std::array<int, 6> leistung{};  // per generator; all 0: only the total output is known
    double gesamt = 0;
    int ausführung = 0;              // 0 diaphragm, 1 full-lift
    // Set pressure in bar. The cases at 5.0 and 5.01 bar expect different trap articles, 27040
    // against 27050, for the same 1000 kW valve.
    double pSV = 2.5;
    int beheizung = 0;               // 0 direct, 1 indirect
    // Read for indirect heating. At 110 °C and 3 bar the table expects a single DN 25 valve for
    // 5000 kW; at 150 °C it expects DN 100 sized by capacity.
    double primärtemperatur = 90;
    int aufstellung = 0;             // 0 low-lying, 1 roof-top plant room
    int wassermangel = 0;            // kind of low-water protection
};

// Writes every input the design reads. The vessel article is set to a non-blank value because a
// blank one makes the design return 1 and leave the object unchanged, as
// OhneGefaessWirdNichtsAusgelegt checks.
void Setze(Vertragsobjekt& o, const Anlage& a)
{
    o[QStringLiteral("m_GefaessArtNr")] = QStringLiteral("40210");
    // All six slots are written as Long, zeros included. A generator with output 0 therefore reads
    // as absent rather than empty.
    for (int i = 1; i <= 6; ++i)
        o(Leist, i) = VbVariant::lng(a.leistung[i - 1]);
    // Kept as given without rounding. The 300 and 300.4 kW cases expect valve and trap to follow
    // 300 while the limiter counts change.
    o[QStringLiteral("m_Leist_ges")] = a.gesamt;
    o[QStringLiteral("m_AusfuehrSV")] = VbVariant::integer(static_cast<int16_t>(a.ausführung));
    o[QStringLiteral("m_p_SV")] = a.pSV;
    o[QStringLiteral("m_Beheiz")] = VbVariant::integer(static_cast<int16_t>(a.beheizung));
    o[QStringLiteral("m_Primärtemp")] = a.primärtemperatur;
    o[QStringLiteral("m_Anlage")] = VbVariant::integer(static_cast<int16_t>(a.aufstellung));
    o[QStringLiteral("m_Zub_WMangelSichArt")] = VbVariant::integer(static_cast<int16_t>(a.wassermangel));
}

// Valves per generator as "article*count/DN", traps as "article/inlet/outlet".
QString Ventile(Vertragsobjekt& o, const Sicherheitstechnik& st)
{
    // One entry per slot: trimmed article, count and the nominal size the designer reports for
    // that index. An undesigned slot comes out as "*0/0", which is what Keine repeats six times.
    QStringList t;
    for (int i = 1; i <= 6; ++i)
        t << QStringLiteral("%1*%2/%3").arg(o(SiVArtNr, i).toString().trimmed(), o(SiVAnz, i).toString())
                 .arg(st.NennDN_SiV_Heizung(static_cast<int16_t>(i)));
    return t.join(QLatin1Char(' '));
}

// Trap of each slot as article, inlet DN and outlet DN from the designer. A slot without trap
// gives "/0/0", as in KeineFallen. Trimming makes a blank article and an empty one compare alike.
QString Fallen(Vertragsobjekt& o, const Sicherheitstechnik& st)
{
    QStringList t;
    for (int i = 1; i <= 6; ++i) {
        const auto n = static_cast<int16_t>(i);
        t << QStringLiteral("%1/%2/%3").arg(o(Entsp, i).toString().trimmed())
                 .arg(st.EntspannGefaessDN_Eingang(n)).arg(st.EntspannGefaessDN_Ausgang(n));
    }
    return t.join(QLatin1Char(' '));
}

// Every count is written as an Integer, every article number as text.
void PrüfeTypen(Vertragsobjekt& o)
{
    // The three plant-wide counts must be Integer variants. Below, every per-generator count and
    // article is checked for all six slots, unused ones included.
    for (const char* n : {"m_Zub_WMangelSich_Anz", "m_Zub_AltMinDruBegr_Anz", "m_Zub_MaxDruBegr_Anz"})
        EXPECT_EQ(o[QString::fromUtf8(n)].typ(), VbVariant::Typ::Integer) << n;
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(o(SiVAnz, i).typ(), VbVariant::Typ::Integer);
        EXPECT_EQ(o(SiVArtNr, i).typ(), VbVariant::Typ::String);
        EXPECT_EQ(o(Entsp, i).typ(), VbVariant::Typ::String);
    }
}

// A designer on the object, with the per-generator flag taken from it.
struct Heizungsdesigner : Sicherheitstechnik {
    // Init binds the object's register first; the flag derivation that follows reads the generator
    // outputs through it.
    explicit Heizungsdesigner(Vertragsobjekt& o)
    {
        Init(o.reg);
        Ermittel_EinzelkesselOderMehrkessel();
    }
};

// Expected renderings when no generator got a valve or a trap.
const QString Keine = QStringLiteral("*0/0 *0/0 *0/0 *0/0 *0/0 *0/0");
const QString KeineFallen = QStringLiteral("/0/0 /0/0 /0/0 /0/0 /0/0 /0/0");

// One row of the main table. Expected renderings come first, then the valve kind after the design,
// then the counts of low-water protections, minimum and maximum pressure limiters, the
// all-generators flag and the message list.
struct Heizfall {
    const char* name;
    Anlage anlage;
    QString ventile;
    QString fallen;
    // The design may rewrite m_AusfuehrSV. The rows with a generator too large for diaphragm
    // valves, or with no diaphragm valve at 4 bar, start at 0 and expect 1.
    int ausführungNachher;
    int wms, minDruck, maxDruck;
    bool alleMangelsicherung;
    QStringList meldungen;
};

}  // namespace

TEST(SicherheitstechnikHeizung, VentileFallenBegrenzerUndWassermangelsicherung)
{
    ArtikelFixture db(SicherheitArtikelSQL());
    ASSERT_TRUE(db.ok());
    MeldungsRecorder rec;

    // First row: 150 and 500 kW in slots 2 and 3 on diaphragm valves give 26025 with DN 25 and
    // 26040 with DN 40, and only slot 3 gets a trap. Roof-top, direct, kind 3 expects one of each
    // protection and the flag set. The second row changes only heating and room, and all counts
    // drop to 0.
    const Heizfall fälle[] = {
        {"per generator, roof-top, direct, minimum pressure limiter",
         {{0, 150, 500, 0, 0, 0}, 650, 0, 2.5, 0, 90, 1, 3},
         "*0/0 26025*1/25 26040*1/40 *0/0 *0/0 *0/0", "/0/0 /0/0 27040/50/100 /0/0 /0/0 /0/0", 0, 1, 1, 1, true, {}},
        {"the same plant indirect and low-lying",
         {{0, 150, 500, 0, 0, 0}, 650, 0, 2.5, 1, 90, 0, 3},
         "*0/0 26025*1/25 26040*1/40 *0/0 *0/0 *0/0", "/0/0 /0/0 27040/50/100 /0/0 /0/0 /0/0", 0, 0, 0, 0, false, {}},
        {"two diaphragm valves share one generator",
         {{700, 0, 0, 0, 0, 0}, 700, 0, 2.5, 0, 90, 0, 2},
         "26032*2/32 *0/0 *0/0 *0/0 *0/0 *0/0", "27032/40/80 /0/0 /0/0 /0/0 /0/0 /0/0", 0, 1, 0, 1, true, {}},
        {"generator 2 too large for diaphragm valves: the whole plant on full-lift valves",
         {{150, 1900, 0, 0, 0, 0}, 2050, 0, 2.5, 0, 90, 0, 1},
         "30020*1/20 30065*1/65 *0/0 *0/0 *0/0 *0/0", "/0/0 27065/80/150 /0/0 /0/0 /0/0 /0/0", 1, 2, 0, 1, false,
         {QStringLiteral("1:2200")}},
        {"no diaphragm valve at the set pressure",
         {{150, 0, 0, 0, 0, 0}, 150, 0, 4.0, 0, 90, 0, 0},
         "30020*1/20 *0/0 *0/0 *0/0 *0/0 *0/0", KeineFallen, 1, 0, 0, 0, false,
         {QStringLiteral("1:2200")}},
        {"total output 300 kW",
         {{}, 300, 0, 2.5, 0, 90, 0, 3},
         "26032*1/32 *0/0 *0/0 *0/0 *0/0 *0/0", KeineFallen, 0, 0, 1, 0, false, {}},
        {"total output 300.4 kW: valve and trap by 300, limiters by 300.4",
         {{}, 300.4, 0, 2.5, 0, 90, 0, 3},
         "26032*1/32 *0/0 *0/0 *0/0 *0/0 *0/0", KeineFallen, 0, 1, 0, 1, true, {}},
        {"indirect, primary side below the set pressure: one DN 25 whatever the output",
         {{}, 5000, 1, 3.0, 1, 110, 0, 2},
         "30025*1/25 *0/0 *0/0 *0/0 *0/0 *0/0", "27025/32/65 /0/0 /0/0 /0/0 /0/0 /0/0", 1, 0, 0, 0, true, {}},
        {"indirect, primary vapour pressure above the set pressure: by capacity",
         {{}, 5000, 1, 3.0, 1, 150, 0, 2},
         "30100*1/100 *0/0 *0/0 *0/0 *0/0 *0/0", "27100/125/250 /0/0 /0/0 /0/0 /0/0 /0/0", 1, 0, 0, 0, true, {}},
        {"full-lift at exactly 5 bar: trap column up to 5 bar",
         {{}, 1000, 1, 5.0, 0, 90, 0, 0},
         "30040*1/40 *0/0 *0/0 *0/0 *0/0 *0/0", "27040/50/100 /0/0 /0/0 /0/0 /0/0 /0/0", 1, 0, 0, 1, true, {}},
        {"full-lift at 5.01 bar: trap column above 5 bar",
         {{}, 1000, 1, 5.01, 0, 90, 0, 0},
         "30040*1/40 *0/0 *0/0 *0/0 *0/0 *0/0", "27050/65/125 /0/0 /0/0 /0/0 /0/0 /0/0", 1, 0, 0, 1, true, {}},
        {"no full-lift valve for the output: no trap either",
         {{}, 50000, 1, 2.5, 0, 90, 0, 0},
         Keine, KeineFallen, 1, 0, 0, 1, true,
         {QStringLiteral("4:2350(1)")}},
        {"per generator without any valve found",
         {{37000, 0, 50000, 0, 0, 0}, 87000, 1, 2.5, 0, 90, 0, 1},
         "30150*3/150 *0/0 *0/0 *0/0 *0/0 *0/0", "27150/200/300 /0/0 /0/0 /0/0 /0/0 /0/0", 1, 2, 0, 2, true,
         {QStringLiteral("4:2350(3)")}},
    };
    for (const Heizfall& f : fälle) {
        SCOPED_TRACE(f.name);
        // The recorder lives across all rows, so it is emptied first and each row compares only
        // its own messages.
        rec.leeren();
        // A fresh object per row, so no output written by an earlier row can satisfy a later
        // expectation.
        Vertragsobjekt o(QStringLiteral("He"));
        Setze(o, f.anlage);
        Heizungsdesigner st(o);
        // 0 means the design ran; OhneGefaessWirdNichtsAusgelegt shows 1 for a design that refuses
        // to run.
        EXPECT_EQ(st.AuslegungSicherheitstechnikHeizung(false), 0);
        EXPECT_EQ(Ventile(o, st), f.ventile);
        EXPECT_EQ(Fallen(o, st), f.fallen);
        EXPECT_EQ(o[QStringLiteral("m_AusfuehrSV")].toLong(), f.ausführungNachher);
        EXPECT_EQ(o[QStringLiteral("m_Zub_WMangelSich_Anz")].toLong(), f.wms);
        EXPECT_EQ(o[QStringLiteral("m_Zub_AltMinDruBegr_Anz")].toLong(), f.minDruck);
        EXPECT_EQ(o[QStringLiteral("m_Zub_MaxDruBegr_Anz")].toLong(), f.maxDruck);
        EXPECT_EQ(st.AlleKesselMangelsicherung_erforderlich(), f.alleMangelsicherung);
        EXPECT_EQ(Meldungsprotokoll(rec), f.meldungen);
        // Variant types are checked after every row, including rows where every slot stays empty.
        PrüfeTypen(o);
    }
}

TEST(SicherheitstechnikHeizung, OhneGefaessWirdNichtsAusgelegt)
{
    ArtikelFixture db(SicherheitArtikelSQL());
    ASSERT_TRUE(db.ok());
    MeldungsRecorder rec;
    // A blank article and an empty string must both count as no vessel.
    for (const QString& gefäß : {QStringLiteral(" "), QString()}) {
        Vertragsobjekt o(QStringLiteral("He"));
        Setze(o, {{0, 150, 500, 0, 0, 0}, 650, 0, 2.5, 0, 90, 1, 3});
        o[QStringLiteral("m_GefaessArtNr")] = gefäß;
        // Snapshot of the whole object, used to prove that the refused design writes nothing at
        // all.
        const QString vorher = o.abbild();
        Heizungsdesigner st(o);
        EXPECT_EQ(st.AuslegungSicherheitstechnikHeizung(false), 1);
        EXPECT_EQ(o.abbild(), vorher);
        // Slot 3 reports no size yet, although the forced design below gives it DN 40.
        EXPECT_EQ(st.NennDN_SiV_Heizung(3), 0);

        // The host's special case designs without a vessel.
        EXPECT_EQ(st.AuslegungSicherheitstechnikHeizung(true), 0);
        // Same inputs as the first table row, hence the same valves.
        EXPECT_EQ(Ventile(o, st), QStringLiteral("*0/0 26025*1/25 26040*1/40 *0/0 *0/0 *0/0"));
        EXPECT_EQ(o[QStringLiteral("m_Zub_MaxDruBegr_Anz")].toLong(), 1);
    }
    // Neither the refusal nor the forced design may raise a message box.
    EXPECT_TRUE(rec.boxen.isEmpty());
}

TEST(SicherheitstechnikHeizung, HoechstensZweiDurchgaengeAuchWennDieUmstellungNichtHaelt)
{
    ArtikelFixture db(SicherheitArtikelSQL());
    ASSERT_TRUE(db.ok());
    MeldungsRecorder rec;
    Vertragsobjekt o(QStringLiteral("He"));
    Setze(o, {{150, 1900, 0, 0, 0, 0}, 2050, 0, 2.5, 0, 90, 0, 1});
    // Holding m_AusfuehrSV fixed stops the switch to full-lift from sticking, so every pass meets
    // the same too-large generator. The test expects the design to stop after two passes and still
    // return 0.
    o.festgehalten << QStringLiteral("m_AusfuehrSV");
    Heizungsdesigner st(o);
    EXPECT_EQ(st.AuslegungSicherheitstechnikHeizung(false), 0);
    // The plant is still marked diaphragm, so the trap of generator 2 is looked up for one.
    EXPECT_EQ(Meldungsprotokoll(rec), QStringList({QStringLiteral("1:2200"), QStringLiteral("1:2200"),
                                                   QStringLiteral("4:2351(2)")}));
    // Slot 1 keeps the article the diaphragm rows give 150 kW, while slot 2 shows the full-lift
    // article the table row gives 1900 kW.
    EXPECT_EQ(Ventile(o, st), QStringLiteral("26025*1/25 30065*1/65 *0/0 *0/0 *0/0 *0/0"));
}

TEST(SicherheitstechnikHeizung, NeueAuslegungLoeschtDieNennweitenWeggefallenerErzeuger)
{
    ArtikelFixture db(SicherheitArtikelSQL());
    ASSERT_TRUE(db.ok());
    MeldungsRecorder rec;
    Vertragsobjekt o(QStringLiteral("He"));
    // Two generators at 700 and 500 kW, so the first design fills traps in slots 1 and 2.
    Setze(o, {{700, 500, 0, 0, 0, 0}, 1200, 0, 2.5, 0, 90, 0, 0});
    Heizungsdesigner st(o);
    ASSERT_EQ(st.AuslegungSicherheitstechnikHeizung(false), 0);
    EXPECT_EQ(Fallen(o, st), QStringLiteral("27032/40/80 27040/50/100 /0/0 /0/0 /0/0 /0/0"));

    // Removing generator 2 and deriving the flag again. The second design must blank slot 2
    // instead of leaving its DN and trap from the first run.
    o(Leist, 2) = VbVariant::lng(0);
    st.Ermittel_EinzelkesselOderMehrkessel();
    ASSERT_EQ(st.AuslegungSicherheitstechnikHeizung(false), 0);
    // With only 700 kW left, two DN 32 valves share generator 1, as in the table row with the same
    // output.
    EXPECT_EQ(Ventile(o, st), QStringLiteral("26032*2/32 *0/0 *0/0 *0/0 *0/0 *0/0"));
    EXPECT_EQ(Fallen(o, st), QStringLiteral("27032/40/80 /0/0 /0/0 /0/0 /0/0 /0/0"));

    // Indexes outside 1..6 answer 0.
    for (const int16_t i : {int16_t(0), int16_t(7), int16_t(-1)}) {
        EXPECT_EQ(st.NennDN_SiV_Heizung(i), 0);
        EXPECT_EQ(st.EntspannGefaessDN_Eingang(i), 0);
        EXPECT_EQ(st.EntspannGefaessDN_Ausgang(i), 0);
    }
    EXPECT_TRUE(rec.boxen.isEmpty());
}

TEST(SicherheitstechnikHeizung, FehlerfaelleDerArtikeldatenbank)
{
    // One change to the article database with the plant and expectations it leads to.
    struct Fall {
        const char* name;
        const char* änderung;  // applied to the fixture
        Anlage anlage;
        QString ventile;
        QString fallen;
        QStringList meldungen;
        const char* zweite = nullptr;  // a second change
    };
    // Deleting one row of the full-lift capacity matrix makes every capacity search fail, with one
    // message per generator. The indirect plant at 110 °C is sized by size instead and still gets
    // DN 25 valves.
    const Fall fälle[] = {
        {"a missing row of the full-lift matrix: every capacity search fails",
         "DELETE FROM [Abblaseleistung VollhubSV] WHERE [Nenndurchmesser DN] = 125 AND Druck = 7.5",
         {{150, 500, 0, 0, 0, 0}, 650, 1, 2.5, 0, 90, 0, 0},
         Keine, KeineFallen,
         {QStringLiteral("5:2413"), QStringLiteral("4:2350(1)"), QStringLiteral("4:2350(2)")}},
        {"a missing row of the full-lift matrix: the search by size still works",
         "DELETE FROM [Abblaseleistung VollhubSV] WHERE [Nenndurchmesser DN] = 125 AND Druck = 7.5",
         {{150, 500, 0, 0, 0, 0}, 650, 1, 2.5, 1, 110, 0, 0},
         "30025*1/25 30025*1/25 *0/0 *0/0 *0/0 *0/0", "/0/0 27025/32/65 /0/0 /0/0 /0/0 /0/0",
         {QStringLiteral("5:2413")}},
        {"no trap for the valve size",
         "DELETE FROM [Entspannungsgefäße] WHERE [Art Nr] = '27040'",
         {{0, 0, 500, 0, 0, 0}, 500, 0, 2.5, 0, 90, 0, 0},
         "*0/0 *0/0 26040*1/40 *0/0 *0/0 *0/0", KeineFallen, {QStringLiteral("4:2351(3)")}},
        {"no valve above 50 kW (diaphragm) or 100 kW (full-lift): each valve named once, after both passes",
         "DELETE FROM [Leistung MembranSV] WHERE [Leistung in kW] > 50",
         {{600, 80, 0, 0, 0, 0}, 680, 0, 2.5, 0, 90, 0, 0},
         Keine, KeineFallen,
         {QStringLiteral("5:2413"), QStringLiteral("1:2200"), QStringLiteral("4:2350(1)"), QStringLiteral("4:2350(2)")},
         "DELETE FROM [Abblaseleistung VollhubSV] WHERE [Abblaseleistung in kW] > 100"},
        {"no diaphragm valves at all: full-lift",
         "DELETE FROM [Leistung MembranSV]",
         {{}, 800, 0, 2.5, 0, 90, 0, 0},
         "30040*1/40 *0/0 *0/0 *0/0 *0/0 *0/0", "27040/50/100 /0/0 /0/0 /0/0 /0/0 /0/0", {QStringLiteral("1:2200")}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        // A fresh database per case, so one case's deletions never reach the next.
        ArtikelFixture db(SicherheitArtikelSQL());
        // ASSERT ends the test at once if a change cannot be applied, rather than testing an
        // unchanged database.
        ASSERT_TRUE(db.ausführen(QString::fromUtf8(f.änderung)));
        if (f.zweite) {
            ASSERT_TRUE(db.ausführen(QString::fromUtf8(f.zweite)));
        }
        MeldungsRecorder rec;
        Vertragsobjekt o(QStringLiteral("He"));
        Setze(o, f.anlage);
        Heizungsdesigner st(o);
        // Missing articles still leave the return value at 0; the failure shows only in blank
        // slots and messages.
        EXPECT_EQ(st.AuslegungSicherheitstechnikHeizung(false), 0);
        EXPECT_EQ(Ventile(o, st), f.ventile);
        EXPECT_EQ(Fallen(o, st), f.fallen);
        EXPECT_EQ(Meldungsprotokoll(rec), f.meldungen);
    }
}

TEST(SicherheitstechnikHeizung, OhneFallentabelleGehtDieAuslegungWeiter)
{
    ArtikelFixture db(SicherheitArtikelSQL());
    // Without the trap table the rest of the design must still run: both counts are set, and
    // exactly one database-error box is shown.
    ASSERT_TRUE(db.ausführen(QStringLiteral("DROP TABLE [Entspannungsgefäße]")));
    MeldungsRecorder rec;
    Vertragsobjekt o(QStringLiteral("He"));
    Setze(o, {{0, 0, 500, 0, 0, 0}, 500, 0, 2.5, 0, 90, 0, 1});
    Heizungsdesigner st(o);
    EXPECT_EQ(st.AuslegungSicherheitstechnikHeizung(false), 0);
    EXPECT_EQ(Fallen(o, st), KeineFallen);
    EXPECT_EQ(o[QStringLiteral("m_Zub_WMangelSich_Anz")].toLong(), 1);
    EXPECT_EQ(o[QStringLiteral("m_Zub_MaxDruBegr_Anz")].toLong(), 1);
    ASSERT_EQ(rec.boxen.size(), 1);
    EXPECT_EQ(rec.boxen.first().art, Meldungsart::Datenbankfehler);
}

TEST(SicherheitstechnikHeizung, WassermangelsicherungNachArtUndAufstellung)
{
    struct Fall {
        std::array<int, 6> leistung;
        double gesamt;
        int aufstellung, beheizung, art;
        int wms, minDruck;
        bool alle;
    };
    // With 150 and 500 kW per generator, kinds 1 and 2 expect two protections, kind 3 one
    // protection and one limiter, and kinds 0 and 4 none. 301/300/1 kW with kind 3 expects one
    // protection and two limiters; 301/500 expects two protections and the all-generators flag.
    const Fall fälle[] = {
        // per generator
        {{0, 150, 500, 0, 0, 0}, 0, 0, 0, 1, 2, 0, false},
        {{0, 150, 500, 0, 0, 0}, 0, 0, 0, 2, 2, 0, false},
        {{0, 150, 500, 0, 0, 0}, 0, 0, 0, 3, 1, 1, false},
        {{0, 150, 500, 0, 0, 0}, 0, 0, 0, 0, 0, 0, false},
        {{0, 150, 500, 0, 0, 0}, 0, 0, 0, 4, 0, 0, false},
        {{0, 150, 500, 0, 0, 0}, 0, 1, 1, 3, 1, 1, true},   // roof-top, indirect
        {{0, 150, 500, 0, 0, 0}, 0, 0, 1, 3, 0, 0, false},  // low-lying, indirect: none
        {{301, 300, 1, 0, 0, 0}, 0, 0, 0, 3, 1, 2, false},
        {{301, 500, 0, 0, 0, 0}, 0, 0, 0, 3, 2, 0, true},
        // total output (as stored, not rounded)
        {{}, 300, 0, 0, 3, 0, 1, false},
        {{}, 300.4, 0, 0, 3, 1, 0, true},
        {{}, 120, 0, 0, 1, 1, 0, false},
        {{}, 120, 1, 0, 2, 1, 0, true},
        {{}, 120, 0, 1, 2, 0, 0, false},
        {{}, 120, 0, 0, 0, 0, 0, false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(testing::Message() << f.leistung[0] << "/" << f.leistung[1] << "/" << f.leistung[2] << " total "
                                        << f.gesamt << ", room " << f.aufstellung << ", heating " << f.beheizung
                                        << ", kind " << f.art);
        Vertragsobjekt o(QStringLiteral("He"));
        // Default-built, so set pressure, valve kind and primary temperature stay at their
        // defaults; only the fields under test are taken from the row.
        Anlage a;
        a.leistung = f.leistung;
        a.gesamt = f.gesamt;
        a.aufstellung = f.aufstellung;
        a.beheizung = f.beheizung;
        a.wassermangel = f.art;
        Setze(o, a);
        Heizungsdesigner st(o);
        // Only the low-water part runs here, without valves or traps; the flag comes from the
        // designer's constructor.
        st.AuslegungWassermangelsicherung();
        EXPECT_EQ(o[QStringLiteral("m_Zub_WMangelSich_Anz")].toLong(), f.wms);
        EXPECT_EQ(o[QStringLiteral("m_Zub_AltMinDruBegr_Anz")].toLong(), f.minDruck);
        EXPECT_EQ(st.AlleKesselMangelsicherung_erforderlich(), f.alle);
    }
}
