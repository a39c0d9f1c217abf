#include "pages/repeater/RepeaterPageLib.h"

#include "pages/repeater/CommonSet.h"
#include "pages/repeater/FanCtrl.h"
#include "pages/repeater/NetSet.h"
#include "pages/repeater/AccySetting.h"
#include "pages/repeater/DialPlan.h"
#include "pages/repeater/RepeaterToneFrm.h"
#include "pages/repeater/RepeaterEncryptFrm.h"
#include "shell/FileCommands.h"
#include "pages/repeater/ChnFrq.h"
#include "pages/repeater/RepeaterChnInfo.h"
#include "pages/repeater/RepeaterInfo.h"
#include "shell/PageRegistry.h"

void RegisterRepeaterPages()
{
    CPageRegistry::Instance().Register("CRepeaterChnInfo", [] { return new CRepeaterChnInfo; });
    CPageRegistry::Instance().Register("CChnFrq", [] { return new CChnFrq; });
    CPageRegistry::Instance().Register("CFanCtrl", [] { return new CFanCtrl; });
    CPageRegistry::Instance().Register("CCommonSet", [] { return new CCommonSet; });
    CPageRegistry::Instance().Register("CRepeaterInfo", [] { return new CRepeaterInfo; });
    CPageRegistry::Instance().Register("CNetSet", [] { return new CNetSet; });
    CPageRegistry::Instance().Register("CAccySetting", [] { return new CAccySetting; });
    CPageRegistry::Instance().Register("CDialPlan", [] { return new CDialPlan; });
    CPageRegistry::Instance().Register("CRepeaterToneFrm", [] { return new CRepeaterToneFrm; });
    CPageRegistry::Instance().Register("CRepeaterEncryptFrm", [] { return new CRepeaterEncryptFrm; });
    // Before a save the open tone page stores the group it shows.
    FileCommandHooks().commitRepeaterTone = [](CMainFrame&) { CommitOpenRepeaterTonePage(); };
}
