/*
 * Ties each page class to its factory, the commands that open it and the tree and menu places that
 * offer it, then serves those rows to the rest of the program in two forms. The rows stand in one
 * constant array per library, and their rules are capture-free lambdas that judge whatever
 * selection they are handed. Each array is wrapped in a library object, and PageLibraries() lists
 * those objects in a fixed order. RegisterAllPages() registers from that list, while PageCatalog()
 * copies the same rows into a single vector. A library left out of the list reaches neither
 * reader, however complete its rows are.
 */
#include "pages/PageCatalog.h"

#include "common/PageCommandIds.h"
#include "shell/NavFolders.h"
#include "shell/Navigation.h"
#include "loader/ProgramLoader.h"
#include "pages/channels/AnaChanInfoFrm.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/channels/LdPriCallFrm.h"
#include "pages/channels/PhoneSystemFrm.h"
#include "pages/channels/RoamListFrm.h"
#include "pages/channels/ScanListFrm.h"
#include "pages/channels/ZoneSettingFrm.h"
#include "pages/contacts/DigitalContactFrm.h"
#include "pages/contacts/DigitalPdtContactFrm.h"
#include "pages/contacts/DigitalRxGroupListFrm.h"
#include "pages/base/FormPage.h"
#include "pages/general/GenAudioFrm.h"
#include "pages/general/GenChanFrm.h"
#include "pages/general/GenKeyLockFrm.h"
#include "pages/general/GenLanguageFrm.h"
#include "pages/general/GenLcdFrm.h"
#include "pages/general/GenLoneWorkFrm.h"
#include "pages/general/GenMiscellaneousFrm.h"
#include "pages/general/GenPasswordFrm.h"
#include "pages/general/GenSaveFrm.h"
#include "pages/general/GenTimeFrm.h"
#include "pages/general/GenVibrateFrm.h"
#include "pages/general/GenVoxFrm.h"
#include "pages/general/GpsFrm.h"
#include "pages/general/KeySetButtonFrm.h"
#include "pages/general/KeySetButtonMobileFrm.h"
#include "pages/general/KeyTargetPage.h"
#include "pages/general/KeySetCallKeyFrm.h"
#include "pages/general/KeySetShortCutFrm.h"
#include "pages/info/RadioInfoFrm.h"
#include "pages/menus/AccessoriesFrm.h"
#include "pages/menus/AlertSetUpFrm.h"
#include "pages/menus/MenuFrm.h"
#include "pages/menus/MenuObrFrm.h"
#include "pages/menus/TelemtryFrm.h"
#include "pages/menus/UserDefinedAlertFrm.h"
#include "pages/messages/DdaTemplateFrm.h"
#include "pages/messages/DigitalDmrStatusMsgFrm.h"
#include "pages/messages/DigitalQuickTextMsgFrm.h"
#include "pages/messages/EncryptFrm.h"
#include "pages/mpt/Mpt1343SchemeFrm.h"
#include "pages/mpt/MptBaseKeyFrm.h"
#include "pages/mpt/MptContactFrm.h"
#include "pages/mpt/MptCtrlChanFrm.h"
#include "pages/mpt/MptHuntFlexChFrm.h"
#include "pages/mpt/MptHuntFrm.h"
#include "pages/mpt/MptMulBaseStation.h"
#include "pages/mpt/MptOtherFrm.h"
#include "pages/mpt/MptStatusMsgFrm.h"
#include "pages/mpt/MptZepSchemeFrm.h"
#include "pages/pdt/Pdt1343SchemeFrm.h"
#include "pages/pdt/PdtBaseAttachmentsFrm.h"
#include "pages/pdt/PdtBaseGpsFrm.h"
#include "pages/pdt/PdtBaseKeyFrm.h"
#include "pages/pdt/PdtBaseMobileKeyFrm.h"
#include "pages/pdt/PdtBaseOneKeyCallFrm.h"
#include "pages/pdt/PdtBaseSafeFrm.h"
#include "pages/pdt/PdtBaseShortCutFrm.h"
#include "pages/pdt/PdtBaseShortTxtFrm.h"
#include "pages/pdt/PdtBaseStatusMsgFrm.h"
#include "pages/pdt/PdtCommonContactFrm.h"
#include "pages/pdt/PdtContactClusterListFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtDial1343eCodeMapFrm.h"
#include "pages/pdt/PdtDial1343eRuleFrm.h"
#include "pages/pdt/PdtDial1343eStrMapFrm.h"
#include "pages/pdt/PdtDialDialModeFrm.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
#include "pages/pdt/PdtNetFrm.h"
#include "pages/pdt/PdtNetPellavorFrm.h"
#include "pages/pdt/PdtScanExFixChFrm.h"
#include "pages/pdt/PdtScanFixChFrm.h"
#include "pages/pdt/PdtScanFlexChFrm.h"
#include "pages/pdt/PdtScanQuickExchCtrlCh.h"
#include "pages/pdt/T3TimerView.h"
#include "pages/repeater/AccySetting.h"
#include "pages/repeater/ChnFrq.h"
#include "pages/repeater/CommonSet.h"
#include "pages/repeater/DialPlan.h"
#include "pages/repeater/FanCtrl.h"
#include "pages/repeater/NetSet.h"
#include "pages/repeater/RepeaterChnInfo.h"
#include "pages/repeater/RepeaterEncryptFrm.h"
#include "pages/repeater/RepeaterInfo.h"
#include "pages/repeater/RepeaterToneFrm.h"
#include "pages/signalling/2TContactFrm.h"
#include "pages/signalling/2TDecodeTemFrm.h"
#include "pages/signalling/2TSystemFrm.h"
#include "pages/signalling/5TAutoAckFrm.h"
#include "pages/signalling/5TContactFrm.h"
#include "pages/signalling/5TDecodeDefineFrm.h"
#include "pages/signalling/5TEncodeSeqFrm.h"
#include "pages/signalling/5TEncodeTelFrm.h"
#include "pages/signalling/5TStatusFrm.h"
#include "pages/signalling/5TSystemFrm.h"
#include "pages/signalling/CallListFrm.h"
#include "pages/signalling/DtmfCallListFrm.h"
#include "pages/signalling/DtmfDecodeFrm.h"
#include "pages/signalling/DtmfSystem5TFrm.h"
#include "pages/signalling/DtmfSystemFrm.h"
#include "pages/signalling/Emer5TFrm.h"
#include "pages/signalling/EmerAnaFrm.h"
#include "pages/signalling/EmerDigitalFrm.h"
#include "pages/signalling/EmerMDCFrm.h"
#include "pages/signalling/EmerOtherFrm.h"
#include "pages/signalling/MdcContactFrm.h"
#include "pages/signalling/MdcShortFrm.h"
#include "pages/signalling/MdcStatusFrm.h"
#include "pages/signalling/MdcSystemFrm.h"
#include "pages/signalling/PersonalFrm.h"
#include "pages/signalling/Signal2TFrm.h"
#include "pages/signalling/Signal5TFrm.h"
#include "pages/signalling/SignalDigitalFrm.h"
#include "pages/signalling/UserDefSys5TFrm.h"
#include "pages/messages/MessagePages.h"
#include "pages/repeater/RepeaterPageLib.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsContacts.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsInfo.h"
#include "common/TextIdsMenus.h"
#include "common/TextIdsMessages.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPageCatalog.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"

// The pages declared as data with no class of their own: each declaration
// (FormPageOver / FormPageOf, pages/base/FormPage.h) is in its page's .cpp,
// and its row below, MakeFormPage<Base, kXyzFrm>, names the page.
extern const FORM_PAGE kEmbedMsgFrm;
// The word extern matters here: a const object at namespace scope has internal linkage by default,
// so the page's own .cpp must define it with external linkage too, or the link fails. The row for
// this page builds it on CGeneralPage rather than the plain CFormPage. It carries no rule of its
// own: when the file keeps node "/2/1", the page stands in all four places, 30 in the conventional
// tree, 28 in the trunking tree, and 28 and 108 in the menus. The equal 28s do not clash, because
// one numbers a tree place and the other a menu place.
extern const FORM_PAGE kGenMicFrm;
// Only a declaration is visible here, so the compiler knows no value for the object; MakeFormPage
// can therefore take it only by reference, as the object itself, and every declared page gives a
// distinct factory function. The row asks c.temperatureProtect once, for the whole page: when the
// flag is false, none of its four places (39 and 36 in the trees, 37 and 116 in the menus) is
// offered. Because the test stands on the row and not in a WHEN on one place, the trees and menus
// cannot disagree about this page.
extern const FORM_PAGE kGenTemperatureProtectionFrm;
// Its row names a deeper node than its neighbours do: "/2/1/21", where most pages of the general
// settings folder name "/2/1". A file that keeps the general settings but not this one record
// therefore loses this page and keeps the others. The flag c.ipConfig must hold besides, so two
// conditions are needed: the node in the file and the flag in the selection. With both, the page
// takes places 41 and 40 in the trees and 39 and 121 in the menus. Changing the node string would
// change which files show the page, not only where its data is found.
extern const FORM_PAGE kIPConfigFrm;
// The row's rule splits by layout, and two trunking places narrow it again. A conventional
// selection needs a radio that is neither mobile nor railway. In the trunking layout, take a Tier
// III mobile: the row passes through c.Tier3(), tree place 34 fails its !c.Mobile(), and menu
// place 114 passes, so only the menu shows the page. A trunking portable that is not Tier III but
// for which OtherTrunkModel() holds gets the reverse: place 34 in the tree and no 114. A trunking
// mobile that is not Tier III fails at the row, before either place is asked.
extern const FORM_PAGE kManDownFrm;
// Two separate capability flags govern this page, noMonitorChannelPage for the conventional layout
// and noTrunkingMonitorChannelPage for the trunking one, so clearing one leaves the other layout
// untouched. Its trunking menu place 115 also asks !c.Tier3(), which the tree place 35 does not. A
// Tier III selection whose trunking flag is clear therefore shows the page in the tree but not in
// the menu, the opposite of what the man-down row gives a Tier III mobile. The node is "/2/1/19",
// a record below the general settings, so a file without that record offers the page in neither
// layout.
extern const FORM_PAGE kMonitorChannelFrm;
// One of the form pages that the trunking library offers in the MPT folder: tree place 108 and
// menu place 247, with no conventional place at all. Its node "/21" is shared by the control
// channels, timers, keys, contacts and other MPT rows, so a file without that node drops them
// together. The folder does not empty with them, because the network selection there hangs on
// "/2/7", the MPT groups on "/8/5" and the group lists on "/20/5/3". No rule stands on the row, so
// the node alone decides.
extern const FORM_PAGE kMptSetCounterFrm;
// Shares its title text, T::MenuTimers, with the row of CT3TimerView, so the title cannot tell the
// two pages apart; the class name and the command do. This one opens on ID_PAGE_MPT_TIMERS and
// stands at 107 in the trunking tree and 246 in the MPT menu, governed by node "/21" alone. The
// other opens on ID_PAGE_T3_TIMERS, needs node "/20/7/1" and also asks for c.tt3Expert. Code that
// looks a page up by its caption would find two candidates here, so a search should use the
// command or the class name.
extern const FORM_PAGE kMptSetTimerFrm;
// The row passes nullptr as its node, which marks settings that no file keeps, and so it lists
// menu places only: 181 in the PDT basic menu and 216 in the digital one. A tree place added to
// such a row would go against that rule. The command is ID_PAGE_TRUNK_MENU, distinct from the
// ID_PAGE_RADIO_MENU commands of CMenuFrm, whose settings do have a node, "/2/5". The two pages
// therefore coexist in a selection and neither is a variant of the other, although both concern a
// menu.
extern const FORM_PAGE kPdtBaseMenuFrm;
// Follows the same pattern as the trunk menu page: a nullptr node and two menu places, 176 for PDT
// and 211 for digital trunking, the lowest numbers that the rows give those two basic folders. The
// accessories page comes next, at 177 and 212, so the two folders run in step at first. They part
// later, since some basic pages carry a WHEN in the PDT menu and none in the digital one: the
// short texts, for instance, need !c.Caps().minimalDisplay at 183 but stand unconditionally at
// 218.
extern const FORM_PAGE kPdtBaseUiFrm;
// Heads the scan folder: tree place 94, ahead of the fixed channels at 95, the enhanced ones at 96
// and the flexible ones at 97. In the menus it is 190 for PDT and 225 for digital trunking. Its
// title T::MenuScan is also the title of CMptHuntFrm, which opens on another command and lives in
// the MPT folder, so again the command tells the pages apart. Its node "/20/3/1" belongs to this
// page alone; the other scan pages with a node name "/20/3/2", "/20/3/3" and "/20/3/6", and a file
// may therefore keep some of them and not others.
extern const FORM_PAGE kPdtScanScanFrm;
// Among the row arrays of this catalog, this page is the only one placed in the three system
// folders: kSystem in the trunking tree at 104, kPdtSystem at 208 and kDigitalSystem at 243.
// Dropping its places, or a file without node "/20/6/1", leaves those folders with nothing from
// these arrays. Like the other declared pages it has no class to include, so this declaration is
// what lets the row name it. The string "CPdtSysSysFrm" in the row is still needed, since every
// row identifies its page by a class name, even where no such class exists.
extern const FORM_PAGE kPdtSysSysFrm;

// One table of rows per page library: class, factory, help page, title, the
// commands that open the page (the shell's page command table is made from
// them), its offered rule and the places of the trees and the radio menu
// that offer it (folder, number, caption, a rule of its own) and, for a
// page that opens a command in place of another, its variant rule; a list
// page re-created in a list mode names the mode's value per command. A
// library that sets up more than its rows names its set-up function.
namespace {

namespace T = TextId;
using R = PageVariantRule;
using L = PageListMode;
namespace CT = ConvTreeFolder;
namespace TT = TrunkTreeFolder;
namespace MF = MenuFolder;
using C = NAV_CONTEXT_DATA;

// A row's one offered rule: PAGE_PLACES(node, ...) offers the page where the
// file the selection saves to keeps the node of its record (the file
// layout's node, "/2/1"; nullptr: a run-only block no file keeps, offered
// only in the menus of a model outside the groups), PAGE_PLACES_IF where its
// rule over the selection holds besides (the capability row, the selection
// and the marker files, never a model name). A place states a rule of its own
// (WHEN) only where it offers less than its row: the trunking tree where the
// Tier III trunking menu keeps a page the tree drops (the row's
// "c.Tier3() ||"), the trunking menu where the other trunking models drop a
// page the tree keeps, the personality page in the signalling folders or
// apart, the two folders of the zone list. A rule asking c.Conventional()
// tells the conventional layout (its tree and Edit menu) from the trunking one.
#define WHEN(expr) [](const C& c) -> bool { return (expr); }

// The radio information page.
const PAGE_DESCRIPTOR kInfoPages[] = {
    {"CRadioInfoFrm", MakePage<CRadioInfoFrm>, u"radio_info.htm", T::RadioInfoCaption, {ID_PAGE_RADIO_INFO}},
};

// Channel lists, phone systems, zones, scan and roam lists, the leader priority call list.
const PAGE_DESCRIPTOR kChannelPages[] = {
    {"CAnaChanInfoFrm", MakePage<CAnaChanInfoFrm>, u"analog_channels.htm", T::MenuAnalogChannels, {ID_PAGE_ANALOG_CHANNELS, ID_PAGE_ANALOG_CHANNELS_ALT},
     PAGE_PLACES("/12/1",
                 InConvTree(CT::kChannels, 78, T::NavAnalogChannels),
                 InTrunkTree(TT::kChannels, 76, T::NavAnalogChannels),
                 InMenu(MF::kConvChannels, 86, T::MenuAnalogChannels),
                 InMenu(MF::kTrunkChannels, 166, T::MenuAnalogChannels))},
    {"CDigiChanInfoFrm", MakePage<CDigiChanInfoFrm>, u"digital_channels.htm", T::MenuDigitalChannels, {ID_PAGE_DIGITAL_CHANNELS},
     PAGE_PLACES("/12/1",
                 InConvTree(CT::kChannels, 77, T::NavDigitalChannels),
                 InTrunkTree(TT::kChannels, 75, T::NavDigitalChannels),
                 InMenu(MF::kConvChannels, 85, T::MenuDigitalChannels),
                 InMenu(MF::kTrunkChannels, 165, T::MenuDigitalChannels))},
    {"CLdPriCallFrm", MakePage<CLdPriCallFrm>, u"scan_lists.htm", T::NavLeaderPriorityCall, {ID_PAGE_LEADER_PRIORITY_CALL},
     PAGE_PLACES("/30",
                 InConvTree(CT::kRoot, 18, T::NavLeaderPriorityCall).Icon(u"pic/grey_folder.ico"),
                 InMenu(MF::kConvEdit, 94, u"Leader Priority Call"))},
    {"CRoamListFrm", MakePage<CRoamListFrm>, u"roam_lists.htm", T::MenuRoamLists, {ID_PAGE_ROAM_LISTS},
     PAGE_PLACES_IF("/13", c.Conventional() ? !c.PdtTerminal() : c.Tier3(),
                    InConvTree(CT::kRoot, 16, T::CsvChanColRoamList).Icon(u"pic/grey_folder.ico"),
                    InTrunkTree(TT::kConventionalSettings, 15, T::CsvChanColRoamList),
                    InMenu(MF::kConvEdit, 91, T::MenuRoamLists),
                    InMenu(MF::kTrunkConventionalSettings, 171, T::MenuRoamLists))},
    {"CScanListFrm", MakePage<CScanListFrm>, u"scan_lists.htm", T::MenuScanLists, {ID_PAGE_SCAN_LISTS},
     PAGE_PLACES("/10",
                 InConvTree(CT::kRoot, 14, T::NavScanLists).Icon(u"pic/grey_folder.ico"),
                 InTrunkTree(TT::kConventionalSettings, 13, T::NavScanLists),
                 InMenu(MF::kConvEdit, 89, T::MenuScanLists),
                 InMenu(MF::kTrunkConventionalSettings, 169, T::MenuScanLists))},
    {"CZoneSettingFrm", MakePage<CZoneSettingFrm>, u"zones.htm", T::MenuZones, {ID_PAGE_ZONES, ID_PAGE_ZONE_LIST},
     PAGE_PLACES("/11/1",
                 InConvTree(CT::kRoot, 13, T::NavZones).Icon(u"pic/grey_folder.ico"),
                 InTrunkTree(TT::kConventionalSettings, 12, T::NavZones),
                 InMenu(MF::kConvEdit, 88, T::MenuZones),
                 // The trunking menu: in the general settings where the model has the
                 // zone list page in place of the zones, else in the conventional settings.
                 InMenu(MF::kTrunkGeneralSettings, 119, T::MenuZones, WHEN(!c.Tier3() && c.Caps().zoneListPage)),
                 InMenu(MF::kTrunkConventionalSettings, 168, u"Zone List", WHEN(c.Tier3() || !c.Caps().zoneListPage)).Command(1))},
    {"CPhoneSystemFrm", MakePage<CPhoneSystemFrm>, u"phone_systems.htm", T::MenuPhoneSystem, {ID_PAGE_PHONE_SYSTEMS},
     PAGE_PLACES("/3/4",
                 InConvTree(CT::kRoot, 17, T::EdPhoneSystem).Icon(u"pic/grey_folder.ico"),
                 InTrunkTree(TT::kConventionalSettings, 16, T::EdPhoneSystem),
                 InMenu(MF::kConvEdit, 93, T::MenuPhoneSystem),
                 InMenu(MF::kTrunkConventionalSettings, 173, T::MenuPhoneSystem))},
};

// The digital, analog and 5-tone signalling settings, systems, tables and emergency systems.
const PAGE_DESCRIPTOR kSignallingPages[] = {
    {"C2TContactFrm", MakePage<C2TContactFrm>, u"two_tone_contacts.htm", T::MenuContacts2Tone, {ID_PAGE_2TONE_CONTACTS, ID_PAGE_2TONE_CONTACTS_ALT},
     PAGE_PLACES("/5/2",
                 InConvTree(CT::kContacts, 75, T::Nav2ToneContacts),
                 InTrunkTree(TT::kContacts, 73, T::Nav2ToneContacts),
                 InMenu(MF::kConvContacts, 81, T::MenuContacts2Tone),
                 InMenu(MF::kTrunkContacts, 161, T::MenuContacts2Tone))},
    {"C2TDecodeTemFrm", MakePage<C2TDecodeTemFrm>, u"two_tone_decode.htm", T::Menu2ToneDecode, {ID_PAGE_2TONE_DECODE, ID_PAGE_2TONE_DECODE_ALT},
     PAGE_PLACES("/5/4",
                 InConvTree(CT::kTwoTone, 61, T::Nav2ToneDecode),
                 InTrunkTree(TT::kTwoTone, 59, T::Nav2ToneDecode),
                 InMenu(MF::kConvTwoTone, 66, T::Menu2ToneDecode),
                 InMenu(MF::kTrunkTwoTone, 146, T::Menu2ToneDecode))},
    {"C2TSystemFrm", MakePage<C2TSystemFrm>, u"two_tone_systems.htm", T::Menu2ToneSystem, {ID_PAGE_2TONE_SYSTEMS, ID_PAGE_2TONE_SYSTEMS_ALT},
     PAGE_PLACES("/5/1",
                 InConvTree(CT::kTwoTone, 60, T::EdTwoToneSystem),
                 InTrunkTree(TT::kTwoTone, 58, T::EdTwoToneSystem),
                 InMenu(MF::kConvTwoTone, 65, T::Menu2ToneSystem),
                 InMenu(MF::kTrunkTwoTone, 145, T::Menu2ToneSystem))},
    {"C5TAutoAckFrm", MakePage<C5TAutoAckFrm>, u"five_tone_auto_ack.htm", T::Menu5ToneAutoAck, {ID_PAGE_5TONE_AUTO_ACK, ID_PAGE_5TONE_AUTO_ACK_ALT},
     PAGE_PLACES("/6/4",
                 InConvTree(CT::kFiveTone, 68, T::NavAutoAcknowledge),
                 InTrunkTree(TT::kFiveTone, 66, T::NavAutoAcknowledge),
                 InMenu(MF::kConvFiveTone, 73, T::Menu5ToneAutoAck),
                 InMenu(MF::kTrunkFiveTone, 153, T::Menu5ToneAutoAck))},
    {"C5TContactFrm", MakePage<C5TContactFrm>, u"five_tone_contacts.htm", T::MenuContacts5Tone, {ID_PAGE_5TONE_CONTACTS, ID_PAGE_5TONE_CONTACTS_ALT},
     PAGE_PLACES("/6/7",
                 InConvTree(CT::kContacts, 76, T::Nav5ToneContacts),
                 InTrunkTree(TT::kContacts, 74, T::Nav5ToneContacts),
                 InMenu(MF::kConvContacts, 82, T::MenuContacts5Tone),
                 InMenu(MF::kTrunkContacts, 162, T::MenuContacts5Tone))},
    {"C5TDecodeDefineFrm", MakePage<C5TDecodeDefineFrm>, u"five_tone_decode.htm", T::Menu5ToneDecodeDefinition, {ID_PAGE_5TONE_DECODE, ID_PAGE_5TONE_DECODE_ALT},
     PAGE_PLACES("/6/3",
                 InConvTree(CT::kFiveTone, 67, T::NavDecodeDefinition),
                 InTrunkTree(TT::kFiveTone, 65, T::NavDecodeDefinition),
                 InMenu(MF::kConvFiveTone, 72, T::Menu5ToneDecodeDefinition),
                 InMenu(MF::kTrunkFiveTone, 152, T::Menu5ToneDecodeDefinition))},
    {"C5TEncodeSeqFrm", MakePage<C5TEncodeSeqFrm>, u"five_tone_sequences.htm", T::MenuEncodeSequence, {ID_PAGE_5TONE_ENCODE_SEQUENCE, ID_PAGE_5TONE_ENCODE_SEQUENCE_ALT},
     PAGE_PLACES("/6/1",
                 InConvTree(CT::kFiveTone, 65, T::NavEncodeSequence),
                 InTrunkTree(TT::kFiveTone, 63, T::NavEncodeSequence),
                 InMenu(MF::kConvFiveTone, 70, T::MenuEncodeSequence),
                 InMenu(MF::kTrunkFiveTone, 150, T::MenuEncodeSequence))},
    {"C5TEncodeTelFrm", MakePage<C5TEncodeTelFrm>, u"five_tone_telegrams.htm", T::MenuEncodeTelegram, {ID_PAGE_5TONE_ENCODE_TELEGRAM, ID_PAGE_5TONE_ENCODE_TELEGRAM_ALT},
     PAGE_PLACES("/6/2",
                 InConvTree(CT::kFiveTone, 66, T::NavEncodeTelegram),
                 InTrunkTree(TT::kFiveTone, 64, T::NavEncodeTelegram),
                 InMenu(MF::kConvFiveTone, 71, T::MenuEncodeTelegram),
                 InMenu(MF::kTrunkFiveTone, 151, T::MenuEncodeTelegram))},
    {"C5TStatusFrm", MakePage<C5TStatusFrm>, u"five_tone_status.htm", T::Menu5ToneStatus, {ID_PAGE_5TONE_STATUS, ID_PAGE_5TONE_STATUS_ALT},
     PAGE_PLACES("/6/9",
                 InConvTree(CT::kFiveTone, 70, T::Nav5ToneStatus),
                 InTrunkTree(TT::kFiveTone, 68, T::Nav5ToneStatus),
                 InMenu(MF::kConvFiveTone, 75, T::Menu5ToneStatus),
                 InMenu(MF::kTrunkFiveTone, 155, T::Menu5ToneStatus))},
    {"C5TSystemFrm", MakePage<C5TSystemFrm>, u"five_tone_systems.htm", T::Menu5ToneSystem, {ID_PAGE_5TONE_SYSTEMS, ID_PAGE_5TONE_SYSTEMS_ALT},
     PAGE_PLACES("/6/5",
                 InConvTree(CT::kFiveTone, 63, T::Nav5ToneSystem),
                 InTrunkTree(TT::kFiveTone, 61, T::Nav5ToneSystem),
                 InMenu(MF::kConvFiveTone, 68, T::Menu5ToneSystem),
                 InMenu(MF::kTrunkFiveTone, 148, T::Menu5ToneSystem))},
    {"CCallListFrm", MakePage<CCallListFrm>, u"call_list.htm", T::CallListCaption, {ID_PAGE_CALL_LIST}},
    {"CDtmfCallListFrm", MakePage<CDtmfCallListFrm>, u"dtmf_call_list.htm", T::MenuContactsDtmf, {ID_PAGE_DTMF_CALL_LIST, ID_PAGE_DTMF_CALL_LIST_ALT},
     PAGE_PLACES("/17/2",
                 InConvTree(CT::kContacts, 73, u"DTMF"),
                 InTrunkTree(TT::kContacts, 71, u"DTMF"),
                 InMenu(MF::kConvContacts, 79, T::MenuContactsDtmf),
                 InMenu(MF::kTrunkContacts, 159, T::MenuContactsDtmf))},
    {"CDtmfDecodeFrm", MakePage<CDtmfDecodeFrm>, u"dtmf_decode.htm", T::MenuDtmfDecode, {ID_PAGE_DTMF_DECODE, ID_PAGE_DTMF_DECODE_ALT},
     PAGE_PLACES("/17/3",
                 InConvTree(CT::kDtmf, 57, T::NavDtmfDecode),
                 InTrunkTree(TT::kDtmf, 55, T::NavDtmfDecode),
                 InMenu(MF::kConvDtmf, 59, T::MenuDtmfDecode),
                 InMenu(MF::kTrunkDtmf, 139, T::MenuDtmfDecode))},
    {"CDtmfSystemFrm", MakePage<CDtmfSystemFrm>, u"dtmf_systems.htm", T::MenuDtmfSystem, {ID_PAGE_DTMF_SYSTEMS, ID_PAGE_DTMF_SYSTEMS_ALT},
     PAGE_PLACES("/17/1",
                 InConvTree(CT::kDtmf, 56, T::NavDtmfSystem),
                 InTrunkTree(TT::kDtmf, 54, T::NavDtmfSystem),
                 InMenu(MF::kConvDtmf, 58, T::MenuDtmfSystem),
                 InMenu(MF::kTrunkDtmf, 138, T::MenuDtmfSystem))},
    {"CDtmfSystem5TFrm", MakePage<CDtmfSystem5TFrm>, u"dtmf_systems.htm", T::MenuDtmfSystem, {ID_PAGE_DTMF_SYSTEMS, ID_PAGE_DTMF_SYSTEMS_ALT}, PAGE_KEEPS("/17/1"), R::FiveToneRegion},
    {"CEmer5TFrm", MakePage<CEmer5TFrm>, u"emergency_five_tone.htm", T::Menu5ToneEmergency, {ID_PAGE_5TONE_EMERGENCY, ID_PAGE_5TONE_EMERGENCY_ALT},
     PAGE_PLACES("/9/2",
                 InConvTree(CT::kFiveTone, 69, T::Nav5ToneEmergency),
                 InTrunkTree(TT::kFiveTone, 67, T::Nav5ToneEmergency),
                 InMenu(MF::kConvFiveTone, 74, T::Menu5ToneEmergency),
                 InMenu(MF::kTrunkFiveTone, 154, T::Menu5ToneEmergency))},
    {"CEmerAnaFrm", MakePage<CEmerAnaFrm>, u"emergency_analog.htm", T::MenuAnalogEmergency, {ID_PAGE_ANALOG_EMERGENCY},
     PAGE_PLACES("/9/5",
                 InConvTree(CT::kSignallingSystems, 51, T::EdAnalogEmergency),
                 InTrunkTree(TT::kSignallingSystems, 49, T::EdAnalogEmergency),
                 InMenu(MF::kConvSignallingSystems, 56, T::MenuAnalogEmergency),
                 InMenu(MF::kTrunkSignallingSystems, 136, T::MenuAnalogEmergency))},
    {"CEmerDigitalFrm", MakePage<CEmerDigitalFrm>, u"emergency_digital.htm", T::MenuDigitalEmergency, {ID_PAGE_DIGITAL_EMERGENCY, ID_PAGE_DIGITAL_EMERGENCY_ALT},
     PAGE_PLACES("/9/1",
                 InConvTree(CT::kSignallingSystems, 50, T::NavDigitalEmergency),
                 InTrunkTree(TT::kSignallingSystems, 48, T::NavDigitalEmergency),
                 InMenu(MF::kConvSignallingSystems, 55, T::MenuDigitalEmergency),
                 InMenu(MF::kTrunkSignallingSystems, 135, T::MenuDigitalEmergency))},
    {"CEmerMDCFrm", MakePage<CEmerMDCFrm>, u"emergency_mdc1200.htm", T::MenuMdc1200Emergency, {ID_PAGE_MDC_EMERGENCY, ID_PAGE_MDC_EMERGENCY_ALT},
     PAGE_PLACES("/9/3",
                 InConvTree(CT::kMdc1200, 55, T::NavMdc1200Emergency),
                 InTrunkTree(TT::kMdc1200, 53, T::NavMdc1200Emergency),
                 InMenu(MF::kConvMdc1200, 63, T::MenuMdc1200Emergency),
                 InMenu(MF::kTrunkMdc1200, 143, T::MenuMdc1200Emergency))},
    {"CEmerOtherFrm", MakePage<CEmerOtherFrm>, u"emergency_other.htm", T::EmerOtherCaption, {ID_PAGE_OTHER_EMERGENCY}},
    {"CMdcContactFrm", MakePage<CMdcContactFrm>, u"mdc_contacts.htm", T::MenuContactsMdc1200, {ID_PAGE_MDC_CONTACTS, ID_PAGE_MDC_CONTACTS_ALT},
     PAGE_PLACES("/4/2",
                 InConvTree(CT::kContacts, 74, u"MDC1200", WHEN(!c.Caps().noKeypad)),
                 InTrunkTree(TT::kContacts, 72, u"MDC1200", WHEN(!c.Caps().noTrunkingMdc1200Contacts)),
                 InMenu(MF::kConvContacts, 80, T::MenuContactsMdc1200, WHEN(!c.Caps().noMdc1200ContactsEntry)),
                 InMenu(MF::kTrunkContacts, 160, T::MenuContactsMdc1200))},
    {"CMdcShortFrm", MakePage<CMdcShortFrm>, u"mdc_short_messages.htm", T::MenuMdcMessages, {ID_PAGE_MDC_SHORT_MESSAGES, ID_PAGE_MDC_SHORT_MESSAGES_ALT},
     PAGE_PLACES("/4/4",
                 InConvTree(CT::kMessages, 44, T::NavMdcMessages),
                 InTrunkTree(TT::kMessages, 43, T::NavMdcMessages),
                 InMenu(MF::kConvMessages, 44, T::MenuMdcMessages),
                 InMenu(MF::kTrunkMessages, 126, T::MenuMdcMessages))},
    {"CMdcStatusFrm", MakePage<CMdcStatusFrm>, u"mdc_status.htm", T::MenuMdcStatusMessages, {ID_PAGE_MDC_STATUS_MESSAGES, ID_PAGE_MDC_STATUS_MESSAGES_ALT},
     PAGE_PLACES("/4/6",
                 InConvTree(CT::kMessages, 45, T::NavMdcStatusMessages),
                 InTrunkTree(TT::kMessages, 44, T::NavMdcStatusMessages),
                 InMenu(MF::kConvMessages, 45, T::MenuMdcStatusMessages),
                 InMenu(MF::kTrunkMessages, 127, T::MenuMdcStatusMessages))},
    {"CMdcSystemFrm", MakePage<CMdcSystemFrm>, u"mdc_systems.htm", T::MenuMdc1200System, {ID_PAGE_MDC_SYSTEMS, ID_PAGE_MDC_SYSTEMS_ALT},
     PAGE_PLACES("/4/1",
                 InConvTree(CT::kMdc1200, 54, T::NavMdc1200System),
                 InTrunkTree(TT::kMdc1200, 52, T::NavMdc1200System),
                 InMenu(MF::kConvMdc1200, 62, T::MenuMdc1200System),
                 InMenu(MF::kTrunkMdc1200, 142, T::MenuMdc1200System))},
    {"CPersonalFrm", MakePage<CPersonalFrm>, u"personalities.htm", T::MenuPersonalityTemplates, {ID_PAGE_PERSONALITIES, ID_PAGE_DTMF_PERSONALITIES, ID_PAGE_5TONE_PERSONALITIES},
     PAGE_PLACES("/7",
                 InConvTree(CT::kRoot, 12, T::NavPersonalityTemplates, WHEN(!c.PersonalityInSignalling())).Icon(u"pic/grey_folder.ico"),
                 InConvTree(CT::kDtmf, 58, T::EdPersonalityMdc, WHEN(c.PersonalityInSignalling())),
                 InConvTree(CT::kFiveTone, 71, T::EdPersonality5Tone, WHEN(c.PersonalityInSignalling())),
                 InTrunkTree(TT::kConventionalSettings, 11, T::NavPersonalityTemplates, WHEN(!c.PersonalityInSignalling())),
                 InTrunkTree(TT::kDtmf, 56, T::EdPersonalityMdc, WHEN(c.PersonalityInSignalling())),
                 InTrunkTree(TT::kFiveTone, 69, T::EdPersonality5Tone, WHEN(c.PersonalityInSignalling())),
                 InMenu(MF::kConvDtmf, 60, T::MenuDtmfParameters, WHEN(c.PersonalityInSignalling())).Command(1),
                 InMenu(MF::kConvFiveTone, 76, T::Menu5ToneParameters, WHEN(c.PersonalityInSignalling())).Command(2),
                 InMenu(MF::kConvEdit, 87, T::MenuPersonalityTemplates, WHEN(!c.PersonalityInSignalling())),
                 InMenu(MF::kTrunkDtmf, 140, T::MenuDtmfParameters, WHEN(!c.Tier3() && c.PersonalityInSignalling())).Command(1),
                 InMenu(MF::kTrunkFiveTone, 156, T::Menu5ToneParameters, WHEN(!c.Tier3() && c.PersonalityInSignalling())).Command(2),
                 InMenu(MF::kTrunkConventionalSettings, 167, T::MenuPersonalityTemplates, WHEN(c.Tier3() || !c.PersonalityInSignalling())))},
    {"CSignal2TFrm", MakePage<CSignal2TFrm>, u"signalling.htm#analog", T::MenuSignalAnalog, {ID_PAGE_SIGNAL_ANALOG},
     PAGE_PLACES("/3/2",
                 InConvTree(CT::kSignalling, 23, T::NavAnalog),
                 InTrunkTree(TT::kSignalling, 21, T::NavAnalog),
                 InMenu(MF::kConvSignalling, 20, T::MenuSignalAnalog),
                 InMenu(MF::kTrunkSignalling, 99, T::MenuSignalAnalog))},
    {"CSignal5TFrm", MakePage<CSignal5TFrm>, u"signalling.htm#five_tone", T::MenuSignal5Tone, {ID_PAGE_SIGNAL_5TONE},
     PAGE_PLACES("/3/3",
                 InConvTree(CT::kSignalling, 22, T::Nav5Tone),
                 InTrunkTree(TT::kSignalling, 20, T::Nav5Tone),
                 InMenu(MF::kConvSignalling, 21, T::MenuSignal5Tone),
                 InMenu(MF::kTrunkSignalling, 100, T::MenuSignal5Tone))},
    {"CSignalDigitalFrm", MakePage<CSignalDigitalFrm>, u"signalling.htm#digital", T::MenuSignalDigital, {ID_PAGE_SIGNAL_DIGITAL},
     PAGE_PLACES("/3/1",
                 InConvTree(CT::kSignalling, 21, T::NavDigital),
                 InTrunkTree(TT::kSignalling, 19, T::NavDigital),
                 InMenu(MF::kConvSignalling, 19, T::MenuSignalDigital),
                 InMenu(MF::kTrunkSignalling, 98, T::MenuSignalDigital))},
    {"CUserDefSys5TFrm", MakePage<CUserDefSys5TFrm>, u"five_tone_user_systems.htm", T::MenuUserDefinedSystem, {ID_PAGE_5TONE_USER_SYSTEMS},
     PAGE_PLACES("/6/6",
                 InConvTree(CT::kFiveTone, 64, T::NavUserDefinedSystem),
                 InTrunkTree(TT::kFiveTone, 62, T::NavUserDefinedSystem),
                 InMenu(MF::kConvFiveTone, 69, T::MenuUserDefinedSystem),
                 InMenu(MF::kTrunkFiveTone, 149, T::MenuUserDefinedSystem))},
};

// The radio menu, alert, accessory and telemetry pages.
const PAGE_DESCRIPTOR kMenuPages[] = {
    {"CAccessoriesFrm", MakePage<CAccessoriesFrm>, u"accessories.htm", T::MenuAccessories, {ID_PAGE_ACCESSORIES, ID_PAGE_ACCESSORIES_ALT},
     PAGE_PLACES("/2/3",
                 InConvTree(CT::kGeneralSettings, 38, T::NavAccessories),
                 InTrunkTree(TT::kGeneralSettings, 38, T::NavAccessories),
                 InMenu(MF::kConvGeneralSettings, 36, T::MenuAccessories),
                 InMenu(MF::kTrunkGeneralSettings, 118, T::MenuAccessories, WHEN(!c.Tier3())))},
    {"CAlertSetUpFrm", MakePage<CAlertSetUpFrm>, u"alert_tones.htm", T::MenuAlertTones, {ID_PAGE_ALERT_TONES, ID_PAGE_ALERT_TONES_ALT},
     PAGE_PLACES("/2/2",
                 InConvTree(CT::kGeneralSettings, 25, T::NavAlertTones),
                 InTrunkTree(TT::kGeneralSettings, 23, T::NavAlertTones),
                 InMenu(MF::kConvGeneralSettings, 23, T::MenuAlertTones),
                 InMenu(MF::kTrunkGeneralSettings, 103, T::MenuAlertTones))},
    {"CManDownFrm", MakeFormPage<CFormPage, kManDownFrm>, u"man_down.htm", T::MenuManDown, {ID_PAGE_MAN_DOWN},
     PAGE_PLACES_IF("/9/4", c.Conventional() ? (!c.Mobile() && !c.Caps().railway) : (c.Tier3() || !c.Mobile()),
                    InConvTree(CT::kRoot, 7, T::NavManDown).Icon(u"pic/grey_man_down.ico"),
                    InTrunkTree(TT::kGeneralSettings, 34, T::NavManDown, WHEN(!c.Mobile())),
                    InMenu(MF::kConvEdit, 52, T::MenuManDown),
                    InMenu(MF::kTrunkGeneralSettings, 114, T::MenuManDown, WHEN(c.Tier3() || !c.OtherTrunkModel())))},
    {"CMenuFrm", MakePage<CMenuFrm>, u"radio_menu.htm", T::MenuMenu, {ID_PAGE_RADIO_MENU, ID_PAGE_RADIO_MENU_ALT},
     PAGE_PLACES_IF("/2/5", c.Conventional() ? (!c.Caps().noKeypad && !c.PdtTerminal()) : (c.Tier3() || !c.Caps().minimalDisplay),
                    InConvTree(CT::kRoot, 3, T::NavMenu).Icon(u"pic/grey_menu.ico"),
                    InTrunkTree(TT::kGeneralSettings, 18, T::NavMenu, WHEN(!c.Caps().minimalDisplay)),
                    InMenu(MF::kConvEdit, 40, T::MenuMenu),
                    InMenu(MF::kTrunkGeneralSettings, 101, T::MenuMenu))},
    {"CMenuObrFrm", MakePage<CMenuObrFrm>, u"radio_menu.htm", T::MenuMenu, {ID_PAGE_RADIO_MENU, ID_PAGE_RADIO_MENU_ALT}, PAGE_KEEPS("/2/5"), R::ObrMenuModel},
    {"CTelemtryFrm", MakePage<CTelemtryFrm>, u"telemetry.htm", T::MenuTelemetry, {ID_PAGE_TELEMETRY},
     PAGE_PLACES_IF("/8/10", c.Conventional() && c.Mobile() && c.telemetry,
                    InConvTree(CT::kRoot, 19, T::NavTelemetry).Icon(u"pic/grey_folder.ico"),
                    InMenu(MF::kConvEdit, 92, T::MenuTelemetry),
                    InMenu(MF::kTrunkConventionalSettings, 172, T::MenuTelemetry))},
    {"CUserDefinedAlertFrm", MakePage<CUserDefinedAlertFrm>, u"user_alerts.htm", T::UserAlertCaption, {ID_PAGE_USER_DEFINED_ALERTS}},
};

// The repeater pages, under the class names the repeater device tree opens.
const PAGE_DESCRIPTOR kRepeaterPages[] = {
    {"CRepeaterChnInfo", MakePage<CRepeaterChnInfo>, u"repeater_channel_list.htm", 0},
    {"CChnFrq", MakePage<CChnFrq>, u"repeater_channel_list.htm", 0},
    {"CFanCtrl", MakePage<CFanCtrl>, u"repeater_fan.htm", 0},
    {"CCommonSet", MakePage<CCommonSet>, u"repeater_common.htm", 0},
    {"CRepeaterInfo", MakePage<CRepeaterInfo>, u"repeater_info.htm", 0},
    {"CNetSet", MakePage<CNetSet>, u"repeater_network.htm", 0},
    {"CAccySetting", MakePage<CAccySetting>, u"repeater_accessory.htm", 0},
    {"CDialPlan", MakePage<CDialPlan>, u"repeater_dial_plan.htm", 0},
    {"CRepeaterToneFrm", MakePage<CRepeaterToneFrm>, u"repeater_tone_groups.htm", 0},
    {"CRepeaterEncryptFrm", MakePage<CRepeaterEncryptFrm>, u"repeater_encryption.htm", 0},
};

// General settings, key pages, monitor channel, embedded messages.
const PAGE_DESCRIPTOR kGeneralPages[] = {
    {"CEmbedMsgFrm", MakeFormPage<CFormPage, kEmbedMsgFrm>, u"embedded_messages.htm", T::MenuEmbeddedMessages, {ID_PAGE_EMBEDDED_MESSAGES},
     PAGE_PLACES(nullptr,
                 InMenu(MF::kConvEdit, 53, T::MenuEmbeddedMessages),
                 InMenu(MF::kTrunkConventionalSettings, 133, T::MenuEmbeddedMessages))},
    {"CGenAudioFrm", MakePage<CGenAudioFrm>, u"audio.htm", T::MenuAudio, {ID_PAGE_GEN_AUDIO},
     PAGE_PLACES("/2/1",
                 InConvTree(CT::kGeneralSettings, 24, T::NavAudio),
                 InTrunkTree(TT::kGeneralSettings, 22, T::NavAudio),
                 InMenu(MF::kConvGeneralSettings, 22, T::MenuAudio),
                 InMenu(MF::kTrunkGeneralSettings, 102, T::MenuAudio))},
    {"CGenChanFrm", MakePage<CGenChanFrm>, u"zone_channel.htm", T::MenuChannel, {ID_PAGE_GEN_CHANNEL},
     PAGE_PLACES_IF("/2/1", c.Conventional() ? (c.Mobile() || c.Caps().conventionalChannelPage) : (c.Tier3() || !(c.PersonalityInSignalling() || c.PdtTerminal())),
                    InConvTree(CT::kGeneralSettings, 34, T::NavChannel),
                    InTrunkTree(TT::kGeneralSettings, 32, T::NavChannel, WHEN(!(c.PersonalityInSignalling() || c.PdtTerminal()))),
                    InMenu(MF::kConvGeneralSettings, 32, T::MenuChannel),
                    InMenu(MF::kTrunkGeneralSettings, 112, T::MenuChannel))},
    {"CGenKeyLockFrm", MakePage<CGenKeyLockFrm>, u"key_lock.htm", T::MenuKeypadLock, {ID_PAGE_GEN_KEY_LOCK},
     PAGE_PLACES("/2/1",
                 InConvTree(CT::kGeneralSettings, 32, T::NavKeypadLock, WHEN(!c.Mobile() && !c.Caps().noKeypad)),
                 InTrunkTree(TT::kGeneralSettings, 30, T::NavKeypadLock, WHEN(c.Caps().trunkingKeypadLockPage)),
                 InMenu(MF::kConvGeneralSettings, 30, T::MenuKeypadLock, WHEN(!c.Mobile() && !c.Caps().noKeypad)),
                 InMenu(MF::kTrunkGeneralSettings, 110, T::MenuKeypadLock, WHEN(c.Tier3() || (!c.Caps().noTrunkingDisplayPage && !c.OtherTrunkModel()))))},
    {"CGenLanguageFrm", MakePage<CGenLanguageFrm>, u"radio_language.htm", T::MenuLanguage, {ID_PAGE_GEN_LANGUAGE},
     PAGE_PLACES_IF("/2/1", c.Tier3() || !c.Caps().minimalDisplay,
                    InConvTree(CT::kGeneralSettings, 29, T::NavLanguage),
                    InTrunkTree(TT::kGeneralSettings, 27, T::NavLanguage, WHEN(!c.Caps().minimalDisplay)),
                    InMenu(MF::kConvGeneralSettings, 27, T::MenuLanguage),
                    InMenu(MF::kTrunkGeneralSettings, 107, T::MenuLanguage))},
    {"CGenLcdFrm", MakePage<CGenLcdFrm>, u"display.htm", T::MenuDisplay, {ID_PAGE_GEN_DISPLAY},
     PAGE_PLACES_IF("/2/1", c.Conventional() ? !c.Caps().noKeypad : (c.Tier3() || !c.Caps().noTrunkingDisplayPage),
                    InConvTree(CT::kGeneralSettings, 27, T::NavDisplay),
                    InTrunkTree(TT::kGeneralSettings, 25, T::NavDisplay, WHEN(!c.Caps().noTrunkingDisplayPage)),
                    InMenu(MF::kConvGeneralSettings, 25, T::MenuDisplay),
                    InMenu(MF::kTrunkGeneralSettings, 105, T::MenuDisplay))},
    {"CGenLoneWorkFrm", MakePage<CGenLoneWorkFrm>, u"lone_worker.htm", T::MenuLoneWorker, {ID_PAGE_GEN_LONE_WORKER},
     PAGE_PLACES("/2/1",
                 InConvTree(CT::kGeneralSettings, 35, T::NavLoneWorker),
                 InTrunkTree(TT::kGeneralSettings, 33, T::NavLoneWorker),
                 InMenu(MF::kConvGeneralSettings, 33, T::MenuLoneWorker),
                 InMenu(MF::kTrunkGeneralSettings, 113, T::MenuLoneWorker))},
    {"CGenMicFrm", MakeFormPage<CGeneralPage, kGenMicFrm>, u"microphone.htm", T::MenuMicGain, {ID_PAGE_GEN_MIC_GAIN},
     PAGE_PLACES("/2/1",
                 InConvTree(CT::kGeneralSettings, 30, T::NavMicGain),
                 InTrunkTree(TT::kGeneralSettings, 28, T::NavMicGain),
                 InMenu(MF::kConvGeneralSettings, 28, T::MenuMicGain),
                 InMenu(MF::kTrunkGeneralSettings, 108, T::MenuMicGain))},
    {"CGenMiscellaneousFrm", MakePage<CGenMiscellaneousFrm>, u"miscellaneous.htm", T::MenuMiscellaneous, {ID_PAGE_GEN_MISCELLANEOUS},
     PAGE_PLACES_IF("/2/1", c.Tier3() || !c.PdtTerminal(),
                    InConvTree(CT::kGeneralSettings, 40, T::NavMiscellaneous),
                    InTrunkTree(TT::kGeneralSettings, 39, T::NavMiscellaneous, WHEN(!c.PdtTerminal())),
                    InMenu(MF::kConvGeneralSettings, 38, T::MenuMiscellaneous),
                    InMenu(MF::kTrunkGeneralSettings, 120, T::MenuMiscellaneous))},
    {"CGenPasswordFrm", MakePage<CGenPasswordFrm>, u"passwords.htm", T::MenuPassword, {ID_PAGE_GEN_PASSWORD},
     PAGE_PLACES_IF("/2/1", c.Tier3() || !c.PdtTerminal(),
                    InConvTree(CT::kGeneralSettings, 37, T::PasLabel),
                    InTrunkTree(TT::kGeneralSettings, 37, T::PasLabel, WHEN(!c.PdtTerminal())),
                    InMenu(MF::kConvGeneralSettings, 35, T::MenuPassword),
                    InMenu(MF::kTrunkGeneralSettings, 117, T::MenuPassword))},
    {"CGenSaveFrm", MakePage<CGenSaveFrm>, u"power_save.htm", T::MenuBatterySave, {ID_PAGE_GEN_BATTERY_SAVE},
     PAGE_PLACES_IF("/2/1", c.Tier3() || !c.Mobile(),
                    InConvTree(CT::kGeneralSettings, 33, T::NavBatterySave),
                    InTrunkTree(TT::kGeneralSettings, 31, T::NavBatterySave, WHEN(!c.Mobile())),
                    InMenu(MF::kConvGeneralSettings, 31, T::MenuBatterySave),
                    InMenu(MF::kTrunkGeneralSettings, 111, T::MenuBatterySave, WHEN(c.Tier3() || !c.OtherTrunkModel())))},
    {"CGenTemperatureProtectionFrm", MakeFormPage<CGeneralPage, kGenTemperatureProtectionFrm>, u"temperature_protection.htm", T::MenuTemperatureProtection, {ID_PAGE_GEN_TEMPERATURE_PROTECTION},
     PAGE_PLACES_IF("/2/1", c.temperatureProtect,
                    InConvTree(CT::kGeneralSettings, 39, T::NavTemperatureProtection),
                    InTrunkTree(TT::kGeneralSettings, 36, T::NavTemperatureProtection),
                    InMenu(MF::kConvGeneralSettings, 37, T::MenuTemperatureProtection),
                    InMenu(MF::kTrunkGeneralSettings, 116, T::MenuTemperatureProtection))},
    {"CGenTimeFrm", MakePage<CGenTimeFrm>, u"time.htm", T::MenuTime, {ID_PAGE_GEN_TIME},
     PAGE_PLACES_IF("/2/1", c.Conventional() ? (!c.Caps().noKeypad && !c.PdtTerminal()) : (c.Tier3() || !c.Caps().noTrunkingTimePage),
                    InConvTree(CT::kGeneralSettings, 28, T::NavTime),
                    InTrunkTree(TT::kGeneralSettings, 26, T::NavTime, WHEN(!c.Caps().noTrunkingTimePage)),
                    InMenu(MF::kConvGeneralSettings, 26, T::MenuTime),
                    InMenu(MF::kTrunkGeneralSettings, 106, T::MenuTime))},
    {"CGenVibrateFrm", MakePage<CGenVibrateFrm>, u"vibrate.htm", T::MenuVibration, {ID_PAGE_GEN_VIBRATION},
     PAGE_PLACES_IF("/2/1", c.Tier3() || (!c.Mobile() && !c.PdtTerminal()),
                    InConvTree(CT::kGeneralSettings, 26, T::NavVibration),
                    InTrunkTree(TT::kGeneralSettings, 24, T::NavVibration, WHEN(!c.Mobile() && !c.PdtTerminal())),
                    InMenu(MF::kConvGeneralSettings, 24, T::MenuVibration),
                    InMenu(MF::kTrunkGeneralSettings, 104, T::MenuVibration, WHEN(c.Tier3() || !c.OtherTrunkModel())))},
    {"CGenVoxFrm", MakePage<CGenVoxFrm>, u"vox.htm", T::MenuVox, {ID_PAGE_GEN_VOX},
     PAGE_PLACES_IF("/2/1", c.Tier3() || (!c.Mobile() && !c.PdtTerminal()),
                    InConvTree(CT::kGeneralSettings, 31, u"VOX"),
                    InTrunkTree(TT::kGeneralSettings, 29, u"VOX", WHEN(!c.Mobile() && !c.PdtTerminal())),
                    InMenu(MF::kConvGeneralSettings, 29, T::MenuVox),
                    InMenu(MF::kTrunkGeneralSettings, 109, T::MenuVox, WHEN(c.Tier3() || !c.OtherTrunkModel())))},
    {"CGpsFrm", MakePage<CGpsFrm>, u"gps.htm", T::MenuPositioning, {ID_PAGE_POSITIONING},
     PAGE_PLACES("/2/1",
                 InConvTree(CT::kRoot, 6, T::NavPositioning).Icon(u"pic/grey_gps.ico"),
                 InTrunkTree(TT::kConventionalSettings, 6, T::NavPositioning),
                 InMenu(MF::kConvEdit, 51, T::MenuPositioning),
                 InMenu(MF::kTrunkConventionalSettings, 132, T::MenuPositioning))},
    {"CIPConfigFrm", MakeFormPage<CGeneralPage, kIPConfigFrm>, u"ip_configuration.htm", T::MenuIpConfiguration, {ID_PAGE_IP_CONFIGURATION},
     PAGE_PLACES_IF("/2/1/21", c.ipConfig,
                    InConvTree(CT::kGeneralSettings, 41, T::NavIpConfiguration),
                    InTrunkTree(TT::kGeneralSettings, 40, T::NavIpConfiguration),
                    InMenu(MF::kConvGeneralSettings, 39, T::MenuIpConfiguration),
                    InMenu(MF::kTrunkGeneralSettings, 121, T::MenuIpConfiguration))},
    {"CKeySetButtonFrm", MakePage<CKeySetButtonFrm>, u"keys.htm", T::MenuKeys, {ID_PAGE_KEYS},
     PAGE_PLACES("/2/4",
                 InConvTree(CT::kKeySettings, 47, T::NavKeys),
                 InTrunkTree(TT::kKeySettings, 45, T::NavKeys),
                 InMenu(MF::kConvKeySettings, 48, T::MenuKeys),
                 InMenu(MF::kTrunkKeySettings, 129, T::MenuKeys))},
    {"CKeySetButtonMobileFrm", MakePage<CKeySetButtonMobileFrm>, u"keys.htm", T::MenuKeys, {ID_PAGE_KEYS}, PAGE_KEEPS("/2/4"), R::MobileKeyModel},
    {"CKeySetCallKeyFrm", MakePage<CKeySetCallKeyFrm>, u"call_keys.htm", T::MenuCallKeys, {ID_PAGE_CALL_KEYS},
     PAGE_PLACES("/2/4",
                 InConvTree(CT::kKeySettings, 48, T::NavCallKeys, WHEN(!c.Caps().railway)),
                 InTrunkTree(TT::kKeySettings, 46, T::NavCallKeys),
                 InMenu(MF::kConvKeySettings, 49, T::MenuCallKeys, WHEN(!c.Caps().railway)),
                 InMenu(MF::kTrunkKeySettings, 130, T::MenuCallKeys))},
    {"CKeySetShortCutFrm", MakePage<CKeySetShortCutFrm>, u"shortcut_keys.htm", T::MenuOneTouchOperation, {ID_PAGE_ONE_TOUCH_OPERATION},
     PAGE_PLACES("/2/4",
                 InConvTree(CT::kKeySettings, 49, T::NavOneTouchOperation, WHEN(!c.Caps().noKeypad)),
                 InTrunkTree(TT::kKeySettings, 47, T::NavOneTouchOperation, WHEN(c.Caps().trunkingOneTouchPage)),
                 InMenu(MF::kConvKeySettings, 50, T::MenuOneTouchOperation, WHEN(!c.Caps().noKeypad)),
                 InMenu(MF::kTrunkKeySettings, 131, T::MenuOneTouchOperation, WHEN(!c.Tier3() && !c.Caps().noTrunkingOneTouchEntry)),
                 InMenu(MF::kPdtBasic, 180, T::MenuOneTouchCall, WHEN(!c.Caps().minimalDisplay)))},
    {"CMonitorChannelFrm", MakeFormPage<CFormPage, kMonitorChannelFrm>, u"monitor_channel.htm", T::MenuMonitorChannel, {ID_PAGE_MONITOR_CHANNEL},
     PAGE_PLACES_IF("/2/1/19", c.Conventional() ? !c.Caps().noMonitorChannelPage : !c.Caps().noTrunkingMonitorChannelPage,
                    InConvTree(CT::kGeneralSettings, 36, T::NavMonitorChannel),
                    InTrunkTree(TT::kGeneralSettings, 35, T::NavMonitorChannel),
                    InMenu(MF::kConvGeneralSettings, 34, T::MenuMonitorChannel),
                    InMenu(MF::kTrunkGeneralSettings, 115, T::MenuMonitorChannel, WHEN(!c.Tier3())))},
};

// The DMR contacts, their PDT-numbered variant and the group lists.
const PAGE_DESCRIPTOR kContactPages[] = {
    {"CDigitalContactFrm", MakePage<CDigitalContactFrm>, u"contacts.htm", T::MenuContactsDigital, {ID_PAGE_DIGITAL_CONTACTS},
     PAGE_PLACES("/8/1",
                 InConvTree(CT::kContacts, 72, T::NavDigital),
                 InTrunkTree(TT::kContacts, 70, T::NavDigital),
                 InMenu(MF::kConvContacts, 78, T::MenuContactsDigital),
                 InMenu(MF::kTrunkContacts, 158, T::MenuContactsDigital))},
    {"CDigitalPdtContactFrm", MakePage<CDigitalPdtContactFrm>, u"contacts_pdt.htm", T::MenuContactsDigital, {ID_PAGE_DIGITAL_CONTACTS}, PAGE_KEEPS("/8/1"), R::PdtProtocol},
    {"CDigitalRxGroupListFrm", MakePage<CDigitalRxGroupListFrm>, u"group_lists.htm", T::MenuRxGroupLists, {ID_PAGE_RX_GROUP_LISTS, ID_PAGE_PDT_GROUPS, ID_PAGE_MPT_GROUPS},
     PAGE_PLACES("/8/5",
                 InConvTree(CT::kRoot, 10, T::NavRxGroupLists).Icon(u"pic/grey_folder.ico"),
                 InTrunkTree(TT::kConventionalSettings, 9, T::NavRxGroupLists),
                 InTrunkTree(TT::kTrunkContacts, 102, T::NavGroups).Command(1),
                 InTrunkTree(TT::kMptTrunking, 117, T::NavMptGroups).Command(2),
                 InMenu(MF::kConvEdit, 83, T::MenuRxGroupLists),
                 InMenu(MF::kTrunkConventionalSettings, 163, T::MenuRxGroupLists),
                 InMenu(MF::kPdtTrunkContacts, 205, T::MenuGroups).Command(1),
                 InMenu(MF::kDigitalTrunkContacts, 240, T::MenuGroups).Command(1),
                 InMenu(MF::kMptTrunking, 256, T::MenuMptGroups).Command(2)), R::None, {L::RxGroupPageMode, {0, 1, 2}}},
};

// The PDT / DMR Tier III and MPT1327 trunking pages.
const PAGE_DESCRIPTOR kPdtPages[] = {
    {"CMpt1343SchemeFrm", MakePage<CMpt1343SchemeFrm>, u"mpt_1343_scheme.htm", T::Menu1343DialScheme, {ID_PAGE_MPT_1343_SCHEME},
     PAGE_PLACES("/21",
                 InTrunkTree(TT::kMptTrunking, 114, T::Nav1343DialScheme),
                 InMenu(MF::kMptTrunking, 253, T::Menu1343DialScheme))},
    {"CMptBaseKeyFrm", MakePage<CMptBaseKeyFrm>, u"mpt_keys.htm", T::MenuTrunkKeys, {ID_PAGE_MPT_KEYS},
     PAGE_PLACES("/21",
                 InTrunkTree(TT::kMptTrunking, 109, T::NavKeys),
                 InMenu(MF::kMptTrunking, 249, T::MenuTrunkKeys))},
    {"CMptContactFrm", MakePage<CMptContactFrm>, u"mpt_contacts.htm", T::MenuTrunkContacts, {ID_PAGE_MPT_CONTACTS},
     PAGE_PLACES("/21",
                 InTrunkTree(TT::kMptTrunking, 111, T::NavMptContacts),
                 InMenu(MF::kMptTrunking, 250, T::MenuTrunkContacts))},
    {"CMptCtrlChanFrm", MakePage<CMptCtrlChanFrm>, u"mpt_control_channels.htm", T::MenuControlChannels, {ID_PAGE_MPT_CONTROL_CHANNELS},
     PAGE_PLACES("/21",
                 InTrunkTree(TT::kMptTrunking, 106, T::NavControlChannels),
                 InMenu(MF::kMptTrunking, 245, T::MenuControlChannels))},
    {"CMptHuntFlexChFrm", MakePage<CMptHuntFlexChFrm>, u"mpt_flexible_channels.htm", T::MenuFlexibleChannels, {ID_PAGE_MPT_FLEXIBLE_CHANNELS},
     PAGE_PLACES_IF("/21", c.Tier3(),
                    InTrunkTree(TT::kMptTrunking, 116, T::NavFlexibleChannels),
                    InMenu(MF::kMptTrunking, 255, T::MenuFlexibleChannels))},
    {"CMptHuntFrm", MakePage<CMptHuntFrm>, u"mpt_hunt.htm", T::MenuScan, {ID_PAGE_MPT_HUNT},
     PAGE_PLACES("/21",
                 InTrunkTree(TT::kMptTrunking, 115, T::NavMptScan),
                 InMenu(MF::kMptTrunking, 254, T::MenuScan))},
    {"CMptMulBaseStation", MakePage<CMptMulBaseStation>, u"mpt_networks.htm", T::MenuMultiParameterSelection, {ID_PAGE_MPT_NETWORKS},
     PAGE_PLACES("/2/7",
                 InTrunkTree(TT::kMptTrunking, 119, T::NavMultiParameterSelection),
                 InMenu(MF::kMptTrunking, 258, T::MenuMultiParameterSelection))},
    {"CMptOtherFrm", MakePage<CMptOtherFrm>, u"mpt_personality.htm", T::MenuPersonalisation, {ID_PAGE_MPT_PERSONALISATION},
     PAGE_PLACES("/21",
                 InTrunkTree(TT::kMptTrunking, 110, T::NavPersonalisation),
                 InMenu(MF::kMptTrunking, 248, T::MenuPersonalisation))},
    {"CMptSetCounterFrm", MakeFormPage<CFormPage, kMptSetCounterFrm>, u"mpt_counters.htm", T::MenuCounters, {ID_PAGE_MPT_COUNTERS},
     PAGE_PLACES("/21",
                 InTrunkTree(TT::kMptTrunking, 108, T::NavCounters),
                 InMenu(MF::kMptTrunking, 247, T::MenuCounters))},
    {"CMptSetTimerFrm", MakeFormPage<CFormPage, kMptSetTimerFrm>, u"mpt_timers.htm", T::MenuTimers, {ID_PAGE_MPT_TIMERS},
     PAGE_PLACES("/21",
                 InTrunkTree(TT::kMptTrunking, 107, T::NavTimers),
                 InMenu(MF::kMptTrunking, 246, T::MenuTimers))},
    {"CMptStatusMsgFrm", MakePage<CMptStatusMsgFrm>, u"mpt_status_messages.htm", T::MenuMptStatusMessages, {ID_PAGE_MPT_STATUS_MESSAGES},
     PAGE_PLACES_IF("/21", c.Tier3() || !c.Caps().minimalDisplay,
                    InTrunkTree(TT::kMptTrunking, 112, T::NavMptStatusMessages, WHEN(!c.Caps().minimalDisplay)),
                    InMenu(MF::kMptTrunking, 251, T::MenuMptStatusMessages))},
    {"CMptZepSchemeFrm", MakePage<CMptZepSchemeFrm>, u"mpt_dial_scheme.htm", T::MenuZepDialScheme, {ID_PAGE_MPT_DIAL_SCHEME},
     PAGE_PLACES("/21",
                 InTrunkTree(TT::kMptTrunking, 113, T::NavZepDialScheme),
                 InMenu(MF::kMptTrunking, 252, T::MenuZepDialScheme))},
    {"CPdt1343SchemeFrm", MakePage<CPdt1343SchemeFrm>, u"pdt_1343_scheme.htm", T::MenuMpt1343, {ID_PAGE_PDT_1343_SCHEME},
     PAGE_PLACES("/20/4/2",
                 InTrunkTree(TT::kDial, 99, u"MPT 1343"),
                 InMenu(MF::kPdtDialScheme, 200, T::MenuMpt1343),
                 InMenu(MF::kDigitalDialScheme, 236, T::MenuMpt1343))},
    {"CPdtBaseAttachmentsFrm", MakePage<CPdtBaseAttachmentsFrm>, u"pdt_accessories.htm", T::MenuTrunkAccessories, {ID_PAGE_TRUNK_ACCESSORIES},
     PAGE_PLACES(nullptr,
                 InMenu(MF::kPdtBasic, 177, T::MenuTrunkAccessories),
                 InMenu(MF::kDigitalBasic, 212, T::MenuTrunkAccessories))},
    {"CPdtBaseGpsFrm", MakePage<CPdtBaseGpsFrm>, u"trunk_positioning.htm", T::MenuTrunkPositioning, {ID_PAGE_TRUNK_POSITIONING},
     PAGE_PLACES("/20/1",
                 InTrunkTree(TT::kBasicSettings, 85, T::NavPositioning),
                 InMenu(MF::kPdtBasic, 178, T::MenuTrunkPositioning),
                 InMenu(MF::kDigitalBasic, 213, T::MenuTrunkPositioning))},
    {"CPdtBaseKeyFrm", MakePage<CPdtBaseKeyFrm>, u"trunk_keys.htm", T::MenuTrunkKeys, {ID_PAGE_TRUNK_KEYS},
     PAGE_PLACES("/20/1",
                 InTrunkTree(TT::kBasicSettings, 88, T::NavTrunkKeys, WHEN(!c.PdtTerminal())),
                 InMenu(MF::kPdtBasic, 182, T::MenuTrunkKeys, WHEN(!c.PdtTerminal())),
                 InMenu(MF::kDigitalBasic, 217, T::MenuTrunkKeys))},
    {"CPdtBaseMobileKeyFrm", MakePage<CPdtBaseMobileKeyFrm>, u"trunk_keys.htm", T::MenuTrunkKeys, {ID_PAGE_TRUNK_KEYS}, PAGE_KEEPS("/20/1"), R::MobileKeyModel},
    {"CPdtBaseMenuFrm", MakeFormPage<CFormPage, kPdtBaseMenuFrm>, u"pdt_radio_menu.htm", T::MenuTrunkMenu, {ID_PAGE_TRUNK_MENU},
     PAGE_PLACES(nullptr,
                 InMenu(MF::kPdtBasic, 181, T::MenuTrunkMenu),
                 InMenu(MF::kDigitalBasic, 216, T::MenuTrunkMenu))},
    {"CPdtBaseOneKeyCallFrm", MakePage<CPdtBaseOneKeyCallFrm>, u"pdt_call_keys.htm", T::MenuTrunkCallKey, {ID_PAGE_TRUNK_CALL_KEYS},
     PAGE_PLACES("/20/1",
                 InTrunkTree(TT::kBasicSettings, 86, T::NavCallKey, WHEN(!c.PdtTerminal())),
                 InMenu(MF::kPdtBasic, 179, T::MenuTrunkCallKey, WHEN(!c.PdtTerminal())),
                 InMenu(MF::kDigitalBasic, 214, T::MenuTrunkCallKey))},
    {"CPdtBaseSafeFrm", MakePage<CPdtBaseSafeFrm>, u"trunk_security.htm", T::MenuSecurity, {ID_PAGE_TRUNK_SECURITY},
     PAGE_PLACES("/20/1",
                 InTrunkTree(TT::kBasicSettings, 91, T::NavSecurity),
                 InMenu(MF::kPdtBasic, 185, T::MenuSecurity),
                 InMenu(MF::kDigitalBasic, 220, T::MenuSecurity))},
    {"CPdtBaseShortCutFrm", MakePage<CPdtBaseShortCutFrm>, u"pdt_one_key_calls.htm", T::MenuOneTouchCall, {ID_PAGE_TRUNK_ONE_TOUCH_CALL},
     PAGE_PLACES_IF("/20/1", c.Pdt() && !c.PdtTerminal(),
                    InTrunkTree(TT::kBasicSettings, 87, T::NavOneTouchOperation),
                    InMenu(MF::kDigitalBasic, 215, T::MenuOneTouchCall))},
    {"CPdtBaseShortTxtFrm", MakePage<CPdtBaseShortTxtFrm>, u"pdt_quick_texts.htm", T::MenuShortTexts, {ID_PAGE_TRUNK_SHORT_TEXTS},
     PAGE_PLACES("/20/1",
                 InTrunkTree(TT::kBasicSettings, 89, T::NavShortTexts, WHEN(!c.Caps().minimalDisplay)),
                 InMenu(MF::kPdtBasic, 183, T::MenuShortTexts, WHEN(!c.Caps().minimalDisplay)),
                 InMenu(MF::kDigitalBasic, 218, T::MenuShortTexts))},
    {"CPdtBaseStatusMsgFrm", MakePage<CPdtBaseStatusMsgFrm>, u"pdt_status_messages.htm", T::MenuStatusMessages, {ID_PAGE_TRUNK_STATUS_MESSAGES},
     PAGE_PLACES("/20/1",
                 InTrunkTree(TT::kBasicSettings, 90, T::NavTrunkStatusMessages, WHEN(!c.Caps().minimalDisplay)),
                 InMenu(MF::kPdtBasic, 184, T::MenuStatusMessages, WHEN(!c.Caps().minimalDisplay)),
                 InMenu(MF::kDigitalBasic, 219, T::MenuStatusMessages))},
    {"CPdtBaseUiFrm", MakeFormPage<CFormPage, kPdtBaseUiFrm>, u"pdt_indications.htm", T::MenuUiIndication, {ID_PAGE_TRUNK_INDICATIONS},
     PAGE_PLACES(nullptr,
                 InMenu(MF::kPdtBasic, 176, T::MenuUiIndication),
                 InMenu(MF::kDigitalBasic, 211, T::MenuUiIndication))},
    {"CPdtCommonContactFrm", MakePage<CPdtCommonContactFrm>, u"pdt_common_contacts.htm", T::MenuCommonContacts, {ID_PAGE_PDT_COMMON_CONTACTS},
     PAGE_PLACES_IF("/20/5/5", !c.Grouped(),
                    InMenu(MF::kPdtTrunkContacts, 203, T::MenuCommonContacts),
                    InMenu(MF::kDigitalTrunkContacts, 239, T::MenuCommonContacts))},
    {"CPdtContactClusterListFrm", MakePage<CPdtContactClusterListFrm>, u"pdt_group_list_order.htm", T::MenuGroupLists, {ID_PAGE_PDT_GROUP_LISTS, ID_PAGE_MPT_GROUP_LISTS},
     PAGE_PLACES("/20/5/3",
                 InTrunkTree(TT::kTrunkContacts, 103, T::NavGroupLists),
                 InTrunkTree(TT::kMptTrunking, 118, T::NavGroupLists).Command(1),
                 InMenu(MF::kPdtTrunkContacts, 206, T::MenuGroupLists),
                 InMenu(MF::kDigitalTrunkContacts, 241, T::MenuGroupLists),
                 InMenu(MF::kMptTrunking, 257, T::MenuGroupLists).Command(1)), R::None, {L::PdtListSelector, {1, 2}}},
    {"CPdtContactFrm", MakePage<CPdtContactFrm>, u"pdt_contacts.htm", T::MenuTrunkContacts, {ID_PAGE_PDT_CONTACTS},
     PAGE_PLACES("/20/5/1",
                 InTrunkTree(TT::kTrunkContacts, 100, T::NavContacts),
                 InMenu(MF::kPdtTrunkContacts, 202, T::MenuTrunkContacts),
                 InMenu(MF::kDigitalTrunkContacts, 238, T::MenuTrunkContacts))},
    {"CPdtDial1343eCodeMapFrm", MakePage<CPdtDial1343eCodeMapFrm>, u"pdt_1343e_maps.htm", T::MenuAddressMap, {ID_PAGE_PDT_1343E_ADDRESS_MAP},
     PAGE_PLACES(nullptr,
                 InMenu(MF::kPdt1343E, 199, T::MenuAddressMap),
                 InMenu(MF::kDigital1343E, 235, T::MenuAddressMap))},
    {"CPdtDial1343eRuleFrm", MakePage<CPdtDial1343eRuleFrm>, u"pdt_1343e_rules.htm", T::MenuDialRules, {ID_PAGE_PDT_1343E_RULES},
     PAGE_PLACES(nullptr,
                 InMenu(MF::kPdt1343E, 197, T::MenuDialRules),
                 InMenu(MF::kDigital1343E, 233, T::MenuDialRules))},
    {"CPdtDial1343eStrMapFrm", MakePage<CPdtDial1343eStrMapFrm>, u"pdt_1343e_maps.htm", T::MenuStringMap, {ID_PAGE_PDT_1343E_STRING_MAP},
     PAGE_PLACES(nullptr,
                 InMenu(MF::kPdt1343E, 198, T::MenuStringMap),
                 InMenu(MF::kDigital1343E, 234, T::MenuStringMap))},
    {"CPdtDialDialModeFrm", MakePage<CPdtDialDialModeFrm>, u"pdt_dial_mode.htm", T::MenuDialMode, {ID_PAGE_PDT_DIAL_MODE},
     PAGE_PLACES("/20/4/1",
                 InTrunkTree(TT::kDial, 98, T::NavDialMode),
                 InMenu(MF::kPdtDialScheme, 195, T::MenuDialMode),
                 InMenu(MF::kDigitalDialScheme, 231, T::MenuDialMode))},
    {"CPdtMoniGroupListFrm", MakePage<CPdtMoniGroupListFrm>, u"pdt_monitor_groups.htm", T::MenuMonitorGroups, {ID_PAGE_PDT_MONITOR_GROUPS},
     PAGE_PLACES("/20/5/6",
                 InTrunkTree(TT::kTrunkContacts, 101, T::NavMonitorGroups),
                 InMenu(MF::kPdtTrunkContacts, 204, T::MenuMonitorGroups))},
    {"CPdtNetFrm", MakePage<CPdtNetFrm>, u"pdt_network.htm", T::MenuNetwork, {ID_PAGE_PDT_NETWORK},
     PAGE_PLACES("/20/2/1",
                 InTrunkTree(TT::kNetwork, 93, T::NavNetwork),
                 InMenu(MF::kPdtNetwork, 188, T::MenuNetwork),
                 InMenu(MF::kDigitalNetwork, 223, T::MenuNetwork))},
    {"CPdtNetPellavorFrm", MakePage<CPdtNetPellavorFrm>, u"pdt_network.htm", T::MenuNetwork, {ID_PAGE_PDT_NETWORK}, PAGE_KEEPS("/20/2/1"), R::PellavorMarker},
    {"CPdtScanExFixChFrm", MakePage<CPdtScanExFixChFrm>, u"t3_enhanced_fixed_channels.htm", T::MenuEnhancedFixedChannels, {ID_PAGE_T3_ENHANCED_FIXED_CHANNELS},
     PAGE_PLACES("/20/3/6",
                 InTrunkTree(TT::kScan, 96, T::NavEnhancedFixedChannels),
                 InMenu(MF::kDigitalScan, 227, T::MenuEnhancedFixedChannels))},
    {"CPdtScanFixChFrm", MakePage<CPdtScanFixChFrm>, u"pdt_fixed_channels.htm", T::MenuFixedChannels, {ID_PAGE_PDT_FIXED_CHANNELS},
     PAGE_PLACES("/20/3/2",
                 InTrunkTree(TT::kScan, 95, T::NavFixedChannels),
                 InMenu(MF::kPdtScan, 191, T::MenuFixedChannels),
                 InMenu(MF::kDigitalScan, 226, T::MenuFixedChannels))},
    {"CPdtScanFlexChFrm", MakePage<CPdtScanFlexChFrm>, u"pdt_flex_channels.htm", T::MenuFlexibleChannels, {ID_PAGE_PDT_FLEXIBLE_CHANNELS},
     PAGE_PLACES("/20/3/3",
                 InTrunkTree(TT::kScan, 97, T::NavFlexibleChannels),
                 InMenu(MF::kPdtScan, 192, T::MenuFlexibleChannels),
                 InMenu(MF::kDigitalScan, 228, T::MenuFlexibleChannels))},
    {"CPdtScanQuickExchCtrlCh", MakePage<CPdtScanQuickExchCtrlCh>, u"pdt_quick_switch.htm", T::MenuQuickControlChannelSwitch, {ID_PAGE_PDT_QUICK_SWITCH},
     PAGE_PLACES(nullptr,
                 InMenu(MF::kPdtScan, 193, T::MenuQuickControlChannelSwitch),
                 InMenu(MF::kDigitalScan, 229, T::MenuQuickControlChannelSwitch))},
    {"CPdtScanScanFrm", MakeFormPage<CFormPage, kPdtScanScanFrm>, u"pdt_hunting.htm", T::MenuScan, {ID_PAGE_PDT_HUNTING},
     PAGE_PLACES("/20/3/1",
                 InTrunkTree(TT::kScan, 94, T::NavScan),
                 InMenu(MF::kPdtScan, 190, T::MenuScan),
                 InMenu(MF::kDigitalScan, 225, T::MenuScan))},
    {"CPdtSysSysFrm", MakeFormPage<CFormPage, kPdtSysSysFrm>, u"pdt_system.htm", T::MenuSystem, {ID_PAGE_PDT_SYSTEM},
     PAGE_PLACES("/20/6/1",
                 InTrunkTree(TT::kSystem, 104, T::NavSystem),
                 InMenu(MF::kPdtSystem, 208, T::MenuSystem),
                 InMenu(MF::kDigitalSystem, 243, T::MenuSystem))},
    {"CT3TimerView", MakePage<CT3TimerView>, u"t3_timers.htm", T::MenuTimers, {ID_PAGE_T3_TIMERS},
     PAGE_PLACES_IF("/20/7/1", c.tt3Expert,
                    InTrunkTree(TT::kBasicSettings, 92, T::NavTimers),
                    // The PDT menu lists it only for a model outside the groups.
                    InMenu(MF::kPdtBasic, 186, T::MenuTimers, WHEN(!c.Grouped())),
                    InMenu(MF::kDigitalBasic, 221, T::MenuTimers))},
};

// Quick texts, DMR status messages, DDA templates, encryption keys.
const PAGE_DESCRIPTOR kMessagePages[] = {
    {"CDdaTemplateFrm", MakePage<CDdaTemplateFrm>, u"dda_templates.htm", T::MenuDdaTemplates, {ID_PAGE_DDA_TEMPLATES},
     PAGE_PLACES_IF("/24/1", c.dda,
                    InConvTree(CT::kMessages, 46, T::NavDdaTemplates),
                    InMenu(MF::kConvMessages, 46, T::MenuDdaTemplates))},
    {"CDigitalDmrStatusMsgFrm", MakePage<CDigitalDmrStatusMsgFrm>, u"status_messages.htm", T::MenuDigitalStatusMessages, {ID_PAGE_DMR_STATUS_MESSAGES},
     PAGE_PLACES("/8/14",
                 InConvTree(CT::kMessages, 43, T::NavStatusMessages),
                 InTrunkTree(TT::kMessages, 42, T::NavStatusMessages),
                 InMenu(MF::kConvMessages, 43, T::MenuDigitalStatusMessages),
                 InMenu(MF::kTrunkMessages, 125, T::MenuDigitalStatusMessages))},
    {"CDigitalQuickTextMsgFrm", MakePage<CDigitalQuickTextMsgFrm>, u"quick_texts.htm", T::MenuDigitalQuickTexts, {ID_PAGE_QUICK_TEXTS, ID_PAGE_QUICK_TEXTS_ALT},
     PAGE_PLACES("/8/6",
                 InConvTree(CT::kMessages, 42, T::NavQuickTexts),
                 InTrunkTree(TT::kMessages, 41, T::NavQuickTexts),
                 InMenu(MF::kConvMessages, 42, T::MenuDigitalQuickTexts),
                 InMenu(MF::kTrunkMessages, 124, T::MenuDigitalQuickTexts))},
    {"CEncryptFrm", MakePage<CEncryptFrm>, u"encryption_keys.htm", T::MenuEncryption, {ID_PAGE_ENCRYPTION},
     PAGE_PLACES("/2/6",
                 InConvTree(CT::kRoot, 15, T::NavEncryption).Icon(u"pic/grey_folder.ico"),
                 InTrunkTree(TT::kConventionalSettings, 14, T::NavEncryption),
                 InMenu(MF::kConvEdit, 90, T::MenuEncryption),
                 InMenu(MF::kTrunkConventionalSettings, 170, T::MenuEncryption))},
};

#undef WHEN

} // namespace

// Wraps the smallest array, a single row. That row names a command, ID_PAGE_RADIO_INFO, but no
// places, so no tree or menu entry comes from it and the page is reached by its command alone. The
// library object refers to the array and does not hold the rows itself, which is why the array
// must have static storage and outlive every reader. The word constinit has the compiler reject
// the definition if setting it up needed code at start-up, so code running in another file's
// static initialisation already finds the object set.
constinit const PAGE_LIBRARY kInfoPageLibrary{kInfoPages};
// The zones row shows how one page has two faces. Its braces list ID_PAGE_ZONES and
// ID_PAGE_ZONE_LIST, and Command(1) picks the second, counting from 0. The two trunking menu rules
// are exact opposites, so one place always shows when the row is offered: a model that is not Tier
// III and has zoneListPage gets 119, and any other gets 168, "Zone List". An edit to one rule must
// be mirrored in the other, or the page would appear twice or vanish. The leader priority call has
// conventional places only.
constinit const PAGE_LIBRARY kChannelPageLibrary{kChannelPages};
// The personality row is the one to edit with care. In the trunking menu, 167 holds when c.Tier3()
// || !c.PersonalityInSignalling(), while 140 and 156 hold for the exact opposite, so the page is
// either in the conventional settings or in the two signalling folders. The trunking tree ignores
// Tier III: a Tier III selection with PersonalityInSignalling() true has the page at 56 and 69 in
// the tree but at 167 in the menu. CCallListFrm and CEmerOtherFrm have commands and no places, so
// nothing in the trees or menus offers them.
constinit const PAGE_LIBRARY kSignallingPageLibrary{kSignallingPages};
// Two rows here answer the same pair of commands, ID_PAGE_RADIO_MENU and its ALT form: CMenuFrm,
// which has the places, and CMenuObrFrm, which has only PAGE_KEEPS("/2/5") and the rule
// R::ObrMenuModel. The places therefore need stating once, and the variant rule decides which
// class opens behind them. Without that rule the data would hold two claimants for one command and
// nothing to choose by. For a Tier III model with a minimal display, CMenuFrm passes its row rule
// and menu place 101, yet tree place 18 drops it.
constinit const PAGE_LIBRARY kMenuPageLibrary{kMenuPages};
// Rows of this library have the title 0, no commands and no places, so they add nothing to the
// trees, the radio menu or the page command table. The class name string is what opens such a
// page, which makes it the key: renaming a class means changing the string in the row and wherever
// the device tree asks for it. Several rows may share a help page, as CRepeaterChnInfo and CChnFrq
// do. SetUpRepeaterPages is only named here, not called; the object stores it for whoever
// registers the library.
constinit const PAGE_LIBRARY kRepeaterPageLibrary{kRepeaterPages, SetUpRepeaterPages};
// Places of one page may disagree on purpose, and the one-touch row is the clearest case. It
// stands at 49 unless noKeypad, at 47 only with trunkingOneTouchPage, at 131 only when the model
// is neither Tier III nor flagged noTrunkingOneTouchEntry, and at 180 in the PDT basic menu unless
// minimalDisplay. Four flags thus decide four entries, and setting one leaves the rest alone. The
// digital basic menu has its own page for this, CPdtBaseShortCutFrm at 215. CKeySetButtonMobileFrm
// stands in for CKeySetButtonFrm under R::MobileKeyModel, and so lists no places.
constinit const PAGE_LIBRARY kGeneralPageLibrary{kGeneralPages};
// The group list row opens one class in three modes. Its commands and the values {0, 1, 2} after
// L::RxGroupPageMode run in parallel, so Command(2) on the MPT places means ID_PAGE_MPT_GROUPS
// with mode 2, and Command(1) means ID_PAGE_PDT_GROUPS with mode 1. Reordering the commands
// without the values, or adding one without a value, would open a list in the wrong mode. The
// argument R::None before the mode only fills the variant rule's position. CDigitalPdtContactFrm
// shares ID_PAGE_DIGITAL_CONTACTS with CDigitalContactFrm and is chosen by R::PdtProtocol.
constinit const PAGE_LIBRARY kContactPageLibrary{kContactPages};
// The one library here with no rows: the empty braces fill the row member, and everything it
// contributes goes through CProgramLoader::Register, held as a function to be called and not run
// by this definition. PageCatalog() copies nothing for it, since its begin and end are equal, so
// the loader cannot be found among the catalog's rows. It must still stand in the PageLibraries()
// list, because that list is how registration reaches its function. The braces cannot be dropped,
// or the function would be taken for the first member, the rows.
constinit const PAGE_LIBRARY kLoaderPageLibrary{{}, CProgramLoader::Register};
// Holds both PDT and MPT pages, so the folder named in each place, not the library, decides where
// a page appears. Its group list row works in modes like the receive group row, but with
// L::PdtListSelector and the values {1, 2}: the position in the braces is 0 or 1 while the mode
// passed is 1 or 2, so Command(1) gives mode 2. CT3TimerView needs c.tt3Expert for the whole row,
// and its PDT menu place 186 also asks !c.Grouped(); a grouped expert selection can still have it
// at 92 in the tree and at 221 in the digital menu.
constinit const PAGE_LIBRARY kPdtPageLibrary{kPdtPages};
// Pairs four rows with a set-up function, SetUpMessagePages, which is stored here and not run. The
// DDA templates row lists only conventional places, 46 in both the tree and the menu, and needs
// c.dda, so a trunking selection never finds it offered, whatever the flag says. The other three
// stand in both layouts. Encryption is placed apart from the message folders, at the root of the
// conventional tree and under the conventional settings of the trunking one, with node "/2/6", so
// taking it for a message page when changing the message folders would miss it.
constinit const PAGE_LIBRARY kMessagePageLibrary{kMessagePages, SetUpMessagePages};

// The single list of libraries, read by RegisterAllPages() and by PageCatalog(), so that what is
// registered and what is catalogued cannot drift apart. A library becomes part of the program by
// being named here; defining its object is not enough, and nothing reports one that was forgotten.
// The result is a view of pointers to constant objects, which a caller may neither alter nor free.
// It needs no set-up call before it and gives the same libraries in the same order every time, so
// callers may keep the span for as long as the program runs.
std::span<const PAGE_LIBRARY* const> PageLibraries()
{
    // Static storage is required, since the function returns a view: an ordinary local array would
    // be gone when the caller read it. With constexpr the table is filled at compile time, which
    // works because the address of a namespace-scope object is a constant, and it makes the
    // pointers themselves const, as the span's element type asks. Every entry is the address of an
    // object, so readers need no null check. The order is the order of registration and of the
    // catalog. Of the eleven entries, ten are defined just above; kTuningPageLibrary is the other
    // one.
    static constexpr const PAGE_LIBRARY* kLibraries[] = {
        &kInfoPageLibrary,    &kChannelPageLibrary, &kTuningPageLibrary,  &kSignallingPageLibrary,
        &kMenuPageLibrary,    &kRepeaterPageLibrary, &kGeneralPageLibrary, &kContactPageLibrary,
        &kLoaderPageLibrary,  &kPdtPageLibrary,     &kMessagePageLibrary,
    };
    // The array converts to the span by itself, and the length comes from the array's type, here
    // 11. A library added to the table is therefore counted without a number to update, and no
    // reader can run past the end because of a stale count. Only a pointer and a length are
    // returned, so the call costs almost nothing and may be repeated freely, as both readers do.
    // Replacing the array by a container built inside the function would break this, because the
    // span does not keep its elements alive.
    return kLibraries;
}

// Flattens the libraries into one list of rows for code that wants to look at all pages without
// caring which library they come from. Only the rows are read: the set-up functions of the
// repeater, message and loader libraries are neither called nor mentioned in the result, so
// anything they add is absent from it. For the same reason the function can be used before or
// after registration and has no effect on the registry. Variant rows are included beside the rows
// they stand in for, so one command can occur in several descriptors and a search by command must
// expect that.
std::vector<PAGE_DESCRIPTOR> PageCatalog()
{
    // Starts empty on every call, so the result never carries rows over from an earlier one. No
    // space is reserved, and the vector may move its contents several times as it grows; that does
    // no harm to the copying, since the source ranges lie in the libraries' own arrays and not in
    // this vector. A caller that keeps pointers into the finished list must nevertheless keep the
    // list itself, because a later call builds another vector with other addresses.
    std::vector<PAGE_DESCRIPTOR> rows;
    // Appends at the end each time, which keeps the order of the libraries and, within each, the
    // order of its rows. The first positions can be worked out: the information library gives one
    // row, so CRadioInfoFrm is at index 0; the channel library gives seven, so CAnaChanInfoFrm is
    // at 1 and CPhoneSystemFrm at 7; the tuning library's rows, if it has any, begin at 8. For the
    // loader library the range is empty and the insert adds nothing, so no special case is needed.
    // Nothing removes duplicates, so a row entered twice would appear twice.
    for (const PAGE_LIBRARY* library : PageLibraries())
        rows.insert(rows.end(), library->rows.begin(), library->rows.end());
    // Handed back by value, so the caller owns the vector and may sort, filter or change it
    // without touching the constant rows in the libraries or what the registry holds. The local is
    // moved out or built in place, so returning does not copy the rows a second time. Each call
    // does repeat the whole copy, though, so code that asks often should keep the result. If
    // memory runs out while the list grows, the exception leaves the function and the partly
    // filled vector is destroyed with it, so no caller ever receives an incomplete catalog.
    return rows;
}
