/*
 * Shows the numbering scheme table as a grid and writes edits back to the machine data.
 * LoadControls fills the grid from the records; a cell edit goes through CommitCell, where
 * NumberSchemeRules judges it, and StoreControls then rebuilds the table from the grid texts.
 * OnAdd and OnDelete instead change single records directly, finding them by the record number
 * kept in the grid's last column. The global g_byPdtDialModeFlag decides between two and three
 * digits everywhere here, so it must be set before rows are drawn or checked.
 */
#include "pages/pdt/Pdt1343SchemeFrm.h"

#include "common/PageCommandIds.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/controls/DigitsValidator.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellColors.h"
#include "shell/OpenPages.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

using Form::Lang;
namespace S = NumberSchemeRules;

namespace {
constexpr int kRowTwips = 320;
// The last column has no width: it carries each row's record number out of sight.
constexpr int kWidths[CPdt1343SchemeFrm::kCols] = {500, 1600, 1600, 1600, 1600, 0};
} // namespace

CPdt1343SchemeFrm::CPdt1343SchemeFrm(QWidget* parent) : CTrunkGridPage(parent)
{
    setObjectName(QStringLiteral("CPdt1343SchemeFrm"));
}

// Any value other than 0 counts as three digits, which matches LoadControls showing a stored size
// above 1 as the second list entry.
bool CPdt1343SchemeFrm::ThreeDigit() const { return g_byPdtDialModeFlag != 0; }

NUMBER_SCHEME_ROW_DATA* CPdt1343SchemeFrm::Table() const
{
    return g_pMachineData != nullptr ? g_pMachineData->m_Pdt1343Scheme : nullptr;
}

const S::TABLE_DESC& CPdt1343SchemeFrm::Desc() const { return S::kPdtTable; }

void CPdt1343SchemeFrm::SetCaptionAndSnapshot()
{
    SetPageCaption(u"MPT 1343");
    if (g_pMachineData == nullptr)
        return;
    CMachineData& md = *g_pMachineData;
    AddSnapshotRecord(md.m_Pdt1343Scheme);
    AddSnapshotRecord(md.m_PdtDialMode);
    // A new fleet size gives the contacts, the group lists, their order
    // and the monitor groups their defaults (OnFleetSizeChange).
    AddSnapshotRecord(md.m_PdtContacts);
    AddSnapshotRecord(md.m_PdtContactRows);
    AddSnapshotRecord(md.m_PdtRxGroupLists);
    AddSnapshotRecord(md.m_PdtMonitorGroups);
    AddSnapshotRecord(md.m_PdtRxGroupOrder);
}

void CPdt1343SchemeFrm::OnInitialUpdate()
{
    // Comes before the controls are filled, because OnAdd, OnDelete and OnFleetSizeChange write
    // into the machine data at once.
    SetCaptionAndSnapshot();
    if (g_pMachineData == nullptr)
        return;

    if (HasFleetFields()) {
        m_pFleetSize = new QComboBox(this);
        m_pFleetSize->setObjectName(QString::number(kIdFleetSize));
        m_pFleetSize->addItem(Lang(TextId::SchemeTwoDigit));
        m_pFleetSize->addItem(Lang(TextId::SchemeThreeDigit));
        m_pFleetGroup = new CSubEdit(this);
        m_pFleetGroup->setObjectName(QString::number(kIdFleetGroup));
        m_pFleetGroup->setMaxLength(4);
        m_pFleetGroup->setValidator(new CDigitsValidator(0, m_pFleetGroup));
    }
    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);
    // The text edit sits two pixels lower than the cell's top.
    m_editors->SetEditorOffsets(QPoint(0, 2), QPoint(0, -1));
    m_pAdd = MakeButton(kIdAdd, TextId::ListAdd);
    QPushButton* del = MakeButton(kIdDelete, TextId::ListTakeOut);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(del, &QPushButton::clicked, this, [this] { OnDelete(); });
    const OK_CANCEL_HELP closing = MakeOkCancelHelp(kIdHelpButton);

    auto* fields = new QHBoxLayout;
    if (HasFleetFields()) {
        fields->addWidget(MakeLabel(kIdFleetSizeLabel, TextId::SchemeFleetSize));
        fields->addWidget(m_pFleetSize);
        fields->addWidget(MakeLabel(kIdFleetGroupLabel, TextId::SchemeFleetGroup));
        fields->addWidget(m_pFleetGroup);
        fields->addStretch(1);
    }
    LayOutGridPage(fields, m_grid, {m_pAdd, del}, {closing.ok, closing.cancel, closing.help});

    SetupGrid();
    LoadControls();
    // Row 0 is the heading, so an empty table has nothing to select.
    if (m_grid->Rows() > 1)
        SelectRow(1);
    // Connected only after the first load. Later loads also set the list, and m_bLoading keeps
    // those from counting as a choice by the user.
    if (m_pFleetSize)
        connect(m_pFleetSize, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
            if (!m_bLoading)
                OnFleetSizeChange();
        });
}

void CPdt1343SchemeFrm::SetupGrid()
{
    m_grid->SetCols(kCols);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    GridCenterColumns(m_grid, kWidths, kCols);
    m_grid->SetRowHeight(0, kRowTwips);
    m_grid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    m_grid->SetTextMatrix(0, 1, Lang(TextId::SchemeColFirstFleet));
    m_grid->SetTextMatrix(0, 2, Lang(TextId::SchemeColFirstMember));
    m_grid->SetTextMatrix(0, 3, Lang(TextId::SchemeColSize));
    m_grid->SetTextMatrix(0, 4, Lang(TextId::SchemeColKind));
}

// Fills the fields and the grid from the machine data, then takes what is shown as the baseline
// against which StoreControls detects changes to the fleet fields.
void CPdt1343SchemeFrm::LoadControls()
{
    if (g_pMachineData == nullptr)
        return;
    if (HasFleetFields()) {
        const PDT_DIAL_MODE_DATA& block = g_pMachineData->m_PdtDialMode;
        // Without the flag, setting the list could run OnFleetSizeChange, which replaces the
        // scheme and the contacts with defaults.
        m_bLoading = true;
        m_pFleetSize->setCurrentIndex(block.fleet_size <= 1 ? block.fleet_size : 1);
        m_bLoading = false;
        // The flag takes the stored byte itself, not the list index: a stored 3 shows as entry 1
        // and leaves the flag at 3.
        if (HasTrunkingTables())
            g_byPdtDialModeFlag = block.fleet_size;
        m_pFleetGroup->setText(QString::number(block.fleet_group_number));
    }
    m_editors->HideAll();
    const NUMBER_SCHEME_ROW_DATA* table = Table();
    const std::vector<S::ROW> rows = S::LoadRows(table, Desc());
    m_grid->SetRedraw(false);
    m_grid->SetRows(static_cast<int>(rows.size()) + 1);
    int r = 1;
    for (int i = 0; i < Desc().capacity; ++i) {
        const NUMBER_SCHEME_ROW_DATA& rec = table[i];
        // This must stay the same test as in LoadRows. Then the r-th record that passes here is
        // the one behind rows[r - 1], and its entry number can go into the hidden column.
        if (rec.entry_number >= 1 && rec.entry_number <= Desc().capacity) {
            ShowSchemeRow(rec.entry_number, r, rows[static_cast<std::size_t>(r - 1)]);
            ++r;
        }
    }
    if (rows.empty()) {
        const QColor face = QApplication::palette().color(QPalette::Button);
        // The colour has red in its lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x563412.
        const std::uint32_t bgr = static_cast<std::uint32_t>(face.red()) | (static_cast<std::uint32_t>(face.green()) << 8)
                                  | (static_cast<std::uint32_t>(face.blue()) << 16);
        for (int c = 0; c < kCols; ++c)
            SetGridCellColor(m_grid, 0, c, bgr);
    }
    m_grid->SetRedraw(true);
    // Rows() counts the heading, so the button goes off once capacity rows are shown. Between
    // addLimit and capacity it stays on, and OnAdd answers with the message that the table is
    // full.
    m_pAdd->setEnabled(m_grid->Rows() <= Desc().capacity);
    RememberShown();
}

// Keeps the fleet fields as shown, so that StoreControls can tell a changed field from one left
// alone. On a page without these fields, -1 and an empty text stand in for them.
void CPdt1343SchemeFrm::RememberShown()
{
    m_nShownFleetSize = m_pFleetSize != nullptr ? m_pFleetSize->currentIndex() : -1;
    m_ShownFleetGroup = m_pFleetGroup != nullptr ? m_pFleetGroup->text() : QString();
    m_bShownValid = true;
}

// The number n is the record's entry number and may differ from the row: after a deletion, row 2
// can show record 3. Column 0 shows the position, column 5 keeps n for OnDelete.
void CPdt1343SchemeFrm::ShowSchemeRow(int n, int row, const S::ROW& data)
{
    m_grid->SetRowHeight(row, kRowTwips);
    m_grid->SetTextMatrix(row, 0, QString::number(row));
    m_grid->SetTextMatrix(row, 1, QString::number(data.first));
    // Derived from the kind and the digit mode; the record's own first_dialled is not read.
    m_grid->SetTextMatrix(row, 2, QString::number(S::FirstMember(data.kind, ThreeDigit())));
    m_grid->SetTextMatrix(row, 3, QString::number(data.size));
    m_grid->SetTextMatrix(row, 4, Lang(data.kind == 0 ? TextId::SchemeIndividualRange : TextId::SchemeGroupRange));
    m_grid->SetTextMatrix(row, 5, QString::number(n));
    GreySchemeRowStartCell(row);
}

// Column 2 is greyed because it cannot be edited: it follows from the kind.
void CPdt1343SchemeFrm::GreySchemeRowStartCell(int row) { SetGridCellColor(m_grid, row, 2, kGridGreyLight); }

// Reads the rows back from the cell texts, which makes the grid the source for validation and
// storing. The kind is recognised by its label, so the label must be the very text ShowSchemeRow
// or the list put there; any other text counts as group.
std::vector<S::ROW> CPdt1343SchemeFrm::GridRows() const
{
    std::vector<S::ROW> rows;
    for (int r = 1; r < m_grid->Rows(); ++r)
        rows.push_back(S::ROW{m_grid->TextMatrix(r, 1).toInt(), m_grid->TextMatrix(r, 3).toInt(),
                              m_grid->TextMatrix(r, 4) == Lang(TextId::SchemeIndividualRange) ? 0 : 1});
    return rows;
}

void CPdt1343SchemeFrm::OnGridClick(int row, int col)
{
    if (!TakeClick(row, col))
        return;
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    if (col == 1 || col == 3) {
        // The lengths fit the largest values: 6050 for a fleet, 700 or 70 for a size.
        m_editors->OpenText(row, col, u"0123456789", col == 1 ? 4 : (ThreeDigit() ? 3 : 2));
    } else if (col == 4) {
        m_editors->OpenList(row, col, {Lang(TextId::SchemeIndividualRange), Lang(TextId::SchemeGroupRange)});
    } else {
        m_editors->HideAll();
    }
}

// Takes a finished edit. A choice from the list is applied at once, with the cells that depend on
// it; a typed number must first pass the rules. The rows are read before any cell is written, so
// the rules see the old values of the edited row.
bool CPdt1343SchemeFrm::CommitCell(const CGridCellEditors::Commit& commit)
{
    const int row = commit.row;
    const int col = commit.col;
    if (row < 1 || row >= m_grid->Rows())
        return true;
    std::vector<S::ROW> rows = GridRows();
    const std::size_t index = static_cast<std::size_t>(row - 1);
    if (commit.editor == CGridCellEditors::Editor::List) {
        m_editors->HideAll();
        // Choosing the same kind again stores nothing.
        if (commit.text == m_grid->TextMatrix(row, col))
            return true;
        // A new kind also changes the first member and may cut the size: an individual row of 40
        // turned into a group row with two digits shows 90 and 10.
        const S::ROW changed = S::WithKind(rows[index], commit.text == Lang(TextId::SchemeIndividualRange) ? 0 : 1,
                                           ThreeDigit());
        m_grid->SetTextMatrix(row, 4, commit.text);
        m_grid->SetTextMatrix(row, 2, QString::number(S::FirstMember(changed.kind, ThreeDigit())));
        m_grid->SetTextMatrix(row, 3, QString::number(changed.size));
        StoreControls();
        return true;
    }
    // An empty entry reads as 0. That is a valid size, while as a first fleet on the top row it is
    // corrected to 2001.
    const int v = commit.text.toInt();
    S::CELL_RESULT result;
    if (col == 1)
        result = S::ValidateFirstFleet(rows, index, v);
    else if (col == 3)
        result = S::ValidateSize(rows, index, v, ThreeDigit());
    else
        result.accepted = true;
    // Corrections are shown even when the typed value is refused: 7000 typed on the last of
    // several rows leaves 6050 with size 0. They reach the table with the next store, as a refused
    // value returns before StoreControls.
    if (result.first)
        m_grid->SetTextMatrix(row, 1, QString::number(*result.first));
    if (result.size)
        m_grid->SetTextMatrix(row, 3, QString::number(*result.size));
    if (!result.accepted)
        return true;
    // Writing the parsed number drops leading zeros, so "020" shows as 20.
    m_grid->SetTextMatrix(row, col, QString::number(v));
    StoreControls();
    return true;
}

void CPdt1343SchemeFrm::StoreControls()
{
    if (!HasTrunkingTables())
        return;
    if (g_pMachineData == nullptr || m_grid == nullptr)
        return;
    // An open editor hands its value over first, as leaving it does (inside
    // a commit this does nothing).
    m_editors->CommitOpen();
    // A fleet field the user left as loaded keeps its bytes as stored (a
    // fleet size the list cannot show).
    if (HasFleetFields()) {
        PDT_DIAL_MODE_DATA& block = g_pMachineData->m_PdtDialMode;
        // A stored size of 3 shows as index 1; as long as the index stays 1, the 3 is kept. A list
        // without a selection has index -1 and stores 0.
        if (!m_bShownValid || m_pFleetSize->currentIndex() != m_nShownFleetSize) {
            block.fleet_size = static_cast<std::uint8_t>(std::max(m_pFleetSize->currentIndex(), 0));
            g_byPdtDialModeFlag = block.fleet_size;
        }
        if (!m_bShownValid || m_pFleetGroup->text() != m_ShownFleetGroup)
            block.fleet_group_number = static_cast<std::uint16_t>(m_pFleetGroup->text().toUInt());
    }
    // The table is rewritten from the grid whenever that changes a byte:
    // records in grid order, numbered from 1, every other record 0xFF, each
    // with the first member number of its kind and its offset (or none). A
    // table the grid shows as it is stored keeps every byte.
    const std::vector<S::ROW> rows = GridRows();
    const std::size_t tableBytes = sizeof(NUMBER_SCHEME_ROW_DATA) * static_cast<std::size_t>(Desc().capacity);
    std::vector<NUMBER_SCHEME_ROW_DATA> written(static_cast<std::size_t>(Desc().capacity));
    // Built in a buffer first, so that the real table is touched only when the bytes differ.
    S::StoreRows(written.data(), Desc(), rows, ThreeDigit());
    if (std::memcmp(written.data(), Table(), tableBytes) != 0) {
        std::memcpy(Table(), written.data(), tableBytes);
        // The records are now numbered by grid position, so the hidden column has to follow, or
        // OnDelete would clear the wrong record.
        for (int r = 1; r < m_grid->Rows(); ++r)
            m_grid->SetTextMatrix(r, 5, QString::number(r));
    }
    m_editors->HideAll();
    // What was just stored becomes the new baseline for the next comparison.
    RememberShown();
}

// Appends a row to the grid and writes its record at once, without StoreControls. The record gets
// the lowest free number, so numbers freed by OnDelete are used again.
void CPdt1343SchemeFrm::OnAdd()
{
    if (g_pMachineData == nullptr)
        return;
    NUMBER_SCHEME_ROW_DATA* table = Table();
    const S::TABLE_DESC& desc = Desc();
    // Indexed by the entry number itself, hence one element more than the capacity.
    std::vector<bool> used(static_cast<std::size_t>(desc.capacity) + 1, false);
    int count = 0;
    for (int i = 0; i < desc.capacity; ++i) {
        const int n = table[i].entry_number;
        if (n >= 1 && n <= desc.capacity) {
            used[static_cast<std::size_t>(n)] = true;
            ++count;
        }
    }
    const int limit = desc.addLimit;
    // Checks both the records and the grid. Rows() includes the heading, so with a limit of 50 the
    // grid is full at 51.
    if (count >= limit || m_grid->Rows() > limit) {
        ShowMessage(Lang(TextId::SchemeTableFull));
        return;
    }
    m_editors->HideAll();
    int n = 0;
    // With 1, 2 and 4 in use this picks 3.
    for (int k = 1; k <= limit && n == 0; ++k)
        if (!used[static_cast<std::size_t>(k)])
            n = k;
    const int row = m_grid->Rows();
    if (n == 0 || !GridInsertRowAt(m_grid, limit, row)) {
        ShowMessage(Lang(TextId::SchemeTableFull));
        return;
    }
    // In an empty grid the new row is placed as if one at 2001 came before it, which with two
    // digits gives 2006.
    const int previousFirst = row > 1 ? m_grid->TextMatrix(row - 1, 1).toInt() : S::kFirstFleet;
    const S::ROW added = S::NewRow(previousFirst, ThreeDigit());
    // Record n belongs at index n - 1, the layout StoreRows writes.
    NUMBER_SCHEME_ROW_DATA& rec = table[n - 1];
    std::memset(&rec, 0xFF, sizeof rec);
    rec.kind = 1;
    rec.entry_number = static_cast<std::uint16_t>(n);
    rec.extra = 0;
    rec.first_identity = static_cast<std::uint16_t>(added.first);
    rec.count = static_cast<std::uint16_t>(added.size);
    rec.first_dialled = static_cast<std::uint16_t>(S::FirstMember(1, ThreeDigit()));
    m_grid->SetRedraw(false);
    ShowSchemeRow(n, row, added);
    SelectRow(row);
    m_grid->SetRedraw(true);
}

// Removes the selected row and clears its record. The first row cannot be deleted, so a table that
// has rows keeps at least one.
void CPdt1343SchemeFrm::OnDelete()
{
    if (g_pMachineData == nullptr)
        return;
    const int row = m_grid->Row();
    if (row <= 1 || row >= m_grid->Rows() || m_grid->Rows() <= 2)
        return;
    // Read before RemoveItem, which takes the row and its hidden number away.
    const int n = m_grid->TextMatrix(row, 5).toInt();
    m_editors->HideAll();
    GridRenumberRows(m_grid);
    m_grid->RemoveItem(row);
    // Selects the row that moved up or, after deleting the bottom row, the new last one.
    SelectRow(row < m_grid->Rows() ? row : m_grid->Rows() - 1);
    if (n >= 1 && n <= Desc().capacity) {
        NUMBER_SCHEME_ROW_DATA* table = Table();
        for (int i = 0; i < Desc().capacity; ++i) {
            NUMBER_SCHEME_ROW_DATA& rec = table[i];
            // Searched by number rather than by position. The other records stay where they are:
            // deleting 2 from 1, 2, 3 leaves 1 and 3 until the next store packs them in grid
            // order.
            if (rec.entry_number == n) {
                std::memset(&rec, 0xFF, sizeof rec);
                break;
            }
        }
    }
}

// Switches between two and three digits, which resets everything built on the digit count: the
// scheme, the contacts, the group lists, the monitor groups and the list order. The typed rows are
// not converted but replaced by defaults.
void CPdt1343SchemeFrm::OnFleetSizeChange()
{
    if (g_pMachineData == nullptr || m_pFleetSize == nullptr)
        return;
    CMachineData& md = *g_pMachineData;
    const int size = m_pFleetSize->currentIndex();
    // Choosing the size already in force must not wipe the tables.
    if (size < 0 || size == g_byPdtDialModeFlag)
        return;
    g_byPdtDialModeFlag = static_cast<std::uint8_t>(size);
    md.SetDefaultPdt1343Scheme(size);
    md.m_PdtDialMode.fleet_group_number = size == 1 ? 5501 : 2351;
    // Must come before LoadControls, which reads the list entry, and where it applies the flag,
    // from this field; the old value would undo the change.
    md.m_PdtDialMode.fleet_size = static_cast<std::uint8_t>(size);
    LoadControls();
    // Each page is closed before its data is replaced, so anything it writes while closing cannot
    // overwrite the new defaults, and it does not go on showing old values.
    OpenPages::CloseIfOpen(ID_PAGE_PDT_CONTACTS);
    md.SetDefaultPdtContacts(md.m_PdtDialMode.dial_mode);
    OpenPages::CloseIfOpen(ID_PAGE_PDT_DIAL_MODE);
    // The own number is replaced only in dial mode 2; in other modes it stays as it is.
    if (md.m_PdtDialMode.dial_mode == 2)
        md.m_PdtDialMode.own_number = size == 1 ? 2002001200u : 200200120u;
    OpenPages::CloseIfOpen(ID_PAGE_PDT_GROUPS);
    md.SetDefaultPdtRxGroupLists();
    OpenPages::CloseIfOpen(ID_PAGE_PDT_MONITOR_GROUPS);
    md.ClearPdtMonitorGroups();
    OpenPages::CloseIfOpen(ID_PAGE_PDT_GROUP_LISTS);
    md.ResetPdtRxGroupOrder();
}
