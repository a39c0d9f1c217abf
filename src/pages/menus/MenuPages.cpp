#include "pages/menus/MenuPages.h"

#include "pages/menus/AccessoriesFrm.h"
#include "pages/menus/AlertSetUpFrm.h"
#include "pages/menus/ManDownFrm.h"
#include "pages/menus/MenuFrm.h"
#include "pages/menus/TelemtryFrm.h"
#include "pages/menus/UserDefinedAlertFrm.h"
#include "shell/PageRegistry.h"

void RegisterMenuPages()
{
    CPageRegistry::Instance().Register("CMenuFrm", [] { return new CMenuFrm; });
    CPageRegistry::Instance().Register("CMenuObrFrm", [] { return new CMenuObrFrm; });
    CPageRegistry::Instance().Register("CAlertSetUpFrm", [] { return new CAlertSetUpFrm; });
    CPageRegistry::Instance().Register("CManDownFrm", [] { return new CManDownFrm; });
    CPageRegistry::Instance().Register("CAccessoriesFrm", [] { return new CAccessoriesFrm; });
    CPageRegistry::Instance().Register("CUserDefinedAlertFrm", [] { return new CUserDefinedAlertFrm; });
    CPageRegistry::Instance().Register("CTelemtryFrm", [] { return new CTelemtryFrm; });
}
