#include "pages/repeater/RepeaterPageLib.h"

#include "pages/repeater/FanCtrl.h"
#include "pages/repeater/RepeaterChnFrq.h"
#include "pages/repeater/RepeaterChnInfo.h"
#include "shell/PageRegistry.h"

void RegisterRepeaterPages()
{
    CPageRegistry::Instance().Register("CRepeaterChnInfo", [] { return new CRepeaterChnInfo; });
    CPageRegistry::Instance().Register("CChnFrq", [] { return new CChnFrq; });
    CPageRegistry::Instance().Register("CFanCtrl", [] { return new CFanCtrl; });
}
