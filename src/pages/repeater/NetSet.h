#pragma once
// CNetSet: the repeater's network settings (SECTION_NETSET): its own IP
// addressing, its part in an IP site link (role, server, slots, protocol,
// beacon, link encryption), the AIS settings, the SNMP manager and the T3
// controller link. The groups after the addressing are shown as the module
// options "addipsl", "addais", "snmp" and "t3" say; a hidden group gives up
// its height to the groups below. The AIS password is shown masked.
//
// The fields are declared rows of page forms, one form per block of the page
// (each group places its rows itself): the forms over REPEATER_NET_DATA and
// those over REPEATER_NET_TIMING_DATA. The link encryption switch and its key
// rules, the role and addressing rules, the range corrections of a store and
// the wrapping arrows are the page's own.
#include <cstdint>
#include <memory>
#include <vector>

#include "pages/base/PageForm.h"
#include "pages/repeater/NetSetRules.h"
#include "repeater/RepeaterData.h"
#include "shell/PageBase.h"
#include "shell/RepeaterPages.h"

class CIpAddressCtrl;
class QLineEdit;
class QWidget;

class CNetSet : public CPageBase, public IRepeaterPage, public IFormPage
{
    Q_OBJECT
public:
    enum : int
    {
        // Addressing.
        kIdAddressingChoice = 3520,  // the box of the DHCP / static buttons
        kIdDhcp = 3511,
        kIdStatic = 3512,
        kIdAddressGroup = 3516,
        kIdLocalIp = 3002,
        kIdMask = 3306,
        kIdGateway = 3459,
        kIdDns = 3307,
        // IP site link.
        kIdRoleChoice = 3521,  // the box of the three role buttons
        kIdClient = 3513,
        kIdServer = 3514,
        kIdNoLink = 3515,
        kIdServerIp = 3003,
        kIdServerPort = 3004,
        kIdLocalPort = 3005,
        kIdServerName = 3527,
        kIdSlotWide0 = 3518,
        kIdSlotWide1 = 3519,
        kIdSlotId0 = 1386,
        kIdSlotId1 = 1387,
        kIdProtocol = 3766,
        kIdBeaconDuration = 1388,
        kIdBeaconInterval = 1389,
        kIdEncrypt = 3043,
        kIdEncryptGroup = 3042,
        kIdKey40 = 3578,
        kIdKey128 = 3579,
        kIdKey = 3582,
        kIdMsgDelay = 3580,
        kIdMsgDelaySpin = 3581,
        // AIS.
        kIdMonitorPort = 3534,
        kIdReceivePort = 1006,
        kIdRequestTime = 1007,
        kIdRequestRetries = 1008,
        kIdHeartbeat = 1013,
        kIdPttRequestTime = 1009,
        kIdPttRequestRetries = 1010,
        kIdPttEndTime = 1011,
        kIdPttEndRetries = 1012,
        kIdRegExpires = 1015,
        kIdSmsFormat = 1068,
        kIdTotTime = 1016,
        kIdPreCsbk = 1017,
        kIdAisRegister = 3590,
        kIdAisAccount = 3595,
        kIdAisPassword = 3591,
        kIdAisServerIp = 3593,
        kIdAisServerPort = 3592,
        kIdAisPeriod = 3600,
        kIdAnalogDstId = 3602,
        kIdPcmVolume = 3585,
        kIdPcmVolumeSpin = 3586,
        kIdPayload = 3768,
        // SNMP.
        kIdSnmpGroup = 3523,
        kIdSnmpManager = 3009,
        kIdSnmpTrap = 3010,
        kIdSnmpCommunity = 3547,
        // T3.
        kIdT3Group = 3522,
        kIdControllerIp = 3006,
        kIdControllerName = 3551,
        kIdControllerPort = 3008,
        kIdLocalRtpPort = 3007,
        kIdJitter = 3583,
        kIdJitterSpin = 3584,
        kIdHelp = 1043,
        kIdClose = 1066,
    };
    // The containers of the groups a module option shows, in page order.
    static constexpr int kGroupIds[4] = {3700, 3701, 3702, 3703};

    CNetSet();
    ~CNetSet() override;

    bool StoreRepeaterPage() override;
    void ReloadRepeaterPage() override;
    void StoreControls() override;
    // IFormPage: the network forms over the shown network record, the timing
    // forms over the shown timing record.
    std::vector<Bound> PageForms() override;

    // Stores the whole page; false while an update is running.
    bool Store();
    // The random source of generated link keys (the secure one unless a
    // test installs its own).
    static void SetRandomSource(NetSetRules::RandomSource source);

protected:
    void OnInitialUpdate() override;
    // The volume edit is brought into its spin's range when it loses the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildForms(QWidget* addressing, QWidget* const groups[4], QWidget* encryptBox, QWidget* registration,
                    QWidget* snmp, QWidget* t3);
    void OnFormChange(int id);
    QWidget* FormLabel(int id) const;
    void ApplyModuleLayout();
    void Load();
    void ApplyEnables();
    NetSetRules::NET_STATE_DATA State() const;
    void CheckRanges();
    // Marks the rows whose stored value a store writes otherwise than the
    // file holds it (a time finer than its seconds, an addressing value past
    // 1), so that the next store writes what they show.
    void MarkRewrittenRows();
    // The records the controls show, zeroed first (padding included).
    void ReadNet(REPEATER_NET_DATA& net) const;
    void ReadTiming(REPEATER_NET_TIMING_DATA& timing) const;
    void ShowNet(const REPEATER_NET_DATA& net);
    void ShowTiming(const REPEATER_NET_TIMING_DATA& timing);
    void ApplyKeyRule(int digits);

    void OnAddressing(bool dhcp);
    void OnRole(int role);
    void OnEncryptClicked();
    void OnProtocol();
    void OnArrow(int id, bool up);
    void StoreFromChange();

    QLineEdit* Edit(int id) const;
    CIpAddressCtrl* Ip(int id) const;

    REPEATER_NET_DATA m_DocNet{};
    REPEATER_NET_TIMING_DATA m_DocTiming{};
    bool m_bUpdating = false;
    bool m_bModules[4] = {};
    std::vector<std::unique_ptr<CPageForm<REPEATER_NET_DATA>>> m_NetForms;
    std::vector<std::unique_ptr<CPageForm<REPEATER_NET_TIMING_DATA>>> m_TimingForms;
    QLineEdit* m_pVolume = nullptr;  // brought into its spin's range when left
};
