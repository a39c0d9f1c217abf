#pragma once
// A configuration file whose records hold random bytes: the written data
// nodes of a saved image (all but the root and the radio information node
// /1, which names the model) get random data of their own length and a fresh
// checksum, so the file passes the checksum test and the loader has to
// repair what the records hold. The nodes are randomised a family at a time
// (the children of one parent together); a family whose random data the
// loader refuses as a whole (a record number out of its range, say) is left
// as saved. The same seed gives the same file.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "model/TreeFile.h"

namespace randomised_file {

// True when the loader takes the image.
using LoadCheck = std::function<bool(const std::vector<std::uint8_t>&)>;

namespace detail {

inline std::vector<std::uint32_t> Children(CTreeFile& image, std::uint32_t parent)
{
    std::vector<std::uint32_t> nodes;
    for (std::uint32_t node = TreeFileFirstChild(&image, parent, kTreeStateAny); node != 0;
         node = TreeFileNextSibling(&image, node, kTreeStateAny))
        nodes.push_back(node);
    return nodes;
}

inline void RandomiseFamilies(CTreeFile& image, std::uint32_t parent, bool top, std::mt19937& random,
                              const LoadCheck& loads, int& families)
{
    const std::vector<std::uint32_t> children = Children(image, parent);
    const std::vector<std::uint8_t> saved = image.Bytes();
    bool any = false;
    for (std::uint32_t node : children) {
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
        if ((top && header.id == 1) || (header.flags & kTreeNodeDataValid) == 0 || header.length == 0)
            continue;
        std::vector<std::uint8_t> data(header.length);
        for (std::uint8_t& byte : data)
            byte = static_cast<std::uint8_t>(random());
        TreeFileWriteNodeData(&image, node, data.data(), data.size());
        any = true;
    }
    if (any) {
        if (loads(image.Bytes()))
            ++families;
        else
            image.Assign(saved);
    }
    for (std::uint32_t node : children) {
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
        if (!(top && header.id == 1))
            RandomiseFamilies(image, node, false, random, loads, families);
    }
}

} // namespace detail

// The saved file with every family of data nodes randomised that the loader
// still takes; *families, when given, counts the families randomised.
inline std::vector<std::uint8_t> RandomiseDataNodes(const std::vector<std::uint8_t>& saved, std::uint32_t seed,
                                                    const LoadCheck& loads, int* families = nullptr)
{
    CTreeFile image(saved);
    std::mt19937 random(seed);
    int count = 0;
    detail::RandomiseFamilies(image, kTreeRootHandle, true, random, loads, count);
    if (families != nullptr)
        *families = count;
    return image.Bytes();
}

} // namespace randomised_file
