#pragma once
// CGenTemperatureProtectionFrm: the temperature protection page, one check
// box, declared as data (kPage; the class only names it).
#include "pages/general/GeneralPage.h"

class CGenTemperatureProtectionFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdProtection = 3487;
    static const FORM_PAGE kPage;

    explicit CGenTemperatureProtectionFrm(QWidget* parent = nullptr) : CGeneralPage(kPage, parent) {}
};
