// The style's extension icons are asked of the real style only when drawn;
// every other icon goes straight through.
#include "common/controls/DeferredIconStyle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>

#include <map>
#include <memory>
#include <vector>

namespace {

// The real style, counting what it is asked for.
class CountingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style made here, so the icons do not depend on the
    // application's current style.
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // Records the request, then passes it on unchanged. A request without an option is logged as
    // LayoutDirectionAuto, which keeps it apart from one that names a direction.
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        ++asked[which];
        directions.push_back(option != nullptr ? option->direction : Qt::LayoutDirectionAuto);
        return QProxyStyle::standardIcon(which, option, widget);
    }

    // Mutable because standardIcon is const. Reading it with [] gives 0 for an icon that was never
    // asked for.
    mutable std::map<StandardPixmap, int> asked;
    mutable std::vector<Qt::LayoutDirection> directions;
};

// Asking for a pixmap is what makes a deferred icon fetch the real one, so the counts move here
// and not when the icon is handed out.
QImage ImageOf(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(DeferredIconStyle, ExtensionIconsAreMadeOnFirstUseOnceAndMatchTheRealOnes)
{
    // Not deleted here: a proxy style owns its base style, so this pointer is good only while the
    // style below lives.
    auto* counting = new CountingStyle;
    CDeferredIconStyle style(counting);
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        SCOPED_TRACE(static_cast<int>(which));
        ASSERT_TRUE(CDeferredIconStyle::IsDeferred(which));
        const QIcon icon = style.standardIcon(which);
        EXPECT_EQ(counting->asked[which], 0);
        EXPECT_FALSE(icon.isNull());
        const QImage first = ImageOf(icon);
        EXPECT_EQ(counting->asked[which], 1);
        const QImage again = ImageOf(icon);
        EXPECT_EQ(counting->asked[which], 1);
        EXPECT_EQ(first, again);
        QStyleOption ltr;
        // The deferred icon was requested without an option and so took the application's
        // direction; the real one is asked for left to right to match.
        ltr.direction = Qt::LeftToRight;
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage real = ImageOf(fusion->standardIcon(which, &ltr));
        ASSERT_FALSE(real.isNull());
        EXPECT_EQ(first, real);
    }
}

TEST(DeferredIconStyle, OtherIconsGoStraightThrough)
{
    auto* counting = new CountingStyle;
    CDeferredIconStyle style(counting);
    for (QStyle::StandardPixmap which : {QStyle::SP_DialogOkButton, QStyle::SP_ArrowDown, QStyle::SP_TitleBarCloseButton}) {
        SCOPED_TRACE(static_cast<int>(which));
        EXPECT_FALSE(CDeferredIconStyle::IsDeferred(which));
        const QIcon icon = style.standardIcon(which);
        // Counted as soon as the icon is handed out, with no pixmap requested yet.
        EXPECT_EQ(counting->asked[which], 1);
    }
}

TEST(DeferredIconStyle, KeepsTheDirectionOfTheMomentTheIconWasHandedOut)
{
    auto* counting = new CountingStyle;
    CDeferredIconStyle style(counting);
    QStyleOption rtl;
    rtl.direction = Qt::RightToLeft;
    const QIcon fromOption = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rtl);
    const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QIcon fromApp = style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton);
    // Put back before either icon is drawn. An icon that looked up the direction only when drawn
    // would miss the right-to-left setting it was handed out under.
    QGuiApplication::setLayoutDirection(before);
    // The order of these two calls decides the log: entry 0 is the direction from the option,
    // entry 1 the one from the application.
    ImageOf(fromOption);
    ImageOf(fromApp);
    ASSERT_EQ(counting->directions.size(), 2u);
    EXPECT_EQ(counting->directions[0], Qt::RightToLeft);
    EXPECT_EQ(counting->directions[1], Qt::RightToLeft);
}

// A tool bar built under the style does not read its extension icon; it is
// read once the bar is too narrow for its buttons and the extension shows.
TEST(DeferredIconStyle, ToolBarReadsItsExtensionIconOnlyWhenTheExtensionIsShown)
{
    // Remembered by name, since setStyle deletes the application's previous style object; the end
    // of the test creates a new one from the name.
    const QString before = QApplication::style()->name();
    auto* counting = new CountingStyle;
    QApplication::setStyle(new CDeferredIconStyle(counting));
    {
        // Lives in its own block so that it is destroyed before the style it uses is replaced.
        QToolBar bar;
        for (int i = 0; i < 12; ++i)
            bar.addAction(QStringLiteral("Button %1").arg(i));
        // Wide enough for all twelve buttons, so painting the bar needs no extension. At 120
        // pixels they no longer fit.
        bar.resize(2000, 40);
        bar.show();
        bar.grab();
        EXPECT_EQ(counting->asked[QStyle::SP_ToolBarHorizontalExtensionButton], 0);
        bar.resize(120, 40);
        QApplication::processEvents();
        bar.grab();
        EXPECT_EQ(counting->asked[QStyle::SP_ToolBarHorizontalExtensionButton], 1);
    }
    QApplication::setStyle(QStyleFactory::create(before));
}

TEST(DeferredIconStyle, InstallKeepsTheStyleByNameAndHappensOnce)
{
    const QString before = QApplication::style()->name();
    InstallDeferredStandardIcons();
    QStyle* installed = QApplication::style();
    ASSERT_NE(dynamic_cast<CDeferredIconStyle*>(installed), nullptr);
    EXPECT_EQ(static_cast<QProxyStyle*>(installed)->baseStyle()->name(), before);
    // A second call must leave the same object in place and not wrap the wrapper again.
    InstallDeferredStandardIcons();
    EXPECT_EQ(QApplication::style(), installed);
    QApplication::setStyle(QStyleFactory::create(before));
}

} // namespace
