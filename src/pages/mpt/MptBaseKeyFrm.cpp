/*
 * Sets up the shared trunk key page for the MPT keys.
 */
#include "pages/mpt/MptBaseKeyFrm.h"

CMptBaseKeyFrm::CMptBaseKeyFrm(QWidget* parent) : CTrunkKeyPage(PdtBaseKeyRules::KeyPage::Mpt, parent)
{
    setObjectName(QStringLiteral("CMptBaseKeyFrm"));
}
