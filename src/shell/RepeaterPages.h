#pragma once
// Repeater mode: the repeater page slots, the device tree's nodes and the
// channel operations that keep the repeater document, the tree and the open
// pages in step; the repeater model record.
//
// The repeater pages live in 32 slots of their own (one page per node type,
// every channel of up to 64 its own page), inside the main frame's page
// area. A slot is used while its sub-window exists and frees itself when the
// window goes.
//
// Node types: 1 information, 2 common settings, 3 network settings, 4 fan,
// 5 encryption keys, 6 dial plan, 7 accessory, 8 RX CSS tone groups,
// 9 channel list, 10 + n the editor of channel n (0..63). A channel node of
// the device tree carries its node type as item data.
//
// The tree itself is reached through IRepeaterTreeView, which the device
// tree widget implements; nodes are named by their item data.
//
// Everything here runs on the user-interface thread.
#include <QObject>
#include <QMdiSubWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CEditBar;
class CMainFrame;
class CPageBase;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// ---- Node table and constants ----

constexpr int kRepeaterPageSlots = 32;
constexpr int kRepeaterNodeRoot = 1;
constexpr int kRepeaterNodeInformation = 1;  // the root opens the information page
constexpr int kRepeaterNodeToneGroups = 8;
constexpr int kRepeaterNodeChannelList = 9;
constexpr int kRepeaterNodeFirstChannel = 10;
constexpr int kRepeaterNodeLastChannel = 73;

// One row of the device tree's node table: id, parent id, the language key
// of its caption, image and selected image.
struct REPEATER_TREE_NODE_DATA
{
    std::int32_t id;
    std::int32_t parentId;
    char text[64];
    std::int32_t image;
    std::int32_t selectedImage;
};

// The node table: rows 0..8 hold ids 1..9 (id 1 the root, ids 2..9 under it
// in table order); the other rows are zero.
extern const std::array<REPEATER_TREE_NODE_DATA, 32> g_RepeaterTreeNodes;

// Ids of the table rows whose parent is id, in table order.
std::vector<int> GetRepeaterChildNodes(int id);
// The row with that id (the last when several match) for ids 1..73; null
// when none.
const REPEATER_TREE_NODE_DATA* FindRepeaterNode(int id);
// The language key of the root's caption for a repeater variant
// (g_nSignalRegion): "qx325" for 0, "cx625" for 1, "qx355" otherwise.
const char* RepeaterRootKey(int signalRegion);
// The page class a node type opens ("CChnFrq" for 10..73); null for others.
const char* RepeaterPageClass(int nodeType);

// Icon kinds of device-tree nodes: channel kinds 1 analog, 2 digital,
// 3 mixed, plus 3 while the channel is the active one; the folder icon of the
// root and the channel list.
enum : int
{
    kRepeaterIconNone = 0,
    kRepeaterIconAnalog = 1,
    kRepeaterIconDigital = 2,
    kRepeaterIconMixed = 3,
    kRepeaterIconActiveOffset = 3,
    kRepeaterIconFolder = 7,
};
// The icon kind of a channel of type channelType (1 digital, 2 analog,
// anything else mixed), active or not.
int RepeaterChannelIconKind(int channelType, bool active);
// The icon file of a kind: g_AppDir + "/pic/..." ; empty for none.
std::u16string RepeaterIconPath(int iconKind);

// ---- The device tree ----

// What the bookkeeping asks of the device tree widget. Nodes are named by
// their item data (1..9 the fixed nodes, 10 + n channel n's node); the
// widget keeps each node's icon kind and builds the icon's path from it
// (RepeaterIconPath).
class IRepeaterTreeView
{
public:
    virtual ~IRepeaterTreeView() = default;

    // Removes every node.
    virtual void ClearNodes() = 0;
    // Inserts a node as the last child of the node with item data
    // parentData (0: at the top level) with text and icon kind; false when
    // there is no such parent.
    virtual bool InsertNode(int parentData, int itemData, const std::u16string& text, int iconKind) = 0;
    virtual bool HasNode(int itemData) const = 0;
    virtual void RemoveNode(int itemData) = 0;
    // Gives the node with item data oldData the item data newData.
    virtual void SetNodeData(int oldData, int newData) = 0;
    virtual void SetNodeText(int itemData, const std::u16string& text) = 0;
    virtual std::u16string NodeText(int itemData) const = 0;
    virtual void SetNodeIcon(int itemData, int iconKind) = 0;
    virtual int NodeIcon(int itemData) const = 0;
    virtual void SetNodeBold(int itemData, bool bold) = 0;
    virtual bool NodeBold(int itemData) const = 0;
    virtual void ExpandNode(int itemData) = 0;
    // Makes the node the selected (current) one.
    virtual void SelectNode(int itemData) = 0;
    // Item data of the selected node; -1 when none is selected.
    virtual int SelectedNode() const = 0;
    // Item data of the node's children, in order.
    virtual std::vector<int> ChildNodes(int itemData) const = 0;
    // Starts editing the node's label (the whole name, of any length: the
    // rename's check refuses one too long; the end goes to
    // OnChannelLabelEdited).
    virtual void EditNodeLabel(int itemData) = 0;
};

// ---- Repeater pages ----

// What a repeater page answers besides CPageBase. A page class registered
// for a node type implements it (next to CPageBase).
class IRepeaterPage
{
public:
    virtual ~IRepeaterPage() = default;
    // Stores the controls into the repeater document; false when the values
    // are refused (the page stays as it is).
    virtual bool StoreRepeaterPage() = 0;
    // Fills the controls from the repeater document.
    virtual void ReloadRepeaterPage() = 0;
    // Channel pages: the channel index 0..63 shown from now on and its type
    // (1 digital, 2 analog, 3 mixed; 0 keeps the type). Sent before the
    // page's initial update and whenever its index changes.
    virtual void SetRepeaterChannel(int index, int channelType) { (void)index; (void)channelType; }
};

class CRepeaterPages : public QObject
{
    Q_OBJECT
public:
    // Commands handled in repeater mode.
    enum : int
    {
        kIdAddAnalogChannel = 33785,
        kIdAddDigitalChannel = 33786,
        kIdAddMixedChannel = 33787,
        kIdDeleteChannel = 33788,
        kIdRenameChannel = 33789,
        kIdActivateChannel = 33804,
    };
    // The repeater menu's page commands and the node type each opens.
    struct MENU_PAGE_DATA
    {
        int commandId;
        int nodeType;
    };
    static const std::array<MENU_PAGE_DATA, 8> kMenuPages;

    explicit CRepeaterPages(QMdiArea* area, QObject* parent = nullptr);
    ~CRepeaterPages() override;

    void SetTree(IRepeaterTreeView* tree) { m_pTree = tree; }
    // The same with a view the object keeps (the side bar's adapter).
    void SetOwnedTree(std::unique_ptr<IRepeaterTreeView> tree);
    IRepeaterTreeView* Tree() const { return m_pTree; }

    // Opens the page of node type t (1..73) or brings the open one(s) to the
    // front and makes them reload. channelType goes to a channel page.
    // 0 when the page is open afterwards, -1 otherwise (type 0 or above 73,
    // all 32 slots used, no page class registered, the page not made).
    int OpenRepeaterPage(int nodeType, int channelType);
    // A click on a node: a channel node takes its channel's type; the node is
    // selected; its page opens. Type 0 (radio tree items) does nothing.
    void OnOpenNode(int nodeType, int channelType);

    // Adds a channel of channelType (1 digital, 2 analog, 3 mixed) and its
    // node, opens its page, makes the only channel the active one and selects
    // the node. Nothing when all 64 channels are used or the type is 0 or 4+.
    // Returns the channel index, -1 when none was added.
    int OnAddChannel(int channelType);
    // Deletes the channel of a channel node (asking first when it is the
    // active one): its pages close, later channels, their pages and nodes
    // move down one place, the active index follows. False when nothing was
    // deleted.
    bool OnDeleteChannel(int nodeData);
    // Makes the channel of a channel node the active one (bold node,
    // highlighted icon; the previous one back to normal) and opens its page.
    void OnActivateChannel(int nodeData);
    // End of label editing on a node: renames the channel through
    // RenameRepeaterChannel. False, the label and the document unchanged,
    // for a node that is no channel or a name the rename refused (shown with
    // its reason).
    bool OnChannelLabelEdited(int nodeData, std::u16string_view text);
    // Renames channel index through the table's one check
    // (RepeaterData::RenameChannel; a refusal is told with its reason in a
    // warning box over parent); then its node shows the name and the open
    // pages that show it (its own and the channel list) reload, except from.
    // True when renamed.
    bool RenameChannel(int index, std::u16string_view name, QWidget* parent, const IRepeaterPage* from);
    // After channel index was renamed: its node shows the name, and the open
    // pages that show it reload, except from.
    void ShowChannelName(int index, const IRepeaterPage* from);
    // Inserts a channel node under the node with item data parentData; false
    // when there is no such node or no tree.
    bool InsertChannelNode(int parentData, int itemData, const std::u16string& text, int iconKind);

    // The active repeater page stores its controls; false when it refuses.
    bool CommitActiveRepeaterPage();
    // The same without looking at the answer (Save's commit step).
    void StoreActiveRepeaterPage();

    // Builds the device tree anew: closes every repeater page, then the root
    // (caption by repeater variant), nodes 2..9 in table order and a node for
    // every used channel.
    void BuildDeviceTree();
    // Adds a node for every used channel under the channel list node (the
    // active one bold, with its highlighted icon).
    void AddChannelNodes();
    // Closes every repeater page and frees all slots, without storing (the
    // document the pages show is going away).
    void CloseAllRepeaterPages();
    // Close All: every repeater page stores its controls into the document
    // and goes through its own close, the active one first; a page that
    // refuses to close still goes. All slots are free afterwards.
    void StoreAndCloseAllRepeaterPages();

    // Handles a repeater command id; false for other ids.
    bool RunCommand(int commandId);

    // ---- slots ----
    int SlotType(int slot) const;
    QMdiSubWindow* SlotFrame(int slot) const;
    int OpenPageCount() const;
    // The first open page of a node type; null when none.
    QMdiSubWindow* FindPageFrame(int nodeType) const;
    CPageBase* FindPage(int nodeType) const;
    // The open tone group page's window; null when it is closed.
    QMdiSubWindow* ToneFrame() const { return m_pToneFrame.data(); }

private:
    struct Slot
    {
        QPointer<QMdiSubWindow> frame;
        int type = 0;
    };
    bool SlotUsed(const Slot& slot) const { return slot.type != 0 && !slot.frame.isNull(); }
    void DestroySlot(Slot& slot);
    void ReloadFrame(QMdiSubWindow* frame);
    QMdiSubWindow* ActiveFrame() const;
    static int ChannelTypeOf(int index);

    QPointer<QMdiArea> m_pArea;
    IRepeaterTreeView* m_pTree = nullptr;
    std::unique_ptr<IRepeaterTreeView> m_pOwnedTree;
    std::array<Slot, kRepeaterPageSlots> m_Slots;
    QPointer<QMdiSubWindow> m_pToneFrame;
};

// Creates the frame's repeater pages object (a child of the frame) and
// installs the channel commands, the repeater menu's page commands (in
// radio mode they open their radio pages as before), the page host's
// repeater commit step and its close of all repeater pages, the file
// commands' commit of the active repeater page (Save and Write stop when it
// refuses), and attaches the side bar's
// tree when the frame has one. A second call replaces the first.
void InstallRepeaterPages(CMainFrame& frame);
// Makes the side bar's navigation tree the device tree of the installed
// object: its repeater rebuilds close the repeater pages and add the channel
// nodes, a click on a node opens its page, a label edit renames the channel.
// InstallRepeaterPages calls it when the frame already has its side bar.
void AttachRepeaterTree(CEditBar& bar);
// The installed object; null when none.
CRepeaterPages* RepeaterPages();
// The installed object's commit; true when none is installed.
bool CommitActiveRepeaterPage();
// The one route of a channel name the user gives, whatever box it is typed
// in (the tree's label, the channel list's name cell): the installed
// object's RenameChannel, or without one the table's check and rename alone.
// A refused name changes nothing and is told with its reason. True when
// renamed.
bool RenameRepeaterChannel(int index, std::u16string_view name, QWidget* parent,
                           const IRepeaterPage* from = nullptr);

// ---- The repeater document and its model record ----

// Replaces the repeater document by the file g_CurrentFilePath (an empty
// document when it is missing), puts SECTION_MODEL first and fills every
// missing key with its default. Returns 1.
int LoadRepeaterConfig();
// Takes the radio selection from the document's model record. Without a
// record: repeater kind, variant 0, and the band from the first channel's
// send_freq (400-470 MHz band 1, 136-174 MHz band 0, else band 16 at
// 100-800 MHz); model "ECX6585"; the record is then written. Non-zero when
// the record was there.
int LoadRepeaterModelInfo();
// Writes the model record from the radio selection.
void SaveRepeaterModelInfo();
