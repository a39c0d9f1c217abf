#pragma once
// CPdtContactClusterListFrm: the order of the group lists a trunked radio
// uses: PDT (g_PdtListSelector 1: m_PdtRxGroupOrder over m_PdtRxGroupLists)
// or the MPT system being edited (2: the working set's group_order over its
// group_lists). The page edits a working copy of the 32-byte order, written
// back by SaveClusterList on deactivation and before the page is reopened
// in the other list mode.
#include "model/ModelChanges.h"
#include "pages/pdt/PdtListSelectPage.h"

#include <cstdint>

struct PDT_GROUP_LIST_DATA;

class CPdtContactClusterListFrm : public CPdtListSelectPage
{
    Q_OBJECT
public:
    explicit CPdtContactClusterListFrm(QWidget* parent = nullptr);
    ~CPdtContactClusterListFrm() override;


    void SaveClusterList();
    void SaveShownList() override { SaveClusterList(); }
    void StoreControls() override { SaveClusterList(); }
    void TakeSnapshot() override;
    bool ShowsPdtOrder() const { return m_bPdt; }

protected:
    void OnInitialUpdate() override;
    std::vector<uint8_t> CaptureBlock() const override;
    std::vector<OFFER> Offer() const override;
    std::vector<int> StoredChoice() const override;
    int Limit() const override { return 32; }
    int DeleteMinimum() const override { return 2; }

private:
    std::uint8_t* Order() const;
    const PDT_GROUP_LIST_DATA* Lists() const;

    std::uint8_t m_Work[32] = {};
    bool m_bPdt = true;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
