#pragma once
// Tree images and language folders for the configuration section tests.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/TreeFile.h"
#include "support/TempDir.h"

// A program folder whose numbered text file holds the given English texts.
class LanguageFolder
{
public:
    explicit LanguageFolder(std::initializer_list<std::pair<int, std::u16string>> texts)
    {
        std::u16string content = u"\uFEFF[language]\r\n";
        for (const auto& [id, text] : texts) {
            const std::string key = std::to_string(id + kLangOffsetEnglish);
            content += std::u16string(key.begin(), key.end()) + u"=" + text + u"\r\n";
        }
        std::ofstream out(m_dir / "language(005).sys", std::ios::binary);
        for (char16_t unit : content) {
            out.put(static_cast<char>(unit & 0xFF));
            out.put(static_cast<char>(unit >> 8));
        }
        g_AppDir = m_dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
    }
    ~LanguageFolder() { g_AppDir = m_savedAppDir; }
    LanguageFolder(const LanguageFolder&) = delete;
    LanguageFolder& operator=(const LanguageFolder&) = delete;

private:
    std::u16string m_savedAppDir = g_AppDir;
    TempDir m_dir;
};

// A tree image built node by node: a root, then groups and written data nodes.
class ImageBuilder
{
public:
    ImageBuilder()
    {
        m_root = TreeFileCreateNode(&m_image, 0, kTreeModeChild, 0, 4, 35);
        const std::uint8_t zero[4] = {};
        TreeFileWriteNodeData(&m_image, m_root, zero, sizeof zero);
    }
    std::uint32_t Root() const { return m_root; }
    std::uint32_t Group(std::uint32_t parent, std::uint16_t id, std::uint16_t declared = 0)
    {
        const std::uint32_t node = TreeFileCreateNode(&m_image, parent, kTreeModeChild, id, 0, declared);
        EXPECT_NE(node, 0u);
        return node;
    }
    std::uint32_t Data(std::uint32_t parent, std::uint16_t id, const std::vector<std::uint8_t>& data)
    {
        const std::uint32_t node = TreeFileCreateNode(&m_image, parent, kTreeModeChild, id,
                                                      static_cast<std::uint32_t>(data.size()), 0);
        EXPECT_NE(node, 0u);
        EXPECT_EQ(TreeFileWriteNodeData(&m_image, node, data.data(), data.size()),
                  static_cast<int>(data.size()));
        return node;
    }
    CTreeFile& Image() { return m_image; }

private:
    CTreeFile m_image;
    std::uint32_t m_root = 0;
};

// The data of the node at path; empty when there is none.
inline std::vector<std::uint8_t> NodeData(CTreeFile& image, const char* path)
{
    const std::uint32_t node = TreeFileFindNode(&image, path);
    if (node == 0)
        return {};
    std::vector<std::uint8_t> data(static_cast<std::size_t>(TreeFileNodeLength(&image, node)));
    TreeFileReadNodeData(&image, node, data.data(), data.size());
    return data;
}

// The data of every written child of the node at path, in chain order.
inline std::vector<std::vector<std::uint8_t>> ChildData(CTreeFile& image, const char* path)
{
    std::vector<std::vector<std::uint8_t>> out;
    const std::uint32_t node = TreeFileFindNode(&image, path);
    for (std::uint32_t c = TreeFileFirstChild(&image, node, kTreeStateWritten); c != 0;
         c = TreeFileNextSibling(&image, c, kTreeStateWritten)) {
        std::vector<std::uint8_t> data(static_cast<std::size_t>(TreeFileNodeLength(&image, c)));
        TreeFileReadNodeData(&image, c, data.data(), data.size());
        out.push_back(std::move(data));
    }
    return out;
}

// The child count declared in the header of the node at path.
inline std::uint16_t DeclaredChildren(CTreeFile& image, const char* path)
{
    const std::uint32_t node = TreeFileFindNode(&image, path);
    return node == 0 ? 0 : TreeNodeHeaderFromBytes(image.Bytes().data() + node).childCount;
}

namespace model_test {

// A fixed UTF-16 field as text: up to its first 0x0000 or 0xFFFF unit.
template <std::size_t N>
inline std::u16string FieldText(const char16_t (&field)[N])
{
    std::u16string text;
    for (char16_t c : field) {
        if (c == 0 || c == 0xFFFF)
            break;
        text += c;
    }
    return text;
}

// Fills a fixed UTF-16 field: the text, an end mark, then 0xFFFF units.
template <std::size_t N>
inline void SetField(char16_t (&field)[N], std::u16string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        field[i] = i < text.size() ? text[i] : (i == text.size() ? 0 : 0xFFFF);
}

// The parts joined into one byte string.
inline std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> out;
    for (const std::vector<std::uint8_t>& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}


// Every node below a node or path: id, flags, declared children, checksum
// and data of each, in walk order.
inline void SubtreeNodes(CTreeFile& image, std::uint32_t node, std::vector<std::vector<std::uint8_t>>& out)
{
    for (std::uint32_t c = TreeFileFirstChild(&image, node, kTreeStateAny); c != 0;
         c = TreeFileNextSibling(&image, c, kTreeStateAny)) {
        const TREE_NODE_HEADER_DATA h = TreeNodeHeaderFromBytes(image.Bytes().data() + c);
        std::vector<std::uint8_t> entry = {static_cast<std::uint8_t>(h.id), static_cast<std::uint8_t>(h.flags),
                       static_cast<std::uint8_t>(h.childCount), static_cast<std::uint8_t>(h.checksum),
                       static_cast<std::uint8_t>(h.checksum >> 8)};
        const auto begin = image.Bytes().begin() + c + kTreeNodeHeaderSize;
        entry.insert(entry.end(), begin, begin + h.length);
        out.push_back(std::move(entry));
        SubtreeNodes(image, c, out);
    }
}

inline std::vector<std::vector<std::uint8_t>> SubtreeNodes(CTreeFile& image, const char* path)
{
    std::vector<std::vector<std::uint8_t>> out;
    const std::uint32_t node = TreeFileFindNode(&image, path);
    if (node != 0)
        SubtreeNodes(image, node, out);
    return out;
}

// Every node below a path with its header fields and data, depth first.
inline void DumpTreeBytes(CTreeFile& image, std::uint32_t node, std::vector<std::uint8_t>& out)
{
    const TREE_NODE_HEADER_DATA h = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
    const std::uint8_t head[] = {static_cast<std::uint8_t>(h.id), static_cast<std::uint8_t>(h.id >> 8),
                                 static_cast<std::uint8_t>(h.flags), static_cast<std::uint8_t>(h.childCount),
                                 static_cast<std::uint8_t>(h.childCount >> 8),
                                 static_cast<std::uint8_t>(h.length), static_cast<std::uint8_t>(h.length >> 8)};
    out.insert(out.end(), std::begin(head), std::end(head));
    std::vector<std::uint8_t> data(h.length);
    if (h.length > 0)
        TreeFileReadNodeData(&image, node, data.data(), data.size());
    out.insert(out.end(), data.begin(), data.end());
    for (std::uint32_t c = TreeFileFirstChild(&image, node, kTreeStateAny); c != 0;
         c = TreeFileNextSibling(&image, c, kTreeStateAny))
        DumpTreeBytes(image, c, out);
}

inline std::vector<std::uint8_t> SubtreeDump(CTreeFile& image, const char* path)
{
    std::vector<std::uint8_t> out;
    const std::uint32_t node = TreeFileFindNode(&image, path);
    if (node != 0)
        DumpTreeBytes(image, node, out);
    return out;
}

// One node of an image as a test sees it: id, written flag, declared child
// count and its data.
struct NODE_VIEW_DATA
{
    std::uint16_t id = 0;
    bool written = false;
    std::uint16_t declared = 0;
    std::vector<std::uint8_t> data;
};

inline NODE_VIEW_DATA ViewNode(CTreeFile& image, std::uint32_t node)
{
    NODE_VIEW_DATA view;
    const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
    view.id = header.id;
    view.written = (header.flags & kTreeNodeDataValid) != 0;
    view.declared = header.childCount;
    view.data.resize(header.length);
    if (header.length > 0)
        TreeFileReadNodeData(&image, node, view.data.data(), view.data.size());
    return view;
}

// The children of the node at path, in order; empty when there is no such node.
inline std::vector<NODE_VIEW_DATA> Children(CTreeFile& image, const char* path)
{
    std::vector<NODE_VIEW_DATA> children;
    const std::uint32_t parent = TreeFileFindNode(&image, path);
    for (std::uint32_t child = parent ? TreeFileFirstChild(&image, parent, kTreeStateAny) : 0; child != 0;
         child = TreeFileNextSibling(&image, child, kTreeStateAny))
        children.push_back(ViewNode(image, child));
    return children;
}

} // namespace model_test

// The ids of the children of the node at path in the given state, in order;
// empty when there is no such node.
inline std::vector<std::uint16_t> ChildIds(CTreeFile& image, const std::string& path, int state = kTreeStateAny)
{
    std::vector<std::uint16_t> ids;
    const std::uint32_t node = TreeFileFindNode(&image, path);
    for (std::uint32_t c = node ? TreeFileFirstChild(&image, node, state) : 0; c != 0;
         c = TreeFileNextSibling(&image, c, state))
        ids.push_back(TreeNodeHeaderFromBytes(image.Bytes().data() + c).id);
    return ids;
}
