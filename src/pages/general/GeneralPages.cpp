#include "pages/general/GeneralPages.h"

#include "pages/general/KeySetButtonFrm.h"
#include "shell/PageRegistry.h"

void RegisterGeneralPages()
{
    CPageRegistry& registry = CPageRegistry::Instance();
    registry.Register("CKeySetButtonFrm", [] { return new CKeySetButtonFrm; });
    registry.Register("CKeySetButtonMobileFrm", [] { return new CKeySetButtonMobileFrm; });
}
