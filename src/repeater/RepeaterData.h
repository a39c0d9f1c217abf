#pragma once
// RepeaterData: the repeater model's configuration, one INI document
// (common/IniDocument.h) reached through g_pRepeaterIni. RepeaterData knows
// the document's vocabulary: typed getters and setters for every section and
// key, the defaults of missing keys, the channel table (RepeaterChannels.h),
// the encryption keys moved between the document and the repeater key area
// of CMachineData, and the CSV and template files (RepeaterCsv.h).
//
// The document's text is what travels to and from the repeater, so its
// sections and keys are the repeater's own configuration vocabulary:
// SECTION_MODEL, SECTION_COMMON, SECTION_NETSET, SECTION_CHN,
// SECTION_CHN0..63, SECTION_FAN, SECTION_DIALPLAN, SECTION_ACCY,
// SECTION_RXCSSGROUP1..16, SECTION_ENCRYPT and SECTION_ENCRYPT0..127.
//
// Rules shared by every operation:
//  - "No document" means g_pRepeaterIni is null: getters give 0 or false,
//    setters store nothing and give false where they have a result.
//  - A getter leaves its destination untouched when a key is missing, so a
//    caller that needs a value sets it before the call.
//  - Every setter marks the document as modified.
//  - Texts are cut to the field they go into; longer text stays in the
//    document as it is.
//  - Nothing is reported to the user and nothing is logged; failures are
//    false, -1 or null results.
//
// Plain C++ (no Qt); for the user-interface thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/TextCodec.h"
#include "repeater/RepeaterChannels.h"

// The language keys of the CSS type texts, by type: 0 none, 1 CTCSS, 2 CDCSS,
// 3 inverted CDCSS.
inline constexpr std::array<const char*, 4> kRepeaterCssTypeKeys = {"none", "ctcss", "cdcss", "rcdcss"};

struct INI_DOCUMENT_DATA;
struct REPEATER_KEY_TABLE_DATA;
struct CSV_IMPORT_RESULT_DATA;

// ---------------------------------------------------------------------------
// Records exchanged with the repeater pages

// SECTION_MODEL: the model selection the configuration is for.
struct REPEATER_MODEL_INFO_DATA
{
    std::int32_t type;       // type (2): radio kind
    std::int32_t subtype;    // subtype (2): model code
    char16_t model[32];      // model (7): at most 31 characters
    std::int32_t freqno;     // freqno (2): band index
    std::uint32_t freqmin;   // freqmin (6): lower band limit, Hz
    std::uint32_t freqmax;   // freqmax (6): upper band limit, Hz
};
static_assert(sizeof(REPEATER_MODEL_INFO_DATA) == 84, "repeater model record");

// The main network settings of SECTION_NETSET. Addresses are IPv4 numbers in
// host order (first octet most significant).
struct REPEATER_NET_DATA
{
    std::uint32_t use_dhcp;
    std::uint32_t local_ip;
    std::uint32_t mask_ip;
    std::uint32_t gateway_ip;
    std::uint32_t dns;
    std::uint32_t use_as_server;
    std::uint32_t server_ip;
    std::uint32_t server_port;
    std::uint32_t local_port;
    std::uint32_t slot_in_wide0;
    std::uint32_t slot_in_wide1;
    std::uint32_t slot_id0;
    std::uint32_t slot_id1;
    char16_t srv_dn[256];            // at most 255 characters
    std::uint32_t beacon_duration;
    std::uint32_t beacon_interval;
    std::uint32_t encrypt_type;
    char16_t encrypt_key[64];        // at most 63 characters
    std::uint32_t msg_delay;
    std::uint32_t t3_controller_ip;
    std::uint32_t bsci_rtp_rx_port;
    std::uint32_t t3_ctrl_rtp_rx_port;
    std::uint32_t snmp_manager_address;
    std::uint32_t snmp_trap_address;
    std::uint16_t t3_jitter_buf_num;
    char16_t t3_controller_dn[256];  // at most 255 characters
    char16_t snmp_community[128];    // at most 127 characters
    std::uint16_t ipsl_type;
};

// The timing and AIS settings of SECTION_NETSET.
struct REPEATER_NET_TIMING_DATA
{
    std::uint16_t monitor_port;
    std::uint16_t rcv_port_bg;
    std::uint16_t treq;
    std::uint16_t nreq;
    std::uint16_t theartbeat;
    std::uint16_t tptt_req;
    std::uint16_t nptt_req;
    std::uint16_t tptt_end;
    std::uint16_t nptt_end;
    std::uint16_t ais_msreg_expires;
    std::uint16_t ais_sms_format;
    std::uint16_t ais_tot_time;
    std::uint16_t ais_pre_csbk_num;
    std::uint16_t en_ais_register;
    std::uint32_t ais_account;
    std::uint32_t ais_server_address;  // IPv4, host order
    std::uint16_t ais_server_port;
    std::uint16_t ais_reregister_period;
    std::uint32_t ais_analog_dstid;
    char16_t ais_password[64];         // at most 63 characters
    std::uint8_t ais_pt_spt;
    std::uint16_t ais_pcm_vol;
};

// SECTION_FAN.
struct REPEATER_FAN_DATA
{
    std::int32_t fantemp;
    std::int32_t fantempstop;
    std::int32_t powamp;
    std::int32_t swr;
    std::int32_t fanmode;
};

// SECTION_DIALPLAN. Gateway addresses are IPv4 numbers in host order.
struct REPEATER_DIALPLAN_DATA
{
    std::uint32_t dial_type;
    std::uint32_t dial_prefix;
    std::uint32_t sip_num_min;
    std::uint32_t sip_num_max;
    std::uint32_t ts0_sip_enable;
    std::uint32_t ts0_gateway_addr;
    std::uint32_t ts0_gateway_port;
    std::uint32_t ts0_default_lineid;
    std::uint32_t ts1_sip_enable;
    std::uint32_t ts1_gateway_addr;
    std::uint32_t ts1_gateway_port;
    std::uint32_t ts1_default_lineid;
};

// SECTION_ACCY.
struct REPEATER_ACCY_DATA
{
    std::uint32_t accy_mode;
    std::uint32_t ts0_audio_src;
    std::uint32_t ts0_audio2accy;
    std::uint32_t ts1_audio_src;
    std::uint32_t ts1_audio2accy;
    std::uint32_t accy_src_dmrid;
    std::uint32_t accy_dst_dmrid;
    std::uint8_t accy_micgain;
    std::uint8_t accy_speakergain;
};

// One RX CSS tone group (SECTION_RXCSSGROUP1..16). Tone i (0..7) is kept as
// RxCSS<i+1>Type and, by its type, RxCSS<i+1>Freq (type 1, CTCSS) or
// RxCSS<i+1>Code (type 2 CDCSS, 3 reverse CDCSS); a type 0 tone has no value.
struct REPEATER_CSS_GROUP_DATA
{
    std::uint32_t enable;
    std::uint32_t type[8];
    std::uint32_t value[8];
};

// ---------------------------------------------------------------------------
// The configuration object

class RepeaterData
{
public:
    virtual ~RepeaterData() = default;

    // ---- The document as a whole ----

    // Adds every missing key with its default, in a fixed order (existing
    // values, empty texts included, stay), loads the channel table (creating
    // channel 1 in a document without channels) and resets the repeater key
    // area to the default keys. On an empty document the sections come out
    // as SECTION_MODEL (empty), SECTION_COMMON, SECTION_NETSET, SECTION_CHN,
    // SECTION_CHN0, SECTION_FAN, SECTION_DIALPLAN, SECTION_ACCY,
    // SECTION_RXCSSGROUP1..16, SECTION_ENCRYPT. With no document the channel
    // table and the key area are still reset.
    void FillDefaults();
    // Makes SECTION_MODEL the first section: a SECTION_MODEL further down
    // moves to the front (the document counts as modified), and a document
    // without one gets an empty one first.
    void AddModelSection();
    // Stores type, subtype, freqno, freqmin, freqmax and model (cut to 31
    // characters); true when all six were stored.
    bool SetModelInfo(const REPEATER_MODEL_INFO_DATA& info);
    // Reads the six keys of SECTION_MODEL into info (each left as it was when
    // missing); true only when all six exist, which is how a repeater
    // configuration file is recognised. path " " (one blank) reads the
    // current document, any other path that file. The repeater's own name
    // "VANTRO_REPEATER" is given as "ECX6585".
    bool ReadModelInfo(REPEATER_MODEL_INFO_DATA& info, std::u16string_view path) const;
    // The same on an INI text; name " " reads the current document.
    bool ReadModelInfoFromText(REPEATER_MODEL_INFO_DATA& info, std::u16string_view name,
                               std::u16string_view text) const;

    // ---- SECTION_COMMON ----

    // language: index into the program's interface languages; the setter
    // refuses (false) an index outside 0 .. GetLanguageCount() - 1.
    int GetLanguage() const;
    bool SetLanguage(int language);
    // sn, alias, softversion. Getters: true when the key exists (an empty
    // text counts); text is cut to 63 characters.
    bool GetSerialNumber(std::u16string& text) const;
    bool GetAlias(std::u16string& text) const;
    bool GetSoftwareVersion(std::u16string& text) const;
    bool SetSerialNumber(std::u16string_view text);
    bool SetAlias(std::u16string_view text);
    bool SetSoftwareVersion(std::u16string_view text);
    // bs_id, workmode, type_of_vocoder, type_of_repeater; 0 when missing.
    std::uint32_t GetBaseStationId() const;
    std::int32_t GetWorkMode() const;
    std::int32_t GetVocoderType() const;
    std::int32_t GetRepeaterType() const;
    void SetBaseStationId(std::uint32_t id);
    void SetWorkMode(std::int32_t mode);
    void SetVocoderType(std::int32_t type);
    void SetRepeaterType(std::int32_t type);
    // min_access_msid, max_access_msid.
    void GetAccessIdRange(std::uint32_t& minimum, std::uint32_t& maximum) const;
    void SetAccessIdRange(std::uint32_t minimum, std::uint32_t maximum);
    // group_hangtime, prv_hangtime, emerg_hangtime, hangtime, sit (ms). The
    // getter's outputs are optional (null: not read); true when every
    // requested key was found. The setter skips a value above 15000 (the key
    // keeps its value); true unless a store failed.
    bool GetHangTimes(std::int32_t* group, std::int32_t* privateCall, std::int32_t* emergency,
                      std::int32_t* hang, std::int32_t* sit) const;
    bool SetHangTimes(std::int32_t group, std::int32_t privateCall, std::int32_t emergency,
                      std::int32_t hang, std::int32_t sit);
    // enable_net_time_sync, time_broadcast_period, time_zone, tz_stand_name
    // (at most 31 characters). The name is always set (empty when missing).
    void GetTimeSync(std::int32_t& enable, std::uint32_t& period, std::uint32_t& zone,
                     std::u16string& zoneName) const;
    bool SetTimeSync(std::int32_t enable, std::uint32_t period, std::uint32_t zone,
                     std::u16string_view zoneName);
    // prog_time and prog_zep_ver.
    void SetProgramInfo(std::u16string_view time, std::u16string_view software);
    // The repeater's report: fields 0..6 go to info_sn, info_hardware,
    // info_linux, info_arm, info_dsp, info_fpag, info_mac (63 characters
    // each). An empty field is replaced by "Unknown", in the list as well.
    // True when all seven keys were stored.
    bool SetDeviceInfo(std::vector<std::u16string>& fields);

    // ---- SECTION_CHN ----

    // digital_mod_coef; 1050 when missing or with no document.
    std::uint32_t GetDigitalModCoef() const;
    bool SetDigitalModCoef(std::uint32_t value);

    // ---- SECTION_NETSET ----

    // The first nine fields are zeroed first; the others keep their contents
    // where a key is missing. True when server_ip, server_port and local_ip
    // were found.
    bool GetNetSettings(REPEATER_NET_DATA& net) const;
    // Stores all 28 keys of the record; true when every store succeeded.
    bool SetNetSettings(const REPEATER_NET_DATA& net);
    // Missing keys leave their fields unchanged; true with a document.
    bool GetNetTiming(REPEATER_NET_TIMING_DATA& timing) const;
    // Stores all 22 keys; true when every store succeeded.
    bool SetNetTiming(const REPEATER_NET_TIMING_DATA& timing);

    // ---- SECTION_FAN, SECTION_DIALPLAN, SECTION_ACCY ----

    // Outputs optional; true when every requested key was found.
    bool GetFanSettings(std::int32_t* fanTemp, std::int32_t* fanTempStop, std::int32_t* powAmp,
                        std::int32_t* swr, std::int32_t* fanMode) const;
    bool SetFanSettings(const REPEATER_FAN_DATA& fan);
    bool GetDialPlan(REPEATER_DIALPLAN_DATA& plan) const;  // true when all 12 found
    void SetDialPlan(const REPEATER_DIALPLAN_DATA& plan);
    bool GetAccessorySettings(REPEATER_ACCY_DATA& accy) const;  // true when all 9 found
    void SetAccessorySettings(const REPEATER_ACCY_DATA& accy);

    // ---- RX CSS tone groups ----

    // "SECTION_RXCSSGROUP1" .. "SECTION_RXCSSGROUP15" for 0..14, any other
    // value "SECTION_RXCSSGROUP16".
    static std::string GetRxCssGroupSection(std::uint8_t group);
    bool GetRxCssGroupEnable(std::string_view section, std::uint32_t& enable) const;
    // Zeroes group first; false when the section has no RxCSSGroupEnable,
    // else true when every key read was found.
    bool GetRxCssGroup(std::string_view section, REPEATER_CSS_GROUP_DATA& group) const;
    void SetRxCssGroup(std::string_view section, const REPEATER_CSS_GROUP_DATA& group);
    // As SetRxCssGroup, but only keys that are missing are added.
    void AddRxCssGroupDefaults(std::string_view section, const REPEATER_CSS_GROUP_DATA& group);
    // The language text of "ctcss" (1), "cdcss" (2), "rcdcss" (3) or "none"
    // (kRepeaterCssTypeKeys).
    static std::u16string GetCssTypeText(int type);
    // 1, 2 or 3 when text equals one of those language texts, else 0.
    static int GetCssTypeFromText(std::u16string_view text);

    // ---- Encryption keys (SECTION_ENCRYPT, SECTION_ENCRYPT0..127) ----

    // Document to the repeater key area of g_pMachineData: the area is reset
    // to the default keys, then count, EncryptKeyLen and every key section
    // are read (section i into entry i). When the document holds at least one
    // key section, the entries without a section are free; the default key 1
    // is kept only for a document without any key. Nothing with no document.
    void LoadEncryptKeys();
    // Key area to document: every SECTION_ENCRYPT<i> is removed, then each
    // entry with an id 1..128 is written to section id - 1; count and
    // EncryptKeyLen (the first set length switch) are always written.
    void StoreEncryptKeys();

    // ---- Channels (RepeaterDataChannels.cpp) ----

    // Entry n (0..63) of the channel table; null otherwise. A free entry is
    // first refilled from the template with the band frequencies (its type
    // stays 0).
    REPEATER_CHANNEL_DATA* GetChannel(int n);
    // Copies channel into entry n (0..63) and writes its section.
    void SetChannel(const REPEATER_CHANNEL_DATA& channel, int n);
    // Takes the first free entry for a new channel of type 1, 2 or 3 (from
    // the template, named by the first free language text "chnset<k>" ("CH<k>"
    // where the text is missing), band frequencies) and writes its section;
    // its index, or -1 when the table is full or the type is not 1..3.
    int AddChannel(int type);
    // Removes channel n: later channels move down one place (their sections
    // rewritten), the last section is removed and its entry cleared. False
    // for n outside 0..63.
    bool DeleteChannel(int n);
    // Index of the used entry named exactly so; -1 when none.
    int FindChannelByName(std::u16string_view name) const;
    // Whether entry n may take name: the one check every route a channel
    // name comes in by goes through (the name box, the tree, the CSV file, a
    // template, a file, a read from the repeater). The name's own fault
    // (RepeaterChannelNameFault), else Taken when another used entry has it.
    RepeaterNameFault CheckChannelName(int n, std::u16string_view name) const;
    // Renames entry n (0..63) when CheckChannelName allows it and writes its
    // section; true when renamed. fault (when given) says why not.
    bool RenameChannel(int n, std::u16string_view name, RepeaterNameFault* fault = nullptr);
    // Number of used entries.
    int GetChannelCount() const;
    // The North-America rule before a write: every used channel whose band
    // width is not 0 (in the table or in its section) gets 0 and is stored
    // with SetChannel. The number of channels stored.
    int ClearChannelBandWidths();
    // A repeater key deleted: both repeater key numbers of every channel
    // entry and every channel section that name key id become 0. The number
    // of references cleared.
    int ClearKeyReferences(int id);
    // active_chn as an unsigned byte; 0 when missing.
    int GetActiveChannel() const;
    // Stores index as active_chn; the previous value (0 when missing).
    int SetActiveChannel(int index);
    // Entry n to section n: the keys of its type, in a fixed order; no key
    // is removed. A missing section is inserted after its predecessor.
    void WriteChannelSection(int n);
    // Section n to entry n, each field left as it was when its key is
    // missing; true when the type is not 0.
    bool ReadChannelSection(int n);
    // Removes section n; true when removed.
    bool DeleteChannelSection(int n);
    // Clears the table, then reads every section; true when any is used.
    bool ReadAllChannels();
    // Reads the table and closes gaps (moving later channels down, their
    // sections rewritten under the new index and the old ones removed), or
    // creates channel 1 when the document has none.
    void LoadChannelTable();

    // ---- Files (RepeaterCsv.cpp) ----

    // Writes the model, common settings, main network settings and channels
    // as a UTF-16 CSV file (FF FE, CR LF). False, writing nothing, with no
    // document or when the file cannot be written (an existing file then
    // stays as it was).
    bool ExportCsv(std::u16string_view path);
    // Reads such a file back (lines end at LF, a CR before it belongs to the
    // line end; a cell may be quoted as a spreadsheet quotes it). The whole
    // file is checked first (blocks, cells, numbers, addresses, band limits,
    // the channels' frequencies within them, channel names the document can
    // keep and no name twice); a file that fails any check changes nothing
    // and gives false, and result (when given) names the first cell that
    // failed: its row and column, and what it needs (CsvImportMessage makes
    // the message). Otherwise the model record, the channels of the rows
    // read, the common and the network values are stored, and FillDefaults
    // runs.
    bool ImportCsv(std::u16string_view path, CSV_IMPORT_RESULT_DATA* result = nullptr);
    // Writes the whole document to path (UTF-16 INI) without changing the
    // document's own file name or modified state. False for an empty path,
    // with no document, or when the file cannot be written.
    bool SaveCopyAs(std::u16string_view path);
    // Makes the template file at path the document, keeping local_ip of the
    // current document, then FillDefaults. False, nothing changed, for an
    // empty path, a file that cannot be read as a repeater configuration
    // (no complete SECTION_MODEL), or a template whose document would not
    // come back whole from its own file (saved and opened again it would
    // read differently); refusal (when given) then holds the message.
    bool ImportTemplate(std::u16string_view path, std::u16string* refusal = nullptr);
};

// The configuration object and the document (null when none is loaded). The
// document is owned by the program: it was made by LoadIniFile or
// ParseIniText and is released with FreeIniDocument and delete
// (ReplaceRepeaterDocument, FreeRepeaterDocument).
extern RepeaterData g_RepeaterData;
extern RepeaterData* g_pRepeaterData;
extern INI_DOCUMENT_DATA* g_pRepeaterIni;

// Reads SECTION_MODEL of doc as RepeaterData::ReadModelInfo does; true when
// all six keys exist.
bool ReadRepeaterModelInfo(const INI_DOCUMENT_DATA* doc, REPEATER_MODEL_INFO_DATA& info);

// Makes doc the document and releases the previous one (doc may be null).
void ReplaceRepeaterDocument(INI_DOCUMENT_DATA* doc);

// What a repeater file lacked when it was opened: the document as the file
// holds it compared with the open document, which FillDefaults completed.
// A file this program saved lacks nothing; a file cut short (or written by
// hand) lacks whole sections or keys, which the open document now holds with
// their default values, and may end inside its last line.
struct REPEATER_FILE_GAPS_DATA
{
    // Sections the file lacks entirely, in the open document's order.
    std::vector<std::u16string> sections;
    // Sections the file has but without some of their keys: the section and
    // the number of keys it lacks.
    std::vector<std::pair<std::u16string, int>> keys;
    // The file's last line when the file ends inside it (without its line
    // end); its value may be cut short.
    std::u16string cutLine;
    bool lineCut = false;

    bool Any() const { return !sections.empty() || !keys.empty() || lineCut; }
};
REPEATER_FILE_GAPS_DATA RepeaterFileGaps(std::u16string_view path, const INI_DOCUMENT_DATA* opened);
// The sections of a gap list for a message: runs of numbered sections of one
// name ("SECTION_RXCSSGROUP1" .. "SECTION_RXCSSGROUP16") as one range
// ("SECTION_RXCSSGROUP1-16"), joined with ", ".
std::u16string RepeaterSectionList(const std::vector<std::u16string>& sections);
// The sections of a gap list for a technician: each by the title of the page
// that shows it (in the interface language), a channel section by the
// channel's name on the channel settings page and a tone group section by
// its group number on the tone group page ("Group 1-16 of CTCSS/DCS
// Groups"); several sections of one page name it once. Joined with ", ".
std::u16string RepeaterPageList(const std::vector<std::u16string>& sections);
// One section so named.
std::u16string RepeaterPageOfSection(std::u16string_view section);
// Releases the document; g_pRepeaterIni becomes null.
void FreeRepeaterDocument();

// Why the repeater document of text (a file's, a template's, the
// repeater's) cannot be taken, in the interface language: the first used
// channel whose name would not come back as the text writes it (what
// follows "=" on its line, RepeaterChannelNameFault; a missing name counts as
// empty) or that another used channel has, or a serial number that would
// not (kRepeaterSerialNumberRule), named by its channel and reason. Empty
// when the document can be taken as it is. A file, a template and a read
// from the repeater all go through it before they replace the document, so
// the channel table never holds a name it would have to cut, that reads
// otherwise than written, or that it could not write back.
std::u16string RepeaterTextRefusal(std::u16string_view text);
// The same for the file at path (read as RepeaterDocumentText reads it),
// its form first (RepeaterFileFormRefusal); empty when it cannot be read
// (the open's own checks answer for that).
std::u16string RepeaterFileRefusal(std::u16string_view path);
// The text of a repeater document's bytes (a file, a template, the
// repeater's narrow text), as every route reads it: UTF-16 little-endian
// after FF FE; any other bytes as ReadNarrowText (common/TextCodec.h) reads
// them, UTF-8 or GBK (IniNarrowText::GbkOrUtf8 of LoadIniFile).
std::u16string RepeaterDocumentText(std::string_view bytes);
// Why 8-bit text is read neither as GBK nor as UTF-8, in the sentence
// textId of the interface language: %1 the line, %2 the byte neither reads.
std::u16string NarrowTextUnreadSentence(int textId, const NarrowTextReading& reading);
// Why the bytes of a repeater document (a file, a template) would not read
// as the document they hold, in the interface language: saved as UTF-32,
// UTF-16 big-endian or UTF-16 without its mark, as 8-bit text that is
// neither GBK nor UTF-8 (the line and the byte neither reads), or with
// lines that end in CR alone. Told only
// when the text read as the bytes show it is a repeater document (it holds
// [SECTION_MODEL]); empty otherwise, and for a file read as written.
std::u16string RepeaterFileFormRefusal(std::string_view bytes);
// The same for the file at path.
std::u16string RepeaterFileFormRefusalOf(std::u16string_view path);

// The default repeater keys in area: the whole area 0xFF (every entry free),
// then encryption enabled, the 40-bit length switch set and the other switches and the byte
// after them 0, and key 1 ("Key 1", 40 bits) with ten upper-case hexadecimal
// digits drawn from the system's secure random source (an empty value when
// the source fails). The key count and length code are not touched. False
// when the random source failed.
bool SetDefaultRepeaterKeys(REPEATER_KEY_TABLE_DATA& area);

// The built-in default of snmp_community: setting "snmp_community" of
// section "REPEATER" in "system.ini", or "Bultavon" when the setting is
// missing or empty. Cut to 127 characters.
std::u16string GetDefaultSnmpCommunity();

// Typed value of a key of the document: value points to a variable of the
// type code's type (common/IniDocument.h; not code 7). The getter gives false
// and leaves the variable as it was when there is no document or the key is
// missing; the setter gives true when stored.
bool GetRepeaterValue(std::string_view section, std::string_view key, void* value, int type);
bool SetRepeaterValue(std::string_view section, std::string_view key, const void* value, int type);
// Text value of a key of the document, cut to maxChars characters; false
// when there is no document or the key is missing (text then untouched).
bool GetRepeaterText(std::string_view section, std::string_view key, std::u16string& text,
                     std::size_t maxChars);
// Stores a text value; true when stored.
bool SetRepeaterText(std::string_view section, std::string_view key, std::u16string_view text);
