#include "model/TrunkingRefs.h"

#include "model/ChannelRefs.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace TrunkingRefs {

namespace {

// Removes every place for which `remove` holds from a list of places ended
// by empty, moving the later ones up and filling the freed places with
// empty. Answers how many went.
template <typename T, std::size_t N, typename Pred>
int RemoveWhere(T (&places)[N], Pred remove, const T& empty)
{
    int removed = 0;
    std::size_t out = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (remove(places[i])) {
            ++removed;
            continue;
        }
        if (out != i)
            places[out] = places[i];
        ++out;
    }
    for (; out < N; ++out)
        places[out] = empty;
    return removed;
}

// Removes every place equal to n; the freed places become 0xFFFF.
bool RemoveAllMembers(PDT_GROUP_LIST_DATA& list, int n)
{
    if (!IsListInUse(list))
        return false;
    auto* begin = std::begin(list.members);
    auto* end = std::end(list.members);
    auto* kept = std::remove(begin, end, static_cast<std::uint16_t>(n));
    const auto removed = static_cast<int>(end - kept);
    if (removed == 0)
        return false;
    std::fill(kept, end, std::uint16_t{0xFFFF});
    list.member_count = static_cast<std::uint16_t>(std::max(0, list.member_count - removed));
    if (list.member_count == 0)
        std::memset(&list, 0xFF, sizeof list);
    return true;
}

// The order loses the entries naming a list not in use; with no entry of
// 1..32 left, entry 0 names the first list in use.
bool CleanOrder(std::uint8_t (&order)[32], const PDT_GROUP_LIST_DATA (&lists)[32])
{
    std::uint8_t before[32];
    std::memcpy(before, order, sizeof before);
    auto gone = [&lists](std::uint8_t b) { return b >= 1 && b <= 32 && !IsListInUse(lists[b - 1]); };
    RemoveWhere(order, gone, std::uint8_t{0xFF});
    const bool anyValid = std::any_of(std::begin(order), std::end(order), [](std::uint8_t b) { return b >= 1 && b <= 32; });
    if (!anyValid) {
        for (int k = 0; k < 32; ++k) {
            if (IsListInUse(lists[k])) {
                order[0] = static_cast<std::uint8_t>(k + 1);
                break;
            }
        }
    }
    return std::memcmp(before, order, sizeof before) != 0;
}

} // namespace

bool RemoveGroupMember(PDT_GROUP_LIST_DATA& list, int n)
{
    if (!IsListInUse(list))
        return false;
    auto* begin = std::begin(list.members);
    auto* end = std::end(list.members);
    auto* it = std::find(begin, end, static_cast<std::uint16_t>(n));
    if (it == end)
        return false;
    std::move(it + 1, end, it);
    *(end - 1) = 0xFFFF;
    if (list.member_count > 0)
        --list.member_count;
    if (list.member_count == 0)
        std::memset(&list, 0xFF, sizeof list);
    return true;
}

bool RemoveFromPdtGroupLists(CMachineData& md, int n)
{
    bool changed = false;
    for (PDT_GROUP_LIST_DATA& list : md.m_PdtRxGroupLists)
        changed |= RemoveGroupMember(list, n);
    return changed;
}

bool CleanPdtGroupOrder(CMachineData& md)
{
    return CleanOrder(md.m_PdtRxGroupOrder, md.m_PdtRxGroupLists);
}

bool RemoveFromCommonContacts(CMachineData& md, int n)
{
    PDT_COMMON_CONTACT_DATA empty;
    std::memset(&empty, 0xFF, sizeof empty);
    return RemoveWhere(md.m_PdtCommonContacts, [n](const PDT_COMMON_CONTACT_DATA& e) { return e.contact_slot == n; },
                       empty) > 0;
}

bool ClearOneKeyCalls(CMachineData& md, int n)
{
    bool changed = false;
    for (PDT_CALL_KEY_DATA& e : md.m_PdtBaseSettings.one_key_calls) {
        if (e.contact == n) {
            changed |= e.call_mode != 0 || e.message != 0 || e.number != 0 || n != 0;
            e.contact = 0;
            e.call_mode = 0;
            e.message = 0;
            e.number = 0;
        }
    }
    return changed;
}

bool ClearCallKeys(CMachineData& md, int n)
{
    bool changed = false;
    for (PDT_CALL_KEY_DATA& e : md.m_PdtBaseSettings.call_keys) {
        if (e.contact == n) {
            changed |= e.call_mode != 0 || e.message != 0 || n != 0;
            e.contact = 0;
            e.call_mode = 0;
            e.message = 0;
        }
    }
    return changed;
}

bool RemoveFromMonitorGroups(CMachineData& md, int n)
{
    bool changed = false;
    for (PDT_GROUP_LIST_DATA& group : md.m_PdtMonitorGroups)
        changed |= RemoveGroupMember(group, n);
    return changed;
}

bool IsNotLastListedContact(const CMachineData& md, int n)
{
    bool listed = false;
    bool other = false;
    for (const PDT_GROUP_LIST_DATA& list : md.m_PdtRxGroupLists) {
        if (!IsListInUse(list))
            continue;
        for (std::uint16_t m : list.members) {
            if (m == n)
                listed = true;
            else if (m <= 1024)
                other = true;
        }
    }
    return !(listed && !other);
}

TableSet RemovePdtContactReferences(CMachineData& md, int n)
{
    TableSet changed;
    changed.AddIf(RemoveFromPdtGroupLists(md, n), ModelTable::TrunkGroupLists);
    changed.AddIf(CleanPdtGroupOrder(md), ModelTable::TrunkGroupLists);
    changed.AddIf(ChannelRefs::RemoveFromZones(md, 8192 + n), ModelTable::Zones);
    changed.AddIf(RemoveFromCommonContacts(md, n), ModelTable::PdtCommonContacts);
    changed.AddIf(ClearOneKeyCalls(md, n), ModelTable::PdtOneKeyCalls);
    changed.AddIf(ClearCallKeys(md, n), ModelTable::PdtCallKeys);
    changed.AddIf(RemoveFromMonitorGroups(md, n), ModelTable::PdtMonitorGroups);
    return changed;
}

TableSet DeletePdtContact(CMachineData& md, int n, const std::vector<std::uint8_t>& used)
{
    constexpr int kSlots = 1024;
    if (!IsContactSlot(n))
        return {};
    std::memset(&md.m_PdtContacts[n - 1], 0xFF, sizeof(PDT_CONTACT_DATA));
    const std::uint16_t row = md.m_PdtContactRows[n - 1];
    md.m_PdtContactRows[n - 1] = 0xFFFF;
    for (int k = 0; k < kSlots; ++k) {
        const bool inUse = k + 1 != n && static_cast<std::size_t>(k) < used.size() && used[k] != 0;
        if (inUse && md.m_PdtContactRows[k] != 0xFFFF && md.m_PdtContactRows[k] > row)
            --md.m_PdtContactRows[k];
    }
    return TableSet{ModelTable::PdtContacts} | RemovePdtContactReferences(md, n);
}

TableSet RemoveMonitorGroupReferences(CMachineData& md, int n)
{
    TableSet changed;
    bool lists = false;
    for (PDT_GROUP_LIST_DATA& list : md.m_PdtRxGroupLists)
        lists |= RemoveGroupMember(list, 1024 + n);
    changed.AddIf(lists, ModelTable::TrunkGroupLists);
    changed.AddIf(CleanPdtGroupOrder(md), ModelTable::TrunkGroupLists);
    return changed;
}

int MonitorGroupMemberLimit(bool smallMonitorGroups, int bandException, int band)
{
    if (!smallMonitorGroups)
        return 512;
    if (bandException >= 0 && band == bandException)
        return 512;
    return 16;
}

TableSet RemoveMptContactReferences(MPT_SYSTEM_DATA& sys, int n)
{
    constexpr int kContacts = 512;
    constexpr int kGroupCall = 0;
    TableSet changed;
    if (sys.parameters.group_contact + 1 == n) {
        for (int k = 0; k < kContacts; ++k) {
            const MPT_CONTACT_DATA& c = sys.contacts[k];
            const bool used = c.entry_number >= 1 && c.entry_number <= kContacts;
            if (k + 1 != n && used && c.call_type == kGroupCall) {
                sys.parameters.group_contact = static_cast<std::uint16_t>(k);
                changed.Add(ModelTable::MptPersonality);
                break;
            }
        }
    }
    bool lists = false;
    for (PDT_GROUP_LIST_DATA& list : sys.group_lists)
        lists |= RemoveAllMembers(list, n);
    changed.AddIf(lists, ModelTable::TrunkGroupLists);
    changed.AddIf(CleanOrder(sys.group_order, sys.group_lists), ModelTable::TrunkGroupLists);
    return changed;
}

} // namespace TrunkingRefs
