/*
 * Repairs the tables that refer to a digital contact or a receive group list once that contact is
 * deleted or changes its call type, or a list loses members. The contact table must already be in
 * its new state, because the repairs decide by what ContactInUse and the stored call types say
 * now. DeleteContact, and ApplyCallTypeChange for a former group contact, go through
 * ClearContactReferences, which visits leader priority, keys, status choices, emergency systems
 * and group lists in turn. A list that runs empty is cleared and its own references follow:
 * channels for DMR, the order list for PDT and MPT. Touched tables are gathered in a TableSet and
 * handed back to the caller.
 */
#include "model/ContactRefs.h"

#include "common/ByteOrder.h"
#include "model/ChannelRefs.h"
#include "model/KeyUpkeep.h"
#include "model/TrunkingRefs.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace ContactRefs {

namespace {

constexpr std::uint16_t kNone16 = 0xFFFF;

using byte_order::FillFF;

bool ChannelInUse(const CHANNEL_DATA& ch)
{
    return ch.number >= 1 && ch.number <= kChannelCapacity;
}

} // namespace

// Contact k sits in slot k - 1, and the slot counts as used when its entry_number lies in
// 1..kContacts. The range test on k comes first, so callers may pass 0, 0xFFFF or other stored
// values without indexing outside the table.
bool ContactInUse(const CMachineData& md, int k)
{
    if (k < 1 || k > kContacts)
        return false;
    const int n = md.m_DigitalContacts[k - 1].entry_number;
    return n >= 1 && n <= kContacts;
}

int LowestContactInUse(const CMachineData& md)
{
    for (int k = 1; k <= kContacts; ++k)
        if (ContactInUse(md, k))
            return k;
    return 0;
}

// False just when k is listed and no other contact number stands in any used list. The two
// findings may come from different lists: {5} and {5, 7} allow removing 5, while {5} and {5} do
// not. A k that is in no list gives true.
bool CanRemoveFromRxLists(const CMachineData& md, int k)
{
    bool found = false;
    bool other = false;
    for (const RX_GROUP_LIST_DATA& list : md.m_RxGroupLists) {
        if (list.unusedFlag != 0)
            continue;
        for (int i = 0; i < kDmrListMembers; ++i) {
            const int m = list.members[i];
            if (m == k)
                found = true;
            else if (m >= 1 && m <= kContacts)
                other = true;
            if (found && other)
                return true;
        }
    }
    return !found || other;
}

// The list number is 1-based, as channels store it, and 0 in the channel means no list. The count
// tells the caller whether the channel table changed.
int ClearRxListChannels(CMachineData& md, int list)
{
    int changed = 0;
    for (CHANNEL_DATA& ch : md.m_Channels) {
        if (ChannelInUse(ch) && ch.rxGroupListIndex == list) {
            ch.rxGroupListIndex = 0;
            ++changed;
        }
    }
    return changed;
}

TableSet RemoveFromRxLists(CMachineData& md, int k)
{
    TableSet changed;
    for (int index = 0; index < kGroupLists; ++index) {
        RX_GROUP_LIST_DATA& list = md.m_RxGroupLists[index];
        if (list.unusedFlag != 0)
            continue;
        bool removed = false;
        for (int i = 0; i < kDmrListMembers && !removed; ++i) {
            if (list.members[i] != k)
                continue;
            // Closes the gap so the members stay contiguous: 4, 9, 2 without 9 becomes 4, 2,
            // 0xFFFF, and the count goes from 3 to 2. The count is checked before the decrement so
            // that a stored 0 does not wrap.
            for (int j = i; j + 1 < kDmrListMembers; ++j)
                list.members[j] = list.members[j + 1];
            list.members[kDmrListMembers - 1] = kNone16;
            if (list.memberCount > 0)
                --list.memberCount;
            changed.Add(ModelTable::RxGroupLists);
            removed = true;
        }
        // An emptied list becomes an unused record, since 0xFF makes unusedFlag non-zero. Channels
        // that selected it must then drop it, or they would point at a free list; index + 1
        // converts the slot to the list number.
        if (removed && list.memberCount == 0) {
            FillFF(list);
            changed.AddIf(ClearRxListChannels(md, index + 1) > 0, ModelTable::DigitalChannels);
        }
    }
    return changed;
}

// Works on the emergency table in place and compares it with a copy taken beforehand, so the
// result reflects a real difference in the bytes, whichever step made it. The copy buffer holds 32
// records and must be at least as large as m_DigitalEmergency.
bool ApplyEmergencyRule(CMachineData& md, int k)
{
    const auto before = std::make_unique<EMERGENCY_SYSTEM_DATA[]>(32);
    std::memcpy(static_cast<void*>(before.get()), md.m_DigitalEmergency, sizeof md.m_DigitalEmergency);
    // The revert channels that call k, each handled once.
    std::set<int> channels;
    for (const EMERGENCY_SYSTEM_DATA& system : md.m_DigitalEmergency) {
        const int c = system.revertChannel;
        if (system.unusedFlag == 0 && c >= 1 && c <= kChannelCapacity && md.m_Channels[c - 1].contactIndex == k)
            channels.insert(c);
    }
    for (int c : channels)
        ChannelRefs::ApplyDigitalEmergencyRule(md, c);
    // When the search for a group-call channel comes back with 0xFFFF, used systems with revert
    // channel 0 are cleared as well.
    if (md.FindChannelByContactType(0, kGroupCall) == kNone16)
        for (EMERGENCY_SYSTEM_DATA& system : md.m_DigitalEmergency)
            if (system.unusedFlag == 0 && system.revertChannel == 0)
                FillFF(system);
    return std::memcmp(before.get(), md.m_DigitalEmergency, sizeof md.m_DigitalEmergency) != 0;
}

bool UpholdLeaderPriorityTarget(CMachineData& md)
{
    // Only a target naming a contact (1..512) can have lost it; the record of
    // a model without the leader priority call is left as it is.
    auto& target = md.m_LeaderPriorityCall.target;
    if (target < 1 || target > static_cast<std::uint32_t>(kContacts))
        return false;
    // The order of the tests matters: ContactInUse confirms the slot before its call type is read.
    // An unused contact, or one that is neither individual nor group, resets the target to 0,
    // which the range test above then leaves alone on later calls.
    const bool callable = ContactInUse(md, static_cast<int>(target))
                          && (md.m_DigitalContacts[target - 1].call_type == kIndividualCall
                              || md.m_DigitalContacts[target - 1].call_type == kGroupCall);
    if (callable)
        return false;
    target = 0;
    return true;
}

// Replaces a choice only when there is something to replace it with; with no contact or no message
// in the table the old value stays. Changes to contacts and to messages are both reported as
// StatusContacts.
TableSet UpholdStatusChoices(CMachineData& md)
{
    GENERAL_SETTINGS_DATA& gs = md.m_GeneralSettings;
    bool changed = false;
    const int lowest = LowestContactInUse(md);
    for (std::uint16_t* status : {&gs.status_contact_a, &gs.status_contact_b})
        if (!ContactInUse(md, *status) && lowest != 0 && *status != lowest) {
            *status = static_cast<std::uint16_t>(lowest);
            changed = true;
        }
    // The status messages by their numbers, in entry order.
    const auto messageInUse = [&md](int v) {
        if (v < 1 || v > 1024)
            return false;
        for (std::uint16_t number : md.m_DmrStatusNumbers)
            if (number == v)
                return true;
        return false;
    };
    // The fallback is the first valid entry, not the smallest number: entries 0xFFFF, 7, 3 give 7.
    int firstMessage = 0;
    for (std::uint16_t number : md.m_DmrStatusNumbers)
        if (number >= 1 && number <= 1024) {
            firstMessage = number;
            break;
        }
    for (std::uint16_t* message : {&gs.status_msg_a, &gs.status_msg_b})
        if (!messageInUse(*message) && firstMessage != 0) {
            *message = static_cast<std::uint16_t>(firstMessage);
            changed = true;
        }
    return changed ? TableSet{ModelTable::StatusContacts} : TableSet{};
}

// Leave selects how far the cleanup goes: Deleted also clears the channels' contact, and
// KeepStatus leaves the status contacts untouched. For a deletion the contact record must be
// cleared beforehand, or the in-use tests would still accept k.
TableSet ClearContactReferences(CMachineData& md, int k, Leave leave)
{
    TableSet changed;
    changed.AddIf(UpholdLeaderPriorityTarget(md), ModelTable::LeaderPriority);
    if (leave == Leave::Deleted) {
        for (CHANNEL_DATA& ch : md.m_Channels) {
            if (ChannelInUse(ch) && ch.contactIndex == k) {
                ch.contactIndex = 0;
                changed.Add(ModelTable::DigitalChannels);
            }
        }
    }
    changed |= KeyUpkeep::ClearKeysOfTarget(md.m_Keys, KeyUpkeep::kDigitalContactTarget, k).Tables();
    changed |= KeyUpkeep::UpholdContactKeys(md).Tables();
    if (leave != Leave::KeepStatus) {
        const int lowest = LowestContactInUse(md);
        for (std::uint16_t* status :
             {&md.m_GeneralSettings.status_contact_a, &md.m_GeneralSettings.status_contact_b}) {
            // After a type change k still exists and may itself be the lowest contact; the choice
            // then stays as it is.
            if (*status == k && lowest != 0 && lowest != k) {
                *status = static_cast<std::uint16_t>(lowest);
                changed.Add(ModelTable::StatusContacts);
            }
        }
    }
    changed.AddIf(ApplyEmergencyRule(md, k), ModelTable::DigitalEmergency);
    changed |= RemoveFromRxLists(md, k);
    changed |= ChannelRefs::UpholdDigitalRevertChannels(md);
    return changed;
}

// The record must already hold the new call type, because the Uphold steps read it there; the old
// type is known only from oldType.
TableSet ApplyCallTypeChange(CMachineData& md, int k, int oldType, Leave leave)
{
    TableSet changed;
    // A group contact no longer: it leaves what only a group may hold.
    if (oldType == kGroupCall)
        changed |= ClearContactReferences(md, k, leave == Leave::Deleted ? Leave::TypeChanged : leave);
    changed.AddIf(UpholdLeaderPriorityTarget(md), ModelTable::LeaderPriority);
    if (oldType == kGroupCall || oldType == kSpecialCall)
        changed |= RemoveFromRxLists(md, k);
    // A special-call contact is no key's target: nothing else follows it.
    if (oldType != kSpecialCall) {
        changed |= KeyUpkeep::ClearKeysOfTarget(md.m_Keys, KeyUpkeep::kDigitalContactTarget, k, oldType + 1).Tables();
        // The keys calling the contact in a mode its new type does not
        // answer, and a mode the last contact of its old type took with it.
        changed |= KeyUpkeep::UpholdContactKeys(md).Tables();
        changed.AddIf(ApplyEmergencyRule(md, k), ModelTable::DigitalEmergency);
    }
    changed |= ChannelRefs::UpholdDigitalRevertChannels(md);
    return changed;
}

TableSet DeleteContact(CMachineData& md, int k)
{
    if (!ContactInUse(md, k))
        return {};
    // The position has to be read before the index entry is overwritten.
    const int position = md.m_DigitalContactIndex[k - 1];
    FillFF(md.m_DigitalContacts[k - 1]);
    md.m_DigitalContactIndex[k - 1] = kNone16;
    // Closes the gap in the display order: with position 3 deleted, 4 and 5 become 3 and 4. If the
    // contact had no position (0xFFFF), no value is greater and nothing moves.
    for (int slot = 0; slot < kContacts; ++slot) {
        std::uint16_t& p = md.m_DigitalContactIndex[slot];
        if (ContactInUse(md, slot + 1) && p != kNone16 && p > position)
            --p;
    }
    return TableSet{ModelTable::DigitalContacts} | ClearContactReferences(md, k, Leave::Deleted);
}

// DMR lists use a different record type, so that kind yields a null pointer and callers must
// branch on it first.
PDT_GROUP_LIST_DATA* TrunkLists(CMachineData& md, ListKind kind)
{
    if (kind == ListKind::Pdt)
        return md.m_PdtRxGroupLists;
    if (kind == ListKind::Mpt)
        return md.m_MptWork.group_lists;
    return nullptr;
}

std::uint8_t* OrderList(CMachineData& md, ListKind kind)
{
    if (kind == ListKind::Pdt)
        return md.m_PdtRxGroupOrder;
    if (kind == ListKind::Mpt)
        return md.m_MptWork.group_order;
    return nullptr;
}

bool GroupListInUse(const CMachineData& md, ListKind kind, int index)
{
    if (index < 0 || index >= kGroupLists)
        return false;
    // Zero marks a used list in all three tables, including those whose flag is named in_use;
    // filling a record with 0xFF therefore frees it.
    switch (kind) {
    case ListKind::Dmr:
        return md.m_RxGroupLists[index].unusedFlag == 0;
    case ListKind::Pdt:
        return md.m_PdtRxGroupLists[index].in_use == 0;
    case ListKind::Mpt:
        return md.m_MptWork.group_lists[index].in_use == 0;
    }
    return false;
}

// Removes every occurrence of list. The value must not be 0xFF, because the fill at the end would
// match again and the loop would not finish.
bool RemoveFromOrderList(std::uint8_t (&order)[32], int list, int lowestInUse)
{
    bool changed = false;
    for (int i = 0; i < 32;) {
        if (order[i] != list) {
            ++i;
            continue;
        }
        // The index i stays put after a shift, since the next value has moved into it: 2, 5, 5, 1
        // without 5 becomes 2, 1, 0xFF, 0xFF.
        for (int j = i; j + 1 < 32; ++j)
            order[j] = order[j + 1];
        order[31] = 0xFF;
        changed = true;
    }
    bool anyNumber = false;
    for (std::uint8_t v : order)
        anyNumber = anyNumber || (v >= 1 && v <= 32);
    // An order list left without a number from 1 to 32 gets the lowest used list in its first
    // place; with lowestInUse 0 it stays empty.
    if (!anyNumber && lowestInUse >= 1 && lowestInUse <= 32) {
        order[0] = static_cast<std::uint8_t>(lowestInUse);
        changed = true;
    }
    return changed;
}

// For PDT and MPT the list's record must be cleared before the call, otherwise it could be picked
// as its own replacement.
TableSet ClearListReferences(CMachineData& md, ListKind kind, int list)
{
    TableSet changed;
    if (kind == ListKind::Dmr) {
        changed.AddIf(ClearRxListChannels(md, list) > 0, ModelTable::DigitalChannels);
        return changed;
    }
    int lowest = 0;
    for (int i = 0; i < kGroupLists && lowest == 0; ++i)
        if (GroupListInUse(md, kind, i))
            lowest = i + 1;
    // A reference keeps the array type with its 32 entries, which RemoveFromOrderList requires and
    // the pointer from OrderList would lose.
    auto& order = kind == ListKind::Pdt ? md.m_PdtRxGroupOrder : md.m_MptWork.group_order;
    changed.AddIf(RemoveFromOrderList(order, list, lowest), ModelTable::TrunkGroupLists);
    return changed;
}

// The subType matters for PDT contacts only. PDT values beyond kMonitorGroupBase name monitor
// groups 1 to 8, and MPT contacts are found by their entry_number rather than by slot.
bool IsListCandidate(const CMachineData& md, ListKind kind, int subType, int v)
{
    switch (kind) {
    case ListKind::Dmr:
        return ContactInUse(md, v)
               && (md.m_DigitalContacts[v - 1].call_type == kGroupCall || md.m_DigitalContacts[v - 1].call_type == kSpecialCall);
    case ListKind::Pdt: {
        constexpr int kMonitorGroupsOffered = 8;
        if (v >= 1 && v <= 1024)
            return TrunkingRefs::ListsTakeContact(md.m_PdtContacts[v - 1], subType);
        const int g = v - kMonitorGroupBase;
        if (g < 1 || g > kMonitorGroupsOffered)
            return false;
        const PDT_GROUP_LIST_DATA& m = md.m_PdtMonitorGroups[g - 1];
        return m.in_use == 0 && m.list_number >= 1 && m.list_number <= 32;
    }
    case ListKind::Mpt:
        for (const MPT_CONTACT_DATA& c : md.m_MptWork.contacts)
            if (c.entry_number == v && v >= 1 && v <= 512 && (c.call_type == 0 || c.call_type == 1))
                return true;
        return false;
    }
    return false;
}

TableSet UpholdGroupLists(CMachineData& md, ListKind kind, int subType)
{
    TableSet changed;
    const int places = kind == ListKind::Dmr ? kDmrListMembers : kTrunkListMembers;
    // The candidate test of each value, looked up once.
    std::vector<signed char> candidate(0x10000, -1);
    const auto isCandidate = [&](std::uint16_t v) {
        signed char& known = candidate[v];
        if (known < 0)
            known = IsListCandidate(md, kind, subType, v) ? 1 : 0;
        return known == 1;
    };
    for (int index = 0; index < kGroupLists; ++index) {
        if (!GroupListInUse(md, kind, index))
            continue;
        std::uint16_t* members = kind == ListKind::Dmr ? md.m_RxGroupLists[index].members
                                                       : TrunkLists(md, kind)[index].members;
        std::vector<std::uint16_t> kept;
        bool dropped = false;
        for (int i = 0; i < places; ++i) {
            const std::uint16_t v = members[i];
            // Gaps are skipped without counting as a loss, so a list that merely has gaps is not
            // rewritten.
            if (v == kNone16)
                continue;
            // Keeps the first of equal values in their original order. With 7 valid and 900 not,
            // the members 7, 900, 7 shrink to 7 with a count of 1.
            if (isCandidate(v) && std::find(kept.begin(), kept.end(), v) == kept.end())
                kept.push_back(v);
            else
                dropped = true;
        }
        if (!dropped)
            continue;
        changed.Add(ListTable(kind));
        // The record is cleared before its references, so the search for a replacement list passes
        // over it.
        if (kept.empty()) {
            if (kind == ListKind::Dmr)
                FillFF(md.m_RxGroupLists[index]);
            else
                FillFF(TrunkLists(md, kind)[index]);
            changed |= ClearListReferences(md, kind, index + 1);
            continue;
        }
        std::fill(members, members + places, kNone16);
        std::copy(kept.begin(), kept.end(), members);
        const auto count = static_cast<std::uint16_t>(kept.size());
        if (kind == ListKind::Dmr)
            md.m_RxGroupLists[index].memberCount = count;
        else
            TrunkLists(md, kind)[index].member_count = count;
    }
    return changed;
}

} // namespace ContactRefs
