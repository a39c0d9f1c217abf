// The one-key calls page driven through its number edit and in-place lists:
// the number column, the call modes by model code, stored codes the lists
// do not offer, and entries 11 to 15 that the page never touches.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "pages/pdt/PdtBaseMsgRules.h"
#include "pages/pdt/PdtBaseShortCutFrm.h"
#include "PdtFixture.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
using Editor = CGridCellEditors::Editor;

// Runs the page on real configuration data and checks both what the grid shows and what lands in
// one_key_calls. Config builds the data, a test may then set entries by hand, and Show opens the
// page on them. Entries must be set after Config, which replaces the whole configuration. The grid
// and editors pointers belong to the current page, so they hold only from Show until that page is
// reset. Edits start with OnGridClick, and stored entries are read back after PageDeactivated,
// directly or through Reopen.
class OneKeyPage : public ::testing::Test
{
protected:
    void Config(std::uint8_t subType)
    {
        // The page goes first so that it never outlives the data it was shown on. The old
        // configuration is then freed before the new one is built; assigning alone would build the
        // new one while the old still exists.
        page.reset();
        config.reset();
        config = std::make_unique<PdtConfig>(subType);
        ClearContacts(md());
        PutContact(md(), 1, 1, 1001, 0, 0, u"Alice");
        PutContact(md(), 2, 2, 2001, 1, 0, u"Team");
        auto* msgs = md().m_PdtBaseSettings.status_messages;
        std::memset(msgs, 0xFF, sizeof md().m_PdtBaseSettings.status_messages);
        // Record 1 has status number 40 and record 2 has 41. An entry refers to the record, not to
        // the status number: picking "Free" stores message 2.
        PdtBaseMsgRules::WriteStatusRecord(msgs[0], 1, 40, QStringLiteral("Busy"));
        PdtBaseMsgRules::WriteStatusRecord(msgs[1], 2, 41, QStringLiteral("Free"));
        // Entries 11..15 hold a pattern the page must keep.
        auto* bytes = reinterpret_cast<std::uint8_t*>(&md().m_PdtBaseSettings.one_key_calls[10]);
        // Neighbouring bytes differ (3, 10, 17 and so on, wrapping at 256, so i = 37 would give
        // 6). A cleared, shifted or partly written tail therefore shows up in TailKept.
        for (std::size_t i = 0; i < 5 * sizeof(PDT_CALL_KEY_DATA); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
        tail.assign(bytes, bytes + 5 * sizeof(PDT_CALL_KEY_DATA));
    }
    void Show()
    {
        // Cleared before the page exists, so a set flag afterwards comes from this visit alone.
        g_bConfigModified = false;
        page = std::make_unique<CPdtBaseShortCutFrm>();
        page->resize(1000, 600);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    // Takes the page through its normal end, which stores the rows, then shows the same data on a
    // new page. Show clears the modified flag, so a test that wants the first visit's flag must
    // read it before this call.
    void Reopen()
    {
        page->PageDeactivated();
        page->PageClosing();
        page.reset();
        Show();
    }
    void TearDown() override { page.reset(); }
    CMachineData& md() { return config->md(); }
    QStringList Choices(int row, int col)
    {
        page->OnGridClick(row, col);
        // EXPECT, because ASSERT needs a function that returns void.
        EXPECT_EQ(editors->OpenEditor(), Editor::List);
        QStringList items;
        for (int i = 0; i < editors->ListEditor()->count(); ++i)
            items.append(editors->ListEditor()->itemText(i));
        // The list is closed without its activated signal, so reading the choices picks nothing.
        editors->HideAll();
        return items;
    }
    void Pick(int row, int col, const QString& text)
    {
        page->OnGridClick(row, col);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(editors->OpenEditor(), Editor::List);
        QComboBox* list = editors->ListEditor();
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit list->activated(index);
    }
    void TypeNumber(int row, const QString& text)
    {
        page->OnGridClick(row, 1);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        edit->del();
        // Real key events pass through the edit's own input limits, which setText would partly
        // bypass. An empty text sends no keys and leaves the field emptied.
        QTest::keyClicks(edit, text);
        Leave(edit);
    }
    QString Cell(int row, int col) { return grid->TextMatrix(row, col); }
    // k counts from 1 like the grid rows: Entry(1) is one_key_calls[0], and the untouched tail
    // starts at index 10, entry 11.
    PDT_CALL_KEY_DATA& Entry(int k) { return md().m_PdtBaseSettings.one_key_calls[k - 1]; }
    // Means something only after Config: before it the saved tail is empty and the comparison is
    // true for whatever the entries hold.
    bool TailKept()
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&md().m_PdtBaseSettings.one_key_calls[10]);
        return std::equal(tail.begin(), tail.end(), bytes);
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    // Declared before page, so it is also destroyed after it.
    std::unique_ptr<PdtConfig> config = std::make_unique<PdtConfig>();
    std::unique_ptr<CPdtBaseShortCutFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
    std::vector<std::uint8_t> tail;
};

TEST_F(OneKeyPage, NewConfigurationShowsAnEmptyNumberAndNone)
{
    Config(18);
    md().SetDefaultPdtOneKeyCalls();
    Show();
    EXPECT_EQ(page->PageCaption(), CLangText::GetLangString(TextId::NavOneTouchOperation));
    // One heading row and ten keys. The columns are key name, number, contact, call mode and
    // message.
    ASSERT_EQ(grid->Rows(), 11);
    ASSERT_EQ(grid->Cols(), 5);
    EXPECT_EQ(Cell(0, 1), Text(TextId::PdtOneKeyColNumber));
    EXPECT_EQ(Cell(1, 0), Text(TextId::PdtOneKeyFirstKey));
    EXPECT_EQ(Cell(2, 0), Text(TextId::ShortcutKeyGroup1));
    EXPECT_EQ(Cell(10, 0), Text(1515));
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(Cell(r, 1), "") << r;
        for (int c = 2; c <= 4; ++c)
            EXPECT_EQ(Cell(r, c), Text(TextId::PdtCallKeyNone)) << r << "," << c;
    }
    page->PageDeactivated();
    page->PageClosing();
    // Showing and closing the page without an edit must not mark the configuration as changed.
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(OneKeyPage, ATypedNumberSendsAStatusMessageToTheNumber)
{
    Config(18);
    Show();
    const QString none = Text(TextId::PdtCallKeyNone);
    const QString status = Text(TextId::PdtCallModeStatus);
    // A contact is set first, so that the typed number is seen to remove it and to move the row to
    // the status mode.
    Pick(1, 2, QStringLiteral("Alice"));
    TypeNumber(1, QStringLiteral("007"));
    EXPECT_EQ(Cell(1, 2), none);
    EXPECT_EQ(Cell(1, 3), status);
    // A row with a number and no contact offers none and the status message.
    EXPECT_EQ(Choices(1, 3), (QStringList{none, status}));
    Pick(1, 4, QStringLiteral("Free"));
    // Contact none on a row with a number keeps call mode and message.
    Pick(1, 2, QStringLiteral("Team"));
    Pick(1, 2, none);
    EXPECT_EQ(Cell(1, 3), Text(TextId::PdtCallModeGroup));
    EXPECT_EQ(Cell(1, 4), "Free");
    // A new number brings the row back from the group mode to the status mode, which is why the
    // entry ends with call mode 3.
    TypeNumber(1, QStringLiteral("12345678"));
    Pick(1, 4, QStringLiteral("Free"));
    // Emptying the number of a row without contact resets mode and message.
    TypeNumber(2, QStringLiteral("99"));
    TypeNumber(2, QString());
    EXPECT_EQ(Cell(2, 3), none);
    EXPECT_EQ(Cell(2, 4), none);
    // The number is kept as a value, not as text: "007" comes back as "7" after Reopen.
    TypeNumber(3, QStringLiteral("007"));
    Reopen();
    EXPECT_EQ(Entry(1).number, 12345678u);
    EXPECT_EQ(Entry(1).contact, 0);
    EXPECT_EQ(Entry(1).call_mode, 3);
    EXPECT_EQ(Entry(1).message, 2);
    EXPECT_EQ(Cell(1, 1), "12345678");
    EXPECT_EQ(Cell(1, 3), status);
    EXPECT_EQ(Cell(1, 4), "Free");
    EXPECT_EQ(Entry(2).number, 0u);
    EXPECT_EQ(Cell(3, 1), "7");
    EXPECT_EQ(Entry(3).call_mode, 3);
    EXPECT_EQ(Entry(3).message, 0);
    EXPECT_TRUE(TailKept());
}

TEST_F(OneKeyPage, CallModesByModelCodeAndStoredCodesNotOffered)
{
    for (std::uint8_t subType : {18, 20, 50, 52}) {
        SCOPED_TRACE(subType);
        Config(subType);
        // Model codes 18 and 20 offer the emergency modes, 50 and 52 do not. Quick text is offered
        // by none of the four, yet a stored code 2 still shows its name.
        const bool pdt = subType == 18 || subType == 20;
        // Entry 1: Alice with code 5; entry 2: Team with code 2 and quick text 2.
        Entry(1).contact = 1;
        Entry(1).call_mode = 5;
        Entry(1).message = 0;
        Entry(2).contact = 2;
        Entry(2).call_mode = 2;
        Entry(2).message = 2;
        Show();
        EXPECT_EQ(Cell(1, 3), Text(TextId::PdtCallModePrivateEmergency));
        EXPECT_EQ(Cell(2, 3), Text(TextId::PdtCallModeQuickText));
        EXPECT_EQ(Cell(2, 4), Text(TextId::PdtQuickText2));
        const QStringList alice = Choices(1, 3);
        const QStringList team = Choices(2, 3);
        EXPECT_EQ(alice.contains(Text(TextId::PdtCallModePrivateEmergency)), pdt);
        EXPECT_EQ(team.contains(Text(TextId::PdtCallModeGroupEmergency)), pdt);
        EXPECT_FALSE(alice.contains(Text(TextId::PdtCallModeQuickText)));
        EXPECT_FALSE(team.contains(Text(TextId::PdtCallModeQuickText)));
        EXPECT_TRUE(team.contains(Text(TextId::PdtCallModeBroadcast)));
        // An edit elsewhere, then both stored codes go back as they came.
        Pick(3, 2, QStringLiteral("Team"));
        Reopen();
        // On 50 and 52 code 5 is not in the list, so a store that took the mode from the list's
        // choices would lose it here.
        EXPECT_EQ(Entry(1).call_mode, 5);
        EXPECT_EQ(Entry(2).call_mode, 2);
        EXPECT_EQ(Entry(2).message, 2);
        EXPECT_EQ(Entry(3).contact, 2);
        EXPECT_EQ(Cell(1, 3), Text(TextId::PdtCallModePrivateEmergency));
        EXPECT_EQ(Cell(2, 4), Text(TextId::PdtQuickText2));
        EXPECT_TRUE(TailKept());
        page.reset();
    }
}

// Every cell entered again as it shows: a number longer than the typed ones
// shows whole in its edit, a number typed again keeps the row's contact, mode
// and message, and a list lacking the cell's value opens without a choice;
// the entries keep the bytes a visit stored.
TEST_F(OneKeyPage, EnteringEveryCellAgainKeepsTheEntries)
{
    Config(18);
    // Config leaves entries 1 to 10 alone, so each one used here is reset before single fields are
    // set.
    Entry(1) = {};
    Entry(1).contact = 1;
    Entry(1).call_mode = 0;
    Entry(1).number = 1234567890;
    Entry(2) = {};
    Entry(2).contact = 7;  // a slot without a contact: an empty cell
    Entry(2).call_mode = 4;
    Entry(3) = {};
    Entry(3).contact = 2;
    Entry(3).call_mode = 1;
    Show();
    page->PageDeactivated();
    // Copied after a first store, so that the final comparison measures only the entering again
    // and not what a plain visit writes. It covers entries 1 to 10; TailKept covers the rest.
    std::vector<PDT_CALL_KEY_DATA> visited(md().m_PdtBaseSettings.one_key_calls,
                                           md().m_PdtBaseSettings.one_key_calls + 10);
    EXPECT_EQ(Cell(1, 1), "1234567890");
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col < grid->Cols(); ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            const QString shown = Cell(row, col);
            page->OnGridClick(row, col);
            if (editors->OpenEditor() == Editor::Text) {
                QLineEdit* edit = editors->TextEditor();
                EXPECT_EQ(edit->text(), shown);
                // The text is really removed and typed anew, so the edit passes through other
                // values before it ends at the same one.
                edit->selectAll();
                edit->del();
                QTest::keyClicks(edit, shown);
                EXPECT_EQ(edit->text(), shown);
            } else if (editors->OpenEditor() == Editor::List) {
                QComboBox* list = editors->ListEditor();
                // Index -1 means the list has no item for the cell's value. Nothing is activated
                // then, and the cell itself must be empty, as for contact 7 in row 2.
                if (list->currentIndex() >= 0)
                    emit list->activated(list->currentIndex());
                else
                    EXPECT_TRUE(shown.isEmpty()) << "a list shows none for a cell that shows " << shown.toStdString();
            }
            // Closes whichever editor is open, also a list in which nothing was chosen; that must
            // leave the cell as it was.
            editors->CommitOpen();
            EXPECT_EQ(Cell(row, col), shown);
        }
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(visited.data(), md().m_PdtBaseSettings.one_key_calls, 10 * sizeof(PDT_CALL_KEY_DATA)), 0);
    EXPECT_TRUE(TailKept());
}

} // namespace
