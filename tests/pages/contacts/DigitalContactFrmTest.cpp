// The DMR contact page driven through its grid, in-place editors, filter
// row and buttons, checking the contact table and the tables that name
// contacts.
#include "pages/contacts/ContactFixture.h"

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridNamedFields.h"
#include "pages/base/KeptEntry.h"
#include "pages/base/NameChecks.h"
#include "pages/contacts/DigitalContactFrm.h"
#include "common/TextIdsContacts.h"
#include "common/TextIdsPageBase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <algorithm>

using namespace contact_test;
namespace CU = ContactRefs;

namespace {

class ContactPage : public ::testing::Test
{
protected:
    // The page goes first because it works on the configuration. The old configuration is then
    // destroyed before the next is built; assigning the new one directly would construct it while
    // the old one still existed.
    void Configure(const RadioChoice& radio = {})
    {
        page.reset();
        config.reset();
        config = std::make_unique<ContactConfig>(radio);
    }
    void SetUp() override { Configure(); }
    void TearDown() override
    {
        page.reset();
        config.reset();
    }
    void Open()
    {
        // Cleared before the page exists, so a flag found set later comes from the page and not
        // from building the configuration.
        g_bConfigModified = false;
        page = std::make_unique<CDigitalContactFrm>();
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        // Both pointers are borrowed from the page and dangle once it is reset, so each Open
        // fetches them again.
        grid = page->Grid();
        editors = page->CellEditors();
    }
    CMachineData& md() { return config->md(); }
    DIGITAL_CONTACT_DATA& K(int k) { return md().m_DigitalContacts[k - 1]; }
    // Finds the row by the contact number in the grid, because row numbers follow the display
    // order and the filter. The search starts at 1 to skip the header, and -1 means that no row
    // shows the contact.
    int RowOf(int k) const
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, CDigitalContactFrm::kColNumber).toInt() == k)
                return r;
        return -1;
    }
    // Emits the grid's signal directly, so no mouse event takes part and focus does not move as it
    // would with a real click.
    void Click(int row, int col) { emit grid->Click(row, col); }
    // Leaving the editor is what hands the text to the page; setText alone stores nothing. A
    // failed ASSERT ends only this helper, and the calling test runs on.
    void TypeInto(int row, int col, const QString& text)
    {
        Click(row, col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Text);
        editors->TextEditor()->setText(text);
        Leave(editors->TextEditor());
    }
    QStringList ListItems()
    {
        QStringList items;
        for (int i = 0; i < editors->ListEditor()->count(); ++i)
            items << editors->ListEditor()->itemText(i);
        return items;
    }
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand. An entry that the list does not offer fails the helper before anything is
    // chosen.
    void Pick(int row, int col, const QString& text)
    {
        Click(row, col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
        QComboBox* list = editors->ListEditor();
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The page's buttons carry their decimal id as object name, which is how they are found here.
    void Press(int id) { page->findChild<QPushButton*>(QString::number(id))->click(); }
    std::u16string Name(int k) { return std::u16string(K(k).name); }

    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<ContactConfig> config;
    std::unique_ptr<CDigitalContactFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(ContactPage, GridShowsContactsInDisplayOrder)
{
    config->Contact(3, u"Third", 30, CU::kGroupCall, 1);
    config->Contact(1, u"First", 10, CU::kIndividualCall, 2);
    Open();
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->Cols(), 5);
    // The last column has width 0: it holds the contact number for lookups such as RowOf without
    // being shown.
    const int widths[] = {500, 2200, 1600, 1600, 0};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid->ColWidth(c), widths[c]);
    EXPECT_EQ(grid->TextMatrix(0, 1), Text(3207));
    // Contact 3 stands at position 1 and so comes first, although its slot lies behind that of
    // contact 1.
    EXPECT_EQ(grid->TextMatrix(1, 1), "Third");
    EXPECT_EQ(grid->TextMatrix(1, 2), "30");
    EXPECT_EQ(grid->TextMatrix(1, 3), Text(3806));
    EXPECT_EQ(grid->TextMatrix(1, 4), "3");
    EXPECT_EQ(grid->TextMatrix(2, 3), Text(3805));
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(ContactPage, AddTakesDefaultNameFreeIdLowestSlotAndLastPosition)
{
    // The position is not part of the row: the loop below numbers the rows 1, 2, 3 in the order
    // listed, whatever their slots.
    struct Row
    {
        int slot;
        std::u16string name;
        std::uint32_t id;
        int type;
    };
    struct Case
    {
        const char* what;
        std::vector<Row> rows;  // in display order
        std::u16string name;
        std::uint32_t id;
        int slot;
    };
    // In the first case the last row has id 2, so the new one gets 3, and slot 2 is the lowest
    // free slot although slot 3 is taken. In the fifth case the last id is 7 and 8 is held by a
    // group; 1 is held as well, and 2 belongs to an individual contact, which does not block a
    // group id, so the new id is 2.
    const Case cases[] = {
        {"follows the last id", {{1, u"Group 1", 1, 1}, {3, u"Group 2", 2, 1}}, u"Group 3", 3, 2},
        {"last row at the highest group id", {{1, u"a", 1, 1}, {2, u"b", 16776415, 0}}, u"Group 1", 2, 3},
        {"last row the all call", {{1, u"a", 1, 1}, {2, u"b", CU::kAllCallId, 2}}, u"Group 1", 2, 3},
        {"last row a special id", {{1, u"a", 1, 1}, {2, u"b", 16777190, 5}}, u"Group 1", 2, 3},
        {"id + 1 already a group id",
         {{1, u"i", 2, 0}, {2, u"a", 1, 1}, {3, u"c", 8, 1}, {4, u"b", 7, 1}},
         u"Group 1",
         2,
         5},
        {"names: 1 and 3 give 2", {{1, u"Group 1", 5, 1}, {2, u"Group 3", 9, 1}}, u"Group 2", 10, 3},
        {"names: 02 blocks 2", {{1, u"Group 1", 5, 1}, {2, u"Group 02", 9, 1}}, u"Group 3", 10, 3},
        {"names: x and short names block nothing", {{1, u"Group x", 5, 1}, {2, u"Group", 9, 1}}, u"Group 1", 10, 3},
    };
    for (const Case& c : cases) {
        Configure();
        int position = 0;
        for (const Row& r : c.rows)
            config->Contact(r.slot, r.name, r.id, r.type, ++position);
        Open();
        Press(CDigitalContactFrm::kIdAdd);
        const DIGITAL_CONTACT_DATA& added = K(c.slot);
        EXPECT_EQ(Name(c.slot), c.name) << c.what;
        EXPECT_EQ(added.call_id, c.id) << c.what;
        EXPECT_EQ(added.call_type, CU::kGroupCall) << c.what;
        EXPECT_EQ(added.entry_number, c.slot) << c.what;
        // The index entry belongs to the slot and holds the position. In the first case slot 2
        // gets position 3, after the two existing rows.
        EXPECT_EQ(md().m_DigitalContactIndex[c.slot - 1], position + 1) << c.what;
        EXPECT_EQ(RowOf(c.slot), position + 1) << c.what;
        EXPECT_EQ(grid->Row(), position + 1) << c.what;
        EXPECT_TRUE(g_bConfigModified) << c.what;
        page.reset();
    }
}

TEST_F(ContactPage, AddClosesKeyPagesAndStopsAtTheLimit)
{
    StandInPages pages({"CKeySetCallKeyFrm", "CKeySetShortCutFrm"});
    // 511 contacts leave a single free slot, so the first add succeeds and brings the table to its
    // limit of 512.
    for (int k = 1; k <= 511; ++k)
        config->Contact(k, u"C" + ConfigScope::Digits(k), static_cast<std::uint32_t>(k), CU::kGroupCall, k);
    Open();
    QPushButton* add = page->findChild<QPushButton*>(QString::number(CDigitalContactFrm::kIdAdd));
    EXPECT_TRUE(add->isEnabled());
    add->click();
    EXPECT_TRUE(pages.Page("CKeySetCallKeyFrm")->HasClosed());
    EXPECT_TRUE(pages.Page("CKeySetShortCutFrm")->HasClosed());
    EXPECT_EQ(page->ContactCount(), 512);
    EXPECT_FALSE(add->isEnabled());
    // The disabled button no longer reacts to a click, so the function is called directly to show
    // that it keeps the limit itself and tells the user.
    page->AddContact();
    EXPECT_EQ(page->ContactCount(), 512);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(3605)});
}

TEST_F(ContactPage, InPlaceEditsAreCheckedBeforeTheyAreStored)
{
    config->Contact(1, u"Alpha", 100, CU::kIndividualCall, 1);
    config->Contact(2, u"Beta", 200, CU::kGroupCall, 2);
    config->Contact(3, u"Gamma", 300, CU::kGroupCall, 3);
    Open();
    struct Case
    {
        int col;
        QString text;
        QString message;  // empty: accepted
    };
    const QString duplicate = QString::fromStdU16String(DuplicateRowMessage(2));
    // The cases run in order on the same contact, so accepted values stay for the next ones.
    // "Alpha" clashes with contact 1 but "alpha" does not, because names are compared with their
    // letter case. "300" is held by another group and refused; "100" belongs to an individual
    // contact and is taken.
    const Case cases[] = {
        {1, "", Text(80029)},
        {1, "Alpha", duplicate},
        {1, "alpha", {}},
        {2, "", Text(80032)},
        {2, "0", Text(3603)},
        {2, "16776416", Text(3603)},
        {2, "300", Text(3604)},
        {2, "100", {}},
        {2, "16776415", {}},
    };
    for (const Case& c : cases) {
        // A copy, not a reference, so the memcmp below can show that a refused edit left every
        // byte of the record alone.
        const DIGITAL_CONTACT_DATA before = K(2);
        const QString cellBefore = grid->TextMatrix(2, c.col);
        // The scripted prompts collect messages over the whole test, so each case compares with
        // the count before its own edit.
        const int messages = static_cast<int>(prompts.MessageTexts().size());
        TypeInto(2, c.col, c.text);
        if (c.message.isEmpty()) {
            EXPECT_EQ(grid->TextMatrix(2, c.col), c.text);
            EXPECT_EQ(prompts.MessageTexts().size(), messages) << c.text.toStdString();
            EXPECT_FALSE(editors->IsOpen());
        } else {
            ASSERT_EQ(prompts.MessageTexts().size(), messages + 1) << c.text.toStdString();
            EXPECT_EQ(prompts.MessageTexts().back(), c.message);
            EXPECT_EQ(grid->TextMatrix(2, c.col), cellBefore);
            EXPECT_EQ(std::memcmp(&before, &K(2), sizeof before), 0) << c.text.toStdString();
            // The editor is put away after a refusal, so the next case starts with a fresh click
            // on its own cell.
            editors->HideAll();
        }
    }
    EXPECT_EQ(Name(2), u"alpha");
    EXPECT_EQ(K(2).call_id, 16776415u);
}

TEST_F(ContactPage, IdEditorTakesEightDigitsAndAllCallIdHasNone)
{
    config->Contact(1, u"All", CU::kAllCallId, CU::kAllCall, 1);
    config->Contact(2, u"G", 5, CU::kGroupCall, 2);
    Open();
    Click(2, 2);
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Text);
    editors->TextEditor()->clear();
    // The text is typed key by key so that the editor can refuse single characters: the "a" is
    // dropped and the digits after the eighth do not fit, which leaves 12345678.
    QTest::keyClicks(editors->TextEditor(), "12a34567890");
    EXPECT_EQ(editors->TextEditor()->text(), "12345678");
    editors->HideAll();
    // The all call has one fixed id, so its id cell opens no editor.
    Click(1, 2);
    EXPECT_FALSE(editors->IsOpen());
}

TEST_F(ContactPage, ARefusedEditIsToldWhenThePageIsLeft)
{
    config->Contact(1, u"Alpha", 100, CU::kGroupCall, 1);
    Open();
    Click(1, 1);
    // An empty name is not acceptable. The editor is left open on purpose, so that deactivating
    // the page is what has to deal with it.
    editors->TextEditor()->setText("");
    page->PageDeactivated();
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    // Only the beginning of the message is compared: the row number is filled in, and the other
    // two places are left empty.
    EXPECT_TRUE(prompts.MessageTexts().front().startsWith(Text(TextId::GridEditNotKept).arg("1", "", "")))
        << prompts.MessageTexts().front().toStdString();
    EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Warning);
    EXPECT_EQ(Name(1), u"Alpha");
    EXPECT_EQ(grid->TextMatrix(1, 1), "Alpha");
    EXPECT_FALSE(editors->IsOpen());
}

// A click elsewhere on the page (its background takes no focus) ends the
// edit of the open list: nothing waits in it for a value the user moved on
// from, and an untouched list changes nothing.
TEST_F(ContactPage, AClickElsewhereEndsTheOpenEdit)
{
    config->Contact(1, u"Alpha", 100, CU::kGroupCall, 1);
    config->Contact(2, u"Beta", 7, CU::kIndividualCall, 2);
    Open();
    // Focus changes depend on an active window, and the clicks below are meant to act on the open
    // editor as a user's would.
    QApplication::setActiveWindow(page.get());
    const QPoint background(page->width() - 5, page->height() - 5);
    // The point must lie on the page itself; a child widget there would receive the click and the
    // test would show something else.
    ASSERT_EQ(page->childAt(background), nullptr);
    Click(1, 3);
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, background);
    EXPECT_FALSE(editors->IsOpen());
    EXPECT_EQ(K(1).call_type, CU::kGroupCall);
    EXPECT_EQ(K(1).call_id, 100u);
    // A typed name is taken by the click, as leaving the box takes it.
    Click(2, 1);
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Text);
    editors->TextEditor()->setText("Gamma");
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, background);
    EXPECT_FALSE(editors->IsOpen());
    EXPECT_EQ(Name(2), u"Gamma");
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

// A call type whose numbers the contact's does not fit gives it a new one,
// and the user is told the row's new number, not only shown the row.
TEST_F(ContactPage, ATypeChangeThatRenumbersSaysWhatChanged)
{
    RadioChoice radio;
    radio.model = u"QV435";  // offers the all call
    Configure(radio);
    config->Contact(1, u"G", 1, CU::kGroupCall, 1);
    config->Contact(2, u"I", 7, CU::kIndividualCall, 2);
    Open();
    // Drops whatever was shown while the page opened, so the list below holds only the message of
    // the type change.
    prompts.Clear();
    Pick(RowOf(2), 3, Text(3807));  // all call: 16777215
    // The message names the row, the new call type, the old number and the new one, here row 2,
    // the all call, 7 and 16777215.
    EXPECT_EQ(K(2).call_id, CU::kAllCallId);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::GridRecordRenumbered).arg(
                                          QString::number(RowOf(2)), Text(3807), "7", QString::number(CU::kAllCallId))});
    EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Information);
}

TEST_F(ContactPage, CallTypeListOffersByModelAndAllCallHolder)
{
    struct Case
    {
        const char16_t* model;
        bool otherAllCall;
        QStringList expected;
    };
    // The two models differ in the special call, which only QV435 offers here. The all call
    // disappears as soon as another contact holds it, whatever the model.
    const Case cases[] = {
        {u"QV465", false, {Text(3805), Text(3806), Text(3807)}},
        {u"QV465", true, {Text(3805), Text(3806)}},
        {u"QV435", false, {Text(3805), Text(3806), Text(3807), Text(3815)}},
        {u"QV435", true, {Text(3805), Text(3806), Text(3815)}},
    };
    for (const Case& c : cases) {
        RadioChoice radio;
        radio.model = c.model;
        Configure(radio);
        config->Contact(1, u"G", 1, CU::kGroupCall, 1);
        config->Contact(2, u"I", 2, CU::kIndividualCall, 2);
        if (c.otherAllCall)
            config->Contact(3, u"All", CU::kAllCallId, CU::kAllCall, 3);
        Open();
        Click(2, 3);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
        EXPECT_EQ(ListItems(), c.expected);
        page.reset();
    }
}

TEST_F(ContactPage, CallTypeChoicesSetTheirIds)
{
    RadioChoice radio;
    radio.model = u"QV435";
    Configure(radio);
    config->Contact(1, u"G", 1, CU::kGroupCall, 1);
    config->Contact(2, u"I", 7, CU::kIndividualCall, 2);
    config->Contact(3, u"S", CU::kFirstSpecialId, CU::kSpecialCall, 3);
    Open();
    // A filter hides the special contact: the free special id is still found
    // among every contact in use.
    page->Filter()->SetFilterText(1, "I");
    // The header and contact 2 are left, so contact 2 is now in row 1, which is the row the next
    // choice uses.
    ASSERT_EQ(grid->Rows(), 2);
    Pick(1, 3, Text(3815));
    EXPECT_EQ(K(2).call_type, CU::kSpecialCall);
    // Contact 3 holds the first special id. Searching only the visible rows would miss it and give
    // the same id twice.
    EXPECT_EQ(K(2).call_id, CU::kFirstSpecialId + 1);
    page->Filter()->SetFilterText(1, "");
    // Special call back to group call takes a new group id.
    Pick(RowOf(2), 3, Text(3806));
    EXPECT_EQ(K(2).call_type, CU::kGroupCall);
    // The special id is no starting point for a group id, so the lowest free one is taken: contact
    // 1 holds 1, which leaves 2.
    EXPECT_EQ(K(2).call_id, 2u);
    // All call sets 16777215; back to group call: a new id.
    Pick(RowOf(2), 3, Text(3807));
    EXPECT_EQ(K(2).call_type, CU::kAllCall);
    EXPECT_EQ(K(2).call_id, CU::kAllCallId);
    Pick(RowOf(2), 3, Text(3806));
    // The all call id does not serve as a starting point either, so the search gives 2 again.
    EXPECT_EQ(K(2).call_id, 2u);
}

TEST_F(ContactPage, AnUnnamedCallTypeOrUnlistedSpecialIdShowsAsTheKeptEntryAndStaysAsStored)
{
    RadioChoice radio;
    radio.model = u"QV435";
    Configure(radio);
    config->Contact(1, u"G", 1, CU::kGroupCall, 1);
    config->Contact(2, u"Odd", 40, CU::kIndividualCall, 2);
    config->Contact(3, u"S", CU::kFirstSpecialId, CU::kSpecialCall, 3);
    // Both values are written straight into the records, because the page's own editors do not
    // offer them.
    K(2).call_type = 140;
    K(3).call_id = CU::kFirstSpecialId + 20; // past the special ids offered
    Open();
    const QString kept = KeptEntryText(QStringLiteral("140"));
    EXPECT_EQ(grid->TextMatrix(2, 3), kept);
    // The grid's named column says which type each row holds, and names the
    // special call.
    const std::vector<GRID_NAMED_FIELD> fields = page->NamedFields(grid);
    // Column 3 holds the call type. Its field must be present before the iterator is used, hence
    // the ASSERT.
    const auto type = std::find_if(fields.begin(), fields.end(), [](const GRID_NAMED_FIELD& f) { return f.col == 3; });
    ASSERT_NE(type, fields.end());
    EXPECT_EQ(type->valueOfRow(2), std::optional<std::int64_t>(140));
    EXPECT_EQ(type->valueOfRow(3), std::optional<std::int64_t>(CU::kSpecialCall));
    EXPECT_EQ(NamedFieldText(*type, CU::kSpecialCall), grid->TextMatrix(3, 3));
    EXPECT_EQ(grid->TextMatrix(3, 3), Text(3815));
    struct Case
    {
        int row;
        int col;
        QString shown;
    };
    // Two different fields are tried: the call type of contact 2 and the id of contact 3, which
    // opens as a list because a special call's ids are chosen rather than typed.
    const Case cases[] = {{2, 3, kept}, {3, 2, KeptEntryText(QString::number(CU::kFirstSpecialId + 20))}};
    for (const Case& c : cases) {
        const DIGITAL_CONTACT_DATA before = K(c.row);
        Click(c.row, c.col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
        QComboBox* list = editors->ListEditor();
        ASSERT_TRUE(ShowsKeptEntry(list)) << c.row;
        EXPECT_EQ(list->currentText(), c.shown);
        // The kept entry is chosen again and then committed through the editors and through the
        // page. None of the three may turn the shown text into a stored value, which the memcmp
        // over the whole record confirms.
        emit list->activated(list->currentIndex());
        editors->CommitOpen();
        page->CommitPendingEdit();
        EXPECT_EQ(std::memcmp(&before, &K(c.row), sizeof before), 0) << c.row;
    }
    // Another entry still takes effect.
    Pick(2, 3, Text(3806));
    EXPECT_EQ(K(2).call_type, CU::kGroupCall);
    // The edit in row 2 leaves contact 3 with its unlisted id, so a stored odd value survives
    // changes to other contacts.
    EXPECT_EQ(K(3).call_id, CU::kFirstSpecialId + 20);
}

TEST_F(ContactPage, SpecialIdListRefusesAnIdHeldByAnotherContact)
{
    RadioChoice radio;
    radio.model = u"QV435";
    Configure(radio);
    config->Contact(1, u"G", 1, CU::kGroupCall, 1);
    config->Contact(2, u"S1", CU::kFirstSpecialId, CU::kSpecialCall, 2);
    config->Contact(3, u"S2", CU::kFirstSpecialId + 1, CU::kSpecialCall, 3);
    config->RxList(1, u"L", {1, 3});
    Open();
    page->Filter()->SetFilterText(1, "S2");
    ASSERT_EQ(grid->Rows(), 2);
    // Row 1 is contact 3, the only one the filter lets through. The id chosen belongs to contact
    // 2, which is hidden but still counts as a holder.
    Pick(1, 2, QString::number(CU::kFirstSpecialId));
    EXPECT_EQ(K(3).call_id, CU::kFirstSpecialId + 1) << "held by a contact the filter hides";
    Pick(1, 2, QString::number(CU::kFirstSpecialId + 5));
    EXPECT_EQ(K(3).call_id, CU::kFirstSpecialId + 5);
    // Contact 1 is still a member, so the list stays in use with one entry.
    EXPECT_EQ(Members(md().m_RxGroupLists[0]), (std::vector<int>{1})) << "a new special id leaves the lists";
}

TEST_F(ContactPage, SpecialCallWithEveryIdHeldChangesNothing)
{
    RadioChoice radio;
    radio.model = u"QV435";
    Configure(radio);
    // Contacts 1 to 16 take the sixteen special ids, so NextFreeId has none to give contact 18.
    for (int i = 0; i < 16; ++i)
        config->Contact(i + 1, u"S" + ConfigScope::Digits(i), CU::kFirstSpecialId + static_cast<std::uint32_t>(i),
                        CU::kSpecialCall, i + 1);
    config->Contact(17, u"G", 1, CU::kGroupCall, 17);
    config->Contact(18, u"I", 9, CU::kIndividualCall, 18);
    Open();
    const DIGITAL_CONTACT_DATA before = K(18);
    // Positions equal slots in this setup, so row 18 is contact 18.
    Pick(18, 3, Text(3815));
    EXPECT_EQ(std::memcmp(&before, &K(18), sizeof before), 0);
    // The cell must go back to the individual call as well; otherwise the grid would show a type
    // that the record does not hold.
    EXPECT_EQ(grid->TextMatrix(18, 3), Text(3805));
}

TEST_F(ContactPage, LastGroupCallAndLastListMemberAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<int>> lists;
        bool secondGroup;
        QString message;  // empty: goes ahead
    };
    // In the second case contact 1 fails both tests, being the only group call and the sole list
    // member. The message is 3607, so the list test comes before the group call test.
    const Case cases[] = {
        {"only group call", {}, false, Text(80051)},
        {"only group call, sole list member", {{1}}, false, Text(3607)},
        {"sole member of the only list", {{1}}, true, Text(3607)},
        {"another list has a member", {{1}, {2}}, true, {}},
    };
    // Deleting a group call and changing its type both take it out of the lists, so each case has
    // to give the same refusal both ways.
    for (bool deleting : {true, false}) {
        for (const Case& c : cases) {
            Configure();
            config->Contact(1, u"G1", 1, CU::kGroupCall, 1);
            config->Contact(2, u"X", 2, c.secondGroup ? CU::kGroupCall : CU::kIndividualCall, 2);
            for (std::size_t i = 0; i < c.lists.size(); ++i) {
                RX_GROUP_LIST_DATA& l = config->RxList(static_cast<int>(i) + 1, u"L", {});
                for (int m : c.lists[i])
                    l.members[l.memberCount++] = static_cast<std::uint16_t>(m);
            }
            // Channel 5 calls contact 2, not the contact that goes, but uses list 1. Its list
            // reference can therefore be lost only because list 1 itself becomes unused.
            config->Channel(5, 2, 1);
            // The prompts live as long as the test and not just for one case, so the messages
            // already present are counted first.
            const QStringList before = prompts.MessageTexts();
            Open();
            if (deleting) {
                grid->SetRow(1);
                Press(CDigitalContactFrm::kIdDelete);
            } else {
                Pick(1, 3, Text(3805));
            }
            const QStringList after = prompts.MessageTexts();
            if (c.message.isEmpty()) {
                EXPECT_EQ(after.size(), before.size()) << c.what;
                EXPECT_TRUE(AllFF(md().m_RxGroupLists[0])) << c.what << ": its own list becomes unused";
                EXPECT_EQ(md().m_Channels[4].rxGroupListIndex, 0) << c.what;
                // Deleting frees the slot to all 0xFF, while a type change keeps the record; the
                // same comparison covers both.
                EXPECT_EQ(deleting, AllFF(K(1))) << c.what;
            } else {
                ASSERT_EQ(after.size(), before.size() + 1) << c.what;
                EXPECT_EQ(after.back(), c.message) << c.what;
                // A refusal must come before the first write, so the contact still has its type
                // and number.
                EXPECT_EQ(K(1).call_type, CU::kGroupCall) << c.what;
                EXPECT_EQ(K(1).entry_number, 1) << c.what;
            }
            page.reset();
        }
    }
}

TEST_F(ContactPage, DeleteDoesNothingWithOneContactLeft)
{
    // The one contact is an all call and not a group call, so the rule about the last group call
    // is not what keeps it here.
    config->Contact(1, u"All", CU::kAllCallId, CU::kAllCall, 1);
    Open();
    Press(CDigitalContactFrm::kIdDelete);
    EXPECT_EQ(K(1).entry_number, 1);
    EXPECT_EQ(grid->Rows(), 2);
}

TEST_F(ContactPage, DeleteCascadeThroughThePage)
{
    config->Contact(1, u"All", CU::kAllCallId, CU::kAllCall, 1);
    config->Contact(2, u"G1", 1, CU::kGroupCall, 2);
    config->Contact(3, u"G2", 2, CU::kGroupCall, 3);
    config->RxList(1, u"One", {3, 2, 1});
    config->RxList(2, u"Two", {2});
    config->Channel(1, 2, 2);
    config->Channel(2, 3, 1);
    config->Channel(3, 2, 1);
    config->Emergency(1, 1);
    config->Emergency(2, 0);
    config->CallKey(0, 1, 2, 2);
    config->ShortcutKey(3, 1, 2, 2);
    md().m_GeneralSettings.status_contact_b = 2;
    Open();
    // Created after Open, so that it records only what the delete announces and nothing from the
    // page's start.
    TableLog log;
    grid->SetRow(2);
    Press(CDigitalContactFrm::kIdDelete);
    // One notification names every table the cascade changed.
    ASSERT_EQ(log.notes.size(), 1u);
    // Channels 1 and 3 lose their contact, so the emergency systems are no
    // longer offered none: system 2 (on none) takes the first channel
    // offered, channel 2, as the emergency page would show it.
    EXPECT_EQ(log.notes[0], (TableSet{ModelTable::DigitalContacts, ModelTable::DigitalChannels, ModelTable::CallKeys,
                                      ModelTable::ShortcutKeys, ModelTable::StatusContacts, ModelTable::RxGroupLists,
                                      ModelTable::DigitalEmergency}));
    EXPECT_TRUE(AllFF(K(2)));
    EXPECT_EQ(md().m_DigitalContactIndex[1], 0xFFFF);
    // Contact 3 moves from position 3 to 2 but stays in slot 3; the references to it by number
    // remain valid.
    EXPECT_EQ(md().m_DigitalContactIndex[2], 2) << "later positions move up";
    EXPECT_EQ(md().m_Channels[0].contactIndex, 0);
    EXPECT_EQ(md().m_Channels[0].rxGroupListIndex, 0);
    // Channel 3 loses its contact but keeps list 1, because that list still has members 3 and 1.
    // Channel 1 loses list 2, whose only member was contact 2.
    EXPECT_EQ(md().m_Channels[2].rxGroupListIndex, 1);
    EXPECT_TRUE(CallKeyCleared(md().m_Keys, 0));
    EXPECT_TRUE(ShortcutKeyCleared(md().m_Keys, 3));
    // Contact 1 is the lowest contact in use, and it replaces the deleted one as status contact.
    EXPECT_EQ(md().m_GeneralSettings.status_contact_b, 1);
    // System 1 stays on channel 1 although that channel no longer has a contact; only the system
    // without a channel is given one.
    EXPECT_EQ(md().m_DigitalEmergency[0].revertChannel, 1);
    EXPECT_EQ(md().m_DigitalEmergency[1].revertChannel, 2);
    EXPECT_EQ(Members(md().m_RxGroupLists[0]), (std::vector<int>{3, 1}));
    EXPECT_TRUE(AllFF(md().m_RxGroupLists[1]));
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, 0), "2");
    EXPECT_EQ(grid->TextMatrix(2, 1), "G2");
    // The selection stays on row 2, which now shows the contact that moved up.
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(ContactPage, GroupToIndividualKeepsChannelsAndMovesEmergencySystems)
{
    config->Contact(1, u"G1", 1, CU::kGroupCall, 1);
    config->Contact(2, u"G2", 2, CU::kGroupCall, 2);
    config->RxList(1, u"One", {1, 2});
    config->Channel(1, 1, 1);
    config->Channel(2, 2, 1);
    config->Emergency(1, 1);
    // The two keys name contact 1 with different options, 1 and 5, to show that the option makes
    // no difference when a group call changes its type.
    config->CallKey(0, 1, 1, 1);
    config->CallKey(1, 1, 5, 1);
    Open();
    TableLog log;
    Pick(1, 3, Text(3805));
    // The tables are looked up in the union of all notifications, so the test does not depend on
    // how many the change is split into.
    EXPECT_TRUE(log.Union().Has(ModelTable::DigitalContacts));
    EXPECT_TRUE(log.Union().Has(ModelTable::DigitalEmergency));
    EXPECT_TRUE(log.Union().Has(ModelTable::CallKeys));
    EXPECT_TRUE(log.Union().Has(ModelTable::RxGroupLists));
    EXPECT_EQ(K(1).call_type, CU::kIndividualCall);
    // Unlike a delete, the type change leaves the channel's contact in place, because the contact
    // still exists.
    EXPECT_EQ(md().m_Channels[0].contactIndex, 1);
    EXPECT_EQ(Members(md().m_RxGroupLists[0]), (std::vector<int>{2}));
    // Channel 1 now calls an individual contact, so system 1 moves to channel 2, the first other
    // channel whose contact is a group call.
    EXPECT_EQ(md().m_DigitalEmergency[0].revertChannel, 2);
    EXPECT_TRUE(CallKeyCleared(md().m_Keys, 0));
    EXPECT_TRUE(CallKeyCleared(md().m_Keys, 1)) << "every key of a former group call goes";
}

TEST_F(ContactPage, FilterShowsMatchesAndClearingKeepsTheListOrder)
{
    config->Contact(3, u"Gamma", 30, CU::kGroupCall, 1);
    config->Contact(1, u"Alpha", 10, CU::kGroupCall, 2);
    config->Contact(2, u"Beta", 20, CU::kIndividualCall, 3);
    Open();
    page->Filter()->SetFilterText(1, "a");
    // All three names contain an "a", so the header and three rows remain.
    EXPECT_EQ(grid->Rows(), 4);
    // Filters on several columns apply together. The first four characters of the individual
    // call's text leave only Beta of the three.
    page->Filter()->SetFilterText(3, Text(3805).left(4));
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 1), "Beta");
    page->Filter()->SetFilterText(3, "");
    page->Filter()->SetFilterText(1, "");
    // A filter changes no position: the list shows Gamma, Alpha, Beta again.
    ASSERT_EQ(grid->Rows(), 4);
    const int positions[] = {2, 3, 1};  // of contacts 1, 2, 3
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(md().m_DigitalContactIndex[k - 1], positions[k - 1]);
        EXPECT_EQ(RowOf(k), positions[k - 1]);
    }
    // Position 2 of 3 (Alpha, slot 1) goes; Beta moves up to position 2 and
    // the next contact takes slot 1 and position 3.
    grid->SetRow(2);
    Press(CDigitalContactFrm::kIdDelete);
    // Entry 1 is contact 2 (Beta), now at position 2, and entry 2 is contact 3 (Gamma), still at
    // position 1.
    EXPECT_EQ(md().m_DigitalContactIndex[1], 2);
    EXPECT_EQ(md().m_DigitalContactIndex[2], 1);
    Press(CDigitalContactFrm::kIdAdd);
    EXPECT_EQ(K(1).entry_number, 1);
    // Slot 1 is reused, but the new contact goes to the end of the display order instead of taking
    // the deleted one's old position.
    EXPECT_EQ(md().m_DigitalContactIndex[0], 3);
}

// After an add the contact table is announced once: the group list, key,
// miscellaneous, digital emergency and digital channel list pages watch it.
// Leaving the page with nothing changed announces nothing.
TEST_F(ContactPage, TheContactTableIsAnnouncedAfterAddAndNotOnAnIdleDeactivation)
{
    config->Contact(1, u"G", 1, CU::kGroupCall, 1);
    Open();
    // Created after Open, so the log starts empty and the idle deactivation can be checked for
    // silence.
    TableLog log;
    page->PageDeactivated();
    EXPECT_TRUE(log.notes.empty());
    Press(CDigitalContactFrm::kIdAdd);
    ASSERT_EQ(log.notes.size(), 1u);
    EXPECT_EQ(log.notes[0], TableSet{ModelTable::DigitalContacts});
}

TEST_F(ContactPage, ModifiedFlagComesFromTheCompareAtAStoredRow)
{
    config->Contact(1, u"G", 1, CU::kGroupCall, 1);
    config->Contact(2, u"H", 2, CU::kGroupCall, 2);
    Open();
    // Storing a row that was not edited, opening an editor, leaving it untouched and deactivating
    // the page all pass through the storing code, yet the record equals what it was, so the flag
    // stays clear.
    page->StoreRow(1);
    Click(1, 1);
    Leave(editors->TextEditor());
    page->PageDeactivated();
    EXPECT_FALSE(g_bConfigModified);
    // The first real difference, in another row, sets the flag.
    TypeInto(2, 1, "Renamed");
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(Name(2), u"Renamed");
}

} // namespace
