#include "model/TreeFile.h"

#include "common/Globals.h"
#include "common/ByteOrder.h"
#include "common/TempName.h"
#include "platform/FileRead.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// "No node" in the index (node offsets are multiples of 4).
constexpr std::uint32_t kNone = 0xFFFFFFFCu;

// Room asked for when an image starts to grow.
constexpr std::uint64_t kInitialCapacity = std::uint64_t{2} << 20;

// Field offsets inside a node header.
constexpr std::size_t kOffId = 0;
constexpr std::size_t kOffFlags = 2;
constexpr std::size_t kOffLength = 4;
constexpr std::size_t kOffChecksum = 8;
constexpr std::size_t kOffChildCount = 10;
constexpr std::size_t kOffNextSibling = 12;
constexpr std::size_t kOffFirstChild = 16;
constexpr std::size_t kOffReserved = 20;

using byte_order::GetU16;
using byte_order::GetU32;
using byte_order::PutU16;
using byte_order::PutU32;

// Bytes of a node's data area: the length rounded up to a multiple of 4.
std::uint64_t PaddedLength(std::uint32_t length)
{
    return ((static_cast<std::uint64_t>(length) + 3) / 4) * 4;
}

bool StateMatches(std::uint16_t flags, int wantedState)
{
    if (wantedState == kTreeStateAny)
        return true;
    return static_cast<int>(flags & kTreeNodeDataValid) == wantedState;
}

} // namespace

// What the index knows of one node reached from the root through valid links.
struct CTreeFile::NodeInfo
{
    std::uint32_t offset;
    // The node whose chain of children holds this node; kNone for the root's
    // own sibling chain.
    std::uint32_t parent;
    // The node whose link reaches this node (kNone for the root), with bit 0
    // telling which of its links it is: set for its first child, clear for
    // its next sibling. (Node offsets are multiples of 4.)
    std::uint32_t from;
    // Last node of this node's chain of children; 0 for none.
    std::uint32_t lastChild;
};

// The node index kept beside the bytes. Every node reachable from the root is
// listed once, reached by exactly one link; any other link that points at it
// (a loop or a second parent) is treated as bad.
struct CTreeFile::Index
{
    std::vector<NodeInfo> nodes;
    // Open-addressing table: node offset -> node number + 1; 0 is a free slot.
    std::vector<std::uint32_t> table;
    unsigned tableBits = 0;
    // One bit per 4 bytes of the image: set where a listed node starts.
    std::vector<std::uint64_t> starts;
    bool hasRoot = false;
    // First offset past the root node: no link may point below it.
    std::uint64_t rootEnd = 0;
    // Last node of the root's own sibling chain (the root when it has none).
    std::uint32_t rootChainTail = 0;
    // End of the furthest data area of any node.
    std::uint64_t areaEnd = 0;

    std::uint32_t Slot(std::uint32_t offset) const
    {
        return static_cast<std::uint32_t>(((offset >> 2) * 0x9E3779B97F4A7C15ull) >> (64 - tableBits));
    }

    NodeInfo* Find(std::uint32_t offset)
    {
        if (offset % 4 != 0 || table.empty())
            return nullptr;
        const std::uint32_t mask = static_cast<std::uint32_t>(table.size() - 1);
        for (std::uint32_t i = Slot(offset);; i = (i + 1) & mask) {
            const std::uint32_t n = table[i];
            if (n == 0)
                return nullptr;
            if (nodes[n - 1].offset == offset)
                return &nodes[n - 1];
        }
    }

    void Rehash(unsigned bits)
    {
        tableBits = bits;
        table.assign(std::size_t{1} << bits, 0);
        const std::uint32_t mask = static_cast<std::uint32_t>(table.size() - 1);
        for (std::uint32_t n = 0; n < nodes.size(); ++n) {
            std::uint32_t i = Slot(nodes[n].offset);
            while (table[i] != 0)
                i = (i + 1) & mask;
            table[i] = n + 1;
        }
    }

    void MarkStart(std::uint32_t offset)
    {
        const std::size_t bit = offset / 4;
        if (bit / 64 >= starts.size())
            starts.resize(std::max(bit / 64 + 1, starts.size() * 2), 0);
        starts[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }

    // Whether a listed node other than `self` has header bytes in [begin, end).
    bool HeaderIn(std::uint64_t begin, std::uint64_t end, std::uint32_t self) const
    {
        // Headers starting up to 20 bytes before begin reach into it.
        const std::uint64_t first = begin >= 20 ? (begin - 20) / 4 : 0;
        const std::uint64_t last = std::min<std::uint64_t>((end + 3) / 4, starts.size() * 64);
        for (std::uint64_t bit = first; bit < last;) {
            const std::uint64_t word = bit / 64;
            const unsigned lo = static_cast<unsigned>(bit % 64);
            const unsigned hi = static_cast<unsigned>(std::min<std::uint64_t>(64, last - word * 64));
            std::uint64_t w = starts[word] >> lo;
            if (hi - lo < 64)
                w &= (std::uint64_t{1} << (hi - lo)) - 1;
            const std::uint64_t selfBit = self / 4;
            if (selfBit >= bit && selfBit < word * 64 + hi)
                w &= ~(std::uint64_t{1} << (selfBit - bit));
            if (w != 0)
                return true;
            bit = word * 64 + hi;
        }
        return false;
    }

    NodeInfo& Add(std::uint32_t offset, std::uint32_t parent, std::uint32_t from)
    {
        if ((nodes.size() + 1) * 2 > table.size())
            Rehash(std::max(tableBits + 1, 10u));
        nodes.push_back(NodeInfo{offset, parent, from, 0});
        const std::uint32_t mask = static_cast<std::uint32_t>(table.size() - 1);
        std::uint32_t i = Slot(offset);
        while (table[i] != 0)
            i = (i + 1) & mask;
        table[i] = static_cast<std::uint32_t>(nodes.size());
        MarkStart(offset);
        return nodes.back();
    }
};

// Access to the image's private parts for the free functions of this file.
struct TreeFileAccess
{
    static std::vector<std::uint8_t>& Bytes(CTreeFile& f) { return f.m_bytes; }
    static std::uint64_t& Pos(CTreeFile& f) { return f.m_pos; }
    static void Drop(CTreeFile& f) { f.DropIndex(); }

    static bool LinkTargetValid(const CTreeFile::Index& idx, std::uint64_t size, std::uint32_t link)
    {
        return link % 4 == 0 && link >= idx.rootEnd && static_cast<std::uint64_t>(link) + 24 <= size;
    }

    // Builds the index from the bytes: a walk from the root over every valid
    // link, each node taken the first time a link reaches it.
    static std::unique_ptr<CTreeFile::Index> Build(const std::vector<std::uint8_t>& bytes)
    {
        auto idx = std::make_unique<CTreeFile::Index>();
        const std::uint64_t size = bytes.size();
        if (size < kTreeNodeHeaderSize)
            return idx;
        idx->starts.assign(size / 256 + 1, 0);
        idx->hasRoot = true;
        idx->rootEnd = kTreeNodeHeaderSize + PaddedLength(GetU32(&bytes[kOffLength]));
        idx->areaEnd = idx->rootEnd;
        idx->Add(0, kNone, kNone);

        std::vector<std::uint32_t> pending{0};
        while (!pending.empty()) {
            const std::uint32_t n = pending.back();
            pending.pop_back();
            const std::uint8_t* h = &bytes[n];
            const std::uint32_t parent = idx->Find(n)->parent;
            idx->areaEnd = std::max(idx->areaEnd, n + TreeNodeSize(GetU32(h + kOffLength)));

            const std::uint32_t child = GetU32(h + kOffFirstChild);
            if (child != 0 && LinkTargetValid(*idx, size, child) && idx->Find(child) == nullptr) {
                idx->Add(child, n, n | 1u);
                pending.push_back(child);
            }
            const std::uint32_t next = GetU32(h + kOffNextSibling);
            if (next != 0 && LinkTargetValid(*idx, size, next) && idx->Find(next) == nullptr) {
                idx->Add(next, parent, n);
                pending.push_back(next);
            } else if (parent == kNone) {
                idx->rootChainTail = n;
            } else {
                idx->Find(parent)->lastChild = n;
            }
        }
        return idx;
    }

    static CTreeFile::Index& GetIndex(CTreeFile& f)
    {
        if (!f.m_index)
            f.m_index = Build(f.m_bytes);
        return *f.m_index;
    }

    // The node a handle names: below 24 the root, else a node starting there.
    static CTreeFile::NodeInfo* Node(CTreeFile& f, std::uint32_t handle)
    {
        CTreeFile::Index& idx = GetIndex(f);
        if (!idx.hasRoot)
            return nullptr;
        return idx.Find(handle < kTreeNodeHeaderSize ? 0 : handle);
    }

    // Follows the first-child (child) or next-sibling link of a node: the
    // target, or 0 for no link or a bad one.
    static std::uint32_t Follow(CTreeFile& f, const CTreeFile::NodeInfo& node, bool child)
    {
        const std::uint32_t link =
            GetU32(&f.m_bytes[node.offset + (child ? kOffFirstChild : kOffNextSibling)]);
        if (link == 0)
            return 0;
        const CTreeFile::NodeInfo* target = f.m_index->Find(link);
        if (target == nullptr || target->from != (node.offset | (child ? 1u : 0u)))
            return 0;
        return link;
    }

    // Runs after bytes [begin, end) of node were changed in place: when they
    // reach into another node's header (only in a damaged image, where areas
    // overlap), links may have changed and the index is rebuilt on next use.
    static void Touched(CTreeFile& f, std::uint32_t node, std::uint64_t begin, std::uint64_t end)
    {
        if (f.m_index && f.m_index->HeaderIn(begin, end, node))
            f.DropIndex();
    }

    static std::uint32_t Walk(CTreeFile* file, std::uint32_t handle, int wantedState, bool child)
    {
        if (file == nullptr)
            return 0;
        CTreeFile::NodeInfo* node = Node(*file, handle);
        if (node == nullptr)
            return 0;
        std::uint32_t cur = Follow(*file, *node, child);
        while (cur != 0) {
            if (StateMatches(GetU16(&file->m_bytes[cur + kOffFlags]), wantedState))
                return cur;
            cur = Follow(*file, *file->m_index->Find(cur), false);
        }
        return 0;
    }

    static std::uint32_t Create(CTreeFile* file, std::uint32_t anchor, int mode, std::uint16_t id,
                                std::uint32_t length, std::uint16_t childCount)
    {
        if (file == nullptr)
            return 0;
        std::vector<std::uint8_t>& bytes = file->m_bytes;
        const std::uint64_t end = bytes.size();
        const std::uint32_t kept = length & 0xFFFFu;
        const std::uint64_t newEnd = end + TreeNodeSize(kept);
        // A node must start on a multiple of 4 and be reachable by a 32-bit link.
        if (end % 4 != 0 || newEnd > std::numeric_limits<std::uint32_t>::max())
            return 0;

        CTreeFile::Index& idx = GetIndex(*file);
        std::uint32_t linkHolder = kNone;   // node whose link field will point at the new node
        bool linkIsChild = false;
        std::uint32_t parent = kNone;
        if (anchor != 0) {
            if (mode != kTreeModeChild && mode != kTreeModeSibling)
                return 0;
            CTreeFile::NodeInfo* a = Node(*file, anchor);
            if (a == nullptr)
                return 0;
            // The new node must not land inside a data area the image cuts short.
            if (idx.areaEnd > end)
                return 0;
            if (mode == kTreeModeChild) {
                parent = a->offset;
                if (a->lastChild == 0) {
                    linkHolder = a->offset;
                    linkIsChild = true;
                } else {
                    linkHolder = a->lastChild;
                }
            } else {
                parent = a->parent;
                linkHolder = parent == kNone ? idx.rootChainTail : idx.Find(parent)->lastChild;
            }
            // The chain must really end there: a link the index did not
            // follow is a bad one, and the chain cannot be extended.
            if (GetU32(&bytes[linkHolder + (linkIsChild ? kOffFirstChild : kOffNextSibling)]) != 0)
                return 0;
        } else if (end != 0) {
            return 0;
        }

        if (bytes.capacity() < newEnd) {
            // Grow geometrically; the first growth asks for room for a whole
            // configuration at once. Room not yet written costs no memory.
            bytes.reserve(std::max<std::uint64_t>({newEnd, bytes.capacity() * 2, kInitialCapacity}));
        }
        bytes.resize(newEnd, 0);
        std::uint8_t* h = &bytes[end];
        PutU16(h + kOffId, id);
        PutU32(h + kOffLength, kept);
        PutU16(h + kOffChildCount, childCount);
        const auto offset = static_cast<std::uint32_t>(end);

        if (anchor == 0) {
            // A fresh index for the new root.
            file->m_index = Build(bytes);
            return kTreeRootHandle;
        }
        PutU32(&bytes[linkHolder + (linkIsChild ? kOffFirstChild : kOffNextSibling)], offset);
        idx.Add(offset, parent, linkHolder | (linkIsChild ? 1u : 0u));
        if (parent == kNone)
            idx.rootChainTail = offset;
        else
            idx.Find(parent)->lastChild = offset;
        idx.areaEnd = newEnd;
        const std::uint32_t linkAt = linkHolder + (linkIsChild ? kOffFirstChild : kOffNextSibling);
        Touched(*file, linkHolder, linkAt, linkAt + 4);
        return offset < kTreeNodeHeaderSize ? kTreeRootHandle : offset;
    }
};

// ---------------------------------------------------------------------------
// CTreeFile

CTreeFile::CTreeFile() = default;

CTreeFile::CTreeFile(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

CTreeFile::~CTreeFile() = default;

CTreeFile::CTreeFile(const CTreeFile& other) : m_bytes(other.m_bytes), m_pos(other.m_pos) {}

CTreeFile& CTreeFile::operator=(const CTreeFile& other)
{
    if (this != &other) {
        DropIndex();
        m_bytes = other.m_bytes;
        m_pos = other.m_pos;
    }
    return *this;
}

CTreeFile::CTreeFile(CTreeFile&& other) noexcept
    : m_bytes(std::move(other.m_bytes)), m_pos(other.m_pos), m_index(std::move(other.m_index))
{
    other.m_bytes.clear();
    other.m_pos = 0;
}

CTreeFile& CTreeFile::operator=(CTreeFile&& other) noexcept
{
    if (this != &other) {
        m_bytes = std::move(other.m_bytes);
        m_pos = other.m_pos;
        m_index = std::move(other.m_index);
        other.m_bytes.clear();
        other.m_pos = 0;
    }
    return *this;
}

void CTreeFile::DropIndex()
{
    m_index.reset();
}

void CTreeFile::Assign(std::vector<std::uint8_t> bytes)
{
    DropIndex();
    m_bytes = std::move(bytes);
    m_pos = 0;
}

std::vector<std::uint8_t> CTreeFile::Release()
{
    DropIndex();
    m_pos = 0;
    std::vector<std::uint8_t> out = std::move(m_bytes);
    m_bytes.clear();
    return out;
}

void CTreeFile::Clear()
{
    DropIndex();
    m_bytes.clear();
    m_pos = 0;
}

std::uint8_t* CTreeFile::MutableData()
{
    DropIndex();
    return m_bytes.data();
}

bool CTreeFile::LoadFromFile(const std::string& fsPath, FileReadFault* fault)
{
    std::vector<std::uint8_t> data;
    const FileReadFault read = PlatformReadFile(fsPath, data, std::numeric_limits<std::uint32_t>::max());
    if (fault != nullptr)
        *fault = read;
    if (read != FileReadFault::None)
        return false;
    Assign(std::move(data));
    return true;
}

bool CTreeFile::LoadFromFile(std::u16string_view path, FileReadFault* fault)
{
    return LoadFromFile(ToFsPath(path), fault);
}

bool CTreeFile::SaveToFile(const std::string& fsPath, bool ownerOnly) const
{
    static std::atomic<unsigned> counter{0};
    if (fsPath.empty() || fsPath.back() == '/')
        return false;

    struct stat old {};
    const bool hadFile = ::stat(fsPath.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    // Beside the file, and no longer than its name: it fits wherever that fits.
    const std::size_t slash = fsPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : fsPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? fsPath : fsPath.substr(slash + 1);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + TempNameBeside(name, "~" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    bool ok = true;
    if (ownerOnly)
        ok = ::fchmod(fd, 0600) == 0;
    else if (hadFile)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;

    std::size_t done = 0;
    while (ok && done < m_bytes.size()) {
        ssize_t n = ::write(fd, m_bytes.data() + done, m_bytes.size() - done);
        if (n < 0) {
            if (errno != EINTR)
                ok = false;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (ok) {
        // The data must be on disk before the rename makes it the file.
#if defined(__linux__)
        ok = ::fdatasync(fd) == 0;
#else
        ok = ::fsync(fd) == 0;
#endif
    }
    if (::close(fd) != 0)
        ok = false;
    if (ok)
        ok = ::rename(temp.c_str(), fsPath.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool CTreeFile::SaveToFile(std::u16string_view path, bool ownerOnly) const
{
    return SaveToFile(ToFsPath(path), ownerOnly);
}

// ---------------------------------------------------------------------------
// Stream-style wrappers

int TreeFileInit(int, int, int)
{
    return 0;
}

std::size_t TreeFileRead(CTreeFile* file, void* buffer, std::size_t count)
{
    if (file == nullptr || buffer == nullptr)
        return 0;
    const std::vector<std::uint8_t>& bytes = TreeFileAccess::Bytes(*file);
    std::uint64_t& pos = TreeFileAccess::Pos(*file);
    if (pos >= bytes.size())
        return 0;
    const std::size_t n = std::min<std::uint64_t>(count, bytes.size() - pos);
    std::memcpy(buffer, bytes.data() + pos, n);
    pos += n;
    return n;
}

std::size_t TreeFileWrite(CTreeFile* file, const void* buffer, std::size_t count)
{
    if (file == nullptr || buffer == nullptr)
        return 0;
    std::vector<std::uint8_t>& bytes = TreeFileAccess::Bytes(*file);
    std::uint64_t& pos = TreeFileAccess::Pos(*file);
    if (count == 0)
        return 0;
    if (pos + count > std::numeric_limits<std::uint32_t>::max())
        return 0;
    TreeFileAccess::Drop(*file);
    if (pos + count > bytes.size())
        bytes.resize(pos + count, 0);
    std::memcpy(bytes.data() + pos, buffer, count);
    pos += count;
    return count;
}

int TreeFileSeek(CTreeFile* file, std::int64_t offset, int origin)
{
    if (file == nullptr)
        return -1;
    std::int64_t base;
    switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<std::int64_t>(TreeFileAccess::Pos(*file)); break;
    case SEEK_END: base = static_cast<std::int64_t>(TreeFileAccess::Bytes(*file).size()); break;
    default: return -1;
    }
    const std::int64_t target = base + offset;
    if (target < 0)
        return -1;
    TreeFileAccess::Pos(*file) = static_cast<std::uint64_t>(target);
    return 0;
}

int TreeFileClose(CTreeFile* file)
{
    if (file == nullptr)
        return -1;
    TreeFileAccess::Pos(*file) = 0;
    return 0;
}

// ---------------------------------------------------------------------------
// Nodes

std::uint32_t TreeFileFindNode(CTreeFile* file, const char* path)
{
    if (file == nullptr || path == nullptr || path[0] != '/')
        return 0;
    auto* cur = TreeFileAccess::Node(*file, 0);
    if (cur == nullptr)
        return 0;   // no root header
    if (path[1] == '\0')
        return kTreeRootHandle;

    for (const char* p = path; *p != '\0';) {
        if (*p != '/') {
            ++p;
            continue;
        }
        ++p;
        std::uint32_t child = TreeFileAccess::Follow(*file, *cur, true);
        if (child == 0)
            return 0;
        std::uint32_t value = 0;
        while (*p >= '0' && *p <= '9') {
            value = value * 10 + static_cast<std::uint32_t>(*p - '0');
            ++p;
        }
        const auto id = static_cast<std::uint16_t>(value);
        if (id == 0)
            return 0;
        const std::vector<std::uint8_t>& bytes = TreeFileAccess::Bytes(*file);
        while (child != 0 && GetU16(&bytes[child + kOffId]) != id)
            child = TreeFileAccess::Follow(*file, *TreeFileAccess::Node(*file, child), false);
        if (child == 0)
            return 0;
        cur = TreeFileAccess::Node(*file, child);
    }
    return cur->offset < kTreeNodeHeaderSize ? kTreeRootHandle : cur->offset;
}

std::uint32_t TreeFileFirstChild(CTreeFile* file, std::uint32_t node, int wantedState)
{
    return TreeFileAccess::Walk(file, node, wantedState, true);
}

std::uint32_t TreeFileNextSibling(CTreeFile* file, std::uint32_t node, int wantedState)
{
    return TreeFileAccess::Walk(file, node, wantedState, false);
}

std::int64_t TreeFileNodeLength(CTreeFile* file, std::uint32_t node)
{
    if (file == nullptr)
        return -1;
    auto* info = TreeFileAccess::Node(*file, node);
    if (info == nullptr)
        return -1;
    return GetU32(&TreeFileAccess::Bytes(*file)[info->offset + kOffLength]);
}

std::int64_t TreeFileReadNodeData(CTreeFile* file, std::uint32_t node, void* buffer,
                                  std::size_t maxLength)
{
    if (file == nullptr)
        return -1;
    auto* info = TreeFileAccess::Node(*file, node);
    if (info == nullptr)
        return -1;
    const std::vector<std::uint8_t>& bytes = TreeFileAccess::Bytes(*file);
    const std::uint64_t start = static_cast<std::uint64_t>(info->offset) + kTreeNodeHeaderSize;
    const std::uint64_t n = std::min<std::uint64_t>(maxLength, GetU32(&bytes[info->offset + kOffLength]));
    if (start + n > bytes.size())
        return -1;   // the data area is cut short
    if (n > 0) {
        if (buffer == nullptr)
            return -1;
        std::memcpy(buffer, bytes.data() + start, n);
    }
    return static_cast<std::int64_t>(n);
}

int TreeFileClearNode(CTreeFile* file, std::uint32_t node)
{
    if (file == nullptr)
        return -1;
    auto* info = TreeFileAccess::Node(*file, node);
    if (info == nullptr)
        return -1;
    std::vector<std::uint8_t>& bytes = TreeFileAccess::Bytes(*file);
    std::uint8_t* h = &bytes[info->offset];
    const std::uint64_t start = static_cast<std::uint64_t>(info->offset) + kTreeNodeHeaderSize;
    const std::uint64_t area = PaddedLength(GetU32(h + kOffLength));
    if (start + area > bytes.size())
        return -1;
    std::memset(bytes.data() + start, 0, area);
    PutU16(h + kOffFlags, static_cast<std::uint16_t>(GetU16(h + kOffFlags) & ~kTreeNodeDataValid));
    TreeFileAccess::Touched(*file, info->offset, info->offset, start + area);
    return 0;
}

std::uint32_t TreeFileCreateNode(CTreeFile* file, std::uint32_t anchor, int mode,
                                 std::uint16_t id, std::uint32_t length,
                                 std::uint16_t childCount)
{
    return TreeFileAccess::Create(file, anchor, mode, id, length, childCount);
}

int TreeFileWriteNodeData(CTreeFile* file, std::uint32_t node, const void* data,
                          std::size_t length)
{
    if (file == nullptr || data == nullptr)
        return -1;
    auto* info = TreeFileAccess::Node(*file, node);
    if (info == nullptr)
        return -1;
    std::vector<std::uint8_t>& bytes = TreeFileAccess::Bytes(*file);
    std::uint8_t* h = &bytes[info->offset];
    TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(h);
    header.flags |= kTreeNodeDataValid;
    const std::size_t n = std::min<std::uint64_t>(length, header.length);
    const std::uint64_t start = static_cast<std::uint64_t>(info->offset) + kTreeNodeHeaderSize;
    if (start + n > bytes.size() || n > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return -1;
    header.checksum = ComputeNodeChecksum(data, n, &header);
    TreeNodeHeaderToBytes(header, h);
    std::memcpy(bytes.data() + start, data, n);
    TreeFileAccess::Touched(*file, info->offset, info->offset, start + n);
    return static_cast<int>(n);
}

// ---------------------------------------------------------------------------
// Sums and header codec

std::uint16_t ComputeNodeChecksum(const void* data, std::size_t length,
                                  const TREE_NODE_HEADER_DATA* header)
{
    if (data == nullptr || header == nullptr)
        return 0xFFFF;
    std::uint8_t h[kTreeNodeHeaderSize];
    TreeNodeHeaderToBytes(*header, h);
    std::uint16_t sum = 0;
    bool anyNonZero = false;
    for (std::uint8_t b : h) {
        sum = static_cast<std::uint16_t>(sum + b);
        anyNonZero |= b != 0;
    }
    const auto* d = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < length; ++i) {
        sum = static_cast<std::uint16_t>(sum + d[i]);
        anyNonZero |= d[i] != 0;
    }
    if (!anyNonZero)
        return 0xFFFF;
    return static_cast<std::uint16_t>(sum - h[kOffChecksum] - h[kOffChecksum + 1]);
}

std::uint16_t ComputeTransferSum(const void* buffer, std::size_t length)
{
    if (buffer == nullptr || length == 0)
        return 0xFFFF;
    const auto* b = static_cast<const std::uint8_t*>(buffer);
    std::uint16_t sum = 0;
    bool anyNonZero = false;
    for (std::size_t i = 0; i < length; ++i) {
        anyNonZero |= b[i] != 0;
        if (i == 8 || i == 9 || (i >= 12 && i <= 15))
            continue;
        sum = static_cast<std::uint16_t>(sum + b[i]);
    }
    return anyNonZero ? sum : 0xFFFF;
}

void TreeNodeHeaderToBytes(const TREE_NODE_HEADER_DATA& header, std::uint8_t out[24])
{
    PutU16(out + kOffId, header.id);
    PutU16(out + kOffFlags, header.flags);
    PutU32(out + kOffLength, header.length);
    PutU16(out + kOffChecksum, header.checksum);
    PutU16(out + kOffChildCount, header.childCount);
    PutU32(out + kOffNextSibling, header.nextSibling);
    PutU32(out + kOffFirstChild, header.firstChild);
    PutU32(out + kOffReserved, header.reserved);
}

TREE_NODE_HEADER_DATA TreeNodeHeaderFromBytes(const std::uint8_t in[24])
{
    TREE_NODE_HEADER_DATA h{};
    h.id = GetU16(in + kOffId);
    h.flags = GetU16(in + kOffFlags);
    h.length = GetU32(in + kOffLength);
    h.checksum = GetU16(in + kOffChecksum);
    h.childCount = GetU16(in + kOffChildCount);
    h.nextSibling = GetU32(in + kOffNextSibling);
    h.firstChild = GetU32(in + kOffFirstChild);
    h.reserved = GetU32(in + kOffReserved);
    return h;
}
