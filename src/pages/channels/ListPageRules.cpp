/*
 * Decides what the zone, scan list, roam list and leader priority call pages may offer, enable or
 * accept, and repairs stored lists. Machine data comes in as const; a repair changes just the list
 * or block handed to it and answers whether it did. Channel numbers start at 1, so lookups test
 * the range before indexing with the number minus 1. Typed numbers go through ParseDecimal, whose
 * result depends on the application's decimal separator as well as on the text.
 */
#include "pages/channels/ListPageRules.h"

#include "model/ChannelRefs.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "common/FixedText.h"
#include "common/UfApp.h"
#include "common/controls/NumberEntry.h"
#include "model/ChannelTable.h"

namespace ListPageRules {

namespace {

// Widens byte by byte without decoding, which is right for plain ASCII such as the digits of
// to_string.
std::u16string Ascii(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// A decimal number of the whole text (blanks around it allowed), read as
// every typed decimal is: the user's decimal separator or ".".
std::optional<double> ParseDecimal(std::u16string_view text)
{
    return NumberText::TypedDecimal(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                                    QChar(g_UfApp.ToneDecimalSeparator()), true);
}

// Decimals are cut toward zero before the range test: for -120..-80, "-95.7" gives -95 and "-130"
// gives -120.
int ClampLevel(std::u16string_view text, int low, int high)
{
    const std::optional<double> v = ParseDecimal(text);
    const int value = v ? static_cast<int>(*v) : 0;
    return value < low ? low : (value > high ? high : value);
}

bool IsChannel(const CHANNEL_DATA& ch)
{
    return ch.number >= 1 && ch.number <= kChannelCapacity;
}

} // namespace

bool ZoneListsOffered(const MODEL_CAPS_DATA& caps)
{
    return caps.kind != ModelKind::Other;
}

int ZoneMemberLimit(const MODEL_CAPS_DATA& caps, int bandIndex)
{
    if (!caps.smallZones)
        return 128;
    // A negative exception means the model has none; testing that first keeps a bandIndex of -1
    // from matching it.
    if (caps.smallZonesBandException >= 0 && bandIndex == caps.smallZonesBandException)
        return 128;
    return 16;
}

std::u16string ZoneKindTag(const CMachineData& md, int member)
{
    if (member >= kFirstTrunkingMember)
        return u" (T):";
    if (member >= 1 && member <= kChannelCapacity && md.m_Channels[member - 1].mode == 0)
        return u" (D):";
    return u" (A):";
}

std::u16string ZoneMemberName(const CMachineData& md, int member)
{
    if (member >= kFirstTrunkingMember && member <= kLastTrunkingMember) {
        // Trunking members map onto the contact table from its start: 8193 is index 0 and 9216 is
        // index 1023.
        const PDT_CONTACT_DATA& c = md.m_PdtContacts[member - kFirstTrunkingMember];
        return fixed_text::Text(c.name, fixed_text::End::ZeroOrFree);
    }
    if (member >= 1 && member <= kChannelCapacity)
        return ChannelTable::RecordName(md.m_Channels[member - 1]);
    return {};
}

std::u16string ZoneMemberLine(const CMachineData& md, int position, int member)
{
    return u"CH " + Ascii(std::to_string(position)) + ZoneKindTag(md, member) + ZoneMemberName(md, member);
}

ZONE_BUTTONS ZoneButtons(const ZONE_BUTTON_STATE& s)
{
    ZONE_BUTTONS b;
    if (!s.inUse)
        return b;
    b.add = s.available > 0 && s.members < s.limit;
    b.takeOut = s.members > 0;
    // A row beyond the lines shown counts as no selection. With 3 members and row 2 selected,
    // moveUp is on and moveDown off.
    const bool selected = s.selected >= 0 && s.selected < s.members;
    b.moveUp = s.members >= 2 && selected && s.selected > 0;
    b.moveDown = s.members >= 2 && selected && s.selected < s.members - 1;
    return b;
}

bool AnotherZoneInUse(const CMachineData& md, int index)
{
    // in_use holds 0 for a zone in use, so a blank record of 0xFF bytes counts as free. The loop
    // covers the whole table, including zones the page does not show.
    for (int i = 0; i < static_cast<int>(std::size(md.m_Zones)); ++i)
        if (i != index && md.m_Zones[i].in_use == 0)
            return true;
    return false;
}

bool ScanOffered(const CHANNEL_DATA& ch, const MODEL_CAPS_DATA& caps)
{
    if (!IsChannel(ch))
        return false;
    return !(caps.railway && ch.mode == 1 && ch.railway == 1);
}

SCAN_PRIORITY ResolvePriority(std::optional<int> chosen, const std::uint16_t* members, int count)
{
    if (!chosen)
        return {};
    // 0 can stand for the selected-channel entry because channel numbers start at 1. A chosen
    // channel that has left the members falls through to the default, mode 0.
    if (*chosen == 0)
        return {1, 0xFFFF};
    for (int i = 0; i < count; ++i)
        if (members[i] == *chosen)
            return {2, static_cast<std::uint16_t>(*chosen)};
    return {};
}

bool AnotherScanListInUse(const CMachineData& md, int index)
{
    // As with zones, an in_use of 0 marks a list in use.
    for (int i = 0; i < static_cast<int>(std::size(md.m_ScanLists)); ++i)
        if (i != index && md.m_ScanLists[i].in_use == 0)
            return true;
    return false;
}

bool RoamOffered(const CHANNEL_DATA& ch)
{
    return IsChannel(ch) && ch.mode == 0 && ch.option3556 != 0;
}

bool RoamMemberInUse(const CMachineData& md, int v)
{
    // The slot must also carry its own number: member 7 needs slot 6 to be numbered 7.
    return v >= 1 && v <= kChannelCapacity && md.m_Channels[v - 1].number == v;
}

bool RoamMemberOffered(const CMachineData& md, int v)
{
    return ChannelRefs::RoamMemberOffered(md, v);
}

bool RepairRoamList(const CMachineData& md, ROAM_LIST_DATA& r)
{
    // The model's rule, which an import upholds for every list too
    // (ChannelRefs::UpholdRoamLists).
    return ChannelRefs::RepairRoamList(md, r);
}

int ClampLevelA(std::u16string_view text)
{
    return ClampLevel(text, -120, -80);
}

int ClampLevelB(std::u16string_view text)
{
    return ClampLevel(text, -80, -60);
}

bool LeaderTargetOffered(const DIGITAL_CONTACT_DATA& contact)
{
    return contact.entry_number >= 1 && contact.entry_number <= 512
           && (contact.call_type == 0 || contact.call_type == 1);
}

bool RepairLeaderTarget(const CMachineData& md, LEADER_PRIORITY_CALL_DATA& block)
{
    if (block.target == 0)
        return false;
    // Contacts are matched by entry number, not by position, and a match must also be one the call
    // may target.
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
        if (c.entry_number == block.target && LeaderTargetOffered(c))
            return false;
    block.target = 0;
    return true;
}

bool RepairLeaderChannels(LEADER_PRIORITY_CALL_DATA& block)
{
    const int count = std::min<int>(block.channel_count, kLeaderChannels);
    std::vector<std::uint16_t> kept;
    for (int i = 0; i < count; ++i)
        if (block.channels[i] >= 1 && block.channels[i] <= kChannelCapacity)
            kept.push_back(block.channels[i]);
    // Compared with the stored count, not the capped one, so a count of 20 with 16 good places is
    // still rewritten as 16. Places 5, 0xFFFF, 9 with count 3 become 5, 9 with count 2.
    if (kept.size() == block.channel_count)
        return false;
    block.channel_count = static_cast<std::uint8_t>(kept.size());
    std::fill(std::begin(block.channels), std::end(block.channels), std::uint16_t{0xFFFF});
    std::copy(kept.begin(), kept.end(), block.channels);
    return true;
}

std::optional<int> LeaderResetTime(std::u16string_view text)
{
    const std::optional<double> v = ParseDecimal(text);
    if (!v || *v < 0.5 || *v > 30.0)
        return std::nullopt;
    // Half seconds, cut to a whole number: 0.5 gives 1, 30.0 gives 60, and 1.3 gives 2, which is
    // 1.0 s.
    return static_cast<int>(*v * 2.0);
}

} // namespace ListPageRules
