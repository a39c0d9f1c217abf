// The quick-switch control channels page, opened by its command: 32 empty
// rows at program start with the memory-only notice, the column rules
// driven through the grid's edit, the bytes stored, and the table kept
// across New and Open within the run.
#include <gtest/gtest.h>
#include "common/PageCommandIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <memory>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/PageCatalog.h"
#include "pages/pdt/PdtScanQuickExchCtrlCh.h"
#include "shell/PageRegistry.h"
#include "support/TempDir.h"
#include "PdtFixture.h"
#include "common/TextIdsPageBase.h"

namespace {

using namespace pdt_test;
using Page = CPdtScanQuickExchCtrlCh;
using Editor = CGridCellEditors::Editor;
using Cells = QuickSwitchRules::ROW_CELLS;

// Commit is called on its own, without a page. An empty row takes a typed channel number into all
// four cells, the code padded to three digits: 7 gives 7, 007, 7, 7. Once the row is filled, a new
// channel number changes its own cell only, and an emptied one clears the row. An emptied code is
// ignored, and codes are clamped to 1..999. A value outside 1..4095 is not clamped: the old one
// stays.
TEST(QuickSwitchRules, TypedCells)
{
    const Cells empty{};
    const Cells seven{"7", "007", "7", "7"};
    struct Case
    {
        Cells before;
        int col;
        const char* typed;
        Cells after;
    } cases[] = {
        {empty, 1, "7", seven},
        {empty, 1, "5000", {"3200", "3200", "3200", "3200"}},
        {empty, 1, "0", {"1", "001", "1", "1"}},
        {seven, 1, "9", {"9", "007", "7", "7"}},
        {seven, 1, "", empty},
        {seven, 2, "", seven},
        {seven, 2, "0", {"7", "001", "7", "7"}},
        {seven, 2, "1000", {"7", "999", "7", "7"}},
        {seven, 3, "4096", {"7", "007", "7", "7"}},
        {seven, 3, "0", {"7", "007", "7", "7"}},
        {seven, 3, "4095", {"7", "007", "4095", "7"}},
        {seven, 4, "Alpha", {"7", "007", "7", "Alpha"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuickSwitchRules::Commit(c.before, c.col, QString::fromLatin1(c.typed)), c.after)
            << c.col << " " << c.typed;
}

TEST(QuickSwitchRules, ShownRecords)
{
    PDT_QUICK_SWITCH_CHANNEL_DATA r;
    // All bits set is the empty record, so zeroed memory would not do as a blank row here.
    std::memset(&r, 0xFF, sizeof r);
    EXPECT_EQ(QuickSwitchRules::Show(r), Cells{});
    r.channel_number = 12;
    // Fields still holding 0xFF stay blank even though the row has a channel number.
    EXPECT_EQ(QuickSwitchRules::Show(r), (Cells{"12", "", "", ""}));
    r.code = 5;
    r.value = 5000;
    r.name[0] = 0;
    // A value above 4095 and a name of no characters both fall back to the channel number, so 5000
    // shows as 12.
    EXPECT_EQ(QuickSwitchRules::Show(r), (Cells{"12", "005", "12", "12"}));
    r.value = 300;
    r.name[0] = u'A';
    // The terminator is needed because the units behind it still hold 0xFFFF from the fill.
    r.name[1] = 0;
    EXPECT_EQ(QuickSwitchRules::Show(r), (Cells{"12", "005", "300", "A"}));
}

// The page is made through the registry by its command id, as PAGE_OPEN_DATA's factory offers it.
// grid and editors belong to the page and are only valid until the next Reopen.
class PdtQuickSwitchPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPageRegistry::Instance().Register(kPdtPageLibrary);
        Reopen();
    }
    void Reopen()
    {
        // The old page goes first while config stays, so the new page can only show what the
        // configuration holds.
        page.reset();
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(ID_PAGE_PDT_QUICK_SWITCH);
        ASSERT_TRUE(open.factory);
        page.reset(dynamic_cast<Page*>(open.factory()));
        ASSERT_NE(page, nullptr);
        page->resize(700, 700);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }
    // The row must already have a channel number when col is 2 to 4, since a click on an empty row
    // opens column 1 instead. A failed ASSERT leaves only this helper, and the calling test runs
    // on.
    void Type(int row, int col, const QString& text)
    {
        page->OnGridClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        Leave(edit);
    }
    Cells Row(int r)
    {
        return {grid->TextMatrix(r, 1), grid->TextMatrix(r, 2), grid->TextMatrix(r, 3), grid->TextMatrix(r, 4)};
    }
    PDT_QUICK_SWITCH_CHANNEL_DATA* Table() { return config.md().m_PdtDialTables.quick_switch_channels; }
    // k counts from 1 like the grid rows, while Table() counts from 0: Bytes(2) is Table()[1].
    const std::uint8_t* Bytes(int k) { return reinterpret_cast<const std::uint8_t*>(&Table()[k - 1]); }

    LanguageScope language;
    PdtConfig config;
    std::unique_ptr<Page> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(PdtQuickSwitchPage, ProgramStartShowsThirtyTwoEmptyRowsAndTheNotice)
{
    // Row 0 is the heading, so 32 channels need 33 rows.
    EXPECT_EQ(grid->Rows(), 33);
    for (int r = 1; r <= 32; ++r) {
        EXPECT_EQ(grid->TextMatrix(r, 0), QString::number(r));
        EXPECT_EQ(Row(r), Cells{}) << r;
    }
    auto* notice = page->findChild<QLabel*>(PageHelpers::kMemoryOnlyNoticeName);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), Text(TextId::MemoryOnlyNotice));
    EXPECT_FALSE(notice->text().isEmpty());
}

TEST_F(PdtQuickSwitchPage, TypedRowsAndTheBytesStored)
{
    // A click on any column of an empty row edits its channel number.
    page->OnGridClick(3, 4);
    EXPECT_EQ(editors->Col(), 1);
    editors->HideAll();

    Type(1, 1, "7");
    EXPECT_EQ(Row(1), (Cells{"7", "007", "7", "7"}));
    Type(2, 1, "5000");
    EXPECT_EQ(Row(2), (Cells{"3200", "3200", "3200", "3200"}));
    Type(2, 2, "0");
    Type(2, 3, "4096");
    Type(2, 4, "ABCDE");
    // The code 0 was raised to 001, the value 4096 was refused and left 3200, and the name was
    // taken as typed.
    EXPECT_EQ(Row(2), (Cells{"3200", "001", "3200", "ABCDE"}));
    Type(3, 1, "9");
    Type(3, 1, "");
    EXPECT_EQ(Row(3), Cells{});
    // Bytes 16-47 of a record are its own.
    Table()[0].unused[5] = 0x42;
    page->StoreControls();

    const PDT_QUICK_SWITCH_CHANNEL_DATA& one = Table()[0];
    EXPECT_EQ(one.channel_number, 7);
    EXPECT_EQ(one.code, 7);
    EXPECT_EQ(one.value, 7);
    EXPECT_EQ(one.name[0], u'7');
    EXPECT_EQ(one.name[1], 0);
    EXPECT_EQ(one.unused[5], 0x42);
    const PDT_QUICK_SWITCH_CHANNEL_DATA& two = Table()[1];
    EXPECT_EQ(two.code, 1);
    EXPECT_EQ(two.value, 3200);
    EXPECT_EQ(FieldText(two.name), u"ABCDE");
    // The terminator of a five-unit name lies on bytes 16-17.
    EXPECT_EQ(Bytes(2)[16], 0);
    EXPECT_EQ(Bytes(2)[17], 0);
    // The row that was filled and cleared again is stored as 0xFF, the same form an empty record
    // has at program start.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Bytes(3)[i], 0xFF) << i;
}

TEST_F(PdtQuickSwitchPage, ValuesLastTheRunButNeverReachTheFile)
{
    Type(4, 1, "12");
    page->PageClosing();
    // A new configuration keeps the table; the page shows it again.
    config.md().SetDefaults();
    Reopen();
    EXPECT_EQ(Row(4), (Cells{"12", "012", "12", "12"}));

    // Open: a file saved now and loaded again brings the same rows back,
    // and the file does not depend on them.
    TempDir dir("quickswitch");
    const std::u16string first = (dir / "a.dat").u16string();
    const std::u16string second = (dir / "b.dat").u16string();
    ASSERT_TRUE(config.md().SaveFile(first));
    // Changed after the first save: if LoadFile restored the table from that file, this 99 would
    // be gone afterwards.
    Table()[4].channel_number = 99;
    ASSERT_TRUE(config.md().SaveFile(second));
    ASSERT_TRUE(config.md().LoadFile(first));
    EXPECT_EQ(Table()[3].channel_number, 12);
    EXPECT_EQ(Table()[4].channel_number, 99);
    Reopen();
    EXPECT_EQ(Row(4), (Cells{"12", "012", "12", "12"}));
    EXPECT_EQ(Row(5).front(), "99");
}

} // namespace
