// General settings: the record m_GeneralSettings, its defaults for the
// selected model and node /2/1 with items 1 to 17 and 20. Items 19, 21 and 22
// have writers of their own (SectionSmallSettings.cpp); the defaults here set
// the IP settings and the extra block, and the reader reads item 22.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "common/BaseUtil.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"

using namespace section_bytes;

std::uint8_t g_bGpsOn = 0;

namespace {

using GS = GENERAL_SETTINGS_DATA;

constexpr std::uint16_t kGeneralNodeId = 1;
constexpr std::uint16_t kGeneralDeclaredChildren = 25;
constexpr std::uint32_t kHighestRadioId = general_fields::kHighestRadioId;
// The home zone "none".
constexpr std::uint16_t kNoHomeZone = 255;
// File layouts below this version have no GPS item.
constexpr int kGpsItemVersion = 163;
constexpr std::uint8_t kSwitchOn = 0xA5;
constexpr std::uint8_t kSwitchOff = 0x5A;

constexpr std::u16string_view kObrMarker = u"obrdata.txt";

bool IsHighPowerMobile() { return ModelCaps::Current().highPower; }
// Portables with the louder speaker and the lower microphone gains.
bool IsLoudPortable()
{
    return ModelCaps::Current().loudSpeaker;
}
bool HasObrMarker() { return CSettings::FileExists(AppFilePath(kObrMarker)); }

// ---- Texts ----

// Text fields in memory hold the text, an end mark and 0xFFFF units after it
// (SetNameField).

// A password: its characters, at most `units`, the rest of the area 0xFF.
template <std::size_t N>
void PutPassword(std::uint8_t* at, const char16_t (&field)[N], std::size_t units)
{
    const std::u16string text = CBaseUtil::WideFieldToString(field, static_cast<int>(sizeof field));
    for (std::size_t i = 0; i < text.size() && i < units; ++i)
        PutU16(at + 2 * i, text[i]);
}

// A text of at most `units` UTF-16 little-endian units up to the first
// 0x0000 or 0xFFFF unit, into the field with an end mark.
template <std::size_t N>
void TakeText(char16_t (&field)[N], const std::uint8_t* at, std::size_t units)
{
    static_assert(N >= 2);
    SetNameField(field, TextFromBytes(at, 2 * std::min(units, N - 1)));
}

// A password of at most 8 units up to the first 0x0000 or 0xFFFF unit, into
// its field followed by zero units: the form the password page writes.
void TakePassword(char16_t (&field)[9], const std::uint8_t* at)
{
    fixed_text::Write(field, TextFromBytes(at, 16), fixed_text::Pad::Zeros, 8);
}

// An empty password: nine zero units.
void ClearPassword(char16_t (&field)[9])
{
    std::fill(std::begin(field), std::end(field), char16_t{0});
}

// An alarm off: off, and mode, hour, minute and period 0, as the time page
// writes one.
void SwitchAlarmOff(TIMED_TEXT_DATA& t)
{
    t.enabled = 0;
    t.day = 0;
    t.hour = 0;
    t.minute = 0;
    t.kind = 0;
}

// ---- The digital switches of item 20 ----

// A switch byte held as 0xA5 (on) or 0x5A (off) and the option it goes with:
// any other byte follows the option; a valid byte sets the option.
void PairSwitch(std::uint8_t& switchByte, std::uint8_t& option)
{
    if (switchByte != kSwitchOn && switchByte != kSwitchOff)
        switchByte = option != 0 ? kSwitchOn : kSwitchOff;
    else if (switchByte == kSwitchOn && option == 0)
        option = 1;
    else if (switchByte == kSwitchOff && option != 0)
        option = 0;
}

// ---- Item layouts ----

RECORD_LAYOUT(kItem3Layout, GS, 8,
              RL_FLAG(0, 0, mic_option_a), RL_FLAG(0, 1, mic_option_b), RL_FLAG(0, 2, mic_flag_a),
              RL_FLAG(0, 3, mic_flag_b), RL_FILL_BITS(0, 4, 4, 0x0F),
              RL_NUM(1, 1, mic_gain_1), RL_NUM(2, 1, mic_gain_2), RL_NUM(3, 1, mic_gain_3), RL_NUM(4, 1, mic_gain_4),
              RL_FILL(5, 3, 0xFF));

RECORD_LAYOUT(kItem5Layout, GS, 10,
              RL_FLAG(0, 0, chan_flag), RL_BITS(0, 1, 2, chan_choice), RL_FILL_BITS(0, 3, 5, 0x1F),
              RL_NUM(1, 1, chan_value),
              RL_NUM(2, 1, zone_a), RL_FILL(3, 1, 0xFF), RL_NUM(4, 2, channel_a),
              RL_NUM(6, 1, zone_b), RL_FILL(7, 1, 0xFF), RL_NUM(8, 2, channel_b));

RECORD_LAYOUT(kItem6Layout, GS, 4,
              RL_NUM(0, 1, zone_c), RL_FILL(1, 1, 0xFF), RL_NUM(2, 2, channel_c));

RECORD_LAYOUT(kItem8Layout, GS, 4,
              RL_BITS(0, 0, 2, option_set_a), RL_BITS(0, 2, 2, option_set_b), RL_BITS(0, 4, 2, option_set_c),
              RL_FLAG(0, 6, option_flag_d), RL_FILL_BITS(0, 7, 1, 1),
              RL_FILL(1, 3, 0xFF));

RECORD_LAYOUT(kItem10Layout, GS, 8,
              RL_NUM(0, 1, audio_level_1), RL_NUM(1, 1, audio_level_2), RL_NUM(2, 1, audio_choice_b),
              RL_NUM(3, 1, audio_choice_c), RL_NUM(4, 1, audio_choice_a),
              RL_NOT_FLAG(5, 0, auto_audio_adjust), RL_FLAG(5, 1, voice_recognition), RL_NOT_FLAG(5, 2, environment),
              RL_FILL_BITS(5, 3, 5, 0x1F),
              RL_NUM(6, 1, audio_mode),
              RL_FILL(7, 1, 0xFF));

RECORD_LAYOUT(kItem11Layout, GS, 2,
              RL_NUM(0, 1, option_value_e), RL_FLAG(1, 0, option_flag_e), RL_FILL_BITS(1, 1, 7, 0x7F));

RECORD_LAYOUT(kItem12Layout, GS, 4,
              RL_FLAG(0, 0, vox_flag_1), RL_FLAG(0, 1, vox_flag_2), RL_FLAG(0, 2, vox_flag_3),
              RL_FLAG(0, 3, vox_flag_4), RL_FILL_BITS(0, 4, 4, 0x0F),
              RL_NUM(1, 1, vox_level), RL_NUM(2, 1, vox_delay), RL_FILL(3, 1, 0xFF));

RECORD_LAYOUT(kItem15Layout, GS, 8,
              RL_FLAG(0, 0, vibrate_flag_1), RL_FLAG(0, 1, vibrate_flag_2), RL_FLAG(0, 2, vibrate_flag_3),
              RL_FLAG(0, 3, vibrate_flag_4), RL_FLAG(0, 4, vibrate_flag_5), RL_FILL_BITS(0, 5, 3, 7),
              RL_FILL(1, 7, 0xFF));

RECORD_LAYOUT(kItem1Layout, GS, 40,
              RL_NUM(0, 1, display_mode),
              RL_BITS(1, 0, 2, display_option_a), RL_BITS(1, 2, 2, display_option_b), RL_BITS(1, 4, 4, display_option_c),
              RL_BITS(2, 0, 4, display_option_d), RL_SCALED_BITS(2, 4, 4, backlight_time, 5),
              RL_NUM(3, 1, display_option_e),
              RL_FLAG(4, 0, custom_power_on_screen), RL_FLAG(4, 1, bitmap_file_enable), RL_FLAG(4, 2, display_flag_c),
              RL_NOT_FLAG(4, 3, power_on_char), RL_FILL_BITS(4, 4, 4, 0x0F),
              RL_FILL(5, 3, 0xFF),
              RL_TEXT(8, 16, power_on_text));

// A timed text of item 2. Every alarm is written off (WriteGeneralSettings
// settles the record so) and read off.
RECORD_LAYOUT(kTimedTextLayout, TIMED_TEXT_DATA, 38,
              RL_FILL_BITS(0, 0, 1, 0), RL_FLAG(0, 1, repeat), RL_FILL_BITS(0, 2, 6, 0x3F),
              RL_NUM(1, 1, day),
              RL_NUM(2, 1, hour),
              RL_NUM(3, 1, minute),
              RL_NUM(4, 1, kind),
              RL_FILL(5, 1, 0xFF),
              RL_TEXT(6, 16, text));

RECORD_LAYOUT(kItem2Layout, GS, 154,
              RL_FLAG(0, 0, time_flag_a), RL_FLAG(0, 1, time_choice_a), RL_FLAG(0, 2, time_flag_b),
              RL_FLAG(0, 3, power_on_broadcast_time), RL_FILL_BITS(0, 4, 2, 3), RL_BITS(0, 6, 2, time_choice_b),
              RL_FILL(1, 1, 0xFF),
              RL_RECORDS(2, timed_texts, kTimedTextLayout, TIMED_TEXT_DATA, 38));

RECORD_LAYOUT(kDateTimeLayout, GENERAL_DATE_TIME_DATA, 5,
              RL_OFFSET(0, 1, year, 2000),
              RL_NUM(1, 1, month),
              RL_NUM(2, 1, day),
              RL_NUM(3, 1, hour),
              RL_NUM(4, 1, minute));

RECORD_LAYOUT(kItem7Layout, GS, 12,
              RL_FLAG(0, 0, period_flag_a), RL_FLAG(0, 1, period_flag_b), RL_FILL_BITS(0, 2, 6, 0x3F),
              RL_FILL(1, 1, 0xFF),
              RL_RECORDS(2, period_start, kDateTimeLayout, GENERAL_DATE_TIME_DATA, 5),
              RL_RECORDS(7, period_end, kDateTimeLayout, GENERAL_DATE_TIME_DATA, 5));

// Bytes 12 and 18 are always 0: WriteGeneralSettings settles gps_choice_b
// and gps_choice_d to 0 and a load reads them so.
RECORD_LAYOUT(kItem14Layout, GS, 32,
              RL_FLAG(0, 0, gps_on), RL_FILL_BITS(0, 1, 1, 1),
              RL_FLAG(0, 2, gps_flag_1), RL_FLAG(0, 3, gps_flag_2), RL_FLAG(0, 4, gps_flag_3),
              RL_FLAG(0, 5, gps_flag_4), RL_FLAG(0, 6, gps_flag_5), RL_FLAG(0, 7, gps_flag_6),
              RL_FLAG(1, 0, gps_flag_7), RL_FLAG(1, 1, gps_flag_8), RL_FLAG(1, 2, gps_save), RL_FILL_BITS(1, 3, 5, 0x1F),
              RL_NUM(2, 1, gps_choice_a),
              RL_NUM(3, 1, gps_value_a),
              RL_NUM(4, 4, gps_id_a),
              RL_NUM(8, 4, gps_id_b),
              RL_FILL(12, 1, 0),
              RL_NUM(13, 1, gps_choice_c),
              RL_NUM(14, 1, gps_interval),
              RL_NUM(15, 1, gps_value_b),
              RL_NUM(16, 2, gps_time_zone),
              RL_FILL(18, 1, 0),
              RL_NUM(19, 1, gps_choice_e),
              RL_FILL(20, 1, 0xFF),
              RL_NUM(21, 1, gps_choice_g),
              RL_NUM(22, 2, gps_value_c),
              RL_FILL(24, 8, 0xFF));

// Item 17; the regional fields are stored only with the marker file. The
// power save mode is stored + 1 (a stored 0 reads as 255, saved as 0 again).
#define ITEM17_ROWS                                                                                  \
    RL_NUM(0, 1, audio_choice_d), RL_NUM(1, 1, five_tone_value_a), RL_NUM(2, 1, five_tone_value_b), \
        RL_FLAG(3, 0, key_lock_auto), RL_BITS(3, 1, 6, key_lock_time),                               \
        RL_OFFSET_BITS(10, 0, 4, power_save_mode, -1), RL_BITS(10, 4, 4, power_save_ratio),          \
        RL_FLAG(11, 0, audio_flag_e), RL_FLAG(11, 1, temperature_protection),                        \
        RL_BITS(11, 2, 6, digital_choice_a), RL_NUM(12, 2, home_zone_a), RL_NUM(14, 2, home_zone_b)
RECORD_LAYOUT(kItem17Layout, GS, 16,
              ITEM17_ROWS, RL_FILL_BITS(3, 7, 1, 1), RL_FILL(4, 6, 0xFF));
RECORD_LAYOUT(kItem17RegionalLayout, GS, 16,
              ITEM17_ROWS, RL_FLAG(3, 7, regional_flag), RL_NUM(4, 1, regional_value_a),
              RL_NUM(5, 1, regional_value_b), RL_NUM(6, 2, regional_value_c), RL_NUM(8, 2, regional_value_d));
#undef ITEM17_ROWS

// Item 4: the three switches; each password is stored beside the layout
// (its characters only, the rest of its area 0xFF) while its switch is on.
RECORD_LAYOUT(kItem4Layout, GS, 52,
              RL_FLAG(0, 0, password1_on), RL_FLAG(0, 1, password2_on), RL_FLAG(0, 2, password3_on),
              RL_FILL_BITS(0, 3, 5, 0x1F),
              RL_FILL(1, 51, 0xFF));

// Item 20; password 4 (72-87) is stored beside the layout as in item 4.
RECORD_LAYOUT(kItem20Layout, GS, 256,
              RL_NUM(0, 1, tx_power_high),
              RL_NUM(1, 1, tx_power_low),
              RL_NUM(2, 1, misc_choice_a),
              RL_FLAG(3, 0, misc_flag_a), RL_FLAG(3, 1, shortcut_channel_change), RL_FILL_BITS(3, 2, 6, 0),
              RL_NUM(4, 4, id_a),
              RL_NUM(8, 4, id_b),
              RL_NUM(12, 1, audio_choice_e),
              RL_NUM(13, 1, mic_choice_c),
              RL_NUM(14, 1, digital_switch_a),
              RL_NUM(15, 1, digital_switch_b),
              RL_FILL(16, 33, 0xFF),
              RL_NUM(49, 2, misc_value_a),
              RL_NUM(51, 1, digital_minutes),
              RL_NUM(52, 1, misc_choice_b),
              RL_NUM(53, 1, misc_choice_c),
              RL_NUM(54, 2, status_contact_a),
              RL_NUM(56, 2, status_contact_b),
              RL_NUM(58, 2, status_msg_a),
              RL_NUM(60, 2, status_msg_b),
              RL_NUM(62, 1, digital_choice_b),
              RL_NUM(63, 1, keyboard_dial),
              RL_NUM(64, 4, id_c),
              RL_FILL(68, 1, 0),
              RL_NUM(69, 1, misc_choice_d),
              RL_NUM(70, 1, misc_choice_e),
              RL_NUM(71, 1, password4_on),
              RL_FILL(72, 16, 0xFF),
              RL_NUM(88, 1, user_kind),
              RL_NOT_FLAG(89, 0, dispatcher), RL_FILL_BITS(89, 1, 7, 0),
              RL_NUM(90, 1, emergency_period),
              RL_NUM(91, 1, pre_emergency_time),
              RL_FILL(92, 2, 0xFF),
              RL_NUM(94, 4, id_reported_up),
              RL_NUM(98, 2, online_code),
              RL_NUM(100, 2, offline_code),
              RL_NUM(102, 2, destination_id),
              RL_NUM(104, 2, alert_value),
              RL_NUM(106, 1, misc_value_b),
              RL_FILL(107, 149, 0xFF));

constexpr const record_layout::Layout* kLayouts[] = {
    &kItem1Layout,  &kTimedTextLayout, &kItem2Layout,  &kItem3Layout,  &kItem5Layout,
    &kItem6Layout,  &kDateTimeLayout,  &kItem7Layout,  &kItem8Layout,  &kItem10Layout,
    &kItem11Layout, &kItem12Layout,    &kItem14Layout, &kItem15Layout, &kItem17Layout,
    &kItem17RegionalLayout, &kItem4Layout, &kItem20Layout};

// ---- What a load repairs and what is stored beside the layouts ----

// Read as a save writes them (every alarm off), so the pages show what the
// file will hold.
void ReadAlarmsOff(CMachineData& m, const std::uint8_t*)
{
    for (TIMED_TEXT_DATA& t : m.m_GeneralSettings.timed_texts)
        t.enabled = 0;
}

void RepairMicGains(CMachineData& m, const std::uint8_t*)
{
    GS& g = m.m_GeneralSettings;
    const bool gain34Missing = g.mic_gain_3 == 0xFF || g.mic_gain_4 == 0xFF;
    if (IsMobileModel()) {
        // Not below the lowest level a mobile model shows.
        const auto lowest = static_cast<std::uint8_t>(FieldNow<&GS::mic_gain_1>().minimum);
        g.mic_gain_1 = std::max(g.mic_gain_1, lowest);
        g.mic_gain_2 = std::max(g.mic_gain_2, lowest);
        if (gain34Missing)
            g.mic_gain_3 = g.mic_gain_4 = 70;
    } else if (gain34Missing) {
        g.mic_gain_3 = g.mic_gain_4 = IsLoudPortable() ? 51 : 60;
    }
}

// Passwords 1 to 3 of item 4 at bytes 4, 20 and 36.
void PutPasswords(const GS& g, std::uint8_t* d)
{
    if (g.password1_on != 0)
        PutPassword(d + 4, g.password1, 8);
    if (g.password2_on != 0)
        PutPassword(d + 20, g.password2, 8);
    if (g.password3_on != 0)
        PutPassword(d + 36, g.password3, 8);
}

void TakePasswords(CMachineData& m, const std::uint8_t* d)
{
    GS& g = m.m_GeneralSettings;
    TakePassword(g.password1, d + 4);
    TakePassword(g.password2, d + 20);
    TakePassword(g.password3, d + 36);
}

void RepairAudioMode(CMachineData& m, const std::uint8_t*)
{
    KeepDeclared<&GS::audio_mode>(m.m_GeneralSettings);
}

void RepairVoxLevel(CMachineData& m, const std::uint8_t*)
{
    GS& g = m.m_GeneralSettings;
    if (g.vox_level == 0)
        g.vox_level = static_cast<std::uint8_t>(field_facts::FallbackOf(FieldFacts<&GS::vox_level>()));
}

void TakeGpsSettings(CMachineData& m, const std::uint8_t*)
{
    GS& g = m.m_GeneralSettings;
    g_bGpsOn = g.gps_on;
    // Read as a save writes them, so the pages show what the file will hold.
    g.gps_choice_b = 0;
    g.gps_choice_d = 0;
    KeepDeclared<&GS::gps_choice_g>(g);
    KeepDeclared<&GS::gps_value_c>(g);
}

// A home zone as read: a zone number, or "none" (255); other values above
// the zones become the field's fallback, zone 1.
template <auto Zone>
void RepairHomeZone(GS& g)
{
    const FIELD_FACTS f = FieldNow<Zone>();
    if (g.*Zone > f.maximum && g.*Zone != kNoHomeZone)
        g.*Zone = static_cast<std::uint16_t>(field_facts::FallbackOf(f));
}

void RepairMiscChoices(CMachineData& m, const std::uint8_t*)
{
    GS& g = m.m_GeneralSettings;
    if (g.digital_choice_a > 3)
        g.digital_choice_a = 0;
    RepairHomeZone<&GS::home_zone_a>(g);
    RepairHomeZone<&GS::home_zone_b>(g);
}

// Password 4 of item 20 at byte 72.
void PutPassword4(const GS& g, std::uint8_t* d)
{
    if (g.password4_on != 0)
        PutPassword(d + 72, g.password4, 8);
}

void TakeItem20(CMachineData& m, const std::uint8_t* d)
{
    GS& g = m.m_GeneralSettings;
    TakePassword(g.password4, d + 72);
    if (IsHighPowerMobile()) {
        g.tx_power_high = std::max<std::uint8_t>(g.tx_power_high, 1);
        g.tx_power_low = std::max<std::uint8_t>(g.tx_power_low, 1);
    }

    // Radio IDs out of range fall back to the radio's own ID (the digital
    // signalling record is read before the general settings), or to 1 when
    // that is out of range too: a fallback is always one a load keeps, so the
    // file saved reads back as saved.
    const std::uint32_t radioId = m.m_DigitalSignalling.radioId;
    const std::uint32_t ownId = radioId <= kHighestRadioId ? radioId : 1;
    if (g.id_a > kHighestRadioId)
        g.id_a = ownId;
    if (g.id_b > kHighestRadioId)
        g.id_b = ownId;

    KeepDeclared<&GS::audio_choice_e>(g);
    KeepDeclared<&GS::mic_choice_c>(g);
    PairSwitch(g.digital_switch_a, m.m_DigitalSignalling.optionFlag3);
    PairSwitch(g.digital_switch_b, m.m_DigitalSignalling.killDecodeEnabled);

    KeepDeclared<&GS::misc_value_a>(g);
    KeepDeclared<&GS::digital_minutes>(g);
    // The digital signalling record of a PDT-capable model does not store the
    // retry timer; the digital signalling page keeps its two copies equal, so
    // the record takes the copy the file holds (else a timer set on the page
    // came back as the value the configuration had before the load).
    if (CMachineData::IsPdtCapableModel())
        m.m_DigitalSignalling.privateMessageRetryTimer = g.digital_minutes;
    KeepDeclared<&GS::misc_choice_b>(g);
    KeepDeclared<&GS::misc_choice_c>(g);
    KeepDeclared<&GS::digital_choice_b>(g);
    KeepDeclared<&GS::keyboard_dial>(g);
    KeepDeclared<&GS::id_c>(g);
    KeepDeclared<&GS::misc_choice_d>(g);
    KeepDeclared<&GS::misc_choice_e>(g);
    KeepDeclared<&GS::user_kind>(g);
    KeepDeclared<&GS::emergency_period>(g);
    KeepDeclared<&GS::pre_emergency_time>(g);
    KeepDeclared<&GS::id_reported_up>(g);
    KeepDeclared<&GS::destination_id>(g);
    KeepDeclared<&GS::alert_value>(g);
    KeepDeclared<&GS::misc_value_b>(g);
}

// ---- The items in the order of writing and reading ----

// An item is its layout (its size and its codec), the default setter a file
// without the item runs, and only what the layout cannot say.
struct GENERAL_ITEM_DATA
{
    std::uint16_t id;
    const record_layout::Layout* layout;
    void (CMachineData::*defaults)();
    // The layout while the marker file "obrdata.txt" is present.
    const record_layout::Layout* withObrMarker = nullptr;
    // Bytes written after the layout's, over its fill.
    void (*putBeside)(const GS&, std::uint8_t*) = nullptr;
    // The load's repairs and the bytes it reads beside the layout.
    void (*afterRead)(CMachineData&, const std::uint8_t*) = nullptr;
    // Files of a lower format version have no such item (0: every file has it).
    int sinceVersion = 0;
};

// Items 1 to 17, written under /2/1 by WriteGeneralSettings; item 20 comes
// after the monitor channel item and is written on its own.
constexpr GENERAL_ITEM_DATA kItems[] = {
    {.id = 1, .layout = &kItem1Layout, .defaults = &CMachineData::SetDefaultDisplaySettings},
    {.id = 2, .layout = &kItem2Layout, .defaults = &CMachineData::SetDefaultTimeSettings,
     .afterRead = ReadAlarmsOff},
    {.id = 3, .layout = &kItem3Layout, .defaults = &CMachineData::SetDefaultMicSettings,
     .afterRead = RepairMicGains},
    {.id = 4, .layout = &kItem4Layout, .defaults = &CMachineData::SetDefaultPasswords,
     .putBeside = PutPasswords, .afterRead = TakePasswords},
    {.id = 5, .layout = &kItem5Layout, .defaults = &CMachineData::SetDefaultChannelChoices},
    {.id = 6, .layout = &kItem6Layout, .defaults = &CMachineData::SetDefaultThirdChoice},
    {.id = 7, .layout = &kItem7Layout, .defaults = &CMachineData::SetDefaultValidityPeriod},
    {.id = 8, .layout = &kItem8Layout, .defaults = &CMachineData::SetDefaultOptionSet},
    {.id = 10, .layout = &kItem10Layout, .defaults = &CMachineData::SetDefaultAudioSettings,
     .afterRead = RepairAudioMode},
    {.id = 11, .layout = &kItem11Layout, .defaults = &CMachineData::SetDefaultOptionPair},
    {.id = 12, .layout = &kItem12Layout, .defaults = &CMachineData::SetDefaultVoxSettings,
     .afterRead = RepairVoxLevel},
    {.id = 14, .layout = &kItem14Layout, .defaults = &CMachineData::SetDefaultGpsSettings,
     .afterRead = TakeGpsSettings, .sinceVersion = kGpsItemVersion},
    {.id = 15, .layout = &kItem15Layout, .defaults = &CMachineData::SetDefaultVibrateSettings},
    {.id = 17, .layout = &kItem17Layout, .defaults = &CMachineData::SetDefaultMiscSettings,
     .withObrMarker = &kItem17RegionalLayout, .afterRead = RepairMiscChoices},
};
constexpr GENERAL_ITEM_DATA kItem20 = {.id = 20, .layout = &kItem20Layout,
                                       .defaults = &CMachineData::SetDefaultMiscSettings,
                                       .putBeside = PutPassword4, .afterRead = TakeItem20};

constexpr std::size_t kLargestItem = kItem20Layout.fileSize;
static_assert(std::ranges::all_of(kItems, [](const GENERAL_ITEM_DATA& item) {
    return item.layout->fileSize <= kLargestItem &&
           (item.withObrMarker == nullptr || item.withObrMarker->fileSize == item.layout->fileSize);
}));

const record_layout::Layout& LayoutOf(const GENERAL_ITEM_DATA& item)
{
    return item.withObrMarker != nullptr && HasObrMarker() ? *item.withObrMarker : *item.layout;
}

bool WriteItem(CTreeFile* file, std::uint32_t parent, const GENERAL_ITEM_DATA& item, const GS& g)
{
    const record_layout::Layout& layout = LayoutOf(item);
    std::uint8_t data[kLargestItem];
    record_layout::Encode(layout, g, data);
    if (item.putBeside != nullptr)
        item.putBeside(g, data);
    return WriteDataNode(file, parent, item.id, data, layout.fileSize);
}

enum class ItemState { Taken, Missing, Short };

// Finds item /2/1/id and reads its layout's length. An item whose data was
// never written counts as missing.
ItemState ReadGeneralItem(CTreeFile* file, std::uint16_t id, std::uint8_t* data, std::size_t size)
{
    const std::string path = "/2/1/" + std::to_string(id);
    const std::uint32_t node = TreeFileFindNode(file, path);
    if (node == 0 || file == nullptr || node + std::uint64_t{kTreeNodeHeaderSize} > file->Size())
        return ItemState::Missing;
    const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(file->Bytes().data() + node);
    if ((header.flags & kTreeNodeDataValid) == 0)
        return ItemState::Missing;
    if (TreeFileReadNodeData(file, node, data, size) != static_cast<std::int64_t>(size))
        return ItemState::Short;
    return ItemState::Taken;
}

} // namespace

std::span<const record_layout::Layout* const> record_layout::GeneralSettingsLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Defaults

void CMachineData::SetDefaultGeneralSettings()
{
    // The items' setters (item 20 shares item 17's), then the rest of the
    // record.
    for (const GENERAL_ITEM_DATA& item : kItems)
        (this->*item.defaults)();
    SetDefaultReservedTables();
    SetDefaultReservedBlock();
    SetDefaultIpConfig();
    if (IsExtraSettingsModel())
        SetDefaultGeneralExtra();
}

void CMachineData::SetDefaultDisplaySettings()
{
    GS& g = m_GeneralSettings;
    SetDeclaredDefault<&GS::display_mode>(g);
    SetDeclaredDefault<&GS::display_option_a>(g);
    SetDeclaredDefault<&GS::display_option_b>(g);
    SetDeclaredDefault<&GS::display_option_c>(g);
    SetDeclaredDefault<&GS::display_option_d>(g);
    SetDeclaredDefault<&GS::backlight_time>(g);
    SetDeclaredDefault<&GS::display_option_e>(g);
    SetNameField(g.power_on_text,
                 g_byRadioSubType == 18 || g_byRadioSubType == 20 ? u"My Radio" : u"Welcome");
    g.custom_power_on_screen = 0;
    g.bitmap_file_enable = 0;
    g.display_flag_c = 1;
    g.power_on_char = 0;
}

void CMachineData::SetDefaultTimeSettings()
{
    GS& g = m_GeneralSettings;
    g.time_flag_a = 1;
    SetDeclaredDefault<&GS::time_choice_a>(g);
    g.time_flag_b = 0;
    SetDeclaredDefault<&GS::time_choice_b>(g);
    g.power_on_broadcast_time = 1;
    for (TIMED_TEXT_DATA& t : g.timed_texts) {
        SwitchAlarmOff(t);
        t.repeat = 0;
        SetNameField(t.text, u"");
    }
}

void CMachineData::SetDefaultMicSettings()
{
    GS& g = m_GeneralSettings;
    SetDeclaredDefault<&GS::mic_option_a>(g);
    SetDeclaredDefault<&GS::mic_option_b>(g);
    g.mic_flag_a = 0;
    g.mic_flag_b = 0;

    struct Gains { std::uint8_t g1, g2, g34; };
    Gains gains{47, 55, 60};
    if (IsMobileModel())
        gains = {60, 60, 70};
    else if (IsLoudPortable())
        gains = {37, 47, 32};
    else if (ModelCaps::Current().micGain1 != 0)
        gains.g1 = static_cast<std::uint8_t>(ModelCaps::Current().micGain1);
    g.mic_gain_1 = gains.g1;
    g.mic_gain_2 = gains.g2;
    g.mic_gain_3 = gains.g34;
    g.mic_gain_4 = gains.g34;
}

void CMachineData::SetDefaultPasswords()
{
    GS& g = m_GeneralSettings;
    g.password1_on = 0;
    g.password2_on = 0;
    g.password3_on = 0;
    ClearPassword(g.password1);
    ClearPassword(g.password2);
    ClearPassword(g.password3);
    g.password4_on = 0;
    ClearPassword(g.password4);
}

void CMachineData::SetDefaultChannelChoices()
{
    GS& g = m_GeneralSettings;
    g.chan_flag = 0;
    SetDeclaredDefault<&GS::chan_choice>(g);
    SetDeclaredDefault<&GS::chan_value>(g);
    SetDeclaredDefault<&GS::zone_a>(g);
    SetDeclaredDefault<&GS::channel_a>(g);
    SetDeclaredDefault<&GS::zone_b>(g);
    SetDeclaredDefault<&GS::channel_b>(g);
}

void CMachineData::SetDefaultThirdChoice()
{
    GS& g = m_GeneralSettings;
    SetDeclaredDefault<&GS::zone_c>(g);
    SetDeclaredDefault<&GS::channel_c>(g);
}

void CMachineData::SetDefaultValidityPeriod()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr
        || local.tm_year + 1900 < 0 || local.tm_year + 1900 > 0xFFFF) {
        SetValidityPeriodFrom(nullptr);
        return;
    }
    GENERAL_DATE_TIME_DATA start{};
    start.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    start.month = static_cast<std::uint8_t>(local.tm_mon + 1);
    start.day = static_cast<std::uint8_t>(local.tm_mday);
    start.hour = static_cast<std::uint8_t>(local.tm_hour);
    start.minute = static_cast<std::uint8_t>(local.tm_min);
    SetValidityPeriodFrom(&start);
}

void CMachineData::SetValidityPeriodFrom(const GENERAL_DATE_TIME_DATA* now)
{
    GS& g = m_GeneralSettings;
    g.period_flag_a = 0;
    g.period_flag_b = 0;
    if (now == nullptr) {
        for (GENERAL_DATE_TIME_DATA* t : {&g.period_start, &g.period_end}) {
            t->year = 0;
            t->month = 0;
            t->day = 0;
            t->hour = 255;
            t->minute = 255;
        }
        return;
    }
    g.period_start = *now;
    g.period_end = *now;
    if (now->month >= 12) {
        g.period_end.month = 1;
        g.period_end.year = static_cast<std::uint16_t>(now->year + 1);
    } else {
        g.period_end.month = static_cast<std::uint8_t>(now->month + 1);
    }
}

void CMachineData::SetDefaultOptionSet()
{
    GS& g = m_GeneralSettings;
    g.option_set_a = 1;
    g.option_set_b = 3;
    g.option_set_c = 1;
    g.option_flag_d = 0;
}

void CMachineData::SetDefaultAudioSettings()
{
    GS& g = m_GeneralSettings;
    SetDeclaredDefault<&GS::audio_choice_a>(g);
    SetDeclaredDefault<&GS::audio_choice_b>(g);
    SetDeclaredDefault<&GS::audio_choice_c>(g);
    g.auto_audio_adjust = 0;
    SetDeclaredDefault<&GS::audio_mode>(g);
    g.voice_recognition = 0;
    g.environment = 0;

    std::uint8_t level1 = 51;
    std::uint8_t level2 = 51;
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    if (IsHighPowerMobile())
        level1 = level2 = 58;
    else if (caps.audioLevel != 0)
        level1 = level2 = static_cast<std::uint8_t>(caps.audioLevel);
    else if (IsLoudPortable())
        level1 = level2 = 60;
    else if (caps.audioLevel2 != 0)
        level2 = static_cast<std::uint8_t>(caps.audioLevel2);
    g.audio_level_1 = level1;
    g.audio_level_2 = level2;
}

void CMachineData::SetDefaultOptionPair()
{
    m_GeneralSettings.option_value_e = 0;
    m_GeneralSettings.option_flag_e = 0;
}

void CMachineData::SetDefaultVoxSettings()
{
    GS& g = m_GeneralSettings;
    g.vox_flag_1 = 0;
    g.vox_flag_2 = 0;
    g.vox_flag_3 = 0;
    g.vox_flag_4 = 1;
    SetDeclaredDefault<&GS::vox_level>(g);
    SetDeclaredDefault<&GS::vox_delay>(g);
}

void CMachineData::SetDefaultReservedTables()
{
    GS& g = m_GeneralSettings;
    g.reserved_a = 0;
    g.reserved_b = 0;
    for (auto& entry : g.reserved_table_a)
        entry[0] = 0;
    for (auto& entry : g.reserved_table_b)
        entry[0] = 0;
    for (auto& entry : g.reserved_table_c)
        entry[0] = 0;
}

void CMachineData::SetDefaultGpsSettings()
{
    GS& g = m_GeneralSettings;
    g.gps_on = 0;
    g_bGpsOn = 0;
    for (std::uint8_t* flag : {&g.gps_flag_1, &g.gps_flag_2, &g.gps_flag_3, &g.gps_flag_4,
                               &g.gps_flag_5, &g.gps_flag_6, &g.gps_flag_7, &g.gps_flag_8})
        *flag = 0;
    SetDeclaredDefault<&GS::gps_choice_a>(g);
    SetDeclaredDefault<&GS::gps_value_a>(g);
    SetDeclaredDefault<&GS::gps_id_a>(g);
    SetDeclaredDefault<&GS::gps_id_b>(g);
    SetDeclaredDefault<&GS::gps_choice_b>(g);
    SetDeclaredDefault<&GS::gps_choice_c>(g);
    SetDeclaredDefault<&GS::gps_interval>(g);
    SetDeclaredDefault<&GS::gps_value_b>(g);
    SetDeclaredDefault<&GS::gps_time_zone>(g);
    SetDeclaredDefault<&GS::gps_choice_d>(g);
    SetDeclaredDefault<&GS::gps_choice_e>(g);
    SetDeclaredDefault<&GS::gps_choice_f>(g);
    SetDeclaredDefault<&GS::gps_choice_g>(g);
    g.gps_save = 0;
    SetDeclaredDefault<&GS::gps_value_c>(g);
}

void CMachineData::SetDefaultVibrateSettings()
{
    GS& g = m_GeneralSettings;
    for (std::uint8_t* flag : {&g.vibrate_flag_1, &g.vibrate_flag_2, &g.vibrate_flag_3,
                               &g.vibrate_flag_4, &g.vibrate_flag_5})
        *flag = 0;
}

void CMachineData::SetDefaultReservedBlock()
{
    std::uint8_t* block = m_GeneralSettings.reserved_block;
    const std::uint8_t bytes[9] = {0, 0, 0, 0, 0, 3, 60, 1, 1};
    std::memcpy(block, bytes, sizeof bytes);
    byte_order::PutU16(block + 9, 1000);
}

void CMachineData::SetDefaultMiscSettings()
{
    GS& g = m_GeneralSettings;
    // Item 17.
    SetDeclaredDefault<&GS::audio_choice_d>(g);
    g.five_tone_value_a = 10;
    g.five_tone_value_b = 10;
    g.key_lock_auto = 0;
    SetDeclaredDefault<&GS::key_lock_time>(g);
    SetDeclaredDefault<&GS::power_save_mode>(g);
    SetDeclaredDefault<&GS::power_save_ratio>(g);
    g.audio_flag_e = ModelCaps::Current().audioFlagE ? 1 : 0;
    SetDeclaredDefault<&GS::home_zone_a>(g);
    SetDeclaredDefault<&GS::home_zone_b>(g);
    g.temperature_protection = 1;
    g.digital_choice_a = 0;
    g.regional_flag = 0;
    g.regional_value_a = 1;
    g.regional_value_b = 5;
    g.regional_value_c = 15;
    g.regional_value_d = 10;

    // Item 20.
    SetDeclaredDefault<&GS::tx_power_high>(g);
    SetDeclaredDefault<&GS::tx_power_low>(g);
    SetDeclaredDefault<&GS::misc_choice_a>(g);
    g.misc_flag_a = 0;
    g.id_a = 1;
    g.id_b = 1;
    SetDeclaredDefault<&GS::audio_choice_e>(g);
    SetDeclaredDefault<&GS::mic_choice_c>(g);
    SetDeclaredDefault<&GS::misc_value_a>(g);
    g.digital_switch_a = kSwitchOff;
    g.digital_switch_b = kSwitchOff;
    g.shortcut_channel_change = 1;
    SetDeclaredDefault<&GS::digital_minutes>(g);
    SetDeclaredDefault<&GS::misc_choice_b>(g);
    SetDeclaredDefault<&GS::status_contact_a>(g);
    SetDeclaredDefault<&GS::status_msg_a>(g);
    SetDeclaredDefault<&GS::misc_choice_c>(g);
    SetDeclaredDefault<&GS::status_contact_b>(g);
    SetDeclaredDefault<&GS::status_msg_b>(g);
    SetDeclaredDefault<&GS::digital_choice_b>(g);
    SetDeclaredDefault<&GS::id_c>(g);
    SetDeclaredDefault<&GS::online_code>(g);
    SetDeclaredDefault<&GS::offline_code>(g);
    SetDeclaredDefault<&GS::destination_id>(g);
    SetDeclaredDefault<&GS::alert_value>(g);
    SetDeclaredDefault<&GS::misc_value_b>(g);
    SetDeclaredDefault<&GS::keyboard_dial>(g);
    SetDeclaredDefault<&GS::misc_choice_d>(g);
    SetDeclaredDefault<&GS::misc_choice_e>(g);
    g.password4_on = 0;
    ClearPassword(g.password4);
    SetDeclaredDefault<&GS::user_kind>(g);
    g.dispatcher = 0;
    SetDeclaredDefault<&GS::emergency_period>(g);
    SetDeclaredDefault<&GS::pre_emergency_time>(g);
    SetDeclaredDefault<&GS::id_reported_up>(g);

    // Memory-only values of the digital signalling page and one more.
    std::memset(g.data_ip_text, 0, sizeof g.data_ip_text);
    std::memset(g.data_mask_text, 0, sizeof g.data_mask_text);
    std::memcpy(g.data_ip_text, "192.168.10.1", 12);
    std::memcpy(g.data_mask_text, "255.255.255.0", 13);
    g.data_value = 192;
    g.data_port = 6064;
    g.misc_flag_c = 1;
}

// ---------------------------------------------------------------------------
// Writing

bool CMachineData::WriteGeneralSettings(std::uint32_t parent)
{
    GS& g = m_GeneralSettings;
    // What the items store is settled in the record first. Every alarm is
    // written off, and an alarm off holds what the time page writes for one
    // (mode, hour, minute and period 0, no name): a page looking at the file
    // saved finds nothing to clear.
    for (TIMED_TEXT_DATA& t : g.timed_texts) {
        SwitchAlarmOff(t);
        fixed_text::WriteChanged(t.text, u"", fixed_text::Pad::MarkThenFree, 16);
    }
    if (g.vox_level == 0)
        g.vox_level = static_cast<std::uint8_t>(field_facts::FallbackOf(FieldFacts<&GS::vox_level>()));
    g.gps_on = g_bGpsOn != 0 ? 1 : 0;
    g.gps_choice_b = 0;
    g.gps_choice_d = 0;

    const std::uint32_t node = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kGeneralNodeId, 0,
                                                  kGeneralDeclaredChildren);
    if (node == 0)
        return false;
    for (const GENERAL_ITEM_DATA& item : kItems)
        if (!WriteItem(m_pFile, node, item, g))
            return false;
    return true;
}

bool CMachineData::WriteGeneralSettingsItem20(std::uint32_t parent)
{
    GS& g = m_GeneralSettings;
    if (!IsMobileModel()) {
        g.tx_power_low = std::max<std::uint8_t>(g.tx_power_low, 3);
        g.tx_power_high = std::max<std::uint8_t>(g.tx_power_high, 3);
    } else if (IsHighPowerMobile()) {
        g.tx_power_high = std::max<std::uint8_t>(g.tx_power_high, 1);
        g.tx_power_low = std::max<std::uint8_t>(g.tx_power_low, 1);
    }
    return WriteItem(m_pFile, parent, kItem20, g);
}

// ---------------------------------------------------------------------------
// Reading

bool CMachineData::ReadGeneralSettings()
{
    std::uint8_t data[kLargestItem];

    auto readOne = [&](const GENERAL_ITEM_DATA& item) -> ItemState {
        const record_layout::Layout& layout = LayoutOf(item);
        const ItemState state = item.sinceVersion != 0 && g_nFileFormatVersion < item.sinceVersion
                                    ? ItemState::Missing
                                    : ReadGeneralItem(m_pFile, item.id, data, layout.fileSize);
        if (state == ItemState::Missing) {
            (this->*item.defaults)();
        } else if (state == ItemState::Taken) {
            record_layout::Decode(layout, data, m_GeneralSettings);
            if (item.afterRead != nullptr)
                item.afterRead(*this, data);
        }
        return state;
    };

    for (const GENERAL_ITEM_DATA& item : kItems) {
        const ItemState state = readOne(item);
        if (state == ItemState::Short)
            return false;
        if (state == ItemState::Missing)
            return true;
    }
    const ItemState state = readOne(kItem20);
    if (state == ItemState::Short)
        return false;
    if (state == ItemState::Missing || !IsExtraSettingsModel())
        return true;
    return ReadGeneralExtra();
}
