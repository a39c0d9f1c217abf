#include "common/controls/SpanEdit.h"

#include "common/TextIdsShared.h"
#include "common/UfApp.h"
#include "common/controls/NumberEntry.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

CSpanEdit::CSpanEdit(QWidget* parent)
    : QLineEdit(parent), m_chDecimal(QChar(g_UfApp.ToneDecimalSeparator()))
{
    // Text comes in through the keyboard filter only.
    setAcceptDrops(false);
}

void CSpanEdit::SetRange(int minimum, int maximum, int textLimit, int step, bool wrap)
{
    m_nMin = minimum;
    m_nMax = maximum;
    m_nStep = step > 0 ? step : 1;
    m_bWrap = wrap;
    if (textLimit > 0)
        setMaxLength(textLimit);
}

void CSpanEdit::SetSpecialValue(int value, const QString& text)
{
    m_nSpecial = value;
    m_strSpecial = text;
}

void CSpanEdit::SetIntValue(int value, bool useSpecial)
{
    m_bUseSpecial = useSpecial;
    if (useSpecial && value == m_nSpecial)
        setText(m_strSpecial);
    else
        setText(QString::number(value));
    m_nMode = 0;
}

void CSpanEdit::SetTenthsValue(int tenths, bool useSpecial)
{
    m_bUseSpecial = useSpecial;
    if (useSpecial && tenths == m_nSpecial) {
        setText(m_strSpecial);
    } else {
        const std::int64_t magnitude = std::llabs(static_cast<long long>(tenths));
        QString text = tenths < 0 ? QStringLiteral("-") : QString();
        text += QString::number(magnitude / 10);
        text += m_chDecimal;
        text += QString::number(magnitude % 10);
        setText(text);
    }
    m_nMode = 1;
}

bool CSpanEdit::SpecialTextShown() const
{
    return m_bUseSpecial && text() == m_strSpecial;
}

bool CSpanEdit::SpecialOrEmptyForValidate() const
{
    return m_bUseSpecial && (text() == m_strSpecial || text().isEmpty());
}

double CSpanEdit::TextValue() const
{
    // A word such as the special text reads as 0.
    return NumberText::TypedDecimal(text(), m_chDecimal, false).value_or(0.0);
}

int CSpanEdit::Bounded(double value) const
{
    // A minimum that is not a multiple of the step would otherwise let the
    // rounding land below it (and a text above the maximum above that).
    if (value < m_nMin)
        return m_nMin;
    if (value > m_nMax)
        return m_nMax < m_nMin ? m_nMin : m_nMax;
    return static_cast<int>(value);
}

int CSpanEdit::StepInteger(int direction)
{
    // A pasted number whose reading would drop a digit is refused and undone.
    NumberText::RefuseTypedDecimal(this, TextId::TypedNumberUnreadable);
    const double x = TextValue();
    const double step = m_nStep;
    int result = 0;
    if (direction > 0) {
        if (SpecialTextShown() && m_bWrap)
            result = m_nMin;
        else if (x + step <= m_nMax)
            result = Bounded(step * std::trunc((x + step) / step));
        else
            result = m_bWrap ? (m_bUseSpecial ? m_nSpecial : m_nMin) : m_nMax;
    } else if (direction < 0) {
        if (SpecialTextShown() && m_bWrap)
            result = m_nMax;
        else if (x - step >= m_nMin)
            result = Bounded(step * std::trunc((x - step) / step));
        else
            result = m_bWrap ? (m_bUseSpecial ? m_nSpecial : m_nMax) : m_nMin;
    } else {
        if (SpecialOrEmptyForValidate())
            result = m_nSpecial;
        else if (x < m_nMin)
            result = m_nMin;
        else if (x > m_nMax)
            result = m_nMax;
        else
            result = Bounded(step * std::trunc(x / step));
    }
    SetIntValue(result, m_bUseSpecial);
    return result;
}

int CSpanEdit::StepTenths(int direction)
{
    // A pasted number whose reading would drop a digit is refused and undone.
    NumberText::RefuseTypedDecimal(this, TextId::TypedNumberUnreadable);
    const double step = m_nStep;
    // Half a step added, so that cutting lands on the nearest multiple.
    const double y = TextValue() * 10.0 + step * 0.5;
    int result = 0;
    if (direction > 0) {
        const double n = step * std::trunc((y + step) / step);
        if (SpecialTextShown() && m_bWrap)
            result = m_nMin;
        else if (n <= m_nMax)
            result = Bounded(n);
        else
            result = m_bWrap ? (m_bUseSpecial ? m_nSpecial : m_nMin) : m_nMax;
    } else if (direction < 0) {
        const double n = step * std::trunc((y - step) / step);
        if (SpecialTextShown() && m_bWrap)
            result = m_nMax;
        else if (n >= m_nMin)
            result = Bounded(n);
        else
            result = m_bWrap ? (m_bUseSpecial ? m_nSpecial : m_nMax) : m_nMin;
    } else {
        if (SpecialOrEmptyForValidate())
            result = m_nSpecial;
        else
            result = Bounded(step * std::trunc(y / step));
    }
    SetTenthsValue(result, m_bUseSpecial);
    return result;
}

bool CSpanEdit::AcceptsCharacter(QChar c) const
{
    if (IsAsciiDigit(c))
        return true;
    return m_nMode == 1 && c == m_chDecimal && !text().contains(m_chDecimal);
}

void CSpanEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Hand the focus back; the loss of focus makes the page validate.
        if (QWidget* owner = parentWidget())
            owner->setFocus(Qt::OtherFocusReason);
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty()) {
        const QChar first = typed[0];
        const bool control = first.unicode() < 0x20 || first.unicode() == 0x7F;
        // Backspace and the control keys (copy, paste, ...) go on; of the
        // characters only digits and one separator in tenths mode.
        if (!control) {
            for (QChar c : typed) {
                if (!AcceptsCharacter(c)) {
                    event->accept();
                    return;
                }
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CSpanEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The same filter for text that an input method commits.
    QString kept;
    bool separator = text().contains(m_chDecimal);
    for (QChar c : commit) {
        if (IsAsciiDigit(c)) {
            kept += c;
        } else if (m_nMode == 1 && c == m_chDecimal && !separator) {
            kept += c;
            separator = true;
        }
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

void CSpanEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit FocusLost();
}
