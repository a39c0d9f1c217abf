/*
 * Shows the vibrate switch and its four options as check boxes over the general settings.
 * ApplyRules keeps the boxes in line with the switch while the page is open, and AfterStore
 * applies the same dependency to the record once the form has been stored.
 */
#include "pages/general/GenVibrateFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GeneralRules.h"

#include <QCheckBox>

CGenVibrateFrm::CGenVibrateFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenVibrateFrm"));
}

FormPageRows<GENERAL_SETTINGS_DATA> CGenVibrateFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    return {
        FormRow(K::Check, kIdVibrate, TextId::GenVibrateOn, FormMember(&R::vibrate_flag_1)),
        FormRow(K::Check, kOptionIds[0], TextId::GenVibrateOption1, FormMember(&R::vibrate_flag_2)),
        FormRow(K::Check, kOptionIds[1], TextId::GenVibrateOption2, FormMember(&R::vibrate_flag_3)),
        FormRow(K::Check, kOptionIds[2], TextId::GenVibrateOption3, FormMember(&R::vibrate_flag_4)),
        FormRow(K::Check, kOptionIds[3], TextId::GenVibrateOption4, FormMember(&R::vibrate_flag_5)),
    };
}

void CGenVibrateFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(),
              {.caption = CLangText::GetLangString(TextId::NavVibration),
               .frameId = kIdFrame,
               .frameText = CLangText::GetLangString(TextId::GenVibrateFrame)});
}

void CGenVibrateFrm::ApplyRules(int changedId)
{
    // All the boxes are read before one is written, so the rule works on a consistent state. With
    // vibrate off, options ticked on, off, on, off all come back off and are disabled.
    GeneralRules::VIBRATE_STATE state;
    state.on = Form::Ctl<QCheckBox>(this, kIdVibrate)->isChecked();
    for (std::size_t i = 0; i < kOptionIds.size(); ++i)
        state.options[i] = Form::Ctl<QCheckBox>(this, kOptionIds[i])->isChecked();
    state = GeneralRules::ApplyVibrate(state);
    for (std::size_t i = 0; i < kOptionIds.size(); ++i) {
        Form::Ctl<QCheckBox>(this, kOptionIds[i])->setChecked(state.options[i]);
        EnableRow(kOptionIds[i], state.on);
        // The switch set by the user sets the options with it: they are stored.
        if (changedId == kIdVibrate)
            Form()->MarkRowChanged(kOptionIds[i]);
    }
}

void CGenVibrateFrm::AfterStore()
{
    // Unticking at the opening does not count as an edit, so the record may still hold options
    // that are set while vibrate is off; they are cleared here.
    if (g_pMachineData != nullptr)
        GeneralRules::RepairVibrate(g_pMachineData->m_GeneralSettings);
}
