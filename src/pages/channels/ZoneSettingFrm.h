#pragma once
// CZoneSettingFrm: the zone page. Zones 1..248 are shown eight at a time as
// tabs (CRecordPager); each zone is a name and an ordered list of up to 16 or
// 128 members (by model): channels, and trunking members kept from the file.
// The page writes the shown zone back when it is left (another tab or page of
// tabs, a go-to, deactivation, a name edit, Take out, Take all out and the
// in-use check); Add and the move buttons change only the lists until then.
// Taking a member out or emptying a zone clears the general settings' zone
// choices that pointed there (ChannelRefs::ClearZoneChoices).
#include "model/ModelChanges.h"
#include "pages/base/ListPair.h"
#include "pages/base/RecordPager.h"
#include "pages/channels/ListPageParts.h"
#include "shell/PageBase.h"

#include <QString>

class CSubEdit;
class QLabel;
class QPushButton;

class CZoneSettingFrm : public CPageBase, public IRecordPagerHost
{
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdNameLabel = 1389;
    static constexpr int kIdName = 1390;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdTakeOut = 1005;
    static constexpr int kIdTakeAllOut = 1008;
    static constexpr int kIdMoveUp = 1764;
    static constexpr int kIdMoveDown = 1765;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;
    static constexpr CListPair::Ids kListIds{1957, 1386, 3531, 1387, 3532, 1388};

    CZoneSettingFrm();
    ~CZoneSettingFrm() override;

    CRecordPager* Pager() const { return m_pPager; }
    CListPair* Lists() const { return m_pLists; }
    CSubEdit* NameEdit() const { return m_pName; }
    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* TakeOutButton() const { return m_pTakeOut; }
    QPushButton* MoveUpButton() const { return m_pUp; }
    QPushButton* MoveDownButton() const { return m_pDown; }

    // Reloads the shown zone from the table (no write-back) and redraws the
    // tab states.
    void Refresh();
    // Deactivation: the pending edit ends, the shown zone is written back and
    // the zone choice pages reload.
    void StoreControls() override;

    // IRecordPagerHost
    int PagerRecordCount() const override;
    bool PagerRecordInUse(int index) const override;
    QString PagerTabCaption(int index) const override;
    void PagerStoreRecord(int index) override;
    void PagerLoadRecord(int index) override;
    bool PagerInUseClicked(int index, bool checked) override;

protected:
    void OnInitialUpdate() override;

private:
    void LoadZone(int index);
    void StoreZone(int index);
    void FillAvailable(const std::vector<int>& skip);
    void EnableZoneControls(bool on);
    void UpdateButtons();
    void Relabel(int fromRow);
    // Takes member line row out: back to the available list; answers its value.
    int TakeOutLine(int row);
    void OnAdd();
    void OnTakeOut();
    void TakeAllOut();
    void OnMove(int delta);
    static ListPageParts::RECORD_NAMES NameRules();
    int Limit() const;
    QString ChannelText(int table, int slot, int column) const;

    CRecordPager* m_pPager = nullptr;
    CListPair* m_pLists = nullptr;
    CSubEdit* m_pName = nullptr;
    QLabel* m_pNameLabel = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pTakeOut = nullptr;
    QPushButton* m_pTakeAll = nullptr;
    QPushButton* m_pUp = nullptr;
    QPushButton* m_pDown = nullptr;
    std::vector<QWidget*> m_Legend;
    bool m_bOffered = false;
    ListPageParts::CRecordNameWatch* m_pNameWatch = nullptr;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
