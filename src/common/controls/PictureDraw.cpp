#include "common/controls/PictureDraw.h"

#include "common/Globals.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <climits>
#include <cstdio>
#include <vector>

namespace {

// The whole file; false when it cannot be opened or read (a folder included).
bool ReadWholeFile(const std::u16string& path, std::vector<char>& bytes)
{
    std::FILE* file = std::fopen(ToFsPath(path).c_str(), "rb");
    if (file == nullptr)
        return false;
    char block[8192];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

} // namespace

bool DrawPictureFile(QWidget* window, const std::u16string& path, int x, int y)
{
    if (window == nullptr)
        return false;
    const QRect client = window->rect();
    if (client.isEmpty())
        return false;

    std::vector<char> bytes;
    if (!ReadWholeFile(path, bytes) || bytes.size() > static_cast<size_t>(INT_MAX))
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
        painter.drawImage(QRect(x, y, client.width(), client.height()), picture);
    }

    QPalette palette = window->palette();
    palette.setBrush(window->backgroundRole(), QBrush(canvas));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->update();
    return true;
}
