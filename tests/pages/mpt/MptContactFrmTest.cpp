// The MPT1327 contacts page driven through its grid editors and buttons: the
// number plans of both dial schemes, new names and numbers, the group lists
// a contact leaves, refusals and the texts of types 3 and 4.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "common/TextCodec.h"
#include "model/TreeFile.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/KeptEntry.h"
#include "pages/base/NameChecks.h"
#include "pages/mpt/MptContactFrm.h"
#include "pages/pdt/PdtFixture.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
using Editor = CGridCellEditors::Editor;
namespace R = MptContactRules;

// ---------------------------------------------------------------------------
// Rules

TEST(MptContactRules, CellRangesByPlan)
{
    const R::PLAN zep{true, true}, three{false, true}, two{false, false};
    struct Case { R::PLAN plan; int col; int type; const char* text; bool ok; } cases[] = {
        {zep, 3, 0, "200", true},    {zep, 3, 0, "327", true},    {zep, 3, 0, "328", false},
        {zep, 3, 0, "199", false},   {zep, 4, 0, "79", true},     {zep, 4, 0, "80", false},
        {zep, 5, 0, "999", true},    {zep, 5, 0, "899", false},   {zep, 5, 2, "899", true},
        {zep, 5, 2, "900", false},   {three, 4, 0, "2001", true}, {three, 4, 0, "6051", false},
        {three, 5, 0, "998", true},  {three, 5, 0, "999", false}, {two, 5, 0, "98", true},
        {two, 5, 0, "99", false},    {two, 5, 2, "20", true},     {two, 5, 2, "90", false},
        {zep, 3, 0, "", false},      {zep, 3, 0, "2a0", false},   {zep, 3, 0, " 250 ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::CheckCell(c.plan, c.col, c.type, QString::fromLatin1(c.text)), c.ok)
            << c.col << " " << c.type << " '" << c.text << "' zep " << c.plan.zep;
}

void PutContact(MPT_CONTACT_DATA (&contacts)[512], int n, const QString& name, int type, int field, int ident,
                const R::PLAN& plan)
{
    R::WriteContact(contacts[n - 1], n, name, type, {"200", QString::number(field), QString::number(ident), 0}, plan);
}

TEST(MptContactRules, FreeNumbersFollowTheScanOrder)
{
    MPT_CONTACT_DATA contacts[512];
    std::memset(contacts, 0xFF, sizeof contacts);
    const R::PLAN zep{true, true}, two{false, false};
    // Under "Zep" the groups 20/900, 20/901 are taken: the next is 20/902;
    // an individual with the same numbers does not count for groups.
    PutContact(contacts, 1, "a", 0, 20, 900, zep);
    PutContact(contacts, 2, "b", 0, 20, 901, zep);
    PutContact(contacts, 3, "c", 2, 20, 902, zep);
    R::FREE_NUMBER g = R::FindFreeNumber(contacts, zep, false);
    EXPECT_EQ(g.field, "20");
    EXPECT_EQ(g.ident, "902");
    R::FREE_NUMBER i = R::FindFreeNumber(contacts, zep, true);
    EXPECT_EQ(i.ident, "200");
    // Every group ident of field 20 taken: field 21 starts again at 900.
    for (int k = 0; k < 100; ++k)
        PutContact(contacts, 10 + k, QString::number(k), 0, 20, 900 + k, zep);
    g = R::FindFreeNumber(contacts, zep, false);
    EXPECT_EQ(g.field, "21");
    EXPECT_EQ(g.ident, "900");
    // Two-digit MPT 1343 idents: 90..98 per fleet.
    std::memset(contacts, 0xFF, sizeof contacts);
    for (int k = 0; k < 9; ++k)
        PutContact(contacts, 1 + k, QString::number(k), 0, 2001, 90 + k, two);
    g = R::FindFreeNumber(contacts, two, false);
    EXPECT_EQ(g.field, "2002");
    EXPECT_EQ(g.ident, "90");
}

TEST(MptContactRules, GroupNames)
{
    MPT_CONTACT_DATA contacts[512];
    struct Case { std::vector<const char*> names; const char* next; } cases[] = {
        {{}, "Group 1"},
        {{"Group 1", "Group 2"}, "Group 3"},
        {{"Group 2"}, "Group 1"},
        {{"Group 1", "Group 3", "group 2"}, "Group 2"},
    };
    for (const Case& c : cases) {
        std::memset(contacts, 0xFF, sizeof contacts);
        int n = 0;
        for (const char* name : c.names) {
            ++n;
            PutContact(contacts, n, QString::fromLatin1(name), 0, 20, 900 + n, R::PLAN{});
        }
        EXPECT_EQ(R::NextGroupName(contacts), QString::fromLatin1(c.next));
    }
}

TEST(MptContactRules, GbkTextsAreCutBeforeACharacterThatDoesNotFit)
{
    const QString han(16, QChar(0x4E2D));  // 16 characters of two bytes each
    struct Case { QString text; int bytes; } cases[] = {
        {QString(40, u'x'), 31},
        {han, 30},
        {QStringLiteral("a") + han, 31},
        {QStringLiteral("ab") + han, 30},
        {QStringLiteral("short"), 5},
    };
    for (const Case& c : cases) {
        const std::string bytes = R::CutGbkText(c.text);
        EXPECT_EQ(static_cast<int>(bytes.size()), c.bytes) << c.text.toStdString();
        // What is kept reads back as the start of the text.
        EXPECT_TRUE(c.text.startsWith(QString::fromStdU16String(AnsiToWide(bytes))));
    }
    MPT_CONTACT_DATA c;
    R::WriteContact(c, 4, "t", 3, {"", "", QStringLiteral("a") + han, -1}, R::PLAN{});
    EXPECT_EQ(c.number[31], 0);
    EXPECT_EQ(R::GbkTextOf(c), QStringLiteral("a") + han.left(15));
}

// ---------------------------------------------------------------------------
// The page

class MptContactPage : public ::testing::Test
{
protected:
    MPT_SYSTEM_DATA& Sys() { return config.md().m_MptWork; }
    void SetPlan(bool zep, bool threeDigit)
    {
        Sys().numbering.scheme_selector = zep ? 0 : 1;
        Sys().numbering.fleet_size = threeDigit ? 1 : 0;
        config.md().SetDefaultMptContacts();
    }
    void Show()
    {
        page = std::make_unique<CMptContactFrm>();
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }
    QStringList Row(int row)
    {
        QStringList cells;
        for (int c = 1; c <= 7; ++c)
            cells << grid->TextMatrix(row, c);
        return cells;
    }
    void Type(int row, int col, const QString& text, bool byScroll = false)
    {
        page->OnGridClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        if (byScroll)
            emit grid->Scroll(2, 0);
        else
            Leave(edit);
    }
    void Choose(int row, int col, int entry)
    {
        page->OnGridClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), Editor::List);
        QComboBox* list = editors->ListEditor();
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }
    void SelectRow(int row)
    {
        grid->SetRow(row);
        grid->SetCol(1);
    }
    void AddContacts(int count)
    {
        for (int k = 0; k < count; ++k)
            QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    }
    QString Group() { return Text(TextId::MptContactTypeGroup); }
    QString Individual() { return Text(TextId::MptContactTypeIndividual); }
    QString Normal() { return Text(TextId::PdtGroupNormal); }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::unique_ptr<CMptContactFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(MptContactPage, NewConfigurationAndAddUnderBothSchemes)
{
    struct Case { bool zep; bool threeDigit; QStringList first; QStringList second; } cases[] = {
        {false, true, {"Group 1", "", "200", "2001", "900", "", "1"}, {"Group 2", "", "200", "2001", "901", "", "2"}},
        {true, true, {"Group 1", "", "200", "20", "900", "", "1"}, {"Group 2", "", "200", "20", "901", "", "2"}},
        {false, false, {"Group 1", "", "200", "2001", "90", "", "1"}, {"Group 2", "", "200", "2001", "91", "", "2"}},
    };
    for (Case& c : cases) {
        SetPlan(c.zep, c.threeDigit);
        c.first[1] = c.second[1] = Group();
        c.first[5] = c.second[5] = Normal();
        Show();
        ASSERT_EQ(grid->Rows(), 2);
        EXPECT_EQ(Row(1), c.first);
        EXPECT_EQ(GridCellColor(grid, 1, 6), CMptContactFrm::kWhiteCell);
        EXPECT_FALSE(page->DeleteButton()->isEnabled());
        AddContacts(1);
        ASSERT_EQ(grid->Rows(), 3);
        EXPECT_EQ(Row(2), c.second);
        EXPECT_TRUE(page->DeleteButton()->isEnabled());
        // The new contact is in its slot with the plan's fields.
        const MPT_CONTACT_DATA& added = Sys().contacts[1];
        EXPECT_EQ(added.entry_number, 2);
        EXPECT_EQ(added.call_type, 0);
        EXPECT_EQ(R::IdentOf(added, R::PlanOf(Sys().numbering)), c.second[4].toInt());
        EXPECT_EQ(R::FieldOf(added, R::PlanOf(Sys().numbering)), c.second[3].toInt());
        page.reset();
    }
}

TEST_F(MptContactPage, AddNamesTheFirstFreeGroupAndStopsAt512)
{
    Show();
    // Only "Group 2" taken: the next is "Group 1".
    Type(1, 1, "Group 2");
    AddContacts(1);
    EXPECT_EQ(grid->TextMatrix(2, 1), "Group 1");
    AddContacts(1);
    EXPECT_EQ(grid->TextMatrix(3, 1), "Group 3");
    AddContacts(509);
    EXPECT_EQ(page->ContactCount(), 512);
    EXPECT_FALSE(page->AddButton()->isEnabled());
    prompts.Clear();
    page->OnAdd();
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::ContactTableFull)});
    EXPECT_EQ(grid->Rows(), 513);
    SelectRow(300);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    EXPECT_TRUE(page->AddButton()->isEnabled());
    EXPECT_EQ(grid->Rows(), 512);
}

// What the grid shows after Deletes and Adds comes back when the page is
// opened again: a record freed by a Delete takes the next new contact in
// its own row.
TEST_F(MptContactPage, RowsAfterDeleteAndAddComeBackOnReopening)
{
    struct Case
    {
        const char* what;
        int contacts;            // contact 1 and contacts - 1 added
        std::vector<int> steps;  // a row number: Delete that row; 0: Add
        int newRow;              // the row the last Add selects
    } cases[] = {
        {"one out of the middle, one in", 4, {2, 0}, 2},
        {"two out, two in", 6, {3, 2, 0, 0}, 3},
        {"the last out, one in", 3, {3, 0}, 3},
        {"out and in alternating", 5, {4, 0, 2, 0, 0}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (MPT_CONTACT_DATA& contact : Sys().contacts)
            if (contact.entry_number != 1)
                std::memset(&contact, 0xFF, sizeof contact);
        Show();
        AddContacts(c.contacts - 1);
        ASSERT_EQ(grid->Rows(), c.contacts + 1);
        for (int step : c.steps) {
            if (step == 0) {
                AddContacts(1);
            } else {
                SelectRow(step);
                QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
            }
        }
        EXPECT_EQ(grid->Row(), c.newRow);
        EXPECT_EQ(page->ContactCount(), grid->Rows() - 1);
        QStringList shown;
        for (int r = 0; r < grid->Rows(); ++r)
            shown << QString::number(r) + ": " + Row(r).join(QLatin1Char('|'));
        page.reset();
        Show();
        QStringList again;
        for (int r = 0; r < grid->Rows(); ++r)
            again << QString::number(r) + ": " + Row(r).join(QLatin1Char('|'));
        EXPECT_EQ(again, shown);
        page.reset();
    }
}

TEST_F(MptContactPage, GroupToIndividualUnderZep)
{
    Show();
    AddContacts(1);
    Choose(2, 2, 1);
    EXPECT_EQ(Row(2), (QStringList{"Group 2", Individual(), "200", "20", "200", "", "2"}));
    EXPECT_EQ(GridCellColor(grid, 2, 6), CMptContactFrm::kGreyCell);
    EXPECT_EQ(Sys().contacts[1].call_type, 2);
    // The option cell of an individual is not edited.
    page->OnGridClick(2, 6);
    EXPECT_EQ(editors->OpenEditor(), Editor::None);
    // The next individual takes the next ident.
    AddContacts(1);
    Choose(3, 2, 1);
    EXPECT_EQ(grid->TextMatrix(3, 5), "201");
    // Back to a group: option text 6619 again.
    Choose(3, 2, 0);
    EXPECT_EQ(grid->TextMatrix(3, 6), Normal());
    EXPECT_EQ(GridCellColor(grid, 3, 6), CMptContactFrm::kWhiteCell);
}

TEST_F(MptContactPage, TheLastMemberOfTheGroupListsStays)
{
    PutGroupList(Sys().group_lists[0], 1, u"A", {1});
    std::memset(Sys().group_order, 0xFF, sizeof Sys().group_order);
    Sys().group_order[0] = 1;
    Show();
    AddContacts(1);
    // Contact 1 is the only member: neither deleted nor made individual.
    SelectRow(1);
    prompts.Clear();
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PdtOnlyListedDelete)});
    EXPECT_EQ(grid->Rows(), 3);
    prompts.Clear();
    Choose(1, 2, 1);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PdtOnlyListedChange)});
    EXPECT_EQ(grid->TextMatrix(1, 2), Group());
    EXPECT_EQ(Sys().contacts[0].call_type, 0);
    // A broadcast group leaves the lists too: refused alike.
    prompts.Clear();
    Choose(1, 6, 2);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PdtOnlyListedChange)});
    EXPECT_EQ(grid->TextMatrix(1, 6), Normal());

    // With another member in another list it may go; the emptied list
    // leaves the selection, which keeps list 2.
    PutGroupList(Sys().group_lists[1], 2, u"B", {2});
    Sys().group_order[1] = 2;
    {
        TableLog notes;
        SelectRow(1);
        QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
        // Contact 1 was the chosen group contact: the choice moved too.
        EXPECT_EQ(notes.notes, (std::vector<TableSet>{{ModelTable::MptContacts, ModelTable::TrunkGroupLists,
                                                       ModelTable::MptPersonality}}));
    }
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_TRUE(AllFF(Sys().contacts[0]));
    EXPECT_TRUE(AllFF(Sys().group_lists[0]));
    EXPECT_EQ(Sys().group_order[0], 2);
    EXPECT_EQ(Sys().group_order[1], 0xFF);
}

TEST_F(MptContactPage, AGroupLeavesEveryListAndAnEmptySelectionNamesTheFirstList)
{
    PutGroupList(Sys().group_lists[0], 1, u"A", {1, 2});
    PutGroupList(Sys().group_lists[2], 3, u"C", {1});
    std::memset(Sys().group_order, 0xFF, sizeof Sys().group_order);
    Sys().group_order[0] = 3;
    Show();
    AddContacts(1);
    Choose(1, 2, 1);  // contact 1 becomes an individual
    EXPECT_EQ(Sys().group_lists[0].member_count, 1);
    EXPECT_EQ(Sys().group_lists[0].members[0], 2);
    EXPECT_EQ(Sys().group_lists[0].members[1], 0xFFFF);
    EXPECT_TRUE(AllFF(Sys().group_lists[2]));
    EXPECT_EQ(Sys().group_order[0], 1);
}

TEST_F(MptContactPage, DeletingTheChosenGroupMovesTheChoice)
{
    // The default group list holds contact 1 alone; with contact 3 beside it
    // contact 1 may go.
    Show();
    AddContacts(3);
    PutGroupList(Sys().group_lists[0], 1, u"A", {1, 3});
    Choose(2, 2, 1);  // contact 2 individual; 3 and 4 groups
    Sys().parameters.group_contact = 0;
    {
        TableLog notes;
        SelectRow(1);
        QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
        ASSERT_EQ(grid->Rows(), 4);
        EXPECT_TRUE(notes.Saw(ModelTable::MptPersonality)) << "the personality page shows the chosen group";
        notes.notes.clear();
        page->StoreControls();  // deactivation refreshes the pages that list the contacts
        EXPECT_EQ(notes.notes, (std::vector<TableSet>{{ModelTable::MptContacts}}));
    }
    EXPECT_EQ(Sys().parameters.group_contact, 2);
}

TEST_F(MptContactPage, NumbersOutOfRangeOrUsedAreRefused)
{
    SetPlan(false, true);
    Show();
    AddContacts(1);
    const QString range = Text(TextId::MptContactNumberRange);
    struct Case { int row; int col; const char* typed; bool byScroll; const char* shown; QString message; } cases[] = {
        {1, 3, "328", false, "200", range.arg(200).arg(327)},
        {1, 3, "328", true, "200", range.arg(200).arg(327)},
        {1, 4, "6051", false, "2001", range.arg(2001).arg(6050)},
        {2, 5, "900", false, "901", Text(TextId::MptContactNumberUsed)},
        {2, 5, "900", true, "901", Text(TextId::MptContactNumberUsed)},
        {2, 5, "998", false, "998", QString()},
        {2, 3, "327", true, "327", QString()},
    };
    for (const Case& c : cases) {
        prompts.Clear();
        Type(c.row, c.col, QString::fromLatin1(c.typed), c.byScroll);
        EXPECT_EQ(grid->TextMatrix(c.row, c.col), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(editors->OpenEditor(), Editor::None);
        EXPECT_EQ(prompts.MessageTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.typed;
    }
    const R::PLAN plan = R::PlanOf(Sys().numbering);
    EXPECT_EQ(R::IdentOf(Sys().contacts[1], plan), 998);
    EXPECT_EQ(Sys().contacts[1].number[0] | (Sys().contacts[1].number[1] << 8), 327);
    EXPECT_EQ(R::FieldOf(Sys().contacts[0], plan), 2001);
}

TEST_F(MptContactPage, NamesAreChecked)
{
    Show();
    AddContacts(1);
    prompts.Clear();
    Type(2, 1, "");
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::NameEmpty)});
    EXPECT_EQ(editors->OpenEditor(), Editor::Text);
    editors->HideAll();
    prompts.Clear();
    Type(2, 1, "Group 1");
    EXPECT_EQ(prompts.MessageTexts(), QStringList{QString::fromStdU16String(DuplicateRowMessage(2))});
    editors->HideAll();
    // Sixteen characters fill the field without an end mark; the stored row
    // refreshes the pages that list the contacts (group lists, group-list
    // selection, personality).
    {
        TableLog notes;
        Type(2, 1, "ABCDEFGHIJKLMNOP");
        EXPECT_EQ(notes.notes, (std::vector<TableSet>{{ModelTable::MptContacts}}));
    }
    EXPECT_EQ(grid->TextMatrix(2, 1), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Sys().contacts[1].name[15], u'P');
}

// Each row shows what its record holds, and choosing again what a list shows
// keeps every byte: the types 1 and 3 to 6, which the type list does not
// offer, show as kept entries; a type above 6 shows as a group and a group's
// option above 2 as the first option, which every store writes. The group
// lists, holding a member no list takes, are left alone.
TEST_F(MptContactPage, ListsShowWhatTheRecordsHoldAndChoosingItAgainKeepsThem)
{
    SetPlan(true, true);
    MPT_CONTACT_DATA* c = Sys().contacts;
    c[0].number[3] = 5;  // group 1 with option 5
    const auto put = [&c](int n, std::uint8_t type, int ident) {
        c[n - 1] = c[0];
        c[n - 1].entry_number = static_cast<std::uint16_t>(n);
        c[n - 1].name[6] = static_cast<char16_t>(u'0' + n);
        c[n - 1].call_type = type;
        c[n - 1].number[3] = 7;
        c[n - 1].number[4] = static_cast<std::uint8_t>(ident & 0xFF);
        c[n - 1].number[5] = static_cast<std::uint8_t>(ident >> 8);
    };
    put(2, 9, 901);    // a type above 6
    put(3, 1, 902);    // type 1, shown but not offered
    put(4, 0xFF, 903);  // no type, with a number in use
    PutGroupList(Sys().group_lists[0], 1, u"A", {1, 3, 300});
    const PDT_GROUP_LIST_DATA lists = Sys().group_lists[0];
    const std::uint16_t chosen = Sys().parameters.group_contact;
    MPT_CONTACT_DATA want[4];
    std::memcpy(want, c, sizeof want);
    want[0].number[3] = 0;
    want[1].call_type = 0;
    want[1].number[3] = 0;
    want[3].call_type = 0;
    want[3].number[3] = 0;
    // Every row is written whole from its cells: the option byte of contact
    // 3, which is no group, is 0xFF.
    want[2].number[3] = 0xFF;

    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        g_bConfigModified = false;
        Show();
        ASSERT_EQ(grid->Rows(), 5);
        for (int row : {1, 2, 4}) {
            EXPECT_EQ(grid->TextMatrix(row, 2), Group()) << row;
            EXPECT_EQ(grid->TextMatrix(row, 6), Normal()) << row;
            EXPECT_EQ(GridCellColor(grid, row, 6), CMptContactFrm::kWhiteCell) << row;
        }
        EXPECT_EQ(grid->TextMatrix(3, 2), Text(TextId::MptContactType1));
        // Every list cell of every row chosen again as it shows.
        for (int row = 1; row <= 4; ++row)
            for (int col : {2, 6}) {
                if (GridCellColor(grid, row, col) == CMptContactFrm::kGreyCell)
                    continue;
                page->OnGridClick(row, col);
                ASSERT_EQ(editors->OpenEditor(), Editor::List) << row << " " << col;
                QComboBox* list = editors->ListEditor();
                if (row == 3 && col == 2)
                    EXPECT_TRUE(IsKeptEntryText(list->currentText())) << list->currentText().toStdString();
                else
                    EXPECT_EQ(list->currentText(), grid->TextMatrix(row, col)) << row << " " << col;
                emit list->activated(list->currentIndex());
            }
        EXPECT_TRUE(prompts.MessageTexts().isEmpty());
        page->close();
        page.reset();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(std::memcmp(&c[k], &want[k], sizeof want[k]), 0) << "contact " << k + 1;
        EXPECT_EQ(std::memcmp(&Sys().group_lists[0], &lists, sizeof lists), 0) << "the group lists are left alone";
        EXPECT_EQ(Sys().parameters.group_contact, chosen);
        EXPECT_EQ(g_bConfigModified, visit == 0);
    }
}

TEST_F(MptContactPage, TextContactsFromAFile)
{
    MPT_CONTACT_DATA& c = Sys().contacts[4];
    std::memset(&c, 0xFF, sizeof c);
    c.name[0] = u'T';
    c.name[1] = 0;
    c.call_type = 3;
    c.entry_number = 5;
    const std::string gbk = WideToAnsi(u"\u4E2D\u6587 text");
    std::memcpy(c.number, gbk.data(), gbk.size());
    c.number[gbk.size()] = 0;
    Show();
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, 2), Text(TextId::MptContactType3));
    EXPECT_EQ(grid->TextMatrix(2, 5), QString::fromStdU16String(u"\u4E2D\u6587 text"));
    EXPECT_EQ(grid->TextMatrix(2, 7), "5");
    for (int col : {3, 4, 6})
        EXPECT_EQ(GridCellColor(grid, 2, col), CMptContactFrm::kGreyCell) << col;
    // Storing the row writes the same bytes back.
    const MPT_CONTACT_DATA before = c;
    Type(2, 1, "T2");
    EXPECT_EQ(std::memcmp(before.number, c.number, gbk.size() + 1), 0);
    EXPECT_EQ(c.call_type, 3);
}

TEST_F(MptContactPage, ARowWritesAndFreesTheRecordItWasReadFrom)
{
    // A file from elsewhere: record 3 says it is number 7, record 7 is
    // number 7 too. Each row edits and deletes its own record; the lists
    // name contacts by record number.
    const R::PLAN plan = R::PlanOf(Sys().numbering);
    R::WriteContact(Sys().contacts[2], 7, "Three", 0, {"200", "20", "903", 0}, plan);
    R::WriteContact(Sys().contacts[6], 7, "Seven", 0, {"200", "20", "907", 0}, plan);
    PutGroupList(Sys().group_lists[0], 1, u"A", {1, 3, 7});
    const MPT_CONTACT_DATA seven = Sys().contacts[6];
    Show();
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(2, 1), "Three");
    EXPECT_EQ(grid->TextMatrix(3, 1), "Seven");
    // The hidden column holds the number the row stores.
    EXPECT_EQ(grid->TextMatrix(2, 7), "3");
    EXPECT_EQ(grid->TextMatrix(3, 7), "7");

    Type(2, 1, "Renamed");
    EXPECT_EQ(QString::fromStdU16String(FieldText(Sys().contacts[2].name)), "Renamed");
    EXPECT_EQ(Sys().contacts[2].entry_number, 3);
    EXPECT_EQ(std::memcmp(&Sys().contacts[6], &seven, sizeof seven), 0) << "record 7 was written";

    SelectRow(2);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, 1), "Seven");
    EXPECT_TRUE(AllFF(Sys().contacts[2]));
    EXPECT_EQ(std::memcmp(&Sys().contacts[6], &seven, sizeof seven), 0) << "record 7 was freed";
    EXPECT_EQ(Sys().group_lists[0].member_count, 2);
    EXPECT_EQ(Sys().group_lists[0].members[0], 1);
    EXPECT_EQ(Sys().group_lists[0].members[1], 7);

    // Editing the remaining row stores its own record again.
    Type(2, 1, "Seventh");
    EXPECT_EQ(QString::fromStdU16String(FieldText(Sys().contacts[6].name)), "Seventh");
    EXPECT_TRUE(AllFF(Sys().contacts[2]));
}

// The group lists take the contacts of types 0 and 1. A contact of type 1
// (one a file brings: the page offers groups and individuals) that is the
// lists' last member is neither deleted nor made an individual, and the
// file saved keeps it as it was, its lists too; with another member listed
// it may leave, and the list it empties goes.
TEST_F(MptContactPage, AContactOfType1ThatIsTheListsLastMemberStays)
{
    const R::PLAN plan = R::PlanOf(Sys().numbering);
    R::WriteContact(Sys().contacts[1], 2, "Typed one", 1, {"200", "20", "905", -1}, plan);
    PutGroupList(Sys().group_lists[0], 1, u"A", {2});
    std::memset(Sys().group_order, 0xFF, sizeof Sys().group_order);
    Sys().group_order[0] = 1;
    const auto saved = [this] {
        CTreeFile image;
        EXPECT_TRUE(config.md().SaveImage(image));
        return image.Bytes();
    };
    const std::vector<std::uint8_t> before = saved();
    Show();
    ASSERT_EQ(grid->Rows(), 3);
    SelectRow(2);
    prompts.Clear();
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PdtOnlyListedDelete)});
    EXPECT_EQ(grid->Rows(), 3);
    prompts.Clear();
    Choose(2, 2, 1);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PdtOnlyListedChange)});
    EXPECT_EQ(grid->TextMatrix(2, 2), Text(TextId::MptContactType1));
    page->PageDeactivated();
    EXPECT_TRUE(saved() == before) << "the file lost the lists' last member";
    CTreeFile image(saved());
    auto loaded = std::make_unique<CMachineData>();
    ASSERT_TRUE(loaded->LoadImage(image));
    EXPECT_EQ(loaded->m_MptWork.contacts[1].call_type, 1);
    EXPECT_EQ(loaded->m_MptWork.group_lists[0].member_count, 1);
    EXPECT_EQ(loaded->m_MptWork.group_lists[0].members[0], 2);

    // Made a group it stays in the list; with another member listed it may
    // be deleted.
    PutGroupList(Sys().group_lists[1], 2, u"B", {1});
    Sys().group_order[1] = 2;
    page.reset();
    Show();
    SelectRow(2);
    prompts.Clear();
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_TRUE(AllFF(Sys().contacts[1]));
    EXPECT_TRUE(AllFF(Sys().group_lists[0]));
    EXPECT_EQ(Sys().group_order[0], 2);
}

} // namespace
