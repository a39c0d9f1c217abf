// The trunking status messages page driven through its grid editor and its
// Add and Delete buttons, on PDT and on DMR Tier III; the number rules as a
// table over PdtBaseMsgRules.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/pdt/PdtBaseMsgRules.h"
#include "pages/pdt/PdtBaseStatusMsgFrm.h"
#include "PdtFixture.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"

namespace {

using namespace pdt_test;
using Editor = CGridCellEditors::Editor;
namespace R = PdtBaseMsgRules;
using Result = R::STATUS_CHECK::Result;

// Checks status numbers and status records at two levels: typed numbers against the rules
// directly, then the page through its editors and buttons. PDT numbers run from 32 to 126 and Tier
// III numbers from 2 to 96. Three numbers must be kept apart: the row's place in the grid (column
// 0), the status number (column 1) and the record's slot (column 3), which differ once a slot in
// between is empty. Tests fill the table before Show, because the rows are made from the records
// in use, and then compare the table with the grid or with an expected copy.
TEST(PdtBaseMsgRules, StatusNumbersByFamily)
{
    struct Case
    {
        const char* what;
        bool tierThree;
        // The numbers held by the other records; the one being edited is not among them, so
        // keeping its own number is no clash.
        std::vector<int> others;
        const char* typed;
        Result result;
        // For Accepted this is the typed value, so "040" gives 40. For Used it is the lowest free
        // number: with 32, 33 and 35 taken, typing "035" gives 34. The other results do not have
        // it compared.
        int number;
    } cases[] = {
        {"PDT free", false, {32, 33}, "40", Result::Accepted, 40},
        {"PDT leading zero", false, {32}, "040", Result::Accepted, 40},
        {"PDT below the range", false, {32}, "31", Result::OutOfRange, 0},
        {"PDT above the range", false, {32}, "127", Result::OutOfRange, 0},
        {"PDT highest", false, {32}, "126", Result::Accepted, 126},
        {"PDT used, lowest free offered", false, {32, 33, 35}, "035", Result::Used, 34},
        {"Tier III lowest", true, {5}, "2", Result::Accepted, 2},
        {"Tier III below", true, {5}, "1", Result::OutOfRange, 0},
        {"Tier III above", true, {5}, "97", Result::OutOfRange, 0},
        {"Tier III used", true, {2, 3}, "3", Result::Used, 4},
        {"empty", false, {32}, "", Result::Empty, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const R::STATUS_CHECK check = R::CheckStatusNumber(QString::fromLatin1(c.typed), c.others, c.tierThree);
        EXPECT_EQ(check.result, c.result);
        if (c.result == Result::Accepted || c.result == Result::Used) {
            EXPECT_EQ(check.number, c.number);
        }
    }
    // 2 to 96 are all 95 numbers of Tier III, so no free one is left and the answer is -1.
    std::vector<int> all;
    for (int n = 2; n <= 96; ++n)
        all.push_back(n);
    EXPECT_EQ(R::NextFreeNumber(all, true), -1);
    EXPECT_EQ(R::NewStatusText(QStringLiteral("Status"), 3, false), "Status 3");
    EXPECT_EQ(R::NewStatusText(QStringLiteral("Status"), 3, true), "Status 4");
}

class StatusMsgPage : public ::testing::Test
{
protected:
    void Config(std::uint8_t subType)
    {
        // Same order as the page needs at the end of a test: page first, then the data under it.
        page.reset();
        config.reset();
        config = std::make_unique<PdtConfig>(subType);
        config->md().SetDefaultPdtStatusMessages();
    }
    void Show()
    {
        g_bConfigModified = false;
        page = std::make_unique<CPdtBaseStatusMsgFrm>();
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }
    void Type(int row, int col, const QString& text)
    {
        page->OnGridClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        // A refused entry can leave the editor open with the old or a proposed number, so the
        // tests call HideAll, or leave again, before the next step.
        Leave(edit);
    }
    void Add() { Form::Ctl<QPushButton>(page.get(), CPdtBaseStatusMsgFrm::kIdAdd)->click(); }
    void Delete(int row)
    {
        // The button takes no row; it deletes the record of the grid's current row, so that row
        // has to be set first.
        grid->SetRow(row);
        Form::Ctl<QPushButton>(page.get(), CPdtBaseStatusMsgFrm::kIdDelete)->click();
    }
    PDT_STATUS_MSG_DATA* Table() { return config->md().m_PdtBaseSettings.status_messages; }
    // k counts from 1 and is also written as the entry number, so slot and entry number agree.
    // DamagedStatusTable calls WriteStatusRecord itself to make them differ.
    void Put(int k, int number, const QString& text) { R::WriteStatusRecord(Table()[k - 1], k, number, text); }

    LanguageScope language;
    ScriptedPrompts prompts;
    // Tests that do not depend on the family use this default configuration and never call Config.
    std::unique_ptr<PdtConfig> config = std::make_unique<PdtConfig>();
    std::unique_ptr<CPdtBaseStatusMsgFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(StatusMsgPage, AddTakesTheLowestFreeNumberOfTheFamily)
{
    struct Case
    {
        std::uint8_t subType;
        std::vector<int> numbers;
        int expected;
        const char* text;
    } cases[] = {{18, {32, 33, 35}, 34, " 4"}, {50, {2, 3}, 4, " 4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        Config(c.subType);
        // Overwrites the slots from 1 on. The row count checked below relies on the default
        // records filling no slot after these.
        for (std::size_t i = 0; i < c.numbers.size(); ++i)
            Put(static_cast<int>(i) + 1, c.numbers[i], QStringLiteral("M%1").arg(i));
        Show();
        Add();
        // The used slots have no gap, so the new record goes into the next one; the grid has one
        // row more for its heading.
        const int k = static_cast<int>(c.numbers.size()) + 1;
        ASSERT_EQ(grid->Rows(), k + 1);
        EXPECT_EQ(grid->TextMatrix(k, 1), QString::number(c.expected));
        EXPECT_EQ(Table()[k - 1].entry_number, k);
        EXPECT_EQ(Table()[k - 1].status_code, c.expected);
        // Tier III numbers the text one higher than the record.
        const QString text = Text(TextId::PdtStatusMessage) + QStringLiteral(" %1").arg(c.subType == 50 ? k + 1 : k);
        // Both cases end in " 4": on PDT from record 4, on Tier III from record 3 plus one.
        EXPECT_EQ(R::StatusText(Table()[k - 1]), text);
        EXPECT_EQ(Table()[k - 1].unused[0], 0xFF);
        page.reset();
    }
}

TEST_F(StatusMsgPage, DeleteThenAddReusesTheSlotInSlotOrder)
{
    // Slots 1 to 5 get the numbers 32 to 36.
    for (int k = 1; k <= 5; ++k)
        Put(k, 31 + k, QStringLiteral("M%1").arg(k));
    Show();
    Delete(3);
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_TRUE(AllFF(Table()[2]));
    // Row 3 now shows slot 4, while column 0 goes on counting rows without a gap.
    EXPECT_EQ(grid->TextMatrix(3, 3), "4");
    EXPECT_EQ(grid->TextMatrix(3, 0), "3");
    Add();
    ASSERT_EQ(grid->Rows(), 6);
    // The first empty slot is filled, and its former number 34 is again the lowest free one. The
    // row appears between slots 2 and 4, not at the end.
    EXPECT_EQ(grid->TextMatrix(3, 3), "3");
    EXPECT_EQ(grid->TextMatrix(3, 1), "34");
    EXPECT_EQ(grid->TextMatrix(4, 3), "4");
    EXPECT_EQ(grid->TextMatrix(5, 0), "5");
    // After Add the current row is the last one, although the new record is in row 3. A delete
    // without SetRow would therefore act on row 5.
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(Table()[2].entry_number, 3);
    EXPECT_EQ(Table()[2].status_code, 34);
    // The last record cannot be deleted.
    for (int i = 0; i < 6; ++i)
        Delete(1);
    // Of the six deletes the first four each remove one of the five records and the other two are
    // refused, which leaves the heading and one row.
    EXPECT_EQ(grid->Rows(), 2);
    int used = 0;
    // Counted over all 95 slots, so that the table is seen to agree with the grid and no record
    // stays behind unlisted.
    for (int k = 0; k < 95; ++k)
        used += R::IsStatusRecordUsed(Table()[k]) ? 1 : 0;
    EXPECT_EQ(used, 1);
}

TEST_F(StatusMsgPage, TypedNumbersOutOfRangeTakenOrEmptyAreRefused)
{
    struct Case
    {
        std::uint8_t subType;
        const char* outside;
        int rangeText;
        int first;
        int second;
    } cases[] = {{18, "31", TextId::PdtStatusNumberRange, 32, 40},
                 {50, "97", TextId::T3StatusNumberRange, 2, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        Config(c.subType);
        Put(1, c.first, QStringLiteral("A"));
        Put(2, c.second, QStringLiteral("B"));
        Show();
        prompts.Clear();
        Type(2, 1, QString::fromLatin1(c.outside));
        // Comparing the whole list also proves that just one message came up; this is why the
        // prompts are cleared before each step.
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(c.rangeText)});
        EXPECT_EQ(editors->TextEditor()->text(), QString::number(c.second));
        EXPECT_EQ(grid->TextMatrix(2, 1), QString::number(c.second));
        EXPECT_EQ(Table()[1].status_code, c.second);
        editors->HideAll();
        // Another row's number, with a leading zero: the lowest free number is
        // proposed, and leaving again accepts it.
        prompts.Clear();
        Type(2, 1, QStringLiteral("0") + QString::number(c.first));
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::StatusNumberTaken)});
        EXPECT_EQ(editors->OpenEditor(), Editor::Text);
        EXPECT_EQ(editors->TextEditor()->text(), QString::number(c.first + 1));
        // The proposal stands only in the editor; the record keeps its old number until the editor
        // is left again.
        EXPECT_EQ(Table()[1].status_code, c.second);
        Leave(editors->TextEditor());
        EXPECT_EQ(editors->OpenEditor(), Editor::None);
        EXPECT_EQ(grid->TextMatrix(2, 1), QString::number(c.first + 1));
        EXPECT_EQ(Table()[1].status_code, c.first + 1);
        // An emptied number or text keeps the old value.
        prompts.Clear();
        Type(2, 1, QString());
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::StatusEntryEmpty)});
        editors->HideAll();
        prompts.Clear();
        Type(1, 2, QString());
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::StatusEntryEmpty)});
        EXPECT_EQ(editors->TextEditor()->text(), "A");
        editors->HideAll();
        EXPECT_EQ(R::StatusText(Table()[0]), "A");
        EXPECT_EQ(Table()[1].status_code, c.first + 1);
        // A good text goes in, cut at 24 characters by the editor.
        Type(1, 2, QString(30, QLatin1Char('z')));
        EXPECT_EQ(R::StatusText(Table()[0]), QString(24, QLatin1Char('z')));
        page.reset();
    }
}

TEST_F(StatusMsgPage, NinetyFiveRecordsAreTheMost)
{
    // The records take 32 to 126, the whole PDT range, so slots and numbers run out together. The
    // message shown is the one about full records.
    for (int k = 1; k <= 95; ++k)
        Put(k, 31 + k, QStringLiteral("M"));
    Show();
    ASSERT_EQ(grid->Rows(), 96);
    prompts.Clear();
    Add();
    EXPECT_EQ(grid->Rows(), 96);
    QString full = Text(TextId::PdtRecordsFull);
    full.replace(QStringLiteral("%d"), QStringLiteral("95"));
    EXPECT_EQ(prompts.MessageTexts(), QStringList{full});
    // Had the text no %d, the replace above would change nothing; this check makes sure the limit
    // really appears in it.
    EXPECT_TRUE(full.contains(QStringLiteral("95")));
}

TEST_F(StatusMsgPage, LeavingThePageWithABadNumberKeepsTheOldOneSilently)
{
    Put(1, 32, QStringLiteral("A"));
    // Bytes a loaded file may hold after the text and in the unused part.
    Table()[0].text[20] = 0x1234;
    std::memset(Table()[0].unused, 0, sizeof Table()[0].unused);
    // A copy, not a reference, so it keeps the loaded bytes while the page writes to the table.
    const PDT_STATUS_MSG_DATA loaded = Table()[0];
    Show();
    page->OnGridClick(1, 1);
    QLineEdit* edit = editors->TextEditor();
    edit->selectAll();
    edit->del();
    // 7 is below the PDT range, so leaving the editor the usual way would be refused with a
    // message.
    QTest::keyClicks(edit, QStringLiteral("7"));
    prompts.Clear();
    // Leaving the page has no room for a second try: the bad number is dropped, the editor closes
    // and the record stays at 32.
    page->PageDeactivated();
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(editors->OpenEditor(), Editor::None);
    EXPECT_EQ(Table()[0].status_code, 32);
    page->PageClosing();
    // The record is as loaded but for its unused bytes, which every store
    // writes 0xFF; the text's bytes after its end stay.
    PDT_STATUS_MSG_DATA expected = loaded;
    std::memset(expected.unused, 0xFF, sizeof expected.unused);
    // The comparison covers the whole record, including the bytes after the text's end.
    EXPECT_EQ(std::memcmp(&expected, &Table()[0], sizeof expected), 0);
    EXPECT_EQ(Table()[0].text[20], 0x1234);
}

// A damaged table: slot 1 holds entry number 7, slot 3 has bytes after its
// text, slot 5 is no record in use but not empty either.
void DamagedStatusTable(PDT_STATUS_MSG_DATA* table)
{
    // Every slot starts empty, so only slots 1, 3 and 5 differ from 0xFF.
    std::memset(table, 0xFF, sizeof(PDT_STATUS_MSG_DATA) * R::kStatusRecords);
    R::WriteStatusRecord(table[0], 7, 40, QStringLiteral("Alpha"));
    R::WriteStatusRecord(table[2], 3, 41, QStringLiteral("Beta"));
    // "Beta" fills positions 0 to 3 and its end mark position 4, so this character lies beyond the
    // text and shows nowhere.
    table[2].text[10] = u'z';
    std::memset(table[2].unused, 0, sizeof table[2].unused);
    std::memset(&table[4], 0x21, sizeof table[4]);
    // 200 is above the 95 slots. The page lists two rows for this table, slots 1 and 3, so slot 5
    // does not count as a record in use.
    table[4].entry_number = 200;
}

// What a store makes of DamagedStatusTable: each listed record holds its own
// number and 0xFF in its unused bytes (a text's bytes after its end stay);
// the record not in use is all 0xFF.
std::vector<PDT_STATUS_MSG_DATA> StoredStatusTable(const PDT_STATUS_MSG_DATA* table)
{
    // Works on a copy and has to be called before Show, while the table still holds the damaged
    // bytes.
    std::vector<PDT_STATUS_MSG_DATA> stored(table, table + R::kStatusRecords);
    // The slot decides the number, so the 7 stored in slot 1 becomes 1. Slot 3 already holds its
    // own number and needs only its unused bytes set.
    stored[0].entry_number = 1;
    std::memset(stored[2].unused, 0xFF, sizeof stored[2].unused);
    std::memset(&stored[4], 0xFF, sizeof stored[4]);
    return stored;
}

TEST_F(StatusMsgPage, AVisitWritesTheTableAsItsRowsShowIt)
{
    DamagedStatusTable(Table());
    const std::vector<PDT_STATUS_MSG_DATA> expected = StoredStatusTable(Table());
    Show();
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 2), "Alpha");
    // Column 3 shows the slot, not the 7 stored in the record.
    EXPECT_EQ(grid->TextMatrix(1, 3), "1");
    EXPECT_EQ(grid->TextMatrix(2, 2), "Beta");
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 2; ++col) {
            // Opening and leaving an editor without typing is no edit. Otherwise the text would be
            // written anew and the 'z' after "Beta" would be lost.
            page->OnGridClick(row, col);
            ASSERT_EQ(editors->OpenEditor(), Editor::Text);
            Leave(editors->TextEditor());
        }
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(0, std::memcmp(expected.data(), Table(), sizeof(PDT_STATUS_MSG_DATA) * R::kStatusRecords));
    EXPECT_EQ(Table()[2].text[10], u'z');
    // Nothing was typed, but the store changed bytes in slots 1, 3 and 5, and that counts as a
    // change.
    EXPECT_TRUE(g_bConfigModified);
    // A second look changes nothing.
    page.reset();
    Show();
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_EQ(0, std::memcmp(expected.data(), Table(), sizeof(PDT_STATUS_MSG_DATA) * R::kStatusRecords));
    // Show cleared the flag, so this proves that storing a table already in its stored form writes
    // nothing different.
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(StatusMsgPage, EditsAndDeleteReachTheRowsOwnRecord)
{
    DamagedStatusTable(Table());
    std::vector<PDT_STATUS_MSG_DATA> expected = StoredStatusTable(Table());
    Show();
    // The second row's text: its record's text only, nothing of the older
    // text left behind it (0xFFFF after the end mark, as a load reads it).
    Type(2, 2, QStringLiteral("Gamma"));
    R::StoreStatusFields(expected[2], 3, 41, QStringLiteral("Gamma"));
    // No PageDeactivated has run yet: after the edit alone the whole table, slots 1 and 5
    // included, has its stored form.
    EXPECT_EQ(0, std::memcmp(expected.data(), Table(), sizeof(PDT_STATUS_MSG_DATA) * R::kStatusRecords));
    // "Gamma" takes positions 0 to 4, so the end mark is at 5. A real edit also clears what lay
    // behind the old text, so the 'z' at 10 is gone.
    EXPECT_EQ(Table()[2].text[5], u'\0');
    EXPECT_EQ(Table()[2].text[10], u'\xFFFF');
    // Deleting the first row empties slot 1, whatever entry number it holds.
    Delete(1);
    std::memset(&expected[0], 0xFF, sizeof expected[0]);
    page->PageDeactivated();
    EXPECT_EQ(0, std::memcmp(expected.data(), Table(), sizeof(PDT_STATUS_MSG_DATA) * R::kStatusRecords));
}

} // namespace
