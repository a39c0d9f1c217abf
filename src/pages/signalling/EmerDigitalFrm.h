#pragma once
// CEmerDigitalFrm: the 32 digital emergency systems on the tabbed
// emergency-system page (CEmergencyPageBase). A system reverts to a digital
// channel that is not receive-only and calls a group-call contact
// (EmergencyRules::DigitalRevertChannels); a system can be switched on only
// while such a channel exists. Switching a system on or off takes its number
// out of the digital channels that named it. While the revert list is empty
// a system in use keeps the revert channel it has.
//
// Its ReloadCurrentSystem runs whenever the systems, the digital channels or
// the contacts changed.
#include "model/Records.h"
#include "pages/signalling/EmergencyPageBase.h"

#include <vector>

class CEmerDigitalFrm : public CEmergencyPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdSecondsA = 1145;  // spin 1146
    static constexpr int kIdSecondsB = 1148;  // spin 1149
    static constexpr int kIdOptionJ = 1992;
    // The rows the page shows; every other row is hidden.
    static constexpr int kShownRows[] = {kIdName, kIdAlarmType, kIdRevert, kIdAlarmMode,
                                         kIdCountA, kIdSecondsA, kIdOptionJ};

    explicit CEmerDigitalFrm(QWidget* parent = nullptr);

    static std::vector<FORM_FIELD_DATA> FormRows();

    // Rebuilds the revert-channel list; true when a channel was listed.
    bool FillRevertChannelList();

protected:
    void OnInitialUpdate() override;
    void FillKindLists() override { FillRevertChannelList(); }
    void ApplyKindRules(int id) override;
    bool CanSwitchOn(int index) override;
    void NewSystem(void* record, int index) override;
    void AfterStore(void* record, const void* before) override;
    TableSet AfterSwitchOn(int index) override;
};
