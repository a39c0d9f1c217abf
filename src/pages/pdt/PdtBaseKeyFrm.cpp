/*
 * Sets up the shared trunking key page with the portable lists.
 */
#include "pages/pdt/PdtBaseKeyFrm.h"

CPdtBaseKeyFrm::CPdtBaseKeyFrm(QWidget* parent) : CTrunkKeyPage(PdtBaseKeyRules::KeyPage::Portable, parent)
{
    setObjectName(QStringLiteral("CPdtBaseKeyFrm"));
}
