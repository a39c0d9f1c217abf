#include "pages/menus/AlertSetupRules.h"

namespace AlertSetup {

void ApplyMasterSwitch(ALERT_SETUP_STATE& state)
{
    if (state.tonesOff) {
        state.optionA = false;
        state.optionB = false;
        state.optionC = false;
        state.choice = -1;
        state.optionsEnabled = false;
        state.intervalEnabled = false;
        return;
    }
    state.optionsEnabled = true;
    ApplyOptionC(state);
}

void ApplyOptionC(ALERT_SETUP_STATE& state)
{
    state.intervalEnabled = !state.tonesOff && state.optionC;
}

bool IsNoChoice(int stored)
{
    return (stored & 0x03) == 0x03;
}

std::vector<std::u16string> NoServiceIntervals()
{
    std::vector<std::u16string> entries;
    entries.reserve(3597);
    entries.push_back(u"0");
    for (int v = 5; v <= 3600; ++v) {
        const std::string s = std::to_string(v);
        entries.emplace_back(s.begin(), s.end());
    }
    return entries;
}

} // namespace AlertSetup
