/*
 * Lays a form over the general settings record, with text conversions and stepping left to
 * GpsRules. OnInitialUpdate reads the stored report format first, because it selects the interval
 * list that FormRows builds, then BuildPage loads the form and runs ApplyRules with 0. Later
 * changes arrive in ApplyRules with the id of the row, which tidies an identifier or the trigger,
 * or refills the interval list. m_ReportFormat remembers the format the interval list was last
 * filled for. The trigger arrows bypass the form's own stepping and go through StepTrigger.
 */
#include "pages/general/GpsFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/ComboEntries.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "common/Globals.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GpsRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

CGpsFrm::CGpsFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGpsFrm"));
}

namespace {

using R = GENERAL_SETTINGS_DATA;
using K = FormKind;

// Appends the texts in one step (the report interval list is long), entry k
// storing first + k.
void AddTexts(QComboBox* combo, const std::vector<std::u16string>& texts, int first = 0)
{
    QStringList entries;
    QList<int> data;
    entries.reserve(static_cast<qsizetype>(texts.size()));
    data.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::u16string& text : texts) {
        // The size is read before the text is appended, so it is the index of the new entry;
        // swapping the two lines would shift every stored value by one.
        data << first + static_cast<int>(entries.size());
        entries << QString::fromStdU16String(text);
    }
    ComboAppendEntries(combo, entries, data);
}

// An identifier shown as a signed 32-bit number (a stored value of 2^31 or
// more shows negative until its box is left) and stored as it reads.
template <auto Member>
FORM_FIELD_BINDING<R> IdField()
{
    // The casts keep the bits: a stored 4294967295 is shown as -1, and a reading of -1 is stored
    // as 4294967295.
    return FormFieldText<Member>([](const R& r) { return QString::number(static_cast<std::int32_t>(r.*Member)); },
                                 [](R& r, const QString& text) {
                                     r.*Member = static_cast<std::uint32_t>(GpsRules::ReadSignedId(text.toStdU16String()));
                                 });
}

QString TriggerOffText()
{
    return Form::Lang(TextId::DigitalGpsOff);
}

// The distance trigger's text: the stored value in hundreds, or the off text
// for 0.
QString TriggerText(int value)
{
    return value == 0 ? TriggerOffText() : QString::number(value);
}

int TriggerOf(const QString& text)
{
    // The inverse of TriggerText. The off text is in the user's language and carries no number, so
    // it is recognised by comparing it whole with the same lookup that showed it.
    return text == TriggerOffText() ? 0 : GpsRules::ReadSignedId(text.toStdU16String());
}

} // namespace

FormPageRows<GENERAL_SETTINGS_DATA> CGpsFrm::FormRows(bool etsiLip)
{
    FormPageRows<R> rows = {
        FormRow(K::Check, kIdSwitch, TextId::GpsSwitch, FormMember(&R::gps_flag_2)),
        // A code without a zone is written as the first zone's.
        FormRow(K::List, kIdTimeZone, TextId::GpsTimeZone, FormField<&R::gps_choice_a>())
            .Label(kIdTimeZoneLabel).RepairUnlisted(),
        // Ten typed digits; a stored value of 2^31 or more shows negative
        // until the box is left.
        FormRow(K::Edit, kIdId1, TextId::GpsId1, IdField<&R::gps_id_a>()).Label(kIdId1Label),
        FormRow(K::Edit, kIdId2, TextId::GpsId2, IdField<&R::gps_id_b>()).Label(kIdId2Label),
        // The lists by entry: a value a list lacks selects none, which every
        // store writes (0xFF; 0 for the report interval).
        FormRow(K::List, kIdReportInterval, etsiLip ? TextId::GpsIntervalLip : TextId::GpsInterval,
                FormField<&R::gps_time_zone>())
            .Label(kIdReportIntervalLabel).NoneWhenMissing().NoSelection(0).RepairUnlisted()
            .Fill([etsiLip](QComboBox* combo) { AddTexts(combo, GpsRules::ReportIntervalTexts(etsiLip), 1); }),
        FormRow(K::List, kIdTimedReport, TextId::GpsTimedReport, FormField<&R::gps_choice_c>())
            .Label(kIdTimedReportLabel).NoneWhenMissing().NoSelection(0xFF).RepairUnlisted()
            .Fill([](QComboBox* combo) {
                // The off text goes in front, so it stores 0 and the first timed text stores 1.
                std::vector<std::u16string> texts = GpsRules::TimedReportTexts();
                texts.insert(texts.begin(), Form::Lang(TextId::GpsTimedReportOff).toStdU16String());
                AddTexts(combo, texts);
            }),
        // The distance trigger: its off text and its wrapping steps are the
        // page's (ApplyRules, StepTrigger); its arrows step it.
        FormRow(K::Edit, kIdTrigger, TextId::GpsTrigger,
                FormFieldText<&R::gps_interval>(
                    [](const R& r) { return TriggerText(r.gps_interval * GpsRules::kTriggerStep); },
                    [](R& r, const QString& text) { r.gps_interval = GpsRules::TriggerStored(TriggerOf(text)); }))
            .Label(kIdTriggerLabel).Arrows(kIdTriggerSpin),
        FormRow(K::List, kIdModelOption, TextId::GpsModelOption, FormField<&R::gps_choice_g>())
            .Label(kIdModelOptionLabel).NoneWhenMissing().NoSelection(0xFF).RepairUnlisted(),
        FormRow(K::Check, kIdSave, TextId::GpsSave, FormMember(&R::gps_save)),
        FormRow(K::Spin, kIdSaveValue, TextId::GpsSaveValue, FormField<&R::gps_value_c>())
            .Label(kIdSaveValueLabel).SpinId(kIdSaveValueSpin).Snap(),
        // Hidden from here on.
        FormRow(K::Check, kIdHiddenCheck0, TextId::GpsReportEmergency, FormMember(&R::gps_flag_1)),
    };
    // Three sequences run in step here: the control ids, these members and the text ids counted up
    // from GpsReportPowerOn. For k = 2 they are 1951, gps_flag_5 and GpsReportPowerOn + 2, so a
    // change of order in one must be made in the others.
    std::uint8_t R::*const hiddenChecks[6] = {&R::gps_flag_3, &R::gps_flag_4, &R::gps_flag_5,
                                              &R::gps_flag_6, &R::gps_flag_7, &R::gps_flag_8};
    for (int k = 0; k < 6; ++k)
        rows.push_back(FormRow(K::Check, kIdHiddenChecks[k], TextId::GpsReportPowerOn + k,
                               FormMember(hiddenChecks[k])));
    rows.push_back(FormRow(K::Spin, kIdRetries, TextId::GpsRetries, FormField<&R::gps_value_a>())
                       .Label(kIdRetriesLabel).SpinId(kIdRetriesSpin).Snap());
    rows.push_back(FormRow(K::List, kIdReportFormat, TextId::GpsReportFormat, FormField<&R::gps_choice_b>())
                       .Label(kIdReportFormatLabel).NoneWhenMissing().NoSelection(0xFF).RepairUnlisted());
    rows.push_back(FormRow(K::Spin, kIdReportCount, TextId::GpsReportCount, FormField<&R::gps_value_b>())
                       .Label(kIdReportCountLabel).SpinId(kIdReportCountSpin).Snap());
    rows.push_back(FormRow(K::List, kIdReportType, TextId::GpsReportType, FormField<&R::gps_choice_d>())
                       .Label(kIdReportTypeLabel).NoneWhenMissing().NoSelection(0xFF).RepairUnlisted());
    rows.push_back(FormRow(K::List, kIdMinimumInterval, TextId::GpsMinimumInterval, FormField<&R::gps_choice_e>())
                       .Label(kIdMinimumIntervalLabel).NoneWhenMissing().NoSelection(0xFF).RepairUnlisted()
                       .Fill([](QComboBox* combo) { AddTexts(combo, GpsRules::MinimumIntervalTexts()); }));
    rows.push_back(FormRow(K::List, kIdReportDelay, TextId::GpsReportDelay, FormField<&R::gps_choice_f>())
                       .Label(kIdReportDelayLabel).NoneWhenMissing().NoSelection(0xFF).RepairUnlisted()
                       .Fill([](QComboBox* combo) { AddTexts(combo, GpsRules::ReportDelayTexts()); }));
    return rows;
}

void CGpsFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    GENERAL_SETTINGS_DATA& gs = g_pMachineData->m_GeneralSettings;
    // Needed before BuildPage, since the rows are fixed when the form is made. This is the stored
    // value; ApplyRules(0), run inside BuildPage, replaces it with the index the list really
    // selects.
    m_ReportFormat = gs.gps_choice_b;
    BuildPage(gs, FormRows(m_ReportFormat == 0),
              {.caption = CLangText::GetLangString(TextId::NavPositioning),
               .frameId = kIdFrame,
               .frameText = CLangText::GetLangString(TextId::NavPositioning)});
    HelpButton()->setObjectName(QString::number(kIdHelp));
    CPageFormBase* form = Form();
    for (int id : {kIdHiddenCheck0, kIdRetries, kIdReportFormat, kIdReportCount, kIdReportType, kIdMinimumInterval,
                   kIdReportDelay})
        form->SetRowVisible(id, false);
    for (int id : kIdHiddenChecks)
        form->SetRowVisible(id, false);
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    const bool pdtSubType = g_byRadioSubType == 18 || g_byRadioSubType == 20;
    // The exclusion needs both the capability flag and the sub type: with gpsModelOptionNotPdt
    // set, sub type 18 hides the row and 17 shows it; with the flag clear both show it.
    form->SetRowVisible(kIdModelOption, caps.gpsModelOption && !(caps.gpsModelOptionNotPdt && pdtSubType));
    form->SetRowVisible(kIdSave, caps.gpsSave);
    form->SetRowVisible(kIdSaveValue, caps.gpsSave);
    // The trigger's arrows step the box by the page's own rule, not by a range.
    if (auto* spin = Form::Ctl<CSubSpin>(this, kIdTriggerSpin)) {
        // Passing this as context ends the connection with the page, so the lambda cannot run on a
        // destroyed page.
        connect(spin->UpButton(), &QToolButton::clicked, this, [this] { StepTrigger(true); });
        connect(spin->DownButton(), &QToolButton::clicked, this, [this] { StepTrigger(false); });
    }
}

void CGpsFrm::LeaveTrigger()
{
    // Left as loaded the box is no edit (the form reports no change): a
    // stored distance above 10000 stays until another one is typed.
    auto* box = Form::Ctl<QLineEdit>(this, kIdTrigger);
    const QString text = box->text();
    // The off text is reported separately, because the rule sees only text and cannot know the
    // language's word for off. A result of 0 is shown as the off text again.
    box->setText(TriggerText(GpsRules::TriggerOnLeave(text == TriggerOffText(), text.toStdU16String())));
}

void CGpsFrm::StepTrigger(bool up)
{
    auto* box = Form::Ctl<QLineEdit>(this, kIdTrigger);
    box->setText(TriggerText(GpsRules::TriggerStep(TriggerOf(box->text()), up)));
    // Setting the text from code is not a user edit to a QLineEdit (no textEdited is emitted), so
    // the form has to be told that the row changed.
    Form()->MarkRowChanged(kIdTrigger);
}

void CGpsFrm::FillReportIntervals(bool etsiLip)
{
    auto* list = Form::Ctl<QComboBox>(this, kIdReportInterval);
    list->clear();
    AddTexts(list, GpsRules::ReportIntervalTexts(etsiLip), 1);
    // The same index stands for another time in the other list, so the old choice is not carried
    // over: the first entry is selected, which stores 1. Numbering from 1 must match the fill in
    // FormRows, where 0 means no selection.
    list->setCurrentIndex(0);
    if (QLabel* label = Form()->Label(kIdReportInterval))
        label->setText(Form::Lang(etsiLip ? TextId::GpsIntervalLip : TextId::GpsInterval));
}

void CGpsFrm::LeaveId(int id)
{
    auto* edit = Form::Ctl<QLineEdit>(this, id);
    const std::int32_t value = GpsRules::ReadSignedId(edit->text().toStdU16String());
    // A negative reading becomes 0, so -5 turns into 0. A stored 3000000000, loaded as
    // -1294967296, also ends as 0 once this rule runs on its box.
    edit->setText(QString::number(static_cast<std::uint32_t>(value < 0 ? 0 : value)));
}

void CGpsFrm::ApplyRules(int changedId)
{
    // The rules below write into controls themselves, so change reports are held back until they
    // are done. The cases leave by break, not by return, so that the release at the end is
    // reached.
    Form()->SuspendChanges(true);
    EnableRow(kIdSaveValue, Form::Ctl<QCheckBox>(this, kIdSave)->isChecked());
    switch (changedId) {
    case 0:
        // After loading, the selected format only becomes the baseline. Refilling here would throw
        // away the interval just loaded.
        m_ReportFormat = Form::Ctl<QComboBox>(this, kIdReportFormat)->currentIndex();
        break;
    case kIdReportFormat: {
        const int format = Form::Ctl<QComboBox>(this, kIdReportFormat)->currentIndex();
        // Choosing the same format again must not refill the list, as that would reset the
        // interval to its first entry. An index of -1 counts as a format other than 0 and gets the
        // list without the ETSI protocol.
        if (format != m_ReportFormat) {
            FillReportIntervals(format == 0);
            m_ReportFormat = format;
        }
        break;
    }
    case kIdId1:
    case kIdId2:
        LeaveId(changedId);
        break;
    case kIdTrigger:
        LeaveTrigger();
        break;
    default:
        break;
    }
    Form()->SuspendChanges(false);
}
