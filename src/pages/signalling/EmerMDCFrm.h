#pragma once
// CEmerMDCFrm: the 32 MDC1200 emergency systems on the tabbed emergency-
// system page (CEmergencyPageBase). The identity is three hexadecimal digits
// (001..EEE); the alarm types start at data 2; mode index 2 edits the
// seconds and the repeat count, every other index the two counts. The signal
// choice is shown on the models whose capability row says so. At least one
// system stays in use (940); switching one off clears the analog channels
// that name it. ReloadCurrentSystem (run whenever the systems
// or the analog channels changed) rebuilds the revert channel list and
// shows the current system again.
#include "model/Records.h"
#include "pages/signalling/EmergencyPageBase.h"

#include <vector>

class CEmerMDCFrm : public CEmergencyPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdGroup = 1925;
    static constexpr int kIdSecondsA = 1997;   // spin 1998
    static constexpr int kIdSecondsB = 2000;   // spin 2001

    explicit CEmerMDCFrm(QWidget* parent = nullptr);

    static std::vector<FORM_FIELD_DATA> FormRows();

    // The revert channel list (none, then every analog channel in slot
    // order) and the telegram list (1..32) of a page with these two lists.
    static void FillAnalogLists(QWidget* page);
    // The identity field when it is left.
    void NormalizePttId();

protected:
    void OnInitialUpdate() override;
    void FillKindLists() override { FillAnalogLists(this); }
    void ApplyKindRules(int id) override;
    void NewSystem(void* record, int index) override;
    void AfterStore(void* record, const void* before) override;
};
