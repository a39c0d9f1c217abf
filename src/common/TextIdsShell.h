#pragma once
// Numbered interface texts (CBase::GetLangString) of the main window, menus,
// trees and file commands. One constant TextId::name per id; the shipped
// "language(005).sys" holds an English and a Chinese text for each (a test
// checks it). An id is listed once: in the header of the only library that
// names it, else in the narrowest family header all its users include
// (scripts/split_text_ids.py places them).

#include "common/TextIdList.h"

#define RADIO_TEXT_IDS_SHELL(X) \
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
    X(MenuMessages, 7838) \
    X(MenuKeySettings, 7844) \
    X(MenuSignallingSystems, 7851) \
    X(MenuDtmf, 7854) \
    X(MenuMdc1200, 7858) \
    X(Menu2Tone, 7861) \
    X(Menu5Tone, 7864) \
    X(MenuContacts, 7874) \
    X(MenuChannels, 7881) \
    X(MenuConventionalSettings, 7891) \
    X(MenuPdtTrunking, 7892) \
    X(MenuBasicConfiguration, 7893) \
    X(MenuDialScheme, 7910) \
    X(Menu1343E, 7912) \
    X(MenuDigitalTrunking, 7923) \
    X(MenuMptTrunking, 7925) \
    X(MenuProgram, 7934) \
    X(MenuReadData, 7935) \
    X(MenuWriteData, 7936) \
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
    X(NavMessages, 1699) \
    X(NavKeySettings, 1661) \
    X(NavSignallingSystems, 2852) \
    X(NavChannels, 1121) \
    X(NavSignalling, 1650) \
    X(NavPdtTrunking, 6510) \
    X(NavDigitalTrunking, 6676) \
    X(NavBasicSettings, 6511) \
    /* Asks the user to confirm the restart that a change of language needs. */ \
    X(LanguageRestartConfirm, 240) \
    /* File commands: save prompts, failures, file chooser labels and titles. */ \
    X(SavePromptReadNotSaved, 202) \
    X(SavePromptModifiedFile, 203) \
    X(SavePromptModifiedNew, 204) \
    X(SavePromptCaption, 90005) \
    X(SaveWriteFailed, 214) \
    X(ConfigFileFilter, 423) \
    X(OpenUnknownModel, 428) \
    X(TemplateFileFilter, 429) \
    X(TemplateSaveFailed, 247) \
    X(TemplateCopyTitle, 254) \
    X(TemplatePasteTitle, 255) \
    X(CsvImportTitle, 256) \
    /* A template file is not a template for this configuration; nothing pasted. */ \
    X(TemplateRejected, 430) \
    /* A configuration file that is cut short or altered; nothing opened. */ \
    X(OpenDamaged, 94584) \
    /* A repeater file that lacked sections or keys (%1: which), a section with \
       the number of keys it lacked, and a file that ends inside its last line. */ \
    X(RepeaterFileIncomplete, 94585) \
    X(RepeaterFileKeysOf, 94586) \
    X(RepeaterFileLineCut, 94587) \
    /* The repeater's greeting line did not end within the wait (%1 ms). */ \
    X(RepeaterGreetingCut, 94841) \
    /* Tooltip of the toolbar's New button. */ \
    X(ToolNew, 2) \
    /* Tooltip of the toolbar's Open button. */ \
    X(ToolOpen, 3) \
    /* Tooltip of the toolbar's Save button. */ \
    X(ToolSave, 4) \
    /* Tooltip of the toolbar's read-from-radio button. */ \
    X(ToolReadRadio, 8) \
    /* Tooltip of the toolbar's write-to-radio button. */ \
    X(ToolWriteRadio, 9) \
    /* Tooltip of the toolbar's Help button. */ \
    X(ToolHelp, 13) \
    /* Caption of the About box. */ \
    X(AboutCaption, 14) \
    /* Product line of the About box. */ \
    X(AboutProduct, 15) \
    /* Why a repeater read or write failed; the status of its transfer.    */ \
    X(RepeaterNoAnswerAt, 94400) \
    X(RepeaterRefusedAt, 94401) \
    X(RepeaterLinkCut, 94402) \
    X(RepeaterBadChecksum, 94403) \
    X(RepeaterBadLength, 94404) \
    X(RepeaterBadHeader, 94405) \
    X(RepeaterIncomplete, 94406) \
    X(RepeaterRefusedConfig, 94407) \
    X(RepeaterReadBackDiffers, 94408) \
    X(RepeaterNotConfirmed, 94409) \
    X(RepeaterConfigShort, 94410) \
    X(RwStatusReadingRepeater, 94411) \
    X(RwStatusWritingRepeater, 94412) \
    /* Tooltip of the repeater address box (radio kinds). */ \
    X(ToolRepeaterAddress, 96) \
    /* Tooltip of the repeater address box (repeater kind). */ \
    X(ToolRepeaterAddressRepeater, 97) \
    /* Tooltip of the toolbar's repeater connect button. */ \
    X(ToolRepeaterConnect, 98) \
    /* Status bar: caption before the open file's path. */ \
    X(StatusFileCaption, 213) \
    /* Status bar: no configuration file is open. */ \
    X(StatusNoFile, 90007) \
    /* OK button of the one-line message dialog. */ \
    X(MsgDlgOk, 90056) \
    /* Open: the file has no configuration tree at all. */ \
    X(OpenNotConfiguration, 93110) \
    /* Main frame: the side bar's caption and the version pane's label. */ \
    X(SideBarCaption, 93111) \
    X(StatusVersionLabel, 93112) \
    /* Toolbar: the tooltip of the three buttons no command uses. */ \
    X(ToolNotInUse, 93113) \
    /* Repeater document texts: why a name or text is refused, the CSV cells \
       and lines that refuse a file, the file, read and name refusals, and \
       a file cut inside a key or section name. */ \
    X(RepeaterFileRefused, 97814) \
    X(RepeaterReadRefused, 97815) \
    X(RepeaterFileKeyCut, 97818) \
    X(RepeaterFileSectionCut, 97819) \
    /* Grid pages: an edit left open and refused, a record renumbered by a \
       change of its type; PDT batch add: the numbers allowed; the PDT \
       contacts' number kind column. */ \
    X(RepeaterSpokeNoProtocol, 98100) \
    X(StoreRefusedNothingDone, 98101) \
    /* Navigation tree captions of the radio models. */ \
    X(NavConventionalSettings, 1649) \
    /* Main menu captions of the radio models, and the side bar entry. */ \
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
    /* Navigation tree captions of the radio models. */ \
    X(NavDial, 6512) \
    X(NavMptTrunking, 7001) \
    /* (end of the list: new ids go above this line) */

namespace TextId {

RADIO_TEXT_IDS_SHELL(RADIO_TEXT_ID_CONSTANT)

} // namespace TextId
