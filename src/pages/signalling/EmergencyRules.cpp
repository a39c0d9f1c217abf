#include "pages/signalling/EmergencyRules.h"

#include "model/ChannelTable.h"

#include <array>
#include <cstring>
#include <string>
#include <type_traits>

namespace EmergencyRules {

namespace {

bool IsUsedDigital(const CHANNEL_DATA& ch)
{
    return ch.number >= 1 && ch.number <= kChannelCapacity && ch.mode == 0;
}

} // namespace

REVERT_LIST DigitalRevertChannels(const CMachineData& md)
{
    // Call type of each contact number in use; -1 where no contact has it.
    constexpr int kContacts = static_cast<int>(std::extent_v<decltype(CMachineData::m_DigitalContacts)>);
    std::array<int, kContacts + 1> callType;
    callType.fill(-1);
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
        if (c.entry_number >= 1 && c.entry_number <= kContacts)
            callType[c.entry_number] = c.call_type;

    REVERT_LIST list;
    bool anyDigital = false;
    bool blocked = false;
    for (const CHANNEL_DATA& ch : md.m_Channels) {
        if (!IsUsedDigital(ch))
            continue;
        anyDigital = true;
        const int contact = ch.contactIndex;
        const int type = contact >= 1 && contact <= kContacts ? callType[contact] : -1;
        if (ch.rxOnly != 0 || contact == 0 || (type != -1 && type != 1))
            blocked = true;
        if (ch.rxOnly == 0 && type == 1)
            list.channels.push_back({ChannelTable::RecordName(ch), static_cast<int>(ch.number)});
    }
    list.noneEntry = anyDigital && !blocked;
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
