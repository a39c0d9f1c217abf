#pragma once
// The rules of the emergency-system pages as pure functions: the revert
// channels a digital system may name, the enabling that follows the alarm
// type and mode lists and the name check over the table (the channel
// references a system switched on or off clears are the model's:
// SignallingRefs.h).
#include "model/MachineData.h"

#include <string>
#include <vector>

namespace EmergencyRules {

// A digital channel offered as revert channel: its name and its number.
struct REVERT_ENTRY
{
    std::u16string name;
    int number = 0;
};

struct REVERT_LIST
{
    // The "none" entry (item data 0) comes first.
    bool noneEntry = false;
    std::vector<REVERT_ENTRY> channels;  // in channel-slot order
};

// The revert channels of the digital systems: every used digital channel
// that is not receive-only and calls a group-call contact. The "none" entry
// is offered only while digital channels exist and none of them is
// receive-only, calls no contact, or calls a contact that is not a group
// call (a contact number no contact carries neither blocks nor is listed).
REVERT_LIST DigitalRevertChannels(const CMachineData& md);

// The enable states of the rows that follow the alarm type and mode lists.
struct ENABLES
{
    bool revert = true;
    bool mode = true;
    bool optionJ = true;
    bool countA = true;   // with the hidden countB
    bool secondsA = true;
};

// The alarm type data that switches the later rows off.
inline constexpr int kAlarmTypeOff = 1;

// The mode rule by the mode list's selected index: 0 or 1 edit the counts,
// 2 the seconds; any other index leaves the states as they are.
ENABLES ModeRule(int modeIndex, ENABLES e);
// The alarm-type rule: the revert, mode and option rows follow on; the
// counts when the mode index is not 2, the seconds when it is 2 or more.
ENABLES AlarmTypeRule(bool on, int modeIndex, ENABLES e);
// The states after a change of the alarm type list (new item data): off
// runs the alarm-type rule alone, any other type the mode rule and then the
// alarm-type rule. The states of a system shown: all enabled, then the mode
// rule and the alarm-type rule.
ENABLES AfterAlarmType(int alarmTypeData, int modeIndex, ENABLES e);
ENABLES Shown(int alarmTypeData, int modeIndex);

// The first pair of systems in use with the same name (exact, untrimmed):
// the later one's index, or -1 when every name is unique.
int FirstDuplicateLater(const std::vector<std::u16string>& names, const std::vector<bool>& inUse);

} // namespace EmergencyRules
