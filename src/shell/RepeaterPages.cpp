/*
 * Opens, closes and renumbers the repeater's setting pages in an MDI area and keeps them in step
 * with the channel table and the side bar tree. A page, tree node and channel are tied by one
 * number, the node data, where a channel's number is the first channel node plus its index. Menu
 * commands, tree clicks and label edits reach one shared CRepeaterPages object, which changes
 * g_RepeaterData first and then the tree and open pages. The last part fills the radio model
 * globals from the document, and those decide whether repeater commands are taken at all.
 */
#include "shell/RepeaterPages.h"
#include "shell/PageFrame.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/controls/MessageBox.h"
#include "repeater/RepeaterData.h"
#include "repeater/RepeaterFileWords.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/FileCommands.h"
#include "common/PageCommandIds.h"
#include "shell/MainFrame.h"
#include "shell/Navigation.h"
#include "shell/PageBase.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"

#include <QCloseEvent>
#include <QFont>
#include <QTreeWidgetItem>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// The one installed instance. Callbacks look it up here on each call instead of capturing it, so
// they do nothing once it is gone and find the new one after a second installation.
CRepeaterPages* g_pRepeaterPages = nullptr;


// The mode is not a flag of its own: it follows from the model name global, which
// LoadRepeaterModelInfo sets. The command and tree handlers depend on this exact match.
bool IsRepeaterMode()
{
    return g_strRadioModel == kRepeaterModelName;
}

bool IsChannelNode(int nodeData)
{
    return nodeData >= kRepeaterNodeFirstChannel && nodeData <= kRepeaterNodeLastChannel;
}

std::u16string KeyText(const char* key)
{
    // The buffer starts zeroed, so a lookup that writes nothing gives an empty string and not
    // stray characters.
    char16_t buffer[64] = {};
    GetLangTextByKey(key, buffer, 64);
    return std::u16string(buffer);
}

std::u16string ChannelName(const REPEATER_CHANNEL_DATA& channel)
{
    return fixed_text::Text(channel.chn_name, fixed_text::End::ZeroOrFree);
}

constexpr REPEATER_TREE_NODE_DATA Row(int id, int parent, const char* key)
{
    // The row starts zeroed and copying stops after 63 characters, so a shorter key stays
    // terminated without an explicit zero. It is constexpr so the node table can be built from
    // constants.
    REPEATER_TREE_NODE_DATA row{id, parent, {}, 0, 0};
    for (int i = 0; key[i] != '\0' && i < 63; ++i)
        row.text[i] = key[i];
    return row;
}

IRepeaterPage* RepeaterPageOf(QMdiSubWindow* frame)
{
    // The cast goes from the widget to an interface, so a null frame, an empty frame and a page
    // without that interface all give null. Callers need just the one test.
    return frame != nullptr ? dynamic_cast<IRepeaterPage*>(frame->widget()) : nullptr;
}

// The channel table's one check and rename (RepeaterData::RenameChannel); a
// refusal is told with its reason in a warning box over parent.
bool RenameInTable(int index, std::u16string_view name, QWidget* parent)
{
    // RenameChannel fills in the fault only to explain a refusal, so the box is built after the
    // table has said no. On false the user has already been told, and callers need not show
    // anything more.
    RepeaterNameFault fault = RepeaterNameFault::None;
    if (g_RepeaterData.RenameChannel(index, name, &fault))
        return true;
    PromptMessage message;
    message.text = QString::fromStdU16String(RepeaterChannelNameRefusal(index, name, fault));
    message.caption = MessageCaption();
    message.buttons = PromptButtons::Ok;
    message.icon = PromptIcon::Warning;
    message.parent = parent;
    UserPrompts().Message(message);
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Node table

const std::array<REPEATER_TREE_NODE_DATA, 32> g_RepeaterTreeNodes = {
    Row(1, 0, "root"),     Row(2, 1, "genset"),   Row(3, 1, "netset"),
    Row(4, 1, "fanctrl"),  Row(5, 1, "encrypt"),  Row(6, 1, "dial_plan"),
    Row(7, 1, "accy_set"), Row(8, 1, "ctcsscdcssgroup."), Row(9, 1, "chnset"),
};

std::vector<int> GetRepeaterChildNodes(int id)
{
    std::vector<int> ids;
    for (const REPEATER_TREE_NODE_DATA& row : g_RepeaterTreeNodes) {
        // The table has 32 rows but only the first nine are filled; the rest are zero. Without the
        // id test, asking for the children of 0 would return those empty rows beside the root.
        if (row.id != 0 && row.parentId == id)
            ids.push_back(row.id);
    }
    return ids;
}

const REPEATER_TREE_NODE_DATA* FindRepeaterNode(int id)
{
    // Ids below 1 are refused because 0 would match the unused rows. The scan runs to the end, so
    // if two rows shared an id the later one would be returned.
    if (id < 1 || id > kRepeaterNodeLastChannel)
        return nullptr;
    const REPEATER_TREE_NODE_DATA* found = nullptr;
    for (const REPEATER_TREE_NODE_DATA& row : g_RepeaterTreeNodes) {
        if (row.id == id)
            found = &row;
    }
    return found;
}

const char* RepeaterRootKey(int signalRegion)
{
    switch (signalRegion) {
    case 0:
        return "qx325";
    case 1:
        return "cx625";
    default:
        return "qx355";
    }
}

const char* RepeaterPageClass(int nodeType)
{
    // Indexed directly by node type, so the order must follow the ids in g_RepeaterTreeNodes: node
    // 8, for example, gives CRepeaterToneFrm. A new fixed node needs an entry here too, or the
    // index runs past the ten entries.
    static const char* const kClasses[] = {
        nullptr,           "CRepeaterInfo", "CCommonSet",       "CNetSet",          "CFanCtrl",
        "CRepeaterEncryptFrm", "CDialPlan", "CAccySetting", "CRepeaterToneFrm", "CRepeaterChnInfo",
    };
    if (nodeType >= 1 && nodeType <= kRepeaterNodeChannelList)
        return kClasses[nodeType];
    // Channel nodes share one page class; which channel a page shows is set later through
    // SetRepeaterChannel.
    if (IsChannelNode(nodeType))
        return "CChnFrq";
    return nullptr;
}

int RepeaterChannelIconKind(int channelType, bool active)
{
    // Mixed is the fallback, so a type that is neither analog nor digital also gets the mixed
    // icon.
    int kind = kRepeaterIconMixed;
    if (channelType == REPEATER_CHANNEL_ANALOG)
        kind = kRepeaterIconAnalog;
    else if (channelType == REPEATER_CHANNEL_DIGITAL)
        kind = kRepeaterIconDigital;
    return active ? kind + kRepeaterIconActiveOffset : kind;
}

std::u16string RepeaterIconPath(int iconKind)
{
    // Entries 1 to 3 are the plain icons and 4 to 6 the highlighted ones in the same order, so
    // adding the active offset to a plain kind must lead to its highlighted twin: digital moves
    // from 2 to 5. Kinds outside the list, such as that of a node without an icon, give an empty
    // path.
    static const char16_t* const kFiles[] = {
        nullptr,
        u"pic/analog_chn_def.ico",
        u"pic/digital_chn_def.ico",
        u"pic/mix_chn_def.ico",
        u"pic/analog_chn_hl.ico",
        u"pic/digital_chn_hl.ico",
        u"pic/mix_chn_hl.ico",
        u"pic/grey_folder.ico",
    };
    if (iconKind < 1 || iconKind > kRepeaterIconFolder)
        return std::u16string();
    return AppFilePath(kFiles[iconKind]);
}

// ---------------------------------------------------------------------------
// Pages and channels

const std::array<CRepeaterPages::MENU_PAGE_DATA, 8> CRepeaterPages::kMenuPages = {{
    {ID_PAGE_RPT_COMMON, 2},
    {ID_PAGE_RPT_NETWORK, 3},
    {ID_PAGE_RPT_FAN, 4},
    {ID_PAGE_RPT_ENCRYPTION, 5},
    {ID_PAGE_RPT_DIAL_PLAN, 6},
    {ID_PAGE_RPT_ACCESSORY, 7},
    {ID_PAGE_RPT_TONE_GROUPS, 8},
    {ID_PAGE_RPT_CHANNELS, 9},
}};

CRepeaterPages::CRepeaterPages(QMdiArea* area, QObject* parent) : QObject(parent), m_pArea(area)
{
}

void CRepeaterPages::SetOwnedTree(std::unique_ptr<IRepeaterTreeView> tree)
{
    // The view is owned here while m_pTree is the pointer used for all calls. Passing a new view
    // destroys the previous one, and both members are set together so that m_pTree does not keep
    // pointing at it.
    m_pOwnedTree = std::move(tree);
    m_pTree = m_pOwnedTree.get();
}

CRepeaterPages::~CRepeaterPages()
{
    // Cleared only when it still names this object, so destroying one instance cannot unhook
    // another that has taken its place.
    if (g_pRepeaterPages == this)
        g_pRepeaterPages = nullptr;
}

int CRepeaterPages::SlotType(int slot) const
{
    if (slot < 0 || slot >= kRepeaterPageSlots)
        return 0;
    return SlotUsed(m_Slots[static_cast<std::size_t>(slot)]) ? m_Slots[static_cast<std::size_t>(slot)].type : 0;
}

QMdiSubWindow* CRepeaterPages::SlotFrame(int slot) const
{
    if (slot < 0 || slot >= kRepeaterPageSlots)
        return nullptr;
    const Slot& s = m_Slots[static_cast<std::size_t>(slot)];
    return SlotUsed(s) ? s.frame.data() : nullptr;
}

int CRepeaterPages::OpenPageCount() const
{
    return static_cast<int>(std::count_if(m_Slots.begin(), m_Slots.end(), [this](const Slot& s) { return SlotUsed(s); }));
}

QMdiSubWindow* CRepeaterPages::FindPageFrame(int nodeType) const
{
    for (const Slot& s : m_Slots) {
        if (SlotUsed(s) && s.type == nodeType)
            return s.frame.data();
    }
    return nullptr;
}

CPageBase* CRepeaterPages::FindPage(int nodeType) const
{
    QMdiSubWindow* frame = FindPageFrame(nodeType);
    return frame != nullptr ? qobject_cast<CPageBase*>(frame->widget()) : nullptr;
}

QMdiSubWindow* CRepeaterPages::ActiveFrame() const
{
    if (m_pArea == nullptr)
        return nullptr;
    // activeSubWindow can be null while the application itself is not active; currentSubWindow
    // still names the page the user was on, so storing works then too.
    QMdiSubWindow* frame = m_pArea->activeSubWindow();
    return frame != nullptr ? frame : m_pArea->currentSubWindow();
}

int CRepeaterPages::ChannelTypeOf(int index)
{
    const REPEATER_CHANNEL_DATA* channel = g_RepeaterData.GetChannel(index);
    return channel != nullptr ? channel->type : 0;
}

void CRepeaterPages::ReloadFrame(QMdiSubWindow* frame)
{
    if (IRepeaterPage* page = RepeaterPageOf(frame))
        page->ReloadRepeaterPage();
}

// Closes one page and discards what its controls hold. StoreAndCloseAllRepeaterPages is the way to
// keep the values; it stores first and comes here only for a page that would not close.
void CRepeaterPages::DestroySlot(Slot& slot)
{
    QPointer<QMdiSubWindow> frame = slot.frame;
    // The slot is emptied before the window is touched, so the close callback and any lookup made
    // during teardown no longer find this page. The local QPointer keeps hold of the frame and
    // turns null if it is deleted on the way.
    slot = Slot{};
    if (frame.isNull())
        return;
    // The window goes without writing its controls back: its channel or its
    // whole document is going away.
    if (auto* page = qobject_cast<CPageBase*>(frame->widget())) {
        // The global flag is raised only around PageClosing and then put back to its former value,
        // since it may already be set by a caller.
        const bool closing = g_MainFrameClosing;
        g_MainFrameClosing = true;
        page->PageClosing();
        g_MainFrameClosing = closing;
    }
    // removeSubWindow takes the frame out of the area but does not delete it, so it is hidden and
    // deleted below. deleteLater leaves the deletion to the event loop, as this may run inside a
    // call from the page itself.
    if (m_pArea != nullptr)
        m_pArea->removeSubWindow(frame);
    if (!frame.isNull()) {
        frame->hide();
        frame->deleteLater();
    }
}

// Shows the page for a node and returns 0, or -1 when it cannot. A page already open is brought
// forward and reloaded, not built twice, and channelType is then ignored. Otherwise a free slot, a
// page class and a registered factory are all needed.
int CRepeaterPages::OpenRepeaterPage(int nodeType, int channelType)
{
    if (nodeType == 0)
        return -1;
    bool found = false;
    for (Slot& s : m_Slots) {
        if (!SlotUsed(s) || s.type != nodeType)
            continue;
        found = true;
        QMdiSubWindow* frame = s.frame.data();
        if (m_pArea != nullptr)
            m_pArea->setActiveSubWindow(frame);
        frame->show();
        ReloadFrame(frame);
    }
    if (found)
        return 0;

    // Every refusal comes before the factory call or at its null result, so a failed opening
    // leaves no page or frame behind and no slot half filled.
    auto freeSlot = std::find_if(m_Slots.begin(), m_Slots.end(), [this](const Slot& s) { return !SlotUsed(s); });
    if (freeSlot == m_Slots.end())
        return -1;
    if (nodeType < 0 || nodeType > kRepeaterNodeLastChannel || m_pArea == nullptr)
        return -1;
    const char* pageClass = RepeaterPageClass(nodeType);
    if (pageClass == nullptr)
        return -1;
    PageFactory factory = CPageRegistry::Instance().FactoryFor(pageClass);
    if (!factory)
        return -1;
    CPageBase* page = factory();
    if (page == nullptr)
        return -1;

    // When the user closes the frame, this callback frees its slot. It searches by frame and not
    // by a remembered position or node type, because deleting a channel changes the type of slots
    // that stay open.
    auto* frame = new CPageFrame([this](QMdiSubWindow* closed) {
        for (Slot& s : m_Slots) {
            if (s.frame.data() == closed)
                s = Slot{};
        }
    }, true);
    // The channel is set before InitialUpdate so the page knows its index when it first fills its
    // controls.
    if (IsChannelNode(nodeType)) {
        if (IRepeaterPage* repeaterPage = dynamic_cast<IRepeaterPage*>(page))
            repeaterPage->SetRepeaterChannel(nodeType - kRepeaterNodeFirstChannel, channelType);
    }
    frame->setWidget(page);
    // Hidden both before and after it joins the area, so the window first appears maximized and
    // filled by InitialUpdate. The slot is recorded before that call, so FindPage already finds
    // the page while it initializes.
    frame->hide();
    m_pArea->addSubWindow(frame);
    frame->hide();
    freeSlot->frame = frame;
    freeSlot->type = nodeType;
    if (nodeType == kRepeaterNodeToneGroups)
        m_pToneFrame = frame;
    page->InitialUpdate();
    if (!page->windowTitle().isEmpty())
        frame->setWindowTitle(page->windowTitle());
    frame->showMaximized();
    m_pArea->setActiveSubWindow(frame);
    return 0;
}

void CRepeaterPages::OnOpenNode(int nodeType, int channelType)
{
    // For a channel the caller's type is replaced by the one in the table; the tree click handler
    // passes just 0.
    if (IsChannelNode(nodeType))
        channelType = ChannelTypeOf(nodeType - kRepeaterNodeFirstChannel);
    if (nodeType == 0)
        return;
    // The selection is moved only if it differs, which spares the tree a needless change when the
    // call came from a click on that very node.
    if (m_pTree != nullptr && m_pTree->HasNode(nodeType) && m_pTree->SelectedNode() != nodeType)
        m_pTree->SelectNode(nodeType);
    OpenRepeaterPage(nodeType, channelType);
}

// Adds a node and makes it the current one, so a caller inserting several leaves the last
// selected. It returns false without a tree, without the parent node or when the tree refuses, and
// callers use that to skip steps on the missing node.
bool CRepeaterPages::InsertChannelNode(int parentData, int itemData, const std::u16string& text, int iconKind)
{
    if (m_pTree == nullptr || !m_pTree->HasNode(parentData))
        return false;
    if (!m_pTree->InsertNode(parentData, itemData, text, iconKind))
        return false;
    m_pTree->ExpandNode(parentData);
    m_pTree->SelectNode(itemData);
    return true;
}

// Adds a channel to the table, then its node and its page, and returns the new index or -1. The
// page opens even if no node could be inserted.
int CRepeaterPages::OnAddChannel(int channelType)
{
    if (channelType < REPEATER_CHANNEL_DIGITAL || channelType > REPEATER_CHANNEL_MIXED)
        return -1;
    const int n = g_RepeaterData.AddChannel(channelType);
    if (n < 0)
        return -1;
    const REPEATER_CHANNEL_DATA* channel = g_RepeaterData.GetChannel(n);
    const int nodeData = kRepeaterNodeFirstChannel + n;
    const bool inserted = channel != nullptr &&
                          InsertChannelNode(kRepeaterNodeChannelList, nodeData, ChannelName(*channel),
                                            RepeaterChannelIconKind(channel->type, false));
    OpenRepeaterPage(nodeData, channelType);
    // The very first channel becomes the active one at once. Its node was inserted with the plain
    // icon, and OnActivateChannel makes it bold and highlighted.
    if (g_RepeaterData.GetChannelCount() == 1 && inserted)
        OnActivateChannel(nodeData);
    if (inserted)
        m_pTree->SelectNode(nodeData);
    return n;
}

// Removes a channel and moves all later ones down by one in open pages and tree. The order
// matters: confirm, close its pages, delete the record, then renumber. False means nothing was
// changed.
bool CRepeaterPages::OnDeleteChannel(int nodeData)
{
    if (!IsChannelNode(nodeData))
        return false;
    const int index = nodeData - kRepeaterNodeFirstChannel;
    // Read before the deletion, because the steps below compare the old active index with the
    // deleted one.
    const int active = g_RepeaterData.GetActiveChannel();
    if (active == index) {
        PromptMessage message;
        message.text = QString::fromStdU16String(KeyText("pactive"));
        message.caption = QString::fromStdU16String(KeyText("prompt"));
        message.buttons = PromptButtons::YesNo;
        message.icon = PromptIcon::Question;
        if (UserPrompts().Message(message) != PromptResult::Yes)
            return false;
    }

    // The channel's own pages go first, while the record still exists, so none is left open on an
    // index that will belong to the next channel.
    for (Slot& s : m_Slots) {
        if (SlotUsed(s) && s.type == nodeData)
            DestroySlot(s);
    }
    g_RepeaterData.DeleteChannel(index);
    // The active channel keeps its identity though its index drops: with channel 5 active and
    // channel 2 deleted, the active index becomes 4.
    if (active > index)
        g_RepeaterData.SetActiveChannel(active - 1);
    // Pages of later channels stay open. Each slot's type drops by one and the page is told its
    // new index; otherwise it would go on editing the record of its neighbour.
    for (Slot& s : m_Slots) {
        if (!SlotUsed(s) || s.type <= nodeData || !IsChannelNode(s.type))
            continue;
        --s.type;
        if (IRepeaterPage* page = RepeaterPageOf(s.frame.data()))
            page->SetRepeaterChannel(s.type - kRepeaterNodeFirstChannel, 0);
    }

    if (m_pTree != nullptr) {
        std::vector<int> later = m_pTree->ChildNodes(kRepeaterNodeChannelList);
        m_pTree->RemoveNode(nodeData);
        // Ascending order keeps node data unique while it shifts. After node n is removed, n+1
        // becomes n and only then n+2 becomes n+1. The other way round, two nodes would carry n+1
        // for a moment and the next lookup could change the wrong one.
        std::sort(later.begin(), later.end());
        for (int data : later) {
            if (data > nodeData)
                m_pTree->SetNodeData(data, data - 1);
        }
    }

    if (active == index) {
        if (m_pTree != nullptr) {
            // The list is read again after the renumbering, so the front entry is the data the
            // node carries now.
            const std::vector<int> channels = m_pTree->ChildNodes(kRepeaterNodeChannelList);
            if (!channels.empty())
                OnActivateChannel(channels.front());
        }
        g_RepeaterData.SetActiveChannel(0);
    }

    // Only a list page that is in front is reloaded here; one in the background is reloaded when
    // OpenRepeaterPage brings it up.
    if (QMdiSubWindow* list = FindPageFrame(kRepeaterNodeChannelList)) {
        if (list == ActiveFrame())
            ReloadFrame(list);
    }
    return true;
}

// Makes a channel the active one, moves the bold text and highlighted icon from the old node to
// the new, and opens the channel's page.
void CRepeaterPages::OnActivateChannel(int nodeData)
{
    if (!IsChannelNode(nodeData))
        return;
    const int index = nodeData - kRepeaterNodeFirstChannel;
    const int old = g_RepeaterData.SetActiveChannel(index);
    if (m_pTree != nullptr && m_pTree->HasNode(nodeData)) {
        m_pTree->SetNodeBold(nodeData, true);
        const int icon = m_pTree->NodeIcon(nodeData);
        // The offset is added only to a plain kind, so activating the same channel twice does not
        // push the icon past the highlighted range. The reset of the old node below has the
        // mirrored check.
        if (icon >= kRepeaterIconAnalog && icon <= kRepeaterIconMixed)
            m_pTree->SetNodeIcon(nodeData, icon + kRepeaterIconActiveOffset);
    }
    const int oldData = old + kRepeaterNodeFirstChannel;
    // Activating the channel that is already active must not reach this part, or it would take off
    // the marks just set.
    if (old != index && m_pTree != nullptr && m_pTree->HasNode(oldData)) {
        m_pTree->SetNodeBold(oldData, false);
        const int icon = m_pTree->NodeIcon(oldData);
        if (icon > kRepeaterIconMixed && icon <= kRepeaterIconMixed + kRepeaterIconActiveOffset)
            m_pTree->SetNodeIcon(oldData, icon - kRepeaterIconActiveOffset);
    }
    OpenRepeaterPage(nodeData, ChannelTypeOf(index));
}

bool CRepeaterPages::OnChannelLabelEdited(int nodeData, std::u16string_view text)
{
    if (!IsChannelNode(nodeData))
        return false;
    QWidget* parent = m_pArea != nullptr ? m_pArea->window() : nullptr;
    // No page is the source of this edit, so null is passed and all pages showing the name are
    // reloaded.
    return RenameChannel(nodeData - kRepeaterNodeFirstChannel, text, parent, nullptr);
}

// Every rename made through these pages comes here, from the tree or from a page. The table
// decides first, and only an accepted name is shown elsewhere, read back from the table.
bool CRepeaterPages::RenameChannel(int index, std::u16string_view name, QWidget* parent, const IRepeaterPage* from)
{
    if (!RenameInTable(index, name, parent))
        return false;
    ShowChannelName(index, from);
    return true;
}

void CRepeaterPages::ShowChannelName(int index, const IRepeaterPage* from)
{
    const int nodeData = index + kRepeaterNodeFirstChannel;
    if (m_pTree != nullptr && m_pTree->HasNode(nodeData))
        m_pTree->SetNodeText(nodeData, ChannelName(g_RepeaterChannels[index]));
    for (Slot& s : m_Slots) {
        // The channel's own page and the list page show the name. The page the edit came from is
        // left out, so a reload does not disturb the controls the user is still working in.
        if (SlotUsed(s) && (s.type == nodeData || s.type == kRepeaterNodeChannelList) && RepeaterPageOf(s.frame.data()) != from)
            ReloadFrame(s.frame.data());
    }
}

// Stores the page in front and reports whether it accepted its values. With no active window, or
// one that is not in a slot, there is nothing to store and the answer is true; a slot page without
// the repeater interface counts as a refusal.
bool CRepeaterPages::CommitActiveRepeaterPage()
{
    QMdiSubWindow* active = ActiveFrame();
    if (active == nullptr)
        return true;
    for (Slot& s : m_Slots) {
        if (!SlotUsed(s) || s.frame.data() != active)
            continue;
        int result = -1;
        if (IRepeaterPage* page = RepeaterPageOf(active))
            result = page->StoreRepeaterPage() ? 0 : -1;
        if (result < 0)
            return false;
    }
    return true;
}

// Same search as CommitActiveRepeaterPage, but the result is dropped, for callers that go on
// either way.
void CRepeaterPages::StoreActiveRepeaterPage()
{
    QMdiSubWindow* active = ActiveFrame();
    if (active == nullptr)
        return;
    for (Slot& s : m_Slots) {
        if (SlotUsed(s) && s.frame.data() == active) {
            if (IRepeaterPage* page = RepeaterPageOf(active))
                page->StoreRepeaterPage();
        }
    }
}

// Drops all pages without storing them, as when the tree is rebuilt for another document.
void CRepeaterPages::CloseAllRepeaterPages()
{
    for (Slot& s : m_Slots)
        DestroySlot(s);
    m_pToneFrame = nullptr;
}

void CRepeaterPages::StoreAndCloseAllRepeaterPages()
{
    const bool closing = g_MainFrameClosing;
    // Lowered for the whole loop so that pages closing here may still write back, even if the main
    // frame is already closing. The former value is restored at the end.
    g_MainFrameClosing = false;
    for (;;) {
        // Asked again in each pass, because closing a window makes another one active.
        QMdiSubWindow* active = ActiveFrame();
        Slot* next = nullptr;
        for (Slot& s : m_Slots) {
            // Takes the first used slot but prefers the active page. With slots 0 and 3 in use and
            // 3 active, slot 0 is picked first and then replaced by 3, and the search ends there.
            if (SlotUsed(s) && (next == nullptr || s.frame.data() == active))
                next = &s;
            if (next != nullptr && next->frame.data() == active)
                break;
        }
        if (next == nullptr)
            break;
        QPointer<QMdiSubWindow> frame = next->frame;
        if (IRepeaterPage* page = RepeaterPageOf(frame.data()))
            page->StoreRepeaterPage();
        // A normal close runs the frame's callback, which empties the slot. The check below
        // handles a slot still in use, so each pass frees one and the loop ends.
        frame->close();
        // A page that refused to close still goes: the next document needs
        // every slot free. It has stored already.
        if (SlotUsed(*next) && next->frame == frame)
            DestroySlot(*next);
    }
    m_pToneFrame = nullptr;
    g_MainFrameClosing = closing;
}

// Rebuilds the whole tree from the node table and the channel table. Open pages are closed
// unstored first, since they belong to the former tree; values worth keeping must be stored before
// this call.
void CRepeaterPages::BuildDeviceTree()
{
    CloseAllRepeaterPages();
    if (m_pTree == nullptr)
        return;
    m_pTree->ClearNodes();
    // The root must exist before its children can be inserted. Its label comes from the signal
    // region and not from the table's own root row.
    m_pTree->InsertNode(0, kRepeaterNodeRoot, KeyText(RepeaterRootKey(g_nSignalRegion)), kRepeaterIconFolder);

    // The node table, breadth first, three levels deep from the root.
    std::vector<int> level{kRepeaterNodeRoot};
    // With the present table the first pass adds nodes 2 to 9 under the root, the second finds no
    // children, and the empty level ends the loop. The depth limit also stops a table whose rows
    // point at each other.
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<int> next;
        for (int parent : level) {
            std::vector<int> children = GetRepeaterChildNodes(parent);
            if (children.size() > 32)
                children.resize(32);
            for (int id : children) {
                const REPEATER_TREE_NODE_DATA* row = FindRepeaterNode(id);
                const int icon = id == kRepeaterNodeChannelList ? kRepeaterIconFolder : kRepeaterIconNone;
                m_pTree->InsertNode(parent, id, KeyText(row->text), icon);
                m_pTree->ExpandNode(parent);
                next.push_back(id);
            }
        }
        level = std::move(next);
    }
    AddChannelNodes();
}

void CRepeaterPages::AddChannelNodes()
{
    if (m_pTree == nullptr)
        return;
    const int active = g_RepeaterData.GetActiveChannel();
    for (int n = 0; n < kRepeaterChannelCount; ++n) {
        const REPEATER_CHANNEL_DATA* channel = g_RepeaterData.GetChannel(n);
        // Free records are skipped but still counted in n, so node data always follows the table
        // index and not the position in the tree.
        if (channel == nullptr || channel->type == REPEATER_CHANNEL_FREE)
            continue;
        const int nodeData = kRepeaterNodeFirstChannel + n;
        if (InsertChannelNode(kRepeaterNodeChannelList, nodeData, ChannelName(*channel),
                              RepeaterChannelIconKind(channel->type, n == active)) &&
            n == active)
            m_pTree->SetNodeBold(nodeData, true);
    }
}

// Returns true when the command belongs to the repeater, even if it could do nothing, and false so
// that the caller passes it on. Outside repeater mode every command is passed on.
bool CRepeaterPages::RunCommand(int commandId)
{
    if (!IsRepeaterMode())
        return false;
    for (const MENU_PAGE_DATA& row : kMenuPages) {
        if (row.commandId == commandId) {
            OpenRepeaterPage(row.nodeType, 0);
            return true;
        }
    }
    int channelType = 0;
    switch (commandId) {
    case kIdAddAnalogChannel:
        channelType = REPEATER_CHANNEL_ANALOG;
        break;
    case kIdAddDigitalChannel:
        channelType = REPEATER_CHANNEL_DIGITAL;
        break;
    case kIdAddMixedChannel:
        channelType = REPEATER_CHANNEL_MIXED;
        break;
    case kIdDeleteChannel:
    case kIdRenameChannel:
    case kIdActivateChannel:
        break;
    default:
        return false;
    }
    // A selected node is needed for adding too, though only delete, activate and rename use its
    // data. It need not be a channel here, as the handlers check that. A value of 0 or more also
    // proves m_pTree is not null for EditNodeLabel.
    const int selected = m_pTree != nullptr ? m_pTree->SelectedNode() : -1;
    if (selected < 0)
        return true;
    if (channelType != 0)
        OnAddChannel(channelType);
    else if (commandId == kIdDeleteChannel)
        OnDeleteChannel(selected);
    else if (commandId == kIdActivateChannel)
        OnActivateChannel(selected);
    else
        m_pTree->EditNodeLabel(selected);
    return true;
}

// ---------------------------------------------------------------------------
// The side bar's tree as the device tree

namespace {

// Each node keeps its icon kind beside its item data; its icon file is
// built from the kind.
constexpr int kIconKindRole = Qt::UserRole + 11;

// Lets CRepeaterPages work with node numbers while the side bar works with tree items. Each call
// looks its item up afresh, so no item pointer is kept here that a removal could leave dangling. A
// missing bar, tree or node makes a change a no-op.
class CEditBarTreeView : public IRepeaterTreeView
{
public:
    explicit CEditBarTreeView(CEditBar& bar) : m_pBar(&bar) {}

    void ClearNodes() override
    {
        if (CEditTree* tree = Tree()) {
            tree->clear();
            // The icon lists hold raw item pointers, so they must be emptied along with the items.
            tree->ClearIcons();
        }
    }
    bool InsertNode(int parentData, int itemData, const std::u16string& text, int iconKind) override
    {
        CEditTree* tree = Tree();
        if (tree == nullptr)
            return false;
        QTreeWidgetItem* item = nullptr;
        // Parent data 0 means a top level item. Any other parent has to exist already, or nothing
        // is added.
        if (parentData == 0) {
            item = new QTreeWidgetItem(tree);
        } else {
            QTreeWidgetItem* parent = Item(parentData);
            if (parent == nullptr)
                return false;
            item = new QTreeWidgetItem(parent);
        }
        item->setText(0, QString::fromStdU16String(text));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        CEditTree::SetItemData(item, itemData);
        item->setData(0, kIconKindRole, iconKind);
        const std::u16string path = RepeaterIconPath(iconKind);
        if (!path.empty())
            tree->AddIcon(item, path);
        return true;
    }
    bool HasNode(int itemData) const override { return Item(itemData) != nullptr; }
    void RemoveNode(int itemData) override
    {
        CEditTree* tree = Tree();
        QTreeWidgetItem* item = Item(itemData);
        if (tree == nullptr || item == nullptr)
            return;
        // The icon entry must go before the item is deleted, or the list would keep a dangling
        // pointer. Items and paths are parallel lists and are erased at the same index, from the
        // back so that the indices still to be visited do not shift.
        for (std::size_t i = tree->m_IconItems.size(); i-- > 0;) {
            if (tree->m_IconItems[i] == item) {
                tree->m_IconItems.erase(tree->m_IconItems.begin() + static_cast<std::ptrdiff_t>(i));
                tree->m_IconPaths.erase(tree->m_IconPaths.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        delete item;
    }
    void SetNodeData(int oldData, int newData) override
    {
        if (QTreeWidgetItem* item = Item(oldData))
            CEditTree::SetItemData(item, newData);
    }
    void SetNodeText(int itemData, const std::u16string& text) override
    {
        if (QTreeWidgetItem* item = Item(itemData))
            item->setText(0, QString::fromStdU16String(text));
    }
    std::u16string NodeText(int itemData) const override
    {
        QTreeWidgetItem* item = Item(itemData);
        return item != nullptr ? item->text(0).toStdU16String() : std::u16string();
    }
    void SetNodeIcon(int itemData, int iconKind) override
    {
        CEditTree* tree = Tree();
        QTreeWidgetItem* item = Item(itemData);
        if (tree == nullptr || item == nullptr)
            return;
        item->setData(0, kIconKindRole, iconKind);
        const std::u16string path = RepeaterIconPath(iconKind);
        // An item has an icon entry only if it was given a file path before. An existing entry is
        // overwritten, a missing one is added, and the repaint is asked for because changing the
        // path list alone does not redraw the tree.
        bool found = false;
        for (std::size_t i = 0; i < tree->m_IconItems.size(); ++i) {
            if (tree->m_IconItems[i] == item) {
                tree->m_IconPaths[i] = path;
                found = true;
            }
        }
        if (!found && !path.empty())
            tree->AddIcon(item, path);
        tree->viewport()->update();
    }
    int NodeIcon(int itemData) const override
    {
        QTreeWidgetItem* item = Item(itemData);
        return item != nullptr ? item->data(0, kIconKindRole).toInt() : 0;
    }
    void SetNodeBold(int itemData, bool bold) override
    {
        if (QTreeWidgetItem* item = Item(itemData)) {
            QFont font = item->font(0);
            font.setBold(bold);
            item->setFont(0, font);
        }
    }
    bool NodeBold(int itemData) const override
    {
        QTreeWidgetItem* item = Item(itemData);
        return item != nullptr && item->font(0).bold();
    }
    void ExpandNode(int itemData) override
    {
        if (QTreeWidgetItem* item = Item(itemData))
            item->setExpanded(true);
    }
    void SelectNode(int itemData) override
    {
        CEditTree* tree = Tree();
        if (QTreeWidgetItem* item = Item(itemData); tree != nullptr && item != nullptr)
            tree->setCurrentItem(item);
    }
    int SelectedNode() const override
    {
        CEditTree* tree = Tree();
        QTreeWidgetItem* item = tree != nullptr ? tree->currentItem() : nullptr;
        // With no current item the result is -1, which RunCommand takes as nothing selected.
        return item != nullptr ? CEditTree::ItemData(item) : -1;
    }
    std::vector<int> ChildNodes(int itemData) const override
    {
        std::vector<int> children;
        if (QTreeWidgetItem* item = Item(itemData)) {
            for (int i = 0; i < item->childCount(); ++i)
                children.push_back(CEditTree::ItemData(item->child(i)));
        }
        return children;
    }
    void EditNodeLabel(int itemData) override
    {
        CEditTree* tree = Tree();
        if (QTreeWidgetItem* item = Item(itemData); tree != nullptr && item != nullptr)
            tree->editItem(item, 0);
    }

private:
    CEditTree* Tree() const { return m_pBar != nullptr ? m_pBar->Tree() : nullptr; }
    // Radio items carry 0, so only positive item data names a node.
    QTreeWidgetItem* Item(int itemData) const
    {
        return itemData > 0 && m_pBar != nullptr ? m_pBar->FindItemByData(itemData) : nullptr;
    }

    // A guarded pointer, since CRepeaterPages owns this view and may outlive the bar.
    QPointer<CEditBar> m_pBar;
};

} // namespace

// Connects a side bar to the installed pages, so InstallRepeaterPages must have created them
// first; otherwise nothing is attached. Click and label handlers also test the mode, as the same
// tree shows radio items.
void AttachRepeaterTree(CEditBar& bar)
{
    if (g_pRepeaterPages == nullptr)
        return;
    g_pRepeaterPages->SetOwnedTree(std::make_unique<CEditBarTreeView>(bar));
    bar.m_CloseRepeaterPages = [] {
        if (g_pRepeaterPages != nullptr)
            g_pRepeaterPages->CloseAllRepeaterPages();
    };
    bar.m_AddRepeaterChannelNodes = [](CEditBar&) {
        if (g_pRepeaterPages != nullptr)
            g_pRepeaterPages->AddChannelNodes();
    };
    if (CEditTree* tree = bar.Tree()) {
        tree->m_NodeClickHandler = [](int itemData) {
            if (g_pRepeaterPages != nullptr && IsRepeaterMode())
                g_pRepeaterPages->OnOpenNode(itemData, 0);
        };
        // The handler sets the accepted label itself; the tree keeps it.
        tree->m_LabelEditHandler = [](QTreeWidgetItem* item, const QString& text) {
            return g_pRepeaterPages != nullptr && IsRepeaterMode() &&
                   g_pRepeaterPages->OnChannelLabelEdited(CEditTree::ItemData(item), text.toStdU16String());
        };
    }
}

// ---------------------------------------------------------------------------
// Installation

void InstallRepeaterPages(CMainFrame& frame)
{
    // The destructor clears the global, and the frame is parent of the new object, so the pages go
    // with their frame even if nobody deletes them.
    delete g_pRepeaterPages;
    g_pRepeaterPages = new CRepeaterPages(frame.MdiArea(), &frame);
    QPointer<CMainFrame> owner(&frame);
    // The six channel commands plus the eight page commands of kMenuPages all get the same
    // handler, so a new row in that table is hooked up without a change here.
    std::vector<int> ids = {CRepeaterPages::kIdAddAnalogChannel, CRepeaterPages::kIdAddDigitalChannel,
                            CRepeaterPages::kIdAddMixedChannel,  CRepeaterPages::kIdDeleteChannel,
                            CRepeaterPages::kIdRenameChannel,    CRepeaterPages::kIdActivateChannel};
    for (const CRepeaterPages::MENU_PAGE_DATA& row : CRepeaterPages::kMenuPages)
        ids.push_back(row.commandId);
    for (int id : ids) {
        frame.SetCommandHandler(id, [owner, id] {
            // Repeater pages get the first chance. What they decline, such as a shared command in
            // radio mode, goes on to the page host. The frame is held by a QPointer because the
            // handler may run late in its life.
            if (g_pRepeaterPages != nullptr && g_pRepeaterPages->RunCommand(id))
                return;
            if (owner != nullptr && owner->PageHost() != nullptr)
                owner->PageHost()->RunPageCommand(static_cast<unsigned>(id));
        });
    }
    if (frame.PageHost() != nullptr) {
        frame.PageHost()->SetRepeaterCommitHandler([] {
            if (g_pRepeaterPages != nullptr)
                g_pRepeaterPages->StoreActiveRepeaterPage();
        });
        frame.PageHost()->SetRepeaterCloseHandler([] {
            if (g_pRepeaterPages != nullptr)
                g_pRepeaterPages->StoreAndCloseAllRepeaterPages();
        });
    }
    // Save and Write stop when the active repeater page refuses its values.
    FileCommandHooks().commitActiveRepeaterPage = [](CMainFrame&) { return CommitActiveRepeaterPage(); };
    if (CEditBar* bar = FindEditBar(frame))
        AttachRepeaterTree(*bar);
}

CRepeaterPages* RepeaterPages()
{
    return g_pRepeaterPages;
}

bool CommitActiveRepeaterPage()
{
    // With no pages installed there is nothing that could refuse, so saving may go on.
    return g_pRepeaterPages == nullptr || g_pRepeaterPages->CommitActiveRepeaterPage();
}

// Entry point for pages that rename a channel, passing themselves as from. Without installed pages
// the table is still checked and changed, only no tree or page is refreshed.
bool RenameRepeaterChannel(int index, std::u16string_view name, QWidget* parent, const IRepeaterPage* from)
{
    if (g_pRepeaterPages != nullptr)
        return g_pRepeaterPages->RenameChannel(index, name, parent, from);
    return RenameInTable(index, name, parent);
}

// ---------------------------------------------------------------------------
// Document and model record

int LoadRepeaterConfig()
{
    ReplaceRepeaterDocument(LoadIniFile(g_CurrentFilePath, IniNarrowText::GbkOrUtf8));
    g_RepeaterData.AddModelSection();
    g_RepeaterData.FillDefaults();
    return 1;
}

// Fills the radio globals from the model record and returns 1. If there is none it guesses the
// band from the channels, saves the result as a new record and returns 0.
int LoadRepeaterModelInfo()
{
    REPEATER_MODEL_INFO_DATA info{};
    if (g_RepeaterData.ReadModelInfo(info, u" ")) {
        g_nRadioKind = info.type;
        g_nSignalRegion = info.subtype;
        g_nRadioFreqNo = info.freqno;
        // The record keeps whole hertz and the globals megahertz: 136000000 becomes 136.
        // SaveRepeaterModelInfo converts back.
        g_dRadioMinRxFreq = static_cast<double>(info.freqmin) / 1000000.0;
        g_dRadioMaxRxFreq = static_cast<double>(info.freqmax) / 1000000.0;
        // The search is bounded by the array, so a name that fills it without a terminator is
        // still read correctly.
        const auto end = std::find(std::begin(info.model), std::end(info.model), u'\0');
        g_strRadioModel.assign(std::begin(info.model), end);
        // A second accepted spelling is folded into the one name that IsRepeaterMode compares
        // with; without this the repeater commands would stay off.
        if (g_strRadioModel == u"VANTRO_REPEATER")
            g_strRadioModel = kRepeaterModelName;
        return 1;
    }

    // Wide defaults, kept when no channel has a readable send frequency or the first one found
    // lies outside both bands below.
    g_nRadioKind = 2;
    g_nSignalRegion = 0;
    g_nRadioFreqNo = 16;
    g_dRadioMinRxFreq = 100;
    g_dRadioMaxRxFreq = 800;
    for (int n = 0; n < kRepeaterChannelCount; ++n) {
        const std::string section = repeater_words::ChannelSection(n);
        std::uint32_t send = 0;
        // The first channel with a readable send frequency decides alone, as the loop breaks after
        // it. 435000000 gives 400 to 470 MHz, 150000000 gives 136 to 174 MHz, and 300000000 leaves
        // the defaults.
        if (GetIniValueA(g_pRepeaterIni, section, "send_freq", &send, INI_TYPE_UINT32) < 0)
            continue;
        if (send >= 400000000u && send <= 470000000u) {
            g_nRadioFreqNo = 1;
            g_dRadioMinRxFreq = 400;
            g_dRadioMaxRxFreq = 470;
        } else if (send >= 136000000u && send <= 174000000u) {
            g_nRadioFreqNo = 0;
            g_dRadioMinRxFreq = 136;
            g_dRadioMaxRxFreq = 174;
        }
        break;
    }
    // The name must be set before saving, because SaveRepeaterModelInfo builds the record from
    // these globals.
    g_strRadioModel = kRepeaterModelName;
    SaveRepeaterModelInfo();
    return 0;
}

void SaveRepeaterModelInfo()
{
    REPEATER_MODEL_INFO_DATA info{};
    info.type = g_nRadioKind;
    info.subtype = g_nSignalRegion;
    // At most 31 characters are copied into the zeroed field, which leaves room for the
    // terminator; a longer name is cut.
    const std::size_t length = std::min<std::size_t>(g_strRadioModel.size(), 31);
    std::copy_n(g_strRadioModel.begin(), length, info.model);
    info.freqno = g_nRadioFreqNo;
    info.freqmin = RepeaterMhzToHz(g_dRadioMinRxFreq);
    info.freqmax = RepeaterMhzToHz(g_dRadioMaxRxFreq);
    g_RepeaterData.SetModelInfo(info);
}
