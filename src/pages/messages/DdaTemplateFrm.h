#pragma once
// CDdaTemplateFrm: the list of up to ten DDA template files kept in the
// configuration (path, length and first four bytes of each) and the one
// chosen of them. Changes are stored at once.
#include "shell/PageBase.h"

class CGridCellEditors;
class CMSHFlexGrid;
class QComboBox;
class QPushButton;

class CDdaTemplateFrm : public CPageBase
{
    Q_OBJECT

public:
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdEdit = 1047;
    static constexpr int kIdChoice = 3605;
    static constexpr int kIdChoiceLabel = 3604;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdDelete = 1007;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;

    CDdaTemplateFrm();
    ~CDdaTemplateFrm() override;

    CMSHFlexGrid* Grid() const { return m_pGrid; }
    CGridCellEditors* CellEditors() const { return m_pEditors; }

    void RefreshList();
    void AddTemplate();
    void DeleteTemplate();
    void BeginCellEdit(int row, int col);

protected:
    void OnInitialUpdate() override;
    // The whole record: count, selection, heads, lengths and paths.
    std::vector<std::uint8_t> CaptureBlock() const override;

private:
    CMSHFlexGrid* m_pGrid = nullptr;
    CGridCellEditors* m_pEditors = nullptr;
    QComboBox* m_pChoice = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
};
