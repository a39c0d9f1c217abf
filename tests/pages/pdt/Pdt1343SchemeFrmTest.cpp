// The PDT MPT 1343 numbering scheme page driven through its grid, its Add
// and Delete buttons and the fleet-size list; the block rules as a table of
// rows over NumberSchemeRules.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/pdt/NumberSchemeRules.h"
#include "pages/pdt/Pdt1343SchemeFrm.h"
#include "pages/pdt/PdtUpkeep.h"
#include "PdtFixture.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
using Editor = CGridCellEditors::Editor;
namespace S = NumberSchemeRules;

// Each case edits one cell of a small scheme. A size covers half as many fleets as its value:
// first fleet 2100 with 700 would end at 2100 + 350 = 2450, past a next row at 2400, so the size
// is cut to 600, since 2100 + 300 = 2400.
TEST(NumberSchemeRules, FirstFleetAndSizeOfEachRow)
{
    struct CASE
    {
        const char* what;
        std::vector<S::ROW> rows;
        // Zero-based position in rows of the row being edited; its neighbours decide which values
        // fit.
        int index;
        int column;  // 1 first fleet, 3 size
        int v;
        // A value not accepted may still bring corrections: 5900 on the only row is refused as it
        // stands but comes back with size 300, while 6051 brings neither.
        bool accepted;
        int first;   // corrected first fleet, -1 none
        int size;    // corrected size, -1 none
    } cases[] = {
        {"only row below 2001", {{2001, 700, 0}}, 0, 1, 1999, false, 2001, -1},
        {"only row above 6050", {{2001, 700, 0}}, 0, 1, 6051, false, -1, -1},
        {"only row running past 6050", {{2001, 700, 0}}, 0, 1, 5900, false, 5900, 300},
        {"last row above 6050", {{2001, 700, 0}, {5501, 100, 1}}, 1, 1, 7000, false, 6050, 0},
        {"first row into the next", {{2001, 700, 0}, {2400, 100, 1}}, 0, 1, 2100, false, 2100, 600},
        {"first row beyond the next", {{2001, 700, 0}, {2400, 100, 1}}, 0, 1, 2500, false, 2400, 0},
        {"first row fits", {{2001, 700, 0}, {2400, 100, 1}}, 0, 1, 2002, true, -1, -1},
        {"middle row inside the previous", {{2001, 700, 0}, {2400, 100, 1}, {3000, 100, 1}}, 1, 1, 2300, false, -1, -1},
        {"odd size", {{2001, 700, 0}}, 0, 3, 33, false, -1, -1},
        {"size above the kind's limit", {{2001, 700, 0}}, 0, 3, 702, false, -1, -1},
        {"size running into the next", {{2001, 100, 0}, {2100, 100, 1}}, 0, 3, 202, false, -1, -1},
        {"size that fits", {{2001, 100, 0}, {2100, 100, 1}}, 0, 3, 198, true, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's column picks the rule. Sizes 198 and 202 mark the edge against a next row at
        // 2100: 2001 + 99 = 2100 just fits, 2001 + 101 = 2102 does not.
        const S::CELL_RESULT r = c.column == 1 ? S::ValidateFirstFleet(c.rows, c.index, c.v)
                                               : S::ValidateSize(c.rows, c.index, c.v, true);
        EXPECT_EQ(r.accepted, c.accepted);
        // An empty optional becomes -1, so a correction that should not be there fails as well as
        // a wrong one.
        EXPECT_EQ(r.first.value_or(-1), c.first);
        EXPECT_EQ(r.size.value_or(-1), c.size);
    }
    // Kind 1 allows at most 100, so the size of 700 is cut down with the change of kind.
    EXPECT_EQ(S::WithKind({2001, 700, 0}, 1, true).size, 100);
    // False is the two-digit numbering, where a new row starts with size 10; with true it starts
    // with 0.
    EXPECT_EQ(S::NewRow(6048, false).first, 6050);
    EXPECT_EQ(S::NewRow(6048, false).size, 10);
    EXPECT_EQ(S::NewRow(3000, true).first, 6050);
    EXPECT_EQ(S::NewRow(3000, true).size, 0);
}

class SchemePage : public ::testing::Test
{
protected:
    // Data a test needs must be in the configuration before this call. The flag is cleared first,
    // so what it shows later comes from the page.
    void Show()
    {
        g_bConfigModified = false;
        page = std::make_unique<CPdt1343SchemeFrm>();
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }
    // Opens the cell's editor as a click does, empties it, types by key and leaves it, which
    // commits the value. The cell must be one with a text editor; the kind column opens a list.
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
    CMachineData& md() { return config.md(); }
    QPushButton* Button(int id) { return Form::Ctl<QPushButton>(page.get(), id); }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::unique_ptr<CPdt1343SchemeFrm> page;
    // Grid and editors belong to the page: after a reset of the page both are stale until Show
    // sets them again.
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(SchemePage, DefaultsAndTypedCells)
{
    Show();
    EXPECT_EQ(page->PageCaption(), u"MPT 1343");
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 1), "2001");
    EXPECT_EQ(grid->TextMatrix(1, 2), "200");
    EXPECT_EQ(grid->TextMatrix(1, 3), "700");
    EXPECT_EQ(grid->TextMatrix(1, 4), Text(TextId::SchemeIndividualRange));
    EXPECT_EQ(grid->TextMatrix(2, 1), "5501");
    EXPECT_EQ(grid->TextMatrix(2, 2), "900");
    EXPECT_EQ(grid->TextMatrix(2, 3), "100");
    // The derived value is twice the distance from fleet 2001, plus 2: (5501 - 2001) * 2 + 2 =
    // 7002, and 8100 for fleet 6050 further down.
    EXPECT_EQ(md().m_Pdt1343Scheme[0].derived_value, 2);
    EXPECT_EQ(md().m_Pdt1343Scheme[1].derived_value, 7002);
    // Last of several, 7000: 6050 and size 0, stored at the next store.
    Type(2, 1, "7000");
    EXPECT_EQ(grid->TextMatrix(2, 1), "6050");
    EXPECT_EQ(grid->TextMatrix(2, 3), "0");
    // The correction is only in the grid so far; the record keeps the old fleet.
    EXPECT_EQ(md().m_Pdt1343Scheme[1].first_identity, 5501);
    // Kind group on the row of size 700.
    page->OnGridClick(1, 4);
    ASSERT_EQ(editors->OpenEditor(), Editor::List);
    QComboBox* list = editors->ListEditor();
    list->setCurrentIndex(1);
    // Setting the index from code does not send activated, which Qt keeps for a user's choice, so
    // the test sends it.
    emit list->activated(1);
    EXPECT_EQ(grid->TextMatrix(1, 2), "900");
    EXPECT_EQ(grid->TextMatrix(1, 3), "100");
    EXPECT_EQ(md().m_Pdt1343Scheme[0].kind, 1);
    EXPECT_EQ(md().m_Pdt1343Scheme[0].count, 100);
    // Choosing the kind stores the whole table, so the correction still waiting in row 2 reaches
    // its record too.
    EXPECT_EQ(md().m_Pdt1343Scheme[1].first_identity, 6050);
    EXPECT_EQ(md().m_Pdt1343Scheme[1].count, 0);
    EXPECT_EQ(md().m_Pdt1343Scheme[1].derived_value, 8100);
    // Odd sizes are refused without a message.
    Type(1, 3, "33");
    EXPECT_EQ(grid->TextMatrix(1, 3), "100");
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

// Compares raw bytes around a visit: the scheme table must change, the dial mode data must not.
TEST_F(SchemePage, AVisitWritesTheTableAsShownAndKeepsTheFleetFields)
{
    // A record not in use holding stray bytes, a row number out of order
    // and a fleet size the list cannot show: the visit writes the table as
    // the grid shows it and keeps the fleet fields until edited.
    NUMBER_SCHEME_ROW_DATA& stray = md().m_Pdt1343Scheme[5];
    std::memset(&stray, 0x5A, sizeof stray);
    stray.entry_number = 208;
    md().m_Pdt1343Scheme[1].entry_number = 9;
    md().m_PdtDialMode.fleet_size = 7;
    // A copy, not a reference, since the visit overwrites the record itself.
    const auto before = md().m_Pdt1343Scheme[5];
    const PDT_DIAL_MODE_DATA dial = md().m_PdtDialMode;
    std::vector<std::uint8_t> table(sizeof md().m_Pdt1343Scheme);
    std::memcpy(table.data(), md().m_Pdt1343Scheme, table.size());
    Show();
    page->PageActivated();
    page->PageDeactivated();
    EXPECT_NE(std::memcmp(table.data(), md().m_Pdt1343Scheme, table.size()), 0);
    // The row number is rewritten from the row's position, so the 9 set above becomes 2.
    EXPECT_EQ(md().m_Pdt1343Scheme[1].entry_number, 2);
    EXPECT_TRUE(AllFF(md().m_Pdt1343Scheme[5]));
    EXPECT_EQ(std::memcmp(&dial, &md().m_PdtDialMode, sizeof dial), 0);
    // An edited cell writes the rows as shown, numbered in order.
    Type(1, 3, "600");
    page->PageDeactivated();
    EXPECT_EQ(md().m_Pdt1343Scheme[0].count, 600);
    EXPECT_EQ(md().m_Pdt1343Scheme[1].entry_number, 2);
    EXPECT_EQ(md().m_PdtDialMode.fleet_size, 7);
    EXPECT_NE(std::memcmp(&before, &md().m_Pdt1343Scheme[5], sizeof before), 0);
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(SchemePage, OnlyRowBelowTheFirstFleet)
{
    // A record of all 0xFF bytes is an unused one, which leaves the header and a single row in the
    // grid.
    std::memset(&md().m_Pdt1343Scheme[1], 0xFF, sizeof(NUMBER_SCHEME_ROW_DATA));
    Show();
    ASSERT_EQ(grid->Rows(), 2);
    Type(1, 1, "1999");
    EXPECT_EQ(grid->TextMatrix(1, 1), "2001");
    EXPECT_EQ(md().m_Pdt1343Scheme[0].first_identity, 2001);
    page->PageDeactivated();
    page->PageClosing();
    // The refused 1999 was put back to 2001, the value already stored, so the store on leaving
    // finds no change to mark.
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(SchemePage, AddAndDelete)
{
    Show();
    Button(CPdt1343SchemeFrm::kIdAdd)->click();
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(3, 1), "6050");
    EXPECT_EQ(grid->TextMatrix(3, 3), "0");
    // Add writes the record at once, without waiting for the page to be left.
    EXPECT_EQ(md().m_Pdt1343Scheme[2].entry_number, 3);
    EXPECT_EQ(md().m_Pdt1343Scheme[2].first_identity, 6050);
    // Delete on row 1 does nothing; on row 3 the record goes.
    grid->SetRow(1);
    Button(CPdt1343SchemeFrm::kIdDelete)->click();
    EXPECT_EQ(grid->Rows(), 4);
    grid->SetRow(3);
    // Delete works on the grid's current row, hence SetRow before the click.
    Button(CPdt1343SchemeFrm::kIdDelete)->click();
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_TRUE(AllFF(md().m_Pdt1343Scheme[2]));
    // The old page goes before the records are refilled; Show then builds one that reads the new
    // table.
    page.reset();
    // Fifty records: Add is refused with its message.
    std::memset(md().m_Pdt1343Scheme, 0xFF, sizeof md().m_Pdt1343Scheme);
    for (int i = 0; i < 50; ++i) {
        NUMBER_SCHEME_ROW_DATA& r = md().m_Pdt1343Scheme[i];
        // Fleets 10 apart with size 10 cover 5 each, so the rows do not overlap, and the last
        // starts at 2491, below the 6050 limit.
        r.first_identity = static_cast<std::uint16_t>(2001 + 10 * i);
        r.count = 10;
        r.kind = 1;
        r.extra = 0;
        r.first_dialled = 900;
        r.entry_number = static_cast<std::uint16_t>(i + 1);
    }
    Show();
    Button(CPdt1343SchemeFrm::kIdAdd)->click();
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::SchemeTableFull)});
    // Fifty records and the header row: nothing was added.
    EXPECT_EQ(grid->Rows(), 51);
}

TEST_F(SchemePage, TwoDigitAddAndFleetSizeChange)
{
    md().m_PdtDialMode.dial_mode = 2;
    PutContact(md(), 2, 2, 2005501901, 1);
    PutGroupList(md().m_PdtMonitorGroups[0], 1, u"Moni", {1});
    Show();
    OpenPagesScope open({"CPdtDialDialModeFrm"});
    auto* size = Form::Ctl<QComboBox>(page.get(), CPdt1343SchemeFrm::kIdFleetSize);
    // The list must start on another entry, as setting the index it already has would signal no
    // change.
    ASSERT_EQ(size->currentIndex(), 1);
    // Here the change of index alone is enough; no activated signal is sent by hand.
    size->setCurrentIndex(0);
    EXPECT_EQ(g_byPdtDialModeFlag, 0);
    EXPECT_EQ(md().m_PdtDialMode.fleet_size, 0);
    EXPECT_EQ(md().m_PdtDialMode.fleet_group_number, 2351);
    // Reads as 200, fleet 2001 and the two-digit number 20.
    EXPECT_EQ(md().m_PdtDialMode.own_number, 200200120u);
    // The change also closes the dial mode page that was open beside this one.
    EXPECT_TRUE(open.Page().HasClosed());
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 3), "70");
    EXPECT_EQ(grid->TextMatrix(2, 1), "2351");
    EXPECT_EQ(grid->TextMatrix(2, 2), "90");
    // The number is built from the second row's new values, 200, fleet 2351 and 90. The second
    // contact record and the monitor groups end up empty, so the list put in above is gone.
    EXPECT_EQ(md().m_PdtContacts[0].number, 200235190u);
    EXPECT_TRUE(AllFF(md().m_PdtContacts[1]));
    EXPECT_EQ(FieldText(md().m_PdtRxGroupLists[0].name), u"List 1");
    EXPECT_TRUE(AllFF(md().m_PdtMonitorGroups));
    // Two-digit Add after a last row at 6048.
    Type(2, 1, "6048");
    EXPECT_EQ(grid->TextMatrix(2, 1), "6048");
    Button(CPdt1343SchemeFrm::kIdAdd)->click();
    EXPECT_EQ(grid->TextMatrix(3, 1), "6050");
    // With two digits the added row gets size 10, where the three-digit page in AddAndDelete gives
    // 0.
    EXPECT_EQ(grid->TextMatrix(3, 3), "10");
}

} // namespace
