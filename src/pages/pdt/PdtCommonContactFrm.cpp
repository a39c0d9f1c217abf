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
    // A list left as shown keeps the table as stored, unless the table names
    // contacts the list does not show (deleted ones, individuals, groups of
    // number kind 2): those leave it.
    PDT_COMMON_CONTACT_DATA (&table)[1024] = g_pMachineData->m_PdtCommonContacts;
    std::vector<int> stored;
    for (const PDT_COMMON_CONTACT_DATA& entry : table)
        if (entry.contact_slot >= 1 && entry.contact_slot <= 1024)
            stored.push_back(entry.contact_slot);
    if (!ChoiceEdited() && stored == ChosenNumbers())
        return;
    std::memset(table, 0xFF, sizeof table);
    const std::vector<int> chosen = ChosenNumbers();
    for (std::size_t i = 0; i < chosen.size() && i < 1024; ++i)
        table[i].contact_slot = static_cast<std::uint16_t>(chosen[i]);
    RememberChoice();
}
