#pragma once
// CPdtBaseShortTxtFrm: the ten trunking quick texts of m_PdtBaseSettings in
// a grid of row number and text, edited in place. The table is the one of
// the layout the marker file "Pellavor1.txt" selects, tested again at each
// use (load, edit, store, snapshot): 23 characters per text without the
// marker, 92 with it. The last text that is left can not be emptied.
#include "pages/pdt/TrunkGridPage.h"

#include <memory>

class CPdtBaseShortTxtFrm : public CTrunkGridPage
{
    Q_OBJECT
public:
    explicit CPdtBaseShortTxtFrm(QWidget* parent = nullptr);


    void OnGridClick(int row, int col) override;
    void LoadGrid();
    void StoreGrid();
    void StoreControls() override { StoreGrid(); }

protected:
    void OnInitialUpdate() override;
    std::vector<std::uint8_t> CaptureBlock() const override;

private:
    void InitGrid();
    void SetTexts();
    bool CommitCell(const CGridCellEditors::Commit& commit) override;

};
