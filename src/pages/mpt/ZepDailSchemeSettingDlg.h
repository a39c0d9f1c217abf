#pragma once
// CZepDailSchemeSettingDlg: the settings dialog of the MPT1327 "Zep" dial
// scheme page: the three parts L, M, S (0..10); OK applies the scheme of
// their code through the page, or says that no scheme has that code (text
// 258) and shows the stored parts again.
#include <QDialog>

class CMptZepSchemeFrm;
class CSubEdit;
class CSubSpin;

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

protected:
    // Tab and Shift+Tab follow the dialog's reading order.
    bool focusNextPrevChild(bool next) override;

private:
    void ShowStoredParts();

    CMptZepSchemeFrm* m_pPage;
    CSubEdit* m_pEdits[3] = {};
    CSubSpin* m_pSpins[3] = {};
};
