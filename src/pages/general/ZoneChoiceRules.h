#pragma once
// The rules of the power-on zone and channel choices (and the audio page's
// zone lists) as pure functions over the configuration.
#include <cstdint>
#include <string>
#include <vector>

class CMachineData;
struct GENERAL_SETTINGS_DATA;

namespace ZoneChoiceRules {

inline constexpr int kNoZone = 255;
inline constexpr int kNoChannel = 0xFFFF;
// The highest number a zone member may have to be a channel; higher ones are
// free places and trunking members.
inline constexpr int kLastChannel = 1024;

struct ENTRY
{
    std::u16string text;
    int data = 0;
};

// The zones in use, in table order: each zone's name with its number (record
// + 1). The leading "none" entry is the caller's.
std::vector<ENTRY> ZonesInUse(const CMachineData& md);
// The members of zone (1..254) that are channels, in member order: the
// channel's name with its number. Empty for a zone not in use or none (255,
// the number of none, even while zone record 255 is in use: a pair naming it
// holds no channel).
std::vector<ENTRY> ZoneChannels(const CMachineData& md, int zone);

// Which pairs the mode (0 none, 1 pair A, 2 pair B, 3 both) lets the user choose.
struct MODE_VIEW
{
    bool pairA = false;
    bool pairB = false;
};
MODE_VIEW ModeView(int modeIndex);

// A channel chosen in one pair that shows the same text as the other pair's
// channel must be undone; the comparison is by the shown text, so two
// channels of equal name count as the same. No conflict while the pair has no
// zone or no channel, or while the other pair shows none.
bool SameChannelInBothPairs(int zoneIndex, int channelIndex, const std::u16string& text,
                            const std::u16string& otherText, const std::u16string& noneText);

// The write-back's last step: a pair without a channel has no zone.
void ClearZonesWithoutChannel(GENERAL_SETTINGS_DATA& gs);

// Whether the pair zone / channel is one the page shows as chosen: a zone in
// use and one of its members that is a channel (ZoneChannels).
bool PairShown(const CMachineData& md, int zone, int channel);
// The page's write-back repair of the three power-on pairs, at every store:
// a pair whose channel is none gets no zone; a pair the page cannot show as
// chosen (a zone not in use or none, or a channel its zone no longer holds)
// is written back as no zone and no channel. A pair of a zone in use and one
// of its channels is untouched. Answers whether a byte changed.
bool RepairPairs(const CMachineData& md, GENERAL_SETTINGS_DATA& gs);

} // namespace ZoneChoiceRules
