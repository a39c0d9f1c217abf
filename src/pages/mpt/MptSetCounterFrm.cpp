// The MPT1327 counters page: the 16-byte block m_MptWork.counters, one byte
// per value in an edit with a spin (see MptBlockTables.h), in two groups.
// Declared as data (its catalogue row, "CMptSetCounterFrm", names it); it
// writes the block only where the configuration carries the trunking tables.
#include "common/Globals.h"
#include "common/TextIdsMpt.h"
#include "model/MachineData.h"
#include "pages/base/FormPage.h"
#include "pages/mpt/MptBlockTables.h"
#include "pages/pdt/PdtPageBase.h"

#include <vector>

using namespace MptBlockTables;

namespace {

constexpr int kIdGroup1 = 3549;
constexpr int kIdGroup2 = 3550;
constexpr int kIdHelp = 1043;

constexpr int kCounterFirstGroupCount = 5;  // NC1, NC2, NV, NX1, NX2

FormPageRows<MPT_COUNTER_DATA> Rows()
{
    FormPageRows<MPT_COUNTER_DATA> rows;
    int index = 0;
    for (const MPT_BLOCK_VALUE_DATA& v : Counters()) {
        const bool first = index < kCounterFirstGroupCount;
        const int at = first ? index : index - kCounterFirstGroupCount;
        rows.push_back(ValueRow<MPT_COUNTER_DATA>(v, first ? 0 : 1, first ? at : at % 6, first ? 0 : at / 6));
        ++index;
    }
    return rows;
}

MPT_COUNTER_DATA* MptBlock()
{
    return g_pMachineData != nullptr ? &g_pMachineData->m_MptWork.counters : nullptr;
}

} // namespace

extern const FORM_PAGE kMptSetCounterFrm = FormPageOf<MptBlock, Rows>({
    .captionTextId = TextId::NavCounters,
    .mayStore = &CPdtPageBase::HasTrunkingTables,
    .frames = [] {
        return std::vector<FORM_PAGE_FRAME>{{.id = kIdGroup1, .textId = TextId::MptCounterGroup1},
                                            {.id = kIdGroup2, .textId = TextId::MptCounterGroup2}};
    },
    .buttons = {.okId = CPdtPageBase::kIdClose, .helpId = kIdHelp},
    .stretchBelowButtons = true,
    .afterBuild = [](CFormPage& page) { ApplySpinRanges(&page, *page.Form(), Counters(), false); },
});
