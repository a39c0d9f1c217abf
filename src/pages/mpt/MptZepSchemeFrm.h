#pragma once
// CMptZepSchemeFrm: the "Zep" dial scheme of the MPT1327 system in the
// working set (m_MptWork.dial_scheme, rows 20..79) with its scheme code
// (numbering.dial_digits). The page has no store routine: a shift of the
// first idents (cell (1, 1): "1" or "2") and a scheme chosen in the settings
// dialog go into the working set at once. After the dialog closes, an open
// personality page shows the parts again.
//
// CZepDailSchemeSettingDlg: the three parts L, M, S (0..10); OK applies the
// scheme of their code through the page, or says that no scheme has that
// code (text 258) and shows the stored parts again.
#include "pages/mpt/MptZepSchemeRules.h"
#include "pages/pdt/TrunkGridPage.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class CSubEdit;
class CSubSpin;
class QLineEdit;
class QPushButton;

class CMptZepSchemeFrm : public CTrunkGridPage
{
    Q_OBJECT
public:
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdEdit = 1047;
    static constexpr int kIdCombo = 1049;
    static constexpr int kIdCodeLabel = 3702;
    static constexpr int kIdCode = 3703;
    static constexpr int kIdSettings = 3704;
    static constexpr int kIdHelp = 1043;

    explicit CMptZepSchemeFrm(QWidget* parent = nullptr);

    // Runs the settings dialog; tests put their own runner in place of exec.
    using DialogRunner = std::function<void(class CZepDailSchemeSettingDlg&)>;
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
    bool CommitCell(const CGridCellEditors::Commit& commit) override;

private:
    void SetupGrid();
    void ShowCode();
    bool OnCellComboChange(const QString& text);

    QLineEdit* m_pCode = nullptr;
    MptZepSchemeRules::FleetTables m_Tables{};
    std::vector<MptZepSchemeRules::KEY_ROW_DATA> m_Keys;
    QString m_Code;
};

class CZepDailSchemeSettingDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kIdEdits[3] = {3705, 1006, 1007};
    static constexpr int kIdSpins[3] = {3650, 3651, 3652};
    static constexpr int kIdOk = 1048;
    static constexpr int kIdCancel = 1005;

    explicit CZepDailSchemeSettingDlg(CMptZepSchemeFrm* page, QWidget* parent = nullptr);
    ~CZepDailSchemeSettingDlg() override;

    CSubEdit* Edit(int part) const { return m_pEdits[part]; }
    // OK: the scheme of the three parts, or text 258.
    void OnApply();

private:
    void ShowStoredParts();

    CMptZepSchemeFrm* m_pPage;
    CSubEdit* m_pEdits[3] = {};
    CSubSpin* m_pSpins[3] = {};
};
