#pragma once
// CDigitsValidator: an edit that takes only the digits 0-9, up to a number
// of them (0: any number), after a leading '-' where the edit is signed. A
// text of such digits is acceptable, the empty text (and a lone '-')
// included; anything else is refused as it is typed.
// A decimal edit (SetDecimalPoint) also takes one decimal separator among
// the digits: '.' or the separator given.
//
// It answers as a regular-expression validator of "[0-9]{0,n}" ("[0-9]*",
// "-?[0-9]*") does, without one: such a validator compiles its own
// expression the first time it checks a text, and a page of three dozen
// address fields paid more for those compilations than for the rest of its
// opening.
#include <QValidator>

class CDigitsValidator : public QValidator
{
    Q_OBJECT

public:
    enum class Sign
    {
        None,
        Allowed,
    };
    explicit CDigitsValidator(int maxDigits, QObject* parent = nullptr, Sign sign = Sign::None);

    int MaxDigits() const { return m_nMaxDigits; }
    void SetMaxDigits(int maxDigits);
    void SetSign(Sign sign);
    // A null separator takes no decimal separator (the default).
    void SetDecimalPoint(QChar separator);

    State validate(QString& input, int& pos) const override;

private:
    int m_nMaxDigits = 0;
    Sign m_Sign = Sign::None;
    QChar m_Separator;
};
