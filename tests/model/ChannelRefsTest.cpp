// Channel reference upkeep without widgets: what deleting an analog or a
// digital channel does to every table that names it (one table of cases,
// operation x reference kind), the tables each operation reports, the
// emergency moves on a contact or receive-only change, the zone page's and
// list pages' own steps, and the notification that reaches the watching pages.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/ChannelRefs.h"
#include "model/ChannelTable.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "support/RecordBytes.h"

namespace {

using ChannelTable::Kind;

// Builds a zone in use, which an in_use of 0 stands for. Places behind the count stay 0xFFFF, the
// same value a deletion leaves in a freed place. The count isn't checked against the 128 places,
// so callers must keep the list short enough.
void MakeZone(ZONE_DATA& z, std::initializer_list<int> members)
{
    // The fill has to come first: it covers the whole record, so run later it would overwrite the
    // flag, the count and the members.
    FillFF(z);
    z.in_use = 0;
    z.member_count = 0;
    for (int m : members)
        z.members[z.member_count++] = static_cast<std::uint16_t>(m);
}

void MakeScan(SCAN_LIST_DATA& s, std::initializer_list<int> members)
{
    FillFF(s);
    s.in_use = 0;
    s.member_count = 0;
    // The fill left 0xFF in the modes, so they are set to 0, the value a cleared mode has. The
    // channels belonging to them stay 0xFFFF.
    s.designated_mode = s.priority_mode_1 = s.priority_mode_2 = 0;
    for (int m : members)
        s.members[s.member_count++] = static_cast<std::uint16_t>(m);
}

// Works as MakeZone does. The members aren't checked for kind or roaming, which lets a test put an
// analog channel on a roam list on purpose.
void MakeRoam(ROAM_LIST_DATA& r, std::initializer_list<int> members)
{
    FillFF(r);
    r.in_use = 0;
    r.member_count = 0;
    for (int m : members)
        r.members[r.member_count++] = static_cast<std::uint16_t>(m);
}

// A template because the analog emergency table holds another record type than the other three.
// With inUse false the record still names its channel, so a test can see whether an unused system
// is passed over.
template <typename System>
void MakeSystem(System& e, int channel, bool inUse = true)
{
    FillFF(e);
    e.unusedFlag = inUse ? 0 : 1;
    e.revertChannel = static_cast<std::uint16_t>(channel);
}

// Analog channels 2, 4, 6 and digital channels 3, 5, 7, 9 (every digital
// channel on individual contact 1; contact 2 is a group call); every table
// that can name a channel starts free.
class ChannelRefsTest : public ::testing::Test
{
protected:
    // Some tests call this again for each row of their table to start from fresh data. It replaces
    // the whole configuration, so references into the old one must not be used after such a call.
    void SetUp() override
    {
        md = std::make_unique<CMachineData>();
        // The defaults already contain channels, so the channel records and their kinds are wiped
        // afterwards and the test's own channels are put in last.
        md->SetDefaults();
        for (CHANNEL_DATA& ch : md->m_Channels)
            FillFF(ch);
        // A channel's kind is kept in an array beside the records, with 0 for no channel. Clearing
        // the records alone would leave the slots marked as used.
        std::fill(std::begin(md->m_ChannelKinds), std::end(md->m_ChannelKinds), std::uint8_t{0});
        // These counts are globals outside the configuration object, so a new CMachineData doesn't
        // reset them.
        g_nAnalogChannelCount = g_nDigitalChannelCount = 0;
        for (auto& z : md->m_Zones)
            FillFF(z);
        for (auto& s : md->m_ScanLists)
            FillFF(s);
        for (auto& r : md->m_RoamLists)
            FillFF(r);
        for (auto* table : {&md->m_DigitalEmergency, &md->m_FiveToneEmergency, &md->m_MdcEmergency})
            for (auto& e : *table)
                FillFF(e);
        for (auto& e : md->m_AnalogEmergency)
            FillFF(e);
        // 0xFF for a zone and 0xFFFF for a channel mean that nothing is chosen. The audio zones
        // home_zone_a and home_zone_b aren't touched here, so tests that compare them set them
        // first.
        GENERAL_SETTINGS_DATA& gs = md->m_GeneralSettings;
        gs.zone_a = gs.zone_b = gs.zone_c = 0xFF;
        gs.channel_a = gs.channel_b = gs.channel_c = 0xFFFF;
        for (auto& c : md->m_DigitalContacts)
            FillFF(c);
        // Contact n sits at index n - 1. Call type 0 is an individual call and 1 a group call,
        // which decides whether a digital channel can be offered to an emergency system.
        md->m_DigitalContacts[0].entry_number = 1;
        md->m_DigitalContacts[0].call_type = 0;
        md->m_DigitalContacts[1].entry_number = 2;
        md->m_DigitalContacts[1].call_type = 1;
        for (int n : {2, 4, 6})
            Put(Kind::Analog, n);
        for (int n : {3, 5, 7, 9})
            Put(Kind::Digital, n).contactIndex = 1;
    }

    // Adds one channel through the same functions that serve new channels elsewhere. The kind is
    // entered first, so the slot is already marked when the records are counted. Channel n is at
    // index n - 1. The returned reference lets the caller change the new record, and ends with the
    // configuration it points into.
    CHANNEL_DATA& Put(Kind kind, int n)
    {
        const std::optional<ChannelTable::FrequencyPair> none;
        md->m_ChannelKinds[n - 1] = static_cast<std::uint8_t>(kind);
        const int count = ChannelTable::CountRecords(*md, kind);
        if (kind == Kind::Analog)
            ChannelTable::InitNewAnalogChannel(*md, n, count, false, none);
        else
            ChannelTable::InitNewDigitalChannel(*md, n, count, none);
        ChannelTable::RecountKind(*md, kind);
        return md->m_Channels[n - 1];
    }

    std::unique_ptr<CMachineData> md;
};

// The channel each operation deletes.
int Deleted(Kind kind) { return kind == Kind::Analog ? 4 : 5; }

// Runs each row twice, once deleting analog channel 4 and once digital channel 5. The setup gets
// that number as d, so one row shows both what a deletion clears and what a deletion of the other
// kind must leave alone.
TEST_F(ChannelRefsTest, DeletionTakesEveryReferenceByKind)
{
    using Setup = void (*)(CMachineData&, int d);
    using Check = void (*)(const CMachineData&, int d, Kind op);
    // The table sets name what a deletion must report beyond the deleted channel's own table,
    // which the loop adds. The lambdas capture nothing, since they have to convert to plain
    // function pointers.
    struct Case
    {
        const char* what;
        Setup setup;
        Check check;
        TableSet analogTables;   // besides AnalogChannels
        TableSet digitalTables;  // besides DigitalChannels
    };
    const TableSet none;
    const Case cases[] = {
        {"zone member: removed, later members move up, the freed place 0xFFFF",
         [](CMachineData& m, int d) { MakeZone(m.m_Zones[0], {2, d, 9}); },
         [](const CMachineData& m, int, Kind) {
             // {2, d, 9} becomes {2, 9}, and the third place, now behind the count, is filled with
             // 0xFFFF.
             EXPECT_EQ(m.m_Zones[0].member_count, 2);
             EXPECT_EQ(m.m_Zones[0].members[0], 2);
             EXPECT_EQ(m.m_Zones[0].members[1], 9);
             EXPECT_EQ(m.m_Zones[0].members[2], 0xFFFF);
         },
         {ModelTable::Zones}, {ModelTable::Zones}},
        {"full zone: place 128 becomes 0xFFFF, count 127",
         [](CMachineData& m, int d) {
             MakeZone(m.m_Zones[3], {});
             // The places hold d, 101, 102 up to 227. With d gone everything moves up by one, so
             // place 0 holds 101 and the last place has no successor to copy and must be filled
             // instead. The count is set by hand because the loop writes past it.
             for (int i = 0; i < 128; ++i)
                 m.m_Zones[3].members[i] = static_cast<std::uint16_t>(i == 0 ? d : 100 + i);
             m.m_Zones[3].member_count = 128;
         },
         [](const CMachineData& m, int, Kind) {
             EXPECT_EQ(m.m_Zones[3].member_count, 127);
             EXPECT_EQ(m.m_Zones[3].members[0], 101);
             EXPECT_EQ(m.m_Zones[3].members[127], 0xFFFF);
         },
         {ModelTable::Zones}, {ModelTable::Zones}},
        {"zone's last member: the zone is freed (all 0xFF)",
         [](CMachineData& m, int d) { MakeZone(m.m_Zones[1], {d}); },
         [](const CMachineData& m, int, Kind) { EXPECT_TRUE(AllFF(m.m_Zones[1])); },
         {ModelTable::Zones}, {ModelTable::Zones}},
        {"zone member 8192 + n names a trunking contact: kept",
         [](CMachineData& m, int d) { MakeZone(m.m_Zones[2], {8192 + d}); },
         [](const CMachineData& m, int d, Kind) {
             // For analog channel 4 the member is 8196. It has to be compared as a whole number: a
             // match on the low bits would take it for channel 4 and remove it.
             EXPECT_EQ(m.m_Zones[2].member_count, 1);
             EXPECT_EQ(m.m_Zones[2].members[0], 8192 + d);
         },
         none, none},
        {"scan list member, designated and priority 2 channel cleared with their modes; priority 1 kept",
         [](CMachineData& m, int d) {
             // Priority 1 names channel 3, which neither run deletes, and its mode must survive
             // while the other two are cleared. This shows that each pair of mode and channel is
             // judged by itself.
             MakeScan(m.m_ScanLists[7], {d, 9});
             m.m_ScanLists[7].designated_mode = 1;
             m.m_ScanLists[7].designated_channel = static_cast<std::uint16_t>(d);
             m.m_ScanLists[7].priority_mode_1 = 2;
             m.m_ScanLists[7].priority_channel_1 = 3;
             m.m_ScanLists[7].priority_mode_2 = 2;
             m.m_ScanLists[7].priority_channel_2 = static_cast<std::uint16_t>(d);
         },
         [](const CMachineData& m, int, Kind) {
             const SCAN_LIST_DATA& s = m.m_ScanLists[7];
             EXPECT_EQ(s.member_count, 1);
             EXPECT_EQ(s.members[0], 9);
             EXPECT_EQ(s.members[1], 0xFFFF);
             EXPECT_EQ(s.designated_mode, 0);
             EXPECT_EQ(s.designated_channel, 0xFFFF);
             EXPECT_EQ(s.priority_mode_1, 2);
             EXPECT_EQ(s.priority_channel_1, 3);
             EXPECT_EQ(s.priority_mode_2, 0);
             EXPECT_EQ(s.priority_channel_2, 0xFFFF);
         },
         {ModelTable::ScanLists}, {ModelTable::ScanLists}},
        {"scan list's last member: the list stays in use with count 0",
         [](CMachineData& m, int d) { MakeScan(m.m_ScanLists[255], {d}); },
         [](const CMachineData& m, int, Kind) {
             // Unlike a zone, a scan list that loses its last member isn't freed: in_use stays 0,
             // which marks it as in use, and just the count drops to 0.
             EXPECT_EQ(m.m_ScanLists[255].in_use, 0);
             EXPECT_EQ(m.m_ScanLists[255].member_count, 0);
             EXPECT_EQ(m.m_ScanLists[255].members[0], 0xFFFF);
         },
         {ModelTable::ScanLists}, {ModelTable::ScanLists}},
        {"roam list member: removed by a digital deletion only",
         [](CMachineData& m, int d) { MakeRoam(m.m_RoamLists[4], {d, 9}); },
         [](const CMachineData& m, int d, Kind op) {
             // In the analog run d is 4, an analog channel placed on the roam list. It stays
             // there, since an analog deletion doesn't go through the roam lists.
             EXPECT_EQ(m.m_RoamLists[4].member_count, op == Kind::Digital ? 1 : 2);
             EXPECT_EQ(m.m_RoamLists[4].members[0], op == Kind::Digital ? 9 : d);
         },
         none, {ModelTable::RoamLists}},
        {"roam list's last member: the list is freed and channels lose it (digital deletion only)",
         [](CMachineData& m, int d) {
             // The roamList field counts from 1, so 2 names the list at index 1. Channel 7 refers
             // to the list about to be emptied and channel 9 to another one.
             MakeRoam(m.m_RoamLists[1], {d});
             m.m_Channels[6].roamList = 2;  // channel 7
             m.m_Channels[8].roamList = 3;  // channel 9, another list
         },
         [](const CMachineData& m, int d, Kind op) {
             // Freeing the list must also reset the channels naming it to 0, or channel 7 would
             // point at a free record. Those channel records belong to DigitalChannels, which the
             // loop expects in the digital run anyway.
             if (op == Kind::Digital) {
                 EXPECT_TRUE(AllFF(m.m_RoamLists[1]));
                 EXPECT_EQ(m.m_Channels[6].roamList, 0);
             } else {
                 EXPECT_EQ(m.m_RoamLists[1].members[0], d);
                 EXPECT_EQ(m.m_Channels[6].roamList, 2);
             }
             EXPECT_EQ(m.m_Channels[8].roamList, 3);
         },
         none, {ModelTable::RoamLists}},
        {"general settings' choice naming n: zone 0xFF, channel 0xFFFF; other choices kept",
         [](CMachineData& m, int d) {
             GENERAL_SETTINGS_DATA& gs = m.m_GeneralSettings;
             gs.zone_a = 1, gs.channel_a = static_cast<std::uint16_t>(d);
             gs.zone_b = 2, gs.channel_b = 9;
             gs.zone_c = 3, gs.channel_c = static_cast<std::uint16_t>(d);
         },
         [](const CMachineData& m, int, Kind) {
             // Pairs a and c are cleared because their channel is d, whatever their zone. Pair b
             // names channel 9 and is kept even though zone 2 isn't in use here: a deletion
             // doesn't check the choices in general.
             const GENERAL_SETTINGS_DATA& gs = m.m_GeneralSettings;
             EXPECT_EQ(gs.zone_a, 0xFF);
             EXPECT_EQ(gs.channel_a, 0xFFFF);
             EXPECT_EQ(gs.zone_b, 2);
             EXPECT_EQ(gs.channel_b, 9);
             EXPECT_EQ(gs.zone_c, 0xFF);
             EXPECT_EQ(gs.channel_c, 0xFFFF);
         },
         {ModelTable::ZoneChoices}, {ModelTable::ZoneChoices}},
        {"5-tone emergency system on n: channel 0 (analog deletion only); a system not in use is kept",
         [](CMachineData& m, int d) {
             MakeSystem(m.m_FiveToneEmergency[0], d);
             MakeSystem(m.m_FiveToneEmergency[1], d, false);
             MakeSystem(m.m_FiveToneEmergency[2], 6);
         },
         [](const CMachineData& m, int d, Kind op) {
             // System 1 goes to channel 0, which means none. System 2 is out of use and keeps the
             // deleted number, and system 3 on channel 6 isn't affected.
             EXPECT_EQ(m.m_FiveToneEmergency[0].revertChannel, op == Kind::Analog ? 0 : d);
             EXPECT_EQ(m.m_FiveToneEmergency[1].revertChannel, d);
             EXPECT_EQ(m.m_FiveToneEmergency[2].revertChannel, 6);
         },
         {ModelTable::FiveToneEmergency}, none},
        {"MDC1200 emergency system on n: channel 0 (analog deletion only)",
         [](CMachineData& m, int d) { MakeSystem(m.m_MdcEmergency[31], d); },
         [](const CMachineData& m, int d, Kind op) {
             EXPECT_EQ(m.m_MdcEmergency[31].revertChannel, op == Kind::Analog ? 0 : d);
         },
         {ModelTable::MdcEmergency}, none},
        {"analog emergency system on n: channel 0 (analog deletion only)",
         [](CMachineData& m, int d) { MakeSystem(m.m_AnalogEmergency[5], d); },
         [](const CMachineData& m, int d, Kind op) {
             EXPECT_EQ(m.m_AnalogEmergency[5].revertChannel, op == Kind::Analog ? 0 : d);
         },
         {ModelTable::AnalogEmergency}, none},
        // Then the emergency page's rule: channel 3 calls an individual, so
        // "None" is not offered and a system on none, or on a channel no
        // longer in use, takes the first channel offered (7); a channel in
        // use the list leaves out (3) is kept.
        {"digital emergency systems on n move to the first other group-call channel; systems on none or on a "
         "channel gone take the first channel offered",
         [](CMachineData& m, int d) {
             // Contact 2 is the group contact. Once d is deleted, 7 and 9 are the digital channels
             // left that call a group, and 7 is the lower one. In the analog run d is 4, and its
             // systems reach 7 by the rule for a channel no longer in use.
             m.m_Channels[d - 1].contactIndex = 2;
             m.m_Channels[6].contactIndex = 2;  // channel 7
             m.m_Channels[8].contactIndex = 2;  // channel 9
             for (int i : {0, 3, 7})
                 MakeSystem(m.m_DigitalEmergency[i], d);
             MakeSystem(m.m_DigitalEmergency[10], 0);
             MakeSystem(m.m_DigitalEmergency[11], 3);
         },
         [](const CMachineData& m, int, Kind) {
             for (int i : {0, 3, 7})
                 EXPECT_EQ(m.m_DigitalEmergency[i].revertChannel, 7);
             EXPECT_EQ(m.m_DigitalEmergency[10].revertChannel, 7);
             EXPECT_EQ(m.m_DigitalEmergency[11].revertChannel, 3);
         },
         {ModelTable::DigitalEmergency}, {ModelTable::DigitalEmergency}},
        {"digital emergency systems on the only group-call channel, and those on 0, are freed",
         [](CMachineData& m, int d) {
             // Here d is the one channel calling a group. Deleting digital channel 5 leaves no
             // channel to move to, so the systems on it and on none are freed.
             m.m_Channels[d - 1].contactIndex = 2;
             for (int i : {1, 2})
                 MakeSystem(m.m_DigitalEmergency[i], d);
             MakeSystem(m.m_DigitalEmergency[20], 0);
             MakeSystem(m.m_DigitalEmergency[21], 3);
         },
         [](const CMachineData& m, int d, Kind op) {
             for (int i : {1, 2, 20}) {
                 // In the analog run no digital channel calls a group, so the list of choices is
                 // empty. With nothing to offer, the systems keep their channel, even the deleted
                 // 4, and no emergency table is reported.
                 if (op == Kind::Digital)
                     EXPECT_TRUE(AllFF(m.m_DigitalEmergency[i])) << i;
                 else
                     EXPECT_EQ(m.m_DigitalEmergency[i].revertChannel, i == 20 ? 0 : d) << i;
             }
             EXPECT_EQ(m.m_DigitalEmergency[21].revertChannel, 3);
         },
         none, {ModelTable::DigitalEmergency}},
    };
    for (Kind op : {Kind::Analog, Kind::Digital}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (op == Kind::Analog ? "analog: " : "digital: ") << c.what);
            // Each row needs fresh data, because the row before it deleted a channel and changed
            // the tables.
            SetUp();
            const int d = Deleted(op);
            c.setup(*md, d);
            // Channel 6 or 7 follows the deleted one within its kind. Its number in the kind is
            // read before the deletion, since it must drop by one to close the gap.
            const int laterRow = md->m_Channels[(op == Kind::Analog ? 6 : 7) - 1].numberInKind;
            const ChannelRefs::CHANNEL_DELETE result = ChannelRefs::DeleteChannel(*md, op, d);
            EXPECT_EQ(result.row, 2);  // the second channel of its kind
            EXPECT_TRUE(AllFF(md->m_Channels[d - 1]));
            EXPECT_EQ(md->m_ChannelKinds[d - 1], 0);
            EXPECT_EQ(md->m_Channels[(op == Kind::Analog ? 6 : 7) - 1].numberInKind, laterRow - 1);
            c.check(*md, d, op);
            // The whole set is compared, so a table missing from the report fails the row just as
            // one reported without cause does.
            const TableSet expected =
                (op == Kind::Analog ? c.analogTables : c.digitalTables) | TableSet{ChannelRefs::ChannelsOf(op)};
            EXPECT_EQ(result.changed.Bits(), expected.Bits());
        }
    }
}

TEST_F(ChannelRefsTest, TheLastChannelOfAKindIsNotDeleted)
{
    // Leaves channel 4 as the last analog channel. A row above 0 says the deletion was carried
    // out, without which the refusal below would prove nothing.
    for (int n : {2, 6})
        ASSERT_GT(ChannelRefs::DeleteChannel(*md, Kind::Analog, n).row, 0);
    // Zone 1 names the channel, so the check on its bytes shows that a refused deletion doesn't
    // take references away first.
    MakeZone(md->m_Zones[0], {4});
    const std::vector<CHANNEL_DATA> channels(std::begin(md->m_Channels), std::end(md->m_Channels));
    const ZONE_DATA zone = md->m_Zones[0];
    const ChannelRefs::CHANNEL_DELETE result = ChannelRefs::DeleteChannel(*md, Kind::Analog, 4);
    // Rows count from 1, so 0 stands for a refusal. The set of changed tables is then empty and no
    // page has to reload.
    EXPECT_EQ(result.row, 0);
    EXPECT_TRUE(result.changed.Empty());
    EXPECT_EQ(std::memcmp(channels.data(), md->m_Channels, sizeof md->m_Channels), 0);
    EXPECT_TRUE(SameBytes(zone, md->m_Zones[0]));
    // A number of the other kind is refused too.
    EXPECT_EQ(ChannelRefs::DeleteChannel(*md, Kind::Digital, 4).row, 0);
    EXPECT_EQ(std::memcmp(channels.data(), md->m_Channels, sizeof md->m_Channels), 0);
}

TEST_F(ChannelRefsTest, EmergencyMovesOnAContactOrReceiveOnlyChange)
{
    // Channels 3 and 7 call the group while 5 and 9 stay on individual contact 1, so 7 is the one
    // place a system can move to from channel 3.
    md->m_Channels[2].contactIndex = 2;  // channel 3
    md->m_Channels[6].contactIndex = 2;  // channel 7
    // Contact 3: an individual contact.
    md->m_DigitalContacts[2].entry_number = 3;
    md->m_DigitalContacts[2].call_type = 0;
    const TableSet emergency{ModelTable::DigitalEmergency};
    struct Case
    {
        const char* what;
        int newContact, oldContact;
        std::uint16_t expect;  // channel of the system on 3 afterwards
        bool reported;
    };
    // The contacts are passed as arguments and channel 3's record keeps contact 2 throughout. In
    // the first two rows the table is reported although the system stays on 3, so a report doesn't
    // prove that a system moved. Contact 600 was wiped by SetUp and counts as none.
    const Case cases[] = {
        {"old contact none: nothing moves", 1, 0, 3, true},
        {"old contact not in use counts as none", 1, 600, 3, true},
        {"new contact is a group contact: nothing moves", 2, 1, 3, false},
        {"new contact individual: moves to the next group channel", 1, 2, 7, true},
        {"new contact individual by another number: moves", 3, 2, 7, true},
        {"new contact none: moves", 0, 2, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier row may have moved the system to 7, so it is put back on 3 each time.
        MakeSystem(md->m_DigitalEmergency[0], 3);
        const TableSet changed = ChannelRefs::ReassignEmergencySystemsOnContactChange(*md, 3, c.newContact, c.oldContact);
        EXPECT_EQ(md->m_DigitalEmergency[0].revertChannel, c.expect);
        EXPECT_EQ(changed.Bits(), (c.reported ? emergency : TableSet{}).Bits());
    }

    // Receive-only on 3: systems on 3 and on 0 move to 7; others stay.
    MakeSystem(md->m_DigitalEmergency[0], 3);
    MakeSystem(md->m_DigitalEmergency[1], 0);
    // Channel 9 calls an individual, yet this system stays: the change touches systems on the
    // channel itself and those on none, and doesn't repair others.
    MakeSystem(md->m_DigitalEmergency[2], 9);
    EXPECT_EQ(ChannelRefs::ReassignEmergencySystemsForRxOnly(*md, 3).Bits(), emergency.Bits());
    EXPECT_EQ(md->m_DigitalEmergency[0].revertChannel, 7);
    EXPECT_EQ(md->m_DigitalEmergency[1].revertChannel, 7);
    EXPECT_EQ(md->m_DigitalEmergency[2].revertChannel, 9);
    // Without another group channel they are freed.
    md->m_Channels[6].contactIndex = 1;
    // With 7 back on an individual contact, 3 is the last channel calling a group. Its systems
    // have nowhere to go, so their records are freed.
    MakeSystem(md->m_DigitalEmergency[0], 3);
    ChannelRefs::ReassignEmergencySystemsForRxOnly(*md, 3);
    EXPECT_TRUE(AllFF(md->m_DigitalEmergency[0]));
}

// A member of 0 stands for the zone as a whole: it clears each pair naming the zone and the audio
// zones too. With a member given, zone and channel must both match and the audio zones are kept.
TEST_F(ChannelRefsTest, ZoneChoicesClearedByMemberOrByZone)
{
    GENERAL_SETTINGS_DATA& gs = md->m_GeneralSettings;
    auto set = [&] {
        gs.zone_a = 3, gs.channel_a = 7;
        gs.zone_b = 3, gs.channel_b = 9;
        gs.zone_c = 4, gs.channel_c = 7;
        gs.home_zone_a = 3, gs.home_zone_b = 4;
    };
    struct Case
    {
        int zone, member;
        bool changed;
        std::vector<int> after;  // zone/channel a, b, c, home a, home b
    };
    // For zone 3 and member 7, pair a is cleared, b stays because it names channel 9, and c stays
    // because its 7 belongs to zone 4. Zone 4 with member 9 matches no pair, as that 9 is chosen
    // under zone 3.
    const Case cases[] = {
        {3, 7, true, {255, 0xFFFF, 3, 9, 4, 7, 3, 4}},
        {3, 0, true, {255, 0xFFFF, 255, 0xFFFF, 4, 7, 255, 4}},
        {4, 0, true, {3, 7, 3, 9, 255, 0xFFFF, 3, 255}},
        {5, 0, false, {3, 7, 3, 9, 4, 7, 3, 4}},
        {4, 9, false, {3, 7, 3, 9, 4, 7, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << "/" << c.member);
        set();
        EXPECT_EQ(ChannelRefs::ClearZoneChoices(*md, c.zone, c.member), c.changed);
        // The fields have different widths, so they are widened to int for one comparison. An
        // empty zone reads 255 and an empty channel 0xFFFF.
        EXPECT_EQ((std::vector<int>{gs.zone_a, gs.channel_a, gs.zone_b, gs.channel_b, gs.zone_c, gs.channel_c,
                                    gs.home_zone_a, gs.home_zone_b}),
                  c.after);
    }
}

TEST_F(ChannelRefsTest, UnusedListsLeaveTheChannels)
{
    md->m_Channels[1].scanList = 4;  // analog 2
    md->m_Channels[2].scanList = 4;  // digital 3
    md->m_Channels[4].scanList = 5;
    md->m_Channels[6].roamList = 2;
    md->m_Channels[8].roamList = 3;
    // The result is the number of channels that lost the list: 2 and 3, one of each kind. Channel
    // 5 names another list and isn't counted.
    EXPECT_EQ(ChannelRefs::ClearScanListReferences(*md, 4), 2);
    EXPECT_EQ(md->m_Channels[1].scanList, 0);
    EXPECT_EQ(md->m_Channels[2].scanList, 0);
    EXPECT_EQ(md->m_Channels[4].scanList, 5);
    EXPECT_EQ(ChannelRefs::ClearRoamListReferences(*md, 3), 1);
    EXPECT_EQ(md->m_Channels[6].roamList, 2);
    EXPECT_EQ(md->m_Channels[8].roamList, 0);
    // A free slot holding an old value is not a channel.
    md->m_Channels[99].number = 0xFFFF;
    // Slot 100 has the number 0xFFFF, which marks it as free. The next call therefore answers 1,
    // for channel 7, although two records hold the value 2.
    md->m_Channels[99].roamList = 2;
    EXPECT_EQ(ChannelRefs::ClearRoamListReferences(*md, 2), 1);
    EXPECT_EQ(md->m_Channels[99].roamList, 2);
    // A phone system switched off leaves the channels the same way.
    md->m_Channels[1].phoneSystem = 3;
    md->m_Channels[2].phoneSystem = 3;
    md->m_Channels[4].phoneSystem = 4;
    md->m_Channels[99].phoneSystem = 3;
    EXPECT_EQ(ChannelRefs::ClearPhoneSystemReferences(*md, 3), 2);
    EXPECT_EQ(md->m_Channels[1].phoneSystem, 0);
    EXPECT_EQ(md->m_Channels[2].phoneSystem, 0);
    EXPECT_EQ(md->m_Channels[4].phoneSystem, 4);
    EXPECT_EQ(md->m_Channels[99].phoneSystem, 3);
}

// The VOX rule: with VOX off the used channels of both kinds lose their VOX
// flag and the tables of the kinds that changed are answered; a free slot
// keeps its bytes; with VOX on nothing changes.
TEST_F(ChannelRefsTest, VoxOffClearsTheChannelsVoxFlag)
{
    md->m_Channels[99].number = 0xFFFF;  // a free slot with an old value
    // Takes channels of both kinds and the free slot 100, so one call shows which records are
    // cleared and which tables are answered.
    for (int n : {2, 3, 6, 100})
        md->m_Channels[n - 1].vox = 1;
    md->m_GeneralSettings.vox_flag_1 = 1;
    EXPECT_TRUE(ChannelRefs::ClearChannelVoxWhileOff(*md).Empty());
    EXPECT_EQ(md->m_Channels[1].vox, 1);

    md->m_GeneralSettings.vox_flag_1 = 0;
    const TableSet changed = ChannelRefs::ClearChannelVoxWhileOff(*md);
    EXPECT_EQ(changed.Bits(), (TableSet{ModelTable::AnalogChannels} | TableSet{ModelTable::DigitalChannels}).Bits());
    for (int n : {2, 3, 6})
        EXPECT_EQ(md->m_Channels[n - 1].vox, 0) << n;
    EXPECT_EQ(md->m_Channels[99].vox, 1);
    // Only analog channels keep the flag: only their table changes.
    md->m_Channels[3].vox = 1;  // analog 4
    // Channel 4 is the one flag left to clear, so just the analog table is answered. The call
    // after it finds nothing to do and answers an empty set, so repeated calls don't make pages
    // reload.
    EXPECT_EQ(ChannelRefs::ClearChannelVoxWhileOff(*md).Bits(), TableSet{ModelTable::AnalogChannels}.Bits());
    EXPECT_TRUE(ChannelRefs::ClearChannelVoxWhileOff(*md).Empty());
}

TEST(ModelChangesTest, WatchesGetTheTablesTheyShowExceptTheirOwn)
{
    CModelChanges& changes = CModelChanges::Instance();
    // The registry is one object for the whole process and may already hold watches, so the test
    // compares with the count at the start instead of with 0.
    const std::size_t before = changes.WatchCount();
    std::vector<std::string> calls;
    // The owners serve by their addresses alone, which Notify compares to leave out the page that
    // made the change. Their values aren't used.
    int ownerA = 0, ownerB = 0, ownerC = 0;
    TableSet seenByA;
    {
        // A watch lasts as long as its handle. The inner block ends them all, and the count after
        // it must be back at the starting value.
        CModelChanges::Watch a = changes.Subscribe(&ownerA, {ModelTable::Zones, ModelTable::ScanLists},
                                                   [&](TableSet t) { calls.push_back("a"), seenByA = t; });
        CModelChanges::Watch b =
            changes.Subscribe(&ownerB, {ModelTable::RoamLists}, [&](TableSet) { calls.push_back("b"); });
        EXPECT_EQ(changes.WatchCount(), before + 2);

        changes.Notify({ModelTable::Zones, ModelTable::RoamLists, ModelTable::DigitalEmergency});
        EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
        // A callback gets the part of the change it subscribed to: from three tables changed, a
        // sees Zones and nothing of RoamLists or DigitalEmergency.
        EXPECT_EQ(seenByA.Bits(), TableSet{ModelTable::Zones}.Bits());

        calls.clear();
        // Passing an owner skips that owner's watches, so a isn't called although it shows Zones,
        // while b still hears of RoamLists.
        changes.Notify({ModelTable::Zones, ModelTable::RoamLists}, &ownerA);  // a's own change
        EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

        calls.clear();
        changes.Notify({ModelTable::AnalogChannels});
        NotifyModelChanges({});
        EXPECT_TRUE(calls.empty());

        // A reload that ends another watch: the ended one is not called.
        CModelChanges::Watch c;
        // c is declared before d and subscribed after it, so d's callback runs first and ends c
        // while the notification is still under way. Notify must check that a watch still exists
        // before calling it, or c would run after its end.
        CModelChanges::Watch d = changes.Subscribe(&ownerC, {ModelTable::MdcEmergency}, [&](TableSet) {
            calls.push_back("d");
            c = CModelChanges::Watch{};
        });
        c = changes.Subscribe(&ownerC, {ModelTable::MdcEmergency}, [&](TableSet) { calls.push_back("c"); });
        changes.Notify({ModelTable::MdcEmergency});
        EXPECT_EQ(calls, (std::vector<std::string>{"d"}));
        EXPECT_FALSE(c.Active());

        // A moved watch stays one subscription.
        CModelChanges::Watch moved = std::move(b);
        EXPECT_FALSE(b.Active());
        calls.clear();
        // One call to b and not two: the move hands the subscription over, and the handle left
        // behind is inactive and must not end it.
        changes.Notify({ModelTable::RoamLists});
        EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    }
    EXPECT_EQ(changes.WatchCount(), before);
    calls.clear();
    changes.Notify({ModelTable::Zones, ModelTable::RoamLists, ModelTable::MdcEmergency});
    EXPECT_TRUE(calls.empty());
}

} // namespace

// The channels of a new configuration and the channels the user adds start
// with the same settings (one statement of them), in both signalling regions
// (the personality follows the region).
TEST(NewChannelSettings, TheStartChannelsAndAddedChannelsAgree)
{
    // The region is a global that outlives the test, so it is put back at the end for the tests
    // that follow.
    const int savedRegion = g_nSignalRegion;
    for (int region : {4, 2}) {
        SCOPED_TRACE(region);
        g_nSignalRegion = region;
        auto md = std::make_unique<CMachineData>();
        // The region must be set before this call, since the channels made here take their
        // personality from it.
        md->SetDefaults();
        ChannelTable::InitNewAnalogChannel(*md, 5, 1, false, std::nullopt);
        ChannelTable::InitNewDigitalChannel(*md, 6, 1, std::nullopt);
        // The first two channels come from SetDefaults, the other two were added through the
        // functions for new channels. All four must pass the same checks, which is how a
        // difference between the two ways would show.
        const CHANNEL_DATA* channels[] = {&md->m_Channels[0], &md->m_Channels[1], &md->m_Channels[4],
                                          &md->m_Channels[5]};
        EXPECT_EQ(md->m_Channels[4].mode, 1);
        EXPECT_EQ(md->m_Channels[5].mode, 0);
        for (const CHANNEL_DATA* ch : channels) {
            SCOPED_TRACE(ch->number);
            const int values[] = {
                ch->txLevel, ch->admitCriteria, ch->rxOnly, ch->totPreAlert, ch->totResetTime,
                ch->emergencyAlarmIndication, ch->emergencyAlarmAck, ch->emergencyCallIndication, ch->vox,
                ch->autoStartScan, ch->inhibitTalkAround, ch->loneWork, ch->whisper, ch->beatShift, ch->scanList,
                ch->emergencySystem, ch->encryption, ch->compandor, ch->scrambler, ch->ctcssTailRevert,
                ch->rxSignallingSystem, ch->txSignallingSystem, ch->autoResetType, ch->decodeCondition,
                ch->monitorSquelchMode, ch->channelChangeSquelchMode, ch->forcedMonitorMode, ch->gpsChannel,
                ch->option1285, ch->option1992, ch->option1995, ch->timeSlot, ch->phoneSystem};
            // The loop reports a setting by its place in the list above, counted from 0, so
            // inserting a value shifts the numbers in the messages.
            for (std::size_t k = 0; k < std::size(values); ++k)
                EXPECT_EQ(values[k], 0) << "setting " << k;
            EXPECT_EQ(ch->txTimeout, 12);
            EXPECT_EQ(ch->colourCode, 1);
            EXPECT_EQ(ch->talkAround, 1);
            EXPECT_EQ(ch->choice1458, 1);
            EXPECT_EQ(ch->keyIndex, 1);
            EXPECT_EQ(ch->emphasis, 1);
            EXPECT_EQ(ch->dcsTurnOffCode, 1);
            EXPECT_EQ(ch->choice1993, 1);
            EXPECT_EQ(ch->personality, region == 2 ? 0 : 1);
        }
    }
    g_nSignalRegion = savedRegion;
}

namespace {

// The digital emergency page's rule over every system in use, as the page
// shows each: a revert channel its list does not offer takes the list's
// first entry; without "None" on the list a channel in use it leaves out is
// kept; with an empty list every system keeps its channel.
class DigitalRevertRuleTest : public ChannelRefsTest
{
};

// Each row builds one of three lists of offered channels and a single system. The call must leave
// the channel the page would show, report a change exactly when the channel differs, and find
// nothing to do when run again.
TEST_F(DigitalRevertRuleTest, EverySystemTakesWhatTheEmergencyPageShows)
{
    enum class Channels
    {
        AllGroup,       // every digital channel calls group contact 2: "None" offered
        SomeIndividual, // 3 and 9 call individual contact 1: no "None", 5 and 7 offered
        NoneOffered,    // every digital channel calls contact 1: an empty list
    };
    struct Case
    {
        const char* what;
        Channels channels;
        int revert;
        int after;
        bool inUse = true;
    };
    // An analog channel in use shows the difference between the lists: with "None" offered, 4
    // becomes 0, and without it 4 is kept. The number 2000 must be handled like a channel that is
    // gone, which gives 5.
    const Case cases[] = {
        {"none offered: none stays", Channels::AllGroup, 0, 0},
        {"none offered: a channel offered stays", Channels::AllGroup, 7, 7},
        {"none offered: an analog channel in use becomes none", Channels::AllGroup, 4, 0},
        {"none offered: a channel gone becomes none", Channels::AllGroup, 11, 0},
        {"no none: none takes the first channel offered", Channels::SomeIndividual, 0, 5},
        {"no none: a channel in use the list leaves out is kept", Channels::SomeIndividual, 3, 3},
        {"no none: an analog channel in use is kept", Channels::SomeIndividual, 4, 4},
        {"no none: a channel gone takes the first channel offered", Channels::SomeIndividual, 11, 5},
        {"no none: a number past the channels takes the first channel offered", Channels::SomeIndividual, 2000, 5},
        {"an empty list: none is kept", Channels::NoneOffered, 0, 0},
        {"an empty list: a channel gone is kept", Channels::NoneOffered, 11, 11},
        {"a system out of use keeps its bytes", Channels::SomeIndividual, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Contact 1 is individual and contact 2 is a group. For SomeIndividual all four channels
        // first get the group, then 3 and 9 go back to contact 1, which leaves 5 and 7 on offer
        // with 5 first.
        for (int n : {3, 5, 7, 9})
            md->m_Channels[n - 1].contactIndex = c.channels == Channels::NoneOffered ? 1 : 2;
        if (c.channels == Channels::SomeIndividual)
            md->m_Channels[2].contactIndex = md->m_Channels[8].contactIndex = 1;
        MakeSystem(md->m_DigitalEmergency[4], c.revert, c.inUse);
        const EMERGENCY_SYSTEM_DATA before = md->m_DigitalEmergency[4];
        const TableSet changed = ChannelRefs::UpholdDigitalRevertChannels(*md);
        EXPECT_EQ(md->m_DigitalEmergency[4].revertChannel, c.after);
        // The table is reported when the channel really changed, so a system kept as it was
        // doesn't cause a reload.
        EXPECT_EQ(changed.Has(ModelTable::DigitalEmergency), c.after != c.revert);
        if (!c.inUse)
            EXPECT_TRUE(SameBytes(before, md->m_DigitalEmergency[4]));
        // One call must reach a stable state: the channel it picks has to satisfy the same rule on
        // the next call.
        EXPECT_TRUE(ChannelRefs::UpholdDigitalRevertChannels(*md).Empty()) << "nothing left to repair";
    }
}

// A digital channel stored by any route (the grid's cells, the row editor):
// what changed in the record reaches the tables that name the channel.
TEST_F(DigitalRevertRuleTest, AStoredDigitalChannelTakesItsTablesAlong)
{
    // Each edit changes one thing in channel 7's record. The call must work out from the record
    // before and after which tables are concerned.
    struct Case
    {
        const char* what;
        void (*edit)(CHANNEL_DATA&);
        int systemOnSeven;   // system 1's channel afterwards (it reverted to 7)
        int systemOnNone;    // system 2's channel afterwards (it reverted to none)
        bool leftRoamList;   // channel 7 left roam list 1
    };
    // When channel 7 loses its group contact, or becomes receive-only, it drops off the list and
    // so does "None". System 1 leaves 7 and system 2 leaves 0, both for channel 3, the first one
    // still offered. Changing the name or the roaming setting moves no system.
    const Case cases[] = {
        {"nothing of the tables changed (a name)", [](CHANNEL_DATA& ch) { ch.name[0] = u'X'; }, 7, 0, false},
        {"roaming switched off", [](CHANNEL_DATA& ch) { ch.option3556 = 0; }, 7, 0, true},
        {"an individual contact: its systems move, none is no longer offered",
         [](CHANNEL_DATA& ch) { ch.contactIndex = 1; }, 3, 3, false},
        {"receive-only: its systems and those on none move", [](CHANNEL_DATA& ch) { ch.rxOnly = 1; }, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int n : {3, 5, 7, 9})
            md->m_Channels[n - 1].contactIndex = 2;
        // Channels 7 and 9 both get the roaming flag, option3556, before the edit. The roam list
        // is therefore in order at the start, and a member lost later is due to the edit.
        md->m_Channels[6].option3556 = 1;
        MakeRoam(md->m_RoamLists[0], {7, 9});
        md->m_Channels[8].option3556 = 1;
        MakeSystem(md->m_DigitalEmergency[0], 7);
        MakeSystem(md->m_DigitalEmergency[1], 0);
        // This has to hold before the edit. If "None" weren't offered already, system 2 would move
        // off 0 for a reason that has nothing to do with the edited channel.
        ASSERT_TRUE(ChannelRefs::DigitalRevertChoices(*md).noneOffered);
        // The old record must be copied before the edit, because the call finds the new one in the
        // configuration by its number and gets the old one from here.
        const CHANNEL_DATA before = md->m_Channels[6];
        c.edit(md->m_Channels[6]);
        const TableSet changed = ChannelRefs::DigitalChannelStored(*md, 7, before);
        EXPECT_EQ(md->m_DigitalEmergency[0].revertChannel, c.systemOnSeven);
        EXPECT_EQ(md->m_DigitalEmergency[1].revertChannel, c.systemOnNone);
        EXPECT_EQ(md->m_RoamLists[0].member_count, c.leftRoamList ? 1 : 2);
        // Once 7 leaves the list, 9 moves up to the first place.
        EXPECT_EQ(md->m_RoamLists[0].members[0], c.leftRoamList ? 9 : 7);
        EXPECT_EQ(changed.Has(ModelTable::RoamLists), c.leftRoamList);
        EXPECT_EQ(changed.Has(ModelTable::DigitalEmergency), c.systemOnSeven != 7 || c.systemOnNone != 0);
    }
}

// Adding a channel that is receive-only (or calls no group) takes "None" off
// the emergency page's list: a system on none takes the first channel offered.
TEST_F(DigitalRevertRuleTest, AChannelAddedTakesNoneOffTheList)
{
    for (int n : {3, 5, 7, 9})
        md->m_Channels[n - 1].contactIndex = 2;
    MakeSystem(md->m_DigitalEmergency[0], 0);
    // All digital channels call the group, so "None" is still on the list and a system on none may
    // stay.
    EXPECT_TRUE(ChannelRefs::ChannelAdded(*md).Empty());
    // The new channel has no contact, so it calls no group. That alone takes "None" off the list,
    // and the system goes to 3, the lowest channel offered.
    Put(Kind::Digital, 11).contactIndex = 0;
    EXPECT_EQ(ChannelRefs::ChannelAdded(*md).Bits(), TableSet{ModelTable::DigitalEmergency}.Bits());
    EXPECT_EQ(md->m_DigitalEmergency[0].revertChannel, 3);
}

// A zone a deletion leaves without members takes the general settings'
// choices naming it along (the power-on pairs, the audio zones); choices of
// other zones stay.
TEST_F(ChannelRefsTest, AZoneLeftEmptyByADeletionLeavesTheChoices)
{
    // Zone numbers are one above the index: zone 2 holds channel 5 alone and is emptied, while
    // zone 3 keeps channel 7.
    MakeZone(md->m_Zones[1], {5});
    MakeZone(md->m_Zones[2], {5, 7});
    GENERAL_SETTINGS_DATA& gs = md->m_GeneralSettings;
    gs.zone_a = 2, gs.channel_a = 5;
    gs.zone_b = 3, gs.channel_b = 7;
    gs.home_zone_a = 2, gs.home_zone_b = 3;
    const ChannelRefs::CHANNEL_DELETE result = ChannelRefs::DeleteChannel(*md, Kind::Digital, 5);
    EXPECT_TRUE(AllFF(md->m_Zones[1]));
    // The pair on zone 2 would be cleared for naming channel 5 in any case. The audio zone names
    // no channel, so its 255 is what shows that freeing the zone clears the choices too. Zone 3
    // still has a member, and its choices stay.
    EXPECT_EQ((std::vector<int>{gs.zone_a, gs.channel_a, gs.zone_b, gs.channel_b, gs.home_zone_a, gs.home_zone_b}),
              (std::vector<int>{255, 0xFFFF, 3, 7, 255, 3}));
    EXPECT_TRUE(result.changed.Has(ModelTable::ZoneChoices));
    EXPECT_TRUE(result.changed.Has(ModelTable::Zones));
}

// The choice pages' rules over the whole configuration, after the tables
// are replaced: the power-on pairs and audio zones, the roam lists, the
// analog channel choices.
TEST_F(ChannelRefsTest, TheChoicePagesRulesOverTheWholeConfiguration)
{
    // Zones 1 {3, 5} and 4 {7}; zone 2 is not in use.
    MakeZone(md->m_Zones[0], {3, 5});
    MakeZone(md->m_Zones[3], {7});
    GENERAL_SETTINGS_DATA& gs = md->m_GeneralSettings;
    gs.zone_a = 1, gs.channel_a = 5;      // kept
    gs.zone_b = 2, gs.channel_b = 3;      // zone not in use: none
    gs.zone_c = 4, gs.channel_c = 3;      // channel not in its zone: none
    gs.home_zone_a = 4, gs.home_zone_b = 2;
    EXPECT_EQ(ChannelRefs::UpholdZoneChoices(*md).Bits(), TableSet{ModelTable::ZoneChoices}.Bits());
    EXPECT_EQ((std::vector<int>{gs.zone_a, gs.channel_a, gs.zone_b, gs.channel_b, gs.zone_c, gs.channel_c,
                                gs.home_zone_a, gs.home_zone_b}),
              (std::vector<int>{1, 5, 255, 0xFFFF, 255, 0xFFFF, 4, 255}));
    // A second run reports nothing: a choice reset to none counts as valid and isn't cleared
    // again.
    EXPECT_TRUE(ChannelRefs::UpholdZoneChoices(*md).Empty());

    // Roam lists: 1 {7 roaming, 3 not roaming, 7 again, 4 analog} keeps 7;
    // 2 {9 not roaming} is freed and channel 5 loses it.
    md->m_Channels[6].option3556 = 1;
    MakeRoam(md->m_RoamLists[0], {7, 3, 7, 4});
    MakeRoam(md->m_RoamLists[1], {9});
    md->m_Channels[4].roamList = 2;
    // DigitalChannels is reported as well, because freeing list 2 also changed channel 5's record,
    // which named it.
    EXPECT_EQ(ChannelRefs::UpholdRoamLists(*md).Bits(), (TableSet{ModelTable::RoamLists, ModelTable::DigitalChannels}).Bits());
    EXPECT_EQ(md->m_RoamLists[0].member_count, 1);
    EXPECT_EQ(md->m_RoamLists[0].members[0], 7);
    EXPECT_EQ(md->m_RoamLists[0].members[1], 0xFFFF);
    EXPECT_TRUE(AllFF(md->m_RoamLists[1]));
    EXPECT_EQ(md->m_Channels[4].roamList, 0);
    EXPECT_TRUE(ChannelRefs::UpholdRoamLists(*md).Empty());

    // Analog choices: a revert channel, a DTMF call entry's and an
    // acknowledge entry's channel that is no analog channel in use is none.
    MakeSystem(md->m_MdcEmergency[0], 4);   // analog: kept
    MakeSystem(md->m_MdcEmergency[1], 5);   // digital: none
    MakeSystem(md->m_AnalogEmergency[0], 8); // no channel: none
    // Channel 3 is digital, so the system in use goes to none, while the next one, with the same
    // channel but out of use, keeps its bytes.
    MakeSystem(md->m_FiveToneEmergency[0], 3);
    MakeSystem(md->m_FiveToneEmergency[1], 3, false);  // out of use: kept
    md->m_DtmfCallList[0].unusedFlag = 0;
    md->m_DtmfCallList[0].channel = 7;
    md->m_DtmfCallList[1].unusedFlag = 0;
    md->m_DtmfCallList[1].channel = 6;
    md->m_FiveToneAutoAck[0].unusedFlag = 0;
    // Channel 9 exists but is digital, so the entry becomes 0. The second entry is out of use by
    // its flag of 0xFF, and its 0xFF channel must not be taken for a bad choice and reset.
    md->m_FiveToneAutoAck[0].channel = 9;
    md->m_FiveToneAutoAck[1].unusedFlag = 0xFF;
    md->m_FiveToneAutoAck[1].channel = 0xFF;
    const TableSet changed = ChannelRefs::UpholdAnalogChannelChoices(*md);
    // Each of the five tables holds at least one entry that was reset, so all five must be
    // reported together. An entry that was kept, such as MDC system 1 on analog channel 4, doesn't
    // prevent that.
    EXPECT_EQ(changed.Bits(), (TableSet{ModelTable::MdcEmergency, ModelTable::AnalogEmergency, ModelTable::FiveToneEmergency,
                                        ModelTable::DtmfCalls, ModelTable::FiveToneAutoAcks})
                                  .Bits());
    EXPECT_EQ(md->m_MdcEmergency[0].revertChannel, 4);
    EXPECT_EQ(md->m_MdcEmergency[1].revertChannel, 0);
    EXPECT_EQ(md->m_AnalogEmergency[0].revertChannel, 0);
    EXPECT_EQ(md->m_FiveToneEmergency[0].revertChannel, 0);
    EXPECT_EQ(md->m_FiveToneEmergency[1].revertChannel, 3);
    EXPECT_EQ(md->m_DtmfCallList[0].channel, 0);
    EXPECT_EQ(md->m_DtmfCallList[1].channel, 6);
    EXPECT_EQ(md->m_FiveToneAutoAck[0].channel, 0);
    EXPECT_EQ(md->m_FiveToneAutoAck[1].channel, 0xFF);
    EXPECT_TRUE(ChannelRefs::UpholdAnalogChannelChoices(*md).Empty());
}

} // namespace
