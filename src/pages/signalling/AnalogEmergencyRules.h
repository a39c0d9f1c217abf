#pragma once
// The rules of the MDC1200 and analog emergency-system pages as pure
// functions: the MDC1200 identity text,
// the enabling that follows the alarm type and mode lists, the analog mode
// list (full or short).
#include "model/MachineData.h"
#include "model/SignallingRefs.h"

#include <QString>

#include <vector>

namespace AnalogEmergencyRules {

inline constexpr int kSystems = 32;
// The signalling set in which analog channels name 5-tone systems instead.
inline constexpr int kFiveToneSet = SignallingRefs::kFiveToneSet;
// An analog channel names analog emergency system k by this base + k.
inline constexpr int kAnalogSystemBase = SignallingRefs::kAnalogSystemBase;
// The alarm type data: 0 switches an analog system off, 1 disables the
// fields after it, 2 is the type with the full mode list.
inline constexpr int kAlarmTypeNone = 0;
inline constexpr int kAlarmTypeOff = 1;
inline constexpr int kAlarmTypeFull = 2;

// optionJ after a store on a page without its row (5-tone, MDC1200): a
// system that was in use keeps it, one switched on gets 0xFF.
void KeepOptionJ(EMERGENCY_SYSTEM_DATA& e, const EMERGENCY_SYSTEM_DATA& before);

// The MDC1200 identity as three upper-case hexadecimal digits: the last three
// of the value's four ("%04X").
QString MdcPttIdText(int pttId);
// After every store of an MDC1200 system (a visit's included): the identity
// is what its box shows, the bits above the three digits cleared.
void KeepMdcPttIdDigits(EMERGENCY_SYSTEM_DATA& e);
// The identity field when it is left: "000" goes before the text and the
// last three characters remain; a value below 1 gives "001", above 0xEEE
// "EEE", anything else stays (upper-cased).
QString NormalizeMdcPttId(const QString& text);
// The value stored for an identity text (hexadecimal; 0 for no number).
int MdcPttIdValue(const QString& text);

// The five number fields whose enabling follows the mode.
struct NUMBER_ENABLES
{
    bool countA = true;
    bool countB = true;
    bool countC = true;
    bool secondsA = true;
    bool secondsB = true;
    bool operator==(const NUMBER_ENABLES&) const = default;
};
// MDC1200 mode rule: index 2 edits the seconds and the repeat count, every
// other index the two counts.
NUMBER_ENABLES MdcModeRule(int modeIndex);
// Analog mode rule: indexes 2..6 edit the repeat count and the seconds,
// every other index the two counts.
NUMBER_ENABLES AnalogModeRule(int modeIndex);

// The analog mode list: the item data (positions) of a list of count
// entries, full or short; the short list lacks the entries 3..7.
std::vector<int> AnalogModeList(int count, bool full);
// The list is the full one exactly for alarm type 2.
inline bool FullModeList(int alarmType) { return alarmType == kAlarmTypeFull; }

// A change of the analog alarm type list to the item data alarmType, with
// modeIndex selected in the mode list before.
struct ALARM_TYPE_CHANGE
{
    bool switchOff = false;  // type 0: the system is switched off instead
    bool fullList = true;
    int modeIndex = 0;       // the mode entry selected afterwards
    bool fieldsOn = true;    // the fields after the alarm type are enabled
};
ALARM_TYPE_CHANGE AnalogAlarmTypeChange(int alarmType, int modeIndex);

} // namespace AnalogEmergencyRules
