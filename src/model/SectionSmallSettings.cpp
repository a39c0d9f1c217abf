// Small settings blocks: accessories (/2/3, mobile models), IP settings
// (/2/1/21), monitor channel (/2/1/19), the extra settings block (/2/1/22),
// telemetry (/8/10) and the embedded message texts (memory only).
//
// /2/3 (no data, 4 declared children): /2/3/1 to /2/3/3, the accessory
// items. Every block is stored by its layout below.
#include <algorithm>
#include <cstring>

#include "common/FixedText.h"
#include "model/MachineData.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"
#include "model/SmallSettingsFields.h"

using namespace section_bytes;
using namespace record_layout;

namespace {

// Reads, writes and resets several small settings blocks, each through a fixed byte layout. The
// readers look up their node by path and mostly share one rule: a missing node gives defaults and
// success, a short one returns false. Telemetry accepts both cases, the monitor channel also
// checks the file version, and the accessories apply the rule item by item. Where the stored form
// differs from the one in memory, a small struct stands between the two. The embedded messages
// have only a default routine here.
constexpr std::size_t kAccessoryItem1Size = 32;
constexpr std::size_t kAccessoryItem2Size = 64;
constexpr std::size_t kAccessoryItem3Size = 16;
constexpr int kPinCount = 7;
constexpr std::size_t kMonitorChannelSize = 32;
constexpr std::size_t kIpConfigSize = 76;
constexpr std::size_t kGeneralExtraSize = 660;
constexpr std::size_t kTelemetrySize = 244;
constexpr std::size_t kTelemetryEntrySize = 48;
constexpr int kTelemetryEntries = 5;

// The version from which files carry the monitor channel.
constexpr int kMonitorChannelVersion = 161;

// The defaults of each accessory item's fields.
void DefaultAccessoryItem1(ACCESSORY_DATA& block)
{
    // These helpers each set only the fields of one accessory item, because ReadAccessories may
    // need defaults for the later items while keeping the earlier ones.
    SetDeclaredDefault<&ACCESSORY_DATA::accessory_choice_b>(block);
    SetDeclaredDefault<&ACCESSORY_DATA::duration_hours>(block);
    SetDeclaredDefault<&ACCESSORY_DATA::duration_minutes>(block);
    SetDeclaredDefault<&ACCESSORY_DATA::duration_seconds>(block);
}

void DefaultAccessoryItem2(ACCESSORY_DATA& block)
{
    SetDeclaredDefault<&ACCESSORY_DATA::accessory_value>(block);
    // The choice and pin_flag_a get their values directly here, while the other fields of this
    // item use their declared defaults.
    block.accessory_choice = 0;
    for (ACCESSORY_PIN_DATA& pin : block.pins) {
        SetDeclaredDefault<&ACCESSORY_PIN_DATA::pin_function>(pin);
        SetDeclaredDefault<&ACCESSORY_PIN_DATA::pin_flag_b>(pin);
        pin.pin_flag_a = 1;
    }
}

void DefaultAccessoryItem3(ACCESSORY_DATA& block)
{
    SetDeclaredDefault<&ACCESSORY_DATA::accessory_value_b>(block);
    SetDeclaredDefault<&ACCESSORY_DATA::accessory_value_c>(block);
    SetDeclaredDefault<&ACCESSORY_DATA::accessory_value_d>(block);
}

// Accessory item 1: the choice and the duration in seconds.
struct ACCESSORY_ITEM1_DATA
{
    std::uint8_t choice_b;
    // The file has 16 bits for the whole duration, so the longest one it can hold is 65535
    // seconds, or 18 h 12 min 15 s.
    std::uint16_t seconds;
};
RECORD_LAYOUT(kAccessoryItem1Layout, ACCESSORY_ITEM1_DATA, kAccessoryItem1Size,
              RL_FILL(0, 1, 0xFF),
              RL_NUM(1, 1, choice_b),
              RL_NUM(2, 2, seconds),
              RL_FILL(4, 28, 0xFF));

// Each pin takes two bytes from byte 4: its function, then a byte with two flags and six filler
// bits. Pin 6 ends at byte 17, so the filler of the layout starts at byte 18 and is 46 bytes long.
#define ACCESSORY_PIN(p)                                                                         \
    RL_NUM(4 + 2 * (p), 1, pins[p].pin_function), RL_FLAG(5 + 2 * (p), 0, pins[p].pin_flag_a), \
        RL_FLAG(5 + 2 * (p), 1, pins[p].pin_flag_b), RL_FILL_BITS(5 + 2 * (p), 2, 6, 0x3F)
RECORD_LAYOUT(kAccessoryItem2Layout, ACCESSORY_DATA, kAccessoryItem2Size,
              RL_FILL(0, 1, 0xFF),
              RL_NUM(1, 1, accessory_choice),
              RL_NUM(2, 2, accessory_value),
              ACCESSORY_PIN(0), ACCESSORY_PIN(1), ACCESSORY_PIN(2), ACCESSORY_PIN(3),
              ACCESSORY_PIN(4), ACCESSORY_PIN(5), ACCESSORY_PIN(6),
              RL_FILL(4 + 2 * kPinCount, kAccessoryItem2Size - 4 - 2 * kPinCount, 0xFF));
#undef ACCESSORY_PIN

// Items 2 and 3 both describe ACCESSORY_DATA itself, each naming its own fields, so they are read
// and written without a struct in between.
RECORD_LAYOUT(kAccessoryItem3Layout, ACCESSORY_DATA, kAccessoryItem3Size,
              RL_FILL(0, 1, 0xFF),
              RL_NUM(1, 1, accessory_value_b),
              RL_NUM(2, 1, accessory_value_c),
              RL_NUM(3, 1, accessory_value_d),
              RL_FILL(4, 12, 0xFF));

// The three addresses are stored byte by byte, so their order does not depend on the machine. The
// 64 bytes after them are kept raw to survive loading and saving.
RECORD_LAYOUT(kIpConfigLayout, IP_CONFIG_DATA, kIpConfigSize,
              RL_NUMS(0, 1, ip_address),
              RL_NUMS(4, 1, ip_mask),
              RL_NUMS(8, 1, ip_gateway),
              RL_RAW(12, 64, ip_reserved));

// m_MonitorChannel is a plain number, and the layout needs a record type with a named field, so
// this struct wraps it.
struct MONITOR_CHANNEL_DATA
{
    std::uint16_t channel;
};
RECORD_LAYOUT(kMonitorChannelLayout, MONITOR_CHANNEL_DATA, kMonitorChannelSize,
              RL_NUM(0, 2, channel),
              RL_FILL(2, 30, 0xFF));

// The extra settings block: bytes no page interprets, kept as they stand.
struct GENERAL_EXTRA_DATA
{
    std::uint8_t bytes[kGeneralExtraSize];
};
RECORD_LAYOUT(kGeneralExtraLayout, GENERAL_EXTRA_DATA, kGeneralExtraSize,
              RL_RAW(0, kGeneralExtraSize, bytes));

RECORD_LAYOUT(kTelemetryEntryLayout, TELEMETRY_ENTRY_DATA, kTelemetryEntrySize,
              RL_NUM(0, 1, telemetry_id),
              RL_RAW(1, 3, telemetry_spare_a),
              RL_NUM(4, 4, telemetry_value_a),
              RL_NUM(8, 4, telemetry_value_b),
              RL_NUM(12, 2, telemetry_count_a),
              RL_NUM(14, 2, telemetry_count_b),
              RL_RAW(16, 32, telemetry_spare_b));

// Five entries of 48 bytes take bytes 0 to 239, so the mode stands at byte 240 and the block ends
// at 244. A change to the entry size or count moves the mode and the total size with it.
RECORD_LAYOUT(kTelemetryLayout, TELEMETRY_DATA, kTelemetrySize,
              RL_RECORDS(0, entries, kTelemetryEntryLayout, TELEMETRY_ENTRY_DATA, kTelemetryEntrySize),
              RL_NUM(kTelemetryEntrySize * kTelemetryEntries, 4, telemetry_mode));

constexpr const Layout* kLayouts[] = {&kAccessoryItem1Layout, &kAccessoryItem2Layout, &kAccessoryItem3Layout,
                                      &kIpConfigLayout,       &kMonitorChannelLayout, &kGeneralExtraLayout,
                                      &kTelemetryEntryLayout, &kTelemetryLayout};

// The node at path read into record through its layout.
template <class Record>
ItemRead ReadPath(CTreeFile* file, const char* path, const Layout& layout, Record& record)
{
    // A path that is not in the tree comes back as Missing, so callers need no separate test of
    // the node number.
    return record_layout::ReadItem(file, TreeFileFindNode(file, path), layout, record);
}

} // namespace

std::span<const Layout* const> record_layout::SmallSettingsLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Accessories

void CMachineData::SetDefaultAccessories()
{
    ACCESSORY_DATA& block = m_Accessories;
    // Filled first, so that fields not set by the three helpers hold 0xFF.
    std::memset(&block, 0xFF, sizeof block);
    DefaultAccessoryItem1(block);
    DefaultAccessoryItem2(block);
    DefaultAccessoryItem3(block);
}

bool CMachineData::WriteAccessories(std::uint32_t parent)
{
    // The group node has to exist first because the items are created beneath it; 0 means it could
    // not be created.
    const std::uint32_t group = CreateGroupNode(m_pFile, parent, 3, 4);
    if (group == 0)
        return false;
    const ACCESSORY_DATA& block = m_Accessories;
    ACCESSORY_ITEM1_DATA item1;
    item1.choice_b = block.accessory_choice_b;
    // The unsigned factors keep the sum in 32 bits, so it cannot wrap before the limit below. A
    // duration of 25 hours is 90000 seconds, is stored as 65535 and reads back as 18 h 12 min 15
    // s.
    const std::uint32_t seconds = block.duration_hours * 3600u + block.duration_minutes * 60u
        + block.duration_seconds;
    item1.seconds = static_cast<std::uint16_t>(std::min<std::uint32_t>(seconds, 0xFFFF));
    // The items are written in id order, and the first failure skips the rest and becomes the
    // result.
    return WriteItem(m_pFile, group, 1, kAccessoryItem1Layout, item1)
        && WriteItem(m_pFile, group, 2, kAccessoryItem2Layout, block)
        && WriteItem(m_pFile, group, 3, kAccessoryItem3Layout, block);
}

bool CMachineData::ReadAccessories()
{
    ACCESSORY_DATA& block = m_Accessories;
    // An item that is missing stops the reading; it and the items after it
    // get their defaults, the items read before it keep what they read.
    ACCESSORY_ITEM1_DATA item1;
    switch (ReadPath(m_pFile, "/2/3/1", kAccessoryItem1Layout, item1)) {
    case ItemRead::Missing:
        // Without item 1 the other two are not looked for, so the whole block gets its defaults.
        SetDefaultAccessories();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    // Item 1 is taken over before item 2 is read, so its values remain even if a later item is
    // short and the read returns false.
    block.accessory_choice_b = item1.choice_b;
    // Splits the stored total again: 3725 seconds gives 1 hour, 2 minutes and 5 seconds. The hours
    // are at most 18, so the narrowing loses nothing.
    block.duration_hours = static_cast<std::uint8_t>(item1.seconds / 3600);
    block.duration_minutes = static_cast<std::uint8_t>((item1.seconds % 3600) / 60);
    block.duration_seconds = static_cast<std::uint8_t>(item1.seconds % 60);

    // Decodes into the shared block directly; this layout names only the fields of item 2, so the
    // values from item 1 stay.
    switch (ReadPath(m_pFile, "/2/3/2", kAccessoryItem2Layout, block)) {
    case ItemRead::Missing:
        // Item 3 gets its defaults as well, because reading stops here and a node for it would not
        // be looked at.
        DefaultAccessoryItem2(block);
        DefaultAccessoryItem3(block);
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }

    switch (ReadPath(m_pFile, "/2/3/3", kAccessoryItem3Layout, block)) {
    case ItemRead::Missing:
        DefaultAccessoryItem3(block);
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// IP settings

void CMachineData::SetDefaultIpConfig()
{
    // The 64 bytes behind the three addresses keep what they hold.
    IP_CONFIG_DATA& ip = m_IpConfig;
    const std::uint8_t address[4] = {192, 168, 1, 100};
    const std::uint8_t mask[4] = {255, 255, 255, 254};
    const std::uint8_t gateway[4] = {192, 168, 1, 1};
    // Each copy covers the four bytes of one address. There is no fill of the whole struct, since
    // that would destroy the reserved bytes.
    std::memcpy(ip.ip_address, address, 4);
    std::memcpy(ip.ip_mask, mask, 4);
    std::memcpy(ip.ip_gateway, gateway, 4);
}

bool CMachineData::WriteIpConfig(std::uint32_t parent)
{
    return WriteItem(m_pFile, parent, 21, kIpConfigLayout, m_IpConfig);
}

bool CMachineData::ReadIpConfig()
{
    // Reads straight into m_IpConfig, including the reserved bytes, which the next save writes
    // back unchanged.
    switch (ReadPath(m_pFile, "/2/1/21", kIpConfigLayout, m_IpConfig)) {
    case ItemRead::Missing:
        SetDefaultIpConfig();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Monitor channel

void CMachineData::SetDefaultMonitorChannel()
{
    m_MonitorChannel = 0;
}

bool CMachineData::WriteMonitorChannel(std::uint32_t parent)
{
    return WriteItem(m_pFile, parent, 19, kMonitorChannelLayout, MONITOR_CHANNEL_DATA{m_MonitorChannel});
}

bool CMachineData::ReadMonitorChannel()
{
    // Tested before the node is looked up, so in a file older than version 161 a node at this path
    // is ignored. The channel is reset to 0 so that no value from an earlier load remains.
    if (g_nFileFormatVersion < kMonitorChannelVersion) {
        SetDefaultMonitorChannel();
        return true;
    }
    // A local record is used, so a short node returns false before m_MonitorChannel is changed.
    MONITOR_CHANNEL_DATA data{};
    switch (ReadPath(m_pFile, "/2/1/19", kMonitorChannelLayout, data)) {
    case ItemRead::Missing:
        SetDefaultMonitorChannel();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    m_MonitorChannel = data.channel;
    return true;
}

// ---------------------------------------------------------------------------
// Extra settings block

void CMachineData::SetDefaultGeneralExtra()
{
    // This block defaults to zeros, unlike the blocks that start from a 0xFF fill.
    std::memset(m_GeneralExtra, 0, sizeof m_GeneralExtra);
}

bool CMachineData::WriteGeneralExtra(std::uint32_t parent)
{
    // The copies here and in ReadGeneralExtra take their length from the struct, not from the
    // member. The build stops if the two sizes ever differ, which would otherwise cut the data
    // short or run past its end.
    static_assert(sizeof m_GeneralExtra == sizeof(GENERAL_EXTRA_DATA));
    GENERAL_EXTRA_DATA block;
    std::memcpy(block.bytes, m_GeneralExtra, sizeof block.bytes);
    return WriteItem(m_pFile, parent, 22, kGeneralExtraLayout, block);
}

bool CMachineData::ReadGeneralExtra()
{
    // Left uninitialised because only a complete read, which fills all 660 bytes, reaches the copy
    // at the end. In the other cases m_GeneralExtra gets its defaults or stays as it is.
    GENERAL_EXTRA_DATA block;
    switch (ReadPath(m_pFile, "/2/1/22", kGeneralExtraLayout, block)) {
    case ItemRead::Missing:
        SetDefaultGeneralExtra();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    std::memcpy(m_GeneralExtra, block.bytes, sizeof block.bytes);
    return true;
}

// ---------------------------------------------------------------------------
// Telemetry

void CMachineData::SetDefaultTelemetry()
{
    TELEMETRY_DATA& block = m_Telemetry;
    // The spare bytes of the entries get no value below, so they keep this 0xFF and are written to
    // the file that way.
    std::memset(&block, 0xFF, sizeof block);
    for (int i = 0; i < kTelemetryEntries; ++i) {
        TELEMETRY_ENTRY_DATA& entry = block.entries[i];
        // The five entries get the fixed ids 24 to 28 in order.
        entry.telemetry_id = static_cast<std::uint8_t>(24 + i);
        SetDeclaredDefault<&TELEMETRY_ENTRY_DATA::telemetry_value_a>(entry);
        SetDeclaredDefault<&TELEMETRY_ENTRY_DATA::telemetry_value_b>(entry);
        SetDeclaredDefault<&TELEMETRY_ENTRY_DATA::telemetry_count_a>(entry);
        SetDeclaredDefault<&TELEMETRY_ENTRY_DATA::telemetry_count_b>(entry);
    }
    SetDeclaredDefault<&TELEMETRY_DATA::telemetry_mode>(block);
}

bool CMachineData::WriteTelemetry(std::uint32_t parent)
{
    return WriteItem(m_pFile, parent, 10, kTelemetryLayout, m_Telemetry);
}

bool CMachineData::ReadTelemetry()
{
    // Whatever a short node may have put into the block is replaced as a whole. This reader
    // returns true in every case, so telemetry cannot stop a load.
    if (ReadPath(m_pFile, "/8/10", kTelemetryLayout, m_Telemetry) != ItemRead::Complete) {
        // A missing or short node is not an error here: the defaults stand.
        SetDefaultTelemetry();
        return true;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Embedded messages

void CMachineData::SetDefaultEmbeddedMessages()
{
    EMBEDDED_MSG_DATA& messages = m_EmbeddedMessages;
    // The fill comes before the writes, so bytes outside the six text fields hold 0xFF.
    std::memset(&messages, 0xFF, sizeof messages);
    // Each of the six fields is set to an empty text through fixed_text::Write, which applies the
    // padding rule of the field instead of leaving the plain fill. The bound must match the number
    // of fields that Field accepts.
    for (int i = 0; i < 6; ++i)
        fixed_text::Write(messages.Field(i), u"", fixed_text::Pad::MarkThenFree);
}
