#pragma once
// CQtCombox: the editable drop-down box in which the user chooses or types a
// CTCSS tone or a DCS code. The page fills it with FillToneCombo and converts
// the chosen or typed text with CToneCodes; the box itself only keeps the
// typed text well-formed:
//
// - while typing it removes every character that cannot be part of a CTCSS
//   tone ("88.5", with the user's decimal separator, at most 5 characters)
//   or of a DCS code ("D" + three octal digits + "N" or "I") at that place;
// - when it loses the focus it completes the text: an empty box returns to
//   the first entry (the no-tone entry), a DCS code is completed to five
//   characters, a CTCSS tone is limited to 67.0 .. 254.1 and shown with one
//   decimal; a tone whose reading would drop a digit ("88,5" where the
//   separator is ".") is refused with a message and the text from before
//   the edit comes back. The no-tone text is left as it is. FocusLost follows.
#include <QChar>
#include "common/controls/LengthCombo.h"
#include <QString>

class CQtCombox : public CLengthCombo
{
    Q_OBJECT

public:
    explicit CQtCombox(QWidget* parent = nullptr);
    ~CQtCombox() override = default;

    // The decimal separator of CTCSS texts, read from g_UfApp when the box
    // was made.
    QChar DecimalChar() const { return m_chDecimal; }

    // Completes or corrects the edit text as on the loss of focus (pages may
    // call it before they read the text).
    void NormalizeText();

    // Completes a DCS text in place: "D" gets "000N"; a text ending in a
    // digit gets zeros after its digits and "N" up to 5 characters; a text
    // ending in "N" or "I" gets zeros before that suffix ("D23" gives
    // "D230N", "D2I" gives "D200I", "D023" gives "D023N").
    static void PadDcsCode(QString& text);

    // The syntax test of the keystroke filter on the upper-case edit text,
    // with the caret (selection end) of the edit part.
    bool IsEditTextValid(const QString& text) const;

signals:
    // The box lost the focus; the text has been normalised.
    void FocusLost();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // After every change of the edit text that the user makes.
    void OnEditChange();

    QChar m_chDecimal;
    // The text an edit started from: as the box took the focus, an entry was
    // chosen or the text was completed.
    QString m_strBeforeEdit;
};
