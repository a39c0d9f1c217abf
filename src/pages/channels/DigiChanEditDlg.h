#pragma once
// CDigiChanEditDlg: the digital channel editor. Opened by the digital channel
// list page on one of its rows; edits every field of that row's channel and
// steps through the list (CRowEditDialog), storing each channel it leaves.
// Which controls are enabled follows DigiChanRules. Rows:
// g_nCurDigitalChannel / g_nCurDigitalChannelSlot (ChannelTable.h).
//
// A list page opens it with RunDigitalChannelEditor(this, owner, row); the
// result is the row the editor ended on.
//
// Controls carry their control id as object name.
#include "pages/channels/AnaChanEditDlg.h"
#include "pages/channels/ChanEditDlgBase.h"
#include "pages/channels/DigiChanRules.h"

#include <functional>

int RunDigitalChannelEditor(QWidget* parent, IRowListOwner* owner, int row,
                            const RowEditorRunner& runner = {});

class CDigiChanEditDlg : public CChanEditDlgBase
{
    Q_OBJECT

public:
    explicit CDigiChanEditDlg(IRowListOwner* owner, QWidget* parent = nullptr);
    ~CDigiChanEditDlg() override;

    // Reads the controls into a rule state, runs the main rule, writes it back.
    void UpdateControlStates(bool fromRecord);
    DigiChanRules::DIGI_CHAN_STATE ReadState() const;
    DigiChanRules::DIGI_CHAN_CONTEXT RuleContext() const;
    void WriteState(const DigiChanRules::DIGI_CHAN_STATE& s);

    void OnRoamingToggled(bool checked);
    void OnContactChanged();
    void FillScanRoamList(bool withRoamLists);
    bool FrequencyChangedFlag() const { return m_bFreqChanged; }

protected:
    void BuildControls() override;
    void LoadRow(int row) override;
    // A frequency changed: remembered, and the control rules run.
    void FrequencyChanged() override;
    // The name accepted: the GPS revert list shows it (the record keeps its
    // name until the channel is stored).
    void NameAccepted() override;
    // Stores the channel, then what the store changed reaches the tables
    // that name it (ChannelRefs::DigitalChannelStored: the roam lists, the
    // emergency systems).
    void StoreRow() override;

private:
    void FillChoiceLists();
    void LoadChannel(int slot);
    void RunSmallRule(void (*rule)(DigiChanRules::DIGI_CHAN_STATE&));
    // Runs a rule over the controls: whole after an edit; right after a load
    // (fromRecord) or with every value as the last run left it, it only
    // enables and disables.
    void RunRules(const std::function<void(DigiChanRules::DIGI_CHAN_STATE&)>& rule, bool fromRecord);
    void OnFieldChanged(int id);

    bool m_bFreqChanged = false;
    DigiChanRules::DIGI_CHAN_STATE m_Shown;  // the controls' values after the last rule run
    int m_nContact = 0;  // the contact the record holds (by number)
    CHANNEL_DATA m_Stored{};  // the record as loaded or last stored
};
