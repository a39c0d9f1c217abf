/*
 * Leads from a page command to its open page: the command's row names two classes, and FindClass
 * looks each up through the installed finder or, without one, the main frame's page host.
 */
#include "shell/OpenPages.h"

#include "common/Globals.h"
#include "shell/MainFrame.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageHost.h"

namespace OpenPages {

namespace {

PageFinder& Finder()
{
    static PageFinder finder;
    return finder;
}

CPageBase* FindClass(const char* pageClass)
{
    // Null must stop here, as the finder's string_view cannot be built from it.
    if (pageClass == nullptr)
        return nullptr;
    if (Finder())
        return Finder()(pageClass);
    if (g_pMainFrame == nullptr || g_pMainFrame->PageHost() == nullptr)
        return nullptr;
    return g_pMainFrame->PageHost()->FindPage(pageClass);
}

} // namespace

PageFinder SetPageFinder(PageFinder finder)
{
    PageFinder previous = std::move(Finder());
    Finder() = std::move(finder);
    return previous;
}

CPageBase* Find(unsigned pageCommand)
{
    const PAGE_COMMAND_DATA* row = FindPageCommand(pageCommand);
    if (row == nullptr)
        return nullptr;
    // With both classes open, pageClass wins.
    if (CPageBase* page = FindClass(row->pageClass))
        return page;
    return FindClass(row->variantClass);
}

bool CloseIfOpen(unsigned pageCommand)
{
    const PAGE_COMMAND_DATA* row = FindPageCommand(pageCommand);
    if (row == nullptr)
        return false;
    bool closed = false;
    for (const char* pageClass : {row->pageClass, row->variantClass})
        if (CPageBase* page = FindClass(pageClass)) {
            // The result tells that a page was found and asked to close, whatever its window then
            // did.
            page->CloseParentFrame();
            closed = true;
        }
    return closed;
}

} // namespace OpenPages
