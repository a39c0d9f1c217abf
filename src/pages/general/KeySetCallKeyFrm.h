#pragma once
// The one-touch call keys page: six keys (CKeyTargetPage).
#include "pages/general/KeyTargetPage.h"

class CKeySetCallKeyFrm : public CKeyTargetPage
{
    Q_OBJECT
public:
    explicit CKeySetCallKeyFrm(QWidget* parent = nullptr);
};
