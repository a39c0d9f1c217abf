#include "pages/general/GenTimeFrm.h"

#include "common/FixedText.h"
#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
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

std::vector<FORM_FIELD_DATA> CGenTimeFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    using T = TIMED_TEXT_DATA;
    using K = FormKind;
    std::vector<FORM_FIELD_DATA> rows = {
        FormRow(K::Check, kIdHourFormatOn, TextId::GenTimeHourFormatOn, FormMember(&R::time_flag_a)),
        // A list without a selection stores 0xFF.
        FormRow(K::List, kIdHourFormat, TextId::GenTimeHourFormat, FormMember(&R::time_choice_a))
            .Label(kIdHourFormatLabel).Positions(false).NoSelection(0xFF)
            .Entries({{TextId::GenTime12Hours}, {TextId::GenTime24Hours}}),
        FormRow(K::Check, kIdClockFormatOn, TextId::GenTimeClockFormatOn, FormMember(&R::time_flag_b)),
        FormRow(K::List, kIdClockFormat, TextId::GenTimeClockFormat, FormMember(&R::time_choice_b))
            .Label(kIdClockFormatLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
            .Entries({{TextId::GenTimeYearFirst}, {TextId::GenTimeMonthFirst}, {TextId::GenTimeDayFirst}}),
    };
    // The alarm switches are texts 948 to 951; 950 and 951 are also the
    // mobile models' first two microphone gain labels.
    const int onTexts[] = {TextId::GenTimeAlarm1, TextId::GenTimeAlarm2, TextId::GenMicGain1Mobile,
                           TextId::GenMicGain2Mobile};
    std::vector<FORM_OPTION> modes;
    for (int id = TextId::GenTimeAlarmOnce; id <= TextId::GenTimeAlarmWeekdays; ++id)
        modes.push_back({id});
    for (std::size_t k = 0; k < kAlarms.size(); ++k) {
        const ALARM_IDS& ids = kAlarms[k];
        // Each binding reaches row k of the alarm table.
        const auto byte = [k](std::uint8_t T::*member) {
            return FormGetSet<R>([k, member](const R& r) { return std::int64_t{r.timed_texts[k].*member}; },
                                 [k, member](R& r, std::int64_t v) {
                                     r.timed_texts[k].*member = static_cast<std::uint8_t>(v);
                                 });
        };
        FORM_BINDING name = FormTextGetSet<R>(
            [k](const R& r) {
                return QStringView(fixed_text::View(r.timed_texts[k].text, fixed_text::End::ZeroOrFree)).toString();
            },
            [k](R& r, const QString& value) {
                // A name as the field reads keeps the field's bytes.
                fixed_text::WriteChanged(r.timed_texts[k].text, value.toStdU16String(), fixed_text::Pad::MarkThenFree,
                                         16);
            });
        const int column = 1 + static_cast<int>(k);
        rows.push_back(FormRow(K::Check, ids.on, onTexts[k], byte(&T::enabled)).At(0, column));
        rows.push_back(FormRow(K::List, ids.mode, TextId::GenTimeAlarmMode, byte(&T::day))
                           .At(1, column).Positions(false).NoSelection(0xFF).Entries(modes));
        rows.push_back(FormRow(K::Check, ids.option, TextId::GenTimeAlarmRepeat, byte(&T::repeat)).At(2, column));
        rows.push_back(FormRow(K::Spin, ids.hour, TextId::GenTimeAlarmHour, byte(&T::hour))
                           .At(3, column).SpinId(ids.hourSpin).MaxLength(2).Range({.minimum = 0, .maximum = 23}).Snap());
        rows.push_back(FormRow(K::Spin, ids.minute, TextId::GenTimeAlarmMinute, byte(&T::minute))
                           .At(4, column).SpinId(ids.minuteSpin).MaxLength(2).Range({.minimum = 0, .maximum = 59}).Snap());
        rows.push_back(FormRow(K::List, ids.period, TextId::GenTimeAlarmPeriod, byte(&T::kind))
                           .At(5, column).Entries({{TextId::GenTimeAlarmAm, "", 0}, {TextId::GenTimeAlarmPm, "", 1}}));
        rows.push_back(FormRow(K::Edit, ids.name, TextId::GenTimeAlarmName, std::move(name)).At(6, column).MaxLength(16));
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

void CGenTimeFrm::ApplyAlarmRow(const ALARM_IDS& ids)
{
    const bool on = Form::Ctl<QCheckBox>(this, ids.on)->isChecked();
    for (int id : {ids.mode, ids.option, ids.hour, ids.minute, ids.period, ids.name})
        EnableRow(id, on);
    if (on)
        return;
    SettingsRules::ALARM_ROW row;
    row.on = false;
    row = SettingsRules::ApplyAlarmRow(row);
    Form::Ctl<QLineEdit>(this, ids.hour)->setText(QString::number(row.hour));
    Form::Ctl<QLineEdit>(this, ids.minute)->setText(QString::number(row.minute));
    Form::Ctl<QLineEdit>(this, ids.name)->setText(QString::fromStdU16String(row.name));
    Form::Ctl<QComboBox>(this, ids.mode)->setCurrentIndex(row.mode);
    Form::Ctl<QComboBox>(this, ids.period)->setCurrentIndex(row.period);
}

void CGenTimeFrm::ApplyHourFormat()
{
    const bool twelve = Form::Ctl<QComboBox>(this, kIdHourFormat)->currentIndex() == 0;
    const FORM_NUMBER hours{.minimum = 0, .maximum = static_cast<double>(SettingsRules::LastHour(twelve))};
    for (const ALARM_IDS& ids : kAlarms) {
        Form()->SetRowRange(ids.hour, hours);
        auto* hour = Form::Ctl<QLineEdit>(this, ids.hour);
        if (twelve)
            hour->setText(QString::number(SettingsRules::HourFor12HourClock(hour->text().toInt())));
        Form()->CheckNumber(ids.hour);
    }
}

void CGenTimeFrm::ApplyRules(int changedId)
{
    Form()->SuspendChanges(true);
    EnableRow(kIdHourFormat, Form::Ctl<QCheckBox>(this, kIdHourFormatOn)->isChecked());
    EnableRow(kIdClockFormat, Form::Ctl<QCheckBox>(this, kIdClockFormatOn)->isChecked());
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
