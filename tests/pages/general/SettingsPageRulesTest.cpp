// The rules of the audio, zone and channel, display, time and GPS pages,
// tested without widgets.
#include "pages/general/GpsRules.h"
#include "model/GeneralSettingsFields.h"
#include "pages/general/SettingsRules.h"
#include "pages/general/ZoneChoiceRules.h"

#include "model/MachineData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Seconds split into minutes and seconds and never into hours, so 7204 gives 120 x 60 + 4 and
// reads "120 M, 4 S". Minutes split into hours and minutes, so 1590 gives 26 x 60 + 30. A part
// that is zero is dropped, except that zero seconds still read "0 S".
TEST(GpsRulesTest, DurationTexts)
{
    struct Case
    {
        bool minutes;
        int value;
        const char16_t* text;
    };
    const Case cases[] = {
        {false, 0, u"0 S"},    {false, 59, u"59 S"},          {false, 60, u"1 M"},
        {false, 90, u"1 M, 30 S"}, {false, 7204, u"120 M, 4 S"}, {false, 7200, u"120 M"},
        {true, 11, u"11 M"},   {true, 60, u"1 H"},            {true, 70, u"1 H, 10 M"},
        {true, 1590, u"26 H, 30 M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.minutes ? GpsRules::MinutesText(c.value) : GpsRules::SecondsText(c.value), c.text);
    }
}

// Checks each list by its length and both ends, which catches a lost or doubled step. The report
// interval lists rise by 6 seconds: 10 + 1199 x 6 = 7204 s is "120 M, 4 S", and 6 + 1199 x 6 =
// 7200 s is "120 M".
TEST(GpsRulesTest, ListLengthsAndEnds)
{
    struct Case
    {
        std::vector<std::u16string> texts;
        std::size_t size;
        const char16_t* first;
        const char16_t* last;
    };
    const Case cases[] = {
        {GpsRules::TimedReportTexts(), 128, u"30 S", u"26 H, 30 M"},
        {GpsRules::MinimumIntervalTexts(), 127, u"1 S", u"1 H, 3 M"},
        {GpsRules::ReportDelayTexts(), 128, u"0 S", u"1 H, 27 M"},
        {GpsRules::ReportIntervalTexts(true), 1200, u"10 S", u"120 M, 4 S"},
        {GpsRules::ReportIntervalTexts(false), 1200, u"6 S", u"120 M"},
    };
    for (const Case& c : cases) {
        // The label takes just the first character of the text, enough to tell a failing row apart
        // roughly.
        SCOPED_TRACE(std::string(c.first, c.first + 1));
        // Stops the test on a wrong length, since front() and back() must not be called on an
        // empty vector.
        ASSERT_EQ(c.texts.size(), c.size);
        EXPECT_EQ(c.texts.front(), c.first);
        EXPECT_EQ(c.texts.back(), c.last);
    }
    // The joins between the groups of the timed report list.
    const std::vector<std::u16string> timed = GpsRules::TimedReportTexts();
    // Index 19 is the twentieth half-minute step, 20 x 30 s = 10 M; the next entry is already a
    // whole minute later. From 10 H at index 94, the 33 places left up to index 127 fit steps of
    // 30 minutes: 600 + 33 x 30 = 1590 minutes, the last entry.
    EXPECT_EQ(timed[19], u"10 M");
    EXPECT_EQ(timed[20], u"11 M");
    EXPECT_EQ(timed[40], u"40 M");
    EXPECT_EQ(timed[94], u"10 H");
    EXPECT_EQ(GpsRules::ReportIntervalTexts(true)[1], u"16 S");
    EXPECT_EQ(GpsRules::ReportIntervalTexts(false)[1], u"12 S");
}

// Covers the three conversions of the distance: the text left in the box, one step of the arrows,
// and the number that is stored. The box works in whole distances and the store in hundreds.
TEST(GpsRulesTest, DistanceTrigger)
{
    struct Leave
    {
        bool off;
        const char16_t* text;
        int shown;
    };
    // Leaving the box rounds down to a whole hundred and caps at 10000, so 9999 becomes 9900 and
    // 99999 becomes 10000. Below 100, or with text that is no number, the result is 0, which
    // stands for off.
    const Leave leaves[] = {
        {true, u"Off", 0}, {false, u"150", 100}, {false, u"101", 100}, {false, u"9999", 9900}, {false, u"99", 0}, {false, u"0", 0},
        {false, u"abc", 0}, {false, u"99999", 10000}, {false, u"10000", 10000},
    };
    for (const Leave& c : leaves)
        EXPECT_EQ(GpsRules::TriggerOnLeave(c.off, c.text), c.shown) << std::string(c.text, c.text + 1);

    struct Step
    {
        int value;
        bool up;
        int next;
    };
    // A step adds or takes 100 without rounding first, so 150 goes to 250. The range is a ring
    // through 0: up from 10000 gives 0, and so does up from 9950, because 10050 is past the end;
    // down from 0 gives 10000.
    const Step steps[] = {
        {0, true, 100}, {10000, true, 0}, {0, false, 10000}, {150, true, 250}, {100, false, 0}, {9950, true, 0},
    };
    for (const Step& c : steps)
        EXPECT_EQ(GpsRules::TriggerStep(c.value, c.up), c.next) << c.value << (c.up ? " up" : " down");

    // Storing divides by 100 and drops the remainder, so 150 is stored as 1. It does not cap: that
    // happens when the box is left.
    EXPECT_EQ(GpsRules::TriggerStored(150), 1);
    EXPECT_EQ(GpsRules::TriggerStored(10000), 100);
    EXPECT_EQ(GpsRules::TriggerStored(0), 0);
    EXPECT_EQ(GpsRules::TriggerStored(15000), 150);  // a stored 150 shown, not left, goes back unchanged
}

TEST(GpsRulesTest, IdentifiersReadAsSigned32BitNumbers)
{
    struct Case
    {
        const char16_t* text;
        std::int32_t value;
    };
    // Empty text and text that is no number read as 0, and a number above the range takes the
    // largest value instead of wrapping. The smallest value is written as -2147483647 - 1 because
    // 2147483648 does not fit a 32-bit int literal.
    const Case cases[] = {
        {u"123", 123}, {u"-10", -10}, {u"", 0}, {u"x", 0},
        {u"2147483647", 2147483647}, {u"9999999999", 2147483647}, {u"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GpsRules::ReadSignedId(c.text), c.value) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}

TEST(ZoneChoiceRulesTest, ModesAndConflicts)
{
    struct Mode
    {
        int index;
        bool a;
        bool b;
    };
    // The index works as two bits: bit 0 turns pair A on and bit 1 pair B, so 3 turns on both.
    for (const Mode& m : {Mode{0, false, false}, Mode{1, true, false}, Mode{2, false, true}, Mode{3, true, true}}) {
        const ZoneChoiceRules::MODE_VIEW view = ZoneChoiceRules::ModeView(m.index);
        EXPECT_EQ(view.pairA, m.a) << m.index;
        EXPECT_EQ(view.pairB, m.b) << m.index;
    }
    struct Conflict
    {
        int zone;
        int channel;
        const char16_t* text;
        const char16_t* other;
        bool refused;
    };
    // Channels clash by name, not by number. A clash needs a zone and a channel that are both
    // chosen and a name other than the text for none, so two pairs showing "Off" do not refuse
    // each other, even at channel 2.
    const Conflict conflicts[] = {
        {1, 1, u"Beta", u"Beta", true},  {1, 1, u"Beta", u"Alpha", false}, {0, 1, u"Beta", u"Beta", false},
        {1, 0, u"Off", u"Off", false},   {1, 2, u"Off", u"Off", false},
    };
    for (const Conflict& c : conflicts)
        EXPECT_EQ(ZoneChoiceRules::SameChannelInBothPairs(c.zone, c.channel, c.text, c.other, u"Off"), c.refused);
}

TEST(ZoneChoiceRulesTest, ZonesAndTheirChannelMembers)
{
    auto md = std::make_unique<CMachineData>();
    md->SetDefaults();
    // A zone is in use while this byte is 0, so writing 1 takes all the zones out of use before
    // the test puts its own back.
    for (ZONE_DATA& z : md->m_Zones)
        z.in_use = 1;
    // Zone and channel numbers count from 1 and records from 0: record 2 is zone 3, and channel 5
    // is record 4 below.
    ZONE_DATA& three = md->m_Zones[2];
    three.in_use = 0;
    std::fill(std::begin(three.name), std::end(three.name), char16_t{0});
    std::copy_n(u"Three", 5, three.name);
    std::fill(std::begin(three.members), std::end(three.members), std::uint16_t{0xFFFF});
    three.members[0] = 5;
    three.members[1] = 0;     // no channel
    three.members[2] = 8200;  // a trunking member
    three.members[3] = 9;
    std::fill(std::begin(md->m_Channels[4].name), std::end(md->m_Channels[4].name), char16_t{0});
    std::copy_n(u"Five", 4, md->m_Channels[4].name);
    // Zone record 255 in use is not offered: its number is the zone of none
    // (once offered, a choice of it was stored as none).
    md->m_Zones[254].in_use = 0;
    const auto zones = ZoneChoiceRules::ZonesInUse(*md);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].text, u"Three");
    EXPECT_EQ(zones[0].data, 3);
    // The members 0 and 8200 are passed over and the rest keep their order, so places 0 and 3 of
    // the zone become the two entries, with the channel number as their data.
    const auto channels = ZoneChoiceRules::ZoneChannels(*md, 3);
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].data, 5);
    EXPECT_EQ(channels[0].text, u"Five");
    EXPECT_EQ(channels[1].data, 9);
    EXPECT_TRUE(ZoneChoiceRules::ZoneChannels(*md, 2).empty());
    EXPECT_TRUE(ZoneChoiceRules::ZoneChannels(*md, 255).empty());

    GENERAL_SETTINGS_DATA& gs = md->m_GeneralSettings;
    gs.zone_a = 3;
    gs.channel_a = 0xFFFF;
    gs.zone_b = 3;
    gs.channel_b = 5;
    gs.zone_c = 1;
    gs.channel_c = 0xFFFF;
    // Pairs A and C have a zone but no channel and lose the zone; pair B has channel 5 and keeps
    // it.
    ZoneChoiceRules::ClearZonesWithoutChannel(gs);
    EXPECT_EQ((std::vector<int>{gs.zone_a, gs.zone_b, gs.zone_c}), (std::vector<int>{255, 3, 255}));

    // The write-back repair: a pair the page shows as none is written as none;
    // a zone in use with one of its channels is kept.
    struct Case
    {
        int zone, channel;
        int repairedZone, repairedChannel;
    };
    const Case cases[] = {
        {3, 5, 3, 5},            // a channel of its zone
        {3, 9, 3, 9},
        {3, 7, 255, 0xFFFF},     // the zone no longer holds it
        {3, 8200, 255, 0xFFFF},  // a trunking member is no channel
        {3, 0, 255, 0xFFFF},     // a member place of 0 is none
        {2, 5, 255, 0xFFFF},     // a zone not in use
        {255, 5, 255, 0xFFFF},   // no zone
        {3, 0xFFFF, 255, 0xFFFF},
        {255, 0xFFFF, 255, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zone) + "/" + std::to_string(c.channel));
        // Pairs A and C are set to valid choices, so pair B is the one pair the repair may touch,
        // and the return value depends on it alone.
        gs.zone_a = 3;
        gs.channel_a = 5;
        gs.zone_b = static_cast<std::uint8_t>(c.zone);
        gs.channel_b = static_cast<std::uint16_t>(c.channel);
        gs.zone_c = 3;
        gs.channel_c = 9;
        const GENERAL_SETTINGS_DATA before = gs;
        EXPECT_EQ(ZoneChoiceRules::RepairPairs(*md, gs), c.repairedZone != c.zone || c.repairedChannel != c.channel);
        EXPECT_EQ(gs.zone_b, c.repairedZone);
        EXPECT_EQ(gs.channel_b, c.repairedChannel);
        // The expected record is the one from before with pair B taken from the result. Comparing
        // the whole bytes then finds a change anywhere else in the record.
        GENERAL_SETTINGS_DATA expected = before;
        expected.zone_b = gs.zone_b;
        expected.channel_b = gs.channel_b;
        EXPECT_EQ(std::memcmp(&expected, &gs, sizeof gs), 0) << "no other byte changes";
        // A repaired record needs no further repair, so a second call must report no change.
        EXPECT_FALSE(ZoneChoiceRules::RepairPairs(*md, gs));
    }
}

TEST(SettingsRulesTest, ListEntriesOfStoredValues)
{
    struct Case
    {
        int (*rule)(int);
        int stored;
        int shown;
    };
    using GS = GENERAL_SETTINGS_DATA;
    // A lambda without captures converts to a plain function pointer, so these two fit the table
    // beside the named rules. The two fields differ in their facts: 0 is an entry for the first
    // but is shown as 1 for the second.
    const auto first = [](int stored) { return SettingsRules::AudioChoiceShown(FieldFacts<&GS::audio_choice_a>(), stored); };
    const auto second = [](int stored) { return SettingsRules::AudioChoiceShown(FieldFacts<&GS::audio_choice_b>(), stored); };
    // A value without an entry goes to a fixed or near one: 12 shows 1 and a backlight time of 15
    // shows 30. The 12-hour rule takes 12 away from noon on, so 15 gives 3 and 12 gives 0. The
    // display time divides by 5, so 30 is entry 6.
    const Case cases[] = {
        {first, 12, 1}, {first, 9, 9}, {first, 0, 0}, {second, 0, 1}, {second, 4, 4}, {second, 12, 1},
        {SettingsRules::BacklightTimeShown, 15, 30},
        {SettingsRules::BacklightTimeShown, 60, 60}, {SettingsRules::BacklightTimeShown, 5, 5},
        {SettingsRules::HourFor12HourClock, 15, 3}, {SettingsRules::HourFor12HourClock, 12, 0},
        {SettingsRules::HourFor12HourClock, 11, 11}, {SettingsRules::DisplayTimeEntry, 30, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rule(c.stored), c.shown) << c.stored;
}

TEST(SettingsRulesTest, AnAlarmRowThatIsOffShowsZeros)
{
    // All the fields are non-zero here, so a field that the rule failed to clear for the row that
    // is off would show.
    const SettingsRules::ALARM_ROW on{.on = true, .mode = 3, .hour = 7, .minute = 30, .period = 1, .name = u"Up"};
    const SettingsRules::ALARM_ROW kept = SettingsRules::ApplyAlarmRow(on);
    EXPECT_EQ(kept.hour, 7);
    EXPECT_EQ(kept.name, u"Up");
    SettingsRules::ALARM_ROW off = on;
    off.on = false;
    const SettingsRules::ALARM_ROW cleared = SettingsRules::ApplyAlarmRow(off);
    EXPECT_EQ((std::vector<int>{cleared.mode, cleared.hour, cleared.minute, cleared.period}),
              (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(cleared.name.empty());
}

} // namespace
