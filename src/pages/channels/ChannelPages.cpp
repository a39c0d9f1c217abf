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
    Reloads<CAnaChanInfoFrm, &CAnaChanInfoFrm::LoadGrid>(ChannelUpkeep::kAnalogListPage);
    Reloads<CDigiChanInfoFrm, &CDigiChanInfoFrm::RefreshGrid>(ChannelUpkeep::kDigitalListPage);
    Reloads<CZoneSettingFrm, &CZoneSettingFrm::Refresh>(ChannelUpkeep::kZonePage);
    Reloads<CScanListFrm, &CScanListFrm::Refresh>(ChannelUpkeep::kScanListPage);
    Reloads<CRoamListFrm, &CRoamListFrm::Refresh>(ChannelUpkeep::kRoamListPage);
    Reloads<CLdPriCallFrm, &CLdPriCallFrm::Refresh>(ChannelUpkeep::kLeaderPriorityPage);
}

void RegisterChannelPages()
{
    CPageRegistry::Instance().Register("CAnaChanInfoFrm", [] { return new CAnaChanInfoFrm; });
    CPageRegistry::Instance().Register("CDigiChanInfoFrm", [] { return new CDigiChanInfoFrm; });
    CPageRegistry::Instance().Register("CPhoneSystemFrm", [] { return new CPhoneSystemFrm; });
    CPageRegistry::Instance().Register(ChannelUpkeep::kZonePage, [] { return new CZoneSettingFrm; });
    CPageRegistry::Instance().Register(ChannelUpkeep::kScanListPage, [] { return new CScanListFrm; });
    CPageRegistry::Instance().Register(ChannelUpkeep::kRoamListPage, [] { return new CRoamListFrm; });
    CPageRegistry::Instance().Register(ChannelUpkeep::kLeaderPriorityPage, [] { return new CLdPriCallFrm; });
    RegisterChannelPageReloads();
}
