// The analog and 5-tone signalling pages driven through their controls:
// scaled numbers pulled into range, hidden fields passing through, the
// shared snapshot and the modified flag.
#include "pages/channels/EditorFixture.h"

#include "common/TextIdsSignalling.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/signalling/Signal2TFrm.h"
#include "pages/signalling/Signal5TFrm.h"
#include "shell/MainFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace channel_test;
using namespace editor_test;

namespace {

// Fixture shared by both signalling pages, with the page class as its parameter. A test fills
// records in g_pMachineData, calls Open, edits through Type or a control, then calls StoreSettings
// or Close and reads the same records again. Data has to be in place before Open, because the
// controls show what the records held at that point.
template <typename Page>
class SignalPageTest : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so the page, declared last, goes first, while the
    // prompts, configuration and application directory scopes still exist. Moving it up would let
    // it outlive what it works on.
    AppDirScope app;
    ConfigScope config{RadioChoice{.model = u"QV465", .subType = 0, .region = 2}};
    ScriptedPrompts prompts;
    std::unique_ptr<Page> page;

    // Both flags are globals and may still be set by an earlier test in the same process. The
    // tests check that g_bConfigModified turns true or stays false, so it has to start from false.
    void SetUp() override
    {
        g_bConfigModified = false;
        g_MainFrameClosing = false;
    }
    // May be called again in the same test: the new page is built first, and the assignment then
    // destroys the old one.
    Page& Open()
    {
        page = std::make_unique<Page>();
        page->InitialUpdate();
        page->show();
        // Qt gives keyboard focus to widgets of the active window, and Type depends on setFocus
        // taking effect.
        QApplication::setActiveWindow(page.get());
        return *page;
    }
    // Closes the window but keeps the page object, so HasClosed can still be asked afterwards.
    void Close()
    {
        page->close();
        EXPECT_TRUE(page->HasClosed());
    }
    QLineEdit* Box(int id) { return Form::Ctl<QLineEdit>(page.get(), id); }
    // Types into a box and leaves it for the OK button.
    void Type(int id, const QString& text)
    {
        QLineEdit* edit = Box(id);
        edit->setFocus();
        // With the old text selected, the first key replaces it. Otherwise typing 510 into a box
        // showing 500 would add to that text.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Losing focus is what makes QLineEdit report the edit as finished, and the page corrects
        // the value in response.
        page->OkButton()->setFocus();
        // If the focus did not move, the signal is sent by hand so the page still takes the edit.
        // If it did move, hasFocus is false and the signal is not sent twice.
        if (edit->hasFocus())
            emit edit->editingFinished();
    }
};

using FiveToneTest = SignalPageTest<CSignal5TFrm>;
using AnalogTest = SignalPageTest<CSignal2TFrm>;

TEST_F(FiveToneTest, ScaledSettingsShowTwentyTimesTheByteAndTypedValuesArePulledIntoRangeAndStep)
{
    FIVE_TONE_SIGNAL_DATA& five = g_pMachineData->m_FiveToneSignalling;
    five.scaledSetting1 = 25;
    Open();
    EXPECT_EQ(Box(CSignal5TFrm::kIdScaled1)->text(), "500");
    struct Case
    {
        int id;
        const char* typed;
        const char* shown;
        int stored;
    };
    // The scaled box holds steps of 20 and rounds down: 510 becomes 500 (25 * 20) and 30 becomes
    // 20 (1 * 20). 5200 is above 255 * 20, so it ends at 5100. The plain boxes are held between 1
    // and 255 and store the number as shown. The rows run on one page, each starting from what the
    // row before left.
    const Case cases[] = {
        {CSignal5TFrm::kIdScaled1, "510", "500", 25},
        {CSignal5TFrm::kIdScaled1, "5200", "5100", 255},
        {CSignal5TFrm::kIdScaled1, "30", "20", 1},
        {CSignal5TFrm::kIdSetting1, "0", "1", 1},
        {CSignal5TFrm::kIdSetting3, "300", "255", 255},
        {CSignal5TFrm::kIdGeneral2, "77", "77", 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.id, c.typed);
        EXPECT_EQ(Box(c.id)->text(), c.shown);
        page->StoreSettings();
        // Picks the field behind the box. The last branch stands for kIdGeneral2, whose value lies
        // in the general settings and not in the 5-tone record, so a row with a new id needs its
        // own branch here.
        const int stored = c.id == CSignal5TFrm::kIdScaled1   ? five.scaledSetting1
                           : c.id == CSignal5TFrm::kIdSetting1 ? five.setting1
                           : c.id == CSignal5TFrm::kIdSetting3 ? five.setting3
                                                               : g_pMachineData->m_GeneralSettings.five_tone_value_b;
        EXPECT_EQ(stored, c.stored);
    }
    EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << "pulled into range without a message";
}

TEST_F(FiveToneTest, HiddenControlsPassTheirFieldsThroughAndShownOnesAreVisible)
{
    FIVE_TONE_SIGNAL_DATA& five = g_pMachineData->m_FiveToneSignalling;
    five.listChoice1 = 1;
    five.listChoice2 = 3;
    five.numberChoice = 32;
    five.setting2 = 200;       // outside its range: a hidden box stores back what it showed
    five.setting4 = 9;
    five.setting5 = 60;
    five.scaledSetting2 = 7;
    five.optionFlag = 1;
    five.listChoice3 = 1;
    g_pMachineData->m_GeneralSettings.five_tone_value_a = 42;
    // A copy by value taken before Open, so a change made while the page is being built shows up
    // as well.
    const FIVE_TONE_SIGNAL_DATA before = five;
    Open();
    for (int id : CSignal5TFrm::HiddenIds()) {
        // Controls are found by their id written as a decimal object name. The assert below stops
        // the test before a missing control is dereferenced.
        QWidget* w = page->template findChild<QWidget*>(QString::number(id));
        ASSERT_NE(w, nullptr) << id;
        EXPECT_FALSE(w->isVisible()) << id;
        EXPECT_FALSE(w->isEnabled()) << id;
    }
    for (int id : {CSignal5TFrm::kIdSetting1, CSignal5TFrm::kIdSetting3, CSignal5TFrm::kIdGeneral2,
                   CSignal5TFrm::kIdScaled1})
        EXPECT_TRUE(Box(id)->isVisible()) << id;
    // Storing without an edit leaves every byte as it is, hidden or shown.
    page->StoreSettings();
    // Comparing byte by byte covers fields this test does not set, and a failure names the offset
    // that changed.
    const auto* got = reinterpret_cast<const std::uint8_t*>(&five);
    const auto* want = reinterpret_cast<const std::uint8_t*>(&before);
    for (std::size_t i = 0; i < sizeof five; ++i)
        EXPECT_EQ(got[i], want[i]) << "byte " << i;
    // This value belongs to the general settings, outside the record compared above, so it needs
    // its own check.
    EXPECT_EQ(g_pMachineData->m_GeneralSettings.five_tone_value_a, 42);
}

TEST_F(FiveToneTest, ModifiedFlagFollowsTheSharedBlocks)
{
    // Opening and closing without a change leaves the flag alone.
    Open();
    Close();
    EXPECT_FALSE(g_bConfigModified);
    // Changing only the general setting 2 marks the configuration modified.
    Open();
    Type(CSignal5TFrm::kIdGeneral2, "11");
    Close();
    // StoreSettings is not called here: typing and closing alone have to bring 11 into the record.
    EXPECT_EQ(g_pMachineData->m_GeneralSettings.five_tone_value_b, 11);
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(FiveToneTest, TheSnapshotHoldsTheDigitalRecordToo)
{
    // A change another signalling page made while this one was open counts
    // for this page's close as well.
    Open();
    // Adding 1 gives a different value whatever the record held. It is done after Open, so the
    // page's starting state still has the old value.
    g_pMachineData->m_DigitalSignalling.timeSetting1 += 1;
    Close();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(AnalogTest, HiddenFlagsAndListsSurviveAsLoadedFlagsNormalised)
{
    TWO_TONE_SIGNAL_DATA& two = g_pMachineData->m_TwoToneSignalling;
    two.optionFlags[5] = 7;   // flag 6, normalised to 1
    two.optionFlags[8] = 0;   // flag 9
    two.listChoice1 = 1;
    two.listChoice2 = 2;
    two.listChoice3 = 3;
    two.numberChoice = 127;
    Open();
    for (int id : CSignal2TFrm::HiddenIds()) {
        QWidget* w = page->findChild<QWidget*>(QString::number(id));
        ASSERT_NE(w, nullptr) << id;
        EXPECT_FALSE(w->isVisible()) << id;
        EXPECT_FALSE(w->isEnabled()) << id;
    }
    auto* number = Form::Ctl<QComboBox>(page.get(), CSignal2TFrm::kIdNumber);
    // The entry for none comes first, followed by 1 to 127. That makes 128 entries, with the
    // position equal to the stored number.
    EXPECT_EQ(number->count(), 128);
    EXPECT_EQ(number->itemText(0), Lang(TextId::SignalNumberNone));
    EXPECT_EQ(number->currentText(), "127");
    // The user unticks flag 1 and picks "none"; the hidden fields stay.
    QTest::mouseClick(Form::Ctl<QCheckBox>(page.get(), CSignal2TFrm::kIdFirstFlag), Qt::LeftButton);
    number->setCurrentIndex(0);
    Close();
    // The click toggles the box, so ending at 0 relies on flag 1 being on in the configuration the
    // fixture provides.
    EXPECT_EQ(two.optionFlags[0], 0);
    EXPECT_EQ(two.optionFlags[5], 7) << "kept until its own control is edited";
    EXPECT_EQ(two.optionFlags[8], 0);
    EXPECT_EQ(two.listChoice1, 1);
    EXPECT_EQ(two.listChoice2, 2);
    EXPECT_EQ(two.listChoice3, 3);
    EXPECT_EQ(two.numberChoice, 0);
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(AnalogTest, SettingIsPulledIntoRangeAndAMissingNumberShowsAndStoresTheFirstEntry)
{
    TWO_TONE_SIGNAL_DATA& two = g_pMachineData->m_TwoToneSignalling;
    two.numberChoice = 200;  // no such entry
    Open();
    EXPECT_EQ(Form::Ctl<QComboBox>(page.get(), CSignal2TFrm::kIdNumber)->currentIndex(), 0);
    // The setting is held between 1 and 255: 0 is raised to 1 and 999 is cut to 255.
    Type(CSignal2TFrm::kIdSetting, "0");
    EXPECT_EQ(Box(CSignal2TFrm::kIdSetting)->text(), "1");
    Type(CSignal2TFrm::kIdSetting, "999");
    EXPECT_EQ(Box(CSignal2TFrm::kIdSetting)->text(), "255");
    page->StoreSettings();
    EXPECT_EQ(two.setting1, 255);
    EXPECT_EQ(two.numberChoice, 0) << "a number no entry shows is stored as the first entry it shows";
    // Having replaced 200 by the first entry, the list must still store a later choice: position 1
    // gives 1.
    Form::Ctl<QComboBox>(page.get(), CSignal2TFrm::kIdNumber)->setCurrentIndex(1);
    page->StoreSettings();
    EXPECT_EQ(two.numberChoice, 1);
}

} // namespace
