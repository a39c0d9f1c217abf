#include "pages/general/GeneralRules.h"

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
    view.option3 = (state.on && clicked) ? true : state.option3;
    return view;
}

std::size_t ClearChannelVox(CHANNEL_DATA* channels, std::size_t count, bool voxEnabled)
{
    if (voxEnabled || channels == nullptr)
        return 0;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        CHANNEL_DATA& c = channels[i];
        if (c.number >= 1 && c.number <= 1024 && c.vox != 0) {
            c.vox = 0;
            ++changed;
        }
    }
    return changed;
}

std::optional<std::array<std::uint8_t, 4>> ParseIp(const std::u16string& text)
{
    std::array<std::uint8_t, 4> bytes{};
    std::size_t field = 0;
    int value = 0;
    int digits = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i] : u'.';
        if (c == u' ')
            continue;
        if (c == u'.') {
            if (field >= 4)
                return std::nullopt;
            bytes[field++] = static_cast<std::uint8_t>(value);
            value = 0;
            digits = 0;
            continue;
        }
        if (c < u'0' || c > u'9' || ++digits > 3)
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > 255)
            return std::nullopt;
    }
    return bytes;
}

std::u16string IpText(const std::uint8_t (&bytes)[4])
{
    std::u16string text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            text += u'.';
        const std::string n = std::to_string(bytes[i]);
        text.append(n.begin(), n.end());
    }
    return text;
}

} // namespace GeneralRules
