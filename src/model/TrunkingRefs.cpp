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

// False only when n is a member of a list in use and no list in use holds
// another member naming a contact (1..lastContact; monitor groups and empty
// places do not count): the last listed contact stays in the lists.
bool MayLeaveLists(const PDT_GROUP_LIST_DATA (&lists)[32], int n, int lastContact)
{
    bool listed = false;
    bool other = false;
    for (const PDT_GROUP_LIST_DATA& list : lists) {
        if (!IsListInUse(list))
            continue;
        for (std::uint16_t m : list.members) {
            if (m == n)
                listed = true;
            else if (m <= lastContact)
                other = true;
        }
    }
    return !listed || other;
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

TableSet ClearEntriesSendingMessage(CMachineData& md, int mode, int n)
{
    const auto clear = [mode, n](auto& entries) {
        bool changed = false;
        for (PDT_CALL_KEY_DATA& e : entries)
            if (e.call_mode == mode && e.message == n && n != 0) {
                e.message = 0;
                changed = true;
            }
        return changed;
    };
    TableSet changed;
    changed.AddIf(clear(md.m_PdtBaseSettings.call_keys), ModelTable::PdtCallKeys);
    changed.AddIf(clear(md.m_PdtBaseSettings.one_key_calls), ModelTable::PdtOneKeyCalls);
    return changed;
}

bool RemoveFromMonitorGroups(CMachineData& md, int n)
{
    bool changed = false;
    for (PDT_GROUP_LIST_DATA& group : md.m_PdtMonitorGroups)
        changed |= RemoveGroupMember(group, n);
    return changed;
}

namespace {

// n leaves every monitor group; a group it leaves empty goes out of use and
// leaves the PDT group lists (RemoveMonitorGroupReferences).
TableSet LeaveMonitorGroups(CMachineData& md, int n)
{
    TableSet changed;
    for (int g = 0; g < static_cast<int>(std::size(md.m_PdtMonitorGroups)); ++g) {
        PDT_GROUP_LIST_DATA& group = md.m_PdtMonitorGroups[g];
        const bool wasInUse = IsListInUse(group);
        bool left = false;
        while (RemoveGroupMember(group, n))
            left = true;
        if (!left)
            continue;
        changed.Add(ModelTable::PdtMonitorGroups);
        if (wasInUse && !IsListInUse(group))
            changed |= RemoveMonitorGroupReferences(md, g + 1);
    }
    return changed;
}

} // namespace

bool ListsTakeContact(const PDT_CONTACT_DATA& c, int subType)
{
    if (!IsUsedContact(c))
        return false;
    const bool individualsToo = subType == 50 || subType == 52;
    return (c.call_type == 1 && c.number_form != 2) || (individualsToo && c.call_type == 0 && c.number_form == 0);
}

bool GroupsTakeContact(const PDT_CONTACT_DATA& c)
{
    return IsUsedContact(c) && c.call_type == 1 && c.number_form != 2;
}

TableSet UpholdEditedPdtContact(CMachineData& md, int n, int subType)
{
    if (!IsContactSlot(n))
        return {};
    const PDT_CONTACT_DATA& c = md.m_PdtContacts[n - 1];
    if (!IsUsedContact(c))
        return RemovePdtContactReferences(md, n);
    TableSet changed;
    if (!ListsTakeContact(c, subType)) {
        bool left = false;
        while (RemoveFromPdtGroupLists(md, n))
            left = true;
        changed.AddIf(left, ModelTable::TrunkGroupLists);
        changed.AddIf(CleanPdtGroupOrder(md), ModelTable::TrunkGroupLists);
    }
    if (!GroupsTakeContact(c)) {
        changed.AddIf(RemoveFromCommonContacts(md, n), ModelTable::PdtCommonContacts);
        changed |= LeaveMonitorGroups(md, n);
    }
    return changed;
}

bool IsNotLastListedContact(const CMachineData& md, int n)
{
    return MayLeaveLists(md.m_PdtRxGroupLists, n, 1024);
}

bool PdtContactMayLeaveLists(const CMachineData& md, int n, const PDT_CONTACT_DATA& before,
                             const PDT_CONTACT_DATA& after, int subType)
{
    return !ListsTakeContact(before, subType) || ListsTakeContact(after, subType) || IsNotLastListedContact(md, n);
}

TableSet RemovePdtContactReferences(CMachineData& md, int n)
{
    TableSet changed;
    changed.AddIf(RemoveFromPdtGroupLists(md, n), ModelTable::TrunkGroupLists);
    changed.AddIf(CleanPdtGroupOrder(md), ModelTable::TrunkGroupLists);
    changed |= ChannelRefs::RemoveFromZones(md, 8192 + n);
    changed.AddIf(RemoveFromCommonContacts(md, n), ModelTable::PdtCommonContacts);
    changed.AddIf(ClearOneKeyCalls(md, n), ModelTable::PdtOneKeyCalls);
    changed.AddIf(ClearCallKeys(md, n), ModelTable::PdtCallKeys);
    changed |= LeaveMonitorGroups(md, n);
    return changed;
}

TableSet StorePdtContacts(CMachineData& md, const std::vector<PDT_CONTACT_DATA>& work, int n, int subType)
{
    constexpr std::size_t kContacts = sizeof md.m_PdtContacts / sizeof md.m_PdtContacts[0];
    if (work.size() != kContacts)
        return {};
    const PDT_CONTACT_DATA before = IsContactSlot(n) ? md.m_PdtContacts[n - 1] : PDT_CONTACT_DATA{};
    std::memcpy(md.m_PdtContacts, work.data(), sizeof md.m_PdtContacts);
    TableSet changed{ModelTable::PdtContacts};
    if (!IsContactSlot(n) || std::memcmp(&before, &md.m_PdtContacts[n - 1], sizeof before) == 0)
        return changed;
    const auto unlisted = [](const PDT_CONTACT_DATA& c) {
        return IsUsedContact(c) && c.call_type == 1 && c.number_form == 2;
    };
    if (unlisted(md.m_PdtContacts[n - 1]) && !unlisted(before))
        changed |= RemovePdtContactReferences(md, n);
    return changed | UpholdEditedPdtContact(md, n, subType);
}

TableSet UpholdPdtContactReferences(CMachineData& md, int subType)
{
    std::vector<bool> named(1025, false);
    const auto name = [&named](int n) {
        if (IsContactSlot(n))
            named[static_cast<std::size_t>(n)] = true;
    };
    for (const PDT_GROUP_LIST_DATA& list : md.m_PdtRxGroupLists)
        if (IsListInUse(list))
            for (std::uint16_t m : list.members)
                name(m);
    for (const PDT_GROUP_LIST_DATA& group : md.m_PdtMonitorGroups)
        if (IsListInUse(group))
            for (std::uint16_t m : group.members)
                name(m);
    for (const PDT_COMMON_CONTACT_DATA& e : md.m_PdtCommonContacts)
        name(e.contact_slot);
    for (const PDT_CALL_KEY_DATA& e : md.m_PdtBaseSettings.call_keys)
        name(e.contact);
    for (const PDT_CALL_KEY_DATA& e : md.m_PdtBaseSettings.one_key_calls)
        name(e.contact);
    for (const ZONE_DATA& zone : md.m_Zones)
        if (zone.in_use == 0)
            for (std::uint16_t m : zone.members)
                if (m > 8192)
                    name(m - 8192);
    TableSet changed;
    for (int n = 1; n <= 1024; ++n)
        if (named[static_cast<std::size_t>(n)])
            changed |= UpholdEditedPdtContact(md, n, subType);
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

namespace {

constexpr int kMptContacts = 512;
constexpr int kMptGroupCall = 0;

bool MptContactUsed(const MPT_CONTACT_DATA& c)
{
    return c.entry_number >= 1 && c.entry_number <= kMptContacts;
}

// The contact as the contact page shows it (RepairMptContact): a type
// above 6 is a group, a group's option above 2 is option 0.
MPT_CONTACT_DATA AsShown(const MPT_CONTACT_DATA& c, bool dialScheme)
{
    MPT_CONTACT_DATA shown = c;
    if (MptContactUsed(shown))
        RepairMptContact(shown, dialScheme);
    return shown;
}

// The chosen group contact, when it is n, moves to the first other group
// contact in use, or to none (0xFFFF) without one, as the personality page
// shows it.
bool MoveChosenGroupContact(MPT_SYSTEM_DATA& sys, int n)
{
    if (sys.parameters.group_contact + 1 != n)
        return false;
    std::uint16_t moved = 0xFFFF;
    for (int k = 0; k < kMptContacts; ++k) {
        const MPT_CONTACT_DATA& c = sys.contacts[k];
        if (k + 1 != n && MptContactUsed(c) && c.call_type == kMptGroupCall) {
            moved = static_cast<std::uint16_t>(k);
            break;
        }
    }
    sys.parameters.group_contact = moved;
    return true;
}

// A list in use keeps the members `take` holds, each once, in their order
// (the places after them 0xFFFF, the count theirs); a list left without one
// becomes all 0xFF. Answers whether a byte changed.
template <typename Take>
bool KeepCandidates(PDT_GROUP_LIST_DATA& list, Take take)
{
    if (!IsListInUse(list))
        return false;
    std::vector<std::uint16_t> kept;
    bool dropped = false;
    for (std::uint16_t v : list.members) {
        if (v == 0xFFFF)
            continue;
        if (take(v) && std::find(kept.begin(), kept.end(), v) == kept.end())
            kept.push_back(v);
        else
            dropped = true;
    }
    if (kept.empty()) {
        std::memset(&list, 0xFF, sizeof list);
        return true;
    }
    if (!dropped)
        return false;
    std::fill(std::begin(list.members), std::end(list.members), std::uint16_t{0xFFFF});
    std::copy(kept.begin(), kept.end(), list.members);
    list.member_count = static_cast<std::uint16_t>(kept.size());
    return true;
}

// A system keeps a group list in use while a contact may be a member: one
// left without any takes the list a file's loader would give it (list 1 of
// the default name), naming the first contact a list takes, so that the file
// saved reads back as it is and the list page keeps what it shows.
bool KeepAnMptList(MPT_SYSTEM_DATA& sys)
{
    if (std::any_of(std::begin(sys.group_lists), std::end(sys.group_lists),
                    [](const PDT_GROUP_LIST_DATA& list) { return IsListInUse(list); }))
        return false;
    const auto first = std::find_if(std::begin(sys.contacts), std::end(sys.contacts), MptListsTakeContact);
    if (first == std::end(sys.contacts))
        return false;
    CMachineData::DefaultMptGroupLists(sys.group_lists);
    sys.group_lists[0].members[0] = first->entry_number;
    return true;
}

} // namespace

TableSet MakeMptContactsAnew(CMachineData& md)
{
    md.SetDefaultMptContacts();
    return TableSet{ModelTable::MptContacts} | UpholdMptContactReferences(md.m_MptWork);
}

TableSet UpholdMptContactReferences(MPT_SYSTEM_DATA& sys)
{
    TableSet changed;
    // The chosen group contact: a group contact in use, else the first one,
    // else none.
    const std::uint16_t chosen = sys.parameters.group_contact;
    const bool chosenIsGroup = chosen < kMptContacts && MptContactUsed(sys.contacts[chosen])
                               && sys.contacts[chosen].call_type == kMptGroupCall;
    if (!chosenIsGroup) {
        std::uint16_t first = 0xFFFF;
        for (int k = 0; k < kMptContacts && first == 0xFFFF; ++k)
            if (MptContactUsed(sys.contacts[k]) && sys.contacts[k].call_type == kMptGroupCall)
                first = static_cast<std::uint16_t>(k);
        if (first != chosen) {
            sys.parameters.group_contact = first;
            changed.Add(ModelTable::MptPersonality);
        }
    }
    // The lists take the contacts in use of call type 0 or 1, by entry
    // number, each once.
    std::vector<bool> candidate(kMptContacts + 1, false);
    for (const MPT_CONTACT_DATA& c : sys.contacts)
        if (MptListsTakeContact(c))
            candidate[c.entry_number] = true;
    bool lists = false;
    for (PDT_GROUP_LIST_DATA& list : sys.group_lists)
        lists |= KeepCandidates(list, [&candidate](int v) { return v >= 1 && v <= kMptContacts && candidate[v]; });
    lists |= KeepAnMptList(sys);
    changed.AddIf(lists, ModelTable::TrunkGroupLists);
    changed.AddIf(CleanOrder(sys.group_order, sys.group_lists), ModelTable::TrunkGroupLists);
    return changed;
}

bool RepairMptContact(MPT_CONTACT_DATA& c, bool dialScheme)
{
    bool changed = false;
    if (c.call_type > 6) {
        c.call_type = kMptGroupCall;
        changed = true;
    }
    std::uint8_t& option = dialScheme ? c.number[3] : c.number[4];
    if (c.call_type == kMptGroupCall && option > 2) {
        option = 0;
        changed = true;
    }
    // The bytes of the number area without a field under the scheme are
    // 0xFF, as the contact page writes the record whole from its row: a
    // contact made under the other scheme (a pasted template's) keeps only
    // the fields this scheme reads.
    std::uint8_t kept[sizeof c.number];
    std::fill(std::begin(kept), std::end(kept), std::uint8_t{0xFF});
    const auto keep = [&](std::size_t from, std::size_t count) { std::copy_n(c.number + from, count, kept + from); };
    if (c.call_type <= 2) {
        keep(0, dialScheme ? 3 : 4);            // prefix, fleet
        keep(dialScheme ? 4 : 6, 2);            // member
        if (c.call_type == kMptGroupCall)
            keep(dialScheme ? 3 : 4, 1);        // group option
    } else if (c.call_type == 3 || c.call_type == 4) {
        const auto* end = std::find(std::begin(c.number), std::end(c.number) - 1, std::uint8_t{0});
        if (*end != 0)
            return changed;  // no terminated text: left as it is
        keep(0, static_cast<std::size_t>(end - c.number) + 1);
    } else {
        keep(0, 2);
    }
    if (std::memcmp(kept, c.number, sizeof kept) != 0) {
        std::memcpy(c.number, kept, sizeof kept);
        changed = true;
    }
    return changed;
}

TableSet UpholdMptContacts(MPT_SYSTEM_DATA& sys)
{
    const bool dialScheme = sys.numbering.scheme_selector != 1;
    bool contacts = false;
    for (MPT_CONTACT_DATA& c : sys.contacts)
        if (MptContactUsed(c))
            contacts |= RepairMptContact(c, dialScheme);
    TableSet changed = UpholdMptContactReferences(sys);
    changed.AddIf(contacts, ModelTable::MptContacts);
    return changed;
}

TableSet RemoveMptContactReferences(MPT_SYSTEM_DATA& sys, int n)
{
    TableSet changed;
    changed.AddIf(MoveChosenGroupContact(sys, n), ModelTable::MptPersonality);
    bool lists = false;
    for (PDT_GROUP_LIST_DATA& list : sys.group_lists)
        lists |= RemoveAllMembers(list, n);
    lists |= lists && KeepAnMptList(sys);
    changed.AddIf(lists, ModelTable::TrunkGroupLists);
    changed.AddIf(CleanOrder(sys.group_order, sys.group_lists), ModelTable::TrunkGroupLists);
    return changed;
}

bool MptListsTakeContact(const MPT_CONTACT_DATA& c)
{
    return MptContactUsed(c) && (c.call_type == kMptGroupCall || c.call_type == 1);
}

bool MptContactMayLeaveLists(const MPT_SYSTEM_DATA& sys, int n)
{
    if (n < 1 || n > kMptContacts)
        return true;
    const MPT_CONTACT_DATA shown = AsShown(sys.contacts[n - 1], sys.numbering.scheme_selector != 1);
    return !MptListsTakeContact(shown) || MayLeaveLists(sys.group_lists, n, kMptContacts);
}

MPT_CONTACT_EDIT StoreMptContact(MPT_SYSTEM_DATA& sys, int n, const MPT_CONTACT_DATA& record)
{
    MPT_CONTACT_EDIT edit;
    if (n < 1 || n > kMptContacts)
        return edit;
    MPT_CONTACT_DATA& stored = sys.contacts[n - 1];
    if (std::memcmp(&stored, &record, sizeof record) == 0)
        return edit;
    // What the page showed of the contact before.
    const bool dialScheme = sys.numbering.scheme_selector != 1;
    const std::size_t option = dialScheme ? 3 : 4;
    const MPT_CONTACT_DATA shown = AsShown(stored, dialScheme);
    const bool isGroup = MptContactUsed(record) && record.call_type == kMptGroupCall;
    const auto broadcast = [option](const MPT_CONTACT_DATA& c) {
        return MptContactUsed(c) && c.call_type == kMptGroupCall && c.number[option] == 2;
    };
    // A contact of a type the lists take leaves them as another type, or as
    // a group of the broadcast option.
    const bool leaves =
        MptListsTakeContact(shown) && (!MptListsTakeContact(record) || (broadcast(record) && !broadcast(shown)));
    if (leaves && !MptContactMayLeaveLists(sys, n)) {
        edit.refused = true;
        return edit;
    }
    stored = record;
    edit.changed.Add(ModelTable::MptContacts);
    if (leaves)
        edit.changed |= RemoveMptContactReferences(sys, n);
    if (shown.call_type != record.call_type || (isGroup && shown.number[option] != record.number[option]))
        edit.changed |= UpholdMptContactReferences(sys);
    return edit;
}

MPT_CONTACT_EDIT DeleteMptContact(MPT_SYSTEM_DATA& sys, int n)
{
    MPT_CONTACT_EDIT edit;
    if (n < 1 || n > kMptContacts)
        return edit;
    if (!MptContactMayLeaveLists(sys, n)) {
        edit.refused = true;
        return edit;
    }
    std::memset(&sys.contacts[n - 1], 0xFF, sizeof sys.contacts[n - 1]);
    edit.changed = TableSet{ModelTable::MptContacts} | RemoveMptContactReferences(sys, n);
    return edit;
}

} // namespace TrunkingRefs
