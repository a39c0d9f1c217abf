/*
 * Turns the signalling set into what the analog call list shows. ListedTables is the one place
 * that maps a set to its tables; GridRows sizes the grid from it and Calls walks it, so both
 * follow a change made there. The functions keep no state and read the records without changing
 * them.
 */
#include "pages/signalling/CallListRules.h"

#include "common/FixedText.h"

#include <algorithm>
#include <iterator>

namespace CallListRules {

namespace {

// Takes the array by reference, since the view points into the record itself: the record must
// outlive the view and a later edit shows through it.
template <std::size_t N>
std::u16string_view NameOf(const char16_t (&name)[N])
{
    return fixed_text::View(name, fixed_text::End::ZeroOrFree);
}

} // namespace

std::vector<CallKind> ListedTables(int signalRegion)
{
    switch (signalRegion) {
    case 1:
        return {CallKind::Mdc};
    case 3:
        return {CallKind::Mdc, CallKind::TwoTone};
    case 4:
        return {CallKind::Mdc, CallKind::TwoTone, CallKind::Dtmf};
    default:
        return {};
    }
}

int GridRows(int signalRegion)
{
    const auto tables = static_cast<int>(ListedTables(signalRegion).size());
    // Set 3 lists two tables, so 1 + 2 * 512 = 1025 rows.
    return tables == 0 ? kEmptyGridRows : 1 + tables * kTableRecords;
}

std::u16string_view KindText(CallKind kind)
{
    switch (kind) {
    case CallKind::Mdc:
        return u"MDC Call";
    case CallKind::TwoTone:
        return u"2Tone Call";
    case CallKind::Dtmf:
        return u"DTMF Call";
    }
    // Reached only by a value outside the enumeration, which gets an empty text.
    return {};
}

std::vector<CALL_ROW> Calls(const CMachineData& md, int signalRegion)
{
    std::vector<CALL_ROW> rows;
    for (CallKind kind : ListedTables(signalRegion)) {
        switch (kind) {
        case CallKind::Mdc:
            // The contact's own number decides: 0 or 513 is passed over, 1 and 512 are listed.
            for (const MDC_CONTACT_DATA& c : md.m_MdcContacts)
                if (c.number >= 1 && c.number <= kTableRecords)
                    rows.push_back({kind, NameOf(c.name)});
            break;
        case CallKind::TwoTone:
            for (const TWO_TONE_CONTACT_DATA& c : md.m_TwoToneContacts)
                if (c.contactNumber >= 1 && c.contactNumber <= kTableRecords)
                    rows.push_back({kind, NameOf(c.name)});
            break;
        case CallKind::Dtmf:
            // DTMF entries are chosen by their flag, not by a number range.
            for (const DTMF_CALL_DATA& c : md.m_DtmfCallList)
                if (c.unusedFlag == 0)
                    rows.push_back({kind, NameOf(c.name)});
            break;
        }
    }
    return rows;
}

} // namespace CallListRules
