#include "pages/general/GeneralPages.h"

#include "pages/channels/ChannelUpkeep.h"
#include "pages/general/GenAudioFrm.h"
#include "pages/general/GenChanFrm.h"
#include "pages/general/GenKeyLockFrm.h"
#include "pages/general/GenLcdFrm.h"
#include "pages/general/GenMicFrm.h"
#include "pages/general/GenTimeFrm.h"
#include "pages/general/GpsFrm.h"
#include "pages/general/GenLanguageFrm.h"
#include "pages/general/GenMiscellaneousFrm.h"
#include "pages/general/GenPasswordFrm.h"
#include "pages/general/GenLoneWorkFrm.h"
#include "pages/general/GenSaveFrm.h"
#include "pages/general/GenTemperatureProtectionFrm.h"
#include "pages/general/GenVibrateFrm.h"
#include "pages/general/GenVoxFrm.h"
#include "pages/general/IPConfigFrm.h"
#include "pages/general/KeySetButtonFrm.h"
#include "pages/general/KeyTargetPage.h"
#include "pages/general/MonitorEmbedFrm.h"
#include "shell/PageRegistry.h"

void RegisterGeneralPages()
{
    CPageRegistry& registry = CPageRegistry::Instance();
    registry.Register("CGenSaveFrm", [] { return new CGenSaveFrm; });
    registry.Register("CGenVibrateFrm", [] { return new CGenVibrateFrm; });
    registry.Register("CGenVoxFrm", [] { return new CGenVoxFrm; });
    registry.Register("CGenTemperatureProtectionFrm", [] { return new CGenTemperatureProtectionFrm; });
    registry.Register("CGenLoneWorkFrm", [] { return new CGenLoneWorkFrm; });
    registry.Register("CGenKeyLockFrm", [] { return new CGenKeyLockFrm; });
    registry.Register("CIPConfigFrm", [] { return new CIPConfigFrm; });
    registry.Register("CGenAudioFrm", [] { return new CGenAudioFrm; });
    registry.Register("CGenChanFrm", [] { return new CGenChanFrm; });
    registry.Register("CGenLcdFrm", [] { return new CGenLcdFrm; });
    registry.Register("CGenMicFrm", [] { return new CGenMicFrm; });
    registry.Register("CGenTimeFrm", [] { return new CGenTimeFrm; });
    registry.Register("CGpsFrm", [] { return new CGpsFrm; });
    registry.Register("CKeySetButtonFrm", [] { return new CKeySetButtonFrm; });
    registry.Register("CKeySetButtonMobileFrm", [] { return new CKeySetButtonMobileFrm; });
    registry.Register(ChannelUpkeep::kCallKeyPage, [] { return new CKeySetCallKeyFrm; });
    registry.Register(ChannelUpkeep::kShortcutKeyPage, [] { return new CKeySetShortCutFrm; });
    registry.Register("CMonitorChannelFrm", [] { return new CMonitorChannelFrm; });
    registry.Register("CEmbedMsgFrm", [] { return new CEmbedMsgFrm; });
    registry.Register("CGenLanguageFrm", [] { return new CGenLanguageFrm; });
    registry.Register(ChannelUpkeep::kMiscellaneousPage, [] { return new CGenMiscellaneousFrm; });
    registry.Register("CGenPasswordFrm", [] { return new CGenPasswordFrm; });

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
    // The contact and status message pages refill the miscellaneous page's lists.
    ChannelUpkeep::RegisterOperation(ChannelUpkeep::kMiscellaneousPage, ChannelUpkeep::kRefillContactCombos,
                                     [](CPageBase* p) {
                                         if (auto* misc = dynamic_cast<CGenMiscellaneousFrm*>(p))
                                             misc->RefillContactCombos();
                                     });
}
