#pragma once
// The page registry: the page libraries register the descriptor rows of the
// pages they build, each library through its PAGE_LIBRARY, which
// RegisterAllPages() registers; the shell opens a page only through it, and the
// help lookup of a page class reads its row. A command whose page class has
// no factory opens nothing.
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

// One page of the program, declared once: its class (the page's slot and its
// help key), how it is made, its page in the help books and its title. Each
// page library holds the rows of its pages in one table and registers it.
// The pages of the fixed menu and tree tables are opened by the commands
// named in common/PageCommandIds.h; a page that its row places in the tree
// names its own command id in the row (registering the row adds the command
// to the page command table and the tree reads the placement).
struct PAGE_DESCRIPTOR
{
    const char* pageClass;
    CPageBase* (*factory)();
    const char16_t* helpTopic;   // "audio.htm", optionally with "#section"
    int titleTextId;             // the title a page shows when it sets none itself
    int commandId = 0;           // a command of the row's own; 0: none
    PAGE_TREE_PLACE_DATA tree{}; // where the trees show the row's command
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
    // an empty factory is ignored.
    void Register(std::string_view pageClass, PageFactory factory);
    // Registers (or replaces) every page of a descriptor table; the rows
    // must outlive the registry (static tables).
    void Register(std::span<const PAGE_DESCRIPTOR> pages);
    // Registers a library's rows, then runs its set-up.
    void Register(const PAGE_LIBRARY& library);
    // Removes a page class's factory; true when there was one.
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

private:
    struct Entry
    {
        std::string pageClass;
        PageFactory factory;
        const PAGE_DESCRIPTOR* descriptor = nullptr;
    };
    Entry& EntryFor(std::string_view pageClass);
    std::vector<Entry> m_Entries;
};
