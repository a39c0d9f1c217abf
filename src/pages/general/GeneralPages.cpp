/*
 * Binds page classes to what the page registry needs for them: the class name as text, a factory
 * made from the MakePage template, the help topic and the id of the menu text that serves as
 * title. The table is private to this unit and is reached from outside through
 * kGeneralPageLibrary, which is built from it. The name in the first column is a plain string that
 * the compiler does not check against the class given to MakePage, so the two must be changed
 * together. The two key button pages share one help topic and one title, so neither of these
 * identifies a page.
 */
#include "pages/general/GeneralPages.h"

#include "pages/general/EmbedMsgFrm.h"
#include "pages/general/GenAudioFrm.h"
#include "pages/general/GenChanFrm.h"
#include "pages/general/GenKeyLockFrm.h"
#include "pages/general/GenLcdFrm.h"
#include "pages/general/GenMicFrm.h"
#include "pages/general/GenTimeFrm.h"
#include "pages/general/GpsFrm.h"
#include "pages/general/GenLanguageFrm.h"
#include "pages/general/GenMiscellaneousFrm.h"
#include "pages/general/GenPasswordFrm.h"
#include "pages/general/GenLoneWorkFrm.h"
#include "pages/general/GenSaveFrm.h"
#include "pages/general/GenTemperatureProtectionFrm.h"
#include "pages/general/GenVibrateFrm.h"
#include "pages/general/GenVoxFrm.h"
#include "pages/general/IPConfigFrm.h"
#include "pages/general/KeySetButtonFrm.h"
#include "pages/general/KeySetButtonMobileFrm.h"
#include "pages/general/KeyTargetPage.h"
#include "pages/general/MonitorChannelFrm.h"
#include "shell/PageRegistry.h"
#include "common/TextIds.h"

namespace {

namespace T = TextId;

// The pages of this library: class, factory, help page, title.
const PAGE_DESCRIPTOR kGeneralPages[] = {
    {"CEmbedMsgFrm", MakePage<CEmbedMsgFrm>, u"embedded_messages.htm", T::MenuEmbeddedMessages},
    {"CGenAudioFrm", MakePage<CGenAudioFrm>, u"audio.htm", T::MenuAudio},
    {"CGenChanFrm", MakePage<CGenChanFrm>, u"zone_channel.htm", T::MenuChannel},
    {"CGenKeyLockFrm", MakePage<CGenKeyLockFrm>, u"key_lock.htm", T::MenuKeypadLock},
    {"CGenLanguageFrm", MakePage<CGenLanguageFrm>, u"radio_language.htm", T::MenuLanguage},
    {"CGenLcdFrm", MakePage<CGenLcdFrm>, u"display.htm", T::MenuDisplay},
    {"CGenLoneWorkFrm", MakePage<CGenLoneWorkFrm>, u"lone_worker.htm", T::MenuLoneWorker},
    {"CGenMicFrm", MakePage<CGenMicFrm>, u"microphone.htm", T::MenuMicGain},
    {"CGenMiscellaneousFrm", MakePage<CGenMiscellaneousFrm>, u"miscellaneous.htm", T::MenuMiscellaneous},
    {"CGenPasswordFrm", MakePage<CGenPasswordFrm>, u"passwords.htm", T::MenuPassword},
    {"CGenSaveFrm", MakePage<CGenSaveFrm>, u"power_save.htm", T::MenuBatterySave},
    {"CGenTemperatureProtectionFrm", MakePage<CGenTemperatureProtectionFrm>, u"temperature_protection.htm", T::MenuTemperatureProtection},
    {"CGenTimeFrm", MakePage<CGenTimeFrm>, u"time.htm", T::MenuTime},
    {"CGenVibrateFrm", MakePage<CGenVibrateFrm>, u"vibrate.htm", T::MenuVibration},
    {"CGenVoxFrm", MakePage<CGenVoxFrm>, u"vox.htm", T::MenuVox},
    {"CGpsFrm", MakePage<CGpsFrm>, u"gps.htm", T::MenuPositioning},
    {"CIPConfigFrm", MakePage<CIPConfigFrm>, u"ip_configuration.htm", T::MenuIpConfiguration},
    {"CKeySetButtonFrm", MakePage<CKeySetButtonFrm>, u"keys.htm", T::MenuKeys},
    {"CKeySetButtonMobileFrm", MakePage<CKeySetButtonMobileFrm>, u"keys.htm", T::MenuKeys},
    {"CKeySetCallKeyFrm", MakePage<CKeySetCallKeyFrm>, u"call_keys.htm", T::MenuCallKeys},
    {"CKeySetShortCutFrm", MakePage<CKeySetShortCutFrm>, u"shortcut_keys.htm", T::MenuOneTouchOperation},
    {"CMonitorChannelFrm", MakePage<CMonitorChannelFrm>, u"monitor_channel.htm", T::MenuMonitorChannel},
};

} // namespace

// The extern declaration in the header gives this const object external linkage; without that
// include it would be local to this unit and other units could not link to it. constinit makes the
// compiler reject an initialiser that needs run-time code, so the library is ready before dynamic
// initialisers of other units run.
constinit const PAGE_LIBRARY kGeneralPageLibrary{kGeneralPages};
