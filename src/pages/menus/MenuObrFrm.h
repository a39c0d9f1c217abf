#pragma once
// The radio menu page in the OBR layout, which groups the entries as the
// radio's menu tree does.
#include "pages/menus/RadioMenuPage.h"

class QWidget;

class CMenuObrFrm : public CRadioMenuPage
{
    Q_OBJECT
public:
    explicit CMenuObrFrm(QWidget* parent = nullptr);
};
