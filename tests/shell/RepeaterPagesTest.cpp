// Repeater mode: device tree contents, page slots, channel nodes and their
// bookkeeping, the commit of the active page, the document and model record.
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/TextCodec.h"
#include "common/TextIdsShell.h"
#include "repeater/RepeaterData.h"
#include "shell/EditBar.h"
#include "shell/DeviceCommands.h"
#include "shell/EditTree.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageBase.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <QTreeWidgetItem>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The device tree as the bookkeeping sees it.
class FakeTree : public IRepeaterTreeView
{
public:
    // A node of the fake tree. Nodes are known by their item data, parent 0 means the top level,
    // and children keeps the item data of the child nodes in insertion order, so tests can compare
    // the whole list.
    struct Node
    {
        int parent = 0;
        std::u16string text;
        int icon = 0;
        bool bold = false;
        bool expanded = false;
        std::vector<int> children;
    };

    // Drops the selection together with the nodes, so a rebuilt tree starts with nothing selected.
    // The record of label edits in m_Edited is left alone.
    void ClearNodes() override
    {
        m_Nodes.clear();
        m_Top.clear();
        m_Selected = -1;
    }
    // Returns false when the parent is unknown, so parents have to be inserted before their
    // children. The new node goes to the end of its parent's list, which makes insertion order the
    // order ChildNodes reports.
    bool InsertNode(int parentData, int itemData, const std::u16string& text, int iconKind) override
    {
        if (parentData != 0 && !HasNode(parentData))
            return false;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function returning bool. A duplicate therefore marks the test
        // failed, and the new node replaces the old one.
        EXPECT_FALSE(HasNode(itemData)) << "two nodes with item data " << itemData;
        m_Nodes[itemData] = Node{parentData, text, iconKind, false, false, {}};
        (parentData == 0 ? m_Top : m_Nodes[parentData].children).push_back(itemData);
        return true;
    }
    bool HasNode(int itemData) const override { return m_Nodes.count(itemData) != 0; }
    // Takes the node out of its parent's list before erasing it from the map, since the parent
    // number is read from the node itself. If it was selected, the selection goes back to -1.
    void RemoveNode(int itemData) override
    {
        auto it = m_Nodes.find(itemData);
        ASSERT_NE(it, m_Nodes.end());
        auto& siblings = it->second.parent == 0 ? m_Top : m_Nodes[it->second.parent].children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), itemData));
        if (m_Selected == itemData)
            m_Selected = -1;
        m_Nodes.erase(it);
    }
    // Renumbers a node in place: its text, icon and bold state move to the new key, and it keeps
    // its position among its siblings. A selection on the old number follows to the new one.
    void SetNodeData(int oldData, int newData) override
    {
        ASSERT_TRUE(HasNode(oldData));
        // This fixes the order in which a caller may renumber. With nodes 12, 13 and 14 and node
        // 12 removed, 13 must become 12 before 14 becomes 13; the other way round, 14 would land
        // on the live 13.
        ASSERT_FALSE(HasNode(newData)) << "renumbering onto a live node " << newData;
        // A copy, because the erase on the next line destroys the stored node while its parent and
        // contents are still needed.
        Node node = m_Nodes[oldData];
        m_Nodes.erase(oldData);
        auto& siblings = node.parent == 0 ? m_Top : m_Nodes[node.parent].children;
        *std::find(siblings.begin(), siblings.end(), oldData) = newData;
        m_Nodes[newData] = node;
        if (m_Selected == oldData)
            m_Selected = newData;
    }
    // at() throws for an unknown node, so a wrong number fails the test; operator[] would quietly
    // create an empty node. The accessors below rely on the same behaviour.
    void SetNodeText(int itemData, const std::u16string& text) override { m_Nodes.at(itemData).text = text; }
    std::u16string NodeText(int itemData) const override { return m_Nodes.at(itemData).text; }
    void SetNodeIcon(int itemData, int iconKind) override { m_Nodes.at(itemData).icon = iconKind; }
    int NodeIcon(int itemData) const override { return m_Nodes.at(itemData).icon; }
    void SetNodeBold(int itemData, bool bold) override { m_Nodes.at(itemData).bold = bold; }
    bool NodeBold(int itemData) const override { return m_Nodes.at(itemData).bold; }
    void ExpandNode(int itemData) override { m_Nodes.at(itemData).expanded = true; }
    void SelectNode(int itemData) override
    {
        ASSERT_TRUE(HasNode(itemData));
        m_Selected = itemData;
    }
    int SelectedNode() const override { return m_Selected; }
    // Item data 0 stands for the invisible level above the root, as it does for the parent in
    // InsertNode.
    std::vector<int> ChildNodes(int itemData) const override
    {
        return itemData == 0 ? m_Top : m_Nodes.at(itemData).children;
    }
    // No editing takes place; the request is only recorded, so a test can see which node the
    // rename command wanted edited.
    void EditNodeLabel(int itemData) override { m_Edited.push_back(itemData); }

    std::vector<int> m_Top;
    std::map<int, Node> m_Nodes;
    // -1 means no selection. Tests also set it directly to take the selection away.
    int m_Selected = -1;
    std::vector<int> m_Edited;
};

// A repeater page that records what the main frame asks of it.
struct PageLog
{
    // Counts page objects over all classes. Tests take the value before a step and compare
    // afterwards to prove that no further page was constructed.
    int created = 0;
    std::map<std::string, bool> refuse;  // class -> refuses its values
    std::map<std::string, int> stored;   // class -> stores, beyond the page's life
};
// Global because the pages are made by registry factories and may be gone by the time a test
// checks what they did. SetUp replaces it with a fresh log for each test.
PageLog g_Log;

// Stands in for every repeater page class; the class name passed to the constructor is what tells
// the instances apart in the log and in the stored keys.
class CFakeRepeaterPage : public CPageBase, public IRepeaterPage
{
public:
    explicit CFakeRepeaterPage(std::string cls) : m_Class(std::move(cls)) { ++g_Log.created; }
    // Counts the call and writes the pending edit before answering, so even a refusing page leaves
    // its edit in the document. The key comes from the class: CNetSet writes edit_CNetSet in
    // SECTION_COMMON.
    bool StoreRepeaterPage() override
    {
        ++stores;
        ++g_Log.stored[m_Class];
        // The edit the user left in the page reaches the document.
        if (!pendingEdit.empty())
            SetIniValueA(g_pRepeaterIni, "SECTION_COMMON", "edit_" + m_Class, pendingEdit.c_str(), INI_TYPE_TEXT);
        // operator[] adds a missing class with the value false, so a page accepts unless a test
        // has set its class to refuse.
        return !g_Log.refuse[m_Class];
    }
    // Ignoring the event is how a Qt widget declines to close. With refuseClose set, close() alone
    // leaves the page open, which lets a test check that closing all pages removes it anyway.
    void closeEvent(QCloseEvent* event) override
    {
        if (refuseClose) {
            event->ignore();
            return;
        }
        CPageBase::closeEvent(event);
    }
    void ReloadRepeaterPage() override { ++reloads; }
    // Keeps the last channel index and type it was given. It also notes whether a call came before
    // the page was initialized, since a page that fills itself during initialization must already
    // know its channel.
    void SetRepeaterChannel(int index, int channelType) override
    {
        channel = index;
        type = channelType;
        if (!IsInitialized())
            setBeforeInit = true;
    }

    std::string m_Class;
    int stores = 0;
    int reloads = 0;
    // -1 until SetRepeaterChannel is called, so a page that was never told its channel differs
    // from one showing channel 0.
    int channel = -1;
    int type = -1;
    bool setBeforeInit = false;
    // Text the page is to write when it is next stored; empty means there is nothing to write. It
    // is not cleared by storing.
    std::u16string pendingEdit;
    bool refuseClose = false;
};

// SetUp registers a fake under each of these names and TearDown unregisters the same list. A page
// whose class is not registered does not open, so a class added to the node table has to be added
// here too.
const char* const kClasses[] = {"CRepeaterInfo",    "CCommonSet", "CNetSet",      "CFanCtrl",
                                "CRepeaterEncryptFrm", "CDialPlan", "CAccySetting", "CRepeaterToneFrm",
                                "CRepeaterChnInfo", "CChnFrq"};

// Builds the language document the pages take their texts from: chnset1 to chnset64 give CH1 to
// CH64, while plain chnset is the text of the channel list node. The dot at the end of
// "ctcsscdcssgroup." belongs to the key, as the node table spells it that way.
std::u16string LanguageText()
{
    std::u16string text = u"[SECTION_LANG]\n";
    for (int k = 1; k <= 64; ++k)
        text += u"chnset" + AsciiToWide(std::to_string(k)) + u"=CH" + AsciiToWide(std::to_string(k)) + u"\n";
    text += u"root=Repeater\ngenset=General\nnetset=Network\nfanctrl=Fan\nencrypt=Keys\n"
            u"dial_plan=Dial\naccy_set=Accessory\nctcsscdcssgroup.=Tone groups\nchnset=Channels\n"
            u"qx325=Variant A\ncx625=Variant B\nqx355=Variant C\n"
            u"pactive=Delete the active channel?\nprompt=Question\nchnexist=Name taken\n"
            u"ctcss=CTCSS\ncdcss=CDCSS\nrcdcss=RCDCSS\nnone=None\n";
    return text;
}

// Joins a fake tree, a real MDI area and the CRepeaterPages under test. The program's state is
// global, so the fixture saves the globals it replaces in its member initializers and puts them
// back in TearDown.
class RepeaterPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_AppDir = m_Dir.Wide();
        // The former document is not freed here: m_SavedLang already holds its pointer, taken when
        // the fixture was constructed, and TearDown puts it back.
        g_LangTextDoc = ParseIniText(u"", LanguageText());
        // This model puts the program in repeater mode. When a test switches to QV365, RunCommand
        // declines the repeater commands.
        g_strRadioModel = u"ECX6585";
        g_nRadioKind = 2;
        g_nSignalRegion = 0;
        g_dRadioMinRxFreq = 400;
        g_dRadioMaxRxFreq = 470;
        // Empties the channel table, so that channels left by an earlier test cannot count towards
        // the limit or clash in name.
        std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
        g_pRepeaterIni = ParseIniText(u"", u"");
        g_Log = PageLog{};
        // The lambda copies the pointer cls, not the text. That is enough because the names are
        // string literals and live as long as the program.
        for (const char* cls : kClasses)
            CPageRegistry::Instance().Register(cls, [cls] { return new CFakeRepeaterPage(cls); });
        m_Area = std::make_unique<QMdiArea>();
        m_Area->resize(800, 600);
        m_Area->show();
        m_Pages = std::make_unique<CRepeaterPages>(m_Area.get());
        // The tree has to be set before BuildDeviceTree or a channel command runs, since both work
        // on it. The pages hold only a pointer, and the fixture owns the tree.
        m_Pages->SetTree(&m_Tree);
    }
    // Undoes SetUp roughly in reverse: first the objects that use the documents and page classes,
    // then the registrations, then the documents and the saved globals.
    void TearDown() override
    {
        // The pages go before the area they were given a pointer to. Queued window events are then
        // delivered while the page classes and the documents still exist.
        m_Pages.reset();
        m_Area.reset();
        QApplication::processEvents();
        for (const char* cls : kClasses)
            CPageRegistry::Instance().Unregister(cls);
        // Frees the document the test worked on, which may no longer be the one SetUp made,
        // because tests load or replace it. Only then does the saved pointer go back.
        FreeRepeaterDocument();
        g_pRepeaterIni = m_SavedIni;
        FreeIniDocument(g_LangTextDoc);
        delete g_LangTextDoc;
        g_LangTextDoc = m_SavedLang;
        g_AppDir = m_SavedDir;
        std::copy(m_SavedTable.begin(), m_SavedTable.end(), g_RepeaterChannels);
        g_DefaultRepeaterChannel = m_SavedTemplate;
        g_CurrentFilePath = m_SavedPath;
    }

    // A document holding `count` channels of the given types (cycled), the
    // active one `active`, and the device tree built from it.
    void MakeChannels(const std::vector<int>& types, int active = 0)
    {
        // Filling the defaults first gives the document its other settings; the one channel that
        // comes with them is then deleted, so that the list of types alone decides which channels
        // exist.
        g_RepeaterData.FillDefaults();  // creates channel 0
        ASSERT_EQ(g_RepeaterData.GetChannelCount(), 1);
        ASSERT_TRUE(g_RepeaterData.DeleteChannel(0));
        ASSERT_EQ(g_RepeaterData.GetChannelCount(), 0);
        // Types are 1 for digital, 2 for analog and 3 for mixed. One channel is added per entry,
        // so {1, 2, 3} gives channels 0 to 2 and tree nodes 10 to 12.
        for (int type : types)
            ASSERT_GE(g_RepeaterData.AddChannel(type), 0);
        // Set after the channels are added, so that the index refers to an existing one, and
        // before the tree is built, because the build picks the bold node and highlighted icon
        // from it.
        g_RepeaterData.SetActiveChannel(active);
        m_Pages->BuildDeviceTree();
    }

    // Null when no page of that node type is open, as a dynamic_cast of a null pointer is null.
    // Tests use this to check for closed pages.
    CFakeRepeaterPage* Page(int type) const
    {
        return dynamic_cast<CFakeRepeaterPage*>(m_Pages->FindPage(type));
    }
    // The index must name an existing channel. The name is returned as a copy, so it can be
    // compared after the channel has been renamed, moved or deleted.
    static std::u16string NameOf(int index)
    {
        const REPEATER_CHANNEL_DATA* c = g_RepeaterData.GetChannel(index);
        return std::u16string(c->chn_name);
    }
    // Needs a built tree: without the channel list node, ChildNodes throws.
    std::vector<int> ChannelNodes() const { return m_Tree.ChildNodes(kRepeaterNodeChannelList); }

    ConfigGlobalsGuard m_Globals;
    TempDir m_Dir{"reppages"};
    // The m_Saved members are initialized when the fixture is constructed, which gtest does before
    // calling SetUp, so they hold the values from before the test.
    std::u16string m_SavedDir = g_AppDir;
    std::u16string m_SavedPath = g_CurrentFilePath;
    INI_DOCUMENT_DATA* m_SavedIni = g_pRepeaterIni;
    INI_DOCUMENT_DATA* m_SavedLang = g_LangTextDoc;
    std::vector<REPEATER_CHANNEL_DATA> m_SavedTable{std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels)};
    REPEATER_CHANNEL_DATA m_SavedTemplate = g_DefaultRepeaterChannel;
    // Declared before m_Pages so that it outlives it, because m_Pages keeps a pointer to this
    // tree.
    FakeTree m_Tree;
    std::unique_ptr<QMdiArea> m_Area;
    std::unique_ptr<CRepeaterPages> m_Pages;
};

// The fixed nodes are 1 to 9, with 0 as the level above the root. Channel nodes are numbered 10 to
// 73 for up to 64 channels and are not in the table, so 10 is already not found, and neither is
// 74, the first number past them.
TEST_F(RepeaterPagesTest, NodeTableListsNodesTwoToNineUnderTheRoot)
{
    EXPECT_EQ(GetRepeaterChildNodes(0), std::vector<int>{1});
    EXPECT_EQ(GetRepeaterChildNodes(1), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(GetRepeaterChildNodes(9).empty());
    ASSERT_NE(FindRepeaterNode(8), nullptr);
    EXPECT_STREQ(FindRepeaterNode(8)->text, "ctcsscdcssgroup.");
    EXPECT_EQ(FindRepeaterNode(0), nullptr);
    EXPECT_EQ(FindRepeaterNode(10), nullptr);
    EXPECT_EQ(FindRepeaterNode(74), nullptr);
}

TEST_F(RepeaterPagesTest, DeviceTreeRootByVariantFixedNodesAndChannelIcons)
{
    // Region 7 has no text of its own and falls back to the same root text as region 2.
    const struct
    {
        int region;
        const char16_t* root;
    } variants[] = {{0, u"Variant A"}, {1, u"Variant B"}, {2, u"Variant C"}, {7, u"Variant C"}};
    // Digital, analog, mixed, analog; channel 1 (analog) active.
    MakeChannels({1, 2, 3, 2}, 1);
    // Gives the first rebuild an open page to close; otherwise the page count of 0 checked below
    // would prove nothing.
    m_Pages->OpenRepeaterPage(2, 0);
    for (const auto& v : variants) {
        SCOPED_TRACE(v.region);
        g_nSignalRegion = v.region;
        m_Pages->BuildDeviceTree();
        EXPECT_EQ(m_Pages->OpenPageCount(), 0) << "a rebuild closes the repeater pages";
        ASSERT_EQ(m_Tree.m_Top, std::vector<int>{1});
        EXPECT_EQ(m_Tree.NodeText(1), v.root);
        EXPECT_EQ(m_Tree.NodeIcon(1), kRepeaterIconFolder);
        EXPECT_EQ(m_Tree.ChildNodes(1), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
        // Indexed by node id minus 2, since node 1 is the root and has been checked on its own.
        const std::u16string texts[] = {u"General", u"Network", u"Fan", u"Keys",
                                        u"Dial", u"Accessory", u"Tone groups", u"Channels"};
        for (int id = 2; id <= 9; ++id)
            EXPECT_EQ(m_Tree.NodeText(id), texts[id - 2]) << id;
        EXPECT_EQ(m_Tree.NodeIcon(9), kRepeaterIconFolder);
        EXPECT_EQ(m_Tree.NodeIcon(2), kRepeaterIconNone);
        ASSERT_EQ(ChannelNodes(), (std::vector<int>{10, 11, 12, 13}));
        // The plain icons are 1 for analog, 2 for digital and 3 for mixed, and the active channel
        // adds 3. Channel 1 is analog and active, so its node shows 1 + 3 = 4.
        const int icons[] = {2, 1 + 3, 3, 1};
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(m_Tree.NodeIcon(10 + n), icons[n]) << n;
            EXPECT_EQ(m_Tree.NodeBold(10 + n), n == 1) << n;
            EXPECT_EQ(m_Tree.NodeText(10 + n), NameOf(n));
        }
    }
    // Icon 5 is 2 + 3, the highlighted digital icon, and 1 is the plain analog one. Kind 0 means
    // no icon and gives an empty path.
    EXPECT_EQ(RepeaterIconPath(5), AppFilePath(u"pic/digital_chn_hl.ico"));
    EXPECT_EQ(RepeaterIconPath(1), AppFilePath(u"pic/analog_chn_def.ico"));
    EXPECT_TRUE(RepeaterIconPath(0).empty());
}

TEST_F(RepeaterPagesTest, FirstAddedChannelBecomesActiveAndLaterOnesDoNot)
{
    MakeChannels({});
    EXPECT_TRUE(ChannelNodes().empty());
    // The add commands act only while a node is selected, so the channel list node is selected
    // first, as a user would do.
    m_Tree.SelectNode(kRepeaterNodeChannelList);
    ASSERT_TRUE(m_Pages->RunCommand(CRepeaterPages::kIdAddDigitalChannel));
    ASSERT_EQ(ChannelNodes(), std::vector<int>{10});
    EXPECT_EQ(g_RepeaterData.GetActiveChannel(), 0);
    EXPECT_TRUE(m_Tree.NodeBold(10));
    EXPECT_EQ(m_Tree.NodeIcon(10), 2 + 3);
    EXPECT_EQ(m_Tree.SelectedNode(), 10);
    ASSERT_NE(Page(10), nullptr);
    EXPECT_EQ(Page(10)->channel, 0);
    // The channel has to reach the page before it initializes, because that is when a page would
    // load its values.
    EXPECT_TRUE(Page(10)->setBeforeInit);

    ASSERT_TRUE(m_Pages->RunCommand(CRepeaterPages::kIdAddAnalogChannel));
    ASSERT_EQ(ChannelNodes(), (std::vector<int>{10, 11}));
    EXPECT_EQ(g_RepeaterData.GetActiveChannel(), 0);
    EXPECT_FALSE(m_Tree.NodeBold(11));
    EXPECT_EQ(m_Tree.NodeIcon(11), 1);
    EXPECT_EQ(m_Tree.NodeText(11), NameOf(1));
    ASSERT_NE(Page(11), nullptr);
    // The page is given the type of the new channel, 2 for analog, and not that of the active
    // channel.
    EXPECT_EQ(Page(11)->type, 2);
    EXPECT_EQ(m_Tree.SelectedNode(), 11);

    // Nothing selected: the channel commands do nothing.
    m_Tree.m_Selected = -1;
    // True says that the command belongs to the repeater, not that something was added; the
    // channel count below shows that it did nothing.
    EXPECT_TRUE(m_Pages->RunCommand(CRepeaterPages::kIdAddMixedChannel));
    EXPECT_EQ(g_RepeaterData.GetChannelCount(), 2);
    // Outside repeater mode the commands are not the repeater's.
    g_strRadioModel = u"QV365";
    EXPECT_FALSE(m_Pages->RunCommand(CRepeaterPages::kIdAddMixedChannel));
}

TEST_F(RepeaterPagesTest, SixtyFifthChannelAddsNothing)
{
    // Fills all 64 places, which use up nodes 10 to 73.
    MakeChannels(std::vector<int>(64, 1));
    ASSERT_EQ(ChannelNodes().size(), 64u);
    ScriptedPrompts prompts;
    const int pages = g_Log.created;
    // The refusal is silent: -1 is returned, and no node, page or message appears.
    EXPECT_EQ(m_Pages->OnAddChannel(2), -1);
    EXPECT_EQ(ChannelNodes().size(), 64u);
    EXPECT_EQ(g_RepeaterData.GetChannelCount(), 64);
    EXPECT_EQ(g_Log.created, pages);
    EXPECT_TRUE(prompts.Questions().empty());
}

TEST_F(RepeaterPagesTest, DeletingIndexTwoRenumbersLaterPagesNodesAndTheActiveIndex)
{
    MakeChannels({1, 2, 3, 1, 2, 3}, 4);
    // The names are copied before the deletion, because afterwards indexes 3 and 4 refer to other
    // channels.
    const std::u16string name3 = NameOf(3), name4 = NameOf(4);
    ASSERT_EQ(m_Pages->OpenRepeaterPage(12, 0), 0);
    ASSERT_EQ(m_Pages->OpenRepeaterPage(13, 0), 0);
    ASSERT_EQ(m_Pages->OpenRepeaterPage(14, 0), 0);
    // The page pointers are kept to show that the same page objects are renumbered, not closed and
    // opened again.
    CFakeRepeaterPage* page3 = Page(13);
    CFakeRepeaterPage* page4 = Page(14);
    ScriptedPrompts prompts;

    // Removing node 12 moves 13 to 12, 14 to 13 and 15 to 14. Pages, channel indexes and the
    // active index follow: the page for channel 3 now serves channel 2, and active channel 4
    // becomes 3.
    ASSERT_TRUE(m_Pages->OnDeleteChannel(12));
    EXPECT_TRUE(prompts.Questions().empty()) << "only the active channel is asked for";
    EXPECT_EQ(m_Pages->OpenPageCount(), 2);
    EXPECT_EQ(Page(12), page3);
    EXPECT_EQ(Page(13), page4);
    EXPECT_EQ(Page(14), nullptr);
    EXPECT_EQ(page3->channel, 2);
    EXPECT_EQ(page4->channel, 3);
    EXPECT_EQ(g_RepeaterData.GetActiveChannel(), 3);
    EXPECT_EQ(g_RepeaterData.GetChannelCount(), 5);
    ASSERT_EQ(ChannelNodes(), (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(m_Tree.NodeText(12), name3);
    EXPECT_EQ(m_Tree.NodeText(13), name4);
    EXPECT_TRUE(m_Tree.NodeBold(13)) << "the active channel's node moved with it";
}

TEST_F(RepeaterPagesTest, DeletingTheActiveChannelAsksAndTheFirstBecomesActive)
{
    // Covers a declined question, deleting the last remaining channel, and deleting the active one
    // of several.
    struct Case
    {
        std::vector<int> types;
        int active;
        PromptResult answer;
        bool deleted;
    } cases[] = {
        {{2}, 0, PromptResult::No, false},
        {{2}, 0, PromptResult::Yes, true},
        {{1, 2, 3}, 1, PromptResult::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.types.size() << " channels, answer " << static_cast<int>(c.answer));
        // Rebuilds channels and tree for each case, so a deletion in one case does not carry over
        // into the next.
        MakeChannels(c.types, c.active);
        const int node = kRepeaterNodeFirstChannel + c.active;
        ScriptedPrompts prompts;
        prompts.AnswerMessage(c.answer);
        EXPECT_EQ(m_Pages->OnDeleteChannel(node), c.deleted);
        ASSERT_EQ(prompts.Questions().size(), 1u);
        EXPECT_EQ(prompts.Questions()[0].message.text, QStringLiteral("Delete the active channel?"));
        EXPECT_EQ(prompts.Questions()[0].message.caption, QStringLiteral("Question"));
        EXPECT_EQ(prompts.Questions()[0].message.buttons, PromptButtons::YesNo);
        const int left = static_cast<int>(c.types.size()) - (c.deleted ? 1 : 0);
        EXPECT_EQ(g_RepeaterData.GetChannelCount(), left);
        EXPECT_EQ(static_cast<int>(ChannelNodes().size()), left);
        // After a deletion the active index is 0, even when no channel is left. In the third case
        // channels 0 and 2 remain, so channel 0 takes over and the former channel 2 becomes
        // channel 1.
        EXPECT_EQ(g_RepeaterData.GetActiveChannel(), c.deleted ? 0 : c.active);
        if (c.deleted && left > 0) {
            EXPECT_TRUE(m_Tree.NodeBold(10));
            // Highlighted icons are 4 to 6 and plain ones 1 to 3, so comparing with 3 tests the
            // highlight whatever the channel's type.
            EXPECT_GT(m_Tree.NodeIcon(10), 3);
            EXPECT_FALSE(m_Tree.NodeBold(11));
            EXPECT_LE(m_Tree.NodeIcon(11), 3);
        }
    }
}

TEST_F(RepeaterPagesTest, ActivatingMovesBoldAndHighlightedIcon)
{
    MakeChannels({1, 2, 3}, 0);
    m_Tree.SelectNode(12);
    ASSERT_TRUE(m_Pages->RunCommand(CRepeaterPages::kIdActivateChannel));
    EXPECT_EQ(g_RepeaterData.GetActiveChannel(), 2);
    EXPECT_TRUE(m_Tree.NodeBold(12));
    // A mixed channel goes from 3 to 3 + 3 = 6, while the channel that was active drops from 5
    // back to 2.
    EXPECT_EQ(m_Tree.NodeIcon(12), 6);
    EXPECT_FALSE(m_Tree.NodeBold(10));
    EXPECT_EQ(m_Tree.NodeIcon(10), 2);
    ASSERT_NE(Page(12), nullptr) << "the activated channel's page opens";
    EXPECT_EQ(Page(12)->type, 3);
    // Again on the same node: still highlighted once.
    m_Pages->OnActivateChannel(12);
    // The highlight must not be added a second time, which would turn 6 into 9.
    EXPECT_EQ(m_Tree.NodeIcon(12), 6);
}

TEST_F(RepeaterPagesTest, RenameRefusesEmptyDuplicateAndUnkeepableNames)
{
    MakeChannels({1, 2, 3}, 0);
    // The channel's own page and the channel list page are both open, because both must reload
    // when a name changes.
    m_Pages->OpenRepeaterPage(11, 0);
    m_Pages->OpenRepeaterPage(9, 0);
    const std::u16string name0 = NameOf(0), name1 = NameOf(1);
    enum Prompt
    {
        None,
        Taken,
        CannotKeep,  // a name the repeater file would not give back
    };
    // The cases run in order on the same channel, and accepted names stay. The case with its own
    // name must therefore come before the first real rename, and the last case leaves the name
    // looked up after the loop.
    struct Case
    {
        std::u16string text;
        bool accepted;
        Prompt prompt;
    } cases[] = {
        {u"", false, CannotKeep},
        {name0, false, Taken},
        {name1, true, None},  // its own name
        {u"Relay 7", true, None},
        {u"A;B", false, CannotKeep},
        {u" Relay", false, CannotKeep},
        {u"\"Q\"", false, CannotKeep},
        {u"a\\tb", false, CannotKeep},
        {u"CHANNEL_END", false, CannotKeep},
        {std::u16string(64, u'r'), false, CannotKeep},
        {u"Relay\xD800", false, CannotKeep},
        {u"中继台 2", true, None},
        {std::u16string(63, u'r'), true, None},
        {u"Relay 7", true, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.text));
        ScriptedPrompts prompts;
        // Read anew for each case, since an accepted name becomes the one a later refusal has to
        // keep.
        const std::u16string before = NameOf(1);
        const int reloads = Page(11)->reloads + Page(9)->reloads;
        EXPECT_EQ(m_Pages->OnChannelLabelEdited(11, c.text), c.accepted);
        // The expected refusal text is built by the same functions the program uses, so the test
        // checks that the right fault is reported without fixing its wording.
        const QStringList prompted =
            c.prompt == Taken        ? QStringList{QStringLiteral("Name taken")}
            : c.prompt == CannotKeep ? QStringList{QString::fromStdU16String(
                                           RepeaterChannelNameRefusal(1, c.text, RepeaterChannelNameFault(c.text)))}
                                     : QStringList{};
        EXPECT_EQ(prompts.MessageTexts(), prompted);
        // A refusal is a warning.
        for (const auto& question : prompts.Questions())
            EXPECT_EQ(question.message.icon, PromptIcon::Warning);
        const std::u16string expected = c.accepted ? c.text : before;
        // Document and tree must agree after either outcome: both take the new name, or both keep
        // the old one.
        EXPECT_EQ(NameOf(1), expected);
        EXPECT_EQ(m_Tree.NodeText(11), expected);
        if (c.accepted)
            EXPECT_EQ(Page(11)->reloads + Page(9)->reloads, reloads + 2);
    }
    EXPECT_EQ(g_RepeaterData.FindChannelByName(u"Relay 7"), 1);
    EXPECT_FALSE(m_Pages->OnChannelLabelEdited(9, u"Other")) << "only channel nodes are renamed";
    m_Tree.SelectNode(12);
    // The command only starts the label edit on the selected node; the name itself changes later
    // through OnChannelLabelEdited.
    m_Pages->RunCommand(CRepeaterPages::kIdRenameChannel);
    EXPECT_EQ(m_Tree.m_Edited, std::vector<int>{12});
}

TEST_F(RepeaterPagesTest, ThirtyThirdPageOpensNothingAndOpenPagesAreReused)
{
    // Takes all 32 page slots: the nine fixed nodes and channel nodes 10 to 32. The document has
    // no channels here, so opening a page does not depend on the channel existing.
    for (int type = 1; type <= 32; ++type)
        ASSERT_EQ(m_Pages->OpenRepeaterPage(type, 0), 0) << type;
    EXPECT_EQ(m_Pages->OpenPageCount(), 32);
    const int created = g_Log.created;
    EXPECT_EQ(m_Pages->OpenRepeaterPage(33, 0), -1);
    EXPECT_EQ(g_Log.created, created);
    EXPECT_EQ(m_Pages->FindPageFrame(33), nullptr);

    // An open page comes to the front and reloads; no second one is made.
    CFakeRepeaterPage* general = Page(2);
    ASSERT_NE(general, nullptr);
    const int reloads = general->reloads;
    // Opening an open page succeeds even though no slot is free, because the open page is looked
    // for before a new one is needed.
    EXPECT_EQ(m_Pages->OpenRepeaterPage(2, 0), 0);
    EXPECT_EQ(general->reloads, reloads + 1);
    EXPECT_EQ(m_Area->activeSubWindow(), m_Pages->FindPageFrame(2));
    EXPECT_EQ(g_Log.created, created);
    // The tone page is node type 8 and can also be reached through its own accessor, which becomes
    // null once that page is closed.
    EXPECT_EQ(m_Pages->ToneFrame(), m_Pages->FindPageFrame(8));

    // A closed page frees its slot for another.
    m_Pages->FindPageFrame(5)->close();
    EXPECT_EQ(m_Pages->OpenPageCount(), 31);
    EXPECT_EQ(m_Pages->OpenRepeaterPage(33, 0), 0);
    // Channel pages derive their channel from the node type: 33 - 10 = 23.
    EXPECT_EQ(Page(33)->channel, 23);

    m_Pages->CloseAllRepeaterPages();
    EXPECT_EQ(m_Pages->OpenPageCount(), 0);
    EXPECT_EQ(m_Pages->ToneFrame(), nullptr);
    // Node types run from 1 to 73, so 0, 74 and a negative number are refused even with every slot
    // free.
    for (int type : {0, 74, -3})
        EXPECT_EQ(m_Pages->OpenRepeaterPage(type, 0), -1) << type;
    // Done after all pages are closed; with page 4 still open, it would be reused and its class
    // never looked up.
    CPageRegistry::Instance().Unregister("CFanCtrl");
    EXPECT_EQ(m_Pages->OpenRepeaterPage(4, 0), -1) << "no page class, no page";
}

TEST_F(RepeaterPagesTest, ClickOnAChannelNodeOpensItsPageWithTheChannelsType)
{
    MakeChannels({1, 3, 2}, 0);
    m_Pages->OnOpenNode(11, 0);
    ASSERT_NE(Page(11), nullptr);
    EXPECT_EQ(Page(11)->channel, 1);
    // The type passed in is 0, so the 3 the page receives was taken from the channel itself.
    EXPECT_EQ(Page(11)->type, 3);
    EXPECT_EQ(m_Tree.SelectedNode(), 11);
    const int created = g_Log.created;
    m_Pages->OnOpenNode(0, 0);  // a radio tree item
    EXPECT_EQ(g_Log.created, created);
    // The repeater menu's page commands open their node types.
    ASSERT_TRUE(m_Pages->RunCommand(ID_PAGE_RPT_FAN));
    ASSERT_NE(Page(4), nullptr);
    EXPECT_EQ(Page(4)->m_Class, "CFanCtrl");
}

TEST_F(RepeaterPagesTest, CommitActiveRepeaterPageFollowsTheActivePagesAnswer)
{
    EXPECT_TRUE(m_Pages->CommitActiveRepeaterPage()) << "no page open";
    ASSERT_EQ(m_Pages->OpenRepeaterPage(3, 0), 0);
    // The page opened last is the active one, so page 2 is asked below and page 3 is not.
    ASSERT_EQ(m_Pages->OpenRepeaterPage(2, 0), 0);
    ASSERT_EQ(m_Area->activeSubWindow(), m_Pages->FindPageFrame(2));
    g_Log.refuse["CCommonSet"] = true;
    EXPECT_FALSE(m_Pages->CommitActiveRepeaterPage());
    EXPECT_EQ(Page(2)->stores, 1);
    EXPECT_EQ(Page(3)->stores, 0) << "only the active page is asked";
    g_Log.refuse["CCommonSet"] = false;
    EXPECT_TRUE(m_Pages->CommitActiveRepeaterPage());

    // The network page refuses, but it is not the active one.
    g_Log.refuse["CNetSet"] = true;
    EXPECT_TRUE(m_Pages->CommitActiveRepeaterPage());
    // Page 3 is already open, so this only brings it to the front, and its refusal now counts.
    m_Pages->OpenRepeaterPage(3, 0);
    EXPECT_FALSE(m_Pages->CommitActiveRepeaterPage());
    // Save's own commit step asks without looking at the answer.
    const int stores = Page(3)->stores;
    m_Pages->StoreActiveRepeaterPage();
    EXPECT_EQ(Page(3)->stores, stores + 1);
}

// Without a model record the band is worked out from the channels: the first channel that has a
// send frequency decides, and a receive frequency is not used. With no send frequency at all, the
// wide band 16 applies.
TEST_F(RepeaterPagesTest, ModelRecordMissingTakesTheBandFromTheFirstSendFrequency)
{
    // Frequencies in the document are in Hz, the limits in MHz. Upper limits belong to their band:
    // 470000000 still gives band 1, while one Hz more gives the wide band 16.
    const struct
    {
        const char16_t* channels;
        int band;
        double low, high;
    } cases[] = {
        {u"[SECTION_CHN0]\nsend_freq=470000000\n", 1, 400, 470},
        {u"[SECTION_CHN0]\nsend_freq=470000001\n", 16, 100, 800},
        {u"[SECTION_CHN0]\nsend_freq=400000000\n", 1, 400, 470},
        {u"[SECTION_CHN0]\nsend_freq=174000000\n", 0, 136, 174},
        {u"[SECTION_CHN0]\nrecv_freq=150000000\n[SECTION_CHN3]\nsend_freq=450000000\n", 1, 400, 470},
        {u"[SECTION_COMMON]\nsn=1\n", 16, 100, 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.channels));
        ReplaceRepeaterDocument(ParseIniText(u"", c.channels));
        // Kind, region and model are set to values the load must overwrite, so the checks below
        // cannot pass on what SetUp left behind.
        g_nRadioKind = 0;
        g_nSignalRegion = 3;
        g_strRadioModel = u"QV365";
        // 0 means that the record was missing and had to be made; a record that was found gives a
        // nonzero result.
        EXPECT_EQ(LoadRepeaterModelInfo(), 0);
        EXPECT_EQ(g_nRadioKind, 2);
        EXPECT_EQ(g_nSignalRegion, 0);
        EXPECT_EQ(g_nRadioFreqNo, c.band);
        EXPECT_DOUBLE_EQ(g_dRadioMinRxFreq, c.low);
        EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, c.high);
        EXPECT_EQ(g_strRadioModel, u"ECX6585");
        // The record is written, so the next load finds it.
        REPEATER_MODEL_INFO_DATA info{};
        ASSERT_TRUE(g_RepeaterData.ReadModelInfo(info, u" "));
        EXPECT_EQ(info.freqno, c.band);
        // The record holds Hz, so a lower limit of 400 is written as 400000000.
        EXPECT_EQ(info.freqmin, static_cast<std::uint32_t>(c.low * 1000000));
        EXPECT_EQ(info.freqmax, static_cast<std::uint32_t>(c.high * 1000000));
        EXPECT_NE(LoadRepeaterModelInfo(), 0);
    }
}

TEST_F(RepeaterPagesTest, ModelRecordPresentGivesTheSelection)
{
    // The record and the channel disagree on purpose: the record says 136 to 174 MHz, the channel
    // sends on 450 MHz. The record has to win, because the channels are consulted only when it is
    // missing.
    ReplaceRepeaterDocument(ParseIniText(u"", u"[SECTION_MODEL]\ntype=2\nsubtype=1\nfreqno=0\n"
                                              u"freqmin=136000000\nfreqmax=174000000\nmodel=VANTRO_REPEATER\n"
                                              u"[SECTION_CHN0]\nsend_freq=450000000\n"));
    EXPECT_NE(LoadRepeaterModelInfo(), 0);
    EXPECT_EQ(g_nRadioKind, 2);
    EXPECT_EQ(g_nSignalRegion, 1);
    EXPECT_EQ(g_nRadioFreqNo, 0);
    EXPECT_DOUBLE_EQ(g_dRadioMinRxFreq, 136);
    EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, 174);
    // The model text in the record differs from this; the program's own repeater model name is
    // used.
    EXPECT_EQ(g_strRadioModel, u"ECX6585");
}

TEST_F(RepeaterPagesTest, LoadRepeaterConfigReadsTheFileOrStartsEmptyWithDefaults)
{
    const std::filesystem::path file = m_Dir / "relay.dat";
    {
        std::ofstream out(file, std::ios::binary);
        // The file is written as UTF-16 with a byte order mark, two bytes per code unit, which is
        // why the size is doubled below. Binary mode keeps the stream from changing the line ends.
        const std::u16string text = u"\uFEFF[SECTION_COMMON]\r\nalias=Hilltop\r\n";
        out.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * 2));
    }
    const struct
    {
        // A null alias marks the case without a file, where the alias is not checked.
        std::filesystem::path path;
        const char16_t* alias;
    } cases[] = {{file, u"Hilltop"}, {m_Dir / "missing.dat", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        g_CurrentFilePath = c.path.u16string();
        // The result is 1 for a missing file as well, since starting from defaults counts as
        // success.
        EXPECT_EQ(LoadRepeaterConfig(), 1);
        ASSERT_NE(g_pRepeaterIni, nullptr);
        ASSERT_NE(g_pRepeaterIni->firstSection, nullptr);
        // The file has only SECTION_COMMON, so the model section was added during the load and has
        // to stand first.
        EXPECT_EQ(std::u16string(g_pRepeaterIni->firstSection->name), u"SECTION_MODEL");
        EXPECT_EQ(g_RepeaterData.GetChannelCount(), 1) << "defaults filled";
        std::u16string alias;
        if (c.alias != nullptr) {
            ASSERT_TRUE(g_RepeaterData.GetAlias(alias));
            EXPECT_EQ(alias, c.alias);
        }
    }
}

} // namespace

// The same bookkeeping on the main frame's side bar and commands.
class RepeaterPagesFrameTest : public RepeaterPagesTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it points the program at the temporary folder, where the
        // language file is copied before the main frame is created.
        RepeaterPagesTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_Dir / "language(005).sys");
        INI_DOCUMENT_DATA* texts = g_LangTextDoc;
        m_Frame = std::make_unique<CMainFrame>();
        // The frame must go on using the texts the fixture installed; if it had loaded others, the
        // expected node texts would not match.
        ASSERT_EQ(g_LangTextDoc, texts);
        // Navigation is installed before the repeater pages, because it provides the side bar tree
        // that they fill.
        m_Bar = InstallNavigation(*m_Frame);
        InstallRepeaterPages(*m_Frame);
        ASSERT_NE(RepeaterPages(), nullptr);
    }
    void TearDown() override
    {
        // Destroying the frame also ends the installed repeater pages, as the check below
        // confirms. The hooks are shared by the whole process and would otherwise carry a test's
        // lambdas into the next test.
        m_Frame.reset();
        EXPECT_EQ(RepeaterPages(), nullptr);
        CMainFrame::Hooks() = MainFrameHooks{};
        FileCommandHooks() = FileCommandHooksDefaults();
        RepeaterPagesTest::TearDown();
    }
    CEditTree& Tree() { return *m_Bar->Tree(); }
    // Returns a visible marker for a missing node, so a comparison fails with a readable message
    // instead of using a null item.
    std::u16string IconOf(int itemData)
    {
        QTreeWidgetItem* item = m_Bar->FindItemByData(itemData);
        return item != nullptr ? Tree().IconPathOf(item) : u"(no item)";
    }

    std::unique_ptr<CMainFrame> m_Frame;
    // A plain pointer to the side bar that InstallNavigation returned; the fixture does not delete
    // it.
    CEditBar* m_Bar = nullptr;
};

TEST_F(RepeaterPagesFrameTest, SideBarTreeCarriesChannelNodesIconsAndCommands)
{
    g_nSignalRegion = 1;
    g_RepeaterData.FillDefaults();
    // FillDefaults already made channel 0, so this adds channel 1 as analog and the next line
    // channel 2 as mixed, at nodes 11 and 12.
    ASSERT_GE(g_RepeaterData.AddChannel(2), 0);
    ASSERT_GE(g_RepeaterData.AddChannel(3), 0);
    g_RepeaterData.SetActiveChannel(1);
    m_Frame->RebuildTree();
    ASSERT_NE(m_Bar->FindItemByData(1), nullptr);
    EXPECT_EQ(m_Bar->FindItemByData(1)->text(0), QStringLiteral("Variant B"));
    EXPECT_EQ(IconOf(10), AppFilePath(u"pic/digital_chn_def.ico"));
    EXPECT_EQ(IconOf(11), AppFilePath(u"pic/analog_chn_hl.ico"));
    EXPECT_EQ(IconOf(12), AppFilePath(u"pic/mix_chn_def.ico"));

    // Activate channel 2 through its command on the selected node.
    Tree().setCurrentItem(m_Bar->FindItemByData(12));
    ASSERT_TRUE(m_Frame->OnCommand(CRepeaterPages::kIdActivateChannel));
    EXPECT_EQ(g_RepeaterData.GetActiveChannel(), 2);
    EXPECT_EQ(IconOf(12), AppFilePath(u"pic/mix_chn_hl.ico"));
    EXPECT_EQ(IconOf(11), AppFilePath(u"pic/analog_chn_def.ico"));
    EXPECT_TRUE(m_Bar->FindItemByData(12)->font(0).bold());

    // Delete channel 0: later nodes move down, their icons go with them.
    Tree().setCurrentItem(m_Bar->FindItemByData(10));
    // The tree keeps a list of the items that have icons. Deleting one channel must remove exactly
    // one entry, or an entry would be left for an item that is gone.
    const std::size_t icons = Tree().m_IconItems.size();
    ASSERT_TRUE(m_Frame->OnCommand(CRepeaterPages::kIdDeleteChannel));
    EXPECT_EQ(Tree().m_IconItems.size(), icons - 1);
    EXPECT_EQ(m_Bar->FindItemByData(12), nullptr);
    // The former node 11 is now node 10 with its plain analog icon, and the active mixed channel
    // is node 11, still highlighted. No question is asked, because channel 0 was not active.
    EXPECT_EQ(IconOf(10), AppFilePath(u"pic/analog_chn_def.ico"));
    EXPECT_EQ(IconOf(11), AppFilePath(u"pic/mix_chn_hl.ico"));
    EXPECT_EQ(g_RepeaterData.GetActiveChannel(), 1);

    // Renaming through the tree's label edit.
    ASSERT_TRUE(Tree().m_LabelEditHandler);
    EXPECT_TRUE(Tree().m_LabelEditHandler(m_Bar->FindItemByData(10), QStringLiteral("North")));
    EXPECT_EQ(m_Bar->FindItemByData(10)->text(0), QStringLiteral("North"));
    EXPECT_EQ(g_RepeaterData.FindChannelByName(u"North"), 0);

    // A click on a node opens its page; the page host's commit step reaches
    // the active repeater page.
    ASSERT_TRUE(Tree().m_NodeClickHandler);
    Tree().m_NodeClickHandler(3);
    ASSERT_NE(RepeaterPages()->FindPage(3), nullptr);
    auto* net = dynamic_cast<CFakeRepeaterPage*>(RepeaterPages()->FindPage(3));
    // The page host is not told about repeater pages directly, yet its commit step has to store
    // the active one exactly once.
    m_Frame->PageHost()->StoreOpenPages();
    EXPECT_EQ(net->stores, 1);
    g_Log.refuse["CNetSet"] = true;
    EXPECT_FALSE(CommitActiveRepeaterPage());
}

// The device tree by the keyboard: Return, Enter or Space on a node opens
// its page as a click does; moving the selection alone opens none.
TEST_F(RepeaterPagesFrameTest, ReturnEnterAndSpaceOnADeviceTreeNodeOpenItsPage)
{
    g_nSignalRegion = 1;
    g_RepeaterData.FillDefaults();
    m_Frame->RebuildTree();
    m_Frame->show();
    // Keyboard focus and key events need an active window, so the frame is shown and activated
    // before the tree takes focus.
    QApplication::setActiveWindow(m_Frame.get());
    struct Case
    {
        int node;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Each key gets a node of its own, so a page opened by one key cannot make the next check
    // pass. Enter carries the keypad modifier, as it does on a numeric keypad.
    for (const Case& c : {Case{3, Qt::Key_Return, Qt::NoModifier}, Case{4, Qt::Key_Enter, Qt::KeypadModifier},
                          Case{6, Qt::Key_Space, Qt::NoModifier}}) {
        SCOPED_TRACE(c.node);
        QTreeWidgetItem* item = m_Bar->FindItemByData(c.node);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(RepeaterPages()->FindPage(c.node), nullptr);
        Tree().setFocus(Qt::TabFocusReason);
        Tree().setCurrentItem(item);
        EXPECT_EQ(RepeaterPages()->FindPage(c.node), nullptr) << "the selection alone opened the page";
        QTest::keyClick(&Tree(), c.key, c.modifiers);
        EXPECT_NE(RepeaterPages()->FindPage(c.node), nullptr) << "the key opened no page";
    }
}

TEST_F(RepeaterPagesFrameTest, SaveAndWriteStopWhenTheActiveRepeaterPageRefuses)
{
    g_RepeaterData.FillDefaults();
    const std::filesystem::path target = m_Dir / "relay.dat";
    g_CurrentFilePath = target.u16string();
    // Reports a connected device, so that the page's refusal and not a missing link decides
    // whether writing goes ahead.
    CMainFrame::Hooks().linkConnected = [] { return true; };
    int writes = 0;
    // Replaces the read and write dialog with a counter. Argument 1 means writing, and the
    // comparison adds 1 for it and 0 for anything else.
    DeviceDialogRunner previous =
        SetDeviceDialog(DeviceDialog::ReadWrite, [&](CMainFrame&, int argument) { writes += argument == 1; });
    ASSERT_EQ(RepeaterPages()->OpenRepeaterPage(6, 0), 0);
    ScriptedPrompts prompts;

    g_Log.refuse["CDialPlan"] = true;
    EXPECT_FALSE(CFileCommands::SaveConfiguration(*m_Frame));
    // A refused save must stop before the file is created, so that no half-accepted settings reach
    // the disk.
    EXPECT_FALSE(std::filesystem::exists(target));
    CDeviceCommands::OnWriteRadio(*m_Frame);
    EXPECT_EQ(writes, 0);

    g_Log.refuse["CDialPlan"] = false;
    EXPECT_TRUE(CFileCommands::SaveConfiguration(*m_Frame));
    EXPECT_TRUE(std::filesystem::exists(target));
    CDeviceCommands::OnWriteRadio(*m_Frame);
    EXPECT_EQ(writes, 1);
    // The replacement refers to the local counter, so the previous dialog must be back before this
    // function ends.
    SetDeviceDialog(DeviceDialog::ReadWrite, previous);
}

// Close All and New close the repeater pages the way they close radio pages:
// each stores its pending edit first, so the save question sees it and the
// saved file holds it; a page that refuses to close still goes.
TEST_F(RepeaterPagesFrameTest, CloseAllAndNewStoreEveryRepeaterPageBeforeClosingIt)
{
    g_RepeaterData.FillDefaults();
    const std::filesystem::path target = m_Dir / "relay.dat";
    g_CurrentFilePath = target.u16string();
    // Looks the page up on each call rather than keeping a pointer, because the pages are closed
    // and created again between the two rounds.
    auto page = [](int type) { return dynamic_cast<CFakeRepeaterPage*>(RepeaterPages()->FindPage(type)); };
    // Used for both rounds. The modified flags are cleared first, so only edits stored while
    // closing can mark the document as changed.
    auto openWithEdits = [&] {
        g_pRepeaterIni->modified = 0;
        g_bConfigModified = false;
        ASSERT_EQ(RepeaterPages()->OpenRepeaterPage(3, 0), 0);
        ASSERT_EQ(RepeaterPages()->OpenRepeaterPage(kRepeaterNodeFirstChannel, 0), 0);
        ASSERT_EQ(RepeaterPages()->OpenRepeaterPage(6, 0), 0);
        ASSERT_TRUE(page(3) && page(kRepeaterNodeFirstChannel) && page(6));
        page(3)->pendingEdit = u"net edit";
        page(kRepeaterNodeFirstChannel)->pendingEdit = u"channel edit";
        // Only this page declines to close, which shows that its edit is stored and the page
        // removed all the same.
        page(6)->refuseClose = true;
        page(6)->pendingEdit = u"dial edit";
        g_Log.stored.clear();
    };
    auto edit = [](const char* cls) {
        const char16_t* value = GetIniStringA(g_pRepeaterIni, "SECTION_COMMON", std::string("edit_") + cls);
        return value ? std::u16string(value) : u"(missing)";
    };

    // Close All from the menu.
    openWithEdits();
    ASSERT_TRUE(m_Frame->OnCommand(NavCommand::kCloseAllWindows));
    EXPECT_EQ(RepeaterPages()->OpenPageCount(), 0);
    EXPECT_EQ(RepeaterPages()->ToneFrame(), nullptr);
    // Comparing the whole map shows both that each open page was stored exactly once and that no
    // other class was stored.
    EXPECT_EQ(g_Log.stored, (std::map<std::string, int>{{"CNetSet", 1}, {"CChnFrq", 1}, {"CDialPlan", 1}}));
    EXPECT_EQ(edit("CNetSet"), u"net edit");
    EXPECT_EQ(edit("CChnFrq"), u"channel edit");
    EXPECT_EQ(edit("CDialPlan"), u"dial edit");
    EXPECT_NE(g_pRepeaterIni->modified, 0);
    // The subwindows leave the area only once queued events have run, so the list is checked after
    // that.
    QApplication::processEvents();
    EXPECT_TRUE(m_Frame->MdiArea()->subWindowList().isEmpty());

    // New: the stored edits make the document modified, the user saves, and
    // the file holds them.
    ASSERT_TRUE(CFileCommands::SaveConfiguration(*m_Frame));
    // Starts the second round with a fresh document, so the edits checked in it cannot be left
    // over from Close All.
    FreeRepeaterDocument();
    g_pRepeaterIni = ParseIniText(u"", u"");
    g_RepeaterData.FillDefaults();
    openWithEdits();
    ScriptedPrompts prompts;
    prompts.AnswerMessage(PromptResult::Yes);
    int modelDialogs = 0;
    // Stands in for the model choice that follows the save question. Returning false cancels it,
    // and the counter shows that New got that far.
    FileCommandHooks().runModelDialog = [&](CMainFrame&) {
        ++modelDialogs;
        return false;
    };
    CFileCommands::OnFileNew(*m_Frame);
    EXPECT_EQ(modelDialogs, 1);
    EXPECT_EQ(RepeaterPages()->OpenPageCount(), 0);
    ASSERT_EQ(prompts.Questions().size(), 1u) << "the save question, asked because the pages stored their edits";
    EXPECT_EQ(prompts.Questions()[0].message.text, QString::fromStdU16String(CLangText::GetLangString(TextId::SavePromptModifiedFile)));
    // Read back from the disk, because the check is about what was saved and not about the
    // document in memory.
    IniDocumentPtr saved(LoadIniFile(target.u16string()));
    ASSERT_TRUE(saved);
    for (const auto& [cls, text] : std::vector<std::pair<std::string, std::u16string>>{
             {"CNetSet", u"net edit"}, {"CChnFrq", u"channel edit"}, {"CDialPlan", u"dial edit"}}) {
        const char16_t* value = GetIniStringA(saved.get(), "SECTION_COMMON", "edit_" + cls);
        EXPECT_EQ(value ? std::u16string(value) : u"(missing)", text) << cls;
    }
}
