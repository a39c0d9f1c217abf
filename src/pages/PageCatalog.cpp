#include "pages/PageCatalog.h"

#include "pages/channels/ChannelPages.h"
#include "pages/contacts/ContactPages.h"
#include "pages/general/GeneralPages.h"
#include "pages/info/InfoPages.h"
#include "pages/menus/MenuPages.h"
#include "pages/messages/MessagePages.h"
#include "pages/pdt/PdtPages.h"
#include "pages/repeater/RepeaterPageLib.h"
#include "pages/signalling/SignallingPages.h"
#include "tuning/TuningPages.h"
#include "loader/LoaderPages.h"

std::span<const PAGE_LIBRARY* const> PageLibraries()
{
    static constexpr const PAGE_LIBRARY* kLibraries[] = {
        &kInfoPageLibrary,    &kChannelPageLibrary, &kTuningPageLibrary,  &kSignallingPageLibrary,
        &kMenuPageLibrary,    &kRepeaterPageLibrary, &kGeneralPageLibrary, &kContactPageLibrary,
        &kLoaderPageLibrary,  &kPdtPageLibrary,     &kMessagePageLibrary,
    };
    return kLibraries;
}

std::vector<PAGE_DESCRIPTOR> PageCatalog()
{
    std::vector<PAGE_DESCRIPTOR> rows;
    for (const PAGE_LIBRARY* library : PageLibraries())
        rows.insert(rows.end(), library->rows.begin(), library->rows.end());
    return rows;
}
