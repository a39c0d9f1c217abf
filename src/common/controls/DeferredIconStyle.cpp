/*
 * Wraps the application's style in a proxy that answers requests for the two tool bar extension
 * icons with an icon engine of its own, and passes all others to the base style. The engine
 * remembers the base style, the icon wanted and the layout direction; its drawing and measuring
 * calls go through Real(), which fetches the icon at the first of them and keeps it.
 */
#include "common/controls/DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace {

// Asks the style for the icon the first time the icon is drawn, measured or
// copied into a picture, with the layout direction of the moment it was
// handed out.
class CDeferredIconEngine : public QIconEngine
{
public:
    CDeferredIconEngine(QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_style(style), m_which(which), m_direction(direction)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Real().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new CDeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("deferred"); }

private:
    // A copy takes m_made and m_icon along: cloned after the first drawing it shares the fetched
    // icon, cloned before it fetches its own.
    CDeferredIconEngine(const CDeferredIconEngine&) = default;

    const QIcon& Real()
    {
        if (!m_made) {
            // Set before the style is asked, so a style that is gone or has no such icon is not
            // asked again; the null icon then draws nothing.
            m_made = true;
            if (m_style != nullptr) {
                QStyleOption option;
                option.direction = m_direction;
                m_icon = m_style->standardIcon(m_which, &option, nullptr);
            }
        }
        return m_icon;
    }

    // Turns null when the style is destroyed, as an icon can outlive its style.
    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    bool m_made = false;
    QIcon m_icon;
};

} // namespace

CDeferredIconStyle::CDeferredIconStyle(const QString& key) : QProxyStyle(key) {}

CDeferredIconStyle::CDeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

bool CDeferredIconStyle::IsDeferred(StandardPixmap which)
{
    return which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton;
}

QIcon CDeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    if (!IsDeferred(which))
        return QProxyStyle::standardIcon(which, option, widget);
    // The direction is read now because option and widget may be gone by the time the icon is
    // drawn.
    const Qt::LayoutDirection direction =
        option != nullptr ? option->direction : (widget != nullptr ? widget->layoutDirection()
                                                                    : QGuiApplication::layoutDirection());
    return QIcon(new CDeferredIconEngine(baseStyle(), which, direction));
}

void InstallDeferredStandardIcons()
{
    QStyle* current = QApplication::style();
    if (current == nullptr || dynamic_cast<CDeferredIconStyle*>(current) != nullptr)
        return;
    QApplication::setStyle(new CDeferredIconStyle(current->name()));
}
