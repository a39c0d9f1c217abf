#include "pages/channels/ChannelPages.h"

#include "pages/channels/AnaChanInfoFrm.h"
#include "pages/channels/ChannelUpkeep.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/channels/LdPriCallFrm.h"
#include "pages/channels/PhoneSystemFrm.h"
#include "pages/channels/RoamListFrm.h"
#include "pages/channels/ScanListFrm.h"
#include "pages/channels/ZoneSettingFrm.h"
#include "shell/PageRegistry.h"

namespace {

// The reload of a page class: its operation on the open page.
template <typename Page, void (Page::*Reload)()>
void Reloads(std::string_view pageClass)
{
    ChannelUpkeep::RegisterReload(pageClass, [](CPageBase* page) {
        if (auto* p = dynamic_cast<Page*>(page))
            (p->*Reload)();
    });
}

} // namespace

void RegisterChannelPageReloads()
{
    Reloads<CDigiChanInfoFrm, &CDigiChanInfoFrm::RefreshGrid>(ChannelUpkeep::kDigitalListPage);
}

void RegisterChannelPages()
{
    CPageRegistry::Instance().Register("CAnaChanInfoFrm", [] { return new CAnaChanInfoFrm; });
    CPageRegistry::Instance().Register("CDigiChanInfoFrm", [] { return new CDigiChanInfoFrm; });
    CPageRegistry::Instance().Register("CPhoneSystemFrm", [] { return new CPhoneSystemFrm; });
    CPageRegistry::Instance().Register("CZoneSettingFrm", [] { return new CZoneSettingFrm; });
    CPageRegistry::Instance().Register("CScanListFrm", [] { return new CScanListFrm; });
    CPageRegistry::Instance().Register("CRoamListFrm", [] { return new CRoamListFrm; });
    CPageRegistry::Instance().Register("CLdPriCallFrm", [] { return new CLdPriCallFrm; });
    RegisterChannelPageReloads();
}
