#pragma once
// CGenLoneWorkFrm: the lone-worker times of the man-down record: two
// switches, the response time (minutes), the reminder time (seconds, only
// while the second switch is on) and a hidden third time. Other pages edit
// the same record, so the page shows it afresh whenever it is activated.
#include "pages/general/GeneralPage.h"

class CGenLoneWorkFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1907;
    static constexpr int kIdFlag1 = 1165;
    static constexpr int kIdReminderOn = 1179;
    static constexpr int kIdResponse = 1185;
    static constexpr int kIdResponseSpin = 1184;
    static constexpr int kIdResponseLabel = 1175;
    static constexpr int kIdReminder = 1186;
    static constexpr int kIdReminderSpin = 1187;
    static constexpr int kIdReminderLabel = 1177;
    static constexpr int kIdTime3 = 1167;
    static constexpr int kIdTime3Spin = 1168;
    static constexpr int kIdTime3Label = 1166;

    explicit CGenLoneWorkFrm(QWidget* parent = nullptr);
    static FormPageRows<MAN_DOWN_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
    void OnPageActivated() override { Reload(); }
    void ApplyRules(int changedId) override;
};
