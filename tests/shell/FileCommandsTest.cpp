// The configuration file commands driven through the main frame's command
// routing: path and state flags after each command, the save prompts, Open's
// refusals, masked keys, templates, CSV and the close-time prompt.
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/ModuleDocument.h"
#include "common/RadioIdentity.h"
#include "common/Settings.h"
#include "common/TextIdsCommon.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsRepeater.h"
#include "common/TextIdsShell.h"
#include "model/CsvLayout.h"
#include "model/MachineData.h"
#include "model/TreeFile.h"
#include "radiolink/RadioModelDlg.h"
#include "repeater/RepeaterData.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageBase.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeySequence>
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr char kPageClass[] = "CFileCommandsTestFrm";

QString Text(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

std::string Utf8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int g_PageCloses = 0;
int g_PageSnapshots = 0;

// A page watching the first channel of the configuration.
class CWatchPage : public CPageBase
{
public:
    void TakeSnapshot() override
    {
        ++g_PageSnapshots;
        CPageBase::TakeSnapshot();
    }

protected:
    void OnInitialUpdate() override { AddSnapshotRecord(g_pMachineData->m_Channels[0]); }
    void closeEvent(QCloseEvent* event) override
    {
        ++g_PageCloses;
        CPageBase::closeEvent(event);
    }
};

// A page editing the first channel's name in a box, as a form row does: the
// box hands its text over when it is left, the page stores it into the
// record when it stores.
class CTypingPage : public CPageBase
{
public:
    QLineEdit* Box() const { return m_pBox; }

protected:
    void OnInitialUpdate() override
    {
        AddSnapshotRecord(g_pMachineData->m_Channels[0]);
        m_pBox = new QLineEdit(this);
        m_pBox->setObjectName(QStringLiteral("name"));
        m_pBox->setText(QString::fromUtf16(g_pMachineData->m_Channels[0].name));
        connect(m_pBox, &QLineEdit::editingFinished, this, [this] { m_Typed = m_pBox->text(); });
    }
    void StoreControls() override
    {
        if (m_Typed.isEmpty())
            return;
        char16_t* name = g_pMachineData->m_Channels[0].name;
        std::fill(name, name + 17, u'\0');
        const std::u16string text = m_Typed.left(16).toStdU16String();
        std::copy(text.begin(), text.end(), name);
    }

private:
    QLineEdit* m_pBox = nullptr;
    QString m_Typed;
};

constexpr char kTypingPageClass[] = "CFileCommandsTypingFrm";

// Every global the commands touch, put back afterwards.
struct SavedState
{
    std::u16string appDir = g_AppDir;
    int langOffset = g_LangOffset;
    std::u16string path = g_CurrentFilePath;
    bool modified = g_bConfigModified;
    bool readNotSaved = g_ReadNotSaved;
    bool keysMasked = g_KeysMasked;
    CMachineData* data = g_pMachineData;
    bool closing = g_MainFrameClosing;
    std::uint8_t creatingNew = g_bCreatingNew;
    FILE_COMMAND_HOOKS_DATA fileHooks = FileCommandHooks();
    MainFrameHooks frameHooks = CMainFrame::Hooks();

    ~SavedState()
    {
        FreeRepeaterDocument();
        g_AppDir = appDir;
        g_LangOffset = langOffset;
        g_CurrentFilePath = path;
        g_bConfigModified = modified;
        g_ReadNotSaved = readNotSaved;
        g_KeysMasked = keysMasked;
        g_pMachineData = data;
        g_MainFrameClosing = closing;
        g_bCreatingNew = creatingNew;
        FileCommandHooks() = fileHooks;
        CMainFrame::Hooks() = frameHooks;
    }
};

// The state after a command.
struct State
{
    std::u16string path;
    bool modified = false;
    bool readNotSaved = false;
};

class FileCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy_file(fs::path(RADIO_RESOURCES_DIR) / "language(005).sys", m_Dir / "language(005).sys");
        g_AppDir = m_Dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
        ReleaseModuleDocument();
        g_nRadioKind = 0;
        g_strRadioModel = u"QV465";
        g_byRadioSubType = 4;
        g_nSignalRegion = 4;
        g_nRadioFreqNo = 1;
        g_dRadioMinRxFreq = 400;
        g_dRadioMaxRxFreq = 470;
        g_nRadioInfoValue = 49950000;
        g_KeysMasked = false;
        g_bCreatingNew = 0;
        m_Data = std::make_unique<CMachineData>();
        g_pMachineData = m_Data.get();
        m_Data->SetDefaults();

        m_Current = Path("current.dat");
        ASSERT_TRUE(m_Data->SaveFile(m_Current));
        m_Template = Path("lists.tat");
        ASSERT_TRUE(m_Data->SaveTemplate(m_Template));
        m_Csv = Path("lists.csv");
        ASSERT_TRUE(ExportCsvFile(*m_Data, m_Csv));
        m_Unknown = WriteVariant("unknown.dat", u"XZ999", 0);
        ASSERT_EQ(CRadioIdentity::GetFileModelCode(m_Unknown), 0);
        m_Broken = WriteVariant("broken.dat", u"QV465", 200);
        ASSERT_NE(CRadioIdentity::GetFileModelCode(m_Broken), 0);
        m_Random = WriteRandom("random.dat");

        CPageRegistry::Instance().Register(kPageClass, [] { return new CWatchPage; });
        CPageRegistry::Instance().Register(kTypingPageClass, [] { return new CTypingPage; });
        g_PageCloses = 0;
        g_PageSnapshots = 0;

        m_Frame = std::make_unique<CMainFrame>();
        InstallShellCommands(*m_Frame);
        FileCommandHooks().runModelDialog = [this](CMainFrame& frame) {
            ++m_ModelDialogRuns;
            m_CreatingNewSeen = g_bCreatingNew;
            CRadioModelDlg dialog(&frame);
            if (!m_ModelDialogOk) {
                dialog.reject();
                return false;
            }
            dialog.OnOkButton();
            return dialog.result() == QDialog::Accepted;
        };
        SetState({m_Current, false, false});
    }

    void TearDown() override
    {
        m_Frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CPageRegistry::Instance().Unregister(kPageClass);
        CPageRegistry::Instance().Unregister(kTypingPageClass);
        ReleaseModuleDocument();
        ReleaseLanguageDocuments();
    }

    std::u16string Path(const std::string& name) const { return (m_Dir / name).u16string(); }

    // Repeater mode with a new document whose model record is complete
    // (400-470 MHz); the model record is info.
    void NewRepeaterDocument(REPEATER_MODEL_INFO_DATA& info)
    {
        g_strRadioModel = u"ECX6585";
        g_nRadioKind = 2;
        g_nSignalRegion = 0;
        g_CurrentFilePath.clear();
        m_Frame->LoadRepeaterConfig();
        ASSERT_NE(g_pRepeaterIni, nullptr);
        info = REPEATER_MODEL_INFO_DATA{2, 0, {}, 1, 400000000u, 470000000u};
        std::copy_n(u"ECX6585", 7, info.model);
        ASSERT_TRUE(g_RepeaterData.SetModelInfo(info));
    }

    // The saved configuration with another model name in node 1 and, with
    // keep > 0, cut to its first keep bytes: a tree file that names an
    // unknown model, or one of a known model that fails to load.
    std::u16string WriteVariant(const std::string& name, std::u16string_view model, std::size_t keep)
    {
        std::ifstream in(m_Dir / "current.dat", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t i = 0; i < 16; ++i) {
            const char16_t unit = i < model.size() ? model[i] : 0;
            bytes[52 + 2 * i] = static_cast<char>(unit & 0xFF);
            bytes[53 + 2 * i] = static_cast<char>(unit >> 8);
        }
        if (keep > 0)
            bytes.resize(keep);
        std::ofstream out(m_Dir / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }

    // Bytes of a fixed pseudo-random sequence.
    std::u16string WriteRandom(const std::string& name)
    {
        std::vector<char> bytes(4096);
        std::uint32_t x = 0x12345678u;
        for (char& b : bytes) {
            x = x * 1664525u + 1013904223u;
            b = static_cast<char>(x >> 24);
        }
        std::ofstream out(m_Dir / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }

    static void SetState(const State& state)
    {
        g_CurrentFilePath = state.path;
        g_bConfigModified = state.modified;
        g_ReadNotSaved = state.readNotSaved;
    }

    void OpenWatchPage() { m_Frame->PageHost()->OpenPage(kPageClass); }
    bool WatchPageOpen() const { return m_Frame->PageHost()->IsPageOpen(kPageClass); }

    ConfigGlobalsGuard m_Globals;
    SavedState m_Saved;
    TempDir m_Dir{"filecmd"};
    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<CMainFrame> m_Frame;
    std::u16string m_Current, m_Template, m_Csv, m_Unknown, m_Broken, m_Random;
    int m_ModelDialogRuns = 0;
    int m_CreatingNewSeen = -1;
    bool m_ModelDialogOk = true;
};

// ---------------------------------------------------------------------------
// The state table: each row starts from a state, runs one command with
// scripted answers and checks the state, the messages and the model dialog.

enum class P
{
    None,      // empty
    Current,   // the saved configuration
    Other,     // a new file in the test folder
    Bad,       // a file in a folder that does not exist
    Unknown,   // a file naming no known model
    Broken,    // a file that fails to load
    Random,    // random bytes: no configuration file at all
    Template,  // a template file
    Csv,       // a CSV list file
};

struct Row
{
    const char* name;
    State start;  // path given by startPath
    P startPath;
    int command;
    std::vector<PromptResult> answers;
    std::vector<P> files;  // chooser answers; P::None cancels
    bool modelDialogOk;
    bool masked;
    P endPath;
    bool endModified;
    bool endReadNotSaved;
    std::vector<int> messages;  // text ids of every box shown, in order
    int modelDialogRuns;
};
// In a row's messages: what a template paste into this conventional
// configuration says it brought.
constexpr int kPasteReport = -1;

TEST_F(FileCommandsTest, StateTableOfEveryCommand)
{
    using namespace FileCommandId;
    const PromptResult Yes = PromptResult::Yes, No = PromptResult::No;
    const std::vector<Row> rows = {
        {"New, dialog OK", {}, P::Current, kNew, {}, {}, true, false, P::None, false, false, {}, 1},
        {"New, dialog cancelled", {}, P::Current, kNew, {}, {}, false, false, P::Current, false, false, {}, 1},
        {"New, modified, No", {{}, true, false}, P::Current, kNew, {No}, {}, true, false, P::None, false, false,
         {TextId::SavePromptModifiedFile}, 1},
        {"New, modified, Yes and saved", {{}, true, false}, P::Current, kNew, {Yes}, {}, true, false, P::None, false,
         false, {TextId::SavePromptModifiedFile}, 1},
        {"New, modified without file, Yes and cancelled", {{}, true, false}, P::None, kNew, {Yes}, {P::None}, true,
         false, P::None, true, false, {TextId::SavePromptModifiedNew}, 0},
        {"New, modified, Yes and save failed", {{}, true, false}, P::Bad, kNew, {Yes}, {}, true, false, P::Bad, true,
         false, {TextId::SavePromptModifiedFile, TextId::SaveWriteFailed}, 0},
        {"New after a read, No", {{}, false, true}, P::None, kNew, {No}, {}, true, false, P::None, false, false,
         {TextId::SavePromptReadNotSaved}, 1},
        {"New after a read, Yes and cancelled", {{}, false, true}, P::None, kNew, {Yes}, {P::None}, true, false,
         P::None, false, true, {TextId::SavePromptReadNotSaved}, 0},
        {"Open after a read, Yes and save failed", {{}, true, true}, P::Bad, kOpen, {Yes}, {}, true, false, P::Bad,
         true, true, {TextId::SavePromptReadNotSaved, TextId::SaveWriteFailed}, 0},
        {"Open after a read, Yes, saved, opened", {{}, true, true}, P::None, kOpen, {Yes}, {P::Other, P::Current},
         true, false, P::Current, false, false, {TextId::SavePromptReadNotSaved}, 0},
        {"Open, success", {}, P::None, kOpen, {}, {P::Current}, true, false, P::Current, false, false, {}, 0},
        {"Open, cancelled", {}, P::Other, kOpen, {}, {P::None}, true, false, P::Other, false, false, {}, 0},
        // A refused file keeps the configuration open before: the path, its
        // modified state and its read-not-saved state stay.
        {"Open, unknown model", {{}, true, false}, P::Current, kOpen, {No}, {P::Unknown}, true, false, P::Current,
         true, false, {TextId::SavePromptModifiedFile, TextId::OpenUnknownModel}, 0},
        {"Open, load failed", {}, P::Current, kOpen, {}, {P::Broken}, true, false, P::Current, false, false,
         {TextId::OpenDamaged}, 0},
        {"Open, no configuration file", {{}, false, true}, P::Other, kOpen, {No}, {P::Random}, true, false, P::Other,
         false, true, {TextId::SavePromptReadNotSaved, TextId::OpenNotConfiguration}, 0},
        {"Open, no file open before", {}, P::None, kOpen, {}, {P::Random}, true, false, P::None, false, false,
         {TextId::OpenNotConfiguration}, 0},
        {"Save, written", {{}, true, true}, P::Other, kSave, {}, {}, true, false, P::Other, false, false, {}, 0},
        {"Save, no file, chosen", {{}, true, false}, P::None, kSave, {}, {P::Other}, true, false, P::Other, false,
         false, {}, 0},
        {"Save, no file, cancelled", {{}, true, true}, P::None, kSave, {}, {P::None}, true, false, P::None, true, true,
         {}, 0},
        {"Save, write failed", {{}, true, true}, P::Bad, kSave, {}, {}, true, false, P::Bad, true, true,
         {TextId::SaveWriteFailed}, 0},
        {"Save, masked keys", {{}, true, false}, P::Other, kSave, {}, {}, true, true, P::Other, true, false,
         {TextId::RwKeysMasked}, 0},
        {"Save As, written", {{}, true, false}, P::Current, kSaveAs, {}, {P::Other}, true, false, P::Other, false,
         false, {}, 0},
        {"Save As, cancelled", {{}, true, true}, P::Current, kSaveAs, {}, {P::None}, true, false, P::None, true, true,
         {}, 0},
        {"Copy template", {{}, true, true}, P::Current, kTemplateCopy, {}, {P::Other}, true, false, P::Current, true,
         true, {}, 0},
        {"Export CSV", {{}, false, true}, P::Current, kExportCsv, {}, {P::Other}, true, false, P::Current, false, true,
         {}, 0},
        // A paste says what it brought and what it did not (kPasteReport).
        {"Paste template", {}, P::Current, kTemplatePaste, {}, {P::Template}, true, false, P::Current, true, false,
         {kPasteReport}, 0},
        {"Import CSV", {{}, false, true}, P::Current, kImportCsv, {}, {P::Csv}, true, false, P::Current, true, true,
         {}, 0},
        {"Import CSV, cancelled", {}, P::Current, kImportCsv, {}, {P::None}, true, false, P::Current, false, false, {},
         0},
    };
    auto resolve = [this](P p) -> std::u16string {
        switch (p) {
        case P::None: return {};
        case P::Current: return m_Current;
        case P::Other: return Path("other.dat");
        case P::Bad: return Path("missing/folder/x.dat");
        case P::Unknown: return m_Unknown;
        case P::Broken: return m_Broken;
        case P::Random: return m_Random;
        case P::Template: return m_Template;
        case P::Csv: return m_Csv;
        }
        return {};
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(m_Dir / "other.dat");
        m_ModelDialogRuns = 0;
        m_ModelDialogOk = row.modelDialogOk;
        g_KeysMasked = row.masked;
        State start = row.start;
        start.path = resolve(row.startPath);
        SetState(start);
        m_Frame->OnUpdateFilePane();  // as the frame's clock does
        ScriptedPrompts prompts;
        for (PromptResult answer : row.answers)
            prompts.AnswerMessage(answer);
        for (P file : row.files)
            prompts.AnswerFile(QString::fromStdU16String(resolve(file)));

        EXPECT_TRUE(m_Frame->OnCommand(row.command));

        EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(resolve(row.endPath)));
        EXPECT_EQ(g_bConfigModified, row.endModified);
        EXPECT_EQ(g_ReadNotSaved, row.endReadNotSaved);
        QStringList expected;
        for (int id : row.messages)
            expected.push_back(id == kPasteReport ? QString::fromStdU16String(TemplatePasteMessage({})) : Text(id));
        EXPECT_EQ(prompts.MessageTexts(), expected);
        // Every box carries the icon of its kind: a question, a refused file
        // (a warning) or a failed write (an error).
        for (const ScriptedPrompts::Question& asked : prompts.Questions()) {
            if (asked.kind != ScriptedPrompts::Kind::Message)
                continue;
            const QString& text = asked.message.text;
            const PromptIcon icon = text == Text(TextId::SaveWriteFailed) || text == Text(TextId::RwKeysMasked)
                                        ? PromptIcon::Critical
                                    : text.startsWith(Text(TextId::TemplatePasteBrought)) ? PromptIcon::Information
                                    : asked.message.buttons == PromptButtons::Ok ? PromptIcon::Warning
                                                                                : PromptIcon::Question;
            EXPECT_EQ(asked.message.icon, icon) << text.toStdString();
        }
        EXPECT_EQ(m_ModelDialogRuns, row.modelDialogRuns);
        EXPECT_EQ(prompts.Pending(), 0);
        // The status pane follows the path.
        EXPECT_EQ(m_Frame->Pane(0)->text().toStdString(), CMainFrame::FilePaneText().toStdString());
    }
    g_KeysMasked = false;
}

TEST_F(FileCommandsTest, SaveWritesTheTargetOnlyWhenItSucceeds)
{
    using namespace FileCommandId;
    ScriptedPrompts prompts;
    const fs::path other = m_Dir / "other.dat";

    // Masked keys: no chooser, no file, nothing in the settings.
    g_KeysMasked = true;
    SetState({{}, true, false});
    EXPECT_FALSE(CFileCommands::SaveConfiguration(*m_Frame));
    EXPECT_TRUE(prompts.Questions().size() == 1 && prompts.Questions()[0].kind == ScriptedPrompts::Kind::Message);
    SetState({other.u16string(), true, true});
    EXPECT_TRUE(m_Frame->OnCommand(FileCommandId::kSave));
    EXPECT_FALSE(fs::exists(other));
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_TRUE(g_ReadNotSaved);
    EXPECT_TRUE(CSettings::ReadIniString(u"file_path", u"file").empty());
    g_KeysMasked = false;
    SetState({{}, true, false});

    // Written: the file loads, and is the last file of the settings.
    prompts.AnswerFile(QString::fromStdU16String(other.u16string()));
    m_Data->m_Channels[0].rxFrequency = 412.345;
    EXPECT_TRUE(CFileCommands::SaveConfiguration(*m_Frame));
    EXPECT_EQ(Utf8(CSettings::ReadIniString(u"file_path", u"file")), other.string());
    CMachineData reread;
    ASSERT_TRUE(reread.LoadFile(other.u16string()));
    EXPECT_NEAR(reread.m_Channels[0].rxFrequency, 412.345, 1e-6);

    // A failed write leaves the earlier file as it was.
    const std::string before = ReadAll(other);
    g_CurrentFilePath = other.u16string();
    g_bConfigModified = true;
    g_strRadioModel = u"NOSUCHMODEL";  // SaveFile refuses an unknown model
    EXPECT_FALSE(CFileCommands::SaveConfiguration(*m_Frame));
    g_strRadioModel = u"QV465";
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(ReadAll(other), before);
    EXPECT_EQ(prompts.MessageTexts().back(), Text(TextId::SaveWriteFailed));
    EXPECT_FALSE(fs::exists(m_Dir / "~~TempParameter.dat"));
}

TEST_F(FileCommandsTest, SavePromptsAskWithTheirCaptions)
{
    const struct
    {
        const char* name;
        State state;
        int text;
        int caption;
    } cases[] = {
        {"read, not saved", {u"", false, true}, TextId::SavePromptReadNotSaved, TextId::ConfirmCaption},
        {"read and modified", {u"x.dat", true, true}, TextId::SavePromptReadNotSaved, TextId::ConfirmCaption},
        {"modified, with file", {u"x.dat", true, false}, TextId::SavePromptModifiedFile, TextId::SavePromptCaption},
        {"modified, no file", {u"", true, false}, TextId::SavePromptModifiedNew, TextId::SavePromptCaption},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState(c.state);
        ScriptedPrompts prompts;
        prompts.AnswerMessage(PromptResult::No);
        EXPECT_TRUE(CFileCommands::RunSavePrompt(*m_Frame));
        ASSERT_EQ(prompts.Questions().size(), 1u);
        const PromptMessage& box = prompts.Questions()[0].message;
        EXPECT_EQ(box.text, Text(c.text));
        EXPECT_EQ(box.caption, Text(c.caption));
        EXPECT_EQ(box.buttons, PromptButtons::YesNo);
        EXPECT_EQ(box.icon, PromptIcon::Question);
        EXPECT_FALSE(Text(c.text).isEmpty());
    }
    // Nothing to save: no question.
    SetState({u"x.dat", false, false});
    ScriptedPrompts quiet;
    EXPECT_TRUE(CFileCommands::RunSavePrompt(*m_Frame));
    EXPECT_TRUE(quiet.Questions().empty());
}

TEST_F(FileCommandsTest, NewAndOpenClosePagesFirstAndTheirChangesCount)
{
    using namespace FileCommandId;
    // An edit on an open page makes the prompt ask, because closing the page
    // compares it with its snapshot.
    OpenWatchPage();
    ASSERT_TRUE(WatchPageOpen());
    m_Data->m_Channels[0].txLevel = m_Data->m_Channels[0].txLevel == 1 ? 2 : 1;
    ScriptedPrompts prompts;
    prompts.AnswerMessage(PromptResult::No);
    m_ModelDialogOk = false;
    EXPECT_TRUE(m_Frame->OnCommand(kNew));
    EXPECT_FALSE(WatchPageOpen());
    EXPECT_EQ(g_PageCloses, 1);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::SavePromptModifiedFile)});
    EXPECT_EQ(m_CreatingNewSeen, 1);
    EXPECT_EQ(g_bCreatingNew, 0);

    // Paste and import close the pages too; Open's chooser cancelled leaves
    // the pages closed.
    for (int command : {kTemplatePaste, kImportCsv, kOpen}) {
        SCOPED_TRACE(command);
        SetState({m_Current, false, false});
        OpenWatchPage();
        ASSERT_TRUE(WatchPageOpen());
        prompts.AnswerFile(QString());
        EXPECT_TRUE(m_Frame->OnCommand(command));
        EXPECT_EQ(WatchPageOpen(), command != kOpen);  // cancelled before the close
    }
}

TEST_F(FileCommandsTest, NewAppliesTheModelThroughTheFrame)
{
    ASSERT_NE(ModelChangeHost(), nullptr);
    int trees = 0, menus = 0;
    CMainFrame::Hooks().rebuildTree = [&](CMainFrame&) { ++trees; };
    CMainFrame::Hooks().rebuildMenu = [&](CMainFrame&) { ++menus; };
    m_Data->m_Channels[0].txLevel = m_Data->m_Channels[0].txLevel == 1 ? 2 : 1;
    const CHANNEL_DATA edited = m_Data->m_Channels[0];
    ScriptedPrompts prompts;
    m_ModelDialogOk = false;
    m_Frame->OnCommand(FileCommandId::kNew);
    EXPECT_EQ(trees + menus, 0);
    EXPECT_EQ(m_Data->m_Channels[0].txLevel, edited.txLevel);

    m_ModelDialogOk = true;
    m_Frame->OnCommand(FileCommandId::kNew);
    EXPECT_EQ(trees, 1);
    EXPECT_EQ(menus, 1);
    // The defaults of the model replaced the configuration.
    CMachineData defaults;
    defaults.SetDefaults();
    EXPECT_EQ(m_Data->m_Channels[0].txLevel, defaults.m_Channels[0].txLevel);
    EXPECT_EQ(m_Frame->Pane(0)->text().toStdString(), CMainFrame::FilePaneText().toStdString());
    EXPECT_TRUE(prompts.Questions().empty());

    // A frame gone takes its host with it.
    m_Frame.reset();
    EXPECT_EQ(ModelChangeHost(), nullptr);
}

// New reaches its command through the platform's standard key sequence of
// the main menu, typed on the frame.
TEST_F(FileCommandsTest, NewRunsFromItsStandardShortcut)
{
    CMainFrame* frame = m_Frame.get();
    BuildMainMenu(*frame->menuBar(), CurrentNavContext(), [frame](int id) { frame->OnCommand(id); }, true);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ScriptedPrompts prompts;
    m_ModelDialogOk = false;
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::New);
    ASSERT_FALSE(keys.isEmpty());
    QTest::keySequence(frame, keys.front());
    EXPECT_EQ(m_ModelDialogRuns, 1);
    EXPECT_EQ(m_CreatingNewSeen, 1);
    // Open's sequence asks for a file (cancelled here).
    prompts.AnswerFile(QString());
    QTest::keySequence(frame, QKeySequence::keyBindings(QKeySequence::Open).front());
    ASSERT_FALSE(prompts.Questions().empty());
    EXPECT_EQ(prompts.Questions().back().kind, ScriptedPrompts::Kind::OpenFile);
    EXPECT_EQ(m_ModelDialogRuns, 1);
}

TEST_F(FileCommandsTest, SaveRefreshesTheOpenPagesSnapshots)
{
    OpenWatchPage();
    m_Data->m_Channels[0].txLevel = m_Data->m_Channels[0].txLevel == 1 ? 2 : 1;
    const int before = g_PageSnapshots;
    SetState({Path("other.dat"), true, false});
    ScriptedPrompts prompts;
    EXPECT_TRUE(m_Frame->OnCommand(FileCommandId::kSave));
    EXPECT_GT(g_PageSnapshots, before);
    // The page now compares with what was saved: closing it changes nothing.
    m_Frame->CloseAllPages();
    EXPECT_FALSE(g_bConfigModified);
}

// A name typed into a page's box and not yet left reaches what every command
// writes, whether or not the program's window has the keyboard: the command
// writes the same bytes as once the page was closed, and a save leaves
// nothing to ask about on quitting.
TEST_F(FileCommandsTest, EveryCommandWritesTheBoxStillBeingTypedIn)
{
    using namespace FileCommandId;
    struct Case
    {
        const char* name;
        int command;
        bool chooser;     // the command asks for a file
        bool saves;       // the command saves the configuration
    };
    const Case cases[] = {
        {"Save", kSave, false, true},
        {"first save", kSave, true, true},
        {"Save As", kSaveAs, true, true},
        {"template copy", kTemplateCopy, true, false},
        {"CSV export", kExportCsv, true, false},
    };
    // Not active first: the frame has never had the keyboard yet.
    for (bool active : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (active ? ", window active" : ", window not active"));
            m_Data->SetDefaults();
            ASSERT_TRUE(m_Data->SaveFile(m_Current));
            const bool firstSave = std::string(c.name) == "first save";
            SetState({firstSave ? std::u16string() : m_Current, false, false});
            const fs::path out = m_Dir / "typed.out";
            std::error_code ec;
            fs::remove(out, ec);
            ScriptedPrompts prompts;
            auto run = [&] {
                if (c.chooser)
                    prompts.AnswerFile(QString::fromStdString(out.string()));
                EXPECT_TRUE(m_Frame->OnCommand(c.command));
                return c.chooser ? ReadAll(out) : ReadAll(fs::path(m_Current));
            };
            const std::string untouched = c.saves ? ReadAll(fs::path(m_Current)) : run();

            m_Frame->PageHost()->OpenPage(kTypingPageClass);
            auto* page = static_cast<CTypingPage*>(m_Frame->PageHost()->FindPage(kTypingPageClass));
            ASSERT_NE(page, nullptr);
            m_Frame->show();
            if (active)
                QApplication::setActiveWindow(m_Frame.get());
            page->Box()->setFocus();
            EXPECT_EQ(page->Box()->hasFocus(), active);
            QTest::keyClick(page->Box(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(page->Box(), "WORLD");

            if (firstSave)
                SetState({std::u16string(), false, false});
            const std::string withPageOpen = run();
            EXPECT_NE(withPageOpen, untouched) << "the typed name is missing";
            EXPECT_EQ(QString::fromUtf16(m_Data->m_Channels[0].name), QStringLiteral("WORLD"));
            if (c.saves) {
                EXPECT_FALSE(g_bConfigModified);
            } else {
                EXPECT_TRUE(g_bConfigModified) << "an edit that was not saved counts as a change";
            }
            // Closing finds nothing more to store.
            m_Frame->CloseAllPages();
            EXPECT_EQ(g_bConfigModified, !c.saves);
            if (c.chooser && c.saves)
                SetState({std::u16string(), false, false});
            fs::remove(out, ec);
            EXPECT_EQ(run(), withPageOpen);
        }
    }
}

TEST_F(FileCommandsTest, OpenLoadsTheFileAndRefusalsKeepTheConfiguration)
{
    using namespace FileCommandId;
    // A second file with another first channel and a long name.
    const std::u16string longName = Path("a-configuration-file-with-a-long-name.dat");
    m_Data->m_Channels[0].rxFrequency = 440.0;
    ASSERT_TRUE(m_Data->SaveFile(longName));
    m_Data->m_Channels[0].rxFrequency = 410.0;
    g_EncryptKeyCache = {u"k"};
    g_bEncryptKeyCacheOk = true;
    g_KeysMasked = true;

    ScriptedPrompts prompts;
    for (const std::u16string& refused : {m_Unknown, m_Broken, m_Random}) {
        SCOPED_TRACE(Utf8(refused));
        SetState({m_Current, false, true});
        m_Frame->SetWindowText();
        m_Frame->OnUpdateFilePane();
        const QString title = m_Frame->windowTitle();
        prompts.AnswerMessage(PromptResult::No);
        prompts.AnswerFile(QString::fromStdU16String(refused));
        m_Frame->OnCommand(kOpen);
        EXPECT_DOUBLE_EQ(m_Data->m_Channels[0].rxFrequency, 410.0);
        // The configuration open before stays, and the frame keeps naming it.
        EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(m_Current));
        EXPECT_TRUE(g_ReadNotSaved);
        EXPECT_TRUE(g_bEncryptKeyCacheOk);
        EXPECT_TRUE(g_KeysMasked);
        EXPECT_EQ(m_Frame->windowTitle(), title);
        EXPECT_TRUE(m_Frame->Pane(0)->text().endsWith(QString::fromStdU16String(m_Current)));
        m_Frame->OnTimer();
        EXPECT_TRUE(m_Frame->Pane(0)->text().endsWith(QString::fromStdU16String(m_Current)));
    }
    EXPECT_EQ(Utf8(g_strRadioModel), "QV465");

    SetState({{}, false, false});
    prompts.AnswerFile(QString::fromStdU16String(longName));
    m_Frame->OnCommand(kOpen);
    EXPECT_NEAR(m_Data->m_Channels[0].rxFrequency, 440.0, 1e-6);
    EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(longName));
    EXPECT_FALSE(g_bEncryptKeyCacheOk);
    EXPECT_TRUE(g_EncryptKeyCache.empty());
    // A file opened after a mixed key display can be saved at once.
    EXPECT_FALSE(g_KeysMasked);
    const std::u16string name = u"a-configuration-file-with-a-long-name.dat";
    EXPECT_EQ(Utf8(m_Data->m_RadioInfo.description), Utf8(name.substr(name.size() - 32)));
    // The chooser asked for configuration files.
    const auto& chooser = prompts.Questions().back().file;
    EXPECT_TRUE(chooser.filter.contains(QStringLiteral("*.dat")));
    EXPECT_EQ(chooser.defaultSuffix, QStringLiteral("dat"));
}

// A template paste into a PDT configuration: the channels come, the
// MPT1327 status messages (no template carries them) stay as this
// configuration held them, and the paste says what it brought and what it
// left, in English and in Chinese (it said nothing).
TEST_F(FileCommandsTest, TemplatePasteSaysWhatItBroughtAndWhatItDidNot)
{
    using namespace FileCommandId;
    struct Case
    {
        int langOffset;
        const char* statusMessages;  // how the message names them
    } cases[] = {{kLangOffsetEnglish, "MPT1327 status messages"}, {kLangOffsetChinese, "MPT1327 状态消息"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.langOffset);
        g_LangOffset = c.langOffset;
        g_byRadioSubType = 18;
        // Source: a PDT configuration with five MPT1327 status messages.
        auto source = std::make_unique<CMachineData>();
        source->SetDefaults();
        std::copy_n(u"Pasted", 7, source->m_Channels[0].name);
        MPT_STATUS_BLOCK_DATA& five = source->m_MptWork.status_messages;
        for (int n = 1; n <= 5; ++n) {
            five.texts[n - 1][0] = static_cast<char16_t>(u'A' + n);
            five.texts[n - 1][1] = 0;
            five.codes[n - 1] = static_cast<std::uint8_t>(n - 1);
            five.numbers[n - 1] = static_cast<std::uint8_t>(n);
        }
        const std::u16string path = Path("pdt.tat");
        ASSERT_TRUE(source->SaveTemplate(path));
        // Target: the PDT defaults, one MPT1327 status message.
        m_Data = std::make_unique<CMachineData>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        const MPT_STATUS_BLOCK_DATA own = m_Data->m_MptWork.status_messages;
        SetState({m_Current, false, false});
        ScriptedPrompts prompts;
        prompts.AnswerFile(QString::fromStdU16String(path));
        m_Frame->OnCommand(kTemplatePaste);
        EXPECT_EQ(std::u16string(m_Data->m_Channels[0].name), u"Pasted");
        EXPECT_EQ(std::memcmp(&m_Data->m_MptWork.status_messages, &own, sizeof own), 0);
        ASSERT_EQ(prompts.MessageTexts().size(), 1);
        const QString said = prompts.MessageTexts().front();
        EXPECT_TRUE(said.contains(Text(TextId::TemplatePasteBrought)));
        EXPECT_TRUE(said.contains(Text(TextId::TemplatePasteBroughtPdt)));
        EXPECT_TRUE(said.contains(Text(TextId::TemplatePasteKeptTrunking)));
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.statusMessages))) << said.toStdString();
        EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Information);
    }
}

TEST_F(FileCommandsTest, TemplateAndCsvFailuresAreReported)
{
    using namespace FileCommandId;
    ScriptedPrompts prompts;
    SetState({m_Current, false, false});

    // Copying a template into a missing folder.
    prompts.AnswerFile(QString::fromStdU16String(Path("missing/x.tat")));
    m_Frame->OnCommand(kTemplateCopy);
    // A configuration file is no template.
    prompts.AnswerFile(QString::fromStdU16String(m_Current));
    m_Frame->OnCommand(kTemplatePaste);
    // A template is no CSV file.
    prompts.AnswerFile(QString::fromStdU16String(m_Template));
    m_Frame->OnCommand(kImportCsv);
    EXPECT_EQ(prompts.MessageTexts(), (QStringList{Text(TextId::TemplateSaveFailed), Text(TextId::TemplateRejected),
                                                   Text(TextId::CsvImportInvalid)}));
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(m_Current));

    // Export writes a file that starts with the byte-order mark and ends with
    // CR LF.
    prompts.AnswerFile(QString::fromStdU16String(Path("out.csv")));
    m_Frame->OnCommand(kExportCsv);
    const std::string bytes = ReadAll(m_Dir / "out.csv");
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4));
}

// ---------------------------------------------------------------------------
// Shut-down: closing the frame closes the pages, asks, and stays open when a
// chosen save did not happen.

TEST_F(FileCommandsTest, CloseAsksAndStaysOpenWhenTheSaveDidNotHappen)
{
    const struct
    {
        const char* name;
        State state;
        std::vector<PromptResult> answers;
        QString file;  // chooser answer, empty: cancelled
        bool closes;
    } cases[] = {
        {"nothing to save", {u"", false, false}, {}, {}, true},
        {"modified, No", {u"", true, false}, {PromptResult::No}, {}, true},
        {"modified, Yes, saved", {u"", true, false}, {PromptResult::Yes}, QStringLiteral("saved.dat"), true},
        {"modified, Yes, cancelled", {u"", true, false}, {PromptResult::Yes}, QString(), false},
        {"read, No", {u"", false, true}, {PromptResult::No}, {}, true},
        {"read, Yes, cancelled", {u"", false, true}, {PromptResult::Yes}, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(m_Dir / "system.ini");
        auto frame = std::make_unique<CMainFrame>();
        InstallShellCommands(*frame);
        frame->IpAddressBox()->setText(QStringLiteral("192.168.1.20"));
        frame->PageHost()->OpenPage(kPageClass);
        ASSERT_TRUE(frame->PageHost()->IsPageOpen(kPageClass));
        SetState(c.state);
        ScriptedPrompts prompts;
        for (PromptResult answer : c.answers)
            prompts.AnswerMessage(answer);
        const bool asksFile = !c.answers.empty() && c.answers[0] == PromptResult::Yes;
        if (asksFile)
            prompts.AnswerFile(c.file.isEmpty() ? QString() : QString::fromStdU16String(Path(c.file.toStdString())));

        EXPECT_EQ(frame->close(), c.closes);
        EXPECT_FALSE(frame->PageHost()->IsPageOpen(kPageClass));
        EXPECT_EQ(prompts.Pending(), 0);
        // The network settings are written only by a close that goes on.
        EXPECT_EQ(CSettings::ReadIniString(u"LOCAL_SOFT", u"use_network").empty(), !c.closes);
        EXPECT_EQ(Utf8(CSettings::ReadIniString(u"LOCAL_SOFT", u"device_ip")), c.closes ? "192.168.1.20" : "");
        if (c.closes && !c.file.isEmpty())
            EXPECT_EQ(Utf8(CSettings::ReadIniString(u"file_path", u"file")), Utf8(Path(c.file.toStdString())));
        frame.reset();
        g_MainFrameClosing = false;
    }
}

// ---------------------------------------------------------------------------
// Repeater mode: the document stands in for the configuration.

TEST_F(FileCommandsTest, RepeaterSaveOpenAndModifiedState)
{
    using namespace FileCommandId;
    g_strRadioModel = u"ECX6585";
    g_nRadioKind = 2;
    g_nSignalRegion = 0;
    g_CurrentFilePath.clear();
    m_Frame->LoadRepeaterConfig();
    ASSERT_NE(g_pRepeaterIni, nullptr);
    m_Frame->LoadRepeaterModelInfo();
    EXPECT_EQ(Utf8(g_strRadioModel), "ECX6585");

    // The document's modified state decides the prompt.
    g_pRepeaterIni->modified = 1;
    g_bConfigModified = false;
    ScriptedPrompts prompts;
    prompts.AnswerMessage(PromptResult::Yes);
    const std::u16string target = Path("repeater.dat");
    prompts.AnswerFile(QString::fromStdU16String(target));
    m_ModelDialogOk = false;
    m_Frame->OnCommand(kNew);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::SavePromptModifiedNew)});
    EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(target));
    EXPECT_EQ(g_pRepeaterIni->modified, 0);
    EXPECT_FALSE(g_bConfigModified);

    // A page that refuses its values stops Save before any chooser; the
    // user is told that nothing was saved.
    FileCommandHooks().commitActiveRepeaterPage = [](CMainFrame&) { return false; };
    g_CurrentFilePath.clear();
    const auto asked = prompts.Questions().size();
    EXPECT_FALSE(CFileCommands::SaveConfiguration(*m_Frame));
    ASSERT_EQ(prompts.Questions().size(), asked + 1);
    EXPECT_EQ(prompts.Questions().back().kind, ScriptedPrompts::Kind::Message);
    EXPECT_EQ(prompts.Questions().back().message.text, Text(TextId::StoreRefusedNothingDone).arg(QString()));
    FileCommandHooks().commitActiveRepeaterPage = [](CMainFrame&) { return true; };

    // Open of the repeater file from a radio model switches to the repeater.
    g_strRadioModel = u"QV465";
    g_nRadioKind = 0;
    SetState({{}, false, false});
    prompts.AnswerFile(QString::fromStdU16String(target));
    m_Frame->OnCommand(kOpen);
    EXPECT_EQ(Utf8(g_strRadioModel), "ECX6585");
    EXPECT_EQ(g_nRadioKind, 2);
    EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(target));
    EXPECT_FALSE(g_bConfigModified);

    // And a radio file from repeater mode loads as a radio configuration.
    prompts.AnswerFile(QString::fromStdU16String(m_Current));
    m_Frame->OnCommand(kOpen);
    EXPECT_EQ(Utf8(g_strRadioModel), "QV465");
    EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(m_Current));
    EXPECT_EQ(prompts.Pending(), 0);
}

// ---------------------------------------------------------------------------
// A damaged file changes nothing

std::vector<std::uint8_t> SavedConfiguration()
{
    CTreeFile image;
    EXPECT_TRUE(g_pMachineData->SaveImage(image));
    return image.Bytes();
}

// A radio file cut short, at any length, is named damaged (not an unknown
// model) and the configuration open before stays as it was.
TEST_F(FileCommandsTest, TruncatedRadioFilesAreReportedAsDamaged)
{
    using namespace FileCommandId;
    const std::string whole = ReadAll(m_Dir / "current.dat");
    m_Data->m_Channels[0].rxFrequency = 433.0;  // the open configuration differs from the file
    const std::vector<std::uint8_t> before = SavedConfiguration();
    for (std::size_t keep : {std::size_t{30}, std::size_t{60}, std::size_t{100}, std::size_t{200},
                             std::size_t{1000}, whole.size() / 2, whole.size() - 100, whole.size() - 1}) {
        SCOPED_TRACE(keep);
        std::ofstream(m_Dir / "cut.dat", std::ios::binary).write(whole.data(), static_cast<std::streamsize>(keep));
        SetState({m_Current, false, false});
        ScriptedPrompts prompts;
        prompts.AnswerFile(QString::fromStdU16String(Path("cut.dat")));
        m_Frame->OnCommand(kOpen);
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::OpenDamaged)});
        EXPECT_TRUE(SavedConfiguration() == before) << "the configuration changed";
        EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(m_Current));
        EXPECT_EQ(Utf8(g_strRadioModel), "QV465");
        EXPECT_FALSE(g_bConfigModified);
    }
}

// A path that is no readable file (a folder, a file the disk fails to read)
// chosen for Open, template paste or CSV import is refused with why, and the
// configuration open stays as it was.
TEST_F(FileCommandsTest, UnreadablePathsAreRefusedWithWhy)
{
    using namespace FileCommandId;
    std::filesystem::create_directory(m_Dir / "folder.dat");
    const std::vector<std::uint8_t> before = SavedConfiguration();
    const std::pair<std::u16string, int> paths[] = {
        {Path("folder.dat"), TextId::FileReadFolder},
        {u"/proc/self/mem", TextId::FileReadDiskError},
    };
    for (const auto& [path, reason] : paths) {
        for (int command : {kOpen, kTemplatePaste, kImportCsv}) {
            SCOPED_TRACE(Utf8(path) + " " + std::to_string(command));
            SetState({m_Current, false, false});
            ScriptedPrompts prompts;
            prompts.AnswerFile(QString::fromStdU16String(path));
            m_Frame->OnCommand(command);
            ASSERT_EQ(prompts.MessageTexts().size(), 1);
            EXPECT_TRUE(prompts.MessageTexts().front().contains(Text(reason))) << prompts.MessageTexts().front().toStdString();
            EXPECT_TRUE(SavedConfiguration() == before) << "the configuration changed";
            EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(m_Current));
            EXPECT_FALSE(g_bConfigModified);
        }
    }
}

// A CSV file with a field its column cannot take is refused with its row and
// column, and nothing changes: not the lists, not the model, not the band.
TEST_F(FileCommandsTest, ADamagedCsvFileNamesItsCellAndChangesNothing)
{
    using namespace FileCommandId;
    std::string bytes = ReadAll(m_Dir / "lists.csv");
    // The header's upper band limit ("470") becomes text.
    const std::string upper("\t\0""4\0""7\0""0\0""\t\0", 10);
    const std::size_t at = bytes.find(upper);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, upper.size(), std::string("\t\0x\0y\0z\0\t\0", 10));
    std::ofstream(m_Dir / "damaged.csv", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    const std::vector<std::uint8_t> before = SavedConfiguration();
    SetState({m_Current, false, false});
    ScriptedPrompts prompts;
    prompts.AnswerFile(QString::fromStdU16String(Path("damaged.csv")));
    m_Frame->OnCommand(kImportCsv);
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    const QString message = prompts.MessageTexts().front();
    EXPECT_TRUE(message.startsWith(Text(TextId::CsvImportInvalid))) << message.toStdString();
    EXPECT_TRUE(message.contains(Text(TextId::CsvImportCellPlace).arg(1).arg(4).section(QLatin1Char('%'), 0, 0)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\"xyz\""))) << message.toStdString();
    EXPECT_TRUE(SavedConfiguration() == before);
    EXPECT_EQ(Utf8(g_strRadioModel), "QV465");
    EXPECT_DOUBLE_EQ(g_dRadioMinRxFreq, 400.0);
    EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, 470.0);
    EXPECT_FALSE(g_bConfigModified);

    // The program's own export imports.
    prompts.AnswerFile(QString::fromStdU16String(m_Csv));
    m_Frame->OnCommand(kImportCsv);
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_TRUE(g_bConfigModified);
}

// A repeater CSV file with a row the import cannot read, and a template whose
// configuration would not come back from its own file, are refused with why;
// nothing changes. A repeater file whose model section is not its first
// opens, saves and opens again.
TEST_F(FileCommandsTest, RepeaterCsvAndTemplateRefusalsSayWhy)
{
    using namespace FileCommandId;
    REPEATER_MODEL_INFO_DATA info{};
    ASSERT_NO_FATAL_FAILURE(NewRepeaterDocument(info));
    g_pRepeaterIni->modified = 0;
    g_bConfigModified = false;
    auto utf16 = [](const std::string& text) {
        std::string bytes("\xFF\xFE", 2);
        for (char c : text) {
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    };
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(m_Dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    auto documentText = [] {
        std::u16string text(static_cast<std::size_t>(GetIniTextLength(g_pRepeaterIni)) + 1, u'\0');
        text.resize(static_cast<std::size_t>(WriteIniToBuffer(g_pRepeaterIni, text.data(),
                                                              static_cast<int>(text.size()) - 1)));
        return text;
    };
    const std::u16string before = documentText();

    write("bad.csv", utf16("Repeater,ECX6585,400,470,1,2.53,\r\n\r\nGeneral,\r\n"
                           "COMMON_BEGIN,5,0,100,200,300,400,500,COMMON_END\r\n\r\nNetwork,\r\n"
                           "NET_BEGIN,1,10.0.0.2,255.0.0.0,10.0.0.1,0,10.0.0.9,7000,7001,NET_END\r\n\r\n"
                           "CHANNEL_BEGIN\r\nName,Type,\r\n"
                           "A,1,410000000,400000000,2,1,3,1,23,885,2,31,1000,1,4,0,0,1,\r\n"
                           "\"Site, one,2,420000000,410000000,2,1,3,1,23,885,2,31,1000,1,4,0,0,1,\r\n"
                           "CHANNEL_END\r\n"));
    ScriptedPrompts prompts;
    prompts.AnswerFile(QString::fromStdU16String(Path("bad.csv")));
    m_Frame->OnCommand(kImportCsv);
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    QString message = prompts.MessageTexts().front();
    EXPECT_TRUE(message.startsWith(Text(TextId::RepeaterCsvInvalid))) << message.toStdString();
    EXPECT_TRUE(message.contains(Text(TextId::CsvImportCellPlace).arg(12).arg(1).section(QLatin1Char('%'), 0, 0)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(Text(TextId::RepeaterCsvCellQuote))) << message.toStdString();
    EXPECT_EQ(documentText(), before);
    EXPECT_FALSE(g_bConfigModified);

    const std::string model = "[SECTION_MODEL]\r\ntype=2\r\nsubtype=0\r\nmodel=ECX6585\r\nfreqno=1\r\n"
                              "freqmin=400000000\r\nfreqmax=470000000\r\n";
    write("bad.tat", utf16(model + "[SECTION_CHN0]\r\nchn_name=\"\"A\"\"\r\ntype=1\r\n"));
    prompts.Clear();
    prompts.AnswerFile(QString::fromStdU16String(Path("bad.tat")));
    m_Frame->OnCommand(kTemplatePaste);
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    message = prompts.MessageTexts().front();
    EXPECT_TRUE(message.startsWith(Text(TextId::RepeaterTemplateRefused).section(QLatin1Char('%'), 0, 0)))
        << message.toStdString();
    EXPECT_EQ(documentText(), before);
    EXPECT_FALSE(g_bConfigModified);

    // The model section after the others: opened, saved, opened again.
    write("late.dat", utf16("[SECTION_CHN-1]\r\n[SECTION_CHN]\r\nactive_chn=0\r\n[SECTION_CHN0]\r\nchn_name=Late\r\n"
                            "type=2\r\nsend_freq=410000000\r\nrecv_freq=400000000\r\n" + model));
    prompts.Clear();
    prompts.AnswerFile(QString::fromStdU16String(Path("late.dat")));
    m_Frame->OnCommand(kOpen);
    ASSERT_NE(g_pRepeaterIni, nullptr);
    ASSERT_TRUE(g_RepeaterData.ReadModelInfo(info, u" "));
    EXPECT_EQ(info.freqmax, 470000000u);
    g_pRepeaterIni->fileName = Path("late-saved.dat");
    ASSERT_TRUE(SaveIniFile(g_pRepeaterIni));
    g_bConfigModified = false;
    EXPECT_TRUE(g_RepeaterData.ReadModelInfo(info, Path("late-saved.dat")));
    prompts.Clear();
    prompts.AnswerFile(QString::fromStdU16String(Path("late-saved.dat")));
    m_Frame->OnCommand(kOpen);
    EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(Path("late-saved.dat")));
    EXPECT_EQ(g_RepeaterData.FindChannelByName(u"Late"), 0);
    // Every refusal above is a warning.
    for (const auto& question : prompts.Questions())
        if (question.kind == ScriptedPrompts::Kind::Message)
            EXPECT_EQ(question.message.icon, PromptIcon::Warning);

    // A file whose channel name the document cannot carry as the file
    // writes it is refused with the channel and why; nothing changes, and
    // the configuration open before keeps its path.
    const std::u16string openBefore = documentText();
    struct Case
    {
        const char* what;
        std::string nameLine;
        std::string refused;
    } cases[] = {
        {"a block word", "chn_name=CHANNEL_END", "CHANNEL_END"},
        {"a semicolon", "chn_name=A;B", "A;B"},
        {"a leading blank", "chn_name= lead", " lead"},
        {"64 characters", "chn_name=" + std::string(64, 'n'), std::string(64, 'n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("names.dat", utf16(model + "[SECTION_CHN]\r\nactive_chn=0\r\n[SECTION_CHN0]\r\nchn_name=First\r\n"
                                 "type=2\r\nsend_freq=410000000\r\nrecv_freq=400000000\r\n[SECTION_CHN1]\r\n"
                                 + c.nameLine + "\r\ntype=1\r\nsend_freq=420000000\r\nrecv_freq=400000000\r\n"));
        // The file open now lacks channel keys and so counts as changed:
        // no save question before the open.
        g_bConfigModified = false;
        g_pRepeaterIni->modified = 0;
        prompts.Clear();
        prompts.AnswerFile(QString::fromStdU16String(Path("names.dat")));
        m_Frame->OnCommand(kOpen);
        ASSERT_EQ(prompts.MessageTexts().size(), 1);
        message = prompts.MessageTexts().front();
        EXPECT_TRUE(message.startsWith(Text(TextId::RepeaterFileRefused).section(QLatin1Char('%'), 0, 0)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Channel 2"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromStdString(c.refused))) << message.toStdString();
        EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Warning);
        EXPECT_EQ(documentText(), openBefore);
        EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(Path("late-saved.dat")));
    }

    // A repeater file saved in a form the reader does not read is refused by
    // that form, not as a file of no known kind; nothing changes.
    const std::string plain = model + "[SECTION_CHN]\r\nactive_chn=0\r\n[SECTION_CHN0]\r\nchn_name=First\r\n"
                                      "type=2\r\nsend_freq=410000000\r\nrecv_freq=400000000\r\n";
    std::string utf32("\xFF\xFE\0\0", 4);
    for (char c : plain)
        utf32 += c + std::string("\0\0\0", 3);
    std::string bigEndian("\xFE\xFF", 2);
    for (char c : plain)
        bigEndian += std::string(1, '\0') + c;
    std::string crOnly;
    for (char c : plain)
        if (c != '\n')
            crOnly += c;
    const struct
    {
        const char* what;
        std::string bytes;
        int form;
    } forms[] = {
        {"UTF-32", utf32, TextId::RepeaterFileUtf32},
        {"UTF-16 big-endian", bigEndian, TextId::RepeaterFileUtf16BigEndian},
        {"lines that end in CR alone", utf16(crOnly), TextId::RepeaterFileCrLineEnds},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.what);
        write("form.dat", f.bytes);
        g_bConfigModified = false;
        g_pRepeaterIni->modified = 0;
        prompts.Clear();
        prompts.AnswerFile(QString::fromStdU16String(Path("form.dat")));
        m_Frame->OnCommand(kOpen);
        ASSERT_EQ(prompts.MessageTexts().size(), 1);
        EXPECT_EQ(prompts.MessageTexts().front(), Text(TextId::RepeaterFileRefused).arg(Text(f.form)));
        EXPECT_EQ(documentText(), openBefore);
        EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(Path("late-saved.dat")));
    }
}

// A repeater file in 8-bit text opens as UTF-8 where its bytes are UTF-8
// (an editor's or Python's default), else as GBK; text in neither (saved
// as Windows-1252) is refused naming what it holds, and nothing changes.
// What the program saves of such a document opens again as it was.
TEST_F(FileCommandsTest, AnEightBitRepeaterFileOpensAsUtf8OrGbkOrIsRefusedNamingIt)
{
    using namespace FileCommandId;
    REPEATER_MODEL_INFO_DATA info{};
    ASSERT_NO_FATAL_FAILURE(NewRepeaterDocument(info));
    const std::u16string chinese = u"\u540D\u5B57 \u4E8C";
    const std::u16string latin = u"Caf\u00E9";
    ASSERT_EQ(g_RepeaterData.AddChannel(2), 1);
    ASSERT_TRUE(g_RepeaterData.RenameChannel(0, chinese));
    ASSERT_TRUE(g_RepeaterData.RenameChannel(1, latin));
    // The whole document as the program saves it, then as 8-bit text.
    g_pRepeaterIni->fileName = Path("unicode.dat");
    ASSERT_TRUE(SaveIniFile(g_pRepeaterIni));
    const std::string unicode = ReadAll(m_Dir / "unicode.dat");
    ASSERT_EQ(unicode.substr(0, 2), "\xFF\xFE");
    std::u16string text;
    for (std::size_t i = 2; i + 1 < unicode.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(unicode[i]) |
                                      static_cast<unsigned char>(unicode[i + 1]) << 8);
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(m_Dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    };
    const auto documentText = [] {
        std::u16string t(static_cast<std::size_t>(GetIniTextLength(g_pRepeaterIni)) + 1, u'\0');
        t.resize(static_cast<std::size_t>(WriteIniToBuffer(g_pRepeaterIni, t.data(), static_cast<int>(t.size()) - 1)));
        return t;
    };
    const auto expectNames = [&] {
        EXPECT_EQ(g_RepeaterData.FindChannelByName(chinese), 0);
        EXPECT_EQ(g_RepeaterData.FindChannelByName(latin), 1);
        EXPECT_EQ(documentText().find(u'\uFFFD'), std::u16string::npos);
    };
    ScriptedPrompts prompts;
    const auto open = [&](const std::u16string& path) {
        g_bConfigModified = false;
        g_pRepeaterIni->modified = 0;
        prompts.Clear();
        prompts.AnswerFile(QString::fromStdU16String(path));
        m_Frame->OnCommand(kOpen);
    };

    const struct
    {
        const char* what;
        const char* file;
        std::string bytes;
    } taken[] = {
        {"UTF-8 without a mark", "utf8.dat", WideToUtf8(text)},
        {"UTF-8 with its mark", "utf8mark.dat", "\xEF\xBB\xBF" + WideToUtf8(text)},
        {"GBK", "gbk.dat", WideToAnsi(text)},
    };
    for (const auto& t : taken) {
        SCOPED_TRACE(t.what);
        const std::u16string path = write(t.file, t.bytes);
        open(path);
        // A whole file opens without a word.
        EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join(u'|').toStdString();
        EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(path));
        EXPECT_FALSE(g_bConfigModified);
        expectNames();
        // Saved by the program (as Unicode) and opened again: the same.
        g_bConfigModified = true;
        ASSERT_TRUE(CFileCommands::SaveConfiguration(*m_Frame));
        EXPECT_EQ(ReadAll(fs::path(path)).substr(0, 2), "\xFF\xFE");
        open(path);
        EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join(u'|').toStdString();
        expectNames();
    }

    // Windows-1252: the e acute is neither GBK nor UTF-8. Refused, naming
    // the line and the byte; the document, the path and the flags stay.
    std::string cp1252 = WideToUtf8(text);
    const std::string latinUtf8 = "Caf\xC3\xA9";
    const std::size_t at = cp1252.find(latinUtf8);
    ASSERT_NE(at, std::string::npos);
    cp1252.replace(at, latinUtf8.size(), "Caf\xE9");
    // Nor is the Chinese name GBK or UTF-8 once the file holds that byte:
    // the name is written as GBK.
    const std::string chineseUtf8 = WideToUtf8(chinese);
    cp1252.replace(cp1252.find(chineseUtf8), chineseUtf8.size(), WideToAnsi(chinese));
    const std::u16string refused = write("cp1252.dat", cp1252);
    const std::size_t e = cp1252.find("Caf\xE9") + 3;
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(cp1252.begin(), cp1252.begin() + e, '\n'));
    const std::u16string before = documentText();
    const std::u16string pathBefore = g_CurrentFilePath;
    open(refused);
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    const QString why = Text(TextId::RepeaterFileNarrowUnread).arg(line).arg(QStringLiteral("0xE9"));
    EXPECT_EQ(prompts.MessageTexts().front().toStdString(), Text(TextId::RepeaterFileRefused).arg(why).toStdString());
    EXPECT_EQ(prompts.Questions().back().message.icon, PromptIcon::Warning);
    EXPECT_EQ(documentText(), before);
    EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(pathBefore));
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(g_pRepeaterIni->modified, 0);
}

// A file that ends inside its last line says what that line lost: a value
// cut short names its key, a line cut before its "=" lost a key (or a
// section) and quotes no fragment as a value.
TEST_F(FileCommandsTest, ACutLastLineIsNamedByWhatItLost)
{
    using namespace FileCommandId;
    REPEATER_MODEL_INFO_DATA info{};
    ASSERT_NO_FATAL_FAILURE(NewRepeaterDocument(info));
    g_pRepeaterIni->fileName = Path("repeater.dat");
    ASSERT_TRUE(SaveIniFile(g_pRepeaterIni));
    const std::string whole = ReadAll(m_Dir / "repeater.dat");
    auto wide = [](const std::string& text) {
        std::string bytes;
        for (char c : text) {
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    };
    struct Case
    {
        std::string tail;  // what the file ends with, after its last line end
        QString expected;
    } cases[] = {
        {"sl", Text(TextId::RepeaterFileKeyCut).arg("sl")},
        {"fantemp=4", Text(TextId::RepeaterFileLineCut).arg("fantemp", "4")},
        {"[SECTION_FA", Text(TextId::RepeaterFileSectionCut).arg("[SECTION_FA")},
    };
    ScriptedPrompts prompts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        const std::string bytes = whole + wide(c.tail);
        std::ofstream(m_Dir / "cut.dat", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The cut file opened before counts as changed: nothing to save.
        g_bConfigModified = false;
        g_pRepeaterIni->modified = 0;
        prompts.Clear();
        prompts.AnswerFile(QString::fromStdU16String(Path("cut.dat")));
        m_Frame->OnCommand(kOpen);
        ASSERT_EQ(prompts.MessageTexts().size(), 1);
        EXPECT_TRUE(prompts.MessageTexts().front().endsWith(c.expected)) << prompts.MessageTexts().front().toStdString();
    }
}

// A repeater file cut short opens with a message naming what it lacked, and
// the configuration counts as changed: nothing it lacked passes for the
// file's own. A file cut before its model is complete is no repeater file.
TEST_F(FileCommandsTest, ACutRepeaterFileSaysWhatWasMissingAndCountsAsChanged)
{
    using namespace FileCommandId;
    // The page titles the message names.
    struct KeyedTexts
    {
        INI_DOCUMENT_DATA* saved = g_LangTextDoc;
        KeyedTexts() { g_LangTextDoc = ParseIniText(u"", u"[SECTION_LANG]\nfanctrl=Fan Control\n"); }
        ~KeyedTexts()
        {
            FreeIniDocument(g_LangTextDoc);
            delete g_LangTextDoc;
            g_LangTextDoc = saved;
        }
    } keyedTexts;
    // A complete repeater file with fan settings of its own.
    REPEATER_MODEL_INFO_DATA info{};
    ASSERT_NO_FATAL_FAILURE(NewRepeaterDocument(info));
    ASSERT_TRUE(g_RepeaterData.SetFanSettings({45, 25, 85, 30, 1}));
    g_pRepeaterIni->fileName = Path("repeater.dat");
    ASSERT_TRUE(SaveIniFile(g_pRepeaterIni));
    const std::string whole = ReadAll(m_Dir / "repeater.dat");

    // The whole file opens without a word.
    ScriptedPrompts prompts;
    SetState({{}, false, false});
    prompts.AnswerFile(QString::fromStdU16String(Path("repeater.dat")));
    m_Frame->OnCommand(kOpen);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_FALSE(g_bConfigModified);
    std::int32_t on = 0, off = 0;
    ASSERT_TRUE(g_RepeaterData.GetFanSettings(&on, &off, nullptr, nullptr, nullptr));
    EXPECT_EQ(on, 45);
    EXPECT_EQ(off, 25);

    struct Case
    {
        std::size_t keep;
        bool repeaterFile;
    } cases[] = {{3000, true}, {1500, true}, {whole.size() / 2, true}, {whole.size() - 2, true}, {60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        std::ofstream(m_Dir / "cut.dat", std::ios::binary).write(whole.data(), static_cast<std::streamsize>(c.keep));
        SetState({Path("repeater.dat"), false, false});
        g_pRepeaterIni->modified = 0;
        prompts.Clear();
        prompts.AnswerFile(QString::fromStdU16String(Path("cut.dat")));
        m_Frame->OnCommand(kOpen);
        ASSERT_EQ(prompts.MessageTexts().size(), 1);
        const QString message = prompts.MessageTexts().front();
        if (!c.repeaterFile) {
            EXPECT_EQ(message, Text(TextId::OpenNotConfiguration));
            EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(Path("repeater.dat")));
            EXPECT_FALSE(g_bConfigModified);
            continue;
        }
        EXPECT_EQ(Utf8(g_CurrentFilePath), Utf8(Path("cut.dat")));
        EXPECT_TRUE(g_bConfigModified);
        ASSERT_NE(g_pRepeaterIni, nullptr);
        EXPECT_EQ(g_pRepeaterIni->modified, 1);
        ASSERT_TRUE(g_RepeaterData.GetFanSettings(&on, &off, nullptr, nullptr, nullptr));
        const bool fanKept = on == 45 && off == 25;
        if (!fanKept) {
            // Defaulted: and said so.
            EXPECT_EQ(on, 40);
            // Named by the page a technician knows, not by the file's section.
            EXPECT_TRUE(message.contains(QStringLiteral("Fan Control"))) << message.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral("SECTION_FAN"))) << message.toStdString();
            EXPECT_TRUE(message.startsWith(Text(TextId::RepeaterFileIncomplete).section(QLatin1Char('%'), 0, 0)))
                << message.toStdString();
        }
        if (c.keep == whole.size() - 2) {
            EXPECT_TRUE(fanKept);
            EXPECT_TRUE(message.contains(Text(TextId::RepeaterFileLineCut).section(QLatin1Char('%'), 0, 0)))
                << message.toStdString();
        }
    }
}

} // namespace
