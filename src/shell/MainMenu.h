#pragma once
// The main menu per model. The radio menu and the repeater menu are tables of
// entries (popups, items, separators, by depth); each radio entry carries the
// condition under which the selection shows it (as the tree rows do), and the
// radio menu's pages are placed in its popups by their catalogue rows. A
// rebuild clears the menu bar and adds every entry whose condition holds. Each item's
// action has the command id as objectName and sends it to a command sink; a
// popup's menu has the objectName "popup" followed by its text id (radio) or
// its language table id (repeater).
#include "shell/Navigation.h"

#include <functional>
#include <span>
#include <vector>

class CEditBar;
struct PAGE_DESCRIPTOR;
class CMainFrame;
class QAction;
class QMenu;
class QMenuBar;

enum class MenuEntryKind : std::uint8_t
{
    Popup,
    Item,
    Separator,
};

struct MAIN_MENU_ENTRY_DATA
{
    int number;                // its place among its popup's entries (0: after them); a popup's name for the pages placed in it
    int depth;                 // 0 for the menu bar's popups
    MenuEntryKind kind;
    int commandId;             // items only
    int textId;                // caption text id; 0: fixedCaption
    const char16_t* fixedCaption;
    // True when the entry (with all it holds) is shown for the selection;
    // null: always there.
    bool (*shown)(const NAV_CONTEXT_DATA&);
    const PAGE_DESCRIPTOR* page = nullptr;  // a placed page's row, whose rule applies too
};

// True when the entry is shown for the selection (its popup aside).
bool MainMenuEntryShown(const MAIN_MENU_ENTRY_DATA& entry, const NAV_CONTEXT_DATA& context);

struct REPEATER_MENU_ENTRY_DATA
{
    int depth;
    MenuEntryKind kind;
    int commandId;             // items only
    int langId;                // id of the language id table; 0: by key
    const char* key;           // the caption's key (fetched directly when langId is 0)
    bool needsAdjustMode;      // left out without "adjustmode.txt"
};

// The radio menu's entries by depth: its own (popups, the commands that are
// no page, separators) and the pages the registered catalogue rows place in
// its popups (PAGE_PLACE_DATA), each popup's entries in ascending numbers.
std::vector<MAIN_MENU_ENTRY_DATA> RadioMenuEntries();
std::span<const REPEATER_MENU_ENTRY_DATA> RepeaterMenuTable();

// Fills bar with the menu of the selection; a triggered item calls
// onCommand(commandId). The side bar entry (32828) is checkable and shows
// sideBarShown; choosing it leaves the check as it was for the command to
// decide.
void BuildMainMenu(QMenuBar& bar, const NAV_CONTEXT_DATA& context, const std::function<void(int)>& onCommand,
                   bool sideBarShown);

// Creates the side bar (a CEditBar docked at the frame's left), sets the
// frame's rebuildMenu and rebuildTree hooks to build the menu and the tree of
// the current selection, gives the Window and Help commands 32778,
// 57650, 57664 and 57665 a handler where the frame has none yet, and the
// frame its F6 key (SwitchPane). An entry opened by the keyboard in the
// tree gives its page the focus. Returns the side bar (owned by the frame).
CEditBar* InstallNavigation(CMainFrame& frame);

// The whole rebuild of a main frame: the menu of the current selection into
// the frame's menu bar (commands to the frame), then the network part of the
// toolbar. Each time the Window menu opens it lists the open page windows
// (ListPageWindows).
void RebuildMainMenu(CMainFrame& frame);

// The entries of the page windows after the Window menu's commands, as a
// desktop program's Window menu lists its documents: "&1 Zones", ... in the
// order the windows were opened, the active one checked; choosing one
// brings its window to the front with its page in the focus. The entries of
// an earlier listing are replaced. Each entry's objectName is
// kPageWindowEntry.
inline constexpr char kPageWindowEntry[] = "pageWindowEntry";
void ListPageWindows(QMenu& menu, CMainFrame& frame);
// The repeater menu's Window popup (its language table id).
inline constexpr int kRepeaterWindowPopup = 17;

// F6 (and Shift+F6), as file managers use it: the focus goes from the side
// bar to the active page (to the control that had it there), from anywhere
// else to the side bar; with the side bar hidden, to the page. The frame's
// action for it is named kSwitchPaneAction.
inline constexpr char kSwitchPaneAction[] = "switchPane";
void SwitchPane(CMainFrame& frame);

// The network part of the toolbar for the selection: the repeater turns the
// network use on and shows the five network buttons; a radio model turns it
// off and shows them (and enables the address box) only with "IPconfig.txt".
void SetNetworkToolbar(CMainFrame& frame, const NAV_CONTEXT_DATA& context);

// The first action of a command id in the bar, depth first; null when none.
QAction* FindMenuAction(const QMenuBar& bar, int commandId);
// Every action of a command id, depth first.
std::vector<QAction*> FindMenuActions(const QMenuBar& bar, int commandId);
// The first popup menu whose objectName is "popup<id>"; null when none.
QMenu* FindMenuPopup(const QMenuBar& bar, int id);
// Command ids of every item of the bar, depth first.
std::vector<int> MenuCommandIds(const QMenuBar& bar);
