/*
 * Edits the lone-worker fields of the single man-down record, so unlike the emergency system pages
 * it needs no pager. OnInitialUpdate builds the form from FormRows and ends by showing the record;
 * each later activation shows it again. StoreSettings writes the controls back, and PageForms
 * hands out the form together with the record it edits. Each of these works on the global machine
 * data directly and does nothing while the form or the data is missing.
 */
#include "pages/signalling/EmerOtherFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/signalling/AnalogEmergencyRules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using M = MAN_DOWN_DATA;
using K = FormKind;

// Builds a number row for a one-byte time, which is why the maximum is 255. Despite the name it
// serves the minutes too: the response time starts at 1, while the two times in seconds may be 0.
FORM_FIELD_DATA SecondsRow(int id, int spinId, int labelId, int textId, std::uint8_t M::*field, int minimum)
{
    return FormRow(K::Spin, id, textId, FormMember(field))
        .SpinId(spinId)
        .Label(labelId)
        .Range({.minimum = static_cast<double>(minimum), .maximum = 255})
        .MaxLength(3)
        .Snap();
}

} // namespace

CEmerOtherFrm::CEmerOtherFrm(QWidget* parent) : CPageBase(parent)
{
    setObjectName(QStringLiteral("CEmerOtherFrm"));
}

CEmerOtherFrm::~CEmerOtherFrm() = default;

std::vector<FORM_FIELD_DATA> CEmerOtherFrm::FormRows()
{
    return {
        FormRow(K::Check, kIdOn, TextId::LoneWorkerFrame, FormMember(&M::loneWorkerEnabled)),
        FormRow(K::Check, kIdFlag1, TextId::LoneWorkerFlag1, FormMember(&M::loneWorkerFlag1)),
        FormRow(K::Check, kIdFlag2, TextId::LoneWorkerFlag2, FormMember(&M::loneWorkerFlag2)),
        SecondsRow(kIdMinutes, 1184, 1175, TextId::LoneWorkerResponse, &M::loneWorkerResponseMinutes, 1),
        SecondsRow(kIdSecondsA, 1187, 1177, TextId::LoneWorkerReminder, &M::loneWorkerReminderSeconds, 0),
        SecondsRow(kIdSecondsB, 1168, 1166, TextId::LoneWorkerTime3, &M::loneWorkerTime3Seconds, 0),
    };
}

void CEmerOtherFrm::OnInitialUpdate()
{
    // Without machine data no form is created. The other methods test m_pForm for this reason.
    if (g_pMachineData == nullptr)
        return;
    AddSnapshotRecord(g_pMachineData->m_ManDown);
    SetPageCaption(CLangText::GetLangString(TextId::EmerOtherCaption));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_pForm = std::make_unique<CPageForm<M>>(FormRows());
    m_pForm->Build(this, grid);
    layout->addLayout(grid);
    layout->addStretch(1);
    // The switch has no visible control; the last time only in the 5-tone set.
    m_pForm->SetRowVisible(kIdOn, false);
    // The region is read once, while the page is built. A hidden row stays part of the form, so
    // its value still goes through the control and back into the record.
    m_pForm->SetRowVisible(kIdSecondsB, g_nSignalRegion == AnalogEmergencyRules::kFiveToneSet);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(Form::Lang(TextId::AboutOk), this);
    ok->setObjectName(QString::number(kIdOk));
    auto* help = new QPushButton(Form::Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelpButton));
    auto* cancel = new QPushButton(Form::Lang(TextId::ButtonCancel), this);
    cancel->setObjectName(QString::number(kIdCancel));
    cancel->hide();
    for (QPushButton* b : {ok, help, cancel}) {
        // Inside a dialog an auto-default button would be pressed by Enter typed in one of the
        // fields.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Closing is the whole job of this button; the values are written by StoreSettings, which
    // StoreControls calls.
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);
    layout->addLayout(buttons);
    // Comes last because the controls must exist before the record can be loaded into them.
    ShowSettings();
}

void CEmerOtherFrm::ShowSettings()
{
    if (m_pForm && g_pMachineData != nullptr)
        m_pForm->LoadFrom(&g_pMachineData->m_ManDown);
}

void CEmerOtherFrm::StoreSettings()
{
    if (m_pForm && g_pMachineData != nullptr)
        m_pForm->StoreTo(&g_pMachineData->m_ManDown);
}

// The pair points at the page's own form and at the live record, so it must not be used after the
// page or the machine data is gone.
std::vector<IFormPage::Bound> CEmerOtherFrm::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_ManDown}};
}
