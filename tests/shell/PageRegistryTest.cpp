// The page command table, its variant rules and the page registry.
#include "common/Globals.h"
#include "model/MachineData.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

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
        {32862, "CAnaChanInfoFrm"}, {32871, "CAnaChanInfoFrm"}, {33991, "CZoneSettingFrm"},
        {32779, "CUserDefinedAlertFrm"}, {33039, "CAccessoriesFrm"}, {32844, "CDigitalQuickTextMsgFrm"},
        {32918, "CDigitalQuickTextMsgFrm"}, {32808, "C2TContactFrm"}, {33025, "C2TContactFrm"},
        {32791, "CPersonalFrm"}, {33965, "CPersonalFrm"}, {33966, "CPersonalFrm"},
        {32896, "CCallListFrm"}, {34005, "CMptMulBaseStation"}, {33964, "CPdtScanQuickExchCtrlCh"},
        {34016, "CT3TimerView"}, {32782, "CRadioInfoFrm"}, {32872, "CTestFrequencyFrm"},
        {32930, "CDigitalRxGroupListFrm"}, {34011, "CPdtContactClusterListFrm"},
        {32785, "CMenuFrm"}, {32921, "CKeySetButtonFrm"}, {32987, "CPdtBaseKeyFrm"},
        {33019, "CDtmfSystemFrm"}, {32928, "CDigitalContactFrm"}, {32992, "CPdtNetFrm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(PageClassForCommand(c.id), c.cls);
    }
}

TEST(PageCommandTable, ListModeCommands)
{
    const struct { unsigned id; PageListMode mode; std::uint8_t value; } cases[] = {
        {32930, PageListMode::RxGroupPageMode, 0}, {33000, PageListMode::RxGroupPageMode, 1},
        {34010, PageListMode::RxGroupPageMode, 2}, {32931, PageListMode::PdtListSelector, 1},
        {34011, PageListMode::PdtListSelector, 2},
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
        EXPECT_EQ(PageClassForCommand(32785), c.menu);
        EXPECT_EQ(PageClassForCommand(32916), c.menu);
        EXPECT_EQ(PageClassForCommand(32921), c.keys);
        EXPECT_EQ(PageClassForCommand(32987), c.pdtKeys);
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
        EXPECT_EQ(PageClassForCommand(32892), expected);
        EXPECT_EQ(PageClassForCommand(33019), expected);
    }

    auto machine = std::make_unique<CMachineData>();
    g_pMachineData = machine.get();
    for (std::uint8_t protocol : {0, 1, 2}) {
        SCOPED_TRACE(protocol);
        machine->m_DigitalSignalling.digitalProtocol = protocol;
        EXPECT_EQ(PageClassForCommand(32928), protocol != 0 ? "CDigitalPdtContactFrm" : "CDigitalContactFrm");
    }
    g_pMachineData = nullptr;
    EXPECT_EQ(PageClassForCommand(32928), "CDigitalContactFrm");

    EXPECT_EQ(PageClassForCommand(32992), "CPdtNetFrm");
    std::ofstream(dir / "Pellavor.txt") << "x";
    EXPECT_EQ(PageClassForCommand(32992), "CPdtNetPellavorFrm");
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

    PAGE_OPEN_DATA open = registry.Lookup(32808);
    EXPECT_EQ(open.slotKey, "C2TContactFrm");
    EXPECT_FALSE(open.factory) << "nothing registered yet";

    int made = 0;
    registry.Register("C2TContactFrm", [&made]() -> CPageBase* { ++made; return nullptr; });
    for (unsigned id : {32808u, 33025u}) {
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
    open = registry.Lookup(32785);
    EXPECT_EQ(open.slotKey, "CMenuObrFrm");
    EXPECT_FALSE(open.factory);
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

} // namespace
