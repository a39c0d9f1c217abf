/*
 * Edits the automatic key lock switch and its delay in the general settings record:
 * OnInitialUpdate builds the page from the rows that FormRows describes, and ApplyRules keeps the
 * delay row in step with the switch.
 */
#include "pages/general/GenKeyLockFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QCheckBox>

CGenKeyLockFrm::CGenKeyLockFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenKeyLockFrm"));
}

FormPageRows<GENERAL_SETTINGS_DATA> CGenKeyLockFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    // A stored delay without an entry shows the first one; with no entry
    // selected the record keeps its delay.
    return {
        FormRow(K::Check, kIdAutoLock, TextId::KeyLockAuto, FormMember(&R::key_lock_auto)),
        FormRow(K::List, kIdDelay, TextId::KeyLockDelay, FormField<&R::key_lock_time>())
            .Label(kIdDelayLabel).RepairUnlisted(),
    };
}

void CGenKeyLockFrm::OnInitialUpdate()
{
    // The record is reached through this pointer, so without machine data the page gets no rows.
    if (g_pMachineData == nullptr)
        return;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(),
              {.caption = CLangText::GetLangString(TextId::NavKeypadLock),
               .frameId = kIdFrame,
               .frameText = CLangText::GetLangString(TextId::NavKeypadLock)});
}

void CGenKeyLockFrm::ApplyRules(int)
{
    // The one rule depends on the check box alone, so the changed id is ignored.
    EnableRow(kIdDelay, Form::Ctl<QCheckBox>(this, kIdAutoLock)->isChecked());
}
