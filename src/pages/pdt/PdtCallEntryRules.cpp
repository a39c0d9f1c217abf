/*
 * Turns the stored fields of a call entry into what a list can show, and back. Call modes run
 * through one table, kModes: CallModeText looks up a code, and CallModeCode and KnownCallModes go
 * through CallModeText, so the three agree on what a call type knows. OfferedCallModes holds its
 * own ordered lists, which are narrower than the known modes. The remaining functions read contact
 * and status tables and check a typed number; nothing here keeps state.
 */
#include "pages/pdt/PdtCallEntryRules.h"

#include "common/FixedText.h"
#include "common/TextIdsPdt.h"
#include "pages/pdt/PdtBaseMsgRules.h"

#include <algorithm>

namespace PdtCallEntryRules {

namespace {
// A text id of 0 marks a code the call type does not have, as code 4 for call type 0.
struct MODE_ROW
{
    int code;
    int type0;   // text id for call type 0 (0: not known)
    int type1;   // text id for call type 1
};
constexpr MODE_ROW kModes[] = {
    {0, TextId::PdtCallKeyNone, TextId::PdtCallKeyNone},
    {1, TextId::PdtCallModePrivate, TextId::PdtCallModeGroup},
    {2, TextId::PdtCallModeQuickText, TextId::PdtCallModeQuickText},
    {3, TextId::PdtCallModeStatus, TextId::PdtCallModeStatus},
    {4, 0, TextId::PdtCallModeBroadcast},
    {5, TextId::PdtCallModePrivateEmergency, TextId::PdtCallModeGroupEmergency},
};
} // namespace

// The tests run from general to special: code 0 is answered before the call type is looked at, so
// a row without a contact still has its text. Call type 1 with code 5 gives the group emergency
// text on the one-key page and 0 on the call keys.
int CallModeText(int callType, int code, bool oneKey)
{
    if (code == 0)
        return TextId::PdtCallKeyNone;
    if (callType == kNumberOnly)
        return oneKey && code == 3 ? TextId::PdtCallModeStatus : 0;
    if (callType != 0 && callType != 1)
        return 0;
    if (code == 5 && !oneKey)
        return 0;
    for (const MODE_ROW& m : kModes)
        if (m.code == code)
            return callType == 0 ? m.type0 : m.type1;
    return 0;
}

int CallModeCode(int callType, int textId, bool oneKey)
{
    // Id 0 has to be turned away first: CallModeText returns 0 for unknown codes, so call type 0
    // would otherwise match it at code 4.
    if (textId == 0)
        return -1;
    for (const MODE_ROW& m : kModes)
        if (CallModeText(callType, m.code, oneKey) == textId)
            return m.code;
    return -1;
}

std::vector<int> KnownCallModes(int callType, bool oneKey)
{
    std::vector<int> ids;
    for (const MODE_ROW& m : kModes) {
        const int id = CallModeText(callType, m.code, oneKey);
        if (id != 0)
            ids.push_back(id);
    }
    return ids;
}

std::vector<int> OfferedCallModes(int callType, bool oneKey, bool offerCode5)
{
    using namespace TextId;
    if (callType == kNumberOnly && oneKey)
        return {PdtCallKeyNone, PdtCallModeStatus};
    if (callType == 0) {
        if (!oneKey)
            return {PdtCallKeyNone, PdtCallModePrivate, PdtCallModeQuickText, PdtCallModeStatus};
        std::vector<int> ids{PdtCallKeyNone, PdtCallModePrivate};
        if (offerCode5)
            ids.push_back(PdtCallModePrivateEmergency);
        ids.push_back(PdtCallModeStatus);
        return ids;
    }
    if (callType == 1) {
        if (!oneKey)
            return {PdtCallKeyNone, PdtCallModeGroup, PdtCallModeQuickText, PdtCallModeStatus, PdtCallModeBroadcast};
        std::vector<int> ids{PdtCallKeyNone, PdtCallModeGroup};
        if (offerCode5)
            ids.push_back(PdtCallModeGroupEmergency);
        ids.push_back(PdtCallModeStatus);
        ids.push_back(PdtCallModeBroadcast);
        return ids;
    }
    // An unknown call type ends here, and so does kNumberOnly outside the one-key calls.
    return {PdtCallKeyNone};
}

MessageKind MessageKindOf(int callModeTextId)
{
    if (callModeTextId == TextId::PdtCallModeQuickText)
        return MessageKind::QuickText;
    if (callModeTextId == TextId::PdtCallModeStatus)
        return MessageKind::StatusMessage;
    return MessageKind::None;
}

QString ContactName(const PDT_CONTACT_DATA& c)
{
    return QStringView(fixed_text::View(c.name, std::size(c.name), fixed_text::End::ZeroOrFree)).toString();
}

bool IsUsedContact(const PDT_CONTACT_DATA& c) { return c.slot_number >= 1 && c.slot_number <= kContacts; }

QStringList UsedContactNames(const PDT_CONTACT_DATA* contacts)
{
    QStringList names;
    if (contacts == nullptr)
        return names;
    for (int i = 0; i < kContacts; ++i)
        if (IsUsedContact(contacts[i]))
            names.append(ContactName(contacts[i]));
    return names;
}

std::vector<QString> StatusTexts(const PDT_STATUS_MSG_DATA* table)
{
    // Element k belongs to record k + 1. The vector has its full length even without a table, so
    // callers can index it either way.
    std::vector<QString> texts(PdtBaseMsgRules::kStatusRecords);
    if (table == nullptr)
        return texts;
    for (int k = 0; k < PdtBaseMsgRules::kStatusRecords; ++k)
        if (PdtBaseMsgRules::IsStatusRecordUsed(table[k]))
            texts[static_cast<std::size_t>(k)] = PdtBaseMsgRules::StatusText(table[k]);
    return texts;
}

bool ParseNumber(const QString& text, std::uint32_t& number)
{
    if (text.isEmpty()) {
        number = 0;
        return true;
    }
    // Eight digits reach 99999999 at most, which fits 32 bits. On a refusal number keeps its
    // former value.
    if (text.size() > kNumberDigits)
        return false;
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok)
        return false;
    number = value;
    return true;
}

} // namespace PdtCallEntryRules
