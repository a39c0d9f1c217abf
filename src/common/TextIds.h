#pragma once
// Numbered interface texts (CBase::GetLangString) used by the program, one
// named constant per text id. The shipped "language(005).sys" holds an English
// and a Chinese text for every id listed here; a test checks it, so a new id
// goes into this list together with its two texts.
//
// Each line: X(name, id). The list makes both the constants TextId::name and
// the table TextId::kAll.

#define RADIO_TEXT_IDS(X)                                                          \
    /* Channel editors, railway editor, phone systems page and record pager. */ \
    X(EdAnaCaption, 4871) \
    X(EdDigiCaption, 4870) \
    X(EdRowLabel, 4883) \
    X(EdRxFreq, 4904) \
    X(EdTxFreq, 4905) \
    X(EdOffset, 4908) \
    X(EdCopyRxToTx, 90054) \
    X(EdCopyTxToRx, 90063) \
    X(EdPersonality5Tone, 3426) \
    X(EdPersonalityMdc, 3425) \
    X(EdAutoResetType, 4836) \
    X(EdAutoResetNone, 1011) \
    X(EdAutoReset1, 4837) \
    X(EdAutoReset2, 4838) \
    X(EdAutoReset3, 4839) \
    X(EdAdmitAlways, 4858) \
    X(EdAdmitChannelFree, 4859) \
    X(EdAdmitCorrectTone, 4860) \
    X(EdAdmitColourCode, 4881) \
    X(EdTimeoutOff, 4882) \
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
    X(EdRxGroup, 5242) \
    X(EdTxGroup, 5243) \
    X(ButtonHelp, 90040) \
    X(EdFiveToneEmergency, 1690) \
    X(EdMdcSystem, 1688) \
    X(EdAnalogEmergency, 4051) \
    X(EdFiveToneSystem, 3000) \
    X(EdTwoToneSystem, 2611) \
    X(EdDtmfSystem, 4880) \
    X(EdPersonalityPrefix, 4877) \
    X(EdChoice1475a, 4895) \
    X(EdChoice1475b, 4896) \
    X(EdChoice1475c, 4898) \
    X(EdChoice1993List, 4911) \
    X(EdPhoneSystem, 7700) \
    X(EdEncBasic, 4875) \
    X(EdEncEnhanced, 4876) \
    X(EdEncAdvanced, 605) \
    X(EdChoice3665a, 4917) \
    X(EdChoice3665b, 4918) \
    X(EdChoice3665c, 4919) \
    X(EdCallTypeLabel, 1434) \
    X(EdCallType1, 6612) \
    X(EdCallType2, 1541) \
    X(EdJobInterruption, 4923) \
    X(PhoneGateway, 7701) \
    X(EdHoldTime, 7536) \
    X(EdHoldTimeOff, 4861) \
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
    X(PhoneLastInUse, 940) \
    X(PagerGoTo, 90035) \
    X(PagerInUse, 90041) \
    X(PhoneVisitCode, 7702) \
    X(PhoneBreakCode, 7703) \
    X(PhoneInitialDelay, 7704) \
    X(PhoneDuration, 7705) \
    X(PhoneInterval, 7706) \
    X(PhonePause, 7707) \
    /* Main menu captions of the radio models, and the side bar entry. */ \
    X(MenuFile, 7800) \
    X(MenuNew, 7801) \
    X(MenuOpen, 7802) \
    X(MenuSave, 7803) \
    X(MenuSaveAs, 7804) \
    X(MenuImportCsv, 7805) \
    X(MenuExportCsv, 7806) \
    X(MenuClone, 7807) \
    X(MenuTemplateCopy, 7808) \
    X(MenuTemplatePaste, 7809) \
    X(MenuExit, 7810) \
    X(MenuModel, 7811) \
    X(MenuModelSettings, 7812) \
    X(MenuEdit, 7813) \
    X(MenuGeneralSettings, 7814) \
    X(MenuSignalling, 7815) \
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
    X(MenuMessages, 7838) \
    X(MenuDigitalQuickTexts, 7839) \
    X(MenuDigitalStatusMessages, 7840) \
    X(MenuMdcMessages, 7841) \
    X(MenuMdcStatusMessages, 7842) \
    X(MenuDdaTemplates, 7843) \
    X(MenuKeySettings, 7844) \
    X(MenuKeys, 7845) \
    X(MenuCallKeys, 7846) \
    X(MenuOneTouchOperation, 7847) \
    X(MenuPositioning, 7848) \
    X(MenuManDown, 7849) \
    X(MenuEmbeddedMessages, 7850) \
    X(MenuSignallingSystems, 7851) \
    X(MenuDigitalEmergency, 7852) \
    X(MenuAnalogEmergency, 7853) \
    X(MenuDtmf, 7854) \
    X(MenuDtmfSystem, 7855) \
    X(MenuDtmfDecode, 7856) \
    X(MenuDtmfParameters, 7857) \
    X(MenuMdc1200, 7858) \
    X(MenuMdc1200System, 7859) \
    X(MenuMdc1200Emergency, 7860) \
    X(Menu2Tone, 7861) \
    X(Menu2ToneSystem, 7862) \
    X(Menu2ToneDecode, 7863) \
    X(Menu5Tone, 7864) \
    X(Menu5ToneSystem, 7865) \
    X(MenuUserDefinedSystem, 7866) \
    X(MenuEncodeSequence, 7867) \
    X(MenuEncodeTelegram, 7868) \
    X(Menu5ToneDecodeDefinition, 7869) \
    X(Menu5ToneAutoAck, 7870) \
    X(Menu5ToneEmergency, 7871) \
    X(Menu5ToneStatus, 7872) \
    X(Menu5ToneParameters, 7873) \
    X(MenuContacts, 7874) \
    X(MenuContactsDigital, 7875) \
    X(MenuContactsDtmf, 7876) \
    X(MenuContactsMdc1200, 7877) \
    X(MenuContacts2Tone, 7878) \
    X(MenuContacts5Tone, 7879) \
    X(MenuRxGroupLists, 7880) \
    X(MenuChannels, 7881) \
    X(MenuDigitalChannels, 7882) \
    X(MenuAnalogChannels, 7883) \
    X(MenuPersonalityTemplates, 7884) \
    X(MenuZones, 7885) \
    X(MenuScanLists, 7886) \
    X(MenuEncryption, 7887) \
    X(MenuRoamLists, 7888) \
    X(MenuTelemetry, 7889) \
    X(MenuPhoneSystem, 7890) \
    X(MenuConventionalSettings, 7891) \
    X(MenuPdtTrunking, 7892) \
    X(MenuBasicConfiguration, 7893) \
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
    X(MenuNetwork, 7905) \
    X(MenuScan, 7906) \
    X(MenuFixedChannels, 7907) \
    X(MenuFlexibleChannels, 7908) \
    X(MenuQuickControlChannelSwitch, 7909) \
    X(MenuDialScheme, 7910) \
    X(MenuDialMode, 7911) \
    X(Menu1343E, 7912) \
    X(MenuDialRules, 7913) \
    X(MenuStringMap, 7914) \
    X(MenuAddressMap, 7915) \
    X(MenuMpt1343, 7916) \
    X(MenuTrunkContacts, 7917) \
    X(MenuCommonContacts, 7918) \
    X(MenuMonitorGroups, 7919) \
    X(MenuGroups, 7920) \
    X(MenuGroupLists, 7921) \
    X(MenuSystem, 7922) \
    X(MenuDigitalTrunking, 7923) \
    X(MenuEnhancedFixedChannels, 7924) \
    X(MenuMptTrunking, 7925) \
    X(MenuControlChannels, 7926) \
    X(MenuCounters, 7927) \
    X(MenuPersonalisation, 7928) \
    X(MenuMptStatusMessages, 7929) \
    X(MenuZepDialScheme, 7930) \
    X(Menu1343DialScheme, 7931) \
    X(MenuMptGroups, 7932) \
    X(MenuMultiParameterSelection, 7933) \
    X(MenuProgram, 7934) \
    X(MenuReadData, 7935) \
    X(MenuWriteData, 7936) \
    X(MenuTestFrequency, 7937) \
    X(MenuFirmwareDownload, 7938) \
    X(MenuBatchFirmwareDownload, 7939) \
    X(MenuLanguageDownload, 7940) \
    X(MenuPictureDownload, 7941) \
    X(MenuMptDataDownload, 7943) \
    X(MenuStringTableDownload, 7944) \
    X(MenuVoicePromptTool, 7945) \
    X(MenuAlarmToneDownload, 7946) \
    X(MenuTestMode, 7947) \
    X(MenuTuning, 7948) \
    X(MenuSettings, 7949) \
    X(MenuEnglish, 7950) \
    X(MenuChinese, 7951) \
    X(MenuRussian, 7952) \
    X(MenuWindow, 7953) \
    X(MenuSideBar, 7954) \
    X(MenuCascade, 7955) \
    X(MenuCloseAllWindows, 7958) \
    X(MenuHelp, 7959) \
    X(MenuHelpTopics, 7960) \
    X(MenuAbout, 7961) \
    /* Navigation tree captions of the radio models. */ \
    X(NavGeneralSettings, 1705) \
    X(NavMenu, 1662) \
    X(NavMessages, 1699) \
    X(NavKeySettings, 1661) \
    X(NavPositioning, 1155) \
    X(NavManDown, 1698) \
    X(NavSignallingSystems, 2852) \
    X(NavContacts, 1474) \
    X(NavRxGroupLists, 1664) \
    X(NavChannels, 1121) \
    X(NavChannel, 802) \
    X(NavPersonalityTemplates, 3420) \
    X(NavZones, 4600) \
    X(NavScanLists, 1618) \
    X(NavEncryption, 1804) \
    X(NavLeaderPriorityCall, 7588) \
    X(NavTelemetry, 5650) \
    X(NavSignalling, 1650) \
    X(NavDigital, 917) \
    X(Nav5Tone, 2012) \
    X(NavAnalog, 916) \
    X(NavAudio, 997) \
    X(NavAlertTones, 1622) \
    X(NavVibration, 806) \
    X(NavDisplay, 1100) \
    X(NavTime, 998) \
    X(NavLanguage, 635) \
    X(NavMicGain, 999) \
    X(NavKeypadLock, 1454) \
    X(NavBatterySave, 859) \
    X(NavLoneWorker, 1626) \
    X(NavMonitorChannel, 1487) \
    X(NavAccessories, 5629) \
    X(NavTemperatureProtection, 945) \
    X(NavMiscellaneous, 1119) \
    X(NavIpConfiguration, 1027) \
    X(NavQuickTexts, 1665) \
    X(NavStatusMessages, 3900) \
    X(NavMdcMessages, 1701) \
    X(NavMdcStatusMessages, 1702) \
    X(NavDdaTemplates, 7500) \
    X(NavKeys, 1500) \
    X(NavCallKeys, 1501) \
    X(NavOneTouchOperation, 1506) \
    X(NavDigitalEmergency, 1666) \
    X(NavMdc1200System, 1703) \
    X(NavMdc1200Emergency, 1704) \
    X(NavDtmfSystem, 2816) \
    X(NavDtmfDecode, 5402) \
    X(Nav2Tone, 2011) \
    X(Nav2ToneDecode, 1695) \
    X(Nav5ToneSystem, 4865) \
    X(NavUserDefinedSystem, 3015) \
    X(NavEncodeSequence, 2806) \
    X(NavEncodeTelegram, 2809) \
    X(NavDecodeDefinition, 2854) \
    X(NavAutoAcknowledge, 2834) \
    X(Nav5ToneEmergency, 1653) \
    X(Nav5ToneStatus, 1505) \
    X(Nav2ToneContacts, 2049) \
    X(Nav5ToneContacts, 2050) \
    X(NavDigitalChannels, 1656) \
    X(NavAnalogChannels, 1657) \
    X(NavConventionalSettings, 1649) \
    X(NavPdtTrunking, 6510) \
    X(NavDigitalTrunking, 6676) \
    X(NavBasicSettings, 6511) \
    X(NavNetwork, 90034) \
    X(NavScan, 6628) \
    X(NavDial, 6512) \
    X(NavSystem, 2603) \
    X(NavCallKey, 6514) \
    X(NavTrunkKeys, 6516) \
    X(NavShortTexts, 6517) \
    X(NavTrunkStatusMessages, 6518) \
    X(NavSecurity, 6519) \
    X(NavTimers, 7101) \
    X(NavFixedChannels, 4205) \
    X(NavEnhancedFixedChannels, 6697) \
    X(NavFlexibleChannels, 6520) \
    X(NavDialMode, 6521) \
    X(NavMonitorGroups, 6678) \
    X(NavGroups, 6522) \
    X(NavGroupLists, 6523) \
    X(NavMptTrunking, 7001) \
    X(NavControlChannels, 7051) \
    X(NavCounters, 7151) \
    X(NavPersonalisation, 7201) \
    X(NavMptContacts, 7251) \
    X(NavMptStatusMessages, 7301) \
    X(NavZepDialScheme, 7320) \
    X(Nav1343DialScheme, 7311) \
    X(NavMptScan, 7171) \
    X(NavMptGroups, 7172) \
    X(NavMultiParameterSelection, 7329) \
    /* Radio information page: caption, labels, list texts, help button and topic. */ \
    X(RadioInfoCaption, 600) \
    X(RadioInfoIdentity, 604) \
    X(RadioInfoFirmwareVersion, 606) \
    X(RadioInfoSoftwareVersion, 607) \
    X(RadioInfoProgramTime, 608) \
    X(RadioInfoFileName, 610) \
    X(RadioInfoVariant, 623) \
    X(RadioInfoRadioType, 624) \
    X(RadioInfoInterface, 625) \
    X(RadioInfoOption1, 628) \
    X(RadioInfoOption2, 629) \
    X(RadioInfoBeidou, 630) \
    X(RadioInfoPortable, 631) \
    X(RadioInfoMobile, 632) \
    X(RadioInfoRepeater, 633) \
    X(RadioInfoPositioning, 634) \
    X(RadioInfoDisplay, 637) \
    X(RadioInfoLcd, 640) \
    X(RadioInfoColourLcd, 641) \
    X(RadioInfoVariantStandard, 642) \
    X(RadioInfoVariantExtended, 643) \
    X(RadioInfoVariantSpecial, 644) \
    X(RadioInfoOption3, 651) \
    X(RadioInfoOption4, 652) \
    X(RadioInfoOption5, 653) \
    X(RadioInfoOption6, 654) \
    X(RadioInfoOption7, 655) \
    X(RadioInfoOption8, 656) \
    /* Asks the user to confirm the restart that a change of language needs. */ \
    X(LanguageRestartConfirm, 240)                                                 \
    /* File commands: save prompts, failures, file chooser labels and titles. */ \
    X(SavePromptReadNotSaved, 202)                                                 \
    X(SavePromptModifiedFile, 203)                                                 \
    X(SavePromptModifiedNew, 204)                                                  \
    X(SavePromptCaption, 90005)                                                    \
    X(SaveWriteFailed, 214)                                                        \
    X(ConfigFileFilter, 423)                                                       \
    X(OpenUnknownModel, 428)                                                       \
    X(TemplateFileFilter, 429)                                                     \
    X(TemplateSaveFailed, 247)                                                     \
    X(TemplateCopyTitle, 254)                                                      \
    X(TemplatePasteTitle, 255)                                                     \
    X(CsvImportTitle, 256)                                                         \
    /* Help topic of the Help command. */                                          \
    /* A CSV list file cannot be imported (unreadable, malformed, out of range). */ \
    X(CsvImportInvalid, 245)                                                       \
    /* A CSV list file names a radio model that cannot be imported. */            \
    X(CsvImportUnknownModel, 250)                                                  \
    /* A template file is not a template for this configuration; nothing pasted. */ \
    X(TemplateRejected, 430)                                                       \
    /* A CSV list file is for another frequency band than the configuration. */   \
    X(CsvImportBandMismatch, 80018)                                                \
    /* The cell that refused a CSV list file: "Row %1, column %2: %3", %3 one of \
       the CsvCell texts below, which say what the cell needs. */                 \
    X(CsvImportCellPlace, 94570)                                                   \
    X(CsvCellWholeNumber, 94571)                                                   \
    X(CsvCellOnOff, 94572)                                                         \
    X(CsvCellFrequency, 94573)                                                     \
    X(CsvCellTone, 94574)                                                          \
    X(CsvCellMissing, 94575)                                                       \
    X(CsvRowMissing, 94576)                                                        \
    X(CsvRowNotEmpty, 94577)                                                       \
    X(CsvCellNumberUsed, 94578)                                                    \
    X(CsvCellBandOrder, 94579)                                                     \
    X(CsvCellVersion, 94580)                                                       \
    X(CsvCellModel, 94581)                                                         \
    X(CsvCellBandIndex, 94582)                                                     \
    X(CsvCellBandLimit, 94583)                                                     \
    /* A configuration file that is cut short or altered; nothing opened. */      \
    X(OpenDamaged, 94584)                                                          \
    /* A repeater file that lacked sections or keys (%1: which), a section with \
       the number of keys it lacked, and a file that ends inside its last line. */ \
    X(RepeaterFileIncomplete, 94585)                                               \
    X(RepeaterFileKeysOf, 94586)                                                   \
    X(RepeaterFileLineCut, 94587)                                                  \
    /* Repeater CSV import: the refusal, and what a cell needs (with the \
       CsvImportCellPlace and CsvCell texts above). */                            \
    X(RepeaterCsvInvalid, 94830)                                                   \
    X(RepeaterCsvCellAddress, 94831)                                               \
    X(RepeaterCsvLineMissing, 94832)                                               \
    X(RepeaterCsvCellQuote, 94833)                                                 \
    /* A repeater channel name the repeater file cannot keep (%1: the name), \
       the same as a CSV cell's need, and a name another channel has. */          \
    X(RepeaterChannelNameRefused, 94834)                                           \
    X(RepeaterCsvCellChannelName, 94835)                                           \
    X(RepeaterCsvCellNameUsed, 94836)                                              \
    /* A repeater template refused (%1: why). */                                  \
    X(RepeaterTemplateRefused, 94837)                                              \
    X(RepeaterTemplateNoModel, 94838)                                              \
    X(RepeaterTemplateNoRoundTrip, 94839)                                          \
    /* A part of a repeater page in the incomplete-file message: "%1 of %2". */  \
    X(RepeaterFilePartOf, 94840)                                                   \
    /* The repeater's greeting line did not end within the wait (%1 ms). */       \
    X(RepeaterGreetingCut, 94841)                                                  \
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
    /* Read/write dialog: captions, buttons, check boxes, status band. */     \
    X(RwReadCaption, 252)                                                       \
    X(RwWriteCaption, 253)                                                      \
    X(RwReadButton, 408)                                                        \
    X(RwWriteButton, 409)                                                       \
    X(RwAutoClose, 412)                                                         \
    X(RwIdLabel, 1716)                                                          \
    X(RwExitButton, 80015)                                                      \
    X(RwCancelButton, 90052)                                                    \
    X(RwIdAddOne, 90064)                                                        \
    X(RwStatusReady, 80050)                                                     \
    X(RwStatusBusy, 80033)                                                      \
    X(RwStatusDone, 80035)                                                      \
    X(RwStatusPreparing, 80037)                                                 \
    X(RwSupermodeNotice, 80090)                                                 \
    /* Read/write sessions: refusals and outcomes. */                           \
    X(RwKeysMasked, 91033)                                                      \
    X(RwNoRadio, 80016)                                                         \
    X(RwCommFailed, 427)                                                        \
    X(RwModelMismatch, 80009)                                                   \
    X(RwFirmwareTooOld, 80079)                                                  \
    X(RwFirmwareTooOldAsk, 80080)                                               \
    X(RwLevelRule, 80074)                                                       \
    X(RwSaveFailed, 413)                                                        \
    X(RwSavedFileOpenFailed, 207)                                               \
    X(RwPasswordRejected, 80066)                                                \
    X(RwReadRefused, 80057)                                                     \
    X(RwReadFileCreateFailed, 236)                                              \
    X(RwReadUnknownModel, 211)                                                  \
    X(RwWriteDone, 233)                                                         \
    X(RwWriteFailed, 232)                                                       \
    X(RwReadDone, 235)                                                          \
    X(RwReadFailed, 234)                                                        \
    /* Why a repeater read or write failed; the status of its transfer.    */  \
    X(RepeaterNoAnswerAt, 94400)                                                \
    X(RepeaterRefusedAt, 94401)                                                 \
    X(RepeaterLinkCut, 94402)                                                   \
    X(RepeaterBadChecksum, 94403)                                               \
    X(RepeaterBadLength, 94404)                                                 \
    X(RepeaterBadHeader, 94405)                                                 \
    X(RepeaterIncomplete, 94406)                                                \
    X(RepeaterRefusedConfig, 94407)                                             \
    X(RepeaterReadBackDiffers, 94408)                                           \
    X(RepeaterNotConfirmed, 94409)                                              \
    X(RepeaterConfigShort, 94410)                                               \
    X(RwStatusReadingRepeater, 94411)                                           \
    X(RwStatusWritingRepeater, 94412)                                           \
    /* Downloads into radios: file refusals, start and transfer outcomes. */   \
    X(DownloadFileOpenFailed, 90048)                                            \
    X(DownloadNotAnImage, 90049)                                                \
    X(DownloadStartFailed, 90050)                                               \
    X(DownloadEmptyImage, 90051)                                                \
    X(DownloadVariantMismatch, 80078)                                           \
    X(DownloadFailed, 90046)                                                    \
    X(DownloadDone, 90045)                                                      \
    X(DownloadStringFileRejected, 80076)                                        \
    X(DownloadPictureWrongForm, 251)                                            \
    X(DownloadWavRejected, 7436)                                                \
    /* Base of the radio's download status texts: id + status (0..255). */     \
    X(DownloadRadioStatusBase, 91019)                                           \
    /* Batch download: a radio's transfer succeeded / failed. */               \
    X(BatchSlotDone, 80043)                                                     \
    X(BatchSlotFailed, 80019)                                                   \
    /* File download, batch download and voice prompt dialogs. */               \
    X(DlFirmwareTitle, 24)                                                      \
    X(DlLanguageTitle, 25)                                                      \
    X(DlPictureTitle, 27)                                                       \
    X(DlDownloadWord, 28)                                                       \
    X(DlStringTitle, 31)                                                        \
    X(DlAlarmToneTitle, 4055)                                                   \
    X(DlPictureNote, 1023)                                                      \
    X(DlDownloadButton, 80040)                                                  \
    X(DlBrowse, 80041)                                                          \
    X(DlStringQuery, 80075)                                                     \
    X(DlStringQueryDone, 80065)                                                 \
    X(DlStringFileFilter, 90062)                                                \
    X(DlStringsFewer, 90065)                                                    \
    X(BatchNoImage, 80030)                                                      \
    X(BatchAlmostDone, 80036)                                                   \
    X(BatchStartAll, 80046)                                                     \
    X(BatchNote, 80047)                                                         \
    X(BatchClose, 90027)                                                        \
    X(VoiceCaption, 7400)                                                       \
    X(VoiceImportFolder, 7401)                                                  \
    X(VoiceGroup1, 7402)                                                        \
    X(VoiceGroup2, 7403)                                                        \
    X(VoiceGroup8, 7405)                                                        \
    X(VoiceGroup3, 7406)                                                        \
    X(VoiceGroup4, 7407)                                                        \
    X(VoiceGroup7, 7410)                                                        \
    X(VoiceGroup6, 7411)                                                        \
    X(VoiceGroup5, 7412)                                                        \
    X(VoiceGroup9, 7414)                                                        \
    X(VoiceColNumber, 7417)                                                     \
    X(VoiceColName, 7418)                                                       \
    X(VoiceColPath, 7419)                                                       \
    X(VoiceColSize, 7420)                                                       \
    X(VoiceColStatus, 7421)                                                     \
    X(VoiceNewProject, 7422)                                                    \
    X(VoiceOpenProject, 7423)                                                   \
    X(VoiceSaveProject, 7424)                                                   \
    X(VoiceDownload, 7425)                                                      \
    X(VoiceClose, 7426)                                                         \
    X(VoiceWavFilter, 7427)                                                     \
    X(VoiceChosen, 7428)                                                        \
    X(VoiceNoDownloadGroup, 7429)                                               \
    X(VoicePromptMissing, 7430)                                                 \
    X(VoiceNothingToDownload, 7431)                                             \
    X(VoiceAskSaveNamed, 7432)                                                  \
    X(VoiceAskSaveNew, 7433)                                                    \
    X(VoiceAskSaveCaption, 7434)                                                \
    X(VoiceProjectFilter, 7435)                                                 \
    X(VoiceGroupsLabel, 7437)                                                   \
    X(VoiceDownloadsLabel, 7438)                                                \
    X(VoiceGroupsFailed, 7439)                                                  \
    X(VoiceUnknownGroup, 7440)                                                  \
    X(VoiceProjectReadFailed, 7441)                                             \
    X(VoiceProjectWriteFailed, 7442)                                            \
    X(VoiceWavReadFailed, 7443)                                                 \
    /* Radio password prompt: label, first caption, caption after a wrong one. */ \
    X(PasLabel, 1108)                                                           \
    X(PasPromptFirst, 1109)                                                     \
    X(PasPromptAgain, 80067)                                                    \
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
    X(HelpTopicOpenFailed, 93102)                                                  \
    /* Open: the file has no configuration tree at all. */                        \
    X(OpenNotConfiguration, 93110)                                                 \
    /* Main frame: the side bar's caption and the version pane's label. */        \
    X(SideBarCaption, 93111)                                                       \
    X(StatusVersionLabel, 93112)                                                   \
    /* Toolbar: the tooltip of the three buttons no command uses. */              \
    X(ToolNotInUse, 93113)                                                         \
    /* The help window: its buttons and its caption before a page is shown. */    \
    X(HelpBack, 93114)                                                             \
    X(HelpForward, 93115)                                                          \
    X(HelpContents, 93116)                                                         \
    X(HelpWindowCaption, 93117)                                                    \
    /* A number typed into a page field lies outside its range; %1 and %2 are the limits. */ \
    X(FormValueOutOfRange, 93200)                                                  \
    /* Channel lists: grid headers, buttons, refusals and name checks. */         \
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
    X(ChanColTxPower, 4906) \
    X(ChanColScanList, 4890) \
    X(GridColRowNumber, 90030) \
    X(ChanColRailway, 7544) \
    X(RailwayFreqGroup, 7562) \
    X(RailwayToneSet, 7564) \
    X(AnalogChannelsCaption, 4868) \
    X(DigitalChannelsCaption, 4866) \
    X(ButtonEditChannel, 4250) \
    X(ButtonAddChannel, 4248) \
    X(ButtonDeleteChannel, 4249) \
    X(MenuCopyRows, 7962) \
    X(MenuPasteRows, 7963) \
    X(ChanColContact, 4885) \
    X(ChanColRxGroupList, 4886) \
    X(ChanColColourCode, 4887) \
    X(ChanColOption1285, 4888) \
    X(ChanColTimeSlot, 4889) \
    X(ChanColScanRoamList, 5909) \
    /* Zones, scan lists, roam lists and the leader priority call list. */ \
    X(ZoneNameEmpty, 90029) \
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
    X(ListAdd, 4241) \
    X(ListTakeOut, 4242) \
    X(ListTakeAllOut, 4243) \
    X(ScanPriorityChannelLabel, 4245) \
    X(ScanOptionALabel, 4246) \
    X(ScanOptionFlag1, 4247) \
    X(ScanSetPriority1, 4262) \
    X(ScanSetPriority2, 4263) \
    X(ZoneNameLabel, 4601) \
    X(ZoneMoveUp, 4602) \
    X(ZoneMoveDown, 4603) \
    X(ZoneAvailableChannels, 4604) \
    X(ZoneMembers, 4605) \
    X(RoamNameLabel, 5900) \
    X(RoamLevelA, 5901) \
    X(RoamLevelB, 5902) \
    X(RoamValueC, 5903) \
    X(LeaderTargetContact, 7589) \
    X(LeaderResetTime, 7590) \
    X(LeaderResetTimeRange, 7591) \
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
    X(DigitalChoice2None, 90002) \
    X(DigitalChoice2A, 1527) \
    X(DigitalChoice2B, 2286) \
    X(DigitalVocoderA, 683) \
    X(DigitalVocoderB, 684) \
    X(DigitalGpsOff, 90009) \
    X(DigitalGpsMode3, 1131) \
    X(DigitalGpsMode1, 1156) \
    X(DigitalGpsMode2, 1157) \
    X(DigitalPdtNumberRefused, 93290) \
    X(DigitalPdtNumberRefused11, 93291) \
    X(DigitalVocoderLabel, 685) \
    X(DigitalChoice1Label, 2052) \
    /* Radio menu pages */ \
    X(MenuText1600, 1600) \
    X(MenuText1601, 1601) \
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
    X(MenuText1647, 1647) \
    X(MenuText1648, 1648) \
    X(MenuText1697, 1697) \
    X(MenuText1706, 1706) \
    X(MenuText1707, 1707) \
    X(MenuText1708, 1708) \
    X(MenuText1709, 1709) \
    X(MenuText1710, 1710) \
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
    /* Alert tone set-up page */ \
    X(AlertTonesOff, 1000) \
    X(AlertOptionA, 1001) \
    X(AlertChoice, 1002) \
    X(AlertOptionB, 1003) \
    X(AlertOptionC, 1004) \
    X(AlertLevel, 1005) \
    X(AlertTime, 1006) \
    X(AlertChoiceShort, 1012) \
    X(AlertChoiceMedium, 1013) \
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
    /* repeater pages: tone list text and the channel list's help topic */ \
    X(RepeaterToneList, 947) \
    X(RepeaterNumberPrompt, 93330) \
    /* general settings pages: power save, vibrate, VOX, temperature protection, IP */ \
    X(GenVibrateFrame, 877) \
    X(GenVibrateOption1, 878) \
    X(GenVibrateOption2, 879) \
    X(GenVibrateOption3, 880) \
    X(GenVibrateOption4, 990) \
    X(GenVibrateOn, 1105) \
    X(GenVoxPttOption, 864) \
    X(GenVoxOption2, 865) \
    X(GenVoxOption3, 866) \
    X(GenVoxLevel, 867) \
    X(GenVoxDelay, 868) \
    X(GenVoxOn, 1104) \
    X(GenPowerSaveMode, 994) \
    X(GenPowerSaveRatio, 995) \
    X(GenPowerSaveModeItems, 996) \
    X(IpAddressLabel, 1024) \
    X(IpMaskLabel, 1025) \
    X(IpGatewayLabel, 1026) \
    X(LoneWorkerFrame, 4028) \
    X(LoneWorkerFlag1, 4029) \
    X(LoneWorkerFlag2, 4030) \
    X(LoneWorkerResponse, 4031) \
    X(LoneWorkerReminder, 4032) \
    X(LoneWorkerTime3, 4033) \
    X(KeyLockAuto, 933) \
    X(KeyLockDelay, 934) \
    /* programmable keys, call and shortcut keys, monitor channel, embedded messages */ \
    X(KeyFunctionNone, 1437) \
    X(KeyFunction62, 1532) \
    X(KeyFunction63, 1033) \
    X(KeyFunction64, 7560) \
    X(KeyFunction65, 7561) \
    X(KeyFunction66, 7576) \
    X(KeyFunction67, 7577) \
    X(KeyFunction68, 7578) \
    X(KeyFunction69, 7579) \
    X(KeyFunction70, 7580) \
    X(KeyFunction71, 7581) \
    X(KeyFunction72, 7582) \
    X(KeyFunction73, 1536) \
    X(KeyFunction74, 1537) \
    X(KeyFunction75, 1538) \
    X(KeyFunction76, 1539) \
    X(KeyFunction77, 1540) \
    X(KeyFunction78, 1035) \
    X(KeyFunction79, 1036) \
    X(KeyFunction80, 6267) \
    X(KeyFunction81, 6288) \
    X(KeyFunction82, 6289) \
    X(KeyFunction83, 1542) \
    X(KeyFunctionSwitchToChannel, 1533) \
    X(KeyTime1, 1400) \
    X(KeyTime2, 1401) \
    X(KeyTk1, 1402) \
    X(KeyTk2, 1403) \
    X(KeySk1Function1, 1404) \
    X(KeySk1Function2, 1405) \
    X(KeySk2Function1, 1406) \
    X(KeySk2Function2, 1407) \
    X(KeySk3Function1, 1408) \
    X(KeySk3Function2, 1409) \
    X(KeySk1Channel, 1534) \
    X(KeySk2Channel, 1535) \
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
    X(KeyMobileTime1, 1530) \
    X(KeyMobileTime2, 1531) \
    X(KeyTargetKind, 1433) \
    X(KeyTargetTarget, 1436) \
    X(KeyTargetMessage, 1523) \
    X(CallKeyGroup1, 1464) \
    X(ShortcutKeyGroup1, 1507) \
    X(KeyKindDigital, 1516) \
    X(KeyKindTelegram, 1517) \
    X(KeyKindMdc, 1518) \
    X(KeyKindTwoTone, 1519) \
    X(KeyKindDtmf, 1520) \
    X(KeyModeIndividual, 1526) \
    X(KeyModeGroup, 1528) \
    X(KeyMessageQuickText, 1521) \
    X(KeyMessageStatus, 1522) \
    X(KeyTargetTelegram, 2855) \
    X(KeyTargetMdcStatus, 1720) \
    X(KeyTargetMdcShortCall, 2278) \
    X(KeyTargetDtmf, 5401) \
    X(MonitorChannelLabel, 1106) \
    X(MonitorChannelChoices, 1107) \
    X(EmbedMsgCaption, 1700) \
    X(EmbedMsgField1, 5001) \
    X(EmbedMsgField2, 5002) \
    X(EmbedMsgField3, 5003) \
    X(EmbedMsgField4, 5004) \
    X(EmbedMsgField5, 5005) \
    X(EmbedMsgField6, 5006) \
    X(EmbedMsgNotSaved, 93230) \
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
    X(AccCountUnlimited, 2250) \
    X(AccAuxValueRange, 93270) \
    X(AccDurationRange, 93271) \
    /* repeater fan page */ \
    /* DMR contact page and group list page */ \
    X(ContactPageCaption, 3600) \
    X(RxGroupListCaption, 3601) \
    X(PdtGroupListCaption, 6530) \
    X(ContactColName, 3207) \
    X(ContactColCallId, 3803) \
    X(ContactColCallType, 3804) \
    X(CallTypeIndividual, 3805) \
    X(CallTypeGroup, 3806) \
    X(CallTypeAll, 3807) \
    X(CallTypeThree, 3808) \
    X(CallTypeFour, 3809) \
    X(CallTypeSpecial, 3815) \
    X(ContactIdOutOfRange, 3603) \
    X(ContactIdDuplicate, 3604) \
    X(ContactTableFull, 3605) \
    X(ContactLastListMember, 3607) \
    X(ContactIdEmpty, 80032) \
    X(ContactLastGroupCall, 80051) \
    X(GroupListName, 3810) \
    X(GroupListCandidates, 4606) \
    X(GroupListMembers, 4607) \
    /* audio, zone and channel choices, display, microphone, time and GPS pages */ \
    X(GenAudioLevel1, 893) \
    X(GenAudioLevel2, 894) \
    X(GenAudioChoice1, 1110) \
    X(GenAudioChoice2, 935) \
    X(GenAudioChoice3, 936) \
    X(GenAudioChoice4, 897) \
    X(GenAudioRecording, 1042) \
    X(GenAudioRecordingShort, 1043) \
    X(GenAudioRecordingMedium, 1044) \
    X(GenAudioRecordingLong, 1045) \
    X(GenAudioBroadcastTime, 7584) \
    X(GenAudioVoiceRecognition, 1047) \
    X(GenAudioFlag, 1113) \
    X(GenAudioEnvironment, 1543) \
    X(GenAudioSpeakerFrame, 1129) \
    X(GenAudioSelect, 1126) \
    X(GenAudioSpeakerInternal, 1122) \
    X(GenAudioSpeakerExternal, 1123) \
    X(GenAudioSpeakerBoth, 1124) \
    X(GenAudioSpeakerAuto, 1125) \
    X(GenAudioZone1, 1111) \
    X(GenAudioZone2, 1112) \
    X(GenChanMode, 838) \
    X(GenChanModeA, 913) \
    X(GenChanModeB, 914) \
    X(GenChanModeAB, 915) \
    X(GenChanZoneA, 841) \
    X(GenChanChannelA, 842) \
    X(GenChanZoneB, 844) \
    X(GenChanChannelB, 845) \
    X(GenChanZone3, 847) \
    X(GenChanChannel3, 848) \
    X(GenChanHiddenFlag, 837) \
    X(GenChanHiddenNumber, 839) \
    X(GenChanSameChannel, 80021) \
    X(GenLcdOption, 991) \
    X(GenLcdBacklightMode, 811) \
    X(GenLcdBacklightOn, 823) \
    X(GenLcdBacklightTimed, 824) \
    X(GenLcdBacklightTime, 814) \
    X(GenLcdBrightness, 813) \
    X(GenLcdPowerOnText, 816) \
    X(GenLcdPowerOnName, 6026) \
    X(GenLcdDisplayMode, 809) \
    X(GenLcdMainDisplay, 815) \
    X(GenLcdZoneNumber, 900) \
    X(GenLcdZoneName, 904) \
    X(GenLcdSubDisplay, 812) \
    X(GenLcdChannelNumber, 901) \
    X(GenLcdChannelName, 903) \
    X(GenLcdFrequency, 905) \
    X(GenLcdMenuTime, 810) \
    X(GenLcdCustomScreen, 817) \
    X(GenLcdBitmapFile, 818) \
    X(GenMicGain1, 829) \
    X(GenMicGain2, 830) \
    X(GenMicGain3, 827) \
    X(GenMicGain4, 828) \
    X(GenMicGain1Mobile, 950) \
    X(GenMicGain2Mobile, 951) \
    X(GenMicGain3Mobile, 831) \
    X(GenMicGain4Mobile, 832) \
    X(GenMicSourceFrame, 1130) \
    X(GenMicSourceFront, 1031) \
    X(GenMicSourceRear, 1032) \
    X(GenMicPttNormal, 911) \
    X(GenMicPttEnhanced, 912) \
    X(GenTimeHourFormatOn, 821) \
    X(GenTimeHourFormat, 820) \
    X(GenTime12Hours, 909) \
    X(GenTime24Hours, 910) \
    X(GenTimeClockFormatOn, 822) \
    X(GenTimeClockFormat, 819) \
    X(GenTimeYearFirst, 906) \
    X(GenTimeMonthFirst, 907) \
    X(GenTimeDayFirst, 908) \
    X(GenTimeAlarm1, 948) \
    X(GenTimeAlarm2, 949) \
    X(GenTimeAlarmRepeat, 952) \
    X(GenTimeAlarmMode, 953) \
    X(GenTimeAlarmHour, 954) \
    X(GenTimeAlarmMinute, 955) \
    X(GenTimeAlarmPeriod, 956) \
    X(GenTimeAlarmName, 957) \
    X(GenTimeAlarmOnce, 958) \
    X(GenTimeAlarmDaily, 959) \
    X(GenTimeAlarmMonday, 960) \
    X(GenTimeAlarmTuesday, 961) \
    X(GenTimeAlarmWednesday, 962) \
    X(GenTimeAlarmThursday, 963) \
    X(GenTimeAlarmFriday, 964) \
    X(GenTimeAlarmSaturday, 965) \
    X(GenTimeAlarmSunday, 966) \
    X(GenTimeAlarmWeekdays, 967) \
    X(GenTimeAlarmAm, 968) \
    X(GenTimeAlarmPm, 969) \
    X(GpsSwitch, 1133) \
    X(GpsTimeZone, 872) \
    X(GpsId1, 1145) \
    X(GpsId2, 1146) \
    X(GpsIntervalLip, 1153) \
    X(GpsInterval, 1154) \
    X(GpsTimedReport, 1141) \
    X(GpsTrigger, 1147) \
    X(GpsModelOption, 1158) \
    X(GpsModelGps, 1159) \
    X(GpsModelBeidou, 1160) \
    X(GpsSave, 1163) \
    X(GpsSaveValue, 1164) \
    X(GpsReportEmergency, 1132) \
    X(GpsReportPowerOn, 1134) \
    X(GpsReportPtt, 1135) \
    X(GpsReportCall, 1136) \
    X(GpsReportChannel, 1137) \
    X(GpsReportRequest, 1138) \
    X(GpsReportPowerOff, 1139) \
    X(GpsRetries, 1149) \
    X(GpsReportFormat, 1140) \
    X(GpsReportCount, 1148) \
    X(GpsReportType, 1142) \
    X(GpsReportSingle, 1151) \
    X(GpsReportContinuous, 1152) \
    X(GpsMinimumInterval, 1143) \
    X(GpsReportDelay, 1144) \
    X(GpsTimedReportOff, 1150) \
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
    X(TelemetryChannelNone, 4879) \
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
    X(TestModeWide, 5252) \
    X(TestModeNarrow, 5253) \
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
    /* repeater common settings, network settings and information pages */ \
    X(IpslProtocol1, 689) \
    X(IpslProtocol2, 690) \
    X(RepeaterNumberTooLarge, 93520) \
    X(RepeaterJitterLabel, 93521) \
    X(RepeaterDnsLabel, 93522) \
    /* repeater encryption keys, tone groups, accessory and dial plan pages */ \
    X(RepeaterToneCaption, 4922) \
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
    /* Firmware loader */ \
    X(LoaderCaption, 80038) \
    X(LoaderPortOpenFailed, 406) \
    X(LoaderRunFinished, 90031) \
    X(LoaderRunFailed, 90038) \
    X(LoaderTftpPortBusy, 93600) \
    X(LoaderFileUnreadable, 94100) \
    X(LoaderFetchFailed, 94101) \
    X(LoaderFetchNotConfirmed, 94102) \
    X(LoaderSerialLost, 94103) \
    X(LoaderNothingToDo, 94104) \
    X(LoaderMissingFolder, 94105) \
    X(LoaderMissingParts, 94106) \
    X(LoaderMissingServer, 94107) \
    X(LoaderFileGone, 94108) \
    X(LoaderStepTimedOut, 94109) \
    X(LoaderUbootNoAnswer, 94630) \
    X(LoaderUbootTextMissing, 94631) \
    /* PDT contacts, dial mode and group-list pages */ \
    X(PdtColName, 3802) \
    X(PdtColCallType, 6618) \
    X(PdtGroupNormal, 6619) \
    X(PdtGroupEmergency, 6620) \
    X(PdtGroupBroadcast, 6621) \
    X(PdtGroupNoList, 6534) \
    X(PdtAttrDefault, 705) \
    X(PdtAttrOn, 703) \
    X(PdtAttrOff, 704) \
    X(PdtColHiddenValue, 6605) \
    X(PdtColFlagA, 6629) \
    X(PdtColFlagB, 6630) \
    X(PdtOnlyListedChange, 3606) \
    X(PdtOnlyListedDelete, 3608) \
    X(PdtBatchNameTaken, 3609) \
    X(PdtNumberLength, 3613) \
    X(PdtNumberOutsidePlan, 3614) \
    X(PdtRowClash, 80049) \
    X(PdtBatchStart, 6656) \
    X(PdtBatchCount, 6658) \
    X(PdtBatchAdd, 6659) \
    X(PdtBatchLength, 6657) \
    X(PdtBatchOutsidePlan, 6660) \
    X(PdtBatchIdentRange, 6661) \
    X(PdtBatchTooMany, 6662) \
    X(PdtBatchCountEmpty, 6663) \
    X(PdtOwnNumber, 6557) \
    X(PdtDialModeLabel, 6558) \
    X(PdtAreaNumber1, 6673) \
    X(PdtAreaNumber2, 6674) \
    X(PdtRadioIdDisplay, 6672) \
    X(PdtOwnNumberRange, 93420) \
    X(PdtCommonContactsCaption, 6631) \
    X(PdtMonitorGroupsCaption, 6679) \
    X(PdtGroupSelect, 3610) \
    X(PdtGroupSelectOff, 3611) \
    X(PdtGroupSelectOn, 3612) \
    X(SchemeFleetSize, 6681) \
    X(SchemeTwoDigit, 6596) \
    X(SchemeThreeDigit, 6595) \
    X(SchemeFleetGroup, 6682) \
    X(SchemeColFirstFleet, 7312) \
    X(SchemeColFirstMember, 7313) \
    X(SchemeColSize, 7314) \
    X(SchemeColKind, 7315) \
    X(SchemeIndividualRange, 7317) \
    X(SchemeGroupRange, 7318) \
    X(SchemeTableFull, 7319) \
    /* radio language, character strings, miscellaneous and password pages */ \
    X(LanguageCode8, 220) \
    X(CharStringButton, 90061) \
    X(CharStringReference, 90060) \
    X(ButtonOpenFile, 90059) \
    X(ButtonSaveFile, 90015) \
    X(CharStringCancel, 90036) \
    X(CharStringWriteFailed, 93440) \
    X(MiscPowerFrame, 1114) \
    X(MiscPowerHigh, 1115) \
    X(MiscPowerLow, 1116) \
    X(MiscOptionFlag, 1028) \
    X(MiscShortcutChannel, 2065) \
    X(MiscKeyboardDial, 1722) \
    X(MiscToneFrame, 1034) \
    X(MiscStatusFrame, 3240) \
    X(MiscPowerOnSend, 3241) \
    X(MiscPowerOffSend, 3242) \
    X(MiscStatusContact, 3243) \
    X(MiscSendList, 3244) \
    X(MiscPowerOnStatus, 3245) \
    X(MiscPowerOffStatus, 3246) \
    X(MiscDispatcher, 1046) \
    X(MiscPhoneDestination, 7708) \
    X(MiscPhoneOnline, 5423) \
    X(MiscPhoneOffline, 5424) \
    X(MiscPeiFrame, 1117) \
    X(MiscPeiLabel, 1118) \
    X(MiscPei1, 1029) \
    X(MiscPei2, 1030) \
    X(MiscSeconds, 2063) \
    X(MiscUserLabel, 1040) \
    X(MiscUser1, 1039) \
    X(MiscUser2, 1037) \
    X(MiscUser3, 1038) \
    X(MiscEmergencyPeriod, 1048) \
    X(MiscPreEmergency, 1049) \
    X(MiscIdReportedUp, 1050) \
    X(PasswordOne, 833) \
    X(PasswordTwo, 834) \
    X(PasswordThree, 835) \
    X(PasswordConfirm, 836) \
    X(PasswordFour, 1721) \
    X(PasswordMismatchTwo, 80054) \
    X(PasswordMismatchThree, 80055) \
    X(PasswordMismatchOne, 80056) \
    X(PasswordMismatchFour, 80082) \
    X(PasswordSwitchedOff, 94620) \
    X(MiscTone1, 93441) \
    X(MiscTone2, 93442) \
    X(LanguageCode0, 93443) \
    X(LanguageCode1, 93444) \
    X(LanguageCode2, 93445) \
    X(LanguageCode3, 93446) \
    X(LanguageCode4, 93447) \
    X(LanguageCode5, 93448) \
    X(LanguageCode6, 93449) \
    X(LanguageCode7, 93450) \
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
    /* repeater alignment in the tuning table */ \
    X(RepeaterTuningValueRange, 93700) \
    X(RepeaterTuningFrequencyRange, 93701) \
    /* quick texts, DMR status messages, DDA templates and encryption keys */ \
    X(QuickTextColumn, 3801) \
    X(StatusNumberTooHigh, 80071) \
    X(DdaNoCurrentRow, 7501) \
    X(DdaChoiceLabel, 7502) \
    X(DdaTemplateTooLong, 93620) \
    /* trunking hunting parameters, system parameters and Tier III timers pages */ \
    X(PdtHuntChoice, 6531) \
    X(PdtHuntChoice1, 6542) \
    X(PdtHuntChoice0, 6543) \
    X(PdtHuntGroupA, 6537) \
    X(PdtHuntLevel, 6538) \
    X(PdtHuntTime, 6539) \
    X(PdtHuntGroupC, 6540) \
    X(PdtHuntGroupB, 6541) \
    X(PdtHuntMargin, 6632) \
    X(PdtHuntSecondLevel, 6633) \
    X(PdtHuntCount, 6634) \
    X(PdtHuntExtraOn, 6635) \
    X(PdtHuntExtraLevel, 6636) \
    X(PdtPlanFixed, 6671) \
    X(PdtChannelPlan, 6685) \
    X(PdtHuntGroupCTierThree, 6695) \
    X(PdtSysGroupGeneral, 6602) \
    X(PdtSysOption8Bit0, 6603) \
    X(PdtSysChoice1, 6604) \
    X(PdtSysGroupTimes, 6606) \
    X(PdtSysTime1, 6607) \
    X(PdtSysTime2, 6608) \
    X(PdtSysTime3, 6609) \
    X(PdtSysTime4, 6610) \
    X(PdtSysGroupOptions, 6611) \
    X(PdtSysOption8Bit2, 6613) \
    X(PdtSysOption8Bit3, 6614) \
    X(PdtSysGroupOptions2, 6615) \
    X(PdtSysOption8Bit4, 6616) \
    X(PdtSysOption8Bit5, 6617) \
    X(PdtSysOption8Bit6, 6626) \
    X(PdtSysOption8Bit7, 6627) \
    X(PdtSysOption9Bit0, 6637) \
    X(PdtSysChoice3, 6638) \
    X(PdtSysChoice3Item0, 6639) \
    X(PdtSysChoice3Item1, 6640) \
    X(PdtSysValue1, 6641) \
    X(PdtSysOption8Bit1, 6642) \
    X(PdtSysOption9Bit1, 6643) \
    X(PdtSysOption9Bit2, 6644) \
    X(PdtSysOption9Bit3, 6645) \
    X(PdtSysOption9Bit4, 6646) \
    X(PdtSysChoice4, 6647) \
    X(PdtSysChoice4Item0, 6648) \
    X(PdtSysChoice4Item1, 6649) \
    X(PdtSysChoice4Item2, 6650) \
    X(PdtSysOption9Bit5, 6651) \
    X(PdtSysOption9Bit6, 6652) \
    X(PdtSysOption9Bit7, 6653) \
    X(PdtSysGroupOther, 6654) \
    X(PdtSysValue2, 6655) \
    X(PdtSysVariant, 6677) \
    X(PdtSysChoice2Item3, 6680) \
    X(PdtSysTime5, 6694) \
    X(PdtSysVersion, 6698) \
    X(PdtSysVersion1, 6699) \
    X(PdtSysTimeOff, 5447) \
    X(T3TimersGroup, 7106) \
    X(MptOwnPrefix, 7016) \
    X(MptOwnFleet, 7017) \
    X(MptSecondFleet, 7018) \
    X(MptOwnIdent, 7019) \
    X(MptGroupContact, 7020) \
    X(MptPersonalityValue, 7024) \
    X(MptOwnId, 7209) \
    X(MptFleetSize, 7208) \
    X(MptDialScheme, 6554) \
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
    X(PdtNetCaption, 6528) \
    X(PdtNetModel, 6500) \
    X(PdtNetNetworkCode, 6501) \
    X(PdtNetIdentifier, 6502) \
    X(PdtNetLaBits, 6503) \
    X(PdtNetLaCode, 6504) \
    X(PdtNetSiteCode, 6505) \
    X(PdtNetSystemCode, 6506) \
    X(PdtNetTwoWay, 6507) \
    X(PdtNetGroup, 6508) \
    X(PdtNetThreeWay, 6509) \
    X(PdtNetModelTiny, 6623) \
    X(PdtNetModelSmall, 6624) \
    X(PdtNetModelLarge, 6625) \
    X(PdtNetModelHuge, 6527) \
    X(PdtNetThreeWay0, 6524) \
    X(PdtNetThreeWay1, 6525) \
    X(PdtNetThreeWay2, 6526) \
    X(PdtNetRegionalField1, 6950) \
    X(PdtNetRegionalField2, 6951) \
    X(PdtNetRegionalField3, 6952) \
    X(PdtNetRegionalField4, 6953) \
    X(PdtNetFourWay0, 6954) \
    X(PdtNetFourWay1, 6955) \
    X(PdtNetFourWay2, 6956) \
    X(PdtNetFourWay3, 6957) \
    X(PdtColRxFrequency, 6544) \
    X(PdtColTxFrequency, 6545) \
    X(PdtRecordsFull, 6552) \
    X(PdtFlexColType, 6686) \
    X(PdtFlexColValue, 6687) \
    X(PdtFlexColCode, 6688) \
    X(PdtFlexColName, 6689) \
    X(PdtFlexType0, 6691) \
    X(PdtFlexType1, 6692) \
    X(PdtFlexType2, 6693) \
    X(PdtQuickCaption, 6971) \
    X(PdtQuickColNumber, 6972) \
    X(PdtQuickColCode, 6973) \
    X(PdtQuickColChannel, 6974) \
    X(MemoryOnlyNotice, 93780) \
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
    X(RepeaterTestStart, 857) \
    X(RepeaterTestStop, 858) \
    X(RepeaterTestRssi1, 5286) \
    X(RepeaterTestRssi2, 5289) \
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
    X(MptContactAdd, 2273) \
    X(MptContactDelete, 2274) \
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
    X(PdtFixRxBase, 6549) \
    X(PdtFixTxBase, 6550) \
    X(PdtFixHuntFirst, 6535) \
    X(PdtFixHuntLast, 6536) \
    X(PdtFixHeaderValue, 6551) \
    X(PdtFixListVersion, 5910) \
    X(PdtFixExtraGroup, 6670) \
    X(PdtFixColValue, 7015) \
    X(PdtFixColType, 6666) \
    X(PdtFixTypeControl, 6667) \
    X(PdtFixTypeTraffic, 6668) \
    X(PdtFixColCode, 6664) \
    X(PdtFixColName, 6665) \
    X(PdtFixHeaderValueRange, 93800) \
    X(PdtSegColRxBase, 6700) \
    X(PdtSegColTxBase, 6701) \
    X(PdtSegFlagLow, 90022) \
    X(PdtSegFlagHigh, 90023) \
    X(PdtSegGroup, 7130) \
    X(PdtExFixChannelGroup, 7131) \
    X(FiveToneTone1Times, 3006) \
    X(FiveToneTone2Times, 3007) \
    X(FiveToneToneTimeMin, 3008) \
    X(FiveToneToneTimeMax, 3009) \
    X(FiveToneToneFrequency, 3010) \
    X(FiveToneToneLength, 3011) \
    X(PdtStatusMsgCaption, 6310) \
    X(PdtCallKeyCaption, 6101) \
    X(PdtCallKeyColKey, 6102) \
    X(PdtCallKeyColContact, 6103) \
    X(PdtCallKeyColCallMode, 6104) \
    X(PdtCallKeyColMessage, 6105) \
    X(PdtCallKeyNone, 6106) \
    X(PdtCallModePrivate, 6117) \
    X(PdtCallModeQuickText, 6118) \
    X(PdtCallModeStatus, 6119) \
    X(PdtCallModeGroup, 6120) \
    X(PdtCallModeBroadcast, 6121) \
    X(PdtOneKeyColNumber, 6122) \
    X(PdtCallModePrivateEmergency, 6123) \
    X(PdtCallModeGroupEmergency, 6124) \
    X(PdtOneKeyFirstKey, 1529) \
    X(PdtStatusNumberRange, 80069) \
    X(T3StatusNumberRange, 80081) \
    X(CallListCaption, 1696) \
    X(CallListNameColumn, 2261) \
    X(EmerMdcCaption, 4039) \
    X(EmerOtherCaption, 4040) \
    X(EmerMdcSecondsA, 4045) \
    X(EmerMdcSecondsB, 4046) \
    X(EmerAnalogModeItems, 4052) \
    X(EmerAnalogSecondsB, 4053) \
    X(EmerAnalogSecondsA, 4054) \
    X(Dial1343eGroup1, 6559) \
    X(Dial1343eGroup2, 6565) \
    X(Dial1343eGroup3, 6571) \
    X(Dial1343eRule1, 6560) \
    X(Dial1343eRule2, 6561) \
    X(Dial1343eRule3, 6562) \
    X(Dial1343eRule4, 6563) \
    X(Dial1343eRule5, 6564) \
    X(Dial1343eRule6, 6566) \
    X(Dial1343eRule7, 6567) \
    X(Dial1343eRule8, 6568) \
    X(Dial1343eRule9, 6569) \
    X(Dial1343eRule10, 6570) \
    X(Dial1343eRule11, 6572) \
    X(Dial1343eRule12, 6573) \
    X(Dial1343eRule13, 6574) \
    X(Dial1343eRule14, 6575) \
    X(Dial1343eRule15, 6576) \
    X(Dial1343eStringMap, 6577) \
    X(Dial1343eAddressMap, 6556) \
    X(Dial1343eColChoice, 6578) \
    X(Dial1343eColValueA, 6579) \
    X(Dial1343eColValueB, 6580) \
    X(Dial1343eColValueC, 6581) \
    X(Dial1343eColValueD, 6582) \
    X(Dial1343eColValueE, 6583) \
    X(Dial1343eChoice0, 6584) \
    X(Dial1343eChoice1, 6585) \
    X(Dial1343eChoice2, 6586) \
    X(Dial1343eColAddressKind, 6587) \
    X(Dial1343eColValue1, 6588) \
    X(Dial1343eColValue2, 6589) \
    X(Dial1343eColValue3, 6590) \
    X(Dial1343eAddressIndividual, 6591) \
    X(Dial1343eAddressGroup, 6592) \
    X(Dial1343eSecondOff, 2270) \
    X(Dial1343eSecondOn, 2271) \
    X(PdtUiCaption, 6025) \
    X(PdtUiGroupDisplay, 6000) \
    X(PdtUiDisplay1, 6001) \
    X(PdtUiDisplay2, 6002) \
    X(PdtUiDisplay3, 6003) \
    X(PdtUiDisplay4, 6004) \
    X(PdtUiDisplay5, 6005) \
    X(PdtUiDisplay6, 6006) \
    X(PdtUiDisplay7, 6007) \
    X(PdtUiDisplay8, 6008) \
    X(PdtUiDisplay9, 6009) \
    X(PdtUiDisplay10, 6010) \
    X(PdtUiDisplay11, 6011) \
    X(PdtUiDisplay12, 6012) \
    X(PdtUiGroupTone, 6013) \
    X(PdtUiToneAll, 6014) \
    X(PdtUiTone1, 6015) \
    X(PdtUiTone2, 6016) \
    X(PdtUiTone3, 6017) \
    X(PdtUiTone4, 6018) \
    X(PdtUiTone5, 6019) \
    X(PdtUiGroupLight, 6020) \
    X(PdtUiLight, 6021) \
    X(PdtUiLightBlink, 6022) \
    X(PdtAccCaption, 6051) \
    X(PdtAccGpioGroup, 6052) \
    X(PdtAccTime, 6053) \
    X(PdtAccFunction, 6054) \
    X(PdtAccFunction0, 6056) \
    X(PdtAccFunction1, 6057) \
    X(PdtAccFunction2, 6058) \
    X(PdtAccFunction3, 6059) \
    X(PdtAccFunction4, 6060) \
    X(PdtAccFunction5, 6061) \
    X(PdtAccFunction6, 6062) \
    X(PdtAccFunction7, 6063) \
    X(PdtAccLevel, 6064) \
    X(PdtAccLevelLow, 6065) \
    X(PdtAccLevelHigh, 6066) \
    X(PdtAccSwitch, 6067) \
    X(PdtMenuTime, 6151) \
    X(PdtMenuEntry6152, 6152) \
    X(PdtMenuEntry6153, 6153) \
    X(PdtMenuEntry6154, 6154) \
    X(PdtMenuEntry6155, 6155) \
    X(PdtMenuEntry6156, 6156) \
    X(PdtMenuEntry6157, 6157) \
    X(PdtMenuEntry6158, 6158) \
    X(PdtMenuEntry6159, 6159) \
    X(PdtMenuEntry6160, 6160) \
    X(PdtMenuEntry6161, 6161) \
    X(PdtMenuEntry6162, 6162) \
    X(PdtMenuEntry6163, 6163) \
    X(PdtMenuEntry6164, 6164) \
    X(PdtMenuEntry6165, 6165) \
    X(PdtMenuEntry6166, 6166) \
    X(PdtMenuEntry6167, 6167) \
    X(PdtMenuEntry6168, 6168) \
    X(PdtMenuEntry6169, 6169) \
    X(PdtMenuEntry6170, 6170) \
    X(PdtMenuEntry6171, 6171) \
    X(PdtMenuEntry6172, 6172) \
    X(PdtMenuEntry6173, 6173) \
    X(PdtMenuEntry6174, 6174) \
    X(PdtMenuEntry6175, 6175) \
    X(PdtMenuEntry6176, 6176) \
    X(PdtMenuEntry6177, 6177) \
    X(PdtMenuEntry6178, 6178) \
    X(PdtMenuEntry6179, 6179) \
    X(PdtMenuEntry6180, 6180) \
    X(PdtMenuEntry6182, 6182) \
    X(PdtMenuEntry6183, 6183) \
    X(PdtMenuEntry6184, 6184) \
    X(PdtMenuEntry6185, 6185) \
    X(PdtMenuEntry6186, 6186) \
    X(PdtMenuEntry6187, 6187) \
    X(PdtMenuEntry6188, 6188) \
    X(PdtMenuEntry6189, 6189) \
    X(PdtMenuEntry6190, 6190) \
    X(PdtMenuEntry6191, 6191) \
    X(PdtMenuEntry6192, 6192) \
    X(PdtMenuEntry6193, 6193) \
    X(PdtMenuEntry6194, 6194) \
    X(PdtMenuEntry6195, 6195) \
    X(PdtMenuEntry6196, 6196) \
    X(PdtMenuEntry6197, 6197) \
    X(PdtMenuEntry6198, 6198) \
    X(Dial1343eValueRange, 94020) \
    X(TrunkKeysCaption, 6251) \
    X(TrunkKeyTkShort, 6253) \
    X(TrunkKeyTkLong, 6254) \
    X(TrunkKeySk1Short, 6255) \
    X(TrunkKeySk1Long, 6256) \
    X(TrunkKeySk2Short, 6257) \
    X(TrunkKeySk2Long, 6258) \
    X(TrunkKeySk3Short, 6331) \
    X(TrunkKeySk3Long, 6332) \
    X(TrunkKeySk4Short, 6333) \
    X(TrunkKeySk4Long, 6334) \
    X(TrunkKeyFunction0, 6259) \
    X(TrunkKeyFunction1, 6260) \
    X(TrunkKeyFunction2, 6261) \
    X(TrunkKeyFunction3, 6262) \
    X(TrunkKeyFunction4, 6263) \
    X(TrunkKeyFunction5, 6265) \
    X(TrunkKeyFunction6, 6266) \
    X(TrunkKeyFunction8, 6268) \
    X(TrunkKeyFunction9, 6269) \
    X(TrunkKeyFunction10, 6270) \
    X(TrunkKeyFunction11, 6271) \
    X(TrunkKeyFunction12, 6272) \
    X(TrunkKeyFunction13, 6273) \
    X(TrunkKeyFunction14, 6274) \
    X(TrunkKeyFunction15, 6275) \
    X(TrunkKeyFunction16, 6276) \
    X(TrunkKeyFunction17, 6277) \
    X(TrunkKeyFunction18, 6278) \
    X(TrunkKeyFunction19, 6279) \
    X(TrunkKeyFunction20, 6280) \
    X(TrunkKeyFunction21, 6281) \
    X(TrunkKeyFunction22, 6282) \
    X(TrunkKeyFunction23, 6283) \
    X(TrunkKeyFunction24, 6284) \
    X(TrunkKeyFunction25, 6285) \
    X(TrunkKeyFunction26, 6286) \
    X(TrunkKeyFunction27, 6287) \
    X(TrunkKeyFunction29, 6290) \
    X(TrunkKeyFunction30, 6291) \
    X(MptKeyFunction29, 6292) \
    X(MptKeyFunction30, 6293) \
    X(TrunkSafeGroupPdt, 6300) \
    X(TrunkSafeNumber, 6301) \
    X(TrunkSafeLockMode, 6302) \
    X(TrunkSafeLockTime, 6303) \
    X(TrunkSafeOptionsPdt, 6304) \
    X(TrunkSafeStunRevive, 6305) \
    X(TrunkSafeRemoteCheck, 6306) \
    X(TrunkSafeCheckMode, 6314) \
    X(TrunkSafeCheckOff, 6315) \
    X(TrunkSafeCheckOn, 6316) \
    X(TrunkSafeLockNone, 6317) \
    X(TrunkSafeLockOnFailure, 6318) \
    X(TrunkSafeLockAlways, 6319) \
    X(TrunkSafeCheckTime, 6320) \
    X(TrunkSafeCheckCount, 6321) \
    X(TrunkSafeRetry, 6322) \
    X(TrunkSafeRetryCount, 6323) \
    X(TrunkSafeRetryTime, 6324) \
    X(TrunkSafeWaitTime, 6325) \
    X(TrunkSafeReportResult, 6326) \
    X(TrunkSafeAuthMode, 6327) \
    X(TrunkSafeAuthMode1, 6328) \
    X(TrunkSafeAuthMode2, 6329) \
    X(TrunkSafeAuthMode3, 6330) \
    X(TrunkSafeAuthSwitch, 6335) \
    X(TrunkSafeAuthKey, 6336) \
    X(TrunkGpsTimeZone, 6082) \
    X(TrunkGpsReportThreshold, 6083) \
    X(TrunkGpsReportNumberT3, 6084) \
    X(TrunkGpsReportNumberPdt, 6085) \
    X(TrunkGpsReportTime, 6086) \
    X(TrunkGpsReportDistance, 6087) \
    X(TrunkGpsReportCondition, 6088) \
    X(TrunkGpsConditionEither, 6089) \
    X(TrunkGpsConditionBoth, 6090) \
    X(TrunkGpsModeLabel, 6091) \
    X(TrunkGpsReportOff, 6092) \
    X(TrunkGpsSecondsUnit, 6093) \
    X(TrunkGpsReportFormat, 1161) \
    X(TrunkGpsFormatStandard, 1162) \
    X(TrunkSafeShowKey, 94000) \
    X(TrunkSafeNumberRange, 94001) \
    X(TrunkGpsThresholdRange, 94002) \
    X(TrunkGpsIntervalRange, 94003) \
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
    X(TypedFrequencyUnreadable, 94300) \
    X(TypedNumberUnreadable, 94301) \
    /* Repeater document texts: why a name or text is refused, the CSV cells \
       and lines that refuse a file, the file, read and name refusals, and \
       a file cut inside a key or section name. */ \
    X(RepeaterNameReasonEmpty, 97800) \
    X(RepeaterNameReasonTooLong, 97801) \
    X(RepeaterNameReasonSemicolon, 97802) \
    X(RepeaterNameReasonControl, 97803) \
    X(RepeaterNameReasonBackslash, 97804) \
    X(RepeaterNameReasonEdgeBlank, 97805) \
    X(RepeaterNameReasonEdgeQuote, 97806) \
    X(RepeaterNameReasonBlockWord, 97807) \
    X(RepeaterNameReasonHalfCharacter, 97808) \
    X(RepeaterNameReasonTaken, 97809) \
    X(RepeaterCsvCellSerialNumber, 97810) \
    X(RepeaterCsvCellAfterEnd, 97811) \
    X(RepeaterCsvRowAfterEnd, 97812) \
    X(RepeaterCsvNoLine, 97813) \
    X(RepeaterFileRefused, 97814) \
    X(RepeaterReadRefused, 97815) \
    X(RepeaterSerialNumberRefused, 97816) \
    X(RepeaterChannelNameTakenBy, 97817) \
    X(RepeaterFileKeyCut, 97818) \
    X(RepeaterFileSectionCut, 97819) \
    /* Grid pages: an edit left open and refused, a record renumbered by a \
       change of its type; PDT batch add: the numbers allowed; the PDT \
       contacts' number kind column. */ \
    X(GridEditNotKept, 97820) \
    X(GridRecordRenumbered, 97821) \
    X(GridRecordRenumberedRenamed, 97822) \
    X(PdtBatchDigits, 97823) \
    X(PdtBatchAllowedParts, 97824) \
    X(PdtBatchAllowedEither, 97825) \
    X(PdtBatchAllowedFleetIdent, 97826) \
    X(PdtBatchNoGroups, 97827) \
    X(PdtBatchAllowedRange, 97828) \
    X(PdtBatchRunRoom, 97829) \
    X(PdtBatchRoom, 97830) \
    X(PdtColNumberKind, 97831) \
    X(FormKeptEntry, 97832) \
    X(RepeaterSpokeNoProtocol, 98100) \
    X(StoreRefusedNothingDone, 98101) \
    /* A file that could not be read: why (platform/FileRead.h), and an \
       empty one. */ \
    X(FileReadCannotOpen, 98000) \
    X(FileReadFolder, 98001) \
    X(FileReadNotAFile, 98002) \
    X(FileReadDiskError, 98003) \
    X(FileReadTooLarge, 98004) \
    X(FileReadEmpty, 98005) \
    /* The character string table: a file that is none. */ \
    X(CharStringReadFailed, 98008) \
    /* Both CSV imports: a file of another encoding or separator. */ \
    X(CsvEncodingEightBit, 98010) \
    X(CsvEncodingBigEndian, 98011) \
    X(CsvEncodingNoMark, 98012) \
    X(CsvEncodingCut, 98013) \
    X(CsvSeparatorNotTab, 98014) \
    X(CsvSeparatorNotComma, 98015) \
    X(CsvSeparatorTabs, 98016) \
    X(CsvSeparatorCommas, 98017) \
    X(CsvSeparatorSemicolons, 98018) \
    /* CSV imports: rows and members past what the tables hold. */ \
    X(RepeaterCsvTooManyChannels, 98020) \
    X(CsvCellZoneMembers, 98021) \
    /* A repeater file, template or read: values the other routes would not \
       read back. */ \
    X(RepeaterChannelKeyNotNumber, 98030) \
    X(RepeaterKeyNotNumber, 98031) \
    X(RepeaterKeyNotAddress, 98032) \
    X(RepeaterChannelTypeMissing, 98033) \
    X(RepeaterChannelPastTable, 98022) \
    X(ListStaysUnused, 97900) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

// Second names of listed ids (not listed again: every id is listed once).
inline constexpr int DtmfSysPttIdMode = 2203;  // MdcPttIdMode
inline constexpr int MdcColName = 2261;  // CallListNameColumn
inline constexpr int MdcPrivateCall = 2270;  // Dial1343eSecondOff
inline constexpr int MdcCodeCall = 2271;  // Dial1343eSecondOn
inline constexpr int TrunkKeyFunction28 = 6160;  // PdtMenuEntry6160
inline constexpr int PdtFixColRx = 6544;  // PdtColRxFrequency
inline constexpr int PdtFixColTx = 6545;  // PdtColTxFrequency
inline constexpr int PdtFixTableFull = 6552;  // PdtRecordsFull
inline constexpr int PdtSegColFirst = 7121;  // MptFlexColFirst
inline constexpr int PdtSegColLast = 7122;  // MptFlexColLast
inline constexpr int PdtSegColRxStep = 7124;  // MptFlexColStep1
inline constexpr int PdtSegColTxStep = 7127;  // MptFlexColStep2
inline constexpr int FiveToneNone = 2820;  // MptHuntChoiceNormal
inline constexpr int MptHuntIdentityGroup = 7021;  // MptOptionsGroup
inline constexpr int MptFlexTableFull = 6552;  // PdtRecordsFull
inline constexpr int StatusTextColumn = 3901;  // MptStatusTextHeader
inline constexpr int StatusNumberColumn = 2051;  // MptStatusCodeHeader
inline constexpr int StatusEntryEmpty = 80052;  // MptStatusEmpty
inline constexpr int StatusNumberTaken = 80053;  // MptStatusCodeUsed
inline constexpr int NewStatusMessage = 3909;  // MptStatusNewText
inline constexpr int PdtColNumber = 3803;  // ContactColCallId
inline constexpr int PdtIndividual = 3805;  // CallTypeIndividual
inline constexpr int PdtGroup = 3806;  // CallTypeGroup
inline constexpr int PdtNumberZero = 3603;  // ContactIdOutOfRange
inline constexpr int PdtNumberUsed = 3604;  // ContactIdDuplicate
inline constexpr int PdtListFull = 3605;  // ContactTableFull
inline constexpr int PdtNumberEmpty = 80032;  // ContactIdEmpty
inline constexpr int PdtLastGroup = 80051;  // ContactLastGroupCall
inline constexpr int PdtMonitorName = 3810;  // GroupListName
inline constexpr int PdtAvailableContacts = 4606;  // GroupListCandidates
inline constexpr int PdtMonitorMembers = 4607;  // GroupListMembers
inline constexpr int FileSavedMessage = 90031;  // LoaderRunFinished
inline constexpr int EdHelp = 90040;  // ButtonHelp
inline constexpr int PdtSegColFlag = 4802;  // CsvChanColPowerLevel
inline constexpr int LastInUse = 940;  // PhoneLastInUse: the last record in use stays
inline constexpr int KeyModeCallAlert = 1527;  // DigitalChoice2A
inline constexpr int KeyModeRadioCheck = 1612;  // MenuText1612
inline constexpr int KeyModeRemoteMonitor = 1613;  // MenuText1613
inline constexpr int KeyModeRadioDisable = 1614;  // MenuText1614
inline constexpr int KeyModeRadioEnable = 1615;  // MenuText1615
inline constexpr int PdtStatusNumberColumn = 2021;  // Signal2TOption8
inline constexpr int DtmfCallListCaption = 5401;  // KeyTargetDtmf
inline constexpr int DtmfDecodeCaption = 5402;  // NavDtmfDecode
inline constexpr int DtmfSystemGroup = 2816;  // NavDtmfSystem
inline constexpr int DtmfSysChoice4 = 5421;  // CsvChanColAutoResetType
inline constexpr int DtmfSysCode1 = 5423;  // MiscPhoneOnline
inline constexpr int DtmfSysCode2 = 5424;  // MiscPhoneOffline
inline constexpr int DtmfDecAlert = 5437;  // TwoToneDecAlert
inline constexpr int DtmfNone = 5447;  // PdtSysTimeOff
inline constexpr int CsvCellQuote = 94833;  // RepeaterCsvCellQuote: both CSV imports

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
