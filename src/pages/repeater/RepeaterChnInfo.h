#pragma once
// CRepeaterChnInfo: the repeater's channel list. One grid row per used
// channel (row data: channel index + 10, the number of the channel's node in
// the device tree), thirteen fields edited in place, a channel added by type,
// deleted or made the active one through the repeater pages object. Every
// committed row goes into the channel table and its section of the repeater
// document at once; the page keeps no copy.
#include <QPointer>
#include <QString>

#include <vector>

#include "pages/repeater/RepeaterChnRules.h"
#include "pages/repeater/ToneListText.h"
#include "shell/PageBase.h"
#include "shell/RepeaterPages.h"

class CGridCellEditors;
class CGridFind;
class CMSHFlexGrid;
class QComboBox;
class QMenu;
class QPushButton;
class QSpinBox;

class CRepeaterChnInfo : public CPageBase, public IRepeaterPage
{
    Q_OBJECT
public:
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdList = 1049;
    static constexpr int kIdEdit = 1047;
    static constexpr int kIdSpin = 3010;
    static constexpr int kIdAdd = 1475;
    static constexpr int kIdDelete = 1476;
    static constexpr int kIdSetActive = 1472;
    static constexpr int kIdHelp = 1043;
    static constexpr int kIdClose = 1066;
    // Column 0's item keeps the path of its row icon under this role.
    static constexpr int kIconPathRole = 0x0101;  // Qt::UserRole + 1

    CRepeaterChnInfo();
    ~CRepeaterChnInfo() override;

    // IRepeaterPage: store commits every row; reload rebuilds the group list
    // and the grid.
    bool StoreRepeaterPage() override;
    void ReloadRepeaterPage() override;
    // Deactivation: the open editor ends, then every row is committed.
    void StoreControls() override;

    // A click on a cell: begins editing it.
    void OnCellClick(int row, int col);
    void CommitRow(int row);
    void CommitAllRows();
    void Refresh();
    void RebuildGroupList();
    // The buttons.
    void OnDelete();
    void OnSetActive();
    // The add menu's command (33785..33787).
    void OnAddCommand(int commandId);

    CMSHFlexGrid* Grid() const { return m_grid; }
    CGridCellEditors* CellEditors() const { return m_editors; }
    // The tone cells' list; made when a tone cell is first edited.
    QComboBox* ToneList() const { return m_toneList; }
    QSpinBox* Spin() const { return m_spin; }
    QMenu* AddMenu() const { return m_addMenu; }
    CGridFind* Finder() const { return m_finder; }
    int RowData(int row) const;
    const RepeaterChnRules::CHOICE_LISTS& Lists() const { return m_lists; }
    const TONE_LISTS& Tones() const { return m_tones; }

protected:
    void OnInitialUpdate() override;
    // The grid fits the page (it scrolls to the columns the page has no
    // room for).
    void resizeEvent(QResizeEvent* event) override;

private:
    // The selected row's channel node (in node) when the device tree has it:
    // the page is stored first and the repeater pages answered; else null.
    CRepeaterPages* PagesForSelectedChannel(int& node);
    void FillRow(int row, const RepeaterChnRules::RowTexts& texts, const RepeaterChnRules::GreyColumns& grey);
    void SetGrey(int row, int col, bool grey);
    bool OnEditorCommit(int editor, int row, int col, const QString& text, bool selectionChange);
    void OnEditTyped(const QString& text);
    void OnToneTyped(const QString& text);
    void MakeToneList();
    void OpenToneList(int row, int col);
    void FinishToneList(bool selectionChange);
    void HideToneList();
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FilterMatches(const RepeaterChnRules::RowTexts& texts) const;
    void FitGrid();
    QChar Decimal() const;

    CMSHFlexGrid* m_grid = nullptr;
    CGridCellEditors* m_editors = nullptr;
    QComboBox* m_toneList = nullptr;
    QSpinBox* m_spin = nullptr;
    QMenu* m_addMenu = nullptr;
    CGridFind* m_finder = nullptr;
    RepeaterChnRules::CHOICE_LISTS m_lists;
    TONE_LISTS m_tones;
    std::vector<int> m_rowData;  // by grid row; 0 for the header and the empty row
    int m_gridWidth = 0;  // every column shown, in pixels
    int m_toneRow = 0;
    int m_toneCol = 0;
    bool m_inEditCheck = false;
    bool m_refreshing = false;
};
