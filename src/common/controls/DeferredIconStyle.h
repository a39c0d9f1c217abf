#pragma once
// Standard icons of the interface style made only when first drawn.
//
// A tool bar or a menu bar asks the style for its extension button's icon
// while it is being built. Reading that picture wakes the toolkit's image
// readers (each one a library to load), which the main window otherwise
// never needs at start-up, and the extension button is seldom shown at all.
// The installed style hands out such icons as stand-ins that ask the real
// style only when the icon is first drawn or measured.
#include <QProxyStyle>

class CDeferredIconStyle : public QProxyStyle
{
public:
    // The style named key (as QStyleFactory knows it) with deferred icons.
    explicit CDeferredIconStyle(const QString& key);
    // Over the given style, which this style then owns.
    explicit CDeferredIconStyle(QStyle* base);

    // True for the icons handed out as stand-ins.
    static bool IsDeferred(StandardPixmap which);

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes the application's style one with deferred icons (the same style as
// before, by its name). Done once; later calls change nothing.
void InstallDeferredStandardIcons();
