// The test frequency page driven through its grid and its in-place edit:
// layout, the typed values against the band, the write-back into both halves
// of the test channel records, the receive-first click and the modified flag.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>

#include "common/TextIdsPageBase.h"
#include "common/TextIdsTuning.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "support/ScopedEnv.h"
#include "tuning/TestFrequencyFrm.h"
#include "tuning/TuningFixture.h"

namespace {

using namespace tuning_test;
using Editor = CGridCellEditors::Editor;

class TestFrequencyPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Records 8..15 repeat records 0..7, as the page writes them.
        for (int k = 0; k < 16; ++k) {
            config.md().m_TestFrequencies[k].rxFrequency = 401.0 + k % 8;
            config.md().m_TestFrequencies[k].txFrequency = 451.0 + k % 8;
        }
        g_bConfigModified = false;
        page = std::make_unique<CTestFrequencyFrm>();
        page->resize(600, 500);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }

    void TypeInto(int row, int col, const QString& text)
    {
        page->OnGridClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        Leave(edit);
    }
    CHANNEL_DATA& Rec(int k) { return config.md().m_TestFrequencies[k]; }
    // A frequency as the file keeps it.
    static std::uint32_t FileHz(double mhz) { return CMachineData::ChannelFrequencyToHz(mhz); }
    // Records 8..15 hold what rows 0..7 show, as records 0..7 do, in the file.
    void ExpectSecondHalfRepeatsTheFirst()
    {
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(FileHz(Rec(k).rxFrequency), FileHz(Rec(k + 8).rxFrequency)) << k;
            EXPECT_EQ(FileHz(Rec(k).txFrequency), FileHz(Rec(k + 8).txFrequency)) << k;
        }
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    ConfigScope config;
    std::unique_ptr<CTestFrequencyFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(TestFrequencyPage, GridShowsTheFirstEightRecords)
{
    EXPECT_EQ(page->PageCaption(), CLangText::GetLangString(TextId::TestFrequencyCaption));
    ASSERT_EQ(grid->Rows(), 9);
    ASSERT_EQ(grid->Cols(), 3);
    // The page's widths, wider only where a title needs it to show whole.
    const int widths[] = {500, 1200, 1200};
    for (int c = 0; c < 3; ++c) {
        EXPECT_GE(grid->ColWidth(c), widths[c]) << c;
        EXPECT_FALSE(grid->CellTextCut(0, c)) << c;
    }
    EXPECT_EQ(grid->RowHeight(4), 400);
    EXPECT_EQ(grid->TextMatrix(0, 0), Text(TextId::GridColRowNumber));
    EXPECT_EQ(grid->TextMatrix(0, 1), Text(TextId::CsvChanColRxFrequency));
    EXPECT_EQ(grid->TextMatrix(0, 2), Text(TextId::CsvChanColTxFrequency));
    EXPECT_EQ(grid->TextMatrix(8, 0), "8");
    EXPECT_EQ(grid->TextMatrix(1, 1), "401.000000");
    EXPECT_EQ(grid->TextMatrix(8, 2), "458.000000");
    EXPECT_EQ(editors->TextEditor()->objectName(), "1047");
    EXPECT_TRUE(editors->ListEditor()->isHidden());
    for (int id : {CTestFrequencyFrm::kIdOk, CTestFrequencyFrm::kIdCancel})
        EXPECT_NE(page->findChild<QPushButton*>(QString::number(id)), nullptr) << id;
}

TEST_F(TestFrequencyPage, TypedValuesAgainstTheBand)
{
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"395", "395.000000"}, {"389.9", "400.000000"}, {"475", "475.000000"},
        {"481", "470.000000"}, {"", "0.000000"},        {"x12", "400.000000"},
        {"433.0125", "433.012500"},
    };
    for (const auto& c : cases) {
        TypeInto(2, 2, QString::fromLatin1(c.typed));
        EXPECT_EQ(editors->OpenEditor(), Editor::None) << c.typed;
        EXPECT_EQ(grid->TextMatrix(2, 2), QString::fromLatin1(c.shown)) << c.typed;
    }
    // Nothing reaches the records before the page is left.
    EXPECT_DOUBLE_EQ(Rec(1).txFrequency, 452.0);
}

// Under a decimal comma the typed fraction is kept; a number that would
// lose digits is refused with a message and the cell keeps its value.
TEST_F(TestFrequencyPage, TypedFractionsUnderADecimalComma)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    ScopedEnv user("LC_ALL", comma);
    {
        const DecimalSeparatorScope separator(u',');
        TypeInto(1, 1, "435,5");
        EXPECT_EQ(grid->TextMatrix(1, 1), "435.500000");
        TypeInto(1, 2, "445.25");
        EXPECT_EQ(grid->TextMatrix(1, 2), "445.250000");
        TypeInto(2, 1, "1.234,5");
        EXPECT_EQ(editors->OpenEditor(), Editor::None);
        EXPECT_EQ(grid->TextMatrix(2, 1), "402.000000");
        ASSERT_EQ(prompts.MessageTexts().size(), 1);
        EXPECT_EQ(prompts.MessageTexts()[0], Text(TextId::TypedFrequencyUnreadable).arg("1.234,5", ","));
        page->PageDeactivated();
        EXPECT_DOUBLE_EQ(Rec(0).rxFrequency, 435.5);
        EXPECT_DOUBLE_EQ(Rec(8).rxFrequency, 435.5);
        EXPECT_DOUBLE_EQ(Rec(0).txFrequency, 445.25);
        EXPECT_DOUBLE_EQ(Rec(1).rxFrequency, 402.0);
    }
    // The same comma where the user's separator is "." is refused, not cut.
    prompts.Clear();
    const DecimalSeparatorScope separator(u'.');
    TypeInto(3, 1, "435,5");
    EXPECT_EQ(grid->TextMatrix(3, 1), "403.000000");
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts()[0], Text(TextId::TypedFrequencyUnreadable).arg("435,5", "."));
}

TEST_F(TestFrequencyPage, DeactivationWritesBothHalves)
{
    Rec(8).rxFrequency = 123.0;  // differs from record 0 before
    TypeInto(1, 1, "420.5");
    TypeInto(8, 2, "466");
    page->PageDeactivated();
    EXPECT_DOUBLE_EQ(Rec(0).rxFrequency, 420.5);
    EXPECT_DOUBLE_EQ(Rec(8).rxFrequency, 420.5);
    EXPECT_DOUBLE_EQ(Rec(0).txFrequency, 451.0);
    EXPECT_DOUBLE_EQ(Rec(8).txFrequency, 451.0);
    EXPECT_DOUBLE_EQ(Rec(7).txFrequency, 466.0);
    EXPECT_DOUBLE_EQ(Rec(15).txFrequency, 466.0);
    EXPECT_DOUBLE_EQ(Rec(15).rxFrequency, 408.0);
    EXPECT_DOUBLE_EQ(Rec(9).rxFrequency, 402.0);
    ExpectSecondHalfRepeatsTheFirst();
}

TEST_F(TestFrequencyPage, AnOpenEditIsFinishedWhenThePageIsLeft)
{
    page->OnGridClick(3, 1);
    ASSERT_EQ(editors->OpenEditor(), Editor::Text);
    editors->TextEditor()->setText("500");
    page->PageDeactivated();
    EXPECT_EQ(editors->OpenEditor(), Editor::None);
    EXPECT_DOUBLE_EQ(Rec(2).rxFrequency, 470.0);
    EXPECT_DOUBLE_EQ(Rec(10).rxFrequency, 470.0);
}

TEST_F(TestFrequencyPage, ClicksChooseTheCell)
{
    grid->SetTextMatrix(4, 1, QString());
    page->OnGridClick(4, 2);
    ASSERT_EQ(editors->OpenEditor(), Editor::Text);
    EXPECT_EQ(editors->Row(), 4);
    EXPECT_EQ(editors->Col(), 1);
    Leave(editors->TextEditor());

    page->OnGridClick(5, 2);
    EXPECT_EQ(editors->Col(), 2);
    EXPECT_EQ(editors->TextEditor()->text(), "455.000000");
    EXPECT_EQ(editors->TextEditor()->selectedText(), "455.000000");

    // The header row and column close the editor without taking its text.
    editors->TextEditor()->setText("410");
    page->OnGridClick(0, 1);
    EXPECT_EQ(editors->OpenEditor(), Editor::None);
    EXPECT_EQ(grid->TextMatrix(5, 2), "455.000000");
    page->OnGridClick(3, 0);
    EXPECT_EQ(editors->OpenEditor(), Editor::None);
}

TEST_F(TestFrequencyPage, ModifiedOnlyAfterAChange)
{
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
}

// A visit writes every row as it shows it, clicking each cell and leaving it
// being no edit: a frequency finer than the file's tens of hertz shows as
// the file keeps it and keeps its bytes, a second copy that differs from the
// first in the file becomes the first, a value outside the band stays as
// shown; the modified flag says so, and a second visit changes nothing.
TEST_F(TestFrequencyPage, AVisitWritesEachRowAsItShowsIt)
{
    Rec(1).rxFrequency = 402.1234567;
    Rec(9).rxFrequency = 123.0;
    Rec(3).txFrequency = 999.0;
    Rec(11).txFrequency = 999.0;
    Rec(12).txFrequency = 300.0;
    auto visit = [this] {
        page.reset();
        g_bConfigModified = false;
        page = std::make_unique<CTestFrequencyFrm>();
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
        page->PageActivated();
        for (int row = 1; row <= 8; ++row)
            for (int col : {1, 2}) {
                page->OnGridClick(row, col);
                Leave(editors->TextEditor());
            }
        page->PageDeactivated();
        page->PageClosing();
    };
    visit();
    EXPECT_EQ(grid->TextMatrix(2, 1), "402.123460");
    EXPECT_DOUBLE_EQ(Rec(1).rxFrequency, 402.1234567);
    EXPECT_EQ(FileHz(Rec(1).rxFrequency), 402123460u);
    EXPECT_DOUBLE_EQ(Rec(9).rxFrequency, 402.12346);
    EXPECT_DOUBLE_EQ(Rec(3).txFrequency, 999.0);
    EXPECT_DOUBLE_EQ(Rec(11).txFrequency, 999.0);
    EXPECT_DOUBLE_EQ(Rec(12).txFrequency, 455.0);
    ExpectSecondHalfRepeatsTheFirst();
    EXPECT_TRUE(g_bConfigModified);

    CHANNEL_DATA repaired[16];
    std::memcpy(repaired, config.md().m_TestFrequencies, sizeof repaired);
    visit();
    EXPECT_EQ(std::memcmp(repaired, config.md().m_TestFrequencies, sizeof repaired), 0);
    EXPECT_FALSE(g_bConfigModified);
}

// Frequencies a file holds in whole hertz (a randomised file, a radio's own
// values): the file keeps them in tens of hertz, so the page shows them so,
// and a visit changes neither a record nor the modified flag.
TEST_F(TestFrequencyPage, AVisitOfFrequenciesFinerThanTheFileChangesNothing)
{
    for (int k : {1, 9})
        Rec(k).rxFrequency = 402123457 / 1000000.0;
    Rec(4).txFrequency = 433000001 / 1000000.0;
    Rec(12).txFrequency = 433000004 / 1000000.0;
    CHANNEL_DATA before[16];
    std::memcpy(before, config.md().m_TestFrequencies, sizeof before);
    page.reset();
    g_bConfigModified = false;
    page = std::make_unique<CTestFrequencyFrm>();
    page->show();
    page->InitialUpdate();
    grid = page->Grid();
    editors = page->CellEditors();
    EXPECT_EQ(grid->TextMatrix(2, 1), "402.123460");
    EXPECT_EQ(grid->TextMatrix(5, 2), "433.000000");
    page->PageActivated();
    for (int row = 1; row <= 8; ++row)
        for (int col : {1, 2}) {
            page->OnGridClick(row, col);
            Leave(editors->TextEditor());
        }
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(std::memcmp(before, config.md().m_TestFrequencies, sizeof before), 0);
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(TestFrequencyPage, ModifiedAfterAnEdit)
{
    TypeInto(6, 1, "441");
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(TestFrequencyPage, AfterASaveTheSavedRecordsCount)
{
    TypeInto(6, 1, "441");
    page->PageDeactivated();
    // A save: the configuration is written and the open pages take their
    // snapshots again.
    g_bConfigModified = false;
    page->TakeSnapshot();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
}

} // namespace
