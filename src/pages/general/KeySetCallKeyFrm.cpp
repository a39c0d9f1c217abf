/*
 * Sets up the shared key page for six keys; false selects the call fields.
 */
#include "pages/general/KeySetCallKeyFrm.h"

#include "common/TextIdsGeneral.h"

CKeySetCallKeyFrm::CKeySetCallKeyFrm(QWidget* parent)
    : CKeyTargetPage(parent, 6, false, TextId::NavCallKeys)
{
    setObjectName(QStringLiteral("CKeySetCallKeyFrm"));
}
