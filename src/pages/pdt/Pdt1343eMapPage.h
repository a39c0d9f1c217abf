#pragma once
// The base of the two 1343-E map pages over the run's own tables of 32 rows
// of 16 bytes (CPdtDial1343eStrMapFrm, CPdtDial1343eCodeMapFrm).
// Both show one grid line per row in use, in row-number order, with the row
// number in a hidden last column. Add writes the new row at once (first
// free row number, the line after the smaller row numbers); Delete clears
// the current line's row at once and keeps one row at least. The check box
// is shown from the first row and stored into every row in use. Cells take
// what is typed; a value above 65535 is refused with a message naming the
// range; a scroll of the grid commits the open editor as leaving it does.
// The tables live for the program run only; the page says so.
#include "pages/pdt/PdtMemoryOnlyRules.h"
#include "pages/pdt/TrunkGridPage.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;

class CPdt1343eMapPage : public CTrunkGridPage
{
    Q_OBJECT
public:

    QCheckBox* CheckBox() const { return m_check; }

    void OnGridClick(int row, int col) override;
    void OnAdd();
    void OnDelete();
    void StoreControls() override;

protected:
    // What a page gives: its shape and the conversion of its rows.
    struct SHAPE
    {
        const char* className;
        int captionText;
        int checkId;
        int checkText;
        std::vector<int> widths;   // column 0 first, the hidden column last
        std::vector<int> headers;  // columns 1.. (the hidden one without)
        std::vector<int> valueCols;
        int newRowFreeCol;         // the column the new row's free number fills (5)
        bool selectsFirstRow;      // the grid's first row is selected when the page opens
    };
    explicit CPdt1343eMapPage(const SHAPE& shape, QWidget* parent);

    // The table of 32 rows of 16 bytes; null without a configuration.
    virtual std::uint8_t* Table() const = 0;
    // The entries of a choice column; empty for a column that is none.
    virtual QStringList Choices(int col) const = 0;
    // Cells 1..cols-2 of a stored row.
    virtual QStringList ShowRow(const std::uint8_t* row) const = 0;
    // Writes the cells (1..cols-2) and the check into a row whose bytes are
    // all 0xFF but its row number.
    virtual void StoreRow(const QStringList& cells, bool check, std::uint8_t* row) const = 0;
    // A new row's defaults (row number set already, the rest 0xFF).
    virtual void NewRow(std::uint8_t* row, int freeNumber) const = 0;

    void OnInitialUpdate() override;

    // A value cell's number as stored (cells hold only accepted numbers; a
    // text that is not a number stores 0).
    static std::uint16_t CellWord(const QString& cell);
    static QString ChoiceText(const QStringList& entries, int index);

private:
    int HiddenCol() const { return static_cast<int>(m_shape.widths.size()) - 1; }
    bool IsValueCol(int col) const;
    void SetupGrid();
    void LoadControls();
    void ShowMapRow(int n, int line);
    bool CommitCell(const CGridCellEditors::Commit& commit) override;
    int RowsInUse() const;

    SHAPE m_shape;
    QCheckBox* m_check = nullptr;
    std::array<bool, MemoryOnlyRules::kMapRows> m_inUse{};
    int m_count = 0;
};
