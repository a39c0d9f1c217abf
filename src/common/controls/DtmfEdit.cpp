/*
 * A line edit whose text is a row of symbols, each a single character or a bracketed group such as
 * "(A1)", up to a maximum number. The DtmfSymbols functions hold the syntax and work on plain
 * strings. While Checking() holds, typed keys, pastes, drops and input method text all end in
 * InsertChecked, which changes the text first and puts the old one back when the result is
 * refused. Typing may leave a group unfinished; in syntax mode 1 the text is cleaned up when the
 * focus leaves.
 */
#include "common/controls/DtmfEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace DtmfSymbols {

namespace {

bool IsSingle(QChar c)
{
    static const QString kSingles = QStringLiteral("0123456789ABCDEFGR");
    return kSingles.contains(c);
}

// The characters a symbol can be made of.
bool IsSymbolChar(QChar c)
{
    return IsSingle(c) || c == u'T' || c == u'S' || c == u'(' || c == u')';
}

} // namespace

bool IsGroup(QChar letter, QChar digit)
{
    const char16_t d = digit.unicode();
    switch (letter.unicode()) {
    case u'A':
        return d >= u'1' && d <= u'8';
    case u'S':
        return d >= u'1' && d <= u'3';
    case u'T':
        return d == u'1' || d == u'2';
    default:
        return false;
    }
}

// Walks the text with a small state machine: 0 outside a group, 1 after "(", 2 after the group
// letter, 3 waiting for ")". A text that ends inside a group still passes, otherwise no group
// could be typed character by character. A group counts from its opening bracket, so "1(A" gives
// 2. After a wrong character, count holds the symbols begun before it.
bool CheckSymbols(const QString& text, int maxSymbols, int* count)
{
    int n = 0;
    int state = 0;
    QChar letter;
    bool ok = true;
    for (QChar c : text) {
        if (state == 0) {
            if (c == u'(') {
                ++n;
                state = 1;
            } else if (IsSingle(c)) {
                ++n;
            } else {
                ok = false;
            }
        } else if (state == 1) {
            if (c == u'A' || c == u'S' || c == u'T') {
                letter = c;
                state = 2;
            } else {
                ok = false;
            }
        } else if (state == 2) {
            if (IsGroup(letter, c))
                state = 3;
            else
                ok = false;
        } else {
            if (c == u')')
                state = 0;
            else
                ok = false;
        }
        if (!ok)
            break;
    }
    if (count != nullptr)
        *count = n;
    return ok && n <= maxSymbols;
}

// Checks the text up to the end of the insertion and the text behind it separately, each starting
// outside a group. So "(" can be typed before "12": the halves "(" and "12" pass with 1 + 2 = 3
// symbols, though "(12" as a whole would fail. Inside a finished group nothing can be inserted,
// because the right half, such as "1)", fails at its bracket.
bool AcceptInsertion(const QString& newText, int start, int insertedLength, int maxSymbols)
{
    const int split = std::max(0, start + insertedLength);
    const QString left = newText.left(split);
    const QString right = newText.mid(split);
    int leftCount = 0;
    if (!CheckSymbols(left, maxSymbols, &leftCount))
        return false;
    int rightCount = 0;
    if (!right.isEmpty() && !CheckSymbols(right, maxSymbols, &rightCount))
        return false;
    return leftCount + rightCount <= maxSymbols;
}

// Shortens a text instead of refusing it. Unlike in CheckSymbols, a group still open at the end
// does not stay: "12(A" becomes "12". With maxSymbols 2, "(A1)23" becomes "(A1)2".
QString CleanUp(const QString& text, int maxSymbols)
{
    int end = 0;
    while (end < text.size() && IsSymbolChar(text.at(end)))
        ++end;
    // The first character no symbol can contain, a lower-case letter included, ends the text here,
    // so the loop below meets only known characters.
    const QString t = text.left(end);
    int count = 0;
    int i = 0;
    while (i < t.size()) {
        const QChar c = t.at(i);
        if (c == u'(') {
            // A whole, known group counts once; anything else ends the text
            // before its bracket.
            if (i + 3 >= t.size() || t.at(i + 3) != u')' || !IsGroup(t.at(i + 1), t.at(i + 2)))
                return t.left(i);
            if (count + 1 > maxSymbols)
                return t.left(i);
            ++count;
            i += 4;
            continue;
        }
        if (c == u')') {
            // A bracket without its group: near the start the whole text
            // goes, else the bracket and the two characters before it.
            if (i < 3)
                return QString();
            // For a group that lost its opening bracket this removes the rest of it: in "12A1)"
            // the bracket is at 4, and the first 2 characters stay.
            return t.left(i - 2);
        }
        if (c == u'T' || c == u'S')
            return t.left(i); // a group letter outside a group
        if (count + 1 > maxSymbols)
            return t.left(i);
        ++count;
        ++i;
    }
    return t;
}

} // namespace DtmfSymbols

namespace {

bool InsertsText(const QKeyEvent* e)
{
    const QString text = e->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers mods = e->modifiers();
    // Control alone marks a shortcut; Control with Alt passes, since AltGr characters can arrive
    // with both modifiers.
    if (mods & Qt::ControlModifier && !(mods & Qt::AltModifier))
        return false;
    return text.at(0).isPrint();
}

} // namespace

CDtmfEdit::CDtmfEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

bool CDtmfEdit::CheckSymbols(const QString& text)
{
    return DtmfSymbols::CheckSymbols(text, m_nMaxSymbols, &m_nSymbolCount);
}

// Counts on an upper-case copy; the text shown stays as it is.
int CDtmfEdit::CountSymbols()
{
    CheckSymbols(text().toUpper());
    return m_nSymbolCount;
}

void CDtmfEdit::CleanUpText()
{
    const QString cleaned = DtmfSymbols::CleanUp(text(), m_nMaxSymbols);
    if (cleaned != text())
        setText(cleaned);
    CheckSymbols(cleaned);
}

// Lets the edit insert first, so that replacing the selection and the length limit work as usual,
// then judges the upper-case result. Returns whether the insertion stayed.
bool CDtmfEdit::InsertChecked(const QString& inserted)
{
    if (isReadOnly())
        return false;
    if (!Checking()) {
        insert(inserted);
        return true;
    }
    const QString old = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    insert(inserted);
    const QString made = text().toUpper();
    // The characters the edit took end at the caret (its length limit may
    // have cut them).
    const int length = cursorPosition() - start;
    const bool ok = DtmfSymbols::AcceptInsertion(made, start, length, m_nMaxSymbols);
    if (ok) {
        int leftCount = 0;
        int rightCount = 0;
        DtmfSymbols::CheckSymbols(made.left(start + length), m_nMaxSymbols, &leftCount);
        DtmfSymbols::CheckSymbols(made.mid(start + length), m_nMaxSymbols, &rightCount);
        m_nSymbolCount = leftCount + rightCount;
        if (made != text())
            setText(made);
        // setText leaves the caret at the end, so it goes back behind the inserted characters.
        setCursorPosition(start + length);
    } else {
        setText(old);
        setCursorPosition(start);
        CheckSymbols(old);
    }
    return ok;
}

void CDtmfEdit::PasteChecked(bool selection)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return;
    const QString pasted = clipboard->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
    if (!pasted.isEmpty())
        InsertChecked(pasted);
}

bool CDtmfEdit::event(QEvent* e)
{
    // The edit's own Control shortcuts come before the window's menus.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        // An accepted override makes the toolkit send the key as an ordinary key press, which
        // keyPressEvent then handles.
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CDtmfEdit::keyPressEvent(QKeyEvent* e)
{
    // Backspace is not checked, so it can break up a group; otherwise a wrong symbol could not be
    // removed step by step.
    if (!Checking() || e->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        PasteChecked(false);
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        // A cut is checked like an insertion of nothing.
        const QString old = text();
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        cut();
        // Cutting "A1" out of "(A1)" leaves "(" and ")"; the right half fails and the old text
        // returns. The clipboard keeps what was cut.
        if (!DtmfSymbols::AcceptInsertion(text(), start, 0, m_nMaxSymbols)) {
            setText(old);
            setCursorPosition(start);
        }
        e->accept();
        return;
    }
    if (!InsertsText(e)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    InsertChecked(e->text());
    e->accept();
}

void CDtmfEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (!Checking() || e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    // The composition ends; its text goes through the typing rule.
    const QString committed = e->commitString();
    // An empty event clears the composition without inserting anything, so the committed text
    // enters once, through InsertChecked.
    QInputMethodEvent none(QString(), {});
    QLineEdit::inputMethodEvent(&none);
    InsertChecked(committed);
    e->accept();
}

void CDtmfEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (m_nSyntaxMode == 1)
        CleanUpText();
}

void CDtmfEdit::dropEvent(QDropEvent* e)
{
    if (!Checking() || e->mimeData() == nullptr || !e->mimeData()->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    const QString dropped = e->mimeData()->text();
    // Without this, InsertChecked would replace the selection instead of inserting where the text
    // was dropped.
    deselect();
    setCursorPosition(cursorPositionAt(e->position().toPoint()));
    const bool taken = InsertChecked(dropped);
    // Taken as a copy, so a move never takes the text from its source.
    e->setDropAction(taken ? Qt::CopyAction : Qt::IgnoreAction);
    e->setAccepted(taken);
}

void CDtmfEdit::mouseReleaseEvent(QMouseEvent* e)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Handled here because the base class would paste the mouse selection unchecked.
    if (e->button() == Qt::MiddleButton && Checking() && clipboard != nullptr && clipboard->supportsSelection()) {
        deselect();
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
        PasteChecked(true);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void CDtmfEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    if (menu == nullptr)
        return;
    if (Checking()) {
        // The menu's paste goes through the typing rule.
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QStringLiteral("edit-paste")) {
                // The action's own connection must go first, or the unchecked paste would run as
                // well.
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] { PasteChecked(false); });
            }
        }
    }
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}
