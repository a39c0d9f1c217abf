// The network pages driven through their controls: the composed system code
// and its parts, the ranges a model and the location-area bits give, the
// corrections when a box is left, the bytes stored and the bytes never
// touched, and the regional page the network command opens while its marker
// file is present.
#include <gtest/gtest.h>
#include "common/PageCommandIds.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "common/Globals.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtNetFrm.h"
#include "pages/pdt/PdtNetPellavorFrm.h"
#include "pages/PageCatalog.h"
#include "shell/PageRegistry.h"
#include "support/TempDir.h"
#include "PdtFixture.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
using Page = CPdtNetFrm;
using Regional = CPdtNetPellavorFrm;

TEST(PdtNetRules, ComposedCodes)
{
    struct Case
    {
        int model;
        const char *network, *bits, *area, *site;
        bool tierThree;
        const char* code;
    } cases[] = {
        {3, "2", "5", "16", "16", false, "11010111101111"},  // PDT defaults
        {3, "1", "0", "16", "15", true, "11010000001111"},   // Tier III defaults (bits passed as "0")
        {2, "2", "3", "8", "1", false, "10000111100000"},    // PDT Large after the choice
        {2, "1", "0", "8", "1", true, "10000100000001"},     // Tier III Large
        {0, "2", "0", "1", "8", false, "00000000001111"},    // Tiny, no location area: the site takes 3 digits
        {3, "0", "5", "16", "16", false, "110111101111"},    // network 0 on PDT: no network digits
        {3, "2", "10", "1024", "1", false, "11011111111111"}, // bits = S: the area code fills the site field
        {1, "129", "2", "1", "1", false, "0100000"},          // a part too wide is left out
        {7, "2", "5", "16", "16", false, "010111101111"},     // a model above 3 has no digits and counts as Huge
    };
    for (const Case& c : cases)
        EXPECT_EQ(PdtNetRules::ComposeSystemCode(c.model, c.network, c.bits, c.area, c.site, c.tierThree),
                  QString::fromLatin1(c.code))
            << c.model << " " << c.network << " " << c.bits << " " << c.area << " " << c.site;
    EXPECT_EQ(PdtNetRules::ComposeRegionalCode(3, "1", "1", "14", "15"), "11010111101111");
    EXPECT_EQ(PdtNetRules::ComposeRegionalCode(0, "1", "1", "14", "15"), "00010111101111");
    EXPECT_EQ(PdtNetRules::ComposeRegionalCode(3, "4", "1", "14", "15"), "110111101111");
}

TEST(PdtNetRules, RangesByModelAndLocationAreaBits)
{
    struct Case
    {
        int model, bits;
        bool tierThree;
        std::array<int, 6> ranges; // network, area code, site (minimum, maximum)
    } cases[] = {
        {3, 5, false, {1, 4, 1, 32, 1, 32}},  {3, 5, true, {0, 3, 1, 32, 0, 1023}},
        {2, 3, false, {1, 16, 1, 8, 1, 32}},  {2, 3, true, {0, 15, 1, 8, 0, 255}},
        {0, 0, false, {1, 512, 1, 1, 1, 8}},  {1, 5, false, {1, 128, 1, 32, 1, 1}},
    };
    for (const Case& c : cases) {
        const PdtNetRules::NET_RANGES r = PdtNetRules::LoadRanges(c.model, c.bits, c.tierThree);
        EXPECT_EQ((std::array<int, 6>{r.network.minimum, r.network.maximum, r.laCode.minimum, r.laCode.maximum,
                                      r.site.minimum, r.site.maximum}),
                  c.ranges)
            << c.model << " " << c.bits << " " << c.tierThree;
        EXPECT_EQ(r.laBits.maximum, PdtNetRules::Bits(c.model).site);
    }
    // Bits above the site field set no area code or PDT site range.
    const PdtNetRules::NET_RANGES wide = PdtNetRules::LoadRanges(0, 9, false);
    EXPECT_FALSE(wide.laCode.set);
    EXPECT_FALSE(wide.site.set);
    // After a model choice the PDT site code counts 3 bits of area.
    EXPECT_EQ(PdtNetRules::ModelRanges(2, false).site.maximum, 32);
    EXPECT_EQ(PdtNetRules::ModelRanges(2, false).site.limit, 2);
    EXPECT_EQ(PdtNetRules::ModelRanges(0, false).site.maximum, 1);
}

class PdtNetPage : public ::testing::Test
{
protected:
    void Open(std::uint8_t subType = 18)
    {
        page.reset();
        config.reset();
        config = std::make_unique<PdtConfig>(subType);
        Reopen();
    }
    void Reopen()
    {
        page.reset();
        page = std::make_unique<Page>();
        page->InitialUpdate();
    }
    void TearDown() override
    {
        page.reset();
        config.reset();
    }
    template <typename T = QLineEdit>
    T* Ctl(int id)
    {
        return Form::Ctl<T>(page.get(), id);
    }
    QString Shown(int id) { return Ctl(id)->text(); }
    // Typed, then the box is left.
    void Type(int id, const QString& text)
    {
        Ctl(id)->setText(text);
        emit Ctl(id)->editingFinished();
    }
    void Choose(int id, int index) { Ctl<QComboBox>(id)->setCurrentIndex(index); }
    std::pair<double, double> Range(int id)
    {
        const FORM_FIELD_DATA* row = page->Form()->Row(id);
        return {row->number.minimum, row->number.maximum};
    }
    PDT_NETWORK_DATA& Block() { return config->md().m_PdtNetwork; }
    std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(&Block()); }

    LanguageScope language;
    std::unique_ptr<PdtConfig> config;
    std::unique_ptr<Page> page;
};

// The site code under every model (one the list lacks too) and every count
// of location area bits: the box shows the stored code whole, whatever the
// range and the typing limit the model and the bits give it, and a visit
// keeps it.
TEST_F(PdtNetPage, ASiteCodeShowsWholeUnderEveryModelAndBitCount)
{
    for (std::uint8_t subType : {18, 20}) {
        Open(subType);
        for (std::uint8_t model : {0, 1, 2, 3, 9})
            for (std::uint8_t bits : {0, 3, 10, 200})
                for (std::uint16_t site : {0, 1, 1024, 11776, 65535}) {
                    SCOPED_TRACE(std::to_string(subType) + " model " + std::to_string(model) + " bits "
                                 + std::to_string(bits) + " site " + std::to_string(site));
                    Block().network_model = model;
                    Block().la_bits = bits;
                    Block().site_code = site;
                    const PDT_NETWORK_DATA before = Block();
                    Reopen();
                    EXPECT_EQ(Shown(CPdtNetFrm::kIdSiteCode), QString::number(site));
                    page->PageDeactivated();
                    EXPECT_EQ(Block().site_code, site);
                    EXPECT_EQ(Block().la_bits, before.la_bits);
                }
    }
}

TEST_F(PdtNetPage, NewConfigurationsOfBothFamilies)
{
    struct Case
    {
        std::uint8_t subType;
        const char *network, *site, *code;
    } cases[] = {{18, "2", "16", "11010111101111"}, {50, "1", "15", "11010000001111"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        Open(c.subType);
        EXPECT_EQ(Ctl<QComboBox>(Page::kIdModel)->currentText(), Text(TextId::PdtNetModelHuge));
        EXPECT_EQ(Shown(Page::kIdNetworkCode), c.network);
        EXPECT_EQ(Shown(Page::kIdLaBits), "5");
        EXPECT_EQ(Shown(Page::kIdLaCode), "16");
        EXPECT_EQ(Shown(Page::kIdSiteCode), c.site);
        EXPECT_EQ(Shown(Page::kIdSystemCode), c.code);
        const bool tier3 = c.subType == 50;
        for (int id : {Page::kIdLaCode, Page::kIdIdentifier, Page::kIdThreeWay})
            EXPECT_EQ(Ctl<QWidget>(id)->isVisibleTo(page.get()), !tier3) << id;
        EXPECT_FALSE(page->IsLoadingControls());
        // Leaving the page unchanged leaves the block as it was.
        const PDT_NETWORK_DATA before = Block();
        page->StoreControls();
        EXPECT_EQ(std::memcmp(&before, &Block(), sizeof before), 0);
    }
}

TEST_F(PdtNetPage, ChoosingLargeOnPdtStartsTheCodesAgainAndStoresOneDigitPerNibble)
{
    Open();
    Choose(Page::kIdModel, 2);
    EXPECT_EQ(Shown(Page::kIdNetworkCode), "2");
    EXPECT_EQ(Range(Page::kIdNetworkCode), std::make_pair(1.0, 16.0));
    EXPECT_EQ(Shown(Page::kIdLaBits), "3");
    EXPECT_EQ(Shown(Page::kIdLaCode), "8");
    EXPECT_EQ(Shown(Page::kIdSiteCode), "1");
    EXPECT_EQ(Range(Page::kIdSiteCode), std::make_pair(1.0, 32.0));
    EXPECT_EQ(Shown(Page::kIdSystemCode), "10000111100000");
    page->StoreControls();
    const std::uint8_t code[7] = {0x10, 0x00, 0x01, 0x11, 0x10, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(Block().system_code, code, 7), 0);
    EXPECT_EQ(Block().network_model, 2);
    EXPECT_EQ(Block().network_code, 2);
    EXPECT_EQ(Block().la_bits, 3);
    EXPECT_EQ(Block().la_code, 8);
    EXPECT_EQ(Block().site_code, 1);
}

TEST_F(PdtNetPage, ChoosingLargeOnTierThreeCountsFromZero)
{
    Open(50);
    Choose(Page::kIdModel, 2);
    EXPECT_EQ(Shown(Page::kIdNetworkCode), "1");
    EXPECT_EQ(Range(Page::kIdNetworkCode), std::make_pair(0.0, 15.0));
    EXPECT_EQ(Shown(Page::kIdSiteCode), "1");
    EXPECT_EQ(Range(Page::kIdSiteCode), std::make_pair(0.0, 255.0));
    EXPECT_EQ(Shown(Page::kIdSystemCode), "10000100000001");
    // The location-area bits reset the hidden area code and leave the code.
    Type(Page::kIdLaBits, "6");
    EXPECT_EQ(Shown(Page::kIdLaCode), "1");
    EXPECT_EQ(Shown(Page::kIdSiteCode), "1");
    EXPECT_EQ(Shown(Page::kIdSystemCode), "10000100000001");
    // A typed site code 0 is a Tier III code.
    Type(Page::kIdSiteCode, "0");
    EXPECT_EQ(Shown(Page::kIdSiteCode), "0");
    EXPECT_EQ(Shown(Page::kIdSystemCode), "10000100000000");
}

TEST_F(PdtNetPage, TinyWithoutLocationAreaGivesTheSiteAllThreeDigits)
{
    Open();
    Choose(Page::kIdModel, 0);
    Type(Page::kIdLaBits, "0");
    EXPECT_EQ(Range(Page::kIdLaCode), std::make_pair(1.0, 1.0));
    EXPECT_EQ(Range(Page::kIdSiteCode), std::make_pair(1.0, 8.0));
    EXPECT_EQ(Shown(Page::kIdSystemCode), "00000000001000");
    Type(Page::kIdSiteCode, "8");
    EXPECT_EQ(Shown(Page::kIdSystemCode), "00000000001111");
    // Above the range: corrected when the box is left.
    Type(Page::kIdSiteCode, "9");
    EXPECT_EQ(Shown(Page::kIdSiteCode), "8");
    Type(Page::kIdLaBits, "7");
    EXPECT_EQ(Shown(Page::kIdLaBits), "3");
}

// The location-area bits the model choice wrote, left later without typing
// (the focus passing through, after the page stored), start no codes again:
// the site code the user typed after the choice stays, shown and stored.
TEST_F(PdtNetPage, LeavingTheBitsTheModelWroteKeepsTheTypedSiteCode)
{
    Open();
    Choose(Page::kIdModel, 2);
    ASSERT_EQ(Shown(Page::kIdLaBits), "3");
    Type(Page::kIdSiteCode, "20");
    page->StoreControls();
    ASSERT_EQ(Block().site_code, 20);
    const PDT_NETWORK_DATA stored = Block();
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Ctl(Page::kIdLaBits), &out);
    EXPECT_EQ(Shown(Page::kIdLaCode), "8");
    EXPECT_EQ(Shown(Page::kIdSiteCode), "20");
    page->StoreControls();
    EXPECT_EQ(std::memcmp(&stored, &Block(), sizeof stored), 0);
}

TEST_F(PdtNetPage, NetworkCodeZeroDropsItsDigitsUntilTheBoxIsLeft)
{
    Open();
    Ctl(Page::kIdNetworkCode)->setText("0");
    EXPECT_EQ(Shown(Page::kIdSystemCode), "110111101111");
    emit Ctl(Page::kIdNetworkCode)->editingFinished();
    EXPECT_EQ(Shown(Page::kIdNetworkCode), "1");
    EXPECT_EQ(Shown(Page::kIdSystemCode), "11000111101111");
    page->StoreControls();
    EXPECT_EQ(Block().network_code, 1);
    const std::uint8_t code[7] = {0x11, 0x00, 0x01, 0x11, 0x10, 0x11, 0x11};
    EXPECT_EQ(std::memcmp(Block().system_code, code, 7), 0);
}

TEST_F(PdtNetPage, StoredChoicesAndUntouchedBytes)
{
    Open();
    // Bytes 18-63 carry values of their own.
    for (int i = 18; i < 64; ++i)
        Bytes()[i] = static_cast<std::uint8_t>(i * 3);
    struct Case
    {
        std::uint8_t twoWay, model;
        int choose;          // model entry chosen, -1 none
        const char* shown;   // two-way entry shown
        std::uint8_t storedTwoWay, storedModel;
    } cases[] = {
        // A two-way choice other than "A" shows "B" and is stored as 2; a
        // model the list cannot show shows none and is stored as none
        // (0xFF) unless one is chosen.
        {0, 3, -1, "B", 2, 3},     {0xFF, 3, -1, "B", 2, 3}, {1, 3, -1, "A", 1, 3},
        {2, 9, -1, "B", 2, 0xFF}, {1, 9, 1, "A", 1, 1}, {7, 3, -1, "B", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.twoWay} * 1000 + c.model);
        Block().two_way_choice = c.twoWay;
        Block().network_model = c.model;
        std::uint8_t tail[46];
        std::memcpy(tail, Bytes() + 18, sizeof tail);
        Reopen();
        EXPECT_EQ(Ctl<QComboBox>(Page::kIdTwoWay)->currentText(), c.shown);
        if (c.model > 3)
            EXPECT_EQ(Ctl<QComboBox>(Page::kIdModel)->currentIndex(), -1);
        if (c.choose >= 0)
            Choose(Page::kIdModel, c.choose);
        Type(Page::kIdIdentifier, "40");
        EXPECT_EQ(Shown(Page::kIdIdentifier), "34");
        page->StoreControls();
        EXPECT_EQ(Block().two_way_choice, c.storedTwoWay);
        EXPECT_EQ(Block().network_model, c.storedModel);
        EXPECT_EQ(Block().identifier, 34);
        EXPECT_EQ(std::memcmp(tail, Bytes() + 18, sizeof tail), 0);
    }
}

// "Byte 16 holding 0 or 0xFF shows "B" and is stored as 2 when the page is
// left", on both families, by a visit that sets the modified flag; a second
// visit changes nothing. Each row: byte 16 as stored, as the visit leaves it.
TEST_F(PdtNetPage, AVisitStoresTheTwoWayChoiceItShows)
{
    struct Case
    {
        std::uint8_t stored, written;
    };
    const Case cases[] = {{0, 2}, {0xFF, 2}, {3, 2}, {1, 1}, {2, 2}};
    for (std::uint8_t subType : {std::uint8_t{18}, std::uint8_t{50}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(subType) + ": " + std::to_string(c.stored));
            Open(subType);
            page.reset();
            Bytes()[16] = c.stored;
            std::array<std::uint8_t, 64> expected;
            std::memcpy(expected.data(), Bytes(), 64);
            expected[16] = c.written;
            for (int visit = 0; visit < 2; ++visit) {
                g_bConfigModified = false;
                Reopen();
                page->PageActivated();
                page->PageDeactivated();
                page->PageClosing();
                page.reset();
                EXPECT_EQ(std::memcmp(expected.data(), Bytes(), 64), 0) << visit;
                EXPECT_EQ(g_bConfigModified, c.stored != c.written && visit == 0) << visit;
            }
        }
    }
}

// The network command opens the regional page while its marker is present.
class PdtNetRegionalPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedAppDir = g_AppDir;
        g_AppDir = dir.Wide();
        std::ofstream(dir / "Pellavor.txt") << "1";
        config = std::make_unique<PdtConfig>(18);
        CPageRegistry::Instance().Register(kPdtPageLibrary);
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(ID_PAGE_PDT_NETWORK);
        ASSERT_TRUE(open.factory);
        EXPECT_EQ(open.slotKey, "CPdtNetPellavorFrm");
        page.reset(dynamic_cast<Regional*>(open.factory()));
        ASSERT_NE(page, nullptr);
        page->InitialUpdate();
    }
    void TearDown() override
    {
        page.reset();
        config.reset();
        g_AppDir = savedAppDir;
    }
    QString Shown(int id) { return Form::Ctl<QLineEdit>(page.get(), id)->text(); }

    TempDir dir{"pellavor"};
    std::u16string savedAppDir;
    LanguageScope language;
    std::unique_ptr<PdtConfig> config;
    std::unique_ptr<Regional> page;
};

TEST_F(PdtNetRegionalPage, DefaultsAndAnotherModel)
{
    EXPECT_EQ(Form::Ctl<QComboBox>(page.get(), Regional::kIdModel)->currentText(), Text(TextId::PdtNetModelHuge));
    EXPECT_EQ(Shown(Regional::kIdField1), "1");
    EXPECT_EQ(Shown(Regional::kIdField2), "1");
    EXPECT_EQ(Shown(Regional::kIdField3), "14");
    EXPECT_EQ(Shown(Regional::kIdField4), "15");
    EXPECT_EQ(Shown(Regional::kIdIdentifier), "5");
    EXPECT_EQ(Shown(Regional::kIdSystemCode), "11010111101111");
    const PDT_NETWORK_DATA standard = config->md().m_PdtNetwork;

    Form::Ctl<QComboBox>(page.get(), Regional::kIdModel)->setCurrentIndex(1);
    EXPECT_EQ(Shown(Regional::kIdSystemCode), "01010111101111");
    Form::Ctl<QLineEdit>(page.get(), Regional::kIdField3)->setText("3");
    EXPECT_EQ(Shown(Regional::kIdSystemCode), "01010100111111");
    page->StoreControls();
    const PDT_NETWORK_PELLAVOR_DATA& block = config->md().m_PdtNetworkRegional;
    EXPECT_EQ(block.network_model, 1);
    EXPECT_EQ(block.regional_field3, 3);
    const std::uint8_t code[7] = {0x01, 0x01, 0x01, 0x00, 0x11, 0x11, 0x11};
    EXPECT_EQ(std::memcmp(block.system_code, code, 7), 0);
    for (int i = 15; i < 64; ++i)
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&block)[i], 0xFF) << i;
    // The standard block is not the regional page's.
    EXPECT_EQ(std::memcmp(&standard, &config->md().m_PdtNetwork, sizeof standard), 0);
}

// The regional page's two-way choice (byte 12) follows the same rule: any
// value but 1 shows "B", and a visit stores it as 2.
TEST_F(PdtNetRegionalPage, AVisitStoresTheTwoWayChoiceItShows)
{
    PDT_NETWORK_PELLAVOR_DATA& block = config->md().m_PdtNetworkRegional;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&block);
    for (auto [stored, written] : {std::pair{0, 2}, std::pair{0xFF, 2}, std::pair{1, 1}, std::pair{2, 2}}) {
        SCOPED_TRACE(stored);
        page.reset();
        bytes[12] = static_cast<std::uint8_t>(stored);
        std::array<std::uint8_t, 64> expected;
        std::memcpy(expected.data(), bytes, 64);
        expected[12] = static_cast<std::uint8_t>(written);
        for (int visit = 0; visit < 2; ++visit) {
            g_bConfigModified = false;
            page = std::make_unique<Regional>();
            page->InitialUpdate();
            EXPECT_EQ(Form::Ctl<QComboBox>(page.get(), Regional::kIdTwoWay)->currentText(), stored == 1 ? "A" : "B");
            page->PageActivated();
            page->PageDeactivated();
            page->PageClosing();
            page.reset();
            EXPECT_EQ(std::memcmp(expected.data(), bytes, 64), 0) << visit;
            EXPECT_EQ(g_bConfigModified, stored != written && visit == 0) << visit;
        }
    }
}

} // namespace
