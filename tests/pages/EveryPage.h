#pragma once
// Every registered page opened once as a user meets it, on the
// configurations that together offer them all (four models, the regional
// network marker, the PDT protocol, the 5-tone signalling set) and the
// repeater's pages, for the tests that check what every page shows or does.
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "model/MachineData.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "repeater/RepeaterData.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/ModalCloser.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace every_page {

using PageCheck = std::function<void(const std::string& name, CPageBase& page)>;

inline void CheckPage(const std::string& name, CPageBase* page, const PageCheck& check, std::set<std::string>& done)
{
    if (page == nullptr) {
        ADD_FAILURE() << name << ": the factory made no page";
        return;
    }
    done.insert(name);
    g_bConfigModified = false;
    page->InitialUpdate();
    page->show();
    QApplication::setActiveWindow(page);
    QCoreApplication::processEvents();
    check(name, *page);
    page->PageClosing();
}

// Every page the page commands open on the configuration in use, each class
// once over all calls (done names the classes already checked).
inline void CheckCommandPages(const PageCheck& check, std::set<std::string>& done)
{
    std::set<std::string> seen;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable()) {
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(row.commandId);
        if (!open.factory || done.count(open.slotKey) || !seen.insert(open.slotKey).second)
            continue;
        std::unique_ptr<CPageBase> page(open.factory());
        CheckPage(open.slotKey, page.get(), check, done);
    }
}

// Every repeater page of the device tree; the channel page once per channel
// type (digital, analog, mixed), which lays it out differently. The
// repeater's defaults, then fill where given.
inline void CheckRepeaterPages(const PageCheck& check, std::set<std::string>& done,
                               const std::function<void()>& fill = {})
{
    INI_DOCUMENT_DATA* const savedIni = g_pRepeaterIni;
    g_pRepeaterIni = ParseIniText(u"", u"");
    g_RepeaterData.FillDefaults();
    if (fill)
        fill();
    for (int node = 1; node <= kRepeaterNodeFirstChannel; ++node) {
        const char* pageClass = RepeaterPageClass(node);
        if (pageClass == nullptr || !CPageRegistry::Instance().IsRegistered(pageClass) || done.count(pageClass))
            continue;
        const std::string name = pageClass;
        const bool channelPage = node >= kRepeaterNodeFirstChannel;
        for (int type : channelPage ? std::vector<int>{1, 2, 3} : std::vector<int>{0}) {
            std::unique_ptr<CPageBase> page(CPageRegistry::Instance().FactoryFor(name)());
            auto* repeaterPage = dynamic_cast<IRepeaterPage*>(page.get());
            if (repeaterPage == nullptr) {
                ADD_FAILURE() << name << ": the factory made no repeater page";
                break;
            }
            if (channelPage)
                repeaterPage->SetRepeaterChannel(0, type);
            CheckPage(type == 0 ? name : name + " type " + std::to_string(type), page.get(), check, done);
        }
        done.insert(name);
    }
    FreeRepeaterDocument();
    g_pRepeaterIni = savedIni;
}

class EveryPageTest : public ::testing::Test
{
protected:
    // folder: the name of the program folder the test makes.
    explicit EveryPageTest(const char* folder) : language(folder) {}

    ConfigGlobalsGuard globals;
    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    AllPagesScope registry;

    // Run on each configuration after its defaults (a test that wants
    // records in the lists fills them).
    std::function<void(CMachineData&)> fill;
    // Run on the repeater's document after its defaults.
    std::function<void()> repeaterFill;

    void Configure(const char16_t* model, int region = 4, int protocol = -1)
    {
        g_strRadioModel = model;
        g_nSignalRegion = region;
        data = std::make_unique<CMachineData>();
        data->SetDefaults();
        if (fill)
            fill(*data);
        if (protocol >= 0)
            data->m_DigitalSignalling.digitalProtocol = static_cast<std::uint8_t>(protocol);
        g_pMachineData = data.get();
    }

    // Runs check over every registered page class, each once, on the
    // configurations that together offer them all (as the page suite's
    // shared checks do), and over the repeater's pages. With
    // onEachConfiguration, a page is checked on every configuration that
    // offers it (its lists follow the model and the signalling set).
    void ForEveryPage(const PageCheck& check, bool onEachConfiguration = false)
    {
        ModalCloser closer;
        std::set<std::string> all;
        std::set<std::string> done;
        auto next = [&] {
            all.insert(done.begin(), done.end());
            if (onEachConfiguration)
                done.clear();
        };
        for (const char16_t* model : {u"QV005", u"QL625", u"QV445", u"QV465"}) {
            SCOPED_TRACE(QString::fromUtf16(model).toStdString());
            Configure(model);
            CheckCommandPages(check, done);
            next();
        }
        {
            SCOPED_TRACE("regional network marker");
            const std::filesystem::path marker(AppFilePath(u"Pellavor.txt"));
            std::ofstream(marker) << "1";
            Configure(u"QV465");
            CheckCommandPages(check, done);
            next();
            std::error_code ec;
            std::filesystem::remove(marker, ec);
        }
        {
            SCOPED_TRACE("PDT protocol");
            Configure(u"QV465", 4, 1);
            CheckCommandPages(check, done);
            next();
        }
        {
            SCOPED_TRACE("5-tone signalling set");
            Configure(u"QV465", 2);
            CheckCommandPages(check, done);
            next();
        }
        Configure(u"QV005");
        CheckRepeaterPages(check, done, repeaterFill);
        next();
        for (const std::string& name : CPageRegistry::Instance().RegisteredClasses())
            EXPECT_TRUE(all.count(name)) << name << " was never checked";
    }
};

} // namespace every_page
