#include "pages/general/GpsRules.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace GpsRules {

namespace {

std::u16string Number(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// Appends the durations first, first + step, ..., last (inclusive).
template <typename Text>
void AddRange(std::vector<std::u16string>& texts, int first, int last, int step, Text text)
{
    for (int v = first; v <= last; v += step)
        texts.push_back(text(v));
}

} // namespace

const std::vector<TIME_ZONE>& TimeZones()
{
    static const std::vector<TIME_ZONE> zones = {
        {u"GMT-12:00", 0},  {u"GMT-11:00", 1},  {u"GMT-10:00", 2},  {u"GMT-09:00", 3},  {u"GMT-08:00", 4},
        {u"GMT-07:00", 5},  {u"GMT-06:00", 6},  {u"GMT-05:00", 7},  {u"GMT-04:30", 25}, {u"GMT-04:00", 8},
        {u"GMT-03:30", 26}, {u"GMT-03:00", 9},  {u"GMT-02:00", 10}, {u"GMT-01:00", 11}, {u"GMT+00:00", 12},
        {u"GMT+01:00", 13}, {u"GMT+02:00", 14}, {u"GMT+03:00", 15}, {u"GMT+03:30", 27}, {u"GMT+04:00", 16},
        {u"GMT+04:30", 28}, {u"GMT+05:00", 17}, {u"GMT+05:30", 29}, {u"GMT+05:45", 30}, {u"GMT+06:00", 18},
        {u"GMT+06:30", 31}, {u"GMT+07:00", 19}, {u"GMT+08:00", 20}, {u"GMT+09:00", 21}, {u"GMT+09:30", 32},
        {u"GMT+10:00", 22}, {u"GMT+11:00", 23}, {u"GMT+12:00", 24}, {u"GMT+13:00", 33},
    };
    return zones;
}

std::u16string SecondsText(int seconds)
{
    if (seconds < 60)
        return Number(seconds) + u" S";
    if (seconds % 60 == 0)
        return Number(seconds / 60) + u" M";
    return Number(seconds / 60) + u" M, " + Number(seconds % 60) + u" S";
}

std::u16string MinutesText(int minutes)
{
    if (minutes < 60)
        return Number(minutes) + u" M";
    if (minutes % 60 == 0)
        return Number(minutes / 60) + u" H";
    return Number(minutes / 60) + u" H, " + Number(minutes % 60) + u" M";
}

std::vector<std::u16string> TimedReportTexts()
{
    std::vector<std::u16string> texts;
    AddRange(texts, 30, 600, 30, SecondsText);
    AddRange(texts, 11, 30, 1, MinutesText);
    AddRange(texts, 40, 570, 10, MinutesText);
    AddRange(texts, 600, 1590, 30, MinutesText);
    return texts;
}

std::vector<std::u16string> MinimumIntervalTexts()
{
    std::vector<std::u16string> texts;
    AddRange(texts, 1, 30, 1, SecondsText);
    AddRange(texts, 35, 180, 5, SecondsText);
    AddRange(texts, 210, 600, 30, SecondsText);
    AddRange(texts, 11, 63, 1, MinutesText);
    return texts;
}

std::vector<std::u16string> ReportDelayTexts()
{
    std::vector<std::u16string> texts;
    AddRange(texts, 0, 300, 10, SecondsText);
    AddRange(texts, 330, 1200, 30, SecondsText);
    AddRange(texts, 21, 87, 1, MinutesText);
    return texts;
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
    return std::min<std::int32_t>(value, kTriggerMaximum);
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
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            break;
    }
    if (negative)
        value = -value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
}

} // namespace GpsRules
