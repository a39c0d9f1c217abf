// The firmware loader dialog driven through its controls: settings and
// modes, the folder scan, the MAC edits, the server address, the flasher
// (against a stub tool), the TFTP port message and the firmware command.
#include "pages/PageCatalog.h"
#include "LoaderTestSupport.h"
#include "loader/ProgramLoader.h"

#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsLoader.h"
#include "common/TextIdsRepeater.h"
#include "common/controls/IpAddressCtrl.h"
#include "common/controls/LangQString.h"
#include "shell/DeviceCommands.h"
#include "support/LanguageScope.h"
#include "support/RepeaterPeer.h"
#include "support/ScriptedUboot.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& p, const std::string& content = "x")
{
    std::ofstream(p, std::ios::binary) << content;
}

using loader_test::ReadText;
using loader_test::Settle;

class ProgramLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_LangTextDoc = LoadIniFile((fs::path(RADIO_RESOURCES_DIR) / "language" / "lang_en.txt").u16string());
        ASSERT_NE(g_LangTextDoc, nullptr);
        options.tftpPort = 0;
        options.tftpLoopbackOnly = true;
        options.flasherMinimumRunMs = 400;
        options.localAddresses = [] { return QStringList{QStringLiteral("10.1.1.5"), QStringLiteral("192.168.1.20")}; };
        options.linkConnected = [] { return false; };
    }
    void TearDown() override
    {
        dlg.reset();
        FreeIniDocument(g_LangTextDoc);
        delete g_LangTextDoc;
        g_LangTextDoc = m_savedLang;
    }
    fs::path App() const { return fs::path(m_language.Dir().Wide()); }
    CProgramLoader& Open()
    {
        dlg = std::make_unique<CProgramLoader>(nullptr, options);
        dlg->show();
        QCoreApplication::processEvents();
        return *dlg;
    }
    template <typename W>
    W* Child(int id)
    {
        W* w = dlg->findChild<W*>(QString::number(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    QString Ip(int id) { return Child<CIpAddressCtrl>(id)->Text(); }
    void SelectPage(int tab) { Child<QTabBar>(CProgramLoader::kIdTab)->setCurrentIndex(tab); }
    bool RowShown(int row) { return !Child<QCheckBox>(CProgramLoader::kIdFirstBox + row)->isHidden(); }
    std::vector<int> ShownRows()
    {
        std::vector<int> rows;
        for (int row = 0; row < 9; ++row)
            if (RowShown(row))
                rows.push_back(row);
        return rows;
    }
    QString Ini(const char16_t* key)
    {
        return QString::fromStdU16String(CSettings::ReadIniString(CProgramLoader::kSection, key));
    }
    std::vector<QString> Messages()
    {
        std::vector<QString> texts;
        for (const auto& q : prompts.Questions())
            if (q.kind == ScriptedPrompts::Kind::Message)
                texts.push_back(q.message.text);
        return texts;
    }

    INI_DOCUMENT_DATA* m_savedLang = g_LangTextDoc;
    LanguageScope m_language{"loader"};
    ScriptedPrompts prompts;
    LOADER_OPTIONS_DATA options = LOADER_OPTIONS_DATA::FromProgramSettings();
    std::unique_ptr<CProgramLoader> dlg;
};

TEST_F(ProgramLoaderTest, EmptySettingsGiveTheDefaultsAndClosingSavesThem)
{
    Open();
    EXPECT_EQ(Ip(CProgramLoader::kIdRepeater), QStringLiteral("192.168.1.99"));
    EXPECT_EQ(Ip(CProgramLoader::kIdGateway), QStringLiteral("192.168.1.1"));
    EXPECT_EQ(Ip(CProgramLoader::kIdMask), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(Ip(CProgramLoader::kIdServer), QStringLiteral("192.168.1.20"));  // shares three octets
    EXPECT_EQ(dlg->windowTitle(), LangQString(TextId::LoaderCaption));

    Child<CIpAddressCtrl>(CProgramLoader::kIdRepeater)->SetText(QStringLiteral("10.1.7.9"));
    dlg.reset();
    EXPECT_EQ(Ini(u"localip"), QStringLiteral("10.1.7.9"));
    EXPECT_EQ(Ini(u"serverip"), QStringLiteral("192.168.1.1"));
    EXPECT_EQ(Ini(u"maskip"), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(Ini(u"macaddr").size(), 17);
    EXPECT_TRUE(Ini(u"path").isEmpty());  // an empty folder is not saved

    Open();
    EXPECT_EQ(Ip(CProgramLoader::kIdRepeater), QStringLiteral("10.1.7.9"));
    EXPECT_EQ(Ip(CProgramLoader::kIdServer), QStringLiteral("10.1.1.5"));  // shares two octets
}

TEST_F(ProgramLoaderTest, StandardModeHasNoBootLoaderPageJffs2OrConfigurationRow)
{
    Open();
    EXPECT_TRUE(dlg->StandardMode());
    EXPECT_EQ(Child<QTabBar>(CProgramLoader::kIdTab)->count(), 2);
    EXPECT_EQ(dlg->Page(), 1);
    EXPECT_EQ(ShownRows(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(Child<QWidget>(CProgramLoader::kIdMask)->isHidden());
    EXPECT_TRUE(Child<QWidget>(kBoxEnvironment)->isHidden());
    EXPECT_FALSE(Child<QCheckBox>(kBoxEnvironment)->isChecked());
    EXPECT_TRUE(Child<QWidget>(CProgramLoader::kIdClear)->isHidden());
    SelectPage(1);
    EXPECT_EQ(dlg->Page(), 2);
    EXPECT_EQ(ShownRows(), (std::vector<int>{5, 6, 8}));
    EXPECT_TRUE(Child<QCheckBox>(CProgramLoader::kIdTelnet)->isChecked());
    EXPECT_TRUE(Child<QWidget>(CProgramLoader::kIdCom)->isHidden());

    dlg.reset();
    Touch(App() / "supermode.txt");
    Open();
    EXPECT_FALSE(dlg->StandardMode());
    EXPECT_EQ(Child<QTabBar>(CProgramLoader::kIdTab)->count(), 3);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1}));
    SelectPage(1);
    EXPECT_EQ(ShownRows(), (std::vector<int>{2, 3, 4}));
    EXPECT_FALSE(Child<QWidget>(CProgramLoader::kIdMask)->isHidden());
    EXPECT_FALSE(Child<QWidget>(kBoxEnvironment)->isHidden());
    EXPECT_TRUE(Child<QCheckBox>(kBoxEnvironment)->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(CProgramLoader::kIdTelnet)->isChecked());
    SelectPage(2);
    EXPECT_EQ(ShownRows(), (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(ProgramLoaderTest, TheFolderScanFillsTheRowsAndEmptyRowsStayUnchecked)
{
    const fs::path fw = App() / "fw";
    fs::create_directories(fw);
    for (const char* name : {"fpga_R1.00.002.rbf", "fpga_R1.00.010.rbf", "Linux_uImage_R1.2.03", "Linux_uImage_R1_2_03",
                             "arm_app_R1.00.001", "dsp_R1.00.001.out", "notes.txt"})
        Touch(fw / name);
    Open();
    prompts.AnswerFolder(QString::fromStdString(fw.string()));
    Child<QPushButton>(CProgramLoader::kIdBrowseFolder)->click();
    EXPECT_EQ(dlg->Row(kRowFpga).GetName(), QStringLiteral("fpga_R1.00.010.rbf"));
    EXPECT_EQ(dlg->Row(kRowKernel).GetName(), QStringLiteral("Linux_uImage_R1_2_03"));
    EXPECT_EQ(dlg->Row(kRowArm).GetName(), QStringLiteral("arm_app_R1.00.001"));
    EXPECT_EQ(Child<QLineEdit>(CProgramLoader::kIdFirstEdit + kRowFpga)->text(),
              QString::fromStdString((fw / "fpga_R1.00.010.rbf").string()));
    EXPECT_TRUE(Child<QCheckBox>(CProgramLoader::kIdFirstBox + kRowFpga)->isChecked());
    EXPECT_EQ(dlg->Row(kRowRestartScript).GetPath(), QString::fromStdString((App() / "apprestart.sh").string()));

    // The JFFS2 row found nothing: its box will not stay checked.
    auto* jffs2 = Child<QCheckBox>(CProgramLoader::kIdFirstBox + kRowJffs2);
    EXPECT_TRUE(Child<QLineEdit>(CProgramLoader::kIdFirstEdit + kRowJffs2)->text().isEmpty());
    EXPECT_FALSE(jffs2->isChecked());
    jffs2->click();
    EXPECT_FALSE(jffs2->isChecked());

    // The folder is kept for the next time.
    dlg.reset();
    EXPECT_EQ(Ini(u"path"), QString::fromStdString(fw.string()));
}

TEST_F(ProgramLoaderTest, BrowsedFilesAreCheckedByNameAndExtension)
{
    Open();
    const fs::path bad = App() / "kernel image.bin";
    Touch(bad);
    prompts.AnswerFile(QString::fromStdString(bad.string()));
    Child<QPushButton>(CProgramLoader::kIdFirstBrowse + kRowKernel)->click();
    EXPECT_EQ(Messages(), (std::vector<QString>{QStringLiteral("This file cannot be used here: check its name and extension.")}));
    EXPECT_TRUE(dlg->Row(kRowKernel).GetName().isEmpty());

    const fs::path good = App() / "Linux_uImage_R1_2_03";
    Touch(good);
    prompts.AnswerFile(QString::fromStdString(good.string()));
    Child<QPushButton>(CProgramLoader::kIdFirstBrowse + kRowKernel)->click();
    EXPECT_EQ(dlg->Row(kRowKernel).GetName(), QStringLiteral("Linux_uImage_R1_2_03"));
    EXPECT_TRUE(Child<QCheckBox>(CProgramLoader::kIdFirstBox + kRowKernel)->isChecked());
}

TEST_F(ProgramLoaderTest, MacEditsTakePastedAddressesAndRefuseOtherCharacters)
{
    Touch(App() / "supermode.txt");
    Open();
    SelectPage(1);
    auto mac = [&](int i) { return Child<QLineEdit>(CProgramLoader::kIdFirstMac + i); };
    QGuiApplication::clipboard()->setText(QStringLiteral("11-22-33-44-55-66"));
    mac(0)->setFocus();
    QTest::keyClick(mac(0), Qt::Key_V, Qt::ControlModifier);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(mac(i)->text(), QString::number(11 * (i + 1))) << i;

    QGuiApplication::clipboard()->setText(QStringLiteral("aa:bb:cc:dd:ee:ff"));
    QTest::keyClick(mac(3), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(mac(2)->text(), QStringLiteral("33"));
    EXPECT_EQ(mac(3)->text(), QStringLiteral("aa"));
    EXPECT_EQ(mac(5)->text(), QStringLiteral("cc"));

    mac(1)->clear();
    mac(1)->setFocus();
    QTest::keyClicks(mac(1), QStringLiteral("g"));
    EXPECT_EQ(Messages(), (std::vector<QString>{QStringLiteral("Enter hexadecimal digits only (0-9, A-F).")}));
    EXPECT_TRUE(mac(1)->text().isEmpty());
    QTest::keyClicks(mac(1), QStringLiteral("0F"));
    EXPECT_EQ(mac(1)->text(), QStringLiteral("0F"));
}

class ProgramLoaderFlasherTest : public ProgramLoaderTest
{
protected:
    void SetUp() override
    {
        ProgramLoaderTest::SetUp();
        // A tool that ends at once must count as a short run on a busy
        // machine too (starting it may take a while there).
        options.flasherMinimumRunMs = 2000;
        Touch(App() / "supermode.txt");
        for (const char* tool : {"sfh_OMAP-L138.exe", "sfh_OMAP-L138_1g_2g.exe"}) {
            fs::copy_file(FLASHER_STUB_PATH, App() / tool);
            fs::permissions(App() / tool, fs::perms::owner_all);
        }
        int slave = -1;
        char name[128] = {};
        ASSERT_EQ(::openpty(&m_master, &slave, name, nullptr, nullptr), 0);
        ::close(slave);
        m_port = QString::fromLatin1(name);
    }
    void TearDown() override
    {
        ProgramLoaderTest::TearDown();
        ::close(m_master);
    }
    // Chooses the two boot files and the port, answers the question, runs.
    void RunFlasher(const char* ubl, const char* uboot, bool useUbl, bool useUboot, int sleepMs)
    {
        Touch(App() / "flasher_sleep_ms.txt", std::to_string(sleepMs));
        fs::remove(App() / "flasher_args.txt");
        for (auto [row, name] : {std::pair{0, ubl}, std::pair{1, uboot}}) {
            if (!name)
                continue;
            Touch(App() / name);
            prompts.AnswerFile(QString::fromStdString((App() / name).string()));
            Child<QPushButton>(CProgramLoader::kIdFirstBrowse + row)->click();
        }
        Child<QCheckBox>(CProgramLoader::kIdFirstBox)->setChecked(useUbl);
        Child<QCheckBox>(CProgramLoader::kIdFirstBox + 1)->setChecked(useUboot);
        Child<QComboBox>(CProgramLoader::kIdCom)->setEditText(m_port);
        prompts.AnswerMessage(PromptResult::Yes);
        QSignalSpy done(dlg.get(), &CProgramLoader::flasherFinished);
        Child<QPushButton>(CProgramLoader::kIdDownload)->click();
        ASSERT_TRUE(dlg->FlasherRunning());
        QTest::keyClick(dlg.get(), Qt::Key_Escape);  // refused while the tool runs
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_TRUE(done.wait(10000));
    }
    std::vector<std::string> Args()
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadText(App() / "flasher_args.txt"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    int m_master = -1;
    QString m_port;
};

TEST_F(ProgramLoaderFlasherTest, TheToolGetsTheArgumentListAndALongRunIsFinished)
{
    Open();
    RunFlasher("ubl_R012.bin", "u-boot_R003.bin", true, true, 2300);
    const std::string ubl = (App() / "ubl_R012.bin").string();
    const std::string uboot = (App() / "u-boot_R003.bin").string();
    EXPECT_EQ(Args(), (std::vector<std::string>{"sfh_OMAP-L138.exe", "-flash", "-targetType", "OMAPL138", "-flashType",
                                                "NAND", ubl, uboot, "-P", m_port.toStdString(), "-appStartAddr",
                                                "0xC3080000", "-appLoadAddr", "0xC3080000"}));
    EXPECT_EQ(Messages().back(), QStringLiteral("Finished."));
    EXPECT_EQ(Child<QProgressBar>(CProgramLoader::kIdProgress)->value(), 0);
}

TEST_F(ProgramLoaderFlasherTest, AShortRunFailsAndTheToolFollowsTheUbootRelease)
{
    Open();
    RunFlasher(nullptr, "u-boot_R004.bin", false, true, 0);
    const std::vector<std::string> args = Args();
    ASSERT_GE(args.size(), 3u);
    EXPECT_EQ(args[0], "sfh_OMAP-L138_1g_2g.exe");
    EXPECT_EQ(args[1], "-flash_uboot");
    EXPECT_EQ(Messages().back(), LangQString(TextId::LoaderRunFailed));

    RunFlasher("ubl_R012.bin", nullptr, true, false, 0);
    EXPECT_EQ(Args()[1], "-flash_armubl");
}

TEST_F(ProgramLoaderFlasherTest, APortThatCannotBeOpenedOrIsNoPortStopsBeforeTheTool)
{
    Open();
    Touch(App() / "u-boot_R003.bin");
    prompts.AnswerFile(QString::fromStdString((App() / "u-boot_R003.bin").string()));
    Child<QPushButton>(CProgramLoader::kIdFirstBrowse + 1)->click();
    Child<QComboBox>(CProgramLoader::kIdCom)->setEditText(QStringLiteral("/dev/no-such-port"));
    Child<QPushButton>(CProgramLoader::kIdDownload)->click();
    EXPECT_EQ(Messages().back(), LangQString(TextId::LoaderPortOpenFailed));
    Child<QComboBox>(CProgramLoader::kIdCom)->setEditText(QStringLiteral("printer"));
    Child<QPushButton>(CProgramLoader::kIdDownload)->click();
    EXPECT_EQ(Messages().back(), QStringLiteral("Choose a serial port first."));
    EXPECT_FALSE(dlg->FlasherRunning());
    EXPECT_FALSE(fs::exists(App() / "flasher_args.txt"));
}

TEST_F(ProgramLoaderTest, ATftpPortInUseIsReportedOnce)
{
    const int blocker = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(blocker, reinterpret_cast<sockaddr*>(&a), &len);
    options.tftpPort = ntohs(a.sin_port);
    options.tftpTiming.rebindWaitMs = 20;
    Open();
    Settle(300);
    const QString expected = LangQString(TextId::LoaderTftpPortBusy).arg(options.tftpPort);
    EXPECT_EQ(Messages(), (std::vector<QString>{expected}));
    EXPECT_FALSE(dlg->Tftp().IsReady());
    ::close(blocker);
    QElapsedTimer t;
    t.start();
    while (!dlg->Tftp().IsReady() && t.elapsed() < 3000)
        Settle(20);
    EXPECT_TRUE(dlg->Tftp().IsReady());
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ProgramLoaderTest, TheFirmwareCommandOpensTheLoader)
{
    const DeviceDialogRunner previous = SetDeviceDialog(DeviceDialog::RepeaterLoader, {});
    CPageRegistry::Instance().Register(kLoaderPageLibrary);
    DeviceDialogRunner runner = SetDeviceDialog(DeviceDialog::RepeaterLoader, previous);
    ASSERT_TRUE(runner);
    QString opened;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = d->objectName();
            d->reject();
        }
    });
    CProgramLoader::Run(nullptr);
    EXPECT_EQ(opened, QStringLiteral("CProgramLoader"));
}

}  // namespace

namespace {

// The application page end to end: the telnet shell of the board fetches
// through the dialog's TFTP server.
class ProgramLoaderShellTest : public ProgramLoaderTest
{
protected:
    void SetUp() override
    {
        ProgramLoaderTest::SetUp();
        // The repeater is this computer: the server address follows it.
        options.localAddresses = [] {
            return QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("10.1.1.5"), QStringLiteral("192.168.1.20")};
        };
        options.telnet.port = shell.Port();
        options.telnet.password = "Tandrivo";
        fw = App() / "fw";
        fs::create_directories(fw);
        Touch(fw / "arm_app_R1.00.001", std::string(1300, 'a'));
        Touch(fw / "dsp_R1.00.001.out", std::string(700, 'd'));
        Touch(App() / "apprestart.sh", "#!/bin/sh\n");
    }
    void StartApplicationDownload(int tab = 1, const std::function<void()>& afterScan = {})
    {
        Child<CIpAddressCtrl>(CProgramLoader::kIdRepeater)->SetText(QStringLiteral("127.0.0.1"));
        Child<CIpAddressCtrl>(CProgramLoader::kIdRepeater)->addressChanged();
        prompts.AnswerFolder(QString::fromStdString(fw.string()));
        Child<QPushButton>(CProgramLoader::kIdBrowseFolder)->click();
        if (afterScan)
            afterScan();
        SelectPage(tab);
        ASSERT_EQ(dlg->Page(), 2);
        shell.EnableLoaderShell(loader_test::ListeningPort(dlg->Tftp()), upload);
        Child<QPushButton>(CProgramLoader::kIdDownload)->click();
        // Faster ticks than the 500 ms of the real shell script, whose
        // steps are limited in time; the configuration check keeps its own
        // 500 ms, its limits being counts of ticks.
        if (auto* timer = dlg->findChild<QTimer*>(QStringLiteral("timer2")))
            timer->setInterval(50);
    }
    // Until the run shows its first message after `after` (its end, or its
    // failure).
    bool WaitForMessage(int ms = 90000, std::size_t after = 0)
    {
        QElapsedTimer t;
        t.start();
        while (Messages().size() <= after && t.elapsed() < ms)
            Settle(20);
        return Messages().size() > after;
    }

    FakeTelnetShell shell{"Tandrivo", FakeTelnetShell::RebootMode::Echo, 600000};  // lives as long as the longest table
    fs::path fw;
    std::string upload = "[NET]\r\n";
};

TEST_F(ProgramLoaderShellTest, TheApplicationAndDspAreInstalledThroughTheShell)
{
    // When the board is asked to upload its configuration, the file that
    // receives it is there already, readable by the owner only.
    const fs::path uploadFile = fw / "arm_app_R1.00.001_chcu_config.ini";
    auto uploadMode = std::make_shared<std::atomic<int>>(-1);
    shell.SetBeforeCommand([uploadFile, uploadMode](const std::string& command) {
        std::error_code ec;
        if (command.rfind("tftp -pl", 0) == 0)
            *uploadMode = static_cast<int>(fs::status(uploadFile, ec).permissions() & fs::perms::mask);
    });
    Open();
    Child<QCheckBox>(CProgramLoader::kIdFirstBox + kRowDsp)->setChecked(true);
    // The application's number is 1 and standard mode offers no
    // configuration row: the configuration check runs first.
    StartApplicationDownload();
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(dlg->Script().Step(), 67);
    const std::vector<std::string> fetched = shell.Fetched();
    EXPECT_EQ(fetched, (std::vector<std::string>{"arm_app_R1.00.001", "dsp_R1.00.001.out", "apprestart.sh"}));
    QElapsedTimer t;  // the shell reads the last line in its own time
    t.start();
    while ((shell.Commands().empty() || shell.Commands().back() != "/autostart/apprestart.sh") && t.elapsed() < 3000)
        Settle(20);
    const std::vector<std::string> commands = shell.Commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "tftp -pl \"chcu_config.ini\" " + Ip(CProgramLoader::kIdServer).toStdString()),
              commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), "mv -f ./\"arm_app_R1.00.001\" ./vantro-repeater"), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), "mv -f ./\"dsp_R1.00.001.out\" ./Loop1.out"), commands.end());
    EXPECT_EQ(commands.back(), "/autostart/apprestart.sh");
    // The uploaded configuration (the repeater's keys and passwords) was
    // looked at and is not left beside the application.
    EXPECT_EQ(uploadMode->load(), static_cast<int>(fs::perms::owner_read | fs::perms::owner_write));
    EXPECT_FALSE(fs::exists(uploadFile));
    shell.SetBeforeCommand({});
    EXPECT_TRUE(dlg->Row(kRowArm).sent.load());
    EXPECT_TRUE(dlg->Row(kRowDsp).sent.load());
    EXPECT_EQ(Messages().back(), LangQString(TextId::LoaderRunFinished));
    // The run log, in the "log" folder the run made: the console text as
    // UTF-16 little-endian, without a mark.
    std::vector<fs::path> logs;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(App() / "log", ec))
        logs.push_back(e.path());
    ASSERT_EQ(logs.size(), 1u) << "no run log in " << (App() / "log").string();
    EXPECT_EQ(logs[0].filename().string().rfind("log_app", 0), 0u);
    const std::string bytes = ReadText(logs[0]);
    ASSERT_EQ(bytes.size() % 2, 0u);
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    EXPECT_EQ(text, dlg->Script().Log());
    EXPECT_NE(text.find(u"/autostart# "), std::u16string::npos);
}

// While the application page waits for the repeater's shell, the dialog
// says so with the time left: a login that never gets the shell's prompt
// (the password is refused) is shown counting down, then stops the run with
// a message naming the address; the band is empty again afterwards.
TEST_F(ProgramLoaderShellTest, TheLoginWaitIsShownWithItsTimeLeftAndEndsWithAMessage)
{
    options.telnet.password = "wrong";
    options.loginLimitMs = 2500;
    Open();
    auto* band = Child<QLabel>(CProgramLoader::kIdWaitText);
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->text().isEmpty());
    StartApplicationDownload();
    const auto login = [](int seconds) {
        return LangQString(TextId::LoaderWaitLogin).arg(QStringLiteral("127.0.0.1")).arg(seconds);
    };
    QElapsedTimer t;
    t.start();
    const auto countedDown = [&] { return band->text() == login(2) || band->text() == login(1); };
    while (!countedDown() && t.elapsed() < 3000)
        Settle(20);
    EXPECT_TRUE(countedDown()) << band->text().toStdString();
    EXPECT_TRUE(band->isVisible());
    ASSERT_TRUE(WaitForMessage(10000));
    EXPECT_EQ(Messages(), (std::vector<QString>{LangQString(TextId::LoaderLoginTimedOut)
                                                    .arg(QStringLiteral("127.0.0.1"))
                                                    .arg(3)}));
    EXPECT_TRUE(band->text().isEmpty()) << band->text().toStdString();
    EXPECT_TRUE(shell.Commands().empty());
}

TEST_F(ProgramLoaderShellTest, ATftpClientErrorStopsTheRun)
{
    Open();
    shell.SetTftpError("tftp: server error");
    StartApplicationDownload();  // the configuration check's upload meets it
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(Messages(), (std::vector<QString>{QStringLiteral("tftp: server error")}));
    EXPECT_TRUE(shell.Fetched().empty());
}

}  // namespace

namespace {

// The system page end to end: U-Boot on the serial console fetches the
// images through the dialog's TFTP server.
class ProgramLoaderUbootTest : public ProgramLoaderTest
{
protected:
    void SetUp() override
    {
        ProgramLoaderTest::SetUp();
        Touch(App() / "supermode.txt");
        fw = App() / "fw";
        fs::create_directories(fw);
        Touch(fw / "Linux_uImage_R1_2_03", std::string(1500001, 'k'));
        Touch(fw / "fpga_R1.00.010.rbf", std::string(5000, 'f'));
        Touch(fw / "jffs2_R1.00.001.img", std::string(3000, 'j'));
    }
    // tickMs: the U-Boot script's tick for the test (0: the program's own).
    void Download(ScriptedUboot& board, const std::function<void()>& afterScan = {}, int tickMs = 40)
    {
        prompts.AnswerFolder(QString::fromStdString(fw.string()));
        Child<QPushButton>(CProgramLoader::kIdBrowseFolder)->click();
        if (afterScan)
            afterScan();
        SelectPage(1);
        ASSERT_EQ(dlg->Page(), 1);
        board.SetTftpPort(loader_test::ListeningPort(dlg->Tftp()));
        Child<QComboBox>(CProgramLoader::kIdCom)->setEditText(QString::fromStdString(board.SlavePath()));
        Child<QPushButton>(CProgramLoader::kIdDownload)->click();
        auto* timer = dlg->findChild<QTimer*>(QStringLiteral("timer1"));
        if (timer && tickMs > 0)
            timer->setInterval(tickMs);  // faster than the script's 1000 ms
        board.PowerOn();
    }
    bool WaitForMessage(int ms = 90000, std::size_t after = 0)
    {
        QElapsedTimer t;
        t.start();
        while (Messages().size() <= after && t.elapsed() < ms)
            Settle(20);
        return Messages().size() > after;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The last command the board read; a bare Enter (the console woken while
    // the board resets) is no command.
    static std::string LastCommand(const std::vector<std::string>& lines)
    {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (!it->empty())
                return *it;
        return {};
    }
    fs::path fw;
};

TEST_F(ProgramLoaderUbootTest, KernelFpgaAndRootFileSystemGoThroughUboot)
{
    ScriptedUboot board;
    Open();
    Download(board);
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(Messages().back(), LangQString(TextId::LoaderRunFinished)) << Messages().back().toStdString();
    EXPECT_EQ(dlg->Script().Step(), 41);
    QElapsedTimer t;  // the board reads the last line in its own time
    t.start();
    while (LastCommand(board.Lines()) != "reset" && t.elapsed() < 3000)
        Settle(20);
    EXPECT_EQ(board.Fetched(), (std::vector<std::string>{"Linux_uImage_R1_2_03", "fpga_R1.00.010.rbf",
                                                          "jffs2_R1.00.001.img"}));
    const std::vector<std::string> lines = board.Lines();
    EXPECT_TRUE(Has(lines, "setenv\tipaddr 192.168.1.99"));
    EXPECT_TRUE(Has(lines, "nand erase 0x2400000 0x2000000"));
    EXPECT_TRUE(Has(lines, "nand write.e 0xc0700000 0x2400000 0x16f000"));
    EXPECT_TRUE(Has(lines, "nand erase clean 0x8400000 0x7c00000"));
    EXPECT_EQ(LastCommand(lines), "reset");
    EXPECT_TRUE(dlg->Row(kRowKernel).sent.load());
    EXPECT_TRUE(dlg->Row(kRowJffs2).sent.load());
    // The run log holds the console text, in the folder the run made.
    std::error_code ec;
    EXPECT_TRUE(fs::is_directory(App() / "log", ec));
    EXPECT_FALSE(fs::is_empty(App() / "log", ec));
}

// A run that stops part way leaves a board that boots: for each image and
// each way its part of the run can end early, the board's saved boot command
// still reads exactly the images its flash holds. The kernel goes first, the
// FPGA image second (after the kernel was written), the root file system
// last.
TEST_F(ProgramLoaderUbootTest, ARunThatStopsPartWayLeavesTheBoardBootable)
{
    // The images before the one that fails must arrive whole on a busy
    // machine: the server and the board wait for each other as long as the
    // program's and U-Boot's own timings have them wait; only the fetch that
    // is cut gives up soon.
    enum class End { FetchFails, BoardError, CutTransfer, UnplugBeforeWrite, UserCancels };
    struct Image
    {
        const char* title;
        std::string file;
        std::string install;  // the first command of its install line
        std::string write;    // its write command
    };
    const Image images[] = {
        {"kernel", "Linux_uImage_R1_2_03", "nand erase 0x2400000", "nand write.e 0xc0700000"},
        {"FPGA", "fpga_R1.00.010.rbf", "nand erase 0x6400000", "nand write.e 0xc0200000"},
        {"root file system", "jffs2_R1.00.001.img", "nand erase clean", "nand write.jffs2"},
    };
    const struct
    {
        const char* title;
        End end;
    } ends[] = {
        {"fetch fails", End::FetchFails},
        {"board error", End::BoardError},
        {"cut transfer", End::CutTransfer},
        {"unplug before write", End::UnplugBeforeWrite},
        {"user cancels", End::UserCancels},
    };
    const std::vector<std::string> oldBoot = {"old FPGA", "old kernel"};
    for (std::size_t i = 0; i < std::size(images); ++i) {
        const Image& image = images[i];
        for (const auto& e : ends) {
            SCOPED_TRACE(std::string(image.title) + ", " + e.title);
            ScriptedUboot::Options o;
            o.faultFetchWaitMs = 400;
            o.faultFile = image.file;
            o.fileFault = e.end == End::FetchFails    ? ScriptedUboot::FetchFault::NoAnswer
                          : e.end == End::BoardError  ? ScriptedUboot::FetchFault::BoardError
                          : e.end == End::CutTransfer ? ScriptedUboot::FetchFault::Cut
                                                      : ScriptedUboot::FetchFault::None;
            if (e.end == End::UnplugBeforeWrite)
                o.unplugBefore = image.install;
            // The user closes the dialog while the board erases and writes
            // the image (the board takes its time over it).
            auto cancel = std::make_shared<std::atomic<bool>>(false);
            if (e.end == End::UserCancels)
                o.beforeAnswer = [cancel, write = image.write](const std::string& command) {
                    if (command.rfind(write, 0) != 0)
                        return;
                    *cancel = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(400));
                };
            ScriptedUboot board(o);
            const std::size_t before = Messages().size();
            Open();
            Download(board);
            QElapsedTimer t;
            t.start();
            if (e.end == End::UserCancels) {
                while (!*cancel && t.elapsed() < 30000)
                    Settle(10);
                ASSERT_TRUE(*cancel);
                dlg->close();
                dlg.reset();
            } else {
                ASSERT_TRUE(WaitForMessage(30000, before));
                const QString shown = Messages().back();
                EXPECT_NE(shown, LangQString(TextId::LoaderRunFinished));
                if (e.end == End::UnplugBeforeWrite)
                    EXPECT_EQ(shown, LangQString(TextId::LoaderSerialLost).arg(QString::fromStdString(board.SlavePath())));
                else
                    EXPECT_TRUE(shown.contains(QString::fromStdString(image.file))) << shown.toStdString();
                dlg.reset();
            }
            t.restart();
            while (!board.Idle() && t.elapsed() < 5000)
                Settle(10);
            ASSERT_TRUE(board.Idle());
            const UbootBoard state = board.Board();
            EXPECT_EQ(state.BootCheck(), "");
            // What the saved boot command reads: the images written before
            // this one, and this one only when its line reached the board.
            std::vector<std::string> expected = oldBoot;
            if (i >= 1 || e.end == End::UserCancels)
                expected[1] = "Linux_uImage_R1_2_03";
            if (i >= 2 || (i == 1 && e.end == End::UserCancels))
                expected[0] = "fpga_R1.00.010.rbf";
            EXPECT_EQ(state.BootImages(), expected);
        }
    }
}

// The boot check of the board stand-in catches a boot command saved before
// the images it names are in flash, and one that names the old sizes after
// a new image was written.
TEST(UbootBoardModel, TheBootCheckCatchesACommandThatDoesNotMatchFlash)
{
    const std::string env = "bootcmd=nand read.e 0xc0200000 0x6400000 0x1f0000; fpga load 0 0xc0200000 0x1f0000; "
                            "nand read.e 0xc0700000 0x2400000 0x2a1000; bootm 0xc0700000";
    auto fetch = [](std::uint64_t bytes, bool whole) {
        return [bytes, whole](const std::string&) { return UbootBoard::FETCH_DATA{bytes, whole, {}}; };
    };
    const std::string newCommand = "setenv bootcmd 'nand read.e 0xc0200000 0x6400000 0x1f0000; fpga load 0 "
                                   "0xc0200000 0x1f0000; nand read.e 0xc0700000 0x2400000 0x16f000; bootm 0xc0700000'";
    {
        UbootBoard b(env);
        EXPECT_EQ(b.BootCheck(), "");
        // The boot command saved first, the kernel's fetch then fails.
        b.Run(newCommand, {});
        b.Run("saveenv", {});
        b.Run("tftp 0xc0700000 \"k\"", fetch(0, false));
        EXPECT_NE(b.BootCheck(), "");
    }
    {
        UbootBoard b(env);
        // A new kernel written, the old command kept.
        b.Run("tftp 0xc0700000 \"k\"", fetch(1500001, true));
        b.Run("nand erase 0x2400000 0x2000000", {});
        b.Run("nand write.e 0xc0700000 0x2400000 0x16f000", {});
        EXPECT_NE(b.BootCheck(), "");
        b.Run(newCommand, {});
        EXPECT_NE(b.BootCheck(), "");  // set, not saved
        b.Run("saveenv", {});
        EXPECT_EQ(b.BootCheck(), "");
        EXPECT_EQ(b.BootImages(), (std::vector<std::string>{"old FPGA", "k"}));
        // Erased and not written again.
        b.Run("nand erase 0x6400000 0x2000000", {});
        EXPECT_NE(b.BootCheck(), "");
    }
    {
        UbootBoard b(env);
        // A write from a fetch that was cut is no image.
        b.Run("tftp 0xc0700000 \"k\"", fetch(700000, false));
        b.Run("nand erase 0x2400000 0x2000000", {});
        b.Run("nand write.e 0xc0700000 0x2400000 0x16f000", {});
        b.Run(newCommand, {});
        b.Run("saveenv", {});
        EXPECT_NE(b.BootCheck(), "");
    }
}

// The board's timing against the loader's tick: whatever comes when, the
// run ends as it should, with the same commands in the same order and a
// board that boots the new images. The banner may come in the same write as
// "resetting", the prompt that answers the autoboot's Enter late, the
// restart after more than a tick, the text in small pieces; the first row
// runs at the program's own 1000 ms tick.
TEST_F(ProgramLoaderUbootTest, EveryTimingOfTheBoardEndsTheRunAsItShould)
{
    const struct
    {
        const char* title;
        int tickMs;  // 0: the program's own
        int restartMs;
        int enterPromptMs;
        std::size_t pieceBytes;
    } cases[] = {
        {"the program's own tick, the banner with resetting, a late prompt", 0, 0, 1500, 0},
        {"the banner in the same write as resetting", 40, 0, 0, 0},
        {"the prompt after the autoboot's Enter comes late", 40, 50, 300, 0},
        {"a restart slower than a tick", 40, 300, 0, 0},
        {"answers in pieces of three bytes", 40, 50, 0, 3},
    };
    const std::vector<std::string> expected = {
        "printenv",        "setenv bootargs", "setenv serverip", "setenv ipaddr",   "setenv ethaddr",
        "saveenv",         "reset",           "tftp 0xc0700000", "setenv bootcmd",  "nand erase",
        "nand write.e",    "saveenv",         "tftp 0xc0200000", "setenv bootcmd",  "nand erase",
        "nand write.e",    "saveenv",         "tftp 0xc0000000", "nand erase",      "nand write.jffs2",
        "reset",
    };
    // A command by its first two words.
    const auto heads = [](const std::vector<std::string>& commands) {
        std::vector<std::string> out;
        for (const std::string& command : commands) {
            const std::vector<std::string> w = uboot_detail::Words(command);
            out.push_back(w.empty() ? std::string() : w.size() == 1 ? w[0] : w[0] + " " + w[1]);
        }
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ScriptedUboot::Options o;
        o.restartMs = c.restartMs;
        o.enterPromptMs = c.enterPromptMs;
        o.pieceBytes = c.pieceBytes;
        ScriptedUboot board(o);
        const std::size_t before = Messages().size();
        Open();
        Download(board, {}, c.tickMs);
        ASSERT_TRUE(WaitForMessage(180000, before));
        EXPECT_EQ(Messages().back(), LangQString(TextId::LoaderRunFinished));
        EXPECT_EQ(Messages().size(), before + 1);
        EXPECT_EQ(dlg->Script().Step(), 41);
        QElapsedTimer t;  // the board reads the last line in its own time
        t.start();
        while (board.Commands().size() < expected.size() && t.elapsed() < 5000)
            Settle(20);
        EXPECT_EQ(heads(board.Commands()), expected);
        EXPECT_EQ(board.Fetched(), (std::vector<std::string>{"Linux_uImage_R1_2_03", "fpga_R1.00.010.rbf",
                                                              "jffs2_R1.00.001.img"}));
        EXPECT_EQ(board.BootCheck(), "");
        EXPECT_EQ(board.Board().BootImages(),
                  (std::vector<std::string>{"fpga_R1.00.010.rbf", "Linux_uImage_R1_2_03"}));
        dlg.reset();
    }
}

// A board that prints every prompt twice, the second time late (after the
// loader's next line went out), and loses what comes while it runs a
// command: every line is answered in turn and none is lost, the images are
// fetched whole, and the board boots them. The answer to a line is what
// follows the board's echo of it, so the late prompt never stands for the
// answer of a line the board has not read.
TEST_F(ProgramLoaderUbootTest, ABoardThatPromptsTwiceGetsEveryLineInTurn)
{
    const std::vector<std::string> expected = {
        "printenv",        "setenv bootargs", "setenv serverip", "setenv ipaddr",   "setenv ethaddr",
        "saveenv",         "reset",           "tftp 0xc0700000", "setenv bootcmd",  "nand erase",
        "nand write.e",    "saveenv",         "tftp 0xc0200000", "setenv bootcmd",  "nand erase",
        "nand write.e",    "saveenv",         "tftp 0xc0000000", "nand erase",      "nand write.jffs2",
        "reset",
    };
    const auto heads = [](const std::vector<std::string>& commands) {
        std::vector<std::string> out;
        for (const std::string& command : commands) {
            const std::vector<std::string> w = uboot_detail::Words(command);
            out.push_back(w.empty() ? std::string() : w.size() == 1 ? w[0] : w[0] + " " + w[1]);
        }
        return out;
    };
    for (const int againMs : {0, 150, 400}) {
        SCOPED_TRACE(againMs);
        ScriptedUboot::Options o;
        o.promptAgainMs = againMs;
        o.loseInputWhileBusy = true;
        ScriptedUboot board(o);
        const std::size_t before = Messages().size();
        Open();
        Download(board);
        ASSERT_TRUE(WaitForMessage(180000, before));
        EXPECT_EQ(Messages().back(), LangQString(TextId::LoaderRunFinished)) << Messages().back().toStdString();
        EXPECT_EQ(Messages().size(), before + 1);
        EXPECT_EQ(dlg->Script().Step(), 41);
        QElapsedTimer t;  // the board reads the last line in its own time
        t.start();
        while (board.Commands().size() < expected.size() && t.elapsed() < 5000)
            Settle(20);
        EXPECT_EQ(heads(board.Commands()), expected);
        EXPECT_EQ(board.LostInput(), "");
        EXPECT_EQ(board.Fetched(), (std::vector<std::string>{"Linux_uImage_R1_2_03", "fpga_R1.00.010.rbf",
                                                              "jffs2_R1.00.001.img"}));
        EXPECT_EQ(board.BootCheck(), "");
        EXPECT_EQ(board.Board().BootImages(),
                  (std::vector<std::string>{"fpga_R1.00.010.rbf", "Linux_uImage_R1_2_03"}));
        dlg.reset();
    }
}

// A board that hangs part way: after the step's time limit the run ends with
// one message naming the command and the text the step waited for, nothing
// more goes to the board, and the board boots what its saved boot command
// names.
TEST_F(ProgramLoaderUbootTest, AStepWhoseAnswerNeverComesEndsTheRunWithAMessageNamingIt)
{
    options.ubootStepLimitMs = 3000;
    const struct
    {
        const char* title;
        std::string hangOn;
        std::string command;
        const char* awaited;
        std::vector<std::string> images;
    } cases[] = {
        {"the board does not restart", "reset", "reset", "resetting", {"old FPGA", "old kernel"}},
        {"the FPGA fetch is never answered", "tftp 0xc0200000", "tftp 0xc0200000 \"fpga_R1.00.010.rbf\"",
         "U-Boot >", {"old FPGA", "Linux_uImage_R1_2_03"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ScriptedUboot::Options o;
        o.hangOn = c.hangOn;
        ScriptedUboot board(o);
        const std::size_t before = Messages().size();
        Open();
        Download(board);
        ASSERT_TRUE(WaitForMessage(60000, before));
        Settle(300);  // whatever would follow the message
        const std::vector<QString> messages = Messages();
        const std::vector<QString> shown(messages.begin() + static_cast<std::ptrdiff_t>(before), messages.end());
        EXPECT_EQ(shown, (std::vector<QString>{LangQString(TextId::LoaderUbootNoAnswer)
                                                   .arg(QString::fromStdString(c.command))
                                                   .arg(3)
                                                   .arg(QString::fromUtf8(c.awaited))}));
        EXPECT_EQ(dlg->Script().Step(), 0);
        auto* timer = dlg->findChild<QTimer*>(QStringLiteral("timer1"));
        EXPECT_TRUE(!timer || !timer->isActive());
        EXPECT_EQ(LastCommand(board.Lines()), c.command);  // nothing after it
        EXPECT_EQ(board.BootCheck(), "");
        EXPECT_EQ(board.Board().BootImages(), c.images);
        dlg.reset();
    }
}

// A board that never answers: with the program's own tick, the dialog says
// from the start what it waits for and how long is left, counting down;
// after the limit the run stops naming the text, and the band is empty.
TEST_F(ProgramLoaderUbootTest, AWaitForTheBoardIsShownWithItsTimeLeft)
{
    options.ubootStepLimitMs = 4000;
    ScriptedUboot board;  // never switched on
    Open();
    auto* band = Child<QLabel>(CProgramLoader::kIdWaitText);
    ASSERT_NE(band, nullptr);
    prompts.AnswerFolder(QString::fromStdString(fw.string()));
    Child<QPushButton>(CProgramLoader::kIdBrowseFolder)->click();
    SelectPage(1);
    Child<QComboBox>(CProgramLoader::kIdCom)->setEditText(QString::fromStdString(board.SlavePath()));
    Child<QPushButton>(CProgramLoader::kIdDownload)->click();
    const auto wait = [](int seconds) {
        return LangQString(TextId::LoaderWaitBoot).arg(QStringLiteral("Hit any key")).arg(seconds);
    };
    EXPECT_EQ(band->text(), wait(4)) << "shown as the download starts";
    // Counted down on the script's ticks.
    QElapsedTimer t;
    t.start();
    const auto countedDown = [&] { return band->text() == wait(3) || band->text() == wait(2) || band->text() == wait(1); };
    while (!countedDown() && t.elapsed() < 4000)
        Settle(20);
    EXPECT_TRUE(countedDown()) << band->text().toStdString();
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(WaitForMessage(15000));
    EXPECT_EQ(Messages(), (std::vector<QString>{LangQString(TextId::LoaderUbootTextMissing)
                                                    .arg(QStringLiteral("Hit any key"))
                                                    .arg(4)}));
    EXPECT_TRUE(band->text().isEmpty()) << band->text().toStdString();
}

TEST_F(ProgramLoaderUbootTest, AnErrorLineOfUbootStopsTheRun)
{
    ScriptedUboot::Options o;
    o.errorOn = "nand write.e";
    ScriptedUboot board(o);
    Open();
    Download(board);
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(Messages(), (std::vector<QString>{QStringLiteral("ERROR: something failed\r\n")}));
    EXPECT_EQ(dlg->Script().Step(), 0);
    EXPECT_FALSE(Has(board.Lines(), "nand erase clean 0x8400000 0x7c00000"));
}

}  // namespace

namespace {

TEST_F(ProgramLoaderShellTest, ATelnetConnectFailureIsShownOnceAndStopsTheScripts)
{
    options.telnet.port = repeater_peer_detail::ClosedLoopbackPort();
    Open();
    StartApplicationDownload();  // the numbered application starts the configuration check
    ASSERT_TRUE(WaitForMessage(5000));
    Settle(300);  // later ticks start no new attempt
    std::vector<PromptMessage> boxes;
    for (const auto& q : prompts.Questions())
        if (q.kind == ScriptedPrompts::Kind::Message)
            boxes.push_back(q.message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Could not log in to the repeater to restart it."));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Error"));
    for (const char* name : {"timer2", "timer21"}) {
        auto* timer = dlg->findChild<QTimer*>(QString::fromLatin1(name));
        EXPECT_TRUE(!timer || !timer->isActive()) << name;
    }
}

TEST_F(ProgramLoaderShellTest, AUtf16ConfigurationWithANumberedApplicationIsRefused)
{
    Touch(App() / "supermode.txt");
    Touch(fw / "chcu_config_R001.ini", std::string("\xFF\xFE[\0N\0", 6));
    Open();
    StartApplicationDownload(2);
    Settle(100);
    ASSERT_TRUE(Child<QCheckBox>(CProgramLoader::kIdFirstBox + kRowConfig)->isChecked());
    EXPECT_EQ(Messages(), (std::vector<QString>{QStringLiteral(
                              "The configuration file is UTF-16 text. This application needs it converted first.")}));
    auto* timer2 = dlg->findChild<QTimer*>(QStringLiteral("timer2"));
    auto* timer21 = dlg->findChild<QTimer*>(QStringLiteral("timer21"));
    EXPECT_TRUE(!timer2 || !timer2->isActive());
    EXPECT_TRUE(!timer21 || !timer21->isActive());
    EXPECT_TRUE(shell.Commands().empty());
}

}  // namespace

namespace {

TEST_F(ProgramLoaderFlasherTest, TheEraseButtonRunsTheToolWithTheEraseArguments)
{
    Touch(App() / "eraseflash.txt");
    Open();
    auto* button = Child<QPushButton>(CProgramLoader::kIdOkErase);
    EXPECT_EQ(button->text(), QStringLiteral("Erase Flash"));
    Child<QComboBox>(CProgramLoader::kIdCom)->setEditText(m_port);
    Touch(App() / "flasher_sleep_ms.txt", "0");
    prompts.AnswerMessage(PromptResult::Yes);
    button->click();
    QElapsedTimer t;
    t.start();
    while (!fs::exists(App() / "flasher_args.txt") && t.elapsed() < 10000)
        Settle(20);
    Settle(200);
    EXPECT_EQ(Args(), (std::vector<std::string>{"sfh_OMAP-L138.exe", "-erase", "-targetType", "OMAPL138", "-flashType",
                                                "NAND", "-P", m_port.toStdString()}));
    EXPECT_TRUE(dlg->isVisible());  // the dialog stays open

    // Without the marker the button is OK and ends the dialog.
    dlg.reset();
    fs::remove(App() / "eraseflash.txt");
    Open();
    Child<QPushButton>(CProgramLoader::kIdOkErase)->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(ProgramLoaderTest, TheLinksAddressIsTakenOnTheNetworkPages)
{
    options.linkConnected = [] { return true; };
    options.toolbarAddress = [] { return QStringLiteral("10.1.1.77"); };
    Open();  // standard mode opens on the system page
    EXPECT_EQ(Ip(CProgramLoader::kIdRepeater), QStringLiteral("10.1.1.77"));
    EXPECT_EQ(Ip(CProgramLoader::kIdServer), QStringLiteral("10.1.1.5"));
}

}  // namespace

namespace {

// The ways a fetch fails, for both scripts. The first fetch of the run is the
// one that fails (the kernel on U-Boot, the application over the shell).
enum class FetchFault
{
    MissingAtStart,     // deleted after the folder scan, before Download
    UnreadableAtStart,  // a folder now stands where the file was
    RemovedDuringRun,   // deleted when the board asks for it
    TimesOut,           // the board's client hears nothing
    BoardError,         // the board prints its client's error
    Cut,                // the board stops acknowledging after two blocks
};

const struct
{
    const char* title;
    FetchFault fault;
} kFetchFaults[] = {
    {"file missing at start", FetchFault::MissingAtStart},
    {"file unreadable at start", FetchFault::UnreadableAtStart},
    {"file removed after the scan, during the run", FetchFault::RemovedDuringRun},
    {"fetch times out", FetchFault::TimesOut},
    {"board prints an error", FetchFault::BoardError},
    {"transfer cut in the middle", FetchFault::Cut},
};

bool AtStart(FetchFault f)
{
    return f == FetchFault::MissingAtStart || f == FetchFault::UnreadableAtStart;
}

void SpoilAfterScan(FetchFault f, const fs::path& file)
{
    if (!AtStart(f))
        return;
    fs::remove(file);
    if (f == FetchFault::UnreadableAtStart)
        fs::create_directory(file);
}

// The failure message of a fetch names the file and is no success text.
void ExpectFetchFailure(const QString& message, const QString& file)
{
    const QString head = LangQString(TextId::LoaderFetchFailed).section(QStringLiteral("%1"), 0, 0);
    EXPECT_TRUE(message.startsWith(head)) << message.toStdString();
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
    EXPECT_NE(message, LangQString(TextId::LoaderRunFinished));
}

TEST_F(ProgramLoaderUbootTest, AFailedFetchNeverReachesTheFlashAndEndsWithOneMessageNamingTheFile)
{
    options.tftpTiming.ackWaitMs = 100;
    options.tftpTiming.resends = 1;
    const fs::path kernel = fw / "Linux_uImage_R1_2_03";
    const QString kernelName = QStringLiteral("Linux_uImage_R1_2_03");
    for (const auto& c : kFetchFaults) {
        SCOPED_TRACE(c.title);
        fs::remove_all(kernel);
        Touch(kernel, std::string(1500001, 'k'));
        ScriptedUboot::Options o;
        o.fetchWaitMs = 400;  // every fetch here is meant to fail, and soon
        o.fetchRetries = 0;
        if (c.fault == FetchFault::BoardError) {
            o.errorOn = "tftp";
            o.errorLine = "TFTP error: 'Access violation' (2)\r\nStarting again\r\n";
        }
        if (c.fault == FetchFault::Cut)
            o.fetchFaults.withholdAcksFrom = 3;
        if (c.fault == FetchFault::RemovedDuringRun)
            o.beforeAnswer = [kernel](const std::string& line) {
                std::error_code ec;
                if (line.rfind("tftp ", 0) == 0)
                    fs::remove(kernel, ec);
            };
        ScriptedUboot board(o);
        const std::size_t before = Messages().size();
        Open();
        Download(board, [&] { SpoilAfterScan(c.fault, kernel); });
        if (c.fault == FetchFault::TimesOut)
            board.SetTftpPort(repeater_peer_detail::ClosedLoopbackPort());
        ASSERT_TRUE(WaitForMessage(30000, before));
        Settle(300);  // whatever would follow the failure
        const std::vector<QString> messages = Messages();
        const std::vector<QString> shown(messages.begin() + static_cast<std::ptrdiff_t>(before), messages.end());
        ASSERT_EQ(shown.size(), 1u);
        const std::vector<std::string> commands = board.Commands();
        if (AtStart(c.fault)) {
            EXPECT_EQ(shown[0], LangQString(TextId::LoaderFileUnreadable)
                                    .arg(QDir::toNativeSeparators(QString::fromStdString(kernel.string()))));
            EXPECT_TRUE(commands.empty()) << ::testing::PrintToString(commands);
            EXPECT_FALSE(dlg->Serial().IsOpen());  // not even opened
        } else {
            ExpectFetchFailure(shown[0], kernelName);
            ASSERT_FALSE(commands.empty());
            EXPECT_EQ(commands.back(), "tftp 0xc0700000 \"Linux_uImage_R1_2_03\"");  // nothing after it
            EXPECT_EQ(dlg->Script().Step(), 0);
        }
        for (const std::string& line : commands)
            EXPECT_NE(line.rfind("nand ", 0), 0u) << line;
        dlg.reset();
    }
}

TEST_F(ProgramLoaderShellTest, AFailedFetchInstallsNothingAndEndsWithOneMessageNamingTheFile)
{
    options.tftpTiming.ackWaitMs = 100;
    options.tftpTiming.resends = 1;
    // An application without a number in 1..49 goes straight to the shell.
    fs::remove(fw / "arm_app_R1.00.001");
    const fs::path app = fw / "arm_app_R1.00.050";
    const QString appName = QStringLiteral("arm_app_R1.00.050");
    for (const auto& c : kFetchFaults) {
        SCOPED_TRACE(c.title);
        fs::remove_all(app);
        Touch(app, std::string(1300, 'a'));
        shell.SetTftpError(c.fault == FetchFault::TimesOut     ? "tftp: timeout"
                           : c.fault == FetchFault::BoardError ? "tftp: server error"
                                                               : "");
        TftpGetFaults faults;
        if (c.fault == FetchFault::Cut)
            faults.withholdAcksFrom = 2;
        shell.SetFetchFaults(faults, 300);
        shell.SetBeforeCommand([app, fault = c.fault](const std::string& command) {
            std::error_code ec;
            if (fault == FetchFault::RemovedDuringRun && command.rfind("tftp -g -r \"arm_app", 0) == 0)
                fs::remove(app, ec);
        });
        const std::size_t before = Messages().size();
        const std::size_t commandsBefore = shell.Commands().size();
        Open();
        StartApplicationDownload(1, [&] { SpoilAfterScan(c.fault, app); });
        ASSERT_TRUE(WaitForMessage(30000, before));
        Settle(300);
        const std::vector<QString> messages = Messages();
        const std::vector<QString> shown(messages.begin() + static_cast<std::ptrdiff_t>(before), messages.end());
        ASSERT_EQ(shown.size(), 1u);
        const std::vector<std::string> all = shell.Commands();
        const std::vector<std::string> commands(all.begin() + static_cast<std::ptrdiff_t>(commandsBefore), all.end());
        if (AtStart(c.fault)) {
            EXPECT_EQ(shown[0], LangQString(TextId::LoaderFileUnreadable)
                                    .arg(QDir::toNativeSeparators(QString::fromStdString(app.string()))));
            EXPECT_TRUE(commands.empty()) << ::testing::PrintToString(commands);
        } else {
            ExpectFetchFailure(shown[0], appName);
            ASSERT_FALSE(commands.empty());
            EXPECT_EQ(commands.back(), "tftp -g -r \"arm_app_R1.00.050\" " + Ip(CProgramLoader::kIdServer).toStdString());
        }
        for (const std::string& line : commands) {
            for (const char* write : {"mv ", "chmod ", "tar ", "/autostart/apprestart.sh"})
                EXPECT_NE(line.rfind(write, 0), 0u) << line;
        }
        dlg.reset();
        shell.SetBeforeCommand({});
    }
}

// Every fetch of the shell script failing in turn (by the board's client
// error or a transfer cut short): the board's "/autostart" then holds its
// old installation, untouched; with no failure the complete new one.
TEST_F(ProgramLoaderShellTest, AFailedFetchLeavesTheOldInstallationAndASuccessTheWholeNewOne)
{
    Touch(App() / "supermode.txt");
    // Long enough for a busy machine; a cut transfer still ends in seconds.
    options.tftpTiming.ackWaitMs = 2000;
    options.tftpTiming.resends = 1;
    // An application without a number in 1..49 goes straight to the shell.
    fs::remove(fw / "arm_app_R1.00.001");
    // Every file takes more than two blocks, so a transfer can be cut.
    const std::string app(1300, 'a'), dsp(1100, 'd'), tools(1500, 't');
    const std::string config = "[NET]\r\nip=1\r\n" + std::string(1100, ';') + "\r\n";
    const std::string restart = "#!/bin/sh\nkillall vantro-repeater\n#" + std::string(1100, '-') + "\n";
    Touch(fw / "arm_app_R1.00.050", app);
    Touch(fw / "dsp_R1.00.001.out", dsp);
    Touch(fw / "chcu_config_R001.ini", config);
    Touch(fw / "tools.tar.gz", tools);
    Touch(App() / "apprestart.sh", restart);
    using Files = FakeTelnetShell::Files;
    const Files oldInstallation = {
        {"vantro-repeater", {"old application", true}}, {"Loop1.out", {"old DSP", false}},
        {"chcu_config.ini", {"old configuration", false}}, {"apprestart.sh", {"old restart", true}},
        {"tools.bin", {"old tools", true}},
    };
    const Files newInstallation = {
        {"vantro-repeater", {app, true}}, {"Loop1.out", {dsp, false}}, {"chcu_config.ini", {config, false}},
        {"apprestart.sh", {restart, true}}, {"tools.bin", {tools, true}},
    };
    const struct
    {
        const char* file;  // the fetch that fails; none: the run succeeds
        const char* error;  // the client's error; empty: the transfer is cut
    } cases[] = {
        {"arm_app_R1.00.050", "tftp: timeout"},   {"arm_app_R1.00.050", ""},
        {"dsp_R1.00.001.out", "tftp: server error"}, {"dsp_R1.00.001.out", ""},
        {"chcu_config_R001.ini", "tftp: timeout"}, {"chcu_config_R001.ini", ""},
        {"tools.tar.gz", "tftp: timeout"},        {"tools.tar.gz", ""},
        {"apprestart.sh", "tftp: server error"},  {"apprestart.sh", ""},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file ? c.file : "no failure") + " / " + (c.error[0] ? c.error : "cut"));
        shell.SetFiles(oldInstallation);
        shell.SetFailingFetch(c.file ? c.file : "", c.error);
        shell.SetFetchFaults({}, 1000);
        const std::size_t before = Messages().size();
        Open();
        for (int row : {kRowArm, kRowDsp, kRowConfig, kRowTools})
            Child<QCheckBox>(CProgramLoader::kIdFirstBox + row)->setChecked(true);
        StartApplicationDownload(2);
        ASSERT_TRUE(WaitForMessage(60000, before));
        QElapsedTimer t;  // the shell answers its last line in its own time
        t.start();
        while (!shell.Idle() && t.elapsed() < 5000)
            Settle(20);
        const QString shown = Messages().back();
        if (c.file) {
            ExpectFetchFailure(shown, QString::fromLatin1(c.file));
            EXPECT_EQ(shell.Installation(), oldInstallation);
        } else {
            EXPECT_EQ(shown, LangQString(TextId::LoaderRunFinished)) << shown.toStdString();
            EXPECT_EQ(shell.Installation(), newInstallation);
        }
        dlg.reset();
    }
    shell.SetFailingFetch("", "");
}

// A board that stops answering during a fetch ends the run after the step's
// time limit with a message naming what it was asked; nothing is installed.
TEST_F(ProgramLoaderShellTest, ABoardThatStopsAnsweringEndsTheRunWithAMessage)
{
    options.shellStepLimitMs = 1500;
    fs::remove(fw / "arm_app_R1.00.001");
    Touch(fw / "arm_app_R1.00.050", std::string(1300, 'a'));
    shell.SetSilentFrom("tftp -g -r \"dsp_");
    Open();
    Child<QCheckBox>(CProgramLoader::kIdFirstBox + kRowDsp)->setChecked(true);
    QElapsedTimer t;
    t.start();
    StartApplicationDownload(1);
    ASSERT_TRUE(WaitForMessage(30000));
    EXPECT_GE(t.elapsed(), 1500);
    const std::string server = Ip(CProgramLoader::kIdServer).toStdString();
    EXPECT_EQ(Messages(), (std::vector<QString>{LangQString(TextId::LoaderStepTimedOut)
                                                    .arg(2)
                                                    .arg(QStringLiteral("tftp -g -r \"dsp_R1.00.001.out\" ") +
                                                         QString::fromStdString(server))}));
    Settle(300);
    EXPECT_EQ(Messages().size(), 1u);
    auto* timer = dlg->findChild<QTimer*>(QStringLiteral("timer2"));
    EXPECT_TRUE(!timer || !timer->isActive());
    for (const std::string& line : shell.Commands())
        EXPECT_NE(line.rfind("mv ", 0), 0u) << line;
    shell.SetSilentFrom("");
}

// The window thread's longest wait between two beats of a fast timer of its
// own: the time it was neither running nor ready to run (asleep, or waiting
// for another thread or a device). A busy machine that keeps the ready
// thread waiting for a processor does not count (the scheduler's figures of
// the thread tell the two apart); a handler of the window that waits does.
// Without those figures the whole time between beats counts.
class WindowWaitWatch
{
public:
    WindowWaitWatch()
    {
        m_last = Figures();
        m_beat.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Beat(); });
        m_timer.start(5);
    }
    void Stop() { m_timer.stop(); }
    qint64 LongestWaitMs() const { return m_longest; }
    std::string Worst() const { return m_worst; }

private:
    struct FIGURES_DATA
    {
        bool known = false;
        long long runNs = 0;    // on a processor
        long long readyNs = 0;  // ready, waiting for one
    };
    static FIGURES_DATA Figures()
    {
        std::ifstream in("/proc/thread-self/schedstat");
        FIGURES_DATA f;
        f.known = static_cast<bool>(in >> f.runNs >> f.readyNs);
        return f;
    }
    void Beat()
    {
        const qint64 gap = m_beat.restart();
        const FIGURES_DATA now = Figures();
        qint64 waited = gap;
        long long run = 0, ready = 0;
        if (now.known && m_last.known) {
            run = (now.runNs - m_last.runNs) / 1000000;
            ready = (now.readyNs - m_last.readyNs) / 1000000;
            waited = gap - run - ready;
        }
        m_last = now;
        if (waited > m_longest) {
            m_longest = waited;
            m_worst = "between beats " + std::to_string(gap) + " ms: running " + std::to_string(run) +
                      " ms, ready " + std::to_string(ready) + " ms" + (now.known ? "" : " (no scheduler figures)");
        }
    }

    QTimer m_timer;
    QElapsedTimer m_beat;
    FIGURES_DATA m_last;
    qint64 m_longest = 0;
    std::string m_worst;
};

// The serial adapter is pulled during a U-Boot run: one report, the port
// closed, the run ends with its message at once, and the window never waits.
TEST_F(ProgramLoaderUbootTest, AnUnpluggedAdapterEndsTheRunWithOneMessage)
{
    ScriptedUboot board;
    Open();
    Download(board);
    QElapsedTimer t;
    t.start();
    while (!Has(board.Lines(), "printenv") && t.elapsed() < 10000)
        Settle(20);
    ASSERT_TRUE(Has(board.Lines(), "printenv"));
    // The window thread's longest wait, seen by a fast timer of its own.
    WindowWaitWatch watch;
    QElapsedTimer sinceUnplug;
    sinceUnplug.start();
    board.Unplug();
    ASSERT_TRUE(WaitForMessage(5000));
    const qint64 shownAfter = sinceUnplug.elapsed();
    Settle(500);  // a flood of reports or more messages would show here
    watch.Stop();
    EXPECT_LT(shownAfter, 2000);
    // The program's own waits on the window (a pause, a wait for the port's
    // thread or the board) are far longer; the kernel's own short waits of a
    // thread (memory, locks) on a machine this busy stay well below.
    EXPECT_LT(watch.LongestWaitMs(), 200) << watch.Worst();
    const QString port = QString::fromStdString(board.SlavePath());
    EXPECT_EQ(Messages(), (std::vector<QString>{LangQString(TextId::LoaderSerialLost).arg(port)}));
    EXPECT_FALSE(dlg->Serial().IsOpen());
    EXPECT_EQ(dlg->Script().Step(), 0);
    EXPECT_EQ(QString::fromStdU16String(dlg->Script().Log()).count(QStringLiteral("Err msg:")), 1);
    auto* timer = dlg->findChild<QTimer*>(QStringLiteral("timer1"));
    EXPECT_FALSE(timer->isActive());
}

}  // namespace

namespace {

QString Lines(std::initializer_list<int> ids)
{
    QStringList lines;
    for (int id : ids)
        lines << LangQString(id);
    return lines.join(QLatin1Char('\n'));
}

TEST_F(ProgramLoaderTest, DownloadWithNothingToDoSaysWhatIsMissingInOneMessage)
{
    // No address of this computer shares the repeater's network: the server
    // address stays empty.
    options.localAddresses = [] { return QStringList{QStringLiteral("10.9.9.9")}; };
    Open();  // standard mode: the system page, no folder, nothing ticked
    EXPECT_TRUE(Ip(CProgramLoader::kIdServer).isEmpty());
    Child<QPushButton>(CProgramLoader::kIdDownload)->click();
    EXPECT_EQ(Messages(), (std::vector<QString>{Lines({TextId::LoaderNothingToDo, TextId::LoaderMissingFolder,
                                                       TextId::LoaderMissingParts, TextId::LoaderMissingServer})}));
    auto* timer1 = dlg->findChild<QTimer*>(QStringLiteral("timer1"));
    EXPECT_TRUE(!timer1 || !timer1->isActive());

    // A folder whose files are ticked on the application page: only the
    // server address is missing.
    const fs::path fw = App() / "fw";
    fs::create_directories(fw);
    Touch(fw / "arm_app_R1.00.050");
    prompts.AnswerFolder(QString::fromStdString(fw.string()));
    Child<QPushButton>(CProgramLoader::kIdBrowseFolder)->click();
    SelectPage(1);
    ASSERT_EQ(dlg->Page(), 2);
    Child<QPushButton>(CProgramLoader::kIdDownload)->click();
    EXPECT_EQ(Messages().back(), Lines({TextId::LoaderNothingToDo, TextId::LoaderMissingServer}));

    // The folder is chosen but gives nothing for the system page.
    Child<CIpAddressCtrl>(CProgramLoader::kIdServer)->SetText(QStringLiteral("10.9.9.9"));
    SelectPage(0);
    Child<QPushButton>(CProgramLoader::kIdDownload)->click();
    EXPECT_EQ(Messages().back(), Lines({TextId::LoaderNothingToDo, TextId::LoaderMissingParts}));
    EXPECT_EQ(Messages().size(), 3u);
}

TEST_F(ProgramLoaderTest, TheServerAddressStartsWithThisComputersAddressOnTheRepeatersNetwork)
{
    const struct
    {
        const char* repeater;
        QStringList local;
        const char* server;
    } cases[] = {
        {"192.168.1.99", {"127.0.0.1", "10.1.1.5", "192.168.1.20", "192.168.1.21"}, "192.168.1.20"},
        {"192.168.7.99", {"192.168.1.20", "192.168.3.4", "10.1.1.5"}, "192.168.3.4"},
        {"172.16.0.9", {"127.0.0.1", "192.168.1.20"}, ""},
    };
    Touch(App() / "supermode.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeater);
        CSettings::WriteIniString(CProgramLoader::kSection, u"localip", QString::fromLatin1(c.repeater).toStdU16String());
        options.localAddresses = [local = c.local] { return local; };
        Open();
        EXPECT_EQ(Ip(CProgramLoader::kIdServer), QString::fromLatin1(c.server));
        SelectPage(1);
        EXPECT_EQ(Ip(CProgramLoader::kIdServer), QString::fromLatin1(c.server));
        dlg.reset();
    }
}

}  // namespace

namespace {

// Every page of both modes, in turn and back to the first, at the normal font
// and at one and a half times its size (a 150 % desktop): every shown control
// lies whole inside the window, is as tall as it needs and no taller (only
// the log of super mode takes spare room), and nothing but the window's
// margin lies below the button row (or the log).
TEST_F(ProgramLoaderTest, TheLayoutLeavesNoClippedStripAtNormalAndLargeScale)
{
    for (const bool super : {false, true}) {
        if (super)
            Touch(App() / "supermode.txt");
        for (const double scale : {1.0, 1.5}) {
            SCOPED_TRACE(std::string(super ? "super" : "standard") + " mode, scale " + std::to_string(scale));
            dlg = std::make_unique<CProgramLoader>(nullptr, options);
            QFont font = dlg->font();
            font.setPointSizeF(font.pointSizeF() * scale);
            dlg->setFont(font);
            dlg->show();
            QCoreApplication::processEvents();
            const int pages = Child<QTabBar>(CProgramLoader::kIdTab)->count();
            std::vector<int> tabs;  // every page, and back to the first
            for (int tab = 0; tab < pages; ++tab)
                tabs.push_back(tab);
            tabs.push_back(0);
            for (int tab : tabs) {
                SelectPage(tab);
                for (int round = 0; round < 4; ++round) {  // the group's layout, then the window's
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                    QCoreApplication::processEvents();
                }
                SCOPED_TRACE("page " + std::to_string(dlg->Page()));
                if (qEnvironmentVariableIsSet("LOADER_DUMP"))
                    dlg->grab().save(QStringLiteral("/tmp/loader_%1_%2_%3_%4.png").arg(super).arg(scale).arg(tab).arg(dlg->height()));
                const QRect inside = dlg->rect();
                int lowest = 0;
                for (QWidget* w : dlg->findChildren<QWidget*>()) {
                    if (!w->isVisibleTo(dlg.get()) || w->isWindow())
                        continue;
                    const QRect r(w->mapTo(dlg.get(), QPoint(0, 0)), w->size());
                    EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString();
                    if (w->parentWidget() == dlg.get()) {
                        EXPECT_GE(r.height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
                        lowest = std::max(lowest, r.bottom() + 1);
                    }
                }
                // Only the log takes the room the window has to spare: every
                // other band of the window is as tall as it asks.
                QLayout* bands = dlg->layout();
                for (int i = 0; i < bands->count(); ++i) {
                    QLayoutItem* band = bands->itemAt(i);
                    if (band->isEmpty() || (band->widget() && band->widget()->objectName() ==
                                                                  QString::number(CProgramLoader::kIdLog)))
                        continue;
                    EXPECT_LE(band->geometry().height(), band->sizeHint().height()) << "band " << i;
                }
                const QMargins margins = dlg->layout()->contentsMargins();
                EXPECT_LE(dlg->height() - lowest, margins.bottom()) << "strip below the last row";
            }
            dlg.reset();
        }
    }
}

}  // namespace
