#pragma once
// CGenSaveFrm: the power save page: the mode and, for any mode but the
// first, the ratio (shown 5..75 in steps of 5, stored / 5).
#include "pages/general/GeneralPage.h"

class CGenSaveFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1905;
    static constexpr int kIdMode = 1068;
    static constexpr int kIdModeLabel = 1875;
    static constexpr int kIdValue = 1117;
    static constexpr int kIdValueSpin = 1118;
    static constexpr int kIdValueLabel = 1876;

    explicit CGenSaveFrm(QWidget* parent = nullptr);
    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
    void ApplyRules(int changedId) override;
};
