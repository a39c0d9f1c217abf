// The list pair of the list pages: acting entries, number order on the way
// back, and the search rebuilding the available list.
#include "pages/base/ListPair.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Data(const CEntryList* list)
{
    std::vector<int> v;
    for (int i = 0; i < list->Count(); ++i)
        v.push_back(list->Data(i));
    return v;
}

class ListPairTest : public ::testing::Test
{
protected:
    QWidget page;
    CListPair pair{&page, CListPair::Ids{}};
    // Slots 0..9 hold records 1..10 named "Ch1".."Ch10"; slot 4 is free.
    QString Cell(int slot, int column) const
    {
        if (slot == 4 || slot >= 10)
            return {};
        return column == 0 ? QStringLiteral("Ch%1").arg(slot + 1) : QString::number(slot + 1);
    }
    void Fill()
    {
        for (int slot = 0; slot < 10; ++slot)
            if (!Cell(slot, 1).isEmpty())
                pair.Available()->Append({Cell(slot, 0), slot + 1});
    }
};

TEST_F(ListPairTest, WidgetsCarryThePageIds)
{
    EXPECT_EQ(page.findChild<CEntryList*>("1026"), pair.Available());
    EXPECT_EQ(page.findChild<CEntryList*>("1052"), pair.Chosen());
    EXPECT_EQ(page.findChild<QLineEdit*>("1386"), pair.SearchEdit());
    CListPair zone(&page, {1957, 1386, 3531, 1387, 3532, 1388});
    EXPECT_EQ(zone.Available()->objectName(), "1387");
    EXPECT_EQ(zone.Chosen()->objectName(), "1388");
}

TEST_F(ListPairTest, ButtonsActOnTheSelectedOrTheFirstEntry)
{
    Fill();
    // Nothing selected: the first entry goes, the entry now first is selected.
    auto taken = pair.TakeAvailable();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->data, 1);
    EXPECT_EQ(taken->text, "Ch1");
    EXPECT_EQ(pair.Available()->CurrentRow(), 0);
    // The selected entry goes; the entry at its index is selected next.
    pair.Available()->SetCurrentRow(3);  // record 6 (5 is free)
    taken = pair.TakeAvailable();
    EXPECT_EQ(taken->data, 6);
    EXPECT_EQ(pair.Available()->Data(pair.Available()->CurrentRow()), 7);
    // The last entry: the new last is selected.
    pair.Available()->SetCurrentRow(pair.Available()->Count() - 1);
    EXPECT_EQ(pair.TakeAvailable()->data, 10);
    EXPECT_EQ(pair.Available()->Data(pair.Available()->CurrentRow()), 9);
    EXPECT_EQ(Data(pair.Available()), (std::vector<int>{2, 3, 4, 7, 8, 9}));

    // Back in number order, before the first greater number; also past
    // the end and into an empty list.
    pair.ReturnToAvailable({"Ch6", 6});
    pair.ReturnToAvailable({"Ch1", 1});
    pair.ReturnToAvailable({"Ch10", 10});
    EXPECT_EQ(Data(pair.Available()), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10}));
    CEntryList empty;
    EXPECT_EQ(CListPair::InsertInOrder(&empty, {"x", 8200}), 0);
    // Unsigned order: a trunking member (8193..) sorts after every channel.
    EXPECT_EQ(CListPair::InsertInOrder(pair.Available(), {"T", 8193}), 9);
    CEntryList none;
    EXPECT_EQ(CListPair::ActingRow(&none), -1);
    EXPECT_FALSE(CListPair::TakeRow(&none, 0));
}

TEST_F(ListPairTest, TakingAMemberOutReturnsItInNumberOrder)
{
    Fill();
    for (int data : {7, 2, 9})
        pair.Chosen()->Append({QStringLiteral("Ch%1").arg(data), data});
    for (int data : {7, 2, 9})
        CListPair::DeleteByData(pair.Available(), data);

    // The member goes back between its neighbours by number, with its text
    // and number; the member now at its row is selected.
    const auto taken = pair.TakeChosen(1);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->data, 2);
    EXPECT_EQ(Data(pair.Chosen()), (std::vector<int>{7, 9}));
    EXPECT_EQ(pair.Chosen()->Data(pair.Chosen()->CurrentRow()), 9);
    EXPECT_EQ(Data(pair.Available()), (std::vector<int>{1, 2, 3, 4, 6, 8, 10}));
    EXPECT_EQ(pair.Available()->Text(1), "Ch2");

    // A row the list lacks changes neither list.
    EXPECT_FALSE(pair.TakeChosen(2));
    EXPECT_FALSE(pair.TakeChosen(-1));
    EXPECT_EQ(Data(pair.Chosen()), (std::vector<int>{7, 9}));
    EXPECT_EQ(Data(pair.Available()), (std::vector<int>{1, 2, 3, 4, 6, 8, 10}));
}

TEST_F(ListPairTest, SearchOffersMatchingRecordsTheChosenListLacks)
{
    pair.AttachSearch(10, [this](int slot, int column) { return Cell(slot, column); });
    Fill();
    pair.Chosen()->Append({"Ch3", 3});
    CListPair::DeleteByData(pair.Available(), 3);

    pair.SearchEdit()->setText(" CH1");  // trimmed, letter case ignored
    EXPECT_EQ(Data(pair.Available()), (std::vector<int>{1, 10}));
    pair.SearchEdit()->setText("");
    EXPECT_EQ(Data(pair.Available()), (std::vector<int>{1, 2, 4, 6, 7, 8, 9, 10}));

    // Clearing the box quietly keeps the list as it is.
    pair.SearchEdit()->setText("ch2");
    pair.ClearSearchText();
    EXPECT_EQ(pair.SearchEdit()->text(), "");
    EXPECT_EQ(Data(pair.Available()), (std::vector<int>{2}));
}

} // namespace
