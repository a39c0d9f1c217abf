#pragma once
// The open page of a page command (common/PageCommandIds.h), as other pages
// reach it for a command that is not a reload: close it, store what it shows,
// or run an interface it implements (found with dynamic_cast). Reloads after
// a record changed go through table watches (model/ModelChanges.h).
#include <functional>
#include <string_view>

class CPageBase;

namespace OpenPages {

// How an open page is found by class: by default the main frame's page host
// (null while there is no main frame). Tests install their own; an empty
// function restores the default. Answers the finder installed before.
using PageFinder = std::function<CPageBase*(std::string_view pageClass)>;
PageFinder SetPageFinder(PageFinder finder);

// The open page a page command opens, whichever of its classes is open;
// null when none is.
CPageBase* Find(unsigned pageCommand);

// Closes (its CloseParentFrame) every open page of a page command; answers
// whether one was open.
bool CloseIfOpen(unsigned pageCommand);

} // namespace OpenPages
