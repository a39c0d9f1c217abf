/*
 * Lays out the clock page: two switched lists for the hour and clock formats, and four alarm rows
 * that are built and then hidden, so their fields still take part in load and store. FormRows
 * binds the controls to the record, and OnInitialUpdate builds the form from them. ApplyRules gets
 * id 0 at the opening and a control's id after a change, and leaves the alarm and hour work to
 * ApplyAlarmRow and ApplyHourFormat.
 */
#include "pages/general/GenTimeFrm.h"

#include "common/FixedText.h"
#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormRepair.h"
#include "pages/general/SettingsRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

CGenTimeFrm::CGenTimeFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenTimeFrm"));
}

FormPageRows<GENERAL_SETTINGS_DATA> CGenTimeFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    using T = TIMED_TEXT_DATA;
    using K = FormKind;
    FormPageRows<R> rows = {
        FormRow(K::Check, kIdHourFormatOn, TextId::GenTimeHourFormatOn, FormMember(&R::time_flag_a)),
        // A list without a selection stores 0xFF.
        FormRow(K::List, kIdHourFormat, TextId::GenTimeHourFormat, FormField<&R::time_choice_a>())
            .Label(kIdHourFormatLabel).NoneWhenMissing().NoSelection(0xFF),
        FormRow(K::Check, kIdClockFormatOn, TextId::GenTimeClockFormatOn, FormMember(&R::time_flag_b)),
        FormRow(K::List, kIdClockFormat, TextId::GenTimeClockFormat, FormField<&R::time_choice_b>())
            .Label(kIdClockFormatLabel).NoneWhenMissing().NoSelection(0xFF).RepairUnlisted(),
    };
    // The alarm switches are texts 948 to 951; 950 and 951 are also the
    // mobile models' first two microphone gain labels.
    const int onTexts[] = {TextId::GenTimeAlarm1, TextId::GenTimeAlarm2, TextId::GenMicGain1Mobile,
                           TextId::GenMicGain2Mobile};
    // The lambdas capture k by value because they are called after this loop has ended. Alarm k
    // goes to column k + 1, so the first is in column 1 and the last in column 4; onTexts needs an
    // entry for each alarm.
    for (std::size_t k = 0; k < kAlarms.size(); ++k) {
        const ALARM_IDS& ids = kAlarms[k];
        const int column = 1 + static_cast<int>(k);
        // Each binding reaches row k of the alarm table.
        rows.push_back(FormRow(K::Check, ids.on, onTexts[k], FormGetSet<R>(
                                   [k](const R& r) { return std::int64_t{r.timed_texts[k].enabled}; },
                                   [k](R& r, std::int64_t v) { r.timed_texts[k].enabled = static_cast<std::uint8_t>(v); }))
                           .At(0, column));
        rows.push_back(FormRow(K::List, ids.mode, TextId::GenTimeAlarmMode, FormFieldOf<&R::timed_texts, &T::day>(k))
                           .At(1, column).NoneWhenMissing().NoSelection(0xFF));
        rows.push_back(FormRow(K::Check, ids.option, TextId::GenTimeAlarmRepeat, FormGetSet<R>(
                                   [k](const R& r) { return std::int64_t{r.timed_texts[k].repeat}; },
                                   [k](R& r, std::int64_t v) { r.timed_texts[k].repeat = static_cast<std::uint8_t>(v); }))
                           .At(2, column));
        rows.push_back(FormRow(K::Spin, ids.hour, TextId::GenTimeAlarmHour, FormFieldOf<&R::timed_texts, &T::hour>(k))
                           .At(3, column).SpinId(ids.hourSpin).Snap());
        rows.push_back(FormRow(K::Spin, ids.minute, TextId::GenTimeAlarmMinute,
                               FormFieldOf<&R::timed_texts, &T::minute>(k))
                           .At(4, column).SpinId(ids.minuteSpin).Snap());
        rows.push_back(FormRow(K::List, ids.period, TextId::GenTimeAlarmPeriod, FormFieldOf<&R::timed_texts, &T::kind>(k))
                           .At(5, column));
        rows.push_back(FormRow(K::Edit, ids.name, TextId::GenTimeAlarmName, FormFieldOf<&R::timed_texts, &T::text>(k))
                           .At(6, column));
    }
    return rows;
}

void CGenTimeFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(),
              {.caption = CLangText::GetLangString(TextId::NavTime),
               .frameId = kIdFrame,
               .frameText = CLangText::GetLangString(TextId::NavTime)});
    // This has to follow BuildPage: the form must exist, and Reload ends by marking all rows as
    // loaded, which would undo marks set earlier.
    std::vector<int> alarmRows;
    for (const ALARM_IDS& ids : kAlarms)
        for (int id : {ids.on, ids.mode, ids.option, ids.hour, ids.minute, ids.period, ids.name}) {
            Form()->SetRowVisible(id, false);
            alarmRows.push_back(id);
        }
    // The hidden alarm rows are written back as the opening rules leave
    // them: a row that is off cleared, an hour above 11 on a 12-hour clock
    // counted from noon; a visit's store included.
    FormRepair::MarkRowsShowingOtherwise(*Form(), g_pMachineData->m_GeneralSettings, alarmRows);
}

// Enables the fields of one alarm by its switch. While the switch is on their values are left
// alone; while it is off they are overwritten in the controls, not in the record. The option box
// is only disabled and keeps its tick.
void CGenTimeFrm::ApplyAlarmRow(const ALARM_IDS& ids)
{
    const bool on = Form::Ctl<QCheckBox>(this, ids.on)->isChecked();
    for (int id : {ids.mode, ids.option, ids.hour, ids.minute, ids.period, ids.name})
        EnableRow(id, on);
    if (on)
        return;
    // Only the switch is set here; the cleared values come from SettingsRules, so the page holds
    // no second copy of them.
    SettingsRules::ALARM_ROW row;
    row.on = false;
    row = SettingsRules::ApplyAlarmRow(row);
    Form::Ctl<QLineEdit>(this, ids.hour)->setText(QString::number(row.hour));
    Form::Ctl<QLineEdit>(this, ids.minute)->setText(QString::number(row.minute));
    Form::Ctl<QLineEdit>(this, ids.name)->setText(QString::fromStdU16String(row.name));
    Form::Ctl<QComboBox>(this, ids.mode)->setCurrentIndex(row.mode);
    Form::Ctl<QComboBox>(this, ids.period)->setCurrentIndex(row.period);
}

// Fits the four alarm hours to the clock chosen in the list, where index 0 is the 12-hour clock.
// There 15 becomes 3, 12 becomes 0 and 11 stays. Going back to 24 hours widens the range but does
// not bring the old hour back: the 3 stays 3.
void CGenTimeFrm::ApplyHourFormat()
{
    const bool twelve = Form::Ctl<QComboBox>(this, kIdHourFormat)->currentIndex() == 0;
    // Starts from the declared range on each call, so the full maximum returns once the 12-hour
    // limit no longer applies.
    FORM_NUMBER hours = DeclaredNumber(FieldNow<&TIMED_TEXT_DATA::hour>());
    if (twelve)
        hours.maximum = SettingsRules::kLastHourOf12HourClock;
    for (const ALARM_IDS& ids : kAlarms) {
        Form()->SetRowRange(ids.hour, hours);
        auto* hour = Form::Ctl<QLineEdit>(this, ids.hour);
        // An empty or non-numeric text is read as 0 by toInt.
        if (twelve)
            hour->setText(QString::number(SettingsRules::HourFor12HourClock(hour->text().toInt())));
        // The check comes last so that it sees both the new range and the new text.
        Form()->CheckNumber(ids.hour);
    }
}

void CGenTimeFrm::ApplyRules(int changedId)
{
    // The rules write into the controls themselves, and those writes must not come back as user
    // changes. Each path has to reach the matching call at the end, so do not return in between.
    Form()->SuspendChanges(true);
    EnableRow(kIdHourFormat, Form::Ctl<QCheckBox>(this, kIdHourFormatOn)->isChecked());
    EnableRow(kIdClockFormat, Form::Ctl<QCheckBox>(this, kIdClockFormatOn)->isChecked());
    // The opening handles all four alarms; a click on one alarm's switch handles that alarm alone.
    for (const ALARM_IDS& ids : kAlarms)
        if (changedId == 0 || changedId == ids.on) {
            ApplyAlarmRow(ids);
            // A row switched off by the user is stored cleared.
            if (changedId == ids.on)
                for (int id : {ids.mode, ids.option, ids.hour, ids.minute, ids.period, ids.name})
                    Form()->MarkRowChanged(id);
        }
    if (changedId == 0 || changedId == kIdHourFormat)
        ApplyHourFormat();
    Form()->SuspendChanges(false);
}
