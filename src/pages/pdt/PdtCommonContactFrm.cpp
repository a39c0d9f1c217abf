#include "pages/pdt/PdtCommonContactFrm.h"

#include <vector>

#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "pages/base/PageHelpers.h"
#include "model/TrunkingRefs.h"


#include <cstring>

CPdtCommonContactFrm::CPdtCommonContactFrm(QWidget* parent) : CPdtListSelectPage(parent)
{
    setObjectName(QStringLiteral("CPdtCommonContactFrm"));
}

CPdtCommonContactFrm::~CPdtCommonContactFrm() = default;

void CPdtCommonContactFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::PdtCommonContactsCaption);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_PdtCommonContacts);
    BuildListPage();
    RefreshLists();
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::PdtCommonContacts, ModelTable::PdtContacts},
                                                        [this](TableSet) { RefreshLists(); });
}

std::vector<CPdtListSelectPage::OFFER> CPdtCommonContactFrm::Offer() const
{
    std::vector<OFFER> offer;
    if (g_pMachineData == nullptr)
        return offer;
    for (const PDT_CONTACT_DATA& c : g_pMachineData->m_PdtContacts) {
        if (!TrunkingRefs::IsUsedContact(c) || c.call_type != 1 || c.number_form == 2)
            continue;
        offer.push_back({PageHelpers::RecordName(c.name), c.slot_number});
    }
    return offer;
}

std::vector<int> CPdtCommonContactFrm::StoredChoice() const
{
    std::vector<int> choice;
    if (g_pMachineData == nullptr)
        return choice;
    for (const PDT_COMMON_CONTACT_DATA& e : g_pMachineData->m_PdtCommonContacts)
        if (TrunkingRefs::IsContactSlot(e.contact_slot))
            choice.push_back(e.contact_slot);
    return choice;
}

void CPdtCommonContactFrm::StoreCommonContacts()
{
    if (!HasTrunkingTables())
        return;
    if (g_pMachineData == nullptr || Chosen() == nullptr)
        return;
    // The table is written whole from the chosen box at every store, a
    // visit's included: the chosen contacts from entry 1 on in box order,
    // every other byte 0xFF (the six bytes after each slot, the places after
    // the last). A stored table with gaps, with other bytes in those places
    // or naming contacts the box does not show (deleted ones, individuals,
    // groups of number kind 2) is so written as the box shows it.
    PDT_COMMON_CONTACT_DATA (&table)[1024] = g_pMachineData->m_PdtCommonContacts;
    PDT_COMMON_CONTACT_DATA shown[1024];
    std::memset(shown, 0xFF, sizeof shown);
    const std::vector<int> chosen = ChosenNumbers();
    for (std::size_t i = 0; i < chosen.size() && i < 1024; ++i)
        shown[i].contact_slot = static_cast<std::uint16_t>(chosen[i]);
    if (std::memcmp(table, shown, sizeof shown) != 0)
        std::memcpy(table, shown, sizeof shown);
    RememberChoice();
}
