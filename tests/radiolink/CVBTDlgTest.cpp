// The voice prompt tool driven through its controls against a fake radio.
#include "radiolink/CVBTDlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/RadioIdentity.h"
#include "common/Settings.h"
#include "common/TextIdsRadiolink.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include "support/DownloadFixtures.h"

namespace {

using namespace download_test;

// Binary mode keeps the bytes exactly as stored. The empty braces stand for the end-of-stream
// iterator, so a path that can't be opened gives an empty result, which a size check then catches.
Bytes ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Each test starts with one fake radio, index 0, published at /dev/sdb, with an answer to the
// voice start command already scripted. Dialogs are built inside the tests, so they find this
// setup in place.
class CVBTDlgTest : public DialogTestBase
{
protected:
    void SetUp() override
    {
        // The base has to be set up first, because the radio script and the published path are
        // added on top of it.
        DialogTestBase::SetUp();
        m_Radios.Add("/dev/sdb");
        m_Radios.Answer(0, RADIO_CMD_LOAD_VOICE, {0});
        PublishPaths({"/dev/sdb"});
    }

    template <class T>
    static T* Control(QWidget& dlg, int id)
    {
        // Controls are found by object name, which is the numeric id in decimal. findChild gives
        // null when id or widget type doesn't match, so callers must pass an id that exists with
        // the type they ask for.
        return dlg.findChild<T*>(QString::number(id));
    }
    // click() runs the connected handler before it returns, so answers to the prompts it opens
    // must be queued beforehand. On a disabled button click() does nothing.
    static void Click(QWidget& dlg, int id) { Control<QPushButton>(dlg, id)->click(); }

    // Builds pattern bytes and overwrites just the header fields that matter here: the WAVE mark,
    // the sample rate and 16 bits per sample. The length counts the whole file, header included,
    // and must reach past offset 35.
    static Bytes Wav(std::size_t length, std::uint32_t rate = 8000, int seed = 3)
    {
        Bytes wav = Pattern(length, seed);
        std::memcpy(wav.data() + 8, "WAVE", 4);
        // The rate goes in as four bytes, lowest first: 8000 is 0x1F40 and becomes 40 1F 00 00.
        for (int i = 0; i < 4; ++i)
            wav[24 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
        wav[34] = 16;
        wav[35] = 0;
        return wav;
    }

    // A folder holding 1.wav .. 16.wav; prompt 1 of firstLength bytes.
    std::filesystem::path WavFolder(const std::string& name, std::size_t firstLength = 1000, int seed = 3)
    {
        // The prompt number is added to the seed, so the sixteen files differ in content and a
        // mixed-up order would show in the sent data.
        const auto folder = m_Dir / name;
        std::filesystem::create_directories(folder);
        for (int n = 1; n <= 16; ++n)
            WriteFile(folder / (std::to_string(n) + ".wav"), Wav(n == 1 ? firstLength : 500, 8000, seed + n));
        return folder;
    }

    void Import(CCVBTDlg& dlg, const std::filesystem::path& folder)
    {
        // The folder answer is queued before the click, since the import asks for the folder while
        // the click is still running.
        m_Prompts.AnswerFolder(QString::fromStdString(folder.string()));
        Click(dlg, CCVBTDlg::IDC_IMPORT_FOLDER);
    }

    static QStringList Names(QTreeWidget* list)
    {
        // Column 1 holds the group name; rows are read top to bottom, so comparisons check the
        // order as well.
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names.push_back(list->topLevelItem(i)->text(1));
        return names;
    }
    static QStringList TabNames(QTabBar* tabs)
    {
        QStringList names;
        for (int i = 0; i < tabs->count(); ++i)
            names.push_back(tabs->tabText(i));
        return names;
    }
    // The index is zero-based and follows the default order, whatever the two lists show at the
    // moment.
    static QString G(int index) { return QString::fromStdU16String(CCVBTDlg::DefaultGroupNames()[index]); }
};

// Groups move from one list to the other and are never copied: the two row counts add up to nine
// at every step, and the tab count follows the download list.
TEST_F(CVBTDlgTest, GroupMovesBetweenTheLists)
{
    CCVBTDlg dlg;
    EXPECT_EQ(dlg.GroupList()->topLevelItemCount(), 9);
    EXPECT_TRUE(dlg.Tabs()->isHidden());
    Click(dlg, CCVBTDlg::IDC_ADD_GROUP);  // nothing selected: the first row
    EXPECT_EQ(Names(dlg.DownloadList()), QStringList{G(0)});
    EXPECT_EQ(TabNames(dlg.Tabs()), QStringList{G(0)});
    EXPECT_FALSE(dlg.Tabs()->isHidden());
    // G(0) has already left this list, so its rows now start at G(1) and row 2 is G(3).
    dlg.GroupList()->setCurrentItem(dlg.GroupList()->topLevelItem(2));  // G(3)
    Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
    EXPECT_EQ(Names(dlg.DownloadList()), (QStringList{G(0), G(3)}));
    // Seven groups are left for eight clicks, so the last click meets an empty list and must
    // change nothing.
    for (int i = 0; i < 8; ++i)
        Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
    EXPECT_EQ(dlg.DownloadList()->topLevelItemCount(), 9);
    EXPECT_EQ(dlg.GroupList()->topLevelItemCount(), 0);
    EXPECT_EQ(dlg.Tabs()->count(), 9);
    // "<<" with nothing selected moves the last download group back.
    const QString last = Names(dlg.DownloadList()).back();
    dlg.DownloadList()->clearSelection();
    Click(dlg, CCVBTDlg::IDC_REMOVE_GROUP);
    EXPECT_EQ(Names(dlg.GroupList()), QStringList{last});
    EXPECT_EQ(dlg.Tabs()->count(), 8);
    // ">>" with 9 groups chosen does nothing.
    Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
    // The previous click brought the ninth group back; this one is the click that must have no
    // effect.
    Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
    EXPECT_EQ(dlg.DownloadList()->topLevelItemCount(), 9);
}

// Prompts are stored by position in the download list, not by group name. Taking out position 1
// must therefore shift the prompts of position 2 down and leave position 2 empty, or they would
// end up under the wrong name.
TEST_F(CVBTDlgTest, RemovingTheMiddleGroupMovesTheThirdGroupsPromptsForward)
{
    CCVBTDlg dlg;
    for (int i = 0; i < 3; ++i)
        Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
    const auto folders = std::vector{WavFolder("a", 100, 1), WavFolder("b", 200, 2), WavFolder("c", 300, 3)};
    for (int i = 0; i < 3; ++i) {
        // An import fills the group of the current tab, so the tab is chosen first.
        dlg.Tabs()->setCurrentIndex(i);
        Import(dlg, folders[i]);
    }
    // Taken before the removal, because afterwards this position is empty. The assertion keeps the
    // later comparison from passing on two empty strings.
    const std::u16string third = dlg.Project().Prompt(2, 0).path;
    ASSERT_FALSE(third.empty());
    dlg.DownloadList()->setCurrentItem(dlg.DownloadList()->topLevelItem(1));
    Click(dlg, CCVBTDlg::IDC_REMOVE_GROUP);
    EXPECT_EQ(TabNames(dlg.Tabs()), (QStringList{G(0), G(2)}));
    EXPECT_EQ(dlg.Project().Prompt(1, 0).path, third);
    EXPECT_TRUE(dlg.Project().Prompt(2, 0).path.empty());
    // The last import left tab 2 current. Two tabs remain, so the selection has to land on index
    // 1, and the grid must show the prompts that moved there.
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 1);
    EXPECT_EQ(dlg.Grid()->item(0, CCVBTDlg::kColPath)->text().toStdU16String(), third);
    EXPECT_FALSE(dlg.Project().Prompt(0, 0).path.empty()) << "the first group keeps its prompts";
}

// The check looks at the low 16 bits of the sample rate. 8000 + 65536 is 73536, or 0x11F40, whose
// low half is 0x1F40, again 8000, so that file is accepted while 16000 is refused.
TEST_F(CVBTDlgTest, BrowseButtonInTheGridChecksTheWavFile)
{
    struct Case
    {
        const char* what;
        std::uint32_t rate;
        bool accepted;
    };
    const Case cases[] = {
        {"8000 Hz", 8000, true},
        {"16000 Hz", 16000, false},
        {"8000 + 65536 Hz passes the low-half check", 8000 + 65536, true},
    };
    CCVBTDlg dlg;
    // The grid click is called directly, and it has to come before the browse button is used, as
    // it picks the cell being filled. Without a download group the browse ends in a message.
    dlg.OnGridClick(0, CCVBTDlg::kColPath);
    Click(dlg, CCVBTDlg::IDC_BROWSE_WAV);
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::VoiceNoDownloadGroup));
    Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = m_Dir / ("w" + std::to_string(row) + ".wav");
        WriteFile(path, Wav(1234, c.rate));
        dlg.OnGridClick(row, CCVBTDlg::kColPath);
        EXPECT_TRUE(Control<QPushButton>(dlg, CCVBTDlg::IDC_BROWSE_WAV)->isVisible() ||
                    !dlg.isVisible());
        m_Prompts.AnswerFile(QString::fromStdString(path.string()));
        Click(dlg, CCVBTDlg::IDC_BROWSE_WAV);
        QTableWidget* grid = dlg.Grid();
        if (c.accepted) {
            EXPECT_EQ(grid->item(row, CCVBTDlg::kColPath)->text().toStdString(), path.string());
            // The size column shows the length of the whole file, header included.
            EXPECT_EQ(grid->item(row, CCVBTDlg::kColSize)->text(), "1234");
            EXPECT_EQ(grid->item(row, CCVBTDlg::kColStatus)->text(), Lang(TextId::VoiceChosen));
        } else {
            EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::DownloadWavRejected));
            EXPECT_TRUE(grid->item(row, CCVBTDlg::kColPath)->text().isEmpty());
        }
        // The row advances after a refusal too, so each file gets a row that no earlier case has
        // filled.
        ++row;
    }
}

// The first dialog saves and closes in its own scope, so the second one can learn about the
// project only from the stored path. Saving again under another name must give the same bytes.
TEST_F(CVBTDlgTest, ProjectFileRoundTripsByteExact)
{
    const auto first = m_Dir / "one.asd";
    const auto second = m_Dir / "two.asd";
    {
        CCVBTDlg dlg;
        Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
        Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
        Import(dlg, WavFolder("a"));
        m_Prompts.AnswerFile(QString::fromStdString(first.string()));
        Click(dlg, CCVBTDlg::IDC_SAVE_PROJECT);
        Click(dlg, CCVBTDlg::IDC_CLOSE);  // saved: no question
        // Closing has stored the path; the next dialog's constructor relies on it.
        EXPECT_EQ(CSettings::ReadIniString(u"cvbt", u"file_path"), first.u16string());
    }
    const Bytes saved = ReadAll(first);
    ASSERT_EQ(saved.size(), 168048u);
    CCVBTDlg dlg;  // opens the remembered project
    EXPECT_EQ(Names(dlg.DownloadList()), (QStringList{G(0), G(1)}));
    // The table in memory equals the file byte for byte, so the file has no header or trailer of
    // its own.
    EXPECT_EQ(dlg.Project().Table(), saved);
    m_Prompts.AnswerFile(QString::fromStdString(second.string()));
    Click(dlg, CCVBTDlg::IDC_SAVE_PROJECT);
    EXPECT_EQ(ReadAll(second), saved);
}

TEST_F(CVBTDlgTest, UnsavedChangesAreAskedForBeforeNewOpenAndClose)
{
    CCVBTDlg dlg;
    // Shown on purpose: the final check that the dialog is no longer visible would prove nothing
    // on a window that never appeared.
    dlg.show();
    Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
    m_Prompts.AnswerMessage(PromptResult::Cancel);
    Click(dlg, CCVBTDlg::IDC_NEW_PROJECT);
    EXPECT_EQ(dlg.DownloadList()->topLevelItemCount(), 1) << "cancelled: nothing discarded";
    EXPECT_EQ(m_Prompts.Questions().back().message.text, Lang(TextId::VoiceAskSaveNew));
    // No file answer is queued here, since Cancel has to stop the open before it asks for a file.
    m_Prompts.AnswerMessage(PromptResult::Cancel);
    Click(dlg, CCVBTDlg::IDC_OPEN_PROJECT);
    EXPECT_EQ(dlg.DownloadList()->topLevelItemCount(), 1);
    m_Prompts.AnswerMessage(PromptResult::No);
    Click(dlg, CCVBTDlg::IDC_NEW_PROJECT);
    EXPECT_EQ(dlg.DownloadList()->topLevelItemCount(), 0);
    EXPECT_EQ(dlg.GroupList()->topLevelItemCount(), 9);
    // After a change, Close asks; No still closes and remembers the path.
    Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
    m_Prompts.AnswerMessage(PromptResult::No);
    Click(dlg, CCVBTDlg::IDC_CLOSE);
    EXPECT_FALSE(dlg.isVisible());
    // Nothing left in the queue proves that each scripted question was really asked, the one on
    // closing included.
    EXPECT_EQ(m_Prompts.Pending(), 0);
}

// A bad status in one group doesn't stop the others: all three are sent, the overall result is a
// failure, and just the first group is named.
TEST_F(CVBTDlgTest, DownloadSendsEachGroupAndNamesTheFailedOnes)
{
    CCVBTDlg dlg;
    for (int i = 0; i < 3; ++i)
        Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
    for (int i = 0; i < 3; ++i) {
        // Group 0 gets a file longer than its slot, the others one that is shorter. Seeds 20 apart
        // keep the contents of the groups different, as each folder uses up seed + 1 to seed + 16.
        dlg.Tabs()->setCurrentIndex(i);
        Import(dlg, WavFolder("g" + std::to_string(i), i == 0 ? 40000 : 10044, i * 20));
    }
    // First group: a wrong first status; the other two right.
    m_Radios.Statuses(0, {Bytes{0xC2, 0x80, 0x05}, Bytes{0xC2, 0x80, 0x00}, Bytes{0xC5, 0x00, 0x00},
                          Bytes{0xC2, 0x80, 0x00}, Bytes{0xC5, 0x00, 0x00}});
    Click(dlg, CCVBTDlg::IDC_DOWNLOAD);
    ASSERT_TRUE(dlg.DownloadRunning());
    ASSERT_TRUE(WaitFor([&] { return !dlg.DownloadRunning(); }));

    // One group is 16 slots of 32,000 bytes, 512,000 in all, which makes 1000 blocks of 512. The
    // five scripted statuses are used up as one for the first group and two for each of the
    // others.
    const std::string group = "F" + std::string(1000, 'W');
    EXPECT_TRUE(m_Radios.Trace(0) == group + "R" + group + "RR" + group + "RR")
        << "per group: the start command, 1000 blocks, the statuses (one after a bad first status)";
    std::vector<Bytes> codes;
    for (const RadioEvent& e : m_Radios.Events(0))
        if (e.type == 'F')
            codes.push_back(e.bytes);
    EXPECT_EQ(codes, (std::vector<Bytes>{{0}, {1}, {2}}));
    const Bytes data = m_Radios.RawData(0, 0);
    ASSERT_EQ(data.size(), 3u * 512000u);
    const Bytes first = ReadAll(m_Dir / "g0" / "1.wav");
    EXPECT_TRUE(std::equal(first.begin() + 44, first.begin() + 32000, data.begin()))
        << "a 40,000-byte file fills its slot with bytes 44..31,999";
    const Bytes second = ReadAll(m_Dir / "g1" / "1.wav");
    // The second group starts at 512,000. Its 10,044-byte file gives 10,000 bytes after the
    // 44-byte header, and the other 22,000 bytes of the slot must be zero.
    EXPECT_TRUE(std::equal(second.begin() + 44, second.end(), data.begin() + 512000));
    EXPECT_TRUE(std::all_of(data.begin() + 512000 + 10000, data.begin() + 512000 + 32000,
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(dlg.LastResultText(), TextId::DownloadFailed) << "a failed group fails the download";
    EXPECT_EQ(dlg.FailedGroups(), QStringList{G(0)});
    EXPECT_TRUE(m_Prompts.MessageTexts().back().contains(G(0)));
    EXPECT_TRUE(Control<QPushButton>(dlg, CCVBTDlg::IDC_CLOSE)->isEnabled());
}

// Three refusals in turn: no group, a group without prompts, and a group with an unknown name.
// None of them may reach the radio.
TEST_F(CVBTDlgTest, DownloadRefusals)
{
    // A project whose download group matches no group name.
    const auto path = m_Dir / "foreign.asd";
    {
        CVoiceProject project;
        project.Reset(CCVBTDlg::DefaultGroupNames());
        const std::vector<VOICE_GROUP_RECORD> rows{{u"1", u"Fremd"}};
        project.SetGroups(CVoiceProject::List::Downloads, rows);
        // All sixteen prompts are filled in, so the refusal for missing prompts can't hide the one
        // for the unknown name.
        for (std::size_t k = 0; k < 16; ++k)
            project.SetPrompt(0, k, {u"/x.wav", u"100", u"ok"});
        ASSERT_TRUE(project.Save(path.u16string()));
    }
    CCVBTDlg dlg;
    Click(dlg, CCVBTDlg::IDC_DOWNLOAD);
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::VoiceNothingToDownload));
    Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
    Click(dlg, CCVBTDlg::IDC_DOWNLOAD);
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::VoicePromptMissing));
    // The added group counts as an unsaved change, so Open first asks about saving and then for
    // the file; the answers are queued in that order.
    m_Prompts.AnswerMessage(PromptResult::No);
    m_Prompts.AnswerFile(QString::fromStdString(path.string()));
    Click(dlg, CCVBTDlg::IDC_OPEN_PROJECT);
    EXPECT_EQ(TabNames(dlg.Tabs()), QStringList{"Fremd"});
    Click(dlg, CCVBTDlg::IDC_DOWNLOAD);
    EXPECT_TRUE(m_Prompts.MessageTexts().back().startsWith(Lang(TextId::VoiceUnknownGroup)));
    EXPECT_TRUE(m_Prompts.MessageTexts().back().contains("Fremd"));
    EXPECT_FALSE(dlg.DownloadRunning());
    // The empty trace covers all three refusals, as it is read once at the end.
    EXPECT_EQ(m_Radios.Trace(0), "");
}

TEST_F(CVBTDlgTest, DialogStaysOpenWhileTheDownloadRuns)
{
    CCVBTDlg dlg;
    dlg.show();
    Click(dlg, CCVBTDlg::IDC_ADD_GROUP);
    Import(dlg, WavFolder("a"));
    // The radio is held before the start, which keeps the download running for as long as the
    // checks need.
    m_Radios.Hold(true, false);
    Click(dlg, CCVBTDlg::IDC_DOWNLOAD);
    ASSERT_TRUE(WaitFor([&] { return m_Radios.Waiting(); }));
    for (int id : {CCVBTDlg::IDC_DOWNLOAD, CCVBTDlg::IDC_CLOSE, CCVBTDlg::IDC_NEW_PROJECT, CCVBTDlg::IDC_OPEN_PROJECT,
                   CCVBTDlg::IDC_SAVE_PROJECT})
        EXPECT_FALSE(Control<QPushButton>(dlg, id)->isEnabled()) << id;
    // Called directly, because a click on the disabled Close button would do nothing. reject() and
    // close() are the other ways out, and close() returns false when the window refuses.
    dlg.OnCloseDialog();
    dlg.reject();
    EXPECT_FALSE(dlg.close());
    EXPECT_TRUE(dlg.isVisible());
    // The held radio has to be released before waiting, or the download could not end.
    m_Radios.Release();
    ASSERT_TRUE(WaitFor([&] { return !dlg.DownloadRunning(); }));
    EXPECT_EQ(dlg.LastResultText(), TextId::DownloadDone);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 0);
}

} // namespace
