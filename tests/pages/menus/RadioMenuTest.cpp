// The radio menu pages, driven through their check boxes: which entries a
// model, region and marker file show, the parent rules on opening and on
// clicks, and the bytes each layout writes back.
#include "shell/NavFixture.h"

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/menus/MenuFrm.h"
#include "pages/menus/MenuObrFrm.h"
#include "pages/menus/RadioMenuRules.h"

#include <QCheckBox>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using RadioMenu::Entry;

// Opens either menu layout on a record owned by the fixture. Tests set raw bytes through Byte(),
// call Open() with a layout, click the boxes, and read the bytes again after Close(). Globals are
// swapped in SetUp and restored in TearDown, as the pages work on g_pMachineData.
class RadioMenuTest : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        Select(u"QV005", 4);
        NewData();
        g_bConfigModified = false;
        g_MainFrameClosing = false;
    }
    void TearDown() override
    {
        // The page is destroyed while its record is alive, and the global pointer is restored
        // before m_Data is freed with the fixture.
        m_Page.reset();
        g_pMachineData = m_SavedData;
        g_bConfigModified = m_SavedModified;
        g_MainFrameClosing = m_SavedClosing;
        NavProgramFolderTest::TearDown();
    }
    void NewData()
    {
        // The old page must go before the assignment below frees the record it was opened on.
        m_Page.reset();
        m_Data = std::make_unique<CMachineData>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
    }
    RADIO_MENU_DATA& Menu() { return m_Data->m_RadioMenu; }
    // The index is an offset from the start of the whole record, not into menu_entry: byte 0 is
    // the hang time and menu_entry[3] is byte 4. Entry numbers in these tests are these offsets.
    std::uint8_t& Byte(int byte) { return reinterpret_cast<std::uint8_t*>(&Menu())[byte]; }
    CRadioMenuPage& Open(MenuLayout layout)
    {
        // The previous page is dropped without Close(), so edits not yet stored are lost. Tests
        // that only look at the controls rely on this to reopen in a loop on one record.
        m_Page.reset();
        if (layout == MenuLayout::A)
            m_Page = std::make_unique<CMenuFrm>();
        else
            m_Page = std::make_unique<CMenuObrFrm>();
        m_Page->InitialUpdate();
        return *m_Page;
    }
    void Close()
    {
        m_Page->close();
        EXPECT_TRUE(m_Page->HasClosed());
    }
    QCheckBox* Box(int byte)
    {
        // Use this where the layout must have the entry; Visible() is the one that accepts a
        // missing box.
        QCheckBox* box = m_Page->EntryBox(byte);
        EXPECT_NE(box, nullptr) << "entry " << byte;
        return box;
    }
    bool Visible(int byte)
    {
        QCheckBox* box = m_Page->EntryBox(byte);
        // An entry the layout does not have and one it hides both count as not shown. isHidden()
        // is used because isVisible() would also depend on the parents being shown.
        return box != nullptr && !box->isHidden();
    }

    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<CRadioMenuPage> m_Page;
    CMachineData* m_SavedData = g_pMachineData;
    bool m_SavedModified = g_bConfigModified;
    bool m_SavedClosing = g_MainFrameClosing;
};

// ---- Visibility: layout x model x region x marker ----

struct VISIBILITY_CASE
{
    MenuLayout layout;
    int byte;
    std::set<std::u16string> models; // the models that show the entry (every other one hides it)
};

TEST_F(RadioMenuTest, ModelEntriesShowExactlyForTheirModelsInEachLayout)
{
    // Layout A shows entry 55 for the five models of layout B and for four more: CL685, CL685N,
    // QL625 and QL625N.
    const std::set<std::u16string> bluetoothA = {u"QV445", u"QL665(E)", u"CL685", u"CL685N", u"QL625",
                                                 u"QL625N", u"QL665", u"QV465", u"QV467"};
    const std::set<std::u16string> bluetoothB = {u"QV445", u"QL665(E)", u"QL665", u"QV465", u"QV467"};
    const std::set<std::u16string> priorityA = {u"QL665", u"QL665(E)"};
    const std::set<std::u16string> priorityB = {u"QV065", u"QL665(E)", u"QV465", u"QV467",
                                                u"QV365", u"QV465Id", u"QV462Id", u"QL665"};
    // This is priorityB without QL665 and QL665(E).
    const std::set<std::u16string> entry54B = {u"QV065", u"QV465Id", u"QV462Id", u"QV465", u"QV467", u"QV365"};
    // The models come from the capability table, so a model added there is tested too: it is
    // expected to show the entries defined by exclusion below and to hide those with a fixed list.
    std::set<std::u16string> all;
    for (const MODEL_CAPS_DATA& row : ModelCaps::All())
        all.insert(std::u16string(row.name));
    // Despite its name, this ends up holding the models other than the six erased here.
    std::set<std::u16string> portables = all;
    for (const char16_t* m : {u"QL625", u"QL625N", u"QL665", u"QL665(E)", u"CL685", u"CL685N"})
        portables.erase(m);
    std::set<std::u16string> with53A = all;
    with53A.erase(u"CL685");
    with53A.erase(u"CL685N");
    // An empty set means that no model shows the entry in that layout. Entry 53, for example, is
    // hidden for CL685 and CL685N in layout A but shown for all models in layout B.
    const std::vector<VISIBILITY_CASE> cases = {
        {MenuLayout::A, 55, bluetoothA}, {MenuLayout::B, 55, bluetoothB},
        {MenuLayout::A, 47, priorityA},  {MenuLayout::B, 47, priorityB},
        {MenuLayout::A, 54, {}},         {MenuLayout::B, 54, entry54B},
        {MenuLayout::A, 31, portables},  {MenuLayout::B, 31, portables},
        {MenuLayout::A, 33, portables},  {MenuLayout::B, 33, portables},
        {MenuLayout::A, 27, portables},  {MenuLayout::B, 27, portables},
        {MenuLayout::A, 43, portables},  {MenuLayout::B, 43, portables},
        {MenuLayout::A, 53, with53A},    {MenuLayout::B, 53, all},
        {MenuLayout::A, 56, {}},         {MenuLayout::B, 10, {}},
        {MenuLayout::A, 10, all},        {MenuLayout::B, 52, {}},
    };
    for (const std::u16string& model : all) {
        Select(model, 4);
        NewData();
        for (MenuLayout layout : {MenuLayout::A, MenuLayout::B}) {
            Open(layout);
            for (const VISIBILITY_CASE& c : cases) {
                if (c.layout != layout)
                    continue;
                SCOPED_TRACE(QString::fromStdU16String(model).toStdString() + " layout " +
                             (layout == MenuLayout::A ? "A" : "B") + " entry " + std::to_string(c.byte));
                // A set holds a model at most once, so count() is 1 for a model that must show the
                // entry and 0 for one that must hide it.
                EXPECT_EQ(Visible(c.byte), c.models.count(model) == 1);
            }
        }
    }
}

TEST_F(RadioMenuTest, RegionAndMarkerEntriesFollowTheRegionAndTheRemoteKillFile)
{
    struct Case
    {
        int subType;
        bool marker;
        bool shows48;
        bool shows46;
    };
    // The four combinations show that the two conditions are independent: entry 48 follows region
    // 2 whatever the marker, and entry 46 follows the marker whatever the region.
    for (const Case c : {Case{4, false, false, false}, Case{2, false, true, false}, Case{4, true, false, true},
                         Case{2, true, true, true}}) {
        // The file is created or removed explicitly, so a case does not depend on what the one
        // before left behind.
        if (c.marker)
            Touch("remote_kill.txt");
        else
            Remove("remote_kill.txt");
        Select(u"QV005", c.subType);
        NewData();
        Byte(45) = 1; // the remote-kill entry's layout-A parent is on
        for (MenuLayout layout : {MenuLayout::A, MenuLayout::B}) {
            SCOPED_TRACE(std::to_string(c.subType) + (c.marker ? " marker" : "") +
                         (layout == MenuLayout::A ? " A" : " B"));
            Open(layout);
            EXPECT_EQ(Visible(48), c.shows48);
            EXPECT_EQ(Visible(46), c.shows46);
        }
    }
}

TEST_F(RadioMenuTest, Zn395qHidesItsModelEntriesAndKeepsTheirValues)
{
    Select(u"ZN395Q", 4);
    // Both values are needed: 0 would reveal a hidden entry written on, and 1 a hidden entry
    // written off.
    for (std::uint8_t v : {std::uint8_t{0}, std::uint8_t{1}}) {
        NewData();
        Byte(47) = v;
        Byte(54) = v;
        Byte(55) = v;
        Open(MenuLayout::B);
        for (int byte : {47, 54, 55})
            EXPECT_FALSE(Visible(byte)) << byte;
        Close();
        EXPECT_EQ(Byte(47), v);
        EXPECT_EQ(Byte(54), v);
        EXPECT_EQ(Byte(55), v);
    }
}

// ---- Parent rules ----

TEST_F(RadioMenuTest, SettingsOffClearsAndGreysTheRadioSettingEntriesForGood)
{
    for (MenuLayout layout : {MenuLayout::A, MenuLayout::B}) {
        SCOPED_TRACE(layout == MenuLayout::A ? "A" : "B");
        NewData();
        // With the entries all on, a 0 found later can only come from the parent rules or from
        // byte 7, set below.
        std::memset(Menu().menu_entry, 1, sizeof(Menu().menu_entry));
        Byte(7) = 0;
        Open(layout);
        EXPECT_FALSE(Box(19)->isChecked());
        EXPECT_FALSE(Box(19)->isEnabled());
        EXPECT_FALSE(Box(7)->isEnabled()) << "nothing turns byte 7 on again";
        // Only children common to both layouts are listed. Entries 36 to 38 are left out because
        // they are under entry 19 in layout A but under byte 44 in layout B.
        const std::vector<int> children = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 39, 40, 42, 43};
        for (int byte : children) {
            EXPECT_FALSE(Box(byte)->isChecked()) << byte;
            EXPECT_FALSE(Box(byte)->isEnabled()) << byte;
        }
        // A visit writes them back off, as they are shown.
        Close();
        EXPECT_EQ(Byte(7), 0);
        EXPECT_EQ(Byte(19), 0);
        for (int byte : children)
            EXPECT_EQ(Byte(byte), 0) << byte;
        // The repaired bytes differ from the stored ones, so the visit counts as a change. The
        // flag is then cleared to let the second visit be judged alone.
        EXPECT_TRUE(g_bConfigModified);
        g_bConfigModified = false;
        // Nothing is left to repair: a second visit changes nothing.
        const RADIO_MENU_DATA repaired = Menu();
        Open(layout);
        Close();
        EXPECT_EQ(std::memcmp(&repaired, &Menu(), sizeof repaired), 0);
        EXPECT_FALSE(g_bConfigModified);
    }
}

// The write-back repair without widgets: a child whose parent (or the
// settings entry above its parent) is off is written off, layout B's entry
// 17 follows the scan entry; every other byte, and any child whose parents
// are on, keeps its value.
TEST(RadioMenuRulesTest, RepairWritesOffOnlyTheChildrenOfAParentThatIsOff)
{
    using RadioMenu::RepairRecord;
    struct Case
    {
        const char* what;
        MenuLayout layout;
        std::vector<std::pair<int, std::uint8_t>> set; // over a record of every byte 1
        std::vector<std::pair<int, std::uint8_t>> repaired; // the bytes that change, with their new values
    };
    // In "A: scan off", byte 3 is set to 0 in a record of ones, and bytes 17, 18 and 52 must drop
    // to 0. The same parent can govern different children in each layout: byte 2 clears 13 to 16
    // in layout B, while in layout A 13 to 15 are under byte 45.
    const Case cases[] = {
        {"A: contacts off", MenuLayout::A, {{2, 0}}, {{11, 0}, {12, 0}}},
        {"B: contacts off", MenuLayout::B, {{2, 0}}, {{11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}}},
        {"A: scan off", MenuLayout::A, {{3, 0}}, {{17, 0}, {18, 0}, {52, 0}}},
        {"B: scan on ticks 17", MenuLayout::B, {{17, 0}}, {{17, 1}}},
        {"A: scan on leaves 17", MenuLayout::A, {{17, 0}}, {}},
        {"A: GPS off", MenuLayout::A, {{41, 0}}, {{53, 0}}},
        {"B: GPS has no rule", MenuLayout::B, {{41, 0}}, {}},
        {"B: byte 44 off", MenuLayout::B, {{44, 0}}, {{36, 0}, {37, 0}, {38, 0}}},
        {"A: byte 45 off", MenuLayout::A, {{45, 0}}, {{13, 0}, {14, 0}, {15, 0}, {46, 0}, {49, 0}, {50, 0}, {51, 0}}},
        {"B: byte 45 off", MenuLayout::B, {{45, 0}}, {{49, 0}, {50, 0}}},
        {"A: radio setting off, a child 0xFF", MenuLayout::A, {{19, 0}, {21, 0xFF}},
         {{21, 0}, {22, 0}, {23, 0}, {24, 0}, {25, 0}, {26, 0}, {27, 0}, {28, 0}, {29, 0}, {30, 0}, {31, 0},
          {32, 0}, {33, 0}, {34, 0}, {35, 0}, {36, 0}, {37, 0}, {38, 0}, {39, 0}, {40, 0}, {42, 0}, {43, 0}}},
        {"A: every parent on, flags 0xFF and a hang time of 45 stay", MenuLayout::A, {{0, 45}, {4, 0xFF}, {21, 0xFF}}, {}},
        {"A: byte 54 is not on the page", MenuLayout::A, {{41, 0}, {54, 0x77}}, {{53, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<std::uint8_t, RadioMenu::kBytes> bytes{};
        bytes.fill(1);
        for (auto [byte, v] : c.set)
            bytes[static_cast<std::size_t>(byte)] = v;
        // The expected record starts as a copy of the input and takes only the listed changes, so
        // comparing the whole arrays also catches a byte that should have been left alone.
        std::array<std::uint8_t, RadioMenu::kBytes> expected = bytes;
        for (auto [byte, v] : c.repaired)
            expected[static_cast<std::size_t>(byte)] = v;
        // The return value tells whether a byte was changed, so a case with an empty repaired list
        // expects false.
        EXPECT_EQ(RepairRecord(c.layout, bytes), !c.repaired.empty());
        EXPECT_EQ(bytes, expected);
        EXPECT_FALSE(RepairRecord(c.layout, bytes)) << "a repaired record needs no repair";
    }
    // Settings off: entry 19 and, through it, the radio setting entries.
    std::array<std::uint8_t, RadioMenu::kBytes> bytes{};
    bytes.fill(1);
    bytes[7] = 0;
    // The rule runs through two levels: byte 7 off clears 19, and 19 off clears 21.
    EXPECT_TRUE(RepairRecord(MenuLayout::B, bytes));
    EXPECT_EQ(bytes[19], 0);
    EXPECT_EQ(bytes[21], 0);
    EXPECT_EQ(bytes[36], 1) << "in layout B entry 36 is under byte 44";
    // A model whose file always holds entry 17 on: the scan entry off clears
    // its other children, never entry 17, and an entry 17 off is written on,
    // as every save writes it.
    for (MenuLayout layout : {MenuLayout::A, MenuLayout::B}) {
        bytes.fill(1);
        bytes[3] = 0;
        // The third argument marks a model whose file holds entry 17 on. The calls below switch it
        // on one record with scan off: true keeps 17 at 1, false clears it as a normal child, and
        // true writes it back to 1.
        EXPECT_TRUE(RepairRecord(layout, bytes, true));
        EXPECT_EQ(bytes[18], 0);
        EXPECT_EQ(bytes[17], 1);
        EXPECT_FALSE(RepairRecord(layout, bytes, true));
        EXPECT_TRUE(RepairRecord(layout, bytes, false));
        EXPECT_EQ(bytes[17], 0);
        EXPECT_TRUE(RepairRecord(layout, bytes, true));
        EXPECT_EQ(bytes[17], 1);
    }
}

TEST_F(RadioMenuTest, LayoutBScanTicksEntry17)
{
    Byte(3) = 1;
    Byte(17) = 0;
    Open(MenuLayout::B);
    // The stored 0 is overridden as the page opens, because scan is on.
    EXPECT_TRUE(Box(17)->isChecked());
    EXPECT_FALSE(Box(17)->isEnabled());
    // Scan off clears 17 and 18 and greys 18; on again ticks 17 and enables 18.
    Box(3)->click();
    EXPECT_FALSE(Box(17)->isChecked());
    EXPECT_FALSE(Box(18)->isChecked());
    EXPECT_FALSE(Box(18)->isEnabled());
    Box(3)->click();
    EXPECT_TRUE(Box(17)->isChecked());
    EXPECT_TRUE(Box(18)->isEnabled());
    // Switching the parent on again enables entry 18 but does not bring back a tick; only entry 17
    // is ticked by the rule.
    EXPECT_FALSE(Box(18)->isChecked());
    Close();
    EXPECT_EQ(Byte(17), 1);
    EXPECT_EQ(Byte(18), 0);
}

// A model whose file always holds entry 17 on shows it ticked whatever the
// scan entry, and a store writes it on, as every save does.
TEST_F(RadioMenuTest, AModelWhoseFileHoldsEntry17OnShowsItTicked)
{
    Select(u"QV465", 4);
    // The stored 0 is the telling case: the box must show ticked and the store must turn the byte
    // into 1, although scan is off.
    for (std::uint8_t stored : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(stored);
        NewData();
        Byte(3) = 0;
        Byte(17) = stored;
        Open(MenuLayout::B);
        EXPECT_TRUE(Box(17)->isChecked());
        EXPECT_FALSE(Box(17)->isEnabled());
        EXPECT_FALSE(Box(18)->isChecked());
        // Scan on and off again: entry 17 stays ticked.
        Box(3)->click();
        // Two clicks take scan back to off, which is why byte 3 is still 0 after the close.
        Box(3)->click();
        EXPECT_TRUE(Box(17)->isChecked());
        Close();
        EXPECT_EQ(Byte(17), 1);
        EXPECT_EQ(Byte(3), 0);
    }
}

TEST_F(RadioMenuTest, LayoutAGpsAndByte45ClearTheirChildren)
{
    std::memset(Menu().menu_entry, 1, sizeof(Menu().menu_entry));
    Byte(41) = 0;
    Byte(45) = 0;
    Open(MenuLayout::A);
    // These are the same children as in the "A: byte 45 off" row of the repair test.
    const std::vector<int> children45 = {13, 14, 15, 46, 49, 50, 51};
    for (int byte : children45)
        EXPECT_FALSE(Box(byte)->isEnabled()) << byte;
    EXPECT_FALSE(Box(53)->isEnabled());
    // Ticking byte 45 enables its children, unticked.
    Box(45)->click();
    for (int byte : children45) {
        EXPECT_TRUE(Box(byte)->isEnabled()) << byte;
        EXPECT_FALSE(Box(byte)->isChecked()) << byte;
    }
    // Only entry 13 is ticked by hand, so it alone of these children is stored as 1. Entry 53 is
    // enabled through its parent 41 but left unticked, and is stored as 0.
    Box(13)->click();
    Box(41)->click();
    EXPECT_TRUE(Box(53)->isEnabled());
    Close();
    EXPECT_EQ(Byte(53), 0);
    EXPECT_EQ(Byte(13), 1);
    for (int byte : {14, 15, 46, 49, 50, 51})
        EXPECT_EQ(Byte(byte), 0) << byte;
    EXPECT_EQ(Byte(45), 1);
    EXPECT_EQ(Byte(41), 1);
}

TEST_F(RadioMenuTest, LayoutBByte44And45RulesAndTheInformationEntries)
{
    Select(u"QV465", 4);
    NewData();
    Open(MenuLayout::B);
    // This has to stop the test on failure: clicking an unticked box would switch byte 44 on, and
    // the checks below would then look at the opposite case.
    ASSERT_TRUE(Box(44)->isChecked());
    Box(44)->click();
    for (int byte : {36, 37, 38})
        EXPECT_FALSE(Box(byte)->isChecked()) << byte;
    EXPECT_FALSE(Box(36)->isEnabled());
    // Byte 45 greys 49 and 50 only; 51 has no parent in this layout.
    Byte(51) = 1;
    // Byte 51 was changed directly in the record, so the page is opened again to load it; the
    // earlier click on 44 was not stored.
    Open(MenuLayout::B);
    EXPECT_FALSE(Box(49)->isEnabled());
    EXPECT_TRUE(Box(51)->isChecked());
    // The read-only information entries follow entry 20.
    for (std::uint8_t v : {std::uint8_t{0}, std::uint8_t{1}}) {
        Byte(20) = v;
        Open(MenuLayout::B);
        for (int id : RadioMenu::kInfoIdsB) {
            // The information entries are identified by control id rather than by byte, so they
            // are found by object name and not through Box().
            auto* box = m_Page->findChild<QCheckBox*>(QString::number(id));
            ASSERT_NE(box, nullptr) << id;
            EXPECT_EQ(box->isChecked(), v != 0) << id;
            EXPECT_FALSE(box->isEnabled()) << id;
        }
    }
}

// ---- Writes ----

TEST_F(RadioMenuTest, FlagsAreWrittenAsZeroOrOneAndOtherLayoutsBytesStay)
{
    for (MenuLayout layout : {MenuLayout::A, MenuLayout::B}) {
        SCOPED_TRACE(layout == MenuLayout::A ? "A" : "B");
        NewData();
        // 0xFF, 0x77 and 0x66 are neither 0 nor 1, so a byte rewritten as a flag is told apart
        // from one left as it was.
        Byte(4) = 0xFF;
        Byte(54) = 0x77;
        Byte(56) = 0x66;
        Byte(0) = 45; // the hidden hang time keeps a value above 30
        Open(layout);
        EXPECT_TRUE(Box(4)->isChecked());
        // A visit keeps every byte; an entry clicked is written as a flag.
        Close();
        EXPECT_EQ(Byte(4), 0xFF);
        EXPECT_EQ(Byte(54), 0x77);
        EXPECT_EQ(Byte(56), 0x66);
        Open(layout);
        // Two clicks leave the box as it was shown, yet the byte must go from 0xFF to 1: an entry
        // that was clicked is written, even when its tick ends up unchanged.
        Box(4)->click();
        Box(4)->click();
        // Entry 56 belongs to layout A and entry 54 to layout B. Both are hidden for QV005, but
        // click() still works on a hidden box as long as it is enabled.
        const int own = layout == MenuLayout::A ? 56 : 54;
        Box(own)->click();
        Box(own)->click();
        Close();
        EXPECT_EQ(Byte(4), 1);
        EXPECT_EQ(Byte(0), 45);
        if (layout == MenuLayout::A) {
            EXPECT_EQ(Byte(54), 0x77);
            EXPECT_EQ(Byte(56), 1) << "layout A writes byte 56 as a flag";
        } else {
            EXPECT_EQ(Byte(56), 0x66);
            EXPECT_EQ(Byte(54), 1) << "layout B writes byte 54 as a flag";
        }
    }
}

TEST_F(RadioMenuTest, AVisitWithoutChangeLeavesTheModifiedFlagAndAClickSetsIt)
{
    for (MenuLayout layout : {MenuLayout::A, MenuLayout::B}) {
        NewData();
        g_bConfigModified = false;
        // The copy is taken before the page opens, so the comparison covers loading as well as
        // closing.
        const RADIO_MENU_DATA before = Menu();
        Open(layout);
        Close();
        EXPECT_FALSE(g_bConfigModified);
        EXPECT_EQ(std::memcmp(&before, &Menu(), sizeof before), 0);
        Open(layout);
        Box(4)->click();
        Close();
        EXPECT_TRUE(g_bConfigModified);
        // menu_entry[3] is byte 4, the entry just clicked, so a stored 1 must have become 0 and a
        // stored 0 must have become 1.
        EXPECT_EQ(Byte(4), before.menu_entry[3] ? 0 : 1);
        // Cleared so that layout B does not start with the flag set by layout A.
        g_bConfigModified = false;
    }
}

} // namespace
