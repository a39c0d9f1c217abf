#include "pages/AllPages.h"

#include "pages/channels/ChannelPages.h"
#include "shell/ShellPages.h"

void RegisterAllPages()
{
    RegisterShellPages();
    RegisterChannelPages();
}
