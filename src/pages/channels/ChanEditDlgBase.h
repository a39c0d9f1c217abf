#pragma once
// CChanEditDlgBase: what the analog and the digital channel editor share.
// Both edit one channel record through a form (m_pForm) and hold the same
// name box, receive and transmit frequency boxes, offset box with its two
// copy buttons, transmit timer boxes and OK / help / cancel row. The base
// checks the name against the other channels of its kind, stores the shown
// channel (the shared boxes, then the form) and runs the frequency boxes:
// a box left is clamped to the band, a copy button writes the other side
// plus the offset; then FrequencyChanged runs the editor's own rules.
// Nothing runs while m_bFilling is set (a record being shown).
//
// The ChanEdit helpers serve the railway editor too.
//
// Controls carry their control id as object name (findChild<QComboBox*>("1069")).
#include "model/ChannelTable.h"
#include "model/Records.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/NameChecks.h"
#include "pages/base/PageForm.h"
#include "pages/base/PageHelpers.h"
#include "pages/base/RowEditDialog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSubEdit;
class CSubSpin;
class QBoxLayout;
class QComboBox;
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
inline constexpr int kIdOffset = 1413;
inline constexpr int kIdCopyRxToTx = 1067;
inline constexpr int kIdCopyTxToRx = 1068;
inline constexpr int kIdHelp = 1043;
inline constexpr int kIdCancel = 1088;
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
// the timers, the receive and transmit frequency and the name; a box showing
// what ShowSharedFields put there leaves its field as it is (a frequency
// finer than the file's 10 Hz, a timer beyond its spin).
void StoreSharedFields(const QWidget* dlg, CHANNEL_DATA& ch);
// Shows those boxes of a record, and the offset box g_strFrequencyOffset.
void ShowSharedFields(const QWidget* dlg, const CHANNEL_DATA& ch);
// Every list row of an editor keeps a stored value it does not offer: shown
// as its kept entry and written back unchanged until another entry is
// chosen, as the channel list pages keep a value their cells cannot show.
std::vector<FORM_FIELD_DATA> KeepingUnlisted(std::vector<FORM_FIELD_DATA> rows);
// Whether a shared box was left with the text it was last accepted with
// (shown from the record, or checked since): no edit, so nothing is checked,
// clamped or run again. TakeAsAccepted takes the box's text as its accepted one.
bool LeftAsAccepted(const QLineEdit* edit);
void TakeAsAccepted(QLineEdit* edit);
// The name check of an editor: the name against the other channels of the
// kind (the channel in selfSlot excluded).
NameCheck CheckChannelName(std::u16string_view name, ChannelTable::Kind kind, int selfSlot);
} // namespace ChanEdit

class CChanEditDlgBase : public CRowEditDialog, public IFormPage
{
    Q_OBJECT

public:
    // The form of the channel's fields.
    CPageForm<CHANNEL_DATA>* PageFormOf() const { return m_pForm.get(); }
    // IFormPage: the form over the channel record shown.
    std::vector<Bound> PageForms() override;

    // The name check of OK, stepping and leaving the name box; shows 80029 or
    // 80020 and returns false.
    bool CheckName();
    // Handlers of the frequency boxes (also run by the controls).
    void ClampFrequencyEdit(QLineEdit* edit);
    void ClampOffsetEdit();
    void CopyRxPlusOffsetToTx();
    void CopyTxPlusOffsetToRx();

protected:
    CChanEditDlgBase(IRowListOwner* owner, ChannelTable::Kind kind, QWidget* parent);

    bool ValidateRow() override;
    void StoreRow() override;

    // A frequency box the user changed: the editor's rules that follow.
    virtual void FrequencyChanged() = 0;
    // The name box left with a name the check accepted. Nothing is stored:
    // the name goes into the record with the channel (stepping, OK).
    virtual void NameAccepted() {}

    // The boxes made by MakeFrequencyControls, in the order made.
    struct FREQUENCY_CONTROLS
    {
        CSubEdit* name;
        CSubEdit* rxFreq;
        CSubEdit* txFreq;
        QLineEdit* offset;
        QPushButton* copyTx;
        QPushButton* copyRx;
    };
    // Makes the name box, the frequency boxes, the offset box and the copy
    // buttons (children of buttonParent).
    FREQUENCY_CONTROLS MakeFrequencyControls(QWidget* buttonParent);
    // Connects those boxes to the handlers above and the name check.
    void ConnectFrequencyControls(const FREQUENCY_CONTROLS& c);
    // Makes the help and the hidden cancel button and adds the row OK, help,
    // cancel (right-aligned) to top. The help button.
    QPushButton* AddButtonRow(QBoxLayout* top);

    std::unique_ptr<CPageForm<CHANNEL_DATA>> m_pForm;
    bool m_bFilling = false;

private:
    // The slot of the channel shown (the analog or the digital current slot).
    int ShownSlot() const;

    ChannelTable::Kind m_Kind;
};
