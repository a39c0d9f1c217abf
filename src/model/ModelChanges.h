#pragma once
// Which tables of the configuration an operation changed, and the one
// notification that tells the pages showing those tables to reload.
//
// An operation of the model (a delete with its reference steps, a list that
// became unused, ...) answers a TableSet; whoever ran it passes the set to
// CModelChanges::Notify. A page watches the tables it shows: it keeps the
// CModelChanges::Watch that Subscribe answers as a member and reloads in its
// callback. A watch ends with the page (its destructor unsubscribes), so a
// page that is not open is never reached. Plain C++, no widgets.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// The tables pages watch.
enum class ModelTable : std::uint8_t
{
    AnalogChannels,
    DigitalChannels,
    Zones,
    ZoneChoices,        // the general settings' zone and channel choices and home zones
    ScanLists,
    RoamLists,
    LeaderPriority,
    FiveToneEmergency,
    MdcEmergency,
    AnalogEmergency,
    DigitalEmergency,
    DigitalContacts,
    PdtContacts,
    RxGroupLists,       // the DMR RX group lists
    TrunkGroupLists,    // the PDT and MPT group lists and their order lists
    CallKeys,           // the one-touch call keys
    ShortcutKeys,
    StatusContacts,     // the miscellaneous settings' status contacts
    // contacts, messages and keys
    QuickTexts,         // the quick text messages
    StatusMessages,     // the DMR status messages and their numbers
    SignallingCalls,    // the DTMF call list, 2-tone, 5-tone and MDC1200 entries a key can call
    // trunking
    PdtCommonContacts,
    PdtCallKeys,        // the PDT base settings' five call keys
    PdtOneKeyCalls,     // the PDT base settings' fifteen one-key calls
    PdtMonitorGroups,
    MptContacts,        // the MPT1327 system's contacts
    MptPersonality,     // the MPT1327 system's parameters (personalisation)
    // signalling
    TwoToneSystems,     // the 2-tone systems' names and in-use marks
    TwoToneContacts,
    MdcContacts,
    MdcSystems,         // the MDC1200 systems' identities and names
    DtmfCalls,          // the DTMF call list
    DtmfSystems,
    FiveToneSystems,
    FiveToneSequences,  // the 5-tone encode sequences
    FiveToneTelegrams,
    FiveToneAutoAcks,
    SignallingDecodes,  // the 2-tone, 5-tone and DTMF decode entries in use
    FiveToneContacts,   // the 5-tone contacts and their display positions
    FiveToneDecodes,    // the 5-tone decode definitions' systems and acknowledge entries
    TwoToneDecodes,     // the 2-tone decode entries' alert tones
    DtmfDecodes,        // the DTMF decode entries' alert tones and call entries
    Personalities,      // the signalling personalities' telegrams
    TimedTexts,         // the general settings' timed texts (the alarm periods' alert tones)
    UserAlertTones,     // the user-defined alert tones
    RadioIdentity,      // the digital radio ID and the PDT own number
    EncryptionKeys,     // the encryption keys and their switches
    Count
};

class TableSet
{
public:
    constexpr TableSet() = default;
    constexpr TableSet(std::initializer_list<ModelTable> tables)
    {
        for (ModelTable t : tables)
            m_bits |= Bit(t);
    }
    constexpr bool Has(ModelTable t) const { return (m_bits & Bit(t)) != 0; }
    constexpr bool Intersects(TableSet other) const { return (m_bits & other.m_bits) != 0; }
    constexpr bool Empty() const { return m_bits == 0; }
    constexpr TableSet& Add(ModelTable t)
    {
        m_bits |= Bit(t);
        return *this;
    }
    // Adds t when `changed` holds; answers `changed`.
    constexpr bool AddIf(bool changed, ModelTable t)
    {
        if (changed)
            Add(t);
        return changed;
    }
    constexpr TableSet& operator|=(TableSet other)
    {
        m_bits |= other.m_bits;
        return *this;
    }
    friend constexpr TableSet operator|(TableSet a, TableSet b) { return a |= b; }
    friend constexpr TableSet operator&(TableSet a, TableSet b)
    {
        TableSet both;
        both.m_bits = a.m_bits & b.m_bits;
        return both;
    }
    // The tables of this set that other does not hold.
    constexpr TableSet Without(TableSet other) const
    {
        TableSet rest;
        rest.m_bits = m_bits & ~other.m_bits;
        return rest;
    }
    friend constexpr bool operator==(TableSet a, TableSet b) { return a.m_bits == b.m_bits; }
    constexpr std::uint64_t Bits() const { return m_bits; }

private:
    static constexpr std::uint64_t Bit(ModelTable t) { return std::uint64_t{1} << static_cast<unsigned>(t); }
    std::uint64_t m_bits = 0;
};
static_assert(static_cast<unsigned>(ModelTable::Count) <= 64, "TableSet holds 64 tables");

class CModelChanges
{
public:
    using Reload = std::function<void(TableSet changed)>;

    // A subscription; unsubscribes when destroyed. Movable, not copyable.
    class Watch
    {
    public:
        Watch() = default;
        Watch(Watch&& other) noexcept;
        Watch& operator=(Watch&& other) noexcept;
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        ~Watch();
        bool Active() const { return m_id != 0; }

    private:
        friend class CModelChanges;
        explicit Watch(std::uint64_t id) : m_id(id) {}
        std::uint64_t m_id = 0;
    };

    static CModelChanges& Instance();

    // `owner` names the subscriber (its page), so that a page's own
    // notification does not reload it; reload runs with the tables of a
    // notification that intersect `tables`.
    [[nodiscard]] Watch Subscribe(const void* owner, TableSet tables, Reload reload);

    // Runs, in subscription order, the reload of every watch whose tables
    // intersect `changed`, except those of `source`. A watch ended or added
    // during the notification is skipped.
    void Notify(TableSet changed, const void* source = nullptr);

    // The number of active watches (for tests and checks).
    std::size_t WatchCount() const;

private:
    struct Entry
    {
        std::uint64_t id;
        const void* owner;
        TableSet tables;
        std::shared_ptr<Reload> reload;
    };
    void Unsubscribe(std::uint64_t id);
    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 1;
};

// Shorthand for CModelChanges::Instance().Notify.
inline void NotifyModelChanges(TableSet changed, const void* source = nullptr)
{
    if (!changed.Empty())
        CModelChanges::Instance().Notify(changed, source);
}
