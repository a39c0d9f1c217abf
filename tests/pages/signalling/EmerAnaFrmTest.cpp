// The analog emergency systems page driven through its tabs, in-use box and
// lists: the full and short mode lists by alarm type, the alarm type and mode
// rules, the repeat count with its "unlimited" entry, switching systems off
// (also by alarm type 0) with the channels that name them, and the analog
// channel cascade that clears revert channels and reloads the open page.
#include "pages/channels/EditorFixture.h"

#include "common/TextIdsPageBase.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/base/FormHelpers.h"
#include "model/ChannelRefs.h"
#include "model/ModelChanges.h"
#include "pages/signalling/AnalogEmergencyRules.h"
#include "pages/signalling/EmerAnaFrm.h"
#include "shell/MainFrame.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cstring>
#include <utility>
#include <memory>
#include <string>
#include <vector>

using namespace channel_test;
using namespace editor_test;

namespace {

using F = CEmerAnaFrm;
using A = ANALOG_EMERGENCY_DATA;
namespace Rules = AnalogEmergencyRules;

// Each test writes analog system records straight into the model, opens the page over them, drives
// its controls and then reads the records back. The helpers take system numbers from 1, while tabs
// and array places count from 0.
class EmerAnaTest : public ::testing::Test
{
protected:
    ConfigGlobalsGuard globals;
    AppDirScope app;
    // The PDT terminal: the only model whose file keeps the analog systems.
    ConfigScope config{RadioChoice{u"ZN395Q", 4}};
    ScriptedPrompts prompts;
    // Null until Open runs; Box, List, Enabled and SelectTab all look inside it, so they need an
    // open page.
    std::unique_ptr<F> page;

    void SetUp() override
    {
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        g_nSignalRegion = 4;
        // Tests that compare the whole revert list rely on starting with no channels but those
        // they put there.
        config.ClearChannels();
    }
    void TearDown() override
    {
        // The page goes while the configuration and prompts it was opened with still exist.
        page.reset();
    }

    CMachineData& md() { return *g_pMachineData; }
    // Returns a reference into the model, so a test's assignment changes the record itself: Sys(2)
    // is m_AnalogEmergency[1].
    A& Sys(int n) { return md().m_AnalogEmergency[n - 1]; }
    // Starts from the new-system values and then overrides only type and mode, so the other fields
    // hold their defaults. The returned record lets a caller set one more field in the same
    // statement.
    A& InUse(int n, int alarmType, int mode)
    {
        NewAnalogEmergency(Sys(n), n - 1);
        Sys(n).alarmType = static_cast<std::uint8_t>(alarmType);
        Sys(n).alarmMode = static_cast<std::uint8_t>(mode);
        return Sys(n);
    }
    // Prepare the records first, as InitialUpdate shows system 1. The assignment builds the new
    // page before it destroys an older one, so a test that opens twice resets page in between.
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
    bool Enabled(int id) { return Form::Ctl<QWidget>(page.get(), id)->isEnabled(); }
    // Takes the tab's place from 0, so system 2 is tab 1. A failed ASSERT here leaves only this
    // helper; the calling test runs on.
    void SelectTab(int tab) { ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(tab)); }
    // Collects the item data rather than the texts, so comparisons don't depend on the language.
    std::vector<int> Data(int id)
    {
        std::vector<int> data;
        for (int i = 0; i < List(id)->count(); ++i)
            data.push_back(List(id)->itemData(i).toInt());
        return data;
    }
    // Selects by item data, not by position. Qt signals a change only when the index differs, so
    // choosing the type already shown does not run the change handling again.
    void SelectType(int data) { List(F::kIdAlarmType)->setCurrentIndex(List(F::kIdAlarmType)->findData(data)); }
    void Enter(int id, const QString& text)
    {
        Box(id)->setText(text);
        // setText alone never emits editingFinished, so the signal is sent by hand to stand for
        // the user leaving the box.
        emit Box(id)->editingFinished();
    }
};

// Item data of the mode list for alarm type 2; kShort is what the other types get.
const std::vector<int> kFull = {0, 1, 2, 3, 4, 5, 6, 7};
const std::vector<int> kShort = {0, 1, 2};

TEST_F(EmerAnaTest, ModeListIsFullOnlyForAlarmTypeTwo)
{
    InUse(2, 3, 5);  // a mode the short list lacks
    Open();
    // The default system 1: alarm type 2, the full list, entry 0.
    EXPECT_EQ(List(F::kIdAlarmType)->currentData().toInt(), 2);
    EXPECT_EQ(Data(F::kIdAlarmMode), kFull);
    EXPECT_EQ(List(F::kIdAlarmMode)->currentIndex(), 0);
    EXPECT_EQ(page->Pager()->Tabs()->tabText(0), "Te 1");
    EXPECT_EQ(page->Pager()->Tabs()->tabText(7), "Te 8");

    SelectTab(1);
    EXPECT_EQ(Data(F::kIdAlarmMode), kShort);
    EXPECT_EQ(List(F::kIdAlarmMode)->currentIndex(), 0);
    // System 2 is last on screen here, so its stored mode must already be settled before
    // PageDeactivated, which finds system 1 shown.
    SelectTab(0);
    page->PageDeactivated();
    EXPECT_EQ(Sys(2).alarmMode, 0);  // written back as the entry shown
    EXPECT_EQ(Data(F::kIdAlarmMode), kFull);
}

// A mode the list of its system's type lacks shows the first entry and is
// written as it at the next store, whichever list the system shown before
// had (the full or the short one).
TEST_F(EmerAnaTest, AModeItsListLacksIsWrittenAsTheFirstEntryAfterEitherList)
{
    // Type 2 leaves the full list behind and must have it rebuilt for system 2; type 3 leaves the
    // short list, which already fits.
    for (int typeBefore : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "system 1 of alarm type " << typeBefore);
        InUse(1, typeBefore, 1);
        InUse(2, 3, 5);  // a mode the short list lacks
        Open();
        SelectTab(1);
        EXPECT_EQ(Data(F::kIdAlarmMode), kShort);
        EXPECT_EQ(List(F::kIdAlarmMode)->currentIndex(), 0);
        // System 2 is still the one shown, so this store is what turns its mode 5 into 0.
        page->PageDeactivated();
        EXPECT_EQ(Sys(2).alarmMode, 0);
        // Mode 1 is in both lists, so system 1 must come through unchanged.
        EXPECT_EQ(Sys(1).alarmMode, 1);
        page.reset();
    }
}

TEST_F(EmerAnaTest, AlarmTypeChangesRebuildTheModeListAndTheEnabling)
{
    Open();
    // The controls that alarm type 1 switches off; the name and the alarm type stay editable, or
    // the user could not choose another type.
    const int later[] = {F::kIdRevert, F::kIdAlarmMode, F::kIdCountC, F::kIdSecondsA, F::kIdSecondsB,
                         F::kIdCountA, F::kIdCountB,    F::kIdChoiceA, F::kIdChoiceB,  F::kIdOptionA};
    struct Case
    {
        int type;
        int modeBefore;
        std::vector<int> list;
        int modeAfter;
        bool on;
    };
    // Mode 4 is missing from the short list, so type 3 falls back to entry 0. Mode 2 is in both
    // lists, so type 1 keeps it although its fields go off.
    const Case cases[] = {
        {2, 4, kFull, 4, true},   {3, 4, kShort, 0, true}, {2, 1, kFull, 1, true},
        {1, 2, kShort, 2, false}, {4, 5, kShort, 0, true}, {2, 6, kFull, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.modeBefore);
        // Going back to type 2 first brings the full list, without which modes 3 to 6 could not be
        // selected as the starting point.
        SelectType(2);
        List(F::kIdAlarmMode)->setCurrentIndex(c.modeBefore);
        SelectType(c.type);
        EXPECT_EQ(Data(F::kIdAlarmMode), c.list);
        EXPECT_EQ(List(F::kIdAlarmMode)->currentIndex(), c.modeAfter);
        for (int id : later)
            if (!c.on)
                EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_TRUE(Enabled(F::kIdName));
        EXPECT_TRUE(Enabled(F::kIdAlarmType));
        // With the fields on, only these two are certain; the counts and seconds also depend on
        // the mode, which is checked further down.
        if (c.on) {
            EXPECT_TRUE(Enabled(F::kIdRevert));
            EXPECT_TRUE(Enabled(F::kIdAlarmMode));
        }
    }
    // Mode rule with alarm type 2: 4 edits the repeat count and the seconds,
    // 1 the counts.
    SelectType(2);
    // The flag tells whether count C and both seconds are editable; counts A and B must be the
    // exact opposite.
    for (const auto& [mode, seconds] : {std::pair{4, true}, std::pair{1, false}, std::pair{2, true},
                                        std::pair{6, true}, std::pair{7, false}, std::pair{0, false}}) {
        SCOPED_TRACE(mode);
        List(F::kIdAlarmMode)->setCurrentIndex(mode);
        EXPECT_EQ(Enabled(F::kIdCountC), seconds);
        EXPECT_EQ(Enabled(F::kIdSecondsA), seconds);
        EXPECT_EQ(Enabled(F::kIdSecondsB), seconds);
        EXPECT_EQ(Enabled(F::kIdCountA), !seconds);
        EXPECT_EQ(Enabled(F::kIdCountB), !seconds);
    }
    // Showing a system of alarm type 1 disables the fields whatever its mode.
    InUse(3, 1, 4);
    // The record was changed behind the open page, and the tab switch is what reads it.
    SelectTab(2);
    for (int id : later)
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(EmerAnaTest, RepeatCountUnlimitedStoresZero)
{
    A& s = Sys(1);
    // Mode 2 is one of those that enable the repeat count.
    s.alarmMode = 2;
    s.countC = 0;
    Open();
    EXPECT_EQ(Box(F::kIdCountC)->text(), Lang(TextId::AccCountUnlimited));
    // Storing without an edit must turn the "unlimited" text back into 0, not fail to read it as a
    // number.
    page->PageDeactivated();
    EXPECT_EQ(s.countC, 0);
    struct Case
    {
        QString typed;
        int stored;
    };
    // 255 is kept as typed, while "0", the non-number "x" and the "unlimited" text all end as 0.
    for (const Case& c : {Case{"255", 255}, Case{"7", 7}, Case{"0", 0}, Case{"x", 0},
                          Case{Lang(TextId::AccCountUnlimited), 0}}) {
        SCOPED_TRACE(c.typed.toStdString());
        Enter(F::kIdCountC, c.typed);
        page->PageDeactivated();
        EXPECT_EQ(s.countC, c.stored);
    }
}

TEST_F(EmerAnaTest, AlarmTypeZeroSwitchesOffButNeverTheLastSystem)
{
    Open();
    // Type 3 differs from the initial type 2, so the check after the refusal proves that the
    // previous choice returns and not a default.
    SelectType(3);
    SelectType(0);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Lang(TextId::PhoneLastInUse)});
    EXPECT_EQ(List(F::kIdAlarmType)->currentData().toInt(), 3);
    EXPECT_TRUE(page->Pager()->InUseCheck()->isChecked());
    EXPECT_EQ(Sys(1).unusedFlag, 0);

    // With system 2 in use too, type 0 on system 2 switches it off and
    // clears the analog channels naming 32 + 2.
    InUse(2, 2, 0);
    CHANNEL_DATA& a1 = config.PutAnalog(1, u"A1");
    CHANNEL_DATA& a2 = config.PutAnalog(2, u"A2");
    CHANNEL_DATA& d3 = config.PutDigital(3, u"D3");
    // Analog channels name these systems as 32 plus the number, so 34 is system 2, while a plain 2
    // must not be taken for it.
    a1.emergencySystem = 34;
    a2.emergencySystem = 2;  // an MDC1200 system
    // The same value on a digital channel has another meaning and must survive the clearing.
    d3.emergencySystem = 34;
    SelectTab(1);
    // Drops the refusal message from above, so the empty check covers only this switch-off.
    prompts.Clear();
    SelectType(0);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_FALSE(page->Pager()->InUseCheck()->isChecked());
    EXPECT_FALSE(page->Pager()->Tabs()->IsTabEnabled(1));
    // Looks at every byte of the record, so a field left out of the wipe shows up.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&Sys(2));
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(A), [](unsigned char b) { return b == 0xFF; }));
    EXPECT_EQ(a1.emergencySystem, 0);
    EXPECT_EQ(a2.emergencySystem, 2);
    EXPECT_EQ(d3.emergencySystem, 34);

    // The box switches on with the new-system values; off clears too.
    page->Pager()->InUseCheck()->click();
    A expected;
    NewAnalogEmergency(expected, 1);
    EXPECT_EQ(std::memcmp(&Sys(2), &expected, sizeof expected), 0);
    EXPECT_EQ(Data(F::kIdAlarmMode), kFull);
    // The first switch-off cleared this reference, so it is set again to show that the box clears
    // it as well.
    a1.emergencySystem = 34;
    page->Pager()->InUseCheck()->click();
    EXPECT_EQ(Sys(2).unusedFlag, 0xFF);
    EXPECT_EQ(a1.emergencySystem, 0);
}

TEST_F(EmerAnaTest, DeletingTheRevertChannelClearsItAndReloadsThePage)
{
    config.PutAnalog(1, u"A1");
    config.PutAnalog(4, u"A4");
    config.PutDigital(6, u"D6");
    InUse(2, 2, 0).revertChannel = 4;
    InUse(3, 2, 0).revertChannel = 1;
    Sys(5).revertChannel = 4;  // not in use: untouched
    Open();
    QStringList entries;
    for (int i = 0; i < List(F::kIdRevert)->count(); ++i)
        entries << List(F::kIdRevert)->itemText(i);
    // The "none" entry comes first, then the analog channels; the digital D6 is not offered.
    EXPECT_EQ(entries, (QStringList{Lang(TextId::TelemetryChannelNone), "A1", "A4"}));
    SelectTab(1);
    EXPECT_EQ(List(F::kIdRevert)->currentData().toInt(), 4);

    // DeleteChannel alters the model and returns what changed; passing that on is what makes the
    // open page reload.
    NotifyModelChanges(ChannelRefs::DeleteChannel(md(), ChannelTable::Kind::Analog, 4).changed);
    EXPECT_EQ(Sys(2).revertChannel, 0);
    EXPECT_EQ(Sys(3).revertChannel, 1);
    EXPECT_EQ(Sys(5).revertChannel, 4);
    // "None" and A1 remain.
    EXPECT_EQ(List(F::kIdRevert)->count(), 2);
    EXPECT_EQ(List(F::kIdRevert)->currentData().toInt(), 0);
    // A store after the reload must not write the deleted channel 4 back from the controls.
    page->PageDeactivated();
    EXPECT_EQ(Sys(2).revertChannel, 0);

    // Without the page open the table is cleared all the same.
    page.reset();
    InUse(4, 2, 0).revertChannel = 1;
    // Called directly, with no page and no notification: both systems that name channel 1 lose it.
    ChannelRefs::RemoveAnalogChannelReferences(md(), 1);
    EXPECT_EQ(Sys(3).revertChannel, 0);
    EXPECT_EQ(Sys(4).revertChannel, 0);
}

TEST_F(EmerAnaTest, HiddenFieldsPassThrough)
{
    A& s = Sys(1);
    s.pttId = 4321;
    s.countA = 3;
    s.countB = 255;
    s.optionG = 1;
    s.telegram = 9;
    s.choiceA = 1;
    s.choiceB = 2;
    // Taken before the page opens, so the byte comparison at the end covers showing as well as
    // storing.
    const A before = s;
    Open();
    EXPECT_FALSE(Box(F::kIdPttId)->isVisibleTo(page.get()));
    EXPECT_EQ(Box(F::kIdPttId)->text(), "4321");
    EXPECT_TRUE(Box(F::kIdName)->isVisibleTo(page.get()));
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
}

} // namespace

namespace {

// The rules behind both pages, without widgets.
// A ZN395Q file the program wrote: its systems load with every field the
// page shows, so a visit without an edit leaves the file unmodified.
TEST_F(EmerAnaTest, AVisitToALoadedFileChangesNothing)
{
    // A second configuration for this test alone; the expectations read zn.md(), not the fixture's
    // config.
    ConfigScope zn{RadioChoice{u"ZN395Q"}};
    TempDir dir;
    const std::u16string path = (dir.Path() / "zn395q.dat").u16string();
    // Saving and loading again makes the records come from a file instead of from the new-system
    // values.
    ASSERT_TRUE(zn.md().SaveFile(path));
    ASSERT_TRUE(zn.md().LoadFile(path));
    EXPECT_EQ(zn.md().m_AnalogEmergency[0].choiceA, 0);
    A before[32];
    std::memcpy(before, zn.md().m_AnalogEmergency, sizeof before);
    // Reset after the load, so only the visit itself can set the flag.
    g_bConfigModified = false;
    Open();
    page->PageActivated();
    QApplication::processEvents();
    page->PageDeactivated();
    page->PageClosing();
    // zn is a local and ends before TearDown runs, so the page has to be gone by then.
    page.reset();
    EXPECT_EQ(std::memcmp(before, zn.md().m_AnalogEmergency, sizeof before), 0);
    EXPECT_FALSE(g_bConfigModified);
}

TEST(AnalogEmergencyRulesTest, IdentityModeListsAndAlarmTypeChanges)
{
    namespace R = AnalogEmergencyRules;
    // Input without a usable value becomes 001, anything above EEE is cut to EEE, and of longer
    // input the last three digits count: 12345 gives 345.
    const std::pair<QString, QString> identities[] = {
        {"1", "001"}, {"", "001"}, {"0", "001"}, {"abc", "ABC"}, {"EEE", "EEE"},
        {"EEF", "EEE"}, {"FFF", "EEE"}, {"12345", "345"}, {"zz", "001"},
    };
    for (const auto& [typed, shown] : identities)
        EXPECT_EQ(R::NormalizeMdcPttId(typed), shown) << typed.toStdString();
    EXPECT_EQ(R::MdcPttIdText(0x0ABC), "ABC");
    // Only the low three hex digits are shown, so 0x1234 reads 234.
    EXPECT_EQ(R::MdcPttIdText(0x1234), "234");
    EXPECT_EQ(R::MdcPttIdValue("EEE"), 0xEEE);

    EXPECT_EQ(R::AnalogModeList(8, true), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(R::AnalogModeList(8, false), (std::vector<int>{0, 1, 2}));
    // The short form leaves out modes 3 to 7 only, so with ten modes 8 and 9 stay.
    EXPECT_EQ(R::AnalogModeList(10, false), (std::vector<int>{0, 1, 2, 8, 9}));

    struct Case
    {
        int type;
        int mode;
        bool off;
        bool full;
        int modeAfter;
        bool on;
    };
    // Type 1 alone turns the fields off and type 2 alone has the full list; mode 5 under type 1
    // falls back to 0.
    const Case cases[] = {
        {0, 4, true, true, 4, true},  {1, 2, false, false, 2, false}, {1, 5, false, false, 0, false},
        {2, 6, false, true, 6, true}, {3, 3, false, false, 0, true},  {7, 1, false, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.mode);
        const R::ALARM_TYPE_CHANGE change = R::AnalogAlarmTypeChange(c.type, c.mode);
        EXPECT_EQ(change.switchOff, c.off);
        // Once the system is switched off, the list, mode and enabling results are not checked.
        if (c.off)
            continue;
        EXPECT_EQ(change.fullList, c.full);
        EXPECT_EQ(change.modeIndex, c.modeAfter);
        EXPECT_EQ(change.fieldsOn, c.on);
    }
    // The two possible outcomes: either counts A and B are editable, or count C with both seconds.
    const R::NUMBER_ENABLES counts{.countA = true, .countB = true, .countC = false, .secondsA = false, .secondsB = false};
    const R::NUMBER_ENABLES seconds{.countA = false, .countB = false, .countC = true, .secondsA = true, .secondsB = true};
    for (int mode : {0, 1, 3, 4})
        EXPECT_EQ(R::MdcModeRule(mode), counts) << mode;
    EXPECT_EQ(R::MdcModeRule(2), seconds);
    // Here modes 2 to 6 use the seconds, whereas the MDC rule above does so for mode 2 alone.
    for (int mode : {2, 3, 4, 5, 6})
        EXPECT_EQ(R::AnalogModeRule(mode), seconds) << mode;
    for (int mode : {0, 1, 7})
        EXPECT_EQ(R::AnalogModeRule(mode), counts) << mode;
}

} // namespace
