#pragma once
// Numbered interface texts (CBase::GetLangString) used by the program, one
// named constant per text id. The shipped "language(005).sys" holds an English
// and a Chinese text for every id listed here; a test checks it, so a new id
// goes into this list together with its two texts.
//
// Each line: X(name, id). The list makes both the constants TextId::name and
// the table TextId::kAll.

#define RADIO_TEXT_IDS(X)                                                          \
    /* Asks the user to confirm the restart that a change of language needs. */ \
    X(LanguageRestartConfirm, 240)                                                 \
    /* A CSV list file cannot be imported (unreadable, malformed, out of range). */ \
    X(CsvImportInvalid, 245)                                                       \
    /* A CSV list file names a radio model that cannot be imported. */            \
    X(CsvImportUnknownModel, 250)                                                  \
    /* A template file is not a template for this configuration; nothing pasted. */ \
    X(TemplateRejected, 430)                                                       \
    /* A CSV list file is for another frequency band than the configuration. */   \
    X(CsvImportBandMismatch, 80018)                                                \
    /* Radio model dialog: labels, list texts, entries, the change question. */ \
    X(ModelDlgModelLabel, 601)                                                  \
    X(ModelDlgSubTypeLabel, 602)                                                \
    X(ModelDlgBandLabel, 603)                                                   \
    X(ModelChangeConfirm, 609)                                                  \
    X(ModelFallbackSubTypes, 647)                                               \
    X(ModelKindList, 648)                                                       \
    X(ModelDlgKindLabel, 649)                                                   \
    X(SubTypeDmrTone, 664)                                                      \
    X(SubTypeDmrMdc, 666)                                                       \
    X(SubTypePdtTone, 669)                                                      \
    X(SubTypePdtMdc, 671)                                                       \
    X(ModelNameQV465, 677)                                                      \
    X(ModelNameQV467, 678)                                                      \
    X(SubTypeZnDmrMdc, 679)                                                     \
    X(SubTypeZnPdtMdc, 680)                                                     \
    X(SubTypeTier3Tone, 681)                                                    \
    X(SubTypeTier3Mdc, 682)                                                     \
    X(ModelDlgCaption, 1673)                                                    \
    /* CSV heading. Channel columns: channel number. */                        \
    X(CsvChanColNumber, 5235)                                                  \
    /* CSV heading. Channel columns: receive frequency. */                     \
    X(CsvChanColRxFrequency, 4806)                                             \
    /* CSV heading. Channel columns: transmit frequency. */                    \
    X(CsvChanColTxFrequency, 4807)                                             \
    /* CSV heading. Channel columns: transmit power level. */                  \
    X(CsvChanColPowerLevel, 4802)                                              \
    /* CSV heading. Channel columns: receive only. */                          \
    X(CsvChanColRxOnly, 4805)                                                  \
    /* CSV heading. Digital channel columns: contact. */                       \
    X(CsvChanColContact, 4812)                                                 \
    /* CSV heading. Digital channel columns: RX group list. */                 \
    X(CsvChanColRxGroupList, 4813)                                             \
    /* CSV heading. Digital channel columns: colour code. */                   \
    X(CsvChanColColourCode, 4814)                                              \
    /* CSV heading. Digital channel columns: digital option D1. */             \
    X(CsvChanColDigitalOptionD1, 4815)                                         \
    /* CSV heading. Channel columns: scan list. */                             \
    X(CsvChanColScanList, 4831)                                                \
    /* CSV heading. Digital channel columns: time slot. */                     \
    X(CsvChanColTimeSlot, 4869)                                                \
    /* CSV heading. Channel columns: channel name. */                          \
    X(CsvChanColName, 4800)                                                    \
    /* CSV heading. Channel columns: beat shift. */                            \
    X(CsvChanColBeatShift, 4825)                                               \
    /* CSV heading. Channel columns: talk around. */                           \
    X(CsvChanColTalkAround, 4821)                                              \
    /* CSV heading. Channel columns: emergency call indication. */             \
    X(CsvChanColEmergencyCallIndication, 4819)                                 \
    /* CSV heading. Channel columns: start scanning automatically. */          \
    X(CsvChanColAutoStartScan, 4820)                                           \
    /* CSV heading. Channel columns: lone work. */                             \
    X(CsvChanColLoneWork, 4823)                                                \
    /* CSV heading. Channel columns: inhibit talk around. */                   \
    X(CsvChanColInhibitTalkAround, 4822)                                       \
    /* CSV heading. Channel columns: emergency alarm indication. */            \
    X(CsvChanColEmergencyAlarmIndication, 4817)                                \
    /* CSV heading. Channel columns: transmit admit criteria. */               \
    X(CsvChanColAdmitCriteria, 4804)                                           \
    /* CSV heading. Channel columns: emergency system. */                      \
    X(CsvChanColEmergencySystem, 4816)                                         \
    /* CSV heading. Channel columns: emergency alarm acknowledgement. */       \
    X(CsvChanColEmergencyAlarmAck, 4818)                                       \
    /* CSV heading. Channel columns: transmit time-out. */                     \
    X(CsvChanColTxTimeout, 4808)                                               \
    /* CSV heading. Channel columns: time-out pre-alert. */                    \
    X(CsvChanColTotPreAlert, 4809)                                             \
    /* CSV heading. Channel columns: time-out rekey time. */                   \
    X(CsvChanColTotRekeyTime, 4810)                                            \
    /* CSV heading. Channel columns: time-out reset time. */                   \
    X(CsvChanColTotResetTime, 4811)                                            \
    /* CSV heading. Channel columns: GPS revert channel. */                    \
    X(CsvChanColGpsRevertChannel, 4878)                                        \
    /* CSV heading. Digital channel columns: encryption key. */                \
    X(CsvChanColEncryptionKey, 4828)                                           \
    /* CSV heading. Channel columns: bandwidth. */                             \
    X(CsvChanColBandwidth, 4803)                                               \
    /* CSV heading. Digital channel columns: encryption type (digital option D4). */ \
    X(CsvChanColEncryptionType, 4827)                                          \
    /* CSV heading. Digital channel columns: encryption on/off. */             \
    X(CsvChanColEncryption, 4826)                                              \
    /* CSV heading. Channel columns: whisper. */                               \
    X(CsvChanColWhisper, 4824)                                                 \
    /* CSV heading. Digital channel columns: digital option D5. */             \
    X(CsvChanColDigitalOptionD5, 4909)                                         \
    /* CSV heading. Digital channel columns: digital option D6. */             \
    X(CsvChanColDigitalOptionD6, 4910)                                         \
    /* CSV heading. Digital channel columns: digital option D7. */             \
    X(CsvChanColDigitalOptionD7, 4912)                                         \
    /* CSV heading. Digital channel columns: digital option D3. */             \
    X(CsvChanColDigitalOptionD3, 4897)                                         \
    /* CSV heading. Digital channel columns: digital option D2. */             \
    X(CsvChanColDigitalOptionD2, 4894)                                         \
    /* CSV heading. Digital channel columns: roaming. */                       \
    X(CsvChanColRoaming, 5907)                                                 \
    /* CSV heading. Digital channel columns: digital option D10. */            \
    X(CsvChanColDigitalOptionD10, 5908)                                        \
    /* CSV heading. Digital channel columns: digital value D8. */              \
    X(CsvChanColDigitalValueD8, 5906)                                          \
    /* CSV heading. Digital channel columns: roam list. */                     \
    X(CsvChanColRoamList, 5904)                                                \
    /* CSV heading. Digital channel columns: TDMA. */                          \
    X(CsvChanColTdma, 4916)                                                    \
    /* CSV heading. Digital channel columns: digital option D12. */            \
    X(CsvChanColDigitalOptionD12, 4920)                                        \
    /* CSV heading. Digital channel columns: single frequency repeater. */     \
    X(CsvChanColSingleFrequencyRepeater, 4921)                                 \
    /* CSV heading. Analog channel columns: receive CTCSS/DCS tone. */         \
    X(CsvChanColRxTone, 4841)                                                  \
    /* CSV heading. Analog channel columns: transmit CTCSS/DCS tone. */        \
    X(CsvChanColTxTone, 4842)                                                  \
    /* CSV heading. Analog channel columns: DCS turn-off code. */              \
    X(CsvChanColDcsTurnOffCode, 4903)                                          \
    /* CSV heading. Analog channel columns: CTCSS tail revert option. */       \
    X(CsvChanColCtcssTailRevert, 4835)                                         \
    /* CSV heading. Analog channel columns: emphasis. */                       \
    X(CsvChanColEmphasis, 4832)                                                \
    /* CSV heading. Analog channel columns: compandor. */                      \
    X(CsvChanColCompandor, 4833)                                               \
    /* CSV heading. Analog channel columns: receive squelch mode. */           \
    X(CsvChanColRxSquelchMode, 4843)                                           \
    /* CSV heading. Analog channel columns: channel-change squelch mode. */    \
    X(CsvChanColChannelChangeSquelchMode, 4850)                                \
    /* CSV heading. Analog channel columns: monitor squelch mode. */           \
    X(CsvChanColMonitorSquelchMode, 4849)                                      \
    /* CSV heading. Analog channel columns: scrambler. */                      \
    X(CsvChanColScrambler, 4834)                                               \
    /* CSV heading. Analog channel columns: auto reset type. */                \
    X(CsvChanColAutoResetType, 5421)                                           \
    /* CSV heading. Analog channel columns: forced monitor mode. */            \
    X(CsvChanColForcedMonitorMode, 4851)                                       \
    /* CSV heading. Analog channel columns: receive signalling system. */      \
    X(CsvChanColRxSignallingSystem, 4829)                                      \
    /* CSV heading. Analog channel columns: transmit signalling system. */     \
    X(CsvChanColTxSignallingSystem, 4830)                                      \
    /* CSV heading. Analog channel columns: signalling personality. */         \
    X(CsvChanColPersonality, 4840)                                             \
    /* CSV heading. Scan list columns: list name. */                           \
    X(CsvScanColName, 4200)                                                    \
    /* CSV heading. Scan list columns: list number. */                         \
    X(CsvScanColListNumber, 4256)                                              \
    /* CSV heading. Scan list columns: member count. */                        \
    X(CsvScanColMemberCount, 4258)                                             \
    /* CSV heading. Scan list columns: priority channel 1 mode. */             \
    X(CsvScanColPriority1Mode, 4201)                                           \
    /* CSV heading. Scan list columns: priority channel 1. */                  \
    X(CsvScanColPriority1Channel, 4223)                                        \
    /* CSV heading. Scan list columns: priority channel 2 mode. */             \
    X(CsvScanColPriority2Mode, 4202)                                           \
    /* CSV heading. Scan list columns: priority channel 2. */                  \
    X(CsvScanColPriority2Channel, 4224)                                        \
    /* CSV heading. Scan list columns: designated channel mode. */             \
    X(CsvScanColDesignatedMode, 3203)                                          \
    /* CSV heading. Scan list columns: designated channel. */                  \
    X(CsvScanColDesignatedChannel, 4215)                                       \
    /* CSV heading. Scan list columns: time C (0.5 s units). */                \
    X(CsvScanColTimeC, 4227)                                                   \
    /* CSV heading. Scan list columns: option flag 2. */                       \
    X(CsvScanColOptionFlag2, 4229)                                             \
    /* CSV heading. Scan list columns: QT/DQT option. */                       \
    X(CsvScanColQtDqtOption, 4219)                                             \
    /* CSV heading. Scan list columns: option B. */                            \
    X(CsvScanColOptionB, 4220)                                                 \
    /* CSV heading. Scan list columns: time A (0.25 s units). */               \
    X(CsvScanColTimeA, 4225)                                                   \
    /* CSV heading. Scan list columns: time B (25 ms units). */                \
    X(CsvScanColTimeB, 4226)                                                   \
    /* CSV heading. Scan list columns: time D (units of 25). */                \
    X(CsvScanColTimeD, 4228)                                                   \
    /* CSV heading. Scan list columns: option flag 1. */                       \
    X(CsvScanColOptionFlag1, 4257)                                             \
    /* CSV heading. Scan list columns: option flag 3. */                       \
    X(CsvScanColOptionFlag3, 4230)                                             \
    /* CSV heading. Scan list columns: option flag 4. */                       \
    X(CsvScanColOptionFlag4, 4231)                                             \
    /* CSV heading. Scan list columns: option flag 5. */                       \
    X(CsvScanColOptionFlag5, 4232)                                             \
    /* CSV heading. Scan list columns: option flag 6. */                       \
    X(CsvScanColOptionFlag6, 4233)                                             \
    /* CSV heading. Scan list columns: option flag 7. */                       \
    X(CsvScanColOptionFlag7, 4234)                                             \
    /* CSV heading. Scan list columns: option flag 8. */                       \
    X(CsvScanColOptionFlag8, 4235)                                             \
    /* CSV heading. Scan list columns: option flag 9. */                       \
    X(CsvScanColOptionFlag9, 4236)                                             \
    /* CSV heading. Scan list columns: option flag 10. */                      \
    X(CsvScanColOptionFlag10, 4237)                                            \
    /* Name of the default all-call contact; also the "All Call" call type. */ \
    X(AllCallContact, 2272)                                                        \
    /* The five default quick texts. */                                            \
    X(DefaultQuickText1, 3902)                                                     \
    X(DefaultQuickText2, 3903)                                                     \
    X(DefaultQuickText3, 3904)                                                     \
    X(DefaultQuickText4, 3905)                                                     \
    X(DefaultQuickText5, 3906)                                                     \
    /* The default status message. */                                             \
    X(DefaultStatusMessage, 3907)                                                  \
    /* The default status message of an MPT1327 system. */                        \
    X(DefaultMptStatusMessage, 3908)                                               \
    /* Trunking status messages: the text column and the default text's base. */ \
    X(PdtStatusMessage, 6311)                                                      \
    /* The two default trunking quick texts. */                                    \
    X(PdtQuickText1, 6312)                                                         \
    X(PdtQuickText2, 6313)                                                         \
    /* Tooltip of the toolbar's New button. */                                \
    X(ToolNew, 2)                                                                  \
    /* Tooltip of the toolbar's Open button. */                               \
    X(ToolOpen, 3)                                                                 \
    /* Tooltip of the toolbar's Save button. */                               \
    X(ToolSave, 4)                                                                 \
    /* Tooltip of the toolbar's read-from-radio button. */                    \
    X(ToolReadRadio, 8)                                                            \
    /* Tooltip of the toolbar's write-to-radio button. */                     \
    X(ToolWriteRadio, 9)                                                           \
    /* Tooltip of the toolbar's Help button. */                               \
    X(ToolHelp, 13)                                                                \
    /* Caption of the About box. */                                           \
    X(AboutCaption, 14)                                                            \
    /* Product line of the About box. */                                      \
    X(AboutProduct, 15)                                                            \
    /* Tooltip of the repeater address box (radio kinds). */                  \
    X(ToolRepeaterAddress, 96)                                                     \
    /* Tooltip of the repeater address box (repeater kind). */                \
    X(ToolRepeaterAddressRepeater, 97)                                             \
    /* Tooltip of the toolbar's repeater connect button. */                   \
    X(ToolRepeaterConnect, 98)                                                     \
    /* Status bar: caption before the open file's path. */                    \
    X(StatusFileCaption, 213)                                                      \
    /* Status bar: no configuration file is open. */                          \
    X(StatusNoFile, 90007)                                                         \
    /* OK button of the About box. */                                         \
    X(AboutOk, 90008)                                                              \
    /* OK button of the one-line message dialog. */                           \
    X(MsgDlgOk, 90056)                                                             \
    /* Button texts and the confirmation caption. */                            \
    X(ButtonOk, 90000)                                                          \
    X(ButtonCancel, 90001)                                                      \
    /* The on word of a flag shown as on or off. */                                \
    X(FlagOn, 90003)                                                               \
    /* The off word of a flag shown as on or off. */                               \
    X(FlagOff, 90004)                                                              \
    X(ConfirmCaption, 90006)                                                    \
    /* Base of list names and list tab captions ("List 1"). */                 \
    X(ListName, 90020)                                                             \
    /* Base of zone names and zone tab captions ("Zone 1"). */                    \
    X(ZoneName, 90021)                                                             \
    /* The no-tone entry of the tone combos ("Off"). */                            \
    X(ToneOff, 90025)                                                              \
    /* Caption of a search filter: the grid's filter row, a list search edit. */  \
    X(SearchCaption, 90053)                                                        \
    /* A digit text holds a character that cannot be stored as a dial digit. */  \
    X(BcdInvalidDigits, 92300)                                                     \
    /* No help page exists for a topic; %s is the topic. */                       \
    X(HelpTopicMissing, 93100)                                                     \
    /* A help topic names no page inside the help folder; %s is the topic. */     \
    X(HelpTopicInvalid, 93101)                                                     \
    /* The help page of a topic could not be opened; %s is the topic. */          \
    X(HelpTopicOpenFailed, 93102)

namespace TextId {

#define RADIO_TEXT_ID_CONSTANT(name, id) inline constexpr int name = id;
RADIO_TEXT_IDS(RADIO_TEXT_ID_CONSTANT)
#undef RADIO_TEXT_ID_CONSTANT

struct Entry
{
    const char* name;
    int id;
};

#define RADIO_TEXT_ID_ENTRY(name, id) Entry{#name, id},
// Every id of the list, in list order.
inline constexpr Entry kAll[] = {RADIO_TEXT_IDS(RADIO_TEXT_ID_ENTRY)};
#undef RADIO_TEXT_ID_ENTRY

} // namespace TextId
