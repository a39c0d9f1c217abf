#pragma once
// CSubEdit: the single-line text box of the pages and dialogs, with
//  - a set of allowed characters: a typed character outside it is dropped;
//  - an optional range check: a typed character is refused when the text it
//    makes reads (decimal or hexadecimal) above the maximum or below the
//    minimum; the old text comes back with the caret at its end;
//  - optional upper-casing of the whole text after each accepted character,
//    with the caret moved to the end;
//  - Control+A, C, V, X and Z handled by the edit itself, ahead of any menu
//    shortcut of the window.
// Pasted and dropped text (Control+V, Shift+Insert, the context menu, the
// middle mouse button, drag and drop) and input-method text pass the same
// filter: characters outside the set are dropped, the rest is inserted, the
// text is upper-cased and range-checked as after a typed character. Text set
// by the program (setText) is never filtered. Backspace and Delete are never
// range-checked, so deleting can leave a value below the minimum.
// With no allowed set every character is accepted and nothing is checked.
// The text is drawn in black.
#include <QClipboard>
#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

class QMenu;

class CSubEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CSubEdit(QWidget* parent = nullptr);
    ~CSubEdit() override = default;

    // Case-sensitive: the characters as given. Otherwise the upper-case form
    // of the characters followed by their lower-case form, each character
    // once ("0123456789ABCDEF" gives the digits, A to F, a to f).
    void SetAllowedChars(std::u16string_view chars, bool caseSensitive);
    // Note the order: maximum before minimum. decimal: the texts are signed
    // decimal numbers, else hexadecimal (taken as signed 32-bit values).
    void SetRangeCheck(bool enable, std::u16string_view maxText, std::u16string_view minText,
                       bool decimal, bool upperWhole);

    const std::u16string& GetAllowedChars() const { return m_strAllowed; }
    bool IsRangeCheck() const { return m_bRangeCheck; }
    bool IsDecimal() const { return m_bDecimal; }
    bool IsUpperWhole() const { return m_bUpperWhole; }
    const std::u16string& GetMaxText() const { return m_strMax; }
    const std::u16string& GetMinText() const { return m_strMin; }

    // The text's number as the range check reads it (decimal or hexadecimal).
    std::int32_t ReadValue(std::u16string_view text) const;
    // True when the text reads within the minimum and the maximum.
    bool IsInRange(std::u16string_view text) const;

    // Inserts text at the caret, replacing the selection, as a paste does:
    // filtered, then upper-cased and range-checked. Does nothing when read-only.
    void InsertFiltered(const QString& text);
    // Pastes the clipboard (or the selection clipboard) through InsertFiltered.
    void PasteFiltered(QClipboard::Mode mode = QClipboard::Clipboard);
    // The context menu (undo, redo, cut, copy, paste, delete, select all;
    // object names "edit-undo" ... "select-all"), its paste entry going
    // through InsertFiltered. The menu is a child of the edit.
    QMenu* CreateContextMenu();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool Filtering() const { return !m_strAllowed.empty(); }
    bool IsAllowed(QChar c) const;
    QString FilterChars(const QString& text) const;
    // Upper-casing and range check after an accepted insertion.
    void FinishInsert(const QString& oldText);
    static bool IsShortcutKey(const QKeyEvent* e);

    std::u16string m_strAllowed;
    bool m_bRangeCheck = false;
    bool m_bDecimal = false;
    bool m_bUpperWhole = false;
    std::u16string m_strMax;
    std::u16string m_strMin;
};
