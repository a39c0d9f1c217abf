#include "pages/pdt/PdtBaseShortTxtFrm.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/TrunkingRefs.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtBaseMsgRules.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;
namespace R = PdtBaseMsgRules;

namespace {
constexpr int kRowTwips = 320;
constexpr int kWidths[2] = {500, 8500};

PDT_BASE_SETTINGS_DATA* Base()
{
    return g_pMachineData != nullptr ? &g_pMachineData->m_PdtBaseSettings : nullptr;
}

// Whether a call key or one-key call sends quick text n (the entries
// TrunkingRefs::ClearEntriesSendingMessage clears when text n is emptied).
bool EntriesSendQuickText(const PDT_BASE_SETTINGS_DATA& base, int n)
{
    const auto sends = [n](const auto& entries) {
        for (const PDT_CALL_KEY_DATA& e : entries)
            if (e.call_mode == TrunkingRefs::kQuickTextCallMode && e.message == n)
                return true;
        return false;
    };
    return sends(base.call_keys) || sends(base.one_key_calls);
}

// Whether entry n holds a number byte (0xFF: free).
bool EntryHeld(const std::uint8_t* table, bool longLayout, int n)
{
    const R::QUICK_TEXT_LAYOUT layout = R::QuickTextLayout(longLayout);
    return table[static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(layout.entryBytes)
                 + static_cast<std::size_t>(2 * layout.textUnits)]
        != 0xFF;
}
} // namespace

CPdtBaseShortTxtFrm::CPdtBaseShortTxtFrm(QWidget* parent) : CTrunkGridPage(parent)
{
    setObjectName(QStringLiteral("CPdtBaseShortTxtFrm"));
}

std::vector<std::uint8_t> CPdtBaseShortTxtFrm::CaptureBlock() const
{
    // The table of the layout the marker selects now.
    const PDT_BASE_SETTINGS_DATA* base = Base();
    if (base == nullptr)
        return {};
    const bool longLayout = R::LongQuickTextLayout();
    const std::uint8_t* table = R::QuickTextTable(*base, longLayout);
    std::vector<std::uint8_t> bytes(table, table + R::QuickTextTableBytes(longLayout));
    // With the call keys and one-key calls, which an emptied text changes.
    const std::vector<std::uint8_t> entries = CTrunkGridPage::CaptureBlock();
    bytes.insert(bytes.end(), entries.begin(), entries.end());
    return bytes;
}

void CPdtBaseShortTxtFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavShortTexts);
    if (g_pMachineData != nullptr) {
        AddSnapshotRecord(g_pMachineData->m_PdtBaseSettings.call_keys);
        AddSnapshotRecord(g_pMachineData->m_PdtBaseSettings.one_key_calls);
    }

    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);

    QPushButton* ok = MakeCloseButton(kIdClose, TextId::AboutOk);
    // The help button is labelled and does nothing on this page.
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    LayOutGridPage(nullptr, m_grid, {}, {ok, help});

    InitGrid();
    SetTexts();
    LoadGrid();
}

void CPdtBaseShortTxtFrm::InitGrid()
{
    m_grid->SetCols(2);
    m_grid->SetRows(R::kQuickTexts + 1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    GridCenterColumns(m_grid, kWidths, 2);
    for (int r = 0; r <= R::kQuickTexts; ++r)
        m_grid->SetRowHeight(r, kRowTwips);
    for (int r = 1; r <= R::kQuickTexts; ++r)
        m_grid->SetTextMatrix(r, 0, QString::number(r));
}

void CPdtBaseShortTxtFrm::SetTexts()
{
    m_grid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    m_grid->SetTextMatrix(0, 1, Lang(TextId::QuickTextColumn));
}

void CPdtBaseShortTxtFrm::LoadGrid()
{
    const PDT_BASE_SETTINGS_DATA* base = Base();
    if (base == nullptr)
        return;
    const std::vector<QString> texts = R::QuickTexts(*base, R::LongQuickTextLayout());
    for (int n = 1; n <= R::kQuickTexts; ++n)
        m_grid->SetTextMatrix(n, 1, texts[static_cast<std::size_t>(n - 1)]);
}

void CPdtBaseShortTxtFrm::OnGridClick(int row, int col)
{
    if (HideOnFixedCell(m_editors.get(), row, col) || row > R::kQuickTexts)
        return;
    if (!m_editors->CommitOpen())
        return;
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    m_editors->OpenText(row, col, u"", R::QuickTextLayout(R::LongQuickTextLayout()).editorLimit);
}

bool CPdtBaseShortTxtFrm::CommitCell(const CGridCellEditors::Commit& commit)
{
    const int row = commit.row;
    if (row < 1 || row > R::kQuickTexts || commit.col != 1)
        return true;
    std::vector<QString> rows;
    for (int r = 1; r <= R::kQuickTexts; ++r)
        rows.push_back(m_grid->TextMatrix(r, 1));
    // Refused: the cell keeps its text, the editor closes.
    if (!R::RefusesEmptying(rows, row, commit.text))
        m_grid->SetTextMatrix(row, 1, commit.text);
    StoreGrid();
    return true;
}

void CPdtBaseShortTxtFrm::StoreGrid()
{
    PDT_BASE_SETTINGS_DATA* base = Base();
    if (base == nullptr || m_grid == nullptr || !HasTrunkingTables())
        return;
    const bool longLayout = R::LongQuickTextLayout();
    std::uint8_t* table = R::QuickTextTable(*base, longLayout);
    // Every row is written on every store, a visit's included: an empty row
    // makes its entry 0xFF in every byte, a text its entry's number byte its
    // row number (the bytes after the text keep their value). An entry held
    // with an empty text that a call key or one-key call sends, and that this
    // store does not empty, stays as stored: freeing it would leave the entry
    // sending a freed text, and an entry is cleared only when its text is
    // emptied by an edit.
    TableSet changed;
    for (int n = 1; n <= R::kQuickTexts; ++n) {
        const QString cell = m_grid->TextMatrix(n, 1);
        const bool edited = cell != R::ReadQuickText(table, longLayout, n);
        if (!edited && cell.isEmpty() && EntryHeld(table, longLayout, n) && EntriesSendQuickText(*base, n))
            continue;
        R::WriteQuickText(table, longLayout, n, cell);
        // An emptied text is sent by no call key or one-key call, so that a
        // text typed later in its place is not sent by them unseen.
        if (edited && cell.isEmpty())
            changed |= TrunkingRefs::ClearEntriesSendingMessage(*g_pMachineData, TrunkingRefs::kQuickTextCallMode, n);
    }
    NotifyModelChanges(changed, this);
}
