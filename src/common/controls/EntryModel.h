#pragma once
// CEntryModel: a list of named entries, each carrying a number (a record,
// channel or message number), for the views and drop-down lists that offer
// them. Each row is one text (its display and edit role) and one number (its
// kItemDataRole), nothing else: a thousand entries are one vector, made in
// one step, where a QStandardItemModel makes an item object per entry and
// stores each number through a variant.
#include "common/controls/ComboHelpers.h"

#include <QAbstractListModel>
#include <QString>

#include <iterator>
#include <utility>
#include <vector>

class CEntryModel : public QAbstractListModel
{
public:
    struct Entry
    {
        QString text;
        int data = 0;
    };

    explicit CEntryModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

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
