#pragma once
// CEncryptFrm: the radio's encryption: the master switch, the longest key
// length allowed and up to 128 keys (name, length, value) in a grid edited
// in place. Key values show masked ("******") when the page opens, unless
// the marker file ShowEncryptValue.txt is present; values generated or typed
// while the configuration is loaded stay visible (g_EncryptKeyCache). While
// masked and visible values are mixed, g_KeysMasked is set and Save and the
// write to a radio refuse. With the switch off, the page's store takes the
// digital channels' encryption and the PDT contacts' keys away.
//
// Key values are secrets: they are never logged.
#include "shell/PageBase.h"

#include <QString>

#include <string>
#include <vector>

class CGridCellEditors;
class CMSHFlexGrid;

class CEncryptFrm : public CPageBase
{
    Q_OBJECT

public:
    static constexpr int kIdEdit = 1047;
    static constexpr int kColNumber = 0;
    static constexpr int kColName = 1;
    static constexpr int kColLength = 2;
    static constexpr int kColValue = 3;
    static constexpr int kColKey = 4;

    CEncryptFrm();
    ~CEncryptFrm() override;

    CMSHFlexGrid* Grid() const { return m_pGrid; }
    CGridCellEditors* CellEditors() const { return m_pEditors; }
    int KeyCount() const { return m_nCount; }

    // Fills the grid from the key table; a masked fill shows the values as
    // the key text cache or the mask unless the marker file is present.
    void FillKeyList(bool maskedFill);
    void FillKeyRow(int k, int row, bool maskedFill);
    // Sets g_KeysMasked, g_bEncryptKeyCacheOk and g_EncryptKeyCache from the
    // value column.
    void CheckMaskedKeys();
    void StoreKeyRow(int row);
    void AddKey();
    void DeleteKey();
    // Keys longer than the selected maximum are cut to it.
    void ApplyMaxKeyLength();
    void BeginCellEdit(int row, int col);
    // The pending in-place edit reaches the key table (Save runs this first).
    void ReleaseFocus();

    void StoreControls() override;
    void CommitPendingEdit() override;

protected:
    void OnInitialUpdate() override;

private:
    void CreateKey(int k, const std::u16string& value);
    void TakeSwitches();
    void OnSwitch();
    void OnLengthButton(int index);
    bool OnCommit(int editor, int row, int col, const QString& text, bool selectionChange);
    void OnLengthChosen(int row, const QString& text);
    int KeyOfRow(int row) const;
    void SelectRow(int row);

    CMSHFlexGrid* m_pGrid = nullptr;
    CGridCellEditors* m_pEditors = nullptr;
    std::vector<bool> m_Used;
    int m_nCount = 0;
};
