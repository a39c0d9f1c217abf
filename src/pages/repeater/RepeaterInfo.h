#pragma once
// CRepeaterInfo: what the repeater reported about itself (the info_ keys of
// SECTION_COMMON, stored by a read or a write): serial number, hardware,
// Linux, ARM, DSP and FPGA versions and MAC address. Read only; it shows the
// document again whenever it is brought forward and after a write stored new
// values.
#include <memory>

#include "pages/base/PageForm.h"
#include "shell/PageBase.h"
#include "shell/RepeaterPages.h"

// The seven texts of the page, at most 63 characters each.
struct REPEATER_INFO_TEXTS_DATA
{
    char16_t sn[64];
    char16_t hardware[64];
    char16_t linuxVersion[64];
    char16_t arm[64];
    char16_t dsp[64];
    char16_t fpga[64];
    char16_t mac[64];
};

class CRepeaterInfo : public CPageBase, public IRepeaterPage, public IFormPage
{
    Q_OBJECT
public:
    enum : int
    {
        kIdSn = 3431,        // label 3439
        kIdHardware = 3432,  // label 3440
        kIdLinux = 3433,     // label 3441
        kIdArm = 3434,       // label 3442
        kIdDsp = 3435,       // label 3443
        kIdFpga = 3436,      // label 3444
        kIdMac = 3437,       // label 3314
        kIdHelp = 1043,
        kIdClose = 1066,
    };

    CRepeaterInfo();
    ~CRepeaterInfo() override;

    // IRepeaterPage: nothing to store; a reload shows the document again.
    bool StoreRepeaterPage() override { return true; }
    void ReloadRepeaterPage() override { Refresh(); }
    // IFormPage.
    std::vector<Bound> PageForms() override { return {{m_pForm.get(), &m_Shown}}; }

    // Reads the seven keys into the boxes; when the document or any key is
    // missing the boxes keep what they show.
    void Refresh();

protected:
    void OnInitialUpdate() override;

private:
    REPEATER_INFO_TEXTS_DATA m_Shown{};
    std::unique_ptr<CPageForm<REPEATER_INFO_TEXTS_DATA>> m_pForm;
};
