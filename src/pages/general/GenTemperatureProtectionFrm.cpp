// The temperature protection page: one check box over the general settings,
// declared as data (its catalogue row, "CGenTemperatureProtectionFrm", names it).
#include "common/TextIdsGeneral.h"
#include "pages/base/FormPage.h"
#include "pages/general/GeneralPage.h"

namespace {

constexpr int kIdProtection = 3487;

FormPageRows<GENERAL_SETTINGS_DATA> Rows()
{
    using R = GENERAL_SETTINGS_DATA;
    return {FormRow(FormKind::Check, kIdProtection, TextId::NavTemperatureProtection,
                    FormMember(&R::temperature_protection))};
}

} // namespace

extern const FORM_PAGE kGenTemperatureProtectionFrm = FormPageOver<&CMachineData::m_GeneralSettings, Rows>({
    .captionTextId = TextId::NavTemperatureProtection,
    .needsRecord = true,
    .buttons = {.okId = CGeneralPage::kIdOkAlt, .helpId = CPageBase::kIdHelpButton},
});
