#pragma once
// CPdt1343SchemeFrm: the MPT 1343 numbering scheme of PDT (m_Pdt1343Scheme)
// in a grid, with the fleet size and the fleet group number of the dial-mode
// block. The block rules are NumberSchemeRules over the rows shown; a new
// fleet size rebuilds the scheme and starts the contacts and group tables
// over, as a dial-mode change does.
#include "pages/pdt/NumberSchemeRules.h"
#include "pages/pdt/TrunkGridPage.h"

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

class CPdt1343SchemeFrm : public CTrunkGridPage
{
    Q_OBJECT
public:
    static constexpr int kIdFleetSizeLabel = 1987;
    static constexpr int kIdFleetSize = 1988;
    static constexpr int kIdFleetGroupLabel = 3723;
    static constexpr int kIdFleetGroup = 3724;
    static constexpr int kCols = 6;

    explicit CPdt1343SchemeFrm(QWidget* parent = nullptr);


    void StoreControls() override;
    void OnGridClick(int row, int col) override;
    void OnAdd();
    void OnDelete();
    void OnFleetSizeChange();

protected:
    void OnInitialUpdate() override;
    // The table shown and its description (PDT: m_Pdt1343Scheme, 100 rows).
    virtual NUMBER_SCHEME_ROW_DATA* Table() const;
    virtual const NumberSchemeRules::TABLE_DESC& Desc() const;
    // Three-digit member numbers (PDT: the dial-mode block's fleet size).
    virtual bool ThreeDigit() const;
    // The fleet-size and fleet-group fields, with the dial-mode block they
    // edit (PDT only).
    virtual bool HasFleetFields() const { return true; }
    virtual void SetCaptionAndSnapshot();

private:
    void SetupGrid();
    void LoadControls();
    void ShowSchemeRow(int n, int row, const NumberSchemeRules::ROW& data);
    void GreySchemeRowStartCell(int row);
    std::vector<NumberSchemeRules::ROW> GridRows() const;
    bool CommitCell(const CGridCellEditors::Commit& commit) override;

    QComboBox* m_pFleetSize = nullptr;
    QLineEdit* m_pFleetGroup = nullptr;
    QPushButton* m_pAdd = nullptr;
    bool m_bLoading = false;
    // What the page showed when it loaded or last stored: each fleet field
    // is written only when the user changed it since.
    void RememberShown();
    bool m_bShownValid = false;
    int m_nShownFleetSize = -1;
    QString m_ShownFleetGroup;
};
