/*
 * Gathers the pages of this library in one table and publishes it as a single object. Each row
 * ties a class name to the factory that makes the page. The two radio menu rows share help page
 * and title, so only class name and factory tell them apart.
 */
#include "pages/menus/MenuPages.h"

#include "pages/menus/AccessoriesFrm.h"
#include "pages/menus/AlertSetUpFrm.h"
#include "pages/menus/ManDownFrm.h"
#include "pages/menus/MenuFrm.h"
#include "pages/menus/MenuObrFrm.h"
#include "pages/menus/TelemtryFrm.h"
#include "pages/menus/UserDefinedAlertFrm.h"
#include "shell/PageRegistry.h"
#include "common/TextIds.h"

namespace {

namespace T = TextId;

// The pages of this library: class, factory, help page, title.
const PAGE_DESCRIPTOR kMenuPages[] = {
    {"CAccessoriesFrm", MakePage<CAccessoriesFrm>, u"accessories.htm", T::MenuAccessories},
    {"CAlertSetUpFrm", MakePage<CAlertSetUpFrm>, u"alert_tones.htm", T::MenuAlertTones},
    {"CManDownFrm", MakePage<CManDownFrm>, u"man_down.htm", T::MenuManDown},
    {"CMenuFrm", MakePage<CMenuFrm>, u"radio_menu.htm", T::MenuMenu},
    {"CMenuObrFrm", MakePage<CMenuObrFrm>, u"radio_menu.htm", T::MenuMenu},
    {"CTelemtryFrm", MakePage<CTelemtryFrm>, u"telemetry.htm", T::MenuTelemetry},
    {"CUserDefinedAlertFrm", MakePage<CUserDefinedAlertFrm>, u"user_alerts.htm", T::UserAlertCaption},
};

} // namespace

// constinit demands a constant initializer, so this object is ready before dynamic initialization
// starts.
constinit const PAGE_LIBRARY kMenuPageLibrary{kMenuPages};
