#include "pages/channels/ChannelPages.h"

#include "pages/channels/AnaChanInfoFrm.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/channels/PhoneSystemFrm.h"
#include "shell/PageRegistry.h"

void RegisterChannelPages()
{
    CPageRegistry::Instance().Register("CAnaChanInfoFrm", [] { return new CAnaChanInfoFrm; });
    CPageRegistry::Instance().Register("CDigiChanInfoFrm", [] { return new CDigiChanInfoFrm; });
    CPageRegistry::Instance().Register("CPhoneSystemFrm", [] { return new CPhoneSystemFrm; });
}
