#pragma once
// CEditBar: the docking side bar ("Side Menu") at the main frame's left edge.
// It holds the navigation tree and builds it for the current selection: the
// portable or mobile tree for a conventional sub-type, the trunking tree for
// a trunking one, the repeater's device tree for the repeater. Each inserted
// radio item is kept in its slot; a press on an item sends the page command
// of its row. The trees' own rows are the root and the folders; the pages
// are placed by their catalogue rows (shell/PageRegistry.h).
#include "shell/Navigation.h"

#include <QDockWidget>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

class CEditTree;
struct PAGE_DESCRIPTOR;
class CMainFrame;
class QTreeWidgetItem;

enum class NavTreeKind
{
    None,       // empty tree
    Portable,
    Mobile,
    Trunking,
    Repeater,
};

// One row of a radio tree.
struct NAV_TREE_ROW_DATA
{
    int row;                   // row number (0: none); the item's slot in its tree and its place in its folder
    int parent;                // parent row; 0 for the root
    int textId;                // caption text id; 0: fixedText (or the model label for row 1)
    const char16_t* fixedText;
    int commandId;             // page command of a press; 0 for a folder
    // True when the row is shown for the selection; null: always.
    bool (*shown)(const NAV_CONTEXT_DATA&);
    int mobileTextId = 0;      // caption of the mobiles when it differs
    const char16_t* icon = nullptr;  // icon file ("pic/..."); null: none
    const PAGE_DESCRIPTOR* page = nullptr;  // a placed page's row, whose rule applies too
};

// True when the row is shown for the selection (its folder aside).
bool NavTreeRowShown(const NAV_TREE_ROW_DATA& row, const NAV_CONTEXT_DATA& context);

// Parent value of the trunking rows that go under whichever trunking folder
// (PDT or digital trunking) exists.
inline constexpr int kTrunkFolderParent = -1;

// The rows of a radio tree: its own rows (the root, which opens the radio
// information, and the folders) and the rows the registered catalogue rows
// place in it (PAGE_PLACE_DATA), by ascending row number, rows without a
// number last (in catalogue order). Empty for the repeater and no tree.
std::vector<NAV_TREE_ROW_DATA> NavTreeRows(NavTreeKind kind);

// The tree the selection gets.
NavTreeKind NavTreeKindFor(const NAV_CONTEXT_DATA& context);
// The root's label: the label text of the model's capability row, else the
// model name.
std::u16string NavRootLabel(const NAV_CONTEXT_DATA& context);
// The root's icon file name under the program folder ("pic/..."); empty for
// none.
std::u16string NavRootIcon(const NAV_CONTEXT_DATA& context);

class CEditBar : public QDockWidget
{
    Q_OBJECT
public:
    static constexpr int kBarId = 123;
    static constexpr int kNavSlotCount = 272;
    // Slot of a trunking row: the rows of the conventional trees use their
    // own numbers.
    static constexpr int kTrunkSlotBase = 100;

    explicit CEditBar(QWidget* parent = nullptr);
    ~CEditBar() override;

    CEditTree* Tree() const { return m_pTree; }

    // Empties the tree and fills it for the current selection; the bar then
    // widens to show every label whole (FitToLabels).
    void RebuildTree();
    void RebuildTree(const NAV_CONTEXT_DATA& context);
    NavTreeKind BuiltKind() const { return m_BuiltKind; }

    // The item of a slot; null when the slot is empty.
    QTreeWidgetItem* NavItem(int slot) const;
    // The item of a row of the radio tree built last; null when not shown.
    QTreeWidgetItem* ItemOfRow(int row) const;

    // The page command a press on item sends in the tree that the current
    // selection chooses; 0 for a folder, an unbound item or no radio tree.
    int CommandOfItem(const QTreeWidgetItem* item) const;

    // Searches from the first root item; null when no item has the value.
    QTreeWidgetItem* FindItemByData(int data) const;
    // Pre-order from item: item, its subtree, its later siblings with theirs.
    QTreeWidgetItem* FindItemFrom(QTreeWidgetItem* item, int data) const;
    // Deletes every child of item (item stays). 0 for a null item, else 1.
    int DeleteChildItems(QTreeWidgetItem* item);

    // Repeater device tree: inserts a node under the item with parentData.
    QTreeWidgetItem* InsertNode(int parentData, int data, const QString& text, const std::u16string& iconFile);

    // Repeater rebuilds: closes the open repeater pages before the tree is
    // made, and adds the channel nodes after the static nodes (installed by
    // the repeater pages).
    std::function<void()> m_CloseRepeaterPages;
    std::function<void(CEditBar&)> m_AddRepeaterChannelNodes;

    // The bar's width that shows every label of its tree whole, without
    // sideways scrolling.
    int WidthForLabels() const;
    // The width the bar takes docked at a side of its main window: the width
    // the user gave it by dragging its edge (kept between starts), else
    // WidthForLabels, no wider than a third of the window (a narrower window:
    // the bar scrolls sideways). A width the user gave stays within two
    // thirds of the window.
    int WantedWidth() const;
    // Docked at a side of a main window, the bar takes WantedWidth. Runs
    // after every rebuild and whenever the window's size changes.
    void FitToLabels();
    // The width the user gave the bar by dragging its edge; 0 while none.
    int UserWidth() const { return m_nUserWidth; }

    // Where the width the user gave is kept: "system.ini", section
    // [window], key side_bar_width (pixels of the interface scale 1).
    static constexpr char16_t kWidthSection[] = u"window";
    static constexpr char16_t kWidthKey[] = u"side_bar_width";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRadioTree(const NAV_CONTEXT_DATA& context, NavTreeKind kind);
    void BuildDeviceTree(const NAV_CONTEXT_DATA& context);

    // The page command each item of the radio tree sends.
    struct ITEM_COMMAND_DATA
    {
        QTreeWidgetItem* item;
        int commandId;
    };

    std::array<QTreeWidgetItem*, kNavSlotCount> m_NavItems{};
    std::vector<ITEM_COMMAND_DATA> m_ItemCommands;
    CEditTree* m_pTree = nullptr;
    NavTreeKind m_BuiltKind = NavTreeKind::None;
    int m_nUserWidth = 0;
    // The bar's width when a press on the window's own area (the edge
    // between the bar and the pages) began; -1 while no press is held.
    int m_nWidthAtPress = -1;
};

// The side bar of a frame; null before InstallNavigation (MainMenu.h).
CEditBar* FindEditBar(const CMainFrame& frame);
