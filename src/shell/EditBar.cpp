#include "shell/EditBar.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/UiGlobals.h"
#include "shell/EditTree.h"
#include "shell/PageRegistry.h"
#include "common/PageCommandIds.h"

#include <QPalette>

#include <deque>
#include <iterator>

namespace {

using C = NAV_CONTEXT_DATA;
namespace T = TextId;

#define WHEN(expr) [](const C& c) -> bool { return (expr); }
// Conventional rows: the portable column, then the mobile column.
#define PM(portable, mobile) [](const C& c) -> bool { return c.Portable() ? (portable) : (mobile); }

bool Zn(const C& c)
{
    return c.Caps().pdtTerminal;
}

// The models that keep their personality page inside the DTMF or 5-tone folder.
bool Five(const C& c)
{
    return c.Caps().personalityInSignalling;
}

const NAV_TREE_ROW_DATA kConventionalTree[] = {
    {1, 0, 0, nullptr, ID_PAGE_RADIO_INFO, nullptr},
    {2, 1, T::NavGeneralSettings, nullptr, 0, nullptr},
    {3, 1, T::NavMenu, nullptr, ID_PAGE_RADIO_MENU, PM(!(c.Caps().noKeypad || Zn(c)), true)},
    {4, 1, T::NavMessages, nullptr, 0, PM(!c.Caps().minimalDisplay, true)},
    {5, 1, T::NavKeySettings, nullptr, 0, PM(!Zn(c), true)},
    {6, 1, T::NavPositioning, nullptr, ID_PAGE_POSITIONING, nullptr},
    {7, 1, T::NavManDown, nullptr, ID_PAGE_MAN_DOWN, PM(!c.Caps().railway, false)},
    {8, 1, T::NavSignallingSystems, nullptr, 0, nullptr},
    {9, 1, T::NavContacts, nullptr, 0, nullptr},
    {10, 1, T::NavRxGroupLists, nullptr, ID_PAGE_RX_GROUP_LISTS, nullptr},
    {11, 1, T::NavChannels, nullptr, 0, nullptr, T::NavChannel},
    {12, 1, T::NavPersonalityTemplates, nullptr, ID_PAGE_PERSONALITIES, PM(!Five(c), true)},
    {13, 1, T::NavZones, nullptr, ID_PAGE_ZONES, nullptr},
    {14, 1, T::NavScanLists, nullptr, ID_PAGE_SCAN_LISTS, nullptr},
    {15, 1, T::NavEncryption, nullptr, ID_PAGE_ENCRYPTION, nullptr},
    {16, 1, T::CsvChanColRoamList, nullptr, ID_PAGE_ROAM_LISTS, PM(!Zn(c), true)},
    {17, 1, T::EdPhoneSystem, nullptr, ID_PAGE_PHONE_SYSTEMS, PM(c.Caps().phoneSystems, false)},
    {18, 1, T::NavLeaderPriorityCall, nullptr, ID_PAGE_LEADER_PRIORITY_CALL, PM(c.Caps().railway, false)},
    {19, 1, T::NavTelemetry, nullptr, ID_PAGE_TELEMETRY, PM(false, c.telemetry)},
    {20, 2, T::NavSignalling, nullptr, 0, nullptr},
    {21, 20, T::NavDigital, nullptr, ID_PAGE_SIGNAL_DIGITAL, nullptr},
    {22, 20, T::Nav5Tone, nullptr, ID_PAGE_SIGNAL_5TONE, WHEN(c.Region2())},
    {23, 20, T::NavAnalog, nullptr, ID_PAGE_SIGNAL_ANALOG, WHEN(!c.Region2())},
    {24, 2, T::NavAudio, nullptr, ID_PAGE_GEN_AUDIO, nullptr},
    {25, 2, T::NavAlertTones, nullptr, ID_PAGE_ALERT_TONES, nullptr},
    {26, 2, T::NavVibration, nullptr, ID_PAGE_GEN_VIBRATION, PM(!Zn(c), false)},
    {27, 2, T::NavDisplay, nullptr, ID_PAGE_GEN_DISPLAY, PM(!c.Caps().noKeypad, true)},
    {28, 2, T::NavTime, nullptr, ID_PAGE_GEN_TIME, PM(!(c.Caps().noKeypad || Zn(c)), true)},
    {29, 2, T::NavLanguage, nullptr, ID_PAGE_GEN_LANGUAGE, PM(!c.Caps().minimalDisplay, true)},
    {30, 2, T::NavMicGain, nullptr, ID_PAGE_GEN_MIC_GAIN, nullptr},
    {31, 2, 0, u"VOX", ID_PAGE_GEN_VOX, PM(!Zn(c), false)},
    {32, 2, T::NavKeypadLock, nullptr, ID_PAGE_GEN_KEY_LOCK, PM(!c.Caps().noKeypad, false)},
    {33, 2, T::NavBatterySave, nullptr, ID_PAGE_GEN_BATTERY_SAVE, PM(true, false)},
    {34, 2, T::NavChannel, nullptr, ID_PAGE_GEN_CHANNEL,
     PM(c.Caps().conventionalChannelPage, true)},
    {35, 2, T::NavLoneWorker, nullptr, ID_PAGE_GEN_LONE_WORKER, nullptr},
    {36, 2, T::NavMonitorChannel, nullptr, ID_PAGE_MONITOR_CHANNEL, PM(!c.Caps().noMonitorChannelPage, true)},
    {37, 2, T::PasLabel, nullptr, ID_PAGE_GEN_PASSWORD, PM(!Zn(c), true)},
    {38, 2, T::NavAccessories, nullptr, ID_PAGE_ACCESSORIES, PM(false, true)},
    {39, 2, T::NavTemperatureProtection, nullptr, ID_PAGE_GEN_TEMPERATURE_PROTECTION, WHEN(c.temperatureProtect)},
    {40, 2, T::NavMiscellaneous, nullptr, ID_PAGE_GEN_MISCELLANEOUS, PM(!Zn(c), true)},
    {41, 2, T::NavIpConfiguration, nullptr, ID_PAGE_IP_CONFIGURATION, WHEN(c.ipConfig)},
    {42, 4, T::NavQuickTexts, nullptr, ID_PAGE_QUICK_TEXTS, PM(!c.Caps().minimalDisplay, true)},
    {43, 4, T::NavStatusMessages, nullptr, ID_PAGE_DMR_STATUS_MESSAGES, PM(!c.Caps().minimalDisplay, true)},
    {44, 4, T::NavMdcMessages, nullptr, ID_PAGE_MDC_SHORT_MESSAGES, WHEN(!c.Region2() && (c.Mobile() || !c.Caps().minimalDisplay))},
    {45, 4, T::NavMdcStatusMessages, nullptr, ID_PAGE_MDC_STATUS_MESSAGES,
     WHEN(!c.Region2() && (c.Mobile() || !c.Caps().minimalDisplay))},
    {46, 4, T::NavDdaTemplates, nullptr, ID_PAGE_DDA_TEMPLATES, WHEN(c.dda && (c.Mobile() || !c.Caps().minimalDisplay))},
    {47, 5, T::NavKeys, nullptr, ID_PAGE_KEYS, PM(!Zn(c), true)},
    {48, 5, T::NavCallKeys, nullptr, ID_PAGE_CALL_KEYS, PM(!(c.Caps().railway || Zn(c)), true)},
    {49, 5, T::NavOneTouchOperation, nullptr, ID_PAGE_ONE_TOUCH_OPERATION,
     PM(!(c.Caps().noKeypad || Zn(c)), true)},
    {50, 8, T::NavDigitalEmergency, nullptr, ID_PAGE_DIGITAL_EMERGENCY, nullptr},
    {51, 8, T::EdAnalogEmergency, nullptr, ID_PAGE_ANALOG_EMERGENCY, PM(Zn(c), false)},
    {52, 8, 0, u"DTMF", 0, WHEN(!c.Region2())},
    {53, 8, 0, u"MDC1200", 0, WHEN(!c.Region2())},
    {54, 53, T::NavMdc1200System, nullptr, ID_PAGE_MDC_SYSTEMS, WHEN(!c.Region2())},
    {55, 53, T::NavMdc1200Emergency, nullptr, ID_PAGE_MDC_EMERGENCY, WHEN(!c.Region2())},
    {56, 52, T::NavDtmfSystem, nullptr, ID_PAGE_DTMF_SYSTEMS, WHEN(!c.Region2())},
    {57, 52, T::NavDtmfDecode, nullptr, ID_PAGE_DTMF_DECODE, WHEN(!c.Region2())},
    {58, 52, T::EdPersonalityMdc, nullptr, ID_PAGE_PERSONALITIES, WHEN(!c.Region2() && c.Portable() && Five(c))},
    {59, 8, T::Nav2Tone, nullptr, 0, WHEN(!c.Region2() && (c.Mobile() || !Zn(c)))},
    {60, 59, T::EdTwoToneSystem, nullptr, ID_PAGE_2TONE_SYSTEMS, WHEN(!c.Region2() && (c.Mobile() || !Zn(c)))},
    {61, 59, T::Nav2ToneDecode, nullptr, ID_PAGE_2TONE_DECODE, WHEN(!c.Region2() && (c.Mobile() || !Zn(c)))},
    {62, 8, T::Nav5Tone, nullptr, 0, WHEN(c.Region2())},
    {63, 62, T::Nav5ToneSystem, nullptr, ID_PAGE_5TONE_SYSTEMS, WHEN(c.Region2())},
    {64, 62, T::NavUserDefinedSystem, nullptr, ID_PAGE_5TONE_USER_SYSTEMS, WHEN(c.Region2())},
    {65, 62, T::NavEncodeSequence, nullptr, ID_PAGE_5TONE_ENCODE_SEQUENCE, WHEN(c.Region2())},
    {66, 62, T::NavEncodeTelegram, nullptr, ID_PAGE_5TONE_ENCODE_TELEGRAM, WHEN(c.Region2())},
    {67, 62, T::NavDecodeDefinition, nullptr, ID_PAGE_5TONE_DECODE, WHEN(c.Region2())},
    {68, 62, T::NavAutoAcknowledge, nullptr, ID_PAGE_5TONE_AUTO_ACK, WHEN(c.Region2())},
    {69, 62, T::Nav5ToneEmergency, nullptr, ID_PAGE_5TONE_EMERGENCY, WHEN(c.Region2())},
    {70, 62, T::Nav5ToneStatus, nullptr, ID_PAGE_5TONE_STATUS, WHEN(c.Region2())},
    {71, 62, T::EdPersonality5Tone, nullptr, ID_PAGE_PERSONALITIES, WHEN(c.Region2() && c.Portable() && Five(c))},
    {72, 9, T::NavDigital, nullptr, ID_PAGE_DIGITAL_CONTACTS, nullptr},
    {73, 9, 0, u"DTMF", ID_PAGE_DTMF_CALL_LIST, WHEN(!c.Region2())},
    {74, 9, 0, u"MDC1200", ID_PAGE_MDC_CONTACTS,
     WHEN(!c.Region2() && (c.Mobile() || !c.Caps().noKeypad))},
    {75, 9, T::Nav2ToneContacts, nullptr, ID_PAGE_2TONE_CONTACTS, WHEN(!c.Region2() && (c.Mobile() || !Zn(c)))},
    {76, 9, T::Nav5ToneContacts, nullptr, ID_PAGE_5TONE_CONTACTS, WHEN(c.Region2())},
    {77, 11, T::NavDigitalChannels, nullptr, ID_PAGE_DIGITAL_CHANNELS, nullptr},
    {78, 11, T::NavAnalogChannels, nullptr, ID_PAGE_ANALOG_CHANNELS, nullptr},
};

bool Mob(const C& c)
{
    return c.Mobile();
}

const NAV_TREE_ROW_DATA kTrunkingTree[] = {
    {1, 0, 0, nullptr, ID_PAGE_RADIO_INFO, nullptr},
    {2, 1, T::NavGeneralSettings, nullptr, 0, nullptr},
    {3, 1, T::NavConventionalSettings, nullptr, 0, nullptr},
    {4, 3, T::NavMessages, nullptr, 0, WHEN(!c.Caps().minimalDisplay)},
    {5, 3, T::NavKeySettings, nullptr, 0, WHEN(!Zn(c))},
    {6, 3, T::NavPositioning, nullptr, ID_PAGE_POSITIONING, nullptr},
    {7, 3, T::NavSignallingSystems, nullptr, 0, nullptr},
    {8, 3, T::NavContacts, nullptr, 0, nullptr},
    {9, 3, T::NavRxGroupLists, nullptr, ID_PAGE_RX_GROUP_LISTS, nullptr},
    {10, 3, T::NavChannel, nullptr, 0, nullptr},
    {11, 3, T::NavPersonalityTemplates, nullptr, ID_PAGE_PERSONALITIES, WHEN(!Five(c))},
    {12, 3, T::NavZones, nullptr, ID_PAGE_ZONES, nullptr},
    {13, 3, T::NavScanLists, nullptr, ID_PAGE_SCAN_LISTS, nullptr},
    {14, 3, T::NavEncryption, nullptr, ID_PAGE_ENCRYPTION, nullptr},
    {15, 3, T::CsvChanColRoamList, nullptr, ID_PAGE_ROAM_LISTS, WHEN(c.Tier3())},
    {16, 3, T::EdPhoneSystem, nullptr, ID_PAGE_PHONE_SYSTEMS, WHEN(c.Caps().phoneSystems)},
    {17, 2, T::NavSignalling, nullptr, 0, nullptr},
    {18, 2, T::NavMenu, nullptr, ID_PAGE_RADIO_MENU, WHEN(!c.Caps().minimalDisplay)},
    {19, 17, T::NavDigital, nullptr, ID_PAGE_SIGNAL_DIGITAL, nullptr},
    {20, 17, T::Nav5Tone, nullptr, ID_PAGE_SIGNAL_5TONE, WHEN(c.Region2())},
    {21, 17, T::NavAnalog, nullptr, ID_PAGE_SIGNAL_ANALOG, WHEN(!c.Region2())},
    {22, 2, T::NavAudio, nullptr, ID_PAGE_GEN_AUDIO, nullptr},
    {23, 2, T::NavAlertTones, nullptr, ID_PAGE_ALERT_TONES, nullptr},
    {24, 2, T::NavVibration, nullptr, ID_PAGE_GEN_VIBRATION, WHEN(!Zn(c) && !Mob(c))},
    {25, 2, T::NavDisplay, nullptr, ID_PAGE_GEN_DISPLAY, WHEN(!c.Caps().noTrunkingDisplayPage)},
    {26, 2, T::NavTime, nullptr, ID_PAGE_GEN_TIME, WHEN(!c.Caps().noTrunkingTimePage)},
    {27, 2, T::NavLanguage, nullptr, ID_PAGE_GEN_LANGUAGE, WHEN(!c.Caps().minimalDisplay)},
    {28, 2, T::NavMicGain, nullptr, ID_PAGE_GEN_MIC_GAIN, nullptr},
    {29, 2, 0, u"VOX", ID_PAGE_GEN_VOX, WHEN(!Zn(c) && !Mob(c))},
    {30, 2, T::NavKeypadLock, nullptr, ID_PAGE_GEN_KEY_LOCK,
     WHEN(c.Caps().trunkingKeypadLockPage)},
    {31, 2, T::NavBatterySave, nullptr, ID_PAGE_GEN_BATTERY_SAVE, WHEN(!Mob(c))},
    {32, 2, T::NavChannel, nullptr, ID_PAGE_GEN_CHANNEL,
     WHEN(!(Five(c) || Zn(c)))},
    {33, 2, T::NavLoneWorker, nullptr, ID_PAGE_GEN_LONE_WORKER, nullptr},
    {34, 2, T::NavManDown, nullptr, ID_PAGE_MAN_DOWN, WHEN(!Mob(c))},
    {35, 2, T::NavMonitorChannel, nullptr, ID_PAGE_MONITOR_CHANNEL, WHEN(!c.Caps().noTrunkingMonitorChannelPage)},
    {36, 2, T::NavTemperatureProtection, nullptr, ID_PAGE_GEN_TEMPERATURE_PROTECTION, WHEN(c.temperatureProtect)},
    {37, 2, T::PasLabel, nullptr, ID_PAGE_GEN_PASSWORD, WHEN(!Zn(c))},
    {38, 2, T::NavAccessories, nullptr, ID_PAGE_ACCESSORIES, WHEN(Mob(c))},
    {39, 2, T::NavMiscellaneous, nullptr, ID_PAGE_GEN_MISCELLANEOUS, WHEN(!Zn(c))},
    {40, 2, T::NavIpConfiguration, nullptr, ID_PAGE_IP_CONFIGURATION, WHEN(c.ipConfig)},
    {41, 4, T::NavQuickTexts, nullptr, ID_PAGE_QUICK_TEXTS, WHEN(!c.Caps().minimalDisplay)},
    {42, 4, T::NavStatusMessages, nullptr, ID_PAGE_DMR_STATUS_MESSAGES, WHEN(!c.Caps().minimalDisplay)},
    {43, 4, T::NavMdcMessages, nullptr, ID_PAGE_MDC_SHORT_MESSAGES, WHEN(!c.Region2() && !c.Caps().minimalDisplay)},
    {44, 4, T::NavMdcStatusMessages, nullptr, ID_PAGE_MDC_STATUS_MESSAGES, WHEN(!c.Region2() && !c.Caps().minimalDisplay)},
    {45, 5, T::NavKeys, nullptr, ID_PAGE_KEYS, WHEN(!Zn(c))},
    {46, 5, T::NavCallKeys, nullptr, ID_PAGE_CALL_KEYS, WHEN(!Zn(c))},
    {47, 5, T::NavOneTouchOperation, nullptr, ID_PAGE_ONE_TOUCH_OPERATION,
     WHEN(c.Caps().trunkingOneTouchPage)},
    {48, 7, T::NavDigitalEmergency, nullptr, ID_PAGE_DIGITAL_EMERGENCY, nullptr},
    {49, 7, T::EdAnalogEmergency, nullptr, ID_PAGE_ANALOG_EMERGENCY, WHEN(Zn(c))},
    {50, 7, 0, u"DTMF", 0, WHEN(!c.Region2())},
    {51, 7, 0, u"MDC1200", 0, WHEN(!c.Region2())},
    {52, 51, T::NavMdc1200System, nullptr, ID_PAGE_MDC_SYSTEMS, WHEN(!c.Region2())},
    {53, 51, T::NavMdc1200Emergency, nullptr, ID_PAGE_MDC_EMERGENCY, WHEN(!c.Region2())},
    {54, 50, T::NavDtmfSystem, nullptr, ID_PAGE_DTMF_SYSTEMS, WHEN(!c.Region2())},
    {55, 50, T::NavDtmfDecode, nullptr, ID_PAGE_DTMF_DECODE, WHEN(!c.Region2())},
    {56, 50, T::EdPersonalityMdc, nullptr, ID_PAGE_PERSONALITIES, WHEN(!c.Region2() && Five(c))},
    {57, 7, T::Nav2Tone, nullptr, 0, WHEN(!c.Region2() && !Zn(c))},
    {58, 57, T::EdTwoToneSystem, nullptr, ID_PAGE_2TONE_SYSTEMS, WHEN(!c.Region2() && !Zn(c))},
    {59, 57, T::Nav2ToneDecode, nullptr, ID_PAGE_2TONE_DECODE, WHEN(!c.Region2() && !Zn(c))},
    {60, 7, T::Nav5Tone, nullptr, 0, WHEN(c.Region2())},
    {61, 60, T::Nav5ToneSystem, nullptr, ID_PAGE_5TONE_SYSTEMS, WHEN(c.Region2())},
    {62, 60, T::NavUserDefinedSystem, nullptr, ID_PAGE_5TONE_USER_SYSTEMS, WHEN(c.Region2())},
    {63, 60, T::NavEncodeSequence, nullptr, ID_PAGE_5TONE_ENCODE_SEQUENCE, WHEN(c.Region2())},
    {64, 60, T::NavEncodeTelegram, nullptr, ID_PAGE_5TONE_ENCODE_TELEGRAM, WHEN(c.Region2())},
    {65, 60, T::NavDecodeDefinition, nullptr, ID_PAGE_5TONE_DECODE, WHEN(c.Region2())},
    {66, 60, T::NavAutoAcknowledge, nullptr, ID_PAGE_5TONE_AUTO_ACK, WHEN(c.Region2())},
    {67, 60, T::Nav5ToneEmergency, nullptr, ID_PAGE_5TONE_EMERGENCY, WHEN(c.Region2())},
    {68, 60, T::Nav5ToneStatus, nullptr, ID_PAGE_5TONE_STATUS, WHEN(c.Region2())},
    {69, 60, T::EdPersonality5Tone, nullptr, ID_PAGE_PERSONALITIES, WHEN(c.Region2() && Five(c))},
    {70, 8, T::NavDigital, nullptr, ID_PAGE_DIGITAL_CONTACTS, nullptr},
    {71, 8, 0, u"DTMF", ID_PAGE_DTMF_CALL_LIST, WHEN(!c.Region2())},
    {72, 8, 0, u"MDC1200", ID_PAGE_MDC_CONTACTS, WHEN(!c.Region2() && !c.Caps().noTrunkingMdc1200Contacts)},
    {73, 8, T::Nav2ToneContacts, nullptr, ID_PAGE_2TONE_CONTACTS, WHEN(!c.Region2() && !Zn(c))},
    {74, 8, T::Nav5ToneContacts, nullptr, ID_PAGE_5TONE_CONTACTS, WHEN(c.Region2())},
    {75, 10, T::NavDigitalChannels, nullptr, ID_PAGE_DIGITAL_CHANNELS, nullptr},
    {76, 10, T::NavAnalogChannels, nullptr, ID_PAGE_ANALOG_CHANNELS, nullptr},
    {77, 1, T::NavPdtTrunking, nullptr, 0, WHEN(c.Pdt())},
    {78, 1, T::NavDigitalTrunking, nullptr, 0, WHEN(c.Tier3())},
    {79, kTrunkFolderParent, T::NavBasicSettings, nullptr, 0, nullptr},
    {80, kTrunkFolderParent, T::NavNetwork, nullptr, 0, nullptr},
    {81, kTrunkFolderParent, T::NavScan, nullptr, 0, nullptr},
    {82, kTrunkFolderParent, T::NavDial, nullptr, 0, nullptr},
    {83, kTrunkFolderParent, T::NavContacts, nullptr, 0, nullptr},
    {84, kTrunkFolderParent, T::NavSystem, nullptr, 0, nullptr},
    {85, 79, T::NavPositioning, nullptr, ID_PAGE_TRUNK_POSITIONING, nullptr},
    {86, 79, T::NavCallKey, nullptr, ID_PAGE_TRUNK_CALL_KEYS, WHEN(!Zn(c))},
    {87, 79, T::NavOneTouchOperation, nullptr, ID_PAGE_TRUNK_ONE_TOUCH_CALL, WHEN(c.Pdt() && !Zn(c))},
    {88, 79, T::NavTrunkKeys, nullptr, ID_PAGE_TRUNK_KEYS, WHEN(!Zn(c))},
    {89, 79, T::NavShortTexts, nullptr, ID_PAGE_TRUNK_SHORT_TEXTS, WHEN(!c.Caps().minimalDisplay)},
    {90, 79, T::NavTrunkStatusMessages, nullptr, ID_PAGE_TRUNK_STATUS_MESSAGES, WHEN(!c.Caps().minimalDisplay)},
    {91, 79, T::NavSecurity, nullptr, ID_PAGE_TRUNK_SECURITY, nullptr},
    {92, 79, T::NavTimers, nullptr, ID_PAGE_T3_TIMERS, WHEN(c.tt3Expert)},
    {93, 80, T::NavNetwork, nullptr, ID_PAGE_PDT_NETWORK, nullptr},
    {94, 81, T::NavScan, nullptr, ID_PAGE_PDT_HUNTING, nullptr},
    {95, 81, T::NavFixedChannels, nullptr, ID_PAGE_PDT_FIXED_CHANNELS, nullptr},
    {96, 81, T::NavEnhancedFixedChannels, nullptr, ID_PAGE_T3_ENHANCED_FIXED_CHANNELS, WHEN(c.Tier3())},
    {97, 81, T::NavFlexibleChannels, nullptr, ID_PAGE_PDT_FLEXIBLE_CHANNELS, WHEN(c.Tier3())},
    {98, 82, T::NavDialMode, nullptr, ID_PAGE_PDT_DIAL_MODE, nullptr},
    {99, 82, 0, u"MPT 1343", ID_PAGE_PDT_1343_SCHEME, WHEN((c.Pdt() && c.Caps().pdtMpt1343Dial) || c.Tier3())},
    {100, 83, T::NavContacts, nullptr, ID_PAGE_PDT_CONTACTS, nullptr},
    {101, 83, T::NavMonitorGroups, nullptr, ID_PAGE_PDT_MONITOR_GROUPS,
     WHEN(c.Caps().monitorGroupSave)},
    {102, 83, T::NavGroups, nullptr, ID_PAGE_PDT_GROUPS, nullptr},
    {103, 83, T::NavGroupLists, nullptr, ID_PAGE_PDT_GROUP_LISTS, nullptr},
    {104, 84, T::NavSystem, nullptr, ID_PAGE_PDT_SYSTEM, nullptr},
    {105, 1, T::NavMptTrunking, nullptr, 0, WHEN(!Zn(c))},
    {106, 105, T::NavControlChannels, nullptr, ID_PAGE_MPT_CONTROL_CHANNELS, WHEN(!Zn(c))},
    {107, 105, T::NavTimers, nullptr, ID_PAGE_MPT_TIMERS, WHEN(!Zn(c))},
    {108, 105, T::NavCounters, nullptr, ID_PAGE_MPT_COUNTERS, WHEN(!Zn(c))},
    {109, 105, T::NavKeys, nullptr, ID_PAGE_MPT_KEYS, WHEN(!Zn(c))},
    {110, 105, T::NavPersonalisation, nullptr, ID_PAGE_MPT_PERSONALISATION, WHEN(!Zn(c))},
    {111, 105, T::NavMptContacts, nullptr, ID_PAGE_MPT_CONTACTS, WHEN(!Zn(c))},
    {112, 105, T::NavMptStatusMessages, nullptr, ID_PAGE_MPT_STATUS_MESSAGES, WHEN(!c.Caps().minimalDisplay)},
    {113, 105, T::NavZepDialScheme, nullptr, ID_PAGE_MPT_DIAL_SCHEME, WHEN(!Zn(c))},
    {114, 105, T::Nav1343DialScheme, nullptr, ID_PAGE_MPT_1343_SCHEME, WHEN(!Zn(c))},
    {115, 105, T::NavMptScan, nullptr, ID_PAGE_MPT_HUNT, WHEN(!Zn(c))},
    {116, 105, T::NavFlexibleChannels, nullptr, ID_PAGE_MPT_FLEXIBLE_CHANNELS, WHEN(c.Tier3() && !Zn(c))},
    {117, 105, T::NavMptGroups, nullptr, ID_PAGE_MPT_GROUPS, WHEN(!Zn(c))},
    {118, 105, T::NavGroupLists, nullptr, ID_PAGE_MPT_GROUP_LISTS, WHEN(!Zn(c))},
    {119, 105, T::NavMultiParameterSelection, nullptr, ID_PAGE_MPT_NETWORKS, WHEN(!Zn(c))},
};

#undef PM
#undef WHEN

struct ICON_ROW_DATA
{
    int row;
    const char16_t* file;
};

// Icons of the first-level rows (row 1, the root, takes the model's icon).
const ICON_ROW_DATA kConventionalIcons[] = {
    {2, u"pic/grey_general_settings.ico"}, {3, u"pic/grey_menu.ico"},    {4, u"pic/grey_messages.ico"},
    {5, u"pic/grey_buttons.ico"},          {6, u"pic/grey_gps.ico"},     {7, u"pic/grey_man_down.ico"},
    {8, u"pic/grey_folder.ico"},           {9, u"pic/grey_folder.ico"},  {10, u"pic/grey_folder.ico"},
    {11, u"pic/grey_folder.ico"},          {12, u"pic/grey_folder.ico"}, {13, u"pic/grey_folder.ico"},
    {14, u"pic/grey_folder.ico"},          {15, u"pic/grey_folder.ico"}, {16, u"pic/grey_folder.ico"},
    {17, u"pic/grey_folder.ico"},          {18, u"pic/grey_folder.ico"}, {19, u"pic/grey_folder.ico"},
};

const ICON_ROW_DATA kTrunkingIcons[] = {
    {2, u"pic/grey_menu.ico"},
    {3, u"pic/grey_general_settings.ico"},
    {77, u"pic/grey_buttons.ico"},
    {78, u"pic/grey_buttons.ico"},
    {105, u"pic/grey_buttons.ico"},
};

struct DEVICE_NODE_DATA
{
    int id;
    int parent;
    const char* key;
};

// The repeater's static device-tree nodes (node 1, the root, gets its key
// from the repeater variant).
const DEVICE_NODE_DATA kDeviceNodes[] = {
    {2, 1, "genset"},  {3, 1, "netset"},   {4, 1, "fanctrl"}, {5, 1, "encrypt"},
    {6, 1, "dial_plan"}, {7, 1, "accy_set"}, {8, 1, "ctcsscdcssgroup."}, {9, 1, "chnset"},
};

QString KeyText(const char* key)
{
    char16_t buffer[64] = {};
    GetLangTextByKey(key, buffer, std::size(buffer));
    return QString::fromUtf16(buffer);
}

// A caption text without the colon of a field label that shares it
// ("Password:" names the page "Password").
QString CaptionText(QString text)
{
    text = text.trimmed();
    while (text.endsWith(u':') || text.endsWith(u'\uFF1A'))
        text.chop(1);
    return text.trimmed();
}

QString RowText(const NAV_TREE_ROW_DATA& row, const NAV_CONTEXT_DATA& context)
{
    const int textId = context.Mobile() && row.mobileTextId != 0 ? row.mobileTextId : row.textId;
    return CaptionText(textId != 0 ? QString::fromStdU16String(CLangText::GetLangString(textId))
                                   : QString::fromUtf16(row.fixedText != nullptr ? row.fixedText : u""));
}

int SlotOf(NavTreeKind kind, int row)
{
    return kind == NavTreeKind::Trunking ? CEditBar::kTrunkSlotBase + row : row;
}

std::span<const NAV_TREE_ROW_DATA> TableOf(NavTreeKind kind)
{
    switch (kind) {
    case NavTreeKind::Portable:
    case NavTreeKind::Mobile:
        return ConventionalTreeTable();
    case NavTreeKind::Trunking:
        return TrunkingTreeTable();
    default:
        return {};
    }
}

} // namespace

std::span<const NAV_TREE_ROW_DATA> ConventionalTreeTable()
{
    return kConventionalTree;
}

std::span<const NAV_TREE_ROW_DATA> TrunkingTreeTable()
{
    return kTrunkingTree;
}

NavTreeKind NavTreeKindFor(const NAV_CONTEXT_DATA& context)
{
    if (context.Repeater())
        return NavTreeKind::Repeater;
    const MODEL_CAPS_DATA* model = ModelCaps::Find(context.model);
    if (model == nullptr)
        return NavTreeKind::None;
    if (context.subType < 16)
        return model->kind == ModelKind::Mobile ? NavTreeKind::Mobile : NavTreeKind::Portable;
    if (context.subType > 15 && !context.Caps().railway)
        return NavTreeKind::Trunking;
    return NavTreeKind::None;
}

std::u16string NavRootLabel(const NAV_CONTEXT_DATA& context)
{
    const MODEL_CAPS_DATA* model = ModelCaps::Find(context.model);
    if (model != nullptr && model->rootLabelTextId != 0)
        return CLangText::GetLangString(model->rootLabelTextId);
    if (model != nullptr && model->rootLabelText != nullptr)
        return model->rootLabelText;
    return context.model;
}

std::u16string NavRootIcon(const NAV_CONTEXT_DATA& context)
{
    const MODEL_CAPS_DATA* model = ModelCaps::Find(context.model);
    const NavTreeKind kind = NavTreeKindFor(context);
    if (model == nullptr || kind == NavTreeKind::None || model->treeIcon == nullptr)
        return {};
    if (kind == NavTreeKind::Trunking && model->trunkingTreeIcon != nullptr)
        return model->trunkingTreeIcon;
    return model->treeIcon;
}

CEditBar::CEditBar(QWidget* parent)
    : QDockWidget(QString::fromStdU16String(CLangText::GetLangString(TextId::SideBarCaption)), parent)
{
    setObjectName(QStringLiteral("EditBar"));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_pTree = new CEditTree(this);
    m_pTree->m_CommandOfItem = [this](QTreeWidgetItem* item) { return CommandOfItem(item); };
    setWidget(m_pTree);
    resize(210, 220);
}

CEditBar::~CEditBar() = default;

QTreeWidgetItem* CEditBar::NavItem(int slot) const
{
    return slot >= 0 && slot < kNavSlotCount ? m_NavItems[static_cast<std::size_t>(slot)] : nullptr;
}

QTreeWidgetItem* CEditBar::ItemOfRow(int row) const
{
    if (m_BuiltKind != NavTreeKind::Portable && m_BuiltKind != NavTreeKind::Mobile &&
        m_BuiltKind != NavTreeKind::Trunking)
        return nullptr;
    return NavItem(SlotOf(m_BuiltKind, row));
}

int CEditBar::CommandOfItem(const QTreeWidgetItem* item) const
{
    if (item == nullptr)
        return 0;
    const NavTreeKind kind = NavTreeKindFor(CurrentNavContext());
    for (const NAV_TREE_ROW_DATA& row : TableOf(kind)) {
        if (row.commandId != 0 && NavItem(SlotOf(kind, row.row)) == item)
            return row.commandId;
    }
    for (const PLACED_ITEM_DATA& placed : m_PlacedItems)
        if (placed.item == item)
            return placed.commandId;
    return 0;
}

QTreeWidgetItem* CEditBar::FindItemByData(int data) const
{
    return FindItemFrom(m_pTree->topLevelItem(0), data);
}

QTreeWidgetItem* CEditBar::FindItemFrom(QTreeWidgetItem* item, int data) const
{
    for (; item != nullptr;) {
        if (CEditTree::ItemData(item) == data)
            return item;
        if (item->childCount() > 0) {
            if (QTreeWidgetItem* found = FindItemFrom(item->child(0), data))
                return found;
        }
        QTreeWidgetItem* parent = item->parent();
        const int index = parent != nullptr ? parent->indexOfChild(item) : m_pTree->indexOfTopLevelItem(item);
        const int count = parent != nullptr ? parent->childCount() : m_pTree->topLevelItemCount();
        if (index < 0 || index + 1 >= count)
            return nullptr;
        item = parent != nullptr ? parent->child(index + 1) : m_pTree->topLevelItem(index + 1);
    }
    return nullptr;
}

int CEditBar::DeleteChildItems(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return 0;
    const QList<QTreeWidgetItem*> children = item->takeChildren();
    for (QTreeWidgetItem* child : children) {
        for (auto& slot : m_NavItems) {
            if (slot != nullptr && (slot == child || child->indexOfChild(slot) >= 0))
                slot = nullptr;
        }
        std::erase_if(m_PlacedItems, [child](const PLACED_ITEM_DATA& placed) {
            return placed.item == child || child->indexOfChild(placed.item) >= 0;
        });
        delete child;
    }
    return 1;
}

void CEditBar::RebuildTree()
{
    RebuildTree(CurrentNavContext());
}

void CEditBar::RebuildTree(const NAV_CONTEXT_DATA& context)
{
    m_pTree->clear();
    m_pTree->ClearIcons();
    m_NavItems.fill(nullptr);
    m_PlacedItems.clear();
    m_pTree->setFont(g_UiFont);
    m_BuiltKind = NavTreeKindFor(context);
    if (m_BuiltKind == NavTreeKind::Repeater)
        BuildDeviceTree(context);
    else
        BuildRadioTree(context, m_BuiltKind);
    m_pTree->viewport()->update();
}

void CEditBar::BuildRadioTree(const NAV_CONTEXT_DATA& context, NavTreeKind kind)
{
    const std::span<const NAV_TREE_ROW_DATA> table = TableOf(kind);
    if (table.empty())
        return;
    auto itemOf = [this, kind](int row) { return NavItem(SlotOf(kind, row)); };
    for (const NAV_TREE_ROW_DATA& row : table) {
        if (row.shown != nullptr && !row.shown(context))
            continue;
        QTreeWidgetItem* item = nullptr;
        if (row.parent == 0) {
            item = new QTreeWidgetItem(m_pTree);
            item->setText(0, QString::fromStdU16String(NavRootLabel(context)));
        } else {
            QTreeWidgetItem* parent =
                row.parent == kTrunkFolderParent ? (itemOf(77) != nullptr ? itemOf(77) : itemOf(78)) : itemOf(row.parent);
            if (parent == nullptr)
                continue;
            item = new QTreeWidgetItem(parent);
            item->setText(0, RowText(row, context));
        }
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        CEditTree::SetItemData(item, 0);
        m_NavItems[static_cast<std::size_t>(SlotOf(kind, row.row))] = item;
    }
    PlaceCatalogueRows(context, kind);

    // Expansions.
    if (kind == NavTreeKind::Portable) {
        if (context.Caps().pdtTerminal && itemOf(2) != nullptr)
            itemOf(2)->setExpanded(true);
        if (itemOf(11) != nullptr)
            itemOf(11)->setExpanded(true);
    } else if (kind == NavTreeKind::Trunking) {
        for (int row : {3, 77, 78}) {
            if (itemOf(row) != nullptr)
                itemOf(row)->setExpanded(true);
        }
    }

    // Icons, in row order.
    const std::u16string rootIcon = NavRootIcon(context);
    if (itemOf(1) != nullptr && !rootIcon.empty())
        m_pTree->AddIcon(itemOf(1), AppFilePath(rootIcon));
    const std::span<const ICON_ROW_DATA> icons =
        kind == NavTreeKind::Trunking ? std::span<const ICON_ROW_DATA>(kTrunkingIcons)
                                      : std::span<const ICON_ROW_DATA>(kConventionalIcons);
    for (const ICON_ROW_DATA& icon : icons) {
        if (QTreeWidgetItem* item = itemOf(icon.row))
            m_pTree->AddIcon(item, AppFilePath(icon.file));
    }

    if (QTreeWidgetItem* root = itemOf(1)) {
        m_pTree->setCurrentItem(root);
        root->setExpanded(true);
    }
}

void CEditBar::PlaceCatalogueRows(const NAV_CONTEXT_DATA& context, NavTreeKind kind)
{
    for (const PAGE_DESCRIPTOR* row : CPageRegistry::Instance().Descriptors()) {
        const int parentRow = kind == NavTreeKind::Trunking ? row->tree.trunkingParent : row->tree.conventionalParent;
        if (row->commandIds[0] <= 0 || parentRow <= 0 || (row->tree.shown != nullptr && !row->tree.shown(context)))
            continue;
        QTreeWidgetItem* parent = NavItem(SlotOf(kind, parentRow));
        if (parent == nullptr)
            continue;
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, CaptionText(QString::fromStdU16String(CLangText::GetLangString(row->titleTextId))));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        CEditTree::SetItemData(item, 0);
        m_PlacedItems.push_back({item, row->commandIds[0]});
    }
}

QTreeWidgetItem* CEditBar::InsertNode(int parentData, int data, const QString& text, const std::u16string& iconFile)
{
    QTreeWidgetItem* parent = FindItemByData(parentData);
    if (parent == nullptr)
        return nullptr;
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    CEditTree::SetItemData(item, data);
    if (!iconFile.empty())
        m_pTree->AddIcon(item, AppFilePath(iconFile));
    parent->setExpanded(true);
    return item;
}

void CEditBar::BuildDeviceTree(const NAV_CONTEXT_DATA& context)
{
    if (m_CloseRepeaterPages)
        m_CloseRepeaterPages();
    auto* root = new QTreeWidgetItem(m_pTree);
    root->setFlags(root->flags() | Qt::ItemIsEditable);
    CEditTree::SetItemData(root, 1);
    m_pTree->AddIcon(root, AppFilePath(u"pic/grey_folder.ico"));
    const char* rootKey = context.region == 0 ? "qx325" : context.region == 1 ? "cx625" : "qx355";
    root->setText(0, KeyText(rootKey));

    // Breadth first from the root; the static nodes all hang under it.
    std::deque<int> level{1};
    while (!level.empty()) {
        const int parentId = level.front();
        level.pop_front();
        for (const DEVICE_NODE_DATA& node : kDeviceNodes) {
            if (node.parent != parentId)
                continue;
            InsertNode(parentId, node.id, KeyText(node.key),
                       node.id == CEditTree::kChannelFolderData ? std::u16string(u"pic/grey_folder.ico")
                                                                 : std::u16string());
            level.push_back(node.id);
        }
    }
    if (m_AddRepeaterChannelNodes)
        m_AddRepeaterChannelNodes(*this);
}
