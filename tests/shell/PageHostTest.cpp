// Page windows: opening, re-activating, list-mode re-creation, variants,
// closing all pages, snapshots and the modified flag, and what the pages'
// stores announce to each other.
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/PageCommandIds.h"
#include "common/TextIdsPageCatalog.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/ModelChangesHold.h"
#include "shell/MainFrame.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageFrame.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "support/LanguageScope.h"
#include "support/TableLog.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <memory>

namespace {

struct FakeStats
{
    int created = 0;
    int snapshots = 0;
    int stored = 0;
    int savedList = 0;
    int closed = 0;
    int modeAtOpen = -1;
    int activated = 0;
};

std::map<std::string, FakeStats> g_Stats;
std::array<std::uint8_t, 16> g_FakeBlock{};

// A page that snapshots g_FakeBlock and counts what the host asks of it.
class CFakePage : public CPageBase
{
public:
    explicit CFakePage(std::string cls) : m_Class(std::move(cls))
    {
        ++g_Stats[m_Class].created;
        m_pEdit = new QLineEdit(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_pEdit);
    }
    QLineEdit* Edit() const { return m_pEdit; }
    void TakeSnapshot() override
    {
        ++g_Stats[m_Class].snapshots;
        CPageBase::TakeSnapshot();
    }
    void StoreControls() override { ++g_Stats[m_Class].stored; }
    bool KeepsSnapshot() const override { return m_Class != "CCallListFrm"; }
    void SaveShownList() override { ++g_Stats[m_Class].savedList; }

protected:
    void OnPageActivated() override { ++g_Stats[m_Class].activated; }
    void OnInitialUpdate() override
    {
        SetPageCaption(QString::fromStdString(m_Class).toStdU16String());
        AddSnapshotBlock(g_FakeBlock.data(), g_FakeBlock.size());
        if (m_Class == "CDigitalRxGroupListFrm")
            g_Stats[m_Class].modeAtOpen = g_byRxGroupPageMode;
        else if (m_Class == "CPdtContactClusterListFrm")
            g_Stats[m_Class].modeAtOpen = g_PdtListSelector;
    }
    void closeEvent(QCloseEvent* event) override
    {
        ++g_Stats[m_Class].closed;
        CPageBase::closeEvent(event);
    }

private:
    std::string m_Class;
    QLineEdit* m_pEdit = nullptr;
};

CPageBase* RowPage()
{
    return nullptr;
}

// The rows the host opens here: pages that are opened alone, by two commands,
// by a variant rule and in list modes. The fixture gives each class a fake
// page by name; the rows' commands still open it.
const PAGE_DESCRIPTOR kHostRows[] = {
    {"CGenAudioFrm", RowPage, u"audio.htm", 0, {ID_PAGE_GEN_AUDIO}},
    {"CGenLcdFrm", RowPage, u"display.htm", 0, {ID_PAGE_GEN_DISPLAY}},
    {"CGpsFrm", RowPage, u"gps.htm", 0, {ID_PAGE_POSITIONING}},
    {"CCallListFrm", RowPage, u"call_list.htm", 0, {ID_PAGE_CALL_LIST}},
    {"C2TContactFrm", RowPage, u"two_tone_contacts.htm", 0, {ID_PAGE_2TONE_CONTACTS, ID_PAGE_2TONE_CONTACTS_ALT}},
    {"CRadioInfoFrm", RowPage, u"radio_info.htm", 0, {ID_PAGE_RADIO_INFO}},
    {"CMenuFrm", RowPage, u"radio_menu.htm", 0, {ID_PAGE_RADIO_MENU, ID_PAGE_RADIO_MENU_ALT}},
    {"CMenuObrFrm", RowPage, u"radio_menu.htm", 0, {ID_PAGE_RADIO_MENU, ID_PAGE_RADIO_MENU_ALT}, {},
     PageVariantRule::ObrMenuModel},
    {"CDtmfSystemFrm", RowPage, u"dtmf_systems.htm", 0, {ID_PAGE_DTMF_SYSTEMS, ID_PAGE_DTMF_SYSTEMS_ALT}},
    {"CDtmfSystem5TFrm", RowPage, u"dtmf_systems.htm", 0, {ID_PAGE_DTMF_SYSTEMS, ID_PAGE_DTMF_SYSTEMS_ALT}, {},
     PageVariantRule::FiveToneRegion},
    {"CPdtNetFrm", RowPage, u"pdt_network.htm", 0, {ID_PAGE_PDT_NETWORK}},
    {"CPdtNetPellavorFrm", RowPage, u"pdt_network.htm", 0, {ID_PAGE_PDT_NETWORK}, {}, PageVariantRule::PellavorMarker},
    {"CDigitalRxGroupListFrm", RowPage, u"group_lists.htm", 0, {ID_PAGE_RX_GROUP_LISTS, ID_PAGE_PDT_GROUPS, ID_PAGE_MPT_GROUPS},
     {}, PageVariantRule::None, {PageListMode::RxGroupPageMode, {0, 1, 2}}},
    {"CPdtContactClusterListFrm", RowPage, u"pdt_group_list_order.htm", 0, {ID_PAGE_PDT_GROUP_LISTS, ID_PAGE_MPT_GROUP_LISTS},
     {}, PageVariantRule::None, {PageListMode::PdtListSelector, {1, 2}}},
};

class PageHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Stats.clear();
        g_FakeBlock.fill(0);
        g_strRadioModel = u"QV400";
        g_nSignalRegion = 4;
        g_pMachineData = nullptr;
        g_AppDir = m_Dir.Wide();
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        CPageRegistry::Instance().Clear();
        CPageRegistry::Instance().Register(kHostRows);
        for (const std::string& cls : AllPageClassNames())
            CPageRegistry::Instance().Register(cls, [cls] { return new CFakePage(cls); });
        m_Area = std::make_unique<QMdiArea>();
        m_Area->resize(800, 600);
        m_Area->show();
        m_Host = std::make_unique<CPageHost>(m_Area.get());
    }
    void TearDown() override
    {
        m_Host->CloseAllPages();
        m_Host.reset();
        m_Area.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CPageRegistry::Instance().Clear();
        g_strRadioModel = m_Model;
        g_nSignalRegion = m_Region;
        g_AppDir = m_AppDir;
        g_pMachineData = m_Machine;
        g_bConfigModified = m_Modified;
        g_MainFrameClosing = m_Closing;
        g_byRxGroupPageMode = m_RxMode;
        g_PdtListSelector = m_PdtSelector;
    }

    CFakePage* Page(const std::string& cls) const { return static_cast<CFakePage*>(m_Host->FindPage(cls)); }
    int VisibleFrames() const
    {
        int n = 0;
        for (QMdiSubWindow* w : m_Area->subWindowList())
            n += w->isVisible() ? 1 : 0;
        return n;
    }

    TempDir m_Dir;
    std::unique_ptr<QMdiArea> m_Area;
    std::unique_ptr<CPageHost> m_Host;

private:
    std::u16string m_Model = g_strRadioModel;
    int m_Region = g_nSignalRegion;
    std::u16string m_AppDir = g_AppDir;
    CMachineData* m_Machine = g_pMachineData;
    bool m_Modified = g_bConfigModified;
    bool m_Closing = g_MainFrameClosing;
    std::uint8_t m_RxMode = g_byRxGroupPageMode;
    std::uint8_t m_PdtSelector = g_PdtListSelector;
};

TEST_F(PageHostTest, EveryCommandOpensItsPageOnceAndReactivatesIt)
{
    std::map<std::string, int> firstOpen;
    int commands = 0;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable()) {
        if (row.listMode != PageListMode::None)
            continue;
        ++commands;
        const std::string cls(ResolvePageClass(row));
        SCOPED_TRACE(row.commandId);
        EXPECT_TRUE(m_Host->RunPageCommand(row.commandId));
        CFakePage* page = Page(cls);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(m_Area->activeSubWindow(), m_Host->PageFrame(cls));
        EXPECT_TRUE(m_Host->PageFrame(cls)->isMaximized());
        EXPECT_EQ(m_Host->PageFrame(cls)->windowTitle(), QString::fromStdString(cls));
        if (firstOpen.emplace(cls, row.commandId).second)
            page->Edit()->setText(QString("typed %1").arg(row.commandId));
    }
    EXPECT_EQ(commands, 12);
    EXPECT_EQ(m_Host->OpenPageClasses().size(), firstOpen.size());
    EXPECT_EQ(VisibleFrames(), static_cast<int>(firstOpen.size()));

    // Every command again: the open page comes to the front, nothing is made anew.
    for (const PAGE_COMMAND_DATA& row : PageCommandTable()) {
        if (row.listMode != PageListMode::None)
            continue;
        const std::string cls(ResolvePageClass(row));
        SCOPED_TRACE(row.commandId);
        m_Host->RunPageCommand(row.commandId);
        EXPECT_EQ(m_Area->activeSubWindow(), m_Host->PageFrame(cls));
        EXPECT_EQ(Page(cls)->Edit()->text(), QString("typed %1").arg(firstOpen[cls]));
    }
    for (const auto& [cls, id] : firstOpen) {
        SCOPED_TRACE(cls);
        EXPECT_EQ(g_Stats[cls].created, 1);
        EXPECT_EQ(g_Stats[cls].closed, 0);
    }
    EXPECT_EQ(VisibleFrames(), static_cast<int>(firstOpen.size()));
}

TEST_F(PageHostTest, ListModeCommandsSaveCloseAndRecreate)
{
    const struct { unsigned id; const char* cls; int mode; } steps[] = {
        {ID_PAGE_RX_GROUP_LISTS, "CDigitalRxGroupListFrm", 0}, {ID_PAGE_RX_GROUP_LISTS, "CDigitalRxGroupListFrm", 0},
        {ID_PAGE_PDT_GROUPS, "CDigitalRxGroupListFrm", 1}, {ID_PAGE_MPT_GROUPS, "CDigitalRxGroupListFrm", 2},
        {ID_PAGE_PDT_GROUP_LISTS, "CPdtContactClusterListFrm", 1}, {ID_PAGE_MPT_GROUP_LISTS, "CPdtContactClusterListFrm", 2},
        {ID_PAGE_MPT_GROUP_LISTS, "CPdtContactClusterListFrm", 2},
    };
    std::map<std::string, int> runs;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.id);
        const int before = runs[s.cls]++;
        QMdiSubWindow* oldFrame = m_Host->PageFrame(s.cls);
        if (CFakePage* old = Page(s.cls))
            old->Edit()->setText("typed");
        m_Host->RunPageCommand(s.id);
        FakeStats& st = g_Stats[s.cls];
        EXPECT_EQ(st.created, before + 1);
        EXPECT_EQ(st.savedList, before);      // the shown list was stored before each re-creation
        EXPECT_EQ(st.closed, before);         // by a normal close of the old page
        EXPECT_EQ(st.stored, before);
        EXPECT_EQ(st.modeAtOpen, s.mode);
        ASSERT_NE(Page(s.cls), nullptr);
        EXPECT_TRUE(Page(s.cls)->Edit()->text().isEmpty());
        if (before > 0)
            EXPECT_NE(m_Host->PageFrame(s.cls), oldFrame);
    }
    EXPECT_EQ(g_byRxGroupPageMode, 2);
    EXPECT_EQ(g_PdtListSelector, 2);
    EXPECT_EQ(m_Host->OpenPageClasses().size(), 2u);
    EXPECT_EQ(VisibleFrames(), 2);
}

TEST_F(PageHostTest, VariantsKeepSeparateSlots)
{
    m_Host->RunPageCommand(ID_PAGE_PDT_NETWORK);
    ASSERT_TRUE(m_Host->IsPageOpen("CPdtNetFrm"));
    std::ofstream(m_Dir / "Pellavor.txt") << "x";
    m_Host->RunPageCommand(ID_PAGE_PDT_NETWORK);
    EXPECT_TRUE(m_Host->IsPageOpen("CPdtNetFrm"));
    EXPECT_TRUE(m_Host->IsPageOpen("CPdtNetPellavorFrm"));
    EXPECT_EQ(m_Area->activeSubWindow(), m_Host->PageFrame("CPdtNetPellavorFrm"));

    m_Host->RunPageCommand(ID_PAGE_RADIO_MENU_ALT);
    g_strRadioModel = u"QV465";
    m_Host->RunPageCommand(ID_PAGE_RADIO_MENU);
    g_nSignalRegion = 2;
    m_Host->RunPageCommand(ID_PAGE_DTMF_SYSTEMS);
    g_nSignalRegion = 4;
    m_Host->RunPageCommand(ID_PAGE_DTMF_SYSTEMS_ALT);
    for (const char* cls : {"CMenuFrm", "CMenuObrFrm", "CDtmfSystem5TFrm", "CDtmfSystemFrm"}) {
        SCOPED_TRACE(cls);
        EXPECT_TRUE(m_Host->IsPageOpen(cls));
        EXPECT_EQ(g_Stats[cls].created, 1);
    }
    EXPECT_EQ(m_Host->OpenPageClasses().size(), 6u);
}

TEST_F(PageHostTest, UnregisteredOrFailingPageOpensNothing)
{
    CPageRegistry::Instance().Unregister("CGpsFrm");
    EXPECT_FALSE(m_Host->RunPageCommand(ID_PAGE_POSITIONING)) << "no row, no command";
    EXPECT_FALSE(m_Host->IsPageOpen("CGpsFrm"));
    EXPECT_TRUE(m_Area->subWindowList().isEmpty());

    EXPECT_FALSE(m_Host->RunPageCommand(40000));
    EXPECT_TRUE(m_Area->subWindowList().isEmpty());

    // A factory that makes no page leaves the slot empty; the next command tries again.
    CPageRegistry::Instance().Register(kHostRows);
    bool fail = true;
    CPageRegistry::Instance().Register("CGpsFrm", [&fail]() -> CPageBase* {
        return fail ? nullptr : new CFakePage("CGpsFrm");
    });
    m_Host->RunPageCommand(ID_PAGE_POSITIONING);
    EXPECT_FALSE(m_Host->IsPageOpen("CGpsFrm"));
    fail = false;
    m_Host->RunPageCommand(ID_PAGE_POSITIONING);
    EXPECT_TRUE(m_Host->IsPageOpen("CGpsFrm"));
}

TEST_F(PageHostTest, RefreshSnapshotsSkipsCallList)
{
    m_Host->RunPageCommand(ID_PAGE_CALL_LIST);  // CCallListFrm
    for (auto& [cls, st] : g_Stats)
        st.snapshots = 0;
    m_Host->RefreshOpenPageSnapshots();
    EXPECT_EQ(g_Stats["CCallListFrm"].snapshots, 0);

    m_Host->RunPageCommand(ID_PAGE_2TONE_CONTACTS_ALT);
    m_Host->RunPageCommand(ID_PAGE_RADIO_INFO);
    for (auto& [cls, st] : g_Stats)
        st.snapshots = 0;
    m_Host->RefreshOpenPageSnapshots();
    EXPECT_EQ(g_Stats["CCallListFrm"].snapshots, 0);
    EXPECT_EQ(g_Stats["C2TContactFrm"].snapshots, 1);
    EXPECT_EQ(g_Stats["CRadioInfoFrm"].snapshots, 1);
}

TEST_F(PageHostTest, CloseAllPagesWithNoPageChangesNothing)
{
    for (bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        g_bConfigModified = modified;
        g_MainFrameClosing = true;
        m_Host->CloseAllPages();
        EXPECT_EQ(g_bConfigModified, modified);
        EXPECT_FALSE(g_MainFrameClosing);
        EXPECT_TRUE(g_Stats.empty());
    }
}

TEST_F(PageHostTest, CloseAllPagesClosesEachPageNormally)
{
    for (int id : {ID_PAGE_2TONE_CONTACTS_ALT, ID_PAGE_RADIO_INFO, ID_PAGE_RX_GROUP_LISTS, ID_PAGE_CALL_LIST})
        m_Host->RunPageCommand(id);
    g_MainFrameClosing = true;  // cleared first, so the pages still store
    m_Host->CloseAllPages();
    EXPECT_FALSE(g_MainFrameClosing);
    EXPECT_TRUE(m_Host->OpenPageClasses().empty());
    EXPECT_EQ(VisibleFrames(), 0);
    for (const char* cls : {"C2TContactFrm", "CRadioInfoFrm", "CDigitalRxGroupListFrm", "CCallListFrm"}) {
        SCOPED_TRACE(cls);
        EXPECT_EQ(g_Stats[cls].closed, 1);
        EXPECT_GE(g_Stats[cls].stored, 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_Area->subWindowList().isEmpty());
    // Open again: a new page.
    m_Host->RunPageCommand(ID_PAGE_2TONE_CONTACTS_ALT);
    EXPECT_EQ(g_Stats["C2TContactFrm"].created, 2);
}

TEST_F(PageHostTest, CloseSetsModifiedOnlyWhenTheBlockChanged)
{
    const struct { const char* name; bool change; bool refreshAfterChange; bool expected; } cases[] = {
        {"unchanged", false, false, false},
        {"changed", true, false, true},
        {"changed then saved", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_bConfigModified = false;
        g_FakeBlock.fill(0);
        m_Host->RunPageCommand(ID_PAGE_GEN_AUDIO);
        CFakePage* page = Page("CGenAudioFrm");
        ASSERT_NE(page, nullptr);
        if (c.change)
            g_FakeBlock[7] = 0x5A;
        if (c.refreshAfterChange)
            m_Host->RefreshOpenPageSnapshots();
        page->CloseParentFrame();  // the page's OK button
        EXPECT_FALSE(m_Host->IsPageOpen("CGenAudioFrm"));
        EXPECT_EQ(g_bConfigModified, c.expected);
    }
}

TEST_F(PageHostTest, DeactivationStoresUnlessMainFrameIsClosing)
{
    m_Host->RunPageCommand(ID_PAGE_GEN_AUDIO);  // CGenAudioFrm
    m_Host->RunPageCommand(ID_PAGE_GEN_DISPLAY);  // CGenLcdFrm: the audio page is deactivated
    EXPECT_EQ(g_Stats["CGenAudioFrm"].stored, 1);
    EXPECT_EQ(g_Stats["CGenLcdFrm"].stored, 0);

    g_MainFrameClosing = true;
    m_Host->RunPageCommand(ID_PAGE_GEN_AUDIO);
    EXPECT_EQ(m_Area->activeSubWindow(), m_Host->PageFrame("CGenAudioFrm"));
    EXPECT_EQ(g_Stats["CGenLcdFrm"].stored, 0);
    // A page closed while the main frame closes does not store either.
    m_Host->PageFrame("CGenLcdFrm")->close();
    EXPECT_EQ(g_Stats["CGenLcdFrm"].stored, 0);
    EXPECT_EQ(g_Stats["CGenLcdFrm"].closed, 1);
}

TEST_F(PageHostTest, ReactivatedPageIsToldOnceMainFrameClosingAside)
{
    m_Host->RunPageCommand(ID_PAGE_GEN_AUDIO);  // CGenAudioFrm
    m_Host->RunPageCommand(ID_PAGE_GEN_DISPLAY);  // CGenLcdFrm
    const int audioBefore = g_Stats["CGenAudioFrm"].activated;
    m_Host->RunPageCommand(ID_PAGE_GEN_AUDIO);  // the audio page again
    EXPECT_EQ(g_Stats["CGenAudioFrm"].activated, audioBefore + 1);
    m_Host->RunPageCommand(ID_PAGE_GEN_AUDIO);  // already active: nothing new
    EXPECT_EQ(g_Stats["CGenAudioFrm"].activated, audioBefore + 1);

    g_MainFrameClosing = true;
    const int lcdBefore = g_Stats["CGenLcdFrm"].activated;
    m_Host->RunPageCommand(ID_PAGE_GEN_DISPLAY);
    EXPECT_EQ(m_Area->activeSubWindow(), m_Host->PageFrame("CGenLcdFrm"));
    EXPECT_EQ(g_Stats["CGenLcdFrm"].activated, lcdBefore);
}

// A page that sets neither a title nor a help topic of its own.
class CUntitledPage final : public CPageBase
{
};

const PAGE_DESCRIPTOR kUntitledRows[] = {
    {"CGpsFrm", MakePage<CUntitledPage>, u"gps.htm", TextId::MenuPositioning, {ID_PAGE_POSITIONING}},
};

TEST_F(PageHostTest, APageWithoutTitleOrTopicShowsItsRowsOnes)
{
    LanguageScope language{"hosttitle"};
    CPageRegistry::Instance().Register(kUntitledRows);
    ASSERT_TRUE(m_Host->RunPageCommand(ID_PAGE_POSITIONING));
    ASSERT_EQ(m_Area->subWindowList().size(), 1);
    QMdiSubWindow* frame = m_Area->subWindowList().front();
    auto* page = qobject_cast<CPageBase*>(PageOfWindow(frame));
    ASSERT_NE(page, nullptr);
    const QString title = QString::fromStdU16String(CLangText::GetLangString(TextId::MenuPositioning));
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(page->windowTitle(), title);
    EXPECT_EQ(frame->windowTitle(), title);
    EXPECT_EQ(page->HelpTopic(), u"gps.htm");

    // A page with a title of its own keeps it.
    ASSERT_TRUE(m_Host->RunPageCommand(ID_PAGE_CALL_LIST));
    EXPECT_EQ(m_Area->activeSubWindow()->windowTitle(), QStringLiteral("CCallListFrm"));
}

} // namespace

namespace {

// A page over one zone's number, as a page that watches a table another page
// stores: its box shows the number, its store writes the box back and
// announces the zones whether or not the number changed, and it shows the
// number again when the zones change.
class CZoneNumberPage : public CPageBase
{
public:
    // storeAdds: added to the number at each store (a page whose store
    // changes its record without an edit, as a repair made on storing does).
    CZoneNumberPage(int zone, int storeAdds) : m_zone(zone), m_storeAdds(storeAdds)
    {
        m_pEdit = new QLineEdit(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_pEdit);
    }
    QLineEdit* Edit() const { return m_pEdit; }
    int reloads = 0;

protected:
    void OnInitialUpdate() override
    {
        AddSnapshotRecord(Zone());
        Load();
        m_watch = CModelChanges::Instance().Subscribe(this, {ModelTable::Zones}, [this](TableSet) {
            ++reloads;
            Load();
        });
    }
    void StoreControls() override
    {
        Zone().zone_number = static_cast<std::uint16_t>(m_pEdit->text().toInt() + m_storeAdds);
        NotifyModelChanges({ModelTable::Zones}, this);
    }

private:
    ZONE_DATA& Zone() const { return g_pMachineData->m_Zones[m_zone]; }
    void Load() { m_pEdit->setText(QString::number(Zone().zone_number)); }
    int m_zone;
    int m_storeAdds;
    QLineEdit* m_pEdit = nullptr;
    CModelChanges::Watch m_watch;
};

// Such pages: "CAPage" over zone 1, "CBPage" over zone 2 (the host's slots
// run in name order), and "CARepairPage" and "CBRepairPage" over the same
// zones, whose stores add 100.
class PageNoticeTest : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        m_Data = std::make_unique<CMachineData>();
        g_pMachineData = m_Data.get();
        g_pMachineData->m_Zones[0].zone_number = 1;
        g_pMachineData->m_Zones[1].zone_number = 2;
        CPageRegistry::Instance().Register("CAPage", [] { return new CZoneNumberPage(0, 0); });
        CPageRegistry::Instance().Register("CBPage", [] { return new CZoneNumberPage(1, 0); });
        CPageRegistry::Instance().Register("CARepairPage", [] { return new CZoneNumberPage(0, 100); });
        CPageRegistry::Instance().Register("CBRepairPage", [] { return new CZoneNumberPage(1, 100); });
    }
    void TearDown() override
    {
        PageHostTest::TearDown();
        m_Data.reset();
    }
    CZoneNumberPage* Open(const char* cls)
    {
        m_Host->OpenPage(cls);
        return static_cast<CZoneNumberPage*>(m_Host->FindPage(cls));
    }
    int Number(int zone) const { return m_Data->m_Zones[zone].zone_number; }

    std::unique_ptr<CMachineData> m_Data;
};

} // namespace

// A store that finds no record changed (in the store or since the page last
// stored) reaches no other page; one that changed a record reaches each
// watching page once, when the store is done.
TEST_F(PageNoticeTest, AStoreThatChangedNothingAnnouncesNothing)
{
    CZoneNumberPage* a = Open("CAPage");
    CZoneNumberPage* b = Open("CBPage");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const int aReloads = a->reloads;
    const int bReloads = b->reloads;
    a->StoreShown();
    b->StoreShown();
    EXPECT_EQ(b->reloads, bReloads) << "a's store changed nothing";
    EXPECT_EQ(a->reloads, aReloads) << "b's store changed nothing";

    a->Edit()->setText("5");
    a->StoreShown();
    EXPECT_EQ(Number(0), 5);
    EXPECT_EQ(b->reloads, bReloads + 1) << "a's store changed zone 1";
    EXPECT_EQ(a->reloads, aReloads) << "a page's own notification does not reach it";
    // b's next store finds the configuration changed since b last stored
    // (a record written meanwhile may be news to the pages watching): it
    // announces once, then no more.
    b->StoreShown();
    EXPECT_EQ(a->reloads, aReloads + 1);
    b->StoreShown();
    a->StoreShown();
    EXPECT_EQ(a->reloads, aReloads + 1);
    EXPECT_EQ(b->reloads, bReloads + 1);
}

// A closed page whose deletion still waits counts as open no more: the next
// page opened on the configuration starts from it as it is then, so its
// store announces what it changed, not every table that differs from the
// configuration the closed page was opened on (a file opened into the one
// configuration object before the event loop deleted the old pages).
TEST_F(PageNoticeTest, AClosedPageAwaitingDeletionLeavesTheNextPageTheConfigurationAsItIs)
{
    CZoneNumberPage* a = Open("CAPage");
    ASSERT_NE(a, nullptr);
    a->PageClosing();
    m_Data->m_DigitalContactIndex[0] = 7;
    CZoneNumberPage* b = Open("CBPage");
    ASSERT_NE(b, nullptr);
    TableLog log;
    b->Edit()->setText("9");
    b->StoreShown();
    EXPECT_EQ(Number(1), 9);
    EXPECT_TRUE(log.Saw(ModelTable::Zones));
    EXPECT_FALSE(log.Saw(ModelTable::DigitalContacts)) << "announced a table nobody changed since the page opened";
}

// When the open pages store (before a save and every other command that
// reads the configuration), the active page stores first: another page's
// store that changes a record and announces it reloads the active page only
// after its edit was stored.
TEST_F(PageNoticeTest, TheActivePageStoresFirstWhenTheOpenPagesStore)
{
    struct Case
    {
        const char* name;
        const char* edited;  // the active page, whose box is typed in
        const char* other;   // opened first, nothing typed in
        int otherStoreAdds;
    };
    const Case cases[] = {
        {"other page first in slot order", "CBPage", "CAPage", 0},
        {"other page first in slot order, its store changes its zone", "CBPage", "CARepairPage", 100},
        {"active page first in slot order, the other's store changes its zone", "CAPage", "CBRepairPage", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Host->CloseAllPages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Data->m_Zones[0].zone_number = 1;
        m_Data->m_Zones[1].zone_number = 2;
        g_bConfigModified = false;
        CZoneNumberPage* other = Open(c.other);
        CZoneNumberPage* edited = Open(c.edited);
        ASSERT_NE(other, nullptr);
        ASSERT_NE(edited, nullptr);
        ASSERT_EQ(m_Host->ActivePage(), edited);
        const int editedZone = std::string(c.edited) == "CAPage" ? 0 : 1;
        const int otherZone = 1 - editedZone;
        // The other page stored when it lost activation.
        const int otherNumber = Number(otherZone);
        EXPECT_EQ(otherNumber, 1 + otherZone + c.otherStoreAdds);
        edited->Edit()->setText("42");
        m_Host->StoreOpenPages();
        EXPECT_EQ(Number(editedZone), 42) << "the active page's edit was reloaded away";
        EXPECT_EQ(edited->Edit()->text(), "42");
        EXPECT_EQ(Number(otherZone), otherNumber + c.otherStoreAdds);
        EXPECT_TRUE(g_bConfigModified);
    }
}

TEST(ModelChangeHoldTest, KeepsDropsAndDeliversToTheOuterHold)
{
    int runs = 0;
    TableSet seen;
    const int owner = 0;
    CModelChanges::Watch watch = CModelChanges::Instance().Subscribe(
        &owner, {ModelTable::Zones, ModelTable::ScanLists}, [&](TableSet t) {
            ++runs;
            seen |= t;
        });
    {
        CModelChangeHold hold;
        NotifyModelChanges({ModelTable::Zones});
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(hold.Kept() == TableSet{ModelTable::Zones});
        hold.Drop();
    }
    EXPECT_EQ(runs, 0) << "a dropped notification is not delivered";
    {
        CModelChangeHold outer;
        {
            CModelChangeHold inner;
            NotifyModelChanges({ModelTable::ScanLists});
            NotifyModelChanges({ModelTable::Zones}, &owner);  // the watch's own: never delivered to it
        }
        EXPECT_EQ(runs, 0) << "the inner hold's notifications went to the outer one";
        EXPECT_TRUE(outer.Kept() == (TableSet{ModelTable::ScanLists, ModelTable::Zones}));
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(seen == TableSet{ModelTable::ScanLists});
}
