// Trunking reference upkeep without widgets: what deleting a PDT contact, a
// contact leaving the lists, a monitor group going out of use and an MPT1327
// contact going do to every table that names them (one table of cases,
// operation x reference kind), the tables each operation reports, and the
// rows that move up after a deleted contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/TrunkingRefs.h"
#include "support/RecordBytes.h"

namespace {

void MakeList(PDT_GROUP_LIST_DATA& list, int number, std::initializer_list<int> members)
{
    FillFF(list);
    list.in_use = 0;
    list.list_number = static_cast<std::uint16_t>(number);
    list.member_count = 0;
    for (int m : members)
        list.members[list.member_count++] = static_cast<std::uint16_t>(m);
}

void MakeZone(ZONE_DATA& z, std::initializer_list<int> members)
{
    FillFF(z);
    z.in_use = 0;
    z.member_count = 0;
    for (int m : members)
        z.members[z.member_count++] = static_cast<std::uint16_t>(m);
}

void SetOrder(std::uint8_t (&order)[32], std::initializer_list<int> entries)
{
    std::memset(order, 0xFF, sizeof order);
    int i = 0;
    for (int e : entries)
        order[i++] = static_cast<std::uint8_t>(e);
}

void MakeCallKey(PDT_CALL_KEY_DATA& key, int contact, std::uint32_t number = 0)
{
    FillFF(key);
    key.contact = static_cast<std::uint16_t>(contact);
    key.call_mode = 2;
    key.message = 3;
    key.number = number;
}

// The PDT contacts 1..6 in use (1..3 groups, 4..6 individuals) on rows 1..6;
// MPT contacts 1..4 in use (1, 2 and 4 groups, 3 an individual) with group
// contact 1 chosen; every table that names a contact starts free.
class TrunkingRefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        md = std::make_unique<CMachineData>();
        md->SetDefaults();
        for (auto& c : md->m_PdtContacts)
            FillFF(c);
        std::fill(std::begin(md->m_PdtContactRows), std::end(md->m_PdtContactRows), std::uint16_t{0xFFFF});
        for (int n = 1; n <= 6; ++n) {
            md->m_PdtContacts[n - 1].slot_number = static_cast<std::uint16_t>(n);
            md->m_PdtContacts[n - 1].call_type = n <= 3 ? 1 : 0;
            md->m_PdtContactRows[n - 1] = static_cast<std::uint16_t>(n);
        }
        for (auto& l : md->m_PdtRxGroupLists)
            FillFF(l);
        for (auto& g : md->m_PdtMonitorGroups)
            FillFF(g);
        for (auto& e : md->m_PdtCommonContacts)
            FillFF(e);
        SetOrder(md->m_PdtRxGroupOrder, {});
        for (auto& k : md->m_PdtBaseSettings.call_keys)
            FillFF(k);
        for (auto& k : md->m_PdtBaseSettings.one_key_calls)
            FillFF(k);
        for (auto& z : md->m_Zones)
            FillFF(z);

        MPT_SYSTEM_DATA& sys = md->m_MptWork;
        for (auto& c : sys.contacts)
            FillFF(c);
        for (int n = 1; n <= 4; ++n) {
            sys.contacts[n - 1].entry_number = static_cast<std::uint16_t>(n);
            sys.contacts[n - 1].call_type = n == 3 ? 2 : 0;
        }
        sys.parameters.group_contact = 0;
        for (auto& l : sys.group_lists)
            FillFF(l);
        SetOrder(sys.group_order, {});
    }

    std::unique_ptr<CMachineData> md;
};

enum class Op
{
    DeleteContact,       // PDT contact 2 deleted
    ContactLeavesLists,  // PDT contact 2 became a group that no list takes
    MonitorGroupGone,    // monitor group 3 out of use (members name it as 1027)
    MptContactGone,      // MPT contact 2 deleted
};

TableSet RunOperation(CMachineData& md, Op op)
{
    switch (op) {
    case Op::DeleteContact: {
        std::vector<std::uint8_t> used(1024, 0);
        for (int k = 0; k < 6; ++k)
            used[k] = k != 1;
        return TrunkingRefs::DeletePdtContact(md, 2, used);
    }
    case Op::ContactLeavesLists:
        return TrunkingRefs::RemovePdtContactReferences(md, 2);
    case Op::MonitorGroupGone:
        return TrunkingRefs::RemoveMonitorGroupReferences(md, 3);
    case Op::MptContactGone:
        return TrunkingRefs::RemoveMptContactReferences(md.m_MptWork, 2);
    }
    return {};
}

TEST_F(TrunkingRefsTest, EachOperationTakesEveryReferenceByKind)
{
    using M = ModelTable;
    struct Case
    {
        const char* what;
        Op op;
        void (*setup)(CMachineData&);
        void (*check)(const CMachineData&);
        TableSet tables;
    };
    const TableSet pdtContact{M::PdtContacts};
    const Case cases[] = {
        // The PDT contact's references, on a deletion and when it leaves the lists.
        {"group list member: the first 2 goes, later members move up, the last place 0xFFFF", Op::DeleteContact,
         [](CMachineData& m) {
             MakeList(m.m_PdtRxGroupLists[0], 1, {1, 2, 3, 2});
             SetOrder(m.m_PdtRxGroupOrder, {1});
         },
         [](const CMachineData& m) {
             const PDT_GROUP_LIST_DATA& l = m.m_PdtRxGroupLists[0];
             EXPECT_EQ(l.member_count, 3);
             EXPECT_EQ(l.members[0], 1);
             EXPECT_EQ(l.members[1], 3);
             EXPECT_EQ(l.members[2], 2) << "only the first place naming the contact goes";
             EXPECT_EQ(l.members[3], 0xFFFF);
             EXPECT_EQ(m.m_PdtRxGroupOrder[0], 1);
         },
         TableSet{M::PdtContacts, M::TrunkGroupLists}},
        {"group list left empty: all 0xFF, the order loses it and moves up", Op::ContactLeavesLists,
         [](CMachineData& m) {
             MakeList(m.m_PdtRxGroupLists[0], 1, {2});
             MakeList(m.m_PdtRxGroupLists[4], 5, {1});
             SetOrder(m.m_PdtRxGroupOrder, {1, 5});
         },
         [](const CMachineData& m) {
             EXPECT_TRUE(AllFF(m.m_PdtRxGroupLists[0]));
             EXPECT_EQ(m.m_PdtRxGroupOrder[0], 5);
             EXPECT_EQ(m.m_PdtRxGroupOrder[1], 0xFF);
         },
         TableSet{M::TrunkGroupLists}},
        {"order left without a list: entry 1 names the first list in use", Op::DeleteContact,
         [](CMachineData& m) {
             MakeList(m.m_PdtRxGroupLists[0], 1, {2});
             MakeList(m.m_PdtRxGroupLists[6], 7, {3});
             SetOrder(m.m_PdtRxGroupOrder, {1});
         },
         [](const CMachineData& m) {
             EXPECT_EQ(m.m_PdtRxGroupOrder[0], 7);
             EXPECT_EQ(m.m_PdtRxGroupOrder[1], 0xFF);
         },
         TableSet{M::PdtContacts, M::TrunkGroupLists}},
        {"zone member 8192 + n: removed; a channel of the same number kept", Op::ContactLeavesLists,
         [](CMachineData& m) { MakeZone(m.m_Zones[0], {2, 8192 + 2, 8192 + 3}); },
         [](const CMachineData& m) {
             EXPECT_EQ(m.m_Zones[0].member_count, 2);
             EXPECT_EQ(m.m_Zones[0].members[0], 2);
             EXPECT_EQ(m.m_Zones[0].members[1], 8192 + 3);
             EXPECT_EQ(m.m_Zones[0].members[2], 0xFFFF);
         },
         TableSet{M::Zones}},
        {"common contacts: every place naming it goes, the later ones move up, the freed ones all 0xFF",
         Op::DeleteContact,
         [](CMachineData& m) {
             for (int i : {0, 2})
                 m.m_PdtCommonContacts[i].contact_slot = 2;
             m.m_PdtCommonContacts[1].contact_slot = 1;
             m.m_PdtCommonContacts[3].contact_slot = 3;
         },
         [](const CMachineData& m) {
             EXPECT_EQ(m.m_PdtCommonContacts[0].contact_slot, 1);
             EXPECT_EQ(m.m_PdtCommonContacts[1].contact_slot, 3);
             EXPECT_TRUE(AllFF(m.m_PdtCommonContacts[2]));
             EXPECT_TRUE(AllFF(m.m_PdtCommonContacts[3]));
         },
         TableSet{M::PdtContacts, M::PdtCommonContacts}},
        {"one-key call: contact, mode, message and number become 0; the rest kept", Op::ContactLeavesLists,
         [](CMachineData& m) {
             MakeCallKey(m.m_PdtBaseSettings.one_key_calls[4], 2, 1234);
             MakeCallKey(m.m_PdtBaseSettings.one_key_calls[5], 3, 99);
         },
         [](const CMachineData& m) {
             const PDT_CALL_KEY_DATA& k = m.m_PdtBaseSettings.one_key_calls[4];
             EXPECT_EQ(k.contact, 0);
             EXPECT_EQ(k.call_mode, 0);
             EXPECT_EQ(k.message, 0);
             EXPECT_EQ(k.number, 0u);
             EXPECT_TRUE(AllFF(k.unused));
             EXPECT_EQ(m.m_PdtBaseSettings.one_key_calls[5].contact, 3);
             EXPECT_EQ(m.m_PdtBaseSettings.one_key_calls[5].number, 99u);
         },
         TableSet{M::PdtOneKeyCalls}},
        {"call key: contact, mode and message become 0, the number field kept", Op::DeleteContact,
         [](CMachineData& m) { MakeCallKey(m.m_PdtBaseSettings.call_keys[1], 2, 77); },
         [](const CMachineData& m) {
             const PDT_CALL_KEY_DATA& k = m.m_PdtBaseSettings.call_keys[1];
             EXPECT_EQ(k.contact, 0);
             EXPECT_EQ(k.call_mode, 0);
             EXPECT_EQ(k.message, 0);
             EXPECT_EQ(k.number, 77u);
         },
         TableSet{M::PdtContacts, M::PdtCallKeys}},
        {"monitor group member: removed; a group left empty becomes all 0xFF", Op::ContactLeavesLists,
         [](CMachineData& m) {
             MakeList(m.m_PdtMonitorGroups[0], 1, {2, 4});
             MakeList(m.m_PdtMonitorGroups[1], 2, {2});
         },
         [](const CMachineData& m) {
             EXPECT_EQ(m.m_PdtMonitorGroups[0].member_count, 1);
             EXPECT_EQ(m.m_PdtMonitorGroups[0].members[0], 4);
             EXPECT_TRUE(AllFF(m.m_PdtMonitorGroups[1]));
         },
         TableSet{M::PdtMonitorGroups}},
        {"no reference: only the contact itself", Op::DeleteContact,
         [](CMachineData& m) {
             MakeList(m.m_PdtRxGroupLists[0], 1, {1, 3});
             SetOrder(m.m_PdtRxGroupOrder, {1});
         },
         [](const CMachineData& m) { EXPECT_EQ(m.m_PdtRxGroupLists[0].member_count, 2); }, pdtContact},
        {"a list not in use is left as stored", Op::ContactLeavesLists,
         [](CMachineData& m) {
             MakeList(m.m_PdtRxGroupLists[2], 3, {2});
             m.m_PdtRxGroupLists[2].in_use = 1;
         },
         [](const CMachineData& m) {
             EXPECT_EQ(m.m_PdtRxGroupLists[2].members[0], 2);
             EXPECT_EQ(m.m_PdtRxGroupLists[2].member_count, 1);
         },
         TableSet{}},
        // The monitor group's references.
        {"monitor group 3 as member 1027: removed, an emptied list leaves the order", Op::MonitorGroupGone,
         [](CMachineData& m) {
             MakeList(m.m_PdtRxGroupLists[0], 1, {1027});
             MakeList(m.m_PdtRxGroupLists[1], 2, {1, 1027, 1026});
             SetOrder(m.m_PdtRxGroupOrder, {1, 2});
         },
         [](const CMachineData& m) {
             EXPECT_TRUE(AllFF(m.m_PdtRxGroupLists[0]));
             EXPECT_EQ(m.m_PdtRxGroupLists[1].member_count, 2);
             EXPECT_EQ(m.m_PdtRxGroupLists[1].members[1], 1026);
             EXPECT_EQ(m.m_PdtRxGroupOrder[0], 2);
             EXPECT_EQ(m.m_PdtRxGroupOrder[1], 0xFF);
         },
         TableSet{M::TrunkGroupLists}},
        {"monitor group 3 named nowhere: nothing changes", Op::MonitorGroupGone,
         [](CMachineData& m) {
             MakeList(m.m_PdtRxGroupLists[0], 1, {3, 1026});
             SetOrder(m.m_PdtRxGroupOrder, {1});
         },
         [](const CMachineData& m) { EXPECT_EQ(m.m_PdtRxGroupLists[0].member_count, 2); }, TableSet{}},
        // The MPT1327 contact's references.
        {"MPT group list: every place naming it goes, an emptied list leaves the order", Op::MptContactGone,
         [](CMachineData& m) {
             MakeList(m.m_MptWork.group_lists[0], 1, {2, 1, 2, 4});
             MakeList(m.m_MptWork.group_lists[1], 2, {2});
             SetOrder(m.m_MptWork.group_order, {2, 1});
         },
         [](const CMachineData& m) {
             const PDT_GROUP_LIST_DATA& l = m.m_MptWork.group_lists[0];
             EXPECT_EQ(l.member_count, 2);
             EXPECT_EQ(l.members[0], 1);
             EXPECT_EQ(l.members[1], 4);
             EXPECT_EQ(l.members[2], 0xFFFF);
             EXPECT_TRUE(AllFF(m.m_MptWork.group_lists[1]));
             EXPECT_EQ(m.m_MptWork.group_order[0], 1);
             EXPECT_EQ(m.m_MptWork.group_order[1], 0xFF);
         },
         TableSet{M::TrunkGroupLists}},
        {"MPT chosen group contact: moves to the first other group contact in use", Op::MptContactGone,
         [](CMachineData& m) { m.m_MptWork.parameters.group_contact = 1; },
         [](const CMachineData& m) { EXPECT_EQ(m.m_MptWork.parameters.group_contact, 0); },
         TableSet{M::MptPersonality}},
        {"MPT chosen group contact: none when no other group contact is in use, as the personality page shows it",
         Op::MptContactGone,
         [](CMachineData& m) {
             m.m_MptWork.parameters.group_contact = 1;
             for (int k : {0, 3})
                 m.m_MptWork.contacts[k].call_type = 2;
         },
         [](const CMachineData& m) { EXPECT_EQ(m.m_MptWork.parameters.group_contact, 0xFFFF); },
         TableSet{M::MptPersonality}},
        {"MPT contact 2 named by a PDT list: the PDT table is not the system's", Op::MptContactGone,
         [](CMachineData& m) { MakeList(m.m_PdtRxGroupLists[0], 1, {2}); },
         [](const CMachineData& m) { EXPECT_EQ(m.m_PdtRxGroupLists[0].member_count, 1); }, TableSet{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.setup(*md);
        const TableSet changed = RunOperation(*md, c.op);
        c.check(*md);
        EXPECT_EQ(changed.Bits(), c.tables.Bits());
    }
}

TEST_F(TrunkingRefsTest, DeletedContactFreesItsRecordAndLaterRowsMoveUp)
{
    // Row order differs from slot order; slot 6 is in the page's working set
    // only (its row counts), slot 5's row is stale but the slot is not used.
    md->m_PdtContactRows[0] = 3;
    md->m_PdtContactRows[1] = 1;
    md->m_PdtContactRows[2] = 2;
    md->m_PdtContactRows[3] = 4;
    md->m_PdtContactRows[4] = 6;
    md->m_PdtContactRows[5] = 5;
    std::vector<std::uint8_t> used(1024, 0);
    for (int k : {0, 2, 3, 5})
        used[k] = 1;
    const TableSet changed = TrunkingRefs::DeletePdtContact(*md, 2, used);
    EXPECT_TRUE(changed.Has(ModelTable::PdtContacts));
    EXPECT_TRUE(AllFF(md->m_PdtContacts[1]));
    EXPECT_EQ(md->m_PdtContactRows[1], 0xFFFF);
    EXPECT_EQ(md->m_PdtContactRows[0], 2);
    EXPECT_EQ(md->m_PdtContactRows[2], 1);
    EXPECT_EQ(md->m_PdtContactRows[3], 3);
    EXPECT_EQ(md->m_PdtContactRows[4], 6) << "a slot not in use keeps its row";
    EXPECT_EQ(md->m_PdtContactRows[5], 4);
    EXPECT_EQ(md->m_PdtContacts[0].slot_number, 1) << "other records untouched";

    // A number outside 1..1024 changes nothing.
    std::vector<std::uint16_t> rowsBefore(std::begin(md->m_PdtContactRows), std::end(md->m_PdtContactRows));
    EXPECT_TRUE(TrunkingRefs::DeletePdtContact(*md, 0, used).Empty());
    EXPECT_TRUE(TrunkingRefs::DeletePdtContact(*md, 1025, used).Empty());
    EXPECT_EQ(std::vector<std::uint16_t>(std::begin(md->m_PdtContactRows), std::end(md->m_PdtContactRows)), rowsBefore);
}

TEST_F(TrunkingRefsTest, LastListedContactIsTheOnlyContactMemberOfTheListsInUse)
{
    struct Case
    {
        const char* what;
        std::initializer_list<int> list1;
        std::initializer_list<int> list2;
        bool list2InUse;
        bool notLast;
    };
    const Case cases[] = {
        {"only member of the only list", {2}, {}, false, false},
        {"with a monitor group beside it", {2, 1025}, {}, false, false},
        {"another contact in another list", {2}, {3}, true, true},
        {"another contact only in a list not in use", {2}, {3}, false, false},
        {"not listed at all", {1}, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        MakeList(md->m_PdtRxGroupLists[0], 1, c.list1);
        MakeList(md->m_PdtRxGroupLists[1], 2, c.list2);
        if (!c.list2InUse)
            md->m_PdtRxGroupLists[1].in_use = 1;
        EXPECT_EQ(TrunkingRefs::IsNotLastListedContact(*md, 2), c.notLast);
    }
}

TEST(TrunkingRefsLimit, MonitorGroupMembersBySizeRowAndBand)
{
    EXPECT_EQ(TrunkingRefs::MonitorGroupMemberLimit(false, -1, 0), 512);
    EXPECT_EQ(TrunkingRefs::MonitorGroupMemberLimit(true, -1, 0), 16);
    EXPECT_EQ(TrunkingRefs::MonitorGroupMemberLimit(true, 2, 2), 512);
    EXPECT_EQ(TrunkingRefs::MonitorGroupMemberLimit(true, 2, 1), 16);
}

} // namespace

namespace {

// An edited contact (the record already holds its new type) and a new MPT
// contact table: what each leaves in the tables that name the contacts, as
// the pages would show them at their next look, and the tables it reports.
struct EDITED_CONTACT_CASE
{
    const char* what;
    int subType;
    void (*before)(CMachineData& md);
    void (*edit)(CMachineData& md);
    bool mpt;  // UpholdMptContactReferences; else UpholdEditedPdtContact for PDT contact 2
    void (*check)(const CMachineData& md);
    TableSet tables;
};

const EDITED_CONTACT_CASE kEditedContacts[] = {
    {"PDT group 2 made individual: it leaves the lists, a list it empties leaves the order", 20,
     [](CMachineData& m) {
         MakeList(m.m_PdtRxGroupLists[0], 1, {2, 1});
         MakeList(m.m_PdtRxGroupLists[1], 2, {2});
         SetOrder(m.m_PdtRxGroupOrder, {2, 1});
     },
     [](CMachineData& m) { m.m_PdtContacts[1].call_type = 0; }, false,
     [](const CMachineData& m) {
         EXPECT_EQ(m.m_PdtRxGroupLists[0].member_count, 1);
         EXPECT_EQ(m.m_PdtRxGroupLists[0].members[0], 1);
         EXPECT_TRUE(AllFF(m.m_PdtRxGroupLists[1]));
         EXPECT_EQ(m.m_PdtRxGroupOrder[0], 1);
         EXPECT_EQ(m.m_PdtRxGroupOrder[1], 0xFF);
     },
     TableSet{ModelTable::TrunkGroupLists}},
    {"PDT group 2 made individual on sub-type 50: an individual of number form 0 stays in the lists, "
     "leaves the common contacts and the monitor groups; a group it empties leaves the lists", 50,
     [](CMachineData& m) {
         MakeList(m.m_PdtRxGroupLists[0], 1, {2, 1027});
         MakeList(m.m_PdtMonitorGroups[2], 3, {2});
         m.m_PdtCommonContacts[0].contact_slot = 2;
     },
     [](CMachineData& m) {
         m.m_PdtContacts[1].call_type = 0;
         m.m_PdtContacts[1].number_form = 0;
     },
     false,
     [](const CMachineData& m) {
         EXPECT_EQ(m.m_PdtRxGroupLists[0].member_count, 1);
         EXPECT_EQ(m.m_PdtRxGroupLists[0].members[0], 2);
         EXPECT_TRUE(AllFF(m.m_PdtMonitorGroups[2]));
         EXPECT_EQ(m.m_PdtCommonContacts[0].contact_slot, 0xFFFF);
     },
     TableSet{ModelTable::TrunkGroupLists, ModelTable::PdtCommonContacts, ModelTable::PdtMonitorGroups}},
    {"PDT group 2 of number form 2: no list takes it", 20,
     [](CMachineData& m) { MakeList(m.m_PdtRxGroupLists[0], 1, {1, 2, 3}); },
     [](CMachineData& m) { m.m_PdtContacts[1].number_form = 2; }, false,
     [](const CMachineData& m) {
         EXPECT_EQ(m.m_PdtRxGroupLists[0].member_count, 2);
         EXPECT_EQ(m.m_PdtRxGroupLists[0].members[1], 3);
         EXPECT_EQ(m.m_PdtRxGroupLists[0].members[2], 0xFFFF);
     },
     TableSet{ModelTable::TrunkGroupLists}},
    {"PDT group 2 renamed: every table keeps it, nothing changes", 20,
     [](CMachineData& m) { MakeList(m.m_PdtRxGroupLists[0], 1, {2}); },
     [](CMachineData& m) { m.m_PdtContacts[1].name[0] = u'Z'; }, false,
     [](const CMachineData& m) { EXPECT_EQ(m.m_PdtRxGroupLists[0].members[0], 2); }, TableSet{}},
    {"MPT group 2 made a type no list takes: it leaves the lists and the chosen group contact moves", 20,
     [](CMachineData& m) {
         MakeList(m.m_MptWork.group_lists[0], 1, {2, 4});
         m.m_MptWork.parameters.group_contact = 1;
     },
     [](CMachineData& m) { m.m_MptWork.contacts[1].call_type = 5; }, true,
     [](const CMachineData& m) {
         EXPECT_EQ(m.m_MptWork.group_lists[0].member_count, 1);
         EXPECT_EQ(m.m_MptWork.group_lists[0].members[0], 4);
         EXPECT_EQ(m.m_MptWork.parameters.group_contact, 0);
     },
     TableSet{ModelTable::TrunkGroupLists, ModelTable::MptPersonality}},
    {"MPT contacts made anew: lists naming contacts no longer in use empty and leave the order; no group "
     "contact left chooses none", 20,
     [](CMachineData& m) {
         MakeList(m.m_MptWork.group_lists[0], 1, {7, 9});
         SetOrder(m.m_MptWork.group_order, {1});
         m.m_MptWork.parameters.group_contact = 0;
     },
     [](CMachineData& m) {
         for (auto& c : m.m_MptWork.contacts)
             FillFF(c);
     },
     true,
     [](const CMachineData& m) {
         EXPECT_TRUE(AllFF(m.m_MptWork.group_lists[0]));
         EXPECT_EQ(m.m_MptWork.parameters.group_contact, 0xFFFF);
     },
     TableSet{ModelTable::TrunkGroupLists, ModelTable::MptPersonality}},
};

} // namespace

TEST_F(TrunkingRefsTest, AnEditedContactLeavesTheTablesThatNoLongerTakeIt)
{
    for (const EDITED_CONTACT_CASE& c : kEditedContacts) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.before(*md);
        c.edit(*md);
        const TableSet changed = c.mpt ? TrunkingRefs::UpholdMptContactReferences(md->m_MptWork)
                                       : TrunkingRefs::UpholdEditedPdtContact(*md, 2, c.subType);
        c.check(*md);
        EXPECT_EQ(changed.Bits(), c.tables.Bits());
        // Applied again, nothing is left to do.
        const TableSet again = c.mpt ? TrunkingRefs::UpholdMptContactReferences(md->m_MptWork)
                                     : TrunkingRefs::UpholdEditedPdtContact(*md, 2, c.subType);
        EXPECT_TRUE(again.Empty());
    }
}

// The PDT contacts page stores its working set through the model, which
// takes an edited contact out of what no longer takes it after the store: a
// group made of the kind no list takes (number form 2) leaves every table
// that names it, zones and keys included; any other edit leaves only the
// lists, the common contacts and the monitor groups that no longer take it.
TEST_F(TrunkingRefsTest, APdtContactStoredLeavesWhatNoLongerTakesIt)
{
    using M = ModelTable;
    struct Case
    {
        const char* what;
        std::function<void(PDT_CONTACT_DATA&)> edit;
        TableSet tables;
        bool listed, zoned, keyed;  // contact 2 still in the lists (and groups), the zone, the call key
    };
    const Case cases[] = {
        {"a group made of the kind no list takes", [](PDT_CONTACT_DATA& c) { c.number_form = 2; },
         {M::PdtContacts, M::TrunkGroupLists, M::Zones, M::PdtCommonContacts, M::PdtCallKeys, M::PdtMonitorGroups},
         false, false, false},
        {"a group made an individual", [](PDT_CONTACT_DATA& c) { c.call_type = 0; c.number_form = 0; },
         {M::PdtContacts, M::TrunkGroupLists, M::PdtCommonContacts, M::PdtMonitorGroups}, false, true, true},
        {"a group renamed", [](PDT_CONTACT_DATA& c) { c.name[0] = u'X'; }, {M::PdtContacts}, true, true, true},
        {"a group stored as it is", [](PDT_CONTACT_DATA&) {}, {M::PdtContacts}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int n = 1; n <= 3; ++n)
            md->m_PdtContacts[n - 1].number_form = 0;
        MakeList(md->m_PdtRxGroupLists[0], 1, {1, 2, 3});
        SetOrder(md->m_PdtRxGroupOrder, {1});
        MakeList(md->m_PdtMonitorGroups[0], 1, {2, 1});
        md->m_PdtCommonContacts[0].contact_slot = 2;
        MakeCallKey(md->m_PdtBaseSettings.call_keys[0], 2);
        MakeZone(md->m_Zones[0], {8192 + 2, 8192 + 1});
        std::vector<PDT_CONTACT_DATA> work(std::begin(md->m_PdtContacts), std::end(md->m_PdtContacts));
        c.edit(work[1]);

        const TableSet changed = TrunkingRefs::StorePdtContacts(*md, work, 2, 20);
        EXPECT_EQ(changed.Bits(), c.tables.Bits());
        EXPECT_EQ(std::memcmp(md->m_PdtContacts, work.data(), sizeof md->m_PdtContacts), 0) << "the set is not stored";
        const PDT_GROUP_LIST_DATA& list = md->m_PdtRxGroupLists[0];
        EXPECT_EQ(std::find(list.members, list.members + list.member_count, 2) != list.members + list.member_count,
                  c.listed);
        EXPECT_EQ(md->m_PdtMonitorGroups[0].members[0] == 2, c.listed);
        EXPECT_EQ(md->m_PdtCommonContacts[0].contact_slot == 2, c.listed);
        EXPECT_EQ(md->m_Zones[0].members[0] == 8192 + 2, c.zoned);
        EXPECT_EQ(md->m_PdtBaseSettings.call_keys[0].contact == 2, c.keyed);
        // Stored again as it now is, only the contacts are written.
        EXPECT_EQ(TrunkingRefs::StorePdtContacts(*md, work, 2, 20).Bits(), TableSet{M::PdtContacts}.Bits());
    }
}

namespace {

// The PDT contacts made anew (a template paste): every slot a table names
// is upheld as an edited contact is. Slot 2 is gone, slot 3 became a
// broadcast group (number form 2) that the lists, the common contacts and
// the monitor groups no longer take; slot 1 stays as it is named.
TEST_F(TrunkingRefsTest, ContactsMadeAnewLeaveEveryTableAsItsPageShowsIt)
{
    FillFF(md->m_PdtContacts[1]);
    md->m_PdtContacts[2].number_form = 2;
    MakeList(md->m_PdtRxGroupLists[0], 1, {1, 2, 3});
    MakeList(md->m_PdtRxGroupLists[1], 2, {2, 3});
    SetOrder(md->m_PdtRxGroupOrder, {1, 2});
    MakeList(md->m_PdtMonitorGroups[0], 1, {3, 1});
    md->m_PdtCommonContacts[0].contact_slot = 3;
    md->m_PdtCommonContacts[1].contact_slot = 1;
    MakeCallKey(md->m_PdtBaseSettings.call_keys[0], 2);
    MakeCallKey(md->m_PdtBaseSettings.call_keys[1], 1);
    MakeCallKey(md->m_PdtBaseSettings.one_key_calls[0], 2, 77);
    MakeZone(md->m_Zones[0], {8192 + 2, 8192 + 1});
    const TableSet changed = TrunkingRefs::UpholdPdtContactReferences(*md, 20);
    EXPECT_TRUE(changed.Has(ModelTable::TrunkGroupLists));
    EXPECT_TRUE(changed.Has(ModelTable::PdtMonitorGroups));
    EXPECT_TRUE(changed.Has(ModelTable::PdtCommonContacts));
    EXPECT_TRUE(changed.Has(ModelTable::PdtCallKeys));
    EXPECT_TRUE(changed.Has(ModelTable::PdtOneKeyCalls));
    EXPECT_TRUE(changed.Has(ModelTable::Zones));
    EXPECT_EQ(md->m_PdtRxGroupLists[0].member_count, 1);
    EXPECT_EQ(md->m_PdtRxGroupLists[0].members[0], 1);
    EXPECT_TRUE(AllFF(md->m_PdtRxGroupLists[1]));
    EXPECT_EQ(md->m_PdtRxGroupOrder[0], 1);
    EXPECT_EQ(md->m_PdtRxGroupOrder[1], 0xFF);
    EXPECT_EQ(md->m_PdtMonitorGroups[0].member_count, 1);
    EXPECT_EQ(md->m_PdtMonitorGroups[0].members[0], 1);
    EXPECT_EQ(md->m_PdtCommonContacts[0].contact_slot, 1);
    EXPECT_EQ(md->m_PdtBaseSettings.call_keys[0].contact, 0);
    EXPECT_EQ(md->m_PdtBaseSettings.call_keys[1].contact, 1);
    EXPECT_EQ(md->m_PdtBaseSettings.one_key_calls[0].contact, 0);
    EXPECT_EQ(md->m_Zones[0].member_count, 1);
    EXPECT_EQ(md->m_Zones[0].members[0], 8192 + 1);
    EXPECT_TRUE(TrunkingRefs::UpholdPdtContactReferences(*md, 20).Empty());
}

} // namespace

namespace {

// A system whose lists all empty keeps one list, as a file's loader would
// give it one: list 1 names the first contact a list takes; without such a
// contact the lists stay empty.
TEST_F(TrunkingRefsTest, AnMptSystemLeftWithoutAListKeepsOne)
{
    MPT_SYSTEM_DATA& sys = md->m_MptWork;
    MakeList(sys.group_lists[3], 4, {7, 9});
    SetOrder(sys.group_order, {4});
    sys.contacts[0].call_type = 2;  // contact 1 an individual: contact 2 is the first a list takes
    const TableSet changed = TrunkingRefs::UpholdMptContactReferences(sys);
    EXPECT_TRUE(changed.Has(ModelTable::TrunkGroupLists));
    EXPECT_TRUE(AllFF(sys.group_lists[3]));
    EXPECT_EQ(sys.group_lists[0].in_use, 0);
    EXPECT_EQ(sys.group_lists[0].list_number, 1);
    EXPECT_EQ(sys.group_lists[0].member_count, 1);
    EXPECT_EQ(sys.group_lists[0].members[0], 2);
    EXPECT_EQ(sys.group_order[0], 1);
    EXPECT_TRUE(TrunkingRefs::UpholdMptContactReferences(sys).Empty());
    // Contact 2 deleted: it leaves list 1, which then names the next contact
    // a list takes, group contact 4 (contact 3 is an individual).
    FillFF(sys.contacts[1]);
    const TableSet removed = TrunkingRefs::RemoveMptContactReferences(sys, 2);
    EXPECT_TRUE(removed.Has(ModelTable::TrunkGroupLists));
    EXPECT_EQ(sys.group_lists[0].in_use, 0);
    EXPECT_EQ(sys.group_lists[0].member_count, 1);
    EXPECT_EQ(sys.group_lists[0].members[0], 4);
}

// An MPT1327 contact stored or deleted keeps the group lists, their order and
// the chosen group contact on what it now is: the model function that makes
// the edit takes the contact out of them after its store, so no route can
// leave it out, and it refuses to take out the lists' last member.
TEST_F(TrunkingRefsTest, AnMptContactStoredOrDeletedLeavesTheListsOnWhatItNowIs)
{
    using TrunkingRefs::MPT_CONTACT_EDIT;
    constexpr std::size_t kOption = 3;  // the group option under the dial scheme
    enum class Lists { TwoAndFour, TwoOnly };
    struct Case
    {
        const char* name;
        Lists lists;
        int contact;  // the contact edited
        std::function<void(MPT_CONTACT_DATA&)> edit;  // null: deleted
        bool refused;
        std::vector<int> list1;  // members of list 1 after it; empty: list 1 out of use
        bool list2;              // list 2 ({2}) still in use
        int chosen;              // the chosen group contact after it (1..512)
        std::uint8_t type2 = 0;  // the call type contact 2 holds before (the lists take 0 and 1)
    };
    const auto retype = [](std::uint8_t type) { return [type](MPT_CONTACT_DATA& c) { c.call_type = type; }; };
    const Case cases[] = {
        {"the chosen group made an individual", Lists::TwoAndFour, 2, retype(2), false, {4}, false, 1},
        {"the chosen group given the broadcast option", Lists::TwoAndFour, 2,
         [](MPT_CONTACT_DATA& c) { c.number[kOption] = 2; }, false, {4}, false, 1},
        {"the chosen group renamed", Lists::TwoAndFour, 2, [](MPT_CONTACT_DATA& c) { c.name[0] = u'X'; }, false, {2, 4},
         true, 2},
        {"another listed group made an individual", Lists::TwoAndFour, 4, retype(2), false, {2}, true, 2},
        {"an individual made a group", Lists::TwoAndFour, 3, retype(0), false, {2, 4}, true, 2},
        {"the chosen group deleted", Lists::TwoAndFour, 2, nullptr, false, {4}, false, 1},
        {"the last member made an individual", Lists::TwoOnly, 2, retype(2), true, {2}, false, 2},
        {"the last member given the broadcast option", Lists::TwoOnly, 2,
         [](MPT_CONTACT_DATA& c) { c.number[kOption] = 2; }, true, {2}, false, 2},
        {"the last member deleted", Lists::TwoOnly, 2, nullptr, true, {2}, false, 2},
        {"the last member, of type 1, made an individual", Lists::TwoOnly, 2, retype(2), true, {2}, false, 2, 1},
        {"the last member, of type 1, deleted", Lists::TwoOnly, 2, nullptr, true, {2}, false, 2, 1},
        {"the last member, of type 1, made a group", Lists::TwoOnly, 2, retype(0), false, {2}, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MPT_SYSTEM_DATA& sys = md->m_MptWork;
        sys.numbering.scheme_selector = 0;
        for (int n : {1, 2, 4})
            sys.contacts[n - 1].number[kOption] = 0;
        sys.parameters.group_contact = 1;  // contact 2
        sys.contacts[1].call_type = c.type2;
        if (c.lists == Lists::TwoAndFour) {
            MakeList(sys.group_lists[0], 1, {2, 4});
            MakeList(sys.group_lists[1], 2, {2});
            SetOrder(sys.group_order, {1, 2});
        } else {
            MakeList(sys.group_lists[0], 1, {2});
            SetOrder(sys.group_order, {1});
        }
        // Byte for byte, padding included.
        const auto kept = std::make_unique<MPT_SYSTEM_DATA>();
        std::memcpy(static_cast<void*>(kept.get()), &sys, sizeof sys);
        const MPT_SYSTEM_DATA& before = *kept;
        MPT_CONTACT_EDIT result;
        MPT_CONTACT_DATA record = sys.contacts[c.contact - 1];
        if (c.edit) {
            c.edit(record);
            result = TrunkingRefs::StoreMptContact(sys, c.contact, record);
        } else {
            result = TrunkingRefs::DeleteMptContact(sys, c.contact);
        }
        EXPECT_EQ(result.refused, c.refused);
        if (c.refused) {
            EXPECT_TRUE(result.changed.Empty());
            EXPECT_EQ(std::memcmp(&sys, &before, sizeof sys), 0) << "a refused edit changed the system";
            continue;
        }
        EXPECT_TRUE(result.changed.Has(ModelTable::MptContacts));
        if (c.edit)
            EXPECT_EQ(std::memcmp(&sys.contacts[c.contact - 1], &record, sizeof record), 0) << "the record is not stored";
        else
            EXPECT_TRUE(AllFF(sys.contacts[c.contact - 1]));
        EXPECT_EQ(sys.group_lists[0].in_use, 0);
        EXPECT_EQ(std::vector<int>(sys.group_lists[0].members, sys.group_lists[0].members + sys.group_lists[0].member_count),
                  c.list1);
        EXPECT_EQ(!AllFF(sys.group_lists[1]), c.list2);
        EXPECT_EQ(sys.group_order[0], 1);
        EXPECT_EQ(sys.group_order[1], c.list2 ? 2 : 0xFF);
        EXPECT_EQ(sys.parameters.group_contact + 1, c.chosen);
        EXPECT_EQ(result.changed.Has(ModelTable::TrunkGroupLists),
                  std::memcmp(sys.group_lists, before.group_lists, sizeof sys.group_lists) != 0);
        EXPECT_EQ(result.changed.Has(ModelTable::MptPersonality), c.chosen != 2);
        // What the pages then show is what the records hold.
        EXPECT_TRUE(TrunkingRefs::UpholdMptContactReferences(sys).Empty()) << "a page's look would change something";
        // Storing the contact again as it is changes nothing.
        if (c.edit)
            EXPECT_TRUE(TrunkingRefs::StoreMptContact(sys, c.contact, record).changed.Empty());
    }
}

// A new dial scheme or fleet size makes the working system's contacts anew;
// the model function that does so leaves the group lists and the chosen
// group contact on the new contacts, as the MPT1327 pages show them: a list
// member or chosen contact the new table no longer holds as a group contact
// is gone at once.
TEST_F(TrunkingRefsTest, MptContactsMadeAnewCarryTheirReferencesAlong)
{
    for (const std::uint8_t scheme : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(scheme == 1 ? "MPT1343" : "dial scheme");
        SetUp();
        MPT_SYSTEM_DATA& sys = md->m_MptWork;
        sys.numbering.scheme_selector = scheme;
        // The expected contacts: those the configuration makes anew.
        CMachineData expected;
        expected.m_MptWork.numbering = sys.numbering;
        expected.SetDefaultMptContacts();
        constexpr int kContacts = static_cast<int>(sizeof(MPT_SYSTEM_DATA::contacts) / sizeof(MPT_CONTACT_DATA));
        int group = 0;
        int notTaken = 0;
        for (int k = 0; k < kContacts; ++k) {
            const MPT_CONTACT_DATA& c = expected.m_MptWork.contacts[k];
            const bool used = c.entry_number >= 1 && c.entry_number <= kContacts;
            if (used && (c.call_type == 0 || c.call_type == 1) && group == 0)
                group = k + 1;
            if (!used && notTaken == 0)
                notTaken = k + 1;
        }
        ASSERT_GT(group, 0);
        ASSERT_GT(notTaken, 0);
        // Before: contact notTaken is an old group contact, listed and chosen.
        sys.contacts[notTaken - 1].entry_number = static_cast<std::uint16_t>(notTaken);
        sys.contacts[notTaken - 1].call_type = 0;
        MakeList(sys.group_lists[1], 2, {static_cast<std::uint16_t>(notTaken), static_cast<std::uint16_t>(group)});
        SetOrder(sys.group_order, {2});
        sys.parameters.group_contact = static_cast<std::uint16_t>(notTaken - 1);

        const TableSet changed = TrunkingRefs::MakeMptContactsAnew(*md);
        EXPECT_TRUE(changed.Has(ModelTable::MptContacts));
        EXPECT_TRUE(changed.Has(ModelTable::TrunkGroupLists));
        EXPECT_TRUE(changed.Has(ModelTable::MptPersonality));
        EXPECT_EQ(std::memcmp(sys.contacts, expected.m_MptWork.contacts, sizeof sys.contacts), 0)
            << "the contacts are not those made anew";
        EXPECT_EQ(sys.group_lists[1].member_count, 1);
        EXPECT_EQ(sys.group_lists[1].members[0], group);
        EXPECT_EQ(sys.group_order[0], 2);
        ASSERT_LT(sys.parameters.group_contact, kContacts);
        const MPT_CONTACT_DATA& chosen = sys.contacts[sys.parameters.group_contact];
        EXPECT_EQ(chosen.call_type, 0) << "the chosen group contact is no group contact";
        EXPECT_TRUE(TrunkingRefs::UpholdMptContactReferences(sys).Empty()) << "a page's look would change something";
    }
}

// The contact page writes a contact whole from its row: the bytes of the
// number area that the system's scheme gives no field are 0xFF. A template's
// contacts made under the other scheme, or with bytes behind a text, are
// repaired so when pasted, and a look at the page then rewrites nothing.
TEST_F(TrunkingRefsTest, AnMptContactKeepsOnlyTheNumberFieldsItsSchemeReads)
{
    struct Case
    {
        const char* what;
        std::uint8_t scheme;  // 1 MPT 1343, else the dial scheme
        std::uint8_t type;
        std::vector<std::uint8_t> before;  // the first bytes of the number area, the rest 0xFF
        std::vector<std::uint8_t> after;
    };
    const Case cases[] = {
        {"a dial-scheme group under MPT 1343: byte 41 has no field", 1, 0,
         {0xC8, 0x00, 0x14, 0x01, 0x01, 0x01}, {0xC8, 0x00, 0x14, 0x01, 0x01, 0xFF}},
        {"an MPT 1343 group under the dial scheme: bytes 42 and 43 have none", 0, 0,
         {0xC8, 0x00, 0x14, 0x01, 0x2D, 0x01, 0x2D, 0x01}, {0xC8, 0x00, 0x14, 0x01, 0x2D, 0x01, 0xFF, 0xFF}},
        {"an individual keeps no group option", 0, 2,
         {0xC8, 0x00, 0x14, 0x02, 0x2D, 0x01}, {0xC8, 0x00, 0x14, 0xFF, 0x2D, 0x01}},
        {"a text ends at its terminator", 0, 3, {0x41, 0x42, 0x00, 0x43, 0x44}, {0x41, 0x42, 0x00, 0xFF, 0xFF}},
        {"a short number is two bytes", 1, 5, {0x10, 0x27, 0x05, 0x06}, {0x10, 0x27, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        MPT_SYSTEM_DATA& sys = md->m_MptWork;
        sys.numbering.scheme_selector = c.scheme;
        MPT_CONTACT_DATA& contact = sys.contacts[1];
        contact.call_type = c.type;
        std::fill(std::begin(contact.number), std::end(contact.number), std::uint8_t{0xFF});
        std::copy(c.before.begin(), c.before.end(), contact.number);
        const TableSet changed = TrunkingRefs::UpholdMptContacts(sys);
        EXPECT_TRUE(changed.Has(ModelTable::MptContacts));
        std::uint8_t wanted[sizeof contact.number];
        std::fill(std::begin(wanted), std::end(wanted), std::uint8_t{0xFF});
        std::copy(c.after.begin(), c.after.end(), wanted);
        EXPECT_EQ(std::memcmp(contact.number, wanted, sizeof wanted), 0);
        EXPECT_FALSE(TrunkingRefs::UpholdMptContacts(sys).Has(ModelTable::MptContacts)) << "the repair is not settled";
    }
}

} // namespace
