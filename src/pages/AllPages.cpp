#include "pages/AllPages.h"

#include "pages/channels/ChannelPages.h"
#include "pages/info/InfoPages.h"
#include "pages/signalling/SignallingPages.h"

void RegisterAllPages()
{
    RegisterInfoPages();
    RegisterChannelPages();
    RegisterSignallingPages();
}
