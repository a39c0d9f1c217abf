// The digital emergency systems page driven through its tabs, in-use box and
// controls: the revert-channel list over channel fixtures, switching systems
// on and off, the alarm type and mode rules, the name checks, the reload the
// channel upkeep runs and the store and show of every field.
#include "pages/channels/EditorFixture.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/KeptEntry.h"
#include "model/ChannelTable.h"
#include "model/ChannelRefs.h"
#include "model/ModelChanges.h"
#include "pages/signalling/EmerDigitalFrm.h"
#include "pages/signalling/EmergencyRules.h"
#include "shell/MainFrame.h"
#include "support/RecordBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace channel_test;
using namespace editor_test;

namespace {

using F = CEmerDigitalFrm;
using E = EMERGENCY_SYSTEM_DATA;
namespace Rules = EmergencyRules;

constexpr int kGroup = 1;
constexpr int kIndividual = 0;

class EmerDigitalTest : public ::testing::Test
{
protected:
    AppDirScope app;
    ConfigScope config;
    ScriptedPrompts prompts;
    std::unique_ptr<F> page;

    void SetUp() override
    {
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        config.ClearChannels();
        for (DIGITAL_CONTACT_DATA& c : md().m_DigitalContacts)
            FillFF(c);
        for (E& e : md().m_DigitalEmergency)
            FillFF(e);
        Contact(1, kGroup);
        Contact(2, kIndividual);
    }
    void TearDown() override
    {
        page.reset();
    }

    CMachineData& md() { return *g_pMachineData; }
    E& Sys(int n) { return md().m_DigitalEmergency[n - 1]; }
    void Contact(int n, int type)
    {
        DIGITAL_CONTACT_DATA& c = md().m_DigitalContacts[n - 1];
        std::memset(&c, 0, sizeof c);
        c.entry_number = static_cast<std::uint16_t>(n);
        c.call_type = static_cast<std::uint8_t>(type);
        c.call_id = static_cast<std::uint32_t>(n);
    }
    CHANNEL_DATA& Digital(int n, int contact, bool rxOnly = false)
    {
        CHANNEL_DATA& ch = config.PutDigital(n, u"D" + std::u16string(1, char16_t(u'0' + n)));
        ch.contactIndex = static_cast<std::uint16_t>(contact);
        ch.rxOnly = rxOnly ? 1 : 0;
        return ch;
    }
    void InUse(int n, const char16_t* name, int revert)
    {
        NewDigitalEmergency(Sys(n), n - 1);
        std::fill(std::begin(Sys(n).name), std::end(Sys(n).name), char16_t(0));
        std::copy_n(name, std::char_traits<char16_t>::length(name), Sys(n).name);
        Sys(n).revertChannel = static_cast<std::uint16_t>(revert);
    }
    F& Open()
    {
        page = std::make_unique<F>();
        page->InitialUpdate();
        page->show();
        QApplication::setActiveWindow(page.get());
        return *page;
    }
    QLineEdit* Box(int id) { return Form::Ctl<QLineEdit>(page.get(), id); }
    QComboBox* List(int id) { return Form::Ctl<QComboBox>(page.get(), id); }
    QCheckBox* Check(int id) { return Form::Ctl<QCheckBox>(page.get(), id); }
    bool Enabled(int id) { return Form::Ctl<QWidget>(page.get(), id)->isEnabled(); }
    QStringList Entries(int id)
    {
        QStringList texts;
        for (int i = 0; i < List(id)->count(); ++i)
            texts << QStringLiteral("%1=%2").arg(List(id)->itemText(i)).arg(List(id)->itemData(i).toInt());
        return texts;
    }
    void ClickInUse() { page->Pager()->InUseCheck()->click(); }
    void SelectTab(int tab) { ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(tab)); }
    void TypeName(const QString& text)
    {
        QLineEdit* edit = Box(F::kIdName);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Box(F::kIdCountA)->setFocus();
    }
    static std::u16string Name(const E& e) { return CEmergencyPageBase::NameOf(e.name); }
    static bool AllFF(const E& e)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(&e);
        return std::all_of(p, p + sizeof e, [](unsigned char b) { return b == 0xFF; });
    }
};

// The revert channels offered over channel fixtures: which channels are
// listed and whether the "none" entry comes first.
TEST_F(EmerDigitalTest, RevertChannelListOverChannelFixtures)
{
    struct Chan
    {
        int n;
        int contact;  // -1: an analog channel
        bool rxOnly;
    };
    struct Case
    {
        const char* what;
        std::vector<Chan> channels;
        bool none;
        std::vector<int> listed;
    };
    const Case cases[] = {
        {"no channel at all", {}, false, {}},
        {"every channel calls a group", {{1, 1, false}, {3, 1, false}}, true, {1, 3}},
        {"a receive-only channel blocks none and is not listed", {{1, 1, false}, {2, 1, true}, {4, 1, false}}, false, {1, 4}},
        {"a channel without contact blocks none", {{1, 1, false}, {2, 0, false}}, false, {1}},
        {"an individual-call contact blocks none", {{1, 1, false}, {2, 2, false}}, false, {1}},
        {"a contact number no contact has neither blocks nor is listed", {{1, 1, false}, {2, 7, false}}, true, {1}},
        {"analog channels count for nothing", {{1, -1, false}, {2, 0, true}, {3, 1, false}}, false, {3}},
        {"only analog channels", {{1, -1, false}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config.ClearChannels();
        for (const Chan& ch : c.channels) {
            if (ch.contact < 0)
                config.PutAnalog(ch.n, u"A");
            else
                Digital(ch.n, ch.contact, ch.rxOnly);
        }
        const Rules::REVERT_LIST list = Rules::DigitalRevertChannels(md());
        EXPECT_EQ(list.noneEntry, c.none);
        std::vector<int> listed;
        for (const Rules::REVERT_ENTRY& e : list.channels)
            listed.push_back(e.number);
        EXPECT_EQ(listed, c.listed);
    }
    // The page's list: the none text first (item data 0), then the channels by
    // name with their numbers.
    config.ClearChannels();
    Digital(2, 1);
    Digital(5, 1);
    Open();
    EXPECT_EQ(Entries(F::kIdRevert),
              (QStringList{Lang(TextId::TelemetryChannelNone) + "=0", "D2=2", "D5=5"}));
}

TEST_F(EmerDigitalTest, TickingTheBoxCreatesTheSystemAndUntickingEmptiesIt)
{
    Digital(1, 2);  // calls an individual contact: no revert channel
    Open();
    ASSERT_FALSE(page->Pager()->InUseCheck()->isChecked());
    ClickInUse();
    EXPECT_FALSE(page->Pager()->InUseCheck()->isChecked());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Lang(TextId::EmerNoRevertChannel)});
    EXPECT_TRUE(AllFF(Sys(1)));

    // A qualifying channel: the system is created at once.
    Digital(3, 1).emergencySystem = 1;
    CHANNEL_DATA& analog = config.PutAnalog(4, u"A4");
    analog.emergencySystem = 1;
    Digital(5, 1).emergencySystem = 2;
    prompts.Clear();
    ClickInUse();
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    const E& s = Sys(1);
    EXPECT_EQ(Name(s), u"DigiSys1");
    EXPECT_EQ(s.unusedFlag, 0);
    EXPECT_EQ(s.number, 1);
    EXPECT_EQ(s.alarmType, 2);
    EXPECT_EQ(s.revertChannel, 3) << "the first entry: the individual call on 1 keeps the none entry out";
    EXPECT_EQ(s.alarmMode, 0);
    EXPECT_EQ(s.countA, 15);
    EXPECT_EQ(s.secondsA, 10);
    EXPECT_EQ(s.optionJ, 1);
    EXPECT_EQ(s.optionA, 1);
    EXPECT_EQ(s.countB, 5);
    EXPECT_EQ(s.countC, 1);
    EXPECT_EQ(s.secondsB, 10);
    EXPECT_EQ(s.pttId, 1);
    EXPECT_EQ(s.optionE, 1);
    EXPECT_EQ(s.optionC + s.optionD + s.optionF + s.optionG + s.pttIdFlag + s.optionH + s.optionI + s.choiceA + s.choiceB, 0);
    EXPECT_EQ(s.telegram, 1);
    EXPECT_TRUE(page->Pager()->Tabs()->IsTabEnabled(0));
    EXPECT_EQ(Box(F::kIdName)->text(), "DigiSys1");
    EXPECT_EQ(md().m_Channels[2].emergencySystem, 0) << "the digital channel naming system 1";
    EXPECT_EQ(analog.emergencySystem, 1) << "analog channels keep theirs";
    EXPECT_EQ(md().m_Channels[4].emergencySystem, 2);

    // Unticking: all 0xFF, digital channels cleared, analog kept; every
    // system may be off.
    md().m_Channels[2].emergencySystem = 1;
    ClickInUse();
    EXPECT_FALSE(page->Pager()->InUseCheck()->isChecked());
    EXPECT_TRUE(AllFF(Sys(1)));
    EXPECT_FALSE(page->Pager()->Tabs()->IsTabEnabled(0));
    EXPECT_EQ(md().m_Channels[2].emergencySystem, 0);
    EXPECT_EQ(analog.emergencySystem, 1);
    EXPECT_FALSE(Enabled(F::kIdName));
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(EmerDigitalTest, AlarmTypeAndModeRules)
{
    struct Case
    {
        int type;
        int mode;
        bool countA;
        bool secondsA;
        bool rest;
    };
    const Case cases[] = {
        {1, 0, false, false, false}, {1, 2, false, false, false}, {2, 0, true, false, true},
        {2, 1, true, false, true},   {2, 2, false, true, true},   {3, 3, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.mode);
        const Rules::ENABLES e = Rules::Shown(c.type, c.mode);
        EXPECT_EQ(e.countA, c.countA);
        EXPECT_EQ(e.secondsA, c.secondsA);
        EXPECT_EQ(e.revert, c.rest);
        EXPECT_EQ(e.mode, c.rest);
        EXPECT_EQ(e.optionJ, c.rest);
    }
    // A mode index of 3 leaves the states as they were.
    const Rules::ENABLES before{true, true, true, false, true};
    const Rules::ENABLES after = Rules::ModeRule(3, before);
    EXPECT_FALSE(after.countA);
    EXPECT_TRUE(after.secondsA);

    // Through the controls.
    Digital(1, 1);
    InUse(1, u"One", 1);
    Open();
    auto selectData = [this](int id, int data) {
        QComboBox* list = List(id);
        list->setCurrentIndex(list->findData(data));
    };
    selectData(F::kIdAlarmType, 1);
    for (int id : {F::kIdRevert, F::kIdAlarmMode, F::kIdOptionJ, F::kIdCountA, F::kIdCountB, F::kIdSecondsA})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(F::kIdName));
    EXPECT_TRUE(Enabled(F::kIdAlarmType));
    selectData(F::kIdAlarmType, 2);
    EXPECT_TRUE(Enabled(F::kIdCountA));
    EXPECT_TRUE(Enabled(F::kIdCountB)) << "the hidden count follows";
    EXPECT_FALSE(Enabled(F::kIdSecondsA));
    List(F::kIdAlarmMode)->setCurrentIndex(2);
    EXPECT_FALSE(Enabled(F::kIdCountA));
    EXPECT_FALSE(Enabled(F::kIdCountB));
    EXPECT_TRUE(Enabled(F::kIdSecondsA));
    List(F::kIdAlarmMode)->setCurrentIndex(1);
    EXPECT_TRUE(Enabled(F::kIdCountA));
    EXPECT_FALSE(Enabled(F::kIdSecondsA));
    // The lists hold no more entries than their fields keep.
    EXPECT_EQ(List(F::kIdAlarmType)->count(), 7);
    EXPECT_EQ(List(F::kIdAlarmMode)->count(), 4);
    EXPECT_EQ(List(F::kIdChoiceA)->count(), 2);
    EXPECT_EQ(List(F::kIdChoiceB)->count(), 3);
    EXPECT_EQ(List(F::kIdTelegram)->count(), 32);
}

TEST_F(EmerDigitalTest, NameChecks)
{
    Digital(1, 1);
    InUse(1, u"Alpha", 1);
    InUse(2, u"Beta", 1);
    InUse(4, u"Delta", 1);
    Open();
    // Empty: the old text returns with 90029.
    TypeName("  ");
    EXPECT_EQ(Box(F::kIdName)->text(), "Alpha");
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Lang(TextId::ZoneNameEmpty)});
    EXPECT_EQ(Name(Sys(1)), u"Alpha");

    // A duplicate names the later system of the pair and keeps the old name.
    SelectTab(1);
    prompts.Clear();
    TypeName("Alpha");
    EXPECT_EQ(prompts.MessageTexts(),
              QStringList{QStringLiteral("2 ") + Lang(TextId::ListName) + Lang(TextId::NameAlreadyUsed)});
    EXPECT_EQ(Name(Sys(2)), u"Beta");
    EXPECT_EQ(Box(F::kIdName)->text(), "Beta");
    // A unique name is stored when the box is left.
    prompts.Clear();
    TypeName("Gamma");
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(Name(Sys(2)), u"Gamma");
    // A pair already equal makes every name edit go back.
    std::copy_n(u"Gamma", 6, Sys(4).name);
    SelectTab(0);
    prompts.Clear();
    TypeName("Omega");
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_TRUE(prompts.MessageTexts().front().startsWith("4 "));
    EXPECT_EQ(Name(Sys(1)), u"Alpha");
}

TEST_F(EmerDigitalTest, FullLengthNamesWithoutEndMarkAreReadWithinTheirField)
{
    // Systems 2 and 4 carry the same 17 units, no end mark (as a file may
    // hold them); the bytes after the field differ. Read within the field,
    // the two names are equal, so editing another name is refused naming 4.
    Digital(1, 1);
    Digital(2, 1);
    InUse(1, u"Alpha", 1);
    InUse(2, u"Beta", 1);
    InUse(4, u"Delta", 2);
    for (int n : {2, 4})
        std::fill(std::begin(Sys(n).name), std::end(Sys(n).name), u'N');
    Open();
    prompts.Clear();
    TypeName("Gamma");
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_TRUE(prompts.MessageTexts().front().startsWith("4 "));
    EXPECT_EQ(Name(Sys(1)), u"Alpha");
    EXPECT_EQ(Name(Sys(2)), std::u16string(17, u'N'));
    // The box shows a full-length name whole, as a store keeps it: never
    // cut to the 16 characters a user types.
    SelectTab(1);
    EXPECT_EQ(Box(F::kIdName)->text(), QString(17, QLatin1Char('N')));
    page->PageDeactivated();
    EXPECT_EQ(Name(Sys(2)), std::u16string(17, u'N'));
}

TEST_F(EmerDigitalTest, ChannelDeletionReloadsTheShownSystemWithoutStoring)
{
    Digital(1, 1);
    Digital(3, 1);
    Digital(6, 1);
    InUse(5, u"Five", 3);
    Open();
    page->Pager()->GoToRecord(5);
    ASSERT_EQ(page->CurrentIndex(), 4);
    EXPECT_EQ(List(F::kIdRevert)->currentData().toInt(), 3);
    // An edit not yet stored is dropped by the reload.
    Box(F::kIdName)->setText("Unsaved");
    // Channel 3 goes: the upkeep repoints system 5 and reloads the page.
    NotifyModelChanges(ChannelRefs::DeleteChannel(md(), ChannelTable::Kind::Digital, 3).changed);
    EXPECT_EQ(page->CurrentIndex(), 4);
    EXPECT_EQ(Box(F::kIdName)->text(), "Five");
    EXPECT_EQ(Name(Sys(5)), u"Five") << "nothing stored first";
    EXPECT_EQ(Entries(F::kIdRevert), (QStringList{Lang(TextId::TelemetryChannelNone) + "=0", "D1=1", "D6=6"}));
    EXPECT_EQ(List(F::kIdRevert)->currentData().toInt(), Sys(5).revertChannel);
}

TEST_F(EmerDigitalTest, RevertChannelNotInUseIsRepairedOneInUseButNotOfferedIsKept)
{
    Digital(1, 1);
    Digital(2, 1);
    Digital(3, 2);  // calls an individual contact: in use, not offered, and blocks the none entry
    InUse(1, u"One", 9);  // channel 9 is not in use
    InUse(2, u"Two", 2);
    InUse(3, u"Three", 3);
    Open();
    // Not in use: the list's first entry is shown, and stored by the next store.
    EXPECT_EQ(List(F::kIdRevert)->currentData().toInt(), 1);
    EXPECT_FALSE(ShowsKeptEntry(List(F::kIdRevert)));
    SelectTab(1);
    EXPECT_EQ(Sys(1).revertChannel, 1) << "the first entry is stored";
    // System 2's channel is offered: its entry, no kept entry.
    EXPECT_EQ(List(F::kIdRevert)->currentData().toInt(), 2);
    EXPECT_FALSE(ShowsKeptEntry(List(F::kIdRevert)));
    // In use but not offered: kept and shown as a kept entry.
    SelectTab(2);
    EXPECT_TRUE(ShowsKeptEntry(List(F::kIdRevert)));
    EXPECT_EQ(List(F::kIdRevert)->currentText(), Lang(TextId::FormKeptEntry).arg(3));
    SelectTab(0);
    EXPECT_EQ(Sys(3).revertChannel, 3) << "kept until the list is edited";
    // A visit again finds nothing to repair.
    const std::vector<E> before(std::begin(md().m_DigitalEmergency), std::end(md().m_DigitalEmergency));
    page.reset();
    Open();
    SelectTab(1);
    SelectTab(2);
    SelectTab(0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), std::begin(md().m_DigitalEmergency),
                           [](const E& a, const E& b) { return SameBytes(a, b); }));
    // No channel offered at all: the stored channel, in use, stays, the one
    // entry of the list.
    md().m_Channels[0].rxOnly = 1;
    md().m_Channels[1].rxOnly = 1;
    page->ReloadCurrentSystem();
    SelectTab(1);
    EXPECT_EQ(List(F::kIdRevert)->count(), 1);
    EXPECT_TRUE(ShowsKeptEntry(List(F::kIdRevert)));
    SelectTab(0);
    EXPECT_EQ(Sys(2).revertChannel, 2);
    EXPECT_EQ(Sys(2).unusedFlag, 0);
}

TEST_F(EmerDigitalTest, EveryFieldIsShownAndStoredHiddenOnesIncluded)
{
    Digital(1, 1);
    Digital(2, 1);
    InUse(3, u"Full", 2);
    E& s = Sys(3);
    s.alarmType = 5;
    s.optionA = 0;
    s.alarmMode = 3;
    s.choiceA = 1;
    s.optionB = 1;
    s.countA = 7;
    s.countB = 255;
    s.countC = 200;
    s.secondsA = 90;
    s.secondsB = 120;
    s.pttId = 4321;
    s.optionC = 1;
    s.optionD = 1;
    s.optionE = 0;
    s.optionF = 1;
    s.optionG = 1;
    s.pttIdFlag = 1;
    s.optionH = 1;
    s.telegram = 32;
    s.choiceB = 2;
    s.optionI = 1;
    s.optionJ = 0;
    const E before = s;
    Open();
    page->Pager()->GoToRecord(3);
    EXPECT_EQ(Box(F::kIdCountB)->text(), Lang(TextId::AccCountUnlimited));
    EXPECT_EQ(Box(F::kIdPttId)->text(), "4321");
    EXPECT_EQ(List(F::kIdTelegram)->currentData().toInt(), 32);
    EXPECT_FALSE(Box(F::kIdCountB)->isVisible());
    EXPECT_TRUE(Box(F::kIdCountA)->isVisible());
    SelectTab(0);
    EXPECT_TRUE(SameBytes(before, Sys(3)));
    // A change of a shown field reaches its byte only.
    page->Pager()->GoToRecord(3);
    Box(F::kIdCountA)->setText("12");
    page->PageDeactivated();
    E want = before;
    want.countA = 12;
    EXPECT_TRUE(SameBytes(want, Sys(3)));
}

// A system out of use shows every row disabled, whatever showed before it
// (a system in use with any alarm type and mode) and however it came up
// (a tab, the go-to box, unticking it); typing and choosing reach none of
// its controls, and leaving it (another tab, the store before a save, the
// page closing) writes nothing over it: its bytes stay as the file brought
// them, 0xFF or not. A system in use edited and left the same ways is stored.
TEST_F(EmerDigitalTest, ASystemOutOfUseTakesNothingAndAVisitStoresNothingOverIt)
{
    Digital(1, kGroup);
    enum class Reach
    {
        Tab,
        GoTo,
    };
    enum class Leave
    {
        OtherTab,
        StoreShown,
        Closing,
    };
    struct Case
    {
        const char* name;
        int shownBefore;      // alarm type of the system in use shown first
        int modeBefore;
        bool leftoverBytes;   // the system out of use holds bytes other than 0xFF
        Reach reach;
        Leave leave;
    };
    const Case cases[] = {
        {"type 2 mode 0, all 0xFF, tab, other tab", 2, 0, false, Reach::Tab, Leave::OtherTab},
        {"type 2 mode 2, all 0xFF, tab, store", 2, 2, false, Reach::Tab, Leave::StoreShown},
        {"type 3 mode 1, leftovers, tab, closing", 3, 1, true, Reach::Tab, Leave::Closing},
        {"type 1 mode 0, leftovers, go-to, other tab", 1, 0, true, Reach::GoTo, Leave::OtherTab},
        {"type 2 mode 0, leftovers, go-to, store", 2, 0, true, Reach::GoTo, Leave::StoreShown},
        {"type 4 mode 2, all 0xFF, go-to, closing", 4, 2, false, Reach::GoTo, Leave::Closing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (E& e : md().m_DigitalEmergency)
            FillFF(e);
        InUse(1, u"First", 1);
        Sys(1).alarmType = static_cast<std::uint8_t>(c.shownBefore);
        Sys(1).alarmMode = static_cast<std::uint8_t>(c.modeBefore);
        E& out = Sys(2);
        if (c.leftoverBytes) {
            // Out of use (unusedFlag not 0), with what an older file left behind.
            NewDigitalEmergency(out, 1);
            out.unusedFlag = 1;
            out.countA = 7;
        }
        const E before = out;
        Open();
        if (c.reach == Reach::Tab) {
            SelectTab(1);
        } else {
            QLineEdit* go = page->Pager()->GoToEdit();
            go->setFocus();
            go->setText(QStringLiteral("2"));
            QTest::keyClick(go, Qt::Key_Return);
        }
        ASSERT_EQ(page->CurrentIndex(), 1);
        EXPECT_FALSE(page->Pager()->InUseCheck()->isChecked());
        for (const FORM_FIELD_DATA& row : page->PageFormBase()->Rows())
            EXPECT_FALSE(page->PageFormBase()->Control(row.id)->isEnabled()) << "row " << row.id;
        // Nothing typed or chosen reaches the controls.
        QTest::keyClicks(Box(F::kIdName), QStringLiteral("Typed"));
        QTest::keyClicks(Box(F::kIdCountA), QStringLiteral("9"));
        QTest::keyClick(List(F::kIdAlarmType), Qt::Key_Down);
        EXPECT_TRUE(Box(F::kIdName)->text().isEmpty());
        EXPECT_EQ(List(F::kIdAlarmType)->currentIndex(), -1);
        switch (c.leave) {
        case Leave::OtherTab:
            SelectTab(0);
            break;
        case Leave::StoreShown:
            page->StoreShown();
            break;
        case Leave::Closing:
            page->PageClosing();
            break;
        }
        EXPECT_TRUE(SameBytes(before, out));
        EXPECT_EQ(Name(Sys(1)), u"First");
        page.reset();
    }

    // Unticking a system in use: its rows go off and stay off.
    for (E& e : md().m_DigitalEmergency)
        FillFF(e);
    InUse(1, u"First", 1);
    InUse(2, u"Second", 1);
    Open();
    SelectTab(1);
    ClickInUse();
    EXPECT_TRUE(AllFF(Sys(2)));
    for (const FORM_FIELD_DATA& row : page->PageFormBase()->Rows())
        EXPECT_FALSE(page->PageFormBase()->Control(row.id)->isEnabled()) << "row " << row.id;
    QTest::keyClicks(Box(F::kIdName), QStringLiteral("Typed"));
    page->StoreShown();
    EXPECT_TRUE(AllFF(Sys(2)));
    page.reset();

    // A system in use edited and left each way keeps the edit.
    for (Leave leave : {Leave::OtherTab, Leave::StoreShown, Leave::Closing}) {
        SCOPED_TRACE(static_cast<int>(leave));
        for (E& e : md().m_DigitalEmergency)
            FillFF(e);
        InUse(1, u"First", 1);
        InUse(2, u"Second", 1);
        Open();
        SelectTab(1);
        TypeName(QStringLiteral("Edited"));
        Box(F::kIdCountA)->setFocus();
        Box(F::kIdCountA)->selectAll();
        QTest::keyClicks(Box(F::kIdCountA), QStringLiteral("9"));
        switch (leave) {
        case Leave::OtherTab:
            SelectTab(0);
            break;
        case Leave::StoreShown:
            page->StoreShown();
            break;
        case Leave::Closing:
            page->PageClosing();
            break;
        }
        EXPECT_EQ(Name(Sys(2)), u"Edited");
        EXPECT_EQ(Sys(2).countA, 9);
        EXPECT_EQ(Sys(2).unusedFlag, 0);
        page.reset();
    }
}

TEST_F(EmerDigitalTest, PagingAndGoTo)
{
    Open();
    struct Case
    {
        const char* typed;
        int current;
        int first;
    };
    const Case cases[] = {{"32", 31, 24}, {"1", 0, 0}, {"0", 0, 0}, {"33", 0, 0}, {"x", 0, 0}, {"12", 11, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* go = page->Pager()->GoToEdit();
        go->setFocus();
        go->setText(c.typed);
        QTest::keyClick(go, Qt::Key_Return);
        EXPECT_EQ(page->CurrentIndex(), c.current);
        EXPECT_EQ(page->Pager()->FirstShown(), c.first);
    }
    EXPECT_EQ(page->Pager()->Tabs()->tabText(0), "Sys 9");
    page->Pager()->ShowLastPage();
    EXPECT_FALSE(page->Pager()->NextButton()->isEnabled());
    page->Pager()->ShowFirstPage();
    EXPECT_FALSE(page->Pager()->PreviousButton()->isEnabled());
    EXPECT_TRUE(page->Pager()->ClosesOnEscape());
}

} // namespace
