#include "pages/pdt/PdtCallEntryGrid.h"

#include "pages/base/GridCellRef.h"

#include "common/Globals.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtBaseMsgRules.h"
#include "pages/pdt/PdtCallEntryRules.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;
namespace R = PdtCallEntryRules;

namespace {
constexpr int kRowTwips = 320;

const PDT_CONTACT_DATA* Contacts()
{
    return g_pMachineData != nullptr ? g_pMachineData->m_PdtContacts : nullptr;
}

QString None() { return Lang(TextId::PdtCallKeyNone); }

} // namespace

std::optional<int> CPdtCallEntryGrid::CellRef(int row, int col) const
{
    return grid_cell_ref::Get(m_grid, row, col);
}

// The messages the row's call mode offers: the quick texts or the status
// messages, by record number - 1; none for other modes.
std::vector<QString> CPdtCallEntryGrid::MessageTextsOfRow(int row) const
{
    const int modeId = CallModeIdOf(row, m_grid->TextMatrix(row, CallModeCol()));
    if (R::MessageKindOf(modeId) == R::MessageKind::QuickText)
        return QuickTexts();
    if (R::MessageKindOf(modeId) == R::MessageKind::StatusMessage)
        return StatusTexts();
    return {};
}

void CPdtCallEntryGrid::SetCellRef(int row, int col, int ref)
{
    grid_cell_ref::Set(m_grid, row, col, ref);
}

int CPdtCallEntryGrid::RowContact(int row) const
{
    if (const auto ref = CellRef(row, ContactCol()))
        return *ref;
    const PDT_CALL_KEY_DATA* entries = Entries();
    return entries != nullptr && row >= 1 && row <= m_shape.entries ? entries[row - 1].contact : 0;
}

std::vector<int> CPdtCallEntryGrid::CellComboRefs(int col, int row) const
{
    std::vector<int> refs{0};
    if (col == ContactCol()) {
        if (const PDT_CONTACT_DATA* contacts = Contacts())
            for (int i = 0; i < R::kContacts; ++i)
                if (R::IsUsedContact(contacts[i]))
                    refs.push_back(i + 1);
    } else if (col == MessageCol()) {
        const std::vector<QString> texts = MessageTextsOfRow(row);
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].isEmpty())
                refs.push_back(static_cast<int>(i) + 1);
    } else {
        refs.clear();
    }
    return refs;
}

CPdtCallEntryGrid::CPdtCallEntryGrid(const SHAPE& shape, QWidget* parent)
    : CTrunkGridPage(parent), m_shape(shape), m_off(shape.numberColumn ? 1 : 0)
{
    setObjectName(QString::fromLatin1(shape.className));
}

void CPdtCallEntryGrid::OnInitialUpdate()
{
    SetCaptionText(m_shape.captionId);
    if (PDT_CALL_KEY_DATA* entries = Entries())
        AddSnapshotBlock(entries, sizeof(PDT_CALL_KEY_DATA) * static_cast<std::size_t>(m_shape.tableEntries));

    MakePageGrid(kIdGrid, kIdEdit, kIdCombo);
    // The list selects the entry equal to the cell's text, else none (a
    // value the list lacks shows an empty cell and an open list without a
    // choice, so that leaving it as shown keeps it).
    m_editors->SetListMatch(false, -1);

    QPushButton* ok = MakeCloseButton(kIdClose, TextId::AboutOk);
    // The help button is labelled and does nothing on these pages.
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    LayOutGridPage(nullptr, m_grid, {}, {ok, help});

    m_grid->SetCols(Cols());
    m_grid->SetRows(m_shape.entries + 1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    GridCenterColumns(m_grid, m_shape.widths, Cols());
    for (int r = 0; r <= m_shape.entries; ++r)
        m_grid->SetRowHeight(r, kRowTwips);
    SetupKeyColumn();
    if (m_shape.numberColumn)
        m_grid->SetTextMatrix(0, 1, Lang(TextId::PdtOneKeyColNumber));
    m_grid->SetTextMatrix(0, ContactCol(), Lang(TextId::PdtCallKeyColContact));
    m_grid->SetTextMatrix(0, CallModeCol(), Lang(TextId::PdtCallKeyColCallMode));
    m_grid->SetTextMatrix(0, MessageCol(), Lang(TextId::PdtCallKeyColMessage));
    ReloadGrid();
    // The entries name PDT contacts: a contact renamed, deleted or given
    // another call type elsewhere shows here at once.
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {m_shape.table, ModelTable::PdtContacts},
                                                        [this](TableSet) { ReloadGrid(); });
}

bool CPdtCallEntryGrid::OfferCode5() const { return g_byRadioSubType == 18 || g_byRadioSubType == 20; }

std::vector<QString> CPdtCallEntryGrid::QuickTexts() const
{
    if (g_pMachineData == nullptr)
        return std::vector<QString>(PdtBaseMsgRules::kQuickTexts);
    return PdtBaseMsgRules::QuickTexts(g_pMachineData->m_PdtBaseSettings, PdtBaseMsgRules::LongQuickTextLayout());
}

std::vector<QString> CPdtCallEntryGrid::StatusTexts() const
{
    return R::StatusTexts(g_pMachineData != nullptr ? g_pMachineData->m_PdtBaseSettings.status_messages : nullptr);
}

int CPdtCallEntryGrid::RowCallType(int row) const
{
    const int contact = RowContact(row);
    if (m_shape.numberColumn && contact == 0 && !m_grid->TextMatrix(row, 1).isEmpty())
        return R::kNumberOnly;
    const PDT_CONTACT_DATA* contacts = Contacts();
    if (contacts == nullptr || contact < 1 || contact > R::kContacts || !R::IsUsedContact(contacts[contact - 1]))
        return -1;
    return contacts[contact - 1].call_type;
}

int CPdtCallEntryGrid::CallModeIdOf(int row, const QString& text) const
{
    for (int id : R::KnownCallModes(RowCallType(row), m_shape.numberColumn))
        if (Lang(id) == text)
            return id;
    return 0;
}

void CPdtCallEntryGrid::ReloadGrid()
{
    const PDT_CALL_KEY_DATA* entries = Entries();
    if (entries == nullptr || m_grid == nullptr)
        return;
    m_editors->HideAll();
    const PDT_CONTACT_DATA* contacts = Contacts();
    const std::vector<QString> quick = QuickTexts();
    const std::vector<QString> status = StatusTexts();
    const QString none = None();
    m_grid->SetRedraw(false);
    for (int k = 1; k <= m_shape.entries; ++k) {
        const PDT_CALL_KEY_DATA& e = entries[k - 1];
        if (m_shape.numberColumn)
            m_grid->SetTextMatrix(k, 1, e.number != 0 ? QString::number(e.number) : QString());
        // Values the pages never store (a free contact, a code its call type
        // does not know, a message out of range) show an empty cell, which
        // stores nothing back.
        QString contact;
        if (e.contact == 0)
            contact = none;
        else if (e.contact <= R::kContacts && contacts != nullptr && R::IsUsedContact(contacts[e.contact - 1]))
            contact = R::ContactName(contacts[e.contact - 1]);
        m_grid->SetTextMatrix(k, ContactCol(), contact);
        SetCellRef(k, ContactCol(), e.contact);
        const int modeId = R::CallModeText(RowCallType(k), e.call_mode, m_shape.numberColumn);
        m_grid->SetTextMatrix(k, CallModeCol(), modeId != 0 ? Lang(modeId) : QString());
        QString message;
        switch (R::MessageKindOf(modeId)) {
        case R::MessageKind::QuickText:
            if (e.message == 0)
                message = none;
            else if (e.message <= static_cast<int>(quick.size()))
                message = quick[e.message - 1];
            break;
        case R::MessageKind::StatusMessage:
            if (e.message == 0)
                message = none;
            else if (e.message <= static_cast<int>(status.size()))
                message = status[e.message - 1];
            break;
        case R::MessageKind::None:
            if (modeId != 0)
                message = none;
            break;
        }
        m_grid->SetTextMatrix(k, MessageCol(), message);
        SetCellRef(k, MessageCol(), e.message);
    }
    m_grid->SetRedraw(true);
}

void CPdtCallEntryGrid::StoreGrid()
{
    PDT_CALL_KEY_DATA* entries = Entries();
    if (entries == nullptr || m_grid == nullptr || !HasTrunkingTables())
        return;
    for (int k = 1; k <= m_shape.entries; ++k) {
        PDT_CALL_KEY_DATA& e = entries[k - 1];
        if (m_shape.numberColumn) {
            std::uint32_t number = 0;
            if (R::ParseNumber(m_grid->TextMatrix(k, 1), number))
                e.number = number;
        }
        // Contacts and messages by the number their cell keeps: the stored
        // one until another entry is chosen, never found again by the text a
        // cell shows (names and texts may repeat, or have changed since).
        if (const auto ref = CellRef(k, ContactCol()))
            e.contact = static_cast<std::uint16_t>(*ref);
        const int modeId = CallModeIdOf(k, m_grid->TextMatrix(k, CallModeCol()));
        const int code = R::CallModeCode(RowCallType(k), modeId, m_shape.numberColumn);
        if (code >= 0)
            e.call_mode = static_cast<std::uint16_t>(code);
        if (modeId == 0)
            continue;
        if (const auto ref = CellRef(k, MessageCol()))
            e.message = static_cast<std::uint16_t>(*ref);
    }
}

QStringList CPdtCallEntryGrid::FillCellCombo(int col, int row) const
{
    QStringList items{None()};
    if (col == ContactCol()) {
        items += R::UsedContactNames(Contacts());
    } else if (col == CallModeCol()) {
        items.clear();
        for (int id : R::OfferedCallModes(RowCallType(row), m_shape.numberColumn, OfferCode5()))
            items.append(Lang(id));
    } else if (col == MessageCol()) {
        const std::vector<QString> texts = MessageTextsOfRow(row);
        for (const QString& t : texts)
            if (!t.isEmpty())
                items.append(t);
    }
    return items;
}

void CPdtCallEntryGrid::OnGridClick(int row, int col)
{
    if (HideOnFixedCell(m_editors.get(), row, col) || row > m_shape.entries || col >= Cols())
        return;
    if (!m_editors->CommitOpen())
        return;
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    if (m_shape.numberColumn && col == 1) {
        // A stored number longer than the typed ones shows whole.
        const int shown = static_cast<int>(m_grid->TextMatrix(row, col).size());
        m_editors->OpenText(row, col, u"0123456789", std::max(R::kNumberDigits, shown));
    } else {
        m_editors->OpenList(row, col, FillCellCombo(col, row));
        // The entry of the cell's own record, by number; none when the list
        // does not offer it or the cell shows nothing for it (a name that
        // repeats is no match).
        const std::vector<int> refs = CellComboRefs(col, row);
        const auto own = CellRef(row, col);
        if (own && !refs.empty()) {
            const auto at = std::find(refs.begin(), refs.end(), *own);
            QComboBox* list = m_editors->ListEditor();
            const int index = at != refs.end() ? static_cast<int>(at - refs.begin()) : -1;
            const QSignalBlocker block(list);
            list->setCurrentIndex(index >= 0 && list->itemText(index) == m_grid->TextMatrix(row, col) ? index : -1);
        }
    }
}

bool CPdtCallEntryGrid::CommitCell(const CGridCellEditors::Commit& commit)
{
    if (commit.row < 1 || commit.row > m_shape.entries)
        return true;
    if (commit.editor == CGridCellEditors::Editor::Text) {
        // A number entered again as it shows is no edit.
        if (m_shape.numberColumn && commit.col == 1 && commit.text != m_grid->TextMatrix(commit.row, 1))
            OnNumberEditKillFocus(commit.row, commit.text);
        return true;
    }
    // A list that only loses the focus changes nothing.
    if (commit.editor != CGridCellEditors::Editor::List || !commit.selectionChange)
        return true;
    return OnCellComboSelChange(commit.row, commit.col, commit.text, m_editors->ListEditor()->currentIndex());
}

bool CPdtCallEntryGrid::OnCellComboSelChange(int row, int col, const QString& text, int index)
{
    const QString old = m_grid->TextMatrix(row, col);
    // Contacts and messages are told apart by number (a name or a text may
    // repeat); the call mode by its text.
    const std::vector<int> refs = CellComboRefs(col, row);
    const bool byNumber = !refs.empty();
    const int ref = byNumber && index >= 0 && index < static_cast<int>(refs.size())
                        ? refs[static_cast<std::size_t>(index)]
                        : 0;
    if (byNumber ? CellRef(row, col) == ref && text == old : text == old)
        return false;  // the list stays open
    const QString none = None();
    const int oldType = RowCallType(row);
    m_grid->SetTextMatrix(row, col, text);
    if (byNumber)
        SetCellRef(row, col, ref);
    if (col == ContactCol()) {
        if (ref == 0) {
            // A one-key row that holds a number keeps its call mode and message.
            if (!m_shape.numberColumn || m_grid->TextMatrix(row, 1).isEmpty()) {
                m_grid->SetTextMatrix(row, CallModeCol(), none);
                m_grid->SetTextMatrix(row, MessageCol(), none);
                SetCellRef(row, MessageCol(), 0);
            }
        } else {
            const int newType = RowCallType(row);
            if (newType != oldType)
                m_grid->SetTextMatrix(row, CallModeCol(),
                                      Lang(newType == 0 ? TextId::PdtCallModePrivate : TextId::PdtCallModeGroup));
        }
    } else if (col == CallModeCol()) {
        m_grid->SetTextMatrix(row, MessageCol(), none);
        SetCellRef(row, MessageCol(), 0);
        if (text == Lang(TextId::PdtCallModeStatus)) {
            const std::vector<QString> status = StatusTexts();
            for (std::size_t i = 0; i < status.size(); ++i) {
                if (!status[i].isEmpty()) {
                    m_grid->SetTextMatrix(row, MessageCol(), status[i]);
                    SetCellRef(row, MessageCol(), static_cast<int>(i) + 1);
                    break;
                }
            }
        }
    }
    return true;
}

void CPdtCallEntryGrid::OnNumberEditKillFocus(int row, const QString& text)
{
    const QString none = None();
    m_grid->SetTextMatrix(row, 1, text);
    if (!text.isEmpty()) {
        const bool wasStatus = R::MessageKindOf(CallModeIdOf(row, m_grid->TextMatrix(row, CallModeCol())))
                               == R::MessageKind::StatusMessage;
        m_grid->SetTextMatrix(row, ContactCol(), none);
        SetCellRef(row, ContactCol(), 0);
        m_grid->SetTextMatrix(row, CallModeCol(), Lang(TextId::PdtCallModeStatus));
        // The message cell keeps a status message only; anything else would
        // be stored as a status message number it never named.
        if (!wasStatus) {
            m_grid->SetTextMatrix(row, MessageCol(), none);
            SetCellRef(row, MessageCol(), 0);
        }
    } else if (RowContact(row) == 0) {
        m_grid->SetTextMatrix(row, CallModeCol(), none);
        m_grid->SetTextMatrix(row, MessageCol(), none);
        SetCellRef(row, MessageCol(), 0);
    }
}
