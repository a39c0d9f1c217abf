#pragma once
// The radio menu page in the ordinary layout.
#include "pages/menus/RadioMenuPage.h"

class QWidget;

class CMenuFrm : public CRadioMenuPage
{
    Q_OBJECT
public:
    explicit CMenuFrm(QWidget* parent = nullptr);
};
