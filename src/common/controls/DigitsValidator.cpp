/*
 * Judges a text in one pass over its characters and answers Acceptable or Invalid, never
 * Intermediate. The setters emit changed() only for a value that differs.
 */
#include "common/controls/DigitsValidator.h"

#include <algorithm>

CDigitsValidator::CDigitsValidator(int maxDigits, QObject* parent, Sign sign)
    : QValidator(parent), m_nMaxDigits(std::max(0, maxDigits)), m_Sign(sign)
{
}

void CDigitsValidator::SetMaxDigits(int maxDigits)
{
    maxDigits = std::max(0, maxDigits);
    if (maxDigits == m_nMaxDigits)
        return;
    m_nMaxDigits = maxDigits;
    emit changed();
}

void CDigitsValidator::SetSign(Sign sign)
{
    if (sign == m_Sign)
        return;
    m_Sign = sign;
    emit changed();
}

void CDigitsValidator::SetDecimalPoint(QChar separator)
{
    if (separator == m_Separator)
        return;
    m_Separator = separator;
    emit changed();
}

QValidator::State CDigitsValidator::validate(QString& input, int&) const
{
    const qsizetype first = m_Sign == Sign::Allowed && input.startsWith(QLatin1Char('-')) ? 1 : 0;
    bool point = false;
    for (qsizetype i = first; i < input.size(); ++i) {
        const QChar c = input[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        // Only the first separator passes; a second one falls through to Invalid.
        if (!m_Separator.isNull() && !point && (c == QLatin1Char('.') || c == m_Separator)) {
            point = true;
            continue;
        }
        return Invalid;
    }
    // Sign and separator do not count as digits: with a limit of 3, "-1.23" has 5 - 1 - 1 = 3 and
    // passes, while "-1.234" has 4 and is refused.
    if (m_nMaxDigits > 0 && input.size() - first - (point ? 1 : 0) > m_nMaxDigits)
        return Invalid;
    return Acceptable;
}
