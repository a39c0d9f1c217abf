#pragma once
// A look at every page the main menu offers, as a user takes it: each page,
// in every list mode its commands set, opened by its command in the main
// frame's page host and closed again without an edit. After a save, no look
// may change a byte of the file or set the modified flag: whatever an edit
// elsewhere made invalid was put right by that edit.
#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/TreeFile.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageHost.h"
#include "support/MainFrameScope.h"
#include "support/PageCommandModes.h"
#include "support/TreeNodeDiff.h"

#include <QMenuBar>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace page_looks {

// The pages the main menu offers now, each once per list mode.
inline std::vector<PAGE_OPENING_DATA> MenuOpenings()
{
    QMenuBar bar;
    BuildMainMenu(bar, CurrentNavContext(), [](int) {}, true);
    std::vector<unsigned> ids;
    for (int id : MenuCommandIds(bar))
        ids.push_back(static_cast<unsigned>(id));
    return PageOpeningsOf(ids);
}

// Opens and closes every offered page in turn on the configuration `data`
// (the current one), whose save is `saved`; answers a line for each look
// that changed the file or set the modified flag. After such a look the
// configuration is read again from `saved` (into `data`), so that each page
// is looked at on the file as it was saved.
inline std::vector<std::string> LooksThatChange(CMainFrame& frame, std::unique_ptr<CMachineData>& data,
                                                const std::vector<std::uint8_t>& saved)
{
    std::vector<std::string> changes;
    CPageHost& host = *frame.PageHost();
    ListModeScope modes;
    for (const PAGE_OPENING_DATA& opening : MenuOpenings()) {
        g_bConfigModified = false;
        CPageBase* page = opening.OpenIn(host);
        main_frame_test::Settle();
        if (page == nullptr) {
            changes.push_back(opening.Name() + " does not open");
            continue;
        }
        frame.CloseAllPages();
        main_frame_test::Settle();
        CTreeFile image;
        if (!data->SaveImage(image)) {
            changes.push_back("the configuration does not save after a look at " + opening.Name());
            break;
        }
        const bool changed = image.Bytes() != saved;
        if (changed || g_bConfigModified) {
            changes.push_back("a look at " + opening.Name() + (g_bConfigModified ? " sets the modified flag" : "")
                              + (changed ? " and changes the file: " + DescribeChange(saved, image.Bytes())
                                         : std::string()));
            CTreeFile back(saved);
            auto fresh = std::make_unique<CMachineData>();
            if (!fresh->LoadImage(back)) {
                changes.push_back("the saved file does not read back");
                break;
            }
            data = std::move(fresh);
            g_pMachineData = data.get();
        }
        g_bConfigModified = false;
    }
    return changes;
}

} // namespace page_looks
