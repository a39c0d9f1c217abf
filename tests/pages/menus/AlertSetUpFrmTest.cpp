// The alert tone set-up page, driven through its controls: the master
// switch, the low-battery option, the snapped numbers and the no-service
// interval list.
#include "shell/NavFixture.h"

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/TreeFile.h"
#include "model/ModelCapabilities.h"
#include "pages/menus/AlertSetUpFrm.h"
#include "pages/menus/AlertSetupRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

using Frm = CAlertSetUpFrm;

// Works like a session on one machine: the globals point at m_Data, Open builds the page over it,
// the controls are driven by id, and Close stores what the page holds. Tests then compare the
// bytes and the modified flag. The radio kind is a further global that the fixture fixes at 0 and
// a test may change before opening.
class AlertSetUpFrmTest : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        Select(u"QV005", 4);
        // Saved here and not in a member initialiser, so the value TearDown restores is the one in
        // force after Select.
        m_SavedKind = g_nRadioKind;
        g_nRadioKind = 0;
        NewData();
        g_bConfigModified = false;
        g_MainFrameClosing = false;
    }
    void TearDown() override
    {
        // The page is destroyed while the radio kind and the data pointer are still those it ran
        // with.
        m_Page.reset();
        g_nRadioKind = m_SavedKind;
        g_pMachineData = m_SavedData;
        g_bConfigModified = m_SavedModified;
        g_MainFrameClosing = m_SavedClosing;
        NavProgramFolderTest::TearDown();
    }
    void NewData()
    {
        // Assigning m_Data below frees the old data, so a page opened on it has to be gone first.
        // Tests with several cases call this to start each one from defaults.
        m_Page.reset();
        m_Data = std::make_unique<CMachineData>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
    }
    ALERT_TONE_DATA& Alert() { return m_Data->m_AlertTones; }
    Frm& Open()
    {
        m_Page = std::make_unique<Frm>();
        m_Page->InitialUpdate();
        return *m_Page;
    }
    void Close()
    {
        m_Page->close();
        EXPECT_TRUE(m_Page->HasClosed());
    }
    // Looks the control up by its id written as object name. A missing or differently typed widget
    // fails the expectation and comes back null, and the test still runs on.
    template <typename T = QWidget>
    T* Ctl(int id)
    {
        auto* w = m_Page->findChild<T*>(QString::number(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    void Type(int id, const QString& text)
    {
        Ctl<QLineEdit>(id)->setText(text);
        // Sent by hand because setText does not emit it; it stands for the user leaving the box,
        // which is when typed text is snapped.
        emit Ctl<QLineEdit>(id)->editingFinished();
    }

    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<Frm> m_Page;
    CMachineData* m_SavedData = g_pMachineData;
    bool m_SavedModified = g_bConfigModified;
    bool m_SavedClosing = g_MainFrameClosing;
    int m_SavedKind = 0;
};

TEST_F(AlertSetUpFrmTest, MasterSwitchGreysAndClearsEveryOption)
{
    // This byte is the master switch, and 1 means the tones are off. The other bytes are given
    // values a store must clear, so that a byte simply left alone would show up as a failure.
    Alert().alert_flag_a = 1;
    Alert().alert_flag_b = 1;
    Alert().alert_choice = 2;
    Alert().alert_flag_c = 1;
    Alert().alert_flag_d = 1;
    Open();
    for (int id : {Frm::kIdOptionA, Frm::kIdOptionB, Frm::kIdOptionC, Frm::kIdChoice, Frm::kIdLevel,
                   Frm::kIdInterval, Frm::kIdIntervalSpin, Frm::kIdIntervalLabel, Frm::kIdLevelLabel})
        EXPECT_FALSE(Ctl(id)->isEnabled()) << id;
    EXPECT_TRUE(Ctl(Frm::kIdTonesOff)->isEnabled());
    // A visit writes the options the switch holds off as off, the list as
    // none, with the modified flag; a second visit changes nothing.
    Close();
    EXPECT_EQ(Alert().alert_flag_b, 0);
    EXPECT_EQ(Alert().alert_flag_c, 0);
    EXPECT_EQ(Alert().alert_flag_d, 0);
    // 0xFF is -1 as a byte, the index a combo box has when nothing is selected.
    EXPECT_EQ(Alert().alert_choice, 0xFF);
    EXPECT_TRUE(g_bConfigModified);
    g_bConfigModified = false;
    Open();
    Close();
    EXPECT_EQ(Alert().alert_choice, 0xFF);
    EXPECT_FALSE(g_bConfigModified);
    // The switch set again by the user clears them.
    Alert().alert_flag_b = 1;
    Alert().alert_choice = 2;
    Alert().alert_flag_c = 1;
    Alert().alert_flag_d = 1;
    Open();
    auto* master = qobject_cast<QCheckBox*>(Ctl(Frm::kIdTonesOff));
    ASSERT_NE(master, nullptr);
    // The data still has the switch on, so the first click releases it and the second sets it
    // again. It ends where it began, but has passed through the click handling that clears the
    // options.
    master->click();
    master->click();
    Close();
    EXPECT_EQ(Alert().alert_flag_b, 0);
    EXPECT_EQ(Alert().alert_flag_c, 0);
    EXPECT_EQ(Alert().alert_flag_d, 0);
    EXPECT_EQ(Alert().alert_choice, 0xFF);
    EXPECT_TRUE(g_bConfigModified);
}

// The file keeps the list's index in two bits: the none a store writes
// (0xFF) comes back from a saved file as 3. A look at the file after a
// session that switched the tones off finds nothing to store; a list of
// another index under the switch is still stored as none.
TEST_F(AlertSetUpFrmTest, TonesSwitchedOffAndSavedLeaveNothingForALookToStore)
{
    Open();
    Ctl<QCheckBox>(Frm::kIdTonesOff)->click();
    Type(Frm::kIdNoService, QStringLiteral("10"));
    Close();
    ASSERT_TRUE(g_bConfigModified);
    ASSERT_EQ(Alert().alert_choice, 0xFF);
    CTreeFile image;
    // The round trip through the file image cuts 0xFF down to its two low bits, which is 3. The
    // page has to treat 3 as none too, or merely looking at a saved file would mark it modified.
    ASSERT_TRUE(m_Data->SaveImage(image));
    ASSERT_TRUE(m_Data->LoadImage(image));
    EXPECT_EQ(Alert().alert_flag_a, 1);
    EXPECT_EQ(Alert().alert_choice, 3);
    // Taken straight after loading, so the comparison below covers every byte of the alert block
    // and not only the list.
    const ALERT_TONE_DATA loaded = Alert();
    g_bConfigModified = false;
    Open();
    EXPECT_EQ(Ctl<QComboBox>(Frm::kIdChoice)->currentIndex(), -1);
    Close();
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(std::memcmp(&loaded, &Alert(), sizeof loaded), 0);

    struct Case
    {
        int stored;
        int written;
    };
    // The loaded data still has the switch on. The real choices 0 and 2 become 0xFF and raise the
    // flag; 3 and 0xFF already mean none and stay as they are, so the flag stays clear.
    for (const Case c : {Case{0, 0xFF}, Case{2, 0xFF}, Case{3, 3}, Case{0xFF, 0xFF}}) {
        SCOPED_TRACE(c.stored);
        Alert().alert_choice = static_cast<std::uint8_t>(c.stored);
        g_bConfigModified = false;
        Open();
        Close();
        EXPECT_EQ(Alert().alert_choice, c.written);
        EXPECT_EQ(g_bConfigModified, c.written != c.stored);
    }
}

TEST_F(AlertSetUpFrmTest, UntickingTheMasterSwitchEnablesOptionsAndOptionCTheInterval)
{
    Alert().alert_flag_a = 1;
    Open();
    Ctl<QCheckBox>(Frm::kIdTonesOff)->click();
    EXPECT_TRUE(Ctl(Frm::kIdOptionC)->isEnabled());
    EXPECT_TRUE(Ctl(Frm::kIdChoice)->isEnabled());
    // Releasing the switch is not enough for the interval: it also needs option C, which the
    // switch had left unticked. The clicks below turn it on and off again to show the interval
    // following it.
    EXPECT_FALSE(Ctl(Frm::kIdInterval)->isEnabled()) << "option C was cleared";
    Ctl<QCheckBox>(Frm::kIdOptionC)->click();
    EXPECT_TRUE(Ctl(Frm::kIdInterval)->isEnabled());
    Ctl<QCheckBox>(Frm::kIdOptionC)->click();
    EXPECT_FALSE(Ctl(Frm::kIdInterval)->isEnabled());
    Close();
    EXPECT_EQ(Alert().alert_flag_a, 0);
    // Option C is stored in alert_flag_d, not in alert_flag_c; it was last unticked, so 0 is
    // written.
    EXPECT_EQ(Alert().alert_flag_d, 0);
}

TEST_F(AlertSetUpFrmTest, IntervalSnapsToItsRangeAndStepAndIsStoredInFives)
{
    struct Case
    {
        const char* typed;
        const char* shown;
        std::uint8_t stored;
    };
    // The box shows the interval itself and the byte holds it divided by five. 7 snaps down to 5
    // and is stored as 1, 640 is cut to 635 and stored as 127, and 60 is stored as 12.
    for (const Case c : {Case{"7", "5", 1}, Case{"640", "635", 127}, Case{"60", "60", 12}, Case{"0", "0", 0}}) {
        SCOPED_TRACE(c.typed);
        NewData();
        // Option C must be on before the page opens, since otherwise the interval box is disabled.
        Alert().alert_flag_d = 1;
        Open();
        Type(Frm::kIdInterval, QString::fromLatin1(c.typed));
        EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdInterval)->text(), QString::fromLatin1(c.shown));
        Close();
        EXPECT_EQ(Alert().alert_value_b, c.stored);
    }
}

TEST_F(AlertSetUpFrmTest, SignedLevelShowsAndKeepsItsByte)
{
    // 0xE7 is 231, and read as a signed byte 231 - 256 = -25. Closing must turn the shown -25 back
    // into the same byte without raising the flag.
    Alert().alert_value_a = 0xE7;
    Open();
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdLevel)->text(), QStringLiteral("-25"));
    Close();
    EXPECT_EQ(Alert().alert_value_a, 0xE7);
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(AlertSetUpFrmTest, NoServiceIntervalTakesListEntriesOnlyAndShowsForItsModels)
{
    const auto entries = AlertSetup::NoServiceIntervals();
    // The entry 0 plus every whole number from 5 to 3600: 1 + 3596 = 3597. The numbers 1 to 4 are
    // not in the list.
    ASSERT_EQ(entries.size(), 3597u);
    EXPECT_EQ(entries.front(), u"0");
    EXPECT_EQ(entries[1], u"5");
    EXPECT_EQ(entries.back(), u"3600");

    struct Case
    {
        const char* typed;
        std::uint16_t stored;
    };
    for (const Case c : {Case{"4", 0}, Case{"5", 5}, Case{"3600", 3600}, Case{"abc", 0}, Case{"1200", 1200}}) {
        SCOPED_TRACE(c.typed);
        NewData();
        // A start value that none of the cases expects, so a stored 0 proves that the refused text
        // was written as 0 and the old interval did not simply survive.
        m_Data->m_GeneralSettings.alert_value = 300;
        Open();
        Type(Frm::kIdNoService, QString::fromLatin1(c.typed));
        Close();
        EXPECT_EQ(m_Data->m_GeneralSettings.alert_value, c.stored);
    }

    const std::set<std::u16string> shown = {u"QV445", u"CL685", u"CL685N", u"QL625", u"QL625N",
                                            u"QV442", u"QV405", u"QV402", u"QV005"};
    // Runs through the whole capability table, so a model that is not in the set above must hide
    // both the box and its label.
    for (const MODEL_CAPS_DATA& row : ModelCaps::All()) {
        SCOPED_TRACE(QString::fromUtf16(row.name.data(), static_cast<qsizetype>(row.name.size())).toStdString());
        Select(row.name, 4);
        NewData();
        m_Data->m_GeneralSettings.alert_value = 60;
        Open();
        // isHidden reports an explicit hide. isVisible would also be false for a child of a page
        // that has not been shown, and so could not tell the models apart.
        EXPECT_EQ(!Ctl(Frm::kIdNoService)->isHidden(), shown.count(std::u16string(row.name)) == 1);
        EXPECT_EQ(!Ctl(Frm::kIdNoServiceLabel)->isHidden(), shown.count(std::u16string(row.name)) == 1);
        Close();
        EXPECT_EQ(m_Data->m_GeneralSettings.alert_value, 60) << "a hidden interval keeps its value";
    }
}

// A stored interval the list lacks is shown whole and kept when the box is
// left showing it, typed again or not; another text the list lacks becomes 0.
TEST_F(AlertSetUpFrmTest, AStoredIntervalTheListLacksIsKeptWhenLeftAsItShows)
{
    // 3 lies in the gap between the entries 0 and 5, so only the rule for kept values can preserve
    // it. 4 lies in the same gap but differs from what the box shows, and so becomes 0.
    m_Data->m_GeneralSettings.alert_value = 3;
    Open();
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdNoService)->text(), QStringLiteral("3"));
    Type(Frm::kIdNoService, QStringLiteral("3"));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdNoService)->text(), QStringLiteral("3"));
    Close();
    EXPECT_EQ(m_Data->m_GeneralSettings.alert_value, 3);
    EXPECT_FALSE(g_bConfigModified);
    Open();
    Type(Frm::kIdNoService, QStringLiteral("4"));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdNoService)->text(), QStringLiteral("0"));
    Close();
    EXPECT_EQ(m_Data->m_GeneralSettings.alert_value, 0);
}

// A hidden option C keeps its byte through a visit unless the master switch
// is on, which writes it as 0.
TEST_F(AlertSetUpFrmTest, OptionCIsHiddenForMobilesAndAVisitKeepsItsByte)
{
    struct Case
    {
        int kind;
        std::uint8_t master;
        std::uint8_t optionC;
        bool visible;
        std::uint8_t written;
    };
    // Kind 1 hides the option, kinds 0 and 2 show it. With the switch off the byte stays as stored
    // either way; with it on, 1 becomes 0 even where the option is hidden, as the third case
    // shows.
    for (const Case c : {Case{1, 0, 1, false, 1}, Case{1, 0, 0, false, 0}, Case{1, 1, 1, false, 0},
                         Case{0, 0, 1, true, 1}, Case{2, 1, 1, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.master));
        // Set before Open, because the page decides on opening whether option C is shown.
        g_nRadioKind = c.kind;
        NewData();
        Alert().alert_flag_a = c.master;
        Alert().alert_flag_d = c.optionC;
        Open();
        EXPECT_EQ(!Ctl(Frm::kIdOptionC)->isHidden(), c.visible);
        Close();
        EXPECT_EQ(Alert().alert_flag_d, c.written);
    }
}

TEST_F(AlertSetUpFrmTest, AVisitWithoutChangeLeavesTheFlagAndAChangeSetsIt)
{
    // A copy of the defaults: a visit without an edit must write back exactly the same bytes, not
    // just leave the flag clear.
    const ALERT_TONE_DATA before = Alert();
    Open();
    Close();
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(std::memcmp(&before, &Alert(), sizeof before), 0);
    // The no-service interval belongs to the page's block as well.
    Open();
    Type(Frm::kIdNoService, QStringLiteral("10"));
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(m_Data->m_GeneralSettings.alert_value, 10);
}

} // namespace
