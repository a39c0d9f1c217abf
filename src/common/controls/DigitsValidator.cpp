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

QValidator::State CDigitsValidator::validate(QString& input, int&) const
{
    const qsizetype first = m_Sign == Sign::Allowed && input.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (m_nMaxDigits > 0 && input.size() - first > m_nMaxDigits)
        return Invalid;
    for (qsizetype i = first; i < input.size(); ++i)
        if (input[i] < QLatin1Char('0') || input[i] > QLatin1Char('9'))
            return Invalid;
    return Acceptable;
}
