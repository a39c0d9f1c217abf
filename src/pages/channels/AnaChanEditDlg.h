#pragma once
// CAnaChanEditDlg: the analog channel editor. Opened by the analog channel
// list page on one of its rows; edits every field of that row's channel and
// steps through the list (CRowEditDialog), storing each channel it leaves.
// Rows: g_nCurAnalogChannel / g_nCurAnalogChannelSlot (ChannelTable.h) follow
// the row shown. The offset box starts from g_strFrequencyOffset and keeps
// its text there.
//
// How a list page opens the editors (analog and railway, with the hand-over
// between them): RunAnalogChannelEditors(this, owner, row). It returns the
// row the last editor ended on (the list page selects it and refreshes the
// dependent pages).
//
// Controls carry their control id as object name (findChild<QComboBox*>("1069")).
#include "pages/channels/AnaChanRules.h"
#include "pages/channels/ChanEditDlgBase.h"

#include <functional>


// Runs a row editor modally; tests replace it to drive the dialog. The
// default is exec().
using RowEditorRunner = std::function<int(CRowEditDialog&)>;

// Opens the analog editor, or the railway editor for a railway row, on row;
// when one hands the row over, opens the other; returns the row shown last.
int RunAnalogChannelEditors(QWidget* parent, IRowListOwner* owner, int row,
                            const RowEditorRunner& runner = {});

class CAnaChanEditDlg : public CChanEditDlgBase
{
    Q_OBJECT

public:
    explicit CAnaChanEditDlg(IRowListOwner* owner, QWidget* parent = nullptr);
    ~CAnaChanEditDlg() override;

    // Handlers (also run by the controls); the form holds the lists, tones
    // and check boxes.
    void OnRxOnlyClicked();
    void OnRxToneChanged();
    void OnSquelchModeChanged();
    void OnPersonalityChanged();

protected:
    void BuildControls() override;
    void LoadRow(int row) override;
    // A frequency changed: the talk-around rule.
    void FrequencyChanged() override;

private:
    void FillLists();
    void FillPersonalityList();
    void LoadChannel(int slot);
    // The enable rules (AnaChanRules) over the editor's boxes: the state read
    // from the controls (fromLoad: rx only, alarm indication and the
    // both-ways comparison from the shown record), and written back.
    AnaChanRules::ANA_CHAN_CONTEXT RuleContext() const;
    AnaChanRules::ANA_CHAN_STATE ReadRuleState(bool fromLoad);
    void WriteRuleState(const AnaChanRules::ANA_CHAN_STATE& s, bool transmitSide);
    void RunRule(void (*rule)(AnaChanRules::ANA_CHAN_STATE&));
    bool SameBothWays(bool fromLoad);
    void ApplyTalkAroundRule();
    void RebuildSquelchList(bool fromLoad, int personality);
    void RebuildAdmitList();
    void OnFieldChanged(int id);

    int m_nLoadedSlot = -1;
};
