// Index tables (/23), the derived channel bitmap (/12/2) and short text
// bitmap (/8/19), the call index node (/18) and the reserved nodes.
#include "support/ModelImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

namespace {

using namespace model_test;

using Bytes = std::vector<std::uint8_t>;

// The node at path; a node with id 0 when there is none.
NODE_VIEW_DATA Node(CTreeFile& image, const char* path)
{
    // Node number 0 is the not-found result here, so it is never passed to ViewNode. A missing
    // node gives empty data as well as id 0, and callers that only compare data see two missing
    // nodes as equal.
    const std::uint32_t node = TreeFileFindNode(&image, path);
    return node != 0 ? ViewNode(image, node) : NODE_VIEW_DATA{};
}

// True for an empty vector, so a check with it says something only next to a check of the size.
bool AllBytes(const Bytes& bytes, std::uint8_t value)
{
    return std::all_of(bytes.begin(), bytes.end(), [value](std::uint8_t b) { return b == value; });
}

// The table has to be passed as the array or struct itself: T is then deduced with its full extent
// and sizeof(T) covers every entry. A pointer would compile too, but only the bytes of the pointer
// would be compared.
template <class T>
bool AllBytesOf(const T& table, std::uint8_t value)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&table);
    return std::all_of(bytes, bytes + sizeof(T), [value](std::uint8_t b) { return b == value; });
}

// Gives each test an application directory of its own and a selected radio, a QL665 of region 4.
// Tests that need another model, sub type or region call SelectRadio again before they make their
// configuration with Defaults().
class IndexTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // g_AppDir is saved by hand and pointed at the temporary directory, so that a marker file
        // is present only when a test puts it there. TearDown puts the old path back before the
        // members, m_dir among them, are destroyed.
        m_savedAppDir = g_AppDir;
        g_AppDir = m_dir.Wide();
        SelectRadio({u"QL665", 0x04, 4, 0, 400.0, 470.0});
    }
    void TearDown() override { g_AppDir = m_savedAppDir; }

    std::unique_ptr<CMachineData> Defaults()
    {
        auto config = std::make_unique<CMachineData>();
        config->SetDefaults();
        return config;
    }

    // The image of one writer run on config under a node at parentPath
    // ("/" or a group made for it).
    CTreeFile WriteUnder(CMachineData& config, const char* parentPath,
                         bool (CMachineData::*writer)(std::uint32_t))
    {
        // The number after the slash becomes the id of a group made under the root, so "/12" gives
        // group 12. Only one level works: std::stoi stops at the next slash, and "/8/19" would
        // make group 8 alone. With "/" the writer gets the root itself and makes its top-level
        // node there.
        CTreeFile image;
        std::uint32_t parent = TreeFileCreateNode(&image, 0, kTreeModeChild, 0, 4, 35);
        if (std::string(parentPath) != "/")
            parent = TreeFileCreateNode(&image, parent, kTreeModeChild,
                                        static_cast<std::uint16_t>(std::stoi(parentPath + 1)), 0, 0);
        // The writers take their target from m_pFile, not from a parameter. It points at a local
        // here and is cleared before the return, so that the configuration keeps no pointer to an
        // image whose lifetime ends. A writer that returns false is recorded as a failure, but the
        // image is still returned.
        config.m_pFile = &image;
        EXPECT_TRUE((config.*writer)(parent));
        config.m_pFile = nullptr;
        return image;
    }

    ConfigGlobalsGuard m_guard;
    TempDir m_dir{"indextables"};
    std::u16string m_savedAppDir;
};

// ---------------------------------------------------------------------------

TEST_F(IndexTablesTest, ChannelBitmapMarksTheChannelsInUse)
{
    auto config = Defaults();
    // With every byte 0xFF no channel counts as in use, so just the two numbers set below may show
    // up in the bitmap.
    std::memset(static_cast<void*>(config->m_Channels), 0xFF, sizeof config->m_Channels);
    config->m_Channels[0].number = 1;
    config->m_Channels[1023].number = 1024;
    CTreeFile image = WriteUnder(*config, "/12", &CMachineData::WriteChannelBitmap);

    const std::vector<NODE_VIEW_DATA> nodes = Children(image, "/12");
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].id, 2);
    // Fatal, because the checks below index up to byte 127. 1024 channels at one bit each make 128
    // bytes, lowest bit first: channel 1 is bit 0 of byte 0 (0x01), channel 1024 is bit 7 of byte
    // 127 (0x80).
    ASSERT_EQ(nodes[0].data.size(), 128u);
    EXPECT_EQ(nodes[0].data[0], 0x01);
    EXPECT_EQ(nodes[0].data[127], 0x80);
    EXPECT_TRUE(AllBytes(Bytes(nodes[0].data.begin() + 1, nodes[0].data.begin() + 127), 0));

    config->m_Channels[9].number = 10;  // byte 1, bit 1
    config->m_Channels[10].number = 0;  // not a channel
    CTreeFile again = WriteUnder(*config, "/12", &CMachineData::WriteChannelBitmap);
    // Channel 10 gives (10 - 1) / 8 = byte 1 and (10 - 1) % 8 = bit 1, hence 0x02. The slot after
    // it, numbered 0, would have added 0x04 had it counted. at(0) throws when the node is missing,
    // which fails the test instead of reading past the end.
    EXPECT_EQ(Children(again, "/12").at(0).data[1], 0x02);
}

TEST_F(IndexTablesTest, IndexTablesAreWrittenByRegionAndSubType)
{
    const struct
    {
        const char16_t* model;
        std::uint8_t subType;
        int region;
        // Id and byte size of each child, in the order in which they are written. Region 4 has
        // children 2 and 3 where region 2 has child 5, and the sub types 0x12 and 0x14 add child
        // 12 at the end.
        std::vector<std::pair<std::uint16_t, std::size_t>> children;
    } cases[] = {
        {u"QL665", 0x04, 4, {{1, 1024}, {4, 2048}, {6, 128}, {2, 1024}, {3, 1024}}},
        {u"QV465", 0x02, 2, {{1, 1024}, {4, 2048}, {6, 128}, {5, 1024}}},
        {u"QV465", 0x12, 2, {{1, 1024}, {4, 2048}, {6, 128}, {5, 1024}, {12, 2048}}},
        {u"QV465", 0x14, 4, {{1, 1024}, {4, 2048}, {6, 128}, {2, 1024}, {3, 1024}, {12, 2048}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.subType));
        SelectRadio({c.model, c.subType, c.region, 0, 400.0, 470.0});
        auto config = Defaults();
        // One entry each at the start or the end of a table, with two different bytes where the
        // entry has 16 bits, so that both the position and the byte order show in the image.
        config->m_DigitalContactIndex[0] = 0x0102;
        config->m_DmrStatusIndex[1023] = 0x0304;
        config->m_EncryptionKeys.index[127] = 0x05;
        CTreeFile image = WriteUnder(*config, "/", &CMachineData::WriteIndexTables);

        const NODE_VIEW_DATA group = Node(image, "/23");
        EXPECT_EQ(group.id, 23);
        // The group declares 12 whichever children the region and sub type bring, so this is not
        // the number of children present.
        EXPECT_EQ(group.declared, 12);
        EXPECT_TRUE(group.data.empty());
        const std::vector<NODE_VIEW_DATA> children = Children(image, "/23");
        ASSERT_EQ(children.size(), c.children.size());
        // The order is checked along with the ids. Children 1, 4 and 6 come first in every case,
        // which is what lets the checks after this loop use fixed positions 0, 1 and 2.
        for (std::size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i].id, c.children[i].first) << i;
            EXPECT_EQ(children[i].data.size(), c.children[i].second) << i;
            EXPECT_TRUE(children[i].written) << i;
        }
        // 16-bit entries little-endian, one per slot.
        EXPECT_EQ(children[0].data[0], 0x02);
        EXPECT_EQ(children[0].data[1], 0x01);
        // Entry 1023 of 16 bits starts at byte 1023 * 2 = 2046: the low byte 0x04 of 0x0304 comes
        // first, then 0x03 in the last byte of the 2048.
        EXPECT_EQ(children[1].data[2046], 0x04);
        EXPECT_EQ(children[1].data[2047], 0x03);
        EXPECT_EQ(children[2].data[127], 0x05);
    }
}

// An image of /23 with the given children.
CTreeFile IndexImage(const std::vector<std::pair<std::uint16_t, Bytes>>& children)
{
    // Built by hand instead of with WriteIndexTables, so that a case can hold tables of a wrong
    // length, or children which the selected region would not write.
    CTreeFile image;
    const std::uint32_t root = TreeFileCreateNode(&image, 0, kTreeModeChild, 0, 4, 35);
    const std::uint32_t group = TreeFileCreateNode(&image, root, kTreeModeChild, 23, 0, 12);
    for (const auto& [id, data] : children) {
        const std::uint32_t node = TreeFileCreateNode(&image, group, kTreeModeChild, id,
                                                      static_cast<std::uint32_t>(data.size()), 0);
        CMachineData::WriteNodeData(&image, node, data.data(), data.size());
    }
    return image;
}

// Every index table set to a mark the loader either replaces or keeps.
void MarkIndexTables(CMachineData& config)
{
    // 0x5A is neither the 0xFF of a free table nor the fill of any child used in the cases. After
    // a load it therefore tells a table left alone from one that was reset and one that was
    // copied.
    std::memset(config.m_DigitalContactIndex, 0x5A, sizeof config.m_DigitalContactIndex);
    std::memset(config.m_DmrStatusIndex, 0x5A, sizeof config.m_DmrStatusIndex);
    std::memset(config.m_EncryptionKeys.index, 0x5A, sizeof config.m_EncryptionKeys.index);
    std::memset(config.m_FiveToneContactIndex, 0x5A, sizeof config.m_FiveToneContactIndex);
    std::memset(config.m_TwoToneContactIndex, 0x5A, sizeof config.m_TwoToneContactIndex);
    std::memset(config.m_MdcContactIndex, 0x5A, sizeof config.m_MdcContactIndex);
    std::memset(config.m_PdtContactRows, 0x5A, sizeof config.m_PdtContactRows);
}

TEST_F(IndexTablesTest, LoaderCopiesCompleteTables)
{
    // Each child has a fill byte of its own, so a table loaded from the wrong child is noticed.
    const Bytes full1024(1024, 0x11);
    const Bytes full2048(2048, 0x22);
    const Bytes keys128(128, 0x33);
    const auto allChildren = std::vector<std::pair<std::uint16_t, Bytes>>{
        {1, full1024}, {4, full2048}, {6, keys128}, {5, Bytes(1024, 0x55)},
        {2, Bytes(1024, 0x66)}, {3, Bytes(1024, 0x77)}, {12, Bytes(2048, 0x44)}};

    // The same full set of children is read under different versions, regions and sub types, then
    // come images with short tables. Where the version is read at all, the tables are first set
    // free (0xFF) and then filled from those children that the radio has and whose length fits.
    struct
    {
        const char* what;
        std::uint8_t subType;
        int region;
        int version;
        std::vector<std::pair<std::uint16_t, Bytes>> children;
        std::function<void(const CMachineData&)> expect;
    } cases[] = {
        {"version 168: nothing read", 0x14, 4, 168, allChildren,
         [](const CMachineData& m) {
             // The mark survives: for version 168 the loader does not even reset the tables, while
             // 169 is read.
             EXPECT_TRUE(AllBytesOf(m.m_DigitalContactIndex, 0x5A));
             EXPECT_TRUE(AllBytesOf(m.m_EncryptionKeys.index, 0x5A));
             EXPECT_TRUE(AllBytesOf(m.m_PdtContactRows, 0x5A));
         }},
        {"region 4 with trunking", 0x14, 4, 169, allChildren,
         [](const CMachineData& m) {
             EXPECT_TRUE(AllBytesOf(m.m_DigitalContactIndex, 0x11));
             EXPECT_TRUE(AllBytesOf(m.m_DmrStatusIndex, 0x22));
             EXPECT_TRUE(AllBytesOf(m.m_EncryptionKeys.index, 0x33));
             EXPECT_TRUE(AllBytesOf(m.m_TwoToneContactIndex, 0x66));
             EXPECT_TRUE(AllBytesOf(m.m_MdcContactIndex, 0x77));
             EXPECT_TRUE(AllBytesOf(m.m_PdtContactRows, 0x44));
             // Child 5 is in the image, but region 4 does not take it. The table is reset all the
             // same, so neither the mark nor 0x55 remains.
             EXPECT_TRUE(AllBytesOf(m.m_FiveToneContactIndex, 0xFF));  // not this region's
         }},
        {"region 2 without trunking", 0x02, 2, 253, allChildren,
         [](const CMachineData& m) {
             EXPECT_TRUE(AllBytesOf(m.m_FiveToneContactIndex, 0x55));
             EXPECT_TRUE(AllBytesOf(m.m_TwoToneContactIndex, 0xFF));
             EXPECT_TRUE(AllBytesOf(m.m_MdcContactIndex, 0xFF));
             EXPECT_TRUE(AllBytesOf(m.m_PdtContactRows, 0xFF));
         }},
        {"short tables stay free", 0x14, 4, 253,
         {{1, Bytes(1022, 0x11)}, {4, Bytes(2047, 0x22)}, {6, Bytes(31, 0x33)}, {2, Bytes(1000, 0x66)},
          {12, Bytes(2, 0x44)}},
         [](const CMachineData& m) {
             // A table that is too short is dropped as a whole and not copied in part: 1022 of
             // 1024 bytes is one entry short, 2047 of 2048 a single byte.
             EXPECT_TRUE(AllBytesOf(m.m_DigitalContactIndex, 0xFF));
             EXPECT_TRUE(AllBytesOf(m.m_DmrStatusIndex, 0xFF));
             // 31 bytes are refused although the next case takes 30. The key index is accepted at
             // the full 128 bytes or at 30, and a length between them is not cut down to 30.
             EXPECT_TRUE(AllBytesOf(m.m_EncryptionKeys.index, 0xFF));
             EXPECT_TRUE(AllBytesOf(m.m_TwoToneContactIndex, 0xFF));
             EXPECT_TRUE(AllBytesOf(m.m_MdcContactIndex, 0xFF));  // missing
             EXPECT_TRUE(AllBytesOf(m.m_PdtContactRows, 0xFF));
         }},
        {"key index of 30 entries", 0x04, 4, 253, {{6, Bytes(30, 0x07)}},
         [](const CMachineData& m) {
             // The 30 bytes fill entries 0 to 29, and entries 30 to 127 are free, not left at the
             // mark.
             for (int i = 0; i < 128; ++i)
                 EXPECT_EQ(m.m_EncryptionKeys.index[i], i < 30 ? 0x07 : 0xFF) << i;
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SelectRadio({u"QV465", c.subType, c.region, 0, 400.0, 470.0});
        auto config = Defaults();
        MarkIndexTables(*config);
        // The loader takes the format version from this global, so it has to be set before
        // ReadIndexTables runs.
        g_nFileFormatVersion = c.version;
        CTreeFile image = IndexImage(c.children);
        config->m_pFile = &image;
        // True is expected in every case: a version without these tables, a missing child or a
        // short one is not a load failure.
        EXPECT_TRUE(config->ReadIndexTables());
        config->m_pFile = nullptr;
        c.expect(*config);
    }

    // A file without /23 leaves every table free.
    auto config = Defaults();
    MarkIndexTables(*config);
    // A version whose index tables are read, so the reset happens even though there is no group to
    // copy from. The radio is still the one of the last case above.
    g_nFileFormatVersion = 169;
    CTreeFile bare;
    TreeFileCreateNode(&bare, 0, kTreeModeChild, 0, 4, 35);
    config->m_pFile = &bare;
    EXPECT_TRUE(config->ReadIndexTables());
    config->m_pFile = nullptr;
    EXPECT_TRUE(AllBytesOf(config->m_DigitalContactIndex, 0xFF));
    EXPECT_TRUE(AllBytesOf(config->m_EncryptionKeys.index, 0xFF));
}

TEST_F(IndexTablesTest, FixedReservedNodes)
{
    auto config = Defaults();
    // A value other than the reserved fill, to show that the writer resets the member as well as
    // writing the node.
    std::memset(config->m_ReservedBlock16, 0x12, sizeof config->m_ReservedBlock16);

    CTreeFile block16 = WriteUnder(*config, "/", &CMachineData::WriteReservedBlock16);
    const NODE_VIEW_DATA node16 = Node(block16, "/16");
    EXPECT_EQ(node16.data.size(), 128u);
    EXPECT_TRUE(AllBytes(node16.data, 0xFF));
    EXPECT_TRUE(AllBytesOf(config->m_ReservedBlock16, 0xFF));

    // This writer adds child 1 to the parent it is given, so the group has to exist already.
    // WriteReservedBlock16 above makes its node 16 itself, directly under the root.
    CTreeFile reserved22 = WriteUnder(*config, "/22", &CMachineData::WriteReserved22);
    const std::vector<NODE_VIEW_DATA> under22 = Children(reserved22, "/22");
    ASSERT_EQ(under22.size(), 1u);
    EXPECT_EQ(under22[0].id, 1);
    EXPECT_EQ(under22[0].data.size(), 448u);
    EXPECT_TRUE(AllBytes(under22[0].data, 0xFF));

    const struct
    {
        const char* group;
        bool (CMachineData::*writer)(std::uint32_t);
        // The expected nodes in written order with their whole content. Bytes(240, 0xFF) with
        // parentheses means 240 bytes of 0xFF; braces would make a vector of two bytes.
        std::vector<std::pair<std::uint16_t, Bytes>> nodes;
    } groups[] = {
        {"/4", &CMachineData::WriteReservedMdc,
         {{8, Bytes(240, 0xFF)}, {9, Bytes(80, 0xFF)}, {10, Bytes(160, 0xFF)}, {11, Bytes(12, 0)}}},
        {"/6", &CMachineData::WriteReservedFiveTone,
         {{11, Bytes(1680, 0xFF)}, {12, Bytes(1680, 0xFF)}, {13, Bytes(8, 0)}}},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        CTreeFile image = WriteUnder(*config, g.group, g.writer);
        const std::vector<NODE_VIEW_DATA> nodes = Children(image, g.group);
        ASSERT_EQ(nodes.size(), g.nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i].id, g.nodes[i].first);
            EXPECT_EQ(nodes[i].data, g.nodes[i].second);
            EXPECT_TRUE(nodes[i].written);
        }
    }
}

TEST_F(IndexTablesTest, ReservedDigitalTables)
{
    const struct
    {
        const char16_t* model;
        // Whether the model also gets the last two nodes of the expected list, 28 and 29.
        bool large;
    } models[] = {{u"QV465", true}, {u"QL665(E)", true}, {u"QV405", false}, {u"QL665", true}, {u"CL685", false}};
    for (const auto& m : models) {
        SCOPED_TRACE(std::string(m.model, m.model + std::char_traits<char16_t>::length(m.model)));
        SelectRadio({m.model, 0x04, 4, 0, 400.0, 470.0});
        auto config = Defaults();
        std::memset(config->m_ReservedDigitalTables.block_12, 0x34, 12);
        // Single bytes deep inside the tables are spoiled, so that a reset which covers only the
        // start of a block, or comes after the writing, is noticed.
        config->m_ReservedDigitalTables.tables_48[1][5][7] = 0x00;
        config->m_ReservedDigitalTables.table_25440[100] = 0x00;
        std::memset(config->m_QuickTextMap, 0x0F, sizeof config->m_QuickTextMap);
        CTreeFile image = WriteUnder(*config, "/8", &CMachineData::WriteReservedDigitalTables);

        // Reset before writing.
        EXPECT_TRUE(AllBytesOf(config->m_ReservedDigitalTables.block_12, 0));
        EXPECT_EQ(config->m_ReservedDigitalTables.tables_48[1][5][7], 0xFF);
        // The bitmap is rebuilt from the short texts on each write and not carried over. The
        // default configuration has no text that counts, so the 0x0F set above gives way to zeros.
        EXPECT_TRUE(AllBytesOf(config->m_QuickTextMap, 0));

        struct
        {
            std::uint16_t id;
            std::uint16_t children;   // slot list capacity, 0 for a data node
            std::size_t size;         // data or record size
            std::uint8_t fill;
        } const expected[] = {
            {12, 0, 12, 0},     {2, 32, 48, 0xFF},   {3, 32, 48, 0xFF},   {4, 32, 48, 0xFF},
            {7, 20, 688, 0xFF}, {8, 20, 688, 0xFF},  {9, 20, 688, 0xFF},  {23, 0, 12, 0},
            {27, 0, 12, 0},     {20, 32, 48, 0xFF},  {24, 32, 48, 0xFF},  {21, 32, 48, 0xFF},
            {25, 32, 48, 0xFF}, {22, 32, 48, 0xFF},  {26, 32, 48, 0xFF},  {16, 20, 1088, 0xFF},
            {17, 20, 1088, 0xFF}, {18, 20, 1088, 0xFF}, {19, 0, 16, 0},
            {28, 15, 10088, 0xFF}, {29, 0, 4, 0},
        };
        // Leaves out nodes 28 and 29 for the other models: 19 nodes instead of 21. Those two
        // entries must therefore stay last in the list.
        const std::size_t count = m.large ? std::size(expected) : std::size(expected) - 2;
        const std::vector<NODE_VIEW_DATA> nodes = Children(image, "/8");
        ASSERT_EQ(nodes.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& e = expected[i];
            SCOPED_TRACE(e.id);
            EXPECT_EQ(nodes[i].id, e.id);
            // A slot list declares its capacity and a data node declares 0, which is why the
            // children column serves for both.
            EXPECT_EQ(nodes[i].declared, e.children);
            if (e.children == 0) {
                EXPECT_EQ(nodes[i].data, Bytes(e.size, e.fill));
                continue;
            }
            EXPECT_TRUE(nodes[i].data.empty());
            const std::string path = "/8/" + std::to_string(e.id);
            const std::vector<NODE_VIEW_DATA> slots = Children(image, path.c_str());
            ASSERT_EQ(slots.size(), e.children);
            for (std::size_t k = 0; k < slots.size(); ++k) {
                // Slot ids count from 1, so slots[0] has id 1.
                EXPECT_EQ(slots[k].id, k + 1);
                EXPECT_TRUE(slots[k].written);
                EXPECT_EQ(slots[k].data, Bytes(e.size, e.fill));
            }
        }
    }
}

TEST_F(IndexTablesTest, ShortTextBitmapFollowsTheMarkerLayout)
{
    auto config = Defaults();
    PDT_BASE_SETTINGS_DATA& pdt = config->m_PdtBaseSettings;
    // A type byte of 0xFF does not count as a text, so only the records given a type below can set
    // bits. Both layouts are filled because the same configuration is written once under each.
    std::memset(pdt.quick_texts, 0xFF, sizeof pdt.quick_texts);
    std::memset(pdt.quick_texts_long, 0xFF, sizeof pdt.quick_texts_long);
    // Short layout (144-byte records, type at 140): texts 1 and 10 count,
    // text 5 (type 11) and text 6 (type 0) do not.
    pdt.quick_texts[0 * 144 + 140] = 1;
    // The tenth record is at index 9, so its type is at 9 * 144 + 140 = 1436. The types used here
    // try both ends of the accepted range: 1 and 10 count, 0 and 11 do not.
    pdt.quick_texts[9 * 144 + 140] = 10;
    pdt.quick_texts[4 * 144 + 140] = 11;
    pdt.quick_texts[5 * 144 + 140] = 0;
    // Long layout (188-byte records, type at 184): text 3.
    pdt.quick_texts_long[2 * 188 + 184] = 3;

    CTreeFile image = WriteUnder(*config, "/8", &CMachineData::WriteReservedDigitalTables);
    Bytes expected(16, 0);
    // Text 1 is bit 0 of byte 0. Text 10 is bit 9 overall, which is bit 1 of byte 1, hence 0x02.
    expected[0] = 0x01;
    expected[1] = 0x02;
    EXPECT_EQ(Node(image, "/8/19").data, expected);

    // This file in the application directory is all that changes between the two writes. The
    // temporary stream is destroyed at the end of the statement, so the file is closed before the
    // writer runs.
    std::ofstream(m_dir / "Pellavor1.txt") << "1";
    CTreeFile marked = WriteUnder(*config, "/8", &CMachineData::WriteReservedDigitalTables);
    // Only the long layout counts now: text 3 is bit 2 of byte 0, hence 0x04. The short records
    // are still set, yet their bits are gone.
    expected[0] = 0x04;
    expected[1] = 0;
    EXPECT_EQ(Node(marked, "/8/19").data, expected);
}

TEST_F(IndexTablesTest, CallIndexNodeBelongsToTheMdcFamily)
{
    // The low nibble of the sub type goes with the region, 0x02 with region 2 and 0x04 with region
    // 4, so the two are changed together.
    for (int region : {4, 2}) {
        SCOPED_TRACE(region);
        SelectRadio({u"QL665", static_cast<std::uint8_t>(region == 2 ? 0x02 : 0x04), region, 0, 400.0, 470.0});
        auto config = Defaults();
        CTreeFile image;
        ASSERT_TRUE(config->SaveImage(image));
        const NODE_VIEW_DATA callIndex = Node(image, "/18");
        if (region == 2) {
            // Id 0 is how Node reports that there is no such node: region 2 saves no call index.
            EXPECT_EQ(callIndex.id, 0);
            continue;
        }
        EXPECT_EQ(callIndex.id, 18);
        EXPECT_EQ(callIndex.data.size(), 6144u);
        EXPECT_TRUE(callIndex.written);
    }
}

TEST_F(IndexTablesTest, SaveLoadSaveKeepsTheIndexTables)
{
    for (int region : {4, 2}) {
        SCOPED_TRACE(region);
        // The model code's low nibble is the region.
        SelectRadio({u"QV465", static_cast<std::uint8_t>(region == 2 ? 0x12 : 0x14), region, 0, 400.0, 470.0});
        auto config = Defaults();
        CTreeFile first;
        ASSERT_TRUE(config->SaveImage(first));
        ASSERT_TRUE(config->LoadImage(first));
        CTreeFile second;
        ASSERT_TRUE(config->SaveImage(second));
        // These are groups, so their children are compared one by one, in order. The sizes are
        // asserted first because the loop indexes both lists with the same i.
        for (const char* path : {"/23", "/12", "/22"}) {
            SCOPED_TRACE(path);
            const std::vector<NODE_VIEW_DATA> a = Children(first, path);
            const std::vector<NODE_VIEW_DATA> b = Children(second, path);
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].id, b[i].id);
                EXPECT_EQ(a[i].data, b[i].data) << a[i].id;
            }
        }
        // These nodes hold data themselves. A path absent from both images compares as equal,
        // since Node returns empty data for each.
        for (const char* path : {"/16", "/8/12", "/8/19", "/8/29", "/4/8", "/6/11", "/18"})
            EXPECT_EQ(Node(first, path).data, Node(second, path).data) << path;
    }
}

} // namespace
