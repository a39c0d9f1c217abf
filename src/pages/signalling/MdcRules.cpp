/*
 * Answers questions about the MDC1200 records and turns typed or grid values into the form they
 * are stored in. The functions keep no state: they work on the configuration or record passed in,
 * and only the contact writers change one. In-use tests are the base for the searches and counts,
 * and the contact tests go through SignallingRefs so that pages and model share one rule.
 */
#include "pages/signalling/MdcRules.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "common/FixedText.h"

namespace MdcRules {

// ---- Systems ----

bool SystemInUse(const MDC_SYSTEM_DATA& s)
{
    return s.unusedFlag == 0;
}

int FirstSystemInUse(const CMachineData& md)
{
    return SignallingRefs::FirstMdcSystemInUse(md);
}

int NormaliseIdentity(const QString& text, int digits, int maximum)
{
    // The zeros in front let short input be cut to a fixed width: with 4 digits, "1F" becomes
    // "00001F" and then "001F", while "12345" keeps only its last four, "2345".
    const QString padded = QString(digits, QLatin1Char('0')) + text.trimmed();
    bool ok = false;
    const int value = padded.right(digits).toInt(&ok, 16);
    // Empty input reads as zeros and gives 1, and so does text with a character that is not a
    // hexadecimal digit.
    if (!ok || value < 1)
        return 1;
    return std::min(value, maximum);
}

QString IdentityText(int value, int digits)
{
    // arg() pads but never shortens, so right() drops the upper digits: 0x1234 with 3 digits gives
    // "234", and 10 with 4 digits gives "000A".
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper().right(digits);
}

// ---- Status and short messages ----

bool StatusInUse(const MDC_STATUS_DATA& m)
{
    return m.unusedFlag == 0;
}

bool ShortInUse(const MDC_SHORT_CALL_DATA& m)
{
    return m.unusedFlag == 0;
}

bool MessageInUse(const CMachineData& md, MessageKind kind, int index)
{
    // Keeps an index outside the table from reading past the array; such an entry counts as not in
    // use.
    if (index < 0 || index >= kMessages)
        return false;
    return kind == MessageKind::Status ? StatusInUse(md.m_MdcStatus[index]) : ShortInUse(md.m_MdcShortCalls[index]);
}

bool OtherMessageInUse(const CMachineData& md, MessageKind kind, int index)
{
    // An index outside the table excludes nothing, so the answer is then whether any entry is in
    // use.
    for (int j = 0; j < kMessages; ++j)
        if (j != index && MessageInUse(md, kind, j))
            return true;
    return false;
}

// ---- Contacts ----

bool ContactInUse(const MDC_CONTACT_DATA& c)
{
    return SignallingRefs::MdcContactInUse(c);
}

int ContactCount(const CMachineData& md)
{
    return static_cast<int>(std::count_if(std::begin(md.m_MdcContacts), std::end(md.m_MdcContacts),
                                          [](const MDC_CONTACT_DATA& c) { return ContactInUse(c); }));
}

int FirstFreeContact(const CMachineData& md)
{
    for (int k = 0; k < kContacts; ++k)
        if (!ContactInUse(md.m_MdcContacts[k]))
            return k;
    return -1;
}

std::u16string ContactName(const MDC_CONTACT_DATA& c)
{
    return std::u16string(fixed_text::View(c.name, std::size(c.name), fixed_text::End::ZeroOrFree));
}

namespace {

void SetName(MDC_CONTACT_DATA& c, const std::u16string& name)
{
    fixed_text::Write(c.name, name, fixed_text::Pad::MarkThenFree, kNameChars);
}

} // namespace

int NextCallId(const std::vector<int>& ids, int above, int newRow, int gridRows)
{
    // The -1 of empty cells may stay in the set, since only values from 1 up are looked for.
    const std::set<int> held(ids.begin(), ids.end());
    // First choice is the ID after the row above: above 5 gives 6 if no row holds it. The highest
    // ID has no successor and goes to the search.
    if (above >= 0 && above != kMaxCallId) {
        const int next = above + 1;
        if (held.count(next) == 0)
            return next;
    }
    // Second choice is the lowest free number below gridRows, leaving out newRow, which is the
    // last resort. With IDs 1, 2, 3, above 2, newRow 4 and gridRows 5, 3 is held, the search finds
    // nothing and the answer is 4.
    for (int v = 1; v < gridRows; ++v)
        if (v != newRow && held.count(v) == 0)
            return v;
    return newRow;
}

void StoreContactRow(MDC_CONTACT_DATA& c, int record, const CONTACT_ROW& row)
{
    // Must be read before the fill below overwrites it; the type-3 case puts it back.
    const std::uint16_t reserved = c.reservedWord;
    const std::u16string name = row.name.substr(0, kNameChars);
    std::memset(&c, 0xFF, sizeof c);
    c.number = static_cast<std::uint16_t>(record + 1);
    SetName(c, name);
    c.systemNumber = static_cast<std::uint8_t>(row.system);
    c.optionA = row.optionA;
    c.optionB = row.optionB;
    // An unknown call type leaves the 0xFF fill in the type, ID, code, digit and reserved word, so
    // the old reserved word is not kept here.
    if (row.callType < 0 || row.callType > 3)
        return;
    c.callType = static_cast<std::uint8_t>(row.callType);
    // Defaults for the known types; the switch then overwrites just the fields the type uses.
    c.callId = kNoCallId;
    c.code = 0;
    c.digit = 0;
    c.reservedWord = kNoReservedWord;
    switch (row.callType) {
    case 0:
        c.callId = static_cast<std::uint16_t>(row.callId);
        break;
    case 1:
        c.code = static_cast<std::uint8_t>(row.code);
        c.digit = static_cast<std::uint8_t>(row.digit);
        break;
    case 2:
        c.digit = static_cast<std::uint8_t>(row.digit);
        break;
    default:
        // The ID a call of type 3 sends has no control: it stays as loaded.
        c.reservedWord = reserved;
        break;
    }
}

QString NormaliseCallIdText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 16);
    // Text that is not hexadecimal, or too large for an int, also ends up as 0001.
    if (!ok || value < 1)
        return QStringLiteral("0001");
    if (value >= 0xE000)
        return QStringLiteral("DFFF");
    // A valid ID keeps its length: "1f" becomes "1F" without leading zeros, unlike IdentityText.
    return text.trimmed().toUpper();
}

} // namespace MdcRules
