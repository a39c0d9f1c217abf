// Zones (/11/1, bitmap /11/2), scan lists (/10), roam lists (/13) and the
// leader priority call list of model QV435 (/30).
//
// The three lists are stored one child per list in use, ids 1, 2, 3 ... in
// table order; every record carries its own number, and the readers place
// records by that number. Counts read from a file are kept within the
// places a record has. The records' bytes are the layouts below.
#include <algorithm>
#include <cstring>

#include "common/Base.h"
#include "model/MachineData.h"
#include "common/TextIdsShared.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"
#include "model/ZonesListsFields.h"

using namespace section_bytes;
using namespace record_layout;

namespace {

constexpr int kZoneCount = 255;
constexpr int kScanListCount = 256;
constexpr int kRoamListCount = 255;
constexpr int kListMembers = 128;
// Scan list members the file record has places for.
constexpr int kScanListFileMembers = 127;
constexpr int kLeaderChannels = 16;

constexpr std::size_t kZoneRecordSize = 292;
constexpr std::size_t kZoneBitmapSize = 32;
constexpr std::size_t kScanListRecordSize = 314;
constexpr std::size_t kRoamListRecordSize = 296;
constexpr std::size_t kLeaderRecordSize = 48;

// From these versions files carry zones and roam lists in their present layout.
constexpr int kZonesVersion = 165;
constexpr int kRoamListsVersion = 196;

// "Zone", the start of the default zone's name.
constexpr int kZoneNameTextId = TextId::ZoneName;

// Zone members that name channels; 8192 + n names PDT contact slot n.
constexpr std::uint16_t kFirstChannelMember = 1;
constexpr std::uint16_t kLastChannelMember = kChannelCapacity;

std::uint16_t ClampCount(unsigned count, unsigned places)
{
    return static_cast<std::uint16_t>(std::min(count, places));
}

// Zone record: 0 name, 32 zone number, 34 member count, 36 the 128 members.
RECORD_LAYOUT(kZoneLayout, ZONE_DATA, kZoneRecordSize,
              RL_TEXT(0, 16, name),
              RL_NUM(32, 2, zone_number),
              RL_NUM(34, 2, member_count),
              RL_NUMS(36, 2, members));

// Scan list record: the two priority modes and two options packed in byte
// 32, flags 1-8 in byte 44 and 9-10 in byte 45, the count stored + 1, and
// places for 127 members.
RECORD_LAYOUT(kScanListLayout, SCAN_LIST_DATA, kScanListRecordSize,
              RL_TEXT(0, 16, name),
              RL_BITS(32, 0, 2, priority_mode_1),
              RL_BITS(32, 2, 2, priority_mode_2),
              RL_BITS(32, 4, 2, qt_option),
              RL_BITS(32, 6, 2, second_option),
              RL_NUM(33, 1, designated_mode),
              RL_NUM(34, 2, designated_channel),
              RL_NUM(36, 2, priority_channel_1),
              RL_NUM(38, 2, priority_channel_2),
              RL_NUM(40, 1, first_time),
              RL_NUM(41, 1, second_time),
              RL_NUM(42, 1, third_time),
              RL_NUM(43, 1, fourth_time),
              RL_FLAG(44, 0, option_flags[0]),
              RL_FLAG(44, 1, option_flags[1]),
              RL_FLAG(44, 2, option_flags[2]),
              RL_FLAG(44, 3, option_flags[3]),
              RL_FLAG(44, 4, option_flags[4]),
              RL_FLAG(44, 5, option_flags[5]),
              RL_FLAG(44, 6, option_flags[6]),
              RL_FLAG(44, 7, option_flags[7]),
              RL_FLAG(45, 0, option_flags[8]),
              RL_FLAG(45, 1, option_flags[9]),
              RL_FILL_BITS(45, 2, 6, 0x3F),
              RL_FILL(46, 8, 0xFF),
              RL_NUM(54, 2, list_number),
              RL_PLUS1(56, 2, member_count),
              RL_FILL(58, 2, 0),
              RL_NUMS_N(60, 2, members, kScanListFileMembers));

// Roam list record: 0 name, 32 level A, 33 level B, 34 value C, 36 list
// number, 38 member count, 40 the 128 members.
RECORD_LAYOUT(kRoamListLayout, ROAM_LIST_DATA, kRoamListRecordSize,
              RL_TEXT(0, 16, name),
              RL_NUM(32, 1, level_a),
              RL_NUM(33, 1, level_b),
              RL_NUM(34, 2, value_c),
              RL_NUM(36, 2, list_number),
              RL_NUM(38, 2, member_count),
              RL_NUMS(40, 2, members));

// Leader priority call: the target's low 16 bits, the channel count, the
// auto reset time and 16 channel places.
RECORD_LAYOUT(kLeaderLayout, LEADER_PRIORITY_CALL_DATA, kLeaderRecordSize,
              RL_NUM(0, 2, target),
              RL_NUM(2, 1, channel_count),
              RL_NUM(3, 1, auto_reset_time),
              RL_FILL(4, 12, 0xFF),
              RL_NUMS(16, 2, channels));

constexpr const Layout* kLayouts[] = {&kZoneLayout, &kScanListLayout, &kRoamListLayout, &kLeaderLayout};

// Places at or beyond the count hold 0xFFFF, on file and in memory.
template <std::size_t N>
void FreePlacesFrom(std::uint16_t (&members)[N], std::size_t count)
{
    for (std::size_t m = count; m < N; ++m)
        members[m] = 0xFFFF;
}

} // namespace

std::span<const Layout* const> record_layout::ZonesListsLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Zones

void CMachineData::SetDefaultZones()
{
    std::memset(m_Zones, 0xFF, sizeof m_Zones);
    ZONE_DATA& zone = m_Zones[0];
    zone.in_use = 0;
    SetNameField(zone.name, CBase::GetLangString(kZoneNameTextId) + u" 1");
    zone.zone_number = 1;
    zone.member_count = 1;
    zone.members[0] = ModelCaps::Current().railway ? 2 : 1;
}

bool CMachineData::WriteZones(std::uint32_t parent)
{
    const auto inUse = [](const ZONE_DATA& zone) { return zone.in_use == 0; };
    if (!WriteNumberedChildren(m_pFile, parent, 1, kZoneLayout, m_Zones, inUse, [](ZONE_DATA& zone, std::size_t i) {
            zone.zone_number = static_cast<std::uint16_t>(i + 1);
            zone.member_count = ClampCount(zone.member_count, kListMembers);
        }))
        return false;
    std::uint8_t bitmap[kZoneBitmapSize];
    InUseBitmap(m_Zones, kZoneCount, inUse, bitmap, sizeof bitmap);
    return WriteDataNode(m_pFile, parent, 2, bitmap, sizeof bitmap);
}

bool CMachineData::ReadZones()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, "/11/1");
    if (g_nFileFormatVersion < kZonesVersion || list == 0) {
        SetDefaultZones();
        return true;
    }
    std::memset(m_Zones, 0xFF, sizeof m_Zones);

    return ForEachWrittenChild(m_pFile, list, kZoneCount, [this](std::uint32_t child) {
        ZONE_DATA read;
        std::memset(&read, 0xFF, sizeof read);
        if (ReadItem(m_pFile, child, kZoneLayout, read) != ItemRead::Complete)
            return false;
        if (read.zone_number < 1 || read.zone_number > kZoneCount)
            return false;

        ZONE_DATA& zone = m_Zones[read.zone_number - 1];
        zone = read;
        zone.in_use = 0;
        zone.member_count = ClampCount(zone.member_count, kListMembers);

        // Drop members that name channels not in use; a zone left without
        // members is freed.
        int m = 0;
        while (m < zone.member_count) {
            const std::uint16_t member = zone.members[m];
            const bool dangling = member >= kFirstChannelMember && member <= kLastChannelMember
                && m_Channels[member - 1].number != member;
            if (!dangling) {
                ++m;
                continue;
            }
            std::copy(zone.members + m + 1, zone.members + kListMembers, zone.members + m);
            zone.members[kListMembers - 1] = 0xFFFF;
            --zone.member_count;
            if (zone.member_count == 0) {
                std::memset(&zone, 0xFF, sizeof zone);
                break;
            }
        }
        return true;
    });
}

// ---------------------------------------------------------------------------
// Scan lists

void CMachineData::NewScanList(SCAN_LIST_DATA& list, int number, std::u16string_view name)
{
    std::memset(static_cast<void*>(&list), 0xFF, sizeof list);
    SetNameField(list.name, name);
    list.priority_mode_1 = 0;       // no priority channel
    list.priority_mode_2 = 0;
    list.qt_option = 3;
    list.second_option = 3;
    list.designated_mode = 0;       // designated and priority channels 0xFFFF
    list.first_time = 8;            // seconds x 4: 2.00 s
    list.second_time = 20;          // milliseconds / 25: 500 ms
    list.third_time = 6;            // seconds x 2: 3.0 s
    list.fourth_time = 0;
    const std::uint8_t flags[10] = {0, 1, 1, 0, 0, 0, 0, 1, 0, 0};
    std::memcpy(list.option_flags, flags, sizeof flags);
    list.list_number = static_cast<std::uint16_t>(number);
    list.member_count = 0;
    list.in_use = 0;
}

void CMachineData::SetDefaultScanLists()
{
    std::memset(m_ScanLists, 0xFF, sizeof m_ScanLists);
    NewScanList(m_ScanLists[0], 1, u"Scan 1");
}

bool CMachineData::WriteScanLists(std::uint32_t parent)
{
    return WriteNumberedChildren(m_pFile, parent, 10, kScanListLayout, m_ScanLists,
                                 [](const SCAN_LIST_DATA& list) { return list.in_use == 0; },
                                 [](SCAN_LIST_DATA& list, std::size_t i) {
                                     list.list_number = static_cast<std::uint16_t>(i + 1);
                                     list.member_count = ClampCount(list.member_count, kScanListFileMembers);
                                     FreePlacesFrom(list.members, list.member_count);
                                 });
}

bool CMachineData::ReadScanLists()
{
    const std::uint32_t node = TreeFileFindNode(m_pFile, "/10");
    if (node == 0 || TreeFileFirstChild(m_pFile, node, kTreeStateWritten) == 0) {
        SetDefaultScanLists();
        return true;
    }
    std::memset(m_ScanLists, 0xFF, sizeof m_ScanLists);

    return ForEachWrittenChild(m_pFile, node, kScanListCount, [this](std::uint32_t child) {
        // A record shorter than its layout is read as far as it goes; the
        // bytes it lacks stay 0xFF. Only a bad list number fails.
        std::uint8_t record[kScanListRecordSize];
        std::memset(record, 0xFF, sizeof record);
        const std::int64_t got = TreeFileReadNodeData(m_pFile, child, record, sizeof record);
        if (got < 0)
            return false;
        SCAN_LIST_DATA read;
        std::memset(&read, 0xFF, sizeof read);
        Decode(kScanListLayout, record, read);
        if (read.list_number < 1 || read.list_number > kScanListCount)
            return false;

        // Members the record holds in whole: a short record lists no more.
        const unsigned membersPresent = got > 60 ? static_cast<unsigned>((got - 60) / 2) : 0u;
        read.member_count =
            ClampCount(read.member_count, std::min<unsigned>(kScanListFileMembers, membersPresent));
        FreePlacesFrom(read.members, read.member_count);
        read.in_use = 0;
        m_ScanLists[read.list_number - 1] = read;
        return true;
    });
}

// ---------------------------------------------------------------------------
// Roam lists

void CMachineData::SetDefaultRoamLists()
{
    std::memset(m_RoamLists, 0xFF, sizeof m_RoamLists);
}

bool CMachineData::WriteRoamLists(std::uint32_t parent)
{
    return WriteNumberedChildren(m_pFile, parent, 13, kRoamListLayout, m_RoamLists,
                                 [](const ROAM_LIST_DATA& list) { return list.in_use == 0; },
                                 [](ROAM_LIST_DATA& list, std::size_t i) {
                                     list.list_number = static_cast<std::uint16_t>(i + 1);
                                     list.member_count = ClampCount(list.member_count, kListMembers);
                                 });
}

bool CMachineData::ReadRoamLists()
{
    const std::uint32_t node = TreeFileFindNode(m_pFile, "/13");
    if (g_nFileFormatVersion < kRoamListsVersion || node == 0) {
        SetDefaultRoamLists();
        return true;
    }
    std::memset(m_RoamLists, 0xFF, sizeof m_RoamLists);

    return ForEachWrittenChild(m_pFile, node, kRoamListCount, [this](std::uint32_t child) {
        ROAM_LIST_DATA read;
        std::memset(&read, 0xFF, sizeof read);
        if (ReadItem(m_pFile, child, kRoamListLayout, read) != ItemRead::Complete)
            return false;
        if (read.list_number < 1 || read.list_number > kRoamListCount)
            return false;
        read.in_use = 0;
        read.member_count = ClampCount(read.member_count, kListMembers);
        m_RoamLists[read.list_number - 1] = read;
        return true;
    });
}

// ---------------------------------------------------------------------------
// Leader priority call

void CMachineData::SetDefaultLeaderPriorityCall()
{
    LEADER_PRIORITY_CALL_DATA& call = m_LeaderPriorityCall;
    std::memset(&call, 0xFF, sizeof call);
    // No target: contact 1 of a new configuration is the all call, which the
    // call cannot target (the page would write it back as none).
    call.target = 0;
    SetDeclaredDefault<&LEADER_PRIORITY_CALL_DATA::auto_reset_time>(call);
    call.channel_count = 0;
}

bool CMachineData::WriteLeaderPriorityCall(std::uint32_t parent)
{
    LEADER_PRIORITY_CALL_DATA call = m_LeaderPriorityCall;
    call.channel_count = static_cast<std::uint8_t>(ClampCount(call.channel_count, kLeaderChannels));
    FreePlacesFrom(call.channels, call.channel_count);
    return WriteItem(m_pFile, parent, 30, kLeaderLayout, call);
}

bool CMachineData::ReadLeaderPriorityCall()
{
    LEADER_PRIORITY_CALL_DATA call = m_LeaderPriorityCall;
    if (ReadItem(m_pFile, TreeFileFindNode(m_pFile, "/30"), kLeaderLayout, call) != ItemRead::Complete) {
        // Missing, or too short to hold the list: the defaults stand.
        SetDefaultLeaderPriorityCall();
        return true;
    }
    call.channel_count = static_cast<std::uint8_t>(ClampCount(call.channel_count, kLeaderChannels));
    FreePlacesFrom(call.channels, call.channel_count);
    m_LeaderPriorityCall = call;
    return true;
}
