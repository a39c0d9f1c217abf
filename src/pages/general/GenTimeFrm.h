#pragma once
// CGenTimeFrm: the clock display: the hour format (12 or 24 hours) and the
// date format, each with its switch. The four alarm rows are kept hidden but
// load and store their fields: a row that is off shows (and so stores) hour
// 0, minute 0, no name, mode 0 and period 0, and under the 12-hour clock an
// hour above 11 loses 12.
#include "pages/general/GeneralPage.h"

#include <array>

class CGenTimeFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1901;
    static constexpr int kIdHourFormatOn = 1136;
    static constexpr int kIdHourFormat = 1017;
    static constexpr int kIdHourFormatLabel = 1018;
    static constexpr int kIdClockFormatOn = 1137;
    static constexpr int kIdClockFormat = 1135;
    static constexpr int kIdClockFormatLabel = 1134;

    // The controls of one alarm row.
    struct ALARM_IDS
    {
        int on;
        int mode;
        int option;
        int hour;
        int hourSpin;
        int minute;
        int minuteSpin;
        int period;
        int name;
    };
    static constexpr std::array<ALARM_IDS, 4> kAlarms{{
        {1031, 1535, 1567, 1386, 1577, 1542, 1570, 1537, 1332},
        {1032, 1543, 1359, 1387, 1578, 1550, 1572, 1545, 1006},
        {1033, 1551, 1360, 1388, 1573, 1558, 1574, 1553, 1007},
        {1034, 1559, 1361, 1389, 1575, 1566, 1576, 1561, 1008},
    }};

    explicit CGenTimeFrm(QWidget* parent = nullptr);
    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
    void ApplyRules(int changedId) override;

private:
    void ApplyAlarmRow(const ALARM_IDS& ids);
    void ApplyHourFormat();
};
