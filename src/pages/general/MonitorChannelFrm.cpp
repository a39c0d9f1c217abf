// The monitor channel choice, the high byte of m_MonitorChannel (the byte
// the radio reads second); the low byte keeps what it holds. Declared as data
// (its catalogue row, "CMonitorChannelFrm", names it).
#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"
#include "model/SmallSettingsFields.h"
#include "pages/base/FormPage.h"

#include <cstdint>

namespace {

using V = std::uint16_t;

constexpr int kIdChoice = 1977;
constexpr int kIdChoiceLabel = 1976;
constexpr int kIdOk = 1894;
constexpr int kIdHelp = 1043;

FormPageRows<V> Rows()
{
    return {
        FormRow(FormKind::List, kIdChoice, TextId::MonitorChannelLabel,
                FormField<&CMachineData::m_MonitorChannel, V>(
                    [](const V& v) { return static_cast<std::int64_t>(v >> 8); },
                    [](V& v, std::int64_t choice) { v = static_cast<V>((v & 0x00FF) | ((choice & 0xFF) << 8)); }))
            .Label(kIdChoiceLabel)
            .RepairUnlisted(),  // a choice beyond the list is written as the first entry
    };
}

} // namespace

extern const FORM_PAGE kMonitorChannelFrm = FormPageOver<&CMachineData::m_MonitorChannel, Rows>({
    .captionTextId = TextId::NavMonitorChannel,
    .buttons = {.okId = kIdOk, .helpId = kIdHelp},
});
