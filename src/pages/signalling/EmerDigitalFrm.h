#pragma once
// CEmerDigitalFrm: the 32 digital emergency systems on the tabbed
// emergency-system page (CEmergencyPageBase). A system reverts to a digital
// channel that is not receive-only and calls a group-call contact
// (EmergencyRules::DigitalRevertChannels); a system can be switched on only
// while such a channel exists. Switching a system on or off takes its number
// out of the digital channels that named it. While the revert list is empty
// a system in use keeps the revert channel it has.
//
// Its ReloadCurrentSystem is the reload of ChannelUpkeep::kDigitalEmergencyPage,
// so the channel and contact pages reach it after their changes.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/signalling/EmergencyPageBase.h"

#include <vector>

class CEmerDigitalFrm : public CEmergencyPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdRevert = 1126;
    static constexpr int kIdAlarmType = 1128;
    static constexpr int kIdOptionA = 1129;
    static constexpr int kIdAlarmMode = 1131;
    static constexpr int kIdChoiceA = 1133;
    static constexpr int kIdOptionB = 1134;
    static constexpr int kIdCountA = 1137;    // spin 1135
    static constexpr int kIdCountB = 1139;    // list spin 1140 (hidden)
    static constexpr int kIdCountC = 1142;    // spin 1143
    static constexpr int kIdSecondsA = 1145;  // spin 1146
    static constexpr int kIdSecondsB = 1148;  // spin 1149
    static constexpr int kIdOptionC = 1152;
    static constexpr int kIdOptionD = 1153;
    static constexpr int kIdOptionE = 1154;
    static constexpr int kIdOptionF = 1155;
    static constexpr int kIdOptionG = 1156;
    static constexpr int kIdTelegram = 1160;
    static constexpr int kIdChoiceB = 1162;
    static constexpr int kIdOptionI = 1163;
    static constexpr int kIdOptionH = 1180;
    static constexpr int kIdPttIdFlag = 1181;
    static constexpr int kIdPttId = 1183;
    static constexpr int kIdOptionJ = 1992;
    // The rows the page shows; every other row is hidden.
    static constexpr int kShownRows[] = {kIdName, kIdAlarmType, kIdRevert, kIdAlarmMode,
                                         kIdCountA, kIdSecondsA, kIdOptionJ};

    explicit CEmerDigitalFrm(QWidget* parent = nullptr);
    ~CEmerDigitalFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();
    // Registers ReloadCurrentSystem with ChannelUpkeep.
    static void RegisterOperations();

    // Rebuilds the revert-channel list; true when a channel was listed.
    bool FillRevertChannelList();

protected:
    void OnInitialUpdate() override;
    void FillKindLists() override { FillRevertChannelList(); }
    void ApplyKindRules(int id) override;
    bool CanSwitchOn(int index) override;
    void NewSystem(void* record, int index) override;
    void AfterStore(void* record, const void* before) override;
    void AfterSwitch(int index, bool on) override;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
