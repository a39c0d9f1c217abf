#pragma once
// CMulProgramDlg: one firmware image into up to ten radios at once. Every
// radio of the drive list gets a slot (status label, progress bar with text,
// start button); slots keep their places while radios come and go, and a
// radio that returns under the same path finds its old slot.
//
// Each slot prepares its radio on the user-interface thread (firmware query,
// family and variant check, start packet) and then sends the image on a
// worker of its own, on its own volume handle. Workers report by queued
// calls. While any slot runs the dialog neither closes nor browses; idle
// slots may still start.
#include <QDialog>
#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "radiolink/FirmwareFile.h"
#include "radiolink/RadioTransport.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

struct RADIO_SLOT_DATA
{
    std::string path;          // the radio's volume path; empty for an unused slot
    std::uint8_t present = 0;  // 1 when the radio was in the last radio list
    std::uint8_t state = 0;    // 0 idle, 1 being prepared or running, 2 finished
};

struct RADIO_SLOT_THREAD_DATA
{
    std::uint8_t slot = 0;                   // 1..10
    RadioHandle handle = kInvalidRadioHandle;
};

class CMulProgramDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kSlotCount = 10;
    // Control ids; each control's objectName is its id.
    enum : int
    {
        IDC_PATH = 3502,
        IDC_BROWSE = 1487,
        IDC_START_ALL = 3504,
        IDC_CLOSE = 1005,
        IDC_NOTE = 3507,
    };
    static constexpr std::array<int, kSlotCount> kLabelIds{3503, 3506, 3508, 3510, 3512, 3514, 3516, 3518, 3520, 3522};
    static constexpr std::array<int, kSlotCount> kBarIds{1481, 1482, 1483, 1484, 1485, 1486, 1488, 1489, 1490, 1491};
    static constexpr std::array<int, kSlotCount> kStartIds{3505, 1758, 3509, 3511, 3513, 3515, 3517, 3519, 3521, 3523};
    // Above this share of the chunks the bar stops and shows the finishing text.
    static constexpr double kFinishingShare = 0.95;

    explicit CMulProgramDlg(QWidget* parent = nullptr);
    // Joins every slot's worker (they run to their end).
    ~CMulProgramDlg() override;

    // The dialog now open, or null. The main frame tells it that the radio
    // list changed: QMetaObject::invokeMethod(dlg, "OnRadioListChanged", Qt::QueuedConnection).
    static CMulProgramDlg* Current();

    // Slot 1..10.
    const RADIO_SLOT_DATA& Slot(int slot) const { return m_Slots[slot - 1]; }
    QProgressBar* GetSlotProgress(int slot) const { return m_Bars[slot - 1]; }
    // The text the slot's bar shows.
    QString SlotText(int slot) const;
    QString SlotLabel(int slot) const;
    int UsedSlots() const { return m_nUsedSlots; }
    bool ImageLoaded() const { return m_bImageLoaded; }
    std::size_t ImageLength() const { return m_Image.size(); }
    // Some slot is being prepared or transferring.
    bool AnySlotRunning() const;

    // Refused while a transfer runs.
    void reject() override;

public slots:
    void OnBrowse();
    void OnStartAll();
    void OnStartRadio(int slot);
    // The drive list changed: re-match the slots and show them.
    void OnRadioListChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SetTexts();
    void InitRadioSlots();
    void UpdateRadioSlots();
    void RematchRadioSlots();
    bool LoadFirmwareFile();
    void StartSlot(int slot);
    bool PrepareRadio(int slot);
    void ProgramRadio(int slot, RadioHandle handle);
    void OnSlotFinished(int slot, bool ok);
    void SetSlotText(int slot, const QString& text);
    void UpdateCommonControls();

    QLineEdit* m_pPathEdit = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QPushButton* m_pStartAll = nullptr;
    QPushButton* m_pClose = nullptr;
    std::array<QLabel*, kSlotCount> m_Labels{};
    std::array<QProgressBar*, kSlotCount> m_Bars{};
    std::array<QPushButton*, kSlotCount> m_Starts{};

    int m_nUsedSlots = 0;
    bool m_bImageLoaded = false;
    std::array<RADIO_SLOT_DATA, kSlotCount> m_Slots{};
    std::array<RADIO_SLOT_THREAD_DATA, kSlotCount> m_Threads{};
    std::array<std::thread, kSlotCount> m_Workers;
    FIRMWARE_TRAILER_DATA m_Trailer{};
    std::vector<std::uint8_t> m_Image;
    bool m_nVariant = false;

    // Closed while a slot is prepared on the user-interface thread: running
    // workers wait between two chunks, so that the preparation's framed reply
    // (a read, which the block layer lets through only while no other block
    // request is under way) is not held up by their writes.
    std::mutex m_GateLock;
    std::condition_variable m_GateCv;
    bool m_bGateClosed = false;
};
