#pragma once
// The trunking keys page of portables (TK, SK1, SK2; bytes 7 to 10 are never written).
#include "pages/pdt/TrunkKeyPage.h"

class CPdtBaseKeyFrm : public CTrunkKeyPage
{
    Q_OBJECT
public:
    explicit CPdtBaseKeyFrm(QWidget* parent = nullptr);
};
