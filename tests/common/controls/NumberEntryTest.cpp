/*
 * Checks how free text in an edit field is turned into a number that a spin or a range allows.
 * Most tests run a table: a case puts its text into a fresh edit, calls one of the validating
 * functions and compares the text left behind. The decimal separator is global state in g_UfApp,
 * so tests that depend on it hold a SeparatorScope while they run. The last test calls the
 * parsing, scaling and formatting helpers directly, without any widget.
 */
#include "common/controls/NumberEntry.h"

#include "common/UfApp.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"

#include <gtest/gtest.h>

#include <QSpinBox>
#include <QTest>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Holds the global decimal separator at a given value for as long as the object lives. The
// destructor puts the old value back even when a failed ASSERT leaves the test early, so one case
// cannot change the separator for the next.
class SeparatorScope
{
public:
    // The old value is read in the initialiser, before the body overwrites it.
    explicit SeparatorScope(char16_t separator)
        : m_saved(g_UfApp.ToneDecimalSeparator())
    {
        g_UfApp.SetToneDecimalSeparator(separator);
    }
    ~SeparatorScope() { g_UfApp.SetToneDecimalSeparator(m_saved); }

private:
    char16_t m_saved;
};

// The user types into an empty buddy edit. A number spin's buddy refuses a
// text that cannot be a number of its range (a letter, a minus without
// negative values): those characters are not typed, and the text is then
// set as the program sets one, so that its validation is checked all the
// same.
void Type(CSubEdit& edit, const char* text, bool refused = false)
{
    edit.clear();
    QTest::keyClicks(&edit, QString::fromUtf8(text));
    if (refused) {
        // Proves that the edit really turned something away: for "-1" in 0..10 the minus must be
        // missing. Without this check a buddy that accepts everything would pass unnoticed.
        EXPECT_NE(edit.text(), QString::fromUtf8(text)) << "refused as typed";
        edit.setText(QString::fromUtf8(text));
    }
    // A case only means something if validation starts from exactly this text. The ASSERT leaves
    // only this helper, so the caller still goes on to validate and compare.
    ASSERT_EQ(edit.text(), QString::fromUtf8(text));
}

} // namespace

// One table for number spins and list spins in snap modes 0, 1 and 2.
TEST(NumberEntryTest, ValidateSpinBuddyTable)
{
    struct Case
    {
        const char* name;
        char16_t separator;
        // Number mode when `list` is empty.
        double min, max, step;
        // Text that matches no entry falls back to the first entry in mode 0, so "9" in the Off
        // list gives "Off". Blanks, leading zeros and a trailing unit are ignored in the search: "
        // 02 " finds "2" and "3 W" finds "3".
        std::vector<const char16_t*> list;
        // Used by list spins when no entry matches. Mode 1 takes the first entry not below the
        // number: 15 in 10, 20, 30 gives 20. Mode 2 takes the first entry not above it: 15 in 30,
        // 20, 10 gives 10. Both take the last entry if none fits, as 35 does in mode 1 with 30. A
        // match comes first in every mode, so 10 in the falling list stays 10 in mode 1 although
        // 30 comes earlier.
        int mode;
        const char* typed;
        const char* expected;
    };
    using L = std::vector<const char16_t*>;
    const L offList = {u"Off", u"1", u"2", u"3"};
    const L oneToEight = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"};
    const L rising = {u"10", u"20", u"30"};
    const L falling = {u"30", u"20", u"10"};
    const L halves = {u"0.5", u"1.0", u"1.5"};
    const L halvesComma = {u"0,5", u"1,0", u"1,5"};
    // A zero entry has its own edge cases: "000" and an emptied field stay as they are, while "-0"
    // matches nothing and becomes the first entry, "0".
    const L withZero = {u"0", u"1", u"2"};
    // Number spins cut toward zero to a multiple of the step: 3.4 / 0.25 is 13.6, cut to 13,
    // giving 3.25. The step also fixes the decimals shown, so the maximum 10 reads "10.00". A
    // multiple outside the range is replaced by the nearest one inside: with 5..100 and step 10, 7
    // would be cut to 0 and becomes 10. The limits themselves stay even if they are no multiple,
    // as 5 does.
    const Case cases[] = {
        {"quarter: rounded down", u'.', 0, 10, 0.25, {}, 0, "3.4", "3.25"},
        {"quarter: above the maximum", u'.', 0, 10, 0.25, {}, 0, "12", "10.00"},
        {"quarter: below the minimum", u'.', 0, 10, 0.25, {}, 0, "-1", "0.00"},
        {"quarter: emptied", u'.', 0, 10, 0.25, {}, 0, "", "0.00"},
        {"quarter: not a number", u'.', 0, 10, 0.25, {}, 0, "abc", "0.00"},
        {"quarter: comma", u',', 0, 10, 0.25, {}, 0, "3,4", "3,25"},
        {"quarter: dot read under comma", u',', 0, 10, 0.25, {}, 0, "3.4", "3,25"},
        {"whole: fraction cut", u'.', 0, 10, 1, {}, 0, "3.9", "3"},
        {"whole: above the maximum", u'.', 0, 10, 1, {}, 0, "12", "10"},
        {"tenths: cut to the step", u'.', 288.5, 3106, 0.1, {}, 0, "300.04", "300.0"},
        {"tenths: comma", u',', 288.5, 3106, 0.1, {}, 0, "300,04", "300,0"},
        {"tenths: minimum", u'.', 288.5, 3106, 0.1, {}, 0, "100", "288.5"},
        {"hundredths: 0.29 stays", u'.', 0, 1, 0.01, {}, 0, "0.29", "0.29"},
        {"eighths: three decimals", u'.', 0, 10, 0.125, {}, 0, "3.3", "3.250"},
        // Rounding never leaves the range.
        {"5..100/10: 7 rounds up to 10", u'.', 5, 100, 10, {}, 0, "7", "10"},
        {"5..100/10: the minimum stays", u'.', 5, 100, 10, {}, 0, "5", "5"},
        {"5..100/10: below clamps", u'.', 5, 100, 10, {}, 0, "4", "5"},
        {"5..100/10: emptied", u'.', 5, 100, 10, {}, 0, "", "5"},
        {"5..100/10: 57 down to 50", u'.', 5, 100, 10, {}, 0, "57", "50"},
        {"-10..-2/4: -3 rounds down to -4", u'.', -10, -2, 4, {}, 0, "-3", "-4"},
        {"-10..-2/4: the maximum stays", u'.', -10, -2, 4, {}, 0, "-2", "-2"},
        {"-10..-2/4: -7 toward 0", u'.', -10, -2, 4, {}, 0, "-7", "-4"},
        // List spins.
        {"Off list: entry kept", u'.', 0, 0, 0, offList, 0, "2", "2"},
        {"Off list: blanks and zero cut", u'.', 0, 0, 0, offList, 0, " 02 ", "2"},
        {"Off list: unknown number", u'.', 0, 0, 0, offList, 0, "9", "Off"},
        {"Off list: emptied", u'.', 0, 0, 0, offList, 0, "", "Off"},
        {"Off list: word kept", u'.', 0, 0, 0, offList, 0, "Off", "Off"},
        {"Off list: case-sensitive", u'.', 0, 0, 0, offList, 0, "off", "Off"},
        {"Off list: number and unit", u'.', 0, 0, 0, offList, 0, "3 W", "3"},
        {"1..8 mode 0: 4.5", u'.', 0, 0, 0, oneToEight, 0, "4.5", "4"},
        {"1..8 mode 1: 4.5", u'.', 0, 0, 0, oneToEight, 1, "4.5", "4"},
        {"1..8 mode 2: 4.5", u'.', 0, 0, 0, oneToEight, 2, "4.5", "4"},
        {"rising mode 1: 15", u'.', 0, 0, 0, rising, 1, "15", "20"},
        {"rising mode 1: 5", u'.', 0, 0, 0, rising, 1, "5", "10"},
        {"rising mode 1: 35 takes the last", u'.', 0, 0, 0, rising, 1, "35", "30"},
        {"rising mode 1: 15,5 comma", u',', 0, 0, 0, rising, 1, "15,5", "20"},
        {"falling mode 1: exact entry wins", u'.', 0, 0, 0, falling, 1, "10", "10"},
        {"falling mode 2: 15", u'.', 0, 0, 0, falling, 2, "15", "10"},
        {"falling mode 2: 35", u'.', 0, 0, 0, falling, 2, "35", "30"},
        {"falling mode 2: 5 takes the last", u'.', 0, 0, 0, falling, 2, "5", "10"},
        {"rising mode 2: exact entry wins", u'.', 0, 0, 0, rising, 2, "30", "30"},
        {"rising mode 0: unknown", u'.', 0, 0, 0, rising, 0, "15", "10"},
        {"halves mode 0: 0.7", u'.', 0, 0, 0, halves, 0, "0.7", "0.5"},
        {"halves mode 0: 0,7 comma", u',', 0, 0, 0, halvesComma, 0, "0,7", "0,5"},
        {"halves mode 0: entry kept", u'.', 0, 0, 0, halves, 0, "1.5", "1.5"},
        {"halves mode 2: entry kept", u'.', 0, 0, 0, halves, 2, " 1.0 ", "1.0"},
        {"Off list: word with blanks", u'.', 0, 0, 0, offList, 0, " Off ", "Off"},
        {"zero entry: 000 matches and stays", u'.', 0, 0, 0, withZero, 0, "000", "000"},
        {"zero entry: 000 mode 1", u'.', 0, 0, 0, withZero, 1, "000", "000"},
        {"zero entry: emptied", u'.', 0, 0, 0, withZero, 2, "", ""},
        {"zero entry: -0 is no entry", u'.', 0, 0, 0, withZero, 0, "-0", "0"},
        {"empty list: unchanged", u'.', 0, 0, 0, {}, 0, "abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeparatorScope scope(c.separator);
        // Declared before the spin, so it is destroyed after it and the buddy outlives the spin
        // that refers to it.
        CSubEdit edit;
        CSubSpin spin;
        spin.SetBuddy(&edit);
        // An empty list normally marks a number spin. The one case for a list spin without entries
        // is told apart by the start of its name, so renaming it would send it down the SetRange
        // path with a range of zeros.
        const bool emptyList = std::string(c.name).rfind("empty list", 0) == 0;
        if (c.list.empty() && !emptyList) {
            ASSERT_EQ(spin.SetRange(c.min, c.max, c.step), 0);
        } else {
            for (const char16_t* entry : c.list)
                spin.AddListValue(entry);
        }
        const QString typed = QString::fromUtf8(c.typed);
        const bool numberSpin = c.list.empty() && !emptyList;
        // Works out from the case whether the buddy will turn the text away: "-1" with a minimum
        // of 0 is refused, "-3" in -10..-2 is not. The empty text is ruled out first because
        // front() needs at least one character.
        const bool refused = numberSpin && !typed.isEmpty() &&
                             ((typed.startsWith(QLatin1Char('-')) && c.min >= 0) || typed.front().isLetter());
        Type(edit, c.typed, refused);
        ValidateSpinBuddy(&edit, &spin, c.mode);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected));
    }
}

TEST(NumberEntryTest, ClampEditValueTable)
{
    struct Case
    {
        int min, max, step;
        const char* typed;
        const char* expected;
    };
    // The number is clamped first and then cut toward zero to a multiple of the step: -7 with step
    // 4 gives -4, but 12 is clamped to 10 and stays there although 10 is no multiple of 4. Reading
    // stops at the first character that is not part of the number, so " +9 units" counts as 9 and
    // gives 8. A number too long for any integer type acts as a very large one.
    const Case cases[] = {
        {-10, 10, 4, "-7", "-4"},
        {-10, 10, 4, "7", "4"},
        {-10, 10, 4, "8", "8"},
        {-10, 10, 4, "12", "10"},  // clamped, not rounded
        {-10, 10, 4, "-12", "-10"},
        {-10, 10, 4, "abc", "0"},
        {-10, 10, 4, " +9 units", "8"},
        {-10, 10, 4, "99999999999999999999", "10"},
        {-10, 10, 0, "7", "7"},    // no step: clamp only
        {5, 100, 10, "7", "10"},   // never below the minimum
        {5, 100, 10, "5", "5"},
        {5, 100, 10, "15", "10"},
        {5, 8, 10, "7", "7"},      // no multiple of the step in the range
        {-10, -2, 4, "-3", "-4"},  // never above the maximum
        {-10, -2, 4, "-2", "-2"},
        {INT_MIN, INT_MAX, 1, "-2147483648", "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.min) + ".." +
                     std::to_string(c.max) + " step " + std::to_string(c.step));
        CSubEdit edit;
        // This edit belongs to no spin, so nothing is refused and even "abc" goes in as typed.
        Type(edit, c.typed);
        ClampEditValue(&edit, c.min, c.max, c.step);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected));
    }
}

TEST(NumberEntryTest, RoundSpinEditValueUsesTheStepsDecimals)
{
    struct Case
    {
        double min, max, step;
        const char* typed;
        const char* expected;
    };
    // 1.01 / 0.00625 is 161.6, cut to 161, which is 1.00625 and needs the step's five decimals.
    // -0.05 is cut to zero and must not keep its minus. Exponents are read, and 1e999, too large
    // for a double, still counts as above the maximum.
    const Case cases[] = {
        {0, 10, 0.25, "3.4", "3.25"},
        {0, 10, 0.5, "9.99", "9.5"},
        {0, 100, 0.00625, "1.01", "1.00625"},
        {-5, 5, 0.1, "-2.37", "-2.3"},
        {-5, 5, 0.1, "-0.05", "0.0"},
        {0, 3106, 1, "1e3", "1000"},
        {0, 10, 0.25, "1e999", "10.00"},
    };
    // The table is written with dots. Typed and expected text are both converted, so every case
    // also runs with the comma.
    for (char16_t separator : {u'.', u','}) {
        SeparatorScope scope(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " separator " + char(separator));
            CSubEdit edit;
            QString typed = QString::fromLatin1(c.typed);
            typed.replace(u'.', QChar(separator));
            edit.setText(typed);
            RoundSpinEditValue(&edit, c.min, c.max, c.step);
            QString expected = QString::fromLatin1(c.expected);
            expected.replace(u'.', QChar(separator));
            EXPECT_EQ(edit.text(), expected);
        }
    }
}

TEST(NumberEntryTest, ClampEditToSpinRangeUsesTheSpinBox)
{
    QSpinBox spin;
    spin.setRange(-10, 10);
    spin.setSingleStep(4);
    CSubEdit edit;
    // An empty field counts as 0, which this range contains, so it becomes "0" and not the
    // minimum.
    for (auto [typed, expected] : {std::pair{"-7", "-4"}, {"50", "10"}, {"", "0"}, {"8", "8"}}) {
        SCOPED_TRACE(typed);
        Type(edit, typed);
        ClampEditToSpinRange(&edit, &spin);
        EXPECT_EQ(edit.text(), QString::fromLatin1(expected));
    }
    // Null arguments change nothing.
    edit.setText("77");
    ClampEditToSpinRange(&edit, nullptr);
    ValidateSpinBuddy(&edit, nullptr, 0);
    ClampEditToSpinRange(nullptr, &spin);
    // 77 lies outside -10..10, so a clamp made in spite of the null argument would have changed
    // it.
    EXPECT_EQ(edit.text(), "77");
}

TEST(NumberEntryTest, ValidatedSpinValueStepsOnFromTheRoundedValue)
{
    // The spin steps from what the user typed; the validation then rounds.
    CSubEdit edit;
    CSubSpin spin;
    spin.SetBuddy(&edit);
    ASSERT_EQ(spin.SetRange(0, 2550, 10), 0);
    Type(edit, "7");
    // The step is added to the typed 7 as it stands, giving 17. Validation then cuts 17 to 10, and
    // the step down from there lands on 0. Rounding before stepping would have shown 10 here.
    spin.OnDeltaPos(1);
    EXPECT_EQ(edit.text(), "17");
    ValidateSpinBuddy(&edit, &spin, 0);
    EXPECT_EQ(edit.text(), "10");
    spin.OnDeltaPos(-1);
    EXPECT_EQ(edit.text(), "0");
}

TEST(NumberEntryTest, NumberTextHelpers)
{
    using namespace NumberText;
    SeparatorScope scope(u',');
    EXPECT_EQ(LeadingInteger(" -42x"), -42);
    EXPECT_EQ(LeadingInteger("x42"), 0);
    // Numbers beyond the 64-bit range stop at its ends instead of wrapping round.
    EXPECT_EQ(LeadingInteger("-99999999999999999999"), LLONG_MIN);
    EXPECT_EQ(LeadingInteger("99999999999999999999"), LLONG_MAX);
    EXPECT_DOUBLE_EQ(LeadingDecimal("3,25 V"), 3.25);
    // The dot is read as well, although the separator is set to a comma.
    EXPECT_DOUBLE_EQ(LeadingDecimal("3.25"), 3.25);
    EXPECT_DOUBLE_EQ(LeadingDecimal(",5"), 0.5);
    EXPECT_DOUBLE_EQ(LeadingDecimal("-"), 0.0);
    // The C library's number parsing accepts the words "nan" and "inf"; here they must count as
    // text without a number.
    EXPECT_DOUBLE_EQ(LeadingDecimal("nan"), 0.0);
    EXPECT_DOUBLE_EQ(LeadingDecimal("inf"), 0.0);
    // An exponent sign without digits is not part of the number, so the 2 before it still counts.
    EXPECT_DOUBLE_EQ(LeadingDecimal("2e"), 2.0);
    EXPECT_DOUBLE_EQ(LeadingDecimal("1e-999"), 0.0);
    EXPECT_EQ(ScaleToUnits(300.04, 10), 3000);
    // In binary 0.29 * 100 comes out just below 29, so a plain cut would give 28. The scaling has
    // to allow for that error and still cut 3000.4 to 3000 in the line above.
    EXPECT_EQ(ScaleToUnits(0.29, 100), 29);
    EXPECT_EQ(ScaleToUnits(-0.29, 100), -29);
    // Converting 1e300 to a 64-bit integer directly would be undefined behaviour. The result is
    // held at a limit well below LLONG_MAX, which is about 9.2e18.
    EXPECT_EQ(ScaleToUnits(1e300, 10), 4000000000000000000LL);
    // The whole part is 0 and cannot carry the sign, so the minus has to be written separately.
    EXPECT_EQ(FormatUnits(-5, 2), "-0,05");
    EXPECT_EQ(FormatUnits(31060, 1), "3106,0");
    EXPECT_EQ(FormatUnits(-17, 0), "-17");
    // Trailing zeros do not count: 0.006250 needs five decimals, not six.
    EXPECT_EQ(StepDecimals(0.006250, 6), 5);
    EXPECT_EQ(StepDecimals(1.0, 6), 0);
    EXPECT_EQ(StepDecimals(0.1, 15), 1);
}
