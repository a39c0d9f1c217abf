#pragma once
// CDtmfCallListFrm: the 512 DTMF call entries as tabs ("List n", 64 pages
// of eight, go-to) over one form: name, system, digit code, and the fixed
// channel fields no form shows. At least one entry stays in use (940).
// Switching an entry on or off moves the keys of type 5 that call it to the
// lowest other entry in use (or clears them) and refreshes the open key
// pages; switching it off also clears the decode entries that name it.
// Leaving the page refreshes the analog call list and the decode page's
// call list.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/signalling/FiveTonePageBase.h"

#include <vector>

class CDtmfCallListFrm : public CFiveTonePageBase
{
    Q_OBJECT

public:
    static constexpr int kIdGroup = 1929;
    static constexpr int kIdName = 1741;
    static constexpr int kIdSystem = 1616;
    static constexpr int kIdCode = 1743;
    static constexpr int kIdFlag1 = 1744;    // never shown
    static constexpr int kIdChannel = 1126;  // never shown

    explicit CDtmfCallListFrm(QWidget* parent = nullptr);
    ~CDtmfCallListFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();

    // The system and channel lists again; the shown entry again, not stored
    // first.
    void RefreshLists();

protected:
    void OnInitialUpdate() override;
    void StartRecord(void* record, int index) override;
    void AfterStore(void* record, int index) override;
    void AfterSwitch(int index, bool on) override;
    void AfterDeactivate() override;

private:
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
