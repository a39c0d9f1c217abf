#include "model/KeyUpkeep.h"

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

void Clear(const KeyRow& row, int i)
{
    row.type[i] = 0;
    row.option[i] = 0xFF;
    row.value[i] = kClearedMessage;
    row.target[i] = 0xFFFF;
}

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

} // namespace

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
    const int to = (replacement >= 0 && replacement < 0xFFFF) ? replacement : kNoReplacement;
    KEY_CHANGE change;
    change.callKeys = Walk(CallRow(keys), type, target, -1, to);
    change.shortcutKeys = Walk(ShortcutRow(keys), type, target, -1, to);
    return change;
}

} // namespace KeyUpkeep
