#pragma once
// CUserDefinedAlertFrm: the eight user-defined alert melodies of
// ALERT_TONE_DATA, one tab each. A melody is a repeat count (a list spin whose
// first entry stands for "until stopped"), an interval and a grid of 14 steps
// (frequency in Hz, length in ms) edited in place; the in-use box puts an
// alert in use with the default melody or takes it out of use, and either way
// clears the references other records hold to it. Play and Stop sound the
// shown melody (CAlertPlayback, on the interface thread). The rules are
// UserAlertRules.h.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/menus/UserAlertRules.h"
#include "shell/PageBase.h"

#include <memory>

class CAlertPlayback;
class CGridCellEditors;
class CMSHFlexGrid;
class CSubSpin;
class CSubTabCtrl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CUserDefinedAlertFrm : public CPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdTabs = 1006;
    static constexpr int kIdInUse = 1015;
    static constexpr int kIdRepeat = 1218;
    static constexpr int kIdRepeatSpin = 1214;
    static constexpr int kIdRepeatLabel = 1217;
    static constexpr int kIdInterval = 1215;
    static constexpr int kIdIntervalSpin = 1216;
    static constexpr int kIdIntervalLabel = 1219;
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdCellEdit = 1220;
    static constexpr int kIdPlay = 1529;
    static constexpr int kIdStop = 1528;
    static constexpr int kIdIcon = 1532;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;
    // The icon shown while a melody plays and while none does.
    static constexpr int kIconPlaying = 225;
    static constexpr int kIconIdle = 224;

    explicit CUserDefinedAlertFrm(QWidget* parent = nullptr);
    ~CUserDefinedAlertFrm() override;

    void StoreControls() override;
    void CommitPendingEdit() override;

    int CurrentAlert() const { return m_Current; }
    CMSHFlexGrid* Grid() const { return m_grid; }
    CGridCellEditors* CellEditors() const { return m_editors.get(); }
    CAlertPlayback* Playback() const { return m_playback.get(); }
    // The icon resource shown (kIconPlaying or kIconIdle).
    int ShownIcon() const { return m_Icon; }

    // A click on a grid cell (what the grid's Click does).
    void OnGridClick(int row, int col);

protected:
    void OnInitialUpdate() override;

private:
    void BuildControls();
    void LayoutGrid();
    void ShowAlert(int k);
    void ShowMelody(const UserAlert::MELODY& melody);
    void EnableAlertControls(bool inUse);
    void StoreAlert(int k);
    void OnInUseClicked(bool checked);
    void OnPlay();
    void OnStop();
    void OnPlaybackEnded();
    bool CheckRepeat(bool showMessage);
    bool CommitCell(int row, int col, const QString& text);
    void ShowIcon(int icon);
    void RefillDecodePages();

    std::unique_ptr<CPageForm<ALERT_TONE_DATA>> m_pForm;  // the interval of the shown alert
    CSubTabCtrl* m_tabs = nullptr;
    QCheckBox* m_pInUse = nullptr;
    QLineEdit* m_pRepeat = nullptr;
    CSubSpin* m_pRepeatSpin = nullptr;
    QLabel* m_pRepeatLabel = nullptr;
    CMSHFlexGrid* m_grid = nullptr;
    std::unique_ptr<CGridCellEditors> m_editors;
    QPushButton* m_pPlay = nullptr;
    QPushButton* m_pStop = nullptr;
    QLabel* m_pIcon = nullptr;
    std::unique_ptr<CAlertPlayback> m_playback;
    QString m_RepeatAccepted;  // the repeat text last accepted
    int m_Current = 0;
    int m_Icon = kIconIdle;
};
