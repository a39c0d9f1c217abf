#include "pages/general/GpsFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/ComboEntries.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "common/Globals.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GpsRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

CGpsFrm::CGpsFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGpsFrm"));
}

namespace {

// Appends the texts in one step (the report interval list is long).
void AddTexts(QComboBox* combo, const std::vector<std::u16string>& texts)
{
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::u16string& text : texts)
        entries << QString::fromStdU16String(text);
    ComboAppendEntries(combo, entries);
}

// An identifier shown as a signed 32-bit number (a stored value of 2^31 or
// more shows negative until its box is left) and stored as it reads.
FORM_BINDING_OF<GENERAL_SETTINGS_DATA> IdBinding(std::uint32_t GENERAL_SETTINGS_DATA::*member)
{
    using R = GENERAL_SETTINGS_DATA;
    return FormTextGetSet<R>(
        [member](const R& r) { return QString::number(static_cast<std::int32_t>(r.*member)); },
        [member](R& r, const QString& text) {
            r.*member = static_cast<std::uint32_t>(GpsRules::ReadSignedId(text.toStdU16String()));
        });
}

constexpr int kIdLength = 11;

} // namespace

FormPageRows<GENERAL_SETTINGS_DATA> CGpsFrm::FormRows(bool etsiLip)
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    FormPageRows<R> rows = {
        FormRow(K::Check, kIdSwitch, TextId::GpsSwitch, FormMember(&R::gps_flag_2)),
        FormRow(K::List, kIdTimeZone, TextId::GpsTimeZone, FormMember(&R::gps_choice_a))
            .Label(kIdTimeZoneLabel)
            .RepairUnlisted()  // a code without a zone is written as the first zone's
            .Fill([](QComboBox* combo) {
                QStringList texts;
                QList<int> codes;
                for (const GpsRules::TIME_ZONE& zone : GpsRules::TimeZones()) {
                    texts << QString::fromUtf16(zone.text);
                    codes << zone.code;
                }
                ComboAppendEntries(combo, texts, codes);
            }),
        // Ten typed digits; the eleventh place holds the sign of a stored
        // value of 2^31 or more, which shows negative until the box is left.
        FormRow(K::Edit, kIdId1, TextId::GpsId1, IdBinding(&R::gps_id_a))
            .Label(kIdId1Label).MaxLength(kIdLength).Allowed(u"0123456789"),
        FormRow(K::Edit, kIdId2, TextId::GpsId2, IdBinding(&R::gps_id_b))
            .Label(kIdId2Label).MaxLength(kIdLength).Allowed(u"0123456789"),
        // The lists by position: an index a list lacks selects none, which
        // every store writes (0xFF; 0 for the report interval).
        // Entry k stands for the stored value k + 1; no entry stores 0.
        FormRow(K::List, kIdReportInterval, etsiLip ? TextId::GpsIntervalLip : TextId::GpsInterval,
                FormGetSet<R>([](const R& r) { return std::int64_t{r.gps_time_zone} - 1; },
                              [](R& r, std::int64_t v) {
                                  r.gps_time_zone = static_cast<std::uint16_t>(v + 1);
                              }))
            .Label(kIdReportIntervalLabel).Positions(false).NoneAsPosition().RepairUnlisted()
            .Fill([etsiLip](QComboBox* combo) { AddTexts(combo, GpsRules::ReportIntervalTexts(etsiLip)); }),
        FormRow(K::List, kIdTimedReport, TextId::GpsTimedReport, FormMember(&R::gps_choice_c))
            .Label(kIdTimedReportLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
            .Fill([](QComboBox* combo) {
                combo->addItem(Form::Lang(TextId::GpsTimedReportOff));
                AddTexts(combo, GpsRules::TimedReportTexts());
            }),
        FormRow(K::List, kIdModelOption, TextId::GpsModelOption, FormMember(&R::gps_choice_g))
            .Label(kIdModelOptionLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
            .Entries({{TextId::GpsModelGps}, {TextId::GpsModelBeidou}}),
        FormRow(K::Check, kIdSave, TextId::GpsSave, FormMember(&R::gps_save)),
        FormRow(K::Spin, kIdSaveValue, TextId::GpsSaveValue, FormMember(&R::gps_value_c))
            .Label(kIdSaveValueLabel).SpinId(kIdSaveValueSpin).MaxLength(3).Range({.minimum = 1, .maximum = 120}).Snap(),
        // Hidden from here on.
        FormRow(K::Check, kIdHiddenCheck0, TextId::GpsReportEmergency, FormMember(&R::gps_flag_1)),
    };
    std::uint8_t R::*const hiddenChecks[6] = {&R::gps_flag_3, &R::gps_flag_4, &R::gps_flag_5,
                                              &R::gps_flag_6, &R::gps_flag_7, &R::gps_flag_8};
    for (int k = 0; k < 6; ++k)
        rows.push_back(FormRow(K::Check, kIdHiddenChecks[k], TextId::GpsReportPowerOn + k,
                               FormMember(hiddenChecks[k])));
    rows.push_back(FormRow(K::Spin, kIdRetries, TextId::GpsRetries, FormMember(&R::gps_value_a))
                       .Label(kIdRetriesLabel).SpinId(kIdRetriesSpin).MaxLength(2)
                       .Range({.minimum = 1, .maximum = 30}).Snap());
    rows.push_back(FormRow(K::List, kIdReportFormat, TextId::GpsReportFormat, FormMember(&R::gps_choice_b))
                       .Label(kIdReportFormatLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
                       .Entries({{0, "ETSI LIP"}, {0, "GGA"}, {0, "GLL"}}));
    rows.push_back(FormRow(K::Spin, kIdReportCount, TextId::GpsReportCount, FormMember(&R::gps_value_b))
                       .Label(kIdReportCountLabel).SpinId(kIdReportCountSpin).MaxLength(2)
                       .Range({.minimum = 1, .maximum = 10}).Snap());
    rows.push_back(FormRow(K::List, kIdReportType, TextId::GpsReportType, FormMember(&R::gps_choice_d))
                       .Label(kIdReportTypeLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
                       .Entries({{TextId::GpsReportSingle}, {TextId::GpsReportContinuous}}));
    rows.push_back(FormRow(K::List, kIdMinimumInterval, TextId::GpsMinimumInterval, FormMember(&R::gps_choice_e))
                       .Label(kIdMinimumIntervalLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
                       .Fill([](QComboBox* combo) { AddTexts(combo, GpsRules::MinimumIntervalTexts()); }));
    rows.push_back(FormRow(K::List, kIdReportDelay, TextId::GpsReportDelay, FormMember(&R::gps_choice_f))
                       .Label(kIdReportDelayLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
                       .Fill([](QComboBox* combo) { AddTexts(combo, GpsRules::ReportDelayTexts()); }));
    return rows;
}

void CGpsFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    GENERAL_SETTINGS_DATA& gs = g_pMachineData->m_GeneralSettings;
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
    form->SetRowVisible(kIdModelOption, caps.gpsModelOption && !(caps.gpsModelOptionNotPdt && pdtSubType));
    form->SetRowVisible(kIdSave, caps.gpsSave);
    form->SetRowVisible(kIdSaveValue, caps.gpsSave);
    BuildTrigger();
    ShowTrigger(gs.gps_interval * GpsRules::kTriggerStep);
}

void CGpsFrm::BuildTrigger()
{
    QWidget* anchor = Form()->Control(kIdTimedReport);
    auto* grid = qobject_cast<QGridLayout*>(anchor->parentWidget()->layout());
    const int row = grid->rowCount();
    auto* label = new QLabel(Form::Lang(TextId::GpsTrigger), anchor->parentWidget());
    label->setObjectName(QString::number(kIdTriggerLabel));
    auto* box = new QWidget(anchor->parentWidget());
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto* edit = new CSubEdit(box);
    edit->setObjectName(QString::number(kIdTrigger));
    edit->setMaxLength(5);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8);
    // The arrows step the box by the page's own rule, not by a range.
    m_pTriggerSpin = new CSubSpin(box);
    m_pTriggerSpin->setObjectName(QString::number(kIdTriggerSpin));
    m_pTriggerSpin->SetKeyEdit(edit);
    h->addWidget(edit);
    h->addWidget(m_pTriggerSpin);
    h->addStretch(1);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    m_pTrigger = edit;
    connect(edit, &QLineEdit::editingFinished, this, [this] { LeaveTrigger(); });
    connect(m_pTriggerSpin->UpButton(), &QToolButton::clicked, this, [this] { StepTrigger(true); });
    connect(m_pTriggerSpin->DownButton(), &QToolButton::clicked, this, [this] { StepTrigger(false); });
}

void CGpsFrm::ShowTrigger(int value)
{
    m_ShownTrigger = value == 0 ? Form::Lang(TextId::DigitalGpsOff) : QString::number(value);
    m_pTrigger->setText(m_ShownTrigger);
}

int CGpsFrm::TriggerValue() const
{
    const QString text = m_pTrigger->text();
    if (text == Form::Lang(TextId::DigitalGpsOff))
        return 0;
    return GpsRules::ReadSignedId(text.toStdU16String());
}

void CGpsFrm::LeaveTrigger()
{
    const QString text = m_pTrigger->text();
    // The box left as the page last showed it keeps its value: a stored
    // distance above 10000 stays until another one is typed.
    if (text == m_ShownTrigger)
        return;
    ShowTrigger(GpsRules::TriggerOnLeave(text == Form::Lang(TextId::DigitalGpsOff), text.toStdU16String()));
}

void CGpsFrm::StepTrigger(bool up)
{
    ShowTrigger(GpsRules::TriggerStep(TriggerValue(), up));
}

void CGpsFrm::FillReportIntervals(bool etsiLip)
{
    auto* list = Form::Ctl<QComboBox>(this, kIdReportInterval);
    list->clear();
    AddTexts(list, GpsRules::ReportIntervalTexts(etsiLip));
    list->setCurrentIndex(0);
    if (QLabel* label = Form()->Label(kIdReportInterval))
        label->setText(Form::Lang(etsiLip ? TextId::GpsIntervalLip : TextId::GpsInterval));
}

void CGpsFrm::LeaveId(int id)
{
    auto* edit = Form::Ctl<QLineEdit>(this, id);
    const std::int32_t value = GpsRules::ReadSignedId(edit->text().toStdU16String());
    edit->setText(QString::number(static_cast<std::uint32_t>(value < 0 ? 0 : value)));
}

void CGpsFrm::ApplyRules(int changedId)
{
    Form()->SuspendChanges(true);
    EnableRow(kIdSaveValue, Form::Ctl<QCheckBox>(this, kIdSave)->isChecked());
    switch (changedId) {
    case 0:
        m_ReportFormat = Form::Ctl<QComboBox>(this, kIdReportFormat)->currentIndex();
        break;
    case kIdReportFormat: {
        const int format = Form::Ctl<QComboBox>(this, kIdReportFormat)->currentIndex();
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
    default:
        break;
    }
    Form()->SuspendChanges(false);
}

void CGpsFrm::AfterStore()
{
    if (m_pTrigger != nullptr)
        g_pMachineData->m_GeneralSettings.gps_interval = GpsRules::TriggerStored(TriggerValue());
}
