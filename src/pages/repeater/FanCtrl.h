#pragma once
// CFanCtrl: the repeater's fan settings (SECTION_FAN): the temperature the
// fan starts and stops at, the power amplifier's limit, the SWR limit and the
// fan mode. The three temperatures keep their order when one is changed;
// every change stores the page into the repeater document.
#include "pages/repeater/RepeaterFormPage.h"
#include "repeater/RepeaterData.h"

class CFanCtrl : public CRepeaterFormPage<REPEATER_FAN_DATA>
{
    Q_OBJECT
public:
    enum : int
    {
        kIdFanTemp = 3481,      // spin 3491
        kIdFanTempStop = 3482,  // spin 3492
        kIdPowAmp = 3480,       // spin 3490
        kIdSwr = 3483,          // spin 3493
        kIdFanMode = 3577,
        kIdFanTempLabel = 3471,
        kIdFanTempStopLabel = 3472,
        kIdPowAmpLabel = 3470,
        kIdSwrLabel = 3473,
        kIdFanModeLabel = 3474,
    };

    CFanCtrl();

protected:
    void BuildPage() override;
    // A temperature's change first keeps the three in order.
    void OnFormChange(int id) override;
    REPEATER_FAN_DATA ReadDocument() const override;
    void WriteDocument(const REPEATER_FAN_DATA& fan) override;
    // Refused when the SWR text holds a bad character.
    bool ReadControls(REPEATER_FAN_DATA& fan) override;
    void CorrectLoaded() override;
};
