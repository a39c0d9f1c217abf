#pragma once
// CGenAudioFrm: the audio settings: two levels (shown as the stored byte - 42),
// four numeric choices, automatic adjustment, voice recognition, the audio
// flag, the mobile models' speaker output and the power-on time announcement.
// Which of them show is asked from the capability rows. The voice recording
// list, the environment check box and the two home zone lists stay hidden and
// still load and store their fields; the zone page refreshes the zone lists
// (RefreshZoneLists) when zones change.
#include "model/ModelChanges.h"
#include "pages/general/GeneralPage.h"

class CGenAudioFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1898;
    static constexpr int kIdLevel1 = 3471;
    static constexpr int kIdLevel1Spin = 3472;
    static constexpr int kIdLevel1Label = 3467;
    static constexpr int kIdLevel2 = 3469;
    static constexpr int kIdLevel2Spin = 3470;
    static constexpr int kIdLevel2Label = 3468;
    static constexpr int kIdChoice1 = 1068;
    static constexpr int kIdChoice1Label = 1109;
    static constexpr int kIdChoice2 = 1067;
    static constexpr int kIdChoice2Label = 1199;
    static constexpr int kIdChoice3 = 1201;
    static constexpr int kIdChoice3Label = 1200;
    static constexpr int kIdChoice4 = 1033;
    static constexpr int kIdChoice4Label = 1034;
    static constexpr int kIdRecording = 3774;
    static constexpr int kIdRecordingLabel = 3773;
    static constexpr int kIdAutoAdjust = 3699;
    static constexpr int kIdBroadcastTime = 3722;
    static constexpr int kIdVoiceRecognition = 3777;
    static constexpr int kIdAudioFlag = 3481;
    static constexpr int kIdEnvironment = 3794;
    static constexpr int kIdSpeaker = 3519;
    static constexpr int kIdSpeakerLabel = 3520;
    static constexpr int kIdSpeakerFrame = 3588;
    static constexpr int kIdZone1 = 3474;
    static constexpr int kIdZone1Label = 3475;
    static constexpr int kIdZone2 = 1069;
    static constexpr int kIdZone2Label = 3476;

    explicit CGenAudioFrm(QWidget* parent = nullptr);
    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows();

    // Fills the zone lists again and shows the record (the zone page calls it).
    void RefreshZoneLists();

protected:
    void OnInitialUpdate() override;
    // The two audio choices are written as the entries their lists show.
    void AfterStore() override;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
