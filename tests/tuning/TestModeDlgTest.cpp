// The radio test mode dialog against the simulated radio, driven through its
// controls: the opening, the traffic log, the normal page with its channel
// list, patterns and PTT, the BER and RSSI readouts with the BER log, the
// alignment page with its reads, writes, polls and the long read, the
// failure stop, and how the dialog ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pages/PageCatalog.h"
#include "common/Globals.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsTuning.h"
#include "common/controls/SubSpin.h"
#include "common/controls/SubTabCtrl.h"
#include "radiolink/RadioComm.h"
#include "shell/DeviceCommands.h"
#include "shell/MainFrame.h"
#include "shell/PageRegistry.h"
#include "support/RadioSimulator.h"
#include "tuning/BerRecorder.h"
#include "tuning/TestModeDlg.h"
#include "tuning/TuningFixture.h"
#include "tuning/TuningPages.h"

namespace {

using namespace tuning_test;
using Bytes = std::vector<std::uint8_t>;
using D = CTestModeDlg;

// Each test drives a real dialog through its controls and checks three things: what went over the
// simulated wire, what the controls show and which messages were asked for. The simulator, the
// scripted prompts and the configuration live as long as the fixture, while the dialog is made by
// the test itself, since many tests prepare the radio's replies before the opening reads them.
class TestModeDlgTest : public ::testing::Test
{
public:
    void SetUp() override { g_RadioPresent = true; }
    void TearDown() override
    {
        // The dialog goes first, while the radio device and the presence flag are still as it knew
        // them; only then is the device closed and the flag put back.
        dlg.reset();
        CloseRadioDevice();
        g_RadioPresent = m_present;
    }

    void UseModel(const char16_t* model)
    {
        // The old scope has to end before the new one begins. Assigning directly would build the
        // new scope first and run the old one's destructor after it.
        config.reset();
        config = std::make_unique<ConfigScope>(RadioChoice{model});
    }

    // Opens the dialog; the traffic of the opening is forgotten.
    void Open()
    {
        // Start is called directly instead of Run, so the test keeps control and can look at the
        // dialog between steps.
        dlg = std::make_unique<CTestModeDlg>();
        ASSERT_TRUE(dlg->Start());
        sim.Radio().ClearRecord();
    }

    template <class T> T* W(int id) const
    {
        // Controls carry their decimal id as object name, which is how every helper here finds
        // them.
        T* w = dlg->findChild<T*>(QString::number(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    QString TextOf(int id) const
    {
        // Labels and edits are tried quietly first, because neither is a button. Only the last
        // lookup reports a missing control.
        if (auto* l = dlg->findChild<QLabel*>(QString::number(id)))
            return l->text();
        if (auto* e = dlg->findChild<QLineEdit*>(QString::number(id)))
            return e->text();
        return W<QAbstractButton>(id)->text();
    }
    // isHidden tells whether the control itself was hidden, so it also works while the dialog has
    // not been shown. isVisible would be false for every control then.
    bool Hidden(int id) const { return W<QWidget>(id)->isHidden(); }
    // Qt ignores click() on a disabled button, so a test that expects an effect also relies on the
    // button being enabled.
    void Click(int id) { W<QAbstractButton>(id)->click(); }
    // A choice in a list, as the user makes it.
    void Choose(int id, int index)
    {
        auto* box = W<QComboBox>(id);
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user.
        // Without this line the handlers that send commands would not run; tests that want a
        // silent change call setCurrentIndex alone.
        emit box->activated(index);
    }
    // Codes are the item data and can differ from the index: in mode 1 of the preset model,
    // pattern code 8 sits at index 4.
    void ChooseCode(int id, int code) { Choose(id, W<QComboBox>(id)->findData(code)); }

    std::vector<QString> Messages() const
    {
        std::vector<QString> out;
        for (const auto& q : prompts.Questions())
            out.push_back(q.message.text);
        return out;
    }
    std::vector<std::uint16_t> Sent() { return sim.Radio().Requests(); }
    std::vector<Bytes> Payloads(std::uint16_t command) { return sim.Radio().RequestPayloads(command); }

    // Enters alignment mode and chooses the parameter with id.
    void ChooseParameter(int id)
    {
        // The alignment button toggles, so it is clicked only when the mode is off; a second click
        // would leave the mode again.
        if (!dlg->AlignmentMode())
            Click(D::kIdAlignment);
        ASSERT_TRUE(dlg->AlignmentMode());
        auto* list = W<QListWidget>(D::kIdParameters);
        // The rows depend on the model, so the parameter is looked up by the id in its item data
        // and not by its position.
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == id) {
                // Selecting the row is not enough: the choose button is what starts the read of
                // the parameter.
                list->setCurrentRow(row);
                Click(D::kIdChoose);
                return;
            }
        FAIL() << "parameter " << id << " not listed";
    }

    // Taken when the fixture is constructed, before SetUp overwrites the flag, so TearDown can
    // restore what was there.
    bool m_present = g_RadioPresent;
    // The program folder: the language file, and the BER log.
    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<ConfigScope> config = std::make_unique<ConfigScope>();
    CScopedRadioSimulator sim{"/dev/sdb", 0};
    // Declared last and so destroyed first, ahead of the simulator, prompts and configuration it
    // works with, should TearDown not have released it already.
    std::unique_ptr<CTestModeDlg> dlg;
};

// --- opening and the traffic log -------------------------------------------------

TEST_F(TestModeDlgTest, OpeningWithoutARadioShowsTheTextAndSendsNothing)
{
    // Overrides the value from SetUp. Run must notice this before any command goes out, so the
    // wire stays empty and the single message is the one for a missing radio.
    g_RadioPresent = false;
    EXPECT_EQ(CTestModeDlg::Run(nullptr), 0);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwNoRadio)});
    EXPECT_TRUE(sim.Radio().Wire().empty());
}

// Each pair lies one below and one above a middle value, 1155 (0x0483) for 0x0102 and 67 for
// 0x0103, so a length that is off by one in either direction must already end the opening with one
// message.
TEST_F(TestModeDlgTest, WrongBlocksEndTheDialogAtOnce)
{
    const struct
    {
        std::uint16_t command;
        int lengthField;
    } cases[] = {{0x0102, 1154}, {0x0102, 1156}, {0x0103, 66}, {0x0103, 68}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lengthField);
        prompts.Clear();
        sim.Radio().SetTestLengthField(c.command, c.lengthField);
        EXPECT_EQ(CTestModeDlg::Run(nullptr), 0);
        EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
        // Takes the override off again, so that the next case changes one reply only.
        sim.Radio().SetTestLengthField(c.command, -1);
        CloseRadioDevice();
    }
}

// The opening runs three exchanges in a fixed order, and each leaves two log lines, one sent and
// one received, which makes six. The first channel is then shown without a further command.
TEST_F(TestModeDlgTest, OpeningFillsTheNormalPageAndTheLog)
{
    dlg = std::make_unique<CTestModeDlg>();
    ASSERT_TRUE(dlg->Start());
    EXPECT_EQ(Sent(), (std::vector<std::uint16_t>{0x0101, 0x0102, 0x0103}));
    const QStringList lines = W<QPlainTextEdit>(D::kIdLog)->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 6);
    // A line holds the direction, the command, the payload length and the payload in hex. With
    // length 0 the separating blanks remain at the end. A reply carries the request's command with
    // 0x8000 added, so 0x0101 is answered by 0x8101.
    EXPECT_EQ(lines[0], "S:0x0101  0x00  ");
    EXPECT_EQ(lines[1], "R:0x8101  0x01  00");
    // The reply has 0x0483 = 1155 payload bytes, so only its beginning is compared.
    EXPECT_TRUE(lines[3].startsWith("R:0x8102  0x0483  008304"));

    // The simulated radio's channel k is on 400 + k and 450 + k MHz.
    EXPECT_EQ(TextOf(D::kIdRxText), "401.000000");
    EXPECT_EQ(TextOf(D::kIdTxText), "451.000000");
    // The array counts from 0: index 15 is channel 16, and 400 + 16 gives 416. The channel box
    // offers only 8 entries, but more channels than that are read.
    EXPECT_DOUBLE_EQ(dlg->TestChannels()[15].rxMhz, 416.0);
    EXPECT_EQ(W<QComboBox>(D::kIdChannel)->count(), 8);
    // Mode 0 keeps selector 3 at index 3 and disabled, as the mode change test also expects after
    // a return to mode 0.
    EXPECT_EQ(W<QComboBox>(D::kIdSelector3)->currentIndex(), 3);
    EXPECT_FALSE(W<QWidget>(D::kIdSelector2)->isEnabled());
    EXPECT_FALSE(W<QWidget>(D::kIdSelector3)->isEnabled());
    EXPECT_TRUE(Hidden(D::kIdParameters));
    EXPECT_TRUE(Hidden(D::kIdBegin));
    EXPECT_FALSE(Hidden(D::kIdPtt));
    EXPECT_EQ(W<QWidget>(D::kIdPtt)->property("iconId").toInt(), 1409);

    // Selector 1 keeps texts 4855 and 4857 only, the second selected.
    auto* selector1 = W<QComboBox>(D::kIdSelector1);
    ASSERT_EQ(selector1->count(), 2);
    EXPECT_EQ(selector1->itemText(0), Text(4855));
    EXPECT_EQ(selector1->itemText(1), Text(4857));
    // The item data is the code to send, not the index: the second entry has code 2, while the
    // first has code 0.
    EXPECT_EQ(selector1->currentData().toInt(), 2);

    Click(D::kIdClearLog);
    EXPECT_TRUE(W<QPlainTextEdit>(D::kIdLog)->toPlainText().isEmpty());
    // Index 2 is channel 3: the payload counts from 1, so the byte is 03, and the frequency shown
    // becomes 400 + 3.
    Choose(D::kIdChannel, 2);
    EXPECT_EQ(W<QPlainTextEdit>(D::kIdLog)->toPlainText(), "S:0x0104  0x01  03\nR:0x8104  0x01  00");
    EXPECT_EQ(TextOf(D::kIdRxText), "403.000000");
    EXPECT_TRUE(Messages().empty());
}

// The flag is dropped after a good opening. The choice must then fail before anything is sent or
// logged, and the frequency must stay at channel 1, because the display follows only an accepted
// command.
TEST_F(TestModeDlgTest, NoRadioMidwaySendsAndLogsNothing)
{
    Open();
    Click(D::kIdClearLog);
    g_RadioPresent = false;
    Choose(D::kIdChannel, 4);
    EXPECT_TRUE(sim.Radio().Wire().empty());
    EXPECT_TRUE(W<QPlainTextEdit>(D::kIdLog)->toPlainText().isEmpty());
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
    EXPECT_EQ(TextOf(D::kIdRxText), "401.000000");
}

TEST_F(TestModeDlgTest, TonesNameThePatternsAndANoneToneIsOff)
{
    // Tones are two bytes each, low byte first, in tenths: 885 is 0x0375, stored as 75 03 and
    // shown as 88.5. All the others stay 0xFFFF, which stands for no tone, so the transmit half of
    // the first pattern shows the "off" text.
    Bytes tones(64, 0xFF);
    tones[0] = 885 & 0xFF;
    tones[1] = 885 >> 8;   // receive tone 0: 88.5
    sim.Radio().SetTestTones(tones);
    Open();
    // Mode 1 offers eight patterns, the tone names among them; in mode 0 the list has four.
    Choose(D::kIdMode, 1);
    auto* pattern = W<QComboBox>(D::kIdPattern);
    ASSERT_EQ(pattern->count(), 8);
    EXPECT_EQ(pattern->itemText(0), "R:88.5   T:" + Text(TextId::ToneOff));
    EXPECT_EQ(pattern->itemText(7), "RSSI");
    EXPECT_TRUE(W<QWidget>(D::kIdSelector2)->isEnabled());
}

// --- normal page ----------------------------------------------------------------------

TEST_F(TestModeDlgTest, ModeChangeResetsTheChoicesWithoutSendingThem)
{
    // setCurrentIndex without activated leaves the boxes changed but the radio untold. The mode
    // change must put them back to their defaults and send nothing but its own 0x0106.
    Open();
    // Choices set without their commands, then the mode changes.
    W<QComboBox>(D::kIdChannel)->setCurrentIndex(5);
    W<QComboBox>(D::kIdSelector1)->setCurrentIndex(0);
    W<QComboBox>(D::kIdPattern)->setCurrentIndex(3);
    Choose(D::kIdMode, 1);
    EXPECT_EQ(Sent(), std::vector<std::uint16_t>{0x0106});
    EXPECT_EQ(Payloads(0x0106), std::vector<Bytes>{{1}});
    EXPECT_EQ(W<QComboBox>(D::kIdChannel)->currentIndex(), 0);
    EXPECT_EQ(W<QComboBox>(D::kIdSelector1)->currentData().toInt(), 2);
    EXPECT_EQ(W<QComboBox>(D::kIdSelector2)->currentIndex(), 0);
    EXPECT_EQ(W<QComboBox>(D::kIdSelector3)->currentIndex(), 3);
    EXPECT_EQ(W<QComboBox>(D::kIdPattern)->currentData().toInt(), 0);

    // The same check in the other direction, with selector 3 moved off its default of 3 once more.
    W<QComboBox>(D::kIdSelector3)->setCurrentIndex(7);
    Choose(D::kIdMode, 0);
    EXPECT_EQ(Sent(), (std::vector<std::uint16_t>{0x0106, 0x0106}));
    EXPECT_EQ(W<QComboBox>(D::kIdSelector3)->currentIndex(), 3);
    EXPECT_EQ(W<QComboBox>(D::kIdPattern)->count(), 4);
    EXPECT_FALSE(W<QWidget>(D::kIdSelector3)->isEnabled());

    // The selectors send their commands.
    Choose(D::kIdMode, 1);
    // Drops the 0x0106 of the mode change, so that the list below holds the selectors' commands
    // alone. Mode 1 is set first because selector 3 is disabled in mode 0.
    sim.Radio().ClearRecord();
    Choose(D::kIdSelector2, 1);
    Choose(D::kIdSelector3, 9);
    Choose(D::kIdSelector1, 0);
    EXPECT_EQ(Sent(), (std::vector<std::uint16_t>{0x0108, 0x0109, 0x0114}));
    EXPECT_EQ(Payloads(0x0109), std::vector<Bytes>{{9}});
    EXPECT_EQ(Payloads(0x0114), std::vector<Bytes>{{0}});
}

TEST_F(TestModeDlgTest, PresetModelChannelListAndPresets)
{
    UseModel(u"QV435");
    Open();
    auto* channel = W<QComboBox>(D::kIdChannel);
    EXPECT_EQ(channel->count(), 27);

    // Channel 21, then a pattern change that does not meet the preset rule:
    // back to channel 1 with 0x0104 [1], and the list shrinks to 8.
    Choose(D::kIdChannel, 20);
    // Forgets the 0x0104 sent for channel 21, so the one found below can only come from the reset.
    sim.Radio().ClearRecord();
    ChooseCode(D::kIdPattern, 1);
    // The channel goes back before the new pattern is sent; the order is part of the check.
    EXPECT_EQ(Sent(), (std::vector<std::uint16_t>{0x0104, 0x0105}));
    EXPECT_EQ(Payloads(0x0104), std::vector<Bytes>{{1}});
    EXPECT_EQ(channel->count(), 8);
    EXPECT_EQ(channel->currentIndex(), 0);

    // Mode 1 with pattern 2: the presets show and the list holds 27 again.
    Choose(D::kIdMode, 1);
    EXPECT_EQ(channel->count(), 8);
    // Code 8 at index 4 shows that this list leaves out codes, so patterns have to be chosen by
    // code.
    EXPECT_EQ(W<QComboBox>(D::kIdPattern)->findData(8), 4);
    ChooseCode(D::kIdPattern, 2);
    EXPECT_EQ(channel->count(), 27);
    // Preset texts have three decimals and a unit, unlike the six bare decimals of frequencies
    // read from the radio.
    EXPECT_EQ(TextOf(D::kIdRxText), "457.500 MHz");
    EXPECT_EQ(TextOf(D::kIdTxText), "457.500 MHz");
    Choose(D::kIdChannel, 26);
    EXPECT_EQ(TextOf(D::kIdRxText), "468.300 MHz");
    // The preset list counts like the normal one: index 26 is sent as 27.
    EXPECT_EQ(Payloads(0x0104).back(), Bytes{27});

    // The list for other models always has 8 entries.
    UseModel(u"QV465");
    Open();
    EXPECT_EQ(W<QComboBox>(D::kIdChannel)->count(), 8);
}

// Escape counts as a rejection, and with nothing keyed it leaves the wire silent: the 0x010A that
// the Exit button sends must not appear.
TEST_F(TestModeDlgTest, EscapeEndsTheDialogAsTheCloseBoxDoesWithoutTheExitCommand)
{
    Open();
    dlg->show();
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(sim.Radio().Wire().empty());
}

TEST_F(TestModeDlgTest, KeyedPttStartsNoDisplayAndTheBerPollSendsNothing)
{
    Open();
    ChooseCode(D::kIdPattern, 2);   // the BER pattern in mode 0
    ASSERT_TRUE(dlg->BerTimer().isActive());
    EXPECT_FALSE(Hidden(D::kIdMean));
    Click(D::kIdPtt);
    EXPECT_TRUE(dlg->PttKeyed());
    // The icon follows the keyed state: 1409 when released, 1419 when keyed.
    EXPECT_EQ(W<QWidget>(D::kIdPtt)->property("iconId").toInt(), 1419);
    EXPECT_EQ(Payloads(0x0107), std::vector<Bytes>{{1}});

    sim.Radio().ClearRecord();
    // Ticks are called directly throughout, which spares the waiting and fixes the number of
    // polls. While keyed, the tick must return before it sends, though its timer keeps running.
    dlg->OnBerTick();
    EXPECT_TRUE(sim.Radio().Wire().empty());

    // Pattern and selector 1 changes are sent but start or stop nothing.
    ChooseCode(D::kIdPattern, 1);
    Choose(D::kIdSelector1, 0);
    EXPECT_EQ(Sent(), (std::vector<std::uint16_t>{0x0105, 0x0114}));
    EXPECT_TRUE(dlg->BerTimer().isActive());
    EXPECT_FALSE(Hidden(D::kIdMean));

    Click(D::kIdPtt);
    EXPECT_FALSE(dlg->PttKeyed());
    EXPECT_EQ(Payloads(0x0107), std::vector<Bytes>{{0}});
    // Unkeyed, selector 1 without the BER entry stops the display.
    Choose(D::kIdSelector1, 0);
    EXPECT_FALSE(dlg->BerTimer().isActive());
    EXPECT_TRUE(Hidden(D::kIdMean));
}

// The keyed state and the icon change only after the radio has accepted 0x0107, so a refused
// command leaves both as they were and shows one message.
TEST_F(TestModeDlgTest, PttFailureKeepsTheIcon)
{
    Open();
    sim.Radio().SetTestStatus(0x0107, 1);
    Click(D::kIdPtt);
    EXPECT_FALSE(dlg->PttKeyed());
    EXPECT_EQ(W<QWidget>(D::kIdPtt)->property("iconId").toInt(), 1409);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
}

// --- BER and RSSI ----------------------------------------------------------------------

std::string ReadFile(const std::u16string& path)
{
    // Binary mode keeps the \r\n line ends that the checks compare. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Samples are hundredths of a percent, and 9000 or more counts as a fail that stays out of the
// mean. For 100, 9000 and 200 the mean is (1.00 + 2.00) / 2 = 1.50%, and the fail ratio is 1 of 3,
// or 33.33%. The log takes every sample, the failed ones too.
TEST_F(TestModeDlgTest, BerRecordingThroughTheDialog)
{
    Open();
    ChooseCode(D::kIdPattern, 2);
    ASSERT_TRUE(dlg->BerPollOn());
    EXPECT_EQ(TextOf(D::kIdValueLabel), Text(TextId::TestModeBer));
    Click(D::kIdBegin);
    EXPECT_EQ(TextOf(D::kIdMean), "-1");
    sim.Radio().SetTestSamples(2, {100, 9000, 200});
    for (int i = 0; i < 3; ++i)
        dlg->OnBerTick();
    EXPECT_EQ(TextOf(D::kIdValue), "2.00%");
    EXPECT_EQ(TextOf(D::kIdMean), "1.50%");
    EXPECT_EQ(TextOf(D::kIdRatio), "33.33%");
    EXPECT_EQ(TextOf(D::kIdFails), "1");
    EXPECT_EQ(TextOf(D::kIdCount), "3");
    const std::u16string log = CBerRecorder::Recorder().LogPath();
    // The log must lie under the folder of the language scope, which stands in for the program
    // folder.
    EXPECT_EQ(log.substr(0, language.Dir().Wide().size()), language.Dir().Wide());
    EXPECT_EQ(ReadFile(log), "1.00\r\n90.00\r\n2.00\r\n");
    // The poll's payload is the code of the chosen pattern, here 2; the RSSI poll sends 7 in the
    // same way.
    EXPECT_EQ(Payloads(0x0113), (std::vector<Bytes>{{2}, {2}, {2}}));

    // A new recording: the mean stays "-1" until a good sample comes.
    Click(D::kIdBegin);
    // 8999 lies just below the fail limit of 9000 and must count as good: the mean becomes 89.99%
    // and the fails stay at 1.
    sim.Radio().SetTestSamples(2, {9500, 8999});
    dlg->OnBerTick();
    EXPECT_EQ(TextOf(D::kIdMean), "-1");
    EXPECT_EQ(TextOf(D::kIdRatio), "100.00%");
    dlg->OnBerTick();
    EXPECT_EQ(TextOf(D::kIdMean), "89.99%");
    EXPECT_EQ(TextOf(D::kIdFails), "1");
    // End stops the recording but not the polling. The tick that follows must raise neither the
    // count nor the number of lines in the log.
    Click(D::kIdEnd);
    dlg->OnBerTick();
    EXPECT_EQ(TextOf(D::kIdCount), "2");
    EXPECT_EQ(TextOf(D::kIdValue), "89.99%");
    // Only the samples of the second recording are in the file; the three lines of the first are
    // gone from it. The path is asked for again after each Begin.
    EXPECT_EQ(ReadFile(CBerRecorder::Recorder().LogPath()), "95.00\r\n89.99\r\n");
    // Recording has to be on here, or the next step could not show that choosing the pattern turns
    // it off.
    Click(D::kIdBegin);

    // Choosing the BER pattern again turns recording off.
    ChooseCode(D::kIdPattern, 2);
    EXPECT_FALSE(CBerRecorder::Recorder().Recording());
    // The content is kept before the tick, so that an unwanted line would show as a difference.
    const std::string before = ReadFile(CBerRecorder::Recorder().LogPath());
    dlg->OnBerTick();
    EXPECT_EQ(CBerRecorder::Recorder().SampleCount(), 0);
    EXPECT_EQ(ReadFile(CBerRecorder::Recorder().LogPath()), before);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TestModeDlgTest, FailedPollsStopTheirDisplayWithOneMessage)
{
    Open();
    ChooseCode(D::kIdPattern, 2);
    sim.Radio().SetTestReplyBytes(0x0113, 4);   // a BER reply needs 5 bytes
    dlg->OnBerTick();
    EXPECT_FALSE(dlg->BerTimer().isActive());
    EXPECT_TRUE(Hidden(D::kIdMean));
    EXPECT_TRUE(Hidden(D::kIdBegin));
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});

    // RSSI: mode 1, pattern 7.
    prompts.Clear();
    // -1 lifts the short reply again, so that the RSSI part fails only through the status set
    // further down.
    sim.Radio().SetTestReplyBytes(0x0113, -1);
    Choose(D::kIdMode, 1);
    ChooseCode(D::kIdPattern, 7);
    ASSERT_TRUE(dlg->RssiTimer().isActive());
    EXPECT_EQ(TextOf(D::kIdValueLabel), Text(TextId::TestModeRssi));
    EXPECT_TRUE(Hidden(D::kIdMean));
    // RSSI samples are shown as they come, without the scaling and percent sign of the BER value.
    sim.Radio().SetTestSamples(7, {87});
    dlg->OnRssiTick();
    EXPECT_EQ(TextOf(D::kIdValue), "87");
    EXPECT_EQ(Payloads(0x0113).back(), Bytes{7});
    // A different way to fail than above: the reply is complete but its status is not 0. Either
    // way the timer stops, the readout is hidden and one message appears.
    sim.Radio().SetTestStatus(0x0113, 3);
    dlg->OnRssiTick();
    EXPECT_FALSE(dlg->RssiTimer().isActive());
    EXPECT_TRUE(Hidden(D::kIdValue));
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
}

// --- alignment page -------------------------------------------------------------------

TEST_F(TestModeDlgTest, ParameterListOfTheModel)
{
    UseModel(u"QL625");
    Open();
    Click(D::kIdAlignment);
    // Entering sends 0x010B with an empty payload. Leaving by the button sends 0x0112 with 0,
    // while a stop after a failure sends it with 1.
    EXPECT_EQ(Payloads(0x010B), std::vector<Bytes>{{}});
    EXPECT_EQ(TextOf(D::kIdAlignment), Text(TextId::TestModeAlignmentOff));
    EXPECT_FALSE(Hidden(D::kIdParameters));
    EXPECT_TRUE(Hidden(D::kIdChannel));
    // Auto PTT is locked while alignment mode is on, which is why the tests that need it tick it
    // before choosing a parameter.
    EXPECT_FALSE(W<QWidget>(D::kIdAutoPtt)->isEnabled());
    auto* list = W<QListWidget>(D::kIdParameters);
    // The list depends on the model: text 5203 appears exactly once for this one and 5219 not at
    // all.
    EXPECT_EQ(list->findItems(Text(5203), Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(list->findItems(Text(5219), Qt::MatchExactly).isEmpty());

    Click(D::kIdAlignment);
    EXPECT_EQ(Payloads(0x0112), std::vector<Bytes>{{0}});
    EXPECT_FALSE(dlg->AlignmentMode());
    EXPECT_TRUE(Hidden(D::kIdParameters));
    EXPECT_FALSE(Hidden(D::kIdChannel));
}

TEST_F(TestModeDlgTest, SliderDragWritesOnceAfterTheLastMove)
{
    Open();
    ChooseParameter(1);
    EXPECT_EQ(Payloads(0x010C), std::vector<Bytes>{{1}});
    EXPECT_FALSE(Hidden(D::kIdTabs));
    EXPECT_EQ(W<CSubTabCtrl>(D::kIdTabs)->count(), 8);
    EXPECT_EQ(W<CSubTabCtrl>(D::kIdTabs)->tabText(2), "F3");
    // The list stays locked while a parameter is open, and is released by OK; another parameter
    // can be chosen only after that.
    EXPECT_FALSE(W<QWidget>(D::kIdParameters)->isEnabled());
    auto* slider = W<QSlider>(D::kIdSlider);
    EXPECT_EQ(slider->maximum(), 4095);
    // Each move updates the edit and the level at once but only marks a write as pending. No
    // 0x010E may go out during the drag.
    for (int v : {100, 200, 300})
        slider->setValue(v);
    EXPECT_TRUE(dlg->WritePending());
    EXPECT_TRUE(Payloads(0x010E).empty());
    EXPECT_EQ(TextOf(D::kIdValueEdit), "300");
    EXPECT_EQ(W<QProgressBar>(D::kIdLevel)->value(), 300);
    QTest::qWait(D::kWritePeriodMs + 200);
    // One write with the last value only: 300 is 0x012C, sent low byte first as 2C 01.
    EXPECT_EQ(Payloads(0x010E), (std::vector<Bytes>{{0x2C, 0x01}}));
    EXPECT_FALSE(dlg->WritePending());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TestModeDlgTest, SpinWrapsAndTypedNumbersAreClampedAndWrittenOnEnter)
{
    Open();
    sim.Radio().SetTestParameter(4, {65535}, 4);
    ChooseParameter(4);
    auto* edit = W<QLineEdit>(D::kIdValueEdit);
    EXPECT_EQ(edit->text(), "65535");
    EXPECT_EQ(TextOf(D::kIdReadValue), "65535");
    // One step up from the maximum of 65535 wraps to 0, and the wrapped value is written like any
    // other.
    W<CSubSpin>(D::kIdValueSpin)->UpButton()->click();
    EXPECT_EQ(edit->text(), "0");
    QTest::qWait(D::kWritePeriodMs + 200);
    EXPECT_EQ(Payloads(0x010E), (std::vector<Bytes>{{0, 0}}));

    // Parameter 0 (0..4095): 5000 shows 4095 once the edit is left; nothing
    // is written until Enter.
    Click(D::kIdOk);
    // OK sends 0x0110 with the parameter's id and closes its controls; Cancel sends 0x0111
    // instead, as checked at the end.
    EXPECT_EQ(Payloads(0x0110), std::vector<Bytes>{{4}});
    EXPECT_TRUE(Hidden(D::kIdValueEdit));
    EXPECT_TRUE(W<QWidget>(D::kIdParameters)->isEnabled());
    ChooseParameter(0);
    sim.Radio().ClearRecord();
    dlg->show();
    edit->setFocus();
    edit->setText("5000");
    Leave(edit);
    EXPECT_EQ(edit->text(), "4095");
    EXPECT_EQ(W<QSlider>(D::kIdSlider)->value(), 4095);
    // Waiting longer than the write period shows that the clamped value has not been left as a
    // pending write either.
    QTest::qWait(D::kWritePeriodMs + 100);
    EXPECT_TRUE(sim.Radio().Wire().empty());
    edit->setFocus();
    // Keyboard focus belongs to the active window, so the dialog is made active before the key is
    // pressed.
    QApplication::setActiveWindow(dlg.get());
    edit->setText("  77");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "77");
    // There is no wait here: Enter writes at once, without the delay that slider and spin have.
    // Leading blanks in the text are ignored.
    EXPECT_EQ(Payloads(0x010E), (std::vector<Bytes>{{77, 0}}));
    // Return in the edit must not also act as the dialog's default button and close it.
    EXPECT_TRUE(dlg->isVisible());

    Click(D::kIdCancel);
    EXPECT_EQ(Payloads(0x0111), std::vector<Bytes>{{0}});
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TestModeDlgTest, ChannelValuesAndTabs)
{
    Open();
    // One read of parameter 1 brings the values of all eight channels. They feed the read value on
    // each tab, so tab index 2 shows 13.
    sim.Radio().SetTestParameter(1, {11, 12, 13, 14, 15, 16, 17, 18}, 18);
    sim.Radio().SetTestTabValue(3, 777, 3);
    sim.Radio().SetTestTabValue(4, 70000, 5);
    sim.Radio().SetTestTabValue(5, 9, 4);   // neither layout
    ChooseParameter(1);
    EXPECT_EQ(dlg->ChannelValues()[7], 18);
    EXPECT_EQ(TextOf(D::kIdReadValue), "11");
    auto* tabs = W<CSubTabCtrl>(D::kIdTabs);
    ASSERT_TRUE(tabs->SelectTab(2));
    // A tab change sends 0x010D with the channel counted from 1. Its reply fills the edit (777),
    // while the read value still comes from the first read (13).
    EXPECT_EQ(Payloads(0x010D), std::vector<Bytes>{{3}});
    EXPECT_EQ(TextOf(D::kIdReadValue), "13");
    EXPECT_EQ(TextOf(D::kIdValueEdit), "777");
    EXPECT_EQ(TextOf(D::kIdFreqRx), "403.000000");
    EXPECT_EQ(TextOf(D::kIdFreqTx), "453.000000");
    ASSERT_TRUE(tabs->SelectTab(3));
    // 70000 does not fit in two bytes, so this reply uses the longer layout, five bytes against
    // the three of channel 3.
    EXPECT_EQ(TextOf(D::kIdValueEdit), "70000");
    EXPECT_EQ(TextOf(D::kIdReadValue), "14");
    // Four bytes match neither the short nor the long layout, so the reply changes nothing: 70000
    // and 14 from the tab before stay, and no message appears.
    ASSERT_TRUE(tabs->SelectTab(4));
    EXPECT_EQ(TextOf(D::kIdValueEdit), "70000");
    EXPECT_EQ(TextOf(D::kIdReadValue), "14");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TestModeDlgTest, WideParametersWriteFourBytes)
{
    Open();
    sim.Radio().SetTestParameter(16, {131071}, 6);
    ChooseParameter(16);
    EXPECT_EQ(TextOf(D::kIdMaxLabel), "2^17-1");
    EXPECT_EQ(TextOf(D::kIdValueEdit), "131071");
    // Typing is locked for this parameter, so the value changes only through the other controls.
    EXPECT_FALSE(W<QWidget>(D::kIdValueEdit)->isEnabled());
    EXPECT_FALSE(Hidden(D::kIdPoll));
    EXPECT_TRUE(Hidden(D::kIdLongRead));
    // The spin stays usable: one step down.
    W<CSubSpin>(D::kIdValueSpin)->DownButton()->click();
    QTest::qWait(D::kWritePeriodMs + 200);
    // 131071 - 1 = 131070 is 0x0001FFFE, sent low byte first. Two bytes would lose the top bit, so
    // wide parameters take four.
    EXPECT_EQ(Payloads(0x010E), (std::vector<Bytes>{{0xFE, 0xFF, 0x01, 0x00}}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TestModeDlgTest, ScalingNeedsASecondNumber)
{
    Open();
    sim.Radio().SetTestParameter(5, {100}, 4);
    ChooseParameter(5);
    EXPECT_FALSE(Hidden(D::kIdScale));
    EXPECT_EQ(TextOf(D::kIdScaleFrom), "5000");
    sim.Radio().ClearRecord();
    // The second number is missing at the first click and 0 at the next. Neither may send anything
    // or change the value, as 0 would be the divisor.
    Click(D::kIdScale);
    W<QLineEdit>(D::kIdScaleTo)->setText("0");
    Click(D::kIdScale);
    EXPECT_TRUE(sim.Radio().Wire().empty());
    EXPECT_EQ(TextOf(D::kIdValueEdit), "100");
    W<QLineEdit>(D::kIdScaleTo)->setText("2500");
    Click(D::kIdScale);
    // The value is multiplied by the first number and divided by the second: 100 * 5000 / 2500 =
    // 200. It is written at once, without waiting for the write period.
    EXPECT_EQ(TextOf(D::kIdValueEdit), "200");
    EXPECT_EQ(Payloads(0x010E), (std::vector<Bytes>{{200, 0}}));
}

// A reply with a wrong echo is milder than one with a bad status: it shows the message but leaves
// alignment mode on, where a bad status ends the mode.
TEST_F(TestModeDlgTest, WrongEchoesShowTheTextAndKeepTheValue)
{
    Open();
    sim.Radio().SetTestParameter(3, {40}, 4);
    sim.Radio().SetTestWrongEcho(0x010C, true);
    ChooseParameter(3);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
    EXPECT_TRUE(dlg->AlignmentMode());
    EXPECT_EQ(TextOf(D::kIdReadValue), "");

    prompts.Clear();
    sim.Radio().SetTestWrongEcho(0x010C, false);
    // The parameter is closed first, since ChooseParameter works on a list that is locked while
    // one is open.
    Click(D::kIdCancel);
    ChooseParameter(3);
    EXPECT_EQ(TextOf(D::kIdValueEdit), "40");
    sim.Radio().SetTestWrongEcho(0x010E, true);
    W<QSlider>(D::kIdSlider)->setValue(41);
    // Runs the pending write now instead of waiting for its timer. The echo is wrong, but the edit
    // keeps the 41 that the user set.
    dlg->OnWriteTick();
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
    EXPECT_EQ(TextOf(D::kIdValueEdit), "41");
    EXPECT_TRUE(dlg->AlignmentMode());
}

TEST_F(TestModeDlgTest, PollShowsValuesAndStopsOnAWrongId)
{
    Open();
    ChooseParameter(12);
    sim.Radio().SetTestPollValues(12, {300, 301});
    Click(D::kIdPoll);
    EXPECT_TRUE(dlg->PollTimer().isActive());
    EXPECT_EQ(TextOf(D::kIdPoll), Text(TextId::TestModeStop));
    // OK is blocked while polling and must come back when the poll stops, even when an error
    // stopped it.
    EXPECT_FALSE(W<QWidget>(D::kIdOk)->isEnabled());
    dlg->OnPollTick();
    dlg->OnPollTick();
    EXPECT_EQ(TextOf(D::kIdValueEdit), "301");
    EXPECT_EQ(Payloads(0x010F), (std::vector<Bytes>{{12}, {12}}));
    sim.Radio().SetTestWrongEcho(0x010F, true);
    dlg->OnPollTick();
    EXPECT_FALSE(dlg->PollTimer().isActive());
    EXPECT_TRUE(W<QWidget>(D::kIdOk)->isEnabled());
    // After the error stop the button still reads Stop although the timer is off; the next click
    // brings back the Start text.
    EXPECT_EQ(TextOf(D::kIdPoll), Text(TextId::TestModeStop));
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
    Click(D::kIdPoll);
    EXPECT_EQ(TextOf(D::kIdPoll), Text(TextId::TestModeStart));
}

TEST_F(TestModeDlgTest, FailureInAlignmentModeStopsItOnce)
{
    Open();
    W<QCheckBox>(D::kIdAutoPtt)->setChecked(true);
    ChooseParameter(12);
    Click(D::kIdPoll);
    sim.Radio().SetTestStatus(0x010F, 1);
    sim.Radio().ClearRecord();
    dlg->OnPollTick();
    // The failed poll is followed by a single 0x0112 and nothing else, and its payload 1 marks the
    // stop as caused by a failure.
    EXPECT_EQ(Sent(), (std::vector<std::uint16_t>{0x010F, 0x0112}));
    EXPECT_EQ(Payloads(0x0112), std::vector<Bytes>{{1}});
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
    EXPECT_FALSE(dlg->AlignmentMode());
    EXPECT_FALSE(dlg->PollTimer().isActive());
    EXPECT_FALSE(Hidden(D::kIdChannel));
    EXPECT_TRUE(Hidden(D::kIdParameters));
    EXPECT_TRUE(Hidden(D::kIdValueEdit));
    EXPECT_EQ(TextOf(D::kIdAlignment), Text(TextId::TestModeAlignmentOn));

    // A failed read of a parameter: the same stop, one message.
    prompts.Clear();
    sim.Radio().SetTestStatus(0x010C, 2);
    sim.Radio().ClearRecord();
    ChooseParameter(1);
    // The earlier stop left alignment mode, so ChooseParameter enters it again and 0x010B comes
    // first. The failed 0x010C then leads straight to the stop.
    EXPECT_EQ(Sent(), (std::vector<std::uint16_t>{0x010B, 0x010C, 0x0112}));
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
    EXPECT_FALSE(dlg->AlignmentMode());
}

// With Auto PTT ticked, choosing a parameter keys the transmitter without a click, and the manual
// button is hidden because it has no use then.
TEST_F(TestModeDlgTest, AutoPttKeysTheAlignmentTransmitter)
{
    Open();
    W<QCheckBox>(D::kIdAutoPtt)->setChecked(true);
    ChooseParameter(1);
    EXPECT_TRUE(dlg->AlignPttKeyed());
    EXPECT_EQ(Payloads(0x0107), std::vector<Bytes>{{1}});
    EXPECT_TRUE(Hidden(D::kIdAlignPtt));
    // A tab change releases it, reads, and keys it again.
    sim.Radio().ClearRecord();
    ASSERT_TRUE(W<CSubTabCtrl>(D::kIdTabs)->SelectTab(1));
    EXPECT_EQ(Sent(), (std::vector<std::uint16_t>{0x0107, 0x010D, 0x0107}));
    EXPECT_EQ(Payloads(0x0107), (std::vector<Bytes>{{0}, {1}}));
    // Leaving alignment mode releases it.
    Click(D::kIdOk);
    // Cleared after OK, so the 0x0107 seen next belongs to leaving the mode: closing the parameter
    // alone does not release the transmitter for good.
    sim.Radio().ClearRecord();
    Click(D::kIdAlignment);
    EXPECT_EQ(Sent(), (std::vector<std::uint16_t>{0x0107, 0x0112}));
    EXPECT_FALSE(dlg->AlignPttKeyed());
}

TEST_F(TestModeDlgTest, LongReadRunsOnAWorkerAndHoldsTheDialogOpen)
{
    Open();
    ChooseParameter(20);
    EXPECT_FALSE(Hidden(D::kIdLongRead));
    EXPECT_FALSE(Hidden(D::kIdCh8Rx));
    EXPECT_EQ(TextOf(D::kIdCh8Rx), "408.000000");
    EXPECT_EQ(TextOf(D::kIdCh8Tx), "458.000000");
    EXPECT_EQ(TextOf(D::kIdFreqRxLabel), Text(TextId::TestModeLongRx));
    EXPECT_TRUE(Hidden(D::kIdValueEdit));
    // The radio takes its time over the read.
    sim.Radio().SetCommandHandler(0x010F, [](std::span<const std::uint8_t> payload) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return Bytes{0, payload.empty() ? std::uint8_t{0} : payload[0], 0, 0};
    });
    dlg->show();
    Click(D::kIdLongRead);
    // The click has to return while the read still runs; a read on the dialog's own thread would
    // be over by now.
    EXPECT_TRUE(dlg->WorkerRunning());
    EXPECT_FALSE(W<QWidget>(D::kIdAlignment)->isEnabled());
    EXPECT_FALSE(W<QWidget>(D::kIdOk)->isEnabled());
    EXPECT_FALSE(Hidden(D::kIdBusy));
    // Every way out is refused while the worker runs: the close box,
    // Escape and the Exit button; Exit sends nothing and keeps the volume.
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    // Clicking a disabled button does nothing, so without this check the refusal below would prove
    // nothing about the Exit handler.
    ASSERT_TRUE(W<QWidget>(D::kIdExit)->isEnabled());
    Click(D::kIdExit);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->WorkerRunning());
    EXPECT_NE(g_hRadioDevice.load(), kInvalidRadioHandle);
    // qWaitFor keeps processing events, which lets the end of the worker reach the dialog. It
    // gives up after 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dlg->WorkerRunning(); }, 5000));
    EXPECT_TRUE(Hidden(D::kIdBusy));
    EXPECT_TRUE(W<QWidget>(D::kIdAlignment)->isEnabled());
    EXPECT_EQ(TextOf(D::kIdLongRead), Text(TextId::TestModeStart));
    EXPECT_EQ(Payloads(0x010F), std::vector<Bytes>{{20}});
    // The worker's lines reached the log box.
    EXPECT_TRUE(W<QPlainTextEdit>(D::kIdLog)->toPlainText().endsWith("R:0x810F  0x04  00140000"))
        << W<QPlainTextEdit>(D::kIdLog)->toPlainText().right(200).toStdString();
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? std::string() : Messages()[0].toStdString());
    // The exit command was not sent while the worker ran.
    EXPECT_TRUE(Payloads(0x010A).empty());
    // Once it has ended, Exit leaves test mode and ends the dialog.
    Click(D::kIdExit);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(Payloads(0x010A).size(), 1u);
}

TEST_F(TestModeDlgTest, LongReadFailureMessageComesFromTheDialog)
{
    Open();
    ChooseParameter(20);
    sim.Radio().SetTestStatus(0x010F, 1);
    Click(D::kIdLongRead);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dlg->WorkerRunning(); }, 5000));
    // Delivers events still queued after the worker has ended, so that the message and the stop
    // are complete before they are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
    EXPECT_FALSE(dlg->AlignmentMode());
    EXPECT_EQ(Payloads(0x0112), std::vector<Bytes>{{1}});
    EXPECT_FALSE(Hidden(D::kIdChannel));
}

// --- ending -----------------------------------------------------------------------------

TEST_F(TestModeDlgTest, CloseBoxReleasesAKeyedTransmitter)
{
    struct Case
    {
        const char* name;
        // Takes the fixture as a parameter, so the table needs no captures and one entry can use
        // several helpers.
        std::function<void(TestModeDlgTest&)> arrange;
        std::vector<std::uint16_t> sentOnClose;
    };
    const Case cases[] = {
        {"nothing keyed", [](TestModeDlgTest&) {}, {}},
        {"normal PTT", [](TestModeDlgTest& t) { t.Click(D::kIdPtt); }, {0x0107}},
        {"alignment PTT",
         [](TestModeDlgTest& t) {
             t.W<QCheckBox>(D::kIdAutoPtt)->setChecked(true);
             t.ChooseParameter(0);
         },
         {0x0107}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        c.arrange(*this);
        sim.Radio().ClearRecord();
        sim.Radio().SetTestStatus(0x0107, 1);   // a failed release shows nothing either
        dlg->show();
        dlg->close();
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        // Closing sends at most the release, 0x0107 with 0, whichever page keyed the transmitter.
        // Neither 0x010A nor 0x0112 may appear.
        EXPECT_EQ(Sent(), c.sentOnClose);
        if (!c.sentOnClose.empty())
            EXPECT_EQ(Payloads(0x0107), std::vector<Bytes>{{0}});
        EXPECT_TRUE(Messages().empty());
        // With the failing status left on, the next case could not key its transmitter in the
        // first place.
        sim.Radio().SetTestStatus(0x0107, 0);
        // Same order as in TearDown: the dialog goes before the device is closed, and the next
        // case opens both afresh.
        dlg.reset();
        CloseRadioDevice();
    }
}

// Exit differs from the close box in two ways: it sends 0x010A, and it closes the device handle,
// which is invalid afterwards.
TEST_F(TestModeDlgTest, ExitLeavesTestModeAndClosesTheVolume)
{
    Open();
    dlg->show();
    Click(D::kIdExit);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(Sent(), std::vector<std::uint16_t>{0x010A});
    EXPECT_EQ(g_hRadioDevice.load(), kInvalidRadioHandle);
}

TEST_F(TestModeDlgTest, Command32777RunsTheTestMode)
{
    const bool closing = g_MainFrameClosing;
    // SetDeviceDialog hands back the runner it replaces. All three are emptied here and restored
    // at the end, so other tests find the state they expect.
    const DeviceDialogRunner previousTest = SetDeviceDialog(DeviceDialog::TestMode, {});
    const DeviceDialogRunner previousTuning = SetDeviceDialog(DeviceDialog::Tuning, {});
    const DeviceDialogRunner previousDeveloper = SetDeviceDialog(DeviceDialog::DeveloperTest, {});
    CPageRegistry::Instance().Register(kTuningPageLibrary);
    QString opened;
    {
        // The inner block ends the frame's life before the deferred deletions are flushed and the
        // saved state is put back.
        CMainFrame frame;
        InstallShellCommands(frame);
        // The dialog opens on the radio and its close box ends it.
        QTimer::singleShot(0, [&opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->objectName();
                dialog->close();
            }
        });
        EXPECT_TRUE(frame.OnCommand(DeviceCommandId::kTestMode));
        EXPECT_EQ(opened, "CTestModeDlg");
        EXPECT_EQ(Sent(), (std::vector<std::uint16_t>{0x0101, 0x0102, 0x0103}));
        EXPECT_TRUE(Messages().empty());

        // Without a radio: the text, nothing sent, no dialog.
        CloseRadioDevice();
        sim.Radio().ClearRecord();
        g_RadioPresent = false;
        opened.clear();
        EXPECT_TRUE(frame.OnCommand(DeviceCommandId::kTestMode));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwNoRadio)});
        EXPECT_TRUE(sim.Radio().Wire().empty());
    }
    // No event loop runs at this point, so objects waiting for deleteLater have to be deleted by
    // hand before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_MainFrameClosing = closing;
    SetDeviceDialog(DeviceDialog::TestMode, previousTest);
    SetDeviceDialog(DeviceDialog::Tuning, previousTuning);
    SetDeviceDialog(DeviceDialog::DeveloperTest, previousDeveloper);
    // Takes back the page registered above, so the registry does not keep it for later tests.
    CPageRegistry::Instance().Unregister("CTestFrequencyFrm");
}

} // namespace
