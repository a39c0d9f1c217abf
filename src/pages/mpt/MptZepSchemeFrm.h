#pragma once
// CMptZepSchemeFrm: the "Zep" dial scheme of the MPT1327 system in the
// working set (m_MptWork.dial_scheme, rows 20..79) with its scheme code
// (numbering.dial_digits). The page has no store routine: a shift of the
// first idents (cell (1, 1): "1" or "2") and a scheme chosen in the settings
// dialog (CZepDailSchemeSettingDlg) go into the working set at once. After
// the dialog closes, an open personality page shows the parts again.
//
// A stored system keeps only the numbering scheme its numbering block
// selects. While the system uses the MPT 1343 scheme, the dial scheme has
// no place in the file: the page shows it read-only under the memory-only
// notice (cell (1, 1) opens no list, the settings button is off). The state
// follows the selector each time the page becomes the active one.
#include "pages/base/DialogRunner.h"
#include "pages/mpt/MptZepSchemeRules.h"
#include "pages/pdt/TrunkGridPage.h"

#include <functional>
#include <memory>
#include <vector>

class CZepDailSchemeSettingDlg;
class QLabel;
class QLineEdit;
class QPushButton;

class CMptZepSchemeFrm : public CTrunkGridPage
{
    Q_OBJECT
public:
    static constexpr int kIdCodeLabel = 3702;
    static constexpr int kIdCode = 3703;
    static constexpr int kIdSettings = 3704;

    explicit CMptZepSchemeFrm(QWidget* parent = nullptr);

    // Runs the settings dialog; tests put their own runner in place of exec.
    using DialogRunner = CDialogRunner<CZepDailSchemeSettingDlg>::Runner;
    static DialogRunner SetDialogRunner(DialogRunner runner);

    QString SchemeCode() const { return m_Code; }

    bool ApplyScheme(const QString& code);
    void OnGridClick(int row, int col) override;
    void OnSettings();
    void FillGrid();
    // Leaving the page stores no open edit: a scheme is taken only when
    // chosen from the list.
    void CommitPendingEdit() override;

protected:
    void OnInitialUpdate() override;
    void OnPageActivated() override;
    bool CommitCell(const CGridCellEditors::Commit& commit) override;

private:
    void SetupGrid();
    void ShowCode();
    // Read-only or not by the working set's numbering selector.
    void FollowSelector();
    bool OnCellComboChange(const QString& text);

    QLineEdit* m_pCode = nullptr;
    MptZepSchemeRules::FleetTables m_Tables{};
    std::vector<MptZepSchemeRules::KEY_ROW_DATA> m_Keys;
    QString m_Code;
    QLabel* m_pNotice = nullptr;
    QPushButton* m_pSettings = nullptr;
    bool m_bReadOnly = false;
};
