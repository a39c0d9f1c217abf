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
#include <cstddef>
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
    static constexpr int kIdDesignatedMode = 1126;
    static constexpr int kIdDesignated = 1525;
    static constexpr int kIdTimeA = 1239;
    static constexpr int kIdTimeC = 1240;
    // The one option flag the page shows (the record's second). The other
    // flags, options A and B and times B and D are never shown: the page
    // carries them as stored.
    static constexpr std::size_t kShownFlag = 1;
    static constexpr int kIdShownFlag = 1287;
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
    // Copies the fields the page carries without showing them.
    static void CarryHiddenFields(const SCAN_LIST_DATA& from, SCAN_LIST_DATA& to);

    std::unique_ptr<CPageForm<SCAN_LIST_DATA>> m_pForm;
    QLineEdit* m_pPriority[2] = {};
    QPushButton* m_pSetPriority[2] = {};
    QComboBox* m_pDesignated = nullptr;
    // The item data of the entry each priority chose (0 the selected-channel
    // entry); none when nothing is chosen.
    std::optional<int> m_Priority[2];
    // The defaults of a list just switched on: its store writes the carried
    // fields from them, as it writes the shown ones from the form.
    std::optional<SCAN_LIST_DATA> m_NewListDefaults;
};
