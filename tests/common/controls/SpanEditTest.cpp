/*
 * Drives a stepped number edit as a user and a page would, and compares the value a step returns
 * with the text it then shows. The fixture builds a window with one edit; a case sets the range,
 * chooses whole numbers or tenths with a value setter, types a text and steps by 1, -1 or 0. The
 * decimal separator belongs to the whole application, so it is set before the edit is made and put
 * back after each test. Other tests cover pasted text, key filtering and the loss of focus.
 */
#include "common/controls/SpanEdit.h"

#include "common/UfApp.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// Lets the event loop run in slices of 10 ms until the condition holds or 2 seconds have passed.
// Focus changes arrive as events, so a plain check right after the call could come too early.
template <typename Done>
bool WaitUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QTest::qWait(10);
    // Asked once more, so a condition that came true during the last wait still counts.
    return done();
}

// Lies inside the tenths range 10..600, where it would read 51.1, so the number alone does not
// make it special: the useSpecial flag does.
constexpr int kSpecial = 511;
const char* const kInfinity = "Infinity";

// A stepped edit in a window; the separator is set for each test and put back.
class SpanEditTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_savedSeparator = g_UfApp.ToneDecimalSeparator();
        g_UfApp.SetToneDecimalSeparator(u'.');
    }
    void TearDown() override
    {
        // Deletes the edit along with its parent window, so no edit is alive while the separator
        // changes back.
        m_window.reset();
        g_UfApp.SetToneDecimalSeparator(m_savedSeparator);
    }

    // Starts a case with a new edit, so no text, mode or range is left over from the row before.
    // The range is not set here; the caller does that next.
    void MakeEdit(char16_t separator)
    {
        g_UfApp.SetToneDecimalSeparator(separator);
        // Assigning the new window deletes the old one and its edit; m_edit dangles until the next
        // line.
        m_window = std::make_unique<QWidget>();
        m_edit = new CSpanEdit(m_window.get());
        m_edit->setGeometry(0, 0, 100, 24);
        m_edit->SetSpecialValue(kSpecial, QString(kInfinity));
    }

    // Focus is given only in an active window, so a test that relies on focus calls this first. A
    // failed ASSERT leaves this helper only; the calling test goes on.
    void ShowActive()
    {
        m_window->resize(160, 60);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Replaces the text by typing; "Infinity" is put up with the value setter.
    void Enter(const char* text, bool tenths, bool useSpecial)
    {
        // The 0 is overwritten below. The call is needed because the setter chosen decides whether
        // a separator may be typed, and because it hands over the useSpecial flag.
        if (tenths)
            m_edit->SetTenthsValue(0, useSpecial);
        else
            m_edit->SetIntValue(0, useSpecial);
        // The key filter refuses letters, so this text cannot be typed.
        if (QString(text) == kInfinity) {
            if (tenths)
                m_edit->SetTenthsValue(kSpecial, useSpecial);
            else
                m_edit->SetIntValue(kSpecial, useSpecial);
            return;
        }
        m_edit->clear();
        QTest::keyClicks(m_edit, text);
        // Stops here if a key was refused or the text limit cut the text, since the step would
        // then be tested on another input than the row names.
        ASSERT_EQ(m_edit->text(), QString(text));
    }

    // Holds the application's separator between SetUp and TearDown.
    char16_t m_savedSeparator = u'.';
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window; valid from MakeEdit until the next MakeEdit or TearDown.
    CSpanEdit* m_edit = nullptr;
};

// One row: the range, the text entered, the step and the expected result. In the tenths tables
// min, max, step and value count tenths, while text and shown are as displayed: 25 goes with
// "2.5".
struct StepCase
{
    int min;
    int max;
    int step;
    bool wrap;
    bool useSpecial;
    const char* text;
    // 1 steps up, -1 steps down, and 0 only brings the text into range and onto a multiple of the
    // step.
    int direction;
    int value;
    const char* shown;
};

// Found by GoogleTest through the argument's type; it gives the SCOPED_TRACE of a failing row. The
// expected value and text are left out, as the failed comparison prints them.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.min << ".." << c.max << " step " << c.step << (c.wrap ? " wrap" : "")
        << (c.useSpecial ? " special" : "") << " \"" << c.text << "\" dir " << c.direction;
}

// The step is added first and the sum then cut down to a multiple: 12 + 5 = 17 gives 15, 12 - 5 =
// 7 gives 5. The order shows with wrap at 97: 102 is past 100 and gives 0, whereas cutting to 95
// first would end on 100.
TEST_F(SpanEditTest, WholeNumbers)
{
    const StepCase cases[] = {
        {0, 100, 5, false, false, "12", 1, 15, "15"},
        {0, 100, 5, false, false, "12", -1, 5, "5"},
        {0, 100, 5, false, false, "12", 0, 10, "10"},
        {0, 100, 5, false, false, "98", 1, 100, "100"},  // 103 is beyond: the maximum
        {0, 100, 5, false, false, "100", 1, 100, "100"},
        {0, 100, 5, false, false, "0", -1, 0, "0"},
        {0, 100, 5, false, false, "3", -1, 0, "0"},
        {0, 100, 5, false, false, "150", 0, 100, "100"},
        {0, 100, 5, false, false, "", 0, 0, "0"},
        // Wrap without the special value.
        {0, 100, 5, true, false, "100", 1, 0, "0"},
        {0, 100, 5, true, false, "0", -1, 100, "100"},
        {0, 100, 5, true, false, "97", 1, 0, "0"},
        {0, 100, 5, true, false, "50", 1, 55, "55"},
        // Wrap with the special value: past either end shows it, from it
        // up gives the minimum and down the maximum.
        {0, 100, 5, true, true, "100", 1, kSpecial, kInfinity},
        {0, 100, 5, true, true, "0", -1, kSpecial, kInfinity},
        {0, 100, 5, true, true, kInfinity, 1, 0, "0"},
        {0, 100, 5, true, true, kInfinity, -1, 100, "100"},
        {0, 100, 5, true, true, kInfinity, 0, kSpecial, kInfinity},
        {0, 100, 5, true, true, "", 0, kSpecial, kInfinity},
        // Without wrap the special text reads as 0.
        {0, 100, 5, false, true, kInfinity, 1, 5, "5"},
        {0, 100, 5, false, true, kInfinity, -1, 0, "0"},
        {0, 100, 5, false, true, "100", 1, 100, "100"},
        {0, 100, 5, false, true, "", 0, kSpecial, kInfinity},
        // Special value not in use: the empty text is a number.
        {0, 100, 5, true, false, "", 0, 0, "0"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        MakeEdit(u'.');
        // The third argument limits the text length; 8 is just enough for "Infinity".
        m_edit->SetRange(c.min, c.max, 8, c.step, c.wrap);
        Enter(c.text, false, c.useSpecial);
        EXPECT_EQ(m_edit->StepInteger(c.direction), c.value);
        EXPECT_EQ(m_edit->text(), QString(c.shown));
        EXPECT_EQ(m_edit->Mode(), 0);
    }
}

// Tenths go to the nearest multiple, where whole numbers are cut down: 23 + 5 = 28 gives 30, 23 -
// 5 = 18 gives 20, and 23 itself gives 25. The bounds are compared with the sum, so 1.2 down is 7,
// below 10, and wraps to the special value.
TEST_F(SpanEditTest, Tenths)
{
    // 1.0 .. 60.0 in steps of 0.5, held as tenths.
    const StepCase cases[] = {
        {10, 600, 5, false, false, "2.3", 1, 30, "3.0"},
        {10, 600, 5, false, false, "2.3", -1, 20, "2.0"},
        {10, 600, 5, false, false, "2.3", 0, 25, "2.5"},
        {10, 600, 5, false, false, "2.2", 0, 20, "2.0"},   // nearest multiple
        {10, 600, 5, false, false, "2", 0, 20, "2.0"},
        {10, 600, 5, false, false, "59.9", 1, 600, "60.0"},
        {10, 600, 5, false, false, "60.0", 1, 600, "60.0"},
        {10, 600, 5, false, false, "1.0", -1, 10, "1.0"},
        {10, 600, 5, false, false, "99", 0, 600, "60.0"},
        {10, 600, 5, false, false, "0.5", 0, 10, "1.0"},
        {10, 600, 5, true, false, "60.0", 1, 10, "1.0"},
        {10, 600, 5, true, false, "1.0", -1, 600, "60.0"},
        {10, 600, 5, true, true, "60.0", 1, kSpecial, kInfinity},
        {10, 600, 5, true, true, "1.2", -1, kSpecial, kInfinity},
        {10, 600, 5, true, true, kInfinity, 1, 10, "1.0"},
        {10, 600, 5, true, true, kInfinity, -1, 600, "60.0"},
        {10, 600, 5, false, true, "", 0, kSpecial, kInfinity},
        {0, 255, 1, false, false, "12.3", 1, 124, "12.4"},
        {0, 255, 1, false, false, "0.3", -1, 2, "0.2"},
        {0, 255, 1, false, false, "25.5", 1, 255, "25.5"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        MakeEdit(u'.');
        m_edit->SetRange(c.min, c.max, 8, c.step, c.wrap);
        Enter(c.text, true, c.useSpecial);
        EXPECT_EQ(m_edit->StepTenths(c.direction), c.value);
        EXPECT_EQ(m_edit->text(), QString(c.shown));
        EXPECT_EQ(m_edit->Mode(), 1);
    }
}

TEST_F(SpanEditTest, TenthsUseTheUsersSeparator)
{
    struct Case { const char* keys; int direction; int value; const char* shown; };
    const Case cases[] = {
        {"2,3", 1, 30, "3,0"},
        {"2,3", -1, 20, "2,0"},
        {"2,3", 0, 25, "2,5"},
        {"12,5", 0, 125, "12,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        MakeEdit(u',');
        m_edit->SetRange(10, 600, 8, 5, false);
        m_edit->SetTenthsValue(0, false);
        EXPECT_EQ(m_edit->text(), "0,0");
        m_edit->clear();
        QTest::keyClicks(m_edit, c.keys);
        EXPECT_EQ(m_edit->StepTenths(c.direction), c.value);
        EXPECT_EQ(m_edit->text(), QString(c.shown));
    }
    // A "." is not this user's separator: it is refused while typing, and
    // a pasted one still reads as the decimal point.
    m_edit->clear();
    // This is still the last edit of the loop, with "," as separator and the range 10..600.
    QTest::keyClicks(m_edit, "2.3");
    EXPECT_EQ(m_edit->text(), "23");
    // setText does not pass through the key filter, so the "." gets in as it would by pasting.
    m_edit->setText("2.3");
    // 25 shows that the whole text was read: 23 tenths round to 25, while "2" alone would give 20
    // and "23" would give 230.
    EXPECT_EQ(m_edit->StepTenths(0), 25);
    EXPECT_EQ(m_edit->text(), "2,5");
}

// A pasted number whose reading would drop a digit ("2,3" where the
// separator is ".") is refused with a message: the text the program last
// set comes back and the value is taken from it, by a step as by the check.
TEST_F(SpanEditTest, ANumberCutShortByItsReadingIsRefused)
{
    for (int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        // Made anew for each pass, so the single message counted below belongs to this direction.
        ScriptedPrompts prompts;
        MakeEdit(u'.');
        m_edit->SetRange(10, 600, 8, 5, false);
        m_edit->SetTenthsValue(125, false);
        m_edit->selectAll();
        // insert() replaces the selection without key presses, so the foreign separator is not
        // refused on the way in.
        m_edit->insert(QStringLiteral("2,3"));
        ASSERT_EQ(m_edit->text(), "2,3");
        // The reading falls back to 125, already a multiple of 5, so direction 0 keeps it and a
        // step up gives 130. A reading of "2" would have given 20 or 25.
        EXPECT_EQ(m_edit->StepTenths(direction), direction == 0 ? 125 : 130);
        EXPECT_EQ(m_edit->text(), direction == 0 ? "12.5" : "13.0");
        EXPECT_EQ(prompts.MessageTexts().size(), 1);
    }
    // Whole numbers alike.
    ScriptedPrompts prompts;
    MakeEdit(u'.');
    m_edit->SetRange(0, 600, 8, 1, false);
    m_edit->SetIntValue(40, false);
    m_edit->selectAll();
    m_edit->insert(QStringLiteral("4.5.6"));
    ASSERT_EQ(m_edit->text(), "4.5.6");
    EXPECT_EQ(m_edit->StepInteger(0), 40);
    EXPECT_EQ(m_edit->text(), "40");
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
}

// No range is set and one edit serves all rows, so the setters must show any of these values as
// given and switch the mode back and forth.
TEST_F(SpanEditTest, ValueSettersShowNumbersOrTheSpecialText)
{
    MakeEdit(u'.');
    struct Case { bool tenths; int value; bool useSpecial; const char* shown; };
    // The row -5 guards the sign: the whole part of -5 / 10 is 0, which carries no minus of its
    // own.
    const Case cases[] = {
        {false, 42, false, "42"},     {false, kSpecial, false, "511"},
        {false, kSpecial, true, kInfinity}, {true, 5, false, "0.5"},
        {true, 123, false, "12.3"},   {true, 0, false, "0.0"},
        {true, kSpecial, true, kInfinity}, {true, kSpecial, false, "51.1"},
        {true, -5, false, "-0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.tenths)
            m_edit->SetTenthsValue(c.value, c.useSpecial);
        else
            m_edit->SetIntValue(c.value, c.useSpecial);
        EXPECT_EQ(m_edit->text(), QString(c.shown));
        EXPECT_EQ(m_edit->Mode(), c.tenths ? 1 : 0);
    }
}

// Rounding to the step must not go below the minimum when the minimum is not
// a multiple of the step (nor above the maximum from a text beyond it).
TEST_F(SpanEditTest, RoundingStaysWithinTheBounds)
{
    // With the minimum 8, 14 down is 9, still in range, so the wrap row does not wrap either; the
    // cut to 5 is what falls below, and the result is raised to 8.
    const StepCase whole[] = {
        {8, 100, 5, false, false, "14", -1, 8, "8"},    // 9 cut to 5
        {8, 100, 5, false, false, "9", 0, 8, "8"},      // 9 cut to 5
        {12, 100, 5, false, false, "", 1, 12, "12"},    // 0 + 5 is below 12
        {12, 100, 5, false, true, kInfinity, 1, 12, "12"},
        {8, 100, 5, true, false, "14", -1, 8, "8"},
        {8, 100, 5, false, false, "13", 1, 15, "15"},
        {0, 100, 5, false, false, "999", -1, 100, "100"},
    };
    for (const StepCase& c : whole) {
        SCOPED_TRACE(testing::PrintToString(c));
        MakeEdit(u'.');
        m_edit->SetRange(c.min, c.max, 8, c.step, c.wrap);
        Enter(c.text, false, c.useSpecial);
        EXPECT_EQ(m_edit->StepInteger(c.direction), c.value);
        EXPECT_EQ(m_edit->text(), QString(c.shown));
    }
    // 1.7 down is 12 tenths, whose nearest multiple 10 is below the minimum, so 12 comes back. 1.3
    // rounds up to 15 and needs no correction.
    const StepCase tenths[] = {
        {12, 600, 5, false, false, "1.2", 0, 12, "1.2"},  // nearest multiple 10
        {12, 600, 5, false, false, "", 1, 12, "1.2"},     // one step from 0
        {12, 600, 5, false, false, "1.7", -1, 12, "1.2"},
        {12, 600, 5, false, false, "1.3", 0, 15, "1.5"},
        {10, 600, 5, false, false, "99.9", -1, 600, "60.0"},
    };
    for (const StepCase& c : tenths) {
        SCOPED_TRACE(testing::PrintToString(c));
        MakeEdit(u'.');
        m_edit->SetRange(c.min, c.max, 8, c.step, c.wrap);
        Enter(c.text, true, c.useSpecial);
        EXPECT_EQ(m_edit->StepTenths(c.direction), c.value);
        EXPECT_EQ(m_edit->text(), QString(c.shown));
    }
}

TEST_F(SpanEditTest, KeyboardTakesDigitsAndOneSeparatorInTenthsOnly)
{
    struct Case { char16_t separator; bool tenths; const char* keys; const char* shown; };
    // The signs in "-4+x5" are refused too, although a value setter can show a negative number.
    const Case cases[] = {
        {u'.', false, "1.2a3", "123"},
        {u'.', true, "1.2.3", "1.23"},
        {u'.', true, "-4+x5", "45"},
        {u',', true, "1,2.3,4", "1,234"},
        {u',', false, "1,2", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        MakeEdit(c.separator);
        m_edit->SetRange(0, 1000, 8, 1, false);
        if (c.tenths)
            m_edit->SetTenthsValue(0, false);
        else
            m_edit->SetIntValue(0, false);
        // The tenths setter leaves "0.0", whose separator would count as the one allowed, so the
        // edit is emptied before typing.
        m_edit->clear();
        QTest::keyClicks(m_edit, c.keys);
        EXPECT_EQ(m_edit->text(), QString(c.shown));
    }
    // Backspace and the text limit.
    MakeEdit(u'.');
    // The limit is 3 characters here, and it is this that stops "12345" at "123"; the maximum of
    // 1000 plays no part while typing.
    m_edit->SetRange(0, 1000, 3, 1, false);
    m_edit->SetIntValue(0, false);
    m_edit->clear();
    QTest::keyClicks(m_edit, "12345");
    EXPECT_EQ(m_edit->text(), "123");
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    EXPECT_EQ(m_edit->text(), "12");
}

// The key moves the focus to the window, the edit reports FocusLost, and the connected step by 0
// validates the text.
TEST_F(SpanEditTest, EscapeAndEnterHandTheFocusBackAndThePageValidates)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        MakeEdit(u'.');
        // The page validates on the loss of focus.
        QObject::connect(m_edit, &CSpanEdit::FocusLost, [this] { m_edit->StepInteger(0); });
        m_edit->SetRange(0, 100, 8, 5, false);
        m_edit->SetIntValue(0, false);
        ShowActive();
        m_edit->setFocus();
        // Without the focus in the edit first, there would be no loss of focus to report.
        ASSERT_TRUE(WaitUntil([this] { return m_edit->hasFocus(); }));
        m_edit->clear();
        QTest::keyClicks(m_edit, "47");
        QTest::keyClick(m_edit, key);
        EXPECT_TRUE(WaitUntil([this] { return m_window->hasFocus(); }));
        EXPECT_FALSE(m_edit->hasFocus());
        // 47 cut down to a multiple of 5; the text would still be "47" had the validation not run.
        EXPECT_EQ(m_edit->text(), "45");
    }
}

}  // namespace
