// The flexible channels page driven through its grid: the record a new Tier
// III configuration holds, Add and Delete with their positions and limits,
// the cell rules (also with a decimal comma) and the table the page stores.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

#include "common/Globals.h"
#include "common/UfApp.h"
#include "common/controls/SubEdit.h"
#include "common/controls/MSHFlexGrid.h"
#include "pages/base/GridCellEditors.h"
#include "pages/pdt/PdtScanFlexChFrm.h"
#include "support/ScopedEnv.h"
#include "PdtFixture.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
using Page = CPdtScanFlexChFrm;
using Editor = CGridCellEditors::Editor;

// CheckCell returns the text a cell keeps, given the typed text, the old one and the channel
// numbers of the other rows. Column 1 takes 1..3360 without duplicates, so 2 is refused here and
// the old 5 stays. Column 5 lowers 5000 to 4095, column 6 pads 7 to 007 and refuses 0 or an empty
// text, and column 7 takes the name as typed.
TEST(FlexChRules, CellTexts)
{
    const std::vector<int> others = {1, 2, 4};
    struct Case
    {
        int col;
        const char *typed, *old, *kept;
    } cases[] = {
        {1, "3", "5", "3"},       {1, "2", "5", "5"},       {1, "0", "5", "5"},     {1, "3361", "5", "5"},
        {1, "3360", "5", "3360"}, {1, "x", "5", "5"},       {5, "5000", "7", "4095"}, {5, "4095", "7", "4095"},
        {5, "12", "7", "12"},     {6, "0", "005", "005"},   {6, "7", "005", "007"}, {6, "", "012", "012"},
        {7, "name", "old", "name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlexChRules::CheckCell(c.col, QString::fromLatin1(c.typed), QString::fromLatin1(c.old), others),
                  QString::fromLatin1(c.kept))
            << c.col << " " << c.typed;
}

// The tests prepare records directly in the table, open a page over them, and compare the grid or
// the table bytes afterwards. The page is released before the configuration, both in Open and in
// TearDown.
class PdtFlexPage : public ::testing::Test
{
protected:
    void Open(std::uint8_t subType = 50)
    {
        page.reset();
        config.reset();
        config = std::make_unique<PdtConfig>(subType);
        Reopen();
    }
    // The old page is dropped without StoreControls. Records written by Put while it was open
    // therefore survive, but typing that was not stored is lost. The grid and editor pointers must
    // be taken anew, as the old ones went with the page.
    void Reopen()
    {
        page.reset();
        page = std::make_unique<Page>();
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override
    {
        page.reset();
        config.reset();
    }
    // Typed into a cell's edit, then the edit is left.
    void Type(int row, int col, const QString& text)
    {
        page->OnGridClick(row, col);
        // A failure here ends only this helper, not the test that called it.
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        // Clearing first matters for the empty cases: no key is clicked then, and the cell is left
        // with an empty edit.
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        Leave(edit);
    }
    QString Cell(int row, int col) { return grid->TextMatrix(row, col); }
    PDT_FLEX_CHANNEL_DATA* Table() { return config->md().m_PdtScanSettings.flexible_channels; }
    // Writes a record at a place counted from 1, so position - 1 is the table index. Put(2, 9)
    // fills index 1 with channel 9, value 2 and a Tx frequency of 410112500 Hz.
    void Put(int position, int channel)
    {
        PDT_FLEX_CHANNEL_DATA& r = Table()[position - 1];
        std::memset(&r, 0xFF, sizeof r);
        r.slot_number = static_cast<std::uint16_t>(channel);
        r.value = static_cast<std::uint16_t>(position);
        // Type 1 differs from the type 0 that Add gives a new record.
        r.selection = 1;
        r.tx_frequency = 410000000u + 12500u * static_cast<std::uint32_t>(channel);
        r.rx_frequency = 400000000u + 12500u * static_cast<std::uint32_t>(channel);
        r.number1 = static_cast<std::uint16_t>(channel);
        r.number2 = static_cast<std::uint16_t>(channel);
        // The name is empty: its first unit is the end mark and the units after it keep 0xFF.
        r.name[0] = 0;
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<PdtConfig> config;
    std::unique_ptr<Page> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(PdtFlexPage, NewTierThreeConfigurationListsOneRecord)
{
    Open();
    // The page opened before this may have used another locale, so it is built again to show its
    // numbers with a decimal point.
    ScopedEnv plain("LC_ALL", "C");
    Reopen();
    EXPECT_EQ(page->ListedCount(), 1);
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(Cell(1, 1), "1");
    // Here channel 1 lies two steps of 12.5 kHz above 410 MHz. Column 2 is the Tx frequency and
    // column 3 the Rx frequency, 10 MHz lower.
    EXPECT_EQ(Cell(1, 2), "410.025000");
    EXPECT_EQ(Cell(1, 3), "400.025000");
    EXPECT_EQ(Cell(1, 4), Text(TextId::PdtFlexType0));
    EXPECT_EQ(Cell(1, 5), "1");
    EXPECT_EQ(Cell(1, 6), "001");
    EXPECT_EQ(Cell(1, 7), "");
    EXPECT_EQ(Cell(1, Page::kIndexCol), "1");
    // Stored again unchanged.
    std::vector<std::uint8_t> before(sizeof(PDT_FLEX_CHANNEL_DATA) * 200);
    std::memcpy(before.data(), Table(), before.size());
    // Storing an untouched page must give back the same bytes in the whole table of 200 records,
    // free ones included.
    page->StoreControls();
    EXPECT_EQ(std::memcmp(before.data(), Table(), before.size()), 0);
}

TEST_F(PdtFlexPage, AddTakesTheFirstFreePositionInItsPlaceAndSelectsTheLastRow)
{
    Open();
    // 0xFF marks a free place, so this also removes the record the new configuration came with.
    // The three Put calls then leave a gap at place 3.
    std::memset(Table(), 0xFF, sizeof(PDT_FLEX_CHANNEL_DATA) * 200);
    Put(1, 1);
    Put(2, 2);
    Put(4, 4);
    Reopen();
    ASSERT_EQ(page->ListedCount(), 3);
    page->OnAdd();
    EXPECT_EQ(page->ListedCount(), 4);
    ASSERT_EQ(grid->Rows(), 5);
    // The new row appears between records 2 and 4, in table order, while the selection goes to the
    // last row and not to the new one.
    EXPECT_EQ(Cell(3, Page::kIndexCol), "3");
    EXPECT_EQ(Cell(3, 1), "3");
    EXPECT_EQ(Cell(4, Page::kIndexCol), "4");
    EXPECT_EQ(grid->Row(), 4);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(Cell(r, 0), QString::number(r));
    // The new record is in the table at once.
    const PDT_FLEX_CHANNEL_DATA& added = Table()[2];
    EXPECT_EQ(added.slot_number, 3);
    EXPECT_EQ(added.value, 3);
    // The new channel 3 lies four steps above the base: 410 MHz + 4 x 12.5 kHz = 410.05 MHz, in
    // line with channel 1 at two steps.
    EXPECT_EQ(added.tx_frequency, 410000000u + 12500u * 4);
    EXPECT_EQ(added.rx_frequency, 400000000u + 12500u * 4);
    EXPECT_EQ(added.selection, 0);
    EXPECT_EQ(added.number1, 3);
    EXPECT_EQ(added.number2, 3);
    EXPECT_EQ(added.name[0], 0);
}

TEST_F(PdtFlexPage, AddStopsAtTwoHundredAndDeleteKeepsTheLastRecord)
{
    Open();
    // 199 records leave exactly one free place, so the first Add succeeds and the second finds the
    // table full.
    for (int p = 1; p <= 199; ++p)
        Put(p, p);
    Reopen();
    page->OnAdd();
    EXPECT_EQ(page->ListedCount(), 200);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    // The copy shows that the refused Add leaves the table bytes alone, not just the number of
    // rows.
    std::vector<std::uint8_t> full(sizeof(PDT_FLEX_CHANNEL_DATA) * 200);
    std::memcpy(full.data(), Table(), full.size());
    page->OnAdd();
    EXPECT_EQ(page->ListedCount(), 200);
    EXPECT_EQ(grid->Rows(), 201);
    const QString message = Text(TextId::PdtRecordsFull).replace("%d", "200");
    EXPECT_EQ(prompts.MessageTexts(), QStringList{message});
    EXPECT_TRUE(message.contains("200"));
    EXPECT_EQ(std::memcmp(full.data(), Table(), full.size()), 0);

    // Deleting the last row clears its record and makes the new last row current.
    grid->SetRow(200);
    page->OnDelete();
    EXPECT_EQ(page->ListedCount(), 199);
    EXPECT_EQ(grid->Row(), 199);
    EXPECT_TRUE(AllFF(Table()[199]));

    // Down to one record, Delete does nothing.
    Open();
    // A new configuration lists a single record, so this row is both the first and the last one.
    grid->SetRow(1);
    page->OnDelete();
    EXPECT_EQ(page->ListedCount(), 1);
    EXPECT_EQ(Table()[0].slot_number, 1);
}

TEST_F(PdtFlexPage, CellRulesAndTheStoredRecord)
{
    Open();
    // A second record with channel 9 is needed for the first case, where 9 is refused as a
    // duplicate.
    Put(2, 9);
    Reopen();
    ScopedEnv plain("LC_ALL", "C");
    struct Case
    {
        int col;
        const char *typed, *shown;
    } cases[] = {
        {1, "9", "1"},    {1, "0", "1"},         {1, "3361", "1"},      {1, "12", "12"},
        {5, "5000", "4095"}, {6, "0", "001"},    {6, "7", "007"},       {7, "Sixteen chars.16", "Sixteen chars.16"},
        {2, "", "400.000000"}, {2, "480", "470.000000"}, {2, "399", "400.000000"}, {2, "455.123456", "455.123460"},
        {3, "", ""},
    };
    // The cases run in order on the same row, each starting from the text the one before left. A
    // Tx frequency is held to 400..470 and rounded to 10 Hz, so 455.123456 becomes 455.123460, and
    // an empty one becomes 400. An empty Rx cell stays empty.
    for (const Case& c : cases) {
        Type(1, c.col, QString::fromLatin1(c.typed));
        EXPECT_EQ(Cell(1, c.col), QString::fromLatin1(c.shown)) << c.col << " " << c.typed;
    }
    page->OnGridClick(1, 4);
    ASSERT_EQ(editors->OpenEditor(), Editor::List);
    QComboBox* list = editors->ListEditor();
    list->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, the signal of a choice made by the user, so it is
    // sent by hand.
    emit list->activated(2);
    EXPECT_EQ(Cell(1, 4), Text(TextId::PdtFlexType2));

    page->StoreControls();
    const PDT_FLEX_CHANNEL_DATA& r = Table()[0];
    EXPECT_EQ(r.slot_number, 12);
    EXPECT_EQ(r.tx_frequency, 455123460u);
    // An empty Rx cell is stored as 0 Hz, not as the 0xFF bytes of a free record.
    EXPECT_EQ(r.rx_frequency, 0u);
    EXPECT_EQ(r.selection, 2);
    EXPECT_EQ(r.number1, 4095);
    EXPECT_EQ(r.number2, 7);
    EXPECT_EQ(FieldText(r.name), u"Sixteen chars.16");
    EXPECT_EQ(r.value, 1);
    // The edits went to row 1, so record 2 must keep its channel and its index.
    EXPECT_EQ(Table()[1].slot_number, 9);
    EXPECT_EQ(Table()[1].value, 2);
}

// A visit writes the whole table from the grid: a record the grid does not
// list (channel number 0, an index outside 1..200) is cleared, and a listed
// record holds what its row shows: a type no text names (shown as type 0)
// is stored as 0, the unused bytes and the name's units after its end 0xFF;
// a frequency that is no multiple of 10 Hz is stored as shown, whole Hz.
// The first visit sets the modified flag, a second finds nothing to write.
TEST_F(PdtFlexPage, AVisitWritesTheTableAsTheGridShowsIt)
{
    // A visit opens the type list and the Tx edit of row 2 and leaves both without a change. Row 2
    // shows the record at place 4, since places 2 and 3 are not listed. Opening and leaving a cell
    // must not alter the record by itself.
    const auto visit = [this] {
        Reopen();
        page->PageActivated();
        page->OnGridClick(2, 4);
        Leave(editors->ListEditor());
        page->OnGridClick(2, 2);
        Leave(editors->TextEditor());
        page->PageDeactivated();
        page->PageClosing();
    };
    for (std::uint8_t subType : {std::uint8_t{50}, std::uint8_t{18}}) {
        SCOPED_TRACE(subType);
        Open(subType);
        Put(2, 5);
        Put(3, 6);
        Put(4, 7);
        Table()[1].slot_number = 0;     // not listed
        Table()[2].value = 201;         // not listed
        PDT_FLEX_CHANNEL_DATA& odd = Table()[3];
        odd.tx_frequency = 410012345u;  // not a multiple of 10 Hz
        odd.selection = 7;              // shown as type 0
        odd.unused1 = 0x12;
        odd.unused2 = 0x3456;
        odd.name[5] = u'x';             // after the end mark
        // The expected table starts as a copy of the prepared one. Only the differences a visit
        // should make are then entered, so the comparison covers the untouched records too.
        std::vector<PDT_FLEX_CHANNEL_DATA> expected(Table(), Table() + 200);
        // Starting at index 1, this clears two records, the unlisted places 2 and 3.
        std::memset(&expected[1], 0xFF, 2 * sizeof(PDT_FLEX_CHANNEL_DATA));
        expected[3].selection = 0;
        expected[3].unused1 = 0xFF;
        expected[3].unused2 = 0xFFFF;
        // The first unit is the end mark and stays; the rest becomes 0xFFFF, which also removes
        // the x at unit 5.
        std::fill(std::begin(expected[3].name) + 1, std::end(expected[3].name), u'\xFFFF');
        g_bConfigModified = false;
        visit();
        EXPECT_EQ(page->ListedCount(), 2);
        EXPECT_EQ(Cell(2, 4), Text(TextId::PdtFlexType0));
        EXPECT_EQ(std::memcmp(expected.data(), Table(), sizeof(PDT_FLEX_CHANNEL_DATA) * 200), 0);
        // Leaving the edit without typing keeps the exact value. Rounding to 10 Hz would have made
        // it 410012350.
        EXPECT_EQ(Table()[3].tx_frequency, 410012345u);
        EXPECT_EQ(Table()[3].selection, 0);
        EXPECT_TRUE(g_bConfigModified);
        g_bConfigModified = false;
        // The table now has the form the page writes, so this visit must leave the bytes and the
        // flag as they are.
        visit();
        EXPECT_EQ(std::memcmp(expected.data(), Table(), sizeof(PDT_FLEX_CHANNEL_DATA) * 200), 0);
        EXPECT_FALSE(g_bConfigModified);
    }
    Reopen();
    // An edit to row 2 must reach place 4, not place 2, which was cleared by the visits.
    Type(2, 5, "33");
    page->StoreControls();
    EXPECT_EQ(Table()[3].number1, 33);
    EXPECT_EQ(Table()[3].selection, 0);
    EXPECT_EQ(Table()[3].unused1, 0xFF);
    EXPECT_EQ(Table()[1].slot_number, 0xFFFF);
    EXPECT_EQ(Table()[2].value, 0xFFFF);
}

TEST_F(PdtFlexPage, ARowShowsAndWritesTheRecordOfItsPlace)
{
    // A table from elsewhere: the records at places 2 and 3 both say they
    // are index 3.
    Open();
    // The page is closed before the table is prepared, so it holds no older rows while the two
    // records get the same index.
    page.reset();
    Put(2, 5);
    Put(3, 6);
    Table()[1].value = 3;
    // A copy by value, taken before the page opens, to compare place 3 with afterwards.
    const PDT_FLEX_CHANNEL_DATA third = Table()[2];
    Reopen();
    ASSERT_EQ(page->ListedCount(), 3);
    EXPECT_EQ(Cell(2, 1), "5");
    EXPECT_EQ(Cell(3, 1), "6");
    Type(2, 5, "33");
    page->StoreControls();
    EXPECT_EQ(Table()[1].slot_number, 5);
    EXPECT_EQ(Table()[1].number1, 33);
    // The index is set to the record's own place when it is stored. Writing by the stored index of
    // 3 would have put the 33 into the wrong record.
    EXPECT_EQ(Table()[1].value, 2);
    EXPECT_EQ(std::memcmp(&Table()[2], &third, sizeof third), 0) << "place 3 was written";
}

TEST_F(PdtFlexPage, FrequenciesUnderADecimalComma)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    ScopedEnv user("LC_ALL", comma);
    struct CommaSeparator
    {
        // The saved separator is initialised before the constructor body sets the comma, so the
        // destructor brings back the earlier one even when a check ends the test early.
        char16_t saved = g_UfApp.ToneDecimalSeparator();
        CommaSeparator() { g_UfApp.SetToneDecimalSeparator(u','); }
        ~CommaSeparator() { g_UfApp.SetToneDecimalSeparator(saved); }
    } separator;
    Open();
    EXPECT_EQ(Cell(1, 2), "410,025000");
    EXPECT_EQ(Cell(1, 3), "400,025000");
    // The comma is read as the decimal sign, and the cell shows the value again with six decimals.
    // The band limit holds here too: 480 becomes 470.
    Type(1, 2, "455,5");
    EXPECT_EQ(Cell(1, 2), "455,500000");
    Type(1, 3, "480");
    EXPECT_EQ(Cell(1, 3), "470,000000");
    page->StoreControls();
    EXPECT_EQ(Table()[0].tx_frequency, 455500000u);
    EXPECT_EQ(Table()[0].rx_frequency, 470000000u);
}

} // namespace
