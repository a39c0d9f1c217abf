#include "model/GeneralSettingsFields.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/TextIdsGeneral.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"

namespace general_fields {

namespace {

// The portable power list: 1.0 W .. 4.0 W, and in band 0 also 4.5 W and
// 5.0 W, stored as 4 x watts - 1.
constexpr FIELD_ENTRY kPortablePowers[] = {{3, 0, "1.0 W"},  {5, 0, "1.5 W"},  {7, 0, "2.0 W"}, {9, 0, "2.5 W"},
                                           {11, 0, "3.0 W"}, {13, 0, "3.5 W"}, {15, 0, "4.0 W"}, {17, 0, "4.5 W"},
                                           {19, 0, "5.0 W"}};
constexpr std::size_t kPowersBelowBand0 = 7;

constexpr FIELD_ENTRY kMobileSpeakers[] = {{0, TextId::GenAudioSpeakerInternal}, {1, TextId::GenAudioSpeakerExternal},
                                           {2, TextId::GenAudioSpeakerBoth}, {3, TextId::GenAudioSpeakerAuto}};
// A portable's hidden speaker list keeps the two entries it never shows.
constexpr FIELD_ENTRY kPortableSpeakers[] = {{0, 0, "USB"}, {1, 0, "COM"}};

// Levels are shown as the stored byte - 42.
constexpr int kLevelOffset = 42;

bool HasMobile50wMarker()
{
    return CSettings::FileExists(AppFilePath(u"mobile50w.txt"));
}

// The defaults of the two powers for the model and band.
struct POWERS
{
    int high;
    int low;
};
POWERS DefaultPowers()
{
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    if (caps.highPower)
        return {g_nRadioFreqNo == 0 ? (HasMobile50wMarker() ? 50 : 45) : 40, 25};
    if (IsMobileModel())
        return {25, 1};
    if (caps.highPowerPortable)
        return {g_nRadioFreqNo == 0 ? 19 : 15, 3};
    return {3, 1};
}

// Mobile models: whole watts, 1 .. the model's maximum. Portables: the
// list's values, any value from 1.0 W to the band's top kept (a value
// between two entries shows as an entry of its own); a page opening on one
// outside shows `fallback`.
FIELD_FACTS PowerFacts(int initial, int fallback)
{
    if (IsMobileModel())
        return {.minimum = 1, .maximum = MobileMaxPower(), .initial = initial};
    const std::size_t count = g_nRadioFreqNo == 0 ? std::size(kPortablePowers) : kPowersBelowBand0;
    return {.minimum = 3,
            .maximum = kPortablePowers[count - 1].value,
            .initial = initial,
            .fallback = fallback,
            .entries = std::span<const FIELD_ENTRY>(kPortablePowers, count)};
}

} // namespace

int MobileMaxPower()
{
    if (!ModelCaps::Current().highPower)
        return 25;
    if (g_nRadioFreqNo != 0)
        return 40;
    return HasMobile50wMarker() ? 50 : 45;
}

FIELD_FACTS PowerOnText()
{
    return {.length = g_byRadioSubType == 18 || g_byRadioSubType == 20 ? 8 : 16};
}

FIELD_FACTS MicGain()
{
    // Mobile models: 0..31 in half steps, shown in tenths as (v - 42) x 5.
    if (IsMobileModel())
        return {.minimum = kLevelOffset, .maximum = kLevelOffset + 62, .scale = 5, .offset = -5 * kLevelOffset,
                .decimals = 1};
    return {.minimum = 0, .maximum = 62, .offset = -kLevelOffset};
}

FIELD_FACTS SpeakerChoice()
{
    // A load reads a choice above 3 as 0, on every model.
    if (IsMobileModel())
        return {.minimum = 0, .maximum = 3, .entries = kMobileSpeakers};
    return {.minimum = 0, .maximum = 3, .entries = kPortableSpeakers};
}

FIELD_FACTS TxPowerHigh()
{
    return PowerFacts(DefaultPowers().high, 15);
}

FIELD_FACTS TxPowerLow()
{
    return PowerFacts(DefaultPowers().low, 3);
}

} // namespace general_fields
