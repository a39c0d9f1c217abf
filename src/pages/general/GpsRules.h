#pragma once
// The rules of the GPS page as pure functions: the duration texts of its
// lists, the distance trigger in hundreds with its off state, and the
// identifiers read as signed 32-bit numbers.
#include "model/GeneralSettingsFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GpsRules {

// A duration in seconds: "%d S" under a minute, "%d M" for whole minutes,
// else "%d M, %d S".
std::u16string SecondsText(int seconds);
// A duration in minutes: "%d M" under an hour, "%d H" for whole hours, else
// "%d H, %d M".
std::u16string MinutesText(int minutes);

// The timed report list after its "off" entry: 128 durations.
std::vector<std::u16string> TimedReportTexts();
// The hidden minimum interval list (127 durations) and report delay list (128).
std::vector<std::u16string> MinimumIntervalTexts();
std::vector<std::u16string> ReportDelayTexts();
// The report interval list: 1200 durations 6 s apart, from 10 s under the
// ETSI location protocol (format 0) and from 6 s otherwise.
inline constexpr int kReportIntervals = 1200;
int ReportIntervalSeconds(int index, bool etsiLip);
std::vector<std::u16string> ReportIntervalTexts(bool etsiLip);

// The distance trigger: the box shows the stored value in its field's unit
// (x 100), or the off text for 0.
inline constexpr const FIELD_FACTS& kTrigger = *field_facts::kDeclared<&GENERAL_SETTINGS_DATA::gps_interval>;
inline constexpr int kTriggerStep = static_cast<int>(kTrigger.scale);
inline constexpr int kTriggerMaximum = static_cast<int>(kTrigger.maximum * kTrigger.scale);
// What the box shows once left: the off text stays; 100 or more is capped at
// 10000 and taken down to a whole step of 100 (the file keeps steps);
// anything below 100 (or no number) turns off. 0 stands for off.
int TriggerOnLeave(bool off, const std::u16string& text);
// One spin click from value (0 for off): below 0 wraps to 10000, above 10000
// turns off.
int TriggerStep(int value, bool up);
// The stored byte of a shown value (0 for off): the value / 100.
std::uint8_t TriggerStored(int value);

// An identifier box read as a signed 32-bit number (a larger number reads as
// the largest one); no number reads as 0.
std::int32_t ReadSignedId(const std::u16string& text);

} // namespace GpsRules
