// MPT1327 parameter blocks and numbering schemes of a system: control
// channels (child 2), timers (4), counters (5), parameters (8), numbering
// block (13), the MPT 1343 numbering scheme and the dial scheme (15: the one
// the numbering block selects), options (16), keys (19) and flexible hunt
// channels (21). Each block is stored through the record layouts of
// SectionMptBytes.h.
//
// Default setters act on the working set; readers fill the six slots,
// writers store the slots of the systems with a node (SectionMpt.cpp).
#include <cstring>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/SectionFileBytes.h"
#include "model/SectionMptBytes.h"

using namespace mpt_sections;

namespace {

// Offset and size come from the same member, so a block's descriptor cannot name one field and
// measure another. The macro stops at the descriptors below and is undefined again after them.
#define MPT_BLOCK(child, member, layout) \
    MPT_BLOCK_DATA { child, offsetof(MPT_SYSTEM_DATA, member), sizeof(MPT_SYSTEM_DATA::member), &(layout) }

const MPT_BLOCK_DATA kControlChannels = MPT_BLOCK(2, control_channels, kMptControlChannelLayout);
const MPT_BLOCK_DATA kTimers = MPT_BLOCK(4, timers, kMptTimerLayout);
const MPT_BLOCK_DATA kCounters = MPT_BLOCK(5, counters, kMptCounterLayout);
const MPT_BLOCK_DATA kParameters = MPT_BLOCK(8, parameters, kMptParameterLayout);
const MPT_BLOCK_DATA kNumbering = MPT_BLOCK(13, numbering, kMptNumberingLayout);
const MPT_BLOCK_DATA kOptions = MPT_BLOCK(16, options, kMptOptionsLayout);
const MPT_BLOCK_DATA kKeys = MPT_BLOCK(19, key_block, kTrunkKeyLayout);
const MPT_BLOCK_DATA kFlexChannels = MPT_BLOCK(21, flexible_hunt, kMptFlexChannelLayout);
// Both schemes share child 15, so a system's node holds one of them at a time. WriteMptScheme
// picks the one to store by scheme_selector, and ReadMptScheme tells them apart by the stored
// bytes.
const MPT_BLOCK_DATA kScheme1343 = MPT_BLOCK(15, scheme_1343, kNumberSchemeRowLayout);
const MPT_BLOCK_DATA kDialScheme = MPT_BLOCK(15, dial_scheme, kMptDialSchemeRowLayout);

#undef MPT_BLOCK

// The layouts that MptLayouts hands out. kTrunkKeyLayout and kNumberSchemeRowLayout, which the key
// and MPT 1343 blocks use, are not among them.
constexpr const record_layout::Layout* kLayouts[] = {
    &kMptControlChannelLayout, &kMptTimerLayout, &kMptCounterLayout, &kMptParameterLayout,
    &kMptContactLayout, &kMptStatusLayout, &kMptNumberingLayout,
    &kMptDialSchemeRowLayout, &kMptOptionsLayout, &kMptFlexChannelLayout,
    &kMptNetworksLayout, &kMptGroupOrderLayout};

// ReadMptScheme and WriteMptScheme pass either scheme through one buffer of the dial scheme's
// size, so the two tables must stay equally large.
static_assert(sizeof(MPT_SYSTEM_DATA::scheme_1343) == 4800 && sizeof(MPT_SYSTEM_DATA::dial_scheme) == 4800,
              "both numbering schemes fill child 15");

// Parameter block limits and the values that replace a value beyond them.
constexpr std::uint16_t kSystemCodeDefault = 0x7FFF;
constexpr std::uint16_t kSystemCodeDefaultTierIII = 4095;
constexpr std::uint8_t kSignalLevelMax = 130;
constexpr std::uint8_t kSignalLevelDefault = 40;
constexpr std::uint32_t kHuntValueMax = 360;
constexpr std::uint32_t kHuntValueDefault = 300;

// Numbering block.
constexpr int kVersionNumberingSelector = 227;
constexpr std::uint8_t kDialDigitEnd = 10;

// Options block.
constexpr std::uint8_t kControlChannelTypeFirst = 4;
constexpr std::uint8_t kControlChannelTypeLast = 7;

// Dial scheme: rows 1 to 60 hold the ten large fleets of the built-in table.
constexpr int kDialSchemeRows = 60;
constexpr int kLargeFleetRows = 20;
constexpr std::uint16_t kUnitSize = 810;
// The first number behind the ten units of the built-in table: 10 * 810 = 8100, so 8101 belongs to
// none of them.
constexpr std::uint16_t kNoFleetIdentity = 8101;

// Decides only which default system code SetDefaultMptParameters sets.
bool IsTierIII() { return g_byRadioSubType == 50 || g_byRadioSubType == 52; }

// The two default hunt frequencies in Hz by the radio's band.
void BandFrequencies(std::uint32_t& first, std::uint32_t& second)
{
    // The cast cuts off the fraction, so a limit held as 135.999999 would become 135 and miss its
    // band. The small addition lifts it to 136 first.
    const int low = static_cast<int>(g_dRadioMinRxFreq + 0.00001);
    const int high = static_cast<int>(g_dRadioMaxRxFreq + 0.00001);
    // A band that matches none of the three pairs below, on both limits, keeps 348.
    int base = 348;
    if (low == 136 && high == 174)
        base = 136;
    else if (low == 400 && high == 470)
        base = 400;
    else if (low == 450 && high == 520)
        base = 450;
    first = static_cast<std::uint32_t>(base) * 1000000u;
    // The second frequency lies 10 MHz above the first: base 400 gives 400000000 and 410000000.
    second = first + 10000000u;
}

// The repairs the writer and the reader share.
void RepairParameters(MPT_PARAM_DATA& parameters)
{
    // The cast makes each code with its top bit set negative, so 0x8000 to 0xFFFF are replaced by
    // 0x7FFF and smaller codes stay.
    if (static_cast<std::int16_t>(parameters.system_code) < 0)
        parameters.system_code = kSystemCodeDefault;
    // The limits themselves are valid: a level of 130 and a hunt value of 360 stay, while 131
    // becomes 40 and 361 becomes 300.
    if (parameters.signal_level > kSignalLevelMax)
        parameters.signal_level = kSignalLevelDefault;
    if (parameters.hunt_value > kHuntValueMax)
        parameters.hunt_value = kHuntValueDefault;
}

// A row maps count identities, starting at first, to as many dialled numbers, starting at
// firstDialled. The row has to be given whole, because the callers fill the table with 0xFF
// beforehand.
void SetNumberingRow(NUMBER_SCHEME_ROW_DATA& row, std::uint16_t first, std::uint16_t count,
                     std::uint8_t kind, std::uint16_t firstDialled, std::uint16_t entry)
{
    row.first_identity = first;
    row.count = count;
    row.kind = kind;
    row.extra = 0;
    row.first_dialled = firstDialled;
    row.entry_number = entry;
}

} // namespace

// ---------------------------------------------------------------------------
// Control channels

void CMachineData::SetDefaultMptControlChannels()
{
    // 0xFF marks the rows as free; only the first one is then put in use.
    std::memset(m_MptWork.control_channels, 0xFF, sizeof m_MptWork.control_channels);
    m_MptWork.control_channels[0].channel = 1;
    m_MptWork.control_channels[0].mode = 0;
}

bool CMachineData::ReadMptControlChannels()
{
    // With ShortNode::Stop a short node ends the reading, and the systems behind it keep what the
    // load started them with. Timers, counters, parameters and numbering pass ShortNode::Defaults
    // instead.
    return ReadBlockOfSystems(*this, kControlChannels, &CMachineData::SetDefaultMptControlChannels,
                              ShortNode::Stop, NoRepair);
}

bool CMachineData::WriteMptControlChannels()
{
    return WriteBlockOfSystems(*this, kControlChannels, NoRepair);
}

// ---------------------------------------------------------------------------
// Timers and counters

void CMachineData::SetDefaultMptTimers()
{
    MPT_TIMER_DATA& t = m_MptWork.timers;
    // Any byte of the block that no line below sets is left at 0xFF, so the stored default does
    // not depend on what the working set held before.
    std::memset(&t, 0xFF, sizeof t);
    t.tc = 50;
    t.tj = 20;
    t.tn = 7;
    t.ts = 5;
    t.tt = 60;
    t.ta = 60;
    t.tb = 2;
    t.tp = 5;
    t.tw = 60;
    t.ti = 2;
    t.clim = 60;
    t.clime = 60;
}

bool CMachineData::ReadMptTimers()
{
    return ReadBlockOfSystems(*this, kTimers, &CMachineData::SetDefaultMptTimers, ShortNode::Defaults,
                              NoRepair);
}

bool CMachineData::WriteMptTimers()
{
    return WriteBlockOfSystems(*this, kTimers, NoRepair);
}

void CMachineData::SetDefaultMptCounters()
{
    // The sixteen values go into the fields by position. Reordering the fields of MPT_COUNTER_DATA
    // would shift the defaults without a compile error, and a field added at its end would start
    // at 0, not 0xFF.
    m_MptWork.counters = MPT_COUNTER_DATA{40, 30, 1, 10, 10, 1, 2, 103, 4, 4, 3, 3, 2, 4, 1, 1};
}

bool CMachineData::ReadMptCounters()
{
    return ReadBlockOfSystems(*this, kCounters, &CMachineData::SetDefaultMptCounters,
                              ShortNode::Defaults, NoRepair);
}

bool CMachineData::WriteMptCounters()
{
    return WriteBlockOfSystems(*this, kCounters, NoRepair);
}

// ---------------------------------------------------------------------------
// Parameters

void CMachineData::SetDefaultMptParameters()
{
    MPT_PARAM_DATA& p = m_MptWork.parameters;
    std::memset(&p, 0xFF, sizeof p);
    // The frequencies follow the radio's band limits and the system code below follows its sub
    // type, so those globals must be set before the defaults are made.
    BandFrequencies(p.frequency1, p.frequency2);
    p.option_bits = 0xF0;
    p.tier3_choice = 1;
    p.personality_value = 10000;
    p.lowest_channel = 1;
    p.highest_channel = 1023;
    p.own_prefix = 200;
    p.own_fleet = 20;
    p.second_fleet = 20;
    p.own_member = 200;
    p.group_contact = 0;
    p.system_code = IsTierIII() ? kSystemCodeDefaultTierIII : kSystemCodeDefault;
    p.signal_level = kSignalLevelDefault;
    p.hunt_value = kHuntValueDefault;
}

bool CMachineData::ReadMptParameters()
{
    return ReadBlockOfSystems(*this, kParameters, &CMachineData::SetDefaultMptParameters,
                              ShortNode::Defaults, [](MPT_SYSTEM_DATA& system) {
                                  RepairParameters(system.parameters);
                                  // This check runs on reading only; the writer shares just
                                  // RepairParameters. A stored 0xFF, for example, is read as 1.
                                  if (system.parameters.tier3_choice > 1)
                                      system.parameters.tier3_choice = 1;
                              });
}

bool CMachineData::WriteMptParameters()
{
    return WriteBlockOfSystems(*this, kParameters,
                               [](MPT_SYSTEM_DATA& system) { RepairParameters(system.parameters); });
}

// ---------------------------------------------------------------------------
// Numbering block

void CMachineData::SetDefaultMptNumbering()
{
    MPT_NUMBERING_DATA& n = m_MptWork.numbering;
    std::memset(&n, 0xFF, sizeof n);
    n.own_id = 2008170;
    n.fleet_size = 1;
    n.scheme_selector = 0;
    n.own_number_1343 = 2002001201u;
    n.dial_digits[0] = kDialDigitEnd;
    n.dial_digits[1] = kDialDigitEnd;
    n.dial_digits[2] = kDialDigitEnd;
    // SetDefaultMpt1343Scheme chooses its rows by this flag, so the numbering defaults must run
    // before it, as SetDefaultMptWorkingSet does. When this setter runs during a load,
    // LoadMptWorkingSet later sets the flag again from the current system.
    g_byMptFleetSizeFlag = 1;
}

// Must run before ReadMptScheme, which takes each slot's fleet_size to build the MPT 1343
// defaults.
bool CMachineData::ReadMptNumbering()
{
    return ReadBlockOfSystems(*this, kNumbering, &CMachineData::SetDefaultMptNumbering,
                              ShortNode::Defaults, [](MPT_SYSTEM_DATA& system) {
        MPT_NUMBERING_DATA& n = system.numbering;
        if (g_nFileFormatVersion < kVersionNumberingSelector) {
            // Byte 5 held an older selector: the MPT 1343 scheme or one of
            // three dial schemes.
            struct CONVERSION_DATA
            {
                std::uint8_t selector;
                std::uint8_t digits[3];
            };
            // The old selector is the index into this table. A stored 2 gives selector 0 with the
            // digits 4, 6, 10; a stored 1 gives the MPT 1343 scheme; a stored 5 or 0xFF falls back
            // to entry 0.
            static constexpr CONVERSION_DATA kOld[] = {
                {0, {10, 10, 10}},  // any other value
                {1, {10, 10, 10}},
                {0, {4, 6, 10}},
                {0, {4, 10, 10}},
                {0, {3, 8, 10}},
            };
            const CONVERSION_DATA& c = n.scheme_selector <= 4 ? kOld[n.scheme_selector] : kOld[0];
            // The old value is overwritten only after it has picked its entry; c refers to the
            // table, so it does not change with it.
            n.scheme_selector = c.selector;
            std::memcpy(n.dial_digits, c.digits, sizeof n.dial_digits);
        }
        // Each digit names a part of the scheme code: 0..9, or 10 to end it.
        for (std::uint8_t& digit : n.dial_digits)
            if (digit > kDialDigitEnd)
                digit = kDialDigitEnd;
        // Two-digit (0) or three-digit (1) member numbers.
        if (n.fleet_size > 1)
            n.fleet_size = 1;
    });
}

bool CMachineData::WriteMptNumbering()
{
    return WriteBlockOfSystems(*this, kNumbering, NoRepair);
}

// ---------------------------------------------------------------------------
// Numbering schemes

void CMachineData::SetDefaultMpt1343Scheme()
{
    NUMBER_SCHEME_ROW_DATA (&rows)[200] = m_MptWork.scheme_1343;
    std::memset(rows, 0xFF, sizeof rows);
    if (g_byMptFleetSizeFlag != 0) {
        // Three-digit members: 700 identities from 2001 to 2700 are dialled 200 to 899, and 100
        // from 5501 to 5600 are dialled 900 to 999.
        SetNumberingRow(rows[0], 2001, 700, 0, 200, 1);
        SetNumberingRow(rows[1], 5501, 100, 1, 900, 2);
    } else {
        // Two-digit members: 2001 to 2070 are dialled 20 to 89, and 2351 to 2360 are dialled 90 to
        // 99.
        SetNumberingRow(rows[0], 2001, 70, 0, 20, 1);
        SetNumberingRow(rows[1], 2351, 10, 1, 90, 2);
    }
}

// Two rows share one unit of 810 identities. Rows k = 0 and 1 start at 0: the first takes
// individuals 1 to 700 and groups 701 to 800, the second only groups 801 to 810. Row k = 19 ends
// the tenth unit with groups 8091 to 8100. Row codes run from 20 to 79, and the 140 rows behind
// them stay 0xFF.
void CMachineData::SetDefaultMptDialScheme(int /*type*/)
{
    MPT_SCHEME_ROW_DATA (&rows)[200] = m_MptWork.dial_scheme;
    std::memset(rows, 0xFF, sizeof rows);
    for (int k = 0; k < kDialSchemeRows; ++k) {
        MPT_SCHEME_ROW_DATA& row = rows[k];
        row.row_code = static_cast<std::uint8_t>(20 + k);
        if (k >= kLargeFleetRows) {
            // Fleet numbers that no fleet takes.
            row.individual_first = kNoFleetIdentity;
            row.individual_count = 0;
            row.group_first = kNoFleetIdentity;
            row.group_count = 0;
            continue;
        }
        const std::uint16_t unitStart = static_cast<std::uint16_t>(kUnitSize * (k / 2));
        if (k % 2 == 0) {
            row.individual_first = static_cast<std::uint16_t>(unitStart + 1);
            row.individual_count = 700;
            row.group_first = static_cast<std::uint16_t>(unitStart + 701);
            row.group_count = 100;
        } else {
            // The start repeats the group start, but the count of 0 leaves the individual range
            // empty.
            row.individual_first = static_cast<std::uint16_t>(unitStart + 801);
            row.individual_count = 0;
            row.group_first = static_cast<std::uint16_t>(unitStart + 801);
            row.group_count = 10;
        }
    }
}

// Moves both starts of the first 60 rows up by one, including the rows without a fleet (8101
// becomes 8102); the counts stay. ShiftMptDialSchemeDown reverses it, so the two are meant to be
// called in turn.
void CMachineData::ShiftMptDialSchemeUp()
{
    for (int k = 0; k < kDialSchemeRows; ++k) {
        ++m_MptWork.dial_scheme[k].individual_first;
        ++m_MptWork.dial_scheme[k].group_first;
    }
    // The first row's individual start is set outright, so it is 2 whatever it held before; the
    // opposite shift sets it to 1.
    m_MptWork.dial_scheme[0].individual_first = 2;
}

void CMachineData::ShiftMptDialSchemeDown()
{
    for (int k = 0; k < kDialSchemeRows; ++k) {
        --m_MptWork.dial_scheme[k].individual_first;
        --m_MptWork.dial_scheme[k].group_first;
    }
    m_MptWork.dial_scheme[0].individual_first = 1;
}

// The file holds one scheme per system, so the other one gets its defaults. The default setters
// build them in the working set, from where they are copied to the slot. The working set's scheme
// tables are therefore scratch space here, until LoadMptWorkingSet fills them from the current
// slot.
bool CMachineData::ReadMptScheme()
{
    static_assert(sizeof(MPT_SYSTEM_DATA::scheme_1343) == sizeof(MPT_SYSTEM_DATA::dial_scheme));
    std::uint8_t buffer[sizeof(MPT_SYSTEM_DATA::dial_scheme)];
    for (int slot = 0; slot < kMptSystemCount; ++slot) {
        MPT_SYSTEM_DATA& system = m_MptSlots[slot];
        // The MPT 1343 defaults follow this system's own fleet size, as the
        // flag does while the system is in the working set.
        const std::uint8_t savedFlag = g_byMptFleetSizeFlag;
        // SetDefaultMpt1343Scheme reads the global flag, not the slot, so the slot's fleet size is
        // lent to it for this round. No branch leaves the loop early, so the old value is put back
        // each time.
        g_byMptFleetSizeFlag = system.numbering.fleet_size;
        const std::uint32_t node = FindSystemChild(m_pFile, slot, kDialScheme.child);
        if (section_bytes::ReadItem(m_pFile, node, buffer, sizeof buffer)
            != section_bytes::ItemRead::Complete) {
            // Any result but a complete read drops the buffer and gives the system the defaults of
            // both schemes.
            SetDefaultMpt1343Scheme();
            SetDefaultMptDialScheme(0);
            WorkingBlockToSlot(*this, slot, kScheme1343);
            WorkingBlockToSlot(*this, slot, kDialScheme);
        } else if (buffer[1] == 0xFF) {
            // Byte 1 of a dial scheme row is never used.
            DecodeBlock(kDialScheme, buffer, system);
            SetDefaultMpt1343Scheme();
            WorkingBlockToSlot(*this, slot, kScheme1343);
        } else {
            // The stored bytes decide which table this is; scheme_selector is not consulted.
            DecodeBlock(kScheme1343, buffer, system);
            SetDefaultMptDialScheme(0);
            WorkingBlockToSlot(*this, slot, kDialScheme);
        }
        g_byMptFleetSizeFlag = savedFlag;
    }
    return true;
}

bool CMachineData::WriteMptScheme()
{
    for (int slot = 0; slot < kMptSystemCount; ++slot) {
        const std::uint32_t node = m_MptSystemNodes[slot];
        if (node == 0)
            continue;
        MPT_SYSTEM_DATA& system = m_MptSlots[slot];
        // Only a selector of 1 stores the MPT 1343 table; any other value stores the dial scheme.
        // The table not chosen is not saved, and the next load gives it defaults.
        const MPT_BLOCK_DATA& block = system.numbering.scheme_selector == 1 ? kScheme1343 : kDialScheme;
        std::uint8_t buffer[sizeof(MPT_SYSTEM_DATA::dial_scheme)];
        EncodeBlock(block, system, buffer);
        if (!section_bytes::WriteDataNode(m_pFile, node, block.child, buffer, block.FileSize()))
            return false;
    }
    return true;
}

std::span<const record_layout::Layout* const> record_layout::MptLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Options

void CMachineData::SetDefaultMptOptions()
{
    // Unlike most setters here, this one does not fill the block first. A field it does not name
    // keeps its old value, so a new field needs its own line.
    MPT_EXTRA_PARAM_DATA& o = m_MptWork.options;
    o.own_id_locked = 1;
    o.call_choice = 4;
    o.control_channel_type = kControlChannelTypeFirst;
    o.flexible_channel = 0;
    o.personality_option = 0;
    o.foacsu = 0;
    o.hunt_option_a = 0;
    o.hunt_option_b = 0;
    o.level = 120;
    o.hunt_choice = 0;
    o.voting = 0;
    o.nvote = 3;
    o.lmvote = 18;
    o.tvote = 5;
}

bool CMachineData::ReadMptOptions()
{
    return ReadBlockOfSystems(*this, kOptions, &CMachineData::SetDefaultMptOptions, ShortNode::Stop,
                              [](MPT_SYSTEM_DATA& system) {
        MPT_EXTRA_PARAM_DATA& o = system.options;
        // Types 4 to 7 are kept; a stored 3 or 0xFF becomes 4.
        if (o.control_channel_type < kControlChannelTypeFirst || o.control_channel_type > kControlChannelTypeLast)
            o.control_channel_type = kControlChannelTypeFirst;
        if (o.flexible_channel > 1)
            o.flexible_channel = 0;
    });
}

bool CMachineData::WriteMptOptions()
{
    return WriteBlockOfSystems(*this, kOptions, NoRepair);
}

// ---------------------------------------------------------------------------
// Keys

void CMachineData::SetDefaultMptKeys()
{
    TRUNK_KEY_DATA& k = m_MptWork.key_block;
    k.long_press_time = 20;
    k.tk_short = 3;
    k.tk_long = 4;
    std::memset(k.sk_functions, 0, sizeof k.sk_functions);
}

bool CMachineData::ReadMptKeys()
{
    return ReadBlockOfSystems(*this, kKeys, &CMachineData::SetDefaultMptKeys, ShortNode::Stop, NoRepair);
}

bool CMachineData::WriteMptKeys()
{
    return WriteBlockOfSystems(*this, kKeys, [](MPT_SYSTEM_DATA& system) {
        // Both values are forced on each save to those SetDefaultMptKeys sets, whatever the system
        // holds. ReadMptKeys takes the stored values without such a step.
        system.key_block.tk_short = 3;
        system.key_block.tk_long = 4;
    });
}

// ---------------------------------------------------------------------------
// Flexible hunt channels

void CMachineData::SetDefaultMptFlexChannels()
{
    MPT_FLEX_CHANNEL_DATA (&rows)[20] = m_MptWork.flexible_hunt;
    std::memset(rows, 0xFF, sizeof rows);
    MPT_FLEX_CHANNEL_DATA& row = rows[0];
    row.first_channel = 1;
    row.last_channel = 3;
    // The one default row starts at the lower limit of the radio's receive band, so it depends on
    // that global being set first.
    row.frequency1 = ChannelFrequencyToHz(g_dRadioMinRxFreq);
    row.frequency2 = row.frequency1;
    row.step1 = 4;
    row.flag1 = 1;
    row.step2 = 4;
    row.flag2 = 1;
    row.tone = 670;
    row.row_number = 1;
}

bool CMachineData::ReadMptFlexChannels()
{
    return ReadBlockOfSystems(*this, kFlexChannels, &CMachineData::SetDefaultMptFlexChannels,
                              ShortNode::Stop, NoRepair);
}

bool CMachineData::WriteMptFlexChannels()
{
    return WriteBlockOfSystems(*this, kFlexChannels, NoRepair);
}
