#pragma once
// CMonitorChannelFrm: the monitor channel choice, the high byte of
// m_MonitorChannel (the byte the radio reads second); the low byte keeps what
// it holds.
#include "pages/base/PageForm.h"
#include "shell/PageBase.h"

#include <cstdint>

class CMonitorChannelFrm : public CRecordFormPage<CPageBase, std::uint16_t>
{
    Q_OBJECT
public:
    static constexpr int kIdChoice = 1977;
    static constexpr int kIdChoiceLabel = 1976;
    static constexpr int kIdOk = 1894;
    static constexpr int kIdHelp = 1043;

    explicit CMonitorChannelFrm(QWidget* parent = nullptr);

protected:
    void OnInitialUpdate() override;
};
