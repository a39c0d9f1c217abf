#pragma once
// CDtmfSystem5TFrm: the DTMF system page (CDtmfSystemFrm) in the layout of
// the 5-tone signalling set.
#include "pages/signalling/DtmfSystemFrm.h"

class CDtmfSystem5TFrm : public CDtmfSystemFrm
{
    Q_OBJECT

public:
    explicit CDtmfSystem5TFrm(QWidget* parent = nullptr);
    ~CDtmfSystem5TFrm() override;
};
