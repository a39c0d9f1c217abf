// Channel reference upkeep: what an analog or a digital deletion does to
// zones, scan and roam lists, the general settings' choices and the
// emergency systems, the emergency moves on a contact or receive-only change,
// and which open pages reload in which order.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "pages/channels/ChannelPageFixture.h"
#include "pages/channels/ChannelUpkeep.h"
#include "shell/PageBase.h"

namespace {

using namespace channel_test;
namespace CU = ChannelUpkeep;

// The fill sets every member slot to 0xFFFF, so slots past member_count read as empty. A zero
// in_use then marks the zone as taken; a record left all FF counts as free. Members are channel
// numbers counted from 1. There is no bounds check, so the list must fit the array.
void MakeZone(ZONE_DATA& z, std::initializer_list<int> members)
{
    FillFF(z);
    z.in_use = 0;
    z.member_count = 0;
    for (int m : members)
        z.members[z.member_count++] = static_cast<std::uint16_t>(m);
}

// Works like MakeZone, but the three modes also have to be zeroed, or the fill would leave them at
// 0xFF. The designated and priority channels stay 0xFFFF, which is also the state the deletion
// test expects for a cleared choice.
void MakeScan(SCAN_LIST_DATA& s, std::initializer_list<int> members)
{
    FillFF(s);
    s.in_use = 0;
    s.member_count = 0;
    s.designated_mode = s.priority_mode_1 = s.priority_mode_2 = 0;
    for (int m : members)
        s.members[s.member_count++] = static_cast<std::uint16_t>(m);
}

void MakeRoam(ROAM_LIST_DATA& r, std::initializer_list<int> members)
{
    FillFF(r);
    r.in_use = 0;
    r.member_count = 0;
    for (int m : members)
        r.members[r.member_count++] = static_cast<std::uint16_t>(m);
}

// A zero unusedFlag puts the system in use. Channel 0 is a valid argument and means that the
// system reverts to no channel.
void MakeEmergency(EMERGENCY_SYSTEM_DATA& e, int channel)
{
    FillFF(e);
    e.unusedFlag = 0;
    e.revertChannel = static_cast<std::uint16_t>(channel);
}

// Open pages and their reloads, recorded in order.
class PagesScope
{
public:
    // Installs a page finder and a recording reload for the page classes in kAll. Both capture
    // this, so the object must stay in place until its destructor has taken them out again.
    explicit PagesScope(std::set<std::string> open)
        : m_open(std::move(open))
    {
        // One page object stands for every open class, so a page is told apart only by the name
        // its reload captured. A closed class yields null.
        m_previous = CU::SetPageFinder([this](std::string_view cls) -> CPageBase* {
            return m_open.count(std::string(cls)) ? &m_page : nullptr;
        });
        // Closed pages get a recording reload too. A reload that wrongly reached one would show up
        // in calls instead of passing unnoticed.
        for (const char* cls : kAll)
            CU::RegisterReload(cls, [this, cls](CPageBase* page) {
                EXPECT_EQ(page, &m_page);
                calls.push_back(cls);
            });
    }
    ~PagesScope()
    {
        // The reloads capture this, so they must be replaced before the object dies. They are
        // emptied, not put back to what was registered earlier, so two scopes should not overlap.
        for (const char* cls : kAll)
            CU::RegisterReload(cls, {});
        CU::SetPageFinder(m_previous);
    }
    std::vector<std::string> calls;
    // A page class missing here would record nothing, so a new page with a reload has to be added
    // before a test can expect it in calls.
    static constexpr const char* kAll[] = {CU::kZonePage,          CU::kZoneChannelPage,  CU::kScanListPage,
                                           CU::kFiveToneEmergencyPage, CU::kMdcEmergencyPage,
                                           CU::kDigitalEmergencyPage, CU::kRoamListPage, CU::kLeaderPriorityPage,
                                           CU::kAudioPage,        CU::kAnalogListPage,   CU::kDigitalListPage};

private:
    std::set<std::string> m_open;
    CPageBase m_page;
    CU::PageFinder m_previous;
};

class ChannelUpkeepTest : public ::testing::Test
{
protected:
    // Frees every table the cascades touch, then builds two contacts. DigitalEmergencyRule calls
    // it again between its cases, so it must not rely on a fresh fixture. It does not reset the
    // general settings; tests that check those set the fields themselves.
    void SetUp() override
    {
        config.ClearChannels();
        CMachineData& md = config.md();
        for (auto& z : md.m_Zones)
            FillFF(z);
        for (auto& s : md.m_ScanLists)
            FillFF(s);
        for (auto& r : md.m_RoamLists)
            FillFF(r);
        // The braced list of pointers compiles only because the three emergency tables have the
        // same array type.
        for (auto* table : {&md.m_DigitalEmergency, &md.m_FiveToneEmergency, &md.m_MdcEmergency})
            for (auto& e : *table)
                FillFF(e);
        for (auto& c : md.m_DigitalContacts)
            FillFF(c);
        // Contact 1 individual "Ind", contact 2 group "Grp".
        md.m_DigitalContacts[0].entry_number = 1;
        md.m_DigitalContacts[0].call_type = 0;
        SetContactName(0, u"Ind");
        md.m_DigitalContacts[1].entry_number = 2;
        md.m_DigitalContacts[1].call_type = 1;
        SetContactName(1, u"Grp");
    }
    // Zeroes the whole name first, because the FF fill would otherwise leave no terminator behind
    // the text. The copy is unchecked, so the name must be shorter than the array.
    void SetContactName(int index, std::u16string_view name)
    {
        auto& c = config.md().m_DigitalContacts[index];
        std::fill(std::begin(c.name), std::end(c.name), char16_t{0});
        std::copy(name.begin(), name.end(), c.name);
    }
    LanguageScope language;
    ConfigScope config;
};

// Puts channel 7 into each kind of reference next to neighbours that must survive, then checks
// both what changed and what did not. Roam lists and digital emergency systems hold 7 as well, but
// an analog deletion must leave them alone.
TEST_F(ChannelUpkeepTest, AnalogDeletionCascade)
{
    CMachineData& md = config.md();
    MakeZone(md.m_Zones[0], {4, 7, 9});
    MakeZone(md.m_Zones[1], {7});
    MakeZone(md.m_Zones[2], {});
    // A zone of 128 members with 7 in front, followed by 101 to 227. Removing 7 shifts all the
    // others: slot 0 becomes 101, the count 127, and slot 127 must be refilled with 0xFFFF.
    for (int i = 0; i < 128; ++i)
        md.m_Zones[2].members[i] = static_cast<std::uint16_t>(i == 0 ? 7 : 100 + i);
    md.m_Zones[2].member_count = 128;
    MakeZone(md.m_Zones[3], {8192 + 7, 8});  // a trunking member, not channel 7
    MakeScan(md.m_ScanLists[0], {7});
    // Three choices with different outcomes: the designated channel and priority 2 name 7 and are
    // cleared, while priority 1 names 3 and keeps its mode and channel.
    md.m_ScanLists[0].designated_mode = 1;
    md.m_ScanLists[0].designated_channel = 7;
    md.m_ScanLists[0].priority_mode_1 = 2;
    md.m_ScanLists[0].priority_channel_1 = 3;
    md.m_ScanLists[0].priority_mode_2 = 2;
    md.m_ScanLists[0].priority_channel_2 = 7;
    MakeRoam(md.m_RoamLists[0], {7});
    GENERAL_SETTINGS_DATA& gs = md.m_GeneralSettings;
    // Pairs a and c name channel 7 under different zones and are both expected to be reset. Pair b
    // names channel 4 and stays.
    gs.zone_a = 1, gs.channel_a = 7, gs.zone_b = 2, gs.channel_b = 4, gs.zone_c = 3, gs.channel_c = 7;
    MakeEmergency(md.m_FiveToneEmergency[0], 7);
    MakeEmergency(md.m_FiveToneEmergency[1], 4);
    MakeEmergency(md.m_MdcEmergency[5], 7);
    MakeEmergency(md.m_DigitalEmergency[0], 7);
    md.m_FiveToneEmergency[2].revertChannel = 7;  // not in use: untouched
    const ROAM_LIST_DATA roamBefore = md.m_RoamLists[0];
    const EMERGENCY_SYSTEM_DATA digitalBefore = md.m_DigitalEmergency[0];

    // The roam list and digital emergency pages are open although no reload is expected for them.
    // The five-tone page is closed although one of its systems changes, so it must not appear in
    // calls.
    PagesScope pages({CU::kZonePage, CU::kScanListPage, CU::kMdcEmergencyPage, CU::kRoamListPage,
                      CU::kDigitalEmergencyPage});
    CU::RemoveAnalogChannelReferences(md, 7);

    EXPECT_EQ(md.m_Zones[0].member_count, 2);
    EXPECT_EQ(md.m_Zones[0].members[0], 4);
    EXPECT_EQ(md.m_Zones[0].members[1], 9);
    EXPECT_EQ(md.m_Zones[0].members[2], 0xFFFF);
    // Channel 7 was the only member, so the whole zone record is freed.
    EXPECT_TRUE(AllFF(md.m_Zones[1]));
    EXPECT_EQ(md.m_Zones[2].member_count, 127);
    EXPECT_EQ(md.m_Zones[2].members[0], 101);
    EXPECT_EQ(md.m_Zones[2].members[127], 0xFFFF);
    EXPECT_EQ(md.m_Zones[3].member_count, 2);  // 8192 + 7 names a PDT contact
    // Unlike a zone, a scan list that loses its last member stays in use with a count of 0.
    EXPECT_EQ(md.m_ScanLists[0].in_use, 0);
    EXPECT_EQ(md.m_ScanLists[0].member_count, 0);
    EXPECT_EQ(md.m_ScanLists[0].designated_mode, 0);
    EXPECT_EQ(md.m_ScanLists[0].designated_channel, 0xFFFF);
    EXPECT_EQ(md.m_ScanLists[0].priority_mode_1, 2);
    EXPECT_EQ(md.m_ScanLists[0].priority_channel_1, 3);
    EXPECT_EQ(md.m_ScanLists[0].priority_mode_2, 0);
    EXPECT_EQ(md.m_ScanLists[0].priority_channel_2, 0xFFFF);
    // 0xFF for the zone and 0xFFFF for the channel together mean that nothing is chosen.
    EXPECT_EQ(gs.zone_a, 0xFF);
    EXPECT_EQ(gs.channel_a, 0xFFFF);
    EXPECT_EQ(gs.zone_b, 2);
    EXPECT_EQ(gs.channel_b, 4);
    EXPECT_EQ(gs.zone_c, 0xFF);
    EXPECT_EQ(gs.channel_c, 0xFFFF);
    // Analog systems on the deleted channel fall back to 0. They are neither moved to another
    // channel nor freed, as digital ones are.
    EXPECT_EQ(md.m_FiveToneEmergency[0].revertChannel, 0);
    EXPECT_EQ(md.m_FiveToneEmergency[1].revertChannel, 4);
    EXPECT_EQ(md.m_FiveToneEmergency[2].revertChannel, 7);
    EXPECT_EQ(md.m_MdcEmergency[5].revertChannel, 0);
    EXPECT_EQ(std::memcmp(&roamBefore, &md.m_RoamLists[0], sizeof roamBefore), 0);
    EXPECT_EQ(std::memcmp(&digitalBefore, &md.m_DigitalEmergency[0], sizeof digitalBefore), 0);
    EXPECT_EQ(pages.calls, (std::vector<std::string>{CU::kZonePage, CU::kScanListPage, CU::kMdcEmergencyPage}));
}

// The digital counterpart: roam lists now lose the channel, while five-tone and MDC systems that
// name the same number keep it and their open pages are not reloaded.
TEST_F(ChannelUpkeepTest, DigitalDeletionCascade)
{
    CMachineData& md = config.md();
    MakeZone(md.m_Zones[4], {5});
    MakeScan(md.m_ScanLists[2], {5, 6});
    MakeRoam(md.m_RoamLists[0], {5});
    MakeRoam(md.m_RoamLists[1], {3, 5, 6});
    md.m_GeneralSettings.zone_b = 5;
    md.m_GeneralSettings.channel_b = 5;
    MakeEmergency(md.m_FiveToneEmergency[0], 5);
    MakeEmergency(md.m_MdcEmergency[0], 5);

    PagesScope pages({CU::kZonePage, CU::kZoneChannelPage, CU::kScanListPage, CU::kFiveToneEmergencyPage,
                      CU::kMdcEmergencyPage, CU::kDigitalEmergencyPage, CU::kRoamListPage, CU::kLeaderPriorityPage});
    CU::RemoveDigitalChannelReferences(md, 5);
    EXPECT_TRUE(AllFF(md.m_Zones[4]));
    EXPECT_EQ(md.m_ScanLists[2].member_count, 1);
    EXPECT_EQ(md.m_ScanLists[2].members[0], 6);
    // An emptied roam list is freed like a zone, whereas an emptied scan list is kept.
    EXPECT_TRUE(AllFF(md.m_RoamLists[0]));
    EXPECT_EQ(md.m_RoamLists[1].member_count, 2);
    EXPECT_EQ(md.m_RoamLists[1].members[1], 6);
    EXPECT_EQ(md.m_GeneralSettings.zone_b, 0xFF);
    EXPECT_EQ(md.m_GeneralSettings.channel_b, 0xFFFF);
    EXPECT_EQ(md.m_FiveToneEmergency[0].revertChannel, 5);
    EXPECT_EQ(md.m_MdcEmergency[0].revertChannel, 5);
    // The roam list page comes right after the zone page here, and the digital emergency page
    // last. RefreshDigitalDependents uses a different order, so the two expectations cannot be
    // shared.
    EXPECT_EQ(pages.calls, (std::vector<std::string>{CU::kZonePage, CU::kRoamListPage, CU::kZoneChannelPage,
                                                     CU::kScanListPage, CU::kLeaderPriorityPage,
                                                     CU::kDigitalEmergencyPage}));
}

// When a digital channel goes, its emergency systems move to another channel with a group contact,
// or are freed if there is none.
TEST_F(ChannelUpkeepTest, DigitalEmergencyRule)
{
    struct Case
    {
        const char* what;
        bool otherGroupChannel;  // channel 9 carries the group contact
        std::uint16_t expectMoved;  // 0: the systems are freed
        bool zeroSystemSurvives;
    };
    const Case cases[] = {
        {"another group channel: all three move to it", true, 9, true},
        {"the only group channel: all three are freed", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from empty tables, since the previous one has moved or freed the
        // systems. Without it channel 9 would also still exist in the second case.
        SetUp();
        CMachineData& md = config.md();
        config.PutDigital(5, u"Five").contactIndex = 2;
        // Channel 8 comes before 9, so a search that ignored the contact's call type would pick it
        // and the first case would fail.
        config.PutDigital(8, u"Eight").contactIndex = 1;  // individual contact
        if (c.otherGroupChannel)
            config.PutDigital(9, u"Nine").contactIndex = 2;
        for (int i : {0, 3, 7})
            MakeEmergency(md.m_DigitalEmergency[i], 5);
        // A system on 0 names no channel, yet it is freed too when no group channel is left. Only
        // being freed or not is checked, not the channel it then holds.
        MakeEmergency(md.m_DigitalEmergency[10], 0);
        MakeEmergency(md.m_DigitalEmergency[11], 8);
        // The page deletes the record before the cascade runs.
        ASSERT_GT(ChannelTable::DeleteChannelRecord(md, ChannelTable::Kind::Digital, 5), 0);
        CU::RemoveDigitalChannelReferences(md, 5);
        for (int i : {0, 3, 7}) {
            if (c.expectMoved)
                EXPECT_EQ(md.m_DigitalEmergency[i].revertChannel, c.expectMoved);
            else
                EXPECT_TRUE(AllFF(md.m_DigitalEmergency[i]));
        }
        EXPECT_EQ(AllFF(md.m_DigitalEmergency[10]), !c.zeroSystemSurvives);
        // A system on a channel other than the deleted one keeps it, even though channel 8 has an
        // individual contact.
        EXPECT_EQ(md.m_DigitalEmergency[11].revertChannel, 8);
    }
}

// Channel 3 holds the system and channel 6 is the only other one with a group contact, so every
// move must end at 6. The old and new contacts are passed as arguments; the record of channel 3
// keeps contact 2 throughout.
TEST_F(ChannelUpkeepTest, ContactChangeAndReceiveOnly)
{
    CMachineData& md = config.md();
    config.PutDigital(3, u"Three").contactIndex = 2;
    config.PutDigital(6, u"Six").contactIndex = 2;
    // Contacts by number: 1 individual "Ind", 2 group "Grp", 3 an individual
    // contact that shares the group's name.
    md.m_DigitalContacts[2].entry_number = 3;
    md.m_DigitalContacts[2].call_type = 0;
    // The shared name catches a lookup by name: contact 3 would then be taken for the group
    // contact and the system would wrongly stay.
    SetContactName(2, u"Grp");

    struct Case
    {
        const char* what;
        int newContact, oldContact;
        std::uint16_t expect;  // channel word of the system on 3 afterwards
        // Not the same as moved: the first two cases leave the system on 3 and still reload the
        // page. Only a new group contact leaves it without a reload.
        bool reloaded;
    };
    // Each row gives the new contact before the old one, as the call does. Contact 600 has a
    // number, but its entry is free after SetUp.
    const Case cases[] = {
        {"old contact none: nothing moves", 1, 0, 3, true},
        {"old contact not in use counts as none", 1, 600, 3, true},
        {"new contact is a group contact: nothing moves", 2, 1, 3, false},
        {"new contact individual: moves to the next group channel", 1, 2, 6, true},
        {"new contact individual under a group's name: moves", 3, 2, 6, true},
        {"new contact none: moves", 0, 2, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the system back on 3, as an earlier case may have moved it to 6.
        MakeEmergency(md.m_DigitalEmergency[0], 3);
        PagesScope pages({CU::kDigitalEmergencyPage});
        CU::ReassignEmergencySystemsOnContactChange(md, 3, c.newContact, c.oldContact);
        EXPECT_EQ(md.m_DigitalEmergency[0].revertChannel, c.expect);
        EXPECT_EQ(pages.calls.size(), c.reloaded ? 1u : 0u);
    }

    // Receive-only on 3: systems on 3 and on 0 move to 6; others stay.
    MakeEmergency(md.m_DigitalEmergency[0], 3);
    MakeEmergency(md.m_DigitalEmergency[1], 0);
    MakeEmergency(md.m_DigitalEmergency[2], 4);
    // The test does not set rxOnly in the record, so channel 3 must be ruled out as a target by
    // the number passed in.
    CU::ReassignEmergencySystemsForRxOnly(md, 3);
    EXPECT_EQ(md.m_DigitalEmergency[0].revertChannel, 6);
    EXPECT_EQ(md.m_DigitalEmergency[1].revertChannel, 6);
    EXPECT_EQ(md.m_DigitalEmergency[2].revertChannel, 4);
    // Without any other group channel they are freed.
    md.m_Channels[5].contactIndex = 1;
    // Channel 6, at index 5, now has the individual contact, which leaves channel 3 itself as the
    // only group channel. It cannot be its own replacement, so the system is freed.
    MakeEmergency(md.m_DigitalEmergency[0], 3);
    CU::ReassignEmergencySystemsForRxOnly(md, 3);
    EXPECT_TRUE(AllFF(md.m_DigitalEmergency[0]));
}

TEST_F(ChannelUpkeepTest, RefreshReachesOpenPagesInOrder)
{
    {
        // The pages are named out of order on purpose to read against the result: the set only
        // says which are open, and the sequence in calls comes from the refresh. The roam list
        // page is open but not part of the analog refresh.
        PagesScope pages({CU::kRoamListPage, CU::kZonePage, CU::kMdcEmergencyPage, CU::kFiveToneEmergencyPage,
                          CU::kZoneChannelPage});
        CU::RefreshAnalogDependents();
        EXPECT_EQ(pages.calls, (std::vector<std::string>{CU::kZonePage, CU::kZoneChannelPage,
                                                         CU::kFiveToneEmergencyPage, CU::kMdcEmergencyPage}));
    }
    {
        // Here the MDC page is the open one that must be skipped, as the digital refresh does not
        // reach it.
        PagesScope pages({CU::kLeaderPriorityPage, CU::kRoamListPage, CU::kDigitalEmergencyPage, CU::kScanListPage,
                          CU::kMdcEmergencyPage});
        CU::RefreshDigitalDependents();
        EXPECT_EQ(pages.calls, (std::vector<std::string>{CU::kScanListPage, CU::kDigitalEmergencyPage,
                                                         CU::kRoamListPage, CU::kLeaderPriorityPage}));
    }
    {
        // No page open: nothing is called; no main frame is needed.
        PagesScope pages({});
        CU::RefreshDigitalDependents();
        CU::RefreshAnalogDependents();
        EXPECT_TRUE(pages.calls.empty());
    }
}

TEST_F(ChannelUpkeepTest, ZoneChoicesClearedByMemberOrByZone)
{
    GENERAL_SETTINGS_DATA& gs = config.md().m_GeneralSettings;
    // Restores all eight fields before each case, because the call under test changes them in
    // place and the cases share one settings record.
    auto set = [&] {
        gs.zone_a = 3;
        gs.channel_a = 7;
        gs.zone_b = 3;
        gs.channel_b = 9;
        gs.zone_c = 4;
        gs.channel_c = 7;
        gs.home_zone_a = 3;
        gs.home_zone_b = 4;
    };
    struct Case
    {
        // Member 0 stands for the whole zone; any other value restricts the clearing to one
        // channel in it.
        int zone, member;
        bool changed;
        int zoneA, channelA, zoneB, channelB, zoneC, channelC, homeA, homeB;
    };
    // The last row matches by halves only: pair b has channel 9 but zone 3, pair c has zone 4 but
    // channel 7. Neither may be cleared, and the result is false. In the first row pair c keeps
    // channel 7 because its zone is 4, not 3.
    const Case cases[] = {
        // A member: only the pair naming both that zone and that member.
        {3, 7, true, 255, 0xFFFF, 3, 9, 4, 7, 3, 4},
        // A whole zone: every pair naming it and the home zones.
        {3, 0, true, 255, 0xFFFF, 255, 0xFFFF, 4, 7, 255, 4},
        {4, 0, true, 3, 7, 3, 9, 255, 0xFFFF, 3, 255},
        {5, 0, false, 3, 7, 3, 9, 4, 7, 3, 4},
        {4, 9, false, 3, 7, 3, 9, 4, 7, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << "/" << c.member);
        set();
        EXPECT_EQ(CU::ClearZoneChoices(config.md(), c.zone, c.member), c.changed);
        // Comparing all eight fields as one vector also catches a field that should have stayed,
        // and a failure prints the full state.
        EXPECT_EQ((std::vector<int>{gs.zone_a, gs.channel_a, gs.zone_b, gs.channel_b, gs.zone_c, gs.channel_c,
                                    gs.home_zone_a, gs.home_zone_b}),
                  (std::vector<int>{c.zoneA, c.channelA, c.zoneB, c.channelB, c.zoneC, c.channelC, c.homeA,
                                    c.homeB}));
    }
}

// List references in channel records count from 1 with 0 for none, so roam list 2 is
// m_RoamLists[1] and channel 4 is m_Channels[3].
TEST_F(ChannelUpkeepTest, ListReferencesAndTheRoamListEmptiedByADeletion)
{
    CMachineData& md = config.md();
    config.PutAnalog(1, u"A1").scanList = 4;
    config.PutDigital(2, u"D2").scanList = 4;
    config.PutDigital(3, u"D3").scanList = 5;
    config.PutDigital(4, u"D4").roamList = 2;
    config.PutDigital(5, u"D5").roamList = 2;
    config.PutDigital(6, u"D6").roamList = 3;
    // The return value counts the channels changed, analog and digital alike: channels 1 and 2
    // here, while channel 3 on list 5 is left out.
    EXPECT_EQ(CU::ClearScanListReferences(md, 4), 2);
    EXPECT_EQ(md.m_Channels[0].scanList, 0);
    EXPECT_EQ(md.m_Channels[1].scanList, 0);
    EXPECT_EQ(md.m_Channels[2].scanList, 5);

    // Deleting the only member of roam list 2 frees it and the channels
    // lose it; roam list 3 keeps a member and its references.
    MakeRoam(md.m_RoamLists[1], {7});
    MakeRoam(md.m_RoamLists[2], {7, 8});
    CU::RemoveFromRoamLists(md, 7);
    EXPECT_TRUE(AllFF(md.m_RoamLists[1]));
    EXPECT_EQ(md.m_Channels[3].roamList, 0);
    EXPECT_EQ(md.m_Channels[4].roamList, 0);
    EXPECT_EQ(md.m_Channels[5].roamList, 3);
    EXPECT_EQ(md.m_RoamLists[2].member_count, 1);
    // Clearing references does not depend on the list being empty: list 3 still holds channel 8,
    // and channel 6 loses it all the same.
    EXPECT_EQ(CU::ClearRoamListReferences(md, 3), 1);
    EXPECT_EQ(md.m_Channels[5].roamList, 0);

    PagesScope pages({CU::kAudioPage, CU::kZoneChannelPage, CU::kDigitalListPage, CU::kAnalogListPage});
    CU::ReloadZoneChoicePages();
    CU::ReloadChannelListPages(false);
    CU::ReloadChannelListPages(true);
    // The three calls record into one vector, so the digital list page is expected twice and the
    // analog one once.
    EXPECT_EQ(pages.calls, (std::vector<std::string>{CU::kZoneChannelPage, CU::kAudioPage, CU::kDigitalListPage,
                                                     CU::kAnalogListPage, CU::kDigitalListPage}));
}

} // namespace
