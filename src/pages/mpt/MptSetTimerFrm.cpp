#include "pages/mpt/MptSetTimerFrm.h"

#include "common/Globals.h"
#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "pages/mpt/MptBlockTables.h"
#include "pages/pdt/PdtPageBase.h"

#include <QComboBox>
#include <QLabel>

#include <vector>

using namespace MptBlockTables;

namespace {

using F = CMptSetTimerFrm;

constexpr int kClimByte = 10;
constexpr int kClimeByte = 11;

void FillTimeLimits(QComboBox* combo)
{
    combo->clear();
    for (int i = 0; i < MptBlockTables::kTimeLimitEntries; ++i)
        combo->addItem(MptBlockTables::TimeLimitText(i), i);
}

FormPageRows<MPT_TIMER_DATA> Rows()
{
    FormPageRows<MPT_TIMER_DATA> rows;
    int index = 0;
    for (const MPT_BLOCK_VALUE_DATA& v : Timers()) {
        rows.push_back(ValueRow<MPT_TIMER_DATA>(v, 0, index % 5, index / 5));
        ++index;
    }
    // The time limits are the positions of their lists: a byte past them
    // (254, 255) shows none, and every store writes none (0xFF).
    rows.push_back(FormRow(FormKind::List, F::kIdClim, 0, BlockByte<MPT_TIMER_DATA>(kClimByte))
                       .Label(F::kIdClimLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
                       .Fill(FillTimeLimits).At(5, 0));
    rows.push_back(FormRow(FormKind::List, F::kIdClime, 0, BlockByte<MPT_TIMER_DATA>(kClimeByte))
                       .Label(F::kIdClimeLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
                       .Fill(FillTimeLimits).At(5, 1));
    // Bytes 12 to 15 have no row and keep what they hold.
    return rows;
}

void AfterBuild(CFormPage& page)
{
    ApplySpinRanges(&page, *page.Form(), Timers(), true);
    page.Form()->Label(F::kIdClim)->setText(QStringLiteral("CLIM"));
    page.Form()->Label(F::kIdClime)->setText(QStringLiteral("CLIME"));
}

MPT_TIMER_DATA* MptBlock()
{
    return g_pMachineData != nullptr ? &g_pMachineData->m_MptWork.timers : nullptr;
}

} // namespace

const FORM_PAGE CMptSetTimerFrm::kPage = FormPageOf<MptBlock, Rows>({
    .captionTextId = TextId::NavTimers,
    .mayStore = &CPdtPageBase::HasTrunkingTables,
    .frames = [] { return std::vector<FORM_PAGE_FRAME>{{.plain = true}}; },
    .buttons = {.okId = CPdtPageBase::kIdClose, .helpId = kIdHelp},
    .stretchBelowButtons = true,
    .afterBuild = AfterBuild,
});
