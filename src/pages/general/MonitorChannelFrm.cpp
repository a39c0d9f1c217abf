#include "pages/general/MonitorChannelFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIds.h"
#include "model/MachineData.h"
#include "pages/base/PageButtonRow.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

std::uint16_t* MonitorChannel()
{
    return g_pMachineData != nullptr ? &g_pMachineData->m_MonitorChannel : nullptr;
}

} // namespace

CMonitorChannelFrm::CMonitorChannelFrm(QWidget* parent) : CRecordFormPage(parent, &MonitorChannel)
{
    setObjectName(QStringLiteral("CMonitorChannelFrm"));
}

void CMonitorChannelFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavMonitorChannel));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_MonitorChannel);
    using V = std::uint16_t;
    std::vector<FORM_FIELD_DATA> rows = {
        FormRow(FormKind::List, kIdChoice, TextId::MonitorChannelLabel,
                FormGetSet<V>([](const V& v) { return static_cast<std::int64_t>(v >> 8); },
                              [](V& v, std::int64_t choice) {
                                  v = static_cast<V>((v & 0x00FF) | ((choice & 0xFF) << 8));
                              }))
            .Label(kIdChoiceLabel)
            .RepairUnlisted(),  // a choice beyond the list is written as the first entry
    };
    rows[0].listTextId = TextId::MonitorChannelChoices;
    m_pForm = std::make_unique<CPageForm<V>>(std::move(rows));
    auto* grid = new QGridLayout;
    m_pForm->Build(this, grid);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(PageButtonRow::Make(this, {.okId = kIdOk, .helpId = kIdHelpButton}));
    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_MonitorChannel);
}
