#include "pages/mpt/MptSetTimerFrm.h"

#include "common/Globals.h"
#include "common/TextIds.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/mpt/MptBlockTables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

using namespace MptBlockTables;

namespace {

constexpr int kClimByte = 10;
constexpr int kClimeByte = 11;

void FillTimeLimits(QComboBox* combo)
{
    combo->clear();
    for (int i = 0; i < MptBlockTables::kTimeLimitEntries; ++i)
        combo->addItem(MptBlockTables::TimeLimitText(i), i);
}

} // namespace

CMptSetTimerFrm::CMptSetTimerFrm(QWidget* parent)
    : CRecordFormPage(
          parent, [] { return g_pMachineData != nullptr ? &g_pMachineData->m_MptWork.timers : nullptr; },
          &CPdtPageBase::HasTrunkingTables)
{
    setObjectName(QStringLiteral("CMptSetTimerFrm"));
}

void CMptSetTimerFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavTimers);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_MptWork.timers);

    std::vector<FORM_FIELD_DATA> rows;
    int index = 0;
    for (const MPT_BLOCK_VALUE_DATA& v : Timers()) {
        rows.push_back(ValueRow<MPT_TIMER_DATA>(v, 0, index % 5, index / 5));
        ++index;
    }
    // The time limits are the positions of their lists: a byte past them
    // (254, 255) shows none, and every store writes none (0xFF).
    rows.push_back(FormRow(FormKind::List, kIdClim, 0, BlockByte<MPT_TIMER_DATA>(kClimByte))
                       .Label(kIdClimLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
                       .Fill(FillTimeLimits).At(5, 0));
    rows.push_back(FormRow(FormKind::List, kIdClime, 0, BlockByte<MPT_TIMER_DATA>(kClimeByte))
                       .Label(kIdClimeLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
                       .Fill(FillTimeLimits).At(5, 1));
    m_pForm = std::make_unique<CPageForm<MPT_TIMER_DATA>>(std::move(rows));
    auto* grid = new QGridLayout;
    auto* box = new QWidget(this);
    box->setLayout(grid);
    m_pForm->Build(box, grid);
    ApplySpinRanges(this, *m_pForm, Timers(), true);
    m_pForm->Label(kIdClim)->setText(QStringLiteral("CLIM"));
    m_pForm->Label(kIdClime)->setText(QStringLiteral("CLIME"));

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::OkFirst);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Bytes 12 to 15 have no row and keep what they hold.
    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_MptWork.timers);
}
