#pragma once
// The page registry: the page libraries register a factory for each page
// class they build, each through its own registration function that
// RegisterAllPages() calls; the shell opens a page only through it. A
// command whose page class has no factory opens nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CPageBase;

// Makes a new page (no parent); null when the page cannot be made.
using PageFactory = std::function<CPageBase*()>;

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

private:
    struct Entry
    {
        std::string pageClass;
        PageFactory factory;
    };
    std::vector<Entry> m_Entries;
};
