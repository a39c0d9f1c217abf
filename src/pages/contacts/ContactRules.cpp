/*
 * Answers questions about the contact table without changing it: which name or id is free, which
 * call types can be offered and whether a typed text stands. The scans cover 512 slots and skip
 * the unused ones. Slots count from 0 and contacts from 1, so a contact to be left out is compared
 * with slot + 1.
 */
#include "pages/contacts/ContactRules.h"

#include "common/FixedText.h"
#include "common/LangText.h"
#include "pages/base/NameChecks.h"
#include "model/ContactRefs.h"

namespace ContactRules {

namespace CU = ContactRefs;

int CallTypeTextId(int code)
{
    for (const FIELD_ENTRY& e : FieldFacts<&DIGITAL_CONTACT_DATA::call_type>().entries)
        if (e.value == code)
            return e.textId;
    return 0;
}

int CallTypeOfTextId(int textId)
{
    for (const FIELD_ENTRY& e : FieldFacts<&DIGITAL_CONTACT_DATA::call_type>().entries)
        if (e.textId == textId)
            return static_cast<int>(e.value);
    return -1;
}

std::u16string NameOf(const DIGITAL_CONTACT_DATA& contact)
{
    return fixed_text::Text(contact.name, fixed_text::End::ZeroOrFree);
}

std::u16string DefaultName(const CONTACT_TABLE& table)
{
    static constexpr std::u16string_view kPrefix = u"Group ";
    // Has 513 flags so that numbers 1 to 512 index it directly; flag 0 stays unused.
    std::vector<bool> blocked(513, false);
    for (int slot = 0; slot < 512; ++slot) {
        if (!table.Used(slot))
            continue;
        const std::u16string name = NameOf(table.contacts[slot]);
        if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0)
            continue;
        long value = 0;
        bool digits = true;
        for (std::size_t i = kPrefix.size(); i < name.size() && digits; ++i) {
            // Growth stops once the value passes 512, so a long run of digits cannot overflow.
            // "Group 0005" reads as 5 and blocks 5, while "Group 5130" stops at 513 and blocks
            // nothing.
            if (name[i] < u'0' || name[i] > u'9')
                digits = false;
            else if (value <= 512)
                value = value * 10 + (name[i] - u'0');
        }
        if (digits && value >= 1 && value <= 512)
            blocked[static_cast<std::size_t>(value)] = true;
    }
    int n = 1;
    while (n < 512 && blocked[static_cast<std::size_t>(n)])
        ++n;
    const std::string digits = std::to_string(n);
    return std::u16string(kPrefix) + std::u16string(digits.begin(), digits.end());
}

bool IsDuplicateId(const CONTACT_TABLE& table, std::uint32_t id, int type, int exclude)
{
    for (int slot = 0; slot < 512; ++slot) {
        if (!table.Used(slot) || slot + 1 == exclude)
            continue;
        const DIGITAL_CONTACT_DATA& c = table.contacts[slot];
        if (c.call_id == id && c.call_type == type)
            return true;
    }
    return false;
}

std::uint32_t NextFreeId(const CONTACT_TABLE& table, int type, int exclude, std::optional<std::uint32_t> base)
{
    // A special id must be unique among all contacts in use, so this search compares ids alone and
    // ignores the call type.
    if (type == CU::kSpecialCall) {
        for (int i = 0; i < CU::kSpecialIds; ++i) {
            const std::uint32_t id = CU::kFirstSpecialId + static_cast<std::uint32_t>(i);
            bool held = false;
            for (int slot = 0; slot < 512 && !held; ++slot)
                held = table.Used(slot) && slot + 1 != exclude && table.contacts[slot].call_id == id;
            if (!held)
                return id;
        }
        return 0;
    }
    // With base 100 the answer is 101, unless a contact of the same type already has 101; then the
    // search restarts at 1.
    if (base && (*base < CU::kHighestGroupId || *base > CU::kAllCallId)
        && !IsDuplicateId(table, *base + 1, type, exclude))
        return *base + 1;
    for (std::uint32_t n = 1; n <= 512; ++n)
        if (!IsDuplicateId(table, n, type, exclude))
            return n;
    return 513;
}

std::vector<int> OfferedCallTypes(const CONTACT_TABLE& table, int k, bool specialCallModel)
{
    std::vector<int> types{CU::kIndividualCall, CU::kGroupCall};
    bool otherAllCall = false;
    for (int slot = 0; slot < 512 && !otherAllCall; ++slot)
        otherAllCall = table.Used(slot) && slot + 1 != k && table.contacts[slot].call_type == CU::kAllCall;
    if (!otherAllCall)
        types.push_back(CU::kAllCall);
    if (specialCallModel)
        types.push_back(CU::kSpecialCall);
    return types;
}

// The comparison is exact, so names that differ only in case both stand. The row number serves
// only the duplicate message.
std::u16string CheckName(const CONTACT_TABLE& table, int k, int row, std::u16string_view name)
{
    if (name.empty())
        return CLangText::GetLangString(80029);
    for (int slot = 0; slot < 512; ++slot)
        if (table.Used(slot) && slot + 1 != k && NameOf(table.contacts[slot]) == name)
            return DuplicateRowMessage(row);
    return {};
}

int CheckIdText(const CONTACT_TABLE& table, int k, int type, std::u16string_view text)
{
    if (text.empty())
        return 80032;
    std::uint64_t v = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return 3603;
        // The value is at most 0xFFFFFFFF before each step, so the 64-bit product cannot overflow;
        // 4294967296 is refused at its last digit.
        v = v * 10 + static_cast<std::uint64_t>(c - u'0');
        if (v > 0xFFFFFFFFull)
            return 3603;
    }
    // Special call is exempt from the upper limit because its ids are not bound by the highest
    // group id; zero is refused for every type.
    if (v == 0 || (v > CU::kHighestGroupId && type != CU::kSpecialCall))
        return 3603;
    if (IsDuplicateId(table, static_cast<std::uint32_t>(v), type, k))
        return 3604;
    return 0;
}

} // namespace ContactRules
