#pragma once
// CRowEditDialog: the modal editor that shows one row of a list page and
// steps through that list's rows. The dialog holds a row box (4 characters)
// with an up/down pair; a step
//   1. validates what the dialog shows (ValidateRow shows its own message;
//      a refusal keeps the dialog on the row and stores nothing),
//   2. stores the row (StoreRow),
//   3. tells the list page (IRowListOwner::RowStored) so that it refills the
//      row,
//   4. moves to row r + 1 or r - 1, wrapping from the last row to 1 and from
//      1 to the last row, and loads it (LoadRow); the row box takes the focus
//      with its text selected.
// The row box shows the row's number in the list (IRowListOwner::RowNumber),
// which a filter showing some rows only leaves as it is. A number typed into
// the row box and confirmed (Enter or leaving the box) moves the same way:
// validate, store, notify, then load the row showing that number (the next
// one shown above it, else the last row).
//
// OK (the OK button, or Enter while it has the focus) validates, stores,
// notifies and closes with Accepted; Enter elsewhere does nothing. The
// window's close box and Escape (and a hidden Cancel) close without storing
// the row shown: every block named with AddSnapshotBlock is put back as it
// was when the row was shown (after the last store, by stepping or at
// opening), so nothing done to the row shown since is kept, whatever an
// editor wrote at once on the way (a choice that moves references, a list the
// row left); the tables put back are announced, and the list page is told to
// refill the row. Rows stored while stepping stay stored.
//
// Modified flag: the dialog copies the blocks named with AddSnapshotBlock
// when it opens (Open) and, when it closes, sets g_bConfigModified when the
// flag is still clear and a block differs from the copy. It never touches the
// list page's own snapshot.
//
// Hand-over: a dialog whose row belongs to another editor (a railway row in
// the analog editor and the reverse) calls HandOver(row); the dialog closes
// with Accepted without storing and HandOverRow() tells the opener which
// row to open in the other editor.
#include "model/ModelChanges.h"
#include "pages/base/FormHelpers.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <vector>

class QLineEdit;
class QPushButton;
class QToolButton;

// What a list page offers the row editors it opens. The list page implements
// it; rows are 1-based rows of the list page (grid rows without the heading).
class IRowListOwner
{
public:
    virtual ~IRowListOwner() = default;
    // The number of data rows the list shows.
    virtual int RowCount() const = 0;
    // The record number (channel number 1..1024) shown in row; 0 when the row
    // shows none.
    virtual int RowRecordNumber(int row) const = 0;
    // The number the list shows for row (its number column): the row itself
    // unless a filter shows only some rows of the list, which keep theirs.
    virtual int RowNumber(int row) const { return row; }
    // The row showing number, else the first row showing a higher one, else
    // the last row; 0 without rows.
    int RowOfNumber(int number) const;
    // The editor stored the record of row; the list refills the row.
    virtual void RowStored(int row) = 0;
    // True when the row is edited by the railway editor (model QV435 rows
    // whose railway column shows the on text).
    virtual bool IsRailwayRow(int row) const
    {
        (void)row;
        return false;
    }
};

class CRowEditDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CRowEditDialog(IRowListOwner* owner, QWidget* parent = nullptr);
    ~CRowEditDialog() override;

    IRowListOwner* Owner() const { return m_pOwner; }
    // The row shown (1-based); 0 before a row was loaded.
    int CurrentRow() const { return m_nRow; }

    QLineEdit* RowEdit() const { return m_pRowEdit; }
    QToolButton* RowUpButton() const { return m_pRowUp; }
    QToolButton* RowDownButton() const { return m_pRowDown; }
    QPushButton* OkButton() const { return m_pOk; }
    // The dialog's control with the id.
    template <typename T>
    T* Ctl(int id) const
    {
        return Form::Ctl<T>(this, id);
    }

    // Builds the dialog (BuildControls), copies the snapshot blocks and
    // loads the row. Call once before exec()/show().
    void Open(int row);

    // One step of the spinner: delta > 0 is up (next row), else down. False
    // when validation refused (nothing stored, the row stays).
    bool StepRow(int delta);
    // Validate, store, notify and load another row (1..RowCount; clamped).
    bool MoveToRow(int row);
    // The OK button: validate, store, notify, close. False when refused.
    bool OnOk();

    // The row the opener is to open in the other editor; 0 when the dialog
    // closed normally.
    int HandOverRow() const { return m_nHandOverRow; }

    // The row after row stepping by delta within 1..count, wrapping.
    static int WrapRow(int row, int delta, int count);

protected:
    // Builds the dialog's own controls; the row box, its spinner and the OK
    // button already exist (place them with RowPanel() / OkButton()).
    virtual void BuildControls() = 0;
    // Checks what the dialog shows; shows the message itself. False keeps
    // the dialog on the row.
    virtual bool ValidateRow() = 0;
    // Writes the controls into the record of the row shown.
    virtual void StoreRow() = 0;
    // Shows the record of row (1..RowCount). A subclass that hands the row
    // over calls HandOver and returns.
    virtual void LoadRow(int row) = 0;

    // True once the dialog ends (OK, Escape, its close box) or goes: a box
    // left as it goes runs no check and says nothing.
    bool IsEnding() const { return m_bClosed; }
    // The widget that holds the row box, its label and the spinner.
    QWidget* RowPanel() const { return m_pRowPanel; }
    // Names a byte range compared on close for the modified flag and put
    // back when the dialog ends without storing the row shown; tables are
    // announced when it is put back changed.
    void AddSnapshotBlock(void* data, std::size_t size, TableSet tables = {});
    // Closes the dialog (Accepted, nothing stored) so that the opener opens
    // row in the other editor.
    void HandOver(int row);
    // Sets the row shown and the row box's text without loading.
    void SetShownRow(int row);
    // Cuts every signal of the dialog's controls to the dialog. Destructors
    // call it first: a shown dialog loses its focus while Qt takes it apart,
    // and a control's signal must not reach a half-destroyed editor (the row
    // box would commit the row through the gone ValidateRow and StoreRow).
    void DisconnectControls();

    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab follow the dialog's reading order.
    bool focusNextPrevChild(bool next) override;

private:
    void OnRowEditFinished();
    bool CommitRow();
    void LoadAndFocus(int row);
    // The blocks as they are now: what an end without storing puts back.
    void TakeKeptCopies();
    // Puts back the blocks changed since the row was shown and announces
    // their tables.
    void PutBackKeptCopies();

    IRowListOwner* m_pOwner = nullptr;
    QWidget* m_pRowPanel = nullptr;
    QLineEdit* m_pRowEdit = nullptr;
    QToolButton* m_pRowUp = nullptr;
    QToolButton* m_pRowDown = nullptr;
    QPushButton* m_pOk = nullptr;
    int m_nRow = 0;
    int m_nHandOverRow = 0;
    bool m_bLoading = false;
    bool m_bClosed = false;

    struct Block
    {
        std::uint8_t* data;
        std::size_t size;
        TableSet tables;
        std::vector<std::uint8_t> copy;  // at opening: the modified flag
        std::vector<std::uint8_t> kept;  // when the row was shown
    };
    std::vector<Block> m_Blocks;
};
