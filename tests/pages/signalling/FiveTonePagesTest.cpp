// The 5-tone contact page and the 5-tone emergency systems page driven
// through their controls, checking the records written and the reloads the
// channel upkeep and the telegram changes run.
#include "pages/channels/EditorFixture.h"

#include "common/Globals.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/ModelChanges.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "model/ChannelRefs.h"
#include "pages/signalling/Emer5TFrm.h"
#include "pages/signalling/5TContactFrm.h"
#include "pages/signalling/TwoToneRules.h"
#include "shell/MainFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

using namespace channel_test;
using namespace editor_test;
namespace Rules = TwoToneRules;

namespace {

// Shared ground for the page tests: a test writes records into the machine data, opens a page on
// them, drives its controls and compares what the records hold afterwards. The records must be
// ready before the page opens, or a model notification must follow, because a page does not notice
// a plain write. The derived fixtures own the page, and their members are destroyed before the
// ones here, so the page goes while the configuration still exists.
class FiveTonePages : public ::testing::Test
{
protected:
    AppDirScope app;
    ConfigScope config;
    ScriptedPrompts prompts;
    CPageBase* openPage = nullptr;
    // Read while the fixture is constructed, before SetUp sets the global to 2, so TearDown can
    // put back the earlier value for the tests that follow.
    int savedRegion = g_nSignalRegion;

    void SetUp() override
    {
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        g_nSignalRegion = 2;
    }
    void TearDown() override
    {
        g_nSignalRegion = savedRegion;
    }
    CMachineData& md() { return config.md(); }
    template <typename P>
    std::unique_ptr<P> Open()
    {
        auto page = std::make_unique<P>();
        page->resize(1000, 700);
        page->InitialUpdate();
        page->show();
        // Qt gives a widget the keyboard focus only inside the active window, so the typing tests
        // depend on this.
        QApplication::setActiveWindow(page.get());
        openPage = page.get();
        return page;
    }
};

// ---- 5-tone contacts ----

class FiveToneContacts : public FiveTonePages
{
protected:
    std::unique_ptr<C5TContactFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
    // Puts the contacts with numbers 1 to count in use at their default values. All records and
    // all display positions are cleared first, so nothing of the loaded configuration is left
    // among them.
    void Contacts(int count)
    {
        for (auto& c : md().m_FiveToneContacts)
            FillFF(c);
        std::fill(std::begin(md().m_FiveToneContactIndex), std::end(md().m_FiveToneContactIndex), Rules::kNoPosition);
        for (int n = 1; n <= count; ++n)
            Rules::SetDefaultFiveToneContact(md(), n - 1, n);
    }
    // Comes after Contacts, since the page takes its rows from the records when it opens. The grid
    // and the editors belong to the page and are valid as long as it lives.
    void Show()
    {
        page = Open<C5TContactFrm>();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    // Replaces a cell's text as a user would: the click picks the cell, the selection makes the
    // first key overwrite the old text, and leaving the editor ends the edit. A failed ASSERT
    // returns from this helper, not from the calling test.
    void TypeAndLeave(int row, int col, const QString& keys)
    {
        emit grid->Click(row, col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Text);
        CSubEdit* edit = editors->TextEditor();
        edit->selectAll();
        QTest::keyClicks(edit, keys);
        Leave(edit);
    }
};

TEST_F(FiveToneContacts, RowsFollowTheDisplayIndex)
{
    Contacts(3);
    // Contact 1 at position 3, contact 2 at 1, contact 3 at 2.
    const std::uint16_t positions[] = {3, 1, 2};
    // The table is indexed by contact and holds the row. Entries after the third keep kNoPosition
    // from Contacts.
    std::copy(std::begin(positions), std::end(positions), md().m_FiveToneContactIndex);
    Show();
    // The inverse of positions: row 1 belongs to the contact whose entry holds 1, which is contact
    // 2, row 2 to contact 3 and row 3 to contact 1.
    const int records[] = {2, 3, 1};
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(page->RecordOfRow(row), records[row - 1]) << "row " << row;
}

TEST_F(FiveToneContacts, CodesAreTypedFromTheSymbolsAndStoredInUpperCase)
{
    Contacts(2);
    // A value other than 1, so that the telegram written by the store can be told from one left
    // alone.
    md().m_FiveToneContacts[1].telegram = 7;
    Show();
    // The letters a and r are raised to upper case, while h and x are not accepted, which leaves
    // four characters.
    TypeAndLeave(2, C5TContactFrm::kColCode, "1a2rhx");
    EXPECT_EQ(grid->TextMatrix(2, C5TContactFrm::kColCode), "1A2R");
    EXPECT_STREQ(md().m_FiveToneContacts[1].code, "1A2R");
    TypeAndLeave(2, C5TContactFrm::kColName, "Depot");
    EXPECT_EQ(std::u16string(md().m_FiveToneContacts[1].name), u"Depot");
    // Every store sends the contact with telegram 1.
    page->PageDeactivated();
    EXPECT_EQ(md().m_FiveToneContacts[1].telegram, 1);
}

TEST_F(FiveToneContacts, DeleteAndAddReuseTheFreedRecord)
{
    Contacts(3);
    Show();
    // Contacts gave each contact its own number as position, so row 2 is contact 2, record index
    // 1.
    grid->SetRow(2);
    Form::Ctl<QPushButton>(page.get(), C5TContactFrm::kIdDelete)->click();
    EXPECT_FALSE(Rules::FiveToneContactInUse(md().m_FiveToneContacts[1]));
    // Contact 3 moves up into row 2. The number column keeps the contact's own number, while
    // column 0 counts the rows.
    EXPECT_EQ(grid->TextMatrix(2, C5TContactFrm::kColNumber), "3");
    EXPECT_EQ(grid->TextMatrix(2, 0), "2");
    EXPECT_EQ(md().m_FiveToneContactIndex[2], 2);
    page->AddButton()->click();
    // Contacts start at row 1, so three of them make 4 rows.
    ASSERT_EQ(grid->Rows(), 4);
    // The new contact takes the first free record, number 2, but is shown after the others: its
    // position is 3, not its old 2.
    EXPECT_EQ(grid->TextMatrix(3, C5TContactFrm::kColName), "Contact 2");
    EXPECT_EQ(grid->TextMatrix(3, C5TContactFrm::kColNumber), "2");
    EXPECT_EQ(md().m_FiveToneContactIndex[1], 3);
    EXPECT_EQ(md().m_FiveToneContacts[1].telegram, 1);
    // Down to one contact; the last one stays.
    grid->SetRow(1);
    page->DeleteRow();
    grid->SetRow(1);
    page->DeleteRow();
    grid->SetRow(1);
    page->DeleteRow();
    // Three deletions are asked for with three contacts in use: the count goes 3, 2, 1, and the
    // third request leaves it at 1.
    EXPECT_EQ(Rules::FiveToneContactCount(md()), 1);
}

TEST_F(FiveToneContacts, FullTableKeepsAddOffered)
{
    Contacts(512);
    Show();
    EXPECT_TRUE(page->AddButton()->isEnabled());
    page->AddButton()->click();
    // The whole list is compared, so a second message would fail the test as well as a wrong text.
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(3605)});
    EXPECT_EQ(Rules::FiveToneContactCount(md()), 512);
}

TEST_F(FiveToneContacts, TheGridReloadsWhenTheTelegramsChangeAndTheFilterHolds)
{
    Contacts(3);
    Show();
    std::u16string name = u"Renamed";
    // The copy below writes no terminator. Without the clearing, the seven letters of "Renamed"
    // over "Contact 3" would read "Renamed 3".
    std::fill(std::begin(md().m_FiveToneContacts[2].name), std::end(md().m_FiveToneContacts[2].name), u'\0');
    std::copy(name.begin(), name.end(), md().m_FiveToneContacts[2].name);
    NotifyModelChanges({ModelTable::FiveToneSequences});
    EXPECT_NE(grid->TextMatrix(3, C5TContactFrm::kColName), "Renamed") << "a table the page does not show";
    NotifyModelChanges({ModelTable::FiveToneTelegrams});
    EXPECT_EQ(grid->TextMatrix(3, C5TContactFrm::kColName), "Renamed");
    // One contact matches, so row 1 now stands for contact 3. The edit below has to reach record
    // index 2; taking the row as the record number would overwrite contact 1.
    page->Filter()->SetFilterText(1, "Ren");
    ASSERT_EQ(grid->Rows(), 2);
    // An edit under the filter leaves the hidden contacts alone.
    TypeAndLeave(1, C5TContactFrm::kColCode, "99");
    page->PageDeactivated();
    EXPECT_EQ(Rules::FiveToneContactCount(md()), 3);
    EXPECT_STREQ(md().m_FiveToneContacts[2].code, "99");
    EXPECT_STREQ(md().m_FiveToneContacts[0].code, "12345");
}

// ---- 5-tone emergency systems ----

class FiveToneEmergency : public FiveTonePages
{
protected:
    std::unique_ptr<CEmer5TFrm> page;
    using E = EMERGENCY_SYSTEM_DATA;
    // Takes the system number counted from 1 and returns the live record, so writes through it
    // reach the open page's data at once, though not its controls.
    E& Sys(int n) { return md().m_FiveToneEmergency[n - 1]; }
    // Leaves exactly the listed telegram numbers in use. With a page already open, a notification
    // has to follow before its lists show the change.
    void Telegrams(std::initializer_list<int> inUse)
    {
        for (auto& t : md().m_FiveToneTelegrams)
            FillFF(t);
        for (int k : inUse)
            md().m_FiveToneTelegrams[k - 1] = FIVE_TONE_TELEGRAM_DATA{1, 0, 0, 10, 0, 0, 0, 1, 0};
    }
    void Show() { page = Open<CEmer5TFrm>(); }
    QComboBox* List(int id) { return Form::Ctl<QComboBox>(page.get(), id); }
    bool Enabled(int id) { return Form::Ctl<QWidget>(page.get(), id)->isEnabled(); }
    // Returns the item data in list order, so a comparison checks the order of the entries as well
    // as which ones are offered.
    std::vector<int> Data(int id)
    {
        std::vector<int> data;
        for (int i = 0; i < List(id)->count(); ++i)
            data.push_back(List(id)->itemData(i).toInt());
        return data;
    }
    // Starts a system without going through the page. It is given the first telegram in use, or 0
    // when there is none, so Telegrams has to run before it.
    void NewSystemAt(int n)
    {
        const auto telegrams = Rules::TelegramsInUse(md());
        NewFiveToneEmergency(Sys(n), n - 1, telegrams.empty() ? 0 : telegrams.front());
    }
    // Looks at each byte of the record, so a single field left behind by a switch-off is found.
    static bool AllFF(const E& e)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(&e);
        return std::all_of(p, p + sizeof e, [](unsigned char b) { return b == 0xFF; });
    }
};

TEST_F(FiveToneEmergency, TelegramListAndNewSystem)
{
    Telegrams({3, 7});
    Show();
    EXPECT_EQ(Data(CEmer5TFrm::kIdTelegram), (std::vector<int>{3, 7}));
    EXPECT_EQ(List(CEmer5TFrm::kIdTelegram)->itemText(1), Text(3413) + " 7");
    // Tabs count from 0 and systems from 1: tab 2 is system 3.
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(2));
    page->Pager()->InUseCheck()->click();
    const E& s = Sys(3);
    // The first telegram in use, 3, and not telegram 1, which is free here.
    EXPECT_EQ(s.telegram, 3);
    EXPECT_EQ(std::u16string(s.name), u"12345");
    EXPECT_EQ(s.optionA, 1) << "the page switches a system on with option A ticked";
    EXPECT_EQ(s.optionH, 1);
    EXPECT_EQ(s.optionE, 1);
    EXPECT_EQ(s.countA, 15);
    EXPECT_EQ(s.countB, 5);
    EXPECT_EQ(s.countC, 1);
    EXPECT_EQ(s.pttId, 1);
    EXPECT_EQ(s.alarmType, 2);
    EXPECT_EQ(s.number, 3);

    // The telegram page switched 3 off and moved the systems to 7: the open
    // page shows 7 at once.
    Telegrams({7});
    Sys(3).telegram = 7;
    // The telegram table changed too, but just the emergency table is announced, so this notice
    // alone has to rebuild the telegram list and reload the system.
    NotifyModelChanges({ModelTable::FiveToneEmergency});
    EXPECT_EQ(Data(CEmer5TFrm::kIdTelegram), (std::vector<int>{7}));
    EXPECT_EQ(List(CEmer5TFrm::kIdTelegram)->currentData().toInt(), 7);
}

TEST_F(FiveToneEmergency, OptionJWithoutARowKeepsItsValue)
{
    Telegrams({3});
    NewSystemAt(1);
    // Neither 0 nor 1, so a store that wrote a tick box's state over the field would be noticed.
    Sys(1).optionJ = 0x5A;
    Show();
    page->PageDeactivated();
    EXPECT_EQ(Sys(1).unusedFlag, 0);
    EXPECT_EQ(Sys(1).optionJ, 0x5A);
}

TEST_F(FiveToneEmergency, PttIdIsShownWithFourDigitsAndStoredAsItsNumber)
{
    Telegrams({1});
    NewSystemAt(2);
    Show();
    QLineEdit* box = Form::Ctl<QLineEdit>(page.get(), CEmer5TFrm::kIdPttId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "0001") << "system 1 of the defaults";
    // What a loaded value shows, and what a typed text stores.
    const struct
    {
        std::uint16_t loaded;
        const char* shown;
        const char* typed;   // nullptr: the box is left as shown
        std::uint16_t stored;
    } cases[] = {
        {1, "0001", nullptr, 1},
        {42, "0042", nullptr, 42},
        {9999, "9999", nullptr, 9999},
        {12345, "12345", nullptr, 12345},  // more digits than the box takes by typing: shown whole, kept
        {12345, "12345", "77", 77},
        {7, "0007", "12345", 1234},       // after a longer value, typing keeps to 4 digits again
        {7, "0007", "0815", 815},
        {7, "0007", "", 0},
        {7, "0007", "12a4", 124},         // only digits are taken
    };
    // The cases share one page and run in this order on purpose: the typed "12345" comes after a
    // five-digit value was loaded, which shows that the limit of four returns.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Written while tab 0 is current, so selecting tab 1 loads it. With tab 1 shown, the store
        // on leaving would put the box's old text over it.
        Sys(2).pttId = c.loaded;
        page->ReloadCurrentSystem();
        ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        if (c.typed != nullptr) {
            box->setFocus();
            box->selectAll();
            // Typing an empty text sends no keys, so the box is emptied by this key; that is how
            // the "" case comes to store 0.
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
        }
        // Leaving the tab stores the system.
        ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(0));
        EXPECT_EQ(Sys(2).pttId, c.stored);
    }
    // A system switched on is given "0001".
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(4));
    page->Pager()->InUseCheck()->click();
    EXPECT_EQ(box->text(), "0001");
    EXPECT_EQ(Sys(5).pttId, 1);
}

TEST_F(FiveToneEmergency, ListsLeaveOutTheirReservedEntries)
{
    Show();
    const std::vector<int> types = Data(CEmer5TFrm::kIdAlarmType);
    EXPECT_EQ(std::count(types.begin(), types.end(), 0), 0);
    EXPECT_EQ(std::count(types.begin(), types.end(), 4), 0);
    EXPECT_EQ(types.front(), 1);
    const std::vector<int> modes = Data(CEmer5TFrm::kIdAlarmMode);
    // Value 2 is left out, so index 2 carries 3: a choice has to be stored by its item data, not
    // by its index.
    EXPECT_EQ(modes, (std::vector<int>{0, 1, 3}));
}

TEST_F(FiveToneEmergency, AlarmTypeOneDisablesItsFields)
{
    Show();
    const int fields[] = {CEmer5TFrm::kIdAlarmMode, CEmer5TFrm::kIdTelegram, CEmer5TFrm::kIdSecondsA,
                          CEmer5TFrm::kIdSecondsB, CEmer5TFrm::kIdOptionD, CEmer5TFrm::kIdOptionE};
    QComboBox* type = List(CEmer5TFrm::kIdAlarmType);
    struct Case
    {
        int data;
        bool on;
    };
    // Off, on, off, on: a page that disabled the fields but did not enable them again would fail
    // at the second case.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.data);
        const int at = type->findData(c.data);
        ASSERT_GE(at, 0);
        type->setCurrentIndex(at);
        // Qt emits activated for a user's choice and not for setCurrentIndex, so the test sends it
        // itself.
        emit type->activated(at);
        for (int id : fields)
            EXPECT_EQ(Enabled(id), c.on) << id;
    }
}

TEST_F(FiveToneEmergency, ChannelDeletionAndRepeatedReloads)
{
    config.ClearChannels();
    config.PutAnalog(1, u"A1");
    config.PutAnalog(2, u"A2");
    config.PutDigital(3, u"D3");
    NewSystemAt(3);
    Sys(3).revertChannel = 2;
    Show();
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(2));
    EXPECT_EQ(List(CEmer5TFrm::kIdRevert)->currentData().toInt(), 2);
    // The deletion updates the records and returns the tables it changed; passing them on is what
    // makes the open page reload.
    NotifyModelChanges(ChannelRefs::DeleteChannel(md(), ChannelTable::Kind::Analog, 2).changed);
    EXPECT_EQ(Sys(3).revertChannel, 0);
    EXPECT_EQ(List(CEmer5TFrm::kIdRevert)->currentText(), Text(4879));
    for (int i = 0; i < 3; ++i)
        page->ReloadCurrentSystem();
    // Repeated reloads must refill the list and not append to it. What remains is the none entry
    // and analog channel 1; digital channel 3 is not offered.
    EXPECT_EQ(Data(CEmer5TFrm::kIdRevert), (std::vector<int>{0, 1}));
}

TEST_F(FiveToneEmergency, SwitchingOffClearsTheChannelsAndKeepsOneInUse)
{
    config.ClearChannels();
    // One channel refers to the system about to be switched off and one to another system, so the
    // test sees both the clearing and its limits.
    config.PutAnalog(1, u"A1").emergencySystem = 3;
    config.PutAnalog(2, u"A2").emergencySystem = 1;
    NewSystemAt(3);
    Show();
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(2));
    page->Pager()->InUseCheck()->click();
    EXPECT_TRUE(AllFF(Sys(3)));
    EXPECT_EQ(md().m_Channels[0].emergencySystem, 0);
    EXPECT_EQ(md().m_Channels[1].emergencySystem, 1);
    // System 1 is now the only one.
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(0));
    page->Pager()->InUseCheck()->click();
    // The click has unticked the box, so a refused switch-off has to tick it again as well as
    // leave the record and the channel's reference alone.
    EXPECT_TRUE(page->Pager()->InUseCheck()->isChecked());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(940)});
    EXPECT_EQ(Sys(1).unusedFlag, 0);
    EXPECT_EQ(md().m_Channels[1].emergencySystem, 1);
}

} // namespace
