#include "pages/AllPages.h"

#include "pages/channels/ChannelPages.h"
#include "pages/info/InfoPages.h"

void RegisterAllPages()
{
    RegisterInfoPages();
    RegisterChannelPages();
}
