#pragma once
// The rules of the user-defined alert page, as pure functions: the melody of
// one alert as the page shows it (frequencies in Hz, lengths in ms) and as the
// alert block keeps it (tens of Hz and tens of ms, alert-minor: the byte of
// row r for alert k is tone_steps[r][k]), the default melody, the cell texts a
// typed frequency or length becomes, the cell a click edits, the repeat count
// typed. The references to an alert that other records hold are the model's
// (SignallingRefs::UserAlertSwitched).
#include "model/MachineData.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace UserAlert {

constexpr int kAlerts = 8;
constexpr int kSteps = 14;
constexpr int kRepeatRow = 0;
constexpr int kIntervalRow = 1;
constexpr int kFrequencyRow = 2;  // rows 2..15
constexpr int kLengthRow = 16;    // rows 16..29
constexpr int kMaxCount = 255;    // the repeat count and the interval are one byte each

struct MELODY
{
    int repeat = 0;                  // 0: until stopped
    int interval = 0;                // seconds between repetitions
    std::array<int, kSteps> frequencyHz{};  // below 1: a pause
    std::array<int, kSteps> lengthMs{};
};

// Repeat 1, interval 3, 2100 Hz / pause / 2100 Hz / pause / 2100 Hz of
// 100 ms each, then steps 6 to 14 at 0 Hz and 0 ms.
MELODY DefaultMelody();

bool InUse(const ALERT_TONE_DATA& data, int k);
int InUseCount(const ALERT_TONE_DATA& data);
// The stored melody of alert k, in Hz and ms.
MELODY ReadMelody(const ALERT_TONE_DATA& data, int k);
// Puts alert k in use with the melody (Hz / 10, ms / 10, each at most 255).
void WriteMelody(ALERT_TONE_DATA& data, int k, const MELODY& melody);
// Takes alert k out of use: tone_off 1 and 0xFF in its repeat, interval and
// 28 step bytes.
void TakeOutOfUse(ALERT_TONE_DATA& data, int k);

// The cell text a typed frequency becomes: empty or below 400 -> "0", above
// 2500 -> "2500", else down to a multiple of 10.
std::u16string FrequencyCellText(std::u16string_view typed);
// The cell text a typed length becomes: empty -> "0", above 2500 -> "2500",
// else down to a multiple of 10.
std::u16string LengthCellText(std::u16string_view typed);
// A cell's number: its decimal digits; 0 for an empty or non-number text.
int CellNumber(std::u16string_view text);

// The row a click on row clickedRow edits when lengthTexts[r - 1] is the
// length cell of row r: the first row from 1 to the clicked one whose length
// reads exactly "0", else the clicked row itself. second: whether the length
// column must be edited (a zero-length row found).
std::pair<int, bool> EditedRow(const std::array<std::u16string, kSteps>& lengthTexts, int clickedRow);

// The repeat count a text stands for: the endless entry 0, a number 0..255
// itself, a text that is no number 0; nullopt for a number above 255.
std::optional<int> RepeatFromText(std::u16string_view text, std::u16string_view endlessText);

} // namespace UserAlert
