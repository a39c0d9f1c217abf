// The MDC1200 emergency systems page driven through its tabs, in-use box
// and controls: the alarm type list, the signal choice by model, the
// identity field, the mode rule, switching systems on and off with the
// analog channels that name them, and the reload the channel cascade runs.
#include "pages/channels/EditorFixture.h"

#include "common/TextIdsPageBase.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/base/FormHelpers.h"
#include "model/ChannelRefs.h"
#include "model/ModelChanges.h"
#include "pages/signalling/AnalogEmergencyRules.h"
#include "pages/signalling/EmerMDCFrm.h"
#include "shell/MainFrame.h"
#include "support/ModelSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>

using namespace channel_test;
using namespace editor_test;

namespace {

using F = CEmerMDCFrm;
using E = EMERGENCY_SYSTEM_DATA;
namespace Rules = AnalogEmergencyRules;

class EmerMdcTest : public ::testing::Test
{
protected:
    ConfigGlobalsGuard globals;
    AppDirScope app;
    ConfigScope config;
    ScriptedPrompts prompts;
    std::unique_ptr<F> page;

    void SetUp() override
    {
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        g_nSignalRegion = 4;
        g_strRadioModel = u"QV465";
        config.ClearChannels();
    }
    void TearDown() override
    {
        page.reset();
    }

    CMachineData& md() { return *g_pMachineData; }
    E& Sys(int n) { return md().m_MdcEmergency[n - 1]; }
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
    void ClickInUse() { page->Pager()->InUseCheck()->click(); }
    void SelectTab(int tab) { ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(tab)); }
    // Leaves a text in an edit as the user does: typed, then the focus moves.
    void Enter(int id, const QString& text)
    {
        QLineEdit* edit = Box(id);
        edit->setText(text);
        emit edit->editingFinished();
    }
};

TEST_F(EmerMdcTest, AlarmTypesStartAtTwoAndSignalChoiceFollowsTheModel)
{
    Sys(1).choiceA = 1;
    struct Case
    {
        const char16_t* model;
        bool shown;
    };
    for (const Case& c : {Case{u"QL665", true}, Case{u"QV465", false}}) {
        SCOPED_TRACE(QString::fromUtf16(c.model).toStdString());
        g_strRadioModel = c.model;
        Open();
        QComboBox* types = List(F::kIdAlarmType);
        ASSERT_GT(types->count(), 0);
        EXPECT_EQ(types->itemData(0).toInt(), 2);
        EXPECT_EQ(types->findData(0), -1);
        EXPECT_EQ(types->findData(1), -1);
        EXPECT_EQ(List(F::kIdChoiceA)->isVisibleTo(page.get()), c.shown);
        EXPECT_EQ(List(F::kIdChoiceA)->count(), 2);
        // Shown or not, the stored choice goes back unchanged.
        EXPECT_EQ(List(F::kIdChoiceA)->currentData().toInt(), 1);
        page->PageDeactivated();
        EXPECT_EQ(Sys(1).choiceA, 1);
    }
}

TEST_F(EmerMdcTest, IdentityIsThreeHexDigitsFromOneToEEE)
{
    Open();
    EXPECT_EQ(Box(F::kIdPttId)->text(), "001");
    struct Case
    {
        QString typed;
        QString shown;
        int stored;
    };
    const Case cases[] = {
        {"1", "001", 1}, {"", "001", 1}, {"ABC", "ABC", 0xABC}, {"abc", "ABC", 0xABC},
        {"F00", "EEE", 0xEEE}, {"000", "001", 1}, {"0A", "00A", 0xA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Enter(F::kIdPttId, c.typed);
        EXPECT_EQ(Box(F::kIdPttId)->text(), c.shown);
        page->PageDeactivated();
        EXPECT_EQ(Sys(1).pttId, c.stored);
    }
    // Typing: hexadecimal digits only, upper-cased, never above EEE.
    QLineEdit* edit = Box(F::kIdPttId);
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, "xeg");
    EXPECT_EQ(edit->text(), "E");
    QTest::keyClicks(edit, "e");
    EXPECT_EQ(edit->text(), "EE");
    QTest::keyClicks(edit, "F");  // EEF lies above EEE
    EXPECT_EQ(edit->text(), "EE");
    QTest::keyClicks(edit, "d");
    EXPECT_EQ(edit->text(), "EED");
    // A stored identity shows as its last three hexadecimal digits.
    Sys(1).pttId = 0x2A5;
    page->ReloadCurrentSystem();
    EXPECT_EQ(Box(F::kIdPttId)->text(), "2A5");
}

TEST_F(EmerMdcTest, ModeRuleDecidesWhichNumbersAreEditable)
{
    Open();
    struct Case
    {
        int mode;
        bool counts;  // countA and countB; the others the opposite
    };
    for (const Case& c : {Case{0, true}, Case{2, false}, Case{1, true}, Case{3, true}}) {
        SCOPED_TRACE(c.mode);
        List(F::kIdAlarmMode)->setCurrentIndex(c.mode);
        // A change of the alarm type runs the mode rule too.
        List(F::kIdAlarmType)->setCurrentIndex(1);
        EXPECT_EQ(Enabled(F::kIdCountA), c.counts);
        EXPECT_EQ(Enabled(F::kIdCountB), c.counts);
        EXPECT_EQ(Enabled(F::kIdSecondsB), !c.counts);
        EXPECT_EQ(Enabled(F::kIdCountC), !c.counts);
        EXPECT_EQ(Enabled(F::kIdSecondsA), !c.counts);
        List(F::kIdAlarmType)->setCurrentIndex(0);
        EXPECT_EQ(Enabled(F::kIdCountA), c.counts);
    }
    page->PageDeactivated();
    EXPECT_EQ(Sys(1).alarmMode, 3);
}

TEST_F(EmerMdcTest, SwitchingOnAndOffKeepsOneSystemAndClearsChannels)
{
    Open();
    // The only system in use stays.
    ClickInUse();
    EXPECT_TRUE(page->Pager()->InUseCheck()->isChecked());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Lang(TextId::PhoneLastInUse)});
    EXPECT_EQ(Sys(1).unusedFlag, 0);

    // System 3 switched on gets the new-system values at once.
    CHANNEL_DATA& a1 = config.PutAnalog(1, u"A1");
    CHANNEL_DATA& a2 = config.PutAnalog(2, u"A2");
    CHANNEL_DATA& d3 = config.PutDigital(3, u"D3");
    a1.emergencySystem = 3;
    a2.emergencySystem = 4;
    d3.emergencySystem = 3;
    SelectTab(2);
    EXPECT_FALSE(page->Pager()->InUseCheck()->isChecked());
    ClickInUse();
    E expected;
    NewMdcEmergency(expected, 2);
    EXPECT_EQ(std::memcmp(&Sys(3), &expected, sizeof expected), 0);
    EXPECT_EQ(Sys(3).optionJ, 0xFF);
    EXPECT_TRUE(page->Pager()->Tabs()->IsTabEnabled(2));

    // Off: the record empties and analog channels naming 3 lose it.
    prompts.Clear();
    ClickInUse();
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(Sys(3).unusedFlag, 0xFF);
    EXPECT_EQ(a1.emergencySystem, 0);
    EXPECT_EQ(a2.emergencySystem, 4);
    EXPECT_EQ(d3.emergencySystem, 3);  // digital channels name digital systems
    EXPECT_FALSE(page->Pager()->Tabs()->IsTabEnabled(2));

    // In the 5-tone set analog channels name 5-tone systems: untouched.
    ClickInUse();
    a1.emergencySystem = 3;
    g_nSignalRegion = 2;
    ClickInUse();
    EXPECT_EQ(a1.emergencySystem, 3);
}

TEST_F(EmerMdcTest, DeletingTheRevertChannelShowsNoneAtOnce)
{
    config.PutAnalog(1, u"A1");
    config.PutAnalog(5, u"A5");
    NewMdcEmergency(Sys(3), 2);
    Sys(3).revertChannel = 5;
    Open();
    SelectTab(2);
    EXPECT_EQ(List(F::kIdRevert)->currentData().toInt(), 5);
    QStringList entries;
    for (int i = 0; i < List(F::kIdRevert)->count(); ++i)
        entries << List(F::kIdRevert)->itemText(i);
    EXPECT_EQ(entries, (QStringList{Lang(TextId::TelemetryChannelNone), "A1", "A5"}));

    // The channel list page frees channel 5 and runs the cascade.
    NotifyModelChanges(ChannelRefs::DeleteChannel(md(), ChannelTable::Kind::Analog, 5).changed);
    EXPECT_EQ(Sys(3).revertChannel, 0);
    EXPECT_EQ(List(F::kIdRevert)->count(), 2);
    EXPECT_EQ(List(F::kIdRevert)->currentText(), Lang(TextId::TelemetryChannelNone));
    page->PageDeactivated();
    EXPECT_EQ(Sys(3).revertChannel, 0);
}

TEST_F(EmerMdcTest, HiddenFieldsPassThroughAndCountBKeepsUnlimited)
{
    E& s = Sys(1);
    s.optionA = 1;
    s.optionC = 1;
    s.optionF = 1;
    s.pttIdFlag = 1;
    s.telegram = 17;
    s.choiceB = 2;
    s.countB = 255;
    s.optionJ = 0x5A;
    std::copy_n(u"Hidden", 7, s.name);
    const E before = s;
    Open();
    EXPECT_EQ(Box(F::kIdCountB)->text(), Lang(TextId::AccCountUnlimited));
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
    EXPECT_FALSE(Box(F::kIdName)->isVisibleTo(page.get()));
    EXPECT_TRUE(Box(F::kIdCountB)->isVisibleTo(page.get()));
    Enter(F::kIdCountB, "7");
    page->PageDeactivated();
    EXPECT_EQ(s.countB, 7);
}

// A count left with a number outside 1..15 (or no number) is stored as
// unlimited, and the box shows so at once: it never shows a count that the
// record does not hold.
TEST_F(EmerMdcTest, ACountBOutsideItsRangeShowsTheUnlimitedItIsStoredAs)
{
    Sys(1).countB = 3;
    Open();
    ASSERT_TRUE(Enabled(F::kIdCountB));
    for (const char* typed : {"78", "0", "16"}) {
        SCOPED_TRACE(typed);
        Enter(F::kIdCountB, QString::fromLatin1(typed));
        EXPECT_EQ(Box(F::kIdCountB)->text(), Lang(TextId::AccCountUnlimited));
        page->PageDeactivated();
        EXPECT_EQ(Sys(1).countB, 255);
        Enter(F::kIdCountB, QStringLiteral("12"));
        EXPECT_EQ(Box(F::kIdCountB)->text(), QStringLiteral("12"));
        page->PageDeactivated();
        EXPECT_EQ(Sys(1).countB, 12);
    }
}

} // namespace
