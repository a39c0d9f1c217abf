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

// Where the navigation trees show a page that its own descriptor row places:
// the row number of the folder it goes under in the portable and mobile trees
// and in the trunking tree (0: not in that tree), after the folder's fixed
// rows, captioned with the row's title.
struct PAGE_TREE_PLACE_DATA
{
    int conventionalParent = 0;
    int trunkingParent = 0;
    // True when the page is shown for the selection; null: always.
    bool (*shown)(const NAV_CONTEXT_DATA&) = nullptr;
};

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
// help key), how it is made, its page in the help books, its title and the
// commands that open it. Each page library holds the rows of its pages in one
// table and registers it; the page command table is made from the rows.
// A command is opened by the plain row naming it, or by a variant row naming
// it too while the variant's rule holds. The commands of the fixed menu and
// tree tables are named in common/PageCommandIds.h; a page that its row
// places in the tree names its command in the row (commandIds[0]) and the
// tree reads the placement.
struct PAGE_DESCRIPTOR
{
    const char* pageClass;
    CPageBase* (*factory)();
    const char16_t* helpTopic;      // "audio.htm", optionally with "#section"
    int titleTextId;                // the title a page shows when it sets none itself
    std::array<int, 3> commandIds{}; // the commands that open the page; 0: none
    PAGE_TREE_PLACE_DATA tree{};    // where the trees show commandIds[0]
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
