// Small settings blocks: accessories (/2/3, mobile models), IP settings
// (/2/1/21), monitor channel (/2/1/19), the extra settings block (/2/1/22),
// telemetry (/8/10) and the embedded message texts (memory only).
//
// /2/3 (no data, 4 declared children):
//   /2/3/1 (32 bytes): byte 1 choice b; bytes 2-3 the duration in seconds.
//   /2/3/2 (64 bytes): byte 1 choice; bytes 2-3 value; pin p at 4 + 2p: its
//          function, then a byte with bit 0 flag a and bit 1 flag b.
//   /2/3/3 (16 bytes): bytes 1-3 values b, c, d.
// /2/1/19 (32 bytes): bytes 0-1 the monitor channel.
// /2/1/21 (76 bytes), /2/1/22 (660 bytes), /8/10 (244 bytes): the blocks
// byte for byte. Bytes not named are 0xFF.
#include <algorithm>
#include <cstring>

#include "model/MachineData.h"
#include "model/SectionFileBytes.h"

using namespace section_bytes;

namespace {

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
    block.accessory_choice_b = 3;
    block.duration_hours = 0;
    block.duration_minutes = 0;
    block.duration_seconds = 0;
}

void DefaultAccessoryItem2(ACCESSORY_DATA& block)
{
    block.accessory_value = 100;
    block.accessory_choice = 0;
    for (ACCESSORY_PIN_DATA& pin : block.pins) {
        pin.pin_function = 0;
        pin.pin_flag_b = 0;
        pin.pin_flag_a = 1;
    }
}

void DefaultAccessoryItem3(ACCESSORY_DATA& block)
{
    block.accessory_value_b = 0;
    block.accessory_value_c = 5;
    block.accessory_value_d = 7;
}

// The telemetry block as its file bytes, and back.
void TelemetryToBytes(const TELEMETRY_DATA& block, std::uint8_t* out)
{
    for (int i = 0; i < kTelemetryEntries; ++i) {
        const TELEMETRY_ENTRY_DATA& entry = block.entries[i];
        std::uint8_t* at = out + kTelemetryEntrySize * i;
        at[0] = entry.telemetry_id;
        std::memcpy(at + 1, entry.telemetry_spare_a, sizeof entry.telemetry_spare_a);
        PutU32(at + 4, entry.telemetry_value_a);
        PutU32(at + 8, entry.telemetry_value_b);
        PutU16(at + 12, entry.telemetry_count_a);
        PutU16(at + 14, entry.telemetry_count_b);
        std::memcpy(at + 16, entry.telemetry_spare_b, sizeof entry.telemetry_spare_b);
    }
    PutU32(out + kTelemetryEntrySize * kTelemetryEntries, block.telemetry_mode);
}

void TelemetryFromBytes(const std::uint8_t* in, TELEMETRY_DATA& block)
{
    for (int i = 0; i < kTelemetryEntries; ++i) {
        TELEMETRY_ENTRY_DATA& entry = block.entries[i];
        const std::uint8_t* at = in + kTelemetryEntrySize * i;
        entry.telemetry_id = at[0];
        std::memcpy(entry.telemetry_spare_a, at + 1, sizeof entry.telemetry_spare_a);
        entry.telemetry_value_a = GetU32(at + 4);
        entry.telemetry_value_b = GetU32(at + 8);
        entry.telemetry_count_a = GetU16(at + 12);
        entry.telemetry_count_b = GetU16(at + 14);
        std::memcpy(entry.telemetry_spare_b, at + 16, sizeof entry.telemetry_spare_b);
    }
    block.telemetry_mode = GetU32(in + kTelemetryEntrySize * kTelemetryEntries);
}

} // namespace

// ---------------------------------------------------------------------------
// Accessories

void CMachineData::SetDefaultAccessories()
{
    ACCESSORY_DATA& block = m_Accessories;
    std::memset(&block, 0xFF, sizeof block);
    DefaultAccessoryItem1(block);
    DefaultAccessoryItem2(block);
    DefaultAccessoryItem3(block);
}

bool CMachineData::WriteAccessories(std::uint32_t parent)
{
    const std::uint32_t group = CreateGroupNode(m_pFile, parent, 3, 4);
    if (group == 0)
        return false;
    const ACCESSORY_DATA& block = m_Accessories;

    std::uint8_t item1[kAccessoryItem1Size];
    std::memset(item1, 0xFF, sizeof item1);
    item1[1] = block.accessory_choice_b;
    const std::uint32_t seconds = block.duration_hours * 3600u + block.duration_minutes * 60u
        + block.duration_seconds;
    PutU16(item1 + 2, static_cast<std::uint16_t>(std::min<std::uint32_t>(seconds, 0xFFFF)));
    if (!WriteDataNode(m_pFile, group, 1, item1, sizeof item1))
        return false;

    std::uint8_t item2[kAccessoryItem2Size];
    std::memset(item2, 0xFF, sizeof item2);
    item2[1] = block.accessory_choice;
    PutU16(item2 + 2, block.accessory_value);
    for (int p = 0; p < kPinCount; ++p) {
        const ACCESSORY_PIN_DATA& pin = block.pins[p];
        item2[4 + 2 * p] = pin.pin_function;
        std::uint8_t flags = 0xFF;
        if (pin.pin_flag_a == 0)
            flags &= static_cast<std::uint8_t>(~0x01u);
        if (pin.pin_flag_b == 0)
            flags &= static_cast<std::uint8_t>(~0x02u);
        item2[5 + 2 * p] = flags;
    }
    if (!WriteDataNode(m_pFile, group, 2, item2, sizeof item2))
        return false;

    std::uint8_t item3[kAccessoryItem3Size];
    std::memset(item3, 0xFF, sizeof item3);
    item3[1] = block.accessory_value_b;
    item3[2] = block.accessory_value_c;
    item3[3] = block.accessory_value_d;
    return WriteDataNode(m_pFile, group, 3, item3, sizeof item3);
}

bool CMachineData::ReadAccessories()
{
    ACCESSORY_DATA& block = m_Accessories;

    // An item that is missing stops the reading; it and the items after it
    // get their defaults, the items read before it keep what they read.
    std::uint8_t item1[kAccessoryItem1Size];
    switch (ReadItem(m_pFile, "/2/3/1", item1, sizeof item1)) {
    case ItemRead::Missing:
        SetDefaultAccessories();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    block.accessory_choice_b = item1[1];
    const unsigned seconds = GetU16(item1 + 2);
    block.duration_hours = static_cast<std::uint8_t>(seconds / 3600);
    block.duration_minutes = static_cast<std::uint8_t>((seconds % 3600) / 60);
    block.duration_seconds = static_cast<std::uint8_t>(seconds % 60);

    std::uint8_t item2[kAccessoryItem2Size];
    switch (ReadItem(m_pFile, "/2/3/2", item2, sizeof item2)) {
    case ItemRead::Missing:
        DefaultAccessoryItem2(block);
        DefaultAccessoryItem3(block);
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    block.accessory_choice = item2[1];
    block.accessory_value = GetU16(item2 + 2);
    for (int p = 0; p < kPinCount; ++p) {
        ACCESSORY_PIN_DATA& pin = block.pins[p];
        pin.pin_function = item2[4 + 2 * p];
        pin.pin_flag_a = item2[5 + 2 * p] & 0x01;
        pin.pin_flag_b = (item2[5 + 2 * p] >> 1) & 0x01;
    }

    std::uint8_t item3[kAccessoryItem3Size];
    switch (ReadItem(m_pFile, "/2/3/3", item3, sizeof item3)) {
    case ItemRead::Missing:
        DefaultAccessoryItem3(block);
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    block.accessory_value_b = item3[1];
    block.accessory_value_c = item3[2];
    block.accessory_value_d = item3[3];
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
    std::memcpy(ip.ip_address, address, 4);
    std::memcpy(ip.ip_mask, mask, 4);
    std::memcpy(ip.ip_gateway, gateway, 4);
}

bool CMachineData::WriteIpConfig(std::uint32_t parent)
{
    static_assert(sizeof(IP_CONFIG_DATA) == kIpConfigSize, "IP settings are stored byte for byte");
    return WriteDataNode(m_pFile, parent, 21, &m_IpConfig, kIpConfigSize);
}

bool CMachineData::ReadIpConfig()
{
    std::uint8_t data[kIpConfigSize];
    switch (ReadItem(m_pFile, "/2/1/21", data, sizeof data)) {
    case ItemRead::Missing:
        SetDefaultIpConfig();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    std::memcpy(&m_IpConfig, data, sizeof data);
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
    std::uint8_t data[kMonitorChannelSize];
    std::memset(data, 0xFF, sizeof data);
    PutU16(data, m_MonitorChannel);
    return WriteDataNode(m_pFile, parent, 19, data, sizeof data);
}

bool CMachineData::ReadMonitorChannel()
{
    if (g_nFileFormatVersion < kMonitorChannelVersion) {
        SetDefaultMonitorChannel();
        return true;
    }
    std::uint8_t data[kMonitorChannelSize];
    switch (ReadItem(m_pFile, "/2/1/19", data, sizeof data)) {
    case ItemRead::Missing:
        SetDefaultMonitorChannel();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    m_MonitorChannel = GetU16(data);
    return true;
}

// ---------------------------------------------------------------------------
// Extra settings block

void CMachineData::SetDefaultGeneralExtra()
{
    std::memset(m_GeneralExtra, 0, sizeof m_GeneralExtra);
}

bool CMachineData::WriteGeneralExtra(std::uint32_t parent)
{
    static_assert(sizeof m_GeneralExtra == kGeneralExtraSize, "the extra block is stored byte for byte");
    return WriteDataNode(m_pFile, parent, 22, m_GeneralExtra, kGeneralExtraSize);
}

bool CMachineData::ReadGeneralExtra()
{
    std::uint8_t data[kGeneralExtraSize];
    switch (ReadItem(m_pFile, "/2/1/22", data, sizeof data)) {
    case ItemRead::Missing:
        SetDefaultGeneralExtra();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    std::memcpy(m_GeneralExtra, data, sizeof data);
    return true;
}

// ---------------------------------------------------------------------------
// Telemetry

void CMachineData::SetDefaultTelemetry()
{
    TELEMETRY_DATA& block = m_Telemetry;
    std::memset(&block, 0xFF, sizeof block);
    for (int i = 0; i < kTelemetryEntries; ++i) {
        TELEMETRY_ENTRY_DATA& entry = block.entries[i];
        entry.telemetry_id = static_cast<std::uint8_t>(24 + i);
        entry.telemetry_value_a = 0;
        entry.telemetry_value_b = 0;
        entry.telemetry_count_a = 0;
        entry.telemetry_count_b = 0;
    }
    block.telemetry_mode = 1;
}

bool CMachineData::WriteTelemetry(std::uint32_t parent)
{
    std::uint8_t data[kTelemetrySize];
    TelemetryToBytes(m_Telemetry, data);
    return WriteDataNode(m_pFile, parent, 10, data, sizeof data);
}

bool CMachineData::ReadTelemetry()
{
    std::uint8_t data[kTelemetrySize];
    if (ReadItem(m_pFile, "/8/10", data, sizeof data) != ItemRead::Complete) {
        // A missing or short node is not an error here: the defaults stand.
        SetDefaultTelemetry();
        return true;
    }
    TelemetryFromBytes(data, m_Telemetry);
    return true;
}

// ---------------------------------------------------------------------------
// Embedded messages

void CMachineData::SetDefaultEmbeddedMessages()
{
    EMBEDDED_MSG_DATA& messages = m_EmbeddedMessages;
    std::memset(&messages, 0xFF, sizeof messages);
    for (auto& text : messages.texts)
        text[0] = 0;
}
