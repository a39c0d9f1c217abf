/*
 * Shows the 2-tone contacts in a grid, edits them cell by cell and writes each accepted change
 * straight into the machine data. A grid row is a display position, while the contact behind it is
 * found through the number kept in the row's last column, so rows can be sorted or filtered
 * without losing their record. An edit runs from BeginCellEdit through the shared cell editors to
 * OnCommit, which updates the cell, and then StoreRow rebuilds the record from the row's text.
 * m_Used and m_nCount mirror which slots are taken and must change together with the table.
 * m_bActive tells whether a refused name may raise a message.
 */
#include "pages/signalling/TwoToneContactFrm.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/FlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FilterRow.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridPageParts.h"
#include "pages/base/NameChecks.h"
#include "pages/channels/ChannelUpkeep.h"
#include "pages/channels/ListPageParts.h"
#include "pages/signalling/TonePageOps.h"
#include "pages/signalling/TwoToneRules.h"

#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>

using Form::Lang;
namespace Rules = TwoToneRules;

namespace {

constexpr int kGridTop = 64;
constexpr int kCols = 8;
// The two zero widths hide the option column and the contact number column. Their cells are still
// filled and read, so they must not be removed.
constexpr int kColTwips[kCols] = {500, 1900, 1600, 1600, 1600, 0, 1600, 0};
constexpr int kRowTwips = 320;
constexpr GridPageParts::GRID_PAGE kGrid{C2TContactFrm::kIdGrid, C2TContactFrm::kIdEdit, C2TContactFrm::kIdList,
                                         kCols, kRowTwips, kGridTop, 600};

// The decimal point follows the default locale, so where that is a comma the tone editor takes
// digits and a comma.
QString ToneAllowed()
{
    return QStringLiteral("0123456789") + QLocale().decimalPoint();
}

} // namespace

// One flag per contact slot, counted from 0; contact number n belongs to flag n - 1.
C2TContactFrm::C2TContactFrm() : m_Used(Rules::kContacts, false)
{
    setObjectName(QStringLiteral("C2TContactFrm"));
}

C2TContactFrm::~C2TContactFrm()
{
    GridPageParts::ReleaseEditors(m_pEditors);
}

void C2TContactFrm::RegisterOperations()
{
    ChannelUpkeep::RegisterOperation(TonePageOps::kTwoToneContactPage, TonePageOps::kReloadGrid, [](CPageBase* page) {
        // The cast yields null for a page of another class, and the operation then does nothing.
        if (auto* frm = qobject_cast<C2TContactFrm*>(page))
            frm->ReloadGrid();
    });
}

// The order matters here: ReloadGrid uses the Add button, the grid and the editors, so all three
// exist before it runs. m_bActive is set last, so a name check during the set-up would stay
// silent.
void C2TContactFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::TwoToneContactCaption));
    SetHelpTopic(CLangText::GetLangString(TextId::HelpTopicTwoToneContacts));
    AddSnapshotRecord(g_pMachineData->m_TwoToneContacts);

    m_pAdd = ListPageParts::MakeButton(this, kIdAdd, TextId::ListAdd);
    m_pDelete = ListPageParts::MakeButton(this, kIdDelete, TextId::ListTakeOut);
    QPushButton* ok = ListPageParts::MakeButton(this, kIdOk, TextId::AboutOk);
    QPushButton* cancel = ListPageParts::MakeButton(this, kIdCancel, TextId::ButtonCancel);
    QPushButton* help = ListPageParts::MakeButton(this, kIdHelp, TextId::ButtonHelp);
    // Cancel is left out of the placed buttons and hidden, but it stays connected and closes the
    // page just as OK does.
    cancel->hide();
    GridPageParts::PlaceButtons({m_pAdd, m_pDelete, ok, help});
    connect(m_pAdd, &QPushButton::clicked, this, [this] { AddContact(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { DeleteContact(); });
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    m_pGrid = GridPageParts::MakeGrid(this, kGrid);
    GridCenterColumns(m_pGrid, kColTwips, kCols);
    const int headers[kCols] = {TextId::GridColRowNumber, TextId::TwoToneColName, TextId::TwoToneColTone1,
                                TextId::TwoToneColTone2,  TextId::TwoToneColMode, TextId::TwoToneColOption,
                                TextId::EdTwoToneSystem,  0};
    for (int c = 0; c < kCols; ++c)
        m_pGrid->SetTextMatrix(0, c, headers[c] != 0 ? Lang(headers[c]) : QString());

    m_pEditors = GridPageParts::MakeEditors(this, m_pGrid, kGrid, [this](int row, int col) { BeginCellEdit(row, col); });
    m_pEditors->SetListMatch(false, 1);
    // Text and list commits share one handler, told apart by its last argument. Commits of other
    // editor kinds are accepted without storing anything.
    m_pEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        if (c.editor == CGridCellEditors::Editor::Text)
            return OnCommit(c.row, c.col, c.text, false);
        if (c.editor == CGridCellEditors::Editor::List)
            return OnCommit(c.row, c.col, c.text, true);
        return true;
    });

    ReloadGrid();
    SelectRow(1);
    // The filter asks for texts by slot, not by grid row. Its last callback closes the editors and
    // greys the rows afresh, because the grey belongs to a grid cell and not to a contact.
    m_pFilter = GridPageParts::MakeFilter(
        this, m_pGrid, Rules::kContacts, [this](int slot, int col) { return FilterCellText(slot, col); },
        [this] { OnFilterCleared(); },
        [this] {
            m_pEditors->HideAll();
            for (int row = 1; row < m_pGrid->Rows(); ++row)
                GreyRow(row);
        });
    m_bActive = true;
}

void C2TContactFrm::resizeEvent(QResizeEvent* event)
{
    CPageBase::resizeEvent(event);
    GridPageParts::FitGrid(this, m_pGrid, kGrid);
}

// StoreControls leaves the page inactive; coming back to it turns the messages of refused names on
// again.
void C2TContactFrm::OnPageActivated()
{
    m_bActive = true;
}

// Rebuilds m_Used, the rows and m_nCount from the table, so it also brings the page up to date
// after another page has changed the contacts. Before the grid exists there is nothing to do.
void C2TContactFrm::ReloadGrid()
{
    if (m_pGrid == nullptr)
        return;
    const CMachineData& md = *g_pMachineData;
    std::fill(m_Used.begin(), m_Used.end(), false);
    std::vector<std::pair<int, int>> order;
    order.reserve(Rules::kContacts);
    for (int s = 0; s < Rules::kContacts; ++s)
        if (Rules::ContactInUse(md.m_TwoToneContacts[s])) {
            m_Used[static_cast<std::size_t>(s)] = true;
            // Each pair is the stored display position and the contact number: slot 4 at position
            // 2 gives (2, 5).
            order.emplace_back(md.m_TwoToneContactIndex[s], s + 1);
        }
    // The display order; positions a file left broken keep slot order.
    m_nCount = GridPageParts::FillRows(m_pGrid, m_pEditors, kRowTwips, std::move(order),
                                       [this](int n, int row) { FillGridRow(n, row); });
    m_pAdd->setEnabled(m_nCount < Rules::kContacts);
}

// System numbers count from 1. A number out of range, or one whose system is not in use, gives an
// empty cell, while the contact keeps the number.
QString C2TContactFrm::SystemText(int number) const
{
    if (number < 1 || number > Rules::kSystems)
        return {};
    const TWO_TONE_SYSTEM_DATA& s = g_pMachineData->m_TwoToneSystems[number - 1];
    return Rules::SystemInUse(s) ? QString::fromStdU16String(Rules::SystemName(s)) : QString();
}

// n is the contact number and row the grid row, and the two often differ: contact 5 may stand in
// row 2. Column 0 shows the row, and kColNumber keeps n for the way back to the record.
void C2TContactFrm::FillGridRow(int n, int row)
{
    const TWO_TONE_CONTACT_DATA& c = g_pMachineData->m_TwoToneContacts[n - 1];
    m_pGrid->SetTextMatrix(row, 0, QString::number(row));
    m_pGrid->SetTextMatrix(row, kColName, QString::fromStdU16String(Rules::ContactName(c)));
    m_pGrid->SetTextMatrix(row, kColTone1, Rules::ToneText(c.toneFrequency1));
    m_pGrid->SetTextMatrix(row, kColTone2, Rules::ToneText(c.toneFrequency2));
    m_pGrid->SetTextMatrix(row, kColMode, Lang(c.toneMode == 0 ? TextId::TwoToneBothTones : TextId::TwoToneFirstToneOnly));
    m_pGrid->SetTextMatrix(row, kColOption,
                           Lang(c.optionFlag == 0 ? TextId::TwoToneContactOptionOff : TextId::TwoToneContactOptionOn));
    m_pGrid->SetTextMatrix(row, kColSystem, SystemText(c.systemNumber));
    m_pGrid->SetTextMatrix(row, kColNumber, QString::number(n));
    GreyRow(row);
}

// The mode is read from the cell and not from the record, so the colour is already right when
// OnCommit has changed the cell but not yet stored the row.
void C2TContactFrm::GreyRow(int row)
{
    const bool grey = m_pGrid->TextMatrix(row, kColMode) == Lang(TextId::TwoToneFirstToneOnly);
    SetGridCellColor(m_pGrid, row, kColTone2, grey ? kGridGreyLight : 0);
}

// Callers treat a result of 0 as a row without a contact.
int C2TContactFrm::ContactOfRow(int row) const
{
    return GridPageParts::RecordOfRow(m_pGrid, row, kColNumber, Rules::kContacts);
}

void C2TContactFrm::SelectRow(int row)
{
    GridPageParts::SelectRow(m_pGrid, row);
}

// Rebuilds the whole record from the row's cell texts, so a changed cell must be set before this
// is called. Rows without a contact, and contacts not in use, are left alone.
void C2TContactFrm::StoreRow(int row)
{
    const int n = ContactOfRow(row);
    if (n == 0 || !m_Used[static_cast<std::size_t>(n - 1)])
        return;
    TWO_TONE_CONTACT_DATA& c = g_pMachineData->m_TwoToneContacts[n - 1];
    // The system stays the one the contact has (or the list chose), by number.
    const std::uint8_t system = c.systemNumber;
    // The copy is taken before the record is overwritten, since the name comparison below needs
    // the old bytes. Bytes that no assignment below reaches stay 0xFF.
    const TWO_TONE_CONTACT_DATA before = c;
    std::memset(&c, 0xFF, sizeof c);
    const std::u16string name = m_pGrid->TextMatrix(row, kColName).left(Rules::kNameChars).toStdU16String();
    // An unchanged name keeps its bytes (the padding after its end mark).
    const char16_t* oldEnd = std::find(std::begin(before.name), std::end(before.name), u'\0');
    if (std::u16string(before.name, oldEnd) == name) {
        std::copy(std::begin(before.name), std::end(before.name), c.name);
    } else {
        std::fill(std::begin(c.name), std::end(c.name), char16_t{0});
        std::copy(name.begin(), name.end(), c.name);
    }
    c.toneFrequency1 = static_cast<std::uint16_t>(Rules::ToneTenths(m_pGrid->TextMatrix(row, kColTone1)));
    c.toneFrequency2 = static_cast<std::uint16_t>(Rules::ToneTenths(m_pGrid->TextMatrix(row, kColTone2)));
    // Mode and option are recognised by their text in the current language, so the cells must hold
    // exactly what Lang returns. A text other than the first choice counts as 1.
    c.toneMode = m_pGrid->TextMatrix(row, kColMode) == Lang(TextId::TwoToneBothTones) ? 0 : 1;
    c.optionFlag = m_pGrid->TextMatrix(row, kColOption) == Lang(TextId::TwoToneContactOptionOff) ? 0 : 1;
    c.systemNumber = system;
    c.contactNumber = static_cast<std::uint16_t>(n);
    RefreshDependentPages();
}

// Opens the editor that suits the cell. An edit still open elsewhere is committed first, so that
// its text reaches its own row before the editors move.
void C2TContactFrm::BeginCellEdit(int row, int col)
{
    m_pEditors->CommitOpen();
    if (row < 1 || col < 1 || col > kColSystem || row >= m_pGrid->Rows()) {
        m_pEditors->HideAll();
        return;
    }
    // The second tone cannot be edited while the contact sends the first tone only, which is the
    // state GreyRow marks.
    if (col == kColTone2 && m_pGrid->TextMatrix(row, kColMode) == Lang(TextId::TwoToneFirstToneOnly))
        return;
    // An empty cell is not opened, except in the system column, where empty is a normal value for
    // a contact without a usable system.
    if (col != kColSystem && m_pGrid->TextMatrix(row, col).isEmpty()) {
        m_pGrid->SetCol(kColName);
        return;
    }
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(col);
    switch (col) {
    case kColName:
        m_pEditors->OpenText(row, col, {}, Rules::kNameChars);
        break;
    case kColTone1:
    case kColTone2:
        // Six characters leave room for a tone such as 1234.5.
        m_pEditors->OpenText(row, col, ToneAllowed().toStdU16String(), 6);
        break;
    case kColMode:
        m_pEditors->OpenList(row, col, {Lang(TextId::TwoToneBothTones), Lang(TextId::TwoToneFirstToneOnly)});
        break;
    case kColOption:
        m_pEditors->OpenList(row, col,
                             {Lang(TextId::TwoToneContactOptionOff), Lang(TextId::TwoToneContactOptionOn)});
        break;
    // The range check above leaves just the system column for this case. Unused systems are
    // skipped, so a list position is not a system number: with systems 1 and 3 in use, the second
    // entry carries 3 as its item data.
    default: {
        QStringList names;
        std::vector<int> numbers;
        for (int i = 0; i < Rules::kSystems; ++i)
            if (Rules::SystemInUse(g_pMachineData->m_TwoToneSystems[i])) {
                names << QString::fromStdU16String(Rules::SystemName(g_pMachineData->m_TwoToneSystems[i]));
                numbers.push_back(i + 1);
            }
        m_pEditors->OpenList(row, col, names);
        QComboBox* list = m_pEditors->ListEditor();
        for (int i = 0; i < list->count() && i < static_cast<int>(numbers.size()); ++i)
            list->setItemData(i, numbers[static_cast<std::size_t>(i)]);
        // The entry of the contact's own system (by number), when it is listed.
        const int n = ContactOfRow(row);
        if (n != 0) {
            const int own = list->findData(g_pMachineData->m_TwoToneContacts[n - 1].systemNumber);
            if (own >= 0 && own != list->currentIndex()) {
                // Signals are blocked so that preselecting the contact's system does not reach the
                // list's handlers as if the user had chosen it.
                const QSignalBlocker block(list);
                list->setCurrentIndex(own);
            }
        }
        break;
    }
    }
}

// Returns whether the name may be stored. On refusal the active page shows the reason and hands
// the text back to the editor; an inactive page just returns false.
bool C2TContactFrm::CheckName(int row, const QString& text)
{
    const int n = ContactOfRow(row);
    // The names of every other contact in use, shown by the filter or not.
    std::vector<std::u16string> others;
    for (int k = 0; k < Rules::kContacts; ++k)
        if (m_Used[static_cast<std::size_t>(k)] && k + 1 != n)
            others.push_back(Rules::ContactName(g_pMachineData->m_TwoToneContacts[k]));
    const Rules::ContactNameCheck check = Rules::CheckContactName(text.toStdU16String(), n, others);
    if (check == Rules::ContactNameCheck::Ok)
        return true;
    if (!m_bActive)
        return false;
    QString message;
    switch (check) {
    case Rules::ContactNameCheck::Empty:
        message = Lang(TextId::NameEmpty);
        break;
    case Rules::ContactNameCheck::DigitTail:
        message = Lang(TextId::NameDigitTail);
        break;
    default:
        message = QString::fromStdU16String(DuplicateRowMessage(row));
        break;
    }
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(kColName);
    ShowMessage(message);
    // The editor gets the refused text back, not the old name, so the user can correct what was
    // typed.
    m_pEditors->RestoreText(text, m_pEditors->TextEditor()->isVisible());
    return false;
}

// Puts an accepted value into its cell and stores the row. The one case that returns false is a
// name refused while the page is active; a row without a contact returns true with nothing
// changed.
bool C2TContactFrm::OnCommit(int row, int col, const QString& text, bool list)
{
    const int n = ContactOfRow(row);
    if (n == 0)
        return true;
    if (!list) {
        if (col == kColName) {
            if (!CheckName(row, text))
                // Left while refused: the contact keeps its name.
                return !m_bActive;
            m_pGrid->SetTextMatrix(row, col, text);
        } else if (col == kColTone1 || col == kColTone2) {
            // The clamped text goes into the cell first, and StoreRow reads it from there, so the
            // grid and the record show the same tone.
            m_pGrid->SetTextMatrix(row, col, Rules::ClampToneText(text));
        }
        StoreRow(row);
        return true;
    }
    // The chosen number goes into the record before StoreRow, which keeps the number it finds
    // there and never derives it from the system's name. Choosing an entry with data 3 writes 3
    // here, and StoreRow carries it over.
    if (col == kColSystem) {
        const QVariant data = m_pEditors->ListEditor()->currentData();
        if (data.isValid())
            g_pMachineData->m_TwoToneContacts[n - 1].systemNumber = static_cast<std::uint8_t>(data.toInt());
    }
    // An empty list text is ignored, except for the system column, where it clears the cell.
    if (!text.isEmpty() || col == kColSystem)
        m_pGrid->SetTextMatrix(row, col, text);
    if (col == kColMode)
        GreyRow(row);
    StoreRow(row);
    return true;
}

// Takes a free slot and appends the contact as the last row. Slot and position are separate: with
// two contacts and slot 1 free, the new contact has number 2 but position 3.
void C2TContactFrm::AddContact()
{
    const int slot = Rules::FirstFreeContactSlot(*g_pMachineData);
    if (m_nCount >= Rules::kContacts || slot < 0) {
        ShowMessage(Lang(TextId::ContactTableFull));
        return;
    }
    m_pEditors->HideAll();
    const int row = m_pGrid->Rows();
    // The row is inserted before the record is written, so a grid that refuses it leaves the table
    // unchanged. FillGridRow must follow SetDefaultContact, whose values it shows.
    if (!GridInsertRowAt(m_pGrid, Rules::kContacts, row)) {
        ShowMessage(Lang(TextId::ContactTableFull));
        return;
    }
    Rules::SetDefaultContact(*g_pMachineData, slot, m_nCount + 1);
    m_Used[static_cast<std::size_t>(slot)] = true;
    m_pGrid->SetRowHeight(row, kRowTwips);
    FillGridRow(slot + 1, row);
    m_pGrid->SetTopRow(row);
    SelectRow(row);
    ++m_nCount;
    m_pAdd->setEnabled(m_nCount < Rules::kContacts);
    RefreshDependentPages();
}

// Deletes the contact of the current row; the last remaining contact cannot be deleted. Its number
// is read first, because the cell that holds it goes away with the row.
void C2TContactFrm::DeleteContact()
{
    const int row = m_pGrid->Row();
    const int n = ContactOfRow(row);
    if (m_nCount <= 1 || n == 0 || !m_Used[static_cast<std::size_t>(n - 1)])
        return;
    m_pEditors->HideAll();
    GridRenumberRows(m_pGrid);
    m_pGrid->RemoveItem(row);
    m_pAdd->setEnabled(true);
    // The selection stays at the same row or moves up at the end: deleting row 5 of five contacts
    // leaves Rows() at 5 with the header, so row 4 is selected.
    SelectRow(std::min(row, m_pGrid->Rows() - 1));
    Rules::DeleteContact(*g_pMachineData, n);
    m_Used[static_cast<std::size_t>(n - 1)] = false;
    --m_nCount;
    // These lists are refreshed after the record is gone, so that they no longer find the contact.
    ChannelUpkeep::RunIfOpen(ChannelUpkeep::kCallKeyPage, ChannelUpkeep::kRefreshTargetLists);
    ChannelUpkeep::RunIfOpen(ChannelUpkeep::kShortcutKeyPage, ChannelUpkeep::kRefreshTargetLists);
    ChannelUpkeep::RunIfOpen(TonePageOps::kCallListPage, TonePageOps::kRefresh);
}

// The filter's columns start at the name, one less than the grid's: 0 is the name and 5 the
// system. The text comes from the record, so contacts without a visible row can be matched too.
// Slots out of range or not in use give an empty text.
QString C2TContactFrm::FilterCellText(int slot, int col) const
{
    if (slot < 0 || slot >= Rules::kContacts || !m_Used[static_cast<std::size_t>(slot)])
        return {};
    const TWO_TONE_CONTACT_DATA& c = g_pMachineData->m_TwoToneContacts[slot];
    switch (col) {
    case 0:
        return QString::fromStdU16String(Rules::ContactName(c));
    case 1:
        return Rules::ToneText(c.toneFrequency1);
    case 2:
        return Rules::ToneText(c.toneFrequency2);
    case 3:
        return Lang(c.toneMode == 0 ? TextId::TwoToneBothTones : TextId::TwoToneFirstToneOnly);
    case 4:
        return Lang(c.optionFlag == 0 ? TextId::TwoToneContactOptionOff : TextId::TwoToneContactOptionOn);
    case 5:
        return SystemText(c.systemNumber);
    case 6:
        return QString::number(c.contactNumber);
    default:
        return {};
    }
}

// The contacts are renumbered before the reload, which reads their positions from the table again.
void C2TContactFrm::OnFilterCleared()
{
    m_pEditors->HideAll();
    Rules::RenumberContacts(*g_pMachineData);
    ReloadGrid();
    if (m_pGrid->Rows() > 1)
        SelectRow(1);
}

// Runs after each stored row and each added contact, since the call list and the key pages may
// show contact data. Pages that are not open are skipped.
void C2TContactFrm::RefreshDependentPages()
{
    ChannelUpkeep::RunIfOpen(TonePageOps::kCallListPage, TonePageOps::kRefresh);
    ChannelUpkeep::RunIfOpen(ChannelUpkeep::kCallKeyPage, ChannelUpkeep::kRefreshTargetLists);
    ChannelUpkeep::RunIfOpen(ChannelUpkeep::kShortcutKeyPage, ChannelUpkeep::kRefreshTargetLists);
}

void C2TContactFrm::CommitPendingEdit()
{
    // The page is being left (or saved): a pending edit is stored, or
    // dropped without a message when its checks refuse it.
    const bool active = m_bActive;
    m_bActive = false;
    GridPageParts::CommitOpenEdit(m_pEditors);
    CPageBase::CommitPendingEdit();
    m_bActive = active;
}

// Commits the open edit without messages and then stores the current row, in that order, so that
// the row is read with the committed text. m_bActive stays false until the page is activated
// again.
void C2TContactFrm::StoreControls()
{
    if (m_pGrid == nullptr)
        return;
    m_bActive = false;
    CommitPendingEdit();
    StoreRow(m_pGrid->Row());
    if (!HasClosed())
        RefreshDependentPages();
}
