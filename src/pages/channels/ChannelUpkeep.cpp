/*
 * Keeps a two-level map, page class to operation name to function, and runs an entry on the open
 * page of that class. Registering fills the map, and running looks up the operation first and the
 * page second, so a miss in either returns false with nothing called. Closing needs no
 * registration, only the page finder.
 */
#include "pages/channels/ChannelUpkeep.h"

#include <map>

#include "common/Globals.h"
#include "shell/MainFrame.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageHost.h"

namespace ChannelUpkeep {

namespace {

// The named operations of each page class.
using OperationMap = std::map<std::string, PageReload, std::less<>>;
std::map<std::string, OperationMap, std::less<>>& Operations()
{
    // Built on the first call, so a registration made during another source's static
    // initialization finds a live map.
    static std::map<std::string, OperationMap, std::less<>> operations;
    return operations;
}

PageFinder& Finder()
{
    static PageFinder finder;
    return finder;
}

CPageBase* FindOpenPage(std::string_view pageClass)
{
    // An installed finder replaces the page host entirely: its null answer means not open, with no
    // second lookup.
    if (Finder())
        return Finder()(pageClass);
    if (g_pMainFrame == nullptr || g_pMainFrame->PageHost() == nullptr)
        return nullptr;
    return g_pMainFrame->PageHost()->FindPage(pageClass);
}

} // namespace

void RegisterReload(std::string_view pageClass, PageReload reload)
{
    RegisterOperation(pageClass, kReloadOperation, std::move(reload));
}

void RegisterOperation(std::string_view pageClass, std::string_view name, PageReload operation)
{
    if (operation) {
        Operations()[std::string(pageClass)][std::string(name)] = std::move(operation);
        return;
    }
    const auto page = Operations().find(pageClass);
    if (page == Operations().end())
        return;
    if (auto it = page->second.find(name); it != page->second.end())
        page->second.erase(it);
    // Drops a class along with its last operation, so removals leave no empty inner maps.
    if (page->second.empty())
        Operations().erase(page);
}

PageFinder SetPageFinder(PageFinder finder)
{
    PageFinder previous = std::move(Finder());
    Finder() = std::move(finder);
    return previous;
}

void ReloadIfOpen(std::string_view pageClass)
{
    RunIfOpen(pageClass, kReloadOperation);
}

bool RunIfOpen(std::string_view pageClass, std::string_view name)
{
    const auto page = Operations().find(pageClass);
    if (page == Operations().end())
        return false;
    const auto it = page->second.find(name);
    if (it == page->second.end() || !it->second)
        return false;
    CPageBase* open = FindOpenPage(pageClass);
    if (open == nullptr)
        return false;
    it->second(open);
    return true;
}

bool CloseIfOpen(std::string_view pageClass)
{
    CPageBase* page = FindOpenPage(pageClass);
    if (page == nullptr)
        return false;
    page->CloseParentFrame();
    return true;
}

bool ClosePageIfOpen(unsigned pageCommand)
{
    const PAGE_COMMAND_DATA* row = FindPageCommand(pageCommand);
    if (row == nullptr)
        return false;
    bool closed = CloseIfOpen(row->pageClass);
    // The call stands left of || so that it runs even when the first class was closed; with closed
    // first, true would skip the variant page.
    if (row->variantClass != nullptr)
        closed = CloseIfOpen(row->variantClass) || closed;
    return closed;
}

} // namespace ChannelUpkeep
