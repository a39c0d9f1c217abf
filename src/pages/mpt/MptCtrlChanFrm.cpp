#include "pages/mpt/MptCtrlChanFrm.h"

#include "common/controls/GridHelpers.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

using Form::Lang;

namespace MptCtrlChanRules {

CHANNEL_CHECK CheckChannel(const QString& text, int highestChannel)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {true, true};
    bool ok = false;
    const int v = t.toInt(&ok);
    return {ok && v >= 0 && v <= highestChannel, false};
}

} // namespace MptCtrlChanRules

namespace {
constexpr int kRowTwips = 320;
constexpr int kWidths[3] = {1000, 1000, 1400};

int HighestChannel()
{
    return g_pMachineData != nullptr ? g_pMachineData->m_MptWork.parameters.highest_channel : 1023;
}
} // namespace

CMptCtrlChanFrm::CMptCtrlChanFrm(QWidget* parent) : CTrunkGridPage(parent)
{
    setObjectName(QStringLiteral("CMptCtrlChanFrm"));
}

void CMptCtrlChanFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavControlChannels);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_MptWork.control_channels);
    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);
    m_editors->SetEditorOffsets(QPoint(0, 2), QPoint(0, -1));
    // The type list shows the entry of its cell, none for an empty cell (a
    // stored type of neither kind), so that leaving it as shown keeps it.
    m_editors->SetListMatch(true, -1);

    QPushButton* close = MakeCloseButton(kIdClose, TextId::AboutOk);
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    BindHelpButton(help);
    LayOutGridPage(nullptr, m_grid, {}, {close, help});

    SetupGrid();
    FillGrid();
    if (m_grid->Row() > 0) {
        m_grid->SetRow(1);
        m_grid->SetCol(0);
        m_grid->SetColSel(2);
    }
}

void CMptCtrlChanFrm::SetupGrid()
{
    m_grid->SetRows(kEntries + 1);
    m_grid->SetCols(3);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    m_grid->SetRowHeight(0, kRowTwips);
    GridCenterColumns(m_grid, kWidths, 3);
    for (int r = 1; r <= kEntries; ++r) {
        m_grid->SetTextMatrix(r, 0, QString::number(r));
        m_grid->SetRowHeight(r, kRowTwips);
    }
    m_grid->SetTextMatrix(0, 0, Lang(TextId::MptCtrlColNumber));
    m_grid->SetTextMatrix(0, 1, Lang(TextId::MptCtrlColChannel));
    m_grid->SetTextMatrix(0, 2, Lang(TextId::MptCtrlColType));
}

void CMptCtrlChanFrm::FillGrid()
{
    if (g_pMachineData == nullptr)
        return;
    const MPT_CTRL_CHANNEL_DATA* list = g_pMachineData->m_MptWork.control_channels;
    for (int k = 0; k < kEntries; ++k) {
        const MPT_CTRL_CHANNEL_DATA& e = list[k];
        if (e.channel >= 1024) {
            m_grid->SetTextMatrix(k + 1, 1, QString());
            m_grid->SetTextMatrix(k + 1, 2, QString());
            continue;
        }
        m_grid->SetTextMatrix(k + 1, 1, QString::number(e.channel));
        m_grid->SetTextMatrix(k + 1, 2, e.mode == 0   ? Lang(TextId::MptCtrlTypeNormal)
                                        : e.mode == 1 ? Lang(TextId::MptCtrlTypeDedicated)
                                                      : QString());
    }
}

void CMptCtrlChanFrm::OnGridClick(int row, int col)
{
    // A type is chosen only once the row has a channel number.
    col = TakeFirstCellClick(row, col);
    if (col == 0)
        return;
    if (col == 1)
        m_editors->OpenText(row, 1, u"0123456789", 4);
    else
        m_editors->OpenList(row, 2, {Lang(TextId::MptCtrlTypeDedicated), Lang(TextId::MptCtrlTypeNormal)});
}

bool CMptCtrlChanFrm::CommitCell(const CGridCellEditors::Commit& commit)
{
    const int row = commit.row;
    if (row < 1 || row >= m_grid->Rows())
        return true;
    if (commit.editor == CGridCellEditors::Editor::List) {
        if (commit.col == 2)
            m_grid->SetTextMatrix(row, 2, commit.text);
        m_editors->HideAll();
        return true;
    }
    if (commit.col != 1)
        return true;
    const MptCtrlChanRules::CHANNEL_CHECK check = MptCtrlChanRules::CheckChannel(commit.text, HighestChannel());
    if (!check.accepted) {
        // The cell keeps its value; the edit closes with it.
        m_editors->HideAll();
        ShowMessage(Lang(TextId::MptCtrlAboveHighest));
        return true;
    }
    const QString old = m_grid->TextMatrix(row, 1);
    const QString typed = check.empty ? QString() : QString::number(commit.text.trimmed().toInt());
    m_grid->SetTextMatrix(row, 1, typed);
    if (typed.isEmpty())
        m_grid->SetTextMatrix(row, 2, QString());
    else if (typed != old)
        m_grid->SetTextMatrix(row, 2, Lang(TextId::MptCtrlTypeNormal));
    return true;
}

void CMptCtrlChanFrm::StoreControls()
{
    if (g_pMachineData == nullptr || m_grid == nullptr || !HasTrunkingTables())
        return;
    MPT_CTRL_CHANNEL_DATA* list = g_pMachineData->m_MptWork.control_channels;
    const QString dedicated = Lang(TextId::MptCtrlTypeDedicated);
    const QString normal = Lang(TextId::MptCtrlTypeNormal);
    for (int r = 1; r <= kEntries && r < m_grid->Rows(); ++r) {
        // Each entry is written as its row shows it: a row without a channel
        // number is an empty entry (all 0xFF), a type the row does not show
        // is none (0xFF) and the unused last byte is 0xFF. An entry the row
        // shows as it is stored keeps its bytes.
        MPT_CTRL_CHANNEL_DATA e;
        std::memset(&e, 0xFF, sizeof e);
        const QString number = m_grid->TextMatrix(r, 1);
        if (!number.isEmpty()) {
            e.channel = static_cast<std::uint16_t>(number.toInt());
            const QString type = m_grid->TextMatrix(r, 2);
            e.mode = type == dedicated ? 1 : type == normal ? 0 : 0xFF;
        }
        if (std::memcmp(&e, &list[r - 1], sizeof e) != 0)
            list[r - 1] = e;
    }
}
