// PDT base radio blocks of the trunking models (sub-type above 15): node
// /20/1 with the items 3 (positioning), 4 (call keys), 10 (one-key calls),
// 6 (keys), 7 (quick texts), 8 (status messages) and 9 (security).
//
// Every item holds its block through the record layouts below (the quick
// text tables are kept in memory as two byte arrays, each holding its ten
// records of the layout in use). Two writers change the block first:
// the positioning writer puts the program-wide GPS switch into byte 0, and
// the quick text writer stores the layout the marker file selects. Each
// loader copies its item into the block and then repairs the fields listed
// with it; a missing item gives the block's defaults.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsShared.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"
#include "model/TrunkingLayouts.h"

using namespace digital_lists;

namespace {

// This is the second part of the item paths below ("/20/1/..."), so the id and the paths have to
// change together.
constexpr std::uint16_t kBaseGroupId = 1;
constexpr std::uint16_t kBaseGroupDeclared = 12;
// The writers create each item under its id, while the readers find it by its path. Each id must
// therefore equal the last part of the matching path below, or a saved block would not be found
// again on loading.
constexpr std::uint16_t kGpsId = 3;
constexpr std::uint16_t kCallKeysId = 4;
constexpr std::uint16_t kOneKeyCallsId = 10;
constexpr std::uint16_t kKeysId = 6;
constexpr std::uint16_t kQuickTextsId = 7;
constexpr std::uint16_t kStatusMessagesId = 8;
constexpr std::uint16_t kSecurityId = 9;

// Full paths from the root, used by the readers only. The writers get the parent node handed in
// and never build a path.
constexpr char kGpsPath[] = "/20/1/3";
constexpr char kCallKeysPath[] = "/20/1/4";
constexpr char kOneKeyCallsPath[] = "/20/1/10";
constexpr char kKeysPath[] = "/20/1/6";
constexpr char kQuickTextsPath[] = "/20/1/7";
constexpr char kStatusMessagesPath[] = "/20/1/8";
constexpr char kSecurityPath[] = "/20/1/9";

// File size of the positioning and security items and of one call key record. The keys reader also
// sizes its buffer with it.
constexpr std::size_t kBlockSize = 48;
// This count only serves the static_assert in the writer. The table code takes its length from the
// array itself.
constexpr std::size_t kCallKeyCount = 5;
constexpr std::size_t kOneKeyCallCount = 15;
constexpr std::size_t kStatusCount = 95;
// File size of one status record, so the whole item takes 95 * 64 = 6080 bytes.
constexpr std::size_t kStatusSize = 64;

// Quick texts and status messages are read from these format versions on.
constexpr int kVersionWithQuickTexts = 166;
// A file of version 162 gets the default status messages even if it has an item 8; from 163 on the
// item is read.
constexpr int kVersionWithStatusMessages = 163;

// Only the existence of this file counts here; its content is not read.
constexpr char16_t kLongQuickTextMarker[] = u"Pellavor1.txt";

// Repair limits.
constexpr std::uint16_t kMaxReportInterval = 127;
// An interval of 127 is kept, while 128 or more is replaced by this default rather than cut down
// to the limit.
constexpr std::uint16_t kDefaultReportInterval = 10;
constexpr std::uint16_t kMaxReportDistance = 3500;
// Works like the interval: 3500 stays, 3501 becomes 30.
constexpr std::uint16_t kDefaultReportDistance = 30;
constexpr std::uint8_t kMaxGpsMode = 2;
// The limit itself is still valid. A value above it resets much more than this one field, see
// ReadPdtSecurity.
constexpr std::uint8_t kMaxSecurityWaitTime = 60;

// Within these blocks the sub-type only decides the code and text of the first default status
// message.
bool IsTierIII() { return g_byRadioSubType == 50 || g_byRadioSubType == 52; }

// The disk is asked at every call and the answer is not stored. Setting defaults, reading and
// writing each choose the layout by whether the file exists at that moment.
bool HasLongQuickTextMarker() { return CSettings::FileExists(AppFilePath(kLongQuickTextMarker)); }

// ---------------------------------------------------------------------------
// Block <-> item bytes

RECORD_LAYOUT(kPdtGpsLayout, PDT_GPS_DATA, kBlockSize,
              RL_NUM(0, 1, gps_on),
              RL_NUM(1, 1, time_zone),
              RL_NUM(2, 1, gps_value),
              RL_NUM(3, 1, report_switch),
              RL_NUM(4, 4, report_number),
              RL_NUM(8, 1, report_format),
              RL_NUM(9, 1, report_condition),
              RL_NUM(10, 2, report_interval),
              RL_NUM(12, 2, report_distance),
              RL_NUM(14, 1, gps_mode),
              RL_BYTES(15, unused));

// The caller provides kBlockSize bytes; the layout covers all 48 of them, including the unused
// tail from byte 15.
void GpsToBytes(const PDT_GPS_DATA& gps, std::uint8_t* bytes)
{
    record_layout::Encode(kPdtGpsLayout, gps, bytes);
}

// Plain decoding without range checks. ReadPdtGps repairs the fields afterwards.
void GpsFromBytes(const std::uint8_t* bytes, PDT_GPS_DATA& gps)
{
    record_layout::Decode(kPdtGpsLayout, bytes, gps);
}

// One record layout for both the 5 call keys and the 15 one-key calls; a change here alters both
// items. Bytes 6 and 7 keep the 4-byte number on offset 8.
RECORD_LAYOUT(kPdtCallKeyLayout, PDT_CALL_KEY_DATA, kBlockSize,
              RL_NUM(0, 2, contact),
              RL_NUM(2, 2, call_mode),
              RL_NUM(4, 2, message),
              RL_BYTES(6, unused_6),
              RL_NUM(8, 4, number),
              RL_BYTES(12, unused));

void CallKeyToBytes(const PDT_CALL_KEY_DATA& entry, std::uint8_t* bytes)
{
    record_layout::Encode(kPdtCallKeyLayout, entry, bytes);
}

void CallKeyFromBytes(const std::uint8_t* bytes, PDT_CALL_KEY_DATA& entry)
{
    record_layout::Decode(kPdtCallKeyLayout, bytes, entry);
}

// The text runs from byte 2 to byte 51, which gives 25 units of 2 bytes. The 12 bytes behind it
// are carried along unchanged.
RECORD_LAYOUT(kPdtStatusLayout, PDT_STATUS_MSG_DATA, kStatusSize,
              RL_NUM(0, 1, entry_number),
              RL_NUM(1, 1, status_code),
              RL_NUMS(2, 2, text),
              RL_BYTES(52, unused));

void StatusToBytes(const PDT_STATUS_MSG_DATA& message, std::uint8_t* bytes)
{
    record_layout::Encode(kPdtStatusLayout, message, bytes);
}

void StatusFromBytes(const std::uint8_t* bytes, PDT_STATUS_MSG_DATA& message)
{
    record_layout::Decode(kPdtStatusLayout, bytes, message);
}

// The key takes bytes 16 to 31. Byte 10 has no use here but is listed as a field, so a loaded
// value goes back into the file as it was.
RECORD_LAYOUT(kPdtSecurityLayout, PDT_SECURITY_DATA, kBlockSize,
              RL_NUM(0, 4, security_number),
              RL_NUM(4, 1, check_selection),
              RL_NUM(5, 1, check_time),
              RL_NUM(6, 1, check_count),
              RL_NUM(7, 1, lock_selection),
              RL_NUM(8, 2, lock_time),
              RL_NUM(10, 1, unused_10),
              RL_NUM(11, 1, auth_selection),
              RL_NUM(12, 1, switches),
              RL_NUM(13, 1, retry_count),
              RL_NUM(14, 1, retry_time),
              RL_NUM(15, 1, wait_time),
              RL_BYTES(16, auth_key),
              RL_BYTES(32, unused));

void SecurityToBytes(const PDT_SECURITY_DATA& security, std::uint8_t* bytes)
{
    record_layout::Encode(kPdtSecurityLayout, security, bytes);
}

// Overwrites the whole block, key included. The wait time can only be judged after this step, so
// the repair in ReadPdtSecurity follows it.
void SecurityFromBytes(const std::uint8_t* bytes, PDT_SECURITY_DATA& security)
{
    record_layout::Decode(kPdtSecurityLayout, bytes, security);
}

// The quick text tables: ten records of the standard layout, or of the
// layout the marker file selects. The text units are stored as they stand
// (a text may fill its field; what follows its end mark is kept).
constexpr std::size_t kQuickTextCount = 10;
// 70 text units (140 bytes), the number at byte 140 and 3 unused bytes; ten records make an item
// of 1440 bytes.
constexpr std::size_t kQuickTextSize = 144;
// 92 text units (184 bytes), the number at byte 184 and 3 unused bytes; ten records make an item
// of 1880 bytes.
constexpr std::size_t kQuickTextLongSize = 188;

RECORD_LAYOUT(kPdtQuickTextLayout, PDT_QUICK_TEXT_DATA, kQuickTextSize,
              RL_NUMS(0, 2, text),
              RL_NUM(140, 1, entry_number),
              RL_BYTES(141, unused));

RECORD_LAYOUT(kPdtQuickTextLongLayout, PDT_QUICK_TEXT_LONG_DATA, kQuickTextLongSize,
              RL_NUMS(0, 2, text),
              RL_NUM(184, 1, entry_number),
              RL_BYTES(185, unused));

// Wraps the ten records in one type, so that a single layout describes the whole table and one
// encode or decode call handles the complete item.
struct PDT_QUICK_TEXT_TABLE_DATA
{
    PDT_QUICK_TEXT_DATA texts[kQuickTextCount];
};

struct PDT_QUICK_TEXT_LONG_TABLE_DATA
{
    PDT_QUICK_TEXT_LONG_DATA texts[kQuickTextCount];
};

// The file size is ten times the record size, and each record goes through the record layout
// above. The reader and the writer take their buffer size from this layout's fileSize.
RECORD_LAYOUT(kPdtQuickTextTableLayout, PDT_QUICK_TEXT_TABLE_DATA, kQuickTextCount * kQuickTextSize,
              RL_RECORDS(0, texts, kPdtQuickTextLayout, PDT_QUICK_TEXT_DATA, kQuickTextSize));

RECORD_LAYOUT(kPdtQuickTextLongTableLayout, PDT_QUICK_TEXT_LONG_TABLE_DATA, kQuickTextCount * kQuickTextLongSize,
              RL_RECORDS(0, texts, kPdtQuickTextLongLayout, PDT_QUICK_TEXT_LONG_DATA, kQuickTextLongSize));

// The byte arrays of the block hold exactly these tables.
static_assert(sizeof(PDT_BASE_SETTINGS_DATA::quick_texts) == sizeof(PDT_QUICK_TEXT_TABLE_DATA));
// The encoder and decoder are given the raw byte arrays as the memory of these table types. A size
// mismatch would make them run past the array or miss its end, so it has to stop the build.
static_assert(sizeof(PDT_BASE_SETTINGS_DATA::quick_texts_long) == sizeof(PDT_QUICK_TEXT_LONG_TABLE_DATA));

// The layouts defined here, handed out by PdtBaseLayouts. A new layout has to be added by hand to
// appear there. The keys layout is not in the list because it belongs to trunking_layouts.
constexpr const record_layout::Layout* kLayouts[] = {&kPdtGpsLayout,
                                                     &kPdtCallKeyLayout,
                                                     &kPdtStatusLayout,
                                                     &kPdtSecurityLayout,
                                                     &kPdtQuickTextLayout,
                                                     &kPdtQuickTextLongLayout,
                                                     &kPdtQuickTextTableLayout,
                                                     &kPdtQuickTextLongTableLayout};

// A text into a memory text field: its units (at most N) and an end mark
// where there is room, 0xFFFF units behind.
template <std::size_t N>
void SetUnitsField(char16_t (&field)[N], std::u16string_view text)
{
    fixed_text::Write(field, text, fixed_text::Pad::MarkThenFree, N);
}

// The quick text table of the layout in use: the byte array that holds it
// and its layout.
struct QUICK_TEXT_TABLE_DATA
{
    // Points into the settings block and owns nothing; it may be used only as long as that block
    // exists.
    std::uint8_t* bytes;
    // Size of the table in memory, used for filling it. The size of the item in the file is
    // layout->fileSize.
    std::size_t size;
    const record_layout::Layout* layout;
};

// The only place that pairs a byte array with its layout. Defaults, reader and writer all go
// through it, so the two cannot be mixed up.
QUICK_TEXT_TABLE_DATA QuickTextTable(PDT_BASE_SETTINGS_DATA& base, bool longLayout)
{
    if (longLayout)
        return {base.quick_texts_long, sizeof base.quick_texts_long, &kPdtQuickTextLongTableLayout};
    return {base.quick_texts, sizeof base.quick_texts, &kPdtQuickTextTableLayout};
}

// A default quick text record: 0xFF throughout, then the text (with an end
// mark where there is room) and its number.
template <class Record>
void PutDefaultQuickText(std::uint8_t* at, std::u16string_view text, std::uint8_t number)
{
    // The record is built in a local variable and copied as bytes, because the table in the block
    // is a plain byte array and not an array of records. The caller must leave sizeof(Record)
    // bytes of room at the target.
    Record record;
    std::memset(&record, 0xFF, sizeof record);
    SetUnitsField(record.text, text);
    record.entry_number = number;
    std::memcpy(at, &record, sizeof record);
}

using section_bytes::ItemRead;
using section_bytes::ReadItem;

// Hands the bytes to the shared node writer. A false result goes up through the item's writer and
// ends WritePdtBase.
bool WriteItem(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const std::uint8_t* data,
               std::size_t size)
{
    return section_bytes::WriteDataNode(file, parent, id, data, size);
}

// The default authentication key of the security block: the program
// setting that holds it (the network's key, so it is the same for every
// radio of a fleet).
void NewAuthenticationKey(std::uint8_t (&key)[16])
{
    CMachineData::DefaultAuthenticationKey(key);
}

} // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const record_layout::Layout* const> record_layout::PdtBaseLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// The group

void CMachineData::SetDefaultPdtBase()
{
    // Each call fills only its own part of the block. The quick text call touches just the table
    // of the layout in use and leaves the other byte array as it was.
    SetDefaultPdtGps();
    SetDefaultPdtCallKeys();
    SetDefaultPdtOneKeyCalls();
    SetDefaultPdtKeys();
    SetDefaultPdtQuickTexts();
    SetDefaultPdtStatusMessages();
    SetDefaultPdtSecurity();
}

bool CMachineData::WritePdtBase(std::uint32_t parent)
{
    // Creates the group node that becomes the parent of all seven items. A handle of 0 means it
    // could not be created, and then no item is written.
    const std::uint32_t group =
        TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kBaseGroupId, 0, kBaseGroupDeclared);
    // The && chain stops at the first writer that fails: the items after it are not written, and
    // those before it are not taken back here.
    return group != 0 && WritePdtGps(group) && WritePdtCallKeys(group) && WritePdtOneKeyCalls(group)
        && WritePdtKeys(group) && WritePdtQuickTexts(group) && WritePdtStatusMessages(group)
        && WritePdtSecurity(group);
}

// ---------------------------------------------------------------------------
// Positioning /20/1/3

void CMachineData::SetDefaultPdtGps()
{
    PDT_GPS_DATA& gps = m_PdtBaseSettings.gps;
    // Filling with 0xFF first gives the unused tail its free value; the named fields are then set
    // one by one.
    std::memset(&gps, 0xFF, sizeof gps);
    // This default does not last through a save, because WritePdtGps replaces it with the
    // program-wide switch.
    gps.gps_on = 0;
    gps.time_zone = 20;
    gps.gps_value = 20;
    gps.report_switch = 0;
    gps.report_number = 32820200;
    gps.report_format = 0;
    gps.report_condition = 0;
    gps.report_interval = kDefaultReportInterval;
    gps.report_distance = kDefaultReportDistance;
    gps.gps_mode = 0;
}

bool CMachineData::WritePdtGps(std::uint32_t parent)
{
    PDT_GPS_DATA gps = m_PdtBaseSettings.gps;
    // Reduces the switch to 0 or 1, the value ReadPdtGps compares with.
    gps.gps_on = g_bGpsOn != 0 ? 1 : 0;
    // The block in memory gets the same value, so it matches the file after saving.
    m_PdtBaseSettings.gps.gps_on = gps.gps_on;
    std::uint8_t bytes[kBlockSize];
    GpsToBytes(gps, bytes);
    return WriteItem(m_pFile, parent, kGpsId, bytes, sizeof bytes);
}

// Shows the pattern of the item readers here. A missing item gives the defaults and counts as
// success; a short one returns false with the block untouched, since the bytes went into a local
// buffer; a complete one is decoded and, where needed, repaired.
bool CMachineData::ReadPdtGps()
{
    std::uint8_t bytes[kBlockSize];
    switch (ReadItem(m_pFile, kGpsPath, bytes, sizeof bytes)) {
    case ItemRead::Missing:
        SetDefaultPdtGps();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    PDT_GPS_DATA& gps = m_PdtBaseSettings.gps;
    GpsFromBytes(bytes, gps);
    // Any value other than 0 means on, so 0xFF becomes 1. The choices below go the other way: a
    // value outside their range falls back to 0.
    if (gps.report_switch != 0)
        gps.report_switch = 1;
    if (gps.report_format > 1)
        gps.report_format = 0;
    if (gps.report_condition > 1)
        gps.report_condition = 0;
    if (gps.gps_mode > kMaxGpsMode)
        gps.gps_mode = 0;
    // Only the upper limits of interval and distance are checked; an interval of 0 is kept as
    // loaded.
    if (gps.report_interval > kMaxReportInterval)
        gps.report_interval = kDefaultReportInterval;
    if (gps.report_distance > kMaxReportDistance)
        gps.report_distance = kDefaultReportDistance;
    // A file saved with GPS on turns the switch on; a file saved with it
    // off leaves the switch as it is.
    if (gps.gps_on == 1 && g_bGpsOn == 0) {
        // Only an exact 1 in the file leads here, so 0xFF in byte 0 does not turn GPS on.
        g_bGpsOn = 1;
        // The general settings hold a copy of the switch, which has to follow the program-wide
        // one.
        m_GeneralSettings.gps_on = 1;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Call keys /20/1/4 and one-key calls /20/1/10

void CMachineData::SetDefaultPdtCallKeys()
{
    // The number of a call key is not set below, so it stays 0xFFFFFFFF. The one-key calls differ
    // in this and start with number 0.
    std::memset(m_PdtBaseSettings.call_keys, 0xFF, sizeof m_PdtBaseSettings.call_keys);
    for (PDT_CALL_KEY_DATA& entry : m_PdtBaseSettings.call_keys) {
        entry.contact = 0;
        entry.call_mode = 0;
        entry.message = 0;
    }
}

void CMachineData::SetDefaultPdtOneKeyCalls()
{
    std::memset(m_PdtBaseSettings.one_key_calls, 0xFF, sizeof m_PdtBaseSettings.one_key_calls);
    for (PDT_CALL_KEY_DATA& entry : m_PdtBaseSettings.one_key_calls) {
        entry.contact = 0;
        entry.call_mode = 0;
        entry.message = 0;
        // Set in addition to the fields the call keys get; without this line the number would stay
        // 0xFFFFFFFF from the fill.
        entry.number = 0;
    }
}

namespace {

// The length comes from the array type, so the same code writes 5 * 48 = 240 bytes for the call
// keys and 15 * 48 = 720 bytes for the one-key calls.
template <std::size_t N>
bool WriteCallKeyTable(CTreeFile* file, std::uint32_t parent, std::uint16_t id,
                       const PDT_CALL_KEY_DATA (&table)[N])
{
    std::uint8_t bytes[N * kBlockSize];
    for (std::size_t k = 0; k < N; ++k)
        CallKeyToBytes(table[k], bytes + k * kBlockSize);
    return WriteItem(file, parent, id, bytes, sizeof bytes);
}

// The table from its item: Missing, Short (table untouched) or Complete.
template <std::size_t N>
ItemRead ReadCallKeyTable(CTreeFile* file, const char* path, PDT_CALL_KEY_DATA (&table)[N])
{
    std::uint8_t bytes[N * kBlockSize];
    // Reading goes into the local buffer first. The table is filled only from a complete item, so
    // a failed read cannot leave it half changed.
    const ItemRead result = ReadItem(file, path, bytes, sizeof bytes);
    if (result == ItemRead::Complete)
        for (std::size_t k = 0; k < N; ++k)
            CallKeyFromBytes(bytes + k * kBlockSize, table[k]);
    return result;
}

} // namespace

bool CMachineData::WritePdtCallKeys(std::uint32_t parent)
{
    // Keeps the array length at the file's count. A longer array would otherwise silently change
    // the size of the item.
    static_assert(std::extent_v<decltype(PDT_BASE_SETTINGS_DATA::call_keys)> == kCallKeyCount);
    return WriteCallKeyTable(m_pFile, parent, kCallKeysId, m_PdtBaseSettings.call_keys);
}

bool CMachineData::ReadPdtCallKeys()
{
    switch (ReadCallKeyTable(m_pFile, kCallKeysPath, m_PdtBaseSettings.call_keys)) {
    case ItemRead::Missing:
        SetDefaultPdtCallKeys();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    // The entries are taken as they stand in the file; no field of a call key is repaired.
    return true;
}

bool CMachineData::WritePdtOneKeyCalls(std::uint32_t parent)
{
    // The same guard for the 15 one-key calls.
    static_assert(std::extent_v<decltype(PDT_BASE_SETTINGS_DATA::one_key_calls)> == kOneKeyCallCount);
    return WriteCallKeyTable(m_pFile, parent, kOneKeyCallsId, m_PdtBaseSettings.one_key_calls);
}

bool CMachineData::ReadPdtOneKeyCalls()
{
    switch (ReadCallKeyTable(m_pFile, kOneKeyCallsPath, m_PdtBaseSettings.one_key_calls)) {
    case ItemRead::Missing:
        SetDefaultPdtOneKeyCalls();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Keys /20/1/6

void CMachineData::SetDefaultPdtKeys()
{
    TRUNK_KEY_DATA& keys = m_PdtBaseSettings.keys;
    // Bytes that are not set below stay 0xFF, while the key functions are all cleared to code 0 at
    // the end.
    std::memset(&keys, 0xFF, sizeof keys);
    keys.long_press_time = 20;
    keys.tk_short = 3;
    keys.tk_long = 4;
    std::memset(keys.sk_functions, 0, sizeof keys.sk_functions);
}

bool CMachineData::WritePdtKeys(std::uint32_t parent)
{
    // The keys use a layout shared through trunking_layouts, so a change to that layout also
    // changes this item.
    return record_layout::WriteItem(m_pFile, parent, kKeysId, trunking_layouts::kTrunkKeyLayout,
                                    m_PdtBaseSettings.keys);
}

bool CMachineData::ReadPdtKeys()
{
    // The shared keys layout is decoded from this buffer, so its file size must not exceed
    // kBlockSize.
    std::uint8_t bytes[kBlockSize];
    switch (ReadItem(m_pFile, kKeysPath, bytes, sizeof bytes)) {
    case ItemRead::Missing:
        SetDefaultPdtKeys();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    // Of the key functions only entries 4 to 7 are checked. A code above kMaxFurtherKeyFunction
    // becomes 0, and entries 0 to 3 keep what the file holds.
    TRUNK_KEY_DATA& keys = m_PdtBaseSettings.keys;
    record_layout::Decode(trunking_layouts::kTrunkKeyLayout, bytes, keys);
    // The two further keys of the mobiles (SK3, SK4) know codes 0..25 only.
    for (std::size_t i = 4; i < 8; ++i)
        if (keys.sk_functions[i] > kMaxFurtherKeyFunction)
            keys.sk_functions[i] = 0;
    return true;
}

// ---------------------------------------------------------------------------
// Quick texts /20/1/7

void CMachineData::SetDefaultPdtQuickTexts()
{
    // Asked once and kept for the whole function, because the table and the record type used below
    // must belong to the same layout.
    const bool longLayout = HasLongQuickTextMarker();
    const QUICK_TEXT_TABLE_DATA table = QuickTextTable(m_PdtBaseSettings, longLayout);
    // Frees all ten records of this table; at most the first two are filled again below.
    std::memset(table.bytes, 0xFF, table.size);
    const int texts[] = {TextId::PdtQuickText1, TextId::PdtQuickText2};
    // A default text is in use when it has a text: a language without it
    // leaves its entry free (0xFF), as the short text page stores an empty row.
    for (std::size_t k = 0; k < std::size(texts); ++k) {
        const std::u16string text = CLangText::GetLangString(texts[k]);
        if (text.empty())
            continue;
        // The number follows the position and not the count of texts in use. If the first text is
        // empty and the second is not, record 0 stays free and record 1 gets number 2.
        const auto number = static_cast<std::uint8_t>(k + 1);
        if (longLayout)
            PutDefaultQuickText<PDT_QUICK_TEXT_LONG_DATA>(table.bytes + k * sizeof(PDT_QUICK_TEXT_LONG_DATA), text,
                                                          number);
        else
            PutDefaultQuickText<PDT_QUICK_TEXT_DATA>(table.bytes + k * sizeof(PDT_QUICK_TEXT_DATA), text, number);
    }
}

bool CMachineData::WritePdtQuickTexts(std::uint32_t parent)
{
    // Only the table of the layout in use reaches the file; the other byte array is not saved.
    const QUICK_TEXT_TABLE_DATA table = QuickTextTable(m_PdtBaseSettings, HasLongQuickTextMarker());
    std::vector<std::uint8_t> bytes(table.layout->fileSize);
    // Encodes all ten records in one call, since the layout describes the table as a whole.
    record_layout::EncodeRecord(*table.layout, table.bytes, bytes.data());
    return WriteItem(m_pFile, parent, kQuickTextsId, bytes.data(), bytes.size());
}

bool CMachineData::ReadPdtQuickTexts()
{
    const QUICK_TEXT_TABLE_DATA table = QuickTextTable(m_PdtBaseSettings, HasLongQuickTextMarker());
    // Decided by version alone, before the item is looked up. A version 165 file gets the defaults
    // even when an item 7 is present.
    if (g_nFileFormatVersion < kVersionWithQuickTexts) {
        SetDefaultPdtQuickTexts();
        return true;
    }
    // The expected size depends on the marker file. With the long layout the item must have 1880
    // bytes, so one of 1440 bytes counts as short and the function returns false.
    std::vector<std::uint8_t> bytes(table.layout->fileSize);
    switch (ReadItem(m_pFile, kQuickTextsPath, bytes.data(), bytes.size())) {
    case ItemRead::Missing:
        SetDefaultPdtQuickTexts();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    // The decoded texts and numbers are not checked or repaired.
    record_layout::DecodeRecord(*table.layout, bytes.data(), table.bytes);
    return true;
}

// ---------------------------------------------------------------------------
// Status messages /20/1/8

void CMachineData::SetDefaultPdtStatusMessages()
{
    // Marks all 95 entries as free; only the first one is filled below.
    std::memset(m_PdtBaseSettings.status_messages, 0xFF, sizeof m_PdtBaseSettings.status_messages);
    PDT_STATUS_MSG_DATA& first = m_PdtBaseSettings.status_messages[0];
    const bool tierIII = IsTierIII();
    first.entry_number = 1;
    // For sub-types 50 and 52 the entry gets code 2 and a text ending in " 2"; for the others it
    // gets code 32 and a text ending in " 1". The entry number is 1 in both cases.
    first.status_code = tierIII ? 2 : 32;
    const std::u16string text =
        CLangText::GetLangString(TextId::PdtStatusMessage) + (tierIII ? u" 2" : u" 1");
    // The field holds 25 units, so a longer translated text is cut there and then has no end mark.
    SetUnitsField(first.text, text);
}

bool CMachineData::WritePdtStatusMessages(std::uint32_t parent)
{
    static_assert(std::extent_v<decltype(PDT_BASE_SETTINGS_DATA::status_messages)> == kStatusCount);
    // The string only serves as a byte buffer of 6080 bytes. Record k starts at k * 64, so the
    // last one, k = 94, starts at byte 6016 and ends exactly at the end.
    std::string bytes(kStatusCount * kStatusSize, '\xFF');
    auto* buffer = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (std::size_t k = 0; k < kStatusCount; ++k)
        StatusToBytes(m_PdtBaseSettings.status_messages[k], buffer + k * kStatusSize);
    return WriteItem(m_pFile, parent, kStatusMessagesId, buffer, bytes.size());
}

bool CMachineData::ReadPdtStatusMessages()
{
    // Like the quick texts, an older file is settled by its version before the item is looked up.
    if (g_nFileFormatVersion < kVersionWithStatusMessages) {
        SetDefaultPdtStatusMessages();
        return true;
    }
    std::string bytes(kStatusCount * kStatusSize, '\xFF');
    auto* buffer = reinterpret_cast<std::uint8_t*>(bytes.data());
    switch (ReadItem(m_pFile, kStatusMessagesPath, buffer, bytes.size())) {
    case ItemRead::Missing:
        SetDefaultPdtStatusMessages();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    // Runs only after the complete item has arrived, so the messages in memory are replaced all
    // together or not at all.
    for (std::size_t k = 0; k < kStatusCount; ++k)
        StatusFromBytes(buffer + k * kStatusSize, m_PdtBaseSettings.status_messages[k]);
    return true;
}

// ---------------------------------------------------------------------------
// Security /20/1/9

void CMachineData::SetDefaultPdtSecurity()
{
    PDT_SECURITY_DATA& security = m_PdtBaseSettings.security;
    // unused_10 and the tail from byte 32 are not set below and stay 0xFF.
    std::memset(&security, 0xFF, sizeof security);
    security.security_number = 80020900;
    security.check_selection = 1;
    security.check_time = 3;
    security.check_count = 0;
    security.lock_selection = 0;
    security.lock_time = 20;
    security.auth_selection = 0;
    security.switches = 0xC8;
    security.retry_count = 1;
    security.retry_time = 10;
    security.wait_time = 5;
    // Replaces all 16 key bytes that the fill had set to 0xFF.
    NewAuthenticationKey(security.auth_key);
}

bool CMachineData::WritePdtSecurity(std::uint32_t parent)
{
    std::uint8_t bytes[kBlockSize];
    // Written as it stands: unlike the positioning writer, this one changes nothing in the block
    // first.
    SecurityToBytes(m_PdtBaseSettings.security, bytes);
    return WriteItem(m_pFile, parent, kSecurityId, bytes, sizeof bytes);
}

bool CMachineData::ReadPdtSecurity()
{
    std::uint8_t bytes[kBlockSize];
    switch (ReadItem(m_pFile, kSecurityPath, bytes, sizeof bytes)) {
    case ItemRead::Missing:
        SetDefaultPdtSecurity();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    PDT_SECURITY_DATA& security = m_PdtBaseSettings.security;
    SecurityFromBytes(bytes, security);
    // A wait time beyond 60 s marks a block of an unknown layout: its
    // selections, counts and times and the key go back to their defaults;
    // the number and the lock fields stay.
    if (security.wait_time > kMaxSecurityWaitTime) {
        // These values repeat those of SetDefaultPdtSecurity, so a changed default has to be
        // changed in both places.
        security.auth_selection = 0;
        security.check_selection = 1;
        security.check_time = 3;
        security.check_count = 0;
        security.retry_count = 1;
        security.retry_time = 10;
        security.wait_time = 5;
        // Clears bits 4 and 5, sets bit 3 and keeps the other bits as loaded. 0x35 becomes 0x05
        // and then 0x0D; 0xFF becomes 0xCF. The result is therefore not always the default 0xC8.
        security.switches = static_cast<std::uint8_t>((security.switches & 0xCF) | 0x08);
        // The loaded key is replaced only in this case; with a wait time of up to 60 the key from
        // the file stays.
        NewAuthenticationKey(security.auth_key);
    }
    return true;
}
