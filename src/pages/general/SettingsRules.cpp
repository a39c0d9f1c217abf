#include "pages/general/SettingsRules.h"

namespace SettingsRules {

int AudioChoice1Entry(int stored)
{
    return stored >= 0 && stored <= 9 ? stored : 1;
}

int AudioChoice2Entry(int stored)
{
    return stored == 0 ? 0 : stored - 1;
}

int BacklightTimeShown(int stored)
{
    switch (stored) {
    case 5:
    case 10:
    case 30:
    case 60:
        return stored;
    default:
        return 30;
    }
}

ALARM_ROW ApplyAlarmRow(ALARM_ROW row)
{
    if (!row.on) {
        row.mode = 0;
        row.hour = 0;
        row.minute = 0;
        row.period = 0;
        row.name.clear();
    }
    return row;
}

} // namespace SettingsRules
