// Tests of the tree-structured record file: layout, handles, path lookup,
// creation, writing, clearing, the two sums, damaged images and saving.
#include "model/TreeFile.h"
#include "support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace
{

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Reads the low byte first: 0x57 0x01 gives 0x157. at() throws past the end, so a wrong offset
// shows up as a failed test and not as a stray read.
std::uint16_t Le16(const Bytes& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

std::uint32_t Le32(const Bytes& b, std::size_t at)
{
    // Each byte is widened to unsigned 32 bits before the shift. A plain byte would be promoted to
    // int, and a value of 0x80 or more shifted by 24 would reach the sign bit.
    return static_cast<std::uint32_t>(b.at(at)) | (static_cast<std::uint32_t>(b.at(at + 1)) << 8) |
           (static_cast<std::uint32_t>(b.at(at + 2)) << 16) |
           (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}

void SetLe32(Bytes& b, std::size_t at, std::uint32_t v)
{
    // Overwrites four existing bytes, low byte first, so 84 becomes 54 00 00 00 in hex. It does
    // not grow the buffer: at() throws if the field is not wholly inside it.
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// Nodes reached from `node` through its children in the wanted state; stops
// after `cap` so that a walk that never ends shows up as a failure.
std::vector<std::uint32_t> Children(CTreeFile& f, std::uint32_t node, int state, std::size_t cap = 64)
{
    std::vector<std::uint32_t> out;
    // A returned 0 means that no further node matches. As an argument, however, 0 stands for the
    // root, so a failed lookup must not be passed in here unchecked.
    for (std::uint32_t h = TreeFileFirstChild(&f, node, state); h != 0;
         h = TreeFileNextSibling(&f, h, state)) {
        out.push_back(h);
        // The check comes after the push, so an endless chain yields cap + 1 handles, 65 by
        // default. That is one more than any chain within the cap, which makes a size comparison
        // fail.
        if (out.size() > cap)
            break;
    }
    return out;
}

// Every node below `node`, depth first, with a cap against endless walks.
std::size_t CountTree(CTreeFile& f, std::uint32_t node, std::size_t& budget)
{
    // The budget is passed by reference and shared by all levels of the recursion. Each visited
    // node costs one, and at zero the loops on every level end, which also limits the depth. A
    // caller that finds it above zero knows that the walk ended by itself.
    std::size_t n = 0;
    for (std::uint32_t h = TreeFileFirstChild(&f, node, kTreeStateAny); h != 0 && budget > 0;
         h = TreeFileNextSibling(&f, h, kTreeStateAny)) {
        --budget;
        ++n;
        n += CountTree(f, h, budget);
    }
    return n;
}

// Shortens the calls below by putting the usual mode and child count last, as defaults. It returns
// the new node's handle, which is its byte offset for nodes other than the root, or 0 if the
// creation was refused.
std::uint32_t Create(CTreeFile& f, std::uint32_t anchor, std::uint16_t id, std::uint32_t length,
                     int mode = kTreeModeChild, std::uint16_t childCount = 0)
{
    return TreeFileCreateNode(&f, anchor, mode, id, length, childCount);
}

// A fresh temporary folder, removed at the end of the test.
class TempDir
{
public:
    TempDir()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string that it
        // can change. If it fails it returns null and m_path stays empty, which tests can check
        // through Path().
        std::string tmpl = (fs::temp_directory_path() / "treefile-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        if (made != nullptr)
            m_path = made;
    }
    ~TempDir()
    {
        // The overload with an error code does not report a failed removal by throwing, which
        // matters in a destructor. The check for an empty path skips the removal when no folder
        // was made.
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

Bytes ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    // Stream buffer iterators copy the raw bytes without skipping white space. A file that cannot
    // be opened gives an empty result, so comparing it with known contents fails.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---------------------------------------------------------------------------
// Layout and creation

TEST(TreeFileLayout, SmallTreeHasExactBytes)
{
    // Builds four kinds of node and compares the whole image. Each handle follows from the node
    // before it: the root takes 24 + 4 bytes, /1 takes 24 + 8, /2 takes 24 and /1/7 takes 24 + 4,
    // which gives 28, 60, 84 and 112.
    CTreeFile f;
    // Anchor 0 on an empty image creates the root, which has to exist before other nodes can be
    // added.
    ASSERT_EQ(Create(f, 0, 0, 4, kTreeModeChild, 2), kTreeRootHandle);
    const std::uint8_t rootData[4] = {0x10, 0, 0, 0};
    ASSERT_EQ(TreeFileWriteNodeData(&f, kTreeRootHandle, rootData, 4), 4);

    const std::uint32_t n1 = Create(f, kTreeRootHandle, 1, 5, kTreeModeChild, 1);
    ASSERT_EQ(n1, 28u);
    ASSERT_EQ(TreeFileWriteNodeData(&f, n1, "ABCDE", 5), 5);
    const std::uint32_t n2 = Create(f, kTreeRootHandle, 2, 0);
    ASSERT_EQ(n2, 60u);
    const std::uint32_t n17 = Create(f, n1, 7, 2);
    ASSERT_EQ(n17, 84u);
    const std::uint8_t leaf[2] = {0xFF, 0x01};
    ASSERT_EQ(TreeFileWriteNodeData(&f, n17, leaf, 2), 2);
    ASSERT_EQ(TreeFileClearNode(&f, n17), 0);
    // In sibling mode the anchor is a member of the chain, not the parent. The chain of /1 already
    // ends in /2, so the new node is linked from /2 and becomes /3, not /1/3.
    const std::uint32_t n3 = Create(f, n1, 3, 1, kTreeModeSibling);
    ASSERT_EQ(n3, 112u);
    const std::uint8_t one = 0x80;
    ASSERT_EQ(TreeFileWriteNodeData(&f, n3, &one, 1), 1);

    // Checksums are taken when data is written, while the links are still 0. For /1 that is id 1,
    // flag 1, length 5, child count 1 and 0x14F for the letters, together 0x157. The links to 60
    // and 84 came later and are not in it. For /1/7 it is 7 + 1 + 2 + 0xFF + 1 = 0x10A, with the
    // flag counted as set although the later clear resets it.
    const Bytes expected = {
        // root: id 0, written, length 4, checksum 0x17, 2 children declared, first child 28
        0x00, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x17, 0x00, 0x02, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x1C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x10, 0x00, 0x00, 0x00,
        // /1 at 28: written, length 5, checksum 0x157, next 60, first child 84
        0x01, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x57, 0x01, 0x01, 0x00,
        0x3C, 0x00, 0x00, 0x00, 0x54, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        'A', 'B', 'C', 'D', 'E', 0x00, 0x00, 0x00,
        // /2 at 60: created only, length 0, next sibling 112 (mode 4 from /1)
        0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x70, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        // /1/7 at 84: cleared, checksum of its earlier write kept, data zero
        0x07, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0A, 0x01, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00,
        // /3 at 112
        0x03, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x85, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x80, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(f.Bytes(), expected);
}

// A node takes 24 bytes of header plus its data rounded up to a multiple of 4, so length 5 takes
// 24 + 8 = 32. Only the low 16 bits of the requested length are kept: 65536 becomes 0 and 65537
// becomes 1, in the header as well as in the space taken.
TEST(TreeFileLayout, NodeSizesAndLengths)
{
    CTreeFile f;
    ASSERT_EQ(Create(f, 0, 0, 4), kTreeRootHandle);
    EXPECT_EQ(f.Size(), 28u);

    struct Case { std::uint32_t length; std::uint32_t stored; std::size_t occupies; };
    const Case cases[] = {
        {0, 0, 24}, {1, 1, 28}, {4, 4, 28}, {5, 5, 32}, {8, 8, 32},
        {65535, 65535, 24 + 65536}, {65536, 0, 24}, {65537, 1, 28},
    };
    std::uint16_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::size_t before = f.Size();
        const std::uint32_t h = Create(f, kTreeRootHandle, id++, c.length);
        // The handle is the image size before the call, because a new node is appended at the end.
        // Sizes that are multiples of 4 keep the next handle aligned too.
        ASSERT_EQ(h, before);
        EXPECT_EQ(h % 4, 0u);
        EXPECT_EQ(f.Size() - before, c.occupies);
        EXPECT_EQ(TreeFileNodeLength(&f, h), static_cast<std::int64_t>(c.stored));
        EXPECT_EQ(Le32(f.Bytes(), h + 4), c.stored);
        // A fresh node: flags 0, checksum 0, links 0, data zero.
        EXPECT_EQ(Le16(f.Bytes(), h + 2), 0);
        EXPECT_EQ(Le16(f.Bytes(), h + 8), 0);
        // Starts at the next-sibling field and runs through the links, the reserved field, the
        // data and its fill bytes. The newest node ends the image, so Size() is also the end of
        // its area.
        for (std::size_t i = h + 12; i < f.Size(); ++i)
            ASSERT_EQ(f.Bytes()[i], 0) << "at " << i;
    }
}

TEST(TreeFileLayout, RootHandlesAndFirstChildLink)
{
    CTreeFile f;
    ASSERT_EQ(Create(f, 0, 0, 0, kTreeModeChild, 9), kTreeRootHandle);
    EXPECT_EQ(f.Size(), 24u);
    // The count is stored as the caller gave it: 9 here, while the root has no child yet.
    EXPECT_EQ(Le16(f.Bytes(), 10), 9);   // child count is stored

    const std::uint32_t first = Create(f, kTreeRootHandle, 1, 4);
    ASSERT_EQ(first, 24u);   // a root without data leaves the first child at 24
    EXPECT_EQ(Le32(f.Bytes(), 16), 24u);
    // Every handle below 24 stands for the root.
    for (std::uint32_t h : {0u, 1u, 20u, 23u}) {
        // Offsets below 24 lie inside the root's header, where no other node can start.
        SCOPED_TRACE(h);
        EXPECT_EQ(TreeFileFirstChild(&f, h, kTreeStateAny), first);
        EXPECT_EQ(TreeFileNodeLength(&f, h), 0);
    }
    // The first child fills 24 to 52, so the second one starts at 52. A new child is linked from
    // the last one in the chain, and the parent's first-child field changes only when the first
    // child is added.
    const std::uint32_t second = Create(f, 5, 2, 4);   // handle 5 is the root too
    ASSERT_EQ(second, 52u);
    EXPECT_EQ(Le32(f.Bytes(), 16), 24u);           // root's first child unchanged
    EXPECT_EQ(Le32(f.Bytes(), first + 12), 52u);   // chained behind the first
    EXPECT_EQ(TreeFileFindNode(&f, "/2"), second);
}

TEST(TreeFileLayout, SiblingModeAppendsAtTheEndOfTheAnchorsChain)
{
    CTreeFile f;
    Create(f, 0, 0, 4);
    const std::uint32_t group = Create(f, kTreeRootHandle, 12, 0);
    const std::uint32_t a = Create(f, group, 1, 4);
    const std::uint32_t b = Create(f, group, 2, 4);
    // The anchor a already has b behind it. The new node therefore goes behind b, at the end of
    // the chain, and a keeps its link to b; it is not inserted next to its anchor.
    const std::uint32_t c = Create(f, a, 3, 4, kTreeModeSibling);   // anchor in the middle
    ASSERT_NE(c, 0u);
    EXPECT_EQ(Le32(f.Bytes(), b + 12), c);
    EXPECT_EQ(Le32(f.Bytes(), a + 12), b);
    EXPECT_EQ(Children(f, group, kTreeStateAny), (std::vector<std::uint32_t>{a, b, c}));
    const std::uint32_t d = Create(f, c, 4, 0, kTreeModeSibling);   // anchor at the end
    EXPECT_EQ(Le32(f.Bytes(), c + 12), d);
    // A sibling of the root is chained from the root's own next-sibling field.
    const std::uint32_t r = Create(f, kTreeRootHandle, 9, 0, kTreeModeSibling);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(Le32(f.Bytes(), 12), r);
    EXPECT_EQ(Le32(f.Bytes(), 16), group);
}

TEST(TreeFileLayout, RefusedCreationsAppendNothing)
{
    CTreeFile empty;
    EXPECT_EQ(TreeFileCreateNode(nullptr, 0, kTreeModeChild, 0, 4, 0), 0u);
    EXPECT_EQ(Create(empty, kTreeRootHandle, 1, 4), 0u);   // no root to hang it on
    EXPECT_TRUE(empty.Empty());

    CTreeFile f;
    Create(f, 0, 0, 4);
    const std::uint32_t a = Create(f, kTreeRootHandle, 1, 4);
    // Comparing the whole image also covers the links: a refused creation must not leave a parent
    // or sibling pointing at a node that was not appended.
    const Bytes before = f.Bytes();
    struct Case { const char* name; std::uint32_t anchor; int mode; };
    // Anchor 0 is a special case. Other handles below 24 are taken as the root, but 0 asks for a
    // new root, which an image that has one refuses. For the anchor, a + 4 is aligned but is no
    // node's start, while a + 2 breaks the alignment rule itself.
    const Case cases[] = {
        {"anchor 0 on a non-empty file", 0, kTreeModeChild},
        {"mode 5", kTreeRootHandle, 5},
        {"mode 0", a, 0},
        {"anchor not at a node", a + 4, kTreeModeChild},
        {"anchor off a multiple of 4", a + 2, kTreeModeChild},
        {"anchor past the end", 4096, kTreeModeChild},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TreeFileCreateNode(&f, c.anchor, c.mode, 2, 4, 0), 0u);
        EXPECT_EQ(f.Bytes(), before);
    }
}

// ---------------------------------------------------------------------------
// Path lookup

class TreeFileFind : public ::testing::Test
{
protected:
    // Gives each test the same tree: /1 without children, and /12 with two children of id 1 and
    // one of id 3, which holds the cleared node /12/3/7.
    void SetUp() override
    {
        Create(f, 0, 0, 4);
        n1 = Create(f, kTreeRootHandle, 1, 4);
        n12 = Create(f, kTreeRootHandle, 12, 0);
        first1 = Create(f, n12, 1, 4);
        // Creation does not refuse an id that a sibling already has. Both nodes stay in the chain,
        // and a lookup by path reaches just the first.
        second1 = Create(f, n12, 1, 4);
        n3 = Create(f, n12, 3, 0);
        n37 = Create(f, n3, 7, 2);
        TreeFileClearNode(&f, n37);
    }
    CTreeFile f;
    // Handles filled in by SetUp. Zero is also what a failed creation returns, so a node that
    // could not be made does not look like a valid handle.
    std::uint32_t n1 = 0, n12 = 0, first1 = 0, second1 = 0, n3 = 0, n37 = 0;
};

TEST_F(TreeFileFind, ResolvesPaths)
{
    struct Case { const char* path; std::uint32_t expected; };
    // A path needs a leading slash and digits in every part, apart from the lone slash for the
    // root. The number is cut to 16 bits, so 65548 - 65536 = 12 finds /12. The root has id 0, but
    // /0 looks among its children and finds nothing. A slash at the end asks for one more part, so
    // /12/ fails although /12 exists.
    const Case cases[] = {
        {"/", kTreeRootHandle},
        {"/1", n1},
        {"/12", n12},
        {"/12/1", first1},        // two siblings with one id: the first created
        {"/12abc/1", first1},     // text after the digits is skipped
        {"/12/1x", first1},
        {"/12/3/7", n37},         // a cleared node is found like a written one
        {"/65548", n12},          // ids are compared as 16 bits
        {"", 0},
        {"x", 0},
        {"12", 0},
        {"/0", 0},
        {"/x", 0},
        {"//", 0},
        {"/12/", 0},
        {"/99", 0},
        {"/12/5", 0},
        {"/1/1", 0},              // /1 has no children
        {"/12/3/7/1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TreeFileFindNode(&f, c.path), c.expected);
    }
    EXPECT_EQ(TreeFileFindNode(&f, std::string("/12/3")), n3);
    // The cast selects the overload for C strings. A null path and a null file both count as not
    // found, not as the root.
    EXPECT_EQ(TreeFileFindNode(&f, static_cast<const char*>(nullptr)), 0u);
    EXPECT_EQ(TreeFileFindNode(nullptr, "/"), 0u);
}

TEST(TreeFileFindEmpty, ImagesWithoutRootHaveNoNodes)
{
    // A root needs its 24 header bytes, so 23 is the largest size without one. Lookups then give 0
    // and calls on node data give -1, which keeps a missing node apart from a node of length 0.
    for (std::size_t size : {0u, 1u, 20u, 23u}) {
        SCOPED_TRACE(size);
        CTreeFile f{Bytes(size, 0)};
        EXPECT_EQ(TreeFileFindNode(&f, "/"), 0u);
        EXPECT_EQ(TreeFileFindNode(&f, "/1"), 0u);
        EXPECT_EQ(TreeFileFirstChild(&f, kTreeRootHandle, kTreeStateAny), 0u);
        EXPECT_EQ(TreeFileNodeLength(&f, kTreeRootHandle), -1);
        std::uint8_t buf[4];
        EXPECT_EQ(TreeFileReadNodeData(&f, kTreeRootHandle, buf, 4), -1);
    }
}

// ---------------------------------------------------------------------------
// Walking children by state

TEST(TreeFileWalk, WantedStateSelectsChildren)
{
    // The four children are made in an order that mixes states, so a walk has to skip nodes at the
    // front, in the middle and at the end of the chain.
    CTreeFile f;
    Create(f, 0, 0, 4);
    const std::uint32_t group = Create(f, kTreeRootHandle, 5, 0);
    const std::uint8_t data[4] = {1, 2, 3, 4};
    const std::uint32_t cleared = Create(f, group, 1, 4);
    TreeFileWriteNodeData(&f, cleared, data, 4);
    TreeFileClearNode(&f, cleared);
    const std::uint32_t written = Create(f, group, 2, 4);
    TreeFileWriteNodeData(&f, written, data, 4);
    const std::uint32_t created = Create(f, group, 3, 4);
    const std::uint32_t last = Create(f, group, 4, 4);
    TreeFileWriteNodeData(&f, last, data, 4);

    EXPECT_EQ(Children(f, group, kTreeStateWritten), (std::vector<std::uint32_t>{written, last}));
    EXPECT_EQ(Children(f, group, kTreeStateAny),
              (std::vector<std::uint32_t>{cleared, written, created, last}));
    // A node that was created but not written has flag 0, just like one that was cleared. The
    // cleared state therefore returns both.
    EXPECT_EQ(Children(f, group, kTreeStateCleared), (std::vector<std::uint32_t>{cleared, created}));
    EXPECT_EQ(TreeFileFirstChild(&f, group, kTreeStateWritten), written);
    EXPECT_EQ(TreeFileFirstChild(&f, group, kTreeStateAny), cleared);
    // The walk from the third child passes over the last one, which is written, and reaches the
    // end. A result of 0 means no further match, not that the chain stops there.
    EXPECT_EQ(TreeFileNextSibling(&f, created, kTreeStateCleared), 0u);
    EXPECT_EQ(TreeFileFirstChild(&f, written, kTreeStateAny), 0u);   // a leaf
    // An unknown state matches no node, so it gives 0 even though the group has four children.
    EXPECT_EQ(TreeFileFirstChild(&f, group, 3), 0u);                 // no such state
    EXPECT_EQ(TreeFileFirstChild(nullptr, group, kTreeStateAny), 0u);
}

TEST(TreeFileWalk, LongChainsKeepCreationOrder)
{
    // The nodes of the two parents alternate in the image, so neighbours in a chain are not
    // neighbours in the file. Each append has to find the end of its own parent's chain.
    CTreeFile f;
    Create(f, 0, 0, 4);
    const std::uint32_t a = Create(f, kTreeRootHandle, 1, 0);
    const std::uint32_t b = Create(f, kTreeRootHandle, 2, 0);
    std::vector<std::uint32_t> made;
    for (int i = 1; i <= 2000; ++i) {
        // Two chains grown in turn, as writers of nested sections do.
        const std::uint32_t parent = (i % 2) ? a : b;
        const std::uint32_t h = Create(f, parent, static_cast<std::uint16_t>(i), 6);
        ASSERT_NE(h, 0u);
        const std::uint8_t data[6] = {static_cast<std::uint8_t>(i), 0, 0, 0, 0, 0xEE};
        ASSERT_EQ(TreeFileWriteNodeData(&f, h, data, 6), 6);
        if (parent == a)
            made.push_back(h);
    }
    // Odd numbers go under a, which gives it 1000 children, so the cap is raised well above that.
    // The default of 64 would cut the walk short.
    const std::vector<std::uint32_t> walked = Children(f, a, kTreeStateWritten, 5000);
    EXPECT_EQ(walked, made);
    EXPECT_EQ(TreeFileFindNode(&f, "/1/1999"), made.back());
    // The last node made has id 2000 and belongs to b. With 6 bytes of data it takes 24 + 8 = 32
    // bytes, so it starts 32 before the end.
    EXPECT_EQ(TreeFileFindNode(&f, "/2/2000"), f.Size() - 32);
}

// ---------------------------------------------------------------------------
// Reading, writing, clearing

TEST(TreeFileData, WriteClipsToTheNodeLength)
{
    CTreeFile f;
    Create(f, 0, 0, 4);
    const std::uint32_t h = Create(f, kTreeRootHandle, 1, 5);
    const std::uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The result is the number of bytes stored, 5 of the 8 offered. The three fill bytes behind
    // them stay zero and the image does not grow, so a write cannot run into a following node.
    EXPECT_EQ(TreeFileWriteNodeData(&f, h, data, 8), 5);
    EXPECT_EQ(Bytes(f.Bytes().begin() + h + 24, f.Bytes().end()), (Bytes{1, 2, 3, 4, 5, 0, 0, 0}));
    EXPECT_EQ(Le16(f.Bytes(), h + 2), 1);
    EXPECT_EQ(f.Size(), h + 32u);

    // A shorter write leaves the rest of the area as it was.
    const std::uint8_t two[2] = {9, 9};
    EXPECT_EQ(TreeFileWriteNodeData(&f, h, two, 2), 2);
    EXPECT_EQ(Bytes(f.Bytes().begin() + h + 24, f.Bytes().end()), (Bytes{9, 9, 3, 4, 5, 0, 0, 0}));

    // The checksum covers the header as written and the clipped data; the old
    // checksum is left out, so writing the same data again gives the same sum.
    const std::uint16_t sum = Le16(f.Bytes(), h + 8);
    TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(f.Bytes().data() + h);
    // Puts a wrong value into the checksum field to show that the sum does not depend on it.
    header.checksum = 0x5A5A;
    EXPECT_EQ(ComputeNodeChecksum(two, 2, &header), sum);
    // Id 1, flag 1, length 5 and the two bytes of 9 make 25. The older bytes 3, 4 and 5 are still
    // in the data area but are not counted, so after a short write the checksum covers just the
    // bytes of that write.
    EXPECT_EQ(sum, 1 + 1 + 5 + 9 + 9);
    EXPECT_EQ(TreeFileWriteNodeData(&f, h, two, 2), 2);
    EXPECT_EQ(Le16(f.Bytes(), h + 8), sum);

    const Bytes before = f.Bytes();
    // Missing data, a handle that is not a node's start and a missing file each give -1. The
    // comparison after them shows that a refused write changes neither the flag nor the checksum.
    EXPECT_EQ(TreeFileWriteNodeData(&f, h, nullptr, 2), -1);
    EXPECT_EQ(TreeFileWriteNodeData(&f, h + 4, data, 2), -1);
    EXPECT_EQ(TreeFileWriteNodeData(nullptr, h, data, 2), -1);
    EXPECT_EQ(f.Bytes(), before);
}

TEST(TreeFileData, ReadReturnsAtMostTheStoredLength)
{
    CTreeFile f;
    Create(f, 0, 0, 4);
    const std::uint32_t h = Create(f, kTreeRootHandle, 1, 5);
    const std::uint8_t data[5] = {1, 2, 3, 4, 5};
    TreeFileWriteNodeData(&f, h, data, 5);

    std::uint8_t buf[16];
    // The 0xCC pattern marks bytes that a read has not touched, so the checks behind the returned
    // length can tell copied bytes from old ones.
    std::memset(buf, 0xCC, sizeof buf);
    EXPECT_EQ(TreeFileReadNodeData(&f, h, buf, 3), 3);
    EXPECT_EQ(buf[2], 3);
    EXPECT_EQ(buf[3], 0xCC);
    std::memset(buf, 0xCC, sizeof buf);
    EXPECT_EQ(TreeFileReadNodeData(&f, h, buf, sizeof buf), 5);
    EXPECT_EQ(buf[4], 5);
    EXPECT_EQ(buf[5], 0xCC);   // fill bytes are never returned
    // h + 8 is aligned but lies inside the node's header. It gives -1 and not 0, since 0 is a
    // valid length.
    EXPECT_EQ(TreeFileReadNodeData(&f, h + 8, buf, sizeof buf), -1);
    EXPECT_EQ(TreeFileNodeLength(&f, h + 8), -1);
    EXPECT_EQ(TreeFileReadNodeData(nullptr, h, buf, sizeof buf), -1);
}

TEST(TreeFileData, ClearZeroesTheAreaAndKeepsTheChecksum)
{
    CTreeFile f;
    Create(f, 0, 0, 4);
    const std::uint32_t h = Create(f, kTreeRootHandle, 1, 6);
    const std::uint32_t next = Create(f, kTreeRootHandle, 2, 4);
    const std::uint8_t data[6] = {1, 2, 3, 4, 5, 6};
    TreeFileWriteNodeData(&f, h, data, 6);
    Bytes withPadding = f.Bytes();
    // A write is clipped to the node's 6 bytes and cannot reach the two fill bytes. The byte is
    // therefore set in a copy of the image, which Assign then puts back.
    withPadding[h + 24 + 6] = 0x77;   // a stray fill byte is zeroed as well
    f.Assign(withPadding);
    const std::uint16_t sum = Le16(f.Bytes(), h + 8);

    EXPECT_EQ(TreeFileClearNode(&f, h), 0);
    EXPECT_EQ(Le16(f.Bytes(), h + 2), 0);
    EXPECT_EQ(Le16(f.Bytes(), h + 8), sum);
    // The node at 28 has its data at 52, and the next node starts at 60. The loop thus covers the
    // 6 data bytes and both fill bytes.
    for (std::uint32_t i = h + 24; i < next; ++i)
        EXPECT_EQ(f.Bytes()[i], 0) << "at " << i;
    EXPECT_EQ(Le32(f.Bytes(), h + 12), next);   // links untouched
    EXPECT_EQ(TreeFileFindNode(&f, "/1"), h);
    EXPECT_EQ(TreeFileClearNode(&f, h + 4), -1);
    EXPECT_EQ(TreeFileClearNode(nullptr, h), -1);
}

// ---------------------------------------------------------------------------
// Sums

TEST(TreeFileSums, NodeChecksum)
{
    const TREE_NODE_HEADER_DATA zero{};
    const std::uint8_t none = 0;
    // A header of zeros without data gives 0xFFFF instead of a sum of 0. A missing header gives
    // the same value, while missing data with length 0 is treated as no data.
    EXPECT_EQ(ComputeNodeChecksum(&none, 0, &zero), 0xFFFF);
    EXPECT_EQ(ComputeNodeChecksum(nullptr, 0, &zero), 0xFFFF);
    EXPECT_EQ(ComputeNodeChecksum(&none, 0, nullptr), 0xFFFF);
    // Only the checksum field is non-zero: the sum of the rest is 0.
    TREE_NODE_HEADER_DATA h{};
    h.checksum = 0x1234;
    // The checksum field is left out of the sum but still counts when deciding whether everything
    // is zero. That is why this header gives a real 0 and not 0xFFFF.
    EXPECT_EQ(ComputeNodeChecksum(&none, 0, &h), 0);
    // Every other field counts, byte by byte, wrapping at 16 bits.
    h = {};
    h.id = 0x0102;
    h.flags = 1;
    h.length = 0x01000001;
    h.childCount = 0xFF00;
    h.nextSibling = 0x80000000;
    h.firstChild = 0x00000400;
    h.reserved = 0x00000001;
    h.checksum = 0xFFFF;
    const std::uint8_t data[3] = {0xFF, 0xFF, 0xFF};
    // The terms follow the fields in the order set above: 1 + 2 for the id, 1 for the flag, 1 + 1
    // for the length, and so on, with three data bytes of 0xFF at the end. The total is 1159, and
    // the 0xFFFF in the checksum field adds nothing.
    EXPECT_EQ(ComputeNodeChecksum(data, 3, &h), (1 + 2 + 1 + 1 + 1 + 0xFF + 0x80 + 4 + 1 + 3 * 0xFF) & 0xFFFF);
    std::vector<std::uint8_t> big(70000, 0xFF);
    // 70000 bytes of 0xFF add up to 17850000, which leaves 24208 in 16 bits. The size is above
    // 65535 too, so a 16-bit byte counter would stop too early. The header is zero, but the data
    // is not, so this is a normal sum.
    EXPECT_EQ(ComputeNodeChecksum(big.data(), big.size(), &zero), (70000u * 0xFF) & 0xFFFF);
}

TEST(TreeFileSums, TransferSum)
{
    std::uint8_t buf[32] = {};
    EXPECT_EQ(ComputeTransferSum(buf, sizeof buf), 0xFFFF);
    EXPECT_EQ(ComputeTransferSum(nullptr, 8), 0xFFFF);
    EXPECT_EQ(ComputeTransferSum(buf, 0), 0xFFFF);
    // These are the offsets of the checksum (8 and 9) and of the next-sibling link (12 to 15),
    // which the transfer sum leaves out. They are non-zero here, so the buffer is not all zero and
    // the result is a real sum of 0.
    for (int i : {8, 9, 12, 13, 14, 15})
        buf[i] = 0xA5;
    EXPECT_EQ(ComputeTransferSum(buf, sizeof buf), 0);
    // Offsets 10 and 16 are right beside the skipped ranges, and 31 is the last byte. All three
    // are counted, which fixes the limits of the ranges: 2 + 3 + 255 = 260.
    buf[10] = 2;
    buf[16] = 3;
    buf[31] = 0xFF;
    EXPECT_EQ(ComputeTransferSum(buf, sizeof buf), 2 + 3 + 0xFF);
    // A length shorter than a header is accepted. Only the first 12 bytes are summed, so the bytes
    // at 16 and 31 no longer count.
    EXPECT_EQ(ComputeTransferSum(buf, 12), 2);
}

TEST(TreeFileSums, TransferSumOfAWrittenLeafMatchesItsChecksum)
{
    // The two sums agree for a leaf because the transfer sum skips the next-sibling link, the one
    // header field that a later append changes in it. A node that gains its first child after its
    // write would differ, since the first-child link is counted in the transfer sum.
    CTreeFile f;
    Create(f, 0, 0, 4);
    const std::uint32_t group = Create(f, kTreeRootHandle, 3, 0, kTreeModeChild, 2);
    const std::uint32_t leaf = Create(f, group, 1, 7, kTreeModeChild, 0);
    const std::uint8_t data[7] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0xF0};
    ASSERT_EQ(TreeFileWriteNodeData(&f, leaf, data, 7), 7);
    const std::uint32_t sibling = Create(f, group, 2, 4);
    ASSERT_EQ(Le32(f.Bytes(), leaf + 12), sibling);   // the link changed after the write

    // The pointer is taken after the last creation, because appending can move the image's bytes
    // to other memory.
    const std::uint8_t* at = f.Bytes().data() + leaf;
    EXPECT_EQ(ComputeTransferSum(at, 24 + 7), Le16(f.Bytes(), leaf + 8));
    EXPECT_NE(Le16(f.Bytes(), leaf + 8), 0);
}

// ---------------------------------------------------------------------------
// Damaged images

// Root (4 bytes of data) with /1 holding three written children a, b, c (ids
// 1, 2, 3; 8 bytes each), then /2.
struct Sample
{
    // The undamaged image, with the handles of its nodes: /1 at 28, a at 52, b at 84, c at 116 and
    // /2 at 148, 172 bytes in all. Tests damage a copy, so the handles still name the old places
    // even if a link no longer leads there.
    Bytes bytes;
    std::uint32_t n1 = 0, a = 0, b = 0, c = 0, n2 = 0;
};

Sample MakeSample()
{
    CTreeFile f;
    Sample s;
    Create(f, 0, 0, 4);
    const std::uint8_t rootData[4] = {1, 0, 0, 0};
    TreeFileWriteNodeData(&f, kTreeRootHandle, rootData, 4);
    s.n1 = Create(f, kTreeRootHandle, 1, 0);
    const std::uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    s.a = Create(f, s.n1, 1, 8);
    TreeFileWriteNodeData(&f, s.a, data, 8);
    s.b = Create(f, s.n1, 2, 8);
    TreeFileWriteNodeData(&f, s.b, data, 8);
    s.c = Create(f, s.n1, 3, 8);
    TreeFileWriteNodeData(&f, s.c, data, 8);
    // Made last, so /2 is at the end of the image. Cutting the end therefore removes it first, and
    // its link from /1 then points past the end.
    s.n2 = Create(f, kTreeRootHandle, 2, 0);
    s.bytes = f.Bytes();
    return s;
}

TEST(TreeFileDamaged, BadLinksFailCleanly)
{
    const Sample s = MakeSample();
    struct Case
    {
        const char* name;
        // Changes a fresh copy of the sample, so the cases do not add up.
        std::function<void(Bytes&)> damage;
        std::size_t childrenOf1;    // children of /1 a walk still reaches
        bool cFound;                // "/1/3" still resolves
        // The read uses c's old handle directly, without a path. It still fails when no chain
        // leads to c, so a handle is valid only while its node can be reached from the root.
        bool cReadable;             // c's data can be read
        bool n2Found;               // "/2" still resolves
    };
    const std::uint32_t a = s.a, b = s.b, c = s.c, n1 = s.n1, n2 = s.n2;
    // A walk ends before a link that is bad or that leads back to a node already passed. The nodes
    // before it stay usable: with b linked to itself, a and b remain and c is lost. Two values
    // also test for overflow: in 32 bits, 0xFFFFFFFC plus 24 would wrap to 20, and a root length
    // of 0xFFFFFFF0 plus 24 would wrap to 8, both inside the image.
    const Case cases[] = {
        {"intact", [](Bytes&) {}, 3, true, true, true},
        {"sibling loop back to a", [=](Bytes& x) { SetLe32(x, c + 12, a); }, 3, true, true, true},
        {"sibling loop to itself", [=](Bytes& x) { SetLe32(x, b + 12, b); }, 2, false, false, true},
        {"child link back to an ancestor", [=](Bytes& x) { SetLe32(x, c + 16, n1); }, 3, true, true, true},
        {"child link into the root", [=](Bytes& x) { SetLe32(x, a + 16, 4); }, 3, true, true, true},
        {"link past the end", [=](Bytes& x) { SetLe32(x, b + 12, static_cast<std::uint32_t>(x.size()) + 64); }, 2, false, false, true},
        {"link far past the end", [=](Bytes& x) { SetLe32(x, b + 12, 0xFFFFFFFCu); }, 2, false, false, true},
        {"link below 28", [=](Bytes& x) { SetLe32(x, b + 12, 24); }, 2, false, false, true},
        {"link into the root header", [=](Bytes& x) { SetLe32(x, b + 12, 8); }, 2, false, false, true},
        {"link off a multiple of 4", [=](Bytes& x) { SetLe32(x, b + 12, c + 2); }, 2, false, false, true},
        {"root's first child past the end", [=](Bytes& x) { SetLe32(x, 16, 1u << 20); }, 0, false, false, false},
        {"truncated header", [=](Bytes& x) { x.resize(c + 10); }, 2, false, false, false},
        {"truncated data area", [=](Bytes& x) { x.resize(c + 24 + 5); }, 3, true, false, false},
        {"root header cut short", [](Bytes& x) { x.resize(20); }, 0, false, false, false},
        {"two parents share a node", [=](Bytes& x) { SetLe32(x, n2 + 16, a); }, 3, true, true, true},
        {"huge root length", [](Bytes& x) { SetLe32(x, 4, 0xFFFFFFF0u); }, 0, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Bytes bytes = s.bytes;
        k.damage(bytes);
        CTreeFile f(bytes);

        const std::uint32_t g1 = TreeFileFindNode(&f, "/1");
        // The check for 0 is needed because Children would take 0 as the root and count the root's
        // children instead.
        const std::vector<std::uint32_t> kids =
            g1 == 0 ? std::vector<std::uint32_t>{} : Children(f, g1, kTreeStateAny);
        EXPECT_EQ(kids.size(), k.childrenOf1);
        // Loaders walk written children by the handle they hold.
        EXPECT_EQ(Children(f, n1, kTreeStateWritten).size(), k.childrenOf1);
        EXPECT_EQ(TreeFileFindNode(&f, "/1/3") != 0, k.cFound);
        EXPECT_EQ(TreeFileFindNode(&f, "/2") != 0, k.n2Found);
        EXPECT_EQ(TreeFileFindNode(&f, "/1/9"), 0u);     // walks the whole chain
        // Also covers the case where c's child link points back to /1. That link must not be
        // followed, or the path would go round through the ancestor.
        EXPECT_EQ(TreeFileFindNode(&f, "/1/3/1"), 0u);
        std::uint8_t buf[8];
        EXPECT_EQ(TreeFileReadNodeData(&f, c, buf, sizeof buf) == 8, k.cReadable);
        std::size_t budget = 100;
        CountTree(f, kTreeRootHandle, budget);
        // The intact tree has 5 nodes below the root and leaves 95. A loop that was followed would
        // use up the budget of 100.
        EXPECT_GT(budget, 90u);   // every walk ends after a handful of nodes
        // Writing into a damaged image never reaches past its end.
        const std::size_t size = f.Size();
        // The results are not checked, because they depend on the case. What has to hold in each
        // case is that the size stays the same, also where c's area is cut off.
        TreeFileWriteNodeData(&f, c, buf, sizeof buf);
        TreeFileClearNode(&f, c);
        EXPECT_EQ(f.Size(), size);
    }
}

TEST(TreeFileDamaged, RandomDamageNeverHangsOrReadsOutside)
{
    const Sample s = MakeSample();
    // A fixed seed and a simple generator repeat the same numbers on every run, so a failing round
    // can be found again by its number. The shift drops the low bits, which repeat after short
    // periods in this kind of generator.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    std::size_t found = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = s.bytes;
        const int changes = 1 + static_cast<int>(next() % 3);
        for (int k = 0; k < changes; ++k) {
            // Picks one of the 43 aligned 4-byte fields of the 172-byte image. It may hit a link,
            // a length, an id with its flags, or data.
            const std::size_t at = (next() % (bytes.size() / 4)) * 4;
            // Mostly plausible offsets, sometimes anything.
            const std::uint32_t value = next() % 2 ? (next() % 48) * 4 + (next() % 4 == 0 ? 2 : 0) : next();
            SetLe32(bytes, at, value);
        }
        // About one round in eight also cuts the image, to between 0 and 171 bytes. The cut need
        // not be at a multiple of 4, so it can split a header or a field.
        if (next() % 8 == 0)
            bytes.resize(next() % bytes.size());
        CTreeFile f(bytes);
        SCOPED_TRACE(round);
        // Nodes start at multiples of 4, so an image of n bytes has at most about n / 4 places for
        // one. A walk that visits no node twice stays within this budget, and the extra 2 keeps it
        // above zero for a very small or empty image.
        std::size_t budget = bytes.size() / 4 + 2;
        CountTree(f, kTreeRootHandle, budget);
        ASSERT_GT(budget, 0u);
        for (const char* path : {"/1", "/1/2", "/1/3", "/2", "/1/9", "/2/1"}) {
            const std::uint32_t h = TreeFileFindNode(&f, path);
            if (h == 0)
                continue;
            ++found;
            std::uint8_t buf[64] = {};
            const std::int64_t n = TreeFileReadNodeData(&f, h, buf, sizeof buf);
            // A refused read gives -1, which passes here as well. The check is on the upper limit:
            // no more bytes than the buffer holds.
            EXPECT_LE(n, static_cast<std::int64_t>(sizeof buf));
            TreeFileWriteNodeData(&f, h, buf, sizeof buf);
            // The creation may be refused on a damaged chain, and both outcomes are accepted. If
            // it succeeds the image grows, so the calls and path lookups that follow run on a
            // changed tree.
            TreeFileCreateNode(&f, h, kTreeModeChild, 5, 8, 0);
            TreeFileClearNode(&f, h);
        }
        // The budget is computed again, because creations may have made the image longer and added
        // nodes.
        budget = f.Size() / 4 + 2;
        CountTree(f, kTreeRootHandle, budget);
        ASSERT_GT(budget, 0u);
    }
    // Most damage leaves much of the tree reachable: the calls above ran.
    EXPECT_GT(found, 3000u);
}

TEST(TreeFileDamaged, CutDataAreaRefusesWritesAndAppends)
{
    const Sample s = MakeSample();
    Bytes bytes = s.bytes;
    bytes.resize(s.n2);        // drop /2 ...
    // Without this, the link of /1 would still point to 148, which is past the new end. The cut
    // data area is then the one thing wrong with the image.
    SetLe32(bytes, s.n1 + 12, 0);
    bytes.resize(s.c + 24 + 4);   // ... and cut c's data area short
    CTreeFile f(bytes);
    ASSERT_EQ(TreeFileFindNode(&f, "/1/3"), s.c);
    // The length comes from the header, which is whole, so it is still 8 although only 4 data
    // bytes are left.
    EXPECT_EQ(TreeFileNodeLength(&f, s.c), 8);
    std::uint8_t buf[8] = {};
    EXPECT_EQ(TreeFileReadNodeData(&f, s.c, buf, 4), 4);   // what is there can be read
    // A read that reaches past the end fails as a whole and is not shortened to the 4 bytes that
    // exist. Clearing needs the full area, so it is refused too.
    EXPECT_EQ(TreeFileReadNodeData(&f, s.c, buf, 8), -1);
    EXPECT_EQ(TreeFileWriteNodeData(&f, s.c, buf, 8), -1);
    EXPECT_EQ(TreeFileClearNode(&f, s.c), -1);
    // The image ends at 144, but c's area should run to 148. A node appended at 144 would lie
    // inside c's data, so the creation is refused even though the chain itself is intact.
    EXPECT_EQ(Create(f, s.n1, 4, 4), 0u);
    EXPECT_EQ(f.Bytes(), bytes);
}

TEST(TreeFileDamaged, ChainWithABadLinkCannotBeExtended)
{
    const Sample s = MakeSample();
    Bytes bytes = s.bytes;
    // The chain a, b, c now has no end to link a new node from. This holds for a child of /1 as
    // well as for a sibling of b, which would have to be added at the same end.
    SetLe32(bytes, s.c + 12, s.a);   // loop
    CTreeFile f(bytes);
    EXPECT_EQ(Create(f, s.n1, 4, 4), 0u);
    EXPECT_EQ(Create(f, s.b, 4, 4, kTreeModeSibling), 0u);
    EXPECT_EQ(f.Bytes(), bytes);
    EXPECT_NE(Create(f, s.n2, 1, 4), 0u);   // an intact chain still grows
}

TEST(TreeFileDamaged, DirectByteChangesAreSeenByTheNextWalk)
{
    const Sample s = MakeSample();
    CTreeFile f(s.bytes);
    ASSERT_EQ(Children(f, s.n1, kTreeStateAny).size(), 3u);   // index built
    // Changes through this pointer happen after the call has returned, so the image cannot see
    // them one by one. An index built earlier must not be used for the next walk.
    std::uint8_t* p = f.MutableData();
    // One byte is enough: b is at 84, and the upper three bytes of the old link to 116 are already
    // zero.
    p[s.b + 12] = static_cast<std::uint8_t>(s.b);             // b now links to itself
    EXPECT_EQ(Children(f, s.n1, kTreeStateAny).size(), 2u);

    f.Assign(s.bytes);
    ASSERT_EQ(Children(f, s.n1, kTreeStateAny).size(), 3u);
    const std::uint32_t zero = 0;
    // The stream calls change the same bytes as the node calls. A write at a + 12 replaces a's
    // next-sibling link, so an index from before it would still list b and c.
    ASSERT_EQ(TreeFileSeek(&f, s.a + 12, SEEK_SET), 0);
    ASSERT_EQ(TreeFileWrite(&f, &zero, 4), 4u);                // a ends the chain
    EXPECT_EQ(Children(f, s.n1, kTreeStateAny), (std::vector<std::uint32_t>{s.a}));
}

TEST(TreeFileDamaged, WritesIntoOverlappingNodesAreSeenByTheNextWalk)
{
    // Y's link points into X's data area, so X's data holds Y's header; Z is
    // a node nothing links to yet.
    CTreeFile f;
    Create(f, 0, 0, 4);
    const std::uint32_t x = Create(f, kTreeRootHandle, 1, 40);   // 28, area 52..92
    const std::uint32_t z = Create(f, x, 3, 0);                  // 92
    Bytes bytes = f.Bytes();
    SetLe32(bytes, x + 16, 0);        // unlink z
    // y starts at 56, and x's data starts at 52, so y's header begins at byte 4 of that data. This
    // explains the offsets 4 and 4 + 12 used below.
    SetLe32(bytes, x + 12, x + 28);   // y inside x's data
    f.Assign(bytes);
    const std::uint32_t y = x + 28;
    // y's header is all zero at this point, which still makes a valid node: id 0, length 0 and no
    // links.
    ASSERT_EQ(Children(f, kTreeRootHandle, kTreeStateAny), (std::vector<std::uint32_t>{x, y}));

    std::uint8_t data[40] = {};
    data[4] = 2;                                    // y's id
    data[4 + 12] = static_cast<std::uint8_t>(z);    // y's next sibling: z
    // An ordinary data write now changes the tree, because it replaces y's id and link. An index
    // that is updated only when nodes are created would miss z.
    ASSERT_EQ(TreeFileWriteNodeData(&f, x, data, sizeof data), 40);
    EXPECT_EQ(Children(f, kTreeRootHandle, kTreeStateAny), (std::vector<std::uint32_t>{x, y, z}));
    EXPECT_EQ(TreeFileFindNode(&f, "/3"), z);

    data[4 + 12] = static_cast<std::uint8_t>(x);    // y's next sibling: back to x
    ASSERT_EQ(TreeFileWriteNodeData(&f, x, data, sizeof data), 40);
    // y's link leads back to x, which the walk has already passed, so the walk ends after y and z
    // can no longer be reached.
    EXPECT_EQ(Children(f, kTreeRootHandle, kTreeStateAny), (std::vector<std::uint32_t>{x, y}));
    EXPECT_EQ(TreeFileFindNode(&f, "/3"), 0u);

    ASSERT_EQ(TreeFileClearNode(&f, x), 0);         // y's header is zero again
    // Clearing x zeroes its data but not its links, so x still leads to y. y has lost its id 2 and
    // its link, which is why /2 is not found any more.
    EXPECT_EQ(Children(f, kTreeRootHandle, kTreeStateAny), (std::vector<std::uint32_t>{x, y}));
    EXPECT_EQ(TreeFileFindNode(&f, "/2"), 0u);
}

TEST(TreeFileImage, CopiesAndMovesAreIndependent)
{
    CTreeFile a;
    Create(a, 0, 0, 4);
    const std::uint32_t g = Create(a, kTreeRootHandle, 1, 0);
    Create(a, g, 1, 4);
    // Both images have 80 bytes here, so the node added to each of them gets handle 80. An index
    // shared between the copies would take b's new node for the end of a's chain.
    CTreeFile b = a;
    const Bytes original = a.Bytes();
    const std::uint32_t added = Create(b, g, 2, 4);
    ASSERT_NE(added, 0u);
    EXPECT_EQ(a.Bytes(), original);
    EXPECT_EQ(Children(b, g, kTreeStateAny).size(), 2u);
    EXPECT_EQ(Children(a, g, kTreeStateAny).size(), 1u);
    // The copy's index follows its own bytes: a's chain grows from its own end.
    EXPECT_EQ(Create(a, g, 2, 4), original.size());

    CTreeFile c = std::move(b);
    EXPECT_EQ(Children(c, g, kTreeStateAny).size(), 2u);
    EXPECT_NE(Create(c, g, 3, 4), 0u);
    // Assigning replaces a's tree, including the node it added by itself, and any index that a had
    // built for its old bytes must go with it.
    a = c;
    EXPECT_EQ(a.Bytes(), c.Bytes());
    EXPECT_EQ(TreeFileFindNode(&a, "/1/3"), TreeFileFindNode(&c, "/1/3"));
    // Release hands over the bytes and leaves an empty image behind. A lookup of the root then
    // gives 0, so nothing of the old tree is still found through c.
    const Bytes taken = c.Release();
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(TreeFileFindNode(&c, "/"), 0u);
    EXPECT_EQ(taken, a.Bytes());
}

// ---------------------------------------------------------------------------
// Stream-style wrappers

TEST(TreeFileStream, ReadWriteSeek)
{
    CTreeFile f;
    EXPECT_EQ(TreeFileInit(1024, 1152, 32), 0);
    const std::uint8_t data[3] = {7, 8, 9};
    // Seeking past the end is allowed, and it does not change the size. The write that follows
    // fills the gap, so 3 bytes at position 5 make an image of 8 with five zeros in front.
    ASSERT_EQ(TreeFileSeek(&f, 5, SEEK_SET), 0);
    EXPECT_EQ(TreeFileWrite(&f, data, 3), 3u);
    EXPECT_EQ(f.Bytes(), (Bytes{0, 0, 0, 0, 0, 7, 8, 9}));
    EXPECT_EQ(f.Position(), 8u);
    ASSERT_EQ(TreeFileSeek(&f, -2, SEEK_END), 0);
    std::uint8_t buf[4] = {};
    // The position is 6 of 8, so 2 of the 4 bytes asked for are read. At the end a read returns 0,
    // which is not an error.
    EXPECT_EQ(TreeFileRead(&f, buf, 4), 2u);
    EXPECT_EQ(buf[0], 8);
    EXPECT_EQ(TreeFileRead(&f, buf, 4), 0u);
    ASSERT_EQ(TreeFileSeek(&f, -3, SEEK_CUR), 0);
    EXPECT_EQ(f.Position(), 5u);
    // A target before the start and an unknown origin are both refused, and the position stays at
    // 5.
    EXPECT_EQ(TreeFileSeek(&f, -1, SEEK_SET), -1);
    EXPECT_EQ(TreeFileSeek(&f, 0, 42), -1);
    EXPECT_EQ(f.Position(), 5u);
    EXPECT_EQ(TreeFileClose(&f), 0);
    EXPECT_EQ(TreeFileClose(nullptr), -1);
    // Closing does not drop the image: its 8 bytes are still there.
    EXPECT_EQ(f.Size(), 8u);
}

// ---------------------------------------------------------------------------
// Saving and loading

TEST(TreeFileSave, RoundTripIsByteIdenticalAndLoadedImagesGrow)
{
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    // Built in one go ...
    auto build = [](CTreeFile& f, int from, int to) {
        // The group is looked up in the image passed in, so the same function can continue a tree
        // that was loaded from disk and whose handles it does not know.
        const std::uint32_t group = TreeFileFindNode(&f, "/12");
        for (int i = from; i <= to; ++i) {
            const std::uint32_t h = Create(f, group, static_cast<std::uint16_t>(i), 10);
            const std::uint8_t data[10] = {static_cast<std::uint8_t>(i), 1, 2, 3, 4, 5, 6, 7, 8, 9};
            TreeFileWriteNodeData(&f, h, data, 10);
        }
    };
    CTreeFile whole;
    Create(whole, 0, 0, 4);
    Create(whole, kTreeRootHandle, 12, 0);
    build(whole, 1, 40);

    // ... and half, saved, loaded, and finished on the loaded image.
    CTreeFile half;
    Create(half, 0, 0, 4);
    Create(half, kTreeRootHandle, 12, 0);
    build(half, 1, 20);
    const fs::path path = dir.Path() / "config.dat";
    ASSERT_TRUE(half.SaveToFile(path.string()));
    EXPECT_EQ(ReadAll(path), half.Bytes());

    CTreeFile loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path.string()));
    EXPECT_EQ(loaded.Bytes(), half.Bytes());
    // The first 20 nodes come from the file and the rest are appended here. Equal bytes show that
    // the end of the chain is found from the loaded links, with nothing needed from the image that
    // was saved.
    build(loaded, 21, 40);
    EXPECT_EQ(loaded.Bytes(), whole.Bytes());

    // Wide paths go through the file system's encoding.
    const std::u16string wide = u"\u914d\u7f6e.dat";
    const fs::path widePath = dir.Path() / fs::path(u8"\u914d\u7f6e.dat");
    std::u16string wideFull;
    // Each byte becomes one UTF-16 unit, which is right only for ASCII. The test thus needs a
    // temporary folder whose path has no other characters.
    for (char c : dir.Path().string())
        wideFull += static_cast<char16_t>(static_cast<unsigned char>(c));
    wideFull += u"/" + wide;
    ASSERT_TRUE(whole.SaveToFile(wideFull));
    // The expected path was built from the UTF-8 form of the name and the saved one from UTF-16.
    // The file exists only if both lead to the same name on disk.
    EXPECT_TRUE(fs::exists(widePath));
    CTreeFile again;
    ASSERT_TRUE(again.LoadFromFile(wideFull));
    EXPECT_EQ(again.Bytes(), whole.Bytes());
    EXPECT_EQ(Children(again, TreeFileFindNode(&again, "/12"), kTreeStateWritten, 100).size(), 40u);

    // Only the two targets are left in the folder: no temporary files.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 2u);
}

TEST(TreeFileSave, OwnerOnlyAndKeptPermissions)
{
    TempDir dir;
    CTreeFile f;
    Create(f, 0, 0, 4);
    const fs::path temp = dir.Path() / "~~TempFile.dat";
    ASSERT_TRUE(f.SaveToFile(temp.string(), true));
    // The second argument asks for a file that only its owner can read and write. The mask leaves
    // the nine access bits and drops special bits such as sticky.
    EXPECT_EQ(fs::status(temp).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    const fs::path kept = dir.Path() / "kept.dat";
    ASSERT_TRUE(f.SaveToFile(kept.string()));
    // This mode differs from the owner-only one by the group's read right. Saving again without
    // the flag has to take it over from the file being replaced.
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(f.SaveToFile(kept.string()));
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A configuration file whose name takes all the room a name has is saved
// (its temporary name fits where it fits), on a small file system of the
// test's own, and reads back; nothing is left beside it.
TEST(TreeFileSave, TheLongestNamesAreSavedWhole)
{
    SmallFileSystem small;
    CTreeFile f;
    Create(f, 0, 0, 4);
    for (int i = 1; i <= 20; ++i)
        Create(f, kTreeRootHandle, static_cast<std::uint16_t>(i), 16);
    std::string twoByteName;
    // The letter takes two bytes, and the loop stops at 250 bytes, or 125 letters. With the ending
    // the name has 254 bytes.
    while (twoByteName.size() + 2 <= 251)
        twoByteName += "\xC3\xA9";  // e with an accent
    twoByteName += ".dat";
    // The names have 250, 255 and 254 bytes. Common file systems allow 255 bytes in a name, so a
    // temporary name made by adding to the longest of them would not fit.
    for (const std::string& name : {std::string(246, 'c') + ".dat", std::string(251, 'd') + ".dat", twoByteName}) {
        SCOPED_TRACE(name.size());
        const fs::path path = small.Path() / name;
        ASSERT_TRUE(f.SaveToFile(path.string(), true));
        CTreeFile back;
        EXPECT_TRUE(back.LoadFromFile(path.string()));
        EXPECT_EQ(back.Bytes(), f.Bytes());
        // The saved file is removed first, so anything still in the folder must be a leftover of
        // the save. It also gives the next name an empty folder.
        fs::remove(path);
        EXPECT_TRUE(fs::is_empty(small.Path())) << "a temporary file was left";
    }
}

TEST(TreeFileSave, FailuresReportAndKeepWhatWasThere)
{
    TempDir dir;
    CTreeFile f;
    Create(f, 0, 0, 4);
    // Fifty nodes of 24 + 16 bytes and the root's 28 make 2028 bytes, well above the limit of 100
    // set further down, so that save has to fail part of the way through.
    for (int i = 1; i <= 50; ++i)
        Create(f, kTreeRootHandle, static_cast<std::uint16_t>(i), 16);

    // A missing folder.
    const fs::path missing = dir.Path() / "no-such-folder" / "config.dat";
    EXPECT_FALSE(f.SaveToFile(missing.string()));
    // A save does not create the missing folder.
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    EXPECT_FALSE(f.SaveToFile(std::string()));

    // A target that is a folder cannot be replaced.
    const fs::path folder = dir.Path() / "folder.dat";
    fs::create_directory(folder);
    EXPECT_FALSE(f.SaveToFile(folder.string()));
    EXPECT_TRUE(fs::is_directory(folder));

    // A write that fails half way (the file size limit stands in for a full
    // disk) leaves the existing file as it was and no temporary behind.
    const fs::path target = dir.Path() / "config.dat";
    const Bytes old = {'o', 'l', 'd'};
    {
        // The inner block closes the stream, so the old contents are on disk before the save is
        // tried.
        std::ofstream out(target, std::ios::binary);
        out.write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size()));
    }
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead, so this has to be set before the limit is
    // lowered.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process can raise the soft one
    // again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is restored. The limit holds for the whole
    // process, so a test report written to a file in between could fail as well.
    const bool saved100 = f.SaveToFile(target.string());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The handler comes back after the limit. The other way round, a write in between could still
    // raise the signal with its default action.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved100);
    EXPECT_EQ(ReadAll(target), old);

    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 2u);   // config.dat and folder.dat

    // Loading what is not there leaves the image as it was.
    const Bytes before = f.Bytes();
    EXPECT_FALSE(f.LoadFromFile((dir.Path() / "absent.dat").string()));
    // A folder is refused like a missing file. In both cases the tree already in memory is kept,
    // so a caller can go on using it after a failed load.
    EXPECT_FALSE(f.LoadFromFile(folder.string()));
    EXPECT_EQ(f.Bytes(), before);
    // An empty file loads as an empty image: no root, so every node is missing.
    const fs::path empty = dir.Path() / "empty.dat";
    { std::ofstream out(empty, std::ios::binary); }
    // Loading an empty file succeeds and replaces the old tree. A caller that needs a root must
    // check for one, as the result of the load does not tell.
    ASSERT_TRUE(f.LoadFromFile(empty.string()));
    EXPECT_TRUE(f.Empty());
    EXPECT_EQ(TreeFileFindNode(&f, "/1"), 0u);
}

} // namespace
