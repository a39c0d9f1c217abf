#pragma once
// Numbered interface texts (CBase::GetLangString) of the MPT1327 trunking
// pages. One constant TextId::name per id; the shipped "language(005).sys"
// holds an English and a Chinese text for each (a test checks it). An id is
// listed once: in the header of the only library that names it, else in the
// narrowest family header all its users include (scripts/split_text_ids.py
// places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_MPT(X) \
    /* Navigation tree captions of the radio models. */ \
    X(NavControlChannels, 7051) \
    X(NavCounters, 7151) \
    X(NavPersonalisation, 7201) \
    X(NavMptStatusMessages, 7301) \
    X(NavZepDialScheme, 7320) \
    X(Nav1343DialScheme, 7311) \
    X(NavMptScan, 7171) \
    X(NavMultiParameterSelection, 7329) \
    /* Radio menu pages */ \
    X(MenuText1602, 1602) \
    X(MenuText1603, 1603) \
    X(MenuText1604, 1604) \
    X(MenuText1605, 1605) \
    X(MenuText1606, 1606) \
    X(MenuText1607, 1607) \
    X(MenuText1608, 1608) \
    X(MenuText1609, 1609) \
    X(MenuText1610, 1610) \
    X(MenuText1611, 1611) \
    X(MenuText1612, 1612) \
    X(MenuText1613, 1613) \
    X(MenuText1614, 1614) \
    X(MenuText1615, 1615) \
    X(MenuText1616, 1616) \
    X(MenuText1617, 1617) \
    X(MenuText1619, 1619) \
    X(MenuText1620, 1620) \
    X(MenuText1623, 1623) \
    X(MenuText1624, 1624) \
    X(MenuText1625, 1625) \
    X(MenuText1627, 1627) \
    X(MenuText1628, 1628) \
    X(MenuText1629, 1629) \
    X(MenuText1630, 1630) \
    X(MenuText1631, 1631) \
    X(MenuText1632, 1632) \
    X(MenuText1633, 1633) \
    X(MenuText1634, 1634) \
    X(MenuText1635, 1635) \
    X(MenuText1636, 1636) \
    X(MenuText1637, 1637) \
    X(MenuText1638, 1638) \
    X(MenuText1639, 1639) \
    X(MenuText1640, 1640) \
    X(MenuText1641, 1641) \
    X(MenuText1642, 1642) \
    X(MenuText1643, 1643) \
    X(MenuText1644, 1644) \
    X(MenuText1646, 1646) \
    /* MPT1327 timers, counters, status messages and 1343 scheme pages */ \
    X(MptTimeLimitNone, 7102) \
    X(MptTimeLimitUnit, 7103) \
    X(MptTimeLimitShortUnit, 7104) \
    X(MptTimerUnit, 7105) \
    X(MptCounterGroup1, 7152) \
    X(MptCounterGroup2, 7153) \
    X(MptStatusTextHeader, 3901) \
    X(MptStatusCodeHeader, 2051) \
    X(MptStatusNewText, 3909) \
    X(MptStatusEmpty, 80052) \
    X(MptStatusCodeUsed, 80053) \
    X(MptNetworkCheck, 7326) \
    X(MptNetworkName, 7327) \
    X(MptNetworkCurrent, 7328) \
    X(MptCtrlColNumber, 7052) \
    X(MptCtrlColChannel, 7053) \
    X(MptCtrlColType, 7054) \
    X(MptCtrlTypeDedicated, 7055) \
    X(MptCtrlTypeNormal, 7056) \
    X(MptCtrlAboveHighest, 7263) \
    /* trunking hunting parameters, system parameters and Tier III timers pages */ \
    X(MptOwnPrefix, 7016) \
    X(MptOwnFleet, 7017) \
    X(MptSecondFleet, 7018) \
    X(MptOwnIdent, 7019) \
    X(MptGroupContact, 7020) \
    X(MptPersonalityValue, 7024) \
    X(MptOwnId, 7209) \
    X(MptFleetSize, 7208) \
    X(MptNumbersGroup, 7203) \
    X(MptOwnIdGroup, 7167) \
    X(MptOptionsGroup, 7021) \
    X(MptOwnIdLock, 7154) \
    X(MptPersonalityOption, 7155) \
    X(MptFoacsu, 7156) \
    X(MptCallChoice, 7161) \
    X(MptCallChoice1, 7162) \
    X(MptCallChoice2, 7163) \
    X(MptCallChoice3, 7164) \
    X(MptCallChoice4, 7165) \
    X(MptCallChoice5, 7166) \
    X(MptCallChoice6, 7173) \
    X(ZepColIndividualFirst, 7321) \
    X(ZepColIndividualCount, 7322) \
    X(ZepColGroupFirst, 7323) \
    X(ZepColGroupCount, 7324) \
    X(ZepSchemeCode, 7330) \
    X(ZepSettingsCaption, 7331) \
    X(ZepSettingsButton, 7332) \
    X(ZepSchemeMissing, 258) \
    X(MptValueRange, 93820) \
    X(MptContactColPrefix, 7252) \
    X(MptContactColFleet, 7253) \
    X(MptContactColIdent, 7254) \
    X(MptContactColOption, 7264) \
    X(MptContactTypeGroup, 7255) \
    X(MptContactType1, 7256) \
    X(MptContactTypeIndividual, 7257) \
    X(MptContactType3, 7258) \
    X(MptContactType4, 7259) \
    X(MptContactType5, 7260) \
    X(MptContactType6, 7261) \
    X(MptContactNumberRange, 93840) \
    X(MptContactNumberUsed, 93841) \
    X(MptHuntFrequency1, 7007) \
    X(MptHuntFrequency2, 7008) \
    X(MptHuntSpacing, 7009) \
    X(MptHuntLevelMode, 7012) \
    X(MptHuntOption7023, 7023) \
    X(MptHuntLowestChannel, 7010) \
    X(MptHuntHighestChannel, 7011) \
    X(MptHuntSystemCode, 7022) \
    X(MptHuntLevel, 7210) \
    X(MptHuntValue, 7207) \
    X(MptHuntCtrlType, 7174) \
    X(MptHuntOptionA, 7157) \
    X(MptHuntOptionB, 7158) \
    X(MptHuntLevelUnit, 7159) \
    X(MptHuntChoice, 7160) \
    X(MptHuntChoiceNormal, 2820) \
    X(MptHuntVoting, 7169) \
    X(MptHuntTVote, 7170) \
    X(MptHuntPlanGroup, 7202) \
    X(MptHuntVotingGroup, 7168) \
    X(MptHuntModeAuto, 7204) \
    X(MptHuntModeFixed, 7206) \
    X(MptHuntModeManual, 7205) \
    X(MptHuntBelowCtrlChannel, 7262) \
    X(MptFlexColFirst, 7121) \
    X(MptFlexColLast, 7122) \
    X(MptFlexColFreq1, 7123) \
    X(MptFlexColStep1, 7124) \
    X(MptFlexColBand1, 7125) \
    X(MptFlexColFreq2, 7126) \
    X(MptFlexColStep2, 7127) \
    X(MptFlexColBand2, 7128) \
    X(MptFlexColTone, 7129) \
    X(MptFlexNoChannelLeft, 93842) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

// Second names of listed ids (not listed again: every id is listed once).
inline constexpr int MptHuntIdentityGroup = 7021;  // MptOptionsGroup
inline constexpr int MptFlexTableFull = 6552;  // PdtRecordsFull

RADIO_TEXT_IDS_MPT(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
