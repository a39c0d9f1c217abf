#include "pages/general/GenTemperatureProtectionFrm.h"

#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"

const FORM_PAGE CGenTemperatureProtectionFrm::kPage = {
    .className = "CGenTemperatureProtectionFrm",
    .captionTextId = TextId::NavTemperatureProtection,
    .record = []() -> void* { return g_pMachineData != nullptr ? &g_pMachineData->m_GeneralSettings : nullptr; },
    .needsRecord = true,
    .form = [] {
        using R = GENERAL_SETTINGS_DATA;
        return MakeForm<R>({FormRow(FormKind::Check, kIdProtection, TextId::NavTemperatureProtection,
                                    FormMember(&R::temperature_protection))});
    },
    .buttons = {.okId = CGeneralPage::kIdOkAlt, .helpId = CPageBase::kIdHelpButton},
};
