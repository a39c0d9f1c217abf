#pragma once
// Pictures of controls as the interface style draws them, kept by look and
// shared by every control of a kind.
//
// The style draws some controls with shapes that run the control's full
// height: gradients, long lines, a frame picture stretched over the box. The
// raster painter hands any shape of more than about a hundred lines out to
// worker threads in pieces, and for such shapes the hand-over costs many
// times the drawing. A control at rest draws itself once per look into a
// picture and shows the picture after; pages show the same lists and boxes
// again and again. A look is everything the style is given to draw the
// control, in bytes (CLook). A bounded number of bytes of pictures is kept,
// the least recently shown dropped first.
#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <type_traits>

class QPainter;
class QPalette;
class QStyle;
class QStyleOption;
class QWidget;

class CLook
{
public:
    // The look of a control of a kind (a letter of its own), begun with what
    // every control gives the style: the style, its size and pixel ratio,
    // and the option's palette, state and direction.
    static CLook Of(char kind, const QWidget& widget, const QStyleOption& option);

    template <typename T>
    CLook& Add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        m_Bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    CLook& AddText(const QString& text);
    CLook& AddPalette(const QPalette& palette);

    const QByteArray& Bytes() const { return m_Bytes; }

private:
    QByteArray m_Bytes;
};

namespace LookPictures
{
// Shows the picture of look at the painter's origin, size device-independent
// pixels at ratio; draw paints it onto a clear picture first when none of
// that look is kept.
void Show(QPainter& painter, const CLook& look, QSize size, qreal ratio, const std::function<void(QPainter&)>& draw);

// Pictures drawn and pictures shown again, for tests.
int Made();
int Reused();
} // namespace LookPictures
