#pragma once
// The rules of the trunking positioning page: the reporting time interval
// codes and their seconds, the interval edit's text, the time zone and
// distance lists. Pure functions, no widgets.
#include <QString>

#include <array>

namespace PdtBaseGpsRules {

// The interval codes the edit and its arrows take (a stored 128 would load
// back as 10; 127 already means 10800 s).
inline constexpr int kIntervalMinimum = 0;
inline constexpr int kIntervalMaximum = 127;

// The seconds of an interval code; 0 for code 0 (off).
int ReportIntervalSeconds(int code);
// The text shown beside the edit: offText for 0, else the seconds followed
// by unitText.
QString FormatReportInterval(int code, const QString& offText, const QString& unitText);
// The code a text of the interval edit stands for: 0 for offText, else the
// text's leading decimal number (0 without one), at most 65535.
int ReportIntervalCode(const QString& text, const QString& offText);
// The edit's text of a code: offText for 0, else the number.
QString ReportIntervalText(int code, const QString& offText);

// Time zones: index 0..25 = "GMT-12" .. "GMT+13", index 12 "GMT".
inline constexpr int kTimeZones = 26;
QString TimeZoneText(int index);

// The distance list after its first entry (off, 0): metres.
inline constexpr std::array<int, 15> kDistances = {5,   10,   30,   60,   120,  220,  350, 500,
                                                   700, 1000, 1300, 1700, 2200, 2800, 3500};

// The value of the Tier III value edit.
inline constexpr int kValueMinimum = 0;
inline constexpr int kValueMaximum = 250;
// The report number edit: digits only, at most 8.
inline constexpr int kNumberDigits = 8;

} // namespace PdtBaseGpsRules
