/*
 * Gives the signalling pages a common life cycle: opening builds the controls, names the snapshot
 * records and loads the forms, and storing writes the same forms back. A derived page supplies its
 * forms through PageForms and its controls through InitControls; loading and storing walk that one
 * list, so a form left out of it is neither shown nor saved. The remaining functions build the
 * button row and the recurring kinds of form row.
 */
#include "pages/signalling/SignallingPageBase.h"

#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CSignallingPageBase::CSignallingPageBase(int captionTextId, QWidget* parent)
    : CPageBase(parent), m_nCaptionTextId(captionTextId)
{
}

CSignallingPageBase::~CSignallingPageBase() = default;

void CSignallingPageBase::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(m_nCaptionTextId));
    // The controls come before ShowSettings, which loads values into the forms that InitControls
    // builds.
    InitControls();
    AddSignallingSnapshot();
    ShowSettings();
}

void CSignallingPageBase::AddSignallingSnapshot()
{
    if (g_pMachineData == nullptr)
        return;
    AddSnapshotRecord(g_pMachineData->m_DigitalSignalling);
    AddSnapshotRecord(g_pMachineData->m_TwoToneSignalling);
    AddSnapshotRecord(g_pMachineData->m_FiveToneSignalling);
    AddSnapshotRecord(g_pMachineData->m_GeneralSettings);
}

void CSignallingPageBase::ShowSettings()
{
    for (const Bound& b : PageForms())
        b.form->LoadFrom(b.record);
}

void CSignallingPageBase::StoreSettings()
{
    for (const Bound& b : PageForms())
        b.form->StoreTo(b.record);
}

// Call this once per page: it installs the page's top-level layout, and Qt does not replace a
// layout that a widget already has. The buttons are children of the page, which deletes them.
void CSignallingPageBase::LayOut(QLayout* form, int okId, int helpId)
{
    m_pOk = new QPushButton(Form::Lang(TextId::AboutOk), this);
    m_pOk->setObjectName(QString::number(okId));
    m_pHelp = new QPushButton(Form::Lang(TextId::ButtonHelp), this);
    m_pHelp->setObjectName(QString::number(helpId));
    connect(m_pOk, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(m_pHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

std::function<void(QComboBox*)> CSignallingPageBase::NumberList(int count)
{
    // The count is captured by value because the returned function runs after this call has ended.
    return [count](QComboBox* combo) { ComboFillNumbers(combo, TextId::SignalNumberNone, true, count, 0); };
}

FORM_FIELD_DATA CSignallingPageBase::NumberRow(int id, int labelId, int textId, FORM_BINDING bind,
                                               FORM_NUMBER number, int chars)
{
    return FormRow(FormKind::Spin, id, textId, std::move(bind)).Label(labelId).Range(number).MaxLength(chars).Snap();
}

FORM_FIELD_DATA CSignallingPageBase::NumberRow(int id, int spinId, int labelId, int textId, FORM_BINDING bind,
                                               FORM_NUMBER number, int chars)
{
    return NumberRow(id, labelId, textId, std::move(bind), number, chars).SpinId(spinId);
}

void CSignallingPageBase::HideRows(CPageFormBase& form, const std::vector<int>& ids)
{
    // Each row is disabled as well as hidden.
    for (int id : ids) {
        form.SetRowVisible(id, false);
        form.SetRowEnabled(id, false);
    }
}
