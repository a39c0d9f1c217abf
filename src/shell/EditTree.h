#pragma once
// CEditTree: the navigation tree control of the side bar. It draws its own
// items (an icon read from its file at every draw, dotted connector lines,
// square expand boxes, a blue selection), turns a mouse press on a page item
// into the page's command before the selection moves, hands a label edit
// over whole (its handler checks it) and offers the repeater channel nodes
// (item data 9 to 73) a context menu. Moving the selection by the keyboard
// opens nothing; Return, Enter or Space on an entry does what a click on it
// does (a Space that continues a typed search goes to the search), and the
// page it opened takes the keyboard focus. A page opened by the mouse leaves
// the focus in the tree, so that the arrows go on moving through it.
#include <QElapsedTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

class CEditTree : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr int kControlId = 2001;
    static constexpr int kItemHeight = 24;
    static constexpr int kIconSize = 20;
    // Item data of the repeater's channel folder and the range of its channel
    // nodes, which have the context menu.
    static constexpr int kChannelFolderData = 9;
    static constexpr int kLastChannelNodeData = 73;
    // Commands of the context menu.
    static constexpr int kIdAddAnalogChannel = 33785;
    static constexpr int kIdAddDigitalChannel = 33786;
    static constexpr int kIdAddMixedChannel = 33787;
    static constexpr int kIdDeleteChannel = 33788;
    static constexpr int kIdRenameChannel = 33789;
    static constexpr int kIdActivateChannel = 33804;

    explicit CEditTree(QWidget* parent = nullptr);
    ~CEditTree() override;

    // The item data value of an item (0 for the radio trees' items).
    static int ItemData(const QTreeWidgetItem* item);
    static void SetItemData(QTreeWidgetItem* item, int data);

    // Icons: full icon file paths and the items they belong to, same index.
    std::vector<std::u16string> m_IconPaths;
    std::vector<QTreeWidgetItem*> m_IconItems;
    int m_nIconIndex = 0;
    // True when item has an icon; m_nIconIndex then holds its first index.
    bool FindIconItem(const QTreeWidgetItem* item);
    // The icon file of an item; empty when it has none.
    std::u16string IconPathOf(const QTreeWidgetItem* item) const;
    void ClearIcons();
    void AddIcon(QTreeWidgetItem* item, std::u16string path);

    // The page command a press on item sends (0: none). Set by the side bar.
    std::function<int(QTreeWidgetItem*)> m_CommandOfItem;
    // Receives the commands of presses and of the context menu (the main
    // frame's command routing).
    std::function<void(int)> m_CommandSink;
    // A click on an item reports the item's data (the repeater opens its
    // node pages with it; radio items report 0).
    std::function<void(int)> m_NodeClickHandler;
    // After an entry that opens a page was opened by the keyboard: gives the
    // page the focus (the main frame's active page). Without it the focus
    // stays in the tree.
    std::function<void()> m_EnterOpenedPage;
    // The end of a label edit: true keeps the new text. Without a handler the
    // label stays as it was.
    std::function<bool(QTreeWidgetItem*, const QString&)> m_LabelEditHandler;
    // Runs the context menu at a global position and answers the chosen
    // action (null for none). By default the menu's own modal run.
    std::function<QAction*(QMenu&, const QPoint&)> m_MenuRunner;

    // The context menu of an item: Add channel (analog, digital, mixed) for
    // the channel folder, Delete, Rename and Activate for a channel node; null
    // for any other item. Each action's objectName is its command id.
    std::unique_ptr<QMenu> CreateNodeMenu(const QTreeWidgetItem* item) const;

    // The item a press at a viewport point hits: anywhere on its row.
    QTreeWidgetItem* HitTest(const QPoint& viewportPoint) const;

    // Sends command id to the sink (nothing for 0).
    void SendCommand(int commandId);
    // What a click on item does: its page command, then its node handler.
    void OpenItem(QTreeWidgetItem* item);

    // True for the items whose label may be edited: the repeater's channel
    // nodes, the items whose context menu offers Rename. The root, the
    // section entries and every radio item keep their labels.
    static bool CanEditLabel(const QTreeWidgetItem* item);

    // The width the tree's column takes to show every label whole, folded
    // folders' labels and those scrolled out of view included: the widest
    // item's indentation, icon and label.
    int LabelsWidth() const;
    // The column is as wide as LabelsWidth, not only as the rows in view.
    int sizeHintForColumn(int column) const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void OnItemClicked(QTreeWidgetItem* item);
    // A page opened by the mouse took the focus: it comes back to the tree.
    void KeepFocusAfterClick();
    // True when an entry opens a page (a page command, or a repeater node).
    bool OpensPage(QTreeWidgetItem* item) const;

    // When a character of a typed search last came (a Space soon after one
    // belongs to the search).
    QElapsedTimer m_LastSearchKey;
};
