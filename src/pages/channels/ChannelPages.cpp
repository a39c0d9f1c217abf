/*
 * Ties seven page classes to the factory, help file and title id that the page registry gets for
 * each. The rows sit in a table private to this source, and only the library object at the end,
 * which refers to that table, is visible outside. The scan list page and CLdPriCallFrm share one
 * help file.
 */
#include "pages/channels/ChannelPages.h"

#include "pages/channels/AnaChanInfoFrm.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/channels/LdPriCallFrm.h"
#include "pages/channels/PhoneSystemFrm.h"
#include "pages/channels/RoamListFrm.h"
#include "pages/channels/ScanListFrm.h"
#include "pages/channels/ZoneSettingFrm.h"
#include "shell/PageRegistry.h"
#include "common/TextIds.h"

namespace {

namespace T = TextId;

// The pages of this library: class, factory, help page, title.
const PAGE_DESCRIPTOR kChannelPages[] = {
    {"CAnaChanInfoFrm", MakePage<CAnaChanInfoFrm>, u"analog_channels.htm", T::MenuAnalogChannels},
    {"CDigiChanInfoFrm", MakePage<CDigiChanInfoFrm>, u"digital_channels.htm", T::MenuDigitalChannels},
    {"CLdPriCallFrm", MakePage<CLdPriCallFrm>, u"scan_lists.htm", T::NavLeaderPriorityCall},
    {"CRoamListFrm", MakePage<CRoamListFrm>, u"roam_lists.htm", T::MenuRoamLists},
    {"CScanListFrm", MakePage<CScanListFrm>, u"scan_lists.htm", T::MenuScanLists},
    {"CZoneSettingFrm", MakePage<CZoneSettingFrm>, u"zones.htm", T::MenuZones},
    {"CPhoneSystemFrm", MakePage<CPhoneSystemFrm>, u"phone_systems.htm", T::MenuPhoneSystem},
};

} // namespace

// constinit makes the build fail unless this is initialized at compile time, so code running
// during static initialization can already read it.
constinit const PAGE_LIBRARY kChannelPageLibrary{kChannelPages};
