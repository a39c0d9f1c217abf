// Page routing from the catalogue: every tree row and menu item of every
// model opens the page class its catalogue row names for that command in
// that configuration (model, sub-type and region, digital protocol, marker
// files), or is a command with a handler of its own. A few known routings
// per variant rule and the list modes keep the catalogue's rules honest.
#include "shell/NavFixture.h"

#include "common/PageCommandIds.h"
#include "model/MachineData.h"
#include "pages/AllPages.h"
#include "pages/PageCatalog.h"
#include "shell/DeviceCommands.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/MainMenu.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"

#include <QMenuBar>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using PageMaker = CPageBase* (*)();

// The catalogue row that should open a command now: the variant row whose
// rule holds, else the one plain row naming the command. Null, with a
// failure, when no plain row or more than one names it.
const PAGE_DESCRIPTOR* CatalogueRowFor(const std::vector<PAGE_DESCRIPTOR>& catalogue, int commandId, std::size_t* index)
{
    // A command can be named by one plain row and by variant rows besides, so both candidates are
    // kept until the whole catalogue has been read. The order of the rows then does not decide
    // between plain and variant.
    const PAGE_DESCRIPTOR* plain = nullptr;
    const PAGE_DESCRIPTOR* variant = nullptr;
    int plainRows = 0;
    for (const PAGE_DESCRIPTOR& row : catalogue) {
        // The position matters as well as the match: a plain row's list mode values run parallel
        // to its command ids, so the second id of a row gives index 1 and takes values[1].
        const auto at = std::find(row.commandIds.begin(), row.commandIds.end(), commandId);
        if (at == row.commandIds.end())
            continue;
        if (row.variant == PageVariantRule::None) {
            ++plainRows;
            plain = &row;
            *index = static_cast<std::size_t>(at - row.commandIds.begin());
        } else if (variant == nullptr && PageVariantRuleHolds(row.variant)) {
            // The first variant row whose rule holds is kept and later ones are not even tested.
            // The index is not set here, so it still belongs to the plain row.
            variant = &row;
        }
    }
    // An ASSERT cannot be used in a function that returns a value, so the search goes on after a
    // wrong count. With two plain rows the later one is returned along with the failure; with
    // none, the result is null unless a variant holds.
    EXPECT_EQ(plainRows, 1) << commandId << ": one catalogue row opens a command when no variant rule holds";
    return variant != nullptr ? variant : plain;
}

// The routing the program uses (the registry's answer, which the page host
// opens) against the catalogue row.
void ExpectOpensTheCataloguesPage(const std::vector<PAGE_DESCRIPTOR>& catalogue, int commandId)
{
    // The helper runs thousands of times from nested loops, so the trace is what tells which
    // command a failure belongs to.
    SCOPED_TRACE(commandId);
    std::size_t index = 0;
    const PAGE_DESCRIPTOR* expected = CatalogueRowFor(catalogue, commandId, &index);
    ASSERT_NE(expected, nullptr) << "no catalogue row names the command";
    const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(static_cast<unsigned>(commandId));
    EXPECT_EQ(open.slotKey, expected->pageClass);
    ASSERT_TRUE(open.factory) << "routes to no registered page";
    // target gives the stored callable only when its type is exactly a plain function pointer. A
    // factory wrapped in a lambda would give null here and stop at the next assertion.
    const PageMaker* maker = open.factory.target<PageMaker>();
    ASSERT_NE(maker, nullptr);
    // Comparing the function pointers catches a slot registered under the right class name but
    // with another page's factory.
    EXPECT_EQ(*maker, expected->factory) << "opens another factory than the row's";
    const PAGE_COMMAND_DATA* command = FindPageCommand(static_cast<unsigned>(commandId));
    ASSERT_NE(command, nullptr);
    // List modes are compared for plain rows only, because the index was taken from the plain row
    // and says nothing about positions in a variant row.
    if (expected->variant == PageVariantRule::None) {
        EXPECT_EQ(command->listMode, expected->listMode.global);
        EXPECT_EQ(command->listModeValue, expected->listMode.values[index]);
    }
}

// Gives each test a freshly filled registry and a default machine behind the global pointer that
// the digital protocol rule reads. Tests change the selection, the protocol or the marker files
// and then ask the registry again.
class PageRoutingTest : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        // Cleared before registering, so pages left by an earlier test cannot mix with this set.
        CPageRegistry::Instance().Clear();
        RegisterAllPages();
        m_Machine.SetDefaults();
        g_pMachineData = &m_Machine;
    }
    void TearDown() override
    {
        // The frame goes first, while the machine, the registry and the program folder it was
        // built on are still in place.
        m_Frame.reset();
        g_pMachineData = m_SavedMachine;
        CPageRegistry::Instance().Clear();
        NavProgramFolderTest::TearDown();
    }

    // The commands the menu and the side bar's tree send for the selection.
    std::set<int> SentCommands(CEditBar& bar) const
    {
        // A set, because the menu and the tree may send the same command and it needs checking
        // once per selection.
        std::set<int> sent;
        QMenuBar menu;
        BuildMainMenu(menu, CurrentNavContext(), {}, true);
        for (int id : MenuCommandIds(menu))
            sent.insert(id);
        // The tree is rebuilt from the current context, so the selection must be made before this
        // method is called.
        bar.RebuildTree(CurrentNavContext());
        // The iterator visits nested rows too and ends on a null item. Rows whose command is 0
        // send nothing and are skipped.
        for (QTreeWidgetItemIterator it(bar.Tree()); *it != nullptr; ++it)
            if (const int id = bar.CommandOfItem(*it); id != 0)
                sent.insert(id);
        return sent;
    }

    CMachineData m_Machine;
    // Initialised when the fixture is constructed, before SetUp redirects the global, so it holds
    // the pointer to put back.
    CMachineData* m_SavedMachine = g_pMachineData;
    std::unique_ptr<CMainFrame> m_Frame;
};

} // namespace

TEST_F(PageRoutingTest, EveryTreeRowAndMenuItemOfEveryModelOpensTheCataloguesPageOrHasAHandler)
{
    for (const char* marker : {"adjustmode.txt", "TestFreq.txt", "TemperatureProtect.txt", "DDA.txt", "IPconfig.txt",
                               "Telemtry.txt", "TT3ExpertMode.txt"})
        Touch(marker);
    m_Frame = std::make_unique<CMainFrame>();
    // The handler checks that follow come before the shell commands are installed, so they can
    // only be met by the navigation itself.
    CEditBar* bar = InstallNavigation(*m_Frame);
    ASSERT_NE(bar, nullptr);
    // The window and help commands the navigation gives a handler.
    for (int id : {32778, 57650, 57664, 57665})
        EXPECT_TRUE(m_Frame->HasCommandHandler(id)) << id;
    // The frame as start-up makes it: file, device, tool and repeater commands.
    InstallShellCommands(*m_Frame);
    InstallRepeaterPages(*m_Frame);
    // Kept for the whole test, since the row pointers used in the checks point into this vector.
    const std::vector<PAGE_DESCRIPTOR> catalogue = PageCatalog();

    std::vector<std::u16string> models;
    for (const NAV_MODEL_CASE& m : kNavRadioModels)
        models.emplace_back(m.model);
    models.emplace_back(u"ECX6585");
    std::set<int> pageCommands;
    std::set<int> handled;
    int checks = 0;
    for (const std::u16string& model : models) {
        // The values combine a low half of 2 or 4 with a high half of 0, 1 or 3: 18 is 16 + 2 and
        // 52 is 48 + 4.
        for (int subType : {2, 4, 18, 20, 50, 52}) {
            SCOPED_TRACE(Utf8(model) + " sub-type " + std::to_string(subType));
            Select(model, subType);
            // Collected once per selection, before the protocol and the marker are varied, so each
            // command in it is tried under all four combinations.
            const std::set<int> sent = SentCommands(*bar);
            for (int id : sent) {
                // A command without a page entry must have a handler on the frame; otherwise
                // choosing it would do nothing.
                if (FindPageCommand(static_cast<unsigned>(id)) == nullptr) {
                    EXPECT_TRUE(m_Frame->HasCommandHandler(id)) << id << " opens no page and has no handler";
                    handled.insert(id);
                    continue;
                }
                pageCommands.insert(id);
                // The rules beside the selection: the digital protocol and the marker file.
                for (std::uint8_t protocol : {0, 1}) {
                    m_Machine.m_DigitalSignalling.digitalProtocol = protocol;
                    // The marker is absent on the first pass and present on the second, so it is
                    // left behind after each command and has to be removed once the loops end.
                    for (bool pellavor : {false, true}) {
                        if (pellavor)
                            Touch("Pellavor.txt");
                        else
                            Remove("Pellavor.txt");
                        ExpectOpensTheCataloguesPage(catalogue, id);
                        ++checks;
                    }
                }
            }
        }
    }
    Remove("Pellavor.txt");
    // These floors keep the test from passing on an empty menu or tree. At four checks per command
    // and selection, more than 10000 checks takes over 2500 such pairs.
    EXPECT_GT(pageCommands.size(), 100u);
    EXPECT_GT(handled.size(), 30u);
    EXPECT_GT(checks, 10000);
}

// The command table the registry makes holds every command a catalogue row
// names, once, and nothing else; its classes are exactly the catalogue
// classes that some command opens.
TEST_F(PageRoutingTest, HoldsEveryCommandOnceAndEveryPageClass)
{
    std::set<unsigned> named;
    std::set<std::string> commandClasses;
    for (const PAGE_DESCRIPTOR& row : PageCatalog()) {
        for (int id : row.commandIds) {
            // Ids of zero or below are placeholders to this test and are expected in no table row.
            if (id > 0) {
                named.insert(static_cast<unsigned>(id));
                commandClasses.insert(row.pageClass);
            }
        }
    }
    ASSERT_GT(named.size(), 100u);

    const auto table = PageCommandTable();
    std::set<unsigned> ids;
    for (const PAGE_COMMAND_DATA& row : table) {
        SCOPED_TRACE(row.commandId);
        EXPECT_TRUE(ids.insert(row.commandId).second) << "duplicate id";
        EXPECT_EQ(named.count(row.commandId), 1u) << "no catalogue row names the command";
        // Comparing addresses requires the table to be a view of the storage the lookup searches;
        // a copy would fail here even with equal contents.
        EXPECT_EQ(FindPageCommand(row.commandId), &row);
        EXPECT_NE(row.pageClass, nullptr) << "only a variant row names the command";
        // A variant class and a rule come together or not at all.
        EXPECT_EQ(row.variantClass != nullptr, row.rule != PageVariantRule::None);
    }
    // The loop showed that nothing extra is in the table; equality also shows that nothing is
    // missing.
    EXPECT_EQ(ids, named) << "a command a catalogue row names is missing from the table";
    const std::vector<std::string> classes = AllPageClassNames();
    EXPECT_EQ(std::set<std::string>(classes.begin(), classes.end()), commandClasses);
    EXPECT_EQ(FindPageCommand(32778), nullptr);  // close all pages is no page command
    EXPECT_EQ(FindPageCommand(0), nullptr);
    EXPECT_TRUE(PageClassForCommand(57600).empty());
}

TEST_F(PageRoutingTest, KnownCommandsOpenTheirClasses)
{
    // The expected classes depend on this selection: region 2 would change the DTMF systems page,
    // and a mobile model such as QL625 the key pages. The default protocol and the absent marker
    // file decide the last two rows.
    g_strRadioModel = u"QV400";
    g_nSignalRegion = 4;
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

TEST_F(PageRoutingTest, ListModeCommands)
{
    const struct { unsigned id; PageListMode mode; std::uint8_t value; } cases[] = {
        {ID_PAGE_RX_GROUP_LISTS, PageListMode::RxGroupPageMode, 0}, {ID_PAGE_PDT_GROUPS, PageListMode::RxGroupPageMode, 1},
        {ID_PAGE_MPT_GROUPS, PageListMode::RxGroupPageMode, 2}, {ID_PAGE_PDT_GROUP_LISTS, PageListMode::PdtListSelector, 1},
        {ID_PAGE_MPT_GROUP_LISTS, PageListMode::PdtListSelector, 2},
    };
    int listRows = 0;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable())
        listRows += row.listMode != PageListMode::None ? 1 : 0;
    // The count makes a sixth list mode row fail until it is added to the cases.
    EXPECT_EQ(listRows, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const PAGE_COMMAND_DATA* row = FindPageCommand(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->listMode, c.mode);
        EXPECT_EQ(row->listModeValue, c.value);
    }
}

// Near misses prove the exact comparison: qv465 differs in case, QV4651 only begins with a listed
// name, and QL665E lacks the brackets of QL665(E). All three, like the empty name, get the plain
// pages.
TEST_F(PageRoutingTest, ModelVariantsCompareWholeNamesWithCase)
{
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
        SCOPED_TRACE(Utf8(c.model));
        g_strRadioModel = c.model;
        EXPECT_EQ(PageClassForCommand(ID_PAGE_RADIO_MENU_ALT), c.menu);
        EXPECT_EQ(PageClassForCommand(ID_PAGE_RADIO_MENU), c.menu);
        EXPECT_EQ(PageClassForCommand(ID_PAGE_KEYS), c.keys);
        EXPECT_EQ(PageClassForCommand(ID_PAGE_TRUNK_KEYS), c.pdtKeys);
    }
}

TEST_F(PageRoutingTest, RegionProtocolAndMarkerVariants)
{
    // Only region 2 selects the other DTMF page; 0 and 4 both fall back to the plain row.
    for (int region : {0, 2, 4}) {
        SCOPED_TRACE(region);
        g_nSignalRegion = region;
        const char* expected = region == 2 ? "CDtmfSystem5TFrm" : "CDtmfSystemFrm";
        EXPECT_EQ(PageClassForCommand(ID_PAGE_DTMF_SYSTEMS_ALT), expected);
        EXPECT_EQ(PageClassForCommand(ID_PAGE_DTMF_SYSTEMS), expected);
    }

    // Protocol 2 is included to show that any non-zero value selects the PDT page, not just 1.
    for (std::uint8_t protocol : {0, 1, 2}) {
        SCOPED_TRACE(protocol);
        m_Machine.m_DigitalSignalling.digitalProtocol = protocol;
        EXPECT_EQ(PageClassForCommand(ID_PAGE_DIGITAL_CONTACTS), protocol != 0 ? "CDigitalPdtContactFrm" : "CDigitalContactFrm");
    }
    // The machine still holds protocol 2 from the loop, so the plain page here comes from the null
    // pointer and not from a zero protocol. TearDown puts the saved pointer back.
    g_pMachineData = nullptr;
    EXPECT_EQ(PageClassForCommand(ID_PAGE_DIGITAL_CONTACTS), "CDigitalContactFrm");

    // Asked before and after the file appears, which shows that the rule looks at the folder on
    // each lookup and keeps no earlier answer.
    EXPECT_EQ(PageClassForCommand(ID_PAGE_PDT_NETWORK), "CPdtNetFrm");
    Touch("Pellavor.txt");
    EXPECT_EQ(PageClassForCommand(ID_PAGE_PDT_NETWORK), "CPdtNetPellavorFrm");
}
