/*
 * Filters what the user types into the box and completes it when the focus leaves. Each user edit
 * runs through OnEditChange, which asks IsEditTextValid about the whole text and keeps or takes
 * back the character before the caret. NormalizeText then turns the accepted text, which may still
 * be partial, into a full DCS code or a tone in range. m_strBeforeEdit carries the last settled
 * text between these steps, so that an unreadable number can be undone.
 */
#include "common/controls/QtCombox.h"

#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/ToneCodes.h"
#include "common/UfApp.h"
#include "common/controls/MessageBox.h"
#include "common/controls/NumberEntry.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <charconv>
#include <optional>
#include <utility>
#include <string>

namespace {

// Both full forms, "254.1" and "D023N", are five characters long.
constexpr int kMaxToneTextLength = 5;
constexpr double kMinCtcssTone = 67.0;
constexpr double kMaxCtcssTone = 254.1;

// Upper case of the ASCII letters only, so that the length (and the caret)
// never changes.
QString AsciiUpper(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return result;
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsOctalDigit(QChar c)
{
    return c >= u'0' && c <= u'7';
}

// value with one decimal, rounded as "%.1f" does, with the separator.
QString FormatTenths(double value, QChar separator)
{
    char buffer[64];
    // to_chars writes "." whatever the locale, so exchanging that one character is enough.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, 1);
    QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
    text.replace(u'.', separator);
    return text;
}

}  // namespace

CQtCombox::CQtCombox(QWidget* parent)
    : CLengthCombo(parent), m_chDecimal(QChar(g_UfApp.ToneDecimalSeparator()))
{
    setEditable(true);
    // Typed texts never become list entries, and nothing is completed
    // behind the user's keystrokes.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // textEdited is not emitted for setText, so the corrections made in OnEditChange do not call
    // it again.
    if (QLineEdit* edit = lineEdit())
        connect(edit, &QLineEdit::textEdited, this, &CQtCombox::OnEditChange);
    // An entry chosen (by the user or the program) is what an edit starts from.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { m_strBeforeEdit = currentText(); });
}

bool CQtCombox::IsEditTextValid(const QString& text) const
{
    if (text.isEmpty())
        return true;
    const QLineEdit* edit = lineEdit();
    if (edit == nullptr)
        return false;
    const int selEnd = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    const int length = static_cast<int>(text.size());

    // A leading "D" alone decides between the two syntaxes; partial codes pass, since the user is
    // still typing.
    if (text[0] == u'D') {
        int checked = length;
        const QChar last = text[length - 1];
        if (length > 1 && (last == u'N' || last == u'I')) {
            if (length > kMaxToneTextLength)
                return false;
            // A suffix may follow fewer than three digits: in "D02N" only "02" is tested as octal,
            // and PadDcsCode supplies the missing digit later.
            checked = length - 1;
        }
        for (int i = 1; i < checked; ++i) {
            if (i <= 3) {
                if (!IsOctalDigit(text[i]))
                    return false;
            } else if (i == 4) {
                // Reached only when the text does not end in a suffix: "D0231" fails here because
                // its fifth character is a digit.
                if (text[i] != u'N' && text[i] != u'I')
                    return false;
            } else {
                return false;
            }
        }
        return true;
    }

    if (selEnd < 1 || selEnd > kMaxToneTextLength || length > kMaxToneTextLength)
        return false;
    if (text.contains(u'D') || text.contains(u'I') || text.contains(u'N'))
        return false;
    // A leading zero is refused only while the caret stands right behind it, that is, as it is
    // typed.
    if (selEnd == 1 && text[0] == u'0')
        return false;
    if (text.contains(m_chDecimal) && text[0] == m_chDecimal)
        return false;
    return true;
}

void CQtCombox::OnEditChange()
{
    QLineEdit* edit = lineEdit();
    if (edit == nullptr)
        return;
    // The character before this position is taken as the one just typed.
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (caret <= 0)
        return;
    QString text = AsciiUpper(edit->text());
    if (text.isEmpty() || caret > text.size())
        return;

    // The text already contains the new character, so a "D" typed into an empty box selects the
    // DCS branch itself. In a text that starts otherwise, letters are refused.
    const QChar typed = text[caret - 1];
    bool allowed = IsAsciiDigit(typed);
    if (text[0] == u'D')
        allowed = allowed || typed == u'D' || typed == u'N' || typed == u'I';
    else
        allowed = allowed || typed == m_chDecimal;

    if (allowed && IsEditTextValid(text)) {
        edit->setText(text);
        // setText moves the caret to the end, so it is put back; otherwise typing in the middle of
        // a text would jump.
        edit->setCursorPosition(caret);
    } else {
        // With "88X" and the caret at 3, the "X" goes and the caret returns to 2.
        text.remove(caret - 1, 1);
        edit->setText(text);
        edit->setCursorPosition(caret - 1);
    }
}

void CQtCombox::PadDcsCode(QString& text)
{
    const int length = static_cast<int>(text.size());
    if (length == 0)
        return;
    if (length == 1) {
        text += QStringLiteral("000N");
        return;
    }
    const QChar last = text[length - 1];
    if (IsAsciiDigit(last)) {
        if (length == 2)
            text += QStringLiteral("00N");
        else if (length == 3)
            text += QStringLiteral("0N");
        else if (length == 4)
            text += QStringLiteral("N");
        return;
    }
    // The suffix comes off first so that the zeros land between digits and suffix: "D23I" becomes
    // "D23", then "D230", then "D230I". A text already holding three digits gets its suffix back
    // unchanged.
    text.chop(1);
    if (text.size() == 1)
        text += QStringLiteral("000");
    else if (text.size() == 2)
        text += QStringLiteral("00");
    else if (text.size() == 3)
        text += QStringLiteral("0");
    text += last;
}

void CQtCombox::NormalizeText()
{
    QLineEdit* edit = lineEdit();
    if (edit == nullptr)
        return;
    QString text = edit->text();
    if (text.isEmpty()) {
        setCurrentIndex(0);
        // The edit can differ from the entry even when the index is right, so the text is compared
        // as well. An empty list has no entry to return to and the box stays empty.
        if (count() > 0 && edit->text() != itemText(0))
            setEditText(itemText(0));
        m_strBeforeEdit = edit->text();
        return;
    }

    // The no-tone entry stays as it is, whatever its length.
    const QString off = QString::fromStdU16String(CLangText::GetLangString(kTextToneOff));
    if (!off.isEmpty() && text == off) {
        m_strBeforeEdit = text;
        return;
    }

    if (text.size() > kMaxToneTextLength)
        text.truncate(kMaxToneTextLength);
    if (off.isEmpty() || text != off) {
        text = AsciiUpper(text);
        if (text[0] == u'D') {
            PadDcsCode(text);
        } else {
            // A number whose reading would drop a digit is refused: the text
            // from before the user's edit comes back and is completed instead.
            const std::optional<double> typed = NumberText::TypedDecimal(text, m_chDecimal, false);
            // No value means a digit would be lost; a text without a number reads as 0 instead and
            // ends at the lower limit.
            if (!typed) {
                PromptMessage message;
                message.text = NumberText::TypedDecimalRefusal(edit->text(), TextId::TypedNumberUnreadable);
                message.parent = window();
                UserPrompts().Message(message);
                // The remembered text is emptied as it is taken. Should it be refused too, the
                // next round restores an empty text, which leads to the first entry and ends the
                // recursion.
                setEditText(std::exchange(m_strBeforeEdit, QString()));
                NormalizeText();
                return;
            }
            double tone = *typed;
            if (tone > kMaxCtcssTone)
                tone = kMaxCtcssTone;
            else if (tone < kMinCtcssTone)
                tone = kMinCtcssTone;
            // Typed "88" becomes "88.0", "300" becomes "254.1" and "50" becomes "67.0", each with
            // the box's own separator.
            text = FormatTenths(tone, m_chDecimal);
        }
    }
    if (edit->text() != text)
        setEditText(text);
    m_strBeforeEdit = text;
}

void CQtCombox::focusInEvent(QFocusEvent* event)
{
    // Coming back from the drop-down list is no new edit.
    if (event->reason() != Qt::PopupFocusReason)
        m_strBeforeEdit = currentText();
    CLengthCombo::focusInEvent(event);
}

void CQtCombox::focusOutEvent(QFocusEvent* event)
{
    // Opening the drop-down list does not count as leaving the box.
    const bool leaving = event->reason() != Qt::PopupFocusReason;
    // The text is completed before FocusLost is emitted, so a receiver reads the final text.
    if (leaving)
        NormalizeText();
    QComboBox::focusOutEvent(event);
    if (leaving)
        emit FocusLost();
}
