#pragma once
// CDtmfDecodeFrm: the 16 DTMF decode entries as tabs ("Dec. n", two pages of
// eight, go-to) over one form: the digit code, the decode kind, the alert,
// the call entry with its time (a list spin: the off text, 50 .. 12750 ms)
// and three options. At least one entry stays in use (940); switching one
// on or off reloads an open personality page. Three rules enable the
// dependent controls (DtmfRules::ApplyKindRule, ApplyAlertRule,
// ApplyCallRule); what they clear reaches the record when the entry is
// stored after an edit.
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
    // An entry shown and stored again without an edit keeps its bytes: what
    // the controls cannot show (a choice the lists do not offer, a flag a rule
    // forces off) stays as stored until the user changes the entry.
    void PagerLoadRecord(int index) override;
    void PagerStoreRecord(int index) override;

private:
    // Runs the rule of list id (0: all three, in the order kind, alert, call).
    void ApplyRules(int id);

    CSubSpin* m_pTimeSpin = nullptr;
    // What storing the shown entry unchanged would write (-1: none shown).
    int m_nShownIndex = -1;
    DTMF_DECODE_DATA m_Shown{};
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
