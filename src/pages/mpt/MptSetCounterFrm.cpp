#include "pages/mpt/MptSetCounterFrm.h"

#include "common/Globals.h"
#include "common/TextIds.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/mpt/MptBlockTables.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <vector>

using Form::Lang;
using namespace MptBlockTables;

namespace {

constexpr int kCounterFirstGroupCount = 5;  // NC1, NC2, NV, NX1, NX2

} // namespace

CMptSetCounterFrm::CMptSetCounterFrm(QWidget* parent)
    : CRecordFormPage(
          parent, [] { return g_pMachineData != nullptr ? &g_pMachineData->m_MptWork.counters : nullptr; },
          &CPdtPageBase::HasTrunkingTables)
{
    setObjectName(QStringLiteral("CMptSetCounterFrm"));
}

void CMptSetCounterFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavCounters);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_MptWork.counters);

    std::vector<FORM_FIELD_DATA> rows;
    int index = 0;
    for (const MPT_BLOCK_VALUE_DATA& v : Counters()) {
        const bool first = index < kCounterFirstGroupCount;
        const int at = first ? index : index - kCounterFirstGroupCount;
        rows.push_back(ValueRow<MPT_COUNTER_DATA>(v, first ? 0 : 1, first ? at : at % 6, first ? 0 : at / 6));
        ++index;
    }
    m_pForm = std::make_unique<CPageForm<MPT_COUNTER_DATA>>(std::move(rows));
    auto* group1 = new QGroupBox(Lang(TextId::MptCounterGroup1), this);
    group1->setObjectName(QString::number(kIdGroup1));
    auto* grid1 = new QGridLayout(group1);
    auto* group2 = new QGroupBox(Lang(TextId::MptCounterGroup2), this);
    group2->setObjectName(QString::number(kIdGroup2));
    auto* grid2 = new QGridLayout(group2);
    m_pForm->Build({{group1, grid1}, {group2, grid2}});
    ApplySpinRanges(this, *m_pForm, Counters(), false);

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::OkFirst);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group1);
    layout->addWidget(group2);
    layout->addLayout(buttons);
    layout->addStretch(1);

    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_MptWork.counters);
}
