// The test frequency page's rules without widgets: reading a typed text,
// pulling it to the band and writing it back.
#include <gtest/gtest.h>

#include "tuning/TestFrequencyRules.h"

namespace {

using namespace TestFrequencyRules;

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
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ReadMhz(c.text), c.mhz) << std::u16string(c.text).size();
}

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

TEST(TestFrequencyRules, TypedCellTexts)
{
    EXPECT_EQ(TypedCellText(u"", 400.0, 470.0), u"0.000000");
    EXPECT_EQ(TypedCellText(u"  ", 400.0, 470.0), u"0.000000");
    EXPECT_EQ(TypedCellText(u"abc", 400.0, 470.0), u"400.000000");
    EXPECT_EQ(TypedCellText(u"481", 400.0, 470.0), u"470.000000");
    EXPECT_EQ(TypedCellText(u"433.0125", 400.0, 470.0), u"433.012500");
}

TEST(TestFrequencyRules, SixDecimalsWithAPoint)
{
    EXPECT_EQ(FormatMhz(395.0), u"395.000000");
    EXPECT_EQ(FormatMhz(0.0), u"0.000000");
    EXPECT_EQ(FormatMhz(136.0123456), u"136.012346");
}

} // namespace
