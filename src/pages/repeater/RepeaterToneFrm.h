#pragma once
// CRepeaterToneFrm: the repeater's 16 receive CSS tone groups
// (SECTION_RXCSSGROUP1..16). One group at a time is shown in a grid of eight
// tones under the record pager's eight tabs (two pages of groups); a tone's
// type is picked from a list over its cell, its CTCSS frequency or CDCSS
// code from editable lists. The shown group is written into the repeater
// document when another group is shown, on a type change, on the in-use
// check, on deactivation and on the main frame's store (CommitGrid).
#include <memory>

#include "pages/base/RecordPager.h"
#include "pages/repeater/RepeaterToneRules.h"
#include "pages/repeater/ToneListText.h"
#include "shell/PageBase.h"
#include "shell/RepeaterPages.h"

class CGridCellEditors;
class CMSHFlexGrid;
class QComboBox;

class CRepeaterToneFrm : public CPageBase, public IRepeaterPage, public IRecordPagerHost
{
    Q_OBJECT
public:
    enum : int
    {
        kIdGrid = 1189,
        kIdTypeList = 1432,
        kIdFrequencyList = 1430,
        kIdCodeList = 1431,
        kIdClose = 1048,
        kIdHelp = 1043,
    };
    enum : int
    {
        kColTone = 0,
        kColType = 1,
        kColFrequency = 2,
        kColCode = 3,
        kColumns = 4,
    };

    CRepeaterToneFrm();
    ~CRepeaterToneFrm() override;

    // Ends an open in-place list (its text goes into its cell) and stores
    // the shown group.
    void CommitGrid();

    // IRepeaterPage.
    bool StoreRepeaterPage() override;
    void ReloadRepeaterPage() override;
    void StoreControls() override;

    // IRecordPagerHost.
    int PagerRecordCount() const override { return RepeaterToneRules::kGroups; }
    bool PagerRecordInUse(int index) const override;
    QString PagerTabCaption(int index) const override;
    void PagerStoreRecord(int index) override;
    void PagerLoadRecord(int index) override;
    bool PagerInUseClicked(int index, bool checked) override;

    CRecordPager* Pager() const { return m_pager; }
    CMSHFlexGrid* Grid() const { return m_grid; }
    int CurrentGroup() const;

protected:
    void OnInitialUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCellClick(int row, int col);
    bool OnTypeCommit(int row, const QString& text, bool selectionChange);
    void OpenValueList(int row, int col);
    void FinishValueList();
    void HideLists();
    RepeaterToneRules::GROUP_CELLS Cells() const;
    void SetCells(const RepeaterToneRules::GROUP_CELLS& cells);
    void StoreGroup(int index);
    void ShowGroup(int index);
    void SetGroupEnabled(bool enabled);

    CRecordPager* m_pager = nullptr;
    CMSHFlexGrid* m_grid = nullptr;
    CGridCellEditors* m_editors = nullptr;
    QComboBox* m_frequencyList = nullptr;
    QComboBox* m_codeList = nullptr;
    QComboBox* m_openList = nullptr;
    int m_listRow = 0;
    int m_listCol = 0;
    bool m_finishing = false;
    TONE_LISTS m_tones;
    RepeaterToneRules::TONE_TYPE_TEXTS m_types;
    // The record the grid showed when its group was loaded or last stored;
    // an unchanged grid is not written again.
    REPEATER_CSS_GROUP_DATA m_Shown{};
    int m_ShownGroup = -1;
};

// Stores the grid of the open tone page (the file commands' step before a
// save); nothing when the page is closed.
void CommitOpenRepeaterTonePage();
