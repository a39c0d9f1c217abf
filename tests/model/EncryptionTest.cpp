// Encryption keys (/2/6) with their display index: the secure random
// default key, the bytes written, the reader's conversions, version
// thresholds and index repair, and the channels' encryption when a file has
// no key table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/MachineData.h"
#include "platform/Random.h"
#include "SettingsSectionsSupport.h"

using namespace settings_sections;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kSlotOffset = 4;
constexpr std::size_t kSlotSize = 68;

class EncryptionTest : public ::testing::Test
{
protected:
    void SetUp() override { SelectRadio({u"QV465", 0x04, 4, 0, 136.0, 174.0, 0}); }

    ConfigGlobalsGuard m_guard;
};

template <std::size_t N>
std::u16string FieldText(const char16_t (&field)[N])
{
    std::u16string text;
    for (char16_t unit : field) {
        if (unit == 0 || unit == 0xFFFF)
            break;
        text += unit;
    }
    return text;
}

void PutKey(ENCRYPT_KEY_DATA& key, std::uint8_t number, std::uint8_t length, std::u16string_view name,
            std::size_t valueBytes, std::uint8_t firstValue)
{
    std::memset(&key, 0xFF, sizeof key);
    key.key_number = number;
    key.key_length = length;
    std::fill(std::begin(key.key_name), std::end(key.key_name), char16_t{0xFFFF});
    std::copy(name.begin(), name.end(), key.key_name);
    if (name.size() < 17)
        key.key_name[name.size()] = 0;
    for (std::size_t i = 0; i < valueBytes; ++i)
        key.key_value[i] = static_cast<std::uint8_t>(firstValue + i);
}

// A table with keys in slots 0, 3 and 5 and nothing else.
void ThreeKeyTable(ENCRYPTION_KEY_TABLE_DATA& table)
{
    std::memset(&table, 0xFF, sizeof table);
    table.encryption_on = 1;
    table.allow_40 = 0;
    table.allow_64 = 0;
    table.allow_128 = 1;
    table.allow_192 = 0;
    table.allow_256 = 0;
    table.encryption_flag = 0;
    PutKey(table.keys[0], 1, 2, u"Alpha", 16, 0x10);
    PutKey(table.keys[3], 2, 2, u"Bravo", 16, 0x40);
    PutKey(table.keys[5], 7, 2, u"Charlie", 16, 0x80);
    table.index[0] = 1;
    table.index[3] = 2;
    table.index[5] = 3;
}

// ---------------------------------------------------------------------------

TEST_F(EncryptionTest, SecureRandomSourceFillsBuffers)
{
    std::uint8_t a[64], b[64];
    std::memset(a, 0, sizeof a);
    std::memset(b, 0, sizeof b);
    ASSERT_TRUE(PlatformSecureRandom(a, sizeof a));
    ASSERT_TRUE(PlatformSecureRandom(b, sizeof b));
    EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
    // 64 zero bytes from a working source are out of the question.
    EXPECT_TRUE(std::any_of(std::begin(a), std::end(a), [](std::uint8_t v) { return v != 0; }));
    EXPECT_TRUE(PlatformSecureRandom(nullptr, 0));
    EXPECT_FALSE(PlatformSecureRandom(nullptr, 4));

    PlatformSecureWipe(a, sizeof a);
    EXPECT_TRUE(std::all_of(std::begin(a), std::end(a), [](std::uint8_t v) { return v == 0; }));
}

TEST_F(EncryptionTest, DefaultTableHasOneRandomKey)
{
    auto first = DefaultConfig();
    auto second = DefaultConfig();
    const ENCRYPTION_KEY_TABLE_DATA& table = first->m_EncryptionKeys;
    EXPECT_EQ(table.encryption_on, 0);
    EXPECT_EQ(table.allow_40, 1);
    EXPECT_EQ(table.allow_64 | table.allow_128 | table.allow_192 | table.allow_256, 0);
    EXPECT_EQ(table.encryption_flag, 0);
    const ENCRYPT_KEY_DATA& key = table.keys[0];
    EXPECT_EQ(key.key_number, 1);
    EXPECT_EQ(key.key_length, 0);
    EXPECT_EQ(FieldText(key.key_name), u"Key 1");
    for (std::size_t i = 5; i < 32; ++i)
        EXPECT_EQ(key.key_value[i], 0xFF);
    EXPECT_EQ(table.index[0], 1);
    for (int slot = 1; slot < 128; ++slot) {
        EXPECT_TRUE(AllBytesAre(table.keys[slot], 0xFF)) << slot;
        EXPECT_EQ(table.index[slot], 0xFF) << slot;
    }

    // Two defaults made one after the other (within the same millisecond as
    // often as not) get different key values.
    EXPECT_NE(std::memcmp(key.key_value, second->m_EncryptionKeys.keys[0].key_value, 5), 0);
    first->SetDefaultEncryptionKeys();
    EXPECT_NE(std::memcmp(first->m_EncryptionKeys.keys[0].key_value, second->m_EncryptionKeys.keys[0].key_value, 5),
              0);
}

TEST_F(EncryptionTest, WriterBytes)
{
    auto config = DefaultConfig();
    ENCRYPTION_KEY_TABLE_DATA& table = config->m_EncryptionKeys;
    ThreeKeyTable(table);
    table.encryption_flag = 1;
    PutKey(table.keys[5], 9, 0, u"ABCDEFGHIJKLMNOPQ", 5, 0xA0);  // 17 units, no end mark
    PutKey(table.keys[7], 0, 1, u"zero", 8, 1);                   // free: number 0
    PutKey(table.keys[8], 129, 1, u"big", 8, 1);                  // free: number above 128
    CTreeFile image = Save(*config);

    Bytes expected(8708, 0xFF);
    // on (bit 0), 128-bit (bit 3), bit 6 always, the flag (bit 7).
    expected[0] = 0xC9;
    auto slot = [&](int k, std::uint8_t number, std::uint8_t length, std::u16string_view name,
                    const ENCRYPT_KEY_DATA& key) {
        std::uint8_t* at = expected.data() + kSlotOffset + kSlotSize * k;
        at[0] = number;
        at[1] = length;
        const Bytes nameBytes = WideBytes(name, 32);
        std::copy(nameBytes.begin(), nameBytes.end(), at + 4);
        std::copy(std::begin(key.key_value), std::end(key.key_value), at + 36);
    };
    slot(0, 1, 2, u"Alpha", table.keys[0]);
    slot(3, 2, 2, u"Bravo", table.keys[3]);
    slot(5, 9, 0, u"ABCDEFGHIJKLMNOP", table.keys[5]);
    EXPECT_EQ(NodeData(image, "/2/6"), expected);
    EXPECT_EQ(NodeHeader(image, "/2/6").childCount, 0);
}

TEST_F(EncryptionTest, SeveralKeyLengthsLoadAsFortyBitTable)
{
    auto config = DefaultConfig();
    ThreeKeyTable(config->m_EncryptionKeys);
    CTreeFile image = Save(*config);
    // Allow 64 and 128 bits at once.
    PatchNode(image, "/2/6", 0, {0x40 | 0x01 | 0x04 | 0x08});

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack

    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    const ENCRYPTION_KEY_TABLE_DATA& table = loaded.m_EncryptionKeys;
    EXPECT_EQ(table.encryption_on, 1);
    EXPECT_EQ(table.allow_40, 1);
    EXPECT_EQ(table.allow_64 | table.allow_128 | table.allow_192 | table.allow_256, 0);
    for (int k : {0, 3, 5}) {
        SCOPED_TRACE(k);
        const ENCRYPT_KEY_DATA& key = table.keys[k];
        const ENCRYPT_KEY_DATA& stored = config->m_EncryptionKeys.keys[k];
        EXPECT_EQ(key.key_number, stored.key_number);
        EXPECT_EQ(key.key_length, 0);
        EXPECT_EQ(std::memcmp(key.key_value, stored.key_value, 5), 0);
        for (int i = 5; i < 32; ++i)
            EXPECT_EQ(key.key_value[i], 0xFF);
    }

    // One length only: lengths and all 32 value bytes as stored.
    CTreeFile plain = Save(*config);
    ASSERT_TRUE(loaded.LoadImage(plain));
    EXPECT_EQ(loaded.m_EncryptionKeys.allow_128, 1);
    EXPECT_EQ(loaded.m_EncryptionKeys.allow_40, 0);
    EXPECT_TRUE(SameBytes(loaded.m_EncryptionKeys.keys, config->m_EncryptionKeys.keys));
}

// A key whose length code is none of 0..4 (40..256 bits) is read as a 40-bit
// key: the first five value bytes as stored, the rest free; the keys with a
// known code, and the table's own length, stay as stored. A second save and
// load keeps what the first load made.
TEST_F(EncryptionTest, UnknownKeyLengthCodeLoadsAsFortyBitKey)
{
    auto config = DefaultConfig();
    ThreeKeyTable(config->m_EncryptionKeys);
    CTreeFile image = Save(*config);
    const struct
    {
        int slot;
        std::uint8_t code;
    } cases[] = {{0, 5}, {3, 0xFF}};
    for (const auto& c : cases)
        PatchNode(image, "/2/6", kSlotOffset + kSlotSize * static_cast<std::size_t>(c.slot) + 1, {c.code});

    auto loaded = std::make_unique<CMachineData>();
    ASSERT_TRUE(loaded->LoadImage(image));
    const ENCRYPTION_KEY_TABLE_DATA& table = loaded->m_EncryptionKeys;
    EXPECT_EQ(table.allow_128, 1);
    EXPECT_EQ(table.allow_40, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const ENCRYPT_KEY_DATA& key = table.keys[c.slot];
        const ENCRYPT_KEY_DATA& stored = config->m_EncryptionKeys.keys[c.slot];
        EXPECT_EQ(key.key_number, stored.key_number);
        EXPECT_EQ(key.key_length, 0);
        EXPECT_EQ(std::memcmp(key.key_name, stored.key_name, sizeof key.key_name), 0);
        EXPECT_EQ(std::memcmp(key.key_value, stored.key_value, 5), 0);
        for (int i = 5; i < 32; ++i)
            EXPECT_EQ(key.key_value[i], 0xFF) << i;
    }
    EXPECT_TRUE(SameBytes(table.keys[5], config->m_EncryptionKeys.keys[5]));

    auto again = std::make_unique<CMachineData>();
    CTreeFile saved = Save(*loaded);
    ASSERT_TRUE(again->LoadImage(saved));
    EXPECT_TRUE(SameBytes(again->m_EncryptionKeys.keys, table.keys));
}

TEST_F(EncryptionTest, KeyTableByFileVersion)
{
    auto config = DefaultConfig();
    ThreeKeyTable(config->m_EncryptionKeys);
    const CTreeFile saved = Save(*config);
    struct Case
    {
        const char16_t* version;
        bool read;
    };
    const Case cases[] = {{u"V1.55", false}, {u"V1.75", false}, {u"V1.76", true}, {u"V2.53", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version, c.version + 5));
        CTreeFile image = saved;
        SetVersionText(image, c.version);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        const ENCRYPTION_KEY_TABLE_DATA& table = loaded.m_EncryptionKeys;
        if (c.read) {
            EXPECT_TRUE(SameBytes(table.keys, config->m_EncryptionKeys.keys));
            EXPECT_EQ(table.allow_128, 1);
        } else {
            // The default table: key 1 of 40 bits in slot 0, nothing else.
            EXPECT_EQ(FieldText(table.keys[0].key_name), u"Key 1");
            EXPECT_EQ(table.keys[0].key_length, 0);
            EXPECT_TRUE(AllBytesAre(table.keys[3], 0xFF));
            EXPECT_TRUE(AllBytesAre(table.keys[5], 0xFF));
            EXPECT_EQ(table.allow_40, 1);
            EXPECT_EQ(table.index[0], 1);
            EXPECT_EQ(table.index[3], 0xFF);
        }
    }
}

TEST_F(EncryptionTest, StoredSlotsNamesAndFreeSlots)
{
    auto config = DefaultConfig();
    ThreeKeyTable(config->m_EncryptionKeys);
    CTreeFile image = Save(*config);
    // Slot 3: a 16-character name with no end mark; slot 9: number 0 with
    // other bytes set; slot 10: number 129.
    PatchNode(image, "/2/6", kSlotOffset + kSlotSize * 3 + 4, WideBytes(u"ABCDEFGHIJKLMNOP", 32));
    PatchNode(image, "/2/6", kSlotOffset + kSlotSize * 9, {0, 1, 0xFF, 0xFF, 'x', 0});
    PatchNode(image, "/2/6", kSlotOffset + kSlotSize * 10, {129, 1, 0xFF, 0xFF, 'y', 0});

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack

    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    const ENCRYPTION_KEY_TABLE_DATA& table = loaded.m_EncryptionKeys;
    EXPECT_EQ(FieldText(table.keys[3].key_name), u"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(table.keys[3].key_name[16], 0);
    EXPECT_EQ(table.keys[5].key_number, 7);  // keys stay in their slot
    EXPECT_EQ(FieldText(table.keys[5].key_name), u"Charlie");
    EXPECT_TRUE(AllBytesAre(table.keys[9], 0xFF));
    EXPECT_TRUE(AllBytesAre(table.keys[10], 0xFF));

    ShortenNode(image, "/2/6", 8707);
    EXPECT_FALSE(loaded.LoadImage(image));
}

// The index read before the keys stands only when it names exactly the
// slots holding keys with the positions 1..n once each.
TEST_F(EncryptionTest, DisplayIndexKeptOrRebuilt)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, std::uint8_t>> index;  // slot, value; the rest 0xFF
        bool kept;
    };
    const Case cases[] = {
        {"a permutation", {{0, 2}, {3, 3}, {5, 1}}, true},
        {"in slot order", {{0, 1}, {3, 2}, {5, 3}}, true},
        {"a repeated value", {{0, 1}, {3, 1}, {5, 2}}, false},
        {"a value on a free slot", {{0, 1}, {3, 2}, {4, 3}}, false},
        {"a value above the key count", {{0, 1}, {3, 2}, {5, 4}}, false},
        {"a key without a value", {{0, 1}, {3, 2}}, false},
        {"a zero value", {{0, 1}, {3, 2}, {5, 0}}, false},
        {"all free", {}, false},
    };
    auto config = DefaultConfig();
    ThreeKeyTable(config->m_EncryptionKeys);
    CTreeFile image = Save(*config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto loaded = DefaultConfig();
        std::uint8_t index[128];
        std::memset(index, 0xFF, sizeof index);
        for (const auto& [slot, value] : c.index)
            index[slot] = value;
        std::memcpy(loaded->m_EncryptionKeys.index, index, sizeof index);
        g_nFileFormatVersion = 253;
        {
            FileScope scope(*loaded, image);
            ASSERT_TRUE(loaded->ReadEncryptionKeys());
        }
        std::uint8_t expected[128];
        std::memset(expected, 0xFF, sizeof expected);
        if (c.kept) {
            std::memcpy(expected, index, sizeof index);
        } else {
            expected[0] = 1;
            expected[3] = 2;
            expected[5] = 3;
        }
        EXPECT_EQ(std::memcmp(loaded->m_EncryptionKeys.index, expected, sizeof expected), 0);
    }

    // Through a whole save and load the index travels in /23/6.
    std::memset(config->m_EncryptionKeys.index, 0xFF, 128);
    config->m_EncryptionKeys.index[0] = 3;
    config->m_EncryptionKeys.index[3] = 1;
    config->m_EncryptionKeys.index[5] = 2;
    image = Save(*config);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(std::memcmp(loaded.m_EncryptionKeys.index, config->m_EncryptionKeys.index, 128), 0);
}

// From version 176 a file without /2/6 gets the default table, and no
// digital channel in use keeps encryption switched on.
TEST_F(EncryptionTest, MissingKeyTableClearsChannelEncryption)
{
    auto config = DefaultConfig();
    CTreeFile image = Save(*config);
    HideNode(image, "/2/6");

    auto target = DefaultConfig();
    ThreeKeyTable(target->m_EncryptionKeys);
    CHANNEL_DATA* channels = target->m_Channels;
    struct Slot
    {
        int slot;
        std::uint16_t number;
        std::uint8_t mode;
        std::uint8_t cleared;
    };
    const Slot slots[] = {
        {0, 1, 0, 0},        // digital, in use: cleared
        {1, 2, 1, 1},        // analog: its byte stays
        {9, 10, 0, 0},       // digital, in use: cleared
        {20, 0xFFFF, 0, 1},  // a free slot is left alone
        {1023, 1024, 0, 0},
    };
    for (const Slot& s : slots) {
        channels[s.slot].number = s.number;
        channels[s.slot].mode = s.mode;
        channels[s.slot].encryption = 1;
    }
    g_nFileFormatVersion = 176;
    {
        FileScope scope(*target, image);
        ASSERT_TRUE(target->ReadEncryptionKeys());
    }
    for (const Slot& s : slots)
        EXPECT_EQ(channels[s.slot].encryption, s.cleared) << "slot " << s.slot;
    EXPECT_EQ(FieldText(target->m_EncryptionKeys.keys[0].key_name), u"Key 1");
    EXPECT_TRUE(AllBytesAre(target->m_EncryptionKeys.keys[3], 0xFF));

    // Below version 176 the table is the default one and channels are not
    // touched by the key reader.
    channels[0].encryption = 1;
    g_nFileFormatVersion = 175;
    {
        FileScope scope(*target, image);
        ASSERT_TRUE(target->ReadEncryptionKeys());
    }
    EXPECT_EQ(channels[0].encryption, 1);

    // A whole load of a file whose digital channel had encryption on.
    config->m_EncryptionKeys.encryption_on = 1;
    for (int slot = 0; slot < kChannelCapacity; ++slot)
        if (config->m_Channels[slot].number == slot + 1 && config->m_Channels[slot].mode == 0)
            config->m_Channels[slot].encryption = 1;
    CTreeFile withKeys = Save(*config);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(withKeys));
    bool anyOn = false;
    for (const CHANNEL_DATA& channel : loaded.m_Channels)
        anyOn = anyOn || (channel.number >= 1 && channel.number <= 1024 && channel.mode == 0 && channel.encryption == 1);
    ASSERT_TRUE(anyOn) << "the file's digital channel keeps encryption while /2/6 is there";
    HideNode(withKeys, "/2/6");
    ASSERT_TRUE(loaded.LoadImage(withKeys));
    for (const CHANNEL_DATA& channel : loaded.m_Channels) {
        if (channel.number >= 1 && channel.number <= 1024 && channel.mode == 0) {
            EXPECT_EQ(channel.encryption, 0) << "channel " << channel.number;
        }
    }
}

TEST_F(EncryptionTest, SaveLoadSaveKeepsEveryByte)
{
    auto config = DefaultConfig();
    ExpectRoundTrip(*config, {"/2/6", "/23/6"});
    ThreeKeyTable(config->m_EncryptionKeys);
    config->m_EncryptionKeys.encryption_flag = 1;
    config->m_EncryptionKeys.index[0] = 2;
    config->m_EncryptionKeys.index[3] = 3;
    config->m_EncryptionKeys.index[5] = 1;
    ExpectRoundTrip(*config, {"/2/6", "/23/6"});
}

} // namespace
