#pragma once
// C5TEncodeSeqFrm: the 128 5-tone encode sequences (symbol strings in a
// CDtmfEdit) on a record pager (CFiveTonePageBase). Switching a sequence
// resets the telegram places naming it.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/signalling/FiveTonePageBase.h"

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
    void StartRecord(void* record, int index) override;
    void AfterStore(void* record, int index) override;
    void AfterLoad(int index, bool inUse) override;
    void AfterSwitch(int index, bool on) override;
    void AfterDeactivate() override;

private:
    CDtmfEdit* m_pDigits = nullptr;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
