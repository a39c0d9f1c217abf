#include "shell/PageHost.h"

#include "common/controls/HelpTopic.h"
#include "common/controls/ReadingOrder.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "shell/MainFrame.h"
#include "shell/PageBase.h"
#include "shell/StorePromptWatch.h"
#include "shell/PageCommands.h"
#include "shell/PageFrame.h"
#include "shell/PageRegistry.h"
#include "shell/SaveAssistDlg.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

const char* const kSlotProperty = "pageSlot";

} // namespace

CPageHost::CPageHost(QMdiArea* area, QObject* parent) : QObject(parent), m_pArea(area)
{
    if (m_pArea != nullptr)
        connect(m_pArea, &QMdiArea::subWindowActivated, this, &CPageHost::OnSubWindowActivated);
}

CPageHost::~CPageHost() = default;

bool CPageHost::RunPageCommand(unsigned commandId)
{
    const PAGE_COMMAND_DATA* row = FindPageCommand(commandId);
    if (row == nullptr)
        return false;
    const std::string pageClass(ResolvePageClass(*row));

    if (row->listMode != PageListMode::None) {
        // Store what the open page shows, close it, and open it anew in the
        // command's mode (even when it shows that mode already).
        if (CPageBase* page = FindPage(pageClass)) {
            page->SaveShownList();
            ClosePageFrame(pageClass);
        }
        if (row->listMode == PageListMode::RxGroupPageMode)
            g_byRxGroupPageMode = row->listModeValue;
        else
            g_PdtListSelector = row->listModeValue;
    }
    OpenPage(pageClass);
    return true;
}

void CPageHost::OpenPage(std::string_view pageClass)
{
    if (m_pArea == nullptr || pageClass.empty())
        return;
    if (QMdiSubWindow* frame = PageFrame(pageClass)) {
        frame->showMaximized();
        m_pArea->setActiveSubWindow(frame);
        return;
    }
    PageFactory factory = CPageRegistry::Instance().FactoryFor(pageClass);
    if (!factory)
        return;
    CPageBase* page = factory();
    if (page == nullptr)
        return;

    const std::string key(pageClass);
    auto* frame = new CPageFrame([this](QMdiSubWindow* f) { OnFrameClosed(f); }, false);
    frame->setProperty(kSlotProperty, QString::fromStdString(key));
    frame->SetPage(page);
    frame->hide();
    m_pArea->addSubWindow(frame);
    frame->hide();
    m_Slots[key] = frame;
    // A page destroyed any other way frees its slot as well.
    connect(frame, &QObject::destroyed, this, [this, key, frame] {
        auto it = m_Slots.find(key);
        if (it != m_Slots.end() && (it->second.isNull() || it->second.data() == frame))
            m_Slots.erase(it);
    });

    page->InitialUpdate();
    frame->TakePageExtent();
    // Every page names a help topic: its own, else the one of its class.
    page->UseHelpTopicFallback(HelpTopicOfClass(key));
    // A page that sets no title shows the one of its catalogue row.
    const PAGE_DESCRIPTOR* row = CPageRegistry::Instance().Descriptor(key);
    if (page->windowTitle().isEmpty() && row != nullptr && row->titleTextId != 0)
        page->SetPageCaption(CLangText::GetLangString(row->titleTextId));
    if (!page->windowTitle().isEmpty())
        frame->setWindowTitle(page->windowTitle());
    frame->showMaximized();
    m_pArea->setActiveSubWindow(frame);
    emit pageOpened(QString::fromStdString(key));
}

void CPageHost::ClosePageFrame(const std::string& pageClass)
{
    QMdiSubWindow* frame = PageFrame(pageClass);
    if (frame == nullptr)
        return;
    frame->close();
    // A page that refused to close still goes: the caller needs its slot free.
    if (PageFrame(pageClass) == frame) {
        if (auto* page = qobject_cast<CPageBase*>(PageOfWindow(frame)))
            page->PageClosing();
        OnFrameClosed(frame);
    }
}

void CPageHost::OnFrameClosed(QMdiSubWindow* frame)
{
    const std::string key = frame->property(kSlotProperty).toString().toStdString();
    auto it = m_Slots.find(key);
    if (it != m_Slots.end() && it->second.data() == frame)
        m_Slots.erase(it);
    if (m_pLastActive == frame)
        m_pLastActive = nullptr;
    if (m_pArea != nullptr)
        m_pArea->removeSubWindow(frame);
    frame->hide();
    frame->deleteLater();
    emit pageClosed(QString::fromStdString(key));
}

void CPageHost::CloseAllPages()
{
    g_MainFrameClosing = false;
    // Active page first, then whichever becomes active next; pages that are
    // open but not active (none is active without a shown main window) follow.
    while (!m_Slots.empty()) {
        QMdiSubWindow* frame = m_pArea != nullptr ? m_pArea->activeSubWindow() : nullptr;
        std::string key;
        if (frame != nullptr)
            key = frame->property(kSlotProperty).toString().toStdString();
        if (key.empty() || !m_Slots.count(key))
            key = m_Slots.begin()->first;
        ClosePageFrame(key);
    }
    if (m_RepeaterClose)
        m_RepeaterClose();
    g_MainFrameClosing = false;
}

void CPageHost::RefreshOpenPageSnapshots()
{
    for (const auto& [key, frame] : m_Slots) {
        if (frame.isNull())
            continue;
        if (auto* page = qobject_cast<CPageBase*>(PageOfWindow(frame)); page != nullptr && page->KeepsSnapshot())
            page->TakeSnapshot();
    }
}

bool CPageHost::StoreOpenPages(STORE_REFUSAL_DATA* refused)
{
    if (g_strRadioModel == u"ECX6585") {
        if (m_RepeaterCommit)
            m_RepeaterCommit();
        return true;
    }
    // The save-assist dialog takes the focus for a moment and gives it back,
    // so the active page's box commits as it does when a window comes up
    // over it; each page then commits whatever is still pending itself.
    // The page the user works on is the one that may hold an edit not stored
    // (a page stores when it loses activation): it stores first, so what the
    // other pages' stores announce cannot reload it over that edit.
    QPointer<QMdiSubWindow> active = m_pArea != nullptr ? m_pArea->activeSubWindow() : nullptr;
    if (active.isNull())
        active = m_pLastActive;
    // What the stores say is watched for the whole of it: a refusal the
    // active page's box says as the focus leaves it for the save-assist
    // dialog refuses the command too, and one refusal reached by several
    // routes is said once.
    CStorePromptWatch watch;
    CSaveAssistDlg dlg(m_pArea != nullptr ? m_pArea->window() : nullptr);
    dlg.exec();
    const bool spokeAtAssist = watch.Spoke();
    const QPointer<QWidget> focusAtAssist = watch.FocusAtFirstMessage();
    std::vector<QPointer<QMdiSubWindow>> frames;
    for (const auto& [key, frame] : m_Slots) {
        if (frame.isNull())
            continue;
        if (frame == active)
            frames.insert(frames.begin(), frame);
        else
            frames.push_back(frame);
    }
    // Every page stores, also after one refused: what the others show is
    // taken all the same, and only the first refusal is told.
    bool allTaken = true;
    for (const QPointer<QMdiSubWindow>& frame : frames) {
        if (frame.isNull())
            continue;  // closed by an earlier page's store
        auto* page = qobject_cast<CPageBase*>(PageOfWindow(frame));
        if (page == nullptr)
            continue;
        const bool refusedAtAssist = spokeAtAssist && frame == active;
        if (!page->StoreForCommand() || refusedAtAssist) {
            if (allTaken && refused != nullptr) {
                refused->frame = frame;
                refused->control = page->RefusedControl();
                if (refusedAtAssist && (refused->control.isNull() || refused->control == page) && !focusAtAssist.isNull()
                    && page->isAncestorOf(focusAtAssist))
                    refused->control = focusAtAssist;
                refused->caption = frame->windowTitle().isEmpty() ? page->windowTitle() : frame->windowTitle();
            }
            allTaken = false;
        }
        if (!page->KeepsSnapshot() || !page->BlockChangedSinceSnapshot())
            continue;
        g_bConfigModified = true;
        page->TakeSnapshot();
    }
    return allTaken;
}

void CPageHost::ShowRefusedControl(const STORE_REFUSAL_DATA& refused)
{
    if (refused.frame.isNull())
        return;
    if (m_pArea != nullptr && m_pArea->activeSubWindow() != refused.frame)
        m_pArea->setActiveSubWindow(refused.frame);
    QWidget* control = refused.control.data();
    if (control != nullptr && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

QMdiSubWindow* CPageHost::PageFrame(std::string_view pageClass) const
{
    auto it = m_Slots.find(pageClass);
    return it != m_Slots.end() ? it->second.data() : nullptr;
}

CPageBase* CPageHost::FindPage(std::string_view pageClass) const
{
    QMdiSubWindow* frame = PageFrame(pageClass);
    return frame != nullptr ? qobject_cast<CPageBase*>(PageOfWindow(frame)) : nullptr;
}

std::vector<std::string> CPageHost::OpenPageClasses() const
{
    std::vector<std::string> names;
    for (const auto& [key, frame] : m_Slots)
        if (!frame.isNull())
            names.push_back(key);
    return names;
}

CPageBase* CPageHost::ActivePage() const
{
    if (m_pArea == nullptr)
        return nullptr;
    QMdiSubWindow* frame = m_pArea->activeSubWindow();
    return frame != nullptr ? qobject_cast<CPageBase*>(PageOfWindow(frame)) : nullptr;
}

bool CPageHost::FocusActivePage()
{
    QMdiSubWindow* frame = m_pArea != nullptr ? m_pArea->activeSubWindow() : nullptr;
    QWidget* page = PageOfWindow(frame);
    if (page == nullptr)
        return false;
    QWidget* target = page->focusWidget();
    if (target == nullptr || !page->isAncestorOf(target) || !target->isVisible() || !target->isEnabled()) {
        const std::vector<QWidget*> stops = ReadingOrder::TabStops(page);
        target = stops.empty() ? frame : stops.front();
    }
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void CPageHost::ActivateWindow(QMdiSubWindow* frame)
{
    if (m_pArea == nullptr || frame == nullptr || !m_pArea->subWindowList().contains(frame))
        return;
    if (frame->isMinimized())
        frame->showNormal();
    m_pArea->setActiveSubWindow(frame);
    FocusActivePage();
}

void CPageHost::OnSubWindowActivated(QMdiSubWindow* frame)
{
    if (m_pLastActive != nullptr && m_pLastActive != frame) {
        if (auto* page = qobject_cast<CPageBase*>(PageOfWindow(m_pLastActive)))
            page->PageDeactivated();
    }
    if (frame != nullptr && m_pLastActive != frame) {
        if (auto* page = qobject_cast<CPageBase*>(PageOfWindow(frame)))
            page->PageActivated();
    }
    m_pLastActive = frame;
}
