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

std::vector<PAGE_DESCRIPTOR> PageCatalog()
{
    std::vector<PAGE_DESCRIPTOR> rows;
    for (std::span<const PAGE_DESCRIPTOR> library :
         {InfoPageRows(), ChannelPageRows(), TuningPageRows(), SignallingPageRows(), MenuPageRows(),
          RepeaterPageRows(), GeneralPageRows(), ContactPageRows(), PdtPageRows(), MessagePageRows()})
        rows.insert(rows.end(), library.begin(), library.end());
    return rows;
}
