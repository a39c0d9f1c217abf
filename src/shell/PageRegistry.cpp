/*
 * Keeps the openable pages as a list of entries, one per class name in registration order, and
 * derives the page command table from them. Registering descriptor rows, or removing an entry that
 * has one, rebuilds the table; a command id then leads to its table row, through the variant rule
 * to a class, and from the class name to a factory. Variant rules are tested at each question, so
 * one id can open another class once the model or configuration changes. PlacesIn collects the
 * rows' places without asking their rules; RowOffers and PlaceOffers judge them against a
 * selection.
 */
#include "shell/PageRegistry.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/controls/HelpTopic.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "shell/Navigation.h"

#include <algorithm>

namespace {

// The help topic of a registered page class, for F1 and the help buttons.
std::u16string RegisteredPageTopic(std::string_view pageClass)
{
    const PAGE_DESCRIPTOR* row = CPageRegistry::Instance().Descriptor(pageClass);
    return row != nullptr && row->helpTopic != nullptr ? std::u16string(row->helpTopic) : std::u16string();
}

} // namespace

bool RowOffers(const PAGE_DESCRIPTOR& row, const NAV_CONTEXT_DATA& context)
{
    if (row.places == nullptr)
        return false;
    const PAGE_PLACES_DATA offer = row.places();
    // A row whose keeps is null is not offered, even when its also rule would hold; the null test
    // also has to come before the pointer reaches Keeps.
    return offer.keeps != nullptr && context.Keeps(offer.keeps) && (offer.also == nullptr || offer.also(context));
}

bool PlaceOffers(const PAGE_DESCRIPTOR& row, NavPlaceIn in, NavRule own, const NAV_CONTEXT_DATA& context)
{
    // Tested first, so that outside the groups neither the row's rule nor the place's own can hide
    // a menu entry; tree places still go through both.
    if (in == NavPlaceIn::Menu && !context.Grouped())
        return true;
    return RowOffers(row, context) && (own == nullptr || own(context));
}

bool PageVariantRuleHolds(PageVariantRule rule)
{
    switch (rule) {
    case PageVariantRule::None:
        return false;
    case PageVariantRule::ObrMenuModel:
        return ModelCaps::Current().obrMenu;
    case PageVariantRule::MobileKeyModel:
        return ModelCaps::Current().kind == ModelKind::Mobile;
    case PageVariantRule::FiveToneRegion:
        return g_nSignalRegion == 2;
    case PageVariantRule::PdtProtocol:
        // Without machine data the rule does not hold, and the command falls back to its plain
        // row.
        return g_pMachineData != nullptr && g_pMachineData->m_DigitalSignalling.digitalProtocol != 0;
    case PageVariantRule::PellavorMarker:
        return CSettings::FileExists(AppFilePath(u"Pellavor.txt"));
    }
    return false;
}

// The returned view points at the descriptor's string, not into the table row, so it outlasts a
// rebuild of the command table.
std::string_view ResolvePageClass(const PAGE_COMMAND_DATA& row)
{
    if (row.variantClass != nullptr && PageVariantRuleHolds(row.rule))
        return row.variantClass;
    return row.pageClass != nullptr ? std::string_view(row.pageClass) : std::string_view();
}

CPageRegistry& CPageRegistry::Instance()
{
    static CPageRegistry registry;
    // The comma expression installs the help lookup once, on the first call, and gives the static
    // its value.
    static const bool helpInstalled = (SetPageHelpLookup(&RegisteredPageTopic), true);
    (void)helpInstalled;
    return registry;
}

// The reference points into m_Entries: use it before the next call, since adding an entry can move
// them all.
CPageRegistry::Entry& CPageRegistry::EntryFor(std::string_view pageClass)
{
    for (Entry& entry : m_Entries)
        if (entry.pageClass == pageClass)
            return entry;
    m_Entries.push_back({std::string(pageClass), {}, nullptr, nullptr});
    return m_Entries.back();
}

void CPageRegistry::Register(std::string_view pageClass, PageFactory factory)
{
    if (pageClass.empty() || !factory)
        return;
    Entry& entry = EntryFor(pageClass);
    entry.factory = std::move(factory);
    // The command table needs no rebuild here: it holds class names, and the factory is looked up
    // by name at each opening.
    entry.descriptor = nullptr;
}

void CPageRegistry::Register(std::span<const PAGE_DESCRIPTOR> pages)
{
    for (const PAGE_DESCRIPTOR& row : pages) {
        if (row.pageClass == nullptr || row.pageClass[0] == 0 || row.factory == nullptr)
            continue;
        Entry& entry = EntryFor(row.pageClass);
        entry.factory = row.factory;
        entry.descriptor = &row;
        entry.commandsRow = &row;
    }
    MakeCommands();
}

void CPageRegistry::MakeCommands()
{
    m_Commands.clear();
    for (const Entry& entry : m_Entries) {
        const PAGE_DESCRIPTOR* row = entry.commandsRow;
        if (row == nullptr)
            continue;
        for (std::size_t i = 0; i < row->commandIds.size(); ++i) {
            if (row->commandIds[i] <= 0)
                continue;
            const auto id = static_cast<unsigned>(row->commandIds[i]);
            // Plain and variant rows of one command meet in one table row, whichever is registered
            // first: a variant row naming 500 creates it with a null pageClass, and a later plain
            // row naming 500 fills that in.
            auto it = std::find_if(m_Commands.begin(), m_Commands.end(),
                                   [id](const PAGE_COMMAND_DATA& command) { return command.commandId == id; });
            if (it == m_Commands.end())
                it = m_Commands.insert(m_Commands.end(), {id, nullptr, nullptr, PageVariantRule::None, PageListMode::None, 0});
            if (row->variant == PageVariantRule::None) {
                if (it->pageClass != nullptr)
                    continue;
                it->pageClass = row->pageClass;
                it->listMode = row->listMode.global;
                // Values pair with ids by index: with values {0, 1, 2}, the command at
                // commandIds[2] sets 2. A variant row's list mode is not read, so the plain row's
                // applies to the variant class too.
                it->listModeValue = row->listMode.values[i];
            } else if (it->variantClass == nullptr) {
                it->variantClass = row->pageClass;
                it->rule = row->variant;
            }
        }
    }
}

void CPageRegistry::Register(const PAGE_LIBRARY& library)
{
    Register(library.rows);
    if (library.setUp != nullptr)
        library.setUp();
}

std::vector<const PAGE_DESCRIPTOR*> CPageRegistry::Descriptors() const
{
    std::vector<const PAGE_DESCRIPTOR*> rows;
    for (const Entry& entry : m_Entries)
        if (entry.descriptor != nullptr)
            rows.push_back(entry.descriptor);
    return rows;
}

std::vector<CPageRegistry::PLACED_DATA> CPageRegistry::PlacesIn(NavPlaceIn in) const
{
    std::vector<PLACED_DATA> placed;
    for (const PAGE_DESCRIPTOR* row : Descriptors()) {
        if (row->places == nullptr)
            continue;
        for (const PAGE_PLACE_DATA& place : row->places().places) {
            // An index beyond the row's ids, such as 3 with three slots, becomes 0 and is dropped
            // below like an unused slot.
            const int commandId = place.command < row->commandIds.size() ? row->commandIds[place.command] : 0;
            if (place.in == in && commandId > 0)
                placed.push_back({place, commandId, row});
        }
    }
    return placed;
}

const PAGE_DESCRIPTOR* CPageRegistry::Descriptor(std::string_view pageClass) const
{
    for (const Entry& entry : m_Entries)
        if (entry.pageClass == pageClass)
            return entry.descriptor;
    return nullptr;
}

bool CPageRegistry::Unregister(std::string_view pageClass)
{
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                           [&](const Entry& e) { return e.pageClass == pageClass; });
    if (it == m_Entries.end())
        return false;
    // Read before the erase, which invalidates the iterator. The rebuild lets a later row that
    // names the same command take it over.
    const bool hadRow = it->commandsRow != nullptr;
    m_Entries.erase(it);
    if (hadRow)
        MakeCommands();
    return true;
}

void CPageRegistry::Clear()
{
    m_Entries.clear();
    m_Commands.clear();
}

bool CPageRegistry::IsRegistered(std::string_view pageClass) const
{
    return static_cast<bool>(FactoryFor(pageClass));
}

PageFactory CPageRegistry::FactoryFor(std::string_view pageClass) const
{
    for (const Entry& entry : m_Entries)
        if (entry.pageClass == pageClass)
            return entry.factory;
    return {};
}

// An unknown id leaves slotKey empty, while a class without a factory still gives its name in
// slotKey beside an empty factory.
PAGE_OPEN_DATA CPageRegistry::Lookup(unsigned commandId) const
{
    PAGE_OPEN_DATA result;
    const auto row = std::find_if(m_Commands.begin(), m_Commands.end(),
                                  [commandId](const PAGE_COMMAND_DATA& command) { return command.commandId == commandId; });
    if (row == m_Commands.end())
        return result;
    result.slotKey = std::string(ResolvePageClass(*row));
    result.factory = FactoryFor(result.slotKey);
    return result;
}

std::vector<std::string> CPageRegistry::RegisteredClasses() const
{
    std::vector<std::string> names;
    for (const Entry& entry : m_Entries)
        names.push_back(entry.pageClass);
    return names;
}
