// MPT1327 systems: the working set and the six system slots, the networks
// block /2/7, the system nodes /21 and /25 .. /29 with their children, the
// list sections (contacts, status messages, group lists, group order) and
// the fixed parameter blocks and numbering schemes; plus the default
// authentication key setting of the trunking security block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"
#include "support/RecordBytes.h"

namespace {

using namespace model_test;

using Bytes = std::vector<std::uint8_t>;

constexpr int kSlots = 6;
// Slot index to node id, with a gap after the first: slot 0 is node 21, and slot n from 1 upwards
// is node 24 + n, so slot 3 is node 27. The two cannot be converted by one addition, so paths are
// built from this table.
constexpr std::uint16_t kSystemIds[kSlots] = {21, 25, 26, 27, 28, 29};

// Path of a system node, or of one of its children when child is not 0: SystemPath(1) gives "/25"
// and SystemPath(1, 4) gives "/25/4". No child has id 0 in these tests, which lets 0 stand for the
// system itself.
std::string SystemPath(int slot, int child = 0)
{
    std::string path = "/" + std::to_string(kSystemIds[slot]);
    if (child != 0)
        path += "/" + std::to_string(child);
    return path;
}

// The object's bytes exactly as they lie in memory, padding included. Comparing them with node
// data therefore also checks that the struct has the size and field offsets of the record on file.
// Use it for plain records without pointers.
template <class T>
Bytes BytesOf(const T& value)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    return Bytes(p, p + sizeof(T));
}

// The default 0xFF is the content of a free record and of unset bytes in most blocks, so the
// expected blocks below start from it and then set the bytes that carry a value. The status
// records and the maps start from 0 instead.
Bytes Filled(std::size_t size, std::uint8_t value = 0xFF) { return Bytes(size, value); }

// Stores the low byte first, whatever the host's byte order: 136000000 is 0x081B3200 and becomes
// 00 32 1B 08. The four bytes must already exist, as nothing is appended or range-checked here.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Reads the low byte first, the counterpart of Put16: the bytes D1 07 give 0x07D1, which is 2001.
// Both bytes must lie inside the vector.
std::uint16_t GetU16(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}


// Fills a name the way the default records hold one: the text, one zero unit, and 0xFFFF in the
// units after it. The text must be shorter than the field, because the zero goes to index
// text.size(), which has to be below N.
template <std::size_t N>
void SetField(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0xFFFF});
    std::copy(text.begin(), text.end(), field);
    field[text.size()] = 0;
}

// A node handle is used as the byte offset of its header in the image. A value smaller than one
// header cannot be the offset of a second node, so it is taken to mean the root, whose header is
// at offset 0.
TREE_NODE_HEADER_DATA HeaderOf(CTreeFile& image, std::uint32_t node)
{
    return TreeNodeHeaderFromBytes(image.Bytes().data() + (node < kTreeNodeHeaderSize ? 0 : node));
}

// Ids of every child (written or not) of the node at path, in chain order.
Bytes Data(CTreeFile& image, const std::string& path) { return NodeData(image, path.c_str()); }

// Every header field but the links, and the data, of a node and its subtree.
void DumpSubtree(CTreeFile& image, std::uint32_t node, Bytes& out)
{
    const TREE_NODE_HEADER_DATA h = HeaderOf(image, node);
    // Each field is widened to four bytes, so two dumps stay aligned field by field. The links are
    // left out because they are positions in the image and may differ between files that hold the
    // same content.
    for (const std::uint32_t v : {std::uint32_t{h.id}, std::uint32_t{h.flags}, h.length,
                                  std::uint32_t{h.checksum}, std::uint32_t{h.childCount}}) {
        out.resize(out.size() + 4);
        PutU32(out, out.size() - 4, v);
    }
    Bytes data(h.length);
    if (h.length != 0)
        TreeFileReadNodeData(&image, node, data.data(), data.size());
    out.insert(out.end(), data.begin(), data.end());
    // Walks children in any state, because list nodes such as /21/3 carry no written data of their
    // own yet have children that do. The recursion puts a node before its children and keeps the
    // chain order, so a changed order of siblings changes the dump.
    for (std::uint32_t c = TreeFileFirstChild(&image, node, kTreeStateAny); c != 0;
         c = TreeFileNextSibling(&image, c, kTreeStateAny))
        DumpSubtree(image, c, out);
}

// The MPT1327 part of a file: /2/7 and the subtrees of all system nodes.
Bytes MptPart(CTreeFile& image)
{
    Bytes out = Data(image, "/2/7");
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::uint32_t node = TreeFileFindNode(&image, SystemPath(slot));
        // One byte per slot says whether the system is on file, so files with different sets of
        // saved systems already differ here, before their subtrees are compared.
        out.push_back(node != 0 ? 1 : 0);
        if (node != 0)
            DumpSubtree(image, node, out);
    }
    return out;
}

// A copy of an image with some nodes' data replaced (or, with nullopt, the
// nodes left out with their subtrees).
using Edits = std::map<std::string, std::optional<Bytes>>;

// Recreates the children of one source node under a target node, depth first and in the same
// order. Edits are looked up by full path and only for nodes the source has, so an entry for an
// absent path adds nothing. It returns void because ASSERT_NE and ASSERT_EQ need that; a failed
// assertion leaves only the current level of the recursion.
void CopyChildren(CTreeFile& source, std::uint32_t from, CTreeFile& target, std::uint32_t to,
                  const std::string& path, const Edits& edits)
{
    for (std::uint32_t c = TreeFileFirstChild(&source, from, kTreeStateAny); c != 0;
         c = TreeFileNextSibling(&source, c, kTreeStateAny)) {
        const TREE_NODE_HEADER_DATA h = HeaderOf(source, c);
        // The root path is dropped before joining, or its children would be named "//2" and no
        // edit would match them.
        const std::string childPath = (path == "/" ? "" : path) + "/" + std::to_string(h.id);
        const auto edit = edits.find(childPath);
        // Skipping before the node is created also skips the recursive call, and that is how the
        // whole subtree is left out.
        if (edit != edits.end() && !edit->second)
            continue;
        Bytes data(h.length);
        // A node can declare a length without holding data, as /21/3 does with length 68. That
        // state is carried over, so the copy does not turn an unwritten node into one filled with
        // zeros.
        bool written = (h.flags & kTreeNodeDataValid) != 0;
        if (written && h.length != 0)
            TreeFileReadNodeData(&source, c, data.data(), data.size());
        // A replacement decides the node's length through data.size() and marks the node as
        // written, even if the source node held no data. Short records are made this way, for
        // example 239 bytes in place of the 240 of /2/7.
        if (edit != edits.end()) {
            data = *edit->second;
            written = true;
        }
        // The child count comes from the source header and is not recounted, so it stays the same
        // when an edit drops one of the children.
        const std::uint32_t node = TreeFileCreateNode(&target, to, kTreeModeChild, h.id,
                                                      static_cast<std::uint32_t>(data.size()), h.childCount);
        ASSERT_NE(node, 0u);
        if (written)
            ASSERT_EQ(TreeFileWriteNodeData(&target, node, data.data(), data.size()),
                      static_cast<int>(data.size()));
        CopyChildren(source, c, target, node, childPath, edits);
    }
}

// Copies a saved image with edits applied, leaving the source image as it is. The root is made
// here because CopyChildren handles only what lies below the node it is given; an edit for "/"
// would therefore have no effect.
CTreeFile Rebuilt(CTreeFile& source, const Edits& edits)
{
    CTreeFile target;
    const TREE_NODE_HEADER_DATA h = HeaderOf(source, kTreeRootHandle);
    const std::uint32_t root = TreeFileCreateNode(&target, 0, kTreeModeChild, 0, h.length, h.childCount);
    Bytes data(h.length);
    TreeFileReadNodeData(&source, kTreeRootHandle, data.data(), data.size());
    TreeFileWriteNodeData(&target, root, data.data(), data.size());
    CopyChildren(source, kTreeRootHandle, target, root, "/", edits);
    return target;
}

// /1 of an image with another version text.
Bytes WithVersion(CTreeFile& image, std::u16string_view version)
{
    // The version text takes bytes 80 to 111, which is 16 two-byte units. They are zeroed first so
    // that a shorter text leaves no tail of the old one. The result is meant as the "/1" entry of
    // the edits.
    Bytes info = Data(image, "/1");
    std::fill(info.begin() + 80, info.begin() + 112, 0);
    PutText(info, 80, version);
    return info;
}

// Gives a system recognisable content in every block, as the MPT pages would.
void Customise(MPT_SYSTEM_DATA& s, int slot)
{
    // The values grow with the slot, so a system read into the wrong place shows up: slot 0 has tc
    // 10 and slot 2 has tc 12. The tests that load files back repeat these formulas, so a change
    // here has to be made there too.
    const auto n = static_cast<std::uint8_t>(slot);
    s.control_channels[1] = MPT_CTRL_CHANNEL_DATA{static_cast<std::uint16_t>(100 + n), 1, 0xFF};
    s.timers.tc = static_cast<std::uint8_t>(10 + n);
    s.counters.nt = static_cast<std::uint8_t>(103 + n);
    s.parameters.system_code = static_cast<std::uint16_t>(0x100 + n);
    s.parameters.hunt_value = 100u + n;
    s.parameters.signal_level = static_cast<std::uint8_t>(50 + n);

    // Contact 2 starts from a free record and its entry_number stays 0xFFFF. The round trip
    // expects 2 after loading, so the number has to come from the contact's place in the table.
    MPT_CONTACT_DATA& unit = s.contacts[1];
    std::memset(&unit, 0xFF, sizeof unit);
    SetField(unit.name, u"Unit " + std::u16string(1, static_cast<char16_t>(u'1' + n)));
    unit.call_type = 2;
    unit.number[0] = 201;
    unit.number[1] = 0;
    unit.number[2] = static_cast<std::uint8_t>(21 + n);
    unit.number[4] = static_cast<std::uint8_t>(44 + n);
    unit.number[5] = 1;
    MPT_CONTACT_DATA& text = s.contacts[4];
    std::memset(&text, 0xFF, sizeof text);
    SetField(text.name, u"Phone");
    text.call_type = 3;
    // Five bytes are the four characters and the terminating zero. The bytes behind them keep
    // 0xFF, which lets the round trip check that the text ends where it should.
    std::memcpy(text.number, "12#4", 5);

    // Status texts are padded with zeros, unlike the names, which are padded with 0xFFFF. The
    // message in row 2 carries number 3, one more than its index; the reader places messages by
    // that number.
    std::fill(std::begin(s.status_messages.texts[2]), std::end(s.status_messages.texts[2]), char16_t{0});
    std::u16string busy = u"Busy ";
    busy += static_cast<char16_t>(u'1' + n);
    std::copy(busy.begin(), busy.end(), s.status_messages.texts[2]);
    s.status_messages.codes[2] = static_cast<std::uint8_t>(5 + n);
    s.status_messages.numbers[2] = 3;

    PDT_GROUP_LIST_DATA& list = s.group_lists[1];
    std::memset(&list, 0xFF, sizeof list);
    // For in_use, 0 means that the list exists and 0xFF that the record is free. list_number is
    // the index plus one, 2 for index 1, because the reader puts a list into the row its number
    // names.
    list.in_use = 0;
    SetField(list.name, u"Team");
    list.members[0] = 1;
    list.members[1] = 2;
    list.member_count = 2;
    list.list_number = 2;
    s.group_order[1] = 2;

    s.options.voting = 1;
    s.options.lmvote = static_cast<std::uint8_t>(24 + n);
    s.key_block.sk_functions[0] = 15;
    s.flexible_hunt[1] = s.flexible_hunt[0];
    s.flexible_hunt[1].first_channel = 4;
    s.flexible_hunt[1].last_channel = static_cast<std::uint16_t>(9 + n);
    s.flexible_hunt[1].row_number = 2;

    // Child 15 of a system holds one numbering table, the one the selector chooses. Each branch
    // therefore edits the table that will be saved: slot 2 the MPT 1343 rows, the others the dial
    // scheme. An edit to the other table would not come back from the file.
    if (slot == 2) {
        // MPT 1343 numbering with two-digit member numbers.
        s.numbering.scheme_selector = 1;
        s.numbering.fleet_size = 0;
        s.scheme_1343[2] = s.scheme_1343[1];
        s.scheme_1343[2].first_identity = 3001;
        s.scheme_1343[2].entry_number = 3;
    } else {
        s.dial_scheme[0].individual_first = 2;
        s.numbering.dial_digits[0] = static_cast<std::uint8_t>(n % 10);
    }
}

class MptTest : public ::testing::Test
{
protected:
    // Sub-type 0x12 is 18; its low half is 2, so Select sets the signal region to 2.
    void SetUp() override { Select(0x12); }

    // Model QV065 with the given sub-type, band 136..174 MHz, and the
    // defaults of that selection in m_config.
    void Select(std::uint8_t subType)
    {
        g_strRadioModel = u"QV065";
        g_byRadioSubType = subType;
        // Only the low four bits count: 18 is 0x12 and gives region 2, while 20 is 0x14 and gives
        // region 4.
        g_nSignalRegion = (subType & 0x0F) == 2 ? 2 : 4;
        g_nRadioKind = 0;
        g_nRadioFreqNo = 0;
        g_dRadioMinRxFreq = 136.0;
        g_dRadioMaxRxFreq = 174.0;
        g_nFileFormatVersion = 253;
        // The object is made and given its defaults after the globals are set, since defaults such
        // as the hunt frequencies are worked out from the band limits. Calling Select again throws
        // away all edits made to the earlier m_config.
        m_config = std::make_unique<CMachineData>();
        m_config->SetDefaults();
    }

    // Saving is not read-only: it copies the working set into the current system's slot first, so
    // m_config may differ afterwards. The check is an EXPECT because the function returns a value;
    // after a failure the image is still handed back and the test goes on.
    static CTreeFile Save(CMachineData& config)
    {
        CTreeFile image;
        EXPECT_TRUE(config.SaveImage(image));
        return image;
    }

    // Loads into a new object, so nothing from the saved configuration can hide a field that was
    // not read. The globals are shared, though: a successful load also sets g_byCurrentMptSystem
    // and g_byMptFleetSizeFlag.
    static std::unique_ptr<CMachineData> Load(CTreeFile& image)
    {
        auto config = std::make_unique<CMachineData>();
        EXPECT_TRUE(config->LoadImage(image));
        return config;
    }

    // Customises the given systems in their slots, enables exactly those,
    // and brings system 1's slot (or the first enabled one's) into the
    // working set as the current system.
    void EnableCustomised(const std::vector<int>& slots)
    {
        std::fill(std::begin(m_config->m_MptNetworks.enabled), std::end(m_config->m_MptNetworks.enabled),
                  std::uint8_t{0});
        for (int slot : slots) {
            Customise(m_config->m_MptSlots[slot], slot);
            m_config->m_MptNetworks.enabled[slot] = 1;
        }
        // The list must not be empty, and its first entry, not its lowest, becomes the current
        // system.
        const int first = *slots.begin();
        m_config->m_MptNetworks.current = static_cast<std::uint8_t>(first);
        g_byCurrentMptSystem = static_cast<std::uint8_t>(first);
        // Brings the slot into the working set. Without it a save would copy the untouched default
        // working set over the customised slot, and the current system's edits would be lost.
        m_config->SwapMptSystem(first, 1);
        // The flag has to agree with the working system. It is 0 if slot 2 comes first, since
        // Customise gives that system two-digit member numbers, and 1 for the other slots.
        g_byMptFleetSizeFlag = m_config->m_MptWork.numbering.fleet_size;
    }

    // Runs a system reader (or any member) on an image built by `build`.
    template <class Build>
    bool RunOn(bool (CMachineData::*reader)(), Build build)
    {
        // Calls one reader alone, without the rest of LoadImage: the slots keep what the test put
        // in them and the file version is whatever the global says. The builder lives only during
        // this call, so m_pFile is cleared before returning and never points at a destroyed image.
        ImageBuilder builder;
        build(builder);
        m_config->m_pFile = &builder.Image();
        // The plain pointer is taken first because unique_ptr has no ->* operator.
        const bool ok = (m_config.get()->*reader)();
        m_config->m_pFile = nullptr;
        return ok;
    }

    // The systems of m_config written under a bare root.
    CTreeFile WrittenSystems()
    {
        // Runs only the system writer, so the image holds the system nodes without the other
        // blocks of a full file. The image is moved out after m_pFile is cleared, because the
        // builder it came from ends here.
        ImageBuilder builder;
        m_config->m_pFile = &builder.Image();
        EXPECT_TRUE(m_config->WriteMptSystems(builder.Root()));
        m_config->m_pFile = nullptr;
        return std::move(builder.Image());
    }

    // Members are destroyed in reverse order, so this one, declared first, goes last, after the
    // configuration object.
    ConfigGlobalsGuard m_guard;
    // The defaults expected below use these texts: the status message "Ready" and the group list
    // name "List 1".
    LanguageFolder m_language{{3908, u"Ready"}, {90020, u"List"}};
    std::unique_ptr<CMachineData> m_config;
};

// ---------------------------------------------------------------------------
// Defaults and the file layout

TEST_F(MptTest, DefaultsGiveSixEqualSlotsAndTheNetworksBlock)
{
    // Compares whole systems byte by byte, so every slot must start out identical to the working
    // set, including unused records and padding.
    for (int slot = 0; slot < kSlots; ++slot)
        EXPECT_TRUE(SameBytes(m_config->m_MptSlots[slot], m_config->m_MptWork)) << "slot " << slot;
    EXPECT_EQ(g_byCurrentMptSystem, 0);
    EXPECT_EQ(g_byMptFleetSizeFlag, 1);
    EXPECT_EQ(m_config->m_MptStatusRows[0], 1);
    EXPECT_EQ(m_config->m_MptStatusRows[1], 0xFFFF);

    CTreeFile image = Save(*m_config);
    // The 240 bytes are six names of 32 bytes each (0 to 191), six enabled flags (192 to 197), the
    // current index at 198 and 0xFF after that. "Network 1" has nine units, so its terminating
    // zero is at byte 18; the other five names are empty and have their zero at the start.
    Bytes expected = Filled(240);
    PutText(expected, 0, u"Network 1");
    Put16(expected, 18, 0);
    for (int n = 1; n < kSlots; ++n)
        Put16(expected, 32 * n, 0);
    const std::uint8_t enabled[6] = {1, 0, 0, 0, 0, 0};
    std::copy(std::begin(enabled), std::end(enabled), expected.begin() + 192);
    expected[198] = 0;
    EXPECT_EQ(Data(image, "/2/7"), expected);
}

// With the defaults only network 1 is enabled, so only /21 is written and the five other system
// nodes are absent, not empty.
TEST_F(MptTest, DefaultSaveWritesSystemOneWithItsChildrenInOrder)
{
    CTreeFile image = Save(*m_config);
    ASSERT_NE(TreeFileFindNode(&image, "/21"), 0u);
    for (int slot = 1; slot < kSlots; ++slot)
        EXPECT_EQ(TreeFileFindNode(&image, SystemPath(slot)), 0u) << SystemPath(slot);

    const TREE_NODE_HEADER_DATA system = HeaderOf(image, TreeFileFindNode(&image, "/21"));
    EXPECT_EQ(system.length, 0u);
    // The declared count is a fixed number of the layout: 30 is declared while only 19 children
    // exist.
    EXPECT_EQ(system.childCount, 30);
    // The ids are in chain order, which is not numerical. Writing the blocks in another sequence
    // would fail here even if each block were correct.
    EXPECT_EQ(ChildIds(image, "/21"), (std::vector<std::uint16_t>{9, 10, 11, 12, 3, 20, 6, 7, 15, 13, 8, 5,
                                                                 4, 2, 16, 18, 17, 19, 21}));

    // Node lengths and declared children as the layout gives them.
    struct Case
    {
        // length is the node's own length, declared the child count in its header, and written
        // whether its data is marked valid. Child 3 shows why all three are checked: it gives 68,
        // the size of one contact record, declares 512 children and has no data of its own.
        int child;
        std::uint32_t length;
        std::uint16_t declared;
        bool written;
    };
    const Case cases[] = {
        {9, 12, 0, true},   {10, 0, 20, false},  {11, 0, 20, false}, {12, 0, 20, false},
        {3, 68, 512, false}, {20, 64, 0, true},  {6, 0, 1, false},   {7, 4, 0, true},
        {15, 4800, 0, true}, {13, 48, 0, true},  {8, 32, 0, true},   {5, 16, 0, true},
        {4, 16, 0, true},   {2, 512, 0, true},   {16, 84, 0, true},  {18, 32, 0, true},
        {17, 0, 32, false}, {19, 48, 0, true},   {21, 400, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        const TREE_NODE_HEADER_DATA h = HeaderOf(image, TreeFileFindNode(&image, SystemPath(0, c.child)));
        EXPECT_EQ(h.length, c.length);
        EXPECT_EQ(h.childCount, c.declared);
        EXPECT_EQ((h.flags & kTreeNodeDataValid) != 0, c.written);
    }
    EXPECT_EQ(Data(image, "/21/9"), Filled(12, 0));
    for (const char* list : {"/21/10", "/21/11", "/21/12"}) {
        SCOPED_TRACE(list);
        const auto children = ChildData(image, list);
        ASSERT_EQ(children.size(), 20u);
        for (const Bytes& child : children)
            EXPECT_EQ(child, Filled(120));
    }
    EXPECT_EQ(ChildData(image, "/21/3").size(), 512u);
    EXPECT_EQ(ChildData(image, "/21/17").size(), 32u);
}

// The expected blocks are put together byte by byte rather than from the structs, so a field that
// moved or a changed default shows up as a difference from the file layout.
TEST_F(MptTest, DefaultBlocksOnFile)
{
    CTreeFile image = Save(*m_config);

    Bytes channels = Filled(512);
    Put16(channels, 0, 1);
    channels[2] = 0;

    const Bytes timers = {50, 20, 7, 5, 60, 60, 2, 5, 60, 2, 60, 60, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes counters = {40, 30, 1, 10, 10, 1, 2, 103, 4, 4, 3, 3, 2, 4, 1, 1};

    // The two frequencies are 136 MHz, the lower band edge, and 10 MHz above it, stored in Hz.
    // Bytes 24, 27 and 28 hold 0x7FFF, 40 and 300, the values that the repair tests below expect
    // in place of bad ones.
    Bytes parameters = Filled(32);
    PutU32(parameters, 0, 136000000);
    PutU32(parameters, 4, 146000000);
    parameters[8] = 0xF0;
    parameters[9] = 1;
    Put16(parameters, 10, 10000);
    Put16(parameters, 12, 1);
    Put16(parameters, 14, 1023);
    Put16(parameters, 16, 200);
    parameters[18] = 20;
    parameters[19] = 20;
    Put16(parameters, 20, 200);
    Put16(parameters, 22, 0);
    Put16(parameters, 24, 0x7FFF);
    parameters[27] = 40;
    PutU32(parameters, 28, 300);

    // Byte 4 is the fleet size, here 1 for three-digit member numbers, and byte 5 the scheme
    // selector. Bytes 16 to 18 are the three dial digits with 10, the value that out-of-range
    // digits are also reset to.
    Bytes numbering = Filled(48);
    PutU32(numbering, 0, 2008170);
    numbering[4] = 1;
    numbering[5] = 0;
    PutU32(numbering, 8, 2002001201u);
    numbering[16] = numbering[17] = numbering[18] = 10;

    // Child 15 carries the dial scheme (selector 0).
    Bytes dial = Filled(4800);
    // Sixty rows of 24 bytes are in use and the rest of the 4800 bytes stay 0xFF. Each row begins
    // with its code, 20 + k. Rows 0 to 19 work in pairs that share an offset of 810 * (k / 2);
    // rows 20 to 59 keep 8101 and 0.
    for (int k = 0; k < 60; ++k) {
        const std::size_t r = 24 * static_cast<std::size_t>(k);
        dial[r] = static_cast<std::uint8_t>(20 + k);
        const int unit = 810 * (k / 2);
        int w[4] = {8101, 0, 8101, 0};
        // Even rows take 700 and then 100 numbers, odd rows follow at 801. Row 2 has offset 810
        // and so holds 811, 700, 1511, 100. Row 19 has offset 7290 and so starts at 801 + 7290 =
        // 8091.
        if (k < 20 && k % 2 == 0) {
            w[0] = 1 + unit;
            w[1] = 700;
            w[2] = 701 + unit;
            w[3] = 100;
        } else if (k < 20) {
            w[0] = 801 + unit;
            w[1] = 0;
            w[2] = 801 + unit;
            w[3] = 10;
        }
        for (int i = 0; i < 4; ++i)
            Put16(dial, r + 2 + 2 * static_cast<std::size_t>(i), static_cast<std::uint16_t>(w[i]));
    }
    // The rows the layout spells out.
    EXPECT_EQ(GetU16(dial, 2), 1);
    EXPECT_EQ(GetU16(dial, 24 + 2), 801);
    EXPECT_EQ(GetU16(dial, 24 * 19 + 2), 8091);
    EXPECT_EQ(GetU16(dial, 24 * 19 + 8), 10);

    // Two runs of bytes are set, 0 to 3 and 8 to 17. Bytes 4 to 7 between them and everything from
    // 18 on stay 0xFF.
    Bytes options = Filled(84);
    const std::uint8_t head[4] = {1, 4, 4, 0};
    std::copy(std::begin(head), std::end(head), options.begin());
    const std::uint8_t middle[10] = {0, 0, 0, 0, 120, 0, 0, 3, 18, 5};
    std::copy(std::begin(middle), std::end(middle), options.begin() + 8);

    Bytes order = Filled(32);
    order[0] = 1;

    Bytes keys = Filled(48);
    // Bytes 1 and 2 are the long and short key settings as the struct orders them, tk_short 3 and
    // tk_long 4; the writer puts the same two values back when they are 0.
    keys[0] = 20;
    keys[1] = 3;
    keys[2] = 4;
    std::fill(keys.begin() + 3, keys.begin() + 11, 0);

    // One row is in use: channels 1 to 3, both frequencies at the lower band edge, and row number
    // 1 at byte 18. The remaining rows stay 0xFF, which marks them as free.
    Bytes flex = Filled(400);
    Put16(flex, 0, 1);
    Put16(flex, 2, 3);
    PutU32(flex, 4, 136000000);
    PutU32(flex, 8, 136000000);
    flex[12] = 4;
    flex[13] = 1;
    flex[14] = 4;
    flex[15] = 1;
    Put16(flex, 16, 670);
    flex[18] = 1;

    // The map has one bit per contact, 512 bits in 64 bytes, lowest bit first. Only contact 1
    // exists, so byte 0 is 1. The status map works the same way with 32 bits in four bytes.
    Bytes contactMap = Filled(64, 0);
    contactMap[0] = 1;
    const Bytes statusMap = {1, 0, 0, 0};

    const std::pair<int, const Bytes*> cases[] = {
        {2, &channels}, {4, &timers},  {5, &counters}, {8, &parameters}, {13, &numbering}, {15, &dial},
        {16, &options}, {18, &order},  {19, &keys},    {21, &flex},      {20, &contactMap}, {7, &statusMap},
    };
    for (const auto& [child, expected] : cases) {
        SCOPED_TRACE(child);
        EXPECT_EQ(Data(image, SystemPath(0, child)), *expected);
    }
}

TEST_F(MptTest, DefaultListRecordsOnFile)
{
    CTreeFile image = Save(*m_config);

    // A contact is 68 bytes: name at 0, call type at 32, entry number at 34 and the number area
    // from 36. "Group 1" has seven units, so its zero is at byte 14 and the rest of the name stays
    // 0xFF.
    Bytes contact = Filled(68);
    PutText(contact, 0, u"Group 1");
    Put16(contact, 14, 0);
    contact[32] = 0;
    Put16(contact, 34, 1);
    Put16(contact, 36, 200);
    contact[38] = 20;
    contact[39] = 0;
    Put16(contact, 40, 900);
    const auto contacts = ChildData(image, "/21/3");
    ASSERT_EQ(contacts.size(), 512u);
    EXPECT_EQ(contacts[0], contact);
    EXPECT_EQ(contacts[1], Filled(68));
    EXPECT_EQ(contacts[511], Filled(68));

    // A status record is 35 two-byte text units (bytes 0 to 69), the code at 70 and the message
    // number at 71. The code is 0 and the number is 1.
    Bytes status = Filled(72, 0);
    PutText(status, 0, u"Ready");
    status[70] = 0;
    status[71] = 1;
    EXPECT_EQ(ChildData(image, "/21/6"), std::vector<Bytes>{status});

    // The member table starts at 32 and has room for 512 two-byte entries, so it ends at 32 + 1024
    // = 1056. There the member count follows, and the list number after it at 1058.
    Bytes list = Filled(1064);
    PutText(list, 0, u"List 1");
    Put16(list, 12, 0);
    Put16(list, 32, 1);
    Put16(list, 1056, 1);
    Put16(list, 1058, 1);
    const auto lists = ChildData(image, "/21/17");
    ASSERT_EQ(lists.size(), 32u);
    EXPECT_EQ(lists[0], list);
    for (std::size_t i = 1; i < lists.size(); ++i)
        EXPECT_EQ(lists[i], Filled(1064)) << "list " << i + 1;
}

TEST_F(MptTest, HuntFrequenciesFollowTheBand)
{
    struct Case
    {
        double min, max;
        std::uint32_t first, second, flex;
    };
    // The second frequency is 10 MHz above the first in every case. The hunt channels take the
    // band edge exactly, while the parameters do not: a band from 350 MHz starts at 348 MHz, and
    // one from 136.5 MHz starts at 136 MHz.
    const Case cases[] = {
        {136.0, 174.0, 136000000, 146000000, 136000000},
        {400.0, 470.0, 400000000, 410000000, 400000000},
        {450.0, 520.0, 450000000, 460000000, 450000000},
        {350.0, 400.0, 348000000, 358000000, 350000000},
        {136.5, 174.0, 136000000, 146000000, 136500000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        g_dRadioMinRxFreq = c.min;
        g_dRadioMaxRxFreq = c.max;
        m_config->SetDefaultMptParameters();
        m_config->SetDefaultMptFlexChannels();
        EXPECT_EQ(m_config->m_MptWork.parameters.frequency1, c.first);
        EXPECT_EQ(m_config->m_MptWork.parameters.frequency2, c.second);
        EXPECT_EQ(m_config->m_MptWork.flexible_hunt[0].frequency1, c.flex);
        EXPECT_EQ(m_config->m_MptWork.flexible_hunt[0].frequency2, c.flex);
    }
    // Sub-type 50 is an exception: its default system code is 4095.
    g_byRadioSubType = 50;
    m_config->SetDefaultMptParameters();
    EXPECT_EQ(m_config->m_MptWork.parameters.system_code, 4095);
}

TEST_F(MptTest, NumberingSchemeDefaultsAndDialSchemeShifts)
{
    struct Row
    {
        std::uint16_t first, count;
        std::uint8_t kind;
        std::uint16_t dialled, entry;
    };
    // The dialled ranges of the two rows join up. With three digits 700 numbers from 200 end at
    // 899 and 100 more run from 900 to 999; with two digits 70 from 20 end at 89 and 10 more run
    // from 90 to 99.
    const Row threeDigit[2] = {{2001, 700, 0, 200, 1}, {5501, 100, 1, 900, 2}};
    const Row twoDigit[2] = {{2001, 70, 0, 20, 1}, {2351, 10, 1, 90, 2}};
    for (const std::uint8_t flag : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(int{flag});
        // The defaults take the number length from this global and not from the working set, so it
        // has to be set before the call: nonzero gives the three-digit rows, 0 the two-digit rows.
        g_byMptFleetSizeFlag = flag;
        m_config->SetDefaultMpt1343Scheme();
        const Row* rows = flag ? threeDigit : twoDigit;
        for (int r = 0; r < 2; ++r) {
            const NUMBER_SCHEME_ROW_DATA& row = m_config->m_MptWork.scheme_1343[r];
            EXPECT_EQ(row.first_identity, rows[r].first);
            EXPECT_EQ(row.count, rows[r].count);
            EXPECT_EQ(row.kind, rows[r].kind);
            EXPECT_EQ(row.extra, 0);
            EXPECT_EQ(row.first_dialled, rows[r].dialled);
            EXPECT_EQ(row.entry_number, rows[r].entry);
            EXPECT_EQ(row.derived_value, 0xFFFF);
        }
        EXPECT_EQ(BytesOf(m_config->m_MptWork.scheme_1343[2]), Filled(24));
    }

    m_config->SetDefaultMptDialScheme(0);
    const MPT_SYSTEM_DATA before = m_config->m_MptWork;
    // Shifting up adds one to the first numbers of the rows in use: 1 becomes 2, 701 becomes 702,
    // and 8101 in row 59 becomes 8102. Row 60 is free and must stay 0xFF. Shifting down has to
    // undo this exactly, which the comparison of the whole system checks.
    m_config->ShiftMptDialSchemeUp();
    EXPECT_EQ(m_config->m_MptWork.dial_scheme[0].individual_first, 2);
    EXPECT_EQ(m_config->m_MptWork.dial_scheme[0].group_first, 702);
    EXPECT_EQ(m_config->m_MptWork.dial_scheme[59].individual_first, 8102);
    EXPECT_EQ(BytesOf(m_config->m_MptWork.dial_scheme[60]), Filled(24));
    m_config->ShiftMptDialSchemeDown();
    EXPECT_TRUE(SameBytes(m_config->m_MptWork, before));
}

// ---------------------------------------------------------------------------
// Switching, saving and loading the systems

TEST_F(MptTest, SavingWithSystemTwoCurrentCopiesTheWorkingSetIntoItsSlotFirst)
{
    m_config->m_MptNetworks.enabled[1] = 1;
    m_config->SwitchMptSystem(1);
    EXPECT_EQ(g_byCurrentMptSystem, 1);
    // The edit is made in the working set only. The save has to carry it into slot 1 before
    // writing, while the copy of slot 0 taken next proves that no other slot is touched.
    m_config->m_MptWork.timers.tc = 99;
    const MPT_SYSTEM_DATA slot0 = m_config->m_MptSlots[0];

    CTreeFile image = Save(*m_config);
    EXPECT_EQ(m_config->m_MptSlots[1].timers.tc, 99);
    EXPECT_TRUE(SameBytes(m_config->m_MptSlots[0], slot0));
    EXPECT_EQ(Data(image, "/25/4")[0], 99);
    EXPECT_EQ(Data(image, "/21/4")[0], 50);
    EXPECT_EQ(Data(image, "/2/7")[198], 1);
}

// A switch first stores the working set into the slot of the system being left and then loads the
// new one. The global index, the index in the networks block and the fleet size flag must all
// follow it.
TEST_F(MptTest, SwitchingSystemsKeepsEditsAndFollowsTheFleetSize)
{
    m_config->m_MptSlots[3].numbering.fleet_size = 0;
    m_config->m_MptSlots[3].timers.tc = 30;

    m_config->SwitchMptSystem(1);
    m_config->m_MptWork.timers.tc = 77;
    m_config->SwitchMptSystem(3);
    EXPECT_EQ(m_config->m_MptSlots[1].timers.tc, 77);
    EXPECT_EQ(m_config->m_MptWork.timers.tc, 30);
    EXPECT_EQ(g_byCurrentMptSystem, 3);
    EXPECT_EQ(m_config->m_MptNetworks.current, 3);
    EXPECT_EQ(g_byMptFleetSizeFlag, 0);

    // The current system again: nothing is copied.
    m_config->m_MptWork.timers.tc = 31;
    // Slot 3 still has 30 while the working set has 31. Had the switch stored or loaded anything,
    // one of the two would have been overwritten.
    m_config->SwitchMptSystem(3);
    EXPECT_EQ(m_config->m_MptSlots[3].timers.tc, 30);
    // No such system: nothing changes.
    m_config->SwitchMptSystem(6);
    // 6 is one past the last slot and -1 is below the first. Both indexes must be refused before
    // any copy, or memory outside the six slots would be used.
    m_config->SwapMptSystem(-1, 1);
    EXPECT_EQ(g_byCurrentMptSystem, 3);
    EXPECT_EQ(m_config->m_MptNetworks.current, 3);
    EXPECT_EQ(m_config->m_MptWork.timers.tc, 31);

    m_config->SwitchMptSystem(0);
    EXPECT_EQ(g_byMptFleetSizeFlag, 1);
    // Leaving system 3 is what finally stores the edit that the repeated switch had left in the
    // working set.
    EXPECT_EQ(m_config->m_MptSlots[3].timers.tc, 31);
}

TEST_F(MptTest, NetworksBlockNamingSystemThreeLoadsSystemThree)
{
    EnableCustomised({0, 1, 2, 3, 4, 5});
    // The networks page may move the selection without a switch.
    m_config->m_MptNetworks.current = 2;
    CTreeFile image = Save(*m_config);

    // Both globals are set to values that differ from what the file asks for, so the checks pass
    // only if the load itself sets them.
    g_byCurrentMptSystem = 5;
    g_byMptFleetSizeFlag = 1;
    auto loaded = Load(image);
    EXPECT_EQ(g_byCurrentMptSystem, 2);
    EXPECT_EQ(loaded->m_MptNetworks.current, 2);
    // 12 is the value of slot 2, and it also shows where the save put the working set. The working
    // set held system 1 with 10; had the save followed the moved selection, 10 would have
    // overwritten slot 2 and been read here.
    EXPECT_EQ(loaded->m_MptWork.timers.tc, 12);
    EXPECT_TRUE(SameBytes(loaded->m_MptWork, loaded->m_MptSlots[2]));
    // System 3 uses two-digit member numbers.
    EXPECT_EQ(g_byMptFleetSizeFlag, 0);
}

TEST_F(MptTest, CurrentIndexAboveFiveLoadsAsSystemOneAndIsWrittenAsZero)
{
    EnableCustomised({0, 1, 2, 3, 4, 5});
    CTreeFile saved = Save(*m_config);
    Bytes networks = Data(saved, "/2/7");
    // Byte 198 is the current index. The highest valid value is 5, so 9 must not be used to pick a
    // slot.
    networks[198] = 9;
    CTreeFile image = Rebuilt(saved, {{"/2/7", networks}});

    g_byCurrentMptSystem = 4;
    auto loaded = Load(image);
    EXPECT_EQ(loaded->m_MptNetworks.current, 0);
    EXPECT_EQ(g_byCurrentMptSystem, 0);
    EXPECT_EQ(loaded->m_MptWork.timers.tc, 10);
    CTreeFile again = Save(*loaded);
    EXPECT_EQ(Data(again, "/2/7")[198], 0);

    // A block whose index was set out of range in memory is written with 0.
    loaded->m_MptNetworks.current = 200;
    CTreeFile third = Save(*loaded);
    EXPECT_EQ(Data(third, "/2/7")[198], 0);
}

// A file whose current network is off (a save writes no system for it)
// loads the first network that is on as the current system: the working set
// the MPT pages edit is one the next save writes.
TEST_F(MptTest, ACurrentNetworkThatIsOffLoadsTheFirstNetworkThatIsOn)
{
    EnableCustomised({2, 4});
    CTreeFile saved = Save(*m_config);
    Bytes networks = Data(saved, "/2/7");
    networks[198] = 0;  // system 1, which is off
    CTreeFile image = Rebuilt(saved, {{"/2/7", networks}});

    g_byCurrentMptSystem = 5;
    auto loaded = Load(image);
    // Networks 3 and 5 are on, in slots 2 and 4, and the search settles on the lower one. The
    // global and the block must agree, because the global decides which slot the next save fills.
    EXPECT_EQ(loaded->m_MptNetworks.current, 2);
    EXPECT_EQ(g_byCurrentMptSystem, 2);
    EXPECT_TRUE(SameBytes(loaded->m_MptWork, loaded->m_MptSlots[2]));
    // An edit of the working set reaches the file.
    loaded->m_MptWork.timers.tc = 44;
    CTreeFile again = Save(*loaded);
    auto reloaded = Load(again);
    EXPECT_EQ(reloaded->m_MptWork.timers.tc, 44);
}

TEST_F(MptTest, MissingOrShortNetworksNodeGivesTheDefaults)
{
    EnableCustomised({0, 3});
    m_config->m_MptNetworks.current = 3;
    CTreeFile saved = Save(*m_config);
    // No value means the node is left out; the other case is one byte shorter than the 240-byte
    // block. It is filled with 1, so a partly accepted block would show network 4 as enabled,
    // which the checks rule out.
    for (const std::optional<Bytes>& replacement : {std::optional<Bytes>{}, std::optional<Bytes>{Filled(239, 1)}}) {
        SCOPED_TRACE(replacement ? "short" : "missing");
        CTreeFile image = Rebuilt(saved, {{"/2/7", replacement}});
        g_byCurrentMptSystem = 4;
        auto loaded = Load(image);
        EXPECT_EQ(FieldText(loaded->m_MptNetworks.names[0]), u"Network 1");
        EXPECT_EQ(loaded->m_MptNetworks.enabled[0], 1);
        EXPECT_EQ(loaded->m_MptNetworks.enabled[3], 0);
        EXPECT_EQ(g_byCurrentMptSystem, 0);
        // The systems on file are read all the same.
        EXPECT_EQ(loaded->m_MptSlots[3].timers.tc, 13);
    }
}

// Saves, loads and saves again, then compares the MPT parts of both files. Stable bytes alone
// would also pass if an edit were lost on the first save, so the loaded fields are checked against
// the values Customise gave them.
TEST_F(MptTest, SaveLoadSaveIsByteIdentical)
{
    struct Case
    {
        std::uint8_t subType;
        std::vector<int> enabled;
    };
    const Case cases[] = {
        {18, {0, 1, 2, 3, 4, 5}},
        {20, {0, 1, 2, 3, 4, 5}},
        {18, {1, 2, 5}},
        {20, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-type " << int{c.subType} << ", first " << *c.enabled.begin());
        // Select makes a fresh m_config for every case; without it the systems customised in the
        // previous case would still be in their slots.
        Select(c.subType);
        EnableCustomised(c.enabled);
        CTreeFile first = Save(*m_config);
        auto loaded = Load(first);
        CTreeFile second = Save(*loaded);
        EXPECT_EQ(MptPart(first), MptPart(second));
        auto again = Load(second);
        for (int slot = 0; slot < kSlots; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_TRUE(SameBytes(loaded->m_MptSlots[slot], again->m_MptSlots[slot]));
            const bool enabled = std::find(c.enabled.begin(), c.enabled.end(), slot) != c.enabled.end();
            EXPECT_EQ(TreeFileFindNode(&first, SystemPath(slot)) != 0, enabled);
            // What the pages edited comes back; a system not saved comes back
            // with the defaults.
            const MPT_SYSTEM_DATA& s = loaded->m_MptSlots[slot];
            // The second values are the defaults: a system that was not saved must return to 50,
            // not to what m_config held in its slot.
            EXPECT_EQ(s.timers.tc, enabled ? 10 + slot : 50);
            EXPECT_EQ(s.control_channels[1].channel, enabled ? 100 + slot : 0xFFFF);
            const std::u16string unitName = u"Unit " + std::u16string(1, static_cast<char16_t>(u'1' + slot));
            EXPECT_EQ(FieldText(s.contacts[1].name), enabled ? unitName : std::u16string());
            EXPECT_EQ(s.contacts[1].entry_number, enabled ? 2 : 0xFFFF);
            EXPECT_EQ(s.contacts[4].call_type, enabled ? 3 : 0xFF);
            if (enabled)
                EXPECT_EQ(Bytes(s.contacts[4].number, s.contacts[4].number + 5), (Bytes{'1', '2', '#', '4', 0}));
            EXPECT_EQ(s.status_messages.numbers[2], enabled ? 3 : 0xFF);
            EXPECT_EQ(FieldText(s.group_lists[1].name), enabled ? u"Team" : u"");
            EXPECT_EQ(s.group_lists[1].member_count, enabled ? 2 : 0xFFFF);
            EXPECT_EQ(s.flexible_hunt[1].row_number, enabled ? 2 : 0xFF);
            EXPECT_EQ(s.options.lmvote, enabled ? 24 + slot : 18);
            EXPECT_EQ(s.numbering.scheme_selector, enabled && slot == 2 ? 1 : 0);
            // Only the table chosen by the selector is on file. Slot 2 gets back its MPT 1343 row
            // but the default dial scheme, and the other saved slots the reverse.
            EXPECT_EQ(s.scheme_1343[2].first_identity, enabled && slot == 2 ? 3001 : 0xFFFF);
            EXPECT_EQ(s.dial_scheme[0].individual_first, enabled && slot != 2 ? 2 : 1);
        }
        EXPECT_TRUE(SameBytes(loaded->m_MptWork, loaded->m_MptSlots[*c.enabled.begin()]));
    }
}

TEST_F(MptTest, ShortNodeLeavesLaterSystemsAtTheDefaultsTheLoadStartedFrom)
{
    EnableCustomised({0, 1, 2, 3, 4, 5});
    CTreeFile saved = Save(*m_config);
    // One byte short of the 400 the block needs. The filling is 0, so a partly accepted record
    // would give row number 0 and not the 0xFF that is expected.
    CTreeFile image = Rebuilt(saved, {{"/25/21", Filled(399, 0)}});
    const MPT_FLEX_CHANNEL_DATA savedRow = m_config->m_MptSlots[0].flexible_hunt[1];

    // m_config still holds the customised systems: none of them may survive.
    ASSERT_TRUE(m_config->LoadImage(image));
    EXPECT_TRUE(SameBytes(m_config->m_MptSlots[0].flexible_hunt[1], savedRow));
    // The reader of this block stops at the short node, so systems 2 to 6 keep what the load
    // prepared beforehand. The check for 0xFF shows that this is the default and not the
    // customised row number 2.
    for (int slot = 1; slot < kSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(m_config->m_MptSlots[slot].flexible_hunt[1].row_number, 0xFF);
        EXPECT_EQ(m_config->m_MptSlots[slot].flexible_hunt[0].last_channel, 3);
        // The other blocks of those systems are read.
        EXPECT_EQ(m_config->m_MptSlots[slot].timers.tc, 10 + slot);
    }
}

TEST_F(MptTest, FailedLoadKeepsTheMptGlobals)
{
    // A 10-byte /1 node makes the whole load fail. The globals are set to 4 and 0, which differ
    // from the 0 and 1 this file would give, so setting them too early would be noticed.
    CTreeFile saved = Save(*m_config);
    CTreeFile image = Rebuilt(saved, {{"/1", Filled(10, 0)}});
    g_byCurrentMptSystem = 4;
    g_byMptFleetSizeFlag = 0;
    EXPECT_FALSE(m_config->LoadImage(image));
    EXPECT_EQ(g_byCurrentMptSystem, 4);
    EXPECT_EQ(g_byMptFleetSizeFlag, 0);
}

TEST_F(MptTest, ContactEntryNumbersOfOlderFiles)
{
    m_config->m_MptWork.contacts[4] = m_config->m_MptWork.contacts[0];
    CTreeFile saved = Save(*m_config);
    // Contact 5: a group whose entry number is unset; contact 7: free, but
    // with an entry number.
    auto contacts = ChildData(saved, "/21/3");
    // The vector counts from 0 and the nodes from 1, so contacts[4] is node /21/3/5. Offset 34 is
    // the entry number.
    Put16(contacts[4], 34, 0xFFFF);
    Put16(contacts[6], 34, 7);

    struct Case
    {
        const char16_t* version;
        std::uint16_t entry5;
        std::uint16_t entry7;
    };
    // Up to V2.25 the entry number is worked out again: contact 5 is in use and gets its place, 5,
    // while contact 7 is free and loses its 7. From V2.26 on, both values are kept as stored.
    const Case cases[] = {{u"V2.25", 5, 0xFFFF}, {u"V2.26", 0xFFFF, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version, c.version + 5));
        CTreeFile image = Rebuilt(saved, {{"/1", WithVersion(saved, c.version)},
                                          {"/21/3/5", contacts[4]},
                                          {"/21/3/7", contacts[6]}});
        auto loaded = Load(image);
        EXPECT_EQ(loaded->m_MptWork.contacts[4].entry_number, c.entry5);
        EXPECT_EQ(loaded->m_MptWork.contacts[6].entry_number, c.entry7);
        EXPECT_EQ(loaded->m_MptWork.contacts[0].entry_number, 1);
    }
}

TEST_F(MptTest, ContactsInUseAreNumberedByTheirPlace)
{
    m_config->m_MptWork.contacts[2] = m_config->m_MptWork.contacts[0];
    m_config->m_MptWork.contacts[4] = m_config->m_MptWork.contacts[0];
    CTreeFile saved = Save(*m_config);
    const auto inOrder = ChildData(saved, "/21/3");
    // A file from elsewhere: contact 3 says it is number 7, contact 5 that
    // it is free.
    auto contacts = inOrder;
    Put16(contacts[2], 34, 7);
    Put16(contacts[4], 34, 0);
    CTreeFile image = Rebuilt(saved, {{"/21/3/3", contacts[2]}, {"/21/3/5", contacts[4]}});
    auto loaded = Load(image);
    // The record stays at its place and the number is corrected to 3; it is not moved to place 7.
    // A stored 0 is left alone, and place 7 stays free.
    EXPECT_EQ(loaded->m_MptWork.contacts[2].entry_number, 3);
    EXPECT_EQ(loaded->m_MptWork.contacts[4].entry_number, 0);
    EXPECT_EQ(loaded->m_MptWork.contacts[6].entry_number, 0xFFFF);
    // A file in order reads and writes back byte for byte.
    auto again = Load(saved);
    CTreeFile resaved = Save(*again);
    EXPECT_EQ(ChildData(resaved, "/21/3"), inOrder);
}

TEST_F(MptTest, LoadingDefaultsFollowTheFleetSizeOfTheWorkingSystem)
{
    EnableCustomised({2});
    CTreeFile image = Save(*m_config);
    // The flag starts at three digits while the only system on file uses two, so the load has to
    // take it from that system and not from the previous state.
    g_byMptFleetSizeFlag = 1;
    auto loaded = Load(image);
    EXPECT_EQ(g_byCurrentMptSystem, 2);
    EXPECT_EQ(g_byMptFleetSizeFlag, 0);
    EXPECT_EQ(loaded->m_MptWork.numbering.fleet_size, 0);
    // Its dial scheme was not on file: the default table.
    EXPECT_EQ(loaded->m_MptWork.dial_scheme[0].individual_first, 1);
    // Row codes start at 20, so the last of the 60 default rows has 20 + 59 = 79.
    EXPECT_EQ(loaded->m_MptWork.dial_scheme[59].row_code, 79);
}

// ---------------------------------------------------------------------------
// The list sections

TEST_F(MptTest, ContactWriterNumbersEntriesInUseAndMapsThem)
{
    MPT_CONTACT_DATA& second = m_config->m_MptWork.contacts[1];
    second = m_config->m_MptWork.contacts[0];
    // A call type of 150 does not count as in use: the writer leaves the entry number 77 alone and
    // sets no bit for the contact in the map. The first contact is in use, so its 300 is replaced
    // by its place, 1.
    second.call_type = 150;
    second.entry_number = 77;
    m_config->m_MptWork.contacts[0].entry_number = 300;

    CTreeFile image = WrittenSystems();
    const auto contacts = ChildData(image, "/21/3");
    ASSERT_EQ(contacts.size(), 512u);
    EXPECT_EQ(GetU16(contacts[0], 34), 1);
    EXPECT_EQ(contacts[1][32], 150);
    EXPECT_EQ(GetU16(contacts[1], 34), 77);
    Bytes map = Filled(64, 0);
    map[0] = 1;
    EXPECT_EQ(Data(image, "/21/20"), map);
    // The numbering changed the slot, not the working set.
    EXPECT_EQ(m_config->m_MptSlots[0].contacts[0].entry_number, 1);
    EXPECT_EQ(m_config->m_MptWork.contacts[0].entry_number, 300);
}

TEST_F(MptTest, ContactReaderKeepsItsBounds)
{
    // System 1: 513 contacts, the third a text without an end, the last one
    // beyond the table. System 2: three contacts. System 3: a short record.
    Bytes text = Filled(68);
    // The number area is filled to its last byte with no terminating zero. The reader must force
    // one into number[31], so that the text cannot run on into the memory behind the contact.
    text[32] = 4;
    std::fill(text.begin() + 36, text.end(), std::uint8_t{'7'});
    Bytes beyond = Filled(68);
    PutText(beyond, 0, u"Beyond");
    beyond[32] = 0;
    // Marks a place that the test files do not fill for systems 2 to 6. It must be free
    // afterwards, so the reader has to clear the whole table and not just overwrite the records it
    // finds.
    for (MPT_SYSTEM_DATA& slot : m_config->m_MptSlots)
        slot.contacts[100].call_type = 2;  // the previous content

    const bool ok = RunOn(&CMachineData::ReadMptContacts, [&](ImageBuilder& b) {
        const std::uint32_t list1 = b.Group(b.Group(b.Root(), 21, 30), 3, 512);
        // The node declares 512 children but gets 513. The extra one has its own name, so a reader
        // that trusts the chain instead of its table size would show it at the start of the next
        // slot.
        for (std::uint16_t id = 1; id <= 513; ++id)
            b.Data(list1, id, id == 3 ? text : id == 513 ? beyond : BytesOf(m_config->m_MptWork.contacts[0]));
        const std::uint32_t list2 = b.Group(b.Group(b.Root(), 25, 30), 3, 512);
        for (std::uint16_t id = 1; id <= 3; ++id)
            b.Data(list2, id, BytesOf(m_config->m_MptWork.contacts[0]));
        const std::uint32_t list3 = b.Group(b.Group(b.Root(), 26, 30), 3, 512);
        b.Data(list3, 1, BytesOf(m_config->m_MptWork.contacts[0]));
        b.Data(list3, 2, Filled(67));
    });
    // The short record of system 3 is not an error for this reader: that system gets the default
    // contacts and the call still succeeds.
    EXPECT_TRUE(ok);
    const MPT_SYSTEM_DATA* slots = m_config->m_MptSlots;
    EXPECT_EQ(slots[0].contacts[2].call_type, 4);
    EXPECT_EQ(slots[0].contacts[2].number[30], '7');
    EXPECT_EQ(slots[0].contacts[2].number[31], 0);
    EXPECT_EQ(slots[0].contacts[511].call_type, 0);
    EXPECT_EQ(slots[1].contacts[0].call_type, 0);  // nothing of the 513th spilled over
    EXPECT_NE(FieldText(slots[1].contacts[0].name), u"Beyond");
    EXPECT_EQ(slots[1].contacts[2].call_type, 0);
    EXPECT_EQ(slots[1].contacts[3].call_type, 0xFF);
    EXPECT_EQ(slots[1].contacts[100].call_type, 0xFF);
    // Short record and missing node: the fixed defaults.
    for (int slot = 2; slot < kSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(FieldText(slots[slot].contacts[0].name), u"Group 1");
        EXPECT_EQ(slots[slot].contacts[1].call_type, 0xFF);
        EXPECT_EQ(slots[slot].contacts[100].call_type, 0xFF);
    }
}

TEST_F(MptTest, DefaultContactFollowsTheNumberingScheme)
{
    struct Case
    {
        std::uint8_t selector, fleetSize;
        Bytes area;  // bytes 36..43
    };
    // With selector 0 the fleet size makes no difference: 200, 20 and 900 (84 03, low byte first).
    // With selector 1 the area holds 200 and 2001 (D1 07), and its last value is 900 for
    // three-digit and 90 for two-digit numbers.
    const Case cases[] = {
        {0, 1, {200, 0, 20, 0, 0x84, 0x03, 0xFF, 0xFF}},
        {0, 0, {200, 0, 20, 0, 0x84, 0x03, 0xFF, 0xFF}},
        {1, 1, {200, 0, 0xD1, 0x07, 0, 0xFF, 0x84, 0x03}},
        {1, 0, {200, 0, 0xD1, 0x07, 0, 0xFF, 90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.selector} << "/" << int{c.fleetSize});
        m_config->m_MptWork.numbering.scheme_selector = c.selector;
        m_config->m_MptWork.numbering.fleet_size = c.fleetSize;
        m_config->SetDefaultMptContacts();
        const Bytes record = BytesOf(m_config->m_MptWork.contacts[0]);
        EXPECT_EQ(Bytes(record.begin() + 36, record.begin() + 44), c.area);
        EXPECT_EQ(FieldText(m_config->m_MptWork.contacts[0].name), u"Group 1");
        EXPECT_EQ(BytesOf(m_config->m_MptWork.contacts[1]), Filled(68));
    }
}

TEST_F(MptTest, StatusMessagesAreNumberedPerSystem)
{
    m_config->m_MptNetworks.enabled[1] = 1;
    // System 1 is current, so its messages are edited in the working set, which the writer copies
    // into slot 0; an edit in slot 0 would be overwritten. System 2 is not current and is edited
    // directly in its slot.
    MPT_STATUS_BLOCK_DATA& first = m_config->m_MptWork.status_messages;
    std::copy_n(u"Third", 5, first.texts[2]);
    first.codes[2] = 9;
    first.numbers[2] = 3;
    MPT_STATUS_BLOCK_DATA& second = m_config->m_MptSlots[1].status_messages;
    // Clears all message numbers, which also removes the default message, so system 2 is left with
    // message 2 alone.
    std::memset(second.numbers, 0xFF, sizeof second.numbers);
    second.numbers[1] = 2;
    second.codes[1] = 4;

    CTreeFile image = WrittenSystems();
    EXPECT_EQ(DeclaredChildren(image, "/21/6"), 2);
    EXPECT_EQ(DeclaredChildren(image, "/25/6"), 1);
    // Node ids simply count the messages written, 1 and 2, although the messages are numbers 1 and
    // 3. The real number is in byte 71 of the record and in the map: bits 0 and 2 give 5, and
    // message 2 alone gives 2.
    EXPECT_EQ(ChildIds(image, "/21/6"), (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(ChildIds(image, "/25/6"), (std::vector<std::uint16_t>{1}));
    EXPECT_EQ(Data(image, "/21/7"), (Bytes{5, 0, 0, 0}));
    EXPECT_EQ(Data(image, "/25/7"), (Bytes{2, 0, 0, 0}));
    Bytes third = Filled(72, 0);
    PutText(third, 0, u"Third");
    third[70] = 9;
    third[71] = 3;
    EXPECT_EQ(ChildData(image, "/21/6")[1], third);
}

TEST_F(MptTest, StatusReaderPlacesRecordsByNumberAndRejectsBadOnes)
{
    // The size argument cuts the finished record, which makes one that is a byte too short without
    // changing its other fields.
    auto record = [](std::u16string_view text, std::uint8_t code, std::uint8_t number, std::size_t size = 72) {
        Bytes r = Filled(72, 0);
        PutText(r, 0, text);
        r[70] = code;
        r[71] = number;
        r.resize(size);
        return r;
    };
    // 35 units fill the text area of the record completely, with no room for a zero. The field in
    // memory has one unit more, and the reader must leave a zero there.
    const std::u16string full(35, u'x');
    const bool ok = RunOn(&CMachineData::ReadMptStatusMessages, [&](ImageBuilder& b) {
        // System 1: places 4 and 1, a text filling all 35 units, then a
        // 33rd record that must not be read.
        const std::uint32_t list1 = b.Group(b.Group(b.Root(), 21, 30), 6, 3);
        b.Data(list1, 1, record(u"Four", 7, 4));
        b.Data(list1, 2, record(full, 1, 1));
        for (std::uint16_t id = 3; id <= 32; ++id)
            b.Data(list1, id, record(u"Two", 2, 2));
        // Number 5 is used nowhere else, so row 4 stays 0xFF only if the reader stops after 32
        // records.
        b.Data(list1, 33, record(u"Late", 3, 5));
        // System 2: number 40; system 3: a short record.
        b.Data(b.Group(b.Group(b.Root(), 25, 30), 6, 1), 1, record(u"Bad", 1, 40));
        b.Data(b.Group(b.Group(b.Root(), 26, 30), 6, 1), 1, record(u"Short", 1, 1, 71));
    });
    // Neither a number outside the table nor a short record makes the reader fail. Systems 2 and
    // 3, and the missing ones, end up with the default message.
    EXPECT_TRUE(ok);
    const MPT_STATUS_BLOCK_DATA& s = m_config->m_MptSlots[0].status_messages;
    EXPECT_EQ(FieldText(s.texts[3]), u"Four");
    EXPECT_EQ(s.codes[3], 7);
    EXPECT_EQ(s.numbers[3], 4);
    EXPECT_EQ(FieldText(s.texts[0]), full);
    EXPECT_EQ(s.texts[0][35], 0);
    EXPECT_EQ(s.numbers[1], 2);
    EXPECT_EQ(s.numbers[4], 0xFF);
    EXPECT_EQ(s.codes[4], 0xFF);
    for (int slot = 1; slot < kSlots; ++slot) {
        SCOPED_TRACE(slot);
        const MPT_STATUS_BLOCK_DATA& d = m_config->m_MptSlots[slot].status_messages;
        EXPECT_EQ(FieldText(d.texts[0]), u"Ready");
        EXPECT_EQ(d.codes[0], 0);
        EXPECT_EQ(d.numbers[0], 1);
        EXPECT_EQ(d.numbers[1], 0xFF);
    }
}

// A record numbered outside 1..32 names no message: the reader passes it over
// and keeps the messages beside it (a list holding none of them keeps the
// default message).
TEST_F(MptTest, StatusReaderPassesOverARecordWithoutAMessageNumber)
{
    auto record = [](std::u16string_view text, std::uint8_t code, std::uint8_t number) {
        Bytes r = Filled(72, 0);
        PutText(r, 0, text);
        r[70] = code;
        r[71] = number;
        return r;
    };
    const bool ok = RunOn(&CMachineData::ReadMptStatusMessages, [&](ImageBuilder& b) {
        const std::uint32_t list = b.Group(b.Group(b.Root(), 21, 30), 6, 4);
        b.Data(list, 1, record(u"Busy", 4, 2));
        b.Data(list, 2, record(u"Nobody", 9, 0));
        b.Data(list, 3, record(u"Away", 6, 40));
        b.Data(list, 4, record(u"Back", 5, 7));
    });
    EXPECT_TRUE(ok);
    const MPT_STATUS_BLOCK_DATA& s = m_config->m_MptSlots[0].status_messages;
    EXPECT_EQ(FieldText(s.texts[1]), u"Busy");
    EXPECT_EQ(s.codes[1], 4);
    EXPECT_EQ(s.numbers[1], 2);
    EXPECT_EQ(FieldText(s.texts[6]), u"Back");
    EXPECT_EQ(s.codes[6], 5);
    EXPECT_EQ(s.numbers[6], 7);
    // Row 0 is part of this check: once a usable record has been read, the default message must
    // not remain beside the messages from the file.
    for (int k = 0; k < 32; ++k)
        if (k != 1 && k != 6) {
            EXPECT_EQ(s.numbers[k], 0xFF) << k;
            EXPECT_EQ(s.codes[k], 0xFF) << k;
        }
}

TEST_F(MptTest, GroupListReaderAndWriter)
{
    auto record = [](std::uint16_t count, std::uint16_t number, std::size_t size = 1064) {
        Bytes r = Filled(1064);
        PutText(r, 0, u"Dispatch");
        Put16(r, 16, 0);
        Put16(r, 32, 5);
        Put16(r, 1056, count);
        Put16(r, 1058, number);
        r.resize(size);
        return r;
    };
    const bool ok = RunOn(&CMachineData::ReadMptGroupLists, [&](ImageBuilder& b) {
        const std::uint32_t lists1 = b.Group(b.Group(b.Root(), 21, 30), 17, 32);
        // Number 5 puts this first record into row 4, and its count of 600 is cut to 512, the size
        // of the member table. The next two records have numbers 40 and 0, outside 1 to 32, and
        // are skipped.
        b.Data(lists1, 1, record(600, 5));
        b.Data(lists1, 2, record(1, 40));
        b.Data(lists1, 3, record(1, 0));
        for (std::uint16_t id = 4; id <= 32; ++id)
            b.Data(lists1, id, Filled(1064));
        // System 2: nothing but free records; system 3: a short record.
        const std::uint32_t lists2 = b.Group(b.Group(b.Root(), 25, 30), 17, 32);
        // A file whose records are all free leaves the system without a list, so the reader falls
        // back to the default list, just as it does for a short or missing record.
        for (std::uint16_t id = 1; id <= 32; ++id)
            b.Data(lists2, id, Filled(1064));
        b.Data(b.Group(b.Group(b.Root(), 26, 30), 17, 32), 1, record(1, 1, 1063));
    });
    EXPECT_TRUE(ok);
    const PDT_GROUP_LIST_DATA* lists = m_config->m_MptSlots[0].group_lists;
    EXPECT_EQ(lists[0].in_use, 0xFF);
    EXPECT_EQ(lists[4].in_use, 0);
    EXPECT_EQ(FieldText(lists[4].name), u"Dispatch");
    EXPECT_EQ(lists[4].members[0], 5);
    EXPECT_EQ(lists[4].member_count, 512);
    EXPECT_EQ(lists[4].list_number, 5);
    EXPECT_EQ(lists[4].member_list_flag, 0xFF);
    for (int slot = 1; slot < kSlots; ++slot) {
        SCOPED_TRACE(slot);
        const PDT_GROUP_LIST_DATA& list = m_config->m_MptSlots[slot].group_lists[0];
        EXPECT_EQ(list.in_use, 0);
        EXPECT_EQ(FieldText(list.name), u"List 1");
        EXPECT_EQ(list.members[0], 1);
        EXPECT_EQ(list.member_count, 1);
    }

    // A list in use with a number the reader would skip keeps its place.
    m_config->m_MptWork.group_lists[3] = m_config->m_MptWork.group_lists[0];
    m_config->m_MptWork.group_lists[3].list_number = 0;
    CTreeFile image = WrittenSystems();
    const auto records = ChildData(image, "/21/17");
    ASSERT_EQ(records.size(), 32u);
    // The list is in row 3, so the writer replaces its number 0 by 4. Written as 0, it would be
    // skipped on the next load.
    EXPECT_EQ(GetU16(records[3], 1058), 4);
    EXPECT_EQ(records[2], Filled(1064));
}

// ---------------------------------------------------------------------------
// The fixed blocks

// Every reader of a fixed block with a short node for system 2: either that
// system takes the defaults and the others are read, or the reader stops and
// leaves systems 2 to 6 as they were. A missing node always gives the
// defaults.
TEST_F(MptTest, FixedBlockReadersOnMissingAndShortNodes)
{
    struct Case
    {
        const char* name;
        int child;
        std::size_t offset, size;
        bool (CMachineData::*reader)();
        bool stopsOnShort;
    };
// Expands to two initialisers, the offset and the size of a member, which fill those two fields of
// a case. This lets one loop handle blocks of different types as plain bytes.
#define BLOCK(member) offsetof(MPT_SYSTEM_DATA, member), sizeof(MPT_SYSTEM_DATA::member)
    const Case cases[] = {
        {"control channels", 2, BLOCK(control_channels), &CMachineData::ReadMptControlChannels, true},
        {"timers", 4, BLOCK(timers), &CMachineData::ReadMptTimers, false},
        {"counters", 5, BLOCK(counters), &CMachineData::ReadMptCounters, false},
        {"parameters", 8, BLOCK(parameters), &CMachineData::ReadMptParameters, false},
        {"numbering", 13, BLOCK(numbering), &CMachineData::ReadMptNumbering, false},
        {"options", 16, BLOCK(options), &CMachineData::ReadMptOptions, true},
        {"group order", 18, BLOCK(group_order), &CMachineData::ReadMptGroupOrder, true},
        {"keys", 19, BLOCK(keys), &CMachineData::ReadMptKeys, true},
        {"flexible hunt channels", 21, BLOCK(flexible_hunt), &CMachineData::ReadMptFlexChannels, true},
    };
#undef BLOCK
    const MPT_SYSTEM_DATA defaults = m_config->m_MptWork;
    auto block = [](const MPT_SYSTEM_DATA& s, const Case& c) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&s) + c.offset;
        return Bytes(p, p + c.size);
    };
    for (const Case& c : cases) {
        for (const bool missing : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (missing ? ", missing" : ", short"));
            // 0x99 in the first byte marks the earlier content of each slot. Afterwards that byte
            // tells what the reader did: 0x99 means untouched, 0x40 plus the slot means read from
            // the file, and the default value means reset.
            for (MPT_SYSTEM_DATA& slot : m_config->m_MptSlots)
                reinterpret_cast<std::uint8_t*>(&slot)[c.offset] = 0x99;
            Bytes onFile = block(defaults, c);
            const bool ok = RunOn(c.reader, [&](ImageBuilder& b) {
                for (int slot = 0; slot < kSlots; ++slot) {
                    const std::uint32_t system = b.Group(b.Root(), kSystemIds[slot], 30);
                    onFile[0] = static_cast<std::uint8_t>(0x40 + slot);
                    if (slot != 1)
                        b.Data(system, static_cast<std::uint16_t>(c.child), onFile);
                    else if (!missing)
                        b.Data(system, static_cast<std::uint16_t>(c.child), Bytes(onFile.begin(), onFile.end() - 1));
                }
            });
            // Only a short node can stop a reader. System 1 comes before it and must be read in
            // either case.
            const bool stops = c.stopsOnShort && !missing;
            EXPECT_EQ(ok, !stops);
            EXPECT_EQ(block(m_config->m_MptSlots[0], c)[0], 0x40);
            if (stops) {
                for (int slot = 1; slot < kSlots; ++slot)
                    EXPECT_EQ(block(m_config->m_MptSlots[slot], c)[0], 0x99) << slot;
                continue;
            }
            EXPECT_EQ(block(m_config->m_MptSlots[1], c), block(defaults, c));
            for (int slot = 2; slot < kSlots; ++slot)
                EXPECT_EQ(block(m_config->m_MptSlots[slot], c)[0], 0x40 + slot) << slot;
        }
    }
}

TEST_F(MptTest, ParameterAndOptionRepairs)
{
    struct Case
    {
        const char* what;
        int child;
        std::size_t at;
        std::uint32_t stored;
        int width;
        std::uint32_t loaded;
    };
    // The cases sit on both sides of each limit: level 130 is kept and 131 becomes 40; 360 is kept
    // and 361 becomes 300. For the channel type, 7 is kept while 3 and 9 become 4. 0x8000 is
    // negative as a signed 16-bit number and becomes 0x7FFF.
    const Case cases[] = {
        {"identity below 0", 8, 24, 0x8000, 2, 0x7FFF},
        {"identity 0x7FFF", 8, 24, 0x7FFF, 2, 0x7FFF},
        {"level 131", 8, 27, 131, 1, 40},
        {"level 130", 8, 27, 130, 1, 130},
        {"value 400", 8, 28, 400, 4, 300},
        {"value 361", 8, 28, 361, 4, 300},
        {"value 360", 8, 28, 360, 4, 360},
        {"choice 2", 8, 9, 2, 1, 1},
        {"choice 0", 8, 9, 0, 1, 0},
        {"channel type 9", 16, 2, 9, 1, 4},
        {"channel type 3", 16, 2, 3, 1, 4},
        {"channel type 7", 16, 2, 7, 1, 7},
        {"flexible 2", 16, 3, 2, 1, 0},
        {"flexible 1", 16, 3, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes data = c.child == 8 ? BytesOf(m_config->m_MptWork.parameters) : BytesOf(m_config->m_MptWork.options);
        // Overwrites width bytes of an otherwise default block, low byte first, so a wrong result
        // can only come from this one field.
        for (int i = 0; i < c.width; ++i)
            data[c.at + i] = static_cast<std::uint8_t>(c.stored >> (8 * i));
        RunOn(c.child == 8 ? &CMachineData::ReadMptParameters : &CMachineData::ReadMptOptions,
              [&](ImageBuilder& b) { b.Data(b.Group(b.Root(), 21, 30), static_cast<std::uint16_t>(c.child), data); });
        const Bytes slot = c.child == 8 ? BytesOf(m_config->m_MptSlots[0].parameters)
                                        : BytesOf(m_config->m_MptSlots[0].options);
        std::uint32_t value = 0;
        for (int i = 0; i < c.width; ++i)
            value |= std::uint32_t{slot[c.at + i]} << (8 * i);
        EXPECT_EQ(value, c.loaded);
    }
}

TEST_F(MptTest, WritersRepairTheSlotNotTheWorkingSet)
{
    // The bad values go into the working set. The writer copies it into slot 0 and repairs the
    // copy, so the file and the slot get valid values while the working set keeps what was
    // entered.
    MPT_SYSTEM_DATA& work = m_config->m_MptWork;
    work.key_block.tk_short = 0;
    work.key_block.tk_long = 0;
    work.parameters.signal_level = 131;
    work.parameters.hunt_value = 400;
    work.parameters.system_code = 0x9000;
    work.parameters.tier3_choice = 5;

    CTreeFile image = WrittenSystems();
    const Bytes keys = Data(image, "/21/19");
    EXPECT_EQ(keys[1], 3);
    EXPECT_EQ(keys[2], 4);
    EXPECT_EQ(m_config->m_MptSlots[0].key_block.tk_short, 3);
    EXPECT_EQ(m_config->m_MptSlots[0].key_block.tk_long, 4);
    EXPECT_EQ(work.key_block.tk_short, 0);
    EXPECT_EQ(work.key_block.tk_long, 0);

    const Bytes parameters = Data(image, "/21/8");
    EXPECT_EQ(parameters[27], 40);
    // The low byte of 300: 300 is 0x012C, so 44 is followed by 1.
    EXPECT_EQ(parameters[28], 44);  // 300
    EXPECT_EQ(parameters[29], 1);
    EXPECT_EQ(GetU16(parameters, 24), 0x7FFF);
    EXPECT_EQ(parameters[9], 5);  // not checked when writing
    EXPECT_EQ(work.parameters.signal_level, 131);
}

TEST_F(MptTest, NumberingBlockOfOlderFilesAndItsBounds)
{
    struct Case
    {
        int version;
        std::uint8_t stored5;
        std::uint8_t storedDigit;
        std::uint8_t storedFleet;
        std::uint8_t selector;
        std::uint8_t digits[3];
        std::uint8_t fleet;
    };
    // Up to version 226 byte 5 is one combined choice: 1 selects scheme 1, while 2, 3 and 4 select
    // scheme 0 with preset digits such as 4, 6, 10, and anything else gives the defaults. From 227
    // on it is the selector itself, so 3 stays 3. Digits above 10 become 10, and a fleet size of 7
    // becomes 1.
    const Case cases[] = {
        {226, 1, 10, 1, 1, {10, 10, 10}, 1}, {226, 2, 10, 1, 0, {4, 6, 10}, 1},
        {226, 3, 10, 1, 0, {4, 10, 10}, 1},  {226, 4, 10, 1, 0, {3, 8, 10}, 1},
        {226, 0, 10, 1, 0, {10, 10, 10}, 1}, {226, 9, 10, 1, 0, {10, 10, 10}, 1},
        {227, 3, 5, 0, 3, {5, 5, 5}, 0},     {253, 1, 2, 1, 1, {2, 2, 2}, 1},
        {253, 0, 11, 1, 0, {10, 10, 10}, 1}, {253, 0, 0xFF, 7, 0, {10, 10, 10}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", byte 5 " << int{c.stored5});
        // The reader is called without a full load, so the version it looks at has to be set by
        // hand.
        g_nFileFormatVersion = c.version;
        Bytes data = BytesOf(m_config->m_MptWork.numbering);
        data[4] = c.storedFleet;
        data[5] = c.stored5;
        data[16] = data[17] = data[18] = c.storedDigit;
        RunOn(&CMachineData::ReadMptNumbering,
              [&](ImageBuilder& b) { b.Data(b.Group(b.Root(), 21, 30), 13, data); });
        const MPT_NUMBERING_DATA& n = m_config->m_MptSlots[0].numbering;
        EXPECT_EQ(n.scheme_selector, c.selector);
        EXPECT_EQ(Bytes(n.dial_digits, n.dial_digits + 3), Bytes(c.digits, c.digits + 3));
        EXPECT_EQ(n.fleet_size, c.fleet);
        EXPECT_EQ(n.own_id, 2008170u);
    }
}

TEST_F(MptTest, SchemeNodeCarriesTheSelectedScheme)
{
    // System 1 uses the MPT 1343 scheme, system 2 the dial scheme.
    m_config->m_MptNetworks.enabled[1] = 1;
    m_config->m_MptWork.numbering.scheme_selector = 1;
    m_config->m_MptWork.scheme_1343[5] = m_config->m_MptWork.scheme_1343[0];
    // System 1 has the MPT 1343 scheme selected, so this dial scheme edit is not written. Reading
    // the file back gives 1 here again, from the default table.
    m_config->m_MptWork.dial_scheme[0].individual_first = 2;
    m_config->m_MptSlots[1].dial_scheme[0].individual_first = 2;
    CTreeFile image = WrittenSystems();
    EXPECT_EQ(Data(image, "/21/15"), Bytes(reinterpret_cast<const std::uint8_t*>(m_config->m_MptWork.scheme_1343),
                                           reinterpret_cast<const std::uint8_t*>(m_config->m_MptWork.scheme_1343) + 4800));
    EXPECT_EQ(GetU16(Data(image, "/25/15"), 2), 2);

    const Bytes scheme1343 = Data(image, "/21/15");
    Bytes dial = Data(image, "/25/15");
    // Byte 2 is the low byte of the first row's individual_first. The value 3 differs from the
    // default 1 and from the 2 still in the slots, so it can only come from the file.
    dial[2] = 3;
    // Systems 1 to 3 keep their numbering block; system 3 has two-digit
    // member numbers and a dial scheme while its selector says MPT 1343.
    m_config->m_MptSlots[0].numbering.scheme_selector = 1;
    m_config->m_MptSlots[2].numbering.scheme_selector = 1;
    m_config->m_MptSlots[2].numbering.fleet_size = 0;
    g_byMptFleetSizeFlag = 1;
    const bool ok = RunOn(&CMachineData::ReadMptScheme, [&](ImageBuilder& b) {
        b.Data(b.Group(b.Root(), 21, 30), 15, scheme1343);
        b.Data(b.Group(b.Root(), 25, 30), 15, dial);
        b.Data(b.Group(b.Root(), 26, 30), 15, dial);
        b.Data(b.Group(b.Root(), 27, 30), 15, Bytes(dial.begin(), dial.end() - 1));
    });
    EXPECT_TRUE(ok);
    // System 3 needs the two-digit defaults, which depend on this global. Whatever the reader does
    // on the way, the flag must have its earlier value when it returns.
    EXPECT_EQ(g_byMptFleetSizeFlag, 1);
    const MPT_SYSTEM_DATA* s = m_config->m_MptSlots;
    EXPECT_EQ(s[0].scheme_1343[5].first_identity, 2001);
    EXPECT_EQ(s[0].dial_scheme[0].individual_first, 1);  // the default table
    EXPECT_EQ(s[1].dial_scheme[0].individual_first, 3);
    EXPECT_EQ(s[1].scheme_1343[0].count, 700);
    // The data went into the dial scheme although the selector names the other one: the content of
    // the node, not the selector, decides which table is filled. The other table gets its
    // defaults.
    EXPECT_EQ(s[2].dial_scheme[0].individual_first, 3);
    EXPECT_EQ(s[2].scheme_1343[0].count, 70);  // two-digit defaults for this system
    EXPECT_EQ(s[2].scheme_1343[1].first_identity, 2351);
    for (int slot = 3; slot < kSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(s[slot].dial_scheme[0].individual_first, 1);
        EXPECT_EQ(s[slot].scheme_1343[0].count, 700);
        EXPECT_EQ(s[slot].scheme_1343[5].entry_number, 0xFFFF);
    }
}

// ---------------------------------------------------------------------------
// The default authentication key setting

TEST_F(MptTest, DefaultAuthenticationKeyComesFromTheSettings)
{
    TempDir dir;
    const std::u16string savedAppDir = g_AppDir;
    g_AppDir = dir.Wide();
    const Bytes builtIn = {0x5E, 0x1C, 0x9A, 0x07, 0xD3, 0xF2, 0xB8, 0x64,
                           0x6C, 0x0E, 0x2A, 0x9F, 0x71, 0xB5, 0xD3, 0x8E};
    // Entry i is 0x11 * i, so the 16 bytes run 00, 11, 22 up to FF. This is the value of the two
    // full-length settings below, one with lower-case and one with upper-case digits.
    Bytes own(16);
    for (std::size_t i = 0; i < own.size(); ++i)
        own[i] = static_cast<std::uint8_t>(0x11 * i);
    struct Case
    {
        const char* file;  // null: no system.ini
        const Bytes* key;
    };
    // A setting counts only if it has exactly 32 hexadecimal digits in either case. With 30 or 34
    // digits, with an X among them, when empty, or when the section or the file is missing, the
    // built-in value is used as a whole; no part of the setting is mixed in.
    const Case cases[] = {
        {nullptr, &builtIn},
        {"[language]\r\nlanguage=english\r\n", &builtIn},
        {"[trunking]\r\nauth_key=00112233445566778899aabbccddeeff\r\n", &own},
        {"[trunking]\r\nauth_key=00112233445566778899AABBCCDDEEFF\r\n", &own},
        {"[trunking]\r\nauth_key=00112233445566778899AABBCCDDEE\r\n", &builtIn},
        {"[trunking]\r\nauth_key=00112233445566778899AABBCCDDEEFF00\r\n", &builtIn},
        {"[trunking]\r\nauth_key=0011223344556677889XAABBCCDDEEFF\r\n", &builtIn},
        {"[trunking]\r\nauth_key=\r\n", &builtIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        // Removes the file of the previous case, so the case without a file really has none.
        // Removing a file that does not exist is not an error.
        std::filesystem::remove(dir / "system.ini");
        if (c.file != nullptr)
            std::ofstream(dir / "system.ini", std::ios::binary) << c.file;
        std::uint8_t key[CMachineData::kAuthenticationKeySize];
        // A filling of 0xAA makes any byte that the call does not write stand out in the
        // comparison.
        std::memset(key, 0xAA, sizeof key);
        CMachineData::DefaultAuthenticationKey(key);
        EXPECT_EQ(Bytes(key, key + sizeof key), *c.key);
    }
    g_AppDir = savedAppDir;
}

} // namespace
