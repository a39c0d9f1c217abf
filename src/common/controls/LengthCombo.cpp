#include "common/controls/LengthCombo.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QAbstractItemModel>
#include <QIcon>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The widths texts take in one font at one resolution, as QFontMetrics
// measures them for a box's entries. Boxes live on the GUI thread only.
struct TEXT_WIDTHS
{
    QString fontKey;
    int dpi = 0;
    QHash<QString, int> widths;
};

// Enough for every entry of the pages' lists; a cache that grows past it
// (names typed by the user) starts again.
constexpr qsizetype kMaxCachedWidths = 8192;

QHash<QString, int>& WidthsFor(const QFont& font, int dpi)
{
    static std::vector<TEXT_WIDTHS> caches;
    const QString key = font.key();
    for (TEXT_WIDTHS& c : caches)
        if (c.dpi == dpi && c.fontKey == key)
            return c.widths;
    // A few fonts at most: the application's and a page's own.
    if (caches.size() >= 8)
        caches.erase(caches.begin());
    caches.push_back({key, dpi, {}});
    return caches.back().widths;
}

int CachedTextWidth(QHash<QString, int>& widths, const QFontMetrics& metrics, const QString& text)
{
    if (const auto found = widths.constFind(text); found != widths.constEnd())
        return *found;
    if (widths.size() >= kMaxCachedWidths)
        widths.clear();
    const int width = metrics.boundingRect(text).width();
    widths.insert(text, width);
    return width;
}

} // namespace

CLengthCombo::CLengthCombo(QWidget* parent) : QComboBox(parent) {}

void CLengthCombo::SetLengthSized(int chars)
{
    chars = std::max(0, chars);
    setMinimumContentsLength(chars);
    m_bLengthSized = chars > 0;
    m_Hint = QSize();
    updateGeometry();
}

QSize CLengthCombo::LengthHint() const
{
    if (m_Hint.isValid())
        return m_Hint;
    // As Qt sizes a box of that policy: the characters and an icon's room,
    // a line of text high, then the style's frame and arrow.
    const QFontMetrics metrics = fontMetrics();
    const QSize icon = iconSize();
    QSize contents(minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
                   std::max(static_cast<int>(std::ceil(QFontMetricsF(metrics).height())), 14) + 2);
    contents.setHeight(std::max(contents.height(), icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    m_Hint = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    return m_Hint;
}

bool CLengthCombo::SizedByContents() const
{
    return sizeAdjustPolicy() == QComboBox::AdjustToContents ||
           sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow;
}

QSize CLengthCombo::ContentsHint(bool measure) const
{
    // Qt's rule: the widest entry (an icon's room added to an entry that has
    // one), seven 'x' for an empty box, at least the contents length and the
    // placeholder; a line of text high; then the style's frame and arrow.
    const QFontMetrics metrics = fontMetrics();
    const QSize icon = iconSize();
    const int iconRoom = icon.width() + 4;
    const int entries = count();
    bool hasIcon = false;
    int width = 0;
    if (measure && entries == 0) {
        width = 7 * metrics.horizontalAdvance(QLatin1Char('x'));
    } else if (entries > 0) {
        const ENTRIES_WIDTH& measured = MeasuredEntries();
        hasIcon = measured.hasIcon;
        if (measure)
            width = measured.widest;
    }
    if (minimumContentsLength() > 0)
        width = std::max(width, minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) +
                                    (hasIcon ? iconRoom : 0));
    if (!placeholderText().isEmpty())
        width = std::max(width, metrics.boundingRect(placeholderText()).width());
    int height = std::max(static_cast<int>(std::ceil(QFontMetricsF(metrics).height())), 14) + 2;
    if (hasIcon)
        height = std::max(height, icon.height() + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(width, height), this);
}

void CLengthCombo::WatchModel() const
{
    QAbstractItemModel* const entries = model();
    if (m_pWatched == entries)
        return;
    for (const QMetaObject::Connection& c : m_Watch)
        QObject::disconnect(c);
    m_Watch.clear();
    m_Entries.widest = -1;
    m_pWatched = entries;
    if (entries == nullptr)
        return;
    // Any change of the entries measures them again at the next hint.
    auto* const self = const_cast<CLengthCombo*>(this);
    const auto changed = [self] { self->m_Entries.widest = -1; };
    m_Watch = {
        connect(entries, &QAbstractItemModel::rowsInserted, self, changed),
        connect(entries, &QAbstractItemModel::rowsRemoved, self, changed),
        connect(entries, &QAbstractItemModel::rowsMoved, self, changed),
        connect(entries, &QAbstractItemModel::dataChanged, self, changed),
        connect(entries, &QAbstractItemModel::modelReset, self, changed),
        connect(entries, &QAbstractItemModel::layoutChanged, self, changed),
    };
}

const CLengthCombo::ENTRIES_WIDTH& CLengthCombo::MeasuredEntries() const
{
    WatchModel();
    const int dpi = logicalDpiY();
    const int iconRoom = iconSize().width() + 4;
    if (m_Entries.widest >= 0 && m_Entries.dpi == dpi && m_Entries.iconRoom == iconRoom)
        return m_Entries;
    const QFontMetrics metrics = fontMetrics();
    QHash<QString, int>& widths = WidthsFor(font(), dpi);
    ENTRIES_WIDTH measured{0, false, dpi, iconRoom};
    const QAbstractItemModel* const entries = model();
    const QModelIndex root = rootModelIndex();
    for (int i = 0; i < count(); ++i) {
        const QModelIndex at = entries->index(i, modelColumn(), root);
        const int text = CachedTextWidth(widths, metrics, entries->data(at, Qt::DisplayRole).toString());
        // Most entries have no icon: only one that has data for it is asked.
        const bool withIcon = entries->data(at, Qt::DecorationRole).isValid() && !itemIcon(i).isNull();
        measured.hasIcon = measured.hasIcon || withIcon;
        measured.widest = std::max(measured.widest, withIcon ? text + iconRoom : text);
    }
    m_Entries = measured;
    return m_Entries;
}

QSize CLengthCombo::sizeHint() const
{
    if (m_bLengthSized)
        return LengthHint();
    return SizedByContents() ? ContentsHint(true) : QComboBox::sizeHint();
}

QSize CLengthCombo::minimumSizeHint() const
{
    if (m_bLengthSized)
        return LengthHint();
    return SizedByContents() ? ContentsHint(minimumContentsLength() == 0) : QComboBox::minimumSizeHint();
}

void CLengthCombo::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
        m_Entries.widest = -1;
        m_Hint = QSize();
        break;
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
        m_Hint = QSize();
        break;
    default:
        break;
    }
    QComboBox::changeEvent(event);
}

void SizeComboByLength(QComboBox* combo, int chars)
{
    if (combo == nullptr)
        return;
    if (auto* sized = qobject_cast<CLengthCombo*>(combo)) {
        sized->SetLengthSized(chars);
        return;
    }
    // The length first: with the combo's first policy it takes effect
    // without remaking the drop-down a second time.
    combo->setMinimumContentsLength(chars);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}
