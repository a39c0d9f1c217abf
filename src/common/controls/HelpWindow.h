#pragma once
// CHelpWindow: the program's own help viewer, so no web browser is needed.
// One window shows the pages of the help books (HTML in the program folder's
// "help" folder): links inside the book are followed, with Back, Forward and
// Contents (the book's "index.htm"); a link that leaves the book (another
// folder, a web address) is not followed.
#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

class CHelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // The one help window of the program, made on first use.
    static CHelpWindow& Instance();
    // The window when it has been made; null otherwise.
    static CHelpWindow* Existing();

    // Shows a help page (a local file of a help book, optionally with a
    // fragment) and brings the window up. False when the page is not a file
    // inside bookFolder.
    bool ShowPage(const QUrl& page, const QString& bookFolder);

    QTextBrowser* Browser() const { return m_pBrowser; }
    QPushButton* BackButton() const { return m_pBack; }
    QPushButton* ForwardButton() const { return m_pForward; }
    QPushButton* ContentsButton() const { return m_pContents; }
    QString BookFolder() const { return m_BookFolder; }

private:
    void OnLink(const QUrl& link);
    void OnContents();
    bool InsideBook(const QString& filePath) const;

    QTextBrowser* m_pBrowser = nullptr;
    QPushButton* m_pBack = nullptr;
    QPushButton* m_pForward = nullptr;
    QPushButton* m_pContents = nullptr;
    QString m_BookFolder;
};
