#pragma once
// CGenVibrateFrm: the vibrate page: vibrate on or off and four options that
// count only while it is on (switched off, they are shown off, and every
// store writes them off: GeneralRules::RepairVibrate).
#include "pages/general/GeneralPage.h"

#include <array>

class CGenVibrateFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1899;
    static constexpr int kIdVibrate = 1140;
    static constexpr std::array<int, 4> kOptionIds = {1342, 1857, 1858, 1859};

    explicit CGenVibrateFrm(QWidget* parent = nullptr);
    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
    void ApplyRules(int changedId) override;
    void AfterStore() override;
};
