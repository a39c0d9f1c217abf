#pragma once
// CMdcStatusFrm: the MDC1200 status messages (see CMdcMessageFrm).
#include "pages/signalling/MdcMessageFrm.h"

class CMdcStatusFrm : public CMdcMessageFrm
{
    Q_OBJECT
public:
    CMdcStatusFrm();
};
