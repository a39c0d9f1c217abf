/*
 * Clicks the real arrow buttons of a spin control and checks what it writes into its buddy edit,
 * in list mode and in number mode. SpinPage puts both controls in a shown window. The spin steps
 * from the text the edit holds at the click, so a test sets that text first and then reads the
 * edit again. The click rules are kept as tables of start text, direction and resulting text. The
 * decimal separator is global state in g_UfApp, so SeparatorScope has to put it back after use.
 */
#include "common/controls/SubSpin.h"

#include "common/UfApp.h"
#include "common/controls/SubEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <string>

namespace {

// Sets the decimal separator of g_UfApp for one test and restores it.
class SeparatorScope
{
public:
    // The old separator is read in the initializer list, before the body overwrites it. The
    // destructor also runs when an ASSERT leaves the test early, so later tests see the old value.
    explicit SeparatorScope(char16_t separator)
        : m_saved(g_UfApp.ToneDecimalSeparator())
    {
        g_UfApp.SetToneDecimalSeparator(separator);
    }
    ~SeparatorScope() { g_UfApp.SetToneDecimalSeparator(m_saved); }

private:
    char16_t m_saved;
};

// Lets the case tables be written once with ".": "300.04" becomes "300,04" for a comma. Text
// without a "." comes back unchanged.
QString WithSeparator(const char* text, char16_t separator)
{
    QString s = QString::fromLatin1(text);
    s.replace(u'.', QChar(separator));
    return s;
}

// A shown page with a filtered buddy edit and its spin; clicks go through
// the real arrow buttons.
class SpinPage
{
public:
    // Both controls are children of m_page, which deletes them, so the raw pointers below own
    // nothing.
    SpinPage()
    {
        auto* layout = new QHBoxLayout(&m_page);
        m_edit = new CSubEdit(&m_page);
        m_spin = new CSubSpin(&m_page);
        layout->addWidget(m_edit);
        layout->addWidget(m_spin);
        m_spin->SetBuddy(m_edit);
        m_page.show();
    }

    void Up() { QTest::mouseClick(m_spin->UpButton(), Qt::LeftButton); }
    void Down() { QTest::mouseClick(m_spin->DownButton(), Qt::LeftButton); }
    // Only the sign of delta counts; each call is one click, whatever its size.
    void Click(int delta) { delta > 0 ? Up() : Down(); }

    QWidget m_page;
    CSubEdit* m_edit = nullptr;
    CSubSpin* m_spin = nullptr;
};

} // namespace

TEST(SubSpinTest, NewSpinIsAnEmptyListThatIgnoresClicks)
{
    SpinPage page;
    EXPECT_FALSE(page.m_spin->IsNumberMode());
    EXPECT_EQ(page.m_spin->GetListCount(), 0.0);
    page.m_edit->setText("keep");
    page.Up();
    page.Down();
    EXPECT_EQ(page.m_edit->text(), "keep");
}

TEST(SubSpinTest, ListClicksWrapAtBothEnds)
{
    struct Case
    {
        const char* buddy;
        int delta;
        const char* shown;
        int index;
    };
    // The step starts at the entry that equals the buddy's text. Text that is no entry counts as
    // index 0, whatever was shown before: "unknown" goes up to "B" at 1 and down, by wrapping, to
    // "C" at 2.
    const Case cases[] = {
        {"C", +1, "A", 0},       {"A", -1, "C", 2},       {"A", +1, "B", 1},
        {"B", -1, "A", 0},       {"unknown", +1, "B", 1}, {"unknown", -1, "C", 2},
        {"a", +1, "B", 1}, // exact comparison: "a" is no entry
    };
    SpinPage page;
    EXPECT_EQ(page.m_spin->AddListValue(u"A"), 0);
    EXPECT_EQ(page.m_spin->AddListValue(u"B"), 1);
    EXPECT_EQ(page.m_spin->AddListValue(u"C"), 2);
    EXPECT_EQ(page.m_spin->GetListCount(), 3.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buddy) + (c.delta > 0 ? " up" : " down"));
        page.m_edit->setText(c.buddy);
        page.Click(c.delta);
        EXPECT_EQ(page.m_edit->text(), c.shown);
        EXPECT_EQ(page.m_spin->GetListIndex(), c.index);
    }
}

TEST(SubSpinTest, ListTextIsShownEvenWhereTheBuddyCouldNotTypeIt)
{
    // A digits-only edit still shows the list's word entry set by the spin.
    SpinPage page;
    // The filter is in place before the entries are added, so neither filling the list nor showing
    // "Off" may depend on it. From "2" at index 2, up wraps to "Off", up again gives "1", and two
    // steps down pass "Off" and wrap to "2".
    page.m_edit->SetAllowedChars(u"0123456789", true);
    page.m_edit->SetRangeCheck(true, u"3", u"1", true, false);
    for (const char16_t* entry : {u"Off", u"1", u"2"})
        page.m_spin->AddListValue(entry);
    page.m_edit->setText("2");
    page.Up();
    EXPECT_EQ(page.m_edit->text(), "Off");
    page.Up();
    EXPECT_EQ(page.m_edit->text(), "1");
    page.Down();
    page.Down();
    EXPECT_EQ(page.m_edit->text(), "2");
}

TEST(SubSpinTest, SetTextInListMode)
{
    SpinPage page;
    for (const char16_t* entry : {u"Off", u"1", u"2"})
        page.m_spin->AddListValue(entry);
    EXPECT_EQ(page.m_spin->SetText(u"2"), 2);
    EXPECT_EQ(page.m_edit->text(), "2");
    // Not in the list: the previous entry stays shown.
    page.m_edit->setText("typed");
    // A refused text returns -1 and leaves the index at 2. The entry at that index is written
    // back, so the "typed" set just before is replaced as well.
    EXPECT_EQ(page.m_spin->SetText(u"7"), -1);
    EXPECT_EQ(page.m_edit->text(), "2");
    EXPECT_EQ(page.m_spin->GetListIndex(), 2);
    // The comparison is case-sensitive: "off" does not find "Off".
    EXPECT_EQ(page.m_spin->SetText(u"off"), -1);
    EXPECT_EQ(page.m_edit->text(), "2");
    EXPECT_EQ(page.m_spin->GetListValue(0), u"Off");
    EXPECT_EQ(page.m_spin->GetListValue(3), u"");
    EXPECT_EQ(page.m_spin->GetListValue(-1), u"");
}

TEST(SubSpinTest, SetTextInNumberModeShowsTheText)
{
    SpinPage page;
    ASSERT_EQ(page.m_spin->SetRange(0, 10, 1), 0);
    // In number mode -1 does not mean that the text was refused. It is shown as given, though 42
    // lies above the maximum of 10 and letters follow it.
    EXPECT_EQ(page.m_spin->SetText(u"42 any"), -1);
    EXPECT_EQ(page.m_edit->text(), "42 any");
}

TEST(SubSpinTest, SetRangeResultsAndPrecision)
{
    struct Case
    {
        double min, max, step;
        int result;
        bool numberMode;
        int decimals;
        int scale;
    };
    // The decimals are those needed to write the step, and the scale is ten to that power: 0.025
    // needs three, so 1000, while 10 needs none, so 1. The range need not be a multiple of the
    // step, as 0 to 10 by 0.3 shows.
    const Case accepted[] = {
        {288.5, 3106.0, 0.1, 0, true, 1, 10},
        {0, 2550, 10, 0, true, 0, 1},
        {-25, 25, 1, 0, true, 0, 1},
        {0.5, 5, 0.5, 0, true, 1, 10},
        {1, 255, 1, 0, true, 0, 1},
        {0, 1, 0.025, 0, true, 3, 1000},
        {0, 10, 0.3, 0, true, 1, 10},
        {-25, -5, 1, 0, true, 0, 1}, // wholly below zero
    };
    for (const Case& c : accepted) {
        SCOPED_TRACE(std::to_string(c.min) + " " + std::to_string(c.max) + " " +
                     std::to_string(c.step));
        CSubSpin spin;
        EXPECT_EQ(spin.SetRange(c.min, c.max, c.step), 0);
        EXPECT_TRUE(spin.IsNumberMode());
        EXPECT_EQ(spin.GetMin(), c.min);
        EXPECT_EQ(spin.GetMax(), c.max);
        EXPECT_EQ(spin.GetStep(), c.step);
        EXPECT_EQ(spin.GetDecimals(), c.decimals);
        EXPECT_EQ(spin.GetScale(), c.scale);
        EXPECT_EQ(spin.IsWholeNumbers(), c.decimals == 0);
    }

    struct Refused
    {
        const char* name;
        double min, max, step;
    };
    const Refused refused[] = {
        {"minimum above maximum", 10, 0, 1},
        {"step wider than the range", 0, 5, 10},
        {"negative step", 0, 10, -1},
        {"more than 9 decimals", 0, 1, 1e-10},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        CSubSpin spin;
        // A valid range is set first so that the refusal has something to preserve. Its values 1,
        // 9 and 2 differ from the matching value in every refused case, so a partly applied range
        // would be noticed.
        ASSERT_EQ(spin.SetRange(1, 9, 2), 0);
        EXPECT_EQ(spin.SetRange(r.min, r.max, r.step), -1);
        EXPECT_TRUE(spin.IsNumberMode());
        // The previous range stays.
        EXPECT_EQ(spin.GetMin(), 1);
        EXPECT_EQ(spin.GetMax(), 9);
        EXPECT_EQ(spin.GetStep(), 2);
    }

    CSubSpin spin;
    ASSERT_EQ(spin.SetRange(0, 10, 1), 0);
    // Step 0 returns -1 like a refusal but has an effect: number mode ends. The result alone does
    // not tell the two apart.
    EXPECT_EQ(spin.SetRange(0, 10, 0), -1); // step 0: back to list mode
    EXPECT_FALSE(spin.IsNumberMode());
}

TEST(SubSpinTest, NumberClicksStepAndWrapWithTheLocaleSeparator)
{
    struct Case
    {
        double min, max, step;
        const char* buddy;
        int delta;
        const char* shown;
    };
    // A step past one end lands exactly on the other end. Digits beyond the range's decimals are
    // cut, not rounded: 300.09 is read as 300.0, so down gives 299.9. In binary floating point
    // 0.29 * 100 comes out just below 29, so plain truncation would read 28 and show 0.29 again.
    const Case cases[] = {
        {0, 10, 1, "10", +1, "0"},
        {0, 10, 1, "0", -1, "10"},
        {0, 10, 1, "5", +1, "6"},
        {0, 10, 1, "5.9", +1, "6"}, // whole numbers read the leading digits
        {0, 10, 1, "abc", +1, "1"}, // not a number reads as 0
        {288.5, 3106.0, 0.1, "288.5", -1, "3106.0"},
        {288.5, 3106.0, 0.1, "3106.0", +1, "288.5"},
        {288.5, 3106.0, 0.1, "300.04", +1, "300.1"},
        {288.5, 3106.0, 0.1, "300.09", -1, "299.9"},
        {0, 2550, 10, "7", +1, "17"}, // no rounding to the step
        {-25, -5, 1, "-5", +1, "-25"},
        {-25, -5, 1, "-25", -1, "-5"},
        {-25, -5, 1, "-10", +1, "-9"},
        {0.5, 5, 0.5, "5.0", +1, "0.5"},
        {0, 1, 0.025, "0.5", -1, "0.475"},
        {0, 1, 0.01, "0.29", +1, "0.30"}, // 0.29 is 29 hundredths, not 28
        {-1, 1, 0.1, "0.0", -1, "-0.1"},
    };
    for (char16_t separator : {u'.', u','}) {
        SeparatorScope scope(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.buddy) + (c.delta > 0 ? " up" : " down") +
                         " separator " + char(separator));
            // A new page for each case keeps the range and text of the case before out of it.
            SpinPage page;
            ASSERT_EQ(page.m_spin->SetRange(c.min, c.max, c.step), 0);
            page.m_edit->setText(WithSeparator(c.buddy, separator));
            page.Click(c.delta);
            EXPECT_EQ(page.m_edit->text(), WithSeparator(c.shown, separator));
        }
    }
    // With "," as separator a "." typed by the user is still read.
    SeparatorScope comma(u',');
    SpinPage page;
    ASSERT_EQ(page.m_spin->SetRange(288.5, 3106.0, 0.1), 0);
    // Input accepts the "." while output uses the separator that is set, hence "300,1".
    page.m_edit->setText("300.04");
    page.Up();
    EXPECT_EQ(page.m_edit->text(), "300,1");
}

TEST(SubSpinTest, BuddyCanBeRebound)
{
    SpinPage page;
    ASSERT_EQ(page.m_spin->SetRange(0, 10, 1), 0);
    auto* other = new CSubEdit(&page.m_page);
    other->setText("3");
    page.m_edit->setText("7");
    page.m_spin->SetBuddy(other);
    // The step starts from the new buddy's 3, not from the 7 in the old one, which must stay
    // untouched.
    page.Up();
    EXPECT_EQ(other->text(), "4");
    EXPECT_EQ(page.m_edit->text(), "7");
    EXPECT_EQ(page.m_spin->FetchBuddy(), other);

    // A buddy that is gone is simply not written.
    delete other;
    // Deleting the edit also takes it off its parent page, so it is not deleted twice. The spin
    // then reports no buddy and does not fall back to the earlier edit.
    EXPECT_EQ(page.m_spin->FetchBuddy(), nullptr);
    page.Up();
    EXPECT_EQ(page.m_edit->text(), "7");
}

TEST(SubSpinTest, ArrowsLeaveTheFocusInTheBuddy)
{
    SpinPage page;
    ASSERT_EQ(page.m_spin->SetRange(0, 10, 1), 0);
    page.m_page.activateWindow();
    page.m_edit->setFocus();
    // Window activation is asynchronous, and hasFocus() is true only in an active window, so the
    // focus can be checked only after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page.m_page));
    ASSERT_TRUE(page.m_edit->hasFocus());
    page.m_edit->setText("1");
    page.Up();
    EXPECT_EQ(page.m_edit->text(), "2");
    EXPECT_TRUE(page.m_edit->hasFocus());
}
