#pragma once
// CGenKeyLockFrm: the automatic key lock and its delay (5, 10, 30 or 60 s;
// any other stored delay shows "5"). The delay counts only while the
// automatic lock is on.
#include "pages/general/GeneralPage.h"

class CGenKeyLockFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1904;
    static constexpr int kIdAutoLock = 1283;
    static constexpr int kIdDelay = 1866;
    static constexpr int kIdDelayLabel = 1202;

    explicit CGenKeyLockFrm(QWidget* parent = nullptr);
    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
    void ApplyRules(int changedId) override;
};
