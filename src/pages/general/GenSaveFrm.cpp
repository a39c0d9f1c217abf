/*
 * Binds the power save mode, a list, and the ratio, a spin field, to the general settings.
 * OnInitialUpdate passes both rows to BuildPage with the caption and frame text, and does nothing
 * without machine data. ApplyRules reads the mode as the list shows it, not from the record, so
 * the ratio follows a choice before it is stored.
 */
#include "pages/general/GenSaveFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GeneralRules.h"

#include <QComboBox>

CGenSaveFrm::CGenSaveFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenSaveFrm"));
}

FormPageRows<GENERAL_SETTINGS_DATA> CGenSaveFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    return {
        // A mode the list does not offer shows its first entry, which every
        // store writes.
        FormRow(K::List, kIdMode, TextId::GenPowerSaveMode, FormField<&R::power_save_mode>())
            .Label(kIdModeLabel).RepairUnlisted(),
        FormRow(K::Spin, kIdValue, TextId::GenPowerSaveRatio, FormField<&R::power_save_ratio>())
            .Label(kIdValueLabel).SpinId(kIdValueSpin).Snap(),
    };
}

void CGenSaveFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(),
              {.caption = CLangText::GetLangString(TextId::NavBatterySave),
               .frameId = kIdFrame,
               .frameText = CLangText::GetLangString(TextId::NavBatterySave)});
}

void CGenSaveFrm::ApplyRules(int)
{
    const auto* mode = Form::Ctl<QComboBox>(this, kIdMode);
    // A missing list counts as index 0, the first mode, so the ratio is disabled then too.
    EnableRow(kIdValue, GeneralRules::PowerSaveValueEnabled(mode ? mode->currentIndex() : 0));
}
