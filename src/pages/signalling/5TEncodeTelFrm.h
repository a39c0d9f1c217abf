#pragma once
// C5TEncodeTelFrm: the 128 5-tone telegrams that send up to three encode
// sequences, on a record pager (CFiveTonePageBase). Switching a telegram
// moves every reference to it (personalities, 5-tone emergency systems,
// contacts, acknowledge entries, keys) and refreshes the open pages that
// show them.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/signalling/FiveTonePageBase.h"

class C5TEncodeTelFrm : public CFiveTonePageBase
{
    Q_OBJECT

public:
    static constexpr int kIdSequence1 = 1608;
    static constexpr int kIdSequence2 = 1609;
    static constexpr int kIdSequence3 = 1604;
    static constexpr int kIdMode = 1614;
    static constexpr int kIdTime = 1611;
    static constexpr int kIdOption = 1283;
    static constexpr int kIdGroup = 1932;
    // Never shown; they carry their fields through show and store.
    static constexpr int kIdExtraChoice = 1618;  // label 1617
    static constexpr int kIdDtmfSystem = 1616;   // label 1615

    explicit C5TEncodeTelFrm(QWidget* parent = nullptr);
    ~C5TEncodeTelFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();

    // Rebuilds the sequence lists and the DTMF system list and shows the
    // current telegram again.
    void RefreshSequenceLists();

    // Switches telegram number n off with its reference pass and the refresh
    // of the open pages; false when refused (the last telegram in use).
    static bool RunTelegramSwitchOff(int n);

protected:
    void OnInitialUpdate() override;
    void StartRecord(void* record, int index) override;
    void AfterStore(void* record, int index) override;
    void AfterSwitch(int index, bool on) override;
    void AfterDeactivate() override;

private:
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
