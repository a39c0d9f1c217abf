#include "pages/menus/AccessoriesFrm.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/TextIdsMenus.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/base/PageButtonRow.h"
#include "pages/menus/AccessoryRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;

namespace {

using R = ACCESSORY_DATA;
using F = CAccessoriesFrm;

constexpr std::array<int, 7> kPinTexts = {TextId::AccPin17, TextId::AccPin19, TextId::AccPin20, TextId::AccPin21,
                                          TextId::AccPin22, TextId::AccPin24, TextId::AccPin26};

FORM_BINDING_OF<R> PinByte(std::size_t pin, std::uint8_t ACCESSORY_PIN_DATA::*field)
{
    return FormGetSet<R>([pin, field](const R& r) { return static_cast<std::int64_t>(r.pins[pin].*field); },
                         [pin, field](R& r, std::int64_t v) { r.pins[pin].*field = static_cast<std::uint8_t>(v); });
}

FORM_ROW<R> SpinRow(int id, int spinId, int labelId, int textId, FORM_BINDING_OF<R> bind, int maximum, int chars)
{
    return FormRow(FormKind::Spin, id, textId, std::move(bind))
        .SpinId(spinId).Label(labelId).MaxLength(chars)
        .Range({.minimum = 0, .maximum = static_cast<double>(maximum), .step = 1});
}

// Place 0 holds the value and the auxiliary settings, places 1..7 the pins.
FormPageRows<R> FormRows(bool telemetry)
{
    FormPageRows<R> rows;
    rows.push_back(SpinRow(F::kIdValue, F::kIdValueSpin, F::kIdValueLabel, TextId::AccValue,
                           FormMember(&R::accessory_value), 700, 3).Snap());
    for (std::size_t p = 0; p < 7; ++p) {
        const int pin = Accessory::kPins[p];
        const int place = static_cast<int>(p) + 1;
        rows.push_back(FormRow(FormKind::List, F::kIdPinFunction[p], TextId::AccPinFunction,
                               PinByte(p, &ACCESSORY_PIN_DATA::pin_function))
                           .Label(F::kIdPinFunctionLabel[p]).NoSelection(0xFF).In(place)
                           // A code the pin's list does not offer (one
                           // only another pin offers, a telemetry code
                           // without the telemetry marker, none at all)
                           // shows the first entry, "None", which every
                           // store writes (0).
                           .RepairUnlisted()
                           .Fill([pin, telemetry](QComboBox* box) {
                               for (int code : Accessory::PinFunctionCodes(pin, telemetry))
                                   box->addItem(Lang(Accessory::FunctionTextId(code)), code);
                           }));
        FORM_ROW<R> option = FormRow(FormKind::List, F::kIdPinOption[p], TextId::AccPinOption,
                                         PinByte(p, &ACCESSORY_PIN_DATA::pin_flag_b))
                                     .Label(F::kIdPinOptionLabel[p]).Positions().NoSelection(0xFF).RepairUnlisted().In(place);
        option.listTextId = TextId::AccPinOptionList;
        rows.push_back(std::move(option));
        rows.push_back(FormRow(FormKind::Check, F::kIdPinFlag[p], TextId::AccPinFlag,
                               PinByte(p, &ACCESSORY_PIN_DATA::pin_flag_a)).In(place));
    }
    FORM_ROW<R> choice1 = FormRow(FormKind::List, F::kIdAuxChoice1, TextId::AccAuxChoice1,
                                      FormMember(&R::accessory_value_b))
                                  .Label(F::kIdAuxChoice1Label).Positions().NoSelection(0xFF).RepairUnlisted();
    choice1.listTextId = TextId::AccAuxChoice1List;
    rows.push_back(std::move(choice1));
    FORM_ROW<R> auxValue = SpinRow(F::kIdAuxValue, F::kIdAuxValueSpin, F::kIdAuxValueLabel, TextId::AccAuxValue,
                                       FormMember(&R::accessory_value_d), 15, 2);
    auxValue.messageId = TextId::AccAuxValueRange;
    rows.push_back(std::move(auxValue));
    FORM_ROW<R> choice2 = FormRow(FormKind::List, F::kIdAuxChoice2, TextId::AccAuxChoice2,
                                      FormMember(&R::accessory_choice_b))
                                  .Label(F::kIdAuxChoice2Label).Positions().NoSelection(0xFF).RepairUnlisted();
    choice2.listTextId = TextId::AccAuxChoice2List;
    rows.push_back(std::move(choice2));
    rows.push_back(SpinRow(F::kIdHours, F::kIdHoursSpin, F::kIdHoursLabel, TextId::AccDurationHours,
                           FormMember(&R::duration_hours), 60, 2).Snap());
    rows.push_back(SpinRow(F::kIdMinutes, F::kIdMinutesSpin, F::kIdMinutesLabel, TextId::AccDurationMinutes,
                           FormMember(&R::duration_minutes), 60, 2).Snap());
    rows.push_back(SpinRow(F::kIdSeconds, F::kIdSecondsSpin, F::kIdSecondsLabel, TextId::AccDurationSeconds,
                           FormMember(&R::duration_seconds), 60, 2).Snap());
    return rows;
}

} // namespace

CAccessoriesFrm::CAccessoriesFrm(QWidget* parent)
    : CRecordFormPage(parent, [] { return g_pMachineData != nullptr ? &g_pMachineData->m_Accessories : nullptr; })
{
    setObjectName(QStringLiteral("CAccessoriesFrm"));
}

void CAccessoriesFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavAccessories));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_Accessories);
    // Only the mobiles' files keep the accessories: elsewhere the page shows
    // them without taking an edit.
    m_bReadOnly = !CMachineData::SavesNode("/2/3");
    BuildControls();
    if (g_pMachineData == nullptr)
        return;
    const R& data = g_pMachineData->m_Accessories;
    Form()->Load(data);
    // A count the list lacks (above 32) shows whole, as the store keeps it.
    m_ShownCount = data.accessory_value_c == 0 ? Lang(TextId::AccCountUnlimited)
                                               : QString::number(data.accessory_value_c);
    m_pCount->setMaxLength(std::max<int>(2, static_cast<int>(m_ShownCount.size())));
    m_pCount->setText(m_ShownCount);
    m_bCountEdited = false;
    AcceptDuration();
    if (m_bReadOnly) {
        Form()->SetAllEnabled(false);
        m_pCount->setEnabled(false);
        m_pCountSpin->setEnabled(false);
        return;
    }
    Form()->SetChangeHandler([this](int id) {
        if (id == kIdHours || id == kIdMinutes || id == kIdSeconds) {
            if (CheckDuration(true)) {
                ShowNormalDuration();
                AcceptDuration();
            }
        }
    });
}

void CAccessoriesFrm::BuildControls()
{
    const bool telemetry = CSettings::FileExists(AppFilePath(u"Telemtry.txt"));
    MakeRecordForm(FormRows(telemetry));

    auto* common = new QWidget(this);
    auto* commonGrid = new QGridLayout(common);
    std::vector<CPageForm<R>::Place> places = {{common, commonGrid}};
    auto* pinsBox = new QWidget(this);
    auto* pinsGrid = new QGridLayout(pinsBox);
    for (std::size_t p = 0; p < 7; ++p) {
        auto* group = new QGroupBox(Lang(kPinTexts[p]), pinsBox);
        group->setObjectName(QString::number(kIdPinGroup[p]));
        places.push_back({group, new QGridLayout(group)});
        pinsGrid->addWidget(group, static_cast<int>(p) / 4, static_cast<int>(p) % 4);
    }
    Form()->Build(places);

    // The count: a list spin of the unlimited entry and "1" .. "32".
    auto* label = new QLabel(Lang(TextId::AccAuxCount), common);
    label->setObjectName(QString::number(kIdCountLabel));
    auto* box = new QWidget(common);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    m_pCount = new QLineEdit(box);
    m_pCount->setObjectName(QString::number(kIdCount));
    connect(m_pCount, &QLineEdit::textChanged, this, [this] { m_bCountEdited = true; });
    m_pCount->setMaxLength(2);
    m_pCount->setFixedWidth(m_pCount->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 8);
    m_pCountSpin = new CSubSpin(box);
    m_pCountSpin->setObjectName(QString::number(kIdCountSpin));
    m_pCountSpin->SetRange(0, 0, 0);
    m_pCountSpin->AddListValue(CLangText::GetLangString(TextId::AccCountUnlimited));
    for (int i = 1; i <= 32; ++i)
        m_pCountSpin->AddListValue(QString::number(i).toStdU16String());
    m_pCountSpin->SetBuddy(m_pCount);
    h->addWidget(m_pCount);
    h->addWidget(m_pCountSpin);
    const int row = commonGrid->rowCount();
    commonGrid->addWidget(label, row, 0);
    commonGrid->addWidget(box, row, 1, Qt::AlignLeft);
    // Left as loaded, the box keeps the stored count (one the list lacks too).
    connect(m_pCount, &QLineEdit::editingFinished, this, [this] {
        if (m_pCount->text() != m_ShownCount)
            ValidateSpinBuddy(m_pCount, m_pCountSpin, 0);
    });

    QHBoxLayout* buttons = PageButtonRow::Make(this, {kIdOk, kIdCancel, kIdHelp});

    auto* layout = new QVBoxLayout(this);
    if (m_bReadOnly)
        layout->addWidget(PageHelpers::MakeMemoryOnlyNotice(this));
    layout->addWidget(pinsBox);
    layout->addWidget(common);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void CAccessoriesFrm::AcceptDuration()
{
    int i = 0;
    for (int id : {kIdHours, kIdMinutes, kIdSeconds})
        m_Duration[static_cast<std::size_t>(i++)] = Form::Ctl<QLineEdit>(this, id)->text();
}

void CAccessoriesFrm::ShowNormalDuration()
{
    // The parts as the file gives them back (60 minutes as 1 hour), so that
    // the page shows what a save keeps.
    QLineEdit* boxes[3] = {Form::Ctl<QLineEdit>(this, kIdHours), Form::Ctl<QLineEdit>(this, kIdMinutes),
                           Form::Ctl<QLineEdit>(this, kIdSeconds)};
    const Accessory::DURATION d =
        Accessory::NormalDuration(boxes[0]->text().toInt(), boxes[1]->text().toInt(), boxes[2]->text().toInt());
    const int parts[3] = {d.hours, d.minutes, d.seconds};
    Form()->SuspendChanges(true);
    for (int i = 0; i < 3; ++i)
        if (boxes[i]->text().toInt() != parts[i])
            boxes[i]->setText(QString::number(parts[i]));
    Form()->SuspendChanges(false);
}

bool CAccessoriesFrm::CheckDuration(bool showMessage)
{
    const int h = Form::Ctl<QLineEdit>(this, kIdHours)->text().toInt();
    const int m = Form::Ctl<QLineEdit>(this, kIdMinutes)->text().toInt();
    const int s = Form::Ctl<QLineEdit>(this, kIdSeconds)->text().toInt();
    if (Accessory::DurationFits(h, m, s))
        return true;
    Form()->SuspendChanges(true);
    int i = 0;
    for (int id : {kIdHours, kIdMinutes, kIdSeconds})
        Form::Ctl<QLineEdit>(this, id)->setText(m_Duration[static_cast<std::size_t>(i++)]);
    Form()->SuspendChanges(false);
    if (showMessage)
        ShowMessage(Lang(TextId::AccDurationRange));
    return false;
}

void CAccessoriesFrm::StoreControls()
{
    R* record = FormRecord();
    if (record == nullptr || Form() == nullptr || m_bReadOnly)
        return;
    // The count and the duration are stored only when the user edited them:
    // a stored value they cannot show is kept.
    const bool countEdited = m_bCountEdited && m_pCount->text() != m_ShownCount;
    if (countEdited)
        ValidateSpinBuddy(m_pCount, m_pCountSpin, 0);
    R& data = *record;
    Form()->Store(data);
    const bool durationEdited = Form()->IsRowChanged(kIdHours) || Form()->IsRowChanged(kIdMinutes) ||
                                Form()->IsRowChanged(kIdSeconds);
    // The form has brought each part into 0..60; a whole that does not fit
    // the file's count keeps the duration last accepted.
    // An edited duration is stored whole, as the boxes show it (a part the
    // page put right in answer to another counts too).
    if (durationEdited) {
        if (CheckDuration(false)) {
            ShowNormalDuration();
            AcceptDuration();
        }
        data.duration_hours = static_cast<std::uint8_t>(m_Duration[0].toInt());
        data.duration_minutes = static_cast<std::uint8_t>(m_Duration[1].toInt());
        data.duration_seconds = static_cast<std::uint8_t>(m_Duration[2].toInt());
    }
    if (countEdited) {
        data.accessory_value_c = Accessory::CountFromText(m_pCount->text().toStdU16String(),
                                                          CLangText::GetLangString(TextId::AccCountUnlimited));
        m_ShownCount = m_pCount->text();
    }
}
