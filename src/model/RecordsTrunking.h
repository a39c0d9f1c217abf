#pragma once
// The records of the trunking sections: PDT and DMR Tier III (sub-type above
// 15) and MPT1327. Conventions as in Records.h, which includes this header.
#include <cstdint>

// ---------------------------------------------------------------------------
// Group lists and numbering rows shared by PDT and MPT1327

// Group list of the PDT group lists, the PDT monitor groups and the group
// lists of every MPT1327 system.
struct PDT_GROUP_LIST_DATA
{
    std::uint8_t in_use;            // 0 in use; the whole record is 0xFF when free
    char16_t name[17];
    std::uint16_t members[512];     // PDT contact slots, 1024 + monitor group, or MPT contacts
    std::uint16_t member_count;     // 0..512
    std::uint16_t list_number;      // 1..32
    std::uint8_t member_list_flag;  // monitor groups only
};
static_assert(sizeof(PDT_GROUP_LIST_DATA) == 1066, "group list, natural layout");

// One row of an MPT 1343 numbering scheme (PDT and MPT1327).
struct NUMBER_SCHEME_ROW_DATA
{
    std::uint16_t first_identity;
    std::uint16_t count;
    std::uint8_t kind;              // 0 individual, 1 group
    std::uint8_t extra;             // the byte at offset 5
    std::uint16_t first_dialled;    // first dialled number
    std::uint16_t entry_number;     // 1..100 (PDT) or 1..200 (MPT) = used row
    std::uint16_t derived_value;    // first identity x 2 - 4000 (PDT only)
    std::uint8_t unused[12];        // 0xFF
};
static_assert(sizeof(NUMBER_SCHEME_ROW_DATA) == 24, "numbering row: 24 bytes");

// Key block of a trunking radio (the PDT key block /20/1/6 and the key block
// of every MPT1327 system); memory and file hold the same 48 bytes.
struct TRUNK_KEY_DATA
{
    std::uint8_t long_press_time;   // tenths of a second, 1..63
    std::uint8_t tk_short;          // TK, short-press function code
    std::uint8_t tk_long;           // TK, long-press function code
    std::uint8_t sk_functions[8];   // SK1..SK4: short-press, long-press of each
    std::uint8_t unused[37];
};
static_assert(sizeof(TRUNK_KEY_DATA) == 48, "trunking key block: 48 bytes");

// ---------------------------------------------------------------------------
// PDT

// PDT contact; slot n is record n - 1.
struct PDT_CONTACT_DATA
{
    char16_t name[18];              // by default the number's text
    std::uint32_t number;           // the contact's identity
    std::uint8_t call_type;         // 0 individual, 1 group
    std::uint8_t number_form;       // individual: 0 number, 1 PSTN, 2 PABX; group: 0..2
    std::uint16_t slot_number;      // 1..1024 = in use (the record's own slot); else free
    std::uint8_t option_a;          // 0..3
    std::uint8_t option_b;          // 0 or 1
    std::uint8_t option_c;          // 0 or 1
    std::uint8_t option_d;          // group attribute: 0xFF, 1 or another value
    std::uint8_t key_number;        // Tier III: encryption key 1..128, 0 none
    char digits[47];                // ASCII digits ended by 0: the PSTN / PABX number;
                                    // the file keeps 44 (Tier III) or 32 of them
};
static_assert(sizeof(PDT_CONTACT_DATA) == 96, "PDT contact, natural layout");

// One place of the PDT common contact list.
struct PDT_COMMON_CONTACT_DATA
{
    std::uint16_t contact_slot;     // 1..1024; any other value is an empty place
    std::uint8_t unused[6];         // 0xFF
};
static_assert(sizeof(PDT_COMMON_CONTACT_DATA) == 8, "common contact place: 8 bytes");

// One call key or one-key call entry of the PDT base radio.
// Memory and file hold the same 48 bytes.
struct PDT_CALL_KEY_DATA
{
    std::uint16_t contact;          // PDT contact slot 1..1024, 0 none
    std::uint16_t call_mode;        // 0..5
    std::uint16_t message;          // quick text 1..10 (mode 2), status message 1..95 (mode 3), 0 none
    std::uint8_t unused_6[2];       // 0xFF
    std::uint32_t number;           // one-key calls: the typed number, 0 none
    std::uint8_t unused[36];
};
static_assert(sizeof(PDT_CALL_KEY_DATA) == 48, "PDT call key: 48 bytes");

// PDT positioning block, node /20/1/3; memory and file hold the same bytes.
struct PDT_GPS_DATA
{
    std::uint8_t gps_on;            // written from g_bGpsOn; no meaning in memory
    std::uint8_t time_zone;         // 0..25 = GMT-12 .. GMT+13
    std::uint8_t gps_value;         // 0..250 (Tier III page)
    std::uint8_t report_switch;     // 0 or 1
    std::uint32_t report_number;    // PDT number that receives the reports
    std::uint8_t report_format;     // 0 or 1
    std::uint8_t report_condition;  // 0 or 1
    std::uint16_t report_interval;  // reporting time interval code 0..127, 0 off
    std::uint16_t report_distance;  // reporting distance interval in metres 0..3500, 0 off
    std::uint8_t gps_mode;          // 0..2
    std::uint8_t unused[33];
};
static_assert(sizeof(PDT_GPS_DATA) == 48, "PDT positioning block: 48 bytes");

// One PDT quick text, standard layout (144 bytes) ...
struct PDT_QUICK_TEXT_DATA
{
    char16_t text[70];
    std::uint8_t entry_number;      // 1..10, 0xFF free
    std::uint8_t unused[3];
};
static_assert(sizeof(PDT_QUICK_TEXT_DATA) == 144, "PDT quick text: 144 bytes");
// ... and in the layout of the marker file "Pellavor1.txt" (188 bytes).
struct PDT_QUICK_TEXT_LONG_DATA
{
    char16_t text[92];
    std::uint8_t entry_number;      // 1..10, 0xFF free
    std::uint8_t unused[3];
};
static_assert(sizeof(PDT_QUICK_TEXT_LONG_DATA) == 188, "PDT quick text, long layout: 188 bytes");

// One PDT status message; memory and file hold the same 64 bytes.
struct PDT_STATUS_MSG_DATA
{
    std::uint8_t entry_number;      // 1..95, 0xFF free
    std::uint8_t status_code;       // PDT 32..126, Tier III 2..96
    char16_t text[25];
    std::uint8_t unused[12];        // 0xFF
};
static_assert(sizeof(PDT_STATUS_MSG_DATA) == 64, "PDT status message: 64 bytes");

// PDT security block, node /20/1/9; memory and file hold the same bytes.
struct PDT_SECURITY_DATA
{
    std::uint32_t security_number;  // signed on the page
    std::uint8_t check_selection;   // page list, item data (0, 1)
    std::uint8_t check_time;        // seconds 0..30
    std::uint8_t check_count;       // 0..10
    std::uint8_t lock_selection;    // page list index 0..2
    std::uint16_t lock_time;        // units of 30 s, 0 off
    std::uint8_t unused_10;         // 0xFF
    std::uint8_t auth_selection;    // page list index 0..2
    std::uint8_t switches;          // bits 0..5 the page's check boxes; bit 5 stun/revive authentication
    std::uint8_t retry_count;       // 1..255
    std::uint8_t retry_time;        // seconds 10..60
    std::uint8_t wait_time;         // seconds, valid 0..60
    std::uint8_t auth_key[16];      // 128-bit authentication key, first byte first
    std::uint8_t unused[16];        // 0xFF
};
static_assert(sizeof(PDT_SECURITY_DATA) == 48, "PDT security block: 48 bytes");

// PDT base radio blocks (nodes /20/1/...). The quick texts exist in two
// layouts, one selected by a marker file; each is kept as the plain bytes of
// its node (10 records of PDT_QUICK_TEXT_DATA or PDT_QUICK_TEXT_LONG_DATA).
struct PDT_BASE_SETTINGS_DATA
{
    PDT_GPS_DATA gps;                           // /20/1/3
    PDT_CALL_KEY_DATA call_keys[5];             // /20/1/4
    PDT_CALL_KEY_DATA one_key_calls[15];        // /20/1/10
    TRUNK_KEY_DATA keys;                        // /20/1/6
    std::uint8_t quick_texts[1440];             // /20/1/7, 10 x 144 bytes
    std::uint8_t quick_texts_long[1880];        // /20/1/7, 10 x 188 bytes (marker layout)
    PDT_STATUS_MSG_DATA status_messages[95];    // /20/1/8
    PDT_SECURITY_DATA security;                 // /20/1/9
};
static_assert(sizeof(PDT_BASE_SETTINGS_DATA) == 10504, "PDT base radio blocks");

// PDT network block, standard layout (node /20/2/1 unless the regional
// marker file is present). Same 64 bytes in memory and on file.
struct PDT_NETWORK_DATA
{
    std::uint16_t network_code;         // 0: PDT 1..2^N, Tier III 0..2^N - 1
    std::uint8_t network_model;         // 2: 0 Tiny, 1 Small, 2 Large, 3 Huge
    std::uint8_t identifier;            // 3: 1..34
    std::uint16_t la_code;              // 4: location-area code
    std::uint16_t site_code;            // 6
    std::uint8_t system_code[7];        // 8: 14 binary digits, one per nibble
    std::uint8_t la_bits;               // 15: location-area bits
    std::uint8_t two_way_choice;        // 16: 1 "A", 2 "B"
    std::uint8_t three_way_choice;      // 17: 0..2
    std::uint8_t unused1[2];            // 18: 0xFF
    std::uint16_t authorisation[10];    // 20: ten acquisition authorisation values
    std::uint8_t unused2[24];           // 40: 0xFF
};
static_assert(sizeof(PDT_NETWORK_DATA) == 64, "PDT network block: 64 bytes");

// PDT network block, regional layout (node /20/2/1 while the marker file
// "Pellavor.txt" is present). Same 64 bytes in memory and on file.
struct PDT_NETWORK_PELLAVOR_DATA
{
    std::uint8_t network_model;         // 0: 0..3 as in the standard layout
    std::uint8_t regional_field1;       // 1: 0..3
    std::uint8_t regional_field2;       // 2: 0..3
    std::uint8_t regional_field3;       // 3: 0..15
    std::uint8_t system_code[7];        // 4: 14 binary digits, one per nibble
    std::uint8_t regional_field4;       // 11: 0..15
    std::uint8_t two_way_choice;        // 12: 1 "A", 2 "B"
    std::uint8_t identifier;            // 13: 1..34
    std::uint8_t four_way_choice;       // 14: 0..3
    std::uint8_t unused[49];            // 15: 0xFF
};
static_assert(sizeof(PDT_NETWORK_PELLAVOR_DATA) == 64, "regional PDT network block: 64 bytes");

// Control channel hunting parameters, node /20/3/1 (48 bytes). Levels are
// the level in dBm + 150; margins are in dB, times in seconds.
struct PDT_HUNT_PARAM_DATA
{
    std::uint8_t choice;                // 0: 0 or 1
    std::uint8_t unused1;               // 1: 0xFF
    std::uint16_t first_channel;        // 2: lower channel-number limit of the fixed channel page
    std::uint16_t last_channel;         // 4: upper channel-number limit
    std::uint8_t a_level;               // 6
    std::uint8_t a_time;                // 7
    std::uint8_t c_level;               // 8
    std::uint8_t channel_plan;          // 9: 0..2
    std::uint16_t c_time;               // 10
    std::uint8_t b_level;               // 12
    std::uint8_t b_time;                // 13
    std::uint8_t c_margin_tier3;        // 14: 5..30 (Tier III; kept equal to byte 21)
    std::uint8_t unused2;               // 15: 0xFF
    std::uint8_t switches;              // 16: bits 0..3 four check boxes, bits 4..7 kept
    std::uint8_t unused3[3];            // 17: 0xFF
    std::uint8_t a_margin;              // 20: 5..30
    std::uint8_t c_margin;              // 21: 5..30
    std::uint8_t b_margin;              // 22
    std::uint8_t a_second_level;        // 23
    std::uint8_t c_count;               // 24
    std::uint8_t b_extra_level;         // 25
    std::uint8_t unused4[22];           // 26: 0xFF
};
static_assert(sizeof(PDT_HUNT_PARAM_DATA) == 48, "hunting parameters: 48 bytes");

// One control channel row of the fixed, extension and enhanced tables.
struct PDT_FIXED_CHANNEL_DATA
{
    std::uint16_t slot_number;          // 0: own position (1..200, 1..10); other values free
    std::uint16_t channel_number;       // 2
    std::uint32_t rx_frequency;         // 4: Hz
    std::uint32_t tx_frequency;         // 8: Hz
    std::uint16_t code;                 // 12: shown "%03d"
    std::uint16_t unused1;              // 14: 0xFFFF
    char16_t name[16];                  // 16: ends at 0x0000 when shorter
    std::uint8_t flags;                 // 48: 0x01 fixed table, 0x00 extension and enhanced rows
    std::uint8_t unused3[3];            // 49: 0xFF
    std::uint16_t value;                // 52
    std::uint16_t unused2;              // 54: 0xFFFF
};
static_assert(sizeof(PDT_FIXED_CHANNEL_DATA) == 56, "control channel row: 56 bytes");

// Header of the fixed control channel table.
struct PDT_FIXED_CHANNEL_HEADER
{
    std::uint32_t rx_start;             // 0: start RX frequency, Hz
    std::uint32_t tx_start;             // 4: start TX frequency, Hz
    std::uint8_t header_value;          // 8: 0..1
    std::uint8_t list_version;          // 9: control list version
    std::uint8_t unused[6];             // 10: 0xFF
};
static_assert(sizeof(PDT_FIXED_CHANNEL_HEADER) == 16, "fixed channel header: 16 bytes");

// Fixed control channels, node /20/3/2 (11216 bytes).
struct PDT_FIXED_CHANNEL_TABLE
{
    PDT_FIXED_CHANNEL_HEADER header;
    PDT_FIXED_CHANNEL_DATA rows[200];   // row k at 16 + 56 (k - 1)
};
static_assert(sizeof(PDT_FIXED_CHANNEL_TABLE) == 11216, "fixed control channels: 11216 bytes");

// One flexible channel row (52 bytes), Tier III.
struct PDT_FLEX_CHANNEL_DATA
{
    std::uint16_t slot_number;          // 0
    std::uint8_t selection;             // 2: 0..2
    std::uint8_t unused1;               // 3: 0xFF
    std::uint32_t rx_frequency;         // 4: Hz
    std::uint32_t tx_frequency;         // 8: Hz
    std::uint16_t number1;              // 12
    std::uint16_t number2;              // 14
    char16_t name[16];                  // 16: ends at 0x0000 when shorter
    std::uint16_t value;                // 48
    std::uint16_t unused2;              // 50: 0xFFFF
};
static_assert(sizeof(PDT_FLEX_CHANNEL_DATA) == 52, "flexible channel row: 52 bytes");

// One segment of the enhanced fixed control channels' frequency plan.
struct PDT_CHANNEL_SEGMENT_DATA
{
    std::uint32_t rx_frequency;         // 0: RX base, Hz
    std::uint32_t tx_frequency;         // 4: TX base, Hz
    std::uint8_t entry_number;          // 8: own position 1..20; other values free
    std::uint8_t flag;                  // 9: 0 or 1
    std::uint8_t rx_step_code;          // 10: step = 5 + 1.25 x code kHz
    std::uint8_t tx_step_code;          // 11
    std::uint16_t first_channel;        // 12
    std::uint16_t last_channel;         // 14
};
static_assert(sizeof(PDT_CHANNEL_SEGMENT_DATA) == 16, "channel segment: 16 bytes");

// Enhanced fixed control channels, node /20/3/6 (11520 bytes), Tier III.
struct PDT_ENHANCED_CHANNEL_TABLE
{
    PDT_CHANNEL_SEGMENT_DATA segments[20];
    PDT_FIXED_CHANNEL_DATA rows[200];   // row k at 320 + 56 (k - 1)
};
static_assert(sizeof(PDT_ENHANCED_CHANNEL_TABLE) == 11520, "enhanced fixed channels: 11520 bytes");

// PDT scan blocks (nodes /20/3/...).
struct PDT_SCAN_SETTINGS_DATA
{
    PDT_HUNT_PARAM_DATA hunting;                // /20/3/1
    PDT_FIXED_CHANNEL_TABLE fixed_channels;     // /20/3/2
    PDT_FLEX_CHANNEL_DATA flexible_channels[200];  // /20/3/3
    PDT_FIXED_CHANNEL_DATA fixed_extension[10]; // /20/3/5
    PDT_ENHANCED_CHANNEL_TABLE enhanced_fixed;  // /20/3/6
};
static_assert(sizeof(PDT_SCAN_SETTINGS_DATA) == 48 + 11216 + 10400 + 560 + 11520,
              "PDT scan blocks");

// One quick-switch control channel (48 bytes). A record whose channel
// number is 0xFFFF is empty; an empty cell of the page is 0xFFFF (the name:
// ten bytes 0xFF).
struct PDT_QUICK_SWITCH_CHANNEL_DATA
{
    std::uint16_t code;                 // 0: 1..999, shown "%03d"
    std::uint16_t channel_number;       // 2: 1..3200
    std::uint16_t value;                // 4: 1..4095
    char16_t name[5];                   // 6: up to 5 units, then 0x0000 (which may fall on byte 16)
    std::uint8_t unused[32];            // 16: kept
};
static_assert(sizeof(PDT_QUICK_SWITCH_CHANNEL_DATA) == 48, "quick-switch channel: 48 bytes");

// The 1343-E dial rules (32 bytes): fifteen numbers 1..9999.
struct PDT_1343E_RULES_DATA
{
    std::uint16_t values[15];           // 0: rule value 1 .. rule value 15
    std::uint8_t unused[2];             // 30: kept
};
static_assert(sizeof(PDT_1343E_RULES_DATA) == 32, "1343-E dial rules: 32 bytes");

// One row of the 1343-E string map (16 bytes). A row is in use when its row
// number is 1..32; an empty row is all 0xFF once the page has stored.
struct PDT_1343E_STRING_MAP_ROW_DATA
{
    std::uint16_t row_number;           // 0: 1..32
    std::uint8_t check;                 // 2: the page's check box, the same in every row in use
    std::uint8_t choice;                // 3: 0..2
    std::uint16_t values[5];            // 4: values A..E
    std::uint8_t unused[2];             // 14: 0xFF
};
static_assert(sizeof(PDT_1343E_STRING_MAP_ROW_DATA) == 16, "1343-E string map row: 16 bytes");

// One row of the 1343-E address map (16 bytes), in use as a string map row.
struct PDT_1343E_ADDRESS_MAP_ROW_DATA
{
    std::uint16_t row_number;           // 0: 1..32
    std::uint8_t check;                 // 2: the page's check box, the same in every row in use
    std::uint8_t first_choice;          // 3: 0 / 1
    std::uint8_t second_choice;         // 4: 0 / 1
    std::uint8_t unused_a;              // 5: 0xFF
    std::uint16_t values[3];            // 6: values A..C
    std::uint8_t unused_b[4];           // 12: 0xFF
};
static_assert(sizeof(PDT_1343E_ADDRESS_MAP_ROW_DATA) == 16, "1343-E address map row: 16 bytes");

// Dialling and hunting tables that live in memory only.
struct PDT_DIAL_TABLES_DATA
{
    // The 1343-E tables: zero when the program starts, kept for the run.
    PDT_1343E_RULES_DATA dial_rules;
    PDT_1343E_STRING_MAP_ROW_DATA string_map[32];
    PDT_1343E_ADDRESS_MAP_ROW_DATA address_map[32];
    std::uint8_t dial_table[1616];
    // Kept across New, Open and a radio read: the program's own table.
    PDT_QUICK_SWITCH_CHANNEL_DATA quick_switch_channels[32];
};
static_assert(sizeof(PDT_DIAL_TABLES_DATA) == 32 + 512 + 512 + 1616 + 1536,
              "memory-only dialling tables");

// Trunking indications (40 bytes, memory only): byte n is check box n of the
// indications page (1 on, 0 off).
struct PDT_UI_INDICATION_DATA
{
    std::uint8_t flags[20];
    std::uint8_t unused[20];
};
static_assert(sizeof(PDT_UI_INDICATION_DATA) == 40, "indication block: 40 bytes");

// The accessories' GPIO settings (40 bytes, memory only).
struct PDT_GPIO_DATA
{
    std::uint8_t time_steps;            // 0: time in units of 50, 0..15
    std::uint8_t pin_function;          // 1: 0..7
    std::uint8_t level;                 // 2: 0..1
    std::uint8_t enabled;               // 3: 1 on
    std::uint8_t unused[36];
};
static_assert(sizeof(PDT_GPIO_DATA) == 40, "GPIO block: 40 bytes");

// The GPIO block and the byte after it, which the accessories page carries
// unchanged and compares on close.
struct PDT_GPIO_BLOCK_DATA
{
    PDT_GPIO_DATA gpio;
    std::uint8_t carried;
};
static_assert(sizeof(PDT_GPIO_BLOCK_DATA) == 41, "GPIO block and its carried byte");

// The trunking menu-enable block (64 bytes, memory only): byte 0 a time in
// seconds, bytes 1..46 one entry of the radio's menu each (1 enabled).
struct PDT_MENU_ENABLE_DATA
{
    std::uint8_t time_seconds;
    std::uint8_t entries[46];           // entry byte n at entries[n - 1]
    std::uint8_t unused[17];            // 47..63: never written
};
static_assert(sizeof(PDT_MENU_ENABLE_DATA) == 64, "menu-enable block: 64 bytes");

// Dial mode block, node /20/4/1 (16 bytes).
struct PDT_DIAL_MODE_DATA
{
    std::uint32_t own_number;           // 0: e.g. 80020200
    std::uint16_t area_number1;         // 4: 328..806
    std::uint16_t area_number2;         // 6: 328..806
    std::uint8_t unused1[2];            // 8: 0xFF
    std::uint8_t dial_mode;             // 10: 0, 2 "MPT 1343", 3 "DMR Flat", 4 "DMR Air", 11 regional
    std::uint8_t unused2[2];            // 11: 0xFF
    std::uint8_t fleet_size;            // 13: 1 three-digit, 0 two-digit member numbers
    std::uint16_t fleet_group_number;   // 14
};
static_assert(sizeof(PDT_DIAL_MODE_DATA) == 16, "dial mode block: 16 bytes");

// PDT system block, node /20/6/1 (48 bytes).
struct PDT_SYSTEM_DATA
{
    std::uint8_t choice1;               // 0
    std::uint8_t choice2;               // 1
    std::uint16_t time1;                // 2: units of 10 s, 0 off
    std::uint16_t time2;                // 4: units of 10 s, 0 off
    std::uint8_t time3;                 // 6: seconds
    std::uint8_t time4;                 // 7: seconds
    std::uint8_t options1;              // 8: eight check boxes; bits 6 and 7 exclude each other
    std::uint8_t options2;              // 9: eight further check boxes
    std::uint8_t choice3;               // 10
    std::uint8_t value1;                // 11
    std::uint8_t choice4;               // 12: 0..3
    std::uint8_t protocol_variant;      // 13: 'V' (0x56) or 'e' (0x65)
    std::uint16_t value2;               // 14: 0..999
    std::uint8_t time5;                 // 16: 0..10 s
    std::uint8_t protocol_version;      // 17: 1..2
    std::uint8_t unused[30];            // 18: 0xFF
};
static_assert(sizeof(PDT_SYSTEM_DATA) == 48, "PDT system block: 48 bytes");

// DMR Tier III timers and constants, node /20/7/1 (128 bytes). Each field
// is named after the page's label; the stored unit is the label's unit
// divided by the page's scale (T_EMERG_TIMER 30 s, T_PACKET_TIMER 5 s,
// T_MS-MS_TIMER and T_MS-LINE_TIMER 10 s, T_Awake and T_dereg 0.1 s).
struct T3_TIMER_DATA
{
    std::uint8_t trand_tc;              // 0
    std::uint8_t t_nosig;               // 1
    std::uint16_t t_emerg_timer;        // 2
    std::uint8_t t_packet_timer;        // 4
    std::uint8_t unused1;               // 5
    std::uint16_t t_ms_ms_timer;        // 6
    std::uint16_t t_ms_line_timer;      // 8
    std::uint8_t tp_timer;              // 10
    std::uint8_t tnp_timer;             // 11
    std::uint16_t t_awake;              // 12
    std::uint8_t tv_hangtime;           // 14
    std::uint8_t tv_item;               // 15
    std::uint8_t tv_inactive;           // 16
    std::uint8_t td_inactive;           // 17
    std::uint8_t td_item;               // 18
    std::uint8_t t_pending;             // 19
    std::uint8_t t_dereg;               // 20
    std::uint8_t unused2;               // 21
    std::uint16_t t_bs_inactive;        // 22
    std::uint16_t t_denreg;             // 24
    std::uint8_t td_hangtime;           // 26
    std::uint8_t t_answer_call;         // 27
    std::uint8_t unused3[36];           // 28
    std::uint8_t ndefault_nw;           // 64
    std::uint8_t nrand_nr;              // 65
    std::uint8_t nrand_ne;              // 66
    std::uint8_t n_maint;               // 67
    std::uint16_t nmax_ch;              // 68
    std::uint16_t low_comp_ch;          // 70
    std::uint16_t high_comp_ch;         // 72
    std::uint8_t comp_flag;             // 74: 0 or 1
    std::uint8_t nsyserr;               // 75
    std::uint8_t dmrla;                 // 76
    std::uint8_t vote_blk;              // 77
    std::uint8_t unused4[50];           // 78
};
static_assert(sizeof(T3_TIMER_DATA) == 128, "Tier III timers: 128 bytes");

// ---------------------------------------------------------------------------
// MPT1327

// Every MPT1327 block below has the same bytes in memory and in its file
// node (little-endian numbers, natural layout without padding), so a block is
// stored byte for byte.

// MPT1327 contact; contact n is record n - 1; memory and file hold the same
// 68 bytes. A free record is all 0xFF.
struct MPT_CONTACT_DATA
{
    char16_t name[16];              // zero-terminated when shorter than 16 units
    std::uint8_t call_type;         // 0 group, 2 individual, 1 and 3..6 further types; 0xFF free
    std::uint8_t unused;            // 0xFF
    std::uint16_t entry_number;     // the record's own place 1..512; 0xFFFF when free
    // Number area, by call type and the system's numbering scheme selector:
    //  types 0..2, dial scheme:  36 u16 prefix 200..327, 38 u8 fleet 20..79,
    //                            39 u8 group option 0..2, 40 u16 member
    //  types 0..2, MPT 1343:     36 u16 prefix, 38 u16 fleet 2001..6050,
    //                            40 u8 group option, 42 u16 member
    //  types 3 and 4:            a GBK text of at most 31 bytes, zero-terminated
    //  types 5 and 6:            36 u16 number
    // (offsets from the start of the record; bytes without a field are 0xFF)
    std::uint8_t number[32];
};
static_assert(sizeof(MPT_CONTACT_DATA) == 68, "MPT1327 contact: 68 bytes");

// One entry of the control channel table (4 bytes).
struct MPT_CTRL_CHANNEL_DATA
{
    std::uint16_t channel;          // 0..1023; 1024 and above (0xFFFF) = empty entry
    std::uint8_t mode;              // 0 or 1; 0xFF none
    std::uint8_t unused;
};
static_assert(sizeof(MPT_CTRL_CHANNEL_DATA) == 4, "MPT control channel: 4 bytes");

// Timer block (16 bytes): ten times in seconds and two list choices.
struct MPT_TIMER_DATA
{
    std::uint8_t tc, tj, tn, ts, tt, ta, tb, tp, tw, ti;
    std::uint8_t clim;              // choice 0..253 of the CLIM list
    std::uint8_t clime;             // choice 0..253 of the CLIME list
    std::uint8_t unused[4];         // 0xFF
};
static_assert(sizeof(MPT_TIMER_DATA) == 16, "MPT timers: 16 bytes");

// Counter block (16 bytes), one 8-bit counter each.
struct MPT_COUNTER_DATA
{
    std::uint8_t nc1, nc2, nv, nx1, nx2, nz1, nz2, nt, nw, ni, ne, nr, nd1, nd2, npon, npoff;
};
static_assert(sizeof(MPT_COUNTER_DATA) == 16, "MPT counters: 16 bytes");

// Parameter block (32 bytes).
struct MPT_PARAM_DATA
{
    std::uint32_t frequency1;       // Hz, a multiple of 10
    std::uint32_t frequency2;       // Hz, a multiple of 10
    std::uint8_t option_bits;       // bit 0 spacing, bits 1-2 choice, bit 3 option, bit 4 choice,
                                    // bits 5-6 set when two personality boxes are off, bit 7 set when a third is on
    std::uint8_t tier3_choice;      // 0 or 1
    std::uint16_t personality_value;  // 0..65535
    std::uint16_t lowest_channel;
    std::uint16_t highest_channel;  // no control channel lies above it
    std::uint16_t own_prefix;       // dial scheme: 200..327
    std::uint8_t own_fleet;         // dial scheme: 20..79
    std::uint8_t second_fleet;      // 20..79
    std::uint16_t own_member;       // dial scheme: 200..899
    std::uint16_t group_contact;    // index 0..511 of the chosen group contact
    std::uint16_t system_code;      // identity 0..0x7FFF (0x0FFF for Tier III)
    std::uint8_t unused;            // 0xFF
    std::uint8_t signal_level;      // dBm + 130, 0..130
    std::uint32_t hunt_value;       // 0..360
};
static_assert(sizeof(MPT_PARAM_DATA) == 32, "MPT parameter block: 32 bytes");

// Numbering block (48 bytes).
struct MPT_NUMBERING_DATA
{
    std::uint32_t own_id;           // 7 to 10 decimal digits
    std::uint8_t fleet_size;        // 1 = three-digit member numbers, 0 = two-digit
    std::uint8_t scheme_selector;   // 0 = dial scheme ("Zep"), 1 = MPT 1343 numbering scheme
    std::uint8_t unused1[2];
    std::uint32_t own_number_1343;  // prefix, fleet and member digits joined
    std::uint8_t unused2[4];
    std::uint8_t dial_digits[3];    // dial scheme parts L, M, S: 0..9, 10 = end
    std::uint8_t unused3[29];
};
static_assert(sizeof(MPT_NUMBERING_DATA) == 48, "MPT numbering block: 48 bytes");

// One row of an MPT1327 dial scheme (24 bytes).
struct MPT_SCHEME_ROW_DATA
{
    std::uint8_t row_code;          // two-digit fleet number (20..79 by default); 0xFF empty
    std::uint8_t unused1;           // 0xFF
    std::uint16_t individual_first; // first identity of range 1
    std::uint16_t individual_count; // size of range 1
    std::uint16_t group_first;      // first identity of range 2
    std::uint16_t group_count;      // size of range 2
    std::uint8_t unused2[14];       // 0xFF
};
static_assert(sizeof(MPT_SCHEME_ROW_DATA) == 24, "dial scheme row: 24 bytes");

// Options block, the extra parameters (84 bytes).
struct MPT_EXTRA_PARAM_DATA
{
    std::uint8_t own_id_locked;     // 1 = the own ID cannot be edited
    std::uint8_t call_choice;       // one of six choices 0..5
    std::uint8_t control_channel_type;  // 4..7 ("A".."D")
    std::uint8_t flexible_channel;  // 1 = the channel plan is the flexible hunt table
    std::uint8_t unused1[4];
    std::uint8_t personality_option;  // 0 or 1
    std::uint8_t foacsu;            // 0 or 1
    std::uint8_t hunt_option_a;     // 0 or 1
    std::uint8_t hunt_option_b;     // 0 or 1
    std::uint8_t level;             // dBm + 120
    std::uint8_t hunt_choice;       // 0 or 1
    std::uint8_t voting;            // 0 or 1
    std::uint8_t nvote;
    std::uint8_t lmvote;            // dB
    std::uint8_t tvote;
    std::uint8_t unused2[66];
};
static_assert(sizeof(MPT_EXTRA_PARAM_DATA) == 84, "MPT options block: 84 bytes");

// One row of the flexible hunt channel table (20 bytes).
struct MPT_FLEX_CHANNEL_DATA
{
    std::uint16_t first_channel;
    std::uint16_t last_channel;
    std::uint32_t frequency1;       // Hz, rounded to 10 Hz
    std::uint32_t frequency2;       // Hz, rounded to 10 Hz
    std::uint8_t step1;             // (step in kHz - 5) / 1.25
    std::uint8_t flag1;             // 0 or 1
    std::uint8_t step2;
    std::uint8_t flag2;
    std::uint16_t tone;             // tenths of a hertz; 0 off
    std::uint8_t row_number;        // 1..20; 0xFF (or 0, or above 20) free
    std::uint8_t unused;
};
static_assert(sizeof(MPT_FLEX_CHANNEL_DATA) == 20, "flexible hunt channel: 20 bytes");

// File record of one status message (72 bytes).
struct MPT_STATUS_MSG_DATA
{
    char16_t text[35];              // the first 35 units of the place's text
    std::uint8_t code;
    std::uint8_t number;            // 1..32
};
static_assert(sizeof(MPT_STATUS_MSG_DATA) == 72, "MPT status message record: 72 bytes");

// Status messages of one MPT1327 system: place k holds message k.
struct MPT_STATUS_BLOCK_DATA
{
    char16_t texts[32][36];
    std::uint8_t codes[32];
    std::uint8_t numbers[32];       // k when place k is in use; outside 1..32 free
};
static_assert(sizeof(MPT_STATUS_BLOCK_DATA) == 32 * 72 + 64, "MPT1327 status block");

// One MPT1327 system: the working set and each of the six system slots hold
// these fourteen blocks, in this order.
struct MPT_SYSTEM_DATA
{
    MPT_CTRL_CHANNEL_DATA control_channels[128];  // child 2
    MPT_TIMER_DATA timers;                      // child 4
    MPT_COUNTER_DATA counters;                  // child 5
    MPT_PARAM_DATA parameters;                  // child 8
    MPT_CONTACT_DATA contacts[512];             // child 3
    MPT_STATUS_BLOCK_DATA status_messages;      // child 6
    MPT_NUMBERING_DATA numbering;               // child 13
    NUMBER_SCHEME_ROW_DATA scheme_1343[200];    // child 15 (MPT 1343 scheme)
    MPT_SCHEME_ROW_DATA dial_scheme[200];       // child 15 (dial scheme)
    PDT_GROUP_LIST_DATA group_lists[32];        // child 17
    MPT_EXTRA_PARAM_DATA options;               // child 16
    std::uint8_t group_order[32];               // child 18: list numbers 1..32, above 32 empty
    union                                       // child 19
    {
        TRUNK_KEY_DATA key_block;
        std::uint8_t keys[48];                  // the same bytes
    };
    MPT_FLEX_CHANNEL_DATA flexible_hunt[20];    // child 21
};
static_assert(sizeof(MPT_SYSTEM_DATA)
                  == 512 + 16 + 16 + 32 + 512 * 68 + sizeof(MPT_STATUS_BLOCK_DATA) + 48 + 4800 + 4800
                         + 32 * sizeof(PDT_GROUP_LIST_DATA) + 84 + 32 + 48 + 400,
              "MPT1327 system: fourteen blocks without padding");

// MPT networks block (240 bytes, node /2/7 byte for byte).
struct MPT_NETWORKS_DATA
{
    char16_t names[6][16];          // zero-terminated when shorter than 16 units
    std::uint8_t enabled[6];        // 1 enabled, 0 not
    std::uint8_t current;           // system 0..5 in the working set
    std::uint8_t unused[41];        // kept as loaded
};
static_assert(sizeof(MPT_NETWORKS_DATA) == 240, "MPT networks block: 240 bytes");
