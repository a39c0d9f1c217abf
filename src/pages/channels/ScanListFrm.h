#pragma once
// CScanListFrm: the scan list page. Lists 1..128 are shown eight at a time as
// tabs (CRecordPager); a list holds up to 15 channels in number order, two
// priority channels, a designated channel, four times and ten option flags.
// The scalar fields are one form over SCAN_LIST_DATA; the hidden ones load
// and store like the shown ones. Switching a list on or off writes it at once
// and clears the channels' references to its number.
#include "model/Records.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
#include "pages/channels/ListPairPage.h"

#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

class CScanListFrm : public CListPairPage, public IFormPage
{
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdNameLabel = 1061;
    static constexpr int kIdName = 1194;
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
    static constexpr CListPair::Ids kListIds{1957, 1386, 1260, 1026, 1261, 1052};

    CScanListFrm();
    ~CScanListFrm() override;

    CPageForm<SCAN_LIST_DATA>* PageFormOf() const { return m_pForm.get(); }

    // The rows of the page's form.
    static std::vector<FORM_FIELD_DATA> FormRows();

    // The form with the record it shows (the shared page checks).
    std::vector<Bound> PageForms() override;

    bool PagerInUseClicked(int index, bool checked) override;

protected:
    // The lists on the left; priorities, designated channel and the form on
    // the right.
    void BuildBody(QVBoxLayout* top) override;
    // The selected-channel entry first, then the members in stored order.
    void LoadRecord(int index) override;
    void StoreRecord(int index) override;
    // The selected-channel entry stays; a priority on the member taken out
    // is cleared.
    void OnTakeOut() override;
    void UpdateButtons() override;
    // Used channels, except the analog railway channels of a railway model.
    bool ChannelOffered(int slot) const override;

private:
    // Turns the list's controls on or off, and nothing more.
    void EnableControls(bool on);
    // The chosen list as a new list has it: the selected channel alone.
    void ResetChosen();
    void SwitchControls(bool on);
    void ApplyNewListDefaults();
    void OnDesignatedModeChanged();
    void FillDesignated();
    void OnSetPriority(int k);
    void ShowPriority(int k);
    void ClearChannelReferences(int listNumber);

    std::unique_ptr<CPageForm<SCAN_LIST_DATA>> m_pForm;
    QLineEdit* m_pPriority[2] = {};
    QPushButton* m_pSetPriority[2] = {};
    QComboBox* m_pDesignated = nullptr;
    // The item data of the entry each priority chose (0 the selected-channel
    // entry); none when nothing is chosen.
    std::optional<int> m_Priority[2];
};
