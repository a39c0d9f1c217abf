/*
 * Passes true to the base constructor, which selects the 5-tone layout.
 */
#include "pages/signalling/DtmfSystem5TFrm.h"

CDtmfSystem5TFrm::CDtmfSystem5TFrm(QWidget* parent)
    : CDtmfSystemFrm(true, parent)
{
}

CDtmfSystem5TFrm::~CDtmfSystem5TFrm() = default;
