#pragma once
// CGenMiscellaneousFrm: the settings no other general page holds: transmit
// power high and low (lists of watts on portables, whole watts typed on
// mobiles), the option, shortcut channel change, keyboard dial and
// dispatcher switches, the two call tones, the status messages sent at power
// on and off with their contacts, and the phone system codes. Hidden boxes
// keep the PEI choice, the seconds, the user kind and its emergency values.
// It watches the contact, status message and status contact tables and
// refills its lists when one of them changes.
#include "model/ModelChanges.h"
#include "pages/general/GeneralPage.h"

class QGroupBox;

class CGenMiscellaneousFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdPowerFrame = 1494;
    static constexpr int kIdHighList = 3517;
    static constexpr int kIdLowList = 3518;
    static constexpr int kIdHighLabel = 3508;
    static constexpr int kIdLowLabel = 3511;
    static constexpr int kIdHighBox = 3510;
    static constexpr int kIdHighSpin = 3509;
    static constexpr int kIdLowBox = 3512;
    static constexpr int kIdLowSpin = 3513;
    static constexpr int kIdOptionFrame = 1495;
    static constexpr int kIdOption = 3668;
    static constexpr int kIdShortcut = 3698;
    static constexpr int kIdKeyboardDial = 3763;
    static constexpr int kIdDispatcher = 3775;
    static constexpr int kIdToneFrame = 3736;
    static constexpr int kIdTone1 = 3737;
    static constexpr int kIdTone1Label = 1953;
    static constexpr int kIdTone2 = 3738;
    static constexpr int kIdTone2Label = 1954;
    static constexpr int kIdStatusFrame = 1007;
    static constexpr int kIdOnSend = 3519;
    static constexpr int kIdOnSendLabel = 3707;
    static constexpr int kIdOffSend = 3520;
    static constexpr int kIdOffSendLabel = 3708;
    static constexpr int kIdOnContact = 3521;
    static constexpr int kIdOnContactLabel = 3709;
    static constexpr int kIdOffContact = 3522;
    static constexpr int kIdOffContactLabel = 3710;
    static constexpr int kIdOnStatus = 3523;
    static constexpr int kIdOnStatusLabel = 3711;
    static constexpr int kIdOffStatus = 3524;
    static constexpr int kIdOffStatusLabel = 3712;
    static constexpr int kIdOnStatusText = 3713;
    static constexpr int kIdOffStatusText = 3714;
    static constexpr int kIdPhoneFrame = 1008;
    static constexpr int kIdDestination = 3806;
    static constexpr int kIdDestinationSpin = 3807;
    static constexpr int kIdDestinationLabel = 3805;
    static constexpr int kIdOnline = 3809;
    static constexpr int kIdOnlineSpin = 3812;
    static constexpr int kIdOnlineLabel = 3808;
    static constexpr int kIdOffline = 3811;
    static constexpr int kIdOfflineSpin = 3813;
    static constexpr int kIdOfflineLabel = 3810;
    static constexpr int kIdPeiFrame = 3514;
    static constexpr int kIdPei = 3516;
    static constexpr int kIdPeiLabel = 3515;
    static constexpr int kIdSeconds = 1218;
    static constexpr int kIdSecondsSpin = 1214;
    static constexpr int kIdSecondsLabel = 1217;
    static constexpr int kIdUser = 3770;
    static constexpr int kIdUserLabel = 3771;
    static constexpr int kIdPeriod = 3782;
    static constexpr int kIdPeriodSpin = 3783;
    static constexpr int kIdPeriodLabel = 3781;
    static constexpr int kIdPreEmergency = 3785;
    static constexpr int kIdPreEmergencySpin = 3786;
    static constexpr int kIdPreEmergencyLabel = 3784;
    static constexpr int kIdReportedId = 3788;
    static constexpr int kIdReportedIdSpin = 3789;
    static constexpr int kIdReportedIdLabel = 3787;

    explicit CGenMiscellaneousFrm(QWidget* parent = nullptr);

    // Builds the contact and status message lists again from their tables
    // and selects the stored choices (the first entry when one is gone).
    void RefillContactCombos();
    // The texts of the chosen status messages.
    void ShowStatusMessageTexts();

    // The rows of the selected model (the power rows of its kind).
    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
    void ApplyRules(int changedId) override;

private:
    bool m_bMobile = false;
    int m_nMaxPower = 25;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
