#pragma once
// The plain records of the configuration (CMachineData) as they lie in
// memory. Every record is plain data: a free record, an empty field and a
// free table slot are 0xFF bytes; texts are UTF-16 in fixed-width fields that
// end at 0x0000 or 0xFFFF; multi-byte numbers are host order in memory and
// little-endian on file. The file records are built and taken apart field by
// field by each section's writer and loader; they do not follow these
// layouts.
//
// A record given here as `raw[N]` is held as its size only; the work that
// builds its section replaces the bytes by its fields. Sizes marked "natural
// layout" are the size of the record's fields in order with natural
// alignment; "file size" marks a record whose memory size is not fixed
// elsewhere and is held at the size of its file record for now.
//
// The records of the trunking sections (PDT, MPT1327) are in
// RecordsTrunking.h.
#include <cstddef>
#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Radio information (node /1)

struct RADIO_INFO_BLOCK_DATA
{
    char16_t model_name[17];        // the model the configuration is for (g_strRadioModel)
    std::uint16_t band_lower;       // lower band limit, MHz
    std::uint16_t band_upper;       // upper band limit, MHz
    std::uint8_t band_index;        // g_nRadioFreqNo
    std::uint8_t signal_region;     // 2 or 4 (g_nSignalRegion)
    char16_t identity_text_1[17];   // the radio's identity text, at most 16 characters
    char16_t identity_text_2[8];    // at most 8 characters, no end mark needed
    char narrow_text[16];           // narrow text of the radio information page
    std::uint8_t option_1;          // 0..3
    std::uint8_t radio_kind;        // 0 portable, 1 mobile, 2 other (g_nRadioKind)
    std::uint8_t option_2;          // 0..15
    std::uint8_t option_3;
    std::uint8_t feature_flags[8];  // eight on/off options (0/1)
    std::uint8_t save_mark;         // 1 once the record was saved
    char16_t version_text[17];      // version text of the program that wrote the file
    char16_t description[33];       // free text
    char16_t firmware_text[17];     // the radio's firmware version text
    std::uint32_t reference_frequency;  // Hz (g_nRadioInfoValue)
    std::uint8_t band_flag_a;       // 0/1 (g_nRadioInfoFlagA)
    std::uint8_t band_flag_b;       // 0/1 (g_nRadioInfoFlagB)
    std::uint8_t band_flag_c;       // 0/1 (g_nRadioInfoFlagC)
    std::uint8_t radio_language;    // language of the radio's menus (g_byRadioLanguage)
};
static_assert(sizeof(RADIO_INFO_BLOCK_DATA) == 264, "radio information record, natural layout");

// ---------------------------------------------------------------------------
// Channels and test frequencies

// Channel record; slot n - 1 of the channel table holds channel number n.
struct CHANNEL_DATA { std::uint8_t raw[136]; };
static_assert(sizeof(CHANNEL_DATA) == 136, "channel record, natural layout");

// Train channel record of model QV435 (slot n - 1 belongs to channel n).
struct TRAIN_CHANNEL_DATA { std::uint8_t raw[64]; };
static_assert(sizeof(TRAIN_CHANNEL_DATA) == 64, "train channel record: 64 bytes per record");

// ---------------------------------------------------------------------------
// Alert tones, keys, radio menu

// Alert tone block: seven option bytes, eight tone-off bytes, 30 x 8 tone steps.
struct ALERT_TONE_DATA { std::uint8_t raw[255]; };
static_assert(sizeof(ALERT_TONE_DATA) == 255, "alert tone block, natural layout");

// Programmable, call and shortcut key settings.
struct KEY_SETTINGS_DATA { std::uint8_t raw[128]; };
static_assert(sizeof(KEY_SETTINGS_DATA) == 128, "key settings, natural layout");

// Radio menu: the hang time and 56 menu entry switches.
struct RADIO_MENU_DATA { std::uint8_t raw[57]; };
static_assert(sizeof(RADIO_MENU_DATA) == 57, "radio menu: 57 bytes in use");

// ---------------------------------------------------------------------------
// General settings and small settings blocks

// General settings block (nodes /2/1/1 .. /2/1/20 and memory-only fields).
struct GENERAL_SETTINGS_DATA { std::uint8_t raw[2824]; };
static_assert(sizeof(GENERAL_SETTINGS_DATA) == 2824, "general settings, natural layout");

// Accessory settings of the mobile radios.
struct ACCESSORY_DATA { std::uint8_t raw[32]; };
static_assert(sizeof(ACCESSORY_DATA) == 32, "accessory block: 32 bytes");

// IP address, mask and gateway, then 64 bytes no page edits.
struct IP_CONFIG_DATA { std::uint8_t raw[76]; };
static_assert(sizeof(IP_CONFIG_DATA) == 76, "IP configuration: 76 bytes");

// Five telemetry entries of 48 bytes and the 32-bit mode.
struct TELEMETRY_DATA { std::uint8_t raw[244]; };
static_assert(sizeof(TELEMETRY_DATA) == 244, "telemetry block: 244 bytes");

// Six embedded message texts of 9 UTF-16 units (memory only).
struct EMBEDDED_MSG_DATA { char16_t texts[6][9]; };
static_assert(sizeof(EMBEDDED_MSG_DATA) == 108, "embedded messages: six texts of 9 units");

// ---------------------------------------------------------------------------
// Digital lists

// Digital contact; slot k holds the contact whose entry number is k + 1.
struct DIGITAL_CONTACT_DATA { std::uint8_t raw[44]; };
static_assert(sizeof(DIGITAL_CONTACT_DATA) == 44, "digital contact, natural layout");

// DMR RX group list (list n is record n - 1).
struct RX_GROUP_LIST_DATA { std::uint8_t raw[296]; };
static_assert(sizeof(RX_GROUP_LIST_DATA) == 296, "RX group list, natural layout");

// Quick text: 71 UTF-16 units (the slot numbers are a table of their own).
struct QUICK_TEXT_DATA { char16_t text[71]; };
static_assert(sizeof(QUICK_TEXT_DATA) == 142, "quick text: 71 units");

// DMR status message text: 36 UTF-16 units (codes, numbers and the index are
// parallel tables of their own).
struct DMR_STATUS_MSG_DATA { char16_t text[36]; };
static_assert(sizeof(DMR_STATUS_MSG_DATA) == 72, "status message text: 36 units");

// Reserved digital tables: no page edits them; they are reset at every save.
struct RESERVED_DIGITAL_TABLES_DATA
{
    std::uint8_t block_12[12];
    std::uint8_t tables_48[3][32][48];
    std::uint8_t tables_688[3][20][688];
    std::uint8_t table_25440[25440];
};
static_assert(sizeof(RESERVED_DIGITAL_TABLES_DATA) == 12 + 3 * 32 * 48 + 3 * 20 * 688 + 25440,
              "reserved digital tables");

// ---------------------------------------------------------------------------
// Encryption keys

// Radio key (one slot of the key table).
struct ENCRYPT_KEY_DATA { std::uint8_t raw[68]; };
static_assert(sizeof(ENCRYPT_KEY_DATA) == 68, "radio key, natural layout");

// Radio key table: seven switch bytes, one untouched byte, 128 keys, and the
// display index written as /23/6.
struct ENCRYPTION_KEY_TABLE_DATA
{
    std::uint8_t switches[8];
    ENCRYPT_KEY_DATA keys[128];
    std::uint8_t index[128];
};
static_assert(sizeof(ENCRYPTION_KEY_TABLE_DATA) == 8 + 128 * 68 + 128, "radio key table");

// Repeater key (one slot of the repeater key table).
struct REPEATER_KEY_DATA { std::uint8_t raw[168]; };
static_assert(sizeof(REPEATER_KEY_DATA) == 168, "repeater key, natural layout");

// Repeater key table: seven switch bytes, one untouched byte, 128 keys. Not
// part of a radio file; edited by the repeater pages.
struct REPEATER_KEY_TABLE_DATA
{
    std::uint8_t switches[8];
    REPEATER_KEY_DATA keys[128];
};
static_assert(sizeof(REPEATER_KEY_TABLE_DATA) == 8 + 128 * 168, "repeater key table");

// ---------------------------------------------------------------------------
// DDA templates

// The DDA template record and, beside it, the full paths of the template
// files. The paths are constructed empty with the configuration and released
// with it; they are never part of a file record.
struct DDA_TEMPLATE_DATA
{
    std::uint16_t template_count;       // 0..10
    std::uint16_t template_selected;    // 0 none, k template k
    std::uint32_t template_head[10];    // first four bytes of each template file
    std::uint32_t template_length[10];  // length of each template file
    std::u16string template_path[10];   // full path of each template file
};
static_assert(offsetof(DDA_TEMPLATE_DATA, template_length) + sizeof(std::uint32_t[10]) == 84,
              "the plain part of the DDA template record is 84 bytes");

// ---------------------------------------------------------------------------
// Signalling blocks and personalities

struct DIGITAL_SIGNAL_DATA { std::uint8_t raw[44]; };
static_assert(sizeof(DIGITAL_SIGNAL_DATA) == 44, "digital signalling, natural layout");

struct TWO_TONE_SIGNAL_DATA { std::uint8_t raw[14]; };
static_assert(sizeof(TWO_TONE_SIGNAL_DATA) == 14, "2-tone signalling, natural layout");

struct FIVE_TONE_SIGNAL_DATA { std::uint8_t raw[12]; };
static_assert(sizeof(FIVE_TONE_SIGNAL_DATA) == 12, "5-tone signalling, natural layout");

// Signalling personality; slot n - 1 holds personality n.
struct PERSONALITY_DATA { std::uint8_t raw[40]; };
static_assert(sizeof(PERSONALITY_DATA) == 40, "personality, natural layout");

// ---------------------------------------------------------------------------
// Emergency systems and man-down

// Digital, 5-tone and MDC1200 emergency system.
struct EMERGENCY_SYSTEM_DATA { std::uint8_t raw[62]; };
static_assert(sizeof(EMERGENCY_SYSTEM_DATA) == 62, "emergency system, natural layout");

// Analog emergency system (model ZN395Q): no option 12.
struct ANALOG_EMERGENCY_DATA { std::uint8_t raw[60]; };
static_assert(sizeof(ANALOG_EMERGENCY_DATA) == 60, "analog emergency system, natural layout");

// Man-down and lone-worker settings.
struct MAN_DOWN_DATA { std::uint8_t raw[13]; };
static_assert(sizeof(MAN_DOWN_DATA) == 13, "man-down block, natural layout");

// ---------------------------------------------------------------------------
// 2-tone sections

struct TWO_TONE_CONTACT_DATA { std::uint8_t raw[44]; };
static_assert(sizeof(TWO_TONE_CONTACT_DATA) == 44, "2-tone contact, natural layout");

struct TWO_TONE_SYSTEM_DATA { std::uint8_t raw[46]; };
static_assert(sizeof(TWO_TONE_SYSTEM_DATA) == 46, "2-tone system, natural layout");

struct TWO_TONE_DECODE_DATA { std::uint8_t raw[16]; };
static_assert(sizeof(TWO_TONE_DECODE_DATA) == 16, "2-tone decode entry, natural layout");

// ---------------------------------------------------------------------------
// 5-tone sections

struct FIVE_TONE_ENCODE_SEQ_DATA { std::uint8_t raw[91]; };
static_assert(sizeof(FIVE_TONE_ENCODE_SEQ_DATA) == 91, "5-tone encode sequence, natural layout");

struct FIVE_TONE_TELEGRAM_DATA { std::uint8_t raw[9]; };
static_assert(sizeof(FIVE_TONE_TELEGRAM_DATA) == 9, "5-tone telegram, natural layout");

struct FIVE_TONE_DECODE_DEF_DATA { std::uint8_t raw[261]; };
static_assert(sizeof(FIVE_TONE_DECODE_DEF_DATA) == 261, "5-tone decode definition, natural layout");

struct FIVE_TONE_AUTO_ACK_DATA { std::uint8_t raw[7]; };
static_assert(sizeof(FIVE_TONE_AUTO_ACK_DATA) == 7, "5-tone acknowledgement, natural layout");

struct FIVE_TONE_SYSTEM_DATA { std::uint8_t raw[24]; };
static_assert(sizeof(FIVE_TONE_SYSTEM_DATA) == 24, "5-tone system, natural layout");

// User-defined 5-tone system: nineteen 16-bit values.
struct USER_FIVE_TONE_SYSTEM_DATA { std::uint16_t values[19]; };
static_assert(sizeof(USER_FIVE_TONE_SYSTEM_DATA) == 38, "user 5-tone system: 19 words");

struct FIVE_TONE_CONTACT_DATA { std::uint8_t raw[46]; };
static_assert(sizeof(FIVE_TONE_CONTACT_DATA) == 46, "5-tone contact, natural layout");

struct FIVE_TONE_STATUS_DATA { std::uint8_t raw[42]; };
static_assert(sizeof(FIVE_TONE_STATUS_DATA) == 42, "5-tone status, natural layout");

// ---------------------------------------------------------------------------
// Phone systems

struct PHONE_SYSTEM_DATA { std::uint8_t raw[48]; };
static_assert(sizeof(PHONE_SYSTEM_DATA) == 48, "phone system, natural layout");

// ---------------------------------------------------------------------------
// DTMF sections

struct DTMF_SYSTEM_DATA { std::uint8_t raw[60]; };
static_assert(sizeof(DTMF_SYSTEM_DATA) == 60, "DTMF system, natural layout");

struct DTMF_CALL_DATA { std::uint8_t raw[60]; };
static_assert(sizeof(DTMF_CALL_DATA) == 60, "DTMF call list entry, natural layout");

struct DTMF_DECODE_DATA { std::uint8_t raw[28]; };
static_assert(sizeof(DTMF_DECODE_DATA) == 28, "DTMF decode entry, natural layout");

// ---------------------------------------------------------------------------
// MDC1200 sections

struct MDC_STATUS_DATA { std::uint8_t raw[40]; };
static_assert(sizeof(MDC_STATUS_DATA) == 40, "MDC1200 status, natural layout");

struct MDC_SYSTEM_DATA { std::uint8_t raw[40]; };
static_assert(sizeof(MDC_SYSTEM_DATA) == 40, "MDC1200 system, natural layout");

struct MDC_SHORT_CALL_DATA { std::uint8_t raw[40]; };
static_assert(sizeof(MDC_SHORT_CALL_DATA) == 40, "MDC1200 short call, natural layout");

struct MDC_CONTACT_DATA { std::uint8_t raw[46]; };
static_assert(sizeof(MDC_CONTACT_DATA) == 46, "MDC1200 contact, natural layout");

// ---------------------------------------------------------------------------
// Zones, scan lists, roam lists, leader priority call

struct SCAN_LIST_DATA { std::uint8_t raw[322]; };
static_assert(sizeof(SCAN_LIST_DATA) == 322, "scan list, natural layout");

struct ZONE_DATA { std::uint8_t raw[296]; };
static_assert(sizeof(ZONE_DATA) == 296, "zone, natural layout");

struct ROAM_LIST_DATA { std::uint8_t raw[300]; };
static_assert(sizeof(ROAM_LIST_DATA) == 300, "roam list, natural layout");

// Leader priority call list of model QV435.
struct LEADER_PRIORITY_CALL_DATA { std::uint8_t raw[40]; };
static_assert(sizeof(LEADER_PRIORITY_CALL_DATA) == 40, "leader priority call, natural layout");

#include "model/RecordsTrunking.h"
