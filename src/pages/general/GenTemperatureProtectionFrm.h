#pragma once
// CGenTemperatureProtectionFrm: the temperature protection page, one check box.
#include "pages/general/GeneralPage.h"

class CGenTemperatureProtectionFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdProtection = 3487;

    explicit CGenTemperatureProtectionFrm(QWidget* parent = nullptr);
    static std::vector<FORM_FIELD_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
};
