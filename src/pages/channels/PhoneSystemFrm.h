#pragma once
// CPhoneSystemFrm: the phone systems page. The 16 phone systems of the
// configuration are shown eight at a time as tabs (CRecordPager); the in-use
// check switches the shown system in or out of use. At least one system stays
// in use (message 940); a system taken out of use is cleared from every
// channel that names it. The boxes are one form over PHONE_SYSTEM_DATA.
#include "model/Records.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
#include "pages/base/RecordPager.h"
#include "shell/PageBase.h"

#include <memory>

class CPhoneSystemFrm : public CPageBase, public IFormPage
{
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdFrame = 3798;
    static constexpr int kIdGateway = 3796;
    static constexpr int kIdVisitCode = 1192;
    static constexpr int kIdBreakCode = 1193;
    static constexpr int kIdInitialDelay = 3800;
    static constexpr int kIdDuration = 1188;
    static constexpr int kIdInterval = 3803;
    static constexpr int kIdPause = 1190;
    static constexpr int kIdOk = 1894;
    static constexpr int kIdHelp = 1043;

    CPhoneSystemFrm();
    ~CPhoneSystemFrm() override;

    CRecordPager* Pager() const { return m_pPager; }
    CPageForm<PHONE_SYSTEM_DATA>* PageFormOf() const { return m_pForm.get(); }
    template <typename T>
    T* Ctl(int id) const
    {
        return Form::Ctl<T>(this, id);
    }

    void StoreControls() override;
    std::vector<Bound> PageForms() override;

    // The page's starting values of a system switched on (the gateway and
    // the dial strings are a new configuration's; these timings are the
    // page's own, off their fields' step until edited).
    static constexpr int kStartInitialDelay = 500;
    static constexpr int kStartDuration = 300;
    static constexpr int kStartInterval = 100;
    static constexpr int kStartPause = 2000;

    // The rows of the page's form.
    static FormPageRows<PHONE_SYSTEM_DATA> FormRows();

protected:
    void OnInitialUpdate() override;

private:
    std::unique_ptr<CPageForm<PHONE_SYSTEM_DATA>> m_pForm;
    std::unique_ptr<CFormPagerHost> m_pHost;
    CRecordPager* m_pPager = nullptr;
};
