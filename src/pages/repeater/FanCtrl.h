#pragma once
// CFanCtrl: the repeater's fan settings (SECTION_FAN): the temperature the
// fan starts and stops at, the power amplifier's limit, the SWR limit and the
// fan mode. The three temperatures keep their order when one is changed;
// every change stores the page into the repeater document.
#include <memory>

#include "pages/base/PageForm.h"
#include "repeater/RepeaterData.h"
#include "shell/PageBase.h"
#include "shell/RepeaterPages.h"

class CFanCtrl : public CPageBase, public IRepeaterPage, public IFormPage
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
        kIdHelp = 1043,
        kIdClose = 1066,
    };

    CFanCtrl();
    ~CFanCtrl() override;

    // IRepeaterPage.
    bool StoreRepeaterPage() override;
    void ReloadRepeaterPage() override;
    void StoreControls() override;
    // IFormPage.
    std::vector<Bound> PageForms() override { return {{m_pForm.get(), &m_Fan}}; }

    // Stores the controls into the document; false when refused (the key
    // control is not visible, or the SWR text holds a bad character).
    bool StoreFan();
    const REPEATER_FAN_DATA& Shown() const { return m_Fan; }

protected:
    void OnInitialUpdate() override;

private:
    void OnChanged(int id);

    REPEATER_FAN_DATA m_Fan{};
    std::unique_ptr<CPageForm<REPEATER_FAN_DATA>> m_pForm;
};
