// The page command table, its variant rules and the page registry.
#include "common/Globals.h"
#include "common/controls/HelpTopic.h"
#include "model/MachineData.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class RadioGlobalsGuard
{
public:
    ~RadioGlobalsGuard()
    {
        g_strRadioModel = m_model;
        g_nSignalRegion = m_region;
        g_AppDir = m_appDir;
        g_pMachineData = m_machine;
    }

private:
    std::u16string m_model = g_strRadioModel;
    int m_region = g_nSignalRegion;
    std::u16string m_appDir = g_AppDir;
    CMachineData* m_machine = g_pMachineData;
};

class PageRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { CPageRegistry::Instance().Clear(); }
    void TearDown() override { CPageRegistry::Instance().Clear(); }
    RadioGlobalsGuard m_Guard;
};

CPageBase* MakeNoPage()
{
    return nullptr;
}

int g_RowPageMade = 0;
CPageBase* CountRowPage()
{
    ++g_RowPageMade;
    return nullptr;
}

// The page command table is made from the registered rows: a plain row's
// commands, a variant row taking a command while its rule holds, a list
// page's mode value per command; the first plain row naming a command keeps
// it; a factory registered by name keeps the row's commands; unregistering
// or clearing takes the commands away.
TEST_F(PageRegistryTest, TheCommandTableIsMadeFromTheRegisteredRows)
{
    static const PAGE_DESCRIPTOR rows[] = {
        {"CPlainFrm", CountRowPage, u"audio.htm", 0, {40001, 40002}},
        {"CVariantFrm", MakeNoPage, u"audio.htm", 0, {40002}, {}, PageVariantRule::FiveToneRegion},
        {"CListFrm", MakeNoPage, u"audio.htm", 0, {40003, 40004}, {}, PageVariantRule::None,
         {PageListMode::PdtListSelector, {1, 2}}},
        {"CSecondFrm", MakeNoPage, u"audio.htm", 0, {40001}},
    };
    CPageRegistry& registry = CPageRegistry::Instance();
    EXPECT_TRUE(PageCommandTable().empty()) << "no rows, no commands";
    EXPECT_EQ(FindPageCommand(40001), nullptr);

    registry.Register(rows);
    EXPECT_EQ(PageCommandTable().size(), 4u);
    EXPECT_EQ(AllPageClassNames(), (std::vector<std::string>{"CListFrm", "CPlainFrm", "CVariantFrm"}));
    EXPECT_EQ(PageClassForCommand(40001), "CPlainFrm") << "the first row naming a command keeps it";
    g_RowPageMade = 0;
    PAGE_OPEN_DATA open = registry.Lookup(40001);
    EXPECT_EQ(open.slotKey, "CPlainFrm");
    ASSERT_TRUE(open.factory);
    open.factory();
    EXPECT_EQ(g_RowPageMade, 1);

    for (int region : {4, 2}) {
        SCOPED_TRACE(region);
        g_nSignalRegion = region;
        const PAGE_COMMAND_DATA* row = FindPageCommand(40002);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->variantClass, "CVariantFrm");
        EXPECT_EQ(row->rule, PageVariantRule::FiveToneRegion);
        EXPECT_EQ(PageClassForCommand(40002), region == 2 ? "CVariantFrm" : "CPlainFrm");
        EXPECT_EQ(registry.Lookup(40002).slotKey, region == 2 ? "CVariantFrm" : "CPlainFrm");
    }
    g_nSignalRegion = 4;
    for (auto [id, value] : {std::pair{40003u, 1}, std::pair{40004u, 2}}) {
        SCOPED_TRACE(id);
        const PAGE_COMMAND_DATA* row = FindPageCommand(id);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->pageClass, "CListFrm");
        EXPECT_EQ(row->listMode, PageListMode::PdtListSelector);
        EXPECT_EQ(row->listModeValue, value);
    }
    EXPECT_EQ(FindPageCommand(40001)->listMode, PageListMode::None);
    open = registry.Lookup(12345);
    EXPECT_TRUE(open.slotKey.empty());
    EXPECT_FALSE(open.factory);

    // Registered twice: the same commands, once each.
    registry.Register(rows);
    EXPECT_EQ(PageCommandTable().size(), 4u);

    // A factory by name replaces the row's factory; its commands still open the class.
    int made = 0;
    registry.Register("CListFrm", [&made]() -> CPageBase* { ++made; return nullptr; });
    EXPECT_EQ(registry.Descriptor("CListFrm"), nullptr);
    open = registry.Lookup(40004);
    EXPECT_EQ(open.slotKey, "CListFrm");
    ASSERT_TRUE(open.factory);
    open.factory();
    EXPECT_EQ(made, 1);

    // Without the first row, the next row naming its command takes it; a
    // command left to a variant alone opens nothing while the rule fails.
    EXPECT_TRUE(registry.Unregister("CPlainFrm"));
    EXPECT_EQ(PageClassForCommand(40001), "CSecondFrm");
    ASSERT_NE(FindPageCommand(40002), nullptr);
    EXPECT_EQ(FindPageCommand(40002)->pageClass, nullptr);
    EXPECT_TRUE(PageClassForCommand(40002).empty());
    EXPECT_FALSE(registry.Lookup(40002).factory);
    g_nSignalRegion = 2;
    EXPECT_EQ(PageClassForCommand(40002), "CVariantFrm");

    registry.Clear();
    EXPECT_TRUE(PageCommandTable().empty());
    EXPECT_EQ(FindPageCommand(40001), nullptr);
}

TEST_F(PageRegistryTest, RegisterReplaceUnregister)
{
    CPageRegistry& registry = CPageRegistry::Instance();
    int first = 0, second = 0;
    registry.Register("CGpsFrm", [&] { ++first; return static_cast<CPageBase*>(nullptr); });
    registry.Register("CGpsFrm", [&] { ++second; return static_cast<CPageBase*>(nullptr); });
    registry.Register("", [] { return static_cast<CPageBase*>(nullptr); });
    registry.Register("CGenVoxFrm", PageFactory());
    EXPECT_EQ(registry.RegisteredClasses(), std::vector<std::string>{"CGpsFrm"});
    registry.FactoryFor("CGpsFrm")();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(registry.Unregister("CGpsFrm"));
    EXPECT_FALSE(registry.Unregister("CGpsFrm"));
    EXPECT_FALSE(registry.IsRegistered("CGpsFrm"));
}

// A small page for the descriptor rows: counts what it makes.
int g_RowPagesMade = 0;
class CRowPage final : public CPageBase
{
public:
    CRowPage() { ++g_RowPagesMade; }
};

const PAGE_DESCRIPTOR kRows[] = {
    {"CRowPageA", MakePage<CRowPage>, u"row_a.htm#part", 0},
    {"CRowPageB", MakePage<CRowPage>, u"row_b.htm", 0},
    {"CNoFactory", nullptr, u"none.htm", 0},
    {"", MakePage<CRowPage>, u"empty.htm", 0},
};

TEST_F(PageRegistryTest, DescriptorRowsGiveFactoryRowAndHelpTopic)
{
    CPageRegistry& registry = CPageRegistry::Instance();
    registry.Register(kRows);
    EXPECT_EQ(registry.RegisteredClasses(), (std::vector<std::string>{"CRowPageA", "CRowPageB"}))
        << "rows without a class or a factory are left out";
    EXPECT_EQ(registry.Descriptor("CRowPageA"), &kRows[0]);
    EXPECT_EQ(registry.Descriptor("CRowPageB"), &kRows[1]);
    EXPECT_EQ(registry.Descriptor("CNoFactory"), nullptr);

    g_RowPagesMade = 0;
    std::unique_ptr<CPageBase> page(registry.FactoryFor("CRowPageB")());
    EXPECT_NE(dynamic_cast<CRowPage*>(page.get()), nullptr);
    EXPECT_EQ(g_RowPagesMade, 1);

    // The help lookup of a class is its row's topic, while it is registered.
    EXPECT_EQ(HelpTopicOfClass("CRowPageA"), u"row_a.htm#part");
    EXPECT_EQ(HelpTopicOfClass("CRowPageB"), u"row_b.htm");
    EXPECT_TRUE(HelpTopicOfClass("CNoFactory").empty());
    // A dialog keeps its own table's topic.
    EXPECT_EQ(HelpTopicOfClass("CRWDlg"), u"read_write.htm");

    // A factory registered by name replaces the row: no row, no row topic.
    registry.Register("CRowPageA", [] { return static_cast<CPageBase*>(nullptr); });
    EXPECT_EQ(registry.Descriptor("CRowPageA"), nullptr);
    EXPECT_TRUE(HelpTopicOfClass("CRowPageA").empty());

    registry.Clear();
    EXPECT_EQ(registry.Descriptor("CRowPageB"), nullptr);
    EXPECT_TRUE(HelpTopicOfClass("CRowPageB").empty());
}

// What a library's set-up saw registered when it ran.
std::vector<std::string> g_SeenAtSetUp;

void RecordSetUp()
{
    g_SeenAtSetUp = CPageRegistry::Instance().RegisteredClasses();
}

TEST_F(PageRegistryTest, ALibraryRegistersItsRowsThenRunsItsSetUp)
{
    CPageRegistry& registry = CPageRegistry::Instance();
    g_SeenAtSetUp.clear();
    const PAGE_LIBRARY withSetUp{kRows, RecordSetUp};
    registry.Register(withSetUp);
    EXPECT_EQ(g_SeenAtSetUp, (std::vector<std::string>{"CRowPageA", "CRowPageB"}))
        << "the set-up runs once the library's rows are registered";
    EXPECT_EQ(registry.Descriptor("CRowPageB"), &kRows[1]);

    // A library without a set-up registers its rows alone; one without rows
    // only runs its set-up.
    registry.Clear();
    g_SeenAtSetUp = {"not run"};
    registry.Register(PAGE_LIBRARY{std::span<const PAGE_DESCRIPTOR>(kRows).first(1)});
    EXPECT_EQ(registry.RegisteredClasses(), (std::vector<std::string>{"CRowPageA"}));
    EXPECT_EQ(g_SeenAtSetUp, (std::vector<std::string>{"not run"}));
    registry.Register(PAGE_LIBRARY{{}, RecordSetUp});
    EXPECT_EQ(g_SeenAtSetUp, (std::vector<std::string>{"CRowPageA"}));
}

} // namespace
