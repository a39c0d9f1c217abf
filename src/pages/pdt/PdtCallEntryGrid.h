#pragma once
// CPdtCallEntryGrid: the grid page of the trunking call entries
// (PDT_CALL_KEY_DATA), shared by the call keys (CPdtBaseOneKeyCallFrm, five
// entries) and the one-key calls (CPdtBaseShortCutFrm, entries 1..10 of
// fifteen, with a number column before the others). Each row shows a
// contact, a call mode and a message, chosen in an in-place list whose
// choices follow the cells to their left (PdtCallEntryRules); the one-key
// number is typed in place. The grid reaches the table when the page is
// deactivated; ReloadGrid rebuilds it from the table (whenever the table the
// shape names changed, e.g. after a contact was deleted). Quick texts are offered from the layout the marker
// file selects, the table the quick texts page edits. Contacts and messages
// are kept by number in their cells, never found again by a name or text
// that two records may share.
#include "model/ModelChanges.h"
#include "pages/pdt/TrunkGridPage.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct PDT_CALL_KEY_DATA;

class CPdtCallEntryGrid : public CTrunkGridPage
{
    Q_OBJECT
public:
    static constexpr int kIdHelp = 1040;

    struct SHAPE
    {
        const char* className;
        int captionId;
        int entries;         // rows shown and stored
        int tableEntries;    // entries of the table (snapshot)
        bool numberColumn;   // the one-key calls
        const int* widths;   // twips per column
        ModelTable table;    // the table shown: the page reloads when it changed
    };

    CPdtCallEntryGrid(const SHAPE& shape, QWidget* parent = nullptr);


    // The columns (shifted by one on the one-key page).
    int ContactCol() const { return m_off + 1; }
    int CallModeCol() const { return m_off + 2; }
    int MessageCol() const { return m_off + 3; }
    int Cols() const { return m_off + 4; }

    void ReloadGrid();
    void StoreGrid();
    void StoreControls() override { StoreGrid(); }
    void OnGridClick(int row, int col) override;
    // The choices of a cell's list.
    QStringList FillCellCombo(int col, int row) const;

protected:
    void OnInitialUpdate() override;
    virtual PDT_CALL_KEY_DATA* Entries() const = 0;
    virtual void SetupKeyColumn() = 0;

private:
    bool CommitCell(const CGridCellEditors::Commit& commit) override;
    bool OnCellComboSelChange(int row, int col, const QString& text, int index);
    // A contact or message cell keeps the number of its record (item data):
    // the stored one until another entry is chosen.
    std::optional<int> CellRef(int row, int col) const;
    void SetCellRef(int row, int col, int ref);
    std::vector<QString> MessageTextsOfRow(int row) const;
    // The contact of a row (by its cell's number; a cell without one by its
    // name).
    int RowContact(int row) const;
    // The record numbers of FillCellCombo's entries (contact and message
    // columns; empty for the others).
    std::vector<int> CellComboRefs(int col, int row) const;
    void OnNumberEditKillFocus(int row, const QString& text);
    // The call type that rules row's call modes (kNumberOnly for a one-key
    // row with a number and no contact).
    int RowCallType(int row) const;
    int CallModeIdOf(int row, const QString& text) const;
    std::vector<QString> QuickTexts() const;
    std::vector<QString> StatusTexts() const;
    bool OfferCode5() const;

    SHAPE m_shape;
    int m_off = 0;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
