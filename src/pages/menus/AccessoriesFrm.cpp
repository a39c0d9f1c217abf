#include "pages/menus/AccessoriesFrm.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/TextIdsMenus.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/SmallSettingsFields.h"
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

using PIN = ACCESSORY_PIN_DATA;

QString Unlimited()
{
    return Lang(TextId::AccCountUnlimited);
}

// Place 0 holds the value and the auxiliary settings, places 1..7 the pins.
FormPageRows<R> FormRows(bool telemetry)
{
    using K = FormKind;
    FormPageRows<R> rows;
    rows.push_back(FormRow(K::Spin, F::kIdValue, TextId::AccValue, FormField<&R::accessory_value>())
                       .SpinId(F::kIdValueSpin).Label(F::kIdValueLabel).Snap());
    for (std::size_t p = 0; p < 7; ++p) {
        const int pin = Accessory::kPins[p];
        const int place = static_cast<int>(p) + 1;
        rows.push_back(FormRow(K::List, F::kIdPinFunction[p], TextId::AccPinFunction,
                               FormFieldOf<&R::pins, &PIN::pin_function>(p))
                           .Label(F::kIdPinFunctionLabel[p]).NoSelection(0xFF).In(place)
                           // A code the pin's list does not offer (one
                           // only another pin offers, a telemetry code
                           // without the telemetry marker, none at all)
                           // shows the first entry, "None", which every
                           // store writes (0).
                           .RepairUnlisted()
                           // The list holds every function; the codes the
                           // pin lacks are taken out.
                           .Fill([pin, telemetry](QComboBox* box) {
                               const std::vector<int> offered = Accessory::PinFunctionCodes(pin, telemetry);
                               for (int i = box->count() - 1; i >= 0; --i)
                                   if (std::find(offered.begin(), offered.end(), box->itemData(i).toInt())
                                       == offered.end())
                                       box->removeItem(i);
                           }));
        rows.push_back(FormRow(K::List, F::kIdPinOption[p], TextId::AccPinOption,
                               FormFieldOf<&R::pins, &PIN::pin_flag_b>(p))
                           .Label(F::kIdPinOptionLabel[p]).NoSelection(0xFF).RepairUnlisted().In(place));
        rows.push_back(FormRow(K::Check, F::kIdPinFlag[p], TextId::AccPinFlag,
                               FormGetSet<R>([p](const R& r) { return static_cast<std::int64_t>(r.pins[p].pin_flag_a); },
                                             [p](R& r, std::int64_t v) { r.pins[p].pin_flag_a = static_cast<std::uint8_t>(v); }))
                           .In(place));
    }
    rows.push_back(FormRow(K::List, F::kIdAuxChoice1, TextId::AccAuxChoice1, FormField<&R::accessory_value_b>())
                       .Label(F::kIdAuxChoice1Label).NoSelection(0xFF).RepairUnlisted());
    // The count: a box of its own list spin (the unlimited entry, "1" ..
    // "32"; BuildControls); 0 shows as the unlimited entry. A count the list
    // lacks (above 32) shows whole and is kept while the box shows it.
    rows.push_back(FormRow(K::Edit, F::kIdCount, TextId::AccAuxCount,
                           FormFieldText<&R::accessory_value_c>(
                               [](const R& r) {
                                   return r.accessory_value_c == 0 ? Unlimited() : QString::number(r.accessory_value_c);
                               },
                               [](R& r, const QString& text) {
                                   r.accessory_value_c =
                                       Accessory::CountFromText(text.toStdU16String(), Unlimited().toStdU16String());
                               }))
                       .Label(F::kIdCountLabel).Arrows(F::kIdCountSpin));
    FORM_ROW<R> auxValue = FormRow(K::Spin, F::kIdAuxValue, TextId::AccAuxValue, FormField<&R::accessory_value_d>())
                               .SpinId(F::kIdAuxValueSpin).Label(F::kIdAuxValueLabel);
    auxValue.messageId = TextId::AccAuxValueRange;
    rows.push_back(std::move(auxValue));
    rows.push_back(FormRow(K::List, F::kIdAuxChoice2, TextId::AccAuxChoice2, FormField<&R::accessory_choice_b>())
                       .Label(F::kIdAuxChoice2Label).NoSelection(0xFF).RepairUnlisted());
    rows.push_back(FormRow(K::Spin, F::kIdHours, TextId::AccDurationHours, FormField<&R::duration_hours>())
                       .SpinId(F::kIdHoursSpin).Label(F::kIdHoursLabel).Snap());
    rows.push_back(FormRow(K::Spin, F::kIdMinutes, TextId::AccDurationMinutes, FormField<&R::duration_minutes>())
                       .SpinId(F::kIdMinutesSpin).Label(F::kIdMinutesLabel).Snap());
    rows.push_back(FormRow(K::Spin, F::kIdSeconds, TextId::AccDurationSeconds, FormField<&R::duration_seconds>())
                       .SpinId(F::kIdSecondsSpin).Label(F::kIdSecondsLabel).Snap());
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
    m_ShownCount = m_pCount->text();
    AcceptDuration();
    if (m_bReadOnly) {
        Form()->SetAllEnabled(false);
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

    // The count's arrows: a list spin of the unlimited entry and "1" .. "32"
    // over the count's box. Left as loaded or last stored, the box keeps the
    // stored count (one the list lacks too); any other text becomes an entry.
    m_pCount = qobject_cast<QLineEdit*>(Form()->Control(kIdCount));
    m_pCountSpin = Form::Ctl<CSubSpin>(this, kIdCountSpin);
    m_pCountSpin->SetRange(0, 0, 0);
    m_pCountSpin->AddListValue(Unlimited().toStdU16String());
    const std::int64_t most = FieldFacts<&R::accessory_value_c>().maximum;
    for (std::int64_t i = 1; i <= most; ++i)
        m_pCountSpin->AddListValue(QString::number(i).toStdU16String());
    m_pCountSpin->SetBuddy(m_pCount);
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
    if (m_pCount->text() != m_ShownCount)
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
    m_ShownCount = m_pCount->text();
}
