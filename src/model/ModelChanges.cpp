/*
 * Carries word of changed tables to the callbacks that watch them, and works out from bytes or
 * hashes what a step changed. Notify first offers a notice to the innermost living hold; with
 * none, it runs the matching callbacks at once. A hold that ends without Drop sends its notices
 * back through Notify, so nested holds hand them outward one level at a time. Hashes taken before
 * and after a step go through TablesChanged to give a set fit for Notify.
 */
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
    // Only the last notice is merged into, so the order between sources stays. Zones and ScanLists
    // from A, Zones from B, then RoamLists from A leave three notices: A, B, A.
    if (!kept.empty() && kept.back().source == source)
        kept.back().changed |= changed;
    else
        kept.push_back({changed, source});
    return true;
}

} // namespace

// Id 0 marks a watch that holds nothing; clearing the source keeps its destructor from ending the
// subscription that moved here.
CModelChanges::Watch::Watch(Watch&& other) noexcept : m_id(other.m_id) { other.m_id = 0; }

CModelChanges::Watch& CModelChanges::Watch::operator=(Watch&& other) noexcept
{
    // A self-move must not end the subscription. Otherwise the old one ends first, as nothing else
    // remembers its id.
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
    // Ids count up from 1 and are not reused, so an id kept by a running Notify cannot match a
    // later subscriber.
    const std::uint64_t id = m_nextId++;
    m_entries.push_back({id, owner, tables, std::make_shared<Reload>(std::move(reload))});
    return Watch{id};
}

void CModelChanges::Unsubscribe(std::uint64_t id)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    // Erasing keeps the order of the remaining entries, on which the order of reloads rests; an
    // unknown id changes nothing.
    if (it != m_entries.end())
        m_entries.erase(it);
}

void CModelChanges::Notify(TableSet changed, const void* source)
{
    if (changed.Empty())
        return;
    // A held notice picks no watches yet: who gets it is settled when the hold delivers, so pages
    // opened in between are reached and closed ones are not.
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
        // The callback may erase its own entry or add one that reallocates m_entries, so the
        // iterator is not used once it runs. A change of Zones and ScanLists reaches a watch of
        // Zones as Zones alone.
        const std::shared_ptr<Reload> reload = it->reload;  // kept alive while it runs
        (*reload)(changed & it->tables);
    }
}

std::size_t CModelChanges::WatchCount() const { return m_entries.size(); }

// The level is read before the list is added, so it is the index of this hold's own list: 0 for an
// outermost hold, 1 for one nested in it.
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
    // Notices still held by a nested hold are not counted until that one delivers; after Deliver
    // or Drop the answer is empty.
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
    // Set before anything is sent, so a callback or the destructor that reaches Deliver again
    // finds nothing to do.
    m_ended = true;
    auto& holds = Holds();
    if (m_level >= holds.size())
        return;
    // The list must leave the stack before the loop below; otherwise Notify would find this hold
    // still living and put the notices back into it.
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
// Only trivially copyable types qualify, because the callers copy, compare and hash raw bytes. The
// two skipped members are recognised by address. The tables come in the order of
// MACHINE_DATA_TABLES, which SameConfigurationBytes needs to line up with ConfigurationBytes.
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
        // The length test comes first so memcmp cannot read past a short buffer; a buffer with
        // bytes left over is caught by the final size comparison.
        if (same && (at + size > bytes.size() || std::memcmp(bytes.data() + at, data, size) != 0))
            same = false;
        at += size;
    });
    return same && at == bytes.size();
}

namespace {

// FNV-1a over 64-bit words, then over the last bytes of each block.
class CBlockHash
{
public:
    void Add(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const std::uint8_t*>(data);
        std::size_t at = 0;
        // A block of 12 bytes takes one word step, four byte steps and the size step.
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + at, 8);
            m_hash = (m_hash ^ word) * kPrime;
        }
        for (; at < size; ++at)
            m_hash = (m_hash ^ p[at]) * kPrime;
        // Mixing in the size keeps block borders apart: one block of two bytes ends with 2, while
        // the same bytes as two blocks mix in a 1 after each.
        m_hash = (m_hash ^ size) * kPrime;
    }
    template <typename T>
    void AddRecord(const T& record)
    {
        Add(static_cast<const void*>(&record), sizeof record);
    }
    std::uint64_t Value() const { return m_hash; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
};

// The channel records of one kind (analog or digital), each with its slot.
void AddChannelsOfKind(CBlockHash& hash, const CMachineData& md, bool digital)
{
    for (int slot = 0; slot < kChannelCapacity; ++slot) {
        const CHANNEL_DATA& ch = md.m_Channels[slot];
        // Mode 0 counts as digital, any other mode as analog; a number outside 1..kChannelCapacity
        // leaves the slot out of both hashes. A channel switched from one kind to the other
        // therefore alters the input of both.
        if (ch.number < 1 || ch.number > kChannelCapacity || (ch.mode == 0) != digital)
            continue;
        // With the slot mixed in, a record moved to another slot changes the hash even if its
        // bytes stay the same.
        hash.Add(&slot, sizeof slot);
        hash.AddRecord(ch);
    }
}

// The bytes of the members of one record from `first` to `last` inclusive.
template <typename R, typename A, typename B>
void AddFields(CBlockHash& hash, const R& record, A R::*first, B R::*last)
{
    // The member first must lie before last in the record, or the length would wrap round; padding
    // and members between them are hashed too.
    const auto* from = reinterpret_cast<const std::uint8_t*>(&(record.*first));
    const auto* to = reinterpret_cast<const std::uint8_t*>(&(record.*last)) + sizeof(B);
    hash.Add(from, static_cast<std::size_t>(to - from));
}

// What a table's hash covers.
void AddTable(CBlockHash& h, const CMachineData& md, ModelTable table)
{
    // Some records serve several tables, so one edit can report them all: a change in
    // m_GeneralSettings marks ZoneChoices, StatusContacts and TimedTexts. There is no default; a
    // table without a case would keep the starting hash and never show as changed.
    switch (table) {
    case ModelTable::AnalogChannels:
        AddChannelsOfKind(h, md, false);
        h.AddRecord(md.m_TrainChannels);
        break;
    case ModelTable::DigitalChannels: AddChannelsOfKind(h, md, true); break;
    case ModelTable::Zones: h.AddRecord(md.m_Zones); break;
    case ModelTable::ZoneChoices:
        h.AddRecord(md.m_GeneralSettings);
        h.AddRecord(md.m_MonitorChannel);
        break;
    case ModelTable::ScanLists: h.AddRecord(md.m_ScanLists); break;
    case ModelTable::RoamLists: h.AddRecord(md.m_RoamLists); break;
    case ModelTable::LeaderPriority: h.AddRecord(md.m_LeaderPriorityCall); break;
    case ModelTable::FiveToneEmergency: h.AddRecord(md.m_FiveToneEmergency); break;
    case ModelTable::MdcEmergency: h.AddRecord(md.m_MdcEmergency); break;
    case ModelTable::AnalogEmergency: h.AddRecord(md.m_AnalogEmergency); break;
    case ModelTable::DigitalEmergency: h.AddRecord(md.m_DigitalEmergency); break;
    case ModelTable::DigitalContacts:
        h.AddRecord(md.m_DigitalContacts);
        h.AddRecord(md.m_DigitalContactIndex);
        break;
    case ModelTable::PdtContacts:
        h.AddRecord(md.m_PdtContacts);
        h.AddRecord(md.m_PdtContactRows);
        break;
    case ModelTable::RxGroupLists: h.AddRecord(md.m_RxGroupLists); break;
    case ModelTable::TrunkGroupLists:
        h.AddRecord(md.m_PdtRxGroupLists);
        h.AddRecord(md.m_PdtRxGroupOrder);
        h.AddRecord(md.m_MptWork);
        h.AddRecord(md.m_MptSlots);
        break;
    case ModelTable::CallKeys:
        // Limited to this range of members, so an edit elsewhere in m_Keys does not mark the call
        // keys.
        AddFields(h, md.m_Keys, &KEY_SETTINGS_DATA::call_type, &KEY_SETTINGS_DATA::call_target);
        break;
    case ModelTable::ShortcutKeys:
        AddFields(h, md.m_Keys, &KEY_SETTINGS_DATA::shortcut_type, &KEY_SETTINGS_DATA::shortcut_target);
        break;
    case ModelTable::StatusContacts: h.AddRecord(md.m_GeneralSettings); break;
    case ModelTable::QuickTexts:
        h.AddRecord(md.m_QuickTexts);
        h.AddRecord(md.m_QuickTextNumbers);
        h.AddRecord(md.m_QuickTextMap);
        break;
    case ModelTable::StatusMessages:
        h.AddRecord(md.m_DmrStatusMessages);
        h.AddRecord(md.m_DmrStatusCodes);
        h.AddRecord(md.m_DmrStatusNumbers);
        h.AddRecord(md.m_DmrStatusIndex);
        break;
    case ModelTable::SignallingCalls:
        h.AddRecord(md.m_DtmfCallList);
        h.AddRecord(md.m_TwoToneContacts);
        h.AddRecord(md.m_TwoToneContactIndex);
        h.AddRecord(md.m_FiveToneContacts);
        h.AddRecord(md.m_FiveToneContactIndex);
        h.AddRecord(md.m_FiveToneStatus);
        h.AddRecord(md.m_MdcContacts);
        h.AddRecord(md.m_MdcContactIndex);
        h.AddRecord(md.m_MdcStatus);
        h.AddRecord(md.m_MdcShortCalls);
        break;
    case ModelTable::PdtCommonContacts: h.AddRecord(md.m_PdtCommonContacts); break;
    case ModelTable::PdtCallKeys:
    case ModelTable::PdtOneKeyCalls: h.AddRecord(md.m_PdtBaseSettings); break;
    case ModelTable::PdtMonitorGroups: h.AddRecord(md.m_PdtMonitorGroups); break;
    case ModelTable::MptContacts:
    case ModelTable::MptPersonality:
        h.AddRecord(md.m_MptWork);
        h.AddRecord(md.m_MptSlots);
        h.AddRecord(md.m_MptNetworks);
        break;
    case ModelTable::TwoToneSystems: h.AddRecord(md.m_TwoToneSystems); break;
    case ModelTable::TwoToneContacts:
        h.AddRecord(md.m_TwoToneContacts);
        h.AddRecord(md.m_TwoToneContactIndex);
        break;
    case ModelTable::MdcContacts:
        h.AddRecord(md.m_MdcContacts);
        h.AddRecord(md.m_MdcContactIndex);
        break;
    case ModelTable::MdcSystems: h.AddRecord(md.m_MdcSystems); break;
    case ModelTable::DtmfCalls: h.AddRecord(md.m_DtmfCallList); break;
    case ModelTable::DtmfSystems: h.AddRecord(md.m_DtmfSystem); break;
    case ModelTable::FiveToneSystems:
        h.AddRecord(md.m_FiveToneSystems);
        h.AddRecord(md.m_UserFiveToneSystems);
        break;
    case ModelTable::FiveToneSequences: h.AddRecord(md.m_FiveToneEncodeSeqs); break;
    case ModelTable::FiveToneTelegrams: h.AddRecord(md.m_FiveToneTelegrams); break;
    case ModelTable::FiveToneAutoAcks: h.AddRecord(md.m_FiveToneAutoAck); break;
    case ModelTable::SignallingDecodes:
        h.AddRecord(md.m_TwoToneDecode);
        h.AddRecord(md.m_FiveToneDecode);
        h.AddRecord(md.m_DtmfDecode);
        break;
    case ModelTable::FiveToneContacts:
        h.AddRecord(md.m_FiveToneContacts);
        h.AddRecord(md.m_FiveToneContactIndex);
        break;
    case ModelTable::FiveToneDecodes: h.AddRecord(md.m_FiveToneDecode); break;
    case ModelTable::TwoToneDecodes: h.AddRecord(md.m_TwoToneDecode); break;
    case ModelTable::DtmfDecodes: h.AddRecord(md.m_DtmfDecode); break;
    case ModelTable::Personalities: h.AddRecord(md.m_Personalities); break;
    case ModelTable::TimedTexts: h.AddRecord(md.m_GeneralSettings); break;
    case ModelTable::UserAlertTones: h.AddRecord(md.m_AlertTones); break;
    case ModelTable::RadioIdentity:
        h.AddRecord(md.m_DigitalSignalling);
        h.AddRecord(md.m_PdtDialMode);
        break;
    case ModelTable::EncryptionKeys: h.AddRecord(md.m_EncryptionKeys); break;
    case ModelTable::Count: break;
    }
}

} // namespace

std::uint64_t ConfigurationHash(const CMachineData& md)
{
    CBlockHash hash;
    ForEachConfigurationTable(md, [&hash](const void* data, std::size_t size) { hash.Add(data, size); });
    return hash.Value();
}

TableHashes HashTables(const CMachineData& md)
{
    TableHashes hashes{};
    for (std::size_t t = 0; t < hashes.size(); ++t) {
        // A fresh hash for each table keeps a change in one from marking those after it.
        CBlockHash hash;
        AddTable(hash, md, static_cast<ModelTable>(t));
        hashes[t] = hash.Value();
    }
    return hashes;
}

TableSet TablesChanged(const TableHashes& before, const TableHashes& after)
{
    TableSet changed;
    // The index is the ModelTable value: a difference at index 2 adds Zones.
    for (std::size_t t = 0; t < before.size(); ++t)
        changed.AddIf(before[t] != after[t], static_cast<ModelTable>(t));
    return changed;
}
