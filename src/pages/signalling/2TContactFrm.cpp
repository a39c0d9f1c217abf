/*
 * Shows the 2-tone contacts in a grid and writes edited cells back to the machine data. An edit
 * runs from OpenCellEditor through CommitCell, which checks the text and updates the cell, to
 * StoreRow, which rebuilds the whole record from the row's cells. The system is the exception: its
 * number lives in the record, and the cell shows just a name, so a new choice must reach the
 * record before StoreRow runs. Record numbers count from 1 and the arrays from 0. Stores,
 * additions and deletions notify the other pages.
 */
#include "pages/signalling/2TContactFrm.h"

#include "common/FixedText.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/KeptEntry.h"
#include "pages/base/NameChecks.h"
#include "model/ModelChanges.h"
#include "model/SignallingRefs.h"
#include "pages/signalling/TwoToneRules.h"

#include <QComboBox>
#include <QLocale>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>

using Form::Lang;
namespace Rules = TwoToneRules;

namespace {

constexpr int kCols = 8;
// The entries follow the kCol constants of the class, with column 0 for the row number. The option
// column has width 0, yet its cell is filled by ShowRecord and read back by StoreRow, so it must
// stay in the grid.
constexpr int kColTwips[kCols] = {500, 1900, 1600, 1600, 1600, 0, 1600, 0};
constexpr int kHeaders[kCols] = {TextId::GridColRowNumber, TextId::TwoToneColName, TextId::TwoToneColTone1,
                                 TextId::TwoToneColTone2,  TextId::TwoToneColMode, TextId::TwoToneColOption,
                                 TextId::EdTwoToneSystem,  0};
constexpr CGridListPage::LIST_PAGE kPage{
    {C2TContactFrm::kIdGrid, C2TContactFrm::kIdEdit, C2TContactFrm::kIdList, kCols, 320, 64},
    kColTwips,
    kHeaders,
    Rules::kContacts,
    C2TContactFrm::kColSystem,
    false,
    {C2TContactFrm::kIdAdd, TextId::ListAdd, C2TContactFrm::kIdDelete, TextId::ListTakeOut},
    []() -> const std::uint16_t* { return g_pMachineData->m_TwoToneContactIndex; }};

QString ToneAllowed()
{
    return QStringLiteral("0123456789.,") + QLocale().decimalPoint();  // both marks: the reader decides
}

} // namespace

C2TContactFrm::C2TContactFrm() : CGridListPage(kPage)
{
    setObjectName(QStringLiteral("C2TContactFrm"));
}

void C2TContactFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::TwoToneContactCaption));
    AddSnapshotRecord(g_pMachineData->m_TwoToneContacts);
    BuildGridList();
    CellEditors()->SetListMatch(false, 1);
    // A tone mode or option without a name shows as the list's kept entry.
    CellEditors()->SetKeepUnlisted(true);
    // The system column shows the systems' names.
    WatchTables({ModelTable::TwoToneContacts, ModelTable::TwoToneSystems});
}

bool C2TContactFrm::RecordInUse(int record) const
{
    return Rules::ContactInUse(g_pMachineData->m_TwoToneContacts[record - 1]);
}

QString C2TContactFrm::SystemText(int number) const
{
    // No system in use by that number: the cell is empty, and the store
    // writes the contact as having no system (0xFF).
    if (!SystemUsed(number))
        return {};
    return QString::fromStdU16String(Rules::SystemName(g_pMachineData->m_TwoToneSystems[number - 1]));
}

// The range test comes first, so 0 or a number past the last system never indexes the array.
bool C2TContactFrm::SystemUsed(int number)
{
    return number >= 1 && number <= Rules::kSystems && Rules::SystemInUse(g_pMachineData->m_TwoToneSystems[number - 1]);
}

// FilterText counts its fields from 0 and the grid's record columns start at 1, hence col - 1. The
// loop ends before the number column, which is not written here.
void C2TContactFrm::ShowRecord(int record, int row)
{
    for (int col = kColName; col < kColNumber; ++col)
        Grid()->SetTextMatrix(row, col, FilterText(record, col - 1));
    RestyleRow(row);
}

// Decides by the text of the mode cell, so it must run after that cell has been written. The tone
// 2 text itself stays in place and is still stored; the grey only marks it.
void C2TContactFrm::RestyleRow(int row)
{
    const bool grey = Grid()->TextMatrix(row, kColMode) == Lang(TextId::TwoToneFirstToneOnly);
    SetGridCellColor(Grid(), row, kColTone2, grey ? kGridGreyLight : 0);
}

// Rebuilds the contact from its row. What has to outlive the wipe, which is the system number, is
// read from the record beforehand; the other values come from the cells. A row without a contact
// in use changes nothing.
void C2TContactFrm::StoreRow(int row)
{
    const int n = RecordOfRow(row);
    if (!RecordUsed(n))
        return;
    const CMSHFlexGrid* grid = Grid();
    TWO_TONE_CONTACT_DATA& c = g_pMachineData->m_TwoToneContacts[n - 1];
    // The system stays the one the contact has (or the list chose), by
    // number; a contact naming no system in use has none (0xFF), as its
    // empty cell shows.
    const std::uint8_t system = SystemUsed(c.systemNumber) ? c.systemNumber : std::uint8_t{0xFF};
    // A kept entry stores the value it keeps.
    const auto valueOf = [grid, row](int col, const QString& zeroText) -> std::uint8_t {
        // A kept entry gives back the number its text begins with, so a value without a name
        // survives a store. Any other text is 0 when it equals zeroText and 1 when it does not.
        const QString cell = grid->TextMatrix(row, col);
        if (IsKeptEntryText(cell))
            return static_cast<std::uint8_t>(NumberText::LeadingInteger(cell));
        return cell == zeroText ? 0 : 1;
    };
    const std::uint8_t mode = valueOf(kColMode, Lang(TextId::TwoToneBothTones));
    const std::uint8_t option = valueOf(kColOption, Lang(TextId::TwoToneContactOptionOff));
    // Bytes that no line below sets stay 0xFF. From here on the old contents of the record are
    // gone.
    std::memset(&c, 0xFF, sizeof c);
    c.toneMode = mode;
    c.optionFlag = option;
    fixed_text::Write(c.name, grid->TextMatrix(row, kColName).left(Rules::kNameChars).toStdU16String(),
                      fixed_text::Pad::MarkThenFree);
    c.toneFrequency1 = static_cast<std::uint16_t>(Rules::ToneTenths(grid->TextMatrix(row, kColTone1)));
    c.toneFrequency2 = static_cast<std::uint16_t>(Rules::ToneTenths(grid->TextMatrix(row, kColTone2)));
    c.systemNumber = system;
    // The number has to be written again after the wipe; it is the record's own position, so the
    // first record gets 1.
    c.contactNumber = static_cast<std::uint16_t>(n);
    RefreshDependentPages();
}

// Opens the editor that suits the column. Tone 2 has none while the mode uses the first tone only,
// and an empty cell just moves the selection to the name column.
void C2TContactFrm::OpenCellEditor(int row, int col)
{
    CMSHFlexGrid* grid = Grid();
    CGridCellEditors* editors = CellEditors();
    if (col == kColTone2 && grid->TextMatrix(row, kColMode) == Lang(TextId::TwoToneFirstToneOnly))
        return;
    // The system column is exempt because its cell is empty for a contact without a system in use,
    // and the user must still be able to choose one there.
    if (col != kColSystem && grid->TextMatrix(row, col).isEmpty()) {
        grid->SetCol(kColName);
        return;
    }
    grid->SetRow(row);
    grid->SetCol(col);
    switch (col) {
    case kColName:
        editors->OpenText(row, col, {}, Rules::kNameChars);
        break;
    case kColTone1:
    case kColTone2:
        editors->OpenText(row, col, ToneAllowed().toStdU16String(), 6);
        break;
    case kColMode:
        editors->OpenList(row, col, ModeNames());
        break;
    case kColOption:
        editors->OpenList(row, col, OptionNames());
        break;
    // Only systems in use are listed, so a list position is not a system number. With systems 1
    // and 3 in use, entries 0 and 1 carry the numbers 1 and 3 as item data, which CommitCell reads
    // back.
    default: {
        QStringList names;
        std::vector<int> numbers;
        for (int i = 0; i < Rules::kSystems; ++i)
            if (Rules::SystemInUse(g_pMachineData->m_TwoToneSystems[i])) {
                names << QString::fromStdU16String(Rules::SystemName(g_pMachineData->m_TwoToneSystems[i]));
                numbers.push_back(i + 1);
            }
        editors->OpenList(row, col, names);
        QComboBox* list = editors->ListEditor();
        for (int i = 0; i < list->count() && i < static_cast<int>(numbers.size()); ++i)
            list->setItemData(i, numbers[static_cast<std::size_t>(i)]);
        // The entry of the contact's own system (by number), when it is
        // listed; a contact without a system in use, whose cell is empty,
        // opens the list without a choice, so that leaving it keeps none.
        const int n = RecordOfRow(row);
        if (n != 0) {
            // findData gives -1 for a number that is not listed, and index -1 clears the choice.
            // Signals are blocked so that this preset does not reach the list's listeners as a
            // change.
            const int own = list->findData(g_pMachineData->m_TwoToneContacts[n - 1].systemNumber);
            if (own != list->currentIndex()) {
                const QSignalBlocker block(list);
                list->setCurrentIndex(own);
            }
        }
        break;
    }
    }
}

// Returns true when the name may be stored; otherwise it shows the reason and leaves record and
// cell untouched. The contact's own name is left out of the comparison, so entering it unchanged
// is no duplicate.
bool C2TContactFrm::CheckName(int row, const QString& text)
{
    const int n = RecordOfRow(row);
    // The names of every other contact in use, shown by the filter or not.
    std::vector<std::u16string> others;
    for (int k = 0; k < Rules::kContacts; ++k)
        if (RecordUsed(k + 1) && k + 1 != n)
            others.push_back(Rules::ContactName(g_pMachineData->m_TwoToneContacts[k]));
    const Rules::ContactNameCheck check = Rules::CheckContactName(text.toStdU16String(), n, others);
    if (check == Rules::ContactNameCheck::Ok)
        return true;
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
    ShowRefusal(row, kColName, message, text);
    return false;
}

// Takes over the value of a closed editor; list tells a list choice from typed text. False is
// returned only for a refused name while the page is the active view. A refused tone returns true,
// as its cell already holds the old value.
bool C2TContactFrm::CommitCell(int row, int col, const QString& text, bool list)
{
    const int n = RecordOfRow(row);
    if (n == 0)
        return true;
    CMSHFlexGrid* grid = Grid();
    if (!list) {
        if (col == kColName) {
            if (!CheckName(row, text))
                // Left while refused: the contact keeps its name.
                return !IsActiveView();
            grid->SetTextMatrix(row, col, text);
        } else if (col == kColTone1 || col == kColTone2) {
            const QString sep = QLocale().decimalPoint();
            // Blank text skips the number check and goes straight to ClampToneText. Should the
            // locale give no decimal point, "." is used.
            if (!text.trimmed().isEmpty() && !NumberText::TypedDecimal(text, sep.isEmpty() ? QChar(u'.') : sep[0], true)) {
                ShowRefusal(row, col, NumberText::TypedDecimalRefusal(text, TextId::TypedNumberUnreadable),
                            grid->TextMatrix(row, col));
                return true;  // refused: the cell keeps its tone
            }
            grid->SetTextMatrix(row, col, Rules::ClampToneText(text));
        }
        StoreRow(row);
        return true;
    }
    // The number goes into the record first because StoreRow takes the system from there and not
    // from the cell. With no entry chosen the data is invalid and the record keeps its number.
    if (col == kColSystem) {
        const QVariant data = CellEditors()->ListEditor()->currentData();
        if (data.isValid())
            g_pMachineData->m_TwoToneContacts[n - 1].systemNumber = static_cast<std::uint8_t>(data.toInt());
    }
    // An empty text is accepted for the system alone, where it means no system; in the mode and
    // option columns the old text stays.
    if (!text.isEmpty() || col == kColSystem)
        grid->SetTextMatrix(row, col, text);
    if (col == kColMode)
        RestyleRow(row);
    StoreRow(row);
    return true;
}

void C2TContactFrm::WriteNewRecord(int record, int)
{
    // The first argument after the data is the index from 0, unlike EraseRecord, which passes the
    // record number from 1.
    SignallingRefs::AddTwoToneContact(*g_pMachineData, record - 1, RecordCount() + 1);
}

void C2TContactFrm::AfterAdd(int)
{
    RefreshDependentPages();
}

void C2TContactFrm::EraseRecord(int record)
{
    // The deletion returns the tables it changed, and those are what the other pages are told
    // about.
    NotifyModelChanges(SignallingRefs::DeleteTwoToneContact(*g_pMachineData, record), this);
}

void C2TContactFrm::RenumberRecords()
{
    SignallingRefs::RenumberTwoToneContacts(*g_pMachineData);
}

// Fields 0 to 6 stand for grid columns 1 to 7. ShowRecord fills the cells from here, so a changed
// text must still be one that StoreRow can read back.
QString C2TContactFrm::FilterText(int record, int col) const
{
    const TWO_TONE_CONTACT_DATA& c = g_pMachineData->m_TwoToneContacts[record - 1];
    switch (col) {
    case 0:
        return QString::fromStdU16String(Rules::ContactName(c));
    case 1:
        return Rules::ToneText(c.toneFrequency1);
    case 2:
        return Rules::ToneText(c.toneFrequency2);
    case 3:
        return NamedFieldText(ModeNames(), {}, c.toneMode);
    case 4:
        return NamedFieldText(OptionNames(), {}, c.optionFlag);
    case 5:
        return SystemText(c.systemNumber);
    case 6:
        return QString::number(c.contactNumber);
    default:
        return {};
    }
}

QStringList C2TContactFrm::ModeNames()
{
    // The position is the stored value: 0 for both tones, 1 for the first only. StoreRow compares
    // the cell with entry 0, so the order here and the text there must change together.
    return {Lang(TextId::TwoToneBothTones), Lang(TextId::TwoToneFirstToneOnly)};
}

QStringList C2TContactFrm::OptionNames()
{
    return {Lang(TextId::TwoToneContactOptionOff), Lang(TextId::TwoToneContactOptionOn)};
}

std::vector<GRID_NAMED_FIELD> C2TContactFrm::NamedFields(const CMSHFlexGrid* grid) const
{
    if (grid != Grid() || g_pMachineData == nullptr)
        return {};
    // Hands out a pointer into the live table, or null for a row without a contact in use.
    const auto contactOfRow = [this](int row) -> const TWO_TONE_CONTACT_DATA* {
        const int n = RecordOfRow(row);
        return RecordUsed(n) ? &g_pMachineData->m_TwoToneContacts[n - 1] : nullptr;
    };
    return {NamedRecordField(kColMode, ModeNames(), contactOfRow, &TWO_TONE_CONTACT_DATA::toneMode),
            NamedRecordField(kColOption, OptionNames(), contactOfRow, &TWO_TONE_CONTACT_DATA::optionFlag)};
}

void C2TContactFrm::RefreshDependentPages()
{
    NotifyModelChanges({ModelTable::TwoToneContacts, ModelTable::SignallingCalls}, this);
}

void C2TContactFrm::AfterLeave()
{
    // The current row is stored before the sweep, so the sweep also sees its final system number.
    StoreRow(Grid()->Row());
    // Every contact shows no system where its system is not in use: each is
    // stored so, not only the row last edited.
    for (int n = 1; n <= Rules::kContacts; ++n)
        if (RecordUsed(n) && !SystemUsed(g_pMachineData->m_TwoToneContacts[n - 1].systemNumber))
            g_pMachineData->m_TwoToneContacts[n - 1].systemNumber = 0xFF;
    // Any notice from StoreRow went out before the loop ran, so the numbers cleared by the loop
    // need this one.
    if (!HasClosed())
        RefreshDependentPages();
}
