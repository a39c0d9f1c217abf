#pragma once
// CRoamListFrm: the roam list page. Lists 1..32 are shown eight at a time as
// tabs (CRecordPager); a list holds up to 127 digital channels that have
// roaming set, in number order, with two levels and a value. A list is in use
// only while it holds a channel: taking the last one out, unticking, or
// leaving a ticked list without channels frees it, and the channels lose
// their reference to it. Members the page does not offer (naming no channel
// in use, roaming cleared, analog) and members listed again leave the list
// at every write-back (ListPageRules::RepairRoamList), and a list left
// without members is written back unused. A list in use is otherwise written back field by
// field, only what the user changed.
#include "model/Records.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
#include "pages/channels/ListPairPage.h"

#include <memory>

class CSubSpin;
class QLineEdit;

class CRoamListFrm : public CListPairPage, public IFormPage
{
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdNameLabel = 3544;
    static constexpr int kIdName = 3553;
    static constexpr int kIdLevelA = 1481;
    static constexpr int kIdLevelB = 3549;
    static constexpr int kIdValueC = 3546;
    static constexpr CListPair::Ids kListIds{1957, 1386, 3531, 3555, 3532, 3554};

    CRoamListFrm();
    ~CRoamListFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();

    // The form with the record it shows (the shared page checks).
    std::vector<Bound> PageForms() override;

    bool PagerInUseClicked(int index, bool checked) override;

protected:
    void OnInitialUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The name, levels A and B and value C above the lists.
    void BuildBody(QVBoxLayout* top) override;
    // Members the page does not offer are not shown.
    void LoadRecord(int index) override;
    // Writes the list back; a list in use that this frees loses the channels'
    // references.
    void StoreRecord(int index) override;
    // Up to 127 members in number order, hidden ones counted; taking out the
    // last one frees the list.
    void OnAdd() override;
    void OnTakeOut() override;
    void UpdateButtons() override;
    // Digital channels with roaming set.
    bool ChannelOffered(int slot) const override;
    // The tab states follow the deactivation store.
    void AfterStoreControls() override;

private:
    void SwitchControls(bool on);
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

    std::unique_ptr<CPageForm<ROAM_LIST_DATA>> m_pForm;
    QLineEdit* m_pLevel[2] = {};
    CSubSpin* m_pLevelSpin[2] = {};
    std::vector<QWidget*> m_LevelLabels;
    int m_nLoaded = -1;              // the list the page shows
    bool m_bMembersEdited = false;   // a member was added or taken out since it was written
    QString m_ShownName;
    QString m_ShownLevel[2];
    QString m_ShownValueC;
    QString m_ValueCBeforeLeave;  // value C's text as its box was last left
};
