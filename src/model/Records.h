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

// Channel record; slot n - 1 of the channel table holds channel number n. A
// free slot is 0xFF throughout. "(A)" marks a field only analog channels
// use, "(D)" one only digital channels use; the other kind's fields keep
// whatever the record holds (0xFF after a load).
struct CHANNEL_DATA
{
    char16_t name[17];              // up to 16 characters and an end mark
    std::uint8_t mode;              // 0 digital, any other value analog (1); 0xFF free
    std::uint8_t txLevel;           // 0..2 (two bits on file)
    std::uint8_t bandwidth;         // 0 "12.5", 1 "20", 2 "25" (two bits on file)
    std::uint8_t admitCriteria;     // 0..2 (two bits on file)
    std::uint8_t rxOnly;            // 0/1
    std::uint8_t unused_39;         // 0xFF
    double rxFrequency;             // MHz
    double txFrequency;             // MHz
    std::uint8_t txTimeout;         // units of 5 s, 0 off
    std::uint8_t totPreAlert;
    std::uint8_t totRekeyTime;
    std::uint8_t totResetTime;
    std::uint16_t contactIndex;     // (D) digital contact 1..512; 0 or above 512 none
    std::uint16_t rxGroupListIndex; // (D) RX group list 1..32
    std::uint8_t colourCode;        // (D) 0..15
    std::uint8_t option1285;        // (D) 0/1
    std::uint8_t timeSlot;          // (D) time slot - 1
    std::uint8_t choice1475;        // (D)
    std::uint8_t option1353;        // (D) 0/1
    std::uint8_t rxSignallingSystem;  // (A)
    std::uint8_t txSignallingSystem;  // (A)
    std::uint8_t emergencySystem;   // 0 none; see the channel loader for the kinds
    std::uint8_t emergencyAlarmIndication;  // 0/1
    std::uint8_t emergencyAlarmAck;         // 0/1
    std::uint8_t emergencyCallIndication;   // 0/1
    std::uint8_t vox;               // 0/1, stored inverted on file
    std::uint8_t scanList;          // 0 none, else scan list number
    std::uint8_t autoStartScan;     // 0/1
    std::uint8_t talkAround;        // 0/1
    std::uint8_t inhibitTalkAround; // 0/1
    std::uint8_t loneWork;          // 0/1
    std::uint8_t whisper;           // 0/1
    std::uint8_t beatShift;         // 0/1
    std::uint8_t encryption;        // (D) 0/1
    std::uint8_t choice1458;        // (D) 0..3 (two bits on file)
    std::uint8_t keyIndex;          // (D) encryption key 1..128
    std::uint8_t emphasis;          // (A) 0/1
    std::uint8_t compandor;         // (A) 0/1
    std::uint8_t scrambler;         // (A) 0/1
    std::uint8_t ctcssTailRevert;   // (A) 0/1
    std::uint8_t dcsTurnOffCode;    // (A) 0/1
    std::uint8_t autoResetType;     // (A) 0..3
    std::uint8_t personality;       // (A) personality 1..64, 0 none
    char rxTone[6];                 // (A) "67.0", "D023N", "" none; ends at 0
    char txTone[6];                 // (A) same form
    std::uint8_t decodeCondition;   // (A)
    std::uint8_t monitorSquelchMode;        // (A)
    std::uint8_t channelChangeSquelchMode;  // (A)
    std::uint8_t forcedMonitorMode;         // (A)
    std::uint8_t unused_109;        // 0xFF
    std::uint16_t gpsChannel;       // channel number, 0 none
    std::uint8_t option1992;        // (D) 0/1
    std::uint8_t option1995;        // (D) 0/1
    std::uint8_t choice1993;        // (D) 0..2
    std::uint8_t unused_115;        // 0xFF
    std::uint16_t number;           // channel number 1..1024 (slot + 1); any other value: free
    std::uint16_t numberInKind;     // running number among the channels of its kind
    std::uint8_t value1415;         // (D)
    std::uint8_t option3556;        // (D) 0/1
    std::uint8_t option3557;        // (D) 0/1
    std::uint8_t roamList;          // (D) roam list number, 0 none
    std::uint8_t tdmaOption;        // (D) 0/1
    std::uint8_t choice3665;        // (D) 0..3
    std::uint8_t railway;           // (A) QV435: 1 = tone 1 comes from railwayTone
    std::uint8_t singleFrequencyRepeater;  // (D) 0/1, stored inverted on file
    std::uint8_t callType;          // (D) 0..2
    std::uint8_t unused_129;        // 0xFF
    std::uint16_t railwayTone;      // (A) QV435: tone code used in place of rxTone
    std::uint8_t jobInterruptionEmergency;  // (D) 0/1, stored inverted on file
    std::uint8_t phoneSystem;       // (D) 0..31 (five bits on file)
    std::uint8_t unused_134[2];     // 0xFF
};
static_assert(sizeof(CHANNEL_DATA) == 136, "channel record, natural layout");
static_assert(offsetof(CHANNEL_DATA, number) == 116, "channel record, natural layout");

// Train channel record of model QV435 (slot n - 1 belongs to channel n). An
// unused record is 0xFF throughout.
struct TRAIN_CHANNEL_DATA
{
    std::uint16_t channelNumber;    // 1..1024; 0xFFFF unused
    std::uint8_t frequencyGroup;    // 1..8
    std::uint8_t holdTime;          // 0 off, 3..15
    std::uint8_t recallTone;        // 0/1
    std::uint8_t option5;           // kept as loaded
    std::uint8_t scanChoices;       // low nibble home scan 0/1, high nibble communication scan 0/1
    std::uint8_t options[5];        // kept as loaded
    char tones[8][6];               // "123.0", "D023N", "" none; ends at 0
    std::uint32_t extraWord;        // kept as loaded
};
static_assert(sizeof(TRAIN_CHANNEL_DATA) == 64, "train channel record: 64 bytes per record");

// ---------------------------------------------------------------------------
// Alert tones, keys, radio menu

// Alert tone block: seven settings of the alert set-up page and the eight
// user-defined alert tones.
struct ALERT_TONE_DATA
{
    std::uint8_t alert_flag_a;      // 0/1
    std::uint8_t alert_flag_b;      // 0/1
    std::uint8_t alert_choice;      // 0..3
    std::uint8_t alert_flag_c;      // 0/1
    std::uint8_t alert_flag_d;      // 0/1
    std::uint8_t alert_value_a;
    std::uint8_t alert_value_b;     // shown x 5
    std::uint8_t tone_off[8];       // per tone: 0 in use, non-zero switched off
    // tone_steps[row][k] belongs to tone k + 1. Row 0 repeat (0 = the list's
    // first entry, else a count), row 1 tone count, rows 2-15 fourteen
    // frequencies in 10 Hz (0 = silence), rows 16-29 their durations in 10 ms.
    std::uint8_t tone_steps[30][8];
};
static_assert(sizeof(ALERT_TONE_DATA) == 255, "alert tone block, natural layout");

// Programmable, one-touch call and shortcut key settings.
struct KEY_SETTINGS_DATA
{
    std::uint8_t long_press_a;      // long-press times, value x 0.5 + 0.5 s
    std::uint8_t long_press_b;
    // Function codes, short and long press of each key: 0-1 TK, 2-3 SK1,
    // 4-5 SK2, 6-7 SK3, 8-15 P1 to P4 (mobile), 16-25 further codes no page
    // edits.
    std::uint8_t key_functions[26];
    std::uint8_t key_spare[4];      // 0; not stored
    std::uint8_t key_option;
    std::uint8_t key_reserved;      // 0xFF; not stored
    std::uint16_t key_choice_a;     // channel of function 73 on SK1 (1..1024, 0xFFFF none)
    std::uint16_t key_choice_b;     // the same on SK2
    std::uint8_t call_type[6];      // one-touch call keys: target kind 0..5 (4 = 2-tone call)
    std::uint8_t call_option[6];    // 4 bits stored
    std::uint16_t call_value[6];    // message code
    std::uint16_t call_target[6];   // target number, 0xFFFF none
    std::uint8_t shortcut_type[9];  // shortcut keys, as the call keys
    std::uint8_t shortcut_option[9];
    std::uint16_t shortcut_value[9];
    std::uint16_t shortcut_target[9];
};
static_assert(sizeof(KEY_SETTINGS_DATA) == 128, "key settings, natural layout");
static_assert(offsetof(KEY_SETTINGS_DATA, key_choice_a) == 34 && offsetof(KEY_SETTINGS_DATA, call_type) == 38
                  && offsetof(KEY_SETTINGS_DATA, shortcut_type) == 74,
              "key settings are one packed block of 128 bytes");

// Radio menu: the hang time and 56 menu entry switches.
struct RADIO_MENU_DATA
{
    std::uint8_t menu_hang_time;    // seconds
    std::uint8_t menu_entry[56];    // menu_entry[k - 1] is entry k: 1 shown, 0 hidden
};
static_assert(sizeof(RADIO_MENU_DATA) == 57, "radio menu: 57 bytes in use");

// ---------------------------------------------------------------------------
// General settings and small settings blocks

// One timed text of the time page (general settings item 2).
struct TIMED_TEXT_DATA
{
    std::uint8_t enabled;       // always stored as 0
    std::uint8_t day;           // combo index
    std::uint8_t repeat;        // 0/1
    std::uint8_t hour;
    std::uint8_t minute;
    std::uint8_t kind;          // combo item data
    char16_t text[17];          // at most 16 characters
};
static_assert(sizeof(TIMED_TEXT_DATA) == 40, "timed text entry");

// A date and time of the validity period (general settings item 7).
struct GENERAL_DATE_TIME_DATA
{
    std::uint16_t year;         // full year; stored on file as year - 2000
    std::uint8_t month;         // 1..12
    std::uint8_t day;
    std::uint8_t hour;
    std::uint8_t minute;
};
static_assert(sizeof(GENERAL_DATE_TIME_DATA) == 6, "date and time of the validity period");

// General settings block (nodes /2/1/1 .. /2/1/20 and memory-only fields),
// edited in place by the general settings pages and three signalling pages.
// "flag" fields hold 0 or 1. The item of node /2/1 that stores a group is
// named with the group; fields marked "memory only" are not stored. Where a
// page knows a field under another name, the comment gives it ("pages: ...").
struct GENERAL_SETTINGS_DATA
{
    // Display (item 1).
    std::uint8_t display_mode;              // always written 0 by the display page
    std::uint8_t display_option_a;          // 0..3
    std::uint8_t display_option_b;          // 1..3 (pages: backlightMode)
    std::uint8_t display_option_c;          // 0..15
    std::uint8_t display_option_d;          // 1..15 (pages: displayBrightness)
    std::uint8_t backlight_time;            // seconds: 5, 10, 30 or 60
    std::uint8_t display_option_e;          // combo index x 5
    char16_t power_on_text[17];             // at most 16 characters
    std::uint8_t custom_power_on_screen;    // flag
    std::uint8_t bitmap_file_enable;        // flag
    std::uint8_t display_flag_c;            // flag
    std::uint8_t power_on_char;             // flag (pages: powerOnTextEnabled)

    // Time (item 2).
    std::uint8_t time_flag_a;               // flag
    std::uint8_t time_choice_a;             // stored as one bit: zero or not
    std::uint8_t time_flag_b;               // flag
    std::uint8_t time_choice_b;             // 0..3
    std::uint8_t power_on_broadcast_time;   // flag
    TIMED_TEXT_DATA timed_texts[4];

    // Microphone (item 3); gains are shown as value - 42.
    std::uint8_t mic_option_a;              // stored as one bit
    std::uint8_t mic_option_b;              // stored as one bit
    std::uint8_t mic_gain_1;
    std::uint8_t mic_gain_2;
    std::uint8_t mic_gain_3;
    std::uint8_t mic_gain_4;
    std::uint8_t mic_flag_a;                // flag
    std::uint8_t mic_flag_b;                // flag

    // Passwords 1 to 3 (item 4); password 4 is further down.
    std::uint8_t password1_on;              // flag
    std::uint8_t password2_on;
    std::uint8_t password3_on;
    char16_t password1[9];                  // at most 8 characters
    char16_t password2[9];
    char16_t password3[9];

    // Zone and channel choices (items 5 and 6): zone 255 and channel 0xFFFF
    // mean none.
    std::uint8_t chan_flag;                 // flag
    std::uint8_t chan_choice;               // 0..3 (pages: zoneChannelMode)
    std::uint8_t chan_value;
    std::uint8_t zone_a;
    std::uint16_t channel_a;
    std::uint8_t zone_b;
    std::uint16_t channel_b;
    std::uint8_t zone_c;                    // item 6
    std::uint16_t channel_c;                // item 6

    // Validity period (item 7; no page edits it).
    std::uint8_t period_flag_a;             // flag
    std::uint8_t period_flag_b;             // flag
    GENERAL_DATE_TIME_DATA period_start;
    GENERAL_DATE_TIME_DATA period_end;

    // Option set (item 8; no page).
    std::uint8_t option_set_a;              // two-bit values
    std::uint8_t option_set_b;
    std::uint8_t option_set_c;
    std::uint8_t option_flag_d;             // flag

    // VOX (item 12).
    std::uint8_t vox_flag_1;                // flags (pages: voxEnabled, voxPttOption, ...)
    std::uint8_t vox_flag_2;
    std::uint8_t vox_flag_3;
    std::uint8_t vox_flag_4;
    std::uint8_t vox_level;                 // 1..10
    std::uint8_t vox_delay;                 // tenths of a second

    // Reserved (memory only).
    std::uint8_t reserved_a;
    std::uint8_t reserved_b;
    std::uint8_t reserved_table_a[64][24];
    std::uint8_t reserved_table_b[64][6];
    std::uint8_t reserved_table_c[64][6];

    // GPS (item 14).
    std::uint8_t gps_on;                    // copy of g_bGpsOn (pages: gpsEnabled)
    std::uint8_t gps_flag_1;                // flags
    std::uint8_t gps_flag_2;
    std::uint8_t gps_flag_3;
    std::uint8_t gps_flag_4;
    std::uint8_t gps_flag_5;
    std::uint8_t gps_flag_6;
    std::uint8_t gps_flag_7;
    std::uint8_t gps_flag_8;
    std::uint8_t gps_choice_a;              // combo index (pages: gpsTimeZone)
    std::uint8_t gps_value_a;
    std::uint32_t gps_id_a;
    std::uint32_t gps_id_b;
    std::uint8_t gps_choice_b;              // stored as 0
    std::uint8_t gps_choice_c;
    std::uint8_t gps_interval;              // edit value / 100
    std::uint8_t gps_value_b;
    std::uint16_t gps_time_zone;            // 1-based list index
    std::uint8_t gps_choice_d;              // stored as 0
    std::uint8_t gps_choice_e;
    std::uint8_t gps_choice_f;              // memory only
    std::uint8_t gps_choice_g;              // 0..1
    std::uint8_t gps_save;                  // flag
    std::uint16_t gps_value_c;              // 0..120

    // Vibrate (item 15).
    std::uint8_t vibrate_flag_1;            // flags
    std::uint8_t vibrate_flag_2;
    std::uint8_t vibrate_flag_3;
    std::uint8_t vibrate_flag_4;
    std::uint8_t vibrate_flag_5;
    // Memory only: five bytes 0, then 3, 60, 1, 1, a 16-bit 1000 (little-endian,
    // E8 03, whatever the host)
    // and two bytes the defaults leave alone.
    std::uint8_t reserved_block[13];

    // Audio (item 10); levels are shown as value - 42.
    std::uint8_t audio_level_1;
    std::uint8_t audio_level_2;
    std::uint8_t audio_choice_a;            // combo index
    std::uint8_t audio_choice_b;            // combo index + 1
    std::uint8_t audio_choice_c;            // combo index
    std::uint8_t auto_audio_adjust;         // flag
    std::uint8_t audio_mode;                // 1..3
    std::uint8_t voice_recognition;         // flag
    std::uint8_t environment;               // flag

    // Option pair (item 11; no page).
    std::uint8_t option_value_e;
    std::uint8_t option_flag_e;             // flag

    // Items 17 and 20 (and a few memory-only values among them).
    std::uint8_t audio_choice_d;            // item 17
    std::uint8_t five_tone_value_a;         // item 17 (pages: fiveToneSetting1)
    std::uint8_t five_tone_value_b;         // item 17 (pages: fiveToneSetting2)
    std::uint8_t key_lock_auto;             // item 17, flag
    std::uint8_t key_lock_time;             // item 17, seconds: 5, 10, 30 or 60
    std::uint8_t power_save_mode;           // item 17, 0..14
    std::uint8_t power_save_ratio;          // item 17, shown as value x 5
    std::uint8_t audio_flag_e;              // item 17, flag
    std::uint16_t home_zone_a;              // item 17, zone number; 255 none
    std::uint16_t home_zone_b;              // item 17, zone number; 255 none
    std::uint8_t temperature_protection;    // item 17, flag
    std::uint8_t tx_power_high;             // item 20: watts for mobiles, else a list value
    std::uint8_t tx_power_low;              // item 20: same coding, at most tx_power_high
    std::uint8_t misc_choice_a;             // item 20
    std::uint8_t misc_flag_a;               // item 20, flag
    std::uint32_t id_a;                     // item 20, radio ID 1..16776415
    std::uint32_t id_b;                     // item 20, radio ID 1..16776415
    char data_ip_text[17];                  // memory only: dotted address (pages: iopIpAddressText)
    char data_mask_text[17];                // memory only: dotted mask (pages: iopSubnetMaskText)
    std::uint8_t data_value;                // memory only (pages: iopId)
    std::uint16_t data_port;                // memory only: UDP port (pages: iopUdpPort)
    std::uint8_t digital_choice_a;          // item 17, 0..3 (pages: optionChoice2)
    std::uint8_t audio_choice_e;            // item 20, 0..3
    std::uint8_t mic_choice_c;              // item 20, 0..2
    std::uint16_t misc_value_a;             // item 20, 0..3600
    std::uint8_t digital_switch_a;          // item 20, 0xA5 on / 0x5A off (pages: optionFlag3Marker)
    std::uint8_t digital_switch_b;          // item 20, 0xA5 on / 0x5A off (pages: killDecodeMarker)
    std::uint8_t shortcut_channel_change;   // item 20, flag
    std::uint8_t digital_minutes;           // item 20, 14..70 (pages: privateMessageRetryTimer)
    std::uint8_t misc_choice_b;             // item 20, 0..2
    std::uint16_t status_contact_a;         // item 20, digital contact entry number
    std::uint16_t status_msg_a;             // item 20, DMR status message number
    std::uint8_t misc_choice_c;             // item 20, 0..2
    std::uint16_t status_contact_b;         // item 20
    std::uint16_t status_msg_b;             // item 20
    std::uint8_t digital_choice_b;          // item 20, 0..1 (pages: vocoderSelect)
    std::uint32_t id_c;                     // item 20, radio ID 1..16776415 (pages: otarSourceId)
    std::uint16_t online_code;              // item 20
    std::uint16_t offline_code;             // item 20
    std::uint16_t destination_id;           // item 20, at most 1024
    std::uint16_t alert_value;              // item 20, 0..3600
    std::uint8_t misc_value_b;              // item 20, 0..15 (pages: killDecodeSourceIdNumber)
    std::uint8_t keyboard_dial;             // item 20, flag
    std::uint8_t misc_flag_c;               // memory only
    std::uint8_t misc_choice_d;             // item 20, 0..3
    std::uint8_t misc_choice_e;             // item 20, 0..3
    std::uint8_t password4_on;              // item 20, flag
    char16_t password4[9];                  // item 20, at most 8 characters
    std::uint8_t user_kind;                 // item 20: 16, 17 or 18
    std::uint8_t dispatcher;                // item 20, flag
    std::uint8_t emergency_period;          // item 20, minutes 5..120
    std::uint8_t pre_emergency_time;        // item 20, minutes 3..118
    std::uint32_t id_reported_up;           // item 20, radio ID 1..16776415
    std::uint8_t regional_flag;             // item 17, with the marker file "obrdata.txt" only
    std::uint8_t regional_value_a;          // item 17, with the marker file only
    std::uint8_t regional_value_b;
    std::uint16_t regional_value_c;
    std::uint16_t regional_value_d;
};
// Natural layout; the two dotted texts are 17 bytes each, room for any
// dotted IPv4 text and its end mark.
static_assert(sizeof(GENERAL_SETTINGS_DATA) == 2832, "general settings, natural layout");

// One pin of the accessory connector.
struct ACCESSORY_PIN_DATA
{
    std::uint8_t pin_function;      // combo index
    std::uint8_t pin_flag_b;        // 0/1
    std::uint8_t pin_flag_a;        // 0/1
};

// Accessory settings of the mobile radios.
struct ACCESSORY_DATA
{
    std::uint16_t accessory_value;
    std::uint8_t accessory_choice;
    ACCESSORY_PIN_DATA pins[7];     // pins 17, 19, 20, 21, 22, 24, 26
    std::uint8_t accessory_value_b;
    std::uint8_t accessory_value_c;
    std::uint8_t accessory_value_d;
    std::uint8_t accessory_choice_b;
    std::uint8_t duration_hours;    // a time shown as hours, minutes and seconds
    std::uint8_t duration_minutes;
    std::uint8_t duration_seconds;
    std::uint8_t accessory_reserved;  // untouched
};
static_assert(sizeof(ACCESSORY_DATA) == 32, "accessory block: 32 bytes");

// IP address, mask and gateway (first octet first), then 64 bytes no page
// edits. Stored byte for byte.
struct IP_CONFIG_DATA
{
    std::uint8_t ip_address[4];
    std::uint8_t ip_mask[4];
    std::uint8_t ip_gateway[4];
    std::uint8_t ip_reserved[64];
};
static_assert(sizeof(IP_CONFIG_DATA) == 76, "IP configuration: 76 bytes");

// One telemetry entry (48 bytes, the layout of the file).
struct TELEMETRY_ENTRY_DATA
{
    std::uint8_t telemetry_id;          // function code 24 + entry
    std::uint8_t telemetry_spare_a[3];  // 0xFF
    std::uint32_t telemetry_value_a;
    std::uint32_t telemetry_value_b;
    std::uint16_t telemetry_count_a;    // digital contact number
    std::uint16_t telemetry_count_b;    // channel number
    std::uint8_t telemetry_spare_b[32]; // 0xFF
};
static_assert(sizeof(TELEMETRY_ENTRY_DATA) == 48, "telemetry entry: 48 bytes");

// Five telemetry entries and the common mode value; stored byte for byte.
struct TELEMETRY_DATA
{
    TELEMETRY_ENTRY_DATA entries[5];
    std::uint32_t telemetry_mode;
};
static_assert(sizeof(TELEMETRY_DATA) == 244, "telemetry block: 244 bytes");

// Six embedded message texts of 9 UTF-16 units (memory only).
// Six texts of at most 8 characters: a code and a hidden field of digits,
// then four messages; Field(i) is text i in that order.
struct EMBEDDED_MSG_DATA
{
    char16_t code[9];
    char16_t hidden[9];
    char16_t messages[4][9];

    char16_t (&Field(int i))[9] { return i == 0 ? code : i == 1 ? hidden : messages[i - 2]; }
    const char16_t (&Field(int i) const)[9] { return i == 0 ? code : i == 1 ? hidden : messages[i - 2]; }
};
static_assert(sizeof(EMBEDDED_MSG_DATA) == 108, "embedded messages: six texts of 9 units");

// ---------------------------------------------------------------------------
// Digital lists

// Digital contact; slot k holds the contact whose entry number is k + 1. A
// free slot is 0xFF throughout.
struct DIGITAL_CONTACT_DATA
{
    char16_t name[17];              // up to 16 characters and an end mark
    std::uint8_t unused_34[2];      // 0xFF
    std::uint32_t call_id;          // DMR ID called; 16777215 = all call
    std::uint8_t call_type;         // 0 individual, 1 group, 2 all call, 3, 4, 5 special call
    std::uint8_t unused_41;         // 0xFF
    std::uint16_t entry_number;     // 1..512 (slot + 1) in use; above 512 (0xFFFF) free
};
static_assert(sizeof(DIGITAL_CONTACT_DATA) == 44, "digital contact, natural layout");

// DMR RX group list (list n is record n - 1). A free list is 0xFF throughout.
struct RX_GROUP_LIST_DATA
{
    std::uint8_t unusedFlag;        // 0 = in use
    std::uint8_t unused_1;          // 0xFF
    char16_t name[17];              // up to 16 characters and an end mark
    std::uint16_t members[128];     // digital contact entry numbers; only the first 16 are kept on file
    std::uint16_t memberCount;      // 0..16
    std::uint16_t listNumber;       // 1..32
};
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

// Radio key (one slot of the key table). A free slot is 0xFF throughout.
struct ENCRYPT_KEY_DATA
{
    std::uint8_t key_number;        // 1..128; 0xFF free
    std::uint8_t key_length;        // 0 = 40, 1 = 64, 2 = 128, 3 = 192, 4 = 256 bits
    char16_t key_name[17];          // up to 16 characters
    std::uint8_t key_value[32];     // the first length / 8 bytes used, the rest 0xFF
};
static_assert(sizeof(ENCRYPT_KEY_DATA) == 68, "radio key, natural layout");

// Radio key table: seven switches, one untouched byte, 128 keys, and the
// display index written as /23/6.
struct ENCRYPTION_KEY_TABLE_DATA
{
    std::uint8_t encryption_on;     // 0/1
    std::uint8_t allow_40;          // the key length in use: only one of the five is set
    std::uint8_t allow_64;
    std::uint8_t allow_128;
    std::uint8_t allow_192;
    std::uint8_t allow_256;
    std::uint8_t encryption_flag;   // 0/1
    std::uint8_t switches_reserved; // untouched
    ENCRYPT_KEY_DATA keys[128];
    std::uint8_t index[128];        // per slot: position 1..n in the page's list, 0xFF free
};
static_assert(sizeof(ENCRYPTION_KEY_TABLE_DATA) == 8 + 128 * 68 + 128, "radio key table");

// Repeater key (one slot of the repeater key table). raw gives the slot's
// bytes as a whole.
struct REPEATER_KEY_DATA
{
    union
    {
        struct
        {
            std::uint8_t id;       // key number 1..128; 0xFF for a free slot
            std::uint16_t len;     // key length in bits
            char16_t alias[17];    // key name, at most 16 characters
            char16_t key[65];      // key value, at most 64 hexadecimal digits
        };
        std::uint8_t raw[168];
    };
};
static_assert(sizeof(REPEATER_KEY_DATA) == 168, "repeater key, natural layout");

// Repeater key table: seven switch bytes, one untouched byte, 128 keys, then
// the key count and the selected length code. Not part of a radio file;
// edited by the repeater pages and moved to and from the repeater document.
struct REPEATER_KEY_TABLE_DATA
{
    union
    {
        std::uint8_t switches[8];
        struct
        {
            std::uint8_t encrypt_enabled;          // 0/1
            std::uint8_t m_RepeaterKeyLenFlags[5]; // 40, 64, 128, 192, 256 bits; one set
            std::uint8_t after_len_flags;          // 0 with the default keys
            std::uint8_t reserved;                 // untouched
        };
    };
    REPEATER_KEY_DATA keys[128];
    std::uint8_t m_RepeaterKeyCount;    // number of keys
    std::uint8_t m_RepeaterKeyLenCode;  // 0..4: index of the set length switch
};
static_assert(sizeof(REPEATER_KEY_TABLE_DATA) == 8 + 128 * 168 + 2, "repeater key table");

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

// Digital signalling settings (node /3/1). All flags are 0/1.
struct DIGITAL_SIGNAL_DATA
{
    std::uint32_t radioId;              // own DMR radio ID, or own PDT number
    char ipAddressText[16];             // dotted IPv4 text, NUL-terminated; carried through files
    std::uint8_t timeSetting1;          // shown x 60
    std::uint8_t timeSetting2;          // units of 500 ms
    std::uint8_t timeSetting3;          // units of 500 ms
    std::uint8_t optionFlag1;
    std::uint8_t optionFlag2;
    std::uint8_t optionFlag3;
    std::uint8_t optionFlag4;
    std::uint8_t optionFlag5;
    std::uint8_t ipOption;
    std::uint8_t optionChoice1;         // two-bit choice 0..3
    std::uint8_t iopEnabled;            // edited by the page; not stored in the file
    std::uint8_t timeSetting4;          // shown x 10
    std::uint8_t timeSetting5;          // units of 500 ms
    std::uint8_t unused_33[3];          // 0xFF
    std::uint32_t killDecodeSourceId;   // radio ID whose kill command is decoded
    std::uint8_t killDecodeEnabled;
    std::uint8_t gpsMode;               // 1..3 satellite modes, 4 GLONASS, 5 GPS & GLONASS
    std::uint8_t digitalProtocol;       // 0 DMR, 1 PDT
    std::uint8_t privateMessageRetryTimer;  // units of 60 ms, 14..70
};
static_assert(sizeof(DIGITAL_SIGNAL_DATA) == 44, "digital signalling, natural layout");

// Analog signalling settings of the MDC1200 family (node /3/2).
struct TWO_TONE_SIGNAL_DATA
{
    std::uint8_t optionFlags[9];        // 0/1
    std::uint8_t numberChoice;          // 0 none, or 1..127
    std::uint8_t setting1;              // 1..255
    std::uint8_t listChoice1;           // list positions from 0
    std::uint8_t listChoice2;
    std::uint8_t listChoice3;
};
static_assert(sizeof(TWO_TONE_SIGNAL_DATA) == 14, "2-tone signalling, natural layout");

// Analog signalling settings of the 5-tone family (node /3/3).
struct FIVE_TONE_SIGNAL_DATA
{
    std::uint8_t listChoice1;           // 0/1
    std::uint8_t listChoice2;           // list position
    std::uint8_t numberChoice;          // 0 none, or 1..32
    std::uint8_t scaledSetting1;        // units of 20 ms
    std::uint8_t setting1;
    std::uint8_t setting2;
    std::uint8_t setting3;
    std::uint8_t setting4;
    std::uint8_t setting5;
    std::uint8_t scaledSetting2;        // units of 20 ms
    std::uint8_t optionFlag;            // 0/1
    std::uint8_t listChoice3;           // 0/1
};
static_assert(sizeof(FIVE_TONE_SIGNAL_DATA) == 12, "5-tone signalling, natural layout");

// Signalling personality; slot n - 1 holds personality n. An empty record is
// 0xFF throughout.
struct PERSONALITY_DATA
{
    std::uint8_t pttMode;               // two-bit choice; 0 = PTT telegram off
    std::uint8_t pttModeOption;         // two-bit choice
    std::uint8_t pttTelegram;           // 5-tone telegram 1..128
    std::uint8_t pttSecondTelegram;     // 5-tone telegram, 0 none
    std::uint8_t keyFunction[6];        // entries 1..6: two-bit choice each
    std::uint8_t keyTelegram[6];        // entries 1..6: 5-tone telegram each
    std::uint8_t extraTelegram1;        // 5-tone telegram, 0 none
    std::uint8_t extraTelegram2;        // 5-tone telegram, 0 none
    std::uint8_t keyOption;             // 0/1
    std::uint8_t decodeSelect[16];      // 0/1 per decode entry 1..16
    std::uint8_t extraChoice;           // two-bit choice
    std::uint8_t extraFlag;             // 0/1
    std::uint8_t decodeKind;            // MDC1200 family: 0 2-tone decode, 1 DTMF decode
    std::uint8_t unusedFlag;            // 0 = in use
    std::uint8_t number;                // 1..64 (slot + 1)
};
static_assert(sizeof(PERSONALITY_DATA) == 40, "personality, natural layout");

// ---------------------------------------------------------------------------
// Emergency systems and man-down

// Digital, 5-tone and MDC1200 emergency system; slot n - 1 holds system n.
// A system not in use is 0xFF throughout. Fields without a comment are 0/1.
struct EMERGENCY_SYSTEM_DATA
{
    char16_t name[17];                  // at most 16 characters, zero-ended
    std::uint16_t revertChannel;        // channel number 1..1024, 0 none
    std::uint8_t alarmType;             // three-bit list choice
    std::uint8_t optionA;
    std::uint8_t alarmMode;             // two-bit list choice
    std::uint8_t choiceA;               // one bit on file
    std::uint8_t optionB;
    std::uint8_t countA;                // 1..15
    std::uint8_t countB;                // 1..15, 0xFF off
    std::uint8_t countC;                // 1..255
    std::uint8_t secondsA;              // 10..120
    std::uint8_t secondsB;              // 10..120
    std::uint16_t pttId;
    std::uint8_t optionC;
    std::uint8_t optionD;
    std::uint8_t optionE;
    std::uint8_t optionF;
    std::uint8_t optionG;
    std::uint8_t pttIdFlag;
    std::uint8_t optionH;               // always 1 in the 5-tone table
    std::uint8_t telegram;              // 5-tone table: telegram 1..128 sent
    std::uint8_t choiceB;               // 0..2
    std::uint8_t optionI;
    std::uint8_t optionJ;               // digital systems only; 0xFF elsewhere
    std::uint8_t number;                // 1..32 (slot + 1)
    std::uint8_t unusedFlag;            // 0 = in use
};
static_assert(sizeof(EMERGENCY_SYSTEM_DATA) == 62, "emergency system, natural layout");

// Analog emergency system (model ZN395Q): the fields of
// EMERGENCY_SYSTEM_DATA without optionJ; alarmMode is three bits and choiceB
// one bit on file, choiceA is not on file.
struct ANALOG_EMERGENCY_DATA
{
    char16_t name[17];
    std::uint16_t revertChannel;        // analog channel number, 0 none
    std::uint8_t alarmType;
    std::uint8_t optionA;
    std::uint8_t alarmMode;
    std::uint8_t choiceA;
    std::uint8_t optionB;
    std::uint8_t countA;
    std::uint8_t countB;
    std::uint8_t countC;                // 0 = none, else 1..255
    std::uint8_t secondsA;
    std::uint8_t secondsB;
    std::uint16_t pttId;
    std::uint8_t optionC;
    std::uint8_t optionD;
    std::uint8_t optionE;
    std::uint8_t optionF;
    std::uint8_t optionG;
    std::uint8_t pttIdFlag;
    std::uint8_t optionH;
    std::uint8_t telegram;
    std::uint8_t choiceB;
    std::uint8_t optionI;
    std::uint8_t number;                // 1..32 (slot + 1)
    std::uint8_t unusedFlag;            // 0 = in use
};
static_assert(sizeof(ANALOG_EMERGENCY_DATA) == 60, "analog emergency system, natural layout");

// Man-down, lone-worker and other-emergency settings.
struct MAN_DOWN_DATA
{
    std::uint8_t loneWorkerEnabled;         // 0/1 (other-emergency page)
    std::uint8_t loneWorkerFlag1;           // 0/1
    std::uint8_t loneWorkerFlag2;           // 0/1
    std::uint8_t loneWorkerResponseMinutes; // 1..255
    std::uint8_t loneWorkerReminderSeconds; // 1..255
    std::uint8_t loneWorkerTime3Seconds;    // 0..255
    std::uint8_t manDownTime1Seconds;       // 10..240
    std::uint8_t manDownTime2Seconds;       // 10..240
    std::uint8_t manDownTriggerValue;       // 10, 15 .. 60
    std::uint8_t manDownEnabled;            // 0/1
    std::uint8_t manDownStage2Time1Seconds; // 10..240, model ZN395Q
    std::uint8_t manDownStage2Time2Seconds; // 10..240, model ZN395Q
    std::uint8_t manDownStage2Enabled;      // 0/1, model ZN395Q
    std::uint8_t spare;                     // not used
};
static_assert(sizeof(MAN_DOWN_DATA) == 14, "man-down block: 13 settings and a spare byte");

// ---------------------------------------------------------------------------
// 2-tone sections

// 2-tone contact; slot k holds contact number k + 1. A free slot is 0xFF
// throughout.
struct TWO_TONE_CONTACT_DATA
{
    char16_t name[17];              // up to 16 characters and an end mark
    std::uint16_t toneFrequency1;   // first tone, 0.1 Hz
    std::uint16_t toneFrequency2;   // second tone, 0.1 Hz
    std::uint8_t toneMode;          // 0 both tones, 1 second tone not used
    std::uint8_t optionFlag;        // 0/1
    std::uint8_t systemNumber;      // 2-tone system 1..8
    std::uint8_t unused_41;         // 0xFF
    std::uint16_t contactNumber;    // 1..512 (slot + 1) in use; 0xFFFF free
};
static_assert(sizeof(TWO_TONE_CONTACT_DATA) == 44, "2-tone contact, natural layout");

// 2-tone system; record k holds system k + 1. A free record is 0xFF
// throughout.
struct TWO_TONE_SYSTEM_DATA
{
    char16_t name[17];              // up to 16 characters and an end mark
    std::uint8_t setting1;          // time, units of 100 ms
    std::uint8_t setting2;          // time, units of 100 ms
    std::uint8_t setting3;          // time, units of 100 ms
    std::uint8_t setting4;          // level, tenths
    std::uint8_t setting5;          // time, units of 100 ms
    std::uint8_t setting6;          // count
    std::uint8_t listChoice;        // two-bit choice
    std::uint8_t optionFlag1;       // 0/1
    std::uint8_t optionFlag2;       // 0/1; every save clears it
    std::uint8_t optionFlag3;       // 0/1
    std::uint8_t systemNumber;      // 1..8 (record + 1)
    std::uint8_t unusedFlag;        // 0 = in use
};
static_assert(sizeof(TWO_TONE_SYSTEM_DATA) == 46, "2-tone system, natural layout");

// 2-tone decode entry; record k holds entry k + 1. A free entry is 0xFF
// throughout.
struct TWO_TONE_DECODE_DATA
{
    std::uint16_t toneFrequency1;   // tone A, 0.1 Hz
    std::uint16_t toneFrequency2;   // tone B, 0.1 Hz
    std::uint8_t listChoice;        // two-bit choice (decode mode)
    std::uint8_t toneMode;          // 0/1 (format)
    std::uint8_t optionFlag1;       // 0/1 each
    std::uint8_t optionFlag2;
    std::uint8_t optionFlag3;
    std::uint8_t optionFlag4;
    std::uint8_t optionFlag5;
    std::uint8_t alertTone;         // user-defined alert tone 1..8, 0 none
    std::uint8_t scaledSetting;     // delay, units of 50 ms; 0 off
    std::uint8_t entryNumber;       // 1..16 (record + 1)
    std::uint8_t unusedFlag;        // 0 = in use
    std::uint8_t unused_15;         // 0xFF
};
static_assert(sizeof(TWO_TONE_DECODE_DATA) == 16, "2-tone decode entry, natural layout");
static_assert(offsetof(TWO_TONE_DECODE_DATA, alertTone) == 11, "the alert page clears byte 11");

// ---------------------------------------------------------------------------
// 5-tone sections

// 5-tone codes are narrow texts of signalling symbols ("0".."9", "A".."G",
// "R", "(T1)", "(T2)", "(A1)".."(A8)", "(S1)".."(S3)"), ended by 0; on file
// one byte per symbol (CToneCodes::ConvertSignalCode).

// Encode sequence; slot n - 1 holds sequence n. A free record is 0xFF
// throughout (any unusedFlag other than 0 marks it free).
struct FIVE_TONE_ENCODE_SEQ_DATA
{
    char digits[65];                // symbol text, at most 16 symbols (64 characters)
    char reservedText[20];          // dial digit text, sent when kind is 1
    std::uint8_t reservedLength;    // characters of reservedText
    std::uint8_t system;            // 5-tone system index 0..7 (system number - 1)
    std::uint8_t time1;             // units of 10 ms
    std::uint8_t time2;             // units of 10 ms, 0 off
    std::uint8_t kind;              // 0 symbol text, 1 dial text
    std::uint8_t unusedFlag;        // 0 = in use
};
static_assert(sizeof(FIVE_TONE_ENCODE_SEQ_DATA) == 91, "5-tone encode sequence, natural layout");

// Encode telegram (up to three sequences sent together); slot n - 1 holds
// telegram n. A free record is 0xFF throughout.
struct FIVE_TONE_TELEGRAM_DATA
{
    std::uint8_t sequence1;         // encode sequence 1..128
    std::uint8_t sequence2;         // encode sequence, 0 none
    std::uint8_t sequence3;         // encode sequence, 0 none
    std::uint8_t timeValue;         // gap, units of 10 ms
    std::uint8_t listChoice;        // two-bit choice
    std::uint8_t optionFlag;        // 0/1
    std::uint8_t extraChoice;       // list choice
    std::uint8_t dtmfSystem;        // DTMF system 1..8
    std::uint8_t unusedFlag;        // 0 = in use
};
static_assert(sizeof(FIVE_TONE_TELEGRAM_DATA) == 9, "5-tone telegram, natural layout");

// Decode definition; slot n - 1 holds definition n. A free record is 0xFF
// throughout.
struct FIVE_TONE_DECODE_DEF_DATA
{
    std::uint8_t listChoice1;       // list choice
    std::uint8_t codeCount;         // codes in use - 1, 0..2 (two bits on file)
    std::uint8_t option[9];         // 0/1 each
    std::uint8_t timeChoice;        // 0 off
    std::uint8_t autoAck1;          // auto-acknowledge entry 1..16, 0 none
    std::uint8_t autoAck2;          // auto-acknowledge entry 1..16, 0 none
    std::uint8_t numberChoice;      // 0 none, 1..32
    std::uint8_t listChoice2;       // list choice
    std::uint8_t system;            // 5-tone system index 0..7
    char code[3][65];               // three symbol texts, at most 16 symbols each
    std::uint8_t positionFlags[3][16];  // 0/1 per symbol position of each code
    std::uint8_t unusedFlag;        // 0 = in use
};
static_assert(sizeof(FIVE_TONE_DECODE_DEF_DATA) == 261, "5-tone decode definition, natural layout");

// Automatic acknowledgement; slot n - 1 holds entry n. A free record is 0xFF
// throughout.
struct FIVE_TONE_AUTO_ACK_DATA
{
    std::uint8_t telegram;          // telegram sent, 1..128
    std::uint8_t timeSetting;       // delay, units of 20 ms, 0 off
    std::uint8_t channel;           // analog channel number, 0 none
    std::uint8_t option1;           // 0/1
    std::uint8_t option2;           // 0/1
    std::uint8_t option3;           // 0/1
    std::uint8_t unusedFlag;        // 0 = in use
};
static_assert(sizeof(FIVE_TONE_AUTO_ACK_DATA) == 7, "5-tone acknowledgement, natural layout");

// 5-tone system; slot n - 1 holds system n. A free record is 0xFF throughout.
struct FIVE_TONE_SYSTEM_DATA
{
    std::uint8_t standard;          // list choice
    std::uint8_t repeatTone;        // tone symbol 0..15 (four bits on file)
    std::uint8_t groupTone;         // tone symbol 0..15 (four bits on file)
    std::uint8_t tone1TimesEnabled; // 0/1
    std::uint8_t tone2TimesEnabled; // 0/1; makes tone 2's times editable
    std::uint8_t reserved;          // 0xFF
    std::uint16_t tone1TimeMin;     // units of 10 ms
    std::uint16_t tone1TimeMax;     // units of 10 ms
    std::uint16_t tone1Frequency;   // Hz
    std::uint16_t tone1Length;      // units of 10 ms
    std::uint16_t tone2TimeMin;
    std::uint16_t tone2TimeMax;
    std::uint16_t tone2Frequency;
    std::uint16_t tone2Length;
    std::uint8_t number;            // 1..8 (slot + 1)
    std::uint8_t unusedFlag;        // 0 = in use
};
static_assert(sizeof(FIVE_TONE_SYSTEM_DATA) == 24, "5-tone system, natural layout");

// User-defined 5-tone system (two, both always present).
struct USER_FIVE_TONE_SYSTEM_DATA
{
    std::uint16_t timing1;          // units of 10 ms
    std::uint16_t timing2;          // units of 10 ms
    std::uint16_t timing3;          // units of 10 ms
    std::uint16_t toneFrequency[16];  // Hz, symbols 0..9 then A..F
};
static_assert(sizeof(USER_FIVE_TONE_SYSTEM_DATA) == 38, "user 5-tone system: 19 words");

// 5-tone contact; slot n - 1 holds contact n. A free record is 0xFF
// throughout.
struct FIVE_TONE_CONTACT_DATA
{
    char16_t name[17];              // at most 16 characters and an end mark
    char code[9];                   // call code, at most 8 single-character symbols
    std::uint8_t telegram;          // telegram number
    std::uint16_t number;           // 1..512 (slot + 1) while in use
};
static_assert(sizeof(FIVE_TONE_CONTACT_DATA) == 46, "5-tone contact, natural layout");

// 5-tone status message; slot n - 1 holds status n. A free record is 0xFF
// throughout.
struct FIVE_TONE_STATUS_DATA
{
    std::uint8_t unusedFlag;        // 0 = in use
    std::uint8_t reserved1;         // 0xFF
    char16_t name[17];              // at most 16 characters and an end mark
    char code[4];                   // status code, at most 3 single-character symbols
    std::uint8_t number;            // 1..64 (slot + 1)
    std::uint8_t reserved2;         // 0xFF
};
static_assert(sizeof(FIVE_TONE_STATUS_DATA) == 42, "5-tone status, natural layout");

// ---------------------------------------------------------------------------
// Phone systems

// Telephone interconnect system (model QV445); slot n - 1 holds system n. A
// free system is 0xFF throughout.
struct PHONE_SYSTEM_DATA
{
    std::uint16_t gatewayId;               // gateway identifier 1..1024
    char16_t visitCode[9];                 // dial string opening the call, at most 8 of "0123456789*#"
    char16_t breakCode[9];                 // dial string ending the call, same rules
    std::uint16_t initialDelayMs;          // 120..1200
    std::uint16_t transmissionDurationMs;  // 60..6000
    std::uint16_t transmissionIntervalMs;  // 60..6000
    std::uint16_t pauseTimeMs;             // 60..6000
    std::uint8_t systemNumber;             // n (slot + 1) while in use
    std::uint8_t slotState;                // 0 in use, anything else free
};
static_assert(sizeof(PHONE_SYSTEM_DATA) == 48, "phone system, natural layout");

// ---------------------------------------------------------------------------
// DTMF sections

// DTMF digit texts in memory are narrow, zero-ended texts of "0".."9", "*"
// and "#"; a length field beside each holds the number of digits stored.

// DTMF system; slot k holds system k + 1. A system not in use is 0xFF
// throughout.
struct DTMF_SYSTEM_DATA
{
    std::uint16_t value1;               // time 1, 30..2540 in steps of 10
    std::uint16_t value2;               // time 2, 30..2540 in steps of 10
    std::uint16_t value3;               // time 3, 100..1000 in steps of 50
    std::uint8_t choice1;               // two-bit list choice
    std::uint8_t choice2;               // two-bit list choice
    std::uint8_t choice3;               // three-bit list choice
    std::uint8_t value4;                // delay, units of 500 ms
    std::uint8_t flag1;                 // 0/1
    std::uint8_t flag2;                 // 0/1; cleared by every save
    std::uint8_t pttIdMode;             // 0 none, 1 code 1, 2 code 2, 3 both
    std::uint8_t flag3;                 // 0/1
    std::uint8_t pttIdCode1Length;      // digits of pttIdCode1, 0..8
    std::uint8_t pttIdCode2Length;      // digits of pttIdCode2, 0..8
    std::uint8_t digitChoice;           // 10..13 A..D, 0xA0 '*', 0xA1 '#', 0xFF none
    std::uint8_t reservedDigits[4];     // 0xFF
    std::uint8_t value5;                // count, 1..255
    std::uint8_t choice4;               // two-bit list choice
    std::uint8_t value6;                // time 4, units of 100 ms
    char pttIdCode1[17];                // at most 8 digits
    char pttIdCode2[17];                // at most 8 digits
    std::uint8_t number;                // 1..8 (slot + 1)
    std::uint8_t unusedFlag;            // 0 = in use
};
static_assert(sizeof(DTMF_SYSTEM_DATA) == 60, "DTMF system, natural layout");

// DTMF call list entry; slot k holds entry k + 1. An entry not in use is
// 0xFF throughout.
struct DTMF_CALL_DATA
{
    std::uint8_t systemNumber;          // DTMF system 1..8 (four bits on file)
    std::uint8_t flag1;                 // 0/1
    std::uint16_t channel;              // 0 none, else channel slot + 1
    char code[17];                      // at most 16 digits
    std::uint8_t codeLength;            // digits of code, 0..16
    char16_t name[17];                  // at most 16 characters, zero-ended
    std::uint16_t number;               // 1..512 (slot + 1)
    std::uint8_t unusedFlag;            // 0 = in use
    std::uint8_t reserved;              // 0xFF
};
static_assert(sizeof(DTMF_CALL_DATA) == 60, "DTMF call list entry, natural layout");

// DTMF decode entry; slot k holds entry k + 1. An entry not in use is 0xFF
// throughout.
struct DTMF_DECODE_DATA
{
    std::uint8_t codeLength;            // digits of code, 0..16
    char code[17];                      // at most 16 digits
    std::uint8_t choice1;               // decode mode, list choice
    std::uint8_t alertTone;             // user-defined alert tone 1..8, 0 none
    std::uint16_t callEntry;            // DTMF call list entry 1..512, 0 none
    std::uint8_t time1;                 // list choice (units of 50 ms, 0 none)
    std::uint8_t flag1;                 // 0/1
    std::uint8_t flag2;                 // 0/1
    std::uint8_t flag3;                 // 0/1
    std::uint8_t unusedFlag;            // 0 = in use
    std::uint8_t reserved;              // 0xFF
};
static_assert(sizeof(DTMF_DECODE_DATA) == 28, "DTMF decode entry, natural layout");

// ---------------------------------------------------------------------------
// MDC1200 sections

// MDC1200 status message; record k holds status k + 1. A free entry is 0xFF
// throughout.
struct MDC_STATUS_DATA
{
    char16_t text[17];              // up to 16 characters and an end mark
    std::uint8_t systemNumber;      // value (plain number)
    std::uint8_t optionA;           // 0/1
    std::uint8_t optionB;           // 0/1
    std::uint8_t number;            // 1..64
    std::uint8_t unusedFlag;        // 0 = in use
    std::uint8_t unused_39;         // 0xFF
};
static_assert(sizeof(MDC_STATUS_DATA) == 40, "MDC1200 status, natural layout");
static_assert(offsetof(MDC_STATUS_DATA, unusedFlag) == 38, "enable byte is the 39th");

// MDC1200 system; record k holds system k + 1. A free system is 0xFF
// throughout. Times are in units of 25 ms unless noted.
struct MDC_SYSTEM_DATA
{
    std::uint16_t primaryId;        // own ID, four hexadecimal digits
    std::uint16_t secondaryId;      // second ID, three hexadecimal digits
    std::uint8_t pttIdMode;         // two-bit choice
    std::uint8_t pttFlag;           // options 1 .. 6, 0/1 each
    std::uint8_t toneFlag;
    std::uint8_t idFlag;
    std::uint8_t pttFlag2;
    std::uint8_t identityFlag1;
    std::uint8_t identityFlag2;
    std::uint8_t choiceA;           // two-bit choice
    std::uint8_t choiceB;           // two-bit choice
    std::uint8_t optionFlag1;       // options 7 .. 14, 0/1 each
    std::uint8_t optionFlag2;
    std::uint8_t optionFlag3;
    std::uint8_t extraFlag1;
    std::uint8_t extraFlag2;
    std::uint8_t extraFlag3;
    std::uint8_t extraFlag4;
    std::uint8_t hiddenFlag1;
    std::uint8_t hiddenChoice;      // 0/1
    std::uint8_t delay1;
    std::uint8_t count1;
    std::uint8_t hiddenDelay;
    std::uint8_t delay2;
    std::uint8_t delay3;
    std::uint8_t durationTenths;    // 0.1 s
    std::uint8_t choiceC;           // two-bit choice
    std::uint8_t optionFlag4;       // 0/1
    std::uint8_t toneFrequencyMode; // 0/1
    std::uint8_t hiddenFlag2;       // 0/1
    std::uint8_t period1;           // units of 10
    std::uint8_t period2;           // units of 10
    std::uint8_t dosDelay;
    std::uint8_t dosCoastDuration;
    std::uint8_t rttDelay;          // 0 off
    std::uint8_t rttValue;          // 0 off
    std::uint8_t number;            // 1..8 (record + 1)
    std::uint8_t unusedFlag;        // 0 = in use
};
static_assert(sizeof(MDC_SYSTEM_DATA) == 40, "MDC1200 system, natural layout");

// MDC1200 short message; record k holds message k + 1. A free entry is 0xFF
// throughout.
struct MDC_SHORT_CALL_DATA
{
    char16_t text[17];              // up to 16 characters and an end mark
    std::uint8_t systemNumber;      // value 1 (plain number)
    std::uint8_t messageCode;       // value 2 (plain number)
    std::uint8_t optionA;           // 0/1
    std::uint8_t optionB;           // 0/1
    std::uint8_t number;            // 1..64
    std::uint8_t unusedFlag;        // 0 = in use
};
static_assert(sizeof(MDC_SHORT_CALL_DATA) == 40, "MDC1200 short call, natural layout");
static_assert(offsetof(MDC_SHORT_CALL_DATA, unusedFlag) == 39, "enable byte is the 40th");

// MDC1200 contact; slot k holds contact number k + 1. A free slot is 0xFF
// throughout.
struct MDC_CONTACT_DATA
{
    char16_t name[17];              // up to 16 characters and an end mark
    std::uint8_t systemNumber;      // MDC1200 system 1..8
    std::uint8_t optionA;           // 0/1
    std::uint8_t optionB;           // 0/1
    std::uint8_t callType;          // 0..3
    std::uint16_t callId;           // call ID; 0x1111 for call type 3
    std::uint16_t reservedWord;     // the ID a call of type 3 sends; 0xFFFF for the other types
    std::uint8_t code;              // two hexadecimal digits
    std::uint8_t digit;             // plain number
    std::uint16_t number;           // 1..512 (slot + 1) in use; 0xFFFF free
};
static_assert(sizeof(MDC_CONTACT_DATA) == 46, "MDC1200 contact, natural layout");

// ---------------------------------------------------------------------------
// Zones, scan lists, roam lists, leader priority call

// Scan list; list n is record n - 1. A free list is 0xFF throughout.
struct SCAN_LIST_DATA
{
    char16_t name[17];              // up to 16 characters and an end mark
    std::uint8_t priority_mode_1;   // 0 none, 1 the selected channel, 2 a member channel
    std::uint8_t priority_mode_2;
    std::uint8_t qt_option;         // QT/DQT option 0..3
    std::uint8_t second_option;     // 0..3
    std::uint8_t designated_mode;   // 1 = the designated channel is used
    std::uint16_t designated_channel;   // channel number, 0xFFFF unless the mode is 1
    std::uint16_t priority_channel_1;   // channel number when its mode is 2, else 0xFFFF
    std::uint16_t priority_channel_2;
    std::uint8_t first_time;        // seconds x 4
    std::uint8_t second_time;       // milliseconds / 25
    std::uint8_t third_time;        // seconds x 2
    std::uint8_t fourth_time;       // value / 25
    std::uint8_t option_flags[10];  // flags 1..10, 0/1
    std::uint16_t list_number;      // 1..256
    std::uint16_t member_count;     // 0..128 (at most 127 reach the file)
    std::uint16_t members[128];     // channel numbers 1..1024
    std::uint8_t in_use;            // 0 = in use
};
static_assert(sizeof(SCAN_LIST_DATA) == 322, "scan list, natural layout");

// Zone; zone n is record n - 1. A free zone is 0xFF throughout.
struct ZONE_DATA
{
    std::uint8_t in_use;            // 0 = in use
    char16_t name[17];              // up to 16 characters and an end mark
    std::uint16_t zone_number;      // 1..255 (record + 1)
    std::uint16_t member_count;     // 0..128
    // 1..1024 a channel number; 8193..9216 a trunking member, 8192 + the
    // slot number of a PDT contact. Places at or beyond the count mean nothing.
    std::uint16_t members[128];
};
static_assert(sizeof(ZONE_DATA) == 296, "zone, natural layout");

// Roam list; list n is record n - 1. A free list is 0xFF throughout.
struct ROAM_LIST_DATA
{
    std::uint8_t in_use;            // 0 = in use
    std::uint8_t level_a;           // signal level + 120
    std::uint8_t level_b;           // signal level + 80
    std::uint16_t value_c;
    char16_t name[17];              // up to 16 characters and an end mark
    std::uint16_t list_number;      // 1..255
    std::uint16_t member_count;     // 0..128
    std::uint16_t members[128];     // channel numbers 1..1024
};
static_assert(sizeof(ROAM_LIST_DATA) == 300, "roam list, natural layout");

// Leader priority call list of model QV435.
struct LEADER_PRIORITY_CALL_DATA
{
    std::uint32_t target;           // digital contact entry 1..512, 0 none (16 bits on file)
    std::uint8_t auto_reset_time;   // 0.5 s units
    std::uint8_t channel_count;     // 0..16
    std::uint16_t channels[16];     // channel numbers; places beyond the count 0xFFFF
};
static_assert(sizeof(LEADER_PRIORITY_CALL_DATA) == 40, "leader priority call, natural layout");

#include "model/RecordsTrunking.h"
