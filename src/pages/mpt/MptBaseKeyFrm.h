#pragma once
// The MPT1327 keys page: SK1 to SK4 of the working set's key block (bytes 0 and 3 to 10).
#include "pages/pdt/TrunkKeyPage.h"

class CMptBaseKeyFrm : public CTrunkKeyPage
{
    Q_OBJECT
public:
    explicit CMptBaseKeyFrm(QWidget* parent = nullptr);
};
