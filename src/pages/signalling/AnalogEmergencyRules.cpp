#include "pages/signalling/AnalogEmergencyRules.h"

#include "pages/signalling/TwoToneRules.h"

#include <algorithm>
#include <cstring>

namespace AnalogEmergencyRules {

namespace {

constexpr int kMaxPttId = 0xEEE;
constexpr int kModeWithSeconds = 2;
constexpr int kFirstShortGap = 3;  // the short analog list lacks 3..7
constexpr int kLastShortGap = 7;

template <class T>
void PutSystem(T& s, int index)
{
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    const char16_t name[] = u"12345";
    std::copy(std::begin(name), std::end(name), s.name);
    s.revertChannel = 0;
    s.alarmType = kAlarmTypeFull;
    s.alarmMode = 0;
    s.choiceA = 0;
    s.countA = 15;
    s.countB = 5;
    s.countC = 1;
    s.secondsA = 10;
    s.secondsB = 10;
    s.pttId = 1;
    s.optionE = 1;
    s.telegram = 1;
    s.choiceB = 0;
    s.number = static_cast<std::uint8_t>(index + 1);
    s.unusedFlag = 0;
}

} // namespace

void KeepOptionJ(EMERGENCY_SYSTEM_DATA& e, const EMERGENCY_SYSTEM_DATA& before)
{
    e.optionJ = before.unusedFlag == 0 ? before.optionJ : 0xFF;
}

void NewMdcSystem(EMERGENCY_SYSTEM_DATA& e, int index)
{
    PutSystem(e, index);
    e.optionJ = 0xFF;  // not an MDC1200 field
}

void NewAnalogSystem(ANALOG_EMERGENCY_DATA& a, int index)
{
    PutSystem(a, index);
    a.optionA = 1;
    a.countC = 0;
}

QString MdcPttIdText(int pttId)
{
    return QStringLiteral("%1").arg(pttId & 0xFFFF, 4, 16, QChar(u'0')).toUpper().right(3);
}

QString NormalizeMdcPttId(const QString& text)
{
    const QString last = (QStringLiteral("000") + text.trimmed()).right(3).toUpper();
    bool ok = false;
    const int value = last.toInt(&ok, 16);
    if (!ok || value < 1)
        return QStringLiteral("001");
    if (value > kMaxPttId)
        return QStringLiteral("EEE");
    return last;
}

int MdcPttIdValue(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 16);
    return ok ? value : 0;
}

NUMBER_ENABLES MdcModeRule(int modeIndex)
{
    const bool seconds = modeIndex == kModeWithSeconds;
    return {.countA = !seconds, .countB = !seconds, .countC = seconds, .secondsA = seconds, .secondsB = seconds};
}

NUMBER_ENABLES AnalogModeRule(int modeIndex)
{
    const bool seconds = modeIndex >= 2 && modeIndex <= 6;
    return {.countA = !seconds, .countB = !seconds, .countC = seconds, .secondsA = seconds, .secondsB = seconds};
}

std::vector<int> AnalogModeList(int count, bool full)
{
    std::vector<int> data;
    for (int i = 0; i < count; ++i)
        if (full || i < kFirstShortGap || i > kLastShortGap)
            data.push_back(i);
    return data;
}

ALARM_TYPE_CHANGE AnalogAlarmTypeChange(int alarmType, int modeIndex)
{
    ALARM_TYPE_CHANGE c;
    if (alarmType == kAlarmTypeNone) {
        c.switchOff = true;
        c.modeIndex = modeIndex;
        return c;
    }
    c.fullList = FullModeList(alarmType);
    c.modeIndex = c.fullList || modeIndex < kFirstShortGap ? std::max(modeIndex, 0) : 0;
    c.fieldsOn = alarmType != kAlarmTypeOff;
    return c;
}

int ClearMdcChannelRefs(CMachineData& md, int n)
{
    return TwoToneRules::ClearFiveToneChannelRefs(md, n);
}

int ClearAnalogSystemChannelRefs(CMachineData& md, int k)
{
    return TwoToneRules::ClearFiveToneChannelRefs(md, kAnalogSystemBase + k);
}

} // namespace AnalogEmergencyRules
