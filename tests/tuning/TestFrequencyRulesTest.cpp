// The test frequency page's rules without widgets: reading a typed text,
// pulling it to the band and writing it back.
#include <gtest/gtest.h>

#include <QString>

#include "support/ScopedEnv.h"
#include "tuning/TuningFixture.h"
#include "tuning/TestFrequencyRules.h"

namespace {

using namespace TestFrequencyRules;

// A leading blank or plus sign is passed over, and reading stops at the first character that
// cannot belong to a number, so "412.5MHz" gives 412.5. Text with no number at its start gives
// 0.0, even when digits follow later, as in the last case.
TEST(TestFrequencyRules, ReadsTheNumberAtTheStart)
{
    const struct
    {
        const char16_t* text;
        double mhz;
    } cases[] = {
        {u"", 0.0},         {u"   ", 0.0},         {u"abc", 0.0},         {u"395", 395.0},
        {u"389.9", 389.9},  {u" 412.5", 412.5},    {u"412.5MHz", 412.5},  {u"+450", 450.0},
        {u"-3", -3.0},      {u"0.000001", 1e-6},   {u".5", 0.5},          {u"\u4e2d450", 0.0},
    };
    // char16_t text has no plain stream output here, so a failing case is told by the length of
    // its text.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ReadMhz(c.text), c.mhz) << std::u16string(c.text).size();
}

// The limits carry a margin of 10 on each side, ends included: with 400 to 470, both 390.0 and
// 480.0 stay. Beyond the margin the value goes to the band edge, not to the margin's edge, so
// 389.9 becomes 400.0 and 481.0 becomes 470.0.
TEST(TestFrequencyRules, TenMegahertzOutsideTheBandIsKept)
{
    const struct
    {
        double typed;
        double kept;
    } cases[] = {
        {395.0, 395.0}, {390.0, 390.0}, {389.9, 400.0}, {0.0, 400.0},  {475.0, 475.0},
        {480.0, 480.0}, {481.0, 470.0}, {430.0, 430.0}, {-5.0, 400.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ClampTyped(c.typed, 400.0, 470.0), c.kept) << c.typed;
}

// Empty and blank texts skip the clamp and give zero, while "abc" also reads as 0 but is clamped,
// which makes it 400.000000.
TEST(TestFrequencyRules, TypedCellTexts)
{
    EXPECT_EQ(TypedCellText(u"", 400.0, 470.0), u"0.000000");
    EXPECT_EQ(TypedCellText(u"  ", 400.0, 470.0), u"0.000000");
    EXPECT_EQ(TypedCellText(u"abc", 400.0, 470.0), u"400.000000");
    EXPECT_EQ(TypedCellText(u"481", 400.0, 470.0), u"470.000000");
    EXPECT_EQ(TypedCellText(u"433.0125", 400.0, 470.0), u"433.012500");
}

// Typed numbers under either decimal separator: the user's one and "." are
// read; a number that would leave digits behind is refused, never cut.
TEST(TestFrequencyRules, TypedTextsUnderTheUsersDecimalSeparator)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const struct
    {
        char16_t separator;
        const char16_t* typed;
        const char16_t* cell;   // null: refused
    } cases[] = {
        {u',', u"435,5", u"435.500000"},      {u',', u" 433,0125 ", u"433.012500"},
        {u',', u"435.5", u"435.500000"},      {u',', u"435", u"435.000000"},
        {u',', u"1.234,5", nullptr},          {u',', u"435,5,1", nullptr},
        {u',', u"435,5 MHz", u"435.500000"},  {u',', u"x450", u"400.000000"},
        {u'.', u"435.5", u"435.500000"},      {u'.', u"435,5", nullptr},
        {u'.', u"435.5.1", nullptr},          {u'.', u"435 5", nullptr},
        {u'.', u"4.355e2", u"435.500000"},    {u'.', u"", u"0.000000"},
    };
    // The environment names a comma locale in every case, yet with separator '.' the text "435,5"
    // must be refused: the separator set inside the loop decides.
    ScopedEnv user("LC_ALL", comma);
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString() + " with " + static_cast<char>(c.separator));
        const tuning_test::DecimalSeparatorScope separator(c.separator);
        const std::optional<std::u16string> cell = TypedCellText(c.typed, 400.0, 470.0);
        if (c.cell == nullptr) {
            EXPECT_FALSE(cell.has_value());
            // Reading alone must refuse the text too, so the refusal does not hang on the clamp or
            // the formatting.
            EXPECT_FALSE(ReadTypedMhz(c.typed).has_value());
        } else {
            ASSERT_TRUE(cell.has_value());
            EXPECT_EQ(*cell, c.cell);
        }
    }
}

// The seventh decimal is rounded, not cut: 136.0123456 ends in 346.
TEST(TestFrequencyRules, SixDecimalsWithAPoint)
{
    EXPECT_EQ(FormatMhz(395.0), u"395.000000");
    EXPECT_EQ(FormatMhz(0.0), u"0.000000");
    EXPECT_EQ(FormatMhz(136.0123456), u"136.012346");
}

} // namespace
