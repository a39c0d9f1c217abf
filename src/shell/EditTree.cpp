/*
 * Draws the side bar's tree and turns clicks, keys and menu choices on its items into calls of
 * callbacks that other code installs. A left press asks m_CommandOfItem for a page command and
 * passes it to m_CommandSink before Qt moves the selection; the release reports the item's data to
 * m_NodeClickHandler. The keyboard runs both, in that order, through OpenItem. Icons sit in two
 * parallel lists keyed by item pointer, which the delegate searches whenever it paints or
 * measures. The delegate's size hints set the column width through LabelsWidth. The item data
 * number decides which items get a menu and an editable label.
 */
#include "shell/EditTree.h"

#include "common/LangText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <iterator>

namespace {

const QColor kLineColour(150, 150, 150);
const QColor kSelectionColour(0, 0, 255);
constexpr int kBoxMargin = 5;

// The buffer starts zeroed, so fromUtf16 finds a terminator even when no text is written; a
// caption has room for 63 code units.
QString KeyCaption(const char* key)
{
    char16_t buffer[64] = {};
    GetLangTextByKey(key, buffer, std::size(buffer));
    return QString::fromUtf16(buffer);
}

// Draws an item: its icon (read from the file at each draw) and its label,
// the label 16 pixels further left when there is no icon; a selected item on
// a blue ground in white.
class CEditTreeDelegate : public QStyledItemDelegate
{
public:
    // The tree is the parent and so deletes the delegate; m_pTree is a plain back pointer that
    // stays valid for the delegate's whole life.
    explicit CEditTreeDelegate(CEditTree* tree) : QStyledItemDelegate(tree), m_pTree(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QTreeWidgetItem* item = m_pTree->itemFromIndex(index);
        const std::u16string iconPath = m_pTree->IconPathOf(item);
        const bool hasIcon = !iconPath.empty();
        const QRect row = option.rect;

        QRect label = row.adjusted(LabelLeft(hasIcon), 0, 0, 0);
        const QString text = index.data(Qt::DisplayRole).toString();
        // The label is measured and drawn in the same font, the tree's (a
        // style sheet may leave the painter another).
        const QFontMetrics metrics(option.font);
        // The label shrinks to its text so that the selection ground does not run to the row's
        // end: a text 80 pixels wide gets 86, or less where the row ends first.
        label.setWidth(std::min(label.width(), metrics.horizontalAdvance(text) + kLabelPadding));

        painter->save();
        if (hasIcon) {
            // With an icon the label starts at 27, so the icon starts 2 pixels into the row, ends
            // at 22 and leaves a gap of 5 before the label.
            const QRect iconRect(label.left() - 25, row.top() + 1, CEditTree::kIconSize, CEditTree::kIconSize);
            QImageReader reader(QString::fromStdU16String(iconPath));
            reader.setScaledSize(iconRect.size());
            const QImage image = reader.read();
            // An image that cannot be read leaves its place blank; the label keeps the icon's
            // offset, because hasIcon depends on the path alone.
            if (!image.isNull())
                painter->drawImage(iconRect, image);
        }
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        if (selected)
            painter->fillRect(label, kSelectionColour);
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->setFont(option.font);
        painter->drawText(label.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
        painter->restore();
    }

    // As wide as the icon and the whole label (the column, and with it the
    // horizontal scroll bar, follows the widest), as high as the icon or the
    // font needs.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QFontMetrics metrics(option.font);
        const bool hasIcon = !m_pTree->IconPathOf(m_pTree->itemFromIndex(index)).empty();
        const QString text = index.data(Qt::DisplayRole).toString();
        // The left edge must match the one in paint, or labels are cut: with an icon and a text of
        // 50 pixels the width is 27 + 50 + 6 + 2 = 85. A font 20 pixels high gives a row of 26
        // instead of 24.
        return {LabelLeft(hasIcon) + metrics.horizontalAdvance(text) + kLabelPadding + 2,
                std::max(CEditTree::kItemHeight, metrics.height() + 6)};
    }

    // The label is edited whole and handed over as typed: the handler's
    // check refuses a text too long, with its reason, where a limit here
    // would cut it without a word.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return new QLineEdit(parent);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(index.data(Qt::DisplayRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        QTreeWidgetItem* item = m_pTree->itemFromIndex(index);
        if (edit == nullptr || item == nullptr)
            return;
        const QString text = edit->text();
        // The handler runs before the text is set, and the item is used again after it answers
        // true, so a handler that accepts must leave the item alive.
        if (m_pTree->m_LabelEditHandler && m_pTree->m_LabelEditHandler(item, text))
            item->setText(0, text);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The editor starts 2 pixels left of a label without icon (11) and runs to the row's right
        // edge, so it has more room than the old text took.
        editor->setGeometry(option.rect.adjusted(9, 0, 0, 0));
    }

private:
    // The label's left edge in its row, and the room around its text.
    static int LabelLeft(bool hasIcon) { return hasIcon ? 27 : 11; }
    // Three pixels on each side: paint draws the text 3 to the right of the label's edge, and the
    // other 3 remain after it.
    static constexpr int kLabelPadding = 6;

    CEditTree* m_pTree;
};

} // namespace

CEditTree::CEditTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QString::number(kControlId));
    setColumnCount(1);
    header()->hide();
    // The column is as wide as the widest label shown: a label never ends
    // cut at the bar's edge; a narrow bar scrolls sideways instead.
    header()->setStretchLastSection(false);
    // This mode asks sizeHintForColumn for the width, which is overridden below to measure the
    // whole tree.
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setIndentation(20);
    // Qt then takes one row's height for all of them. That holds because the delegate's height
    // depends on the font, not on the item's text or icon.
    setUniformRowHeights(true);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Labels are edited only on the repeater's channel nodes (see edit()), by
    // their Rename command or F2; a click never starts an edit.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setFocusPolicy(Qt::StrongFocus);
    setItemDelegate(new CEditTreeDelegate(this));
    setContextMenuPolicy(Qt::DefaultContextMenu);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    // The menu runs through a replaceable function, so a caller can choose an action without a
    // modal menu on screen.
    m_MenuRunner = [](QMenu& menu, const QPoint& at) { return menu.exec(at); };
    // Qt emits itemClicked on the release, so the node handler runs after mousePressEvent has
    // already sent any page command.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { OnItemClicked(item); });
}

CEditTree::~CEditTree() = default;

// Measures each item with its own delegate and adds the indentation. The result is 0 for an empty
// tree.
int CEditTree::LabelsWidth() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int decorated = rootIsDecorated() ? 1 : 0;
    int widest = 0;
    // The iterator also visits items inside folded folders, so unfolding one does not change the
    // width. It takes a non-const tree, hence the cast; nothing is modified.
    for (QTreeWidgetItemIterator it(const_cast<CEditTree*>(this)); *it != nullptr; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent())
            ++depth;
        const QModelIndex index = indexFromItem(*it);
        const int label = itemDelegateForIndex(index)->sizeHint(option, index).width();
        // A decorated root takes one indentation step of its own: an item two levels down with a
        // label hint of 85 needs (2 + 1) * 20 + 85 = 145.
        widest = std::max(widest, (depth + decorated) * indentation() + label);
    }
    return widest;
}

int CEditTree::sizeHintForColumn(int column) const
{
    return column == 0 ? LabelsWidth() : QTreeWidget::sizeHintForColumn(column);
}

int CEditTree::ItemData(const QTreeWidgetItem* item)
{
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : 0;
}

void CEditTree::SetItemData(QTreeWidgetItem* item, int data)
{
    if (item != nullptr)
        item->setData(0, Qt::UserRole, data);
}

// When the item is not found, m_nIconIndex keeps its earlier value, so it may be read only after a
// true result.
bool CEditTree::FindIconItem(const QTreeWidgetItem* item)
{
    const auto it = std::find(m_IconItems.begin(), m_IconItems.end(), item);
    if (it == m_IconItems.end())
        return false;
    m_nIconIndex = static_cast<int>(it - m_IconItems.begin());
    return true;
}

// Leaves m_nIconIndex alone, since painting calls this at times no caller controls. The index is
// checked against the paths because both lists are public and could differ in length.
std::u16string CEditTree::IconPathOf(const QTreeWidgetItem* item) const
{
    const auto it = std::find(m_IconItems.begin(), m_IconItems.end(), item);
    if (it == m_IconItems.end())
        return {};
    const auto index = static_cast<std::size_t>(it - m_IconItems.begin());
    return index < m_IconPaths.size() ? m_IconPaths[index] : std::u16string();
}

// The lists hold raw item pointers that are compared but not followed. Clear them when the items
// are deleted, or a new item at a reused address would take an old icon.
void CEditTree::ClearIcons()
{
    m_IconPaths.clear();
    m_IconItems.clear();
    m_nIconIndex = 0;
}

// Both lists grow together to keep their indices matched. A second icon for the same item has no
// effect on drawing, because the searches stop at the first match.
void CEditTree::AddIcon(QTreeWidgetItem* item, std::u16string path)
{
    m_IconItems.push_back(item);
    m_IconPaths.push_back(std::move(path));
}

// The column is only as wide as the labels, so a point to its right misses at first too; the
// second try at x = 1 finds the row by its height alone.
QTreeWidgetItem* CEditTree::HitTest(const QPoint& viewportPoint) const
{
    if (QTreeWidgetItem* item = itemAt(viewportPoint))
        return item;
    // Left of the column (the indentation when scrolled) still hits the row.
    return itemAt(QPoint(1, viewportPoint.y()));
}

void CEditTree::SendCommand(int commandId)
{
    if (commandId != 0 && m_CommandSink)
        m_CommandSink(commandId);
}

// HitTest covers the whole row, so a press on the expand box sends the page command as well. The
// item is not used after the command is sent; the base class looks it up again from the event's
// position.
void CEditTree::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = HitTest(event->position().toPoint());
    // A press below the last item reaches nothing at all.
    if (item == nullptr) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && m_CommandOfItem) {
        // The page opens before the item becomes the selected one.
        SendCommand(m_CommandOfItem(item));
        KeepFocusAfterClick();
    }
    QTreeWidget::mousePressEvent(event);
}

void CEditTree::mouseReleaseEvent(QMouseEvent* event)
{
    // The click is reported here (a repeater node opens its page).
    QTreeWidget::mouseReleaseEvent(event);
    // The node handler runs inside the base call above and may have moved the focus, so the
    // press's own call is not enough.
    if (event->button() == Qt::LeftButton)
        KeepFocusAfterClick();
}

// Takes the focus back only from another widget of the same window. With no focus widget there, or
// with the tree hidden or disabled, nothing changes.
void CEditTree::KeepFocusAfterClick()
{
    if (!isVisible() || !isEnabled())
        return;
    const QWidget* focus = window()->focusWidget();
    if (focus != this && focus != nullptr && focus->window() == window())
        setFocus(Qt::MouseFocusReason);
}

bool CEditTree::OpensPage(QTreeWidgetItem* item) const
{
    if (item == nullptr)
        return false;
    return (m_CommandOfItem && m_CommandOfItem(item) != 0) || (m_NodeClickHandler && ItemData(item) != 0);
}

// The item is read again after its command was sent, so a command reached this way must not delete
// it. A radio item reports data 0 to the node handler.
void CEditTree::OpenItem(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    if (m_CommandOfItem)
        SendCommand(m_CommandOfItem(item));
    OnItemClicked(item);
}

void CEditTree::keyPressEvent(QKeyEvent* event)
{
    // Enter on the numeric keypad carries the keypad modifier; without this mask it would fail the
    // NoModifier test below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // With an input interval of 400 ms, a Space 200 ms after a typed letter goes on to the search,
    // while one after 600 ms opens the entry.
    const bool inSearch = key == Qt::Key_Space && m_LastSearchKey.isValid() &&
                          m_LastSearchKey.elapsed() < QApplication::keyboardInputInterval();
    const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Space && !inSearch);
    if (modifiers == Qt::NoModifier && opens && state() != EditingState && currentItem() != nullptr) {
        // The entry the selection is on opens as a click on it would; the
        // user asked to go to its page, which takes the focus.
        event->accept();
        QTreeWidgetItem* item = currentItem();
        // Asked before the item is opened, so that the answer does not depend on what its command
        // or handler changes.
        const bool opensPage = OpensPage(item);
        OpenItem(item);
        if (opensPage && m_EnterOpenedPage)
            m_EnterOpenedPage();
        return;
    }
    const QString text = event->text();
    // A printable key restarts the search time and any other key ends it, so a Space right after
    // an arrow opens the entry at once. A Space itself leaves the time as it is.
    if (key != Qt::Key_Space && !text.isEmpty() && text.at(0).isPrint())
        m_LastSearchKey.start();
    else if (key != Qt::Key_Space)
        m_LastSearchKey.invalidate();
    QTreeWidget::keyPressEvent(event);
}

// Data 10 to 73 passes; 9, the channel folder, has a menu but keeps its label. A null item reads
// as 0 and fails as well.
bool CEditTree::CanEditLabel(const QTreeWidgetItem* item)
{
    const int data = ItemData(item);
    return item != nullptr && data > kChannelFolderData && data <= kLastChannelNodeData;
}

// Edits started by F2 and by editItem both pass through here. The base class still requires the
// item's ItemIsEditable flag.
bool CEditTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!CanEditLabel(itemFromIndex(index)))
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

void CEditTree::OnItemClicked(QTreeWidgetItem* item)
{
    if (item != nullptr && m_NodeClickHandler)
        m_NodeClickHandler(ItemData(item));
}

// The caller owns the menu, and the menu owns its submenu and actions. The ids travel as object
// names, which contextMenuEvent turns back into numbers.
std::unique_ptr<QMenu> CEditTree::CreateNodeMenu(const QTreeWidgetItem* item) const
{
    const int data = ItemData(item);
    if (item == nullptr || data < kChannelFolderData || data > kLastChannelNodeData)
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    auto addAction = [](QMenu& into, int id, const char* key) {
        QAction* action = into.addAction(KeyCaption(key));
        action->setObjectName(QString::number(id));
    };
    if (data == kChannelFolderData) {
        QMenu* add = menu->addMenu(KeyCaption("addchn"));
        add->setObjectName(QStringLiteral("addchn"));
        addAction(*add, kIdAddAnalogChannel, "analogchn");
        addAction(*add, kIdAddDigitalChannel, "digitalchn");
        addAction(*add, kIdAddMixedChannel, "mixedchn");
    } else {
        addAction(*menu, kIdDeleteChannel, "delchn");
        addAction(*menu, kIdRenameChannel, "rename");
        addAction(*menu, kIdActivateChannel, "activechn");
    }
    return menu;
}

void CEditTree::contextMenuEvent(QContextMenuEvent* event)
{
    QTreeWidgetItem* item = HitTest(event->pos());
    if (item == nullptr)
        return;
    // The sink receives only a command id, so the item under the pointer must be current before
    // the command is sent for a receiver to know which one is meant.
    setCurrentItem(item);
    std::unique_ptr<QMenu> menu = CreateNodeMenu(item);
    if (!menu)
        return;
    QAction* chosen = m_MenuRunner ? m_MenuRunner(*menu, event->globalPos()) : nullptr;
    if (chosen != nullptr)
        SendCommand(chosen->objectName().toInt());
}

// Replaces Qt's branch drawing entirely, in the indentation area left of the label. Each level
// takes one step of 20 pixels with its line in the middle, at 10, 30, 50 and so on from the left
// edge.
void CEditTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    QTreeWidgetItem* item = itemFromIndex(index);
    if (item == nullptr)
        return;
    painter->save();
    // The row's selection stays on the label.
    painter->fillRect(rect, palette().base());
    // One pixel on, one off; the flat cap keeps the dashes from growing into the gaps.
    QPen dotted(kLineColour, 1, Qt::CustomDashLine, Qt::FlatCap);
    dotted.setDashPattern({1, 1});
    painter->setPen(dotted);

    const int step = indentation();
    const int midY = rect.top() + rect.height() / 2;
    // Levels of the ancestors: a vertical line where the ancestor has a
    // sibling below it.
    std::vector<const QTreeWidgetItem*> chain;
    for (const QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent())
        chain.push_back(p);
    auto hasNextSibling = [this](const QTreeWidgetItem* it) {
        const QTreeWidgetItem* parent = it->parent();
        const int count = parent != nullptr ? parent->childCount() : topLevelItemCount();
        const int pos = parent != nullptr ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(it))
                                          : indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(it));
        return pos + 1 < count;
    };
    const int depth = static_cast<int>(chain.size());
    for (int level = 0; level < depth; ++level) {
        // The chain runs from the parent up to the root while levels count from the root: at depth
        // 2, level 0 reads chain[1] and level 1 reads chain[0].
        const QTreeWidgetItem* ancestor = chain[static_cast<std::size_t>(depth - 1 - level)];
        if (hasNextSibling(ancestor)) {
            const int x = rect.left() + level * step + step / 2;
            painter->drawLine(x, rect.top(), x, rect.bottom());
        }
    }
    // The item's own level.
    const int boxCentreX = rect.left() + depth * step + step / 2;
    const bool isFirstRoot = item->parent() == nullptr && indexOfTopLevelItem(item) == 0;
    // The first root has nothing above it, so its line starts at the middle; an item without a
    // later sibling ends there, which makes a corner.
    const int top = isFirstRoot ? midY : rect.top();
    const int bottom = hasNextSibling(item) ? rect.bottom() : midY;
    painter->drawLine(boxCentreX, top, boxCentreX, bottom);
    painter->drawLine(boxCentreX, midY, rect.right(), midY);

    if (item->childCount() > 0) {
        // The side is forced odd so that the box has a middle pixel for its signs: a row of 24
        // gives 24 - 10 - 1 = 13, and one of 25 gives 14, raised to 15. Low rows still get 5.
        const int side = std::max(5, rect.height() - 2 * kBoxMargin - 1) | 1;
        QRect box(boxCentreX - side / 2, midY - side / 2, side, side);
        painter->setPen(QPen(kLineColour, 1));
        // The box comes after the connector lines so that its white ground covers them where they
        // cross it.
        painter->fillRect(box, Qt::white);
        painter->drawRect(box);
        painter->setPen(QPen(Qt::black, 1));
        painter->drawLine(box.left() + 3, midY, box.right() - 3, midY);
        // A folded item gets the upright stroke that turns the minus into a plus.
        if (!item->isExpanded())
            painter->drawLine(boxCentreX, box.top() + 3, boxCentreX, box.bottom() - 3);
    }
    painter->restore();
}
