#pragma once
// CPdtCommonContactFrm: up to 1,024 PDT group contacts (not of number kind
// 2), in the user's order, as the radio's common contacts
// (m_PdtCommonContacts). Written back whole on deactivation.
#include "model/ModelChanges.h"
#include "pages/pdt/PdtListSelectPage.h"

class CPdtCommonContactFrm : public CPdtListSelectPage
{
    Q_OBJECT
public:
    explicit CPdtCommonContactFrm(QWidget* parent = nullptr);
    ~CPdtCommonContactFrm() override;


    void StoreCommonContacts();
    void StoreControls() override { StoreCommonContacts(); }

protected:
    void OnInitialUpdate() override;
    std::vector<OFFER> Offer() const override;
    std::vector<int> StoredChoice() const override;
    int Limit() const override { return 1024; }
    int DeleteMinimum() const override { return 1; }
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
