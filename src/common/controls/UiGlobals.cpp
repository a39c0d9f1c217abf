/*
 * Holds the shared font and screen values with their defaults, and the two start-up functions that
 * overwrite them; neither function reads what the other sets.
 */
#include "common/controls/UiGlobals.h"

#include "common/controls/UiHelpers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <cmath>

QFont g_UiFont;
std::u16string g_UiFontName;
double g_UiFontSize = 0.0;

std::int32_t g_LogPixelsX = 96;
std::int32_t g_LogPixelsY = 96;

void InitUiFont()
{
    g_UiFontName = GetUiFontName();
    g_UiFontSize = GetUiFontSize(1);
    // The font is made from the size in tenths of a point.
    const int tenths = static_cast<int>(std::trunc(g_UiFontSize * 10.0));
    QFont font(QString::fromStdU16String(g_UiFontName));
    // Dividing by 10.0 keeps the half point: 85 tenths give 8.5, where an integer division would
    // give 8.
    font.setPointSizeF(tenths / 10.0);
    g_UiFont = font;
}

void InitLogPixels()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    g_LogPixelsX = static_cast<std::int32_t>(std::lround(screen->logicalDotsPerInchX()));
    g_LogPixelsY = static_cast<std::int32_t>(std::lround(screen->logicalDotsPerInchY()));
}
