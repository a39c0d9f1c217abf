#include "pages/general/MonitorChannelFrm.h"

#include "common/Globals.h"
#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"

#include <cstdint>

namespace {

using V = std::uint16_t;
using F = CMonitorChannelFrm;

FormPageRows<V> Rows()
{
    FormPageRows<V> rows = {
        FormRow(FormKind::List, F::kIdChoice, TextId::MonitorChannelLabel,
                FormGetSet<V>([](const V& v) { return static_cast<std::int64_t>(v >> 8); },
                              [](V& v, std::int64_t choice) {
                                  v = static_cast<V>((v & 0x00FF) | ((choice & 0xFF) << 8));
                              }))
            .Label(F::kIdChoiceLabel)
            .RepairUnlisted(),  // a choice beyond the list is written as the first entry
    };
    rows[0].listTextId = TextId::MonitorChannelChoices;
    return rows;
}

} // namespace

const FORM_PAGE CMonitorChannelFrm::kPage = FormPageOver<&CMachineData::m_MonitorChannel, Rows>({
    .captionTextId = TextId::NavMonitorChannel,
    .buttons = {.okId = F::kIdOk, .helpId = F::kIdHelp},
});
