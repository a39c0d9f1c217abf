#pragma once
// CBase: the small services shared by loaders, writers, pages and dialogs.
// Each family lives in its own class; CBase gathers them, so every operation
// is reached as CBase::Name or through the one helper object g_UfApp.
#include "common/BaseUtil.h"
#include "common/LangText.h"
#include "common/Settings.h"

class CBase : public CBaseUtil, public CLangText, public CSettings
{
public:
    virtual ~CBase() = default;
};
