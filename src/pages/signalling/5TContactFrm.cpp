/*
 * Shows the 5-tone contacts as grid rows and writes edits back to their records in g_pMachineData.
 * A cell edit runs from OpenCellEditor to CommitCell, which puts the normalised text into the grid
 * and lets StoreRow build the record again from the whole row. Adding, deleting and renumbering
 * are handed to SignallingRefs. Record numbers count from 1 while the contact table is indexed
 * from 0, so record 7 is entry 6.
 */
#include "pages/signalling/5TContactFrm.h"

#include "common/FixedText.h"
#include "model/ModelChanges.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "model/SignallingFields.h"
#include "model/SignallingRefs.h"
#include "pages/base/GridCellEditors.h"
#include "pages/signalling/TwoToneRules.h"

#include <algorithm>
#include <cstring>

namespace Rules = TwoToneRules;

namespace {

using C = FIVE_TONE_CONTACT_DATA;

// Widths and headers are matched by position with kColName, kColCode and kColNumber. The number
// column has width 0 and no header.
constexpr int kCols = 4;
constexpr int kColTwips[kCols] = {500, 2000, 1600, 0};
constexpr int kHeaders[kCols] = {TextId::GridColRowNumber, TextId::ContactColName, TextId::FiveToneColCode, 0};
// Add stays offered: with a full table it says so (3605).
constexpr CGridListPage::LIST_PAGE kPage{
    {C5TContactFrm::kIdGrid, C5TContactFrm::kIdEdit, C5TContactFrm::kIdList, kCols, 320, 64},
    kColTwips,
    kHeaders,
    Rules::kFiveToneContacts,
    C5TContactFrm::kColCode,
    true,
    {C5TContactFrm::kIdAdd, TextId::ListAdd, C5TContactFrm::kIdDelete, TextId::ListTakeOut},
    []() -> const std::uint16_t* { return g_pMachineData->m_FiveToneContactIndex; }};

// A code that fills the whole array has no terminating zero; the search then ends at the array's
// end and the full length is taken.
QString CodeText(const FIVE_TONE_CONTACT_DATA& c)
{
    const char* end = std::find(std::begin(c.code), std::end(c.code), '\0');
    return QString::fromLatin1(c.code, static_cast<int>(end - std::begin(c.code)));
}

QString NameText(const FIVE_TONE_CONTACT_DATA& c)
{
    return QStringView(fixed_text::View(c.name, fixed_text::End::ZeroOrFree)).toString();
}

} // namespace

C5TContactFrm::C5TContactFrm() : CGridListPage(kPage)
{
    setObjectName(QStringLiteral("C5TContactFrm"));
}

void C5TContactFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::FiveToneContactCaption));
    AddSnapshotRecord(g_pMachineData->m_FiveToneContacts);
    BuildGridList();
    WatchTables({ModelTable::FiveToneTelegrams});
}

bool C5TContactFrm::RecordInUse(int record) const
{
    return Rules::FiveToneContactInUse(g_pMachineData->m_FiveToneContacts[record - 1]);
}

// FilterText counts the name as 0 and the code as 1, one less than the grid columns kColName and
// kColCode.
void C5TContactFrm::ShowRecord(int record, int row)
{
    Grid()->SetTextMatrix(row, kColName, FilterText(record, 0));
    Grid()->SetTextMatrix(row, kColCode, FilterText(record, 1));
}

void C5TContactFrm::StoreRow(int row)
{
    const int n = RecordOfRow(row);
    if (!RecordUsed(n))
        return;
    const CMSHFlexGrid* grid = Grid();
    FIVE_TONE_CONTACT_DATA& c = g_pMachineData->m_FiveToneContacts[n - 1];
    // Copied before the fill below, because KeepOrPutText still needs the code as it was stored.
    const FIVE_TONE_CONTACT_DATA before = c;
    // Bytes not written afterwards stay 0xFF, so a field added to the record must also be set here
    // or the next edit of the row loses it.
    std::memset(&c, 0xFF, sizeof c);
    fixed_text::Write(c.name, grid->TextMatrix(row, kColName).left(FieldFacts<&C::name>().length).toStdU16String(),
                      fixed_text::Pad::MarkThenFree);
    Rules::KeepOrPutText(c.code, before.code, Rules::FiveToneCodeText(grid->TextMatrix(row, kColCode)));
    c.telegram = kContactTelegram;
    c.number = static_cast<std::uint16_t>(n);
}

void C5TContactFrm::AfterLeave()
{
    // The table is stored: every contact in use with telegram 1, whether or
    // not telegram 1 is in use.
    for (int n = 1; n <= Rules::kFiveToneContacts; ++n)
        if (RecordUsed(n))
            g_pMachineData->m_FiveToneContacts[n - 1].telegram = kContactTelegram;
}

void C5TContactFrm::OpenCellEditor(int row, int col)
{
    CMSHFlexGrid* grid = Grid();
    // A contact without a name gets its name edited first, even when the code cell was chosen.
    if (grid->TextMatrix(row, kColName).isEmpty())
        col = kColName;
    grid->SetRow(row);
    grid->SetCol(col);
    if (col == kColName)
        CellEditors()->OpenText(row, col, {}, FieldFacts<&C::name>().length);
    else
        CellEditors()->OpenText(row, col, Rules::kFiveToneCodeChars, FieldFacts<&C::code>().length);
}

bool C5TContactFrm::CommitCell(int row, int col, const QString& text, bool list)
{
    if (list || RecordOfRow(row) == 0)
        return true;
    if (col == kColCode)
        Grid()->SetTextMatrix(row, col, QString::fromLatin1(Rules::FiveToneCodeText(text).c_str()));
    else if (col == kColName)
        Grid()->SetTextMatrix(row, col, text.left(FieldFacts<&C::name>().length));
    // The cell must already hold the new text: StoreRow reads both name and code from the grid and
    // never sees the text passed in here.
    StoreRow(row);
    return true;
}

void C5TContactFrm::WriteNewRecord(int record, int)
{
    // The record goes in as an index from 0, followed by one more than the current count: record 5
    // with three contacts counted passes 4 and 4.
    SignallingRefs::AddFiveToneContact(*g_pMachineData, record - 1, RecordCount() + 1);
}

void C5TContactFrm::EraseRecord(int record)
{
    // Takes the record number from 1, unlike AddFiveToneContact above. The changes it returns are
    // passed on to NotifyModelChanges.
    NotifyModelChanges(SignallingRefs::DeleteFiveToneContact(*g_pMachineData, record), this);
}

void C5TContactFrm::RenumberRecords()
{
    SignallingRefs::RenumberFiveToneContacts(*g_pMachineData);
}

QString C5TContactFrm::FilterText(int record, int col) const
{
    const FIVE_TONE_CONTACT_DATA& c = g_pMachineData->m_FiveToneContacts[record - 1];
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

const FIVE_TONE_CONTACT_DATA* C5TContactFrm::ContactOfRow(int row) const
{
    const int n = RecordOfRow(row);
    return n > 0 && RecordUsed(n) ? &g_pMachineData->m_FiveToneContacts[n - 1] : nullptr;
}

// A grid other than this page's own gets an empty list. The returned fields look up their contact
// through this page, so they must not be used after it is gone.
std::vector<GRID_NAMED_FIELD> C5TContactFrm::NamedFields(const CMSHFlexGrid* grid) const
{
    if (grid != Grid())
        return {};
    const auto contactOfRow = [this](int row) { return ContactOfRow(row); };
    return {DeclaredGridField<&C::name>(kColName, contactOfRow), DeclaredGridField<&C::code>(kColCode, contactOfRow)};
}
