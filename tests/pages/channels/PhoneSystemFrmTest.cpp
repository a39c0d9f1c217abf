// The phone systems page driven through its tabs, paging controls, in-use
// check and boxes.
#include "EditorFixture.h"
#include "common/PageCommandIds.h"

#include "common/TextIdsPageBase.h"
#include "common/controls/SubTabCtrl.h"
#include "model/ModelChanges.h"
#include "pages/PageCatalog.h"
#include "pages/channels/PhoneSystemFrm.h"
#include "shell/PageRegistry.h"

#include <QApplication>
#include <QPushButton>

#include <cstring>

using namespace channel_test;
using namespace editor_test;

namespace {

// Drives the phone systems page through its real controls and compares the boxes with the stored
// records. SetUp loads the default systems and shows the page; the tests then work the pager, the
// in-use check and the edit boxes. An edit reaches its record when the page leaves that system, by
// a tab change or by deactivation, so a test must cause one of these before it reads the record.
// The shared modified flag tells whether the page changed anything.
class PhoneSystemFrmTest : public ::testing::Test
{
protected:
    AppDirScope app;
    ConfigScope config;
    ScriptedPrompts prompts;
    // Declared last, so it is destroyed first, while the configuration and the prompts still
    // exist.
    std::unique_ptr<CPhoneSystemFrm> page;

    void SetUp() override
    {
        g_pMachineData->SetDefaultPhoneSystems();
        // Cleared after the defaults are written, so a set flag later comes from the page under
        // test.
        g_bConfigModified = false;
        page = std::make_unique<CPhoneSystemFrm>();
        page->InitialUpdate();
        page->show();
    }

    // Takes the system number as shown to the user, from 1, and returns the live record, not a
    // copy.
    PHONE_SYSTEM_DATA& Sys(int n) { return g_pMachineData->m_PhoneSystems[n - 1]; }
    QLineEdit* Box(int id) { return page->Ctl<QLineEdit>(id); }
    CRecordPager& Pager() { return *page->Pager(); }

    std::vector<QString> Boxes()
    {
        std::vector<QString> v;
        // This order fixes the order of every expected list below: gateway, the two dial strings,
        // then the times, with the pause time last.
        for (int id : {3796, 1192, 1193, 3800, 1188, 3803, 1190})
            v.push_back(Box(id)->text());
        return v;
    }
};

TEST_F(PhoneSystemFrmTest, NewConfigurationShowsSystemOne)
{
    // System 1 has default times of its own: 600, 120 and 2400, where a system switched on later
    // starts with 500, 100 and 2000.
    EXPECT_EQ(Boxes(), (std::vector<QString>{"999", "*", "*9", "600", "300", "120", "2400"}));
    EXPECT_TRUE(Pager().InUseCheck()->isChecked());
    // The phone systems page has no close on Escape.
    EXPECT_FALSE(Pager().ClosesOnEscape());
    EXPECT_EQ(Pager().Tabs()->objectName(), "1006");
    EXPECT_TRUE(Pager().Tabs()->IsTabEnabled(0));
    // A tab is enabled only while its system is in use, and at first that is system 1 alone.
    for (int t = 1; t < 8; ++t)
        EXPECT_FALSE(Pager().Tabs()->IsTabEnabled(t)) << t;
    EXPECT_EQ(Pager().Tabs()->tabText(7), "Sys 8");
    EXPECT_FALSE(Pager().FirstButton()->isEnabled());
    EXPECT_FALSE(Pager().PreviousButton()->isEnabled());
    EXPECT_TRUE(Pager().NextButton()->isEnabled());
    EXPECT_TRUE(Pager().LastButton()->isEnabled());
}

TEST_F(PhoneSystemFrmTest, SwitchingOnAndOffAndTheChannelsThatUseIt)
{
    config.ClearChannels();
    CHANNEL_DATA& user = config.PutDigital(5, u"User", 150.0, 150.0);
    CHANNEL_DATA& other = config.PutDigital(6, u"Other", 150.0, 150.0);

    // A tab that is not enabled can still be selected; otherwise an unused system could never be
    // reached to switch it on.
    ASSERT_TRUE(Pager().Tabs()->SelectTab(2));
    EXPECT_FALSE(Pager().InUseCheck()->isChecked());
    EXPECT_FALSE(Box(3796)->isEnabled());
    EXPECT_EQ(Box(3796)->text(), "");

    Pager().InUseCheck()->click();
    EXPECT_EQ(Boxes(), (std::vector<QString>{"999", "*", "*9", "500", "300", "100", "2000"}));
    EXPECT_TRUE(Box(1192)->isEnabled());
    EXPECT_EQ(Sys(3).slotState, 0);
    EXPECT_EQ(Sys(3).systemNumber, 3);
    EXPECT_EQ(Sys(3).gatewayId, 999);
    EXPECT_EQ(Sys(3).initialDelayMs, 500);
    EXPECT_EQ(Sys(3).transmissionIntervalMs, 100);
    EXPECT_EQ(Sys(3).pauseTimeMs, 2000);
    EXPECT_EQ(Sys(3).breakCode[0], u'*');
    EXPECT_EQ(Sys(3).breakCode[1], u'9');
    // The break code ends with a zero after its two characters, although a free record is all FF.
    EXPECT_EQ(Sys(3).breakCode[2], 0);
    EXPECT_TRUE(Pager().Tabs()->IsTabEnabled(2));

    // Only the channel on the system being switched off may fall back to 0; the one on system 1
    // must keep its value.
    user.phoneSystem = 3;
    other.phoneSystem = 1;
    // The channel pages are told of the channels the switch-off changed.
    int channelNotes = 0;
    const auto watch = CModelChanges::Instance().Subscribe(&channelNotes, {ModelTable::DigitalChannels},
                                                           [&channelNotes](TableSet) { ++channelNotes; });
    Pager().InUseCheck()->click();
    EXPECT_TRUE(AllFF(Sys(3)));
    EXPECT_EQ(user.phoneSystem, 0);
    EXPECT_EQ(other.phoneSystem, 1);
    // One click gives one notification for the digital channel table.
    EXPECT_EQ(channelNotes, 1);
    EXPECT_EQ(Box(3796)->text(), "");
    EXPECT_FALSE(Pager().Tabs()->IsTabEnabled(2));
    // System 1 is still in use, so switching system 3 off raises no message.
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(PhoneSystemFrmTest, TheLastSystemInUseStays)
{
    config.ClearChannels();
    CHANNEL_DATA& user = config.PutDigital(5, u"User", 150.0, 150.0);
    user.phoneSystem = 1;
    // A copy, not a reference, so the comparison after the refused click can show a change.
    const PHONE_SYSTEM_DATA before = Sys(1);
    Pager().InUseCheck()->click();
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts().front(), Lang(TextId::PhoneLastInUse));
    // The click unchecks the box first, so the page has to check it again when it refuses.
    EXPECT_TRUE(Pager().InUseCheck()->isChecked());
    EXPECT_EQ(std::memcmp(&before, &Sys(1), sizeof before), 0);
    EXPECT_EQ(user.phoneSystem, 1);
    EXPECT_TRUE(Box(3796)->isEnabled());
}

TEST_F(PhoneSystemFrmTest, DialStringsRefuseLettersAndANinthCharacter)
{
    QLineEdit* visit = Box(1192);
    visit->clear();
    visit->setFocus();
    // The letter is dropped, which leaves nine characters, "12#4*6789"; the field holds eight, so
    // the final 9 is refused.
    QTest::keyClicks(visit, "12a#4*6789");
    EXPECT_EQ(visit->text(), "12#4*678");
}

TEST_F(PhoneSystemFrmTest, GoToAndPaging)
{
    QLineEdit* go = Pager().GoToEdit();
    struct Case { const char* typed; int first; int current; };
    // The rows run in order on one page. "12" goes to index 11, in the group of eight that starts
    // at 8, on tab 11 % 8 = 3. The rows "0" and "17" are outside 1 to 16 and must leave that
    // position as it was.
    const Case cases[] = {{"12", 8, 11}, {"0", 8, 11}, {"17", 8, 11}, {"3", 0, 2}, {"16", 8, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        go->setFocus();
        go->setText(c.typed);
        QTest::keyClick(go, Qt::Key_Return);
        EXPECT_EQ(Pager().FirstShown(), c.first);
        EXPECT_EQ(Pager().Current(), c.current);
        EXPECT_EQ(Pager().Tabs()->currentIndex(), c.current % 8);
    }
    EXPECT_EQ(Pager().Tabs()->tabText(0), "Sys 9");
    EXPECT_FALSE(Pager().NextButton()->isEnabled());
    EXPECT_FALSE(Pager().LastButton()->isEnabled());
    EXPECT_TRUE(Pager().FirstButton()->isEnabled());
    // Previous moves back a whole group and selects its first system, so index 15 leads to 0, not
    // to 14 or 7.
    QTest::mouseClick(Pager().PreviousButton(), Qt::LeftButton);
    EXPECT_EQ(Pager().FirstShown(), 0);
    EXPECT_EQ(Pager().Current(), 0);
    EXPECT_EQ(Box(3796)->text(), "999");
}

TEST_F(PhoneSystemFrmTest, EditsAreStoredWhenTheTabChangesAndSetTheFlag)
{
    QLineEdit* gateway = Box(3796);
    gateway->setText("77");
    // The tab change stores system 1 before system 2 is shown.
    ASSERT_TRUE(Pager().Tabs()->SelectTab(1));
    EXPECT_EQ(Sys(1).gatewayId, 77);
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(PhoneSystemFrmTest, DeactivationStoresTheShownSystem)
{
    Box(1190)->setText("1800");
    // Here no tab changes: deactivation alone must store the system on show.
    page->PageDeactivated();
    EXPECT_EQ(Sys(1).pauseTimeMs, 1800);
}

TEST_F(PhoneSystemFrmTest, RegisteredWithThePageRegistry)
{
    // The page must be registered before the registry can find it by class name or by command id.
    CPageRegistry::Instance().Register(kChannelPageLibrary);
    EXPECT_TRUE(CPageRegistry::Instance().IsRegistered("CPhoneSystemFrm"));
    EXPECT_EQ(CPageRegistry::Instance().Lookup(ID_PAGE_PHONE_SYSTEMS).slotKey, "CPhoneSystemFrm");
}

TEST_F(PhoneSystemFrmTest, NoChangeLeavesTheFlagClear)
{
    // Both tab changes pass through the storing step, and writing back equal values must not count
    // as a change.
    ASSERT_TRUE(Pager().Tabs()->SelectTab(1));
    ASSERT_TRUE(Pager().Tabs()->SelectTab(0));
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
}

} // namespace
