#include "pages/general/GenSaveFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GeneralRules.h"

#include <QComboBox>

CGenSaveFrm::CGenSaveFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenSaveFrm"));
}

std::vector<FORM_FIELD_DATA> CGenSaveFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    std::vector<FORM_FIELD_DATA> rows = {
        // A mode the list does not offer shows its first entry, which every
        // store writes.
        FormRow(K::List, kIdMode, TextId::GenPowerSaveMode, FormMember(&R::power_save_mode))
            .Label(kIdModeLabel).RepairUnlisted(),
        FormRow(K::Spin, kIdValue, TextId::GenPowerSaveRatio, FormMember(&R::power_save_ratio))
            .Label(kIdValueLabel).SpinId(kIdValueSpin).MaxLength(3)
            .Range({.minimum = 5, .maximum = 75, .step = 5, .scale = 5}).Snap(),
    };
    // Entry n of the list carries n.
    rows[0].listTextId = TextId::GenPowerSaveModeItems;
    return rows;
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
    EnableRow(kIdValue, GeneralRules::PowerSaveValueEnabled(mode ? mode->currentIndex() : 0));
}
