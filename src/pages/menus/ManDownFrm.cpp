// The man-down alarm of MAN_DOWN_DATA (bytes 6 to 12; the lone-worker bytes
// 0 to 5 belong to other pages and are never written here). One form over the
// record; the second stage is offered where the capability row has
// manDownStage2 and otherwise hidden, its bytes written back as they were
// loaded. Declared as data (its catalogue row, "CManDownFrm", names it).
#include "common/Globals.h"
#include "common/TextIdsMenus.h"
#include "model/EmergencyFields.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormPage.h"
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

constexpr int kIdEnabled = 1879;
constexpr int kIdTime1 = 1170;
constexpr int kIdTime1Spin = 1171;
constexpr int kIdTime1Label = 1169;
constexpr int kIdTime2 = 1173;
constexpr int kIdTime2Spin = 1174;
constexpr int kIdTime2Label = 1172;
constexpr int kIdTrigger = 1952;
constexpr int kIdTriggerLabel = 1938;
constexpr int kIdStage2 = 3524;
constexpr int kIdStage2Time1 = 1175;
constexpr int kIdStage2Time1Spin = 1176;
constexpr int kIdStage2Time1Label = 1179;
constexpr int kIdStage2Time2 = 1177;
constexpr int kIdStage2Time2Spin = 1178;
constexpr int kIdStage2Time2Label = 1180;
constexpr int kIdGroup = 3612;
constexpr int kIdStage2Group = 3720;
constexpr int kIdOk = 1894;
constexpr int kIdHelp = 1043;

// The trigger value shown for a stored byte: one the field takes is itself,
// anything else shows 30 (the field's fallback).
int ManDownShownTrigger(int stored)
{
    const FIELD_FACTS& trigger = FieldFacts<&R::manDownTriggerValue>();
    return field_facts::Holds(trigger, stored) ? stored : static_cast<int>(field_facts::FallbackOf(trigger));
}

// The page writes bytes 6 to 12 only.
constexpr std::size_t kBlockBytes = 13;

FORM_ROW<R> TimeRow(int id, int spinId, int labelId, int textId, FORM_FIELD_BINDING<R> field, int place)
{
    return FormRow(FormKind::Spin, id, textId, std::move(field)).SpinId(spinId).Label(labelId).Snap().In(place);
}

FormPageRows<R> FormRows()
{
    return {
        FormRow(FormKind::Check, kIdEnabled, TextId::ManDownCaption, FormMember(&R::manDownEnabled)),
        TimeRow(kIdTime1, kIdTime1Spin, kIdTime1Label, TextId::ManDownTime1, FormField<&R::manDownTime1Seconds>(), 0),
        TimeRow(kIdTime2, kIdTime2Spin, kIdTime2Label, TextId::ManDownTime2, FormField<&R::manDownTime2Seconds>(), 0),
        FormRow(FormKind::List, kIdTrigger, TextId::ManDownTrigger,
                FormField<&R::manDownTriggerValue>(
                    [](const R& r) { return static_cast<std::int64_t>(ManDownShownTrigger(r.manDownTriggerValue)); },
                    [](R& r, std::int64_t v) { r.manDownTriggerValue = static_cast<std::uint8_t>(v); }))
            .Label(kIdTriggerLabel).NoSelection(0),
        FormRow(FormKind::Check, kIdStage2, TextId::ManDownStage2, FormMember(&R::manDownStage2Enabled)).In(1),
        TimeRow(kIdStage2Time1, kIdStage2Time1Spin, kIdStage2Time1Label, TextId::ManDownStage2Time1,
                FormField<&R::manDownStage2Time1Seconds>(), 1),
        TimeRow(kIdStage2Time2, kIdStage2Time2Spin, kIdStage2Time2Label, TextId::ManDownStage2Time2,
                FormField<&R::manDownStage2Time2Seconds>(), 1),
    };
}

// The rule: each switch enables the controls it governs.
void ApplyRules(CFormPage& page)
{
    CPageFormBase* form = page.Form();
    const bool timesEnabled = Form::Ctl<QCheckBox>(&page, kIdEnabled)->isChecked();
    const bool stage2Enabled = Form::Ctl<QCheckBox>(&page, kIdStage2)->isChecked();
    auto enable = [form](int id, bool on) {
        form->SetRowEnabled(id, on);
        if (QLabel* label = form->Label(id))
            label->setEnabled(on);
    };
    for (int id : {kIdTime1, kIdTime2, kIdTrigger})
        enable(id, timesEnabled);
    for (int id : {kIdStage2Time1, kIdStage2Time2})
        enable(id, stage2Enabled);
}

// The second stage: offered by the model's row; elsewhere hidden (the
// buttons close up below the first group) and written back as loaded.
void ShowStage2(CFormPage& page)
{
    const bool hasStage2 = ModelCaps::Current().manDownStage2;
    Form::Ctl<QWidget>(&page, kIdStage2Group)->setVisible(hasStage2);
    for (int id : {kIdStage2, kIdStage2Time1, kIdStage2Time2})
        page.Form()->SetRowVisible(id, hasStage2);
}

void SetUp(CFormPage& page)
{
    ApplyRules(page);
    // A stored trigger the list does not hold shows "30" and is stored so.
    const int trigger = g_pMachineData->m_ManDown.manDownTriggerValue;
    if (ManDownShownTrigger(trigger) != trigger)
        page.Form()->MarkRowChanged(kIdTrigger);
}

} // namespace

extern const FORM_PAGE kManDownFrm = FormPageOver<&CMachineData::m_ManDown, FormRows>({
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
