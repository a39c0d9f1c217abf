// The whole program under the offscreen platform: start in a program folder
// of its own, run every page command of the command table, close every page
// and shut down, with no page left behind.
#include "common/Globals.h"
#include "model/MachineData.h"
#include "pages/AllPages.h"
#include "shell/MainFrame.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "shell/VelkoApp.h"
#include "support/ModelSupport.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <algorithm>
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

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TEST(ProgramSmokeTest, EveryPageCommandOpensItsPageAndShutDownLeavesNone)
{
    ConfigGlobalsGuard globals;
    const std::u16string savedDir = g_AppDir;
    CMachineData* const savedData = g_pMachineData;
    const std::u16string savedPath = g_CurrentFilePath;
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
                pages.emplace_back(page);
                opened.insert(pageClass);
            } else {
                EXPECT_FALSE(frame->PageHost()->IsPageOpen(pageClass)) << pageClass;
            }
        }
        // Every registered page class that the command table names was opened.
        for (const std::string& name : CPageRegistry::Instance().RegisteredClasses()) {
            const auto all = AllPageClassNames();
            if (std::find(all.begin(), all.end(), name) != all.end())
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
    CPageRegistry::Instance().Clear();
    g_AppDir = savedDir;
    g_pMachineData = savedData;
    g_CurrentFilePath = savedPath;
}

} // namespace
