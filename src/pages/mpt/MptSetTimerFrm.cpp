// The MPT1327 timers page: the 16-byte block m_MptWork.timers, one byte per
// value in an edit with a spin (see MptBlockTables.h), and the two call time
// limits CLIM and CLIME, lists of 254 entries whose byte is the entry's
// position (a byte past them shows none and is stored as none, 0xFF).
// Declared as data (its catalogue row, "CMptSetTimerFrm", names it); it
// writes the block only where the configuration carries the trunking tables.
#include "common/Globals.h"
#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "pages/base/FormPage.h"
#include "pages/mpt/MptBlockTables.h"
#include "pages/pdt/PdtPageBase.h"

#include <QComboBox>
#include <QLabel>

#include <vector>

using namespace MptBlockTables;

namespace {

constexpr int kIdClim = 3500;
constexpr int kIdClimLabel = 3499;
constexpr int kIdClime = 1068;
constexpr int kIdClimeLabel = 3502;
constexpr int kIdHelp = 1043;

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
    rows.push_back(FormRow(FormKind::List, kIdClim, 0, BlockByte<MPT_TIMER_DATA>(kClimByte))
                       .Label(kIdClimLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
                       .Fill(FillTimeLimits).At(5, 0));
    rows.push_back(FormRow(FormKind::List, kIdClime, 0, BlockByte<MPT_TIMER_DATA>(kClimeByte))
                       .Label(kIdClimeLabel).Positions(false).NoSelection(0xFF).RepairUnlisted()
                       .Fill(FillTimeLimits).At(5, 1));
    // Bytes 12 to 15 have no row and keep what they hold.
    return rows;
}

void AfterBuild(CFormPage& page)
{
    ApplySpinRanges(&page, *page.Form(), Timers(), true);
    page.Form()->Label(kIdClim)->setText(QStringLiteral("CLIM"));
    page.Form()->Label(kIdClime)->setText(QStringLiteral("CLIME"));
}

MPT_TIMER_DATA* MptBlock()
{
    return g_pMachineData != nullptr ? &g_pMachineData->m_MptWork.timers : nullptr;
}

} // namespace

extern const FORM_PAGE kMptSetTimerFrm = FormPageOf<MptBlock, Rows>({
    .captionTextId = TextId::NavTimers,
    .mayStore = &CPdtPageBase::HasTrunkingTables,
    .frames = [] { return std::vector<FORM_PAGE_FRAME>{{.plain = true}}; },
    .buttons = {.okId = CPdtPageBase::kIdClose, .helpId = kIdHelp},
    .stretchBelowButtons = true,
    .afterBuild = AfterBuild,
});
