#include "pages/pdt/PdtUpkeep.h"

#include "common/Globals.h"
#include "model/ModelCapabilities.h"
#include "model/ChannelRefs.h"
#include "pages/channels/ChannelUpkeep.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace PdtUpkeep {

namespace {

bool InUse(const PDT_GROUP_LIST_DATA& list) { return list.in_use == 0; }

// Removes every entry equal to value from a list of places ended by empty,
// moving the later ones up and filling the freed places with empty.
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

} // namespace

bool RemoveGroupMember(PDT_GROUP_LIST_DATA& list, int n)
{
    if (!InUse(list))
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

void RemoveFromPdtGroupLists(CMachineData& md, int n)
{
    for (PDT_GROUP_LIST_DATA& list : md.m_PdtRxGroupLists)
        RemoveGroupMember(list, n);
}

void CleanPdtGroupOrder(CMachineData& md)
{
    auto gone = [&md](std::uint8_t b) { return b >= 1 && b <= 32 && !InUse(md.m_PdtRxGroupLists[b - 1]); };
    RemoveWhere(md.m_PdtRxGroupOrder, gone, std::uint8_t{0xFF});
    const bool anyValid = std::any_of(std::begin(md.m_PdtRxGroupOrder), std::end(md.m_PdtRxGroupOrder),
                                      [](std::uint8_t b) { return b < 33; });
    if (anyValid)
        return;
    for (int k = 0; k < 32; ++k) {
        if (InUse(md.m_PdtRxGroupLists[k])) {
            md.m_PdtRxGroupOrder[0] = static_cast<std::uint8_t>(k + 1);
            return;
        }
    }
}

void RemoveFromCommonContacts(CMachineData& md, int n)
{
    PDT_COMMON_CONTACT_DATA empty;
    std::memset(&empty, 0xFF, sizeof empty);
    RemoveWhere(md.m_PdtCommonContacts, [n](const PDT_COMMON_CONTACT_DATA& e) { return e.contact_slot == n; },
                empty);
}

void ClearOneKeyCalls(CMachineData& md, int n)
{
    for (PDT_CALL_KEY_DATA& e : md.m_PdtBaseSettings.one_key_calls) {
        if (e.contact == n) {
            e.contact = 0;
            e.call_mode = 0;
            e.message = 0;
            e.number = 0;
        }
    }
}

void ClearCallKeys(CMachineData& md, int n)
{
    for (PDT_CALL_KEY_DATA& e : md.m_PdtBaseSettings.call_keys) {
        if (e.contact == n) {
            e.contact = 0;
            e.call_mode = 0;
            e.message = 0;
        }
    }
}

void RemoveFromMonitorGroups(CMachineData& md, int n)
{
    for (PDT_GROUP_LIST_DATA& group : md.m_PdtMonitorGroups)
        RemoveGroupMember(group, n);
}

bool IsNotLastListedContact(const CMachineData& md, int n)
{
    bool listed = false;
    bool other = false;
    for (const PDT_GROUP_LIST_DATA& list : md.m_PdtRxGroupLists) {
        if (!InUse(list))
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

void RemoveContactReferences(CMachineData& md, int n)
{
    RemoveFromPdtGroupLists(md, n);
    ChannelUpkeep::ReloadIfOpen(ChannelUpkeep::kGroupListPage);
    CleanPdtGroupOrder(md);
    ChannelUpkeep::ReloadIfOpen(kClusterListPage);
    ChannelRefs::RemoveFromZones(md, 8192 + n);
    NotifyModelChanges({ModelTable::Zones});
    RemoveFromCommonContacts(md, n);
    ChannelUpkeep::ReloadIfOpen(kCommonContactPage);
    ClearOneKeyCalls(md, n);
    ChannelUpkeep::ReloadIfOpen(kOneKeyCallPage);
    ClearCallKeys(md, n);
    ChannelUpkeep::ReloadIfOpen(kCallKeyPage);
    RemoveFromMonitorGroups(md, n);
    ChannelUpkeep::ReloadIfOpen(kMonitorGroupPage);
}

void RefreshDependentPages()
{
    ChannelUpkeep::ReloadIfOpen(ChannelUpkeep::kGroupListPage);
    ChannelUpkeep::ReloadIfOpen(kClusterListPage);
    ChannelUpkeep::ReloadIfOpen(kCommonContactPage);
    ChannelUpkeep::ReloadIfOpen(kMonitorGroupPage);
}

void RemoveMonitorGroupReferences(CMachineData& md, int n)
{
    for (PDT_GROUP_LIST_DATA& list : md.m_PdtRxGroupLists)
        RemoveGroupMember(list, 1024 + n);
    ChannelUpkeep::ReloadIfOpen(ChannelUpkeep::kGroupListPage);
    CleanPdtGroupOrder(md);
    ChannelUpkeep::ReloadIfOpen(kClusterListPage);
}

int MonitorGroupMemberLimit()
{
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    if (!caps.smallMonitorGroups)
        return 512;
    if (caps.smallMonitorGroupsBandException >= 0 && g_nRadioFreqNo == caps.smallMonitorGroupsBandException)
        return 512;
    return 16;
}

} // namespace PdtUpkeep
