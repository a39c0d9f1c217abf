#pragma once
// C5TAutoAckFrm: the 16 5-tone acknowledge entries on a record pager
// (CFiveTonePageBase); switching one clears the decode definitions'
// references to the entry.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/signalling/FiveTonePageBase.h"

class C5TAutoAckFrm : public CFiveTonePageBase
{
    Q_OBJECT

public:
    static constexpr int kIdTelegram = 1886;
    static constexpr int kIdTime = 1888;
    static constexpr int kIdChannel = 1126;
    static constexpr int kIdOption1 = 1889;
    static constexpr int kIdOption2 = 1890;
    static constexpr int kIdOption3 = 1101;
    static constexpr int kIdGroup = 1934;

    explicit C5TAutoAckFrm(QWidget* parent = nullptr);
    ~C5TAutoAckFrm() override;
    static std::vector<FORM_FIELD_DATA> FormRows();

    // Rebuilds the telegram and channel lists and shows the current entry
    // again.
    void RefreshLists();
    // The time text for a typed text: one of the list's entries (20..5100 in
    // steps of 20), else the first entry.
    static QString NormalTime(const QString& typed);

protected:
    void OnInitialUpdate() override;
    void StartRecord(void* record, int index) override;
    void AfterLoad(int index, bool inUse) override;
    void AfterSwitch(int index, bool on) override;

private:
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
