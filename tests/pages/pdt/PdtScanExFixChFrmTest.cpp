// The enhanced fixed control channels page driven through its grids: the
// frequencies a segment gives its channels, channels outside every segment,
// the one record a segment change leaves, new segments and records, segment
// deletion, the base cells and the last channel meeting the next segment.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <memory>

#include "common/UfApp.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/KeptEntry.h"
#include "pages/pdt/PdtFixChRules.h"
#include "pages/pdt/PdtScanExFixChFrm.h"
#include "pages/pdt/PdtScanFixChFrm.h"
#include "support/ScopedEnv.h"
#include "PdtFixture.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
using Page = CPdtScanExFixChFrm;
using Editor = CGridCellEditors::Editor;
namespace G = PdtFixChGrid;

// Drives the page by clicking cells and typing or choosing in the editors they open, then compares
// the grid text with the stored table. A test fills segments with PutSegment and calls Show, in
// that order, because the page reads the table when it opens. TypeChannel, TypeSegment and Choose
// then make the edits, and T gives the live table to check them against. Frequencies are stored in
// Hz and shown in MHz with six decimals. The enum numbers the segment grid's columns from 1 to 7.
enum SegCol { kFirst = 1, kLast, kRxBase, kRxStep, kFlag, kTxBase, kTxStep };

class PdtScanExFixChPage : public ::testing::Test
{
protected:
    // The configuration is made here and not as a plain member so that TearDown can destroy it
    // after the page.
    void SetUp() override
    {
        config = std::make_unique<PdtConfig>(50);
        // Base frequencies typed into the segment grid are held within these limits, which is why
        // a typed 200 becomes 174.000000 in a later test.
        g_dRadioMinRxFreq = 136;
        g_dRadioMaxRxFreq = 174;
        config->md().SetDefaults();
    }
    // May be called again after the table has been changed: the old page goes first, and the two
    // grid pointers are fetched anew because they belong to the page.
    void Show()
    {
        page.reset();
        page = std::make_unique<Page>();
        page->resize(1000, 800);
        page->show();
        page->InitialUpdate();
        channels = page->ChannelGrid();
        segments = page->SegmentGrid();
    }
    void TearDown() override
    {
        // The page works on the configuration's data, so it has to be destroyed first.
        page.reset();
        config.reset();
    }
    // Returns a reference, so reads after an edit see what the page has stored. A test that needs
    // the earlier state must take a copy.
    PDT_ENHANCED_CHANNEL_TABLE& T() { return config->md().m_PdtScanSettings.enhanced_fixed; }
    // Takes the segment number from 1 and writes the entry at s - 1. The transmit base is 10 MHz
    // below the receive base, so 146012500 gives 136012500; rx must be at least 10000000, as the
    // subtraction is unsigned.
    void PutSegment(int s, int first, int last, std::uint32_t rx, int rxCode)
    {
        PDT_CHANNEL_SEGMENT_DATA& e = T().segments[s - 1];
        e.entry_number = static_cast<std::uint8_t>(s);
        e.first_channel = static_cast<std::uint16_t>(first);
        e.last_channel = static_cast<std::uint16_t>(last);
        e.rx_frequency = rx;
        e.tx_frequency = rx - 10000000;
        e.rx_step_code = static_cast<std::uint8_t>(rxCode);
        e.tx_step_code = static_cast<std::uint8_t>(rxCode);
        e.flag = 1;
    }
    // Types with key events, so the editor's own input limits apply, and leaves the box to make
    // the page store the cell.
    void TypeChannel(int row, const QString& text)
    {
        page->OnChannelClick(row, G::kColChannel);
        ASSERT_EQ(page->ChannelEditors()->OpenEditor(), Editor::Text);
        QLineEdit* edit = page->ChannelEditors()->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        Leave(edit);
    }
    void TypeSegment(int row, int col, const QString& text)
    {
        page->OnSegmentClick(row, col);
        ASSERT_EQ(page->SegmentEditors()->OpenEditor(), Editor::Text);
        QLineEdit* edit = page->SegmentEditors()->TextEditor();
        edit->selectAll();
        // Deletes the selected text explicitly because typing an empty string sends no keys;
        // without this the cell could not be emptied.
        edit->del();
        QTest::keyClicks(edit, text);
        Leave(edit);
    }
    void Choose(int row, int col, const QString& text)
    {
        page->OnSegmentClick(row, col);
        ASSERT_EQ(page->SegmentEditors()->OpenEditor(), Editor::List);
        QComboBox* list = page->SegmentEditors()->ListEditor();
        const int index = list->findText(text);
        // findText returns -1 for a text the list does not offer, so this also proves that the
        // entry is there.
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        // Setting the index in code does not emit activated, which Qt sends only for a choice by
        // the user, so it is emitted by hand.
        emit list->activated(index);
    }
    int RecordsInUse()
    {
        int n = 0;
        // A record counts as used when its slot number is from 1 to 200; any other number means a
        // free one.
        for (const PDT_FIXED_CHANNEL_DATA& r : T().rows)
            n += r.slot_number >= 1 && r.slot_number <= 200 ? 1 : 0;
        return n;
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    ScopedEnv plainNumbers{"LC_ALL", "C"};
    std::unique_ptr<PdtConfig> config;
    std::unique_ptr<Page> page;
    // Owned by the page and valid only until the next Show or TearDown.
    CMSHFlexGrid* channels = nullptr;
    CMSHFlexGrid* segments = nullptr;
};

TEST_F(PdtScanExFixChPage, StepCodeSetsTheChannelSpacing)
{
    // Channel 2 lies one step above the base 146.012500: code 4 adds 10 kHz and gives 146.022500,
    // code 6 adds 12.5 kHz and gives 146.025000.
    struct Case { int code; const char* rx; } cases[] = {{4, "146.022500"}, {6, "146.025000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        config->md().SetDefaults();
        PutSegment(1, 1, 2, 146012500, c.code);
        Show();
        EXPECT_EQ(segments->TextMatrix(1, kRxBase), "146.012500");
        TypeChannel(1, "2");
        EXPECT_EQ(channels->TextMatrix(1, G::kColRx), c.rx);
        EXPECT_EQ(T().rows[0].channel_number, 2);
        EXPECT_EQ(T().rows[0].flags, 0x00);
    }
    // The locale part comes last because the skip ends the test here, after the spacing checks
    // have run.
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    ScopedEnv de("LC_ALL", comma);
    const char16_t old = g_UfApp.ToneDecimalSeparator();
    g_UfApp.SetToneDecimalSeparator(u',');
    TypeChannel(1, "1");
    // Restored straight after typing, as the separator is global and would reach other tests. The
    // cell keeps the text it was given while the comma applied.
    g_UfApp.SetToneDecimalSeparator(old);
    EXPECT_EQ(channels->TextMatrix(1, G::kColRx), "146,012500");
}

TEST_F(PdtScanExFixChPage, ChannelsTakeTheirSegmentsBasesAndOutsideIsRefused)
{
    PutSegment(1, 1, 10, 146012500, 4);
    PutSegment(2, 11, 20, 150000000, 4);
    Show();
    TypeChannel(1, "11");
    // Counting starts again at each segment's first channel: 11 gets the base of segment 2 itself,
    // not the 146.112500 that ten more steps in segment 1 would give.
    EXPECT_EQ(channels->TextMatrix(1, G::kColRx), "150.000000");
    EXPECT_EQ(T().rows[0].rx_frequency, 150000000u);
    TypeChannel(1, "25");
    // Channel 25 is in neither 1 to 10 nor 11 to 20, so the editor is open again with the old
    // number and the cell is unchanged.
    EXPECT_EQ(page->ChannelEditors()->OpenEditor(), Editor::Text);
    EXPECT_EQ(page->ChannelEditors()->TextEditor()->text(), "11");
    EXPECT_EQ(channels->TextMatrix(1, G::kColChannel), "11");
}

TEST_F(PdtScanExFixChPage, SegmentChangesLeaveOneRecordExceptTheFlag)
{
    // Starting at 3 and not at 1 shows that the record left over takes the first segment's first
    // channel and not a fixed number.
    PutSegment(1, 3, 10, 146012500, 4);
    PutSegment(2, 11, 20, 150000000, 4);
    Show();
    page->OnAdd();
    page->OnAdd();
    ASSERT_EQ(RecordsInUse(), 3);
    Choose(2, kFlag, Text(TextId::PdtSegFlagLow));
    EXPECT_EQ(RecordsInUse(), 3);
    EXPECT_EQ(T().segments[1].flag, 0);
    // A step changes the frequencies of channels, so the records are reduced to one, even though
    // only segment 2 was edited. The flag chosen before has no such effect.
    Choose(2, kRxStep, "12.50");
    EXPECT_EQ(T().segments[1].rx_step_code, 6);
    EXPECT_EQ(RecordsInUse(), 1);
    EXPECT_EQ(channels->Rows(), 2);
    EXPECT_EQ(T().rows[0].channel_number, 3);
    EXPECT_EQ(T().rows[0].rx_frequency, 146012500u);
    EXPECT_EQ(channels->TextMatrix(1, G::kColChannel), "3");
}

// A step code or flag the lists do not offer shows as its kept entry, is
// offered as such, and stays as stored when chosen again or when another
// cell of its segment is edited.
TEST_F(PdtScanExFixChPage, StepsAndFlagsWithoutANameShowAsKeptEntries)
{
    PutSegment(1, 1, 10, 146012500, 4);
    T().segments[0].rx_step_code = 20;
    T().segments[0].tx_step_code = 255;
    T().segments[0].flag = 2;
    Show();
    // A copy, not a reference, so the byte comparison below is against the state before any
    // choice.
    const PDT_ENHANCED_CHANNEL_TABLE before = T();
    struct Case
    {
        int col;
        QString shown;
    };
    const Case cases[] = {{kRxStep, KeptEntryText("20")}, {kTxStep, KeptEntryText("255")}, {kFlag, KeptEntryText("2")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(segments->TextMatrix(1, c.col), c.shown);
        // Picks the kept entry from the list by its shown text, which fails unless the list offers
        // it.
        Choose(1, c.col, c.shown);
        EXPECT_EQ(page->SegmentEditors()->ListEditor()->currentText(), c.shown);
        EXPECT_EQ(segments->TextMatrix(1, c.col), c.shown);
        EXPECT_EQ(std::memcmp(&before.segments[0], &T().segments[0], sizeof before.segments[0]), 0);
    }
    // A named entry chosen for one cell leaves the kept values of the others.
    Choose(1, kFlag, Text(TextId::PdtSegFlagLow));
    EXPECT_EQ(T().segments[0].flag, 0);
    EXPECT_EQ(T().segments[0].rx_step_code, 20);
    EXPECT_EQ(T().segments[0].tx_step_code, 255);
    EXPECT_EQ(segments->TextMatrix(1, kRxStep), KeptEntryText("20"));
    Choose(1, kRxStep, "12.50");
    EXPECT_EQ(T().segments[0].rx_step_code, 6);
    EXPECT_EQ(T().segments[0].tx_step_code, 255);
}

TEST_F(PdtScanExFixChPage, NewSegmentAndDeletedSegment)
{
    PutSegment(1, 1, 40, 146012500, 4);
    Show();
    page->OnAddSegment();
    ASSERT_EQ(segments->Rows(), 3);
    // A new segment starts right after the last one, 40 + 1, spans two channels and copies both
    // base frequencies.
    EXPECT_EQ(segments->TextMatrix(2, kFirst), "41");
    EXPECT_EQ(segments->TextMatrix(2, kLast), "42");
    EXPECT_EQ(T().segments[1].rx_frequency, 146012500u);
    EXPECT_EQ(T().segments[1].tx_frequency, 136012500u);
    EXPECT_EQ(RecordsInUse(), 1);
    page->OnAddSegment();
    EXPECT_EQ(segments->TextMatrix(3, kFirst), "43");
    segments->SetRow(2);
    page->OnDeleteSegment();
    ASSERT_EQ(segments->Rows(), 3);
    EXPECT_EQ(segments->TextMatrix(2, kFirst), "41");
    // The segment after the deleted one moves up and takes over its channels: 41 to 42 and 43 to
    // 44 become 41 to 44, which leaves no gap.
    EXPECT_EQ(segments->TextMatrix(2, kLast), "44");
    EXPECT_EQ(T().segments[1].entry_number, 2);
    EXPECT_EQ(T().segments[1].first_channel, 41);
    EXPECT_EQ(T().segments[2].entry_number, 0xFF);
    // The only segment left cannot be deleted; the 21st is refused.
    segments->SetRow(1);
    page->OnDeleteSegment();
    // The first call removes one of the two segments; the second finds only one left and does
    // nothing, without a message.
    page->OnDeleteSegment();
    EXPECT_EQ(segments->Rows(), 2);
    // Nineteen more make twenty, the most the page allows, and no message may appear up to that
    // point.
    for (int i = 0; i < 19; ++i)
        page->OnAddSegment();
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    page->OnAddSegment();
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_TRUE(prompts.MessageTexts().front().contains("20"));
}

TEST_F(PdtScanExFixChPage, EmptiedBaseCells)
{
    Show();
    // The cases run on one open page, each replacing the previous cell text. An emptied receive
    // base falls back to the lower limit, while an emptied transmit base stays blank and is stored
    // as 0. Values beyond the limits move to the nearest one, and 150.0123456 is stored as
    // 150012350.
    struct Case { int col; const char* typed; const char* shown; std::uint32_t stored; } cases[] = {
        {kRxBase, "", "136.000000", 136000000}, {kTxBase, "", "", 0},
        {kRxBase, "200", "174.000000", 174000000}, {kTxBase, "100", "136.000000", 136000000},
        {kRxBase, "150.0123456", "150.012350", 150012350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeSegment(1, c.col, QString::fromLatin1(c.typed));
        EXPECT_EQ(segments->TextMatrix(1, c.col), c.shown);
        EXPECT_EQ(c.col == kRxBase ? T().segments[0].rx_frequency : T().segments[0].tx_frequency, c.stored);
    }
}

TEST_F(PdtScanExFixChPage, NewRecordTakesAChannelInsideASegment)
{
    PutSegment(1, 5, 6, 146012500, 4);
    // Puts the existing record on the segment's first channel, so 6 is the only free one for the
    // new record.
    T().rows[0].channel_number = 5;
    Show();
    page->OnAdd();
    ASSERT_EQ(channels->Rows(), 3);
    EXPECT_EQ(channels->TextMatrix(2, G::kColChannel), "6");
    EXPECT_EQ(T().rows[1].channel_number, 6);
    EXPECT_EQ(T().rows[1].value, 6);
    EXPECT_EQ(T().rows[1].code, 6);
    // One step of 10 kHz above the base, as channel 6 is the second of its segment.
    EXPECT_EQ(T().rows[1].rx_frequency, 146022500u);
    // Every channel of the plan in use: the search ends on the last one.
    page->OnAdd();
    EXPECT_EQ(channels->TextMatrix(3, G::kColChannel), "6");
}

TEST_F(PdtScanExFixChPage, LastChannelMeetingTheNextSegment)
{
    PutSegment(1, 1, 10, 146012500, 4);
    PutSegment(2, 11, 20, 150000000, 4);
    Show();
    Choose(1, kLast, "11");
    // Segment 2 began at 11, which segment 1 now takes, so its start moves to its own last
    // channel, 20, and not to the next one, 12.
    EXPECT_EQ(segments->TextMatrix(2, kFirst), "20");
    EXPECT_EQ(T().segments[0].last_channel, 11);
    EXPECT_EQ(T().segments[1].first_channel, 20);
    Choose(1, kLast, "9");
    // Lowering the last channel again does not move the next segment back, so channels 10 to 19
    // then belong to neither.
    EXPECT_EQ(segments->TextMatrix(2, kFirst), "20");
}

TEST_F(PdtScanExFixChPage, ASegmentRowShowsAndKeepsTheEntryItWasReadFrom)
{
    // A table from elsewhere: entry 2 says it is segment 5, entry 5 is empty.
    PutSegment(1, 1, 40, 146012500, 4);
    PutSegment(2, 41, 60, 147012500, 2);
    T().segments[1].entry_number = 5;
    Show();
    // The heading and two segments: entry 2 is listed by its place in the table, whatever number
    // it carries.
    ASSERT_EQ(segments->Rows(), 3);
    EXPECT_EQ(segments->TextMatrix(2, kFirst), "41");
    EXPECT_EQ(segments->TextMatrix(2, kLast), "60");
    EXPECT_EQ(segments->TextMatrix(2, kRxBase), "147.012500");
    // Stored as shown: the entry keeps its channels and bases, numbered by
    // its row; the empty entry stays empty.
    TypeSegment(1, kRxBase, "146.025000");
    // Only segment 1 was edited, so the whole table is stored here to see what happens to entry 2.
    page->StoreControls();
    EXPECT_EQ(T().segments[0].rx_frequency, 146025000u);
    EXPECT_EQ(T().segments[1].entry_number, 2);
    EXPECT_EQ(T().segments[1].first_channel, 41);
    EXPECT_EQ(T().segments[1].last_channel, 60);
    EXPECT_EQ(T().segments[1].rx_frequency, 147012500u);
    EXPECT_EQ(T().segments[1].tx_frequency, 137012500u);
    EXPECT_EQ(T().segments[1].rx_step_code, 2);
    // The number 5 that entry 2 carried must not cause its data to be written to the fifth entry.
    EXPECT_EQ(T().segments[4].entry_number, 0xFF);
}

} // namespace
