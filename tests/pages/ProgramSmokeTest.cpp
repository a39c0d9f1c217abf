// The whole program under the offscreen platform: start in a program folder
// of its own, run every page command of the command table, close every page
// and shut down, with no page left behind.
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsShell.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/HelpTopic.h"
#include "common/Settings.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "pages/channels/DigiChanEditDlg.h"
#include "pages/channels/TrainAnaChanEditDlg.h"
#include "radiolink/CVBTDlg.h"
#include "radiolink/CommProgress.h"
#include "radiolink/FileLoadDlg.h"
#include "radiolink/MulProgramDlg.h"
#include "radiolink/PasInputDlg.h"
#include "radiolink/RWDlg.h"
#include "radiolink/RadioModelDlg.h"
#include "shell/AboutDlg.h"
#include "shell/DeviceCommands.h"
#include "shell/MsgDlg.h"
#include "shell/SaveAssistDlg.h"
#include "model/MachineData.h"
#include "pages/AllPages.h"
#include "shell/MainFrame.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "repeater/RepeaterData.h"
#include "common/IniDocument.h"
#include "shell/VelkoApp.h"
#include "support/ModelSupport.h"
#include "support/PageCommandModes.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

class RecordingLauncher final : public IProgramLauncher
{
public:
    bool StartDetached(const QString& program, const QStringList&) override
    {
        programs.push_back(program);
        return true;
    }
    std::vector<QString> programs;
};

// The page of a help topic exists in every book named, with the place its
// fragment names.
void ExpectTopicInBooks(const std::u16string& topicText, std::initializer_list<const char*> books,
                        const std::string& owner)
{
    const QString topic = QString::fromStdU16String(topicText);
    ASSERT_FALSE(topic.isEmpty()) << owner << " names no help topic";
    const QString path = topic.section(u'#', 0, 0);
    const QString fragment = topic.section(u'#', 1);
    for (const char* book : books) {
        const std::filesystem::path file =
            std::filesystem::path(RADIO_RESOURCES_DIR) / "help" / book / path.toStdString();
        std::ifstream in(file);
        ASSERT_TRUE(in.good()) << owner << ": no page " << file.string();
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("<title>"), std::string::npos) << file.string();
        if (!fragment.isEmpty())
            EXPECT_NE(text.find("id=\"" + fragment.toStdString() + "\""), std::string::npos)
                << owner << ": no place " << fragment.toStdString() << " in " << file.string();
    }
}

// The globals a program run changes, put back when the test ends: the page
// registry emptied, a repeater document the run left freed and the list
// modes the page commands set.
struct ProgramRunScope
{
    ConfigGlobalsGuard globals;
    ListModeScope listModes;
    const bool savedClosing = g_MainFrameClosing;
    const std::u16string savedDir = g_AppDir;
    CMachineData* const savedData = g_pMachineData;
    const std::u16string savedPath = g_CurrentFilePath;
    INI_DOCUMENT_DATA* const savedIni = g_pRepeaterIni;

    ~ProgramRunScope()
    {
        CPageRegistry::Instance().Clear();
        if (g_pRepeaterIni != savedIni)
            FreeRepeaterDocument();  // the run's own document
        g_pRepeaterIni = savedIni;
        g_AppDir = savedDir;
        g_pMachineData = savedData;
        g_CurrentFilePath = savedPath;
        g_MainFrameClosing = savedClosing;
    }
};

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TEST(ProgramSmokeTest, EveryPageCommandOpensItsPageAndShutDownLeavesNone)
{
    ProgramRunScope run;
    {
        ProgramFolder folder(RADIO_RESOURCES_DIR);
        ScriptedPrompts prompts;
        RecordingLauncher launcher;
        CPageRegistry::Instance().Clear();
        RegisterAllPages();
        g_pMachineData = nullptr;

        CVelkoApp app;
        app.SetLauncher(&launcher);
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(g_AppDir, folder.Wide());
        EXPECT_TRUE(frame->isVisible());

        std::vector<QPointer<CPageBase>> pages;
        std::set<std::string> opened;
        for (const PAGE_COMMAND_DATA& row : PageCommandTable()) {
            SCOPED_TRACE(row.commandId);
            const std::string pageClass(ResolvePageClass(row));
            EXPECT_TRUE(frame->OnCommand(static_cast<int>(row.commandId)));
            Settle();
            if (CPageRegistry::Instance().IsRegistered(pageClass)) {
                CPageBase* page = frame->PageHost()->FindPage(pageClass);
                ASSERT_NE(page, nullptr) << pageClass;
                // Every page names a help topic, with a page in both languages.
                ExpectTopicInBooks(page->HelpTopic(), {"HelpEn", "HelpCn"}, pageClass);
                EXPECT_EQ(page->property(kHelpTopicProperty).toString().toStdU16String(), page->HelpTopic());
                pages.emplace_back(page);
                opened.insert(pageClass);
            } else {
                EXPECT_FALSE(frame->PageHost()->IsPageOpen(pageClass)) << pageClass;
            }
        }
        // The variant commands once more with their rule made to hold: each
        // opens its variant class.
        struct VariantSetup
        {
            PageVariantRule rule;
            void (*makeHold)();
        };
        const VariantSetup variantSetups[] = {
            {PageVariantRule::PdtProtocol, [] { g_pMachineData->m_DigitalSignalling.digitalProtocol = 1; }},
            {PageVariantRule::FiveToneRegion, [] { g_nSignalRegion = 2; }},
        };
        for (const VariantSetup& setup : variantSetups) {
            setup.makeHold();
            ASSERT_TRUE(PageVariantRuleHolds(setup.rule));
            for (const PAGE_COMMAND_DATA& row : PageCommandTable()) {
                if (row.rule != setup.rule)
                    continue;
                SCOPED_TRACE(row.commandId);
                EXPECT_TRUE(frame->OnCommand(static_cast<int>(row.commandId)));
                Settle();
                const std::string pageClass(row.variantClass);
                ASSERT_EQ(ResolvePageClass(row), pageClass);
                if (!CPageRegistry::Instance().IsRegistered(pageClass))
                    continue;
                CPageBase* page = frame->PageHost()->FindPage(pageClass);
                ASSERT_NE(page, nullptr) << pageClass;
                ExpectTopicInBooks(page->HelpTopic(), {"HelpEn", "HelpCn"}, pageClass);
                pages.emplace_back(page);
                opened.insert(pageClass);
            }
        }
        // Every registered page class that a command opens for this model
        // was opened (a variant of another model is opened by the page suite).
        std::set<std::string> reachable;
        for (const PAGE_COMMAND_DATA& row : PageCommandTable())
            reachable.insert(std::string(ResolvePageClass(row)));
        for (const std::string& name : CPageRegistry::Instance().RegisteredClasses()) {
            const auto all = AllPageClassNames();
            if (std::find(all.begin(), all.end(), name) != all.end() && reachable.count(name))
                EXPECT_TRUE(opened.count(name)) << name << " was never opened";
        }

        frame->CloseAllPages();
        Settle();
        EXPECT_TRUE(frame->PageHost()->OpenPageClasses().empty());
        for (const QPointer<CPageBase>& page : pages)
            EXPECT_TRUE(page.isNull()) << "a page outlived its window";

        g_bConfigModified = false;
        g_ReadNotSaved = false;
        EXPECT_TRUE(frame->close());
        EXPECT_EQ(app.ExitInstance(0), 0);
        EXPECT_TRUE(launcher.programs.empty());
        EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join(" / ").toStdString();
    }
}

// The repeater run: with the repeater model every node of the device tree and
// the first channel's node open their pages (those registered) and close
// again, with no message.
TEST(ProgramSmokeTest, RepeaterNodesOpenTheirPagesAndCloseWithNoMessage)
{
    ProgramRunScope run;
    {
        ProgramFolder folder(RADIO_RESOURCES_DIR);
        ScriptedPrompts prompts;
        RecordingLauncher launcher;
        CPageRegistry::Instance().Clear();
        RegisterAllPages();
        g_pMachineData = nullptr;

        CVelkoApp app;
        app.SetLauncher(&launcher);
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(RepeaterPages(), nullptr);

        g_strRadioModel = u"ECX6585";
        g_nRadioKind = 2;
        g_dRadioMinRxFreq = 400;
        g_dRadioMaxRxFreq = 470;
        g_pRepeaterIni = ParseIniText(u"", u"");
        g_RepeaterData.FillDefaults();
        ASSERT_EQ(g_RepeaterData.GetChannelCount(), 1);
        g_pRepeaterIni->modified = 0;  // as a document just opened
        frame->RebuildTree();

        std::vector<QPointer<CPageBase>> pages;
        for (int node = 1; node <= kRepeaterNodeFirstChannel; ++node) {
            SCOPED_TRACE(node);
            RepeaterPages()->OnOpenNode(node, node == kRepeaterNodeFirstChannel ? 2 : 0);
            Settle();
            const char* pageClass = RepeaterPageClass(node);
            ASSERT_NE(pageClass, nullptr);
            if (CPageRegistry::Instance().IsRegistered(pageClass)) {
                CPageBase* page = RepeaterPages()->FindPage(node);
                ASSERT_NE(page, nullptr) << pageClass;
                ExpectTopicInBooks(page->HelpTopic(), {"RepeaterEn", "RepeaterCn"}, pageClass);
                pages.emplace_back(page);
            } else {
                EXPECT_EQ(RepeaterPages()->FindPage(node), nullptr) << pageClass;
            }
        }
        frame->CloseAllPages();
        Settle();
        EXPECT_EQ(RepeaterPages()->OpenPageCount(), 0);
        for (const QPointer<CPageBase>& page : pages)
            EXPECT_TRUE(page.isNull()) << "a repeater page outlived its window";

        g_bConfigModified = false;
        g_ReadNotSaved = false;
        EXPECT_TRUE(frame->close());
        EXPECT_EQ(app.ExitInstance(0), 0);
        EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join(" / ").toStdString();
    }
}

// Answers every modal dialog the program opens with the given function,
// from a timer, while the program waits in the dialog's own event loop.
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(QWidget*)> answer) : m_Answer(std::move(answer))
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && modal != m_Last) {
                m_Last = modal;
                ++m_Seen;
                m_Answer(modal);
            }
        });
        m_Timer.start(20);
    }
    int Seen() const { return m_Seen; }

private:
    std::function<void(QWidget*)> m_Answer;
    QTimer m_Timer;
    QPointer<QWidget> m_Last;
    int m_Seen = 0;
};

// A portable switched to the repeater model and then only used for Read,
// Write Data and the loader (none of them reaching a repeater) holds no edit:
// quitting asks nothing.
TEST(ProgramSmokeTest, ModelChangeToTheRepeaterWithoutAnEditLeavesNothingToSave)
{
    ProgramRunScope run;
    {
        ProgramFolder folder(RADIO_RESOURCES_DIR);
        ScriptedPrompts prompts;
        RecordingLauncher launcher;
        CPageRegistry::Instance().Clear();
        RegisterAllPages();
        g_pMachineData = nullptr;
        g_AppDir = folder.Wide();
        ASSERT_TRUE(CSettings::WriteIniString(u"radio_kind", u"default", u"0"));
        ASSERT_TRUE(CSettings::WriteIniString(u"radio_model", u"default", u"QV465"));

        CVelkoApp app;
        app.SetLauncher(&launcher);
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(g_strRadioModel, u"ECX6585");
        EXPECT_FALSE(g_bConfigModified);

        // The model dialog: the repeater kind, OK, and Yes to the change.
        prompts.AnswerMessage(PromptResult::Yes);
        {
            ModalDriver driver([](QWidget* modal) {
                auto* dialog = qobject_cast<CRadioModelDlg*>(modal);
                if (dialog == nullptr) {
                    modal->close();
                    return;
                }
                const int kind = dialog->KindList()->findData(2, kItemDataRole);
                dialog->KindList()->setCurrentIndex(kind);
                emit dialog->KindList()->activated(kind);
                dialog->findChild<QPushButton*>(QString::number(CRadioModelDlg::IDC_OK))->click();
            });
            ASSERT_TRUE(frame->OnCommand(DeviceCommandId::kSelectModel));
            EXPECT_EQ(driver.Seen(), 1);
        }
        Settle();
        ASSERT_EQ(g_strRadioModel, u"ECX6585");
        ASSERT_NE(g_pRepeaterIni, nullptr);
        const std::size_t afterModel = prompts.Questions().size();

        // Read (the repeater button, then the dialog closed), Write Data and
        // the loader (opened and closed): no repeater answers.
        {
            ModalDriver driver([](QWidget* modal) {
                if (auto* dialog = qobject_cast<CRWDlg*>(modal))
                    dialog->RepeaterButton()->click();
                QTimer::singleShot(50, modal, [modal] { modal->close(); });
            });
            ASSERT_TRUE(frame->OnCommand(DeviceCommandId::kReadRadio));
            Settle();
            ASSERT_TRUE(frame->OnCommand(DeviceCommandId::kWriteRadio));
            Settle();
            ASSERT_TRUE(frame->OnCommand(DeviceCommandId::kFirmwareDownload));
            Settle();
            EXPECT_EQ(driver.Seen(), 2);
        }
        for (std::size_t i = afterModel; i < prompts.Questions().size(); ++i)
            EXPECT_EQ(prompts.Questions()[i].message.buttons, PromptButtons::Ok)
                << prompts.Questions()[i].message.text.toStdString();
        EXPECT_FALSE(g_bConfigModified);

        const std::size_t beforeQuit = prompts.Questions().size();
        EXPECT_TRUE(frame->close());
        EXPECT_EQ(app.ExitInstance(0), 0);
        EXPECT_EQ(prompts.Questions().size(), beforeQuit) << prompts.MessageTexts().join(" / ").toStdString();
    }
}

// The language switch restarts the program with the file that was open:
// the settings it leaves name that file, and the next start opens it again.
// The repeater's pages only visited leave nothing to save, so the switch
// asks no more than its own question. A radio file and a repeater configuration opened after
// a radio of region 4 (whose sub-type the selection keeps) are both kept.
TEST(ProgramSmokeTest, LanguageSwitchComesBackWithTheFileThatWasOpen)
{
    ProgramRunScope run;
    struct Case
    {
        const char* name;
        bool repeater;
    };
    for (const Case& c : {Case{"radio", false}, Case{"repeater", true}}) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder(RADIO_RESOURCES_DIR);
        CPageRegistry::Instance().Clear();
        RegisterAllPages();
        g_AppDir = folder.Wide();
        std::u16string path;
        if (c.repeater) {
            // A repeater configuration as the program writes it: the
            // defaults of the 400-470 MHz band, sub-type 20.
            path = (folder.Path() / "site.ini").u16string();
            g_strRadioModel = u"ECX6585";
            g_nRadioKind = 2;
            g_nSignalRegion = 20;
            g_nRadioFreqNo = 1;
            g_dRadioMinRxFreq = 400;
            g_dRadioMaxRxFreq = 470;
            g_pRepeaterIni = ParseIniText(path, u"");
            g_RepeaterData.FillDefaults();
            SaveRepeaterModelInfo();
            ASSERT_TRUE(SaveIniFile(g_pRepeaterIni));
            FreeRepeaterDocument();
            g_pRepeaterIni = nullptr;
            // Last used with a radio of region 4: the repeater keeps that
            // sub-type in the selection.
            ASSERT_TRUE(CSettings::WriteIniString(u"radio_kind", u"default", u"0"));
            ASSERT_TRUE(CSettings::WriteIniString(u"radio_model", u"default", u"QV465"));
            ASSERT_TRUE(CSettings::WriteIniString(u"radio_SubType", u"default", u"4"));
        } else {
            path = (folder.Path() / "radio.dat").u16string();
            g_strRadioModel = u"QV465";
            g_nRadioKind = 0;
            g_byRadioSubType = 4;
            g_nSignalRegion = 4;
            g_nRadioFreqNo = 1;
            g_dRadioMinRxFreq = 400;
            g_dRadioMaxRxFreq = 470;
            CMachineData data;
            data.SetDefaults();
            ASSERT_TRUE(data.SaveFile(path));
            ASSERT_TRUE(CSettings::WriteIniString(u"radio_kind", u"default", u"0"));
            ASSERT_TRUE(CSettings::WriteIniString(u"radio_model", u"default", u"QV465"));
            ASSERT_TRUE(CSettings::WriteIniString(u"radio_SubType", u"default", u"4"));
        }
        ASSERT_TRUE(CSettings::WriteIniString(u"file_path", u"file", path));
        ASSERT_TRUE(CSettings::WriteIniString(u"language", u"language", u"english"));

        RecordingLauncher launcher;
        {
            ScriptedPrompts prompts;
            g_pMachineData = nullptr;
            CVelkoApp app;
            app.SetLauncher(&launcher);
            ASSERT_TRUE(app.InitInstance());
            CMainFrame* frame = app.MainFrame();
            ASSERT_EQ(g_CurrentFilePath, path);
            // Every page of the repeater visited without an edit.
            if (c.repeater) {
                ASSERT_NE(RepeaterPages(), nullptr);
                for (int node = 1; node <= kRepeaterNodeFirstChannel; ++node) {
                    RepeaterPages()->OnOpenNode(node, node == kRepeaterNodeFirstChannel ? 2 : 0);
                    Settle();
                }
            }
            prompts.AnswerMessage(PromptResult::Yes);
            EXPECT_TRUE(frame->OnCommand(DeviceCommandId::kLanguageChinese));
            Settle();
            EXPECT_EQ(prompts.MessageTexts(), QStringList{QString::fromStdU16String(
                                                  CLangText::GetLangString(TextId::LanguageRestartConfirm))});
            EXPECT_EQ(prompts.Pending(), 0);
            EXPECT_EQ(g_RestartRequested, 1);
            app.ExitInstance(0);
            EXPECT_EQ(launcher.programs.size(), 1u);
            g_RestartRequested = 0;
        }
        Settle();
        if (c.repeater) {
            FreeRepeaterDocument();
            g_pRepeaterIni = nullptr;
        }

        // The next start: Chinese, with the same file open.
        {
            ScriptedPrompts prompts;
            g_pMachineData = nullptr;
            CVelkoApp app;
            app.SetLauncher(&launcher);
            ASSERT_TRUE(app.InitInstance());
            EXPECT_EQ(g_LangOffset, kLangOffsetChinese);
            EXPECT_EQ(g_CurrentFilePath, path);
            EXPECT_EQ(g_strRadioModel, c.repeater ? u"ECX6585" : u"QV465");
            EXPECT_TRUE(CMainFrame::FilePaneText().contains(
                QString::fromStdU16String(std::filesystem::path(path).filename().u16string())));
            g_bConfigModified = false;
            g_ReadNotSaved = false;
            EXPECT_TRUE(app.MainFrame()->close());
            app.ExitInstance(0);
            EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join(" / ").toStdString();
        }
        Settle();
        FreeRepeaterDocument();
        CPageRegistry::Instance().Clear();
    }
    g_LangOffset = kLangOffsetEnglish;
}

// Every dialog names a help topic (its class's), and the topic has its page
// in both languages; the dialogs the repeater uses too have them in the
// repeater's books. The pages' own topics are checked where they open, above.
TEST(ProgramHelpTopics, EveryDialogHasItsTopicPageInBothLanguages)
{
    ConfigGlobalsGuard globals;
    g_LangOffset = kLangOffsetEnglish;
    struct Dialog
    {
        const QMetaObject* meta;
        bool repeater;
    };
    const Dialog dialogs[] = {
        {&CRWDlg::staticMetaObject, true},         {&CPasInputDlg::staticMetaObject, false},
        {&CRadioModelDlg::staticMetaObject, true}, {&CFileLoadDlg::staticMetaObject, true},
        {&CCommProgress::staticMetaObject, true},  {&CMulProgramDlg::staticMetaObject, false},
        {&CCVBTDlg::staticMetaObject, false},      {&CMsgDlg::staticMetaObject, true},
        {&CSaveAssistDlg::staticMetaObject, true}, {&CAboutDlg::staticMetaObject, true},
        {&CAnaChanEditDlg::staticMetaObject, false}, {&CDigiChanEditDlg::staticMetaObject, false},
        {&CTrainAnaChanEditDlg::staticMetaObject, false}, {&CMainFrame::staticMetaObject, true},
    };
    ProgramFolder folder(RADIO_RESOURCES_DIR);
    const std::u16string savedDir = g_AppDir;
    g_AppDir = folder.Wide();
    for (const Dialog& dialog : dialogs) {
        const std::string name = dialog.meta->className();
        const std::u16string topic = HelpTopicOfClass(name);
        if (dialog.repeater)
            ExpectTopicInBooks(topic, {"HelpEn", "HelpCn", "RepeaterEn", "RepeaterCn"}, name);
        else
            ExpectTopicInBooks(topic, {"HelpEn", "HelpCn"}, name);
    }
    // The dialogs' help buttons open these same class topics; the table of
    // every class's topic is in PageCatalogTest.
    g_AppDir = savedDir;
}

} // namespace
