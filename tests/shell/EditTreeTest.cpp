// The side bar's navigation tree: the conventional and trunking trees per
// model, region and marker files, expansions, root labels, icons, the press
// that opens a page, label editing, the channel context menu and the lookup
// by item data.
#include "NavFixture.h"
#include "common/PageCommandIds.h"

#include "common/TextIdsChannels.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPageCatalog.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsShell.h"
#include "common/TextIdsSignalling.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/NavFolders.h"
#include "shell/PageRegistry.h"
#include "support/AllPagesScope.h"
#include "common/controls/UiGlobals.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QImageReader>
#include <QLineEdit>
#include <QTreeWidgetItemIterator>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace {

class EditTreeTest : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        m_Bar.Tree()->m_CommandSink = [this](int id) {
            m_Sent.push_back(id);
            m_CurrentWhenSent = m_Bar.Tree()->currentItem();
        };
    }
    void Rebuild() { m_Bar.RebuildTree(); }
    QTreeWidgetItem* Row(int row) const { return m_Bar.ItemOfRow(row); }
    bool Shown(int row) const { return Row(row) != nullptr; }
    // Captions of an item's children, in order.
    static std::vector<QString> Children(const QTreeWidgetItem* item)
    {
        std::vector<QString> texts;
        for (int i = 0; item != nullptr && i < item->childCount(); ++i)
            texts.push_back(item->child(i)->text(0));
        return texts;
    }
    void ShowBar()
    {
        m_Bar.resize(320, 1400);
        m_Bar.show();
        QApplication::processEvents();
    }
    void Press(QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton)
    {
        CEditTree* tree = m_Bar.Tree();
        tree->scrollToItem(item);
        const QRect rect = tree->visualItemRect(item);
        ASSERT_TRUE(rect.isValid());
        QTest::mousePress(tree->viewport(), button, {}, rect.center());
        QTest::mouseRelease(tree->viewport(), button, {}, rect.center());
    }

    AllPagesScope m_Pages;  // the catalogue places the pages
    CEditBar m_Bar;
    std::vector<int> m_Sent;
    QTreeWidgetItem* m_CurrentWhenSent = nullptr;
};

// Every row of a tree that exists sits under its parent row, after the
// earlier rows of that parent.
void ExpectRowsUnderTheirParentsInOrder(const CEditBar& bar, const std::vector<NAV_TREE_ROW_DATA>& table)
{
    for (const NAV_TREE_ROW_DATA& row : table) {
        QTreeWidgetItem* item = bar.ItemOfRow(row.row);
        if (item == nullptr || row.parent == 0)
            continue;
        SCOPED_TRACE(row.row);
        QTreeWidgetItem* parent = row.parent == kTrunkFolderParent
                                      ? (bar.ItemOfRow(77) != nullptr ? bar.ItemOfRow(77) : bar.ItemOfRow(78))
                                      : bar.ItemOfRow(row.parent);
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(item->parent(), parent);
        const int index = parent->indexOfChild(item);
        if (index > 0) {
            // The sibling before it is an earlier row.
            QTreeWidgetItem* before = parent->child(index - 1);
            bool earlier = false;
            for (const NAV_TREE_ROW_DATA& other : table) {
                if (other.row < row.row && bar.ItemOfRow(other.row) == before)
                    earlier = true;
            }
            EXPECT_TRUE(earlier);
        }
    }
}

TEST_F(EditTreeTest, PortableTreeOfQV005InOrder)
{
    Select(u"QV005", 4);
    Rebuild();
    ASSERT_EQ(m_Bar.BuiltKind(), NavTreeKind::Portable);
    ASSERT_EQ(m_Bar.Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(Children(Row(1)),
              (std::vector<QString>{Text(TextId::NavGeneralSettings), Text(TextId::NavMenu), Text(TextId::NavMessages),
                                    Text(TextId::NavKeySettings), Text(TextId::NavPositioning),
                                    Text(TextId::NavManDown), Text(TextId::NavSignallingSystems),
                                    Text(TextId::NavContacts), Text(TextId::NavRxGroupLists),
                                    Text(TextId::NavChannels), Text(TextId::NavPersonalityTemplates),
                                    Text(TextId::NavZones), Text(TextId::NavScanLists), Text(TextId::NavEncryption),
                                    Text(TextId::CsvChanColRoamList)}));
    EXPECT_EQ(Children(Row(8)),
              (std::vector<QString>{Text(TextId::NavDigitalEmergency), QStringLiteral("DTMF"),
                                    QStringLiteral("MDC1200"), Text(TextId::Nav2Tone)}));
    EXPECT_EQ(Children(Row(9)), (std::vector<QString>{Text(TextId::NavDigital), QStringLiteral("DTMF"),
                                                      QStringLiteral("MDC1200"), Text(TextId::Nav2ToneContacts)}));
    EXPECT_EQ(Children(Row(20)), (std::vector<QString>{Text(TextId::NavDigital), Text(TextId::NavAnalog)}));
    // General settings of QV005 without markers: exactly the folder's rows
    // that show for the selection (its own and the pages placed in it), in
    // their order; the marker pages stay out.
    // A row without a number has no item of its own to look up: it is
    // known by its command.
    const NAV_CONTEXT_DATA context = CurrentNavContext();
    std::vector<std::pair<const QTreeWidgetItem*, int>> expected;
    for (const NAV_TREE_ROW_DATA& row : NavTreeRows(NavTreeKind::Portable)) {
        if (row.parent == 2 && NavTreeRowShown(row, context))
            expected.emplace_back(row.row != 0 ? Row(row.row) : nullptr, row.commandId);
    }
    std::vector<std::pair<const QTreeWidgetItem*, int>> children;
    for (int i = 0; i < Row(2)->childCount(); ++i) {
        const QTreeWidgetItem* child = Row(2)->child(i);
        const bool numbered = std::any_of(expected.begin(), expected.end(),
                                          [child](const auto& e) { return e.first == child; });
        children.emplace_back(numbered ? child : nullptr, m_Bar.CommandOfItem(child));
    }
    EXPECT_EQ(children, expected);
    EXPECT_GT(children.size(), 10u);
    EXPECT_EQ(Children(Row(2)).front(), Text(TextId::NavSignalling));
    for (int markerRow : {39, 41})
        EXPECT_FALSE(Shown(markerRow)) << markerRow;
    EXPECT_FALSE(Text(TextId::NavGeneralSettings).isEmpty());
}

// The tree's rows, its own and those the catalogue places: each row number
// once and within the tree's slots (a placed row may have none), each parent
// before its rows, and the rows of one folder in ascending numbers (the tree
// appends a folder's rows in that order).
TEST(EditTreeTables, RowsAreUniqueParentsComeFirstAndAFoldersRowsAscend)
{
    AllPagesScope pages;
    const struct
    {
        const char* name;
        std::vector<NAV_TREE_ROW_DATA> table;
        int slotCount;
    } trees[] = {
        {"conventional", NavTreeRows(NavTreeKind::Portable), CEditBar::kTrunkSlotBase},
        {"trunking", NavTreeRows(NavTreeKind::Trunking), CEditBar::kNavSlotCount - CEditBar::kTrunkSlotBase},
    };
    for (const auto& tree : trees) {
        SCOPED_TRACE(tree.name);
        ASSERT_FALSE(tree.table.empty());
        std::set<int> seen;
        std::map<int, int> lastOfFolder;
        for (const NAV_TREE_ROW_DATA& row : tree.table) {
            SCOPED_TRACE(row.row);
            EXPECT_GE(row.row, 0);
            EXPECT_LT(row.row, tree.slotCount) << "beyond the tree's slots";
            EXPECT_TRUE(row.row == 0 || seen.insert(row.row).second) << "row number twice";
            if (row.parent > 0)
                EXPECT_EQ(seen.count(row.parent), 1u) << "its folder " << row.parent << " comes later";
            if (const auto last = lastOfFolder.find(row.parent); last != lastOfFolder.end() && row.row > 0)
                EXPECT_GT(row.row, last->second) << "below the earlier row " << last->second << " of folder " << row.parent;
            lastOfFolder[row.parent] = row.row;
            EXPECT_TRUE(row.textId != 0 || row.fixedText != nullptr || row.parent == 0) << "no caption";
        }
    }
}

TEST_F(EditTreeTest, ConventionalRowsOverModelsRegionsAndMarkers)
{
    const std::set<int> notInRegion2 = {23, 44, 45, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 73, 74, 75};
    const std::set<int> notInRegion4 = {22, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 76};
    const std::set<std::u16string_view> personalityInside = {u"QV365", u"QV465", u"QV467", u"QV465Id", u"QV462Id"};
    for (const NAV_MODEL_CASE& model : kNavRadioModels) {
        for (int subType : {2, 4}) {
            for (bool markers : {false, true}) {
                SCOPED_TRACE(testing::Message() << Utf8(model.model) << " / " << subType << " / markers " << markers);
                for (const char* name : {"TemperatureProtect.txt", "IPconfig.txt", "DDA.txt", "Telemtry.txt"}) {
                    if (markers)
                        Touch(name);
                    else
                        Remove(name);
                }
                Select(model.model, subType);
                Rebuild();
                ASSERT_EQ(m_Bar.BuiltKind(), model.mobile ? NavTreeKind::Mobile : NavTreeKind::Portable);
                ExpectRowsUnderTheirParentsInOrder(m_Bar, NavTreeRows(NavTreeKind::Portable));
                for (int row : subType == 2 ? notInRegion2 : notInRegion4)
                    EXPECT_FALSE(Shown(row)) << row;

                const bool inside = personalityInside.count(model.model) != 0;
                EXPECT_EQ(Shown(12), !inside);
                EXPECT_EQ(Shown(58), inside && subType == 4);
                EXPECT_EQ(Shown(71), inside && subType == 2);

                const std::u16string_view name(model.model);
                EXPECT_EQ(Shown(7), !model.mobile && name != u"QV435");
                EXPECT_EQ(Shown(17), name == u"QV445");
                EXPECT_EQ(Shown(18), name == u"QV435");
                EXPECT_EQ(Shown(19), model.mobile && markers);
                EXPECT_EQ(Shown(38), model.mobile);
                EXPECT_EQ(Shown(39), markers);
                EXPECT_EQ(Shown(41), markers);
                EXPECT_EQ(Row(11)->text(0), Text(model.mobile ? TextId::NavChannel : TextId::NavChannels));
                // The DDA templates end the messages folder where the model has one.
                if (markers && Shown(4)) {
                    ASSERT_TRUE(Shown(46));
                    EXPECT_EQ(Row(4)->child(Row(4)->childCount() - 1), Row(46));
                } else {
                    EXPECT_FALSE(Shown(46));
                }
                // Pages carry item data 0.
                EXPECT_EQ(CEditTree::ItemData(Row(24)), 0);
            }
        }
    }
    Select(u"QV462Id", 4);
    Touch("DDA.txt");
    Rebuild();
    EXPECT_FALSE(Shown(4));
    EXPECT_FALSE(Shown(46));
}

TEST_F(EditTreeTest, ExpansionsAndRootLabels)
{
    struct Case
    {
        const char16_t* model;
        QString label;
        bool generalOpen;
        bool channelsOpen;
    };
    const Case cases[] = {
        {u"ZN395Q", QStringLiteral("ZN395Q"), true, true},
        {u"QV005", QStringLiteral("QV005"), false, true},
        {u"QV465", Text(TextId::ModelNameQV465), false, true},
        {u"QV467", Text(TextId::ModelNameQV467), false, true},
        {u"QL625", QStringLiteral("QL625J"), false, false},
        {u"CL685", QStringLiteral("CL685J"), false, false},
        {u"QL665(E)", QStringLiteral("QL665(E)"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.model));
        Select(c.model, 2);
        Rebuild();
        QTreeWidgetItem* root = Row(1);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(c.label.isEmpty());
        EXPECT_EQ(root->text(0), c.label);
        EXPECT_TRUE(root->isExpanded());
        EXPECT_EQ(m_Bar.Tree()->currentItem(), root);
        EXPECT_EQ(Row(2)->isExpanded(), c.generalOpen);
        EXPECT_EQ(Row(11)->isExpanded(), c.channelsOpen);
        EXPECT_FALSE(Row(8)->isExpanded());
    }
}

TEST_F(EditTreeTest, IconsOfTheConventionalTreeComeFromThePicFolder)
{
    Select(u"QV005", 4);
    Rebuild();
    CEditTree* tree = m_Bar.Tree();
    // Root, rows 2 to 6, 8 to 16 (QV005 has no rows 17 to 19), row 7.
    ASSERT_EQ(tree->m_IconItems.size(), 16u);
    ASSERT_EQ(tree->m_IconPaths.size(), 16u);
    EXPECT_EQ(tree->m_IconItems[0], Row(1));
    EXPECT_EQ(std::filesystem::path(tree->m_IconPaths[0]), m_Dir / "pic" / "one_radio_z.ico");
    EXPECT_EQ(tree->m_IconItems[1], Row(2));
    EXPECT_EQ(std::filesystem::path(tree->m_IconPaths[1]), m_Dir / "pic" / "grey_general_settings.ico");
    EXPECT_TRUE(tree->FindIconItem(Row(7)));
    EXPECT_EQ(std::filesystem::path(tree->m_IconPaths[static_cast<std::size_t>(tree->m_nIconIndex)]),
              m_Dir / "pic" / "grey_man_down.ico");
    EXPECT_FALSE(tree->FindIconItem(Row(24)));   // deeper rows have none
    EXPECT_FALSE(tree->FindIconItem(Row(20)));

    // Every icon the trees name is shipped and loads.
    std::set<std::u16string> paths(tree->m_IconPaths.begin(), tree->m_IconPaths.end());
    for (const char16_t* model : {u"QV402", u"QL625", u"QV365"}) {
        Select(model, 4);
        Rebuild();
        paths.insert(tree->m_IconPaths.begin(), tree->m_IconPaths.end());
    }
    EXPECT_EQ(paths.size(), 11u);
    for (const std::u16string& path : paths) {
        SCOPED_TRACE(Utf8(path));
        QImageReader reader(QString::fromStdU16String(path));
        const QImage image = reader.read();
        EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(32, 32));
    }
    // Drawing with a missing icon file shows nothing and fails nothing.
    Remove("pic/grey_menu.ico");
    ShowBar();
    QApplication::processEvents();
}

TEST_F(EditTreeTest, TrunkingTreeFoldersAndRows)
{
    for (const NAV_MODEL_CASE& model : kNavRadioModels) {
        const std::u16string_view name(model.model);
        for (int subType : {18, 20, 50, 52}) {
            SCOPED_TRACE(testing::Message() << Utf8(model.model) << " / " << subType);
            Select(model.model, subType);
            Rebuild();
            if (name == u"QV435") {
                EXPECT_EQ(m_Bar.BuiltKind(), NavTreeKind::None);
                EXPECT_EQ(m_Bar.Tree()->topLevelItemCount(), 0);
                EXPECT_EQ(m_Bar.Tree()->currentItem(), nullptr);
                continue;
            }
            ASSERT_EQ(m_Bar.BuiltKind(), NavTreeKind::Trunking);
            ExpectRowsUnderTheirParentsInOrder(m_Bar, NavTreeRows(NavTreeKind::Trunking));
            const bool tier3 = subType >= 50;
            ASSERT_EQ(Shown(77), !tier3);
            ASSERT_EQ(Shown(78), tier3);
            QTreeWidgetItem* folder = tier3 ? Row(78) : Row(77);
            EXPECT_EQ(folder->text(0), Text(tier3 ? TextId::NavDigitalTrunking : TextId::NavPdtTrunking));
            EXPECT_TRUE(folder->isExpanded());
            EXPECT_TRUE(Row(3)->isExpanded());
            EXPECT_FALSE(Row(2)->isExpanded());
            EXPECT_EQ(folder->childCount(), 6);
            EXPECT_EQ(Shown(99), tier3 || name == u"QV065");
            EXPECT_EQ(Shown(105), name != u"ZN395Q");
            EXPECT_EQ(Shown(15), tier3);
            EXPECT_EQ(Shown(96), tier3);
            EXPECT_EQ(Shown(97), tier3);
            EXPECT_EQ(Shown(116), tier3 && name != u"ZN395Q");
            EXPECT_EQ(Shown(87), !tier3 && name != u"ZN395Q");
            EXPECT_EQ(Shown(38), model.mobile);
            EXPECT_EQ(Shown(24) || Shown(29) || Shown(31) || Shown(34), !model.mobile);
            EXPECT_FALSE(Shown(92));
            if (Shown(105))
                EXPECT_FALSE(Row(105)->isExpanded());
            if (Shown(99))
                EXPECT_EQ(Row(99)->text(0), QStringLiteral("MPT 1343"));
        }
    }
}

TEST_F(EditTreeTest, TrunkingTreeMarkersIconsAndRegions)
{
    Touch("TT3ExpertMode.txt");
    Touch("DDA.txt");
    Select(u"QV405", 18);
    Rebuild();
    ASSERT_TRUE(Shown(92));
    EXPECT_EQ(Row(92)->parent(), Row(79));
    EXPECT_EQ(Row(79)->parent(), Row(77));
    EXPECT_TRUE(Shown(60));   // region 2: the 5-tone folder and contacts
    EXPECT_TRUE(Shown(74));
    EXPECT_FALSE(Shown(50));
    EXPECT_FALSE(Shown(71));

    Select(u"QV405", 20);
    Rebuild();
    for (int row : {50, 51, 57, 71, 72, 73})
        EXPECT_TRUE(Shown(row)) << row;
    EXPECT_FALSE(Shown(60));
    EXPECT_FALSE(Shown(74));

    Select(u"ZN395Q", 50);
    Rebuild();
    CEditTree* tree = m_Bar.Tree();
    ASSERT_FALSE(tree->m_IconPaths.empty());
    EXPECT_EQ(std::filesystem::path(tree->m_IconPaths[0]), m_Dir / "pic" / "one_radio_m.ico");
    EXPECT_FALSE(Shown(4));
    EXPECT_FALSE(Shown(5));
    // Root, general settings, conventional settings, the trunking folder.
    EXPECT_EQ(tree->m_IconItems.size(), 4u);

    Select(u"QX100", 2);
    Rebuild();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_TRUE(tree->m_IconItems.empty());
}

TEST_F(EditTreeTest, PressSendsThePageCommandBeforeTheSelectionMoves)
{
    Select(u"QV005", 4);
    Rebuild();
    ShowBar();
    for (int row : {24, 6, 1, 77}) {
        SCOPED_TRACE(row);
        QTreeWidgetItem* item = Row(row);
        ASSERT_NE(item, nullptr);
        m_Sent.clear();
        m_CurrentWhenSent = nullptr;
        ASSERT_NE(m_Bar.Tree()->currentItem(), item);
        Press(item);
        const int expected = row == 24 ? ID_PAGE_GEN_AUDIO : row == 6 ? ID_PAGE_POSITIONING : row == 1 ? ID_PAGE_RADIO_INFO : ID_PAGE_DIGITAL_CHANNELS;
        EXPECT_EQ(m_Sent, std::vector<int>{expected});
        EXPECT_NE(m_CurrentWhenSent, item);
        EXPECT_EQ(m_Bar.Tree()->currentItem(), item);
    }
    m_Sent.clear();
    // A folder is selected but sends nothing.
    Press(Row(8));
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_EQ(m_Bar.Tree()->currentItem(), Row(8));
    // Below the last item: nothing at all.
    CEditTree* tree = m_Bar.Tree();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, QPoint(40, tree->viewport()->height() - 3));
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_EQ(tree->currentItem(), Row(8));
}

CPageBase* NoPage()
{
    return nullptr;
}

bool Region2Only(const NAV_CONTEXT_DATA& c)
{
    return c.Region2();
}

// Pages whose descriptor rows place them: one in the general settings of both
// trees without a number (after the folder's rows), one in the conventional
// contacts folder for the second region only, under a number of its own
// above the tree's (which is its row), sending its row's second command.
const PAGE_DESCRIPTOR kPlacedRows[] = {
    {"CPlacedGeneralFrm", NoPage, u"audio.htm", TextId::PasLabel, {40001},
     PAGE_PLACES("/2/1",
                 InConvTree(ConvTreeFolder::kGeneralSettings, 0, TextId::PasLabel),
                 InTrunkTree(TrunkTreeFolder::kGeneralSettings, 0, TextId::PasLabel))},
    {"CPlacedContactsFrm", NoPage, u"audio.htm", TextId::NavMonitorGroups, {40002, 40003},
     PAGE_PLACES("/8/1",
                 InConvTree(ConvTreeFolder::kContacts, 79, TextId::NavMonitorGroups, Region2Only).Command(1))},
};

// Pages placed in the conventional general settings by rows of their own:
// one whose record only the mobiles' files keep (the accessories node), one
// whose record no file keeps.
const PAGE_DESCRIPTOR kRecordRows[] = {
    {"CMobileRecordFrm", NoPage, u"audio.htm", TextId::PasLabel, {40021},
     PAGE_PLACES("/2/3",
                 InConvTree(ConvTreeFolder::kGeneralSettings, 0, TextId::PasLabel))},
    {"CNoRecordFrm", NoPage, u"audio.htm", TextId::PasLabel, {40022},
     PAGE_PLACES(nullptr,
                 InConvTree(ConvTreeFolder::kGeneralSettings, 0, TextId::PasLabel))},
};

// A placed page is in a tree only where the file keeps its row's record.
TEST_F(EditTreeTest, APlacedPageIsInTheTreeOnlyWhereTheFileKeepsItsRecord)
{
    CPageRegistry::Instance().Register(kRecordRows);
    struct Unregister
    {
        ~Unregister()
        {
            for (const PAGE_DESCRIPTOR& row : kRecordRows)
                CPageRegistry::Instance().Unregister(row.pageClass);
        }
    } unregister;
    const std::pair<const char16_t*, bool> cases[] = {{u"QV005", false}, {u"QL625", true}};
    for (const auto& [model, mobile] : cases) {
        SCOPED_TRACE(QString::fromUtf16(model).toStdString());
        Select(model, 4);
        Rebuild();
        std::set<int> commands;
        for (int i = 0; Row(2) != nullptr && i < Row(2)->childCount(); ++i)
            commands.insert(m_Bar.CommandOfItem(Row(2)->child(i)));
        ASSERT_EQ(commands.count(ID_PAGE_GEN_AUDIO), 1u) << "the general settings hold their pages";
        EXPECT_EQ(commands.count(40021), mobile ? 1u : 0u);
        EXPECT_EQ(commands.count(40022), 0u);
    }
}

// A page placed by its catalogue row goes into its folder at its number, or
// after the folder's rows without one, captioned as its place says, shown
// only where its rule holds, and a press sends the place's command.
TEST_F(EditTreeTest, RowsPlacedByTheirDescriptorsFollowTheirFoldersRowsAndSendTheirCommands)
{
    Select(u"QV005", 4);
    Rebuild();
    const std::vector<QString> generalBefore = Children(Row(2));
    ASSERT_FALSE(generalBefore.empty());
    CPageRegistry& registry = CPageRegistry::Instance();
    registry.Register(kPlacedRows);
    struct Unregister
    {
        ~Unregister()
        {
            for (const PAGE_DESCRIPTOR& row : kPlacedRows)
                CPageRegistry::Instance().Unregister(row.pageClass);
        }
    } unregister;

    const struct
    {
        int subType;
        NavTreeKind kind;
        int generalRow;
        bool contacts;
    } cases[] = {
        {4, NavTreeKind::Portable, 2, false},
        {2, NavTreeKind::Portable, 2, true},
        {18, NavTreeKind::Trunking, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subType);
        Select(u"QV005", c.subType);
        Rebuild();
        ASSERT_EQ(m_Bar.BuiltKind(), c.kind);
        ExpectRowsUnderTheirParentsInOrder(m_Bar, NavTreeRows(c.kind));
        QTreeWidgetItem* general = Row(c.generalRow);
        ASSERT_NE(general, nullptr);
        ASSERT_GT(general->childCount(), 1);
        QTreeWidgetItem* placed = general->child(general->childCount() - 1);
        // The password page's title captions the row, without a colon.
        EXPECT_EQ(placed->text(0), QStringLiteral("Password"));
        EXPECT_EQ(m_Bar.CommandOfItem(placed), 40001);
        // The fixed rows keep their commands.
        EXPECT_EQ(m_Bar.CommandOfItem(general->child(0)), 0);

        QTreeWidgetItem* contacts = c.kind == NavTreeKind::Trunking ? nullptr : Row(9);
        if (contacts != nullptr) {
            QTreeWidgetItem* last = contacts->child(contacts->childCount() - 1);
            EXPECT_EQ(last == Row(79), c.contacts);
            EXPECT_EQ(last->text(0) == Text(TextId::NavMonitorGroups), c.contacts);
            EXPECT_EQ(m_Bar.CommandOfItem(last) == 40003, c.contacts);
        }
    }

    Select(u"QV005", 4);
    Rebuild();
    ShowBar();
    Row(2)->setExpanded(true);
    QTreeWidgetItem* placed = Row(2)->child(Row(2)->childCount() - 1);
    m_Sent.clear();
    Press(placed);
    EXPECT_EQ(m_Sent, std::vector<int>{40001});

    // Unregistered, the row is gone from the next tree, which is the tree
    // before the rows were registered.
    for (const PAGE_DESCRIPTOR& row : kPlacedRows)
        registry.Unregister(row.pageClass);
    Rebuild();
    for (int i = 0; i < Row(2)->childCount(); ++i)
        EXPECT_EQ(m_Bar.CommandOfItem(Row(2)->child(i)) == 40001, false);
    EXPECT_EQ(Children(Row(2)), generalBefore);
}

// The arrows move the selection and open nothing; Return then does what a
// click on the entry does (its page command; a folder has none).
TEST_F(EditTreeTest, KeyboardSelectionOpensNothingAndReturnOpensTheEntry)
{
    Select(u"QL625", 4);
    Rebuild();
    ShowBar();
    CEditTree* tree = m_Bar.Tree();
    tree->setFocus();
    QTreeWidgetItem* start = tree->currentItem();
    int commands = 0;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_TRUE(m_Sent.empty()) << "an arrow sent a command";
        QTreeWidgetItem* item = tree->currentItem();
        QTest::keyClick(tree, Qt::Key_Return);
        const int command = m_Bar.CommandOfItem(item);
        if (command != 0) {
            ++commands;
            EXPECT_EQ(m_Sent, std::vector<int>{command});
        } else {
            EXPECT_TRUE(m_Sent.empty()) << "Return on a folder sent a command";
        }
        m_Sent.clear();
    }
    EXPECT_NE(tree->currentItem(), start);
    EXPECT_GT(commands, 3);
}

TEST_F(EditTreeTest, PressFollowsTheSelectionOfTheMoment)
{
    // The binding is looked up in the tree the selection chooses now.
    Select(u"QV005", 4);
    Rebuild();
    ShowBar();
    Select(u"QX100", 4);
    Press(Row(24));
    EXPECT_TRUE(m_Sent.empty());
}

// Only the repeater's channel nodes, the items whose menu offers Rename,
// take a label edit: clicking the selected root or an entry again, F2 or an
// explicit edit request on them opens no edit box.
TEST_F(EditTreeTest, LabelEditsOnlyOnChannelNodes)
{
    m_Bar.m_AddRepeaterChannelNodes = [](CEditBar& bar) {
        bar.InsertNode(9, 10, QStringLiteral("CH1"), u"pic/grey_folder.ico");
    };
    struct Case
    {
        const char16_t* model;
        int subType;
    };
    for (const Case& c : {Case{u"QV005", 4}, Case{u"QV005", 50}, Case{u"ECX6585", 1}}) {
        SCOPED_TRACE(Utf8(c.model));
        Select(c.model, c.subType);
        Rebuild();
        ShowBar();
        CEditTree* tree = m_Bar.Tree();
        std::vector<QTreeWidgetItem*> items;
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
            items.push_back(*it);
        ASSERT_FALSE(items.empty());
        for (QTreeWidgetItem* item : items) {
            const bool channel = CEditTree::ItemData(item) >= 10 && CEditTree::ItemData(item) <= 73;
            EXPECT_EQ(CEditTree::CanEditLabel(item), channel) << item->text(0).toStdString();
            if (channel)
                continue;
            tree->setCurrentItem(item);
            // A second click on the selected item, F2, and a direct request.
            Press(item);
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            Press(item);
            // An edit started by a click comes after the double-click time.
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            EXPECT_EQ(tree->findChild<QLineEdit*>(), nullptr) << item->text(0).toStdString();
            QTest::keyClick(tree, Qt::Key_F2);
            tree->editItem(item);
            QApplication::processEvents();
            EXPECT_EQ(tree->findChild<QLineEdit*>(), nullptr) << item->text(0).toStdString();
            if (item == tree->topLevelItem(0))
                continue;
            break;   // the root and one entry per tree are enough for the clicks
        }
        // The root and the section entries never edit, whatever asks.
        for (QTreeWidgetItem* item : items) {
            if (CEditTree::CanEditLabel(item))
                continue;
            tree->editItem(item);
            EXPECT_EQ(tree->findChild<QLineEdit*>(), nullptr) << item->text(0).toStdString();
        }
    }
    // A channel node edits by F2.
    QTreeWidgetItem* node = m_Bar.FindItemByData(10);
    ASSERT_NE(node, nullptr);
    m_Bar.Tree()->setCurrentItem(node);
    m_Bar.Tree()->setFocus();
    QTest::keyClick(m_Bar.Tree(), Qt::Key_F2);
    EXPECT_NE(m_Bar.Tree()->findChild<QLineEdit*>(), nullptr);
}

// No tree label carries a trailing colon (a field label's text shared with
// a page's title drops it); the password page's row reads as its title.
TEST_F(EditTreeTest, TreeLabelsCarryNoTrailingColon)
{
    ASSERT_FALSE(Text(TextId::PasLabel).isEmpty());
    for (const char16_t* model : {u"QV005", u"QV465", u"QL625"}) {
        SCOPED_TRACE(Utf8(model));
        Select(model, 4);
        Rebuild();
        bool sawPassword = false;
        for (QTreeWidgetItemIterator it(m_Bar.Tree()); *it != nullptr; ++it) {
            const QString text = (*it)->text(0);
            EXPECT_FALSE(text.endsWith(u':') || text.endsWith(QChar(0xFF1A))) << text.toStdString();
            sawPassword = sawPassword || text == QStringLiteral("Password");
        }
        EXPECT_TRUE(sawPassword);
    }
}

// A label is edited whole and handed over as typed, however long: the
// handler's check answers for its length (a limit here cut a long name on
// the first edit and a longer one without a word).
TEST_F(EditTreeTest, LabelEditHandsTheWholeTextOver)
{
    const QString longName = QString(40, QLatin1Char('N'));
    m_Bar.m_AddRepeaterChannelNodes = [&longName](CEditBar& bar) {
        bar.InsertNode(9, 10, longName, u"pic/grey_folder.ico");
    };
    Select(u"ECX6585", 1);
    Rebuild();
    ShowBar();
    CEditTree* tree = m_Bar.Tree();
    QTreeWidgetItem* item = m_Bar.FindItemByData(10);
    ASSERT_NE(item, nullptr);
    tree->setCurrentItem(item);
    tree->editItem(item);
    auto* edit = tree->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), longName);
    // Without a handler the label stays.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();   // the commit is queued
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(item->text(0), longName);
    EXPECT_EQ(tree->findChild<QLineEdit*>(), nullptr);

    struct Case
    {
        const char* what;
        QString typed;
        bool accept;
        QString label;
    } cases[] = {
        {"a long name the handler takes", QStringLiteral("Channel name that is long, longer than sixteen"), true,
         QStringLiteral("Channel name that is long, longer than sixteen")},
        {"a name the handler refuses", QStringLiteral("Refused"), false,
         QStringLiteral("Channel name that is long, longer than sixteen")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString offered;
        tree->m_LabelEditHandler = [&offered, &c](QTreeWidgetItem*, const QString& text) {
            offered = text;
            return c.accept;
        };
        tree->editItem(item);
        edit = tree->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(offered, c.typed);
        EXPECT_EQ(item->text(0), c.label);
    }
}

// A tree with two roots; the second holds a node three levels down.
void FillDeviceLikeTree(CEditTree& tree)
{
    auto* first = new QTreeWidgetItem(&tree, {QStringLiteral("first")});
    CEditTree::SetItemData(first, 1);
    new QTreeWidgetItem(first, {QStringLiteral("a")});
    auto* second = new QTreeWidgetItem(&tree, {QStringLiteral("second")});
    CEditTree::SetItemData(second, 2);
    auto* level1 = new QTreeWidgetItem(second, {QStringLiteral("l1")});
    CEditTree::SetItemData(level1, 5);
    auto* level2 = new QTreeWidgetItem(level1, {QStringLiteral("l2")});
    CEditTree::SetItemData(level2, 6);
    auto* level3 = new QTreeWidgetItem(level2, {QStringLiteral("l3")});
    CEditTree::SetItemData(level3, 42);
}

TEST_F(EditTreeTest, FindItemByDataSearchesEveryLevelInPreOrder)
{
    CEditTree* tree = m_Bar.Tree();
    FillDeviceLikeTree(*tree);
    QTreeWidgetItem* found = m_Bar.FindItemByData(42);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(0), QStringLiteral("l3"));
    EXPECT_EQ(m_Bar.FindItemByData(5)->text(0), QStringLiteral("l1"));
    // Item data 0 is found first at the first item without data.
    EXPECT_EQ(m_Bar.FindItemByData(0)->text(0), QStringLiteral("a"));
    EXPECT_EQ(m_Bar.FindItemByData(99), nullptr);
    EXPECT_EQ(m_Bar.FindItemFrom(nullptr, 42), nullptr);
    // From the first root's child only later siblings of it are searched.
    EXPECT_EQ(m_Bar.FindItemFrom(tree->topLevelItem(0)->child(0), 42), nullptr);

    EXPECT_EQ(m_Bar.DeleteChildItems(nullptr), 0);
    EXPECT_EQ(m_Bar.DeleteChildItems(tree->topLevelItem(1)), 1);
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 0);
    EXPECT_EQ(m_Bar.FindItemByData(42), nullptr);
}

TEST_F(EditTreeTest, ContextMenuOnlyForTheChannelFolderAndNodes)
{
    CEditTree* tree = m_Bar.Tree();
    auto* radio = new QTreeWidgetItem(tree, {QStringLiteral("radio")});
    auto* folder = new QTreeWidgetItem(tree, {QStringLiteral("channels")});
    CEditTree::SetItemData(folder, 9);
    auto* node = new QTreeWidgetItem(folder, {QStringLiteral("CH1")});
    CEditTree::SetItemData(node, 10);
    auto* last = new QTreeWidgetItem(folder, {QStringLiteral("CH64")});
    CEditTree::SetItemData(last, 73);
    auto* beyond = new QTreeWidgetItem(tree, {QStringLiteral("other")});
    CEditTree::SetItemData(beyond, 74);
    folder->setExpanded(true);

    EXPECT_EQ(tree->CreateNodeMenu(radio), nullptr);
    EXPECT_EQ(tree->CreateNodeMenu(beyond), nullptr);

    const auto folderMenu = tree->CreateNodeMenu(folder);
    ASSERT_NE(folderMenu, nullptr);
    ASSERT_EQ(folderMenu->actions().size(), 1);
    QMenu* add = folderMenu->actions()[0]->menu();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->title(), KeyText("addchn"));
    std::vector<int> ids;
    for (QAction* action : add->actions())
        ids.push_back(action->objectName().toInt());
    EXPECT_EQ(ids, (std::vector<int>{33785, 33786, 33787}));
    EXPECT_EQ(add->actions()[0]->text(), KeyText("analogchn"));

    for (QTreeWidgetItem* channel : {node, last}) {
        const auto menu = tree->CreateNodeMenu(channel);
        ASSERT_NE(menu, nullptr);
        ids.clear();
        for (QAction* action : menu->actions())
            ids.push_back(action->objectName().toInt());
        EXPECT_EQ(ids, (std::vector<int>{33788, 33789, 33804}));
        EXPECT_EQ(menu->actions()[1]->text(), KeyText("rename"));
        EXPECT_FALSE(KeyText("rename").isEmpty());
    }

    // A right click selects the item; the menu's choice goes to the frame.
    ShowBar();
    int runs = 0;
    tree->m_MenuRunner = [&runs](QMenu& menu, const QPoint&) -> QAction* {
        ++runs;
        return menu.actions().size() == 3 ? menu.actions()[2] : nullptr;
    };
    auto rightClick = [tree](QTreeWidgetItem* item) {
        const QPoint at = tree->visualItemRect(item).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &event);
    };
    rightClick(radio);
    EXPECT_EQ(tree->currentItem(), radio);
    EXPECT_EQ(runs, 0);
    rightClick(node);
    EXPECT_EQ(tree->currentItem(), node);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(m_Sent, std::vector<int>{33804});
}

TEST_F(EditTreeTest, ClickReportsTheItemData)
{
    std::vector<int> clicked;
    m_Bar.Tree()->m_NodeClickHandler = [&clicked](int data) { clicked.push_back(data); };
    Select(u"ECX6585", 1);
    Rebuild();
    ShowBar();
    QTreeWidgetItem* node = m_Bar.FindItemByData(4);
    ASSERT_NE(node, nullptr);
    Press(node);
    Select(u"QV005", 4);
    Rebuild();
    Press(Row(24));
    EXPECT_EQ(clicked, (std::vector<int>{4, 0}));
}

TEST_F(EditTreeTest, RepeaterDeviceTreeHasTheStaticNodes)
{
    int closes = 0;
    m_Bar.m_CloseRepeaterPages = [&closes] { ++closes; };
    m_Bar.m_AddRepeaterChannelNodes = [](CEditBar& bar) {
        bar.InsertNode(9, 10, QStringLiteral("CH1"), u"pic/grey_folder.ico");
    };
    for (int variant : {0, 1, 2}) {
        SCOPED_TRACE(variant);
        Select(u"ECX6585", variant);
        Rebuild();
        ASSERT_EQ(m_Bar.BuiltKind(), NavTreeKind::Repeater);
        QTreeWidgetItem* root = m_Bar.Tree()->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(CEditTree::ItemData(root), 1);
        EXPECT_EQ(root->text(0), KeyText(variant == 0 ? "qx325" : variant == 1 ? "cx625" : "qx355"));
        ASSERT_EQ(root->childCount(), 8);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(CEditTree::ItemData(root->child(i)), i + 2);
        EXPECT_EQ(root->child(7)->text(0), KeyText("chnset"));
        EXPECT_EQ(root->child(6)->text(0), KeyText("ctcsscdcssgroup."));
        EXPECT_TRUE(m_Bar.Tree()->FindIconItem(root->child(7)));
        EXPECT_FALSE(m_Bar.Tree()->FindIconItem(root->child(0)));
        ASSERT_NE(m_Bar.FindItemByData(10), nullptr);
        EXPECT_EQ(m_Bar.FindItemByData(10)->parent(), root->child(7));
        EXPECT_EQ(m_Bar.CommandOfItem(root->child(0)), 0);
    }
    EXPECT_EQ(closes, 3);
}

// Every label of the side menu shows whole, at the normal font size and half
// as large again, with and without an application style sheet: the column
// is as wide as the widest label at its depth, a bar narrower than that
// scrolls sideways to it, and each label is drawn in full in the tree's font
// (as the same text drawn alone in that font).
TEST_F(EditTreeTest, EveryLabelShowsWholeAtTwoFontSizesWithAndWithoutAStyleSheet)
{
    const QFont savedFont = g_UiFont;
    const QString savedSheet = qApp->styleSheet();
    const QString sheet = QStringLiteral("QTableView { background: #ffe; } QHeaderView::section { background: #cdf; }");
    CEditTree* tree = m_Bar.Tree();
    for (const QString& look : {QString(), sheet}) {
        qApp->setStyleSheet(look);
        for (const double scale : {1.0, 1.5}) {
            // The interface font (the application's where none is set), scaled.
            QFont font = savedFont.family().isEmpty() ? QApplication::font() : savedFont;
            font.setPointSizeF((font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF()) * scale);
            g_UiFont = font;
            for (const auto& [model, subType] : {std::pair{u"QV005", 4}, std::pair{u"QL625", 4}, std::pair{u"QV465", 18}}) {
                SCOPED_TRACE(testing::Message() << (look.isEmpty() ? "no sheet" : "style sheet") << ", font x" << scale
                                                << ", " << Utf8(model));
                Select(model, subType);
                Rebuild();
                tree->expandAll();
                tree->clearSelection();
                tree->setCurrentItem(nullptr);
                m_Bar.resize(210, 500);
                m_Bar.show();
                QApplication::processEvents();
                const QFontMetrics metrics(tree->font());
                ASSERT_EQ(tree->font().toString(), font.toString());
                QHeaderView* header = tree->header();
                const int columnEnd = header->sectionSize(0);
                int widest = 0;
                for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
                    QTreeWidgetItem* item = *it;
                    const QString text = item->text(0);
                    const QModelIndex index = tree->indexFromItem(item);
                    const int labelLeft = (tree->IconPathOf(item).empty() ? 11 : 27) + 3;
                    // Content coordinates: the item's left edge with no sideways scroll.
                    const int left = tree->visualRect(index).left() + tree->horizontalScrollBar()->value();
                    const int textEnd = left + labelLeft + metrics.horizontalAdvance(text);
                    widest = std::max(widest, textEnd);
                    EXPECT_LE(textEnd, columnEnd) << text.toStdString() << " is cut by the column";
                }
                // A bar narrower than the widest label scrolls sideways to it.
                if (widest > tree->viewport()->width())
                    EXPECT_GE(tree->horizontalScrollBar()->maximum(), widest - tree->viewport()->width());
                // Each label's text is drawn as the text alone in the tree's
                // font (the bar made wide enough to show every label whole).
                m_Bar.resize(widest + 80, 500);
                QApplication::processEvents();
                int checked = 0;
                for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
                    QTreeWidgetItem* item = *it;
                    const QString text = item->text(0);
                    const QModelIndex index = tree->indexFromItem(item);
                    const int labelLeft = (tree->IconPathOf(item).empty() ? 11 : 27) + 3;
                    tree->scrollToItem(item);
                    QApplication::processEvents();
                    const QRect row = tree->visualRect(index);
                    const QRect label(row.left() + labelLeft, row.top(), metrics.horizontalAdvance(text) + 2,
                                      row.height());
                    if (!tree->viewport()->rect().contains(label)) {
                        ADD_FAILURE() << text.toStdString() << " is not shown whole in a bar wide enough for it";
                        continue;
                    }
                    const QImage shown = tree->viewport()->grab(label).toImage().convertToFormat(QImage::Format_RGB32);
                    QImage alone(label.size() * shown.devicePixelRatio(), QImage::Format_RGB32);
                    alone.setDevicePixelRatio(shown.devicePixelRatio());
                    alone.fill(Qt::white);
                    {
                        QPainter painter(&alone);
                        painter.setFont(tree->font());
                        painter.setPen(Qt::black);
                        painter.drawText(QRect(QPoint(0, 0), label.size()),
                                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
                    }
                    EXPECT_EQ(shown, alone) << text.toStdString() << " is not drawn whole in the tree's font";
                    ++checked;
                }
                EXPECT_GT(checked, 20);
                m_Bar.hide();
            }
        }
    }
    qApp->setStyleSheet(savedSheet);
    g_UiFont = savedFont;
}

} // namespace
