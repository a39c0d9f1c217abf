/*
 * Gathers the trunking pages, both the Mpt and the Pdt families, into one constant table that the
 * page registry can read. Each row ties a class name string to the MakePage instantiation that
 * creates that class, the help page and the text id of the title. The table is private to its
 * namespace block and leaves it only through the library object at the end. A new page therefore
 * needs its header included, because MakePage is instantiated on the class itself, and a row of
 * its own in the table.
 */
#include "pages/pdt/PdtPages.h"

#include "pages/pdt/PdtBaseOneKeyCallFrm.h"
#include "pages/pdt/PdtBaseShortCutFrm.h"
#include "pages/pdt/PdtBaseShortTxtFrm.h"
#include "pages/pdt/PdtBaseStatusMsgFrm.h"
#include "pages/mpt/MptBaseKeyFrm.h"
#include "pages/pdt/PdtBaseGpsFrm.h"
#include "pages/pdt/PdtBaseKeyFrm.h"
#include "pages/pdt/PdtBaseMobileKeyFrm.h"
#include "pages/pdt/PdtBaseSafeFrm.h"
#include "pages/pdt/Pdt1343SchemeFrm.h"
#include "pages/pdt/PdtBaseAttachmentsFrm.h"
#include "pages/pdt/PdtBaseMenuFrm.h"
#include "pages/pdt/PdtBaseUiFrm.h"
#include "pages/pdt/PdtContactClusterListFrm.h"
#include "pages/pdt/PdtCommonContactFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtDial1343eCodeMapFrm.h"
#include "pages/pdt/PdtDial1343eStrMapFrm.h"
#include "pages/pdt/PdtDial1343eRuleFrm.h"
#include "pages/pdt/PdtDialDialModeFrm.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
#include "pages/mpt/Mpt1343SchemeFrm.h"
#include "pages/mpt/MptContactFrm.h"
#include "pages/mpt/MptCtrlChanFrm.h"
#include "pages/mpt/MptHuntFlexChFrm.h"
#include "pages/mpt/MptHuntFrm.h"
#include "pages/mpt/MptMulBaseStation.h"
#include "pages/mpt/MptOtherFrm.h"
#include "pages/mpt/MptStatusMsgFrm.h"
#include "pages/mpt/MptSetCounterFrm.h"
#include "pages/mpt/MptSetTimerFrm.h"
#include "pages/mpt/MptZepSchemeFrm.h"
#include "pages/pdt/PdtNetFrm.h"
#include "pages/pdt/PdtNetPellavorFrm.h"
#include "pages/pdt/PdtScanFlexChFrm.h"
#include "pages/pdt/PdtScanQuickExchCtrlCh.h"
#include "pages/pdt/PdtScanScanFrm.h"
#include "pages/pdt/PdtScanExFixChFrm.h"
#include "pages/pdt/PdtScanFixChFrm.h"
#include "pages/pdt/PdtSysSysFrm.h"
#include "pages/pdt/T3TimerView.h"
#include "shell/PageRegistry.h"
#include "common/TextIds.h"

namespace {

namespace T = TextId;

// The pages of this library: class, factory, help page, title.
const PAGE_DESCRIPTOR kPdtPages[] = {
    {"CMpt1343SchemeFrm", MakePage<CMpt1343SchemeFrm>, u"mpt_1343_scheme.htm", T::Menu1343DialScheme},
    {"CMptBaseKeyFrm", MakePage<CMptBaseKeyFrm>, u"mpt_keys.htm", T::MenuTrunkKeys},
    {"CMptContactFrm", MakePage<CMptContactFrm>, u"mpt_contacts.htm", T::MenuTrunkContacts},
    {"CMptCtrlChanFrm", MakePage<CMptCtrlChanFrm>, u"mpt_control_channels.htm", T::MenuControlChannels},
    {"CMptHuntFlexChFrm", MakePage<CMptHuntFlexChFrm>, u"mpt_flexible_channels.htm", T::MenuFlexibleChannels},
    {"CMptHuntFrm", MakePage<CMptHuntFrm>, u"mpt_hunt.htm", T::MenuScan},
    {"CMptMulBaseStation", MakePage<CMptMulBaseStation>, u"mpt_networks.htm", T::MenuMultiParameterSelection},
    {"CMptOtherFrm", MakePage<CMptOtherFrm>, u"mpt_personality.htm", T::MenuPersonalisation},
    {"CMptSetCounterFrm", MakePage<CMptSetCounterFrm>, u"mpt_counters.htm", T::MenuCounters},
    {"CMptSetTimerFrm", MakePage<CMptSetTimerFrm>, u"mpt_timers.htm", T::MenuTimers},
    {"CMptStatusMsgFrm", MakePage<CMptStatusMsgFrm>, u"status_messages.htm", T::MenuMptStatusMessages},
    {"CMptZepSchemeFrm", MakePage<CMptZepSchemeFrm>, u"mpt_dial_scheme.htm", T::MenuZepDialScheme},
    {"CPdt1343SchemeFrm", MakePage<CPdt1343SchemeFrm>, u"pdt_1343_scheme.htm", T::MenuMpt1343},
    {"CPdtBaseAttachmentsFrm", MakePage<CPdtBaseAttachmentsFrm>, u"pdt_accessories.htm", T::MenuTrunkAccessories},
    {"CPdtBaseGpsFrm", MakePage<CPdtBaseGpsFrm>, u"trunk_positioning.htm", T::MenuTrunkPositioning},
    {"CPdtBaseKeyFrm", MakePage<CPdtBaseKeyFrm>, u"trunk_keys.htm", T::MenuTrunkKeys},
    {"CPdtBaseMobileKeyFrm", MakePage<CPdtBaseMobileKeyFrm>, u"trunk_keys.htm", T::MenuTrunkKeys},
    {"CPdtBaseMenuFrm", MakePage<CPdtBaseMenuFrm>, u"pdt_radio_menu.htm", T::MenuTrunkMenu},
    {"CPdtBaseOneKeyCallFrm", MakePage<CPdtBaseOneKeyCallFrm>, u"pdt_call_keys.htm", T::MenuTrunkCallKey},
    {"CPdtBaseSafeFrm", MakePage<CPdtBaseSafeFrm>, u"trunk_security.htm", T::MenuSecurity},
    {"CPdtBaseShortCutFrm", MakePage<CPdtBaseShortCutFrm>, u"pdt_one_key_calls.htm", T::MenuOneTouchCall},
    {"CPdtBaseShortTxtFrm", MakePage<CPdtBaseShortTxtFrm>, u"pdt_quick_texts.htm", T::MenuShortTexts},
    {"CPdtBaseStatusMsgFrm", MakePage<CPdtBaseStatusMsgFrm>, u"pdt_status_messages.htm", T::MenuStatusMessages},
    {"CPdtBaseUiFrm", MakePage<CPdtBaseUiFrm>, u"pdt_indications.htm", T::MenuUiIndication},
    {"CPdtCommonContactFrm", MakePage<CPdtCommonContactFrm>, u"pdt_common_contacts.htm", T::MenuCommonContacts},
    {"CPdtContactClusterListFrm", MakePage<CPdtContactClusterListFrm>, u"pdt_group_list_order.htm", T::MenuGroupLists},
    {"CPdtContactFrm", MakePage<CPdtContactFrm>, u"pdt_contacts.htm", T::MenuTrunkContacts},
    {"CPdtDial1343eCodeMapFrm", MakePage<CPdtDial1343eCodeMapFrm>, u"pdt_1343e_maps.htm", T::MenuAddressMap},
    {"CPdtDial1343eRuleFrm", MakePage<CPdtDial1343eRuleFrm>, u"pdt_1343e_rules.htm", T::MenuDialRules},
    {"CPdtDial1343eStrMapFrm", MakePage<CPdtDial1343eStrMapFrm>, u"pdt_1343e_maps.htm", T::MenuStringMap},
    {"CPdtDialDialModeFrm", MakePage<CPdtDialDialModeFrm>, u"pdt_dial_mode.htm", T::MenuDialMode},
    {"CPdtMoniGroupListFrm", MakePage<CPdtMoniGroupListFrm>, u"pdt_monitor_groups.htm", T::MenuMonitorGroups},
    {"CPdtNetFrm", MakePage<CPdtNetFrm>, u"pdt_network.htm", T::MenuNetwork},
    {"CPdtNetPellavorFrm", MakePage<CPdtNetPellavorFrm>, u"pdt_network.htm", T::MenuNetwork},
    {"CPdtScanExFixChFrm", MakePage<CPdtScanExFixChFrm>, u"t3_enhanced_fixed_channels.htm", T::MenuEnhancedFixedChannels},
    {"CPdtScanFixChFrm", MakePage<CPdtScanFixChFrm>, u"pdt_fixed_channels.htm", T::MenuFixedChannels},
    {"CPdtScanFlexChFrm", MakePage<CPdtScanFlexChFrm>, u"pdt_flex_channels.htm", T::MenuFlexibleChannels},
    {"CPdtScanQuickExchCtrlCh", MakePage<CPdtScanQuickExchCtrlCh>, u"pdt_quick_switch.htm", T::MenuQuickControlChannelSwitch},
    {"CPdtScanScanFrm", MakePage<CPdtScanScanFrm>, u"pdt_hunting.htm", T::MenuScan},
    {"CPdtSysSysFrm", MakePage<CPdtSysSysFrm>, u"pdt_system.htm", T::MenuSystem},
    {"CT3TimerView", MakePage<CT3TimerView>, u"t3_timers.htm", T::MenuTimers},
};

} // namespace

// The header must stay included above: its extern declaration gives this const object external
// linkage, which a const at namespace scope would otherwise lack. constinit makes the compiler
// reject an initializer that is not constant, so the object is ready before any dynamic
// initialization and start-up code in other sources can read it in any order. The row array has
// static storage and lives as long as the library object. Rows may share a title or help page, as
// the two Pdt trunk key pages do, but each class name occurs once.
constinit const PAGE_LIBRARY kPdtPageLibrary{kPdtPages};
