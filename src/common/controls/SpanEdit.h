#pragma once
// CSpanEdit: the text box of a timer or counter value that moves in fixed
// steps between a minimum and a maximum. The value is a whole number or a
// number with one decimal (held as a count of tenths, shown with the user's
// decimal separator). One value, the special value, may be shown as a word
// ("Infinity") instead of a number.
//
// The page steps the value with StepInteger / StepTenths (direction > 0 up,
// < 0 down) from its up-down arrows and validates the typed text with
// direction 0 when the edit loses the focus (FocusLost). The edit accepts
// only digits (and one decimal separator in tenths mode) from the keyboard,
// and hands the focus back to its parent on Escape or Enter.
#include <QChar>
#include <QLineEdit>
#include <QString>

#include <string>

class CSpanEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CSpanEdit(QWidget* parent = nullptr);
    ~CSpanEdit() override = default;

    // Bounds and step in the unit of the mode (whole numbers or tenths), the
    // maximum text length and whether stepping past one end continues at the
    // other. A step below 1 counts as 1.
    void SetRange(int minimum, int maximum, int textLimit, int step, bool wrap);
    // The special value (same unit) and the text shown for it.
    void SetSpecialValue(int value, const QString& text);
    void SetSpecialValue(int value, const std::u16string& text)
    {
        SetSpecialValue(value, QString::fromStdU16String(text));
    }

    // Shows a whole number (or the special text when useSpecial is set and
    // value is the special value); whole-number mode.
    void SetIntValue(int value, bool useSpecial);
    // Shows a count of tenths as "12.3" with the user's separator (or the
    // special text); tenths mode.
    void SetTenthsValue(int tenths, bool useSpecial);

    // The value from the text stepped up (direction > 0), down (< 0) or
    // validated (0), shown and returned. Stepping past an end gives the
    // special value when wrapping with it in use, the other end when
    // wrapping without it, else the end itself. A number is kept to a
    // multiple of the step (StepInteger cuts down to one, StepTenths rounds
    // to the nearest) and never leaves the minimum .. maximum.
    int StepInteger(int direction);
    int StepTenths(int direction);

    int Mode() const { return m_nMode; }
    QChar DecimalChar() const { return m_chDecimal; }

signals:
    // The edit lost the focus; the page validates the value.
    void FocusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool SpecialTextShown() const;
    bool SpecialOrEmptyForValidate() const;
    // The text as a decimal number (0 when it is not one).
    double TextValue() const;
    // A rounded value kept within the bounds.
    int Bounded(double value) const;
    // Whether the typed character may go into the text.
    bool AcceptsCharacter(QChar c) const;

    int m_nMode = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nStep = 1;
    int m_nSpecial = 0;
    QString m_strSpecial;
    bool m_bWrap = false;
    bool m_bUseSpecial = false;
    QChar m_chDecimal;
};
