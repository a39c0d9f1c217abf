/*
 * Keeps the channel numbers stored outside the channel table in step with it. A step scans one
 * group of records for a number, puts none or a substitute in its place and answers with a
 * TableSet, a bool or a count, which the combining methods fold together. All of it works on the
 * CMachineData passed in and holds no state between calls. DeleteChannel erases the record first
 * and then follows the old number, because the searches for a replacement read the table as it
 * stands. The Uphold methods start from the references instead and correct those whose target is
 * no longer offered.
 */
#include "model/ChannelRefs.h"

#include "common/ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

namespace ChannelRefs {

namespace {

// Marks an empty member place or channel choice. The emergency, DTMF and auto-acknowledge records
// use 0 for no channel instead, so the two must not be mixed.
constexpr std::uint16_t kNone16 = 0xFFFF;
constexpr int kGroupCall = 1;

using byte_order::FillFF;

// Removes the first of the first `count` members equal to n.
bool RemoveMember(std::uint16_t (&members)[128], std::uint16_t& count, int n)
{
    // The cap at 128 places keeps a count such as 0xFFFF, as a blank record holds, from leading
    // the loops past the array.
    const int used = std::min<int>(count, 128);
    for (int i = 0; i < used; ++i) {
        if (members[i] != n)
            continue;
        // With members 5, 7, 9 and n 7, i is 1: 9 moves to place 1, place 2 becomes 0xFFFF and the
        // count goes from 3 to 2. Closing the gap keeps the members in the counted places, the
        // only ones searched next time.
        for (int j = i; j + 1 < used; ++j)
            members[j] = members[j + 1];
        members[used - 1] = kNone16;
        --count;
        return true;
    }
    return false;
}

template <typename Field>
int ClearListReferences(CMachineData& md, int list, Field field)
{
    // The field comes as a pointer to member, so scan, roam and phone references share this loop.
    // A free slot has number 0xFFFF and fails the range test, which leaves its 0xFF bytes alone.
    int changed = 0;
    for (CHANNEL_DATA& ch : md.m_Channels) {
        if (ch.number < 1 || ch.number > kChannelCapacity || ch.*field != list)
            continue;
        ch.*field = 0;
        ++changed;
    }
    return changed;
}

template <typename System>
bool ClearSystemsOn(System (&systems)[32], int n)
{
    bool changed = false;
    for (System& system : systems) {
        if (system.unusedFlag == 0 && system.revertChannel == n) {
            system.revertChannel = 0;
            changed = true;
        }
    }
    return changed;
}

} // namespace

// Freeing fills the whole record with 0xFF, in_use included. RemoveFromZones relies on this to see
// that the last member has gone.
bool RemoveZoneMember(ZONE_DATA& zone, int n)
{
    if (!RemoveMember(zone.members, zone.member_count, n))
        return false;
    if (zone.member_count == 0)
        FillFF(zone);
    return true;
}

bool RemoveScanListMember(SCAN_LIST_DATA& list, int n)
{
    return RemoveMember(list.members, list.member_count, n);
}

bool RemoveRoamListMember(ROAM_LIST_DATA& list, int n)
{
    if (!RemoveMember(list.members, list.member_count, n))
        return false;
    if (list.member_count == 0)
        FillFF(list);
    return true;
}

// in_use is read twice per zone: 0 before the removal means in use, nonzero after it means the
// removal freed the zone. Zones are numbered from 1, hence z + 1, and member 0 makes
// ClearZoneChoices drop the zone's choices whatever their channel.
TableSet RemoveFromZones(CMachineData& md, int n)
{
    TableSet changed;
    for (int z = 0; z < static_cast<int>(std::size(md.m_Zones)); ++z) {
        ZONE_DATA& zone = md.m_Zones[z];
        if (zone.in_use != 0 || !RemoveZoneMember(zone, n))
            continue;
        changed.Add(ModelTable::Zones);
        // A zone left without members is no zone any choice may name.
        if (zone.in_use != 0 && ClearZoneChoices(md, z + 1, 0))
            changed.Add(ModelTable::ZoneChoices);
    }
    return changed;
}

// Matches by channel alone, whatever zone the pair names. Both halves are cleared together, since
// a zone without a channel is a pair RepairZonePairs would have to put right.
bool ClearGeneralSettingsChoices(CMachineData& md, int n)
{
    GENERAL_SETTINGS_DATA& gs = md.m_GeneralSettings;
    bool changed = false;
    auto clear = [n, &changed](std::uint8_t& zone, std::uint16_t& channel) {
        if (channel == n) {
            channel = kNone16;
            zone = 0xFF;
            changed = true;
        }
    };
    clear(gs.zone_a, gs.channel_a);
    clear(gs.zone_b, gs.channel_b);
    clear(gs.zone_c, gs.channel_c);
    return changed;
}

// The designated and priority channels are stored apart from the members, so they are checked even
// when n is no member of the list.
bool RemoveFromScanLists(CMachineData& md, int n)
{
    bool changed = false;
    auto clear = [n, &changed](std::uint16_t& channel, std::uint8_t& mode) {
        if (channel == n) {
            channel = kNone16;
            mode = 0;
            changed = true;
        }
    };
    for (SCAN_LIST_DATA& list : md.m_ScanLists) {
        if (list.in_use != 0)
            continue;
        if (RemoveScanListMember(list, n))
            changed = true;
        clear(list.designated_channel, list.designated_mode);
        clear(list.priority_channel_1, list.priority_mode_1);
        clear(list.priority_channel_2, list.priority_mode_2);
    }
    return changed;
}

// The list is freed before ClearRoamListReferences runs, because that call also repairs the test
// channels against the roam lists as they then stand.
TableSet RemoveFromRoamLists(CMachineData& md, int n)
{
    TableSet changed;
    for (int k = 0; k < static_cast<int>(std::size(md.m_RoamLists)); ++k) {
        ROAM_LIST_DATA& list = md.m_RoamLists[k];
        if (list.in_use != 0 || !RemoveRoamListMember(list, n))
            continue;
        changed.Add(ModelTable::RoamLists);
        if (list.in_use != 0 && ClearRoamListReferences(md, k + 1) > 0)
            changed.Add(ModelTable::DigitalChannels);
    }
    return changed;
}

bool RoamMemberOffered(const CMachineData& md, int v)
{
    if (v < 1 || v > kChannelCapacity)
        return false;
    const CHANNEL_DATA& ch = md.m_Channels[v - 1];
    return ch.number == v && ch.mode == 0 && ch.option3556 != 0;
}

bool RepairRoamList(const CMachineData& md, ROAM_LIST_DATA& r)
{
    if (r.in_use != 0)
        return false;
    // All 128 places are read, not just the counted ones, and a 0xFFFF place is a gap rather than
    // a dropped member. With places 3, 9, 3 and both channels offered, kept becomes 3, 9, the
    // repeat sets dropped, and the list is rewritten with count 2.
    std::vector<std::uint16_t> kept;
    bool dropped = false;
    for (std::uint16_t v : r.members) {
        if (v == kNone16)
            continue;
        if (RoamMemberOffered(md, v) && std::find(kept.begin(), kept.end(), v) == kept.end())
            kept.push_back(v);
        else
            dropped = true;
    }
    if (kept.empty()) {
        FillFF(r);
        return true;
    }
    if (!dropped)
        return false;
    std::fill(std::begin(r.members), std::end(r.members), kNone16);
    std::copy(kept.begin(), kept.end(), r.members);
    r.member_count = static_cast<std::uint16_t>(kept.size());
    return true;
}

TableSet UpholdRoamLists(CMachineData& md)
{
    TableSet changed;
    for (int k = 0; k < static_cast<int>(std::size(md.m_RoamLists)); ++k) {
        ROAM_LIST_DATA& list = md.m_RoamLists[k];
        if (!RepairRoamList(md, list))
            continue;
        changed.Add(ModelTable::RoamLists);
        if (list.in_use != 0 && ClearRoamListReferences(md, k + 1) > 0)
            changed.Add(ModelTable::DigitalChannels);
    }
    return changed;
}

bool ClearEmergencyChannel(EMERGENCY_SYSTEM_DATA (&systems)[32], int n) { return ClearSystemsOn(systems, n); }

bool ClearEmergencyChannel(ANALOG_EMERGENCY_DATA (&systems)[32], int n) { return ClearSystemsOn(systems, n); }

// The search for a replacement leaves out n; the one with 0 leaves out no channel. If n is 12 and
// channel 20 is the first other one with a group-call contact, systems on 12 move to 20 and those
// on 0 stay. With no such channel at all, both are filled with 0xFF.
bool ApplyDigitalEmergencyRule(CMachineData& md, int n)
{
    const int replacement = md.FindChannelByContactType(n, kGroupCall);
    const bool anyGroupChannel = md.FindChannelByContactType(0, kGroupCall) != kNone16;
    bool changed = false;
    for (EMERGENCY_SYSTEM_DATA& system : md.m_DigitalEmergency) {
        if (system.unusedFlag != 0)
            continue;
        if (system.revertChannel == n) {
            if (replacement != kNone16)
                system.revertChannel = static_cast<std::uint16_t>(replacement);
            else
                FillFF(system);
            changed = true;
        } else if (system.revertChannel == 0 && !anyGroupChannel) {
            FillFF(system);
            changed = true;
        }
    }
    return changed;
}

bool UpholdKeyChannelChoices(CMachineData& md)
{
    std::uint16_t first = kNone16;
    for (const CHANNEL_DATA& ch : md.m_Channels)
        if (ChannelTable::IsChannelNumber(ch.number)) {
            first = ch.number;
            break;
        }
    const auto inUse = [&md](std::uint16_t n) {
        return n >= 1 && n <= kChannelCapacity && md.m_Channels[n - 1].number == n;
    };
    bool changed = false;
    for (std::uint16_t* choice : {&md.m_Keys.key_choice_a, &md.m_Keys.key_choice_b}) {
        // The test against first keeps a choice that is already 0xFFFF from counting as a change
        // when no channel is in use.
        if (inUse(*choice) || *choice == first)
            continue;
        *choice = first;
        changed = true;
    }
    return changed;
}

TableSet ClearSignallingChannel(CMachineData& md, int n)
{
    TableSet changed;
    for (DTMF_CALL_DATA& entry : md.m_DtmfCallList)
        if (entry.unusedFlag == 0 && entry.channel == n) {
            entry.channel = 0;
            changed.Add(ModelTable::DtmfCalls);
        }
    for (FIVE_TONE_AUTO_ACK_DATA& ack : md.m_FiveToneAutoAck)
        if (ack.channel == n && n != 0) {
            ack.channel = 0;
            changed.Add(ModelTable::FiveToneAutoAcks);
        }
    return changed;
}

// Each step is an argument or the right side of |=, so it runs whatever the earlier ones answered.
// Joined with ||, the steps after the first change would be skipped.
TableSet RemoveAnalogChannelReferences(CMachineData& md, int n)
{
    TableSet changed;
    changed |= ClearSignallingChannel(md, n);
    changed |= RemoveFromZones(md, n);
    changed.AddIf(ClearGeneralSettingsChoices(md, n), ModelTable::ZoneChoices);
    changed.AddIf(RemoveFromScanLists(md, n), ModelTable::ScanLists);
    changed.AddIf(ClearEmergencyChannel(md.m_FiveToneEmergency, n), ModelTable::FiveToneEmergency);
    changed.AddIf(ClearEmergencyChannel(md.m_MdcEmergency, n), ModelTable::MdcEmergency);
    changed.AddIf(ClearEmergencyChannel(md.m_AnalogEmergency, n), ModelTable::AnalogEmergency);
    return changed;
}

TableSet RemoveDigitalChannelReferences(CMachineData& md, int n)
{
    TableSet changed;
    changed |= RemoveFromZones(md, n);
    changed |= RemoveFromRoamLists(md, n);
    changed.AddIf(ClearGeneralSettingsChoices(md, n), ModelTable::ZoneChoices);
    changed.AddIf(RemoveFromScanLists(md, n), ModelTable::ScanLists);
    changed.AddIf(ApplyDigitalEmergencyRule(md, n), ModelTable::DigitalEmergency);
    return changed;
}

CHANNEL_DELETE DeleteChannel(CMachineData& md, ChannelTable::Kind kind, int n)
{
    CHANNEL_DELETE result;
    // The record has to go first: the emergency rule, the key choices and the revert rule all read
    // the table, where n must no longer count. Row 0 means refused, and then no reference may be
    // touched.
    result.row = ChannelTable::DeleteChannelRecord(md, kind, n);
    if (result.row == 0)
        return result;
    result.changed.Add(ChannelsOf(kind));
    result.changed |= kind == ChannelTable::Kind::Digital ? RemoveDigitalChannelReferences(md, n)
                                                          : RemoveAnalogChannelReferences(md, n);
    UpholdKeyChannelChoices(md);
    // Runs for both kinds; it is the only step through which deleting an analog channel reaches
    // the digital emergency systems.
    result.changed |= UpholdDigitalRevertChannels(md);
    return result;
}

bool RepairZonePairs(const CMachineData& md, GENERAL_SETTINGS_DATA& gs)
{
    constexpr int kNoZone = 255;
    // A pair is shown as chosen when its zone (1..254) is in use and one of
    // its members is the channel.
    const auto shown = [&md](int zone, int channel) {
        if (channel < 1 || channel > kChannelCapacity || zone < 1 || zone >= kNoZone)
            return false;
        // The search ignores the member count. Blank places hold 0xFFFF, which a channel within
        // the capacity cannot equal.
        const ZONE_DATA& z = md.m_Zones[zone - 1];
        return z.in_use == 0 && std::find(std::begin(z.members), std::end(z.members), channel) != std::end(z.members);
    };
    bool changed = false;
    for (auto [zone, channel] : {std::pair{&gs.zone_a, &gs.channel_a}, std::pair{&gs.zone_b, &gs.channel_b},
                                 std::pair{&gs.zone_c, &gs.channel_c}}) {
        // A pair that fails loses only its channel here; the next test then finds no channel and
        // clears the zone. If channel 20 has left zone 3, the pair 3/20 becomes 3/0xFFFF and then
        // 255/0xFFFF. The second test also catches a zone that had no channel to begin with.
        if (*channel != kNone16 && !shown(*zone, *channel)) {
            *channel = kNone16;
            changed = true;
        }
        if (*channel == kNone16 && *zone != kNoZone) {
            *zone = kNoZone;
            changed = true;
        }
    }
    return changed;
}

TableSet UpholdZoneChoices(CMachineData& md)
{
    GENERAL_SETTINGS_DATA& gs = md.m_GeneralSettings;
    bool changed = RepairZonePairs(md, gs);
    // An audio zone the zone list does not offer (none is 255) is none.
    for (std::uint16_t* home : {&gs.home_zone_a, &gs.home_zone_b}) {
        // The home zones are 16-bit fields, yet their none is 255 and not 0xFFFF. Zone 0 becomes
        // 255 too. The range test must stay ahead of the index into m_Zones.
        const int zone = *home;
        const bool offered = zone == 255
                             || (zone >= 1 && zone <= static_cast<int>(std::size(md.m_Zones)) && md.m_Zones[zone - 1].in_use == 0);
        if (!offered) {
            *home = 255;
            changed = true;
        }
    }
    return changed ? TableSet{ModelTable::ZoneChoices} : TableSet{};
}

bool ClearZoneChoices(CMachineData& md, int zone, int member)
{
    GENERAL_SETTINGS_DATA& gs = md.m_GeneralSettings;
    bool changed = false;
    auto clear = [&](std::uint8_t& z, std::uint16_t& channel) {
        // Member 0 can serve as a wildcard because channel numbers start at 1. For zone 4, member
        // 0 clears the pair 4/17, while member 18 leaves it.
        if (z != zone || (member != 0 && channel != member))
            return;
        z = 0xFF;
        channel = kNone16;
        changed = true;
    };
    clear(gs.zone_a, gs.channel_a);
    clear(gs.zone_b, gs.channel_b);
    clear(gs.zone_c, gs.channel_c);
    // A home zone names no channel, so it is affected only when the whole zone goes.
    if (member == 0) {
        for (std::uint16_t* home : {&gs.home_zone_a, &gs.home_zone_b}) {
            if (*home == zone) {
                *home = 255;
                changed = true;
            }
        }
    }
    return changed;
}

int ClearScanListReferences(CMachineData& md, int list)
{
    return ClearListReferences(md, list, &CHANNEL_DATA::scanList);
}

int ClearRoamListReferences(CMachineData& md, int list)
{
    const int changed = ClearListReferences(md, list, &CHANNEL_DATA::roamList);
    // Runs even when no channel named the list, since a test channel may have done so. The count
    // answered covers m_Channels only.
    RepairTestChannels(md);
    return changed;
}

bool RepairTestChannels(CMachineData& md)
{
    const int firstKey = md.FirstDefinedEncryptionKey();
    bool changed = false;
    for (CHANNEL_DATA& ch : md.m_TestFrequencies) {
        // A slot no test channel record filled (its number not 1..16) is
        // written as it is and never read: it names nothing.
        if (ch.number < 1 || static_cast<std::size_t>(ch.number) > std::size(md.m_TestFrequencies))
            continue;
        // The repair answers nothing, so a copy taken beforehand is compared byte by byte to learn
        // whether it changed the record.
        const CHANNEL_DATA before = ch;
        RepairChannelReferences(md, ch, firstKey);
        changed = changed || std::memcmp(&before, &ch, sizeof ch) != 0;
    }
    return changed;
}

int ClearPhoneSystemReferences(CMachineData& md, int system)
{
    return ClearListReferences(md, system, &CHANNEL_DATA::phoneSystem);
}

bool PhoneSystemInUse(const CMachineData& md, int system)
{
    if (system < 1 || static_cast<std::size_t>(system) > std::size(md.m_PhoneSystems))
        return false;
    const PHONE_SYSTEM_DATA& p = md.m_PhoneSystems[system - 1];
    return p.slotState == 0 && p.systemNumber == system;
}

TableSet UpholdPhoneSystemReferences(CMachineData& md)
{
    TableSet changed;
    for (CHANNEL_DATA& ch : md.m_Channels) {
        // The field a CSV import leaves unset (0xFF, which the file would
        // carry as system 31) names none too.
        if (!ChannelTable::IsDigitalRecord(ch) || ch.phoneSystem == 0 || PhoneSystemInUse(md, ch.phoneSystem))
            continue;
        ch.phoneSystem = 0;
        changed.Add(ModelTable::DigitalChannels);
    }
    return changed;
}

// There are three outcomes. An old contact not in use moves nothing but still answers the table; a
// new group-call contact changes and answers nothing; otherwise the systems on n are moved or
// freed, and the table is answered whether or not one changed.
TableSet ReassignEmergencySystemsOnContactChange(CMachineData& md, int n, int newContact, int oldContact)
{
    auto inUse = [&md](int k) {
        if (k < 1 || k > 512)
            return false;
        const std::uint16_t entry = md.m_DigitalContacts[k - 1].entry_number;
        return entry >= 1 && entry <= 512;
    };
    if (!inUse(oldContact))
        return {ModelTable::DigitalEmergency};
    if (inUse(newContact) && md.m_DigitalContacts[newContact - 1].call_type == kGroupCall)
        return {};
    ApplyDigitalEmergencyRule(md, n);
    return {ModelTable::DigitalEmergency};
}

// Systems on 0 move along with those on n, whereas ApplyDigitalEmergencyRule leaves them on 0 as
// long as some group-call channel exists.
TableSet ReassignEmergencySystemsForRxOnly(CMachineData& md, int n)
{
    const int replacement = md.FindChannelByContactType(n, kGroupCall);
    for (EMERGENCY_SYSTEM_DATA& system : md.m_DigitalEmergency) {
        if (system.unusedFlag != 0 || (system.revertChannel != n && system.revertChannel != 0))
            continue;
        if (replacement != kNone16)
            system.revertChannel = static_cast<std::uint16_t>(replacement);
        else
            FillFF(system);
    }
    return {ModelTable::DigitalEmergency};
}

DIGITAL_REVERT_CHOICES DigitalRevertChoices(const CMachineData& md)
{
    // Call type of each contact number in use; -1 where no contact has it.
    constexpr int kContacts = 512;
    std::vector<int> callType(kContacts + 1, -1);
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
        if (c.entry_number >= 1 && c.entry_number <= kContacts)
            callType[c.entry_number] = c.call_type;
    DIGITAL_REVERT_CHOICES choices;
    bool anyDigital = false;
    bool blocked = false;
    for (const CHANNEL_DATA& ch : md.m_Channels) {
        if (ch.number < 1 || ch.number > kChannelCapacity || ch.mode != 0)
            continue;
        anyDigital = true;
        const int contact = ch.contactIndex;
        const int type = contact >= 1 && contact <= kContacts ? callType[contact] : -1;
        // A nonzero contact number that no contact has neither blocks none nor makes the channel a
        // choice. Channel 1 calling a group and channel 2 with such a number give channels {1} and
        // noneOffered true; adding a receive-only channel 3 makes noneOffered false.
        if (ch.rxOnly != 0 || contact == 0 || (type != -1 && type != kGroupCall))
            blocked = true;
        if (ch.rxOnly == 0 && type == kGroupCall)
            choices.channels.push_back(ch.number);
    }
    choices.noneOffered = anyDigital && !blocked;
    return choices;
}

TableSet UpholdDigitalRevertChannels(CMachineData& md)
{
    const DIGITAL_REVERT_CHOICES choices = DigitalRevertChoices(md);
    // An empty list selects nothing: every system keeps its channel.
    if (!choices.noneOffered && choices.channels.empty())
        return {};
    const int first = choices.noneOffered ? 0 : choices.channels.front();
    const auto offered = [&choices](int c) {
        return c == 0 ? choices.noneOffered
                      : std::find(choices.channels.begin(), choices.channels.end(), c) != choices.channels.end();
    };
    TableSet changed;
    for (EMERGENCY_SYSTEM_DATA& system : md.m_DigitalEmergency) {
        const int c = system.revertChannel;
        if (system.unusedFlag != 0 || offered(c))
            continue;
        const bool channelInUse = c >= 1 && c <= kChannelCapacity && md.m_Channels[c - 1].number == c;
        // Say 4 and 9 are offered and none is not: a system on 7 keeps it while channel 7 is in
        // use and goes to 4 once 7 is deleted. Were none offered, it would go to 0 in both cases.
        if (!choices.noneOffered && channelInUse)
            continue;
        system.revertChannel = static_cast<std::uint16_t>(first);
        changed.Add(ModelTable::DigitalEmergency);
    }
    return changed;
}

TableSet UpholdAnalogChannelChoices(CMachineData& md)
{
    // The record must carry its own number and be analog, so a free slot and a channel that is now
    // digital both fail.
    const auto analog = [&md](int c) {
        return c >= 1 && c <= kChannelCapacity && md.m_Channels[c - 1].number == c
               && ChannelTable::IsAnalogRecord(md.m_Channels[c - 1]);
    };
    TableSet changed;
    const auto uphold = [&analog, &changed](auto& systems, ModelTable table) {
        for (auto& system : systems)
            if (system.unusedFlag == 0 && system.revertChannel != 0 && !analog(system.revertChannel)) {
                system.revertChannel = 0;
                changed.Add(table);
            }
    };
    uphold(md.m_FiveToneEmergency, ModelTable::FiveToneEmergency);
    uphold(md.m_MdcEmergency, ModelTable::MdcEmergency);
    uphold(md.m_AnalogEmergency, ModelTable::AnalogEmergency);
    for (DTMF_CALL_DATA& entry : md.m_DtmfCallList)
        if (entry.unusedFlag == 0 && entry.channel != 0 && !analog(entry.channel)) {
            entry.channel = 0;
            changed.Add(ModelTable::DtmfCalls);
        }
    for (FIVE_TONE_AUTO_ACK_DATA& ack : md.m_FiveToneAutoAck)
        if (ack.unusedFlag == 0 && ack.channel != 0 && !analog(ack.channel)) {
            ack.channel = 0;
            changed.Add(ModelTable::FiveToneAutoAcks);
        }
    return changed;
}

TableSet DigitalChannelStored(CMachineData& md, int n, const CHANNEL_DATA& before)
{
    // The argument before must be a copy taken ahead of the store, because ch refers to the live
    // record and comparing it with itself would show no change. The roaming and receive-only tests
    // look for a transition, so storing a channel that was already receive-only moves nothing on
    // that account.
    if (n < 1 || n > kChannelCapacity)
        return {};
    const CHANNEL_DATA& ch = md.m_Channels[n - 1];
    TableSet changed;
    if (before.option3556 != 0 && ch.option3556 == 0)
        changed |= RemoveFromRoamLists(md, n);
    if (ch.contactIndex != before.contactIndex)
        changed |= ReassignEmergencySystemsOnContactChange(md, n, ch.contactIndex, before.contactIndex);
    if (before.rxOnly == 0 && ch.rxOnly != 0)
        changed |= ReassignEmergencySystemsForRxOnly(md, n);
    changed |= UpholdDigitalRevertChannels(md);
    return changed;
}

TableSet ChannelAdded(CMachineData& md)
{
    return UpholdDigitalRevertChannels(md);
}

TableSet ClearChannelVoxWhileOff(CMachineData& md)
{
    TableSet changed;
    if (md.m_GeneralSettings.vox_flag_1 != 0)
        return changed;
    for (CHANNEL_DATA& channel : md.m_Channels) {
        // A free slot's 0xFF fill would read as VOX on; its number 0xFFFF keeps it out.
        if (channel.number >= 1 && channel.number <= 1024 && channel.vox != 0) {
            channel.vox = 0;
            changed.Add(ChannelTable::IsDigitalRecord(channel) ? ModelTable::DigitalChannels : ModelTable::AnalogChannels);
        }
    }
    return changed;
}

} // namespace ChannelRefs
