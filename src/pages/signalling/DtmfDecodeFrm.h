#pragma once
// CDtmfDecodeFrm: the 16 DTMF decode entries as tabs ("Dec. n", two pages of
// eight, go-to) over one form: the digit code, the decode kind, the alert,
// the call entry with its time (a list spin: the off text, 50 .. 12750 ms)
// and three options. At least one entry stays in use (940); switching one
// on or off reloads an open personality page. Three rules enable the
// dependent controls (DtmfRules::ApplyKindRule, ApplyAlertRule,
// ApplyCallRule); what they force, a kind or alert the lists do not offer
// (written as the list's first entry) and a call entry no longer in use
// (written as none) reach the record at every store of the entry
// (DtmfRules::RepairDecode), a visit's included.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/signalling/FiveTonePageBase.h"

#include <vector>

class CSubSpin;

class CDtmfDecodeFrm : public CFiveTonePageBase
{
    Q_OBJECT

public:
    static constexpr int kIdGroup = 1930;
    static constexpr int kIdCode = 1743;
    static constexpr int kIdKind = 1753;
    static constexpr int kIdAlert = 1755;
    static constexpr int kIdFlag1 = 1285;
    static constexpr int kIdFlag2 = 1609;
    static constexpr int kIdCall = 1748;
    static constexpr int kIdTime = 1750;
    static constexpr int kIdTimeSpin = 1756;
    static constexpr int kIdFlag3 = 1751;
    static constexpr int kIdHiddenList = 1746;  // never shown, never filled

    explicit CDtmfDecodeFrm(QWidget* parent = nullptr);
    ~CDtmfDecodeFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();

    // The call list again (none and the call entries in use); the shown
    // entry's call selected. Stores nothing.
    void FillCallCombo();
    CSubSpin* TimeSpin() const { return m_pTimeSpin; }

protected:
    void OnInitialUpdate() override;
    void StartRecord(void* record, int index) override;
    void AfterLoad(int index, bool inUse) override;
    void AfterSwitch(int index, bool on) override;
    void AfterStore(void* record, int index) override;

private:
    // Runs the rule of list id (0: all three, in the order kind, alert, call).
    void ApplyRules(int id);

    CSubSpin* m_pTimeSpin = nullptr;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
