#include "common/controls/HelpWindow.h"

#include "common/Base.h"
#include "common/TextIdsCommon.h"
#include "common/controls/LangQString.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

QPointer<CHelpWindow> g_HelpWindow;

// A window the help can stand above: a shown window that is no popup,
// tool tip or the help window itself.
bool CanAsk(const QWidget* w, const QWidget* help)
{
    if (w == nullptr || w == help || !w->isVisible())
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// The window a help request comes from: the modal dialog running, else the
// active window; null when the help window itself is the one in use.
QWidget* AskingWindow(const QWidget* help)
{
    if (QWidget* modal = QApplication::activeModalWidget(); CanAsk(modal, help))
        return modal;
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && CanAsk(active->window(), help))
        return active->window();
    return nullptr;
}

// The window under one that closes: its parent's window, else the program's
// main window.
QWidget* WindowUnder(const QWidget* closing, const QWidget* help)
{
    if (closing != nullptr && closing->parentWidget() != nullptr) {
        QWidget* under = closing->parentWidget()->window();
        if (CanAsk(under, help))
            return under;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != closing && qobject_cast<QMainWindow*>(w) != nullptr && CanAsk(w, help))
            return w;
    return nullptr;
}

} // namespace

CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // An open help window never keeps the program running once the main
    // window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(LangQString(TextId::HelpWindowCaption));
    if (!QApplication::windowIcon().isNull())
        setWindowIcon(QApplication::windowIcon());

    m_pBack = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), LangQString(TextId::HelpBack), this);
    m_pBack->setObjectName(QStringLiteral("helpBack"));
    m_pForward = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), LangQString(TextId::HelpForward), this);
    m_pForward->setObjectName(QStringLiteral("helpForward"));
    m_pContents = new QPushButton(LangQString(TextId::HelpContents), this);
    m_pContents->setObjectName(QStringLiteral("helpContents"));
    m_pBack->setEnabled(false);
    m_pForward->setEnabled(false);

    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setObjectName(QStringLiteral("helpBrowser"));
    // Links are checked before they are followed; nothing opens outside.
    m_pBrowser->setOpenLinks(false);
    m_pBrowser->setOpenExternalLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pBack);
    buttons->addWidget(m_pForward);
    buttons->addWidget(m_pContents);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pBrowser, 1);

    connect(m_pBack, &QPushButton::clicked, m_pBrowser, &QTextBrowser::backward);
    connect(m_pForward, &QPushButton::clicked, m_pBrowser, &QTextBrowser::forward);
    connect(m_pContents, &QPushButton::clicked, this, &CHelpWindow::OnContents);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, m_pBack, &QPushButton::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, m_pForward, &QPushButton::setEnabled);
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, &CHelpWindow::OnLink);
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_pBrowser->documentTitle();
        setWindowTitle(title.isEmpty() ? LangQString(TextId::HelpWindowCaption) : title);
    });

    resize(760, 620);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(std::min(760, area.width()), std::min(620, area.height()));
    }
}

CHelpWindow& CHelpWindow::Instance()
{
    if (g_HelpWindow.isNull()) {
        g_HelpWindow = new CHelpWindow;
        g_HelpWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        // The window goes with the application.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_HelpWindow.data(), &QObject::deleteLater);
    }
    return *g_HelpWindow;
}

CHelpWindow* CHelpWindow::Existing()
{
    return g_HelpWindow.data();
}

bool CHelpWindow::InsideBook(const QString& filePath) const
{
    const QString book = QFileInfo(m_BookFolder).canonicalFilePath();
    const QString real = QFileInfo(filePath).canonicalFilePath();
    return !book.isEmpty() && !real.isEmpty() && real.startsWith(book + u'/') && QFileInfo(real).isFile();
}

bool CHelpWindow::ShowPage(const QUrl& page, const QString& bookFolder)
{
    if (!page.isLocalFile())
        return false;
    const QString previousBook = m_BookFolder;
    m_BookFolder = bookFolder;
    if (!InsideBook(page.toLocalFile())) {
        m_BookFolder = previousBook;
        return false;
    }
    m_pBrowser->setSearchPaths({bookFolder});
    m_pBrowser->setSource(page);
    // Another book (the language or the model changed): a fresh history.
    if (previousBook != bookFolder)
        m_pBrowser->clearHistory();
    QWidget* asker = AskingWindow(this);
    FollowAsker(asker != nullptr ? asker : m_pAsker.data());
    PlaceOnScreen(!isVisible());
    show();
    raise();
    activateWindow();
    // Once shown its frame is known: the whole window stays on the screen.
    QTimer::singleShot(0, this, [this] { PlaceOnScreen(false); });
    return true;
}

void CHelpWindow::FollowAsker(QWidget* asker)
{
    if (asker == this)
        asker = nullptr;
    if (m_pAsker != asker) {
        if (m_pAsker != nullptr)
            m_pAsker->removeEventFilter(this);
        m_pAsker = asker;
        if (asker != nullptr)
            asker->installEventFilter(this);
    }
    // A transient child of the asking window stays above it, and a modal
    // dialog that asked does not block it.
    winId();
    QWindow* own = windowHandle();
    QWindow* above = asker != nullptr ? asker->windowHandle() : nullptr;
    if (own != nullptr && own->transientParent() != above)
        own->setTransientParent(above);
}

void CHelpWindow::PlaceOnScreen(bool opening)
{
    const QWidget* asker = m_pAsker.data();
    QScreen* screen = asker != nullptr ? asker->screen() : this->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const int roomWidth = area.width() - frame.left() - frame.right();
    const int roomHeight = area.height() - frame.top() - frame.bottom();
    if (roomWidth < 1 || roomHeight < 1)
        return;
    if (width() > roomWidth || height() > roomHeight)
        resize(std::min(width(), roomWidth), std::min(height(), roomHeight));
    QRect outer(pos(), QSize(width() + frame.left() + frame.right(), height() + frame.top() + frame.bottom()));
    if (opening && asker != nullptr)
        outer.moveCenter(asker->frameGeometry().center());
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    if (outer.topLeft() != pos())
        move(outer.topLeft());
}

void CHelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CHelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The window the help stood above closes: it stands above the one
    // under it (the main window), still in front.
    if (watched == m_pAsker && event->type() == QEvent::Hide) {
        FollowAsker(WindowUnder(m_pAsker, this));
        if (isVisible())
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void CHelpWindow::OnLink(const QUrl& link)
{
    // A link to a place in the page shown.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        m_pBrowser->scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = m_pBrowser->source().resolved(link);
    if (!target.isLocalFile() || !InsideBook(target.toLocalFile()))
        return;
    m_pBrowser->setSource(target);
}

void CHelpWindow::OnContents()
{
    const QString index = m_BookFolder + QStringLiteral("/index.htm");
    if (InsideBook(index))
        m_pBrowser->setSource(QUrl::fromLocalFile(index));
}
