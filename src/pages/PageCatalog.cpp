#include "pages/PageCatalog.h"

#include "common/PageCommandIds.h"
#include "common/TextIds.h"
#include "loader/ProgramLoader.h"
#include "pages/channels/AnaChanInfoFrm.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/channels/LdPriCallFrm.h"
#include "pages/channels/PhoneSystemFrm.h"
#include "pages/channels/RoamListFrm.h"
#include "pages/channels/ScanListFrm.h"
#include "pages/channels/ZoneSettingFrm.h"
#include "pages/contacts/DigitalContactFrm.h"
#include "pages/contacts/DigitalPdtContactFrm.h"
#include "pages/contacts/DigitalRxGroupListFrm.h"
#include "pages/general/EmbedMsgFrm.h"
#include "pages/general/GenAudioFrm.h"
#include "pages/general/GenChanFrm.h"
#include "pages/general/GenKeyLockFrm.h"
#include "pages/general/GenLanguageFrm.h"
#include "pages/general/GenLcdFrm.h"
#include "pages/general/GenLoneWorkFrm.h"
#include "pages/general/GenMicFrm.h"
#include "pages/general/GenMiscellaneousFrm.h"
#include "pages/general/GenPasswordFrm.h"
#include "pages/general/GenSaveFrm.h"
#include "pages/general/GenTemperatureProtectionFrm.h"
#include "pages/general/GenTimeFrm.h"
#include "pages/general/GenVibrateFrm.h"
#include "pages/general/GenVoxFrm.h"
#include "pages/general/GpsFrm.h"
#include "pages/general/IPConfigFrm.h"
#include "pages/general/KeySetButtonFrm.h"
#include "pages/general/KeySetButtonMobileFrm.h"
#include "pages/general/KeyTargetPage.h"
#include "pages/general/KeySetCallKeyFrm.h"
#include "pages/general/KeySetShortCutFrm.h"
#include "pages/general/MonitorChannelFrm.h"
#include "pages/info/RadioInfoFrm.h"
#include "pages/menus/AccessoriesFrm.h"
#include "pages/menus/AlertSetUpFrm.h"
#include "pages/menus/ManDownFrm.h"
#include "pages/menus/MenuFrm.h"
#include "pages/menus/MenuObrFrm.h"
#include "pages/menus/TelemtryFrm.h"
#include "pages/menus/UserDefinedAlertFrm.h"
#include "pages/messages/DdaTemplateFrm.h"
#include "pages/messages/DigitalDmrStatusMsgFrm.h"
#include "pages/messages/DigitalQuickTextMsgFrm.h"
#include "pages/messages/EncryptFrm.h"
#include "pages/mpt/Mpt1343SchemeFrm.h"
#include "pages/mpt/MptBaseKeyFrm.h"
#include "pages/mpt/MptContactFrm.h"
#include "pages/mpt/MptCtrlChanFrm.h"
#include "pages/mpt/MptHuntFlexChFrm.h"
#include "pages/mpt/MptHuntFrm.h"
#include "pages/mpt/MptMulBaseStation.h"
#include "pages/mpt/MptOtherFrm.h"
#include "pages/mpt/MptSetCounterFrm.h"
#include "pages/mpt/MptSetTimerFrm.h"
#include "pages/mpt/MptStatusMsgFrm.h"
#include "pages/mpt/MptZepSchemeFrm.h"
#include "pages/pdt/Pdt1343SchemeFrm.h"
#include "pages/pdt/PdtBaseAttachmentsFrm.h"
#include "pages/pdt/PdtBaseGpsFrm.h"
#include "pages/pdt/PdtBaseKeyFrm.h"
#include "pages/pdt/PdtBaseMenuFrm.h"
#include "pages/pdt/PdtBaseMobileKeyFrm.h"
#include "pages/pdt/PdtBaseOneKeyCallFrm.h"
#include "pages/pdt/PdtBaseSafeFrm.h"
#include "pages/pdt/PdtBaseShortCutFrm.h"
#include "pages/pdt/PdtBaseShortTxtFrm.h"
#include "pages/pdt/PdtBaseStatusMsgFrm.h"
#include "pages/pdt/PdtBaseUiFrm.h"
#include "pages/pdt/PdtCommonContactFrm.h"
#include "pages/pdt/PdtContactClusterListFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtDial1343eCodeMapFrm.h"
#include "pages/pdt/PdtDial1343eRuleFrm.h"
#include "pages/pdt/PdtDial1343eStrMapFrm.h"
#include "pages/pdt/PdtDialDialModeFrm.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
#include "pages/pdt/PdtNetFrm.h"
#include "pages/pdt/PdtNetPellavorFrm.h"
#include "pages/pdt/PdtScanExFixChFrm.h"
#include "pages/pdt/PdtScanFixChFrm.h"
#include "pages/pdt/PdtScanFlexChFrm.h"
#include "pages/pdt/PdtScanQuickExchCtrlCh.h"
#include "pages/pdt/PdtScanScanFrm.h"
#include "pages/pdt/PdtSysSysFrm.h"
#include "pages/pdt/T3TimerView.h"
#include "pages/repeater/AccySetting.h"
#include "pages/repeater/ChnFrq.h"
#include "pages/repeater/CommonSet.h"
#include "pages/repeater/DialPlan.h"
#include "pages/repeater/FanCtrl.h"
#include "pages/repeater/NetSet.h"
#include "pages/repeater/RepeaterChnInfo.h"
#include "pages/repeater/RepeaterEncryptFrm.h"
#include "pages/repeater/RepeaterInfo.h"
#include "pages/repeater/RepeaterToneFrm.h"
#include "pages/signalling/2TContactFrm.h"
#include "pages/signalling/2TDecodeTemFrm.h"
#include "pages/signalling/2TSystemFrm.h"
#include "pages/signalling/5TAutoAckFrm.h"
#include "pages/signalling/5TContactFrm.h"
#include "pages/signalling/5TDecodeDefineFrm.h"
#include "pages/signalling/5TEncodeSeqFrm.h"
#include "pages/signalling/5TEncodeTelFrm.h"
#include "pages/signalling/5TStatusFrm.h"
#include "pages/signalling/5TSystemFrm.h"
#include "pages/signalling/CallListFrm.h"
#include "pages/signalling/DtmfCallListFrm.h"
#include "pages/signalling/DtmfDecodeFrm.h"
#include "pages/signalling/DtmfSystem5TFrm.h"
#include "pages/signalling/DtmfSystemFrm.h"
#include "pages/signalling/Emer5TFrm.h"
#include "pages/signalling/EmerAnaFrm.h"
#include "pages/signalling/EmerDigitalFrm.h"
#include "pages/signalling/EmerMDCFrm.h"
#include "pages/signalling/EmerOtherFrm.h"
#include "pages/signalling/MdcContactFrm.h"
#include "pages/signalling/MdcShortFrm.h"
#include "pages/signalling/MdcStatusFrm.h"
#include "pages/signalling/MdcSystemFrm.h"
#include "pages/signalling/PersonalFrm.h"
#include "pages/signalling/Signal2TFrm.h"
#include "pages/signalling/Signal5TFrm.h"
#include "pages/signalling/SignalDigitalFrm.h"
#include "pages/signalling/UserDefSys5TFrm.h"
#include "pages/messages/MessagePages.h"
#include "pages/repeater/RepeaterPageLib.h"

// One table of rows per page library: class, factory, help page, title, the
// commands that open the page (the shell's page command table is made from
// them) and, for a page that opens a command in place of another, its
// variant rule; a list page re-created in a list mode names the mode's
// value per command. A library that sets up more than its rows names its
// set-up function.
namespace {

namespace T = TextId;
using R = PageVariantRule;
using L = PageListMode;

// The radio information page.
const PAGE_DESCRIPTOR kInfoPages[] = {
    {"CRadioInfoFrm", MakePage<CRadioInfoFrm>, u"radio_info.htm", T::RadioInfoCaption, {ID_PAGE_RADIO_INFO}},
};

// Channel lists, phone systems, zones, scan and roam lists, the leader priority call list.
const PAGE_DESCRIPTOR kChannelPages[] = {
    {"CAnaChanInfoFrm", MakePage<CAnaChanInfoFrm>, u"analog_channels.htm", T::MenuAnalogChannels, {ID_PAGE_ANALOG_CHANNELS, ID_PAGE_ANALOG_CHANNELS_ALT}},
    {"CDigiChanInfoFrm", MakePage<CDigiChanInfoFrm>, u"digital_channels.htm", T::MenuDigitalChannels, {ID_PAGE_DIGITAL_CHANNELS}},
    {"CLdPriCallFrm", MakePage<CLdPriCallFrm>, u"scan_lists.htm", T::NavLeaderPriorityCall, {ID_PAGE_LEADER_PRIORITY_CALL}},
    {"CRoamListFrm", MakePage<CRoamListFrm>, u"roam_lists.htm", T::MenuRoamLists, {ID_PAGE_ROAM_LISTS}},
    {"CScanListFrm", MakePage<CScanListFrm>, u"scan_lists.htm", T::MenuScanLists, {ID_PAGE_SCAN_LISTS}},
    {"CZoneSettingFrm", MakePage<CZoneSettingFrm>, u"zones.htm", T::MenuZones, {ID_PAGE_ZONES, ID_PAGE_ZONE_LIST}},
    {"CPhoneSystemFrm", MakePage<CPhoneSystemFrm>, u"phone_systems.htm", T::MenuPhoneSystem, {ID_PAGE_PHONE_SYSTEMS}},
};

// The digital, analog and 5-tone signalling settings, systems, tables and emergency systems.
const PAGE_DESCRIPTOR kSignallingPages[] = {
    {"C2TContactFrm", MakePage<C2TContactFrm>, u"two_tone_contacts.htm", T::MenuContacts2Tone, {ID_PAGE_2TONE_CONTACTS, ID_PAGE_2TONE_CONTACTS_ALT}},
    {"C2TDecodeTemFrm", MakePage<C2TDecodeTemFrm>, u"two_tone_decode.htm", T::Menu2ToneDecode, {ID_PAGE_2TONE_DECODE, ID_PAGE_2TONE_DECODE_ALT}},
    {"C2TSystemFrm", MakePage<C2TSystemFrm>, u"two_tone_systems.htm", T::Menu2ToneSystem, {ID_PAGE_2TONE_SYSTEMS, ID_PAGE_2TONE_SYSTEMS_ALT}},
    {"C5TAutoAckFrm", MakePage<C5TAutoAckFrm>, u"five_tone_auto_ack.htm", T::Menu5ToneAutoAck, {ID_PAGE_5TONE_AUTO_ACK, ID_PAGE_5TONE_AUTO_ACK_ALT}},
    {"C5TContactFrm", MakePage<C5TContactFrm>, u"five_tone_contacts.htm", T::MenuContacts5Tone, {ID_PAGE_5TONE_CONTACTS, ID_PAGE_5TONE_CONTACTS_ALT}},
    {"C5TDecodeDefineFrm", MakePage<C5TDecodeDefineFrm>, u"five_tone_decode.htm", T::Menu5ToneDecodeDefinition, {ID_PAGE_5TONE_DECODE, ID_PAGE_5TONE_DECODE_ALT}},
    {"C5TEncodeSeqFrm", MakePage<C5TEncodeSeqFrm>, u"five_tone_sequences.htm", T::MenuEncodeSequence, {ID_PAGE_5TONE_ENCODE_SEQUENCE, ID_PAGE_5TONE_ENCODE_SEQUENCE_ALT}},
    {"C5TEncodeTelFrm", MakePage<C5TEncodeTelFrm>, u"five_tone_telegrams.htm", T::MenuEncodeTelegram, {ID_PAGE_5TONE_ENCODE_TELEGRAM, ID_PAGE_5TONE_ENCODE_TELEGRAM_ALT}},
    {"C5TStatusFrm", MakePage<C5TStatusFrm>, u"five_tone_status.htm", T::Menu5ToneStatus, {ID_PAGE_5TONE_STATUS, ID_PAGE_5TONE_STATUS_ALT}},
    {"C5TSystemFrm", MakePage<C5TSystemFrm>, u"five_tone_systems.htm", T::Menu5ToneSystem, {ID_PAGE_5TONE_SYSTEMS, ID_PAGE_5TONE_SYSTEMS_ALT}},
    {"CCallListFrm", MakePage<CCallListFrm>, u"call_list.htm", T::CallListCaption, {ID_PAGE_CALL_LIST}},
    {"CDtmfCallListFrm", MakePage<CDtmfCallListFrm>, u"dtmf_call_list.htm", T::MenuContactsDtmf, {ID_PAGE_DTMF_CALL_LIST, ID_PAGE_DTMF_CALL_LIST_ALT}},
    {"CDtmfDecodeFrm", MakePage<CDtmfDecodeFrm>, u"dtmf_decode.htm", T::MenuDtmfDecode, {ID_PAGE_DTMF_DECODE, ID_PAGE_DTMF_DECODE_ALT}},
    {"CDtmfSystemFrm", MakePage<CDtmfSystemFrm>, u"dtmf_systems.htm", T::MenuDtmfSystem, {ID_PAGE_DTMF_SYSTEMS, ID_PAGE_DTMF_SYSTEMS_ALT}},
    {"CDtmfSystem5TFrm", MakePage<CDtmfSystem5TFrm>, u"dtmf_systems.htm", T::MenuDtmfSystem, {ID_PAGE_DTMF_SYSTEMS, ID_PAGE_DTMF_SYSTEMS_ALT}, {}, R::FiveToneRegion},
    {"CEmer5TFrm", MakePage<CEmer5TFrm>, u"emergency_five_tone.htm", T::Menu5ToneEmergency, {ID_PAGE_5TONE_EMERGENCY, ID_PAGE_5TONE_EMERGENCY_ALT}},
    {"CEmerAnaFrm", MakePage<CEmerAnaFrm>, u"emergency_analog.htm", T::MenuAnalogEmergency, {ID_PAGE_ANALOG_EMERGENCY}},
    {"CEmerDigitalFrm", MakePage<CEmerDigitalFrm>, u"emergency_digital.htm", T::MenuDigitalEmergency, {ID_PAGE_DIGITAL_EMERGENCY, ID_PAGE_DIGITAL_EMERGENCY_ALT}},
    {"CEmerMDCFrm", MakePage<CEmerMDCFrm>, u"emergency_mdc1200.htm", T::MenuMdc1200Emergency, {ID_PAGE_MDC_EMERGENCY, ID_PAGE_MDC_EMERGENCY_ALT}},
    {"CEmerOtherFrm", MakePage<CEmerOtherFrm>, u"emergency_other.htm", T::EmerOtherCaption, {ID_PAGE_OTHER_EMERGENCY}},
    {"CMdcContactFrm", MakePage<CMdcContactFrm>, u"mdc_contacts.htm", T::MenuContactsMdc1200, {ID_PAGE_MDC_CONTACTS, ID_PAGE_MDC_CONTACTS_ALT}},
    {"CMdcShortFrm", MakePage<CMdcShortFrm>, u"mdc_short_messages.htm", T::MenuMdcMessages, {ID_PAGE_MDC_SHORT_MESSAGES, ID_PAGE_MDC_SHORT_MESSAGES_ALT}},
    {"CMdcStatusFrm", MakePage<CMdcStatusFrm>, u"mdc_status.htm", T::MenuMdcStatusMessages, {ID_PAGE_MDC_STATUS_MESSAGES, ID_PAGE_MDC_STATUS_MESSAGES_ALT}},
    {"CMdcSystemFrm", MakePage<CMdcSystemFrm>, u"mdc_systems.htm", T::MenuMdc1200System, {ID_PAGE_MDC_SYSTEMS, ID_PAGE_MDC_SYSTEMS_ALT}},
    {"CPersonalFrm", MakePage<CPersonalFrm>, u"personalities.htm", T::MenuPersonalityTemplates, {ID_PAGE_PERSONALITIES, ID_PAGE_DTMF_PERSONALITIES, ID_PAGE_5TONE_PERSONALITIES}},
    {"CSignal2TFrm", MakePage<CSignal2TFrm>, u"signalling.htm#analog", T::MenuSignalAnalog, {ID_PAGE_SIGNAL_ANALOG}},
    {"CSignal5TFrm", MakePage<CSignal5TFrm>, u"signalling.htm#five_tone", T::MenuSignal5Tone, {ID_PAGE_SIGNAL_5TONE}},
    {"CSignalDigitalFrm", MakePage<CSignalDigitalFrm>, u"signalling.htm#digital", T::MenuSignalDigital, {ID_PAGE_SIGNAL_DIGITAL}},
    {"CUserDefSys5TFrm", MakePage<CUserDefSys5TFrm>, u"five_tone_user_systems.htm", T::MenuUserDefinedSystem, {ID_PAGE_5TONE_USER_SYSTEMS}},
};

// The radio menu, alert, accessory and telemetry pages.
const PAGE_DESCRIPTOR kMenuPages[] = {
    {"CAccessoriesFrm", MakePage<CAccessoriesFrm>, u"accessories.htm", T::MenuAccessories, {ID_PAGE_ACCESSORIES, ID_PAGE_ACCESSORIES_ALT}},
    {"CAlertSetUpFrm", MakePage<CAlertSetUpFrm>, u"alert_tones.htm", T::MenuAlertTones, {ID_PAGE_ALERT_TONES, ID_PAGE_ALERT_TONES_ALT}},
    {"CManDownFrm", MakePage<CManDownFrm>, u"man_down.htm", T::MenuManDown, {ID_PAGE_MAN_DOWN}},
    {"CMenuFrm", MakePage<CMenuFrm>, u"radio_menu.htm", T::MenuMenu, {ID_PAGE_RADIO_MENU, ID_PAGE_RADIO_MENU_ALT}},
    {"CMenuObrFrm", MakePage<CMenuObrFrm>, u"radio_menu.htm", T::MenuMenu, {ID_PAGE_RADIO_MENU, ID_PAGE_RADIO_MENU_ALT}, {}, R::ObrMenuModel},
    {"CTelemtryFrm", MakePage<CTelemtryFrm>, u"telemetry.htm", T::MenuTelemetry, {ID_PAGE_TELEMETRY}},
    {"CUserDefinedAlertFrm", MakePage<CUserDefinedAlertFrm>, u"user_alerts.htm", T::UserAlertCaption, {ID_PAGE_USER_DEFINED_ALERTS}},
};

// The repeater pages, under the class names the repeater device tree opens.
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

// General settings, key pages, monitor channel, embedded messages.
const PAGE_DESCRIPTOR kGeneralPages[] = {
    {"CEmbedMsgFrm", MakePage<CEmbedMsgFrm>, u"embedded_messages.htm", T::MenuEmbeddedMessages, {ID_PAGE_EMBEDDED_MESSAGES}},
    {"CGenAudioFrm", MakePage<CGenAudioFrm>, u"audio.htm", T::MenuAudio, {ID_PAGE_GEN_AUDIO}},
    {"CGenChanFrm", MakePage<CGenChanFrm>, u"zone_channel.htm", T::MenuChannel, {ID_PAGE_GEN_CHANNEL}},
    {"CGenKeyLockFrm", MakePage<CGenKeyLockFrm>, u"key_lock.htm", T::MenuKeypadLock, {ID_PAGE_GEN_KEY_LOCK}},
    {"CGenLanguageFrm", MakePage<CGenLanguageFrm>, u"radio_language.htm", T::MenuLanguage, {ID_PAGE_GEN_LANGUAGE}},
    {"CGenLcdFrm", MakePage<CGenLcdFrm>, u"display.htm", T::MenuDisplay, {ID_PAGE_GEN_DISPLAY}},
    {"CGenLoneWorkFrm", MakePage<CGenLoneWorkFrm>, u"lone_worker.htm", T::MenuLoneWorker, {ID_PAGE_GEN_LONE_WORKER}},
    {"CGenMicFrm", MakePage<CGenMicFrm>, u"microphone.htm", T::MenuMicGain, {ID_PAGE_GEN_MIC_GAIN}},
    {"CGenMiscellaneousFrm", MakePage<CGenMiscellaneousFrm>, u"miscellaneous.htm", T::MenuMiscellaneous, {ID_PAGE_GEN_MISCELLANEOUS}},
    {"CGenPasswordFrm", MakePage<CGenPasswordFrm>, u"passwords.htm", T::MenuPassword, {ID_PAGE_GEN_PASSWORD}},
    {"CGenSaveFrm", MakePage<CGenSaveFrm>, u"power_save.htm", T::MenuBatterySave, {ID_PAGE_GEN_BATTERY_SAVE}},
    {"CGenTemperatureProtectionFrm", MakePage<CGenTemperatureProtectionFrm>, u"temperature_protection.htm", T::MenuTemperatureProtection, {ID_PAGE_GEN_TEMPERATURE_PROTECTION}},
    {"CGenTimeFrm", MakePage<CGenTimeFrm>, u"time.htm", T::MenuTime, {ID_PAGE_GEN_TIME}},
    {"CGenVibrateFrm", MakePage<CGenVibrateFrm>, u"vibrate.htm", T::MenuVibration, {ID_PAGE_GEN_VIBRATION}},
    {"CGenVoxFrm", MakePage<CGenVoxFrm>, u"vox.htm", T::MenuVox, {ID_PAGE_GEN_VOX}},
    {"CGpsFrm", MakePage<CGpsFrm>, u"gps.htm", T::MenuPositioning, {ID_PAGE_POSITIONING}},
    {"CIPConfigFrm", MakePage<CIPConfigFrm>, u"ip_configuration.htm", T::MenuIpConfiguration, {ID_PAGE_IP_CONFIGURATION}},
    {"CKeySetButtonFrm", MakePage<CKeySetButtonFrm>, u"keys.htm", T::MenuKeys, {ID_PAGE_KEYS}},
    {"CKeySetButtonMobileFrm", MakePage<CKeySetButtonMobileFrm>, u"keys.htm", T::MenuKeys, {ID_PAGE_KEYS}, {}, R::MobileKeyModel},
    {"CKeySetCallKeyFrm", MakePage<CKeySetCallKeyFrm>, u"call_keys.htm", T::MenuCallKeys, {ID_PAGE_CALL_KEYS}},
    {"CKeySetShortCutFrm", MakePage<CKeySetShortCutFrm>, u"shortcut_keys.htm", T::MenuOneTouchOperation, {ID_PAGE_ONE_TOUCH_OPERATION}},
    {"CMonitorChannelFrm", MakePage<CMonitorChannelFrm>, u"monitor_channel.htm", T::MenuMonitorChannel, {ID_PAGE_MONITOR_CHANNEL}},
};

// The DMR contacts, their PDT-numbered variant and the group lists.
const PAGE_DESCRIPTOR kContactPages[] = {
    {"CDigitalContactFrm", MakePage<CDigitalContactFrm>, u"contacts.htm", T::MenuContactsDigital, {ID_PAGE_DIGITAL_CONTACTS}},
    {"CDigitalPdtContactFrm", MakePage<CDigitalPdtContactFrm>, u"contacts_pdt.htm", T::MenuContactsDigital, {ID_PAGE_DIGITAL_CONTACTS}, {}, R::PdtProtocol},
    {"CDigitalRxGroupListFrm", MakePage<CDigitalRxGroupListFrm>, u"group_lists.htm", T::MenuRxGroupLists, {ID_PAGE_RX_GROUP_LISTS, ID_PAGE_PDT_GROUPS, ID_PAGE_MPT_GROUPS}, {}, R::None, {L::RxGroupPageMode, {0, 1, 2}}},
};

// The PDT / DMR Tier III and MPT1327 trunking pages.
const PAGE_DESCRIPTOR kPdtPages[] = {
    {"CMpt1343SchemeFrm", MakePage<CMpt1343SchemeFrm>, u"mpt_1343_scheme.htm", T::Menu1343DialScheme, {ID_PAGE_MPT_1343_SCHEME}},
    {"CMptBaseKeyFrm", MakePage<CMptBaseKeyFrm>, u"mpt_keys.htm", T::MenuTrunkKeys, {ID_PAGE_MPT_KEYS}},
    {"CMptContactFrm", MakePage<CMptContactFrm>, u"mpt_contacts.htm", T::MenuTrunkContacts, {ID_PAGE_MPT_CONTACTS}},
    {"CMptCtrlChanFrm", MakePage<CMptCtrlChanFrm>, u"mpt_control_channels.htm", T::MenuControlChannels, {ID_PAGE_MPT_CONTROL_CHANNELS}},
    {"CMptHuntFlexChFrm", MakePage<CMptHuntFlexChFrm>, u"mpt_flexible_channels.htm", T::MenuFlexibleChannels, {ID_PAGE_MPT_FLEXIBLE_CHANNELS}},
    {"CMptHuntFrm", MakePage<CMptHuntFrm>, u"mpt_hunt.htm", T::MenuScan, {ID_PAGE_MPT_HUNT}},
    {"CMptMulBaseStation", MakePage<CMptMulBaseStation>, u"mpt_networks.htm", T::MenuMultiParameterSelection, {ID_PAGE_MPT_NETWORKS}},
    {"CMptOtherFrm", MakePage<CMptOtherFrm>, u"mpt_personality.htm", T::MenuPersonalisation, {ID_PAGE_MPT_PERSONALISATION}},
    {"CMptSetCounterFrm", MakePage<CMptSetCounterFrm>, u"mpt_counters.htm", T::MenuCounters, {ID_PAGE_MPT_COUNTERS}},
    {"CMptSetTimerFrm", MakePage<CMptSetTimerFrm>, u"mpt_timers.htm", T::MenuTimers, {ID_PAGE_MPT_TIMERS}},
    {"CMptStatusMsgFrm", MakePage<CMptStatusMsgFrm>, u"mpt_status_messages.htm", T::MenuMptStatusMessages, {ID_PAGE_MPT_STATUS_MESSAGES}},
    {"CMptZepSchemeFrm", MakePage<CMptZepSchemeFrm>, u"mpt_dial_scheme.htm", T::MenuZepDialScheme, {ID_PAGE_MPT_DIAL_SCHEME}},
    {"CPdt1343SchemeFrm", MakePage<CPdt1343SchemeFrm>, u"pdt_1343_scheme.htm", T::MenuMpt1343, {ID_PAGE_PDT_1343_SCHEME}},
    {"CPdtBaseAttachmentsFrm", MakePage<CPdtBaseAttachmentsFrm>, u"pdt_accessories.htm", T::MenuTrunkAccessories, {ID_PAGE_TRUNK_ACCESSORIES}},
    {"CPdtBaseGpsFrm", MakePage<CPdtBaseGpsFrm>, u"trunk_positioning.htm", T::MenuTrunkPositioning, {ID_PAGE_TRUNK_POSITIONING}},
    {"CPdtBaseKeyFrm", MakePage<CPdtBaseKeyFrm>, u"trunk_keys.htm", T::MenuTrunkKeys, {ID_PAGE_TRUNK_KEYS}},
    {"CPdtBaseMobileKeyFrm", MakePage<CPdtBaseMobileKeyFrm>, u"trunk_keys.htm", T::MenuTrunkKeys, {ID_PAGE_TRUNK_KEYS}, {}, R::MobileKeyModel},
    {"CPdtBaseMenuFrm", MakePage<CPdtBaseMenuFrm>, u"pdt_radio_menu.htm", T::MenuTrunkMenu, {ID_PAGE_TRUNK_MENU}},
    {"CPdtBaseOneKeyCallFrm", MakePage<CPdtBaseOneKeyCallFrm>, u"pdt_call_keys.htm", T::MenuTrunkCallKey, {ID_PAGE_TRUNK_CALL_KEYS}},
    {"CPdtBaseSafeFrm", MakePage<CPdtBaseSafeFrm>, u"trunk_security.htm", T::MenuSecurity, {ID_PAGE_TRUNK_SECURITY}},
    {"CPdtBaseShortCutFrm", MakePage<CPdtBaseShortCutFrm>, u"pdt_one_key_calls.htm", T::MenuOneTouchCall, {ID_PAGE_TRUNK_ONE_TOUCH_CALL}},
    {"CPdtBaseShortTxtFrm", MakePage<CPdtBaseShortTxtFrm>, u"pdt_quick_texts.htm", T::MenuShortTexts, {ID_PAGE_TRUNK_SHORT_TEXTS}},
    {"CPdtBaseStatusMsgFrm", MakePage<CPdtBaseStatusMsgFrm>, u"pdt_status_messages.htm", T::MenuStatusMessages, {ID_PAGE_TRUNK_STATUS_MESSAGES}},
    {"CPdtBaseUiFrm", MakePage<CPdtBaseUiFrm>, u"pdt_indications.htm", T::MenuUiIndication, {ID_PAGE_TRUNK_INDICATIONS}},
    {"CPdtCommonContactFrm", MakePage<CPdtCommonContactFrm>, u"pdt_common_contacts.htm", T::MenuCommonContacts, {ID_PAGE_PDT_COMMON_CONTACTS}},
    {"CPdtContactClusterListFrm", MakePage<CPdtContactClusterListFrm>, u"pdt_group_list_order.htm", T::MenuGroupLists, {ID_PAGE_PDT_GROUP_LISTS, ID_PAGE_MPT_GROUP_LISTS}, {}, R::None, {L::PdtListSelector, {1, 2}}},
    {"CPdtContactFrm", MakePage<CPdtContactFrm>, u"pdt_contacts.htm", T::MenuTrunkContacts, {ID_PAGE_PDT_CONTACTS}},
    {"CPdtDial1343eCodeMapFrm", MakePage<CPdtDial1343eCodeMapFrm>, u"pdt_1343e_maps.htm", T::MenuAddressMap, {ID_PAGE_PDT_1343E_ADDRESS_MAP}},
    {"CPdtDial1343eRuleFrm", MakePage<CPdtDial1343eRuleFrm>, u"pdt_1343e_rules.htm", T::MenuDialRules, {ID_PAGE_PDT_1343E_RULES}},
    {"CPdtDial1343eStrMapFrm", MakePage<CPdtDial1343eStrMapFrm>, u"pdt_1343e_maps.htm", T::MenuStringMap, {ID_PAGE_PDT_1343E_STRING_MAP}},
    {"CPdtDialDialModeFrm", MakePage<CPdtDialDialModeFrm>, u"pdt_dial_mode.htm", T::MenuDialMode, {ID_PAGE_PDT_DIAL_MODE}},
    {"CPdtMoniGroupListFrm", MakePage<CPdtMoniGroupListFrm>, u"pdt_monitor_groups.htm", T::MenuMonitorGroups, {ID_PAGE_PDT_MONITOR_GROUPS}},
    {"CPdtNetFrm", MakePage<CPdtNetFrm>, u"pdt_network.htm", T::MenuNetwork, {ID_PAGE_PDT_NETWORK}},
    {"CPdtNetPellavorFrm", MakePage<CPdtNetPellavorFrm>, u"pdt_network.htm", T::MenuNetwork, {ID_PAGE_PDT_NETWORK}, {}, R::PellavorMarker},
    {"CPdtScanExFixChFrm", MakePage<CPdtScanExFixChFrm>, u"t3_enhanced_fixed_channels.htm", T::MenuEnhancedFixedChannels, {ID_PAGE_T3_ENHANCED_FIXED_CHANNELS}},
    {"CPdtScanFixChFrm", MakePage<CPdtScanFixChFrm>, u"pdt_fixed_channels.htm", T::MenuFixedChannels, {ID_PAGE_PDT_FIXED_CHANNELS}},
    {"CPdtScanFlexChFrm", MakePage<CPdtScanFlexChFrm>, u"pdt_flex_channels.htm", T::MenuFlexibleChannels, {ID_PAGE_PDT_FLEXIBLE_CHANNELS}},
    {"CPdtScanQuickExchCtrlCh", MakePage<CPdtScanQuickExchCtrlCh>, u"pdt_quick_switch.htm", T::MenuQuickControlChannelSwitch, {ID_PAGE_PDT_QUICK_SWITCH}},
    {"CPdtScanScanFrm", MakePage<CPdtScanScanFrm>, u"pdt_hunting.htm", T::MenuScan, {ID_PAGE_PDT_HUNTING}},
    {"CPdtSysSysFrm", MakePage<CPdtSysSysFrm>, u"pdt_system.htm", T::MenuSystem, {ID_PAGE_PDT_SYSTEM}},
    {"CT3TimerView", MakePage<CT3TimerView>, u"t3_timers.htm", T::MenuTimers, {ID_PAGE_T3_TIMERS}},
};

// Quick texts, DMR status messages, DDA templates, encryption keys.
const PAGE_DESCRIPTOR kMessagePages[] = {
    {"CDdaTemplateFrm", MakePage<CDdaTemplateFrm>, u"dda_templates.htm", T::MenuDdaTemplates, {ID_PAGE_DDA_TEMPLATES}},
    {"CDigitalDmrStatusMsgFrm", MakePage<CDigitalDmrStatusMsgFrm>, u"status_messages.htm", T::MenuDigitalStatusMessages, {ID_PAGE_DMR_STATUS_MESSAGES}},
    {"CDigitalQuickTextMsgFrm", MakePage<CDigitalQuickTextMsgFrm>, u"quick_texts.htm", T::MenuDigitalQuickTexts, {ID_PAGE_QUICK_TEXTS, ID_PAGE_QUICK_TEXTS_ALT}},
    {"CEncryptFrm", MakePage<CEncryptFrm>, u"encryption_keys.htm", T::MenuEncryption, {ID_PAGE_ENCRYPTION}},
};

} // namespace

constinit const PAGE_LIBRARY kInfoPageLibrary{kInfoPages};
constinit const PAGE_LIBRARY kChannelPageLibrary{kChannelPages};
constinit const PAGE_LIBRARY kSignallingPageLibrary{kSignallingPages};
constinit const PAGE_LIBRARY kMenuPageLibrary{kMenuPages};
constinit const PAGE_LIBRARY kRepeaterPageLibrary{kRepeaterPages, SetUpRepeaterPages};
constinit const PAGE_LIBRARY kGeneralPageLibrary{kGeneralPages};
constinit const PAGE_LIBRARY kContactPageLibrary{kContactPages};
constinit const PAGE_LIBRARY kLoaderPageLibrary{{}, CProgramLoader::Register};
constinit const PAGE_LIBRARY kPdtPageLibrary{kPdtPages};
constinit const PAGE_LIBRARY kMessagePageLibrary{kMessagePages, SetUpMessagePages};

std::span<const PAGE_LIBRARY* const> PageLibraries()
{
    static constexpr const PAGE_LIBRARY* kLibraries[] = {
        &kInfoPageLibrary,    &kChannelPageLibrary, &kTuningPageLibrary,  &kSignallingPageLibrary,
        &kMenuPageLibrary,    &kRepeaterPageLibrary, &kGeneralPageLibrary, &kContactPageLibrary,
        &kLoaderPageLibrary,  &kPdtPageLibrary,     &kMessagePageLibrary,
    };
    return kLibraries;
}

std::vector<PAGE_DESCRIPTOR> PageCatalog()
{
    std::vector<PAGE_DESCRIPTOR> rows;
    for (const PAGE_LIBRARY* library : PageLibraries())
        rows.insert(rows.end(), library->rows.begin(), library->rows.end());
    return rows;
}
