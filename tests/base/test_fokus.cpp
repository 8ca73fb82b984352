/*
 * Tests how an Enter key and a Tab key move the focus across a form's controls. MoveFocus moves on
 * Enter and validates text inputs through the form's FormValidateControlElement. behandlungTabStop
 * moves on Tab, using a shift state set just before. Tastenvorschau hands real key events to both.
 * SetUp shows and activates a fresh Eingabeform for each test. Each test then sets the focus,
 * passes a key code by reference, and checks where the focus went and whether the code was set to
 * 0.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "base/forms/MoveFocus.h"
#include "base/forms/Tastenvorschau.h"
#include "base/forms/Steuerelemente.h"
#include "base/forms/behandlungTabStop.h"
#include "support/Fristen.h"

namespace {

// A form with text boxes (one control array), a button, an option group, a check box, a hidden
// and a disabled box, a label and a combo box, in this tab order.
class Eingabeform : public QWidget, public FormValidierung {
public:
    // text0 and text1 share the object name "Text1" and differ only in the index
    // Steuerelemente::setzeIndex stores, so validation reports both as "Text1" with their own
    // index.
    QLineEdit* text0 = neu<QLineEdit>("Text1", 0);
    QLineEdit* text1 = neu<QLineEdit>("Text1", 1);
    QPushButton* knopf = neu<QPushButton>("Command1");
    QRadioButton* opt0 = neu<QRadioButton>("Opt", 0);
    QRadioButton* opt1 = neu<QRadioButton>("Opt", 1);
    QRadioButton* opt2 = neu<QRadioButton>("Opt", 2);
    QCheckBox* haken = neu<QCheckBox>("Check1");
    QLabel* beschriftung = neu<QLabel>("Label1");
    QLineEdit* versteckt = neu<QLineEdit>("Versteckt");
    QLineEdit* gesperrt = neu<QLineEdit>("Gesperrt");
    QComboBox* auswahl = neu<QComboBox>("Combo1");
    QLineEdit* einzeln = neu<QLineEdit>("Einzeln");

    // Holds one validation call in order of arrival; a control made without an index reports a
    // null VbVariant here.
    struct Aufruf { QString name; VbVariant index; };
    QList<Aufruf> aufrufe;
    QString abweisen;  // name whose check sets Cancel

    Eingabeform()
    {
        // Only the checked option of the group takes part: Enter lands on opt1 and passes over
        // opt0 and opt2.
        opt1->setChecked(true);
        versteckt->hide();
        gesperrt->setEnabled(false);
        // neu places each control at 30 times the child count, which already counts the new
        // control, so the twelve lie from y 30 to 360, inside the 400-pixel height.
        resize(300, 400);
    }

    // Because both text boxes share one name, setting abweisen to "Text1" rejects either of them.
    void FormValidateControlElement(const QString& name, const VbVariant& Index, bool& Cancel) override
    {
        aufrufe.append({name, Index});
        if (name == abweisen)
            Cancel = true;
    }

private:
    // Creates the control as a child of the form, so the form deletes it, and gives it the name;
    // the default index -1 leaves it without an index.
    template <class W>
    W* neu(const char* name, int index = -1)
    {
        auto* w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        w->move(0, 30 * children().size());
        if (index >= 0)
            Steuerelemente::setzeIndex(w, index);
        return w;
    }
};

class Fokus : public ::testing::Test {
protected:
    Eingabeform form;
    // Fails the setup if the window is not active within HängerMs, because every later check reads
    // the form's focus widget.
    void SetUp() override
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form, HängerMs));
    }
    QWidget* fokus() const { return form.focusWidget(); }
};

}  // namespace

TEST_F(Fokus, TabIndexesFollowTheFocusChainAndSkipLabels)
{
    // Steuerelemente::liste lists the controls in tab order: 12 children minus the label gives 11,
    // with the hidden and disabled boxes still counted.
    const QList<QWidget*> l = Steuerelemente::liste(&form);
    ASSERT_EQ(l.size(), 11);
    EXPECT_EQ(l.first(), form.text0);
    EXPECT_EQ(l.last(), form.einzeln);
    EXPECT_FALSE(l.contains(form.beschriftung));
    EXPECT_TRUE(Steuerelemente::index(form.einzeln).isNull());
    EXPECT_EQ(Steuerelemente::index(form.opt2).toInteger(), 2);
}

TEST_F(Fokus, EnterWalksTheInputsAndValidatesTextInputsOnly)
{
    MoveFocus mf;
    mf.Init(&form, true);
    // von is where the focus starts and nach is where Enter must take it. geprüft is the name that
    // must be validated, or nullptr when none is. An index of -1 means a null index.
    struct Schritt { QWidget* von; QWidget* nach; const char* geprüft; int index; };
    const Schritt schritte[] = {
        {form.text0, form.text1, "Text1", 0},
        {form.text1, form.opt1, "Text1", 1},      // button and unset option skipped
        {form.opt1, form.haken, nullptr, 0},      // option: no check
        {form.haken, form.auswahl, nullptr, 0},   // hidden and disabled boxes skipped
        {form.auswahl, form.einzeln, "Combo1", -1},
        {form.einzeln, form.text0, "Einzeln", -1},  // wraps to tab index 0
    };
    for (const Schritt& s : schritte) {
        s.von->setFocus();
        form.aufrufe.clear();
        // 13 is Enter. With Init's second argument true, a handled Enter is cleared to 0.
        int taste = 13;
        mf.NextTabStop(taste);
        EXPECT_EQ(fokus(), s.nach) << qPrintable(s.von->objectName());
        EXPECT_EQ(taste, 0);
        if (!s.geprüft) {
            EXPECT_TRUE(form.aufrufe.isEmpty()) << qPrintable(s.von->objectName());
            continue;
        }
        EXPECT_EQ(form.aufrufe.size(), 1) << s.geprüft;
        EXPECT_EQ(form.aufrufe.value(0).name, QString::fromLatin1(s.geprüft));
        if (s.index < 0)
            EXPECT_TRUE(form.aufrufe.value(0).index.isNull());
        else
            EXPECT_EQ(form.aufrufe.value(0).index.toInteger(), s.index);
    }
}

TEST_F(Fokus, CancelKeepsTheFocusAndTheKey)
{
    MoveFocus mf;
    mf.Init(&form, true);
    // The cancelled check keeps the focus on text1 and leaves 13 in the key, so the caller still
    // sees Enter.
    form.abweisen = QStringLiteral("Text1");
    form.text1->setFocus();
    int taste = 13;
    mf.NextTabStop(taste);
    EXPECT_EQ(fokus(), form.text1);
    EXPECT_EQ(taste, 13);

    // Other keys are left alone; without DeleteKeyAscii Enter stays in KeyAscii.
    form.abweisen.clear();
    // 65 is not Enter, so NextTabStop leaves the focus where it is.
    taste = 65;
    mf.NextTabStop(taste);
    EXPECT_EQ(fokus(), form.text1);
    MoveFocus behalten;
    behalten.Init(&form, false);
    taste = 13;
    behalten.NextTabStop(taste);
    EXPECT_EQ(fokus(), form.opt1);
    EXPECT_EQ(taste, 13);
}

TEST_F(Fokus, ClearedTabStopsAreSkippedAndOutOfRangeIgnored)
{
    MoveFocus mf;
    mf.Init(&form, true);
    // text1 is cleared; -1 and 99 lie outside the 11 tab indexes and change nothing.
    mf.ClearTabStop(mf.TabIndexVon(form.text1));
    mf.ClearTabStop(-1);
    mf.ClearTabStop(99);
    form.text0->setFocus();
    int taste = 13;
    mf.NextTabStop(taste);
    EXPECT_EQ(fokus(), form.opt1);

    // A cleared active box is not validated either.
    form.text1->setFocus();
    form.aufrufe.clear();
    taste = 13;
    mf.NextTabStop(taste);
    EXPECT_TRUE(form.aufrufe.isEmpty());
    EXPECT_EQ(fokus(), form.opt1);

    // Counting in liste order, text0 0, text1 1, knopf 2, opt0 3 and opt1 4, so opt1 is at tab
    // index 4.
    EXPECT_EQ(mf.GetTabIndex(), 4);
    mf.SetTabIndex(0);
    EXPECT_EQ(fokus(), form.text0);
    mf.SetTabIndex(mf.TabIndexVon(form.text1));  // cleared: nothing
    EXPECT_EQ(fokus(), form.text0);
    QString name;
    VbVariant index;
    // text0 is "Text1" with index 0, the focus that SetTabIndex(0) left in place.
    mf.GetAktObject(name, index);
    EXPECT_EQ(name, QStringLiteral("Text1"));
    EXPECT_EQ(index.toInteger(), 0);
}

TEST_F(Fokus, NoQualifyingControlEndsAfterOneRound)
{
    MoveFocus mf;
    mf.Init(&form, true);
    for (QWidget* w : {static_cast<QWidget*>(form.text0), static_cast<QWidget*>(form.text1),
                       static_cast<QWidget*>(form.opt1), static_cast<QWidget*>(form.haken),
                       static_cast<QWidget*>(form.auswahl), static_cast<QWidget*>(form.einzeln)})
        w->setEnabled(false);
    // The button is not a stop for Enter, and every control that qualifies is disabled. The walk
    // makes one round, stops, and leaves the key at 13.
    form.knopf->setFocus();
    int taste = 13;
    mf.NextTabStop(taste);
    EXPECT_EQ(fokus(), form.knopf);
    EXPECT_EQ(taste, 13);

    // A widget with no controls at all also leaves the key untouched.
    QWidget leer;
    MoveFocus ohne;
    ohne.Init(&leer, true);
    taste = 13;
    ohne.NextTabStop(taste);
    EXPECT_EQ(taste, 13);
}

TEST_F(Fokus, TabWalksTheProgramsOrderUpToTheHighestIndex)
{
    behandlungTabStop tab;
    // 4 is the highest tab index visited, which is opt1's. Shift+Tab from 0 goes to it, and Tab
    // from it wraps to 0.
    tab.Initialisierung(&form, 4);
    // After Initialisierung the button takes no tab focus and no auto default, yet the Tab walk
    // below still moves onto it.
    EXPECT_FALSE(form.knopf->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(form.knopf->autoDefault());
    struct Fall { QWidget* von; int shift; QWidget* nach; };
    const Fall fälle[] = {
        {form.opt1, 0, form.text0},     // tab index 4 is the highest: back to 0
        {form.text0, 1, form.opt1},     // Shift+Tab from 0 to MaxIndex
        {form.text0, 0, form.text1},
        {form.text1, 0, form.knopf},
        {form.text1, 3, form.knopf},    // Ctrl+Shift+Tab steps forward
        {form.knopf, 1, form.text1},
    };
    for (const Fall& f : fälle) {
        f.von->setFocus();
        // Shift 1 is Shift alone, and the test's own case shows 3 (Ctrl+Shift) stepping forward.
        tab.ShiftTastenStatus(f.shift);
        int taste = 9;
        tab.keyPress(taste);
        EXPECT_EQ(fokus(), f.nach) << qPrintable(f.von->objectName()) << " shift " << f.shift;
        EXPECT_EQ(taste, 0);
    }

    // Without a highest index the walk covers every control; hidden ones are passed over.
    behandlungTabStop alle;
    // With 0 as the highest index, Tab from haken (6) passes versteckt (7) and gesperrt (8) to
    // auswahl (9). Shift+Tab from text0 wraps to einzeln (10).
    alle.Initialisierung(&form, 0);
    form.haken->setFocus();
    alle.ShiftTastenStatus(0);
    int taste = 9;
    alle.keyPress(taste);
    EXPECT_EQ(fokus(), form.auswahl);
    alle.ShiftTastenStatus(1);
    form.text0->setFocus();
    alle.keyPress(taste = 9);
    EXPECT_EQ(fokus(), form.einzeln);

    // No control takes the focus: it stays, and Tab is still swallowed.
    for (QWidget* w : Steuerelemente::liste(&form))
        if (w != form.text0)
            w->setEnabled(false);
    form.text0->setFocus();
    alle.ShiftTastenStatus(0);
    alle.keyPress(taste = 9);
    EXPECT_EQ(fokus(), form.text0);
    EXPECT_EQ(taste, 0);
    alle.keyPress(taste = 13);
    EXPECT_EQ(taste, 13);
}

TEST_F(Fokus, KeyPreviewHandsTabAndEnterToTheForm)
{
    behandlungTabStop tab;
    tab.Initialisierung(&form, 0);
    MoveFocus mf;
    mf.Init(&form, true);
    QList<int> gedrückt;
    // The first callback receives each key-down code with its shift state and feeds that state to
    // tab. The second receives the typed key code and offers it first to tab, then to mf.
    Tastenvorschau vorschau(
        &form, [&](int& KeyCode, int Shift) {
            gedrückt << KeyCode;
            tab.ShiftTastenStatus(Shift);
        },
        [&](int& KeyAscii) {
            tab.keyPress(KeyAscii);
            mf.NextTabStop(KeyAscii);
        });
    form.text0->setFocus();
    QTest::keyClick(form.text0, Qt::Key_Tab);
    EXPECT_EQ(fokus(), form.text1);
    QTest::keyClick(form.text1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(fokus(), form.text0);
    QTest::keyClick(form.text0, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(fokus(), form.einzeln);
    QTest::keyClick(form.einzeln, Qt::Key_Return);
    EXPECT_EQ(fokus(), form.text0);
    EXPECT_EQ(form.einzeln->text(), QString());
    QTest::keyClicks(form.text0, QStringLiteral("a1"));
    EXPECT_EQ(form.text0->text(), QStringLiteral("a1"));  // other keys reach the control
    // Shift+Tab reports Shift (16) before Tab (9). Return is 13, and the letter a and the digit 1
    // arrive as 65 and 49.
    EXPECT_EQ(gedrückt, (QList<int>{9, 16, 9, 16, 9, 13, 65, 49}));  // Shift goes down before its Tab
}

// Enter on a focused push button presses it and goes no further; Enter elsewhere reaches the form.
TEST_F(Fokus, EnterDruecktDenKnopfMitDemFokus)
{
    MoveFocus mf;
    mf.Init(&form, true);
    QList<int> gedrückt;
    Tastenvorschau vorschau(
        &form, [&](int& KeyCode, int) { gedrückt << KeyCode; }, [&](int& KeyAscii) { mf.NextTabStop(KeyAscii); });
    int klicks = 0;
    // Counts the button's clicks; Return and keypad Enter must each click it once.
    QObject::connect(form.knopf, &QPushButton::clicked, [&] { ++klicks; });
    form.knopf->setFocus();
    QTest::keyClick(form.knopf, Qt::Key_Return);
    QTest::keyClick(form.knopf, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(klicks, 2);
    EXPECT_EQ(fokus(), form.knopf);
    // No key-down reached the preview, so mf never saw the Enter pressed on the button.
    EXPECT_TRUE(gedrückt.isEmpty());
    // Enter in a text box still moves on, past the button.
    form.text1->setFocus();
    QTest::keyClick(form.text1, Qt::Key_Return);
    EXPECT_EQ(fokus(), form.opt1);
    EXPECT_EQ(klicks, 2);
}
