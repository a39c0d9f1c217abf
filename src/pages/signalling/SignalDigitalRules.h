#pragma once
// The rules of the digital signalling page as pure functions: the layout by
// model, the PDT number check and the dependent enabling.
#include <cstdint>
#include <string_view>

struct MODEL_CAPS_DATA;

namespace SignalDigitalRules {

// Radio IDs of DMR.
inline constexpr std::int64_t kMaxDmrId = 16776415;

// What the page shows for a model (its capability row) and sub-type.
struct LAYOUT
{
    bool protocolList = false;      // label 3669 and list 3670
    bool choice1Item3 = true;       // list 2003 offers its item with data 3
    bool option1Box = true;         // check box 1003
    bool vocoder = false;           // label 2007 and list 2006
    bool killDecodeNumber = false;  // label 1402, edit 1035, spin 1583
    bool retryFromGeneral = false;  // the retry timer shows the general settings' copy
    bool glonass = true;            // the GPS list offers GLONASS and GPS & GLONASS
};
LAYOUT LayoutFor(const MODEL_CAPS_DATA& caps, int subType);

// The dial mode of the regional numbering.
inline constexpr int kRegionalDialMode = 11;
// An 8-digit PDT number (prefix, fleet, number) under the dial mode.
bool IsPdtNumberAccepted(std::u16string_view text, int dialMode);

// Dependent enabling: box 1007 while box 1006 is checked is checked and
// disabled; the kill-decode rows follow box 1008.
struct ENABLING
{
    bool option5Checked = false;
    bool option5Enabled = true;
    bool killDecodeRows = true;
};
ENABLING EnablingFor(bool option4Checked, bool option5Checked, bool killDecodeChecked);

// (The data steps of a protocol change are the model's:
// SignallingRefs::DigitalProtocolChanged.)

} // namespace SignalDigitalRules
