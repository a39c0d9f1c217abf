/*
 * Shows a flat list of text-and-number entries, with the rows kept in a CEntryModel and the
 * current row in the view's selection model. The model's At, SetText, Take and Move check no range
 * themselves, so the methods here ask Holds first and answer an empty value or do nothing for a
 * missing row. Changes of the current row come out as CurrentRowChanged, with -1 for none.
 */
#include "common/controls/EntryList.h"

#include "common/controls/ComboHelpers.h"
#include "common/controls/TextCellDelegate.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <utility>

CEntryList::CEntryList(QWidget* parent)
    : QListView(parent)
    , m_pModel(new CEntryModel(this))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line of the list's font: the list measures one
    // entry for all instead of each of its up to a thousand entries on
    // every layout.
    setUniformItemSizes(true);
    // The entries are texts: painted from texts laid out once.
    setItemDelegate(new CTextCellDelegate(this));
    // setModel gives the view a new selection model, so the connection below must come after it.
    setModel(m_pModel);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit CurrentRowChanged(current.isValid() ? current.row() : -1); });
}

CEntryList::~CEntryList() = default;

int CEntryList::Count() const
{
    return m_pModel->Count();
}

QString CEntryList::Text(int row) const
{
    return m_pModel->Holds(row) ? m_pModel->At(row).text : QString();
}

int CEntryList::Data(int row) const
{
    return m_pModel->Holds(row) ? m_pModel->At(row).data : 0;
}

CEntryList::Entry CEntryList::EntryAt(int row) const
{
    return m_pModel->Holds(row) ? m_pModel->At(row) : Entry{};
}

void CEntryList::SetText(int row, const QString& text)
{
    if (m_pModel->Holds(row))
        m_pModel->SetText(row, text);
}

void CEntryList::SetEntries(std::vector<Entry> entries)
{
    // A model reset drops the current row and the selection without the selection model's signals,
    // so no CurrentRowChanged comes from here.
    m_pModel->Reset(std::move(entries));
}

void CEntryList::Clear()
{
    m_pModel->Reset({});
}

int CEntryList::Insert(int row, Entry entry)
{
    // With 3 entries, -1 becomes 0 and 9 becomes 3, which appends.
    row = std::clamp(row, 0, Count());
    m_pModel->Insert(row, std::move(entry));
    return row;
}

int CEntryList::Append(Entry entry)
{
    return Insert(Count(), std::move(entry));
}

void CEntryList::AppendEntries(std::vector<Entry> entries)
{
    m_pModel->Append(std::move(entries));
}

std::optional<CEntryList::Entry> CEntryList::Take(int row)
{
    if (!m_pModel->Holds(row))
        return std::nullopt;
    return m_pModel->Take(row);
}

void CEntryList::Move(int from, int to)
{
    if (!m_pModel->Holds(from) || !m_pModel->Holds(to) || from == to)
        return;
    // to is the place the row ends at: moving 0 to 2 in A B C gives B C A.
    m_pModel->Move(from, to);
}

int CEntryList::CurrentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CEntryList::SetCurrentRow(int row)
{
    if (!m_pModel->Holds(row)) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(m_pModel->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

bool CEntryList::IsSelected(int row) const
{
    return m_pModel->Holds(row) && selectionModel()->isSelected(m_pModel->index(row, 0));
}
