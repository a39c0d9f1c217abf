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
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
#include "pages/base/RowEditDialog.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "pages/channels/DigiChanRules.h"

#include <QString>

#include <memory>

class QComboBox;
class QLineEdit;

int RunDigitalChannelEditor(QWidget* parent, IRowListOwner* owner, int row,
                            const RowEditorRunner& runner = {});

class CDigiChanEditDlg : public CRowEditDialog
{
    Q_OBJECT

public:
    explicit CDigiChanEditDlg(IRowListOwner* owner, QWidget* parent = nullptr);
    ~CDigiChanEditDlg() override;

    template <typename T>
    T* Ctl(int id) const
    {
        return Form::Ctl<T>(this, id);
    }
    // The form of the channel's fields (lists, choices, check boxes).
    CPageForm<CHANNEL_DATA>* PageFormOf() const { return m_pForm.get(); }

    // Reads the controls into a rule state, runs the main rule, writes it back.
    void UpdateControlStates(bool fromRecord);
    DigiChanRules::DIGI_CHAN_STATE ReadState() const;
    DigiChanRules::DIGI_CHAN_CONTEXT RuleContext() const;
    void WriteState(const DigiChanRules::DIGI_CHAN_STATE& s);

    bool CheckName();
    void ClampFrequencyEdit(QLineEdit* edit);
    void ClampOffsetEdit();
    void CopyRxPlusOffsetToTx();
    void CopyTxPlusOffsetToRx();
    void OnRoamingToggled(bool checked);
    void OnContactChanged();
    void FillScanRoamList(bool withRoamLists);
    bool FrequencyChangedFlag() const { return m_bFreqChanged; }

protected:
    void BuildControls() override;
    bool ValidateRow() override;
    void StoreRow() override;
    void LoadRow(int row) override;

private:
    void FillChoiceLists();
    void LoadChannel(int slot);
    void StoreChannel();
    void RunSmallRule(void (*rule)(DigiChanRules::DIGI_CHAN_STATE&));
    void OnFieldChanged(int id);

    std::unique_ptr<CPageForm<CHANNEL_DATA>> m_pForm;

    bool m_bLoading = false;
    bool m_bFreqChanged = false;
    int m_nContact = 0;  // the contact the record holds (by number)
};
