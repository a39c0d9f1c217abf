/*
 * Builds the side bar's tree for the current model and keeps the bar's width. RebuildTree empties
 * the tree, derives the tree kind from the context and builds either the radio tree, from static
 * folder rows merged with the pages of the registry, or the repeater's device tree. Building a
 * radio tree fills two tables that point at the tree's items: m_NavItems finds an item by slot and
 * m_ItemCommands gives its command, so code that deletes items has to update both. The width
 * follows the labels until the user drags the edge; from then on the dragged width, kept in the
 * settings, is used.
 */
#include "shell/EditBar.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsShell.h"
#include "common/controls/UiGlobals.h"
#include "shell/EditTree.h"
#include "shell/MainFrame.h"
#include "shell/PageRegistry.h"
#include "shell/NavFolders.h"

#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <deque>
#include <iterator>
#include <limits>

namespace {

using C = NAV_CONTEXT_DATA;
namespace T = TextId;
namespace CT = ConvTreeFolder;
namespace TT = TrunkTreeFolder;

// The rule's expression has to call the context c, and it can use nothing else from its
// surroundings because the lambda captures nothing.
#define WHEN(expr) [](const C& c) -> bool { return (expr); }
// Conventional rows: the portable column, then the mobile column.
#define PM(portable, mobile) [](const C& c) -> bool { return c.Portable() ? (portable) : (mobile); }

// A folder row: caption, the rule that shows it (null: always) and the icon
// of a first-level folder.
constexpr NAV_TREE_ROW_DATA Folder(int row, int parent, int textId, NavRule shown = nullptr,
                                   const char16_t* icon = nullptr)
{
    // Command 0 keeps a folder out of m_ItemCommands, so CommandOfItem answers 0 for it. The later
    // 0 is the mobile caption: none, so both model kinds show textId.
    return {row, parent, textId, nullptr, 0, shown, 0, icon};
}

// For captions that are the same in each interface language, such as "DTMF": text id 0 makes
// RowText use the fixed text.
constexpr NAV_TREE_ROW_DATA Folder(int row, int parent, const char16_t* text, NavRule shown = nullptr)
{
    return {row, parent, 0, text, 0, shown};
}

// The trees' own rows: the root (the model, which opens the radio
// information) and the folders. The pages are placed by their catalogue rows.
const NAV_TREE_ROW_DATA kConventionalTree[] = {
    {CT::kRoot, 0, 0, nullptr, NavCommand::kRadioInfo, nullptr},
    Folder(CT::kGeneralSettings, CT::kRoot, T::NavGeneralSettings, nullptr, u"pic/grey_general_settings.ico"),
    Folder(CT::kMessages, CT::kRoot, T::NavMessages, PM(!c.Caps().minimalDisplay, true), u"pic/grey_messages.ico"),
    Folder(CT::kKeySettings, CT::kRoot, T::NavKeySettings, PM(!c.PdtTerminal(), true), u"pic/grey_buttons.ico"),
    Folder(CT::kSignallingSystems, CT::kRoot, T::NavSignallingSystems, nullptr, u"pic/grey_folder.ico"),
    Folder(CT::kContacts, CT::kRoot, T::NavContacts, nullptr, u"pic/grey_folder.ico"),
    {CT::kChannels, CT::kRoot, T::NavChannels, nullptr, 0, nullptr, T::NavChannel, u"pic/grey_folder.ico"},
    Folder(CT::kSignalling, CT::kGeneralSettings, T::NavSignalling),
    Folder(CT::kDtmf, CT::kSignallingSystems, u"DTMF", WHEN(!c.Region2())),
    Folder(CT::kMdc1200, CT::kSignallingSystems, u"MDC1200", WHEN(!c.Region2())),
    Folder(CT::kTwoTone, CT::kSignallingSystems, T::Nav2Tone, WHEN(!c.Region2() && (c.Mobile() || !c.PdtTerminal()))),
    Folder(CT::kFiveTone, CT::kSignallingSystems, T::Nav5Tone, WHEN(c.Region2())),
};

// Folders with kTrunkFolderParent name no fixed parent. BuildRadioTree hangs them under the PDT
// folder if that was built, otherwise under the digital trunking folder, so one set of rows serves
// both systems.
const NAV_TREE_ROW_DATA kTrunkingTree[] = {
    {TT::kRoot, 0, 0, nullptr, NavCommand::kRadioInfo, nullptr},
    Folder(TT::kGeneralSettings, TT::kRoot, T::NavGeneralSettings, nullptr, u"pic/grey_menu.ico"),
    Folder(TT::kConventionalSettings, TT::kRoot, T::NavConventionalSettings, nullptr, u"pic/grey_general_settings.ico"),
    Folder(TT::kMessages, TT::kConventionalSettings, T::NavMessages, WHEN(!c.Caps().minimalDisplay)),
    Folder(TT::kKeySettings, TT::kConventionalSettings, T::NavKeySettings, WHEN(!c.PdtTerminal())),
    Folder(TT::kSignallingSystems, TT::kConventionalSettings, T::NavSignallingSystems),
    Folder(TT::kContacts, TT::kConventionalSettings, T::NavContacts),
    Folder(TT::kChannels, TT::kConventionalSettings, T::NavChannel),
    Folder(TT::kSignalling, TT::kGeneralSettings, T::NavSignalling),
    Folder(TT::kDtmf, TT::kSignallingSystems, u"DTMF", WHEN(!c.Region2())),
    Folder(TT::kMdc1200, TT::kSignallingSystems, u"MDC1200", WHEN(!c.Region2())),
    Folder(TT::kTwoTone, TT::kSignallingSystems, T::Nav2Tone, WHEN(!c.Region2() && !c.PdtTerminal())),
    Folder(TT::kFiveTone, TT::kSignallingSystems, T::Nav5Tone, WHEN(c.Region2())),
    Folder(TT::kPdtTrunking, TT::kRoot, T::NavPdtTrunking, WHEN(c.Pdt()), u"pic/grey_buttons.ico"),
    Folder(TT::kDigitalTrunking, TT::kRoot, T::NavDigitalTrunking, WHEN(c.Tier3()), u"pic/grey_buttons.ico"),
    Folder(TT::kBasicSettings, kTrunkFolderParent, T::NavBasicSettings),
    Folder(TT::kNetwork, kTrunkFolderParent, T::NavNetwork),
    Folder(TT::kScan, kTrunkFolderParent, T::NavScan),
    Folder(TT::kDial, kTrunkFolderParent, T::NavDial),
    Folder(TT::kTrunkContacts, kTrunkFolderParent, T::NavContacts),
    Folder(TT::kSystem, kTrunkFolderParent, T::NavSystem),
    Folder(TT::kMptTrunking, TT::kRoot, T::NavMptTrunking, WHEN(!c.PdtTerminal()), u"pic/grey_buttons.ico"),
};

#undef PM
#undef WHEN

// A node of the repeater's tree: id becomes the item's data, parent is the id of the node it hangs
// under, and key looks up the caption in the language texts.
struct DEVICE_NODE_DATA
{
    int id;
    int parent;
    const char* key;
};

// The repeater's static device-tree nodes (node 1, the root, gets its key
// from the repeater variant).
const DEVICE_NODE_DATA kDeviceNodes[] = {
    {2, 1, "genset"},  {3, 1, "netset"},   {4, 1, "fanctrl"}, {5, 1, "encrypt"},
    {6, 1, "dial_plan"}, {7, 1, "accy_set"}, {8, 1, "ctcsscdcssgroup."}, {9, 1, "chnset"},
};

QString KeyText(const char* key)
{
    // Zeroed first, so a lookup that writes nothing gives an empty caption. The size passed on
    // counts char16_t units, not bytes.
    char16_t buffer[64] = {};
    GetLangTextByKey(key, buffer, std::size(buffer));
    return QString::fromUtf16(buffer);
}

// A caption text without the colon of a field label that shares it
// ("Password:" names the page "Password").
QString CaptionText(QString text)
{
    // Trimmed before the loop because a trailing space would hide the colon, and again afterwards
    // for a space in front of it: "Password : " becomes "Password :", then "Password ", then
    // "Password". The full-width colon is the form used in Chinese text.
    text = text.trimmed();
    while (text.endsWith(u':') || text.endsWith(u'\uFF1A'))
        text.chop(1);
    return text.trimmed();
}

// On a mobile the mobile caption wins if the row has one: the channels folder reads NavChannels on
// a portable and NavChannel on a mobile. A row with neither a text id nor a fixed text gets an
// empty caption.
QString RowText(const NAV_TREE_ROW_DATA& row, const NAV_CONTEXT_DATA& context)
{
    const int textId = context.Mobile() && row.mobileTextId != 0 ? row.mobileTextId : row.textId;
    return CaptionText(textId != 0 ? QString::fromStdU16String(CLangText::GetLangString(textId))
                                   : QString::fromUtf16(row.fixedText != nullptr ? row.fixedText : u""));
}

// Both radio trees number their rows on their own; the offset lets them share the one m_NavItems
// array without overlapping.
int SlotOf(NavTreeKind kind, int row)
{
    return kind == NavTreeKind::Trunking ? CEditBar::kTrunkSlotBase + row : row;
}

// The place of a row among its folder's rows: its number, a row without one last.
int OrderOf(const NAV_TREE_ROW_DATA& row)
{
    return row.row > 0 ? row.row : std::numeric_limits<int>::max();
}

// The portable and mobile trees are one tree.
bool SameTree(NavTreeKind a, NavTreeKind b)
{
    auto family = [](NavTreeKind kind) { return kind == NavTreeKind::Mobile ? NavTreeKind::Portable : kind; };
    return family(a) == family(b);
}

} // namespace

// Merges the tree's own folder rows with the registry's pages and sorts by row number alone.
// BuildRadioTree looks up parents among the items already made, so a folder needs a lower number
// than the rows under it. Repeater and None give no rows.
std::vector<NAV_TREE_ROW_DATA> NavTreeRows(NavTreeKind kind)
{
    const bool trunking = kind == NavTreeKind::Trunking;
    if (!trunking && kind != NavTreeKind::Portable && kind != NavTreeKind::Mobile)
        return {};
    const std::span<const NAV_TREE_ROW_DATA> own =
        trunking ? std::span<const NAV_TREE_ROW_DATA>(kTrunkingTree) : std::span<const NAV_TREE_ROW_DATA>(kConventionalTree);
    std::vector<NAV_TREE_ROW_DATA> rows(own.begin(), own.end());
    const NavPlaceIn in = trunking ? NavPlaceIn::TrunkingTree : NavPlaceIn::ConventionalTree;
    for (const CPageRegistry::PLACED_DATA& placed : CPageRegistry::Instance().PlacesIn(in)) {
        const PAGE_PLACE_DATA& place = placed.place;
        // The last member, page, is what marks a catalogue page: the static rows leave it null,
        // and NavTreeRowShown tells the two apart by it.
        rows.push_back({place.number, place.folder, place.textId, place.text, placed.commandId, place.shown, 0, place.icon,
                        placed.row});
    }
    // Stable, because rows without a number all tie at the maximum: they stay at the end in the
    // order they were added, which for pages is the registry's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const NAV_TREE_ROW_DATA& a, const NAV_TREE_ROW_DATA& b) { return OrderOf(a) < OrderOf(b); });
    return rows;
}

bool NavTreeRowShown(const NAV_TREE_ROW_DATA& row, const NAV_CONTEXT_DATA& context)
{
    if (row.page != nullptr)
        return PlaceOffers(*row.page, NavPlaceIn::ConventionalTree, row.shown, context);
    return row.shown == nullptr || row.shown(context);
}

// The repeater is tested first, so it needs no entry in the model table. For a known model, sub
// types up to 15 give the conventional tree of its kind; 16 gives the trunking tree, or None on a
// railway model.
NavTreeKind NavTreeKindFor(const NAV_CONTEXT_DATA& context)
{
    if (context.Repeater())
        return NavTreeKind::Repeater;
    const MODEL_CAPS_DATA* model = ModelCaps::Find(context.model);
    if (model == nullptr)
        return NavTreeKind::None;
    if (context.subType < 16)
        return model->kind == ModelKind::Mobile ? NavTreeKind::Mobile : NavTreeKind::Portable;
    if (context.subType > 15 && !context.Caps().railway)
        return NavTreeKind::Trunking;
    return NavTreeKind::None;
}

// Takes the first that exists: the model's translated label, its fixed label, the model name
// itself. An unknown model thus still gets a readable root.
std::u16string NavRootLabel(const NAV_CONTEXT_DATA& context)
{
    const MODEL_CAPS_DATA* model = ModelCaps::Find(context.model);
    if (model != nullptr && model->rootLabelTextId != 0)
        return CLangText::GetLangString(model->rootLabelTextId);
    if (model != nullptr && model->rootLabelText != nullptr)
        return model->rootLabelText;
    return context.model;
}

// An empty result means no icon. The trunking icon only replaces a tree icon: a model without
// treeIcon gets none, even if it has a trunkingTreeIcon.
std::u16string NavRootIcon(const NAV_CONTEXT_DATA& context)
{
    const MODEL_CAPS_DATA* model = ModelCaps::Find(context.model);
    const NavTreeKind kind = NavTreeKindFor(context);
    if (model == nullptr || kind == NavTreeKind::None || model->treeIcon == nullptr)
        return {};
    if (kind == NavTreeKind::Trunking && model->trunkingTreeIcon != nullptr)
        return model->trunkingTreeIcon;
    return model->treeIcon;
}

CEditBar::CEditBar(QWidget* parent)
    : QDockWidget(QString::fromStdU16String(CLangText::GetLangString(TextId::SideBarCaption)), parent)
{
    // FindEditBar and the side bar command look the bar up by this name, and QMainWindow uses it
    // to recognise the dock in a saved layout.
    setObjectName(QStringLiteral("EditBar"));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    // Closable is left out, so the title bar has no close button and the bar is hidden through the
    // toggle command, which keeps the marks in step.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_pTree = new CEditTree(this);
    m_pTree->m_CommandOfItem = [this](QTreeWidgetItem* item) { return CommandOfItem(item); };
    setWidget(m_pTree);
    resize(210, 220);
    // 0 means that the user has chosen no width and the labels decide; a negative stored value is
    // treated the same way.
    m_nUserWidth = std::max(0, CSettings::ReadIniInt(kWidthSection, kWidthKey));
    // The window's size and the drags of the bar's edge, which the window
    // itself receives.
    if (parent != nullptr)
        parent->installEventFilter(this);
}

CEditBar::~CEditBar() = default;

// With labels 150 wide, a frame of 1, a scroll bar of 17 and 4 for the dock's own frame, the
// result is 150 + 2 + 17 + 4 = 173. The scroll bar counts even while hidden, so its appearance
// does not cover the labels.
int CEditBar::WidthForLabels() const
{
    const QScrollBar* vertical = m_pTree->verticalScrollBar();
    const int scrollBar = vertical != nullptr ? vertical->sizeHint().width() : 0;
    // The tree's frame both sides and the room its vertical scroll bar may
    // take; the dock's own frame around it.
    const int treeOuter = m_pTree->frameWidth() * 2 + scrollBar;
    // Before the first layout the tree can be wider than the dock; a negative difference counts as
    // 0.
    const int dockOuter = std::max(0, width() - m_pTree->width());
    return m_pTree->LabelsWidth() + treeOuter + dockOuter;
}

namespace {

// The main window the bar stands docked in at its left or right; null
// when it floats or stands at the top or bottom.
QMainWindow* DockedAtASide(const CEditBar& bar)
{
    auto* window = qobject_cast<QMainWindow*>(bar.parentWidget());
    if (window == nullptr || bar.isFloating())
        return nullptr;
    // dockWidgetArea takes a non-const pointer although it only looks the dock up, hence the cast.
    const Qt::DockWidgetArea area = window->dockWidgetArea(const_cast<CEditBar*>(&bar));
    return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ? window : nullptr;
}

} // namespace

// In a window 1200 wide, a dragged width of 900 is cut to 800 (two thirds), and labels that need
// 500 get 400 (one third). The bar's minimum width is applied last and wins over both limits.
int CEditBar::WantedWidth() const
{
    const QWidget* window = parentWidget();
    // Without a parent the bar counts as a third of the room, so the limit for labels works out as
    // its present width.
    const int room = window != nullptr ? window->width() : width() * 3;
    const int least = std::max(1, minimumSizeHint().width());
    if (m_nUserWidth > 0)
        return std::max(least, std::min(m_nUserWidth, room * 2 / 3));
    return std::max(least, std::min(WidthForLabels(), room / 3));
}

// Does nothing while an edge drag is under way, since resizing the dock then would work against
// the user's hand. Floating bars and bars at the top or bottom are left alone too.
void CEditBar::FitToLabels()
{
    QMainWindow* window = DockedAtASide(*this);
    if (window == nullptr || m_nWidthAtPress >= 0)
        return;
    const int wanted = WantedWidth();
    if (width() != wanted)
        window->resizeDocks({this}, {wanted}, Qt::Horizontal);
}

// Only observes: the events go on to the base class, as the main window needs the same press and
// release to move the edge. A press at width 210 and a release at 260 stores 260; a release at 210
// stores nothing, so the labels keep deciding.
bool CEditBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Resize:
            FitToLabels();
            break;
        case QEvent::MouseButtonPress:
            // A press on the window's own area, not on any of its children:
            // on the edge between the bar and the pages.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && DockedAtASide(*this) != nullptr)
                m_nWidthAtPress = width();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_nWidthAtPress >= 0) {
                // The edge was dragged: the width the user gave is kept.
                const bool moved = width() != m_nWidthAtPress;
                // Cleared even if the width did not change; a value left at 0 or more would keep
                // FitToLabels switched off.
                m_nWidthAtPress = -1;
                if (moved) {
                    m_nUserWidth = width();
                    CSettings::WriteIniInt(kWidthSection, kWidthKey, m_nUserWidth);
                }
            }
            break;
        default:
            break;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

// Null for a slot outside the array as well as for a row that is not in the tree, so callers need
// just one check.
QTreeWidgetItem* CEditBar::NavItem(int slot) const
{
    return slot >= 0 && slot < kNavSlotCount ? m_NavItems[static_cast<std::size_t>(slot)] : nullptr;
}

// Row numbers have a meaning only in the radio trees; the device tree fills no slots and its nodes
// are found by their data.
QTreeWidgetItem* CEditBar::ItemOfRow(int row) const
{
    if (m_BuiltKind != NavTreeKind::Portable && m_BuiltKind != NavTreeKind::Mobile &&
        m_BuiltKind != NavTreeKind::Trunking)
        return nullptr;
    return NavItem(SlotOf(m_BuiltKind, row));
}

// If the model has changed but the tree is not rebuilt yet, the items belong to another tree and
// the answer is 0, so a click opens nothing. A change between portable and mobile passes, as they
// share their rows.
int CEditBar::CommandOfItem(const QTreeWidgetItem* item) const
{
    if (item == nullptr || !SameTree(NavTreeKindFor(CurrentNavContext()), m_BuiltKind))
        return 0;
    for (const ITEM_COMMAND_DATA& bound : m_ItemCommands)
        if (bound.item == item)
            return bound.commandId;
    return 0;
}

QTreeWidgetItem* CEditBar::FindItemByData(int data) const
{
    return FindItemFrom(m_pTree->topLevelItem(0), data);
}

// Searches an item, then its subtree, then its next siblings: recursion goes down, the loop goes
// sideways. The first match wins if data repeats; in a radio tree, where the items are built with
// 0, a search for 0 gives the root.
QTreeWidgetItem* CEditBar::FindItemFrom(QTreeWidgetItem* item, int data) const
{
    for (; item != nullptr;) {
        if (CEditTree::ItemData(item) == data)
            return item;
        if (item->childCount() > 0) {
            if (QTreeWidgetItem* found = FindItemFrom(item->child(0), data))
                return found;
        }
        QTreeWidgetItem* parent = item->parent();
        const int index = parent != nullptr ? parent->indexOfChild(item) : m_pTree->indexOfTopLevelItem(item);
        const int count = parent != nullptr ? parent->childCount() : m_pTree->topLevelItemCount();
        // The last sibling ends this level; the caller one level up then goes on with its own next
        // sibling.
        if (index < 0 || index + 1 >= count)
            return nullptr;
        item = parent != nullptr ? parent->child(index + 1) : m_pTree->topLevelItem(index + 1);
    }
    return nullptr;
}

// Deleting a child also deletes the items under it, so slots and commands that point at the child
// or its direct children are dropped first. Answers 0 only for a null item; an item without
// children still gives 1.
int CEditBar::DeleteChildItems(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return 0;
    const QList<QTreeWidgetItem*> children = item->takeChildren();
    for (QTreeWidgetItem* child : children) {
        for (auto& slot : m_NavItems) {
            if (slot != nullptr && (slot == child || child->indexOfChild(slot) >= 0))
                slot = nullptr;
        }
        std::erase_if(m_ItemCommands, [child](const ITEM_COMMAND_DATA& bound) {
            return bound.item == child || child->indexOfChild(bound.item) >= 0;
        });
        delete child;
    }
    return 1;
}

void CEditBar::RebuildTree()
{
    RebuildTree(CurrentNavContext());
}

// Clearing the tree deletes its items, so both tables are emptied in the same pass before anything
// can look an item up. Kind None goes to BuildRadioTree too, finds no rows and leaves the tree
// empty. The fit comes last because it measures the new labels.
void CEditBar::RebuildTree(const NAV_CONTEXT_DATA& context)
{
    m_pTree->clear();
    m_pTree->ClearIcons();
    m_NavItems.fill(nullptr);
    m_ItemCommands.clear();
    m_pTree->setFont(g_UiFont);
    m_BuiltKind = NavTreeKindFor(context);
    if (m_BuiltKind == NavTreeKind::Repeater)
        BuildDeviceTree(context);
    else
        BuildRadioTree(context, m_BuiltKind);
    m_pTree->viewport()->update();
    FitToLabels();
}

// Makes the items in one pass over the sorted rows and registers them in the slot and command
// tables as it goes. Icons are collected and added afterwards, so that the root's can come first
// although its file is worked out separately.
void CEditBar::BuildRadioTree(const NAV_CONTEXT_DATA& context, NavTreeKind kind)
{
    const std::vector<NAV_TREE_ROW_DATA> rows = NavTreeRows(kind);
    if (rows.empty())
        return;
    auto itemOf = [this, kind](int row) { return NavItem(SlotOf(kind, row)); };
    // The rows come folder first, each folder's rows in their order.
    std::vector<std::pair<QTreeWidgetItem*, const char16_t*>> icons;
    for (const NAV_TREE_ROW_DATA& row : rows) {
        if (!NavTreeRowShown(row, context))
            continue;
        QTreeWidgetItem* item = nullptr;
        if (row.parent == 0) {
            item = new QTreeWidgetItem(m_pTree);
            item->setText(0, QString::fromStdU16String(NavRootLabel(context)));
        } else {
            QTreeWidgetItem* parent = row.parent == kTrunkFolderParent
                                          ? (itemOf(TrunkTreeFolder::kPdtTrunking) != nullptr
                                                 ? itemOf(TrunkTreeFolder::kPdtTrunking)
                                                 : itemOf(TrunkTreeFolder::kDigitalTrunking))
                                          : itemOf(row.parent);
            // A folder that was not shown has no item, so the rows under it drop out as well:
            // outside region 2 the 5-tone folder is missing and so are its pages, whatever their
            // own rules say.
            if (parent == nullptr)
                continue;
            item = new QTreeWidgetItem(parent);
            item->setText(0, RowText(row, context));
        }
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        // Radio items are told apart by slot and command, not by data; only the repeater's nodes
        // carry ids here.
        CEditTree::SetItemData(item, 0);
        // A page without a row number gets no slot, so ItemOfRow cannot find it, but its command
        // is still registered below.
        if (row.row > 0 && SlotOf(kind, row.row) < kNavSlotCount)
            m_NavItems[static_cast<std::size_t>(SlotOf(kind, row.row))] = item;
        if (row.commandId != 0)
            m_ItemCommands.push_back({item, row.commandId});
        if (row.icon != nullptr)
            icons.emplace_back(item, row.icon);
    }

    // Expansions.
    if (kind == NavTreeKind::Portable) {
        if (context.Caps().pdtTerminal && itemOf(ConvTreeFolder::kGeneralSettings) != nullptr)
            itemOf(ConvTreeFolder::kGeneralSettings)->setExpanded(true);
        if (itemOf(ConvTreeFolder::kChannels) != nullptr)
            itemOf(ConvTreeFolder::kChannels)->setExpanded(true);
    } else if (kind == NavTreeKind::Trunking) {
        for (int row : {TrunkTreeFolder::kConventionalSettings, TrunkTreeFolder::kPdtTrunking,
                        TrunkTreeFolder::kDigitalTrunking}) {
            if (itemOf(row) != nullptr)
                itemOf(row)->setExpanded(true);
        }
    }

    // Icons, the root's first, then in row order.
    const std::u16string rootIcon = NavRootIcon(context);
    // Relies on row 1 being the root in both radio trees; the selection and expansion at the end
    // do too.
    if (itemOf(1) != nullptr && !rootIcon.empty())
        m_pTree->AddIcon(itemOf(1), AppFilePath(rootIcon));
    for (const auto& [item, file] : icons)
        m_pTree->AddIcon(item, AppFilePath(file));

    if (QTreeWidgetItem* root = itemOf(1)) {
        m_pTree->setCurrentItem(root);
        root->setExpanded(true);
    }
}

CEditBar* FindEditBar(const CMainFrame& frame)
{
    return frame.findChild<CEditBar*>(QStringLiteral("EditBar"), Qt::FindDirectChildrenOnly);
}

// The parent is found by its data, so it has to be inserted before its children; without it
// nothing is added and the answer is null. The new node goes last under its parent, which is
// expanded to show it.
QTreeWidgetItem* CEditBar::InsertNode(int parentData, int data, const QString& text, const std::u16string& iconFile)
{
    QTreeWidgetItem* parent = FindItemByData(parentData);
    if (parent == nullptr)
        return nullptr;
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    CEditTree::SetItemData(item, data);
    if (!iconFile.empty())
        m_pTree->AddIcon(item, AppFilePath(iconFile));
    parent->setExpanded(true);
    return item;
}

// The root gets data 1 before the loop starts, because InsertNode looks for that number when it
// hangs the first nodes. Both callbacks are optional; an unset one is skipped.
void CEditBar::BuildDeviceTree(const NAV_CONTEXT_DATA& context)
{
    if (m_CloseRepeaterPages)
        m_CloseRepeaterPages();
    auto* root = new QTreeWidgetItem(m_pTree);
    root->setFlags(root->flags() | Qt::ItemIsEditable);
    CEditTree::SetItemData(root, 1);
    m_pTree->AddIcon(root, AppFilePath(u"pic/grey_folder.ico"));
    // The variant's text key: region 0 gives "qx325", 1 gives "cx625" and any other value "qx355".
    const char* rootKey = context.region == 0 ? "qx325" : context.region == 1 ? "cx625" : "qx355";
    root->setText(0, KeyText(rootKey));

    // Breadth first from the root; the static nodes all hang under it.
    std::deque<int> level{1};
    // The queue starts as {1}: taking 1 inserts nodes 2 to 9 in table order and queues them; none
    // of them has children, so the next eight turns only empty the queue. A deeper node would need
    // just a table row naming its parent.
    while (!level.empty()) {
        const int parentId = level.front();
        level.pop_front();
        for (const DEVICE_NODE_DATA& node : kDeviceNodes) {
            if (node.parent != parentId)
                continue;
            InsertNode(parentId, node.id, KeyText(node.key),
                       node.id == CEditTree::kChannelFolderData ? std::u16string(u"pic/grey_folder.ico")
                                                                 : std::u16string());
            level.push_back(node.id);
        }
    }
    // Comes after the static nodes, so the callback finds the channel folder already in the tree.
    if (m_AddRepeaterChannelNodes)
        m_AddRepeaterChannelNodes(*this);
}
