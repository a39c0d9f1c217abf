#include "pages/general/GeneralPages.h"

#include "pages/general/GenKeyLockFrm.h"
#include "pages/general/GenLoneWorkFrm.h"
#include "pages/general/GenSaveFrm.h"
#include "pages/general/GenTemperatureProtectionFrm.h"
#include "pages/general/GenVibrateFrm.h"
#include "pages/general/GenVoxFrm.h"
#include "pages/general/IPConfigFrm.h"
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
}
