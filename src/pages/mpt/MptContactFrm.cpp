#include "pages/mpt/MptContactFrm.h"

#include "common/FixedText.h"
#include "common/LangText.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/UiHelpers.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/NameChecks.h"
#include "model/ModelChanges.h"
#include "model/TrunkingRefs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;
namespace R = MptContactRules;

namespace {
constexpr int kRowTwips = 320;
constexpr int kWidths[CMptContactFrm::kCols] = {600, 1800, 1800, 1600, 1600, 1600, 1600, 0};
constexpr int kColName = 1;
constexpr int kColType = 2;
constexpr int kColPrefix = 3;
constexpr int kColField = 4;
constexpr int kColIdent = 5;
constexpr int kColOption = 6;
constexpr int kColNumber = 7;
constexpr int kMaxRows = R::kContacts + 1;
constexpr int kOptionTexts[3] = {TextId::PdtGroupNormal, TextId::PdtGroupEmergency, TextId::PdtGroupBroadcast};

// A 16-unit name, ended by 0 (or a never written 0xFFFF) when shorter.
QString NameText(const char16_t (&name)[16])
{
    return QStringView(fixed_text::View(name, 16, fixed_text::End::ZeroOrFree)).toString();
}

MPT_SYSTEM_DATA* Work() { return g_pMachineData != nullptr ? &g_pMachineData->m_MptWork : nullptr; }
} // namespace

CMptContactFrm::CMptContactFrm(QWidget* parent) : CTrunkGridPage(parent)
{
    setObjectName(QStringLiteral("CMptContactFrm"));
}

R::PLAN CMptContactFrm::Plan() const
{
    return Work() != nullptr ? R::PlanOf(Work()->numbering) : R::PLAN{};
}

QString CMptContactFrm::TypeText(int type) const
{
    return m_TypeTexts.value(type >= 0 && type <= 6 ? type : 0);
}

int CMptContactFrm::TypeOfText(const QString& text) const
{
    const int t = static_cast<int>(m_TypeTexts.indexOf(text));
    return t >= 0 ? t : 0;
}

int CMptContactFrm::OptionOfText(const QString& text) const
{
    const int o = static_cast<int>(m_OptionTexts.indexOf(text));
    return o >= 0 ? o : 2;
}

void CMptContactFrm::OnInitialUpdate()
{
    SetPageCaption(u"MPT " + CLangText::GetLangString(TextId::MenuText1602));
    for (int t = 0; t <= 6; ++t)
        m_TypeTexts << Lang(TextId::MptContactTypeGroup + t);
    for (int textId : kOptionTexts)
        m_OptionTexts << Lang(textId);
    if (MPT_SYSTEM_DATA* sys = Work()) {
        AddSnapshotRecord(sys->contacts);
        // A deleted contact leaves the group lists, their order and the
        // personality's group contact.
        AddSnapshotRecord(sys->parameters);
        AddSnapshotRecord(sys->group_lists);
        AddSnapshotRecord(sys->group_order);
    }

    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);
    m_editors->SetListMatch(false, 0);
    // The types 1 and 3 to 6 are shown but not offered: their list shows the
    // type as a kept entry, which leaves the record as it is.
    m_editors->SetKeepUnlisted(true);
    m_editors->SetEditorOffsets(QPoint(0, 2), QPoint(0, -1));

    m_pAdd = MakeButton(kIdAdd, TextId::MptContactAdd);
    m_pDelete = MakeButton(kIdDelete, TextId::MptContactDelete);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    QPushButton* close = MakeCloseButton(kIdCancel, TextId::BatchClose);
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    BindHelpButton(help);
    LayOutGridPage(nullptr, m_grid, {m_pAdd, m_pDelete}, {close, help});

    m_grid->SetCols(kCols);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    m_grid->SetRowHeight(0, kRowTwips);
    GridCenterColumns(m_grid, kWidths, kCols);
    m_grid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    m_grid->SetTextMatrix(0, kColName, Lang(TextId::ContactColName));
    m_grid->SetTextMatrix(0, kColType, Lang(TextId::ModelDlgKindLabel));
    m_grid->SetTextMatrix(0, kColPrefix, Lang(TextId::MptContactColPrefix));
    m_grid->SetTextMatrix(0, kColField, Lang(TextId::MptContactColFleet));
    m_grid->SetTextMatrix(0, kColIdent, Lang(TextId::MptContactColIdent));
    m_grid->SetTextMatrix(0, kColOption, Lang(TextId::MptContactColOption));
    FillGrid();
    if (m_nCount > 0)
        SelectRow(1);
}

void CMptContactFrm::FillGrid()
{
    MPT_SYSTEM_DATA* sys = Work();
    if (sys == nullptr || m_grid == nullptr)
        return;
    m_editors->HideAll();
    int count = 0;
    for (const MPT_CONTACT_DATA& c : sys->contacts)
        count += R::IsUsed(c) ? 1 : 0;
    m_grid->SetRedraw(false);
    m_grid->SetRows(count + 1);
    int row = 1;
    for (int slot = 0; slot < R::kContacts; ++slot)
        if (R::IsUsed(sys->contacts[slot]))
            FillRow(slot, row++);
    m_grid->SetRedraw(true);
    m_nCount = count;
    UpdateButtons();
}

void CMptContactFrm::FillRow(int slot, int row)
{
    // A type above 6 shows as a group, a group's option above 2 as the first
    // option; every store writes them so (StoreControls).
    MPT_CONTACT_DATA c = Work()->contacts[slot];
    R::RepairShownContact(c, Plan());
    const R::CELLS cells = R::CellsOf(c, Plan());
    m_grid->SetRowHeight(row, kRowTwips);
    m_grid->SetTextMatrix(row, 0, QString::number(row));
    m_grid->SetTextMatrix(row, kColName, NameText(c.name));
    m_grid->SetTextMatrix(row, kColType, TypeText(c.call_type));
    m_grid->SetTextMatrix(row, kColPrefix, cells.prefix);
    m_grid->SetTextMatrix(row, kColField, cells.field);
    m_grid->SetTextMatrix(row, kColIdent, cells.ident);
    m_grid->SetTextMatrix(row, kColOption, cells.option >= 0 ? m_OptionTexts.value(cells.option) : QString());
    // The row keeps its record by place: the number a record holds names
    // that place only in a table in order, and the number stored is the place.
    m_grid->SetTextMatrix(row, kColNumber, QString::number(slot + 1));
    PaintRow(row, c.call_type <= 6 ? c.call_type : 0);
}

bool CMptContactFrm::IsGreyCell(int row, int col) const
{
    const int type = TypeOfText(m_grid->TextMatrix(row, kColType));
    if (type >= 3 && (col == kColPrefix || col == kColField || col == kColOption))
        return true;
    return col == kColOption && type != R::kGroup;
}

void CMptContactFrm::PaintRow(int row)
{
    PaintRow(row, TypeOfText(m_grid->TextMatrix(row, kColType)));
}

void CMptContactFrm::PaintRow(int row, int type)
{
    // Types 3 to 6 have no prefix, field or option; only a group has an option.
    const bool numbered = type < 3;
    SetGridCellColor(m_grid, row, kColPrefix, numbered ? kWhiteCell : kGreyCell);
    SetGridCellColor(m_grid, row, kColField, numbered ? kWhiteCell : kGreyCell);
    SetGridCellColor(m_grid, row, kColOption, type == R::kGroup ? kWhiteCell : kGreyCell);
}

void CMptContactFrm::UpdateButtons()
{
    m_pAdd->setEnabled(m_grid->Rows() < kMaxRows);
    m_pDelete->setEnabled(m_grid->Rows() > 2);
}

void CMptContactFrm::SelectRow(int row)
{
    if (row <= 0 || row >= m_grid->Rows())
        return;
    m_grid->SetRow(row);
    m_grid->SetCol(0);
    m_grid->SetColSel(kCols - 1);
}

void CMptContactFrm::OnGridClick(int row, int col)
{
    if (!TakeClick(row, col))
        return;
    if (col >= kColNumber || IsGreyCell(row, col)) {
        m_editors->HideAll();
        return;
    }
    if (m_grid->TextMatrix(row, kColName).isEmpty())
        col = kColName;
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    if (col == kColType) {
        m_editors->OpenList(row, col, {TypeText(R::kGroup), TypeText(R::kIndividual)});
        return;
    }
    if (col == kColOption) {
        m_editors->OpenList(row, col, {m_OptionTexts.value(0), m_OptionTexts.value(1), m_OptionTexts.value(2)});
        return;
    }
    const R::PLAN plan = Plan();
    int limit = 16;
    if (col == kColPrefix)
        limit = 3;
    else if (col == kColField)
        limit = plan.zep ? 2 : 4;
    else if (col == kColIdent)
        limit = !plan.zep && !plan.threeDigit ? 2 : 3;
    m_editors->OpenText(row, col, u"", limit);
}

bool CMptContactFrm::CommitCell(const CGridCellEditors::Commit& commit)
{
    const int row = commit.row;
    if (row < 1 || row >= m_grid->Rows())
        return true;
    if (commit.editor == CGridCellEditors::Editor::List) {
        m_editors->HideAll();
        if (commit.text == m_grid->TextMatrix(row, commit.col))
            return true;
        if (commit.col == kColType)
            ChangeType(row, commit.text);
        else if (commit.col == kColOption)
            ChangeOption(row, commit.text);
        return true;
    }
    if (commit.col == kColName)
        return CommitName(row, commit.text);
    if (commit.col >= kColPrefix && commit.col <= kColIdent)
        return CommitNumber(row, commit.col, commit.text);
    m_editors->HideAll();
    return true;
}

bool CMptContactFrm::CommitName(int row, const QString& typed)
{
    // The name as the record keeps it (blanks at its ends go): checked and
    // shown so, so the cell never shows another name than the one stored.
    const QString text = typed.trimmed().left(16);
    const std::u16string name = text.toStdU16String();
    const NameCheck check = CheckName(name, [this, row](std::u16string_view n) {
        for (int r = 1; r < m_grid->Rows(); ++r)
            if (r != row && m_grid->TextMatrix(r, kColName).toStdU16String() == n)
                return true;
        return false;
    });
    if (check != NameCheck::Ok) {
        const QString message = QString::fromStdU16String(check == NameCheck::Empty ? NameCheckMessage(check)
                                                                                     : DuplicateRowMessage(row));
        m_editors->RestoreText(m_grid->TextMatrix(row, kColName), m_bActive);
        if (m_bActive)
            ShowMessage(message);
        return false;
    }
    m_grid->SetTextMatrix(row, kColName, text);
    m_editors->HideAll();
    StoreRow(row);
    return true;
}

bool CMptContactFrm::CommitNumber(int row, int col, const QString& text)
{
    const R::PLAN plan = Plan();
    const int type = TypeOfText(m_grid->TextMatrix(row, kColType));
    m_editors->HideAll();
    if (!R::CheckCell(plan, col, type, text)) {
        const R::RANGE range = R::CellRange(plan, col, type);
        ShowMessage(Lang(TextId::MptContactNumberRange).arg(range.minimum).arg(range.maximum));
        return true;
    }
    const QString value = QString::number(text.trimmed().toInt());
    QString mine[3];
    for (int c = kColPrefix; c <= kColIdent; ++c)
        mine[c - kColPrefix] = c == col ? value : m_grid->TextMatrix(row, c).trimmed();
    for (int r = 1; r < m_grid->Rows(); ++r) {
        if (r == row)
            continue;
        if (m_grid->TextMatrix(r, kColPrefix).trimmed() == mine[0]
            && m_grid->TextMatrix(r, kColField).trimmed() == mine[1]
            && m_grid->TextMatrix(r, kColIdent).trimmed() == mine[2]) {
            ShowMessage(Lang(TextId::MptContactNumberUsed));
            return true;
        }
    }
    m_grid->SetTextMatrix(row, col, value);
    StoreRow(row);
    return true;
}

void CMptContactFrm::ChangeType(int row, const QString& text)
{
    MPT_SYSTEM_DATA* sys = Work();
    if (sys == nullptr)
        return;
    // A contact the lists take made an individual, which they do not take,
    // is refused before the row changes when it is their last member; the
    // store takes the contact out of them (StoreMptContact).
    const int n = m_grid->TextMatrix(row, kColNumber).toInt();
    const bool individual = TypeOfText(text) == R::kIndividual;
    if (individual && !TrunkingRefs::MptContactMayLeaveLists(*sys, n)) {
        ShowMessage(Lang(TextId::PdtOnlyListedChange));
        return;
    }
    m_grid->SetTextMatrix(row, kColType, text);
    m_grid->SetTextMatrix(row, kColOption, individual ? QString() : m_OptionTexts.value(0));
    PaintRow(row);
    const R::FREE_NUMBER free = R::FindFreeNumber(sys->contacts, Plan(), individual);
    m_grid->SetTextMatrix(row, kColPrefix, QStringLiteral("200"));
    m_grid->SetTextMatrix(row, kColField, free.field);
    m_grid->SetTextMatrix(row, kColIdent, free.ident);
    StoreRow(row);
}

void CMptContactFrm::ChangeOption(int row, const QString& text)
{
    MPT_SYSTEM_DATA* sys = Work();
    if (sys == nullptr)
        return;
    if (OptionOfText(text) == 2 && !TrunkingRefs::MptContactMayLeaveLists(*sys, m_grid->TextMatrix(row, kColNumber).toInt())) {
        ShowMessage(Lang(TextId::PdtOnlyListedChange));
        return;
    }
    m_grid->SetTextMatrix(row, kColOption, text);
    StoreRow(row);
}

void CMptContactFrm::StoreRow(int row)
{
    NotifyModelChanges(WriteRow(row));
}

TableSet CMptContactFrm::WriteRow(int row)
{
    MPT_SYSTEM_DATA* sys = Work();
    if (sys == nullptr || row <= 0 || row >= m_grid->Rows() || !HasTrunkingTables())
        return {};
    const int n = m_grid->TextMatrix(row, kColNumber).toInt();
    if (n < 1 || n > R::kContacts)
        return {};
    // The record is written whole from the row (0xFF where the row's type
    // has no field), a row left as shown too; the model stores it and keeps
    // the group lists and the chosen group contact on what it now is, and
    // the tables are told only of what changed.
    const int type = TypeOfText(m_grid->TextMatrix(row, kColType));
    R::CELLS cells;
    cells.prefix = m_grid->TextMatrix(row, kColPrefix).trimmed();
    cells.field = m_grid->TextMatrix(row, kColField).trimmed();
    cells.ident = m_grid->TextMatrix(row, kColIdent);
    if (type <= 2)
        cells.ident = cells.ident.trimmed();
    cells.option = OptionOfText(m_grid->TextMatrix(row, kColOption));
    MPT_CONTACT_DATA record;
    R::WriteContact(record, n, m_grid->TextMatrix(row, kColName), type, cells, Plan());
    const TrunkingRefs::MPT_CONTACT_EDIT edit = TrunkingRefs::StoreMptContact(*sys, n, record);
    if (edit.refused) {
        // Only an edit the page let through could be refused here: the row
        // goes back to what the record holds.
        FillGrid();
        ShowMessage(Lang(TextId::PdtOnlyListedChange));
    }
    return edit.changed;
}

void CMptContactFrm::OnAdd()
{
    MPT_SYSTEM_DATA* sys = Work();
    if (sys == nullptr || !m_editors->CommitOpen())
        return;
    m_editors->HideAll();
    int slot = -1;
    for (int k = 0; k < R::kContacts && slot < 0; ++k)
        if (!R::IsUsed(sys->contacts[k]))
            slot = k;
    const int row = m_grid->Rows();
    if (slot < 0 || !GridInsertRowAt(m_grid, R::kContacts, row)) {
        ShowMessage(Lang(TextId::ContactTableFull));
        return;
    }
    UpdateButtons();
    const R::FREE_NUMBER free = R::FindFreeNumber(sys->contacts, Plan(), false);
    m_grid->SetRedraw(false);
    m_grid->SetRowHeight(row, kRowTwips);
    m_grid->SetTextMatrix(row, 0, QString::number(row));
    m_grid->SetTextMatrix(row, kColName, R::NextGroupName(sys->contacts));
    m_grid->SetTextMatrix(row, kColType, TypeText(R::kGroup));
    m_grid->SetTextMatrix(row, kColPrefix, QStringLiteral("200"));
    m_grid->SetTextMatrix(row, kColField, free.field);
    m_grid->SetTextMatrix(row, kColIdent, free.ident);
    m_grid->SetTextMatrix(row, kColOption, m_OptionTexts.value(0));
    m_grid->SetTextMatrix(row, kColNumber, QString::number(slot + 1));
    PaintRow(row);
    StoreRow(row);
    // The rows stand in record order, as the file keeps the contacts and as
    // the page shows them when opened again: a record freed by a Delete
    // puts the new contact among the others, not at the end.
    int at = 1;
    for (int k = 0; k < slot; ++k)
        at += R::IsUsed(sys->contacts[k]) ? 1 : 0;
    if (at != row)
        FillGrid();
    else
        ++m_nCount;
    SelectRow(at);
    if (at > 16)
        m_grid->SetTopRow(at);
    m_grid->SetRedraw(true);
}

void CMptContactFrm::OnDelete()
{
    MPT_SYSTEM_DATA* sys = Work();
    const int row = m_grid->Row();
    if (sys == nullptr || m_grid->Rows() <= 2 || row <= 0 || row >= m_grid->Rows())
        return;
    const int n = m_grid->TextMatrix(row, kColNumber).toInt();
    if (!TrunkingRefs::MptContactMayLeaveLists(*sys, n)) {
        ShowMessage(Lang(TextId::PdtOnlyListedDelete));
        return;
    }
    m_editors->HideAll();
    GridRenumberRows(m_grid);
    m_grid->RemoveItem(row);
    UpdateButtons();
    SelectRow(row < m_grid->Rows() ? row : m_grid->Rows() - 1);
    --m_nCount;
    if (n < 1 || n > R::kContacts || !HasTrunkingTables())
        return;
    // The group lists offer the contacts, so they reload with the contact gone.
    NotifyModelChanges(TrunkingRefs::DeleteMptContact(*sys, n).changed);
}

void CMptContactFrm::RefreshDependentPages()
{
    NotifyModelChanges({ModelTable::MptContacts});
}

void CMptContactFrm::StoreControls()
{
    if (m_grid == nullptr || Work() == nullptr)
        return;
    // Deactivation: a name being edited is checked without a message box.
    m_bActive = false;
    m_editors->CommitOpen();
    m_editors->HideAll();
    // Every row is stored as an accepted edit stores its row, the current
    // one and the others alike, so that no row shows one contact and keeps
    // another, whichever row a click made current.
    TableSet changed;
    for (int row = 1; row < m_grid->Rows(); ++row)
        changed |= WriteRow(row);
    NotifyModelChanges(changed);
    RefreshDependentPages();
}
