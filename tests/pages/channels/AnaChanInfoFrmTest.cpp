// The analog channel list page driven through its grid: layout, greying,
// the Tab walk, in-place commits, add, delete, copy and paste, the filter and
// the modified flag.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QAction>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/TextCellDelegate.h"

#include <QFontMetrics>
#include "common/controls/QtCombox.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridNamedFields.h"
#include "pages/base/KeptEntry.h"
#include "pages/base/RowSelectionBand.h"
#include "pages/channels/AnaChanInfoFrm.h"
#include "pages/channels/ChannelPageFixture.h"
#include "support/ScriptedPrompts.h"
#include "common/TextIdsShared.h"

namespace {

using namespace channel_test;
using ChannelTable::Kind;

class AnaPage : public ListPageTest<CAnaChanInfoFrm>
{
protected:
    void Open(const RadioChoice& radio = {})
    {
        page.reset();
        config.reset();
        config = std::make_unique<ConfigScope>(radio);
        config->ClearChannels();
        g_bConfigModified = false;
        Populate();
        ShowPage();
    }
    virtual void Populate()
    {
        if (onlyDigital) {
            config->PutDigital(1, u"Digi", 151.0, 151.0);
            return;
        }
        config->PutAnalog(1, u"Alpha", 150.0, 150.0);
        config->PutDigital(2, u"Digi", 151.0, 151.0);
        CHANNEL_DATA& b = config->PutAnalog(3, u"Bravo", 152.0, 157.0);
        b.rxOnly = 1;
        config->PutAnalog(4, u"Charlie", 153.0, 153.0);
    }
    // Types into the text editor of cell (row, col) and leaves it.
    void TypeInto(int row, int col, const QString& text)
    {
        page->OnCellClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        Leave(edit);
    }
    // Column c is as wide as the page makes it, or wider by as much as its
    // title needs to show whole (and no more); a hidden column stays so.
    void ExpectWidthOrTitle(int c, int twips)
    {
        SCOPED_TRACE(c);
        EXPECT_FALSE(grid->CellTextCut(0, c));
        if (twips == 0 || grid->ColWidth(c) == twips) {
            EXPECT_EQ(grid->ColWidth(c), twips);
            return;
        }
        EXPECT_GT(grid->ColWidth(c), twips);
        // The title as its cell lays it out, a margin each side, the grid line.
        const int needed = CTextCellDelegate::TextPixels(grid->TextMatrix(0, c), grid->font()) + 1
                           + 2 * grid->CellTextMargin();
        EXPECT_EQ(CMSHFlexGrid::TwipsToPixels(grid->ColWidth(c), grid->logicalDpiX()), needed);
    }
    bool onlyDigital = false;
};

TEST_F(AnaPage, LayoutRowsAndGrey)
{
    Open();
    ASSERT_EQ(grid->Cols(), 11);
    ASSERT_EQ(grid->Rows(), 4);
    // The page's widths, a column wider only where its title needs it.
    const int widths[] = {1100, 1100, 900, 950, 1800, 1800, 1700, 1700, 350, 0};
    for (int c = 1; c < 11; ++c)
        ExpectWidthOrTitle(c, widths[c - 1]);
    EXPECT_EQ(grid->TextMatrix(1, 8), "Alpha");
    EXPECT_EQ(grid->TextMatrix(2, 8), "Bravo");
    EXPECT_EQ(grid->TextMatrix(2, 1), "152.000000");
    EXPECT_EQ(grid->TextMatrix(2, 3), Text(4855));
    EXPECT_EQ(grid->TextMatrix(2, 4), Text(90003));
    EXPECT_EQ(grid->TextMatrix(2, 5), Text(90025));
    EXPECT_EQ(grid->TextMatrix(3, 10), "4");
    EXPECT_EQ(g_nAnalogChannelCount, 3);
    for (int c = 1; c < 10; ++c) {
        const bool grey = c == 2 || c == 3 || c == 6;
        EXPECT_EQ(GridCellColor(grid, 2, c), grey ? 0x808080u : 0u) << c;
        EXPECT_EQ(GridCellColor(grid, 1, c), 0u) << c;
    }
}

// The power column names levels 0..2; a level without a name shows as the
// list's kept entry, is offered as such, and chosen again stays as stored.
TEST_F(AnaPage, PowerLevelsWithoutANameShowAsKeptEntries)
{
    struct Case
    {
        std::uint8_t level;
        QString shown;
    };
    const Case cases[] = {{0, Text(4855)}, {1, Text(4856)}, {2, Text(4857)}, {3, KeptEntryText("3")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Open();
        Ch(1).txLevel = c.level;
        page->LoadGrid();
        g_bConfigModified = false;
        const CHANNEL_DATA before = Ch(1);
        EXPECT_EQ(grid->TextMatrix(1, page->ColPower()), c.shown);
        page->OnCellClick(1, page->ColPower());
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
        QComboBox* list = editors->ListEditor();
        EXPECT_EQ(list->currentText(), c.shown);
        emit list->activated(list->currentIndex());
        page->PageDeactivated();
        EXPECT_EQ(std::memcmp(&before, &Ch(1), sizeof before), 0);
        EXPECT_EQ(grid->TextMatrix(1, page->ColPower()), c.shown);
    }
    // Chosen from the list, a named level replaces the kept one.
    Open();
    Ch(1).txLevel = 3;
    page->LoadGrid();
    page->OnCellClick(1, page->ColPower());
    QComboBox* list = editors->ListEditor();
    list->setCurrentIndex(list->findText(Text(4855)));
    emit list->activated(list->currentIndex());
    EXPECT_EQ(Ch(1).txLevel, 0);
    EXPECT_EQ(grid->TextMatrix(1, page->ColPower()), Text(4855));
}

// The receive-only and railway flags name 0 and 1; any other byte shows as
// the list's kept entry, is offered as such, chosen again stays as stored,
// and its grid's named columns say so.
TEST_F(AnaPage, FlagBytesWithoutANameShowAsKeptEntries)
{
    struct Case
    {
        bool railwayModel;
        std::uint8_t value;
        QString shown;
    };
    const QString on = Text(TextId::FlagOn), off = Text(TextId::FlagOff);
    const Case cases[] = {{false, 0, off}, {false, 1, on}, {false, 2, KeptEntryText("2")},
                          {false, 255, KeptEntryText("255")}, {true, 0, off}, {true, 1, on},
                          {true, 2, KeptEntryText("2")}, {true, 255, KeptEntryText("255")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.railwayModel ? "railway flag " : "receive only ") << int(c.value));
        if (c.railwayModel)
            Open({u"QV435", 0, 4, 400.0, 470.0});
        else
            Open();
        (c.railwayModel ? Ch(1).railway : Ch(1).rxOnly) = c.value;
        page->LoadGrid();
        const int col = c.railwayModel ? page->ColRailway() : page->ColRxOnly();
        g_bConfigModified = false;
        const CHANNEL_DATA before = Ch(1);
        EXPECT_EQ(grid->TextMatrix(1, col), c.shown);
        const std::vector<GRID_NAMED_FIELD> fields = page->NamedFields(grid);
        const auto field = std::find_if(fields.begin(), fields.end(), [col](const auto& f) { return f.col == col; });
        ASSERT_NE(field, fields.end());
        EXPECT_EQ(field->valueOfRow(1), std::optional<std::int64_t>(c.value));
        EXPECT_EQ(NamedFieldText(*field, c.value), c.shown);
        page->OnCellClick(1, col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
        QComboBox* list = editors->ListEditor();
        EXPECT_EQ(list->currentText(), c.shown);
        emit list->activated(list->currentIndex());
        page->PageDeactivated();
        EXPECT_EQ(std::memcmp(&before, &Ch(1), sizeof before), 0);
        EXPECT_EQ(grid->TextMatrix(1, col), c.shown);
    }
    // Chosen from the list, off replaces the kept byte.
    Open();
    Ch(1).rxOnly = 2;
    page->LoadGrid();
    page->OnCellClick(1, page->ColRxOnly());
    QComboBox* list = editors->ListEditor();
    list->setCurrentIndex(list->findText(off));
    emit list->activated(list->currentIndex());
    page->PageDeactivated();
    EXPECT_EQ(Ch(1).rxOnly, 0);
    EXPECT_EQ(grid->TextMatrix(1, page->ColRxOnly()), off);
}

TEST_F(AnaPage, RailwayModelHasTwelveColumns)
{
    Open({u"QV435", 0, 4, 400.0, 470.0});
    ASSERT_EQ(grid->Cols(), 12);
    const int widths[] = {990, 990, 990, 700, 850, 1700, 1700, 1600, 1550, 350, 0};
    for (int c = 1; c < 12; ++c)
        ExpectWidthOrTitle(c, widths[c - 1]);
    EXPECT_EQ(grid->TextMatrix(1, 1), Text(90004));
    EXPECT_EQ(grid->TextMatrix(1, 9), "Alpha");
    // Greys shift one column to the right.
    EXPECT_EQ(GridCellColor(grid, 2, 3), 0x808080u);
    EXPECT_EQ(GridCellColor(grid, 2, 7), 0x808080u);
    EXPECT_EQ(GridCellColor(grid, 2, 2), 0u);

    // Switching a row to railway re-creates the channel as a new railway one.
    page->OnCellClick(1, 1);
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
    QComboBox* list = editors->ListEditor();
    list->setCurrentIndex(list->findText(Text(90003)));
    emit list->activated(list->currentIndex());
    EXPECT_EQ(Ch(1).railway, 1);
    EXPECT_EQ(grid->TextMatrix(1, 2), Text(7562) + " 1");
    EXPECT_EQ(config->md().m_TrainChannels[0].channelNumber, 1);
    EXPECT_EQ(Ch(1).numberInKind, 1);
    EXPECT_NE(NameOf(Ch(1)), u"Alpha");
    EXPECT_EQ(GridCellColor(grid, 1, 8), 0x808080u);  // scan list column of a railway row
}

TEST_F(AnaPage, TabSkipsGreyCellsAndWraps)
{
    Open();
    page->SetEditorRunner([](CRowEditDialog&) { return 0; });
    // Tab from a cell's editor walks to the next cell's.
    const auto tabFromEditorAt = [this](int row, int col) {
        grid->SetRow(row);
        grid->SetCol(col);
        ASSERT_TRUE(grid->EditCell());
        ASSERT_TRUE(editors->IsOpen());
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(editors->EditorWidget(editors->OpenEditor()), &tab);
    };
    tabFromEditorAt(2, 1);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 4);  // 2 and 3 are grey
    editors->HideAll();
    // From the last row's name to its ">>", whose editor is the dialog.
    int dialogs = 0;
    page->SetEditorRunner([&dialogs](CRowEditDialog&) { return ++dialogs, 0; });
    ASSERT_EQ(grid->Rows(), 4);
    tabFromEditorAt(3, page->ColName());
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(editors->IsOpen());
    // With ">>" not shown, from the last row's name to the first cell.
    grid->SetColWidth(page->ColOpen(), 0);
    tabFromEditorAt(3, page->ColName());
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Text);
    EXPECT_EQ(dialogs, 1);
}

TEST_F(AnaPage, FrequencyCommitRules)
{
    Open();
    struct Case
    {
        const char* what;
        int col;
        QString typed;
        QString cell;
        double rx, tx;
        int talkAround;
    };
    const Case cases[] = {
        {"empty receive: band minimum", 1, "", "136.000000", 136.0, 150.0, 0},
        {"empty transmit stays empty", 2, "", "", 136.0, 0.0, 0},
        {"clamped to the band top", 2, "999", "174.000000", 136.0, 174.0, 0},
        {"clamped to the band bottom", 1, "12.5", "136.000000", 136.0, 174.0, 0},
        {"equal to the Hz: talk-around", 1, "174.0000001", "174.000000", 174.0, 174.0, 1},
        // The record keeps 10 Hz: the cell shows what the file will hold.
        {"one Hz apart is kept as the same frequency", 2, "173.999999", "174.000000", 174.0, 174.0, 1},
        {"different by 10 Hz", 2, "173.99999", "173.999990", 174.0, 173.99999, 0},
        {"a typed Hz rounded to the 10 Hz kept", 1, "136.025004", "136.025000", 136.025, 173.99999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ch(1).inhibitTalkAround = 1;
        TypeInto(1, c.col, c.typed);
        EXPECT_EQ(grid->TextMatrix(1, c.col), c.cell);
        EXPECT_NEAR(Ch(1).rxFrequency, c.rx, 1e-9);
        EXPECT_NEAR(Ch(1).txFrequency, c.tx, 1e-9);
        EXPECT_EQ(Ch(1).talkAround, c.talkAround);
        EXPECT_EQ(Ch(1).inhibitTalkAround, 0);
        EXPECT_FALSE(editors->IsOpen());
    }
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(AnaPage, NameChecksRestoreTheOldName)
{
    Open();
    TypeInto(1, 8, "");
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts()[0], Text(80029));
    EXPECT_EQ(grid->TextMatrix(1, 8), "Alpha");
    EXPECT_EQ(editors->TextEditor()->text(), "Alpha");
    EXPECT_TRUE(editors->IsOpen());
    EXPECT_EQ(NameOf(Ch(1)), u"Alpha");

    // A digital channel's name counts as well.
    editors->TextEditor()->setText("Digi");
    Leave(editors->TextEditor());
    ASSERT_EQ(prompts.MessageTexts().size(), 2);
    EXPECT_EQ(prompts.MessageTexts()[1], Text(90018) + " 1 " + Text(80020));
    EXPECT_EQ(grid->TextMatrix(1, 8), "Alpha");
    EXPECT_EQ(NameOf(Ch(1)), u"Alpha");

    editors->TextEditor()->setText("Zulu");
    Leave(editors->TextEditor());
    EXPECT_FALSE(editors->IsOpen());
    EXPECT_EQ(NameOf(Ch(1)), u"Zulu");
    EXPECT_EQ(grid->TextMatrix(1, 8), "Zulu");
}

TEST_F(AnaPage, ListAndToneCommits)
{
    Open();
    // Transmit level: the list offers the low and the high text.
    page->OnCellClick(1, 3);
    QComboBox* list = editors->ListEditor();
    ASSERT_EQ(list->count(), 2);
    list->setCurrentIndex(1);
    emit list->activated(1);
    EXPECT_EQ(Ch(1).txLevel, 2);
    // The decoding of the three level texts.
    for (int level = 0; level < 3; ++level) {
        grid->SetTextMatrix(1, 3, Text(4855 + level));
        page->CommitGridRow(1);
        EXPECT_EQ(Ch(1).txLevel, level);
    }
    grid->SetTextMatrix(1, 3, "anything");
    page->CommitGridRow(1);
    EXPECT_EQ(Ch(1).txLevel, 2);

    // Receive only from the list greys the transmit cells at once.
    page->OnCellClick(1, 4);
    list->setCurrentIndex(list->findText(Text(90003)));
    emit list->activated(list->currentIndex());
    EXPECT_EQ(Ch(1).rxOnly, 1);
    EXPECT_EQ(GridCellColor(grid, 1, 2), 0x808080u);
    // ...and a grey cell then opens nothing.
    page->OnCellClick(1, 2);
    EXPECT_FALSE(editors->IsOpen());

    // Tone: a typed CTCSS tone is normalised and stored; the squelch mode
    // that needs a tone falls back when the tone is cleared.
    page->OnCellClick(1, 5);
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Tone);
    editors->ToneEditor()->setEditText("88.5");
    Leave(editors->ToneEditor());
    EXPECT_STREQ(Ch(1).rxTone, "88.5");
    Ch(1).decodeCondition = 3;
    Ch(1).admitCriteria = 2;
    page->OnCellClick(1, 5);
    editors->ToneEditor()->setCurrentIndex(0);
    Leave(editors->ToneEditor());
    EXPECT_STREQ(Ch(1).rxTone, "");
    EXPECT_EQ(Ch(1).decodeCondition, 0);
    EXPECT_EQ(Ch(1).admitCriteria, 0);
}

TEST_F(AnaPage, AddDeleteAndFilterRenumbering)
{
    Open();
    page->AddButton()->click();
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(g_nAnalogChannelCount, 4);
    EXPECT_EQ(grid->TextMatrix(4, 10), "5");
    EXPECT_EQ(Ch(5).numberInKind, 4);
    EXPECT_NEAR(Ch(5).rxFrequency, 153.025, 1e-9);
    EXPECT_EQ(grid->Row(), 4);

    // Delete the channel on row 2 (number 3): rows 3, 4 become 2, 3.
    grid->SetRow(2);
    page->DeleteButton()->click();
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(config->md().m_ChannelKinds[2], 0);
    EXPECT_EQ(Ch(4).numberInKind, 2);
    EXPECT_EQ(Ch(5).numberInKind, 3);
    EXPECT_EQ(grid->TextMatrix(2, 0), "2");
    EXPECT_EQ(grid->TextMatrix(3, 0), "3");
    EXPECT_EQ(grid->TextMatrix(3, 10), "5");

    // Filter on names, then clear: the list keeps its own order.
    Ch(5).numberInKind = 1;
    Ch(1).numberInKind = 3;
    page->FilterRow()->SetFilterText(8, "charlie");
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 8), "Charlie");
    page->FilterRow()->SetFilterText(8, "  ");
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(Ch(1).numberInKind, 3);
    EXPECT_EQ(Ch(4).numberInKind, 2);
    EXPECT_EQ(Ch(5).numberInKind, 1);
    EXPECT_EQ(grid->TextMatrix(1, 10), "5");
    EXPECT_EQ(grid->TextMatrix(3, 10), "1");
}

// The filter's cells per slot: the page's own channels only, as the grid
// shows them, save a railway row's receive tone, which matches as "none".
TEST_F(AnaPage, FilterCellsAreTheAnalogChannelsWithTheRailwayReceiveToneAsNone)
{
    Open({u"QV435", 0, 4, 400.0, 470.0});
    const int name = page->ColName() - 1;
    EXPECT_EQ(page->FilterCellText(0, name), "Alpha");
    EXPECT_EQ(page->FilterCellText(2, name), "Bravo");
    for (int slot : {1, -1, kChannelCapacity})
        EXPECT_EQ(page->FilterCellText(slot, name), "") << slot;

    CHANNEL_DATA& railway = Ch(1);
    railway.railway = 1;
    railway.railwayTone = 1;
    const int rxTone = page->ColRxTone();
    ASSERT_NE(page->CellText(railway, rxTone), Text(TextId::ToneOff));
    EXPECT_EQ(page->FilterCellText(0, rxTone - 1), Text(TextId::ToneOff));
    EXPECT_EQ(page->FilterCellText(0, name), "Alpha");
}

TEST_F(AnaPage, LastChannelIsNotDeleted)
{
    Open();
    grid->SetRow(1);
    page->DeleteButton()->click();
    grid->SetRow(1);
    page->DeleteButton()->click();
    EXPECT_EQ(g_nAnalogChannelCount, 1);
    grid->SetRow(1);
    page->DeleteButton()->click();
    EXPECT_EQ(g_nAnalogChannelCount, 1);
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(config->md().m_ChannelKinds[3], 1);
}

TEST_F(AnaPage, CopyRemembersChannelsNotRows)
{
    Open();
    CRowSelectionBand* band = page->SelectionBand();
    band->SetRowSelection(true);
    grid->SetRow(2);
    grid->SetRowSel(3);  // channels 3 and 4
    ASSERT_TRUE(page->OnCopy());
    EXPECT_EQ(band->CopiedRecords(), (std::vector<int>{3, 4}));
    // Deleting row 1 moves the copied channels up a row; the paste still
    // copies channels 3 and 4.
    grid->SetRow(1);
    page->DeleteButton()->click();
    band->SetRowSelection(true);
    ASSERT_TRUE(page->OnPaste());
    EXPECT_EQ(g_nAnalogChannelCount, 4);
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(3, 10), "1");
    EXPECT_EQ(grid->TextMatrix(4, 10), "5");
    EXPECT_DOUBLE_EQ(Ch(1).rxFrequency, 152.0);
    EXPECT_DOUBLE_EQ(Ch(5).rxFrequency, 153.0);
    EXPECT_EQ(Ch(1).rxOnly, 1);
    EXPECT_EQ(Ch(1).numberInKind, 3);
    EXPECT_EQ(GridCellColor(grid, 3, 2), 0x808080u);
    // Paste is offered in the menu only after a copy.
    band->ClearCopy();
    band->ShowMenu(QPoint(0, 0));
    EXPECT_FALSE(band->PasteAction()->isEnabled());
    band->Menu()->hide();
}

TEST_F(AnaPage, ModifiedFlagOnClose)
{
    Open();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
    page.reset();
    Open();
    TypeInto(1, 8, "Changed");
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(AnaPage, EditorStepsRowsAndKeepsThePageSnapshot)
{
    Open();
    // An edit on the list before the editor opens.
    TypeInto(1, 8, "Renamed");
    grid->SetRow(1);
    int shownAtStart = 0;
    page->SetEditorRunner([&](CRowEditDialog& dlg) {
        shownAtStart = dlg.CurrentRow();
        EXPECT_EQ(g_nCurAnalogChannel, 1);
        EXPECT_EQ(g_nCurAnalogChannelSlot, 0);
        EXPECT_TRUE(dlg.StepRow(1));
        return 0;
    });
    page->EditButton()->click();
    EXPECT_EQ(shownAtStart, 1);
    EXPECT_EQ(g_nCurAnalogChannel, 2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(NameOf(Ch(1)), u"Renamed");
    EXPECT_EQ(grid->TextMatrix(1, 8), "Renamed");
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(AnaPage, AddingTheFirstAnalogChannelFillsThePlaceholderRow)
{
    onlyDigital = true;
    Open();
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->RowHeight(1), 0);
    page->EditButton()->click();  // nothing to edit: no editor runs
    page->AddButton()->click();
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->RowHeight(1), 320);
    EXPECT_EQ(grid->TextMatrix(1, 10), "2");
    EXPECT_EQ(NameOf(Ch(2)), u"AChannel 1");
    EXPECT_NEAR(Ch(2).rxFrequency, 136.025, 1e-9);
    EXPECT_EQ(g_nAnalogChannelCount, 1);
}

// Values the grid cannot show as stored: a railway row whose frequency group
// is beyond the list, a power level the list does not have and a receive
// frequency finer than the cell's six decimals.
class AnaPageDamaged : public AnaPage
{
protected:
    void Populate() override
    {
        AnaPage::Populate();
        CMachineData& md = config->md();
        CHANNEL_DATA& railway = md.m_Channels[0];
        railway.railway = 1;
        TRAIN_CHANNEL_DATA& train = md.m_TrainChannels[0];
        std::memset(&train, 0xFF, sizeof train);
        train.channelNumber = 1;
        ChannelTable::SetToneText(railway.txTone, "88.5");
        md.m_Channels[2].txLevel = 7;
        md.m_Channels[3].rxFrequency = 153.0000004;
    }
};

TEST_F(AnaPageDamaged, CellsClickedAndLeftKeepWhatTheyCannotShow)
{
    Open({u"QV435", 0, 4, 150.0, 174.0});
    const CMachineData& md = config->md();
    const std::vector<CHANNEL_DATA> channels(md.m_Channels, md.m_Channels + 4);
    const TRAIN_CHANNEL_DATA train = md.m_TrainChannels[0];
    ASSERT_EQ(grid->Rows(), 4);
    ASSERT_EQ(grid->TextMatrix(1, 1), Text(90003));
    for (int row = 1; row < grid->Rows(); ++row) {
        for (int col = 1; col <= 9; ++col) {
            page->OnCellClick(row, col);
            if (QWidget* w = editors->EditorWidget(editors->OpenEditor()))
                Leave(w);
        }
        // Each row's commit runs as the page is left.
        page->PageDeactivated();
    }
    page->PageClosing();
    EXPECT_EQ(0, std::memcmp(channels.data(), md.m_Channels, sizeof(CHANNEL_DATA) * channels.size()));
    EXPECT_EQ(0, std::memcmp(&train, &md.m_TrainChannels[0], sizeof train));
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(AnaPageDamaged, AnEditedCellWritesItsOwnField)
{
    Open({u"QV435", 0, 4, 150.0, 174.0});
    const CMachineData& md = config->md();
    CHANNEL_DATA expected = md.m_Channels[2];
    // Row 2 shows channel 3: a new name leaves its power level as stored.
    TypeInto(2, 9, "Renamed");
    page->PageDeactivated();
    ChannelTable::SetRecordName(expected, u"Renamed");
    expected.numberInKind = md.m_Channels[2].numberInKind;
    EXPECT_EQ(0, std::memcmp(&expected, &md.m_Channels[2], sizeof expected));
    EXPECT_EQ(md.m_Channels[2].txLevel, 7);
    // The railway row's group, once chosen, is written.
    page->OnCellClick(1, 2);
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
    QComboBox* list = editors->ListEditor();
    list->setCurrentIndex(list->findText(Text(7562) + " 3"));
    emit list->activated(list->currentIndex());
    EXPECT_EQ(md.m_TrainChannels[0].frequencyGroup, 3);
    EXPECT_EQ(md.m_Channels[0].railway, 1);
}

} // namespace
