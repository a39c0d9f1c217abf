#pragma once
// The rules of the repeater's fan page as pure functions: the order of the
// three temperatures (fan off < fan on < power amplifier), the SWR text check
// and the values a load starts from.
#include <QChar>
#include <QString>

#include "repeater/RepeaterData.h"

namespace FanCtrlRules {

constexpr int kFanOnMin = 1, kFanOnMax = 99;
constexpr int kFanOffMin = 0, kFanOffMax = 98;
constexpr int kPowAmpMin = 2, kPowAmpMax = 100;
constexpr int kSwrFallback = 30;  // 3.0, in tenths

struct FAN_TEMPS
{
    int fantemp = 40;
    int fantempstop = 30;
    int powamp = 85;
};

enum class FanField
{
    FanOn,     // fantemp
    FanOff,    // fantempstop
    PowerAmp,  // powamp
};

// Brings the changed temperature into its range and corrects the others so
// that fantempstop < fantemp < powamp; each correction runs the corrected
// field's rule in turn.
FAN_TEMPS ApplyOrder(FAN_TEMPS temps, FanField changed);

struct SWR_CHECK
{
    bool refused = false;     // a character other than a digit or a decimal point
    bool outOfRange = false;  // below 0.0 or above 100.0: stored as 3.0
    int tenths = kSwrFallback;
};
// Checks the SWR text. Digits, "." and the user's decimal separator are
// accepted; the value is the text's number in tenths, the fraction dropped.
SWR_CHECK CheckSwr(const QString& text, QChar decimal);

// The values a load starts from, before the stored keys are read.
REPEATER_FAN_DATA FanDefaults();
// The fan mode entry shown, and then stored, for a stored value other than
// 0 or 1.
constexpr int kFanModeWhenUnknown = 1;

} // namespace FanCtrlRules
