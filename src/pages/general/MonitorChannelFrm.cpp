#include "pages/general/MonitorChannelFrm.h"

#include "common/Globals.h"
#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"

#include <cstdint>

namespace {

using V = std::uint16_t;
using F = CMonitorChannelFrm;

std::unique_ptr<CPageFormBase> Rows()
{
    std::vector<FORM_FIELD_DATA> rows = {
        FormRow(FormKind::List, F::kIdChoice, TextId::MonitorChannelLabel,
                FormGetSet<V>([](const V& v) { return static_cast<std::int64_t>(v >> 8); },
                              [](V& v, std::int64_t choice) {
                                  v = static_cast<V>((v & 0x00FF) | ((choice & 0xFF) << 8));
                              }))
            .Label(F::kIdChoiceLabel)
            .RepairUnlisted(),  // a choice beyond the list is written as the first entry
    };
    rows[0].listTextId = TextId::MonitorChannelChoices;
    return MakeForm<V>(std::move(rows));
}

} // namespace

const FORM_PAGE CMonitorChannelFrm::kPage = {
    .className = "CMonitorChannelFrm",
    .captionTextId = TextId::NavMonitorChannel,
    .record = []() -> void* { return g_pMachineData != nullptr ? &g_pMachineData->m_MonitorChannel : nullptr; },
    .form = Rows,
    .buttons = {.okId = F::kIdOk, .helpId = F::kIdHelp},
};
