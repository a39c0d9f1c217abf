#pragma once
// Helpers shared by the MPT1327 system sections (SectionMpt.cpp,
// SectionMptBlocks.cpp): the record layouts of the system blocks, the system
// nodes of a file, and the reading and writing of one fixed block for all six
// systems. Internal to src/model.
//
// The records of RecordsTrunking.h have the sizes of their file records;
// bytes the radio does not use are kept as loaded (Raw rows).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/MachineData.h"
#include "model/RecordLayout.h"
#include "model/TrunkingLayouts.h"
#include "model/SectionFileBytes.h"
#include "model/TreeFile.h"

namespace mpt_sections {

using trunking_layouts::kNumberSchemeRowLayout;
using trunking_layouts::kTrunkKeyLayout;

RECORD_LAYOUT(kMptControlChannelLayout, MPT_CTRL_CHANNEL_DATA, 4,
              RL_NUM(0, 2, channel),
              RL_NUM(2, 1, mode),
              RL_RAW(3, 1, unused));

RECORD_LAYOUT(kMptTimerLayout, MPT_TIMER_DATA, 16,
              RL_NUM(0, 1, tc), RL_NUM(1, 1, tj), RL_NUM(2, 1, tn), RL_NUM(3, 1, ts), RL_NUM(4, 1, tt),
              RL_NUM(5, 1, ta), RL_NUM(6, 1, tb), RL_NUM(7, 1, tp), RL_NUM(8, 1, tw), RL_NUM(9, 1, ti),
              RL_NUM(10, 1, clim),
              RL_NUM(11, 1, clime),
              RL_RAW(12, 4, unused));

RECORD_LAYOUT(kMptCounterLayout, MPT_COUNTER_DATA, 16,
              RL_NUM(0, 1, nc1), RL_NUM(1, 1, nc2), RL_NUM(2, 1, nv), RL_NUM(3, 1, nx1),
              RL_NUM(4, 1, nx2), RL_NUM(5, 1, nz1), RL_NUM(6, 1, nz2), RL_NUM(7, 1, nt),
              RL_NUM(8, 1, nw), RL_NUM(9, 1, ni), RL_NUM(10, 1, ne), RL_NUM(11, 1, nr),
              RL_NUM(12, 1, nd1), RL_NUM(13, 1, nd2), RL_NUM(14, 1, npon), RL_NUM(15, 1, npoff));

RECORD_LAYOUT(kMptParameterLayout, MPT_PARAM_DATA, 32,
              RL_NUM(0, 4, frequency1),
              RL_NUM(4, 4, frequency2),
              RL_NUM(8, 1, option_bits),
              RL_NUM(9, 1, tier3_choice),
              RL_NUM(10, 2, personality_value),
              RL_NUM(12, 2, lowest_channel),
              RL_NUM(14, 2, highest_channel),
              RL_NUM(16, 2, own_prefix),
              RL_NUM(18, 1, own_fleet),
              RL_NUM(19, 1, second_fleet),
              RL_NUM(20, 2, own_member),
              RL_NUM(22, 2, group_contact),
              RL_NUM(24, 2, system_code),
              RL_RAW(26, 1, unused),
              RL_NUM(27, 1, signal_level),
              RL_NUM(28, 4, hunt_value));

// The name's 16 units are kept as they stand (an end mark only when shorter).
RECORD_LAYOUT(kMptContactLayout, MPT_CONTACT_DATA, 68,
              RL_NUMS(0, 2, name),
              RL_NUM(32, 1, call_type),
              RL_RAW(33, 1, unused),
              RL_NUM(34, 2, entry_number),
              RL_RAW(36, 32, number));

RECORD_LAYOUT(kMptStatusLayout, MPT_STATUS_MSG_DATA, 72,
              RL_NUMS(0, 2, text),
              RL_NUM(70, 1, code),
              RL_NUM(71, 1, number));

RECORD_LAYOUT(kMptNumberingLayout, MPT_NUMBERING_DATA, 48,
              RL_NUM(0, 4, own_id),
              RL_NUM(4, 1, fleet_size),
              RL_NUM(5, 1, scheme_selector),
              RL_RAW(6, 2, unused1),
              RL_NUM(8, 4, own_number_1343),
              RL_RAW(12, 4, unused2),
              RL_NUMS(16, 1, dial_digits),
              RL_RAW(19, 29, unused3));

RECORD_LAYOUT(kMptDialSchemeRowLayout, MPT_SCHEME_ROW_DATA, 24,
              RL_NUM(0, 1, row_code),
              RL_RAW(1, 1, unused1),
              RL_NUM(2, 2, individual_first),
              RL_NUM(4, 2, individual_count),
              RL_NUM(6, 2, group_first),
              RL_NUM(8, 2, group_count),
              RL_RAW(10, 14, unused2));

RECORD_LAYOUT(kMptOptionsLayout, MPT_EXTRA_PARAM_DATA, 84,
              RL_NUM(0, 1, own_id_locked),
              RL_NUM(1, 1, call_choice),
              RL_NUM(2, 1, control_channel_type),
              RL_NUM(3, 1, flexible_channel),
              RL_RAW(4, 4, unused1),
              RL_NUM(8, 1, personality_option),
              RL_NUM(9, 1, foacsu),
              RL_NUM(10, 1, hunt_option_a),
              RL_NUM(11, 1, hunt_option_b),
              RL_NUM(12, 1, level),
              RL_NUM(13, 1, hunt_choice),
              RL_NUM(14, 1, voting),
              RL_NUM(15, 1, nvote),
              RL_NUM(16, 1, lmvote),
              RL_NUM(17, 1, tvote),
              RL_RAW(18, 66, unused2));

RECORD_LAYOUT(kMptFlexChannelLayout, MPT_FLEX_CHANNEL_DATA, 20,
              RL_NUM(0, 2, first_channel),
              RL_NUM(2, 2, last_channel),
              RL_NUM(4, 4, frequency1),
              RL_NUM(8, 4, frequency2),
              RL_NUM(12, 1, step1),
              RL_NUM(13, 1, flag1),
              RL_NUM(14, 1, step2),
              RL_NUM(15, 1, flag2),
              RL_NUM(16, 2, tone),
              RL_NUM(18, 1, row_number),
              RL_RAW(19, 1, unused));

// The networks block (/2/7): six names of 16 units as they stand, the six
// switches, the current system and bytes kept as loaded.
RECORD_LAYOUT(kMptNetworksLayout, MPT_NETWORKS_DATA, 240,
              RL_NUMS(0, 2, names[0]), RL_NUMS(32, 2, names[1]), RL_NUMS(64, 2, names[2]),
              RL_NUMS(96, 2, names[3]), RL_NUMS(128, 2, names[4]), RL_NUMS(160, 2, names[5]),
              RL_NUMS(192, 1, enabled),
              RL_NUM(198, 1, current),
              RL_RAW(199, 41, unused));

// The group order list: 32 list numbers.
struct MPT_GROUP_ORDER_DATA
{
    std::uint8_t group_order[32];
};
static_assert(sizeof(MPT_GROUP_ORDER_DATA) == sizeof(MPT_SYSTEM_DATA::group_order));
RECORD_LAYOUT(kMptGroupOrderLayout, MPT_GROUP_ORDER_DATA, 32,
              RL_NUMS(0, 1, group_order));

// One fixed block of a system: its child id, its place and size in
// MPT_SYSTEM_DATA and the layout of its records, back to back (none for a
// block that is only copied between the working set and the slots).
struct MPT_BLOCK_DATA
{
    std::uint16_t child;
    std::size_t offset;
    std::size_t size;
    const record_layout::Layout* layout = nullptr;

    std::size_t MemorySize() const { return size; }
    std::size_t Count() const { return size / layout->memorySize; }
    std::size_t FileSize() const { return Count() * layout->fileSize; }
};

inline std::uint8_t* BlockIn(MPT_SYSTEM_DATA& system, const MPT_BLOCK_DATA& block)
{
    return reinterpret_cast<std::uint8_t*>(&system) + block.offset;
}

inline void EncodeBlock(const MPT_BLOCK_DATA& block, MPT_SYSTEM_DATA& system, std::uint8_t* out)
{
    const std::uint8_t* memory = BlockIn(system, block);
    for (std::size_t k = 0; k < block.Count(); ++k)
        record_layout::EncodeRecord(*block.layout, memory + k * block.layout->memorySize,
                                    out + k * block.layout->fileSize);
}

inline void DecodeBlock(const MPT_BLOCK_DATA& block, const std::uint8_t* in, MPT_SYSTEM_DATA& system)
{
    std::uint8_t* memory = BlockIn(system, block);
    for (std::size_t k = 0; k < block.Count(); ++k)
        record_layout::DecodeRecord(*block.layout, in + k * block.layout->fileSize,
                                    memory + k * block.layout->memorySize);
}

// Copies a block of the working set into a slot.
inline void WorkingBlockToSlot(CMachineData& data, int slot, const MPT_BLOCK_DATA& block)
{
    std::memcpy(BlockIn(data.m_MptSlots[slot], block), BlockIn(data.m_MptWork, block), block.MemorySize());
}

// The child of system slot 0..5 ("/21/3", "/25/3" ...); 0 when missing.
inline std::uint32_t FindSystemChild(CTreeFile* file, int slot, int child)
{
    const std::string path = "/" + std::to_string(CMachineData::MptSystemNodeId(slot)) + "/"
        + std::to_string(child);
    return TreeFileFindNode(file, path);
}

// What a reader does with a node shorter than its block.
enum class ShortNode
{
    Defaults,  // the system gets the block's defaults
    Stop,      // the reader returns false; this and the later systems stay as they were
};

// Reads a block for the six systems: a missing node gives the system the
// block's defaults (setter on the working set, then the block into the slot);
// a short node as `onShort` says; a whole block is copied into the slot and
// then `repair(slot)` runs.
template <class Repair>
bool ReadBlockOfSystems(CMachineData& data, const MPT_BLOCK_DATA& block,
                        void (CMachineData::*setter)(), ShortNode onShort, Repair repair)
{
    std::vector<std::uint8_t> buffer(block.FileSize());
    for (int slot = 0; slot < CMachineData::kMptSystemCount; ++slot) {
        const std::uint32_t node = FindSystemChild(data.m_pFile, slot, block.child);
        const section_bytes::ItemRead result =
            section_bytes::ReadItem(data.m_pFile, node, buffer.data(), buffer.size());
        if (result == section_bytes::ItemRead::Short && onShort == ShortNode::Stop)
            return false;
        if (result != section_bytes::ItemRead::Complete) {
            (data.*setter)();
            WorkingBlockToSlot(data, slot, block);
            continue;
        }
        DecodeBlock(block, buffer.data(), data.m_MptSlots[slot]);
        repair(data.m_MptSlots[slot]);
    }
    return true;
}

// Writes a block as child `block.child` of every system with a node handle,
// after `prepare(slot)` has made the writer's repairs in the slot.
template <class Prepare>
bool WriteBlockOfSystems(CMachineData& data, const MPT_BLOCK_DATA& block, Prepare prepare)
{
    std::vector<std::uint8_t> buffer(block.FileSize());
    for (int slot = 0; slot < CMachineData::kMptSystemCount; ++slot) {
        const std::uint32_t node = data.m_MptSystemNodes[slot];
        if (node == 0)
            continue;
        MPT_SYSTEM_DATA& system = data.m_MptSlots[slot];
        prepare(system);
        EncodeBlock(block, system, buffer.data());
        if (!section_bytes::WriteDataNode(data.m_pFile, node, block.child, buffer.data(), buffer.size()))
            return false;
    }
    return true;
}

inline void NoRepair(MPT_SYSTEM_DATA&) {}

} // namespace mpt_sections
