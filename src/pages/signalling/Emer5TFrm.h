#pragma once
// CEmer5TFrm: the 32 5-tone emergency systems on the tabbed emergency-system
// page (CEmergencyPageBase). A system names a telegram in use (the list is
// built again by every ReloadCurrentSystem, which runs whenever the telegrams,
// the systems or the analog channels changed) and an
// analog revert channel (hidden). At least one system stays in use (940);
// switching one off clears the analog channels that name it. Alarm type data
// 1 disables every field that depends on it; mode index 2 disables the
// counts. While no telegram is in use a stored system keeps its telegram.
#include "model/Records.h"
#include "pages/signalling/EmergencyPageBase.h"

#include <vector>

class CEmer5TFrm : public CEmergencyPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdGroup = 1933;
    static constexpr int kIdSecondsA = 1145;  // spin 1146
    static constexpr int kIdSecondsB = 1148;  // spin 1149
    static constexpr int kShownRows[] = {kIdAlarmType, kIdAlarmMode, kIdTelegram, kIdSecondsB,
                                         kIdSecondsA,  kIdOptionD,   kIdOptionE};

    explicit CEmer5TFrm(QWidget* parent = nullptr);

    static std::vector<FORM_FIELD_DATA> FormRows();

    void FillTelegramList();

protected:
    void OnInitialUpdate() override;
    // The revert channel list and the telegram list.
    void FillKindLists() override;
    void ApplyKindRules(int id) override;
    void NewSystem(void* record, int index) override;
    void AfterStore(void* record, const void* before) override;
};
