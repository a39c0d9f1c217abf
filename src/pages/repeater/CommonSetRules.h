#pragma once
// The rules of the repeater's common settings page (CCommonSet) as pure
// functions: the time-zone list, the FSK deviation coefficient, the work
// mode and vocoder selections and the rows that close up.
#include <QChar>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One time zone of the list: value = 1440 minus the zone's standard offset
// from UTC in minutes (UTC 1440, UTC+08:00 960, UTC-05:00 1740); the key
// name (the zone's Windows id, at most 31 characters) is what the repeater
// receives as tz_stand_name; the display text is what the list shows.
struct TIME_ZONE_ENTRY_DATA
{
    std::int32_t value = 1440;
    std::u16string keyName;
    std::u16string display;
};

namespace CommonSetRules {

// The value of a zone whose standard time is offsetSeconds east of UTC.
std::int32_t ZoneValue(int offsetSeconds);
// "(UTC+08:00) name", "(UTC-05:00) name", "(UTC) name".
std::u16string ZoneDisplay(int offsetSeconds, std::u16string_view name);
// Orders the list from the largest value to the smallest: for each position
// every later entry with a greater value is exchanged with it at once.
void SortZones(std::vector<TIME_ZONE_ENTRY_DATA>& zones);
// The entry a stored name selects: an empty name the first entry of value
// 1440, any other the first entry with exactly that key name; -1 for none.
int FindZone(const std::vector<TIME_ZONE_ENTRY_DATA>& zones, std::u16string_view name);

// Where the page takes its zones from: the system's zones (QTimeZone, each
// Windows id once, sorted by SortZones) unless a test installed a fixed
// list. An empty function restores the system's zones.
using TimeZoneSource = std::function<std::vector<TIME_ZONE_ENTRY_DATA>()>;
void SetTimeZoneSource(TimeZoneSource source);
std::vector<TIME_ZONE_ENTRY_DATA> TimeZones();
std::vector<TIME_ZONE_ENTRY_DATA> SystemTimeZones();

// FSK deviation: the stored value counts thousandths (1050 is 1.05).
constexpr std::uint32_t kCoefDefault = 1050;
constexpr std::uint32_t kCoefMin = 800;
constexpr std::uint32_t kCoefMax = 1200;
// The shown text with the user's decimal separator ("1.05", "0.8").
QString CoefText(std::uint32_t thousandths, QChar decimal);
// The text read as x (the user's separator or "."), stored as the whole
// part of (x + 0.0005) * 1000.
std::uint32_t CoefFromText(const QString& text, QChar decimal);
// One arrow click: 10 thousandths up or down, wrapping 1200 -> 800 and
// 800 -> 1200.
std::uint32_t StepCoef(std::uint32_t thousandths, bool up);

// Hang times (ms): the group, private, emergency and SIT arrows wrap
// 7000 -> 0 and 0 -> 7000; the call hang time's wrap 7000 -> 500 and
// 500 -> 7000 and is at least 500 once its box is left or a store is asked.
constexpr std::int64_t kHangMax = 7000;
constexpr std::int64_t kHangStep = 500;
constexpr std::int64_t kCallHangMin = 500;
std::int64_t StepHang(std::int64_t value, bool up);
std::int64_t StepCallHang(std::int64_t value, bool up);
// The time broadcast period: 15..240, arrows by 1 wrapping.
constexpr std::int64_t kPeriodMin = 15;
constexpr std::int64_t kPeriodMax = 240;
std::int64_t StepPeriod(std::int64_t value, bool up);

// Work mode and vocoder lists of two entries: opening the page selects entry
// 1 for any stored value other than 0; a later load selects the entry whose
// index is the stored value (-1, none, for a value outside 0..1).
int OpeningSelection(std::int32_t stored);
int ReloadSelection(std::int32_t stored);

// Rows that close up when rows above them are hidden (pixels).
struct COMMON_LAYOUT_DATA
{
    int accessShift = 0;  // the access-id rows
    int fskShift = 0;     // the FSK row
};
COMMON_LAYOUT_DATA LayoutShifts(bool vocoderShown, bool accessShown);

} // namespace CommonSetRules
