/*
 * Turns stored settings into values the controls can show, putting a default in place of those
 * they lack.
 */
#include "pages/general/SettingsRules.h"

namespace SettingsRules {

int AudioChoiceShown(const FIELD_FACTS& field, int stored)
{
    return field_facts::Holds(field, stored) ? stored : 1;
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
    // A row that is on passes unchanged, without a range check.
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
