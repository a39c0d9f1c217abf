/*
 * Shows the telemetry entries in a grid edited through drop lists, with the common value in a form
 * row below, and writes both back to g_pMachineData. A click opens a list and notes its record
 * numbers and its starting entry; the commit handler uses these to put the new text and number
 * into the cell. Storing reads the two choice columns by their text but the contact and channel
 * columns by the number kept in the cell. OnInitialUpdate has to run first, as it creates the
 * grid, the editors and the form that the other methods use.
 */
#include "pages/menus/TelemtryFrm.h"

#include "pages/base/GridCellRef.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsMenus.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "model/ChannelTable.h"
#include "model/MachineData.h"
#include "model/SmallSettingsFields.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/KeptEntry.h"
#include "pages/menus/TelemetryRules.h"
#include "pages/base/PageButtonRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QTableWidgetItem>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;

namespace {

using R = TELEMETRY_DATA;

constexpr int kColTwips[6] = {500, 2000, 2000, 2000, 2400, 2400};
constexpr int kHeaderTexts[6] = {TextId::GridColRowNumber, TextId::TelemetryColFunction, TextId::TelemetryColChoiceA,
                                 TextId::TelemetryColChoiceB, TextId::TelemetryColContact, TextId::TelemetryColChannel};
constexpr int kRowTwips = 320;
constexpr int kColContact = 4;
constexpr int kColChannel = 5;
constexpr std::uint32_t kGrey = 0xC0C0C0;
using E = TELEMETRY_ENTRY_DATA;
constexpr int kEntryTexts[5] = {TextId::AccFnTelemetry1, TextId::AccFnTelemetry2, TextId::AccFnTelemetry3,
                                TextId::AccFnTelemetry4, TextId::AccFnTelemetry5};

QString Q(const std::u16string& s)
{
    return QString::fromStdU16String(s);
}

// The text of a stored choice: its name (the page corrects a choice past its
// list as it opens, Telemetry::RepairChoices).
template <auto Member>
QString ChoiceText(std::int64_t value)
{
    // The second argument is left empty here, so no kept text is supplied for a value past the
    // list; RepairChoices has to run before the cells are filled.
    return NamedFieldText(DeclaredEntryTexts(FieldFacts<Member>()), {}, value);
}

// The choice a cell's text names: an entry's value, the list's last entry
// for any other text.
template <auto Member>
std::uint32_t StoredChoice(const QString& cell)
{
    const FIELD_FACTS& f = FieldFacts<Member>();
    const QStringList names = DeclaredEntryTexts(f);
    // The loop stops before the last name, since the last entry is the answer for whatever is
    // left. With three names, the first two are compared and any other text, an empty cell
    // included, gives the third entry's value. Names and f.entries must stand in the same order,
    // because the index found in one is used in the other.
    for (qsizetype i = 0; i + 1 < names.size(); ++i)
        if (cell == names[i])
            return static_cast<std::uint32_t>(f.entries[static_cast<std::size_t>(i)].value);
    return static_cast<std::uint32_t>(f.entries.back().value);
}

} // namespace

CTelemtryFrm::CTelemtryFrm(QWidget* parent) : CPageBase(parent)
{
    setObjectName(QStringLiteral("CTelemtryFrm"));
}

CTelemtryFrm::~CTelemtryFrm()
{
    // The handler captures this and reads m_OpenRefs, which is declared after m_editors and so
    // destroyed before it. Clearing the handler here keeps a late commit from reaching members
    // that are already gone.
    if (m_editors)
        m_editors->SetCommitHandler({});
}

void CTelemtryFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavTelemetry));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_Telemetry);
    // BuildControls creates m_grid and m_editors, so it must come before LayoutGrid and
    // SetKeepUnlisted. Without machine data the page still gets its headers and entry names, but
    // no values.
    BuildControls();
    LayoutGrid();
    // A contact or channel the cell's list does not offer shows as its kept
    // entry and stays as stored.
    m_editors->SetKeepUnlisted(true);
    if (g_pMachineData == nullptr)
        return;
    // A choice past its list is corrected at once, so that its cell shows
    // what the record holds; the file has changed.
    for (TELEMETRY_ENTRY_DATA& e : g_pMachineData->m_Telemetry.entries)
        if (Telemetry::RepairChoices(e))
            g_bConfigModified = true;
    // Filled after the corrections above, so the choice cells start with text that StoredChoice
    // can turn back into the same value.
    LoadGrid();
    m_pForm->Load(g_pMachineData->m_Telemetry);
    SetTabGrid(m_grid);
}

void CTelemtryFrm::BuildControls()
{
    m_grid = new CMSHFlexGrid(this);
    m_grid->setObjectName(QString::number(kIdGrid));
    m_editors = std::make_unique<CGridCellEditors>(m_grid, this);
    m_editors->TextEditor()->setObjectName(QString::number(kIdEdit));
    m_editors->ListEditor()->setObjectName(QString::number(kIdList));
    m_editors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        const int index = m_editors->ListEditor()->currentIndex();
        // Left without choosing: the cell keeps its text and its record.
        if (!c.selectionChange && index == m_nOpenIndex)
            return true;
        m_grid->SetTextMatrix(c.row, c.col, c.text);
        // For the two choice columns m_OpenRefs is empty, so just the text changes. In the contact
        // and channel columns an index without a number in m_OpenRefs leaves the cell's old number
        // in place.
        if ((c.col == kColContact || c.col == kColChannel) && index >= 0
            && index < static_cast<int>(m_OpenRefs.size()))
            SetCellRef(c.row, c.col, m_OpenRefs[static_cast<std::size_t>(index)]);
        // The entry just taken over becomes the new starting point, so a second commit of the same
        // list without a further choice changes nothing.
        m_nOpenIndex = index;
        return true;
    });
    connect(m_grid, &CMSHFlexGrid::Click, this, [this](int row, int col) { OnGridClick(row, col); });
    // A request to edit from the grid takes the same path as a click, so the commit of the
    // previous cell and the preselection happen in both cases.
    connect(m_grid, &CMSHFlexGrid::CellEditRequested, this, [this](int row, int col) { OnGridClick(row, col); });

    auto* fields = new QWidget(this);
    auto* fieldGrid = new QGridLayout(fields);
    fieldGrid->setContentsMargins(0, 0, 0, 0);
    FormPageRows<R> rows;
    rows.push_back(FormRow(FormKind::Spin, kIdValue, TextId::TelemetryValue, FormField<&R::telemetry_mode>())
                       .SpinId(kIdValueSpin).Label(kIdValueLabel).Snap());
    m_pForm = std::make_unique<CPageForm<R>>(std::move(rows));
    m_pForm->Build(fields, fieldGrid);

    QHBoxLayout* buttons = PageButtonRow::Make(this, {kIdOk, 0, kIdHelp});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(fields);
    layout->addLayout(buttons);
}

void CTelemtryFrm::LayoutGrid()
{
    // One row more than there are entries: row 0 is the header, and entry i of the record stands
    // in row i + 1.
    m_grid->SetRows(Telemetry::kEntries + 1);
    m_grid->SetCols(6);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    for (int c = 0; c < 6; ++c) {
        m_grid->SetColWidth(c, kColTwips[c]);
        m_grid->SetColAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_grid->SetFixedAlignment(c, CMSHFlexGrid::flexAlignCenterCenter);
        m_grid->SetTextMatrix(0, c, Lang(kHeaderTexts[c]));
    }
    for (int r = 0; r <= Telemetry::kEntries; ++r)
        m_grid->SetRowHeight(r, kRowTwips);
    for (int r = 1; r <= Telemetry::kEntries; ++r) {
        m_grid->SetTextMatrix(r, 0, QString::number(r));
        m_grid->SetTextMatrix(r, 1, Lang(kEntryTexts[r - 1]));
        // The entry names are not edited: grey, so Tab passes them by.
        m_grid->SetRow(r);
        m_grid->SetCol(1);
        m_grid->SetCellBackColor(kGrey);
    }
    // Colouring the name cells moved the grid's current cell down column 1; this puts it back on
    // the first cell that can be edited.
    m_grid->SetRow(1);
    m_grid->SetCol(2);
}

// Needs g_pMachineData to be set, as does RefText, which it calls. A contact or channel cell gets
// both a text and a number here, and the two must be set together: StoreControls reads the number
// alone, so a cell with text but no number would be stored as none.
void CTelemtryFrm::LoadGrid()
{
    const CMachineData& md = *g_pMachineData;
    const std::u16string noContact = CLangText::GetLangString(TextId::AccFnNone);
    const std::u16string noChannel = CLangText::GetLangString(TextId::TelemetryChannelNone);
    for (int i = 0; i < Telemetry::kEntries; ++i) {
        const TELEMETRY_ENTRY_DATA& e = md.m_Telemetry.entries[i];
        m_grid->SetTextMatrix(i + 1, 2, ChoiceText<&E::telemetry_value_a>(e.telemetry_value_a));
        m_grid->SetTextMatrix(i + 1, 3, ChoiceText<&E::telemetry_value_b>(e.telemetry_value_b));
        m_grid->SetTextMatrix(i + 1, kColContact, RefText(kColContact, e.telemetry_count_a));
        m_grid->SetTextMatrix(i + 1, kColChannel, RefText(kColChannel, e.telemetry_count_b));
        SetCellRef(i + 1, kColContact, e.telemetry_count_a);
        SetCellRef(i + 1, kColChannel, e.telemetry_count_b);
    }
}

std::vector<GRID_NAMED_FIELD> CTelemtryFrm::NamedFields(const CMSHFlexGrid* grid) const
{
    if (grid != m_grid || m_grid == nullptr)
        return {};
    const auto entryOfRow = [](int row) -> const TELEMETRY_ENTRY_DATA* {
        // Grid rows 1 to 5 map to entries 0 to 4; the header row, or a page without data, gives no
        // entry.
        return g_pMachineData != nullptr && row >= 1 && row <= Telemetry::kEntries
                   ? &g_pMachineData->m_Telemetry.entries[row - 1]
                   : nullptr;
    };
    // The contact and channel columns list the records in use: their names
    // and numbers as the cells' lists offer them now.
    // A number past the field's range shows as none, and the store writes
    // it back as none (Telemetry::RepairEntry): the value the cell stands for.
    const auto records = [this](GRID_NAMED_FIELD f) {
        // Names and values are paired by position, so ColumnItems and ColumnRefs must list the
        // same records in the same order, with none at the front as number 0.
        f.names = ColumnItems(f.col);
        f.values.clear();
        for (int number : ColumnRefs(f.col))
            f.values.push_back(number);
        f.keptText = [this, col = f.col](std::int64_t number) { return RefText(col, static_cast<int>(number)); };
        const FIELD_FACTS* facts = f.declared;
        // The earlier function is copied into held before the member is replaced, so the new one
        // calls the old one and not itself. A stored contact of 600 lies past the limit of 512 and
        // is reported as the fallback, while 500 passes through even if its slot is not in use.
        f.valueOfRow = [held = f.valueOfRow, facts](int row) -> std::optional<std::int64_t> {
            const std::optional<std::int64_t> value = held(row);
            if (value && facts != nullptr && !field_facts::Holds(field_facts::Now(*facts), *value))
                return field_facts::FallbackOf(field_facts::Now(*facts));
            return value;
        };
        return f;
    };
    return {DeclaredGridField<&E::telemetry_value_a>(2, entryOfRow),
            DeclaredGridField<&E::telemetry_value_b>(3, entryOfRow),
            records(DeclaredGridField<&E::telemetry_count_a>(kColContact, entryOfRow)),
            records(DeclaredGridField<&E::telemetry_count_b>(kColChannel, entryOfRow))};
}

// Needs g_pMachineData to be set. A number is shown in one of three ways: by name when the list
// offers it, as none when it is 0 or out of range, and as a kept entry when it is in range but not
// offered. Contact 7 in an unused slot therefore shows as a kept entry reading 7, while contact
// 600 shows as none.
QString CTelemtryFrm::RefText(int col, int number) const
{
    const CMachineData& md = *g_pMachineData;
    const std::vector<int> offered = ColumnRefs(col);
    const bool listed = std::find(offered.begin(), offered.end(), number) != offered.end();
    if (col == kColContact) {
        const std::u16string none = CLangText::GetLangString(TextId::AccFnNone);
        // A contact slot not in use holds no name worth showing: its number.
        const FIELD_FACTS& contact = FieldFacts<&E::telemetry_count_a>();
        return listed || number < 1 || number > contact.maximum ? Q(Telemetry::ContactText(md, number, none))
                                                    : KeptEntryText(QString::number(number));
    }
    const std::u16string none = CLangText::GetLangString(TextId::TelemetryChannelNone);
    const QString text = Q(Telemetry::ChannelText(md, number, none));
    if (listed || !ChannelTable::IsChannelNumber(number))
        return text;
    // A channel the list does not offer (analog, or receive only).
    return KeptEntryText(text.isEmpty() ? QString::number(number) : text);
}

void CTelemtryFrm::SetCellRef(int row, int col, int number)
{
    grid_cell_ref::Set(m_grid, row, col, number);
}

int CTelemtryFrm::CellRef(int row, int col) const
{
    // A cell that was never given a number counts as 0, the number for none.
    return grid_cell_ref::Get(m_grid, row, col).value_or(0);
}

std::vector<int> CTelemtryFrm::ColumnRefs(int col) const
{
    // Position 0 stands for none, matching the first text of ColumnItems; the records follow in
    // list order. For contacts 3 and 8 the result is 0, 3, 8, so list entry 2 means contact 8. The
    // choice columns have no record numbers and get an empty list.
    std::vector<int> refs{0};
    if (g_pMachineData == nullptr || (col != kColContact && col != kColChannel))
        return {};
    const auto entries = col == kColContact ? Telemetry::ContactEntries(*g_pMachineData)
                                            : Telemetry::DigitalChannelEntries(*g_pMachineData);
    for (const Telemetry::ENTRY& e : entries)
        refs.push_back(e.number);
    return refs;
}

// The contact and channel texts come from the same Telemetry functions as the numbers in
// ColumnRefs, which keeps the positions equal. Names may repeat or be empty, so a text from here
// does not identify a record; its position does.
QStringList CTelemtryFrm::ColumnItems(int col) const
{
    QStringList items;
    switch (col) {
    case 2:
        items = DeclaredEntryTexts(FieldFacts<&E::telemetry_value_a>());
        break;
    case 3:
        items = DeclaredEntryTexts(FieldFacts<&E::telemetry_value_b>());
        break;
    case kColContact:
        items << Lang(TextId::AccFnNone);
        if (g_pMachineData != nullptr) {
            for (const Telemetry::ENTRY& e : Telemetry::ContactEntries(*g_pMachineData))
                items << Q(e.name);
        }
        break;
    case kColChannel:
        items << Lang(TextId::TelemetryChannelNone);
        if (g_pMachineData != nullptr) {
            for (const Telemetry::ENTRY& e : Telemetry::DigitalChannelEntries(*g_pMachineData))
                items << Q(e.name);
        }
        break;
    default:
        break;
    }
    return items;
}

void CTelemtryFrm::OnGridClick(int row, int col)
{
    // The header row, the row numbers and the entry names have no editor, so a click there hides
    // whatever is open.
    if (row < 1 || row > Telemetry::kEntries || col < 2 || col > 5) {
        m_editors->HideAll();
        return;
    }
    // The previous list has to be committed before m_OpenRefs is replaced below, because the
    // handler looks up its index in the numbers of the list being closed. If the commit is
    // refused, the click goes no further and the open list keeps its numbers.
    if (!m_editors->CommitOpen())
        return;
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    const QStringList items = ColumnItems(col);
    m_OpenRefs = ColumnRefs(col);
    m_editors->OpenList(row, col, items);
    QComboBox* list = m_editors->ListEditor();
    const auto own = std::find(m_OpenRefs.begin(), m_OpenRefs.end(), CellRef(row, col));
    if (own != m_OpenRefs.end()) {
        // The entry of the cell's own record, by number: two records may
        // share a name.
        const QSignalBlocker block(list);
        // Positions in m_OpenRefs are positions in the list. With numbers 0, 3, 8 and a cell
        // holding 8, entry 2 is selected, even if contact 3 has the same name. The blocker keeps
        // this preselection from being signalled as a choice by the user.
        list->setCurrentIndex(static_cast<int>(own - m_OpenRefs.begin()));
    } else if (!items.contains(m_grid->TextMatrix(row, col)) && !ShowsKeptEntry(list) && list->count() > 1) {
        // A cell whose text is not in the list selects the second entry.
        const QSignalBlocker block(list);
        // Reached when the cell's number is not among m_OpenRefs, as in the choice columns. A kept
        // entry is left selected, and the count is checked because entry 1 needs at least two
        // entries.
        list->setCurrentIndex(1);
    }
    // Read after the preselection, so that the commit handler compares with the entry the user saw
    // when the list opened.
    m_nOpenIndex = list->currentIndex();
}

void CTelemtryFrm::CommitPendingEdit()
{
    // The editors exist from OnInitialUpdate on, so an earlier call goes straight to the base
    // class. A refused commit does not stop the base class call.
    if (m_editors)
        m_editors->CommitOpen();
    CPageBase::CommitPendingEdit();
}

void CTelemtryFrm::StoreControls()
{
    // BuildControls creates the editors and the form together with the grid, so a grid that exists
    // covers the uses of m_editors and m_pForm below.
    if (g_pMachineData == nullptr || m_grid == nullptr)
        return;
    // A list still open holds a choice the cell does not have yet; it must reach the cell's text
    // and number before the loop reads them.
    m_editors->CommitOpen();
    CMachineData& md = *g_pMachineData;
    for (int i = 0; i < Telemetry::kEntries; ++i) {
        TELEMETRY_ENTRY_DATA& e = md.m_Telemetry.entries[i];
        e.telemetry_value_a = StoredChoice<&E::telemetry_value_a>(m_grid->TextMatrix(i + 1, 2));
        e.telemetry_value_b = StoredChoice<&E::telemetry_value_b>(m_grid->TextMatrix(i + 1, 3));
        // By the number the cell keeps: the stored one until another entry
        // is chosen.
        e.telemetry_count_a = static_cast<std::uint16_t>(CellRef(i + 1, kColContact));
        e.telemetry_count_b = static_cast<std::uint16_t>(CellRef(i + 1, kColChannel));
        // A number the cell shows as none is written back as none.
        if (Telemetry::RepairEntry(e)) {
            // The cells take over the repaired numbers, so that cell and record agree again: a
            // cell that held contact 600 now holds the 0 that was stored.
            SetCellRef(i + 1, kColContact, e.telemetry_count_a);
            SetCellRef(i + 1, kColChannel, e.telemetry_count_b);
        }
    }
    m_pForm->Store(md.m_Telemetry);
}

std::vector<IFormPage::Bound> CTelemtryFrm::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    // The form pointer stays owned by the page and the record by the machine data, so the result
    // must not be kept beyond either of them.
    return {{m_pForm.get(), &g_pMachineData->m_Telemetry}};
}
