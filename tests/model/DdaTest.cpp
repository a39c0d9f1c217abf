// DDA templates (/24): the record and template nodes a save writes from the
// template files, templates whose files have gone, the files a load
// re-creates in the program folder (named after the name inside, never
// outside the folder, and only once the whole load has succeeded), the
// loader's refusals and the round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/TempDir.h"
#include "SettingsSectionsSupport.h"
#include "support/RecordBytes.h"

using namespace settings_sections;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes v low byte first, as the template lengths and heads are held in the record: 65535 becomes
// FF FF 00 00. The vector is not grown, so at + 4 must lie within it.
void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void WriteFile(const fs::path& path, const Bytes& bytes)
{
    // Binary mode keeps the pattern bytes from being changed as line ends, and trunc drops what an
    // existing file held. The stream closes on return, so a save that follows reads the complete
    // file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector, so comparing the result with template
// contents also fails when the file was never created.
Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Template contents: 8 bytes of head, the name as 8 UTF-16 units at 8-23
// (ended by 0x0000 when shorter), then `size - 24` bytes of a pattern.
Bytes TemplateContents(const std::u16string& name, std::size_t size, std::uint8_t seed)
{
    // The buffer has at least 24 bytes whatever size asks for, so the head and name loops stay in
    // range; the resize at the end cuts it back.
    Bytes b(std::max<std::size_t>(size, 24), 0);
    for (std::size_t i = 0; i < 8; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i);
    // For "Beta", units 0-3 hold the letters, unit 4 is the 0x0000 end mark and units 5-7 are
    // 0xFFFF. An eight-unit name such as "Beta5678" fills the field and has no end mark.
    for (std::size_t i = 0; i < 8; ++i)
        Put16(b, 8 + 2 * i, i < name.size() ? name[i] : (i == name.size() ? 0 : 0xFFFF));
    for (std::size_t i = 24; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(seed * 7 + i);
    b.resize(size);
    return b;
}

// Combines the first four bytes low byte first: seed 1 gives bytes 1, 2, 3, 4 and so 0x04030201.
// The contents must have at least four bytes. The top byte is widened to unsigned before the
// shift, as shifting it by 24 in an int could reach the sign bit.
std::uint32_t HeadOf(const Bytes& contents)
{
    return contents[0] | (contents[1] << 8) | (contents[2] << 16)
        | (static_cast<std::uint32_t>(contents[3]) << 24);
}

// The .dda files of a folder, by name.
std::vector<std::string> DdaFiles(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".dda")
            names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before tests
    // compare them with a list. A file named just ".dda" has an empty extension in std::filesystem
    // and is not listed.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a temporary tree with the program folder and the source folder apart, so a file
// found in the program folder must come from a load or from the test itself.
class DdaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SelectRadio({u"QV465", 0x04, 4, 0, 136.0, 174.0, 0});
        fs::create_directories(m_app);
        fs::create_directories(m_source);
        // The load creates its template files under this global folder, so it has to point into
        // the temporary tree before any image is loaded.
        g_AppDir = m_app.u16string();
        m_config = DefaultConfig();
    }
    void TearDown() override { g_AppDir = m_savedAppDir; }

    // Adds a template file in the source folder to the configuration.
    Bytes AddTemplate(const std::string& file, const std::u16string& name, std::size_t size,
                      std::uint8_t seed)
    {
        const Bytes contents = TemplateContents(name, size, seed);
        WriteFile(m_source / file, contents);
        // Path, head and length are parallel arrays sharing one index. Head and length are taken
        // from the bytes just written, so the entry agrees with its file until a test changes one
        // of them. There is no bound check here: the record has room for ten templates.
        DDA_TEMPLATE_DATA& dda = m_config->m_DdaTemplates;
        const int i = dda.template_count++;
        dda.template_path[i] = (m_source / file).u16string();
        dda.template_head[i] = HeadOf(contents);
        dda.template_length[i] = static_cast<std::uint32_t>(contents.size());
        return contents;
    }

    ConfigGlobalsGuard m_guard;
    // Initialised when the fixture is constructed, before SetUp replaces g_AppDir, so TearDown
    // puts back the value from before the test.
    std::u16string m_savedAppDir = g_AppDir;
    TempDir m_root{"dda"};
    // Two levels deep, so a test can look for stray files both beside the program folder and above
    // it. Both paths are built from m_root, which must stay declared before them.
    fs::path m_app = m_root.Path() / "program" / "folder";
    fs::path m_source = m_root.Path() / "source";
    std::unique_ptr<CMachineData> m_config;
};

// The /24/1 record of the given stored templates.
Bytes DdaRecord(std::uint16_t selection, const std::vector<Bytes>& stored)
{
    // 84 bytes are a count and a selection of two bytes each, then ten slots of eight bytes. Slots
    // beyond the stored templates stay 0xFF.
    Bytes r(84, 0xFF);
    Put16(r, 0, static_cast<std::uint16_t>(stored.size()));
    Put16(r, 2, selection);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Slot i starts at 4 + 8 * i with the head, and the length follows four bytes later. The
        // second template therefore has its head at 12 and its length at 16, the offset the damage
        // cases patch.
        Put32(r, 4 + 8 * i, HeadOf(stored[i]));
        Put32(r, 8 + 8 * i, static_cast<std::uint32_t>(stored[i].size()));
    }
    return r;
}

// ---------------------------------------------------------------------------
// Saving

TEST_F(DdaTest, DefaultsWriteAnEmptyRecord)
{
    CTreeFile image = Save(*m_config);
    const TREE_NODE_HEADER_DATA group = NodeHeader(image, "/24");
    EXPECT_EQ(group.length, 0u);
    // The header's count is not the number of ids ChildIds returns: it is 2 here while only node 1
    // is listed, so both are checked.
    EXPECT_EQ(group.childCount, 2);
    EXPECT_EQ(ChildIds(image, "/24"), (std::vector<std::uint16_t>{1}));
    EXPECT_EQ(NodeData(image, "/24/1"), DdaRecord(0, {}));
}

TEST_F(DdaTest, SaveStoresEveryTemplateWholeInItsOrder)
{
    // The sizes cover the ends of the range: 24 bytes is a head and a name with no pattern, and
    // 65535 is the longest template a node takes.
    const Bytes a = AddTemplate("a.dda", u"Alpha", 300, 1);
    const Bytes b = AddTemplate("b.dda", u"Beta1234", 24, 2);
    const Bytes c = AddTemplate("c.dda", u"Gamma", 65535, 3);
    m_config->m_DdaTemplates.template_selected = 2;
    CTreeFile image = Save(*m_config);
    EXPECT_EQ(NodeData(image, "/24/1"), DdaRecord(2, {a, b, c}));
    // Node 1 is the record, so the template at index i is stored in node i + 2.
    EXPECT_EQ(ChildIds(image, "/24"), (std::vector<std::uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(NodeData(image, "/24/2"), a);
    EXPECT_EQ(NodeData(image, "/24/3"), b);
    EXPECT_EQ(NodeData(image, "/24/4"), c);
}

TEST_F(DdaTest, TemplatesWhoseFilesHaveGoneOrChangedAreLeftOut)
{
    struct Case
    {
        const char* what;
        void (*change)(const fs::path& second);
    };
    // Both length cases leave the first four bytes as they were, so the changed size alone must be
    // enough to leave the template out.
    const Case cases[] = {
        {"deleted", [](const fs::path& p) { fs::remove(p); }},
        {"one byte longer", [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << 'x'; }},
        {"shorter", [](const fs::path& p) { fs::resize_file(p, 100); }},
        {"a folder now", [](const fs::path& p) { fs::remove(p); fs::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_config->SetDefaultDdaTemplates();
        // Clears what the case before left behind; after "a folder now", b.dda is a directory and
        // could not be opened for writing.
        fs::remove_all(m_source);
        fs::create_directories(m_source);
        const Bytes a = AddTemplate("a.dda", u"Alpha", 200, 1);
        AddTemplate("b.dda", u"Beta", 150, 2);
        const Bytes c3 = AddTemplate("c.dda", u"Gamma", 90, 3);
        m_config->m_DdaTemplates.template_selected = 3;
        c.change(m_source / "b.dda");

        CTreeFile image = Save(*m_config);
        // Two stored, in their order; the selection 3 is beyond them: 1.
        EXPECT_EQ(NodeData(image, "/24/1"), DdaRecord(1, {a, c3}));
        // The gap closes: the third template moves up to node 3, and no node is kept for the one
        // left out.
        EXPECT_EQ(ChildIds(image, "/24"), (std::vector<std::uint16_t>{1, 2, 3}));
        EXPECT_EQ(NodeData(image, "/24/2"), a);
        EXPECT_EQ(NodeData(image, "/24/3"), c3);
        // The configuration itself still names all three.
        EXPECT_EQ(m_config->m_DdaTemplates.template_count, 3);
        // The save adjusts the selection only in the image, so the 3 chosen in the configuration
        // survives.
        EXPECT_EQ(m_config->m_DdaTemplates.template_selected, 3);
    }
}

TEST_F(DdaTest, SelectionFollowsTheTemplatesStored)
{
    struct Case
    {
        std::uint16_t selection;
        int removed;                 // files deleted from the end
        std::uint16_t stored;        // selection stored
    };
    // A selection within the stored templates is kept, one beyond them becomes 1, and with none
    // stored it is 0. For {2, 2, 1} only a.dda remains, so 2 is out of range and 1 is written. A
    // selection of 0 stays 0 even with three templates stored.
    const Case cases[] = {{2, 0, 2}, {2, 1, 2}, {2, 2, 1}, {1, 3, 0}, {0, 0, 0}, {0xFFFF, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.selection << " with " << c.removed << " removed");
        m_config->SetDefaultDdaTemplates();
        AddTemplate("a.dda", u"A", 40, 1);
        AddTemplate("b.dda", u"B", 40, 2);
        AddTemplate("c.dda", u"C", 40, 3);
        m_config->m_DdaTemplates.template_selected = c.selection;
        // Deleting from the end keeps the numbers of the remaining templates unchanged, so only
        // the count affects the selection.
        const char* files[] = {"c.dda", "b.dda", "a.dda"};
        for (int i = 0; i < c.removed; ++i)
            fs::remove(m_source / files[i]);
        CTreeFile image = Save(*m_config);
        const Bytes record = NodeData(image, "/24/1");
        EXPECT_EQ(record[0], 3 - c.removed);
        EXPECT_EQ(record[2] | (record[3] << 8), c.stored);
    }
}

TEST_F(DdaTest, TemplateTooLongForItsNodeFailsTheSave)
{
    AddTemplate("a.dda", u"Alpha", 40, 1);
    // One byte more than the 65535 that still fits. Unlike a template whose file has gone, this
    // one is not skipped: the whole save fails.
    AddTemplate("big.dda", u"Big", 65536, 2);
    CTreeFile image;
    EXPECT_FALSE(m_config->SaveImage(image));
}

// ---------------------------------------------------------------------------
// Loading

TEST_F(DdaTest, LoadRecreatesTheTemplatesInTheProgramFolder)
{
    const Bytes a = AddTemplate("first.dda", u"Alpha", 500, 4);
    const Bytes b = AddTemplate("second.dda", u"Beta5678", 64, 5);  // eight units, no end mark
    m_config->m_DdaTemplates.template_selected = 2;
    CTreeFile image = Save(*m_config);
    // An older file with the same name must be overwritten with the template's 500 bytes, not kept
    // or avoided by choosing another name.
    WriteFile(m_app / "Alpha.dda", Bytes(10, 0xAB));  // replaced by the load

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack

    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    // The names come from inside the templates, so first.dda and second.dda in the source folder
    // become Alpha.dda and Beta5678.dda.
    EXPECT_EQ(DdaFiles(m_app), (std::vector<std::string>{"Alpha.dda", "Beta5678.dda"}));
    EXPECT_EQ(ReadFile(m_app / "Alpha.dda"), a);
    EXPECT_EQ(ReadFile(m_app / "Beta5678.dda"), b);

    const DDA_TEMPLATE_DATA& dda = loaded.m_DdaTemplates;
    EXPECT_EQ(dda.template_count, 2);
    EXPECT_EQ(dda.template_selected, 2);
    EXPECT_EQ(dda.template_path[0], (m_app / "Alpha.dda").u16string());
    EXPECT_EQ(dda.template_path[1], (m_app / "Beta5678.dda").u16string());
    EXPECT_EQ(dda.template_head[0], HeadOf(a));
    EXPECT_EQ(dda.template_length[1], 64u);
    // Slots past the count are empty after a load.
    EXPECT_TRUE(dda.template_path[2].empty());
    EXPECT_EQ(dda.template_length[2], 0u);
    // Once the files are on disk, the loaded configuration holds no more entries waiting in this
    // list.
    EXPECT_TRUE(loaded.m_LoadedFiles.empty());
}

TEST_F(DdaTest, TemplateNamesCannotLeaveTheProgramFolder)
{
    struct Case
    {
        std::u16string name;       // as held in the template
        std::string file;          // the file the load creates
    };
    // Only the part after the last slash, backslash or colon is used, so "a/b\c" gives "c". Both
    // slashes count on every platform, though a backslash is an ordinary file name character on
    // some. The name ".." leaves nothing before the extension.
    const Case cases[] = {
        {u"..\\..\\ev", "ev.dda"}, {u"../../up", "up.dda"}, {u"C:drive", "drive.dda"},
        {u"a/b\\c", "c.dda"},      {u"..", ".dda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The entry counts below need a program folder that starts empty in each case.
        fs::remove_all(m_app);
        fs::create_directories(m_app);
        m_config->SetDefaultDdaTemplates();
        const Bytes contents = AddTemplate("t.dda", c.name, 40, 6);
        CTreeFile image = Save(*m_config);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_EQ(ReadFile(m_app / c.file), contents);
        EXPECT_EQ(loaded.m_DdaTemplates.template_path[0], (m_app / c.file).u16string());
        // Nothing beside the program folder or above it.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_app), fs::directory_iterator()), 1);
        // The parent holds just the program folder, and the root just "program" and "source"; one
        // more entry would be a file that got out.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_app.parent_path()), fs::directory_iterator()), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(m_root.Path()), fs::directory_iterator()), 2);
    }
}

TEST_F(DdaTest, LoaderRefusesDamagedSections)
{
    AddTemplate("a.dda", u"Alpha", 100, 1);
    AddTemplate("b.dda", u"Beta", 100, 2);
    const CTreeFile good = Save(*m_config);
    struct Case
    {
        const char* what;
        void (*damage)(CTreeFile& image);
    };
    // The bytes patched at offset 16 are the second template's length, 100 in the good image: {0,
    // 0, 1, 0} makes it 65536, while 101 and 99 show that it must match the node exactly. A count
    // of 3 asks for node 4, which does not exist.
    const Case cases[] = {
        {"count above ten", [](CTreeFile& i) { PatchU16(i, "/24/1", 0, 11); }},
        {"template longer than a node", [](CTreeFile& i) { PatchNode(i, "/24/1", 16, {0x00, 0x00, 0x01, 0x00}); }},
        {"length beyond its node", [](CTreeFile& i) { PatchNode(i, "/24/1", 16, {101, 0, 0, 0}); }},
        {"length short of its node", [](CTreeFile& i) { PatchNode(i, "/24/1", 16, {99, 0, 0, 0}); }},
        {"count beyond the nodes", [](CTreeFile& i) { PatchU16(i, "/24/1", 0, 3); }},
        {"template node missing", [](CTreeFile& i) { HideNode(i, "/24/3"); }},
        {"template node not written", [](CTreeFile& i) {
             // A failed assertion in here leaves only the lambda, and the test goes on to load the
             // image.
             ASSERT_EQ(TreeFileClearNode(&i, TreeFileFindNode(&i, "/24/2")), 0);
         }},
        {"record short", [](CTreeFile& i) { ShortenNode(i, "/24/1", 83); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTreeFile image = good;
        c.damage(image);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        EXPECT_FALSE(loaded.LoadImage(image));
        // In several cases the first template is intact, yet even that one must not be written
        // when the load is refused.
        EXPECT_TRUE(DdaFiles(m_app).empty());
    }
}

TEST_F(DdaTest, MissingRecordOrNoTemplatesLoadsAnEmptyList)
{
    AddTemplate("a.dda", u"Alpha", 100, 1);
    // A selection of 1 is stored so that the count 0 variant shows it being reset to 0 when there
    // is no template to select.
    m_config->m_DdaTemplates.template_selected = 1;
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "no /24/1" : "count 0");
        CTreeFile image = Save(*m_config);
        // Either way the template's own node 2 stays in the image, and the load must neither
        // refuse it nor create a file from it.
        if (variant == 0)
            HideNode(image, "/24/1");
        else
            PatchU16(image, "/24/1", 0, 0);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_EQ(loaded.m_DdaTemplates.template_count, 0);
        EXPECT_EQ(loaded.m_DdaTemplates.template_selected, 0);
        EXPECT_TRUE(loaded.m_DdaTemplates.template_path[0].empty());
        EXPECT_TRUE(DdaFiles(m_app).empty());
    }
}

TEST_F(DdaTest, LoadedSelectionStaysWithinTheTemplates)
{
    AddTemplate("a.dda", u"Alpha", 100, 1);
    AddTemplate("b.dda", u"Beta", 100, 2);
    CTreeFile image = Save(*m_config);
    // Offset 2 is the selection. With two templates 7 is out of range and falls back to 1, as it
    // does in a save; the load is not refused.
    PatchU16(image, "/24/1", 2, 7);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(loaded.m_DdaTemplates.template_selected, 1);
}

TEST_F(DdaTest, FilesAreWrittenOnlyOnceTheWholeLoadHasSucceeded)
{
    // A trunking radio: its Tier III timers are read long after the DDA
    // templates.
    SelectRadio({u"QV465", 0x12, 4, 0, 136.0, 174.0, 0});
    // The configuration from SetUp was made for the other radio, so it is built again after the
    // new selection and before the template is added.
    m_config = DefaultConfig();
    AddTemplate("a.dda", u"Alpha", 100, 1);
    const CTreeFile good = Save(*m_config);
    // Makes sure the image has the timers node; without it the damage below would not test a late
    // failure. The lookup takes a non-const pointer, hence the cast.
    ASSERT_NE(TreeFileFindNode(const_cast<CTreeFile*>(&good), "/20/7/1"), 0u);

    CTreeFile damaged = good;
    ShortenNode(damaged, "/20/7/1", 10);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    EXPECT_FALSE(loaded.LoadImage(damaged));
    EXPECT_TRUE(DdaFiles(m_app).empty());
    // The failed load must leave the configuration without the template too, not just the folder
    // without its file.
    EXPECT_TRUE(loaded.m_DdaTemplates.template_path[0].empty());

    CTreeFile intact = good;
    // The same object is used again, which shows that the failed load left nothing in it to
    // disturb the next one.
    ASSERT_TRUE(loaded.LoadImage(intact));
    EXPECT_EQ(DdaFiles(m_app), (std::vector<std::string>{"Alpha.dda"}));
}

TEST_F(DdaTest, TemplateFileThatCannotBeWrittenFailsTheLoadAndKeepsTheConfiguration)
{
    AddTemplate("a.dda", u"Alpha", 100, 1);
    AddTemplate("b.dda", u"Beta", 100, 2);
    CTreeFile image = Save(*m_config);
    // The directory takes the second template's file name, so the image itself is good and the
    // failure comes only when the files are written.
    fs::create_directory(m_app / "Beta.dda");  // a folder where a template goes

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack

    CMachineData& loaded = *loadedOnHeap;
    loaded.SetDefaults();
    // A marker no load would produce: if the loaded data had replaced the configuration, slot 0
    // would hold another path.
    loaded.m_DdaTemplates.template_path[0] = u"/kept.dda";
    EXPECT_FALSE(loaded.LoadImage(image));
    EXPECT_EQ(loaded.m_DdaTemplates.template_path[0], u"/kept.dda");
    EXPECT_EQ(loaded.m_DdaTemplates.template_count, 0);
    EXPECT_TRUE(fs::is_directory(m_app / "Beta.dda"));
}

// ---------------------------------------------------------------------------
// Round trip

TEST_F(DdaTest, SaveLoadSaveIsByteIdentical)
{
    // The empty list is checked first, before the loop fills all ten slots.
    ExpectRoundTrip(*m_config, {"/24"});

    for (int i = 0; i < 10; ++i) {
        const std::string file = "t" + std::to_string(i) + ".dda";
        // Each template needs its own inner name, "Tmpl0" to "Tmpl9", as equal names would share
        // one file in the program folder. The sizes run from 24 to 8997 bytes.
        const std::u16string name = u"Tmpl" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        AddTemplate(file, name, 24 + 997 * i, static_cast<std::uint8_t>(i));
    }
    // The last template is the highest valid selection, so a limit that is one too low would turn
    // it into 1.
    m_config->m_DdaTemplates.template_selected = 10;
    // The load re-creates the files in the program folder, and the second
    // save reads them from there.
    ExpectRoundTrip(*m_config, {"/24"});
    EXPECT_EQ(DdaFiles(m_app).size(), 10u);
}

} // namespace
