#pragma once
// CGenScratchFrm: three vibrate switches of the general settings on a page
// of their own.
#include "pages/general/GeneralPage.h"

class CGenScratchFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kCommandId = 34101;
    static constexpr int kIdFrame = 1899;
    static constexpr int kIdA = 1140;
    static constexpr int kIdB = 1342;
    static constexpr int kIdC = 1857;

    explicit CGenScratchFrm(QWidget* parent = nullptr);
    static std::vector<FORM_FIELD_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
};
