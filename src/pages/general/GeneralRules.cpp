/*
 * Holds the vibrate and VOX rules and turns IPv4 text into four bytes and back. The functions
 * share no state: the Apply functions work on copies and answer a new value, while RepairVibrate
 * writes into the record it is given.
 */
#include "pages/general/GeneralRules.h"

#include "common/Ipv4Text.h"
#include "model/Records.h"

namespace GeneralRules {

VIBRATE_STATE ApplyVibrate(VIBRATE_STATE state)
{
    if (!state.on)
        state.options.fill(false);
    return state;
}

bool RepairVibrate(GENERAL_SETTINGS_DATA& gs)
{
    if (gs.vibrate_flag_1 != 0)
        return false;
    bool changed = false;
    for (std::uint8_t* option : {&gs.vibrate_flag_2, &gs.vibrate_flag_3, &gs.vibrate_flag_4, &gs.vibrate_flag_5}) {
        if (*option != 0) {
            *option = 0;
            changed = true;
        }
    }
    return changed;
}

VOX_VIEW ApplyVox(VOX_STATE state, bool clicked)
{
    VOX_VIEW view;
    view.optionsEnabled = state.on;
    // With VOX on and the third option off, a load (clicked false) answers off, a click answers
    // on.
    view.option3 = (state.on && clicked) ? true : state.option3;
    return view;
}

std::optional<std::array<std::uint8_t, 4>> ParseIp(const std::u16string& text)
{
    const auto address = ipv4_text::Parse(text, ipv4_text::Reading::BlankFieldsAsZero);
    if (!address)
        return std::nullopt;
    std::array<std::uint8_t, 4> bytes{};
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(*address >> (24 - 8 * i));
    return bytes;
}

std::u16string IpText(const std::uint8_t (&bytes)[4])
{
    return ipv4_text::Text(static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
                           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3]);
}

} // namespace GeneralRules
