#pragma once
// The 5-tone encode pages: C5TEncodeSeqFrm edits the 128 encode sequences
// (symbol strings in a CDtmfEdit), C5TEncodeTelFrm the 128 telegrams that
// send up to three sequences. Switching a sequence resets the telegram places
// naming it; switching a telegram moves every reference to it (personalities,
// 5-tone emergency systems, contacts, acknowledge entries, keys) and
// refreshes the open pages that show them.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/signalling/FiveTonePageBase.h"
#include "pages/signalling/FiveToneRules.h"

class CDtmfEdit;

class C5TEncodeSeqFrm : public CFiveTonePageBase
{
    Q_OBJECT

public:
    static constexpr int kIdSystem = 1599;
    static constexpr int kIdDigits = 1598;
    static constexpr int kIdDigitsLabel = 1593;
    static constexpr int kIdTime1 = 1585;
    static constexpr int kIdTime2 = 1601;
    static constexpr int kIdGroup = 1931;

    explicit C5TEncodeSeqFrm(QWidget* parent = nullptr);
    ~C5TEncodeSeqFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();
    CDtmfEdit* DigitsEdit() const { return m_pDigits; }

    // Refills the system list with the systems in use (writes nothing).
    void RefreshSystemList();

    // The time2 text for a typed text: the "off" entry or 10..2550 in steps
    // of 10.
    static QString NormalTime2(const QString& typed);

protected:
    void OnInitialUpdate() override;
    void BuildValues(QGroupBox* group, QGridLayout* grid) override;
    bool RecordInUse(const void* record) const override;
    void StartRecord(void* record, int index) override;
    void AfterStore(void* record, int index) override;
    void AfterLoad(int index, bool inUse) override;
    void AfterSwitch(int index, bool on) override;
    void AfterDeactivate() override;

private:
    CDtmfEdit* m_pDigits = nullptr;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};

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
    // The refresh of the open pages after the telegram reference pass.
    static void RefreshTelegramDependents();

protected:
    void OnInitialUpdate() override;
    bool RecordInUse(const void* record) const override;
    void StartRecord(void* record, int index) override;
    void AfterStore(void* record, int index) override;
    void AfterSwitch(int index, bool on) override;
    void AfterDeactivate() override;

private:
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
