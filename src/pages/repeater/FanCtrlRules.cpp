#include "pages/repeater/FanCtrlRules.h"

#include "common/controls/NumberEntry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace FanCtrlRules {

namespace {

// Each correction moves a value by one past another, so a chain ends within
// three steps; the bound only guards against a rule that would never settle.
constexpr int kMaxDepth = 8;

void Run(FAN_TEMPS& t, FanField field, int depth)
{
    if (depth > kMaxDepth)
        return;
    switch (field) {
    case FanField::FanOn:
        t.fantemp = std::clamp(t.fantemp, kFanOnMin, kFanOnMax);
        if (t.fantempstop >= t.fantemp) {
            t.fantempstop = t.fantemp - 1;
            Run(t, FanField::FanOff, depth + 1);
        }
        if (t.powamp <= t.fantemp && t.powamp >= kPowAmpMin) {
            t.powamp = t.fantemp + 1;
            Run(t, FanField::PowerAmp, depth + 1);
        }
        break;
    case FanField::FanOff:
        t.fantempstop = std::clamp(t.fantempstop, kFanOffMin, kFanOffMax);
        if (t.fantempstop >= t.fantemp && t.fantemp >= kFanOnMin) {
            t.fantemp = t.fantempstop + 1;
            Run(t, FanField::FanOn, depth + 1);
        }
        break;
    case FanField::PowerAmp:
        t.powamp = std::clamp(t.powamp, kPowAmpMin, kPowAmpMax);
        if (t.fantemp >= t.powamp && t.powamp >= kPowAmpMin) {
            t.fantemp = t.powamp - 1;
            Run(t, FanField::FanOn, depth + 1);
        }
        break;
    }
}

} // namespace

FAN_TEMPS ApplyOrder(FAN_TEMPS temps, FanField changed)
{
    Run(temps, changed, 0);
    return temps;
}

SWR_CHECK CheckSwr(const QString& text, QChar decimal)
{
    SWR_CHECK r;
    for (QChar c : text) {
        if (!(c.unicode() >= u'0' && c.unicode() <= u'9') && c != u'.' && c != decimal) {
            r.refused = true;
            return r;
        }
    }
    // Read as every typed decimal is read ("" reads 0); "1.2.3", whose
    // reading would drop digits, is refused.
    const std::optional<double> typed = NumberText::TypedDecimal(text, decimal, false);
    if (!typed) {
        r.refused = true;
        return r;
    }
    const double value = *typed;
    if (value > 100.0 || value < 0.0) {
        r.outOfRange = true;
        r.tenths = kSwrFallback;
        return r;
    }
    r.tenths = static_cast<int>(std::floor(value * 10.0 + 1e-6));
    return r;
}

REPEATER_FAN_DATA FanDefaults()
{
    return REPEATER_FAN_DATA{40, 30, 85, 30, 1};
}

} // namespace FanCtrlRules
