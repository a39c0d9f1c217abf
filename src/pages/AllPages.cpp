#include "pages/AllPages.h"

#include "pages/channels/ChannelPages.h"
#include "pages/general/GeneralPages.h"
#include "pages/info/InfoPages.h"

void RegisterAllPages()
{
    RegisterInfoPages();
    RegisterChannelPages();
    RegisterGeneralPages();
}
