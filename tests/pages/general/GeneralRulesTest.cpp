// The pure rules of the general settings pages.
#include "pages/general/GeneralRules.h"

#include "model/MachineData.h"
#include "model/Records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace GeneralRules;

TEST(GeneralRulesTest, IpTextsReadAsFourFieldsBlankAsZero)
{
    struct Case
    {
        std::u16string text;
        bool ok;
        std::array<std::uint8_t, 4> bytes;
    };
    const Case cases[] = {
        {u"192.168.1.100", true, {192, 168, 1, 100}},
        {u"255.255.255.254", true, {255, 255, 255, 254}},
        {u"", true, {0, 0, 0, 0}},
        {u"...", true, {0, 0, 0, 0}},
        {u"10..3.", true, {10, 0, 3, 0}},
        {u"10", true, {10, 0, 0, 0}},
        {u"256.1.1.1", false, {}},
        {u"1.2.3.4.5", false, {}},
        {u"1.a.3.4", false, {}},
        {u"0001.2.3.4", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const auto parsed = ParseIp(c.text);
        // Fatal, because the comparison below dereferences the optional, which is empty for
        // refused texts.
        ASSERT_EQ(parsed.has_value(), c.ok);
        if (c.ok)
            EXPECT_EQ(*parsed, c.bytes);
    }
    const std::uint8_t bytes[4] = {192, 168, 0, 1};
    EXPECT_EQ(IpText(bytes), u"192.168.0.1");
}

TEST(GeneralRulesTest, VibrateOffClearsTheOptionsOnKeepsThem)
{
    VIBRATE_STATE on{.on = true, .options = {true, false, true, true}};
    EXPECT_EQ(ApplyVibrate(on).options, on.options);
    // Switching vibrate off clears the four options in the returned state, so they cannot be
    // recovered from it when vibrate is switched on again.
    VIBRATE_STATE off{.on = false, .options = {true, true, false, true}};
    EXPECT_EQ(ApplyVibrate(off).options, (std::array<bool, 4>{}));
}

TEST(GeneralRulesTest, VibrateRepairWritesTheOptionsOfVibrateOffAsZero)
{
    struct Case
    {
        std::array<std::uint8_t, 5> flags;    // vibrate, options 1..4
        std::array<std::uint8_t, 5> repaired;
    };
    // Any vibrate value other than 0 tested here counts as on, 0xFF included, and then even an odd
    // option value such as 7 is left as it is.
    const Case cases[] = {
        {{0, 1, 0, 0xFF, 0}, {0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {{1, 1, 0, 1, 1}, {1, 1, 0, 1, 1}},
        {{0xFF, 0, 7, 0, 1}, {0xFF, 0, 7, 0, 1}},
    };
    for (const Case& c : cases) {
        GENERAL_SETTINGS_DATA gs;
        // The non-zero pattern makes a stray write of 0 to another field show up in the memcmp
        // below.
        std::memset(&gs, 0x5A, sizeof gs);
        std::uint8_t* fields[5] = {&gs.vibrate_flag_1, &gs.vibrate_flag_2, &gs.vibrate_flag_3, &gs.vibrate_flag_4,
                                   &gs.vibrate_flag_5};
        for (std::size_t i = 0; i < 5; ++i)
            *fields[i] = c.flags[i];
        GENERAL_SETTINGS_DATA expected = gs;
        std::uint8_t* expectedFields[5] = {&expected.vibrate_flag_1, &expected.vibrate_flag_2,
                                           &expected.vibrate_flag_3, &expected.vibrate_flag_4,
                                           &expected.vibrate_flag_5};
        for (std::size_t i = 0; i < 5; ++i)
            *expectedFields[i] = c.repaired[i];
        // The return value tells whether something was changed, so an already zeroed record gives
        // false.
        EXPECT_EQ(RepairVibrate(gs), c.flags != c.repaired);
        EXPECT_EQ(std::memcmp(&gs, &expected, sizeof gs), 0) << "only the options change";
        // A second run finds nothing left to repair.
        EXPECT_FALSE(RepairVibrate(gs));
    }
}

TEST(GeneralRulesTest, VoxClickOnTurnsTheThirdOptionOnLoadAndOffKeepIt)
{
    struct Case
    {
        VOX_STATE state;
        bool clicked;
        VOX_VIEW view;
    };
    // The same state gives different results by cause: with vox on, a click sets option 3, while
    // without one, as on load, the stored false survives. With vox off the options are disabled
    // but option 3 keeps its value, even after a click.
    const Case cases[] = {
        {{.on = true, .option3 = false}, true, {.optionsEnabled = true, .option3 = true}},
        {{.on = true, .option3 = false}, false, {.optionsEnabled = true, .option3 = false}},
        {{.on = false, .option3 = true}, true, {.optionsEnabled = false, .option3 = true}},
        {{.on = false, .option3 = false}, true, {.optionsEnabled = false, .option3 = false}},
    };
    for (const Case& c : cases) {
        const VOX_VIEW v = ApplyVox(c.state, c.clicked);
        EXPECT_EQ(v.optionsEnabled, c.view.optionsEnabled);
        EXPECT_EQ(v.option3, c.view.option3);
    }
}

