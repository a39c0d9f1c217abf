#pragma once
// CTestModeDlg: the radio test mode (command 32777 for a radio model). It
// puts the radio into test mode when it opens and offers two pages:
//  - the normal page: test channel, mode, pattern and three selectors, the
//    PTT, the BER and RSSI readouts with the BER recording (CBerRecorder);
//  - the alignment page: the radio's alignment parameters, read (0x010C),
//    shown per test channel, edited and written (0x010E), polled (0x010F),
//    kept or dropped (0x0110, 0x0111), and the long read of parameter 20 on
//    a worker thread.
// Every command goes through the one CTestModeLink, whose traffic lines fill
// the log box 1014.
//
// The window's close box and Escape end the dialog without the exit
// command; a keyed transmitter (normal or alignment PTT) is released with
// 0x0107 [0] first, so the radio never goes on transmitting with no control
// left. While the long-read worker runs, nothing closes it (the Exit button,
// the close box, Escape and any other end are all refused).
#include <QDialog>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "tuning/TestModeLink.h"
#include "tuning/TestModeRules.h"

class CSubSpin;
class CSubTabCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;

class CTestModeDlg : public QDialog
{
    Q_OBJECT
public:
    // Normal page.
    static constexpr int kIdChannel = 15005;
    static constexpr int kIdChannelLabel = 15003;
    static constexpr int kIdMode = 1500;
    static constexpr int kIdModeLabel = 1499;
    static constexpr int kIdPattern = 15006;
    static constexpr int kIdPatternLabel = 15004;
    static constexpr int kIdSelector1 = 1498;
    static constexpr int kIdSelector1Label = 1494;
    static constexpr int kIdSelector2 = 1493;
    static constexpr int kIdSelector2Label = 1495;
    static constexpr int kIdSelector3 = 1069;
    static constexpr int kIdSelector3Label = 1496;
    static constexpr int kIdRxText = 1446;
    static constexpr int kIdTxText = 1447;
    static constexpr int kIdRxLabel = 15009;
    static constexpr int kIdTxLabel = 15010;
    static constexpr int kIdPtt = 1497;
    static constexpr int kIdAutoPtt = 1283;
    static constexpr int kIdExit = 15001;
    static constexpr int kIdAlignment = 15002;
    static constexpr int kIdLog = 1014;
    static constexpr int kIdClearLog = 1208;
    static constexpr int kIdBusy = 1515;
    // BER and RSSI readout.
    static constexpr int kIdValueLabel = 1502;
    static constexpr int kIdValue = 1508;
    static constexpr int kIdMeanLabel = 1503;
    static constexpr int kIdMean = 1510;
    static constexpr int kIdRatioLabel = 1504;
    static constexpr int kIdRatio = 1511;
    static constexpr int kIdFailLabel = 1513;
    static constexpr int kIdFails = 1514;
    static constexpr int kIdCountLabel = 1521;
    static constexpr int kIdCount = 1522;
    static constexpr int kIdBegin = 1505;
    static constexpr int kIdEnd = 1512;
    // Alignment page.
    static constexpr int kIdParameters = 15019;
    static constexpr int kIdChoose = 15021;
    static constexpr int kIdTabs = 15020;
    static constexpr int kIdValueEdit = 15041;
    static constexpr int kIdValueSpin = 15042;
    static constexpr int kIdSlider = 15040;
    static constexpr int kIdLevel = 15039;
    static constexpr int kIdMinLabel = 15037;
    static constexpr int kIdMaxLabel = 15038;
    static constexpr int kIdReadValue = 1509;
    static constexpr int kIdReadValueLabel = 1501;
    static constexpr int kIdFreqRxLabel = 1506;
    static constexpr int kIdFreqTxLabel = 1507;
    static constexpr int kIdFreqRx = 15035;
    static constexpr int kIdFreqTx = 15036;
    static constexpr int kIdCh8RxLabel = 1517;
    static constexpr int kIdCh8Rx = 1518;
    static constexpr int kIdCh8TxLabel = 1519;
    static constexpr int kIdCh8Tx = 1520;
    static constexpr int kIdPoll = 15057;
    static constexpr int kIdLongRead = 1516;
    static constexpr int kIdOk = 1048;
    static constexpr int kIdCancel = 1005;
    static constexpr int kIdAlignPtt = 15026;
    static constexpr int kIdScaleFromLabel = 1881;
    static constexpr int kIdScaleFrom = 1386;
    static constexpr int kIdScaleToLabel = 1882;
    static constexpr int kIdScaleTo = 1880;
    static constexpr int kIdScale = 1883;

    static constexpr int kLogLimit = 9999999;
    static constexpr int kPollPeriodMs = 300;
    static constexpr int kWritePeriodMs = 400;
    static constexpr int kBlinkPeriodMs = 300;
    static constexpr int kBerPeriodMs = 360;
    static constexpr int kRssiPeriodMs = 400;

    explicit CTestModeDlg(QWidget* parent = nullptr);
    ~CTestModeDlg() override;

    // The opening: clears the state and the BER counters, starts test mode
    // and fills the controls. False when the dialog has to end at once.
    bool Start();
    // Runs the dialog modally; 0 when the start failed.
    static int Run(QWidget* parent);

    CTestModeLink& Link() { return m_link; }
    const std::array<TestModeRules::TEST_CHANNEL, 16>& TestChannels() const { return m_channels; }
    bool PttKeyed() const { return m_bPttKeyed; }
    bool AlignPttKeyed() const { return m_bAlignPttKeyed; }
    bool AlignmentMode() const { return m_link.AlignmentMode(); }
    bool BerPollOn() const { return m_bBerPoll; }
    bool RssiPollOn() const { return m_bRssiPoll; }
    bool ValuePollOn() const { return m_bPollOn; }
    bool WritePending() const { return m_bWritePending; }
    bool WorkerRunning() const { return m_worker.joinable(); }
    int ParameterId() const { return m_parameterId; }
    const std::array<std::int32_t, 8>& ChannelValues() const { return m_channelValues; }
    QTimer& PollTimer() { return m_timerPoll; }
    QTimer& WriteTimer() { return m_timerWrite; }
    QTimer& BlinkTimer() { return m_timerBlink; }
    QTimer& BerTimer() { return m_timerBer; }
    QTimer& RssiTimer() { return m_timerRssi; }

    // Handlers, as the controls call them.
    void OnTestChannelChange();
    void OnModeChange();
    void OnPatternChange();
    void OnSelector1Change();
    void OnSelector2Change();
    void OnSelector3Change();
    void OnPtt();
    void OnAlignmentMode();
    void OnExit();
    void OnClearLog();
    void OnBerBegin();
    void OnBerEnd();
    void OnSelectParameter();
    void OnChannelTabChange(int tab);
    void ApplyValueEdit();
    void OnValueSpin(int delta);
    void OnSliderMoved(int position);
    void WriteParameterValue();
    void OnPollToggle();
    void OnParameterOk();
    void OnParameterCancel();
    void OnLongRead();
    void OnScaleValue();
    // Timer ticks.
    void OnPollTick();
    void OnWriteTick();
    void OnBlinkTick();
    void OnBerTick();
    void OnRssiTick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Control(int id) const;
    void ShowControls(std::initializer_list<int> ids, bool show);
    void EnableControls(std::initializer_list<int> ids, bool enable);
    void SetText(int id, const QString& text);
    void ShowText(int textId);
    void AppendLog(const std::string& line);
    void InitTexts();
    void InitCombos();
    void FillPatternCombo();
    void FillChannelList(int count, int index);
    void ShowChannelFrequencies();
    void ShowPageForMode();
    void ApplyChannelListRule(bool fromModeHandler, int mode, int patternCode);
    int Mode() const;
    int PatternCode() const;
    int Selector1Data() const;
    bool PresetModel() const;
    // BER and RSSI displays.
    void StartBerDisplay(bool reset);
    void StopBerDisplay();
    void StartRssiDisplay();
    void StopRssiDisplay();
    void ShowBerGroup(bool show);
    void ShowRecorderTexts();
    // Alignment page.
    void FillParameterList();
    void SetupChannelTabs(int id);
    void SetParameterRange(int id);
    void ShowParameterButtons(int id);
    void EnableValueControls(bool enable);
    void ShowValueGroup(int group);
    void ShowValue(std::int64_t value);
    void SetPollLook(bool polling);
    void StopValuePoll();
    bool SendAlignPtt(bool key);
    void OnAlignmentStopped();
    void RestartWriteTimer();
    bool ReleaseAnyPtt();
    void SetIcon(int id, int iconId);

    CTestModeLink m_link;
    std::array<TestModeRules::TEST_CHANNEL, 16> m_channels{};
    bool m_bPttKeyed = false;
    bool m_bAlignPttKeyed = false;
    bool m_bAutoPtt = false;
    bool m_bPollOn = false;
    bool m_bWritePending = false;
    bool m_bBerPoll = false;
    bool m_bRssiPoll = false;
    int m_parameterId = -1;
    std::int32_t m_min = 0;
    std::int32_t m_max = 65535;
    std::array<std::int32_t, 8> m_channelValues{};
    bool m_bStarted = false;
    qsizetype m_logChars = 0;

    QTimer m_timerPoll;     // 1
    QTimer m_timerWrite;    // 2
    QTimer m_timerBlink;    // 3
    QTimer m_timerBer;      // 4
    QTimer m_timerRssi;     // 5
    std::thread m_worker;
    std::atomic<bool> m_workerBusy{false};
    bool m_blinkState = false;

    QComboBox* m_pChannel = nullptr;
    QComboBox* m_pMode = nullptr;
    QComboBox* m_pPattern = nullptr;
    QComboBox* m_pSelector1 = nullptr;
    QComboBox* m_pSelector2 = nullptr;
    QComboBox* m_pSelector3 = nullptr;
    QCheckBox* m_pAutoPtt = nullptr;
    QPlainTextEdit* m_pLog = nullptr;
    QListWidget* m_pParameters = nullptr;
    CSubTabCtrl* m_pTabs = nullptr;
    QLineEdit* m_pValueEdit = nullptr;
    CSubSpin* m_pValueSpin = nullptr;
    QSlider* m_pSlider = nullptr;
    QProgressBar* m_pLevel = nullptr;
    QLineEdit* m_pScaleFrom = nullptr;
    QLineEdit* m_pScaleTo = nullptr;
};
