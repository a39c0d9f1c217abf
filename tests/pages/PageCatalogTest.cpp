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
#include "model/ModelCapabilities.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/PageBase.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "support/LanguageScope.h"
#include "support/ModelSupport.h"
#include "support/OfferedCommands.h"
#include "common/IniDocument.h"
#include "repeater/RepeaterData.h"
#include "shell/PageHost.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include "support/AllPagesScope.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QTreeWidgetItem>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <span>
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

// Every configuration the page walk knows: each model of the two groups with
// each sub-type (the 5-tone and the MDC1200 region, PDT, Tier III), without
// marker files and with all of them.
std::vector<NAV_CONTEXT_DATA> KnownConfigurations()
{
    std::vector<NAV_CONTEXT_DATA> contexts;
    for (const MODEL_CAPS_DATA& caps : ModelCaps::All()) {
        if (caps.kind != ModelKind::Portable && caps.kind != ModelKind::Mobile)
            continue;
        for (std::uint8_t subType : {2, 4, 18, 20, 50, 52}) {
            for (bool markers : {false, true}) {
                NAV_CONTEXT_DATA c;
                c.model = std::u16string(caps.name);
                c.subType = subType;
                c.region = (subType & 0x0F) == 2 ? 2 : 4;
                c.adjustMode = c.testFreq = c.temperatureProtect = c.dda = c.ipConfig = c.telemetry =
                    c.tt3Expert = markers;
                contexts.push_back(c);
            }
        }
    }
    return contexts;
}

// The page commands the built menu and navigation tree of a selection send.
std::set<int> OfferedPageCommands(const NAV_CONTEXT_DATA& context)
{
    std::set<int> ids = MenuAndTreeCommands(context);
    std::erase_if(ids, [](int id) { return FindPageCommand(static_cast<unsigned>(id)) == nullptr; });
    return ids;
}

class PageCatalogTest : public ::testing::Test
{
protected:
    LanguageScope language{"pagecatalog"};
    AllPagesScope registry{false};  // each test registers what it needs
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
    // Registered, the rows make the page command table.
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
    // The page command table is made from the registered rows.
    RegisterAllPages();
    const std::map<std::string, int> counts = RowCounts();
    auto check = [&](int commandId) {
        const PAGE_COMMAND_DATA* row = FindPageCommand(static_cast<unsigned>(commandId));
        ASSERT_NE(row, nullptr) << commandId << " opens no page";
        for (const std::string& cls : ClassesOf(*row))
            EXPECT_EQ(counts.count(cls), 1u) << commandId << " opens " << cls << " without a catalogue row";
    };
    int treeCommands = 0;
    for (NavTreeKind kind : {NavTreeKind::Portable, NavTreeKind::Trunking}) {
        for (const NAV_TREE_ROW_DATA& row : NavTreeRows(kind)) {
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
    for (const MAIN_MENU_ENTRY_DATA& entry : RadioMenuEntries()) {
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

// No place offers a page wider than its row: on every configuration the page
// walk knows, every page the built trees and menu offer is one its row offers
// there, and the save of that selection writes the node of the row's record.
// Every row's node is one a save writes for some of those configurations.
TEST_F(PageCatalogTest, NoPlaceOffersAPageWhereItsRowDoesNotOrTheFileLacksItsRecord)
{
    RegisterAllPages();
    ConfigGlobalsGuard globals;
    std::set<std::string> nodesWritten;
    int offered = 0;
    for (const NAV_CONTEXT_DATA& context : KnownConfigurations()) {
        SCOPED_TRACE(QString::fromStdU16String(context.model).toStdString() + " sub-type " + std::to_string(context.subType) +
                     (context.dda ? " with the markers" : ""));
        SelectRadio({context.model, context.subType, context.region});
        for (const PAGE_DESCRIPTOR* row : CPageRegistry::Instance().Descriptors()) {
            if (row->places != nullptr && row->places().keeps != nullptr && CMachineData::SavesNode(row->places().keeps))
                nodesWritten.insert(row->places().keeps);
        }
        for (int id : OfferedPageCommands(context)) {
            const PAGE_COMMAND_DATA* command = FindPageCommand(static_cast<unsigned>(id));
            ASSERT_NE(command->pageClass, nullptr) << id;
            const PAGE_DESCRIPTOR* plain = CPageRegistry::Instance().Descriptor(command->pageClass);
            ASSERT_NE(plain, nullptr) << command->pageClass;
            // The radio information, which the tree's root and the menu of
            // their own open, is placed by no row.
            if (plain->places == nullptr)
                continue;
            EXPECT_TRUE(RowOffers(*plain, context)) << plain->pageClass << " is offered where its row is not";
            // The page the command opens here (a variant row's in place of
            // its plain row's) edits the record its own row names.
            const PAGE_DESCRIPTOR* row =
                CPageRegistry::Instance().Descriptor(PageClassForCommand(static_cast<unsigned>(id)));
            ASSERT_NE(row, nullptr) << id;
            ASSERT_NE(row->places, nullptr) << row->pageClass << " names no record";
            const char* node = row->places().keeps;
            if (node == nullptr) {
                ADD_FAILURE() << row->pageClass << " is offered, but the file keeps nothing of it";
                continue;
            }
            EXPECT_TRUE(CMachineData::SavesNode(node)) << row->pageClass << " is offered, but a save writes no " << node;
            ++offered;
        }
    }
    EXPECT_GT(offered, 5000);
    for (const PAGE_DESCRIPTOR& row : PageCatalog()) {
        if (row.places != nullptr && row.places().keeps != nullptr)
            EXPECT_EQ(nodesWritten.count(row.places().keeps), 1u)
                << row.pageClass << ": no configuration saves " << row.places().keeps;
    }
}

// A place states a rule of its own only where it offers less than its row:
// on some configuration the page walk knows, its row offers the page and the
// place's rule does not.
TEST_F(PageCatalogTest, APlaceStatesARuleOnlyWhereItOffersLessThanItsRow)
{
    const std::vector<NAV_CONTEXT_DATA> contexts = KnownConfigurations();
    int ruled = 0;
    for (const PAGE_DESCRIPTOR& row : PageCatalog()) {
        if (row.places == nullptr)
            continue;
        const std::span<const PAGE_PLACE_DATA> places = row.places().places;
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (places[i].shown == nullptr)
                continue;
            ++ruled;
            const bool narrows = std::any_of(contexts.begin(), contexts.end(), [&](const NAV_CONTEXT_DATA& c) {
                return RowOffers(row, c) && !places[i].shown(c);
            });
            EXPECT_TRUE(narrows) << row.pageClass << " place " << i << " restates its row's rule";
        }
    }
    EXPECT_GT(ruled, 0);
}

// Where the rows place their pages: only plain rows have places (a variant
// row opens its plain row's commands), each place sends a command of its
// row, has a caption and a folder of its tree or menu, and a number used
// once in its tree or menu, above its folder's (the tree's slots and the
// menu's popups are named by them).
TEST_F(PageCatalogTest, EveryPlaceIsInAFolderOfItsTreeOrMenuUnderANumberOfItsOwn)
{
    // The trees' and the menu's own entries (nothing registered places a page).
    std::map<NavPlaceIn, std::set<int>> folders;
    std::map<NavPlaceIn, std::map<int, std::string>> numbers;
    std::map<NavPlaceIn, int> slotCounts = {{NavPlaceIn::ConventionalTree, CEditBar::kTrunkSlotBase},
                                       {NavPlaceIn::TrunkingTree, CEditBar::kNavSlotCount - CEditBar::kTrunkSlotBase}};
    for (const auto& [in, kind] : {std::pair{NavPlaceIn::ConventionalTree, NavTreeKind::Portable},
                                   std::pair{NavPlaceIn::TrunkingTree, NavTreeKind::Trunking}}) {
        for (const NAV_TREE_ROW_DATA& row : NavTreeRows(kind)) {
            EXPECT_TRUE(numbers[in].emplace(row.row, "the tree's own").second) << row.row;
            if (row.commandId == 0 || row.parent == 0)
                folders[in].insert(row.row);
        }
    }
    for (const MAIN_MENU_ENTRY_DATA& entry : RadioMenuEntries()) {
        EXPECT_TRUE(numbers[NavPlaceIn::Menu].emplace(entry.number, "the menu's own").second) << entry.number;
        if (entry.kind == MenuEntryKind::Popup)
            folders[NavPlaceIn::Menu].insert(entry.number);
    }

    int placed = 0;
    for (const PAGE_DESCRIPTOR& row : PageCatalog()) {
        // A variant row names its record's node (PAGE_KEEPS); its plain
        // row's places offer its page.
        if (row.variant != PageVariantRule::None) {
            EXPECT_TRUE(row.places != nullptr && row.places().keeps != nullptr)
                << row.pageClass << ": a variant row without its record's node";
            EXPECT_TRUE(row.places == nullptr || row.places().places.empty())
                << row.pageClass << ": a variant row with places";
        }
        if (row.places == nullptr)
            continue;
        SCOPED_TRACE(row.pageClass);
        for (const PAGE_PLACE_DATA& place : row.places().places) {
            SCOPED_TRACE(place.number);
            ++placed;
            ASSERT_LT(place.command, row.commandIds.size());
            EXPECT_GT(row.commandIds[place.command], 0) << "sends no command";
            EXPECT_TRUE(place.textId != 0 || place.text != nullptr) << "no caption";
            EXPECT_EQ(folders[place.in].count(place.folder), 1u) << "no folder " << place.folder;
            if (place.number == 0)
                continue;
            EXPECT_GT(place.number, place.folder) << "before its folder";
            if (slotCounts.count(place.in) != 0)
                EXPECT_LT(place.number, slotCounts[place.in]) << "beyond the tree's slots";
            const auto [at, added] = numbers[place.in].emplace(place.number, row.pageClass);
            EXPECT_TRUE(added) << "number used by " << at->second;
        }
    }
    EXPECT_GT(placed, 300);
}

namespace {

// The page of a topic ("file.htm#section") is in both books of its kind with
// the section: a radio page's in the radio books, a repeater page's in the
// repeater books.
void ExpectTopicInBothBooks(const std::u16string& topicText)
{
    std::string topic = QString::fromStdU16String(topicText).toStdString();
    SCOPED_TRACE(topic);
    std::string section;
    if (const auto hash = topic.find('#'); hash != std::string::npos) {
        section = topic.substr(hash + 1);
        topic.resize(hash);
    }
    ASSERT_FALSE(topic.empty());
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

// The file of a topic, without its section.
std::string TopicFile(const std::u16string& topicText)
{
    const std::string topic = QString::fromStdU16String(topicText).toStdString();
    return topic.substr(0, topic.find('#'));
}

// True when the topic's page is in the radio books (else it is a repeater page's).
bool IsRadioBookTopic(const std::u16string& topicText)
{
    return fs::is_regular_file(kResources / "help/HelpEn" / TopicFile(topicText));
}

} // namespace

// Each row's page is in both books of its kind, with its section, and the
// contents page of both books links it.
TEST_F(PageCatalogTest, EveryHelpPageExistsInBothLanguagesWithItsSection)
{
    for (const PAGE_DESCRIPTOR& row : PageCatalog()) {
        SCOPED_TRACE(row.pageClass);
        ASSERT_NE(row.helpTopic, nullptr);
        ExpectTopicInBothBooks(row.helpTopic);
        const bool radio = IsRadioBookTopic(row.helpTopic);
        for (const char* book : {radio ? "help/HelpEn" : "help/RepeaterEn", radio ? "help/HelpCn" : "help/RepeaterCn"}) {
            const std::string link = "href=\"" + TopicFile(row.helpTopic) + "\"";
            EXPECT_NE(ReadFile(kResources / book / "index.htm").find(link), std::string::npos)
                << book << "/index.htm does not link " << TopicFile(row.helpTopic);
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

// Whatever topic a page shows, in either signalling region, names the page
// of its row (a section of its own may follow): the help buttons and F1
// agree with the catalogue.
TEST_F(PageCatalogTest, APageThatNamesItsOwnTopicNamesItsRowsPage)
{
    RegisterAllPages();
    ConfigGlobalsGuard globals;
    ScriptedPrompts prompts;
    auto data = std::make_unique<CMachineData>();
    data->SetDefaults();
    CMachineData* savedData = g_pMachineData;
    g_pMachineData = data.get();
    g_strRadioModel = u"QV005";
    int named = 0;
    for (int region : {4, 2}) {
        g_nSignalRegion = region;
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
            EXPECT_FALSE(own.empty());
            ++named;
            if (file.find(u'#') != std::u16string::npos)
                EXPECT_EQ(QString::fromStdU16String(own), QString::fromStdU16String(file));
            else
                EXPECT_EQ(QString::fromStdU16String(own.substr(0, own.find(u'#'))), QString::fromStdU16String(file));
        }
    }
    EXPECT_GT(named, 200);
    g_pMachineData = savedData;
}

namespace {

// The settings a page is opened in: a radio model with the analogue
// signalling region, the same with the 5-tone region, or the repeater with a
// repeater document of defaults.
enum class TopicMode
{
    Radio,
    FiveTone,
    Repeater,
};

struct PAGE_TOPIC_CASE
{
    const char* pageClass;
    TopicMode mode;
    const char16_t* topic;
};

// The topic a page's help buttons and F1 open is its catalogue row's, in the
// mode its book belongs to (a repeater page over a repeater document); these
// are the modes in which a page shows a section of its own instead.
constexpr PAGE_TOPIC_CASE kOwnSectionTopics[] = {
    {"CPersonalFrm", TopicMode::FiveTone, u"personalities.htm#five_tone"},
};

// The windows that are no page and the topics of their help buttons and F1.
constexpr std::pair<const char*, const char16_t*> kDialogTopics[] = {
    {"CMainFrame", u"index.htm"},
    {"CAnaChanEditDlg", u"analog_channels.htm"},
    {"CTrainAnaChanEditDlg", u"analog_channels.htm"},
    {"CDigiChanEditDlg", u"digital_channels.htm"},
    {"CCVBTDlg", u"voice_prompt_tool.htm"},
    {"CRepeaterTest", u"repeater_test.htm"},
    {"CProgramLoader", u"program_loader.htm"},
    {"CCharacterStringDlg", u"character_strings.htm"},
    {"CRWDlg", u"read_write.htm"},
    {"CPasInputDlg", u"read_write.htm#password"},
    {"CCommProgress", u"file_download.htm#progress"},
    {"CZepDailSchemeSettingDlg", u"mpt_dial_scheme.htm"},
};

// Sets the globals of a mode; the guard and the destructor put them back.
class TopicModeScope
{
public:
    explicit TopicModeScope(TopicMode mode)
    {
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        g_strRadioModel = u"QV005";
        g_nSignalRegion = mode == TopicMode::FiveTone ? 2 : 4;
        if (mode == TopicMode::Repeater) {
            g_strRadioModel = u"ECX6585";
            g_nRadioKind = 2;
            g_dRadioMinRxFreq = 400;
            g_dRadioMaxRxFreq = 470;
            g_pRepeaterIni = ParseIniText(u"", u"");
            g_RepeaterData.FillDefaults();
            g_pRepeaterIni->modified = 0;
        }
    }
    ~TopicModeScope()
    {
        if (g_pRepeaterIni != m_SavedIni) {
            FreeRepeaterDocument();
            g_pRepeaterIni = m_SavedIni;
        }
        g_pMachineData = m_SavedData;
    }
    TopicModeScope(const TopicModeScope&) = delete;
    TopicModeScope& operator=(const TopicModeScope&) = delete;

private:
    ConfigGlobalsGuard m_Globals;
    std::unique_ptr<CMachineData> m_Data = std::make_unique<CMachineData>();
    CMachineData* m_SavedData = g_pMachineData;
    INI_DOCUMENT_DATA* m_SavedIni = g_pRepeaterIni;
};

// The page and section a help URL names: "file.htm#section".
std::u16string TopicOfUrl(const QUrl& url)
{
    QString topic = url.fileName();
    if (url.hasFragment())
        topic += u'#' + url.fragment();
    return topic.toStdU16String();
}

} // namespace

// A page made alone (as a test makes it) and a page opened in the page host
// name the topic of the table; the host's page opens it with every help
// button it has and with F1.
TEST_F(PageCatalogTest, EveryPageAndModeHasItsHelpTopic)
{
    RegisterAllPages();
    ProgramFolder folder(RADIO_RESOURCES_DIR);
    g_AppDir = folder.Wide();
    ScriptedPrompts prompts;
    std::vector<QUrl> opened;
    const HelpOpener previous = SetHelpOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // Every catalogue row in the mode of its book, with the row's topic, then
    // the modes with a section of their own.
    const std::vector<PAGE_DESCRIPTOR> catalogue = PageCatalog();
    std::vector<PAGE_TOPIC_CASE> cases;
    for (const PAGE_DESCRIPTOR& row : catalogue)
        cases.push_back({row.pageClass, IsRadioBookTopic(row.helpTopic) ? TopicMode::Radio : TopicMode::Repeater, row.helpTopic});
    cases.insert(cases.end(), std::begin(kOwnSectionTopics), std::end(kOwnSectionTopics));
    ASSERT_GT(cases.size(), 100u);
    int repeaterCases = 0;
    int clicked = 0;
    for (const PAGE_TOPIC_CASE& c : cases) {
        SCOPED_TRACE(std::string(c.pageClass) + " mode " + std::to_string(static_cast<int>(c.mode)));
        repeaterCases += c.mode == TopicMode::Repeater ? 1 : 0;
        const PAGE_DESCRIPTOR* row = CPageRegistry::Instance().Descriptor(c.pageClass);
        ASSERT_NE(row, nullptr) << "no catalogue row";
        TopicModeScope mode(c.mode);

        std::unique_ptr<CPageBase> alone(row->factory());
        ASSERT_NE(alone, nullptr);
        // The help lookup goes by the page's class name: its own, or for a
        // page declared without a class, its row's.
        EXPECT_EQ(alone->PageClass(), std::string_view(c.pageClass));
        alone->InitialUpdate();
        EXPECT_EQ(QString::fromStdU16String(alone->HelpTopic()), QString::fromUtf16(c.topic));
        EXPECT_EQ(QString::fromStdU16String(HelpTopicOfWidget(alone.get())), QString::fromUtf16(c.topic)) << "F1";
        ExpectTopicInBothBooks(alone->HelpTopic());
        alone->PageClosing();
        alone.reset();

        QMdiArea area;
        CPageHost host(&area);
        host.OpenPage(c.pageClass);
        CPageBase* page = host.FindPage(c.pageClass);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(QString::fromStdU16String(page->HelpTopic()), QString::fromUtf16(c.topic));
        EXPECT_EQ(page->property(kHelpTopicProperty).toString(), QString::fromUtf16(c.topic)) << "F1";
        // (A page may keep its help button disabled, and the call list has none.)
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            if (!button->property("helpButtonBound").toBool() || !button->isEnabled())
                continue;
            ++clicked;
            opened.clear();
            button->click();
            ASSERT_EQ(opened.size(), 1u) << button->objectName().toStdString();
            EXPECT_EQ(QString::fromStdU16String(TopicOfUrl(opened[0])), QString::fromUtf16(c.topic));
        }
        host.CloseAllPages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SetHelpOpener(previous);
    EXPECT_GT(clicked, 100);
    // The repeater pages were opened over a repeater document.
    EXPECT_GT(repeaterCases, 5);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join(" / ").toStdString();

    for (const auto& [dialogClass, topic] : kDialogTopics) {
        SCOPED_TRACE(dialogClass);
        EXPECT_EQ(QString::fromStdU16String(HelpTopicOfClass(dialogClass)), QString::fromUtf16(topic));
        ExpectTopicInBothBooks(topic);
    }
}

// Every page of the help books is the topic of a catalogue row or of a
// window that is no page (the help lookup's own table): a row pointed at another page, or a page whose
// row is gone, leaves a help page nobody opens.
TEST_F(PageCatalogTest, EveryHelpBookPageIsTheTopicOfARowOrAWindow)
{
    std::set<std::string> topics;
    for (const PAGE_DESCRIPTOR& row : PageCatalog())
        topics.insert(TopicFile(row.helpTopic));
    for (const std::u16string& topic : WindowHelpTopics())
        topics.insert(TopicFile(topic));
    int pages = 0;
    for (const char* book : {"HelpEn", "HelpCn", "RepeaterEn", "RepeaterCn"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(kResources / "help" / book)) {
            if (entry.path().extension() != ".htm")
                continue;
            ++pages;
            EXPECT_EQ(topics.count(entry.path().filename().string()), 1u)
                << book << "/" << entry.path().filename().string() << " is nobody's topic";
        }
    }
    EXPECT_GT(pages, 200);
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
