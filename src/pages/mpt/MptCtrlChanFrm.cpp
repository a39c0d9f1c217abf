#include "pages/mpt/MptCtrlChanFrm.h"

#include "common/controls/GridHelpers.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/MptFields.h"
#include "pages/base/FormHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

using Form::Lang;

namespace MptCtrlChanRules {

CHANNEL_CHECK CheckChannel(const QString& text, const FIELD_FACTS& channel)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {true, true};
    bool ok = false;
    const int v = t.toInt(&ok);
    return {ok && field_facts::Holds(channel, v), false};
}

} // namespace MptCtrlChanRules

namespace {
constexpr int kRowTwips = 320;
constexpr int kWidths[3] = {1000, 1000, 1400};

using R = MPT_CTRL_CHANNEL_DATA;

// The entry a grid row shows; null for a row without a channel number.
const R* EntryOfRow(int row)
{
    if (g_pMachineData == nullptr || row < 1 || row > CMptCtrlChanFrm::kEntries)
        return nullptr;
    const R& e = g_pMachineData->m_MptWork.control_channels[row - 1];
    return e.channel < 1024 ? &e : nullptr;
}

// The type a cell shows: the name of its entry's type, empty for any other.
QString TypeText(std::uint8_t mode)
{
    const FIELD_FACTS& types = FieldFacts<&R::mode>();
    const QStringList names = DeclaredEntryTexts(types);
    for (std::size_t i = 0; i < types.entries.size(); ++i)
        if (types.entries[i].value == mode)
            return names[static_cast<qsizetype>(i)];
    return QString();
}

// The type a cell's text names; 0xFF for none.
std::uint8_t TypeOfText(const QString& text)
{
    const FIELD_FACTS& types = FieldFacts<&R::mode>();
    const QStringList names = DeclaredEntryTexts(types);
    for (std::size_t i = 0; i < types.entries.size(); ++i)
        if (!text.isEmpty() && names[static_cast<qsizetype>(i)] == text)
            return static_cast<std::uint8_t>(types.entries[i].value);
    return 0xFF;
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
        m_grid->SetTextMatrix(k + 1, 2, TypeText(e.mode));
    }
}

void CMptCtrlChanFrm::OnGridClick(int row, int col)
{
    // A type is chosen only once the row has a channel number.
    col = TakeFirstCellClick(row, col);
    if (col == 0)
        return;
    if (col == 1) {
        const FIELD_FACTS channel = FieldNow<&R::channel>();
        m_editors->OpenText(row, 1, u"0123456789",
                            static_cast<int>(DeclaredNumberText(channel, channel.maximum).size()));
    } else {
        m_editors->OpenList(row, 2, DeclaredEntryTexts(FieldFacts<&R::mode>()));
    }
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
    const MptCtrlChanRules::CHANNEL_CHECK check = MptCtrlChanRules::CheckChannel(commit.text, FieldNow<&R::channel>());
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
        m_grid->SetTextMatrix(row, 2, TypeText(0));
    return true;
}

void CMptCtrlChanFrm::StoreControls()
{
    if (g_pMachineData == nullptr || m_grid == nullptr || !HasTrunkingTables())
        return;
    MPT_CTRL_CHANNEL_DATA* list = g_pMachineData->m_MptWork.control_channels;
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
            e.mode = TypeOfText(m_grid->TextMatrix(r, 2));
        }
        if (std::memcmp(&e, &list[r - 1], sizeof e) != 0)
            list[r - 1] = e;
    }
}

std::vector<GRID_NAMED_FIELD> CMptCtrlChanFrm::NamedFields(const CMSHFlexGrid* grid) const
{
    if (grid != m_grid)
        return {};
    // A type the list does not name shows an empty cell, as none.
    const auto typedEntryOfRow = [](int row) -> const R* {
        const R* e = EntryOfRow(row);
        return e != nullptr && field_facts::Holds(FieldFacts<&R::mode>(), e->mode) ? e : nullptr;
    };
    return {DeclaredGridField<&R::channel>(1, EntryOfRow), DeclaredGridField<&R::mode>(2, typedEntryOfRow)};
}
