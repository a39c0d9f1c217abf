// Alert tones (/2/2), keys (/2/4) and the radio menu (/2/5).
//
// /2/2 (no data, 9 declared children): /2/2/1 the alert settings, /2/2/2 the
// user tones (a tone switched off is 32 x 0xFF).
// /2/4 (no data, 2 declared children, three written): /2/4/1 the
// programmable keys, /2/4/2 the call keys, /2/4/3 the shortcut keys.
// /2/5: hang time and the menu entry bits (kMenuBits).
// The bytes are the layouts below.
#include <cstring>

#include "common/Globals.h"
#include "model/KeysAlertsFields.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"

using namespace section_bytes;

namespace {

constexpr std::size_t kAlertSettingsSize = 4;
constexpr std::size_t kUserTonesSize = 256;
constexpr int kToneCount = 8;
constexpr int kToneRows = 30;
// Rows of a tone column: 0 repeat, 1 tone count, 2 to 15 frequencies, 16 to 29 durations, together
// 2 + 14 + 14 = 30. A 0xFF in row 2 marks the tone as switched off in the file.
constexpr int kFirstFrequencyRow = 2;

constexpr std::size_t kProgrammableKeysSize = 36;
constexpr std::size_t kCallKeysSize = 36;
constexpr std::size_t kShortcutKeysSize = 60;
constexpr int kCallKeyCount = 6;
constexpr int kShortcutKeyCount = 9;
// Six call keys take 6 x 6 = 36 bytes; nine shortcut keys take 54, and the remaining 6 of their 60
// bytes are 0xFF fill.
constexpr std::size_t kKeyStride = 6;

constexpr std::size_t kRadioMenuSize = 24;

// The version from which files carry the call and shortcut keys.
constexpr int kCallKeysVersion = 172;


// The models whose menu always shows entry 17.
bool MenuEntry17Forced()
{
    return ModelCaps::Current().menuEntry17;
}

// Byte 0 packs five fields: with flags a, b and c at 0, the choice at 1 and flag d at 1 it is 0x04
// + 0x20 + 0xC0 = 0xE4, the top two bits being fixed at 1.
RECORD_LAYOUT(kAlertSettingsLayout, ALERT_TONE_DATA, kAlertSettingsSize,
              RL_FLAG(0, 0, alert_flag_a), RL_FLAG(0, 1, alert_flag_b), RL_BITS(0, 2, 2, alert_choice),
              RL_FLAG(0, 4, alert_flag_c), RL_FLAG(0, 5, alert_flag_d), RL_FILL_BITS(0, 6, 2, 3),
              RL_NUM(1, 1, alert_value_a),
              RL_NUM(2, 1, alert_value_b),
              RL_FILL(3, 1, 0xFF));

// The function bytes run from offset 2 up to the first choice at 28, which leaves them 26 bytes.
// key_spare has no place in this or the other key layouts, so a save does not store it.
RECORD_LAYOUT(kProgrammableKeysLayout, KEY_SETTINGS_DATA, kProgrammableKeysSize,
              RL_NUM(0, 1, long_press_a),
              RL_NUM(1, 1, long_press_b),
              RL_BYTES(2, key_functions),
              RL_NUM(28, 2, key_choice_a),
              RL_NUM(30, 2, key_choice_b),
              RL_NUM(32, 1, key_option),
              RL_FILL(33, 3, 0xFF));

// One call or shortcut key in 6 bytes: type, option (4 bits), value, target.
#define KEY_ROWS(kind, i)                                                                          \
    RL_NUM(kKeyStride * (i), 1, kind##_type[i]), RL_BITS(kKeyStride * (i) + 1, 0, 4, kind##_option[i]), \
        RL_FILL_BITS(kKeyStride * (i) + 1, 4, 4, 0x0F), RL_NUM(kKeyStride * (i) + 2, 2, kind##_value[i]), \
        RL_NUM(kKeyStride * (i) + 4, 2, kind##_target[i])
// Key i starts at byte 6 x i. Call key 1, counted from 0, has its type in byte 6, its option in
// the low half of byte 7 with the high half set to 1s, its value in bytes 8 and 9 and its target
// in bytes 10 and 11.
RECORD_LAYOUT(kCallKeysLayout, KEY_SETTINGS_DATA, kCallKeysSize,
              KEY_ROWS(call, 0), KEY_ROWS(call, 1), KEY_ROWS(call, 2), KEY_ROWS(call, 3), KEY_ROWS(call, 4),
              KEY_ROWS(call, 5));
RECORD_LAYOUT(kShortcutKeysLayout, KEY_SETTINGS_DATA, kShortcutKeysSize,
              KEY_ROWS(shortcut, 0), KEY_ROWS(shortcut, 1), KEY_ROWS(shortcut, 2), KEY_ROWS(shortcut, 3),
              KEY_ROWS(shortcut, 4), KEY_ROWS(shortcut, 5), KEY_ROWS(shortcut, 6), KEY_ROWS(shortcut, 7),
              KEY_ROWS(shortcut, 8), RL_FILL(kKeyStride * kShortcutKeyCount, 6, 0xFF));
#undef KEY_ROWS

// The eight user tones, 32 bytes each: the tone's column of tone_steps,
// then two 0xFF bytes.
RECORD_LAYOUT(kUserTonesLayout, ALERT_TONE_DATA, kUserTonesSize,
              RL_COLUMN(0, 1, tone_steps[0][0], kToneRows, kToneCount), RL_FILL(30, 2, 0xFF),
              RL_COLUMN(32, 1, tone_steps[0][1], kToneRows, kToneCount), RL_FILL(62, 2, 0xFF),
              RL_COLUMN(64, 1, tone_steps[0][2], kToneRows, kToneCount), RL_FILL(94, 2, 0xFF),
              RL_COLUMN(96, 1, tone_steps[0][3], kToneRows, kToneCount), RL_FILL(126, 2, 0xFF),
              RL_COLUMN(128, 1, tone_steps[0][4], kToneRows, kToneCount), RL_FILL(158, 2, 0xFF),
              RL_COLUMN(160, 1, tone_steps[0][5], kToneRows, kToneCount), RL_FILL(190, 2, 0xFF),
              RL_COLUMN(192, 1, tone_steps[0][6], kToneRows, kToneCount), RL_FILL(222, 2, 0xFF),
              RL_COLUMN(224, 1, tone_steps[0][7], kToneRows, kToneCount), RL_FILL(254, 2, 0xFF));

// The radio menu: the hang time, then one bit per menu entry; bits no entry
// uses are 1.
RECORD_LAYOUT(kRadioMenuLayout, RADIO_MENU_DATA, kRadioMenuSize,
              RL_NUM(0, 1, menu_hang_time), RL_FLAG(1, 0, menu_entry[0]), RL_FILL_BITS(1, 1, 7, 0x7F), RL_FLAG(2, 0, menu_entry[1]),
              RL_FLAG(2, 1, menu_entry[2]), RL_FLAG(2, 2, menu_entry[3]), RL_FLAG(2, 3, menu_entry[4]), RL_FLAG(2, 4, menu_entry[5]),
              RL_FLAG(2, 5, menu_entry[6]), RL_FLAG(2, 6, menu_entry[7]), RL_FLAG(2, 7, menu_entry[8]), RL_FLAG(3, 0, menu_entry[9]),
              RL_FLAG(3, 1, menu_entry[40]), RL_FILL_BITS(3, 2, 6, 0x3F), RL_FLAG(4, 0, menu_entry[10]), RL_FLAG(4, 1, menu_entry[11]),
              RL_FLAG(4, 2, menu_entry[12]), RL_FLAG(4, 3, menu_entry[13]), RL_FLAG(4, 4, menu_entry[14]), RL_FLAG(4, 5, menu_entry[15]),
              RL_FILL_BITS(4, 6, 2, 0x3), RL_FLAG(5, 0, menu_entry[16]), RL_FLAG(5, 1, menu_entry[17]), RL_FLAG(5, 2, menu_entry[51]),
              RL_FILL_BITS(5, 3, 5, 0x1F), RL_FLAG(6, 0, menu_entry[18]), RL_FLAG(6, 1, menu_entry[19]), RL_FILL_BITS(6, 2, 6, 0x3F),
              RL_FLAG(8, 0, menu_entry[20]), RL_FLAG(8, 1, menu_entry[21]), RL_FLAG(8, 2, menu_entry[22]), RL_FLAG(8, 3, menu_entry[23]),
              RL_FLAG(8, 4, menu_entry[24]), RL_FLAG(8, 5, menu_entry[25]), RL_FLAG(8, 6, menu_entry[26]), RL_FLAG(8, 7, menu_entry[27]),
              RL_FLAG(9, 0, menu_entry[28]), RL_FLAG(9, 1, menu_entry[29]), RL_FLAG(9, 2, menu_entry[30]), RL_FLAG(9, 3, menu_entry[31]),
              RL_FLAG(9, 4, menu_entry[32]), RL_FLAG(9, 5, menu_entry[33]), RL_FLAG(9, 6, menu_entry[34]), RL_FLAG(9, 7, menu_entry[35]),
              RL_FLAG(10, 0, menu_entry[36]), RL_FLAG(10, 1, menu_entry[37]), RL_FLAG(10, 2, menu_entry[38]), RL_FLAG(10, 3, menu_entry[39]),
              RL_FLAG(10, 4, menu_entry[41]), RL_FLAG(10, 5, menu_entry[42]), RL_FLAG(10, 6, menu_entry[43]), RL_FLAG(10, 7, menu_entry[44]),
              RL_FLAG(11, 0, menu_entry[47]), RL_FLAG(11, 1, menu_entry[48]), RL_FLAG(11, 2, menu_entry[49]), RL_FLAG(11, 3, menu_entry[50]),
              RL_FLAG(11, 4, menu_entry[45]), RL_FLAG(11, 5, menu_entry[46]), RL_FILL_BITS(11, 6, 2, 0x3), RL_FLAG(16, 0, menu_entry[52]),
              RL_FLAG(16, 1, menu_entry[53]), RL_FLAG(16, 2, menu_entry[54]), RL_FLAG(16, 3, menu_entry[55]), RL_FILL_BITS(16, 4, 4, 0xF),
              RL_FILL(7, 1, 0xFF), RL_FILL(12, 4, 0xFF), RL_FILL(17, 7, 0xFF));

constexpr const record_layout::Layout* kLayouts[] = {&kAlertSettingsLayout, &kProgrammableKeysLayout,
                                                     &kCallKeysLayout, &kShortcutKeysLayout, &kRadioMenuLayout,
                                                     &kUserTonesLayout};

// Joins the path lookup and the read. The readers below act on the result alike: Missing leads to
// defaults and success, Short to failure, Complete to the next step.
template <class Record>
ItemRead ReadPath(CTreeFile* file, const char* path, const record_layout::Layout& layout, Record& record)
{
    return record_layout::ReadItem(file, TreeFileFindNode(file, path), layout, record);
}

} // namespace

std::span<const record_layout::Layout* const> record_layout::KeysAlertsLayouts()
{
    return kLayouts;
}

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
    // Touches the settings only and leaves tone_off and tone_steps alone, which ReadAlertTones
    // relies on when /2/2/1 is missing.
    ALERT_TONE_DATA& alert = m_AlertTones;
    alert.alert_flag_a = 0;
    alert.alert_flag_b = 0;
    SetDeclaredDefault<&ALERT_TONE_DATA::alert_choice>(alert);
    alert.alert_flag_c = 0;
    alert.alert_flag_d = 1;
    SetDeclaredDefault<&ALERT_TONE_DATA::alert_value_a>(alert);
    SetDeclaredDefault<&ALERT_TONE_DATA::alert_value_b>(alert);
}

void CMachineData::SetDefaultUserTones()
{
    ALERT_TONE_DATA& alert = m_AlertTones;
    // 0xFF in tone_off counts as switched off, since WriteAlertTones tests for a value other than
    // 0. Tones 2 to 8 therefore start off.
    std::memset(alert.tone_off, 0xFF, sizeof alert.tone_off);
    std::memset(alert.tone_steps, 0xFF, sizeof alert.tone_steps);

    // Tone 1: three beeps of 2100 Hz, 100 ms each with pauses of 100 ms.
    alert.tone_off[0] = 0;
    alert.tone_steps[0][0] = 1;  // repeat
    alert.tone_steps[1][0] = 3;  // tone count
    // Frequencies are in units of 10 Hz and durations in units of 10 ms: 210 stands for 2100 Hz
    // and 10 for 100 ms. A 0 is a pause, so the five steps are beep, pause, beep, pause, beep.
    const std::uint8_t frequencies[] = {210, 0, 210, 0, 210};
    // Steps past the fifth stay at this 0 instead of the 0xFF from the fill above.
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
    if (!record_layout::WriteItem(m_pFile, group, 1, kAlertSettingsLayout, alert))
        return false;

    // A tone switched off is stored as 0xFF throughout.
    ALERT_TONE_DATA stored = alert;
    // The work is done on a copy, so an off tone keeps its steps in m_AlertTones and loses them
    // only in the file. tone_off itself is not in the layout; the 0xFF steps are what records it
    // there.
    for (int k = 0; k < kToneCount; ++k)
        if (alert.tone_off[k] != 0)
            for (int row = 0; row < kToneRows; ++row)
                stored.tone_steps[row][k] = 0xFF;
    return record_layout::WriteItem(m_pFile, group, 2, kUserTonesLayout, stored);
}

bool CMachineData::ReadAlertTones()
{
    // Both nodes are decoded into local records first. m_AlertTones changes only once it is known
    // that neither read came back Short, so a failed load leaves it as it was.
    ALERT_TONE_DATA& alert = m_AlertTones;
    ALERT_TONE_DATA settings;
    switch (ReadPath(m_pFile, "/2/2/1", kAlertSettingsLayout, settings)) {
    case ItemRead::Missing:
        // The user tones keep what they hold.
        SetDefaultAlertSettings();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    ALERT_TONE_DATA tones;
    const ItemRead tonesRead = ReadPath(m_pFile, "/2/2/2", kUserTonesLayout, tones);
    if (tonesRead == ItemRead::Short)
        return false;

    // From here the record is rebuilt. The seven fields are copied one by one because
    // kAlertSettingsLayout fills in no others, and the 0xFF fill supplies the steps of tones found
    // to be off below.
    std::memset(&alert, 0xFF, sizeof alert);
    alert.alert_flag_a = settings.alert_flag_a;
    alert.alert_flag_b = settings.alert_flag_b;
    alert.alert_choice = settings.alert_choice;
    alert.alert_flag_c = settings.alert_flag_c;
    alert.alert_flag_d = settings.alert_flag_d;
    alert.alert_value_a = settings.alert_value_a;
    alert.alert_value_b = settings.alert_value_b;

    if (tonesRead == ItemRead::Missing) {
        SetDefaultUserTones();
        return true;
    }
    for (int k = 0; k < kToneCount; ++k) {
        // WriteAlertTones stores an off tone as 0xFF, so row 2 alone decides. For the same reason
        // 0xFF cannot serve as the first frequency of an active tone. A 0 there is valid and
        // counts as switched on.
        if (tones.tone_steps[kFirstFrequencyRow][k] == 0xFF) {
            // No first frequency: the tone is switched off, its steps stay 0xFF.
            alert.tone_off[k] = 1;
            continue;
        }
        for (int row = 0; row < kToneRows; ++row)
            alert.tone_steps[row][k] = tones.tone_steps[row][k];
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
    // All functions start at 0, so entries not named below have function 0 by default. The
    // clearing has to come before the railway entries as well.
    std::memset(keys.key_functions, 0, sizeof keys.key_functions);
    keys.key_functions[0] = 13;   // TK
    keys.key_functions[1] = 12;
    keys.key_functions[8] = 37;   // P1
    keys.key_functions[10] = 19;  // P2
    keys.key_functions[16] = 37;
    keys.key_functions[18] = 19;
    if (ModelCaps::Current().railway) {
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
        // Encoded by kCallKeysLayout, a default key is the bytes 0x01 and 0xF2, then value 0 and
        // target 2 in two bytes each. The shortcut keys start with the same values.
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
    // One record, m_Keys, feeds all three nodes, each layout taking its own fields. The chain
    // stops at the first failure, so no later node is created after that.
    return group != 0 && record_layout::WriteItem(m_pFile, group, 1, kProgrammableKeysLayout, m_Keys)
        && record_layout::WriteItem(m_pFile, group, 2, kCallKeysLayout, m_Keys)
        && record_layout::WriteItem(m_pFile, group, 3, kShortcutKeysLayout, m_Keys);
}

bool CMachineData::ReadKeys()
{
    KEY_SETTINGS_DATA& keys = m_Keys;
    // Unlike the alert tones, the keys are read straight into m_Keys, each layout filling its own
    // fields. When a later node is Short, the parts read before it have already changed.
    switch (ReadPath(m_pFile, "/2/4/1", kProgrammableKeysLayout, keys)) {
    case ItemRead::Missing:
        SetDefaultProgrammableKeys();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    // Applied after the read so that it overrides whatever the file holds. The defaults use the
    // same 13 and 12, which is why the Missing branch can return earlier.
    if (g_nRadioKind == 1) {
        // A mobile radio's TK key is fixed.
        keys.key_functions[0] = 13;
        keys.key_functions[1] = 12;
    }

    // For older files the two nodes are not looked at; both key groups get defaults instead.
    // Version 172 itself already takes the reads below.
    if (g_nFileFormatVersion < kCallKeysVersion) {
        SetDefaultCallKeys();
        SetDefaultShortcutKeys();
        return true;
    }

    switch (ReadPath(m_pFile, "/2/4/2", kCallKeysLayout, keys)) {
    case ItemRead::Missing:
        SetDefaultCallKeys();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }

    switch (ReadPath(m_pFile, "/2/4/3", kShortcutKeysLayout, keys)) {
    case ItemRead::Missing:
        SetDefaultShortcutKeys();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Radio menu

void CMachineData::SetDefaultRadioMenu()
{
    // Entries are set in layers, so the order matters: all on, then the fixed list off, then the
    // entries that depend on model and region.
    RADIO_MENU_DATA& menu = m_RadioMenu;
    std::memset(&menu, 0xFF, sizeof menu);
    SetDeclaredDefault<&RADIO_MENU_DATA::menu_hang_time>(menu);
    for (std::uint8_t& entry : menu.menu_entry)
        entry = 1;
    // The lists use entry numbers counted from 1, while the array starts at 0: entry 40 is
    // menu_entry[39], which the layout puts in byte 10, bit 3.
    for (int entry : {1, 10, 13, 14, 15, 39, 40, 43, 45, 46, 47, 49, 50, 51, 56})
        menu.menu_entry[entry - 1] = 0;
    // Holds the value to store, not a flag for being off: 0 on mobile models, 1 on others.
    const std::uint8_t mobileOff = IsMobileModel() ? 0 : 1;
    menu.menu_entry[27 - 1] = mobileOff;
    menu.menu_entry[31 - 1] = mobileOff;
    menu.menu_entry[33 - 1] = mobileOff;
    menu.menu_entry[44 - 1] = ModelCaps::Current().menuEntry44Off ? 0 : 1;
    // On the OBR menu entries 36 to 38 sit under entry 44: with 44 off they
    // start off, as the menu page would write them.
    if (ModelCaps::Current().menuEntry44Off && ModelCaps::Current().obrMenu)
        for (int entry : {36, 37, 38})
            menu.menu_entry[entry - 1] = 0;
    menu.menu_entry[48 - 1] = g_nSignalRegion == 2 ? 1 : 0;
}

bool CMachineData::FixRadioMenuEntries(RADIO_MENU_DATA& menu)
{
    // The copy allows the comparison at the end: the result is true when a rule changed at least
    // one entry. The rules set constants, so a second call on the same record returns false.
    const RADIO_MENU_DATA before = menu;
    if (IsMobileModel()) {
        for (int entry : {27, 31, 33, 43})
            menu.menu_entry[entry - 1] = 0;
    }
    if (MenuEntry17Forced())
        menu.menu_entry[17 - 1] = 1;
    // Entries 38 and 51 are cleared whatever the model or region, so a value read from a file or
    // set elsewhere does not survive.
    menu.menu_entry[38 - 1] = 0;
    menu.menu_entry[51 - 1] = 0;
    // In region 2 entry 48 is left as it is; only elsewhere is it forced off.
    if (g_nSignalRegion != 2)
        menu.menu_entry[48 - 1] = 0;
    return std::memcmp(&before, &menu, sizeof menu) != 0;
}

bool CMachineData::WriteRadioMenu(std::uint32_t parent)
{
    // A reference, not a copy as for the alert tones: the fixes change m_RadioMenu itself, so
    // after a save memory and file hold the same entries.
    RADIO_MENU_DATA& menu = m_RadioMenu;
    // Entries the model fixes; the record keeps them.
    FixRadioMenuEntries(menu);
    return record_layout::WriteItem(m_pFile, parent, 5, kRadioMenuLayout, menu);
}

bool CMachineData::ReadRadioMenu()
{
    switch (ReadPath(m_pFile, "/2/5", kRadioMenuLayout, m_RadioMenu)) {
    case ItemRead::Missing:
        SetDefaultRadioMenu();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    // Read as a save writes it (the entries the model fixes), so the menu
    // page shows what the file will hold.
    FixRadioMenuEntries(m_RadioMenu);
    return true;
}
