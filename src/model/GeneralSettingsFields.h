#pragma once
// The facts of the general settings' fields (GENERAL_SETTINGS_DATA and its
// timed texts), declared once beside their layouts (SectionGeneralSettings.cpp):
// the values each takes, its default, the load's repair, the unit a page
// shows it in, a list's entries and a text's length (model/FieldFacts.h).
// The default setters and the loader's repairs read them, and so does every
// general settings page's row over the field.
#include "common/TextIdsGeneral.h"
#include "common/TextIdsShared.h"
#include "model/FieldFacts.h"
#include "model/Records.h"

namespace general_fields {

// The facts that follow the selection (GeneralSettingsFields.cpp).
FIELD_FACTS TxPowerHigh();  // watts on the mobile models, a list value on portables
FIELD_FACTS TxPowerLow();
FIELD_FACTS PowerOnText();   // 8 characters in the sub-types 18 and 20, else 16
FIELD_FACTS MicGain();       // portables: value - 42; mobile models: (value - 42) / 2 in half steps
FIELD_FACTS SpeakerChoice(); // the mobile models' four outputs; the two a portable's hidden list keeps

// The highest power a mobile model takes (whole watts).
int MobileMaxPower();

inline constexpr FIELD_ENTRY kTones[] = {{0, 0, "700Hz"}, {1, 0, "1000Hz"}, {2, 0, "1400Hz"}, {3, 0, "2100Hz"}};
inline constexpr FIELD_ENTRY kPeiChoices[] = {{0, TextId::MiscPei1}, {1, TextId::MiscPei2}};
inline constexpr FIELD_ENTRY kUserKinds[] = {{16, TextId::MiscUser1}, {17, TextId::MiscUser2}, {18, TextId::MiscUser3}};

// Lists of digits, each entry storing its number.
inline constexpr FIELD_ENTRY kDigits0To9[] = {{0, 0, "0"}, {1, 0, "1"}, {2, 0, "2"}, {3, 0, "3"}, {4, 0, "4"},
                                              {5, 0, "5"}, {6, 0, "6"}, {7, 0, "7"}, {8, 0, "8"}, {9, 0, "9"}};
inline constexpr std::span<const FIELD_ENTRY> kDigits1To9{kDigits0To9 + 1, 9};

inline constexpr FIELD_ENTRY kMainDisplay[] = {{0, TextId::ToneOff}, {1, TextId::GenLcdZoneNumber},
                                               {2, TextId::GenLcdZoneName}};
inline constexpr FIELD_ENTRY kSubDisplay[] = {{0, TextId::GenLcdChannelNumber}, {1, TextId::GenLcdChannelName},
                                              {2, TextId::GenLcdFrequency}};
inline constexpr FIELD_ENTRY kBacklightModes[] = {{1, TextId::GenLcdBacklightOn}, {2, TextId::GenLcdBacklightTimed}};
// The hidden display time: entry k ("5" .. "60") stores 5 x k.
inline constexpr FIELD_ENTRY kDisplayTimes[] = {{0, 0, "5"},   {5, 0, "10"},  {10, 0, "15"}, {15, 0, "20"},
                                                {20, 0, "25"}, {25, 0, "30"}, {30, 0, "35"}, {35, 0, "40"},
                                                {40, 0, "45"}, {45, 0, "50"}, {50, 0, "55"}, {55, 0, "60"}};
inline constexpr FIELD_ENTRY kHourFormats[] = {{0, TextId::GenTime12Hours}, {1, TextId::GenTime24Hours}};
inline constexpr FIELD_ENTRY kClockFormats[] = {{0, TextId::GenTimeYearFirst}, {1, TextId::GenTimeMonthFirst},
                                                {2, TextId::GenTimeDayFirst}};
inline constexpr FIELD_ENTRY kAlarmModes[] = {
    {0, TextId::GenTimeAlarmOnce},      {1, TextId::GenTimeAlarmDaily},     {2, TextId::GenTimeAlarmMonday},
    {3, TextId::GenTimeAlarmTuesday},   {4, TextId::GenTimeAlarmWednesday}, {5, TextId::GenTimeAlarmThursday},
    {6, TextId::GenTimeAlarmFriday},    {7, TextId::GenTimeAlarmSaturday},  {8, TextId::GenTimeAlarmSunday},
    {9, TextId::GenTimeAlarmWeekdays}};
inline constexpr FIELD_ENTRY kAlarmPeriods[] = {{0, TextId::GenTimeAlarmAm}, {1, TextId::GenTimeAlarmPm}};
inline constexpr FIELD_ENTRY kMicSources[] = {{0, TextId::GenAudioSpeakerInternal}, {1, TextId::GenMicSourceFront},
                                              {2, TextId::GenMicSourceRear}};
inline constexpr FIELD_ENTRY kPttChoices[] = {{0, TextId::GenMicPttNormal}, {1, TextId::GenMicPttEnhanced}};
inline constexpr FIELD_ENTRY kRecordings[] = {{1, TextId::GenAudioRecordingShort},
                                              {2, TextId::GenAudioRecordingMedium},
                                              {3, TextId::GenAudioRecordingLong}};
inline constexpr FIELD_ENTRY kZoneChannelModes[] = {{0, TextId::ToneOff}, {1, TextId::GenChanModeA},
                                                    {2, TextId::GenChanModeB}, {3, TextId::GenChanModeAB}};
inline constexpr char16_t kPasswordDigits[] = u"0123456789";

// The time zones in list order (not in code order): whole hours carry 0..24,
// the nine others 25..33.
inline constexpr FIELD_ENTRY kTimeZones[] = {
    {0, 0, "GMT-12:00"},  {1, 0, "GMT-11:00"},  {2, 0, "GMT-10:00"},  {3, 0, "GMT-09:00"},  {4, 0, "GMT-08:00"},
    {5, 0, "GMT-07:00"},  {6, 0, "GMT-06:00"},  {7, 0, "GMT-05:00"},  {25, 0, "GMT-04:30"}, {8, 0, "GMT-04:00"},
    {26, 0, "GMT-03:30"}, {9, 0, "GMT-03:00"},  {10, 0, "GMT-02:00"}, {11, 0, "GMT-01:00"}, {12, 0, "GMT+00:00"},
    {13, 0, "GMT+01:00"}, {14, 0, "GMT+02:00"}, {15, 0, "GMT+03:00"}, {27, 0, "GMT+03:30"}, {16, 0, "GMT+04:00"},
    {28, 0, "GMT+04:30"}, {17, 0, "GMT+05:00"}, {29, 0, "GMT+05:30"}, {30, 0, "GMT+05:45"}, {18, 0, "GMT+06:00"},
    {31, 0, "GMT+06:30"}, {19, 0, "GMT+07:00"}, {20, 0, "GMT+08:00"}, {21, 0, "GMT+09:00"}, {32, 0, "GMT+09:30"},
    {22, 0, "GMT+10:00"}, {23, 0, "GMT+11:00"}, {24, 0, "GMT+12:00"}, {33, 0, "GMT+13:00"}};
inline constexpr FIELD_ENTRY kReportFormats[] = {{0, 0, "ETSI LIP"}, {1, 0, "GGA"}, {2, 0, "GLL"}};
inline constexpr FIELD_ENTRY kReportTypes[] = {{0, TextId::GpsReportSingle}, {1, TextId::GpsReportContinuous}};
inline constexpr FIELD_ENTRY kPositioningModes[] = {{0, TextId::GpsModelGps}, {1, TextId::GpsModelBeidou}};

// The seconds lists of the display and key lock pages.
inline constexpr FIELD_ENTRY kSeconds[] = {{5, 0, "5"}, {10, 0, "10"}, {30, 0, "30"}, {60, 0, "60"}};
inline constexpr FIELD_ENTRY kVoxLevels[] = {{1, 0, "1"}, {2, 0, "2"}, {3, 0, "3"}, {4, 0, "4"}, {5, 0, "5"},
                                             {6, 0, "6"}, {7, 0, "7"}, {8, 0, "8"}, {9, 0, "9"}, {10, 0, "10"}};

// The radio IDs of item 20.
inline constexpr std::int64_t kHighestRadioId = 16776415;

} // namespace general_fields

// ---- Item 1: the display page ----
// Always written 0: the hidden list has no entries.
DECLARE_FIELD(GENERAL_SETTINGS_DATA, display_mode, .minimum = 0, .maximum = 0);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, display_option_a, .initial = 2, .entries = general_fields::kMainDisplay);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, display_option_b, .initial = 2, .entries = general_fields::kBacklightModes);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, display_option_c, .initial = 1, .entries = general_fields::kSubDisplay);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, display_option_d, .initial = 5, .entries = general_fields::kDigits1To9);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, backlight_time, .initial = 30, .entries = general_fields::kSeconds);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, display_option_e, .initial = 30, .entries = general_fields::kDisplayTimes);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, power_on_text, .now = &general_fields::PowerOnText);

// ---- Item 2: the time page and its alarms ----
DECLARE_FIELD(GENERAL_SETTINGS_DATA, time_choice_a, .entries = general_fields::kHourFormats);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, time_choice_b, .entries = general_fields::kClockFormats);
DECLARE_FIELD(TIMED_TEXT_DATA, day, .entries = general_fields::kAlarmModes);
// 0..11 while the clock shows 12 hours (the time page's rule).
DECLARE_FIELD(TIMED_TEXT_DATA, hour, .minimum = 0, .maximum = 23);
DECLARE_FIELD(TIMED_TEXT_DATA, minute, .minimum = 0, .maximum = 59);
DECLARE_FIELD(TIMED_TEXT_DATA, kind, .entries = general_fields::kAlarmPeriods);
DECLARE_FIELD(TIMED_TEXT_DATA, text, .length = 16);

// ---- Item 3 and item 20: the microphone page ----
DECLARE_FIELD(GENERAL_SETTINGS_DATA, mic_gain_1, .now = &general_fields::MicGain);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, mic_gain_2, .now = &general_fields::MicGain);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, mic_gain_3, .now = &general_fields::MicGain);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, mic_gain_4, .now = &general_fields::MicGain);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, mic_option_a, .entries = general_fields::kPttChoices);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, mic_option_b, .initial = 1, .entries = general_fields::kPttChoices);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, mic_choice_c, .minimum = 0, .maximum = 2, .entries = general_fields::kMicSources);

// ---- Items 4 and 20: the passwords page ----
DECLARE_FIELD(GENERAL_SETTINGS_DATA, password1, .length = 8, .characters = general_fields::kPasswordDigits);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, password2, .length = 8);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, password3, .length = 8);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, password4, .length = 8);

// ---- Items 5 and 6: the zone and channel page ----
DECLARE_FIELD(GENERAL_SETTINGS_DATA, chan_choice, .entries = general_fields::kZoneChannelModes);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, chan_value, .minimum = 0, .maximum = 255, .initial = 2);
// Zones by number (255: none) and channels by number (0xFFFF: none), from
// the lists of those in use.
DECLARE_FIELD(GENERAL_SETTINGS_DATA, zone_a, .minimum = 1, .maximum = 255, .initial = 255);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, zone_b, .minimum = 1, .maximum = 255, .initial = 255);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, zone_c, .minimum = 1, .maximum = 255, .initial = 255);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, channel_a, .minimum = 1, .maximum = 1024, .initial = 0xFFFF);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, channel_b, .minimum = 1, .maximum = 1024, .initial = 0xFFFF);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, channel_c, .minimum = 1, .maximum = 1024, .initial = 0xFFFF);

// ---- Items 10, 17 and 20: the audio page ----
// Shown as the value - 42.
DECLARE_FIELD(GENERAL_SETTINGS_DATA, audio_level_1, .minimum = 0, .maximum = 62, .offset = -42);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, audio_level_2, .minimum = 0, .maximum = 62, .offset = -42);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, audio_choice_a, .initial = 1, .entries = general_fields::kDigits0To9);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, audio_choice_b, .initial = 4, .entries = general_fields::kDigits1To9);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, audio_choice_c, .initial = 9, .entries = general_fields::kDigits0To9);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, audio_choice_d, .initial = 3, .entries = general_fields::kDigits0To9);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, audio_mode, .minimum = 1, .maximum = 3, .initial = 2,
              .entries = general_fields::kRecordings);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, audio_choice_e, .now = &general_fields::SpeakerChoice);
// Zones by number (255: none); a load reads a number above the zones as 1.
DECLARE_FIELD(GENERAL_SETTINGS_DATA, home_zone_a, .minimum = 1, .maximum = 248, .initial = 255, .fallback = 1);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, home_zone_b, .minimum = 1, .maximum = 248, .initial = 255, .fallback = 1);

// ---- Item 12: the VOX page ----
// A load reads a level 0 as 1 (the fallback).
DECLARE_FIELD(GENERAL_SETTINGS_DATA, vox_level, .minimum = 1, .maximum = 10, .initial = 5, .fallback = 1,
              .entries = general_fields::kVoxLevels);
// Tenths of a second.
DECLARE_FIELD(GENERAL_SETTINGS_DATA, vox_delay, .minimum = 1, .maximum = 255, .initial = 5, .decimals = 1);

// ---- Item 14: the GPS page ----
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_choice_a, .initial = 20, .entries = general_fields::kTimeZones);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_value_a, .minimum = 1, .maximum = 30, .initial = 1);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_id_a, .minimum = 0, .maximum = 2147483647, .initial = 123);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_id_b, .minimum = 0, .maximum = 2147483647, .initial = 123);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_choice_b, .entries = general_fields::kReportFormats);
// The timed report list: "off", then 128 durations.
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_choice_c, .minimum = 0, .maximum = 128);
// The distance trigger, shown x 100; 0 is off (shown as the off text).
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_interval, .minimum = 1, .maximum = 100, .scale = 100);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_value_b, .minimum = 1, .maximum = 10, .initial = 1);
// The report interval: entry k of its 1200 durations stores k + 1.
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_time_zone, .minimum = 1, .maximum = 1200, .initial = 1);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_choice_d, .entries = general_fields::kReportTypes);
// The minimum interval (127 durations) and the report delay (128).
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_choice_e, .minimum = 0, .maximum = 126, .initial = 35);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_choice_f, .minimum = 0, .maximum = 127);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_choice_g, .minimum = 0, .maximum = 1, .entries = general_fields::kPositioningModes);
// A load reads a value outside 1..120 as 2.
DECLARE_FIELD(GENERAL_SETTINGS_DATA, gps_value_c, .minimum = 1, .maximum = 120, .initial = 2);

// ---- Item 17: the key lock and power save pages ----
DECLARE_FIELD(GENERAL_SETTINGS_DATA, key_lock_time, .initial = 10, .entries = general_fields::kSeconds);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, power_save_mode, .minimum = 0, .maximum = 14,
              .listTextId = TextId::GenPowerSaveModeItems);
// Shown as the value x 5.
DECLARE_FIELD(GENERAL_SETTINGS_DATA, power_save_ratio, .minimum = 1, .maximum = 15, .initial = 2, .scale = 5);

// ---- Item 20: the miscellaneous page ----
DECLARE_FIELD(GENERAL_SETTINGS_DATA, tx_power_high, .now = &general_fields::TxPowerHigh);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, tx_power_low, .now = &general_fields::TxPowerLow);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, misc_choice_a, .minimum = 0, .maximum = 1, .entries = general_fields::kPeiChoices);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, misc_value_a, .minimum = 1, .maximum = 3600, .initial = 60);
// The no-service tone interval of the alert tone page: 0 or 5..3600 (its
// list); a load keeps 1..4 and reads a value above 3600 as 0.
DECLARE_FIELD(GENERAL_SETTINGS_DATA, alert_value, .minimum = 0, .maximum = 3600, .initial = 0);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, misc_choice_b, .minimum = 0, .maximum = 2, .listTextId = TextId::MiscSendList);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, misc_choice_c, .minimum = 0, .maximum = 2, .listTextId = TextId::MiscSendList);
// The designated contacts (digital contact entry numbers) and the status
// messages (DMR status message numbers) of the power-on and power-off
// messages: lists of the records in use.
DECLARE_FIELD(GENERAL_SETTINGS_DATA, status_contact_a, .minimum = 1, .maximum = 512, .initial = 2);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, status_contact_b, .minimum = 1, .maximum = 512, .initial = 2);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, status_msg_a, .minimum = 1, .maximum = 1024, .initial = 1);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, status_msg_b, .minimum = 1, .maximum = 1024, .initial = 1);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, online_code, .minimum = 1, .maximum = 65535, .initial = 1022);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, offline_code, .minimum = 1, .maximum = 65535, .initial = 1023);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, destination_id, .minimum = 1, .maximum = 1024, .initial = 999);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, misc_choice_d, .minimum = 0, .maximum = 3, .entries = general_fields::kTones);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, misc_choice_e, .minimum = 0, .maximum = 3, .entries = general_fields::kTones);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, user_kind, .minimum = 16, .maximum = 18, .initial = 16,
              .entries = general_fields::kUserKinds);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, emergency_period, .minimum = 5, .maximum = 120, .initial = 5);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, pre_emergency_time, .minimum = 3, .maximum = 118, .initial = 3);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, id_reported_up, .minimum = 1, .maximum = general_fields::kHighestRadioId,
              .initial = 1);

// ---- Item 20: the fields of other pages the loader repairs ----
DECLARE_FIELD(GENERAL_SETTINGS_DATA, digital_minutes, .minimum = 14, .maximum = 70, .initial = 37);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, digital_choice_b, .minimum = 0, .maximum = 1);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, id_c, .minimum = 1, .maximum = general_fields::kHighestRadioId, .initial = 1);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, misc_value_b, .minimum = 0, .maximum = 15, .initial = 15);
DECLARE_FIELD(GENERAL_SETTINGS_DATA, keyboard_dial, .minimum = 0, .maximum = 1);
