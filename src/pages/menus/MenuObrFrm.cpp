/*
 * Fixes layout B for the shared radio menu page.
 */
#include "pages/menus/MenuObrFrm.h"

CMenuObrFrm::CMenuObrFrm(QWidget* parent) : CRadioMenuPage(MenuLayout::B, parent)
{
    setObjectName(QStringLiteral("CMenuObrFrm"));
}
