#pragma once
// C2TDecodeTemFrm: the 16 2-tone decode entries as tabs ("Dec. n", two pages
// of eight) on CFormPagerPage over one form. At least one entry stays in use
// (940); switching one on or off reloads an open personality page. The
// alert tone list offers the user-defined alert tones in use; the user-
// defined alert page refills it (FillAlertToneCombo). Dependent enabling:
// the second tone follows the format, the alert option needs an alert tone
// and a decode response other than data 2, and the reset timer option
// enables the auto reset, transpond and delay rows.
#include "model/ModelChanges.h"
#include "pages/base/FormPagerPage.h"

#include <vector>

class C2TDecodeTemFrm : public CFormPagerPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1928;
    static constexpr int kIdList = 1614;
    static constexpr int kIdAlert = 1069;
    static constexpr int kIdOption4 = 1609;
    static constexpr int kIdOption3 = 1285;
    static constexpr int kIdOption5 = 1610;
    static constexpr int kIdOption1 = 1283;
    static constexpr int kIdOption2 = 1284;
    static constexpr int kIdDelay = 1612;
    static constexpr int kIdDelaySpin = 1613;  // list spin: off, 50 .. 12750
    static constexpr int kIdMode = 1607;
    static constexpr int kIdTone1 = 1602;  // spin 1601
    static constexpr int kIdTone2 = 1386;  // spin 1604
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;

    C2TDecodeTemFrm();

    static std::vector<FORM_FIELD_DATA> FormRows();

    // The alert tone list again; selects the shown entry's tone.
    void FillAlertToneCombo();

protected:
    void OnInitialUpdate() override;
    void AfterLoad(int index) override;
    void AfterSwitch(int index, bool on) override;

private:
    void ApplyRules(int id);
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
