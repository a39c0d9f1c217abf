#pragma once
// Numbered interface texts (CBase::GetLangString) of the radio link: read,
// write, download dialogs. One constant TextId::name per id; the shipped
// "language(005).sys" holds an English and a Chinese text for each (a test
// checks it). An id is listed once: in the header of the only library that
// names it, else in the narrowest family header all its users include
// (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_RADIOLINK(X) \
    /* Radio model dialog: labels, list texts, entries, the change question. */ \
    X(ModelDlgModelLabel, 601) \
    X(ModelDlgSubTypeLabel, 602) \
    X(ModelDlgBandLabel, 603) \
    X(ModelChangeConfirm, 609) \
    X(ModelFallbackSubTypes, 647) \
    X(ModelKindList, 648) \
    X(SubTypeDmrTone, 664) \
    X(SubTypeDmrMdc, 666) \
    X(SubTypePdtTone, 669) \
    X(SubTypePdtMdc, 671) \
    X(SubTypeZnDmrMdc, 679) \
    X(SubTypeZnPdtMdc, 680) \
    X(SubTypeTier3Tone, 681) \
    X(SubTypeTier3Mdc, 682) \
    X(ModelDlgCaption, 1673) \
    /* Read/write dialog: captions, buttons, check boxes, status band. */ \
    X(RwReadCaption, 252) \
    X(RwWriteCaption, 253) \
    X(RwReadButton, 408) \
    X(RwWriteButton, 409) \
    X(RwAutoClose, 412) \
    X(RwIdLabel, 1716) \
    X(RwExitButton, 80015) \
    X(RwCancelButton, 90052) \
    X(RwIdAddOne, 90064) \
    X(RwStatusReady, 80050) \
    X(RwStatusPreparing, 80037) \
    X(RwSupermodeNotice, 80090) \
    /* Read/write sessions: refusals and outcomes. */ \
    X(RwKeysMasked, 91033) \
    X(RwModelMismatch, 80009) \
    X(RwFirmwareTooOld, 80079) \
    X(RwFirmwareTooOldAsk, 80080) \
    X(RwLevelRule, 80074) \
    X(RwSaveFailed, 413) \
    X(RwSavedFileOpenFailed, 207) \
    X(RwPasswordRejected, 80066) \
    X(RwReadRefused, 80057) \
    X(RwReadFileCreateFailed, 236) \
    X(RwReadUnknownModel, 211) \
    X(RwWriteFailed, 232) \
    X(RwReadFailed, 234) \
    /* Downloads into radios: file refusals, start and transfer outcomes. */ \
    X(DownloadFileOpenFailed, 90048) \
    X(DownloadNotAnImage, 90049) \
    X(DownloadStartFailed, 90050) \
    X(DownloadEmptyImage, 90051) \
    X(DownloadVariantMismatch, 80078) \
    X(DownloadFailed, 90046) \
    X(DownloadDone, 90045) \
    X(DownloadStringFileRejected, 80076) \
    X(DownloadPictureWrongForm, 251) \
    X(DownloadWavRejected, 7436) \
    /* Base of the radio's download status texts: id + status (0..255). */ \
    X(DownloadRadioStatusBase, 91019) \
    /* Batch download: a radio's transfer succeeded / failed. */ \
    X(BatchSlotDone, 80043) \
    X(BatchSlotFailed, 80019) \
    /* File download, batch download and voice prompt dialogs. */ \
    X(DlFirmwareTitle, 24) \
    X(DlLanguageTitle, 25) \
    X(DlPictureTitle, 27) \
    X(DlDownloadWord, 28) \
    X(DlStringTitle, 31) \
    X(DlAlarmToneTitle, 4055) \
    X(DlPictureNote, 1023) \
    X(DlDownloadButton, 80040) \
    X(DlBrowse, 80041) \
    X(DlStringQuery, 80075) \
    X(DlStringQueryDone, 80065) \
    X(DlStringsFewer, 90065) \
    X(BatchNoImage, 80030) \
    X(BatchAlmostDone, 80036) \
    X(BatchStartAll, 80046) \
    X(BatchNote, 80047) \
    X(VoiceCaption, 7400) \
    X(VoiceImportFolder, 7401) \
    X(VoiceGroup1, 7402) \
    X(VoiceGroup2, 7403) \
    X(VoiceGroup8, 7405) \
    X(VoiceGroup3, 7406) \
    X(VoiceGroup4, 7407) \
    X(VoiceGroup7, 7410) \
    X(VoiceGroup6, 7411) \
    X(VoiceGroup5, 7412) \
    X(VoiceGroup9, 7414) \
    X(VoiceColNumber, 7417) \
    X(VoiceColName, 7418) \
    X(VoiceColPath, 7419) \
    X(VoiceColSize, 7420) \
    X(VoiceColStatus, 7421) \
    X(VoiceNewProject, 7422) \
    X(VoiceOpenProject, 7423) \
    X(VoiceSaveProject, 7424) \
    X(VoiceDownload, 7425) \
    X(VoiceClose, 7426) \
    X(VoiceWavFilter, 7427) \
    X(VoiceChosen, 7428) \
    X(VoiceNoDownloadGroup, 7429) \
    X(VoicePromptMissing, 7430) \
    X(VoiceNothingToDownload, 7431) \
    X(VoiceAskSaveNamed, 7432) \
    X(VoiceAskSaveNew, 7433) \
    X(VoiceAskSaveCaption, 7434) \
    X(VoiceProjectFilter, 7435) \
    X(VoiceGroupsLabel, 7437) \
    X(VoiceDownloadsLabel, 7438) \
    X(VoiceGroupsFailed, 7439) \
    X(VoiceUnknownGroup, 7440) \
    X(VoiceProjectReadFailed, 7441) \
    X(VoiceProjectWriteFailed, 7442) \
    X(VoiceWavReadFailed, 7443) \
    /* Radio password prompt: label, first caption, caption after a wrong one. */ \
    X(PasPromptFirst, 1109) \
    X(PasPromptAgain, 80067) \
    /* The off word of a flag shown as on or off. */ \
    X(ConfirmCaption, 90006) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

RADIO_TEXT_IDS_RADIOLINK(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
