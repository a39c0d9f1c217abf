#pragma once
// CAccySetting: the repeater's accessory connector settings (SECTION_ACCY):
// accessory mode, each time slot's audio source and audio to the accessory,
// the bridge's source and destination ids and the microphone and speaker
// gains. Every change but the second slot's audio source stores the page
// into the repeater document; that list is written by the next store.
#include <cstdint>

#include "pages/repeater/RepeaterFormPage.h"
#include "repeater/RepeaterData.h"

namespace AccyRules {
// The gains are shown in dB from -42 to 20 and stored as shown + 42.
inline constexpr int kGainMin = -42;
inline constexpr int kGainMax = 20;
inline constexpr int kGainOffset = 42;
// The bridge ids.
inline constexpr std::uint32_t kIdMin = 1;
inline constexpr std::uint32_t kIdMax = 16777215;
} // namespace AccyRules

class CAccySetting : public CRepeaterFormPage<REPEATER_ACCY_DATA>
{
    Q_OBJECT
public:
    enum : int
    {
        kIdMode = 3689,
        kIdTs0Source = 3690,
        kIdTs0ToAccy = 3694,
        kIdTs1Source = 3692,
        kIdTs1ToAccy = 3698,
        kIdSourceId = 3697,
        kIdDestinationId = 3700,
        kIdMicGain = 3749,      // spin 3750
        kIdSpeakerGain = 3752,  // spin 3753
        kIdModeLabel = 3688,
        kIdTs0SourceLabel = 3691,
        kIdTs0ToAccyLabel = 3695,
        kIdTs1SourceLabel = 3693,
        kIdTs1ToAccyLabel = 3699,
        kIdSourceIdLabel = 3696,
        kIdDestinationIdLabel = 3701,
        kIdMicGainLabel = 3748,
        kIdSpeakerGainLabel = 3751,
    };

    CAccySetting();

protected:
    void BuildPage() override;
    void OnFormChange(int id) override;
};
