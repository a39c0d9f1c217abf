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
#include "model/Records.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/NameChecks.h"
#include "pages/base/PageHelpers.h"
#include "pages/base/PageForm.h"
#include "pages/channels/AnaChanRules.h"
#include "pages/base/RowEditDialog.h"
#include "model/ChannelTable.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

class CQtCombox;
class CSubEdit;
class CSubSpin;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Helpers shared by the channel editors.
namespace ChanEdit {
// Control ids of the boxes the channel editors share.
inline constexpr int kIdName = 1440;
inline constexpr int kIdRxFreq = 1394;
inline constexpr int kIdTxFreq = 1395;
inline constexpr int kIdTimeout = 1396;
inline constexpr int kIdTimeoutSpin = 1397;
inline constexpr int kIdPreAlert = 1398;
inline constexpr int kIdPreAlertSpin = 1399;
inline constexpr int kIdRekey = 1400;
inline constexpr int kIdRekeySpin = 1401;
inline constexpr int kIdReset = 1402;
inline constexpr int kIdResetSpin = 1403;
// A numbered interface text.
using Form::Lang;
// The page-neutral helpers (src/pages/base/PageHelpers.h).
using PageHelpers::AddItem;
using PageHelpers::FormatMHz;
using PageHelpers::Make;
using PageHelpers::MarkerExists;
using PageHelpers::ReadNumber;
using PageHelpers::RecordName;
using PageHelpers::SpinPair;
// A frequency box left: empty gives the band minimum, the value is clamped
// to the band and shown with six decimals. The value.
double ClampFrequencyText(QLineEdit* edit);
// The offset box left: outside -70..70 becomes 10; shown with six decimals
// and kept in g_strFrequencyOffset.
void ClampOffsetText(QLineEdit* edit);
// Record tone text (narrow, "." decimal) to the tone combo's text and back;
// the no-tone entry is text 90025 and stands for "".
QString ToneToShown(const char (&tone)[6]);
std::string ShownToTone(const QString& shown);
// Selects the tone combo entry with the text, or writes the text.
void SetToneShown(QComboBox* combo, const QString& text);
// The names of the in-use scan lists as (number, name).
void FillScanLists(QComboBox* combo);
// The transmit timer boxes (1396..1403): the timeout (off, 15..495 step 5),
// the pre-alert (0..10), the rekey (0..60) and the reset time (0..255),
// made in that order.
struct TimerControls
{
    QLineEdit* timeout;
    CSubSpin* timeoutSpin;
    QLineEdit* preAlert;
    CSubSpin* preAlertSpin;
    QLineEdit* rekey;
    CSubSpin* rekeySpin;
    QLineEdit* reset;
    CSubSpin* resetSpin;
};
TimerControls MakeTimerControls(QWidget* parent);
// Checks each timer box against its spin's values when the box is left.
void ConnectTimerChecks(QWidget* context, const TimerControls& timers);
// The timeout box (1396) and its spin (1397) showing a record's timeout, and
// the record value of the box's text.
void ShowTimeout(const QWidget* dlg, int txTimeout);
std::uint8_t ReadTimeout(const QWidget* dlg);
// Writes the boxes an analog and a digital editor share into the record:
// the timers, the receive and transmit frequency and the name.
void StoreSharedFields(const QWidget* dlg, CHANNEL_DATA& ch);
// The name check of an editor: the name against the other channels of the
// kind (the channel in selfSlot excluded).
NameCheck CheckChannelName(std::u16string_view name, ChannelTable::Kind kind, int selfSlot);
} // namespace ChanEdit

// Runs a row editor modally; tests replace it to drive the dialog. The
// default is exec().
using RowEditorRunner = std::function<int(CRowEditDialog&)>;

// Opens the analog editor, or the railway editor for a railway row, on row;
// when one hands the row over, opens the other; returns the row shown last.
int RunAnalogChannelEditors(QWidget* parent, IRowListOwner* owner, int row,
                            const RowEditorRunner& runner = {});

class CAnaChanEditDlg : public CRowEditDialog
{
    Q_OBJECT

public:
    explicit CAnaChanEditDlg(IRowListOwner* owner, QWidget* parent = nullptr);
    ~CAnaChanEditDlg() override;

    template <typename T>
    T* Ctl(int id) const
    {
        return Form::Ctl<T>(this, id);
    }
    // The form of the channel's fields (lists, tones, check boxes).
    CPageForm<CHANNEL_DATA>* PageFormOf() const { return m_pForm.get(); }

    // Handlers (also run by the controls).
    void ClampFrequencyEdit(QLineEdit* edit);
    void ClampOffsetEdit();
    void CopyRxPlusOffsetToTx();
    void CopyTxPlusOffsetToRx();
    void OnRxOnlyClicked();
    void OnRxToneChanged();
    void OnSquelchModeChanged();
    void OnPersonalityChanged();
    // The name check of OK, stepping and leaving the name box; shows 80029 or
    // 80020 and returns false.
    bool CheckName();

protected:
    void BuildControls() override;
    bool ValidateRow() override;
    void StoreRow() override;
    void LoadRow(int row) override;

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

    std::unique_ptr<CPageForm<CHANNEL_DATA>> m_pForm;

    bool m_bFilling = false;
    int m_nLoadedSlot = -1;
};
