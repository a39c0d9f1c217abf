#pragma once
// The shortcut keys page: nine keys (CKeyTargetPage).
#include "pages/general/KeyTargetPage.h"

class CKeySetShortCutFrm : public CKeyTargetPage
{
    Q_OBJECT
public:
    explicit CKeySetShortCutFrm(QWidget* parent = nullptr);
};
