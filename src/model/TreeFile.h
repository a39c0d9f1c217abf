#pragma once
// The tree-structured record file: the container of every configuration file
// (".dat"), template file (".tat"), temporary configuration file and of the
// image a radio receives and returns.
//
// The file is a sequence of nodes with no file header of its own; all numbers
// are little-endian. A node is a 24-byte header (TREE_NODE_HEADER_DATA)
// followed by its data area: `length` bytes of data, then zero bytes up to the
// next multiple of 4. The root stands at offset 0; every other node is
// appended at the end when it is created and linked into its parent's chain
// of children (first child, then each node's next sibling, in creation
// order). Links are absolute byte offsets; 0 means none.
//
// A file is built as an in-memory image (CTreeFile) and written once; readers
// work on a loaded image. The functions below keep the calling conventions of
// a file stream: they take the image first, a null image counts as a missing
// stream, and they fail with 0 (handle results) or -1 (other results).
//
// Node handles: a node is named by its offset. Any handle below 24 stands for
// the root; the functions that return the root return kTreeRootHandle (20).
//
// Every link read from an image is checked before it is followed: a link that
// points outside the image, below the end of the root node (28 when the root
// holds its usual 4 bytes), off a multiple of 4, at a header the image cuts
// short, or at a node that another link already reaches (a loop) is not
// followed, and the walk, lookup or read that needed it fails. An image
// shorter than one header has no root, so every node of it is missing.
//
// Beside the bytes the image keeps an index of its nodes (each chain's last
// node, which link reaches each node), so a node is appended and a walk steps
// on in constant time; the bytes are exactly those of the format.
//
// Not thread-safe: one thread saves or loads a configuration at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileRead.h"

// Header of one node, as it stands in the file (24 bytes, little-endian).
struct TREE_NODE_HEADER_DATA
{
    std::uint16_t id;           // 0 for the root, 1..65535 for every other node
    std::uint16_t flags;        // bit 0: data valid (written); other bits 0
    std::uint32_t length;       // data length in bytes, fixed at creation (<= 65535)
    std::uint16_t checksum;     // node checksum, stored when the data is written; 0 until then
    std::uint16_t childCount;   // children declared at creation; stored only
    std::uint32_t nextSibling;  // offset of the next node with the same parent; 0 for the last
    std::uint32_t firstChild;   // offset of the first child; 0 for none
    std::uint32_t reserved;     // always 0
};
static_assert(sizeof(TREE_NODE_HEADER_DATA) == 24, "node header is 24 bytes");

constexpr std::uint32_t kTreeNodeHeaderSize = 24;
// The handle returned for the root.
constexpr std::uint32_t kTreeRootHandle = 20;
// Flag bit 0 of a node header: the data was written.
constexpr std::uint16_t kTreeNodeDataValid = 0x0001;

// Wanted states for TreeFileFirstChild / TreeFileNextSibling.
constexpr int kTreeStateCleared = 0;   // only nodes whose data-valid bit is clear
constexpr int kTreeStateWritten = 1;   // only written nodes (what every loader passes)
constexpr int kTreeStateAny = 2;       // any node

// Modes for TreeFileCreateNode.
constexpr int kTreeModeSibling = 4;    // append as the last sibling of the anchor
constexpr int kTreeModeChild = 8;      // append as the last child of the anchor

// Bytes a node occupies in the file: 24 + 4 x ceil(length / 4).
constexpr std::uint64_t TreeNodeSize(std::uint32_t length)
{
    return kTreeNodeHeaderSize + ((static_cast<std::uint64_t>(length) + 3) / 4) * 4;
}

// A tree file image: its bytes, a current position for the stream-style
// wrappers, and, beside the bytes, an index of the nodes that lets a node be
// appended in constant time and lets every walk step be checked in constant
// time. The index never changes the bytes; it is rebuilt from the bytes when
// they were replaced or written directly.
class CTreeFile
{
public:
    CTreeFile();
    // An image over the given bytes (e.g. an image read back from a radio).
    explicit CTreeFile(std::vector<std::uint8_t> bytes);
    ~CTreeFile();
    CTreeFile(const CTreeFile&);
    CTreeFile& operator=(const CTreeFile&);
    CTreeFile(CTreeFile&&) noexcept;
    CTreeFile& operator=(CTreeFile&&) noexcept;

    // Replaces the image by the whole content of the file; the position goes
    // to 0. false (and the image unchanged) when the file cannot be read;
    // fault, when given, says why (platform/FileRead.h). fsPath is a path as
    // the file system takes it (UTF-8; see ToFsPath).
    bool LoadFromFile(const std::string& fsPath, FileReadFault* fault = nullptr);
    bool LoadFromFile(std::u16string_view path, FileReadFault* fault = nullptr);
    // Writes the image to a temporary file beside the target and renames it
    // over the target. false when any step fails; the target is then left as
    // it was and the temporary file is removed. A replaced file keeps its
    // permissions; ownerOnly makes the file readable and writable by its
    // owner alone (for the program's temporary configuration files).
    bool SaveToFile(const std::string& fsPath, bool ownerOnly = false) const;
    bool SaveToFile(std::u16string_view path, bool ownerOnly = false) const;

    // The image's bytes.
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }
    bool Empty() const { return m_bytes.empty(); }
    // Replaces the image's bytes (e.g. by an image received from a radio);
    // the position goes to 0.
    void Assign(std::vector<std::uint8_t> bytes);
    // Takes the bytes out, leaving the image empty.
    std::vector<std::uint8_t> Release();
    // Empties the image.
    void Clear();
    // Writable access for patching bytes in place (e.g. sums patched just
    // before an image is sent). The size cannot change through it; the node
    // index is rebuilt on next use because links may have been touched. The
    // pointer is good until the next call on this image.
    std::uint8_t* MutableData();

    // Position used by TreeFileRead / TreeFileWrite / TreeFileSeek.
    std::uint64_t Position() const { return m_pos; }

private:
    struct NodeInfo;
    struct Index;

    std::vector<std::uint8_t> m_bytes;
    std::uint64_t m_pos = 0;
    // Built lazily; null when it has to be rebuilt from the bytes.
    std::unique_ptr<Index> m_index;

    void DropIndex();

    friend struct TreeFileAccess;
};

// Kept for the start-up call with (1024, 1152, 32); has no effect. Always 0.
int TreeFileInit(int size1, int size2, int size3);

// Stream-style wrappers over the image's position. TreeFileRead copies up to
// count bytes from the position (fewer at the end of the image) and returns
// how many. TreeFileWrite writes count bytes at the position, growing the
// image (a gap past the end is filled with zeros), and returns count.
// TreeFileSeek moves the position (origin SEEK_SET, SEEK_CUR or SEEK_END):
// 0, or -1 for a bad origin or a position before the start.
// TreeFileClose returns 0 (-1 for a missing image); the bytes stay.
std::size_t TreeFileRead(CTreeFile* file, void* buffer, std::size_t count);
std::size_t TreeFileWrite(CTreeFile* file, const void* buffer, std::size_t count);
int TreeFileSeek(CTreeFile* file, std::int64_t offset, int origin);
int TreeFileClose(CTreeFile* file);

// The node named by path ("/", "/12", "/12/1", ...): kTreeRootHandle for "/",
// 0 when not found, malformed (missing, not starting with "/", an id 0) or
// when the image has no root. Each component's leading decimal digits are the
// id (16 bits); anything after them up to the next "/" is skipped. Among
// siblings with one id the first created is taken; the data-valid bit plays
// no part.
std::uint32_t TreeFileFindNode(CTreeFile* file, const char* path);
inline std::uint32_t TreeFileFindNode(CTreeFile* file, const std::string& path)
{
    return TreeFileFindNode(file, path.c_str());
}

// First child / next sibling of node in the wanted state (kTreeState*);
// 0 when there is none or a link on the way is bad.
std::uint32_t TreeFileFirstChild(CTreeFile* file, std::uint32_t node, int wantedState);
std::uint32_t TreeFileNextSibling(CTreeFile* file, std::uint32_t node, int wantedState);

// The length field of the node's header; -1 on error.
std::int64_t TreeFileNodeLength(CTreeFile* file, std::uint32_t node);

// Copies min(maxLength, stored length) data bytes of the node into buffer and
// returns that count; -1 on error (including a data area the image cuts short).
// Fill bytes beyond the stored length are never returned.
std::int64_t TreeFileReadNodeData(CTreeFile* file, std::uint32_t node, void* buffer,
                                  std::size_t maxLength);

// Clears the node's data-valid bit and zeroes its whole data area; the
// checksum stays. 0 on success, -1 on error.
int TreeFileClearNode(CTreeFile* file, std::uint32_t node);

// Appends a node: mode kTreeModeChild (8) makes it the last child of anchor,
// kTreeModeSibling (4) the last sibling of anchor. Anchor 0 creates the root
// and is allowed only while the image is empty. The length kept is
// length % 65536. Returns the new node's handle (kTreeRootHandle for the
// root); 0 on error, and then the image is unchanged.
std::uint32_t TreeFileCreateNode(CTreeFile* file, std::uint32_t anchor, int mode,
                                 std::uint16_t id, std::uint32_t length,
                                 std::uint16_t childCount);

// Writes a node's data: sets the data-valid bit, clips length to the node's
// length, stores the node checksum over the header as it now stands and the
// clipped data, rewrites the header and writes the data after it (the rest of
// the data area keeps its bytes). Returns the number of data bytes written;
// -1 for missing data, a missing node or a data area the image cuts short.
// (CMachineData::WriteNodeData forwards here.)
int TreeFileWriteNodeData(CTreeFile* file, std::uint32_t node, const void* data,
                          std::size_t length);

// Node checksum: the 16-bit wrapping sum of the 24 header bytes and the data
// bytes, less the two bytes of the header's checksum field; 0xFFFF when data
// or header is missing or every byte summed is 0.
// (CMachineData::ComputeNodeChecksum forwards here.)
std::uint16_t ComputeNodeChecksum(const void* data, std::size_t length,
                                  const TREE_NODE_HEADER_DATA* header);

// Transfer sum: the 16-bit wrapping sum of the buffer's bytes, skipping
// positions 8, 9 and 12..15 (a header's checksum and next-sibling fields);
// 0xFFFF when the buffer is missing, the length is 0 or every byte is 0.
// (CMachineData::ComputeTransferSum forwards here.)
std::uint16_t ComputeTransferSum(const void* buffer, std::size_t length);

// Header codec: the 24 file bytes of a header and back.
void TreeNodeHeaderToBytes(const TREE_NODE_HEADER_DATA& header, std::uint8_t out[24]);
TREE_NODE_HEADER_DATA TreeNodeHeaderFromBytes(const std::uint8_t in[24]);
