#include "shell/MainMenu.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/LangQString.h"
#include "shell/EditBar.h"
#include "shell/MainFrame.h"
#include "common/PageCommandIds.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <iterator>

namespace {

using C = NAV_CONTEXT_DATA;
using Rule = bool (*)(const C&);
using K = MenuEntryKind;
namespace T = TextId;

// An entry's condition: the selection shows the entry when it holds (as in
// the navigation tree's rows).
#define WHEN(expr) [](const C& c) -> bool { return (expr); }

// The models whose personality pages live in the DTMF or 5-tone folder; they
// keep the 5-tone and DTMF parameters entries.
bool Five(const C& c)
{
    return c.Caps().personalityInSignalling;
}

bool Zn(const C& c)
{
    return c.Caps().pdtTerminal;
}

// Trunking layout, sub-types other than 50 and 52: the models without a rule
// of their own (those have the OBR menu page or their personality pages in
// the signalling folders).
bool OtherTrunkModel(const C& c)
{
    return c.Grouped() && !(c.Caps().obrMenu || Five(c));
}

constexpr MAIN_MENU_ENTRY_DATA Pop(int depth, int textId, Rule shown = nullptr)
{
    return {depth, K::Popup, 0, textId, nullptr, shown};
}

constexpr MAIN_MENU_ENTRY_DATA Item(int depth, int commandId, int textId, Rule shown = nullptr)
{
    return {depth, K::Item, commandId, textId, nullptr, shown};
}

constexpr MAIN_MENU_ENTRY_DATA Fixed(int depth, int commandId, const char16_t* caption, Rule shown = nullptr)
{
    return {depth, K::Item, commandId, 0, caption, shown};
}

constexpr MAIN_MENU_ENTRY_DATA Sep(int depth)
{
    return {depth, K::Separator, 0, 0, nullptr, nullptr};
}

// The radio menu. An entry of the conventional Edit popup is only ever seen
// with a conventional sub-type (or a model in neither group), one of the
// trunking Edit popup only with a trunking sub-type (or a model in neither
// group); the conditions rely on that.
const MAIN_MENU_ENTRY_DATA kRadioMenu[] = {
    Pop(0, T::MenuFile),
    Item(1, 57600, T::MenuNew),
    Item(1, 57601, T::MenuOpen),
    Item(1, 57603, T::MenuSave),
    Item(1, 57604, T::MenuSaveAs),
    Sep(1),
    Item(1, 32975, T::MenuImportCsv, WHEN(!c.Grouped())),
    Item(1, 32976, T::MenuExportCsv, WHEN(!c.Grouped())),
    Pop(1, T::MenuClone),
    Item(2, 32977, T::MenuTemplateCopy),
    Item(2, 32978, T::MenuTemplatePaste),
    Sep(1),
    Item(1, NavCommand::kExit, T::MenuExit),

    Pop(0, T::MenuModel),
    Item(1, 32889, T::MenuModelSettings),

    // Edit, conventional layout.
    Pop(0, T::MenuEdit, WHEN(!c.Grouped() || c.Conventional())),
    Pop(1, T::MenuGeneralSettings),
    Pop(2, T::MenuSignalling),
    Item(3, ID_PAGE_SIGNAL_DIGITAL, T::MenuSignalDigital),
    Item(3, ID_PAGE_SIGNAL_ANALOG, T::MenuSignalAnalog, WHEN(!c.Grouped() || !c.Region2())),
    Item(3, ID_PAGE_SIGNAL_5TONE, T::MenuSignal5Tone, WHEN(!c.Grouped() || c.Region2())),
    Item(2, ID_PAGE_GEN_AUDIO, T::MenuAudio),
    Item(2, ID_PAGE_ALERT_TONES, T::MenuAlertTones),
    Item(2, ID_PAGE_GEN_VIBRATION, T::MenuVibration, WHEN(!c.Mobile() && !Zn(c))),
    Item(2, ID_PAGE_GEN_DISPLAY, T::MenuDisplay, WHEN(!c.Caps().noKeypad)),
    Item(2, ID_PAGE_GEN_TIME, T::MenuTime, WHEN(!c.Caps().noKeypad && !Zn(c))),
    Item(2, ID_PAGE_GEN_LANGUAGE, T::MenuLanguage, WHEN(!c.Caps().minimalDisplay)),
    Item(2, ID_PAGE_GEN_MIC_GAIN, T::MenuMicGain),
    Item(2, ID_PAGE_GEN_VOX, T::MenuVox, WHEN(!c.Mobile() && !Zn(c))),
    Item(2, ID_PAGE_GEN_KEY_LOCK, T::MenuKeypadLock, WHEN(!c.Mobile() && !c.Caps().noKeypad)),
    Item(2, ID_PAGE_GEN_BATTERY_SAVE, T::MenuBatterySave, WHEN(!c.Mobile())),
    Item(2, ID_PAGE_GEN_CHANNEL, T::MenuChannel,
         WHEN(!c.Portable() || c.Caps().conventionalChannelPage)),
    Item(2, ID_PAGE_GEN_LONE_WORKER, T::MenuLoneWorker),
    Item(2, ID_PAGE_MONITOR_CHANNEL, T::MenuMonitorChannel, WHEN(!c.Caps().noMonitorChannelPage)),
    Item(2, ID_PAGE_GEN_PASSWORD, T::MenuPassword, WHEN(!Zn(c))),
    Item(2, ID_PAGE_ACCESSORIES, T::MenuAccessories, WHEN(!c.Portable())),
    Item(2, ID_PAGE_GEN_TEMPERATURE_PROTECTION, T::MenuTemperatureProtection, WHEN(!c.Grouped() || c.temperatureProtect)),
    Item(2, ID_PAGE_GEN_MISCELLANEOUS, T::MenuMiscellaneous, WHEN(!Zn(c))),
    Item(2, ID_PAGE_IP_CONFIGURATION, T::MenuIpConfiguration, WHEN(!c.Grouped() || c.ipConfig)),
    Item(1, ID_PAGE_RADIO_MENU, T::MenuMenu, WHEN(!c.Caps().noKeypad && !Zn(c))),
    Pop(1, T::MenuMessages, WHEN(!c.Caps().minimalDisplay)),
    Item(2, ID_PAGE_QUICK_TEXTS, T::MenuDigitalQuickTexts),
    Item(2, ID_PAGE_DMR_STATUS_MESSAGES, T::MenuDigitalStatusMessages),
    Item(2, ID_PAGE_MDC_SHORT_MESSAGES, T::MenuMdcMessages, WHEN(!c.Grouped() || !c.Region2())),
    Item(2, ID_PAGE_MDC_STATUS_MESSAGES, T::MenuMdcStatusMessages, WHEN(!c.Grouped() || !c.Region2())),
    Item(2, ID_PAGE_DDA_TEMPLATES, T::MenuDdaTemplates, WHEN(!c.Grouped() || c.dda)),
    Pop(1, T::MenuKeySettings, WHEN(!Zn(c))),
    Item(2, ID_PAGE_KEYS, T::MenuKeys),
    Item(2, ID_PAGE_CALL_KEYS, T::MenuCallKeys, WHEN(!c.Caps().railway)),
    Item(2, ID_PAGE_ONE_TOUCH_OPERATION, T::MenuOneTouchOperation, WHEN(!c.Caps().noKeypad)),
    Item(1, ID_PAGE_POSITIONING, T::MenuPositioning),
    Item(1, ID_PAGE_MAN_DOWN, T::MenuManDown, WHEN(!c.Mobile() && !c.Caps().railway)),
    Item(1, ID_PAGE_EMBEDDED_MESSAGES, T::MenuEmbeddedMessages, WHEN(!c.Grouped())),
    Pop(1, T::MenuSignallingSystems),
    Item(2, ID_PAGE_DIGITAL_EMERGENCY, T::MenuDigitalEmergency),
    Item(2, ID_PAGE_ANALOG_EMERGENCY, T::MenuAnalogEmergency, WHEN(!c.Portable() || Zn(c))),
    Pop(2, T::MenuDtmf, WHEN(!c.Grouped() || !c.Region2())),
    Item(3, ID_PAGE_DTMF_SYSTEMS, T::MenuDtmfSystem),
    Item(3, ID_PAGE_DTMF_DECODE, T::MenuDtmfDecode),
    Item(3, ID_PAGE_DTMF_PERSONALITIES, T::MenuDtmfParameters, WHEN(c.Region2() || (!c.Mobile() && (!c.Portable() || Five(c))))),
    Pop(2, T::MenuMdc1200, WHEN(!c.Grouped() || !c.Region2())),
    Item(3, ID_PAGE_MDC_SYSTEMS, T::MenuMdc1200System),
    Item(3, ID_PAGE_MDC_EMERGENCY, T::MenuMdc1200Emergency),
    Pop(2, T::Menu2Tone, WHEN((!c.Grouped() || !c.Region2()) && !Zn(c))),
    Item(3, ID_PAGE_2TONE_SYSTEMS, T::Menu2ToneSystem),
    Item(3, ID_PAGE_2TONE_DECODE, T::Menu2ToneDecode),
    Pop(2, T::Menu5Tone, WHEN(!c.Grouped() || c.Region2())),
    Item(3, ID_PAGE_5TONE_SYSTEMS, T::Menu5ToneSystem),
    Item(3, ID_PAGE_5TONE_USER_SYSTEMS, T::MenuUserDefinedSystem),
    Item(3, ID_PAGE_5TONE_ENCODE_SEQUENCE, T::MenuEncodeSequence),
    Item(3, ID_PAGE_5TONE_ENCODE_TELEGRAM, T::MenuEncodeTelegram),
    Item(3, ID_PAGE_5TONE_DECODE, T::Menu5ToneDecodeDefinition),
    Item(3, ID_PAGE_5TONE_AUTO_ACK, T::Menu5ToneAutoAck),
    Item(3, ID_PAGE_5TONE_EMERGENCY, T::Menu5ToneEmergency),
    Item(3, ID_PAGE_5TONE_STATUS, T::Menu5ToneStatus),
    Item(3, ID_PAGE_5TONE_PERSONALITIES, T::Menu5ToneParameters, WHEN(!c.Region2() || (!c.Mobile() && (!c.Portable() || Five(c))))),
    Pop(1, T::MenuContacts),
    Item(2, ID_PAGE_DIGITAL_CONTACTS, T::MenuContactsDigital),
    Item(2, ID_PAGE_DTMF_CALL_LIST, T::MenuContactsDtmf, WHEN(!c.Grouped() || !c.Region2())),
    Item(2, ID_PAGE_MDC_CONTACTS, T::MenuContactsMdc1200,
         WHEN((!c.Region2() || (!c.Mobile() && (!c.Portable() || c.Caps().railway))) && !c.Caps().noMdc1200ContactsEntry)),
    Item(2, ID_PAGE_2TONE_CONTACTS, T::MenuContacts2Tone, WHEN((!c.Grouped() || !c.Region2()) && !Zn(c))),
    Item(2, ID_PAGE_5TONE_CONTACTS, T::MenuContacts5Tone, WHEN(!c.Grouped() || c.Region2())),
    Item(1, ID_PAGE_RX_GROUP_LISTS, T::MenuRxGroupLists),
    Pop(1, T::MenuChannels),
    Item(2, ID_PAGE_DIGITAL_CHANNELS, T::MenuDigitalChannels),
    Item(2, ID_PAGE_ANALOG_CHANNELS, T::MenuAnalogChannels),
    Item(1, ID_PAGE_PERSONALITIES, T::MenuPersonalityTemplates, WHEN(!Five(c))),
    Item(1, ID_PAGE_ZONES, T::MenuZones),
    Item(1, ID_PAGE_SCAN_LISTS, T::MenuScanLists),
    Item(1, ID_PAGE_ENCRYPTION, T::MenuEncryption),
    Item(1, ID_PAGE_ROAM_LISTS, T::MenuRoamLists, WHEN(!Zn(c))),
    Item(1, ID_PAGE_TELEMETRY, T::MenuTelemetry, WHEN(!c.Portable() && (!c.Mobile() || c.telemetry))),
    Item(1, ID_PAGE_PHONE_SYSTEMS, T::MenuPhoneSystem, WHEN(!c.Mobile() && (!c.Portable() || c.Caps().phoneSystems))),
    Fixed(1, ID_PAGE_LEADER_PRIORITY_CALL, u"Leader Priority Call", WHEN(!c.Portable() || c.Caps().railway)),

    // Edit, trunking layout.
    Pop(0, T::MenuEdit, WHEN(!c.Grouped() || !c.Conventional())),
    Pop(1, T::MenuGeneralSettings),
    Pop(2, T::MenuSignalling),
    Item(3, ID_PAGE_SIGNAL_DIGITAL, T::MenuSignalDigital),
    Item(3, ID_PAGE_SIGNAL_ANALOG, T::MenuSignalAnalog, WHEN(!c.Grouped() || !c.Region2())),
    Item(3, ID_PAGE_SIGNAL_5TONE, T::MenuSignal5Tone, WHEN(!c.Grouped() || c.Region2())),
    Item(2, ID_PAGE_RADIO_MENU, T::MenuMenu, WHEN(c.Tier3() || !c.Caps().minimalDisplay)),
    Item(2, ID_PAGE_GEN_AUDIO, T::MenuAudio),
    Item(2, ID_PAGE_ALERT_TONES, T::MenuAlertTones),
    Item(2, ID_PAGE_GEN_VIBRATION, T::MenuVibration, WHEN(c.Tier3() || (!Zn(c) && !OtherTrunkModel(c)))),
    Item(2, ID_PAGE_GEN_DISPLAY, T::MenuDisplay, WHEN(c.Tier3() || !c.Caps().noTrunkingDisplayPage)),
    Item(2, ID_PAGE_GEN_TIME, T::MenuTime, WHEN(c.Tier3() || !c.Caps().noTrunkingTimePage)),
    Item(2, ID_PAGE_GEN_LANGUAGE, T::MenuLanguage, WHEN(c.Tier3() || !c.Caps().minimalDisplay)),
    Item(2, ID_PAGE_GEN_MIC_GAIN, T::MenuMicGain),
    Item(2, ID_PAGE_GEN_VOX, T::MenuVox, WHEN(c.Tier3() || (!Zn(c) && !OtherTrunkModel(c)))),
    Item(2, ID_PAGE_GEN_KEY_LOCK, T::MenuKeypadLock, WHEN(c.Tier3() || (!c.Caps().noTrunkingDisplayPage && !OtherTrunkModel(c)))),
    Item(2, ID_PAGE_GEN_BATTERY_SAVE, T::MenuBatterySave, WHEN(c.Tier3() || !OtherTrunkModel(c))),
    Item(2, ID_PAGE_GEN_CHANNEL, T::MenuChannel,
         WHEN(c.Tier3() || (!Five(c) && !Zn(c)))),
    Item(2, ID_PAGE_GEN_LONE_WORKER, T::MenuLoneWorker),
    Item(2, ID_PAGE_MAN_DOWN, T::MenuManDown, WHEN(c.Tier3() || !OtherTrunkModel(c))),
    Item(2, ID_PAGE_MONITOR_CHANNEL, T::MenuMonitorChannel,
         WHEN(!c.Grouped() || (!c.Tier3() && !c.Caps().noTrunkingMonitorChannelPage))),
    Item(2, ID_PAGE_GEN_TEMPERATURE_PROTECTION, T::MenuTemperatureProtection, WHEN(!c.Grouped() || c.temperatureProtect)),
    Item(2, ID_PAGE_GEN_PASSWORD, T::MenuPassword, WHEN(c.Tier3() || !Zn(c))),
    Item(2, ID_PAGE_ACCESSORIES, T::MenuAccessories, WHEN(!c.Grouped() || (!c.Tier3() && OtherTrunkModel(c)))),
    Item(2, ID_PAGE_ZONES, T::MenuZones, WHEN(!c.Grouped() || (!c.Tier3() && c.Caps().zoneListPage))),
    Item(2, ID_PAGE_GEN_MISCELLANEOUS, T::MenuMiscellaneous, WHEN(c.Tier3() || !Zn(c))),
    Item(2, ID_PAGE_IP_CONFIGURATION, T::MenuIpConfiguration, WHEN(!c.Grouped() || c.ipConfig)),
    Pop(1, T::MenuConventionalSettings),
    Pop(2, T::MenuMessages, WHEN(c.Tier3() || ((!c.Caps().minimalDisplay || Zn(c)) && (!Zn(c) || c.Region2())))),
    Item(3, ID_PAGE_QUICK_TEXTS, T::MenuDigitalQuickTexts),
    Item(3, ID_PAGE_DMR_STATUS_MESSAGES, T::MenuDigitalStatusMessages),
    Item(3, ID_PAGE_MDC_SHORT_MESSAGES, T::MenuMdcMessages, WHEN(!c.Grouped() || !c.Region2())),
    Item(3, ID_PAGE_MDC_STATUS_MESSAGES, T::MenuMdcStatusMessages, WHEN(!c.Grouped() || !c.Region2())),
    Pop(2, T::MenuKeySettings, WHEN(c.Tier3() || !Zn(c) || c.Region2())),
    Item(3, ID_PAGE_KEYS, T::MenuKeys),
    Item(3, ID_PAGE_CALL_KEYS, T::MenuCallKeys),
    Item(3, ID_PAGE_ONE_TOUCH_OPERATION, T::MenuOneTouchOperation, WHEN(!c.Grouped() || (!c.Tier3() && !c.Caps().noTrunkingOneTouchEntry))),
    Item(2, ID_PAGE_POSITIONING, T::MenuPositioning),
    Item(2, ID_PAGE_EMBEDDED_MESSAGES, T::MenuEmbeddedMessages, WHEN(!c.Grouped())),
    Pop(2, T::MenuSignallingSystems),
    Item(3, ID_PAGE_DIGITAL_EMERGENCY, T::MenuDigitalEmergency),
    Item(3, ID_PAGE_ANALOG_EMERGENCY, T::MenuAnalogEmergency, WHEN(!c.Portable() || Zn(c))),
    Pop(3, T::MenuDtmf, WHEN(!c.Grouped() || !c.Region2())),
    Item(4, ID_PAGE_DTMF_SYSTEMS, T::MenuDtmfSystem),
    Item(4, ID_PAGE_DTMF_DECODE, T::MenuDtmfDecode),
    Item(4, ID_PAGE_DTMF_PERSONALITIES, T::MenuDtmfParameters, WHEN(!c.Grouped() || c.Region2() || (!c.Tier3() && Five(c)))),
    Pop(3, T::MenuMdc1200, WHEN(!c.Grouped() || !c.Region2())),
    Item(4, ID_PAGE_MDC_SYSTEMS, T::MenuMdc1200System),
    Item(4, ID_PAGE_MDC_EMERGENCY, T::MenuMdc1200Emergency),
    Pop(3, T::Menu2Tone, WHEN((!c.Grouped() || !c.Region2()) && (c.Tier3() || !Zn(c)))),
    Item(4, ID_PAGE_2TONE_SYSTEMS, T::Menu2ToneSystem),
    Item(4, ID_PAGE_2TONE_DECODE, T::Menu2ToneDecode),
    Pop(3, T::Menu5Tone, WHEN(!c.Grouped() || c.Region2())),
    Item(4, ID_PAGE_5TONE_SYSTEMS, T::Menu5ToneSystem),
    Item(4, ID_PAGE_5TONE_USER_SYSTEMS, T::MenuUserDefinedSystem),
    Item(4, ID_PAGE_5TONE_ENCODE_SEQUENCE, T::MenuEncodeSequence),
    Item(4, ID_PAGE_5TONE_ENCODE_TELEGRAM, T::MenuEncodeTelegram),
    Item(4, ID_PAGE_5TONE_DECODE, T::Menu5ToneDecodeDefinition),
    Item(4, ID_PAGE_5TONE_AUTO_ACK, T::Menu5ToneAutoAck),
    Item(4, ID_PAGE_5TONE_EMERGENCY, T::Menu5ToneEmergency),
    Item(4, ID_PAGE_5TONE_STATUS, T::Menu5ToneStatus),
    Item(4, ID_PAGE_5TONE_PERSONALITIES, T::Menu5ToneParameters, WHEN(!c.Grouped() || !c.Region2() || (!c.Tier3() && Five(c)))),
    Pop(2, T::MenuContacts),
    Item(3, ID_PAGE_DIGITAL_CONTACTS, T::MenuContactsDigital),
    Item(3, ID_PAGE_DTMF_CALL_LIST, T::MenuContactsDtmf, WHEN(!c.Grouped() || !c.Region2())),
    Item(3, ID_PAGE_MDC_CONTACTS, T::MenuContactsMdc1200, WHEN(!c.Grouped() || !c.Region2())),
    Item(3, ID_PAGE_2TONE_CONTACTS, T::MenuContacts2Tone, WHEN((!c.Grouped() || !c.Region2()) && (c.Tier3() || !Zn(c)))),
    Item(3, ID_PAGE_5TONE_CONTACTS, T::MenuContacts5Tone, WHEN(!c.Grouped() || c.Region2())),
    Item(2, ID_PAGE_RX_GROUP_LISTS, T::MenuRxGroupLists),
    Pop(2, T::MenuChannels),
    Item(3, ID_PAGE_DIGITAL_CHANNELS, T::MenuDigitalChannels),
    Item(3, ID_PAGE_ANALOG_CHANNELS, T::MenuAnalogChannels),
    Item(2, ID_PAGE_PERSONALITIES, T::MenuPersonalityTemplates, WHEN(c.Tier3() || !Five(c))),
    Fixed(2, ID_PAGE_ZONE_LIST, u"Zone List", WHEN(c.Tier3() || !c.Caps().zoneListPage)),
    Item(2, ID_PAGE_SCAN_LISTS, T::MenuScanLists),
    Item(2, ID_PAGE_ENCRYPTION, T::MenuEncryption),
    Item(2, ID_PAGE_ROAM_LISTS, T::MenuRoamLists, WHEN(!c.Grouped() || c.Tier3())),
    Item(2, ID_PAGE_TELEMETRY, T::MenuTelemetry, WHEN(!c.Grouped())),
    Item(2, ID_PAGE_PHONE_SYSTEMS, T::MenuPhoneSystem, WHEN(!c.Mobile() && (!c.Portable() || c.Caps().phoneSystems))),
    // PDT trunking (only sub-types other than 50 and 52 keep it).
    Pop(1, T::MenuPdtTrunking, WHEN(!c.Grouped() || !c.Tier3())),
    Pop(2, T::MenuBasicConfiguration),
    Item(3, ID_PAGE_TRUNK_INDICATIONS, T::MenuUiIndication, WHEN(!c.Grouped())),
    Item(3, ID_PAGE_TRUNK_ACCESSORIES, T::MenuTrunkAccessories, WHEN(!c.Grouped())),
    Item(3, ID_PAGE_TRUNK_POSITIONING, T::MenuTrunkPositioning),
    Item(3, ID_PAGE_TRUNK_CALL_KEYS, T::MenuTrunkCallKey, WHEN(!Zn(c))),
    Item(3, ID_PAGE_ONE_TOUCH_OPERATION, T::MenuOneTouchCall, WHEN(!c.Caps().minimalDisplay)),
    Item(3, ID_PAGE_TRUNK_MENU, T::MenuTrunkMenu, WHEN(!c.Grouped())),
    Item(3, ID_PAGE_TRUNK_KEYS, T::MenuTrunkKeys, WHEN(!Zn(c))),
    Item(3, ID_PAGE_TRUNK_SHORT_TEXTS, T::MenuShortTexts, WHEN(!c.Caps().minimalDisplay)),
    Item(3, ID_PAGE_TRUNK_STATUS_MESSAGES, T::MenuStatusMessages, WHEN(!c.Caps().minimalDisplay)),
    Item(3, ID_PAGE_TRUNK_SECURITY, T::MenuSecurity),
    Item(3, ID_PAGE_T3_TIMERS, T::MenuTimers, WHEN(!c.Grouped())),
    Pop(2, T::MenuNetwork),
    Item(3, ID_PAGE_PDT_NETWORK, T::MenuNetwork),
    Pop(2, T::MenuScan),
    Item(3, ID_PAGE_PDT_HUNTING, T::MenuScan),
    Item(3, ID_PAGE_PDT_FIXED_CHANNELS, T::MenuFixedChannels),
    Item(3, ID_PAGE_PDT_FLEXIBLE_CHANNELS, T::MenuFlexibleChannels, WHEN(!c.Grouped())),
    Item(3, ID_PAGE_PDT_QUICK_SWITCH, T::MenuQuickControlChannelSwitch, WHEN(!c.Grouped())),
    Pop(2, T::MenuDialScheme),
    Item(3, ID_PAGE_PDT_DIAL_MODE, T::MenuDialMode),
    Pop(3, T::Menu1343E, WHEN(!c.Grouped())),
    Item(4, ID_PAGE_PDT_1343E_RULES, T::MenuDialRules),
    Item(4, ID_PAGE_PDT_1343E_STRING_MAP, T::MenuStringMap),
    Item(4, ID_PAGE_PDT_1343E_ADDRESS_MAP, T::MenuAddressMap),
    Item(3, ID_PAGE_PDT_1343_SCHEME, T::MenuMpt1343, WHEN(!c.Grouped() || c.Caps().pdtMpt1343Dial)),
    Pop(2, T::MenuTrunkContacts),
    Item(3, ID_PAGE_PDT_CONTACTS, T::MenuTrunkContacts),
    Item(3, ID_PAGE_PDT_COMMON_CONTACTS, T::MenuCommonContacts, WHEN(!c.Grouped())),
    Item(3, ID_PAGE_PDT_MONITOR_GROUPS, T::MenuMonitorGroups,
         WHEN(!c.Grouped() || c.Caps().monitorGroupLoad)),
    Item(3, ID_PAGE_PDT_GROUPS, T::MenuGroups),
    Item(3, ID_PAGE_PDT_GROUP_LISTS, T::MenuGroupLists),
    Pop(2, T::MenuSystem),
    Item(3, ID_PAGE_PDT_SYSTEM, T::MenuSystem),
    // Digital trunking (only sub-types 50 and 52 keep it).
    Pop(1, T::MenuDigitalTrunking, WHEN(!c.Grouped() || c.Tier3())),
    Pop(2, T::MenuBasicConfiguration),
    Item(3, ID_PAGE_TRUNK_INDICATIONS, T::MenuUiIndication, WHEN(!c.Grouped())),
    Item(3, ID_PAGE_TRUNK_ACCESSORIES, T::MenuTrunkAccessories, WHEN(!c.Grouped())),
    Item(3, ID_PAGE_TRUNK_POSITIONING, T::MenuTrunkPositioning),
    Item(3, ID_PAGE_TRUNK_CALL_KEYS, T::MenuTrunkCallKey),
    Item(3, ID_PAGE_TRUNK_ONE_TOUCH_CALL, T::MenuOneTouchCall, WHEN(!c.Grouped())),
    Item(3, ID_PAGE_TRUNK_MENU, T::MenuTrunkMenu, WHEN(!c.Grouped())),
    Item(3, ID_PAGE_TRUNK_KEYS, T::MenuTrunkKeys),
    Item(3, ID_PAGE_TRUNK_SHORT_TEXTS, T::MenuShortTexts),
    Item(3, ID_PAGE_TRUNK_STATUS_MESSAGES, T::MenuStatusMessages),
    Item(3, ID_PAGE_TRUNK_SECURITY, T::MenuSecurity),
    Item(3, ID_PAGE_T3_TIMERS, T::MenuTimers, WHEN(!c.Grouped() || c.tt3Expert)),
    Pop(2, T::MenuNetwork),
    Item(3, ID_PAGE_PDT_NETWORK, T::MenuNetwork),
    Pop(2, T::MenuScan),
    Item(3, ID_PAGE_PDT_HUNTING, T::MenuScan),
    Item(3, ID_PAGE_PDT_FIXED_CHANNELS, T::MenuFixedChannels),
    Item(3, ID_PAGE_T3_ENHANCED_FIXED_CHANNELS, T::MenuEnhancedFixedChannels),
    Item(3, ID_PAGE_PDT_FLEXIBLE_CHANNELS, T::MenuFlexibleChannels),
    Item(3, ID_PAGE_PDT_QUICK_SWITCH, T::MenuQuickControlChannelSwitch, WHEN(!c.Grouped())),
    Pop(2, T::MenuDialScheme),
    Item(3, ID_PAGE_PDT_DIAL_MODE, T::MenuDialMode),
    Pop(3, T::Menu1343E, WHEN(!c.Grouped())),
    Item(4, ID_PAGE_PDT_1343E_RULES, T::MenuDialRules),
    Item(4, ID_PAGE_PDT_1343E_STRING_MAP, T::MenuStringMap),
    Item(4, ID_PAGE_PDT_1343E_ADDRESS_MAP, T::MenuAddressMap),
    Item(3, ID_PAGE_PDT_1343_SCHEME, T::MenuMpt1343),
    Pop(2, T::MenuTrunkContacts),
    Item(3, ID_PAGE_PDT_CONTACTS, T::MenuTrunkContacts),
    Item(3, ID_PAGE_PDT_COMMON_CONTACTS, T::MenuCommonContacts, WHEN(!c.Grouped())),
    Item(3, ID_PAGE_PDT_GROUPS, T::MenuGroups),
    Item(3, ID_PAGE_PDT_GROUP_LISTS, T::MenuGroupLists),
    Pop(2, T::MenuSystem),
    Item(3, ID_PAGE_PDT_SYSTEM, T::MenuSystem),
    // MPT trunking.
    Pop(1, T::MenuMptTrunking, WHEN(!Zn(c))),
    Item(2, ID_PAGE_MPT_CONTROL_CHANNELS, T::MenuControlChannels),
    Item(2, ID_PAGE_MPT_TIMERS, T::MenuTimers),
    Item(2, ID_PAGE_MPT_COUNTERS, T::MenuCounters),
    Item(2, ID_PAGE_MPT_PERSONALISATION, T::MenuPersonalisation),
    Item(2, ID_PAGE_MPT_KEYS, T::MenuTrunkKeys),
    Item(2, ID_PAGE_MPT_CONTACTS, T::MenuTrunkContacts),
    Item(2, ID_PAGE_MPT_STATUS_MESSAGES, T::MenuMptStatusMessages, WHEN(c.Tier3() || !c.Caps().minimalDisplay || Zn(c))),
    Item(2, ID_PAGE_MPT_DIAL_SCHEME, T::MenuZepDialScheme),
    Item(2, ID_PAGE_MPT_1343_SCHEME, T::Menu1343DialScheme),
    Item(2, ID_PAGE_MPT_HUNT, T::MenuScan),
    Item(2, ID_PAGE_MPT_FLEXIBLE_CHANNELS, T::MenuFlexibleChannels, WHEN(!c.Grouped() || c.Tier3())),
    Item(2, ID_PAGE_MPT_GROUPS, T::MenuMptGroups),
    Item(2, ID_PAGE_MPT_GROUP_LISTS, T::MenuGroupLists),
    Item(2, ID_PAGE_MPT_NETWORKS, T::MenuMultiParameterSelection),

    Pop(0, T::MenuProgram),
    Item(1, 32775, T::MenuReadData),
    Item(1, 32776, T::MenuWriteData),
    Item(1, ID_PAGE_TEST_FREQUENCY, T::MenuTestFrequency, WHEN(!c.Grouped() || c.testFreq)),
    Item(1, 32895, T::MenuFirmwareDownload),
    Item(1, 33968, T::MenuBatchFirmwareDownload),
    Item(1, 33847, T::MenuLanguageDownload, WHEN(!Zn(c))),
    Item(1, 33848, T::MenuPictureDownload, WHEN(!Zn(c))),
    Item(1, 33849, T::MenuMptDataDownload, WHEN(!c.Grouped())),
    Item(1, 33978, T::MenuStringTableDownload, WHEN(!Zn(c))),
    Item(1, 33971, T::MenuVoicePromptTool, WHEN(!c.Caps().voicePromptTool || !c.Pdt())),
    Item(1, 34040, T::MenuAlarmToneDownload, WHEN(c.Caps().railway)),
    Item(1, 32777, T::MenuTestMode, WHEN(c.adjustMode)),
    Item(1, 1420, T::MenuTuning, WHEN(c.adjustMode)),

    Pop(0, T::MenuSettings),
    Item(1, 32772, T::MenuEnglish),
    Item(1, 32773, T::MenuChinese),
    Item(1, 34037, T::MenuRussian, WHEN(!c.Grouped())),

    Pop(0, T::MenuWindow),
    Item(1, NavCommand::kToggleSideBar, T::MenuSideBar),
    Item(1, NavCommand::kCascade, T::MenuCascade),
    Item(1, NavCommand::kCloseAllWindows, T::MenuCloseAllWindows),

    Pop(0, T::MenuHelp),
    Item(1, 32781, T::MenuHelpTopics),
    Item(1, NavCommand::kAbout, T::MenuAbout),
};

#undef WHEN

constexpr REPEATER_MENU_ENTRY_DATA RPop(int depth, int langId, const char* key)
{
    return {depth, K::Popup, 0, langId, key, false};
}

constexpr REPEATER_MENU_ENTRY_DATA RItem(int depth, int commandId, const char* key, bool needsAdjust = false)
{
    return {depth, K::Item, commandId, commandId, key, needsAdjust};
}

constexpr REPEATER_MENU_ENTRY_DATA RSep(int depth)
{
    return {depth, K::Separator, 0, 0, nullptr, false};
}

// The repeater menu: popups take their caption by the numbers 12 to 19 of the
// language id table, items by their command id; Encryption by key.
const REPEATER_MENU_ENTRY_DATA kRepeaterMenu[] = {
    RPop(0, 12, "file"),
    RItem(1, 57600, "file_new"),
    RItem(1, 57601, "file_open"),
    RItem(1, 57603, "file_save"),
    RItem(1, 57604, "file_saveas"),
    RSep(1),
    RPop(1, 19, "clone"),
    RItem(2, 32977, "copy"),
    RItem(2, 32978, "paste"),
    RSep(1),
    RItem(1, NavCommand::kExit, "app_exit"),
    RPop(0, 13, "model"),
    RItem(1, 32889, "radio_model"),
    RPop(0, 14, "edit"),
    RItem(1, ID_PAGE_RPT_COMMON, "genset"),
    RItem(1, ID_PAGE_RPT_NETWORK, "netset"),
    RItem(1, ID_PAGE_RPT_FAN, "fanctrl"),
    {1, K::Item, ID_PAGE_RPT_ENCRYPTION, 0, "encrypt", false},
    RItem(1, ID_PAGE_RPT_CHANNELS, "chnset"),
    RItem(1, ID_PAGE_RPT_DIAL_PLAN, "dial_plan"),
    RItem(1, ID_PAGE_RPT_ACCESSORY, "accy_set"),
    RItem(1, ID_PAGE_RPT_TONE_GROUPS, "ctcsscdcssgroup."),
    RPop(0, 15, "program"),
    RItem(1, 32775, "readdata"),
    RItem(1, 32776, "writedata"),
    RItem(1, 32895, "program_load"),
    RItem(1, 32777, "test_mode", true),
    RItem(1, 1420, "tune_data", true),
    RPop(0, 16, "setting"),
    RItem(1, 32772, "english_version"),
    RItem(1, 32773, "chinese_version"),
    RPop(0, 17, "window"),
    RItem(1, NavCommand::kToggleSideBar, "list_window"),
    RItem(1, NavCommand::kCascade, "cascade"),
    RItem(1, NavCommand::kCloseAllWindows, "close_all_window"),
    RPop(0, 18, "help"),
    RItem(1, 32781, "help_contents"),
    RItem(1, NavCommand::kAbout, "app_about"),
};

// A repeater caption: a 64-unit buffer cleared before the fetch, whatever it
// holds afterwards.
QString RepeaterCaption(const REPEATER_MENU_ENTRY_DATA& entry)
{
    char16_t buffer[64] = {};
    if (entry.langId != 0) {
        GetLangTextById(entry.langId, buffer, std::size(buffer));
    } else if (entry.key != nullptr) {
        const char16_t* text = GetLangTextByKeyStatic(entry.key);
        std::size_t n = 0;
        while (text != nullptr && text[n] != 0 && n + 1 < std::size(buffer)) {
            buffer[n] = text[n];
            ++n;
        }
    }
    return QString::fromUtf16(buffer);
}

// The platform's standard key sequence of a file command; none for others.
QKeySequence::StandardKey StandardKeyOf(int commandId)
{
    switch (commandId) {
    case 57600:
        return QKeySequence::New;
    case 57601:
        return QKeySequence::Open;
    case 57603:
        return QKeySequence::Save;
    case 57604:
        return QKeySequence::SaveAs;
    case NavCommand::kExit:
        return QKeySequence::Quit;
    default:
        return QKeySequence::UnknownKey;
    }
}

// The mnemonic letters of the top menus, by the caption's text id (radio
// menu) or language id (repeater menu).
QChar MnemonicLetterOf(int popupId)
{
    switch (popupId) {
    case TextId::MenuFile:
    case 12:
        return u'F';
    case TextId::MenuModel:
    case 13:
        return u'M';
    case TextId::MenuEdit:
    case 14:
        return u'E';
    case TextId::MenuProgram:
    case 15:
        return u'P';
    case TextId::MenuSettings:
    case 16:
        return u'S';
    case TextId::MenuWindow:
    case 17:
        return u'W';
    case TextId::MenuHelp:
    case 18:
        return u'H';
    default:
        return {};
    }
}

// A top menu's caption with its mnemonic: the letter is marked where the
// caption holds it ("&File"), else added in brackets as Chinese menus do
// ("文件(&F)"). A caption that has a mnemonic already stays.
QString WithMnemonic(const QString& caption, int popupId)
{
    const QChar letter = MnemonicLetterOf(popupId);
    if (letter.isNull() || caption.isEmpty() || caption.contains(u'&'))
        return caption;
    const qsizetype at = caption.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at >= 0)
        return caption.left(at) + u'&' + caption.mid(at);
    return caption + QStringLiteral("(&") + letter + u')';
}

// Adds the entries of a depth-ordered table. Entry i is added when the
// caller's `keep` says so; a popup left out takes all deeper entries after it
// with it.
template <typename Entry, typename Keep, typename Caption, typename PopupId>
void AddEntries(QMenuBar& bar, std::span<const Entry> table, Keep keep, Caption caption, PopupId popupId,
                const std::function<void(int)>& onCommand, bool sideBarShown)
{
    std::vector<QWidget*> parents;   // parents[d] receives entries of depth d
    parents.push_back(&bar);
    int skipDeeperThan = -1;
    for (const Entry& entry : table) {
        if (skipDeeperThan >= 0) {
            if (entry.depth > skipDeeperThan)
                continue;
            skipDeeperThan = -1;
        }
        if (entry.depth >= static_cast<int>(parents.size()))
            continue;   // under a popup that is not there
        parents.resize(static_cast<std::size_t>(entry.depth) + 1);
        if (!keep(entry)) {
            if (entry.kind == K::Popup)
                skipDeeperThan = entry.depth;
            continue;
        }
        QWidget* parent = parents.back();
        auto* parentMenu = qobject_cast<QMenu*>(parent);
        switch (entry.kind) {
        case K::Separator:
            if (parentMenu != nullptr)
                parentMenu->addSeparator();
            break;
        case K::Popup: {
            const QString title = parentMenu == nullptr ? WithMnemonic(caption(entry), popupId(entry)) : caption(entry);
            auto* menu = new QMenu(title, parent);
            menu->setObjectName(QStringLiteral("popup%1").arg(popupId(entry)));
            if (parentMenu != nullptr)
                parentMenu->addMenu(menu);
            else
                bar.addMenu(menu);
            parents.push_back(menu);
            break;
        }
        case K::Item: {
            auto* action = new QAction(caption(entry), parent);
            action->setObjectName(QString::number(entry.commandId));
            const int id = entry.commandId;
            if (const QKeySequence::StandardKey key = StandardKeyOf(id); key != QKeySequence::UnknownKey)
                action->setShortcuts(key);
            if (id == NavCommand::kToggleSideBar) {
                action->setCheckable(true);
                action->setChecked(sideBarShown);
                QObject::connect(action, &QAction::triggered, action, [action, onCommand, id](bool checked) {
                    // The command decides from the mark as it was.
                    action->setChecked(!checked);
                    if (onCommand)
                        onCommand(id);
                });
            } else {
                QObject::connect(action, &QAction::triggered, action, [onCommand, id] {
                    if (onCommand)
                        onCommand(id);
                });
            }
            if (parentMenu != nullptr)
                parentMenu->addAction(action);
            else
                bar.addAction(action);
            break;
        }
        }
    }
}

void ClearMenuBar(QMenuBar& bar)
{
    std::vector<QMenu*> menus;
    for (QAction* action : bar.actions()) {
        if (QMenu* menu = action->menu())
            menus.push_back(menu);
    }
    bar.clear();
    // A rebuild can run from one of these menus' own actions.
    for (QMenu* menu : menus) {
        menu->setParent(nullptr);
        menu->deleteLater();
    }
}

void CollectActions(const QList<QAction*>& actions, int commandId, std::vector<QAction*>& out)
{
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            CollectActions(menu->actions(), commandId, out);
        } else if (!action->isSeparator() && (commandId == 0 || action->objectName().toInt() == commandId)) {
            out.push_back(action);
        }
    }
}

QMenu* FindPopupIn(const QList<QAction*>& actions, const QString& name)
{
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            if (menu->objectName() == name)
                return menu;
            if (QMenu* inner = FindPopupIn(menu->actions(), name))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

std::span<const MAIN_MENU_ENTRY_DATA> RadioMenuTable()
{
    return kRadioMenu;
}

std::span<const REPEATER_MENU_ENTRY_DATA> RepeaterMenuTable()
{
    return kRepeaterMenu;
}

void BuildMainMenu(QMenuBar& bar, const NAV_CONTEXT_DATA& context, const std::function<void(int)>& onCommand,
                   bool sideBarShown)
{
    ClearMenuBar(bar);
    if (context.Repeater()) {
        AddEntries<REPEATER_MENU_ENTRY_DATA>(
            bar, RepeaterMenuTable(),
            [&](const REPEATER_MENU_ENTRY_DATA& e) { return !e.needsAdjustMode || context.adjustMode; },
            [](const REPEATER_MENU_ENTRY_DATA& e) { return RepeaterCaption(e); },
            [](const REPEATER_MENU_ENTRY_DATA& e) { return e.langId; }, onCommand, sideBarShown);
    } else {
        AddEntries<MAIN_MENU_ENTRY_DATA>(
            bar, RadioMenuTable(),
            [&](const MAIN_MENU_ENTRY_DATA& e) { return e.shown == nullptr || e.shown(context); },
            [](const MAIN_MENU_ENTRY_DATA& e) {
                return e.textId != 0 ? LangQString(e.textId)
                                     : QString::fromUtf16(e.fixedCaption != nullptr ? e.fixedCaption : u"");
            },
            [](const MAIN_MENU_ENTRY_DATA& e) { return e.textId; }, onCommand, sideBarShown);
    }
    bar.update();
}

void SetNetworkToolbar(CMainFrame& frame, const NAV_CONTEXT_DATA& context)
{
    // The use-network command flips the flag: start from the opposite.
    const bool useNetwork = context.Repeater();
    frame.SetUseNetwork(!useNetwork);
    if (frame.HasCommandHandler(NavCommand::kUseNetwork))
        frame.OnCommand(NavCommand::kUseNetwork);
    else
        frame.SetUseNetwork(useNetwork);

    const bool showButtons = context.Repeater() || context.ipConfig;
    for (int id : {CMainFrame::kIdRepeaterConnect, CMainFrame::kIdIpPlace, CMainFrame::kIdSpare1,
                   CMainFrame::kIdSpare2, CMainFrame::kIdSpare3}) {
        if (QAction* action = frame.ToolAction(id))
            action->setVisible(showButtons);
    }
    if (showButtons) {
        if (QAction* connectButton = frame.ToolAction(CMainFrame::kIdRepeaterConnect))
            connectButton->setToolTip(LangQString(TextId::ToolRepeaterConnect));
        if (!context.Repeater() && frame.IpAddressBox() != nullptr)
            frame.IpAddressBox()->setEnabled(true);
    }
}

void RebuildMainMenu(CMainFrame& frame)
{
    const NAV_CONTEXT_DATA context = CurrentNavContext();
    bool sideBarShown = true;
    if (CEditBar* bar = FindEditBar(frame))
        sideBarShown = !bar->isHidden();
    CMainFrame* target = &frame;
    BuildMainMenu(*frame.menuBar(), context, [target](int id) { target->OnCommand(id); }, sideBarShown);
    SetNetworkToolbar(frame, context);
}

QAction* FindMenuAction(const QMenuBar& bar, int commandId)
{
    std::vector<QAction*> found = FindMenuActions(bar, commandId);
    return found.empty() ? nullptr : found.front();
}

std::vector<QAction*> FindMenuActions(const QMenuBar& bar, int commandId)
{
    std::vector<QAction*> found;
    if (commandId != 0)
        CollectActions(bar.actions(), commandId, found);
    return found;
}

QMenu* FindMenuPopup(const QMenuBar& bar, int id)
{
    return FindPopupIn(bar.actions(), QStringLiteral("popup%1").arg(id));
}

std::vector<int> MenuCommandIds(const QMenuBar& bar)
{
    std::vector<QAction*> actions;
    CollectActions(bar.actions(), 0, actions);
    std::vector<int> ids;
    ids.reserve(actions.size());
    for (QAction* action : actions)
        ids.push_back(action->objectName().toInt());
    return ids;
}
