/*
 * Shows the dial scheme of the working set as a grid of number ranges and lets the user change it
 * in two ways. One is the first individual ident in row 1, picked from a list, which shifts the
 * scheme in the model. The other is the settings dialog, which is handed this page; ApplyScheme
 * turns a scheme code into the scheme's rows. Both paths write the model first and then call
 * FillGrid to redraw from it. When the numbering block selects the MPT 1343 scheme, FollowSelector
 * blocks both.
 */
#include "pages/mpt/MptZepSchemeFrm.h"
#include "pages/mpt/ZepDailSchemeSettingDlg.h"

#include "common/Globals.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/MessageBox.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "model/ModelChanges.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>

using Form::Lang;
namespace Z = MptZepSchemeRules;

namespace {

// The numbering block's selector of the MPT 1343 scheme (0: this dial scheme).
constexpr std::uint8_t kScheme1343Selected = 1;
constexpr int kRowTwips = 320;
constexpr int kWidths[5] = {1600, 1920, 1920, 1920, 1920};

} // namespace

// ---------------------------------------------------------------------------
// The page

CMptZepSchemeFrm::CMptZepSchemeFrm(QWidget* parent) : CTrunkGridPage(parent)
{
    setObjectName(QStringLiteral("CMptZepSchemeFrm"));
}

CMptZepSchemeFrm::DialogRunner CMptZepSchemeFrm::SetDialogRunner(DialogRunner runner)
{
    // OnSettings runs its dialog through the same CDialogRunner, so the runner set here decides
    // how that dialog is run.
    return CDialogRunner<CZepDailSchemeSettingDlg>::Set(std::move(runner));
}

void CMptZepSchemeFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavZepDialScheme);
    if (g_pMachineData != nullptr) {
        AddSnapshotRecord(g_pMachineData->m_MptWork.dial_scheme);
        AddSnapshotRecord(g_pMachineData->m_MptWork.numbering);
    }
    m_Tables = Z::BuildSchemeTables();
    m_Keys = Z::BuildKeyTable(Z::DialSchemeTable());

    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);
    // The list shows the entry of the cell, none for a first ident other
    // than 1 and 2 (from a file), so that leaving it as shown keeps it.
    m_editors->SetListMatch(false, -1);

    m_pCode = new QLineEdit(this);
    m_pCode->setObjectName(QString::number(kIdCode));
    // The code is not typed here; ShowCode sets it after OnInitialUpdate or ApplyScheme has put a
    // new one in m_Code.
    m_pCode->setReadOnly(true);
    QPushButton* settings = MakeButton(kIdSettings, TextId::ZepSettingsButton);
    connect(settings, &QPushButton::clicked, this, [this] { OnSettings(); });
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(MakeLabel(kIdCodeLabel, TextId::ZepSchemeCode));
    codeRow->addWidget(m_pCode);
    codeRow->addWidget(settings);
    codeRow->addStretch(1);

    QPushButton* close = MakeCloseButton(kIdOk, TextId::AboutOk);
    QPushButton* cancel = MakeCloseButton(kIdCancel, TextId::ButtonCancel);
    cancel->hide();
    cancel->setEnabled(false);
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    help->setEnabled(false);
    LayOutGridPage(codeRow, m_grid, {}, {close, cancel, help});

    m_pNotice = PageHelpers::MakeMemoryOnlyNotice(this);
    // The notice can go in only once the page has its layout, so this follows LayOutGridPage;
    // index 0 puts it above everything else.
    if (auto* top = qobject_cast<QVBoxLayout*>(layout()))
        top->insertWidget(0, m_pNotice);
    m_pSettings = settings;

    SetupGrid();
    if (g_pMachineData != nullptr) {
        const std::uint8_t* d = g_pMachineData->m_MptWork.numbering.dial_digits;
        m_Code = Z::SchemeCode(d[0], d[1], d[2]);
    }
    ShowCode();
    FillGrid();
    if (m_grid->Row() > 0) {
        m_grid->SetCol(0);
        m_grid->SetRow(1);
        m_grid->SetTopRow(1);
        m_grid->SetColSel(4);
    }
    // This comes last because it sets the notice, the settings button and the editors, which must
    // exist by now.
    FollowSelector();
}

void CMptZepSchemeFrm::OnPageActivated()
{
    CTrunkGridPage::OnPageActivated();
    // FollowSelector only reads the selector, so a change made while another page was in front
    // shows here at the next activation.
    FollowSelector();
}

void CMptZepSchemeFrm::FollowSelector()
{
    m_bReadOnly = g_pMachineData != nullptr && g_pMachineData->m_MptWork.numbering.scheme_selector == kScheme1343Selected;
    if (m_pNotice != nullptr)
        m_pNotice->setVisible(m_bReadOnly);
    if (m_pSettings != nullptr)
        m_pSettings->setEnabled(!m_bReadOnly);
    if (m_bReadOnly && m_editors)
        m_editors->HideAll();
}

void CMptZepSchemeFrm::SetupGrid()
{
    m_grid->SetRows(Z::kRows + 1);
    m_grid->SetCols(5);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    m_grid->SetRowHeight(0, kRowTwips);
    GridCenterColumns(m_grid, kWidths, 5);
    for (int r = 1; r <= Z::kRows; ++r) {
        // Rows start out as 20, 21 and so on; FillGrid then puts the stored row code in place of
        // this number.
        m_grid->SetTextMatrix(r, 0, QString::number(r + 19));
        m_grid->SetRowHeight(r, kRowTwips);
    }
    m_grid->SetTextMatrix(0, 0, Lang(TextId::SchemeColFirstFleet));
    const int headers[4] = {TextId::ZepColIndividualFirst, TextId::ZepColIndividualCount, TextId::ZepColGroupFirst,
                            TextId::ZepColGroupCount};
    for (int c = 0; c < 4; ++c)
        m_grid->SetTextMatrix(0, c + 1, Lang(headers[c]));
}

void CMptZepSchemeFrm::ShowCode() { m_pCode->setText(QStringLiteral("Zep") + m_Code); }

void CMptZepSchemeFrm::FillGrid()
{
    if (g_pMachineData == nullptr)
        return;
    int r = 1;
    // r moves on only for a row that is shown, so entries with a row code outside 1 to 200 leave
    // no gap: with the second of three out of range, the third goes to grid row 2.
    for (const MPT_SCHEME_ROW_DATA& row : g_pMachineData->m_MptWork.dial_scheme) {
        if (row.row_code < 1 || row.row_code > 200 || r > Z::kRows)
            continue;
        m_grid->SetTextMatrix(r, 0, QString::number(row.row_code));
        m_grid->SetTextMatrix(r, 1, QString::number(row.individual_first));
        m_grid->SetTextMatrix(r, 2, QString::number(row.individual_count));
        m_grid->SetTextMatrix(r, 3, QString::number(row.group_first));
        m_grid->SetTextMatrix(r, 4, QString::number(row.group_count));
        ++r;
    }
}

bool CMptZepSchemeFrm::ApplyScheme(const QString& code)
{
    if (g_pMachineData == nullptr)
        return false;
    // On failure the code and the grid stay as shown, since m_Code is set only after the rules
    // have accepted the scheme.
    if (!Z::ApplyScheme(code.toStdU16String(), m_Tables, m_Keys, g_pMachineData->m_MptWork.dial_scheme))
        return false;
    m_Code = code;
    ShowCode();
    FillGrid();
    return true;
}

void CMptZepSchemeFrm::OnGridClick(int row, int col)
{
    // Only the first individual ident in row 1 can be edited; a click elsewhere closes the open
    // editor.
    if (row != 1 || col != 1 || m_bReadOnly) {
        m_editors->HideAll();
        return;
    }
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    m_editors->OpenList(row, col, {QStringLiteral("1"), QStringLiteral("2")});
}

bool CMptZepSchemeFrm::CommitCell(const CGridCellEditors::Commit& commit)
{
    // The tests run left to right, so other cells and a read-only page count as accepted without
    // storing anything.
    return commit.row != 1 || commit.col != 1 || m_bReadOnly || OnCellComboChange(commit.text);
}

// The call names CPageBase, so it goes past any version of this method in CTrunkGridPage.
void CMptZepSchemeFrm::CommitPendingEdit() { CPageBase::CommitPendingEdit(); }

bool CMptZepSchemeFrm::OnCellComboChange(const QString& text)
{
    // An unchanged value must stop here, or leaving the list as shown would shift the scheme
    // again.
    if (g_pMachineData == nullptr || text == m_grid->TextMatrix(1, 1))
        return true;
    m_grid->SetTextMatrix(1, 1, text);
    const int value = text.toInt();
    g_pMachineData->m_MptWork.dial_scheme[0].individual_first = static_cast<std::uint16_t>(value);
    // Choosing 1 shifts down and 2 shifts up, with the new first ident already in entry 0 when the
    // shift runs. The shift works on the model, so the whole grid is filled again afterwards.
    if (value == 1)
        g_pMachineData->ShiftMptDialSchemeDown();
    else
        g_pMachineData->ShiftMptDialSchemeUp();
    FillGrid();
    return true;
}

void CMptZepSchemeFrm::OnSettings()
{
    m_editors->HideAll();
    if (m_bReadOnly)
        return;
    {
        CZepDailSchemeSettingDlg dialog(this, this);
        CDialogRunner<CZepDailSchemeSettingDlg>::Run(dialog);
    }
    // Whatever the dialog's result, the personality page shows the parts.
    NotifyModelChanges({ModelTable::MptPersonality}, this);
}
