#pragma once
// Helpers of the tests of the settings blocks and channel lists: a
// configuration of a chosen model, saved images, node bytes by path, and
// damage to single nodes (hidden, shortened, rewritten).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/ModelSupport.h"
#include "support/RecordBytes.h"

namespace settings_sections {

// A configuration with the defaults of the selected model.
inline std::unique_ptr<CMachineData> DefaultConfig()
{
    auto config = std::make_unique<CMachineData>();
    config->SetDefaults();
    return config;
}

inline CTreeFile Save(CMachineData& config)
{
    CTreeFile image;
    EXPECT_TRUE(config.SaveImage(image));
    return image;
}

// The data bytes of the node at path; empty when it is missing.
inline std::vector<std::uint8_t> NodeData(CTreeFile& image, const char* path)
{
    const std::uint32_t node = TreeFileFindNode(&image, path);
    if (node == 0)
        return {};
    const std::int64_t length = TreeFileNodeLength(&image, node);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(length < 0 ? 0 : length));
    if (!data.empty()) {
        EXPECT_EQ(TreeFileReadNodeData(&image, node, data.data(), data.size()), length);
    }
    return data;
}

inline TREE_NODE_HEADER_DATA NodeHeader(CTreeFile& image, const char* path)
{
    const std::uint32_t node = TreeFileFindNode(&image, path);
    EXPECT_NE(node, 0u) << path;
    return TreeNodeHeaderFromBytes(image.Bytes().data() + node);
}

// The ids of the written children of the node at path.
inline std::vector<std::uint16_t> ChildIds(CTreeFile& image, const char* path)
{
    std::vector<std::uint16_t> ids;
    const std::uint32_t node = TreeFileFindNode(&image, path);
    if (node == 0)
        return ids;
    for (std::uint32_t child = TreeFileFirstChild(&image, node, kTreeStateWritten); child != 0;
         child = TreeFileNextSibling(&image, child, kTreeStateWritten))
        ids.push_back(TreeNodeHeaderFromBytes(image.Bytes().data() + child).id);
    return ids;
}

// Overwrites data bytes of the node at path, from offset on.
inline void PatchNode(CTreeFile& image, const char* path, std::size_t offset,
                      const std::vector<std::uint8_t>& bytes)
{
    const std::uint32_t node = TreeFileFindNode(&image, path);
    ASSERT_NE(node, 0u) << path;
    std::uint8_t* data = image.MutableData() + node + kTreeNodeHeaderSize;
    std::memcpy(data + offset, bytes.data(), bytes.size());
}

inline void PatchU16(CTreeFile& image, const char* path, std::size_t offset, std::uint16_t value)
{
    PatchNode(image, path, offset, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
}

// Gives the node at path an id no path names, so readers find it missing.
inline void HideNode(CTreeFile& image, const char* path)
{
    const std::uint32_t node = TreeFileFindNode(&image, path);
    ASSERT_NE(node, 0u) << path;
    std::uint8_t* header = image.MutableData() + node;
    header[0] = 0xF0;
    header[1] = 0xFF;
}

// Makes the node at path hold only `length` bytes.
inline void ShortenNode(CTreeFile& image, const char* path, std::uint32_t length)
{
    const std::uint32_t node = TreeFileFindNode(&image, path);
    ASSERT_NE(node, 0u) << path;
    std::uint8_t* header = image.MutableData() + node;
    for (int i = 0; i < 4; ++i)
        header[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
}

// Replaces the version text of node /1 ("V1.75" reads as version 175).
inline void SetVersionText(CTreeFile& image, std::u16string_view text)
{
    std::vector<std::uint8_t> bytes(32, 0xFF);
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    bytes[2 * text.size()] = 0;
    bytes[2 * text.size() + 1] = 0;
    PatchNode(image, "/1", 80, bytes);
}

// Points a configuration at an image for calls of single readers and writers.
class FileScope
{
public:
    FileScope(CMachineData& config, CTreeFile& image) : m_config(config) { m_config.m_pFile = &image; }
    ~FileScope() { m_config.m_pFile = nullptr; }
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

private:
    CMachineData& m_config;
};

// An image holding only a root, for single writers.
inline CTreeFile RootOnlyImage()
{
    CTreeFile image;
    EXPECT_EQ(TreeFileCreateNode(&image, 0, kTreeModeChild, 0, 4, 35), kTreeRootHandle);
    return image;
}


template <class T>
bool AllBytesAre(const T& value, std::uint8_t byte)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        if (bytes[i] != byte)
            return false;
    return true;
}

// Little-endian UTF-16 bytes of a text, padded with 0xFF to `size` bytes
// after an end mark (when it fits).
inline std::vector<std::uint8_t> WideBytes(std::u16string_view text, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size, 0xFF);
    for (std::size_t i = 0; i < text.size() && 2 * i + 1 < size; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    if (2 * text.size() + 1 < size) {
        bytes[2 * text.size()] = 0;
        bytes[2 * text.size() + 1] = 0;
    }
    return bytes;
}

// Saves a configuration, loads the image into a fresh configuration and
// saves that again: every listed node (with its children) must come back
// byte for byte.
inline void ExpectRoundTrip(CMachineData& config, const std::vector<const char*>& paths)
{
    CTreeFile first = Save(config);
    auto reloadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& reloaded = *reloadedOnHeap;
    ASSERT_TRUE(reloaded.LoadImage(first));
    CTreeFile second = Save(reloaded);
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        ASSERT_NE(TreeFileFindNode(&first, path), 0u);
        EXPECT_EQ(NodeData(first, path), NodeData(second, path));
        const std::vector<std::uint16_t> ids = ChildIds(first, path);
        EXPECT_EQ(ids, ChildIds(second, path));
        for (std::uint16_t id : ids) {
            const std::string child = std::string(path) + "/" + std::to_string(id);
            SCOPED_TRACE(child);
            EXPECT_EQ(NodeData(first, child.c_str()), NodeData(second, child.c_str()));
        }
    }
}

} // namespace settings_sections
