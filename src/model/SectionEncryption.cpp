// Encryption keys: the radio's key table (/2/6) and its display index
// (m_EncryptionKeys.index, node /23/6, read by the index tables before the
// keys).
//
// /2/6 (8708 bytes): the switches (kKeySwitchesLayout), then key slot k
// (0..127) at 4 + 68k (kKeySlotLayout). A free slot is 0xFF.
//
// Key values are secrets: nothing here writes them anywhere but the
// configuration file.
#include <cstring>
#include "common/TextIdsShared.h"
#include "common/LangText.h"

#include "model/MachineData.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"
#include "platform/Random.h"

using namespace section_bytes;
using namespace record_layout;

namespace {

constexpr std::size_t kKeyTableSize = 8708;
constexpr std::size_t kKeySlotOffset = 4;
constexpr std::size_t kKeySlotSize = 68;
constexpr int kKeySlots = 128;
constexpr int kMaxKeyNumber = 128;
// Bytes of a 40-bit key value.
constexpr std::size_t kKey40Bytes = 5;
// Length codes 0..4: 40, 64, 128, 192 and 256 bits.
constexpr std::uint8_t kLongestLengthCode = 4;

// From this version files carry the key table in its present layout.
constexpr int kKeyTableVersion = 176;
// From this version files carry a display index worth keeping.
constexpr int kKeyIndexVersion = 169;

// The table's first four bytes: the switches (bit 6 always set) and three
// 0xFF bytes.
RECORD_LAYOUT(kKeySwitchesLayout, ENCRYPTION_KEY_TABLE_DATA, kKeySlotOffset,
              RL_FLAG(0, 0, encryption_on),
              RL_FLAG(0, 1, allow_40),
              RL_FLAG(0, 2, allow_64),
              RL_FLAG(0, 3, allow_128),
              RL_FLAG(0, 4, allow_192),
              RL_FLAG(0, 5, allow_256),
              RL_FILL_BITS(0, 6, 1, 1),
              RL_FLAG(0, 7, encryption_flag),
              RL_FILL(1, 3, 0xFF));

// A key slot; a free slot is 0xFF throughout.
RECORD_LAYOUT(kKeySlotLayout, ENCRYPT_KEY_DATA, kKeySlotSize,
              RL_NUM(0, 1, key_number),
              RL_NUM(1, 1, key_length),
              RL_FILL(2, 2, 0xFF),
              RL_TEXT(4, 16, key_name),
              RL_RAW(36, 32, key_value));

constexpr const Layout* kLayouts[] = {&kKeySwitchesLayout, &kKeySlotLayout};

bool IsKeyNumber(unsigned number)
{
    return number >= 1 && number <= kMaxKeyNumber;
}

// The display index stands when it names exactly the slots that hold keys,
// with the positions 1..n each once.
bool IsKeyIndexSound(const ENCRYPTION_KEY_TABLE_DATA& table)
{
    int keys = 0;
    for (const ENCRYPT_KEY_DATA& key : table.keys)
        if (IsKeyNumber(key.key_number))
            ++keys;

    bool seen[kMaxKeyNumber + 1] = {};
    int positions = 0;
    for (int slot = 0; slot < kKeySlots; ++slot) {
        const unsigned position = table.index[slot];
        if (!IsKeyNumber(position))
            continue;
        if (!IsKeyNumber(table.keys[slot].key_number) || position > static_cast<unsigned>(keys)
            || seen[position])
            return false;
        seen[position] = true;
        ++positions;
    }
    return positions == keys;
}

// The display index in slot order: the slots that hold keys get 1, 2, 3 ...
void RebuildKeyIndex(ENCRYPTION_KEY_TABLE_DATA& table)
{
    std::memset(table.index, 0xFF, sizeof table.index);
    std::uint8_t next = 1;
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (IsKeyNumber(table.keys[slot].key_number))
            table.index[slot] = next++;
}

} // namespace

std::span<const Layout* const> record_layout::EncryptionLayouts()
{
    return kLayouts;
}

bool CMachineData::NewRandomKeyBytes(std::uint8_t* bytes, std::size_t count)
{
    return PlatformSecureRandom(bytes, count);
}

void CMachineData::SetDefaultEncryptionKeys()
{
    ENCRYPTION_KEY_TABLE_DATA& table = m_EncryptionKeys;
    std::memset(&table, 0xFF, sizeof table);
    table.encryption_on = 0;
    table.allow_40 = 1;
    table.allow_64 = 0;
    table.allow_128 = 0;
    table.allow_192 = 0;
    table.allow_256 = 0;
    table.encryption_flag = 0;

    ENCRYPT_KEY_DATA& key = table.keys[0];
    key.key_number = 1;
    key.key_length = 0;
    // Named in the interface language ("Key 1", "密钥 1"; "Key 1" without
    // a language file).
    std::u16string firstName = PlacedText(CLangText::GetLangString(TextId::NumberedKey), {u"1"});
    if (firstName.empty() || firstName.find(u"%1") != std::u16string::npos)
        firstName = u"Key 1";
    SetNameField(key.key_name, firstName);
    // Ten hexadecimal digits: five bytes from the secure random source. Should
    // the source fail, the value stays empty (0xFF) rather than guessable.
    if (!NewRandomKeyBytes(key.key_value, kKey40Bytes))
        std::memset(key.key_value, 0xFF, kKey40Bytes);
    table.index[0] = 1;
}

bool CMachineData::WriteEncryptionKeys(std::uint32_t parent)
{
    const ENCRYPTION_KEY_TABLE_DATA& table = m_EncryptionKeys;
    std::uint8_t data[kKeyTableSize];
    Encode(kKeySwitchesLayout, table, data);
    for (int slot = 0; slot < kKeySlots; ++slot) {
        std::uint8_t* at = data + kKeySlotOffset + kKeySlotSize * slot;
        if (IsKeyNumber(table.keys[slot].key_number))
            Encode(kKeySlotLayout, table.keys[slot], at);
        else
            std::memset(at, 0xFF, kKeySlotSize);
    }
    const bool written = WriteDataNode(m_pFile, parent, 6, data, sizeof data);
    // The buffer held key values; do not leave them on the stack.
    PlatformSecureWipe(data, sizeof data);
    return written;
}

bool CMachineData::ReadEncryptionKeys()
{
    ENCRYPTION_KEY_TABLE_DATA& table = m_EncryptionKeys;
    if (g_nFileFormatVersion < kKeyTableVersion) {
        SetDefaultEncryptionKeys();
        return true;
    }

    const std::uint32_t node = TreeFileFindNode(m_pFile, "/2/6");
    if (node == 0) {
        // No key table: the defaults, and no channel may keep encryption
        // switched on with a key it no longer has.
        SetDefaultEncryptionKeys();
        for (int slot = 0; slot < kChannelCapacity; ++slot) {
            CHANNEL_DATA& channel = m_Channels[slot];
            const bool inUse = channel.number >= 1 && channel.number <= kChannelCapacity;
            if (inUse && channel.mode == 0)
                channel.encryption = 0;
        }
        return true;
    }

    std::uint8_t data[kKeyTableSize];
    if (ReadItem(m_pFile, node, data, sizeof data) != ItemRead::Complete) {
        PlatformSecureWipe(data, sizeof data);
        return false;
    }

    // The switches and keys start free; the display index was read already.
    std::memset(&table, 0xFF, offsetof(ENCRYPTION_KEY_TABLE_DATA, index));
    Decode(kKeySwitchesLayout, data, table);

    // Only one key length may be in use; a table allowing several is taken
    // as a 40-bit table.
    const int lengths = table.allow_40 + table.allow_64 + table.allow_128 + table.allow_192 + table.allow_256;
    const bool to40Bit = lengths > 1;
    if (to40Bit) {
        table.allow_40 = 1;
        table.allow_64 = 0;
        table.allow_128 = 0;
        table.allow_192 = 0;
        table.allow_256 = 0;
    }

    for (int slot = 0; slot < kKeySlots; ++slot) {
        const std::uint8_t* at = data + kKeySlotOffset + kKeySlotSize * slot;
        if (!IsKeyNumber(at[0]))
            continue;
        ENCRYPT_KEY_DATA& key = table.keys[slot];
        Decode(kKeySlotLayout, at, key);
        // A length code the radio does not know (0..4 name 40..256 bits)
        // reads as a 40-bit key, the length the key page shows and stores
        // for it.
        if (to40Bit || key.key_length > kLongestLengthCode) {
            key.key_length = 0;
            std::memset(key.key_value + kKey40Bytes, 0xFF, sizeof key.key_value - kKey40Bytes);
        }
    }
    PlatformSecureWipe(data, sizeof data);

    if (g_nFileFormatVersion < kKeyIndexVersion || !IsKeyIndexSound(table))
        RebuildKeyIndex(table);
    return true;
}
