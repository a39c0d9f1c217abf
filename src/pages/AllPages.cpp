#include "pages/AllPages.h"

#include "pages/channels/ChannelPages.h"
#include "pages/info/InfoPages.h"
#include "pages/general/GeneralPages.h"

void RegisterAllPages()
{
    RegisterInfoPages();
    RegisterChannelPages();
    RegisterGeneralPages();
}
