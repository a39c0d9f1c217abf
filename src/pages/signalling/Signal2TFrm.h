#pragma once
// The analog signalling page (CSignal2TFrm) over the 2-tone signalling
// record, offered outside the 5-tone set. One plain form. Controls the radio
// does not use are created hidden and disabled; their fields still pass
// through the page (shown on open, stored on leave), so a value loaded from
// a file survives. A typed number is pulled into its range and down to its
// step when its box is left; the record is written when the page is left.
#include "model/Records.h"
#include "pages/signalling/SignallingPageBase.h"

#include <memory>
#include <vector>

class CSignal2TFrm : public CSignallingPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdFirstFlag = 1017;  // flags 1..9 are 1017..1025
    static constexpr int kIdNumber = 1026;
    static constexpr int kIdSetting = 1028;    // spin 1029
    static constexpr int kIdList1 = 1031;
    static constexpr int kIdList2 = 1033;
    static constexpr int kIdList3 = 1035;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;

    explicit CSignal2TFrm(QWidget* parent = nullptr);
    ~CSignal2TFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();
    // The controls not shown (created hidden and disabled).
    static const std::vector<int>& HiddenIds();

    std::vector<Bound> PageForms() override;

private:
    void InitControls() override;
    std::unique_ptr<CPageForm<TWO_TONE_SIGNAL_DATA>> m_pForm;
};
