// Contact and group list reference upkeep without widgets: what deleting a
// contact, a group-call contact leaving its type and a call-type change do
// to every table that names the contact (one table of cases, operation x
// reference kind), the tables each operation answers, what a list that
// became unused does to its channels and order lists, the RX group list test
// before a group-call contact goes, and the key upkeep they share.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/ChannelTable.h"
#include "model/ContactRefs.h"
#include "model/KeyUpkeep.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "support/RecordBytes.h"

namespace {

namespace CR = ContactRefs;
using CR::ListKind;
using T = ModelTable;

bool CallKeyCleared(const KEY_SETTINGS_DATA& k, int i)
{
    return k.call_type[i] == 0 && k.call_option[i] == 0xFF && k.call_value[i] == 0x00FF && k.call_target[i] == 0xFFFF;
}

bool ShortcutKeyCleared(const KEY_SETTINGS_DATA& k, int i)
{
    return k.shortcut_type[i] == 0 && k.shortcut_option[i] == 0xFF && k.shortcut_value[i] == 0x00FF
           && k.shortcut_target[i] == 0xFFFF;
}

std::vector<int> Members(const RX_GROUP_LIST_DATA& l)
{
    std::vector<int> v;
    if (l.unusedFlag == 0)
        for (int i = 0; i < 16; ++i)
            if (l.members[i] != 0xFFFF)
                v.push_back(l.members[i]);
    return v;
}

// A configuration with every contact, list, channel, emergency system and
// key free, and helpers that place them.
class Config
{
public:
    Config()
    {
        md = std::make_unique<CMachineData>();
        md->SetDefaults();
        for (CHANNEL_DATA& ch : md->m_Channels)
            FillFF(ch);
        std::fill(std::begin(md->m_ChannelKinds), std::end(md->m_ChannelKinds), std::uint8_t{0});
        g_nAnalogChannelCount = g_nDigitalChannelCount = 0;
        for (auto& c : md->m_DigitalContacts)
            FillFF(c);
        std::fill(std::begin(md->m_DigitalContactIndex), std::end(md->m_DigitalContactIndex), std::uint16_t{0xFFFF});
        for (auto& l : md->m_RxGroupLists)
            FillFF(l);
        for (auto& l : md->m_PdtRxGroupLists)
            FillFF(l);
        for (auto& l : md->m_MptWork.group_lists)
            FillFF(l);
        std::fill(std::begin(md->m_PdtRxGroupOrder), std::end(md->m_PdtRxGroupOrder), std::uint8_t{0xFF});
        std::fill(std::begin(md->m_MptWork.group_order), std::end(md->m_MptWork.group_order), std::uint8_t{0xFF});
        for (auto& e : md->m_DigitalEmergency)
            FillFF(e);
        for (int i = 0; i < KeyUpkeep::kCallKeys; ++i)
            KeyUpkeep::ClearCallKey(md->m_Keys, i);
        for (int i = 0; i < KeyUpkeep::kShortcutKeys; ++i)
            KeyUpkeep::ClearShortcutKey(md->m_Keys, i);
        md->m_GeneralSettings.status_contact_a = 0xFFFF;
        md->m_GeneralSettings.status_contact_b = 0xFFFF;
    }

    void Contact(int k, int type, int position)
    {
        DIGITAL_CONTACT_DATA& c = md->m_DigitalContacts[k - 1];
        FillFF(c);
        c.name[0] = u'C';
        c.name[1] = 0;
        c.call_id = static_cast<std::uint32_t>(k);
        c.call_type = static_cast<std::uint8_t>(type);
        c.entry_number = static_cast<std::uint16_t>(k);
        md->m_DigitalContactIndex[k - 1] = static_cast<std::uint16_t>(position);
    }
    void RxList(int n, std::initializer_list<int> members)
    {
        RX_GROUP_LIST_DATA& l = md->m_RxGroupLists[n - 1];
        FillFF(l);
        l.unusedFlag = 0;
        l.listNumber = static_cast<std::uint16_t>(n);
        l.memberCount = 0;
        for (int m : members)
            l.members[l.memberCount++] = static_cast<std::uint16_t>(m);
    }
    void TrunkList(PDT_GROUP_LIST_DATA* lists, int n)
    {
        PDT_GROUP_LIST_DATA& l = lists[n - 1];
        FillFF(l);
        l.in_use = 0;
        l.list_number = static_cast<std::uint16_t>(n);
        l.member_count = 1;
        l.members[0] = 1;
    }
    void Channel(int n, int contact, int rxList)
    {
        const std::optional<ChannelTable::FrequencyPair> none;
        md->m_ChannelKinds[n - 1] = static_cast<std::uint8_t>(ChannelTable::Kind::Digital);
        ChannelTable::InitNewDigitalChannel(*md, n, ChannelTable::CountRecords(*md, ChannelTable::Kind::Digital), none);
        ChannelTable::RecountKind(*md, ChannelTable::Kind::Digital);
        md->m_Channels[n - 1].contactIndex = static_cast<std::uint16_t>(contact);
        md->m_Channels[n - 1].rxGroupListIndex = static_cast<std::uint16_t>(rxList);
    }
    void Emergency(int n, int revertChannel)
    {
        EMERGENCY_SYSTEM_DATA& e = md->m_DigitalEmergency[n - 1];
        FillFF(e);
        e.unusedFlag = 0;
        e.number = static_cast<std::uint8_t>(n);
        e.revertChannel = static_cast<std::uint16_t>(revertChannel);
    }
    void CallKey(int i, int type, int option, int target)
    {
        md->m_Keys.call_type[i] = static_cast<std::uint8_t>(type);
        md->m_Keys.call_option[i] = static_cast<std::uint8_t>(option);
        md->m_Keys.call_value[i] = 1;
        md->m_Keys.call_target[i] = static_cast<std::uint16_t>(target);
    }
    void ShortcutKey(int i, int type, int option, int target)
    {
        md->m_Keys.shortcut_type[i] = static_cast<std::uint8_t>(type);
        md->m_Keys.shortcut_option[i] = static_cast<std::uint8_t>(option);
        md->m_Keys.shortcut_value[i] = 1;
        md->m_Keys.shortcut_target[i] = static_cast<std::uint16_t>(target);
    }

    std::unique_ptr<CMachineData> md;
};

// What one operation does to contact 2.
enum class Op
{
    Delete,             // DeleteContact
    DeleteUnused,       // DeleteContact of a free slot: nothing changes
    LeaveTypeChanged,   // a group-call contact leaving its type (DMR page)
    LeaveKeepStatus,    // the same in the PDT numbering view
    GroupToIndividual,  // ApplyCallTypeChange after the record changed
    GroupToIndividualKeepStatus,
    SpecialToGroup,
    IndividualToGroup,
};

// Contacts 1 (all call), 2 and 3 (group calls) at positions 1..3; RX list 1
// {3, 2, 1} and list 2 {2}; channels 1 (contact 2, list 2), 2 (contact 3,
// list 1) and 3 (contact 2, list 2); emergency systems 1 (channel 1) and 2
// (channel 0); type-1 keys naming 2 with options 2 (call key 0, shortcut key
// 4) and 1 (shortcut key 0), others that stay; status contacts 2 and 3.
Config DeleteCascadeConfig()
{
    Config c;
    c.Contact(1, CR::kAllCall, 1);
    c.Contact(2, CR::kGroupCall, 2);
    c.Contact(3, CR::kGroupCall, 3);
    c.RxList(1, {3, 2, 1});
    c.RxList(2, {2});
    c.Channel(1, 2, 2);
    c.Channel(2, 3, 1);
    c.Channel(3, 2, 2);
    c.Emergency(1, 1);
    c.Emergency(2, 0);
    c.CallKey(0, 1, 2, 2);
    c.CallKey(1, 1, 2, 3);
    c.CallKey(2, 2, 2, 2);
    c.ShortcutKey(0, 1, 1, 2);
    c.ShortcutKey(4, 1, 2, 2);
    c.ShortcutKey(5, 3, 2, 2);
    c.md->m_GeneralSettings.status_contact_a = 2;
    c.md->m_GeneralSettings.status_contact_b = 3;
    return c;
}

TEST(ContactRefs, EachOperationFollowsEveryReferenceKind)
{
    struct Case
    {
        const char* what;
        Op op;
        bool recordFreed;       // contact 2's record and position
        int channelContact;     // channels 1 and 3
        int channelList;        // channels 1 and 3 (list 2)
        bool callKey0Cleared;   // type 1, option 2
        bool shortcut0Cleared;  // type 1, option 1
        bool shortcut4Cleared;  // type 1, option 2
        int statusA;
        int systemOneChannel;
        int systemTwoChannel;  // 0: none; the revert rule moves it off none once none is not offered
        std::vector<int> listOne;
        bool listTwoFreed;
        TableSet tables;
    };
    const TableSet lists{T::RxGroupLists, T::DigitalChannels};
    // Channels 1 and 3 calling no group contact take "None" off the revert
    // list: system 2 then reverts to the first channel offered, channel 2.
    const Case cases[] = {
        {"delete", Op::Delete, true, 0, 0, true, true, true, 1, 1, 2, {3, 1}, true,
         TableSet{T::DigitalContacts, T::CallKeys, T::ShortcutKeys, T::StatusContacts, T::DigitalEmergency} | lists},
        {"delete a free slot", Op::DeleteUnused, false, 2, 2, false, false, false, 2, 1, 0, {3, 2, 1}, false, {}},
        // Channels keep the contact; its emergency channel moves to the first
        // other channel with a group-call contact (the record is still a
        // group call: none stays offered).
        {"group call left (contact page)", Op::LeaveTypeChanged, false, 2, 0, true, true, true, 1, 2, 0, {3, 1}, true,
         TableSet{T::CallKeys, T::ShortcutKeys, T::StatusContacts, T::DigitalEmergency} | lists},
        {"group call left (PDT view)", Op::LeaveKeepStatus, false, 2, 0, true, true, true, 2, 2, 0, {3, 1}, true,
         TableSet{T::CallKeys, T::ShortcutKeys, T::DigitalEmergency} | lists},
        // After the store: the group call left as the contact page leaves it,
        // and the keys whose option is the old type + 1.
        {"group to individual (contact page)", Op::GroupToIndividual, false, 2, 0, true, true, true, 1, 2, 2, {3, 1},
         true, TableSet{T::CallKeys, T::ShortcutKeys, T::StatusContacts, T::DigitalEmergency} | lists},
        {"group to individual (PDT view)", Op::GroupToIndividualKeepStatus, false, 2, 0, true, true, true, 2, 2, 2,
         {3, 1}, true, TableSet{T::CallKeys, T::ShortcutKeys, T::DigitalEmergency} | lists},
        {"special to group: only the lists", Op::SpecialToGroup, false, 2, 0, false, false, false, 2, 1, 0, {3, 1},
         true, lists},
        {"individual to group", Op::IndividualToGroup, false, 2, 2, false, true, false, 2, 2, 0, {3, 2, 1}, false,
         TableSet{T::ShortcutKeys, T::DigitalEmergency}},
    };
    for (const Case& c : cases) {
        Config config = DeleteCascadeConfig();
        CMachineData& md = *config.md;
        TableSet changed;
        switch (c.op) {
        case Op::Delete:
            changed = CR::DeleteContact(md, 2);
            break;
        case Op::DeleteUnused:
            changed = CR::DeleteContact(md, 7);
            break;
        case Op::LeaveTypeChanged:
            changed = CR::ClearContactReferences(md, 2, CR::Leave::TypeChanged);
            break;
        case Op::LeaveKeepStatus:
            changed = CR::ClearContactReferences(md, 2, CR::Leave::KeepStatus);
            break;
        case Op::GroupToIndividual:
            md.m_DigitalContacts[1].call_type = CR::kIndividualCall;
            changed = CR::ApplyCallTypeChange(md, 2, CR::kGroupCall);
            break;
        case Op::GroupToIndividualKeepStatus:
            md.m_DigitalContacts[1].call_type = CR::kIndividualCall;
            changed = CR::ApplyCallTypeChange(md, 2, CR::kGroupCall, CR::Leave::KeepStatus);
            break;
        case Op::SpecialToGroup:
            changed = CR::ApplyCallTypeChange(md, 2, CR::kSpecialCall);
            break;
        case Op::IndividualToGroup:
            changed = CR::ApplyCallTypeChange(md, 2, CR::kIndividualCall);
            break;
        }
        EXPECT_EQ(changed.Bits(), c.tables.Bits()) << c.what;
        // The record and the display positions.
        EXPECT_EQ(AllFF(md.m_DigitalContacts[1]), c.recordFreed) << c.what;
        EXPECT_EQ(md.m_DigitalContactIndex[1], c.recordFreed ? 0xFFFF : 2) << c.what;
        EXPECT_EQ(md.m_DigitalContactIndex[2], c.recordFreed ? 2 : 3) << c.what << ": later positions move up";
        EXPECT_EQ(md.m_DigitalContactIndex[0], 1) << c.what;
        // Channels: the contact, and RX list 2 when it was freed.
        for (int ch : {0, 2}) {
            EXPECT_EQ(md.m_Channels[ch].contactIndex, c.channelContact) << c.what << " channel " << ch + 1;
            EXPECT_EQ(md.m_Channels[ch].rxGroupListIndex, c.channelList) << c.what << " channel " << ch + 1;
        }
        EXPECT_EQ(md.m_Channels[1].contactIndex, 3) << c.what;
        EXPECT_EQ(md.m_Channels[1].rxGroupListIndex, 1) << c.what;
        // Keys: type-1 keys naming 2 as the case says; the others stay.
        EXPECT_EQ(CallKeyCleared(md.m_Keys, 0), c.callKey0Cleared) << c.what;
        EXPECT_EQ(ShortcutKeyCleared(md.m_Keys, 0), c.shortcut0Cleared) << c.what;
        EXPECT_EQ(ShortcutKeyCleared(md.m_Keys, 4), c.shortcut4Cleared) << c.what;
        EXPECT_EQ(md.m_Keys.call_target[1], 3) << c.what;
        EXPECT_EQ(md.m_Keys.call_type[2], 2) << c.what;
        EXPECT_EQ(md.m_Keys.shortcut_type[5], 3) << c.what;
        // Status contacts: the lowest contact in use replaces 2.
        EXPECT_EQ(md.m_GeneralSettings.status_contact_a, c.statusA) << c.what;
        EXPECT_EQ(md.m_GeneralSettings.status_contact_b, 3) << c.what;
        // Emergency systems: system 2 on channel 0 stays in use while a
        // channel calls a group.
        EXPECT_EQ(md.m_DigitalEmergency[0].revertChannel, c.systemOneChannel) << c.what;
        EXPECT_EQ(md.m_DigitalEmergency[1].unusedFlag, 0) << c.what;
        EXPECT_EQ(md.m_DigitalEmergency[1].revertChannel, c.systemTwoChannel) << c.what;
        // RX lists: 2 leaves list 1 (closing up) and list 2 is freed.
        EXPECT_EQ(Members(md.m_RxGroupLists[0]), c.listOne) << c.what;
        EXPECT_EQ(md.m_RxGroupLists[0].memberCount, c.listOne.size()) << c.what;
        EXPECT_EQ(md.m_RxGroupLists[0].members[c.listOne.size()], 0xFFFF) << c.what;
        EXPECT_EQ(AllFF(md.m_RxGroupLists[1]), c.listTwoFreed) << c.what;
    }
}

// The emergency step's second rule: systems on channel 0 are freed once no
// channel calls a group; a system on a named channel without a replacement
// is freed too.
TEST(ContactRefs, EmergencySystemsAreFreedWithoutAGroupCallChannel)
{
    {
        // Every digital channel calls group contact 2: none is offered.
        Config config;
        config.Contact(1, CR::kAllCall, 1);
        config.Contact(2, CR::kGroupCall, 2);
        config.Contact(3, CR::kGroupCall, 3);
        config.Channel(1, 2, 0);
        config.Channel(3, 2, 0);
        config.Emergency(1, 1);
        config.Emergency(2, 0);
        CMachineData& md = *config.md;
        const TableSet changed = CR::DeleteContact(md, 3);
        EXPECT_FALSE(changed.Has(T::DigitalEmergency)) << "channels 1 and 3 still call group contact 2";
        EXPECT_EQ(md.m_DigitalEmergency[1].unusedFlag, 0);
        EXPECT_EQ(md.m_DigitalEmergency[1].revertChannel, 0);
        EXPECT_TRUE(CR::DeleteContact(md, 2).Has(T::DigitalEmergency));
        EXPECT_TRUE(AllFF(md.m_DigitalEmergency[1]));
        EXPECT_EQ(md.m_DigitalEmergency[0].revertChannel, 1) << "a system on a named channel keeps it";
    }
    {
        // Channel 2 loses group contact 3: none is no longer offered, and
        // system 2 reverting to it takes the first channel offered.
        Config config = DeleteCascadeConfig();
        CMachineData& md = *config.md;
        EXPECT_TRUE(CR::DeleteContact(md, 3).Has(T::DigitalEmergency));
        EXPECT_EQ(md.m_DigitalEmergency[1].revertChannel, 1);
    }
    {
        Config config;
        config.Contact(1, CR::kIndividualCall, 1);
        config.Channel(4, 1, 0);
        config.Emergency(3, 4);
        EXPECT_EQ(CR::ApplyCallTypeChange(*config.md, 1, CR::kGroupCall).Bits(), TableSet{T::DigitalEmergency}.Bits());
        EXPECT_TRUE(AllFF(config.md->m_DigitalEmergency[2]));
    }
}

TEST(ContactRefs, RxListTestRefusesOnlyWhenNoOtherMemberStays)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<int>> lists;  // lists 1.. in use with these members
        bool expected;
    };
    const Case cases[] = {
        {"sole member of the only list", {{2}}, false},
        {"sole member of two lists", {{2}, {2}}, false},
        {"another member in the same list", {{2, 3}}, true},
        {"another list has a member", {{2}, {4}}, true},
        {"not a member at all", {{3}}, true},
        {"no list in use", {}, true},
    };
    for (const Case& c : cases) {
        Config config;
        for (std::size_t i = 0; i < c.lists.size(); ++i) {
            config.RxList(static_cast<int>(i) + 1, {});
            RX_GROUP_LIST_DATA& l = config.md->m_RxGroupLists[i];
            for (int m : c.lists[i])
                l.members[l.memberCount++] = static_cast<std::uint16_t>(m);
        }
        EXPECT_EQ(CR::CanRemoveFromRxLists(*config.md, 2), c.expected) << c.what;
    }
}

// A list that became unused, by kind: DMR channels lose it; a PDT or MPT
// order list loses it and, left without a list, takes the lowest list in use.
TEST(ContactRefs, UnusedListLeavesItsReferences)
{
    struct Case
    {
        const char* what;
        ListKind kind;
        int list;
        std::vector<int> order;     // the kind's order list before (PDT, MPT)
        std::vector<int> expected;  // after
        std::vector<int> channelLists;  // channels 1 (list 4) and 2 (list 5) after (DMR)
        TableSet tables;
    };
    const Case cases[] = {
        {"DMR: its channels get 0", ListKind::Dmr, 4, {}, {}, {0, 5}, {T::DigitalChannels}},
        {"DMR: no channel names it", ListKind::Dmr, 9, {}, {}, {4, 5}, {}},
        {"PDT: later entries move up", ListKind::Pdt, 4, {2, 4, 6}, {2, 6}, {4, 5}, {T::TrunkGroupLists}},
        {"MPT: left empty takes the lowest list in use", ListKind::Mpt, 4, {4}, {6}, {4, 5}, {T::TrunkGroupLists}},
        {"PDT: not in the order list", ListKind::Pdt, 4, {2}, {2}, {4, 5}, {}},
    };
    for (const Case& c : cases) {
        Config config;
        CMachineData& md = *config.md;
        config.Channel(1, 0, 4);
        config.Channel(2, 0, 5);
        config.TrunkList(md.m_PdtRxGroupLists, 6);
        config.TrunkList(md.m_MptWork.group_lists, 6);
        if (c.kind != ListKind::Dmr)
            std::copy(c.order.begin(), c.order.end(), CR::OrderList(md, c.kind));
        const TableSet changed = CR::ClearListReferences(md, c.kind, c.list);
        EXPECT_EQ(changed.Bits(), c.tables.Bits()) << c.what;
        EXPECT_EQ(md.m_Channels[0].rxGroupListIndex, c.channelLists[0]) << c.what;
        EXPECT_EQ(md.m_Channels[1].rxGroupListIndex, c.channelLists[1]) << c.what;
        if (c.kind == ListKind::Dmr)
            continue;
        std::vector<int> got;
        for (int i = 0; i < 32; ++i)
            if (CR::OrderList(md, c.kind)[i] != 0xFF)
                got.push_back(CR::OrderList(md, c.kind)[i]);
        EXPECT_EQ(got, c.expected) << c.what;
        const ListKind other = c.kind == ListKind::Pdt ? ListKind::Mpt : ListKind::Pdt;
        EXPECT_EQ(CR::OrderList(md, other)[0], 0xFF) << c.what << ": the other kind's order list stays";
    }
}

TEST(ContactRefs, OrderListLosesAnUnusedList)
{
    struct Case
    {
        const char* what;
        std::vector<int> order;
        int list;
        int lowestInUse;
        std::vector<int> expected;
        bool changed;
    };
    const Case cases[] = {
        {"later entries move up", {3, 5, 3, 7}, 3, 5, {5, 7}, true},
        {"absent number changes nothing", {4, 6}, 3, 4, {4, 6}, false},
        {"left empty: the lowest list in use", {3}, 3, 2, {2}, true},
        {"left empty, no list in use", {3}, 3, 0, {}, true},
    };
    for (const Case& c : cases) {
        std::uint8_t order[32];
        std::fill(std::begin(order), std::end(order), std::uint8_t{0xFF});
        std::copy(c.order.begin(), c.order.end(), order);
        EXPECT_EQ(CR::RemoveFromOrderList(order, c.list, c.lowestInUse), c.changed) << c.what;
        std::vector<int> got;
        for (std::uint8_t v : order)
            if (v != 0xFF)
                got.push_back(v);
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(order[31], 0xFF) << c.what;
    }
}

// Keys calling contacts keep a mode the contacts offer and a contact their
// mode calls when contacts are retyped: contacts 1 (all call), 2 (group),
// 3 and 4 (individual); call keys 0 (individual call to 3), 1 (message to
// 4), 2 (group call to 2), shortcut key 0 (remote monitor of 3) and 1 (a
// 2-tone key, never touched). Each step runs on what the one before left.
TEST(KeyUpkeep, ContactKeysKeepAModeAndAContactTheContactsOffer)
{
    Config config;
    CMachineData& md = *config.md;
    config.Contact(1, CR::kAllCall, 1);
    config.Contact(2, CR::kGroupCall, 2);
    config.Contact(3, CR::kIndividualCall, 3);
    config.Contact(4, CR::kIndividualCall, 4);
    config.CallKey(0, 1, 0, 3);
    config.CallKey(1, 1, 3, 4);
    config.CallKey(2, 1, 2, 2);
    config.ShortcutKey(0, 1, 7, 3);
    config.ShortcutKey(1, 4, 0, 1);
    struct Step
    {
        const char* what;
        int contact;      // retyped to a group
        std::vector<int> callModes, callTargets;  // call keys 0..2
        int shortcutMode, shortcutTarget;         // shortcut key 0
        TableSet tables;  // of the key tables
    };
    const TableSet keyTables{T::CallKeys, T::ShortcutKeys};
    const Step steps[] = {
        // 4 is left to call individually.
        {"3 made a group", 3, {0, 3, 2}, {4, 4, 2}, 7, 4, TableSet{T::CallKeys, T::ShortcutKeys}},
        // No individual contact is left: the first mode offered is the group
        // call, which calls 4 now; the message to 4 stays.
        {"4 made a group", 4, {2, 3, 2}, {4, 4, 2}, 2, 4, TableSet{T::CallKeys, T::ShortcutKeys}},
    };
    for (const Step& step : steps) {
        md.m_DigitalContacts[step.contact - 1].call_type = CR::kGroupCall;
        const TableSet changed = CR::ApplyCallTypeChange(md, step.contact, CR::kIndividualCall);
        EXPECT_EQ(changed.Bits() & keyTables.Bits(), step.tables.Bits()) << step.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(md.m_Keys.call_type[i], 1) << step.what << " call key " << i;
            EXPECT_EQ(md.m_Keys.call_option[i], step.callModes[static_cast<std::size_t>(i)]) << step.what << " call key " << i;
            EXPECT_EQ(md.m_Keys.call_target[i], step.callTargets[static_cast<std::size_t>(i)]) << step.what << " call key " << i;
        }
        EXPECT_EQ(md.m_Keys.shortcut_option[0], step.shortcutMode) << step.what;
        EXPECT_EQ(md.m_Keys.shortcut_target[0], step.shortcutTarget) << step.what;
        EXPECT_EQ(md.m_Keys.shortcut_type[1], 4) << step.what;
        EXPECT_EQ(md.m_Keys.shortcut_target[1], 1) << step.what;
    }
    // Upheld keys give the upkeep nothing more to do.
    EXPECT_FALSE(KeyUpkeep::UpholdContactKeys(md).Any());
    // A key whose mode calls no contact left holds none.
    config.Contact(2, CR::kAllCall, 2);
    config.Contact(3, CR::kAllCall, 3);
    config.Contact(4, CR::kAllCall, 4);
    EXPECT_TRUE(KeyUpkeep::UpholdContactKeys(md).callKeys);
    EXPECT_EQ(md.m_Keys.call_option[0], KeyUpkeep::kMessageMode);
    EXPECT_EQ(md.m_Keys.call_target[0], 0xFFFF);
}

TEST(KeyUpkeep, ClearsOrMovesTheKeysOfOneTypeAndTarget)
{
    struct Case
    {
        const char* what;
        int option;       // ClearKeysOfTarget's option filter; -2: move
        int replacement;  // for a move
        std::vector<int> callTargets;
        int shortcutTarget;
    };
    // Call keys: (type 1, target 4, option 1), (1, 4, 2), (2, 4, 1), (1, 5, 1);
    // shortcut key 8: (1, 4, 2).
    const Case cases[] = {
        {"clear every key of the target", -1, 0, {0xFFFF, 0xFFFF, 4, 5}, 0xFFFF},
        {"clear only one option", 2, 0, {4, 0xFFFF, 4, 5}, 0xFFFF},
        {"move to a replacement", -2, 9, {9, 9, 4, 5}, 9},
        {"move without a replacement clears", -2, 0xFFFF, {0xFFFF, 0xFFFF, 4, 5}, 0xFFFF},
    };
    for (const Case& c : cases) {
        Config config;
        KEY_SETTINGS_DATA& k = config.md->m_Keys;
        config.CallKey(0, 1, 1, 4);
        config.CallKey(1, 1, 2, 4);
        config.CallKey(2, 2, 1, 4);
        config.CallKey(3, 1, 1, 5);
        config.ShortcutKey(8, 1, 2, 4);
        const KeyUpkeep::KEY_CHANGE change = c.option == -2 ? KeyUpkeep::MoveKeysOfTarget(k, 1, 4, c.replacement)
                                                            : KeyUpkeep::ClearKeysOfTarget(k, 1, 4, c.option);
        EXPECT_EQ(change.Tables().Bits(), (TableSet{T::CallKeys, T::ShortcutKeys}.Bits())) << c.what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(k.call_target[i], c.callTargets[static_cast<std::size_t>(i)]) << c.what << " key " << i;
        EXPECT_EQ(k.shortcut_target[8], c.shortcutTarget) << c.what;
        for (int i = 0; i < 4; ++i)
            if (k.call_target[i] == 0xFFFF)
                EXPECT_TRUE(CallKeyCleared(k, i)) << c.what << " key " << i;
        const KEY_SETTINGS_DATA before = k;
        EXPECT_TRUE(KeyUpkeep::ClearKeysOfTarget(k, 1, 77).Tables().Empty()) << c.what;
        EXPECT_TRUE(SameBytes(before, k)) << c.what;
    }
}

} // namespace

namespace {

// The leader priority call's target follows a contact that leaves it: a
// deleted contact, and one retyped to a call type the target cannot take
// (all call); a retype among individual and group keeps it.
TEST(ContactRefs, LeaderPriorityTargetFollowsItsContact)
{
    struct CASE
    {
        const char* what;
        int newType;   // -1: the contact is deleted
        std::uint32_t target;
    };
    const CASE cases[] = {
        {"deleted", -1, 0},
        {"retyped to the all call", CR::kAllCall, 0},
        {"retyped to a special call", CR::kSpecialCall, 0},
        {"retyped from group to individual", CR::kIndividualCall, 3},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        Config config;
        config.Contact(2, CR::kGroupCall, 1);
        config.Contact(3, CR::kGroupCall, 2);
        CMachineData& md = *config.md;
        md.m_LeaderPriorityCall.target = 3;
        TableSet changed;
        if (c.newType < 0) {
            changed = ContactRefs::DeleteContact(md, 3);
        } else {
            md.m_DigitalContacts[2].call_type = static_cast<std::uint8_t>(c.newType);
            changed = ContactRefs::ApplyCallTypeChange(md, 3, CR::kGroupCall);
        }
        EXPECT_EQ(md.m_LeaderPriorityCall.target, c.target);
        EXPECT_EQ(changed.Has(ModelTable::LeaderPriority), c.target == 0);
    }
}

} // namespace

namespace {

// The miscellaneous page's status choices: a contact or status message
// naming none in use takes the first of its list; one in use stays.
TEST(ContactRefs, StatusChoicesNameAContactAndAMessageInUse)
{
    Config config;
    CMachineData& md = *config.md;
    config.Contact(4, CR::kGroupCall, 1);
    config.Contact(9, CR::kIndividualCall, 2);
    GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
    std::fill(std::begin(md.m_DmrStatusNumbers), std::end(md.m_DmrStatusNumbers), std::uint16_t{0xFFFF});
    md.m_DmrStatusNumbers[6] = 7;
    md.m_DmrStatusNumbers[2] = 3;
    g.status_contact_a = 9;    // in use
    g.status_contact_b = 300;  // not in use: the first contact, 4
    g.status_msg_a = 700;      // not in use: the first message, 3
    g.status_msg_b = 7;
    EXPECT_EQ(CR::UpholdStatusChoices(md).Bits(), TableSet{T::StatusContacts}.Bits());
    EXPECT_EQ((std::vector<int>{g.status_contact_a, g.status_contact_b, g.status_msg_a, g.status_msg_b}),
              (std::vector<int>{9, 4, 3, 7}));
    EXPECT_TRUE(CR::UpholdStatusChoices(md).Empty());
}

// The group list page's rule over every list in use of a kind: members that
// are no candidates, or repeats, leave; a list left empty is out of use and
// its channels (DMR) or the order (PDT, MPT) let it go.
TEST(ContactRefs, GroupListsHoldOnlyCandidatesEachOnce)
{
    Config config;
    CMachineData& md = *config.md;
    config.Contact(1, CR::kAllCall, 1);
    config.Contact(2, CR::kGroupCall, 2);
    config.Contact(3, CR::kIndividualCall, 3);
    config.Contact(4, CR::kSpecialCall, 4);
    config.RxList(1, {3, 2, 9, 2, 4});  // 3 individual, 9 not in use, 2 twice
    config.RxList(2, {1, 3});           // no candidate: out of use
    config.RxList(3, {2, 4});           // kept as it is
    config.Channel(1, 2, 2);
    config.Channel(2, 2, 3);
    EXPECT_TRUE(CR::IsListCandidate(md, ListKind::Dmr, 4, 4));
    EXPECT_FALSE(CR::IsListCandidate(md, ListKind::Dmr, 4, 1));
    const TableSet changed = CR::UpholdGroupLists(md, ListKind::Dmr, 4);
    EXPECT_EQ(changed.Bits(), (TableSet{T::RxGroupLists, T::DigitalChannels}).Bits());
    EXPECT_EQ(Members(md.m_RxGroupLists[0]), (std::vector<int>{2, 4}));
    EXPECT_EQ(md.m_RxGroupLists[0].memberCount, 2);
    EXPECT_TRUE(AllFF(md.m_RxGroupLists[1]));
    EXPECT_EQ(Members(md.m_RxGroupLists[2]), (std::vector<int>{2, 4}));
    EXPECT_EQ(md.m_Channels[0].rxGroupListIndex, 0);
    EXPECT_EQ(md.m_Channels[1].rxGroupListIndex, 3);
    EXPECT_TRUE(CR::UpholdGroupLists(md, ListKind::Dmr, 4).Empty());

    // PDT lists: group contacts whose number form is not 2 (on sub-type 50
    // also individuals of number form 0) and monitor groups 1..8 in use.
    const auto pdt = [&md](int slot, int type, int form) {
        PDT_CONTACT_DATA& c = md.m_PdtContacts[slot - 1];
        FillFF(c);
        c.slot_number = static_cast<std::uint16_t>(slot);
        c.call_type = static_cast<std::uint8_t>(type);
        c.number_form = static_cast<std::uint8_t>(form);
    };
    for (auto& c : md.m_PdtContacts)
        FillFF(c);
    for (auto& g : md.m_PdtMonitorGroups)
        FillFF(g);
    pdt(1, 1, 0);
    pdt(2, 1, 2);  // a broadcast group: no list takes it
    pdt(3, 0, 0);
    md.m_PdtMonitorGroups[0].in_use = 0;
    md.m_PdtMonitorGroups[0].list_number = 1;
    PDT_GROUP_LIST_DATA& list = md.m_PdtRxGroupLists[0];
    config.TrunkList(md.m_PdtRxGroupLists, 1);
    list.member_count = 5;
    const std::uint16_t members[] = {2, 1, 3, 1025, 1026};
    std::copy(std::begin(members), std::end(members), list.members);
    md.m_PdtRxGroupOrder[0] = 1;
    CR::UpholdGroupLists(md, ListKind::Pdt, 20);
    EXPECT_EQ(list.member_count, 2);
    EXPECT_EQ((std::vector<int>{list.members[0], list.members[1], list.members[2]}), (std::vector<int>{1, 1025, 0xFFFF}));
    list.member_count = 5;
    std::copy(std::begin(members), std::end(members), list.members);
    CR::UpholdGroupLists(md, ListKind::Pdt, 50);
    EXPECT_EQ((std::vector<int>{list.members[0], list.members[1], list.members[2]}), (std::vector<int>{1, 3, 1025}));
}

// A message-mode key whose quick text is emptied or whose status message is
// gone is cleared; a key of another mode, or naming no message, stays.
TEST(KeyUpkeep, MessageKeysSendOnlyAMessageThereIs)
{
    Config config;
    CMachineData& md = *config.md;
    std::memset(static_cast<void*>(md.m_QuickTexts), 0, sizeof md.m_QuickTexts);
    md.m_QuickTexts[1].text[0] = u'Q';
    std::fill(std::begin(md.m_DmrStatusNumbers), std::end(md.m_DmrStatusNumbers), std::uint16_t{0xFFFF});
    md.m_DmrStatusNumbers[4] = 12;
    const int message = KeyUpkeep::kMessageMode;
    config.CallKey(0, 1, message, 1);
    md.m_Keys.call_value[0] = 2;                 // quick text 2: there
    config.CallKey(1, 1, message, 1);
    md.m_Keys.call_value[1] = 3;                 // quick text 3: empty
    config.CallKey(2, 1, message, 1);
    md.m_Keys.call_value[2] = 128 + 12;          // status 12: there
    config.ShortcutKey(0, 1, message, 1);
    md.m_Keys.shortcut_value[0] = 128 + 13;      // status 13: gone
    config.ShortcutKey(1, 1, message, 1);
    md.m_Keys.shortcut_value[1] = 0;             // no message chosen
    config.ShortcutKey(2, 1, 0, 1);
    md.m_Keys.shortcut_value[2] = 3;             // not in message mode
    const KeyUpkeep::KEY_CHANGE change = KeyUpkeep::UpholdMessageKeys(md);
    EXPECT_TRUE(change.callKeys);
    EXPECT_TRUE(change.shortcutKeys);
    EXPECT_FALSE(CallKeyCleared(md.m_Keys, 0));
    EXPECT_TRUE(CallKeyCleared(md.m_Keys, 1));
    EXPECT_FALSE(CallKeyCleared(md.m_Keys, 2));
    EXPECT_TRUE(ShortcutKeyCleared(md.m_Keys, 0));
    EXPECT_EQ(md.m_Keys.shortcut_type[1], 1);
    EXPECT_EQ(md.m_Keys.shortcut_type[2], 1);
    EXPECT_FALSE(KeyUpkeep::UpholdMessageKeys(md).Any());
}

} // namespace
