#include "common/controls/LengthCombo.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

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

QSize CLengthCombo::sizeHint() const
{
    return m_bLengthSized ? LengthHint() : QComboBox::sizeHint();
}

QSize CLengthCombo::minimumSizeHint() const
{
    return m_bLengthSized ? LengthHint() : QComboBox::minimumSizeHint();
}

void CLengthCombo::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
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
