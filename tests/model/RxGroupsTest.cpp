// RX group lists: the DMR lists (/8/5), the PDT group lists (/20/5/2) and the
// PDT group order list (/20/5/3): defaults, file records, the readers' checks
// and the bounds kept on counts read from a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/MachineData.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

namespace {

using namespace model_test;






// Stores the low byte first: 0x0203 becomes 03 02. Neither index is checked, so the buffer must
// already reach at + 1; the record builders below size theirs before calling.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A name field of 32 bytes: the text, an end mark where it fits, then 0xFF.
void PutName(std::vector<std::uint8_t>& bytes, std::u16string_view name)
{
    // Longer names are cut at 16 characters. The caller must have filled the field with 0xFF,
    // because the bytes behind the end mark are left alone: "Two" fills bytes 0 to 5, its end mark
    // bytes 6 and 7, and bytes 8 to 31 stay 0xFF.
    for (std::size_t i = 0; i < name.size() && i < 16; ++i)
        PutWord(bytes, 2 * i, name[i]);
    // A name of exactly 16 characters fills the field and has no end mark; writing one would
    // overwrite the first member at byte 32.
    if (name.size() < 16)
        PutWord(bytes, 2 * name.size(), 0);
}

// Builds the 72-byte record of a DMR list: name at 0, 16 two-byte members at 32, one byte each for
// the count at 64 and the list number at 65, and 0xFF in whatever is not set. The count is taken
// as given and not from the members, so a test can store a count that does not match them.
std::vector<std::uint8_t> DmrRecord(std::u16string_view name, const std::vector<std::uint16_t>& members,
                                    std::uint8_t count, std::uint8_t number)
{
    std::vector<std::uint8_t> data(72, 0xFF);
    PutName(data, name);
    for (std::size_t i = 0; i < members.size() && i < 16; ++i)
        PutWord(data, 32 + 2 * i, members[i]);
    data[64] = count;
    data[65] = number;
    return data;
}

// The PDT counterpart has 1064 bytes: the 512 members run from 32 to 1055, and the count and list
// number are two-byte words at 1056 and 1058. Bytes 1060 to 1063 stay 0xFF.
std::vector<std::uint8_t> PdtRecord(std::u16string_view name, const std::vector<std::uint16_t>& members,
                                    std::uint16_t count, std::uint16_t number)
{
    std::vector<std::uint8_t> data(1064, 0xFF);
    PutName(data, name);
    for (std::size_t i = 0; i < members.size() && i < 512; ++i)
        PutWord(data, 32 + 2 * i, members[i]);
    PutWord(data, 1056, count);
    PutWord(data, 1058, number);
    return data;
}

// Runs the writers and readers of the group tables on small trees built in memory, without a
// complete configuration file. Written turns a configuration into an image, and Read feeds
// hand-made records to m_config. Both lend m_pFile an image that lives on their own stack and take
// it back before returning.
class RxGroupsTest : public ::testing::Test
{
protected:
    // The globals are set before the configuration is created and given its defaults, so each test
    // starts from the same selection, with list 1 in both tables and the default order.
    void SetUp() override
    {
        g_strRadioModel = u"QV065";
        g_byRadioSubType = 0x12;
        g_nSignalRegion = 4;
        g_nFileFormatVersion = 253;
        m_config.reset(new CMachineData);
        m_config->SetDefaultRxGroupLists();
        m_config->ResetPdtRxGroupOrder();
    }

    // /8/5 and /20/5/2 with /20/5/3, as the writers make them.
    CTreeFile Written(CMachineData& config)
    {
        // Group returns the position of the node it makes, which serves as the parent for the next
        // one. The writers receive /8 and /20/5 as parents and add the nodes 5, 2 and 3 below them
        // themselves.
        ImageBuilder builder;
        const std::uint32_t digital = builder.Group(builder.Root(), 8, 30);
        const std::uint32_t pdt = builder.Group(builder.Group(builder.Root(), 20, 8), 5, 6);
        config.m_pFile = &builder.Image();
        EXPECT_TRUE(config.WriteDmrRxGroupLists(digital));
        EXPECT_TRUE(config.WritePdtRxGroupLists(pdt));
        EXPECT_TRUE(config.WritePdtRxGroupOrderNode(pdt));
        // The builder dies with this function, so a pointer left in the configuration would
        // dangle.
        config.m_pFile = nullptr;
        return std::move(builder.Image());
    }

    // Reads hand-built children of /8/5 (kind 1) or /20/5/2.
    bool Read(int kind, const std::vector<std::vector<std::uint8_t>>& records)
    {
        ImageBuilder builder;
        const std::uint32_t list = kind == 1
            ? builder.Group(builder.Group(builder.Root(), 8), 5)
            : builder.Group(builder.Group(builder.Group(builder.Root(), 20), 5), 2);
        // Children are numbered 1, 2, 3 in the order given, independent of the list number inside
        // each record. A reader that placed lists by child number would therefore be caught by a
        // first record that carries number 7.
        std::uint16_t id = 0;
        for (const auto& record : records)
            builder.Data(list, ++id, record);
        m_config->m_pFile = &builder.Image();
        // The result is held until the pointer is cleared, so a refused record leaves no dangling
        // m_pFile either.
        const bool ok = m_config->ReadRxGroupLists(kind);
        m_config->m_pFile = nullptr;
        return ok;
    }

    // Declared first, so it exists before SetUp changes the globals and is destroyed after the
    // configuration and the language folder.
    ConfigGlobalsGuard m_guard;
    // Must exist before SetUp makes the defaults: the tests expect this word in the default name
    // "List 1".
    LanguageFolder m_language{{90020, u"List"}};
    std::unique_ptr<CMachineData> m_config;
};

TEST_F(RxGroupsTest, DefaultsOfBothTables)
{
    // A flag of 0 marks a list in use and 0xFF a free one. The two tables differ in their default
    // member: 2 for DMR, 1 for PDT.
    const RX_GROUP_LIST_DATA& dmr = m_config->m_RxGroupLists[0];
    EXPECT_EQ(dmr.unusedFlag, 0);
    EXPECT_EQ(FieldText(dmr.name), u"List 1");
    EXPECT_EQ(dmr.members[0], 2);
    EXPECT_EQ(dmr.members[1], 0xFFFF);
    EXPECT_EQ(dmr.memberCount, 1);
    EXPECT_EQ(dmr.listNumber, 1);
    const PDT_GROUP_LIST_DATA& pdt = m_config->m_PdtRxGroupLists[0];
    EXPECT_EQ(pdt.in_use, 0);
    EXPECT_EQ(FieldText(pdt.name), u"List 1");
    EXPECT_EQ(pdt.members[0], 1);
    EXPECT_EQ(pdt.members[511], 0xFFFF);
    EXPECT_EQ(pdt.member_count, 1);
    EXPECT_EQ(pdt.list_number, 1);
    for (int i = 1; i < 32; ++i) {
        ASSERT_EQ(m_config->m_RxGroupLists[i].unusedFlag, 0xFF);
        ASSERT_EQ(m_config->m_RxGroupLists[i].listNumber, 0xFFFF);
        ASSERT_EQ(m_config->m_PdtRxGroupLists[i].in_use, 0xFF);
    }
    // The order holds list numbers counted from 1, not table indexes, with 0xFF in the unused
    // places.
    const std::vector<std::uint8_t> order(m_config->m_PdtRxGroupOrder, m_config->m_PdtRxGroupOrder + 32);
    std::vector<std::uint8_t> expectedOrder(32, 0xFF);
    expectedOrder[0] = 1;
    EXPECT_EQ(order, expectedOrder);
}

TEST_F(RxGroupsTest, DmrListsAreStoredAsChildrenWithTheirNumbers)
{
    // Frees the default list 1 as well, so the image holds just the two lists set up below.
    std::memset(m_config->m_RxGroupLists, 0xFF, sizeof m_config->m_RxGroupLists);
    RX_GROUP_LIST_DATA& two = m_config->m_RxGroupLists[1];
    two.unusedFlag = 0;
    std::memcpy(two.name, u"Two", 8);
    for (int m = 0; m < 20; ++m)
        two.members[m] = static_cast<std::uint16_t>(m + 1);
    two.memberCount = 20;  // more than the file holds
    two.listNumber = 2;
    RX_GROUP_LIST_DATA& five = m_config->m_RxGroupLists[4];
    five.unusedFlag = 0;
    // 34 bytes are 16 characters and the end mark. Memory has room for the mark, the file's
    // 32-byte field does not, so the record must come out without it.
    std::memcpy(five.name, u"ABCDEFGHIJKLMNOP", 34);
    five.members[0] = 512;
    five.memberCount = 1;
    five.listNumber = 5;

    CTreeFile image = Written(*m_config);
    const std::uint32_t list = TreeFileFindNode(&image, "/8/5");
    ASSERT_NE(list, 0u);
    EXPECT_EQ(TreeNodeHeaderFromBytes(image.Bytes().data() + list).childCount, 2);
    const auto children = ChildData(image, "/8/5");
    ASSERT_EQ(children.size(), 2u);
    std::vector<std::uint16_t> sixteen;
    for (int m = 1; m <= 16; ++m)
        sixteen.push_back(static_cast<std::uint16_t>(m));
    // Members 17 to 20 are dropped and the count of 20 is stored as 16, so the count never exceeds
    // the places in the record.
    EXPECT_EQ(children[0], DmrRecord(u"Two", sixteen, 16, 2));
    EXPECT_EQ(children[1], DmrRecord(u"ABCDEFGHIJKLMNOP", {512, 0xFFFF, 0xFFFF}, 1, 5));
}

TEST_F(RxGroupsTest, DmrReader)
{
    std::vector<std::uint16_t> sixteen;
    for (int m = 0; m < 16; ++m)
        sixteen.push_back(static_cast<std::uint16_t>(100 + m));
    // The list number picks the entry: number 7 goes to index 6 and number 32 to the last one,
    // index 31.
    ASSERT_TRUE(Read(1, {DmrRecord(u"Full", sixteen, 16, 7), DmrRecord(u"Big", {3}, 200, 32)}));
    const RX_GROUP_LIST_DATA& full = m_config->m_RxGroupLists[6];
    EXPECT_EQ(full.unusedFlag, 0);
    EXPECT_EQ(FieldText(full.name), u"Full");
    EXPECT_EQ(std::vector<std::uint16_t>(full.members, full.members + 16), sixteen);
    // The table has 128 places per list but a record fills only 16; the rest must read as empty.
    for (int m = 16; m < 128; ++m)
        ASSERT_EQ(full.members[m], 0xFFFF) << m;
    EXPECT_EQ(full.memberCount, 16);
    EXPECT_EQ(full.listNumber, 7);
    EXPECT_EQ(m_config->m_RxGroupLists[31].memberCount, 16);  // 200 kept within the 16 places
    EXPECT_EQ(m_config->m_RxGroupLists[0].unusedFlag, 0xFF);   // the default list is gone

    std::vector<std::uint8_t> shortRecord = DmrRecord(u"x", {1}, 1, 1);
    shortRecord.resize(71);
    // List numbers 0 and 33 fall outside 1 to 32, and a record one byte short is refused too. In
    // the second case a valid record comes first, so one bad child fails the whole read.
    const std::vector<std::vector<std::uint8_t>> failures[] = {
        {DmrRecord(u"x", {1}, 1, 0)},
        {DmrRecord(u"x", {1}, 1, 1), DmrRecord(u"y", {1}, 1, 33)},
        {shortRecord},
    };
    for (const auto& records : failures)
        EXPECT_FALSE(Read(1, records));

    // No valid child: all 32 lists free, not the default list.
    ASSERT_TRUE(Read(1, {}));
    // A node without children differs from a missing node: it means no lists, while the missing
    // node in the next test brings the defaults back.
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(m_config->m_RxGroupLists[i].unusedFlag, 0xFF) << i;
}

TEST_F(RxGroupsTest, MissingNodeDefaultsOnlyItsOwnTable)
{
    ASSERT_TRUE(Read(1, {DmrRecord(u"Loaded", {4}, 1, 3)}));
    ImageBuilder empty;
    m_config->m_pFile = &empty.Image();
    // 9 differs from the default count of 1, so the check below shows that the defaults were
    // really set again.
    m_config->m_PdtRxGroupLists[0].member_count = 9;
    ASSERT_TRUE(m_config->ReadRxGroupLists(2));
    EXPECT_EQ(m_config->m_PdtRxGroupLists[0].member_count, 1);  // PDT defaults
    EXPECT_EQ(m_config->m_RxGroupLists[2].members[0], 4);       // DMR lists untouched
    ASSERT_TRUE(m_config->ReadRxGroupLists(1));
    EXPECT_EQ(m_config->m_RxGroupLists[0].members[0], 2);       // DMR defaults
    EXPECT_EQ(m_config->m_RxGroupLists[2].unusedFlag, 0xFF);
    m_config->m_pFile = nullptr;
}

TEST_F(RxGroupsTest, PdtRecordBytes)
{
    PDT_GROUP_LIST_DATA& three = m_config->m_PdtRxGroupLists[2];
    std::memset(&three, 0xFF, sizeof three);
    three.in_use = 0;
    std::memcpy(three.name, u"Pdt", 8);
    three.members[0] = 1024;
    three.members[1] = 1025;  // monitor group 1
    // The last place is used with a gap before it. Members keep their positions in the file: they
    // are not packed together, nor cut at the count of 3.
    three.members[511] = 7;
    three.member_count = 3;
    three.list_number = 3;
    // The expected record has 0xFF in its last four bytes, so the comparison of whole records
    // would show this flag if it were written.
    three.member_list_flag = 1;  // not stored

    CTreeFile image = Written(*m_config);
    const auto children = ChildData(image, "/20/5/2");
    ASSERT_EQ(children.size(), 2u);  // list 1 (default) and list 3
    std::vector<std::uint16_t> members(512, 0xFFFF);
    members[0] = 1024;
    members[1] = 1025;
    members[511] = 7;
    EXPECT_EQ(children[1], PdtRecord(u"Pdt", members, 3, 3));
    EXPECT_EQ(children[0], PdtRecord(u"List 1", {1}, 1, 1));
}

TEST_F(RxGroupsTest, PdtReader)
{
    std::vector<std::uint16_t> many(512);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<std::uint16_t>(i + 1);
    // The number 0xFFFF is accepted, and that first record lands in entry 0. The other two both
    // claim number 9.
    ASSERT_TRUE(Read(2, {PdtRecord(u"Unnumbered", {5, 6}, 2, 0xFFFF), PdtRecord(u"First", many, 600, 9),
                         PdtRecord(u"Second", {8}, 1, 9)}));
    const PDT_GROUP_LIST_DATA& one = m_config->m_PdtRxGroupLists[0];
    EXPECT_EQ(one.in_use, 0);
    EXPECT_EQ(FieldText(one.name), u"Unnumbered");
    EXPECT_EQ(one.list_number, 0xFFFF);  // kept as stored
    EXPECT_EQ(one.members[1], 6);
    EXPECT_EQ(one.member_count, 2);
    const PDT_GROUP_LIST_DATA& nine = m_config->m_PdtRxGroupLists[8];
    EXPECT_EQ(FieldText(nine.name), u"Second");  // the later record replaces the earlier
    EXPECT_EQ(nine.members[0], 8);
    // The earlier record had 2 here, so the entry is replaced as a whole and keeps no members of
    // the list it held before.
    EXPECT_EQ(nine.members[1], 0xFFFF);
    EXPECT_EQ(nine.member_list_flag, 0xFF);

    ASSERT_TRUE(Read(2, {PdtRecord(u"Big", many, 600, 4)}));
    EXPECT_EQ(m_config->m_PdtRxGroupLists[3].member_count, 512);  // kept within the 512 places
    EXPECT_EQ(m_config->m_PdtRxGroupLists[3].members[511], 512);

    std::vector<std::uint8_t> shortRecord = PdtRecord(u"x", {1}, 1, 1);
    shortRecord.resize(1063);
    // 0xFFFE is refused although 0xFFFF is accepted: the exception covers that one value, not
    // large numbers in general.
    const std::vector<std::vector<std::uint8_t>> failures[] = {
        {PdtRecord(u"x", {1}, 1, 0)},
        {PdtRecord(u"x", {1}, 1, 33)},
        {PdtRecord(u"x", {1}, 1, 1), PdtRecord(u"x", {1}, 1, 0xFFFE)},
        {shortRecord},
    };
    for (const auto& records : failures)
        EXPECT_FALSE(Read(2, records));
}

TEST_F(RxGroupsTest, UnnumberedPdtListIsWrittenBackUnnumbered)
{
    ASSERT_TRUE(Read(2, {PdtRecord(u"Unnumbered", {5}, 1, 0xFFFF)}));
    CTreeFile image = Written(*m_config);
    const auto children = ChildData(image, "/20/5/2");
    ASSERT_EQ(children.size(), 1u);
    // Bytes 1058 and 1059 are the list number. The writer must store the number held in the entry;
    // one derived from index 0 would give 1 here.
    EXPECT_EQ(children[0][1058], 0xFF);
    EXPECT_EQ(children[0][1059], 0xFF);
}

TEST_F(RxGroupsTest, GroupOrderList)
{
    for (int i = 0; i < 32; ++i)
        m_config->m_PdtRxGroupOrder[i] = static_cast<std::uint8_t>(i < 3 ? 3 - i : 0xFF);
    CTreeFile image = Written(*m_config);
    std::vector<std::uint8_t> expected(32, 0xFF);
    expected[0] = 3;
    expected[1] = 2;
    expected[2] = 1;
    EXPECT_EQ(NodeData(image, "/20/5/3"), expected);

    // Other kinds succeed without writing.
    ImageBuilder other;
    m_config->m_pFile = &other.Image();
    const std::size_t before = other.Image().Size();
    EXPECT_TRUE(m_config->WritePdtRxGroupOrder(other.Root(), 2));
    EXPECT_EQ(other.Image().Size(), before);

    // Gets no defaults, so the order checked next must come from the image.
    std::unique_ptr<CMachineData> loaded(new CMachineData);
    loaded->m_pFile = &image;
    ASSERT_TRUE(loaded->ReadPdtRxGroupOrder());
    EXPECT_EQ(std::vector<std::uint8_t>(loaded->m_PdtRxGroupOrder, loaded->m_PdtRxGroupOrder + 32), expected);

    ImageBuilder shortNode;
    // 20 bytes instead of 32: a node that is too short fails the read, whereas a missing node,
    // tried next, succeeds with the default order.
    shortNode.Data(shortNode.Group(shortNode.Group(shortNode.Root(), 20), 5), 3,
                   std::vector<std::uint8_t>(20, 1));
    loaded->m_pFile = &shortNode.Image();
    EXPECT_FALSE(loaded->ReadPdtRxGroupOrder());

    ImageBuilder missing;
    loaded->m_pFile = &missing.Image();
    ASSERT_TRUE(loaded->ReadPdtRxGroupOrder());
    expected.assign(32, 0xFF);
    expected[0] = 1;
    EXPECT_EQ(std::vector<std::uint8_t>(loaded->m_PdtRxGroupOrder, loaded->m_PdtRxGroupOrder + 32), expected);
    // The builders are declared after loaded and so destroyed before it, and m_config outlives
    // them all; neither may keep its pointer.
    loaded->m_pFile = nullptr;
    m_config->m_pFile = nullptr;
}

TEST_F(RxGroupsTest, SaveLoadSaveIsByteIdentical)
{
    // Lists 4, 18 and 32, the last being the end of both tables. Each starts as a copy of list 1,
    // then gets its own number and every member place that the file can hold.
    for (int i : {3, 17, 31}) {
        RX_GROUP_LIST_DATA& dmr = m_config->m_RxGroupLists[i];
        dmr = m_config->m_RxGroupLists[0];
        dmr.listNumber = static_cast<std::uint16_t>(i + 1);
        for (int m = 0; m < 16; ++m)
            dmr.members[m] = static_cast<std::uint16_t>(i + m);
        dmr.memberCount = 16;
        PDT_GROUP_LIST_DATA& pdt = m_config->m_PdtRxGroupLists[i];
        pdt = m_config->m_PdtRxGroupLists[0];
        pdt.list_number = static_cast<std::uint16_t>(i + 1);
        for (int m = 0; m < 512; ++m)
            pdt.members[m] = static_cast<std::uint16_t>(m * i);
        pdt.member_count = 512;
    }
    m_config->m_PdtRxGroupOrder[1] = 18;
    CTreeFile first = Written(*m_config);

    std::unique_ptr<CMachineData> loaded(new CMachineData);
    loaded->m_pFile = &first;
    ASSERT_TRUE(loaded->ReadRxGroupLists(1));
    ASSERT_TRUE(loaded->ReadRxGroupLists(2));
    ASSERT_TRUE(loaded->ReadPdtRxGroupOrder());
    loaded->m_pFile = nullptr;
    CTreeFile second = Written(*loaded);
    EXPECT_EQ(first.Bytes(), second.Bytes());
    // Compares the places beyond the 16 stored members as well. This works because they were left
    // empty in the source and the reader fills them with 0xFFFF; a value placed there would be
    // lost in the file.
    EXPECT_EQ(std::memcmp(loaded->m_RxGroupLists, m_config->m_RxGroupLists, sizeof m_config->m_RxGroupLists), 0);
}

TEST_F(RxGroupsTest, WholeTrunkingFileCarriesBothTablesAndTheOrder)
{
    m_config->SetDefaults();
    m_config->ResetPdtRxGroupOrder();
    m_config->m_RxGroupLists[9] = m_config->m_RxGroupLists[0];
    m_config->m_RxGroupLists[9].listNumber = 10;
    // The unnumbered list must also survive the complete save and load, in entry 0 where it
    // started.
    m_config->m_PdtRxGroupLists[0].list_number = 0xFFFF;
    m_config->m_PdtRxGroupOrder[1] = 7;
    CTreeFile image;
    ASSERT_TRUE(m_config->SaveImage(image));
    EXPECT_NE(TreeFileFindNode(&image, "/8/5"), 0u);
    EXPECT_NE(TreeFileFindNode(&image, "/20/5/2"), 0u);
    EXPECT_NE(TreeFileFindNode(&image, "/20/5/3"), 0u);

    std::unique_ptr<CMachineData> loaded(new CMachineData);
    ASSERT_TRUE(loaded->LoadImage(image));
    EXPECT_EQ(loaded->m_RxGroupLists[9].listNumber, 10);
    EXPECT_EQ(loaded->m_PdtRxGroupLists[0].list_number, 0xFFFF);
    EXPECT_EQ(loaded->m_PdtRxGroupOrder[1], 7);
}

} // namespace
