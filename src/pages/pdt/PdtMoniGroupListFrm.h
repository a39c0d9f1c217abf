#pragma once
// CPdtMoniGroupListFrm: the PDT monitor groups (m_PdtMonitorGroups), named
// lists of PDT group contacts, on the tabs "Moni 1" .. "Moni 8" of a record
// pager whose paging buttons and go-to box stay hidden. A group with group
// select on is stored only while it has members; with group select off it is
// stored with its name and no members. A group that empties leaves the PDT
// group lists (as 1024 + its number) and the group-list order.
#include "model/RecordsTrunking.h"
#include "pages/base/RecordPager.h"
#include "model/ModelChanges.h"
#include "pages/pdt/PdtPageBase.h"

#include <memory>

class CListPair;
class QComboBox;
class QLabel;
class QLineEdit;
class CEntryList;
class QPushButton;

class CPdtMoniGroupListFrm : public CPdtPageBase, public IRecordPagerHost
{
    Q_OBJECT
public:
    static constexpr int kIdNameLabel = 1477;
    static constexpr int kIdName = 1478;
    static constexpr int kIdSelectLabel = 3715;
    static constexpr int kIdSelect = 3714;
    static constexpr int kIdAvailableLabel = 3531;
    static constexpr int kIdAvailable = 1479;
    static constexpr int kIdMembersLabel = 3532;
    static constexpr int kIdMembers = 1480;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdDelete = 1005;
    static constexpr int kIdClear = 1008;
    static constexpr int kGroups = 32;

    explicit CPdtMoniGroupListFrm(QWidget* parent = nullptr);
    ~CPdtMoniGroupListFrm() override;

    CRecordPager* Pager() const { return m_pPager; }
    CEntryList* Available() const;
    CEntryList* Members() const;

    void StoreCurrentList();
    void Refresh();
    void StoreControls() override { StoreCurrentList(); }
    void OnAdd();
    void OnRemove();
    void OnClear();
    void OnEnableBox(bool checked);
    void OnGroupSelectChange();

    // IRecordPagerHost
    int PagerRecordCount() const override { return kGroups; }
    bool PagerRecordInUse(int index) const override;
    QString PagerTabCaption(int index) const override;
    void PagerStoreRecord(int index) override { StoreList(index); }
    void PagerLoadRecord(int index) override;
    bool PagerInUseClicked(int index, bool checked) override;

    // The enabling of the paging buttons for the first record shown.
    static void UpdateTabPagingButtons(CRecordPager* pager, int first, int count);

protected:
    void OnInitialUpdate() override;
    // Monitor group n (1..32) went out of use: its references follow.
    void NotifyMonitorGroupGone(int n);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillAvailableContacts();
    void LoadList(int n);
    void StoreList(int n);
    // The record the controls stand for, over the stored record `before`.
    PDT_GROUP_LIST_DATA ShownRecord(int n, const PDT_GROUP_LIST_DATA& before) const;
    void EnableListControls(bool enable);
    void OnNameKillFocus();
    bool OtherGroupInUse(int n) const;
    int Current() const;

    CRecordPager* m_pPager = nullptr;
    std::unique_ptr<CListPair> m_pPair;
    QLineEdit* m_pName = nullptr;
    QLabel* m_pNameLabel = nullptr;
    QComboBox* m_pSelect = nullptr;
    QLabel* m_pSelectLabel = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
    QPushButton* m_pClear = nullptr;
    int m_nNameGroup = -1;
    QString m_strNameBefore;
    // What the controls stood for when the group was loaded or last stored:
    // while they still do, the stored record keeps its bytes (a group-select
    // byte other than 0 and 1) but for its members, stored as shown.
    int m_nShownGroup = -1;
    PDT_GROUP_LIST_DATA m_Shown{};
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
