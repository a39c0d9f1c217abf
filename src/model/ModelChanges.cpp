#include "model/ModelChanges.h"

#include <algorithm>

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
