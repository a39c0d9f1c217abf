// The page catalogue against everything that names a page: the registry, the
// page command table, the navigation trees, the menus, the repeater pages,
// the help books and the language file. A page declared in one place and
// missed in another fails here.
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/PageCommandIds.h"
#include "common/controls/HelpTopic.h"
#include "pages/AllPages.h"
#include "pages/PageCatalog.h"
#include "model/MachineData.h"
#include "shell/EditBar.h"
#include "shell/PageBase.h"
#include "shell/MainMenu.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "support/LanguageScope.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kResources = RADIO_RESOURCES_DIR;

std::map<std::string, int> RowCounts()
{
    std::map<std::string, int> counts;
    for (const PAGE_DESCRIPTOR& row : PageCatalog())
        ++counts[row.pageClass];
    return counts;
}

// The classes a command can open (both of a variant pair).
std::vector<std::string> ClassesOf(const PAGE_COMMAND_DATA& row)
{
    std::vector<std::string> classes{row.pageClass};
    if (row.variantClass != nullptr)
        classes.emplace_back(row.variantClass);
    return classes;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PageCatalogTest : public ::testing::Test
{
protected:
    LanguageScope language{"pagecatalog"};

    void SetUp() override { CPageRegistry::Instance().Clear(); }
    void TearDown() override { CPageRegistry::Instance().Clear(); }
};

} // namespace

TEST_F(PageCatalogTest, EveryRegisteredClassHasExactlyOneRowAndIsRegisteredWithIt)
{
    RegisterAllPages();
    const std::map<std::string, int> counts = RowCounts();
    const CPageRegistry& registry = CPageRegistry::Instance();
    for (const std::string& cls : registry.RegisteredClasses()) {
        SCOPED_TRACE(cls);
        const auto it = counts.find(cls);
        ASSERT_NE(it, counts.end()) << "registered without a catalogue row";
        EXPECT_EQ(it->second, 1);
    }
    for (const PAGE_DESCRIPTOR& row : PageCatalog()) {
        SCOPED_TRACE(row.pageClass);
        const PAGE_DESCRIPTOR* registered = registry.Descriptor(row.pageClass);
        ASSERT_NE(registered, nullptr) << "a catalogue row that RegisterAllPages() leaves out";
        EXPECT_EQ(registered->factory, row.factory);
        EXPECT_NE(row.factory, nullptr);
        ASSERT_NE(row.helpTopic, nullptr);
        // The help lookup of the class answers the row's page.
        EXPECT_EQ(HelpTopicOfClass(row.pageClass), std::u16string(row.helpTopic));
    }
    EXPECT_EQ(counts.size(), registry.RegisteredClasses().size());
}

TEST_F(PageCatalogTest, CommandIdsAreUniqueAndEveryCommandOpensACatalogueClass)
{
    // Registered, the rows that name their own command add it to the table.
    RegisterAllPages();
    const std::map<std::string, int> counts = RowCounts();
    std::set<unsigned> ids;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable()) {
        SCOPED_TRACE(row.commandId);
        EXPECT_TRUE(ids.insert(row.commandId).second) << "command id twice in the page command table";
        for (const std::string& cls : ClassesOf(row))
            EXPECT_EQ(counts.count(cls), 1u) << cls << " has no catalogue row";
    }
    // The repeater pages: the menu commands and every node of the device tree.
    for (const CRepeaterPages::MENU_PAGE_DATA& page : CRepeaterPages::kMenuPages) {
        SCOPED_TRACE(page.commandId);
        EXPECT_TRUE(ids.insert(static_cast<unsigned>(page.commandId)).second) << "a radio page command too";
        const char* cls = RepeaterPageClass(page.nodeType);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(counts.count(cls), 1u) << cls;
    }
    for (int node = 0; node <= 80; ++node) {
        if (const char* cls = RepeaterPageClass(node))
            EXPECT_EQ(counts.count(cls), 1u) << node << " " << cls;
    }
    // Every catalogue class can be opened by some command or device tree node.
    std::set<std::string> reachable;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable())
        for (const std::string& cls : ClassesOf(row))
            reachable.insert(cls);
    for (int node = 0; node <= 80; ++node)
        if (const char* cls = RepeaterPageClass(node))
            reachable.insert(cls);
    for (const auto& [cls, n] : counts)
        EXPECT_EQ(reachable.count(cls), 1u) << cls << " is opened by no command";
}

TEST_F(PageCatalogTest, EveryTreeAndMenuPageCommandHasACatalogueRow)
{
    const std::map<std::string, int> counts = RowCounts();
    auto check = [&](int commandId) {
        const PAGE_COMMAND_DATA* row = FindPageCommand(static_cast<unsigned>(commandId));
        ASSERT_NE(row, nullptr) << commandId << " opens no page";
        for (const std::string& cls : ClassesOf(*row))
            EXPECT_EQ(counts.count(cls), 1u) << commandId << " opens " << cls << " without a catalogue row";
    };
    int treeCommands = 0;
    for (std::span<const NAV_TREE_ROW_DATA> table : {ConventionalTreeTable(), TrunkingTreeTable()}) {
        for (const NAV_TREE_ROW_DATA& row : table) {
            if (row.commandId == 0)
                continue;
            SCOPED_TRACE(row.row);
            check(row.commandId);
            ++treeCommands;
        }
    }
    EXPECT_GT(treeCommands, 100);
    // Menu items that are page commands (the others are file, device and
    // window commands with handlers of their own).
    int menuPages = 0;
    for (const MAIN_MENU_ENTRY_DATA& entry : RadioMenuTable()) {
        if (entry.kind != MenuEntryKind::Item || FindPageCommand(static_cast<unsigned>(entry.commandId)) == nullptr)
            continue;
        check(entry.commandId);
        ++menuPages;
    }
    EXPECT_GT(menuPages, 100);
    std::set<int> repeaterPageCommands;
    for (const CRepeaterPages::MENU_PAGE_DATA& page : CRepeaterPages::kMenuPages)
        repeaterPageCommands.insert(page.commandId);
    int repeaterItems = 0;
    for (const REPEATER_MENU_ENTRY_DATA& entry : RepeaterMenuTable())
        repeaterItems += repeaterPageCommands.count(entry.commandId);
    EXPECT_EQ(repeaterItems, static_cast<int>(repeaterPageCommands.size()));
}

TEST_F(PageCatalogTest, EveryHelpPageExistsInBothLanguagesWithItsSection)
{
    for (const PAGE_DESCRIPTOR& row : PageCatalog()) {
        SCOPED_TRACE(row.pageClass);
        ASSERT_NE(row.helpTopic, nullptr);
        std::string topic = QString::fromUtf16(row.helpTopic).toStdString();
        std::string section;
        if (const auto hash = topic.find('#'); hash != std::string::npos) {
            section = topic.substr(hash + 1);
            topic.resize(hash);
        }
        ASSERT_FALSE(topic.empty());
        // A radio page's help is in the radio books, a repeater page's in the
        // repeater books.
        const bool radio = fs::is_regular_file(kResources / "help/HelpEn" / topic);
        const char* books[2] = {radio ? "help/HelpEn" : "help/RepeaterEn", radio ? "help/HelpCn" : "help/RepeaterCn"};
        for (const char* book : books) {
            const fs::path page = kResources / book / topic;
            ASSERT_TRUE(fs::is_regular_file(page)) << page.string();
            if (!section.empty()) {
                const std::regex anchor("(id|name)=\"" + section + "\"");
                EXPECT_TRUE(std::regex_search(ReadFile(page), anchor)) << page.string() << " has no #" << section;
            }
        }
    }
}

TEST_F(PageCatalogTest, EveryTitleIsAnInterfaceTextInBothLanguages)
{
    int titled = 0;
    for (const PAGE_DESCRIPTOR& row : PageCatalog()) {
        if (row.titleTextId == 0)
            continue;   // a repeater page: its title is a keyed text of its own
        SCOPED_TRACE(row.pageClass);
        ++titled;
        for (int offset : {kLangOffsetEnglish, kLangOffsetChinese}) {
            g_LangOffset = offset;
            EXPECT_FALSE(CLangText::GetLangString(row.titleTextId).empty()) << row.titleTextId << " at " << offset;
        }
    }
    EXPECT_GT(titled, 100);
}

// A page that names its own help topic names the page of its row (a section
// of its own may follow): the help buttons and F1 agree.
TEST_F(PageCatalogTest, APageThatNamesItsOwnTopicNamesItsRowsPage)
{
    ConfigGlobalsGuard globals;
    ScriptedPrompts prompts;
    auto data = std::make_unique<CMachineData>();
    data->SetDefaults();
    CMachineData* savedData = g_pMachineData;
    g_pMachineData = data.get();
    g_strRadioModel = u"QV005";
    int named = 0;
    for (const PAGE_DESCRIPTOR& row : PageCatalog()) {
        std::u16string file(row.helpTopic);
        if (!fs::is_regular_file(kResources / "help/HelpEn" / QString::fromStdU16String(file.substr(0, file.find(u'#'))).toStdString()))
            continue;   // a repeater page, opened over a repeater document elsewhere
        SCOPED_TRACE(row.pageClass);
        std::unique_ptr<CPageBase> page(row.factory());
        ASSERT_NE(page, nullptr);
        page->InitialUpdate();
        const std::u16string own = page->HelpTopic();
        page->PageClosing();
        page.reset();
        if (own.empty())
            continue;   // the page host gives it its row's topic
        ++named;
        if (file.find(u'#') != std::u16string::npos)
            EXPECT_EQ(QString::fromStdU16String(own), QString::fromStdU16String(file));
        else
            EXPECT_EQ(QString::fromStdU16String(own.substr(0, own.find(u'#'))), QString::fromStdU16String(file));
    }
    EXPECT_GT(named, 50);
    g_pMachineData = savedData;
}

TEST(PageCommandIds, NoBarePageCommandNumberOutsideTheirHeader)
{
    const fs::path root = kResources.parent_path();
    const std::string header = ReadFile(root / "src/common/PageCommandIds.h");
    std::set<std::string> numbers;
    const std::regex constant(R"(inline constexpr int ID_PAGE_\w+ = (\d+);)");
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it)
        numbers.insert((*it)[1].str());
    ASSERT_GT(numbers.size(), 140u);

    // A number with a type suffix (unsigned, long) counts too.
    const std::regex number(R"(\b(3[2-4]\d{3})[uUlL]*\b)");
    std::vector<std::string> found;
    for (const char* folder : {"src", "tests"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h" &&
                                             path.extension() != ".inc"))
                continue;
            if (path.filename() == "PageCommandIds.h")
                continue;
            std::ifstream in(path);
            std::string line;
            for (int lineNo = 1; std::getline(in, line); ++lineNo) {
                for (std::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it) {
                    if (numbers.count((*it)[1].str()) != 0)
                        found.push_back(fs::relative(path, root).generic_string() + ":" + std::to_string(lineNo) +
                                        ": " + (*it)[1].str());
                }
            }
        }
    }
    EXPECT_TRUE(found.empty()) << [&] {
        std::string all;
        for (const std::string& f : found)
            all += f + "\n";
        return all;
    }();
}
