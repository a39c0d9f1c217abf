// Whole-configuration round trips and the node map of a saved file, for
// every model group (portable QV005 and QV465, mobile QL625 and QL665,
// QV435, ZN395Q, QV445, QV065), both signalling regions, the trunking
// sub-types 18, 20, 50 and 52 of the trunking-capable models, and QV435 with
// a trunking sub-type.
//
// Round trip: a configuration is saved (image A), loaded and saved again
// (B), loaded and saved once more (C). B and C must be byte-identical. A may
// differ from B only where a loader repairs what it reads; every such repair
// is named in a table below (node, byte range, reason), and a difference no
// entry explains fails the test with the node path and offset.
//
// Two configurations go round: the defaults of the model, and the defaults
// filled to capacity (every channel, contact, status message, zone, scan
// list, roam list and RX group list; for the trunking sub-types also every
// PDT contact and group list and six MPT1327 systems with full tables), so
// that every loader has to read what the writer stored.
//
// Node map: the saved file holds exactly the nodes the layout gives the
// model, region and sub-type, in the layout's order, each with its data
// length and declared child count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "model/TreeFile.h"
#include "support/ConfigFill.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"

namespace {

// ---------------------------------------------------------------------------
// The configurations under test

struct ConfigCase
{
    std::u16string_view model;
    std::uint8_t subType;

    int Region() const { return (subType & 0x0F) == 2 ? 2 : 4; }
    bool Is(std::u16string_view name) const { return model == name; }
    bool Trunking() const { return subType > 15; }
    bool TierIII() const { return subType == 50 || subType == 52; }
};

std::string Narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

std::string CaseName(const ConfigCase& c)
{
    std::string name = Narrow(c.model) + "_" + std::to_string(c.subType);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

void PrintTo(const ConfigCase& c, std::ostream* out)
{
    *out << CaseName(c);
}

std::vector<ConfigCase> AllCases()
{
    const std::u16string_view models[] = {u"QV005", u"QV465", u"QL625", u"QL665",
                                          u"QV435", u"ZN395Q", u"QV445", u"QV065"};
    std::vector<ConfigCase> cases;
    for (std::u16string_view model : models) {
        // The model code's low nibble is the signalling region.
        cases.push_back({model, 2});
        cases.push_back({model, 4});
        if (IsTrunkingModel(model))
            for (std::uint8_t subType : {18, 20, 50, 52})
                cases.push_back({model, subType});
    }
    // A model that cannot be a trunking radio, given a trunking sub-type: no
    // PDT or MPT1327 node, though the PDT contact index (/23/12) follows the
    // sub-type alone.
    cases.push_back({u"QV435", 18});
    return cases;
}

// ---------------------------------------------------------------------------
using namespace config_fill;

// ---------------------------------------------------------------------------
// Tree images node by node

struct NodeView
{
    std::string path;
    std::uint32_t offset = 0;   // of the header in the image
    TREE_NODE_HEADER_DATA header{};
    std::vector<std::uint8_t> data;
    std::vector<std::uint32_t> children;   // handles, chain order
};

std::string ChildPath(const std::string& parent, std::uint16_t id)
{
    return (parent == "/" ? std::string() : parent) + "/" + std::to_string(id);
}

NodeView ViewNode(CTreeFile& image, std::uint32_t handle, const std::string& path)
{
    NodeView view;
    view.path = path;
    view.offset = handle == kTreeRootHandle ? 0 : handle;
    view.header = TreeNodeHeaderFromBytes(image.Bytes().data() + view.offset);
    const auto begin = image.Bytes().begin() + view.offset + kTreeNodeHeaderSize;
    view.data.assign(begin, begin + view.header.length);
    for (std::uint32_t c = TreeFileFirstChild(&image, handle, kTreeStateAny); c != 0;
         c = TreeFileNextSibling(&image, c, kTreeStateAny))
        view.children.push_back(c);
    return view;
}

// Every node path in walk order (a node, then its children in chain order).
void CollectPaths(CTreeFile& image, std::uint32_t handle, const std::string& path,
                  std::vector<std::pair<std::string, TREE_NODE_HEADER_DATA>>& out)
{
    const NodeView view = ViewNode(image, handle, path);
    out.emplace_back(path, view.header);
    for (std::uint32_t c : view.children)
        CollectPaths(image, c, ChildPath(path, TreeNodeHeaderFromBytes(image.Bytes().data() + c).id), out);
}

std::vector<std::pair<std::string, TREE_NODE_HEADER_DATA>> AllPaths(CTreeFile& image)
{
    std::vector<std::pair<std::string, TREE_NODE_HEADER_DATA>> out;
    if (!image.Empty())
        CollectPaths(image, kTreeRootHandle, "/", out);
    return out;
}

// One difference between two images.
struct NODE_DIFF_DATA
{
    std::string path;
    std::uint32_t node = 0;     // file offset of the node's header in the first image
    std::string what;           // "data", "checksum", "flags", "length", "declared", "children", "id"
    std::size_t offset = 0;     // data offset, or child position
    unsigned before = 0;        // value in the first image
    unsigned after = 0;         // value in the second image
};

std::string Describe(const NODE_DIFF_DATA& d)
{
    std::ostringstream out;
    out << d.path << " (node at file offset " << d.node << ") " << d.what;
    if (d.what == "data")
        out << " offset " << d.offset << ": 0x" << std::hex << d.before << " -> 0x" << d.after;
    else
        out << " (position " << d.offset << "): " << d.before << " -> " << d.after;
    return out.str();
}

// Walks both trees side by side. A node checksum follows its data, so it is
// compared on its own only where the data are the same.
void DiffNodes(CTreeFile& a, std::uint32_t ha, CTreeFile& b, std::uint32_t hb, const std::string& path,
               std::vector<NODE_DIFF_DATA>& out)
{
    const NodeView x = ViewNode(a, ha, path);
    const NodeView y = ViewNode(b, hb, path);
    auto add = [&](const char* what, std::size_t offset, unsigned before, unsigned after) {
        out.push_back({path, x.offset, what, offset, before, after});
    };
    if (x.header.flags != y.header.flags)
        add("flags", 0, x.header.flags, y.header.flags);
    if (x.header.childCount != y.header.childCount)
        add("declared", 0, x.header.childCount, y.header.childCount);
    if (x.header.length != y.header.length)
        add("length", 0, x.header.length, y.header.length);
    for (std::size_t k = 0; k < std::min(x.data.size(), y.data.size()); ++k)
        if (x.data[k] != y.data[k])
            add("data", k, x.data[k], y.data[k]);
    if (x.data == y.data && x.header.checksum != y.header.checksum)
        add("checksum", 0, x.header.checksum, y.header.checksum);
    if (x.children.size() != y.children.size())
        add("children", 0, static_cast<unsigned>(x.children.size()), static_cast<unsigned>(y.children.size()));
    for (std::size_t k = 0; k < std::min(x.children.size(), y.children.size()); ++k) {
        const std::uint16_t ida = TreeNodeHeaderFromBytes(a.Bytes().data() + x.children[k]).id;
        const std::uint16_t idb = TreeNodeHeaderFromBytes(b.Bytes().data() + y.children[k]).id;
        if (ida != idb) {
            add("id", k, ida, idb);
            return;
        }
        DiffNodes(a, x.children[k], b, y.children[k], ChildPath(path, ida), out);
    }
}

std::vector<NODE_DIFF_DATA> DiffImages(CTreeFile& a, CTreeFile& b)
{
    std::vector<NODE_DIFF_DATA> out;
    if (a.Empty() || b.Empty()) {
        if (a.Empty() != b.Empty())
            out.push_back({"/", 0, "children", 0, a.Empty() ? 0u : 1u, b.Empty() ? 0u : 1u});
        return out;
    }
    DiffNodes(a, kTreeRootHandle, b, kTreeRootHandle, "/", out);
    return out;
}

// ---------------------------------------------------------------------------
// Load repairs that make a saved image differ from the image saved after
// loading it. A path component "*" stands for any id.

struct LOAD_REPAIR_DATA
{
    const char* path;
    std::size_t first;          // data byte range [first, last] ...
    std::size_t last;
    std::uint8_t bits;          // ... and the bits of those bytes it may change
    bool (*applies)(const ConfigCase&);
    bool required;              // must show wherever it applies
    const char* reason;
};

bool PathMatches(std::string_view pattern, std::string_view path)
{
    while (!pattern.empty() && !path.empty()) {
        const std::size_t pe = pattern.find('/', 1);
        const std::size_t qe = path.find('/', 1);
        const std::string_view pc = pattern.substr(0, pe);
        const std::string_view qc = path.substr(0, qe);
        if (pc != "/*" && pc != qc)
            return false;
        pattern = pe == std::string_view::npos ? std::string_view() : pattern.substr(pe);
        path = qe == std::string_view::npos ? std::string_view() : path.substr(qe);
    }
    return pattern.empty() && path.empty();
}

bool Always(const ConfigCase&) { return true; }
bool PdtDmrSubType(const ConfigCase& c) { return c.subType == 18 || c.subType == 20; }

// Repairs that show in the defaults round trip.
//
// The test channels (/15/1: sixteen 72-byte channel records, the digital
// test channels 1 to 8 first) are decoded with the checks of the channel
// records: a digital record's byte D7 (offset 53) above 2 becomes 1, and for
// the PDT sub-types 18 and 20 flags D5 and D6 (bits 6 and 7 of byte 52)
// become 0. The test channel defaults leave all three unset (0xFF on file),
// so the first load sets them in the eight digital test channels.
#define TEST_CHANNEL_REPAIRS(k)                                                                          \
    {"/15/1", 72 * ((k) - 1) + 53, 72 * ((k) - 1) + 53, 0xFE, Always, true,                            \
     "digital test channel " #k ": byte D7 0xFF becomes 1"},                                            \
    {"/15/1", 72 * ((k) - 1) + 52, 72 * ((k) - 1) + 52, 0xC0, PdtDmrSubType, true,                     \
     "digital test channel " #k ", sub-types 18 and 20: flags D5 and D6 become 0"}
const LOAD_REPAIR_DATA kDefaultRepairs[] = {
    TEST_CHANNEL_REPAIRS(1), TEST_CHANNEL_REPAIRS(2), TEST_CHANNEL_REPAIRS(3), TEST_CHANNEL_REPAIRS(4),
    TEST_CHANNEL_REPAIRS(5), TEST_CHANNEL_REPAIRS(6), TEST_CHANNEL_REPAIRS(7), TEST_CHANNEL_REPAIRS(8),
};
#undef TEST_CHANNEL_REPAIRS

// Repairs of the filled round trip, beside those of the defaults. The filled
// configuration turns encryption on in every digital channel (bit 0 of byte
// 60 of a digital channel record) while the encryption keys stay off by
// default (first byte of the key table 0): every load clears the encryption
// flag of every digital channel.
const LOAD_REPAIR_DATA kFilledRepairs[] = {
    {"/12/1/*", 60, 60, 0x01, Always, true,
     "with encryption off, the channel loader clears the encryption flag of digital channels"},
};

struct REPAIR_TABLE_DATA
{
    const LOAD_REPAIR_DATA* rows;
    std::size_t count;
};

// Sorts the differences of A and B into those a repair explains (counted per
// repair) and the rest.
struct REPAIR_MATCH_DATA
{
    std::vector<NODE_DIFF_DATA> unexplained;
    std::vector<std::pair<const LOAD_REPAIR_DATA*, std::size_t>> seen;  // repair, differences
};

REPAIR_MATCH_DATA MatchRepairs(const std::vector<NODE_DIFF_DATA>& diffs, const ConfigCase& c,
                               std::initializer_list<REPAIR_TABLE_DATA> tables)
{
    REPAIR_MATCH_DATA result;
    for (const REPAIR_TABLE_DATA& table : tables)
        for (std::size_t i = 0; i < table.count; ++i)
            if (table.rows[i].applies(c))
                result.seen.emplace_back(&table.rows[i], 0);
    for (const NODE_DIFF_DATA& d : diffs) {
        bool explained = false;
        if (d.what == "data") {
            for (auto& [repair, count] : result.seen) {
                if (PathMatches(repair->path, d.path) && d.offset >= repair->first && d.offset <= repair->last
                    && ((d.before ^ d.after) & ~unsigned{repair->bits}) == 0) {
                    ++count;
                    explained = true;
                    break;
                }
            }
        }
        if (!explained)
            result.unexplained.push_back(d);
    }
    return result;
}

std::string Report(const std::vector<NODE_DIFF_DATA>& diffs, std::size_t shown = 12)
{
    std::ostringstream out;
    out << diffs.size() << " difference(s); first:";
    for (std::size_t i = 0; i < diffs.size() && i < shown; ++i)
        out << "\n  " << Describe(diffs[i]);
    return out.str();
}

// Saves config (A), loads A into a fresh object and saves it (B), loads B and
// saves it (C).
struct ROUND_TRIP_DATA
{
    CTreeFile a, b, c;
};

void RoundTrip(CMachineData& config, ROUND_TRIP_DATA& out)
{
    ASSERT_TRUE(config.SaveImage(out.a));
    auto first = std::make_unique<CMachineData>();
    CTreeFile readA(out.a.Bytes());
    ASSERT_TRUE(first->LoadImage(readA)) << "the saved image A does not load";
    ASSERT_TRUE(first->SaveImage(out.b));
    auto second = std::make_unique<CMachineData>();
    CTreeFile readB(out.b.Bytes());
    ASSERT_TRUE(second->LoadImage(readB)) << "the saved image B does not load";
    ASSERT_TRUE(second->SaveImage(out.c));
}

class CompletenessTest : public ::testing::TestWithParam<ConfigCase>
{
protected:
    void SetUp() override
    {
        SelectRadio({std::u16string(GetParam().model), GetParam().subType, GetParam().Region(), 0, 136.0, 174.0,
                     RadioKindForModel(GetParam().model)});
        m_config = std::make_unique<CMachineData>();
        m_config->SetDefaults();
    }

    void TearDown() override
    {
        g_byCurrentMptSystem = m_mptSystem;
        g_byMptFleetSizeFlag = m_mptFleetSize;
        g_byPdtDialModeFlag = m_pdtDialMode;
    }

    // Restores the selection globals and the program folder (no marker
    // files in it, so no regional layout is chosen); the trunking globals
    // that defaults and loads set are restored by TearDown.
    ConfigGlobalsGuard m_guard;
    LanguageFolder m_folder{};
    std::uint8_t m_mptSystem = g_byCurrentMptSystem;
    std::uint8_t m_mptFleetSize = g_byMptFleetSizeFlag;
    std::uint8_t m_pdtDialMode = g_byPdtDialModeFlag;
    std::unique_ptr<CMachineData> m_config;
};

// ---------------------------------------------------------------------------
// Round trips

void CheckRoundTrip(CMachineData& config, const ConfigCase& c, std::initializer_list<REPAIR_TABLE_DATA> repairs)
{
    ROUND_TRIP_DATA trip;
    RoundTrip(config, trip);
    if (::testing::Test::HasFatalFailure())
        return;

    const std::vector<NODE_DIFF_DATA> bc = DiffImages(trip.b, trip.c);
    EXPECT_TRUE(bc.empty()) << "B and C differ: " << Report(bc);
    // Beside the nodes, the bytes as a whole (padding, links).
    const auto& b = trip.b.Bytes();
    const auto& cBytes = trip.c.Bytes();
    const auto mismatch = std::mismatch(b.begin(), b.end(), cBytes.begin(), cBytes.end());
    EXPECT_TRUE(b.size() == cBytes.size() && mismatch.first == b.end())
        << "B (" << b.size() << " bytes) and C (" << cBytes.size() << " bytes) first differ at byte "
        << (mismatch.first - b.begin());

    const REPAIR_MATCH_DATA match = MatchRepairs(DiffImages(trip.a, trip.b), c, repairs);
    EXPECT_TRUE(match.unexplained.empty())
        << "A and B differ where no load repair explains it: " << Report(match.unexplained);
    for (const auto& [repair, count] : match.seen)
        if (repair->required)
            EXPECT_GT(count, 0u) << "the load repair did not show: " << repair->path << ": " << repair->reason;
}

TEST_P(CompletenessTest, DefaultsRoundTrip)
{
    CheckRoundTrip(*m_config, GetParam(), {{kDefaultRepairs, std::size(kDefaultRepairs)}});
}

TEST_P(CompletenessTest, FilledRoundTrip)
{
    FillConventional(*m_config, 1.0);
    // Encryption on in every digital channel, keys off (the defaults).
    ASSERT_EQ(m_config->m_EncryptionKeys.encryption_on, 0);
    for (CHANNEL_DATA& ch : m_config->m_Channels)
        if (ch.mode == 0)
            ch.encryption = 1;
    if (GetParam().Trunking())
        FillTrunking(*m_config);
    CheckRoundTrip(*m_config, GetParam(),
                   {{kDefaultRepairs, std::size(kDefaultRepairs)}, {kFilledRepairs, std::size(kFilledRepairs)}});
}

// ---------------------------------------------------------------------------
// The node map of a saved file: which nodes a model, region and sub-type
// get, in which order, with which data length and declared child count.

struct GATE_CONTEXT_DATA
{
    ConfigCase config;
    bool mptEnabled[6];
};

using NodeGate = bool (*)(const GATE_CONTEXT_DATA&);

constexpr int kAnyCount = -1;    // not fixed by the layout
constexpr int kUsedCount = -2;   // declared = the children written

struct MAP_NODE_DATA
{
    std::string path;
    int length;     // data length at creation, or kAnyCount
    int declared;   // declared children, kAnyCount or kUsedCount
    NodeGate gate;
};

bool GAlways(const GATE_CONTEXT_DATA&) { return true; }
bool GRegion2(const GATE_CONTEXT_DATA& g) { return g.config.Region() == 2; }
bool GNotRegion2(const GATE_CONTEXT_DATA& g) { return g.config.Region() != 2; }
bool GMobile(const GATE_CONTEXT_DATA& g) { return IsMobileModel(g.config.model); }
bool GExtraSettings(const GATE_CONTEXT_DATA& g) { return IsExtraSettingsModel(g.config.model); }
bool GQV435(const GATE_CONTEXT_DATA& g) { return g.config.Is(u"QV435"); }
bool GQV445(const GATE_CONTEXT_DATA& g) { return g.config.Is(u"QV445"); }
bool GZN395Q(const GATE_CONTEXT_DATA& g) { return g.config.Is(u"ZN395Q"); }
bool GTwoTone(const GATE_CONTEXT_DATA& g) { return GNotRegion2(g) && !GZN395Q(g); }
bool GReserved28(const GATE_CONTEXT_DATA& g)
{
    for (std::u16string_view m : {u"QV465", u"QV467", u"QV365", u"QV065", u"QL665(E)", u"QL665", u"QV465Id",
                                  u"QV462Id"})
        if (g.config.model == m)
            return true;
    return false;
}
bool GSubTypeAbove15(const GATE_CONTEXT_DATA& g) { return g.config.Trunking(); }
bool GTrunking(const GATE_CONTEXT_DATA& g) { return IsTrunkingModel(g.config.model) && g.config.Trunking(); }
bool GTierIII(const GATE_CONTEXT_DATA& g) { return GTrunking(g) && g.config.TierIII(); }
bool GScheme1343(const GATE_CONTEXT_DATA& g) { return GTrunking(g) && (g.config.Is(u"QV065") || g.config.TierIII()); }
bool GMonitorGroups(const GATE_CONTEXT_DATA& g) { return GTrunking(g) && IsMonitorGroupSaveModel(g.config.model); }
bool GMpt(const GATE_CONTEXT_DATA& g) { return IsMptModel(g.config.model) && g.config.Trunking(); }
template <int System>
bool GMptSystem(const GATE_CONTEXT_DATA& g) { return GMpt(g) && g.mptEnabled[System]; }

std::vector<MAP_NODE_DATA> NodeMap()
{
    std::vector<MAP_NODE_DATA> map = {
        {"/", 4, 35, GAlways},
        {"/1", 256, 0, GAlways},
        {"/2", 0, 7, GAlways},
        {"/2/1", 0, 25, GAlways},
    };
    const std::pair<int, int> items[] = {{1, 40}, {2, 154}, {3, 8}, {4, 52}, {5, 10}, {6, 4}, {7, 12},
                                         {8, 4}, {10, 8}, {11, 2}, {12, 4}, {14, 32}, {15, 8}, {17, 16},
                                         {19, 32}, {20, 256}, {21, 76}};
    for (const auto& [id, length] : items)
        map.push_back({"/2/1/" + std::to_string(id), length, 0, GAlways});
    const std::vector<MAP_NODE_DATA> rest = {
        {"/2/1/22", 660, 0, GExtraSettings},
        {"/2/2", 0, 9, GAlways}, {"/2/2/1", 4, 0, GAlways}, {"/2/2/2", 256, 0, GAlways},
        {"/2/3", 0, 4, GMobile}, {"/2/3/1", 32, 0, GMobile}, {"/2/3/2", 64, 0, GMobile}, {"/2/3/3", 16, 0, GMobile},
        {"/2/4", 0, 2, GAlways}, {"/2/4/1", 36, 0, GAlways}, {"/2/4/2", 36, 0, GAlways}, {"/2/4/3", 60, 0, GAlways},
        {"/2/5", 24, 0, GAlways},
        {"/2/6", 8708, 0, GAlways},
        {"/2/7", 240, 0, GMpt},
        {"/3", 0, 4, GAlways},
        {"/3/1", 32, 0, GAlways},
        {"/3/3", 16, 0, GRegion2},
        {"/3/2", 16, 0, GNotRegion2},
        {"/3/4", 0, kUsedCount, GQV445},
        {"/7", 0, kUsedCount, GAlways},
        {"/8", 0, 30, GAlways},
        {"/8/1", 0, 512, GAlways},
        {"/8/11", 64, 0, GAlways},
        {"/8/5", 0, kUsedCount, GAlways},
        {"/8/6", 0, kAnyCount, GAlways},
        {"/8/13", 16, 0, GAlways},
        {"/8/14", 0, kUsedCount, GAlways},
        {"/8/15", 128, 0, GAlways},
        {"/8/12", 12, 0, GAlways},
        {"/8/2", 0, 32, GAlways}, {"/8/3", 0, 32, GAlways}, {"/8/4", 0, 32, GAlways},
        {"/8/7", 0, 20, GAlways}, {"/8/8", 0, 20, GAlways}, {"/8/9", 0, 20, GAlways},
        {"/8/23", 12, 0, GAlways}, {"/8/27", 12, 0, GAlways},
        {"/8/20", 0, 32, GAlways}, {"/8/24", 0, 32, GAlways}, {"/8/21", 0, 32, GAlways},
        {"/8/25", 0, 32, GAlways}, {"/8/22", 0, 32, GAlways}, {"/8/26", 0, 32, GAlways},
        {"/8/16", 0, 20, GAlways}, {"/8/17", 0, 20, GAlways}, {"/8/18", 0, 20, GAlways},
        {"/8/19", 16, 0, GAlways},
        {"/8/28", 0, 15, GReserved28},
        {"/8/29", 4, 0, GReserved28},
        {"/8/10", 244, 0, GAlways},
        {"/9", 0, 4, GAlways},
        {"/9/1", 0, kUsedCount, GAlways},
        {"/9/2", 0, kUsedCount, GRegion2},
        {"/9/3", 0, kUsedCount, GNotRegion2},
        {"/9/4", 12, 0, GAlways},
        {"/9/5", 0, 32, GZN395Q},
        {"/10", 0, kUsedCount, GAlways},
        {"/13", 0, kUsedCount, GAlways},
        {"/11", 0, 2, GAlways}, {"/11/1", 0, kUsedCount, GAlways}, {"/11/2", 32, 0, GAlways},
        {"/12", 0, 2, GAlways}, {"/12/1", 0, kUsedCount, GAlways}, {"/12/2", 128, 0, GAlways},
        {"/12/3", 0, kUsedCount, GQV435},
        {"/15", 0, 2, GAlways}, {"/15/1", 1152, 0, GAlways}, {"/15/2", 64, 0, GAlways},
        {"/16", 128, 0, GAlways},
        {"/22", 0, 6, GAlways}, {"/22/1", 448, 0, GAlways},
        {"/6", 0, 13, GRegion2},
        {"/6/1", 2560, 0, GRegion2}, {"/6/2", 1024, 0, GRegion2}, {"/6/3", 1088, 0, GRegion2},
        {"/6/5", 0, kAnyCount, GRegion2}, {"/6/6", 0, 2, GRegion2}, {"/6/4", 128, 0, GRegion2},
        {"/6/7", 0, kUsedCount, GRegion2}, {"/6/8", 64, 0, GRegion2},
        {"/6/9", 0, kUsedCount, GRegion2}, {"/6/10", 8, 0, GRegion2},
        {"/6/11", 1680, 0, GRegion2}, {"/6/12", 1680, 0, GRegion2}, {"/6/13", 8, 0, GRegion2},
        {"/4", 0, 11, GNotRegion2},
        {"/4/1", 0, kAnyCount, GNotRegion2},
        {"/4/2", 0, kUsedCount, GNotRegion2}, {"/4/3", 64, 0, GNotRegion2},
        {"/4/4", 0, kUsedCount, GNotRegion2}, {"/4/5", 8, 0, GNotRegion2},
        {"/4/6", 0, kUsedCount, GNotRegion2}, {"/4/7", 8, 0, GNotRegion2},
        {"/4/8", 240, 0, GNotRegion2}, {"/4/9", 80, 0, GNotRegion2}, {"/4/10", 160, 0, GNotRegion2},
        {"/4/11", 12, 0, GNotRegion2},
        {"/18", 6144, 0, GNotRegion2},
        {"/5", 0, 4, GTwoTone},
        {"/5/2", 0, kUsedCount, GTwoTone}, {"/5/3", 64, 0, GTwoTone},
        {"/5/1", 0, kAnyCount, GTwoTone}, {"/5/4", 8, kUsedCount, GTwoTone},
        {"/17", 0, 6, GNotRegion2},
        {"/17/1", 0, kAnyCount, GNotRegion2},
        {"/17/2", 0, kUsedCount, GNotRegion2}, {"/17/5", 64, 0, GNotRegion2},
        {"/17/3", 512, 0, GNotRegion2},
        {"/23", 0, 12, GAlways},
        {"/23/1", 1024, 0, GAlways}, {"/23/4", 2048, 0, GAlways}, {"/23/6", 128, 0, GAlways},
        {"/23/5", 1024, 0, GRegion2},
        {"/23/2", 1024, 0, GNotRegion2}, {"/23/3", 1024, 0, GNotRegion2},
        {"/23/12", 2048, 0, GSubTypeAbove15},
        {"/24", 0, 2, GAlways}, {"/24/1", 84, 0, GAlways},
        {"/30", 48, 0, GQV435},
        {"/20", 0, 8, GTrunking},
        {"/20/1", 0, 12, GTrunking},
        {"/20/1/3", 48, 0, GTrunking}, {"/20/1/4", 240, 0, GTrunking}, {"/20/1/10", 720, 0, GTrunking},
        {"/20/1/6", 48, 0, GTrunking},
        {"/20/1/7", 1440, 0, GTrunking},   // no "Pellavor1.txt" in the program folder
        {"/20/1/8", 6080, 0, GTrunking}, {"/20/1/9", 48, 0, GTrunking},
        {"/20/2", 0, 2, GTrunking}, {"/20/2/1", 64, 0, GTrunking},
        {"/20/3", 0, 6, GTrunking},
        {"/20/3/1", 48, 0, GTrunking}, {"/20/3/2", 11216, 0, GTrunking},
        {"/20/3/3", 10400, 0, GTierIII}, {"/20/3/6", 11520, 0, GTierIII},
        {"/20/3/5", 560, 0, GTrunking},
        {"/20/4", 0, 6, GTrunking}, {"/20/4/1", 16, 0, GTrunking}, {"/20/4/2", 2400, 0, GScheme1343},
        {"/20/5", 0, 6, GTrunking},
        {"/20/5/1", 0, 1024, GTrunking}, {"/20/5/4", 128, 0, GTrunking},
        {"/20/5/2", 0, kUsedCount, GTrunking}, {"/20/5/3", 32, 0, GTrunking},
        {"/20/5/5", 8192, 0, GTrunking}, {"/20/5/6", 0, kUsedCount, GMonitorGroups},
        {"/20/6", 0, 2, GTrunking}, {"/20/6/1", 48, 0, GTrunking},
        {"/20/7", 0, 2, GTrunking}, {"/20/7/1", 128, 0, GTrunking},
    };
    map.insert(map.end(), rest.begin(), rest.end());

    // The MPT1327 systems: the system node and its first-pass children, then
    // the children of the second pass; in walk order each system's children
    // follow their system.
    const NodeGate systemGates[6] = {GMptSystem<0>, GMptSystem<1>, GMptSystem<2>,
                                     GMptSystem<3>, GMptSystem<4>, GMptSystem<5>};
    const int systemIds[6] = {21, 25, 26, 27, 28, 29};
    const MAP_NODE_DATA children[] = {
        {"9", 12, 0, nullptr}, {"10", 0, 20, nullptr}, {"11", 0, 20, nullptr}, {"12", 0, 20, nullptr},
        {"3", 68, 512, nullptr}, {"20", 64, 0, nullptr}, {"6", 0, kUsedCount, nullptr}, {"7", 4, 0, nullptr},
        {"15", 4800, 0, nullptr}, {"13", 48, 0, nullptr}, {"8", 32, 0, nullptr}, {"5", 16, 0, nullptr},
        {"4", 16, 0, nullptr}, {"2", 512, 0, nullptr}, {"16", 84, 0, nullptr}, {"18", 32, 0, nullptr},
        {"17", 0, 32, nullptr}, {"19", 48, 0, nullptr}, {"21", 400, 0, nullptr},
    };
    for (int s = 0; s < 6; ++s) {
        const std::string node = "/" + std::to_string(systemIds[s]);
        map.push_back({node, 0, 30, systemGates[s]});
        for (const MAP_NODE_DATA& child : children)
            map.push_back({node + "/" + child.path, child.length, child.declared, systemGates[s]});
    }
    return map;
}

// Checks the saved image against the node map: exactly the map's nodes that
// the gates allow, in the map's order, each with its length and declared
// child count. Nodes the map does not name (list entries) are not looked at.
void CheckNodeMap(CTreeFile& image, const GATE_CONTEXT_DATA& context)
{
    const std::vector<MAP_NODE_DATA> map = NodeMap();
    std::set<std::string> named;
    std::vector<std::string> expected;
    for (const MAP_NODE_DATA& node : map) {
        named.insert(node.path);
        if (node.gate(context))
            expected.push_back(node.path);
    }

    std::vector<std::string> actual;
    std::vector<TREE_NODE_HEADER_DATA> headers;
    for (const auto& [path, header] : AllPaths(image)) {
        if (named.count(path) != 0) {
            actual.push_back(path);
            headers.push_back(header);
        }
    }
    if (actual != expected) {
        std::size_t k = 0;
        while (k < actual.size() && k < expected.size() && actual[k] == expected[k])
            ++k;
        ADD_FAILURE() << "node " << k << " of the map: expected "
                      << (k < expected.size() ? expected[k] : std::string("no further node")) << ", found "
                      << (k < actual.size() ? actual[k] : std::string("no further node"));
        return;
    }

    for (std::size_t k = 0; k < actual.size(); ++k) {
        const MAP_NODE_DATA& node = *std::find_if(map.begin(), map.end(), [&](const MAP_NODE_DATA& n) {
            return n.path == actual[k];
        });
        SCOPED_TRACE(node.path);
        if (node.length != kAnyCount)
            EXPECT_EQ(headers[k].length, static_cast<std::uint32_t>(node.length));
        // Data nodes are written; nodes that hold children are not (the data
        // bytes of the 2-tone decode list and of the MPT1327 contact lists
        // stay unwritten), the root excepted.
        const bool written = node.declared == 0 || node.path == "/";
        EXPECT_EQ(headers[k].flags, written ? kTreeNodeDataValid : 0) << "data-valid flag";
        if (node.declared >= 0) {
            EXPECT_EQ(headers[k].childCount, node.declared);
        } else if (node.declared == kUsedCount) {
            const std::uint32_t handle = TreeFileFindNode(&image, node.path.c_str());
            int written = 0;
            for (std::uint32_t c = TreeFileFirstChild(&image, handle, kTreeStateAny); c != 0;
                 c = TreeFileNextSibling(&image, c, kTreeStateAny))
                ++written;
            EXPECT_EQ(headers[k].childCount, written) << "declared children against children written";
        }
    }
}

TEST_P(CompletenessTest, DefaultsFollowTheNodeMap)
{
    CTreeFile image;
    ASSERT_TRUE(m_config->SaveImage(image));
    // By default only MPT1327 system 1 is enabled.
    CheckNodeMap(image, {GetParam(), {true, false, false, false, false, false}});
}

TEST_P(CompletenessTest, FilledConfigurationFollowsTheNodeMap)
{
    FillConventional(*m_config, 1.0);
    if (GetParam().Trunking())
        FillTrunking(*m_config);
    CTreeFile image;
    ASSERT_TRUE(m_config->SaveImage(image));
    CheckNodeMap(image, {GetParam(), {true, true, true, true, true, true}});
}

INSTANTIATE_TEST_SUITE_P(Completeness, CompletenessTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<ConfigCase>& info) { return CaseName(info.param); });

} // namespace
