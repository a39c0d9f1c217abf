#pragma once
// The 5-tone signalling page (CSignal5TFrm) over the 5-tone signalling
// record and two bytes of the general settings, offered in the 5-tone set.
// One plain form. Controls the radio does not use are created hidden and
// disabled; their fields still pass through the page (shown on open, stored
// on leave), so a value loaded from a file survives. A typed number is
// pulled into its range and down to its step when its box is left; the
// records are written when the page is left.
#include "model/Records.h"
#include "pages/signalling/SignallingPageBase.h"

#include <memory>
#include <vector>

class CSignal5TFrm : public CSignallingPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdSetting1 = 1048;       // spin 1049
    static constexpr int kIdSetting3 = 1054;       // spin 1055
    static constexpr int kIdGeneral2 = 1028;       // spin 1111
    static constexpr int kIdScaled1 = 1043;        // spin 1044
    static constexpr int kIdList1 = 1038;
    static constexpr int kIdList2 = 1041;
    static constexpr int kIdNumber = 1046;
    static constexpr int kIdSetting2 = 1051;       // spin 1052
    static constexpr int kIdSetting4 = 1057;       // spin 1058
    static constexpr int kIdSetting5 = 1060;       // spin 1061
    static constexpr int kIdScaled2 = 1063;        // spin 1064
    static constexpr int kIdOption = 1036;
    static constexpr int kIdList3 = 1066;
    static constexpr int kIdGeneral1 = 1099;       // spin 1110
    static constexpr int kIdOk = 1067;
    static constexpr int kIdHelp = 1068;

    explicit CSignal5TFrm(QWidget* parent = nullptr);
    ~CSignal5TFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();
    static std::vector<FORM_FIELD_DATA> GeneralRows();
    static const std::vector<int>& HiddenIds();

    std::vector<Bound> PageForms() override;

private:
    void InitControls() override;
    std::unique_ptr<CPageForm<FIVE_TONE_SIGNAL_DATA>> m_pForm;
    std::unique_ptr<CPageForm<GENERAL_SETTINGS_DATA>> m_pGeneral;
};
