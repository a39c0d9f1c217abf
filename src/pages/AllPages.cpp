#include "pages/AllPages.h"

#include "pages/channels/ChannelPages.h"
#include "pages/contacts/ContactPages.h"
#include "pages/general/GeneralPages.h"
#include "pages/info/InfoPages.h"
#include "pages/menus/MenuPages.h"
#include "pages/pdt/PdtPages.h"
#include "pages/repeater/RepeaterPageLib.h"
#include "pages/signalling/SignallingPages.h"
#include "tuning/TuningPages.h"
#include "loader/LoaderPages.h"
#include "pages/messages/MessagePages.h"

void RegisterAllPages()
{
    RegisterInfoPages();
    RegisterChannelPages();
    RegisterTuningPages();
    RegisterSignallingPages();
    RegisterMenuPages();
    RegisterRepeaterPages();
    RegisterGeneralPages();
    RegisterContactPages();
    RegisterLoaderPages();
    RegisterPdtPages();
    RegisterMessagePages();
}
