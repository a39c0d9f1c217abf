#pragma once
// CRoamListFrm: the roam list page. Lists 1..32 are shown eight at a time as
// tabs (CRecordPager); a list holds up to 127 digital channels that have
// roaming set, in number order, with two levels and a value. A list is in use
// only while it holds a channel: taking the last one out, unticking, or
// leaving a ticked list without channels frees it, and the channels lose
// their reference to it. Members the page does not offer (roaming cleared)
// stay in the list and count towards its 127; a list in use is written back
// field by field, only what the user changed.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/ListPair.h"
#include "pages/base/PageForm.h"
#include "pages/base/RecordPager.h"
#include "pages/channels/ListPageParts.h"
#include "shell/PageBase.h"

#include <memory>

class CSubEdit;
class CSubSpin;
class QLabel;
class QLineEdit;
class QPushButton;

class CRoamListFrm : public CPageBase, public IRecordPagerHost, public IFormPage
{
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdNameLabel = 3544;
    static constexpr int kIdName = 3553;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdTakeOut = 1005;
    static constexpr int kIdLevelA = 1481;
    static constexpr int kIdLevelB = 3549;
    static constexpr int kIdValueC = 3546;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;
    static constexpr CListPair::Ids kListIds{1957, 1386, 3531, 3555, 3532, 3554};

    CRoamListFrm();
    ~CRoamListFrm() override;

    CRecordPager* Pager() const { return m_pPager; }
    CListPair* Lists() const { return m_pLists; }
    CSubEdit* NameEdit() const { return m_pName; }
    template <typename T>
    T* Ctl(int id) const
    {
        return Form::Ctl<T>(this, id);
    }
    static std::vector<FORM_FIELD_DATA> FormRows();

    void Refresh();
    void StoreControls() override;
    // The form with the record it shows (the shared page checks).
    std::vector<Bound> PageForms() override;

    // IRecordPagerHost
    int PagerRecordCount() const override;
    bool PagerRecordInUse(int index) const override;
    QString PagerTabCaption(int index) const override;
    void PagerStoreRecord(int index) override;
    void PagerLoadRecord(int index) override;
    bool PagerInUseClicked(int index, bool checked) override;

protected:
    void OnInitialUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadList(int index);
    // Writes the list back; a list in use that this frees loses the channels'
    // references.
    void StoreList(int index);
    void FillAvailable(const std::vector<int>& skip);
    void SwitchControls(bool on);
    void UpdateButtons();
    void OnAdd();
    void OnTakeOut();
    void TakeAllOut(int index);
    void ClearChannelReferences(int listNumber);
    // The texts the boxes showed when the list was loaded or last written:
    // a box whose text is still the same is not written back.
    void RememberShownTexts();
    QLineEdit* ValueCBox() const;
    // Brings a changed level into its range (leaving its box).
    void ClampLevel(int k);
    // The members to store: the shown ones and those the page does not show.
    std::vector<int> MemberNumbers() const;
    void WriteMembers(ROAM_LIST_DATA& r) const;
    static ListPageParts::RECORD_NAMES NameRules();
    QString ChannelText(int slot, int column) const;

    std::unique_ptr<CPageForm<ROAM_LIST_DATA>> m_pForm;
    CRecordPager* m_pPager = nullptr;
    CListPair* m_pLists = nullptr;
    CSubEdit* m_pName = nullptr;
    QLabel* m_pNameLabel = nullptr;
    QLineEdit* m_pLevel[2] = {};
    CSubSpin* m_pLevelSpin[2] = {};
    std::vector<QWidget*> m_LevelLabels;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pTakeOut = nullptr;
    ListPageParts::CRecordNameWatch* m_pNameWatch = nullptr;
    int m_nLoaded = -1;              // the list the page shows
    std::vector<int> m_Hidden;       // its members the page does not offer
    bool m_bMembersEdited = false;   // a member was added or taken out since it was written
    QString m_ShownName;
    QString m_ShownLevel[2];
    QString m_ShownValueC;
    QString m_ValueCBeforeLeave;  // value C's text as its box was last left
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
