#pragma once
// CMdcShortFrm: the MDC1200 short messages (see CMdcMessageFrm).
#include "pages/signalling/MdcMessageFrm.h"

class CMdcShortFrm : public CMdcMessageFrm
{
    Q_OBJECT
public:
    CMdcShortFrm();
};
