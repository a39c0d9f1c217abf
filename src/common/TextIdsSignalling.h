/*
 * Gives the signalling pages compile-time names for the numbers of their interface texts, so that
 * code writes TextId::NavDigital and not 917. One list macro holds the name and number pairs and
 * takes the macro X to apply to each pair; near the end it is expanded with
 * RADIO_TEXT_ID_CONSTANT, inside namespace TextId, to make the constants. Other code can expand
 * the same list with an X of its own. Second names for numbers that already have an entry are
 * written out by hand before that expansion, which keeps the list free of repeated numbers.
 */
#pragma once
// Numbered interface texts (CBase::GetLangString) of the signalling pages. One
// constant TextId::name per id; the shipped "language(005).sys" holds an
// English and a Chinese text for each (a test checks it). An id is listed once:
// in the header of the only library that names it, else in the narrowest family
// header all its users include (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

// The whole list is one logical line: each line but the last must end in a backslash, and the
// closing comment has none, so a new entry above it needs its own. Notes in here must use the
// block form, because lines are joined before comments are removed and a double slash would
// swallow the entries after it. Entries need not be in number order, and numbered names do not
// promise numbers in a row: DigitalTime3 is 2004, DigitalTime4 is 2010 and DigitalTime5 is 2045.
// Do not work out one id by adding to another.
#define RADIO_TEXT_IDS_SIGNALLING(X) \
    /* Navigation tree captions of the radio models. */ \
    X(NavPersonalityTemplates, 3420) \
    X(NavDigital, 917) \
    X(NavAnalog, 916) \
    X(NavMdc1200Emergency, 1704) \
    X(NavDtmfSystem, 2816) \
    X(NavDtmfDecode, 5402) \
    X(Nav2ToneDecode, 1695) \
    X(NavUserDefinedSystem, 3015) \
    X(NavEncodeSequence, 2806) \
    X(NavEncodeTelegram, 2809) \
    X(NavAutoAcknowledge, 2834) \
    /* CSV heading. Scan list columns: designated channel mode. */ \
    X(CsvScanColDesignatedMode, 3203) \
    /* CSV heading. Scan list columns: QT/DQT option. */ \
    X(CsvScanColQtDqtOption, 4219) \
    /* CSV heading. Scan list columns: option B. */ \
    X(CsvScanColOptionB, 4220) \
    /* CSV heading. Scan list columns: time B (25 ms units). */ \
    X(CsvScanColTimeB, 4226) \
    /* CSV heading. Scan list columns: time D (units of 25). */ \
    X(CsvScanColTimeD, 4228) \
    /* CSV heading. Scan list columns: option flag 1. */ \
    X(CsvScanColOptionFlag1, 4257) \
    /* CSV heading. Scan list columns: option flag 3. */ \
    X(CsvScanColOptionFlag3, 4230) \
    /* CSV heading. Scan list columns: option flag 4. */ \
    X(CsvScanColOptionFlag4, 4231) \
    /* CSV heading. Scan list columns: option flag 5. */ \
    X(CsvScanColOptionFlag5, 4232) \
    /* CSV heading. Scan list columns: option flag 6. */ \
    X(CsvScanColOptionFlag6, 4233) \
    /* CSV heading. Scan list columns: option flag 7. */ \
    X(CsvScanColOptionFlag7, 4234) \
    /* CSV heading. Scan list columns: option flag 8. */ \
    X(CsvScanColOptionFlag8, 4235) \
    /* CSV heading. Scan list columns: option flag 9. */ \
    X(CsvScanColOptionFlag9, 4236) \
    /* CSV heading. Scan list columns: option flag 10. */ \
    X(CsvScanColOptionFlag10, 4237) \
    /* signalling pages: digital, analog and 5-tone signalling */ \
    X(Signal2TOption1, 2014) \
    X(Signal2TOption2, 2015) \
    X(Signal2TOption3, 2016) \
    X(Signal2TOption4, 2017) \
    X(Signal2TOption5, 2018) \
    X(Signal2TOption6, 2019) \
    X(Signal2TOption7, 2020) \
    X(Signal2TOption8, 2021) \
    X(Signal2TOption9, 2022) \
    X(Signal2TNumber, 2023) \
    X(Signal2TSetting, 2024) \
    X(Signal2TList1, 2025) \
    X(Signal2TList2, 2026) \
    X(Signal2TList3, 2027) \
    X(Signal5TList1, 2028) \
    X(Signal5TList2, 2029) \
    X(Signal5TNumber, 2030) \
    X(Signal5TScaled1, 2031) \
    X(Signal5TSetting1, 2032) \
    X(Signal5TSetting2, 2033) \
    X(Signal5TSetting3, 2034) \
    X(Signal5TSetting4, 2035) \
    X(Signal5TSetting5, 2036) \
    X(Signal5TScaled2, 2037) \
    X(Signal5TOption, 2038) \
    X(Signal5TList3, 2039) \
    X(SignalNumberNone, 2040) \
    X(Signal2TListItems, 2041) \
    X(Signal5TList1Items, 2042) \
    X(Signal5TList2Items, 2043) \
    X(Signal5TList3Items, 2044) \
    X(Signal5TGeneral1, 898) \
    X(Signal5TGeneral2, 899) \
    X(DigitalRadioId, 2001) \
    X(DigitalTime1, 2002) \
    X(DigitalTime2, 2003) \
    X(DigitalTime3, 2004) \
    X(DigitalOption1, 2005) \
    X(DigitalOption2, 2006) \
    X(DigitalOption3, 2007) \
    X(DigitalOption4, 2008) \
    X(DigitalOption5, 2009) \
    X(DigitalTime4, 2010) \
    X(DigitalTime5, 2045) \
    X(DigitalKillSourceId, 2053) \
    X(DigitalKillDecode, 2054) \
    X(DigitalProtocolLabel, 2064) \
    X(DigitalRetryTimer, 2066) \
    X(DigitalOtarSourceId, 686) \
    X(DigitalKillSourceNumber, 1052) \
    X(DigitalChoice2Label, 1120) \
    X(DigitalChoice1Items, 2000) \
    X(DigitalChoice2A, 1527) \
    X(DigitalChoice2B, 2286) \
    X(DigitalVocoderA, 683) \
    X(DigitalVocoderB, 684) \
    X(DigitalGpsMode3, 1131) \
    X(DigitalGpsMode1, 1156) \
    X(DigitalGpsMode2, 1157) \
    X(DigitalPdtNumberRefused, 93290) \
    X(DigitalPdtNumberRefused11, 93291) \
    X(DigitalVocoderLabel, 685) \
    X(DigitalChoice1Label, 2052) \
    /* Radio menu pages */ \
    X(MenuText1711, 1711) \
    X(MenuText1712, 1712) \
    X(MenuText1713, 1713) \
    X(MenuText1714, 1714) \
    X(MenuText1715, 1715) \
    X(MenuText1717, 1717) \
    X(MenuText1718, 1718) \
    X(MenuText1719, 1719) \
    X(MenuText6181, 6181) \
    X(MenuText6200, 6200) \
    X(MenuText1041, 1041) \
    /* digital emergency systems page */ \
    X(EmerName, 4000) \
    X(EmerRevertChannel, 4001) \
    X(EmerAlarmType, 4003) \
    X(EmerAlarmTypeItems, 4004) \
    X(EmerOptionA, 4005) \
    X(EmerAlarmMode, 4006) \
    X(EmerAlarmModeItems, 4007) \
    X(EmerChoiceA, 4008) \
    X(EmerChoiceAItems, 4009) \
    X(EmerOptionB, 4010) \
    X(EmerCountA, 4011) \
    X(EmerCountB, 4012) \
    X(EmerCountC, 4013) \
    X(EmerSecondsA, 4014) \
    X(EmerSecondsB, 4015) \
    X(EmerPttId, 4016) \
    X(EmerOptionC, 4017) \
    X(EmerOptionD, 4018) \
    X(EmerOptionE, 4019) \
    X(EmerOptionF, 4020) \
    X(EmerOptionG, 4021) \
    X(EmerPttIdFlag, 4022) \
    X(EmerOptionH, 4023) \
    X(EmerTelegram, 4024) \
    X(EmerChoiceB, 4025) \
    X(EmerChoiceBItems, 4026) \
    X(EmerOptionI, 4027) \
    X(EmerTelegramPrefix, 4037) \
    X(EmerDigitalCaption, 4038) \
    X(EmerNoRevertChannel, 4042) \
    /* signalling personality page */ \
    X(PersPttMode, 3400) \
    X(PersPttModeOption, 3401) \
    X(PersPttTelegram, 3402) \
    X(PersPttSecondTelegram, 3403) \
    X(PersKey1, 3404) \
    X(PersKey2, 3405) \
    X(PersKey3, 3406) \
    X(PersKey4, 3407) \
    X(PersKey5, 3408) \
    X(PersKey6, 3409) \
    X(PersPttModeItems, 3410) \
    X(PersPttModeOptionItems, 3411) \
    X(PersKeyFunctionItems, 3412) \
    X(PersKeyTelegramColumn, 3413) \
    X(PersExtraTelegram1, 3414) \
    X(PersExtraTelegram2, 3415) \
    X(PersKeyOption, 3416) \
    X(PersExtraChoice, 3417) \
    X(PersExtraChoiceItems, 3418) \
    X(PersExtraFlag, 3419) \
    X(PersKeyGroup, 3421) \
    X(PersFiveToneDecode, 3422) \
    X(PersNoTelegram, 3423) \
    X(PersDecodeKind, 3424) \
    X(PersDecodeSystems, 3427) \
    /* trunking hunting parameters, system parameters and Tier III timers pages */ \
    X(TwoToneContactCaption, 2600) \
    X(TwoToneBothTones, 2601) \
    X(TwoToneFirstToneOnly, 2602) \
    X(TwoToneContactOptionOff, 2604) \
    X(TwoToneContactOptionOn, 2605) \
    X(TwoToneColName, 2606) \
    X(TwoToneColTone1, 2607) \
    X(TwoToneColTone2, 2608) \
    X(TwoToneColMode, 2609) \
    X(TwoToneColOption, 2610) \
    X(TwoToneSysName, 2612) \
    X(TwoToneSysSetting1, 2613) \
    X(TwoToneSysSetting2, 2614) \
    X(TwoToneSysSetting3, 2615) \
    X(TwoToneSysSetting4, 2616) \
    X(TwoToneSysSetting5, 2617) \
    X(TwoToneSysSetting6, 2618) \
    X(TwoToneSysList, 2619) \
    X(TwoToneSysOption1, 2620) \
    X(TwoToneSysOption2, 2621) \
    X(TwoToneSysOption3, 2622) \
    X(TwoToneSysListItems, 2623) \
    X(TwoToneDecodeCaption, 2624) \
    X(TwoToneDecTone1, 2625) \
    X(TwoToneDecTone2, 2626) \
    X(TwoToneDecList, 2627) \
    X(TwoToneDecMode, 2628) \
    X(TwoToneDecOption1, 2629) \
    X(TwoToneDecOption2, 2630) \
    X(TwoToneDecOption3, 2631) \
    X(TwoToneDecOption4, 2632) \
    X(TwoToneDecOption5, 2633) \
    X(TwoToneDecDelay, 2635) \
    X(TwoToneDecListItems, 2636) \
    X(UserAlertTone1, 976) \
    X(UserAlertTone2, 977) \
    X(UserAlertTone3, 978) \
    X(UserAlertTone4, 979) \
    X(UserAlertTone5, 980) \
    X(UserAlertTone6, 981) \
    X(UserAlertTone7, 982) \
    X(UserAlertTone8, 983) \
    X(TwoToneDecAlert, 5437) \
    X(NameDigitTail, 80031) \
    X(FiveToneColCode, 3208) \
    X(FiveToneContactCaption, 3212) \
    X(Emer5TCaption, 4036) \
    X(Emer5TGroup, 1693) \
    X(Emer5TAlarmModeItems, 4044) \
    X(Emer5TSecondsB, 4047) \
    X(FiveToneStandard, 3001) \
    X(FiveToneStandardList, 3002) \
    X(FiveToneRepeatTone, 3003) \
    X(FiveToneGroupTone, 3004) \
    X(FiveToneSymbolList, 3005) \
    X(FiveToneTiming1, 3012) \
    X(FiveToneTiming2, 3013) \
    X(FiveToneTiming3, 3014) \
    X(FiveToneSeqSystem, 2801) \
    X(FiveToneSeqSequence, 2802) \
    X(FiveToneSeqTime1, 2803) \
    X(FiveToneSeqTime2, 2804) \
    X(FiveToneSystemItem, 2807) \
    X(FiveToneTimeOff, 2808) \
    X(FiveToneTelSequence1, 2810) \
    X(FiveToneTelSequence2, 2811) \
    X(FiveToneTelSequence3, 2812) \
    X(FiveToneTelMode, 2813) \
    X(FiveToneTelSidetone, 2814) \
    X(FiveToneTelExtra, 2815) \
    X(FiveToneTelModeList, 2817) \
    X(FiveToneTelExtraList, 2818) \
    X(FiveToneTelTime, 2819) \
    X(FiveToneTelGroup, 1677) \
    X(FiveToneDecodeCaption, 2821) \
    X(FiveToneDecodeResponse, 2822) \
    X(FiveToneDecodeCodeCount, 2823) \
    X(FiveToneDecodeOption1, 2824) \
    X(FiveToneDecodeOption2, 2825) \
    X(FiveToneDecodeOption3, 2826) \
    X(FiveToneDecodeOption4, 2827) \
    X(FiveToneDecodeOption5, 2828) \
    X(FiveToneDecodeOption6, 2829) \
    X(FiveToneDecodeOption7, 2830) \
    X(FiveToneDecodeOption8, 2831) \
    X(FiveToneDecodeOption9, 2832) \
    X(FiveToneDecodeTime, 2833) \
    X(FiveToneDecodeAck2, 2835) \
    X(FiveToneDecodeNumber, 2836) \
    X(FiveToneDecodeChoice2, 2837) \
    X(FiveToneDecodeSystem, 2838) \
    X(FiveToneDecodeCode1, 2839) \
    X(FiveToneDecodeCode2, 2840) \
    X(FiveToneDecodeCode3, 2841) \
    X(FiveToneDecodePositions, 2842) \
    X(FiveToneDecodeResponseList, 2843) \
    X(FiveToneDecodeNoneItem, 2844) \
    X(FiveToneDecodeAckItem, 2845) \
    X(FiveToneDecodeChoice2List, 2846) \
    X(FiveToneDecodeCodes, 2847) \
    X(FiveToneDecodeSettings, 2848) \
    X(FiveToneStatusCaption, 3213) \
    X(FiveToneStatusCode, 3210) \
    X(FiveToneAckCaption, 3211) \
    X(FiveToneAckTelegramItem, 3200) \
    X(FiveToneAckTelegram, 3201) \
    X(FiveToneAckTime, 3202) \
    X(FiveToneAckOption1, 3204) \
    X(FiveToneAckOption2, 3205) \
    X(FiveToneAckOption3, 3206) \
    X(FiveToneTone1Times, 3006) \
    X(FiveToneTone2Times, 3007) \
    X(FiveToneToneTimeMin, 3008) \
    X(FiveToneToneTimeMax, 3009) \
    X(FiveToneToneFrequency, 3010) \
    X(FiveToneToneLength, 3011) \
    X(CallListCaption, 1696) \
    X(CallListNameColumn, 2261) \
    X(EmerMdcCaption, 4039) \
    X(EmerOtherCaption, 4040) \
    X(EmerMdcSecondsA, 4045) \
    X(EmerMdcSecondsB, 4046) \
    X(EmerAnalogModeItems, 4052) \
    X(EmerAnalogSecondsB, 4053) \
    X(EmerAnalogSecondsA, 4054) \
    X(MdcPrimaryId, 2201) \
    X(MdcSecondaryId, 2202) \
    X(MdcPttIdMode, 2203) \
    X(MdcPttSidetone, 2204) \
    X(MdcToneFlag, 2205) \
    X(MdcSendId, 2206) \
    X(MdcPttFlag2, 2207) \
    X(MdcIdentityOption1, 2208) \
    X(MdcIdentityOption2, 2209) \
    X(MdcAcknowledge, 2210) \
    X(MdcAcknowledgeTwice, 2211) \
    X(MdcDecodeType1, 2212) \
    X(MdcDecodeType2, 2213) \
    X(MdcDecodeType3, 2214) \
    X(MdcDecodeType4, 2215) \
    X(MdcPttIdPre, 2216) \
    X(MdcPttIdPost, 2217) \
    X(MdcPttIdBoth, 2218) \
    X(MdcSelectiveCall, 2219) \
    X(MdcCallAlert, 2220) \
    X(MdcRadioCheck, 2221) \
    X(MdcRemoteFrame, 2222) \
    X(MdcRemoteMonitor, 2223) \
    X(MdcRadioDisable, 2224) \
    X(MdcRadioEnable, 2225) \
    X(MdcEmergencyDecode, 2226) \
    X(MdcHiddenOption1, 2227) \
    X(MdcHiddenChoice, 2228) \
    X(MdcHiddenChoiceSecond, 2229) \
    X(MdcPreSendDelay, 2230) \
    X(MdcRetries, 2231) \
    X(MdcHiddenDelay, 2232) \
    X(MdcAckDelay, 2233) \
    X(MdcRepeatDelay, 2234) \
    X(MdcAlertDuration, 2235) \
    X(MdcAlertType, 2236) \
    X(MdcAlertNone, 2237) \
    X(MdcAlertSingle, 2238) \
    X(MdcAlertRepeat, 2239) \
    X(MdcAlertContinuous, 2240) \
    X(MdcAlertTone, 2241) \
    X(MdcToneFrequency, 2242) \
    X(MdcHiddenOption2, 2243) \
    X(MdcPeriod1, 2244) \
    X(MdcPeriod2, 2245) \
    X(MdcDosDelay, 2246) \
    X(MdcDosCoast, 2247) \
    X(MdcRttDelay, 2248) \
    X(MdcRttValue, 2249) \
    X(MdcColSystem, 2262) \
    X(MdcOptionA, 2263) \
    X(MdcOptionB, 2264) \
    X(MdcColCallType, 2268) \
    X(MdcColCallId, 2269) \
    X(MdcContactFind, 2275) \
    X(MdcContactCaption, 2277) \
    X(MdcStatusText, 2279) \
    X(MdcOptionsFrame, 2280) \
    X(MdcDecodeType, 2281) \
    X(MdcIdentityFrame, 2282) \
    X(MdcTimingFrame, 2283) \
    X(MdcAlertFrame, 2284) \
    X(MdcMessageCode, 2287) \
    X(MdcDigitCall, 2288) \
    X(MdcColCode, 2289) \
    X(MdcColDigit, 2290) \
    X(MdcShortCaption, 1682) \
    X(MdcStatusCaption, 1683) \
    X(DtmfSystemCaption, 5400) \
    X(DtmfSysValue1, 5404) \
    X(DtmfSysValue2, 5405) \
    X(DtmfSysValue3, 5406) \
    X(DtmfSysChoice1, 5407) \
    X(DtmfSysChoice2, 5408) \
    X(DtmfSysChoice3, 5409) \
    X(DtmfSysValue4, 5410) \
    X(DtmfSysFlag1, 5411) \
    X(DtmfSysFlag2, 5412) \
    X(DtmfSysFlag3, 5414) \
    X(DtmfSysDigitChoice, 5415) \
    X(DtmfSysReserved1, 5416) \
    X(DtmfSysReserved2, 5417) \
    X(DtmfSysReserved3, 5418) \
    X(DtmfSysReserved4, 5419) \
    X(DtmfSysValue5, 5420) \
    X(DtmfSysValue6, 5422) \
    X(DtmfPttIdModeItems, 5425) \
    X(DtmfChoice4Items, 5426) \
    X(DtmfChoice12Items, 5429) \
    X(DtmfChoice3Items, 5449) \
    X(DtmfCallSystemItem, 5430) \
    X(DtmfCallFlag1, 5431) \
    X(DtmfCallChannel, 5432) \
    X(DtmfCode, 5433) \
    X(DtmfCallName, 5434) \
    X(DtmfCallGroup, 1504) \
    X(DtmfDecKind, 5435) \
    X(DtmfDecHiddenList, 5436) \
    X(DtmfDecCall, 5438) \
    X(DtmfDecTime, 5439) \
    X(DtmfDecFlag1, 5440) \
    X(DtmfDecFlag2, 5441) \
    X(DtmfDecFlag3, 5442) \
    X(DtmfDecKindItems, 5443) \
    X(DtmfDecAlertNone, 2266) \
    X(DtmfDecAlertOne, 2267) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

// Second names of listed ids (not listed again: every id is listed once).
inline constexpr int DtmfSysPttIdMode = 2203;  // MdcPttIdMode
// The value is a plain number because the list's constants are declared further down, at the
// expansion, so CallListNameColumn is not yet known here. The compiler does not compare the two:
// if that entry's 2261 changes, change this line as well.
inline constexpr int MdcColName = 2261;  // CallListNameColumn
// The list above has no entry 2270; the trailing comment names the entry that owns it. Writing the
// number here lets signalling code use the text without including another list. A change to the
// text itself shows wherever either name is used.
inline constexpr int MdcPrivateCall = 2270;  // Dial1343eSecondOff
// Follows MdcPrivateCall by one, 2271 after 2270, but nothing ties the two lines together. If the
// text Dial1343eSecondOn gets another number, this one has to follow it by hand, and its neighbour
// stays as it is.
inline constexpr int MdcCodeCall = 2271;  // Dial1343eSecondOn
// The number 2820 falls between FiveToneTelTime (2819) and FiveToneDecodeCaption (2821) in the
// list above. That gap is therefore not a free number: a new text put there would take over the
// one that this name and MptHuntChoiceNormal share.
inline constexpr int FiveToneNone = 2820;  // MptHuntChoiceNormal
// Here too the owner, KeyTargetDtmf, is not an entry of this list, although the number comes right
// after DtmfSystemCaption (5400). Look for a number among these second names as well as in the
// list before taking it for a new text.
inline constexpr int DtmfCallListCaption = 5401;  // KeyTargetDtmf
// Shares its number with an entry of the list above, among the navigation tree captions. The tree
// entry and this caption therefore get the same words from the language file; to word them
// differently, this name needs a number and a text of its own.
inline constexpr int DtmfDecodeCaption = 5402;  // NavDtmfDecode
// Another name for a navigation tree caption of the list. Its number lies between FiveToneTelExtra
// (2815) and FiveToneTelModeList (2817), which shows that a number's neighbours do not tell which
// page or signalling kind it serves; go by the names.
inline constexpr int DtmfSystemGroup = 2816;  // NavDtmfSystem
// Fills the gap between DtmfSysValue5 (5420) and DtmfSysValue6 (5422). Adding it to the list as
// well would declare DtmfSysChoice4 twice in the same namespace, which does not compile, and would
// list an id that CsvChanColAutoResetType already has.
inline constexpr int DtmfSysChoice4 = 5421;  // CsvChanColAutoResetType
// The owner's name, MiscPhoneOnline, speaks of another use than this one does, yet both fetch one
// text. Check both uses before rewording text 5423, in each language that the file holds.
inline constexpr int DtmfSysCode1 = 5423;  // MiscPhoneOnline
// Works as DtmfSysCode1 does, one number higher, and its owner is a different entry,
// MiscPhoneOffline. DtmfPttIdModeItems follows at 5425, so the numbers from 5422 to 5425 are all
// in use, two of them only through these second names in this header.
inline constexpr int DtmfSysCode2 = 5424;  // MiscPhoneOffline
// Number 5437 is in the list above as TwoToneDecAlert, among the 2-tone names, while its
// neighbours 5436 and 5438 stand with the DTMF names. Removing or renumbering it for the 2-tone
// page would therefore affect the users of this name too.
inline constexpr int DtmfDecAlert = 5437;  // TwoToneDecAlert
// Not the same text as DtmfDecAlertNone, which is 2266, nor as FiveToneNone, which is 2820. Each
// is a separate entry that can be worded on its own, so do not swap one for another because the
// names look alike.
inline constexpr int DtmfNone = 5447;  // PdtSysTimeOff

// Each X(name, id) becomes RADIO_TEXT_ID_CONSTANT(name, id), so X(NavDigital, 917) yields
// TextId::NavDigital with the value 917. The entries follow one another with nothing between them,
// so that macro has to supply a complete declaration by itself. The line must stay inside the
// namespace, or the names would land in the global one. A name used twice, here or among the
// second names above, stops the build; a number used twice does not.
RADIO_TEXT_IDS_SIGNALLING(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
