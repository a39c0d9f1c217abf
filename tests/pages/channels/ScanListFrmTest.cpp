// The scan list page driven through its tabs, lists, buttons, combos, times
// and name box, checking the scan list table and the channels' references.
#include "pages/channels/ChannelPageFixture.h"

#include "common/controls/ComboHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "pages/PageCatalog.h"
#include "pages/channels/ListPageRules.h"
#include "pages/channels/ScanListFrm.h"
#include "common/controls/EntryList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

using namespace channel_test;

namespace {

// Takes the new-list defaults from CMachineData::NewScanList, so the tests start from the
// program's own defaults, then appends the members from the count that call leaves. Neither order
// nor duplicates nor the limit of 15 is checked, which lets a test plant {2, 1, 2}.
void MakeList(SCAN_LIST_DATA& s, int number, std::u16string_view name, std::initializer_list<int> members)
{
    CMachineData::NewScanList(s, number, name);
    for (int m : members)
        s.members[s.member_count++] = static_cast<std::uint16_t>(m);
}

// Reads the numbers behind the rows in the order shown. Row 0 of the chosen list carries 0, the
// entry for the selected channel, and is no stored member.
std::vector<int> Data(const CEntryList* list)
{
    std::vector<int> v;
    for (int i = 0; i < list->Count(); ++i)
        v.push_back(list->Data(i));
    return v;
}

// Reads the stored members in record order. A record not in use gives an empty result, since the
// count in a freed, all-FF record means nothing.
std::vector<int> Members(const SCAN_LIST_DATA& s)
{
    return std::vector<int>(s.members, s.members + (s.in_use == 0 ? s.member_count : 0));
}

// Each test has to call Configure before it uses List or Open, as there is no config scope until
// then; it is held by pointer because the radio is chosen at construction. Records are filled
// between the two calls, so that the page loads them when it opens.
class ScanPageTest : public ::testing::Test
{
protected:
    void Configure(RadioChoice radio = {})
    {
        // Ends the old scope before the new one is built; the assignment alone would have both
        // alive at once.
        config.reset();
        config = std::make_unique<ConfigScope>(radio);
        config->ClearChannels();
        config->ClearLists();
    }
    void Open()
    {
        g_bConfigModified = false;
        page = std::make_unique<CScanListFrm>();
        page->resize(1000, 700);
        page->InitialUpdate();
        page->show();
    }
    void TearDown() override
    {
        // The page goes first, while the configuration it works on still exists.
        page.reset();
        config.reset();
    }
    SCAN_LIST_DATA& List(int n) { return config->md().m_ScanLists[n - 1]; }
    CEntryList* Available() { return page->Lists()->Available(); }
    CEntryList* Chosen() { return page->Lists()->Chosen(); }
    QCheckBox* InUse() { return page->Pager()->InUseCheck(); }
    QLineEdit* Box(int id) { return page->Ctl<QLineEdit>(id); }
    QComboBox* Combo(int id) { return page->Ctl<QComboBox>(id); }
    QCheckBox* Check(int id) { return page->Ctl<QCheckBox>(id); }
    QPushButton* Button(int id) { return page->Ctl<QPushButton>(id); }
    void Select(CEntryList* list, int row) { list->SetCurrentRow(row); }
    // Enters text as a user would finish it: setText alone does not emit editingFinished, so the
    // page would not check or snap the value.
    void Type(int id, const QString& text)
    {
        Box(id)->setText(text);
        emit Box(id)->editingFinished();
    }
    // A failed ASSERT_TRUE returns from this helper only; the failure is recorded, but the calling
    // test runs on.
    void GoTo(int n) { ASSERT_TRUE(page->Pager()->GoToRecord(n)); }
    // Values other than the defaults in the fields the page does not show:
    // options A and B, times B and D and the flags (all but the second).
    static void PutHiddenFields(SCAN_LIST_DATA& s, std::uint8_t secondOption)
    {
        s.qt_option = 1;
        s.second_option = secondOption;
        s.second_time = 7;
        s.fourth_time = 33;
        // Each flag is the opposite of its new-list default {0, 1, 1, 0, 0, 0, 0, 1, 0, 0}, so a
        // store that puts a default into any of them shows up.
        const std::uint8_t flags[10] = {1, 0, 0, 1, 1, 1, 1, 0, 1, 1};
        std::copy(std::begin(flags), std::end(flags), s.option_flags);
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<ConfigScope> config;
    std::unique_ptr<CScanListFrm> page;
};

TEST_F(ScanPageTest, TickingAnUnusedListShowsAndWritesTheNewListDefaults)
{
    Configure();
    // Channel 1 names list 3 while that list is still unused. Switching the list on must clear
    // this stale reference, and channel 2, which names list 1, must keep its own.
    config->PutDigital(1, u"One").scanList = 3;
    config->PutAnalog(2, u"Two").scanList = 1;
    MakeList(List(1), 1, u"Scan 1", {});
    Open();
    EXPECT_EQ(page->Ctl<CSubTabCtrl>(1002), page->Pager()->Tabs());
    EXPECT_EQ(page->Pager()->GoToEdit()->maxLength(), 3);
    EXPECT_TRUE(page->Pager()->ClosesOnEscape());
    GoTo(3);
    EXPECT_FALSE(InUse()->isChecked());
    EXPECT_FALSE(page->NameEdit()->isEnabled());
    InUse()->click();
    EXPECT_EQ(page->NameEdit()->text(), Text(1462) + " 3");
    EXPECT_EQ(Combo(CScanListFrm::kIdDesignatedMode)->currentIndex(), 0);
    // With designated mode 0 there is no channel to choose, so the combo is disabled and has no
    // selection.
    EXPECT_FALSE(Combo(CScanListFrm::kIdDesignated)->isEnabled());
    EXPECT_EQ(Combo(CScanListFrm::kIdDesignated)->currentIndex(), -1);
    EXPECT_EQ(Box(CScanListFrm::kIdPriority1)->text(), Text(4203));
    EXPECT_EQ(Box(CScanListFrm::kIdPriority2)->text(), Text(4203));
    // The stored defaults are 8 and 6: the first time counts quarter seconds, 8 x 0.25 = 2.00, and
    // the third counts half seconds, 6 x 0.5 = 3.0.
    EXPECT_EQ((QStringList{Box(1239)->text(), Box(1240)->text()}), (QStringList{"2.00", "3.0"}));
    EXPECT_TRUE(Check(CScanListFrm::kIdShownFlag)->isChecked());
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{0}));
    EXPECT_EQ(Chosen()->Text(0), Text(4204));
    EXPECT_EQ(Data(Available()), (std::vector<int>{1, 2}));

    // The tick itself has written the record: no StoreControls call comes before these checks, and
    // unlike a roam list a scan list may be in use without members.
    const SCAN_LIST_DATA& s = List(3);
    EXPECT_EQ(s.in_use, 0);
    EXPECT_EQ(s.member_count, 0);
    EXPECT_EQ(s.list_number, 3);
    EXPECT_EQ((std::vector<int>{s.qt_option, s.second_option, s.designated_mode, s.first_time, s.second_time,
                                s.third_time, s.fourth_time, s.priority_mode_1, s.priority_channel_1}),
              (std::vector<int>{3, 3, 0, 8, 20, 6, 0, 0, 0xFFFF}));
    // The flags it carries unshown are written with their defaults too.
    EXPECT_EQ(std::vector<int>(std::begin(s.option_flags), std::end(s.option_flags)),
              (std::vector<int>{0, 1, 1, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(config->md().m_Channels[0].scanList, 0);
    EXPECT_EQ(config->md().m_Channels[1].scanList, 1);
    EXPECT_TRUE(page->Pager()->Tabs()->IsTabEnabled(2));
}

TEST_F(ScanPageTest, UntickingFreesTheListAndTheChannelsLoseIt)
{
    Configure();
    config->PutDigital(1, u"One").scanList = 2;
    config->PutAnalog(2, u"Two").scanList = 2;
    config->PutAnalog(3, u"Three").scanList = 1;
    MakeList(List(1), 1, u"Scan 1", {3});
    MakeList(List(2), 2, u"Scan 2", {1, 2});
    TableNotes notes({ModelTable::ScanLists, ModelTable::AnalogChannels, ModelTable::DigitalChannels});
    Open();
    GoTo(2);
    InUse()->click();
    EXPECT_TRUE(AllFF(List(2)));
    EXPECT_EQ(config->md().m_Channels[0].scanList, 0);
    EXPECT_EQ(config->md().m_Channels[1].scanList, 0);
    EXPECT_EQ(config->md().m_Channels[2].scanList, 1);
    // One notification covers all three tables, because list 2 was named by a digital and an
    // analog channel.
    EXPECT_EQ(notes.seen, (std::vector<std::uint32_t>{TableNotes::Bits(
                              {ModelTable::ScanLists, ModelTable::AnalogChannels, ModelTable::DigitalChannels})}));
    EXPECT_EQ(Chosen()->Count(), 0);
    EXPECT_FALSE(page->Pager()->Tabs()->IsTabEnabled(1));

    // The only list in use stays.
    GoTo(1);
    // The tick comes back with a message and the record is kept, whereas the last roam list may be
    // switched off.
    InUse()->click();
    EXPECT_TRUE(InUse()->isChecked());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(940)});
    EXPECT_EQ(Members(List(1)), (std::vector<int>{3}));
}

// The first time snaps to steps of 0.25 and the third to steps of 0.5; the record holds the number
// of steps. So 2.3 becomes 2.25 and is stored as 9, and 10 in the other box is stored as 20.
TEST_F(ScanPageTest, TimesSnapToTheirStepsAndAreStoredInRecordUnits)
{
    Configure();
    MakeList(List(1), 1, u"Scan 1", {});
    Open();
    struct Case
    {
        int id;
        const char* typed;
        const char* shown;
        std::uint8_t SCAN_LIST_DATA::*field;
        int stored;
    };
    const Case cases[] = {
        {1239, "2.3", "2.25", &SCAN_LIST_DATA::first_time, 9},
        {1240, "10", "10.0", &SCAN_LIST_DATA::third_time, 20},
        {1239, "7.5", "7.50", &SCAN_LIST_DATA::first_time, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.id, c.typed);
        EXPECT_EQ(Box(c.id)->text(), c.shown);
        page->StoreControls();
        EXPECT_EQ(List(1).*c.field, c.stored);
    }
    // Outside the range: refused, the last good value stays.
    Type(1239, "9");
    EXPECT_EQ(Box(1239)->text(), "7.50");
    // The one message is for the refused 9; snapping 2.3 to 2.25 raised none.
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
    page->StoreControls();
    EXPECT_EQ(List(1).first_time, 30);
}

// The two times say what they time and in which unit, in both languages
// ("Time A" beside "Time C" said neither), and the page's help names them
// as the page does.
TEST_F(ScanPageTest, TheTimesSayWhatTheyTimeAndTheirUnit)
{
    struct Case
    {
        int langOffset;
        const char* sample;
        const char* hang;
        const char* help;
    } cases[] = {{kLangOffsetEnglish, "Priority Sample Time (s)", "Scan Hang Time (s)", "HelpEn"},
                 {kLangOffsetChinese, "优先采样时间(s)", "扫描保持时间(s)", "HelpCn"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.help);
        Configure();
        // The language is set before Open, so that the page is built with the texts of this round.
        g_LangOffset = c.langOffset;
        Open();
        EXPECT_EQ(page->Ctl<QLabel>(1265)->text(), QString::fromUtf8(c.sample));
        EXPECT_EQ(page->Ctl<QLabel>(1272)->text(), QString::fromUtf8(c.hang));
        QFile file(QStringLiteral(RADIO_RESOURCES_DIR "/help/") + QLatin1String(c.help) + QStringLiteral("/scan_lists.htm"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString help = QString::fromUtf8(file.readAll());
        for (const char* label : {c.sample, c.hang}) {
            QString words = QString::fromUtf8(label);
            // The help is searched for the label without its unit: "Priority Sample Time (s)" is
            // cut at the bracket to "Priority Sample Time".
            words = words.left(words.indexOf(QLatin1Char('('))).trimmed();
            EXPECT_TRUE(help.contains(words)) << words.toStdString();
        }
        EXPECT_FALSE(help.contains(QStringLiteral("Time A")) || help.contains(QStringLiteral("时间A")));
        // The page has to go before the next round's Configure replaces the configuration under
        // it.
        page.reset();
    }
    g_LangOffset = kLangOffsetEnglish;
}

TEST_F(ScanPageTest, AtMostFifteenMembersInAscendingOrder)
{
    Configure();
    config->FillTable(20);
    MakeList(List(1), 1, u"Scan 1", {});
    Open();
    Select(Available(), 9);  // channel 10 first, then the first entries
    page->Ctl<QPushButton>(CScanListFrm::kIdAdd)->click();
    for (int i = 0; i < 16; ++i) {
        Available()->clearSelection();
        Button(CScanListFrm::kIdAdd)->click();
    }
    // 15 members and the selected-channel entry. Channel 10 went in first, so the loop fills the
    // list with 14 clicks, and the last two meet a disabled button.
    EXPECT_EQ(Chosen()->Count(), 16);
    EXPECT_FALSE(Button(CScanListFrm::kIdAdd)->isEnabled());
    page->StoreControls();
    EXPECT_EQ(Members(List(1)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // Take out with the selected-channel entry selected takes entry 1.
    Select(Chosen(), 0);
    Button(CScanListFrm::kIdTakeOut)->click();
    EXPECT_EQ(Data(Available()).front(), 1);
    EXPECT_TRUE(Button(CScanListFrm::kIdAdd)->isEnabled());
}

// The names are chosen to mislead: channel 1 is called the same as the text for no priority, and
// channels 2 and 3 share a name. Only a page that remembers the channel number behind each
// priority box stores the right values.
TEST_F(ScanPageTest, PrioritiesMoveAndResolveByTheChosenEntry)
{
    Configure();
    config->PutDigital(1, Text(4203).toStdU16String());  // a channel named like "none"
    config->PutDigital(2, u"Same");
    config->PutDigital(3, u"Same");
    config->PutDigital(4, u"Four");
    MakeList(List(1), 1, u"Scan 1", {1, 2, 3, 4});
    Open();
    ASSERT_EQ(Data(Chosen()), (std::vector<int>{0, 1, 2, 3, 4}));
    // Channel 3 as priority 1, then as priority 2: it moves.
    Select(Chosen(), 3);
    Button(CScanListFrm::kIdSetPriority1)->click();
    Button(CScanListFrm::kIdSetPriority2)->click();
    EXPECT_EQ(Box(CScanListFrm::kIdPriority1)->text(), Text(4203));
    EXPECT_EQ(Box(CScanListFrm::kIdPriority2)->text(), "Same");
    // Channel 1 (named like "none") as priority 1.
    Select(Chosen(), 1);
    Button(CScanListFrm::kIdSetPriority1)->click();
    page->StoreControls();
    // Mode 2 stands for a listed channel, with its number beside it. Priority 2 must come out as
    // channel 3 although its box shows only "Same", which also names channel 2.
    EXPECT_EQ((std::vector<int>{List(1).priority_mode_1, List(1).priority_channel_1, List(1).priority_mode_2,
                                List(1).priority_channel_2}),
              (std::vector<int>{2, 1, 2, 3}));
    // Choosing it again takes it back; the selected-channel entry stores mode 1.
    Button(CScanListFrm::kIdSetPriority1)->click();
    Select(Chosen(), 0);
    Button(CScanListFrm::kIdSetPriority1)->click();
    EXPECT_EQ(Box(CScanListFrm::kIdPriority1)->text(), Text(4204));
    // A priority whose channel is taken out is written as none.
    Select(Chosen(), 3);
    Button(CScanListFrm::kIdTakeOut)->click();
    page->StoreControls();
    // Mode 1 is the selected channel and mode 0 is none; neither has a channel number, so both
    // store 0xFFFF.
    EXPECT_EQ((std::vector<int>{List(1).priority_mode_1, List(1).priority_channel_1, List(1).priority_mode_2,
                                List(1).priority_channel_2}),
              (std::vector<int>{1, 0xFFFF, 0, 0xFFFF}));
    EXPECT_EQ(Members(List(1)), (std::vector<int>{1, 2, 4}));
}

TEST_F(ScanPageTest, HiddenFieldsKeepTheirValuesThroughAVisit)
{
    Configure();
    config->PutDigital(1, u"One");
    config->PutDigital(2, u"Two");
    MakeList(List(1), 1, u"Scan 1", {2});
    SCAN_LIST_DATA& s = List(1);
    PutHiddenFields(s, 0);
    s.designated_mode = 1;
    s.designated_channel = 2;
    // The copy is taken after the hidden and designated fields are set, so the later comparison
    // covers them along with the rest of the record.
    const SCAN_LIST_DATA before = s;
    Open();
    EXPECT_TRUE(Combo(CScanListFrm::kIdDesignated)->isEnabled());
    EXPECT_EQ(ComboGetSelData(Combo(CScanListFrm::kIdDesignated)), 2);
    // Options A and B, times B and D and all flags but one are not shown.
    for (int id : {1057, 1070, 1241, 1242, 1054, 1290, 1294, 1291, 1055, 1056, 1288, 1289, 1292}) {
        const QWidget* w = page->Ctl<QWidget>(id);
        // A control may be absent or merely hidden. isVisible is meaningful here because Open has
        // shown the page.
        EXPECT_TRUE(w == nullptr || !w->isVisible()) << id;
    }
    EXPECT_TRUE(Check(1287)->isVisible());
    // Going to the second tab and back stores list 1 and loads it again, so the comparison covers
    // a full round trip as well as the direct store.
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(0));
    page->StoreControls();
    EXPECT_EQ(std::memcmp(&before, &List(1), sizeof before), 0);
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
}

// A channel listed twice is shown twice and kept: a visit changes no byte;
// taking one line out writes the list without it, the other kept.
TEST_F(ScanPageTest, AChannelListedTwiceIsShownTwiceAndKept)
{
    Configure();
    config->PutDigital(1, u"One");
    config->PutDigital(2, u"Two");
    MakeList(List(1), 1, u"Scan 1", {2, 1, 2});
    const SCAN_LIST_DATA before = List(1);
    Open();
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{0, 2, 1, 2}));
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(0));
    page->StoreControls();
    EXPECT_EQ(std::memcmp(&before, &List(1), sizeof before), 0);
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);

    Open();
    // Row 3 is the second 2. The rest is stored as {2, 1}: taking out keeps the stored order,
    // while adding sorts by number.
    Select(Chosen(), 3);
    Button(CScanListFrm::kIdTakeOut)->click();
    page->StoreControls();
    EXPECT_EQ(Members(List(1)), (std::vector<int>{2, 1}));
}

// The page must keep the fields it does not show apart for each list. Switching list 2 on brings
// in the defaults, and if those stayed behind in the page, the next store of list 1 would write 3
// and 20 over its 1 and 7.
TEST_F(ScanPageTest, HiddenFieldsSurviveEditsAfterANewListWasSwitchedOn)
{
    Configure();
    config->PutDigital(1, u"One");
    MakeList(List(1), 1, u"Scan 1", {1});
    PutHiddenFields(List(1), 2);
    Open();
    // A new list takes the defaults ...
    GoTo(2);
    InUse()->click();
    EXPECT_EQ((std::vector<int>{List(2).qt_option, List(2).second_time, List(2).option_flags[0]}),
              (std::vector<int>{3, 20, 0}));
    // ... and the list shown next keeps its own through an edit and stores.
    GoTo(1);
    Type(1239, "3.5");
    Check(CScanListFrm::kIdShownFlag)->click();
    page->StoreControls();
    GoTo(2);
    GoTo(1);
    page->StoreControls();
    // 3.5 seconds is 14 quarter seconds.
    EXPECT_EQ(List(1).first_time, 14);
    EXPECT_EQ((std::vector<int>{List(1).qt_option, List(1).second_option, List(1).second_time, List(1).fourth_time}),
              (std::vector<int>{1, 2, 7, 33}));
    // Only the second flag has changed, from 0 to 1 by the click on its check box; the nine hidden
    // ones are as planted.
    EXPECT_EQ(std::vector<int>(std::begin(List(1).option_flags), std::end(List(1).option_flags)),
              (std::vector<int>{1, 1, 0, 1, 1, 1, 1, 0, 1, 1}));
}

TEST_F(ScanPageTest, RailwayAnalogChannelsAreNotOfferedOnTheRailwayModel)
{
    RadioChoice railway;
    railway.model = u"QV435";
    Configure(railway);
    config->PutDigital(1, u"Rail D");
    config->PutAnalog(2, u"Rail A").railway = 1;
    config->PutAnalog(3, u"Plain A").railway = 0;
    MakeList(List(1), 1, u"Scan 1", {});
    // Mode 1 brings the designated combo into play, so the test can check that it leaves out the
    // railway analog channel just as the available list does.
    List(1).designated_mode = 1;
    Open();
    EXPECT_EQ(Data(Available()), (std::vector<int>{1, 3}));
    QComboBox* designated = Combo(CScanListFrm::kIdDesignated);
    std::vector<int> offered;
    for (int i = 0; i < designated->count(); ++i)
        offered.push_back(ComboItemData(designated, i));
    EXPECT_EQ(offered, (std::vector<int>{1, 3}));
    // The search ignores case and runs within the offered channels only: "rail" finds "Rail D",
    // while "Rail A" matches by name but stays out.
    page->Lists()->SearchEdit()->setText("rail");
    EXPECT_EQ(Data(Available()), (std::vector<int>{1}));
    // A railway channel a file put in a list stays a member.
    page->Lists()->SearchEdit()->setText("");
    // The record is written straight into the table while list 1 is on show; the page reads it on
    // moving to list 2. The copy brings list 1's number with it, so that has to be set again.
    List(2) = List(1);
    List(2).list_number = 2;
    List(2).members[List(2).member_count++] = 2;
    ASSERT_TRUE(page->Pager()->GoToRecord(2));
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{0, 2}));
    EXPECT_EQ(Data(Available()), (std::vector<int>{1, 3}));
    page->StoreControls();
    EXPECT_EQ(Members(List(2)), (std::vector<int>{2}));
}

// The list has no members, which does not keep a scan list from being stored. The check reads the
// name up to its zero end mark.
TEST_F(ScanPageTest, ARenameSetsTheModifiedFlag)
{
    Configure();
    MakeList(List(1), 1, u"Alpha", {});
    Open();
    page->NameEdit()->setText("Gamma");
    channel_test::Leave(page->NameEdit());
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(QString::fromStdU16String(std::u16string(List(1).name)), "Gamma");
}

TEST_F(ScanPageTest, AChannelDeletionReloadsTheOpenPage)
{
    Configure();
    config->PutDigital(1, u"One");
    config->PutAnalog(2, u"Two");
    config->PutAnalog(3, u"Three");
    MakeList(List(1), 1, u"Scan 1", {1, 2, 3});
    // Priority 1 is a listed channel (mode 2), number 2, which is the channel deleted below.
    List(1).priority_mode_1 = 2;
    List(1).priority_channel_1 = 2;
    Open();
    EXPECT_EQ(Box(CScanListFrm::kIdPriority1)->text(), "Two");
    // Deleting channel 2 reloads the open page.
    NotifyModelChanges(ChannelRefs::DeleteChannel(config->md(), ChannelTable::Kind::Analog, 2).changed);
    // Deleting leaves a gap: channel 3 keeps its number, and the list shows 1 and 3. The priority
    // falls back to none on the page, and the store then writes mode 0.
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(Box(CScanListFrm::kIdPriority1)->text(), Text(4203));
    page->StoreControls();
    EXPECT_EQ(Members(List(1)), (std::vector<int>{1, 3}));
    EXPECT_EQ(List(1).priority_mode_1, 0);
}

} // namespace
