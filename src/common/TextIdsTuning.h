#pragma once
// Numbered interface texts (CBase::GetLangString) of the tuning and test pages.
// One constant TextId::name per id; the shipped "language(005).sys" holds an
// English and a Chinese text for each (a test checks it). An id is listed once:
// in the header of the only library that names it, else in the narrowest family
// header all its users include (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_TUNING(X) \
    /* Main menu captions of the radio models, and the side bar entry. */ \
    X(MenuTestFrequency, 7937) \
    /* CSV heading. Channel columns: channel number. */ \
    X(CsvChanColNumber, 5235) \
    /* Radio test and tuning: the test frequency page */ \
    X(TestFrequencyCaption, 5200) \
    /* Radio test and tuning: the tuning table */ \
    X(TuningRow1, 5201) \
    X(TuningRow2, 5202) \
    X(TuningRow3, 5203) \
    X(TuningRow4, 5204) \
    X(TuningRow5, 5205) \
    X(TuningRow6, 5206) \
    X(TuningRow7, 5207) \
    X(TuningRow8, 5208) \
    X(TuningRow9, 5209) \
    X(TuningRow10, 5210) \
    X(TuningRow11, 5211) \
    X(TuningRow12, 5212) \
    X(TuningRow13, 5213) \
    X(TuningRow14, 5214) \
    X(TuningRow15, 5215) \
    X(TuningRow16, 5216) \
    X(TuningRow17, 5217) \
    X(TuningRow18, 5218) \
    X(TuningRow20, 5219) \
    X(TuningRow21, 5220) \
    X(TuningPointTables, 5221) \
    X(TuningRow22, 5222) \
    X(TuningRow23, 5223) \
    X(TuningRow24, 5224) \
    X(TuningRow25, 5225) \
    X(TuningRow26, 5228) \
    X(TuningRow27, 5229) \
    X(TuningExit, 5259) \
    X(TuningWrite, 5260) \
    X(TuningRead, 5261) \
    X(TuningSave, 5262) \
    X(TuningOpen, 5263) \
    X(TuningCaption, 5264) \
    X(TuningColumnF1, 5265) \
    X(TuningColumnF2, 5266) \
    X(TuningColumnF3, 5267) \
    X(TuningColumnF4, 5268) \
    X(TuningColumnF5, 5269) \
    X(TuningColumnF6, 5270) \
    X(TuningColumnF7, 5271) \
    X(TuningColumnF8, 5272) \
    X(TuningDefault, 5273) \
    X(TuningItemHeader, 5278) \
    X(TuningEditFrequencies, 5279) \
    X(TuningEditValues, 5280) \
    X(TuningRow19, 5285) \
    X(TuningRow26Qv435, 7585) \
    X(TuningRow27Qv435, 7586) \
    X(TuningValueRange, 93310) \
    /* radio test mode dialog */ \
    X(TestModeItem27, 5230) \
    X(TestModeItem29, 5231) \
    X(TestModeExit, 5232) \
    X(TestModeAlignmentOn, 5234) \
    X(TestModePattern, 5236) \
    X(TestModeSelector1, 5237) \
    X(TestModeSelector2, 5238) \
    X(TestModeSelector3, 5239) \
    X(TestModeValueRead, 5240) \
    X(TestModeBer, 5241) \
    X(TestModeChoose, 5244) \
    X(TestModeStart, 5245) \
    X(TestModeClearLog, 5246) \
    X(TestModeRxFrequency, 5247) \
    X(TestModeTxFrequency, 5248) \
    X(TestModeAlignmentOff, 5250) \
    X(TestModeMode, 5251) \
    X(TestModeAutoPtt, 5254) \
    X(TestModeLongRx, 5255) \
    X(TestModeLongTx, 5256) \
    X(TestModeCh8Tx, 5257) \
    X(TestModeCh8Rx, 5258) \
    X(TestModeScaleFrom, 5274) \
    X(TestModeScaleTo, 5275) \
    X(TestModeScale, 5276) \
    X(TestModeRssi, 5277) \
    X(TestModeBerMean, 5281) \
    X(TestModeBerRatio, 5282) \
    X(TestModeBerFails, 5283) \
    X(TestModeBerCount, 5284) \
    X(TestModeStop, 80014) \
    X(TestModeBegin, 93500) \
    X(TestModeEnd, 93501) \
    X(TestModeCaption, 93502) \
    /* repeater alignment in the tuning table */ \
    X(RepeaterTuningValueRange, 93700) \
    X(RepeaterTuningFrequencyRange, 93701) \
    /* trunking hunting parameters, system parameters and Tier III timers pages */ \
    X(RepeaterTestStart, 857) \
    X(RepeaterTestStop, 858) \
    X(RepeaterTestRssi1, 5286) \
    X(RepeaterTestRssi2, 5289) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

RADIO_TEXT_IDS_TUNING(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
