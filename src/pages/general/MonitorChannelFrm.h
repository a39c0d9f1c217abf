#pragma once
// CMonitorChannelFrm: the monitor channel choice, the high byte of
// m_MonitorChannel (the byte the radio reads second); the low byte keeps what
// it holds. Declared as data (kPage; the class only names it).
#include "pages/base/FormPage.h"

class CMonitorChannelFrm : public CFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdChoice = 1977;
    static constexpr int kIdChoiceLabel = 1976;
    static constexpr int kIdOk = 1894;
    static constexpr int kIdHelp = 1043;
    static const FORM_PAGE kPage;

    explicit CMonitorChannelFrm(QWidget* parent = nullptr) : CFormPage(kPage, parent) { setObjectName(QString::fromLatin1(staticMetaObject.className())); }
};
