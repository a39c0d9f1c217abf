#pragma once
// CEmerAnaFrm: the 32 analog emergency systems ("Te 1" .. "Te 32") on the
// tabbed emergency-system page (CEmergencyPageBase). The mode list is the
// full one for alarm type 2 and the short one (without data 3..7) for every
// other type; alarm type 1 disables every field after it, alarm type 0
// switches the system off. Mode indexes 2..6 edit the repeat count and the
// seconds, the others the two counts. At least one system stays in use
// (940); switching system k off clears the analog channels that name it
// (32 + k). ReloadCurrentSystem (run whenever the systems
// or the analog channels changed) rebuilds the revert channel list and
// shows the current system again.
#include "model/Records.h"
#include "pages/signalling/EmergencyPageBase.h"

#include <vector>

class CEmerAnaFrm : public CEmergencyPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdSecondsA = 1997;   // spin 1998
    static constexpr int kIdSecondsB = 2000;   // spin 2001

    explicit CEmerAnaFrm(QWidget* parent = nullptr);

    static std::vector<FORM_FIELD_DATA> FormRows();

    // The mode list, full or short; selects the entry of data mode (entry 0
    // when the list has none).
    void FillModeList(bool full, int mode);

protected:
    void OnInitialUpdate() override;
    void FillKindLists() override;
    void ApplyKindRules(int id) override;
    void NewSystem(void* record, int index) override;

private:
    void ApplyFieldRules(bool on);
    void OnAlarmTypeChanged();

    int m_nPrevAlarmType = 2;
};
