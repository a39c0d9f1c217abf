#pragma once
// Upkeep of the one-touch call keys and shortcut keys (KEY_SETTINGS_DATA):
// each key names a target by its type (call_type / shortcut_type: what the
// target numbers, e.g. 1 a digital contact) and its number (call_target /
// shortcut_target). When a target goes away, the pages that own the targets
// clear the keys that name it, or move them to a replacement.
#include <cstdint>
#include <vector>

#include "model/ModelChanges.h"
#include "model/Records.h"

class CMachineData;

namespace KeyUpkeep {

inline constexpr int kCallKeys = 6;
inline constexpr int kShortcutKeys = 9;
// The type of a key whose target is a digital contact.
inline constexpr int kDigitalContactTarget = 1;

// Which rows of keys changed.
struct KEY_CHANGE
{
    bool callKeys = false;
    bool shortcutKeys = false;
    bool Any() const { return callKeys || shortcutKeys; }
    // The key tables that changed.
    TableSet Tables() const
    {
        TableSet changed;
        changed.AddIf(callKeys, ModelTable::CallKeys);
        changed.AddIf(shortcutKeys, ModelTable::ShortcutKeys);
        return changed;
    }
};

// The message word of a cleared key (no message).
inline constexpr std::uint16_t kClearedMessage = 0x00FF;

// A cleared key: type 0, option 0xFF, message 0x00FF, target 0xFFFF.
void ClearCallKey(KEY_SETTINGS_DATA& keys, int index);
void ClearShortcutKey(KEY_SETTINGS_DATA& keys, int index);

// Clears every key of both rows whose type is `type` and whose target is
// `target`; with option >= 0 only the keys whose option byte equals it.
KEY_CHANGE ClearKeysOfTarget(KEY_SETTINGS_DATA& keys, int type, int target, int option = -1);

// The keys of both rows whose type is `type` and whose target is `target`
// take `replacement` as their target; with a replacement outside 0..0xFFFE
// (no replacement) they are cleared.
KEY_CHANGE MoveKeysOfTarget(KEY_SETTINGS_DATA& keys, int type, int target, int replacement);

// The call modes of a digital-contact key (its option byte).
inline constexpr int kMessageMode = 3;

// Whether a key of mode `mode` may call a contact of call type `callType`:
// modes 0, 1 and 4..7 individual contacts (0), mode 2 group contacts (1),
// the message mode both.
bool ModeOffersCallType(int mode, int callType);
// The modes a digital-contact key offers, in the order the contacts meet
// them: at the first contact of call type 0 modes 0, 1 (shortcut keys also
// 4, 5, 6, 7), at the first of call type 1 mode 2; the message mode always,
// last.
std::vector<int> OfferedModes(const CMachineData& md, bool shortcut);

// Every digital-contact key (type 1) of both rows keeps a mode its row
// offers and a contact its mode may call: a mode no longer offered becomes
// the first one offered, a target its mode does not call the first contact
// (by record) the mode calls, or none (0xFFFF) when it calls none. Run after
// every edit that changes which contacts there are or their call types (a
// contact deleted or retyped, the contacts made anew by a protocol change),
// so that the key pages find nothing to repair.
KEY_CHANGE UpholdContactKeys(CMachineData& md);

// Whether a message-mode key's message word names a message there is: quick
// text n (1..10) with a text, or 128 + v for a DMR status message numbered v.
bool MessageOffered(const CMachineData& md, int message);
// Every message-mode digital-contact key whose message word names a message
// that is not there (a quick text emptied, a status message gone, the
// messages replaced) is cleared, as
// an emptied quick text or a deleted status message clears the keys sending
// it. Answers the rows that changed.
KEY_CHANGE UpholdMessageKeys(CMachineData& md);

} // namespace KeyUpkeep
