// The MPT1327 flexible hunt channel page driven through its grid editors
// and buttons: the new configuration, Add and Delete with their channel
// ranges, the channel lists, and the texts each cell stores.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/QtCombox.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "pages/mpt/MptHuntFlexChFrm.h"
#include "pages/pdt/PdtFixture.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPageBase.h"

namespace {

using namespace pdt_test;
using Editor = CGridCellEditors::Editor;

TEST(MptFlexRules, StepsTonesAndChannelLists)
{
    struct Step { int index; const char* text; } steps[] = {{0, "5.00"}, {1, "6.25"}, {4, "10.00"}, {16, "25.00"}};
    for (const Step& s : steps) {
        EXPECT_EQ(MptFlexRules::StepText(s.index), QString::fromLatin1(s.text));
        EXPECT_EQ(MptFlexRules::StepIndex(QString::fromLatin1(s.text)), s.index);
    }
    const QString off = "Off";
    struct Tone { const char* typed; const char* kept; int stored; } tones[] = {
        {"94.8", "94.8", 948}, {"300", "254.1", 2541}, {"12", "67.0", 670}, {"abc", "67.0", 670}, {"Off", "Off", 0},
    };
    for (const Tone& t : tones) {
        const QString kept = MptFlexRules::ClampTone(QString::fromLatin1(t.typed), off);
        EXPECT_EQ(kept, QString::fromLatin1(t.kept)) << t.typed;
        EXPECT_EQ(MptFlexRules::ToneValue(kept, off), t.stored) << t.typed;
    }
    EXPECT_EQ(MptFlexRules::ChannelEntries(1020, 0, true), (QStringList{"1020", "1021", "1022", "1023"}));
    EXPECT_EQ(MptFlexRules::ChannelEntries(5, 7, false), (QStringList{"5", "6", "7"}));
    MPT_FLEX_CHANNEL_DATA r;
    EXPECT_FALSE(MptFlexRules::InitNewRecord(r, 2, 1023, 400000000));
    ASSERT_TRUE(MptFlexRules::InitNewRecord(r, 2, 57, 400000000));
    EXPECT_EQ(r.first_channel, 58);
    EXPECT_EQ(r.last_channel, 59);
    EXPECT_EQ(r.row_number, 2);
    EXPECT_EQ(r.tone, 670);
    EXPECT_EQ(r.unused, 0xFF);
}

class MptFlexPage : public ::testing::Test
{
protected:
    void Show()
    {
        page = std::make_unique<CMptHuntFlexChFrm>();
        page->resize(1100, 600);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }
    MPT_FLEX_CHANNEL_DATA* Table() { return config.md().m_MptWork.flexible_hunt; }
    QStringList Row(int row)
    {
        QStringList cells;
        for (int c = 1; c < CMptHuntFlexChFrm::kCols; ++c)
            cells << grid->TextMatrix(row, c);
        return cells;
    }
    void Add(int times = 1)
    {
        for (int k = 0; k < times; ++k)
            page->OnAdd();
    }
    void Delete(int row)
    {
        grid->SetRow(row);
        page->OnDelete();
    }
    void Choose(int row, int col, const QString& text)
    {
        page->OnGridClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), Editor::List);
        QComboBox* list = editors->ListEditor();
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    QStringList ListEntries(int row, int col)
    {
        page->OnGridClick(row, col);
        QStringList entries;
        for (int i = 0; i < editors->ListEditor()->count(); ++i)
            entries << editors->ListEditor()->itemText(i);
        editors->HideAll();
        return entries;
    }
    QString Wide() { return Text(TextId::TestModeWide); }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::unique_ptr<CMptHuntFlexChFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(MptFlexPage, NewConfigurationAndAdd)
{
    Show();
    ASSERT_EQ(grid->Rows(), 2);
    const QStringList first{"1", "3", "400.000000", "10.00", Wide(), "400.000000", "10.00", Wide(), "67.0"};
    EXPECT_EQ(Row(1), first);
    // A row ending at 57: Add gives 58 to 59 with the first row's defaults.
    Choose(1, 2, "57");
    EXPECT_EQ(Table()[0].last_channel, 57);
    Add();
    EXPECT_EQ(Row(2), (QStringList{"58", "59", "400.000000", "10.00", Wide(), "400.000000", "10.00", Wide(), "67.0"}));
    EXPECT_EQ(Table()[1].first_channel, 58);
    EXPECT_EQ(Table()[1].row_number, 2);
    // Up to 20 rows; the 21st is refused with the capacity.
    Add(18);
    EXPECT_EQ(grid->Rows(), 21);
    prompts.Clear();
    Add();
    EXPECT_EQ(grid->Rows(), 21);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::MptFlexTableFull).replace("%d", "20")});
    EXPECT_EQ(Table()[19].row_number, 20);
}

TEST_F(MptFlexPage, NoRangeFollows1023)
{
    Show();
    Choose(1, 2, "1023");
    prompts.Clear();
    Add();
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::MptFlexNoChannelLeft)});
    EXPECT_EQ(Table()[1].row_number, 0xFF);
}

TEST_F(MptFlexPage, DeleteRenumbersAndChainsTheRanges)
{
    Show();
    Add(4);  // 1-3, 4-5, 6-7, 8-9, 10-11
    Choose(2, 2, "6");  // row 2 now 4-6; row 3 shrinks to 7-7
    EXPECT_EQ(grid->TextMatrix(3, 1), "7");
    Delete(3);
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(3, 0), "3");
    EXPECT_EQ(grid->TextMatrix(3, 1), "7");  // row 2's last + 1
    EXPECT_EQ(grid->TextMatrix(3, 2), "9");
    Delete(1);
    EXPECT_EQ(grid->TextMatrix(1, 1), "1");
    EXPECT_EQ(grid->TextMatrix(1, 2), "6");
    Delete(3);  // the last row: the row above becomes current
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(Table()[0].first_channel, 1);
    EXPECT_EQ(Table()[1].first_channel, 7);
    EXPECT_EQ(Table()[2].row_number, 0xFF);
    // The only row left cannot be deleted.
    Delete(1);
    Delete(1);
    EXPECT_EQ(grid->Rows(), 2);
}

TEST_F(MptFlexPage, ChannelListsEndAtTheNextRangeOr1023)
{
    Show();
    Add(2);  // 1-3, 4-5, 6-7
    EXPECT_EQ(ListEntries(1, 2), (QStringList{"1", "2", "3", "4"}));
    const QStringList last = ListEntries(3, 2);
    EXPECT_EQ(last.first(), "6");
    EXPECT_EQ(last.last(), "1023");
    EXPECT_EQ(last.size(), 1018);
}

TEST_F(MptFlexPage, CellsStoreTonesFrequenciesAndSteps)
{
    Show();
    page->OnGridClick(1, 9);
    ASSERT_EQ(editors->OpenEditor(), Editor::Tone);
    editors->ToneEditor()->setEditText("94.8");
    Leave(editors->ToneEditor());
    EXPECT_EQ(Table()[0].tone, 948);
    page->OnGridClick(1, 6);
    ASSERT_EQ(editors->OpenEditor(), Editor::Text);
    editors->TextEditor()->clear();
    Leave(editors->TextEditor());
    EXPECT_EQ(Table()[0].frequency2, 0u);
    page->OnGridClick(1, 3);
    editors->TextEditor()->setText("410.000016");
    Leave(editors->TextEditor());
    EXPECT_EQ(Table()[0].frequency1, 410000020u);
    Choose(1, 4, "6.25");
    Choose(1, 7, "25.00");
    Choose(1, 5, Text(TextId::TestModeNarrow));
    EXPECT_EQ(Table()[0].step1, 1);
    EXPECT_EQ(Table()[0].step2, 16);
    EXPECT_EQ(Table()[0].flag1, 0);
    page.reset();
    Show();
    EXPECT_EQ(Row(1), (QStringList{"1", "3", "410.000020", "6.25", Text(TextId::TestModeNarrow), "0.000000", "25.00",
                                   Wide(), "94.8"}));
}

// A damaged table: its records in use are not at the front, their row
// numbers name other places, and some values have no cell text that gives
// them back (a step beyond the list, a choice other than 0/1, a frequency
// off the 10 Hz raster, a used unused byte).
void DamagedTable(MPT_FLEX_CHANNEL_DATA* table)
{
    std::memset(table, 0xFF, sizeof(MPT_FLEX_CHANNEL_DATA) * MptFlexRules::kRows);
    MPT_FLEX_CHANNEL_DATA& a = table[1];
    a = {10, 20, 400000005, 401000000, 200, 7, 4, 0, 670, 2, 0x12};
    MPT_FLEX_CHANNEL_DATA& b = table[3];
    b = {21, 30, 402000000, 0, 1, 1, 2, 1, 0, 9, 0xFF};
}

// The damaged table as every store writes it, a visit's included: the whole
// table 0xFF, then each row's record from its cells in grid order, numbered
// from 1 (a frequency in whole 10 Hz, a choice 0 or 1, the spare byte 0xFF).
std::vector<MPT_FLEX_CHANNEL_DATA> RepairedDamagedTable()
{
    std::vector<MPT_FLEX_CHANNEL_DATA> table(MptFlexRules::kRows);
    std::memset(table.data(), 0xFF, sizeof(MPT_FLEX_CHANNEL_DATA) * table.size());
    table[0] = {10, 20, 400000010, 401000000, 200, 1, 4, 0, 670, 1, 0xFF};
    table[1] = {21, 30, 402000000, 0, 1, 1, 2, 1, 0, 2, 0xFF};
    return table;
}

TEST_F(MptFlexPage, AVisitWritesADamagedTableAsItsRowsShowIt)
{
    DamagedTable(Table());
    const std::vector<MPT_FLEX_CHANNEL_DATA> expected = RepairedDamagedTable();
    g_bConfigModified = false;
    Show();
    // Each row shows the record in use itself, its frequency in whole 10 Hz.
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(Row(1).mid(0, 3), (QStringList{"10", "20", "400.000010"}));
    EXPECT_EQ(Row(2).mid(0, 2), (QStringList{"21", "30"}));
    for (int row = 1; row <= 2; ++row)
        for (int col = 2; col < CMptHuntFlexChFrm::kCols; ++col) {
            page->OnGridClick(row, col);
            if (QWidget* w = editors->EditorWidget(editors->OpenEditor()))
                Leave(w);
        }
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(0, std::memcmp(expected.data(), Table(), sizeof(MPT_FLEX_CHANNEL_DATA) * MptFlexRules::kRows));
    EXPECT_TRUE(g_bConfigModified);
    // The next visit finds nothing to write.
    page.reset();
    g_bConfigModified = false;
    Show();
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(0, std::memcmp(expected.data(), Table(), sizeof(MPT_FLEX_CHANNEL_DATA) * MptFlexRules::kRows));
    EXPECT_FALSE(g_bConfigModified);
}

// Every cell of a damaged table entered again as it shows (a list chosen
// again, a box typed again): no cell changes, and the table is written as
// its rows show it, as by a plain visit; a list without the cell's value
// opens without a choice.
TEST_F(MptFlexPage, EnteringEveryCellAgainWritesWhatTheRowsShow)
{
    DamagedTable(Table());
    const std::vector<MPT_FLEX_CHANNEL_DATA> expected = RepairedDamagedTable();
    Show();
    for (int row = 1; row <= 2; ++row)
        for (int col = 2; col < CMptHuntFlexChFrm::kCols; ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            const QString shown = grid->TextMatrix(row, col);
            page->OnGridClick(row, col);
            if (editors->OpenEditor() == Editor::List) {
                QComboBox* list = editors->ListEditor();
                if (list->currentIndex() >= 0)
                    emit list->activated(list->currentIndex());
                else
                    EXPECT_EQ(list->findText(shown), -1) << "a list that offers the cell's value shows none";
            } else if (editors->OpenEditor() == Editor::Text) {
                QLineEdit* edit = editors->TextEditor();
                edit->selectAll();
                edit->insert(shown);
            }
            EXPECT_TRUE(editors->CommitOpen());
            EXPECT_EQ(grid->TextMatrix(row, col), shown);
        }
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(0, std::memcmp(expected.data(), Table(), sizeof(MPT_FLEX_CHANNEL_DATA) * MptFlexRules::kRows));
}

TEST_F(MptFlexPage, AnEditPutsTheTableInOrderAndWritesEveryFieldAsItsCellShowsIt)
{
    DamagedTable(Table());
    std::vector<MPT_FLEX_CHANNEL_DATA> expected = RepairedDamagedTable();
    Show();
    Choose(2, 8, Text(TextId::TestModeNarrow));
    // The rows in grid order at the front, numbered 1 and 2; the second row's
    // choice as chosen.
    expected[1].flag2 = 0;
    EXPECT_EQ(0, std::memcmp(&expected[0], &Table()[0], sizeof expected[0]));
    EXPECT_EQ(0, std::memcmp(&expected[1], &Table()[1], sizeof expected[1]));
    for (int k = 2; k < MptFlexRules::kRows; ++k)
        EXPECT_EQ(Table()[k].row_number, 0xFF) << k;
}

} // namespace
