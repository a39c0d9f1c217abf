#include "pages/general/GpsRules.h"

#include "common/controls/NumberEntry.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace GpsRules {

namespace {

std::u16string Number(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// A duration in a unit and the next larger one (60 to one): "45 S",
// "2 M", "2 M, 30 S".
std::u16string TwoUnitText(int value, std::u16string_view unit, std::u16string_view larger)
{
    const std::u16string small = std::u16string(u" ") + std::u16string(unit);
    const std::u16string large = std::u16string(u" ") + std::u16string(larger);
    if (value < 60)
        return Number(value) + small;
    if (value % 60 == 0)
        return Number(value / 60) + large;
    return Number(value / 60) + large + u", " + Number(value % 60) + small;
}

// The durations first, first + step, ..., last (inclusive) of one stretch
// of a list, shown by text.
struct DURATION_RANGE
{
    int first;
    int last;
    int step;
    std::u16string (*text)(int);
};

std::vector<std::u16string> RangeTexts(std::initializer_list<DURATION_RANGE> ranges)
{
    std::vector<std::u16string> texts;
    for (const DURATION_RANGE& r : ranges)
        for (int v = r.first; v <= r.last; v += r.step)
            texts.push_back(r.text(v));
    return texts;
}

} // namespace

std::u16string SecondsText(int seconds)
{
    return TwoUnitText(seconds, u"S", u"M");
}

std::u16string MinutesText(int minutes)
{
    return TwoUnitText(minutes, u"M", u"H");
}

std::vector<std::u16string> TimedReportTexts()
{
    return RangeTexts({{30, 600, 30, SecondsText},
                       {11, 30, 1, MinutesText},
                       {40, 570, 10, MinutesText},
                       {600, 1590, 30, MinutesText}});
}

std::vector<std::u16string> MinimumIntervalTexts()
{
    return RangeTexts({{1, 30, 1, SecondsText},
                       {35, 180, 5, SecondsText},
                       {210, 600, 30, SecondsText},
                       {11, 63, 1, MinutesText}});
}

std::vector<std::u16string> ReportDelayTexts()
{
    return RangeTexts({{0, 300, 10, SecondsText}, {330, 1200, 30, SecondsText}, {21, 87, 1, MinutesText}});
}

int ReportIntervalSeconds(int index, bool etsiLip)
{
    return (etsiLip ? 10 : 6) + 6 * index;
}

std::vector<std::u16string> ReportIntervalTexts(bool etsiLip)
{
    std::vector<std::u16string> texts;
    texts.reserve(kReportIntervals);
    for (int i = 0; i < kReportIntervals; ++i)
        texts.push_back(SecondsText(ReportIntervalSeconds(i, etsiLip)));
    return texts;
}

int TriggerOnLeave(bool off, const std::u16string& text)
{
    if (off)
        return 0;
    const std::int32_t value = ReadSignedId(text);
    if (value < kTriggerStep)
        return 0;
    // The file keeps the distance in steps: a value between two steps is
    // shown as the step below it, which is what a save keeps.
    return std::min<std::int32_t>(value - value % kTriggerStep, kTriggerMaximum);
}

int TriggerStep(int value, bool up)
{
    const int next = value + (up ? kTriggerStep : -kTriggerStep);
    if (next < 0)
        return kTriggerMaximum;
    if (next > kTriggerMaximum)
        return 0;
    return next;
}

std::uint8_t TriggerStored(int value)
{
    // A stored value above 100 (shown above 10000 until the box is left)
    // goes back as it came.
    return static_cast<std::uint8_t>(std::clamp(value / kTriggerStep, 0, 255));
}

std::int32_t ReadSignedId(const std::u16string& text)
{
    const std::int64_t value = NumberText::LeadingInteger(QString::fromStdU16String(text));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
}

} // namespace GpsRules
