/*
 * Hands each library that PageLibraries() lists to the one page registry.
 */
#include "pages/AllPages.h"

#include "pages/PageCatalog.h"

void RegisterAllPages()
{
    for (const PAGE_LIBRARY* library : PageLibraries())
        CPageRegistry::Instance().Register(*library);
}
