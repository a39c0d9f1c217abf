#pragma once
// CCachedScrollBar: a scroll bar that keeps the pictures of its looks.
//
// The interface style draws a scroll bar's groove and handle as gradients
// and lines the bar's full length. The raster painter hands any shape of
// more than about a hundred lines out to worker threads in pieces, and for a
// bar a few pixels wide the hand-over costs many times the drawing: a page
// with two long lists spent a millisecond of its opening on its two bars.
//
// At rest (no mouse over it, nothing pressed or dragged) the bar is shown
// from the kept picture of its look (LookPictures): size, pixel ratio,
// range, steps, position, orientation, state, palette and the style itself.
// A bar the mouse is over, that is pressed, or that a style sheet styles,
// is drawn as a plain scroll bar draws itself.
#include <QScrollBar>

class QAbstractScrollArea;

class CCachedScrollBar : public QScrollBar
{
public:
    explicit CCachedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Gives the area cached bars in place of its own two.
    static void UseIn(QAbstractScrollArea* area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_bPressed = false;
};
