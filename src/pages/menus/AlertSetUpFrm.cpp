#include "pages/menus/AlertSetUpFrm.h"

#include "common/Globals.h"
#include "common/TextIdsMenus.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubSpin.h"
#include "model/GeneralSettingsFields.h"
#include "model/KeysAlertsFields.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormRepair.h"
#include "pages/base/PageButtonRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using Form::Lang;

namespace {

using R = ALERT_TONE_DATA;

FormPageRows<R> FormRows()
{
    using K = FormKind;
    return {
        FormRow(K::Check, CAlertSetUpFrm::kIdTonesOff, TextId::AlertTonesOff, FormMember(&R::alert_flag_a)),
        FormRow(K::Check, CAlertSetUpFrm::kIdOptionA, TextId::AlertOptionA, FormMember(&R::alert_flag_b)),
        FormRow(K::List, CAlertSetUpFrm::kIdChoice, TextId::AlertChoice, FormField<&R::alert_choice>())
            .Label(CAlertSetUpFrm::kIdChoiceLabel)
            .NoneWhenMissing()
            .NoSelection(0xFF),
        FormRow(K::Check, CAlertSetUpFrm::kIdOptionB, TextId::AlertOptionB, FormMember(&R::alert_flag_c)),
        FormRow(K::Check, CAlertSetUpFrm::kIdOptionC, TextId::AlertOptionC, FormMember(&R::alert_flag_d)),
        // The level is a signed byte.
        FormRow(K::Spin, CAlertSetUpFrm::kIdLevel, TextId::AlertLevel,
                FormField<&R::alert_value_a>(
                    [](const R& r) { return static_cast<std::int64_t>(static_cast<std::int8_t>(r.alert_value_a)); },
                    [](R& r, std::int64_t v) { r.alert_value_a = static_cast<std::uint8_t>(v); }))
            .SpinId(CAlertSetUpFrm::kIdLevelSpin).Label(CAlertSetUpFrm::kIdLevelLabel).Snap(),
        // The interval is kept in units of 5.
        FormRow(K::Spin, CAlertSetUpFrm::kIdInterval, TextId::AlertTime, FormField<&R::alert_value_b>())
            .SpinId(CAlertSetUpFrm::kIdIntervalSpin).Label(CAlertSetUpFrm::kIdIntervalLabel).Snap(),
    };
}

// The no-service tone interval of the general settings, on the given row of
// the page's grid.
FormPageRows<GENERAL_SETTINGS_DATA> NoServiceRows(int gridRow)
{
    return {FormRow(FormKind::Spin, CAlertSetUpFrm::kIdNoService, TextId::AlertNoServiceInterval,
                    FormField<&GENERAL_SETTINGS_DATA::alert_value>())
                .SpinId(CAlertSetUpFrm::kIdNoServiceSpin)
                .Label(CAlertSetUpFrm::kIdNoServiceLabel)
                .At(gridRow)};
}

} // namespace

CAlertSetUpFrm::CAlertSetUpFrm(QWidget* parent) : CPageBase(parent)
{
    setObjectName(QStringLiteral("CAlertSetUpFrm"));
}

CAlertSetUpFrm::~CAlertSetUpFrm() = default;

void CAlertSetUpFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavAlertTones));
    if (g_pMachineData != nullptr) {
        AddSnapshotRecord(g_pMachineData->m_AlertTones);
        AddSnapshotRecord(g_pMachineData->m_GeneralSettings.alert_value);
    }
    BuildControls();
    if (g_pMachineData == nullptr)
        return;
    m_pForm->Load(g_pMachineData->m_AlertTones);
    m_pNoServiceForm->Load(g_pMachineData->m_GeneralSettings);
    // The list spin shows its entry for the stored interval; the box shows
    // the interval whole, one the list lacks too.
    ShowWhole(m_pNoService, QString::number(g_pMachineData->m_GeneralSettings.alert_value));
    m_pNoServiceForm->MarkAllLoaded();
    ApplyRules(true);
    // What the rules show at opening is no edit, but for the options the
    // master switch holds off: a visit stores them as shown (off, the list
    // as none). The file keeps the list's index in two bits, so none comes
    // back from it as 3: a 3 is none as the file holds it and is left.
    m_pForm->MarkAllLoaded();
    if (Form::Ctl<QCheckBox>(this, kIdTonesOff)->isChecked()) {
        const ALERT_TONE_DATA& tones = g_pMachineData->m_AlertTones;
        FormRepair::MarkRowsShowingOtherwise(*m_pForm, tones, {kIdOptionA, kIdOptionB, kIdOptionC});
        if (!AlertSetup::IsNoChoice(tones.alert_choice))
            m_pForm->MarkRowChanged(kIdChoice);
    }
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdTonesOff) {
            ApplyRules(true);
            // The master switch sets the options with it: they are stored.
            for (int option : {kIdOptionA, kIdOptionB, kIdOptionC, kIdChoice})
                m_pForm->MarkRowChanged(option);
        } else if (id == kIdOptionC) {
            ApplyRules(false);
        }
    });
}

void CAlertSetUpFrm::BuildControls()
{
    m_pForm = std::make_unique<CPageForm<R>>(FormRows());
    auto* group = new QGroupBox(Lang(TextId::NavAlertTones), this);
    group->setObjectName(QString::number(kIdGroup));
    auto* grid = new QGridLayout(group);
    m_pForm->Build(group, grid);

    // The no-service tone interval: a list spin of "0", "5" .. "3600". A
    // stored interval left as it shows, typed again or not, is no edit: one
    // the list lacks is kept; any other text the list lacks becomes the
    // list's first entry before the form reads it (the box's own leaving
    // replaces the form's range check).
    m_pNoServiceForm = std::make_unique<CPageForm<GENERAL_SETTINGS_DATA>>(NoServiceRows(grid->rowCount()));
    m_pNoServiceForm->Build(group, grid);
    m_pNoService = qobject_cast<QLineEdit*>(m_pNoServiceForm->Control(kIdNoService));
    m_pNoServiceSpin = Form::Ctl<CSubSpin>(this, kIdNoServiceSpin);
    m_pNoServiceSpin->SetRange(0, 0, 0);
    for (const std::u16string& entry : AlertSetup::NoServiceIntervals())
        m_pNoServiceSpin->AddListValue(entry);
    QObject::disconnect(m_pNoService, &QLineEdit::editingFinished, nullptr, nullptr);
    connect(m_pNoService, &QLineEdit::editingFinished, this, [this] {
        if (g_pMachineData == nullptr
            || m_pNoService->text() == QString::number(g_pMachineData->m_GeneralSettings.alert_value))
            return;
        ValidateSpinBuddy(m_pNoService, m_pNoServiceSpin, 0);
        if (m_pNoServiceForm->CheckNumber(kIdNoService))
            m_pNoServiceForm->MarkRowChanged(kIdNoService);
    });

    // Rows the radio keeps but this page never shows; they are written back.
    for (int id : {kIdOptionA, kIdChoice, kIdOptionB, kIdLevel})
        m_pForm->SetRowVisible(id, false);
    m_pForm->SetRowVisible(kIdOptionC, g_nRadioKind != 1);
    m_pNoServiceForm->SetRowVisible(kIdNoService, ModelCaps::Current().alertNoServiceTone);

    QHBoxLayout* buttons = PageButtonRow::Make(this, {kIdOk, kIdCancel, kIdHelp});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

ALERT_SETUP_STATE CAlertSetUpFrm::ReadState() const
{
    ALERT_SETUP_STATE s;
    s.tonesOff = Form::Ctl<QCheckBox>(this, kIdTonesOff)->isChecked();
    s.optionA = Form::Ctl<QCheckBox>(this, kIdOptionA)->isChecked();
    s.optionB = Form::Ctl<QCheckBox>(this, kIdOptionB)->isChecked();
    s.optionC = Form::Ctl<QCheckBox>(this, kIdOptionC)->isChecked();
    s.choice = Form::Ctl<QComboBox>(this, kIdChoice)->currentIndex();
    return s;
}

void CAlertSetUpFrm::ApplyRules(bool masterSwitch)
{
    ALERT_SETUP_STATE s = ReadState();
    if (masterSwitch)
        AlertSetup::ApplyMasterSwitch(s);
    else
        AlertSetup::ApplyOptionC(s);
    m_pForm->SuspendChanges(true);
    Form::Ctl<QCheckBox>(this, kIdOptionA)->setChecked(s.optionA);
    Form::Ctl<QCheckBox>(this, kIdOptionB)->setChecked(s.optionB);
    Form::Ctl<QCheckBox>(this, kIdOptionC)->setChecked(s.optionC);
    Form::Ctl<QComboBox>(this, kIdChoice)->setCurrentIndex(s.choice);
    for (int id : {kIdOptionA, kIdOptionB, kIdOptionC, kIdChoice, kIdLevel})
        m_pForm->SetRowEnabled(id, s.optionsEnabled);
    m_pForm->SetRowEnabled(kIdInterval, s.intervalEnabled);
    // The labels of the two value edits grey with them.
    for (auto [id, on] : {std::pair{kIdLevel, s.optionsEnabled}, std::pair{kIdInterval, s.intervalEnabled}})
        if (QLabel* label = m_pForm->Label(id))
            label->setEnabled(on);
    m_pForm->SuspendChanges(false);
}

void CAlertSetUpFrm::StoreControls()
{
    if (g_pMachineData == nullptr || !m_pForm || !m_pNoServiceForm)
        return;
    m_pForm->Store(g_pMachineData->m_AlertTones);
    m_pNoServiceForm->Store(g_pMachineData->m_GeneralSettings);
}

std::vector<IFormPage::Bound> CAlertSetUpFrm::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_AlertTones},
            {m_pNoServiceForm.get(), &g_pMachineData->m_GeneralSettings}};
}
