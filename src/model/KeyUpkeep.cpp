/*
 * Keeps the two rows of programmable keys consistent with the contacts and messages they point at.
 * Both rows are reached through one view of four parallel arrays, so the same loops serve call
 * keys and shortcut keys, and the results report separately which row changed. Contact upkeep
 * repairs a key in place, first its mode and then its target, while a key whose message is gone is
 * cleared whole. Removing or renumbering a target goes through one shared walk that either
 * rewrites the target or clears the key.
 */
#include "model/KeyUpkeep.h"

#include "model/MachineData.h"

#include <algorithm>
#include <iterator>

namespace KeyUpkeep {

namespace {

constexpr int kNoReplacement = -1;

// One row of keys seen through its four arrays.
struct KeyRow
{
    std::uint8_t* type;
    std::uint8_t* option;
    std::uint16_t* value;
    std::uint16_t* target;
    int count;
};

KeyRow CallRow(KEY_SETTINGS_DATA& k)
{
    return {k.call_type, k.call_option, k.call_value, k.call_target, kCallKeys};
}

KeyRow ShortcutRow(KEY_SETTINGS_DATA& k)
{
    return {k.shortcut_type, k.shortcut_option, k.shortcut_value, k.shortcut_target, kShortcutKeys};
}

// Does not check the index; callers keep it within 0..count-1.
void Clear(const KeyRow& row, int i)
{
    row.type[i] = 0;
    row.option[i] = 0xFF;
    row.value[i] = kClearedMessage;
    row.target[i] = 0xFFFF;
}

// A negative option matches keys of any option. A replacement in 0..0xFFFE changes the target
// alone, leaving type, option and value; anything else clears the key, since 0xFFFF is the mark
// for no target.
bool Walk(const KeyRow& row, int type, int target, int option, int replacement)
{
    bool changed = false;
    for (int i = 0; i < row.count; ++i) {
        if (row.type[i] != type || row.target[i] != target)
            continue;
        if (option >= 0 && row.option[i] != option)
            continue;
        if (replacement >= 0 && replacement < 0xFFFF)
            row.target[i] = static_cast<std::uint16_t>(replacement);
        else
            Clear(row, i);
        changed = true;
    }
    return changed;
}

// The first contact (by record) a key of `mode` may call; -1 for none.
int FirstCallable(const CMachineData& md, int mode)
{
    // Record order decides, not the lowest entry number.
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
        if (ModeOffersCallType(mode, c.call_type))
            return c.entry_number;
    return -1;
}

bool Callable(const CMachineData& md, int mode, int target)
{
    return std::any_of(std::begin(md.m_DigitalContacts), std::end(md.m_DigitalContacts),
                       [mode, target](const DIGITAL_CONTACT_DATA& c) {
                           return c.entry_number == target && ModeOffersCallType(mode, c.call_type);
                       });
}

// Needs a non-empty list of modes, as the front one replaces a mode no longer offered.
// OfferedModes ensures this by closing its list with the message mode.
bool UpholdRow(const CMachineData& md, const KeyRow& row, const std::vector<int>& modes)
{
    bool changed = false;
    for (int i = 0; i < row.count; ++i) {
        if (row.type[i] != kDigitalContactTarget)
            continue;
        int mode = row.option[i];
        if (std::find(modes.begin(), modes.end(), mode) == modes.end()) {
            mode = modes.front();
            row.option[i] = static_cast<std::uint8_t>(mode);
            changed = true;
        }
        // Checked after the mode is settled, because the mode decides which call types count. With
        // no callable contact left the target becomes 0xFFFF, but the key keeps its type and mode.
        if (!Callable(md, mode, row.target[i])) {
            const int first = FirstCallable(md, mode);
            const auto target = static_cast<std::uint16_t>(first >= 0 ? first : 0xFFFF);
            // Compared before the write, so a key already at 0xFFFF with nothing to call is not
            // reported as changed.
            changed = changed || row.target[i] != target;
            row.target[i] = target;
        }
    }
    return changed;
}

} // namespace

bool ModeOffersCallType(int mode, int callType)
{
    switch (mode) {
    case 0: case 1: case 4: case 5: case 6: case 7: return callType == 0;
    case 2: return callType == 1;
    case kMessageMode: return callType == 0 || callType == 1;
    default: return false;
    }
}

// The order follows the first contact of each call type, and the front entry is the fallback for
// keys. If a group contact (type 1) comes before the first individual one (type 0), call keys get
// 2, 0, 1 and then the message mode, so the fallback is 2.
std::vector<int> OfferedModes(const CMachineData& md, bool shortcut)
{
    std::vector<int> modes;
    bool individual = false;
    bool group = false;
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts) {
        if (c.call_type == 0 && !individual) {
            individual = true;
            modes.insert(modes.end(), {0, 1});
            // Modes 4 to 7 go to shortcut keys only; a call key holding one is moved to the front
            // mode by UpholdRow.
            if (shortcut)
                modes.insert(modes.end(), {4, 5, 6, 7});
        } else if (c.call_type == 1 && !group) {
            group = true;
            modes.push_back(2);
        }
        if (individual && group)
            break;
    }
    modes.push_back(kMessageMode);
    return modes;
}

KEY_CHANGE UpholdContactKeys(CMachineData& md)
{
    KEY_CHANGE change;
    change.callKeys = UpholdRow(md, CallRow(md.m_Keys), OfferedModes(md, false));
    change.shortcutKeys = UpholdRow(md, ShortcutRow(md.m_Keys), OfferedModes(md, true));
    return change;
}

void ClearCallKey(KEY_SETTINGS_DATA& keys, int index)
{
    if (index >= 0 && index < kCallKeys)
        Clear(CallRow(keys), index);
}

void ClearShortcutKey(KEY_SETTINGS_DATA& keys, int index)
{
    if (index >= 0 && index < kShortcutKeys)
        Clear(ShortcutRow(keys), index);
}

KEY_CHANGE ClearKeysOfTarget(KEY_SETTINGS_DATA& keys, int type, int target, int option)
{
    KEY_CHANGE change;
    change.callKeys = Walk(CallRow(keys), type, target, option, kNoReplacement);
    change.shortcutKeys = Walk(ShortcutRow(keys), type, target, option, kNoReplacement);
    return change;
}

KEY_CHANGE MoveKeysOfTarget(KEY_SETTINGS_DATA& keys, int type, int target, int replacement)
{
    // Folds every unusable number into the one value that makes Walk clear the keys instead of
    // moving them.
    const int to = (replacement >= 0 && replacement < 0xFFFF) ? replacement : kNoReplacement;
    KEY_CHANGE change;
    change.callKeys = Walk(CallRow(keys), type, target, -1, to);
    change.shortcutKeys = Walk(ShortcutRow(keys), type, target, -1, to);
    return change;
}

bool MessageOffered(const CMachineData& md, int message)
{
    // Low numbers count quick texts from 1, and a text with an empty first character is not
    // offered.
    if (message >= 1 && message <= static_cast<int>(std::size(md.m_QuickTexts)))
        return md.m_QuickTexts[message - 1].text[0] != 0;
    // Status messages are stored as their number plus 128: 130 looks for status 2, and 1152 is the
    // highest, for status 1024.
    const int v = message - 128;
    if (v < 1 || v > 1024)
        return false;
    return std::find(std::begin(md.m_DmrStatusNumbers), std::end(md.m_DmrStatusNumbers), v)
           != std::end(md.m_DmrStatusNumbers);
}

KEY_CHANGE UpholdMessageKeys(CMachineData& md)
{
    KEY_CHANGE change;
    for (bool shortcut : {false, true}) {
        const KeyRow row = shortcut ? ShortcutRow(md.m_Keys) : CallRow(md.m_Keys);
        for (int i = 0; i < row.count; ++i) {
            const int message = row.value[i];
            // Only a word naming a message can lose it: 0 and the cleared
            // word name none.
            const bool names = (message >= 1 && message <= 10) || (message > 128 && message <= 128 + 1024);
            // Contact keys in other modes are passed over, whatever their message word holds.
            if (row.type[i] != kDigitalContactTarget || row.option[i] != kMessageMode || !names
                || MessageOffered(md, message))
                continue;
            Clear(row, i);
            (shortcut ? change.shortcutKeys : change.callKeys) = true;
        }
    }
    return change;
}

} // namespace KeyUpkeep
