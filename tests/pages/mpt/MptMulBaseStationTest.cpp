// The MPT1327 networks page driven through its boxes, names and network
// list: the last enabled network, default names, an untick that moves the
// choice and switches the working set with it, the switch of the working
// set and the MPT pages it closes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "model/TreeFile.h"
#include "pages/base/FormHelpers.h"
#include "pages/AllPages.h"
#include "pages/mpt/MptMulBaseStation.h"
#include "support/PageByRow.h"
#include "pages/pdt/PdtFixture.h"
#include "common/TextIdsPageBase.h"

namespace {

using namespace pdt_test;
using Page = CMptMulBaseStation;
namespace N = MptNetworkRules;

TEST(MptNetworkRules, ChecksAndEntries)
{
    struct Case
    {
        const char* what;
        std::array<bool, 6> enabled;  // after the click
        int n;
        bool loading;
        bool recheck;
        int selected;  // -1 none
    } cases[] = {
        {"the only box unchecked", {false, false, false, false, false, false}, 0, false, true, -1},
        {"another box unchecked", {true, false, true, false, false, false}, 4, false, false, 0},
        {"checked", {true, false, false, true, false, false}, 3, false, false, -1},
        {"unchecked while loading", {false, false, true, false, false, false}, 1, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const N::CHECK_RESULT r = N::OnCheck(c.enabled, c.n, c.loading);
        EXPECT_EQ(r.recheck, c.recheck);
        EXPECT_EQ(r.selected.value_or(-1), c.selected);
    }
    EXPECT_EQ(N::ComboEntries({true, false, true, false, true, false}), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(N::DefaultName(3), QStringLiteral("Network 4"));
}

class MptNetworkPage : public ::testing::Test
{
protected:
    MptNetworkPage()
    {
        RegisterAllPages();  // OpenPages follows the commands of the registered rows
        m_previous = OpenPages::SetPageFinder([this](std::string_view cls) -> CPageBase* {
            asked.emplace_back(cls);
            auto it = open.find(std::string(cls));
            return it != open.end() && it->second->isVisible() ? it->second.get() : nullptr;
        });
    }
    ~MptNetworkPage() override
    {
        page.reset();
        open.clear();
        OpenPages::SetPageFinder(m_previous);
    }
    void Show()
    {
        page = std::make_unique<Page>();
        page->resize(700, 500);
        page->show();
        page->InitialUpdate();
    }
    // The timers page, made by its catalogue row, stands open as a page of
    // class cls.
    CPageBase* OpenTimers(const std::string& cls)
    {
        std::unique_ptr<CPageBase> p = MakePageByRow("CMptSetTimerFrm");
        EXPECT_NE(p, nullptr);
        p->show();
        p->InitialUpdate();
        CPageBase* raw = p.get();
        open[cls] = std::move(p);
        return raw;
    }
    QCheckBox* Box(int n) { return Form::Ctl<QCheckBox>(page.get(), Page::kIdChecks[n - 1]); }
    QLineEdit* Name(int n) { return Form::Ctl<QLineEdit>(page.get(), Page::kIdNames[n - 1]); }
    QComboBox* Combo() { return Form::Ctl<QComboBox>(page.get(), Page::kIdCombo); }
    QStringList Entries()
    {
        QStringList l;
        for (int i = 0; i < Combo()->count(); ++i)
            l << Combo()->itemText(i);
        return l;
    }
    void Choose(const QString& text)
    {
        const int i = Combo()->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        Combo()->setCurrentIndex(i);
        emit Combo()->activated(i);
    }
    CMachineData& md() { return config.md(); }
    // Distinct stored systems: system i has TC = 10 * (i + 1); system 3
    // alone has two-digit member numbers.
    void DistinctSystems()
    {
        for (int i = 0; i < 6; ++i) {
            md().m_MptSlots[i].timers.tc = static_cast<std::uint8_t>(10 * (i + 1));
            md().m_MptSlots[i].numbering.fleet_size = i == 3 ? 0 : 1;
        }
        md().m_MptWork.timers.tc = 10;
        md().m_MptWork.numbering.fleet_size = 1;
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::vector<std::string> asked;
    std::map<std::string, std::unique_ptr<CPageBase>> open;
    std::unique_ptr<Page> page;

private:
    OpenPages::PageFinder m_previous;
};

TEST_F(MptNetworkPage, NewConfigurationAndTheLastEnabledNetwork)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::memcmp(&md().m_MptSlots[i], &md().m_MptWork, sizeof(MPT_SYSTEM_DATA)), 0) << i;
    Show();
    EXPECT_TRUE(Box(1)->isChecked());
    EXPECT_EQ(Name(1)->text(), "Network 1");
    EXPECT_EQ(Entries(), QStringList{"1"});
    EXPECT_EQ(Combo()->currentText(), "1");
    for (int n = 2; n <= 6; ++n) {
        EXPECT_FALSE(Box(n)->isChecked());
        EXPECT_FALSE(Name(n)->isEnabled());
    }
    const MPT_NETWORKS_DATA before = md().m_MptNetworks;
    Box(1)->click();
    EXPECT_TRUE(Box(1)->isChecked());
    page->StoreControls();
    EXPECT_EQ(std::memcmp(&before, &md().m_MptNetworks, sizeof before), 0);
    // Box 4, a network without a name: its default name and an entry.
    Box(4)->click();
    EXPECT_EQ(Name(4)->text(), "Network 4");
    EXPECT_TRUE(Name(4)->isEnabled());
    EXPECT_EQ(Entries(), (QStringList{"1", "4"}));
    // A 16-character name fills its field without terminator.
    Name(4)->setText("ABCDEFGHIJKLMNOP");
    page->StoreControls();
    EXPECT_EQ(md().m_MptNetworks.enabled[3], 1);
    EXPECT_EQ(md().m_MptNetworks.names[3][15], u'P');
}

// A network switched off keeps its name: shown greyed, stored as it is,
// back when the network is switched on again (it was lost, and the default
// "NetWork n" came in its place). A visit stores nothing.
TEST_F(MptNetworkPage, ANetworkSwitchedOffKeepsItsName)
{
    md().m_MptNetworks.enabled[2] = 1;
    Show();
    Name(3)->setText("Depot");
    page->StoreControls();
    Box(3)->click();
    EXPECT_FALSE(Box(3)->isChecked());
    EXPECT_EQ(Name(3)->text(), "Depot");
    EXPECT_FALSE(Name(3)->isEnabled());
    page->StoreControls();
    EXPECT_EQ(md().m_MptNetworks.enabled[2], 0);
    EXPECT_EQ(FieldText(md().m_MptNetworks.names[2]), u"Depot");
    Box(3)->click();
    EXPECT_EQ(Name(3)->text(), "Depot");
    EXPECT_TRUE(Name(3)->isEnabled());
    EXPECT_EQ(Entries(), (QStringList{"1", "3"}));
    // Switched off, left, opened again: the name shows, greyed, and a visit
    // changes no byte.
    Box(3)->click();
    page->StoreControls();
    page.reset();
    const MPT_NETWORKS_DATA before = md().m_MptNetworks;
    Show();
    EXPECT_EQ(Name(3)->text(), "Depot");
    EXPECT_FALSE(Name(3)->isEnabled());
    page->StoreControls();
    EXPECT_EQ(std::memcmp(&before, &md().m_MptNetworks, sizeof before), 0);
}

// Unticking a network moves the choice to the lowest other enabled one;
// when that is another system than the current one, it is switched in
// right away, as a choice in the list switches it: the list, the pages and
// the saved file name one network. A typed edit on an open MPT page goes
// with the old system.
TEST_F(MptNetworkPage, UncheckingSwitchesToTheNetworkTheListShows)
{
    struct Case
    {
        const char* what;
        std::vector<int> enabled;  // networks 1..6 enabled besides the current one
        int current;               // network 1..6
        int untick;                // network 1..6
        int shown;                 // the network chosen afterwards
    } cases[] = {
        {"another network, the choice moves below", {1, 3, 5}, 3, 5, 1},
        {"the current network", {1, 2}, 2, 2, 1},
        {"the current network, the next one up", {2, 4, 6}, 2, 2, 4},
        {"another network, the current one is lowest", {1, 3}, 1, 3, 1},
        {"a lower network, the current one is next", {2, 4}, 4, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PdtConfig fresh;
        CMachineData& d = fresh.md();
        for (int i = 0; i < 6; ++i) {
            d.m_MptSlots[i].timers.tc = static_cast<std::uint8_t>(10 * (i + 1));
            d.m_MptSlots[i].numbering.fleet_size = i == 3 ? 0 : 1;
        }
        d.m_MptWork = d.m_MptSlots[0];
        d.m_MptNetworks.enabled[0] = 0;
        for (int n : c.enabled)
            d.m_MptNetworks.enabled[n - 1] = 1;
        d.SwitchMptSystem(c.current - 1);
        g_byMptFleetSizeFlag = d.m_MptWork.numbering.fleet_size;
        ASSERT_EQ(d.m_MptWork.timers.tc, 10 * c.current);
        Show();
        ASSERT_EQ(Combo()->currentText(), QString::number(c.current));
        CPageBase* timers = OpenTimers("CMptSetTimerFrm");
        Form::Ctl<QLineEdit>(timers, 3471)->setText("90");
        Box(c.untick)->click();
        const bool switched = c.shown != c.current;
        EXPECT_EQ(Combo()->currentText(), QString::number(c.shown));
        EXPECT_EQ(d.m_MptNetworks.current, c.shown - 1);
        EXPECT_EQ(g_byCurrentMptSystem, c.shown - 1);
        EXPECT_EQ(open["CMptSetTimerFrm"]->isVisible(), !switched);
        if (switched) {
            EXPECT_EQ(d.m_MptWork.timers.tc, 10 * c.shown);
            EXPECT_EQ(d.m_MptSlots[c.current - 1].timers.tc, 90);
            EXPECT_EQ(g_byMptFleetSizeFlag, c.shown == 4 ? 0 : 1);
        } else {
            EXPECT_EQ(d.m_MptWork.timers.tc, 10 * c.current);  // the edit is still pending
        }
        open.clear();
        page->StoreControls();
        EXPECT_EQ(d.m_MptNetworks.enabled[c.untick - 1], 0);

        // The file names the network the list shows and holds the system
        // the pages edit.
        const MPT_SYSTEM_DATA edited = d.m_MptWork;
        CTreeFile image;
        ASSERT_TRUE(d.SaveImage(image));
        page.reset();
        std::unique_ptr<CMachineData> loaded(CMachineData::CreateObject());
        ASSERT_TRUE(loaded->LoadImage(image));
        EXPECT_EQ(loaded->m_MptNetworks.current, c.shown - 1);
        EXPECT_EQ(g_byCurrentMptSystem, c.shown - 1);
        EXPECT_EQ(loaded->m_MptWork.timers.tc, 10 * c.shown);
        EXPECT_EQ(loaded->m_MptWork.timers.tc, edited.timers.tc);
        EXPECT_EQ(loaded->m_MptWork.numbering.fleet_size, edited.numbering.fleet_size);
    }
}

// Choosing the entry the list shows after a tick switches nothing more and
// closes nothing.
TEST_F(MptNetworkPage, ChoosingTheShownEntryAfterUncheckingClosesNothing)
{
    DistinctSystems();
    md().m_MptNetworks.enabled[1] = 1;
    md().SwitchMptSystem(1);
    Show();
    Box(2)->click();
    EXPECT_EQ(Combo()->currentText(), "1");
    EXPECT_EQ(g_byCurrentMptSystem, 0);
    EXPECT_EQ(md().m_MptWork.timers.tc, 10);
    EXPECT_EQ(md().m_MptSlots[1].timers.tc, 20);
    OpenTimers("CMptSetTimerFrm");
    asked.clear();
    Choose("1");
    EXPECT_EQ(g_byCurrentMptSystem, 0);
    EXPECT_EQ(md().m_MptNetworks.current, 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(open["CMptSetTimerFrm"]->isVisible());
}

// A selected network whose box is clear shows as the list's kept entry:
// chosen again it leaves the block and the working set as they are; another
// network chosen switches and the kept entry goes.
TEST_F(MptNetworkPage, ASelectedNetworkWithoutItsBoxShowsAsTheKeptEntry)
{
    DistinctSystems();
    md().m_MptNetworks.enabled[0] = 0;
    md().m_MptNetworks.enabled[1] = 1;
    md().m_MptNetworks.enabled[2] = 1;
    md().m_MptNetworks.current = 0;
    const MPT_NETWORKS_DATA before = md().m_MptNetworks;
    Show();
    const QString kept = Text(TextId::FormKeptEntry).arg(1);
    EXPECT_EQ(Entries(), (QStringList{"2", "3", kept}));
    EXPECT_EQ(Combo()->currentText(), kept);
    OpenTimers("CMptSetTimerFrm");
    asked.clear();
    Choose(kept);
    EXPECT_EQ(md().m_MptNetworks.current, 0);
    EXPECT_EQ(g_byCurrentMptSystem, 0);
    EXPECT_TRUE(open["CMptSetTimerFrm"]->isVisible());
    page->StoreControls();
    EXPECT_EQ(md().m_MptNetworks.current, 0);
    EXPECT_EQ(std::memcmp(md().m_MptNetworks.enabled, before.enabled, sizeof before.enabled), 0);
    Choose("3");
    EXPECT_EQ(md().m_MptNetworks.current, 2);
    EXPECT_EQ(g_byCurrentMptSystem, 2);
    EXPECT_EQ(md().m_MptWork.timers.tc, 30);
    EXPECT_EQ(Entries(), (QStringList{"2", "3"}));
}

TEST_F(MptNetworkPage, SwitchClosesTheMptPagesAndSwapsTheSystems)
{
    DistinctSystems();
    md().m_MptNetworks.enabled[3] = 1;
    Show();
    EXPECT_EQ(Entries(), (QStringList{"1", "4"}));
    // The pages open before: the working set is edited in place.
    CPageBase* timers = OpenTimers("CMptSetTimerFrm");
    OpenTimers("CZepStandIn");  // a page outside the list stays open
    // Typed, not stored yet: closing stores it into the old system.
    Form::Ctl<QLineEdit>(timers, 3471)->setText("90");
    asked.clear();
    ASSERT_EQ(g_byMptFleetSizeFlag, 1);
    Choose("4");
    const std::vector<std::string> expected = {
        "CMptCtrlChanFrm",   "CMptBaseKeyFrm", "CMptSetTimerFrm",         "CMptSetCounterFrm",
        "CMptOtherFrm",      "CMptHuntFrm",    "CMptStatusMsgFrm",        "CMptContactFrm",
        "CDigitalRxGroupListFrm", "CPdtContactClusterListFrm", "CMpt1343SchemeFrm", "CMptHuntFlexChFrm"};
    EXPECT_EQ(asked, expected);
    EXPECT_FALSE(open["CMptSetTimerFrm"]->isVisible());
    EXPECT_TRUE(open["CZepStandIn"]->isVisible());
    EXPECT_EQ(std::find(asked.begin(), asked.end(), "CMptZepSchemeFrm"), asked.end());
    // The old system keeps its edit, the new one is in the working set.
    EXPECT_EQ(g_byCurrentMptSystem, 3);
    EXPECT_EQ(md().m_MptNetworks.current, 3);
    EXPECT_EQ(md().m_MptSlots[0].timers.tc, 90);
    EXPECT_EQ(md().m_MptWork.timers.tc, 40);
    EXPECT_EQ(g_byMptFleetSizeFlag, 0);
    EXPECT_EQ(md().m_MptSlots[3].timers.tc, 40);
    // A reopened page shows the new system.
    CPageBase* again = OpenTimers("CMptSetTimerFrm");
    EXPECT_EQ(Form::Ctl<QLineEdit>(again, 3471)->text(), "40");
    // Opening the network page closes the same pages.
    page.reset();
    asked.clear();
    Show();
    EXPECT_EQ(asked, expected);
    EXPECT_FALSE(open["CMptSetTimerFrm"]->isVisible());
}

} // namespace
