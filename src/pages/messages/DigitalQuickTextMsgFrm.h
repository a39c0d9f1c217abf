#pragma once
// CDigitalQuickTextMsgFrm: the ten quick texts (each of its declared length)
// that one-touch call and shortcut keys send. The texts are edited in place
// in a grid; a text emptied frees the keys that sent it, and the open key
// pages follow.
#include "pages/base/GridNamedFields.h"
#include "shell/PageBase.h"

class CGridCellEditors;
class CMSHFlexGrid;

class CDigitalQuickTextMsgFrm : public CPageBase, public IGridNamedFields
{
    Q_OBJECT

public:
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdEdit = 1047;
    static constexpr int kIdList = 1049;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;
    static constexpr int kColText = 1;

    CDigitalQuickTextMsgFrm();
    ~CDigitalQuickTextMsgFrm() override;

    CMSHFlexGrid* Grid() const { return m_pGrid; }
    CGridCellEditors* CellEditors() const { return m_pEditors; }

    // The grid's texts into the quick text records and their numbers.
    void StoreTexts();
    void BeginCellEdit(int row, int col);

    void StoreControls() override;
    void CommitPendingEdit() override;
    // IGridNamedFields: the text column edits each quick text's `text`.
    std::vector<GRID_NAMED_FIELD> NamedFields(const CMSHFlexGrid* grid) const override;

protected:
    void OnInitialUpdate() override;

private:
    bool OnCommit(int row, int col, const QString& text);

    CMSHFlexGrid* m_pGrid = nullptr;
    CGridCellEditors* m_pEditors = nullptr;
};
