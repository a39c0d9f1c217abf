/*
 * Fixes layout A for the shared radio menu page.
 */
#include "pages/menus/MenuFrm.h"

CMenuFrm::CMenuFrm(QWidget* parent) : CRadioMenuPage(MenuLayout::A, parent)
{
    setObjectName(QStringLiteral("CMenuFrm"));
}
