#pragma once
// CChnFrq: the editor of one repeater channel (node index + 10). Which rows
// it shows depends on the channel's type: digital (slot keys, no tones,
// squelch or groups), analog (no colour code, no slot keys) or mixed (all but
// the slot keys). Every accepted change writes the channel at once through
// RepeaterData::SetChannel; the name comes from the channel's tree node.
// Its rows are a page form in fixed placement.
#include <QString>

#include <memory>

#include "pages/base/PageForm.h"
#include "pages/repeater/RepeaterChnFrqRules.h"
#include "pages/repeater/ToneListText.h"
#include "shell/PageBase.h"
#include "shell/RepeaterPages.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CChnFrq : public CPageBase, public IRepeaterPage
{
    Q_OBJECT
public:
    enum : int
    {
        kIdTitle = 3041,
        kIdSend = 3011,
        kIdReceive = 3012,
        kIdOffset = 3251,
        kIdCopyToReceive = 3252,  // "<-": receive := send + offset
        kIdCopyToSend = 3253,     // "->": send := receive + offset
        kIdPower = 3013,
        kIdBandWidth = 3014,
        kIdColourCode = 3021,
        kIdColourSpin = 3049,
        kIdKey1 = 3778,
        kIdKey2 = 3779,
        kIdSquelch = 3264,
        kIdTxType = 3018,
        kIdCtcss = 3063,
        kIdDcs = 3064,
        kIdRxType = 3019,
        kIdGroup = 3066,
        kIdTxMode = 3062,
        kIdHelp = 1043,
        kIdClose = 1066,
        kIdTxGroup = 3038,
        kIdRxGroup = 3053,
        kIdKeyGroup = 3068,
        // labels
        kIdSendLabel = 3023,
        kIdReceiveLabel = 3024,
        kIdOffsetLabel = 3250,
        kIdPowerLabel = 3025,
        kIdBandWidthLabel = 3026,
        kIdColourCodeLabel = 3027,
        kIdKey1Label = 3780,
        kIdKey2Label = 3781,
        kIdSquelchLabel = 3263,
        kIdTxTypeLabel = 3045,
        kIdCtcssLabel = 3036,
        kIdDcsLabel = 3047,
        kIdRxTypeLabel = 3056,
        kIdGroupLabel = 3067,
        kIdTxModeLabel = 3065,
    };
    // Rows below the colour code move up this far for an analog channel.
    static constexpr int kColourCodeRowHeight = 60;

    CChnFrq();
    ~CChnFrq() override;

    // IRepeaterPage.
    bool StoreRepeaterPage() override;
    void ReloadRepeaterPage() override;
    void SetRepeaterChannel(int index, int channelType) override;
    void StoreControls() override;

    // Stores the channel from the controls; false when refused (no such
    // channel).
    bool StoreChannel();
    void LoadPage();
    // Brings loaded frequencies into the band and apart, as leaving their
    // boxes would, and stores the channel when that changed them.
    void CorrectLoadedFrequencies();
    // Leaving a frequency edit (3011 or 3012).
    void OnLeaveFrequency(bool send);
    void OnLeaveColourCode();
    void OnCopy(bool toReceive);

    int ChannelIndex() const { return m_index; }
    int ChannelType() const { return m_type; }
    double Offset() const { return m_offset; }

protected:
    void OnInitialUpdate() override;

private:
    void BuildRows();
    void Layout();
    void ApplyToneEnables(int txType);
    void ApplyRxEnables(int rxType);
    RepeaterChnFrqRules::CHN_FRQ_VALUES ReadValues();
    void StoreEdit();
    QChar Decimal() const;
    QString Number(double v) const;

    QWidget* m_pCanvas = nullptr;  // the controls' place, in the page's scroll area
    int m_index = 0;
    int m_type = REPEATER_CHANNEL_ANALOG;
    double m_send = 0;
    double m_receive = 0;
    double m_offset = 10;
    int m_colourCode = 0;
    double m_ctcss = 67.0;
    bool m_editing = false;
    bool m_loading = false;
    TONE_LISTS m_tones;
    // The page's rows (built and placed by the form; its lists bound to the
    // shown values, the page turns them into the channel and back) and the shift applied to the rows below the
    // colour code.
    std::unique_ptr<CPageForm<RepeaterChnFrqRules::CHN_FRQ_VALUES>> m_pForm;
    int m_lowerShift = 0;
};
