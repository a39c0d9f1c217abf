#pragma once
// CCVBTDlg: the voice prompt tool. Nine prompt groups of 16 WAV prompts; the
// user picks which groups go into the radio and in which order, chooses a
// WAV file for every prompt of those groups, keeps the arrangement in a
// voice project file (*.asd) and downloads the chosen groups.
//
// The download runs on one worker thread (the groups' start commands too:
// nothing else talks to the radio while this modal dialog is open); it
// reports by queued calls, and the dialog refuses to close until it has
// ended and been joined.
#include <QDialog>
#include <QString>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "radiolink/RadioTransport.h"
#include "radiolink/VoicePrompt.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class CCVBTDlg : public QDialog
{
    Q_OBJECT

public:
    // Control ids; each control's objectName is its id.
    enum : int
    {
        IDC_GROUP_LIST = 1015,
        IDC_DOWNLOAD_LIST = 1016,
        IDC_ADD_GROUP = 1001,
        IDC_REMOVE_GROUP = 1002,
        IDC_TABS = 1006,
        IDC_GRID = 1005,
        IDC_BROWSE_WAV = 1013,
        IDC_IMPORT_FOLDER = 1018,
        IDC_NEW_PROJECT = 1019,
        IDC_OPEN_PROJECT = 1521,
        IDC_SAVE_PROJECT = 1522,
        IDC_DOWNLOAD = 1011,
        IDC_CLOSE = 1012,
        IDC_PROGRESS = 1481,
        IDC_HELP = 1043,
    };
    // Grid columns.
    enum : int
    {
        kColNumber = 0,
        kColPath = 1,
        kColSize = 2,
        kColStatus = 3,
    };
    // Blocks of one group: 512,000 bytes / 512.
    static constexpr int kGroupBlocks = static_cast<int>(VoicePrompt::kGroupImageSize / 512);

    explicit CCVBTDlg(QWidget* parent = nullptr);
    // Cancels a running download and joins its worker.
    ~CCVBTDlg() override;

    // The nine default group names (texts 7402 .. 7414 in group order).
    static std::vector<std::u16string> DefaultGroupNames();

    CVoiceProject& Project() { return m_Project; }
    const std::u16string& ProjectPath() const { return m_strProjectPath; }
    bool DownloadRunning() const { return m_Worker.joinable(); }
    // The text id of the last download's result message (0 before the first).
    int LastResultText() const { return m_nLastResult; }
    // Group names of the failed groups of the last download.
    const QStringList& FailedGroups() const { return m_FailedGroups; }

    QTreeWidget* GroupList() const { return m_pGroupList; }
    QTreeWidget* DownloadList() const { return m_pDownloadList; }
    QTabBar* Tabs() const { return m_pTabs; }
    QTableWidget* Grid() const { return m_pGrid; }
    // The download position the grid shows (-1: none).
    int ShownPosition() const { return m_nShownPosition; }

    // Refused while a transfer runs.
    void reject() override;

public slots:
    void OnAddGroup();
    void OnRemoveGroup();
    void OnSelectDownloadGroup(QTreeWidgetItem* item);
    void OnGridClick(int row, int column);
    void OnBrowseWav();
    void OnImportFolder();
    void OnNewProject();
    void OnOpenProject();
    // True when the project was saved.
    bool OnSaveProject();
    void OnDownload();
    void OnCloseDialog();

protected:
    // Tab and Shift+Tab follow the dialog's reading order (ReadingOrder).
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void InitDialog();
    void ResetProject();
    void RefreshAll();
    void RefreshList(QTreeWidget* list, CVoiceProject::List which);
    void RebuildTabs();
    void ShowGroup(int position);
    void StoreGridGroup(int position);
    void StoreShownGroup();
    void SelectTab(int index);
    void OnTabChanged(int index);
    void SyncListsToTable();
    // Asks before unsaved changes go: true when the caller may go on.
    bool AskSaveProject(bool offerCancel);
    void WritePathSetting();
    bool ComputeGroupCodes(std::vector<std::uint8_t>& codes);
    bool LoadAudio(std::size_t count);
    void DownloadThread(RadioHandle handle, std::vector<std::uint8_t> codes, QStringList names);
    void OnDownloadFinished(bool lastOk, QStringList failed, bool startFailed);
    void SetDownloadButtons(bool enabled);
    static VOICE_GROUP_RECORD RowRecord(const QTreeWidgetItem* item);

    QTreeWidget* m_pGroupList = nullptr;
    QTreeWidget* m_pDownloadList = nullptr;
    QTabBar* m_pTabs = nullptr;
    QTableWidget* m_pGrid = nullptr;
    QPushButton* m_pBrowseWav = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QPushButton* m_pNew = nullptr;
    QPushButton* m_pOpen = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pDownload = nullptr;
    QPushButton* m_pClose = nullptr;

    CVoiceProject m_Project;
    std::vector<std::u16string> m_DefaultNames;
    std::u16string m_strProjectPath;
    std::vector<std::uint8_t> m_Audio;  // every download position's group image
    int m_nBrowseRow = -1;
    int m_nShownPosition = -1;
    bool m_bSuppressTabChange = false;
    int m_nLastResult = 0;
    QStringList m_FailedGroups;
    std::atomic<bool> m_bCancel{false};
    std::thread m_Worker;
};
