/*
 * Turns typed texts into bounded numbers, finds rows in the map grid and works out which
 * indication boxes are checked and enabled. The number functions share LeadingDigits and differ in
 * what they do out of range: ClampRuleValue and GpioSteps limit the value, CellValue refuses it.
 * Nothing keeps state here; callers pass the current state in and take the new one back.
 */
#include "pages/pdt/PdtMemoryOnlyRules.h"

#include <algorithm>

namespace MemoryOnlyRules {

namespace {

// The leading decimal digits of a text (blanks before them skipped), capped
// well above every range here; nothing when there are no digits.
std::optional<std::int64_t> LeadingDigits(const QString& text)
{
    const QString t = text.trimmed();
    std::int64_t v = 0;
    bool any = false;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            break;
        any = true;
        // Capping at each digit keeps the product far inside 64 bits, however long the text is.
        v = std::min<std::int64_t>(v * 10 + (c.unicode() - u'0'), 10000000000LL);
    }
    if (!any)
        return std::nullopt;
    return v;
}

} // namespace

// No digits count as 0 and so become 1: "" and "-5" give 1, "12x" gives 12, "123456" gives 9999.
int ClampRuleValue(const QString& text)
{
    const std::int64_t v = LeadingDigits(text).value_or(0);
    return static_cast<int>(std::clamp<std::int64_t>(v, kRuleMin, kRuleMax));
}

std::optional<std::uint16_t> CellValue(const QString& text)
{
    const std::int64_t v = LeadingDigits(text).value_or(0);
    if (v > static_cast<std::int64_t>(kCellMax))
        return std::nullopt;
    return static_cast<std::uint16_t>(v);
}

int FirstFreeRow(const std::array<bool, kMapRows>& inUse)
{
    for (int i = 0; i < kMapRows; ++i)
        if (!inUse[static_cast<std::size_t>(i)])
            return i + 1;
    return 0;
}

int LineOfNewRow(const std::array<bool, kMapRows>& inUse, int n)
{
    int line = 1;
    for (int i = 1; i < n && i <= kMapRows; ++i)
        if (inUse[static_cast<std::size_t>(i - 1)])
            ++line;
    return line;
}

// "120" gives 2 steps, "49" gives 0, and "900" would give 18 but is held at 15.
int GpioSteps(const QString& text)
{
    const std::int64_t v = LeadingDigits(text).value_or(0);
    return static_cast<int>(std::min<std::int64_t>(v / kGpioStep, kGpioMaxSteps));
}

INDICATION_STATE LoadedIndications(const std::array<bool, kIndicationCount>& stored)
{
    INDICATION_STATE s;
    s.checked = stored;
    s.enabled.fill(true);
    // 1946: 1947 only while it is on, and cleared when it is off.
    s.enabled[kPairMember] = s.checked[kPairMaster];
    if (!s.checked[kPairMaster])
        s.checked[kPairMember] = false;
    // 1928: 1929..1939 only while it is off.
    for (int i = 1; i <= 11; ++i)
        s.enabled[static_cast<std::size_t>(i)] = !s.checked[kAllOff];
    // 1940: 1941..1945 enabled while it is on; their checks stay as loaded.
    for (int i = kGroupFirst; i <= kGroupLast; ++i)
        s.enabled[static_cast<std::size_t>(i)] = s.checked[kGroupMaster];
    return s;
}

// Entries without a rule come back unchanged. Clicking entry 0 changes only whether 1..11 are
// enabled, not their checks.
INDICATION_STATE ClickIndication(INDICATION_STATE s, int n)
{
    if (n == kAllOff) {
        for (int i = 1; i <= 11; ++i)
            s.enabled[static_cast<std::size_t>(i)] = !s.checked[kAllOff];
    } else if (n == kGroupMaster) {
        for (int i = kGroupFirst; i <= kGroupLast; ++i) {
            s.checked[static_cast<std::size_t>(i)] = s.checked[kGroupMaster];
            s.enabled[static_cast<std::size_t>(i)] = s.checked[kGroupMaster];
        }
    } else if (n >= kGroupFirst && n <= kGroupLast) {
        bool anyOn = false;
        for (int i = kGroupFirst; i <= kGroupLast; ++i)
            anyOn = anyOn || s.checked[static_cast<std::size_t>(i)];
        // Clearing the last group member also switches the master off: with 13 and 15 on, clearing
        // 15 changes nothing else, then clearing 13 clears 12 and disables 13..17.
        if (!anyOn) {
            for (int i = kGroupFirst; i <= kGroupLast; ++i)
                s.enabled[static_cast<std::size_t>(i)] = false;
            s.checked[kGroupMaster] = false;
        }
    } else if (n == kPairMaster) {
        s.enabled[kPairMember] = s.checked[kPairMaster];
        if (!s.checked[kPairMaster])
            s.checked[kPairMember] = false;
    }
    return s;
}

bool IsFixedMenuByte(int byte)
{
    return std::find(kMenuFixedBytes.begin(), kMenuFixedBytes.end(), byte) != kMenuFixedBytes.end();
}

} // namespace MemoryOnlyRules
