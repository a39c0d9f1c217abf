// The sorted choice box: entries in the alphabetical order of their texts,
// whichever way they were added, with their item data.
#include "common/controls/ComboHelpers.h"
#include "common/controls/SortedCombo.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QStringList Texts(const QComboBox& combo)
{
    QStringList t;
    for (int i = 0; i < combo.count(); ++i)
        t << combo.itemText(i);
    return t;
}

} // namespace

TEST(SortedComboTest, AddSortedAndSortEntriesGiveTheAlphabeticalOrderCaseBlind)
{
    CSortedCombo added;
    for (const auto& [text, data] : std::vector<std::pair<QString, int>>{
             {"scan", 6}, {"Alarm", 9}, {"monitor", 2}, {"Backlight", 16}, {"alarm", 10}})
        added.AddSorted(text, data);
    EXPECT_EQ(Texts(added), (QStringList{"Alarm", "alarm", "Backlight", "monitor", "scan"}));
    EXPECT_EQ(ComboItemData(&added, 2), 16);

    CSortedCombo sorted;
    for (const auto& [text, data] : std::vector<std::pair<QString, int>>{
             {"scan", 6}, {"Alarm", 9}, {"monitor", 2}, {"Backlight", 16}, {"alarm", 10}})
        sorted.addItem(text, data);
    sorted.setCurrentIndex(2); // "monitor"
    sorted.SortEntries();
    EXPECT_EQ(Texts(sorted), Texts(added));
    EXPECT_EQ(ComboGetSelData(&sorted), 2); // the selection stays on its entry
    for (int i = 0; i < sorted.count(); ++i)
        EXPECT_EQ(ComboItemData(&sorted, i), ComboItemData(&added, i));
}
