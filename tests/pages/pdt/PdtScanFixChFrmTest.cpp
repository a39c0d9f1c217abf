// The fixed control channels page driven through its controls: the defaults
// of a new configuration, the raster frequencies on both families (also
// under a decimal comma), the typed bases, the record operations, the cell
// checks, the header value refused outside 0..1, and the extra records a
// store keeps after an emptied row.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>

#include "common/controls/MSHFlexGrid.h"
#include "common/UfApp.h"
#include "common/controls/SubEdit.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/pdt/PdtScanFixChFrm.h"
#include "support/FormChecks.h"
#include "support/ScopedEnv.h"
#include "PdtFixture.h"

namespace {

using namespace pdt_test;
using Page = CPdtScanFixChFrm;
using Editor = CGridCellEditors::Editor;
namespace G = PdtFixChGrid;

// The user's locale with a decimal comma, as the program reads it at start.
class CommaScope
{
public:
    // Members are initialised in declaration order, so LC_ALL is set first and the old separator
    // is read before the body replaces it. Both are switched because the page's texts depend on
    // the separator held in g_UfApp as well as on the environment. A page must be opened inside
    // the scope to be formatted with the comma.
    explicit CommaScope(const char* locale) : m_env("LC_ALL", locale), m_old(g_UfApp.ToneDecimalSeparator())
    {
        g_UfApp.SetToneDecimalSeparator(u',');
    }
    ~CommaScope() { g_UfApp.SetToneDecimalSeparator(m_old); }

private:
    ScopedEnv m_env;
    char16_t m_old;
};

// Each test works on one configuration and one page over it. Reopen replaces the page and keeps
// the configuration, while Open replaces both. The grids belong to the page, so their pointers are
// good only until the next of these calls.
class PdtScanFixChPage : public ::testing::Test
{
protected:
    // A configuration of the sub-type in the band minMhz..maxMhz.
    void Open(std::uint8_t subType = 18, double minMhz = 400, double maxMhz = 470)
    {
        // The page goes before the configuration it shows, as in TearDown. Its controls are not
        // stored here, so edits to the old configuration are dropped.
        page.reset();
        config.reset();
        config = std::make_unique<PdtConfig>(subType);
        // The band has to be in place before SetDefaults, because the default bases come from it:
        // 400 gives 410 MHz for Rx and 400 MHz for Tx, 136 gives 146 and 136.
        g_dRadioMinRxFreq = minMhz;
        g_dRadioMaxRxFreq = maxMhz;
        config->md().SetDefaults();
        Reopen();
    }
    void Reopen()
    {
        // An open page is stored first, so typed values survive the change of page. A test that
        // writes to the tables directly must reset the page beforehand, or this store would put
        // the old control contents over its records.
        if (page)
            page->StoreControls();
        page.reset();
        page = std::make_unique<Page>();
        page->resize(900, 800);
        page->show();
        page->InitialUpdate();
        upper = page->UpperGrid();
        lower = page->LowerGrid();
    }
    void TearDown() override
    {
        page.reset();
        config.reset();
    }
    QLineEdit* Edit(int id) { return Form::Ctl<QLineEdit>(page.get(), id); }
    // setText does not emit editingFinished, so the signal is sent by hand to run the page's
    // check. setText still cuts the text to the edit's maximum length.
    void TypeField(int id, const QString& text)
    {
        Edit(id)->setText(text);
        emit Edit(id)->editingFinished();
    }
    // Types into a cell of a grid through its in-place edit and leaves it.
    void TypeCell(bool upperGrid, int row, int col, const QString& text)
    {
        CGridCellEditors* editors = upperGrid ? page->UpperEditors() : page->LowerEditors();
        if (upperGrid)
            page->OnUpperClick(row, col);
        else
            page->OnLowerClick(row, col);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        // The old text is removed first because key clicks would otherwise add to it. With an
        // empty text this leaves the cell empty, which is how the tests clear a name or a channel.
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        Leave(edit);
    }
    QString Up(int row, int col) { return upper->TextMatrix(row, col); }
    QString Low(int row, int col) { return lower->TextMatrix(row, col); }
    // The reference points into the current configuration. It stays valid while the page is
    // closed, but not across Open.
    PDT_SCAN_SETTINGS_DATA& S() { return config->md().m_PdtScanSettings; }
    PDT_FIXED_CHANNEL_TABLE& Table() { return S().fixed_channels; }
    void AddRecords(int total)
    {
        // Row 0 holds the headings, so Rows() - 1 is the number of records. The total must not
        // exceed 200: beyond that OnAdd adds no row and the loop would not end.
        while (upper->Rows() - 1 < total)
            page->OnAdd();
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    ScopedEnv plainNumbers{"LC_ALL", "C"};
    std::unique_ptr<PdtConfig> config;
    std::unique_ptr<Page> page;
    CMSHFlexGrid* upper = nullptr;
    CMSHFlexGrid* lower = nullptr;
};

TEST_F(PdtScanFixChPage, NewConfigurationInTheFourHundredBand)
{
    Open();
    EXPECT_EQ(Edit(Page::kIdRxBase)->text(), "410.000000");
    EXPECT_EQ(Edit(Page::kIdTxBase)->text(), "400.000000");
    EXPECT_EQ(Edit(Page::kIdFirstChannel)->text(), "1");
    EXPECT_EQ(Edit(Page::kIdLastChannel)->text(), "1023");
    ASSERT_EQ(upper->Rows(), 2);
    // A channel lies its number times 12.5 kHz above the base: channel 1 gives 410 + 0.0125 MHz,
    // and extra channel 998 gives 410 + 12.475 = 422.475 MHz.
    EXPECT_EQ(Up(1, G::kColChannel), "1");
    EXPECT_EQ(Up(1, G::kColRx), "410.012500");
    EXPECT_EQ(Up(1, G::kColTx), "400.012500");
    EXPECT_EQ(Up(1, G::kColCode), "001");
    EXPECT_EQ(Up(1, G::kColRecord), "1");
    // The lower grid has a row for each of its ten places, used or not, below the heading. The
    // upper grid lists just the records in use.
    ASSERT_EQ(lower->Rows(), 11);
    EXPECT_EQ(Low(1, G::kColChannel), "998");
    EXPECT_EQ(Low(1, G::kColRx), "422.475000");
    EXPECT_EQ(Low(1, G::kColTx), "412.475000");
    EXPECT_EQ(Low(1, G::kColName), "998");
    EXPECT_TRUE(Low(2, G::kColChannel).isEmpty());
    // The page's header rows pass the shared form checks.
    for (const IFormPage::Bound& b : page->PageForms())
        EXPECT_EQ(form_checks::CheckFormRoundTrip(*b.form, b.record), "");
}

TEST_F(PdtScanFixChPage, RasterOnBothFamiliesAndUnderADecimalComma)
{
    Open(18, 136, 174);
    EXPECT_EQ(Edit(Page::kIdRxBase)->text(), "146.000000");
    // 3360 is the highest number the cell accepts. 3360 x 12.5 kHz is 42 MHz, so the result is 188
    // MHz: a computed frequency is not held to the band's upper end of 174.
    TypeCell(true, 1, G::kColChannel, "3360");
    EXPECT_EQ(Up(1, G::kColRx), "188.000000");
    TypeCell(true, 1, G::kColChannel, "1");
    EXPECT_EQ(Up(1, G::kColRx), "146.012500");
    EXPECT_EQ(Up(1, G::kColTx), "136.012500");

    // Tier III with the same stored base shows channel 1's frequency as base.
    Open(50, 136, 174);
    // The stored base is the same for both families and only its display moves up by one step of
    // 12.5 kHz. Channel 1 therefore still gets 146.0125 MHz.
    EXPECT_EQ(Table().header.rx_start, 146000000u);
    EXPECT_EQ(Edit(Page::kIdRxBase)->text(), "146.012500");
    TypeCell(true, 1, G::kColChannel, "1");
    EXPECT_EQ(Up(1, G::kColRx), "146.012500");
    page->StoreControls();
    // Storing has to take the displayed step off again. Otherwise the base would climb by 12.5 kHz
    // with each store.
    EXPECT_EQ(Table().header.rx_start, 146000000u);
    // isVisibleTo asks whether the control would show if the page did, so the result does not
    // depend on the state of the window.
    EXPECT_FALSE(lower->isVisibleTo(page.get()));
    EXPECT_FALSE(Edit(Page::kIdHeaderValue)->isVisibleTo(page.get()));

    const char* comma = FindCommaLocaleName();
    // The checks above have already run at this point, so a missing locale skips just the comma
    // part.
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    CommaScope de(comma);
    Open(18, 136, 174);
    EXPECT_EQ(Edit(Page::kIdRxBase)->text(), "146,000000");
    TypeCell(true, 1, G::kColChannel, "1");
    EXPECT_EQ(Up(1, G::kColRx), "146,012500");
    page->StoreControls();
    EXPECT_EQ(Table().rows[0].rx_frequency, 146012500u);
}

TEST_F(PdtScanFixChPage, TypedBasesAreRoundedAndKeptNearTheBand)
{
    // The edit holds 10 characters: the last digit typed is cut off; the
    // box then shows the base as stored, to 10 Hz.
    struct Case { const char* typed; const char* shown; std::uint32_t stored; } cases[] = {
        {"146.0123456", "146.012350", 146012350}, {"146.0000049", "146.000000", 146000000},
        {"190", "174.000000", 174000000},         {"120", "136.000000", 136000000},
        {"180", "180.000000", 180000000},         {"130", "130.000000", 130000000},
    };
    Open(18, 136, 174);
    // The first text is cut to 146.012345, which is 146012345 Hz and rounds up to 146012350. A
    // base may lie somewhat outside 136..174: 180 and 130 are 6 MHz beyond it and stay, while 190
    // and 120 are 16 MHz beyond it and become the nearest band end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeField(Page::kIdRxBase, QString::fromLatin1(c.typed));
        EXPECT_EQ(Edit(Page::kIdRxBase)->text(), c.shown);
        page->StoreControls();
        EXPECT_EQ(Table().header.rx_start, c.stored);
    }
}

TEST_F(PdtScanFixChPage, BaseChangeRecomputesTheUpperGridOnly)
{
    Open();
    TypeField(Page::kIdRxBase, "420");
    EXPECT_EQ(Up(1, G::kColRx), "420.012500");
    // The extra record keeps the frequency worked out from the old base: 410 + 12.475 MHz. With
    // the new base it would read 432.475.
    EXPECT_EQ(Low(1, G::kColRx), "422.475000");
    page->StoreControls();
    EXPECT_EQ(Table().rows[0].rx_frequency, 420012500u);
    EXPECT_EQ(S().fixed_extension[0].rx_frequency, 422475000u);
}

TEST_F(PdtScanFixChPage, AddAfterDeleteTakesTheFreedRecordNumber)
{
    Open();
    AddRecords(10);
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(Up(r, G::kColChannel), QString::number(r));
    EXPECT_EQ(Up(10, G::kColRx), "410.125000");
    // OnDelete works on the current row. Deleting frees place 5 in the table at once, filled with
    // 0xFF, and the later records keep their places.
    upper->SetRow(5);
    page->OnDelete();
    EXPECT_EQ(upper->Rows(), 10);
    EXPECT_TRUE(AllFF(Table().rows[4]));
    // The new record takes the lowest free place, rows[4], but its row goes to the end of the
    // grid. Grid order and table order differ until the page is built again.
    page->OnAdd();
    EXPECT_EQ(Up(10, G::kColRecord), "5");
    EXPECT_EQ(Up(10, G::kColChannel), "5");
    EXPECT_EQ(Table().rows[4].slot_number, 5);
    // A new page lists the records by their place in the table, so record 5 moves from row 10 back
    // to row 5.
    Reopen();
    EXPECT_EQ(Up(5, G::kColRecord), "5");
    EXPECT_EQ(Up(10, G::kColRecord), "10");
}

TEST_F(PdtScanFixChPage, LimitsOfAddAndDelete)
{
    Open();
    // The last remaining record cannot be deleted; the call changes neither the grid nor the
    // table.
    page->OnDelete();
    EXPECT_EQ(upper->Rows(), 2);
    EXPECT_EQ(Table().rows[0].slot_number, 1);
    // Filling the table to exactly 200 brings no message; the next Add brings one and adds no row.
    AddRecords(200);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    page->OnAdd();
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_TRUE(prompts.MessageTexts().front().contains("200"));
    EXPECT_EQ(upper->Rows(), 201);
}

TEST_F(PdtScanFixChPage, CellChecks)
{
    Open();
    page->OnAdd();
    struct Case { int col; const char* typed; const char* shown; } cases[] = {
        {G::kColChannel, "7", "7"},     {G::kColChannel, "0", "7"},    {G::kColChannel, "3361", "7"},
        {G::kColChannel, "x", "7"},     {G::kColValue, "5000", "4095"}, {G::kColCode, "12", "012"},
        {G::kColCode, "0", "012"},      {G::kColName, "North", "North"},
    };
    // The cases build on each other in one cell. After 7 is accepted, 0, 3361 and x are refused
    // and the 7 stays. A value that is too large is lowered to 4095 instead, and a code is padded
    // to three digits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeCell(true, 2, c.col, QString::fromLatin1(c.typed));
        EXPECT_EQ(Up(2, c.col), c.shown);
    }
    // The frequencies follow the number the cell keeps.
    EXPECT_EQ(Up(2, G::kColRx), "410.087500");
    page->StoreControls();
    const PDT_FIXED_CHANNEL_DATA& r = Table().rows[1];
    EXPECT_EQ(r.channel_number, 7);
    EXPECT_EQ(r.rx_frequency, 410087500u);
    EXPECT_EQ(r.value, 4095);
    EXPECT_EQ(r.code, 12);
}

TEST_F(PdtScanFixChPage, SixteenCharacterNameLeavesTheFlagsByte)
{
    Open();
    TypeCell(true, 1, G::kColName, "ABCDEFGHIJKLMNOP");
    TypeCell(false, 1, G::kColName, "QRSTUVWXYZabcdef");
    page->StoreControls();
    const auto* fixed = reinterpret_cast<const std::uint8_t*>(&Table().rows[0]);
    const auto* extra = reinterpret_cast<const std::uint8_t*>(&S().fixed_extension[0]);
    // The name takes bytes 16 to 47 as 16 two-byte units, low byte first. A full name has no room
    // for an end mark; writing one would overwrite the flags in byte 48.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(fixed[16 + 2 * i], 'A' + i);
        EXPECT_EQ(fixed[17 + 2 * i], 0);
    }
    EXPECT_EQ(extra[16], 'Q');
    EXPECT_EQ(extra[46], 'f');
    // The flags differ by table: 0x01 in a fixed record, 0x00 in an extra one. The three bytes
    // after them stay 0xFF.
    EXPECT_EQ(fixed[48], 0x01);
    EXPECT_EQ(extra[48], 0x00);
    for (int i = 49; i < 52; ++i) {
        EXPECT_EQ(fixed[i], 0xFF);
        EXPECT_EQ(extra[i], 0xFF);
    }
}

TEST_F(PdtScanFixChPage, HeaderValueOutsideZeroOneIsRefused)
{
    Open();
    // The page is closed before the table is changed, so that Reopen has no old controls to store
    // over the new value.
    page.reset();
    Table().header.header_value = 1;
    Reopen();
    // A refused header value brings one message and the box goes back to 1, the value before the
    // typing.
    TypeField(Page::kIdHeaderValue, "7");
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(Edit(Page::kIdHeaderValue)->text(), "1");
    page->StoreControls();
    EXPECT_EQ(Table().header.header_value, 1);
    TypeField(Page::kIdHeaderValue, "0");
    page->StoreControls();
    EXPECT_EQ(Table().header.header_value, 0);
    // The other header numbers are brought into their ranges.
    TypeField(Page::kIdLastChannel, "5000");
    TypeField(Page::kIdListVersion, "300");
    page->StoreControls();
    // These numbers are lowered to their limits, not refused: 5000 becomes 3200 and 300 becomes
    // 255.
    EXPECT_EQ(S().hunting.last_channel, 3200);
    EXPECT_EQ(Table().header.list_version, 255);
}

// The table is written whole at every store: the header's reserved bytes
// 10-15 that a file holds otherwise become 0xFF at a visit, and a second
// visit changes nothing.
TEST_F(PdtScanFixChPage, AVisitWritesTheHeadersReservedBytesFree)
{
    Open();
    page.reset();
    std::fill(std::begin(Table().header.unused), std::end(Table().header.unused), std::uint8_t{0});
    Table().header.unused[5] = 0x42;
    // The copy differs from the table only in the reserved bytes, so comparing the whole table
    // also shows that the visit changed nothing else.
    PDT_FIXED_CHANNEL_TABLE expected = Table();
    std::fill(std::begin(expected.header.unused), std::end(expected.header.unused), std::uint8_t{0xFF});
    g_bConfigModified = false;
    Reopen();
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(std::memcmp(&expected, &Table(), sizeof expected), 0);
    EXPECT_TRUE(g_bConfigModified);
    g_bConfigModified = false;
    // Closing the page here keeps Reopen from storing it once more, so the second visit starts
    // from the written table with the flag cleared.
    page.reset();
    Reopen();
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(std::memcmp(&expected, &Table(), sizeof expected), 0);
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(PdtScanFixChPage, EmptiedExtraRowKeepsTheRowsAfterIt)
{
    Open();
    // A number typed into an empty extra row fills the rest of the row: the number as name, the
    // padded code and the frequencies, here 410 + 20 x 0.0125 = 410.25 MHz.
    TypeCell(false, 2, G::kColChannel, "20");
    EXPECT_EQ(Low(2, G::kColName), "20");
    EXPECT_EQ(Low(2, G::kColCode), "020");
    EXPECT_EQ(Low(2, G::kColRx), "410.250000");
    TypeCell(false, 3, G::kColChannel, "30");
    // A refused number keeps the edit open with the old text.
    TypeCell(false, 3, G::kColChannel, "0");
    EXPECT_EQ(page->LowerEditors()->OpenEditor(), Editor::Text);
    EXPECT_EQ(page->LowerEditors()->TextEditor()->text(), "30");
    // The refused edit is still open and has to be closed before another cell is typed into.
    page->LowerEditors()->HideAll();
    // An emptied name falls back to the channel number.
    TypeCell(false, 3, G::kColName, "");
    EXPECT_EQ(Low(3, G::kColName), "30");
    TypeCell(false, 2, G::kColChannel, "");
    EXPECT_TRUE(Low(2, G::kColRecord).isEmpty());
    page->StoreControls();
    EXPECT_EQ(S().fixed_extension[0].channel_number, 998);
    // The emptied place is filled with 0xFF and record 3 stays at index 2. Nothing moves up, so a
    // reader must not stop at the first empty place.
    EXPECT_TRUE(AllFF(S().fixed_extension[1]));
    EXPECT_EQ(S().fixed_extension[2].slot_number, 3);
    EXPECT_EQ(S().fixed_extension[2].channel_number, 30);
    EXPECT_EQ(S().fixed_extension[2].flags, 0x00);
    Reopen();
    EXPECT_EQ(Low(3, G::kColChannel), "30");
}

TEST_F(PdtScanFixChPage, RowsShowAndKeepTheRecordOfTheirPlace)
{
    // A table from elsewhere: record 2 says it is number 7, extra record 4
    // that it is number 9; places 7 and 9 are empty.
    Open();
    page.reset();
    Table().rows[1] = Table().rows[0];
    Table().rows[1].channel_number = 5;
    Table().rows[1].slot_number = 7;
    S().fixed_extension[3] = Table().rows[0];
    S().fixed_extension[3].channel_number = 40;
    S().fixed_extension[3].slot_number = 9;
    Reopen();
    ASSERT_EQ(upper->Rows(), 3);
    EXPECT_EQ(Up(2, G::kColChannel), "5");
    // The record column shows the place in the table, not the stored slot_number of 7.
    EXPECT_EQ(Up(2, G::kColRecord), "2");
    EXPECT_EQ(Low(4, G::kColChannel), "40");
    EXPECT_EQ(Low(4, G::kColRecord), "4");
    EXPECT_TRUE(Low(9, G::kColChannel).isEmpty());
    page->StoreControls();
    EXPECT_EQ(Table().rows[1].channel_number, 5);
    // Storing sets slot_number to the place. Following the stored number instead would put the
    // record into place 7 and leave its own place behind.
    EXPECT_EQ(Table().rows[1].slot_number, 2);
    EXPECT_TRUE(AllFF(Table().rows[6]));
    EXPECT_EQ(S().fixed_extension[3].channel_number, 40);
    EXPECT_EQ(S().fixed_extension[3].slot_number, 4);
    EXPECT_TRUE(AllFF(S().fixed_extension[8]));
}

TEST_F(PdtScanFixChPage, MovedRecordsKeepTheirNewOrder)
{
    Open();
    AddRecords(3);
    TypeCell(true, 3, G::kColName, "third");
    upper->SetRow(3);
    page->OnMove(true);
    // The selection moves with the record, so the next move needs no new SetRow.
    EXPECT_EQ(upper->Row(), 2);
    EXPECT_EQ(Up(2, G::kColName), "third");
    // Record numbers belong to the places. The name and the channel move with the record, the
    // number does not.
    EXPECT_EQ(Up(2, G::kColRecord), "2");
    page->OnMove(true);
    EXPECT_EQ(Up(1, G::kColName), "third");
    upper->SetRow(1);
    // A move up from the first row does nothing.
    page->OnMove(true);
    EXPECT_EQ(Up(1, G::kColName), "third");
    Reopen();
    EXPECT_EQ(Up(1, G::kColName), "third");
    EXPECT_EQ(Up(1, G::kColChannel), "3");
    EXPECT_EQ(Table().rows[0].channel_number, 3);
    EXPECT_EQ(Table().rows[0].slot_number, 1);
}

} // namespace
