#pragma once
// The trunking keys page of mobiles (TK and SK1 to SK4, no picture).
#include "pages/pdt/TrunkKeyPage.h"

class CPdtBaseMobileKeyFrm : public CTrunkKeyPage
{
    Q_OBJECT
public:
    explicit CPdtBaseMobileKeyFrm(QWidget* parent = nullptr);
};
