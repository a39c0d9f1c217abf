#pragma once
// The facts of the small settings' fields (model/FieldFacts.h), declared
// once beside their layouts (SectionSmallSettings.cpp): the embedded
// messages, the monitor channel choice, the accessory connector and the
// telemetry entries.
#include "common/TextIdsGeneral.h"
#include "common/TextIdsMenus.h"
#include "model/FieldFacts.h"
#include "model/MachineData.h"

namespace small_settings_fields {

inline constexpr char16_t kDigits[] = u"0123456789";

// The functions a connector pin takes, in the order of the pins' lists; each
// pin offers a part of them (Accessory::PinFunctionCodes). The codes 24..28
// are the telemetry functions (telemetry entry i carries code 24 + i).
inline constexpr FIELD_ENTRY kPinFunctions[] = {
    {0, TextId::AccFnNone},        {1, TextId::AccFn1},           {2, TextId::AccFn2},
    {8, TextId::AccFn8},           {9, TextId::AccFn9},           {10, TextId::AccFn10},
    {129, TextId::AccFn129},       {24, TextId::AccFnTelemetry1}, {25, TextId::AccFnTelemetry2},
    {26, TextId::AccFnTelemetry3}, {27, TextId::AccFnTelemetry4}, {28, TextId::AccFnTelemetry5}};

// The two choices of a telemetry entry.
inline constexpr FIELD_ENTRY kTelemetryChoicesA[] = {{0, TextId::TelemetryChoiceA0}, {1, TextId::TelemetryChoiceA1}};
inline constexpr FIELD_ENTRY kTelemetryChoicesB[] = {
    {0, TextId::TelemetryChoiceB0}, {1, TextId::TelemetryChoiceB1}, {2, TextId::TelemetryChoiceB2}};

} // namespace small_settings_fields

// ---- The embedded messages: a code and a hidden field of digits, four messages ----
DECLARE_FIELD(EMBEDDED_MSG_DATA, code, .length = 8, .characters = small_settings_fields::kDigits);
DECLARE_FIELD(EMBEDDED_MSG_DATA, hidden, .length = 8, .characters = small_settings_fields::kDigits);
DECLARE_FIELD(EMBEDDED_MSG_DATA, messages, .length = 8);

// ---- The monitor channel: its choice is the block's high byte (its low byte kept) ----
DECLARE_FIELD(CMachineData, m_MonitorChannel, .minimum = 0, .maximum = 2,
              .listTextId = TextId::MonitorChannelChoices);

// ---- The telemetry entries and their common value ----
// A choice past its list is read as the list's last entry (the page corrects
// it as it opens).
DECLARE_FIELD(TELEMETRY_ENTRY_DATA, telemetry_value_a, .minimum = 0, .maximum = 1, .initial = 0, .fallback = 1,
              .entries = small_settings_fields::kTelemetryChoicesA);
DECLARE_FIELD(TELEMETRY_ENTRY_DATA, telemetry_value_b, .minimum = 0, .maximum = 2, .initial = 0, .fallback = 2,
              .entries = small_settings_fields::kTelemetryChoicesB);
// A digital contact (entry number 1..512) and a channel (1..1024); 0 for
// none, which a number naming nothing is written back as.
DECLARE_FIELD(TELEMETRY_ENTRY_DATA, telemetry_count_a, .minimum = 0, .maximum = 512, .initial = 0);
DECLARE_FIELD(TELEMETRY_ENTRY_DATA, telemetry_count_b, .minimum = 0, .maximum = kChannelCapacity, .initial = 0);
DECLARE_FIELD(TELEMETRY_DATA, telemetry_mode, .minimum = 1, .maximum = 30, .initial = 1);

// ---- The accessory connector ----
DECLARE_FIELD(ACCESSORY_DATA, accessory_value, .minimum = 0, .maximum = 700, .initial = 100);
DECLARE_FIELD(ACCESSORY_PIN_DATA, pin_function, .initial = 0, .entries = small_settings_fields::kPinFunctions);
// The file keeps a pin's option in one bit.
DECLARE_FIELD(ACCESSORY_PIN_DATA, pin_flag_b, .minimum = 0, .maximum = 1, .initial = 0,
              .listTextId = TextId::AccPinOptionList);
DECLARE_FIELD(ACCESSORY_DATA, accessory_value_b, .minimum = 0, .maximum = 1, .initial = 0,
              .listTextId = TextId::AccAuxChoice1List);
// The count: 0 without limit (shown as the unlimited entry's text), else 1..32.
DECLARE_FIELD(ACCESSORY_DATA, accessory_value_c, .minimum = 0, .maximum = 32, .initial = 5);
DECLARE_FIELD(ACCESSORY_DATA, accessory_value_d, .minimum = 0, .maximum = 15, .initial = 7);
DECLARE_FIELD(ACCESSORY_DATA, accessory_choice_b, .minimum = 0, .maximum = 4, .initial = 3,
              .listTextId = TextId::AccAuxChoice2List);
// A duration's parts; the file keeps the whole as one 16-bit count of seconds.
DECLARE_FIELD(ACCESSORY_DATA, duration_hours, .minimum = 0, .maximum = 60, .initial = 0);
DECLARE_FIELD(ACCESSORY_DATA, duration_minutes, .minimum = 0, .maximum = 60, .initial = 0);
DECLARE_FIELD(ACCESSORY_DATA, duration_seconds, .minimum = 0, .maximum = 60, .initial = 0);
