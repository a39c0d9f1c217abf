/*
 * Sets up the shared trunking key page with the mobile lists.
 */
#include "pages/pdt/PdtBaseMobileKeyFrm.h"

CPdtBaseMobileKeyFrm::CPdtBaseMobileKeyFrm(QWidget* parent) : CTrunkKeyPage(PdtBaseKeyRules::KeyPage::Mobile, parent)
{
    setObjectName(QStringLiteral("CPdtBaseMobileKeyFrm"));
}
