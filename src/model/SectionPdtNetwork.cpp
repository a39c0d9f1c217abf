// PDT network, control channel and dialling sections of a trunking
// configuration (sub-type above 15):
//
//   /20/2/1  network block, 64 bytes: the standard layout, or the regional
//            layout while the marker file "Pellavor.txt" is present
//   /20/3/1  hunting parameters, 48 bytes
//   /20/3/2  fixed control channels, 11216 bytes (16-byte header, 200 rows)
//   /20/3/3  flexible channels, 10400 bytes (200 rows), Tier III only
//   /20/3/6  enhanced fixed control channels, 11520 bytes (20 segments,
//            200 rows), Tier III only
//   /20/3/5  fixed channel extension, 560 bytes (10 rows)
//   /20/4/1  dial mode, 16 bytes
//   /20/4/2  MPT 1343 numbering scheme, 2400 bytes (100 rows of 24), model
//            QV065 and Tier III only
//
// Every block is stored through its record layout below; the loaders then
// repair the fields named below. Defaults that depend on the
// band use g_dRadioMinRxFreq and g_dRadioMaxRxFreq.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "model/MachineData.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"
#include "model/TrunkingLayouts.h"

using namespace section_bytes;
using namespace record_layout;

namespace {

// The file layouts are the memory layouts without padding.
static_assert(offsetof(PDT_NETWORK_DATA, authorisation) == 20);
// Each asserted offset is also the field's byte position in its record layout below. A field
// added, widened or moved ahead of one of them stops the build instead of shifting file bytes
// unnoticed.
static_assert(offsetof(PDT_NETWORK_PELLAVOR_DATA, two_way_choice) == 12);
static_assert(offsetof(PDT_HUNT_PARAM_DATA, switches) == 16);
static_assert(offsetof(PDT_HUNT_PARAM_DATA, a_margin) == 20);
// The name starts at 16 because 2+2+4+4+2+2 bytes stand before it, and its 16 two-byte units end
// at 48, where flags follows. Three spare bytes then bring value to 52.
static_assert(offsetof(PDT_FIXED_CHANNEL_DATA, name) == 16);
static_assert(offsetof(PDT_FIXED_CHANNEL_DATA, flags) == 48);
static_assert(offsetof(PDT_FIXED_CHANNEL_DATA, value) == 52);
static_assert(offsetof(PDT_FLEX_CHANNEL_DATA, value) == 48);
static_assert(offsetof(PDT_CHANNEL_SEGMENT_DATA, first_channel) == 12);
static_assert(offsetof(PDT_DIAL_MODE_DATA, dial_mode) == 10);
static_assert(offsetof(PDT_DIAL_MODE_DATA, fleet_group_number) == 14);
static_assert(offsetof(NUMBER_SCHEME_ROW_DATA, derived_value) == 10);

// Node ids under /20/2, /20/3 and /20/4.
constexpr std::uint16_t kNetworkId = 1;
// An id counts only under its own parent, so network, hunting and dial mode can all be 1. The ids
// under /20/3 must differ from one another.
constexpr std::uint16_t kHuntingId = 1;
constexpr std::uint16_t kFixedChannelsId = 2;
constexpr std::uint16_t kFlexChannelsId = 3;
constexpr std::uint16_t kFixedExtensionId = 5;
constexpr std::uint16_t kEnhancedChannelsId = 6;
constexpr std::uint16_t kDialModeId = 1;
constexpr std::uint16_t k1343SchemeId = 2;

// File sizes in bytes. The fixed table is 16 + 200 x 56 = 11216 and the enhanced table 20 x 16 +
// 200 x 56 = 11520. ReadBlockNode asks for the whole size, so a larger value here turns existing
// nodes into short ones.
constexpr std::size_t kNetworkSize = 64;
constexpr std::size_t kHuntingSize = 48;
constexpr std::size_t kFixedChannelsSize = 11216;
constexpr std::size_t kFlexChannelsSize = 10400;
constexpr std::size_t kFixedExtensionSize = 560;
constexpr std::size_t kEnhancedChannelsSize = 11520;
constexpr std::size_t kDialModeSize = 16;
constexpr std::size_t k1343SchemeSize = 2400;
// Also the array bound in RecomputeSchemeDerivedValues, which takes the table by reference: the
// call compiles only while the member has exactly this many rows.
constexpr int k1343SchemeRows = 100;

// Files from this version on carry the network block.
constexpr int kNetworkVersion = 170;

// Dial mode: the area numbers the radio accepts, and the stand-in the writer
// stores for one above them.
constexpr std::uint16_t kMaxAreaNumber = 806;
// Serves twice: as the default of both area numbers and as the replacement in SettleAreaNumbers.
// It has to stay at or below kMaxAreaNumber, or settled blocks would hold a refused value.
constexpr std::uint16_t kDefaultAreaNumber = 800;
constexpr std::uint16_t kDefaultFleetGroup = 5501;

// Reads the global on each call, so the answer follows the sub-type selected at that moment.
bool IsTierIII() { return g_byRadioSubType == 50 || g_byRadioSubType == 52; }

// An area number above the ones the radio accepts is stored as the stand-in.
void SettleAreaNumbers(PDT_DIAL_MODE_DATA& block)
{
    // The limit itself passes: 806 stays, 807 becomes 800, and so does a field still filled with
    // 0xFF. A 0 is kept. Loader and writer share this step, and each number is settled on its own.
    if (block.area_number1 > kMaxAreaNumber)
        block.area_number1 = kDefaultAreaNumber;
    if (block.area_number2 > kMaxAreaNumber)
        block.area_number2 = kDefaultAreaNumber;
}

// The file system is asked on each call. Both layouts are 64 bytes under the same node id, so a
// size check cannot tell them apart: load and save of one file need the same answer here.
bool RegionalNetworkLayout() { return CSettings::FileExists(AppFilePath(u"Pellavor.txt")); }

// ---------------------------------------------------------------------------
// Band-dependent frequencies (Hz).

struct BAND_FREQUENCIES_DATA
{
    // In each band row the receive frequency lies 10 MHz above its transmit partner. The table
    // start is the base of channel counting in 12.5 kHz steps, not a channel in itself.
    std::uint32_t table_rx, table_tx;       // fixed table start
    // One step above the table start: 410000000 + 12500 = 410012500 for the 400-470 band.
    std::uint32_t first_rx, first_tx;       // first control channel
    // Channel 998 counted from the table start: 998 x 12500 = 12475000, so 410000000 gives
    // 422475000. SetDefaultPdtFixedExtension writes 998 as the channel number, so the two must
    // change together.
    std::uint32_t extension_rx, extension_tx;  // extension channel
};

const BAND_FREQUENCIES_DATA& BandFrequencies()
{
    // Static storage, because callers keep the returned reference beyond this call. The values
    // stand in the order of the struct's members.
    static constexpr BAND_FREQUENCIES_DATA kBands[] = {
        {146000000, 136000000, 146012500, 136012500, 158475000, 148475000},  // 136-174
        {410000000, 400000000, 410012500, 400012500, 422475000, 412475000},  // 400-470
        {460000000, 450000000, 460012500, 450012500, 472475000, 462475000},  // 450-520
        {358000000, 348000000, 358012500, 348012500, 370475000, 360475000},  // any other band
    };
    // The small addition lifts a limit that floating point left just under a whole number, such as
    // 135.999999, back to 136. After the floor both limits are whole numbers, so the exact
    // comparisons below are reliable.
    const double low = std::floor(g_dRadioMinRxFreq + 0.00001);
    const double high = std::floor(g_dRadioMaxRxFreq + 0.00001);
    // Both limits have to match. A radio of 400 to 480 MHz does not take the 400-470 row but falls
    // through to the last one.
    if (low == 136.0 && high == 174.0)
        return kBands[0];
    if (low == 400.0 && high == 470.0)
        return kBands[1];
    if (low == 450.0 && high == 520.0)
        return kBands[2];
    // The fallback is a fixed row. Its frequencies are not derived from the limits, so they need
    // not lie inside the radio's band.
    return kBands[3];
}

// MHz to whole Hz, truncated; held within 0..0xFFFFFFFF (0 for a band limit
// that is no number).
std::uint32_t MhzToHz(double mhz)
{
    const double hz = mhz * 1000000.0;
    // Written as a negated comparison because NaN fails every comparison: this form catches it
    // along with zero and negative values.
    if (!(hz > 0.0))
        return 0;
    // Has to come before the cast: converting a double outside the range of the target integer
    // type is undefined in C++.
    if (hz >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(hz);
}

// ---------------------------------------------------------------------------
// Record layouts. Bytes the radio does not use are kept as loaded.

using trunking_layouts::kNumberSchemeRowLayout;

// Each entry gives file offset, width and member, and the entries run without a gap from byte 0 to
// 63. The system code takes the seven bytes 8 to 14, the ten authorisation words bytes 20 to 39.
RECORD_LAYOUT(kNetworkLayout, PDT_NETWORK_DATA, kNetworkSize,
              RL_NUM(0, 2, network_code),
              RL_NUM(2, 1, network_model),
              RL_NUM(3, 1, identifier),
              RL_NUM(4, 2, la_code),
              RL_NUM(6, 2, site_code),
              RL_NUMS(8, 1, system_code),
              RL_NUM(15, 1, la_bits),
              RL_NUM(16, 1, two_way_choice),
              RL_NUM(17, 1, three_way_choice),
              RL_RAW(18, 2, unused1),
              RL_NUMS(20, 2, authorisation),
              RL_RAW(40, 24, unused2));

// Same length as the standard layout but other positions: network_model is byte 0 instead of 2,
// identifier byte 13 instead of 3. A block decoded through the wrong layout would still read as
// complete, with its values in the wrong fields.
RECORD_LAYOUT(kRegionalNetworkLayout, PDT_NETWORK_PELLAVOR_DATA, kNetworkSize,
              RL_NUM(0, 1, network_model),
              RL_NUM(1, 1, regional_field1),
              RL_NUM(2, 1, regional_field2),
              RL_NUM(3, 1, regional_field3),
              RL_NUMS(4, 1, system_code),
              RL_NUM(11, 1, regional_field4),
              RL_NUM(12, 1, two_way_choice),
              RL_NUM(13, 1, identifier),
              RL_NUM(14, 1, four_way_choice),
              RL_RAW(15, 49, unused));

// The C group has two margins, at byte 14 and at byte 21, which the loader repairs separately.
// Byte 20, a_margin, also decides whether the loader accepts the values from there to byte 25.
RECORD_LAYOUT(kHuntingLayout, PDT_HUNT_PARAM_DATA, kHuntingSize,
              RL_NUM(0, 1, choice),
              RL_RAW(1, 1, unused1),
              RL_NUM(2, 2, first_channel),
              RL_NUM(4, 2, last_channel),
              RL_NUM(6, 1, a_level),
              RL_NUM(7, 1, a_time),
              RL_NUM(8, 1, c_level),
              RL_NUM(9, 1, channel_plan),
              RL_NUM(10, 2, c_time),
              RL_NUM(12, 1, b_level),
              RL_NUM(13, 1, b_time),
              RL_NUM(14, 1, c_margin_tier3),
              RL_RAW(15, 1, unused2),
              RL_NUM(16, 1, switches),
              RL_RAW(17, 3, unused3),
              RL_NUM(20, 1, a_margin),
              RL_NUM(21, 1, c_margin),
              RL_NUM(22, 1, b_margin),
              RL_NUM(23, 1, a_second_level),
              RL_NUM(24, 1, c_count),
              RL_NUM(25, 1, b_extra_level),
              RL_RAW(26, 22, unused4));

// A control channel row; the name's 16 units as they stand.
RECORD_LAYOUT(kFixedChannelLayout, PDT_FIXED_CHANNEL_DATA, 56,
              RL_NUM(0, 2, slot_number),
              RL_NUM(2, 2, channel_number),
              RL_NUM(4, 4, rx_frequency),
              RL_NUM(8, 4, tx_frequency),
              RL_NUM(12, 2, code),
              RL_NUM(14, 2, unused1),
              RL_NUMS(16, 2, name),
              RL_NUM(48, 1, flags),
              RL_RAW(49, 3, unused3),
              RL_NUM(52, 2, value),
              RL_NUM(54, 2, unused2));

RECORD_LAYOUT(kFixedHeaderLayout, PDT_FIXED_CHANNEL_HEADER, 16,
              RL_NUM(0, 4, rx_start),
              RL_NUM(4, 4, tx_start),
              RL_NUM(8, 1, header_value),
              RL_NUM(9, 1, list_version),
              RL_RAW(10, 6, unused));

// Row i starts at 16 + 56 x i, so the last row, i = 199, starts at 11160 and ends with the node at
// 11216.
RECORD_LAYOUT(kFixedTableLayout, PDT_FIXED_CHANNEL_TABLE, kFixedChannelsSize,
              RL_RECORDS(0, header, kFixedHeaderLayout, PDT_FIXED_CHANNEL_HEADER, 16),
              RL_RECORDS(16, rows, kFixedChannelLayout, PDT_FIXED_CHANNEL_DATA, 56));

// Four bytes shorter than a fixed row: there is no flags field, so value sits at 48 instead of 52.
// The two row types cannot stand in for each other.
RECORD_LAYOUT(kFlexChannelLayout, PDT_FLEX_CHANNEL_DATA, 52,
              RL_NUM(0, 2, slot_number),
              RL_NUM(2, 1, selection),
              RL_RAW(3, 1, unused1),
              RL_NUM(4, 4, rx_frequency),
              RL_NUM(8, 4, tx_frequency),
              RL_NUM(12, 2, number1),
              RL_NUM(14, 2, number2),
              RL_NUMS(16, 2, name),
              RL_NUM(48, 2, value),
              RL_NUM(50, 2, unused2));

RECORD_LAYOUT(kSegmentLayout, PDT_CHANNEL_SEGMENT_DATA, 16,
              RL_NUM(0, 4, rx_frequency),
              RL_NUM(4, 4, tx_frequency),
              RL_NUM(8, 1, entry_number),
              RL_NUM(9, 1, flag),
              RL_NUM(10, 1, rx_step_code),
              RL_NUM(11, 1, tx_step_code),
              RL_NUM(12, 2, first_channel),
              RL_NUM(14, 2, last_channel));

// The rows begin at 320, right behind 20 segments of 16 bytes. They share the row layout of the
// fixed table, so a change to that layout moves both nodes.
RECORD_LAYOUT(kEnhancedTableLayout, PDT_ENHANCED_CHANNEL_TABLE, kEnhancedChannelsSize,
              RL_RECORDS(0, segments, kSegmentLayout, PDT_CHANNEL_SEGMENT_DATA, 16),
              RL_RECORDS(320, rows, kFixedChannelLayout, PDT_FIXED_CHANNEL_DATA, 56));

RECORD_LAYOUT(kDialModeLayout, PDT_DIAL_MODE_DATA, kDialModeSize,
              RL_NUM(0, 4, own_number),
              RL_NUM(4, 2, area_number1),
              RL_NUM(6, 2, area_number2),
              RL_RAW(8, 2, unused1),
              RL_NUM(10, 1, dial_mode),
              RL_RAW(11, 2, unused2),
              RL_NUM(13, 1, fleet_size),
              RL_NUM(14, 2, fleet_group_number));

// The list handed out by PdtNetworkLayouts. Reading and writing go through LayoutOf instead, so a
// new layout needs an entry in both places. The numbering row is not listed, as its layout comes
// from trunking_layouts.
constexpr const Layout* kLayouts[] = {
    &kNetworkLayout, &kRegionalNetworkLayout, &kHuntingLayout, &kFixedChannelLayout, &kFixedHeaderLayout,
    &kFixedTableLayout, &kFlexChannelLayout, &kSegmentLayout, &kEnhancedTableLayout, &kDialModeLayout};

// The layout of each block; a table of rows is a packed block of them.
constexpr const Layout& LayoutOf(const PDT_NETWORK_DATA*) { return kNetworkLayout; }
// The pointer is only a tag that picks the overload by type and is not dereferenced. A block type
// without an overload fails to compile in WriteBlockNode and ReadBlockNode.
constexpr const Layout& LayoutOf(const PDT_NETWORK_PELLAVOR_DATA*) { return kRegionalNetworkLayout; }
constexpr const Layout& LayoutOf(const PDT_HUNT_PARAM_DATA*) { return kHuntingLayout; }
constexpr const Layout& LayoutOf(const PDT_FIXED_CHANNEL_TABLE*) { return kFixedTableLayout; }
constexpr const Layout& LayoutOf(const PDT_FLEX_CHANNEL_DATA*) { return kFlexChannelLayout; }
// The bare row, used for the fixed extension, which is ten rows with no header in front. The table
// type above covers header and rows as one record.
constexpr const Layout& LayoutOf(const PDT_FIXED_CHANNEL_DATA*) { return kFixedChannelLayout; }
constexpr const Layout& LayoutOf(const PDT_ENHANCED_CHANNEL_TABLE*) { return kEnhancedTableLayout; }
constexpr const Layout& LayoutOf(const PDT_DIAL_MODE_DATA*) { return kDialModeLayout; }
constexpr const Layout& LayoutOf(const NUMBER_SCHEME_ROW_DATA*) { return kNumberSchemeRowLayout; }

// Turns a member's type into record type, record count and file size. PDT_FIXED_CHANNEL_DATA[10]
// gives ten records of 56 bytes, 560 in all; a plain struct counts as one record. Arrays must have
// one dimension, since only the first extent is counted.
template <class Block>
struct BLOCK_SHAPE_DATA
{
    using Record = std::remove_all_extents_t<Block>;
    static constexpr std::size_t kCount = std::is_array_v<Block> ? std::extent_v<Block> : 1;
    static const Layout& RecordLayout() { return LayoutOf(static_cast<const Record*>(nullptr)); }
    static std::size_t FileSize() { return kCount * RecordLayout().fileSize; }
};

// Every block fills its whole node.
static_assert(kFlexChannelsSize == 200 * 52);
// Arrays take their node size from count times row length, so these checks tie that product to the
// documented sizes. Single-record blocks pass their size to RECORD_LAYOUT instead.
static_assert(kFixedExtensionSize == 10 * 56);
static_assert(k1343SchemeSize == k1343SchemeRows * 24);

// Creates the data node `id` under parent holding the block's file bytes.
template <class Block>
bool WriteBlockNode(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const Block& block)
{
    using Shape = BLOCK_SHAPE_DATA<Block>;
    std::vector<std::uint8_t> bytes(Shape::FileSize());
    // An array and its first element share an address, so the cast yields the first record in both
    // the array and the single case. The block itself is const here: any settling of values must
    // happen before this call.
    EncodeBlock(Shape::RecordLayout(), reinterpret_cast<const typename Shape::Record*>(&block), Shape::kCount,
                bytes.data());
    return WriteDataNode(file, parent, id, bytes.data(), bytes.size());
}

// Reads node `path` into block; Missing and Short leave the block alone.
template <class Block>
ItemRead ReadBlockNode(CTreeFile* file, const char* path, Block& block)
{
    using Shape = BLOCK_SHAPE_DATA<Block>;
    std::vector<std::uint8_t> bytes(Shape::FileSize());
    // The bytes go to a buffer first and are decoded only when the whole node was there. That is
    // how a failed read leaves the block untouched, and callers can still choose between defaults
    // and an error.
    const ItemRead result = ReadItem(file, path, bytes.data(), bytes.size());
    if (result != ItemRead::Complete)
        return result;
    DecodeBlock(Shape::RecordLayout(), bytes.data(), reinterpret_cast<typename Shape::Record*>(&block),
                Shape::kCount);
    return ItemRead::Complete;
}

// A control channel row in use: its own position, channel, frequencies,
// code, name and value.
void SetControlRow(PDT_FIXED_CHANNEL_DATA& row, std::uint16_t slot, std::uint16_t channel,
                   std::uint32_t rx, std::uint32_t tx, std::uint16_t code, std::u16string_view name,
                   std::uint16_t value)
{
    // Flags and the three unused fields are not set here. The default methods fill the whole table
    // with 0xFF beforehand, so those fields stay 0xFF in the new row.
    row.slot_number = slot;
    row.channel_number = channel;
    row.rx_frequency = rx;
    row.tx_frequency = tx;
    row.code = code;
    SetNameField(row.name, name);
    row.value = value;
}

// The derived value of a numbering row: first identity x 2 - 4000, modulo 65536.
std::uint16_t SchemeDerivedValue(std::uint16_t firstIdentity)
{
    // Unsigned arithmetic makes the wrap well defined. 2001 gives 2 and 5501 gives 7002; an
    // identity below 2000 wraps, so 1999 gives 65534.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(firstIdentity) * 2u - 4000u);
}

// Run by the defaults and by the writer. The loader does not call it, so after a load the stored
// derived values stand until the next save.
void RecomputeSchemeDerivedValues(NUMBER_SCHEME_ROW_DATA (&rows)[k1343SchemeRows])
{
    for (NUMBER_SCHEME_ROW_DATA& row : rows) {
        // A free row is filled with 0xFF, which puts its entry number above 100, so it keeps its
        // fill. An entry number of 0 passes the test and is recomputed.
        if (row.entry_number <= k1343SchemeRows)
            row.derived_value = SchemeDerivedValue(row.first_identity);
    }
}

// Both ends belong to the range. A byte of 0 or 0xFF fails, which is how ReadPdtHunting recognises
// a margin that was not set.
bool InFiveToThirty(std::uint8_t value) { return value >= 5 && value <= 30; }

} // namespace

// The span views an array with static storage, so it stays valid for the whole run of the program.
std::span<const Layout* const> record_layout::PdtNetworkLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Network /20/2/1

void CMachineData::SetDefaultPdtNetwork()
{
    // Fourteen characters for the seven bytes of system_code. The regional branch uses this code
    // for all sub-types; only the standard layout switches to the Tier III one.
    static constexpr char16_t kSystemCode[] = u"11010111101111";
    static constexpr char16_t kSystemCodeTierIII[] = u"11010000001111";

    // Only the block of the layout in force gets defaults. The other member keeps what it held,
    // since this branch returns before the standard block is touched.
    if (RegionalNetworkLayout()) {
        PDT_NETWORK_PELLAVOR_DATA& block = m_PdtNetworkRegional;
        std::memset(&block, 0xFF, sizeof block);
        block.network_model = 3;
        block.regional_field1 = 1;
        block.regional_field2 = 1;
        block.regional_field3 = 14;
        CBaseUtil::HexTextToBytes(kSystemCode, block.system_code, sizeof block.system_code);
        block.regional_field4 = 15;
        block.two_way_choice = 1;
        block.identifier = 5;
        block.four_way_choice = 0;
        return;
    }

    const bool tierIII = IsTierIII();
    PDT_NETWORK_DATA& block = m_PdtNetwork;
    std::memset(&block, 0xFF, sizeof block);
    // Set ahead of network_code, which is derived from it: 15 - 14 = 1 on Tier III, 16 - 14 = 2
    // otherwise.
    block.site_code = tierIII ? 15 : 16;
    block.network_code = static_cast<std::uint16_t>(block.site_code - 14);
    block.network_model = 3;
    block.identifier = 1;
    block.la_code = 16;
    CBaseUtil::HexTextToBytes(tierIII ? kSystemCodeTierIII : kSystemCode, block.system_code,
                              sizeof block.system_code);
    block.la_bits = 5;
    block.two_way_choice = 1;
    block.three_way_choice = tierIII ? 1 : 0;
    // Undoes the 0xFF fill for these words, whose default is 0, while the unused bytes keep the
    // fill.
    for (std::uint16_t& value : block.authorisation)
        value = 0;
}

bool CMachineData::WritePdtNetwork(std::uint32_t parent)
{
    // The two-way choice is 1 or 2; a 0 is stored as 1, in both layouts.
    if (m_PdtNetworkRegional.two_way_choice == 0)
        m_PdtNetworkRegional.two_way_choice = 1;
    if (m_PdtNetwork.two_way_choice == 0)
        m_PdtNetwork.two_way_choice = 1;
    // Just one of the two blocks reaches the file. Both were settled above in the members
    // themselves, so the corrected choice also shows in memory after a save.
    if (RegionalNetworkLayout())
        return WriteBlockNode(m_pFile, parent, kNetworkId, m_PdtNetworkRegional);
    return WriteBlockNode(m_pFile, parent, kNetworkId, m_PdtNetwork);
}

bool CMachineData::ReadPdtNetwork()
{
    // The node is not looked at in an older file: version 169 takes the defaults even if a node is
    // present, version 170 is the first to be read.
    if (g_nFileFormatVersion < kNetworkVersion) {
        SetDefaultPdtNetwork();
        return true;
    }
    // Asked once and kept, so that the Tier III step at the end refers to the same block that was
    // read.
    const bool regional = RegionalNetworkLayout();
    const ItemRead result = regional
        ? ReadBlockNode(m_pFile, "/20/2/1", m_PdtNetworkRegional)
        : ReadBlockNode(m_pFile, "/20/2/1", m_PdtNetwork);
    if (result == ItemRead::Missing) {
        SetDefaultPdtNetwork();
        return true;
    }
    // A node that exists but is too short fails the load, unlike a missing one, which takes the
    // defaults.
    if (result == ItemRead::Short)
        return false;
    // On Tier III the three-way choice is fixed at 1, as in the defaults, whatever the file holds.
    // The regional block has no such field.
    if (!regional && IsTierIII())
        m_PdtNetwork.three_way_choice = 1;
    return true;
}

// ---------------------------------------------------------------------------
// Hunting parameters /20/3/1

void CMachineData::SetDefaultPdtHunting()
{
    PDT_HUNT_PARAM_DATA& block = m_PdtScanSettings.hunting;
    std::memset(&block, 0xFF, sizeof block);
    block.switches = 0xF0;          // the four check boxes off, the upper bits kept set
    block.choice = 0;
    block.first_channel = 1;
    block.last_channel = 1023;
    // Levels are stored as dBm + 150: -95 + 150 = 55. The other level fields follow the same rule,
    // down to 35 for -115 dBm.
    block.a_level = 55;             // -95 dBm
    block.a_time = 3;
    block.c_level = 50;             // -100 dBm
    block.channel_plan = 0;
    block.c_time = 5;
    block.b_level = 50;             // -100 dBm
    block.b_time = 3;
    block.c_margin_tier3 = 6;
    // These six values, a_margin to b_extra_level, appear again in the repair of ReadPdtHunting.
    // Change them in both places, and keep a_margin within 5 to 30, or the loader would replace
    // them on the next read.
    block.a_margin = 6;
    block.c_margin = 6;
    block.b_margin = 10;
    block.a_second_level = 45;      // -105 dBm
    block.c_count = 2;
    block.b_extra_level = 35;       // -115 dBm
}

bool CMachineData::WritePdtHunting(std::uint32_t parent)
{
    return WriteBlockNode(m_pFile, parent, kHuntingId, m_PdtScanSettings.hunting);
}

bool CMachineData::ReadPdtHunting()
{
    PDT_HUNT_PARAM_DATA& block = m_PdtScanSettings.hunting;
    switch (ReadBlockNode(m_pFile, "/20/3/1", block)) {
    case ItemRead::Missing:
        SetDefaultPdtHunting();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    // One field decides for the whole group: with a_margin at 31, a c_margin of 12 is replaced as
    // well. Of the switches only bit 3 is cleared, so 0xFF becomes 0xF7 and the other boxes keep
    // their state.
    if (!InFiveToThirty(block.a_margin)) {
        // The values from byte 20 on are not those of a current file: their
        // defaults, and the extra level of group B off.
        block.switches = static_cast<std::uint8_t>(block.switches & ~0x08u);
        block.a_margin = 6;
        block.c_margin = 6;
        block.b_margin = 10;
        block.a_second_level = 45;
        block.c_count = 2;
        block.b_extra_level = 35;
    }
    // Byte 14 lies ahead of the group judged above, so it is tested on its own and can be repaired
    // while that group stays as loaded.
    if (!InFiveToThirty(block.c_margin_tier3))
        block.c_margin_tier3 = 6;
    // Plans 0, 1 and 2 are kept; a higher value, 0xFF included, falls back to 0.
    if (block.channel_plan >= 3)
        block.channel_plan = 0;
    return true;
}

// ---------------------------------------------------------------------------
// Fixed control channels /20/3/2

void CMachineData::SetDefaultPdtFixedChannels()
{
    const BAND_FREQUENCIES_DATA& band = BandFrequencies();
    PDT_FIXED_CHANNEL_TABLE& table = m_PdtScanSettings.fixed_channels;
    std::memset(&table, 0xFF, sizeof table);
    // The header carries the base frequencies and row 0 the first channel above them: for 400-470
    // the header gets 410000000 and 400000000, the row 410012500 and 400012500.
    table.header.rx_start = band.table_rx;
    table.header.tx_start = band.table_tx;
    table.header.header_value = 0;
    table.header.list_version = 0;
    SetControlRow(table.rows[0], 1, 1, band.first_rx, band.first_tx, 1, u"", 1);
}

bool CMachineData::WritePdtFixedChannels(std::uint32_t parent)
{
    // Header and all 200 rows are stored, free rows with their 0xFF fill, so the node has the same
    // size however many channels are in use.
    return WriteBlockNode(m_pFile, parent, kFixedChannelsId,
                                              m_PdtScanSettings.fixed_channels);
}

bool CMachineData::ReadPdtFixedChannels()
{
    // The rows are taken as they stand, without a range check or repair.
    switch (ReadBlockNode(m_pFile, "/20/3/2", m_PdtScanSettings.fixed_channels)) {
    case ItemRead::Missing:
        SetDefaultPdtFixedChannels();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Flexible channels /20/3/3 (Tier III on file)

void CMachineData::SetDefaultPdtFlexChannels()
{
    // A reference to the array, not a pointer: sizeof rows then covers all 200 rows. With a
    // pointer the fill below would reach only a few bytes.
    PDT_FLEX_CHANNEL_DATA (&rows)[200] = m_PdtScanSettings.flexible_channels;
    std::memset(&rows, 0xFF, sizeof rows);
    PDT_FLEX_CHANNEL_DATA& row = rows[0];
    row.slot_number = 1;
    row.selection = 0;
    // Based on the radio's own lower limit, not on the band table. With 400 MHz the row receives
    // near 400.025 MHz and transmits 10 MHz higher, whereas in the band table receive is the
    // higher one.
    row.rx_frequency = MhzToHz(g_dRadioMinRxFreq + 0.025);
    row.tx_frequency = MhzToHz(g_dRadioMinRxFreq + 10.025);
    row.number1 = 1;
    row.number2 = 1;
    SetNameField(row.name, u"");
    row.value = 1;
}

bool CMachineData::WritePdtFlexChannels(std::uint32_t parent)
{
    // The sub-type is not tested here, nor in the enhanced writer: whether the node belongs in the
    // file is for the caller to decide.
    return WriteBlockNode(m_pFile, parent, kFlexChannelsId,
                                             m_PdtScanSettings.flexible_channels);
}

bool CMachineData::ReadPdtFlexChannels()
{
    // A node missing or shorter than the table gives the defaults; the load
    // goes on either way.
    if (ReadBlockNode(m_pFile, "/20/3/3", m_PdtScanSettings.flexible_channels)
        != ItemRead::Complete)
        SetDefaultPdtFlexChannels();
    return true;
}

// ---------------------------------------------------------------------------
// Enhanced fixed control channels /20/3/6 (Tier III on file)

void CMachineData::SetDefaultPdtEnhancedChannels()
{
    const BAND_FREQUENCIES_DATA& band = BandFrequencies();
    PDT_ENHANCED_CHANNEL_TABLE& table = m_PdtScanSettings.enhanced_fixed;
    std::memset(&table, 0xFF, sizeof table);
    SetControlRow(table.rows[0], 1, 1, band.first_rx, band.first_tx, 1, u"", 1);
    // The first segment starts at the same pair of frequencies as row 0 and covers channels 1 and
    // 2. Entry numbers count from 1, so array index 0 holds entry 1.
    PDT_CHANNEL_SEGMENT_DATA& segment = table.segments[0];
    segment.rx_frequency = band.first_rx;
    segment.tx_frequency = band.first_tx;
    segment.entry_number = 1;
    segment.flag = 1;
    segment.rx_step_code = 4;       // 10 kHz
    segment.tx_step_code = 4;
    segment.first_channel = 1;
    segment.last_channel = 2;
}

bool CMachineData::WritePdtEnhancedChannels(std::uint32_t parent)
{
    return WriteBlockNode(m_pFile, parent, kEnhancedChannelsId,
                                                 m_PdtScanSettings.enhanced_fixed);
}

bool CMachineData::ReadPdtEnhancedChannels()
{
    // Stricter than the flexible channels: there a short node gives the defaults, here it fails
    // the load.
    switch (ReadBlockNode(m_pFile, "/20/3/6", m_PdtScanSettings.enhanced_fixed)) {
    case ItemRead::Missing:
        SetDefaultPdtEnhancedChannels();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Fixed channel extension /20/3/5

void CMachineData::SetDefaultPdtFixedExtension()
{
    const BAND_FREQUENCIES_DATA& band = BandFrequencies();
    PDT_FIXED_CHANNEL_DATA (&rows)[10] = m_PdtScanSettings.fixed_extension;
    std::memset(&rows, 0xFF, sizeof rows);
    // The slot number is the row's place in this ten-row table, hence 1, while channel, code, name
    // and value all carry 998.
    SetControlRow(rows[0], 1, 998, band.extension_rx, band.extension_tx, 998, u"998", 998);
}

bool CMachineData::WritePdtFixedExtension(std::uint32_t parent)
{
    return WriteBlockNode(m_pFile, parent, kFixedExtensionId,
                                               m_PdtScanSettings.fixed_extension);
}

bool CMachineData::ReadPdtFixedExtension()
{
    switch (ReadBlockNode(m_pFile, "/20/3/5", m_PdtScanSettings.fixed_extension)) {
    case ItemRead::Missing:
        SetDefaultPdtFixedExtension();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Dial mode /20/4/1

void CMachineData::SetDefaultPdtDialMode()
{
    PDT_DIAL_MODE_DATA& block = m_PdtDialMode;
    std::memset(&block, 0xFF, sizeof block);
    block.own_number = 80020200;
    block.area_number1 = kDefaultAreaNumber;
    block.area_number2 = kDefaultAreaNumber;
    block.dial_mode = 0;
    block.fleet_size = 1;
    block.fleet_group_number = kDefaultFleetGroup;
    // The global mirrors fleet_size, and DefaultContactFor reads it for dial mode 2: 1 selects
    // 2005501900, another value 200235190. It has to be set again wherever fleet_size changes.
    g_byPdtDialModeFlag = block.fleet_size;
}

bool CMachineData::WritePdtDialMode(std::uint32_t parent)
{
    PDT_DIAL_MODE_DATA& block = m_PdtDialMode;
    // Works through the reference on the member, so after a save memory and file hold the same
    // area numbers.
    SettleAreaNumbers(block);
    return WriteBlockNode(m_pFile, parent, kDialModeId, block);
}

bool CMachineData::ReadPdtDialMode()
{
    PDT_DIAL_MODE_DATA& block = m_PdtDialMode;
    switch (ReadBlockNode(m_pFile, "/20/4/1", block)) {
    case ItemRead::Missing:
        SetDefaultPdtDialMode();
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    // Valid sizes are 0 and 1. The group number is replaced together with a bad size, since it is
    // not kept without a valid one; a block with size 0 or 1 keeps its group number unchecked.
    if (block.fleet_size >= 2) {
        block.fleet_size = 1;
        block.fleet_group_number = kDefaultFleetGroup;
    }
    // The area numbers as the writer settles them, so that the page shows
    // what the next save writes.
    SettleAreaNumbers(block);
    // Comes after the repair, so a size of 2 or more from the file does not reach the global.
    g_byPdtDialModeFlag = block.fleet_size;
    return true;
}

// ---------------------------------------------------------------------------
// MPT 1343 numbering scheme /20/4/2

void CMachineData::SetDefaultPdt1343Scheme(int variant)
{
    // A nonzero variant gives three-digit dialling: individuals 200 to 899 and groups 900 to 999.
    // Variant 0 gives 20 to 89 and 90 to 99. In both, the count of the first row ends right before
    // the group row begins.
    const bool threeDigit = variant != 0;
    std::memset(m_Pdt1343Scheme, 0xFF, sizeof m_Pdt1343Scheme);

    NUMBER_SCHEME_ROW_DATA& individual = m_Pdt1343Scheme[0];
    // Identities run from here over the row's count: 2001 to 2700 with three digits, 2001 to 2070
    // with two.
    individual.first_identity = 2001;
    individual.count = threeDigit ? 700 : 70;
    individual.kind = 0;
    individual.extra = 0;
    individual.first_dialled = threeDigit ? 200 : 20;
    individual.entry_number = 1;

    NUMBER_SCHEME_ROW_DATA& group = m_Pdt1343Scheme[1];
    // With three digits the groups take identities 5501 to 5600, with two digits 2351 to 2360.
    group.first_identity = threeDigit ? 5501 : 2351;
    group.count = threeDigit ? 100 : 10;
    group.kind = 1;
    group.extra = 0;
    group.first_dialled = threeDigit ? 900 : 90;
    group.entry_number = 2;

    // Must follow the assignments above, because it reads first_identity and entry_number. The
    // rows get 2 and 7002, or 2 and 702 for variant 0.
    RecomputeSchemeDerivedValues(m_Pdt1343Scheme);
}

bool CMachineData::WritePdt1343Scheme(std::uint32_t parent)
{
    // An edit to first_identity leaves the derived value behind, so it is brought up to date here,
    // in memory as well as in the node.
    RecomputeSchemeDerivedValues(m_Pdt1343Scheme);
    return WriteBlockNode(m_pFile, parent, k1343SchemeId, m_Pdt1343Scheme);
}

bool CMachineData::ReadPdt1343Scheme()
{
    // A missing node gives the three-digit scheme, the same one SetDefaultPdtSections chooses.
    switch (ReadBlockNode(m_pFile, "/20/4/2", m_Pdt1343Scheme)) {
    case ItemRead::Missing:
        SetDefaultPdt1343Scheme(1);
        return true;
    case ItemRead::Short:
        return false;
    case ItemRead::Complete:
        break;
    }
    return true;
}
