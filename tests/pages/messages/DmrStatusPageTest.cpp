// The DMR status message page driven through its grid editor, filter row
// and buttons, checking the status tables and the tables that name them.
#include "pages/messages/MessageFixture.h"

#include "pages/base/GridFilterRow.h"
#include "pages/messages/DigitalDmrStatusMsgFrm.h"
#include "common/TextIdsMessages.h"
#include "common/TextIdsPageBase.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace message_test;
using Page = CDigitalDmrStatusMsgFrm;

namespace {

class StatusPage : public ::testing::Test
{
protected:
    CMachineData& md() { return config.md(); }
    int RowOf(ShownPage<Page>& p, int k)
    {
        for (int r = 1; r < p.grid->Rows(); ++r)
            if (p.grid->TextMatrix(r, Page::kColEntry).toInt() == k)
                return r;
        return -1;
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    MessageConfig config;
};

TEST_F(StatusPage, CellChecks)
{
    struct Case
    {
        const char* what;
        int col;
        QString typed;
        int message;        // 0: accepted
        QString editText;   // what the edit shows after a refusal
        QString cell;       // the cell afterwards
    };
    // Entry 2 (row 2, number 41) is edited; entries use 0, 41, 7 and 42.
    const Case cases[] = {
        {"empty text", Page::kColText, "", TextId::StatusEntryEmpty, "S2", "S2"},
        {"empty number", Page::kColNumber, "", TextId::StatusEntryEmpty, "41", "41"},
        {"number of another entry", Page::kColNumber, "7", TextId::StatusNumberTaken, "1", "41"},
        {"number above 1023", Page::kColNumber, "1024", TextId::StatusNumberTooHigh, "1", "41"},
        {"own number", Page::kColNumber, "41", 0, "", "41"},
        {"zero of another entry", Page::kColNumber, "0", TextId::StatusNumberTaken, "1", "41"},
        {"a free number", Page::kColNumber, "99", 0, "", "99"},
        {"a text", Page::kColText, "new text", 0, "", "new text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config.StatusEntries({{1, 0}, {2, 41}, {3, 7}, {4, 42}});
        prompts.Clear();
        ShownPage<Page> p;
        p.TypeAndLeave(2, c.col, c.typed);
        if (c.message == 0) {
            EXPECT_TRUE(prompts.MessageTexts().isEmpty());
            EXPECT_FALSE(p.editors->IsOpen());
        } else {
            EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(c.message)});
            EXPECT_TRUE(p.editors->IsOpen());
            EXPECT_EQ(p.editors->TextEditor()->text(), c.editText);
        }
        EXPECT_EQ(p.grid->TextMatrix(2, c.col), c.cell);
        const int k = 2;
        if (c.col == Page::kColNumber)
            EXPECT_EQ(QString::number(md().m_DmrStatusCodes[k - 1]), c.cell);
        else
            EXPECT_EQ(QString::fromStdU16String(md().m_DmrStatusMessages[k - 1].text), c.cell);
    }
    // Zero is accepted where no other entry has it.
    config.StatusEntries({{1, 5}, {2, 41}});
    ShownPage<Page> p;
    p.TypeAndLeave(1, Page::kColNumber, "0");
    EXPECT_EQ(md().m_DmrStatusCodes[0], 0);
    // The number edit takes four digits.
    ASSERT_TRUE(p.Type(1, Page::kColNumber, ""));
    EXPECT_EQ(p.editors->TextEditor()->maxLength(), 4);
}

TEST_F(StatusPage, ScrollRunsTheChecksAndClosesTheEditor)
{
    config.StatusEntries({{1, 0}, {2, 41}, {3, 7}});
    ShownPage<Page> p;
    ASSERT_TRUE(p.Type(2, Page::kColNumber, "7"));
    emit p.grid->Scroll(0, 0);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::StatusNumberTaken)});
    EXPECT_FALSE(p.editors->IsOpen());
    EXPECT_EQ(md().m_DmrStatusCodes[1], 41);
    EXPECT_EQ(p.grid->TextMatrix(2, Page::kColNumber), "41");
    // An accepted text is stored on a scroll.
    ASSERT_TRUE(p.Type(3, Page::kColText, "typed"));
    emit p.grid->Scroll(0, 0);
    EXPECT_EQ(std::u16string(md().m_DmrStatusMessages[2].text), u"typed");
}

// A status number left open in the editor when the page is left (another
// page activated, the window closed, the configuration saved) and refused
// as another entry's keeps the entry's number, closes the editor and is
// told, with the row, what was typed and why, in a warning box.
TEST_F(StatusPage, AnEditRefusedAsThePageIsLeftIsTold)
{
    const QString told = Text(TextId::GridEditNotKept).arg("2", "0", Text(TextId::StatusNumberTaken));
    struct Case
    {
        const char* what;
        std::function<void(CDigitalDmrStatusMsgFrm&)> leave;
    } cases[] = {
        {"another page activated", [](CDigitalDmrStatusMsgFrm& page) { page.PageDeactivated(); }},
        {"the window closed", [](CDigitalDmrStatusMsgFrm& page) {
             page.PageDeactivated();
             page.PageClosing();
         }},
        {"the configuration saved", [](CDigitalDmrStatusMsgFrm& page) { page.StoreControls(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config.StatusEntries({{1, 0}, {2, 41}});
        prompts.Clear();
        ShownPage<Page> p;
        ASSERT_TRUE(p.Type(2, Page::kColNumber, "0"));
        c.leave(*p.page);
        EXPECT_EQ(prompts.MessageTexts(), QStringList{told});
        ASSERT_FALSE(prompts.Questions().empty());
        EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Warning);
        EXPECT_FALSE(p.editors->IsOpen());
        EXPECT_EQ(md().m_DmrStatusCodes[1], 41);
        EXPECT_EQ(p.grid->TextMatrix(2, Page::kColNumber), "41");
    }
    // On the page again, a refusal is shown at once and the user stays in
    // the cell.
    config.StatusEntries({{1, 0}, {2, 41}});
    prompts.Clear();
    ShownPage<Page> p;
    p.page->PageDeactivated();
    p.page->PageActivated();
    p.TypeAndLeave(2, Page::kColNumber, "0");
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::StatusNumberTaken)});
    EXPECT_TRUE(p.editors->IsOpen());
}

TEST_F(StatusPage, AddTakesTheLowestFreeEntryAndTheNextFreeNumber)
{
    // Rows in the order given: entry 3 (number 41) is the last row.
    config.StatusEntries({{1, 0}, {2, 3}, {4, 1}, {6, 2}, {3, 41}});
    ShownPage<Page> p;
    p.Press(Page::kIdAdd);
    // Entry 5 at the last row, after 41 comes 42.
    EXPECT_EQ(p.grid->Rows(), 7);
    EXPECT_EQ(p.grid->TextMatrix(6, Page::kColEntry), "5");
    EXPECT_EQ(md().m_DmrStatusCodes[4], 42);
    EXPECT_EQ(md().m_DmrStatusNumbers[4], 5);
    EXPECT_EQ(md().m_DmrStatusIndex[4], 6);
    EXPECT_EQ(QString::fromStdU16String(md().m_DmrStatusMessages[4].text), Text(TextId::NewStatusMessage) + " 4");
    // After 1023 the lowest free number from 1 (4 here).
    config.StatusEntries({{1, 1}, {2, 2}, {3, 3}, {4, 1023}});
    ShownPage<Page> q;
    q.Press(Page::kIdAdd);
    EXPECT_EQ(md().m_DmrStatusCodes[4], 4);
}

TEST_F(StatusPage, AddDoesNothingAtTheLimit)
{
    CMachineData& m = md();
    for (int k = 1; k <= 1024; ++k) {
        SetText(m.m_DmrStatusMessages[k - 1].text, 36, u"x");
        m.m_DmrStatusCodes[k - 1] = static_cast<std::uint16_t>(k - 1);
        m.m_DmrStatusNumbers[k - 1] = static_cast<std::uint16_t>(k);
        m.m_DmrStatusIndex[k - 1] = static_cast<std::uint16_t>(k);
    }
    ShownPage<Page> p;
    EXPECT_EQ(p.grid->Rows(), 1025);
    EXPECT_FALSE(p.Enabled(Page::kIdAdd));
    p.page->AddRow();
    EXPECT_EQ(p.grid->Rows(), 1025);
}

TEST_F(StatusPage, DeleteRepairsKeysChoicesAndRows)
{
    config.StatusEntries({{1, 0}, {2, 5}, {3, 6}, {4, 7}});
    md().m_Keys.call_type[0] = 3;
    md().m_Keys.call_value[0] = 128 + 3;
    md().m_Keys.call_target[0] = 1;
    md().m_Keys.shortcut_value[1] = 128 + 3;
    md().m_Keys.shortcut_value[2] = 128 + 2;
    md().m_GeneralSettings.status_msg_a = 3;
    md().m_GeneralSettings.status_msg_b = 4;
    TableLog tables;  // the key and miscellaneous pages watch these tables
    ShownPage<Page> p;
    p.Click(3, 0);
    p.grid->SetRow(3);
    p.Press(Page::kIdDelete);
    EXPECT_TRUE(CallKeyCleared(md().m_Keys, 0));
    EXPECT_TRUE(ShortcutKeyCleared(md().m_Keys, 1));
    EXPECT_EQ(md().m_Keys.shortcut_value[2], 128 + 2);
    EXPECT_EQ(md().m_GeneralSettings.status_msg_a, 1);
    EXPECT_EQ(md().m_GeneralSettings.status_msg_b, 4);
    EXPECT_EQ(md().m_DmrStatusMessages[2].text[0], 0);
    EXPECT_EQ(md().m_DmrStatusCodes[2], 0xFFFF);
    EXPECT_EQ(md().m_DmrStatusNumbers[2], 0xFFFF);
    EXPECT_EQ(md().m_DmrStatusIndex[2], 0xFFFF);
    EXPECT_EQ(md().m_DmrStatusIndex[3], 3);
    EXPECT_EQ(md().m_DmrStatusIndex[1], 2);
    ASSERT_EQ(p.grid->Rows(), 4);
    EXPECT_EQ(p.grid->TextMatrix(3, 0), "3");
    EXPECT_EQ(p.grid->TextMatrix(3, Page::kColEntry), "4");
    ASSERT_FALSE(tables.notes.empty());
    EXPECT_EQ(tables.notes[0],
              (TableSet{ModelTable::StatusMessages, ModelTable::CallKeys, ModelTable::ShortcutKeys}));
}

TEST_F(StatusPage, ClearingTheFiltersKeepsTheOrderAndChangesNothing)
{
    // Display order 3, 1, 2.
    config.StatusEntries({{3, 30}, {1, 10}, {2, 20}});
    const std::vector<std::uint16_t> index(std::begin(md().m_DmrStatusIndex), std::end(md().m_DmrStatusIndex));
    ShownPage<Page> p;
    EXPECT_EQ(p.grid->TextMatrix(1, Page::kColEntry), "3");
    p.page->Filter()->SetFilterText(1, "1");
    EXPECT_EQ(p.grid->Rows(), 2);
    EXPECT_EQ(p.grid->TextMatrix(1, Page::kColEntry), "1");
    p.page->Filter()->SetFilterText(1, "  ");
    ASSERT_EQ(p.grid->Rows(), 4);
    const char* shown[] = {"3", "1", "2"};
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(p.grid->TextMatrix(r, Page::kColEntry), shown[r - 1]);
    EXPECT_EQ(std::vector<std::uint16_t>(std::begin(md().m_DmrStatusIndex), std::end(md().m_DmrStatusIndex)), index);
    p.Close();
    EXPECT_FALSE(g_bConfigModified);
}

// A filter hides rows and changes no number: the rows it leaves keep the
// numbers and the order of the whole list (display order 5, 3, 1, 4, 2 here),
// and a row deleted or added under the filter numbers the rest as the whole
// list does.
TEST_F(StatusPage, AFilterHidesRowsAndKeepsTheirNumbersAndOrder)
{
    config.StatusEntries({{5, 11}, {3, 21}, {1, 12}, {4, 22}, {2, 13}});
    ShownPage<Page> p;
    const auto shown = [&p] {
        std::vector<std::pair<QString, QString>> rows;
        for (int r = 1; r < p.grid->Rows(); ++r)
            rows.emplace_back(p.grid->TextMatrix(r, 0), p.grid->TextMatrix(r, Page::kColEntry));
        return rows;
    };
    using Rows = std::vector<std::pair<QString, QString>>;
    ASSERT_EQ(shown(), (Rows{{"1", "5"}, {"2", "3"}, {"3", "1"}, {"4", "4"}, {"5", "2"}}));
    // Typed into the number column's filter box: 11, 21, 12 and 13 hold a 1.
    QLineEdit* filter = p.page->Filter()->FilterEdit(Page::kColNumber);
    ASSERT_NE(filter, nullptr);
    filter->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(filter, QStringLiteral("1"));
    EXPECT_EQ(shown(), (Rows{{"1", "5"}, {"2", "3"}, {"3", "1"}, {"5", "2"}}));

    // Entry 1 (number 3) deleted: the rows after it move up one number.
    p.grid->SetRow(3);
    p.Press(Page::kIdDelete);
    EXPECT_EQ(shown(), (Rows{{"1", "5"}, {"2", "3"}, {"4", "2"}}));
    // A new entry comes last in the list, under the filter too.
    p.Press(Page::kIdAdd);
    ASSERT_EQ(p.grid->Rows(), 5);
    EXPECT_EQ(p.grid->TextMatrix(4, 0), "5");
    // The whole list again: the same numbers.
    filter->clear();
    const Rows whole = shown();
    ASSERT_EQ(whole.size(), 5u);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(whole[static_cast<std::size_t>(r)].first, QString::number(r + 1));
    EXPECT_EQ((Rows{whole[0], whole[1], whole[2], whole[3]}),
              (Rows{{"1", "5"}, {"2", "3"}, {"3", "4"}, {"4", "2"}}));
    p.Close();
}

} // namespace
