#pragma once
// Numbered interface texts (CBase::GetLangString) of the channel pages and
// editors. One constant TextId::name per id; the shipped "language(005).sys"
// holds an English and a Chinese text for each (a test checks it). An id is
// listed once: in the header of the only library that names it, else in the
// narrowest family header all its users include (scripts/split_text_ids.py
// places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_CHANNELS(X) \
    /* Channel editors, railway editor, phone systems page and record pager. */ \
    X(EdAnaCaption, 4871) \
    X(EdDigiCaption, 4870) \
    X(EdRxFreq, 4904) \
    X(EdTxFreq, 4905) \
    X(EdOffset, 4908) \
    X(EdCopyRxToTx, 90054) \
    X(EdCopyTxToRx, 90063) \
    X(EdAutoResetType, 4836) \
    X(EdAutoReset1, 4837) \
    X(EdAutoReset2, 4838) \
    X(EdAutoReset3, 4839) \
    X(EdAdmitAlways, 4858) \
    X(EdAdmitChannelFree, 4859) \
    X(EdAdmitCorrectTone, 4860) \
    X(EdAdmitColourCode, 4881) \
    X(EdGpsNone, 4874) \
    X(EdSquelchCarrier, 4844) \
    X(EdSquelchTone, 4845) \
    X(EdSquelchSignal, 4846) \
    X(EdSquelchToneAndSignal, 4847) \
    X(EdSquelchToneOrSignal, 4848) \
    X(EdForcedMonitor0, 4852) \
    X(EdForcedMonitor1, 4853) \
    X(EdForcedMonitor2, 4854) \
    X(EdVox, 4907) \
    X(EdDtmfSystem, 4880) \
    X(EdPersonalityPrefix, 4877) \
    X(EdChoice1475a, 4895) \
    X(EdChoice1475b, 4896) \
    X(EdChoice1475c, 4898) \
    X(EdChoice1993List, 4911) \
    X(EdEncBasic, 4875) \
    X(EdEncEnhanced, 4876) \
    X(EdChoice3665a, 4917) \
    X(EdChoice3665b, 4918) \
    X(EdChoice3665c, 4919) \
    X(EdCallType1, 6612) \
    X(EdCallType2, 1541) \
    X(EdJobInterruption, 4923) \
    X(PhoneGateway, 7701) \
    X(EdHoldTime, 7536) \
    X(EdRecallTone, 7587) \
    X(EdHomeScan, 7557) \
    X(EdScanGroup, 7569) \
    X(EdCommScan, 7559) \
    X(EdCommScanOff, 7583) \
    X(EdPlainStation, 7553) \
    X(EdPlainTrain, 7554) \
    X(EdMountainStation, 7555) \
    X(EdMountainTrain, 7556) \
    X(EdToneGroup, 7570) \
    X(PhoneVisitCode, 7702) \
    X(PhoneBreakCode, 7703) \
    X(PhoneInitialDelay, 7704) \
    X(PhoneDuration, 7705) \
    X(PhoneInterval, 7706) \
    X(PhonePause, 7707) \
    /* Navigation tree captions of the radio models. */ \
    X(NavZones, 4600) \
    X(NavScanLists, 1618) \
    X(NavDigitalChannels, 1656) \
    X(NavAnalogChannels, 1657) \
    /* CSV heading. Channel columns: transmit power level. */ \
    X(CsvChanColPowerLevel, 4802) \
    /* CSV heading. Channel columns: receive only. */ \
    X(CsvChanColRxOnly, 4805) \
    /* CSV heading. Digital channel columns: contact. */ \
    X(CsvChanColContact, 4812) \
    /* CSV heading. Digital channel columns: RX group list. */ \
    X(CsvChanColRxGroupList, 4813) \
    /* CSV heading. Digital channel columns: colour code. */ \
    X(CsvChanColColourCode, 4814) \
    /* CSV heading. Digital channel columns: digital option D1. */ \
    X(CsvChanColDigitalOptionD1, 4815) \
    /* CSV heading. Channel columns: scan list. */ \
    X(CsvChanColScanList, 4831) \
    /* CSV heading. Digital channel columns: time slot. */ \
    X(CsvChanColTimeSlot, 4869) \
    /* CSV heading. Channel columns: beat shift. */ \
    X(CsvChanColBeatShift, 4825) \
    /* CSV heading. Channel columns: talk around. */ \
    X(CsvChanColTalkAround, 4821) \
    /* CSV heading. Channel columns: emergency call indication. */ \
    X(CsvChanColEmergencyCallIndication, 4819) \
    /* CSV heading. Channel columns: start scanning automatically. */ \
    X(CsvChanColAutoStartScan, 4820) \
    /* CSV heading. Channel columns: lone work. */ \
    X(CsvChanColLoneWork, 4823) \
    /* CSV heading. Channel columns: inhibit talk around. */ \
    X(CsvChanColInhibitTalkAround, 4822) \
    /* CSV heading. Channel columns: emergency alarm indication. */ \
    X(CsvChanColEmergencyAlarmIndication, 4817) \
    /* CSV heading. Channel columns: transmit admit criteria. */ \
    X(CsvChanColAdmitCriteria, 4804) \
    /* CSV heading. Channel columns: emergency system. */ \
    X(CsvChanColEmergencySystem, 4816) \
    /* CSV heading. Channel columns: emergency alarm acknowledgement. */ \
    X(CsvChanColEmergencyAlarmAck, 4818) \
    /* CSV heading. Channel columns: transmit time-out. */ \
    X(CsvChanColTxTimeout, 4808) \
    /* CSV heading. Channel columns: time-out pre-alert. */ \
    X(CsvChanColTotPreAlert, 4809) \
    /* CSV heading. Channel columns: time-out rekey time. */ \
    X(CsvChanColTotRekeyTime, 4810) \
    /* CSV heading. Channel columns: time-out reset time. */ \
    X(CsvChanColTotResetTime, 4811) \
    /* CSV heading. Channel columns: GPS revert channel. */ \
    X(CsvChanColGpsRevertChannel, 4878) \
    /* CSV heading. Digital channel columns: encryption key. */ \
    X(CsvChanColEncryptionKey, 4828) \
    /* CSV heading. Channel columns: bandwidth. */ \
    X(CsvChanColBandwidth, 4803) \
    /* CSV heading. Digital channel columns: encryption type (digital option D4). */ \
    X(CsvChanColEncryptionType, 4827) \
    /* CSV heading. Digital channel columns: encryption on/off. */ \
    X(CsvChanColEncryption, 4826) \
    /* CSV heading. Channel columns: whisper. */ \
    X(CsvChanColWhisper, 4824) \
    /* CSV heading. Digital channel columns: digital option D5. */ \
    X(CsvChanColDigitalOptionD5, 4909) \
    /* CSV heading. Digital channel columns: digital option D6. */ \
    X(CsvChanColDigitalOptionD6, 4910) \
    /* CSV heading. Digital channel columns: digital option D7. */ \
    X(CsvChanColDigitalOptionD7, 4912) \
    /* CSV heading. Digital channel columns: digital option D3. */ \
    X(CsvChanColDigitalOptionD3, 4897) \
    /* CSV heading. Digital channel columns: digital option D2. */ \
    X(CsvChanColDigitalOptionD2, 4894) \
    /* CSV heading. Digital channel columns: roaming. */ \
    X(CsvChanColRoaming, 5907) \
    /* CSV heading. Digital channel columns: digital option D10. */ \
    X(CsvChanColDigitalOptionD10, 5908) \
    /* CSV heading. Digital channel columns: digital value D8. */ \
    X(CsvChanColDigitalValueD8, 5906) \
    /* CSV heading. Digital channel columns: roam list. */ \
    X(CsvChanColRoamList, 5904) \
    /* CSV heading. Digital channel columns: TDMA. */ \
    X(CsvChanColTdma, 4916) \
    /* CSV heading. Digital channel columns: digital option D12. */ \
    X(CsvChanColDigitalOptionD12, 4920) \
    /* CSV heading. Digital channel columns: single frequency repeater. */ \
    X(CsvChanColSingleFrequencyRepeater, 4921) \
    /* CSV heading. Analog channel columns: receive CTCSS/DCS tone. */ \
    X(CsvChanColRxTone, 4841) \
    /* CSV heading. Analog channel columns: transmit CTCSS/DCS tone. */ \
    X(CsvChanColTxTone, 4842) \
    /* CSV heading. Analog channel columns: DCS turn-off code. */ \
    X(CsvChanColDcsTurnOffCode, 4903) \
    /* CSV heading. Analog channel columns: CTCSS tail revert option. */ \
    X(CsvChanColCtcssTailRevert, 4835) \
    /* CSV heading. Analog channel columns: receive squelch mode. */ \
    X(CsvChanColRxSquelchMode, 4843) \
    /* CSV heading. Analog channel columns: channel-change squelch mode. */ \
    X(CsvChanColChannelChangeSquelchMode, 4850) \
    /* CSV heading. Analog channel columns: monitor squelch mode. */ \
    X(CsvChanColMonitorSquelchMode, 4849) \
    /* CSV heading. Analog channel columns: forced monitor mode. */ \
    X(CsvChanColForcedMonitorMode, 4851) \
    /* CSV heading. Analog channel columns: receive signalling system. */ \
    X(CsvChanColRxSignallingSystem, 4829) \
    /* CSV heading. Analog channel columns: transmit signalling system. */ \
    X(CsvChanColTxSignallingSystem, 4830) \
    /* CSV heading. Analog channel columns: signalling personality. */ \
    X(CsvChanColPersonality, 4840) \
    /* CSV heading. Scan list columns: list name. */ \
    X(CsvScanColName, 4200) \
    /* CSV heading. Scan list columns: list number. */ \
    X(CsvScanColListNumber, 4256) \
    /* CSV heading. Scan list columns: member count. */ \
    X(CsvScanColMemberCount, 4258) \
    /* CSV heading. Scan list columns: priority channel 1 mode. */ \
    X(CsvScanColPriority1Mode, 4201) \
    /* CSV heading. Scan list columns: priority channel 1. */ \
    X(CsvScanColPriority1Channel, 4223) \
    /* CSV heading. Scan list columns: priority channel 2 mode. */ \
    X(CsvScanColPriority2Mode, 4202) \
    /* CSV heading. Scan list columns: priority channel 2. */ \
    X(CsvScanColPriority2Channel, 4224) \
    /* Channel lists: grid headers, buttons, refusals and name checks. */ \
    X(ChanColTxPower, 4906) \
    X(ChanColScanList, 4890) \
    X(ChanColRailway, 7544) \
    X(RailwayFreqGroup, 7562) \
    X(RailwayToneSet, 7564) \
    X(AnalogChannelsCaption, 4868) \
    X(DigitalChannelsCaption, 4866) \
    X(ButtonEditChannel, 4250) \
    X(ChanColContact, 4885) \
    X(ChanColRxGroupList, 4886) \
    X(ChanColColourCode, 4887) \
    X(ChanColOption1285, 4888) \
    X(ChanColTimeSlot, 4889) \
    X(ChanColScanRoamList, 5909) \
    /* Zones, scan lists, roam lists and the leader priority call list. */ \
    X(ListNewScanName, 1462) \
    X(ListPriorityNone, 4203) \
    X(ListSelectedChannel, 4204) \
    X(ScanOptionA1, 4206) \
    X(ScanOptionA2, 4207) \
    X(ScanOptionA3, 4208) \
    X(ScanOptionA4, 4209) \
    X(ScanOptionB1, 4210) \
    X(ScanOptionB2, 4211) \
    X(ScanOptionB3, 4212) \
    X(ScanOptionB4, 4213) \
    X(ScanDesignatedOff, 4214) \
    X(ScanDesignatedLast, 4216) \
    X(ScanDesignatedModeLabel, 4221) \
    X(ScanDesignatedChannelLabel, 4222) \
    X(ListAvailableChannels, 4239) \
    X(ListChosenChannels, 4240) \
    X(ScanPriorityChannelLabel, 4245) \
    X(ScanOptionALabel, 4246) \
    X(ScanOptionFlag1, 4247) \
    X(ScanSetPriority1, 4262) \
    X(ScanSetPriority2, 4263) \
    X(ZoneNameLabel, 4601) \
    X(ZoneAvailableChannels, 4604) \
    X(ZoneMembers, 4605) \
    X(RoamNameLabel, 5900) \
    X(RoamLevelA, 5901) \
    X(RoamLevelB, 5902) \
    X(RoamValueC, 5903) \
    X(LeaderTargetContact, 7589) \
    X(LeaderResetTime, 7590) \
    X(LeaderResetTimeRange, 7591) \
    /* CSV heading. Scan list columns: designated channel. */ \
    X(CsvScanColDesignatedChannel, 4215) \
    /* CSV heading. Scan list columns: time C (0.5 s units). */ \
    X(CsvScanColTimeC, 4227) \
    /* CSV heading. Scan list columns: option flag 2. */ \
    X(CsvScanColOptionFlag2, 4229) \
    /* CSV heading. Scan list columns: time A (0.25 s units). */ \
    X(CsvScanColTimeA, 4225) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

// Second names of listed ids (not listed again: every id is listed once).
inline constexpr int LastInUse = 940;  // PhoneLastInUse: the last record in use stays

RADIO_TEXT_IDS_CHANNELS(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
