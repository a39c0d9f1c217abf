#pragma once
// CTelemtryFrm: the five telemetry entries of TELEMETRY_DATA in a grid (two
// choices, a digital contact and a digital channel each, chosen in place
// from a drop list) and the common value below it (a form row). A contact
// or channel cell keeps the number of its record (item data): the stored one
// until another entry is chosen, so two records of the same name are never
// confused; a number no contact or channel can have (the cell shows none) is
// written back as none at every store (Telemetry::RepairEntry). Leaving a
// list without choosing changes nothing. A choice past its list is
// corrected as the page opens (Telemetry::RepairChoices), so its cell shows
// the value the record holds. The rules are TelemetryRules.h.
#include "model/Records.h"
#include "pages/base/GridNamedFields.h"
#include "pages/base/PageForm.h"
#include "shell/PageBase.h"

#include <memory>
#include <vector>

class CGridCellEditors;
class CMSHFlexGrid;

class CTelemtryFrm : public CPageBase, public IFormPage, public IGridNamedFields
{
    Q_OBJECT
public:
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdList = 1049;
    static constexpr int kIdEdit = 1047;
    static constexpr int kIdValue = 3647;
    static constexpr int kIdValueSpin = 3648;
    static constexpr int kIdValueLabel = 3646;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;

    explicit CTelemtryFrm(QWidget* parent = nullptr);
    ~CTelemtryFrm() override;

    void StoreControls() override;
    void CommitPendingEdit() override;
    std::vector<Bound> PageForms() override;

    CMSHFlexGrid* Grid() const { return m_grid; }
    CGridCellEditors* CellEditors() const { return m_editors.get(); }
    // A click on a grid cell (what the grid's Click does).
    void OnGridClick(int row, int col);
    // The entries of the drop list of a column (2 to 5).
    QStringList ColumnItems(int col) const;
    // IGridNamedFields: the two choice columns name each entry's choices.
    std::vector<GRID_NAMED_FIELD> NamedFields(const CMSHFlexGrid* grid) const override;

protected:
    void OnInitialUpdate() override;

private:
    void BuildControls();
    void LayoutGrid();
    void LoadGrid();
    void SetCellRef(int row, int col, int number);
    int CellRef(int row, int col) const;
    // The record numbers of ColumnItems' entries (columns 4 and 5).
    std::vector<int> ColumnRefs(int col) const;
    // The text of a stored contact or channel number (columns 4 and 5); one
    // the column's list does not offer shows as its kept entry.
    QString RefText(int col, int number) const;

    std::unique_ptr<CPageForm<TELEMETRY_DATA>> m_pForm;
    CMSHFlexGrid* m_grid = nullptr;
    std::unique_ptr<CGridCellEditors> m_editors;
    std::vector<int> m_OpenRefs;  // the records of the open list's entries
    int m_nOpenIndex = -1;        // the entry the open list showed when it opened
};
