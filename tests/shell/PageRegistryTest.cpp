// The page command table, its variant rules and the page registry.
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/controls/HelpTopic.h"
#include "model/MachineData.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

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

TEST(PageCommandTable, HoldsEveryCommandOnceAndEveryPageClass)
{
    const auto table = PageCommandTable();
    EXPECT_EQ(table.size(), 140u);
    std::set<unsigned> ids;
    for (const PAGE_COMMAND_DATA& row : table) {
        SCOPED_TRACE(row.commandId);
        EXPECT_TRUE(ids.insert(row.commandId).second) << "duplicate id";
        EXPECT_EQ(FindPageCommand(row.commandId), &row);
        EXPECT_EQ(row.variantClass != nullptr, row.rule != PageVariantRule::None);
    }
    EXPECT_EQ(AllPageClassNames().size(), 115u);
    EXPECT_EQ(FindPageCommand(32778), nullptr);  // close all pages is no page command
    EXPECT_EQ(FindPageCommand(0), nullptr);
    EXPECT_TRUE(PageClassForCommand(57600).empty());
}

TEST(PageCommandTable, IdsOpenTheirClasses)
{
    RadioGlobalsGuard guard;
    g_strRadioModel = u"QV400";
    g_nSignalRegion = 4;
    g_pMachineData = nullptr;
    TempDir dir;
    g_AppDir = dir.Wide();

    const struct { unsigned id; const char* cls; } cases[] = {
        {ID_PAGE_ANALOG_CHANNELS, "CAnaChanInfoFrm"}, {ID_PAGE_ANALOG_CHANNELS_ALT, "CAnaChanInfoFrm"}, {ID_PAGE_ZONE_LIST, "CZoneSettingFrm"},
        {ID_PAGE_USER_DEFINED_ALERTS, "CUserDefinedAlertFrm"}, {ID_PAGE_ACCESSORIES, "CAccessoriesFrm"}, {ID_PAGE_QUICK_TEXTS_ALT, "CDigitalQuickTextMsgFrm"},
        {ID_PAGE_QUICK_TEXTS, "CDigitalQuickTextMsgFrm"}, {ID_PAGE_2TONE_CONTACTS_ALT, "C2TContactFrm"}, {ID_PAGE_2TONE_CONTACTS, "C2TContactFrm"},
        {ID_PAGE_PERSONALITIES, "CPersonalFrm"}, {ID_PAGE_DTMF_PERSONALITIES, "CPersonalFrm"}, {ID_PAGE_5TONE_PERSONALITIES, "CPersonalFrm"},
        {ID_PAGE_CALL_LIST, "CCallListFrm"}, {ID_PAGE_MPT_NETWORKS, "CMptMulBaseStation"}, {ID_PAGE_PDT_QUICK_SWITCH, "CPdtScanQuickExchCtrlCh"},
        {ID_PAGE_T3_TIMERS, "CT3TimerView"}, {ID_PAGE_RADIO_INFO, "CRadioInfoFrm"}, {ID_PAGE_TEST_FREQUENCY, "CTestFrequencyFrm"},
        {ID_PAGE_RX_GROUP_LISTS, "CDigitalRxGroupListFrm"}, {ID_PAGE_MPT_GROUP_LISTS, "CPdtContactClusterListFrm"},
        {ID_PAGE_RADIO_MENU_ALT, "CMenuFrm"}, {ID_PAGE_KEYS, "CKeySetButtonFrm"}, {ID_PAGE_TRUNK_KEYS, "CPdtBaseKeyFrm"},
        {ID_PAGE_DTMF_SYSTEMS, "CDtmfSystemFrm"}, {ID_PAGE_DIGITAL_CONTACTS, "CDigitalContactFrm"}, {ID_PAGE_PDT_NETWORK, "CPdtNetFrm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(PageClassForCommand(c.id), c.cls);
    }
}

TEST(PageCommandTable, ListModeCommands)
{
    const struct { unsigned id; PageListMode mode; std::uint8_t value; } cases[] = {
        {ID_PAGE_RX_GROUP_LISTS, PageListMode::RxGroupPageMode, 0}, {ID_PAGE_PDT_GROUPS, PageListMode::RxGroupPageMode, 1},
        {ID_PAGE_MPT_GROUPS, PageListMode::RxGroupPageMode, 2}, {ID_PAGE_PDT_GROUP_LISTS, PageListMode::PdtListSelector, 1},
        {ID_PAGE_MPT_GROUP_LISTS, PageListMode::PdtListSelector, 2},
    };
    int listRows = 0;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable())
        listRows += row.listMode != PageListMode::None ? 1 : 0;
    EXPECT_EQ(listRows, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const PAGE_COMMAND_DATA* row = FindPageCommand(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->listMode, c.mode);
        EXPECT_EQ(row->listModeValue, c.value);
    }
}

TEST(PageCommandTable, ModelVariantsCompareWholeNamesWithCase)
{
    RadioGlobalsGuard guard;
    const struct { const char16_t* model; const char* menu; const char* keys; const char* pdtKeys; } cases[] = {
        {u"QV065", "CMenuObrFrm", "CKeySetButtonFrm", "CPdtBaseKeyFrm"},
        {u"QV465Id", "CMenuObrFrm", "CKeySetButtonFrm", "CPdtBaseKeyFrm"},
        {u"QV465", "CMenuObrFrm", "CKeySetButtonFrm", "CPdtBaseKeyFrm"},
        {u"QV467", "CMenuObrFrm", "CKeySetButtonFrm", "CPdtBaseKeyFrm"},
        {u"QV365", "CMenuObrFrm", "CKeySetButtonFrm", "CPdtBaseKeyFrm"},
        {u"ZN395Q", "CMenuObrFrm", "CKeySetButtonFrm", "CPdtBaseKeyFrm"},
        {u"qv465", "CMenuFrm", "CKeySetButtonFrm", "CPdtBaseKeyFrm"},
        {u"QV4651", "CMenuFrm", "CKeySetButtonFrm", "CPdtBaseKeyFrm"},
        {u"QL625", "CMenuFrm", "CKeySetButtonMobileFrm", "CPdtBaseMobileKeyFrm"},
        {u"CL685", "CMenuFrm", "CKeySetButtonMobileFrm", "CPdtBaseMobileKeyFrm"},
        {u"QL625N", "CMenuFrm", "CKeySetButtonMobileFrm", "CPdtBaseMobileKeyFrm"},
        {u"CL685N", "CMenuFrm", "CKeySetButtonMobileFrm", "CPdtBaseMobileKeyFrm"},
        {u"QL665", "CMenuFrm", "CKeySetButtonMobileFrm", "CPdtBaseMobileKeyFrm"},
        {u"QL665(E)", "CMenuFrm", "CKeySetButtonMobileFrm", "CPdtBaseMobileKeyFrm"},
        {u"QL665E", "CMenuFrm", "CKeySetButtonFrm", "CPdtBaseKeyFrm"},
        {u"", "CMenuFrm", "CKeySetButtonFrm", "CPdtBaseKeyFrm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.model).toStdString());
        g_strRadioModel = c.model;
        EXPECT_EQ(PageClassForCommand(ID_PAGE_RADIO_MENU_ALT), c.menu);
        EXPECT_EQ(PageClassForCommand(ID_PAGE_RADIO_MENU), c.menu);
        EXPECT_EQ(PageClassForCommand(ID_PAGE_KEYS), c.keys);
        EXPECT_EQ(PageClassForCommand(ID_PAGE_TRUNK_KEYS), c.pdtKeys);
    }
}

TEST(PageCommandTable, RegionProtocolAndMarkerVariants)
{
    RadioGlobalsGuard guard;
    TempDir dir;
    g_AppDir = dir.Wide();

    for (int region : {0, 2, 4}) {
        SCOPED_TRACE(region);
        g_nSignalRegion = region;
        const char* expected = region == 2 ? "CDtmfSystem5TFrm" : "CDtmfSystemFrm";
        EXPECT_EQ(PageClassForCommand(ID_PAGE_DTMF_SYSTEMS_ALT), expected);
        EXPECT_EQ(PageClassForCommand(ID_PAGE_DTMF_SYSTEMS), expected);
    }

    auto machine = std::make_unique<CMachineData>();
    g_pMachineData = machine.get();
    for (std::uint8_t protocol : {0, 1, 2}) {
        SCOPED_TRACE(protocol);
        machine->m_DigitalSignalling.digitalProtocol = protocol;
        EXPECT_EQ(PageClassForCommand(ID_PAGE_DIGITAL_CONTACTS), protocol != 0 ? "CDigitalPdtContactFrm" : "CDigitalContactFrm");
    }
    g_pMachineData = nullptr;
    EXPECT_EQ(PageClassForCommand(ID_PAGE_DIGITAL_CONTACTS), "CDigitalContactFrm");

    EXPECT_EQ(PageClassForCommand(ID_PAGE_PDT_NETWORK), "CPdtNetFrm");
    std::ofstream(dir / "Pellavor.txt") << "x";
    EXPECT_EQ(PageClassForCommand(ID_PAGE_PDT_NETWORK), "CPdtNetPellavorFrm");
}

class PageRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { CPageRegistry::Instance().Clear(); }
    void TearDown() override { CPageRegistry::Instance().Clear(); }
    RadioGlobalsGuard m_Guard;
};

TEST_F(PageRegistryTest, LookupGivesSlotAndFactoryOnlyForRegisteredClasses)
{
    CPageRegistry& registry = CPageRegistry::Instance();
    g_strRadioModel = u"QV400";

    PAGE_OPEN_DATA open = registry.Lookup(ID_PAGE_2TONE_CONTACTS_ALT);
    EXPECT_EQ(open.slotKey, "C2TContactFrm");
    EXPECT_FALSE(open.factory) << "nothing registered yet";

    int made = 0;
    registry.Register("C2TContactFrm", [&made]() -> CPageBase* { ++made; return nullptr; });
    for (int id : {ID_PAGE_2TONE_CONTACTS_ALT, ID_PAGE_2TONE_CONTACTS}) {
        SCOPED_TRACE(id);
        open = registry.Lookup(id);
        EXPECT_EQ(open.slotKey, "C2TContactFrm");
        ASSERT_TRUE(open.factory);
        open.factory();
    }
    EXPECT_EQ(made, 2);

    open = registry.Lookup(12345);
    EXPECT_TRUE(open.slotKey.empty());
    EXPECT_FALSE(open.factory);

    // The variant class needs a factory of its own.
    registry.Register("CMenuFrm", [] { return static_cast<CPageBase*>(nullptr); });
    g_strRadioModel = u"QV465";
    open = registry.Lookup(ID_PAGE_RADIO_MENU_ALT);
    EXPECT_EQ(open.slotKey, "CMenuObrFrm");
    EXPECT_FALSE(open.factory);
}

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

// A descriptor row that names its own command: registering the row adds the
// command to the page command table (once), a fixed command is never taken
// over, and unregistering or clearing takes the command away again.
TEST_F(PageRegistryTest, ARowsOwnCommandOpensItsPageWhileTheRowIsRegistered)
{
    static const PAGE_DESCRIPTOR rows[] = {
        {"CRowCommandFrm", CountRowPage, u"audio.htm", 0, 40001},
        {"CTakesAFixedIdFrm", MakeNoPage, u"audio.htm", 0, ID_PAGE_GEN_AUDIO},
    };
    CPageRegistry& registry = CPageRegistry::Instance();
    const std::size_t fixed = PageCommandTable().size();
    EXPECT_EQ(FindPageCommand(40001), nullptr);

    registry.Register(rows);
    const PAGE_COMMAND_DATA* row = FindPageCommand(40001);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row, &PageCommandTable().back());
    EXPECT_EQ(PageClassForCommand(40001), "CRowCommandFrm");
    g_RowPageMade = 0;
    const PAGE_OPEN_DATA open = registry.Lookup(40001);
    EXPECT_EQ(open.slotKey, "CRowCommandFrm");
    ASSERT_TRUE(open.factory);
    open.factory();
    EXPECT_EQ(g_RowPageMade, 1);
    EXPECT_EQ(PageClassForCommand(ID_PAGE_GEN_AUDIO), "CGenAudioFrm");
    EXPECT_EQ(PageCommandTable().size(), fixed + 1);
    const auto names = AllPageClassNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "CRowCommandFrm"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "CTakesAFixedIdFrm"), 0);

    registry.Register(rows);
    EXPECT_EQ(PageCommandTable().size(), fixed + 1) << "registered twice, one command";

    EXPECT_TRUE(registry.Unregister("CRowCommandFrm"));
    EXPECT_EQ(FindPageCommand(40001), nullptr);
    EXPECT_EQ(PageCommandTable().size(), fixed);

    registry.Register(rows);
    ASSERT_NE(FindPageCommand(40001), nullptr);
    registry.Clear();
    EXPECT_EQ(FindPageCommand(40001), nullptr);
    EXPECT_EQ(PageCommandTable().size(), fixed);
    EXPECT_EQ(PageClassForCommand(ID_PAGE_GEN_AUDIO), "CGenAudioFrm");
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
