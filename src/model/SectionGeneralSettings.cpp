// General settings: the record m_GeneralSettings, its defaults for the
// selected model and node /2/1 with items 1 to 17 and 20. Items 19, 21 and 22
// have writers of their own (SectionSmallSettings.cpp); the defaults here set
// the IP settings and the extra block, and the reader reads item 22.
//
// Every item starts as 0xFF bytes, so bytes and bits an item does not name
// are 1; multi-byte numbers are little-endian; bit 0 is the least significant
// bit. A "text" is the first 16 UTF-16 units of its field as they stand; a
// "password" is the password's characters (at most 8 units), written only
// while its "on" flag is set.
//
// Item layouts (byte offsets):
//  1 (40): 0 display_mode; 1 bits 0-1 option a, 2-3 option b, 4-7 option c;
//          2 bits 0-3 option d, 4-7 backlight_time / 5; 3 option e;
//          4 bit 0 custom screen, 1 bitmap, 2 display_flag_c, 3 = !power_on_char;
//          8-39 power_on_text
//  2 (154): 0 bit 0 time_flag_a, 1 time_choice_a != 0, 2 time_flag_b,
//          3 power_on_broadcast_time, 6-7 time_choice_b; timed texts at 2, 40,
//          78, 116: +0 bit 0 enabled (0 for the first), bit 1 repeat; +1 day;
//          +2 hour; +3 minute; +4 kind; +6..+37 text
//  3 (8):  0 bits 0-3 option a, option b, flag a, flag b; 1-4 gains 1-4
//  4 (52): 0 bits 0-2 passwords 1-3 on; 4, 20, 36 passwords 1-3
//  5 (10): 0 bit 0 chan_flag, bits 1-2 chan_choice; 1 chan_value; 2 zone a;
//          4-5 channel a; 6 zone b; 8-9 channel b
//  6 (4):  0 zone c; 2-3 channel c
//  7 (12): 0 bits 0-1 period flags; 2-6 start (year - 2000, month, day,
//          hour, minute); 7-11 end
//  8 (4):  0 bits 0-1, 2-3, 4-5 option set a-c, bit 6 option_flag_d
// 10 (8):  0-1 audio levels; 2 choice b; 3 choice c; 4 choice a;
//          5 bit 0 = !auto_audio_adjust, 1 voice_recognition, 2 = !environment;
//          6 audio_mode
// 11 (2):  0 option_value_e; 1 bit 0 option_flag_e
// 12 (4):  0 bits 0-3 VOX flags; 1 vox_level; 2 vox_delay
// 14 (32): 0 bit 0 gps_on, bits 2-7 flags 1-6; 1 bits 0-2 flag 7, flag 8,
//          gps_save; 2 choice a; 3 value a; 4-7 id a; 8-11 id b; 12 0;
//          13 choice c; 14 interval; 15 value b; 16-17 time zone; 18 0;
//          19 choice e; 21 choice g; 22-23 value c
// 15 (8):  0 bits 0-4 vibrate flags
// 17 (16): 0 audio_choice_d; 1-2 5-tone values; 3 bit 0 key_lock_auto,
//          bits 1-6 key_lock_time, bit 7 regional flag; 4-9 regional values
//          (with the marker "obrdata.txt" only); 10 bits 0-3 power save
//          mode + 1, 4-7 ratio; 11 bit 0 audio_flag_e, 1 temperature
//          protection, 2-7 digital_choice_a; 12-13, 14-15 home zones
// 20 (256): 0-1 transmit powers; 2 misc_choice_a; 3 bit 0 misc_flag_a,
//          1 shortcut_channel_change, 2-7 0; 4-7 id a; 8-11 id b;
//          12 audio_choice_e; 13 mic_choice_c; 14-15 digital switches;
//          49-50 misc_value_a; 51 digital_minutes; 52-53 misc choices b, c;
//          54-61 status contacts a, b and messages a, b; 62 digital_choice_b;
//          63 keyboard_dial; 64-67 id c; 68 0; 69-70 misc choices d, e;
//          71 password4_on; 72-87 password 4; 88 user_kind;
//          89 bit 0 = !dispatcher, 1-7 0; 90 emergency period;
//          91 pre-emergency time; 94-97 id_reported_up; 98-105 online,
//          offline, destination, alert_value; 106 misc_value_b
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/SectionFileBytes.h"

using namespace section_bytes;

std::uint8_t g_bGpsOn = 0;

namespace {

using GS = GENERAL_SETTINGS_DATA;

constexpr std::uint16_t kGeneralNodeId = 1;
constexpr std::uint16_t kGeneralDeclaredChildren = 25;
constexpr std::uint32_t kHighestRadioId = 16776415;
// Home zone numbers above this are not zones; 255 is "none".
constexpr std::uint16_t kHighestHomeZone = 248;
constexpr std::uint16_t kNoHomeZone = 255;
// File layouts below this version have no GPS item.
constexpr int kGpsItemVersion = 163;
constexpr std::uint8_t kSwitchOn = 0xA5;
constexpr std::uint8_t kSwitchOff = 0x5A;

constexpr std::u16string_view kObrMarker = u"obrdata.txt";
constexpr std::u16string_view kMobile50wMarker = u"mobile50w.txt";

bool IsModel(std::u16string_view name) { return IsSelectedModel(name); }
bool IsHighPowerMobile() { return ModelCaps::Current().highPower; }
// Portables with the louder speaker and the lower microphone gains.
bool IsLoudPortable()
{
    return ModelCaps::Current().loudSpeaker;
}
bool HasObrMarker() { return CSettings::FileExists(AppFilePath(kObrMarker)); }

// ---- Bytes and bits ----

void PutBit(std::uint8_t& byte, int bit, bool on) { CBaseUtil::SetBit(&byte, bit, on); }
void PutBits(std::uint8_t& byte, int first, int count, unsigned value)
{
    CBaseUtil::SetBits(&byte, first, count, value);
}
std::uint8_t Bit(std::uint8_t byte, int bit) { return static_cast<std::uint8_t>(CBaseUtil::GetBit(byte, bit)); }
std::uint8_t Bits(std::uint8_t byte, int first, int count)
{
    return static_cast<std::uint8_t>(CBaseUtil::GetBits(&byte, first, count));
}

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

// ---- Item packing (memory to file) ----

void PackItem1(const GS& g, std::uint8_t* d)
{
    d[0] = g.display_mode;
    d[1] = 0;
    PutBits(d[1], 0, 2, g.display_option_a);
    PutBits(d[1], 2, 2, g.display_option_b);
    PutBits(d[1], 4, 4, g.display_option_c);
    d[2] = 0;
    PutBits(d[2], 0, 4, g.display_option_d);
    PutBits(d[2], 4, 4, g.backlight_time / 5u);
    d[3] = g.display_option_e;
    PutBit(d[4], 0, g.custom_power_on_screen != 0);
    PutBit(d[4], 1, g.bitmap_file_enable != 0);
    PutBit(d[4], 2, g.display_flag_c != 0);
    PutBit(d[4], 3, g.power_on_char == 0);
    FieldUnitsToBytes(d + 8, g.power_on_text, 16);
}

void PackItem2(const GS& g, std::uint8_t* d)
{
    PutBit(d[0], 0, g.time_flag_a != 0);
    PutBit(d[0], 1, g.time_choice_a != 0);
    PutBit(d[0], 2, g.time_flag_b != 0);
    PutBit(d[0], 3, g.power_on_broadcast_time != 0);
    PutBits(d[0], 6, 2, g.time_choice_b);
    for (int i = 0; i < 4; ++i) {
        const TIMED_TEXT_DATA& t = g.timed_texts[i];
        std::uint8_t* e = d + 2 + 38 * i;
        PutBit(e[0], 0, i != 0 && t.enabled != 0);
        PutBit(e[0], 1, t.repeat != 0);
        e[1] = t.day;
        e[2] = t.hour;
        e[3] = t.minute;
        e[4] = t.kind;
        FieldUnitsToBytes(e + 6, t.text, 16);
    }
}

void PackItem3(const GS& g, std::uint8_t* d)
{
    PutBit(d[0], 0, g.mic_option_a != 0);
    PutBit(d[0], 1, g.mic_option_b != 0);
    PutBit(d[0], 2, g.mic_flag_a != 0);
    PutBit(d[0], 3, g.mic_flag_b != 0);
    d[1] = g.mic_gain_1;
    d[2] = g.mic_gain_2;
    d[3] = g.mic_gain_3;
    d[4] = g.mic_gain_4;
}

void PackItem4(const GS& g, std::uint8_t* d)
{
    PutBit(d[0], 0, g.password1_on != 0);
    PutBit(d[0], 1, g.password2_on != 0);
    PutBit(d[0], 2, g.password3_on != 0);
    if (g.password1_on != 0)
        PutPassword(d + 4, g.password1, 8);
    if (g.password2_on != 0)
        PutPassword(d + 20, g.password2, 8);
    if (g.password3_on != 0)
        PutPassword(d + 36, g.password3, 8);
}

void PackItem5(const GS& g, std::uint8_t* d)
{
    PutBit(d[0], 0, g.chan_flag != 0);
    PutBits(d[0], 1, 2, g.chan_choice);
    d[1] = g.chan_value;
    d[2] = g.zone_a;
    PutU16(d + 4, g.channel_a);
    d[6] = g.zone_b;
    PutU16(d + 8, g.channel_b);
}

void PackItem6(const GS& g, std::uint8_t* d)
{
    d[0] = g.zone_c;
    PutU16(d + 2, g.channel_c);
}

void PackDateTime(const GENERAL_DATE_TIME_DATA& t, std::uint8_t* d)
{
    d[0] = static_cast<std::uint8_t>(t.year - 2000);
    d[1] = t.month;
    d[2] = t.day;
    d[3] = t.hour;
    d[4] = t.minute;
}

void PackItem7(const GS& g, std::uint8_t* d)
{
    PutBit(d[0], 0, g.period_flag_a != 0);
    PutBit(d[0], 1, g.period_flag_b != 0);
    PackDateTime(g.period_start, d + 2);
    PackDateTime(g.period_end, d + 7);
}

void PackItem8(const GS& g, std::uint8_t* d)
{
    PutBits(d[0], 0, 2, g.option_set_a);
    PutBits(d[0], 2, 2, g.option_set_b);
    PutBits(d[0], 4, 2, g.option_set_c);
    PutBit(d[0], 6, g.option_flag_d != 0);
}

void PackItem10(const GS& g, std::uint8_t* d)
{
    d[0] = g.audio_level_1;
    d[1] = g.audio_level_2;
    d[2] = g.audio_choice_b;
    d[3] = g.audio_choice_c;
    d[4] = g.audio_choice_a;
    PutBit(d[5], 0, g.auto_audio_adjust == 0);
    PutBit(d[5], 1, g.voice_recognition != 0);
    PutBit(d[5], 2, g.environment == 0);
    d[6] = g.audio_mode;
}

void PackItem11(const GS& g, std::uint8_t* d)
{
    d[0] = g.option_value_e;
    PutBit(d[1], 0, g.option_flag_e != 0);
}

void PackItem12(const GS& g, std::uint8_t* d)
{
    PutBit(d[0], 0, g.vox_flag_1 != 0);
    PutBit(d[0], 1, g.vox_flag_2 != 0);
    PutBit(d[0], 2, g.vox_flag_3 != 0);
    PutBit(d[0], 3, g.vox_flag_4 != 0);
    d[1] = g.vox_level;
    d[2] = g.vox_delay;
}

void PackItem14(const GS& g, std::uint8_t* d)
{
    PutBit(d[0], 0, g.gps_on != 0);
    const std::uint8_t flags[6] = {g.gps_flag_1, g.gps_flag_2, g.gps_flag_3,
                                   g.gps_flag_4, g.gps_flag_5, g.gps_flag_6};
    for (int i = 0; i < 6; ++i)
        PutBit(d[0], 2 + i, flags[i] != 0);
    PutBit(d[1], 0, g.gps_flag_7 != 0);
    PutBit(d[1], 1, g.gps_flag_8 != 0);
    PutBit(d[1], 2, g.gps_save != 0);
    d[2] = g.gps_choice_a;
    d[3] = g.gps_value_a;
    PutU32(d + 4, g.gps_id_a);
    PutU32(d + 8, g.gps_id_b);
    d[12] = 0;
    d[13] = g.gps_choice_c;
    d[14] = g.gps_interval;
    d[15] = g.gps_value_b;
    PutU16(d + 16, g.gps_time_zone);
    d[18] = 0;
    d[19] = g.gps_choice_e;
    d[21] = g.gps_choice_g;
    PutU16(d + 22, g.gps_value_c);
}

void PackItem15(const GS& g, std::uint8_t* d)
{
    const std::uint8_t flags[5] = {g.vibrate_flag_1, g.vibrate_flag_2, g.vibrate_flag_3,
                                   g.vibrate_flag_4, g.vibrate_flag_5};
    for (int i = 0; i < 5; ++i)
        PutBit(d[0], i, flags[i] != 0);
}

void PackItem17(const GS& g, std::uint8_t* d)
{
    d[0] = g.audio_choice_d;
    d[1] = g.five_tone_value_a;
    d[2] = g.five_tone_value_b;
    PutBit(d[3], 0, g.key_lock_auto != 0);
    PutBits(d[3], 1, 6, g.key_lock_time);
    if (HasObrMarker()) {
        PutBit(d[3], 7, g.regional_flag != 0);
        d[4] = g.regional_value_a;
        d[5] = g.regional_value_b;
        PutU16(d + 6, g.regional_value_c);
        PutU16(d + 8, g.regional_value_d);
    }
    d[10] = 0;
    PutBits(d[10], 0, 4, g.power_save_mode + 1u);
    PutBits(d[10], 4, 4, g.power_save_ratio);
    d[11] = 0;
    PutBit(d[11], 0, g.audio_flag_e != 0);
    PutBit(d[11], 1, g.temperature_protection != 0);
    PutBits(d[11], 2, 6, g.digital_choice_a);
    PutU16(d + 12, g.home_zone_a);
    PutU16(d + 14, g.home_zone_b);
}

void PackItem20(const GS& g, std::uint8_t* d)
{
    d[0] = g.tx_power_high;
    d[1] = g.tx_power_low;
    d[2] = g.misc_choice_a;
    d[3] = 0;
    PutBit(d[3], 0, g.misc_flag_a != 0);
    PutBit(d[3], 1, g.shortcut_channel_change != 0);
    PutU32(d + 4, g.id_a);
    PutU32(d + 8, g.id_b);
    d[12] = g.audio_choice_e;
    d[13] = g.mic_choice_c;
    d[14] = g.digital_switch_a;
    d[15] = g.digital_switch_b;
    PutU16(d + 49, g.misc_value_a);
    d[51] = g.digital_minutes;
    d[52] = g.misc_choice_b;
    d[53] = g.misc_choice_c;
    PutU16(d + 54, g.status_contact_a);
    PutU16(d + 56, g.status_contact_b);
    PutU16(d + 58, g.status_msg_a);
    PutU16(d + 60, g.status_msg_b);
    d[62] = g.digital_choice_b;
    d[63] = g.keyboard_dial;
    PutU32(d + 64, g.id_c);
    d[68] = 0;
    d[69] = g.misc_choice_d;
    d[70] = g.misc_choice_e;
    d[71] = g.password4_on;
    if (g.password4_on != 0)
        PutPassword(d + 72, g.password4, 8);
    d[88] = g.user_kind;
    d[89] = 0;
    PutBit(d[89], 0, g.dispatcher == 0);
    d[90] = g.emergency_period;
    d[91] = g.pre_emergency_time;
    PutU32(d + 94, g.id_reported_up);
    PutU16(d + 98, g.online_code);
    PutU16(d + 100, g.offline_code);
    PutU16(d + 102, g.destination_id);
    PutU16(d + 104, g.alert_value);
    d[106] = g.misc_value_b;
}

// ---- Item unpacking (file to memory) ----

void UnpackItem1(GS& g, const std::uint8_t* d)
{
    g.display_mode = d[0];
    g.display_option_a = Bits(d[1], 0, 2);
    g.display_option_b = Bits(d[1], 2, 2);
    g.display_option_c = Bits(d[1], 4, 4);
    g.display_option_d = Bits(d[2], 0, 4);
    g.backlight_time = static_cast<std::uint8_t>(Bits(d[2], 4, 4) * 5);
    g.display_option_e = d[3];
    g.custom_power_on_screen = Bit(d[4], 0);
    g.bitmap_file_enable = Bit(d[4], 1);
    g.display_flag_c = Bit(d[4], 2);
    g.power_on_char = Bit(d[4], 3) == 0 ? 1 : 0;
    TakeText(g.power_on_text, d + 8, 16);
}

void UnpackItem2(GS& g, const std::uint8_t* d)
{
    g.time_flag_a = Bit(d[0], 0);
    g.time_choice_a = Bit(d[0], 1);
    g.time_flag_b = Bit(d[0], 2);
    g.power_on_broadcast_time = Bit(d[0], 3);
    g.time_choice_b = Bits(d[0], 6, 2);
    for (int i = 0; i < 4; ++i) {
        TIMED_TEXT_DATA& t = g.timed_texts[i];
        const std::uint8_t* e = d + 2 + 38 * i;
        t.enabled = i == 0 ? 0 : Bit(e[0], 0);
        t.repeat = Bit(e[0], 1);
        t.day = e[1];
        t.hour = e[2];
        t.minute = e[3];
        t.kind = e[4];
        TakeText(t.text, e + 6, 16);
    }
}

void UnpackItem3(GS& g, const std::uint8_t* d)
{
    g.mic_option_a = Bit(d[0], 0);
    g.mic_option_b = Bit(d[0], 1);
    g.mic_flag_a = Bit(d[0], 2);
    g.mic_flag_b = Bit(d[0], 3);
    g.mic_gain_1 = d[1];
    g.mic_gain_2 = d[2];
    g.mic_gain_3 = d[3];
    g.mic_gain_4 = d[4];

    const bool gain34Missing = g.mic_gain_3 == 0xFF || g.mic_gain_4 == 0xFF;
    if (IsMobileModel()) {
        g.mic_gain_1 = std::max<std::uint8_t>(g.mic_gain_1, 42);
        g.mic_gain_2 = std::max<std::uint8_t>(g.mic_gain_2, 42);
        if (gain34Missing)
            g.mic_gain_3 = g.mic_gain_4 = 70;
    } else if (gain34Missing) {
        g.mic_gain_3 = g.mic_gain_4 = IsLoudPortable() ? 51 : 60;
    }
}

void UnpackItem4(GS& g, const std::uint8_t* d)
{
    g.password1_on = Bit(d[0], 0);
    g.password2_on = Bit(d[0], 1);
    g.password3_on = Bit(d[0], 2);
    TakeText(g.password1, d + 4, 8);
    TakeText(g.password2, d + 20, 8);
    TakeText(g.password3, d + 36, 8);
}

void UnpackItem5(GS& g, const std::uint8_t* d)
{
    g.chan_flag = Bit(d[0], 0);
    g.chan_choice = Bits(d[0], 1, 2);
    g.chan_value = d[1];
    g.zone_a = d[2];
    g.channel_a = GetU16(d + 4);
    g.zone_b = d[6];
    g.channel_b = GetU16(d + 8);
}

void UnpackItem6(GS& g, const std::uint8_t* d)
{
    g.zone_c = d[0];
    g.channel_c = GetU16(d + 2);
}

void UnpackDateTime(GENERAL_DATE_TIME_DATA& t, const std::uint8_t* d)
{
    t.year = static_cast<std::uint16_t>(d[0] + 2000);
    t.month = d[1];
    t.day = d[2];
    t.hour = d[3];
    t.minute = d[4];
}

void UnpackItem7(GS& g, const std::uint8_t* d)
{
    g.period_flag_a = Bit(d[0], 0);
    g.period_flag_b = Bit(d[0], 1);
    UnpackDateTime(g.period_start, d + 2);
    UnpackDateTime(g.period_end, d + 7);
}

void UnpackItem8(GS& g, const std::uint8_t* d)
{
    g.option_set_a = Bits(d[0], 0, 2);
    g.option_set_b = Bits(d[0], 2, 2);
    g.option_set_c = Bits(d[0], 4, 2);
    g.option_flag_d = Bit(d[0], 6);
}

void UnpackItem10(GS& g, const std::uint8_t* d)
{
    g.audio_level_1 = d[0];
    g.audio_level_2 = d[1];
    g.audio_choice_b = d[2];
    g.audio_choice_c = d[3];
    g.audio_choice_a = d[4];
    g.auto_audio_adjust = Bit(d[5], 0) == 0 ? 1 : 0;
    g.voice_recognition = Bit(d[5], 1);
    g.environment = Bit(d[5], 2) == 0 ? 1 : 0;
    g.audio_mode = d[6];
    if (g.audio_mode < 1 || g.audio_mode > 3)
        g.audio_mode = 2;
}

void UnpackItem11(GS& g, const std::uint8_t* d)
{
    g.option_value_e = d[0];
    g.option_flag_e = Bit(d[1], 0);
}

void UnpackItem12(GS& g, const std::uint8_t* d)
{
    g.vox_flag_1 = Bit(d[0], 0);
    g.vox_flag_2 = Bit(d[0], 1);
    g.vox_flag_3 = Bit(d[0], 2);
    g.vox_flag_4 = Bit(d[0], 3);
    g.vox_level = d[1] == 0 ? 1 : d[1];
    g.vox_delay = d[2];
}

void UnpackItem14(GS& g, const std::uint8_t* d)
{
    g.gps_on = Bit(d[0], 0);
    g_bGpsOn = g.gps_on;
    std::uint8_t* flags[6] = {&g.gps_flag_1, &g.gps_flag_2, &g.gps_flag_3,
                              &g.gps_flag_4, &g.gps_flag_5, &g.gps_flag_6};
    for (int i = 0; i < 6; ++i)
        *flags[i] = Bit(d[0], 2 + i);
    g.gps_flag_7 = Bit(d[1], 0);
    g.gps_flag_8 = Bit(d[1], 1);
    g.gps_save = Bit(d[1], 2);
    g.gps_choice_a = d[2];
    g.gps_value_a = d[3];
    g.gps_id_a = GetU32(d + 4);
    g.gps_id_b = GetU32(d + 8);
    g.gps_choice_b = 0;
    g.gps_choice_c = d[13];
    g.gps_interval = d[14];
    g.gps_value_b = d[15];
    g.gps_time_zone = GetU16(d + 16);
    g.gps_choice_d = d[18];
    g.gps_choice_e = d[19];
    g.gps_choice_g = d[21] > 1 ? 0 : d[21];
    g.gps_value_c = GetU16(d + 22);
    if (g.gps_value_c > 120)
        g.gps_value_c = 2;
}

void UnpackItem15(GS& g, const std::uint8_t* d)
{
    std::uint8_t* flags[5] = {&g.vibrate_flag_1, &g.vibrate_flag_2, &g.vibrate_flag_3,
                              &g.vibrate_flag_4, &g.vibrate_flag_5};
    for (int i = 0; i < 5; ++i)
        *flags[i] = Bit(d[0], i);
}

// A home zone as read: a zone number, or "none" (255); other values above
// the zones become zone 1.
std::uint16_t RepairHomeZone(std::uint16_t zone)
{
    return zone > kHighestHomeZone && zone != kNoHomeZone ? 1 : zone;
}

void UnpackItem17(GS& g, const std::uint8_t* d)
{
    g.audio_choice_d = d[0];
    g.five_tone_value_a = d[1];
    g.five_tone_value_b = d[2];
    g.key_lock_auto = Bit(d[3], 0);
    g.key_lock_time = Bits(d[3], 1, 6);
    if (HasObrMarker()) {
        g.regional_flag = Bit(d[3], 7);
        g.regional_value_a = d[4];
        g.regional_value_b = d[5];
        g.regional_value_c = GetU16(d + 6);
        g.regional_value_d = GetU16(d + 8);
    }
    g.power_save_mode = static_cast<std::uint8_t>(Bits(d[10], 0, 4) - 1);
    g.power_save_ratio = Bits(d[10], 4, 4);
    g.audio_flag_e = Bit(d[11], 0);
    g.temperature_protection = Bit(d[11], 1);
    g.digital_choice_a = Bits(d[11], 2, 6);
    if (g.digital_choice_a > 3)
        g.digital_choice_a = 0;
    g.home_zone_a = RepairHomeZone(GetU16(d + 12));
    g.home_zone_b = RepairHomeZone(GetU16(d + 14));
}

template <class T>
T KeepIn(T value, T low, T high, T replacement)
{
    return value < low || value > high ? replacement : value;
}

void UnpackItem20(CMachineData& m, const std::uint8_t* d)
{
    GS& g = m.m_GeneralSettings;
    g.tx_power_high = d[0];
    g.tx_power_low = d[1];
    if (IsHighPowerMobile()) {
        g.tx_power_high = std::max<std::uint8_t>(g.tx_power_high, 1);
        g.tx_power_low = std::max<std::uint8_t>(g.tx_power_low, 1);
    }
    g.misc_choice_a = d[2];
    g.misc_flag_a = Bit(d[3], 0);
    g.shortcut_channel_change = Bit(d[3], 1);

    // Radio IDs out of range fall back to the radio's own ID; the digital
    // signalling record is read before the general settings.
    const std::uint32_t ownId = m.m_DigitalSignalling.radioId;
    g.id_a = GetU32(d + 4);
    g.id_b = GetU32(d + 8);
    if (g.id_a > kHighestRadioId)
        g.id_a = ownId;
    if (g.id_b > kHighestRadioId)
        g.id_b = ownId;

    g.audio_choice_e = KeepIn<std::uint8_t>(d[12], 0, 3, 0);
    g.mic_choice_c = KeepIn<std::uint8_t>(d[13], 0, 2, 0);
    g.digital_switch_a = d[14];
    g.digital_switch_b = d[15];
    PairSwitch(g.digital_switch_a, m.m_DigitalSignalling.optionFlag3);
    PairSwitch(g.digital_switch_b, m.m_DigitalSignalling.killDecodeEnabled);

    g.misc_value_a = KeepIn<std::uint16_t>(GetU16(d + 49), 0, 3600, 60);
    g.digital_minutes = KeepIn<std::uint8_t>(d[51], 14, 70, 37);
    g.misc_choice_b = KeepIn<std::uint8_t>(d[52], 0, 2, 0);
    g.misc_choice_c = KeepIn<std::uint8_t>(d[53], 0, 2, 0);
    g.status_contact_a = GetU16(d + 54);
    g.status_contact_b = GetU16(d + 56);
    g.status_msg_a = GetU16(d + 58);
    g.status_msg_b = GetU16(d + 60);
    g.digital_choice_b = KeepIn<std::uint8_t>(d[62], 0, 1, 0);
    g.keyboard_dial = KeepIn<std::uint8_t>(d[63], 0, 1, 0);
    g.id_c = KeepIn<std::uint32_t>(GetU32(d + 64), 1, kHighestRadioId, 1);
    g.misc_choice_d = KeepIn<std::uint8_t>(d[69], 0, 3, 0);
    g.misc_choice_e = KeepIn<std::uint8_t>(d[70], 0, 3, 0);
    g.password4_on = d[71];
    TakeText(g.password4, d + 72, 8);
    g.user_kind = d[88] == 16 || d[88] == 17 || d[88] == 18 ? d[88] : 16;
    g.dispatcher = Bit(d[89], 0) == 0 ? 1 : 0;
    g.emergency_period = KeepIn<std::uint8_t>(d[90], 5, 120, 5);
    g.pre_emergency_time = KeepIn<std::uint8_t>(d[91], 3, 118, 3);
    g.id_reported_up = KeepIn<std::uint32_t>(GetU32(d + 94), 1, kHighestRadioId, 1);
    g.online_code = GetU16(d + 98);
    g.offline_code = GetU16(d + 100);
    g.destination_id = KeepIn<std::uint16_t>(GetU16(d + 102), 0, 1024, 999);
    g.alert_value = KeepIn<std::uint16_t>(GetU16(d + 104), 0, 3600, 0);
    g.misc_value_b = KeepIn<std::uint8_t>(d[106], 0, 15, 15);
}

// ---- The items in the order of writing and reading ----

using ItemPacker = void (*)(const GS&, std::uint8_t*);
using ItemUnpacker = void (*)(CMachineData&, const std::uint8_t*);

struct GENERAL_ITEM_DATA
{
    std::uint16_t id;
    std::uint16_t size;
    ItemPacker pack;
    ItemUnpacker unpack;
    void (CMachineData::*defaults)();
};

template <void (*Unpack)(GS&, const std::uint8_t*)>
void UnpackRecord(CMachineData& m, const std::uint8_t* d)
{
    Unpack(m.m_GeneralSettings, d);
}

constexpr std::size_t kLargestItem = 256;

// Items 1 to 17, written under /2/1 by WriteGeneralSettings; item 20 comes
// after the monitor channel item and is written on its own.
const GENERAL_ITEM_DATA kItems[] = {
    {1, 40, PackItem1, UnpackRecord<UnpackItem1>, &CMachineData::SetDefaultDisplaySettings},
    {2, 154, PackItem2, UnpackRecord<UnpackItem2>, &CMachineData::SetDefaultTimeSettings},
    {3, 8, PackItem3, UnpackRecord<UnpackItem3>, &CMachineData::SetDefaultMicSettings},
    {4, 52, PackItem4, UnpackRecord<UnpackItem4>, &CMachineData::SetDefaultPasswords},
    {5, 10, PackItem5, UnpackRecord<UnpackItem5>, &CMachineData::SetDefaultChannelChoices},
    {6, 4, PackItem6, UnpackRecord<UnpackItem6>, &CMachineData::SetDefaultThirdChoice},
    {7, 12, PackItem7, UnpackRecord<UnpackItem7>, &CMachineData::SetDefaultValidityPeriod},
    {8, 4, PackItem8, UnpackRecord<UnpackItem8>, &CMachineData::SetDefaultOptionSet},
    {10, 8, PackItem10, UnpackRecord<UnpackItem10>, &CMachineData::SetDefaultAudioSettings},
    {11, 2, PackItem11, UnpackRecord<UnpackItem11>, &CMachineData::SetDefaultOptionPair},
    {12, 4, PackItem12, UnpackRecord<UnpackItem12>, &CMachineData::SetDefaultVoxSettings},
    {14, 32, PackItem14, UnpackRecord<UnpackItem14>, &CMachineData::SetDefaultGpsSettings},
    {15, 8, PackItem15, UnpackRecord<UnpackItem15>, &CMachineData::SetDefaultVibrateSettings},
    {17, 16, PackItem17, UnpackRecord<UnpackItem17>, &CMachineData::SetDefaultMiscSettings},
};
const GENERAL_ITEM_DATA kItem20 = {20, 256, PackItem20, UnpackItem20,
                                   &CMachineData::SetDefaultMiscSettings};

bool WriteItem(CTreeFile* file, std::uint32_t parent, const GENERAL_ITEM_DATA& item, const GS& g)
{
    const std::uint32_t node = TreeFileCreateNode(file, parent, kTreeModeChild, item.id, item.size, 0);
    if (node == 0)
        return false;
    std::uint8_t data[kLargestItem];
    std::memset(data, 0xFF, sizeof data);
    item.pack(g, data);
    return CMachineData::WriteNodeData(file, node, data, item.size) == item.size;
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

// ---------------------------------------------------------------------------
// Defaults

void CMachineData::SetDefaultGeneralSettings()
{
    SetDefaultDisplaySettings();
    SetDefaultTimeSettings();
    SetDefaultMicSettings();
    SetDefaultPasswords();
    SetDefaultChannelChoices();
    SetDefaultThirdChoice();
    SetDefaultValidityPeriod();
    SetDefaultOptionSet();
    SetDefaultAudioSettings();
    SetDefaultOptionPair();
    SetDefaultVoxSettings();
    SetDefaultReservedTables();
    SetDefaultGpsSettings();
    SetDefaultVibrateSettings();
    SetDefaultReservedBlock();
    SetDefaultMiscSettings();
    SetDefaultIpConfig();
    if (IsExtraSettingsModel())
        SetDefaultGeneralExtra();
}

void CMachineData::SetDefaultDisplaySettings()
{
    GS& g = m_GeneralSettings;
    g.display_mode = 0;
    g.display_option_a = 2;
    g.display_option_b = 2;
    g.display_option_c = 1;
    g.display_option_d = 5;
    g.backlight_time = 30;
    g.display_option_e = 30;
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
    g.time_choice_a = 0;
    g.time_flag_b = 0;
    g.time_choice_b = 0;
    g.power_on_broadcast_time = 1;
    for (TIMED_TEXT_DATA& t : g.timed_texts) {
        t.enabled = 0;
        t.day = 0;
        t.repeat = 0;
        t.hour = 0;
        t.minute = 0;
        t.kind = 0;
        SetNameField(t.text, u"");
    }
}

void CMachineData::SetDefaultMicSettings()
{
    GS& g = m_GeneralSettings;
    g.mic_option_a = 0;
    g.mic_option_b = 1;
    g.mic_flag_a = 0;
    g.mic_flag_b = 0;

    struct Gains { std::uint8_t g1, g2, g34; };
    Gains gains{47, 55, 60};
    if (IsMobileModel())
        gains = {60, 60, 70};
    else if (IsLoudPortable())
        gains = {37, 47, 32};
    else if (IsModel(u"QV445") || IsModel(u"QV442"))
        gains = {42, 55, 60};
    else if (IsModel(u"QV405") || IsModel(u"QV402"))
        gains = {45, 55, 60};
    else if (IsModel(u"QV005"))
        gains = {55, 55, 60};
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
    SetNameField(g.password1, u"");
    SetNameField(g.password2, u"");
    SetNameField(g.password3, u"");
    g.password4_on = 0;
    SetNameField(g.password4, u"");
}

void CMachineData::SetDefaultChannelChoices()
{
    GS& g = m_GeneralSettings;
    g.chan_flag = 0;
    g.chan_choice = 0;
    g.chan_value = 2;
    g.zone_a = 255;
    g.channel_a = 0xFFFF;
    g.zone_b = 255;
    g.channel_b = 0xFFFF;
}

void CMachineData::SetDefaultThirdChoice()
{
    GS& g = m_GeneralSettings;
    g.zone_c = 255;
    g.channel_c = 0xFFFF;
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
    g.audio_choice_a = 1;
    g.audio_choice_b = 4;
    g.audio_choice_c = 9;
    g.auto_audio_adjust = 0;
    g.audio_mode = 2;
    g.voice_recognition = 0;
    g.environment = 0;

    std::uint8_t level1 = 51;
    std::uint8_t level2 = 51;
    if (IsModel(u"QL625") || IsModel(u"CL685") || IsHighPowerMobile())
        level1 = level2 = 58;
    else if (IsModel(u"QL665") || IsModel(u"QL665(E)"))
        level1 = level2 = 54;
    else if (IsLoudPortable())
        level1 = level2 = 60;
    else if (IsModel(u"QV445") || IsModel(u"QV442") || IsModel(u"QV005") || IsModel(u"QV405")
             || IsModel(u"QV402"))
        level2 = 57;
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
    g.vox_level = 5;
    g.vox_delay = 5;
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
    g.gps_choice_a = 20;
    g.gps_value_a = 1;
    g.gps_id_a = 123;
    g.gps_id_b = 123;
    g.gps_choice_b = 0;
    g.gps_choice_c = 0;
    g.gps_interval = 0;
    g.gps_value_b = 1;
    g.gps_time_zone = 1;
    g.gps_choice_d = 0;
    g.gps_choice_e = 35;
    g.gps_choice_f = 0;
    g.gps_choice_g = 0;
    g.gps_save = 0;
    g.gps_value_c = 2;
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
    const std::uint16_t word = 1000;
    std::memcpy(block + 9, &word, sizeof word);
}

void CMachineData::SetDefaultMiscSettings()
{
    GS& g = m_GeneralSettings;
    // Item 17.
    g.audio_choice_d = 3;
    g.five_tone_value_a = 10;
    g.five_tone_value_b = 10;
    g.key_lock_auto = 0;
    g.key_lock_time = 10;
    g.power_save_mode = 0;
    g.power_save_ratio = 2;
    g.audio_flag_e = IsModel(u"QV462Id") ? 1 : 0;
    g.home_zone_a = kNoHomeZone;
    g.home_zone_b = kNoHomeZone;
    g.temperature_protection = 1;
    g.digital_choice_a = 0;
    g.regional_flag = 0;
    g.regional_value_a = 1;
    g.regional_value_b = 5;
    g.regional_value_c = 15;
    g.regional_value_d = 10;

    // Item 20: transmit power by model and band.
    if (IsHighPowerMobile()) {
        if (g_nRadioFreqNo == 0)
            g.tx_power_high = CSettings::FileExists(AppFilePath(kMobile50wMarker)) ? 50 : 45;
        else
            g.tx_power_high = 40;
        g.tx_power_low = 25;
    } else if (IsMobileModel()) {
        g.tx_power_high = 25;
        g.tx_power_low = 1;
    } else if (IsModel(u"ZN395Q")) {
        g.tx_power_high = g_nRadioFreqNo == 0 ? 19 : 15;
        g.tx_power_low = 3;
    } else {
        g.tx_power_high = 3;
        g.tx_power_low = 1;
    }
    g.misc_choice_a = 0;
    g.misc_flag_a = 0;
    g.id_a = 1;
    g.id_b = 1;
    g.audio_choice_e = 0;
    g.mic_choice_c = 0;
    g.misc_value_a = 60;
    g.digital_switch_a = kSwitchOff;
    g.digital_switch_b = kSwitchOff;
    g.shortcut_channel_change = 1;
    g.digital_minutes = 37;
    g.misc_choice_b = 0;
    g.status_contact_a = 2;
    g.status_msg_a = 1;
    g.misc_choice_c = 0;
    g.status_contact_b = 2;
    g.status_msg_b = 1;
    g.digital_choice_b = 0;
    g.id_c = 1;
    g.online_code = 1022;
    g.offline_code = 1023;
    g.destination_id = 999;
    g.alert_value = 0;
    g.misc_value_b = 15;
    g.keyboard_dial = 0;
    g.misc_choice_d = 0;
    g.misc_choice_e = 0;
    g.password4_on = 0;
    SetNameField(g.password4, u"");
    g.user_kind = 16;
    g.dispatcher = 0;
    g.emergency_period = 5;
    g.pre_emergency_time = 3;
    g.id_reported_up = 1;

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
    // What the items store is settled in the record first.
    for (TIMED_TEXT_DATA& t : g.timed_texts)
        t.enabled = 0;
    if (g.vox_level == 0)
        g.vox_level = 1;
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

    auto readOne = [&](const GENERAL_ITEM_DATA& item, bool treatAsMissing) -> ItemState {
        const ItemState state =
            treatAsMissing ? ItemState::Missing : ReadGeneralItem(m_pFile, item.id, data, item.size);
        if (state == ItemState::Missing)
            (this->*item.defaults)();
        else if (state == ItemState::Taken)
            item.unpack(*this, data);
        return state;
    };

    for (const GENERAL_ITEM_DATA& item : kItems) {
        const bool tooOld = item.id == 14 && g_nFileFormatVersion < kGpsItemVersion;
        const ItemState state = readOne(item, tooOld);
        if (state == ItemState::Short)
            return false;
        if (state == ItemState::Missing)
            return true;
    }
    const ItemState state = readOne(kItem20, false);
    if (state == ItemState::Short)
        return false;
    if (state == ItemState::Missing || !IsExtraSettingsModel())
        return true;
    return ReadGeneralExtra();
}
