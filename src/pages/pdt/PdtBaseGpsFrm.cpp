/*
 * Edits the GPS settings record of the trunking data. Most fields are described as rows of a
 * record form, which builds, loads and stores them, while the reporting interval has its own edit,
 * arrows and label here. The controls of both radio families are always created, and IsTierThree
 * decides which are visible. Once loading is done, a change of the interval text goes straight
 * into the record, and leaving the edit then accepts or reverts it. m_IntervalLastGood is the text
 * to return to, so a path that accepts an interval has to update it.
 */
#include "pages/pdt/PdtBaseGpsFrm.h"

#include "common/Globals.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/controls/UiHelpers.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtBaseGpsRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;
using R = PDT_GPS_DATA;

namespace {

// The interval functions take this word both to show the off state and to read it back, so both
// directions must be given the same text.
QString OffText() { return Lang(TextId::TrunkGpsReportOff); }

// The item data repeats the position, so the zone index can be taken from either.
void FillTimeZones(QComboBox* combo)
{
    for (int i = 0; i < PdtBaseGpsRules::kTimeZones; ++i)
        combo->addItem(PdtBaseGpsRules::TimeZoneText(i), i);
}

// The entries carry the metres themselves as item data, with 0 for off, so the number in the
// record does not depend on the order of the list.
void FillDistances(QComboBox* combo)
{
    combo->addItem(OffText(), 0);
    for (int metres : PdtBaseGpsRules::kDistances)
        combo->addItem(QString::number(metres), metres);
}

} // namespace

// The record is found through a function instead of a stored pointer. It gives null when there is
// no trunking data, which StoreControls checks for.
CPdtBaseGpsFrm::CPdtBaseGpsFrm(QWidget* parent)
    : CRecordFormPage(parent, [] { CMachineData* d = TrunkingData(); return d ? &d->m_PdtBaseSettings.gps : nullptr; })
{
    setObjectName(QStringLiteral("CPdtBaseGpsFrm"));
}

// The child widgets are deleted by the base class, after this class's own members are destroyed. A
// late editingFinished would otherwise run OnIntervalLeft on a destroyed m_IntervalLastGood. The
// edit is null if the page was never built.
CPdtBaseGpsFrm::~CPdtBaseGpsFrm()
{
    // The edit loses the focus while the window goes; this page is gone by then.
    if (m_pInterval != nullptr)
        m_pInterval->disconnect(this);
}

FormPageRows<PDT_GPS_DATA> CPdtBaseGpsFrm::Rows() const
{
    FormPageRows<R> rows;
    // A time zone index past the list's 26 selects none, which a store
    // writes as 0xFF.
    rows.push_back(FormRow(FormKind::List, kIdTimeZone, TextId::TrunkGpsTimeZone, FormMember(&R::time_zone))
                       .Label(kIdTimeZoneLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
                       .Fill(FillTimeZones).At(0, 0));
    rows.push_back(FormRow(FormKind::Check, kIdSwitch, TextId::GpsSwitch, FormMember(&R::report_switch)).At(1, 0));
    // The report number: digits only, at most 8; leaving the edit shows the
    // number it reads.
    rows.push_back(FormRow(FormKind::Edit, kIdNumber, IsTierThree() ? TextId::TrunkGpsReportNumberT3
                                                                    : TextId::TrunkGpsReportNumberPdt,
                           FormTextGetSet<R>([](const R& r) { return QString::number(r.report_number); },
                                             [](R& r, const QString& text) {
                                                 // The clamp works on 64 bits before the number is
                                                 // narrowed. Its upper end, 99999999, is the largest
                                                 // number of eight digits and fits the 32-bit member.
                                                 r.report_number = static_cast<std::uint32_t>(
                                                     std::clamp<std::int64_t>(NumberText::LeadingInteger(text), 0,
                                                                              99999999));
                                             }))
                       .Label(kIdNumberLabel).Allowed(u"0123456789").MaxLength(PdtBaseGpsRules::kNumberDigits)
                       .At(2, 0));
    // Tier III layout.
    FORM_ROW<R> value = FormRow(FormKind::Spin, kIdValue, TextId::TrunkGpsReportThreshold, FormMember(&R::gps_value))
                                .Label(kIdValueLabel).SpinId(kIdValueSpin)
                                .Range({.minimum = PdtBaseGpsRules::kValueMinimum,
                                        .maximum = PdtBaseGpsRules::kValueMaximum, .step = 1})
                                .MaxLength(3).At(3, 0);
    // Set on the named row after the chain of calls, which is why this row is built apart and then
    // moved into the list.
    value.messageId = TextId::TrunkGpsThresholdRange;
    rows.push_back(std::move(value));
    rows.push_back(FormRow(FormKind::List, kIdFormat, TextId::TrunkGpsReportFormat, FormMember(&R::report_format))
                       .Label(kIdFormatLabel)
                       .Entries({{.textId = TextId::TrunkGpsFormatStandard, .data = 0}, {.text = "Obr", .data = 1}})
                       .Positions(false).At(4, 0));
    // PDT layout (the time interval edit is made by the page).
    rows.push_back(FormRow(FormKind::List, kIdCondition, TextId::TrunkGpsReportCondition,
                           FormMember(&R::report_condition))
                       .Label(kIdConditionLabel)
                       .Entries({{.textId = TextId::TrunkGpsConditionEither, .data = 0},
                                 {.textId = TextId::TrunkGpsConditionBoth, .data = 1}})
                       .Positions(false).At(5, 0));
    rows.push_back(FormRow(FormKind::List, kIdDistance, TextId::TrunkGpsReportDistance, FormMember(&R::report_distance))
                       .Label(kIdDistanceLabel).Fill(FillDistances).At(7, 0)
                       // A distance that is none of the list's shows "Off",
                       // which every store writes (0), hidden or not.
                       .RepairUnlisted());
    rows.push_back(FormRow(FormKind::List, kIdMode, TextId::TrunkGpsModeLabel, FormMember(&R::gps_mode))
                       .Label(kIdModeLabel)
                       .Entries({{.text = "GPS1U", .data = 0}, {.text = "GPS2U", .data = 1}, {.text = "GPS3U", .data = 2}})
                       .Positions(false).At(8, 0));
    return rows;
}

void CPdtBaseGpsFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavPositioning);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_PdtBaseSettings.gps);
    const bool tierThree = IsTierThree();

    auto* group = new QGroupBox(Lang(TextId::NavPositioning), this);
    group->setObjectName(QString::number(kIdGroup));
    auto* grid = new QGridLayout(group);
    // The form has to exist before Form() is used, and its rows have to be built before
    // SetRowVisible can address them by id.
    MakeRecordForm(Rows());
    Form()->Build(group, grid);

    // The reporting time interval: an edit of codes, arrows that stop at
    // both ends, and the seconds the code stands for.
    m_pIntervalLabel = new QLabel(Lang(TextId::TrunkGpsReportTime), group);
    m_pIntervalLabel->setObjectName(QString::number(kIdIntervalLabel));
    m_pInterval = new QLineEdit(group);
    m_pInterval->setObjectName(QString::number(kIdInterval));
    m_pInterval->setMaxLength(3);
    m_pInterval->setFixedWidth(m_pInterval->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_pIntervalSpin = new CSubSpin(group);
    m_pIntervalSpin->setObjectName(QString::number(kIdIntervalSpin));
    // The clicks are handled by StepInterval below, which steps the code and turns it into text,
    // since the edit can show the off word instead of a number.
    m_pIntervalSpin->SetKeyEdit(m_pInterval);
    m_pIntervalText = new QLabel(group);
    m_pIntervalText->setObjectName(QString::number(kIdIntervalText));
    auto* intervalBox = new QHBoxLayout;
    intervalBox->setContentsMargins(0, 0, 0, 0);
    intervalBox->setSpacing(0);
    intervalBox->addWidget(m_pInterval);
    intervalBox->addWidget(m_pIntervalSpin);
    intervalBox->addSpacing(6);
    intervalBox->addWidget(m_pIntervalText);
    intervalBox->addStretch(1);
    grid->addWidget(m_pIntervalLabel, 6, 0);
    grid->addLayout(intervalBox, 6, 1);
    connect(m_pIntervalSpin->UpButton(), &QToolButton::clicked, this, [this] { StepInterval(1); });
    connect(m_pIntervalSpin->DownButton(), &QToolButton::clicked, this, [this] { StepInterval(-1); });

    // The layout of the family.
    Form()->SetRowVisible(kIdValue, tierThree);
    Form()->SetRowVisible(kIdFormat, tierThree);
    for (int id : {kIdCondition, kIdDistance, kIdMode})
        Form()->SetRowVisible(id, !tierThree);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pIntervalLabel, m_pInterval, m_pIntervalSpin, m_pIntervalText})
        w->setVisible(!tierThree);

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::OkFirst);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The form reports changes by control id, and only the report number needs its text rewritten.
    Form()->SetChangeHandler([this](int id) {
        if (id != kIdNumber)
            return;
        // "007" becomes "7", an empty text "0".
        auto* number = Form::Ctl<QLineEdit>(this, kIdNumber);
        // Uses the same limits as the row's setter, so the edit shows the number that a store
        // would write.
        const QString shown = QString::number(std::clamp<std::int64_t>(NumberText::LeadingInteger(number->text()), 0,
                                                                       99999999));
        if (number->text() != shown)
            number->setText(shown);
    });

    if (g_pMachineData != nullptr) {
        const R& block = g_pMachineData->m_PdtBaseSettings.gps;
        Form()->Load(block);
        // The stored interval is the first text to fall back on, so a refused entry has something
        // to return to even before any other was accepted.
        m_IntervalLastGood = PdtBaseGpsRules::ReportIntervalText(block.report_interval, OffText());
        m_pInterval->setText(m_IntervalLastGood);
        m_pIntervalText->setText(PdtBaseGpsRules::FormatReportInterval(block.report_interval, OffText(),
                                                                       Lang(TextId::TrunkGpsSecondsUnit)));
    }
    // Connected after loading: from now on every change of the text stores.
    connect(m_pInterval, &QLineEdit::textChanged, this, [this] { OnIntervalChange(); });
    // setText does not emit editingFinished, so the texts set by the page's own code do not come
    // back through OnIntervalLeft.
    connect(m_pInterval, &QLineEdit::editingFinished, this, [this] { OnIntervalLeft(); });
}

// Runs for typed text and for setText alike, which is how a step or a restored value reaches the
// record. The code is stored while the user is still typing, without a range check; when the edit
// is left with a code above the maximum, the restored text passes through here and overwrites it.
void CPdtBaseGpsFrm::OnIntervalChange()
{
    const int code = PdtBaseGpsRules::ReportIntervalCode(m_pInterval->text(), OffText());
    if (g_pMachineData != nullptr && HasTrunkingTables())
        g_pMachineData->m_PdtBaseSettings.gps.report_interval = static_cast<std::uint16_t>(code);
    // The seconds follow the text even when there is no record to write to.
    m_pIntervalText->setText(
        PdtBaseGpsRules::FormatReportInterval(code, OffText(), Lang(TextId::TrunkGpsSecondsUnit)));
}

void CPdtBaseGpsFrm::OnIntervalLeft()
{
    const int code = PdtBaseGpsRules::ReportIntervalCode(m_pInterval->text(), OffText());
    // Only the upper limit is tested here. A code up to the maximum is accepted and shown in its
    // standard form.
    if (code > PdtBaseGpsRules::kIntervalMaximum) {
        // Refused: the edit shows its last value again (and stores it).
        m_pInterval->setText(m_IntervalLastGood);
        ShowMessage(Lang(TextId::TrunkGpsIntervalRange));
        return;
    }
    const QString shown = PdtBaseGpsRules::ReportIntervalText(code, OffText());
    if (m_pInterval->text() != shown)
        m_pInterval->setText(shown);
    // Reached only by accepted codes, so a refused entry never becomes the text to fall back on.
    m_IntervalLastGood = shown;
}

// Steps from the code in the edit, not from the record. At the maximum a further step up gives the
// same code, the text stays equal and nothing is written; a typed code above the maximum is
// brought back to it by either arrow.
void CPdtBaseGpsFrm::StepInterval(int delta)
{
    const int code = PdtBaseGpsRules::ReportIntervalCode(m_pInterval->text(), OffText());
    const int next = std::clamp(code + delta, PdtBaseGpsRules::kIntervalMinimum, PdtBaseGpsRules::kIntervalMaximum);
    const QString shown = PdtBaseGpsRules::ReportIntervalText(next, OffText());
    m_IntervalLastGood = shown;
    // No store is needed here, because the changed text triggers OnIntervalChange, which writes
    // the record and the seconds label.
    if (m_pInterval->text() != shown)
        m_pInterval->setText(shown);
}

void CPdtBaseGpsFrm::StoreControls()
{
    R* record = FormRecord();
    // Without trunking data there is no record, and without OnInitialUpdate there is no form or
    // interval edit to read from.
    if (record == nullptr || Form() == nullptr)
        return;
    R& block = *record;
    Form()->Store(block);
    // The interval is not one of the form's rows, so Store leaves it out and it is taken from the
    // edit's current text, which also covers an edit that has not been left yet.
    block.report_interval = static_cast<std::uint16_t>(PdtBaseGpsRules::ReportIntervalCode(m_pInterval->text(), OffText()));
}
