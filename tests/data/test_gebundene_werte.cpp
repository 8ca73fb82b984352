/*
 * Tests the bound value classes against one row of the Heizungsparameter table, opened through
 * datenbank. Each binding is attached to a field of the shared recordset rs with BindDatenbank and
 * to a control with its Bind call. Values then move field → m_Value → control and back through the
 * ...InGlobDaten and GlobDatenIn... methods. Field writes reach the file only after db.UpdateTab.
 * Input and database errors are recorded as message boxes and checked by template and filled-in
 * values. TestControl stands in for widgets, and a separate test covers the bit helpers of
 * conValueAdodb.
 */
#include <gtest/gtest.h>

#include "data/DatenTestHilfen.h"
#include "data/conCheckBoxAdodb.h"
#include "data/conOptButtAdodb.h"
#include "data/conTextBoxAdodb.h"
#include "data/conValueAdodb.h"
#include "data/datenbank.h"
#include "base/Programmzustand.h"
#include "support/TestDatenbank.h"

namespace {

// A control without a widget: keeps text, caption and value.
struct TestControl : BoundControl {
    // Each field stores what the binding last set, so the tests can read it directly.
    QString t;
    QString caption;
    int w = 0;
    QString text() const override { return t; }
    void setText(const QString& x) override { t = x; }
    void setCaption(const QString& x) override { caption = x; }
    int wert() const override { return w; }
    void setWert(int x) override { w = x; }
};

// One row with a case for each type the bindings handle: NULL in Temp, text in Name, three Boolean
// option fields at 0, Flag at -1, Bits 5 and a date.
TestDatenbank parametertabelle()
{
    return TestDatenbank(
        {QStringLiteral("CREATE TABLE Heizungsparameter ([Projekt Nr] TEXT(50), Leistung SINGLE, Temp DOUBLE, "
                        "Anzahl SHORT, Name TEXT(20), [Beheizung direkt] BOOLEAN, [Beheizung indirekt] BOOLEAN, "
                        "[Beheizung sonst] BOOLEAN, Flag BOOLEAN, Bits SHORT, Datum DATETIME)"),
         QStringLiteral("INSERT INTO Heizungsparameter VALUES ('1', 12.5, NULL, 3, 'abc', 0, 0, 0, -1, 5, "
                        "'2024-05-06 00:00:00')")});
}

class GebundeneWerte : public ::testing::Test {
protected:
    void SetUp() override
    {
        zustandZuruecksetzen();
        // A result of 0 is taken as a successful open; otherwise the fixture stops the test. rs is
        // the recordset that every binding in a test shares.
        ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From Heizungsparameter"), 2,
                             Kennwort::Projektdatenbank, true), 0);
        rs = db.GetADODB_Recordset();
    }
    QVariant gespeichert(const QString& feld) const
    {
        // Reads through the test database f instead of through rs, so it shows what UpdateTab
        // stored in the file.
        return f.wert(QStringLiteral("SELECT [%1] FROM Heizungsparameter").arg(feld));
    }
    // Filters the recorded boxes by their kind, so that input messages and database messages are
    // counted apart.
    QList<MeldungsBox> eingabefehler() const { return boxenDerArt(rec, Meldungsart::Eingabefehler); }
    QList<MeldungsBox> datenbankfehler() const { return boxenDerArt(rec, Meldungsart::Datenbankfehler); }

    MeldungsRecorder rec;
    TestDatenbank f = parametertabelle();
    datenbank db;
    std::shared_ptr<Recordset> rs;
};

}  // namespace

TEST_F(GebundeneWerte, EingabepruefungMitGrenzen)
{
    const VbVariant keine = VbVariant::null();
    // Each case gives the typed text, the bounds (null for none), the expected return, m_Value and
    // shown text after the call, the message id (0 for none) and its filled-in values.
    struct Fall {
        const char* eingabe;
        VbVariant min, max;
        bool ergebnis;
        double wert;
        const char* angezeigt;
        int text;  // message id, 0 for none
        QStringList werte;
    };
    // " 5,25 " is trimmed, read with a decimal comma, stored as 5.25 and shown as "5,3"; "1.234,5"
    // reads the dot as a thousands separator. Input out of range is clamped to the bound it
    // breaks, and with a minimum above the maximum (20, 10), "15" is clamped to 10. An empty or
    // unreadable text keeps m_Value at 7 yet shows "0". An empty VbVariant() minimum acts like
    // none.
    const Fall faelle[] = {
        {"", keine, keine, true, 7.0, "0", 2250, {}},
        {"abc", VbVariant(10), keine, true, 7.0, "0", 2250, {}},
        {"5", keine, keine, false, 5.0, "5,0", 0, {}},
        {" 5,25 ", keine, keine, false, 5.25, "5,3", 0, {}},
        {"1.234,5", keine, keine, false, 1234.5, "1234,5", 0, {}},
        {"120", VbVariant(10), VbVariant(105), true, 105.0, "105,0", 2255, {"10", "105"}},
        {"5", VbVariant(10), VbVariant(105), true, 10.0, "10,0", 2255, {"10", "105"}},
        {"5", VbVariant(10), keine, true, 10.0, "10,0", 2254, {"10"}},
        {"200", keine, VbVariant(105), true, 105.0, "105,0", 2253, {"105"}},
        {"200", VbVariant(), VbVariant(105), true, 105.0, "105,0", 2253, {"105"}},
        {"10", VbVariant(10), VbVariant(105), false, 10.0, "10,0", 0, {}},
        {"105", VbVariant(10), VbVariant(105), false, 105.0, "105,0", 0, {}},
        {"0,2", VbVariant(0.5), keine, true, 0.5, "0,5", 2254, {"0,5"}},
        {"15", VbVariant(20), VbVariant(10), true, 10.0, "10,0", 2255, {"20", "10"}},
    };
    for (const Fall& fall : faelle) {
        rec.leeren();
        conTextBoxAdodb w;
        w.BindDatenbank(rs, QStringLiteral("Leistung"));
        // m_Value is preset to 7, so a case that must leave it untouched can be told apart from
        // one that sets it.
        w.m_Value = 7.0;
        auto c = std::make_shared<TestControl>();
        w.BindTextBox(c, QStringLiteral("#0.0"), fall.min, fall.max);
        c->t = QString::fromUtf8(fall.eingabe);
        const std::string name = fall.eingabe;
        // In every case here, the return is true exactly when a message was raised, and false when
        // the text was taken as it stands.
        EXPECT_EQ(w.TextBoxInGlobDaten(), fall.ergebnis) << name;
        EXPECT_EQ(w.m_Value, fall.wert) << name;
        EXPECT_EQ(c->t, QString::fromUtf8(fall.angezeigt)) << name;
        const auto b = eingabefehler();
        EXPECT_EQ(b.size(), fall.text ? 1 : 0) << name;
        if (fall.text) {
            EXPECT_EQ(b.value(0).vorlage, vorlage(fall.text)) << name;
            EXPECT_EQ(b.value(0).werte, fall.werte) << name;
        }
    }
}

TEST_F(GebundeneWerte, ErlaubteWerte)
{
    conTextBoxAdodb w;
    w.BindDatenbank(rs, QStringLiteral("Anzahl"));
    auto c = std::make_shared<TestControl>();
    w.BindTextBox(c, QStringLiteral("#0"), VbVariant::null(), VbVariant::null());
    w.m_Value = 1;
    c->t = QStringLiteral("4");
    // 4 is not in {1, 2, 3}: text 2252 lists the allowed values, m_Value stays 1 and the typed
    // text is left as it is, unlike the range check, which rewrites it.
    EXPECT_TRUE(w.TextBoxInGlobDaten_TestElement({1, 2, 3}));
    auto b = eingabefehler();
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].vorlage, vorlage(2252));
    // Each allowed value takes four characters, right-aligned, so 1, 2 and 3 become "   1   2
    // 3".
    EXPECT_EQ(b[0].werte, QStringList{QStringLiteral("   1   2   3")});
    EXPECT_EQ(w.m_Value, 1.0);
    EXPECT_EQ(c->t, QStringLiteral("4"));
    rec.leeren();
    c->t = QStringLiteral("x");
    EXPECT_TRUE(w.TextBoxInGlobDaten_TestElement({1, 2, 3}));
    b = eingabefehler();
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].vorlage, vorlage(2250));
    EXPECT_EQ(c->t, QStringLiteral("x"));
    rec.leeren();
    c->t = QStringLiteral("2");
    EXPECT_FALSE(w.TextBoxInGlobDaten_TestElement({1, 2, 3}));
    EXPECT_EQ(w.m_Value, 2.0);
    EXPECT_TRUE(eingabefehler().isEmpty());
}

TEST_F(GebundeneWerte, ZweitesSteuerelement)
{
    conTextBoxAdodb w;
    w.BindDatenbank(rs, QStringLiteral("Leistung"));
    auto anzeige = std::make_shared<TestControl>();
    w.BindTextBox(anzeige, QStringLiteral("##0.00"), VbVariant(0), VbVariant(50));
    w.m_Value = 3.0;
    TestControl zweites;
    zweites.t = QStringLiteral("nix");
    // The second control is checked with the bound format "##0.00" and the bounds 0..50; "nix" is
    // unreadable, so it is rewritten from the current m_Value as "3,00".
    EXPECT_TRUE(w.TextBox_N_InGlobDaten(zweites));
    EXPECT_EQ(zweites.t, QStringLiteral("3,00"));
    EXPECT_EQ(w.m_Value, 3.0);
    zweites.t = QStringLiteral("60");
    // 60 is above the maximum of 50, so both the second control and the bound control show the
    // clamped "50,00".
    EXPECT_TRUE(w.TextBox_N_InGlobDaten(zweites));
    EXPECT_EQ(zweites.t, QStringLiteral("50,00"));
    EXPECT_EQ(anzeige->t, QStringLiteral("50,00"));
    zweites.t = QStringLiteral("4,5");
    // A valid "4,5" returns false and still updates the bound control's text.
    EXPECT_FALSE(w.TextBox_N_InGlobDaten(zweites));
    EXPECT_EQ(anzeige->t, QStringLiteral("4,50"));
    // Labels show the caption; "#" shows 0 as nothing.
    w.BindTextBox(anzeige, QStringLiteral("#"), VbVariant::null(), VbVariant::null());
    w.m_Value = 0;
    w.GlobDatenInLabel();
    EXPECT_EQ(anzeige->caption, QString());
    w.m_Value = 12.5;
    w.GlobDatenInLabel_N(zweites);
    // 12.5 under format "#" is shown rounded, as 13.
    EXPECT_EQ(zweites.caption, QStringLiteral("13"));
}

TEST_F(GebundeneWerte, ZahlAusFeldUndZurueck)
{
    conTextBoxAdodb leistung, temp, name;
    leistung.BindDatenbank(rs, QStringLiteral("Leistung"));
    temp.BindDatenbank(rs, QStringLiteral("Temp"));
    name.BindDatenbank(rs, QStringLiteral("Name"));
    leistung.DatenBankInGlobDaten();
    EXPECT_EQ(leistung.m_Value, 12.5);
    // Temp is NULL in the file, so reading it sets 0 without any message.
    temp.m_Value = 9;
    temp.DatenBankInGlobDaten();
    EXPECT_EQ(temp.m_Value, 0.0);
    EXPECT_TRUE(datenbankfehler().isEmpty());
    name.m_Value = 9;
    // Name holds "abc", which is no number: m_Value becomes 0 and one database message is raised,
    // naming the field, the SQL and code 5 after its first value.
    name.DatenBankInGlobDaten();
    EXPECT_EQ(name.m_Value, 0.0);
    auto b = datenbankfehler();
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].vorlage, vorlage(2401, 2407));
    EXPECT_EQ(b[0].werte.mid(1), (QStringList{"Name", "Select * From Heizungsparameter", "5"}));

    // Writing: Single narrowed; a value that does not fit fails with code 6 and changes nothing.
    rec.leeren();
    // Leistung is a SINGLE column, so 0.1 is stored narrowed to float, which is why the test
    // compares against 0.1f.
    leistung.m_Value = 0.1;
    leistung.GlobDatenInDatenBank();
    conTextBoxAdodb anzahl;
    anzahl.BindDatenbank(rs, QStringLiteral("Anzahl"));
    // 40000 is outside SHORT's range of -32768..32767: the write raises code 6, keeps m_Value at
    // 40000 and leaves the stored 3.
    anzahl.m_Value = 40000;
    anzahl.GlobDatenInDatenBank();
    b = datenbankfehler();
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].vorlage, vorlage(2401, 2408));
    EXPECT_EQ(b[0].werte.mid(1), (QStringList{"Anzahl", "Select * From Heizungsparameter", "6"}));
    EXPECT_EQ(anzahl.m_Value, 40000.0);
    EXPECT_TRUE(db.UpdateTab());
    EXPECT_EQ(gespeichert(QStringLiteral("Leistung")).toDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(gespeichert(QStringLiteral("Anzahl")).toInt(), 3);
    // A field the recordset lacks.
    rec.leeren();
    conTextBoxAdodb fehlt;
    // A field missing from the recordset fails in both directions: the write gives code 6 and the
    // read gives code 5, recorded in the order of the calls.
    fehlt.BindDatenbank(rs, QStringLiteral("Fehlt"));
    fehlt.GlobDatenInDatenBank();
    fehlt.DatenBankInGlobDaten();
    b = datenbankfehler();
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[0].werte.last(), QStringLiteral("6"));
    EXPECT_EQ(b[1].werte.last(), QStringLiteral("5"));
}

TEST_F(GebundeneWerte, UngebundenOderZweimalGebunden)
{
    conTextBoxAdodb frei;
    auto c = std::make_shared<TestControl>();
    // frei has a control but no field: each transfer call below changes nothing, returns false
    // where it returns a value, and raises no message.
    frei.BindTextBox(c, QStringLiteral("#0.0"), VbVariant(10), VbVariant(20));
    frei.m_Value = 4;
    c->t = QStringLiteral("xyz");
    EXPECT_FALSE(frei.TextBoxInGlobDaten());
    EXPECT_FALSE(frei.TextBoxInGlobDaten_TestElement({1}));
    frei.GlobDatenInTextBox();
    frei.GlobDatenInLabel();
    frei.DatenBankInGlobDaten();
    frei.GlobDatenInDatenBank();
    EXPECT_EQ(c->t, QStringLiteral("xyz"));
    EXPECT_EQ(c->caption, QString());
    EXPECT_EQ(frei.m_Value, 4.0);
    EXPECT_TRUE(rec.boxen.isEmpty());
    // The recordset must not have entered an edit mode through any of the unbound calls.
    EXPECT_FALSE(db.GetADODB_Recordset()->Modus() != Recordset::Editmodus::Keiner);

    conTextBoxAdodb w;
    w.BindDatenbank(rs, QStringLiteral("Leistung"));
    // The second BindDatenbank has no effect: w still reads Leistung (12.5), o keeps its two
    // fields, and v still reads Name.
    w.BindDatenbank(rs, QStringLiteral("Anzahl"));
    w.DatenBankInGlobDaten();
    EXPECT_EQ(w.m_Value, 12.5);
    conOptButtAdodb o;
    o.BindDatenbank(rs, {QStringLiteral("Beheizung direkt"), QStringLiteral("Beheizung indirekt")});
    o.BindDatenbank(rs, {QStringLiteral("Flag")});
    EXPECT_EQ(o.Felder().size(), 2);
    conValueAdodb v;
    v.BindDatenbank(rs, QStringLiteral("Name"));
    v.BindDatenbank(rs, QStringLiteral("Bits"));
    v.DatenBankInGlobDaten();
    EXPECT_EQ(v.m_Value, VbVariant("abc"));
}

TEST_F(GebundeneWerte, Optionsgruppe)
{
    const QStringList felder{QStringLiteral("Beheizung direkt"), QStringLiteral("Beheizung indirekt"),
                             QStringLiteral("Beheizung sonst")};
    // The read index is that of the first field holding True: "-1, -1, 0" gives 0, and NULL counts
    // as False, so "NULL, NULL, -1" gives 2. When all three are False, the previous index stays,
    // so 2 remains 2.
    const struct { const char* werte; int vorher; int gelesen; } faelle[] = {
        {"0, 0, 0", 0, 0}, {"0, 0, 0", 2, 2}, {"-1, -1, 0", 2, 0}, {"0, -1, -1", 0, 1},
        {"NULL, NULL, -1", 0, 2},
    };
    for (const auto& fall : faelle) {
        const QStringList w = QString::fromLatin1(fall.werte).split(QStringLiteral(", "));
        f.ausfuehren({QStringLiteral("UPDATE Heizungsparameter SET [Beheizung direkt] = %1, [Beheizung indirekt] = %2, "
                                     "[Beheizung sonst] = %3").arg(w[0], w[1], w[2])});
        // The UPDATE went through f, so the recordset is queried again to see the new values.
        ASSERT_EQ(db.NewSQL(QStringLiteral("Select * From Heizungsparameter"), false), 0);
        conOptButtAdodb o;
        o.BindDatenbank(rs, felder);
        o.m_Value = fall.vorher;
        o.DatenBankInGlobDaten();
        EXPECT_EQ(o.m_Value, fall.gelesen) << fall.werte;
        // Writing sets the field at m_Value to -1 and the others to 0, so "-1, -1, 0" is stored
        // with only the first field True.
        o.GlobDatenInDatenBank();
        EXPECT_TRUE(db.UpdateTab());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(gespeichert(felder[i]).toInt(), i == fall.gelesen ? -1 : 0) << fall.werte << " " << i;
    }
    EXPECT_TRUE(rec.boxen.isEmpty());

    conOptButtAdodb o;
    o.BindDatenbank(rs, felder);
    auto c = std::make_shared<TestControl>();
    o.BindOptionButton(c);
    // ButtonInGlobDaten sets the index directly, and GlobDatenInButton passes it on to the
    // control's wert.
    o.ButtonInGlobDaten(2);
    EXPECT_EQ(o.m_Value, 2);
    o.GlobDatenInButton();
    EXPECT_EQ(c->w, 2);
    // An index outside the list writes nothing.
    o.m_Value = 3;
    o.GlobDatenInDatenBank();
    EXPECT_EQ(datenbankfehler().size(), 1);
    EXPECT_EQ(db.GetADODB_Recordset()->Modus(), Recordset::Editmodus::Keiner);
    // A read failure keeps the index; the remaining fields are not read.
    rec.leeren();
    conOptButtAdodb kaputt;
    // "Fehlt" comes first, so the read fails before "Beheizung direkt" is reached.
    kaputt.BindDatenbank(rs, {QStringLiteral("Fehlt"), QStringLiteral("Beheizung direkt")});
    kaputt.m_Value = 1;
    kaputt.DatenBankInGlobDaten();
    EXPECT_EQ(kaputt.m_Value, 1);
    const auto b = datenbankfehler();
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].werte[1], QStringLiteral("Fehlt"));
    EXPECT_EQ(b[0].vorlage, vorlage(2401, 2407));
}

TEST_F(GebundeneWerte, Kontrollkaestchen)
{
    conCheckBoxAdodb k;
    k.BindDatenbank(rs, QStringLiteral("Flag"));
    // Flag is -1 in the file, which reads as True and is shown in the check box as 1.
    k.DatenBankInGlobDaten();
    EXPECT_TRUE(k.m_Value);
    auto c = std::make_shared<TestControl>();
    k.BindCheckBox(c);
    k.GlobDatenInCheckBox();
    EXPECT_EQ(c->w, 1);
    // Any non-zero state, including 2, counts as checked.
    for (const auto& [zustand, erwartet] : {std::pair{0, false}, {1, true}, {2, true}}) {
        c->w = zustand;
        k.CheckBoxInGlobDaten();
        EXPECT_EQ(k.m_Value, erwartet) << zustand;
    }
    k.m_Value = false;
    k.GlobDatenInDatenBank();
    EXPECT_TRUE(db.UpdateTab());
    EXPECT_EQ(gespeichert(QStringLiteral("Flag")).toInt(), 0);
    // Null reads False; a text that is no Boolean gives the read message and False.
    conCheckBoxAdodb n, t;
    // Temp is NULL and Name holds "abc"; only the text raises a message, as the count of 1 shows.
    n.BindDatenbank(rs, QStringLiteral("Temp"));
    n.m_Value = true;
    n.DatenBankInGlobDaten();
    EXPECT_FALSE(n.m_Value);
    t.BindDatenbank(rs, QStringLiteral("Name"));
    t.m_Value = true;
    t.DatenBankInGlobDaten();
    EXPECT_FALSE(t.m_Value);
    EXPECT_EQ(datenbankfehler().size(), 1);
}

TEST_F(GebundeneWerte, FreierWert)
{
    conValueAdodb name, temp, datum, anzahl;
    name.BindDatenbank(rs, QStringLiteral("Name"));
    temp.BindDatenbank(rs, QStringLiteral("Temp"));
    datum.BindDatenbank(rs, QStringLiteral("Datum"));
    anzahl.BindDatenbank(rs, QStringLiteral("Anzahl"));
    // conValueAdodb keeps the field's type: TEXT as String, NULL as Empty, DATETIME as Date and
    // SHORT as Integer.
    for (conValueAdodb* v : {&name, &temp, &datum, &anzahl})
        v->DatenBankInGlobDaten();
    EXPECT_EQ(name.m_Value.typ(), VbVariant::Typ::String);
    EXPECT_EQ(temp.m_Value.typ(), VbVariant::Typ::Empty);
    EXPECT_EQ(datum.m_Value.typ(), VbVariant::Typ::Date);
    EXPECT_EQ(anzahl.m_Value.typ(), VbVariant::Typ::Integer);
    // A single space goes through SetFeld, GetFeld and the write unchanged, not trimmed to empty.
    name.SetFeld(VbVariant(" "));
    EXPECT_EQ(name.GetFeld(), VbVariant(" "));
    name.GlobDatenInDatenBank();
    // "2,5" given as text is stored in the DOUBLE column as 2.5, read with a decimal comma.
    temp.m_Value = VbVariant("2,5");
    temp.GlobDatenInDatenBank();
    EXPECT_TRUE(db.UpdateTab());
    EXPECT_EQ(gespeichert(QStringLiteral("Name")).toString(), QStringLiteral(" "));
    EXPECT_EQ(gespeichert(QStringLiteral("Temp")).toDouble(), 2.5);
    EXPECT_TRUE(rec.boxen.isEmpty());
}

TEST(Bits, SetzenLoeschenPruefen)
{
    // Bit(maske) tests the mask and Bit(maske, neu) sets or clears it. An empty value counts as 0,
    // and clearing on an empty value gives 0 rather than Empty. -32768 with 128 set is -32640, and
    // 255 with 128 cleared is 127.
    const struct { VbVariant wert; int16_t maske; bool gesetzt; bool neu; VbVariant danach; } faelle[] = {
        {VbVariant(5), 4, true, true, VbVariant(5)},     {VbVariant(5), 2, false, true, VbVariant(7)},
        {VbVariant(7), 4, true, false, VbVariant(3)},    {VbVariant(3), 4, false, false, VbVariant(3)},
        {VbVariant(), 8, false, true, VbVariant(8)},     {VbVariant(), 8, false, false, VbVariant(0)},
        {VbVariant::integer(-32768), 128, false, true, VbVariant(-32640)},
        {VbVariant(255), 128, true, false, VbVariant(127)},
    };
    for (const auto& f : faelle) {
        conValueAdodb v;
        v.m_Value = f.wert;
        EXPECT_EQ(v.Bit(f.maske), f.gesetzt) << f.wert.toString().toStdString() << " & " << f.maske;
        v.Bit(f.maske, f.neu);
        EXPECT_EQ(v.m_Value, f.danach) << f.wert.toString().toStdString() << " & " << f.maske;
    }
}
