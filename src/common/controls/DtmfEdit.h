#pragma once
// CDtmfEdit: the single-line edit of 5-tone symbol strings (encode sequence
// digits, decode definition codes).
//
// The 31 symbols are the characters "0".."9", "A".."G", "R" and the
// four-character groups "(T1)", "(T2)", "(A1)".."(A8)", "(S1)".."(S3)"; a
// group counts as one symbol. The text holds at most maxSymbols symbols (16).
//
// Typing: a character is taken upper-case; Backspace always passes. Any other
// insertion (typed character, paste, drop, input-method text) is made, then
// the new text is split after the inserted characters: the left part must be
// a valid symbol string (an unfinished group at its end allowed), the right
// part empty or valid, and both counts together at most maxSymbols. Refused:
// the old text comes back with the caret where the insertion began.
//
// Leaving the edit cleans the text up: it is cut before the first character
// that cannot belong to a symbol, before a broken, unknown or unfinished
// group, before a lone T or S, and after the last whole symbol that fits the
// count; a stray ")" also takes the two characters before it.
#include <QLineEdit>
#include <QString>

namespace DtmfSymbols {

inline constexpr int kDefaultMaxSymbols = 16;

// Walks text once (characters taken as given) and answers whether it is a
// symbol string of at most maxSymbols symbols; an unfinished group at the
// very end is accepted and counted. *count (when given) gets the symbols
// counted up to where the walk stopped.
bool CheckSymbols(const QString& text, int maxSymbols, int* count = nullptr);

// Whether the inserted text is accepted: newText (already upper-cased) is
// the text after inserting insertedLength characters at position start.
bool AcceptInsertion(const QString& newText, int start, int insertedLength, int maxSymbols);

// The text left by the clean-up at focus loss.
QString CleanUp(const QString& text, int maxSymbols);

// Whether letter and digit form one of the groups (A1..A8, S1..S3, T1, T2).
bool IsGroup(QChar letter, QChar digit);

} // namespace DtmfSymbols

class CDtmfEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CDtmfEdit(QWidget* parent = nullptr);
    ~CDtmfEdit() override = default;

    // 1: the 5-tone symbol syntax (the pages set it before the user types).
    // Other modes take the text unchecked.
    void SetSyntaxMode(int mode) { m_nSyntaxMode = mode; }
    int SyntaxMode() const { return m_nSyntaxMode; }
    void SetMaxSymbols(int n) { m_nMaxSymbols = n; }
    int MaxSymbols() const { return m_nMaxSymbols; }
    // The symbols counted by the last check, insertion or clean-up.
    int SymbolCount() const { return m_nSymbolCount; }

    // Checks text against the syntax and the symbol limit; sets the count.
    bool CheckSymbols(const QString& text);
    // The symbols of the current text.
    int CountSymbols();
    // The clean-up of leaving the edit, on the current text.
    void CleanUpText();
    // Inserts text at the caret (replacing the selection) through the
    // typing rule; answers whether it was taken.
    bool InsertChecked(const QString& text);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    bool Checking() const { return m_nSyntaxMode == 1 && !isReadOnly(); }
    void PasteChecked(bool selection);

    int m_nSyntaxMode = 0;
    int m_nMaxSymbols = DtmfSymbols::kDefaultMaxSymbols;
    int m_nSymbolCount = 0;
};
