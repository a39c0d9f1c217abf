#pragma once
// CPersonalFrm: the 64 signalling personalities, eight a page on
// CRecordPager ("Per %d"). In the 5-tone set (g_nSignalRegion 2) a
// personality holds its PTT telegrams, six key rows and which 5-tone decode
// definitions it decodes; in the other sets it chooses the 2-tone or DTMF
// decode table and which of its entries it decodes, and its 5-tone bytes
// are left as they are. The telegram lists offer the telegrams in use when
// the page opened. A decode box is enabled while its entry is in use (a
// disabled box keeps its mark). The last personality in use stays on (text
// 940); channels on a personality switched off move to the highest one
// still in use. A personality switched on is stored whole with its switch-on
// values (PersonalRules::SwitchOn). A decode kind or telegram its list does
// not offer shows the list's first entry and is written back as that
// entry's at every store of the personality, a visit's included
// (PersonalRules::RepairPersonality). The page shows the current personality
// again when the decode entries or the telegrams changed (a table watch).
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/base/RecordPager.h"
#include "shell/PageBase.h"

#include <memory>
#include <vector>

class QGroupBox;

class CPersonalFrm : public CPageBase, public IFormPage, public IRecordPagerHost
{
    Q_OBJECT
public:
    static constexpr int kIdDecodeGroup = 1103;
    static constexpr int kIdDecodeFirst = 1703;  // boxes 1703..1718
    static constexpr int kIdDecodeKind = 1759;   // label 1758
    static constexpr int kIdPttGroup = 1102;
    static constexpr int kIdPttMode = 1068;
    static constexpr int kIdPttModeOption = 1070;
    static constexpr int kIdPttTelegram = 1072;
    static constexpr int kIdPttSecondTelegram = 1074;
    static constexpr int kIdKeyGroup = 1101;
    static constexpr int kIdKeyFunctionFirst = 1076;  // rows k = 0..5: 1076 + 2k
    static constexpr int kIdKeyTelegramFirst = 1090;  // rows k = 0..5: 1090 + k
    static constexpr int kIdKeyOption = 1100;
    static constexpr int kIdExtraTelegram1 = 1097;
    static constexpr int kIdExtraTelegram2 = 1099;
    static constexpr int kIdExtraFlag = 1120;
    static constexpr int kIdExtraChoice = 1122;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;

    explicit CPersonalFrm(QWidget* parent = nullptr);
    ~CPersonalFrm() override;

    CRecordPager* Pager() const { return m_pPager; }
    int CurrentIndex() const { return m_pPager ? m_pPager->Current() : 0; }
    bool IsFiveToneSet() const { return m_bFiveTone; }

    void ShowPersonality(int index);
    void StorePersonality(int index);
    // Shows the current personality again from the configuration; the
    // telegram lists stay as built when the page opened.
    void ReloadCurrentPersonality() { ShowPersonality(CurrentIndex()); }

    std::vector<Bound> PageForms() override;
    void StoreControls() override { StorePersonality(CurrentIndex()); }

    int PagerRecordCount() const override;
    bool PagerRecordInUse(int index) const override;
    QString PagerTabCaption(int index) const override;
    void PagerStoreRecord(int index) override { StorePersonality(index); }
    void PagerLoadRecord(int index) override { ShowPersonality(index); }
    bool PagerInUseClicked(int index, bool checked) override;

    static std::vector<FORM_FIELD_DATA> DecodeRows();
    static std::vector<FORM_FIELD_DATA> FiveToneRows(const std::vector<int>& telegrams);
    static std::vector<FORM_FIELD_DATA> DecodeKindRows();

protected:
    void OnInitialUpdate() override;

private:
    void OnChanged(int id);
    void UpdateDecodeBoxes();
    void UpdateDependants();
    void ClearControls();
    int DecodeKindShown() const;

    bool m_bFiveTone = false;
    // The telegrams the 5-tone lists offer (those in use when the page opened).
    std::vector<int> m_Telegrams;
    std::unique_ptr<CPageForm<PERSONALITY_DATA>> m_pDecode;
    std::unique_ptr<CPageForm<PERSONALITY_DATA>> m_pSet;
    CRecordPager* m_pPager = nullptr;
    // What storing the shown personality unchanged would write (-1: none
    // shown): while the controls still stand for it, the record keeps its
    // bytes, values the controls cannot show among them.
    int m_nShownIndex = -1;
    PERSONALITY_DATA m_Shown{};
    PERSONALITY_DATA ShownRecord(int index) const;
    QGroupBox* m_pDecodeGroup = nullptr;
    QGroupBox* m_pPttGroup = nullptr;
    QGroupBox* m_pKeyGroup = nullptr;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
