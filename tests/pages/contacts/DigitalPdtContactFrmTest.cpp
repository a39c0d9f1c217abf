// The contact page in PDT numbering driven through its grid, in-place
// editors and buttons, checking the contact table and the tables that name
// contacts.
#include "pages/contacts/ContactFixture.h"

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/KeptEntry.h"
#include "pages/base/NameChecks.h"
#include "pages/PageCatalog.h"
#include "pages/contacts/DigitalPdtContactFrm.h"
#include "support/PageRowsScope.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

using namespace contact_test;
namespace CU = ContactRefs;
using Frm = CDigitalPdtContactFrm;

namespace {

// Each test fills the tables through config, calls Open, then acts on the page through grid
// clicks, editors and buttons as a user would, and reads the result back from md(). Configuration
// comes first because Open builds the page and runs its initial update on whatever the tables hold
// then. Tests that loop over cases call Configure and Open again for each case, so no contact
// carries over, but prompts lives for the whole test and keeps its messages.
class PdtContactPage : public ::testing::Test
{
protected:
    // The page goes before the configuration it works on. Resetting config before make_unique
    // destroys the old one before the new one is built; a plain assignment would have both alive
    // for a moment. The protocol is set on the new data, so it has to be repeated after every
    // rebuild, which is why it sits here and not in SetUp.
    void Configure(const RadioChoice& radio = {})
    {
        page.reset();
        config.reset();
        config = std::make_unique<ContactConfig>(radio);
        md().m_DigitalSignalling.digitalProtocol = 1;
    }
    void SetUp() override { Configure(); }
    void TearDown() override
    {
        page.reset();
        config.reset();
    }
    // The modified flag is cleared before the page exists, so a flag found set later comes from
    // opening the page or from what the test did to it, not from filling the tables.
    void Open()
    {
        g_bConfigModified = false;
        page = std::make_unique<Frm>();
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    CMachineData& md() { return config->md(); }
    // Contact numbers count from 1 and the table from 0, so K(1) is element 0 and k must be at
    // least 1. The result refers to the live record; a test that needs the earlier state takes a
    // copy.
    DIGITAL_CONTACT_DATA& K(int k) { return md().m_DigitalContacts[k - 1]; }
    // Looks a contact up by the number its row shows, since display order can differ from contact
    // number. Row 0 is the header and is skipped; -1 means that no row shows the contact.
    int RowOf(int k) const
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, Frm::kColNumber).toInt() == k)
                return r;
        return -1;
    }
    void Click(int row, int col) { emit grid->Click(row, col); }
    // Goes through the whole edit: the click opens the editor, the text is set in one step, and
    // leaving the editor hands it to the page. setText does not pass through key input, so the
    // limits on typing are tested separately with simulated keys. A failed ASSERT here returns
    // from this helper only, and the calling test goes on.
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
    // Chooses an entry by its shown text. findText gives -1 for a text that is not in the list,
    // which the check turns into a failure naming the missing entry.
    void Pick(int row, int col, const QString& text)
    {
        Click(row, col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
        QComboBox* list = editors->ListEditor();
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to make the page act on the choice.
        emit list->activated(index);
    }
    // Buttons are found by object name, which is the id in decimal. The id must belong to a button
    // on the page, as findChild returns null when nothing matches.
    void Press(int id) { page->findChild<QPushButton*>(QString::number(id))->click(); }
    std::u16string Name(int k) { return std::u16string(K(k).name); }

    LanguageScope language;
    ScriptedPrompts prompts;
    // Declared before page so that the page is also destroyed first when the members go in reverse
    // order.
    std::unique_ptr<ContactConfig> config;
    std::unique_ptr<Frm> page;
    // Both pointers are borrowed from page. They are set by Open and must not be used after
    // page.reset() until Open has run again.
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(PdtContactPage, OpensWithoutFilterRowOnItsOwnHelpTopic)
{
    // Contact 2 is placed at position 1 and contact 1 at position 2, so the rows show that the
    // grid follows display order: row 1 must show number 2.
    config->Contact(2, u"80020900", 80020900, CU::kGroupCall, 1);
    config->Contact(1, u"32820200", 32820200, CU::kIndividualCall, 2);
    Open();
    EXPECT_EQ(page->Filter(), nullptr);
    {
        // Its catalogue row names the PDT contacts' own topic, not the one of
        // the DMR contacts page it derives from.
        PageRowsScope rows(kContactPageLibrary.rows);
        EXPECT_EQ(page->HelpTopic(), u"contacts_pdt.htm");
    }
    // The header row counts, so two contacts make three rows.
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, Frm::kColId), "80020900");
    EXPECT_EQ(grid->TextMatrix(1, Frm::kColNumber), "2");
    EXPECT_EQ(grid->TextMatrix(2, Frm::kColType), Text(3805));
}

// A call type with no name stays as stored: its list shows it as the kept
// entry, and choosing that entry neither retypes nor renames the contact.
TEST_F(PdtContactPage, AnUnnamedCallTypeIsKeptWithItsNameAndId)
{
    config->Contact(1, u"80020900", 80020900, CU::kGroupCall, 1);
    config->Contact(2, u"Kept", 32820200, CU::kIndividualCall, 2);
    // 236 lies outside the named call types 0 to 2. It is written straight into the record because
    // the type list offers no such choice.
    K(2).call_type = 236;
    Open();
    // Copied after Open, so the byte comparison below covers only what the edit does, across the
    // whole record and not just type, id and name.
    const DIGITAL_CONTACT_DATA before = K(2);
    const QString kept = KeptEntryText(QStringLiteral("236"));
    EXPECT_EQ(grid->TextMatrix(2, Frm::kColType), kept);
    Click(2, Frm::kColType);
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
    QComboBox* list = editors->ListEditor();
    ASSERT_TRUE(ShowsKeptEntry(list));
    EXPECT_EQ(list->currentText(), kept);
    // Activates the entry that is already current, then commits both the open editor and the page,
    // so each path that could store the row has run before the comparison.
    emit list->activated(list->currentIndex());
    editors->CommitOpen();
    page->CommitPendingEdit();
    EXPECT_EQ(std::memcmp(&before, &K(2), sizeof before), 0);
    EXPECT_EQ(grid->TextMatrix(2, Frm::kColName), "Kept");
    // A named type chosen instead takes effect with its id and name.
    Pick(2, Frm::kColType, Text(3805));
    EXPECT_EQ(K(2).call_type, CU::kIndividualCall);
    // The expected name is built from whatever id the page assigned, so this checks only that the
    // two agree. ChosenTypeTakesTheLowestFreeIdOfItsKind pins the ids themselves.
    EXPECT_EQ(Name(2), QString::number(K(2).call_id).toStdU16String());
}

// NextGroupNumber through Add: the new row's id follows the nearest group
// row above it and steps over the ids the grid shows.
TEST_F(PdtContactPage, AddTakesTheNextGroupNumberNamedByItsId)
{
    struct Row
    {
        // With its type, the id is all that the expected number depends on. Types are the stored
        // values: 0 individual, 1 group, 2 all call.
        std::uint32_t id;
        int type;
    };
    struct Case
    {
        const char* what;
        std::vector<Row> rows;  // display order, slots 1..n
        std::uint32_t expected;
    };
    // The ids read as three digits of prefix, two of fleet and three of ident: 80020999 is 800,
    // 20, 999. Its ident is at the end, so the next id is 800, 21, 900. 80099999 has its fleet at
    // the end too and gives 801, 20, 900. An ident below 900 leads to 901, not 900. With no group
    // row above, the result is 80020900 even when a row of another type already shows that id.
    const Case cases[] = {
        {"next ident", {{80020900, 1}}, 80020901},
        {"id already shown", {{80020900, 1}, {80020901, 0}}, 80020902},
        {"nearest group row above", {{80020950, 1}, {80030900, 1}, {32820200, 0}}, 80030901},
        {"ident 999: next fleet", {{80020999, 1}}, 80021900},
        {"fleet 99: fleet 20, next prefix", {{80099999, 1}}, 80120900},
        {"prefix 806: prefix 328", {{80699999, 1}}, 32820900},
        {"ident below 900", {{80020500, 1}}, 80020901},
        {"no group row above", {{32820200, 0}, {16777215, 2}}, 80020900},
        {"no group row, 80020900 shown", {{80020900, 0}}, 80020900},
    };
    for (const Case& c : cases) {
        Configure();
        int slot = 0;
        for (const Row& r : c.rows) {
            ++slot;
            // The slot doubles as the display position, so the rows appear in the order the case
            // lists them and the last one is nearest above the added row.
            config->Contact(slot, u"C" + ConfigScope::Digits(slot), r.id, r.type, slot);
        }
        Open();
        Press(Frm::kIdAdd);
        const int added = slot + 1;
        EXPECT_EQ(K(added).call_id, c.expected) << c.what;
        EXPECT_EQ(K(added).call_type, CU::kGroupCall) << c.what;
        EXPECT_EQ(QString::fromStdU16String(Name(added)), QString::number(c.expected)) << c.what;
        // The index table is addressed by contact and holds display positions. After three rows
        // the new contact is 4, so element 3 must hold 4 and the contact must appear in row 4.
        EXPECT_EQ(md().m_DigitalContactIndex[added - 1], added) << c.what;
        EXPECT_EQ(RowOf(added), added) << c.what;
        EXPECT_TRUE(g_bConfigModified) << c.what;
        page.reset();
    }
}

TEST_F(PdtContactPage, TypedIdIsCheckedAndItsNumberFormSetsTheType)
{
    struct Case
    {
        const char* what;
        int type;  // of contact 2 before the edit
        QString text;
        QString message;  // empty: accepted
        int expectedType;
    };
    // Duplicates are judged on id and type together, using the type the typed number leads to.
    // 32820200 typed into group contact 2 would make it individual and so equal to contact 3,
    // although no group has that id. 80020900 typed into it as an individual would make it a group
    // and so equal to contact 1.
    const Case cases[] = {
        {"individual number into a group", CU::kGroupCall, "32830250", {}, CU::kIndividualCall},
        {"fleet 66 keeps group", CU::kGroupCall, "32866250", {}, CU::kGroupCall},
        {"group number into an individual", CU::kIndividualCall, "80099950", {}, CU::kGroupCall},
        {"short text read by position", CU::kIndividualCall, "8002095", {}, CU::kGroupCall},
        {"nine digits, no upper bound", CU::kGroupCall, "999999999", {}, CU::kGroupCall},
        {"empty", CU::kGroupCall, "", Text(80032), CU::kGroupCall},
        {"zero", CU::kGroupCall, "0", Text(3603), CU::kGroupCall},
        // The type the number form gives is the one checked; refused, the
        // type stays.
        {"duplicate in the new type", CU::kGroupCall, "32820200", Text(3604), CU::kGroupCall},
        {"same id, other type", CU::kIndividualCall, "80020900", Text(3604), CU::kIndividualCall},
    };
    for (const Case& c : cases) {
        Configure();
        config->Contact(1, u"G", 80020900, CU::kGroupCall, 1);
        // Contact 2 is written directly with the case's type, so an individual contact can start
        // out holding the group number 80020901. Only the edit that follows goes through the
        // page's checks.
        config->Contact(2, u"X", 80020901, c.type, 2);
        config->Contact(3, u"I", 32820200, CU::kIndividualCall, 3);
        Open();
        const DIGITAL_CONTACT_DATA before = K(2);
        // Messages pile up over the cases, so each case compares with the count taken just before
        // its own edit.
        const int messages = static_cast<int>(prompts.MessageTexts().size());
        TypeInto(2, Frm::kColId, c.text);
        if (c.message.isEmpty()) {
            EXPECT_EQ(prompts.MessageTexts().size(), messages) << c.what;
            EXPECT_EQ(K(2).call_id, c.text.toUInt()) << c.what;
            EXPECT_EQ(grid->TextMatrix(2, Frm::kColId), c.text) << c.what;
        } else {
            // ASSERT and not EXPECT, because the next line reads the last message and the list
            // must not be empty there.
            ASSERT_EQ(prompts.MessageTexts().size(), messages + 1) << c.what;
            EXPECT_EQ(prompts.MessageTexts().back(), c.message) << c.what;
            // A refused id must leave the whole record as it was, name and type included, not only
            // the id.
            EXPECT_EQ(std::memcmp(&before, &K(2), sizeof before), 0) << c.what;
            editors->HideAll();
        }
        EXPECT_EQ(K(2).call_type, c.expectedType) << c.what;
        // The type names are consecutive texts in the order of the stored values, so a group call,
        // stored as 1, shows text 3806.
        EXPECT_EQ(grid->TextMatrix(2, Frm::kColType), Text(3805 + c.expectedType)) << c.what;
        page.reset();
    }
}

TEST_F(PdtContactPage, NameMustDifferFromEveryOtherRow)
{
    config->Contact(1, u"Alpha", 80020900, CU::kGroupCall, 1);
    config->Contact(2, u"Beta", 80020901, CU::kGroupCall, 2);
    Open();
    // The refused name must leave the record at Beta. The second edit then shows that the same row
    // still accepts a free name after a refusal.
    TypeInto(2, Frm::kColName, "Alpha");
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts().back(), QString::fromStdU16String(DuplicateRowMessage(2)));
    EXPECT_EQ(Name(2), u"Beta");
    editors->HideAll();
    TypeInto(2, Frm::kColName, "Gamma");
    EXPECT_EQ(Name(2), u"Gamma");
}

TEST_F(PdtContactPage, IdEditorTakesNineDigitsAndAllCallIdHasNone)
{
    config->Contact(1, u"All Call", CU::kAllCallId, CU::kAllCall, 1);
    config->Contact(2, u"G", 80020900, CU::kGroupCall, 2);
    Open();
    Click(2, Frm::kColId);
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Text);
    // Emptied first because the length limit counts the text already there, and the stored id
    // would use up eight of the nine places.
    editors->TextEditor()->clear();
    // Real key events, so the editor's input limits apply. The letter is dropped, the digits 1 to
    // 9 fill the nine places, and the last two keys, 0 and 1, no longer fit.
    QTest::keyClicks(editors->TextEditor(), "12a345678901");
    EXPECT_EQ(editors->TextEditor()->text(), "123456789");
    // Closes the editor of row 2, so that IsOpen below tells only what the click on the all call
    // row did.
    editors->HideAll();
    Click(1, Frm::kColId);
    EXPECT_FALSE(editors->IsOpen());
}

TEST_F(PdtContactPage, TypeListHasNoSpecialCallOnAnyModel)
{
    struct Case
    {
        const char16_t* model;
        bool otherAllCall;
        QStringList expected;
    };
    // All call is offered only while no other contact holds it: the last case adds contact 3 as
    // all call, and the list for contact 2 loses text 3807. The comparison covers the order of the
    // entries as well as their number.
    const Case cases[] = {
        {u"QV465", false, {Text(3805), Text(3806), Text(3807)}},
        {u"QV435", false, {Text(3805), Text(3806), Text(3807)}},
        {u"QV435", true, {Text(3805), Text(3806)}},
    };
    for (const Case& c : cases) {
        RadioChoice radio;
        radio.model = c.model;
        // The model is part of building the configuration, so it is passed in here, before the
        // page is opened on it.
        Configure(radio);
        config->Contact(1, u"G", 80020900, CU::kGroupCall, 1);
        config->Contact(2, u"I", 32820200, CU::kIndividualCall, 2);
        if (c.otherAllCall)
            config->Contact(3, u"All Call", CU::kAllCallId, CU::kAllCall, 3);
        Open();
        Click(2, Frm::kColType);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
        EXPECT_EQ(ListItems(), c.expected);
        page.reset();
    }
}

// A chosen type takes the lowest id of its kind that no row shows (the row
// itself included), named by its text; all call takes 16777215, "All Call".
TEST_F(PdtContactPage, ChosenTypeTakesTheLowestFreeIdOfItsKind)
{
    struct Case
    {
        const char* what;
        int contact;
        int choice;
        std::uint32_t id;
        std::u16string name;
    };
    // Contacts 2 and 4 show 32820200 and 32820201, so a group turned individual gets 32820202.
    // Contacts 1 and 3 show 80020900 and 80020901, so an individual turned group gets 80020902.
    const Case cases[] = {
        {"group to individual", 3, CU::kIndividualCall, 32820202, u"32820202"},
        {"individual to group", 2, CU::kGroupCall, 80020902, u"80020902"},
        {"individual to all call", 2, CU::kAllCall, CU::kAllCallId, u"All Call"},
        {"group to all call", 3, CU::kAllCall, CU::kAllCallId, u"All Call"},
    };
    for (const Case& c : cases) {
        Configure();
        config->Contact(1, u"G", 80020900, CU::kGroupCall, 1);
        config->Contact(2, u"I", 32820200, CU::kIndividualCall, 2);
        config->Contact(3, u"H", 80020901, CU::kGroupCall, 3);
        config->Contact(4, u"J", 32820201, CU::kIndividualCall, 4);
        Open();
        Pick(RowOf(c.contact), Frm::kColType, Text(3805 + c.choice));
        EXPECT_EQ(K(c.contact).call_type, c.choice) << c.what;
        EXPECT_EQ(K(c.contact).call_id, c.id) << c.what;
        EXPECT_EQ(Name(c.contact), c.name) << c.what;
        EXPECT_EQ(grid->TextMatrix(RowOf(c.contact), Frm::kColName), QString::fromStdU16String(c.name)) << c.what;
        // The message list spans all the cases, so a message shown in one of them also fails the
        // cases after it.
        EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << c.what;
        page.reset();
    }
}

TEST_F(PdtContactPage, TypeChangeReferences)
{
    // Individual to group: the keys calling it in call alert mode, which
    // only an individual contact answers, are cleared, as the DMR page's
    // retype clears them (the key pages would not show them otherwise).
    config->Contact(1, u"G", 80020900, CU::kGroupCall, 1);
    config->Contact(2, u"I", 32820200, CU::kIndividualCall, 2);
    config->Contact(3, u"H", 80020901, CU::kGroupCall, 3);
    // Contact 1 remains a group call and a member of this list throughout, so retyping contact 3
    // later neither removes the last group call nor empties the last list, either of which would
    // be refused.
    config->RxList(1, u"One", {1, 3});
    config->Channel(1, 1, 1);
    config->Channel(2, 3, 1);
    config->Emergency(1, 2);
    config->CallKey(0, 1, 1, 2);
    config->ShortcutKey(0, 1, 1, 2);
    config->CallKey(1, 1, 2, 3);
    md().m_GeneralSettings.status_contact_a = 3;
    Open();
    Pick(RowOf(2), Frm::kColType, Text(3806));
    EXPECT_EQ(K(2).call_type, CU::kGroupCall);
    EXPECT_TRUE(CallKeyCleared(md().m_Keys, 0));
    EXPECT_TRUE(ShortcutKeyCleared(md().m_Keys, 0));
    // Checked before contact 3 is retyped, because that change clears this key as well.
    EXPECT_FALSE(CallKeyCleared(md().m_Keys, 1)) << "a key calling another contact stays";
    // Group to individual: its keys go, it leaves the lists, the emergency
    // system on its channel moves on; channels and status contacts keep it.
    Pick(RowOf(3), Frm::kColType, Text(3805));
    EXPECT_EQ(K(3).call_type, CU::kIndividualCall);
    EXPECT_TRUE(CallKeyCleared(md().m_Keys, 1));
    EXPECT_EQ(Members(md().m_RxGroupLists[0]), (std::vector<int>{1}));
    EXPECT_EQ(md().m_DigitalEmergency[0].revertChannel, 1);
    // Channel 2 is element 1 of the table. It goes on naming contact 3 although that contact is no
    // longer a group call.
    EXPECT_EQ(md().m_Channels[1].contactIndex, 3);
    EXPECT_EQ(md().m_GeneralSettings.status_contact_a, 3);
}

TEST_F(PdtContactPage, LastGroupCallAndLastListMemberAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<int>> lists;
        bool secondGroup;
        int deleteMessage;  // 0: goes ahead
        int changeMessage;
    };
    // When both reasons apply, as in the second case, the message about the list is shown and not
    // the one about the last group call. In the last case list 2 still has contact 2 as a member,
    // so list 1 may become empty and the change goes ahead.
    const Case cases[] = {
        {"only group call", {}, false, 80051, 80051},
        {"only group call, sole list member", {{1}}, false, 3607, 3606},
        {"sole member of the only list", {{1}}, true, 3607, 3606},
        {"another list has a member", {{1}, {2}}, true, 0, 0},
    };
    // Deleting contact 1, choosing individual call in its type list, and
    // typing an individual number into it (the number form's type change
    // passes the same guards).
    enum class How { Delete, TypeList, TypedId };
    for (How how : {How::Delete, How::TypeList, How::TypedId}) {
        const bool deleting = how == How::Delete;
        for (const Case& c : cases) {
            Configure();
            config->Contact(1, u"G1", 80020900, CU::kGroupCall, 1);
            // Contact 2 is either a second group call or an individual one, which decides whether
            // contact 1 is the last group call.
            config->Contact(2, u"X", c.secondGroup ? 80020901 : 32820200,
                            c.secondGroup ? CU::kGroupCall : CU::kIndividualCall, 2);
            for (std::size_t i = 0; i < c.lists.size(); ++i) {
                RX_GROUP_LIST_DATA& l = config->RxList(static_cast<int>(i) + 1, u"L", {});
                // The list is created empty and filled here because its members come from the case
                // table. memberCount serves as the next free place and ends as the total: for {2}
                // the contact goes into members[0] and the count becomes 1.
                for (int m : c.lists[i])
                    l.members[l.memberCount++] = static_cast<std::uint16_t>(m);
            }
            // Gives list 1 a user through a contact other than the one being changed, so the
            // effect on the channel can come only from the list: its list index falls to 0 when
            // list 1 is emptied and stays 1 when the change is refused.
            config->Channel(5, 2, 1);
            const QStringList before = prompts.MessageTexts();
            Open();
            if (deleting) {
                // The delete button works on the grid's current row, so the row is selected first.
                grid->SetRow(1);
                Press(Frm::kIdDelete);
            } else if (how == How::TypeList) {
                Pick(1, Frm::kColType, Text(3805));
            } else {
                TypeInto(1, Frm::kColId, QStringLiteral("32830250"));
            }
            const QStringList after = prompts.MessageTexts();
            const int message = deleting ? c.deleteMessage : c.changeMessage;
            if (message == 0) {
                EXPECT_EQ(after.size(), before.size()) << c.what;
                EXPECT_TRUE(AllFF(md().m_RxGroupLists[0])) << c.what << ": its own list becomes unused";
                EXPECT_EQ(md().m_Channels[4].rxGroupListIndex, 0) << c.what;
                // Deleting fills the record with FF, while a type change leaves the contact in
                // use, so the expected answer depends on the action.
                EXPECT_EQ(deleting, AllFF(K(1))) << c.what;
                if (how == How::TypedId) {
                    EXPECT_EQ(K(1).call_type, CU::kIndividualCall) << c.what;
                    EXPECT_EQ(K(1).call_id, 32830250u) << c.what;
                }
            } else {
                ASSERT_EQ(after.size(), before.size() + 1) << c.what;
                EXPECT_EQ(after.back(), Text(message)) << c.what;
                EXPECT_EQ(K(1).call_type, CU::kGroupCall) << c.what;
                EXPECT_EQ(K(1).call_id, 80020900u) << c.what;
                EXPECT_EQ(grid->TextMatrix(1, Frm::kColType), Text(3806)) << c.what;
                EXPECT_EQ(md().m_Channels[4].rxGroupListIndex, 1) << c.what;
                editors->HideAll();
            }
            page.reset();
        }
    }
}

// A deleted contact leaves every table, the status contacts included: they
// take the lowest contact in use, and an open miscellaneous page refills.
TEST_F(PdtContactPage, DeleteRepairsEveryReferenceAndTheStatusContacts)
{
    config->Contact(1, u"All Call", CU::kAllCallId, CU::kAllCall, 1);
    config->Contact(2, u"G1", 80020900, CU::kGroupCall, 2);
    config->Contact(3, u"G2", 80020901, CU::kGroupCall, 3);
    // List 1 keeps contacts 3 and 1 and contact 3 stays a group call, so the deletion is not
    // refused. List 2 has no member but contact 2, so it becomes unused and channel 1 loses its
    // list as well as its contact.
    config->RxList(1, u"One", {3, 2, 1});
    config->RxList(2, u"Two", {2});
    config->Channel(1, 2, 2);
    config->Channel(2, 3, 1);
    config->Emergency(1, 1);
    config->CallKey(0, 1, 2, 2);
    config->ShortcutKey(3, 1, 2, 2);
    md().m_GeneralSettings.status_contact_a = 2;
    md().m_GeneralSettings.status_contact_b = 3;
    Open();
    // Created after Open, so it records the tables announced by the deletion and not those
    // announced while the page was opening.
    TableLog log;
    grid->SetRow(2);
    Press(Frm::kIdDelete);
    EXPECT_TRUE(AllFF(K(2)));
    EXPECT_EQ(md().m_DigitalContactIndex[1], 0xFFFF);
    // Contact 3 keeps its number and only its position changes, from 3 to 2. That is why the
    // status contact and list members naming 3 stay valid without renumbering.
    EXPECT_EQ(md().m_DigitalContactIndex[2], 2) << "later positions move up";
    EXPECT_EQ(md().m_Channels[0].contactIndex, 0);
    EXPECT_EQ(md().m_Channels[0].rxGroupListIndex, 0);
    EXPECT_TRUE(CallKeyCleared(md().m_Keys, 0));
    EXPECT_TRUE(ShortcutKeyCleared(md().m_Keys, 3));
    EXPECT_EQ(md().m_DigitalEmergency[0].revertChannel, 1);
    // The remaining members keep their order: {3, 2, 1} becomes {3, 1}.
    EXPECT_EQ(Members(md().m_RxGroupLists[0]), (std::vector<int>{3, 1}));
    EXPECT_TRUE(AllFF(md().m_RxGroupLists[1]));
    EXPECT_EQ(md().m_GeneralSettings.status_contact_a, 1) << "the lowest contact in use, not a free slot";
    EXPECT_EQ(md().m_GeneralSettings.status_contact_b, 3);
    // The miscellaneous page watches the status contacts.
    EXPECT_TRUE(log.Union().Has(ModelTable::StatusContacts));
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, 1), "G2");
}

// Deactivation stores the row and announces the contact table once: the
// group list, key, miscellaneous, digital emergency and digital channel list
// pages watch it.
TEST_F(PdtContactPage, DeactivationStoresTheRowAndRefreshesTheContactPages)
{
    config->Contact(1, u"G", 80020900, CU::kGroupCall, 1);
    Open();
    TableLog log;
    Click(1, Frm::kColName);
    // Nothing leaves the editor here, unlike in TypeInto, so the new name is still sitting in the
    // open editor when the page is deactivated.
    editors->TextEditor()->setText("Renamed");
    page->PageDeactivated();
    EXPECT_EQ(Name(1), u"Renamed");
    EXPECT_FALSE(editors->IsOpen());
    // Exactly one note, holding exactly one table: a second announcement or an extra table would
    // make other pages refresh without need. The count is asserted first because the next line
    // reads the first note.
    ASSERT_EQ(log.notes.size(), 1u);
    EXPECT_EQ(log.notes[0], TableSet{ModelTable::DigitalContacts});
}

} // namespace
