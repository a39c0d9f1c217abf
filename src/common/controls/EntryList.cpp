#include "common/controls/EntryList.h"

#include "common/controls/ComboHelpers.h"
#include "common/controls/TextCellDelegate.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

#include <algorithm>
#include <iterator>
#include <utility>

class CEntryListModel : public QAbstractListModel
{
public:
    using Entry = CEntryList::Entry;

    explicit CEntryListModel(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_Entries.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!Holds(index.row()) || index.column() != 0)
            return {};
        const Entry& e = m_Entries[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return e.text;
        if (role == kItemDataRole)
            return e.data;
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    bool Holds(int row) const { return row >= 0 && row < static_cast<int>(m_Entries.size()); }
    int Count() const { return static_cast<int>(m_Entries.size()); }
    const Entry& At(int row) const { return m_Entries[static_cast<std::size_t>(row)]; }

    void SetText(int row, const QString& text)
    {
        Entry& e = m_Entries[static_cast<std::size_t>(row)];
        if (e.text == text)
            return;
        e.text = text;
        const QModelIndex i = index(row, 0);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }

    void Reset(std::vector<Entry> entries)
    {
        beginResetModel();
        m_Entries = std::move(entries);
        endResetModel();
    }

    void Insert(int row, Entry entry)
    {
        beginInsertRows({}, row, row);
        m_Entries.insert(m_Entries.begin() + row, std::move(entry));
        endInsertRows();
    }

    void Append(std::vector<Entry> entries)
    {
        if (entries.empty())
            return;
        const int first = Count();
        beginInsertRows({}, first, first + static_cast<int>(entries.size()) - 1);
        m_Entries.insert(m_Entries.end(), std::make_move_iterator(entries.begin()),
                         std::make_move_iterator(entries.end()));
        endInsertRows();
    }

    Entry Take(int row)
    {
        beginRemoveRows({}, row, row);
        Entry e = std::move(m_Entries[static_cast<std::size_t>(row)]);
        m_Entries.erase(m_Entries.begin() + row);
        endRemoveRows();
        return e;
    }

    void Move(int from, int to)
    {
        // Qt's move names the row the entry goes before, in the old order.
        const int before = to > from ? to + 1 : to;
        if (!beginMoveRows({}, from, from, {}, before))
            return;
        Entry e = std::move(m_Entries[static_cast<std::size_t>(from)]);
        m_Entries.erase(m_Entries.begin() + from);
        m_Entries.insert(m_Entries.begin() + to, std::move(e));
        endMoveRows();
    }

private:
    std::vector<Entry> m_Entries;
};

CEntryList::CEntryList(QWidget* parent)
    : QListView(parent)
    , m_pModel(new CEntryListModel(this))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line of the list's font: the list measures one
    // entry for all instead of each of its up to a thousand entries on
    // every layout.
    setUniformItemSizes(true);
    // The entries are texts: painted from texts laid out once.
    setItemDelegate(new CTextCellDelegate(this));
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
    m_pModel->Reset(std::move(entries));
}

void CEntryList::Clear()
{
    m_pModel->Reset({});
}

int CEntryList::Insert(int row, Entry entry)
{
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
