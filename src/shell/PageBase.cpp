#include "shell/PageBase.h"

#include "common/Globals.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/MessageBox.h"
#include "common/controls/ReadingOrder.h"
#include "common/controls/UiHelpers.h"
#include "common/controls/WheelFocus.h"
#include "model/MachineData.h"
#include "model/ModelChangesHold.h"
#include "shell/MainFrame.h"
#include "shell/PendingEditor.h"
#include "shell/StorePromptWatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>

#include <map>
#include <utility>

namespace {

// Each open page's hash of the configuration when it last stored (or was
// built): its store announces when the configuration differs from it.
std::map<const CPageBase*, std::uint64_t>& StoreBaselines()
{
    static std::map<const CPageBase*, std::uint64_t> baselines;
    return baselines;
}

// The tables of the configuration as the open pages were last told of them:
// their hashes when a page's store last announced (or, when no page was
// open, when one was built). A store announces every table that differs, so
// a change a page made (a name typed into its record, a member added) reaches
// every other open page that shows that table, whichever route made it.
struct SHOWN_TABLES_DATA
{
    const CMachineData* md = nullptr;
    TableHashes hashes{};
};

SHOWN_TABLES_DATA& ShownTables()
{
    static SHOWN_TABLES_DATA shown;
    return shown;
}

} // namespace

CPageBase::CPageBase(QWidget* parent) : QWidget(parent)
{
    // The wheel steps a box only while the user chose it; elsewhere it
    // scrolls, and a click on the page's labels or background leaves the box.
    InstallWheelFocusRule();
    TakeFocusOffBoxesOnBareClicks(this);
}

CPageBase::~CPageBase()
{
    StoreBaselines().erase(this);
    if (m_pTabGrid != nullptr)
        qApp->removeEventFilter(this);
}

std::u16string CPageBase::PageCaption() const
{
    return windowTitle().toStdU16String();
}

void CPageBase::SetPageCaption(std::u16string_view caption)
{
    const QString text = QString::fromUtf16(caption.data(), static_cast<qsizetype>(caption.size()));
    setWindowTitle(text);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->setWindowTitle(text);
}

void CPageBase::InitialUpdate()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    OnInitialUpdate();
    ApplyInterfaceFont();
    // The label of a disabled control looks disabled.
    LabelsFollowTheirControls(this);
    TakeSnapshot();
    if (g_pMachineData != nullptr) {
        // The first page open on a configuration starts what the pages were
        // told of it.
        if (StoreBaselines().empty() || ShownTables().md != g_pMachineData)
            ShownTables() = {g_pMachineData, HashTables(*g_pMachineData)};
        StoreBaselines()[this] = ConfigurationHash(*g_pMachineData);
    }
}

void CPageBase::TakeSnapshot()
{
    m_Snapshot = CaptureBlock();
}

bool CPageBase::BlockChangedSinceSnapshot() const
{
    return CaptureBlock() != m_Snapshot;
}

std::vector<std::uint8_t> CPageBase::CaptureBlock() const
{
    std::size_t size = 0;
    for (const Block& block : m_Blocks)
        size += block.size;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    for (const Block& block : m_Blocks)
        bytes.insert(bytes.end(), block.data, block.data + block.size);
    return bytes;
}

void CPageBase::AddSnapshotBlock(const void* data, std::size_t size)
{
    if (data == nullptr || size == 0)
        return;
    m_Blocks.push_back({static_cast<const std::uint8_t*>(data), size});
}

void CPageBase::CommitPendingEdit()
{
    // The page's focus widget is its window's focus child, whether or not
    // that window is the active one.
    QWidget* top = window();
    QPointer<QWidget> focus = top != nullptr ? top->focusWidget() : nullptr;
    if (focus == nullptr || !isAncestorOf(focus))
        return;
    if (focus->hasFocus()) {
        focus->clearFocus();
        return;
    }
    // Without the keyboard the box gets no focus-out of its own: it is told
    // it was left, so it checks and hands over what was typed.
    QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(focus, &left);
}

bool CPageBase::StoreShown()
{
    if (m_bClosed || !m_bInitialized) {
        m_pRefusedControl = nullptr;
        return true;
    }
    return StoreEverything();
}

bool CPageBase::StoreForCommand()
{
    const bool before = m_bStoringForCommand;
    m_bStoringForCommand = true;
    const bool taken = StoreShown();
    m_bStoringForCommand = before;
    return taken;
}

void CPageBase::RefuseStore(QWidget* control)
{
    m_bStoreRefused = true;
    if (m_pNamedRefusal.isNull())
        m_pNamedRefusal = control;
}

bool CPageBase::StoreEverything()
{
    // What the store announces reaches the other pages once it is done, and
    // only when the configuration changed, in the store or since the page
    // last stored (a record its cells wrote meanwhile): a page with nothing
    // to store reloads no other page, which may hold an edit of its own.
    // Besides what the page's own code announces, every table that differs
    // from what the pages were last told of is announced (a rename typed into
    // a record, a list's members, any record another page shows).
    CModelChangeHold notices;
    const CMachineData* md = g_pMachineData;
    const std::uint64_t before = md != nullptr ? ConfigurationHash(*md) : 0;
    // What refuses in the store is found out on the way: an editor that
    // stays open, a control the page names, a message to the user.
    QWidget* top = window();
    const QPointer<QWidget> focusBefore = top != nullptr && isAncestorOf(top->focusWidget()) ? top->focusWidget()
                                                                                             : nullptr;
    m_bStoreRefused = false;
    m_pNamedRefusal = nullptr;
    bool editorsTaken = true;
    bool spoke = false;
    QPointer<QWidget> focusAtMessage;
    {
        CStorePromptWatch watch;
        CommitPendingEdit();
        for (CPendingEditor* editor : findChildren<CPendingEditor*>())
            editorsTaken = editor->CommitOpen() && editorsTaken;
        StoreControls();
        spoke = watch.Spoke();
        focusAtMessage = watch.FocusAtFirstMessage();
    }
    const bool taken = editorsTaken && !m_bStoreRefused && !spoke;
    if (taken) {
        m_pRefusedControl = nullptr;
    } else {
        const auto inPage = [this](QWidget* w) { return w != nullptr && (w == this || isAncestorOf(w)); };
        QWidget* control = m_pNamedRefusal.data();
        if (!inPage(control))
            control = inPage(focusAtMessage) ? focusAtMessage.data() : nullptr;
        if (control == nullptr && inPage(top != nullptr ? top->focusWidget() : nullptr))
            control = top->focusWidget();
        if (control == nullptr && inPage(focusBefore))
            control = focusBefore.data();
        m_pRefusedControl = control != nullptr ? control : this;
    }
    m_pNamedRefusal = nullptr;
    if (md == nullptr || md != g_pMachineData) {
        notices.Deliver();
        return taken;
    }
    const std::uint64_t after = ConfigurationHash(*md);
    const auto baseline = StoreBaselines().find(this);
    const bool changed = after != before || baseline == StoreBaselines().end() || baseline->second != after;
    StoreBaselines()[this] = after;
    if (!changed) {
        notices.Drop();
        return taken;
    }
    SHOWN_TABLES_DATA& shown = ShownTables();
    const TableHashes now = HashTables(*md);
    const TableSet differ = shown.md == md ? TablesChanged(shown.hashes, now) : TableSet{};
    shown = {md, now};
    const TableSet announced = notices.Kept();
    notices.Deliver();
    NotifyModelChanges(differ.Without(announced), this);
    return taken;
}

namespace {
// Set on a help button once it is bound, so it opens the help only once.
constexpr char kHelpButtonBound[] = "helpButtonBound";
} // namespace

void CPageBase::CloseParentFrame()
{
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
            frame->close();
            return;
        }
    }
    close();
}

void CPageBase::OnHelpButton()
{
    ShowHelpTopic(HelpTopic());
}

void CPageBase::BindHelpButton(QAbstractButton* button)
{
    if (button != nullptr && !button->property(kHelpButtonBound).toBool()) {
        button->setProperty(kHelpButtonBound, true);
        // The help button is the last stop of the page's Tab round.
        ReadingOrder::PutLast(button);
        connect(button, &QAbstractButton::clicked, this, [this] { OnHelpButton(); });
    }
}

void CPageBase::SetHelpTopic(std::u16string_view topic)
{
    m_HelpTopic = topic;
    setProperty(kHelpTopicProperty, QString::fromStdU16String(m_HelpTopic));
}

std::u16string CPageBase::HelpTopic() const
{
    return m_HelpTopic.empty() ? HelpTopicOfClass(PageClass()) : m_HelpTopic;
}

std::string_view CPageBase::PageClass() const { return metaObject()->className(); }

void CPageBase::UseHelpTopicFallback(std::u16string_view fallback)
{
    if (m_HelpTopic.empty())
        SetHelpTopic(fallback);
    for (QAbstractButton* button : findChildren<QAbstractButton*>(QString::number(kIdHelpButton)))
        BindHelpButton(button);
}

void CPageBase::ApplyInterfaceFont()
{
    SetFontForChildren(this);
}

void CPageBase::SetTabGrid(CMSHFlexGrid* grid)
{
    if (m_pTabGrid == nullptr && grid != nullptr)
        qApp->installEventFilter(this);
    else if (m_pTabGrid != nullptr && grid == nullptr)
        qApp->removeEventFilter(this);
    m_pTabGrid = grid;
}

bool CPageBase::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses in the page are offered to the grid's Tab walk first; it
    // takes Tab in the grid's own cell editors only.
    if (m_pTabGrid != nullptr && event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if ((widget == this || isAncestorOf(widget)) && GridTabToNextCell(watched, event, m_pTabGrid))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool CPageBase::focusNextPrevChild(bool next)
{
    // A page shown inside another page leaves the Tab walk to the outer one.
    for (QWidget* w = parentWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<CPageBase*>(w) != nullptr)
            return QWidget::focusNextPrevChild(next);
    return ReadingOrder::FocusNextStop(this, next) || QWidget::focusNextPrevChild(next);
}

void CPageBase::PageDeactivated()
{
    if (!g_MainFrameClosing)
        StoreShown();
}

void CPageBase::PageActivated()
{
    if (!m_bClosed && m_bInitialized && !g_MainFrameClosing)
        OnPageActivated();
}

void CPageBase::PageClosing()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    if (!m_bInitialized)
        return;
    if (!g_MainFrameClosing)
        StoreEverything();
    // A closed page stores no more: it no longer counts as open for what the
    // pages were told of the configuration, even while its deletion waits.
    StoreBaselines().erase(this);
    if (BlockChangedSinceSnapshot())
        g_bConfigModified = true;
}

void CPageBase::closeEvent(QCloseEvent* event)
{
    PageClosing();
    event->accept();
}
