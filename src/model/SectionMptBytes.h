#pragma once
// Helpers shared by the MPT1327 system sections (SectionMpt.cpp,
// SectionMptBlocks.cpp): the system nodes of a file, and the reading and
// writing of one fixed block for all six systems. Internal to src/model.
//
// Every MPT1327 block has the same bytes in memory and on file: the records
// of RecordsTrunking.h are laid out without padding, little-endian, so a
// block is copied byte for byte.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/MachineData.h"
#include "model/SectionFileBytes.h"
#include "model/TreeFile.h"

static_assert(std::endian::native == std::endian::little,
              "MPT1327 blocks are stored as they lie in memory (little-endian)");

namespace mpt_sections {

// One fixed block of a system: its child id and its place in MPT_SYSTEM_DATA.
struct MPT_BLOCK_DATA
{
    std::uint16_t child;
    std::size_t offset;
    std::size_t size;
};

inline std::uint8_t* BlockIn(MPT_SYSTEM_DATA& system, const MPT_BLOCK_DATA& block)
{
    return reinterpret_cast<std::uint8_t*>(&system) + block.offset;
}

// Copies a block of the working set into a slot.
inline void WorkingBlockToSlot(CMachineData& data, int slot, const MPT_BLOCK_DATA& block)
{
    std::memcpy(BlockIn(data.m_MptSlots[slot], block), BlockIn(data.m_MptWork, block), block.size);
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
    std::vector<std::uint8_t> buffer(block.size);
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
        std::memcpy(BlockIn(data.m_MptSlots[slot], block), buffer.data(), block.size);
        repair(data.m_MptSlots[slot]);
    }
    return true;
}

// Writes a block as child `block.child` of every system with a node handle,
// after `prepare(slot)` has made the writer's repairs in the slot.
template <class Prepare>
bool WriteBlockOfSystems(CMachineData& data, const MPT_BLOCK_DATA& block, Prepare prepare)
{
    for (int slot = 0; slot < CMachineData::kMptSystemCount; ++slot) {
        const std::uint32_t node = data.m_MptSystemNodes[slot];
        if (node == 0)
            continue;
        MPT_SYSTEM_DATA& system = data.m_MptSlots[slot];
        prepare(system);
        if (!section_bytes::WriteDataNode(data.m_pFile, node, block.child, BlockIn(system, block),
                                          block.size))
            return false;
    }
    return true;
}

inline void NoRepair(MPT_SYSTEM_DATA&) {}

} // namespace mpt_sections
