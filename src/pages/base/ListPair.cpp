#include "pages/base/ListPair.h"

#include "common/controls/ComboHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/TextCellDelegate.h"

#include <QLabel>
#include <QListWidget>

#include <cstdint>

namespace {

QLabel* MakeLabel(QWidget* page, int id)
{
    auto* label = new QLabel(page);
    label->setObjectName(QString::number(id));
    return label;
}

QListWidget* MakeList(QWidget* page, int id)
{
    auto* list = new QListWidget(page);
    list->setObjectName(QString::number(id));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every entry is one line of the list's font: the list measures one
    // entry for all instead of each of its up to a thousand entries on
    // every layout.
    list->setUniformItemSizes(true);
    // The entries are texts: painted from texts laid out once.
    list->setItemDelegate(new CTextCellDelegate(list));
    return list;
}

} // namespace

CListPair::CListPair(QWidget* page, const Ids& ids)
    : QObject(page)
{
    m_pSearchLabel = MakeLabel(page, ids.searchLabel);
    auto* search = new CSubEdit(page);
    search->setObjectName(QString::number(ids.searchEdit));
    m_pSearch = search;
    m_pAvailableLabel = MakeLabel(page, ids.availableLabel);
    m_pAvailable = MakeList(page, ids.availableList);
    m_pChosenLabel = MakeLabel(page, ids.chosenLabel);
    m_pChosen = MakeList(page, ids.chosenList);
    connect(&m_Finder, &CGridFind::FilterTextChanged, this, [this] {
        if (!m_bSilent)
            m_Finder.OnFilterTextChanged();
    });
}

CListPair::~CListPair() = default;

void CListPair::AttachSearch(int recordCount, CGridFind::CellCallback getCell)
{
    m_Finder.AttachToLists(parent() != nullptr ? static_cast<QWidget*>(parent()) : nullptr, m_pSearch, m_pAvailable,
                           m_pChosen, 2, recordCount, std::move(getCell));
}

void CListPair::AttachChannelSearch(int size1, int size2, int size3, CGridFind::ChannelCellCallback getCell)
{
    m_Finder.AttachToChannelLists(static_cast<QWidget*>(parent()), m_pSearch, m_pAvailable, m_pChosen, size1, size2,
                                  size3, std::move(getCell));
}

void CListPair::ClearSearchText()
{
    m_bSilent = true;
    m_pSearch->clear();
    m_bSilent = false;
}

int CListPair::ActingRow(const QListWidget* list, int fallback)
{
    if (list == nullptr)
        return -1;
    const int row = list->currentRow();
    if (row >= 0 && row < list->count() && list->item(row)->isSelected())
        return row;
    return fallback >= 0 && fallback < list->count() ? fallback : -1;
}

int CListPair::InsertInOrder(QListWidget* list, const Entry& entry)
{
    const auto key = static_cast<std::uint32_t>(entry.data);
    int row = 0;
    const int count = list->count();
    while (row < count && static_cast<std::uint32_t>(ListItemData(list->item(row))) <= key)
        ++row;
    auto* item = new QListWidgetItem(entry.text);
    item->setData(kItemDataRole, entry.data);
    list->insertItem(row, item);
    return row;
}

int CListPair::Append(QListWidget* list, const Entry& entry)
{
    auto* item = new QListWidgetItem(entry.text);
    item->setData(kItemDataRole, entry.data);
    list->addItem(item);
    return list->count() - 1;
}

CListPair::Entry CListPair::EntryAt(const QListWidget* list, int row)
{
    const QListWidgetItem* item = list->item(row);
    if (item == nullptr)
        return {};
    return {item->text(), ListItemData(item)};
}

std::optional<CListPair::Entry> CListPair::TakeRow(QListWidget* list, int row)
{
    if (row < 0 || row >= list->count())
        return std::nullopt;
    Entry entry = EntryAt(list, row);
    delete list->takeItem(row);
    SelectRow(list, std::min(row, list->count() - 1));
    return entry;
}

int CListPair::DeleteByData(QListWidget* list, int value)
{
    int removed = 0;
    for (int row = list->count() - 1; row >= 0; --row) {
        if (ListItemData(list->item(row)) == value) {
            delete list->takeItem(row);
            ++removed;
        }
    }
    return removed;
}

int CListPair::FindData(const QListWidget* list, int value)
{
    for (int row = 0; row < list->count(); ++row)
        if (ListItemData(list->item(row)) == value)
            return row;
    return -1;
}

void CListPair::SelectRow(QListWidget* list, int row)
{
    if (row < 0 || row >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

std::optional<CListPair::Entry> CListPair::TakeAvailable()
{
    return TakeRow(m_pAvailable, ActingRow(m_pAvailable));
}

int CListPair::ReturnToAvailable(const Entry& entry)
{
    return InsertInOrder(m_pAvailable, entry);
}

std::optional<CListPair::Entry> CListPair::TakeChosen(int row)
{
    std::optional<Entry> entry = TakeRow(m_pChosen, row);
    if (entry)
        ReturnToAvailable(*entry);
    return entry;
}
