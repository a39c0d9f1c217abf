#pragma once
// The programmable keys page for mobile models: the disabled TK boxes that
// still store, and P1 to P4.
#include "pages/general/KeyButtonPage.h"

#include <vector>

class QWidget;

class CKeySetButtonMobileFrm : public CKeyButtonPage
{
    Q_OBJECT
public:
    static constexpr int kIdP1Function1 = 1243; // P1 first, P1 second, P2 first ... P4 second: 1243..1250

    explicit CKeySetButtonMobileFrm(QWidget* parent = nullptr);

protected:
    std::vector<FORM_FIELD_DATA> Rows() const override;
    void AfterBuild() override;
};
