#include "pages/general/GenVoxFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "model/ChannelRefs.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GeneralRules.h"

#include <QCheckBox>

CGenVoxFrm::CGenVoxFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenVoxFrm"));
}

FormPageRows<GENERAL_SETTINGS_DATA> CGenVoxFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    return {
        FormRow(K::Check, kIdVox, TextId::GenVoxOn, FormMember(&R::vox_flag_1)),
        FormRow(K::Check, kIdPttOption, TextId::GenVoxPttOption, FormMember(&R::vox_flag_2)),
        FormRow(K::Check, kIdOption2, TextId::GenVoxOption2, FormMember(&R::vox_flag_3)),
        FormRow(K::Check, kIdOption3, TextId::GenVoxOption3, FormMember(&R::vox_flag_4)),
        // A level the list does not hold (0, or above 10) shows no entry,
        // which stores 0: a 0 stays 0, any other such level is written as 0
        // at the next store.
        FormRow(K::List, kIdLevel, TextId::GenVoxLevel, FormField<&R::vox_level>())
            .Label(kIdLevelLabel).NoneWhenMissing().NoSelection(0).RepairUnlisted(),
        FormRow(K::Spin, kIdDelay, TextId::GenVoxDelay, FormField<&R::vox_delay>())
            .Label(kIdDelayLabel).SpinId(kIdDelaySpin).Snap(),
    };
}

void CGenVoxFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(),
              {.caption = u"VOX", .frameId = kIdFrame, .frameText = u"VOX"});
    // The store clears the VOX flag of every used channel while VOX is off:
    // the channel table is part of what the page changes.
    AddSnapshotRecord(g_pMachineData->m_Channels);
}

void CGenVoxFrm::ApplyRules(int changedId)
{
    auto* option3 = Form::Ctl<QCheckBox>(this, kIdOption3);
    const GeneralRules::VOX_VIEW view = GeneralRules::ApplyVox(
        {.on = Form::Ctl<QCheckBox>(this, kIdVox)->isChecked(), .option3 = option3->isChecked()},
        changedId == kIdVox);
    option3->setChecked(view.option3);
    for (int id : {kIdPttOption, kIdOption2, kIdOption3, kIdLevel, kIdDelay})
        EnableRow(id, view.optionsEnabled);
}

void CGenVoxFrm::AfterStore()
{
    NotifyModelChanges(ChannelRefs::ClearChannelVoxWhileOff(*g_pMachineData), this);
}
