#include "pages/general/GenTemperatureProtectionFrm.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "model/MachineData.h"

CGenTemperatureProtectionFrm::CGenTemperatureProtectionFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenTemperatureProtectionFrm"));
}

std::vector<FORM_FIELD_DATA> CGenTemperatureProtectionFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    return {FormRow(FormKind::Check, kIdProtection, TextId::NavTemperatureProtection,
                    FormMember(&R::temperature_protection))};
}

void CGenTemperatureProtectionFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(),
              {.caption = CLangText::GetLangString(TextId::NavTemperatureProtection),
               .frameId = 0,
               .frameText = {},
               .okId = kIdOkAlt});
}
