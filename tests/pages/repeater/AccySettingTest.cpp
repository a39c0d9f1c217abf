// The repeater accessory page driven through its controls.
#include "pages/base/FormHelpers.h"
#include "pages/repeater/AccySetting.h"
#include "RepeaterPageFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

// Node number that Open() passes to OpenNode to reach the accessory page.
constexpr int kAccyNode = 7;

class AccySettingTest : public RepeaterPageTest
{
protected:
    // Opens the page on a document with one digital channel. The frame and the page are both
    // shown, because a hidden page refuses StoreRepeaterPage(). The result can be null, so callers
    // assert on it before touching a control.
    CAccySetting* Open()
    {
        MakeChannels({REPEATER_CHANNEL_DIGITAL});
        m_Frame->show();
        auto* page = OpenNode<CAccySetting>(kAccyNode);
        EXPECT_NE(page, nullptr);
        if (page)
            page->show();
        QApplication::processEvents();
        return page;
    }
    template <typename T>
    static T* C(CAccySetting* page, int id)
    {
        return Form::Ctl<T>(page, id);
    }
    // Stands in for typing and then leaving the edit. QLineEdit::setText() does not emit
    // editingFinished, so the signal is raised by hand; a test that wants text still pending calls
    // setText() alone.
    static void Enter(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }
    // Reads from g_RepeaterData, not from the controls, so a test can tell what was stored from
    // what is merely shown. A failed read fails the test but does not stop it.
    static REPEATER_ACCY_DATA Stored()
    {
        REPEATER_ACCY_DATA a{};
        EXPECT_TRUE(g_RepeaterData.GetAccessorySettings(a));
        return a;
    }
};

} // namespace

TEST_F(AccySettingTest, ShowsTheDocumentAndStoresGainsWithTheirOffset)
{
    CAccySetting* page = Open();
    ASSERT_NE(page, nullptr);
    // The defaults: gains 62 are 20 dB, ids 16777215.
    EXPECT_EQ(C<QLineEdit>(page, CAccySetting::kIdMicGain)->text(), "20");
    EXPECT_EQ(C<QLineEdit>(page, CAccySetting::kIdSpeakerGain)->text(), "20");
    EXPECT_EQ(C<QLineEdit>(page, CAccySetting::kIdSourceId)->text(), "16777215");
    EXPECT_EQ(C<QComboBox>(page, CAccySetting::kIdMode)->count(), 2);

    // One gain entry: the text typed, the text left in the edit, and the number stored. The stored
    // number is the dB value plus 42, so -42 gives 0, 0 gives 42 and the top value 20 gives 62.
    struct Case
    {
        int id;
        const char* typed;
        const char* shown;
        int stored;
    };
    const Case cases[] = {
        {CAccySetting::kIdMicGain, "-42", "-42", 0},
        {CAccySetting::kIdMicGain, "0", "0", 42},
        {CAccySetting::kIdSpeakerGain, "-50", "-42", 0},  // brought into the range
        {CAccySetting::kIdSpeakerGain, "25", "20", 62},
    };
    for (const Case& c : cases) {
        Enter(C<QLineEdit>(page, c.id), QString::fromLatin1(c.typed));
        EXPECT_EQ(C<QLineEdit>(page, c.id)->text(), c.shown) << c.typed;
        const REPEATER_ACCY_DATA a = Stored();
        EXPECT_EQ(c.id == CAccySetting::kIdMicGain ? a.accy_micgain : a.accy_speakergain, c.stored) << c.typed;
    }
}

TEST_F(AccySettingTest, BridgeIdsAreKeptWithinTheirRange)
{
    CAccySetting* page = Open();
    ASSERT_NE(page, nullptr);
    // The lowest id is 1, so 0 is raised to it; the highest is 16777215, the largest 24-bit
    // number.
    Enter(C<QLineEdit>(page, CAccySetting::kIdSourceId), "0");
    EXPECT_EQ(C<QLineEdit>(page, CAccySetting::kIdSourceId)->text(), "1");
    EXPECT_EQ(Stored().accy_src_dmrid, 1u);
    Enter(C<QLineEdit>(page, CAccySetting::kIdDestinationId), "99999999");
    EXPECT_EQ(C<QLineEdit>(page, CAccySetting::kIdDestinationId)->text(), "16777215");
    EXPECT_EQ(Stored().accy_dst_dmrid, 16777215u);
    Enter(C<QLineEdit>(page, CAccySetting::kIdDestinationId), "4660");
    EXPECT_EQ(Stored().accy_dst_dmrid, 4660u);
}

TEST_F(AccySettingTest, SecondSlotSourceWaitsForTheNextStore)
{
    CAccySetting* page = Open();
    ASSERT_NE(page, nullptr);
    // This list alone writes nothing: the document still holds 0 while the list shows entry 1.
    C<QComboBox>(page, CAccySetting::kIdTs1Source)->setCurrentIndex(1);
    EXPECT_EQ(Stored().ts1_audio_src, 0u);
    // Another list's change stores the whole page.
    C<QComboBox>(page, CAccySetting::kIdTs0ToAccy)->setCurrentIndex(1);
    EXPECT_EQ(Stored().ts1_audio_src, 1u);
    EXPECT_EQ(Stored().ts0_audio2accy, 1u);
    // And so does the main frame's store.
    C<QComboBox>(page, CAccySetting::kIdTs1Source)->setCurrentIndex(0);
    EXPECT_EQ(Stored().ts1_audio_src, 1u);
    EXPECT_TRUE(RepeaterPages()->CommitActiveRepeaterPage());
    EXPECT_EQ(Stored().ts1_audio_src, 0u);
}

TEST_F(AccySettingTest, GainLeftInItsEditIsBroughtIntoRangeAtAStore)
{
    CAccySetting* page = Open();
    ASSERT_NE(page, nullptr);
    // Typed, never left: the store brings it into the spin's range (never
    // its low 8 bits).
    C<QLineEdit>(page, CAccySetting::kIdMicGain)->setText("99");
    // -99 is limited to -42 and stored as 0. Without the limit, -99 + 42 = -57 would leave 199 in
    // 8 bits.
    C<QLineEdit>(page, CAccySetting::kIdSpeakerGain)->setText("-99");
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Stored().accy_micgain, 62);
    EXPECT_EQ(Stored().accy_speakergain, 0);
    // The store also rewrites the edit, so the page shows the limited value.
    EXPECT_EQ(C<QLineEdit>(page, CAccySetting::kIdMicGain)->text(), "20");
}

TEST_F(AccySettingTest, LoadShowsStoredValuesAndHiddenPageRefusesStore)
{
    CAccySetting* page = Open();
    ASSERT_NE(page, nullptr);
    // Starts from the stored settings so that fields not set below keep their values.
    REPEATER_ACCY_DATA a = Stored();
    a.accy_mode = 1;
    a.ts0_audio_src = 1;
    a.accy_micgain = 0;
    a.accy_speakergain = 52;
    a.accy_src_dmrid = 1234;
    g_RepeaterData.SetAccessorySettings(a);
    // Brings the new document values into the controls; gain 52 then shows as 52 - 42 = 10.
    page->ReloadRepeaterPage();
    EXPECT_EQ(C<QComboBox>(page, CAccySetting::kIdMode)->currentIndex(), 1);
    EXPECT_EQ(C<QComboBox>(page, CAccySetting::kIdTs0Source)->currentIndex(), 1);
    EXPECT_EQ(C<QLineEdit>(page, CAccySetting::kIdMicGain)->text(), "-42");
    EXPECT_EQ(C<QLineEdit>(page, CAccySetting::kIdSpeakerGain)->text(), "10");
    EXPECT_EQ(C<QLineEdit>(page, CAccySetting::kIdSourceId)->text(), "1234");

    // If the hidden page did store, this 5 would become 47, so a gain still at 0 proves that
    // nothing was written.
    C<QLineEdit>(page, CAccySetting::kIdMicGain)->setText("5");
    page->hide();
    EXPECT_FALSE(page->StoreRepeaterPage());
    EXPECT_EQ(Stored().accy_micgain, 0);
}
