/*
 * Keeps two lists that exchange entries, with a search box that refills the available one. The
 * constructor makes the widgets as children of the page, and WatchList turns the model and
 * selection signals of both lists into ListsChanged. AttachSearch or AttachChannelSearch then
 * hands the finder the box, the lists and the callback that supplies cell texts. TakeAvailable
 * leaves the caller to place the entry, while TakeChosen puts it back itself.
 */
#include "pages/base/ListPair.h"

#include "common/controls/EntryList.h"
#include "common/controls/SubEdit.h"

#include <QItemSelectionModel>
#include <QLabel>

#include <algorithm>
#include <cstdint>

namespace {

QLabel* MakeLabel(QWidget* page, int id)
{
    auto* label = new QLabel(page);
    // The decimal id as object name lets findChild reach the widget by its control id.
    label->setObjectName(QString::number(id));
    return label;
}

CEntryList* MakeList(QWidget* page, int id)
{
    auto* list = new CEntryList(page);
    list->setObjectName(QString::number(id));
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
    // The finder's signal is routed through this object so that m_bSilent can hold the search
    // back.
    connect(&m_Finder, &CGridFind::FilterTextChanged, this, [this] {
        if (!m_bSilent)
            m_Finder.OnFilterTextChanged();
    });
    WatchList(m_pAvailable);
    WatchList(m_pChosen);
}

void CListPair::WatchList(CEntryList* list)
{
    QAbstractItemModel* model = list->model();
    // One handler serves all these signals, so a single operation may emit ListsChanged more than
    // once.
    const auto changed = [this] { emit ListsChanged(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    connect(list, &CEntryList::CurrentRowChanged, this, changed);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, changed);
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
    // The flag must be up before clear(), because QLineEdit signals the change inside that call.
    m_bSilent = true;
    m_pSearch->clear();
    m_bSilent = false;
}

int CListPair::ActingRow(const CEntryList* list, int fallback)
{
    if (list == nullptr)
        return -1;
    const int row = list->CurrentRow();
    // The current row need not be selected, so both are checked. With row 3 current but
    // unselected, the default fallback answers 0, or -1 for an empty list.
    if (row >= 0 && list->IsSelected(row))
        return row;
    return fallback >= 0 && fallback < list->Count() ? fallback : -1;
}

int CListPair::InsertInOrder(CEntryList* list, const Entry& entry)
{
    // As unsigned, a number of -1 becomes 4294967295 and sorts last.
    const auto key = static_cast<std::uint32_t>(entry.data);
    int row = 0;
    const int count = list->Count();
    // Equal numbers are passed over, so a new entry lands after its equals: 5 put into 2, 5, 9
    // goes to row 2.
    while (row < count && static_cast<std::uint32_t>(list->Data(row)) <= key)
        ++row;
    return list->Insert(row, entry);
}

std::optional<CListPair::Entry> CListPair::TakeRow(CEntryList* list, int row)
{
    std::optional<Entry> entry = list->Take(row);
    if (entry)
        list->SetCurrentRow(std::min(row, list->Count() - 1));
    return entry;
}

int CListPair::DeleteByData(CEntryList* list, int value)
{
    int removed = 0;
    // Walking from the end keeps the rows still to be checked at their indexes after a removal.
    for (int row = list->Count() - 1; row >= 0; --row) {
        if (list->Data(row) == value) {
            list->Take(row);
            ++removed;
        }
    }
    return removed;
}

int CListPair::FindData(const CEntryList* list, int value)
{
    for (int row = 0; row < list->Count(); ++row)
        if (list->Data(row) == value)
            return row;
    return -1;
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
