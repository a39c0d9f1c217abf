#include "pages/general/GeneralPages.h"

#include "pages/channels/ChannelUpkeep.h"
#include "pages/general/KeySetButtonFrm.h"
#include "pages/general/KeyTargetPage.h"
#include "pages/general/MonitorEmbedFrm.h"
#include "shell/PageRegistry.h"

void RegisterGeneralPages()
{
    CPageRegistry& registry = CPageRegistry::Instance();
    registry.Register("CKeySetButtonFrm", [] { return new CKeySetButtonFrm; });
    registry.Register("CKeySetButtonMobileFrm", [] { return new CKeySetButtonMobileFrm; });
    registry.Register(ChannelUpkeep::kCallKeyPage, [] { return new CKeySetCallKeyFrm; });
    registry.Register(ChannelUpkeep::kShortcutKeyPage, [] { return new CKeySetShortCutFrm; });
    registry.Register("CMonitorChannelFrm", [] { return new CMonitorChannelFrm; });
    registry.Register("CEmbedMsgFrm", [] { return new CEmbedMsgFrm; });

    // The contact, quick text, status message and signalling pages reach the
    // open key pages through these.
    for (const char* page : {ChannelUpkeep::kCallKeyPage, ChannelUpkeep::kShortcutKeyPage}) {
        ChannelUpkeep::RegisterOperation(page, ChannelUpkeep::kRefreshTargetLists, [](CPageBase* p) {
            if (auto* keys = dynamic_cast<CKeyTargetPage*>(p))
                keys->RefreshTargetLists();
        });
        ChannelUpkeep::RegisterOperation(page, ChannelUpkeep::kUpdateMessagePreviews, [](CPageBase* p) {
            if (auto* keys = dynamic_cast<CKeyTargetPage*>(p))
                keys->UpdateMessagePreviews();
        });
    }
}
