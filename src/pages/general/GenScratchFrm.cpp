/*
 * Shows three check boxes over vibrate_flag_1 to vibrate_flag_3, the same fields the first three
 * rows of CGenVibrateFrm edit. The class adds no rule of its own that ties the two options to the
 * first switch.
 */
#include "pages/general/GenScratchFrm.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

CGenScratchFrm::CGenScratchFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenScratchFrm"));
}

std::vector<FORM_FIELD_DATA> CGenScratchFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    return {
        FormRow(K::Check, kIdA, TextId::GenVibrateOn, FormMember(&R::vibrate_flag_1)),
        FormRow(K::Check, kIdB, TextId::GenVibrateOption1, FormMember(&R::vibrate_flag_2)),
        FormRow(K::Check, kIdC, TextId::GenVibrateOption2, FormMember(&R::vibrate_flag_3)),
    };
}

void CGenScratchFrm::OnInitialUpdate()
{
    // Without machine data there is no record to bind, so no form is built.
    if (g_pMachineData == nullptr)
        return;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(),
              {.caption = CLangText::GetLangString(TextId::GenVibrateFrame),
               .frameId = kIdFrame,
               .frameText = CLangText::GetLangString(TextId::GenVibrateFrame)});
}
