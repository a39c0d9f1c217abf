/*
 * Shows the 5-tone contacts in use as rows of an editable grid and writes each committed cell
 * straight into g_pMachineData. A row is tied to its contact by the number kept in its kColNumber
 * cell, because row order and slot order can differ. Editing runs from BeginCellEdit through the
 * commit handler, which puts the cleaned text into the grid, to StoreRow, which reads it back from
 * there. m_Used and m_nCount mirror the table; RefreshGrid rebuilds them, while adding and
 * deleting adjust them in step. OnInitialUpdate has to build the grid and editors before rows can
 * be added, deleted or edited.
 */
#include "pages/signalling/FiveToneContactFrm.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/FlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FilterRow.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridPageParts.h"
#include "pages/channels/ChannelUpkeep.h"
#include "pages/channels/ListPageParts.h"
#include "pages/signalling/TonePageOps.h"
#include "pages/signalling/TwoToneRules.h"

#include <QComboBox>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cstring>

using Form::Lang;
namespace Rules = TwoToneRules;

namespace {

constexpr int kGridTop = 64;
constexpr int kCols = 4;
constexpr int kColTwips[kCols] = {500, 2000, 1600, 0};
constexpr int kRowTwips = 320;
constexpr GridPageParts::GRID_PAGE kGrid{C5TContactFrm::kIdGrid, C5TContactFrm::kIdEdit, C5TContactFrm::kIdList,
                                         kCols, kRowTwips, kGridTop, 400};

// The search stops at the end of the array, so a code that fills it without a zero is still read
// whole.
QString CodeText(const FIVE_TONE_CONTACT_DATA& c)
{
    const char* end = std::find(std::begin(c.code), std::end(c.code), '\0');
    return QString::fromLatin1(c.code, static_cast<int>(end - std::begin(c.code)));
}

QString NameText(const FIVE_TONE_CONTACT_DATA& c)
{
    const char16_t* end = std::find(std::begin(c.name), std::end(c.name), u'\0');
    return QString::fromStdU16String(std::u16string(c.name, end));
}

} // namespace

// One flag per slot from the start, so a slot index is valid in m_Used even before the first
// refresh.
C5TContactFrm::C5TContactFrm() : m_Used(Rules::kFiveToneContacts, false)
{
    setObjectName(QStringLiteral("C5TContactFrm"));
}

C5TContactFrm::~C5TContactFrm()
{
    GridPageParts::ReleaseEditors(m_pEditors);
}

// Lets code outside the page ask for a grid refresh; the cast makes the operation do nothing on a
// page of another class.
void C5TContactFrm::RegisterOperations()
{
    ChannelUpkeep::RegisterOperation(TonePageOps::kFiveToneContactPage, TonePageOps::kRefreshGrid, [](CPageBase* page) {
        if (auto* frm = qobject_cast<C5TContactFrm*>(page))
            frm->RefreshGrid();
    });
}

void C5TContactFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::FiveToneContactCaption));
    SetHelpTopic(CLangText::GetLangString(TextId::HelpTopicFiveToneContacts));
    AddSnapshotRecord(g_pMachineData->m_FiveToneContacts);

    m_pAdd = ListPageParts::MakeButton(this, kIdAdd, TextId::ListAdd);
    m_pDelete = ListPageParts::MakeButton(this, kIdDelete, TextId::ListTakeOut);
    QPushButton* ok = ListPageParts::MakeButton(this, kIdOk, TextId::AboutOk);
    QPushButton* cancel = ListPageParts::MakeButton(this, kIdCancel, TextId::ButtonCancel);
    QPushButton* help = ListPageParts::MakeButton(this, kIdHelp, TextId::ButtonHelp);
    // Hidden and left out of the placed buttons, but still connected to the same close call as OK.
    cancel->hide();
    GridPageParts::PlaceButtons({m_pAdd, m_pDelete, ok, help});
    connect(m_pAdd, &QPushButton::clicked, this, [this] { AddContact(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { DeleteContact(); });
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    m_pGrid = GridPageParts::MakeGrid(this, kGrid);
    GridCenterColumns(m_pGrid, kColTwips, kCols);
    m_pGrid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    m_pGrid->SetTextMatrix(0, kColName, Lang(TextId::ContactColName));
    m_pGrid->SetTextMatrix(0, kColCode, Lang(TextId::FiveToneColCode));

    m_pEditors = GridPageParts::MakeEditors(this, m_pGrid, kGrid, [this](int row, int col) { BeginCellEdit(row, col); });
    // The cleaned text must reach the grid before StoreRow, which takes its values from the cells
    // and not from the commit. A commit from another editor, or on a row without a contact, is
    // accepted with nothing stored.
    m_pEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        if (c.editor != CGridCellEditors::Editor::Text || ContactOfRow(c.row) == 0)
            return true;
        if (c.col == kColCode)
            m_pGrid->SetTextMatrix(c.row, c.col, QString::fromLatin1(Rules::FiveToneCodeText(c.text).c_str()));
        else if (c.col == kColName)
            m_pGrid->SetTextMatrix(c.row, c.col, c.text.left(Rules::kNameChars));
        StoreRow(c.row);
        return true;
    });

    RefreshGrid();
    SelectRow(1);
    m_pFilter = GridPageParts::MakeFilter(
        this, m_pGrid, Rules::kFiveToneContacts, [this](int slot, int col) { return FilterCellText(slot, col); },
        [this] {
            // The editors are closed first because the rebuilt grid may show another contact in
            // the row they stood on.
            m_pEditors->HideAll();
            Rules::RenumberFiveToneContacts(*g_pMachineData);
            RefreshGrid();
            SelectRow(1);
        },
        [this] { m_pEditors->HideAll(); });
}

void C5TContactFrm::resizeEvent(QResizeEvent* event)
{
    CPageBase::resizeEvent(event);
    GridPageParts::FitGrid(this, m_pGrid, kGrid);
}

void C5TContactFrm::RefreshGrid()
{
    // A registered refresh can arrive before OnInitialUpdate has made the grid.
    if (m_pGrid == nullptr)
        return;
    const CMachineData& md = *g_pMachineData;
    std::fill(m_Used.begin(), m_Used.end(), false);
    // Pairs of list position and contact number: slot 4 with index 2 gives {2, 5}.
    std::vector<std::pair<int, int>> order;
    order.reserve(Rules::kFiveToneContacts);
    for (int s = 0; s < Rules::kFiveToneContacts; ++s)
        if (Rules::FiveToneContactInUse(md.m_FiveToneContacts[s])) {
            m_Used[static_cast<std::size_t>(s)] = true;
            order.emplace_back(md.m_FiveToneContactIndex[s], s + 1);
        }
    m_nCount = GridPageParts::FillRows(m_pGrid, m_pEditors, kRowTwips, std::move(order),
                                       [this](int n, int row) { FillGridRow(n, row); });
    // Add stays offered: with a full table it says so (3605).
    m_pAdd->setEnabled(true);
}

// n is the contact number from 1, row the grid row; the row number shown in column 0 is
// independent of n.
void C5TContactFrm::FillGridRow(int n, int row)
{
    const FIVE_TONE_CONTACT_DATA& c = g_pMachineData->m_FiveToneContacts[n - 1];
    m_pGrid->SetTextMatrix(row, 0, QString::number(row));
    m_pGrid->SetTextMatrix(row, kColName, NameText(c));
    m_pGrid->SetTextMatrix(row, kColCode, CodeText(c));
    m_pGrid->SetTextMatrix(row, kColNumber, QString::number(n));
}

// Answers the contact number, with 0 standing for a row that has no contact; callers must test for
// 0 before using n - 1 as a slot.
int C5TContactFrm::ContactOfRow(int row) const
{
    return GridPageParts::RecordOfRow(m_pGrid, row, kColNumber, Rules::kFiveToneContacts);
}

void C5TContactFrm::SelectRow(int row)
{
    GridPageParts::SelectRow(m_pGrid, row);
}

// Rebuilds the whole record from the row's cells, so both name and code are written even when one
// cell changed. The list position in m_FiveToneContactIndex is not touched.
void C5TContactFrm::StoreRow(int row)
{
    const int n = ContactOfRow(row);
    if (n == 0 || !m_Used[static_cast<std::size_t>(n - 1)])
        return;
    FIVE_TONE_CONTACT_DATA& c = g_pMachineData->m_FiveToneContacts[n - 1];
    // The contact keeps its telegram.
    const std::uint8_t telegram = c.telegram;
    // The copy has to be taken before the fill below, which overwrites the old name and code that
    // are compared later. Bytes not written again afterwards stay 0xFF.
    const FIVE_TONE_CONTACT_DATA before = c;
    std::memset(&c, 0xFF, sizeof c);
    const std::u16string name = m_pGrid->TextMatrix(row, kColName).left(Rules::kNameChars).toStdU16String();
    // An unchanged name keeps its bytes (the padding after its end mark).
    const char16_t* oldEnd = std::find(std::begin(before.name), std::end(before.name), u'\0');
    if (std::u16string(before.name, oldEnd) == name) {
        std::copy(std::begin(before.name), std::end(before.name), c.name);
    } else {
        // Clears the 0xFF fill first, so a shorter name is followed by zeros: "ABC" is stored as
        // A, B, C, 0 and zeros to the end of the array.
        std::fill(std::begin(c.name), std::end(c.name), char16_t{0});
        std::copy(name.begin(), name.end(), c.name);
    }
    // The cell is cleaned again here, so the comparison and the copy both work on the text in its
    // stored form.
    const std::string code = Rules::FiveToneCodeText(m_pGrid->TextMatrix(row, kColCode));
    const char* oldCodeEnd = std::find(std::begin(before.code), std::end(before.code), '\0');
    if (std::string(before.code, oldCodeEnd) == code) {
        std::copy(std::begin(before.code), std::end(before.code), c.code);
    } else {
        std::fill(std::begin(c.code), std::end(c.code), '\0');
        std::copy(code.begin(), code.end(), c.code);
    }
    c.telegram = telegram;
    // The number follows the slot, not the grid row, so it stays the same when the list order
    // changes.
    c.number = static_cast<std::uint16_t>(n);
}

// The open edit is committed before anything else, since the editor is about to move to another
// cell or be hidden. The header row, the row-number column and columns past the code cannot be
// edited.
void C5TContactFrm::BeginCellEdit(int row, int col)
{
    m_pEditors->CommitOpen();
    if (row < 1 || col < 1 || col > kColCode || row >= m_pGrid->Rows()) {
        m_pEditors->HideAll();
        return;
    }
    // A contact without a name gets its name edited first, even when the code cell was chosen.
    if (m_pGrid->TextMatrix(row, kColName).isEmpty())
        col = kColName;
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(col);
    if (col == kColName)
        m_pEditors->OpenText(row, col, {}, Rules::kNameChars);
    else
        m_pEditors->OpenText(row, col, Rules::kFiveToneCodeChars, Rules::kFiveToneCodeChars_Max);
}

// The new contact takes the first free slot but goes to the end of the list. With slots 0, 1 and 3
// in use and all three listed, it gets slot 2, contact number 3 and list position 4.
void C5TContactFrm::AddContact()
{
    const int slot = Rules::FirstFreeFiveToneSlot(*g_pMachineData);
    if (m_nCount >= Rules::kFiveToneContacts || slot < 0) {
        ShowMessage(Lang(TextId::ContactTableFull));
        return;
    }
    m_pEditors->HideAll();
    const int row = m_pGrid->Rows();
    // The row is inserted before the record is written, so a refused insert leaves the table
    // unchanged.
    if (!GridInsertRowAt(m_pGrid, Rules::kFiveToneContacts, row)) {
        ShowMessage(Lang(TextId::ContactTableFull));
        return;
    }
    Rules::SetDefaultFiveToneContact(*g_pMachineData, slot, m_nCount + 1);
    m_Used[static_cast<std::size_t>(slot)] = true;
    m_pGrid->SetRowHeight(row, kRowTwips);
    FillGridRow(slot + 1, row);
    m_pGrid->SetTopRow(row);
    SelectRow(row);
    ++m_nCount;
}

// The last remaining contact cannot be deleted. The contact number is read before the row is
// removed, because afterwards the same row index belongs to the next contact or to none.
void C5TContactFrm::DeleteContact()
{
    const int row = m_pGrid->Row();
    const int n = ContactOfRow(row);
    if (m_nCount <= 1 || n == 0 || !m_Used[static_cast<std::size_t>(n - 1)])
        return;
    m_pEditors->HideAll();
    GridRenumberRows(m_pGrid);
    m_pGrid->RemoveItem(row);
    // Keeps the selection in range: deleting row 5 of five contacts leaves Rows() at 5 with the
    // header, so row 4 is selected.
    SelectRow(std::min(row, m_pGrid->Rows() - 1));
    Rules::DeleteFiveToneContact(*g_pMachineData, n);
    m_Used[static_cast<std::size_t>(n - 1)] = false;
    --m_nCount;
}

// The columns here are the filter's own, counted from the name at 0, unlike the grid, where column
// 0 holds the row number. A slot out of range or not in use gives empty text.
QString C5TContactFrm::FilterCellText(int slot, int col) const
{
    if (slot < 0 || slot >= Rules::kFiveToneContacts || !m_Used[static_cast<std::size_t>(slot)])
        return {};
    const FIVE_TONE_CONTACT_DATA& c = g_pMachineData->m_FiveToneContacts[slot];
    switch (col) {
    case 0:
        return NameText(c);
    case 1:
        return CodeText(c);
    case 2:
        return QString::number(c.number);
    default:
        return {};
    }
}

void C5TContactFrm::CommitPendingEdit()
{
    // The editors do not exist until OnInitialUpdate has run, so an earlier call only reaches the
    // base class.
    if (m_pEditors != nullptr) {
        m_pEditors->CommitOpen();
        m_pEditors->HideAll();
    }
    CPageBase::CommitPendingEdit();
}

// Committed cells are already in the table through StoreRow, so only an edit still open has to be
// written here.
void C5TContactFrm::StoreControls()
{
    if (m_pGrid == nullptr)
        return;
    CommitPendingEdit();
}
