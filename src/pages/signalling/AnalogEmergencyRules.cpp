/*
 * Computes texts, values and enable states for the emergency pages without touching a control; the
 * two Keep functions change only the record passed in. NormalizeMdcPttId belongs before
 * MdcPttIdValue, which takes a hexadecimal number without limiting it to the allowed range.
 */
#include "pages/signalling/AnalogEmergencyRules.h"

#include <algorithm>
#include <cstring>

namespace AnalogEmergencyRules {

namespace {

constexpr int kMaxPttId = 0xEEE;
constexpr std::uint16_t kMdcPttIdDigitBits = 0x0FFF;  // the three hexadecimal digits shown
constexpr int kModeWithSeconds = 2;
constexpr int kFirstShortGap = 3;  // the short analog list lacks 3..7
constexpr int kLastShortGap = 7;

} // namespace

void KeepOptionJ(EMERGENCY_SYSTEM_DATA& e, const EMERGENCY_SYSTEM_DATA& before)
{
    // before must hold the record as it was ahead of the store, or the old value is already lost.
    e.optionJ = before.unusedFlag == 0 ? before.optionJ : 0xFF;
}

void KeepMdcPttIdDigits(EMERGENCY_SYSTEM_DATA& e)
{
    e.pttId &= kMdcPttIdDigitBits;
}

QString MdcPttIdText(int pttId)
{
    // 5 gives 0005 and then 005; 0x1ABC gives ABC. The mask keeps a negative value to four digits.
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
    // The data stays the position in the full list: 10 entries give 0, 1, 2, 8, 9 when short.
    for (int i = 0; i < count; ++i)
        if (full || i < kFirstShortGap || i > kLastShortGap)
            data.push_back(i);
    return data;
}

ALARM_TYPE_CHANGE AnalogAlarmTypeChange(int alarmType, int modeIndex)
{
    ALARM_TYPE_CHANGE c;
    if (alarmType == kAlarmTypeNone) {
        // The other members keep their defaults here, so switchOff has to be looked at first.
        c.switchOff = true;
        c.modeIndex = modeIndex;
        return c;
    }
    c.fullList = FullModeList(alarmType);
    // In a short list 2 stays and 5 becomes 0; an index of -1 becomes 0 in either list.
    c.modeIndex = c.fullList || modeIndex < kFirstShortGap ? std::max(modeIndex, 0) : 0;
    c.fieldsOn = alarmType != kAlarmTypeOff;
    return c;
}

} // namespace AnalogEmergencyRules
