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

#include "model/Records.h"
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
    X(PDT_NETWORK_DATA, m_PdtNetworkRegional, )              /* /20/2/1, regional layout */ \
    X(PDT_SCAN_SETTINGS_DATA, m_PdtScanSettings, )           /* /20/3 */            \
    X(PDT_DIAL_MODE_DATA, m_PdtDialMode, )                   /* /20/4/1 */          \
    X(PDT_DIAL_TABLES_DATA, m_PdtDialTables, )               /* memory only */      \
    X(PDT_SYSTEM_DATA, m_PdtSystem, )                        /* /20/6/1 */          \
    X(NUMBER_SCHEME_ROW_DATA, m_Pdt1343Scheme, [100])        /* /20/4/2 */          \
    X(T3_TIMER_DATA, m_T3Timers, )                           /* /20/7/1 */          \
    X(std::uint8_t, m_PdtRxGroupOrder, [32])                 /* /20/5/3 */          \
    X(MPT_SYSTEM_DATA, m_MptWork, )                          /* the MPT1327 system being edited */ \
    X(std::uint16_t, m_MptStatusRows, [32])                  /* status page rows; memory only */ \
    X(std::uint32_t, m_MptSystemNodes, [6])                  /* system node handles during a save */ \
    X(MPT_NETWORKS_DATA, m_MptNetworks, )                    /* /2/7 */             \
    X(MPT_SYSTEM_DATA, m_MptSlots, [6])                      /* /21, /25 .. /29 */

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

    // The same on an image in memory (a radio's image, a file read already).
    // SaveImage replaces the image's content; on failure the image holds
    // whatever was built so far and must not be used.
    bool SaveImage(CTreeFile& image);
    bool LoadImage(CTreeFile& image);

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
    // The format version a version text stands for: drop the first character,
    // keep the next four; with a "." among them, every "." removed and the
    // rest read as a decimal number ("V2.53" gives 253), else 155.
    static int FileFormatVersionFromText(std::u16string_view text);

    // Channel table: the capacity, all slots free, every kind 0, the running
    // counts.
    void SetDefaultChannelTable();

    // ---- The record tables ----
#define MACHINE_DATA_DECLARE_TABLE(type, member, extent) type member extent;
    MACHINE_DATA_TABLES(MACHINE_DATA_DECLARE_TABLE)
#undef MACHINE_DATA_DECLARE_TABLE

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
