#pragma once
// CMptStatusMsgFrm: the 32 status messages of the MPT1327 system in the
// working set (m_MptWork.status_messages) in a grid of text, code and the
// hidden message number, with the row map m_MptStatusRows. New messages get
// a numbered default text, the row their slot gives them and the code after
// the code of the row above (or the next free one), so that the codes run as
// the rows do; at least one message always stays. A cell edit is checked when its editor is left, by Enter or
// by a scroll of the grid alike (MptStatusRules), and each accepted row goes
// straight into the block.
#include "pages/pdt/TrunkGridPage.h"

#include <memory>
#include <vector>

class QPushButton;

class CMptStatusMsgFrm : public CTrunkGridPage
{
    Q_OBJECT
public:
    static constexpr int kIdGrid = 1899;
    static constexpr int kCols = 4;

    explicit CMptStatusMsgFrm(QWidget* parent = nullptr);


    void OnGridClick(int row, int col) override;
    void OnAdd();
    void OnDelete();

protected:
    void OnInitialUpdate() override;

private:
    void InitStatusMsgPageTexts();
    void FillGrid();
    void FillRow(int n, int row);
    void StoreMessageRow(int row);
    // The codes of the used messages other than message skipN (0: none).
    std::vector<int> OtherCodes(int skipN) const;
    // The code of the row above `row` (-1 for the first row or none).
    int PreviousCode(int row) const;
    bool CommitCell(const CGridCellEditors::Commit& commit) override;
    int MessageCount() const;

    QPushButton* m_pAdd = nullptr;
};
