// The repeater test dialog driven through its controls against the loopback
// repeater: channel check, test modes, the transmitter key, the BER display,
// alignment mode (items, points, frequencies, values, commit and revert),
// the link check and the closing sequence.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "pages/PageCatalog.h"
#include "common/Base.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShell.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/SubTabCtrl.h"
#include "repeater/BaseSock.h"
#include "repeater/OamTransfer.h"
#include "common/TextCodec.h"
#include "repeater/RepeaterLink.h"
#include "shell/DeviceCommands.h"
#include "shell/MainFrame.h"
#include "shell/PageRegistry.h"
#include "support/RepeaterPeer.h"
#include "support/ScopedEnv.h"
#include "tuning/RepeaterTest.h"
#include "tuning/TuningFixture.h"
#include "tuning/TuningPages.h"

namespace {

using namespace tuning_test;
using Clock = std::chrono::steady_clock;

// The shipped English keyed texts, loaded for the test's life.
class KeyedTexts
{
public:
    KeyedTexts()
    {
        std::ifstream in(std::filesystem::path(RADIO_RESOURCES_DIR) / "language" / "lang_en.txt", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::u16string text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                                 | static_cast<unsigned char>(bytes[i + 1]) << 8));
        g_LangTextDoc = ParseIniText(u"", text);
    }
    ~KeyedTexts()
    {
        if (g_LangTextDoc != nullptr) {
            FreeIniDocument(g_LangTextDoc);
            delete g_LangTextDoc;
        }
        g_LangTextDoc = m_saved;
    }
    KeyedTexts(const KeyedTexts&) = delete;
    KeyedTexts& operator=(const KeyedTexts&) = delete;

private:
    INI_DOCUMENT_DATA* m_saved = g_LangTextDoc;
};

QString Key(const char* key)
{
    return QString::fromStdU16String(GetLangTextByKeyStatic(key));
}

// The link worker's connect time-out.
constexpr int kConnectTimeoutMs = REPEATER_LINK_TIMING_DATA{}.connectTimeoutMs;

// The repeater link with the link's own timings, counting the bytes that
// went out, so that a test knows when the repeater has taken all of them.
class CountingSock final : public BaseSock
{
public:
    int Send(const void* data, int length) override
    {
        const int sent = BaseSock::Send(data, length);
        if (sent > 0)
            m_sent += static_cast<std::size_t>(sent);
        return sent;
    }
    std::size_t Sent() const { return m_sent.load(); }

private:
    std::atomic<std::size_t> m_sent{0};
};

class RepeaterTestDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(Key("checkcon").isEmpty());
        ASSERT_TRUE(link.Create());
        ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
        ASSERT_TRUE(CRepeaterLink::IsUp(link)) << "the repeater's greeting is its answer";
        peer.SetReportPeriodMs(100);
        Open();
    }
    void TearDown() override
    {
        Close();
        dlg.reset();
    }
    void Open()
    {
        dlg = std::make_unique<CRepeaterTest>();
        dlg->SetLink(&link);  // the exchanges' own waits
        dlg->show();
    }
    // Runs the event loop until the worker's results are in.
    void Settle()
    {
        const auto until = Clock::now() + std::chrono::seconds(15);
        while (dlg->Busy() && Clock::now() < until) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        QCoreApplication::processEvents();
    }
    // Runs the event loop (timers included) for a while.
    void Pump(int ms)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    template <class Pred>
    bool PumpUntil(Pred pred, int ms = 5000)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (Clock::now() > until)
                return false;
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void Close()
    {
        if (!dlg || !dlg->isVisible())
            return;
        dlg->close();
        PumpUntil([&] { return !dlg->isVisible(); }, 15000);
    }
    template <class T = QWidget>
    T* W(int id) const
    {
        return dlg->findChild<T*>(QString::number(id));
    }
    void Click(int id)
    {
        auto* b = W<QAbstractButton>(id);
        ASSERT_NE(b, nullptr) << id;
        b->click();
        Settle();
    }
    void Type(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->editingFinished();
        QCoreApplication::processEvents();
    }
    // The worker has done what it was given and the repeater has taken
    // every byte the link sent.
    bool Delivered()
    {
        Settle();
        return peer.WaitFor([&] { return peer.AllReceived().size() == link.Sent(); });
    }
    // Waits until every line sent has reached the peer and it has n commands
    // (at least); they are returned.
    std::vector<std::string> Commands(std::size_t n = 0)
    {
        EXPECT_TRUE(Delivered()) << "the repeater took " << peer.AllReceived().size() << " of " << link.Sent()
                                 << " bytes sent";
        EXPECT_TRUE(peer.WaitFor([&] { return peer.TestCommands().size() >= n; }))
            << "fewer than " << n << " commands";
        return peer.TestCommands();
    }
    // Forgets the peer's records once the lines already sent have arrived.
    void ClearRecords()
    {
        EXPECT_TRUE(Delivered()) << "the repeater took " << peer.AllReceived().size() << " of " << link.Sent()
                                 << " bytes sent";
        peer.ClearTestRecords();
    }
    // The value that goes out after its delay has gone out.
    void Applied()
    {
        EXPECT_TRUE(PumpUntil([&] { return !dlg->ApplyTimer().isActive(); })) << "the value never went out";
        Settle();
    }
    // Chooses test mode m and waits until the repeater has taken it.
    void ChooseMode(int m)
    {
        Click(CRepeaterTest::kIdMode0 + m);
        ASSERT_TRUE(peer.WaitFor([&] { return peer.TestMode() == m; })) << "the repeater never took mode " << m;
    }
    // Waits until the peer's last command is line.
    void Arrived(const std::string& line)
    {
        ASSERT_TRUE(peer.WaitFor([&] {
            const std::vector<std::string> c = peer.TestCommands();
            return !c.empty() && c.back() == line;
        })) << line;
    }
    void EnterTuning()
    {
        Click(CRepeaterTest::kIdTuning);
        ASSERT_TRUE(PumpUntil([&] { return dlg->Tuning() && !dlg->Busy(); }, 15000));
    }
    void ChooseItem(int code)
    {
        const auto* it = std::find(CRepeaterTest::kItemCodes.begin(), CRepeaterTest::kItemCodes.end(), code);
        ASSERT_NE(it, CRepeaterTest::kItemCodes.end());
        W<QListWidget>(CRepeaterTest::kIdItems)->setCurrentRow(static_cast<int>(it - CRepeaterTest::kItemCodes.begin()));
        Click(CRepeaterTest::kIdSelect);
        ASSERT_EQ(dlg->Item(), code);
        // The point's value goes out 100 ms after the point was chosen.
        Applied();
    }
    void ChoosePoint(int point)
    {
        W<CSubTabCtrl>(CRepeaterTest::kIdTabs)->SelectTab(point);
        ASSERT_EQ(dlg->Point(), point);
        Applied();
    }
    void FillPeer()
    {
        peer.SetTestClock(1470);
        std::vector<RepeaterPeer::TestTriple> bpf, pow, dev;
        for (long k = 0; k < 8; ++k) {
            bpf.push_back({k, 400025000 + k * 10000000, 900 + k});
            pow.push_back({k, 401000000 + k * 10000000, 1200 + k});
            dev.push_back({402000000 + k * 9000000, 2000 + k, 1500 + k});
        }
        peer.SetTestPoints(0, bpf);
        peer.SetTestPoints(1, pow);
        peer.SetTestPoints(2, pow);
        peer.SetTestDeviation(0, dev);
        peer.SetTestDeviation(1, dev);
        std::vector<long> sql;
        for (long i = 0; i < 64; ++i)
            sql.push_back(300 + i);
        peer.SetTestSquelch(sql);
    }
    QStringList Messages() const { return prompts.MessageTexts(); }
    // Checks a channel of the given type (its test modes become usable).
    void CheckChannel(int type)
    {
        peer.SetCheckAnswer("0,Chan," + std::to_string(type) + ",400000000,410000000,0,1,7,1,885,0,0,0,0,0,0,0");
        Click(CRepeaterTest::kIdSet);
        ClearRecords();
    }
    QString BoxText(int id) const { return W<QLineEdit>(id)->text(); }

    LanguageScope language;
    KeyedTexts keyed;
    ScriptedPrompts prompts;
    ConfigScope config{{u"ECX6585", 400.0, 470.0}};
    RepeaterPeer peer;
    CountingSock link;
    std::unique_ptr<CRepeaterTest> dlg;
};

// ---- check mode ----

TEST_F(RepeaterTestDialog, SetChecksTheChosenChannelAndListsIt)
{
    peer.SetCheckAnswer("0,Hill,2,435012500,445012500,3,2,0,7,0,0,1,1,885,0,0,0");
    W<QComboBox>(CRepeaterTest::kIdChannel)->setCurrentIndex(1);
    Click(CRepeaterTest::kIdSet);
    EXPECT_EQ(Commands(1), std::vector<std::string>{"CHECK1;"});
    auto* info = W<QListWidget>(CRepeaterTest::kIdChannelInfo);
    ASSERT_GE(info->count(), 8);
    EXPECT_EQ(info->item(1)->text(), Key("chn_name") + ": Hill");
    // Receive tone type 7 shows as type 0.
    EXPECT_EQ(info->item(7)->text(), Key("csstype") + "(RX): " + Key("csq"));
    EXPECT_EQ(W<QLabel>(CRepeaterTest::kIdRxText)->text(), "435.012500 MHz");
    // Analog: modes 2, 3 and 5 stay disabled.
    for (int m = 1; m <= 6; ++m)
        EXPECT_EQ(W(CRepeaterTest::kIdMode0 + m)->isEnabled(), m == 1 || m == 4 || m == 6) << m;

    // Entry 64 of the box sends CHECK63; the repeater has no such channel.
    peer.SetCheckAnswer("1,X,0");
    ClearRecords();
    W<QComboBox>(CRepeaterTest::kIdChannel)->setCurrentIndex(63);
    Click(CRepeaterTest::kIdSet);
    EXPECT_EQ(Commands(1), std::vector<std::string>{"CHECK63;"});
    ASSERT_EQ(info->count(), 1);
    EXPECT_EQ(info->item(0)->text(), Key("nochninfo"));
    for (int m = 1; m <= 6; ++m)
        EXPECT_FALSE(W(CRepeaterTest::kIdMode0 + m)->isEnabled()) << m;
    EXPECT_TRUE(W(CRepeaterTest::kIdMode0)->isEnabled());

    // A digital channel: modes 1, 4, 6 disabled, no tone lines.
    peer.SetCheckAnswer("0,Dig,1,400000000,410000000,0,1,7,1,885,0,0,0,0,0,0,0");
    Click(CRepeaterTest::kIdSet);
    for (int m = 1; m <= 6; ++m)
        EXPECT_EQ(W(CRepeaterTest::kIdMode0 + m)->isEnabled(), m == 2 || m == 3 || m == 5) << m;
    for (int i = 0; i < info->count(); ++i)
        EXPECT_FALSE(info->item(i)->text().startsWith(Key("csstype"))) << i;
    // Every line sent and received is in the log.
    const QString log = W<QPlainTextEdit>(CRepeaterTest::kIdLog)->toPlainText();
    EXPECT_TRUE(log.contains("TEST_OAM_TO_CHCU:CHECK63;")) << log.toStdString();
    EXPECT_TRUE(log.contains("TEST_CHCU_TO_OAM:CHECK63,0,Dig")) << log.toStdString();
    Click(CRepeaterTest::kIdClearLog);
    EXPECT_TRUE(W<QPlainTextEdit>(CRepeaterTest::kIdLog)->toPlainText().isEmpty());
}

// A CHECK reply the network cut inside its fields fills the list as a whole
// one does.
TEST_F(RepeaterTestDialog, AReplyInPiecesFillsTheListWhole)
{
    const std::string fields = "0,Hill,2,435012500,445012500,3,2,0,7,0,0,1,1,885,0,0,0";
    const std::string line = "TEST_CHCU_TO_OAM:CHECK1," + fields + "\r\n";
    const std::vector<std::vector<std::size_t>> pieces = {{line.find("Hil") + 3},
                                                          {line.find("Hil") + 3, line.find("445012") + 6}};
    for (const auto& cuts : pieces) {
        SCOPED_TRACE(cuts.size() + 1);
        peer.SetCheckAnswer(fields);
        peer.SetCheckPieces(cuts, 80);
        W<QComboBox>(CRepeaterTest::kIdChannel)->setCurrentIndex(1);
        Click(CRepeaterTest::kIdSet);
        auto* info = W<QListWidget>(CRepeaterTest::kIdChannelInfo);
        ASSERT_GE(info->count(), 8);
        EXPECT_EQ(info->item(0)->text(), Key("chn_no") + ": 1");
        EXPECT_EQ(info->item(1)->text(), Key("chn_name") + ": Hill");
        EXPECT_EQ(W<QLabel>(CRepeaterTest::kIdRxText)->text(), "435.012500 MHz");
        EXPECT_EQ(W<QLabel>(CRepeaterTest::kIdTxText)->text(), "445.012500 MHz");
        for (int m = 1; m <= 6; ++m)
            EXPECT_EQ(W(CRepeaterTest::kIdMode0 + m)->isEnabled(), m == 1 || m == 4 || m == 6) << m;
        // Cleared for the next round.
        W<QComboBox>(CRepeaterTest::kIdChannel)->setCurrentIndex(0);
        peer.SetCheckPieces({});
        peer.SetCheckAnswer("1,X,0");
        Click(CRepeaterTest::kIdSet);
        ASSERT_EQ(info->count(), 1);
    }
}

TEST_F(RepeaterTestDialog, ALateAnswerForAnEarlierChannelDoesNotFillTheList)
{
    // Entry 3 gets no answer in time; its answer comes while entry 5 waits.
    peer.SetCheckAnswer("0,Three,2,435012500,445012500,3,2,0,7,0,0,1,1,885,0,0,0");
    peer.HoldNextCheckAnswer(60);
    W<QComboBox>(CRepeaterTest::kIdChannel)->setCurrentIndex(2);
    Click(CRepeaterTest::kIdSet);
    auto* info = W<QListWidget>(CRepeaterTest::kIdChannelInfo);
    EXPECT_EQ(info->count(), 0);
    peer.SetCheckAnswer("0,Five,1,400000000,410000000,0,1,7,1,885,0,0,0,0,0,0,0");
    W<QComboBox>(CRepeaterTest::kIdChannel)->setCurrentIndex(4);
    Click(CRepeaterTest::kIdSet);
    EXPECT_EQ(Commands(2), (std::vector<std::string>{"CHECK2;", "CHECK4;"}));
    ASSERT_GE(info->count(), 2);
    EXPECT_EQ(info->item(0)->text(), Key("chn_no") + ": 4");
    EXPECT_EQ(info->item(1)->text(), Key("chn_name") + ": Five");
    EXPECT_EQ(W<QLabel>(CRepeaterTest::kIdRxText)->text(), "400.000000 MHz");
    // Digital: the test modes of a digital channel, not those of entry 3's.
    for (int m = 1; m <= 6; ++m)
        EXPECT_EQ(W(CRepeaterTest::kIdMode0 + m)->isEnabled(), m == 2 || m == 3 || m == 5) << m;
    // The late answer reached the log all the same.
    EXPECT_TRUE(W<QPlainTextEdit>(CRepeaterTest::kIdLog)->toPlainText().contains("CHECK2,0,Three"));
}

TEST_F(RepeaterTestDialog, SetInTestModeThreeWithTheTransmitterKeyed)
{
    EXPECT_FALSE(W(CRepeaterTest::kIdPtt)->isEnabled());
    CheckChannel(1);
    ChooseMode(3);
    EXPECT_TRUE(W(CRepeaterTest::kIdPtt)->isEnabled());
    Click(CRepeaterTest::kIdPtt);
    EXPECT_TRUE(dlg->Ptt());
    EXPECT_EQ(W(CRepeaterTest::kIdPtt)->property("iconId").toInt(), 1419);
    Arrived("PARAM1,1;");
    ClearRecords();
    Click(CRepeaterTest::kIdSet);
    EXPECT_EQ(Commands(3), (std::vector<std::string>{"MODE0;", "PARAM1,0;", "CHECK0;"}));
    EXPECT_FALSE(dlg->Ptt());
    EXPECT_EQ(W(CRepeaterTest::kIdPtt)->property("iconId").toInt(), 1409);
    EXPECT_TRUE(W<QRadioButton>(CRepeaterTest::kIdMode0)->isChecked());
}

TEST_F(RepeaterTestDialog, BerPollShowsTheWindowMeanAndStopsWithAnotherMode)
{
    CheckChannel(1);
    ChooseMode(2);
    EXPECT_TRUE(dlg->BerTimer().isActive());
    EXPECT_EQ(dlg->BerTimer().interval(), 500);
    ASSERT_TRUE(PumpUntil([&] { return !BoxText(CRepeaterTest::kIdBer).isEmpty(); }, 5000));
    // Every report carries sample 25: the mean / 10 is 2.50.
    EXPECT_EQ(BoxText(CRepeaterTest::kIdBer), "2.50");
    EXPECT_GE(BoxText(CRepeaterTest::kIdFrames).toInt(), 100);
    EXPECT_EQ(BoxText(CRepeaterTest::kIdMissed), "1");

    // Once the repeater is in mode 5 it sends no more reports.
    ChooseMode(5);
    EXPECT_FALSE(dlg->BerTimer().isActive());
    EXPECT_TRUE(BoxText(CRepeaterTest::kIdBer).isEmpty());
    EXPECT_TRUE(BoxText(CRepeaterTest::kIdFrames).isEmpty());

    // A report without its second "," is ignored (one report per receive).
    peer.SetReportPeriodMs(600);
    peer.SetBerReport("BER100,25\r\n");
    const auto reportsInLog = [&] {
        return W<QPlainTextEdit>(CRepeaterTest::kIdLog)->toPlainText().count(QStringLiteral("BER100,25"));
    };
    const qsizetype before = reportsInLog();
    ChooseMode(2);
    // Waited for by what arrives, not by the clock: a busy machine may take
    // longer than a few report periods.
    ASSERT_TRUE(PumpUntil([&] { return reportsInLog() > before; }, 10000));
    Pump(700);
    Settle();
    EXPECT_TRUE(dlg->BerTimer().isActive());
    EXPECT_TRUE(BoxText(CRepeaterTest::kIdBer).isEmpty());
}

TEST_F(RepeaterTestDialog, EnterDoesNotCloseEscClosesWithTheClosingSequence)
{
    CheckChannel(2);
    ChooseMode(4);
    Click(CRepeaterTest::kIdPtt);
    ASSERT_TRUE(dlg->Ptt());
    Arrived("PARAM1,1;");
    ClearRecords();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dlg.get(), &enter);
    Pump(50);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(Commands().empty());

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dlg.get(), &esc);
    // Closing waits for the worker: the dialog is still there at first.
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_TRUE(PumpUntil([&] { return !dlg->isVisible(); }, 15000));
    EXPECT_FALSE(dlg->WorkerRunning());
    EXPECT_EQ(Commands(3), (std::vector<std::string>{"MODE0;", "PARAM1,0;", "CHECK64;"}));
    // No CHECKFREQ section before: all sixteen keys are written with 0.
    for (int k = 0; k < 8; ++k) {
        const std::u16string n = QString::number(k).toStdU16String();
        EXPECT_EQ(CBase::ReadIniString(u"CHECKFREQ", u"recvfreq" + n), u"0") << k;
        EXPECT_EQ(CBase::ReadIniString(u"CHECKFREQ", u"sendfreq" + n), u"0") << k;
    }
}

TEST_F(RepeaterTestDialog, TransmitterStateFollowsOnlyLinesThatWentOut)
{
    CheckChannel(3);
    ChooseMode(3);
    Click(CRepeaterTest::kIdPtt);
    ASSERT_TRUE(dlg->Ptt());
    link.Close();
    // The release cannot go out: the box says so and the key stays shown.
    Click(CRepeaterTest::kIdPtt);
    EXPECT_EQ(Messages(), QStringList{Key("checkcon")});
    EXPECT_TRUE(dlg->Ptt());
    EXPECT_EQ(W(CRepeaterTest::kIdPtt)->property("iconId").toInt(), 1419);
    // With the link back, the close releases the transmitter.
    ASSERT_TRUE(link.Create());
    ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), kConnectTimeoutMs));
    ASSERT_TRUE(CRepeaterLink::IsUp(link));
    ClearRecords();
    Close();
    const std::vector<std::string> lines = Commands(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"MODE0;", "PARAM1,0;", "CHECK64;"}));
}

// A prompt that, while its box is up, runs a second link check.
class ReentrantPrompts final : public IUserPrompts
{
public:
    explicit ReentrantPrompts(CRepeaterTest& dialog) : m_dialog(dialog), m_previous(InstallUserPrompts(this)) {}
    ~ReentrantPrompts() override { InstallUserPrompts(m_previous); }
    PromptResult Message(const PromptMessage& message) override
    {
        texts.push_back(message.text);
        inner.push_back(m_dialog.CheckLink());
        return PromptResult::Ok;
    }
    QString OpenFileName(const FileChoice&) override { return {}; }
    QStringList OpenFileNames(const FileChoice&) override { return {}; }
    QString SaveFileName(const FileChoice&) override { return {}; }
    QString FolderName(const FolderChoice&) override { return {}; }

    QStringList texts;
    std::vector<bool> inner;

private:
    CRepeaterTest& m_dialog;
    IUserPrompts* m_previous;
};

TEST_F(RepeaterTestDialog, ALinkCheckDuringAnotherChecksBoxGivesUpSilently)
{
    link.Close();
    {
        ReentrantPrompts reentrant(*dlg);
        EXPECT_FALSE(dlg->CheckLink());
        EXPECT_EQ(reentrant.texts, QStringList{Key("checkcon")});
        EXPECT_EQ(reentrant.inner, std::vector<bool>{false});
    }
    // The gate is open again: the next check shows its box.
    EXPECT_FALSE(dlg->CheckLink());
    EXPECT_EQ(Messages(), QStringList{Key("checkcon")});
}

TEST_F(RepeaterTestDialog, Command32777OpensTheDialogWhenTheLinkIsUp)
{
    const bool closing = g_MainFrameClosing;
    const DeviceDialogRunner previous = SetDeviceDialog(DeviceDialog::RepeaterTest, {});
    const DeviceDialogRunner previousTest = SetDeviceDialog(DeviceDialog::TestMode, {});
    const DeviceDialogRunner previousTuning = SetDeviceDialog(DeviceDialog::Tuning, {});
    const DeviceDialogRunner previousDeveloper = SetDeviceDialog(DeviceDialog::DeveloperTest, {});
    const auto previousHook = CMainFrame::Hooks().linkConnected;
    CPageRegistry::Instance().Register(kTuningPageLibrary);
    QString opened;
    {
        CMainFrame frame;
        InstallShellCommands(frame);
        bool connected = true;
        CMainFrame::Hooks().linkConnected = [&connected] { return connected; };
        QTimer::singleShot(0, [&opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->objectName();
                dialog->close();
            }
        });
        EXPECT_TRUE(frame.OnCommand(DeviceCommandId::kTestMode));
        EXPECT_EQ(opened, "CRepeaterTest");

        // Link down: "checkcon" and why (nobody answered at the toolbar's
        // address on the OAM port), nothing opens.
        connected = false;
        opened.clear();
        prompts.Clear();
        EXPECT_TRUE(frame.OnCommand(DeviceCommandId::kTestMode));
        EXPECT_TRUE(opened.isEmpty());
        const QString why = QString::fromStdU16String(CLangText::GetLangString(TextId::RepeaterNoAnswerAt))
                                .arg(frame.IpAddressBox()->text().trimmed())
                                .arg(OAM_OPTIONS_DATA::FromProgramSettings().oamPort);
        EXPECT_EQ(Messages(), QStringList{Key("checkcon") + QLatin1Char('\n') + why});
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CMainFrame::Hooks().linkConnected = previousHook;
    g_MainFrameClosing = closing;
    SetDeviceDialog(DeviceDialog::RepeaterTest, previous);
    SetDeviceDialog(DeviceDialog::TestMode, previousTest);
    SetDeviceDialog(DeviceDialog::Tuning, previousTuning);
    SetDeviceDialog(DeviceDialog::DeveloperTest, previousDeveloper);
    CPageRegistry::Instance().Unregister("CTestFrequencyFrm");
}

TEST_F(RepeaterTestDialog, HelpOpensTheRepeaterTestTopicOfBothBooks)
{
    namespace fs = std::filesystem;
    for (const char* book : {"RepeaterEn", "RepeaterCn"}) {
        const fs::path shipped = fs::path(RADIO_RESOURCES_DIR) / "help" / book;
        ASSERT_TRUE(fs::exists(shipped / "repeater_test.htm")) << book;
        std::ifstream index(shipped / "index.htm");
        const std::string text{std::istreambuf_iterator<char>(index), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find("href=\"repeater_test.htm\""), std::string::npos) << book;
        fs::create_directories(language.Dir().Path() / "help" / book);
        fs::copy_file(shipped / "repeater_test.htm", language.Dir().Path() / "help" / book / "repeater_test.htm");
    }
    QUrl opened;
    const HelpOpener previous = SetHelpOpener([&opened](const QUrl& url) {
        opened = url;
        return true;
    });
    Click(CRepeaterTest::kIdHelp);
    SetHelpOpener(previous);
    EXPECT_TRUE(opened.toLocalFile().endsWith("/help/RepeaterEn/repeater_test.htm")) << opened.toString().toStdString();
    EXPECT_TRUE(Messages().isEmpty());
}

// ---- alignment mode ----

TEST_F(RepeaterTestDialog, EnteringAlignmentReadsEveryItem)
{
    FillPeer();
    EnterTuning();
    EXPECT_EQ(peer.TestQueries(), (std::vector<std::string>{"CLOCK", "BPF", "POWLOW", "POWHIGH", "SQL", "RSSI",
                                                            "DEV_LOW", "DEV_HIGH"}));
    const RepeaterTest::ALIGN_VALUES_DATA& v = dlg->Values();
    EXPECT_EQ(v.clock, 1470);
    EXPECT_EQ(v.clockSaved, 1470);
    EXPECT_EQ(v.points[0][2].value, 902);
    EXPECT_EQ(v.pointSaved[1][3], 1203);
    // SQL number 33 lands in row 5, point 0.
    EXPECT_EQ(v.squelch[5][0], 333);
    // DEV_LOW gave the transmit frequencies of both power sets.
    EXPECT_EQ(v.points[1][1].frequency, 411000000);
    EXPECT_EQ(v.points[2][1].frequency, 411000000);
    EXPECT_EQ(v.deviation[0][2].dcOffset, 1502);
    EXPECT_EQ(v.deviation[1][2].dcOffset, 0xFFFF);
    // The RSSI read-out changes nothing.
    EXPECT_EQ(v.rssi[0], 0);
    EXPECT_EQ(v.rssi[1], 0);
    EXPECT_EQ(BoxText(CRepeaterTest::kIdRxBox0 + 1), "410.0250");
    EXPECT_EQ(BoxText(CRepeaterTest::kIdTxBox0 + 1), "411.0000");
    // The clock item is selected; MODE 0 ends the entry.
    EXPECT_EQ(dlg->Item(), 0);
    EXPECT_EQ(Commands(1).back(), "MODE0;");
    EXPECT_TRUE(W(CRepeaterTest::kIdItems)->isVisible());
    EXPECT_FALSE(W(CRepeaterTest::kIdChannelInfo)->isVisible());
    EXPECT_FALSE(W(CRepeaterTest::kIdMode0)->isVisible());
}

TEST_F(RepeaterTestDialog, AlignmentFrequenciesTakeTheirDefaults)
{
    // No frequencies from the repeater: band 400..470 takes its table.
    EnterTuning();
    const QStringList expected = {"400.0250", "411.6750", "423.3250", "434.9750",
                                  "435.0250", "446.6750", "458.3250", "469.9750"};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(BoxText(CRepeaterTest::kIdRxBox0 + k), expected[k]) << k;
    ChooseItem(1);
    // Typing 465 into F2 puts back F2's default.
    Type(W<QLineEdit>(CRepeaterTest::kIdRxBox0 + 1), "465");
    EXPECT_EQ(BoxText(CRepeaterTest::kIdRxBox0 + 1), "411.6750");
    Type(W<QLineEdit>(CRepeaterTest::kIdRxBox0 + 1), "420.5");
    EXPECT_EQ(dlg->Values().points[0][1].frequency, 420500000);
    // Spinning F5 down from 435.0125 gives 435.0125 again.
    W<QLineEdit>(CRepeaterTest::kIdRxBox0 + 4)->setText("435.0125");
    W(CRepeaterTest::kIdRxSpin0 + 4)->findChild<QToolButton*>("down")->click();
    EXPECT_EQ(BoxText(CRepeaterTest::kIdRxBox0 + 4), "435.0125");
    // The transmit row is for the deviation-low item only.
    EXPECT_FALSE(W(CRepeaterTest::kIdTxBox0)->isEnabled());
}

// A frequency box takes "435.5" and "435,5" with the fraction under a user's
// decimal comma; where the user's separator is ".", "435,5" is refused with
// a message and the box shows its point's frequency again. Never 435.
TEST_F(RepeaterTestDialog, TypedFrequenciesKeepTheirFractionOrAreRefused)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EnterTuning();
    ChooseItem(1);
    QLineEdit* f5 = W<QLineEdit>(CRepeaterTest::kIdRxBox0 + 4);
    for (bool userComma : {true, false}) {
        ScopedEnv user("LC_ALL", userComma ? comma : "C.UTF-8");
        const DecimalSeparatorScope separator(userComma ? u',' : u'.');
        for (const char* typed : {"435.5", "435,5"}) {
            SCOPED_TRACE(std::string(typed) + (userComma ? " under ," : " under ."));
            Type(f5, "440");
            ASSERT_EQ(dlg->Values().points[0][4].frequency, 440000000);
            prompts.Clear();
            Type(f5, QString::fromLatin1(typed));
            if (!userComma && std::string(typed) == "435,5") {
                ASSERT_EQ(Messages().size(), 1);
                EXPECT_EQ(Messages()[0], Text(TextId::TypedFrequencyUnreadable).arg("435,5", "."));
                EXPECT_EQ(BoxText(CRepeaterTest::kIdRxBox0 + 4), "440.0000");
                EXPECT_EQ(dlg->Values().points[0][4].frequency, 440000000);
            } else {
                EXPECT_TRUE(Messages().isEmpty());
                EXPECT_EQ(dlg->Values().points[0][4].frequency, 435500000);
            }
        }
    }
}

TEST_F(RepeaterTestDialog, EnteringWithTheLinkDownShowsCheckconPerQuery)
{
    link.Close();
    EnterTuning();
    EXPECT_EQ(Messages().size(), 8 + 1);   // eight queries and the MODE 0
    for (const QString& text : Messages())
        EXPECT_EQ(text, Key("checkcon"));
    EXPECT_EQ(BoxText(CRepeaterTest::kIdRxBox0), "400.0250");
    EXPECT_EQ(dlg->Values().points[1][7].frequency, 469975000);
    EXPECT_TRUE(peer.TestQueries().empty());
}

TEST_F(RepeaterTestDialog, BandPassItemRunsInModeOne)
{
    EnterTuning();
    ClearRecords();
    ChooseItem(1);
    Click(CRepeaterTest::kIdOk);
    ChooseItem(2);
    EXPECT_EQ(Commands(5), (std::vector<std::string>{"MODE1;", "BPF0,400025000,0;", "SAVE1;", "MODE0;",
                                                     "POWLOW0,400025000,0;"}));
}

TEST_F(RepeaterTestDialog, TypedValuesOutsideTheirFieldAreRefused)
{
    FillPeer();
    EnterTuning();
    struct Case
    {
        int code;
        const char* typed;
        const char* sent;   // null: refused
        const char* range;
    };
    const Case cases[] = {
        {1, "70000", nullptr, "32767"},
        {1, "-1", nullptr, "32767"},
        {1, "5000", "BPF1,410025000,5000;", nullptr},   // above the slider, within the field
        {1, "32767", "BPF1,410025000,32767;", nullptr},
        {10, "65536", nullptr, "65535"},
        {10, "65535", "DEV_HIGH1,411000000,65535,65535;", nullptr},
        {0, "70000", "CLOCK70000;", nullptr},
    };
    for (const Case& c : cases) {
        ChooseItem(c.code);
        if (c.code != 0)
            ChoosePoint(1);
        ClearRecords();
        prompts.Clear();
        Type(W<QLineEdit>(CRepeaterTest::kIdValueEdit), c.typed);
        Applied();
        const std::vector<std::string> lines = Commands(c.sent != nullptr ? 1 : 0);
        if (c.sent == nullptr) {
            EXPECT_TRUE(lines.empty()) << c.code << " " << c.typed;
            ASSERT_EQ(Messages().size(), 1) << c.code << " " << c.typed;
            EXPECT_TRUE(Messages()[0].contains(c.range)) << Messages()[0].toStdString();
            EXPECT_NE(BoxText(CRepeaterTest::kIdValueEdit), c.typed);
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{c.sent}) << c.code << " " << c.typed;
            EXPECT_TRUE(Messages().empty()) << c.code << " " << c.typed;
        }
        Click(CRepeaterTest::kIdCancel);
    }
}

TEST_F(RepeaterTestDialog, CommitSavesAndScalingSendsAtOnce)
{
    FillPeer();
    EnterTuning();
    // Deviation low: scaling 2000 by 5000 / 4000 gives 2500, sent at once.
    ChooseItem(9);
    Type(W<QLineEdit>(CRepeaterTest::kIdValueEdit), "2000");
    Applied();
    ClearRecords();
    W<QLineEdit>(CRepeaterTest::kIdTarget)->setText("5000");
    W<QLineEdit>(CRepeaterTest::kIdMeasured)->setText("4000");
    Click(CRepeaterTest::kIdScale);
    EXPECT_EQ(dlg->Value(), 2500);
    EXPECT_EQ(Commands(1), std::vector<std::string>{"DEV_LOW0,402000000,2500,1500;"});

    // Keyed in the item, committed: released, SAVE 9.
    Click(CRepeaterTest::kIdItemButton);
    ASSERT_TRUE(dlg->Ptt());
    ClearRecords();
    Click(CRepeaterTest::kIdOk);
    EXPECT_EQ(Commands(2), (std::vector<std::string>{"PARAM1,0;", "SAVE9;"}));
    EXPECT_EQ(dlg->Values().deviationSaved[0][0].value, 2500);
    EXPECT_FALSE(dlg->Ptt());

    // Squelch level 2 of group 1 (code 13): the test at point 2, commit SAVE 6.
    ChooseItem(13);
    ChoosePoint(2);
    ClearRecords();
    Click(CRepeaterTest::kIdItemButton);
    EXPECT_TRUE(dlg->SquelchTest());
    EXPECT_TRUE(dlg->LevelTimer().isActive());
    // on, bandwidth 1, level flag 1, level number 9, point 2, its receive frequency, the value.
    EXPECT_EQ(Commands(1).front(), "SQL1,1,1,9,2,420025000,342;");
    Click(CRepeaterTest::kIdOk);
    const std::vector<std::string> lines = Commands(2);
    EXPECT_EQ(lines.back(), "SAVE6;");
    EXPECT_FALSE(dlg->SquelchTest());
}

TEST_F(RepeaterTestDialog, SquelchLevelsPolledThenRevertedPointByPoint)
{
    FillPeer();
    // Level flag 1 (code 4) takes the smallest number of a block.
    peer.SetLevelReport("SQL10\r\nSQL7\r\nSQL12\r\n");
    EnterTuning();
    ChooseItem(4);
    ChoosePoint(1);
    Click(CRepeaterTest::kIdItemButton);
    ASSERT_TRUE(PumpUntil([&] { return dlg->Values().squelch[0][1] == 7; }, 5000));
    EXPECT_EQ(BoxText(CRepeaterTest::kIdValueEdit), "7");
    // Another point during the test: the old point's off command first.
    ClearRecords();
    ChoosePoint(3);
    EXPECT_FALSE(dlg->SquelchTest());
    EXPECT_EQ(Commands(1).front(), "SQL0,0,1,1,1,410025000,7;");
    Click(CRepeaterTest::kIdItemButton);
    ASSERT_TRUE(PumpUntil([&] { return dlg->Values().squelch[0][3] == 7; }, 5000));
    // Revert: off commands with the saved values of points 1 and 3, no SAVE.
    ClearRecords();
    Click(CRepeaterTest::kIdCancel);
    const std::vector<std::string> lines = Commands(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"SQL0,0,1,1,1,410025000,304;", "SQL0,0,1,1,3,430025000,312;"}));
    EXPECT_EQ(dlg->Values().squelch[0][1], 304);
    EXPECT_FALSE(dlg->LevelTimer().isActive());

    // Level flag 0 (code 5) takes the largest.
    ChooseItem(5);
    Click(CRepeaterTest::kIdItemButton);
    ASSERT_TRUE(PumpUntil([&] { return dlg->Values().squelch[1][0] == 12; }, 5000));
}

} // namespace
