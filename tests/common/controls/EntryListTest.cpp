// The list box of the list-pair pages: entries with their numbers, a whole
// list in one step, single entries in and out with the selection following,
// and what the view shows.
#include "common/controls/EntryList.h"

#include "common/controls/ComboHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>

#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<QString, int>>;

Entries All(const CEntryList& list)
{
    Entries v;
    for (int i = 0; i < list.Count(); ++i)
        v.emplace_back(list.Text(i), list.Data(i));
    return v;
}

// Both ways of reading a row agree: the list's own and the view's model.
Entries AllThroughModel(const CEntryList& list)
{
    Entries v;
    const QAbstractItemModel* model = list.model();
    for (int i = 0; i < model->rowCount(); ++i)
        v.emplace_back(model->index(i, 0).data().toString(), model->index(i, 0).data(kItemDataRole).toInt());
    return v;
}

std::vector<CEntryList::Entry> Make(const Entries& e)
{
    std::vector<CEntryList::Entry> v;
    for (const auto& [text, data] : e)
        v.push_back({text, data});
    return v;
}

TEST(EntryList, AWholeListGoesInAsOneResetAndRowsReadBack)
{
    CEntryList list;
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(list.model(), &QAbstractItemModel::rowsInserted);
    Entries many;
    for (int i = 1; i <= 1000; ++i)
        many.emplace_back(QStringLiteral("Channel %1").arg(i), i);
    list.SetEntries(Make(many));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(All(list), many);
    EXPECT_EQ(AllThroughModel(list), many);
    EXPECT_EQ(list.CurrentRow(), -1);

    // Rows the list lacks read as empty.
    for (int row : {-1, 1000, 5000}) {
        EXPECT_EQ(list.Text(row), QString()) << row;
        EXPECT_EQ(list.Data(row), 0) << row;
        EXPECT_EQ(list.EntryAt(row).text, QString()) << row;
    }
    // The entries are shown, not edited in place.
    EXPECT_FALSE(list.model()->flags(list.model()->index(0, 0)).testFlag(Qt::ItemIsEditable));

    // A new list replaces the old one and forgets the current row.
    list.SetCurrentRow(3);
    list.SetEntries(Make({{"A", 7}}));
    EXPECT_EQ(All(list), (Entries{{"A", 7}}));
    EXPECT_EQ(list.CurrentRow(), -1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(EntryList, TheSelectionFollowsItsEntryThroughInsertsTakesAndMoves)
{
    CEntryList list;
    list.SetEntries(Make({{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}}));
    list.SetCurrentRow(1);  // B
    ASSERT_TRUE(list.IsSelected(1));

    // An entry inserted before it moves it down; rows are clamped.
    EXPECT_EQ(list.Insert(0, {"Z", 26}), 0);
    EXPECT_EQ(list.CurrentRow(), 2);
    EXPECT_TRUE(list.IsSelected(2));
    EXPECT_EQ(list.Insert(99, {"End", 99}), 5);
    EXPECT_EQ(list.Insert(-3, {"Start", 0}), 0);
    EXPECT_EQ(list.Append({"Last", 100}), 7);
    // Several at the end as one insertion; none is no insertion.
    QSignalSpy inserts(list.model(), &QAbstractItemModel::rowsInserted);
    list.AppendEntries(Make({{"More", 101}, {"Most", 102}}));
    list.AppendEntries({});
    ASSERT_EQ(inserts.count(), 1);
    EXPECT_EQ(inserts.first().at(1).toInt(), 8);
    EXPECT_EQ(inserts.first().at(2).toInt(), 9);
    ASSERT_TRUE(list.Take(9));
    ASSERT_TRUE(list.Take(8));
    EXPECT_EQ(All(list),
              (Entries{{"Start", 0}, {"Z", 26}, {"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"End", 99}, {"Last", 100}}));
    EXPECT_EQ(list.Text(list.CurrentRow()), "B");

    // Taking an entry answers it; taking a row the list lacks changes nothing.
    const auto taken = list.Take(0);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->text, "Start");
    EXPECT_EQ(taken->data, 0);
    EXPECT_EQ(list.Text(list.CurrentRow()), "B");
    EXPECT_FALSE(list.Take(-1));
    EXPECT_FALSE(list.Take(list.Count()));
    EXPECT_EQ(list.Count(), 7);

    // Moves up and down, the moved entry staying current.
    list.Move(2, 0);  // B to the top
    EXPECT_EQ(All(list),
              (Entries{{"B", 2}, {"Z", 26}, {"A", 1}, {"C", 3}, {"D", 4}, {"End", 99}, {"Last", 100}}));
    EXPECT_EQ(list.CurrentRow(), 0);
    list.Move(0, 3);  // and down past C
    EXPECT_EQ(All(list),
              (Entries{{"Z", 26}, {"A", 1}, {"C", 3}, {"B", 2}, {"D", 4}, {"End", 99}, {"Last", 100}}));
    EXPECT_EQ(list.CurrentRow(), 3);
    EXPECT_TRUE(list.IsSelected(3));
    for (const auto& [from, to] : {std::pair{-1, 0}, std::pair{0, 7}, std::pair{2, 2}}) {
        list.Move(from, to);
        EXPECT_EQ(All(list),
                  (Entries{{"Z", 26}, {"A", 1}, {"C", 3}, {"B", 2}, {"D", 4}, {"End", 99}, {"Last", 100}}))
            << from << " to " << to;
    }
    EXPECT_EQ(AllThroughModel(list), All(list));
}

TEST(EntryList, CurrentRowIsAnnouncedAndClearedWithTheSelection)
{
    CEntryList list;
    list.SetEntries(Make({{"A", 1}, {"B", 2}, {"C", 3}}));
    QSignalSpy changed(&list, &CEntryList::CurrentRowChanged);

    list.SetCurrentRow(2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).toInt(), 2);
    EXPECT_TRUE(list.IsSelected(2));
    list.SetCurrentRow(0);
    EXPECT_EQ(changed.takeFirst().at(0).toInt(), 0);
    EXPECT_TRUE(list.IsSelected(0));
    EXPECT_FALSE(list.IsSelected(2)) << "one row selected at a time";

    // The selection cleared by the view keeps the current row, unselected.
    list.clearSelection();
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_FALSE(list.IsSelected(0));

    // -1 or a row the list lacks: no current row, nothing selected.
    for (int row : {-1, 3}) {
        list.SetCurrentRow(1);
        changed.clear();
        list.SetCurrentRow(row);
        EXPECT_EQ(list.CurrentRow(), -1) << row;
        ASSERT_EQ(changed.count(), 1) << row;
        EXPECT_EQ(changed.takeFirst().at(0).toInt(), -1) << row;
        EXPECT_FALSE(list.IsSelected(1)) << row;
    }
    EXPECT_FALSE(list.IsSelected(-1));
    EXPECT_FALSE(list.IsSelected(7));

    // The current entry taken: the view moves the current row on.
    list.SetCurrentRow(2);
    changed.clear();
    list.Take(2);
    EXPECT_EQ(list.CurrentRow(), 1);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 1);
}

TEST(EntryList, ATextChangeAnnouncesItsRowOnly)
{
    CEntryList list;
    list.SetEntries(Make({{"1: A", 1}, {"2: B", 2}, {"3: C", 3}}));
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    list.SetText(1, "1: B");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.first().at(1).toModelIndex().row(), 1);
    EXPECT_EQ(All(list), (Entries{{"1: A", 1}, {"1: B", 2}, {"3: C", 3}}));

    // The same text again, or a row the list lacks: nothing to announce.
    list.SetText(1, "1: B");
    list.SetText(3, "x");
    list.SetText(-1, "x");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(All(list), (Entries{{"1: A", 1}, {"1: B", 2}, {"3: C", 3}}));
}

TEST(EntryList, ShowsItsEntriesOneLineEach)
{
    CEntryList list;
    list.resize(200, 300);
    list.SetEntries(Make({{"Alpha", 1}, {"Bravo", 2}, {"Charlie", 3}}));
    list.show();
    QApplication::processEvents();
    const QModelIndex first = list.model()->index(0, 0);
    const QModelIndex third = list.model()->index(2, 0);
    const QRect r0 = list.visualRect(first);
    const QRect r2 = list.visualRect(third);
    EXPECT_TRUE(r0.isValid());
    EXPECT_EQ(r0.height(), r2.height());
    EXPECT_EQ(r2.top(), r0.top() + 2 * r0.height());
    EXPECT_EQ(list.indexAt(r2.center()), third);
}

} // namespace
