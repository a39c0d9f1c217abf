#include "common/controls/TextCellDelegate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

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

// The text laid out in font, elided to width where it is wider; one
// line, a line break showing as a space as in the cell's editor.
QStaticText LaidOut(const QString& text, const QFont& font, Qt::TextElideMode elide, int width)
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
        }
    }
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

// Whether a style sheet applies to the view: its own, an ancestor's or the
// application's (Qt marks every widget such a sheet reaches).
bool StyledBySheet(const QWidget* view)
{
    if (view != nullptr)
        return view->testAttribute(Qt::WA_StyleSheet);
    return qApp != nullptr && !qApp->styleSheet().isEmpty();
}

} // namespace

CTextCellDelegate::CTextCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

int CTextCellDelegate::TextPixels(const QString& text, const QFont& font)
{
    if (text.isEmpty())
        return 0;
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // As the cell lays it out (a laid-out line, whose width a cell compares
    // with its room) and as a style lays a cell's or a header's text out:
    // the wider of the two, in whole pixels.
    const qreal laidOut = LaidOut(text, font, Qt::ElideNone, 0).size().width();
    const qreal advance = QFontMetricsF(font).horizontalAdvance(line);
    return static_cast<int>(std::ceil(std::max(laidOut, advance)));
}

void CTextCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (StyledBySheet(option.widget)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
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
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawStaticText(QPointF(std::round(x), std::round(y)), shown);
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
