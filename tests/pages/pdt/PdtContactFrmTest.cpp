// The PDT contacts page driven through its grid, its in-place editors and
// its buttons: the rows of a new configuration, Add and its proposals,
// Delete with the cascade into lists, zones and keys, the refusals of typed
// cells, the number rules of typed numbers and the batch add.
#include <gtest/gtest.h>

#include "model/ModelChanges.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/KeptEntry.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtUpkeep.h"
#include "PdtFixture.h"
#include "support/WheelTurn.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"

#include "model/TreeFile.h"

namespace {

using namespace pdt_test;
using Editor = CGridCellEditors::Editor;

class PdtContactPage : public ::testing::Test
{
protected:
    void Show()
    {
        g_bConfigModified = false;
        page = std::make_unique<CPdtContactFrm>();
        page->resize(1200, 700);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }

    CMachineData& md() { return config.md(); }
    QPushButton* Button(int id) { return Form::Ctl<QPushButton>(page.get(), id); }
    void Type(int row, int col, const QString& text)
    {
        page->OnGridClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text) << row << "," << col;
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        Leave(edit);
    }
    void Pick(int row, int col, const QString& text)
    {
        page->OnGridClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), Editor::List);
        QComboBox* list = editors->ListEditor();
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // Groups in mode 0 numbered as given, in row order.
    void PutRows(const std::vector<std::pair<std::uint32_t, int>>& rows)
    {
        ClearContacts(md());
        int r = 1;
        for (const auto& [number, type] : rows) {
            PutContact(md(), r, r, number, type);
            ++r;
        }
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::unique_ptr<CPdtContactFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(PdtContactPage, NewConfigurationShowsTheDefaultGroupAndKeepsIt)
{
    Show();
    EXPECT_EQ(page->PageCaption(), CLangText::GetLangString(TextId::NavContacts));
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Cols(), 10);
    EXPECT_EQ(grid->TextMatrix(1, 0), "1");
    EXPECT_EQ(grid->TextMatrix(1, 1), "80020900");
    EXPECT_EQ(grid->TextMatrix(1, 2), Text(TextId::PdtGroup));
    EXPECT_EQ(grid->TextMatrix(1, 3), Text(TextId::PdtGroupNormal));
    EXPECT_EQ(grid->TextMatrix(1, 4), Text(TextId::PdtAttrDefault));
    EXPECT_EQ(grid->TextMatrix(1, 5), "80020900");
    EXPECT_EQ(grid->TextMatrix(1, 9), "1");
    EXPECT_EQ(grid->ColWidth(1), 2950);
    EXPECT_EQ(grid->ColWidth(9), 0);
    EXPECT_EQ(grid->RowHeight(1), 320);
    // The only contact cannot be deleted, silently.
    const PDT_CONTACT_DATA before = md().m_PdtContacts[0];
    grid->SetRow(1);
    Button(CPdtContactFrm::kIdDelete)->click();
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(std::memcmp(&before, &md().m_PdtContacts[0], sizeof before), 0);
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
}

// A call type, number kind or key the lists do not offer shows as its list's
// kept entry: choosing it again, or storing its row, keeps the contact, and
// the lists that hold it keep it too.
TEST_F(PdtContactPage, WhatNoListOffersShowsAsTheKeptEntryAndStaysAsStored)
{
    ClearContacts(md());
    PutContact(md(), 1, 1, 80020900, 1);
    PutContact(md(), 2, 2, 80020901, 3);        // a call type with no name
    PutContact(md(), 3, 3, 80020902, 1, 0xFF);  // a group of no kind
    PutContact(md(), 4, 4, 32820200, 0, 7);     // an individual of kind 7
    std::memcpy(md().m_PdtContacts[3].digits, "5550000", 8);
    PutGroupList(md().m_PdtRxGroupLists[0], 1, u"List 1", {1, 2, 3});
    struct CASE
    {
        int row;
        int col;
        const char* shown;
    } cases[] = {{2, CPdtContactFrm::kColType, "3"},
                 {2, CPdtContactFrm::kColKind, "0"},
                 {3, CPdtContactFrm::kColKind, "255"},
                 {4, CPdtContactFrm::kColKind, "7"}};
    const std::vector<PDT_CONTACT_DATA> before(std::begin(md().m_PdtContacts), std::end(md().m_PdtContacts));
    const PDT_GROUP_LIST_DATA list = md().m_PdtRxGroupLists[0];
    Show();
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.col);
        const QString kept = KeptEntryText(QString::fromLatin1(c.shown));
        EXPECT_EQ(grid->TextMatrix(c.row, c.col), kept);
        page->OnGridClick(c.row, c.col);
        ASSERT_EQ(editors->OpenEditor(), Editor::List);
        QComboBox* list = editors->ListEditor();
        EXPECT_TRUE(ShowsKeptEntry(list));
        EXPECT_EQ(list->currentText(), kept);
        emit list->activated(list->currentIndex());
        editors->CommitOpen();
        // The row stored as the page stores it when it is left.
        grid->SetRow(c.row);
        page->PageDeactivated();
        page->PageActivated();
    }
    EXPECT_EQ(std::memcmp(before.data(), md().m_PdtContacts, sizeof md().m_PdtContacts), 0);
    EXPECT_EQ(std::memcmp(&list, &md().m_PdtRxGroupLists[0], sizeof list), 0);
    // An individual of kind 7 holds its number as a digit string: its
    // number cell opens for 31 digits.
    page->OnGridClick(4, CPdtContactFrm::kColNumber);
    ASSERT_EQ(editors->OpenEditor(), Editor::Text);
    EXPECT_EQ(editors->TextEditor()->maxLength(), 31);
    editors->HideAll();
    // A named entry chosen instead takes effect.
    Pick(3, CPdtContactFrm::kColKind, Text(TextId::PdtGroupEmergency));
    EXPECT_EQ(md().m_PdtContacts[2].number_form, 1);
    Pick(2, CPdtContactFrm::kColType, Text(TextId::PdtGroup));
    EXPECT_EQ(md().m_PdtContacts[1].call_type, 1);
}

// The field a contact does not use (the digits of a number, the number of a
// digit string) is left as stored until the number is edited.
TEST_F(PdtContactPage, AStoredRowKeepsTheFieldItsNumberDoesNotUse)
{
    ClearContacts(md());
    PutContact(md(), 1, 1, 80020900, 1);
    PutContact(md(), 2, 2, 80020901, 1);
    std::memcpy(md().m_PdtContacts[1].digits, "12", 3);  // a group with digits
    PutContact(md(), 3, 3, 5, 0, 1);                    // PSTN, number 5
    std::memcpy(md().m_PdtContacts[2].digits, "5551234", 8);
    const std::vector<PDT_CONTACT_DATA> before(std::begin(md().m_PdtContacts), std::end(md().m_PdtContacts));
    Show();
    EXPECT_EQ(grid->TextMatrix(3, CPdtContactFrm::kColNumber), "5551234");
    for (int row : {2, 3}) {
        grid->SetRow(row);
        page->PageDeactivated();
        page->PageActivated();
    }
    EXPECT_EQ(std::memcmp(before.data(), md().m_PdtContacts, sizeof md().m_PdtContacts), 0);
    // Edited, the number takes its field and the other one becomes empty.
    Type(2, CPdtContactFrm::kColNumber, "80020911");
    EXPECT_EQ(md().m_PdtContacts[1].number, 80020911u);
    EXPECT_EQ(md().m_PdtContacts[1].digits[0], 0);
    Type(3, CPdtContactFrm::kColNumber, "5559876");
    EXPECT_EQ(std::string(md().m_PdtContacts[2].digits), "5559876");
    EXPECT_EQ(md().m_PdtContacts[2].number, 0xFFFFFFFFu);
}

// Tier III: a key the list does not offer (encryption off) shows as the
// list's kept entry by its name and stays.
TEST_F(PdtContactPage, TierThreeKeepsAKeyTheListDoesNotOffer)
{
    g_byRadioSubType = 50;
    ENCRYPTION_KEY_TABLE_DATA& keys = md().m_EncryptionKeys;
    keys.encryption_on = 0;
    for (ENCRYPT_KEY_DATA& k : keys.keys)
        std::memset(&k, 0xFF, sizeof k);
    keys.keys[0].key_number = 1;
    digital_lists::SetTextField(keys.keys[0].key_name, u"Alpha");
    PutRows({{80020900, 1}, {32820200, 0}});
    md().m_PdtContacts[0].key_number = 1;
    md().m_PdtContacts[1].key_number = 9;  // no such key
    const std::vector<PDT_CONTACT_DATA> before(std::begin(md().m_PdtContacts), std::end(md().m_PdtContacts));
    Show();
    const QString shown[] = {KeptEntryText(QStringLiteral("Alpha")), KeptEntryText(QStringLiteral("9"))};
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid->TextMatrix(row, CPdtContactFrm::kColAttr), shown[row - 1]);
        page->OnGridClick(row, CPdtContactFrm::kColAttr);
        ASSERT_EQ(editors->OpenEditor(), Editor::List);
        QComboBox* list = editors->ListEditor();
        EXPECT_TRUE(ShowsKeptEntry(list));
        emit list->activated(list->currentIndex());
        editors->CommitOpen();
        grid->SetRow(row);
        page->PageDeactivated();
        page->PageActivated();
    }
    EXPECT_EQ(std::memcmp(before.data(), md().m_PdtContacts, sizeof md().m_PdtContacts), 0);
    // None chosen instead takes effect.
    Pick(1, CPdtContactFrm::kColAttr, Text(TextId::DigitalChoice2None));
    EXPECT_EQ(md().m_PdtContacts[0].key_number, 0);
}

TEST_F(PdtContactPage, AddProposesTheNextGroupNumber)
{
    struct CASE
    {
        std::vector<std::pair<std::uint32_t, int>> rows;
        std::uint32_t proposed;
    } cases[] = {
        {{{80020900, 1}, {80020901, 1}}, 80020902},
        {{{80020999, 1}, {32820200, 0}}, 80021900},
        {{{32820200, 0}, {32820201, 0}}, 80020900},
    };
    for (const CASE& c : cases) {
        PutRows(c.rows);
        Show();
        Button(CPdtContactFrm::kIdAdd)->click();
        const int row = static_cast<int>(c.rows.size()) + 1;
        ASSERT_EQ(grid->Rows(), row + 1);
        const QString text = QString::number(c.proposed);
        EXPECT_EQ(grid->TextMatrix(row, 1), text);
        EXPECT_EQ(grid->TextMatrix(row, 5), text);
        EXPECT_EQ(grid->TextMatrix(row, 2), Text(TextId::PdtGroup));
        const int slot = row;
        EXPECT_EQ(md().m_PdtContacts[slot - 1].number, c.proposed);
        EXPECT_EQ(md().m_PdtContacts[slot - 1].call_type, 1);
        EXPECT_EQ(md().m_PdtContactRows[slot - 1], row);
        EXPECT_EQ(FieldText(md().m_PdtContacts[slot - 1].name), text.toStdU16String());
        page.reset();
    }
}

TEST_F(PdtContactPage, TheLastContactDisablesAddAndADeletionEnablesIt)
{
    ClearContacts(md());
    for (int n = 1; n <= 1023; ++n)
        PutContact(md(), n, n, 80020900 + static_cast<std::uint32_t>(n % 100) + 100000u * static_cast<std::uint32_t>(n / 100), 1);
    Show();
    QPushButton* add = Button(CPdtContactFrm::kIdAdd);
    EXPECT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(grid->Rows(), 1025);
    EXPECT_FALSE(add->isEnabled());
    grid->SetRow(5);
    Button(CPdtContactFrm::kIdDelete)->click();
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(grid->Rows(), 1024);
}

TEST_F(PdtContactPage, DeleteCarriesTheContactOutOfEveryTable)
{
    // Contact 3 is a group, alone in list 2 and in zone 1, listed in monitor
    // group 1, a common contact, the contact of call key 1 and of one-key
    // call 2.
    PutRows({{80020900, 1}, {80020901, 1}, {80020902, 1}, {80020903, 1}, {32820200, 0}});
    CMachineData& m = md();
    std::memset(m.m_PdtRxGroupLists, 0xFF, sizeof m.m_PdtRxGroupLists);
    PutGroupList(m.m_PdtRxGroupLists[0], 1, u"List 1", {1, 1025});
    PutGroupList(m.m_PdtRxGroupLists[1], 2, u"List 2", {3});
    std::memset(m.m_PdtRxGroupOrder, 0xFF, sizeof m.m_PdtRxGroupOrder);
    m.m_PdtRxGroupOrder[0] = 2;
    std::memset(m.m_Zones, 0xFF, sizeof m.m_Zones);
    m.m_Zones[0].in_use = 0;
    m.m_Zones[0].zone_number = 1;
    m.m_Zones[0].member_count = 1;
    m.m_Zones[0].members[0] = 8192 + 3;
    std::memset(m.m_PdtMonitorGroups, 0xFF, sizeof m.m_PdtMonitorGroups);
    PutGroupList(m.m_PdtMonitorGroups[0], 1, u"Moni", {2, 3, 4});
    std::memset(m.m_PdtCommonContacts, 0xFF, sizeof m.m_PdtCommonContacts);
    m.m_PdtCommonContacts[0].contact_slot = 2;
    m.m_PdtCommonContacts[1].contact_slot = 3;
    m.m_PdtCommonContacts[2].contact_slot = 4;
    PDT_CALL_KEY_DATA& key = m.m_PdtBaseSettings.call_keys[0];
    key.contact = 3;
    key.call_mode = 2;
    key.message = 4;
    key.number = 777;
    PDT_CALL_KEY_DATA& oneKey = m.m_PdtBaseSettings.one_key_calls[1];
    oneKey.contact = 3;
    oneKey.call_mode = 3;
    oneKey.message = 5;
    oneKey.number = 888;
    const auto dmrLists = std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(m.m_RxGroupLists),
                                                    reinterpret_cast<const std::uint8_t*>(m.m_RxGroupLists) + sizeof m.m_RxGroupLists);
    const auto mpt = std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&m.m_MptWork),
                                               reinterpret_cast<const std::uint8_t*>(&m.m_MptWork) + sizeof m.m_MptWork);
    Show();
    TableLog notes;
    grid->SetRow(3);
    Button(CPdtContactFrm::kIdDelete)->click();
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());

    EXPECT_TRUE(AllFF(m.m_PdtContacts[2]));
    EXPECT_TRUE(AllFF(m.m_PdtRxGroupLists[1]));
    EXPECT_EQ(m.m_PdtRxGroupLists[0].member_count, 2);
    EXPECT_EQ(m.m_PdtRxGroupLists[0].members[1], 1025);
    EXPECT_EQ(m.m_PdtRxGroupOrder[0], 1);
    EXPECT_EQ(m.m_PdtRxGroupOrder[1], 0xFF);
    EXPECT_TRUE(AllFF(m.m_Zones[0]));
    EXPECT_EQ(m.m_PdtCommonContacts[0].contact_slot, 2);
    EXPECT_EQ(m.m_PdtCommonContacts[1].contact_slot, 4);
    EXPECT_EQ(m.m_PdtCommonContacts[2].contact_slot, 0xFFFF);
    EXPECT_EQ(oneKey.contact, 0);
    EXPECT_EQ(oneKey.call_mode, 0);
    EXPECT_EQ(oneKey.message, 0);
    EXPECT_EQ(oneKey.number, 0u);
    EXPECT_EQ(key.contact, 0);
    EXPECT_EQ(key.call_mode, 0);
    EXPECT_EQ(key.message, 0);
    EXPECT_EQ(key.number, 777u);
    EXPECT_EQ(m.m_PdtMonitorGroups[0].member_count, 2);
    EXPECT_EQ(m.m_PdtMonitorGroups[0].members[0], 2);
    EXPECT_EQ(m.m_PdtMonitorGroups[0].members[1], 4);
    EXPECT_EQ(m.m_PdtMonitorGroups[0].members[2], 0xFFFF);
    EXPECT_EQ(std::memcmp(dmrLists.data(), m.m_RxGroupLists, dmrLists.size()), 0);
    EXPECT_EQ(std::memcmp(mpt.data(), &m.m_MptWork, mpt.size()), 0);
    // Rows 4 and 5 became 3 and 4.
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(3, 0), "3");
    EXPECT_EQ(grid->TextMatrix(3, 1), "80020903");
    EXPECT_EQ(grid->TextMatrix(4, 0), "4");
    EXPECT_EQ(grid->TextMatrix(4, 1), "32820200");
    EXPECT_EQ(m.m_PdtContactRows[3], 3);
    EXPECT_EQ(m.m_PdtContactRows[4], 4);
    EXPECT_EQ(m.m_PdtContactRows[2], 0xFFFF);
    EXPECT_EQ(grid->Row(), 3);
    // One notification names every table the deletion changed.
    using M = ModelTable;
    EXPECT_EQ(notes.notes, (std::vector<TableSet>{{M::PdtContacts, M::TrunkGroupLists, M::Zones, M::PdtCommonContacts,
                                                   M::PdtOneKeyCalls, M::PdtCallKeys, M::PdtMonitorGroups}}));
}

TEST_F(PdtContactPage, DeleteAndAddNameOnlyTheTablesTheyChanged)
{
    PutRows({{80020900, 1}, {80020901, 1}, {80020902, 1}});
    Show();
    TableLog notes;
    grid->SetRow(2);
    Button(CPdtContactFrm::kIdDelete)->click();
    EXPECT_EQ(notes.notes, (std::vector<TableSet>{{ModelTable::PdtContacts}})) << "nothing named the contact";
    notes.notes.clear();
    Button(CPdtContactFrm::kIdAdd)->click();
    EXPECT_EQ(notes.notes, (std::vector<TableSet>{{ModelTable::PdtContacts}}));
}

struct REFUSAL_CASE
{
    const char* what;
    int dialMode;
    int row;
    int col;
    QString typed;   // a text typed, or a list entry picked (by text id in listText)
    int listText;
    QString expected;  // the message
};

TEST_F(PdtContactPage, RefusedEditsKeepTheCell)
{
    // Rows: 1 group 80020900 (alone in list 1), 2 group 80020901, 3 individual 32820200.
    auto setUp = [&](int dialMode) {
        PutRows({{80020900, 1}, {80020901, 1}, {32820200, 0}});
        std::memset(md().m_PdtRxGroupLists, 0xFF, sizeof md().m_PdtRxGroupLists);
        PutGroupList(md().m_PdtRxGroupLists[0], 1, u"List 1", {1});
        md().m_PdtDialMode.dial_mode = static_cast<std::uint8_t>(dialMode);
    };
    const QString dupName = Text(TextId::GridRowWord) + " 3 " + Text(TextId::NameAlreadyUsed);
    const REFUSAL_CASE cases[] = {
        {"only listed to individual", 0, 1, 2, {}, TextId::PdtIndividual, Text(TextId::PdtOnlyListedChange)},
        {"empty name", 0, 3, 5, "", 0, Text(TextId::NameEmpty)},
        {"name of another row", 0, 3, 5, "80020901", 0, dupName},
        {"empty number", 0, 3, 1, "", 0, Text(TextId::PdtNumberEmpty)},
        {"number 0", 11, 3, 1, "0", 0, Text(TextId::PdtNumberZero)},
        {"number of another group", 0, 2, 1, "80020900", 0, Text(TextId::PdtNumberUsed)},
        // The number turns the individual row into a group: checked as a group.
        {"group number a group has, typed into an individual", 0, 3, 1, "80020901", 0, Text(TextId::PdtNumberUsed)},
        // An individual number turns the group into an individual: the type
        // list's guards apply.
        {"individual number into the only listed group", 0, 1, 1, "32820300", 0, Text(TextId::PdtOnlyListedChange)},
        {"wrong length", 0, 3, 1, "1234", 0, Text(TextId::PdtNumberLength)},
        {"outside the plan", 0, 3, 1, "32720200", 0, Text(TextId::PdtNumberOutsidePlan)},
    };
    for (const REFUSAL_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        setUp(c.dialMode);
        Show();
        prompts.Clear();
        const QString old = grid->TextMatrix(c.row, c.col);
        const auto before = std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(md().m_PdtContacts),
                                                      reinterpret_cast<const std::uint8_t*>(md().m_PdtContacts) + sizeof md().m_PdtContacts);
        if (c.listText != 0)
            Pick(c.row, c.col, Text(c.listText));
        else
            Type(c.row, c.col, c.typed);
        EXPECT_EQ(prompts.MessageTexts(), QStringList{c.expected});
        EXPECT_EQ(grid->TextMatrix(c.row, c.col), old);
        EXPECT_EQ(std::memcmp(before.data(), md().m_PdtContacts, before.size()), 0);
        page.reset();
    }
    // The only group row that is also the only contact listed: 3606 first.
    setUp(0);
    PutContact(md(), 2, 2, 32820201, 0);
    Show();
    prompts.Clear();
    Pick(1, 2, Text(TextId::PdtIndividual));
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PdtOnlyListedChange)});
    page.reset();
    // The only group row; a deletion of such groups.
    setUp(0);
    PutContact(md(), 2, 2, 32820201, 0);
    std::memset(md().m_PdtRxGroupLists, 0xFF, sizeof md().m_PdtRxGroupLists);
    PutGroupList(md().m_PdtRxGroupLists[0], 1, u"List 1", {2});
    Show();
    prompts.Clear();
    Pick(1, 2, Text(TextId::PdtIndividual));
    grid->SetRow(1);
    Button(CPdtContactFrm::kIdDelete)->click();
    EXPECT_EQ(prompts.MessageTexts(), (QStringList{Text(TextId::PdtLastGroup), Text(TextId::PdtLastGroup)}));
    EXPECT_EQ(grid->TextMatrix(1, 2), Text(TextId::PdtGroup));
    page.reset();
    setUp(0);
    Show();
    prompts.Clear();
    grid->SetRow(1);
    Button(CPdtContactFrm::kIdDelete)->click();
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PdtOnlyListedDelete)});
    EXPECT_EQ(grid->Rows(), 4);
    // A refusal while the page is left keeps the cell and is told after it.
    prompts.Clear();
    page->OnGridClick(3, 5);
    QLineEdit* edit = editors->TextEditor();
    edit->setText("80020901");
    page->PageDeactivated();
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::GridEditNotKept).arg("3", "80020901", dupName)});
    EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Warning);
    EXPECT_EQ(grid->TextMatrix(3, 5), "32820200");
}

TEST_F(PdtContactPage, TypedNumbersFollowTheDialModesPlan)
{
    struct CASE
    {
        const char* what;
        int dialMode;
        std::uint32_t own;
        const char* typed;
        QString cell;      // column 1 afterwards
        int typeText;      // column 2 afterwards
        int kindText;      // column 3 afterwards
        QString name;      // column 5 afterwards
        bool message;
    } cases[] = {
        {"short individual", 0, 80020200, "120", "120", TextId::PdtIndividual, TextId::PdtIndividual, "32820200", false},
        {"560 with own fleet 20", 0, 80020200, "560", "560", TextId::PdtIndividual, TextId::PdtIndividual, "32820200", false},
        {"560 with own fleet 42", 0, 80042200, "560", "32820200", TextId::PdtIndividual, TextId::PdtIndividual, "32820200", true},
        {"group number", 0, 80020200, "32820900", "32820900", TextId::PdtGroup, TextId::PdtGroupNormal, "32820900", false},
        {"flat mode pads", 3, 1, "12", "0000012", TextId::PdtIndividual, TextId::PdtIndividual, "32820200", false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PutRows({{80020900, 1}, {32820200, 0}});
        md().m_PdtDialMode.dial_mode = static_cast<std::uint8_t>(c.dialMode);
        md().m_PdtDialMode.own_number = c.own;
        Show();
        prompts.Clear();
        Type(2, 1, c.typed);
        EXPECT_EQ(grid->TextMatrix(2, 1), c.cell);
        EXPECT_EQ(grid->TextMatrix(2, 2), Text(c.typeText));
        EXPECT_EQ(grid->TextMatrix(2, 3), Text(c.kindText));
        EXPECT_EQ(grid->TextMatrix(2, 5), c.name);
        EXPECT_EQ(prompts.MessageTexts().size(), c.message ? 1 : 0);
        if (!c.message)
            EXPECT_EQ(md().m_PdtContacts[1].number, static_cast<std::uint32_t>(c.cell.toULongLong()));
        page.reset();
    }
    // Mode 2 with fleet size 1: a number beyond the 32-bit field is refused.
    PutRows({{2005501900, 1}, {2002001200, 0}});
    md().m_PdtDialMode.dial_mode = 2;
    g_byPdtDialModeFlag = 1;
    Show();
    prompts.Clear();
    Type(1, 1, "9999999999");
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PdtNumberOutsidePlan)});
    EXPECT_EQ(md().m_PdtContacts[0].number, 2005501900u);
    page.reset();
    // Mode 4: the all-call number cannot be edited.
    PutRows({{16777215, 1}, {5, 0}});
    md().m_PdtDialMode.dial_mode = 4;
    Show();
    EXPECT_EQ(grid->TextMatrix(1, 1), "16777215");
    page->OnGridClick(1, 1);
    EXPECT_EQ(editors->OpenEditor(), Editor::None);
    page->OnGridClick(2, 1);
    EXPECT_EQ(editors->OpenEditor(), Editor::Text);
}

TEST_F(PdtContactPage, BatchAddCreatesTheRunOrNothing)
{
    struct CASE
    {
        const char* what;
        int dialMode;
        int fleetSize;
        const char* start;
        const char* count;
        int type;
        int message;   // 0: created
        QString allowed;  // the numbers the refusal names as allowed
    } cases[] = {
        {"groups to ident 999", 0, 1, "80020990", "10", 1, 0, {}},
        {"groups past 999", 0, 1, "80020990", "11", 1, 6661, Text(TextId::PdtBatchRunRoom).arg("999", "10")},
        {"individuals of fleet 42", 0, 1, "80042540", "11", 0, 6661, Text(TextId::PdtBatchRunRoom).arg("549", "10")},
        {"individuals of fleet 42 to 549", 0, 1, "80042540", "10", 0, 0, {}},
        {"group in mode 11", 11, 1, "80095900", "1", 1, 6660, Text(TextId::PdtBatchNoGroups)},
        // The fleet size changed to two-digit members while the page was open.
        {"ten digits with fleet size 0", 2, -1, "2002001200", "1", 1, 6657, Text(TextId::PdtBatchDigits).arg("9")},
        {"group ident below 900", 0, 1, "80020895", "10", 1, 6660,
         Text(TextId::PdtBatchAllowedParts).arg("328-806", "20-89", "900-999")},
        {"a taken number", 0, 1, "80020900", "3", 1, TextId::PdtNumberUsed, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PutRows({{80020900, 1}});
        md().m_PdtDialMode.dial_mode = static_cast<std::uint8_t>(c.dialMode);
        g_byPdtDialModeFlag = static_cast<std::uint8_t>(c.fleetSize < 0 ? 1 : c.fleetSize);
        Show();
        if (c.fleetSize < 0)
            g_byPdtDialModeFlag = 0;
        prompts.Clear();
        Form::Ctl<QLineEdit>(page.get(), CPdtContactFrm::kIdStart)->setText(c.start);
        Form::Ctl<QLineEdit>(page.get(), CPdtContactFrm::kIdCount)->setText(c.count);
        Form::Ctl<QComboBox>(page.get(), CPdtContactFrm::kIdType)->setCurrentIndex(c.type);
        Button(CPdtContactFrm::kIdBatchAdd)->click();
        const int count = QString(c.count).toInt();
        if (c.message == 0) {
            EXPECT_TRUE(prompts.MessageTexts().isEmpty());
            ASSERT_EQ(grid->Rows(), 2 + count);
            const std::uint64_t first = QString(c.start).toULongLong();
            for (int k = 0; k < count; ++k) {
                const PDT_CONTACT_DATA& contact = md().m_PdtContacts[1 + k];
                EXPECT_EQ(contact.number, first + static_cast<std::uint64_t>(k));
                EXPECT_EQ(contact.call_type, c.type);
                EXPECT_EQ(md().m_PdtContactRows[1 + k], 2 + k);
                EXPECT_EQ(grid->TextMatrix(2 + k, 1), QString::number(first + static_cast<std::uint64_t>(k)));
            }
            EXPECT_EQ(grid->Row(), 1 + count);
        } else {
            // What is refused, and which numbers are allowed, in a warning.
            EXPECT_EQ(prompts.MessageTexts(),
                      QStringList{c.allowed.isEmpty() ? Text(c.message) : Text(c.message) + "\n" + c.allowed});
            EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Warning);
            EXPECT_EQ(grid->Rows(), 2);
            EXPECT_TRUE(AllFF(md().m_PdtContacts[1]));
        }
        page.reset();
    }
}

TEST_F(PdtContactPage, ModifiedFlagAndTheGridsEditors)
{
    PutRows({{80020900, 1}, {80020901, 1}, {32820200, 0}});
    // A change and its undoing leave the flag as it was.
    Show();
    Type(2, 5, "Alpha");
    EXPECT_EQ(FieldText(md().m_PdtContacts[1].name), u"Alpha");
    Type(2, 5, "80020901");
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
    page.reset();
    // A kept change sets it.
    Show();
    Type(2, 5, "Alpha");
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
    page.reset();
    // After a save (a new snapshot) closing without an edit keeps it clear.
    Show();
    Type(2, 5, "Beta");
    page->TakeSnapshot();
    g_bConfigModified = false;
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
    page.reset();
    // The header row and column 0 open no editor; a scroll stores the open
    // edit as leaving it does.
    Show();
    page->OnGridClick(2, 5);
    ASSERT_EQ(editors->OpenEditor(), Editor::Text);
    page->OnGridClick(0, 5);
    EXPECT_EQ(editors->OpenEditor(), Editor::None);
    page->OnGridClick(2, 5);
    page->OnGridClick(2, 0);
    EXPECT_EQ(editors->OpenEditor(), Editor::None);
    page->OnGridClick(2, 5);
    editors->TextEditor()->setText("Gamma");
    emit grid->Scroll(1, 1);
    EXPECT_EQ(editors->OpenEditor(), Editor::None);
    EXPECT_EQ(grid->TextMatrix(2, 5), "Gamma");
    EXPECT_EQ(FieldText(md().m_PdtContacts[1].name), u"Gamma");
    // The group attribute of an individual is grey and not edited.
    page->OnGridClick(3, 4);
    EXPECT_EQ(editors->OpenEditor(), Editor::None);
    page->OnGridClick(2, 4);
    EXPECT_EQ(editors->OpenEditor(), Editor::List);
}

TEST_F(PdtContactPage, AStoreWhileThePageStaysOpenKeepsItsRefusalsSpoken)
{
    // A save stores the page while the user stays on it: the cell typed then
    // is refused after the store with what and why, later refusals still say
    // why at once.
    PutRows({{80020900, 1}, {80020901, 1}, {32820200, 0}});
    Show();
    page->OnGridClick(3, 5);
    ASSERT_EQ(editors->OpenEditor(), Editor::Text);
    editors->TextEditor()->setText("80020901");
    page->StoreShown();
    const QString why = Text(TextId::GridRowWord) + " 3 " + Text(TextId::NameAlreadyUsed);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::GridEditNotKept).arg("3", "80020901", why)});
    EXPECT_EQ(FieldText(md().m_PdtContacts[2].name), u"32820200");
    prompts.Clear();
    page->OnGridClick(3, 5);
    editors->TextEditor()->setText("80020901");
    Leave(editors->TextEditor());
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts().front(), why);
    EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Warning);
    EXPECT_EQ(FieldText(md().m_PdtContacts[2].name), u"32820200");
}

TEST_F(PdtContactPage, TheNameATypeSwitchGivesIsChecked)
{
    // Row 3 individual; row 2 a group whose name is the text of 80020905.
    ClearContacts(md());
    PutContact(md(), 1, 1, 80020900, 1);
    PutContact(md(), 2, 2, 80020901, 1, 0, u"80020905");
    PutContact(md(), 3, 3, 32820200, 0);
    md().m_PdtDialMode.dial_mode = 0;
    Show();
    prompts.Clear();
    Type(3, 1, "80020905");
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::GridRowWord) + " 3 " + Text(TextId::NameAlreadyUsed)});
    EXPECT_EQ(grid->TextMatrix(3, 2), Text(TextId::PdtIndividual));
    EXPECT_EQ(md().m_PdtContacts[2].number, 32820200u);
    EXPECT_EQ(md().m_PdtContacts[2].call_type, 0);
    // A free number and name: the switch takes effect.
    prompts.Clear();
    Type(3, 1, "80020906");
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(md().m_PdtContacts[2].number, 80020906u);
    EXPECT_EQ(md().m_PdtContacts[2].call_type, 1);
    EXPECT_EQ(grid->TextMatrix(3, 5), "80020906");
}

TEST_F(PdtContactPage, TierThreeKeysStayByNumber)
{
    g_byRadioSubType = 50;
    ENCRYPTION_KEY_TABLE_DATA& keys = md().m_EncryptionKeys;
    keys.encryption_on = 1;
    for (ENCRYPT_KEY_DATA& k : keys.keys)
        std::memset(&k, 0xFF, sizeof k);
    for (int i : {0, 2}) {
        keys.keys[i].key_number = static_cast<std::uint8_t>(i + 1);
        digital_lists::SetTextField(keys.keys[i].key_name, u"Same");
    }
    PutRows({{80020900, 1}, {32820200, 0}});
    md().m_PdtContacts[0].key_number = 3;
    md().m_PdtContacts[1].key_number = 77;  // no such key
    const std::vector<PDT_CONTACT_DATA> before(std::begin(md().m_PdtContacts), std::end(md().m_PdtContacts));
    Show();
    EXPECT_EQ(grid->TextMatrix(1, 4), "Same");
    // Into each key cell and out again, then a row written by a name edit.
    for (int row : {1, 2}) {
        page->OnGridClick(row, 4);
        ASSERT_EQ(editors->OpenEditor(), Editor::List);
        if (row == 1)
            EXPECT_EQ(editors->ListEditor()->currentIndex(), 2);
        Leave(editors->ListEditor());
    }
    Type(1, 5, "Group one");
    EXPECT_EQ(md().m_PdtContacts[0].key_number, 3);
    EXPECT_EQ(md().m_PdtContacts[1].key_number, 77);
    EXPECT_EQ(std::memcmp(&before[1], &md().m_PdtContacts[1], sizeof(PDT_CONTACT_DATA)), 0);
    // The first key of the shared name, picked, is a change.
    page->OnGridClick(1, 4);
    editors->ListEditor()->setCurrentIndex(1);
    emit editors->ListEditor()->activated(1);
    EXPECT_EQ(md().m_PdtContacts[0].key_number, 1);
}

TEST_F(PdtContactPage, TierThreeShowsAndStoresKeyNames)
{
    g_byRadioSubType = 50;
    ENCRYPTION_KEY_TABLE_DATA& keys = md().m_EncryptionKeys;
    keys.encryption_on = 1;
    for (ENCRYPT_KEY_DATA& k : keys.keys)
        std::memset(&k, 0xFF, sizeof k);
    keys.keys[0].key_number = 1;
    digital_lists::SetTextField(keys.keys[0].key_name, u"Alpha");
    keys.keys[1].key_number = 2;
    digital_lists::SetTextField(keys.keys[1].key_name, u"Beta");
    PutRows({{80020900, 1}, {32820200, 0}});
    md().m_PdtContacts[0].key_number = 2;
    Show();
    EXPECT_EQ(grid->TextMatrix(1, 4), "Beta");
    EXPECT_EQ(grid->TextMatrix(2, 4), Text(TextId::DigitalChoice2None));
    // An individual's key is edited too on Tier III models.
    Pick(2, 4, "Alpha");
    EXPECT_EQ(md().m_PdtContacts[1].key_number, 1);
    Pick(1, 4, Text(TextId::DigitalChoice2None));
    EXPECT_EQ(md().m_PdtContacts[0].key_number, 0);
}

// A call type picked in the list that renumbers and renames the contact
// shows the user what changed, not only the changed row.
TEST_F(PdtContactPage, ATypeChangeThatRenumbersSaysWhatChanged)
{
    PutRows({{80020900, 1}, {80020976, 1}, {32820201, 0}});
    Show();
    prompts.Clear();
    Pick(2, 2, Text(TextId::PdtIndividual));
    EXPECT_EQ(md().m_PdtContacts[1].call_type, 0);
    EXPECT_EQ(md().m_PdtContacts[1].number, 32820200u);
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts().front(),
              Text(TextId::GridRecordRenumberedRenamed)
                  .arg("2", Text(TextId::PdtIndividual), "80020976", "32820200", "80020976", "32820200"));
    EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Information);
    // A pick that changes no number says nothing.
    prompts.Clear();
    Pick(1, 2, Text(TextId::PdtGroup));
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

// The wheel over the call type list left open on a cell changes nothing:
// it scrolls the grid, which ends the edit; the list changes the contact
// only by a pick while it is open.
TEST_F(PdtContactPage, TheWheelOverAClosedCellListScrollsTheGridAndChangesNothing)
{
    std::vector<std::pair<std::uint32_t, int>> rows;
    for (int n = 0; n < 40; ++n)
        rows.emplace_back(80020900u + static_cast<std::uint32_t>(n), 1);
    PutRows(rows);
    Show();
    QApplication::setActiveWindow(page.get());
    const std::vector<std::uint8_t> before(reinterpret_cast<const std::uint8_t*>(md().m_PdtContacts),
                                           reinterpret_cast<const std::uint8_t*>(md().m_PdtContacts)
                                               + sizeof md().m_PdtContacts);
    for (const int delta : {-120, 120}) {
        SCOPED_TRACE(delta);
        page->OnGridClick(3, 2);
        ASSERT_EQ(editors->OpenEditor(), Editor::List);
        QComboBox* list = editors->ListEditor();
        const int top = grid->TopRow();
        const QString shown = list->currentText();
        TurnWheel(list, delta);
        EXPECT_EQ(list->currentText(), shown);
        EXPECT_EQ(grid->TopRow(), top + (delta < 0 ? 1 : -1));
        EXPECT_EQ(editors->OpenEditor(), Editor::None);
        EXPECT_EQ(grid->TextMatrix(3, 2), Text(TextId::PdtGroup));
        EXPECT_EQ(std::memcmp(before.data(), md().m_PdtContacts, before.size()), 0);
    }
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    // An entry the user picks is the user's choice.
    grid->SetTopRow(1);
    page->OnGridClick(3, 2);
    QComboBox* list = editors->ListEditor();
    const int index = list->findText(Text(TextId::PdtIndividual));
    list->setCurrentIndex(index);
    emit list->activated(index);
    EXPECT_EQ(md().m_PdtContacts[2].call_type, 0);
}

// No two columns of the grid share a caption, in any letter case, and the
// batch add's type label says what the type column says.
TEST_F(PdtContactPage, ColumnsAndTheBatchTypeLabelSayDifferentThings)
{
    PutRows({{80020900, 1}});
    Show();
    QStringList captions;
    for (int col = 1; col < grid->Cols(); ++col) {
        const QString caption = grid->TextMatrix(0, col).toLower();
        if (caption.isEmpty())
            continue;
        EXPECT_FALSE(captions.contains(caption)) << caption.toStdString();
        captions << caption;
    }
    auto* label = Form::Ctl<QLabel>(page.get(), CPdtContactFrm::kIdTypeLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), grid->TextMatrix(0, 2));
}

// On the Tier III sub-types the group lists take individuals of number
// kind 0 as well: such an individual that is the lists' last member is
// neither deleted nor given a PSTN or PABX kind, and the file saved keeps it
// and its list.
TEST_F(PdtContactPage, AnIndividualTheTierThreeListsTakeStaysAsTheirLastMember)
{
    PdtConfig tierThree(52);
    CMachineData& d = tierThree.md();
    ClearContacts(d);
    PutContact(d, 1, 1, 80020900, 1);
    PutContact(d, 2, 2, 32820200, 0, 0);
    std::memset(d.m_PdtRxGroupLists, 0xFF, sizeof d.m_PdtRxGroupLists);
    PutGroupList(d.m_PdtRxGroupLists[0], 1, u"List 1", {2});
    const auto saved = [&d] {
        CTreeFile image;
        EXPECT_TRUE(d.SaveImage(image));
        return image.Bytes();
    };
    const std::vector<std::uint8_t> before = saved();
    Show();
    ASSERT_EQ(grid->Rows(), 3);
    prompts.Clear();
    grid->SetRow(2);
    Button(CPdtContactFrm::kIdDelete)->click();
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PdtOnlyListedDelete)});
    EXPECT_EQ(grid->Rows(), 3);
    prompts.Clear();
    Pick(2, CPdtContactFrm::kColKind, QStringLiteral("PSTN"));
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PdtOnlyListedChange)});
    EXPECT_EQ(grid->TextMatrix(2, CPdtContactFrm::kColKind), Text(TextId::PdtIndividual));
    page->PageDeactivated();
    EXPECT_TRUE(saved() == before) << "the file lost the lists' last member";
    page.reset();
}

} // namespace
