// Zones (/11/1, bitmap /11/2), scan lists (/10), roam lists (/13) and the
// leader priority call list of model QV435 (/30).
//
// The three lists are stored one child per list in use, ids 1, 2, 3 ... in
// table order; every record carries its own number, and the readers place
// records by that number. Counts read from a file are kept within the
// places a record has.
//
// Zone record (292 bytes): 0 name (16 units), 32 zone number, 34 member
//   count, 36 the 128 member places.
// Scan list record (314 bytes): 0 name, 32 the two priority modes and two
//   options (2 bits each), 33 designated mode, 34 designated channel,
//   36 and 38 the priority channels, 40 the four times, 44 flags 1-8,
//   45 bits 0-1 flags 9-10, 54 list number, 56 member count + 1, 58 0,
//   60 up to 127 members.
// Roam list record (296 bytes): 0 name, 32 level A, 33 level B, 34 value C,
//   36 list number, 38 member count, 40 the 128 member places.
// Leader priority call (48 bytes): 0 target (low 16 bits), 2 channel count,
//   3 auto reset time, 16 the channels.
// Bytes not named are 0xFF.
#include <algorithm>
#include <cstring>

#include "common/Base.h"
#include "model/MachineData.h"
#include "common/TextIds.h"
#include "model/ModelGroups.h"
#include "model/SectionFileBytes.h"

using namespace section_bytes;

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

// The written children of a list node, in order, at most `limit` of them.
template <class Visit>
bool ForEachWrittenChild(CTreeFile* file, std::uint32_t list, int limit, Visit visit)
{
    int taken = 0;
    for (std::uint32_t child = TreeFileFirstChild(file, list, kTreeStateWritten);
         child != 0 && taken < limit; child = TreeFileNextSibling(file, child, kTreeStateWritten), ++taken) {
        if (!visit(child))
            return false;
    }
    return true;
}

// Writes one child per record in use under a new list node; the record
// builder fills the file record of table entry i.
template <class Record, std::size_t N, class InUse, class Build>
bool WriteRecordList(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const Record (&table)[N],
                     std::size_t recordSize, InUse inUse, Build build)
{
    std::uint16_t used = 0;
    for (const Record& record : table)
        if (inUse(record))
            ++used;
    const std::uint32_t list = CreateGroupNode(file, parent, id, used);
    if (list == 0)
        return false;

    std::uint8_t buffer[kScanListRecordSize];  // the largest of the three records
    static_assert(kScanListRecordSize >= kZoneRecordSize && kScanListRecordSize >= kRoamListRecordSize);
    std::uint16_t childId = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (!inUse(table[i]))
            continue;
        std::memset(buffer, 0xFF, recordSize);
        build(i, buffer);
        if (!WriteDataNode(file, list, ++childId, buffer, recordSize))
            return false;
    }
    return true;
}

} // namespace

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
    zone.members[0] = IsSelectedModel(u"QV435") ? 2 : 1;
}

bool CMachineData::WriteZones(std::uint32_t parent)
{
    const bool listed = WriteRecordList(
        m_pFile, parent, 1, m_Zones, kZoneRecordSize, [](const ZONE_DATA& zone) { return zone.in_use == 0; },
        [this](std::size_t i, std::uint8_t* out) {
            const ZONE_DATA& zone = m_Zones[i];
            FieldUnitsToBytes(out, zone.name, 16);
            PutU16(out + 32, static_cast<std::uint16_t>(i + 1));
            PutU16(out + 34, ClampCount(zone.member_count, kListMembers));
            for (int m = 0; m < kListMembers; ++m)
                PutU16(out + 36 + 2 * m, zone.members[m]);
        });
    if (!listed)
        return false;

    std::uint8_t bitmap[kZoneBitmapSize] = {};
    for (int i = 0; i < kZoneCount; ++i)
        if (m_Zones[i].in_use == 0)
            bitmap[i / 8] = static_cast<std::uint8_t>(bitmap[i / 8] | (1u << (i % 8)));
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
        std::uint8_t record[kZoneRecordSize];
        if (ReadItem(m_pFile, child, record, sizeof record) != ItemRead::Complete)
            return false;
        const std::uint16_t number = GetU16(record + 32);
        if (number < 1 || number > kZoneCount)
            return false;

        ZONE_DATA& zone = m_Zones[number - 1];
        zone.in_use = 0;
        SetNameField(zone.name, TextFromBytes(record, 32));
        zone.zone_number = number;
        zone.member_count = ClampCount(GetU16(record + 34), kListMembers);
        for (int m = 0; m < kListMembers; ++m)
            zone.members[m] = GetU16(record + 36 + 2 * m);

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

void CMachineData::SetDefaultScanLists()
{
    std::memset(m_ScanLists, 0xFF, sizeof m_ScanLists);
    SCAN_LIST_DATA& list = m_ScanLists[0];
    SetNameField(list.name, u"Scan 1");
    list.priority_mode_1 = 0;
    list.priority_mode_2 = 0;
    list.qt_option = 3;
    list.second_option = 3;
    list.designated_mode = 0;
    list.designated_channel = 0xFFFF;
    list.priority_channel_1 = 0xFFFF;
    list.priority_channel_2 = 0xFFFF;
    list.first_time = 8;    // 2.00 s
    list.second_time = 20;  // 500 ms
    list.third_time = 6;    // 3.0 s
    list.fourth_time = 0;
    const std::uint8_t flags[10] = {0, 1, 1, 0, 0, 0, 0, 1, 0, 0};
    std::memcpy(list.option_flags, flags, sizeof flags);
    list.list_number = 1;
    list.member_count = 0;
    list.in_use = 0;
}

bool CMachineData::WriteScanLists(std::uint32_t parent)
{
    return WriteRecordList(
        m_pFile, parent, 10, m_ScanLists, kScanListRecordSize,
        [](const SCAN_LIST_DATA& list) { return list.in_use == 0; },
        [this](std::size_t i, std::uint8_t* out) {
            const SCAN_LIST_DATA& list = m_ScanLists[i];
            FieldUnitsToBytes(out, list.name, 16);
            out[32] = static_cast<std::uint8_t>((list.priority_mode_1 & 0x03) | ((list.priority_mode_2 & 0x03) << 2)
                                                | ((list.qt_option & 0x03) << 4)
                                                | ((list.second_option & 0x03) << 6));
            out[33] = list.designated_mode;
            PutU16(out + 34, list.designated_channel);
            PutU16(out + 36, list.priority_channel_1);
            PutU16(out + 38, list.priority_channel_2);
            out[40] = list.first_time;
            out[41] = list.second_time;
            out[42] = list.third_time;
            out[43] = list.fourth_time;
            std::uint8_t flags = 0;
            for (int f = 0; f < 8; ++f)
                if (list.option_flags[f] != 0)
                    flags = static_cast<std::uint8_t>(flags | (1u << f));
            out[44] = flags;
            out[45] = static_cast<std::uint8_t>(0xFC | (list.option_flags[8] != 0 ? 0x01 : 0)
                                                | (list.option_flags[9] != 0 ? 0x02 : 0));
            PutU16(out + 54, static_cast<std::uint16_t>(i + 1));
            const std::uint16_t count = ClampCount(list.member_count, kScanListFileMembers);
            PutU16(out + 56, static_cast<std::uint16_t>(count + 1));
            PutU16(out + 58, 0);
            for (int m = 0; m < count; ++m)
                PutU16(out + 60 + 2 * m, list.members[m]);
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
        // Members the record holds in whole: a short record lists no more.
        const unsigned membersPresent = got > 60 ? static_cast<unsigned>((got - 60) / 2) : 0u;
        const std::uint16_t number = GetU16(record + 54);
        if (number < 1 || number > kScanListCount)
            return false;

        SCAN_LIST_DATA& list = m_ScanLists[number - 1];
        std::memset(&list, 0xFF, sizeof list);
        SetNameField(list.name, TextFromBytes(record, 32));
        list.priority_mode_1 = record[32] & 0x03;
        list.priority_mode_2 = (record[32] >> 2) & 0x03;
        list.qt_option = (record[32] >> 4) & 0x03;
        list.second_option = (record[32] >> 6) & 0x03;
        list.designated_mode = record[33];
        list.designated_channel = GetU16(record + 34);
        list.priority_channel_1 = GetU16(record + 36);
        list.priority_channel_2 = GetU16(record + 38);
        list.first_time = record[40];
        list.second_time = record[41];
        list.third_time = record[42];
        list.fourth_time = record[43];
        for (int f = 0; f < 8; ++f)
            list.option_flags[f] = (record[44] >> f) & 0x01;
        list.option_flags[8] = record[45] & 0x01;
        list.option_flags[9] = (record[45] >> 1) & 0x01;
        list.list_number = number;
        // The count word holds the count + 1; 0 is taken as no members.
        const std::uint16_t stored = GetU16(record + 56);
        const std::uint16_t count = ClampCount(stored == 0 ? 0u : stored - 1u,
                                               std::min<unsigned>(kScanListFileMembers, membersPresent));
        list.member_count = count;
        for (int m = 0; m < count; ++m)
            list.members[m] = GetU16(record + 60 + 2 * m);
        list.in_use = 0;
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
    return WriteRecordList(
        m_pFile, parent, 13, m_RoamLists, kRoamListRecordSize,
        [](const ROAM_LIST_DATA& list) { return list.in_use == 0; },
        [this](std::size_t i, std::uint8_t* out) {
            const ROAM_LIST_DATA& list = m_RoamLists[i];
            FieldUnitsToBytes(out, list.name, 16);
            out[32] = list.level_a;
            out[33] = list.level_b;
            PutU16(out + 34, list.value_c);
            PutU16(out + 36, static_cast<std::uint16_t>(i + 1));
            PutU16(out + 38, ClampCount(list.member_count, kListMembers));
            for (int m = 0; m < kListMembers; ++m)
                PutU16(out + 40 + 2 * m, list.members[m]);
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
        std::uint8_t record[kRoamListRecordSize];
        if (ReadItem(m_pFile, child, record, sizeof record) != ItemRead::Complete)
            return false;
        const std::uint16_t number = GetU16(record + 36);
        if (number < 1 || number > kRoamListCount)
            return false;

        ROAM_LIST_DATA& list = m_RoamLists[number - 1];
        std::memset(&list, 0xFF, sizeof list);
        list.in_use = 0;
        SetNameField(list.name, TextFromBytes(record, 32));
        list.level_a = record[32];
        list.level_b = record[33];
        list.value_c = GetU16(record + 34);
        list.list_number = number;
        list.member_count = ClampCount(GetU16(record + 38), kListMembers);
        for (int m = 0; m < kListMembers; ++m)
            list.members[m] = GetU16(record + 40 + 2 * m);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Leader priority call

void CMachineData::SetDefaultLeaderPriorityCall()
{
    LEADER_PRIORITY_CALL_DATA& call = m_LeaderPriorityCall;
    std::memset(&call, 0xFF, sizeof call);
    call.target = 1;
    call.auto_reset_time = 16;  // 8.0 s
    call.channel_count = 0;
}

bool CMachineData::WriteLeaderPriorityCall(std::uint32_t parent)
{
    const LEADER_PRIORITY_CALL_DATA& call = m_LeaderPriorityCall;
    std::uint8_t data[kLeaderRecordSize];
    std::memset(data, 0xFF, sizeof data);
    PutU16(data, static_cast<std::uint16_t>(call.target));
    const std::uint16_t count = ClampCount(call.channel_count, kLeaderChannels);
    data[2] = static_cast<std::uint8_t>(count);
    data[3] = call.auto_reset_time;
    for (int c = 0; c < count; ++c)
        PutU16(data + 16 + 2 * c, call.channels[c]);
    return WriteDataNode(m_pFile, parent, 30, data, sizeof data);
}

bool CMachineData::ReadLeaderPriorityCall()
{
    std::uint8_t data[kLeaderRecordSize];
    if (ReadItem(m_pFile, "/30", data, sizeof data) != ItemRead::Complete) {
        // Missing, or too short to hold the list: the defaults stand.
        SetDefaultLeaderPriorityCall();
        return true;
    }
    LEADER_PRIORITY_CALL_DATA& call = m_LeaderPriorityCall;
    call.target = GetU16(data);
    call.auto_reset_time = data[3];
    const std::uint16_t count = ClampCount(data[2], kLeaderChannels);
    call.channel_count = static_cast<std::uint8_t>(count);
    for (int c = 0; c < kLeaderChannels; ++c)
        call.channels[c] = c < count ? GetU16(data + 16 + 2 * c) : 0xFFFF;
    return true;
}
