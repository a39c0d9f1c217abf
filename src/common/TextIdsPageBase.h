#pragma once
// Numbered interface texts (CBase::GetLangString) shared by the pages
// (pages/base and several page libraries). One constant TextId::name per id;
// the shipped "language(005).sys" holds an English and a Chinese text for each
// (a test checks it). An id is listed once: in the header of the only library
// that names it, else in the narrowest family header all its users include
// (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_PAGE_BASE(X) \
    /* Channel editors, railway editor, phone systems page and record pager. */ \
    X(EdRowLabel, 4883) \
    X(EdPersonality5Tone, 3426) \
    X(EdPersonalityMdc, 3425) \
    X(EdAutoResetNone, 1011) \
    X(EdTimeoutOff, 4882) \
    X(EdRxGroup, 5242) \
    X(EdTxGroup, 5243) \
    X(EdFiveToneEmergency, 1690) \
    X(EdMdcSystem, 1688) \
    X(EdAnalogEmergency, 4051) \
    X(EdFiveToneSystem, 3000) \
    X(EdTwoToneSystem, 2611) \
    X(EdPhoneSystem, 7700) \
    X(EdEncAdvanced, 605) \
    X(EdCallTypeLabel, 1434) \
    X(EdHoldTimeOff, 4861) \
    X(PhoneLastInUse, 940) \
    X(PagerGoTo, 90035) \
    X(PagerInUse, 90041) \
    /* Navigation tree captions of the radio models. */ \
    X(NavPositioning, 1155) \
    X(NavEncryption, 1804) \
    X(NavLeaderPriorityCall, 7588) \
    X(NavDdaTemplates, 7500) \
    X(NavKeys, 1500) \
    X(NavOneTouchOperation, 1506) \
    /* Radio information page: caption, labels, list texts, help button and topic. */ \
    X(RadioInfoOption1, 628) \
    X(RadioInfoOption2, 629) \
    /* CSV heading. Channel columns: receive frequency. */ \
    X(CsvChanColRxFrequency, 4806) \
    /* CSV heading. Channel columns: transmit frequency. */ \
    X(CsvChanColTxFrequency, 4807) \
    /* CSV heading. Channel columns: channel name. */ \
    X(CsvChanColName, 4800) \
    /* CSV heading. Analog channel columns: emphasis. */ \
    X(CsvChanColEmphasis, 4832) \
    /* CSV heading. Analog channel columns: compandor. */ \
    X(CsvChanColCompandor, 4833) \
    /* CSV heading. Analog channel columns: scrambler. */ \
    X(CsvChanColScrambler, 4834) \
    /* CSV heading. Analog channel columns: auto reset type. */ \
    X(CsvChanColAutoResetType, 5421) \
    /* A number typed into a page field lies outside its range; %1 and %2 are the limits. */ \
    X(FormValueOutOfRange, 93200) \
    /* Channel lists: grid headers, buttons, refusals and name checks. */ \
    X(ChannelTableFull, 4872) \
    X(ChannelNumberOutOfRange, 4873) \
    X(NameEmpty, 80029) \
    X(NameAlreadyUsed, 80020) \
    X(NamesDuplicateRows, 80022) \
    X(GridRowWord, 90018) \
    X(GridAndWord, 90019) \
    X(TxPowerLow, 4855) \
    X(TxPowerMiddle, 4856) \
    X(TxPowerHigh, 4857) \
    X(GridColRowNumber, 90030) \
    X(ButtonAddChannel, 4248) \
    X(ButtonDeleteChannel, 4249) \
    X(MenuCopyRows, 7962) \
    X(MenuPasteRows, 7963) \
    /* Zones, scan lists, roam lists and the leader priority call list. */ \
    X(ZoneNameEmpty, 90029) \
    X(ListAdd, 4241) \
    X(ListTakeOut, 4242) \
    X(ListTakeAllOut, 4243) \
    X(ZoneMoveUp, 4602) \
    X(ZoneMoveDown, 4603) \
    /* signalling pages: digital, analog and 5-tone signalling */ \
    X(DigitalChoice2None, 90002) \
    X(DigitalGpsOff, 90009) \
    /* Alert tone set-up page */ \
    X(AlertChoiceShort, 1012) \
    X(AlertChoiceMedium, 1013) \
    /* general settings pages: power save, vibrate, VOX, temperature protection, IP */ \
    X(LoneWorkerFrame, 4028) \
    X(LoneWorkerFlag1, 4029) \
    X(LoneWorkerFlag2, 4030) \
    X(LoneWorkerResponse, 4031) \
    X(LoneWorkerReminder, 4032) \
    X(LoneWorkerTime3, 4033) \
    /* programmable keys, call and shortcut keys, monitor channel, embedded messages */ \
    X(KeyFunction80, 6267) \
    X(KeyTime1, 1400) \
    X(KeyP1Function1, 1410) \
    X(KeyP1Function2, 1411) \
    X(KeyP2Function1, 1412) \
    X(KeyP2Function2, 1413) \
    X(KeyP3Function1, 1414) \
    X(KeyP3Function2, 1415) \
    X(KeyP4Function1, 1416) \
    X(KeyP4Function2, 1417) \
    X(KeyMobileTk2, 1524) \
    X(KeyMobileTk1, 1525) \
    X(ShortcutKeyGroup1, 1507) \
    X(KeyTargetMdcShortCall, 2278) \
    /* accessory connector page */ \
    X(AccCountUnlimited, 2250) \
    /* DMR contact page and group list page */ \
    X(ContactColName, 3207) \
    X(ContactTableFull, 3605) \
    /* audio, zone and channel choices, display, microphone, time and GPS pages */ \
    X(GenTimeAlarm2, 949) \
    X(GpsSwitch, 1133) \
    /* user-defined alert and telemetry pages */ \
    X(TelemetryChannelNone, 4879) \
    /* radio test mode dialog */ \
    X(TestModeWide, 5252) \
    X(TestModeNarrow, 5253) \
    /* repeater encryption keys, tone groups, accessory and dial plan pages */ \
    X(RepeaterKeyName, 1800) \
    X(RepeaterKeyId, 1802) \
    X(RepeaterKeyValue, 1803) \
    X(RepeaterKeyLength, 1807) \
    X(RepeaterKeyLen40, 1808) \
    X(RepeaterKeyLen64, 1809) \
    X(RepeaterKeyLen128, 1810) \
    X(RepeaterKeyLen192, 1811) \
    X(RepeaterKeyLen256, 1812) \
    X(RepeaterKeysFull, 1813) \
    X(RepeaterBadIpAddress, 93540) \
    X(RepeaterKeyRandomFailed, 93543) \
    /* PDT contacts, dial mode and group-list pages */ \
    X(PdtOnlyListedChange, 3606) \
    /* quick texts, DMR status messages, DDA templates and encryption keys */ \
    X(QuickTextColumn, 3801) \
    /* trunking hunting parameters, system parameters and Tier III timers pages */ \
    X(MemoryOnlyNotice, 93780) \
    X(MptContactAdd, 2273) \
    X(MptContactDelete, 2274) \
    X(TypedFrequencyUnreadable, 94300) \
    /* Grid pages: an edit left open and refused, a record renumbered by a \
       change of its type; PDT batch add: the numbers allowed; the PDT \
       contacts' number kind column. */ \
    X(GridEditNotKept, 97820) \
    X(FormKeptEntry, 97832) \
    /* A repeater file, template or read: values the other routes would not \
       read back. */ \
    X(ListStaysUnused, 97900) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

// Second names of listed ids (not listed again: every id is listed once).
inline constexpr int StatusEntryEmpty = 80052;  // MptStatusEmpty
inline constexpr int StatusNumberTaken = 80053;  // MptStatusCodeUsed

RADIO_TEXT_IDS_PAGE_BASE(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
