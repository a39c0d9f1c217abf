/*
 * Paints a resting scroll bar from a kept picture and hands every other state to the base class.
 * The press and release handlers maintain a flag that the paint handler reads to tell the two
 * cases apart.
 */
#include "common/controls/CachedScrollBar.h"

#include "common/controls/LookPictures.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

CCachedScrollBar::CCachedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void CCachedScrollBar::UseIn(QAbstractScrollArea* area)
{
    if (area == nullptr)
        return;
    // The area takes ownership of the new bar and deletes the one it replaces, so pointers to the
    // old bars must not be kept.
    area->setVerticalScrollBar(new CCachedScrollBar(Qt::Vertical));
    area->setHorizontalScrollBar(new CCachedScrollBar(Qt::Horizontal));
}

void CCachedScrollBar::paintEvent(QPaintEvent* event)
{
    // Hovered, pressed or dragged parts are drawn highlighted: those looks
    // are passing and drawn as usual.
    // A style sheet's rules are no part of the look either.
    if (m_bPressed || isSliderDown() || underMouse() || testAttribute(Qt::WA_StyleSheet)) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;

    // Whatever changes the drawing must be part of the look, or a picture of another state would
    // be shown.
    CLook look = CLook::Of('S', *this, option);
    look.Add(option.orientation)
        .Add(option.minimum)
        .Add(option.maximum)
        .Add(option.sliderPosition)
        .Add(option.sliderValue)
        .Add(option.singleStep)
        .Add(option.pageStep)
        .Add(option.upsideDown);
    QPainter painter(this);
    LookPictures::Show(painter, look, size(), devicePixelRatio(), [&](QPainter& onPicture) {
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &onPicture, this);
    });
}

void CCachedScrollBar::mousePressEvent(QMouseEvent* event)
{
    // Needed beside isSliderDown(), which does not report presses on the groove or arrows.
    m_bPressed = true;
    QScrollBar::mousePressEvent(event);
}

void CCachedScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    m_bPressed = false;
    update();
}
