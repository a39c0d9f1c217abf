#pragma once
// What differs between two saved files, node by node, in words: the first
// nodes whose data differ with their first differing byte, and the nodes
// added or gone ("/21/17/1 byte 32: 2 -> 1; 1 nodes differ").
#include "model/TreeFile.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tree_node_diff {

// Every node under parent by its path ("/2/4/2"; a repeated id as "#n"):
// its data and, as a last byte, its data-valid flag.
inline void CollectNodes(CTreeFile& image, std::uint32_t parent, const std::string& path,
                         std::map<std::string, std::vector<std::uint8_t>>& nodes)
{
    std::map<int, int> seen;
    for (std::uint32_t node = TreeFileFirstChild(&image, parent, kTreeStateAny); node != 0;
         node = TreeFileNextSibling(&image, node, kTreeStateAny)) {
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
        const int repeat = seen[header.id]++;
        const std::string here = path + "/" + std::to_string(header.id) + (repeat ? "#" + std::to_string(repeat) : "");
        std::vector<std::uint8_t> data(header.length);
        TreeFileReadNodeData(&image, node, data.data(), data.size());
        data.push_back(static_cast<std::uint8_t>(header.flags & kTreeNodeDataValid));
        nodes[here] = std::move(data);
        CollectNodes(image, node, here, nodes);
    }
}

} // namespace tree_node_diff

inline std::string DescribeChange(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after)
{
    std::map<std::string, std::vector<std::uint8_t>> a;
    std::map<std::string, std::vector<std::uint8_t>> b;
    CTreeFile imageBefore(before);
    CTreeFile imageAfter(after);
    tree_node_diff::CollectNodes(imageBefore, kTreeRootHandle, "", a);
    tree_node_diff::CollectNodes(imageAfter, kTreeRootHandle, "", b);
    std::ostringstream out;
    int differing = 0;
    for (const auto& [path, data] : a) {
        auto it = b.find(path);
        if (it == b.end()) {
            if (++differing <= 6)
                out << path << " gone; ";
            continue;
        }
        if (it->second == data)
            continue;
        if (++differing > 6)
            continue;
        if (it->second.size() != data.size()) {
            out << path << " length " << data.size() - 1 << " -> " << it->second.size() - 1 << "; ";
            continue;
        }
        std::size_t i = 0;
        while (data[i] == it->second[i])
            ++i;
        if (i + 1 == data.size())
            out << path << " data-valid " << int(data[i]) << " -> " << int(it->second[i]) << "; ";
        else
            out << path << " byte " << i << ": " << int(data[i]) << " -> " << int(it->second[i]) << "; ";
    }
    for (const auto& [path, data] : b)
        if (!a.count(path) && ++differing <= 6)
            out << path << " added; ";
    out << differing << " nodes differ";
    if (differing == 0)
        out << " (only the root differs)";
    return out.str();
}
