/*
 * Splits decimal id text into prefix, fleet and ident, and from these settles a contact's call
 * type, the next group number and whether a typed id stands. Results depend only on the arguments:
 * which ids are taken is asked through the caller's IdShown callback or the contact table.
 * DigitsAt does the reading under both readers, and ValueOf joins the parts again into the number
 * the callback is asked about.
 */
#include "pages/contacts/PdtContactRules.h"

#include "model/ContactRefs.h"

#include <algorithm>

namespace CU = ContactRefs;

namespace PdtContactRules {

int DigitsAt(std::u16string_view text, int pos, int len)
{
    int value = 0;
    for (int i = pos; i < pos + len; ++i) {
        int digit = 0;
        if (i >= 0 && i < static_cast<int>(text.size()) && text[static_cast<std::size_t>(i)] >= u'0'
            && text[static_cast<std::size_t>(i)] <= u'9')
            digit = text[static_cast<std::size_t>(i)] - u'0';
        value = value * 10 + digit;
    }
    return value;
}

PDT_NUMBER ReadTyped(std::u16string_view text)
{
    return {DigitsAt(text, 0, 3), DigitsAt(text, 3, 2), DigitsAt(text, 5, 3)};
}

PDT_NUMBER ReadBase(std::u16string_view text)
{
    // The ident is counted from the end, so nine characters read differently than in ReadTyped:
    // "328201234" gives ident 234 here and 123 there.
    return {DigitsAt(text, 0, 3), DigitsAt(text, 3, 2), DigitsAt(text, static_cast<int>(text.size()) - 3, 3)};
}

std::uint64_t ValueOf(const PDT_NUMBER& number)
{
    return static_cast<std::uint64_t>(number.prefix) * 100000u + static_cast<std::uint64_t>(number.fleet) * 1000u
           + static_cast<std::uint64_t>(number.ident);
}

int TypeForTypedId(std::u16string_view text, int type)
{
    // The prefix plays no part in the choice: "32820250" reads as fleet 20, ident 250 and turns a
    // group contact individual.
    const PDT_NUMBER n = ReadTyped(text);
    if (type == CU::kGroupCall && n.fleet >= 20 && n.fleet <= 65 && n.ident >= 200 && n.ident <= 899)
        return CU::kIndividualCall;
    if (type == CU::kIndividualCall && n.fleet >= kLowestFleet && n.fleet <= kHighestFleet && n.ident >= 900
        && n.ident <= 999)
        return CU::kGroupCall;
    return type;
}

namespace {

PDT_NUMBER Step(PDT_NUMBER n)
{
    // The carry runs from ident to fleet to prefix: 328/20/999 steps to 328/21/900, and 806/99/999
    // wraps to 328/20/900.
    if (n.ident + 1 > 999) {
        n.ident = 900;
        if (++n.fleet > kHighestFleet) {
            n.fleet = kLowestFleet;
            if (++n.prefix > kHighestPrefix)
                n.prefix = kLowestPrefix;
        }
    } else {
        n.ident = std::max(n.ident, 900) + 1;
    }
    return n;
}

} // namespace

std::uint64_t NextGroupNumber(const std::u16string* base, const IdShown& shown)
{
    if (base == nullptr)
        return kFirstGroupNumber;
    PDT_NUMBER n = Step(ReadBase(*base));
    // The numbers stepped through run around a cycle far longer than the
    // table, so a free one comes within table-size steps.
    for (int guard = 0; guard < 4096 && shown(ValueOf(n)); ++guard)
        n = Step(n);
    return ValueOf(n);
}

std::uint64_t LowestFreeId(std::uint64_t start, const IdShown& shown)
{
    std::uint64_t id = start;
    while (shown(id))
        ++id;
    return id;
}

int CheckIdText(const ContactRules::CONTACT_TABLE& table, int k, int type, std::u16string_view text)
{
    if (text.empty())
        return 80032;
    // The length is checked before the value is built: nine digits give at most 999999999, which
    // the 32-bit cast below holds. Leading zeros count towards the length.
    if (text.size() > static_cast<std::size_t>(kIdDigits))
        return 3603;
    std::uint64_t v = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return 3603;
        v = v * 10 + static_cast<std::uint64_t>(c - u'0');
    }
    if (v == 0)
        return 3603;
    const int kind = type == CU::kIndividualCall || type == CU::kGroupCall ? type : CU::kAllCall;
    if (ContactRules::IsDuplicateId(table, static_cast<std::uint32_t>(v), kind, k))
        return 3604;
    return 0;
}

} // namespace PdtContactRules
