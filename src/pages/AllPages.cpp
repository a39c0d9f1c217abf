#include "pages/AllPages.h"

#include "pages/channels/ChannelPages.h"
#include "pages/info/InfoPages.h"
#include "pages/repeater/RepeaterPageLib.h"

void RegisterAllPages()
{
    RegisterInfoPages();
    RegisterChannelPages();
    RegisterRepeaterPages();
}
