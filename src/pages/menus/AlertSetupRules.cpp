/*
 * Keeps the alert tone page's state consistent after a tick changes, and supplies its interval
 * list.
 */
#include "pages/menus/AlertSetupRules.h"

#include "model/GeneralSettingsFields.h"

namespace AlertSetup {

void ApplyMasterSwitch(ALERT_SETUP_STATE& state)
{
    if (state.tonesOff) {
        // These ticks are lost: switching the tones back on enables the options but leaves them
        // unticked.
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
    // Only the low two bits count: -1, 3 and 0xFF pass, 1 does not.
    return (stored & 0x03) == 0x03;
}

std::vector<std::u16string> NoServiceIntervals()
{
    // The field's range but for 1..4: its minimum, then 5 to its maximum.
    const FIELD_FACTS& interval = FieldFacts<&GENERAL_SETTINGS_DATA::alert_value>();
    std::vector<std::u16string> entries;
    const auto add = [&entries](std::int64_t v) {
        const std::string s = std::to_string(v);
        entries.emplace_back(s.begin(), s.end());
    };
    add(interval.minimum);
    // Entry 0 is the minimum, so a value v from 5 up sits at index v - 4.
    for (std::int64_t v = 5; v <= interval.maximum; ++v)
        add(v);
    return entries;
}

} // namespace AlertSetup
