#pragma once
// One capability row per radio model: what kind of radio it is, which file
// layout groups it belongs to and which features its pages, menus, trees and
// sections offer. Pages and menus ask the row of the selected model
// (ModelCaps::Current()) instead of naming models; the model groups of the
// file layout (ModelGroups.h) are checked against these rows by a test.
#include <span>
#include <string_view>
#include <vector>

enum class ModelKind
{
    Portable,
    Mobile,
    Other, // a model without a row
};

struct MODEL_CAPS_DATA
{
    std::u16string_view name;
    ModelKind kind = ModelKind::Other;
    // File layout groups.
    bool trunking = false;          // can be a PDT / Tier III radio
    bool mpt = false;               // carries MPT1327 systems
    bool monitorGroupSave = false;  // PDT monitor groups saved
    bool monitorGroupLoad = false;  // PDT monitor groups loaded
    bool extraSettings = false;     // general settings item /2/1/22
    bool pdtProtocol = false;       // the signalling block carries the PDT protocol
    bool largeReserved = false;     // files carry /8/28 and /8/29
    bool variantE = false;          // the PDT system block defaults to variant 'e'
    // Features.
    bool railway = false;           // railway channels and their editor; call type of digital channels
    bool phoneSystems = false;      // digital channels name a phone system
    bool advancedEncryption = false; // the advanced encryption type (sub-types above 15)
    bool singleFrequencyRepeater = false; // digital channels: single frequency repeater in place of VOX
    bool digitalVox = false;        // digital channels: the VOX check
    bool digitalOption3665 = false; // digital channels: option 3665 (not on PDT sub-types)
    bool loudSpeaker = false;       // the louder speaker, lower microphone gains; personality wording
    bool obrMenu = false;           // the OBR menu page variant
    bool highPower = false;         // high power mobile
    bool menuEntry17 = false;       // the radio menu always shows entry 17
    bool rekeyOne = false;          // new channels start with rekey time 1
    // Zones hold 16 members (else 128); with smallZonesBandException >= 0 the
    // band index (g_nRadioFreqNo) of that value gives 128 again.
    bool smallZones = false;
    int smallZonesBandException = -1;
    bool tuningRow3Hidden = false;  // tuning table: row 3 is not used
    bool tuningPresetRows = false;  // tuning table: rows 26 and 27 with their own labels
    // Navigation tree, main menu and start-up.
    bool pdtTerminal = false;            // PDT terminal: no key, vibration, VOX, password, miscellaneous,
                                         // roam list, 2-tone or MPT pages; its own analog emergency page
    bool personalityInSignalling = false; // personality templates live in the DTMF or 5-tone folder
    bool noKeypad = false;               // no keypad: no display, time, keypad lock, menu or one-touch
                                         // pages and no MDC1200 contacts in the conventional layout
    bool minimalDisplay = false;         // no text message, language or trunking menu pages
    bool conventionalChannelPage = false; // the portable conventional tree offers the channel settings page
    bool noMonitorChannelPage = false;   // conventional layout without the monitor channel page
    bool noTrunkingMonitorChannelPage = false; // trunking layout without the monitor channel page
    bool noTrunkingTimePage = false;     // trunking layout without the time page
    bool noTrunkingDisplayPage = false;  // trunking layout without the display page
    bool noTrunkingMdc1200Contacts = false; // trunking layout without MDC1200 contacts
    bool trunkingKeypadLockPage = false; // trunking layout offers the keypad lock page
    bool trunkingOneTouchPage = false;   // trunking layout offers the conventional one-touch page
    bool noTrunkingOneTouchEntry = false; // the trunking menu drops the conventional one-touch entry
    bool pdtMpt1343Dial = false;         // PDT trunking also dials by MPT 1343
    bool zoneListPage = false;           // the trunking layout has the zone list page in place of zones
    bool voicePromptTool = false;        // the voice prompt tool of PDT trunking
    bool noMdc1200ContactsEntry = false; // the conventional menu drops the MDC1200 contacts entry
    int fixedSignalRegion = 0;           // the signalling region the model always works in; 0: any
    bool startModel = false;             // the model taken when a file's model cannot be used
    const char16_t* treeIcon = nullptr;  // navigation tree root icon ("pic/...")
    const char16_t* trunkingTreeIcon = nullptr; // trunking tree root icon; null: treeIcon
    int rootLabelTextId = 0;             // tree root label text; 0: rootLabelText or the model name
    const char16_t* rootLabelText = nullptr;
    // Sections and defaults.
    bool menuEntry44Off = false;         // the radio menu's entry 44 starts off
    bool band0TestRxSpecial = false;     // band 0 portables: the last test channels receive on the special frequency
    bool csvZonesOf16 = false;           // CSV zones hold 16 members (but in band smallZonesBandException)
    int micGain1 = 0;                    // default first microphone gain; 0: the family's default
    int audioLevel = 0;                  // default audio levels 1 and 2; 0: the family's default
    int audioLevel2 = 0;                 // default audio level 2 alone; 0: the family's default
    bool audioFlagE = false;             // general settings audio flag e starts on
    bool highPowerPortable = false;      // portable of higher transmit power (19 W / 15 W, low 3 W)
    bool signallingRetryInGeneral = false; // the digital signalling page shows the retry timer from the general settings (sub-types above 15)
    bool digitalChoice1NoItem3 = false;    // the digital signalling page's first option list has no item 3
    bool digitalOption1Hidden = false;     // the digital signalling page hides its first option box
    bool killDecodeSourceNumber = false;   // the digital signalling page shows the kill decode source ID number
    bool menuBluetooth = false;     // the radio menu page shows the Bluetooth entry
    bool menuBluetoothObr = false;  // the OBR menu page shows the Bluetooth entry
    bool menuPriority = false;      // the radio menu page shows the priority level entry
    bool menuPriorityObr = false;   // the OBR menu page shows the priority level entry
    bool menuEntry54 = false;       // the OBR menu page shows menu entry 54
    bool menuNoEntry53 = false;     // the radio menu page hides menu entry 53
    bool alertNoServiceTone = false; // the alert tone page shows the no-service tone interval
    bool manDownStage2 = false;     // the man-down page offers the second stage
    // Programmable keys (function codes of the key pages).
    bool keyRecordFunctions = false;  // codes 62, 63 (and 77 on portables)
    bool keyPdtFunctions = false;     // codes 81, 82 in the PDT sub-types 18 and 20, which then lack 62, 63, 77
    bool keyNoCode6 = false;          // code 6 is not offered
    bool keyRailwayFunctions = false; // the railway codes 64..72, 84, key SK3, a second key time up to 8.0 s
    bool keyChannelFunctions = false; // codes 73..76
    bool keyFunction80 = false;       // code 80 in the sub-types 50 and 52
    bool keyFunction83 = false;       // code 83
    bool keySideKeysLack78 = false;   // the side (mobile: front) keys offer neither 78 nor 79
    bool keyChannelSwitch = false;    // code 73 (text 1533) as second function of SK1, SK2 outside band 3
    std::u16string_view keyPicture = u"Velko005.jpg"; // the portable key page's radio picture; empty for none
    bool contactSpecialCall = false;  // digital contacts offer the special call type and its 16 ids
    bool pdtGroupListSmall = false;   // a PDT group list holds 16 members (else 512)
    bool mptGroupListSmall = false;   // an MPT group list holds 16 members (else 512)
    int groupListSmallOffBand = -1;   // PDT and MPT group lists hold 16 members outside this band index (512 in it)
    bool audioAutoAdjust = false;       // the audio page shows automatic audio adjustment
    bool audioFlagCheck = false;        // the audio page shows the audio flag check box
    bool audioPowerOnBroadcast = false; // the audio page shows the power-on time announcement
    bool audioVoiceRecognition = false; // the audio page shows voice recognition
    bool displayNoBrightness = false;   // the display page hides brightness and the display option
    bool gpsModelOption = false;        // the GPS page shows the positioning mode list
    bool gpsModelOptionNotPdt = false;  // ... but not in the PDT sub-types 18 and 20
    bool gpsSave = false;               // the GPS page shows the GPS save setting
    bool testModePresets = false;     // test mode: 27 test channels with preset frequencies, pattern code 8 and alignment ids 25..30
    bool smallMonitorGroups = false;  // PDT monitor groups take 16 members (else 512)
    int smallMonitorGroupsBandException = -1; // the band index on which they take 512 all the same
    bool languageTwoCodes = false;  // the radio language page offers codes 0 and 1 only
    int passwordRows = 0;           // password page rows: 0 all four, 1 passwords 2 and 1, 2 password 2 alone,
                                    // 3 passwords 2 and 3 (3 in the place of 1)
    int miscShortcutSwitch = 0;     // misc page shortcut channel change: 0 hidden, 1 shown, 2 shown outside sub-types 18, 20
    bool miscKeyboardDial = false;  // misc page shows keyboard dialling
    bool miscStatusGroup = false;   // misc page shows the power-on/off status group (with sub-types below 16)
    bool miscDispatcher = false;    // misc page shows the dispatcher switch
    bool miscPhoneGroup = false;    // misc page shows the phone system codes
    bool personalityDtmfOnly = false; // the personality page decodes from the DTMF table only (outside the 5-tone set)
    bool emergencyChoiceA = false;  // the MDC1200 emergency page shows the signal choice list
    bool trunkKeyCode7 = false;        // trunking keys: code 7 in the sub-types 50 and 52 (long-press side key rows)
    bool trunkKeyCodes2930 = false;    // trunking keys: codes 29, 30 in the sub-types 18 and 20 (long-press side key rows)
    bool trunkKeyMobile2930 = false;   // trunking keys: codes 29, 30 in every sub-type, not on the TK rows (mobile page)
    bool trunkKeyPicture = false;      // the trunking key pages draw the radio picture
    bool mptKeysFourRows = false;      // the MPT keys page shows SK3 and SK4 although the model is a portable
    bool mdcSystemNoRemoteOptions = false; // the MDC1200 system page hides the send-ID box and the remote function frame
    // Firmware downloads: the family code a radio of this model answers to
    // (compared with an image's family); with firmwareFamilyConventional >= 0
    // that code holds in the sub-types 2, 4, 50 and 52 instead.
    int firmwareFamily = -1;
    int firmwareFamilyConventional = -1;
    // Radio writes: the model whose radio takes this model's configuration
    // after a question (the mobile pairs); whether the radio's sub-type is
    // compared with the configuration's; whether a firmware older than group
    // F is asked about; whether the band-1 power levels must be multiples of
    // 5 other than 15 (also what marks an early serial number).
    std::u16string_view pairedModel;
    bool writeChecksSubType = false;
    bool writeChecksFirmware = false;
    bool powerLevelsInFives = false;
    bool tuningEarlyDefaults = false; // tuning table: the default frequencies of the first radios
};

namespace ModelCaps {

// Every model row, in the order of the file layout's known models.
std::span<const MODEL_CAPS_DATA> All();
// The row of a model; null for a model without one.
const MODEL_CAPS_DATA* Find(std::u16string_view model);
// The row of the selected model (g_strRadioModel); a row with every feature
// off and kind Other when the model has none.
const MODEL_CAPS_DATA& Current();
// The models whose row has the flag set, in row order.
std::vector<std::u16string_view> ModelsWith(bool MODEL_CAPS_DATA::*flag);
// The row of a model, or a row with every feature off and kind Other.
const MODEL_CAPS_DATA& Of(std::u16string_view model);
// The model taken when a file's model cannot be used.
std::u16string_view StartModel();
// The models of a kind, in row order.
std::vector<std::u16string_view> ModelsOfKind(ModelKind kind);

} // namespace ModelCaps
