#pragma once
// The rules of the audio, display, microphone and time pages as pure
// functions, tested without widgets.
#include "model/FieldFacts.h"

#include <cstdint>
#include <string>

namespace SettingsRules {

// Audio: the first two numeric lists ("0".."9", "1".."9") show a stored
// value the field does not take (above 9; 0 for the second) as "1". Answers
// the value shown.
int AudioChoiceShown(const FIELD_FACTS& field, int stored);

// Display: the backlight time list shows 5, 10, 30 or 60 s, any other stored
// value as 30; with no entry chosen it stores 60.
int BacklightTimeShown(int stored);
inline constexpr int kBacklightTimeWhenNone = 60;
// The hidden display time list: entry k stores 5 x k (entry 0 shows "5").
inline constexpr int DisplayTimeEntry(int stored) { return stored / 5; }
inline constexpr int DisplayTimeStored(int entry) { return entry * 5; }
inline constexpr int kDisplayTimeEntries = 12;
// No entry chosen stores the time of entry -1, 5 x -1 in a byte.
inline constexpr int kDisplayTimeWhenNone = 0xFF & DisplayTimeStored(-1);
// A stored time as the list stores it again: a time between two entries as
// the entry below it; a time without an entry (60 or more) as it is.
inline int DisplayTimeAsShown(int stored)
{
    const int entry = DisplayTimeEntry(stored);
    return entry >= 0 && entry < kDisplayTimeEntries ? DisplayTimeStored(entry) : stored;
}
// The hidden main and sub display choices with no entry selected: 0xFF as the
// file's two and four bits keep it.
inline constexpr int kMainDisplayNone = 0x03;
inline constexpr int kSubDisplayNone = 0x0F;

// Time: the alarm hour under the 12-hour clock (hours above 11 lose 12).
inline int HourFor12HourClock(int hour) { return hour > 11 ? hour - 12 : hour; }
// The last alarm hour of the 12-hour clock (the 24-hour clock takes the field's range).
inline constexpr int kLastHourOf12HourClock = 11;

// One alarm row as its controls show it. A row that is off shows (and so
// stores) hour 0, minute 0, no name, mode 0 and period 0.
struct ALARM_ROW
{
    bool on = false;
    int mode = 0;
    int hour = 0;
    int minute = 0;
    int period = 0;
    std::u16string name;
};
ALARM_ROW ApplyAlarmRow(ALARM_ROW row);

} // namespace SettingsRules
