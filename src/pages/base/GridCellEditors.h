#pragma once
// CGridCellEditors: the in-place editors of a grid page. Three hidden
// editors live beside the grid (children of the grid's parent): a filtered
// text edit (CSubEdit), a drop-down list and a CTCSS/DCS tone box
// (CQtCombox). Each is made when it is first opened or asked for: a page
// that is only looked at makes none. A page opens one of them over a cell;
// the editor ends
//  - when it loses the focus (text edit, list, tone box), or the user
//    clicks elsewhere in the page's window (a click that takes no focus,
//    on the page's background or a label, included),
//  - when the user picks an entry of the list (a selection change),
//  - when Enter is pressed in the text edit,
//  - when the grid scrolls (the cell moves away from under the editor: what
//    was typed is handed over as leaving the editor does, never dropped),
//  - when the grid is switched off (as leaving it),
//  - and when the page asks (CommitOpen).
// Escape ends the open editor without handing anything over: the cell and
// its record keep their value, the grid takes the focus back (its arrows
// then move the current cell), and EditDropped tells the page. The editors
// are marked as the grid's (MarkCellEditor), so Tab walks on from them.
// The lists step by the wheel only while their list is open: a turn over a
// closed one scrolls the grid, which ends the edit (WheelFocus.h).
// Ending an editor hands its text to the page's commit handler, which writes
// the cell and the record. An editor the user left untouched (the same text,
// no entry picked) closes without a commit: a click into a cell and out again
// changes nothing, even where the cell's text is none of the list's entries. The handler may refuse (a bad name): the editor
// then stays open; the handler puts the old text back with RestoreText.
//
// Placement: the cell's left and top from GridCellLeft/GridCellTop (level 1),
// its size from the cell's twips at 14.936575 (x) and 14.919355 (y) twips per
// pixel; the text edit sits 2 pixels inside the cell, the lists cover it. An
// editor is widened past its cell where its text needs more room (as far as
// its host reaches), so it never shows its text cut.
#include "shell/PendingEditor.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <string_view>

class CMSHFlexGrid;
class CQtCombox;
class CSubEdit;
class QComboBox;
class QWidget;

// For any list laid over a grid's cell (these editors and the lists a page
// keeps of its own): true when the focus went into editor's drop-down list,
// which is no leaving of the editor (its list opening takes the focus).
bool FocusInCellList(const QWidget* editor);
// Hides a cell editor; one holding the focus (or whose list holds it) gives
// it to grid first, so that it goes nowhere else down the Tab order.
void HideCellEditor(QWidget* editor, QWidget* grid);
// Widens a cell editor (a line edit, a list, an editable list) placed over
// its cell to show its text whole, no further than its parent's right edge;
// it never narrows one. The editors here do it as they open and as their
// text changes; a page's own list over a cell calls it the same way.
void WidenCellEditorToItsText(QWidget* editor);

class CGridCellEditors : public CPendingEditor
{
    Q_OBJECT

public:
    enum class Editor
    {
        None,
        Text,
        List,
        Tone,
    };

    // What ends: the editor, its cell and its text. selectionChange is set
    // when the user picked a list entry (the list is still shown then).
    struct Commit
    {
        Editor editor = Editor::None;
        int row = 0;
        int col = 0;
        QString text;
        bool selectionChange = false;
    };
    // True: the editor closes. False: it stays open (refused).
    using CommitHandler = std::function<bool(const Commit&)>;

    static constexpr double kTwipsPerPixelX = 14.936575;
    static constexpr double kTwipsPerPixelY = 14.919355;

    // The editors are made as hidden children of host (null: the grid's
    // parent).
    explicit CGridCellEditors(CMSHFlexGrid* grid, QWidget* host = nullptr);
    ~CGridCellEditors() override;

    void SetCommitHandler(CommitHandler handler) { m_handler = std::move(handler); }

    // How OpenList finds the entry of the cell's text: exact or ignoring
    // letter case, and the entry selected when none matches (0 by default;
    // the trunking pages select entry 1).
    void SetListMatch(bool caseBlind, int fallbackIndex)
    {
        m_listCaseBlind = caseBlind;
        m_listFallback = fallbackIndex;
    }
    // A cell text no entry of the list equals shows as the list's kept
    // entry (KeptEntry.h), selected; choosing it commits nothing, so the
    // cell and its record keep their value. Off: the fallback entry shows.
    void SetKeepUnlisted(bool on) { m_keepUnlisted = on; }
    // Pixel offsets added to the place of the text edit and of the list
    // (a page whose editors sit a little off the cell).
    void SetEditorOffsets(QPoint textOffset, QPoint listOffset)
    {
        m_textOffset = textOffset;
        m_listOffset = listOffset;
    }

    CMSHFlexGrid* Grid() const { return m_grid; }
    // The object names (control ids) the editors take when they are made
    // (at once for one made already); 0 leaves an editor's name alone.
    void SetEditorIds(int textId, int listId, int toneId = 0);

    // The editors, each made when first asked for.
    CSubEdit* TextEditor() const { return TextBox(); }
    QComboBox* ListEditor() const { return ListBox(); }
    CQtCombox* ToneEditor() const { return Tone(); }

    // Opens the text edit over cell (row, col) with the cell's text, all of
    // it selected. allowedChars: characters accepted (empty: any); maxLength:
    // the longest text (0: no limit).
    void OpenText(int row, int col, std::u16string_view allowedChars, int maxLength);
    // Opens the drop-down list with items; the entry equal to the cell's
    // text is selected, else the fallback entry (shown only: unless the user
    // picks an entry, leaving the list commits nothing).
    void OpenList(int row, int col, const QStringList& items);
    // Opens the tone box filled in the given mode (FillToneCombo), showing
    // the cell's text.
    void OpenTone(int row, int col, int fillMode = 9);

    Editor OpenEditor() const { return m_open; }
    bool IsOpen() const { return m_open != Editor::None; }
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    // The widget of an editor kind.
    QWidget* EditorWidget(Editor editor) const;

    // Ends the open editor as its loss of focus does. True when no editor is
    // open afterwards (none was, or it closed); false when it was refused.
    bool CommitOpen() override;
    // Hides every editor without handing its text over.
    void HideAll();
    // After a refusal: the editor shows text again, selected; with keepFocus
    // it takes the focus back.
    void RestoreText(const QString& text, bool keepFocus);

    // Where an editor sits over the grid's current cell, in host coordinates.
    QRect EditorRect(Editor editor) const;

signals:
    // Escape ended the open editor; nothing was handed over.
    void EditDropped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Escape in the open editor: it closes without a commit.
    void DropOpen();
    void Place(Editor editor, int row, int col);
    void Show(Editor editor);
    bool Finish(Editor editor, bool selectionChange);
    QString EditorText(Editor editor) const;
    // True when the open editor still shows what it opened with.
    bool Untouched(Editor editor) const;
    // The editors, made when first asked for; null once the host is gone.
    CSubEdit* TextBox() const;
    QComboBox* ListBox() const;
    CQtCombox* Tone() const;
    // Hides an editor (HideCellEditor).
    void HideEditor(QWidget* editor);
    // Makes a new editor hidden, watched, named by id (when not 0), and next
    // to the grid in the focus chain.
    void Adopt(QWidget* editor, int id) const;
    // Watches the application's mouse presses while an editor is open.
    class CClickWatch;
    void WatchClicks(bool watch);
    void OnApplicationPress(QObject* watched);
    // True when a press on watched ends the open edit: in the grid's
    // window, outside the editor, its list and the grid.
    bool ClickEndsEdit(QObject* watched) const;

    QPointer<CMSHFlexGrid> m_grid;
    mutable CSubEdit* m_edit = nullptr;
    mutable QComboBox* m_list = nullptr;
    QPointer<QWidget> m_host;
    mutable CQtCombox* m_tone = nullptr;
    int m_textId = 0;
    int m_listId = 0;
    int m_toneId = 0;
    CommitHandler m_handler;
    Editor m_open = Editor::None;
    int m_row = 0;
    int m_col = 0;
    // What the open editor showed when it opened; for the list, whether
    // the user has picked or moved to an entry since.
    QString m_openText;
    bool m_listTouched = false;
    bool m_busy = false;
    QObject* m_clickWatch = nullptr;  // while an editor is open
    bool m_listCaseBlind = false;
    int m_listFallback = 0;
    bool m_keepUnlisted = false;
    QPoint m_textOffset;
    QPoint m_listOffset;
};
