#pragma once
// The page registry for the length of a test: emptied, and every page
// library registered (unless the test registers what it needs itself);
// at the end emptied again, the machine data the test installed put back,
// the list modes the pages were made in, the main frame's closing state and
// the modified flag put back.
#include "common/Globals.h"
#include "pages/PageCatalog.h"
#include "shell/MainFrame.h"
#include "shell/PageRegistry.h"
#include "support/PageCommandModes.h"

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
        g_MainFrameClosing = m_savedClosing;
        g_bConfigModified = m_savedModified;
    }
    AllPagesScope(const AllPagesScope&) = delete;
    AllPagesScope& operator=(const AllPagesScope&) = delete;

private:
    CMachineData* const m_savedData = g_pMachineData;
    const bool m_savedClosing = g_MainFrameClosing;
    const bool m_savedModified = g_bConfigModified;
    ListModeScope m_listModes;
};
