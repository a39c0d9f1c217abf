// Nodes the radio needs but no page edits: the index tables (/23, read back
// on load), the tables derived from other sections when saving (/12/2 the
// channel bitmap, /18 the call index, /8/19 the PDT short text bitmap) and
// the reserved tables written with fixed fill values (/8/2 .. /8/29, /16,
// /22/1, /4/8 .. /4/11, /6/11 .. /6/13).
//
// The index tables are array rows: 16-bit entries stored little-endian,
// one entry per table slot; the encryption key index is one byte per slot.
// The call index is a packed block of 4-byte entries.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/ByteOrder.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/RecordLayout.h"

namespace {

// Files below this version are not searched for /23 at all.
constexpr int kVersionWithIndexTables = 169;

// /23 and its children.
constexpr std::uint16_t kIndexGroupId = 23;
// Matches the highest child id in use, 12, not the number of children a save creates. That is at
// most six: ids 1, 4, 6, 2 and 3 outside signal region 2, plus 12 on the models that have it.
constexpr std::uint16_t kIndexGroupDeclared = 12;
constexpr std::uint16_t kDigitalContactIndexId = 1;
constexpr std::uint16_t kTwoToneContactIndexId = 2;
constexpr std::uint16_t kMdcContactIndexId = 3;
constexpr std::uint16_t kStatusIndexId = 4;
constexpr std::uint16_t kFiveToneContactIndexId = 5;
constexpr std::uint16_t kKeyIndexId = 6;
constexpr std::uint16_t kPdtContactIndexId = 12;
// An older key index node held only 30 entries.
constexpr std::size_t kShortKeyIndexSize = 30;

// One bit per channel number, so 128 bytes cover numbers 1 to 1024. WriteChannelBitmap checks
// numbers against kChannelCapacity only, which therefore must not exceed 1024.
constexpr std::size_t kChannelBitmapSize = 128;
constexpr std::size_t kCallIndexSize = 6144;
// 6144 / 4 = 1536 entries, which is room for three call lists of 512 entries each.
constexpr std::size_t kCallIndexEntries = kCallIndexSize / 4;
constexpr std::size_t kPdtShortTextBitmapSize = 16;

// The reserved node /8/28 and its source.
constexpr std::uint16_t kLargeReservedChildren = 15;
constexpr std::size_t kLargeReservedChildSize = 10088;
// The stride is smaller than the child size, so neighbouring children overlap: each repeats the
// last 10088 - 5088 = 5000 bytes of the one before it.
constexpr std::size_t kLargeReservedStride = 5088;

using record_layout::Layout;

// The index tables, each the array of its member.
using ListIndex = std::uint16_t[512];
using LongListIndex = std::uint16_t[1024];
using KeyIndex = std::uint8_t[128];
// These checks tie the layouts to the members: if a member's element type or length changes, the
// build stops here instead of a layout describing an array of another shape.
static_assert(std::is_same_v<decltype(CMachineData::m_DigitalContactIndex), ListIndex>);
static_assert(std::is_same_v<decltype(CMachineData::m_TwoToneContactIndex), ListIndex>);
static_assert(std::is_same_v<decltype(CMachineData::m_MdcContactIndex), ListIndex>);
static_assert(std::is_same_v<decltype(CMachineData::m_FiveToneContactIndex), ListIndex>);
static_assert(std::is_same_v<decltype(CMachineData::m_DmrStatusIndex), LongListIndex>);
static_assert(std::is_same_v<decltype(CMachineData::m_PdtContactRows), LongListIndex>);
static_assert(std::is_same_v<decltype(ENCRYPTION_KEY_TABLE_DATA::index), KeyIndex>);

RECORD_LAYOUT(kListIndexLayout, ListIndex, 1024, RL_ELEMENTS(0, 2));
RECORD_LAYOUT(kLongListIndexLayout, LongListIndex, 2048, RL_ELEMENTS(0, 2));
RECORD_LAYOUT(kKeyIndexLayout, KeyIndex, 128, RL_ELEMENTS(0, 1));
// An older key index node: its first 30 entries.
RECORD_LAYOUT(kShortKeyIndexLayout, KeyIndex, kShortKeyIndexSize, RL_ELEMENTS_N(0, 1, kShortKeyIndexSize));

// One entry of the call index /18: the call list and the entry's number.
struct CALL_INDEX_ENTRY_DATA
{
    std::uint8_t type;      // 1 two-tone, 2 DTMF, 3 MDC; 0xFF free
    std::uint16_t number;   // 1..512 in its list; 0xFFFF free
};

// Byte 1 has no field in the record and is written as 0xFF. MDC entry 5 thus begins with 3 and
// 0xFF, followed by the number in two bytes, and a free entry becomes four 0xFF bytes.
RECORD_LAYOUT(kCallIndexEntryLayout, CALL_INDEX_ENTRY_DATA, 4,
              RL_NUM(0, 1, type),
              RL_FILL(1, 1, 0xFF),
              RL_NUM(2, 2, number));

constexpr const Layout* kLayouts[] = {&kListIndexLayout, &kLongListIndexLayout, &kKeyIndexLayout,
                                      &kShortKeyIndexLayout, &kCallIndexEntryLayout};

// An index table from its node, only when the node holds all of it.
template <class Table>
void ReadIndexTable(CTreeFile* file, const char* path, const Layout& layout, Table& table)
{
    // The read result is dropped, so a node that is absent or too short does not fail the load.
    // ReadIndexTables fills the tables with 0xFF beforehand, and that is what such a table then
    // shows.
    record_layout::ReadItem(file, TreeFileFindNode(file, path), layout, table);
}

// Creates a data node as the last child of parent and writes all of data.
bool WriteDataNode(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const std::uint8_t* data,
                   std::size_t length)
{
    // The full length is declared when the node is created and the data follows in a second step.
    // A result of 0 means the creation failed; a write that reports fewer bytes than asked counts
    // as a failure too.
    const std::uint32_t node = TreeFileCreateNode(file, parent, kTreeModeChild, id,
                                                  static_cast<std::uint32_t>(length), 0);
    return node != 0 && CMachineData::WriteNodeData(file, node, data, length) == static_cast<int>(length);
}

bool WriteDataNode(CTreeFile* file, std::uint32_t parent, std::uint16_t id,
                   const std::vector<std::uint8_t>& data)
{
    return WriteDataNode(file, parent, id, data.data(), data.size());
}

bool WriteFilledNode(CTreeFile* file, std::uint32_t parent, std::uint16_t id, std::size_t length,
                     std::uint8_t fill)
{
    return WriteDataNode(file, parent, id, std::vector<std::uint8_t>(length, fill));
}

// A slot list: the list node (no data, its capacity declared) and one
// written child per record, ids 1, 2, 3 ...
bool WriteSlotList(CTreeFile* file, std::uint32_t parent, std::uint16_t id, std::uint16_t count,
                   std::size_t recordSize, const std::uint8_t* records)
{
    const std::uint32_t list = TreeFileCreateNode(file, parent, kTreeModeChild, id, 0, count);
    if (list == 0)
        return false;
    // Ids count from 1 but records from 0: child 3 is taken from records + 2 x recordSize. The
    // caller must supply count x recordSize contiguous bytes. The first failing child ends the
    // loop, and children already written stay in the tree.
    for (std::uint16_t k = 0; k < count; ++k)
        if (!WriteDataNode(file, list, static_cast<std::uint16_t>(k + 1), records + k * recordSize, recordSize))
            return false;
    return true;
}

bool WriteFilledSlotList(CTreeFile* file, std::uint32_t parent, std::uint16_t id, std::uint16_t count,
                         std::size_t recordSize)
{
    const std::vector<std::uint8_t> records(count * recordSize, 0xFF);
    return WriteSlotList(file, parent, id, count, recordSize, records.data());
}

// Entry numbers and in-use marks of the call lists.
std::uint16_t EntryNumberOf(const MDC_CONTACT_DATA& contact) { return contact.number; }
std::uint16_t EntryNumberOf(const TWO_TONE_CONTACT_DATA& contact) { return contact.contactNumber; }
// The flag is inverted: 0 means in use, and other values, 0xFF included, mean free.
bool IsDtmfCallInUse(const DTMF_CALL_DATA& entry) { return entry.unusedFlag == 0; }

} // namespace

std::span<const Layout* const> record_layout::IndexTablesLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Channel bitmap /12/2

bool CMachineData::WriteChannelBitmap(std::uint32_t parent)
{
    std::uint8_t bitmap[kChannelBitmapSize] = {};
    for (const CHANNEL_DATA& ch : m_Channels) {
        const unsigned n = ch.number;
        // Channel 10 gives (10 - 1) / 8 = 1 and (10 - 1) % 8 = 1, so bit 1 of byte 1. The lower
        // bound matters because n is unsigned and 0 - 1 would wrap to a huge index. Numbers out of
        // range are skipped, and a duplicate number sets the same bit again.
        if (n >= 1 && n <= static_cast<unsigned>(kChannelCapacity))
            bitmap[(n - 1) / 8] |= static_cast<std::uint8_t>(1u << ((n - 1) % 8));
    }
    return WriteDataNode(m_pFile, parent, 2, bitmap, sizeof bitmap);
}

// ---------------------------------------------------------------------------
// Index tables /23

bool CMachineData::WriteIndexTables(std::uint32_t root)
{
    const std::uint32_t group = TreeFileCreateNode(m_pFile, root, kTreeModeChild, kIndexGroupId, 0,
                                                   kIndexGroupDeclared);
    if (group == 0)
        return false;
    using record_layout::WriteItem;
    if (!WriteItem(m_pFile, group, kDigitalContactIndexId, kListIndexLayout, m_DigitalContactIndex)
        || !WriteItem(m_pFile, group, kStatusIndexId, kLongListIndexLayout, m_DmrStatusIndex)
        || !WriteItem(m_pFile, group, kKeyIndexId, kKeyIndexLayout, m_EncryptionKeys.index))
        return false;
    // A save holds either the five-tone table or the two-tone and MDC tables. ReadIndexTables
    // branches on the same tests for region and model, so the two methods must change together.
    if (g_nSignalRegion == 2) {
        if (!WriteItem(m_pFile, group, kFiveToneContactIndexId, kListIndexLayout, m_FiveToneContactIndex))
            return false;
    } else {
        if (!WriteItem(m_pFile, group, kTwoToneContactIndexId, kListIndexLayout, m_TwoToneContactIndex)
            || !WriteItem(m_pFile, group, kMdcContactIndexId, kListIndexLayout, m_MdcContactIndex))
            return false;
    }
    if (IsKnownModel() && g_byRadioSubType > 15) {
        if (!WriteItem(m_pFile, group, kPdtContactIndexId, kLongListIndexLayout, m_PdtContactRows))
            return false;
    }
    return true;
}

bool CMachineData::ReadIndexTables()
{
    // The return comes before the fill below, so for an older file the tables keep what they held
    // before the load.
    if (g_nFileFormatVersion < kVersionWithIndexTables)
        return true;

    // All seven tables are reset, including those the current region or model does not read, so no
    // entry from an earlier load survives. In the 16-bit tables the fill gives 0xFFFF per slot.
    std::memset(m_DigitalContactIndex, 0xFF, sizeof m_DigitalContactIndex);
    std::memset(m_DmrStatusIndex, 0xFF, sizeof m_DmrStatusIndex);
    std::memset(m_EncryptionKeys.index, 0xFF, sizeof m_EncryptionKeys.index);
    std::memset(m_FiveToneContactIndex, 0xFF, sizeof m_FiveToneContactIndex);
    std::memset(m_TwoToneContactIndex, 0xFF, sizeof m_TwoToneContactIndex);
    std::memset(m_MdcContactIndex, 0xFF, sizeof m_MdcContactIndex);
    std::memset(m_PdtContactRows, 0xFF, sizeof m_PdtContactRows);

    ReadIndexTable(m_pFile, "/23/1", kListIndexLayout, m_DigitalContactIndex);
    ReadIndexTable(m_pFile, "/23/4", kLongListIndexLayout, m_DmrStatusIndex);

    // The key index, or the first 30 entries of an older node of exactly 30.
    const std::uint32_t keys = TreeFileFindNode(m_pFile, "/23/6");
    // The short layout is used only for a node of exactly 30 bytes. Entries 31 to 128 then keep
    // the 0xFF from the fill above; for another length below 128 the whole index stays 0xFF.
    if (record_layout::ReadItem(m_pFile, keys, kKeyIndexLayout, m_EncryptionKeys.index)
            == section_bytes::ItemRead::Short
        && TreeFileNodeLength(m_pFile, keys) == static_cast<std::int64_t>(kShortKeyIndexSize))
        record_layout::ReadItem(m_pFile, keys, kShortKeyIndexLayout, m_EncryptionKeys.index);

    if (g_nSignalRegion == 2) {
        ReadIndexTable(m_pFile, "/23/5", kListIndexLayout, m_FiveToneContactIndex);
    } else {
        ReadIndexTable(m_pFile, "/23/2", kListIndexLayout, m_TwoToneContactIndex);
        ReadIndexTable(m_pFile, "/23/3", kListIndexLayout, m_MdcContactIndex);
    }
    if (IsKnownModel() && g_byRadioSubType > 15)
        ReadIndexTable(m_pFile, "/23/12", kLongListIndexLayout, m_PdtContactRows);
    return true;
}

// ---------------------------------------------------------------------------
// Call index /18

bool CMachineData::WriteCallIndex(std::uint32_t root)
{
    constexpr std::uint16_t kListCapacity = 512;
    constexpr std::uint8_t kTypeTwoTone = 1;
    constexpr std::uint8_t kTypeDtmf = 2;
    constexpr std::uint8_t kTypeMdc = 3;

    // Free entries are 0xFF throughout.
    std::vector<CALL_INDEX_ENTRY_DATA> index(kCallIndexEntries, CALL_INDEX_ENTRY_DATA{0xFF, 0xFFFF});
    std::size_t entries = 0;
    // Entries are packed without gaps in the order they are added. Once 1536 are stored further
    // ones are dropped, which keeps the write inside the block even if a list holds duplicate
    // numbers.
    auto add = [&](std::uint8_t type, std::uint16_t number) {
        if (entries < kCallIndexEntries)
            index[entries++] = CALL_INDEX_ENTRY_DATA{type, number};
    };
    // The list order fixes the entry order: MDC, then two-tone, then DTMF. With MDC contact 4,
    // two-tone contact 7 and DTMF slot 1 in use, the block starts {3, 4}, {1, 7}, {2, 1} and the
    // rest is free. Contacts numbered 0 or above 512 are left out.
    for (const MDC_CONTACT_DATA& contact : m_MdcContacts) {
        const std::uint16_t n = EntryNumberOf(contact);
        if (n >= 1 && n <= kListCapacity)
            add(kTypeMdc, n);
    }
    for (const TWO_TONE_CONTACT_DATA& contact : m_TwoToneContacts) {
        const std::uint16_t n = EntryNumberOf(contact);
        if (n >= 1 && n <= kListCapacity)
            add(kTypeTwoTone, n);
    }
    // A DTMF entry's number is its slot position plus one, so m_DtmfCallList must have at least
    // 512 slots.
    for (std::uint16_t n = 1; n <= kListCapacity; ++n)
        if (IsDtmfCallInUse(m_DtmfCallList[n - 1]))
            add(kTypeDtmf, n);
    std::vector<std::uint8_t> bytes(kCallIndexSize);
    record_layout::EncodeBlock(kCallIndexEntryLayout, index.data(), index.size(), bytes.data());
    return WriteDataNode(m_pFile, root, 18, bytes);
}

// ---------------------------------------------------------------------------
// Reserved nodes

void CMachineData::ResetReservedDigitalTables()
{
    RESERVED_DIGITAL_TABLES_DATA& reserved = m_ReservedDigitalTables;
    std::memset(reserved.block_12, 0, sizeof reserved.block_12);
    std::memset(reserved.tables_48, 0xFF, sizeof reserved.tables_48);
    std::memset(reserved.tables_688, 0xFF, sizeof reserved.tables_688);
    std::memset(reserved.table_25440, 0xFF, sizeof reserved.table_25440);
    // Recomputed by the quick text writer at the next save.
    std::memset(m_QuickTextMap, 0, sizeof m_QuickTextMap);
}

void CMachineData::ResetReservedBlock16()
{
    std::memset(m_ReservedBlock16, 0xFF, sizeof m_ReservedBlock16);
}

bool CMachineData::WriteReservedDigitalTables(std::uint32_t parent)
{
    // Contents are set anew at each save, so nothing put into these tables earlier reaches the
    // file. The reset also zeroes m_QuickTextMap, so code that needs the map must compute it after
    // this call.
    ResetReservedDigitalTables();
    const RESERVED_DIGITAL_TABLES_DATA& reserved = m_ReservedDigitalTables;
    CTreeFile* const file = m_pFile;

    if (!WriteDataNode(file, parent, 12, reserved.block_12, sizeof reserved.block_12))
        return false;
    const std::uint16_t ids48[3] = {2, 3, 4};
    for (int t = 0; t < 3; ++t)
        if (!WriteSlotList(file, parent, ids48[t], 32, 48, &reserved.tables_48[t][0][0]))
            return false;
    const std::uint16_t ids688[3] = {7, 8, 9};
    for (int t = 0; t < 3; ++t)
        if (!WriteSlotList(file, parent, ids688[t], 20, 688, &reserved.tables_688[t][0][0]))
            return false;
    if (!WriteDataNode(file, parent, 23, reserved.block_12, sizeof reserved.block_12)
        || !WriteDataNode(file, parent, 27, reserved.block_12, sizeof reserved.block_12))
        return false;
    for (std::uint16_t id : {20, 24, 21, 25, 22, 26})
        if (!WriteFilledSlotList(file, parent, id, 32, 48))
            return false;
    for (std::uint16_t id : {16, 17, 18})
        if (!WriteFilledSlotList(file, parent, id, 20, 1088))
            return false;

    // /8/19: which PDT short texts hold a text, by the layout the marker selects.
    const bool longTexts = CSettings::FileExists(AppFilePath(u"Pellavor1.txt"));
    const std::uint8_t* texts = longTexts ? m_PdtBaseSettings.quick_texts_long : m_PdtBaseSettings.quick_texts;
    const std::size_t recordSize = longTexts ? sizeof m_PdtBaseSettings.quick_texts_long / 10
                                             : sizeof m_PdtBaseSettings.quick_texts / 10;
    std::uint8_t shortTexts[kPdtShortTextBitmapSize] = {};
    for (std::size_t k = 1; k <= 10; ++k) {
        // The type sits 4 bytes before the end of a record in either layout. Only 1 to 10 count as
        // a text, so 0 and 0xFF leave the bit clear. Record 9 sets bit 0 of byte 1; of the 128
        // bits in the node only the first 10 can be set.
        const std::uint8_t type = texts[(k - 1) * recordSize + recordSize - 4];
        if (type >= 1 && type <= 10)
            shortTexts[(k - 1) / 8] |= static_cast<std::uint8_t>(1u << ((k - 1) % 8));
    }
    if (!WriteDataNode(file, parent, 19, shortTexts, sizeof shortTexts))
        return false;

    // Models without this capability end here successfully and get neither node 28 nor node 29.
    if (!ModelCaps::Current().largeReserved)
        return true;
    const std::uint32_t large = TreeFileCreateNode(file, parent, kTreeModeChild, 28, 0, kLargeReservedChildren);
    if (large == 0)
        return false;
    // Child k starts 5088 x (k - 1) bytes into the 25440-byte table; what
    // lies beyond the table's end is 0xFF.
    std::vector<std::uint8_t> child(kLargeReservedChildSize);
    for (std::uint16_t k = 1; k <= kLargeReservedChildren; ++k) {
        // The buffer is reused, so the fill must precede each copy or bytes of the previous child
        // would remain after a short copy.
        std::fill(child.begin(), child.end(), std::uint8_t{0xFF});
        const std::size_t start = kLargeReservedStride * (k - 1);
        // Child 4 starts at 15264 and still finds 10176 bytes, enough for a full copy. Child 5
        // starts at 20352 and copies the last 5088. Child 6 would start at 25440, the table's end,
        // so it and the later ones stay 0xFF. Without the test the unsigned subtraction below
        // would wrap from child 7 on.
        if (start < sizeof reserved.table_25440) {
            const std::size_t count = std::min(kLargeReservedChildSize, sizeof reserved.table_25440 - start);
            std::memcpy(child.data(), reserved.table_25440 + start, count);
        }
        if (!WriteDataNode(file, large, k, child))
            return false;
    }
    return WriteFilledNode(file, parent, 29, 4, 0);
}

bool CMachineData::WriteReservedBlock16(std::uint32_t root)
{
    ResetReservedBlock16();
    return WriteDataNode(m_pFile, root, 16, m_ReservedBlock16, sizeof m_ReservedBlock16);
}

bool CMachineData::WriteReserved22(std::uint32_t parent)
{
    return WriteFilledNode(m_pFile, parent, 1, 448, 0xFF);
}

bool CMachineData::WriteReservedMdc(std::uint32_t parent)
{
    // Evaluation stops at the first node that fails, so later ones are not created. Node 11
    // differs from the other three in being filled with zeros.
    return WriteFilledNode(m_pFile, parent, 8, 240, 0xFF) && WriteFilledNode(m_pFile, parent, 9, 80, 0xFF)
        && WriteFilledNode(m_pFile, parent, 10, 160, 0xFF) && WriteFilledNode(m_pFile, parent, 11, 12, 0);
}

bool CMachineData::WriteReservedFiveTone(std::uint32_t parent)
{
    return WriteFilledNode(m_pFile, parent, 11, 1680, 0xFF) && WriteFilledNode(m_pFile, parent, 12, 1680, 0xFF)
        && WriteFilledNode(m_pFile, parent, 13, 8, 0);
}
