#include "model/ModelChanges.h"

#include "model/MachineData.h"
#include "model/ModelChangesHold.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

struct HELD_NOTICE
{
    TableSet changed;
    const void* source;
};

// One list per living CModelChangeHold, outermost first.
std::vector<std::vector<HELD_NOTICE>>& Holds()
{
    static std::vector<std::vector<HELD_NOTICE>> holds;
    return holds;
}

// Keeps a notification in the innermost hold; false when none lives.
bool KeepHeld(TableSet changed, const void* source)
{
    auto& holds = Holds();
    if (holds.empty())
        return false;
    std::vector<HELD_NOTICE>& kept = holds.back();
    if (!kept.empty() && kept.back().source == source)
        kept.back().changed |= changed;
    else
        kept.push_back({changed, source});
    return true;
}

} // namespace

CModelChanges::Watch::Watch(Watch&& other) noexcept : m_id(other.m_id) { other.m_id = 0; }

CModelChanges::Watch& CModelChanges::Watch::operator=(Watch&& other) noexcept
{
    if (this != &other) {
        if (m_id != 0)
            CModelChanges::Instance().Unsubscribe(m_id);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

CModelChanges::Watch::~Watch()
{
    if (m_id != 0)
        CModelChanges::Instance().Unsubscribe(m_id);
}

CModelChanges& CModelChanges::Instance()
{
    static CModelChanges changes;
    return changes;
}

CModelChanges::Watch CModelChanges::Subscribe(const void* owner, TableSet tables, Reload reload)
{
    if (!reload || tables.Empty())
        return Watch{};
    const std::uint64_t id = m_nextId++;
    m_entries.push_back({id, owner, tables, std::make_shared<Reload>(std::move(reload))});
    return Watch{id};
}

void CModelChanges::Unsubscribe(std::uint64_t id)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it != m_entries.end())
        m_entries.erase(it);
}

void CModelChanges::Notify(TableSet changed, const void* source)
{
    if (changed.Empty())
        return;
    if (KeepHeld(changed, source))
        return;
    // A reload may close a page (ending its watch) or open one; the ids taken
    // now are looked up again before each call.
    std::vector<std::uint64_t> ids;
    ids.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        if (e.tables.Intersects(changed) && (source == nullptr || e.owner != source))
            ids.push_back(e.id);
    for (std::uint64_t id : ids) {
        const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == m_entries.end())
            continue;
        const std::shared_ptr<Reload> reload = it->reload;  // kept alive while it runs
        (*reload)(changed & it->tables);
    }
}

std::size_t CModelChanges::WatchCount() const { return m_entries.size(); }

CModelChangeHold::CModelChangeHold() : m_level(Holds().size())
{
    Holds().emplace_back();
}

CModelChangeHold::~CModelChangeHold()
{
    if (!m_ended)
        Deliver();
}

TableSet CModelChangeHold::Kept() const
{
    TableSet tables;
    const auto& holds = Holds();
    if (!m_ended && m_level < holds.size())
        for (const HELD_NOTICE& h : holds[m_level])
            tables |= h.changed;
    return tables;
}

void CModelChangeHold::Drop()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_level < Holds().size())
        Holds().resize(m_level);
}

void CModelChangeHold::Deliver()
{
    if (m_ended)
        return;
    m_ended = true;
    auto& holds = Holds();
    if (m_level >= holds.size())
        return;
    std::vector<HELD_NOTICE> kept = std::move(holds[m_level]);
    holds.resize(m_level);
    // Through Notify: an outer hold, if any, keeps them in turn.
    for (const HELD_NOTICE& h : kept)
        CModelChanges::Instance().Notify(h.changed, h.source);
}

namespace {

// Runs f(data, size) over every record table ConfigurationBytes holds.
template <typename F>
void ForEachConfigurationTable(const CMachineData& md, F&& f)
{
#define CONFIGURATION_BYTES_TABLE(type, member, extent)                                                \
    if constexpr (std::is_trivially_copyable_v<type>) {                                                \
        if (static_cast<const void*>(&md.member) != static_cast<const void*>(&md.m_ChannelsBackup)     \
            && static_cast<const void*>(&md.member) != static_cast<const void*>(&md.m_MptSystemNodes)) \
            f(static_cast<const void*>(&md.member), sizeof(md.member));                                \
    }
    MACHINE_DATA_TABLES(CONFIGURATION_BYTES_TABLE)
#undef CONFIGURATION_BYTES_TABLE
}

} // namespace

std::vector<std::uint8_t> ConfigurationBytes(const CMachineData& md)
{
    std::size_t total = 0;
    ForEachConfigurationTable(md, [&total](const void*, std::size_t size) { total += size; });
    std::vector<std::uint8_t> bytes(total);
    std::size_t at = 0;
    ForEachConfigurationTable(md, [&](const void* data, std::size_t size) {
        std::memcpy(bytes.data() + at, data, size);
        at += size;
    });
    return bytes;
}

bool SameConfigurationBytes(const CMachineData& md, const std::vector<std::uint8_t>& bytes)
{
    std::size_t at = 0;
    bool same = true;
    ForEachConfigurationTable(md, [&](const void* data, std::size_t size) {
        if (same && (at + size > bytes.size() || std::memcmp(bytes.data() + at, data, size) != 0))
            same = false;
        at += size;
    });
    return same && at == bytes.size();
}

std::uint64_t ConfigurationHash(const CMachineData& md)
{
    // FNV-1a over 64-bit words, then over the last bytes of each table.
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    ForEachConfigurationTable(md, [&hash](const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + at, 8);
            hash = (hash ^ word) * kPrime;
        }
        for (; at < size; ++at)
            hash = (hash ^ p[at]) * kPrime;
        hash = (hash ^ size) * kPrime;
    });
    return hash;
}
