#pragma once
// CDialPlan: the repeater's SIP dial plan (SECTION_DIALPLAN): the dial type,
// prefix and SIP number range, and for each time slot whether SIP is on, its
// gateway's address and port and its default line id. Every change stores
// the page into the repeater document (an address box reports each
// keystroke); a number outside its range is brought to the bound it crossed.
#include "pages/repeater/RepeaterFormPage.h"
#include "repeater/RepeaterData.h"

class CDialPlan : public CRepeaterFormPage<REPEATER_DIALPLAN_DATA>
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
    };

    CDialPlan();

protected:
    void BuildPage() override;
    // The range check of every store: each checked number outside its range,
    // a loaded one too, is replaced in its box by the bound it crossed.
    bool ReadControls(REPEATER_DIALPLAN_DATA& record) override;
    // The same check when the page loads, so that it shows what it stores.
    void CorrectLoaded() override;

private:
    void ClampRanges();
};
