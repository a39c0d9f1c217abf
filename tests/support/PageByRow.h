#pragma once
// A page made as its catalogue row makes it (the row's factory, which names
// the page, its help topic and its F1 topic), found by the row's class name:
// the way a test opens a declared page, which has no class of its own. The
// registry is not touched. Null for a name no row has or a page of another
// type.
#include "pages/PageCatalog.h"
#include "shell/PageBase.h"

#include <memory>
#include <string_view>

template <typename Page = CPageBase>
std::unique_ptr<Page> MakePageByRow(std::string_view pageClass)
{
    for (const PAGE_DESCRIPTOR& row : PageCatalog()) {
        if (row.pageClass == nullptr || pageClass != row.pageClass || row.factory == nullptr)
            continue;
        std::unique_ptr<CPageBase> page(row.factory());
        if (auto* typed = dynamic_cast<Page*>(page.get())) {
            page.release();
            return std::unique_ptr<Page>(typed);
        }
        return nullptr;
    }
    return nullptr;
}
