#pragma once
// CPdtPageBase: the common shape of the trunking pages on the page base.
//  - Caption from a text id; the page's blocks named for the snapshot
//    (AddSnapshotRecord) and compared on close by CPageBase.
//  - Grid pages: MakeGridEditors gives a grid its in-place editors with the
//    trunking rules: a list selects the entry of the cell's text ignoring
//    case or else entry 1, the wheel steps the grid's top row, and Tab walks
//    the page's grids in order. A scroll of the grid stores the open edit as
//    leaving it does (as on every grid).
//    A click on the header row or on column 0 opens no editor: the open one
//    is stored and closed (HideOnFixedCell).
//  - Buttons made with their id as object name and their text id; the close
//    buttons (1148, 1066, 1088) run CloseParentFrame.
//  - IsTierThree: the model code is 50 or 52 (DMR Tier III, else PDT);
//    HasTrunkingTables: above 15 (a page stores only then).
#include "shell/PageBase.h"

#include "common/controls/MSHFlexGrid.h"
#include "pages/base/GridCellEditors.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CMSHFlexGrid;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;

class CMachineData;

class CPdtPageBase : public CPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdClose = 1148;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;

    explicit CPdtPageBase(QWidget* parent = nullptr);
    ~CPdtPageBase() override;

    static bool IsTierThree();
    // The configuration carries the trunking tables (model code above 15).
    // A page opened on any other configuration shows them but never writes
    // them back, as the channel pages do with tables their model lacks.
    static bool HasTrunkingTables();
    // The configuration a trunking page writes its record into: none without
    // a configuration or on one without the trunking tables.
    static CMachineData* TrunkingData();

protected:
    void SetCaptionText(int textId);
    // The in-place editors of a grid with the trunking rules; the first grid
    // made this way takes Tab.
    std::unique_ptr<CGridCellEditors> MakeGridEditors(CMSHFlexGrid* grid, int editId, int listId);
    // The page's layout: what goes above the grid (none with nullptr), the
    // grid taking the height left, and a row of buttons under it, the left
    // ones apart from the right ones.
    void LayOutGridPage(QLayout* above, CMSHFlexGrid* grid, std::initializer_list<QWidget*> left,
                        std::initializer_list<QWidget*> right);
    // True (the open edit stored, the editors hidden) when row or col is 0.
    static bool HideOnFixedCell(CGridCellEditors* editors, int row, int col);
    QPushButton* MakeButton(int id, int textId);
    // The page's last row: OK (kIdClose, closing the page) and Help (helpId)
    // at the right, after the memory-only notice at the left when asked. The
    // buttons are made in the order named (their order for Tab).
    enum class CloseRow
    {
        HelpFirst,
        HelpFirstWithNotice,
        OkFirst,
    };
    QHBoxLayout* MakeCloseRow(int helpId, CloseRow order);
    // A button that closes the page.
    QPushButton* MakeCloseButton(int id, int textId);
    // OK (kIdOk) and a hidden Cancel (kIdCancel), both closing the page, and
    // Help (helpId) opening its topic, made in that order.
    struct OK_CANCEL_HELP
    {
        QPushButton* ok;
        QPushButton* cancel;
        QPushButton* help;
    };
    OK_CANCEL_HELP MakeOkCancelHelp(int helpId);
    QLabel* MakeLabel(int id, int textId);

private:
    bool m_bTabGridSet = false;
};
