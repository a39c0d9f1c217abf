#pragma once
// CMachineData: the one radio configuration held in memory, a single object
// of fixed-capacity tables of plain records (Records.h), reached everywhere
// through g_pMachineData and edited in place by the editor pages.
//
// The whole configuration is filled by SetDefaults (the defaults of the
// selected model), stored by SaveFile and read by LoadFile. Each of the three
// runs the sections of the configuration in one fixed order; every section
// has a default setter, a writer (given the node it creates its nodes under;
// true or false) and a loader (true or false), and a gate that decides by
// model, signalling region and sub-type whether the section exists. The
// orders and gates are tables in MachineData.cpp: a section is added by
// putting its setter, writer and loader into its row there.
//
// Files are tree files (TreeFile.h) built as an in-memory image and written
// once; m_pFile points at the image being saved or loaded.
//
// Used by the user-interface thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"
#include "common/TextTable.h"
#include "model/TreeFile.h"

// ---------------------------------------------------------------------------
// Globals of the configuration

// Format version of the configuration file being loaded: the version text of
// node /1 without its letter and points ("V2.53" gives 253; 155 for a missing
// text). Section loaders read older layouts below fixed thresholds.
extern int g_nFileFormatVersion;
// Number of channel slots (1024 after SetDefaults and LoadFile).
extern int g_nChannelCapacity;
// Running counts of analog and digital channels (1 each after SetDefaults).
extern int g_nAnalogChannelCount;
extern int g_nDigitalChannelCount;

// Band values of the radio selection kept in the radio information block:
// the band's reference frequency in Hz (49950000 for the fixed bands) and the
// three custom-band values (0 for the fixed bands).
extern std::uint32_t g_nRadioInfoValue;
extern int g_nRadioInfoFlagA;
extern int g_nRadioInfoFlagB;
extern int g_nRadioInfoFlagC;
// Language of the radio's own menus, as chosen on the general language page.
extern std::uint8_t g_byRadioLanguage;
// The program-wide GPS switch (0/1), set by the digital signalling page; the
// general settings keep a copy (gps_on) that the file stores.
extern std::uint8_t g_bGpsOn;
// Program-wide copy of the fleet-size byte of the PDT dial-mode block (0
// two-digit, 1 three-digit member numbers); the PDT contact defaults of dial
// mode 2 follow it. Defined in SectionPdtContacts.cpp.
extern std::uint8_t g_byPdtDialModeFlag;
// MPT1327 (SectionMpt.cpp): the system 0..5 held in the working set, and the
// fleet size byte of the working set's numbering block (1 three-digit, 0
// two-digit member numbers), which the MPT 1343 scheme defaults follow.
extern std::uint8_t g_byCurrentMptSystem;
extern std::uint8_t g_byMptFleetSizeFlag;

// The version text every saved file carries in node /1.
inline constexpr char16_t kConfigVersionText[] = u"V2.53";
// The format version of a file whose version text is missing.
constexpr int kOldestFileFormatVersion = 155;
// Channel slots of a configuration.
constexpr int kChannelCapacity = 1024;

// ---------------------------------------------------------------------------
// The record tables, in the order in which they lie in the object:
// X(record type, member, extent). One list serves the declarations below,
// the construction (every table all free, 0xFF) and the taking over of a
// freshly loaded configuration, so a table added here takes part in all three.
#define MACHINE_DATA_TABLES(X)                                                      \
    X(CHANNEL_DATA, m_Channels, [kChannelCapacity])          /* /12/1 */            \
    X(CHANNEL_DATA, m_ChannelsBackup, [kChannelCapacity])    /* channel editors' undo copy */ \
    X(std::uint8_t, m_ChannelKinds, [kChannelCapacity])      /* 0 free, 1 analog, 2 digital */ \
    X(CHANNEL_DATA, m_TestFrequencies, [16])                 /* /15/1 */            \
    X(ALERT_TONE_DATA, m_AlertTones, )                       /* /2/2 */             \
    X(KEY_SETTINGS_DATA, m_Keys, )                           /* /2/4 */             \
    X(RADIO_MENU_DATA, m_RadioMenu, )                        /* /2/5 */             \
    X(DIGITAL_CONTACT_DATA, m_DigitalContacts, [512])        /* /8/1, /8/11 */      \
    X(std::uint16_t, m_DigitalContactIndex, [512])           /* /23/1 (1024 bytes) */ \
    X(RX_GROUP_LIST_DATA, m_RxGroupLists, [32])              /* /8/5 */             \
    X(QUICK_TEXT_DATA, m_QuickTexts, [10])                   /* /8/6 */             \
    X(std::uint8_t, m_QuickTextNumbers, [10])                /* slot number 1..10, 0xFF free */ \
    X(std::uint8_t, m_QuickTextMap, [16])                    /* /8/13 as last written or read */ \
    X(DMR_STATUS_MSG_DATA, m_DmrStatusMessages, [1024])      /* /8/14 texts */      \
    X(std::uint16_t, m_DmrStatusCodes, [1024])               /* /8/14 codes */      \
    X(std::uint16_t, m_DmrStatusNumbers, [1024])             /* /8/14 numbers */    \
    X(std::uint16_t, m_DmrStatusIndex, [1024])               /* /23/4 */            \
    X(RESERVED_DIGITAL_TABLES_DATA, m_ReservedDigitalTables, ) /* /8/2 .. /8/29 */  \
    X(std::uint8_t, m_ReservedBlock16, [128])                /* /16 */              \
    X(DIGITAL_SIGNAL_DATA, m_DigitalSignalling, )            /* /3/1 */             \
    X(TWO_TONE_SIGNAL_DATA, m_TwoToneSignalling, )           /* /3/2 */             \
    X(FIVE_TONE_SIGNAL_DATA, m_FiveToneSignalling, )         /* /3/3 */             \
    X(PERSONALITY_DATA, m_Personalities, [64])               /* /7 */               \
    X(EMERGENCY_SYSTEM_DATA, m_DigitalEmergency, [32])       /* /9/1 */             \
    X(EMERGENCY_SYSTEM_DATA, m_MdcEmergency, [32])           /* /9/3 */             \
    X(EMERGENCY_SYSTEM_DATA, m_FiveToneEmergency, [32])      /* /9/2 */             \
    X(ANALOG_EMERGENCY_DATA, m_AnalogEmergency, [32])        /* /9/5 */             \
    X(MAN_DOWN_DATA, m_ManDown, )                            /* /9/4 */             \
    X(TWO_TONE_CONTACT_DATA, m_TwoToneContacts, [512])       /* /5/2, /5/3 */       \
    X(std::uint16_t, m_TwoToneContactIndex, [512])           /* /23/2 */            \
    X(TWO_TONE_SYSTEM_DATA, m_TwoToneSystems, [8])           /* /5/1 */             \
    X(TWO_TONE_DECODE_DATA, m_TwoToneDecode, [16])           /* /5/4 */             \
    X(FIVE_TONE_ENCODE_SEQ_DATA, m_FiveToneEncodeSeqs, [128]) /* /6/1 */            \
    X(FIVE_TONE_TELEGRAM_DATA, m_FiveToneTelegrams, [128])   /* /6/2 */             \
    X(FIVE_TONE_DECODE_DEF_DATA, m_FiveToneDecode, [16])     /* /6/3 */             \
    X(FIVE_TONE_AUTO_ACK_DATA, m_FiveToneAutoAck, [16])      /* /6/4 */             \
    X(FIVE_TONE_SYSTEM_DATA, m_FiveToneSystems, [8])         /* /6/5 */             \
    X(USER_FIVE_TONE_SYSTEM_DATA, m_UserFiveToneSystems, [2]) /* /6/6 */            \
    X(FIVE_TONE_CONTACT_DATA, m_FiveToneContacts, [512])     /* /6/7, /6/8 */       \
    X(std::uint16_t, m_FiveToneContactIndex, [512])          /* /23/5 */            \
    X(std::uint8_t, m_GeneralExtra, [660])                   /* /2/1/22 */          \
    X(FIVE_TONE_STATUS_DATA, m_FiveToneStatus, [64])         /* /6/9, /6/10 */      \
    X(PHONE_SYSTEM_DATA, m_PhoneSystems, [16])               /* /3/4 */             \
    X(DTMF_SYSTEM_DATA, m_DtmfSystem, [8])                   /* /17/1 */            \
    X(DTMF_CALL_DATA, m_DtmfCallList, [512])                 /* /17/2, /17/5 */     \
    X(DTMF_DECODE_DATA, m_DtmfDecode, [16])                  /* /17/3 */            \
    X(MDC_STATUS_DATA, m_MdcStatus, [64])                    /* /4/6, /4/7 */       \
    X(MDC_SYSTEM_DATA, m_MdcSystems, [8])                    /* /4/1 */             \
    X(MDC_SHORT_CALL_DATA, m_MdcShortCalls, [64])            /* /4/4, /4/5 */       \
    X(MDC_CONTACT_DATA, m_MdcContacts, [512])                /* /4/2, /4/3 */       \
    X(std::uint16_t, m_MdcContactIndex, [512])               /* /23/3 */            \
    X(SCAN_LIST_DATA, m_ScanLists, [256])                    /* /10 */              \
    X(EMBEDDED_MSG_DATA, m_EmbeddedMessages, )               /* memory only */      \
    X(GENERAL_SETTINGS_DATA, m_GeneralSettings, )            /* /2/1 */             \
    X(std::uint16_t, m_MonitorChannel, )                     /* /2/1/19 */          \
    X(RADIO_INFO_BLOCK_DATA, m_RadioInfo, )                  /* /1 */               \
    X(ZONE_DATA, m_Zones, [255])                             /* /11 */              \
    X(ROAM_LIST_DATA, m_RoamLists, [255])                    /* /13 */              \
    X(ENCRYPTION_KEY_TABLE_DATA, m_EncryptionKeys, )         /* /2/6, /23/6 */      \
    X(REPEATER_KEY_TABLE_DATA, m_RepeaterKeys, )             /* repeater pages; not in a radio file */ \
    X(ACCESSORY_DATA, m_Accessories, )                       /* /2/3 */             \
    X(IP_CONFIG_DATA, m_IpConfig, )                          /* /2/1/21 */          \
    X(TELEMETRY_DATA, m_Telemetry, )                         /* /8/10 */            \
    X(DDA_TEMPLATE_DATA, m_DdaTemplates, )                   /* /24 */              \
    X(TRAIN_CHANNEL_DATA, m_TrainChannels, [kChannelCapacity]) /* /12/3 */          \
    X(LEADER_PRIORITY_CALL_DATA, m_LeaderPriorityCall, )     /* /30 */              \
    X(PDT_CONTACT_DATA, m_PdtContacts, [1024])               /* /20/5/1, /20/5/4 */ \
    X(std::uint16_t, m_PdtContactRows, [1024])               /* /23/12 */           \
    X(PDT_COMMON_CONTACT_DATA, m_PdtCommonContacts, [1024])  /* /20/5/5 */          \
    X(PDT_GROUP_LIST_DATA, m_PdtRxGroupLists, [32])          /* /20/5/2 */          \
    X(PDT_GROUP_LIST_DATA, m_PdtMonitorGroups, [32])         /* /20/5/6 */          \
    X(PDT_BASE_SETTINGS_DATA, m_PdtBaseSettings, )           /* /20/1 */            \
    X(PDT_NETWORK_DATA, m_PdtNetwork, )                      /* /20/2/1, standard layout */ \
    X(PDT_NETWORK_PELLAVOR_DATA, m_PdtNetworkRegional, )     /* /20/2/1, regional layout */ \
    X(PDT_SCAN_SETTINGS_DATA, m_PdtScanSettings, )           /* /20/3 */            \
    X(PDT_DIAL_MODE_DATA, m_PdtDialMode, )                   /* /20/4/1 */          \
    X(PDT_DIAL_TABLES_DATA, m_PdtDialTables, )               /* memory only */      \
    X(PDT_UI_INDICATION_DATA, m_PdtUiIndication, )           /* memory only */      \
    X(PDT_GPIO_BLOCK_DATA, m_PdtGpio, )                      /* memory only */      \
    X(PDT_MENU_ENABLE_DATA, m_PdtMenuEnable, )               /* memory only */      \
    X(PDT_SYSTEM_DATA, m_PdtSystem, )                        /* /20/6/1 */          \
    X(NUMBER_SCHEME_ROW_DATA, m_Pdt1343Scheme, [100])        /* /20/4/2 */          \
    X(T3_TIMER_DATA, m_T3Timers, )                           /* /20/7/1 */          \
    X(std::uint8_t, m_PdtRxGroupOrder, [32])                 /* /20/5/3 */          \
    X(MPT_SYSTEM_DATA, m_MptWork, )                          /* the MPT1327 system being edited */ \
    X(std::uint16_t, m_MptStatusRows, [32])                  /* status page rows; memory only */ \
    X(std::uint32_t, m_MptSystemNodes, [6])                  /* system node handles during a save */ \
    X(MPT_NETWORKS_DATA, m_MptNetworks, )                    /* /2/7 */             \
    X(MPT_SYSTEM_DATA, m_MptSlots, [6])                      /* /21, /25 .. /29 */

// What a template paste did (CMachineData::LoadTemplate): the trunking parts
// it took, and what it did not bring, each named by the text id of a part.
struct TEMPLATE_PART_DATA
{
    int textId = 0;   // the part's name
    int network = 0;  // 1..6 for a part of one MPT1327 network, else 0
    bool operator==(const TEMPLATE_PART_DATA&) const = default;
};
struct TEMPLATE_PASTE_DATA
{
    bool trunking = false;                          // it took the PDT and MPT1327 parts
    bool tierIII = false;                           // with the Tier III control channels
    std::vector<TEMPLATE_PART_DATA> keptAsTheyWere; // parts the template does not hold: this configuration's stay
    std::vector<TEMPLATE_PART_DATA> notUsedHere;    // parts the template holds that this model does not use
};
// The sentences that tell the user what a paste brought and what it did not.
std::u16string TemplatePasteMessage(const TEMPLATE_PASTE_DATA& report);

class CMachineData
{
public:
    CMachineData();
    ~CMachineData();
    CMachineData(const CMachineData&) = delete;
    CMachineData& operator=(const CMachineData&) = delete;

    // Dynamic creation: a new object, or null when memory is short.
    static CMachineData* CreateObject();

    // Fills the whole configuration with the defaults of the selected model
    // (the radio selection globals). The repeater key area and the channel
    // editors' backup, which are no part of a radio configuration, are kept.
    void SetDefaults();

    // Writes the whole configuration as a tree file at path (a temporary file
    // beside it, renamed over it). false, with nothing written, for a model
    // that is not a known model or when any section fails; an existing file
    // is then left as it was.
    bool SaveFile(std::u16string_view path);
    // Reads a tree file: the file's model, band and region become the
    // selection, and the configuration becomes that file's content over the
    // defaults of its model. On failure the configuration and the selection
    // globals stay exactly as they were.
    bool LoadFile(std::u16string_view path);

    // ---- Templates (Templates.cpp) ----
    //
    // A template (".tat") is a tree file holding the subset of the
    // configuration that moves between radios of the same band: digital
    // signalling, scan lists, channels (and train channels for QV435), zones,
    // the digital lists and, for model codes 18, 20, 50 and 52, the PDT
    // contacts, control channels and MPT1327 contacts. Node /1 carries the
    // marker "A55A" in place of the model name, the band and the version.
    //
    // SaveTemplate writes the template to a temporary file renamed over path;
    // false (the old file untouched) on any failure.
    bool SaveTemplate(std::u16string_view path);
    // LoadTemplate pastes a template into the open configuration. The
    // sections are read into a copy of the configuration, which replaces it
    // only when every section was read; the model stays the current one and
    // the configuration counts as modified. false, with the configuration and
    // globals unchanged, when the file cannot be read, is no template (then
    // *messageId, when given, is set to kTemplateRejectedTextId; otherwise it
    // is set to 0) or a section fails.
    static constexpr int kTemplateRejectedTextId = 430;  // TextId::TemplateRejected
    //
    // A trunking section the template does not hold (a template saved for a
    // conventional model, an MPT1327 network it did not have) leaves this
    // configuration's own records as they were; a section it holds that
    // this model does not use is not pasted. *report, when given, tells both
    // after a paste (TemplatePasteMessage words it).
    bool LoadTemplate(std::u16string_view path, int* messageId = nullptr, TEMPLATE_PASTE_DATA* report = nullptr);
    // The template form of node /1 under the given root, and its reader
    // (false for a missing or short /1 or another marker).
    bool WriteTemplateRadioInfo(std::uint32_t parent);
    bool ReadTemplateRadioInfo();

    // The same on an image in memory (a radio's image, a file read already).
    // SaveImage replaces the image's content; on failure the image holds
    // whatever was built so far and must not be used.
    bool SaveImage(CTreeFile& image);
    bool LoadImage(CTreeFile& image);

    // Whether a save writes the node of a section or group row of the file
    // layout (the path the row names, such as "/2/3") for the current
    // selection (model, signalling region, sub-type). A page whose data lives
    // in a node the selection does not write keeps it in memory only. False
    // for a path no row names (the items under a section included) and for a
    // model that is not known.
    static bool SavesNode(std::string_view node);

    // Tree file operations every section writer uses (TreeFile.h).
    static int WriteNodeData(CTreeFile* file, std::uint32_t node, const void* data,
                             std::size_t length);
    static std::uint16_t ComputeNodeChecksum(const void* data, std::size_t length,
                                             const TREE_NODE_HEADER_DATA* header);
    static std::uint16_t ComputeTransferSum(const void* buffer, std::size_t length);

    // ---- Sections ----

    // Radio information, node /1 (RadioInfo.cpp).
    void SetDefaultRadioInfo();
    bool WriteRadioInfo(std::uint32_t parent);
    bool ReadRadioInfo();
    // True when the selected radio has none of the last six option flags
    // (indices 2..7 of feature_flags): the railway model and the PDT
    // sub-types 18 and 20. The defaults and every load keep those flags 0.
    static bool LacksLastSixRadioOptions();
    // Whether a whole file image is sound: every link from the root down
    // names a node that lies inside the image, reached only once. A cut or
    // altered file fails it.
    static bool IsSoundImage(const CTreeFile& image);
    // The format version a version text stands for: drop the first character,
    // keep the next four; with a "." among them, every "." removed and the
    // rest read as a decimal number ("V2.53" gives 253), else 155.
    static int FileFormatVersionFromText(std::u16string_view text);

    // Channel table: the capacity, all slots free, every kind 0, the running
    // counts.
    void SetDefaultChannelTable();

    // ---- Channels, train channels, index tables, derived and reserved
    // nodes (SectionChannels.cpp, SectionIndexTables.cpp) ----

    // Channels /12/1 under the given /12 node. The defaults free every slot
    // and create channel 1 (digital "DChannel 1") and channel 2 (analog
    // "AChannel 1") with their kinds. The loader rebuilds m_ChannelKinds and
    // the running channel counts; a missing /12/1 gives the defaults.
    void SetDefaultChannels();
    bool WriteChannels(std::uint32_t parent);
    bool ReadChannels();
    // Train channels of model QV435, /12/3 under the given /12 node.
    void SetDefaultTrainChannels();
    bool WriteTrainChannels(std::uint32_t parent);
    bool ReadTrainChannels();
    // The frequency of a channel record on file: MHz to whole Hz (truncated),
    // rounded to a multiple of 10 Hz; out-of-range values are held at 0 and
    // at the largest multiple of 10 that fits in 32 bits.
    static std::uint32_t ChannelFrequencyToHz(double mhz);
    // The first channel number (1..1024) other than exceptChannel whose
    // contact is a digital contact 1..512 of the given call type; 0xFFFF
    // when there is none.
    int FindChannelByContactType(int exceptChannel, int callType) const;

    // Channel bitmap /12/2 under the given /12 node (derived at save).
    bool WriteChannelBitmap(std::uint32_t parent);
    // Index tables /23 under the root; the loader reads them from files of
    // version 169 on and always succeeds.
    bool WriteIndexTables(std::uint32_t root);
    bool ReadIndexTables();
    // Call index /18 under the root (derived at save).
    bool WriteCallIndex(std::uint32_t root);
    // Reserved nodes: the digital tables /8/12 .. /8/29 under /8 (with the
    // short text bitmap /8/19), /16 under the root, /22/1 under /22,
    // /4/8 .. /4/11 under /4 and /6/11 .. /6/13 under /6.
    bool WriteReservedDigitalTables(std::uint32_t parent);
    bool WriteReservedBlock16(std::uint32_t root);
    bool WriteReserved22(std::uint32_t parent);
    bool WriteReservedMdc(std::uint32_t parent);
    bool WriteReservedFiveTone(std::uint32_t parent);
    // Resets of the reserved digital tables (with the quick text bitmap) and
    // of the block written as /16; each save runs them before writing.
    void ResetReservedDigitalTables();
    void ResetReservedBlock16();

    // General settings, node /2/1 items 1 to 17 and 20
    // (SectionGeneralSettings.cpp). The whole record for the selected model,
    // then each group's defaults on its own (a load calls the group's setter
    // when the item holding it is missing).
    void SetDefaultGeneralSettings();
    void SetDefaultDisplaySettings();   // item 1
    void SetDefaultTimeSettings();      // item 2
    void SetDefaultMicSettings();       // item 3
    void SetDefaultPasswords();         // item 4 and password 4
    void SetDefaultChannelChoices();    // item 5
    void SetDefaultThirdChoice();       // item 6
    void SetDefaultValidityPeriod();    // item 7, from the local date and time now
    void SetDefaultOptionSet();         // item 8
    void SetDefaultAudioSettings();     // item 10
    void SetDefaultOptionPair();        // item 11
    void SetDefaultVoxSettings();       // item 12
    void SetDefaultReservedTables();    // memory only
    void SetDefaultGpsSettings();       // item 14; also clears g_bGpsOn
    void SetDefaultVibrateSettings();   // item 15
    void SetDefaultReservedBlock();     // memory only
    void SetDefaultMiscSettings();      // every field of items 17 and 20, and the memory-only values among them
    // The validity period starting at `now` and ending one month later; a
    // null `now` (the clock could not be read) gives years and months 0 and
    // hours and minutes 255.
    void SetValidityPeriodFrom(const GENERAL_DATE_TIME_DATA* now);
    // Creates /2/1 under node /2 and writes items 1 to 17 (ids 9, 13 and 16
    // are never written; 19, 20, 21 and 22 follow from their own writers).
    bool WriteGeneralSettings(std::uint32_t parent);
    // Writes item 20 under node /2/1.
    bool WriteGeneralSettingsItem20(std::uint32_t parent);
    // Reads items 1 .. 20 in order, then the extra settings item 22 for the
    // models that carry it. A missing item gives its group's defaults and
    // ends the reading with success (the items after it keep the values the
    // load started from); a short item fails.
    bool ReadGeneralSettings();

    // ---- Digital contacts, quick texts and status messages, signalling
    // blocks and personalities, RX group lists (SectionContacts.cpp,
    // SectionMessages.cpp, SectionSignalling.cpp, SectionRxGroups.cpp) ----

    // Digital contacts: slot list /8/1 and its bitmap /8/11 under the given
    // /8 node. The reader repairs the display index m_DigitalContactIndex
    // (read from /23/1 before it).
    void SetDefaultDigitalContacts();
    // Contacts, RX group lists, quick texts and status messages, in this order.
    void SetDefaultDigitalLists();
    bool WriteDigitalContacts(std::uint32_t parent);
    bool ReadDigitalContacts();

    // Quick texts /8/6 with bitmap /8/13; DMR status messages /8/14 with
    // bitmap /8/15 (both under the given /8 node). The status reader repairs
    // m_DmrStatusIndex (read from /23/4 before it).
    void SetDefaultQuickTexts();
    void SetDefaultStatusMessages();
    bool WriteQuickTexts(std::uint32_t parent);
    bool WriteStatusMessages(std::uint32_t parent);
    bool ReadQuickTexts();
    bool ReadStatusMessages();

    // The models whose files carry the PDT protocol (QV065, QV465, QV467,
    // QV365, QV465Id, QV462Id, ZN395Q, QL665, QL665(E)), by the selected
    // model's name alone ...
    static bool IsPdtProtocolModelName();
    // ... and as PDT-capable radios: one of those with a sub-type above 15.
    static bool IsPdtCapableModel();

    // Digital signalling /3/1 (protocol 0 DMR, 1 PDT), 2-tone signalling
    // /3/2, 5-tone signalling /3/3, each under the given /3 node.
    void SetDefaultDigitalSignalling(int protocol);
    bool WriteDigitalSignalling(std::uint32_t parent);
    bool ReadDigitalSignalling();
    void SetDefaultTwoToneSignalling();
    bool WriteTwoToneSignalling(std::uint32_t parent);
    bool ReadTwoToneSignalling();
    void SetDefaultFiveToneSignalling();
    bool WriteFiveToneSignalling(std::uint32_t parent);
    bool ReadFiveToneSignalling();
    // Digital signalling with the protocol of the selected model (PDT for the
    // PDT-capable models), then 2-tone and 5-tone signalling.
    void SetDefaultSignallingBlocks();
    // Personalities /7 under the root.
    void SetDefaultPersonalities();
    bool WritePersonalities(std::uint32_t root);
    bool ReadPersonalities();

    // RX group lists. Kind kRxGroupKindDmr selects the DMR lists (/8/5 under
    // the /8 node), any other kind the PDT group lists (/20/5/2 under the
    // /20/5 node). The PDT group order list is /20/5/3.
    static constexpr int kRxGroupKindDmr = 1;
    static constexpr int kRxGroupKindPdt = 2;
    // Defaults of both tables.
    void SetDefaultRxGroupLists();
    void SetDefaultDmrRxGroupLists();
    void SetDefaultPdtRxGroupLists();
    bool WriteRxGroupLists(std::uint32_t parent, int kind);
    bool ReadRxGroupLists(int kind);
    // The section forms of the step tables.
    bool WriteDmrRxGroupLists(std::uint32_t parent);
    bool ReadDmrRxGroupLists();
    bool WritePdtRxGroupLists(std::uint32_t parent);
    bool ReadPdtRxGroupLists();
    // Order list: all places empty (0xFF), then place 1 = list 1.
    void ResetPdtRxGroupOrder();
    // Writes /20/5/3 only for kind 1 (what the file layout passes); any other
    // kind succeeds without writing.
    bool WritePdtRxGroupOrder(std::uint32_t parent, int kind);
    bool WritePdtRxGroupOrderNode(std::uint32_t parent);
    bool ReadPdtRxGroupOrder();
    // The 1064-byte file record of a PDT_GROUP_LIST_DATA (PDT group lists,
    // monitor groups and MPT1327 group lists): fills record from list ...
    static constexpr std::size_t kPdtGroupListRecordSize = 1064;
    static void PdtGroupListToRecord(const PDT_GROUP_LIST_DATA& list,
                                     std::uint8_t (&record)[kPdtGroupListRecordSize]);
    // ... and back: the table index 0..31 the record belongs to (its list
    // number 1..32, or list 1 for the stored number 0xFFFF, which the list
    // keeps), with list filled in use; -1 for any other number (list
    // untouched). The member count is kept within the 512 places.
    static int PdtGroupListFromRecord(const std::uint8_t (&record)[kPdtGroupListRecordSize],
                                      PDT_GROUP_LIST_DATA& list);

    // ---- Alert tones, keys, radio menu; accessories, IP, monitor channel,
    // extra settings, telemetry, embedded messages; encryption keys; zones,
    // scan lists, roam lists, leader priority call (SectionKeysAlerts.cpp,
    // SectionSmallSettings.cpp, SectionEncryption.cpp,
    // SectionZonesLists.cpp) ----

    // Alert tones /2/2 (items /2/2/1 settings, /2/2/2 user tones) under the
    // given /2 node. The whole block, the seven settings, the eight user tones.
    void SetDefaultAlertTones();
    void SetDefaultAlertSettings();
    void SetDefaultUserTones();
    bool WriteAlertTones(std::uint32_t parent);
    bool ReadAlertTones();

    // Keys /2/4 (items /2/4/1 programmable keys, /2/4/2 call keys, /2/4/3
    // shortcut keys) under the given /2 node.
    void SetDefaultKeys();
    void SetDefaultProgrammableKeys();
    void SetDefaultCallKeys();
    void SetDefaultShortcutKeys();
    bool WriteKeys(std::uint32_t parent);
    bool ReadKeys();

    // Radio menu /2/5 under the given /2 node. The writer first applies the
    // model's fixed entries to the record.
    void SetDefaultRadioMenu();
    bool WriteRadioMenu(std::uint32_t parent);
    // The radio menu entries the selected model and region fix, put into
    // menu: the writer saves the record so and the menu page stores it so,
    // so a store after a save changes nothing. True when a byte changed.
    static bool FixRadioMenuEntries(RADIO_MENU_DATA& menu);
    bool ReadRadioMenu();

    // Accessories /2/3 (mobile models) under the given /2 node.
    void SetDefaultAccessories();
    bool WriteAccessories(std::uint32_t parent);
    bool ReadAccessories();
    // IP settings /2/1/21, monitor channel /2/1/19 and the extra settings
    // block /2/1/22, each under the given /2/1 node. The general settings
    // defaults and reader call the IP and extra-block routines.
    void SetDefaultIpConfig();
    bool WriteIpConfig(std::uint32_t parent);
    bool ReadIpConfig();
    void SetDefaultMonitorChannel();
    bool WriteMonitorChannel(std::uint32_t parent);
    bool ReadMonitorChannel();
    void SetDefaultGeneralExtra();
    bool WriteGeneralExtra(std::uint32_t parent);
    bool ReadGeneralExtra();
    // Telemetry /8/10 under the given /8 node.
    void SetDefaultTelemetry();
    bool WriteTelemetry(std::uint32_t parent);
    bool ReadTelemetry();
    // Embedded message texts: memory only.
    void SetDefaultEmbeddedMessages();

    // Encryption keys /2/6 under the given /2 node; the display index is
    // m_EncryptionKeys.index (/23/6, read before the keys). The default key 1
    // gets a value from the system's secure random source.
    void SetDefaultEncryptionKeys();
    bool WriteEncryptionKeys(std::uint32_t parent);
    bool ReadEncryptionKeys();
    // Fills count bytes with a fresh key value from the system's secure
    // random source; false (bytes unusable) when the source fails.
    static bool NewRandomKeyBytes(std::uint8_t* bytes, std::size_t count);

    // Zones /11/1 and the zone-use bitmap /11/2 under the given /11 node.
    // The reader drops members naming channels not in use (channels are
    // read before zones) and frees a zone left without members.
    void SetDefaultZones();
    bool WriteZones(std::uint32_t parent);
    bool ReadZones();
    // Scan lists /10 and roam lists /13 under the given root node.
    void SetDefaultScanLists();
    // A scan list as a new list starts: 0xFF throughout, then the name (at
    // most 16 characters), the list number and the new-list options and
    // times. The default list 1 and a list the scan list page switches on
    // both start from it.
    static void NewScanList(SCAN_LIST_DATA& list, int number, std::u16string_view name);
    bool WriteScanLists(std::uint32_t parent);
    bool ReadScanLists();
    void SetDefaultRoamLists();
    bool WriteRoamLists(std::uint32_t parent);
    bool ReadRoamLists();
    // Leader priority call /30 (model QV435) under the given root node.
    void SetDefaultLeaderPriorityCall();
    bool WriteLeaderPriorityCall(std::uint32_t parent);
    bool ReadLeaderPriorityCall();

    // ---- MPT1327 systems, networks, contacts and lists; parameter blocks
    // and numbering schemes (SectionMpt.cpp, SectionMptBlocks.cpp) ----
    //
    // Every MPT page edits the working set m_MptWork, which holds system
    // g_byCurrentMptSystem; the six stored systems are m_MptSlots[0..5]
    // (system n is slot n - 1), saved as root children 21, 25 .. 29 for the
    // enabled systems only. The default setters act on the working set; the
    // system readers and writers take no argument and handle all six systems
    // in order: a reader looks under every system's node and, where it gives
    // a system a block's defaults, runs the block's setter on the working set
    // and copies the block into that system's slot; a writer adds its child
    // to every system whose node handle (m_MptSystemNodes, set by the save)
    // is not 0, after the writer's repairs in the slot.
    static constexpr int kMptSystemCount = 6;
    // Root child id of the node of slot 0..5 (21, 25, 26, 27, 28, 29).
    static std::uint16_t MptSystemNodeId(int slot);
    // Copies the fourteen blocks of slot 0..5 into the working set
    // (toWorking non-zero) or the working set into the slot (0). Nothing
    // else changes. A slot outside 0..5 changes nothing.
    void SwapMptSystem(int slot, int toWorking);
    // Switching systems: the networks block's current index becomes slot;
    // when slot differs from g_byCurrentMptSystem the working set goes back
    // into its slot, slot becomes current and its blocks the working set,
    // and g_byMptFleetSizeFlag follows the new working set. A slot outside
    // 0..5 changes nothing.
    void SwitchMptSystem(int slot);

    // Networks block /2/7 under the given /2 node. The defaults also make
    // system 1 current. The reader takes a current index above 5 as 0.
    void SetDefaultMptNetworks();
    bool ReadMptNetworks();
    bool WriteMptNetworks(std::uint32_t parent);
    // Children 9 to 12 of one system node (fixed content).
    bool WriteMptReservedItems(std::uint32_t systemNode);

    // Contacts (children 3 and 20). Reset: the fixed defaults; SetDefault:
    // contact 1 in the layout of the working numbering block's scheme and
    // fleet size.
    void ResetMptContacts();
    void SetDefaultMptContacts();
    bool ReadMptContacts();
    bool WriteMptContacts();
    // Status messages (children 6 and 7), with the status page's row table.
    void SetDefaultMptStatusMessages();
    bool ReadMptStatusMessages();
    bool WriteMptStatusMessages();
    // Group lists (child 17) and the group order list (child 18). The
    // default lists (list 1 naming contact 1) are also what a system's lists
    // become when its node holds none.
    static void DefaultMptGroupLists(PDT_GROUP_LIST_DATA (&lists)[32]);
    void SetDefaultMptGroupLists();
    bool ReadMptGroupLists();
    bool WriteMptGroupLists();
    void ResetMptGroupOrder();
    bool ReadMptGroupOrder();
    bool WriteMptGroupOrder();

    // Parameter blocks and numbering schemes (SectionMptBlocks.cpp).
    void SetDefaultMptControlChannels();    // child 2
    bool ReadMptControlChannels();
    bool WriteMptControlChannels();
    void SetDefaultMptTimers();             // child 4
    bool ReadMptTimers();
    bool WriteMptTimers();
    void SetDefaultMptCounters();           // child 5
    bool ReadMptCounters();
    bool WriteMptCounters();
    void SetDefaultMptParameters();         // child 8
    bool ReadMptParameters();
    bool WriteMptParameters();
    void SetDefaultMptNumbering();          // child 13; sets g_byMptFleetSizeFlag to 1
    bool ReadMptNumbering();
    bool WriteMptNumbering();
    // MPT 1343 scheme by g_byMptFleetSizeFlag, and the dial scheme (the one
    // built-in table, whatever the type); child 15 holds the scheme the
    // numbering block selects.
    void SetDefaultMpt1343Scheme();
    void SetDefaultMptDialScheme(int type);
    bool ReadMptScheme();
    bool WriteMptScheme();
    void SetDefaultMptOptions();            // child 16
    bool ReadMptOptions();
    bool WriteMptOptions();
    void SetDefaultMptKeys();               // child 19
    bool ReadMptKeys();
    bool WriteMptKeys();
    void SetDefaultMptFlexChannels();       // child 21
    bool ReadMptFlexChannels();
    bool WriteMptFlexChannels();
    // The dial scheme's first identities of rows 1..60 one up (row 1 then
    // starts at 2) or one down (row 1 then starts at 1).
    void ShiftMptDialSchemeUp();
    void ShiftMptDialSchemeDown();

    // The MPT1327 steps of SetDefaults, SaveImage and LoadSections.
    // Working set defaults (every block) and the networks defaults ...
    void SetDefaultMptWorkingSet();
    // ... then the working set into all six slots.
    void CopyMptWorkingSetToSlots();
    // Save: the working set into its slot, then the nodes of the enabled
    // systems with children 9 to 12, then every writer once (all of them run;
    // false when any part failed).
    bool WriteMptSystems(std::uint32_t root);
    // Load: every system reader in order; a reader that stops at a short
    // node leaves its later systems as the load started them. Always true.
    bool ReadMptSystems();
    // Load: slot g_byCurrentMptSystem into the working set; the fleet size
    // flag follows it. Always true.
    bool LoadMptWorkingSet();

    // The default 128-bit authentication key of the trunking security block
    // (AuthKeySetting.cpp): setting "auth_key" of section "trunking" in
    // "system.ini" (32 hexadecimal digits), else the built-in default. Never
    // logged.
    static constexpr std::size_t kAuthenticationKeySize = 16;
    static void DefaultAuthenticationKey(std::uint8_t (&key)[kAuthenticationKeySize]);

    // ---- 2-tone sections /5 and MDC1200 sections /4 (SectionTwoTone.cpp,
    // SectionMdc1200.cpp) ----

    // 2-tone contacts /5/2 with the in-use bitmap /5/3, systems /5/1 and
    // decode entries /5/4, each under the given /5 node. The contact defaults
    // also reset the display index m_TwoToneContactIndex (/23/2), which the
    // contact reader repairs after reading. The systems writer clears
    // optionFlag2 of every system it writes.
    void SetDefaultTwoToneContacts();
    bool WriteTwoToneContacts(std::uint32_t parent);
    bool ReadTwoToneContacts();
    void SetDefaultTwoToneSystems();
    bool WriteTwoToneSystems(std::uint32_t parent);
    bool ReadTwoToneSystems();
    void SetDefaultTwoToneDecode();
    bool WriteTwoToneDecode(std::uint32_t parent);
    bool ReadTwoToneDecode();

    // MDC1200 systems /4/1, contacts /4/2 with bitmap /4/3, short messages
    // /4/4 with bitmap /4/5 and status messages /4/6 with bitmap /4/7, each
    // under the given /4 node. SetDefaultMdcSections sets status, systems,
    // short messages and contacts in this order. The contact defaults also
    // reset the display index m_MdcContactIndex (/23/3), which the contact
    // reader repairs after reading.
    void SetDefaultMdcSections();
    void SetDefaultMdcSystems();
    bool WriteMdcSystems(std::uint32_t parent);
    bool ReadMdcSystems();
    void SetDefaultMdcContacts();
    bool WriteMdcContacts(std::uint32_t parent);
    bool ReadMdcContacts();
    void SetDefaultMdcShortCalls();
    bool WriteMdcShortCalls(std::uint32_t parent);
    bool ReadMdcShortCalls();
    void SetDefaultMdcStatus();
    bool WriteMdcStatus(std::uint32_t parent);
    bool ReadMdcStatus();

    // ---- 5-tone sections /6: encode sequences, telegrams, decode
    // definitions, auto-acknowledge, systems, user-defined systems, contacts
    // and status messages (SectionFiveTone.cpp) ----

    // Encode sequences /6/1, telegrams /6/2, decode definitions /6/3 and
    // auto-acknowledge entries /6/4, one block node each under the given /6
    // node. A sequence of kind 1 is stored as its dial length and BCD digits
    // (the record keeps no kind, so it reads back as a symbol code).
    void SetDefaultFiveToneEncodeSeqs();
    bool WriteFiveToneEncodeSeqs(std::uint32_t parent);
    bool ReadFiveToneEncodeSeqs();
    void SetDefaultFiveToneTelegrams();
    bool WriteFiveToneTelegrams(std::uint32_t parent);
    bool ReadFiveToneTelegrams();
    void SetDefaultFiveToneDecode();
    bool WriteFiveToneDecode(std::uint32_t parent);
    bool ReadFiveToneDecode();
    void SetDefaultFiveToneAutoAck();
    bool WriteFiveToneAutoAck(std::uint32_t parent);
    bool ReadFiveToneAutoAck();
    // Systems /6/5 (one child per system in use), user-defined systems /6/6
    // (children 1 and 2), contacts /6/7 with the in-use bitmap /6/8 and
    // status messages /6/9 with the bitmap /6/10, under the given /6 node.
    // The contact defaults also reset the display index
    // m_FiveToneContactIndex (/23/5), which the contact reader repairs.
    void SetDefaultFiveToneSystems();
    bool WriteFiveToneSystems(std::uint32_t parent);
    bool ReadFiveToneSystems();
    void SetDefaultUserFiveToneSystems();
    bool WriteUserFiveToneSystems(std::uint32_t parent);
    bool ReadUserFiveToneSystems();
    void SetDefaultFiveToneContacts();
    bool WriteFiveToneContacts(std::uint32_t parent);
    bool ReadFiveToneContacts();
    void SetDefaultFiveToneStatus();
    bool WriteFiveToneStatus(std::uint32_t parent);
    bool ReadFiveToneStatus();

    // ---- PDT contacts and groups, PDT base radio (SectionPdtContacts.cpp,
    // SectionPdtBase.cpp) ----

    // Every PDT default of a trunking configuration, in file order: the PDT
    // RX group lists and their order, contacts (dial mode 0), monitor groups,
    // common contacts, the base radio blocks, then network, scan, dialling,
    // system and Tier III timers.
    void SetDefaultPdtSections();

    // PDT contacts: slot list /20/5/1 (1024 children of 96 bytes) and the
    // in-use bitmap /20/5/4, under the given /20/5 node. The row table
    // m_PdtContactRows (/23/12, read before the contacts) is checked and,
    // where it does not describe the contacts in use, rebuilt.
    void SetDefaultPdtContacts(int dialMode);
    bool WritePdtContacts(std::uint32_t parent);
    bool ReadPdtContacts();
    // Common contact list /20/5/5 (8192 bytes) under the given /20/5 node.
    void SetDefaultPdtCommonContacts();
    bool WritePdtCommonContacts(std::uint32_t parent);
    bool ReadPdtCommonContacts();
    // Monitor groups /20/5/6 (one 1064-byte child per group in use) under
    // the given /20/5 node.
    void ClearPdtMonitorGroups();
    bool WritePdtMonitorGroups(std::uint32_t parent);
    bool ReadPdtMonitorGroups();

    // PDT base radio /20/1 under the given /20 node: the group node and its
    // items 3 (GPS), 4 (call keys), 10 (one-key calls), 6 (keys), 7 (quick
    // texts), 8 (status messages) and 9 (security), in this order. Each item
    // has its own setter, writer (given the /20/1 node) and loader.
    void SetDefaultPdtBase();
    bool WritePdtBase(std::uint32_t parent);
    void SetDefaultPdtGps();
    bool WritePdtGps(std::uint32_t parent);
    bool ReadPdtGps();
    void SetDefaultPdtCallKeys();
    bool WritePdtCallKeys(std::uint32_t parent);
    bool ReadPdtCallKeys();
    void SetDefaultPdtOneKeyCalls();
    bool WritePdtOneKeyCalls(std::uint32_t parent);
    bool ReadPdtOneKeyCalls();
    void SetDefaultPdtKeys();
    bool WritePdtKeys(std::uint32_t parent);
    bool ReadPdtKeys();
    // The two further keys of the mobiles (SK3 and SK4, bytes 7..10 of the
    // key block) know the function codes up to this one: the loader clears a
    // higher code, and the key page offers none.
    static constexpr std::uint8_t kMaxFurtherKeyFunction = 25;
    // Quick texts: the 1880-byte layout while the marker file
    // "Pellavor1.txt" exists in the program folder, else the 1440-byte one.
    void SetDefaultPdtQuickTexts();
    bool WritePdtQuickTexts(std::uint32_t parent);
    bool ReadPdtQuickTexts();
    void SetDefaultPdtStatusMessages();
    bool WritePdtStatusMessages(std::uint32_t parent);
    bool ReadPdtStatusMessages();
    // The default authentication key comes from the system's secure random
    // source (0xFF bytes should the source fail).
    void SetDefaultPdtSecurity();
    bool WritePdtSecurity(std::uint32_t parent);
    bool ReadPdtSecurity();

    // ---- DTMF sections; emergency systems and man-down
    // (SectionDtmf.cpp, SectionEmergency.cpp) ----

    // DTMF systems /17/1, call list /17/2 with its in-use bitmap /17/5 and
    // decode block /17/3, each under the given /17 node. The system and call
    // list loaders read files of version 165 on, the decode loader files of
    // version 155 on (older files get the table's defaults); below version
    // 171 every decode entry's call is 0. Digit counts read from a file are
    // held within their fields (8 digits for a system's codes, 16 else).
    void SetDefaultDtmfSystems();
    // A system switched on: 0xFF in every byte, then the default values,
    // empty PTT ID codes and number index + 1.
    static void NewDtmfSystem(DTMF_SYSTEM_DATA& s, int index);
    bool WriteDtmfSystems(std::uint32_t parent);
    bool ReadDtmfSystems();
    void SetDefaultDtmfCallList();
    bool WriteDtmfCallList(std::uint32_t parent);
    bool ReadDtmfCallList();
    void SetDefaultDtmfDecode();
    bool WriteDtmfDecode(std::uint32_t parent);
    bool ReadDtmfDecode();

    // Emergency systems under the given /9 node: digital /9/1, 5-tone /9/2,
    // MDC1200 /9/3 (lists of the systems in use), analog /9/5 (model ZN395Q;
    // a slot list of 32), and the man-down block /9/4. The digital table may
    // be empty; the other lists fail to load without a system in use.
    // SetDefaultEmergency: the digital table empty, then the 5-tone, MDC1200,
    // analog and man-down defaults.
    void SetDefaultEmergency();
    void SetDefaultDigitalEmergency();
    bool WriteDigitalEmergency(std::uint32_t parent);
    bool ReadDigitalEmergency();
    void SetDefaultFiveToneEmergency();
    bool WriteFiveToneEmergency(std::uint32_t parent);
    bool ReadFiveToneEmergency();
    void SetDefaultMdcEmergency();
    bool WriteMdcEmergency(std::uint32_t parent);
    bool ReadMdcEmergency();
    void SetDefaultAnalogEmergency();
    bool WriteAnalogEmergency(std::uint32_t parent);
    bool ReadAnalogEmergency();
    // The man-down loader raises times below 10 to 10 and takes the trigger
    // value down to a multiple of 5, 30 when that is outside 10..60; the
    // second-stage values are on file for model ZN395Q only.
    void SetDefaultManDown();
    bool WriteManDown(std::uint32_t parent);
    bool ReadManDown();

    // ---- PDT network, control channels and dialling; PDT system and Tier
    // III timers (SectionPdtNetwork.cpp, SectionPdtSystem.cpp) ----

    // Network /20/2/1 under the given /20/2 node: the regional layout
    // m_PdtNetworkRegional while the marker file "Pellavor.txt" is present
    // (tested at every default, load and save), else the standard layout
    // m_PdtNetwork; the other layout is left alone. Read from files of
    // version 170 on (older files get the defaults).
    void SetDefaultPdtNetwork();
    bool WritePdtNetwork(std::uint32_t parent);
    bool ReadPdtNetwork();
    // Scan blocks under the given /20/3 node: hunting parameters /20/3/1,
    // fixed control channels /20/3/2, flexible channels /20/3/3 and enhanced
    // fixed control channels /20/3/6 (Tier III sub-types 50 and 52 only on
    // file), fixed channel extension /20/3/5. A short flexible channel node
    // gives its defaults; every other short node fails the load.
    void SetDefaultPdtHunting();
    bool WritePdtHunting(std::uint32_t parent);
    bool ReadPdtHunting();
    void SetDefaultPdtFixedChannels();
    bool WritePdtFixedChannels(std::uint32_t parent);
    bool ReadPdtFixedChannels();
    void SetDefaultPdtFlexChannels();
    bool WritePdtFlexChannels(std::uint32_t parent);
    bool ReadPdtFlexChannels();
    void SetDefaultPdtEnhancedChannels();
    bool WritePdtEnhancedChannels(std::uint32_t parent);
    bool ReadPdtEnhancedChannels();
    void SetDefaultPdtFixedExtension();
    bool WritePdtFixedExtension(std::uint32_t parent);
    bool ReadPdtFixedExtension();
    // Dial mode /20/4/1 and the MPT 1343 numbering scheme /20/4/2 under the
    // given /20/4 node. The dial mode defaults and loader set
    // g_byPdtDialModeFlag to the fleet size byte; the writer stores an area
    // number above 806 as 800. SetDefaultPdt1343Scheme takes the fleet size
    // (0 two-digit, any other value three-digit member numbers); the writer
    // recomputes the derived value of every row whose entry number is at
    // most 100.
    void SetDefaultPdtDialMode();
    bool WritePdtDialMode(std::uint32_t parent);
    bool ReadPdtDialMode();
    void SetDefaultPdt1343Scheme(int variant);
    bool WritePdt1343Scheme(std::uint32_t parent);
    bool ReadPdt1343Scheme();
    // PDT system /20/6/1 under the given /20/6 node, and Tier III timers
    // /20/7/1 under the given /20/7 node.
    void SetDefaultPdtSystem();
    bool WritePdtSystem(std::uint32_t parent);
    bool ReadPdtSystem();
    void SetDefaultT3Timers();
    bool WriteT3Timers(std::uint32_t parent);
    bool ReadT3Timers();

    // ---- Test frequencies, phone systems, DDA templates
    // (SectionTestFrequencies.cpp, SectionPhoneSystems.cpp, SectionDda.cpp) ----

    // Test frequencies: the 16 test channels /15/1 and the fixed test tone
    // block /15/2, under the given /15 node. The defaults take their
    // frequencies from the radio kind and band index.
    void SetDefaultTestFrequencies();
    bool WriteTestFrequencies(std::uint32_t parent);
    bool ReadTestFrequencies();

    // Phone systems /3/4 (model QV445) under the given /3 node.
    void SetDefaultPhoneSystems();
    bool WritePhoneSystems(std::uint32_t parent);
    bool ReadPhoneSystems();

    // DDA templates: the record /24/1 and one node per template file
    // /24/2 .. /24/11, under the given /24 node. The writer reads every
    // template file again from its path. The loader does not touch the disk:
    // it keeps the template files to be re-created in the program folder in
    // m_LoadedFiles, and CommitLoadedFiles writes them once every section of
    // the load has been read.
    void SetDefaultDdaTemplates();
    bool WriteDdaTemplates(std::uint32_t parent);
    bool ReadDdaTemplates();
    // Writes every file in m_LoadedFiles (each through a temporary file
    // renamed over its target) and empties the list; false when a file
    // cannot be written.
    bool CommitLoadedFiles();
    struct LOADED_FILE_DATA
    {
        std::u16string path;                // full path in the program folder
        std::vector<std::uint8_t> contents;
    };
    std::vector<LOADED_FILE_DATA> m_LoadedFiles;

    // The 72-byte channel file record that the channels and the test
    // channels share (implemented with the channels, SectionChannels.cpp):
    // the record of a channel, the fields of a record as they stand, and the
    // loader's repairs of a decoded channel (the first defined encryption key
    // replaces a key that is not defined; 0 when none is defined).
    static constexpr std::size_t kChannelFileRecordSize = 72;
    static void ChannelToFileRecord(const CHANNEL_DATA& channel,
                                    std::uint8_t (&record)[kChannelFileRecordSize], bool qv435,
                                    bool northAmerica);
    static void ChannelFromFileRecord(const std::uint8_t (&record)[kChannelFileRecordSize],
                                      CHANNEL_DATA& channel, bool qv435);
    int FirstDefinedEncryptionKey() const;
    void RepairLoadedChannel(CHANNEL_DATA& channel, int firstDefinedKey) const;

    // ---- The record tables ----
#define MACHINE_DATA_DECLARE_TABLE(type, member, extent) type member extent;
    MACHINE_DATA_TABLES(MACHINE_DATA_DECLARE_TABLE)
#undef MACHINE_DATA_DECLARE_TABLE

    // The CSV file being imported.
    CTextTable m_CsvTable;

    // The tree file being loaded or saved; null outside a load or a save.
    CTreeFile* m_pFile = nullptr;

private:
    // Every table all free (0xFF bytes; texts of the DDA templates empty),
    // except the tables that a radio configuration does not hold when
    // keepNonRadio is set.
    void FillAllTables(bool keepNonRadio);
    // Takes over every table of other but the ones a radio configuration does
    // not hold; other is left in an unspecified state.
    void AdoptRadioTables(CMachineData& other);
    // Runs the section loaders of the file's model into this (fresh) object.
    bool LoadSections();
};

// The one configuration of the program, created at start-up.
extern CMachineData* g_pMachineData;
