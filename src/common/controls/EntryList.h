#pragma once
// CEntryList: a list box of named entries, each carrying a number (a record
// or channel number), as the list-pair pages show them: the available and
// the chosen entries. It is a list view over a model of its own that keeps
// one text and one number per row, nothing else.
//
// QListWidget made an item object per entry and announced each entry's
// number on its own; a page offering a thousand channels spent most of its
// opening on that. Here a whole list goes in as one step (SetEntries), and
// single entries go in and out with the usual row announcements, so the
// view keeps its selection and current row as it would for any model.
//
// The number is also the entry's kItemDataRole value, for code that reads
// the view's model.
#include "common/controls/EntryModel.h"

#include <QListView>
#include <QString>

#include <optional>
#include <vector>

class CEntryList : public QListView
{
    Q_OBJECT

public:
    using Entry = CEntryModel::Entry;

    explicit CEntryList(QWidget* parent = nullptr);
    ~CEntryList() override;

    int Count() const;
    // An empty text and 0 for a row the list lacks.
    QString Text(int row) const;
    int Data(int row) const;
    Entry EntryAt(int row) const;
    // Changes the text of a row the list holds.
    void SetText(int row, const QString& text);

    // Replaces every entry in one step; nothing is current afterwards.
    void SetEntries(std::vector<Entry> entries);
    void Clear();
    // Inserts at row (clamped to 0..Count()); answers the row.
    int Insert(int row, Entry entry);
    int Append(Entry entry);
    // Appends several entries as one insertion.
    void AppendEntries(std::vector<Entry> entries);
    // Removes a row and answers its entry; none for a row the list lacks.
    std::optional<Entry> Take(int row);
    // Moves a row to another place, keeping it current when it was.
    void Move(int from, int to);

    // The current row, -1 without one.
    int CurrentRow() const;
    // Makes row current and the only selected row; -1 (or a row the list
    // lacks) clears the current row and the selection.
    void SetCurrentRow(int row);
    bool IsSelected(int row) const;

signals:
    void CurrentRowChanged(int row);

private:
    CEntryModel* m_pModel = nullptr;
};
