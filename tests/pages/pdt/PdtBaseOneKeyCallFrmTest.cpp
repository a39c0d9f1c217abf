// The call keys page driven through its in-place lists: the choices that
// follow the cells to their left, the entries stored on deactivation, and
// the reload after the contacts page deletes a contact. The call mode
// tables of PdtCallEntryRules as one table.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <cstring>
#include <vector>
#include <memory>

#include "common/controls/MSHFlexGrid.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/pdt/PdtBaseMsgRules.h"
#include "pages/pdt/PdtBaseOneKeyCallFrm.h"
#include "pages/pdt/PdtCallEntryRules.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtUpkeep.h"
#include "PdtFixture.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
using Editor = CGridCellEditors::Editor;
namespace R = PdtCallEntryRules;

// Each row gives one call type and page variant, the text ids its list must offer and the codes
// that must have a text. The two differ on purpose: the Tier III rows know code 5 without offering
// an emergency mode.
TEST(PdtCallEntryRules, CallModesByCallTypeAndPage)
{
    using namespace TextId;
    struct Case
    {
        const char* what;
        int callType;
        bool oneKey;
        // Goes to OfferedCallModes alone; the two conversions between code and text take no such
        // argument, so codesKnown does not depend on it.
        bool code5;
        std::vector<int> offered;
        std::vector<int> codesKnown;
    } cases[] = {
        {"call key, type 0", 0, false, true, {PdtCallKeyNone, PdtCallModePrivate, PdtCallModeQuickText, PdtCallModeStatus},
         {0, 1, 2, 3}},
        {"call key, type 1", 1, false, true,
         {PdtCallKeyNone, PdtCallModeGroup, PdtCallModeQuickText, PdtCallModeStatus, PdtCallModeBroadcast},
         {0, 1, 2, 3, 4}},
        {"call key, no contact", -1, false, true, {PdtCallKeyNone}, {0}},
        {"call key, other type", 2, false, true, {PdtCallKeyNone}, {0}},
        {"one key PDT, type 0", 0, true, true,
         {PdtCallKeyNone, PdtCallModePrivate, PdtCallModePrivateEmergency, PdtCallModeStatus}, {0, 1, 2, 3, 5}},
        {"one key PDT, type 1", 1, true, true,
         {PdtCallKeyNone, PdtCallModeGroup, PdtCallModeGroupEmergency, PdtCallModeStatus, PdtCallModeBroadcast},
         {0, 1, 2, 3, 4, 5}},
        {"one key Tier III, type 0", 0, true, false, {PdtCallKeyNone, PdtCallModePrivate, PdtCallModeStatus},
         {0, 1, 2, 3, 5}},
        {"one key Tier III, type 1", 1, true, false,
         {PdtCallKeyNone, PdtCallModeGroup, PdtCallModeStatus, PdtCallModeBroadcast}, {0, 1, 2, 3, 4, 5}},
        {"one key, number only", R::kNumberOnly, true, true, {PdtCallKeyNone, PdtCallModeStatus}, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(R::OfferedCallModes(c.callType, c.oneKey, c.code5), c.offered);
        std::vector<int> known;
        // Runs one past the highest code in the table, so a text turning up for code 6 would make
        // the known list differ.
        for (int code = 0; code <= 6; ++code) {
            // Id 0 means the call type has no mode for this code. For call type 2 only code 0 gets
            // past this test, which leaves the known list {0}.
            const int id = R::CallModeText(c.callType, code, c.oneKey);
            if (id != 0) {
                known.push_back(code);
                // Every code with a text must come back from that text, or storing a cell the user
                // never touched would change the key.
                EXPECT_EQ(R::CallModeCode(c.callType, id, c.oneKey), code);
            }
        }
        EXPECT_EQ(known, c.codesKnown);
    }
    // The kind decides which records the message column offers; a plain group call has none.
    EXPECT_EQ(R::MessageKindOf(TextId::PdtCallModeQuickText), R::MessageKind::QuickText);
    EXPECT_EQ(R::MessageKindOf(TextId::PdtCallModeStatus), R::MessageKind::StatusMessage);
    EXPECT_EQ(R::MessageKindOf(TextId::PdtCallModeGroup), R::MessageKind::None);
}

// Gives each test four contacts and two status messages. SetUp does not build the page, so a test
// can still change keys or messages before Show reads them. Picks go through the cell lists, and
// results are checked in the grid or, after PageDeactivated, in the configuration.
class CallKeyPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearContacts(md());
        PutContact(md(), 1, 1, 1001, 0, 0, u"Alice");
        PutContact(md(), 2, 2, 1002, 0, 0, u"Bob");
        PutContact(md(), 3, 3, 2001, 1, 0, u"Team");
        // Slot 5 at list position 4 leaves slot 4 empty, so the number a key stores and the index
        // in the list differ: 5 against 4 for this contact.
        PutContact(md(), 5, 4, 1005, 0, 0, u"Bob");  // a second "Bob"
        auto* msgs = md().m_PdtBaseSettings.status_messages;
        // A record full of 0xFF counts as empty and is not offered. The size is taken from the
        // array member because msgs is only a pointer.
        std::memset(msgs, 0xFF, sizeof md().m_PdtBaseSettings.status_messages);
        // Records are numbered from 1: index 2 holds message 3 and index 6 message 7, while their
        // list indexes are 1 and 2.
        PdtBaseMsgRules::WriteStatusRecord(msgs[2], 3, 40, QStringLiteral("Busy"));
        PdtBaseMsgRules::WriteStatusRecord(msgs[6], 7, 41, QStringLiteral("Free"));
    }
    void Show()
    {
        // Cleared before the page exists, so a flag found set later was set by the page or by the
        // test's own steps.
        g_bConfigModified = false;
        // The assignment constructs the new page before it destroys an old one, so a test that
        // reopens the page resets the pointer first.
        page = std::make_unique<CPdtBaseOneKeyCallFrm>();
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        // Both pointers belong to the page and dangle once it is reset; each Show fetches them
        // again.
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }
    CMachineData& md() { return config.md(); }
    // Reads the entries by opening the cell's list as a click would, then hides it without
    // activating an entry.
    QStringList Choices(int row, int col)
    {
        page->OnGridClick(row, col);
        EXPECT_EQ(editors->OpenEditor(), Editor::List);
        QStringList items;
        for (int i = 0; i < editors->ListEditor()->count(); ++i)
            items.append(editors->ListEditor()->itemText(i));
        editors->HideAll();
        return items;
    }
    // Chooses an entry by its text. The assertions return from this helper only, so after a failed
    // pick the test itself runs on.
    void Pick(int row, int col, const QString& text)
    {
        page->OnGridClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), Editor::List);
        QComboBox* list = editors->ListEditor();
        // Finds the first match, so "Bob" means the contact in slot 2; the one in slot 5 has to be
        // chosen by index.
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand.
        emit list->activated(index);
    }
    QString Cell(int row, int col) { return grid->TextMatrix(row, col); }
    // Takes the key number from 1 to 5 and returns a reference into the configuration, so it shows
    // stored values and not picks still held by the grid.
    PDT_CALL_KEY_DATA& Key(int k) { return md().m_PdtBaseSettings.call_keys[k - 1]; }

    LanguageScope language;
    ScriptedPrompts prompts;
    // Declared before page and therefore destroyed after it.
    PdtConfig config;
    std::unique_ptr<CPdtBaseOneKeyCallFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(CallKeyPage, NewConfigurationShowsNoneEverywhereAndStoresNothingNew)
{
    config.md().SetDefaultPdtCallKeys();
    Show();
    EXPECT_EQ(page->PageCaption(), CLangText::GetLangString(TextId::PdtCallKeyCaption));
    // One heading row and five keys; the columns are key number, contact, call mode and message.
    ASSERT_EQ(grid->Rows(), 6);
    ASSERT_EQ(grid->Cols(), 4);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(Cell(r, 0), QString::number(r));
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(Cell(r, c), Text(TextId::PdtCallKeyNone)) << r << "," << c;
    }
    // Leaving and closing both get their chance to store, and neither may mark an untouched
    // configuration as modified.
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(CallKeyPage, ContactChangesFollowTheCallType)
{
    Show();
    const QString none = Text(TextId::PdtCallKeyNone);
    Pick(1, 1, QStringLiteral("Alice"));
    // A new call type: the call mode becomes its first mode.
    EXPECT_EQ(Cell(1, 2), Text(TextId::PdtCallModePrivate));
    Pick(1, 2, Text(TextId::PdtCallModeStatus));
    // Entering the status mode selects the first status message that is not empty, here number 3.
    EXPECT_EQ(Cell(1, 3), "Busy");
    Pick(1, 3, QStringLiteral("Free"));
    // Another contact of call type 0 keeps both.
    Pick(1, 1, QStringLiteral("Bob"));
    EXPECT_EQ(Cell(1, 2), Text(TextId::PdtCallModeStatus));
    EXPECT_EQ(Cell(1, 3), "Free");
    // A contact of call type 1: call mode 6120, the message stays.
    Pick(1, 1, QStringLiteral("Team"));
    EXPECT_EQ(Cell(1, 2), Text(TextId::PdtCallModeGroup));
    EXPECT_EQ(Cell(1, 3), "Free");
    // Contact none resets both.
    Pick(1, 1, none);
    EXPECT_EQ(Cell(1, 2), none);
    EXPECT_EQ(Cell(1, 3), none);
    // Row 2: Bob (two contacts of that name: the first one's position).
    Pick(2, 1, QStringLiteral("Bob"));
    Pick(2, 2, Text(TextId::PdtCallModeStatus));
    Pick(2, 3, QStringLiteral("Free"));
    Pick(3, 1, QStringLiteral("Team"));
    Pick(3, 2, Text(TextId::PdtCallModeBroadcast));
    // Written behind the open page. The value must survive the store, since the page has no column
    // for it.
    Key(4).number = 4242;
    page->PageDeactivated();
    // Row 1 ended on contact none, so all three fields are stored as 0 despite the earlier picks.
    EXPECT_EQ(Key(1).contact, 0);
    EXPECT_EQ(Key(1).call_mode, 0);
    EXPECT_EQ(Key(1).message, 0);
    EXPECT_EQ(Key(2).contact, 2);
    EXPECT_EQ(Key(2).call_mode, 3);
    // The record number 7 is stored, not the list index 2 at which "Free" was picked.
    EXPECT_EQ(Key(2).message, 7);
    EXPECT_EQ(Key(3).contact, 3);
    EXPECT_EQ(Key(3).call_mode, 4);
    // A broadcast call carries no message, so the field stays 0.
    EXPECT_EQ(Key(3).message, 0);
    EXPECT_EQ(Key(4).number, 4242u);
    // Reopened, the page shows what it stored.
    page.reset();
    Show();
    EXPECT_EQ(Cell(2, 1), "Bob");
    EXPECT_EQ(Cell(2, 2), Text(TextId::PdtCallModeStatus));
    EXPECT_EQ(Cell(2, 3), "Free");
    EXPECT_EQ(Cell(3, 2), Text(TextId::PdtCallModeBroadcast));
}

TEST_F(CallKeyPage, ContactsAndMessagesStayByNumber)
{
    // Key 1 calls the second "Bob" with status message 10, whose text
    // status message 7 has too.
    PdtBaseMsgRules::WriteStatusRecord(md().m_PdtBaseSettings.status_messages[9], 10, 42, QStringLiteral("Free"));
    Key(1).contact = 5;
    Key(1).call_mode = 3;
    Key(1).message = 10;
    // A copy, not a reference, so it keeps the bytes from before the visit.
    const PDT_CALL_KEY_DATA before = Key(1);
    Show();
    EXPECT_EQ(Cell(1, 1), "Bob");
    EXPECT_EQ(Cell(1, 3), "Free");
    // The lists open on the key's own records; left, they change nothing.
    page->OnGridClick(1, 1);
    // The order is none, Alice, Bob, Team, Bob. A lookup by the cell's text would have stopped at
    // index 2.
    EXPECT_EQ(editors->ListEditor()->currentIndex(), 4);
    Leave(editors->ListEditor());
    page->OnGridClick(1, 3);
    // The order is none, Busy, Free, Free; message 10 is the second "Free".
    EXPECT_EQ(editors->ListEditor()->currentIndex(), 3);
    Leave(editors->ListEditor());
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(&before, &Key(1), sizeof before), 0);
    // The other "Bob" and the other "Free", picked, are changes.
    page->OnGridClick(1, 1);
    // The cell reads "Bob" before and after this choice, so the page must notice the change by the
    // contact's number, not by comparing texts.
    editors->ListEditor()->setCurrentIndex(2);
    emit editors->ListEditor()->activated(2);
    page->OnGridClick(1, 3);
    editors->ListEditor()->setCurrentIndex(2);
    emit editors->ListEditor()->activated(2);
    page->PageDeactivated();
    EXPECT_EQ(Key(1).contact, 2);
    // Both contacts have call type 0, so the call mode is kept.
    EXPECT_EQ(Key(1).call_mode, 3);
    EXPECT_EQ(Key(1).message, 7);
}

TEST_F(CallKeyPage, MessagesOfferedAreTheNonEmptyOnes)
{
    // Quick texts 1 and 4 hold texts, the others are empty.
    std::uint8_t* texts = md().m_PdtBaseSettings.quick_texts;
    std::memset(texts, 0xFF, sizeof md().m_PdtBaseSettings.quick_texts);
    PdtBaseMsgRules::WriteQuickText(texts, false, 1, QStringLiteral("Call me"));
    PdtBaseMsgRules::WriteQuickText(texts, false, 4, QStringLiteral("Late"));
    Show();
    const QString none = Text(TextId::PdtCallKeyNone);
    Pick(1, 1, QStringLiteral("Team"));
    EXPECT_EQ(Choices(1, 1), (QStringList{none, "Alice", "Bob", "Team", "Bob"}));
    EXPECT_EQ(Choices(1, 2), (QStringList{none, Text(TextId::PdtCallModeGroup), Text(TextId::PdtCallModeQuickText),
                                          Text(TextId::PdtCallModeStatus), Text(TextId::PdtCallModeBroadcast)}));
    Pick(1, 2, Text(TextId::PdtCallModeQuickText));
    // The quick text mode starts at none although two texts exist, unlike the status mode, which
    // takes the first message.
    EXPECT_EQ(Cell(1, 3), none);
    EXPECT_EQ(Choices(1, 3), (QStringList{none, "Call me", "Late"}));
    Pick(1, 3, QStringLiteral("Late"));
    Pick(1, 2, Text(TextId::PdtCallModeStatus));
    EXPECT_EQ(Choices(1, 3), (QStringList{none, "Busy", "Free"}));
    // Row 2 has no contact yet, so its call mode and message lists offer nothing but none.
    EXPECT_EQ(Choices(2, 2), QStringList{none});
    EXPECT_EQ(Choices(2, 3), QStringList{none});
    // With every status message empty, call mode 6119 leaves the message none.
    Pick(2, 1, QStringLiteral("Alice"));
    // Stores Alice on row 2 before the reload, because the status mode picked below is offered
    // only to a row with a contact.
    page->PageDeactivated();
    std::memset(md().m_PdtBaseSettings.status_messages, 0xFF, sizeof md().m_PdtBaseSettings.status_messages);
    page->ReloadGrid();
    Pick(2, 2, Text(TextId::PdtCallModeStatus));
    EXPECT_EQ(Cell(2, 3), none);
    EXPECT_EQ(Choices(2, 3), QStringList{none});
}

TEST_F(CallKeyPage, AContactDeletedOnTheContactsPageLeavesTheOpenPageAndItsKeys)
{
    // A second group, so "Team" is not the last one.
    PutContact(md(), 6, 5, 2002, 1, 0, u"Squad");
    // Clears the whole key first, so the fields checked after the deletion hold only what is set
    // here.
    Key(1) = PDT_CALL_KEY_DATA{};
    Key(1).contact = 3;
    Key(1).call_mode = 3;
    Key(1).message = 7;
    Key(1).number = 555;
    Key(2).contact = 1;
    Key(2).call_mode = 1;
    Key(2).message = 0;
    Show();
    EXPECT_EQ(Cell(1, 1), "Team");
    EXPECT_EQ(Cell(1, 3), "Free");
    {
        // The contacts page lives in its own block beside the open call keys page and is gone
        // before the keys and cells are checked.
        CPdtContactFrm contacts;
        contacts.resize(1200, 700);
        contacts.show();
        contacts.InitialUpdate();
        // "Team" is on row 3 of the contacts grid.
        ASSERT_EQ(contacts.Grid()->TextMatrix(3, 9), "3");
        contacts.Grid()->SetRow(3);
        Form::Ctl<QPushButton>(&contacts, CPdtContactFrm::kIdDelete)->click();
        EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    }
    EXPECT_EQ(Key(1).contact, 0);
    EXPECT_EQ(Key(1).call_mode, 0);
    EXPECT_EQ(Key(1).message, 0);
    // Only the fields that depend on the contact are reset; the number stays.
    EXPECT_EQ(Key(1).number, 555u);
    const QString none = Text(TextId::PdtCallKeyNone);
    // The open grid must follow without being reopened, or its next store could write the deleted
    // contact back.
    EXPECT_EQ(Cell(1, 1), none);
    EXPECT_EQ(Cell(1, 2), none);
    EXPECT_EQ(Cell(1, 3), none);
    // Key 2 uses another contact and must come through the deletion unchanged.
    EXPECT_EQ(Cell(2, 1), "Alice");
    EXPECT_EQ(Cell(2, 2), Text(TextId::PdtCallModePrivate));
}

// Keys whose contact, call mode or message the lists cannot show (a slot
// without a contact, a code the call type lacks, a message out of range):
// their cells show nothing, each list opens without a choice, and entering
// again what every cell shows keeps the keys a visit stored.
TEST_F(CallKeyPage, EnteringEveryCellAgainKeepsKeysTheListsCannotShow)
{
    Key(1) = {};
    Key(1).contact = 4;  // no contact in slot 4
    // Without a contact the list offers only none, so this code has no entry to select either.
    Key(1).call_mode = 2;
    Key(2) = {};
    Key(2).contact = 1;
    // Alice's call type offers codes 0 to 3, so 9 matches no entry.
    Key(2).call_mode = 9;
    Key(3) = {};
    Key(3).contact = 3;
    Key(3).call_mode = 3;
    Key(3).message = 90;
    Show();
    // The first visit may itself change what is stored, so the copy for comparison is taken after
    // it.
    page->PageDeactivated();
    // Copies all five keys by value; the second store below writes to the originals.
    std::vector<PDT_CALL_KEY_DATA> visited(md().m_PdtBaseSettings.call_keys, md().m_PdtBaseSettings.call_keys + 5);
    int none = 0;
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col < grid->Cols(); ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            const QString shown = Cell(row, col);
            page->OnGridClick(row, col);
            ASSERT_EQ(editors->OpenEditor(), Editor::List);
            QComboBox* list = editors->ListEditor();
            // Index -1 means the list opened without a choice, which is allowed only where the
            // cell is empty.
            if (list->currentIndex() >= 0) {
                EXPECT_EQ(list->currentText(), shown);
                // Activating the entry already selected must count as no change.
                emit list->activated(list->currentIndex());
            } else {
                ++none;
                EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
            }
            // Also commits lists left without a choice; taking index -1 for none would overwrite
            // the value the cell could not show.
            editors->CommitOpen();
            EXPECT_EQ(Cell(row, col), shown);
        }
    // At least one per key: the contact of key 1, the call mode of key 2 and the message of key 3.
    // Fewer would mean the loop never met the case it is for.
    EXPECT_GE(none, 3) << "every key holds a value its list cannot show";
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(visited.data(), md().m_PdtBaseSettings.call_keys, 5 * sizeof(PDT_CALL_KEY_DATA)), 0);
}

} // namespace
