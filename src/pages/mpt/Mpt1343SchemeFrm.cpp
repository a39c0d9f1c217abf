/*
 * Runs the MPT 1343 number table on the PDT scheme page's code by overriding which table, table
 * description and digit rule that page works with. FollowSelector turns the working set's selector
 * into one read-only flag, at load and again on each activation; OnGridClick and StoreControls
 * test that flag before they hand over to the base page.
 */
#include "pages/mpt/Mpt1343SchemeFrm.h"

#include "common/TextIdsMpt.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/base/GridCellEditors.h"

#include <cstdint>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The numbering block's selector of the MPT 1343 scheme.
constexpr std::uint8_t kScheme1343Selected = 1;

} // namespace

CMpt1343SchemeFrm::CMpt1343SchemeFrm(QWidget* parent) : CPdt1343SchemeFrm(parent)
{
    setObjectName(QStringLiteral("CMpt1343SchemeFrm"));
}

CMpt1343SchemeFrm::~CMpt1343SchemeFrm() = default;

NUMBER_SCHEME_ROW_DATA* CMpt1343SchemeFrm::Table() const
{
    return g_pMachineData != nullptr ? g_pMachineData->m_MptWork.scheme_1343 : nullptr;
}

const NumberSchemeRules::TABLE_DESC& CMpt1343SchemeFrm::Desc() const { return NumberSchemeRules::kMptTable; }

bool CMpt1343SchemeFrm::ThreeDigit() const { return g_byMptFleetSizeFlag != 0; }

void CMpt1343SchemeFrm::SetCaptionAndSnapshot()
{
    SetCaptionText(TextId::Nav1343DialScheme);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_MptWork.scheme_1343);
}

void CMpt1343SchemeFrm::OnInitialUpdate()
{
    CPdt1343SchemeFrm::OnInitialUpdate();
    if (g_pMachineData == nullptr)
        return;
    // The notice has to exist before FollowSelector runs, which returns at once while m_pNotice is
    // null.
    m_pNotice = PageHelpers::MakeMemoryOnlyNotice(this);
    if (auto* top = qobject_cast<QVBoxLayout*>(layout()))
        top->insertWidget(0, m_pNotice);
    FollowSelector();
}

void CMpt1343SchemeFrm::OnPageActivated()
{
    CPdt1343SchemeFrm::OnPageActivated();
    FollowSelector();
}

void CMpt1343SchemeFrm::FollowSelector()
{
    if (g_pMachineData == nullptr || m_pNotice == nullptr)
        return;
    // Only selector 1 leaves the page editable; with 0, for example, the notice shows and both
    // buttons go off.
    m_bReadOnly = g_pMachineData->m_MptWork.numbering.scheme_selector != kScheme1343Selected;
    m_pNotice->setVisible(m_bReadOnly);
    for (int id : {kIdAdd, kIdDelete})
        if (auto* button = Form::Ctl<QPushButton>(this, id))
            button->setEnabled(!m_bReadOnly);
    // An editor opened while the table was still editable would otherwise stay open over a
    // read-only grid.
    if (m_bReadOnly && m_editors)
        m_editors->HideAll();
}

void CMpt1343SchemeFrm::OnGridClick(int row, int col)
{
    if (m_bReadOnly) {
        if (m_editors)
            m_editors->HideAll();
        return;
    }
    CPdt1343SchemeFrm::OnGridClick(row, col);
}

void CMpt1343SchemeFrm::StoreControls()
{
    if (!m_bReadOnly)
        CPdt1343SchemeFrm::StoreControls();
}
