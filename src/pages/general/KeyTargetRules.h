#pragma once
// The lists of the one-touch call keys and the shortcut keys: kinds, digital
// call modes, the contacts of a mode, the signalling list of a kind, the
// message list and the preview of a message code, as functions of the
// configuration. No widgets.
#include "model/KeyUpkeep.h"

#include <string>
#include <vector>

class CMachineData;

namespace KeyTargetRules {

struct TARGET_ENTRY
{
    std::u16string text;
    int data = 0;
    bool operator==(const TARGET_ENTRY&) const = default;
};

// Kinds: 0 none, 1 digital contact, 2 5-tone telegram (shortcut keys in
// region 2 only), 3 MDC1200, 4 2-tone contact, 5 DTMF entry.
std::vector<TARGET_ENTRY> KindList(bool shortcut, int region);
// Modes in the order the contacts meet them: at the first contact of call
// type 0 modes 0, 1 (shortcut keys also 4, 5, 6, 7), at the first of call
// type 1 mode 2; mode 3 always, last.
std::vector<TARGET_ENTRY> ModeList(const CMachineData& md, bool shortcut);
// The contacts of a mode by entry number: modes 0, 1, 4..7 call type 0,
// mode 2 call type 1, mode 3 both; empty for any other mode (-1: none).
std::vector<TARGET_ENTRY> ContactList(const CMachineData& md, int mode);
// The entries of a signalling kind (2 to 5) in use; empty for other kinds.
std::vector<TARGET_ENTRY> SignallingList(const CMachineData& md, int kind);
// Quick texts 1..10 that are not empty (data = number), then the status
// messages in use by position (data = 128 + number).
std::vector<TARGET_ENTRY> MessageList(const CMachineData& md);

// The preview of a message code: empty and disabled for 0 or above 1152;
// quick text c for c up to 10; else status message c - 128.
struct PREVIEW
{
    bool enabled = false;
    std::u16string text;
};
PREVIEW MessagePreview(const CMachineData& md, int code);

inline constexpr int kMessageMode = KeyUpkeep::kMessageMode;

} // namespace KeyTargetRules
