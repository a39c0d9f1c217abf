// PDT network (/20/2/1), hunting and control channel blocks (/20/3/...),
// dial mode (/20/4/1) and MPT 1343 numbering scheme (/20/4/2).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/TempDir.h"
#include "SettingsSectionsSupport.h"

using namespace settings_sections;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A node image built from the layout tables: all 0xFF, then the fields.
class Layout
{
public:
    // The 0xFF fill makes each test strict about what it does not set: a byte left out here must
    // also be 0xFF in the saved node, or the comparison fails.
    explicit Layout(std::size_t size) : m_bytes(size, 0xFF) {}
    Layout& U8(std::size_t at, std::uint8_t value)
    {
        // The bounds check in at() throws for an offset past the node size, so a wrong offset in a
        // test fails there instead of writing outside the buffer.
        m_bytes.at(at) = value;
        return *this;
    }
    Layout& U16(std::size_t at, std::uint16_t value)
    {
        // Low byte first: 5501 (0x157D) is stored as 7D 15.
        U8(at, static_cast<std::uint8_t>(value));
        return U8(at + 1, static_cast<std::uint8_t>(value >> 8));
    }
    Layout& U32(std::size_t at, std::uint32_t value)
    {
        // The low half goes first, so 80020200 (0x04C502E8) becomes E8 02 C5 04.
        U16(at, static_cast<std::uint16_t>(value));
        return U16(at + 2, static_cast<std::uint16_t>(value >> 16));
    }
    Layout& Raw(std::size_t at, const Bytes& bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            U8(at + i, bytes[i]);
        return *this;
    }
    // A text and its end mark, two bytes a unit.
    Layout& Text(std::size_t at, std::u16string_view text)
    {
        // Units behind the end mark keep the 0xFF fill. An empty text writes just its two zero
        // bytes, and "998" takes eight bytes.
        for (std::size_t i = 0; i < text.size(); ++i)
            U16(at + 2 * i, text[i]);
        return U16(at + 2 * text.size(), 0);
    }
    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};

const Bytes kSystemCodePdt = {0x11, 0x01, 0x01, 0x11, 0x10, 0x11, 0x11};
const Bytes kSystemCodeTierIII = {0x11, 0x01, 0x00, 0x00, 0x00, 0x11, 0x11};

// A control channel row of 56 bytes at `at`.
void ControlRow(Layout& layout, std::size_t at, std::uint16_t channel, std::uint32_t rx,
                std::uint32_t tx, std::uint16_t code, std::u16string_view name, std::uint16_t value)
{
    // Bytes 14 and 15, the name field behind the end mark, and bytes 54 and 55 are not set, so
    // they are expected as 0xFF. The name field runs from byte 16 to byte 51, room for 17 units
    // and the end mark.
    layout.U16(at, 1).U16(at + 2, channel).U32(at + 4, rx).U32(at + 8, tx).U16(at + 12, code);
    layout.Text(at + 16, name).U16(at + 52, value);
}

// Points the application directory at a temporary one, so a marker file made by one test cannot
// change the network layout that another test sees. Tests that do not call SelectRadio themselves
// run with sub type 18.
class PdtNetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedAppDir = g_AppDir;
        g_AppDir = m_dir.Wide();
        SelectRadio({u"QV065", 18, 4});
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the global path is put back
        // while m_dir still exists.
        g_AppDir = m_savedAppDir;
        g_byPdtDialModeFlag = m_savedDialModeFlag;
    }

    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before the next call looks for it. It stays there until it is removed, also across the
    // passes of a loop inside one test.
    void SetRegionalMarker() { std::ofstream(m_dir / "Pellavor.txt") << "1"; }

    // Loads an image into a fresh configuration; null when the load fails.
    static std::unique_ptr<CMachineData> Load(CTreeFile& image)
    {
        // Each load gets its own object, so a value found in the result cannot be left over from
        // the configuration that was saved.
        auto config = std::make_unique<CMachineData>();
        if (!config->LoadImage(image))
            return nullptr;
        return config;
    }

    ConfigGlobalsGuard m_guard;
    TempDir m_dir{"pdtnetwork"};
    std::u16string m_savedAppDir;
    // Taken when the fixture is constructed, before a test can change the flag; building a default
    // configuration already sets it to 1, as DialModeDefaults shows.
    std::uint8_t m_savedDialModeFlag = g_byPdtDialModeFlag;
};

// ---------------------------------------------------------------------------
// Nodes

TEST_F(PdtNetworkTest, GroupNodesAndChildrenBySubTypeAndModel)
{
    // The id lists are compared in order, so for sub types 50 and 52 child 6 has to come before
    // child 5. With sub type 20 on this model the numbering scheme node, /20/4/2, is absent.
    struct CASE_DATA
    {
        const char16_t* model;
        std::uint8_t subType;
        std::vector<std::uint16_t> scan;
        std::vector<std::uint16_t> dialling;
    };
    const CASE_DATA cases[] = {
        {u"QV065", 18, {1, 2, 5}, {1, 2}},
        {u"QV465", 20, {1, 2, 5}, {1}},
        {u"QV465", 50, {1, 2, 3, 6, 5}, {1, 2}},
        {u"QV065", 52, {1, 2, 3, 6, 5}, {1, 2}},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.subType));
        SelectRadio({c.model, c.subType, 4});
        auto config = DefaultConfig();
        CTreeFile image = Save(*config);
        // The child counts in the headers are fixed numbers and not the number of children
        // present: /20/2 states 2 but holds child 1 alone, and /20/4 states 6 with one or two
        // children.
        EXPECT_EQ(NodeHeader(image, "/20/2").childCount, 2);
        EXPECT_EQ(NodeHeader(image, "/20/3").childCount, 6);
        EXPECT_EQ(NodeHeader(image, "/20/4").childCount, 6);
        EXPECT_EQ(NodeHeader(image, "/20/2").length, 0u);
        EXPECT_EQ(ChildIds(image, "/20/2"), (std::vector<std::uint16_t>{1}));
        EXPECT_EQ(ChildIds(image, "/20/3"), c.scan);
        EXPECT_EQ(ChildIds(image, "/20/4"), c.dialling);
        struct LENGTH_DATA
        {
            const char* path;
            std::uint32_t length;
        };
        // Several lengths follow from the tables: 11216 is a header of 16 bytes and 200 rows of
        // 56, 11520 is 20 segments of 16 bytes and 200 rows of 56, 560 is ten rows of 56, and 2400
        // is 100 rows of 24.
        for (const LENGTH_DATA& node : {LENGTH_DATA{"/20/2/1", 64}, {"/20/3/1", 48}, {"/20/3/2", 11216},
                                        {"/20/3/3", 10400}, {"/20/3/6", 11520}, {"/20/3/5", 560},
                                        {"/20/4/1", 16}, {"/20/4/2", 2400}}) {
            // A result of 0 means that the node does not exist. Such nodes are skipped here
            // because the id lists above already settle which ones must be present.
            if (TreeFileFindNode(&image, node.path) != 0)
                EXPECT_EQ(NodeHeader(image, node.path).length, node.length) << node.path;
        }
    }
}

TEST_F(PdtNetworkTest, NoPdtNodesBelowTrunkingSubTypes)
{
    // With sub type 4 the whole /20 branch is left out, not just its children.
    SelectRadio({u"QV065", 4, 4});
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);
    EXPECT_EQ(TreeFileFindNode(&image, "/20"), 0u);
}

// ---------------------------------------------------------------------------
// Network block

TEST_F(PdtNetworkTest, StandardNetworkDefaults)
{
    // Sub types 18 and 20 share one set of defaults, 50 and 52 the other. The two sets differ in
    // network code, site code, system code and byte 17.
    struct CASE_DATA
    {
        std::uint8_t subType;
        std::uint16_t networkCode, siteCode;
        const Bytes* systemCode;
        std::uint8_t threeWay;
    };
    const CASE_DATA cases[] = {
        {18, 2, 16, &kSystemCodePdt, 0},
        {20, 2, 16, &kSystemCodePdt, 0},
        {50, 1, 15, &kSystemCodeTierIII, 1},
        {52, 1, 15, &kSystemCodeTierIII, 1},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.subType));
        SelectRadio({u"QV065", c.subType, 4});
        auto config = DefaultConfig();
        Layout expected(64);
        expected.U16(0, c.networkCode).U8(2, 3).U8(3, 1).U16(4, 16).U16(6, c.siteCode);
        // The seven bytes of the system code fill 8 to 14, and the twenty zeros fill 20 to 39.
        // Bytes 18, 19 and 40 to 63 stay 0xFF.
        expected.Raw(8, *c.systemCode).U8(15, 5).U8(16, 1).U8(17, c.threeWay).Raw(20, Bytes(20, 0));
        CTreeFile image = Save(*config);
        EXPECT_EQ(NodeData(image, "/20/2/1"), expected.Get());
        // Without the marker the regional block is not set.
        EXPECT_TRUE(AllBytesAre(config->m_PdtNetworkRegional, 0xFF));
    }
}

TEST_F(PdtNetworkTest, RegionalNetworkFollowsTheMarkerFile)
{
    // The marker has to exist before the defaults are built, because it decides which of the two
    // network blocks receives them; the other one stays all 0xFF.
    SetRegionalMarker();
    SelectRadio({u"QV065", 52, 4});
    auto config = DefaultConfig();
    EXPECT_TRUE(AllBytesAre(config->m_PdtNetwork, 0xFF));
    Layout expected(64);
    // Same node and same 64 bytes, but another layout: the system code starts at byte 4 instead of
    // 8, and the two-way choice is at byte 12 instead of 16.
    expected.U8(0, 3).U8(1, 1).U8(2, 1).U8(3, 14).Raw(4, kSystemCodePdt).U8(11, 15).U8(12, 1).U8(13, 5).U8(14, 0);
    CTreeFile image = Save(*config);
    EXPECT_EQ(NodeData(image, "/20/2/1"), expected.Get());

    // Loading puts the node into the regional block; the standard block keeps
    // what it held (free in a fresh configuration), and its byte 17 is not
    // forced for Tier III.
    PatchNode(image, "/20/2/1", 1, {2, 3});
    auto loaded = Load(image);
    ASSERT_TRUE(loaded);
    // The patch at offset 1 wrote 2 and 3, which land in the fields at bytes 1 and 2.
    EXPECT_EQ(loaded->m_PdtNetworkRegional.regional_field1, 2);
    EXPECT_EQ(loaded->m_PdtNetworkRegional.regional_field2, 3);
    EXPECT_TRUE(AllBytesAre(loaded->m_PdtNetwork, 0xFF));
}

TEST_F(PdtNetworkTest, NetworkWriterStoresAZeroChoiceAsOneInBothLayouts)
{
    // The standard layout must come first. The marker file stays once it is made, so in the other
    // order both passes would use the regional layout.
    for (bool regional : {false, true}) {
        SCOPED_TRACE(regional);
        if (regional)
            SetRegionalMarker();
        auto config = DefaultConfig();
        // Gives the regional block known contents in both passes, since without the marker its
        // defaults are all 0xFF.
        std::memset(&config->m_PdtNetworkRegional, 0x22, sizeof config->m_PdtNetworkRegional);
        config->m_PdtNetwork.two_way_choice = 0;
        config->m_PdtNetworkRegional.two_way_choice = 0;
        CTreeFile image = Save(*config);
        // Saving changes the configuration in memory too, and it corrects both blocks, although
        // just one of them goes into the node.
        EXPECT_EQ(config->m_PdtNetwork.two_way_choice, 1);
        EXPECT_EQ(config->m_PdtNetworkRegional.two_way_choice, 1);
        EXPECT_EQ(NodeData(image, "/20/2/1").at(regional ? 12 : 16), 1);
    }
}

TEST_F(PdtNetworkTest, NetworkLoadByVersionAndSubType)
{
    // V1.70 is read and V1.69 is not, which fixes the version limit. In the rows for sub types 50
    // and 52, byte 17 ends up as 1 whether the node is read or replaced by defaults.
    struct CASE_DATA
    {
        std::uint8_t subType;
        const char16_t* version;
        std::uint8_t fileThreeWay;
        bool readsNode;
        std::uint8_t loadedThreeWay;
    };
    const CASE_DATA cases[] = {
        {18, u"V2.53", 2, true, 2},
        {20, u"V1.70", 0, true, 0},
        {52, u"V2.53", 0, true, 1},     // Tier III: byte 17 always 1
        {50, u"V2.53", 2, true, 1},
        {18, u"V1.69", 2, false, 0},    // an older file gets the defaults
        {52, u"V1.69", 0, false, 1},
    };
    for (const CASE_DATA& c : cases) {
        // The narrow copy takes exactly five characters, so a version text in the table must have
        // that length.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.subType) << " " << std::string(c.version, c.version + 5));
        SelectRadio({u"QV065", c.subType, 4});
        auto config = DefaultConfig();
        // 3 differs from both default codes, 2 for sub types below 50 and 1 from 50 on, so the
        // loaded code tells whether the node was read.
        config->m_PdtNetwork.network_code = 3;
        config->m_PdtNetwork.three_way_choice = c.fileThreeWay;
        CTreeFile image = Save(*config);
        // The version is changed in the finished image, so the node contents are the same as for a
        // current file and the version alone decides the outcome.
        SetVersionText(image, c.version);
        auto loaded = Load(image);
        ASSERT_TRUE(loaded);
        const std::uint16_t defaultCode = c.subType >= 50 ? 1 : 2;
        EXPECT_EQ(loaded->m_PdtNetwork.network_code, c.readsNode ? 3 : defaultCode);
        EXPECT_EQ(loaded->m_PdtNetwork.three_way_choice, c.loadedThreeWay);
    }
}

TEST_F(PdtNetworkTest, ShortNetworkNodeFailsTheLoad)
{
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);
    // One byte less than the 64 the block needs. A short node makes the whole load fail, unlike a
    // missing one, which is replaced by defaults.
    ShortenNode(image, "/20/2/1", 63);
    EXPECT_FALSE(Load(image));

    // Missing: the defaults.
    CTreeFile hidden = Save(*config);
    HideNode(hidden, "/20/2/1");
    auto loaded = Load(hidden);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_PdtNetwork.network_code, 2);
}

// ---------------------------------------------------------------------------
// Hunting parameters

TEST_F(PdtNetworkTest, HuntingDefaults)
{
    auto config = DefaultConfig();
    // Bytes 1, 15, 17 to 19 and 26 to 47 are not set by the defaults and must be 0xFF on file.
    Layout expected(48);
    expected.U8(0, 0).U16(2, 1).U16(4, 1023).U8(6, 55).U8(7, 3).U8(8, 50).U8(9, 0).U16(10, 5);
    expected.U8(12, 50).U8(13, 3).U8(14, 6).U8(16, 0xF0);
    expected.U8(20, 6).U8(21, 6).U8(22, 10).U8(23, 45).U8(24, 2).U8(25, 35);
    CTreeFile image = Save(*config);
    EXPECT_EQ(NodeData(image, "/20/3/1"), expected.Get());
}

// Three repairs that work independently. Byte 20 outside 5 to 30 resets bytes 20 to 25 as a group
// and clears bit 3 of byte 16, so 0xFF becomes 0xF7. Byte 14 outside 5 to 30 becomes 6, and byte 9
// above 2 becomes 0. For example, 31 in byte 14 gives 6 while bytes 20 to 25 keep the file's
// values.
TEST_F(PdtNetworkTest, HuntingLoadRepairs)
{
    struct CASE_DATA
    {
        const char* what;
        Bytes bytes20to25;
        std::uint8_t byte14, byte9;
        Bytes expected20to25;
        std::uint8_t expected16, expected14, expected9;
    };
    const Bytes kDefaults = {6, 6, 10, 45, 2, 35};
    // Differs from the defaults in each of the six bytes, so a partial reset would show.
    const Bytes kOwn = {7, 8, 9, 60, 4, 70};
    const CASE_DATA cases[] = {
        {"byte 20 = 40", {40, 8, 9, 60, 4, 70}, 6, 0, kDefaults, 0xF7, 6, 0},
        {"byte 20 = 4", {4, 8, 9, 60, 4, 70}, 6, 0, kDefaults, 0xF7, 6, 0},
        {"byte 20 = 31", {31, 8, 9, 60, 4, 70}, 6, 0, kDefaults, 0xF7, 6, 0},
        {"byte 20 = 5 kept", {5, 8, 9, 60, 4, 70}, 6, 0, {5, 8, 9, 60, 4, 70}, 0xFF, 6, 0},
        {"byte 20 = 30 kept", {30, 8, 9, 60, 4, 70}, 6, 0, {30, 8, 9, 60, 4, 70}, 0xFF, 6, 0},
        {"byte 14 = 4", kOwn, 4, 2, kOwn, 0xFF, 6, 2},
        {"byte 14 = 31", kOwn, 31, 1, kOwn, 0xFF, 6, 1},
        {"byte 14 = 30 kept", kOwn, 30, 0, kOwn, 0xFF, 30, 0},
        {"byte 9 = 3", kOwn, 5, 3, kOwn, 0xFF, 5, 0},
        {"byte 9 = 0xFF", kOwn, 5, 0xFF, kOwn, 0xFF, 5, 0},
    };
    auto config = DefaultConfig();
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(c.what);
        CTreeFile image = Save(*config);
        PatchNode(image, "/20/3/1", 20, c.bytes20to25);
        // The default 0xF0 already has bit 3 clear; with 0xFF in the file the clearing becomes
        // visible.
        PatchNode(image, "/20/3/1", 16, {0xFF});
        PatchNode(image, "/20/3/1", 14, {c.byte14});
        PatchNode(image, "/20/3/1", 9, {c.byte9});
        auto loaded = Load(image);
        ASSERT_TRUE(loaded);
        // Reads the block by file offset, which works because its fields sit in memory where they
        // sit in the node. The range up to bytes + 26 gives the six bytes 20 to 25.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&loaded->m_PdtScanSettings.hunting);
        EXPECT_EQ(Bytes(bytes + 20, bytes + 26), c.expected20to25);
        EXPECT_EQ(bytes[16], c.expected16);
        EXPECT_EQ(bytes[14], c.expected14);
        EXPECT_EQ(bytes[9], c.expected9);
    }
}

// ---------------------------------------------------------------------------
// Control channel tables

TEST_F(PdtNetworkTest, ControlChannelDefaultsByBand)
{
    struct CASE_DATA
    {
        double low, high;
        std::uint32_t tableRx, tableTx, firstRx, firstTx, extensionRx, extensionTx;
        std::uint32_t flexRx, flexTx;
    };
    // The receive frequency of the table is 10 MHz above the transmit one, and a channel adds
    // 12500 Hz per number: 146000000 gives 146012500 for channel 1 and 158475000 for channel 998.
    // The last two bands match no fixed pair and fall back to 358 and 348 MHz. The flexible row
    // instead follows the lower limit: limit plus 25000 for receive, with transmit 10 MHz higher.
    // It is not rounded, so 135.999995 gives 136024995.
    const CASE_DATA cases[] = {
        {136.0, 174.0, 146000000, 136000000, 146012500, 136012500, 158475000, 148475000, 136025000, 146025000},
        {400.0, 470.0, 410000000, 400000000, 410012500, 400012500, 422475000, 412475000, 400025000, 410025000},
        {450.0, 520.0, 460000000, 450000000, 460012500, 450012500, 472475000, 462475000, 450025000, 460025000},
        // Limits just below whole numbers are rounded up by the 0.00001 added.
        {135.999995, 173.999995, 146000000, 136000000, 146012500, 136012500, 158475000, 148475000, 136024995, 146024995},
        {400.0, 480.0, 358000000, 348000000, 358012500, 348012500, 370475000, 360475000, 400025000, 410025000},
        {350.0, 400.0, 358000000, 348000000, 358012500, 348012500, 370475000, 360475000, 350025000, 360025000},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << "-" << c.high);
        SelectRadio({u"QV065", 52, 4});
        // The limits must be set before the defaults are built, because the default frequencies
        // are worked out from them.
        g_dRadioMinRxFreq = c.low;
        g_dRadioMaxRxFreq = c.high;
        auto config = DefaultConfig();
        CTreeFile image = Save(*config);

        // Sixteen bytes of header, then the rows. Just the first row is filled; the other 199 must
        // be 0xFF.
        Layout fixed(11216);
        fixed.U32(0, c.tableRx).U32(4, c.tableTx).U8(8, 0).U8(9, 0);
        ControlRow(fixed, 16, 1, c.firstRx, c.firstTx, 1, u"", 1);
        EXPECT_EQ(NodeData(image, "/20/3/2"), fixed.Get());

        // This table has no header, so its first row starts at byte 0.
        Layout extension(560);
        ControlRow(extension, 0, 998, c.extensionRx, c.extensionTx, 998, u"998", 998);
        EXPECT_EQ(NodeData(image, "/20/3/5"), extension.Get());

        Layout enhanced(11520);
        // The first of the twenty 16-byte segments; the channel rows begin behind them, at byte
        // 320.
        enhanced.U32(0, c.firstRx).U32(4, c.firstTx).U8(8, 1).U8(9, 1).U8(10, 4).U8(11, 4).U16(12, 1).U16(14, 2);
        ControlRow(enhanced, 320, 1, c.firstRx, c.firstTx, 1, u"", 1);
        EXPECT_EQ(NodeData(image, "/20/3/6"), enhanced.Get());

        Layout flexible(10400);
        flexible.U16(0, 1).U8(2, 0).U32(4, c.flexRx).U32(8, c.flexTx).U16(12, 1).U16(14, 1).Text(16, u"").U16(48, 1);
        EXPECT_EQ(NodeData(image, "/20/3/3"), flexible.Get());
    }
}

// The bytes of one scan block of a configuration.
template <class T>
Bytes BlockBytes(const T& block)
{
    // Copies the raw bytes, padding included. Because the block is taken by reference, an array
    // does not decay to a pointer and sizeof(T) covers all its rows.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&block);
    return Bytes(bytes, bytes + sizeof(T));
}

// Takes each of the five blocks through a short, a missing and an intact node. A short node stops
// the load except for the flexible channels, while a missing node gives that block its defaults
// and the load continues.
TEST_F(PdtNetworkTest, ControlChannelNodesMissingOrShort)
{
    struct CASE_DATA
    {
        const char* path;
        bool loadsWhenShort;
        std::function<Bytes(const CMachineData&)> block;
    };
    const CASE_DATA cases[] = {
        {"/20/3/1", false, [](const CMachineData& c) { return BlockBytes(c.m_PdtScanSettings.hunting); }},
        {"/20/3/2", false, [](const CMachineData& c) { return BlockBytes(c.m_PdtScanSettings.fixed_channels); }},
        {"/20/3/3", true, [](const CMachineData& c) { return BlockBytes(c.m_PdtScanSettings.flexible_channels); }},
        {"/20/3/6", false, [](const CMachineData& c) { return BlockBytes(c.m_PdtScanSettings.enhanced_fixed); }},
        {"/20/3/5", false, [](const CMachineData& c) { return BlockBytes(c.m_PdtScanSettings.fixed_extension); }},
    };
    // Nodes /20/3/3 and /20/3/6 exist just for sub types 50 and 52, so a lower sub type could not
    // run all the cases.
    SelectRadio({u"QV065", 52, 4});
    auto defaults = DefaultConfig();
    auto config = DefaultConfig();
    config->m_PdtScanSettings.hunting.a_time = 9;
    config->m_PdtScanSettings.fixed_channels.rows[0].code = 77;
    config->m_PdtScanSettings.flexible_channels[0].number1 = 77;
    config->m_PdtScanSettings.enhanced_fixed.rows[0].code = 77;
    config->m_PdtScanSettings.fixed_extension[0].code = 77;
    // A section read after the scan blocks shows whether the load went on.
    config->m_PdtDialMode.own_number = 12345678;

    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(c.path);
        // If the changed block equalled the defaults, the checks below could not tell a block that
        // was read from one that was replaced.
        ASSERT_NE(c.block(*config), c.block(*defaults));

        // Shorter than the block: only the flexible channels carry on, with
        // their defaults.
        CTreeFile shortened = Save(*config);
        // 40 bytes is below the smallest of the five blocks, the hunting parameters with 48.
        ShortenNode(shortened, c.path, 40);
        auto loaded = Load(shortened);
        ASSERT_EQ(static_cast<bool>(loaded), c.loadsWhenShort);
        if (loaded) {
            EXPECT_EQ(c.block(*loaded), c.block(*defaults));
            // The neighbouring table still holds its saved 77, so the defaults replaced nothing
            // but the short block.
            EXPECT_EQ(loaded->m_PdtScanSettings.fixed_channels.rows[0].code, 77);
            EXPECT_EQ(loaded->m_PdtDialMode.own_number, 12345678u);
        }

        // Missing: the block's defaults; the load goes on.
        CTreeFile hidden = Save(*config);
        HideNode(hidden, c.path);
        loaded = Load(hidden);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(c.block(*loaded), c.block(*defaults));
        EXPECT_EQ(loaded->m_PdtDialMode.own_number, 12345678u);

        // Present: the block as saved.
        CTreeFile whole = Save(*config);
        loaded = Load(whole);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(c.block(*loaded), c.block(*config));
    }
}

TEST_F(PdtNetworkTest, FlexibleAndEnhancedTablesAreOnFileForTierIIIOnly)
{
    SelectRadio({u"QV065", 18, 4});
    auto config = DefaultConfig();
    // The changes exist in memory alone: for sub type 18 neither table has a node, so 77 is lost
    // on saving and the load ends with the default 1.
    config->m_PdtScanSettings.flexible_channels[0].number1 = 77;
    config->m_PdtScanSettings.enhanced_fixed.rows[0].code = 77;
    CTreeFile image = Save(*config);
    auto loaded = Load(image);
    ASSERT_TRUE(loaded);
    // Not on file: the fresh configuration's defaults.
    EXPECT_EQ(loaded->m_PdtScanSettings.flexible_channels[0].number1, 1);
    EXPECT_EQ(loaded->m_PdtScanSettings.enhanced_fixed.rows[0].code, 1);
}

// ---------------------------------------------------------------------------
// Dial mode

TEST_F(PdtNetworkTest, DialModeDefaults)
{
    // Starts from the other value, so the 1 checked below must come from building the defaults.
    g_byPdtDialModeFlag = 0;
    auto config = DefaultConfig();
    EXPECT_EQ(g_byPdtDialModeFlag, 1);
    Layout expected(16);
    // Bytes 8, 9, 11 and 12 are not set and must be 0xFF.
    expected.U32(0, 80020200).U16(4, 800).U16(6, 800).U8(10, 0).U8(13, 1).U16(14, 5501);
    CTreeFile image = Save(*config);
    EXPECT_EQ(NodeData(image, "/20/4/1"), expected.Get());
}

TEST_F(PdtNetworkTest, DialModeAreaNumbersAboveTheRangeAreSavedAs800)
{
    struct CASE_DATA
    {
        std::uint16_t area1, area2, saved1, saved2;
    };
    // 806 is the highest number kept; 807 and 0xFFFF become 800, not 806. There is no lower limit,
    // since 0 is kept, and each number is handled separately: 900 with 500 gives 800 with 500.
    const CASE_DATA cases[] = {
        {900, 500, 800, 500}, {806, 807, 806, 800}, {328, 0xFFFF, 328, 800}, {0, 806, 0, 806},
    };
    auto config = DefaultConfig();
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(c.area1);
        config->m_PdtDialMode.area_number1 = c.area1;
        config->m_PdtDialMode.area_number2 = c.area2;
        CTreeFile image = Save(*config);
        const Bytes node = NodeData(image, "/20/4/1");
        EXPECT_EQ(node[4] | (node[5] << 8), c.saved1);
        EXPECT_EQ(node[6] | (node[7] << 8), c.saved2);
    }
}

// A file holding an area number above the range (not one this program
// writes) loads it as the writer would save it, so that the dial mode page
// shows what the next save writes.
TEST_F(PdtNetworkTest, DialModeAreaNumbersAboveTheRangeLoadAs800)
{
    struct CASE_DATA
    {
        std::uint16_t area1, area2, loaded1, loaded2;
    };
    const CASE_DATA cases[] = {
        {900, 500, 800, 500}, {806, 807, 806, 800}, {328, 0xFFFF, 328, 800}, {0, 806, 0, 806},
    };
    auto config = DefaultConfig();
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(c.area1);
        CTreeFile image = Save(*config);
        // The value is patched into the finished image because the writer would already have
        // turned 900 into 800. Bytes 4 to 7 hold the two numbers, low byte first.
        PatchNode(image, "/20/4/1", 4,
                  {static_cast<std::uint8_t>(c.area1 & 0xFF), static_cast<std::uint8_t>(c.area1 >> 8),
                   static_cast<std::uint8_t>(c.area2 & 0xFF), static_cast<std::uint8_t>(c.area2 >> 8)});
        auto loaded = Load(image);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->m_PdtDialMode.area_number1, c.loaded1);
        EXPECT_EQ(loaded->m_PdtDialMode.area_number2, c.loaded2);
    }
}

TEST_F(PdtNetworkTest, DialModeFleetSizeOnLoad)
{
    struct CASE_DATA
    {
        std::uint8_t fleetSize;
        std::uint8_t loadedFleetSize;
        std::uint16_t loadedGroup;
    };
    // Sizes 0 and 1 keep the group number from the file. A larger size is loaded as 1, and the
    // group number goes back to its default with it: size 7 with group 4321 becomes size 1 with
    // group 5501. The dial mode is not touched by this repair.
    const CASE_DATA cases[] = {{0, 0, 4321}, {1, 1, 4321}, {2, 1, 5501}, {7, 1, 5501}, {0xFF, 1, 5501}};
    auto config = DefaultConfig();
    config->m_PdtDialMode.fleet_group_number = 4321;
    config->m_PdtDialMode.dial_mode = 2;
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fleetSize));
        config->m_PdtDialMode.fleet_size = c.fleetSize;
        CTreeFile image = Save(*config);
        // A value that no load produces, so the check below shows that the load did set the flag.
        g_byPdtDialModeFlag = 0x55;
        auto loaded = Load(image);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->m_PdtDialMode.fleet_size, c.loadedFleetSize);
        EXPECT_EQ(loaded->m_PdtDialMode.fleet_group_number, c.loadedGroup);
        EXPECT_EQ(loaded->m_PdtDialMode.dial_mode, 2);
        // The flag follows the repaired size and not the byte in the file: 7 in the file gives 1.
        EXPECT_EQ(g_byPdtDialModeFlag, c.loadedFleetSize);
    }
}

TEST_F(PdtNetworkTest, FailedLoadKeepsTheDialModeFlag)
{
    auto config = DefaultConfig();
    // Size 0 against a flag of 1 makes an early update visible. The flag may change only after the
    // whole load has succeeded; set while the dial mode is read, it would be 0 here.
    config->m_PdtDialMode.fleet_size = 0;
    CTreeFile image = Save(*config);
    // The dial mode is read, then the numbering scheme fails.
    ShortenNode(image, "/20/4/2", 100);
    g_byPdtDialModeFlag = 1;
    EXPECT_FALSE(Load(image));
    EXPECT_EQ(g_byPdtDialModeFlag, 1);
}

// ---------------------------------------------------------------------------
// MPT 1343 numbering scheme

Bytes SchemeRow(std::uint16_t first, std::uint16_t count, std::uint8_t kind, std::uint16_t dialled,
                std::uint16_t entry, std::uint16_t derived)
{
    // Bytes 12 to 23 of a row are never set and stay 0xFF.
    Layout row(24);
    row.U16(0, first).U16(2, count).U8(4, kind).U8(5, 0).U16(6, dialled).U16(8, entry).U16(10, derived);
    return row.Get();
}

TEST_F(PdtNetworkTest, NumberingSchemeDefaultsByVariant)
{
    auto config = DefaultConfig();
    // The derived value is twice the first identity minus 4000: 2001 gives 2 and 5501 gives 7002.
    Layout three(2400);
    three.Raw(0, SchemeRow(2001, 700, 0, 200, 1, 2)).Raw(24, SchemeRow(5501, 100, 1, 900, 2, 7002));
    CTreeFile image = Save(*config);
    EXPECT_EQ(NodeData(image, "/20/4/2"), three.Get());

    // Variant 0 is the two-digit scheme, with dialled numbers from 20 and 90 instead of 200 and
    // 900. The same formula gives 702 for first identity 2351.
    config->SetDefaultPdt1343Scheme(0);
    Layout two(2400);
    two.Raw(0, SchemeRow(2001, 70, 0, 20, 1, 2)).Raw(24, SchemeRow(2351, 10, 1, 90, 2, 702));
    image = Save(*config);
    EXPECT_EQ(NodeData(image, "/20/4/2"), two.Get());

    // Any other variant is the three-digit scheme.
    config->SetDefaultPdt1343Scheme(5);
    image = Save(*config);
    EXPECT_EQ(NodeData(image, "/20/4/2"), three.Get());
}

// The writer recomputes the derived value for entry numbers 0 to 100, both ends included, and
// leaves a row with a higher entry number as it is. The result is kept in 16 bits, so a first
// identity below 2000 wraps: 2 * 1000 - 4000 is -2000, stored as 63536.
TEST_F(PdtNetworkTest, NumberingSchemeWriterRecomputesDerivedValues)
{
    auto config = DefaultConfig();
    // A reference to the table itself, so the changes below go straight into the configuration
    // that is saved.
    NUMBER_SCHEME_ROW_DATA (&rows)[100] = config->m_Pdt1343Scheme;
    rows[0].derived_value = 0x1234;                                  // entry 1: recomputed
    rows[2] = rows[1];
    rows[2].entry_number = 100;
    rows[2].first_identity = 6050;                                   // 8100
    rows[3] = rows[1];
    rows[3].entry_number = 0;
    rows[3].first_identity = 1000;                                   // 2000 - 4000 wraps to 63536
    rows[4] = rows[1];
    rows[4].entry_number = 101;                                      // not in use: kept
    rows[4].derived_value = 0x4321;
    CTreeFile image = Save(*config);
    const Bytes node = NodeData(image, "/20/4/2");
    auto derived = [&](int row) { return node[24 * row + 10] | (node[24 * row + 11] << 8); };
    EXPECT_EQ(derived(0), 2);
    EXPECT_EQ(derived(2), 8100);
    EXPECT_EQ(derived(3), 63536);
    EXPECT_EQ(derived(4), 0x4321);
    // The recomputed value is also written back into the configuration, not just into the node.
    EXPECT_EQ(config->m_Pdt1343Scheme[0].derived_value, 2);
}

TEST_F(PdtNetworkTest, NumberingSchemeLoad)
{
    auto config = DefaultConfig();
    // Saves the two-digit scheme, so that a table read from the file differs from the three-digit
    // defaults used when the node is missing.
    config->SetDefaultPdt1343Scheme(0);
    CTreeFile image = Save(*config);

    auto loaded = Load(image);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(SameBytes(loaded->m_Pdt1343Scheme, config->m_Pdt1343Scheme));

    // Missing: the three-digit defaults.
    HideNode(image, "/20/4/2");
    loaded = Load(image);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_Pdt1343Scheme[0].count, 700);
    EXPECT_EQ(loaded->m_Pdt1343Scheme[1].first_identity, 5501);

    CTreeFile shortened = Save(*config);
    // One byte short of the 100 rows of 24 bytes, which is enough to fail the load.
    ShortenNode(shortened, "/20/4/2", 2399);
    EXPECT_FALSE(Load(shortened));
}

// ---------------------------------------------------------------------------
// Save, load, save

// Values in every block that the loaders keep as they are.
void FillNetworkSections(CMachineData& config)
{
    PDT_NETWORK_DATA& network = config.m_PdtNetwork;
    network.network_code = 4;
    network.network_model = 1;
    network.site_code = 31;
    network.authorisation[9] = 0xBEEF;
    network.unused2[3] = 0x12;
    // From sub type 50 on, the load forces this byte to 1, so another value would not survive the
    // round trip. The lower sub types keep 2.
    network.three_way_choice = g_byRadioSubType >= 50 ? 1 : 2;

    PDT_HUNT_PARAM_DATA& hunting = config.m_PdtScanSettings.hunting;
    hunting.first_channel = 200;
    hunting.last_channel = 3000;
    hunting.c_time = 600;
    hunting.switches = 0xF5;
    hunting.a_margin = 30;
    hunting.c_margin_tier3 = 5;
    hunting.channel_plan = 2;

    PDT_FIXED_CHANNEL_TABLE& fixed = config.m_PdtScanSettings.fixed_channels;
    fixed.header.list_version = 200;
    // Filling the last of the 200 rows checks that the table is carried to its end.
    fixed.rows[199] = fixed.rows[0];
    fixed.rows[199].slot_number = 200;
    // Four different bytes, with the top bit set, so a swapped or cut frequency would show.
    fixed.rows[199].rx_frequency = 0x89ABCDEF;
    // Copies the 16 units of the name without its end mark; the unit behind them keeps what the
    // copied row 0 held.
    std::memcpy(fixed.rows[199].name, u"Control 200 name", 32);

    PDT_FLEX_CHANNEL_DATA& flex = config.m_PdtScanSettings.flexible_channels[7];
    flex = config.m_PdtScanSettings.flexible_channels[0];
    flex.slot_number = 3360;
    flex.selection = 2;
    flex.value = 8;

    PDT_ENHANCED_CHANNEL_TABLE& enhanced = config.m_PdtScanSettings.enhanced_fixed;
    // The last of the 20 segments, directly in front of the channel rows.
    enhanced.segments[19] = enhanced.segments[0];
    enhanced.segments[19].entry_number = 20;
    enhanced.segments[19].tx_step_code = 16;
    enhanced.rows[5] = enhanced.rows[0];
    enhanced.rows[5].slot_number = 6;

    config.m_PdtScanSettings.fixed_extension[9] = config.m_PdtScanSettings.fixed_extension[0];
    config.m_PdtScanSettings.fixed_extension[9].slot_number = 10;

    PDT_DIAL_MODE_DATA& dial = config.m_PdtDialMode;
    dial.own_number = 2005501900;
    dial.area_number1 = 328;
    dial.dial_mode = 11;
    // A size above 1 would be repaired on load and would take the group number below with it.
    dial.fleet_size = 0;
    dial.fleet_group_number = 2351;

    config.SetDefaultPdt1343Scheme(0);
    // The copied row still carries 702 as its derived value. Entry 3 is in the range the writer
    // recomputes, so saving turns it into 2 * 3000 - 4000 = 2000.
    config.m_Pdt1343Scheme[2] = config.m_Pdt1343Scheme[1];
    config.m_Pdt1343Scheme[2].entry_number = 3;
    config.m_Pdt1343Scheme[2].first_identity = 3000;
}

TEST_F(PdtNetworkTest, SaveLoadSaveKeepsEveryByte)
{
    struct CASE_DATA
    {
        const char16_t* model;
        std::uint8_t subType;
        bool regional;
    };
    const CASE_DATA cases[] = {
        {u"QV065", 18, false}, {u"QV465", 20, false}, {u"QV065", 20, false},
        {u"QV465", 50, false}, {u"QV065", 52, false}, {u"QV065", 52, true}, {u"QV065", 18, true},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.subType) << (c.regional ? " regional" : ""));
        // The passes share one directory, so a marker left by the regional pass before would
        // otherwise switch the next pass to the regional layout.
        std::remove((m_dir / "Pellavor.txt").c_str());
        if (c.regional)
            SetRegionalMarker();
        SelectRadio({c.model, c.subType, 4});
        auto config = DefaultConfig();
        FillNetworkSections(*config);
        // Set in each pass, but it reaches the file only when the marker exists.
        config->m_PdtNetworkRegional.regional_field3 = 9;
        ExpectRoundTrip(*config, {"/20/2", "/20/3", "/20/4"});

        // And the blocks themselves come back.
        CTreeFile image = Save(*config);
        // The comparison uses the configuration after saving, because the writer corrects values
        // in it and the loaded blocks hold those corrected values.
        auto loaded = Load(image);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(SameBytes(loaded->m_PdtScanSettings.fixed_channels, config->m_PdtScanSettings.fixed_channels));
        EXPECT_TRUE(SameBytes(loaded->m_PdtScanSettings.hunting, config->m_PdtScanSettings.hunting));
        EXPECT_TRUE(SameBytes(loaded->m_PdtDialMode, config->m_PdtDialMode));
        // Just one network block is in the node, so the other cannot come back from the file and
        // is not compared.
        if (c.regional)
            EXPECT_TRUE(SameBytes(loaded->m_PdtNetworkRegional, config->m_PdtNetworkRegional));
        else
            EXPECT_TRUE(SameBytes(loaded->m_PdtNetwork, config->m_PdtNetwork));
    }
}

} // namespace
