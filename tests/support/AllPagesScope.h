#pragma once
// The page registry for the length of a test: emptied, and every page
// library registered (unless the test registers what it needs itself);
// at the end emptied again, the machine data the test installed put back
// and the modified flag cleared.
#include "common/Globals.h"
#include "pages/PageCatalog.h"
#include "shell/PageRegistry.h"

class CMachineData;

class AllPagesScope
{
public:
    explicit AllPagesScope(bool registerAll = true)
    {
        CPageRegistry::Instance().Clear();
        if (registerAll)
            RegisterAllPages();
    }
    ~AllPagesScope()
    {
        CPageRegistry::Instance().Clear();
        g_pMachineData = m_savedData;
        g_bConfigModified = false;
    }
    AllPagesScope(const AllPagesScope&) = delete;
    AllPagesScope& operator=(const AllPagesScope&) = delete;

private:
    CMachineData* const m_savedData = g_pMachineData;
};
