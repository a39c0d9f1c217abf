#include "common/controls/CachedScrollBar.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QCoreApplication>
#include <QHashFunctions>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionSlider>

#include <memory>

namespace {

// Everything the style is given to draw a bar at rest.
struct BAR_LOOK
{
    const QStyle* style = nullptr;
    QSize size;
    qreal ratio = 1;
    qint64 palette = 0;
    unsigned state = 0;
    int direction = 0;
    int orientation = 0;
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    int value = 0;
    int singleStep = 0;
    int pageStep = 0;
    bool upsideDown = false;
    unsigned subControls = 0;
    unsigned activeSubControls = 0;

    bool operator==(const BAR_LOOK& other) const
    {
        return style == other.style && size == other.size && ratio == other.ratio && palette == other.palette &&
               state == other.state && direction == other.direction && orientation == other.orientation &&
               minimum == other.minimum && maximum == other.maximum && position == other.position &&
               value == other.value && singleStep == other.singleStep && pageStep == other.pageStep &&
               upsideDown == other.upsideDown && subControls == other.subControls &&
               activeSubControls == other.activeSubControls;
    }
};

size_t qHash(const BAR_LOOK& look, size_t seed = 0)
{
    return qHashMulti(seed, look.style, look.size.width(), look.size.height(), look.ratio, look.palette, look.state,
                      look.direction, look.orientation, look.minimum, look.maximum, look.position, look.value,
                      look.singleStep, look.pageStep, look.upsideDown, look.subControls, look.activeSubControls);
}

// The pictures of every bar, by look, up to a number of bytes.
constexpr qsizetype kPictureBytes = qsizetype{8} << 20;

QCache<BAR_LOOK, QPixmap>& Pictures()
{
    // Never destroyed: pixmaps must not outlive the application object, and
    // the cache is emptied as the application ends (see below).
    static auto* pictures = [] {
        auto* cache = new QCache<BAR_LOOK, QPixmap>(kPictureBytes);
        qAddPostRoutine([] { Pictures().clear(); });
        return cache;
    }();
    return *pictures;
}

int g_made = 0;
int g_reused = 0;

} // namespace

CCachedScrollBar::CCachedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void CCachedScrollBar::UseIn(QAbstractScrollArea* area)
{
    if (area == nullptr)
        return;
    area->setVerticalScrollBar(new CCachedScrollBar(Qt::Vertical));
    area->setHorizontalScrollBar(new CCachedScrollBar(Qt::Horizontal));
}

int CCachedScrollBar::PicturesMade() { return g_made; }

int CCachedScrollBar::PicturesReused() { return g_reused; }

void CCachedScrollBar::paintEvent(QPaintEvent* event)
{
    // Hovered, pressed or dragged parts are drawn highlighted: those looks
    // are passing and drawn as usual.
    if (m_bPressed || isSliderDown() || underMouse()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;

    BAR_LOOK look;
    look.style = style();
    look.size = size();
    look.ratio = devicePixelRatio();
    look.palette = option.palette.cacheKey();
    look.state = static_cast<unsigned>(option.state);
    look.direction = option.direction;
    look.orientation = option.orientation;
    look.minimum = option.minimum;
    look.maximum = option.maximum;
    look.position = option.sliderPosition;
    look.value = option.sliderValue;
    look.singleStep = option.singleStep;
    look.pageStep = option.pageStep;
    look.upsideDown = option.upsideDown;
    look.subControls = static_cast<unsigned>(option.subControls);
    look.activeSubControls = static_cast<unsigned>(option.activeSubControls);

    QPainter painter(this);
    if (const QPixmap* picture = Pictures().object(look)) {
        ++g_reused;
        painter.drawPixmap(0, 0, *picture);
        return;
    }
    auto picture = std::make_unique<QPixmap>(size() * look.ratio);
    picture->setDevicePixelRatio(look.ratio);
    picture->fill(Qt::transparent);
    {
        QPainter onPicture(picture.get());
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &onPicture, this);
    }
    ++g_made;
    painter.drawPixmap(0, 0, *picture);
    const qsizetype bytes = qsizetype{picture->width()} * picture->height() * 4;
    if (bytes <= kPictureBytes / 8)
        Pictures().insert(look, picture.release(), bytes);
}

void CCachedScrollBar::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = true;
    QScrollBar::mousePressEvent(event);
}

void CCachedScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    m_bPressed = false;
    update();
}
