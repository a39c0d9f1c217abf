#pragma once
// CRepeaterEncryptFrm: the repeater's encryption keys (up to 128) and the
// longest key length allowed. The keys live in the repeater key area of the
// configuration (CMachineData::m_RepeaterKeys) while the page works; the
// page loads the area from the repeater document and stores it back
// (RepeaterData::LoadEncryptKeys / StoreEncryptKeys).
//
// Key values are secrets: the grid shows them masked; only the value editor
// shows the value of the key being edited. They are never logged.
#include "pages/repeater/RepeaterEncryptRules.h"
#include "shell/PageBase.h"
#include "shell/RepeaterPages.h"

class CGridCellEditors;
class CMSHFlexGrid;

class CRepeaterEncryptFrm : public CPageBase, public IRepeaterPage
{
    Q_OBJECT
public:
    enum : int
    {
        kColNumber = 0,
        kColName = 1,
        kColLength = 2,
        kColValue = 3,
        kColId = 4,
        kColumns = 5,
    };
    enum : int
    {
        kIdEditor = 1047,  // the in-place name or value edit
    };

    CRepeaterEncryptFrm();
    ~CRepeaterEncryptFrm() override;

    // IRepeaterPage.
    bool StoreRepeaterPage() override;
    void ReloadRepeaterPage() override;
    void StoreControls() override;

    // Add (1053) and Delete (1007).
    void AddKey();
    void DeleteKey();

    CMSHFlexGrid* Grid() const { return m_grid; }
    CGridCellEditors* Editors() const { return m_editors; }
    // The text a key value shows in the grid.
    static QString MaskedValue(int digits);

protected:
    void OnInitialUpdate() override;

private:
    bool StoreKeys();
    void LoadKeys();
    void RefillGrid();
    void FillRow(int row, const REPEATER_KEY_DATA& key);
    void CommitRow(int row);
    void TakeSwitches();
    void OnLengthButton(int index);
    void OnCellClick(int row, int col);
    bool OnEditorCommit(int editor, int row, int col, const QString& text);
    int RowKeyIndex(int row) const;
    void RenumberRows();

    CMSHFlexGrid* m_grid = nullptr;
    CGridCellEditors* m_editors = nullptr;
    // The page changed the keys since they were loaded or last stored.
    bool m_bEdited = false;
    // One exchange with the main frame at a time, over every instance.
    static bool s_Busy;
};
