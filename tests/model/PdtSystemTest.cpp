// PDT system block (/20/6/1) and Tier III timers (/20/7/1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/MachineData.h"
#include "SettingsSectionsSupport.h"
#include "support/RecordBytes.h"

using namespace settings_sections;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Filled(std::size_t size) { return Bytes(size, 0xFF); }

// The system block's defaults as the layout table gives them.
Bytes DefaultSystemBytes(std::uint8_t variant)
{
    // Starting from 0xFF lets bytes 18 to 47, which get no value below, stand for unused space.
    // The tests compare whole nodes, so a stray write there fails them too.
    Bytes bytes = Filled(48);
    bytes[0] = 0;
    bytes[1] = 0;
    Put16(bytes, 2, 30);
    Put16(bytes, 4, 30);
    bytes[6] = 60;
    bytes[7] = 5;
    bytes[8] = 0;
    bytes[9] = 0xC0;
    bytes[10] = 0;
    bytes[11] = 5;
    bytes[12] = 2;
    // The one default that depends on the model. The tests pass 0x56 or 0x65 to match the radio
    // selected at the time.
    bytes[13] = variant;
    Put16(bytes, 14, 30);
    bytes[16] = 2;
    bytes[17] = 1;
    return bytes;
}

// The Tier III timer defaults as the layout table gives them.
Bytes DefaultTimerBytes()
{
    Bytes bytes = Filled(128);
    // Offsets missing from both tables, 28 to 63 and 78 to 127, stay 0xFF. Words are listed by
    // their first byte, so the word at 2 also covers byte 3 and must not overlap an entry here.
    const std::pair<std::size_t, std::uint8_t> singles[] = {
        {0, 10}, {1, 7}, {4, 10}, {10, 60}, {11, 60}, {14, 15}, {15, 60}, {16, 7}, {17, 1}, {18, 60},
        {19, 2}, {20, 5}, {26, 10}, {27, 10}, {64, 5}, {65, 6}, {66, 10}, {67, 3}, {74, 0}, {75, 3},
        {76, 5}, {77, 5},
    };
    for (const auto& [at, value] : singles)
        bytes[at] = value;
    const std::pair<std::size_t, std::uint16_t> words[] = {
        {2, 400}, {6, 400}, {8, 400}, {12, 100}, {22, 100}, {24, 8}, {68, 100}, {70, 400}, {72, 400},
    };
    for (const auto& [at, value] : words)
        Put16(bytes, at, value);
    return bytes;
}

class PdtSystemTest : public ::testing::Test
{
protected:
    void SetUp() override { SelectRadio({u"QV065", 18, 4}); }
    // Runs before the members are destroyed, so the flag is put back before m_guard's destructor
    // runs.
    void TearDown() override { g_byPdtDialModeFlag = m_savedDialModeFlag; }

    // Gives null when LoadImage refuses the image, so callers must test the pointer before they
    // use it. The object lives on the heap because CMachineData is large.
    static std::unique_ptr<CMachineData> Load(CTreeFile& image)
    {
        auto config = std::make_unique<CMachineData>();
        if (!config->LoadImage(image))
            return nullptr;
        return config;
    }

    ConfigGlobalsGuard m_guard;
    // The initializer runs when the fixture is constructed, before SetUp selects a radio, so it
    // holds the value from before the test.
    std::uint8_t m_savedDialModeFlag = g_byPdtDialModeFlag;
};

TEST_F(PdtSystemTest, NodesAndDefaultsByModel)
{
    struct CASE_DATA
    {
        const char16_t* model;
        std::uint8_t subType;
        std::uint8_t variant;
    };
    const CASE_DATA cases[] = {
        {u"QV065", 18, 0x56}, {u"QV465", 20, 0x65}, {u"QV462Id", 52, 0x65}, {u"QV402", 50, 0x65},
        {u"QV442", 18, 0x65}, {u"ZN395Q", 20, 0x65}, {u"QV365", 52, 0x56}, {u"QL665", 18, 0x56},
    };
    for (const CASE_DATA& c : cases) {
        // Narrows each UTF-16 unit to a char, which is enough because the model names are plain
        // ASCII.
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model)));
        // The radio must be selected before DefaultConfig, since the expected variant byte follows
        // the model chosen here and not the one from SetUp.
        SelectRadio({c.model, c.subType, 4});
        auto config = DefaultConfig();
        CTreeFile image = Save(*config);
        for (const char* group : {"/20/6", "/20/7"}) {
            // The header counts two children although only id 1 is listed below, so the count
            // cannot be taken as the number of ids found.
            EXPECT_EQ(NodeHeader(image, group).childCount, 2) << group;
            EXPECT_EQ(NodeHeader(image, group).length, 0u) << group;
            EXPECT_EQ(ChildIds(image, group), (std::vector<std::uint16_t>{1})) << group;
        }
        EXPECT_EQ(NodeData(image, "/20/6/1"), DefaultSystemBytes(c.variant));
        EXPECT_EQ(NodeData(image, "/20/7/1"), DefaultTimerBytes());
    }
}

TEST_F(PdtSystemTest, SystemLoadRepairs)
{
    struct CASE_DATA
    {
        const char* what;
        std::size_t at;
        // Written over the node from `at` on. It has the same length as `loaded` in every case, so
        // bytes outside that range keep their defaults.
        Bytes stored;
        Bytes loaded;   // bytes from `at` on after the load
    };
    // Byte 8 loses bit 7 only when bits 7 and 6 are both set: 0xC0 becomes 0x40, while 0x80 alone
    // stays. The cases at 9 cover bytes 9 to 12 together, because a selection of 4 or 9 in byte 12
    // comes back with all four at their defaults. The other cases sit on each side of a limit,
    // such as 999 kept and 1000 replaced by 30.
    const CASE_DATA cases[] = {
        {"byte 8 0xC0", 8, {0xC0}, {0x40}},
        {"byte 8 0xFF", 8, {0xFF}, {0x7F}},
        {"byte 8 0x80 kept", 8, {0x80}, {0x80}},
        {"byte 8 0x40 kept", 8, {0x40}, {0x40}},
        {"selection 9 at 12", 9, {0x11, 7, 40, 9}, {0xC0, 0, 5, 2}},
        {"selection 4 at 12", 9, {0x11, 7, 40, 4}, {0xC0, 0, 5, 2}},
        {"selection 3 at 12 kept", 9, {0x11, 1, 40, 3}, {0x11, 1, 40, 3}},
        {"variant 0x41", 13, {0x41}, {0x56}},
        {"variant 0x65 kept", 13, {0x65}, {0x65}},
        {"variant 0x56 kept", 13, {0x56}, {0x56}},
        {"number 1000 at 14", 14, {0xE8, 0x03}, {30, 0}},
        {"number 999 at 14 kept", 14, {0xE7, 0x03}, {0xE7, 0x03}},
        {"number 11 at 16", 16, {11}, {2}},
        {"number 10 at 16 kept", 16, {10}, {10}},
        {"selection 3 at 17", 17, {3}, {1}},
        {"selection 0xFF at 17", 17, {0xFF}, {1}},
        {"selection 2 at 17 kept", 17, {2}, {2}},
        {"selection 0 at 17 kept", 17, {0}, {0}},
    };
    auto config = DefaultConfig();
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh image for each case keeps one patch from carrying over into the next.
        CTreeFile image = Save(*config);
        PatchNode(image, "/20/6/1", c.at, c.stored);
        auto loaded = Load(image);
        ASSERT_TRUE(loaded);
        // Reading the struct as raw bytes relies on its members lying in the same order and at the
        // same offsets as in the file node.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&loaded->m_PdtSystem);
        EXPECT_EQ(Bytes(bytes + c.at, bytes + c.at + c.loaded.size()), c.loaded);
        // Nothing else changes.
        Bytes expected = DefaultSystemBytes(0x56);
        // Expected is the default block with only the repaired range laid over it. Variant 0x56
        // fits the radio selected in SetUp.
        std::copy(c.loaded.begin(), c.loaded.end(), expected.begin() + static_cast<std::ptrdiff_t>(c.at));
        EXPECT_EQ(Bytes(bytes, bytes + 48), expected);
    }
}

TEST_F(PdtSystemTest, TimersLoadAsStored)
{
    auto config = DefaultConfig();
    // Stored low byte first at offset 2: 0xFF and 0x01, which gives 255 + 256 = 511.
    config->m_T3Timers.t_emerg_timer = 511;
    config->m_T3Timers.comp_flag = 7;          // outside 0..1, still kept
    config->m_T3Timers.vote_blk = 0xEE;
    config->m_T3Timers.unused3[0] = 0x12;
    // Lands on byte 127, the last of the node, so the check below also proves that the tail of the
    // struct is written.
    config->m_T3Timers.unused4[49] = 0x34;
    CTreeFile image = Save(*config);
    const Bytes node = NodeData(image, "/20/7/1");
    EXPECT_EQ(node[2] | (node[3] << 8), 511);
    EXPECT_EQ(node[74], 7);
    EXPECT_EQ(node[77], 0xEE);
    EXPECT_EQ(node[28], 0x12);
    EXPECT_EQ(node[127], 0x34);
    auto loaded = Load(image);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(SameBytes(loaded->m_T3Timers, config->m_T3Timers));
}

TEST_F(PdtSystemTest, MissingNodesGiveDefaultsAndShortNodesFail)
{
    for (const char* path : {"/20/6/1", "/20/7/1"}) {
        SCOPED_TRACE(path);
        SelectRadio({u"ZN395Q", 52, 4});
        auto defaults = DefaultConfig();
        auto config = DefaultConfig();
        // Both blocks get a value that differs from the default, so the checks can tell a block
        // read from the file from one that fell back.
        config->m_PdtSystem.time3 = 99;
        config->m_T3Timers.trand_tc = 33;

        CTreeFile hidden = Save(*config);
        HideNode(hidden, path);
        auto loaded = Load(hidden);
        ASSERT_TRUE(loaded);
        const bool systemHidden = std::string(path) == "/20/6/1";
        // Only the block whose node is hidden falls back to its defaults. The other must still
        // carry the value changed above.
        EXPECT_TRUE(SameBytes(loaded->m_PdtSystem, systemHidden ? defaults->m_PdtSystem : config->m_PdtSystem));
        EXPECT_TRUE(SameBytes(loaded->m_T3Timers, systemHidden ? config->m_T3Timers : defaults->m_T3Timers));
        // Holds on both passes: the stored block has 0x65 for this model, and so do the defaults
        // used when the node is hidden.
        EXPECT_EQ(loaded->m_PdtSystem.protocol_variant, 0x65);

        CTreeFile shortened = Save(*config);
        // One byte less than the full 48 or 128. Unlike a missing node, a short one makes the
        // whole load fail.
        ShortenNode(shortened, path, systemHidden ? 47 : 127);
        EXPECT_FALSE(Load(shortened));
    }
}

TEST_F(PdtSystemTest, SaveLoadSaveKeepsEveryByte)
{
    struct CASE_DATA
    {
        const char16_t* model;
        std::uint8_t subType;
    };
    const CASE_DATA cases[] = {{u"QV065", 18}, {u"QV465", 20}, {u"QV465", 50}, {u"QV065", 52}};
    for (const CASE_DATA& c : cases) {
        // The subtype identifies the case, because each model name appears twice in the table.
        SCOPED_TRACE(static_cast<int>(c.subType));
        SelectRadio({c.model, c.subType, 4});
        auto config = DefaultConfig();
        PDT_SYSTEM_DATA& system = config->m_PdtSystem;
        // The values here must be ones the loader leaves alone, or the second save would differ
        // from the first. For instance 0x80 is kept as it is, whereas 0xC0 would come back as
        // 0x40.
        system.time1 = 4094;
        system.options1 = 0x80;
        system.options2 = 0x3E;
        system.choice4 = 3;
        system.value2 = 999;
        system.time5 = 10;
        system.protocol_version = 2;
        // A value other than the 0xFF filler shows that unused bytes are carried through and not
        // reset.
        system.unused[29] = 0x5A;
        T3_TIMER_DATA& timers = config->m_T3Timers;
        timers.t_ms_line_timer = 4095;
        timers.t_awake = 600;
        timers.high_comp_ch = 4095;
        timers.dmrla = 10;
        ExpectRoundTrip(*config, {"/20/6", "/20/7"});
    }
}

} // namespace
