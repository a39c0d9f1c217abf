#include "pages/repeater/RepeaterPageLib.h"

#include "pages/repeater/CommonSet.h"
#include "pages/repeater/FanCtrl.h"
#include "pages/repeater/NetSet.h"
#include "pages/repeater/RepeaterChnFrq.h"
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
}
