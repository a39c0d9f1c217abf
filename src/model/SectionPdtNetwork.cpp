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
// Every block has the same layout in memory and on file (RecordsTrunking.h):
// the writers store the fields little-endian in order, the loaders read them
// back and then repair the fields named below. Defaults that depend on the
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
#include "model/SectionFileBytes.h"

using namespace section_bytes;

namespace {

// The file layouts are the memory layouts without padding.
static_assert(offsetof(PDT_NETWORK_DATA, authorisation) == 20);
static_assert(offsetof(PDT_NETWORK_PELLAVOR_DATA, two_way_choice) == 12);
static_assert(offsetof(PDT_HUNT_PARAM_DATA, switches) == 16);
static_assert(offsetof(PDT_HUNT_PARAM_DATA, a_margin) == 20);
static_assert(offsetof(PDT_FIXED_CHANNEL_DATA, name) == 16);
static_assert(offsetof(PDT_FIXED_CHANNEL_DATA, value) == 52);
static_assert(offsetof(PDT_FLEX_CHANNEL_DATA, value) == 48);
static_assert(offsetof(PDT_CHANNEL_SEGMENT_DATA, first_channel) == 12);
static_assert(offsetof(PDT_DIAL_MODE_DATA, dial_mode) == 10);
static_assert(offsetof(PDT_DIAL_MODE_DATA, fleet_group_number) == 14);
static_assert(offsetof(NUMBER_SCHEME_ROW_DATA, derived_value) == 10);

// Node ids under /20/2, /20/3 and /20/4.
constexpr std::uint16_t kNetworkId = 1;
constexpr std::uint16_t kHuntingId = 1;
constexpr std::uint16_t kFixedChannelsId = 2;
constexpr std::uint16_t kFlexChannelsId = 3;
constexpr std::uint16_t kFixedExtensionId = 5;
constexpr std::uint16_t kEnhancedChannelsId = 6;
constexpr std::uint16_t kDialModeId = 1;
constexpr std::uint16_t k1343SchemeId = 2;

constexpr std::size_t kNetworkSize = 64;
constexpr std::size_t kHuntingSize = 48;
constexpr std::size_t kFixedChannelsSize = 11216;
constexpr std::size_t kFlexChannelsSize = 10400;
constexpr std::size_t kFixedExtensionSize = 560;
constexpr std::size_t kEnhancedChannelsSize = 11520;
constexpr std::size_t kDialModeSize = 16;
constexpr std::size_t k1343SchemeSize = 2400;
constexpr int k1343SchemeRows = 100;

// Files from this version on carry the network block.
constexpr int kNetworkVersion = 170;

// Dial mode: the area numbers the radio accepts, and the stand-in the writer
// stores for one above them.
constexpr std::uint16_t kMaxAreaNumber = 806;
constexpr std::uint16_t kDefaultAreaNumber = 800;
constexpr std::uint16_t kDefaultFleetGroup = 5501;

bool IsTierIII() { return g_byRadioSubType == 50 || g_byRadioSubType == 52; }

bool RegionalNetworkLayout() { return CSettings::FileExists(AppFilePath(u"Pellavor.txt")); }

// ---------------------------------------------------------------------------
// Band-dependent frequencies (Hz).

struct BAND_FREQUENCIES_DATA
{
    std::uint32_t table_rx, table_tx;       // fixed table start
    std::uint32_t first_rx, first_tx;       // first control channel
    std::uint32_t extension_rx, extension_tx;  // extension channel
};

const BAND_FREQUENCIES_DATA& BandFrequencies()
{
    static constexpr BAND_FREQUENCIES_DATA kBands[] = {
        {146000000, 136000000, 146012500, 136012500, 158475000, 148475000},  // 136-174
        {410000000, 400000000, 410012500, 400012500, 422475000, 412475000},  // 400-470
        {460000000, 450000000, 460012500, 450012500, 472475000, 462475000},  // 450-520
        {358000000, 348000000, 358012500, 348012500, 370475000, 360475000},  // any other band
    };
    const double low = std::floor(g_dRadioMinRxFreq + 0.00001);
    const double high = std::floor(g_dRadioMaxRxFreq + 0.00001);
    if (low == 136.0 && high == 174.0)
        return kBands[0];
    if (low == 400.0 && high == 470.0)
        return kBands[1];
    if (low == 450.0 && high == 520.0)
        return kBands[2];
    return kBands[3];
}

// MHz to whole Hz, truncated; held within 0..0xFFFFFFFF (0 for a band limit
// that is no number).
std::uint32_t MhzToHz(double mhz)
{
    const double hz = mhz * 1000000.0;
    if (!(hz > 0.0))
        return 0;
    if (hz >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(hz);
}

// ---------------------------------------------------------------------------
// Field codec: one list of fields per block serves both directions. A block
// is moved field by field, little-endian, in declaration order; the move
// fails (and touches nothing beyond the buffer) when the list and the
// buffer's size disagree.

class FieldWriter
{
public:
    FieldWriter(std::uint8_t* bytes, std::size_t size) : m_at(bytes), m_end(bytes + size) {}

    void operator()(std::uint8_t value) { Put(&value, 1); }
    void operator()(std::uint16_t value)
    {
        std::uint8_t bytes[2];
        PutU16(bytes, value);
        Put(bytes, 2);
    }
    void operator()(std::uint32_t value)
    {
        std::uint8_t bytes[4];
        PutU32(bytes, value);
        Put(bytes, 4);
    }
    void operator()(char16_t value) { (*this)(static_cast<std::uint16_t>(value)); }
    template <class T, std::size_t N>
    void operator()(const T (&values)[N])
    {
        for (const T& value : values)
            (*this)(value);
    }

    bool Complete() const { return !m_failed && m_at == m_end; }

private:
    void Put(const std::uint8_t* bytes, std::size_t count)
    {
        if (m_failed || static_cast<std::size_t>(m_end - m_at) < count) {
            m_failed = true;
            return;
        }
        std::memcpy(m_at, bytes, count);
        m_at += count;
    }

    std::uint8_t* m_at;
    std::uint8_t* m_end;
    bool m_failed = false;
};

class FieldReader
{
public:
    FieldReader(const std::uint8_t* bytes, std::size_t size) : m_at(bytes), m_end(bytes + size) {}

    void operator()(std::uint8_t& value)
    {
        if (Take(1))
            value = m_at[-1];
    }
    void operator()(std::uint16_t& value)
    {
        if (Take(2))
            value = GetU16(m_at - 2);
    }
    void operator()(std::uint32_t& value)
    {
        if (Take(4))
            value = GetU32(m_at - 4);
    }
    void operator()(char16_t& value)
    {
        if (Take(2))
            value = static_cast<char16_t>(GetU16(m_at - 2));
    }
    template <class T, std::size_t N>
    void operator()(T (&values)[N])
    {
        for (T& value : values)
            (*this)(value);
    }

    bool Complete() const { return !m_failed && m_at == m_end; }

private:
    bool Take(std::size_t count)
    {
        if (m_failed || static_cast<std::size_t>(m_end - m_at) < count) {
            m_failed = true;
            return false;
        }
        m_at += count;
        return true;
    }

    const std::uint8_t* m_at;
    const std::uint8_t* m_end;
    bool m_failed = false;
};

// Block is the record type, const or not.
template <class Block, class Record>
concept BlockOf = std::is_same_v<std::remove_const_t<Block>, Record>;

// The fields of each block, in file order. Structured fields of a block go
// through their own Fields; plain arrays through the codec's array form.
template <class Io, BlockOf<PDT_NETWORK_DATA> Block>
constexpr void Fields(Io& io, Block& b)
{
    io(b.network_code); io(b.network_model); io(b.identifier); io(b.la_code); io(b.site_code);
    io(b.system_code); io(b.la_bits); io(b.two_way_choice); io(b.three_way_choice);
    io(b.unused1); io(b.authorisation); io(b.unused2);
}

template <class Io, BlockOf<PDT_NETWORK_PELLAVOR_DATA> Block>
constexpr void Fields(Io& io, Block& b)
{
    io(b.network_model); io(b.regional_field1); io(b.regional_field2); io(b.regional_field3);
    io(b.system_code); io(b.regional_field4); io(b.two_way_choice); io(b.identifier);
    io(b.four_way_choice); io(b.unused);
}

template <class Io, BlockOf<PDT_HUNT_PARAM_DATA> Block>
constexpr void Fields(Io& io, Block& b)
{
    io(b.choice); io(b.unused1); io(b.first_channel); io(b.last_channel); io(b.a_level);
    io(b.a_time); io(b.c_level); io(b.channel_plan); io(b.c_time); io(b.b_level); io(b.b_time);
    io(b.c_margin_tier3); io(b.unused2); io(b.switches); io(b.unused3); io(b.a_margin);
    io(b.c_margin); io(b.b_margin); io(b.a_second_level); io(b.c_count); io(b.b_extra_level);
    io(b.unused4);
}

template <class Io, BlockOf<PDT_FIXED_CHANNEL_DATA> Block>
constexpr void Fields(Io& io, Block& b)
{
    io(b.slot_number); io(b.channel_number); io(b.rx_frequency); io(b.tx_frequency); io(b.code);
    io(b.unused1); io(b.name); io(b.value); io(b.unused2);
}

template <class Io, BlockOf<PDT_FLEX_CHANNEL_DATA> Block>
constexpr void Fields(Io& io, Block& b)
{
    io(b.slot_number); io(b.selection); io(b.unused1); io(b.rx_frequency); io(b.tx_frequency);
    io(b.number1); io(b.number2); io(b.name); io(b.value); io(b.unused2);
}

template <class Io, BlockOf<PDT_CHANNEL_SEGMENT_DATA> Block>
constexpr void Fields(Io& io, Block& b)
{
    io(b.rx_frequency); io(b.tx_frequency); io(b.entry_number); io(b.flag); io(b.rx_step_code);
    io(b.tx_step_code); io(b.first_channel); io(b.last_channel);
}

template <class Io, BlockOf<PDT_DIAL_MODE_DATA> Block>
constexpr void Fields(Io& io, Block& b)
{
    io(b.own_number); io(b.area_number1); io(b.area_number2); io(b.unused1); io(b.dial_mode);
    io(b.unused2); io(b.fleet_size); io(b.fleet_group_number);
}

template <class Io, BlockOf<NUMBER_SCHEME_ROW_DATA> Block>
constexpr void Fields(Io& io, Block& b)
{
    io(b.first_identity); io(b.count); io(b.kind); io(b.extra); io(b.first_dialled);
    io(b.entry_number); io(b.derived_value); io(b.unused);
}

// A table of structured rows.
template <class Io, class Row, std::size_t N>
constexpr void Fields(Io& io, Row (&rows)[N])
{
    for (Row& row : rows)
        Fields(io, row);
}

template <class Io, BlockOf<PDT_FIXED_CHANNEL_HEADER> Block>
constexpr void Fields(Io& io, Block& b)
{
    io(b.rx_start); io(b.tx_start); io(b.header_value); io(b.list_version); io(b.unused);
}

template <class Io, BlockOf<PDT_FIXED_CHANNEL_TABLE> Block>
constexpr void Fields(Io& io, Block& b)
{
    Fields(io, b.header);
    Fields(io, b.rows);
}

template <class Io, BlockOf<PDT_ENHANCED_CHANNEL_TABLE> Block>
constexpr void Fields(Io& io, Block& b)
{
    Fields(io, b.segments);
    Fields(io, b.rows);
}

// The number of file bytes a block's field list moves.
class FieldCounter
{
public:
    constexpr void operator()(std::uint8_t) { m_size += 1; }
    constexpr void operator()(std::uint16_t) { m_size += 2; }
    constexpr void operator()(std::uint32_t) { m_size += 4; }
    constexpr void operator()(char16_t) { m_size += 2; }
    template <class T, std::size_t N>
    constexpr void operator()(const T (&values)[N])
    {
        for (const T& value : values)
            (*this)(value);
    }
    constexpr std::size_t Size() const { return m_size; }

private:
    std::size_t m_size = 0;
};

template <class Block>
constexpr std::size_t FileSize()
{
    Block block{};
    FieldCounter counter;
    Fields(counter, block);
    return counter.Size();
}

// Every field list covers its whole node.
static_assert(FileSize<PDT_NETWORK_DATA>() == kNetworkSize);
static_assert(FileSize<PDT_NETWORK_PELLAVOR_DATA>() == kNetworkSize);
static_assert(FileSize<PDT_HUNT_PARAM_DATA>() == kHuntingSize);
static_assert(FileSize<PDT_FIXED_CHANNEL_TABLE>() == kFixedChannelsSize);
static_assert(FileSize<PDT_FLEX_CHANNEL_DATA[200]>() == kFlexChannelsSize);
static_assert(FileSize<PDT_FIXED_CHANNEL_DATA[10]>() == kFixedExtensionSize);
static_assert(FileSize<PDT_ENHANCED_CHANNEL_TABLE>() == kEnhancedChannelsSize);
static_assert(FileSize<PDT_DIAL_MODE_DATA>() == kDialModeSize);
static_assert(FileSize<NUMBER_SCHEME_ROW_DATA[k1343SchemeRows]>() == k1343SchemeSize);

// Creates the data node `id` under parent holding the block's file bytes.
template <class Block>
bool WriteBlockNode(CTreeFile* file, std::uint32_t parent, std::uint16_t id, const Block& block)
{
    std::vector<std::uint8_t> bytes(FileSize<Block>());
    FieldWriter writer(bytes.data(), bytes.size());
    Fields(writer, block);
    return writer.Complete() && WriteDataNode(file, parent, id, bytes.data(), bytes.size());
}

// Reads node `path` into block; Missing and Short leave the block alone.
template <class Block>
ItemRead ReadBlockNode(CTreeFile* file, const char* path, Block& block)
{
    std::vector<std::uint8_t> bytes(FileSize<Block>());
    const ItemRead result = ReadItem(file, path, bytes.data(), bytes.size());
    if (result != ItemRead::Complete)
        return result;
    FieldReader reader(bytes.data(), bytes.size());
    Fields(reader, block);
    return reader.Complete() ? ItemRead::Complete : ItemRead::Short;
}

// A control channel row in use: its own position, channel, frequencies,
// code, name and value.
void SetControlRow(PDT_FIXED_CHANNEL_DATA& row, std::uint16_t slot, std::uint16_t channel,
                   std::uint32_t rx, std::uint32_t tx, std::uint16_t code, std::u16string_view name,
                   std::uint16_t value)
{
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
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(firstIdentity) * 2u - 4000u);
}

void RecomputeSchemeDerivedValues(NUMBER_SCHEME_ROW_DATA (&rows)[k1343SchemeRows])
{
    for (NUMBER_SCHEME_ROW_DATA& row : rows) {
        if (row.entry_number <= k1343SchemeRows)
            row.derived_value = SchemeDerivedValue(row.first_identity);
    }
}

bool InFiveToThirty(std::uint8_t value) { return value >= 5 && value <= 30; }

} // namespace

// ---------------------------------------------------------------------------
// Network /20/2/1

void CMachineData::SetDefaultPdtNetwork()
{
    static constexpr char16_t kSystemCode[] = u"11010111101111";
    static constexpr char16_t kSystemCodeTierIII[] = u"11010000001111";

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
    if (RegionalNetworkLayout())
        return WriteBlockNode(m_pFile, parent, kNetworkId, m_PdtNetworkRegional);
    return WriteBlockNode(m_pFile, parent, kNetworkId, m_PdtNetwork);
}

bool CMachineData::ReadPdtNetwork()
{
    if (g_nFileFormatVersion < kNetworkVersion) {
        SetDefaultPdtNetwork();
        return true;
    }
    const bool regional = RegionalNetworkLayout();
    const ItemRead result = regional
        ? ReadBlockNode(m_pFile, "/20/2/1", m_PdtNetworkRegional)
        : ReadBlockNode(m_pFile, "/20/2/1", m_PdtNetwork);
    if (result == ItemRead::Missing) {
        SetDefaultPdtNetwork();
        return true;
    }
    if (result == ItemRead::Short)
        return false;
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
    block.a_level = 55;             // -95 dBm
    block.a_time = 3;
    block.c_level = 50;             // -100 dBm
    block.channel_plan = 0;
    block.c_time = 5;
    block.b_level = 50;             // -100 dBm
    block.b_time = 3;
    block.c_margin_tier3 = 6;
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
    if (!InFiveToThirty(block.c_margin_tier3))
        block.c_margin_tier3 = 6;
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
    table.header.rx_start = band.table_rx;
    table.header.tx_start = band.table_tx;
    table.header.header_value = 0;
    table.header.list_version = 0;
    SetControlRow(table.rows[0], 1, 1, band.first_rx, band.first_tx, 1, u"", 1);
}

bool CMachineData::WritePdtFixedChannels(std::uint32_t parent)
{
    return WriteBlockNode(m_pFile, parent, kFixedChannelsId,
                                              m_PdtScanSettings.fixed_channels);
}

bool CMachineData::ReadPdtFixedChannels()
{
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
    PDT_FLEX_CHANNEL_DATA (&rows)[200] = m_PdtScanSettings.flexible_channels;
    std::memset(&rows, 0xFF, sizeof rows);
    PDT_FLEX_CHANNEL_DATA& row = rows[0];
    row.slot_number = 1;
    row.selection = 0;
    row.rx_frequency = MhzToHz(g_dRadioMinRxFreq + 0.025);
    row.tx_frequency = MhzToHz(g_dRadioMinRxFreq + 10.025);
    row.number1 = 1;
    row.number2 = 1;
    SetNameField(row.name, u"");
    row.value = 1;
}

bool CMachineData::WritePdtFlexChannels(std::uint32_t parent)
{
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
    g_byPdtDialModeFlag = block.fleet_size;
}

bool CMachineData::WritePdtDialMode(std::uint32_t parent)
{
    PDT_DIAL_MODE_DATA& block = m_PdtDialMode;
    if (block.area_number1 > kMaxAreaNumber)
        block.area_number1 = kDefaultAreaNumber;
    if (block.area_number2 > kMaxAreaNumber)
        block.area_number2 = kDefaultAreaNumber;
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
    if (block.fleet_size >= 2) {
        block.fleet_size = 1;
        block.fleet_group_number = kDefaultFleetGroup;
    }
    g_byPdtDialModeFlag = block.fleet_size;
    return true;
}

// ---------------------------------------------------------------------------
// MPT 1343 numbering scheme /20/4/2

void CMachineData::SetDefaultPdt1343Scheme(int variant)
{
    const bool threeDigit = variant != 0;
    std::memset(m_Pdt1343Scheme, 0xFF, sizeof m_Pdt1343Scheme);

    NUMBER_SCHEME_ROW_DATA& individual = m_Pdt1343Scheme[0];
    individual.first_identity = 2001;
    individual.count = threeDigit ? 700 : 70;
    individual.kind = 0;
    individual.extra = 0;
    individual.first_dialled = threeDigit ? 200 : 20;
    individual.entry_number = 1;

    NUMBER_SCHEME_ROW_DATA& group = m_Pdt1343Scheme[1];
    group.first_identity = threeDigit ? 5501 : 2351;
    group.count = threeDigit ? 100 : 10;
    group.kind = 1;
    group.extra = 0;
    group.first_dialled = threeDigit ? 900 : 90;
    group.entry_number = 2;

    RecomputeSchemeDerivedValues(m_Pdt1343Scheme);
}

bool CMachineData::WritePdt1343Scheme(std::uint32_t parent)
{
    RecomputeSchemeDerivedValues(m_Pdt1343Scheme);
    return WriteBlockNode(m_pFile, parent, k1343SchemeId, m_Pdt1343Scheme);
}

bool CMachineData::ReadPdt1343Scheme()
{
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
