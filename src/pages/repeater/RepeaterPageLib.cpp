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
#include "common/TextIds.h"

namespace {

namespace T = TextId;

// The pages of this library: class, factory, help page, title.
const PAGE_DESCRIPTOR kRepeaterPages[] = {
    {"CRepeaterChnInfo", MakePage<CRepeaterChnInfo>, u"repeater_channel_list.htm", 0},
    {"CChnFrq", MakePage<CChnFrq>, u"repeater_channel_list.htm", 0},
    {"CFanCtrl", MakePage<CFanCtrl>, u"repeater_fan.htm", 0},
    {"CCommonSet", MakePage<CCommonSet>, u"repeater_common.htm", 0},
    {"CRepeaterInfo", MakePage<CRepeaterInfo>, u"repeater_info.htm", 0},
    {"CNetSet", MakePage<CNetSet>, u"repeater_network.htm", 0},
    {"CAccySetting", MakePage<CAccySetting>, u"repeater_accessory.htm", 0},
    {"CDialPlan", MakePage<CDialPlan>, u"repeater_dial_plan.htm", 0},
    {"CRepeaterToneFrm", MakePage<CRepeaterToneFrm>, u"repeater_tone_groups.htm", 0},
    {"CRepeaterEncryptFrm", MakePage<CRepeaterEncryptFrm>, u"repeater_encryption.htm", 0},
};

// What this library sets up beside its rows.
void SetUpRepeaterPages()
{
    // Before a save the open tone page stores the group it shows.
    FileCommandHooks().commitRepeaterTone = [](CMainFrame&) { CommitOpenRepeaterTonePage(); };
}

} // namespace

constinit const PAGE_LIBRARY kRepeaterPageLibrary{kRepeaterPages, SetUpRepeaterPages};
