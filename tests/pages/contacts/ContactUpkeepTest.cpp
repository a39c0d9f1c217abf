// The record side of the contact and group list references: the RX group
// list test before a group-call contact goes, the delete cascade in its
// order, the call-type change, and the order lists of the PDT and MPT group
// lists.
#include "pages/contacts/ContactFixture.h"

#include <gtest/gtest.h>

using namespace contact_test;
namespace CU = ContactUpkeep;

namespace {

TEST(KeyUpkeep, ClearsOrMovesTheKeysOfOneTypeAndTarget)
{
    struct Case
    {
        const char* what;
        int option;       // ClearKeysOfTarget's option filter; -2: move
        int replacement;  // for a move
        std::vector<int> callTargets;
        std::vector<int> shortcutTargets;
    };
    // Call keys: (type 1, target 4, option 1), (1, 4, 2), (2, 4, 1), (1, 5, 1);
    // shortcut key 8: (1, 4, 2).
    const Case cases[] = {
        {"clear every key of the target", -1, 0, {0xFFFF, 0xFFFF, 4, 5}, {0xFFFF}},
        {"clear only one option", 2, 0, {4, 0xFFFF, 4, 5}, {0xFFFF}},
        {"move to a replacement", -2, 9, {9, 9, 4, 5}, {9}},
        {"move without a replacement clears", -2, 0xFFFF, {0xFFFF, 0xFFFF, 4, 5}, {0xFFFF}},
    };
    for (const Case& c : cases) {
        ContactConfig config;
        KEY_SETTINGS_DATA& k = config.md().m_Keys;
        config.CallKey(0, 1, 1, 4);
        config.CallKey(1, 1, 2, 4);
        config.CallKey(2, 2, 1, 4);
        config.CallKey(3, 1, 1, 5);
        config.ShortcutKey(8, 1, 2, 4);
        const KeyUpkeep::KEY_CHANGE change = c.option == -2 ? KeyUpkeep::MoveKeysOfTarget(k, 1, 4, c.replacement)
                                                            : KeyUpkeep::ClearKeysOfTarget(k, 1, 4, c.option);
        EXPECT_TRUE(change.callKeys && change.shortcutKeys) << c.what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(k.call_target[i], c.callTargets[static_cast<std::size_t>(i)]) << c.what << " key " << i;
        EXPECT_EQ(k.shortcut_target[8], c.shortcutTargets[0]) << c.what;
        for (int i = 0; i < 4; ++i)
            if (k.call_target[i] == 0xFFFF)
                EXPECT_TRUE(CallKeyCleared(k, i)) << c.what << " key " << i;
        EXPECT_FALSE(KeyUpkeep::ClearKeysOfTarget(k, 1, 77).Any()) << c.what;
    }
}

TEST(ContactUpkeep, RxListTestRefusesOnlyWhenNoOtherMemberStays)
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
        ContactConfig config;
        for (std::size_t i = 0; i < c.lists.size(); ++i) {
            RX_GROUP_LIST_DATA& l = config.RxList(static_cast<int>(i) + 1, u"L", {});
            for (int m : c.lists[i])
                l.members[l.memberCount++] = static_cast<std::uint16_t>(m);
        }
        EXPECT_EQ(CU::CanRemoveFromRxLists(config.md(), 2), c.expected) << c.what;
    }
}

// Three contacts, two RX lists, three channels, two emergency systems and
// keys naming the contacts; contact 2 goes.
class DeleteCascade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.Contact(1, u"All", CU::kAllCallId, CU::kAllCall, 1);
        config.Contact(2, u"G1", 1, CU::kGroupCall, 2);
        config.Contact(3, u"G2", 2, CU::kGroupCall, 3);
        config.RxList(1, u"One", {3, 2, 1});
        config.RxList(2, u"Two", {2});
        config.Channel(1, 2, 2);
        config.Channel(2, 3, 1);
        config.Channel(3, 2, 2);
        config.Emergency(1, 1);
        config.Emergency(2, 0);
        config.CallKey(0, 1, 2, 2);
        config.CallKey(1, 1, 2, 3);
        config.CallKey(2, 2, 2, 2);
        config.ShortcutKey(0, 1, 1, 2);
        config.ShortcutKey(4, 1, 2, 2);
        config.ShortcutKey(5, 3, 2, 2);
        config.md().m_GeneralSettings.status_contact_a = 2;
        config.md().m_GeneralSettings.status_contact_b = 3;
    }
    ContactConfig config;
};

TEST_F(DeleteCascade, EveryTableLosesTheContactInOrder)
{
    CMachineData& md = config.md();
    FillFF(md.m_DigitalContacts[1]);  // the page frees the slot first
    const CU::CONTACT_CHANGE change = CU::ClearContactReferences(md, 2, true);
    EXPECT_TRUE(change.channels && change.callKeys && change.shortcutKeys && change.statusContacts && change.rxLists);
    // Channels calling 2 lose it; the third channel's list 2 became unused.
    EXPECT_EQ(md.m_Channels[0].contactIndex, 0);
    EXPECT_EQ(md.m_Channels[1].contactIndex, 3);
    EXPECT_EQ(md.m_Channels[2].contactIndex, 0);
    EXPECT_EQ(md.m_Channels[0].rxGroupListIndex, 0);
    EXPECT_EQ(md.m_Channels[1].rxGroupListIndex, 1);
    EXPECT_EQ(md.m_Channels[2].rxGroupListIndex, 0);
    // Keys of type 1 naming 2 are cleared, the others stay.
    EXPECT_TRUE(CallKeyCleared(md.m_Keys, 0));
    EXPECT_EQ(md.m_Keys.call_target[1], 3);
    EXPECT_EQ(md.m_Keys.call_type[2], 2);
    EXPECT_TRUE(ShortcutKeyCleared(md.m_Keys, 0));
    EXPECT_TRUE(ShortcutKeyCleared(md.m_Keys, 4));
    EXPECT_EQ(md.m_Keys.shortcut_type[5], 3);
    // Status contacts naming 2 take the lowest contact in use.
    EXPECT_EQ(md.m_GeneralSettings.status_contact_a, 1);
    EXPECT_EQ(md.m_GeneralSettings.status_contact_b, 3);
    // Channel 1 no longer calls 2 when the emergency step runs: system 1
    // keeps it; system 2 (channel 0) stays while channel 2 calls a group.
    EXPECT_EQ(md.m_DigitalEmergency[0].revertChannel, 1);
    EXPECT_EQ(md.m_DigitalEmergency[1].unusedFlag, 0);
    EXPECT_EQ(md.m_DigitalEmergency[1].revertChannel, 0);
    // List 1 closes up; list 2 is emptied.
    EXPECT_EQ(Members(md.m_RxGroupLists[0]), (std::vector<int>{3, 1}));
    EXPECT_EQ(md.m_RxGroupLists[0].memberCount, 2);
    EXPECT_EQ(md.m_RxGroupLists[0].members[2], 0xFFFF);
    EXPECT_TRUE(AllFF(md.m_RxGroupLists[1]));
}

TEST_F(DeleteCascade, SystemOnChannelZeroIsEmptiedWithoutGroupCallChannels)
{
    CMachineData& md = config.md();
    FillFF(md.m_DigitalContacts[2]);
    CU::ClearContactReferences(md, 3, true);
    // Channel 2 lost contact 3; channels 1 and 3 still call group contact 2.
    EXPECT_EQ(md.m_DigitalEmergency[1].unusedFlag, 0);
    FillFF(md.m_DigitalContacts[1]);
    CU::ClearContactReferences(md, 2, true);
    EXPECT_TRUE(AllFF(md.m_DigitalEmergency[1]));
    EXPECT_EQ(md.m_DigitalEmergency[0].revertChannel, 1) << "a system on a named channel keeps it";
}

TEST_F(DeleteCascade, CallTypeChanges)
{
    struct Case
    {
        const char* what;
        int oldType;
        int newType;
        bool leavesLists;
        std::vector<int> clearedCallKeys;
        int systemOneChannel;  // -1: emptied
    };
    const Case cases[] = {
        // 2 was a group call: out of the lists; keys with option 2 cleared;
        // system 1's channel 1 called 2 -> first other group-call channel (2).
        {"group to individual", CU::kGroupCall, CU::kIndividualCall, true, {0}, 2},
        // From special call only the lists change.
        {"special to group", CU::kSpecialCall, CU::kGroupCall, true, {}, 1},
        // From individual call: keys whose option is 1 are cleared; the
        // systems whose channel calls 2 move to the first other channel
        // with a group-call contact.
        {"individual to group", CU::kIndividualCall, CU::kGroupCall, false, {}, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        CMachineData& md = config.md();
        md.m_DigitalContacts[1].call_type = static_cast<std::uint8_t>(c.newType);
        config.CallKey(3, 1, c.oldType + 1, 2);
        CU::ApplyCallTypeChange(md, 2, c.oldType);
        EXPECT_EQ(Members(md.m_RxGroupLists[0]) == (std::vector<int>{3, 1}), c.leavesLists) << c.what;
        EXPECT_EQ(AllFF(md.m_RxGroupLists[1]), c.leavesLists) << c.what;
        EXPECT_EQ(md.m_Channels[0].contactIndex, 2) << c.what << ": channels keep the contact";
        for (int i : c.clearedCallKeys)
            EXPECT_TRUE(CallKeyCleared(md.m_Keys, i)) << c.what;
        EXPECT_EQ(CallKeyCleared(md.m_Keys, 3), c.oldType != CU::kSpecialCall) << c.what;
        EXPECT_EQ(md.m_DigitalEmergency[0].revertChannel, c.systemOneChannel) << c.what;
    }
}

TEST(ContactUpkeep, GroupToIndividualEmptiesSystemsWithoutAnotherGroupChannel)
{
    ContactConfig config;
    config.Contact(1, u"G", 1, CU::kIndividualCall, 1);
    config.Channel(4, 1, 0);
    config.Emergency(3, 4);
    CU::ApplyCallTypeChange(config.md(), 1, CU::kGroupCall);
    EXPECT_TRUE(AllFF(config.md().m_DigitalEmergency[2]));
}

TEST(ContactUpkeep, OrderListLosesAnUnusedList)
{
    struct Case
    {
        const char* what;
        std::vector<int> order;
        int list;
        int lowestInUse;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"later entries move up", {3, 5, 3, 7}, 3, 5, {5, 7}},
        {"absent number changes nothing", {4, 6}, 3, 4, {4, 6}},
        {"left empty: the lowest list in use", {3}, 3, 2, {2}},
        {"left empty, no list in use", {3}, 3, 0, {}},
    };
    for (const Case& c : cases) {
        std::uint8_t order[32];
        std::fill(std::begin(order), std::end(order), std::uint8_t{0xFF});
        std::copy(c.order.begin(), c.order.end(), order);
        CU::RemoveFromOrderList(order, c.list, c.lowestInUse);
        std::vector<int> got;
        for (std::uint8_t v : order)
            if (v != 0xFF)
                got.push_back(v);
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(order[31], 0xFF) << c.what;
    }
}

TEST(ContactUpkeep, ListReferencesByKind)
{
    ContactConfig config;
    CMachineData& md = config.md();
    config.Channel(1, 0, 4);
    config.Channel(2, 0, 5);
    CU::ClearListReferences(md, CU::ListKind::Dmr, 4);
    EXPECT_EQ(md.m_Channels[0].rxGroupListIndex, 0);
    EXPECT_EQ(md.m_Channels[1].rxGroupListIndex, 5);

    config.TrunkList(md.m_MptWork.group_lists, 6, u"M6", {1});
    md.m_MptWork.group_order[0] = 4;
    CU::ClearListReferences(md, CU::ListKind::Mpt, 4);
    EXPECT_EQ(md.m_MptWork.group_order[0], 6);
    md.m_PdtRxGroupOrder[0] = 2;
    md.m_PdtRxGroupOrder[1] = 4;
    CU::ClearListReferences(md, CU::ListKind::Pdt, 4);
    EXPECT_EQ(md.m_PdtRxGroupOrder[0], 2);
    EXPECT_EQ(md.m_PdtRxGroupOrder[1], 0xFF);
}

} // namespace
