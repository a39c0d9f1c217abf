#pragma once
// CPageBase: what every editor page shares. A page is a widget shown in its
// own maximized MDI sub-window (see CPageHost). The base keeps the page's
// caption, a snapshot of the page's block of the configuration taken when
// the page opens (and again after a save), and on close compares the block
// with it to set g_bConfigModified. It stores what the page shows into the
// configuration (StoreShown) when the page is deactivated or closed, except
// while the main frame is closing, and whenever the shell asks before a
// command reads the configuration. It also gives the page the interface
// font, the help button, the Tab walk of a grid and, elsewhere, a Tab order
// that follows the page's reading order.
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CMSHFlexGrid;

class CPageBase : public QWidget
{
    Q_OBJECT
public:
    explicit CPageBase(QWidget* parent = nullptr);
    ~CPageBase() override;

    // The page's caption (the title of its window).
    std::u16string PageCaption() const;
    void SetPageCaption(std::u16string_view caption);

    // Runs once after the page's window exists (its slot is already set):
    // OnInitialUpdate builds and fills the page, then every child gets the
    // interface font and the snapshot is taken.
    void InitialUpdate();
    bool IsInitialized() const { return m_bInitialized; }

    // Copies the page's block of the configuration into the snapshot again.
    virtual void TakeSnapshot();
    // True when the page's block differs from the snapshot.
    bool BlockChangedSinceSnapshot() const;
    // False for a page that edits nothing: the page host neither takes its
    // snapshot again nor asks it for changes.
    virtual bool KeepsSnapshot() const { return true; }

    // Stores everything the page shows into the configuration, whatever has
    // the keyboard focus: the box being typed in and any open cell editor are
    // committed as leaving them would (CommitPendingEdit, then every open
    // CPendingEditor of the page), then the controls are stored
    // (StoreControls). Run when the page is deactivated or closes (unless the
    // main frame is closing) and by the page host for every open page before
    // a command reads the configuration. Nothing happens before the page is
    // built or after it closed.
    //
    // Answers true when everything the page shows was taken. False when the
    // store refused something: an open cell editor refused its text (it
    // stays open), the page named a control it refused (RefuseStore), or the
    // page spoke to the user while it stored (a refusal's message, a typed
    // value put back). RefusedControl() then names the control to mend.
    bool StoreShown();
    // StoreShown for a command that reads the configuration (save, template
    // copy, write to a radio, ...): the command goes on only when it
    // answers true. While it runs, StoringForCommand() is true.
    bool StoreForCommand();
    // The control the last refused store leaves the user at (the control
    // the page named, else the one that had the focus when the page spoke,
    // else the one that had it before); null after a store that took all.
    QWidget* RefusedControl() const { return m_pRefusedControl.data(); }

    // Writes what the controls show into the configuration. Reached through
    // StoreShown only.
    virtual void StoreControls() {}
    // The page's pending edit is committed as leaving it would: the page's
    // focus widget (also while the page's window is not the active one) is
    // told it lost the focus, so it checks and hands over its value. Pages
    // with an open cell editor commit it here first.
    virtual void CommitPendingEdit();
    // A list page stores the list it shows before it is re-created in another
    // list mode.
    virtual void SaveShownList() {}

    // Closes the sub-window that holds this page (the page's OK and Cancel
    // buttons); a page without one closes itself.
    void CloseParentFrame();

    // The control id of a page's help button.
    static constexpr int kIdHelpButton = 1043;

    // The help topic of the page's help button; OnHelpButton opens it.
    // A page's topic is its catalogue row's (the help lookup of its class);
    // only a page that shows another topic in one of its modes sets it.
    // Also named as the page's kHelpTopicProperty, for F1.
    void SetHelpTopic(std::u16string_view topic);
    // A page that names no topic takes fallback; a help button (id 1043) not
    // bound yet is bound to the topic.
    void UseHelpTopicFallback(std::u16string_view fallback);
    // The topic set, else the one of the page's class; empty for a class
    // that has none (not registered).
    std::u16string HelpTopic() const;
    // The class whose help topic the page has: its own (a page declared as
    // data is named by its catalogue row).
    virtual std::string_view PageClass() const;
    void OnHelpButton();
    // Connects a button to OnHelpButton.
    void BindHelpButton(class QAbstractButton* button);

    // Gives every child the interface font (SetFontForChildren).
    void ApplyInterfaceFont();

    // A grid whose cell editors walk on to the next editable cell by Tab
    // (GridTabToNextCell); Tab anywhere else follows the reading order.
    // Null switches it off.
    void SetTabGrid(CMSHFlexGrid* grid);
    CMSHFlexGrid* TabGrid() const { return m_pTabGrid; }

    // Called by the page host: the page lost activation / its window closes.
    // PageClosing runs once: StoreShown (unless the main frame is closing)
    // and compare the block with the snapshot.
    void PageDeactivated();
    // The page became the active one again (not while the main frame closes);
    // runs OnPageActivated.
    void PageActivated();
    void PageClosing();
    bool HasClosed() const { return m_bClosed; }

protected:
    // A store that cannot take what control shows names it here: the store
    // then answers false and the command that asked for it stops there.
    void RefuseStore(QWidget* control);
    // True while the page stores for a command (StoreForCommand) rather than
    // because it is left or closed: a page that would put its record's
    // values back into a refused control as it is left keeps what the user
    // typed instead, for the user to mend it.
    bool StoringForCommand() const { return m_bStoringForCommand; }

    // The page builds its controls and fills them from the configuration.
    virtual void OnInitialUpdate() {}
    // The page is active again: a page whose record other pages also edit
    // shows it afresh here.
    virtual void OnPageActivated() {}

    // The page's block of the configuration. By default the concatenation of
    // the byte ranges named with AddSnapshotBlock; a page may give its own.
    virtual std::vector<std::uint8_t> CaptureBlock() const;
    // Names a byte range of the configuration as part of the page's block.
    void AddSnapshotBlock(const void* data, std::size_t size);
    template <typename T>
    void AddSnapshotRecord(const T& record)
    {
        AddSnapshotBlock(&record, sizeof(T));
    }

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab follow the page's reading order (ReadingOrder).
    bool focusNextPrevChild(bool next) override;

private:
    // StoreShown's steps, also run by PageClosing once the page counts as
    // closed (so nothing a store shows can close it twice). False when the
    // store refused something (see StoreShown).
    bool StoreEverything();

    struct Block
    {
        const std::uint8_t* data;
        std::size_t size;
    };
    std::vector<Block> m_Blocks;
    std::vector<std::uint8_t> m_Snapshot;
    std::u16string m_HelpTopic;
    CMSHFlexGrid* m_pTabGrid = nullptr;
    bool m_bInitialized = false;
    bool m_bClosed = false;
    bool m_bStoringForCommand = false;
    // Named by RefuseStore during the store running now.
    QPointer<QWidget> m_pNamedRefusal;
    bool m_bStoreRefused = false;
    QPointer<QWidget> m_pRefusedControl;
};
