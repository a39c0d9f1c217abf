/*
 * Answers which zones and channels can be chosen and whether a stored pair still holds. Numbers
 * count from 1 and tables from 0, so each lookup subtracts 1. PairShown searches the result of
 * ZoneChannels, so the list and the test cannot disagree.
 */
#include "pages/general/ZoneChoiceRules.h"

#include "common/FixedText.h"
#include "model/ChannelRefs.h"
#include "model/MachineData.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace ZoneChoiceRules {

namespace {

template <std::size_t N>
std::u16string NameOf(const char16_t (&name)[N])
{
    return std::u16string(fixed_text::View(name, N, fixed_text::End::ZeroOrFree));
}

} // namespace

std::vector<ENTRY> ZonesInUse(const CMachineData& md)
{
    // Zone record 255 is never offered: its number is the zone of none.
    std::vector<ENTRY> zones;
    // The last index taken is 253, zone number 254. The flag reads inverted: in_use is 0 for a
    // zone in use.
    for (std::size_t i = 0; i < std::size(md.m_Zones) && static_cast<int>(i) + 1 < kNoZone; ++i)
        if (md.m_Zones[i].in_use == 0)
            zones.push_back({NameOf(md.m_Zones[i].name), static_cast<int>(i) + 1});
    return zones;
}

std::vector<ENTRY> ZoneChannels(const CMachineData& md, int zone)
{
    std::vector<ENTRY> channels;
    // The range test has to come before the lookup, as zone 0 would index record -1.
    if (zone < 1 || zone >= kNoZone || zone > static_cast<int>(std::size(md.m_Zones)))
        return channels;
    const ZONE_DATA& z = md.m_Zones[zone - 1];
    if (z.in_use != 0)
        return channels;
    // Skipped members close up, so a place in the list need not match the member's place in the
    // zone.
    for (std::uint16_t member : z.members)
        if (member >= 1 && member <= kLastChannel)
            channels.push_back({NameOf(md.m_Channels[member - 1].name), member});
    return channels;
}

MODE_VIEW ModeView(int modeIndex)
{
    return {.pairA = modeIndex == 1 || modeIndex == 3, .pairB = modeIndex == 2 || modeIndex == 3};
}

bool SameChannelInBothPairs(int zoneIndex, int channelIndex, const std::u16string& text,
                            const std::u16string& otherText, const std::u16string& noneText)
{
    // Index 0 is the leading none entry and a negative index means no selection.
    if (zoneIndex <= 0 || channelIndex <= 0)
        return false;
    return text == otherText && text != noneText;
}

void ClearZonesWithoutChannel(GENERAL_SETTINGS_DATA& gs)
{
    if (gs.channel_a == kNoChannel)
        gs.zone_a = kNoZone;
    if (gs.channel_b == kNoChannel)
        gs.zone_b = kNoZone;
    if (gs.channel_c == kNoChannel)
        gs.zone_c = kNoZone;
}

bool PairShown(const CMachineData& md, int zone, int channel)
{
    // Rejects kNoChannel and other numbers out of range without building the list.
    if (channel < 1 || channel > kLastChannel)
        return false;
    for (const ENTRY& e : ZoneChannels(md, zone))
        if (e.data == channel)
            return true;
    return false;
}

bool RepairPairs(const CMachineData& md, GENERAL_SETTINGS_DATA& gs)
{
    // The model's rule, which every edit elsewhere that changes a zone
    // upholds too (ChannelRefs::UpholdZoneChoices).
    return ChannelRefs::RepairZonePairs(md, gs);
}

} // namespace ZoneChoiceRules
