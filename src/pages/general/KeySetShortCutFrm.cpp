/*
 * Sets up the shared key page for nine keys; true selects the shortcut fields.
 */
#include "pages/general/KeySetShortCutFrm.h"

#include "common/TextIdsPageBase.h"

CKeySetShortCutFrm::CKeySetShortCutFrm(QWidget* parent)
    : CKeyTargetPage(parent, 9, true, TextId::NavOneTouchOperation)
{
    setObjectName(QStringLiteral("CKeySetShortCutFrm"));
}
