#pragma once
// Numbered interface texts (CBase::GetLangString) of the radio menu, key and
// accessory pages. One constant TextId::name per id; the shipped
// "language(005).sys" holds an English and a Chinese text for each (a test
// checks it). An id is listed once: in the header of the only library that
// names it, else in the narrowest family header all its users include
// (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_MENUS(X) \
    /* Navigation tree captions of the radio models. */ \
    X(NavTelemetry, 5650) \
    X(NavAlertTones, 1622) \
    X(NavAccessories, 5629) \
    /* Radio menu pages */ \
    X(MenuText1600, 1600) \
    X(MenuText1601, 1601) \
    X(MenuText1647, 1647) \
    X(MenuText1648, 1648) \
    X(MenuText1697, 1697) \
    X(MenuText1706, 1706) \
    X(MenuText1707, 1707) \
    X(MenuText1708, 1708) \
    X(MenuText1709, 1709) \
    X(MenuText1710, 1710) \
    /* Alert tone set-up page */ \
    X(AlertTonesOff, 1000) \
    X(AlertOptionA, 1001) \
    X(AlertChoice, 1002) \
    X(AlertOptionB, 1003) \
    X(AlertOptionC, 1004) \
    X(AlertLevel, 1005) \
    X(AlertTime, 1006) \
    X(AlertChoiceLong, 1014) \
    X(AlertNoServiceInterval, 1051) \
    /* Man-down page */ \
    X(ManDownCaption, 1473) \
    X(ManDownTime1, 4034) \
    X(ManDownTime2, 4035) \
    X(ManDownTrigger, 4043) \
    X(ManDownStage2, 4048) \
    X(ManDownStage2Time1, 4049) \
    X(ManDownStage2Time2, 4050) \
    /* accessory connector page */ \
    X(AccValue, 5600) \
    X(AccPinFunction, 5601) \
    X(AccPinOption, 5602) \
    X(AccPinFlag, 5603) \
    X(AccPin17, 5604) \
    X(AccPin19, 5605) \
    X(AccPin20, 5606) \
    X(AccPin21, 5607) \
    X(AccPin22, 5608) \
    X(AccPin24, 5609) \
    X(AccPin26, 5610) \
    X(AccAuxCount, 5611) \
    X(AccFnNone, 5612) \
    X(AccFn1, 5613) \
    X(AccAuxChoice1List, 5614) \
    X(AccAuxChoice1, 5615) \
    X(AccFn129, 5616) \
    X(AccAuxValue, 5617) \
    X(AccPinOptionList, 5618) \
    X(AccFn144, 5619) \
    X(AccFn145, 5620) \
    X(AccFn147, 5621) \
    X(AccFn2, 5622) \
    X(AccDurationSeconds, 5624) \
    X(AccAuxChoice2, 5625) \
    X(AccAuxChoice2List, 5626) \
    X(AccDurationHours, 5627) \
    X(AccDurationMinutes, 5628) \
    X(AccFn8, 5630) \
    X(AccFn9, 5631) \
    X(AccFn10, 5632) \
    X(AccFnTelemetry1, 5651) \
    X(AccFnTelemetry2, 5652) \
    X(AccFnTelemetry3, 5653) \
    X(AccFnTelemetry4, 5654) \
    X(AccFnTelemetry5, 5655) \
    X(AccAuxValueRange, 93270) \
    X(AccDurationRange, 93271) \
    /* user-defined alert and telemetry pages */ \
    X(UserAlertCaption, 1016) \
    X(UserAlertEndless, 1017) \
    X(UserAlertFrequency, 1009) \
    X(UserAlertLength, 1010) \
    X(UserAlertPlay, 1018) \
    X(UserAlertStop, 1019) \
    X(UserAlertRepeat, 2046) \
    X(UserAlertInterval, 2047) \
    X(UserAlertRepeatRange, 93480) \
    X(UserAlertIntervalRange, 93481) \
    X(TelemetryColFunction, 5633) \
    X(TelemetryColContact, 5634) \
    X(TelemetryColChoiceA, 5635) \
    X(TelemetryValue, 5636) \
    X(TelemetryColChoiceB, 5638) \
    X(TelemetryColChannel, 5639) \
    X(TelemetryChoiceA0, 5640) \
    X(TelemetryChoiceA1, 5641) \
    X(TelemetryChoiceB0, 5657) \
    X(TelemetryChoiceB1, 5658) \
    X(TelemetryChoiceB2, 5659) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

RADIO_TEXT_IDS_MENUS(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
