#include "pages/channels/ChannelPages.h"

#include "shell/PageRegistry.h"

void RegisterChannelPages()
{
}
