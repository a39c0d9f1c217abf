#include "pages/AllPages.h"

#include "pages/channels/ChannelPages.h"
#include "pages/info/InfoPages.h"
#include "pages/menus/MenuPages.h"

void RegisterAllPages()
{
    RegisterInfoPages();
    RegisterChannelPages();
    RegisterMenuPages();
}
