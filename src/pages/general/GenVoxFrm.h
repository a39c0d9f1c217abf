#pragma once
// CGenVoxFrm: the VOX page. Switching VOX on (a click) turns the third option
// on; with VOX off the options, level and delay are disabled and every used
// channel loses its VOX flag when the page stores, a visit's store included
// (the channel table is in the page's snapshot, so the change sets the
// modified flag).
#include "pages/general/GeneralPage.h"

#include <array>

class CGenVoxFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1903;
    static constexpr int kIdVox = 1027;
    static constexpr int kIdPttOption = 1028;
    static constexpr int kIdOption2 = 1029;
    static constexpr int kIdOption3 = 1030;
    static constexpr int kIdLevel = 1019;
    static constexpr int kIdLevelLabel = 1020;
    static constexpr int kIdDelay = 1097;
    static constexpr int kIdDelaySpin = 1078;
    static constexpr int kIdDelayLabel = 1024;

    explicit CGenVoxFrm(QWidget* parent = nullptr);
    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
    void ApplyRules(int changedId) override;
    void AfterStore() override;
};
