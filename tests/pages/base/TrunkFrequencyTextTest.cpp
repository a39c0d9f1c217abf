// MHz texts to the stored Hz of the trunking pages, and the computed
// frequency text those pages show.
#include "pages/base/PageHelpers.h"

#include "common/UfApp.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using PageHelpers::HzFrequencyText;
using PageHelpers::MhzTextToHz10;
using PageHelpers::MhzToHz10;

TEST(TrunkFrequencyText, TypedMhzIsCutToHertzThenRoundedToTenHertz)
{
    struct Case { const char* text; std::uint32_t hz; };
    const Case cases[] = {
        {"146.0123456", 146012350},   // 146012345.6 cut to 146012345, 5 Hz rounds up
        {"146.0000049", 146000000},   // 146000004 rounds down
        {"410.000016", 410000020},
        {"410.000014", 410000010},
        {"410.000015", 410000020},
        {"400", 400000000},
        {"", 0},
        {"abc", 0},
        {"-5", 0},                    // never wraps below 0
        {"99999", 4294967290u},       // never wraps above the dword
    };
    for (const Case& c : cases)
        EXPECT_EQ(MhzTextToHz10(QString::fromUtf8(c.text)), c.hz) << c.text;
    EXPECT_EQ(MhzToHz10(4294.967295), 4294967290u);
}

// The user's decimal separator for the life of the object.
struct SeparatorScope
{
    explicit SeparatorScope(char16_t c) : old(g_UfApp.ToneDecimalSeparator()) { g_UfApp.SetToneDecimalSeparator(c); }
    ~SeparatorScope() { g_UfApp.SetToneDecimalSeparator(old); }
    char16_t old;
};

TEST(TrunkFrequencyText, ComputedTextPutsTheSeparatorAfterTheThirdDigit)
{
    SeparatorScope point(u'.');
    EXPECT_EQ(HzFrequencyText(146012500), QStringLiteral("146.012500"));
    EXPECT_EQ(HzFrequencyText(66000000), QStringLiteral("066.000000"));
    EXPECT_EQ(HzFrequencyText(0), QStringLiteral("000.000000"));
}

TEST(TrunkFrequencyText, ComputedTextUsesTheUsersSeparator)
{
    SeparatorScope comma(u',');
    EXPECT_EQ(MhzTextToHz10(QStringLiteral("146,0125")), 146012500u);
    EXPECT_EQ(MhzTextToHz10(QStringLiteral("146.0125")), 146012500u);   // "." always reads
    EXPECT_EQ(HzFrequencyText(146012500), QStringLiteral("146,012500"));
    // A text shown with the comma reads back to the same Hz.
    EXPECT_EQ(MhzTextToHz10(HzFrequencyText(146012500)), 146012500u);
}

} // namespace
