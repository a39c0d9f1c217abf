#pragma once
// Numbered interface texts (CBase::GetLangString) of the page catalogue:
// captions of the pages it places. One constant TextId::name per id; the
// shipped "language(005).sys" holds an English and a Chinese text for each (a
// test checks it). An id is listed once: in the header of the only library that
// names it, else in the narrowest family header all its users include
// (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_PAGE_CATALOG(X) \
    /* Main menu captions of the radio models, and the side bar entry. */ \
    X(MenuSignalDigital, 7816) \
    X(MenuSignalAnalog, 7817) \
    X(MenuSignal5Tone, 7818) \
    X(MenuAudio, 7819) \
    X(MenuAlertTones, 7820) \
    X(MenuVibration, 7821) \
    X(MenuDisplay, 7822) \
    X(MenuTime, 7823) \
    X(MenuLanguage, 7824) \
    X(MenuMicGain, 7825) \
    X(MenuVox, 7826) \
    X(MenuKeypadLock, 7827) \
    X(MenuBatterySave, 7828) \
    X(MenuChannel, 7829) \
    X(MenuLoneWorker, 7830) \
    X(MenuMonitorChannel, 7831) \
    X(MenuPassword, 7832) \
    X(MenuAccessories, 7833) \
    X(MenuTemperatureProtection, 7834) \
    X(MenuMiscellaneous, 7835) \
    X(MenuIpConfiguration, 7836) \
    X(MenuMenu, 7837) \
    X(MenuDigitalQuickTexts, 7839) \
    X(MenuDigitalStatusMessages, 7840) \
    X(MenuMdcMessages, 7841) \
    X(MenuMdcStatusMessages, 7842) \
    X(MenuDdaTemplates, 7843) \
    X(MenuKeys, 7845) \
    X(MenuCallKeys, 7846) \
    X(MenuOneTouchOperation, 7847) \
    X(MenuPositioning, 7848) \
    X(MenuManDown, 7849) \
    X(MenuEmbeddedMessages, 7850) \
    X(MenuDigitalEmergency, 7852) \
    X(MenuAnalogEmergency, 7853) \
    X(MenuDtmfSystem, 7855) \
    X(MenuDtmfDecode, 7856) \
    X(MenuDtmfParameters, 7857) \
    X(MenuMdc1200System, 7859) \
    X(MenuMdc1200Emergency, 7860) \
    X(Menu2ToneSystem, 7862) \
    X(Menu2ToneDecode, 7863) \
    X(Menu5ToneSystem, 7865) \
    X(MenuUserDefinedSystem, 7866) \
    X(MenuEncodeSequence, 7867) \
    X(MenuEncodeTelegram, 7868) \
    X(Menu5ToneDecodeDefinition, 7869) \
    X(Menu5ToneAutoAck, 7870) \
    X(Menu5ToneEmergency, 7871) \
    X(Menu5ToneStatus, 7872) \
    X(Menu5ToneParameters, 7873) \
    X(MenuContactsDigital, 7875) \
    X(MenuContactsDtmf, 7876) \
    X(MenuContactsMdc1200, 7877) \
    X(MenuContacts2Tone, 7878) \
    X(MenuContacts5Tone, 7879) \
    X(MenuRxGroupLists, 7880) \
    X(MenuDigitalChannels, 7882) \
    X(MenuAnalogChannels, 7883) \
    X(MenuPersonalityTemplates, 7884) \
    X(MenuZones, 7885) \
    X(MenuScanLists, 7886) \
    X(MenuEncryption, 7887) \
    X(MenuRoamLists, 7888) \
    X(MenuTelemetry, 7889) \
    X(MenuPhoneSystem, 7890) \
    X(MenuUiIndication, 7894) \
    X(MenuTrunkAccessories, 7895) \
    X(MenuTrunkPositioning, 7896) \
    X(MenuTrunkCallKey, 7897) \
    X(MenuOneTouchCall, 7898) \
    X(MenuTrunkMenu, 7899) \
    X(MenuTrunkKeys, 7900) \
    X(MenuShortTexts, 7901) \
    X(MenuStatusMessages, 7902) \
    X(MenuSecurity, 7903) \
    X(MenuTimers, 7904) \
    X(MenuFixedChannels, 7907) \
    X(MenuFlexibleChannels, 7908) \
    X(MenuQuickControlChannelSwitch, 7909) \
    X(MenuDialMode, 7911) \
    X(MenuDialRules, 7913) \
    X(MenuStringMap, 7914) \
    X(MenuAddressMap, 7915) \
    X(MenuMpt1343, 7916) \
    X(MenuCommonContacts, 7918) \
    X(MenuMonitorGroups, 7919) \
    X(MenuGroups, 7920) \
    X(MenuGroupLists, 7921) \
    X(MenuEnhancedFixedChannels, 7924) \
    X(MenuControlChannels, 7926) \
    X(MenuCounters, 7927) \
    X(MenuPersonalisation, 7928) \
    X(MenuMptStatusMessages, 7929) \
    X(MenuZepDialScheme, 7930) \
    X(Menu1343DialScheme, 7931) \
    X(MenuMptGroups, 7932) \
    X(MenuMultiParameterSelection, 7933) \
    /* Navigation tree captions of the radio models. */ \
    X(NavMenu, 1662) \
    X(NavManDown, 1698) \
    X(NavRxGroupLists, 1664) \
    X(NavDigitalEmergency, 1666) \
    X(NavMdc1200System, 1703) \
    X(Nav2ToneContacts, 2049) \
    X(Nav5ToneContacts, 2050) \
    X(NavMonitorGroups, 6678) \
    X(NavGroups, 6522) \
    /* Navigation tree captions of the radio models. */ \
    X(Nav5ToneSystem, 4865) \
    X(NavDecodeDefinition, 2854) \
    X(Nav5ToneEmergency, 1653) \
    X(Nav5ToneStatus, 1505) \
    /* Navigation tree captions of the radio models. */ \
    X(NavCallKey, 6514) \
    X(NavTrunkKeys, 6516) \
    X(NavTrunkStatusMessages, 6518) \
    /* Navigation tree captions of the radio models. */ \
    X(NavMptContacts, 7251) \
    /* Navigation tree captions of the radio models. */ \
    X(NavMdcMessages, 1701) \
    X(NavMdcStatusMessages, 1702) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

RADIO_TEXT_IDS_PAGE_CATALOG(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
