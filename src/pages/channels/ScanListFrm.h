#pragma once
// CScanListFrm: the scan list page. Lists 1..128 are shown eight at a time as
// tabs (CRecordPager); a list holds up to 15 channels in number order, two
// priority channels, a designated channel, four times and ten option flags.
// The scalar fields are one form over SCAN_LIST_DATA; the hidden ones load
// and store like the shown ones. Switching a list on or off writes it at once
// and clears the channels' references to its number.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/ListPair.h"
#include "pages/base/PageForm.h"
#include "pages/base/RecordPager.h"
#include "pages/channels/ListPageParts.h"
#include "shell/PageBase.h"

#include <memory>
#include <optional>

class CSubEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CScanListFrm : public CPageBase, public IRecordPagerHost, public IFormPage
{
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdNameLabel = 1061;
    static constexpr int kIdName = 1194;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdTakeOut = 1005;
    static constexpr int kIdPriority1 = 1950;
    static constexpr int kIdPriority2 = 1951;
    static constexpr int kIdSetPriority1 = 1948;
    static constexpr int kIdSetPriority2 = 1949;
    static constexpr int kIdOptionA = 1057;
    static constexpr int kIdOptionB = 1070;
    static constexpr int kIdDesignatedMode = 1126;
    static constexpr int kIdDesignated = 1525;
    static constexpr int kIdTimeA = 1239;
    static constexpr int kIdTimeB = 1241;
    static constexpr int kIdTimeC = 1240;
    static constexpr int kIdTimeD = 1242;
    // The option flags in record order.
    static constexpr int kIdFlags[10] = {1054, 1287, 1290, 1294, 1291, 1055, 1056, 1288, 1289, 1292};
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;
    static constexpr CListPair::Ids kListIds{1957, 1386, 1260, 1026, 1261, 1052};

    CScanListFrm();
    ~CScanListFrm() override;

    CRecordPager* Pager() const { return m_pPager; }
    CListPair* Lists() const { return m_pLists; }
    CSubEdit* NameEdit() const { return m_pName; }
    CPageForm<SCAN_LIST_DATA>* PageFormOf() const { return m_pForm.get(); }
    template <typename T>
    T* Ctl(int id) const
    {
        return Form::Ctl<T>(this, id);
    }

    // The rows of the page's form.
    static std::vector<FORM_FIELD_DATA> FormRows();

    // Reloads the shown list from the table (no write-back).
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

private:
    void LoadList(int index);
    void StoreList(int index);
    void FillAvailable(const std::vector<int>& skip);
    void SwitchControls(bool on);
    void ApplyNewListDefaults();
    void UpdateButtons();
    void OnDesignatedModeChanged();
    void FillDesignated();
    void OnAdd();
    void OnTakeOut();
    void OnSetPriority(int k);
    void ShowPriority(int k);
    void ClearChannelReferences(int listNumber);
    static ListPageParts::RECORD_NAMES NameRules();
    bool Offered(int slot) const;
    QString ChannelText(int slot, int column) const;

    std::unique_ptr<CPageForm<SCAN_LIST_DATA>> m_pForm;
    CRecordPager* m_pPager = nullptr;
    CListPair* m_pLists = nullptr;
    CSubEdit* m_pName = nullptr;
    QLabel* m_pNameLabel = nullptr;
    QLineEdit* m_pPriority[2] = {};
    QPushButton* m_pSetPriority[2] = {};
    QComboBox* m_pDesignated = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pTakeOut = nullptr;
    // The item data of the entry each priority chose (0 the selected-channel
    // entry); none when nothing is chosen.
    std::optional<int> m_Priority[2];
    ListPageParts::CRecordNameWatch* m_pNameWatch = nullptr;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
