/*
 * Reduces what the user types, pastes, drops or commits through an input method to the allowed
 * characters before QLineEdit inserts it. The handlers share one path: FilterChars picks the
 * characters, the present text is noted, the base class inserts, and FinishInsert upper-cases the
 * result or brings the noted text back when the range check refuses it. The noting has to come
 * before the insertion, or there would be nothing to go back to. Control+V, the menu's paste entry
 * and the middle button meet in InsertFiltered. While the allowed set is empty, input goes on to
 * QLineEdit unfiltered and unchecked.
 */
#include "common/controls/SubEdit.h"

#include "common/Base.h"
#include "common/controls/NumberEntry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>
#include <limits>

namespace {

// Whether the platform edit would insert the key's text: printable text
// without Control (Control+Alt is AltGr on some keyboards and does insert).
bool InsertsText(const QKeyEvent* e)
{
    const QString text = e->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    // Tested ahead of the modifiers, so that a format character such as a zero-width joiner counts
    // as text even when it is typed with Control+Shift.
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    // A character beyond the 16-bit range arrives as a surrogate pair, whose first half alone is
    // not printable.
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

} // namespace

CSubEdit::CSubEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // The text is always black; a disabled edit keeps the style's grey.
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Text, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::Text, Qt::black);
    setPalette(pal);
}

void CSubEdit::SetAllowedChars(std::u16string_view chars, bool caseSensitive)
{
    if (caseSensitive) {
        m_strAllowed.assign(chars);
        return;
    }
    // "aB1" gives "AB1" followed by "ab1", and with repeats removed "AB1ab".
    const QString given = QString::fromStdU16String(std::u16string(chars));
    const QString both = given.toUpper() + given.toLower();
    m_strAllowed = CBase::UniqueChars(both.toStdU16String());
}

// The bounds are kept as texts and read anew at each check, so they follow the same base as the
// typed text. The text already in the edit is not checked here.
void CSubEdit::SetRangeCheck(bool enable, std::u16string_view maxText, std::u16string_view minText,
                             bool decimal, bool upperWhole)
{
    m_bRangeCheck = enable;
    m_strMax.assign(maxText);
    m_strMin.assign(minText);
    m_bDecimal = decimal;
    m_bUpperWhole = upperWhole;
}

std::int32_t CSubEdit::ReadValue(std::u16string_view text) const
{
    if (!m_bDecimal)
        return static_cast<std::int32_t>(CBase::HexToInt(text));
    const std::int64_t value =
        NumberText::LeadingInteger(QString::fromStdU16String(std::u16string(text)));
    // Clamped rather than cut to 32 bits: 4294967297 would otherwise wrap to 1 and pass a range of
    // 0 to 100.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

bool CSubEdit::IsInRange(std::u16string_view text) const
{
    const std::int32_t value = ReadValue(text);
    // Both bounds are themselves allowed.
    return !(value > ReadValue(m_strMax) || value < ReadValue(m_strMin));
}

bool CSubEdit::IsAllowed(QChar c) const
{
    return m_strAllowed.find(c.unicode()) != std::u16string::npos;
}

QString CSubEdit::FilterChars(const QString& text) const
{
    QString kept;
    kept.reserve(text.size());
    // Goes by UTF-16 units, so each half of a surrogate pair is looked up on its own.
    for (QChar c : text) {
        if (IsAllowed(c))
            kept += c;
    }
    return kept;
}

// Runs after the base class has inserted; oldText is the whole text from before. Upper-casing
// comes first, so the range check reads the final text. With a range of 1 to 255, a 6 typed after
// "25" makes 256, and "25" comes back.
void CSubEdit::FinishInsert(const QString& oldText)
{
    if (m_bUpperWhole) {
        const QString upper = text().toUpper();
        // setText clears the undo history, so it is called only when upper-casing changes
        // something.
        if (upper != text())
            setText(upper);
        setCursorPosition(static_cast<int>(upper.size()));
    }
    if (m_bRangeCheck && !IsInRange(text().toStdU16String())) {
        setText(oldText);
        setCursorPosition(static_cast<int>(oldText.size()));
    }
}

void CSubEdit::InsertFiltered(const QString& text)
{
    if (isReadOnly())
        return;
    if (!Filtering()) {
        insert(text);
        return;
    }
    const QString kept = FilterChars(text);
    // Inserting an empty text would still delete the selection.
    if (kept.isEmpty())
        return;
    const QString old = this->text();
    insert(kept);
    FinishInsert(old);
}

void CSubEdit::PasteFiltered(QClipboard::Mode mode)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return;
    InsertFiltered(clipboard->text(mode));
}

// The enabled states are worked out once, while the menu is built, so a menu has to be created
// afresh for each showing.
QMenu* CSubEdit::CreateContextMenu()
{
    // The edit's own menu, so that its paste entry goes through the filter.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool editable = !isReadOnly();
    const bool plain = echoMode() == QLineEdit::Normal;
    auto add = [this, menu](const char* name, const QString& label, QKeySequence::StandardKey key,
                            bool enabled, auto handler) {
        QString text = label;
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        // The part after the tab is only displayed as the shortcut; the keys themselves are
        // handled in keyPressEvent.
        if (!shortcut.isEmpty())
            text += u'\t' + shortcut;
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const bool canPaste = editable && clipboard != nullptr && !clipboard->text().isEmpty();
    add("edit-undo", QLineEdit::tr("&Undo"), QKeySequence::Undo, editable && isUndoAvailable(),
        [this] { undo(); });
    add("edit-redo", QLineEdit::tr("&Redo"), QKeySequence::Redo, editable && isRedoAvailable(),
        [this] { redo(); });
    menu->addSeparator();
    add("edit-cut", QLineEdit::tr("Cu&t"), QKeySequence::Cut,
        editable && hasSelectedText() && plain, [this] { cut(); });
    add("edit-copy", QLineEdit::tr("&Copy"), QKeySequence::Copy, hasSelectedText() && plain,
        [this] { copy(); });
    add("edit-paste", QLineEdit::tr("&Paste"), QKeySequence::Paste, canPaste,
        [this] { PasteFiltered(); });
    add("edit-delete", QLineEdit::tr("Delete"), QKeySequence::UnknownKey,
        editable && hasSelectedText(), [this] { del(); });
    menu->addSeparator();
    add("select-all", QLineEdit::tr("Select All"), QKeySequence::SelectAll,
        !text().isEmpty() && selectedText() != text(), [this] { selectAll(); });
    return menu;
}

// Alt is excluded because Control+Alt may be AltGr typing a character. Shift is not looked at, so
// Control+Shift+V counts as well.
bool CSubEdit::IsShortcutKey(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Z:
        return true;
    default:
        return false;
    }
}

bool CSubEdit::event(QEvent* e)
{
    // Claim the edit's own Control shortcuts before the window's menus see them.
    if (e->type() == QEvent::ShortcutOverride && IsShortcutKey(static_cast<QKeyEvent*>(e))) {
        // Accepting the override makes Qt deliver the key as an ordinary key press, which
        // keyPressEvent then handles by the same IsShortcutKey test.
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void CSubEdit::keyPressEvent(QKeyEvent* e)
{
    if (IsShortcutKey(e)) {
        switch (e->key()) {
        case Qt::Key_A:
            selectAll();
            break;
        case Qt::Key_C:
            copy();
            break;
        case Qt::Key_V:
            PasteFiltered();
            break;
        case Qt::Key_X:
            cut();
            break;
        // Reached for Z alone as long as IsShortcutKey lists these five keys; a key added there
        // needs its own case here, or it would undo.
        default: // Z
            undo();
            break;
        }
        e->accept();
        return;
    }
    // Has to stand before the call of the base class, whose own paste would bypass the filter.
    if (e->matches(QKeySequence::Paste)) { // Shift+Insert and the like
        PasteFiltered();
        e->accept();
        return;
    }
    // Backspace, Delete and the caret keys leave here, so FinishInsert does not run after them.
    if (!Filtering() || isReadOnly() || !InsertsText(e)) {
        QLineEdit::keyPressEvent(e);
        return;
    }

    const QString typed = e->text();
    const QString kept = FilterChars(typed);
    if (kept.isEmpty()) {
        e->accept(); // dropped: text, selection and caret stay as they are
        return;
    }
    const QString old = text();
    if (kept == typed) {
        QLineEdit::keyPressEvent(e);
    } else {
        QKeyEvent filtered(e->type(), e->key(), e->modifiers(), kept, e->isAutoRepeat(),
                           static_cast<ushort>(kept.size()));
        QLineEdit::keyPressEvent(&filtered);
        e->setAccepted(filtered.isAccepted());
    }
    FinishInsert(old);
}

void CSubEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // An empty commit string means the composition is still going on or was dropped; there is
    // nothing to filter yet.
    if (!Filtering() || isReadOnly() || e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    const QString kept = FilterChars(e->commitString());
    const QString old = text();
    if (kept == e->commitString()) {
        QLineEdit::inputMethodEvent(e);
    } else {
        // The base class gets the event even when no character is left, so that its preedit text
        // is still brought up to date.
        QInputMethodEvent filtered(e->preeditString(), e->attributes());
        filtered.setCommitString(kept, e->replacementStart(), e->replacementLength());
        QLineEdit::inputMethodEvent(&filtered);
    }
    if (!kept.isEmpty())
        FinishInsert(old);
}

void CSubEdit::contextMenuEvent(QContextMenuEvent* e)
{
    if (QMenu* menu = CreateContextMenu()) {
        // popup() returns at once, so the menu deletes itself on closing; otherwise one more child
        // would stay with the edit after each right click.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }
}

void CSubEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection where the platform has one.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (e->button() == Qt::MiddleButton && Filtering() && !isReadOnly() && clipboard != nullptr &&
        clipboard->supportsSelection()) {
        // Keeps the paste from replacing text selected in this edit.
        deselect();
        PasteFiltered(QClipboard::Selection);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void CSubEdit::dropEvent(QDropEvent* e)
{
    if (!Filtering() || isReadOnly() || e->mimeData() == nullptr || !e->mimeData()->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    const QString dropped = e->mimeData()->text();
    const QString kept = FilterChars(dropped);
    if (kept.isEmpty()) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return;
    }
    const QString old = text();
    QMimeData mime;
    mime.setText(kept);
    QDropEvent filtered(e->position(), e->possibleActions(), &mime, e->buttons(), e->modifiers(),
                        e->type());
    // When characters were dropped from a move, the source must keep its text.
    Qt::DropAction action = e->dropAction();
    // If "1x2" is moved here and only "12" is allowed, the drop is reported as a copy, provided
    // the source offers one.
    if (kept != dropped && action == Qt::MoveAction && (e->possibleActions() & Qt::CopyAction))
        action = Qt::CopyAction;
    filtered.setDropAction(action);
    QLineEdit::dropEvent(&filtered);
    // The source of the drag learns the outcome from the original event, so the action and
    // acceptance are copied back.
    e->setDropAction(filtered.dropAction());
    e->setAccepted(filtered.isAccepted());
    if (!filtered.isAccepted())
        return;
    FinishInsert(old);
    if (text() == old) {
        // Refused by the range check: report the drop as not taken, so a
        // move leaves the text at its source.
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
    }
}
