#include "pages/general/GeneralPage.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageButtonRow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CGeneralPage::CGeneralPage(QWidget* parent) : CPageBase(parent) {}

CGeneralPage::~CGeneralPage() = default;

std::vector<IFormPage::Bound> CGeneralPage::PageForms()
{
    if (!m_pForm || m_pRecord == nullptr)
        return {};
    return {{m_pForm.get(), m_pRecord}};
}

void CGeneralPage::StoreControls()
{
    if (!m_pForm || m_pRecord == nullptr)
        return;
    m_pForm->StoreTo(m_pRecord);
    AfterStore();
}

void CGeneralPage::Reload()
{
    if (!m_pForm || m_pRecord == nullptr)
        return;
    m_pForm->LoadFrom(m_pRecord);
    ApplyRules(0);
    // What the opening rules set is no edit: a visit stores nothing.
    m_pForm->MarkAllLoaded();
}

void CGeneralPage::EnableRow(int id, bool enabled)
{
    m_pForm->SetRowEnabled(id, enabled);
    if (QLabel* label = m_pForm->Label(id))
        label->setEnabled(enabled);
}

void CGeneralPage::BuildControls(const LOOK& look)
{
    SetPageCaption(look.caption);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    if (look.frameId != 0) {
        auto* frame = new QGroupBox(QString::fromStdU16String(look.frameText), this);
        frame->setObjectName(QString::number(look.frameId));
        frame->setLayout(grid);
        m_pForm->Build(frame, grid);
        layout->addWidget(frame);
    } else {
        m_pForm->Build(this, grid);
        layout->addLayout(grid);
    }
    layout->addStretch(1);

    PageButtonRow::BUTTONS made;
    QHBoxLayout* buttons = PageButtonRow::Make(this, {.okId = look.okId, .helpId = kIdHelpButton}, &made);
    m_pOk = made.ok;
    m_pHelp = made.help;
    layout->addLayout(buttons);

    m_pForm->SetChangeHandler([this](int id) { ApplyRules(id); });
    Reload();
}
