#include "common/controls/TextCellDelegate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStaticText>
#include <QStyle>

#include <cmath>
#include <utility>

namespace {

// A text drawn in one colour at one pixel ratio, with room around it for
// glyphs that reach past the text's box.
struct TEXT_IMAGE
{
    QRgb colour = 0;
    qreal ratio = 0;
    QImage image;
};

constexpr int kImageMargin = 2;

// The laid-out texts of one font, shared by every view (the pages show
// the same frequencies, names and choices again and again). The first
// font met (the grids' font) keeps its set; any other font (a bold
// cell) has one more set that starts again when the font changes.
struct TEXT_CACHE
{
    QFont font;
    bool used = false;
    QHash<QString, QStaticText> texts;
    // Texts too wide for their cell: the width and the shortened text.
    QHash<QString, std::pair<int, QStaticText>> elided;
    // Texts drawn once in a colour and kept as images.
    QHash<QString, TEXT_IMAGE> images;
};

// The two sets, made on first use and dropped as the application ends
// (while the fonts they hold can still be released).
TEXT_CACHE* TextCaches()
{
    static TEXT_CACHE* caches = nullptr;
    if (caches == nullptr) {
        caches = new TEXT_CACHE[2];
        qAddPostRoutine([] {
            delete[] caches;
            caches = nullptr;
        });
    }
    return caches;
}

QStaticText Prepared(TEXT_CACHE& cache, const QString& text)
{
    const auto found = cache.texts.constFind(text);
    if (found != cache.texts.cend())
        return *found;
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStaticText laidOut(line);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare(QTransform(), cache.font);
    cache.texts.insert(text, laidOut);
    return laidOut;
}

TEXT_CACHE* CacheOf(const QFont& font);

// The text laid out in font, elided to width where it is wider; one
// line, a line break showing as a space as in the cell's editor.
QStaticText LaidOut(const QString& text, const QFont& font, Qt::TextElideMode elide, int width)
{
    TEXT_CACHE* cache = CacheOf(font);
    // A grid of a thousand rows of distinct names stays bounded.
    constexpr qsizetype kMostTexts = 8192;
    if (cache->texts.size() >= kMostTexts)
        cache->texts.clear();
    if (cache->elided.size() >= kMostTexts)
        cache->elided.clear();
    QStaticText whole = Prepared(*cache, text);
    if (whole.size().width() <= width || elide == Qt::ElideNone)
        return whole;
    const auto found = cache->elided.constFind(text);
    if (found != cache->elided.cend() && found->first == width)
        return found->second;
    const QStaticText shortened = Prepared(*cache, QFontMetrics(font).elidedText(text, elide, width));
    cache->elided.insert(text, {width, shortened});
    return shortened;
}

// The set of texts of a font: the first font met keeps its set, any other
// shares the second set, which starts again when the font changes.
TEXT_CACHE* CacheOf(const QFont& font)
{
    TEXT_CACHE* const texts = TextCaches();
    TEXT_CACHE* cache = &texts[0];
    if (!cache->used) {
        cache->font = font;
        cache->used = true;
    } else if (cache->font != font) {
        cache = &texts[1];
        if (!cache->used || cache->font != font) {
            cache->font = font;
            cache->used = true;
            cache->texts.clear();
            cache->elided.clear();
            cache->images.clear();
        }
    }
    return cache;
}

// The text drawn in colour: a glyph costs more to draw than an image of the
// whole text, and a grid draws the same few texts in every row.
const QImage& TextImage(const QStaticText& shown, const QFont& font, const QColor& colour, qreal ratio)
{
    TEXT_CACHE* cache = CacheOf(font);
    // Images are larger than laid-out texts: fewer are kept.
    constexpr qsizetype kMostImages = 2048;
    if (cache->images.size() >= kMostImages)
        cache->images.clear();
    TEXT_IMAGE& kept = cache->images[shown.text()];
    if (kept.image.isNull() || kept.colour != colour.rgba() || kept.ratio != ratio) {
        const QSizeF size = shown.size();
        const QSize pixels(static_cast<int>(std::ceil((size.width() + 2 * kImageMargin) * ratio)),
                           static_cast<int>(std::ceil((size.height() + 2 * kImageMargin) * ratio)));
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter text(&image);
        text.setFont(font);
        text.setPen(colour);
        text.drawStaticText(QPointF(kImageMargin, kImageMargin), shown);
        text.end();
        kept = {colour.rgba(), ratio, image};
    }
    return kept.image;
}

} // namespace

CTextCellDelegate::CTextCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void CTextCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (opt.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    PaintTextCell(painter, opt);
}

void CTextCellDelegate::PaintTextCell(QPainter* painter, const QStyleOptionViewItem& opt)
{
    const QWidget* widget = opt.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const bool selected = (opt.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->setClipRect(opt.rect);
    if (selected) {
        painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Highlight));
    } else if (opt.backgroundBrush.style() != Qt::NoBrush) {
        painter->setBrushOrigin(opt.rect.topLeft());
        painter->fillRect(opt.rect, opt.backgroundBrush);
    }
    if (!opt.text.isEmpty()) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        const QStaticText shown = LaidOut(opt.text, opt.font, opt.textElideMode, textRect.width());
        const QSizeF size = shown.size();
        const Qt::Alignment align = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
        qreal x = textRect.left();
        if (align & Qt::AlignRight)
            x = textRect.left() + textRect.width() - size.width();
        else if (align & Qt::AlignHCenter)
            x = textRect.left() + (textRect.width() - size.width()) / 2;
        qreal y = textRect.top();
        if (align & Qt::AlignBottom)
            y = textRect.top() + textRect.height() - size.height();
        else if (align & Qt::AlignVCenter)
            y = textRect.top() + (textRect.height() - size.height()) / 2;
        const QColor colour = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        const QPointF at(std::round(x), std::round(y));
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        if (painter->transform().type() <= QTransform::TxTranslate && colour.alpha() == 255) {
            painter->drawImage(at - QPointF(kImageMargin, kImageMargin), TextImage(shown, opt.font, colour, ratio));
        } else {
            painter->setFont(opt.font);
            painter->setPen(colour);
            painter->drawStaticText(at, shown);
        }
    }
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = opt.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}
