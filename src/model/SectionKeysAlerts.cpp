// Alert tones (/2/2), keys (/2/4) and the radio menu (/2/5).
//
// /2/2 (no data, 9 declared children):
//   /2/2/1 (4 bytes): byte 0 bit 0 flag a, bit 1 flag b, bits 2-3 choice,
//          bit 4 flag c, bit 5 flag d; byte 1 value a; byte 2 value b.
//   /2/2/2 (256 bytes): tone k at 32 (k - 1): its rows 0-29, then 2 x 0xFF;
//          a tone switched off is 32 x 0xFF.
// /2/4 (no data, 2 declared children, three written):
//   /2/4/1 (36 bytes): long-press times, 26 function codes, the two channel
//          choices (28, 30), the option byte (32).
//   /2/4/2 (36 bytes), /2/4/3 (60 bytes): 6 call keys / 9 shortcut keys of
//          6 bytes: type, option in bits 0-3, value, target.
// /2/5 (24 bytes): hang time and the menu entry bits (kMenuBits).
// Bytes and bits not named are 1.
#include <cstring>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/SectionFileBytes.h"

using namespace section_bytes;

namespace {

constexpr std::size_t kAlertSettingsSize = 4;
constexpr std::size_t kUserTonesSize = 256;
constexpr std::size_t kToneStride = 32;
constexpr int kToneCount = 8;
constexpr int kToneRows = 30;
constexpr int kFirstFrequencyRow = 2;

constexpr std::size_t kProgrammableKeysSize = 36;
constexpr std::size_t kCallKeysSize = 36;
constexpr std::size_t kShortcutKeysSize = 60;
constexpr int kCallKeyCount = 6;
constexpr int kShortcutKeyCount = 9;
constexpr std::size_t kKeyStride = 6;

constexpr std::size_t kRadioMenuSize = 24;

// The version from which files carry the call and shortcut keys.
constexpr int kCallKeysVersion = 172;

// Where each menu entry lives in /2/5: byte, bit, entry number.
struct MENU_BIT_DATA
{
    std::uint8_t byte;
    std::uint8_t bit;
    std::uint8_t entry;
};

constexpr MENU_BIT_DATA kMenuBits[] = {
    {1, 0, 1},
    {2, 0, 2}, {2, 1, 3}, {2, 2, 4}, {2, 3, 5}, {2, 4, 6}, {2, 5, 7}, {2, 6, 8}, {2, 7, 9},
    {3, 0, 10}, {3, 1, 41},
    {4, 0, 11}, {4, 1, 12}, {4, 2, 13}, {4, 3, 14}, {4, 4, 15}, {4, 5, 16},
    {5, 0, 17}, {5, 1, 18}, {5, 2, 52},
    {6, 0, 19}, {6, 1, 20},
    {8, 0, 21}, {8, 1, 22}, {8, 2, 23}, {8, 3, 24}, {8, 4, 25}, {8, 5, 26}, {8, 6, 27}, {8, 7, 28},
    {9, 0, 29}, {9, 1, 30}, {9, 2, 31}, {9, 3, 32}, {9, 4, 33}, {9, 5, 34}, {9, 6, 35}, {9, 7, 36},
    {10, 0, 37}, {10, 1, 38}, {10, 2, 39}, {10, 3, 40}, {10, 4, 42}, {10, 5, 43}, {10, 6, 44}, {10, 7, 45},
    {11, 0, 48}, {11, 1, 49}, {11, 2, 50}, {11, 3, 51}, {11, 4, 46}, {11, 5, 47},
    {16, 0, 53}, {16, 1, 54}, {16, 2, 55}, {16, 3, 56},
};
static_assert(std::size(kMenuBits) == 56, "every menu entry has its bit");

// Sets or clears one bit of a byte.
void PutBit(std::uint8_t& byte, int bit, bool on)
{
    if (on)
        byte = static_cast<std::uint8_t>(byte | (1u << bit));
    else
        byte = static_cast<std::uint8_t>(byte & ~(1u << bit));
}

std::uint8_t BitOf(std::uint8_t byte, int bit)
{
    return static_cast<std::uint8_t>((byte >> bit) & 1u);
}

// The models whose menu always shows entry 17.
bool MenuEntry17Forced()
{
    return ModelCaps::Current().menuEntry17;
}

// One call or shortcut key as its 6 file bytes, and back.
void PackKey(std::uint8_t* at, std::uint8_t type, std::uint8_t option, std::uint16_t value,
             std::uint16_t target)
{
    at[0] = type;
    at[1] = static_cast<std::uint8_t>(0xF0 | (option & 0x0F));
    PutU16(at + 2, value);
    PutU16(at + 4, target);
}

void UnpackKey(const std::uint8_t* at, std::uint8_t& type, std::uint8_t& option, std::uint16_t& value,
               std::uint16_t& target)
{
    type = at[0];
    option = at[1] & 0x0F;
    value = GetU16(at + 2);
    target = GetU16(at + 4);
}

} // namespace

// ---------------------------------------------------------------------------
// Alert tones

void CMachineData::SetDefaultAlertTones()
{
    std::memset(&m_AlertTones, 0xFF, sizeof m_AlertTones);
    SetDefaultAlertSettings();
    SetDefaultUserTones();
}

void CMachineData::SetDefaultAlertSettings()
{
    ALERT_TONE_DATA& alert = m_AlertTones;
    alert.alert_flag_a = 0;
    alert.alert_flag_b = 0;
    alert.alert_choice = 3;
    alert.alert_flag_c = 0;
    alert.alert_flag_d = 1;
    alert.alert_value_a = 0;
    alert.alert_value_b = 12;
}

void CMachineData::SetDefaultUserTones()
{
    ALERT_TONE_DATA& alert = m_AlertTones;
    std::memset(alert.tone_off, 0xFF, sizeof alert.tone_off);
    std::memset(alert.tone_steps, 0xFF, sizeof alert.tone_steps);

    // Tone 1: three beeps of 2100 Hz, 100 ms each with pauses of 100 ms.
    alert.tone_off[0] = 0;
    alert.tone_steps[0][0] = 1;  // repeat
    alert.tone_steps[1][0] = 3;  // tone count
    const std::uint8_t frequencies[] = {210, 0, 210, 0, 210};
    for (int row = 2; row < 16; ++row)
        alert.tone_steps[row][0] = 0;
    for (int row = 16; row < 30; ++row)
        alert.tone_steps[row][0] = 0;
    for (std::size_t i = 0; i < std::size(frequencies); ++i) {
        alert.tone_steps[2 + i][0] = frequencies[i];
        alert.tone_steps[16 + i][0] = 10;
    }
}

bool CMachineData::WriteAlertTones(std::uint32_t parent)
{
    const std::uint32_t group = CreateGroupNode(m_pFile, parent, 2, 9);
    if (group == 0)
        return false;

    const ALERT_TONE_DATA& alert = m_AlertTones;
    std::uint8_t settings[kAlertSettingsSize];
    std::memset(settings, 0xFF, sizeof settings);
    PutBit(settings[0], 0, alert.alert_flag_a != 0);
    PutBit(settings[0], 1, alert.alert_flag_b != 0);
    settings[0] = static_cast<std::uint8_t>((settings[0] & ~0x0Cu) | ((alert.alert_choice & 0x03u) << 2));
    PutBit(settings[0], 4, alert.alert_flag_c != 0);
    PutBit(settings[0], 5, alert.alert_flag_d != 0);
    settings[1] = alert.alert_value_a;
    settings[2] = alert.alert_value_b;
    if (!WriteDataNode(m_pFile, group, 1, settings, sizeof settings))
        return false;

    std::uint8_t tones[kUserTonesSize];
    std::memset(tones, 0xFF, sizeof tones);
    for (int k = 0; k < kToneCount; ++k) {
        if (alert.tone_off[k] != 0)
            continue;
        for (int row = 0; row < kToneRows; ++row)
            tones[kToneStride * k + row] = alert.tone_steps[row][k];
    }
    return WriteDataNode(m_pFile, group, 2, tones, sizeof tones);
}

bool CMachineData::ReadAlertTones()
{
    ALERT_TONE_DATA& alert = m_AlertTones;
    std::uint8_t settings[kAlertSettingsSize];
    switch (ReadItem(m_pFile, "/2/2/1", settings, sizeof settings)) {
    case ItemRead::Missing:
        // The user tones keep what they hold.
        SetDefaultAlertSettings();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    std::uint8_t tones[kUserTonesSize];
    const ItemRead tonesRead = ReadItem(m_pFile, "/2/2/2", tones, sizeof tones);
    if (tonesRead == ItemRead::Short)
        return false;

    std::memset(&alert, 0xFF, sizeof alert);
    alert.alert_flag_a = BitOf(settings[0], 0);
    alert.alert_flag_b = BitOf(settings[0], 1);
    alert.alert_choice = static_cast<std::uint8_t>((settings[0] >> 2) & 0x03);
    alert.alert_flag_c = BitOf(settings[0], 4);
    alert.alert_flag_d = BitOf(settings[0], 5);
    alert.alert_value_a = settings[1];
    alert.alert_value_b = settings[2];

    if (tonesRead == ItemRead::Missing) {
        SetDefaultUserTones();
        return true;
    }
    for (int k = 0; k < kToneCount; ++k) {
        const std::uint8_t* tone = tones + kToneStride * k;
        if (tone[kFirstFrequencyRow] == 0xFF) {
            // No first frequency: the tone is switched off, its steps stay 0xFF.
            alert.tone_off[k] = 1;
            continue;
        }
        for (int row = 0; row < kToneRows; ++row)
            alert.tone_steps[row][k] = tone[row];
        alert.tone_off[k] = 0;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Keys

void CMachineData::SetDefaultKeys()
{
    std::memset(&m_Keys, 0xFF, sizeof m_Keys);
    SetDefaultProgrammableKeys();
    SetDefaultCallKeys();
    SetDefaultShortcutKeys();
}

void CMachineData::SetDefaultProgrammableKeys()
{
    KEY_SETTINGS_DATA& keys = m_Keys;
    keys.long_press_a = 3;
    keys.long_press_b = 3;
    std::memset(keys.key_functions, 0, sizeof keys.key_functions);
    keys.key_functions[0] = 13;   // TK
    keys.key_functions[1] = 12;
    keys.key_functions[8] = 37;   // P1
    keys.key_functions[10] = 19;  // P2
    keys.key_functions[16] = 37;
    keys.key_functions[18] = 19;
    if (IsSelectedModel(u"QV435")) {
        keys.key_functions[2] = 70;  // SK1
        keys.key_functions[4] = 71;  // SK2
        keys.key_functions[6] = 64;  // SK3
    }
    std::memset(keys.key_spare, 0, sizeof keys.key_spare);
    keys.key_option = 0;
    keys.key_choice_a = 1;
    keys.key_choice_b = 1;
}

void CMachineData::SetDefaultCallKeys()
{
    KEY_SETTINGS_DATA& keys = m_Keys;
    for (int i = 0; i < kCallKeyCount; ++i) {
        keys.call_type[i] = 1;
        keys.call_option[i] = 2;
        keys.call_value[i] = 0;
        keys.call_target[i] = 2;
    }
}

void CMachineData::SetDefaultShortcutKeys()
{
    KEY_SETTINGS_DATA& keys = m_Keys;
    for (int i = 0; i < kShortcutKeyCount; ++i) {
        keys.shortcut_type[i] = 1;
        keys.shortcut_option[i] = 2;
        keys.shortcut_value[i] = 0;
        keys.shortcut_target[i] = 2;
    }
}

bool CMachineData::WriteKeys(std::uint32_t parent)
{
    const std::uint32_t group = CreateGroupNode(m_pFile, parent, 4, 2);
    if (group == 0)
        return false;
    const KEY_SETTINGS_DATA& keys = m_Keys;

    std::uint8_t programmable[kProgrammableKeysSize];
    std::memset(programmable, 0xFF, sizeof programmable);
    programmable[0] = keys.long_press_a;
    programmable[1] = keys.long_press_b;
    std::memcpy(programmable + 2, keys.key_functions, sizeof keys.key_functions);
    PutU16(programmable + 28, keys.key_choice_a);
    PutU16(programmable + 30, keys.key_choice_b);
    programmable[32] = keys.key_option;
    if (!WriteDataNode(m_pFile, group, 1, programmable, sizeof programmable))
        return false;

    std::uint8_t callKeys[kCallKeysSize];
    std::memset(callKeys, 0xFF, sizeof callKeys);
    for (int i = 0; i < kCallKeyCount; ++i)
        PackKey(callKeys + kKeyStride * i, keys.call_type[i], keys.call_option[i], keys.call_value[i],
                keys.call_target[i]);
    if (!WriteDataNode(m_pFile, group, 2, callKeys, sizeof callKeys))
        return false;

    std::uint8_t shortcuts[kShortcutKeysSize];
    std::memset(shortcuts, 0xFF, sizeof shortcuts);
    for (int i = 0; i < kShortcutKeyCount; ++i)
        PackKey(shortcuts + kKeyStride * i, keys.shortcut_type[i], keys.shortcut_option[i],
                keys.shortcut_value[i], keys.shortcut_target[i]);
    return WriteDataNode(m_pFile, group, 3, shortcuts, sizeof shortcuts);
}

bool CMachineData::ReadKeys()
{
    KEY_SETTINGS_DATA& keys = m_Keys;
    std::uint8_t programmable[kProgrammableKeysSize];
    switch (ReadItem(m_pFile, "/2/4/1", programmable, sizeof programmable)) {
    case ItemRead::Missing:
        SetDefaultProgrammableKeys();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    keys.long_press_a = programmable[0];
    keys.long_press_b = programmable[1];
    std::memcpy(keys.key_functions, programmable + 2, sizeof keys.key_functions);
    keys.key_choice_a = GetU16(programmable + 28);
    keys.key_choice_b = GetU16(programmable + 30);
    keys.key_option = programmable[32];
    if (g_nRadioKind == 1) {
        // A mobile radio's TK key is fixed.
        keys.key_functions[0] = 13;
        keys.key_functions[1] = 12;
    }

    if (g_nFileFormatVersion < kCallKeysVersion) {
        SetDefaultCallKeys();
        SetDefaultShortcutKeys();
        return true;
    }

    std::uint8_t callKeys[kCallKeysSize];
    switch (ReadItem(m_pFile, "/2/4/2", callKeys, sizeof callKeys)) {
    case ItemRead::Missing:
        SetDefaultCallKeys();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    for (int i = 0; i < kCallKeyCount; ++i)
        UnpackKey(callKeys + kKeyStride * i, keys.call_type[i], keys.call_option[i], keys.call_value[i],
                  keys.call_target[i]);

    std::uint8_t shortcuts[kShortcutKeysSize];
    switch (ReadItem(m_pFile, "/2/4/3", shortcuts, sizeof shortcuts)) {
    case ItemRead::Missing:
        SetDefaultShortcutKeys();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    for (int i = 0; i < kShortcutKeyCount; ++i)
        UnpackKey(shortcuts + kKeyStride * i, keys.shortcut_type[i], keys.shortcut_option[i],
                  keys.shortcut_value[i], keys.shortcut_target[i]);
    return true;
}

// ---------------------------------------------------------------------------
// Radio menu

void CMachineData::SetDefaultRadioMenu()
{
    RADIO_MENU_DATA& menu = m_RadioMenu;
    std::memset(&menu, 0xFF, sizeof menu);
    menu.menu_hang_time = 10;
    for (std::uint8_t& entry : menu.menu_entry)
        entry = 1;
    for (int entry : {1, 10, 13, 14, 15, 39, 40, 43, 45, 46, 47, 49, 50, 51, 56})
        menu.menu_entry[entry - 1] = 0;
    const std::uint8_t mobileOff = IsMobileModel() ? 0 : 1;
    menu.menu_entry[27 - 1] = mobileOff;
    menu.menu_entry[31 - 1] = mobileOff;
    menu.menu_entry[33 - 1] = mobileOff;
    menu.menu_entry[44 - 1] = (IsSelectedModel(u"QV465Id") || IsSelectedModel(u"QV462Id")) ? 0 : 1;
    menu.menu_entry[48 - 1] = g_nSignalRegion == 2 ? 1 : 0;
}

bool CMachineData::WriteRadioMenu(std::uint32_t parent)
{
    RADIO_MENU_DATA& menu = m_RadioMenu;
    // Entries the model fixes; the record keeps them.
    if (IsMobileModel()) {
        for (int entry : {27, 31, 33, 43})
            menu.menu_entry[entry - 1] = 0;
    }
    if (MenuEntry17Forced())
        menu.menu_entry[17 - 1] = 1;
    menu.menu_entry[38 - 1] = 0;
    menu.menu_entry[51 - 1] = 0;
    if (g_nSignalRegion != 2)
        menu.menu_entry[48 - 1] = 0;

    std::uint8_t data[kRadioMenuSize];
    std::memset(data, 0xFF, sizeof data);
    data[0] = menu.menu_hang_time;
    for (const MENU_BIT_DATA& place : kMenuBits)
        PutBit(data[place.byte], place.bit, menu.menu_entry[place.entry - 1] != 0);
    return WriteDataNode(m_pFile, parent, 5, data, sizeof data);
}

bool CMachineData::ReadRadioMenu()
{
    std::uint8_t data[kRadioMenuSize];
    switch (ReadItem(m_pFile, "/2/5", data, sizeof data)) {
    case ItemRead::Missing:
        SetDefaultRadioMenu();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    RADIO_MENU_DATA& menu = m_RadioMenu;
    menu.menu_hang_time = data[0];
    for (const MENU_BIT_DATA& place : kMenuBits)
        menu.menu_entry[place.entry - 1] = BitOf(data[place.byte], place.bit);
    return true;
}
