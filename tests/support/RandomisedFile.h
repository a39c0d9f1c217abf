#pragma once
// A configuration file whose records hold random bytes: every written data
// node of a saved image, except the root and the radio information node
// (/1, which names the model), gets random data of its own length and a
// fresh checksum, so the file passes the checksum test and the loader has to
// repair what the records hold. The same seed gives the same file.
#include <cstdint>
#include <random>
#include <vector>

#include "model/TreeFile.h"

namespace randomised_file {

namespace detail {

inline void RandomiseChildren(CTreeFile& image, std::uint32_t parent, int depth, std::mt19937& random)
{
    for (std::uint32_t node = TreeFileFirstChild(&image, parent, kTreeStateAny); node != 0;
         node = TreeFileNextSibling(&image, node, kTreeStateAny)) {
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
        const bool radioInfo = depth == 0 && header.id == 1;
        if (!radioInfo && (header.flags & kTreeNodeDataValid) != 0 && header.length > 0) {
            std::vector<std::uint8_t> data(header.length);
            for (std::uint8_t& byte : data)
                byte = static_cast<std::uint8_t>(random());
            TreeFileWriteNodeData(&image, node, data.data(), data.size());
        }
        RandomiseChildren(image, node, depth + 1, random);
    }
}

} // namespace detail

// The saved file's bytes with every data node but the root and /1 randomised.
inline std::vector<std::uint8_t> RandomiseDataNodes(const std::vector<std::uint8_t>& saved, std::uint32_t seed)
{
    CTreeFile image(saved);
    std::mt19937 random(seed);
    detail::RandomiseChildren(image, kTreeRootHandle, 0, random);
    return image.Bytes();
}

} // namespace randomised_file
