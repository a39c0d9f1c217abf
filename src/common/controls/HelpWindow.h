#pragma once
// CHelpWindow: the program's own help viewer, so no web browser is needed.
// One window shows the pages of the help books (HTML in the program folder's
// "help" folder): links inside the book are followed, with Back, Forward and
// Contents (the book's "index.htm"); a link that leaves the book (another
// folder, a web address) is not followed.
//
// The window stands above the window that asked for it (its transient
// child: a modal dialog's help can be read and used while the dialog runs),
// and when that window closes, above the one under it (the main window). It
// opens over the asking window and lies within that window's screen, frame
// included. Escape closes it.
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QKeyEvent;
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
    // fragment) and brings the window up above the window that asked (the
    // modal dialog running, else the active window). False when the page is
    // not a file inside bookFolder.
    bool ShowPage(const QUrl& page, const QString& bookFolder);

    // The window the help window stands above; null for none.
    QWidget* Asker() const { return m_pAsker.data(); }

    QTextBrowser* Browser() const { return m_pBrowser; }
    QPushButton* BackButton() const { return m_pBack; }
    QPushButton* ForwardButton() const { return m_pForward; }
    QPushButton* ContentsButton() const { return m_pContents; }
    QString BookFolder() const { return m_BookFolder; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Stands above asker (null: none).
    void FollowAsker(QWidget* asker);
    // Moves the window (its frame included) into the available area of the
    // asking window's screen; centred over the asker when it opens.
    void PlaceOnScreen(bool opening);
    void OnLink(const QUrl& link);
    void OnContents();
    bool InsideBook(const QString& filePath) const;

    QTextBrowser* m_pBrowser = nullptr;
    QPushButton* m_pBack = nullptr;
    QPushButton* m_pForward = nullptr;
    QPushButton* m_pContents = nullptr;
    QString m_BookFolder;
    QPointer<QWidget> m_pAsker;
};
