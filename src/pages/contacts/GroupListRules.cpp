/*
 * Decides which entries a group list may take, how many may be added and how many places are read.
 * The functions keep no state and work from their arguments, so the page passes in model data,
 * band and sub-type. A candidate's value is exactly what the page stores as a member.
 */
#include "pages/contacts/GroupListRules.h"

#include "common/FixedText.h"

namespace GroupListRules {

namespace {

constexpr int kMonitorGroupsOffered = 8;

// Taking the array by reference passes its size along, so a name that fills the field without a
// terminator is still bounded.
template <std::size_t N>
std::u16string Text(const char16_t (&name)[N])
{
    return fixed_text::Text(name, fixed_text::End::ZeroOrFree);
}

} // namespace

// With groupListSmallOffBand = 2, band 1 gives 16 and band 2 the large limit, unless the kind is
// small anyway. A negative value switches the band rule off.
int MemberLimit(ListKind kind, const MODEL_CAPS_DATA& caps, int band)
{
    if (kind == ListKind::Dmr)
        return ContactRefs::kDmrListMembers;
    const bool small = kind == ListKind::Pdt ? caps.pdtGroupListSmall : caps.mptGroupListSmall;
    const bool smallOffBand = caps.groupListSmallOffBand >= 0 && band != caps.groupListSmallOffBand;
    return small || smallOffBand ? 16 : ContactRefs::kTrunkListMembers;
}

std::vector<CANDIDATE> Candidates(const CMachineData& md, ListKind kind, int subType)
{
    std::vector<CANDIDATE> out;
    switch (kind) {
    case ListKind::Dmr:
        for (int slot = 0; slot < ContactRefs::kContacts; ++slot) {
            const DIGITAL_CONTACT_DATA& c = md.m_DigitalContacts[slot];
            if (ContactRefs::ContactInUse(md, slot + 1)
                && (c.call_type == ContactRefs::kGroupCall || c.call_type == ContactRefs::kSpecialCall))
                out.push_back({Text(c.name), slot + 1});
        }
        break;
    case ListKind::Pdt: {
        const bool individualsToo = subType == 50 || subType == 52;
        for (int slot = 0; slot < 1024; ++slot) {
            const PDT_CONTACT_DATA& c = md.m_PdtContacts[slot];
            // The slot number only shows that the slot is used; the value comes from the position,
            // so slot 0 gives 1.
            if (c.slot_number < 1 || c.slot_number > 1024)
                continue;
            const bool group = c.call_type == 1 && c.number_form != 2;
            const bool individual = individualsToo && c.call_type == 0 && c.number_form == 0;
            if (group || individual)
                out.push_back({Text(c.name), slot + 1});
        }
        for (int g = 0; g < kMonitorGroupsOffered; ++g) {
            const PDT_GROUP_LIST_DATA& m = md.m_PdtMonitorGroups[g];
            // Group 3 gives 1027, above the contact values 1..1024, so the two ranges cannot
            // collide.
            if (m.in_use == 0 && m.list_number >= 1 && m.list_number <= 32)
                out.push_back({Text(m.name), ContactRefs::kMonitorGroupBase + g + 1});
        }
        break;
    }
    case ListKind::Mpt:
        // Here the value is the stored entry number, not the position in the table.
        for (const MPT_CONTACT_DATA& c : md.m_MptWork.contacts)
            if (c.entry_number >= 1 && c.entry_number <= 512 && (c.call_type == 0 || c.call_type == 1))
                out.push_back({Text(c.name), c.entry_number});
        break;
    }
    return out;
}

bool ListsSaved(ListKind kind, int subType)
{
    return kind == ListKind::Dmr || subType > 15;
}

// This can exceed MemberLimit: a longer stored list still loads whole, and only adding is blocked.
int StoredPlaces(ListKind kind)
{
    return kind == ListKind::Dmr ? ContactRefs::kDmrListMembers : ContactRefs::kTrunkListMembers;
}

} // namespace GroupListRules
