#pragma once
// CDtmfSystemFrm: the eight DTMF systems as the tabs "Sys n" of one page of
// tabs over one form. In the layout of the 5-tone signalling set
// (CDtmfSystem5TFrm) it shows only the in-use box, the two digit times, the
// pre-load time and the second level list; every other control exists
// hidden and carries its field through show and store unchanged.
// At least one system stays in use (940). Switching a system on or off moves
// the call entries of that system to the lowest system in use and refreshes
// an open call list page, as leaving the page does.
#include "model/Records.h"
#include "pages/signalling/FiveTonePageBase.h"

#include <vector>

class CDtmfSystemFrm : public CFiveTonePageBase
{
    Q_OBJECT

public:
    static constexpr int kIdGroup = 1926;
    static constexpr int kIdValue1 = 1705;  // spin 1706
    static constexpr int kIdValue2 = 1708;  // spin 1709
    static constexpr int kIdValue3 = 1711;  // spin 1712
    static constexpr int kIdChoice3 = 1840;
    static constexpr int kIdValue4 = 1741;  // spin 1742
    static constexpr int kIdValue6 = 1717;  // spin 1718
    static constexpr int kIdPttIdMode = 1729;
    static constexpr int kIdCode1 = 1720;
    static constexpr int kIdCode2 = 1722;
    static constexpr int kIdChoice1 = 1725;
    static constexpr int kIdChoice2 = 1727;
    static constexpr int kIdDigitChoice = 1731;
    static constexpr int kIdValue5 = 1028;  // spin 1029
    static constexpr int kIdChoice4 = 1428;
    static constexpr int kIdFlag1 = 1283;
    static constexpr int kIdFlag2 = 1284;   // never shown
    static constexpr int kIdFlag3 = 1723;   // never shown

    explicit CDtmfSystemFrm(QWidget* parent = nullptr);
    ~CDtmfSystemFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();
    // The rows the layout of the 5-tone set shows (the in-use box aside).
    static std::vector<int> FiveToneLayoutRows();
    bool FiveToneLayout() const { return m_bFiveToneLayout; }

protected:
    // For the layout of the 5-tone set.
    CDtmfSystemFrm(bool fiveToneLayout, QWidget* parent);

    void OnInitialUpdate() override;
    void StartRecord(void* record, int index) override;
    void AfterStore(void* record, int index) override;
    void AfterLoad(int index, bool inUse) override;
    void AfterSwitch(int index, bool on) override;
    void AfterDeactivate() override;

private:
    void ApplyRowVisibility();
    void ApplyPttIdRule();
    void StoreDigitChoice();

    bool m_bFiveToneLayout = false;
};
