/*
 * Edits the lone-worker fields of the man-down record: FormRows ties each control to its field,
 * OnInitialUpdate builds the page on that record and hides one row, and ApplyRules enables the
 * reminder time from its switch.
 */
#include "pages/general/GenLoneWorkFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "model/EmergencyFields.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QCheckBox>

CGenLoneWorkFrm::CGenLoneWorkFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenLoneWorkFrm"));
}

FormPageRows<MAN_DOWN_DATA> CGenLoneWorkFrm::FormRows()
{
    using R = MAN_DOWN_DATA;
    using K = FormKind;
    return {
        FormRow(K::Check, kIdFlag1, TextId::LoneWorkerFlag1, FormMember(&R::loneWorkerFlag1)),
        FormRow(K::Check, kIdReminderOn, TextId::LoneWorkerFlag2, FormMember(&R::loneWorkerFlag2)),
        FormRow(K::Spin, kIdResponse, TextId::LoneWorkerResponse, FormField<&R::loneWorkerResponseMinutes>())
            .Label(kIdResponseLabel).SpinId(kIdResponseSpin).Snap(),
        FormRow(K::Spin, kIdReminder, TextId::LoneWorkerReminder, FormField<&R::loneWorkerReminderSeconds>())
            .Label(kIdReminderLabel).SpinId(kIdReminderSpin).Snap(),
        FormRow(K::Spin, kIdTime3, TextId::LoneWorkerTime3, FormField<&R::loneWorkerTime3Seconds>())
            .Label(kIdTime3Label).SpinId(kIdTime3Spin).Snap(),
    };
}

void CGenLoneWorkFrm::OnInitialUpdate()
{
    // Without machine data there is no record to bind, so the method leaves before Form() is used.
    if (g_pMachineData == nullptr)
        return;
    // This has to come before the hiding below, which works on a row built here.
    BuildPage(g_pMachineData->m_ManDown, FormRows(),
              {.caption = CLangText::GetLangString(TextId::NavLoneWorker),
               .frameId = kIdFrame,
               .frameText = CLangText::GetLangString(TextId::LoneWorkerFrame)});
    // The third time is kept, never shown.
    Form()->SetRowVisible(kIdTime3, false);
}

void CGenLoneWorkFrm::ApplyRules(int)
{
    // Just the second switch governs a row; the first one leaves the response time as it is. The
    // rule is the same for whichever row changed.
    EnableRow(kIdReminder, Form::Ctl<QCheckBox>(this, kIdReminderOn)->isChecked());
}
