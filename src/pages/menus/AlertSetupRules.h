#pragma once
// The rules of the alert tone set-up page, as pure functions: the master
// switch (all alert tones off) clears and greys every option, and the
// low-battery alert (check 1207) enables its interval.
#include <array>
#include <string>
#include <vector>

struct ALERT_SETUP_STATE
{
    bool tonesOff = false; // check 1283
    bool optionA = false;  // check 1284
    bool optionB = false;  // check 1285
    bool optionC = false;  // check 1207
    int choice = -1;       // drop list 1205: the selected index, -1 for none
    // What the rules leave enabled.
    bool optionsEnabled = true; // 1284, 1285, 1207, the drop list and the level edit
    bool intervalEnabled = true; // edit 1211 with its spin and label
};

namespace AlertSetup {

// The master switch: while the tones are off, options A, B and C are
// unticked, the choice is cleared and every option is greyed; otherwise the
// options are enabled and the rule of option C runs.
void ApplyMasterSwitch(ALERT_SETUP_STATE& state);
// Option C enables the interval (while the master switch is off).
void ApplyOptionC(ALERT_SETUP_STATE& state);
// Whether a stored choice already is what a store of no choice (0xFF)
// leaves in the file, which keeps the choice in two bits: both bits set
// (0xFF, or the 3 that a file holding 0xFF gives back).
bool IsNoChoice(int stored);

// The entries of the no-service tone interval: "0", then "5" to "3600".
std::vector<std::u16string> NoServiceIntervals();

} // namespace AlertSetup
