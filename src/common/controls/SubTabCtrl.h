#pragma once
// CSubTabCtrl: the tab strip of the record pages (one tab per record slot,
// eight slots at a time) and of a few dialogs, with one enabled flag per tab.
//
// A disabled tab stands for a record slot that is not in use: its caption is
// drawn grey and the Left and Right arrow keys skip it. It can still be
// chosen with the mouse; the flags govern only the drawing and the arrow
// keys. The selected tab's caption is blue, enabled or not (it is the one
// shown), the others black; the body of
// the control below the tabs and the strip right of the last tab take the
// page background colour.
//
// Changing the selection as the user does (mouse, arrow keys, SelectTab)
// first emits SelChanging; a receiver that stores a negative value in
// *result keeps the current tab. After the change SelChanged is emitted.
// setCurrentIndex() stays the silent programmatic selection.
#include <QColor>
#include <QString>
#include <QTabBar>

#include <vector>

class QPainter;
class QRect;

class CSubTabCtrl : public QTabBar
{
    Q_OBJECT

public:
    explicit CSubTabCtrl(QWidget* parent = nullptr);
    ~CSubTabCtrl() override = default;

    // Inserts a tab with caption at position (appended when position is
    // negative or beyond the last tab) with its enabled flag; returns the new
    // tab's position.
    int InsertTab(int position, const QString& caption, bool enabled = true);
    // Sets a tab's flag and redraws the whole control. A tab outside the
    // tabs is ignored.
    void EnableTab(int tab, bool enabled);
    // The tab's flag; false for a tab outside the tabs.
    virtual bool IsTabEnabled(int tab) const;

    // Selects a tab as the user would: SelChanging (a negative answer stops
    // here and gives false), the selection, SelChanged; true. False, with no
    // signal, for a tab outside the tabs.
    bool SelectTab(int tab);

    // The nearest enabled tab after (before) tab, never tab itself. Without
    // wrap the search stops at the last (first) tab; with wrap it goes on
    // from the first (last) tab until it is back at tab. -1 when none.
    int FindNextEnabledTab(int tab, bool wrap) const;
    int FindPrevEnabledTab(int tab, bool wrap) const;

    // The control id: the objectName read as a number (0 when it is none).
    int ControlId() const;

    // Colour of the body below the tabs and of the strip right of the last tab.
    QColor BackColor() const { return m_crBack; }
    void SetBackColor(const QColor& color);

signals:
    // Before the selection changes to another tab. *result starts at 0; a
    // receiver sets it negative to keep the current tab.
    void SelChanging(CSubTabCtrl* ctrl, int ctrlId, int* result);
    // After the selection changed.
    void SelChanged(CSubTabCtrl* ctrl, int ctrlId);

protected:
    // Draws one caption: moved 1 pixel right and 2 down, centred across the
    // rectangle from its top; blue for the current tab, grey for another
    // disabled one, black otherwise.
    virtual void DrawTabText(QPainter& painter, const QRect& rect, const QString& caption,
                             bool disabled, int tab);

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    void OnTabMoved(int from, int to);

    QColor m_crBack{0xF1, 0xF1, 0xF1};
    // Enabled flag (0 or 1) of each tab, kept at the tab's position.
    std::vector<unsigned char> m_enabled;
};
