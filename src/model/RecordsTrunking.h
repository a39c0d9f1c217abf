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

// ---------------------------------------------------------------------------
// PDT

// PDT contact; slot n is record n - 1.
struct PDT_CONTACT_DATA { std::uint8_t raw[96]; };
static_assert(sizeof(PDT_CONTACT_DATA) == 96, "PDT contact, natural layout");

// One place of the PDT common contact list.
struct PDT_COMMON_CONTACT_DATA
{
    std::uint16_t contact_slot;     // 1..1024; any other value is an empty place
    std::uint8_t unused[6];         // 0xFF
};
static_assert(sizeof(PDT_COMMON_CONTACT_DATA) == 8, "common contact place: 8 bytes");

// One call key or one-key call entry of the PDT base radio.
struct PDT_CALL_KEY_DATA { std::uint8_t raw[48]; };
static_assert(sizeof(PDT_CALL_KEY_DATA) == 48, "PDT call key: 48 bytes");

// PDT base radio blocks (nodes /20/1/...). The quick texts exist in two
// layouts, one selected by a marker file.
struct PDT_BASE_SETTINGS_DATA
{
    std::uint8_t gps[48];                       // /20/1/3
    PDT_CALL_KEY_DATA call_keys[5];             // /20/1/4
    PDT_CALL_KEY_DATA one_key_calls[15];        // /20/1/10
    std::uint8_t keys[48];                      // /20/1/6
    std::uint8_t quick_texts[1440];             // /20/1/7, 10 x 144 bytes
    std::uint8_t quick_texts_long[1880];        // /20/1/7, 10 x 188 bytes (marker layout)
    std::uint8_t status_messages[6080];         // /20/1/8, 95 x 64 bytes
    std::uint8_t security[48];                  // /20/1/9
};
static_assert(sizeof(PDT_BASE_SETTINGS_DATA) == 10504, "PDT base radio blocks");

// PDT network block, 64 bytes (one layout; the configuration holds a
// standard and a regional one).
struct PDT_NETWORK_DATA { std::uint8_t raw[64]; };
static_assert(sizeof(PDT_NETWORK_DATA) == 64, "PDT network block: 64 bytes");

// PDT scan blocks (nodes /20/3/...).
struct PDT_SCAN_SETTINGS_DATA
{
    std::uint8_t hunting[48];                   // /20/3/1
    std::uint8_t fixed_channels[11216];         // /20/3/2
    std::uint8_t flexible_channels[10400];      // /20/3/3
    std::uint8_t fixed_extension[560];          // /20/3/5
    std::uint8_t enhanced_fixed[11520];         // /20/3/6
};
static_assert(sizeof(PDT_SCAN_SETTINGS_DATA) == 48 + 11216 + 10400 + 560 + 11520,
              "PDT scan blocks");

// Dialling and hunting tables that live in memory only.
struct PDT_DIAL_TABLES_DATA
{
    std::uint8_t dial_rules[32];
    std::uint8_t string_map[512];
    std::uint8_t address_map[512];
    std::uint8_t dial_table[1616];
    std::uint8_t quick_switch_channels[1536];
};
static_assert(sizeof(PDT_DIAL_TABLES_DATA) == 32 + 512 + 512 + 1616 + 1536,
              "memory-only dialling tables");

// Dial mode block, node /20/4/1.
struct PDT_DIAL_MODE_DATA { std::uint8_t raw[16]; };
static_assert(sizeof(PDT_DIAL_MODE_DATA) == 16, "dial mode block: 16 bytes");

// PDT system block, node /20/6/1.
struct PDT_SYSTEM_DATA { std::uint8_t raw[48]; };
static_assert(sizeof(PDT_SYSTEM_DATA) == 48, "PDT system block: 48 bytes");

// DMR Tier III timers and constants, node /20/7/1.
struct T3_TIMER_DATA { std::uint8_t raw[128]; };
static_assert(sizeof(T3_TIMER_DATA) == 128, "Tier III timers: 128 bytes");

// ---------------------------------------------------------------------------
// MPT1327

// MPT1327 contact; memory and file hold the same 68 bytes.
struct MPT_CONTACT_DATA { std::uint8_t raw[68]; };
static_assert(sizeof(MPT_CONTACT_DATA) == 68, "MPT1327 contact: 68 bytes");

// One row of an MPT1327 dial scheme.
struct MPT_SCHEME_ROW_DATA { std::uint8_t raw[24]; };
static_assert(sizeof(MPT_SCHEME_ROW_DATA) == 24, "dial scheme row: 24 bytes");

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
    std::uint8_t control_channels[512];         // child 2
    std::uint8_t timers[16];                    // child 4
    std::uint8_t counters[16];                  // child 5
    std::uint8_t parameters[32];                // child 8
    MPT_CONTACT_DATA contacts[512];             // child 3
    MPT_STATUS_BLOCK_DATA status_messages;      // child 6
    std::uint8_t numbering[48];                 // child 13
    NUMBER_SCHEME_ROW_DATA scheme_1343[200];    // child 15 (MPT 1343 scheme)
    MPT_SCHEME_ROW_DATA dial_scheme[200];       // child 15 (dial scheme)
    PDT_GROUP_LIST_DATA group_lists[32];        // child 17
    std::uint8_t options[84];                   // child 16
    std::uint8_t group_order[32];               // child 18
    std::uint8_t keys[48];                      // child 19
    std::uint8_t flexible_hunt[400];            // child 21, 20 rows of 20 bytes
};

// MPT networks block: six system names, enabled flags, current index.
struct MPT_NETWORKS_DATA { std::uint8_t raw[240]; };
static_assert(sizeof(MPT_NETWORKS_DATA) == 240, "MPT networks block: 240 bytes");
