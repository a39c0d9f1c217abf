#include "pages/AllPages.h"

#include "pages/channels/ChannelPages.h"
#include "pages/info/InfoPages.h"
#include "tuning/TuningPages.h"

void RegisterAllPages()
{
    RegisterInfoPages();
    RegisterChannelPages();
    RegisterTuningPages();
}
