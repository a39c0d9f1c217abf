#include "model/SignallingRefs.h"

#include "common/Globals.h"
#include "model/KeyUpkeep.h"

#include <cstring>
#include <iterator>

namespace SignallingRefs {

namespace {

// A free record: 0xFF in every byte.
template <typename T>
void Free(T& record)
{
    std::memset(static_cast<void*>(&record), 0xFF, sizeof record);
}

// The channels in use of a kind whose emergency system is `value` get 0;
// answers how many changed.
int ClearChannelsNaming(CMachineData& md, bool digital, int value)
{
    int changed = 0;
    for (CHANNEL_DATA& ch : md.m_Channels) {
        if (ch.number < 1 || ch.number > kChannelCapacity || (ch.mode == 0) != digital || ch.emergencySystem != value)
            continue;
        ch.emergencySystem = 0;
        ++changed;
    }
    return changed;
}

// Gives every record of `table` naming system n (its systemNumber) the
// number `to`; answers how many changed.
template <typename Record, std::size_t N>
int MoveSystem(Record (&table)[N], int n, std::uint8_t to)
{
    int moved = 0;
    for (Record& r : table)
        if (r.systemNumber == n) {
            r.systemNumber = to;
            ++moved;
        }
    return moved;
}

// Frees system n of an emergency table; false when it is out of range or
// out of use.
template <typename System, std::size_t N>
bool FreeSystem(System (&systems)[N], int n)
{
    if (n < 1 || n > static_cast<int>(N) || systems[n - 1].unusedFlag != 0)
        return false;
    Free(systems[n - 1]);
    return true;
}

bool MdcMessageInUse(const CMachineData& md, MdcMessageKind kind, int index)
{
    if (index < 0 || index >= kMdcMessages)
        return false;
    return (kind == MdcMessageKind::Status ? md.m_MdcStatus[index].unusedFlag : md.m_MdcShortCalls[index].unusedFlag) == 0;
}

// The number (1..N) of the first record in use; 0 when none is.
template <typename Record, std::size_t N>
int FirstInUse(const Record (&table)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].unusedFlag == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

// ---- 2-tone ----

int FirstTwoToneSystemInUse(const CMachineData& md)
{
    return FirstInUse(md.m_TwoToneSystems);
}

TableSet TwoToneSystemSwitched(CMachineData& md, int n)
{
    TableSet changed{ModelTable::TwoToneSystems};
    const int first = FirstTwoToneSystemInUse(md);
    if (first == 0 || first == n)
        return changed;
    int moved = 0;
    for (TWO_TONE_CONTACT_DATA& c : md.m_TwoToneContacts)
        if (TwoToneContactInUse(c) && c.systemNumber == n) {
            c.systemNumber = static_cast<std::uint8_t>(first);
            ++moved;
        }
    changed.AddIf(moved > 0, ModelTable::TwoToneContacts);
    return changed;
}

TableSet DeleteTwoToneContact(CMachineData& md, int n)
{
    if (n < 1 || n > kTwoToneContacts)
        return {};
    const int gone = md.m_TwoToneContactIndex[n - 1];
    Free(md.m_TwoToneContacts[n - 1]);
    md.m_TwoToneContactIndex[n - 1] = kNoPosition;
    for (int s = 0; s < kTwoToneContacts; ++s)
        if (TwoToneContactInUse(md.m_TwoToneContacts[s]) && md.m_TwoToneContactIndex[s] != kNoPosition
            && md.m_TwoToneContactIndex[s] > gone)
            --md.m_TwoToneContactIndex[s];
    int lowest = -1;
    for (int s = 0; s < kTwoToneContacts && lowest < 0; ++s)
        if (TwoToneContactInUse(md.m_TwoToneContacts[s]))
            lowest = s + 1;
    TableSet changed{ModelTable::TwoToneContacts, ModelTable::SignallingCalls};
    return changed | KeyUpkeep::MoveKeysOfTarget(md.m_Keys, kTwoToneKeyTarget, n, lowest).Tables();
}

// ---- emergency systems ----

TableSet ClearEmergencySystemReferences(CMachineData& md, ModelTable table, int n)
{
    if (n < 1 || n > kEmergencySystems)
        return {};
    const bool fiveToneSet = g_nSignalRegion == kFiveToneSet;
    int changed = 0;
    switch (table) {
    case ModelTable::DigitalEmergency:
        changed = ClearChannelsNaming(md, true, n);
        return changed > 0 ? TableSet{ModelTable::DigitalChannels} : TableSet{};
    case ModelTable::FiveToneEmergency:
        changed = fiveToneSet ? ClearChannelsNaming(md, false, n) : 0;
        break;
    case ModelTable::MdcEmergency:
        changed = fiveToneSet ? 0 : ClearChannelsNaming(md, false, n);
        break;
    case ModelTable::AnalogEmergency:
        changed = fiveToneSet ? 0 : ClearChannelsNaming(md, false, kAnalogSystemBase + n);
        break;
    default:
        break;
    }
    return changed > 0 ? TableSet{ModelTable::AnalogChannels} : TableSet{};
}

TableSet DeleteEmergencySystem(CMachineData& md, ModelTable table, int n)
{
    bool freed = false;
    switch (table) {
    case ModelTable::DigitalEmergency:
        freed = FreeSystem(md.m_DigitalEmergency, n);
        break;
    case ModelTable::FiveToneEmergency:
        freed = FreeSystem(md.m_FiveToneEmergency, n);
        break;
    case ModelTable::MdcEmergency:
        freed = FreeSystem(md.m_MdcEmergency, n);
        break;
    case ModelTable::AnalogEmergency:
        freed = FreeSystem(md.m_AnalogEmergency, n);
        break;
    default:
        break;
    }
    if (!freed)
        return {};
    return TableSet{table} | ClearEmergencySystemReferences(md, table, n);
}

// ---- MDC1200 ----

int FirstMdcSystemInUse(const CMachineData& md)
{
    return FirstInUse(md.m_MdcSystems);
}

TableSet MdcSystemSwitched(CMachineData& md, int n)
{
    TableSet changed{ModelTable::MdcSystems};
    const int target = FirstMdcSystemInUse(md);
    if (target == 0 || n < 1 || n > kMdcSystems)
        return changed;
    const auto to = static_cast<std::uint8_t>(target);
    changed.AddIf(MoveSystem(md.m_MdcContacts, n, to) > 0, ModelTable::MdcContacts);
    MoveSystem(md.m_MdcShortCalls, n, to);
    MoveSystem(md.m_MdcStatus, n, to);
    return changed;
}

int MdcMessageKeyTarget(MdcMessageKind kind, int index)
{
    return (kind == MdcMessageKind::Short ? kMdcShortTargetBase : 0) + index + 1;
}

TableSet MdcMessageSwitched(CMachineData& md, MdcMessageKind kind, int index)
{
    int replacement = -1;
    for (int j = 0; j < kMdcMessages; ++j)
        if (j != index && MdcMessageInUse(md, kind, j)) {
            replacement = MdcMessageKeyTarget(kind, j);
            break;
        }
    const KeyUpkeep::KEY_CHANGE keys =
        KeyUpkeep::MoveKeysOfTarget(md.m_Keys, kMdcMessageKeyType, MdcMessageKeyTarget(kind, index), replacement);
    return TableSet{ModelTable::SignallingCalls} | keys.Tables();
}

TableSet DeleteMdcContact(CMachineData& md, int record)
{
    if (record < 0 || record >= kMdcContacts)
        return {};
    const std::uint16_t d = md.m_MdcContactIndex[record];
    Free(md.m_MdcContacts[record]);
    md.m_MdcContactIndex[record] = kNoPosition;
    if (d != kNoPosition)
        for (int k = 0; k < kMdcContacts; ++k)
            if (MdcContactInUse(md.m_MdcContacts[k]) && md.m_MdcContactIndex[k] != kNoPosition
                && md.m_MdcContactIndex[k] > d)
                --md.m_MdcContactIndex[k];
    return {ModelTable::MdcContacts};
}

} // namespace SignallingRefs
