#include "model/ChannelRefs.h"

#include "common/ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace ChannelRefs {

namespace {

constexpr std::uint16_t kNone16 = 0xFFFF;
constexpr int kGroupCall = 1;

using byte_order::FillFF;

// Removes the first of the first `count` members equal to n.
bool RemoveMember(std::uint16_t (&members)[128], std::uint16_t& count, int n)
{
    const int used = std::min<int>(count, 128);
    for (int i = 0; i < used; ++i) {
        if (members[i] != n)
            continue;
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

bool RemoveFromZones(CMachineData& md, int n)
{
    bool changed = false;
    for (ZONE_DATA& zone : md.m_Zones)
        if (zone.in_use == 0 && RemoveZoneMember(zone, n))
            changed = true;
    return changed;
}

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

bool ClearEmergencyChannel(EMERGENCY_SYSTEM_DATA (&systems)[32], int n) { return ClearSystemsOn(systems, n); }

bool ClearEmergencyChannel(ANALOG_EMERGENCY_DATA (&systems)[32], int n) { return ClearSystemsOn(systems, n); }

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

TableSet RemoveAnalogChannelReferences(CMachineData& md, int n)
{
    TableSet changed;
    changed |= ClearSignallingChannel(md, n);
    changed.AddIf(RemoveFromZones(md, n), ModelTable::Zones);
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
    changed.AddIf(RemoveFromZones(md, n), ModelTable::Zones);
    changed |= RemoveFromRoamLists(md, n);
    changed.AddIf(ClearGeneralSettingsChoices(md, n), ModelTable::ZoneChoices);
    changed.AddIf(RemoveFromScanLists(md, n), ModelTable::ScanLists);
    changed.AddIf(ApplyDigitalEmergencyRule(md, n), ModelTable::DigitalEmergency);
    return changed;
}

CHANNEL_DELETE DeleteChannel(CMachineData& md, ChannelTable::Kind kind, int n)
{
    CHANNEL_DELETE result;
    result.row = ChannelTable::DeleteChannelRecord(md, kind, n);
    if (result.row == 0)
        return result;
    result.changed.Add(ChannelsOf(kind));
    result.changed |= kind == ChannelTable::Kind::Digital ? RemoveDigitalChannelReferences(md, n)
                                                          : RemoveAnalogChannelReferences(md, n);
    UpholdKeyChannelChoices(md);
    return result;
}

bool ClearZoneChoices(CMachineData& md, int zone, int member)
{
    GENERAL_SETTINGS_DATA& gs = md.m_GeneralSettings;
    bool changed = false;
    auto clear = [&](std::uint8_t& z, std::uint16_t& channel) {
        if (z != zone || (member != 0 && channel != member))
            return;
        z = 0xFF;
        channel = kNone16;
        changed = true;
    };
    clear(gs.zone_a, gs.channel_a);
    clear(gs.zone_b, gs.channel_b);
    clear(gs.zone_c, gs.channel_c);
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
        if (ch.rxOnly != 0 || contact == 0 || (type != -1 && type != kGroupCall))
            blocked = true;
        if (ch.rxOnly == 0 && type == kGroupCall)
            choices.channels.push_back(ch.number);
    }
    choices.noneOffered = anyDigital && !blocked;
    return choices;
}

TableSet UpholdRevertToNone(CMachineData& md)
{
    const DIGITAL_REVERT_CHOICES choices = DigitalRevertChoices(md);
    if (choices.noneOffered || choices.channels.empty())
        return {};
    TableSet changed;
    for (EMERGENCY_SYSTEM_DATA& system : md.m_DigitalEmergency)
        if (system.unusedFlag == 0 && system.revertChannel == 0) {
            system.revertChannel = static_cast<std::uint16_t>(choices.channels.front());
            changed.Add(ModelTable::DigitalEmergency);
        }
    return changed;
}

TableSet ClearChannelVoxWhileOff(CMachineData& md)
{
    TableSet changed;
    if (md.m_GeneralSettings.vox_flag_1 != 0)
        return changed;
    for (CHANNEL_DATA& channel : md.m_Channels) {
        if (channel.number >= 1 && channel.number <= 1024 && channel.vox != 0) {
            channel.vox = 0;
            changed.Add(ChannelTable::IsDigitalRecord(channel) ? ModelTable::DigitalChannels : ModelTable::AnalogChannels);
        }
    }
    return changed;
}

} // namespace ChannelRefs
