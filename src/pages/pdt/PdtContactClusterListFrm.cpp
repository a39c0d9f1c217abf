/*
 * Lets the user pick and order group lists, working on a 32-byte copy of the stored order. m_bPdt,
 * set once when the page starts, decides which order and which lists the page works with.
 * TakeSnapshot fills m_Work from the stored order, StoredChoice reads the choice from it, and
 * SaveClusterList writes the chosen box back through it.
 */
#include "pages/pdt/PdtContactClusterListFrm.h"

#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "pages/base/PageHelpers.h"
#include "shell/PageCommands.h"


#include <cstring>

CPdtContactClusterListFrm::CPdtContactClusterListFrm(QWidget* parent) : CPdtListSelectPage(parent)
{
    setObjectName(QStringLiteral("CPdtContactClusterListFrm"));
}

CPdtContactClusterListFrm::~CPdtContactClusterListFrm() = default;

std::uint8_t* CPdtContactClusterListFrm::Order() const
{
    if (g_pMachineData == nullptr)
        return nullptr;
    return m_bPdt ? g_pMachineData->m_PdtRxGroupOrder : g_pMachineData->m_MptWork.group_order;
}

const PDT_GROUP_LIST_DATA* CPdtContactClusterListFrm::Lists() const
{
    if (g_pMachineData == nullptr)
        return nullptr;
    return m_bPdt ? g_pMachineData->m_PdtRxGroupLists : g_pMachineData->m_MptWork.group_lists;
}

void CPdtContactClusterListFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavGroupLists);
    // The mode is set before TakeSnapshot, because Order reads m_bPdt to find the bytes to copy.
    m_bPdt = g_PdtListSelector == 1;
    BuildListPage();
    TakeSnapshot();
    RefreshLists();
    m_tablesWatch = CModelChanges::Instance().Subscribe(
        this, {ModelTable::TrunkGroupLists, ModelTable::PdtContacts, ModelTable::PdtMonitorGroups, ModelTable::MptContacts},
        [this](TableSet) { RefreshLists(); });
}

void CPdtContactClusterListFrm::TakeSnapshot()
{
    // m_Work is filled before the base class takes its snapshot, since CaptureBlock hands out
    // m_Work.
    if (const std::uint8_t* order = Order())
        std::memcpy(m_Work, order, sizeof m_Work);
    CPageBase::TakeSnapshot();
}

std::vector<std::uint8_t> CPdtContactClusterListFrm::CaptureBlock() const
{
    return std::vector<std::uint8_t>(std::begin(m_Work), std::end(m_Work));
}

std::vector<CPdtListSelectPage::OFFER> CPdtContactClusterListFrm::Offer() const
{
    std::vector<OFFER> offer;
    const PDT_GROUP_LIST_DATA* lists = Lists();
    if (lists == nullptr)
        return offer;
    // A list is offered by its position k + 1, which is what the order bytes hold; list_number
    // merely tells whether the place is in use.
    for (int k = 0; k < 32; ++k)
        if (lists[k].list_number >= 1 && lists[k].list_number <= 32)
            offer.push_back({PageHelpers::RecordName(lists[k].name), k + 1});
    return offer;
}

std::vector<int> CPdtContactClusterListFrm::StoredChoice() const
{
    std::vector<int> choice;
    // Bytes outside 1..32 are fillers such as 0xFF and are skipped, so a gap in the stored order
    // closes up.
    for (std::uint8_t b : m_Work)
        if (b >= 1 && b <= 32)
            choice.push_back(b);
    return choice;
}

void CPdtContactClusterListFrm::SaveClusterList()
{
    if (!HasTrunkingTables())
        return;
    if (Chosen() == nullptr)
        return;
    // The order is rewritten from the chosen box: entries the box does not
    // show (a list not on offer, a name found no more, a list named twice)
    // leave it. An empty box leaves the order as it is; so does a box that
    // shows the order as it is stored.
    const std::vector<int> chosen = ChosenNumbers();
    // Lists 3 and 1 chosen in that order give the bytes 3, 1 and then thirty times 0xFF.
    std::uint8_t shown[sizeof m_Work];
    std::memset(shown, 0xFF, sizeof shown);
    for (std::size_t i = 0; i < chosen.size() && i < sizeof shown; ++i)
        shown[i] = static_cast<std::uint8_t>(chosen[i]);
    std::uint8_t* order = Order();
    if (!ChoiceEdited() && (chosen.empty() || order == nullptr || std::memcmp(order, shown, sizeof shown) == 0))
        return;
    RememberChoice();
    // The working copy follows an edited box even when it is empty; the test below then keeps the
    // empty choice from the stored order.
    std::memcpy(m_Work, shown, sizeof m_Work);
    if (chosen.empty())
        return;
    if (order != nullptr)
        std::memcpy(order, m_Work, sizeof m_Work);
}
