#pragma once
// The page registry: the page libraries register the descriptor rows of the
// pages they build, each library through its PAGE_LIBRARY, which
// RegisterAllPages() registers; the shell opens a page only through it, and the
// help lookup of a page class reads its row. The page command table
// (shell/PageCommands.h) is made from the registered rows' commands. A
// command whose page class has no factory opens nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CPageBase;
struct NAV_CONTEXT_DATA;

// Makes a new page (no parent); null when the page cannot be made.
using PageFactory = std::function<CPageBase*()>;

// The rule under which a tree or the menu shows an entry; null: always.
using NavRule = bool (*)(const NAV_CONTEXT_DATA&);

// Where a place of a page is: one of the navigation trees or the radio menu.
enum class NavPlaceIn : std::uint8_t
{
    ConventionalTree, // the portable and mobile trees
    TrunkingTree,
    Menu,             // the radio menu bar
};

// One place of a page: an entry of a navigation tree or of the radio menu
// that sends one of its row's commands, shown while its rule holds and its
// folder is shown. Its folder is a folder row of the tree or a popup of the
// menu, named by its number (shell/NavFolders.h). A folder shows its entries
// (its own and the pages placed in it) in ascending numbers; a place without
// a number (0) comes after them, in catalogue order. A number is used once in
// its tree or menu; in a tree it is also the entry's row (CEditBar::ItemOfRow).
struct PAGE_PLACE_DATA
{
    NavPlaceIn in = NavPlaceIn::Menu;
    int folder = 0;
    int number = 0;
    int textId = 0;                  // the caption; 0: text
    const char16_t* text = nullptr;
    NavRule shown = nullptr;
    std::uint8_t command = 0;        // which of the row's commandIds the entry sends
    const char16_t* icon = nullptr;  // a tree entry's icon ("pic/...")

    constexpr PAGE_PLACE_DATA Command(int index) const
    {
        PAGE_PLACE_DATA place = *this;
        place.command = static_cast<std::uint8_t>(index);
        return place;
    }
    constexpr PAGE_PLACE_DATA Icon(const char16_t* file) const
    {
        PAGE_PLACE_DATA place = *this;
        place.icon = file;
        return place;
    }
};

constexpr PAGE_PLACE_DATA InConvTree(int folder, int number, int textId, NavRule shown = nullptr)
{
    return {NavPlaceIn::ConventionalTree, folder, number, textId, nullptr, shown};
}
constexpr PAGE_PLACE_DATA InConvTree(int folder, int number, const char16_t* text, NavRule shown = nullptr)
{
    return {NavPlaceIn::ConventionalTree, folder, number, 0, text, shown};
}
constexpr PAGE_PLACE_DATA InTrunkTree(int folder, int number, int textId, NavRule shown = nullptr)
{
    return {NavPlaceIn::TrunkingTree, folder, number, textId, nullptr, shown};
}
constexpr PAGE_PLACE_DATA InTrunkTree(int folder, int number, const char16_t* text, NavRule shown = nullptr)
{
    return {NavPlaceIn::TrunkingTree, folder, number, 0, text, shown};
}
constexpr PAGE_PLACE_DATA InMenu(int folder, int number, int textId, NavRule shown = nullptr)
{
    return {NavPlaceIn::Menu, folder, number, textId, nullptr, shown};
}
constexpr PAGE_PLACE_DATA InMenu(int folder, int number, const char16_t* text, NavRule shown = nullptr)
{
    return {NavPlaceIn::Menu, folder, number, 0, text, shown};
}

// Where a row's page is offered: the row's rule and its places. The row's
// rule holds where the file the selection saves to keeps the node of the
// record the page edits (FileKeepsNode; no node: a block the file
// does not keep) and what the row asks beside (a model fact, a marker file)
// holds. A place shows the page while the row's rule and its own hold; a
// place states a rule of its own only where it offers less than its row.
// The menus of a model outside the groups (no tree, no file the program
// writes) list every page placed in them.
struct PAGE_PLACES_DATA
{
    const char* keeps = nullptr;  // the file node of the page's record ("/2/1"); null: none
    NavRule also = nullptr;       // what the row asks beside; null: nothing
    std::span<const PAGE_PLACE_DATA> places;
};

// A row's places: a function answering them, written in the row as
// PAGE_PLACES(node, place, ...) or PAGE_PLACES_IF(node, rule, place, ...),
// the rule an expression over the selection c.
using PagePlaces = PAGE_PLACES_DATA (*)();
#define PAGE_PLACES(node, ...)                                                               \
    []() -> PAGE_PLACES_DATA {                                                               \
        static constexpr PAGE_PLACE_DATA kPlaces[] = {__VA_ARGS__};                          \
        return {node, nullptr, kPlaces};                                                     \
    }
#define PAGE_PLACES_IF(node, rule, ...)                                                      \
    []() -> PAGE_PLACES_DATA {                                                               \
        static constexpr PAGE_PLACE_DATA kPlaces[] = {__VA_ARGS__};                          \
        return {node, [](const NAV_CONTEXT_DATA& c) -> bool { return (rule); }, kPlaces};    \
    }
// The node of the record of a row without places: a variant row, whose
// page its plain row's places offer, says the node of what it edits too, so
// that every page a command opens is held against the file the selection
// saves to.
#define PAGE_KEEPS(node)                                                                     \
    []() -> PAGE_PLACES_DATA { return {node, nullptr, {}}; }

struct PAGE_DESCRIPTOR;
// True when the row offers its page for the selection: the file keeps the
// row's node and what the row asks beside holds.
bool RowOffers(const PAGE_DESCRIPTOR& row, const NAV_CONTEXT_DATA& context);
// True when a place of a row shows its page for the selection (the folder
// it is in aside).
bool PlaceOffers(const PAGE_DESCRIPTOR& row, NavPlaceIn in, NavRule own, const NAV_CONTEXT_DATA& context);

// The test under which a variant row opens a command in place of the plain
// row that names the same command.
enum class PageVariantRule : std::uint8_t
{
    None,            // a plain row: opens its commands unless a variant row's rule holds
    ObrMenuModel,    // the model's capability row offers the OBR radio menu
    MobileKeyModel,  // the model is a mobile radio
    FiveToneRegion,  // g_nSignalRegion is 2
    PdtProtocol,     // the configuration's digital protocol is PDT (non-zero)
    PellavorMarker,  // the marker file "Pellavor.txt" exists in the program folder
};

// The list mode global a command sets before it re-creates its page.
enum class PageListMode : std::uint8_t
{
    None,
    RxGroupPageMode,   // g_byRxGroupPageMode
    PdtListSelector,   // g_PdtListSelector
};

// A row's list mode: the global, and the value each of the row's commands
// sets into it (values[i] for commandIds[i]).
struct PAGE_LIST_MODE_DATA
{
    PageListMode global = PageListMode::None;
    std::array<std::uint8_t, 3> values{};
};

// One page of the program, declared once: its class (the page's slot and its
// help key), how it is made, its page in the help books, its title, the
// commands that open it and the places of the trees and the radio menu that
// offer it. Each page library holds the rows of its pages in one table and
// registers it; the page command table is made from the rows, the trees and
// the menu place the rows' pages. A command is opened by the plain row naming
// it, or by a variant row naming it too while the variant's rule holds (the
// places are the plain row's). The commands are named in
// common/PageCommandIds.h.
struct PAGE_DESCRIPTOR
{
    const char* pageClass;
    CPageBase* (*factory)();
    const char16_t* helpTopic;      // "audio.htm", optionally with "#section"
    int titleTextId;                // the title a page shows when it sets none itself
    std::array<int, 3> commandIds{}; // the commands that open the page; 0: none
    PagePlaces places = nullptr;    // where the trees and the menu offer the page, and when; null: nowhere
    PageVariantRule variant = PageVariantRule::None; // when the row opens its commands
    PAGE_LIST_MODE_DATA listMode{}; // the list mode its commands re-create it in
};

// One command of the page command table, made from the registered rows that
// name it: the plain row's class, the variant row's class and rule, and the
// list mode the command sets.
struct PAGE_COMMAND_DATA
{
    unsigned commandId;
    const char* pageClass;         // the plain row's class; null when no plain row names it
    const char* variantClass;      // the class when the rule holds; null without a variant
    PageVariantRule rule;
    PageListMode listMode;
    std::uint8_t listModeValue;    // the value set into the list mode global
};

// True when rule holds for the configuration now (radio selection globals,
// g_pMachineData, the program folder's marker files).
bool PageVariantRuleHolds(PageVariantRule rule);

// The page class a command row opens now: the variant class when its rule
// holds; empty when no row opens it now.
std::string_view ResolvePageClass(const PAGE_COMMAND_DATA& row);

// The factory of a descriptor row: a new Page without a parent.
template <class Page>
CPageBase* MakePage()
{
    return new Page;
}

// A page library as it registers: the rows of its pages, then what it sets
// up beside them (the operations and hooks other code calls on its pages).
// Each library declares one, with static lifetime; RegisterAllPages() and
// the page catalogue go through the same list of them.
struct PAGE_LIBRARY
{
    std::span<const PAGE_DESCRIPTOR> rows;
    void (*setUp)() = nullptr; // null: nothing beside the rows
};

// What a page command opens now: the factory and the slot key (the page
// class's name; one open page per slot).
struct PAGE_OPEN_DATA
{
    std::string slotKey;
    PageFactory factory;
};

class CPageRegistry
{
public:
    // The registry the shell uses.
    static CPageRegistry& Instance();

    // Registers (or replaces) the factory of a page class. An empty name or
    // an empty factory is ignored. The class's descriptor row, if any, is no
    // longer answered (Descriptor, help lookup), but the commands of the row
    // still open the class, now through this factory.
    void Register(std::string_view pageClass, PageFactory factory);
    // Registers (or replaces) every page of a descriptor table and makes the
    // page command table anew; the rows must outlive the registry (static
    // tables). A command keeps the first registered plain row and the first
    // variant row that name it.
    void Register(std::span<const PAGE_DESCRIPTOR> pages);
    // Registers a library's rows, then runs its set-up.
    void Register(const PAGE_LIBRARY& library);
    // Removes a page class's factory, row and commands; true when there was one.
    bool Unregister(std::string_view pageClass);
    // Removes every factory.
    void Clear();

    bool IsRegistered(std::string_view pageClass) const;
    // The factory of a page class; empty when none is registered.
    PageFactory FactoryFor(std::string_view pageClass) const;
    // The page class and factory a command id opens now (the variant rules
    // are applied). The factory is empty for an id that is no page command
    // and for a class without a factory.
    PAGE_OPEN_DATA Lookup(unsigned commandId) const;

    std::vector<std::string> RegisteredClasses() const;
    // The descriptor a page class was registered with; null for a class
    // without one (or registered by factory alone).
    const PAGE_DESCRIPTOR* Descriptor(std::string_view pageClass) const;
    // Every registered descriptor row, in registration order.
    std::vector<const PAGE_DESCRIPTOR*> Descriptors() const;
    // The places of the registered rows in a tree or the menu, each with the
    // command it sends, in registration order.
    struct PLACED_DATA
    {
        PAGE_PLACE_DATA place;
        int commandId;
        const PAGE_DESCRIPTOR* row;
    };
    std::vector<PLACED_DATA> PlacesIn(NavPlaceIn in) const;
    // The page command table of the registered rows (shell/PageCommands.h).
    const std::vector<PAGE_COMMAND_DATA>& Commands() const { return m_Commands; }

private:
    struct Entry
    {
        std::string pageClass;
        PageFactory factory;
        const PAGE_DESCRIPTOR* descriptor = nullptr;
        const PAGE_DESCRIPTOR* commandsRow = nullptr; // kept when a factory replaces the row
    };
    Entry& EntryFor(std::string_view pageClass);
    void MakeCommands();
    std::vector<Entry> m_Entries;
    std::vector<PAGE_COMMAND_DATA> m_Commands;
};
