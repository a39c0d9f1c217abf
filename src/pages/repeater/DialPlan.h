#pragma once
// CDialPlan: the repeater's SIP dial plan (SECTION_DIALPLAN): the dial type,
// prefix and SIP number range, and for each time slot whether SIP is on, its
// gateway's address and port and its default line id. Every change stores
// the page into the repeater document; a number outside its range is
// brought to the bound it crossed.
#include <memory>

#include "pages/base/PageForm.h"
#include "repeater/RepeaterData.h"
#include "shell/PageBase.h"
#include "shell/RepeaterPages.h"

class QGroupBox;

class CDialPlan : public CPageBase, public IRepeaterPage, public IFormPage
{
    Q_OBJECT
public:
    enum : int
    {
        kIdDialType = 3672,
        kIdPrefix = 3673,
        kIdSipMin = 3674,
        kIdSipMax = 3675,
        kIdTs0Sip = 3676,
        kIdTs0Address = 3677,
        kIdTs0Port = 1386,
        kIdTs0LineId = 1388,
        kIdTs1Sip = 3680,
        kIdTs1Address = 3682,
        kIdTs1Port = 1387,
        kIdTs1LineId = 1389,
        kIdDialTypeLabel = 3684,
        kIdPrefixLabel = 3685,
        kIdSipMinLabel = 3686,
        kIdSipMaxLabel = 3687,
        kIdTs0AddressLabel = 3678,
        kIdTs0PortLabel = 3679,
        kIdTs0LineIdLabel = 3688,
        kIdTs1AddressLabel = 3681,
        kIdTs1PortLabel = 3683,
        kIdTs1LineIdLabel = 3689,
        kIdSlot0Group = 3531,
        kIdSlot1Group = 3532,
        kIdTalkAfterConnect = 3692,  // never shown, never stored
        kIdHelp = 1043,
        kIdClose = 1066,
    };

    CDialPlan();
    ~CDialPlan() override;

    // IRepeaterPage.
    bool StoreRepeaterPage() override;
    void ReloadRepeaterPage() override;
    void StoreControls() override;
    // IFormPage.
    std::vector<Bound> PageForms() override { return {{m_pForm.get(), &m_Plan}}; }

    // Stores the controls into the document; false while the key control
    // (the dial type list) is not visible.
    bool StorePlan();
    const REPEATER_DIALPLAN_DATA& Shown() const { return m_Plan; }

protected:
    void OnInitialUpdate() override;

private:
    // Every change stores the page (an address box reports each keystroke).
    void OnChanged(int id);

    REPEATER_DIALPLAN_DATA m_Plan{};
    std::unique_ptr<CPageForm<REPEATER_DIALPLAN_DATA>> m_pForm;
};
