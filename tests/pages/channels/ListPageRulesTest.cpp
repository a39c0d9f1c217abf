// The rules of the zone, scan list, roam list and leader priority call pages,
// run over tables of states without widgets.
#include "pages/channels/ChannelPageFixture.h"
#include "pages/channels/ListPageRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

using namespace channel_test;
namespace R = ListPageRules;

namespace {

// Table-driven checks of the ListPageRules functions, which take plain values and records, so no
// page is created. The first tests cover rules that depend only on their arguments: member limits,
// button states, scan priorities, and the parsing of levels and reset times. The later ones build
// a small configuration through ConfigScope and ask which channels and contacts are offered. The
// last one runs the roam list repair on whole records and compares the bytes. Channel references
// returned by the Put calls are written through afterwards to change the stored channel between
// checks.
TEST(ListPageRules, ZoneMemberLimitFromTheModelRows)
{
    struct Case
    {
        const char16_t* model;
        int band;
        int limit;
        bool offered;
    };
    // The band matters only for some models: QV465Id allows 128 members in band 3 but 16 in band
    // 2, while QV462Id stays at 16 even in band 3. The last row shows that the limit and the offer
    // are separate answers: a limit of 128 is still returned where zone lists are not offered.
    const Case cases[] = {
        {u"QV465", 0, 16, true},   {u"QV465", 3, 16, true},    {u"QV465Id", 3, 128, true},
        {u"QV465Id", 2, 16, true}, {u"QV435", 0, 16, true},    {u"QV405", 0, 16, true},
        {u"QV402", 0, 16, true},   {u"QV442", 0, 16, true},    {u"QV462Id", 3, 16, true},
        {u"QV005", 0, 128, true},  {u"QL665(E)", 0, 128, true}, {u"ZN395Q", 0, 128, true},
        {u"ECX6585", 0, 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.model).toStdString() + " " + std::to_string(c.band));
        // Find may return null. Such a model is then checked against a zeroed capability row, so
        // the rules must give a defined answer for it too.
        const MODEL_CAPS_DATA* row = ModelCaps::Find(c.model);
        const MODEL_CAPS_DATA none{};
        const MODEL_CAPS_DATA& caps = row != nullptr ? *row : none;
        EXPECT_EQ(R::ZoneMemberLimit(caps, c.band), c.limit);
        EXPECT_EQ(R::ZoneListsOffered(caps), c.offered);
    }
}

TEST(ListPageRules, ZoneButtons)
{
    struct Case
    {
        R::ZONE_BUTTON_STATE state;
        bool add, takeOut, up, down;
    };
    // Each state reads: zone on, number of members, channels left to add, member limit, selected
    // member row (-1 for none). With 3 members and row 1 selected both moves are possible; row 2
    // is the last, so only up remains, and a single member can move neither way. Take out needs a
    // member but no selection, as the last row shows.
    const Case cases[] = {
        {{false, 3, 5, 128, 1}, false, false, false, false},  // zone switched off
        {{true, 0, 5, 128, -1}, true, false, false, false},
        {{true, 16, 5, 16, 0}, false, true, false, true},     // full
        {{true, 3, 0, 128, 2}, false, true, true, false},     // nothing left to add
        {{true, 3, 4, 128, 1}, true, true, true, true},
        {{true, 1, 4, 128, 0}, true, true, false, false},
        {{true, 3, 4, 128, -1}, true, true, false, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const R::ZONE_BUTTONS b = R::ZoneButtons(cases[i].state);
        // The four flags are compared as one vector, so a failure prints the whole button state
        // and not just the first wrong flag.
        EXPECT_EQ((std::vector<bool>{b.add, b.takeOut, b.moveUp, b.moveDown}),
                  (std::vector<bool>{cases[i].add, cases[i].takeOut, cases[i].up, cases[i].down}));
    }
}

TEST(ListPageRules, PrioritiesResolveByItemData)
{
    const std::uint16_t members[] = {3, 7, 9};
    struct Case
    {
        std::optional<int> chosen;
        int mode, channel;
    };
    // No choice gives mode 0, the choice 0 gives mode 1, and a real member gives mode 2 with its
    // own number as the channel. In modes 0 and 1 the channel is 0xFFFF. Channel 4 is not among
    // the members, so it falls back to mode 0 like no choice at all.
    const Case cases[] = {{std::nullopt, 0, 0xFFFF}, {0, 1, 0xFFFF}, {7, 2, 7}, {9, 2, 9}, {4, 0, 0xFFFF}};
    for (const Case& c : cases) {
        const R::SCAN_PRIORITY p = R::ResolvePriority(c.chosen, members, 3);
        EXPECT_EQ(p.mode, c.mode);
        EXPECT_EQ(p.channel, c.channel);
    }
    // A member beyond the count does not count.
    EXPECT_EQ(R::ResolvePriority(9, members, 2).mode, 0);
}

TEST(ListPageRules, LevelsAndResetTimes)
{
    struct Level
    {
        std::u16string text;
        int a, b;
    };
    // Level A is held within -120 to -80 and level B within -80 to -60, so one text can give two
    // results: "-70" is too high for A and becomes -80, but B keeps it. Text that is not a number,
    // or is empty, gives the upper end of each range.
    const Level levels[] = {{u"-130", -120, -80}, {u"-100", -100, -80}, {u"-70", -80, -70},
                            {u"-59", -80, -60},   {u"x", -80, -60},     {u"", -80, -60}};
    for (const Level& l : levels) {
        SCOPED_TRACE(QString::fromStdU16String(l.text).toStdString());
        EXPECT_EQ(R::ClampLevelA(l.text), l.a);
        EXPECT_EQ(R::ClampLevelB(l.text), l.b);
    }
    struct Reset
    {
        std::u16string text;
        std::optional<int> stored;
    };
    // The stored value is twice the typed number, so "2.5" becomes 5 and "30" becomes 60. Spaces
    // around the number are ignored. Values out of range, such as 0.4 and 200, and text with
    // anything after the number give no value instead of a clamped one.
    const Reset resets[] = {{u"2.5", 5}, {u"0.5", 1}, {u"30", 60}, {u" 8.0 ", 16}, {u"0.4", std::nullopt},
                            {u"200", std::nullopt}, {u"", std::nullopt}, {u"1x", std::nullopt}};
    for (const Reset& r : resets) {
        SCOPED_TRACE(QString::fromStdU16String(r.text).toStdString());
        EXPECT_EQ(R::LeaderResetTime(r.text), r.stored);
    }
}

TEST(ListPageRules, OfferedChannelsAndTargets)
{
    ConfigScope config;
    config.ClearChannels();
    CHANNEL_DATA& digital = config.PutDigital(1, u"D");
    CHANNEL_DATA& analog = config.PutAnalog(2, u"A");
    CHANNEL_DATA free{};
    // A channel record filled with FF counts as unused, and the scan rule must refuse it whatever
    // the model.
    FillFF(free);
    const MODEL_CAPS_DATA& railway = *ModelCaps::Find(u"QV435");
    const MODEL_CAPS_DATA& other = *ModelCaps::Find(u"QV005");
    // The railway mark keeps a channel out of the scan list only when the model's own row asks for
    // it: the same record is refused for QV435 and offered for QV005.
    analog.railway = 1;
    EXPECT_FALSE(R::ScanOffered(analog, railway));
    EXPECT_TRUE(R::ScanOffered(analog, other));
    analog.railway = 0;
    EXPECT_TRUE(R::ScanOffered(analog, railway));
    EXPECT_TRUE(R::ScanOffered(digital, railway));
    EXPECT_FALSE(R::ScanOffered(free, other));

    digital.option3556 = 0;
    EXPECT_FALSE(R::RoamOffered(digital));
    digital.option3556 = 1;
    EXPECT_TRUE(R::RoamOffered(digital));
    // The option alone is not enough: an analog channel is refused even with it set.
    analog.option3556 = 1;
    EXPECT_FALSE(R::RoamOffered(analog));

    DIGITAL_CONTACT_DATA contact{};
    struct Case
    {
        int entry, type;
        bool offered;
    };
    // Each refusal has its own cause: type 2 is not a permitted call type, and entries 513 and 0
    // lie just outside the numbers 1 to 512.
    const Case cases[] = {{1, 0, true}, {512, 1, true}, {3, 2, false}, {513, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        contact.entry_number = static_cast<std::uint16_t>(c.entry);
        contact.call_type = static_cast<std::uint8_t>(c.type);
        EXPECT_EQ(R::LeaderTargetOffered(contact), c.offered) << c.entry << "/" << c.type;
    }
}

TEST(ListPageRules, RoamRepairDropsMembersNotOfferedAndRepeated)
{
    ConfigScope config;
    config.ClearChannels();
    config.PutDigital(1, u"One").option3556 = 1;
    config.PutDigital(2, u"Two").option3556 = 0;  // not offered, still a channel
    config.PutAnalog(3, u"Three");
    config.PutDigital(5, u"Five").option3556 = 1;
    // In use and offered are different questions. Channels 2 and 3 exist but cannot roam, so they
    // pass here and fail RoamMemberOffered below. Numbers 0 and 1025 must be refused before they
    // could index a channel.
    EXPECT_TRUE(R::RoamMemberInUse(config.md(), 2));
    EXPECT_TRUE(R::RoamMemberInUse(config.md(), 3));
    EXPECT_FALSE(R::RoamMemberInUse(config.md(), 4));
    EXPECT_FALSE(R::RoamMemberInUse(config.md(), 0));
    EXPECT_FALSE(R::RoamMemberInUse(config.md(), 1025));
    EXPECT_TRUE(R::RoamMemberOffered(config.md(), 1));
    EXPECT_TRUE(R::RoamMemberOffered(config.md(), 5));
    EXPECT_FALSE(R::RoamMemberOffered(config.md(), 2));
    EXPECT_FALSE(R::RoamMemberOffered(config.md(), 3));
    EXPECT_FALSE(R::RoamMemberOffered(config.md(), 4));
    EXPECT_FALSE(R::RoamMemberOffered(config.md(), 1025));
    const int kEmpty = 0xFFFF;
    struct Case
    {
        const char* what;
        std::vector<int> members;   // the member places from the first, the rest empty
        int count;
        std::vector<int> repaired;  // empty: the list becomes unused
        bool changes;
    };
    // The count holds real members, not places, so {1, empty, 5} with count 2 is already valid and
    // its gap is kept. Once something has to leave, the survivors are packed from the first place:
    // {1, 4, 5} with count 3 becomes {1, 5} with count 2. Of a repeated member the first
    // occurrence stays.
    const Case cases[] = {
        {"every member an offered channel", {5, 1}, 2, {5, 1}, false},
        {"an empty place between them stays", {1, kEmpty, 5}, 2, {1, kEmpty, 5}, false},
        {"a member listed again leaves", {5, 1, 5}, 3, {5, 1}, true},
        {"a channel without roaming and an analog channel leave", {1, 2, 3, 5}, 4, {1, 5}, true},
        {"a channel not in use leaves", {1, 4, 5}, 3, {1, 5}, true},
        {"no channel numbers leave", {0, 1, 1025, 5, 9000}, 5, {1, 5}, true},
        {"the order stays", {5, 7, 1}, 3, {5, 1}, true},
        {"no offered channel left", {4, 2, 3}, 3, {}, true},
        {"no member at all", {}, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ROAM_LIST_DATA r;
        // Starting from FF leaves the unlisted member places at 0xFFFF, the empty marker; in_use
        // then becomes 0, which marks the list as used.
        FillFF(r);
        r.in_use = 0;
        r.level_a = 12;
        r.level_b = 3;
        r.value_c = 60;
        r.name[0] = u'L';
        r.name[1] = 0;
        r.list_number = 4;
        r.member_count = static_cast<std::uint16_t>(c.count);
        for (std::size_t i = 0; i < c.members.size(); ++i)
            r.members[i] = static_cast<std::uint16_t>(c.members[i]);
        // The expected record starts as a full copy, so the comparison also proves that name,
        // levels and number survive a repair.
        ROAM_LIST_DATA want = r;
        // A list without a valid member must become FF throughout, which makes the record unused.
        // An unchanged list keeps the plain copy, gaps included.
        if (c.repaired.empty()) {
            FillFF(want);
        } else if (c.changes) {
            std::fill(std::begin(want.members), std::end(want.members), std::uint16_t{0xFFFF});
            for (std::size_t i = 0; i < c.repaired.size(); ++i)
                want.members[i] = static_cast<std::uint16_t>(c.repaired[i]);
            want.member_count = static_cast<std::uint16_t>(c.repaired.size());
        }
        EXPECT_EQ(R::RepairRoamList(config.md(), r), c.changes);
        EXPECT_EQ(std::memcmp(&r, &want, sizeof r), 0);
        // A second run must report no change, also for a list the first run has just turned into
        // an unused record.
        EXPECT_FALSE(R::RepairRoamList(config.md(), r)) << "nothing left to repair";
    }
}

} // namespace
