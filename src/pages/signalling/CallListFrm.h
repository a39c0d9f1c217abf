#pragma once
// CCallListFrm: every analog call of the configuration in one read-only
// grid - the MDC1200 contacts, the 2-tone contacts and the DTMF call
// entries, as far as the signalling set lists them (CallListRules). The
// page edits nothing and takes no snapshot. It rebuilds when a table it
// lists changed (a table watch).
#include "model/ModelChanges.h"
#include "shell/PageBase.h"

class CMSHFlexGrid;

class CCallListFrm : public CPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdGrid = 1189;
    static constexpr int kIdOk = 1066;

    explicit CCallListFrm(QWidget* parent = nullptr);
    ~CCallListFrm() override;

    CMSHFlexGrid* Grid() const { return m_pGrid; }
    // The grid emptied, sized for the signalling set, numbered and headed.
    void SetUpGrid();
    // SetUpGrid, then one row per call.
    void Refresh();

    bool KeepsSnapshot() const override { return false; }

protected:
    void OnInitialUpdate() override;

private:
    CMSHFlexGrid* m_pGrid = nullptr;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
