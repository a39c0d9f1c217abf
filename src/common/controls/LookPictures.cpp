/*
 * Turns everything a control's drawing depends on into a byte key and draws each distinct key
 * once. Callers start a CLook, append whatever else affects the drawing, and pass it to Show,
 * which paints the kept pixmap or runs the callback. An input left out of the key brings up a
 * wrong picture.
 */
#include "common/controls/LookPictures.h"

#include <QCache>
#include <QCoreApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

#include <memory>

namespace {

constexpr qsizetype kPictureBytes = qsizetype{16} << 20;

QCache<QByteArray, QPixmap>& Pictures()
{
    // Made on first use; emptied as the application ends, while pixmaps can
    // still be released.
    static auto* pictures = [] {
        auto* cache = new QCache<QByteArray, QPixmap>(kPictureBytes);
        qAddPostRoutine([] { Pictures().clear(); });
        return cache;
    }();
    return *pictures;
}

int g_made = 0;
int g_reused = 0;

} // namespace

CLook CLook::Of(char kind, const QWidget& widget, const QStyleOption& option)
{
    CLook look;
    look.Add(kind)
        .Add(widget.style())
        .Add(widget.size())
        .Add(widget.devicePixelRatio())
        .AddPalette(option.palette)
        .Add(static_cast<unsigned>(option.state))
        .Add(option.direction);
    return look;
}

CLook& CLook::AddText(const QString& text)
{
    // The length goes first so neighbouring texts cannot run together: "ab", "c" and "a", "bc"
    // give different bytes.
    Add(text.size());
    m_Bytes.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype{sizeof(QChar)});
    return *this;
}

CLook& CLook::AddPalette(const QPalette& palette) { return Add(palette.cacheKey()); }

void LookPictures::Show(QPainter& painter, const CLook& look, QSize size, qreal ratio,
                        const std::function<void(QPainter&)>& draw)
{
    if (const QPixmap* picture = Pictures().object(look.Bytes())) {
        ++g_reused;
        painter.drawPixmap(0, 0, *picture);
        return;
    }
    auto picture = std::make_unique<QPixmap>(size * ratio);
    picture->setDevicePixelRatio(ratio);
    picture->fill(Qt::transparent);
    {
        // The inner block ends this painter before the pixmap is itself drawn.
        QPainter onPicture(picture.get());
        draw(onPicture);
    }
    ++g_made;
    painter.drawPixmap(0, 0, *picture);
    // Four bytes a pixel: 1024 x 1024 gives 4 MiB, exactly the limit, and is still kept.
    const qsizetype bytes = qsizetype{picture->width()} * picture->height() * 4;
    // A picture larger than a quarter of what is kept is drawn every time.
    if (bytes <= kPictureBytes / 4)
        Pictures().insert(look.Bytes(), picture.release(), bytes);
}

int LookPictures::Made() { return g_made; }

int LookPictures::Reused() { return g_reused; }
