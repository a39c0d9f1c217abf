// Browsing a file row while the TFTP server sends that row's file: the
// transfer in flight carries the file the row named when it was asked for,
// whole, and the row is never marked sent for a file it no longer names.
#include "pages/PageCatalog.h"
#include "LoaderTestSupport.h"
#include "loader/ProgramLoader.h"

#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/controls/IpAddressCtrl.h"
#include "repeater/LoaderScript.h"
#include "repeater/TftpServer.h"
#include "support/LanguageScope.h"
#include "support/RepeaterPeer.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& p, std::size_t n, char seed)
{
    std::string content(n, seed);
    for (std::size_t i = 0; i < n; i += 4096)
        content[i] = static_cast<char>(i / 4096);
    std::ofstream(p, std::ios::binary) << content;
}

using loader_test::ReadText;

void Settle(int ms)
{
    loader_test::Settle(ms, 5);
}

class ProgramLoaderTftpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_LangTextDoc = LoadIniFile((fs::path(RADIO_RESOURCES_DIR) / "language" / "lang_en.txt").u16string());
        ASSERT_NE(g_LangTextDoc, nullptr);
        ASSERT_TRUE(OpenLoaderLog((App() / "log.txt").u16string()));
        options.tftpPort = 0;
        options.tftpLoopbackOnly = true;
        options.localAddresses = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
        options.linkConnected = [] { return false; };
        options.telnet.port = shell.Port();
        options.telnet.password = "Tandrivo";
        fw = App() / "fw";
        other = App() / "other";
        fs::create_directories(fw);
        fs::create_directories(other);
        WriteBytes(fw / "arm_app_R1.00.001", kLargeSize, 'a');
        WriteBytes(other / "arm_app_R1.00.001", 3000, 'b');
        std::ofstream(App() / "apprestart.sh") << "#!/bin/sh\n";
    }
    void TearDown() override
    {
        dlg.reset();
        CloseLoaderLog();
        FreeIniDocument(g_LangTextDoc);
        delete g_LangTextDoc;
        g_LangTextDoc = m_savedLang;
    }
    fs::path App() const { return fs::path(m_language.Dir().Wide()); }
    template <typename W>
    W* Child(int id)
    {
        W* w = dlg->findChild<W*>(QString::number(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    bool ArmFetchRuns()
    {
        return loader_script::StepToFileIndex(dlg->Script().Step()) == kRowArm && !dlg->Tftp().IsIdle();
    }

    static constexpr std::size_t kLargeSize = 12 * 1024 * 1024;
    INI_DOCUMENT_DATA* m_savedLang = g_LangTextDoc;
    LanguageScope m_language{"loader_tftp"};
    ScriptedPrompts prompts;
    LOADER_OPTIONS_DATA options = LOADER_OPTIONS_DATA::FromProgramSettings();
    FakeTelnetShell shell{"Tandrivo"};
    fs::path fw;
    fs::path other;
    std::unique_ptr<CProgramLoader> dlg;
};

TEST_F(ProgramLoaderTftpTest, BrowsingTheRowBeingServedKeepsTheTransferOnItsFile)
{
    dlg = std::make_unique<CProgramLoader>(nullptr, options);
    dlg->show();
    QCoreApplication::processEvents();
    Child<CIpAddressCtrl>(CProgramLoader::kIdRepeater)->SetText(QStringLiteral("127.0.0.1"));
    Child<CIpAddressCtrl>(CProgramLoader::kIdRepeater)->addressChanged();
    prompts.AnswerFolder(QString::fromStdString(fw.string()));
    Child<QPushButton>(CProgramLoader::kIdBrowseFolder)->click();
    Child<QTabBar>(CProgramLoader::kIdTab)->setCurrentIndex(1);
    ASSERT_EQ(dlg->Page(), 2);
    shell.EnableLoaderShell(loader_test::ListeningPort(dlg->Tftp()), "[NET]\r\n");
    Child<QPushButton>(CProgramLoader::kIdDownload)->click();
    if (auto* timer = dlg->findChild<QTimer*>(QStringLiteral("timer2")))
        timer->setInterval(50);
    if (auto* timer = dlg->findChild<QTimer*>(QStringLiteral("timer21")))
        timer->setInterval(200);

    QElapsedTimer t;
    t.start();
    while (!ArmFetchRuns() && t.elapsed() < 60000)
        Settle(2);
    ASSERT_TRUE(ArmFetchRuns()) << "the application's fetch never started";

    // While the large file goes out, the row is browsed to a file of the same
    // name in another folder, and back and forth a few times.
    const QString first = QString::fromStdString((fw / "arm_app_R1.00.001").string());
    const QString second = QString::fromStdString((other / "arm_app_R1.00.001").string());
    int browsed = 0;
    while (ArmFetchRuns() && browsed < 9) {
        prompts.AnswerFile(browsed % 2 == 0 ? second : first);
        Child<QPushButton>(CProgramLoader::kIdFirstBrowse + kRowArm)->click();
        ++browsed;
        Settle(1);
    }
    prompts.AnswerFile(second);
    Child<QPushButton>(CProgramLoader::kIdFirstBrowse + kRowArm)->click();
    ASSERT_EQ(dlg->Row(kRowArm).GetPath(), second);
    ASSERT_TRUE(ArmFetchRuns()) << "the transfer ended before the browsing: a larger file is needed";

    while (!dlg->Tftp().IsIdle() && t.elapsed() < 60000)
        Settle(2);
    // The transfer carried the file the row named when it was asked for,
    // whole, and did not mark the row, which now names another file.
    const std::string log = ReadText(App() / "log.txt");
    EXPECT_NE(log.find("send " + first.toStdString() + " flen=" + std::to_string(kLargeSize) + " to 127.0.0.1"),
              std::string::npos)
        << log;
    if (log.find("send " + second.toStdString() + " flen=3000") == std::string::npos)
        EXPECT_FALSE(dlg->Row(kRowArm).sent.load());

    // Whatever the run does next, the row is marked only once its own file
    // went out.
    while (t.elapsed() < 60000 && prompts.Questions().empty())
        Settle(20);
    if (dlg->Row(kRowArm).sent.load())
        EXPECT_NE(ReadText(App() / "log.txt").find("send " + second.toStdString() + " flen=3000"), std::string::npos);
}

}  // namespace
