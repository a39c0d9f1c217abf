// The batch firmware download dialog driven through its controls against
// several fake radios.
#include "radiolink/MulProgramDlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/RadioIdentity.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShared.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include "support/DownloadFixtures.h"

namespace {

using namespace download_test;

// The index is 0-based and slots are 1-based, so slot n starts out with RadioPath(n - 1): 0 gives
// /dev/sdb and 11 gives /dev/sdm. Indexes above 24 would run past 'z'.
std::string RadioPath(int i)
{
    return "/dev/sd" + std::string(1, static_cast<char>('b' + i));
}

// Radios have to be added before a test creates the dialog, because its constructor already fills
// the slots from the published drive list.
class MulProgramDlgTest : public DialogTestBase
{
protected:
    // n radios of the model on /dev/sdb, /dev/sdc, ...; published as the drive list.
    void AddRadios(int n, std::u16string_view model = u"QV435", std::u16string_view version = u"V1.00.100.")
    {
        std::vector<std::string> paths;
        for (int i = 0; i < n; ++i) {
            m_Radios.Add(RadioPath(i));
            // The answer is set by index, which relies on m_Radios being empty when AddRadios is
            // called: radio i is then the one just added.
            m_Radios.Answer(static_cast<std::size_t>(i), RADIO_CMD_FIRMWARE_QUERY, IdentityReply(model, 2, 0, version));
            paths.push_back(RadioPath(i));
        }
        PublishPaths(paths);
    }

    // The dialog's controls carry their decimal id as object name. findChild returns null if no
    // child has both that name and the type T, and the tests use the result unchecked.
    template <class T>
    static T* Control(QWidget& dlg, int id)
    {
        return dlg.findChild<T*>(QString::number(id));
    }

    void ChooseImage(CMulProgramDlg& dlg, const Bytes& image, char family)
    {
        WriteFile(m_Dir / "fw.bin", ImageFile(image, 0x21, family));
        // The answer is queued before the click, because the click opens the file chooser and
        // takes it from there.
        m_Prompts.AnswerFile(QString::fromStdString((m_Dir / "fw.bin").string()));
        Control<QPushButton>(dlg, CMulProgramDlg::IDC_BROWSE)->click();
        // A failed ASSERT leaves only this helper; the calling test goes on without an image.
        ASSERT_TRUE(dlg.ImageLoaded());
    }

    // Slot texts and traces are final only once this has returned true, so tests assert it before
    // they check results.
    static bool Idle(CMulProgramDlg& dlg) { return WaitFor([&] { return !dlg.AnySlotRunning(); }); }
};

// Slots are bound to paths, not to positions in the drive list. The two surplus radios, /dev/sdl
// and /dev/sdm, get no slot, not even when slot 3 loses its radio.
TEST_F(MulProgramDlgTest, TwelveRadiosFillTenSlotsThatKeepTheirPlaces)
{
    AddRadios(12);
    CMulProgramDlg dlg;
    EXPECT_EQ(dlg.UsedSlots(), 10);
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(dlg.Slot(slot).path, RadioPath(slot - 1));
        EXPECT_EQ(dlg.SlotLabel(slot), "USB(OK)");
    }
    // Radio 3 goes: its slot shows it and the other two radios stay out.
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i)
        if (i != 2)
            paths.push_back(RadioPath(i));
    PublishPaths(paths);
    // Publishing alone is not relied on to refresh the dialog; each test that changes the list
    // calls this handler afterwards.
    dlg.OnRadioListChanged();
    EXPECT_EQ(dlg.SlotLabel(3), "USB(XX)");
    EXPECT_FALSE(Control<QPushButton>(dlg, CMulProgramDlg::kStartIds[2])->isEnabled());
    EXPECT_EQ(dlg.GetSlotProgress(3)->value(), dlg.GetSlotProgress(3)->minimum());
    for (int slot = 1; slot <= 10; ++slot)
        if (slot != 3)
            EXPECT_EQ(dlg.Slot(slot).path, RadioPath(slot - 1));
    // It returns on the same path and finds its old slot.
    paths.insert(paths.begin() + 2, RadioPath(2));
    PublishPaths(paths);
    dlg.OnRadioListChanged();
    EXPECT_EQ(dlg.SlotLabel(3), "USB(OK)");
    EXPECT_EQ(dlg.Slot(3).path, RadioPath(2));
    EXPECT_EQ(dlg.UsedSlots(), 10);
}

TEST_F(MulProgramDlgTest, ARadioOnANewPathTakesTheNextSlot)
{
    AddRadios(2);
    CMulProgramDlg dlg;
    EXPECT_EQ(dlg.UsedSlots(), 2);
    EXPECT_EQ(dlg.SlotLabel(3), "USB(XX)");
    EXPECT_TRUE(Control<QPushButton>(dlg, CMulProgramDlg::IDC_START_ALL)->isEnabled());
    // Slot 2 stays reserved for /dev/sdc, so the unknown path /dev/sdz goes to slot 3, the first
    // that never had a radio.
    PublishPaths({RadioPath(0), "/dev/sdz"});
    dlg.OnRadioListChanged();
    EXPECT_EQ(dlg.SlotLabel(2), "USB(XX)") << "the old slot stays";
    EXPECT_EQ(dlg.Slot(3).path, "/dev/sdz");
    EXPECT_EQ(dlg.SlotLabel(3), "USB(OK)");
    PublishPaths({});
    dlg.OnRadioListChanged();
    EXPECT_FALSE(Control<QPushButton>(dlg, CMulProgramDlg::IDC_START_ALL)->isEnabled());
}

TEST_F(MulProgramDlgTest, ProgressStopsAboveNinetyFivePercentAndShowsTheFinishingText)
{
    AddRadios(1);
    CMulProgramDlg dlg;
    // 25000 bytes in chunks of 512 are 48 full ones and a rest of 424, so 49 chunks, while the
    // bar's maximum is 48. 95 percent of 48 is 45.6, so the bar halts at 45 until the radio has
    // finished.
    const Bytes image = Pattern(25000);
    ChooseImage(dlg, image, 'A');
    std::vector<int> values;
    // Connected after the image is chosen, so that changes made by loading it are not recorded.
    QObject::connect(dlg.GetSlotProgress(1), &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
    m_Radios.Hold(false, true);
    Control<QPushButton>(dlg, CMulProgramDlg::kStartIds[0])->click();
    ASSERT_TRUE(WaitFor([&] { return m_Radios.Waiting(); }));
    // Updates may still be queued when the radio starts to wait; the checks below need them
    // delivered.
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.SlotText(1), Lang(TextId::BatchAlmostDone));
    EXPECT_EQ(dlg.GetSlotProgress(1)->value(), 45);
    EXPECT_EQ(dlg.GetSlotProgress(1)->maximum(), 48);
    m_Radios.Release();
    ASSERT_TRUE(Idle(dlg));
    EXPECT_EQ(dlg.GetSlotProgress(1)->value(), 48);
    ASSERT_FALSE(values.empty());
    // The last value is left out because it is the final jump to 48. The check above keeps end() -
    // 1 valid.
    EXPECT_EQ(*std::max_element(values.begin(), values.end() - 1), 45);
    EXPECT_EQ(values.back(), 48);
    EXPECT_EQ(dlg.SlotText(1), Lang(TextId::BatchSlotDone));
    EXPECT_EQ(m_Radios.Trace(0), "FW" + std::string(49, 'W') + "RR") << "query, start packet, 49 chunks, statuses";
    // The 1 skips the start packet, so what remains is the image alone.
    EXPECT_EQ(m_Radios.RawData(0, 1), image);
    EXPECT_EQ(dlg.Slot(1).state, 2);
}

TEST_F(MulProgramDlgTest, BatchFamilyRulesPerRadio)
{
    struct Case
    {
        const char* what;
        const char16_t* model;
        const char16_t* version;
        char family;
        int text;
    };
    const Case cases[] = {
        {"family 5 radio, firmware 200, family 5 image", u"ZN395Q", u"V1.00.200.", '7', TextId::BatchSlotDone},
        {"family 5 radio, firmware 200, family 14 image", u"ZN395Q", u"V1.00.200.", 'I', TextId::RwModelMismatch},
        {"family 9 radio, family 13 image", u"QV445", u"V1.00.100.", 'K', TextId::RwModelMismatch},
        {"family 9 radio, family 0 image", u"QV445", u"V1.00.100.", '0', TextId::BatchSlotDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own radios and transport, so that traces do not mix. The declaration
        // order matters: the dialog is destroyed first, then the transport, then the radios it
        // points to.
        FakeRadios radios;
        CScopedRadioTransport transport(&radios);
        radios.Add("/dev/sdb");
        radios.Answer(0, RADIO_CMD_FIRMWARE_QUERY, IdentityReply(c.model, 2, 0, c.version));
        PublishPaths({"/dev/sdb"});
        CMulProgramDlg dlg;
        ChooseImage(dlg, Pattern(600), c.family);
        Control<QPushButton>(dlg, CMulProgramDlg::IDC_START_ALL)->click();
        ASSERT_TRUE(Idle(dlg));
        EXPECT_EQ(dlg.SlotText(1), Lang(c.text));
        if (c.text == TextId::RwModelMismatch)
            EXPECT_EQ(radios.RawWrites(0).back(), Bytes{0xFF}) << "start packet, then the abort byte";
    }
}

TEST_F(MulProgramDlgTest, MixedFamiliesAndAFailingRadioDoNotStopTheOthers)
{
    AddRadios(3);
    // This replaces the answer AddRadios set: QV445 is family 9, while the image's 'A' is family
    // 7.
    m_Radios.Answer(1, RADIO_CMD_FIRMWARE_QUERY, IdentityReply(u"QV445", 2));  // another family
    m_Radios.FailRawWrite(2, 3);                                                 // third radio: 2nd chunk fails
    CMulProgramDlg dlg;
    const Bytes image = Pattern(3000);
    ChooseImage(dlg, image, 'A');
    Control<QPushButton>(dlg, CMulProgramDlg::IDC_START_ALL)->click();
    ASSERT_TRUE(Idle(dlg));
    EXPECT_EQ(dlg.SlotText(1), Lang(TextId::BatchSlotDone));
    EXPECT_EQ(m_Radios.RawData(0, 1), image);
    EXPECT_EQ(dlg.SlotText(2), Lang(TextId::RwModelMismatch));
    // One query, the start packet and the abort byte: a refused radio receives no image data.
    EXPECT_EQ(m_Radios.Trace(1), "FWW");
    EXPECT_EQ(dlg.SlotText(3), Lang(TextId::BatchSlotFailed));
    EXPECT_EQ(m_Radios.Trace(2).find('R'), std::string::npos) << "a failed chunk reads no statuses";
    // A finished or refused slot may start again.
    for (int slot : {2, 3})
        EXPECT_TRUE(Control<QPushButton>(dlg, CMulProgramDlg::kStartIds[slot - 1])->isEnabled());
    // Slot 2's radio now reports family 7, so the retry can succeed with the image already loaded.
    m_Radios.Answer(1, RADIO_CMD_FIRMWARE_QUERY, IdentityReply(u"QV435", 2));
    Control<QPushButton>(dlg, CMulProgramDlg::kStartIds[1])->click();
    ASSERT_TRUE(Idle(dlg));
    EXPECT_EQ(dlg.SlotText(2), Lang(TextId::BatchSlotDone));
}

TEST_F(MulProgramDlgTest, StartWithoutImageOrWithoutItsRadioIsRefused)
{
    AddRadios(2);
    CMulProgramDlg dlg;
    Control<QPushButton>(dlg, CMulProgramDlg::IDC_START_ALL)->click();
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::BatchNoImage));
    ChooseImage(dlg, Pattern(600), 'A');
    // Radio 1 is still listed but its volume cannot be opened; radio 2 is fine.
    m_Radios.Unplug(0);
    // An unplugged radio that is still listed is found out only when its slot starts. It gets its
    // own text and does not hold up slot 2.
    Control<QPushButton>(dlg, CMulProgramDlg::IDC_START_ALL)->click();
    ASSERT_TRUE(Idle(dlg));
    EXPECT_EQ(dlg.SlotText(1), Lang(TextId::RwNoRadio));
    EXPECT_EQ(dlg.SlotText(2), Lang(TextId::BatchSlotDone));
    // Radio 2 leaves the list: its slot is not started, whatever radio is present.
    PublishPaths({RadioPath(0)});
    dlg.OnRadioListChanged();
    // Index 1 is the second radio. An unchanged event count shows that it was not even queried,
    // although radio 1 is present.
    const std::size_t before = m_Radios.Events(1).size();
    dlg.OnStartRadio(2);
    EXPECT_EQ(m_Radios.Events(1).size(), before);
}

TEST_F(MulProgramDlgTest, RunningSlotCannotStartAgainAndTheDialogStaysOpen)
{
    AddRadios(1);
    CMulProgramDlg dlg;
    dlg.show();
    ChooseImage(dlg, Pattern(5000), 'A');
    m_Radios.Hold(true, false);
    Control<QPushButton>(dlg, CMulProgramDlg::kStartIds[0])->click();
    ASSERT_TRUE(WaitFor([&] { return m_Radios.Waiting(); }));
    EXPECT_TRUE(dlg.AnySlotRunning());
    EXPECT_FALSE(Control<QPushButton>(dlg, CMulProgramDlg::kStartIds[0])->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dlg, CMulProgramDlg::IDC_BROWSE)->isEnabled());
    // The handlers are called directly, past the disabled buttons, to show that they refuse by
    // themselves while a slot runs.
    dlg.OnStartRadio(1);
    dlg.OnStartAll();
    dlg.OnBrowse();  // no chooser may open: none is scripted
    dlg.reject();
    EXPECT_FALSE(dlg.close());
    EXPECT_TRUE(dlg.isVisible());
    m_Radios.Release();
    ASSERT_TRUE(Idle(dlg));
    // 5000 bytes make 10 chunks, the last one partly filled. A second start would have added
    // another F.
    EXPECT_EQ(m_Radios.Trace(0), "FW" + std::string(10, 'W') + "RR") << "one start only";
    dlg.reject();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(MulProgramDlgTest, TenRadiosAreProgrammedInParallel)
{
    AddRadios(10);
    // The delay of 1 ms a write stretches 100 chunks to at least 0.1 s per radio, long enough for
    // the transfers to be seen overlapping.
    m_Radios.SetWriteDelayUs(1000);
    CMulProgramDlg dlg;
    const Bytes image = Pattern(100 * 512);
    ChooseImage(dlg, image, 'A');
    Control<QPushButton>(dlg, CMulProgramDlg::IDC_START_ALL)->click();
    ASSERT_TRUE(Idle(dlg));
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dlg.SlotText(i + 1), Lang(TextId::BatchSlotDone));
        EXPECT_EQ(m_Radios.RawData(static_cast<std::size_t>(i), 1), image);
    }
    // Five rather than ten leaves room for the scheduling of the test machine.
    EXPECT_GE(m_Radios.MaxConcurrentWrites(), 5) << "the radios' transfers overlap";
}

TEST_F(MulProgramDlgTest, AnIdleSlotStartsPromptlyWhileAnotherStreams)
{
    AddRadios(2);
    m_Radios.SetWriteDelayUs(1000);
    CMulProgramDlg dlg;
    // 1500 chunks at 1 ms each keep slot 1 busy for at least 1.5 s. A start that waited for that
    // transfer to end would therefore miss the 500 ms limit below.
    const Bytes image = Pattern(1500 * 512);
    ChooseImage(dlg, image, 'A');
    Control<QPushButton>(dlg, CMulProgramDlg::kStartIds[0])->click();
    // More than 50 writes means that slot 1 is well past its query and start packet and is sending
    // chunks.
    ASSERT_TRUE(WaitFor([&] { return m_Radios.RawWrites(0).size() > 50; }));
    QElapsedTimer timer;
    timer.start();
    Control<QPushButton>(dlg, CMulProgramDlg::kStartIds[1])->click();
    // The time is taken right after the click returns, and both states are read before Idle runs,
    // while slot 1 still has most of its chunks to send.
    const qint64 startMs = timer.elapsed();
    EXPECT_EQ(dlg.Slot(1).state, 1) << "slot 1 still sending";
    EXPECT_EQ(dlg.Slot(2).state, 1);
    EXPECT_LT(startMs, 500) << "the second radio's query waits for no more than a chunk of the first";
    ASSERT_TRUE(Idle(dlg));
    EXPECT_EQ(dlg.SlotText(1), Lang(TextId::BatchSlotDone));
    EXPECT_EQ(dlg.SlotText(2), Lang(TextId::BatchSlotDone));
    EXPECT_EQ(m_Radios.RawData(1, 1), image);
}

} // namespace
