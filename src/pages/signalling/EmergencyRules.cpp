/*
 * Decides which rows of an emergency form may be edited, which digital channels can be offered as
 * revert channel, and whether two systems share a name. The enable rules take a set of states and
 * return a changed copy, so they chain, and a flag a rule does not touch passes through.
 */
#include "pages/signalling/EmergencyRules.h"

#include "model/ChannelRefs.h"
#include "model/ChannelTable.h"

#include <array>
#include <cstring>
#include <string>
#include <type_traits>

namespace EmergencyRules {


REVERT_LIST DigitalRevertChannels(const CMachineData& md)
{
    const ChannelRefs::DIGITAL_REVERT_CHOICES choices = ChannelRefs::DigitalRevertChoices(md);
    REVERT_LIST list;
    list.noneEntry = choices.noneOffered;
    // The numbers count from 1, so channel n sits in slot n - 1.
    for (int n : choices.channels)
        list.channels.push_back({ChannelTable::RecordName(md.m_Channels[n - 1]), n});
    return list;
}

ENABLES ModeRule(int modeIndex, ENABLES e)
{
    if (modeIndex == 0 || modeIndex == 1) {
        e.countA = true;
        e.secondsA = false;
    } else if (modeIndex == 2) {
        e.countA = false;
        e.secondsA = true;
    }
    return e;
}

ENABLES AlarmTypeRule(bool on, int modeIndex, ENABLES e)
{
    e.revert = on;
    e.mode = on;
    e.optionJ = on;
    if (modeIndex != 2)
        e.countA = on;
    if (modeIndex >= 2)
        e.secondsA = on;
    return e;
}

// Off skips the mode rule, so with mode 0 or 1 secondsA stays as passed in.
ENABLES AfterAlarmType(int alarmTypeData, int modeIndex, ENABLES e)
{
    if (alarmTypeData == kAlarmTypeOff)
        return AlarmTypeRule(false, modeIndex, e);
    return AlarmTypeRule(true, modeIndex, ModeRule(modeIndex, e));
}

ENABLES Shown(int alarmTypeData, int modeIndex)
{
    // The mode rule first, then the alarm-type rule either way: a system of
    // alarm type 1 shows every later field disabled.
    return AlarmTypeRule(alarmTypeData != kAlarmTypeOff, modeIndex, ModeRule(modeIndex, ENABLES{}));
}

// Pairs are taken by their earlier member: A, B, B, A all in use gives 3, not 2.
int FirstDuplicateLater(const std::vector<std::u16string>& names, const std::vector<bool>& inUse)
{
    const std::size_t n = std::min(names.size(), inUse.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!inUse[i])
            continue;
        for (std::size_t j = i + 1; j < n; ++j)
            if (inUse[j] && names[j] == names[i])
                return static_cast<int>(j);
    }
    return -1;
}

} // namespace EmergencyRules
