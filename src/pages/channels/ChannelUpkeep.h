#pragma once
// Named operations of open pages, reached by class name through the main
// frame's page host (a page that is not open, or a class that registered
// nothing, is skipped). Pages that only reload after a table changed watch
// the table instead (model/ModelChanges.h); what is left here are the pages
// not yet moved to table watches and the operations that are commands (store
// the shown record, close, show a number).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CPageBase;

namespace ChannelUpkeep {

// A page's reload operation.
using PageReload = std::function<void(CPageBase* page)>;
// Registers (or with an empty function removes) the reload of a page class
// (its operation named kReloadOperation).
void RegisterReload(std::string_view pageClass, PageReload reload);

// A page class may register several named operations, which other libraries
// run on the open page by class and name (RunIfOpen). The reload above is
// the operation with the empty name.
inline constexpr char kReloadOperation[] = "";
// Registers (or with an empty function removes) a named operation.
void RegisterOperation(std::string_view pageClass, std::string_view name, PageReload operation);
// Runs the named operation of the page of a class when the page is open and
// has it; answers whether it ran.
bool RunIfOpen(std::string_view pageClass, std::string_view name);

// The key pages (the contact page closes them before it adds a contact);
// they watch the tables their lists come from.
inline constexpr char kCallKeyPage[] = "CKeySetCallKeyFrm";
inline constexpr char kShortcutKeyPage[] = "CKeySetShortCutFrm";

// Pages of the contact and group list tables that the trunking pages close
// or reload by class.
inline constexpr char kDigitalContactPage[] = "CDigitalContactFrm";
inline constexpr char kGroupListPage[] = "CDigitalRxGroupListFrm";
inline constexpr char kPdtContactPage[] = "CPdtContactFrm";

// How the upkeep finds an open page: by default the main frame's page host
// (null while there is no main frame). Tests install their own; an empty
// function restores the default. Answers the finder installed before.
using PageFinder = std::function<CPageBase*(std::string_view pageClass)>;
PageFinder SetPageFinder(PageFinder finder);

// Reloads the page of a class when it is open and has a reload.
void ReloadIfOpen(std::string_view pageClass);

// Closes the page of a class (its CloseParentFrame) when it is open; answers
// whether it was.
bool CloseIfOpen(std::string_view pageClass);
// Closes the page a page command (common/PageCommandIds.h) opens, whichever
// of its classes is open; answers whether one was.
bool ClosePageIfOpen(unsigned pageCommand);

} // namespace ChannelUpkeep
