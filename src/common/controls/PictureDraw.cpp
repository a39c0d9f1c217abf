/*
 * Paints a picture file onto a pixmap the size of the window and makes that pixmap the window's
 * background brush. The steps that can fail come before the palette is touched, so a false answer
 * leaves the window unchanged.
 */
#include "common/controls/PictureDraw.h"

#include "common/Globals.h"
#include "platform/FileRead.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <climits>
#include <cstdint>
#include <vector>

bool DrawPictureFile(QWidget* window, const std::u16string& path, int x, int y)
{
    if (window == nullptr)
        return false;
    const QRect client = window->rect();
    if (client.isEmpty())
        return false;

    std::vector<std::uint8_t> bytes;
    if (PlatformReadFile(ToFsPath(path), bytes, static_cast<std::size_t>(INT_MAX)) != FileReadFault::None)
        return false;

    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                              static_cast<int>(bytes.size())))
        return false;

    // Paint over what the window shows as its background now, then keep the
    // result as the background brush.
    QPixmap canvas(client.size());
    canvas.fill(window->palette().color(window->backgroundRole()));
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The target keeps the full window size when moved, so the canvas cuts off the overhang:
        // at (10, 20) the stretched picture loses its last 10 columns and 20 rows.
        painter.drawImage(QRect(x, y, client.width(), client.height()), picture);
    }

    QPalette palette = window->palette();
    palette.setBrush(window->backgroundRole(), QBrush(canvas));
    window->setPalette(palette);
    // Without this a plain child widget would not paint its palette's brush.
    window->setAutoFillBackground(true);
    window->update();
    return true;
}
