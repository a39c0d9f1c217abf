#include "pages/general/GenVoxFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "model/ChannelRefs.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GeneralRules.h"

#include <QCheckBox>
#include <QComboBox>

CGenVoxFrm::CGenVoxFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenVoxFrm"));
}

std::vector<FORM_FIELD_DATA> CGenVoxFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    return {
        FormRow(K::Check, kIdVox, TextId::GenVoxOn, FormMember(&R::vox_flag_1)),
        FormRow(K::Check, kIdPttOption, TextId::GenVoxPttOption, FormMember(&R::vox_flag_2)),
        FormRow(K::Check, kIdOption2, TextId::GenVoxOption2, FormMember(&R::vox_flag_3)),
        FormRow(K::Check, kIdOption3, TextId::GenVoxOption3, FormMember(&R::vox_flag_4)),
        // Entry n shows level n + 1. A level the list does not hold (0, or
        // above 10) shows no entry, which stores 0 (no entry plus one): a 0
        // stays 0, any other such level is written as 0 at the next store.
        FormRow(K::List, kIdLevel, TextId::GenVoxLevel,
                FormGetSet<R>([](const R& r) { return std::int64_t{r.vox_level} - 1; },
                              [](R& r, std::int64_t v) { r.vox_level = static_cast<std::uint8_t>(v + 1); }))
            .Label(kIdLevelLabel).Positions(false).NoneAsPosition().RepairUnlisted()
            .Fill([](QComboBox* combo) {
                for (int level = 1; level <= 10; ++level)
                    combo->addItem(QString::number(level));
            }),
        FormRow(K::Spin, kIdDelay, TextId::GenVoxDelay, FormMember(&R::vox_delay))
            .Label(kIdDelayLabel).SpinId(kIdDelaySpin).MaxLength(4)
            .Range({.minimum = 0.1, .maximum = 25.5, .step = 0.1, .decimals = 1}).Snap(),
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
