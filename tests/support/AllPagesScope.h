#pragma once
// The page registry for the length of a test: emptied, and every page
// library registered (unless the test registers what it needs itself);
// at the end emptied again, and the machine data, its file path, the list
// modes the pages were made in, the main frame's closing state, the
// modified flag and the read-not-saved mark put back.
#include "common/Globals.h"
#include "model/MachineData.h"
#include "pages/AllPages.h"
#include "pages/PageCatalog.h"
#include "shell/MainFrame.h"
#include "shell/PageRegistry.h"
#include "support/PageCommandModes.h"

#include <string>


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
        g_ReadNotSaved = m_savedReadNotSaved;
        g_CurrentFilePath = m_savedPath;
    }
    AllPagesScope(const AllPagesScope&) = delete;
    AllPagesScope& operator=(const AllPagesScope&) = delete;

private:
    CMachineData* const m_savedData = g_pMachineData;
    const bool m_savedClosing = g_MainFrameClosing;
    const bool m_savedModified = g_bConfigModified;
    const bool m_savedReadNotSaved = g_ReadNotSaved;
    const std::u16string m_savedPath = g_CurrentFilePath;
    ListModeScope m_listModes;
};
