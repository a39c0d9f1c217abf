#pragma once
// CDigitalRxGroupListFrm: the group lists, one per tab, eight tabs at a time
// (CRecordPager). One class serves three kinds, fixed at creation by
// g_byRxGroupPageMode: 0 the DMR RX group lists (members: group and special
// call contacts), 1 the PDT group lists (PDT group contacts and monitor
// groups 1..8), 2 the MPT group lists of the working MPT system. Members are
// chosen from the candidates (CListPair, item data = member value) up to the
// kind's limit; a list is in use exactly while it has a member, and a list
// that becomes unused leaves the channels (DMR) or the order list (PDT, MPT).
#include "model/ModelChanges.h"
#include "pages/base/ListPair.h"
#include "pages/base/RecordPager.h"
#include "model/ContactRefs.h"
#include "pages/channels/ListPageParts.h"
#include "shell/PageBase.h"

#include <QString>

#include <vector>

class CSubEdit;
class QLabel;
class QPushButton;

class CDigitalRxGroupListFrm : public CPageBase, public IRecordPagerHost
{
    Q_OBJECT

public:
    static constexpr int kIdNameLabel = 1477;
    static constexpr int kIdName = 1478;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdRemove = 1005;
    static constexpr int kIdClear = 1008;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;
    static constexpr CListPair::Ids kListIds{1957, 1386, 3531, 1479, 3532, 1480};
    static constexpr int kLists = 32;

    CDigitalRxGroupListFrm();
    ~CDigitalRxGroupListFrm() override;

    ContactRefs::ListKind Kind() const { return m_Kind; }
    CRecordPager* Pager() const { return m_pPager; }
    CListPair* Lists() const { return m_pLists; }
    CSubEdit* NameEdit() const { return m_pName; }
    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* RemoveButton() const { return m_pRemove; }
    int MemberLimit() const;

    // Shows the list on the selected tab again (the contact pages call it
    // after their tables changed).
    void Refresh();
    void SaveCurrentList();
    void SaveShownList() override { SaveCurrentList(); }
    void StoreControls() override;

    void AddMember();
    void RemoveMember();
    void ClearList();

    // IRecordPagerHost
    int PagerRecordCount() const override { return kLists; }
    bool PagerRecordInUse(int index) const override;
    QString PagerTabCaption(int index) const override;
    void PagerStoreRecord(int index) override { StoreList(index); }
    void PagerLoadRecord(int index) override { LoadList(index); }
    bool PagerInUseClicked(int index, bool checked) override;

protected:
    void OnInitialUpdate() override;

private:
    void LoadList(int index);
    void StoreList(int index);
    void FillCandidates();
    void EnableListControls(bool on);
    void UpdateButtons();
    bool OtherListInUse(int index) const;
    void ClearReferences(int listNumber);
    QString ListName(int index) const;
    void SetListName(int index, const QString& name);
    std::vector<int> StoredMembers(int index) const;
    ListPageParts::RECORD_NAMES NameRules();

    // What the controls stand for: whether the list is kept, its name and
    // its members' values.
    struct SHOWN_LIST
    {
        bool keep = false;
        QString name;
        std::vector<int> members;
        bool operator==(const SHOWN_LIST&) const = default;
    };
    SHOWN_LIST ShownList() const;

    ContactRefs::ListKind m_Kind = ContactRefs::ListKind::Dmr;
    CRecordPager* m_pPager = nullptr;
    CListPair* m_pLists = nullptr;
    CSubEdit* m_pName = nullptr;
    QLabel* m_pNameLabel = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pRemove = nullptr;
    QPushButton* m_pClear = nullptr;
    ListPageParts::CRecordNameWatch* m_pNameWatch = nullptr;
    // The list the controls showed when it was loaded or last stored, and
    // what they showed: while they still show it, the stored list keeps its
    // bytes (a name's bytes after its end; in a list the configuration does
    // not save, members no longer offered).
    int m_nShownList = -1;
    SHOWN_LIST m_Shown;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
