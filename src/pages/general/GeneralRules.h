#pragma once
// The rules of the general settings pages as pure functions, tested without
// widgets.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct GENERAL_SETTINGS_DATA;

namespace GeneralRules {

// Power save: the ratio box counts only while a mode other than item 0 is chosen.
inline bool PowerSaveValueEnabled(int modeIndex) { return modeIndex != 0; }

// Vibrate: the four options count only while vibrate is on; switched off,
// they show (and are stored) off.
struct VIBRATE_STATE
{
    bool on = false;
    std::array<bool, 4> options{};
};
VIBRATE_STATE ApplyVibrate(VIBRATE_STATE state);
// The vibrate page's write-back repair, at every store: with vibrate off an
// option that is on is written as 0; with vibrate on nothing changes.
// Answers whether a byte changed.
bool RepairVibrate(GENERAL_SETTINGS_DATA& gs);

// VOX: the options, level and delay count only while VOX is on; switching VOX
// on (a click, not a load) always turns the third option on.
struct VOX_STATE
{
    bool on = false;
    bool option3 = false;
};
struct VOX_VIEW
{
    bool optionsEnabled = false;
    bool option3 = false;
};
VOX_VIEW ApplyVox(VOX_STATE state, bool clicked);

// IPv4 text: four dotted fields, the first field first; a blank or missing
// field reads as 0. Empty when a field is not a number 0..255 or there are
// more than four.
std::optional<std::array<std::uint8_t, 4>> ParseIp(const std::u16string& text);
std::u16string IpText(const std::uint8_t (&bytes)[4]);

} // namespace GeneralRules
