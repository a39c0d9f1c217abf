#pragma once
// CListPair: the two list boxes of the list-pair pages (zones, scan lists,
// roam lists, the leader priority call list): the available entries and the
// chosen ones (CEntryList: each entry a name and its record number), and
// the search box above the available list.
//  - A button acts on the selected entry of its list, or on the first one
//    when none is selected (ActingRow).
//  - An entry moved back to the available list goes before the first entry
//    with a greater number (unsigned), so that list stays in number order
//    (InsertInOrder).
//  - The search box rebuilds the available list through CGridFind: every
//    record whose name contains the text and that the chosen list lacks.
//  - ListsChanged follows every change of either list (entries in or out,
//    a search, a fill, the current row or the selection), so that a page's
//    buttons follow what the lists show at every change.
// The component makes the widgets with the ids the page gives; the page lays
// them out and keeps its own rules (limits, labels of chosen lines).
#include <QObject>
#include <QString>

#include <optional>

#include "common/controls/EntryList.h"
#include "common/controls/GridFind.h"

class QLabel;
class QLineEdit;
class QWidget;

class CListPair : public QObject
{
    Q_OBJECT

public:
    struct Ids
    {
        int searchLabel = 1957;
        int searchEdit = 1386;
        int availableLabel = 1260;
        int availableList = 1026;
        int chosenLabel = 1261;
        int chosenList = 1052;
    };
    using Entry = CEntryList::Entry;

    CListPair(QWidget* page, const Ids& ids);
    ~CListPair() override;

    QLabel* SearchLabel() const { return m_pSearchLabel; }
    QLineEdit* SearchEdit() const { return m_pSearch; }
    QLabel* AvailableLabel() const { return m_pAvailableLabel; }
    CEntryList* Available() const { return m_pAvailable; }
    QLabel* ChosenLabel() const { return m_pChosenLabel; }
    CEntryList* Chosen() const { return m_pChosen; }
    CGridFind& Finder() { return m_Finder; }

    // The search over one table (channel slots): getCell(slot, 0) the name,
    // getCell(slot, 1) the number as text or empty for a slot not offered.
    void AttachSearch(int recordCount, CGridFind::CellCallback getCell);
    // The search over the channel tables (the zone page).
    void AttachChannelSearch(int size1, int size2, int size3, CGridFind::ChannelCellCallback getCell);
    // Empties the search box without running a search.
    void ClearSearchText();

    // The row a button acts on: the selected row, else `fallback` when the
    // list holds it, else -1.
    static int ActingRow(const CEntryList* list, int fallback = 0);
    // Inserts before the first entry whose number is greater (unsigned),
    // or at the end; answers the row.
    static int InsertInOrder(CEntryList* list, const Entry& entry);
    // Removes row and answers its entry; selects the row now at that index or
    // the last row.
    static std::optional<Entry> TakeRow(CEntryList* list, int row);
    // Removes every entry whose number is value; answers how many went.
    static int DeleteByData(CEntryList* list, int value);
    // The row of the first entry whose number is value, -1 without one.
    static int FindData(const CEntryList* list, int value);

    // Takes the acting entry of the available list out of it (selected, or
    // the first): the row now at its index, or the last, becomes selected.
    std::optional<Entry> TakeAvailable();
    // Returns an entry to the available list in number order.
    int ReturnToAvailable(const Entry& entry);
    // Takes row of the chosen list out of it and returns its entry to the
    // available list in number order; none when the list lacks the row.
    std::optional<Entry> TakeChosen(int row);

signals:
    // Either list's entries, current row or selection changed.
    void ListsChanged();

private:
    void WatchList(CEntryList* list);

    QLabel* m_pSearchLabel = nullptr;
    QLineEdit* m_pSearch = nullptr;
    QLabel* m_pAvailableLabel = nullptr;
    CEntryList* m_pAvailable = nullptr;
    QLabel* m_pChosenLabel = nullptr;
    CEntryList* m_pChosen = nullptr;
    CGridFind m_Finder;
    bool m_bSilent = false;
};
