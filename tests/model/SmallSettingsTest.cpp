// The small settings blocks: accessories (/2/3), IP settings (/2/1/21),
// monitor channel (/2/1/19), the extra settings block (/2/1/22), telemetry
// (/8/10) and the embedded messages (memory only).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/MachineData.h"
#include "SettingsSectionsSupport.h"

using namespace settings_sections;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins byte runs into one expected node image. Braced lists convert to Bytes, so a short head and
// a filler can be given together: {0xFF, 3, 0, 0} and Bytes(28, 0xFF) make a 32-byte node.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The fixture selects CL685, a model that has both the accessory node and the extra block, and
// lets the guard look after the globals. The tests share one path: take a default configuration,
// change some fields, save it, check the bytes of a node, then load the image into a fresh
// CMachineData. Damaged files are made from a saved image by hiding a node, shortening it or
// changing the version text. Tests for models without a block select another radio before creating
// their configuration.
class SmallSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { SelectRadio({u"CL685", 0x04, 4, 0, 136.0, 174.0, 1}); }

    ConfigGlobalsGuard m_guard;
};

// ---------------------------------------------------------------------------
// Accessories

TEST_F(SmallSettingsTest, AccessoryDefaultsAndNodes)
{
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);
    const TREE_NODE_HEADER_DATA group = NodeHeader(image, "/2/3");
    // The group carries no data of its own, and its header count of 4 is separate from the three
    // children listed next.
    EXPECT_EQ(group.length, 0u);
    EXPECT_EQ(group.childCount, 4);
    EXPECT_EQ(ChildIds(image, "/2/3"), (std::vector<std::uint16_t>{1, 2, 3}));

    // Choice b 3, duration 0 s.
    EXPECT_EQ(NodeData(image, "/2/3/1"), Concat({{0xFF, 3, 0, 0}, Bytes(28, 0xFF)}));
    // Choice 0, value 100, then each pin: function 0, flag a 1 (bit 0), flag b 0 (bit 1).
    Bytes pins;
    // 0xFD has bit 0 set for flag a, bit 1 clear for flag b, and the unused bits set. Seven pairs
    // follow the 4-byte head, and 46 filler bytes complete the 64.
    for (int p = 0; p < 7; ++p)
        pins.insert(pins.end(), {0, 0xFD});
    EXPECT_EQ(NodeData(image, "/2/3/2"), Concat({{0xFF, 0, 100, 0}, pins, Bytes(46, 0xFF)}));
    EXPECT_EQ(NodeData(image, "/2/3/3"), Concat({{0xFF, 0, 5, 7}, Bytes(12, 0xFF)}));
}

TEST_F(SmallSettingsTest, AccessoryDurationIsStoredInSeconds)
{
    auto config = DefaultConfig();
    ACCESSORY_DATA& block = config->m_Accessories;
    // 3600 + 120 + 5 gives the 3725 seconds stored as one 16-bit value, low byte first.
    block.duration_hours = 1;
    block.duration_minutes = 2;
    block.duration_seconds = 5;
    block.accessory_value = 0x0304;
    // The last pin, to check the end of the array: its pair lies at 4 + 2 * 6, bytes 16 and 17.
    // Both flags are the reverse of the defaults, which turns 0xFD into 0xFE.
    block.pins[6].pin_function = 9;
    block.pins[6].pin_flag_a = 0;
    block.pins[6].pin_flag_b = 1;
    block.accessory_value_d = 44;
    CTreeFile image = Save(*config);
    const Bytes item1 = NodeData(image, "/2/3/1");
    EXPECT_EQ(item1[2], 0x8D);  // 3725 = 0x0E8D
    EXPECT_EQ(item1[3], 0x0E);
    const Bytes item2 = NodeData(image, "/2/3/2");
    EXPECT_EQ(item2[2], 0x04);
    EXPECT_EQ(item2[3], 0x03);
    EXPECT_EQ(item2[16], 9);
    EXPECT_EQ(item2[17], 0xFE);

    // A stored time of 3725 s reads as 1 h 2 min 5 s whatever memory held.
    CTreeFile reread = image;
    PatchU16(reread, "/2/3/1", 2, 3725);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(reread));
    EXPECT_EQ(loaded.m_Accessories.duration_hours, 1);
    EXPECT_EQ(loaded.m_Accessories.duration_minutes, 2);
    EXPECT_EQ(loaded.m_Accessories.duration_seconds, 5);
    EXPECT_EQ(loaded.m_Accessories.pins[6].pin_flag_a, 0);
    EXPECT_EQ(loaded.m_Accessories.pins[6].pin_flag_b, 1);
    EXPECT_EQ(loaded.m_Accessories.accessory_value_d, 44);
}

// An item that is missing gives it and the items after it their defaults;
// what was read before stays.
TEST_F(SmallSettingsTest, MissingAccessoryItemsKeepWhatWasRead)
{
    auto config = DefaultConfig();
    ACCESSORY_DATA& block = config->m_Accessories;
    // None of these is a default (3, 0 and 5), so each result shows whether it was read or
    // defaulted.
    block.accessory_choice_b = 1;
    block.accessory_choice = 2;
    block.accessory_value_c = 9;
    const CTreeFile saved = Save(*config);

    struct Case
    {
        const char* hidden;
        std::uint8_t choiceB, choice, valueC;
    };
    // Items are read in order. Without item 1 all three values are defaults; without item 2 the 1
    // from item 1 stays; without item 3 only the last falls back to 5.
    const Case cases[] = {{"/2/3/1", 3, 0, 5}, {"/2/3/2", 1, 0, 5}, {"/2/3/3", 1, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden);
        // Hiding changes the image, so each case starts from its own copy.
        CTreeFile image = saved;
        HideNode(image, c.hidden);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_EQ(loaded.m_Accessories.accessory_choice_b, c.choiceB);
        EXPECT_EQ(loaded.m_Accessories.accessory_choice, c.choice);
        EXPECT_EQ(loaded.m_Accessories.accessory_value_c, c.valueC);
    }

    CTreeFile shortened = saved;
    // One byte below the full 64. Unlike a missing item, a short one makes the whole load fail.
    ShortenNode(shortened, "/2/3/2", 63);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    EXPECT_FALSE(loaded.LoadImage(shortened));
}

TEST_F(SmallSettingsTest, PortableModelHasNoAccessoryNode)
{
    // Selected before DefaultConfig and Save, as the model decides whether /2/3 is written.
    SelectRadio({u"QV465", 0x04, 4});
    auto config = DefaultConfig();
    // This value is lost on saving, so after loading the block must equal the defaults.
    config->m_Accessories.accessory_value_b = 77;
    CTreeFile image = Save(*config);
    EXPECT_EQ(TreeFileFindNode(&image, "/2/3"), 0u);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_TRUE(SameBytes(loaded.m_Accessories, DefaultConfig()->m_Accessories));
}

// ---------------------------------------------------------------------------
// IP settings, monitor channel, extra block

TEST_F(SmallSettingsTest, IpSettingsAreCopiedByteForByte)
{
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);
    const Bytes ip = NodeData(image, "/2/1/21");
    ASSERT_EQ(ip.size(), 76u);
    EXPECT_EQ(Bytes(ip.begin(), ip.begin() + 12),
              (Bytes{192, 168, 1, 100, 255, 255, 255, 254, 192, 168, 1, 1}));

    // Every byte travels, the 64 unused ones too.
    for (int i = 0; i < 64; ++i)
        config->m_IpConfig.ip_reserved[i] = static_cast<std::uint8_t>(i * 7);
    config->m_IpConfig.ip_address[3] = 7;
    image = Save(*config);
    const Bytes stored = NodeData(image, "/2/1/21");
    // The struct is its own file format: 12 address bytes and 64 reserved ones. Moving or adding a
    // member would change the stored node.
    EXPECT_EQ(std::memcmp(stored.data(), &config->m_IpConfig, 76), 0);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_TRUE(SameBytes(loaded.m_IpConfig, config->m_IpConfig));

    // Missing: the default addresses. Short: the load fails.
    CTreeFile missing = image;
    HideNode(missing, "/2/1/21");
    // The same object still holds the address ending in 7, so finding 100 proves that a missing
    // node resets the block.
    ASSERT_TRUE(loaded.LoadImage(missing));
    EXPECT_EQ(loaded.m_IpConfig.ip_address[3], 100);
    EXPECT_EQ(loaded.m_IpConfig.ip_mask[3], 254);
    CTreeFile shortened = image;
    ShortenNode(shortened, "/2/1/21", 75);
    EXPECT_FALSE(loaded.LoadImage(shortened));
}

TEST_F(SmallSettingsTest, MonitorChannelByFileVersion)
{
    auto config = DefaultConfig();
    EXPECT_EQ(config->m_MonitorChannel, 0);
    // Two different bytes make the order visible: 0x05 is stored first, then 0x03.
    config->m_MonitorChannel = 0x0305;
    const CTreeFile saved = Save(*config);
    CTreeFile image = saved;
    EXPECT_EQ(NodeData(image, "/2/1/19"), Concat({{0x05, 0x03}, Bytes(30, 0xFF)}));

    struct Case
    {
        const char16_t* version;
        bool hidden;
        std::uint16_t expected;
    };
    // The node counts from V1.61 on. In the V1.60 case it is present but ignored, giving 0, the
    // same result as a hidden node in a newer file.
    const Case cases[] = {{u"V1.60", false, 0}, {u"V1.61", false, 0x0305}, {u"V2.53", false, 0x0305},
                          {u"V2.53", true, 0}};
    for (const Case& c : cases) {
        // A version text has five characters, hence the end pointer at version + 5.
        SCOPED_TRACE(std::string(c.version, c.version + 5) + (c.hidden ? " hidden" : ""));
        CTreeFile file = saved;
        SetVersionText(file, c.version);
        if (c.hidden)
            HideNode(file, "/2/1/19");
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(file));
        EXPECT_EQ(loaded.m_MonitorChannel, c.expected);
    }

    CTreeFile shortened = saved;
    // The node is 32 bytes long, so 31 is the longest length that must fail.
    ShortenNode(shortened, "/2/1/19", 31);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    EXPECT_FALSE(loaded.LoadImage(shortened));
}

TEST_F(SmallSettingsTest, ExtraBlockOnlyForItsModels)
{
    // CL685 carries the block.
    auto config = DefaultConfig();
    // A period of 251 does not line up with 256, so data displaced by a 256-byte block would not
    // match by chance.
    for (int i = 0; i < 660; ++i)
        config->m_GeneralExtra[i] = static_cast<std::uint8_t>(i % 251);
    CTreeFile image = Save(*config);
    const Bytes stored = NodeData(image, "/2/1/22");
    ASSERT_EQ(stored.size(), 660u);
    EXPECT_EQ(std::memcmp(stored.data(), config->m_GeneralExtra, 660), 0);
    const std::vector<std::uint16_t> items = ChildIds(image, "/2/1");
    // Monitor channel after item 17, IP and extra block after item 20.
    const auto at = [&](std::uint16_t id) { return std::find(items.begin(), items.end(), id) - items.begin(); };
    // An id that is not found gives items.size(), which breaks the chain of comparisons or the
    // final check for the last position.
    EXPECT_LT(at(17), at(19));
    EXPECT_LT(at(19), at(20));
    EXPECT_LT(at(20), at(21));
    EXPECT_LT(at(21), at(22));
    EXPECT_EQ(at(22), static_cast<long>(items.size()) - 1);

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack

    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(std::memcmp(loaded.m_GeneralExtra, config->m_GeneralExtra, 660), 0);

    CTreeFile shortened = image;
    ShortenNode(shortened, "/2/1/22", 659);
    EXPECT_FALSE(loaded.LoadImage(shortened));

    // QV065 does not.
    SelectRadio({u"QV065", 0x04, 4});
    // A new configuration is made after the switch to QV065. Its IP settings are still written, so
    // only the extra block depends on the model here.
    auto other = DefaultConfig();
    CTreeFile otherImage = Save(*other);
    EXPECT_NE(TreeFileFindNode(&otherImage, "/2/1/21"), 0u);
    EXPECT_EQ(TreeFileFindNode(&otherImage, "/2/1/22"), 0u);
}

// ---------------------------------------------------------------------------
// Telemetry, embedded messages

TEST_F(SmallSettingsTest, TelemetryDefaultsAndShortNode)
{
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);
    Bytes expected;
    // Each entry takes 4 + 12 + 32 = 48 bytes and differs only in its first byte, 24 to 28. Five
    // entries and the 4 closing bytes make 244.
    for (int i = 0; i < 5; ++i) {
        const Bytes entry = Concat({{static_cast<std::uint8_t>(24 + i), 0xFF, 0xFF, 0xFF}, Bytes(12, 0),
                                    Bytes(32, 0xFF)});
        expected.insert(expected.end(), entry.begin(), entry.end());
    }
    expected.insert(expected.end(), {1, 0, 0, 0});
    EXPECT_EQ(NodeData(image, "/8/10"), expected);

    TELEMETRY_ENTRY_DATA& entry = config->m_Telemetry.entries[3];
    entry.telemetry_value_a = 0x01020304;
    entry.telemetry_value_b = 2;
    entry.telemetry_count_a = 512;
    entry.telemetry_count_b = 1024;
    config->m_Telemetry.telemetry_mode = 30;
    image = Save(*config);
    const Bytes stored = NodeData(image, "/8/10");
    // Entry 3 starts at 3 * 48 = 144 and its values 4 bytes later, at 148. Two 32-bit values are
    // followed by two 16-bit counts, low byte first: 512 gives 0, 2 and 1024 gives 0, 4.
    EXPECT_EQ(Bytes(stored.begin() + 148, stored.begin() + 160),
              (Bytes{4, 3, 2, 1, 2, 0, 0, 0, 0, 2, 0, 4}));
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_TRUE(SameBytes(loaded.m_Telemetry, config->m_Telemetry));

    // A short node is not an error: the defaults stand.
    ShortenNode(image, "/8/10", 243);
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_TRUE(SameBytes(loaded.m_Telemetry, DefaultConfig()->m_Telemetry));
}

TEST_F(SmallSettingsTest, EmbeddedMessagesAreNotStored)
{
    auto config = DefaultConfig();
    // Each of the six texts starts with a terminator and is therefore empty; the units after it
    // are filled with 0xFFFF.
    for (int i = 0; i < 6; ++i) {
        const auto& text = config->m_EmbeddedMessages.Field(i);
        EXPECT_EQ(text[0], 0);
        for (int u = 1; u < 9; ++u)
            EXPECT_EQ(text[u], 0xFFFF);
    }
    // Makes the text "H" in memory. After saving and loading, its first unit is 0 again, the
    // default.
    config->m_EmbeddedMessages.Field(2)[0] = u'H';
    config->m_EmbeddedMessages.Field(2)[1] = 0;
    CTreeFile image = Save(*config);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(loaded.m_EmbeddedMessages.Field(2)[0], 0);
}

TEST_F(SmallSettingsTest, SaveLoadSaveKeepsEveryByte)
{
    auto config = DefaultConfig();
    // Stored as 7200 + 3540 + 1 = 10741 seconds, which must split back into the same three fields.
    config->m_Accessories.duration_hours = 2;
    config->m_Accessories.duration_minutes = 59;
    config->m_Accessories.duration_seconds = 1;
    config->m_Accessories.pins[2].pin_flag_b = 1;
    // The last byte of its block, like index 659 of the extra block below, so a copy that ends one
    // byte early is noticed.
    config->m_IpConfig.ip_reserved[63] = 0x12;
    config->m_MonitorChannel = 77;
    config->m_GeneralExtra[659] = 0x34;
    config->m_Telemetry.entries[0].telemetry_count_b = 3;
    // Lists the nodes that hold the fields changed above; a block added to this test needs its
    // path here as well.
    ExpectRoundTrip(*config, {"/2/3", "/2/1/19", "/2/1/21", "/2/1/22", "/8/10"});
}

} // namespace
