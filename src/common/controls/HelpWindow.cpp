#include "common/controls/HelpWindow.h"

#include "common/Base.h"
#include "common/TextIdsCommon.h"
#include "common/controls/LangQString.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QPointer<CHelpWindow> g_HelpWindow;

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
    show();
    raise();
    activateWindow();
    return true;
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
