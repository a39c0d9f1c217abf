// The trunking pages whose blocks live for the program run only, each opened
// by its command: the 1343-E dial rules, string map and address map, the
// indications, accessories and radio menu. Their rules without widgets, then
// the pages driven through their controls, the blocks checked, and the
// blocks kept across closing, New and Open within the run.
#include <gtest/gtest.h>
#include "common/PageCommandIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <memory>
#include <set>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormPage.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/pdt/PdtBaseAttachmentsFrm.h"
#include "pages/pdt/PdtDial1343eCodeMapFrm.h"
#include "pages/pdt/PdtDial1343eStrMapFrm.h"
#include "pages/pdt/PdtDial1343eRuleFrm.h"
#include "pages/pdt/PdtMemoryOnlyRules.h"
#include "pages/PageCatalog.h"
#include "shell/EditBar.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageRegistry.h"
#include "support/AllPagesScope.h"
#include "support/TempDir.h"
#include "PdtFixture.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"

namespace {

// A check box of a declared page (the indications and the radio menu pages
// have no class of their own), by its id.
QCheckBox* CheckOf(CFormPage* page, int id) { return Form::Ctl<QCheckBox>(page, id); }

using namespace pdt_test;
namespace Rules = MemoryOnlyRules;
using Editor = CGridCellEditors::Editor;

// ---- Rules ----

TEST(MemoryOnlyRules, TypedNumbers)
{
    // The three rules differ on the same text. Text without leading digits counts as 0, and "12ab"
    // counts as 12. A rule value is held to 1..9999. GPIO steps are whole fifties with a top of
    // 15, so "99" gives 1 and "9999" gives 15. A cell value is not clamped: "12345" stays 12345
    // and anything above 65535 is refused.
    struct Case { const char* text; int rule; int gpioSteps; int cell; } cases[] = {
        // text, rule value, GPIO steps, cell value (-1 refused)
        {"0", 1, 0, 0},
        {"", 1, 0, 0},
        {"abc", 1, 0, 0},
        {"1", 1, 0, 1},
        {"49", 49, 0, 49},
        {"99", 99, 1, 99},
        {"760", 760, 15, 760},
        {"9999", 9999, 15, 9999},
        {"12345", 9999, 15, 12345},
        {"65535", 9999, 15, 65535},
        {"65536", 9999, 15, -1},
        {"70000", 9999, 15, -1},
        {"007", 7, 0, 7},
        {"12ab", 12, 0, 12},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(Rules::ClampRuleValue(text), c.rule) << c.text;
        EXPECT_EQ(Rules::GpioSteps(text), c.gpioSteps) << c.text;
        // A refused text comes back as an empty optional; -1 can stand for it in the table because
        // no 16-bit unsigned value equals it.
        const std::optional<std::uint16_t> cell = Rules::CellValue(text);
        EXPECT_EQ(cell ? static_cast<int>(*cell) : -1, c.cell) << c.text;
    }
}

// Row numbers count from 1 while the array counts from 0, so inUse[2] is row 3. The line of a new
// row is one more than the count of used rows with a lower number.
TEST(MemoryOnlyRules, NewRowsTakeTheFirstFreeNumberInRowNumberOrder)
{
    std::array<bool, Rules::kMapRows> inUse{};
    EXPECT_EQ(Rules::FirstFreeRow(inUse), 1);
    EXPECT_EQ(Rules::LineOfNewRow(inUse, 1), 1);
    inUse[0] = inUse[2] = inUse[3] = true; // rows 1, 3, 4
    EXPECT_EQ(Rules::FirstFreeRow(inUse), 2);
    EXPECT_EQ(Rules::LineOfNewRow(inUse, 2), 2);
    EXPECT_EQ(Rules::LineOfNewRow(inUse, 5), 4);
    inUse.fill(true);
    // With no row free the result is 0, which lies outside the valid numbers 1..kMapRows, so
    // callers must test for it before using it as a row.
    EXPECT_EQ(Rules::FirstFreeRow(inUse), 0);
}

// Index i in these arrays is the check box with id 1928 + i: kAllOff is box 1928 and kPairMember,
// the last one, is box 1947. Loading does not take the stored flags as they are: a member stored
// as on while its master is off comes out cleared and disabled.
TEST(MemoryOnlyRules, IndicationGroups)
{
    std::array<bool, Rules::kIndicationCount> stored{};
    stored[Rules::kPairMember] = true; // 1947 on while 1946 is off
    stored[Rules::kAllOff] = true;
    Rules::INDICATION_STATE s = Rules::LoadedIndications(stored);
    EXPECT_FALSE(s.checked[Rules::kPairMember]);
    EXPECT_FALSE(s.enabled[Rules::kPairMember]);
    for (int i = 1; i <= 11; ++i)
        EXPECT_FALSE(s.enabled[static_cast<std::size_t>(i)]) << i;
    // No master of this group is stored as on, so its members start disabled whatever kAllOff
    // says.
    for (int i = Rules::kGroupFirst; i <= Rules::kGroupLast; ++i)
        EXPECT_FALSE(s.enabled[static_cast<std::size_t>(i)]) << i;

    // ClickIndication expects the state after the box has toggled, so the test changes the check
    // itself before the call, just as a real click would have done.
    s.checked[Rules::kAllOff] = false;
    s = Rules::ClickIndication(s, Rules::kAllOff);
    EXPECT_TRUE(s.enabled[1]);
    EXPECT_TRUE(s.enabled[11]);
    // Index 12 is box 1940, the master of the second group. It is outside the range 1..11 that
    // kAllOff locks.
    EXPECT_TRUE(s.enabled[12]);
}

// ---- Pages ----

class MemoryOnlyPages : public ::testing::Test
{
protected:
    void SetUp() override { CPageRegistry::Instance().Register(kPdtPageLibrary); }
    // A test that ends with its page still open drops it here without the PageDeactivated and
    // PageClosing calls that Close() makes.
    void TearDown() override { page.reset(); }

    // Builds the page from the registered factory, shows it and runs InitialUpdate. PageActivated
    // is not called; a test that needs it calls it itself. The fixture owns the page, so the
    // returned pointer dangles after the next Open() or Close().
    template <typename P>
    P* Open(int command)
    {
        // The former page goes before the new one is created, so two pages never exist at once in
        // the fixture. It gets no closing calls; a test that wants its values written must call
        // Close() first.
        page.reset();
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(command);
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns a pointer. The failure is recorded here and the null result lets the caller
        // stop.
        EXPECT_TRUE(open.factory) << command;
        if (!open.factory)
            return nullptr;
        page.reset(open.factory());
        P* typed = dynamic_cast<P*>(page.get());
        EXPECT_NE(typed, nullptr) << command;
        page->resize(900, 700);
        page->show();
        page->InitialUpdate();
        return typed;
    }
    // Deactivation comes before closing, and the page is destroyed last. Tests that check what a
    // page stores on leaving read the block after this. Calling it with no page open does nothing.
    void Close()
    {
        if (page) {
            page->PageDeactivated();
            page->PageClosing();
        }
        page.reset();
    }
    // Replaces the text through key events, which emit textEdited as real typing does; setText
    // would not. Leave() then ends the entry, so rules applied on leaving the box have run when
    // this returns.
    static void TypeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        Leave(edit);
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    // Members are destroyed in reverse order. Being declared last, the page goes first, while the
    // configuration, prompts and language it may use still exist.
    std::unique_ptr<CPageBase> page;
};

// Every page shows its one-line notice, and every run block is zero at
// program start.
TEST_F(MemoryOnlyPages, EachPageByItsCommandShowsTheNoticeAndStartsFromZero)
{
    const int commands[] = {ID_PAGE_PDT_1343E_RULES, ID_PAGE_PDT_1343E_STRING_MAP, ID_PAGE_PDT_1343E_ADDRESS_MAP, ID_PAGE_TRUNK_INDICATIONS, ID_PAGE_TRUNK_ACCESSORIES, ID_PAGE_TRUNK_MENU};
    for (int command : commands) {
        // CPageBase is enough here because only the notice is looked up, so one loop can open
        // pages of different classes.
        ASSERT_NE(Open<CPageBase>(command), nullptr) << command;
        auto* notice = page->findChild<QLabel*>(PageHelpers::kMemoryOnlyNoticeName);
        ASSERT_NE(notice, nullptr) << command;
        EXPECT_EQ(notice->text(), Text(TextId::MemoryOnlyNotice)) << command;
        Close();
    }
    CMachineData& md = config.md();
    // The block is taken by reference, so an array keeps its type and sizeof covers the whole
    // table, not a pointer.
    auto zero = [](const auto& block) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(&block);
        return std::all_of(b, b + sizeof block, [](std::uint8_t v) { return v == 0; });
    };
    // Opening and leaving each page wrote nothing into a fresh block.
    EXPECT_TRUE(zero(md.m_PdtDialTables.dial_rules));
    EXPECT_TRUE(zero(md.m_PdtDialTables.string_map));
    EXPECT_TRUE(zero(md.m_PdtDialTables.address_map));
    EXPECT_TRUE(zero(md.m_PdtUiIndication));
    EXPECT_TRUE(zero(md.m_PdtGpio));
    EXPECT_TRUE(zero(md.m_PdtMenuEnable));
    EXPECT_FALSE(g_bConfigModified);
}

// ---- 1343-E dial rules ----

TEST_F(MemoryOnlyPages, RuleValuesClampOnLeavingWrapOnTheArrowsAndSurviveNewAndOpen)
{
    // Covers both ends of the range 1..9999: a typed 0 rises to 1 on leaving, and the up arrow at
    // 9999 wraps round to 1.
    auto* rules = Open<CPdtDial1343eRuleFrm>(ID_PAGE_PDT_1343E_RULES);
    ASSERT_NE(rules, nullptr);
    TypeInto(rules->Edit(0), "0");
    EXPECT_EQ(rules->Edit(0)->text(), "1");
    TypeInto(rules->Edit(7), "9999");
    QTest::mouseClick(rules->Spin(7)->UpButton(), Qt::LeftButton);
    EXPECT_EQ(rules->Edit(7)->text(), "1");
    TypeInto(rules->Edit(14), "4321");
    EXPECT_EQ(rules->Edit(14)->maxLength(), 4);
    Close();
    // A reference, not a copy: the checks after SetDefaults and LoadFile below read the live block
    // through it.
    const PDT_1343E_RULES_DATA& block = config.md().m_PdtDialTables.dial_rules;
    EXPECT_EQ(block.values[0], 1);
    EXPECT_EQ(block.values[7], 1);
    EXPECT_EQ(block.values[14], 4321);
    EXPECT_TRUE(g_bConfigModified);

    // New and Open keep the values; the reopened page shows them.
    config.md().SetDefaults();
    EXPECT_EQ(block.values[0], 1);
    EXPECT_EQ(block.values[14], 4321);
    TempDir dir;
    const std::u16string path = (dir.Path() / "rules.dat").u16string();
    ASSERT_TRUE(config.md().SaveFile(path));
    // The file was saved while values[0] was 1. Clearing the block afterwards and setting only
    // values[14] tells the two sources apart: if loading brought the rules back from the file, box
    // 0 would show 1 and not 0.
    std::memset(&config.md().m_PdtDialTables.dial_rules, 0, sizeof block);
    config.md().m_PdtDialTables.dial_rules.values[14] = 4321;
    ASSERT_TRUE(config.md().LoadFile(path));
    rules = Open<CPdtDial1343eRuleFrm>(ID_PAGE_PDT_1343E_RULES);
    EXPECT_EQ(rules->Edit(14)->text(), "4321");
    // This 0 also shows that opening a page does not clamp; the lower limit of 1 applies to typed
    // values.
    EXPECT_EQ(rules->Edit(0)->text(), "0");
}

// Entering and leaving every box without typing clamps nothing: the zero
// block and a value the four-digit box cannot hold stay as they were.
TEST_F(MemoryOnlyPages, RuleBoxesLeftWithoutTypingKeepTheirValues)
{
    PDT_1343E_RULES_DATA& block = config.md().m_PdtDialTables.dial_rules;
    std::memset(&block, 0, sizeof block);
    block.values[3] = 65535;
    // A copy taken before the page opens, to be compared with the live block after closing.
    const PDT_1343E_RULES_DATA before = block;
    auto* rules = Open<CPdtDial1343eRuleFrm>(ID_PAGE_PDT_1343E_RULES);
    ASSERT_NE(rules, nullptr);
    page->PageActivated();
    for (int k = 0; k < 15; ++k) {
        rules->Edit(k)->setFocus();
        Leave(rules->Edit(k));
        // The signal is sent by hand as well, so the handler for a finished entry runs for a box
        // whose text was not edited. Clamping without checking for an edit would turn the zeros
        // into 1 and 65535 into 9999.
        emit rules->Edit(k)->editingFinished();
    }
    EXPECT_EQ(rules->Edit(0)->text(), "0");
    Close();
    EXPECT_EQ(std::memcmp(&before, &block, sizeof block), 0);
    EXPECT_FALSE(g_bConfigModified);
}

// ---- 1343-E maps ----

class MapPages : public MemoryOnlyPages
{
protected:
    // Sets both map and grid, or both to null when the page does not open. They point into the
    // page, so they are stale after Close() until the next OpenMap(); Row() stays usable because
    // it reads the configuration.
    CPdt1343eMapPage* OpenMap(int command)
    {
        map = Open<CPdt1343eMapPage>(command);
        grid = map != nullptr ? map->Grid() : nullptr;
        return map;
    }
    // Opens the cell's text editor with a click, replaces the text and commits it either by
    // leaving the editor or by the grid's scroll signal. A failed ASSERT here returns only from
    // this helper; the calling test goes on.
    void TypeCell(int row, int col, const QString& text, bool byScroll = false)
    {
        map->OnGridClick(row, col);
        ASSERT_EQ(map->CellEditors()->OpenEditor(), Editor::Text);
        QLineEdit* edit = map->CellEditors()->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        if (byScroll)
            emit grid->Scroll(1, 0);
        else
            Leave(edit);
    }
    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i)
            map->OnAdd();
    }
    // Gives the bytes of row n in the table that belongs to the command. Rows count from 1 and
    // take 16 bytes, so row 3 starts at byte 32. Bytes 0 and 1 hold the row number, byte 2 the
    // page's check box, and the values follow as 16-bit words.
    const std::uint8_t* Row(int command, int n)
    {
        const auto* base = command == ID_PAGE_PDT_1343E_STRING_MAP
                               ? reinterpret_cast<const std::uint8_t*>(config.md().m_PdtDialTables.string_map)
                               : reinterpret_cast<const std::uint8_t*>(config.md().m_PdtDialTables.address_map);
        return base + (n - 1) * 16;
    }
    // Joins two bytes with the low one first: 02 00 gives 2, and FF FF gives 0xFFFF.
    static int Word(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

    CPdt1343eMapPage* map = nullptr;
    CMSHFlexGrid* grid = nullptr;
};

TEST_F(MapPages, AddDeleteAndTheFreeNumberOnBothMaps)
{
    // Column 5 is value D of the string map and value C of the address map,
    // both at byte 10 of a row.
    struct Case { int command; int freeOffset; } cases[] = {{ID_PAGE_PDT_1343E_STRING_MAP, 10}, {ID_PAGE_PDT_1343E_ADDRESS_MAP, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_NE(OpenMap(c.command), nullptr);
        // The one row of an empty map is the heading, so the grid has one row more than there are
        // records.
        EXPECT_EQ(grid->Rows(), 1);
        AddRows(3);
        EXPECT_EQ(grid->Rows(), 4);
        // Column 5 of each new row: the smallest number no other line holds.
        EXPECT_EQ(grid->TextMatrix(1, 5), "1");
        EXPECT_EQ(grid->TextMatrix(2, 5), "2");
        EXPECT_EQ(grid->TextMatrix(3, 5), "3");
        // Row numbers 1..3, written at once.
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(Word(Row(c.command, n)), n);
            EXPECT_EQ(Row(c.command, n)[3], 1);
            EXPECT_EQ(Word(Row(c.command, n) + c.freeOffset), n);
        }
        // Line 1's column 5 becomes 4: the new row must not take 1 either
        // way; lines below the new one count too.
        TypeCell(1, 5, "2");
        TypeCell(3, 5, "1");
        grid->SetRow(2);
        map->OnDelete();
        EXPECT_EQ(grid->Rows(), 3);
        // Deleting marks the row's number as 0xFFFF in its own place; the rows behind it do not
        // move up in the table.
        EXPECT_EQ(Word(Row(c.command, 2)), 0xFFFF);
        map->OnAdd();
        EXPECT_EQ(grid->Rows(), 4);
        EXPECT_EQ(grid->TextMatrix(2, map->Grid()->Cols() - 1), "2");
        EXPECT_EQ(grid->TextMatrix(2, 0), "2");
        EXPECT_EQ(grid->TextMatrix(2, 5), "3");
        EXPECT_EQ(grid->Row(), 3);
        EXPECT_EQ(Word(Row(c.command, 2) + c.freeOffset), 3);

        // Full at 32 rows.
        AddRows(29);
        // Three records and 29 more make 32, plus the heading.
        EXPECT_EQ(grid->Rows(), 33);
        // Earlier messages are dropped so that the count below covers the refused Add alone.
        prompts.Clear();
        map->OnAdd();
        EXPECT_EQ(grid->Rows(), 33);
        ASSERT_EQ(prompts.MessageTexts().size(), 1);
        EXPECT_EQ(prompts.MessageTexts().front(), Text(TextId::PdtRecordsFull).replace("%d", "32"));

        // Delete never removes the last row.
        while (grid->Rows() > 2) {
            grid->SetRow(1);
            map->OnDelete();
        }
        map->OnDelete();
        EXPECT_EQ(grid->Rows(), 2);
        Close();
    }
}

TEST_F(MapPages, TheCheckBoxReachesEveryRowAndIsShownFromTheFirst)
{
    for (int command : {ID_PAGE_PDT_1343E_STRING_MAP, ID_PAGE_PDT_1343E_ADDRESS_MAP}) {
        SCOPED_TRACE(command);
        ASSERT_NE(OpenMap(command), nullptr);
        AddRows(3);
        // One check box stands for the whole map: on leaving, its state goes into byte 2 of the
        // rows in use.
        map->CheckBox()->setChecked(true);
        Close();
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(Row(command, n)[2], 1) << n;
        EXPECT_EQ(Row(command, 4)[2], 0); // never in use: untouched
        ASSERT_NE(OpenMap(command), nullptr);
        EXPECT_TRUE(map->CheckBox()->isChecked());
        EXPECT_EQ(grid->Rows(), 4);
        map->CheckBox()->setChecked(false);
        Close();
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(Row(command, n)[2], 0) << n;
    }
}

TEST_F(MapPages, ValueCellsRefuseNumbersAboveSixteenBits)
{
    // A value column c lies at byte 2 * c of its row, so columns 2, 3 and 4 are at bytes 4, 6 and
    // 8.
    struct Case { int command; bool byScroll; int col; int offset; } cases[] = {
        {ID_PAGE_PDT_1343E_STRING_MAP, false, 2, 4},
        {ID_PAGE_PDT_1343E_ADDRESS_MAP, false, 3, 6},
        {ID_PAGE_PDT_1343E_ADDRESS_MAP, true, 4, 8}, // the address map commits on scrolling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " col " << c.col);
        ASSERT_NE(OpenMap(c.command), nullptr);
        // The address map is opened by two of the cases and its block outlives the page, so the
        // second time the row is already there and no other may be added.
        if (grid->Rows() == 1)
            map->OnAdd();
        prompts.Clear();
        TypeCell(1, c.col, "70000", c.byScroll);
        ASSERT_EQ(prompts.MessageTexts().size(), 1);
        EXPECT_EQ(prompts.MessageTexts().front(), Text(TextId::Dial1343eValueRange));
        EXPECT_TRUE(prompts.MessageTexts().front().contains("65535"));
        // The refused text leaves the cell at 1, the value it got when the row was added; it is
        // not cut to 65535.
        EXPECT_EQ(grid->TextMatrix(1, c.col), "1");
        // The largest 16-bit number is still accepted, which fixes the limit exactly.
        TypeCell(1, c.col, "65535", c.byScroll);
        EXPECT_EQ(grid->TextMatrix(1, c.col), "65535");
        EXPECT_FALSE(map->CellEditors()->IsOpen());
        Close();
        EXPECT_EQ(Word(Row(c.command, 1) + c.offset), 65535);
    }
}

TEST_F(MapPages, ChoicesAreStoredByTheirEntries)
{
    ASSERT_NE(OpenMap(ID_PAGE_PDT_1343E_ADDRESS_MAP), nullptr);
    map->OnAdd();
    EXPECT_EQ(grid->TextMatrix(1, 1), Text(TextId::Dial1343eAddressGroup));
    EXPECT_EQ(grid->TextMatrix(1, 2), Text(TextId::Dial1343eSecondOn));
    map->OnGridClick(1, 2);
    ASSERT_EQ(map->CellEditors()->OpenEditor(), Editor::List);
    QComboBox* list = map->CellEditors()->ListEditor();
    // Setting the index in code does not emit activated, which Qt sends only for a choice by the
    // user, so the test emits it itself.
    list->setCurrentIndex(0);
    emit list->activated(0);
    EXPECT_EQ(grid->TextMatrix(1, 2), Text(TextId::Dial1343eSecondOff));
    Close();
    EXPECT_EQ(Row(ID_PAGE_PDT_1343E_ADDRESS_MAP, 1)[3], 1);
    // The second column is stored in byte 4 as the index of the chosen entry, here 0. Byte 3 keeps
    // the 1 of the new row's first column, and byte 5 holds 0xFF.
    EXPECT_EQ(Row(ID_PAGE_PDT_1343E_ADDRESS_MAP, 1)[4], 0);
    EXPECT_EQ(Row(ID_PAGE_PDT_1343E_ADDRESS_MAP, 1)[5], 0xFF);
}

// ---- Indications ----

TEST_F(MemoryOnlyPages, IndicationGroupsFollowTheirMasters)
{
    auto* ui = Open<CFormPage>(ID_PAGE_TRUNK_INDICATIONS);
    ASSERT_NE(ui, nullptr);
    auto box = [ui](int id) { return CheckOf(ui, id); };
    for (int id = 1941; id <= 1945; ++id)
        EXPECT_FALSE(box(id)->isEnabled()) << id;
    // Checking the master 1940 both enables its members and checks them all.
    box(1940)->click();
    for (int id = 1941; id <= 1945; ++id) {
        EXPECT_TRUE(box(id)->isChecked()) << id;
        EXPECT_TRUE(box(id)->isEnabled()) << id;
    }
    // These four are independent: even with all of them cleared, 1940 and 1941 stay on.
    for (int id = 1942; id <= 1945; ++id) {
        box(id)->click();
        EXPECT_TRUE(box(1940)->isChecked()) << id;
        EXPECT_TRUE(box(1941)->isChecked()) << id;
    }
    // 1941 differs from the other members: clearing it switches the master off too, and the whole
    // group is locked again.
    box(1941)->click();
    EXPECT_FALSE(box(1940)->isChecked());
    for (int id = 1941; id <= 1945; ++id)
        EXPECT_FALSE(box(id)->isEnabled()) << id;

    // Only 1943 cleared: still cleared after reopening.
    box(1940)->click();
    // Checking 1940 again has set all five members, so this click clears 1943 and leaves the other
    // four on.
    box(1943)->click();
    // 1946 off clears and disables 1947.
    box(1946)->click();
    // 1947 can be checked only because 1946 has just been switched on.
    box(1947)->click();
    EXPECT_TRUE(box(1947)->isChecked());
    box(1946)->click();
    EXPECT_FALSE(box(1947)->isChecked());
    EXPECT_FALSE(box(1947)->isEnabled());
    // 1928 locks 1929..1939.
    box(1928)->click();
    EXPECT_FALSE(box(1929)->isEnabled());
    EXPECT_FALSE(box(1939)->isEnabled());
    // The lock of 1928 ends at 1939, so the 1940 group keeps working.
    EXPECT_TRUE(box(1940)->isEnabled());
    Close();
    const PDT_UI_INDICATION_DATA& block = config.md().m_PdtUiIndication;
    // Flag n belongs to box 1928 + n. The ones are 1928, 1940, 1941, 1942, 1944 and 1945; the zero
    // at index 15 is the cleared 1943, and the last two are the pair 1946 and 1947.
    const std::uint8_t expected[20] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0};
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(block.flags[n], expected[n]) << n;

    ui = Open<CFormPage>(ID_PAGE_TRUNK_INDICATIONS);
    EXPECT_TRUE(CheckOf(ui, 1940)->isChecked());
    // Loading must not fill the group again from its master: 1943 stays cleared while 1940 is on,
    // yet it is enabled.
    EXPECT_FALSE(CheckOf(ui, 1943)->isChecked());
    EXPECT_TRUE(CheckOf(ui, 1942)->isChecked());
    EXPECT_TRUE(CheckOf(ui, 1943)->isEnabled());
    EXPECT_FALSE(CheckOf(ui, 1929)->isEnabled());
}

// ---- Accessories ----

TEST_F(MemoryOnlyPages, AccessoryTimeStepsAndTheFunctionThatLocksTheRest)
{
    auto* acc = Open<CPdtBaseAttachmentsFrm>(ID_PAGE_TRUNK_ACCESSORIES);
    ASSERT_NE(acc, nullptr);
    // The time is cut down to whole steps of 50 and stored as the number of steps: 149 holds two
    // steps, so the box shows 100 and the block gets 2.
    struct Case { const char* typed; const char* shown; int stored; } cases[] = {
        {"760", "750", 15}, {"99", "50", 1}, {"0", "0", 0}, {"149", "100", 2},
    };
    for (const Case& c : cases) {
        TypeInto(acc->TimeEdit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(acc->TimeEdit()->text(), c.shown) << c.typed;
        // Written at once, before any deactivation.
        EXPECT_EQ(config.md().m_PdtGpio.gpio.time_steps, c.stored) << c.typed;
    }
    TypeInto(acc->TimeEdit(), "750");
    // The arrows wrap between 750 and 0, that is between 15 steps and none, and write to the block
    // at once.
    QTest::mouseClick(acc->TimeSpin()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(acc->TimeEdit()->text(), "0");
    EXPECT_EQ(config.md().m_PdtGpio.gpio.time_steps, 0);
    QTest::mouseClick(acc->TimeSpin()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(acc->TimeEdit()->text(), "750");
    EXPECT_EQ(config.md().m_PdtGpio.gpio.time_steps, 15);

    EXPECT_TRUE(acc->Level()->isEnabled());
    // Entry 6 locks the time, level and switch controls; choosing entry 5 releases them.
    acc->Function()->setCurrentIndex(6);
    EXPECT_FALSE(acc->TimeEdit()->isEnabled());
    EXPECT_FALSE(acc->Level()->isEnabled());
    EXPECT_FALSE(acc->Switch()->isEnabled());
    acc->Function()->setCurrentIndex(5);
    EXPECT_TRUE(acc->Switch()->isEnabled());
    acc->Level()->setCurrentIndex(1);
    acc->Switch()->setChecked(true);
    Close();
    const PDT_GPIO_DATA& gpio = config.md().m_PdtGpio.gpio;
    EXPECT_EQ(gpio.pin_function, 5);
    EXPECT_EQ(gpio.level, 1);
    EXPECT_EQ(gpio.enabled, 1);
    // The time set before entry 6 was chosen is still 15 steps, so locking the controls does not
    // clear it.
    EXPECT_EQ(gpio.time_steps, 15);
}

// The close compares all 41 bytes: a change of the carried byte alone while
// the page is open sets the modified flag.
TEST_F(MemoryOnlyPages, AccessoriesCompareTheCarriedByteOnClose)
{
    ASSERT_NE(Open<CPdtBaseAttachmentsFrm>(ID_PAGE_TRUNK_ACCESSORIES), nullptr);
    // Changed behind the page's back, with no control touched. Closing must notice the difference
    // and must also keep the new byte, not put the old one back.
    config.md().m_PdtGpio.carried = 0x5A;
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(config.md().m_PdtGpio.carried, 0x5A);
}

// ---- Radio menu ----

TEST_F(MemoryOnlyPages, MenuPageKeepsFixedEntriesAndItsSpareBytes)
{
    PDT_MENU_ENABLE_DATA& block = config.md().m_PdtMenuEnable;
    // A block of 0 and 1 bytes, byte 0 a time, the spare bytes marked.
    block.time_seconds = 30;
    // Entry bytes are numbered from 1 and stored at index b - 1. Bytes 3, 6 and so on up to 45 are
    // on, which gives a mix of both states to compare.
    for (int b = 1; b <= 46; ++b)
        block.entries[b - 1] = static_cast<std::uint8_t>(b % 3 == 0 ? 1 : 0);
    for (std::uint8_t& spare : block.unused)
        spare = 0xA5;
    PDT_MENU_ENABLE_DATA before;
    // Copying raw bytes takes any padding along too, so the memcmp after closing compares like
    // with like.
    std::memcpy(&before, &block, sizeof block);

    auto* menu = Open<CFormPage>(ID_PAGE_TRUNK_MENU);
    ASSERT_NE(menu, nullptr);
    Close();
    EXPECT_EQ(std::memcmp(&before, &block, sizeof block), 0);
    EXPECT_FALSE(g_bConfigModified);

    menu = Open<CFormPage>(ID_PAGE_TRUNK_MENU);
    std::set<int> disabled;
    for (const MemoryOnlyRules::MENU_ENTRY& e : MemoryOnlyRules::kMenuTree) {
        QCheckBox* box = CheckOf(menu, e.id);
        ASSERT_NE(box, nullptr) << e.id;
        // Earlier entries have already been clicked when this runs, so it would also fail if a
        // click on one entry changed the check of a later one.
        EXPECT_EQ(box->isChecked(), block.entries[e.byte - 1] == 1) << e.byte;
        // Disabled entries are recorded and left alone; the others are clicked once, so that both
        // kinds can be checked after closing.
        if (!box->isEnabled())
            disabled.insert(e.id);
        else
            box->click();
    }
    EXPECT_EQ(disabled, (std::set<int>{1974, 1975, 1977, 1980, 1989, 1990, 1991, 1992, 2004, 2008, 2011}));
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(block.time_seconds, 30);
    for (const MemoryOnlyRules::MENU_ENTRY& e : MemoryOnlyRules::kMenuTree) {
        const std::uint8_t was = before.entries[e.byte - 1];
        const std::uint8_t now = block.entries[e.byte - 1];
        // For bytes of 0 and 1, 1 - was is the flipped state: an entry that was clicked must have
        // changed, a disabled one must be as before.
        EXPECT_EQ(now, disabled.count(e.id) != 0 ? was : static_cast<std::uint8_t>(1 - was)) << e.byte;
    }
    for (std::uint8_t spare : block.unused)
        EXPECT_EQ(spare, 0xA5);
}

// ---- Kept for the run ----

TEST_F(MemoryOnlyPages, ValuesSurviveReopeningNewAndOpen)
{
    auto* ui = Open<CFormPage>(ID_PAGE_TRUNK_INDICATIONS);
    CheckOf(ui, 1946)->click();
    Close();
    auto* acc = Open<CPdtBaseAttachmentsFrm>(ID_PAGE_TRUNK_ACCESSORIES);
    // 300 is exactly six steps of 50, so the text is not rounded and can be compared as typed.
    TypeInto(acc->TimeEdit(), "300");
    Close();
    auto* menu = Open<CFormPage>(ID_PAGE_TRUNK_MENU);
    CheckOf(menu, 1976)->click();
    Close();
    CPdt1343eMapPage* map = Open<CPdt1343eMapPage>(ID_PAGE_PDT_1343E_STRING_MAP);
    map->OnAdd();
    Close();

    TempDir dir;
    const std::u16string path = (dir.Path() / "run.dat").u16string();
    ASSERT_TRUE(config.md().SaveFile(path));
    // New and then Open run with no page open, and the blocks are not touched by hand in between;
    // neither step may clear them.
    config.md().SetDefaults();
    ASSERT_TRUE(config.md().LoadFile(path));

    ui = Open<CFormPage>(ID_PAGE_TRUNK_INDICATIONS);
    EXPECT_TRUE(CheckOf(ui, 1946)->isChecked());
    // The page before this one is dropped by Open() without closing calls, which is enough here
    // because the test only reads from it.
    acc = Open<CPdtBaseAttachmentsFrm>(ID_PAGE_TRUNK_ACCESSORIES);
    EXPECT_EQ(acc->TimeEdit()->text(), "300");
    menu = Open<CFormPage>(ID_PAGE_TRUNK_MENU);
    EXPECT_TRUE(CheckOf(menu, 1976)->isChecked());
    map = Open<CPdt1343eMapPage>(ID_PAGE_PDT_1343E_STRING_MAP);
    // The heading and the one record added before saving.
    EXPECT_EQ(map->Grid()->Rows(), 2);
    Close();
}

} // namespace

namespace {

// No menu entry and no tree row reaches the six pages, for any trunking
// model and sub-type: they are opened by their commands only.
TEST(MemoryOnlyPagesReach, NoMenuOrTreeEntryForAnyTrunkingModel)
{
    AllPagesScope pages;  // the catalogue places the pages
    const int commands[] = {ID_PAGE_PDT_1343E_RULES, ID_PAGE_PDT_1343E_STRING_MAP, ID_PAGE_PDT_1343E_ADDRESS_MAP, ID_PAGE_TRUNK_INDICATIONS, ID_PAGE_TRUNK_ACCESSORIES, ID_PAGE_TRUNK_MENU};
    // Compares the rows of both trees, trunking and portable, with all six commands.
    for (NavTreeKind kind : {NavTreeKind::Trunking, NavTreeKind::Portable})
        for (const NAV_TREE_ROW_DATA& row : NavTreeRows(kind))
            for (int command : commands)
                EXPECT_NE(row.commandId, command) << "tree row " << row.row;

    struct Case { const char16_t* model; std::uint8_t subType; } cases[] = {
        {u"QV005", 18}, {u"QV005", 20}, {u"QV005", 50}, {u"QV005", 52}, {u"QV065", 20},
        {u"QL665", 18}, {u"QL665", 52}, {u"QV465", 20}, {u"ZN395Q", 18},
    };
    for (const Case& c : cases) {
        // Each case sets up its own configuration before CurrentNavContext() is read for the menu.
        // The callback is empty because the entries are only searched for, not run.
        PdtConfig config(c.subType, c.model);
        QMenuBar bar;
        BuildMainMenu(bar, CurrentNavContext(), [](int) {}, true);
        ASSERT_FALSE(bar.actions().isEmpty());
        // Finding an entry that must be there shows that the search works on this menu; without
        // it, the null results below could come from a menu that was not built properly.
        EXPECT_NE(FindMenuAction(bar, ID_PAGE_PDT_CONTACTS), nullptr) << "the trunking contacts entry is there";
        for (int command : commands)
            EXPECT_EQ(FindMenuAction(bar, command), nullptr)
                << QString::fromStdU16String(c.model).toStdString() << " " << int(c.subType) << " " << command;
    }
}

} // namespace
