/*
 * Builds the shared parts of the trunking pages: grid editors, grid layout, buttons and labels.
 * The widgets are created as children of the page and named by their numeric id, and the layout
 * helpers then place them. The model code is read from a global at each call, so its tests follow
 * the configuration currently loaded.
 */
#include "pages/pdt/PdtPageBase.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridPageParts.h"
#include "pages/base/GridWheel.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "common/TextIdsShared.h"
#include "pages/base/PageButtonRow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CPdtPageBase::CPdtPageBase(QWidget* parent) : CPageBase(parent) {}

CPdtPageBase::~CPdtPageBase() = default;

bool CPdtPageBase::IsTierThree() { return g_byRadioSubType == 50 || g_byRadioSubType == 52; }

bool CPdtPageBase::HasTrunkingTables() { return g_byRadioSubType > 15; }

CMachineData* CPdtPageBase::TrunkingData() { return HasTrunkingTables() ? g_pMachineData : nullptr; }

void CPdtPageBase::SetCaptionText(int textId) { SetPageCaption(CLangText::GetLangString(textId)); }

std::unique_ptr<CGridCellEditors> CPdtPageBase::MakeGridEditors(CMSHFlexGrid* grid, int editId, int listId)
{
    // The caller receives ownership and must keep the pointer as long as the grid is to be edited;
    // dropping it deletes the editors.
    std::unique_ptr<CGridCellEditors> editors(
        GridPageParts::NewCellEditors(this, grid, editId, listId, GridPageParts::EditorRules::Trunking));
    InstallGridWheelScroll(grid);
    // Later grids leave the Tab grid alone, so the order in which a page calls this method
    // matters.
    if (!m_bTabGridSet) {
        SetTabGrid(grid);
        m_bTabGridSet = true;
    }
    return editors;
}

void CPdtPageBase::LayOutGridPage(QLayout* above, CMSHFlexGrid* grid, std::initializer_list<QWidget*> left,
                                  std::initializer_list<QWidget*> right)
{
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : left)
        buttons->addWidget(w);
    buttons->addStretch(1);
    for (QWidget* w : right)
        buttons->addWidget(w);
    // Installs the page's top-level layout. A Qt widget accepts only one, so call this once per
    // page.
    auto* layout = new QVBoxLayout(this);
    if (above != nullptr)
        layout->addLayout(above);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
}

bool CPdtPageBase::HideOnFixedCell(CGridCellEditors* editors, int row, int col)
{
    if (row > 0 && col > 0)
        return false;
    // What the open editor holds is stored first, as leaving it does.
    if (editors != nullptr) {
        // Committing has to come before hiding, while the editor is still open on its cell.
        // Without editors the answer is still true.
        editors->CommitOpen();
        editors->HideAll();
    }
    return true;
}

QPushButton* CPdtPageBase::MakeButton(int id, int textId)
{
    auto* button = new QPushButton(Form::Lang(textId), this);
    button->setObjectName(QString::number(id));
    return button;
}

QPushButton* CPdtPageBase::MakeCloseButton(int id, int textId)
{
    QPushButton* button = MakeButton(id, textId);
    // Passing the page as context ends the connection when the page is destroyed, so the lambda
    // cannot run on a dead page.
    connect(button, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    return button;
}

CPdtPageBase::OK_CANCEL_HELP CPdtPageBase::MakeOkCancelHelp(int helpId)
{
    OK_CANCEL_HELP buttons{};
    buttons.ok = MakeCloseButton(kIdOk, TextId::AboutOk);
    buttons.cancel = MakeCloseButton(kIdCancel, TextId::ButtonCancel);
    // Cancel exists but is not shown; a page can still reach it through the returned struct.
    buttons.cancel->hide();
    buttons.help = MakeButton(helpId, TextId::ButtonHelp);
    BindHelpButton(buttons.help);
    return buttons;
}

QHBoxLayout* CPdtPageBase::MakeCloseRow(int helpId, CloseRow order)
{
    // HelpFirstWithNotice sets both flags: it differs from OkFirst, so Help comes first, and it
    // alone asks for the notice.
    return PageButtonRow::Make(this, {.okId = kIdClose,
                                      .helpId = helpId,
                                      .helpFirst = order != CloseRow::OkFirst,
                                      .memoryOnlyNotice = order == CloseRow::HelpFirstWithNotice});
}

QLabel* CPdtPageBase::MakeLabel(int id, int textId)
{
    auto* label = new QLabel(Form::Lang(textId), this);
    label->setObjectName(QString::number(id));
    return label;
}
