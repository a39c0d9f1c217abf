#include "pages/menus/ManDownFrm.h"

#include "common/Globals.h"
#include "common/TextIds.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageButtonRow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;

namespace {

using R = MAN_DOWN_DATA;

// The page writes bytes 6 to 12 only.
constexpr std::size_t kBlockBytes = 13;

FORM_FIELD_DATA TimeRow(int id, int spinId, int labelId, int textId, std::uint8_t R::*member, int place)
{
    return FormRow(FormKind::Spin, id, textId, FormMember(member))
        .SpinId(spinId).Label(labelId).MaxLength(3)
        .Range({.minimum = 10, .maximum = 240, .step = 1}).Snap().In(place);
}

std::vector<FORM_FIELD_DATA> FormRows()
{
    using F = CManDownFrm;
    std::vector<FORM_OPTION> triggers;
    static const char* const kTexts[] = {"10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60"};
    for (int i = 0; i < 11; ++i)
        triggers.push_back({0, kTexts[i], 10 + 5 * i});
    return {
        FormRow(FormKind::Check, F::kIdEnabled, TextId::ManDownCaption, FormMember(&R::manDownEnabled)),
        TimeRow(F::kIdTime1, F::kIdTime1Spin, F::kIdTime1Label, TextId::ManDownTime1, &R::manDownTime1Seconds, 0),
        TimeRow(F::kIdTime2, F::kIdTime2Spin, F::kIdTime2Label, TextId::ManDownTime2, &R::manDownTime2Seconds, 0),
        FormRow(FormKind::List, F::kIdTrigger, TextId::ManDownTrigger,
                FormGetSet<R>([](const R& r) { return static_cast<std::int64_t>(ManDownShownTrigger(r.manDownTriggerValue)); },
                              [](R& r, std::int64_t v) { r.manDownTriggerValue = static_cast<std::uint8_t>(v); }))
            .Label(F::kIdTriggerLabel).Entries(std::move(triggers)).NoSelection(0),
        FormRow(FormKind::Check, F::kIdStage2, TextId::ManDownStage2, FormMember(&R::manDownStage2Enabled)).In(1),
        TimeRow(F::kIdStage2Time1, F::kIdStage2Time1Spin, F::kIdStage2Time1Label, TextId::ManDownStage2Time1,
                &R::manDownStage2Time1Seconds, 1),
        TimeRow(F::kIdStage2Time2, F::kIdStage2Time2Spin, F::kIdStage2Time2Label, TextId::ManDownStage2Time2,
                &R::manDownStage2Time2Seconds, 1),
    };
}

} // namespace

CManDownFrm::CManDownFrm(QWidget* parent)
    : CRecordFormPage(parent, [] { return g_pMachineData != nullptr ? &g_pMachineData->m_ManDown : nullptr; })
{
    setObjectName(QStringLiteral("CManDownFrm"));
}

void CManDownFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::ManDownCaption));
    if (g_pMachineData != nullptr)
        AddSnapshotBlock(&g_pMachineData->m_ManDown, kBlockBytes);

    m_pForm = std::make_unique<CPageForm<R>>(FormRows());
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::number(kIdGroup));
    auto* grid = new QGridLayout(group);
    auto* stage2 = new QGroupBox(this);
    stage2->setObjectName(QString::number(kIdStage2Group));
    auto* stage2Grid = new QGridLayout(stage2);
    m_pForm->Build({{group, grid}, {stage2, stage2Grid}});

    // The second stage: offered by the model's row; elsewhere hidden (the
    // buttons close up below the first group) and written back as loaded.
    const bool hasStage2 = ModelCaps::Current().manDownStage2;
    stage2->setVisible(hasStage2);
    for (int id : {kIdStage2, kIdStage2Time1, kIdStage2Time2})
        m_pForm->SetRowVisible(id, hasStage2);

    QHBoxLayout* buttons = PageButtonRow::Make(this, {kIdOk, 0, kIdHelp});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(stage2);
    layout->addLayout(buttons);
    layout->addStretch(1);

    if (g_pMachineData == nullptr)
        return;
    m_pForm->Load(g_pMachineData->m_ManDown);
    ApplyRules();
    // A stored trigger the list does not hold shows "30" and is stored so.
    const int trigger = g_pMachineData->m_ManDown.manDownTriggerValue;
    if (ManDownShownTrigger(trigger) != trigger)
        m_pForm->MarkRowChanged(kIdTrigger);
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdEnabled || id == kIdStage2)
            ApplyRules();
    });
}

void CManDownFrm::ApplyRules()
{
    const MAN_DOWN_VIEW view = ManDownView(Form::Ctl<QCheckBox>(this, kIdEnabled)->isChecked(),
                                           Form::Ctl<QCheckBox>(this, kIdStage2)->isChecked());
    auto enable = [this](int id, bool on) {
        m_pForm->SetRowEnabled(id, on);
        if (QLabel* label = m_pForm->Label(id))
            label->setEnabled(on);
    };
    for (int id : {kIdTime1, kIdTime2, kIdTrigger})
        enable(id, view.timesEnabled);
    for (int id : {kIdStage2Time1, kIdStage2Time2})
        enable(id, view.stage2Enabled);
}
