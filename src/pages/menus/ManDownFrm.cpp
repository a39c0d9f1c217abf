#include "pages/menus/ManDownFrm.h"

#include "common/Globals.h"
#include "common/TextIdsMenus.h"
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

FORM_ROW<R> TimeRow(int id, int spinId, int labelId, int textId, std::uint8_t R::*member, int place)
{
    return FormRow(FormKind::Spin, id, textId, FormMember(member))
        .SpinId(spinId).Label(labelId).MaxLength(3)
        .Range({.minimum = 10, .maximum = 240, .step = 1}).Snap().In(place);
}

FormPageRows<R> FormRows()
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

// The rule: each switch enables the controls it governs.
void ApplyRules(CFormPage& page)
{
    using F = CManDownFrm;
    CPageFormBase* form = page.Form();
    const MAN_DOWN_VIEW view = ManDownView(Form::Ctl<QCheckBox>(&page, F::kIdEnabled)->isChecked(),
                                           Form::Ctl<QCheckBox>(&page, F::kIdStage2)->isChecked());
    auto enable = [form](int id, bool on) {
        form->SetRowEnabled(id, on);
        if (QLabel* label = form->Label(id))
            label->setEnabled(on);
    };
    for (int id : {F::kIdTime1, F::kIdTime2, F::kIdTrigger})
        enable(id, view.timesEnabled);
    for (int id : {F::kIdStage2Time1, F::kIdStage2Time2})
        enable(id, view.stage2Enabled);
}

// The second stage: offered by the model's row; elsewhere hidden (the
// buttons close up below the first group) and written back as loaded.
void ShowStage2(CFormPage& page)
{
    using F = CManDownFrm;
    const bool hasStage2 = ModelCaps::Current().manDownStage2;
    Form::Ctl<QWidget>(&page, F::kIdStage2Group)->setVisible(hasStage2);
    for (int id : {F::kIdStage2, F::kIdStage2Time1, F::kIdStage2Time2})
        page.Form()->SetRowVisible(id, hasStage2);
}

void SetUp(CFormPage& page)
{
    ApplyRules(page);
    // A stored trigger the list does not hold shows "30" and is stored so.
    const int trigger = g_pMachineData->m_ManDown.manDownTriggerValue;
    if (ManDownShownTrigger(trigger) != trigger)
        page.Form()->MarkRowChanged(CManDownFrm::kIdTrigger);
}

} // namespace

const FORM_PAGE CManDownFrm::kPage = FormPageOver<&CMachineData::m_ManDown, FormRows>({
    .captionTextId = TextId::ManDownCaption,
    .snapshotBytes = kBlockBytes,
    .frames = [] { return std::vector<FORM_PAGE_FRAME>{{.id = kIdGroup}, {.id = kIdStage2Group}}; },
    .buttons = {.okId = kIdOk, .helpId = kIdHelp},
    .stretchBelowButtons = true,
    .afterBuild = ShowStage2,
    .setUp = SetUp,
    .onChange = [](CFormPage& page, int id) {
        if (id == kIdEnabled || id == kIdStage2)
            ApplyRules(page);
    },
});
